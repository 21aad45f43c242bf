// The ribbon's messages: presses on tabs, context headers and the caption,
// double clicks that minimize or restore, hot tracking of groups and tabs,
// the caption's hit tests, and the commands of the quick-access position.
#include "CZMRRibbonBar.h"
#include "CZMRRibbonContextHeaderList.h"
#include "CZMRRibbonControlTab.h"
#include "CZMRRibbonFrameHelper.h"
#include "CZMRRibbonGroup.h"
#include "CZMRRibbonTab.h"
#include "CZMRRibbonTheme.h"
#include "CZMRBarManager.h"
#include "CZMRDwmApiBinding.h"
#include "CZMRMouseManager.h"

// A left press on the selected tab records m_bPressOnSelectedTab, and the double-click handler
// reads it to decide whether to minimize. Presses on the caption or the drawn borders are passed
// to the frame's default handling, and right clicks lead to ShowContextMenu. Mouse moves track the
// hot group and the hot tab.
BEGIN_MESSAGE_MAP(CZMRRibbonBar, CZMRMenuBar)
    ON_WM_LBUTTONDOWN()
    ON_WM_RBUTTONUP()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_SYSCOLORCHANGE()
    ON_WM_MOUSEMOVE()
    ON_WM_MOUSELEAVE()
    ON_WM_CREATE()
    ON_WM_SETCURSOR()
    ON_WM_SHOWWINDOW()
    ON_WM_RBUTTONDOWN()
    ON_COMMAND_RANGE(ZMR_ID_RIBBONQUICKACCESSBELOW, ZMR_ID_RIBBONQUICKACCESSABOVE, OnQuickAccessPosition)
    ON_MESSAGE(ZMR_WM_CONTROLNOTIFY, OnControlNotify)
    ON_WM_NCHITTEST()
END_MESSAGE_MAP()

int CZMRRibbonBar::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    // If the command bar's creation fails, -1 is returned, so the window is not made and the site
    // windows are never hooked.
    if (CZMRCommandBar::OnCreate(lpCreateStruct) == -1)
        return -1;
    HookSiteWindows();
    return 0;
}

CZMRRibbonTab* CZMRRibbonBar::HitTestTab(CPoint point) const
{
    // Returns null when the tabs are hidden, when there is no ribbon theme, or when the point is
    // outside the tab control's rectangle. The dynamic_cast also gives null for a hit on an item
    // that is not a ribbon tab.
    if (!m_bTabsVisible || !GetRibbonTheme() || !m_rcTabControl.PtInRect(point))
        return nullptr;
    return dynamic_cast<CZMRRibbonTab*>(m_pControlTab->HitTest(point));
}

void CZMRRibbonBar::OnLButtonDown(UINT nFlags, CPoint point)
{
    CZMRRibbonTab* pTab = HitTestTab(point);
    // Set only for a press on the tab that was already selected. While minimized with no popup
    // shown, this is cleared, so the first press on the selected tab cannot arm a minimize on the
    // double click that follows.
    m_bPressOnSelectedTab = pTab && pTab == GetSelectedTab();
    if (m_bMinimized && !m_pControlTab->IsPopupShown())
        m_bPressOnSelectedTab = FALSE;

    if (CZMRRibbonTabContextHeader* pHeader = m_pContextHeaders->HitTest(point))
    {
        // A header with no first tab still takes the press and does nothing.
        if (pHeader->m_pFirstTab)
            pHeader->m_pFirstTab->Select();
        return;
    }

    const int nHit = HitTestCaption(point);
    if (nHit != 0)
    {
        if (CZMRBarManager* pManager = GetBarManager())
            pManager->CancelTracking();
        // The site, told the popup closed, may have closed the frame: the
        // ribbon, held by this message, has let go of its frame helper.
        if (!GetSafeHwnd() || !m_pFrameHelper)
            return;
        // Pending painting is done now, before the frame's default handling takes over the mouse.
        UpdateWindow();
        HWND hWndFrame = m_pFrameHelper->GetFrameHwnd();
        if (hWndFrame && !(m_pFrameHelper->GetFrameStyle() & WS_MAXIMIZE))
        {
            CPoint ptScreen = point;
            ClientToScreen(&ptScreen);
            // Border codes from HTLEFT to HTBOTTOMRIGHT are passed on, so the frame is sized from
            // that edge. Any other nonzero code is sent as HTCAPTION, so the frame is dragged.
            const int nCode = nHit >= HTLEFT && nHit <= HTBOTTOMRIGHT ? nHit : HTCAPTION;
            ::DefWindowProcW(hWndFrame, WM_NCLBUTTONDOWN, WPARAM(nCode), MAKELPARAM(ptScreen.x, ptScreen.y));
        }
        return;
    }

    if (m_rcTabControl.PtInRect(point))
    {
        if (CZMRBarManager* pManager = GetBarManager())
            pManager->CancelTracking();
    }

    // A press on the selected tab, or any press without a ribbon theme, gets the toolbar's normal
    // handling.
    if (m_bPressOnSelectedTab || !GetRibbonTheme())
    {
        CZMRToolBar::OnLButtonDown(nFlags, point);
        return;
    }
    if (m_pControlTab->HandleHeaderClick(this, point))
    {
        if (m_bMinimized)
        {
            // While minimized, the tab the header click chose opens as a popup, and the press then
            // counts as one on the selected tab.
            m_pControlTab->PopupSelectedTab(FALSE);
            m_bPressOnSelectedTab = TRUE;
        }
        return;
    }
    CZMRToolBar::OnLButtonDown(nFlags, point);
}

void CZMRRibbonBar::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    const int nHit = HitTestCaption(point);
    // A context header counts as caption only when the caption test found nothing and there is a
    // frame helper. The frame's default caption double click then maximizes or restores it.
    if (nHit == HTCAPTION || (nHit == 0 && m_pFrameHelper && m_pContextHeaders->HitTest(point)))
    {
        if (m_pFrameHelper && m_pFrameHelper->GetFrameHwnd())
        {
            CPoint ptScreen = point;
            ClientToScreen(&ptScreen);
            ::DefWindowProcW(m_pFrameHelper->GetFrameHwnd(), WM_NCLBUTTONDBLCLK, HTCAPTION,
                             MAKELPARAM(ptScreen.x, ptScreen.y));
        }
        return;
    }

    CZMRRibbonTab* pTab = HitTestTab(point);
    // Minimized: a double click restores. Otherwise it minimizes only if the press that began it
    // was on the tab already selected. A double click whose first press selected another tab
    // leaves the ribbon open.
    if (pTab && pTab == GetSelectedTab() && m_bAllowMinimize)
    {
        if (m_bMinimized)
            SetMinimized(FALSE);
        else if (m_bPressOnSelectedTab)
            SetMinimized(TRUE);
        m_bPressOnSelectedTab = TRUE;
    }
    CZMRToolBar::OnLButtonDblClk(nFlags, point);
}

void CZMRRibbonBar::OnRButtonDown(UINT nFlags, CPoint point)
{
    CZMRBarManager* pManager = GetBarManager();
    if (!pManager)
        return;
    if (IsCustomizeMode())
    {
        CZMRCommandBar::OnRButtonDown(nFlags, point);
        return;
    }
    pManager->CancelTracking();
    // A caption press does nothing here; its menu comes with the button's release.
    if (HitTestCaption(point) != 0)
        return;
    if (CZMRControl* pControl = HitTest(point))
        pControl->OnRButtonDown(point);
}

void CZMRRibbonBar::OnRButtonUp(UINT nFlags, CPoint point)
{
    if (HitTestCaption(point) == HTCAPTION)
    {
        if (CZMRBarManager* pManager = GetBarManager())
            pManager->CancelTracking();
        // As with the left press, the cancelled tracking may have taken the ribbon or its frame
        // helper away.
        if (!GetSafeHwnd() || !m_pFrameHelper)
            return;
        UpdateWindow();
        CPoint ptScreen = point;
        ClientToScreen(&ptScreen);
        HWND hWndFrame = m_pFrameHelper->GetFrameHwnd();
        ::SendMessageW(hWndFrame, 0x313, WPARAM(hWndFrame), MAKELPARAM(ptScreen.x, ptScreen.y));
        return;
    }
    if (IsCustomizeMode())
        return;

    if (CZMRControl* pControl = HitTest(point))
    {
        // The site may take the control off the bar while it is asked: a
        // control that went gets no menu.
        CZMRHeldReference<CZMRControl> hold(pControl);
        CWnd* pSite = GetSite();
        // A site that answers 1 has handled the release, and no menu opens.
        if (pSite && pSite->GetSafeHwnd() &&
            pSite->SendMessage(ZMR_WM_CONTROLRBUTTONUP, 0, reinterpret_cast<LPARAM>(pControl)) == 1)
            return;
        // Nor does a ribbon whose frame the handler closed.
        if (pControl->GetParent() != this || !GetSafeHwnd())
            return;
        // The control is asked first: a nonzero return means it handled the release itself.
        if (!pControl->OnRButtonUp(point))
            ShowContextMenu(point, pControl);
        return;
    }
    // With no control under the point, a group's caption band opens the menu for the group's popup
    // button, the quick-access area opens it for the tab control, and anything else gets default
    // processing.
    if (CZMRControl* pGroupButton = HitTestGroupCaption(this, point))
        ShowContextMenu(point, pGroupButton);
    else if (m_rcQuickAccess.PtInRect(point))
        ShowContextMenu(point, m_pControlTab);
    else
        Default();
    (void)nFlags;
}

BOOL CZMRRibbonBar::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    // WM_SETCURSOR carries no point, so the cursor position is read and made client-relative for
    // the caption test.
    CPoint point;
    ::GetCursorPos(&point);
    ScreenToClient(&point);
    const int nHit = HitTestCaption(point);
    // Over the ribbon's drawn borders, the frame picks the cursor for that border code.
    if (nHit >= HTLEFT && nHit <= HTBOTTOMRIGHT && m_pFrameHelper->GetFrameHwnd())
    {
        ::SendMessageW(m_pFrameHelper->GetFrameHwnd(), WM_SETCURSOR, WPARAM(m_pFrameHelper->GetFrameHwnd()),
                       MAKELPARAM(nHit, message));
        return TRUE;
    }
    return CZMRToolBar::OnSetCursor(pWnd, nHitTest, message);
}

LRESULT CZMRRibbonBar::OnNcHitTest(CPoint point)
{
    if (m_pFrameHelper && m_pFrameHelper->IsCompositionEnabled() && m_pFrameHelper->GetFrameHwnd())
    {
        LRESULT lResult = 0;
        if (m_pFrameHelper->GetDwmApiBinding()->DefWindowProc(m_pFrameHelper->GetFrameHwnd(), WM_NCHITTEST, 0,
                                                              MAKELPARAM(point.x, point.y), &lResult) == TRUE)
        {
            // The frame's caption buttons answer HTTRANSPARENT, so the mouse there goes to the
            // window beneath and those buttons keep working.
            if (lResult == HTMINBUTTON || lResult == HTMAXBUTTON || lResult == HTCLOSE || lResult == HTHELP)
                return HTTRANSPARENT;
        }
    }
    return CZMRToolBar::OnNcHitTest(point);
}

void CZMRRibbonBar::OnMouseMove(UINT nFlags, CPoint point)
{
    CZMRMouseManager* pMouseManager = GetMouseManager();
    TrackHotGroup(pMouseManager, point);
    CWnd* pSite = GetSite();
    const BOOL bSiteActive = pSite && pSite->GetSafeHwnd() && CZMRMouseManager::IsOwnerWindowActive(pSite->GetSafeHwnd());
    const BOOL bPopupOpen = GetPoppedIndex() != -1;
    // A hot tab is tracked only when no popups are tracked, the site's window is active, the mouse
    // is not locked to this bar, none of the bar's popups is open, and a theme exists.
    if (pMouseManager->GetTrackedCount() == 0 && bSiteActive && !pMouseManager->IsMouseLocked(this) && !bPopupOpen &&
        GetRibbonTheme())
        m_pControlTab->TrackHotItem(this, point);
    CZMRCommandBar::OnMouseMove(nFlags, point);
}

void CZMRRibbonBar::OnMouseLeave()
{
    if (GetRibbonTheme())
        m_pControlTab->TrackHotItem(this, CPoint(-1, -1));
    SetHotGroup(nullptr);
    CZMRCommandBar::OnMouseLeave();
}

void CZMRRibbonBar::OnShowWindow(BOOL bShow, UINT nStatus)
{
    CZMRMenuBar::OnShowWindow(bShow, nStatus);
    // The frame is recalculated only when the visibility differs from the one last recorded, so
    // repeated show messages with the same state do nothing.
    if (m_pFrameHelper && bShow != m_bShownBySize)
    {
        m_bShownBySize = bShow;
        m_pFrameHelper->RecalcFrame();
    }
}

void CZMRRibbonBar::OnSysColorChange()
{
    CZMRMenuBar::OnSysColorChange();
    if (CZMRRibbonTheme* pTheme = GetRibbonTheme())
        pTheme->RefreshMetrics();
    // Metrics are refreshed first, so the tabs are placed with the new ones.
    m_pControlTab->Reposition();
}

void CZMRRibbonBar::OnQuickAccessPosition(UINT nId)
{
    if (CZMRBarManager* pManager = GetBarManager())
        pManager->CancelTracking();
    // The range holds both position ids: the BELOW id puts the toolbar below, and the other id
    // puts it above.
    ShowQuickAccessBelow(nId == ZMR_ID_RIBBONQUICKACCESSBELOW);
}


