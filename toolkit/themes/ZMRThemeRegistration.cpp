// The themes of this folder take their numbers in the paint manager's
// factory as the program starts. Nothing names this file: every program that
// links the themes keeps it all the same (cmake/Project.cmake,
// project_registrations).
#include "CZMRNativeXPTheme.h"
#include "CZMROffice2003Theme.h"
#include "CZMROffice2007Theme.h"
#include "CZMROfficeTheme.h"
#include "CZMRVisualStudio2008Theme.h"
#include "CZMRWhidbeyTheme.h"

namespace
{
template <class TTheme>
CZMRPaintManager* MakeTheme()
{
    return new TTheme;
}

bool RegisterThemes()
{
    CZMRPaintManager::RegisterTheme(zmrThemeOffice, &MakeTheme<CZMROfficeTheme>);
    CZMRPaintManager::RegisterTheme(zmrThemeOffice2003, &MakeTheme<CZMROffice2003Theme>);
    CZMRPaintManager::RegisterTheme(zmrThemeNativeXP, &MakeTheme<CZMRNativeXPTheme>);
    CZMRPaintManager::RegisterTheme(zmrThemeWhidbey, &MakeTheme<CZMRWhidbeyTheme>);
    CZMRPaintManager::RegisterTheme(zmrThemeOffice2007, &MakeTheme<CZMROffice2007Theme>);
    CZMRPaintManager::RegisterTheme(zmrThemeVisualStudio2008, &MakeTheme<CZMRVisualStudio2008Theme>);
    return true;
}
} // namespace

extern "C" const bool ZMRThemesRegistered = RegisterThemes();
