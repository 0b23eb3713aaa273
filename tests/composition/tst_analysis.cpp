// The analysis behind the Analyze button, driven through a recording fake of the window.
#include "composition/analysis.h"
#include "suites.h"
#include "support.h"

#include <QtTest>

#include <cfloat>
#include <map>

using namespace composition;
using testsupport::digits;
using testsupport::text;

// Runs analyze() on scripted inputs and checks three things: the returned record, the failure code
// and the boxes read on the way. example() fills a RecordingInputs with one set of skinfolds, a
// test changes what it needs, and analyze() takes it together with the subject's earlier record
// and returns an outcome holding a new record. The order in which boxes were read shows how far an
// analysis got before it stopped. Slots ending in _data supply the rows for the slot of the same
// name. The enum must be a metatype because one table has a column of it.
Q_DECLARE_METATYPE(composition::AnalysisFailure)

namespace {

// Both gender lists contain this text and the 4-site one, so a row needs the list as well as the
// text to name an equation.
const QString kSeven = QStringLiteral("Jackson & Pollock 7-site");
const QString kFour = QStringLiteral("Jackson & Pollock 4-site");

// Stands in for the main window: boxes by object name, each read recorded in order.
// A box missing from `boxes` holds no number.
class RecordingInputs : public AnalysisInputs
{
public:
    std::string male;
    std::string female;
    std::string conversion;
    bool listEnabled = true;
    std::map<QString, float> boxes;
    std::optional<std::int16_t> age;
    // Grows by one name for each read and keeps duplicates, so a box that is read twice shows up
    // as a difference.
    QStringList reads;

    // The choice getters leave no trace in reads, which is why an analysis that stops at the
    // choices can be recognised by an empty list.
    std::string maleEquationText() const override { return male; }
    std::string femaleEquationText() const override { return female; }
    std::string conversionText() const override { return conversion; }
    bool conversionListEnabled() const override { return listEnabled; }

    std::optional<float> readSite(Site site) override
    {
        // The catalogue turns the site into its box name: Suprailiac has index 2, and row 2 of the
        // table names txtSupra.
        return read(text(siteTable()[index(site)].boxName));
    }
    std::optional<std::int16_t> readAge() override
    {
        reads << QStringLiteral("txtAge");
        return age;
    }
    std::optional<float> readWeight() override { return read(QStringLiteral("txtWeight")); }

private:
    std::optional<float> read(const QString& box)
    {
        // Recorded before the lookup, so a box that holds no number is still the last name in the
        // list when the analysis stops there.
        reads << box;
        // find() and not operator[], which would insert the missing box with 0 and turn a failed
        // read into a valid number.
        const auto it = boxes.find(box);
        if (it == boxes.end())
            return std::nullopt;
        return it->second;
    }
};

// The worked example: T 10, SI 15, SS 12, M 9, C 8, A 20, TH 14, age 25, weight 75. Biceps and
// calf hold no number: reading them would fail the analysis.
RecordingInputs example(Gender list, const QString& equation, const QString& conversion,
                        bool listEnabled)
{
    // The list not picked keeps an empty text, so the inputs hold at most one equation choice.
    RecordingInputs in;
    (list == Gender::Male ? in.male : in.female) = testsupport::utf8(equation);
    in.conversion = testsupport::utf8(conversion);
    in.listEnabled = listEnabled;
    in.boxes = {{"txtTriceps", 10}, {"txtSupra", 15}, {"txtSub", 12},   {"txtMidax", 9},
                {"txtChest", 8},    {"txtAbd", 20},   {"txtThigh", 14}, {"txtWeight", 75}};
    in.age = 25;
    return in;
}

// A record left by earlier analyses, with a value in every field.
SubjectValues earlier()
{
    // The values need not fit together: the sites run from 100 for triceps to 108 for calf and add
    // up to 936, while the sum says 300. They are marks that differ from the results of the worked
    // example, so a field that was overwritten can be told from one that was left alone.
    SubjectValues v;
    v.ageYears = 40;
    for (int i = 0; i < kSiteCount; ++i)
        v.siteSkinfolds[i] = 100.0f + static_cast<float>(i);
    v.skinfoldSum = 300;
    v.bodyDensity = 1.02f;
    v.percentFat = 33;
    v.fourSitePercentFat = 21;
    v.weightKg = 90;
    v.leanBodyMass = 60;
    v.densityEquationName = "earlier equation";
    v.fatEquationName = "earlier conversion";
    return v;
}

} // namespace

class TestAnalysis : public QObject
{
    Q_OBJECT

private slots:
    void workedExamples_data();
    void workedExamples();
    void densityRecordAfterAnalysis();
    void fourSiteRecordAfterAnalysis();
    void readOrder_data();
    void readOrder();
    void failingBoxStopsReads_data();
    void failingBoxStopsReads();
    void failingStepStopsReads_data();
    void failingStepStopsReads();
    void choiceFailures_data();
    void choiceFailures();
    void disabledListIgnoresConversion_data();
    void disabledListIgnoresConversion();
    void enabledListConvertsRecordedDensity_data();
    void enabledListConvertsRecordedDensity();
    void bicepsAndCalfNeverRead();
    void analyzingTwiceGivesTheSameRecord();
};

void TestAnalysis::workedExamples_data()
{
    // The order of the columns is the order of the values streamed into each row, and QFETCH finds
    // them by these names and types. The numbers are expected as text of eight significant digits,
    // the default of digits().
    QTest::addColumn<Gender>("list");
    QTest::addColumn<QString>("equation");
    QTest::addColumn<QString>("conversion");
    QTest::addColumn<bool>("listEnabled");
    QTest::addColumn<QString>("percentFat");
    QTest::addColumn<QString>("lean");
    QTest::addColumn<QString>("adipose");
    QTest::addColumn<QString>("fatEquationName");
    // Lean and adipose weight of the Brozek and female 4-site rows were worked out separately
    // in single-precision steps from the shown percent body fat.
    QTest::newRow("male 7-site with Siri")
        << Gender::Male << kSeven << "Siri" << true << "12.282596"
        << "65.788048"
        << "9.2119465"
        << "Siri";
    QTest::newRow("male 7-site with Brozek")
        << Gender::Male << kSeven << "Brozek" << true << "12.594234"
        << "65.554321"
        << "9.4456758"
        << "Brozek";
    // This entry yields percent fat without a density, so no conversion is involved and the
    // recorded conversion name is expected to be empty.
    QTest::newRow("male 4-site, list disabled") << Gender::Male << kFour << "" << false << "13.7369"
                                                << "64.697319"
                                                << "10.302675"
                                                << "";
    QTest::newRow("female 4-site, list disabled")
        << Gender::Female << kFour << "" << false << "18.15583"
        << "61.383125"
        << "13.616874"
        << "";
}

void TestAnalysis::workedExamples()
{
    QFETCH(Gender, list);
    QFETCH(QString, equation);
    QFETCH(QString, conversion);
    QFETCH(bool, listEnabled);
    QFETCH(QString, percentFat);
    QFETCH(QString, lean);
    QFETCH(QString, adipose);
    QFETCH(QString, fatEquationName);
    RecordingInputs in = example(list, equation, conversion, listEnabled);
    // An empty record as the starting point shows that these results need nothing from an earlier
    // analysis.
    const AnalysisOutcome outcome = analyze(in, SubjectValues{});
    QVERIFY(outcome);
    QCOMPARE(outcome.failure, AnalysisFailure::None);
    QCOMPARE(digits(outcome.shownPercentFat), percentFat);
    QCOMPARE(digits(outcome.values.leanBodyMass), lean);
    QCOMPARE(digits(outcome.adiposeWeight), adipose);
    QCOMPARE(text(outcome.values.densityEquationName), equation);
    QCOMPARE(text(outcome.values.fatEquationName), fatEquationName);
    QCOMPARE(outcome.values.weightKg, 75.0f);
    QCOMPARE(outcome.values.ageYears, std::int16_t(25));
}

void TestAnalysis::densityRecordAfterAnalysis()
{
    RecordingInputs in = example(Gender::Male, kSeven, "Siri", true);
    const SubjectValues before = earlier();
    const AnalysisOutcome outcome = analyze(in, before);
    QVERIFY(outcome);

    SubjectValues expected = before; // biceps, calf and fourSitePercentFat stay as they were
    expected.densityEquationName = "Jackson & Pollock 7-site";
    expected.siteSkinfolds[index(Site::Triceps)] = 10;
    expected.siteSkinfolds[index(Site::Suprailiac)] = 15;
    expected.siteSkinfolds[index(Site::Subscapular)] = 12;
    expected.siteSkinfolds[index(Site::Midaxillary)] = 9;
    expected.siteSkinfolds[index(Site::Chest)] = 8;
    expected.siteSkinfolds[index(Site::Abdominal)] = 20;
    expected.siteSkinfolds[index(Site::Thigh)] = 14;
    expected.ageYears = 25;
    expected.skinfoldSum = 88;
    expected.bodyDensity = 1.0707736f;
    expected.fatEquationName = "Siri";
    expected.percentFat = 12.282596f;
    expected.weightKg = 75;
    expected.leanBodyMass = 65.788048f;
    QVERIFY(outcome.values == expected);
    QCOMPARE(outcome.shownPercentFat, expected.percentFat);
}

void TestAnalysis::fourSiteRecordAfterAnalysis()
{
    // Siri is chosen here although the list is disabled; the record must end up with no conversion
    // name at all, neither Siri nor the earlier one.
    RecordingInputs in = example(Gender::Male, kFour, "Siri", false);
    const SubjectValues before = earlier();
    const AnalysisOutcome outcome = analyze(in, before);
    QVERIFY(outcome);

    SubjectValues expected = before; // bodyDensity and percentFat stay as they were
    expected.densityEquationName = "Jackson & Pollock 4-site";
    expected.siteSkinfolds[index(Site::Triceps)] = 10;
    expected.siteSkinfolds[index(Site::Suprailiac)] = 15;
    expected.siteSkinfolds[index(Site::Abdominal)] = 20;
    expected.siteSkinfolds[index(Site::Thigh)] = 14;
    expected.ageYears = 25;
    expected.skinfoldSum = 59;
    expected.fourSitePercentFat = 13.7369f;
    expected.fatEquationName = "";
    expected.weightKg = 75;
    expected.leanBodyMass = 64.697319f;
    QVERIFY(outcome.values == expected);
    // Shows that the comparison tells the two records apart, so the equality above is not met by
    // an unchanged record.
    QVERIFY(!(outcome.values == before));
}

void TestAnalysis::readOrder_data()
{
    QTest::addColumn<Gender>("list");
    QTest::addColumn<QString>("equation");
    QTest::addColumn<bool>("listEnabled");
    QTest::addColumn<QStringList>("reads");
    // Skinfolds come in window order, then the age, then the weight. Entries that sum fewer sites
    // skip the other boxes but keep this order.
    const QStringList seven = {"txtTriceps", "txtSupra", "txtSub", "txtMidax", "txtChest",
                               "txtAbd",     "txtThigh", "txtAge", "txtWeight"};
    const QStringList four = {"txtTriceps", "txtSupra", "txtAbd",
                              "txtThigh",   "txtAge",   "txtWeight"};
    QTest::newRow("male 7-site") << Gender::Male << kSeven << true << seven;
    QTest::newRow("female 7-site") << Gender::Female << kSeven << true << seven;
    QTest::newRow("male 4-site") << Gender::Male << kFour << false << four;
    QTest::newRow("female 4-site") << Gender::Female << kFour << false << four;
    QTest::newRow("C,A,TH") << Gender::Male << "Jackson & Pollock 3-site (C,A,TH)" << true
                            << QStringList{"txtChest", "txtAbd", "txtThigh", "txtAge", "txtWeight"};
    QTest::newRow("C,T,SS reads in window order, not sum order")
        << Gender::Male << "Jackson & Pollock 3-site (C,T,SS)" << true
        << QStringList{"txtTriceps", "txtSub", "txtChest", "txtAge", "txtWeight"};
    QTest::newRow("T,SI,TH") << Gender::Female << "Jackson & Pollock 3-site (T,SI,TH)" << true
                             << QStringList{"txtTriceps", "txtSupra", "txtThigh", "txtAge",
                                            "txtWeight"};
    QTest::newRow("T,SI,A") << Gender::Female << "Pollock & Schmidt 3-site (T,SI,A)" << true
                            << QStringList{"txtTriceps", "txtSupra", "txtAbd", "txtAge",
                                           "txtWeight"};
}

void TestAnalysis::readOrder()
{
    QFETCH(Gender, list);
    QFETCH(QString, equation);
    QFETCH(bool, listEnabled);
    QFETCH(QStringList, reads);
    RecordingInputs in = example(list, equation, "Siri", listEnabled);
    QVERIFY(analyze(in, SubjectValues{}));
    QCOMPARE(in.reads, reads);
}

void TestAnalysis::failingBoxStopsReads_data()
{
    QTest::addColumn<QString>("equation");
    QTest::addColumn<QString>("emptyBox");
    QTest::addColumn<QStringList>("reads");
    const QStringList seven = {"txtTriceps", "txtSupra", "txtSub", "txtMidax", "txtChest",
                               "txtAbd",     "txtThigh", "txtAge", "txtWeight"};
    // One row for each box: at i = 2 the empty box is txtSub, and mid(0, 3) expects txtTriceps,
    // txtSupra and txtSub to be read and nothing after.
    for (int i = 0; i < seven.size(); ++i) {
        QTest::addRow("7-site: empty %s ends the reads there", qPrintable(seven[i]))
            << kSeven << seven[i] << seven.mid(0, i + 1);
    }
    QTest::newRow("C,T,SS: age without a number after the three sites")
        << "Jackson & Pollock 3-site (C,T,SS)"
        << "txtAge" << QStringList{"txtTriceps", "txtSub", "txtChest", "txtAge"};
}

void TestAnalysis::failingBoxStopsReads()
{
    QFETCH(QString, equation);
    QFETCH(QString, emptyBox);
    QFETCH(QStringList, reads);
    RecordingInputs in = example(Gender::Male, equation, "Siri", true);
    // The age has no entry in boxes, so erasing txtAge removes nothing and the optional has to be
    // reset as well.
    in.boxes.erase(emptyBox);
    if (emptyBox == "txtAge")
        in.age.reset();
    // The earlier record has a number in each field, so a failure here also shows that an empty
    // box is not filled from it.
    const AnalysisOutcome outcome = analyze(in, earlier());
    QVERIFY(!outcome);
    QCOMPARE(outcome.failure, AnalysisFailure::InvalidData);
    QCOMPARE(in.reads, reads);
}

void TestAnalysis::failingStepStopsReads_data()
{
    QTest::addColumn<QString>("equation");
    QTest::addColumn<bool>("listEnabled");
    QTest::addColumn<float>("skinfold"); // in every box
    QTest::addColumn<float>("weight");
    QTest::addColumn<bool>("weightRead");
    // C + M + T come to 3E+38, still below the single limit of about 3.4E+38; the fourth term goes
    // past it.
    QTest::newRow("7-site sum overflows: the weight is not read")
        << kSeven << true << 1E+38f << 75.0f << false;
    // The sum of 3E+38 fits a single, but the term with its square does not, so the failure comes
    // one step later than in the row above.
    QTest::newRow("3-site density overflows: the weight is not read")
        << "Jackson & Pollock 3-site (C,A,TH)" << true << 1E+38f << 75.0f << false;
    // With sum and age 0 the male entry gives its constant, -5.76377 percent. Lean mass is then
    // about 1.058 times the weight, which exceeds the single range when the weight is FLT_MAX.
    QTest::newRow("4-site of zeros is negative: lean mass overflows after the weight")
        << kFour << false << 0.0f << FLT_MAX << true;
}

void TestAnalysis::failingStepStopsReads()
{
    QFETCH(QString, equation);
    QFETCH(bool, listEnabled);
    QFETCH(float, skinfold);
    QFETCH(float, weight);
    QFETCH(bool, weightRead);
    RecordingInputs in = example(Gender::Male, equation, "Siri", listEnabled);
    // This overwrites the weight box too, so the weight must be put back afterwards.
    for (auto& box : in.boxes)
        box.second = skinfold;
    in.boxes["txtWeight"] = weight;
    in.age = 0;
    const AnalysisOutcome outcome = analyze(in, earlier());
    QCOMPARE(outcome.failure, AnalysisFailure::InvalidData);
    // The age is expected in each row, even where the sum overflows; it is the weight whose
    // reading depends on the calculations before it having succeeded.
    QVERIFY(in.reads.contains("txtAge"));
    QCOMPARE(in.reads.last() == "txtWeight", weightRead);
}

void TestAnalysis::choiceFailures_data()
{
    QTest::addColumn<QString>("male");
    QTest::addColumn<QString>("female");
    QTest::addColumn<bool>("listEnabled");
    QTest::addColumn<QString>("conversion");
    QTest::addColumn<AnalysisFailure>("failure");
    // A missing equation is reported ahead of a missing conversion when both are absent.
    QTest::newRow("no equation and no conversion chosen")
        << ""
        << "" << true << "" << AnalysisFailure::NoEquationChosen;
    QTest::newRow("a conversion alone is no equation")
        << ""
        << "" << true << "Siri" << AnalysisFailure::NoEquationChosen;
    QTest::newRow("nothing chosen with the list disabled")
        << ""
        << "" << false << "" << AnalysisFailure::NoEquationChosen;
    // A text counts only in its own gender's list, so one that exists in the other list is treated
    // as no choice.
    QTest::newRow("female entry text in the male list")
        << "Pollock & Schmidt 3-site (T,SI,A)"
        << "" << true << "Siri" << AnalysisFailure::NoEquationChosen;
    QTest::newRow("male entry text in the female list")
        << ""
        << "Jackson & Pollock 3-site (C,A,TH)" << true << "Siri"
        << AnalysisFailure::NoEquationChosen;
    QTest::newRow("enabled list with no conversion chosen")
        << kSeven << "" << true << "" << AnalysisFailure::NoConversionChosen;
    QTest::newRow("enabled list with an unknown text")
        << ""
        << "Jackson & Pollock 3-site (T,SI,TH)" << true << "siri"
        << AnalysisFailure::NoConversionChosen;
    // The conversion is demanded because the list is enabled, although a 4-site entry yields
    // percent fat by itself.
    QTest::newRow("enabled list, 4-site entry, no conversion")
        << kFour << "" << true << "" << AnalysisFailure::NoConversionChosen;
}

void TestAnalysis::choiceFailures()
{
    QFETCH(QString, male);
    QFETCH(QString, female);
    QFETCH(bool, listEnabled);
    QFETCH(QString, conversion);
    QFETCH(AnalysisFailure, failure);
    RecordingInputs in = example(Gender::Male, "", conversion, listEnabled);
    in.male = testsupport::utf8(male);
    in.female = testsupport::utf8(female);
    const AnalysisOutcome outcome = analyze(in, earlier());
    QVERIFY(!outcome);
    QCOMPARE(outcome.failure, failure);
    QCOMPARE(in.reads, QStringList()); // decided before any box is read
}

void TestAnalysis::disabledListIgnoresConversion_data()
{
    QTest::addColumn<Gender>("list");
    QTest::addColumn<QString>("conversion");
    QTest::addColumn<QString>("percentFat");
    QTest::newRow("male 4-site ignores a chosen Siri") << Gender::Male << "Siri"
                                                       << "13.7369";
    // An unknown text does not matter while the list is disabled; with an enabled list such a text
    // gives NoConversionChosen.
    QTest::newRow("male 4-site ignores an unknown text") << Gender::Male << "no such conversion"
                                                         << "13.7369";
    QTest::newRow("female 4-site ignores a chosen Lohman") << Gender::Female << "Lohman (8-12 yrs)"
                                                           << "18.15583";
}

void TestAnalysis::disabledListIgnoresConversion()
{
    QFETCH(Gender, list);
    QFETCH(QString, conversion);
    QFETCH(QString, percentFat);
    RecordingInputs in = example(list, kFour, conversion, false);
    SubjectValues before = earlier();
    before.bodyDensity = 0; // no density analysis before: converting it would fail
    const AnalysisOutcome outcome = analyze(in, before);
    QVERIFY(outcome);
    QCOMPARE(digits(outcome.shownPercentFat), percentFat);
    QCOMPARE(digits(outcome.values.fourSitePercentFat), percentFat);
    QCOMPARE(outcome.values.fatEquationName, std::string());
    // The 4-site result has a field of its own, so percentFat keeps the 33 of the earlier record.
    QCOMPARE(outcome.values.percentFat, before.percentFat);
    QCOMPARE(outcome.values.bodyDensity, 0.0f);
}

void TestAnalysis::enabledListConvertsRecordedDensity_data()
{
    QTest::addColumn<float>("recordedDensity");
    QTest::addColumn<bool>("succeeds");
    QTest::addColumn<QString>("percentFat");
    QTest::newRow("no density analysis before: division by zero") << 0.0f << false << QString();
    // The result equals Siri's figure for the male 7-site example, since that entry gives the same
    // density, 1.0707736, for the example skinfolds.
    QTest::newRow("the density of an earlier analysis is converted")
        << 1.0707736f << true << "12.282596";
}

void TestAnalysis::enabledListConvertsRecordedDensity()
{
    // A 4-site entry while the list is enabled: the conversion takes the record's density.
    QFETCH(float, recordedDensity);
    QFETCH(bool, succeeds);
    QFETCH(QString, percentFat);
    RecordingInputs in = example(Gender::Male, kFour, "Siri", true);
    SubjectValues before = earlier();
    before.bodyDensity = recordedDensity;
    const AnalysisOutcome outcome = analyze(in, before);
    QCOMPARE(bool(outcome), succeeds);
    if (!succeeds) {
        QCOMPARE(outcome.failure, AnalysisFailure::InvalidData);
        QCOMPARE(in.reads, QStringList({"txtTriceps", "txtSupra", "txtAbd", "txtThigh", "txtAge"}));
        return;
    }
    QCOMPARE(digits(outcome.shownPercentFat), percentFat);
    // Both numbers are kept: the converted one is shown, and the 4-site result still goes into its
    // own field.
    QCOMPARE(digits(outcome.values.fourSitePercentFat), QStringLiteral("13.7369"));
    QCOMPARE(outcome.values.fatEquationName, std::string("Siri"));
}

void TestAnalysis::bicepsAndCalfNeverRead()
{
    for (const SkinfoldEquation& e : skinfoldEquations()) {
        // Density entries need a conversion and get an enabled list; the percent-fat entries get a
        // disabled one, so Brozek is ignored for them.
        RecordingInputs in = example(e.list, text(e.text), "Brozek", e.yield == Yield::BodyDensity);
        const SubjectValues before = earlier();
        const AnalysisOutcome outcome = analyze(in, before);
        QVERIFY2(outcome, e.text.data());
        QVERIFY(!in.reads.contains("txtBiceps"));
        QVERIFY(!in.reads.contains("txtCalf"));
        // The earlier record holds 101 for biceps and 108 for calf, and both must come through
        // unchanged.
        QCOMPARE(outcome.values.siteSkinfolds[index(Site::Biceps)],
                 before.siteSkinfolds[index(Site::Biceps)]);
        QCOMPARE(outcome.values.siteSkinfolds[index(Site::Calf)],
                 before.siteSkinfolds[index(Site::Calf)]);
    }
}

void TestAnalysis::analyzingTwiceGivesTheSameRecord()
{
    RecordingInputs first = example(Gender::Female, kSeven, "Westrate (7-18 yrs)", true);
    const AnalysisOutcome once = analyze(first, earlier());
    QVERIFY(once);
    RecordingInputs second = example(Gender::Female, kSeven, "Westrate (7-18 yrs)", true);
    // The first result is fed back as the earlier record. An analysis that leaned on what was
    // recorded before could give a different second result.
    const AnalysisOutcome twice = analyze(second, once.values);
    QVERIFY(twice);
    QVERIFY(twice.values == once.values);
    QCOMPARE(twice.shownPercentFat, once.shownPercentFat);
    // Adipose weight is part of the outcome but not of the record, so comparing the records does
    // not cover it.
    QCOMPARE(twice.adiposeWeight, once.adiposeWeight);
}

int runAnalysisTests(int argc, char** argv)
{
    TestAnalysis test;
    // qExec returns the number of failed tests, which main() adds up over the suites to form the
    // exit code.
    return QTest::qExec(&test, argc, argv);
}

#include "tst_analysis.moc"
