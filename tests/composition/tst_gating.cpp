// The site gating that an equation choice applies, derived from the catalogue.
#include "composition/gating.h"
#include "suites.h"
#include "support.h"

#include <QtTest>

using namespace composition;
using testsupport::text;

namespace {

// Checks which skinfold sites gatingFor opens for an equation text in the male or female list, and
// whether it opens the conversion list. The two helpers translate in opposite directions, gating()
// from site codes to the struct and openCodes() back to codes, so the table rows can state their
// expectations as plain code lists. Qt Test calls a _data slot before its partner and then runs
// the partner once per row, while the last test walks the equation catalogue itself.
SiteGating gating(const QStringList& openCodes, bool conversionListOpen)
{
    // Sites that no code names keep what a default SiteGating gives them, so the equality check in
    // gatingTable() relies on that default being closed.
    SiteGating g;
    for (const QString& code : openCodes)
        g.siteOpen[index(testsupport::siteByCode(code))] = true;
    g.conversionListOpen = conversionListOpen;
    return g;
}

QStringList openCodes(const SiteGating& g)
{
    QStringList codes;
    // Walking the table fixes the order of the codes. Expected lists must follow it: the C,T,SS
    // entry is expected as T, SS, C.
    for (const SiteInfo& info : siteTable()) {
        if (g.siteOpen[index(info.site)])
            codes << text(info.code);
    }
    return codes;
}

} // namespace

class TestGating : public QObject
{
    Q_OBJECT

private slots:
    void gatingTable_data();
    void gatingTable();
    void noEntryNoGating_data();
    void noEntryNoGating();
    void bicepsAndCalfClosedAfterEveryEntry();
};

void TestGating::gatingTable_data()
{
    QTest::addColumn<Gender>("list");
    QTest::addColumn<QString>("listText");
    QTest::addColumn<QStringList>("open");
    QTest::addColumn<bool>("conversionList");
    const QStringList seven = {"T", "SI", "SS", "M", "C", "A", "TH"};
    const QStringList four = {"T", "SI", "A", "TH"};
    // Both sexes have these two entries, so the sex goes into the row name to keep the names
    // distinct.
    for (const Gender list : {Gender::Male, Gender::Female}) {
        const char* sex = list == Gender::Male ? "male" : "female";
        QTest::addRow("%s 7-site opens seven sites and the list", sex)
            << list << "Jackson & Pollock 7-site" << seven << true;
        QTest::addRow("%s 4-site opens four sites, closes the list", sex)
            << list << "Jackson & Pollock 4-site" << four << false;
    }
    QTest::newRow("male C,A,TH opens chest, abdominal, thigh")
        << Gender::Male << "Jackson & Pollock 3-site (C,A,TH)" << QStringList{"C", "A", "TH"}
        << true;
    QTest::newRow("male C,T,SS opens triceps, subscapular, chest")
        << Gender::Male << "Jackson & Pollock 3-site (C,T,SS)" << QStringList{"T", "SS", "C"}
        << true;
    QTest::newRow("female T,SI,TH opens triceps, suprailiac, thigh")
        << Gender::Female << "Jackson & Pollock 3-site (T,SI,TH)" << QStringList{"T", "SI", "TH"}
        << true;
    QTest::newRow("female T,SI,A opens triceps, suprailiac, abdominal")
        << Gender::Female << "Pollock & Schmidt 3-site (T,SI,A)" << QStringList{"T", "SI", "A"}
        << true;
}

void TestGating::gatingTable()
{
    QFETCH(Gender, list);
    QFETCH(QString, listText);
    QFETCH(QStringList, open);
    QFETCH(bool, conversionList);
    const auto g = gatingFor(list, testsupport::utf8(listText));
    // A failed check leaves the slot at once, so the dereferences below are reached only with a
    // value.
    QVERIFY(g.has_value());
    QCOMPARE(openCodes(*g), open);
    QCOMPARE(g->conversionListOpen, conversionList);
    QVERIFY(*g == gating(open, conversionList));
}

void TestGating::noEntryNoGating_data()
{
    QTest::addColumn<Gender>("list");
    QTest::addColumn<QString>("listText");
    QTest::newRow("empty male text") << Gender::Male << "";
    QTest::newRow("empty female text") << Gender::Female << "";
    // A text counts only in its own list: under Female this same text opens three sites in
    // gatingTable_data().
    QTest::newRow("female entry in the male list")
        << Gender::Male << "Jackson & Pollock 3-site (T,SI,TH)";
    QTest::newRow("male entry in the female list")
        << Gender::Female << "Jackson & Pollock 3-site (C,T,SS)";
    QTest::newRow("a conversion text") << Gender::Male << "Siri";
    // The match is exact, so a change of case or an added blank is enough to find no entry.
    QTest::newRow("other case") << Gender::Female << "JACKSON & POLLOCK 4-SITE";
    QTest::newRow("leading blank") << Gender::Male << " Jackson & Pollock 4-site";
}

void TestGating::noEntryNoGating()
{
    QFETCH(Gender, list);
    QFETCH(QString, listText);
    QVERIFY(!gatingFor(list, testsupport::utf8(listText)).has_value());
}

void TestGating::bicepsAndCalfClosedAfterEveryEntry()
{
    // Reading the catalogue instead of a fixed list holds an equation added later to the same
    // rule.
    for (const SkinfoldEquation& e : skinfoldEquations()) {
        const auto g = gatingFor(e.list, e.text);
        QVERIFY2(g.has_value(), e.text.data());
        QVERIFY(!g->siteOpen[index(Site::Biceps)]);
        QVERIFY(!g->siteOpen[index(Site::Calf)]);
    }
}

int runGatingTests(int argc, char** argv)
{
    TestGating test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_gating.moc"
