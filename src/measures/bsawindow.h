// frmForm9, the body surface area calculator: weight and height in, the Dubois or Haycock
// area out. Its list of equations is filled each time the window is built.
#pragma once

#include "measures/values.h"

#include <QMainWindow>

class QComboBox;
class QPushButton;
class TextBox;

namespace measures {

class BsaWindow : public QMainWindow
{
    Q_OBJECT
public:
    // `values` outlives the window: the app keeps them for the whole run. Building the window
    // is its load step, so the equation list is filled here, seen or unseen.
    explicit BsaWindow(BsaValues& values, QWidget* parent = nullptr);

    // Analyze: reads both boxes, then computes, stores and shows the chosen equation's area.
    void analyzeBodySurfaceArea();

private:
    // The load step: "Dubois" and "Haycock", neither chosen.
    void fillBsaEquations();

    BsaValues& values_;
    TextBox* txtBsawt_ = nullptr;
    TextBox* txtBsaht_ = nullptr;
    TextBox* txtBsares_ = nullptr;
    QComboBox* cboBsa_ = nullptr;
    QPushButton* command1_ = nullptr;
    QPushButton* command2_ = nullptr;
};

} // namespace measures
