// The modal loop of a scroll bar inside a control: auto-repeat on arrows and
// page areas, the thumb drag with its snap-back, and the tail that lets the
// owner's smooth scrolling finish after the button is released.
#include "CZMRScrollBase.h"
#include "CZMRMouseManager.h"
#include "CZMRScrollBarPaintManager.h"
#include <windowsx.h>
#include <algorithm>

namespace
{
// Waits for the next message of the thread, dispatching sent ones on the way
// (a lost capture arrives as one). FALSE with WM_QUIT.
BOOL NextMessage(MSG& msg)
{
    // Sent messages, such as a lost capture, are handled inside PeekMessage itself; when the queue
    // is empty, the thread sleeps until any input arrives.
    while (!::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE))
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, INFINITE, QS_ALLINPUT);
    return msg.message != WM_QUIT;
}

CPoint ClientPoint(const MSG& msg, HWND hWnd)
{
    CPoint point(GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam));
    // The wheel reports screen coordinates; moves of other windows their own.
    if (msg.message == WM_MOUSEWHEEL || msg.hwnd != hWnd)
    {
        // Wheel points are already in screen coordinates; other windows' points go from their
        // client area to the screen first.
        if (msg.message != WM_MOUSEWHEEL)
            ::ClientToScreen(msg.hwnd, &point);
        ::ScreenToClient(hWnd, &point);
    }
    return point;
}
} // namespace

void CZMRScrollBase::TrackScrollBar(CWnd* pWnd, CPoint point, SCROLLBARPOSINFO* pSBInfo, BOOL bShift)
{
    // A press while a run is already active is ignored, so runs never nest.
    if (!pWnd || !pWnd->GetSafeHwnd() || m_pSBTrack)
        return;
    const HWND hWnd = pWnd->GetSafeHwnd();
    m_pSBTrack = new SCROLLBARTRACKINFO;
    // Zero-filling starts fHitOld, fTrackThumb and the drag fields at FALSE/0.
    ZeroMemory(m_pSBTrack, sizeof(SCROLLBARTRACKINFO));
    m_pSBTrack->hWndTrack = hWnd;
    m_pSBTrack->pSBInfo = pSBInfo;
    CZMRMouseManager* pMouseManager = CZMRMouseManager::GetThreadMouseManager();
    // The counter stays raised for the whole run; the early return below and EndTracking each
    // lower it again.
    pMouseManager->m_nFocusCount++;

    // The part under the press.
    const int px = pSBInfo->fVert ? point.y : point.x;
    // The first boundary the press lies before picks the part. For example, with pxUpArrow 16,
    // pxThumbTop 40, pxThumbBottom 60 and pxDownArrow 100, a press at 50 is the thumb, at 70 page
    // down, and at 105 the second arrow.
    int nHit;
    if (px < pSBInfo->pxUpArrow)
    {
        m_pSBTrack->cmdSB = SB_LINEUP;
        nHit = zmrHitScrollUp;
        m_pSBTrack->rcTrack = GetPartRect(pSBInfo, pSBInfo->pxTop, pSBInfo->pxUpArrow);
    }
    else if (px < pSBInfo->pxThumbTop)
    {
        m_pSBTrack->cmdSB = SB_PAGEUP;
        nHit = zmrHitScrollPageUp;
        m_pSBTrack->rcTrack = GetPartRect(pSBInfo, pSBInfo->pxUpArrow, pSBInfo->pxThumbTop);
    }
    else if (px < pSBInfo->pxThumbBottom)
    {
        // cmdSB -1 marks a thumb drag; its rcTrack is set below to the drag limit.
        m_pSBTrack->cmdSB = -1;
        nHit = zmrHitScrollThumb;
    }
    else if (px < pSBInfo->pxDownArrow)
    {
        m_pSBTrack->cmdSB = SB_PAGEDOWN;
        nHit = zmrHitScrollPageDown;
        m_pSBTrack->rcTrack = GetPartRect(pSBInfo, pSBInfo->pxThumbBottom, pSBInfo->pxDownArrow);
    }
    else
    {
        m_pSBTrack->cmdSB = SB_LINEDOWN;
        nHit = zmrHitScrollDown;
        m_pSBTrack->rcTrack =
            GetPartRect(pSBInfo, pSBInfo->pxDownArrow, pSBInfo->pxPopup > 0 ? pSBInfo->pxPopup : pSBInfo->pxBottom);
    }
    pSBInfo->ht = nHit;

    const BOOL bPage = nHit == zmrHitScrollPageUp || nHit == zmrHitScrollPageDown;
    // A Shift-press on a page area turns into a thumb drag that centres the thumb on the pointer.
    if (nHit == zmrHitScrollThumb || (bShift && bPage))
    {
        // No run starts here: the track info is freed and the counter restored before capture is
        // taken.
        if (pSBInfo->cpxThumb >= pSBInfo->pxDownArrow - pSBInfo->pxUpArrow)
        {
            // A thumb that fills the track cannot move.
            pMouseManager->m_nFocusCount--;
            delete m_pSBTrack;
            m_pSBTrack = nullptr;
            return;
        }
        m_pSBTrack->fTrackThumb = TRUE;
        m_pSBTrack->rcTrack = CalcTrackingLimitRect(pSBInfo);
        // pxStart and posOld are what the thumb snaps back to when dragged too far off the bar.
        pSBInfo->pxStart = pSBInfo->pxThumbTop;
        m_pSBTrack->posOld = m_pSBTrack->posNew = pSBInfo->nPos;
        // dpxThumb keeps the grab point fixed on the thumb. With the thumb at 40 and a press at 50
        // it is -10, so a pointer at 70 puts the thumb at 60; with Shift and a 20-px thumb it is
        // -10, centring the thumb.
        m_pSBTrack->dpxThumb = bShift && bPage ? -pSBInfo->cpxThumb / 2 : pSBInfo->pxThumbTop - px;
        pSBInfo->ht = zmrHitScrollThumb;
        DoScroll(SB_THUMBTRACK, pSBInfo->nPos);
    }

    ::SetCapture(hWnd);
    if (m_pSBTrack->fTrackThumb)
    {
        ContinueTrackThumb(WM_MOUSEMOVE, point);
        RedrawScrollBar();
    }
    else
    {
        // WM_LBUTTONDOWN makes ContinueScroll take the first step and arm the repeat timer with
        // the long initial delay.
        ContinueScroll(WM_LBUTTONDOWN, point);
    }

    BOOL bWindowGone = FALSE;
    // Ends on a cleared track record, lost capture, WM_QUIT or a destroyed window.
    while (m_pSBTrack && ::GetCapture() == hWnd)
    {
        MSG msg;
        if (!NextMessage(msg))
        {
            // WM_QUIT is posted again so the outer message loop still receives it.
            AfxPostQuitMessage(int(msg.wParam));
            break;
        }
        if (!::IsWindow(hWnd))
        {
            bWindowGone = TRUE;
            break;
        }
        if (msg.message == WM_TIMER && msg.hwnd == hWnd && msg.wParam == ZMR_TIMER_SCROLLREPEAT)
        {
            // The page area is recomputed because the thumb has moved. A step happens, and the
            // timer is re-armed at double-click time / 10 (500 ms gives 50 ms), only while the
            // cursor is inside the part; otherwise the timer keeps its last interval.
            if (!m_pSBTrack->fTrackThumb)
            {
                CPoint ptCursor;
                ::GetCursorPos(&ptCursor);
                ::ScreenToClient(hWnd, &ptCursor);
                if (m_pSBTrack->cmdSB == SB_PAGEUP || m_pSBTrack->cmdSB == SB_PAGEDOWN)
                    m_pSBTrack->rcTrack = m_pSBTrack->cmdSB == SB_PAGEUP
                                              ? GetPartRect(pSBInfo, pSBInfo->pxUpArrow, pSBInfo->pxThumbTop)
                                              : GetPartRect(pSBInfo, pSBInfo->pxThumbBottom, pSBInfo->pxDownArrow);
                if (::PtInRect(&m_pSBTrack->rcTrack, ptCursor))
                {
                    m_nRepeatDelay = ::GetDoubleClickTime() / 10;
                    ::SetTimer(hWnd, ZMR_TIMER_SCROLLREPEAT, m_nRepeatDelay, nullptr);
                    DoScroll(m_pSBTrack->cmdSB, 0);
                }
            }
        }
        else if (msg.message >= WM_MOUSEFIRST && msg.message <= WM_MOUSEWHEEL)
        {
            // Mouse messages go to the tracker instead of the window; all other messages,
            // including the smooth-scroll timer, are dispatched normally.
            const CPoint ptMsg = ClientPoint(msg, hWnd);
            if (m_pSBTrack->fTrackThumb)
                ContinueTrackThumb(msg.message, ptMsg);
            else
                ContinueScroll(msg.message, ptMsg);
        }
        else
        {
            ::TranslateMessage(&msg);
            ::DispatchMessage(&msg);
        }
    }
    // The window can be destroyed during a dispatch even when the loop stopped for another reason.
    if (!::IsWindow(hWnd))
        bWindowGone = TRUE;
    EndTracking(bWindowGone);
}

void CZMRScrollBase::ContinueScroll(UINT message, CPoint point)
{
    SCROLLBARTRACKINFO* pTrack = m_pSBTrack;
    SCROLLBARPOSINFO* pSBInfo = pTrack->pSBInfo;
    // A page area ends where the thumb is now.
    if (pTrack->cmdSB == SB_PAGEUP)
        pTrack->rcTrack = GetPartRect(pSBInfo, pSBInfo->pxUpArrow, pSBInfo->pxThumbTop);
    else if (pTrack->cmdSB == SB_PAGEDOWN)
        pTrack->rcTrack = GetPartRect(pSBInfo, pSBInfo->pxThumbBottom, pSBInfo->pxDownArrow);

    // Releasing capture ends the loop; the repeat timer is killed later in EndTracking.
    if (message == WM_LBUTTONUP)
    {
        ::ReleaseCapture();
        return;
    }
    const BOOL bHit = ::PtInRect(&pTrack->rcTrack, point);
    // A step starts only when the pointer has just entered the part or on the initial press.
    const BOOL bEntered = bHit && (!pTrack->fHitOld || message == WM_LBUTTONDOWN);
    // Redrawing on each change lets GetParts show the part pressed only while the pointer is on
    // it.
    if (bHit != pTrack->fHitOld)
    {
        pTrack->fHitOld = bHit;
        RedrawScrollBar();
    }
    if (!bEntered || (message != WM_MOUSEMOVE && message != WM_LBUTTONDOWN))
        return;
    // The first repeat after a press waits longer (double-click time * 4/5, 500 ms gives 400 ms)
    // than a re-entry (500 ms gives 50 ms).
    const UINT nDelay = message == WM_MOUSEMOVE ? ::GetDoubleClickTime() / 10 : ::GetDoubleClickTime() * 4 / 5;
    m_nRepeatDelay = int(nDelay);
    ::SetTimer(pTrack->hWndTrack, ZMR_TIMER_SCROLLREPEAT, nDelay, nullptr);
    DoScroll(pTrack->cmdSB, 0);
}

void CZMRScrollBase::ContinueTrackThumb(UINT message, CPoint point)
{
    // Non-mouse messages do not affect the drag.
    if (message < WM_MOUSEFIRST || message > WM_MOUSEWHEEL)
        return;
    SCROLLBARTRACKINFO* pTrack = m_pSBTrack;
    SCROLLBARPOSINFO* pSBInfo = pTrack->pSBInfo;
    // GetKeyState is negative while the primary button is down (the right button when buttons are
    // swapped), so the drag also ends if the button-up message was missed.
    if (message == WM_LBUTTONUP || ::GetKeyState(::GetSystemMetrics(SM_SWAPBUTTON) ? VK_RBUTTON : VK_LBUTTON) >= 0)
    {
        ::ReleaseCapture();
        return;
    }
    CZMRScrollBarPaintManager* pPaintManager = GetScrollBarPaintManager();
    // A fixed thumb size, such as the slider's 11, means the thumb never snaps back.
    const BOOL bFixedThumb = pPaintManager && pPaintManager->m_nThumbSize != 0;
    int pxThumb;
    int nPos;
    if (bFixedThumb || ::PtInRect(&pTrack->rcTrack, point))
    {
        // Mapping example: pxMin 16, cpx 64, nMin 0, nMax 99, nPage 10 gives a span of 9, so
        // pxThumb 48 yields MulDiv(90, 32, 64) = 45, and pxThumb 80 yields 99 - 10 + 1 = 90.
        pxThumb = (pSBInfo->fVert ? point.y : point.x) + pTrack->dpxThumb;
        pxThumb = std::max(pSBInfo->pxMin, std::min(pSBInfo->pxMin + pSBInfo->cpx, pxThumb));
        const int nPageSpan = pSBInfo->nPage ? pSBInfo->nPage - 1 : 0;
        if (pxThumb <= pSBInfo->pxMin)
            nPos = pSBInfo->nMin;
        else if (pxThumb >= pSBInfo->pxMin + pSBInfo->cpx)
            nPos = pSBInfo->nPage ? pSBInfo->nMax - pSBInfo->nPage + 1 : pSBInfo->nMax;
        else
            nPos = pSBInfo->nMin +
                   ::MulDiv(pSBInfo->nMax - pSBInfo->nMin - nPageSpan, pxThumb - pSBInfo->pxMin, pSBInfo->cpx);
    }
    else
    {
        // Too far off the bar: back to where the drag began.
        pxThumb = pSBInfo->pxStart;
        nPos = pTrack->posOld;
    }
    // Compared with the thumb start before this move, to decide whether to redraw.
    const BOOL bMoved = pxThumb != pSBInfo->pxThumbTop;
    pSBInfo->pxThumbTop = pxThumb;
    pSBInfo->pxThumbBottom = pxThumb + pSBInfo->cpxThumb;
    // The owner is told only about position changes, not about every pixel moved.
    if (nPos != pTrack->posNew)
    {
        pTrack->posNew = nPos;
        DoScroll(SB_THUMBTRACK, nPos);
        // The owner's relayout puts the thumb where the position says; the
        // drag keeps it under the pointer.
        pSBInfo->pxThumbTop = pxThumb;
        pSBInfo->pxThumbBottom = pxThumb + pSBInfo->cpxThumb;
    }
    // Redrawing only on pixel movement avoids repainting for moves along the cross axis.
    if (bMoved)
        RedrawScrollBar();
}

void CZMRScrollBase::EndTracking(BOOL bWindowGone)
{
    SCROLLBARTRACKINFO* pTrack = m_pSBTrack;
    if (!pTrack)
        return;
    const HWND hWnd = pTrack->hWndTrack;
    SCROLLBARPOSINFO* pSBInfo = pTrack->pSBInfo;
    // Capture may still be held if the loop ended for WM_QUIT.
    if (::GetCapture() == hWnd)
        ::ReleaseCapture();
    // A destroyed window receives no final scroll actions and no KillTimer.
    if (!bWindowGone)
    {
        if (pTrack->fTrackThumb)
        {
            // The drag is committed with the last position it produced, then SB_ENDSCROLL follows.
            DoScroll(SB_THUMBPOSITION, pTrack->posNew);
            RedrawScrollBar();
        }
        else
        {
            ::KillTimer(hWnd, ZMR_TIMER_SCROLLREPEAT);
        }
        DoScroll(SB_ENDSCROLL, 0);
    }
    CZMRMouseManager::GetThreadMouseManager()->m_nFocusCount--;
    // Cleared before the hit test and redraw below, so GetParts shows the part under the pointer
    // as hot rather than pressed.
    m_pSBTrack = nullptr;
    delete pTrack;
    if (bWindowGone)
    {
        m_bSmoothScrolling = FALSE;
        return;
    }

    CPoint ptCursor;
    ::GetCursorPos(&ptCursor);
    ::ScreenToClient(hWnd, &ptCursor);
    pSBInfo->ht = HitTestScrollBar(ptCursor);
    RedrawScrollBar();

    // The owner's smooth scroll runs on to its end. Its timer (23346) goes to
    // the window like any message: the window steps every glide it holds,
    // this one's and those of other controls on it. An owner that left the
    // window is stepped by nothing: its glide ends there.
    while (m_bSmoothScrolling)
    {
        // The glide also ends when the owner is no longer on the tracked window.
        CWnd* pOwner = GetScrollParentWindow();
        if (!pOwner || pOwner->GetSafeHwnd() != hWnd)
        {
            m_bSmoothScrolling = FALSE;
            break;
        }
        MSG msg;
        if (!NextMessage(msg))
        {
            AfxPostQuitMessage(int(msg.wParam));
            break;
        }
        if (!::IsWindow(hWnd))
        {
            m_bSmoothScrolling = FALSE;
            break;
        }
        ::TranslateMessage(&msg);
        ::DispatchMessage(&msg);
    }
}
