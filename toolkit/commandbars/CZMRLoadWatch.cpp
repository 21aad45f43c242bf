/*
 * Records a bar's window, site window and manager when made, and Went reports once any differs or
 * the site window is destroyed.
 */
#include "CZMRLoadWatch.h"
#include "CZMRCommandBar.h"

CZMRLoadWatch::CZMRLoadWatch(const CZMRCommandBar* pBar)
    : m_pBar(pBar), m_hWnd(pBar->GetSafeHwnd()), m_hWndSite(nullptr), m_pManager(pBar->GetBarManager())
{
    if (CWnd* pSite = pBar->GetSite())
        m_hWndSite = pSite->GetSafeHwnd();
}

BOOL CZMRLoadWatch::Went() const
{
    return m_pBar->GetSafeHwnd() != m_hWnd || (m_hWndSite && !::IsWindow(m_hWndSite)) ||
           m_pBar->GetBarManager() != m_pManager;
}
