// The theme factory: one paint manager class per theme number. The Default
// theme is the command bars' own; the others register their makers from the
// layers above (the themes and the ribbon). A number the factory does not
// know, or whose layer the program does not link, is served by the Default
// theme without a word. A number of the factory's whose layer is missing
// reads 0, the theme drawn; a number it does not know keeps the number asked for.
#include "CZMRPaintManager.h"
#include "CZMRDefaultTheme.h"

namespace
{
// Set by the layers above as the program starts: plain pointers, all zero
// before the first registration whatever order the start-up runs in.
CZMRPaintManager::PFNCREATETHEME s_arrThemeMakers[zmrThemeCustom];
} // namespace

void CZMRPaintManager::RegisterTheme(int nTheme, PFNCREATETHEME pfnCreate)
{
    if (nTheme > zmrThemeDefault && nTheme < zmrThemeCustom)
        s_arrThemeMakers[nTheme] = pfnCreate;
}

CZMRPaintManager* CZMRPaintManager::CreateTheme(int nTheme)
{
    const PFNCREATETHEME pfnCreate =
        nTheme > zmrThemeDefault && nTheme < zmrThemeCustom ? s_arrThemeMakers[nTheme] : nullptr;
    const bool bKnown = nTheme >= zmrThemeDefault && nTheme < zmrThemeCustom;
    CZMRPaintManager* pPaintManager = pfnCreate ? pfnCreate() : new CZMRDefaultTheme;
    pPaintManager->m_nTheme = bKnown && !pfnCreate ? int(zmrThemeDefault) : nTheme;
    return pPaintManager;
}
