// The ribbon theme takes its number in the paint manager's factory as the
// program starts. Nothing names this file: it is linked whole into every
// program that links the ribbon.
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
