// frmForm7, the body mass index calculator: weight and height in, the index and its lit
// classification row out.
#pragma once

#include "measures/values.h"

#include <QMainWindow>

#include <array>
#include <optional>

class QLabel;
class QPushButton;
class TextBox;

namespace measures {

class BmiWindow : public QMainWindow
{
    Q_OBJECT
public:
    // `values` outlives the window: the app keeps them for the whole run.
    explicit BmiWindow(BmiValues& values, QWidget* parent = nullptr);

    // Analyze: reads both boxes, stores and shows the index and lights its row.
    void analyzeBodyMassIndex();

private:
    void showClassification(std::optional<int> row);

    BmiValues& values_;
    TextBox* txtBmiwt_ = nullptr;
    TextBox* txtBmiht_ = nullptr;
    TextBox* txtBmires_ = nullptr;
    QPushButton* command1_ = nullptr;
    QPushButton* command2_ = nullptr;
    std::array<QLabel*, 12> classLabels_{}; // lblClass1 .. lblClass12, three to a row
};

} // namespace measures
