// frmForm8, the waist to hip ratio calculator: waist and hip in, the ratio out, and the
// desirable or the risk row of the chosen sex coloured.
#pragma once

#include "composition/types.h"
#include "measures/values.h"

#include <QMainWindow>

#include <array>

class QLabel;
class QPushButton;
class OptionButton;
class TextBox;

namespace measures {

class WhrWindow : public QMainWindow
{
    Q_OBJECT
public:
    // `values` outlives the window: the app keeps them for the whole run.
    explicit WhrWindow(WhrValues& values, QWidget* parent = nullptr);

    // A click on either Gender option: all ten labels black, that sex's block enabled.
    void selectWhrGender(composition::Gender sex);
    // Analyze: reads both boxes, stores and shows the ratio and colours the chosen sex's rows.
    void analyzeWaistToHip();

private:
    // One sex's five labels: heading, desirable range and class, risk range and class.
    struct Block
    {
        QLabel* heading;
        std::array<QLabel*, 2> desirable;
        std::array<QLabel*, 2> risk;
        OptionButton* option;
    };

    WhrValues& values_;
    TextBox* txtWhrwaist_ = nullptr;
    TextBox* txtWhrhip_ = nullptr;
    TextBox* txtWhrres_ = nullptr;
    QPushButton* command1_ = nullptr;
    QPushButton* command2_ = nullptr;
    std::array<Block, 2> blocks_{}; // male, female
};

} // namespace measures
