#include "app/appwindows.h"

#include "app/windowregistry.h"
#include "measures/bmiwindow.h"
#include "measures/bsawindow.h"
#include "measures/values.h"
#include "measures/whrwindow.h"
#include "reference/sitedescriptionswindow.h"
#include "reference/textwindow.h"

void registerProgramWindows(WindowRegistry& registry, measures::MeasureValues& values)
{
    // Each factory builds its window in its opening state and gives it its object name. The
    // other-measure windows borrow their part of `values`, so a closed window loses nothing.
    registry.registerWindow("frmForm7", [&values] { return new measures::BmiWindow(values.bmi); });
    registry.registerWindow("frmForm8", [&values] { return new measures::WhrWindow(values.whr); });
    registry.registerWindow("frmForm9", [&values] { return new measures::BsaWindow(values.bsa); });

    registry.registerWindow("frmForm4", [] { return new reference::DirectionsWindow; });
    registry.registerWindow("frmForm3", [] { return new reference::SiteDescriptionsWindow; });
    registry.registerWindow("frmForm6", [] { return new reference::EquationReferencesWindow; });
    registry.registerWindow("frmForm10", [] { return new reference::OtherReferencesWindow; });
}
