// One executable for the composition module; no application object is needed.
#include "suites.h"

int main(int argc, char** argv)
{
    int failed = 0;
    failed += runCatalogueTests(argc, argv);
    failed += runGatingTests(argc, argv);
    failed += runAnalysisTests(argc, argv);
    return failed == 0 ? 0 : 1;
}
