// What the printout tests share: the data sheet as the tests expect it (typed here on its own,
// never derived from the program's table), fake windows that stand in for the main window and
// the three measure windows, and a registry-like loader that loads them unseen.
#pragma once

#include "printout/datasheet.h"
#include "printout/windowsource.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMap>
#include <QStringList>
#include <QWidget>

#include <map>
#include <memory>
#include <vector>

namespace sheettest {

// One entry of the expected sheet. `what` is the fixed text, or "=window.control" for a box or
// list, or "=record.<field>" for a text of the SubjectRecord; a rule gives its pen width change
// (0 for none) and its two points; the last row ends the document.
struct Expected
{
    enum Kind { Text, Rule, End } kind;
    int order;
    int x, y;
    QString what;
    int pen = 0;
    int x2 = 0, y2 = 0;
};

// clang-format off
inline const std::vector<Expected>& expectedSheet()
{
    static const std::vector<Expected> rows = {
        {Expected::Text, 1, 100, 100, "Plimetra Data Printout"},
        {Expected::Text, 2, 360, 720, "Subject Information"},
        {Expected::Text, 3, 720, 1190, "Name:"},
        {Expected::Text, 4, 1600, 1190, "=frmForm1.txtName"},
        {Expected::Text, 5, 720, 1550, "Age:"},
        {Expected::Text, 6, 1440, 1550, "=frmForm1.txtAge"},
        {Expected::Text, 7, 720, 1910, "Gender:"},
        {Expected::Text, 8, 1800, 1910, "=record.genderText"},
        {Expected::Text, 9, 720, 2270, "Weight(kg):"},
        {Expected::Text, 10, 2520, 2270, "=frmForm1.txtWeight"},
        {Expected::Text, 11, 3600, 2270, "Height(cm):"},
        {Expected::Text, 12, 5400, 2270, "=frmForm9.txtBsaht"},
        {Expected::Text, 13, 720, 2630, "Subject ID:"},
        {Expected::Text, 14, 2520, 2630, "=frmForm1.txtId"},
        {Expected::Text, 15, 7200, 720, "Testing Information"},
        {Expected::Text, 16, 7560, 1190, "Date:"},
        {Expected::Text, 17, 8640, 1190, "=frmForm1.txtDate"},
        {Expected::Text, 18, 7560, 1550, "Tester:"},
        {Expected::Text, 19, 8840, 1550, "=frmForm1.txtTester"},
        {Expected::Text, 20, 7560, 1910, "Caliper ID:"},
        {Expected::Text, 21, 9360, 1910, "=frmForm1.txtCaliper"},
        {Expected::Rule, 22, 360, 3140, "", 7, 10360, 3140},
        {Expected::Text, 23, 360, 3500, "Skinfold Measurements(mm)"},
        {Expected::Text, 24, 720, 3970, "Tricep(T):"},
        {Expected::Text, 25, 2340, 3970, "=frmForm1.txtTriceps"},
        {Expected::Text, 26, 720, 4330, "Bicep(B):"},
        {Expected::Text, 27, 2160, 4330, "=frmForm1.txtBiceps"},
        {Expected::Text, 28, 720, 4690, "Suprailiac(SI):"},
        {Expected::Text, 29, 3240, 4690, "=frmForm1.txtSupra"},
        {Expected::Text, 30, 720, 5050, "Subscapular(SS):"},
        {Expected::Text, 31, 3240, 5050, "=frmForm1.txtSub"},
        {Expected::Text, 32, 720, 5410, "Midaxillary(M):"},
        {Expected::Text, 33, 3240, 5410, "=frmForm1.txtMidax"},
        {Expected::Text, 34, 720, 5770, "Chest(C):"},
        {Expected::Text, 35, 2340, 5770, "=frmForm1.txtChest"},
        {Expected::Text, 36, 720, 6130, "Abdominal(A):"},
        {Expected::Text, 37, 2880, 6130, "=frmForm1.txtAbd"},
        {Expected::Text, 38, 720, 6490, "Thigh(TH):"},
        {Expected::Text, 39, 2520, 6490, "=frmForm1.txtThigh"},
        {Expected::Text, 40, 720, 6850, "Calf(CF):"},
        {Expected::Text, 41, 2340, 6850, "=frmForm1.txtCalf"},
        {Expected::Text, 42, 5184, 3500, "Equations"},
        {Expected::Text, 43, 5544, 3970, "BD:"},
        {Expected::Text, 44, 6084, 3970, "=record.densityEquationName"},
        {Expected::Text, 45, 5544, 4330, "BD to %BF:"},
        {Expected::Text, 46, 7164, 4330, "=record.fatEquationName"},
        {Expected::Text, 47, 5184, 5410, "Results"},
        {Expected::Text, 48, 5544, 5880, "Body Fat %:"},
        {Expected::Text, 49, 7344, 5880, "=frmForm1.txtResults"},
        {Expected::Text, 50, 5544, 6240, "Lean Body Mass(kg):"},
        {Expected::Text, 51, 8514, 6240, "=frmForm1.txtLbm"},
        {Expected::Text, 52, 5544, 6600, "Adipose Weight(kg):"},
        {Expected::Text, 53, 8514, 6600, "=frmForm1.txtFat"},
        {Expected::Rule, 54, 5004, 5230, "", 3, 9864, 5230},
        {Expected::Rule, 55, 5004, 6960, "", 0, 9864, 6960},
        {Expected::Rule, 56, 5004, 5230, "", 0, 5004, 6960},
        {Expected::Rule, 57, 9864, 5230, "", 0, 9864, 6960},
        {Expected::Rule, 58, 360, 7360, "", 7, 10360, 7360},
        {Expected::Text, 59, 360, 7720, "Body Mass Index(kg/m2):"},
        {Expected::Text, 60, 3960, 7720, "=frmForm7.txtBmires"},
        {Expected::Text, 61, 5760, 7720, "20-24.9"},
        {Expected::Text, 62, 7200, 7720, "Desirable range"},
        {Expected::Text, 63, 5760, 8080, "25-29.9"},
        {Expected::Text, 64, 7200, 8080, "Grade 1 obesity"},
        {Expected::Text, 65, 5760, 8440, "30-40"},
        {Expected::Text, 66, 7200, 8440, "Grade 2 obesity"},
        {Expected::Text, 67, 5760, 8800, ">40"},
        {Expected::Text, 68, 7200, 8800, "Grade 3 obesity"},
        {Expected::Text, 69, 360, 9520, "Waist to Hip Ratio:"},
        {Expected::Text, 70, 720, 9880, "Waist Circumference(cm):"},
        {Expected::Text, 71, 4320, 9880, "=frmForm8.txtWhrwaist"},
        {Expected::Text, 72, 720, 10240, "Hip Circumference(cm):"},
        {Expected::Text, 73, 4140, 10240, "=frmForm8.txtWhrhip"},
        {Expected::Text, 74, 3240, 9520, "=frmForm8.txtWhrres"},
        {Expected::Text, 75, 5760, 9520, "Male"},
        {Expected::Text, 76, 6120, 9880, "<0.95"},
        {Expected::Text, 77, 7200, 9880, "Desirable"},
        {Expected::Text, 78, 6120, 10240, ">0.95"},
        {Expected::Text, 79, 7200, 10240, "Increased risk of disease"},
        {Expected::Text, 80, 5760, 10600, "Female"},
        {Expected::Text, 81, 6120, 10960, "<0.86"},
        {Expected::Text, 82, 7200, 10960, "Desirable"},
        {Expected::Text, 83, 6120, 11320, ">0.86"},
        {Expected::Text, 84, 7200, 11320, "Increased risk of disease"},
        {Expected::Text, 85, 360, 12040, "Body Surface Area(m2):"},
        {Expected::Text, 86, 3780, 12040, "=frmForm9.txtBsares"},
        {Expected::Text, 87, 5760, 12040, "Equation:"},
        {Expected::Text, 88, 7290, 12040, "=frmForm9.cboBsa"},
        {Expected::End, 89, 0, 0, ""},
    };
    return rows;
}
// clang-format on

// Values by "window.control" or "record.<field>"; a missing key is an empty text.
using Values = QMap<QString, QString>;

inline QString textOf(const Expected& row, const Values& values)
{
    return row.what.startsWith('=') ? values.value(row.what.mid(1)) : row.what;
}

// The calls a RecordingPrinter should see for the whole sheet with these values; `orders`, when
// given, receives the order of the entry each call belongs to.
inline QStringList expectedCalls(const Values& values, QList<int>* orders = nullptr)
{
    QStringList calls;
    for (const Expected& row : expectedSheet()) {
        const auto before = calls.size();
        switch (row.kind) {
        case Expected::Text:
            calls << QStringLiteral("setX %1").arg(row.x) << QStringLiteral("setY %1").arg(row.y)
                  << QStringLiteral("writeLine ") + textOf(row, values);
            break;
        case Expected::Rule:
            if (row.pen)
                calls << QStringLiteral("setPenWidth %1").arg(row.pen);
            calls << QStringLiteral("drawLine %1 %2 %3 %4")
                         .arg(row.x)
                         .arg(row.y)
                         .arg(row.x2)
                         .arg(row.y2);
            break;
        case Expected::End:
            calls << QStringLiteral("endDocument");
            break;
        }
        for (auto i = before; orders && i < calls.size(); ++i)
            orders->append(row.order);
    }
    return calls;
}

// The controls the sheet reads, by window.
inline const QMap<QString, QStringList>& sheetControls()
{
    static const QMap<QString, QStringList> controls = {
        {"frmForm1",
         {"txtName", "txtAge", "txtWeight", "txtId", "txtDate", "txtTester", "txtCaliper",
          "txtTriceps", "txtBiceps", "txtSupra", "txtSub", "txtMidax", "txtChest", "txtAbd",
          "txtThigh", "txtCalf", "txtResults", "txtLbm", "txtFat"}},
        {"frmForm7", {"txtBmiwt", "txtBmiht", "txtBmires"}},
        {"frmForm8", {"txtWhrwaist", "txtWhrhip", "txtWhrres"}},
        {"frmForm9", {"txtBsawt", "txtBsaht", "txtBsares"}},
    };
    return controls;
}

// A window with the boxes of `name` (and the list cboBsa for frmForm9, filled as its load does).
inline std::unique_ptr<QWidget> makeFakeWindow(const QString& name)
{
    auto window = std::make_unique<QWidget>();
    window->setObjectName(name);
    for (const QString& box : sheetControls().value(name))
        (new QLineEdit(window.get()))->setObjectName(box);
    if (name == QLatin1String("frmForm9")) {
        auto* list = new QComboBox(window.get());
        list->setObjectName("cboBsa");
        list->addItems({"Dubois", "Haycock"});
        list->setCurrentIndex(-1);
    }
    return window;
}

// Loads frmForm7/8/9 unseen on first use, one instance each, like the program's registry; it
// notes the printer's last call at each load, to show when in the run the load happened.
class FakeRegistry
{
public:
    explicit FakeRegistry(const QStringList* printerCalls = nullptr) : calls_(printerCalls) {}

    QWidget* load(const QString& name)
    {
        if (!windows_.count(name)) {
            windows_[name] = makeFakeWindow(name);
            loads.append(name + " after " +
                         (calls_ && !calls_->isEmpty() ? calls_->constLast() : QString()));
        }
        return windows_[name].get();
    }
    QWidget* window(const QString& name) const
    {
        auto it = windows_.find(name);
        return it == windows_.end() ? nullptr : it->second.get();
    }
    void close(const QString& name) { windows_.erase(name); }

    QStringList loads;

private:
    const QStringList* calls_;
    std::map<QString, std::unique_ptr<QWidget>> windows_;
};

// Fills boxes ("window.control" keys) of loaded windows and of the main window.
inline void fill(QWidget& window, const Values& values)
{
    for (auto it = values.begin(); it != values.end(); ++it) {
        const QStringList parts = it.key().split('.');
        if (parts.size() != 2 || parts[0] != window.objectName())
            continue;
        if (auto* box = window.findChild<QLineEdit*>(parts[1]))
            box->setText(it.value());
        else if (auto* list = window.findChild<QComboBox*>(parts[1]))
            list->setCurrentIndex(list->findText(it.value()));
    }
}

inline QString recordValue(const Values& values, printout::RecordField field)
{
    switch (field) {
    case printout::RecordField::GenderText:
        return values.value("record.genderText");
    case printout::RecordField::DensityEquationName:
        return values.value("record.densityEquationName");
    case printout::RecordField::FatEquationName:
        return values.value("record.fatEquationName");
    }
    return {};
}

// A subject with every main-window box and the record filled.
inline Values fullSubject()
{
    return {
        {"frmForm1.txtName", "Ann Example"},
        {"frmForm1.txtAge", "34"},
        {"frmForm1.txtWeight", "61.5"},
        {"frmForm1.txtId", "S-017"},
        {"frmForm1.txtDate", "03/14/2024"},
        {"frmForm1.txtTester", "J. Doe"},
        {"frmForm1.txtCaliper", "Lange 2"},
        {"frmForm1.txtTriceps", "18"},
        {"frmForm1.txtBiceps", "7.5"},
        {"frmForm1.txtSupra", "14"},
        {"frmForm1.txtSub", "12.5"},
        {"frmForm1.txtMidax", "9"},
        {"frmForm1.txtChest", "8"},
        {"frmForm1.txtAbd", "21"},
        {"frmForm1.txtThigh", "25"},
        {"frmForm1.txtCalf", "11"},
        {"frmForm1.txtResults", "24.63851"},
        {"frmForm1.txtLbm", "46.34722"},
        {"frmForm1.txtFat", "15.15278"},
        {"record.genderText", "Female"},
        {"record.densityEquationName", "Jackson & Pollock 3-site (T,SI,TH)"},
        {"record.fatEquationName", "Siri"},
    };
}

// Every text the sheet can read, filled: the full subject and the three measure windows.
inline Values fullSheet()
{
    Values values = fullSubject();
    values.insert({{"frmForm7.txtBmires", "22.57"},
                   {"frmForm8.txtWhrwaist", "71"},
                   {"frmForm8.txtWhrhip", "98"},
                   {"frmForm8.txtWhrres", "0.7244898"},
                   {"frmForm9.txtBsaht", "165"},
                   {"frmForm9.txtBsares", "1.676"},
                   {"frmForm9.cboBsa", "Haycock"}});
    return values;
}

// A source that answers from a table of values.
class ValuesSource : public printout::SheetSource
{
public:
    explicit ValuesSource(Values values) : values_(std::move(values)) {}
    QString controlText(const char* window, const char* control) override
    {
        return values_.value(QString::fromUtf8(window) + '.' + QString::fromUtf8(control));
    }
    QString recordText(printout::RecordField field) override { return recordValue(values_, field); }

private:
    Values values_;
};

} // namespace sheettest
