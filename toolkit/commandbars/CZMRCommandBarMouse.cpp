// The mouse on a command bar: hot tracking, clicks, the right button, mouse
// leave, the bar's timers and its hit tests.
#include "CZMRCommandBar.h"
#include "CZMRControlPopup.h"
#include "CZMRCommandBarAnimation.h"
#include "CZMRControls.h"
#include "CZMRControl.h"
#include "CZMRControlAction.h"
#include "CZMRControlDragHelper.h"
#include "CZMRBarManager.h"
#include "CZMRMouseManager.h"
#include "CZMRPopupBar.h"
#include "CZMRScrollBase.h"
#include "ZMRIfReferenced.h"

CZMRControl* CZMRCommandBar::HitTest(CPoint point) const
{
    return m_pControls->HitTest(point);
}

int CZMRCommandBar::IsPointInside(CPoint ptScreen) const
{
    CRect rcWindow;
    if (!GetSafeHwnd() || !::GetWindowRect(m_hWnd, &rcWindow) || !rcWindow.PtInRect(ptScreen))
        return 0;
    if (m_barPosition == zmrBarPopup)
    {
        // A shaped popup holds only the points of its region.
        HRGN hRgn = ::CreateRectRgn(0, 0, 0, 0);
        const BOOL bOutside = GetWindowRgn(hRgn) != ERROR &&
                              !::PtInRegion(hRgn, ptScreen.x - rcWindow.left, ptScreen.y - rcWindow.top);
        ::DeleteObject(hRgn);
        if (bOutside)
            return 0;
    }
    return 1;
}

// ---------------------------------------------------------------- moves and leaving

void CZMRCommandBar::OnMouseMove(UINT /*nFlags*/, CPoint point)
{
    CZMRMouseManager* pMouseManager = GetMouseManager();
    if (pMouseManager->IsMouseLocked(this))
        return;
    if (!m_bTracking && m_barPosition != zmrBarPopup && !CZMRMouseManager::IsOwnerWindowActive(m_hWnd))
        return;
    if ((m_bTracking ? pMouseManager->GetTrackedFocusCount() : pMouseManager->m_nFocusCount) > 0 &&
        !m_bMouseLockExempt)
        return;
    if (m_nInputSuspension > 0)
        return;

    if (IsCustomizeMode())
    {
        CZMRBarManager* pManager = GetBarManager();
        CZMRControl* pSelection = pManager ? pManager->GetCustomizeSelection() : nullptr;
        if (pSelection && pSelection->GetParent() == this)
            pSelection->OnMouseMove(point);
        return;
    }
    if (m_nPoppedIndex != -1 && !m_bHoverOpen)
        return;

    CZMRControl* pControl = HitTest(point);
    if (pControl)
    {
        // The site, told the control became hot, may take it off the bar:
        // it lives until then and gets no move once it went.
        CZMRHeldReference<CZMRControl> hold(pControl);
        SetHotControl(pControl->GetIndex(), 0);
        if (pControl->GetParent() != this || !GetSafeHwnd())
            return;
        pControl->OnMouseMove(point);
        // WM_MOUSELEAVE tells the bar when the mouse goes.
        TRACKMOUSEEVENT tme = {sizeof(tme), TME_LEAVE, m_hWnd, 0};
        ::TrackMouseEvent(&tme);
    }
    else if (!m_bTracking || (IsPopupBar() && m_nPoppedIndex == -1 && m_nSelectionKind == 0))
    {
        SetHotControl(-1);
    }
}

void CZMRCommandBar::OnMouseLeave()
{
    if (GetMouseManager()->IsMouseLocked(this))
        return;
    if (m_bTracking && m_nPoppedIndex != -1)
        return;
    if (m_nInputSuspension > 0)
        return;
    // A field that takes the keys stays hot wherever the pointer goes: the
    // keys typed next are still the field's. It takes them through its
    // window's focus, or through the bar's loop (a combo box without an edit
    // window); a gallery only hovered, selected as it is while hot, takes
    // none.
    if (CZMRControl* pHot = GetControl(m_nHotIndex);
        pHot && pHot->IsFocused() && (m_bTracking || IsFocusWithin()))
        return;
    SetHotControl(-1);
}

void CZMRCommandBar::OnFieldFocusLost(CZMRControl* pField)
{
    // While the bar takes the keys (a popup bar, an open list) its loop
    // keeps the hot control, and the window to give the focus back to.
    if (m_bTracking)
        return;
    // Kept for a field that held the focus out of menu mode: the focus went.
    m_hWndCaret = nullptr;
    if (!GetSafeHwnd() || !pField || GetControl(m_nHotIndex) != pField)
        return;
    CPoint ptCursor;
    if (IsWindowVisible() && ::GetCursorPos(&ptCursor) && IsPointInside(ptCursor))
    {
        // Watched by the bar's rectangle: the pointer may rest on the
        // field's window, where the bar's own leave tracking does not hold.
        GetMouseManager()->TrackMouseLeave(m_hWnd);
        return;
    }
    // The site told of the change may close the bar.
    CZMRHeldReference<CZMRCommandBar> holdBar(ZMRIfReferenced(this));
    SetHotControl(-1);
}

void CZMRCommandBar::OnNcMouseMove(UINT /*nHitTest*/, CPoint /*point*/)
{
    OnMouseLeave();
}

// ---------------------------------------------------------------- buttons

void CZMRCommandBar::OnLButtonDown(UINT /*nFlags*/, CPoint point)
{
    CZMRControl* pControl = HitTest(point);
    // What the control's press tells the site and the program (its command,
    // the popup it opens) may take it off the bar: it lives until the press
    // is handled.
    CZMRHeldReference<CZMRControl> hold(pControl);
    if (IsPopupBar() && m_barType == zmrBarTypeNormal)
    {
        if (m_nPoppedIndex != -1 && (!pControl || pControl->GetIndex() != m_nPoppedIndex))
            SetPoppedControl(-1);
    }
    if (!pControl || pControl->GetParent() != this)
        return;

    CZMRBarManager* pManager = GetBarManager();
    const BOOL bCustomize = IsCustomizeMode();
    if (!bCustomize && ::GetKeyState(VK_MENU) < 0 && !IsPopupBar() && m_barType == zmrBarTypeNormal &&
        pControl->IsCustomizable() && pManager && pManager->IsAltDragAllowed())
    {
        // Alt + drag moves the control as customize mode would. The site
        // hears of each selection on the way; its handler may close the
        // frame, the manager and this bar with it.
        const UINT nSerial = pManager->GetSerial();
        pManager->SetCustomizeMode(this);
        pControl->BeginControlMove(point);
        if (CZMRBarManager::IsAlive(pManager, nSerial))
            pManager->SetCustomizeMode(nullptr);
        if (CZMRBarManager::IsAlive(pManager, nSerial))
            pManager->RecalcFrameLayout(TRUE);
        return;
    }
    if (bCustomize && !pControl->IsCustomizable())
        return;
    pControl->OnClick(FALSE, point);
}

void CZMRCommandBar::OnLButtonDblClk(UINT /*nFlags*/, CPoint point)
{
    if (IsCustomizeMode())
        return;
    if (CZMRControl* pControl = HitTest(point))
        pControl->OnLButtonDblClk(point);
}

void CZMRCommandBar::OnLButtonUp(UINT /*nFlags*/, CPoint point)
{
    if (IsCustomizeMode())
        return;
    if (CZMRControl* pControl = HitTest(point))
        pControl->OnLButtonUp(point);
}

void CZMRCommandBar::OnRButtonDown(UINT /*nFlags*/, CPoint point)
{
    CZMRControl* pControl = HitTest(point);
    if (pControl && pControl->OnRButtonDown(point))
        return;
    CZMRBarManager* pManager = GetBarManager();
    if (!IsCustomizeMode() || !pManager || !pControl || !pControl->IsCustomizable() || !pControl->IsVisible())
        return;
    // The site hears of the popup closing and of the selection; its handler
    // may close the frame, the manager and this bar with it: no menu opens
    // then.
    CZMRHeldReference<CZMRControl> hold(pControl);
    const UINT nSerial = pManager->GetSerial();
    SetPoppedControl(-1);
    if (!CZMRBarManager::IsAlive(pManager, nSerial))
        return;
    SetHotControl(-1);
    if (!CZMRBarManager::IsAlive(pManager, nSerial))
        return;
    pManager->SetCustomizeSelection(pControl);
    if (!CZMRBarManager::IsAlive(pManager, nSerial))
        return;
    CPoint ptScreen = point;
    ClientToScreen(&ptScreen);
    pManager->GetDragHelper()->ShowContextMenu(ptScreen);
}

void CZMRCommandBar::OnRButtonUp(UINT /*nFlags*/, CPoint point)
{
    if (IsCustomizeMode())
        return;
    CZMRCommandBar* pRootBar = GetRootBar();
    if (CZMRControl* pControl = HitTest(point))
    {
        // The site's handler may take the control off the bar, or close the
        // bar or its menus: the control lives until then, and nothing more
        // is done with it once it went.
        CZMRHeldReference<CZMRControl> hold(pControl);
        CPoint ptClick = point;
        CWnd* pSite = GetSite();
        if (pSite && pSite->GetSafeHwnd() &&
            pSite->SendMessage(ZMR_WM_CONTROLRBUTTONUP, reinterpret_cast<WPARAM>(&ptClick),
                               reinterpret_cast<LPARAM>(pControl)) == 1)
            return;
        if (pControl->GetParent() != this || !GetSafeHwnd())
            return;
        pRootBar = GetRootBar();
        if (pRootBar->m_bRightButton)
        {
            // A popup tracked for the right button chooses with it.
            pControl->OnLButtonUp(point);
            return;
        }
        if (pControl->OnRButtonUp(point) || !GetSafeHwnd())
            return;
        pRootBar = GetRootBar();
    }
    if (pRootBar != this)
    {
        CPoint ptScreen = point;
        ClientToScreen(&ptScreen);
        CZMRHeldReference<CZMRCommandBar> holdRoot(ZMRIfReferenced(pRootBar));
        pRootBar->OnContextMenu(ptScreen);
    }
}

// The frame of a bar is the framework's until the floating bars take it over.
// ---------------------------------------------------------------- timers

void CZMRCommandBar::OnTimer(UINT_PTR nIDEvent)
{
    switch (nIDEvent)
    {
    case ZMR_TIMER_KEYBOARDTIPS:
    {
        KillTimer(ZMR_TIMER_KEYBOARDTIPS);
        CZMRMouseManager* pMouseManager = GetMouseManager();
        CZMRBarManager* pManager = GetBarManager();
        const int nTracked = pMouseManager->GetTrackedCount();
        if (pManager && nTracked > 0 && pMouseManager->GetTrackedAt(nTracked - 1) == this &&
            !pManager->AreKeyboardTipsShown())
            pManager->ShowKeyboardTips(this, 1);
        return;
    }
    case ZMR_TIMER_HOVER:
        if (m_nInputSuspension > 0)
            return;
        KillTimer(ZMR_TIMER_HOVER);
        if (CZMRControl* pHot = GetControl(m_nHotIndex))
        {
            // Its popup opening or closing tells the site, which may take
            // it off the bar.
            CZMRHeldReference<CZMRControl> hold(pHot);
            pHot->OnMouseHover();
        }
        return;
    case ZMR_TIMER_EXPAND:
    {
        if (m_nInputSuspension > 0)
            return;
        KillTimer(ZMR_TIMER_EXPAND);
        // Only while the pointer still rests on the control that opened the
        // popup: a popup opened from the keyboard, or left, stays short.
        CZMRControlPopup* pHot = DYNAMIC_DOWNCAST(CZMRControlPopup, GetControl(m_nHotIndex));
        if (pHot && m_nHotIndex == m_nPoppedIndex && pHot->IsPopupOpen() && pHot->IsCursorOver())
            pHot->ExpandIfHovered();
        return;
    }
    case ZMR_TIMER_ANIMATION:
        m_pAnimation->OnTimer();
        return;
    case ZMR_TIMER_HIDDENFIELD:
        ReleaseHiddenFieldFocus();
        return;
    case ZMR_TIMER_SMOOTHSCROLL:
    {
        // The smooth scroll of every control that scrolls itself; the timer
        // stops once none runs any more.
        for (int i = 0; i < GetControlCount(); i++)
        {
            CZMRScrollBase* pScrollBase = dynamic_cast<CZMRScrollBase*>(GetControl(i));
            if (pScrollBase && pScrollBase->IsSmoothScrolling())
                pScrollBase->OnSmoothScrollTimer();
        }
        if (!HasSmoothScrollingControl())
            KillTimer(ZMR_TIMER_SMOOTHSCROLL);
        return;
    }
    default:
        CWnd::OnTimer(nIDEvent);
    }
}

BOOL CZMRCommandBar::HasSmoothScrollingControl() const
{
    for (int i = 0; i < GetControlCount(); i++)
    {
        const CZMRScrollBase* pScrollBase = dynamic_cast<const CZMRScrollBase*>(GetControl(i));
        if (pScrollBase && pScrollBase->IsSmoothScrolling())
            return TRUE;
    }
    return FALSE;
}

// In customize mode the edge of a control whose width may change shows the
// resize cursor.
BOOL CZMRCommandBar::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    if (nHitTest == HTCLIENT && IsCustomizeMode())
    {
        CPoint point;
        ::GetCursorPos(&point);
        ScreenToClient(&point);
        CZMRControl* pControl = HitTest(point);
        if (pControl && pControl->UpdateResizeCursor(point))
            return TRUE;
    }
    return CWnd::OnSetCursor(pWnd, nHitTest, message);
}

// ---------------------------------------------------------------- framework messages

LRESULT CZMRCommandBar::OnIdleUpdateCmdUIMessage(WPARAM wParam, LPARAM lParam)
{
    OnIdleUpdateCmdUI(wParam, lParam);
    return 0;
}

LRESULT CZMRCommandBar::OnInitialUpdate(WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    OnIdleUpdateCmdUI(TRUE, 0);
    return 0;
}

