// frmForm1, the program's hub: the subject's details, the skinfolds, the equation choice and the
// three results.
//
//   tester's keys ──► TextBox texts ─────────────────────────────┐
//   optMale / optFemale ──► selectGender ──► lists filled, every  │
//                           site row open, record().genderText    │
//   cboMeq / cboFeq ──► applyEquationGating ──► composition::      │
//                       gatingFor ──► site rows open / closed,    │
//                       conversion list open / closed             ▼
//   &Analyze ──► analyzeBodyFat ──► BoxReader (reads the boxes) ──► composition::analyze
//                                   │ success: record() values, txtResults / txtLbm / txtFat
//                                   └ failure: one error box, nothing changed
//   File > Print ──► data sheet: the boxes' texts, genderText and the two equation names
//   any box losing the focus ──► rememberTextBox ──► record().lastTextBox (toolbar Cut/Copy/Paste)
//
// The menu bar, toolbar and status bar are added around this window by the app's frame code.
#pragma once

#include "common/record.h"

#include <QMainWindow>

#include <array>

class QComboBox;
class QLabel;
class QPushButton;
class OptionButton;
class TextBox;

class MainWindow : public QMainWindow
{
    Q_OBJECT
public:
    // The client area holds the toolbar at its top and the status bar at its bottom; the frames'
    // places are measured from the client area's top, the toolbar included.
    static constexpr int kToolbarHeightTwips = 390, kStatusBarHeightTwips = 270,
                         kClientWidthTwips = 8175, kClientHeightTwips = 6105;

    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

    SubjectRecord& record() { return record_; }
    const SubjectRecord& record() const { return record_; }

public slots:
    // Brings every control back to its start state and resets the record (the remembered text
    // box excepted); the focus stays where it is.
    void newSubject();
    // Reads the chosen equations and the boxes they need, computes, and shows the three results;
    // a failure shows the window's error box and changes nothing.
    void analyzeBodyFat();
    // The tester chose a sex: its equation list and the conversion list are filled afresh with
    // nothing chosen, the other sex's list is emptied and closed, every site row opens.
    void selectGender(Gender g);
    // The tester chose an entry of `list` (cboMeq or cboFeq): the site rows and the conversion
    // list open or close as that equation needs. The equation lists themselves are left alone.
    void applyEquationGating(QComboBox* list);
    // `box` lost the focus: it becomes the toolbar's clipboard target.
    void rememberTextBox(TextBox* box);

private:
    // One line of the "Skinfold Measurements" frame; opened or closed as a whole.
    struct SiteRow
    {
        QLabel* label = nullptr;
        TextBox* box = nullptr;
        QLabel* unit = nullptr;
        void setOpen(bool open) const;
    };

    // mainwindow_layout.cpp
    void buildControls();
    void setTabChain();
    template <class W> W* control(const char* name) const;

    void clearControls();
    void setListOpen(QComboBox* list, QLabel* label, bool open);
    void openAllSiteRows();
    QComboBox* equationList(Gender g) const;
    QLabel* equationLabel(Gender g) const;
    OptionButton* option(Gender g) const;

    SubjectRecord record_;

    std::array<SiteRow, composition::kSiteCount> siteRows_{};
    TextBox* txtName_ = nullptr;
    TextBox* txtAge_ = nullptr;
    TextBox* txtWeight_ = nullptr;
    TextBox* txtId_ = nullptr;
    TextBox* txtDate_ = nullptr;
    TextBox* txtTester_ = nullptr;
    TextBox* txtCaliper_ = nullptr;
    TextBox* txtResults_ = nullptr;
    TextBox* txtLbm_ = nullptr;
    TextBox* txtFat_ = nullptr;
    OptionButton* optMale_ = nullptr;
    OptionButton* optFemale_ = nullptr;
    QComboBox* cboMeq_ = nullptr;
    QComboBox* cboFeq_ = nullptr;
    QComboBox* cboBdbfeq_ = nullptr;
    QLabel* lblMale_ = nullptr;
    QLabel* lblFemale_ = nullptr;
    QLabel* lblBdbf_ = nullptr;
    QPushButton* command1_ = nullptr;
    QPushButton* command2_ = nullptr;
};
