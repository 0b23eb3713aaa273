// frmForm2, the start-up window: pictures, a disclaimer, the product's web page address and
// the "&Begin" button that hands over to the main window.
#pragma once

#include <QString>
#include <QWidget>

class QPushButton;

class StartupWindow : public QWidget
{
    Q_OBJECT
public:
    // The product's web page, shown as plain text; the program never opens it.
    static inline const QString kWebPageAddress = QStringLiteral("plimetra.example.org");

    static constexpr int kClientLeftTwips = 1785;
    static constexpr int kClientTopTwips = 1170;
    static constexpr int kClientWidthTwips = 6855;
    static constexpr int kClientHeightTwips = 4530;

    explicit StartupWindow(QWidget* parent = nullptr);

    QPushButton* beginButton() const { return cmdBegin_; }

private:
    QPushButton* cmdBegin_ = nullptr;
};
