// The equation catalogue and its numeric steps, checked to the last digit of each single.
#include "suites.h"
#include "support.h"

#include <QtTest>

#include <cfloat>
#include <cmath>
#include <limits>

using namespace composition;
using testsupport::bits;
using testsupport::digits;
using testsupport::text;

namespace {

// Checks the catalogue's steps one at a time, without a window: finding an entry by list text,
// summing its skinfolds, evaluating the equation, converting a density to percent fat, and
// splitting the weight. The output of one step is the input of the next, and a numeric step that
// fails returns an empty optional, which digits() prints as none. Expected values are digit texts
// or bit patterns because the order of additions and the precision of each step change the last
// digits and so belong to what is tested. Slots ending in _data hold the rows.
const QString kMale7 = QStringLiteral("Jackson & Pollock 7-site");
const QString kMale4 = QStringLiteral("Jackson & Pollock 4-site");

const SkinfoldEquation& entry(Gender list, const QString& listText)
{
    // An unknown text yields a null pointer, and qFatal then ends the whole program: a mistyped
    // row stops at once and is not mistaken for a wrong number. The returned reference is to the
    // entry the lookup found, not to a copy.
    const SkinfoldEquation* e = lookupSkinfoldEquation(list, testsupport::utf8(listText));
    if (!e)
        qFatal("no entry %s", qPrintable(listText));
    return *e;
}

const DensityConversion& conversion(const QString& listText)
{
    const DensityConversion* k = lookupDensityConversion(testsupport::utf8(listText));
    if (!k)
        qFatal("no conversion %s", qPrintable(listText));
    return *k;
}

// T 10, SI 15, SS 12, M 9, C 8, A 20, TH 14. Biceps and calf hold NaN: a sum that took
// either of them in would fail.
std::array<float, kSiteCount> exampleValues()
{
    std::array<float, kSiteCount> v{};
    v[index(Site::Triceps)] = 10;
    v[index(Site::Biceps)] = std::numeric_limits<float>::quiet_NaN();
    v[index(Site::Suprailiac)] = 15;
    v[index(Site::Subscapular)] = 12;
    v[index(Site::Midaxillary)] = 9;
    v[index(Site::Chest)] = 8;
    v[index(Site::Abdominal)] = 20;
    v[index(Site::Thigh)] = 14;
    v[index(Site::Calf)] = std::numeric_limits<float>::quiet_NaN();
    return v;
}

std::array<float, kSiteCount> allSites(float value)
{
    std::array<float, kSiteCount> v{};
    v.fill(value);
    return v;
}

} // namespace

class TestCatalogue : public QObject
{
    Q_OBJECT

private slots:
    void siteTable_data();
    void siteTable();
    void listTexts();
    void lookup_data();
    void lookup();
    void exampleSkinfolds_data();
    void exampleSkinfolds();
    void sameTextDiffersByList();
    void sumOrderDecidesRounding_data();
    void sumOrderDecidesRounding();
    void sumOrderReachesTheDensity();
    void sumOverflow_data();
    void sumOverflow();
    void equationOverflow_data();
    void equationOverflow();
    void zerosGiveConstant_data();
    void zerosGiveConstant();
    void conversions_data();
    void conversions();
    void lohmanRunsInSinglePrecision();
    void zeroDensityFailsEveryConversion_data();
    void zeroDensityFailsEveryConversion();
    void westrateAge_data();
    void westrateAge();
    void leanAndAdipose_data();
    void leanAndAdipose();
};

void TestCatalogue::siteTable_data()
{
    QTest::addColumn<int>("order");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("rowLabel");
    QTest::addColumn<QString>("boxName");
    QTest::addColumn<bool>("summed");
    QTest::newRow("triceps first") << 0 << "T"
                                   << "Triceps (T)"
                                   << "txtTriceps" << true;
    QTest::newRow("biceps never summed") << 1 << "B"
                                         << "Biceps (B)"
                                         << "txtBiceps" << false;
    QTest::newRow("suprailiac box is txtSupra") << 2 << "SI"
                                                << "Suprailiac (SI)"
                                                << "txtSupra" << true;
    QTest::newRow("subscapular box is txtSub") << 3 << "SS"
                                               << "Subscapular (SS)"
                                               << "txtSub" << true;
    QTest::newRow("midaxillary box is txtMidax") << 4 << "M"
                                                 << "Midaxillary (M)"
                                                 << "txtMidax" << true;
    QTest::newRow("chest") << 5 << "C"
                           << "Chest (C)"
                           << "txtChest" << true;
    QTest::newRow("abdominal box is txtAbd") << 6 << "A"
                                             << "Abdominal (A)"
                                             << "txtAbd" << true;
    QTest::newRow("thigh") << 7 << "TH"
                           << "Thigh (TH)"
                           << "txtThigh" << true;
    QTest::newRow("calf last, never summed") << 8 << "CF"
                                             << "Calf (CF)"
                                             << "txtCalf" << false;
}

void TestCatalogue::siteTable()
{
    QFETCH(int, order);
    QFETCH(QString, code);
    QFETCH(QString, rowLabel);
    QFETCH(QString, boxName);
    QFETCH(bool, summed);
    // The namespace is spelled out because inside this class the plain name means the test slot.
    const SiteInfo& info = composition::siteTable()[order];
    // The place in the table must equal the index of the site: the window fake of the analysis
    // tests, for one, picks its row by index(site).
    QCOMPARE(index(info.site), order);
    QCOMPARE(text(info.code), code);
    QCOMPARE(text(info.rowLabel), rowLabel);
    QCOMPARE(text(info.boxName), boxName);
    QCOMPARE(info.summedByAnEquation, summed);

    // The flag agrees with the equations: a site is summed exactly when some entry sums it.
    bool someEntrySumsIt = false;
    // The claim is tested both ways: a flagged site must occur in some entry, and an unflagged
    // one, such as biceps, in none.
    for (const SkinfoldEquation& e : skinfoldEquations()) {
        for (const Site s : e.summedSites)
            someEntrySumsIt = someEntrySumsIt || s == info.site;
    }
    QCOMPARE(someEntrySumsIt, summed);
}

void TestCatalogue::listTexts()
{
    const auto toList = [](const auto& texts) {
        QStringList list;
        for (const std::string_view t : texts)
            list << text(t);
        return list;
    };
    // The order counts as well as the texts: it is the same order as the positions 1 to 4 in
    // lookup_data().
    QCOMPARE(
        toList(equationTexts(Gender::Male)),
        QStringList({"Jackson & Pollock 7-site", "Jackson & Pollock 4-site",
                     "Jackson & Pollock 3-site (C,A,TH)", "Jackson & Pollock 3-site (C,T,SS)"}));
    QCOMPARE(
        toList(equationTexts(Gender::Female)),
        QStringList({"Jackson & Pollock 7-site", "Jackson & Pollock 4-site",
                     "Jackson & Pollock 3-site (T,SI,TH)", "Pollock & Schmidt 3-site (T,SI,A)"}));
    QCOMPARE(toList(conversionTexts()),
             QStringList({"Brozek", "Siri", "Lohman (8-12 yrs)", "Westrate (7-18 yrs)"}));
}

void TestCatalogue::lookup_data()
{
    QTest::addColumn<Gender>("list");
    QTest::addColumn<QString>("listText");
    QTest::addColumn<int>("position"); // 0: no entry
    QTest::newRow("male 7-site") << Gender::Male << kMale7 << 1;
    QTest::newRow("male 4-site") << Gender::Male << kMale4 << 2;
    QTest::newRow("male C,A,TH") << Gender::Male << "Jackson & Pollock 3-site (C,A,TH)" << 3;
    QTest::newRow("male C,T,SS") << Gender::Male << "Jackson & Pollock 3-site (C,T,SS)" << 4;
    // Positions start at 1 again in the female list, so a position names an entry only together
    // with its list.
    QTest::newRow("female 7-site") << Gender::Female << kMale7 << 1;
    QTest::newRow("female 4-site") << Gender::Female << kMale4 << 2;
    QTest::newRow("female T,SI,TH") << Gender::Female << "Jackson & Pollock 3-site (T,SI,TH)" << 3;
    QTest::newRow("female T,SI,A") << Gender::Female << "Pollock & Schmidt 3-site (T,SI,A)" << 4;
    QTest::newRow("female-only text not in male list")
        << Gender::Male << "Pollock & Schmidt 3-site (T,SI,A)" << 0;
    QTest::newRow("male-only text not in female list")
        << Gender::Female << "Jackson & Pollock 3-site (C,A,TH)" << 0;
    QTest::newRow("case matters") << Gender::Male << "jackson & pollock 7-site" << 0;
    // Text is matched exactly: a single trailing space, a different case or a missing ending makes
    // it unknown.
    QTest::newRow("no trimming") << Gender::Male << "Jackson & Pollock 7-site " << 0;
    QTest::newRow("whole text only") << Gender::Male << "Jackson & Pollock" << 0;
    QTest::newRow("empty text") << Gender::Female << "" << 0;
}

void TestCatalogue::lookup()
{
    QFETCH(Gender, list);
    QFETCH(QString, listText);
    QFETCH(int, position);
    const SkinfoldEquation* e = lookupSkinfoldEquation(list, testsupport::utf8(listText));
    // Leaves before the fields are read, since there is no entry behind a null pointer.
    if (position == 0) {
        QVERIFY(e == nullptr);
        return;
    }
    QVERIFY(e != nullptr);
    QVERIFY(e->list == list);
    QCOMPARE(e->position, position);
    QCOMPARE(text(e->text), listText);
}

void TestCatalogue::exampleSkinfolds_data()
{
    QTest::addColumn<Gender>("list");
    QTest::addColumn<QString>("listText");
    QTest::addColumn<QString>("sum");
    QTest::addColumn<bool>("density");
    QTest::addColumn<QString>("result");
    QTest::newRow("male 7-site") << Gender::Male << kMale7 << "88" << true << "1.0707736";
    QTest::newRow("male 4-site") << Gender::Male << kMale4 << "59" << false << "13.7369";
    QTest::newRow("male C,A,TH") << Gender::Male << "Jackson & Pollock 3-site (C,A,TH)"
                                 << "42" << true << "1.071056";
    // 8 + 10 + 12 = 30. The sums in these rows are whole numbers, which a single holds exactly, so
    // the order of addition cannot show here; sumOrderDecidesRounding() covers that.
    QTest::newRow("male C,T,SS") << Gender::Male << "Jackson & Pollock 3-site (C,T,SS)"
                                 << "30" << true << "1.0719775";
    QTest::newRow("female 7-site") << Gender::Female << kMale7 << "88" << true << "1.0567951";
    QTest::newRow("female 4-site") << Gender::Female << kMale4 << "59" << false << "18.15583";
    QTest::newRow("female T,SI,TH") << Gender::Female << "Jackson & Pollock 3-site (T,SI,TH)"
                                    << "39" << true << "1.0607898";
    QTest::newRow("female T,SI,A") << Gender::Female << "Pollock & Schmidt 3-site (T,SI,A)"
                                   << "45" << true << "1.050579";
}

void TestCatalogue::exampleSkinfolds()
{
    QFETCH(Gender, list);
    QFETCH(QString, listText);
    QFETCH(QString, sum);
    QFETCH(bool, density);
    QFETCH(QString, result);
    const SkinfoldEquation& e = entry(list, listText);
    QCOMPARE(e.yield == Yield::BodyDensity, density);
    const auto s = sumSkinfolds(e, exampleValues());
    // Also guards the next line: an empty sum prints as none, fails here and ends the slot before
    // *s is used.
    QCOMPARE(digits(s), sum);
    QCOMPARE(digits(evaluateSkinfoldEquation(e, *s, 25)), result);
}

void TestCatalogue::sameTextDiffersByList()
{
    const SkinfoldEquation& male = entry(Gender::Male, kMale7);
    const SkinfoldEquation& female = entry(Gender::Female, kMale7);
    // The same text in the two lists leads to two separate entries with different coefficients: a
    // sum of 88 at age 25 gives 1.0707736 for one and 1.0567951 for the other.
    QVERIFY(&male != &female);
    QCOMPARE(digits(evaluateSkinfoldEquation(male, 88, 25)), QStringLiteral("1.0707736"));
    QCOMPARE(digits(evaluateSkinfoldEquation(female, 88, 25)), QStringLiteral("1.0567951"));
}

// Skinfolds T 44.7, SI 49, SS 49.9, M 19.1, C 3.3, A 16.1, TH 12.9 were found by searching
// one-decimal values for a set whose single-precision sum depends on the order of the
// additions for each entry whose sum order differs from window order. They matter because an
// implementation that sums in window order (or in double) passes the round-number examples.
void TestCatalogue::sumOrderDecidesRounding_data()
{
    QTest::addColumn<Gender>("list");
    QTest::addColumn<QString>("listText");
    QTest::addColumn<QString>("entryOrderSum");
    QTest::addColumn<QString>("windowOrderSum");
    // The true sum is 195. Singles near 195 lie about 0.000015 apart, so 195 and 195.000015 are
    // neighbours, and rounding along the way decides between them.
    QTest::newRow("7-site sums C+M+T+SS+A+SI+TH") << Gender::Male << kMale7 << "195"
                                                  << "195.000015";
    QTest::newRow("female 7-site sums the same way") << Gender::Female << kMale7 << "195"
                                                     << "195.000015";
    QTest::newRow("4-site sums A+SI+T+TH") << Gender::Male << kMale4 << "122.700005"
                                           << "122.699997";
    QTest::newRow("C,T,SS sums C+T+SS") << Gender::Male << "Jackson & Pollock 3-site (C,T,SS)"
                                        << "97.9000015"
                                        << "97.9000092";
}

void TestCatalogue::sumOrderDecidesRounding()
{
    QFETCH(Gender, list);
    QFETCH(QString, listText);
    QFETCH(QString, entryOrderSum);
    QFETCH(QString, windowOrderSum);
    // Biceps and calf stay 0 here. Sites outside the entry keep their values, so for C,T,SS a sum
    // that took in another site would be far off 97.9.
    std::array<float, kSiteCount> v{};
    v[index(Site::Triceps)] = 44.7f;
    v[index(Site::Suprailiac)] = 49.0f;
    v[index(Site::Subscapular)] = 49.9f;
    v[index(Site::Midaxillary)] = 19.1f;
    v[index(Site::Chest)] = 3.3f;
    v[index(Site::Abdominal)] = 16.1f;
    v[index(Site::Thigh)] = 12.9f;
    const SkinfoldEquation& e = entry(list, listText);
    // Nine digits are needed: any two different singles then print differently, while eight digits
    // can print neighbours alike.
    QCOMPARE(digits(sumSkinfolds(e, v), 9), entryOrderSum);

    // The same values added in window order round differently: the row proves the order.
    float windowOrder = v[index(e.summedSites[0])];
    // summedSites lists the sites in window order, not in the order the entry adds them. Each +=
    // stores into a float, so each partial sum is rounded to single.
    for (int i = 1; i < e.summedSites.size(); ++i)
        windowOrder += v[index(e.summedSites[i])];
    QCOMPARE(digits(windowOrder, 9), windowOrderSum);
    // A row whose two sums agree would prove nothing about the order, so it is rejected.
    QVERIFY(entryOrderSum != windowOrderSum);
}

void TestCatalogue::sumOrderReachesTheDensity()
{
    // The two sums of the 7-site row above give different densities.
    const SkinfoldEquation& e = entry(Gender::Male, kMale7);
    // A step of one single in the sum moves the density by one single as well, from 1.04088426 to
    // 1.04088414, so the order of addition is visible in the result.
    QCOMPARE(digits(evaluateSkinfoldEquation(e, 195.0f, 25), 9), QStringLiteral("1.04088426"));
    QCOMPARE(digits(evaluateSkinfoldEquation(e, 195.000015f, 25), 9), QStringLiteral("1.04088414"));
}

void TestCatalogue::sumOverflow_data()
{
    QTest::addColumn<Gender>("list");
    QTest::addColumn<QString>("listText");
    QTest::addColumn<QStringList>("hugeSites"); // 1E+38 there, 0 elsewhere
    QTest::addColumn<bool>("fails");
    const QStringList seven = {"T", "SI", "SS", "M", "C", "A", "TH"};
    // Overflow is judged on partial sums: three times 1E+38 is below FLT_MAX, about 3.4E+38, and
    // the fourth term takes it over.
    QTest::newRow("male 7-site: fourth partial sum overflows")
        << Gender::Male << kMale7 << seven << true;
    QTest::newRow("female 7-site: fourth partial sum overflows")
        << Gender::Female << kMale7 << seven << true;
    QTest::newRow("7-site: C+M+T of 1E+38 is still finite")
        << Gender::Male << kMale7 << QStringList{"C", "M", "T"} << false;
    QTest::newRow("7-site: adding SS as fourth term overflows")
        << Gender::Male << kMale7 << QStringList{"C", "M", "T", "SS"} << true;
    QTest::newRow("3-site sum of three 1E+38 is finite")
        << Gender::Male << "Jackson & Pollock 3-site (C,A,TH)" << QStringList{"C", "A", "TH"}
        << false;
    QTest::newRow("4-site: fourth term overflows")
        << Gender::Female << kMale4 << QStringList{"T", "SI", "A", "TH"} << true;
}

void TestCatalogue::sumOverflow()
{
    QFETCH(Gender, list);
    QFETCH(QString, listText);
    QFETCH(QStringList, hugeSites);
    QFETCH(bool, fails);
    std::array<float, kSiteCount> v{};
    // siteByCode() stops the program on an unknown code, so a misspelt one cannot leave its site
    // at 0 unnoticed.
    for (const QString& code : hugeSites)
        v[index(testsupport::siteByCode(code))] = 1E+38f;
    const auto sum = sumSkinfolds(entry(list, listText), v);
    QCOMPARE(!sum.has_value(), fails);
    // Built with the same two additions; the cast to float rounds the first one to single before
    // the second is made. It holds for both rows that succeed, as each has three huge sites.
    if (!fails)
        QCOMPARE(digits(sum, 9), digits(float(1E+38f + 1E+38f) + 1E+38f, 9));
}

void TestCatalogue::equationOverflow_data()
{
    QTest::addColumn<Gender>("list");
    QTest::addColumn<QString>("listText");
    QTest::addColumn<float>("sum");
    QTest::addColumn<bool>("fails");
    // The sum itself is finite, but its square is near 9E+76, and the coefficient does not bring
    // that back into single range.
    QTest::newRow("density: S squared term beyond single range")
        << Gender::Male << "Jackson & Pollock 3-site (C,A,TH)" << 3E+38f << true;
    QTest::newRow("percent fat: S squared term beyond single range")
        << Gender::Female << kMale4 << FLT_MAX << true;
    // The square is 1E+30, well inside single range, so a size that no skinfold reaches is still
    // not refused.
    QTest::newRow("percent fat: large but representable")
        << Gender::Male << kMale4 << 1E+15f << false;
    QTest::newRow("density: negative sum computes like any other")
        << Gender::Male << kMale7 << -88.0f << false;
}

void TestCatalogue::equationOverflow()
{
    QFETCH(Gender, list);
    QFETCH(QString, listText);
    QFETCH(float, sum);
    QFETCH(bool, fails);
    const auto result = evaluateSkinfoldEquation(entry(list, listText), sum, 25);
    QCOMPARE(!result.has_value(), fails);
    // A result that is present must be a usable number; infinity or NaN has to come back as an
    // empty optional.
    if (result)
        QVERIFY(std::isfinite(*result));
}

void TestCatalogue::zerosGiveConstant_data()
{
    QTest::addColumn<Gender>("list");
    QTest::addColumn<QString>("listText");
    QTest::addColumn<double>("c0"); // the constant as written, rounded to single when compared
    QTest::newRow("male 7-site gives 1.112") << Gender::Male << kMale7 << 1.112;
    // A negative percent fat is an ordinary result, not a failure; the analysis tests use it to
    // push lean mass beyond the weight.
    QTest::newRow("male 4-site gives -5.76377") << Gender::Male << kMale4 << -5.76377;
    QTest::newRow("male C,A,TH") << Gender::Male << "Jackson & Pollock 3-site (C,A,TH)" << 1.10938;
    QTest::newRow("male C,T,SS") << Gender::Male << "Jackson & Pollock 3-site (C,T,SS)"
                                 << 1.1125025;
    QTest::newRow("female 7-site") << Gender::Female << kMale7 << 1.097;
    QTest::newRow("female 4-site") << Gender::Female << kMale4 << 1.4072;
    QTest::newRow("female T,SI,TH")
        << Gender::Female << "Jackson & Pollock 3-site (T,SI,TH)" << 1.0994921;
    QTest::newRow("female T,SI,A")
        << Gender::Female << "Pollock & Schmidt 3-site (T,SI,A)" << 1.0902369;
}

void TestCatalogue::zerosGiveConstant()
{
    QFETCH(Gender, list);
    QFETCH(QString, listText);
    QFETCH(double, c0);
    const SkinfoldEquation& e = entry(list, listText);
    const auto sum = sumSkinfolds(e, allSites(0));
    QCOMPARE(digits(sum), QStringLiteral("0"));
    // With sum and age both 0 each term but the constant drops out, so what is left is c0 itself.
    const auto result = evaluateSkinfoldEquation(e, *sum, 0);
    QVERIFY(result.has_value());
    // Compares bit patterns and not rounded text: the result must be exactly the single that the
    // written constant rounds to.
    QCOMPARE(bits(*result), bits(static_cast<float>(c0)));
}

void TestCatalogue::conversions_data()
{
    QTest::addColumn<QString>("listText");
    QTest::addColumn<QString>("percentFat");
    QTest::newRow("Brozek") << "Brozek"
                            << "12.594234";
    QTest::newRow("Siri") << "Siri"
                          << "12.282596";
    QTest::newRow("Lohman in single steps") << "Lohman (8-12 yrs)"
                                            << "5.9692383";
    QTest::newRow("Westrate with a = 23") << "Westrate (7-18 yrs)"
                                          << "17.739031";
}

void TestCatalogue::conversions()
{
    QFETCH(QString, listText);
    QFETCH(QString, percentFat);
    // The male 7-site density of the example skinfolds, taken from the catalogue itself.
    const auto bd = evaluateSkinfoldEquation(entry(Gender::Male, kMale7), 88, 25);
    QCOMPARE(digits(bd), QStringLiteral("1.0707736"));
    QCOMPARE(digits(convertDensityToFat(conversion(listText), *bd, 25)), percentFat);
}

void TestCatalogue::lohmanRunsInSinglePrecision()
{
    const float bd = 1.0707736f;
    const auto single = convertDensityToFat(conversion("Lohman (8-12 yrs)"), bd, 25);
    // 530 / 1.0707736 is about 494.96924. Singles of that size lie about 0.00003 apart, so the
    // quotient is rounded coarsely, and taking off 489 leaves that error in full: 5.9692383 and
    // not 5.969244.
    QCOMPARE(digits(single), QStringLiteral("5.9692383"));
    // The same formula in double steps gives another single: the precision is part of it.
    const float inDouble = static_cast<float>(530.0 / static_cast<double>(bd) - 489.0);
    QCOMPARE(digits(inDouble, 7), QStringLiteral("5.969244"));
    QVERIFY(bits(*single) != bits(inDouble));
}

void TestCatalogue::zeroDensityFailsEveryConversion_data()
{
    QTest::addColumn<QString>("listText");
    QTest::addColumn<float>("bodyDensity");
    // The rows come from the catalogue itself, so a conversion added there is tested without a
    // change here.
    for (const std::string_view t : conversionTexts()) {
        QTest::addRow("%s of 0", std::string(t).c_str()) << text(t) << 0.0f;
        // Negative zero compares equal to 0 but divides to infinity of the opposite sign, so both
        // are tried.
        QTest::addRow("%s of -0", std::string(t).c_str()) << text(t) << -0.0f;
    }
}

void TestCatalogue::zeroDensityFailsEveryConversion()
{
    QFETCH(QString, listText);
    QFETCH(float, bodyDensity);
    QVERIFY(!convertDensityToFat(conversion(listText), bodyDensity, 25).has_value());
}

void TestCatalogue::westrateAge_data()
{
    QTest::addColumn<int>("age");
    QTest::addColumn<QString>("percentFat"); // worked out by hand-run double steps
    QTest::addColumn<bool>("fails");
    // 562 / 1.0707736 is about 524.85418, and less 525 that is -0.14582. Ages outside the 7 to 18
    // years in the entry's text are converted like others, as this row and the next two show.
    QTest::newRow("age 2: a = 0, 562 / BD - 525") << 2 << "-0.14582056" << false;
    QTest::newRow("age 0: a = -2, (562 + 8.4) / BD - (525 + 9.4)") << 0 << "-1.701025" << false;
    // a is the age less 2. As the row for age 0 shows, each step of a takes 4.2 off 562 and 4.7
    // off 525: 465.4 / 1.0707736 - 416.9 is about 17.739.
    QTest::newRow("age 25: a = 23") << 25 << "17.739031" << false;
    // -32768 - 2 is -32770, below the smallest 16-bit value; that counts as a failure and must not
    // wrap round to a positive age.
    QTest::newRow("age -32768: a leaves the 16-bit range") << -32768 << "none" << true;
}

void TestCatalogue::westrateAge()
{
    QFETCH(int, age);
    QFETCH(QString, percentFat);
    QFETCH(bool, fails);
    const float bd = 1.0707736f;
    const auto fat =
        convertDensityToFat(conversion("Westrate (7-18 yrs)"), bd, static_cast<std::int16_t>(age));
    QCOMPARE(!fat.has_value(), fails);
    QCOMPARE(digits(fat), percentFat);
    // With a = 0 the age terms vanish, so the formula can be written out here. It runs in double
    // and is rounded to single once at the end, unlike Lohman's.
    if (age == 2)
        QCOMPARE(bits(*fat), bits(static_cast<float>(562.0 / static_cast<double>(bd) - 525.0)));
}

void TestCatalogue::leanAndAdipose_data()
{
    QTest::addColumn<float>("weight");
    QTest::addColumn<float>("percentFat");
    QTest::addColumn<QString>("lean");
    QTest::addColumn<QString>("adipose");
    QTest::newRow("75 kg at Siri's 12.282596 %") << 75.0f << 12.282596f << "65.788048"
                                                 << "9.2119465";
    QTest::newRow("75 kg at the male 4-site 13.7369 %") << 75.0f << 13.7369f << "64.697319"
                                                        << "10.302675";
    QTest::newRow("0 % leaves the whole weight lean") << 75.0f << 0.0f << "75"
                                                      << "0";
    // Lean is about 1.058 times FLT_MAX and has no single. Adipose is -0.0576 times it, about
    // -1.96E+37, and fits, so one function can fail while the other succeeds.
    QTest::newRow("lean mass overflows above the weight") << FLT_MAX << -5.76377f << "none"
                                                          << "-1.9613093e+37";
    // The reverse case: adipose would be twice FLT_MAX, while lean is -1 times the weight, exactly
    // the lowest single.
    QTest::newRow("adipose weight overflows") << FLT_MAX << 200.0f << "-3.4028235e+38"
                                              << "none";
}

void TestCatalogue::leanAndAdipose()
{
    QFETCH(float, weight);
    QFETCH(float, percentFat);
    QFETCH(QString, lean);
    QFETCH(QString, adipose);
    QCOMPARE(digits(computeLeanBodyMass(weight, percentFat)), lean);
    QCOMPARE(digits(computeAdiposeWeight(weight, percentFat)), adipose);
}

int runCatalogueTests(int argc, char** argv)
{
    TestCatalogue test;
    // The slots run in the order of their declaration, and the count of failures goes back to
    // main().
    return QTest::qExec(&test, argc, argv);
}

#include "tst_catalogue.moc"
