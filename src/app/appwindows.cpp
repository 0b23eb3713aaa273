#include "app/appwindows.h"

#include "app/windowregistry.h"
#include "measures/values.h"

// Each window's header goes here.
// --- other measures (frmForm7, frmForm8, frmForm9) ---
#include "measures/bmiwindow.h"
#include "measures/bsawindow.h"
#include "measures/whrwindow.h"
// --- reference windows (frmForm3, frmForm4, frmForm6, frmForm10) ---
#include "reference/sitedescriptionswindow.h"
#include "reference/textwindow.h"

void registerProgramWindows(WindowRegistry& registry, measures::MeasureValues& values)
{
    // One line per window: registry.registerWindow("frmFormN", [&] { return new ...; });
    // A window's factory builds it in its opening state, running its load handler, and
    // gives it its object name. Until a window is registered here, its menu entry and
    // toolbar button open nothing.

    // --- other measures: frmForm7 (values.bmi), frmForm8 (values.whr), frmForm9 (values.bsa) ---
    registry.registerWindow("frmForm7", [&values] { return new measures::BmiWindow(values.bmi); });
    registry.registerWindow("frmForm8", [&values] { return new measures::WhrWindow(values.whr); });
    registry.registerWindow("frmForm9", [&values] { return new measures::BsaWindow(values.bsa); });

    // --- reference windows: frmForm4, frmForm3, frmForm6, frmForm10 ---
    registry.registerWindow("frmForm4", [] { return new reference::DirectionsWindow; });
    registry.registerWindow("frmForm3", [] { return new reference::SiteDescriptionsWindow; });
    registry.registerWindow("frmForm6", [] { return new reference::EquationReferencesWindow; });
    registry.registerWindow("frmForm10", [] { return new reference::OtherReferencesWindow; });

    Q_UNUSED(registry);
    Q_UNUSED(values);
}
