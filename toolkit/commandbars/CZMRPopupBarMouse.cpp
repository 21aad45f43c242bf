// The mouse inside a popup bar: the scroll areas and their timers, the
// tear-off strip and its drag into a floating tool bar, and the gripper that
// resizes the popup's gallery.
#include "CZMRPopupBar.h"
#include "CZMRCaptureLoop.h"
#include "CZMRBarManager.h"
#include "CZMRControl.h"
#include "CZMRControls.h"
#include "CZMRMouseManager.h"
#include "CZMRPaintManager.h"
#include "CZMRShadowManager.h"
#include "CZMRToolBar.h"
#include <algorithm>

// ---------------------------------------------------------------- moves and timers

void CZMRPopupBar::OnPopupMouseMove(CPoint point)
{
    // Binds each scroll area to its rectangle, its running flag and its timer id by reference, so
    // one loop serves both areas and writes the flags straight into the popup's members.
    struct CArea
    {
        const CRect& rc;
        BOOL& bRunning;
        UINT nTimer;
    };
    const CArea areas[] = {{m_rcScrollDown, m_bScrollDownTimer, TimerScrollDown},
                           {m_rcScrollUp, m_bScrollUpTimer, TimerScrollUp}};
    // Entering an area starts its repeating 80 ms timer once and closes any popped control;
    // leaving it stops a running timer. The scrolling itself happens in OnPopupTimer, not here.
    for (const CArea& area : areas)
    {
        // Closing the popped control tells the site, which may close this
        // popup: a window that went starts no timer.
        if (!GetSafeHwnd())
            return;
        // An empty rectangle means that area is not shown, so it never starts a timer.
        if (!area.rc.IsRectEmpty() && area.rc.PtInRect(point))
        {
            if (!area.bRunning)
            {
                area.bRunning = TRUE;
                SetTimer(area.nTimer, 80, nullptr);
            }
            SetPoppedControl(-1);
        }
        else if (area.bRunning)
        {
            area.bRunning = FALSE;
            KillTimer(area.nTimer);
        }
    }

    // Entering the tear-off handle clears the popped and hot controls and only starts a timer;
    // TimerTearOffHot then makes the strip hot and redraws. m_bTearOffHot keeps repeated moves
    // from restarting it.
    if (m_bTearOffPopup && !IsCustomizeMode() && !m_bTearOffHot && m_rcTearOffHandle.PtInRect(point))
    {
        SetPoppedControl(-1);
        SetHotControl(-1);
        // Clearing the popped control may close this popup, as above, so the timer is set only
        // while the window still exists.
        if (GetSafeHwnd())
            SetTimer(TimerTearOffHot, 80, nullptr);
    }
}

// Returns TRUE when the timer is fully handled here, FALSE to let the command-bar timer handling
// run as well. The pointer is read now, in client coordinates, because timers fire without a mouse
// message.
BOOL CZMRPopupBar::OnPopupTimer(UINT_PTR nIDEvent)
{
    CPoint ptCursor;
    ::GetCursorPos(&ptCursor);
    ScreenToClient(&ptCursor);
    switch (nIDEvent)
    {
    case TimerScrollDown:
    case TimerScrollUp:
    {
        // One branch serves both directions: bDown picks the area, the flag and which end of the
        // visible range moves.
        const BOOL bDown = nIDEvent == TimerScrollDown;
        const CRect& rcArea = bDown ? m_rcScrollDown : m_rcScrollUp;
        BOOL& bRunning = bDown ? m_bScrollDownTimer : m_bScrollUpTimer;
        // The pointer may have left the popup without a move inside it.
        const BOOL bAtEnd = bDown ? m_nEndVisible >= GetControlCount() : m_nFirstVisible <= 0;
        // Scrolling stops once the list is at its end or the pointer is outside the area. Example:
        // with 20 controls, m_nEndVisible at 20 stops scrolling down, and m_nFirstVisible at 0
        // stops scrolling up.
        if (bAtEnd || !rcArea.PtInRect(ptCursor))
        {
            bRunning = FALSE;
            KillTimer(nIDEvent);
        }
        else if (bDown)
        {
            // Each tick moves the range by one control and lays the popup out again from that end.
            m_nEndVisible++;
            LayoutScrolled(nullptr, TRUE, TRUE);
        }
        else
        {
            m_nFirstVisible--;
            LayoutScrolled(nullptr, FALSE, TRUE);
        }
        // The command-bar timer handling follows.
        return FALSE;
    }
    case TimerTearOffHot:
        // The strip stays hot while the pointer is on the handle. Off the handle, a drag in
        // progress (m_bTearingOff) keeps it hot; otherwise it cools, redraws once and the timer
        // ends.
        if (m_rcTearOffHandle.PtInRect(ptCursor))
        {
            if (!m_bTearOffHot)
            {
                m_bTearOffHot = TRUE;
                Redraw();
            }
        }
        else if (!m_bTearingOff)
        {
            m_bTearOffHot = FALSE;
            Redraw();
            KillTimer(TimerTearOffHot);
        }
        return TRUE;
    case TimerExpandButton:
        // One-shot: the timer is killed first, and the popup expands only if the hot control is
        // still the expand button when it fires.
        KillTimer(TimerExpandButton);
        if (GetControl(m_nHotIndex) && GetControl(m_nHotIndex) == GetExpandButton())
            Expand();
        return TRUE;
    default:
        return FALSE;
    }
}

// Returns TRUE only when the press starts a tear-off drag or a gallery resize. Both run a modal
// capture loop and return after the button is released; customize mode gets neither.
BOOL CZMRPopupBar::OnPopupLButtonDown(CPoint point)
{
    if (IsCustomizeMode())
        return FALSE;
    CZMRMouseManager* pMouseManager = GetMouseManager();
    if (m_bTearOffPopup && m_rcTearOffHandle.PtInRect(point))
    {
        ::SetCursor(::LoadCursor(nullptr, IDC_SIZEALL));
        // The focus count is raised for the whole drag and lowered after it, so it stays balanced.
        // Meanwhile m_bTearingOff keeps the handle hot for TimerTearOffHot.
        pMouseManager->m_nFocusCount++;
        m_bTearingOff = TRUE;
        TrackTearOff();
        m_bTearingOff = FALSE;
        pMouseManager->m_nFocusCount--;
    }
    else if (m_nResizeMode && HitTestResizeGripper(point))
    {
        pMouseManager->m_nFocusCount++;
        TrackGalleryResize();
        pMouseManager->m_nFocusCount--;
    }
    else
    {
        return FALSE;
    }
    // A fresh move refreshes what is hot under the pointer.
    CPoint ptCursor;
    ::GetCursorPos(&ptCursor);
    ::SetCursorPos(ptCursor.x, ptCursor.y);
    return TRUE;
}

// In mode 2 the whole gripper strip is hit; in other modes only a square at its right end, as wide
// as the strip is tall. Example: a gripper from x 0 to 200 and 12 high hits only x 188 to 200.
BOOL CZMRPopupBar::HitTestResizeGripper(CPoint point) const
{
    if (!m_nResizeMode || m_rcResizeGripper.IsRectEmpty())
        return FALSE;
    CRect rc = m_rcResizeGripper;
    if (m_nResizeMode != 2)
        rc.left = rc.right - rc.Height();
    return rc.PtInRect(point);
}

BOOL CZMRPopupBar::OnPopupSetCursor()
{
    CPoint point;
    ::GetCursorPos(&point);
    ScreenToClient(&point);
    if (!HitTestResizeGripper(point))
        return FALSE;
    // Mode 2 resizes height only, so it gets the vertical cursor; other modes get a diagonal one,
    // mirrored for right-to-left windows.
    LPCTSTR lpszCursor = m_nResizeMode == 2 ? IDC_SIZENS : IsRightToLeftWindow() ? IDC_SIZENESW : IDC_SIZENWSE;
    ::SetCursor(::LoadCursor(nullptr, lpszCursor));
    return TRUE;
}

// ---------------------------------------------------------------- capture loops

void CZMRPopupBar::RunCaptureLoop(const std::function<void(CPoint)>& fnMove, const std::function<BOOL(UINT)>& fnKey)
{
    // The handle is kept so the loop ends as soon as any other window takes capture.
    const HWND hWnd = m_hWnd;
    ::SetCapture(hWnd);
    m_bInCaptureLoop = TRUE;
    // Starts at the current cursor, so a move message at the same spot is not passed on.
    CPoint ptLast;
    ::GetCursorPos(&ptLast);
    while (::GetCapture() == hWnd)
    {
        MSG msg;
        // The loop exits when GetCaptureLoopMessage yields nothing, when the left button goes up,
        // or on a key the key callback accepts.
        if (!GetCaptureLoopMessage(msg))
            break;
        if (msg.message == WM_LBUTTONUP)
            break;
        if (msg.message == WM_KEYDOWN && fnKey(UINT(msg.wParam)))
            break;
        // Moves are consumed here and never dispatched; fnMove gets the screen position of each
        // move that changed it. Other messages, such as timers, are dispatched normally.
        if (msg.message == WM_MOUSEMOVE)
        {
            const CPoint pt(msg.pt);
            if (pt != ptLast)
            {
                ptLast = pt;
                fnMove(pt);
            }
            continue;
        }
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
    // Capture is released only if this window still holds it, so a capture another window took
    // during the loop is left alone.
    m_bInCaptureLoop = FALSE;
    if (::GetCapture() == hWnd)
        ::ReleaseCapture();
}

// ---------------------------------------------------------------- tear-off

void CZMRPopupBar::TrackTearOff()
{
    // The window rectangle is read in screen coordinates before the loop, to match the screen
    // points fnMove receives.
    CRect rcReference;
    GetWindowRect(&rcReference);
    m_pTornOffBar = nullptr;
    // No drag starts while any window holds capture.
    if (::GetCapture())
        return;
    BOOL bInside = TRUE;
    RunCaptureLoop(
        [&](CPoint pt) {
            // The popup counts as left once the pointer is more than 10 pixels outside its window.
            // Example: a window spanning x 100 to 300 stays inside for x 90 to 310. Only crossings
            // call TearOff.
            CRect rcNear = rcReference;
            rcNear.InflateRect(10, 10);
            const BOOL bNowInside = rcNear.PtInRect(pt);
            if (bNowInside != bInside)
            {
                bInside = bNowInside;
                TearOff(bInside, pt.x, pt.y);
            }
            // The bar follows the pointer, centred on it horizontally, with its top 10 pixels
            // above it.
            if (IsTornOffBarThere())
                m_pTornOffBar->SetWindowPos(nullptr, pt.x - m_szTornOff.cx / 2, pt.y - 10, m_szTornOff.cx,
                                            m_szTornOff.cy, SWP_NOZORDER | SWP_NOACTIVATE);
        },
        [](UINT nChar) { return nChar == VK_ESCAPE; });
    // The torn-off bar stays; the popup chain closes.
    if (m_pTornOffBar)
    {
        // Neither Escape nor the button release undoes a tear-off made during the drag.
        if (CZMRBarManager* pManager = GetBarManager())
            pManager->CancelTracking();
        else
            SetMenuLoopActive(FALSE);
    }
}

// Moving out hides the popup and shows the torn-off bar; moving back in hides the bar again and
// shows the popup. m_pTornOffBar is set only while a bar is out, so repeated outside moves create
// no second bar.
void CZMRPopupBar::TearOff(BOOL bInside, int x, int y)
{
    CZMRBarManager* pManager = GetBarManager();
    if (!pManager)
        return;
    ShowWindow(bInside ? SW_SHOWNA : SW_HIDE);
    if (bInside)
    {
        // Hidden, a torn-off bar leaves the manager: one a handler took
        // away already is left alone.
        if (IsTornOffBarThere())
            m_pTornOffBar->SetVisible(FALSE);
        m_pTornOffBar = nullptr;
        return;
    }
    if (m_pTornOffBar)
        return;

    // A bar with the tear-off id is reused. Otherwise a new tear-off tool bar gets copies of every
    // control except the expand button, with the internal and expand hide flags cleared so the
    // copies show outside the popup.
    CZMRToolBar* pBar = DYNAMIC_DOWNCAST(CZMRToolBar, pManager->FindBar(m_nTearOffId));
    const BOOL bExisting = pBar != nullptr;
    if (!bExisting)
    {
        pBar = pManager->AddToolBar(m_strTearOffCaption, m_nTearOffId, TRUE);
        pBar->SetTearOff(TRUE);
        pBar->SetMRUWidth(m_nTearOffWidth);
        const CZMRControl* pExpand = GetExpandButton();
        for (int i = 0; i < GetControlCount(); i++)
        {
            CZMRControl* pControl = GetControl(i);
            if (pControl == pExpand)
                continue;
            if (CZMRControl* pCopy = pBar->GetControls()->AddCopy(pControl))
                pCopy->SetHideFlags(pCopy->GetHideFlags() & ~DWORD(zmrHideInternal | zmrHideExpand));
        }
    }
    // The site hears the bar shown (10325) and torn off (10343) and may take
    // it away again, or close the popup: the bar lives until this is done
    // and is followed no further once it went.
    CZMRHeldReference<CZMRToolBar> holdBar(pBar);
    m_pTornOffBar = pBar;
    pBar->SetPosition(zmrBarFloating);
    pBar->SetVisible(TRUE);
    // Only a reused bar gets the frame layout recalculated, and only if showing it did not drop
    // it.
    if (bExisting && IsTornOffBarThere())
        pManager->RecalcFrameLayout();
    if (IsTornOffBarThere())
    {
        if (CWnd* pSite = GetSite(); pSite && pSite->GetSafeHwnd())
            pSite->SendMessage(ZMR_WM_TEAROFFDONE, WPARAM(pBar), LPARAM(this));
    }
    // Each step above can end the bar's presence, so it is checked again before its size and
    // position are set.
    if (!IsTornOffBarThere())
    {
        m_pTornOffBar = nullptr;
        return;
    }
    // The size comes from the bar's own layout and is kept in m_szTornOff, so the drag moves the
    // bar at that size.
    m_szTornOff = pBar->CalcDynamicLayout(-1, 0x46);
    if (pBar->GetSafeHwnd())
    {
        pBar->SetWindowPos(nullptr, x - m_szTornOff.cx / 2, y - 10, m_szTornOff.cx, m_szTornOff.cy,
                           SWP_NOZORDER | SWP_NOACTIVATE);
        pBar->SendMessage(WM_INITIALUPDATE);
        pBar->Redraw();
    }
}

// TRUE only while the pointer is set, the manager still lists the bar, and the bar's window
// exists.
BOOL CZMRPopupBar::IsTornOffBarThere() const
{
    CZMRBarManager* pManager = GetBarManager();
    return m_pTornOffBar && pManager && pManager->GetBarIndex(m_pTornOffBar) != -1 && m_pTornOffBar->GetSafeHwnd();
}

// ---------------------------------------------------------------- gallery resizing

void CZMRPopupBar::TrackGalleryResize()
{
    // Only the first gallery of the popup is resized; without one the press does nothing.
    CZMRControl* pGallery = nullptr;
    for (int i = 0; i < GetControlCount() && !pGallery; i++)
    {
        if (GetControl(i)->GetType() == zmrControlGallery)
            pGallery = GetControl(i);
    }
    if (!pGallery)
        return;
    // What the loop dispatches (a program's timer) may take the gallery off
    // the popup: it lives until the loop ends and is resized no more.
    CZMRHeldReference<CZMRControl> holdGallery(pGallery);
    auto isHere = [&] { return pGallery->GetParent() == this; };
    const int nStartWidth = pGallery->GetWidth(), nStartHeight = pGallery->GetHeight();
    const int nMinWidth = pGallery->GetResizeMinWidth(), nMinHeight = pGallery->GetResizeMinHeight();
    // nWidth and nHeight hold unclamped running sizes, so after a drag below a minimum the pointer
    // must come back the same distance before the gallery grows. Example: start 200, minimum 150,
    // drag 80 left gives 120 and sets 150; 20 right gives 140, still 150.
    int nWidth = nStartWidth, nHeight = nStartHeight;
    SetPoppedControl(-1);
    SetHotControl(-1);
    CPoint ptLast;
    ::GetCursorPos(&ptLast);
    const BOOL bRightToLeft = IsRightToLeftWindow();
    RunCaptureLoop(
        [&](CPoint pt) {
            if (!isHere())
                return;
            nHeight += pt.y - ptLast.y;
            // In right-to-left windows the gripper is on the other side, so x deltas are mirrored.
            nWidth += bRightToLeft ? ptLast.x - pt.x : pt.x - ptLast.x;
            ptLast = pt;
            // Bit 1 of the mode allows width changes and bit 2 height changes; the popup is
            // refitted after each step.
            if (m_nResizeMode & 1)
                pGallery->SetWidth(std::max(nMinWidth, nWidth));
            if (m_nResizeMode & 2)
                pGallery->SetHeight(std::max(nMinHeight, nHeight));
            ResizeToContent();
        },
        [&](UINT nChar) {
            // Escape restores the sizes from before the drag and ends the loop; other keys are
            // ignored.
            if (nChar != VK_ESCAPE)
                return FALSE;
            if (!isHere())
                return TRUE;
            pGallery->SetWidth(nStartWidth);
            pGallery->SetHeight(nStartHeight);
            ResizeToContent();
            return TRUE;
        });
}
