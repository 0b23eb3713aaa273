// frmForm3: one option for each of the nine skinfold sites; choosing one shows how that site
// is measured in the box below. It reads and changes nothing outside itself.
#pragma once

#include "composition/types.h"

#include <QWidget>

class PlainTextArea;

namespace reference {

class SiteDescriptionsWindow : public QWidget
{
    Q_OBJECT
public:
    explicit SiteDescriptionsWindow(QWidget* parent = nullptr);

private:
    // The Click of an option: once it is set, its description replaces the whole box.
    void showSiteDescription(composition::Site site, bool checked);
    void setCentredText(const QString& text);

    PlainTextArea* txtSite_ = nullptr;
};

} // namespace reference
