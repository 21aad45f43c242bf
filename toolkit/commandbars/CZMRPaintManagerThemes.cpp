// The theme factory: one paint manager class per theme number. The Default
// theme is the command bars' own; the others register their makers from the
// layers above (the themes and the ribbon). A number the factory does not
// know is served by the Default theme; debug builds trace a theme number
// whose layer the program does not link.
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
    if (!pfnCreate && nTheme > zmrThemeDefault && nTheme < zmrThemeCustom)
        TRACE(L"CZMRPaintManager::CreateTheme: no maker registered for theme %d, the Default theme serves it\n",
              nTheme);
    CZMRPaintManager* pPaintManager = pfnCreate ? pfnCreate() : new CZMRDefaultTheme;
    pPaintManager->m_nTheme = nTheme;
    return pPaintManager;
}
