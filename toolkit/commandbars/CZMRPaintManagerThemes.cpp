// The theme factory: one paint manager class per theme number. The Default
// theme is the command bars' own; the others register their makers from the
// layers above (the themes and the ribbon). A number the factory does not
// know, or whose layer the program does not link, is served by the Default
// theme without a word; the paint manager keeps the number asked for.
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
    CZMRPaintManager* pPaintManager = pfnCreate ? pfnCreate() : new CZMRDefaultTheme;
    pPaintManager->m_nTheme = nTheme;
    return pPaintManager;
}
