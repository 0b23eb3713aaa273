// The test classes of the composition suite, run one after another by main.cpp.
#pragma once

int runCatalogueTests(int argc, char** argv);
int runGatingTests(int argc, char** argv);
int runAnalysisTests(int argc, char** argv);
