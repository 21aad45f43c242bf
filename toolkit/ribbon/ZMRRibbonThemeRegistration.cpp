// The ribbon theme takes its number in the paint manager's factory as the
// program starts. Nothing names this file: every program that links the
// ribbon keeps it all the same (cmake/Project.cmake, project_registrations).
#include "CZMRRibbonTheme.h"

namespace
{
CZMRPaintManager* MakeRibbonTheme()
{
    return new CZMRRibbonTheme;
}

bool RegisterRibbonTheme()
{
    CZMRPaintManager::RegisterTheme(zmrThemeRibbon, &MakeRibbonTheme);
    return true;
}
} // namespace

extern "C" const bool ZMRRibbonThemeRegistered = RegisterRibbonTheme();
