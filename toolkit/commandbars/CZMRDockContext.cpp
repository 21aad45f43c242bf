/*
 * Runs the mouse loops that drag and resize a tool bar, and the double click that docks or floats
 * it. StartDrag and StartResize set m_nMode (1 for a drag, a border hit code for a resize) and the
 * starting point. Track then captures the mouse and sends each new pointer position to Move, to
 * ResizeByEdges for dialog bars, or to ResizeByLayout; these share m_ptLast, m_rcWindow and
 * m_rcDrag. The remembered docked rectangle, last side and floating position let ToggleDocking put
 * the bar back where it was. Every change goes through the bar manager's DockToolBar, FloatToolBar
 * and RecalcFrameLayout.
 */
#include "CZMRDockContext.h"
#include "CZMRCaptureLoop.h"
#include "CZMRToolBar.h"
#include "CZMRDialogBar.h"
#include "CZMRDockBar.h"
#include "CZMRBarManager.h"
#include "CZMRMouseManager.h"
#include "CZMRMonitorAreas.h"
#include <algorithm>

namespace
{
// What a bar's "Flags" allow: a dock bar's side (0-3) and floating.
const DWORD FlagSides[4] = {0x1, 0x2, 0x4, 0x8};
// A bar with none of the side bits cannot be docked back by a double click.
const DWORD FlagAnySide = 0xF;
const DWORD FlagFloat = 0x10;
// Floating layout: horizontal, at the remembered width, committed.
const DWORD FloatingLayout = LM_HORZ | LM_MRUWIDTH | LM_COMMIT;
// What stays on screen of a dragged bar, each way.
const int VisibleMargin = 10;

CRect GetWindowRectOf(CWnd* pWnd)
{
    CRect rc;
    pWnd->GetWindowRect(&rc);
    return rc;
}
}

// An m_nMode of 0 means that no drag or resize is running.
CZMRDockContext::CZMRDockContext(CZMRToolBar* pBar)
    : m_pBar(pBar), m_nMode(0), m_ptLast(0, 0), m_nLastSide(0), m_rcDocked(0, 0, 0, 0), m_ptFloating(0, 0),
      m_bHasFloated(FALSE), m_rcDrag(0, 0, 0, 0), m_rcWindow(0, 0, 0, 0)
{
}

CZMRDockContext::~CZMRDockContext()
{
}

CRect CZMRDockContext::KeepOnScreen(const CRect& rcIn, const CRect& rcWork)
{
    // Moves the rectangle, never resizing it, until at least VisibleMargin pixels of it lie inside
    // the work area on each axis. Example: with a work area bottom of 1040 and a rectangle top of
    // 1100, the rectangle moves up 70, so its top is at 1030.
    CRect rc(rcIn);
    if (rc.top >= rcWork.bottom - VisibleMargin)
        rc.OffsetRect(0, rcWork.bottom - VisibleMargin - rc.top);
    if (rc.bottom < rcWork.top + VisibleMargin)
        rc.OffsetRect(0, rcWork.top + VisibleMargin - rc.bottom);
    if (rc.left >= rcWork.right - VisibleMargin)
        rc.OffsetRect(rcWork.right - VisibleMargin - rc.left, 0);
    if (rc.right < rcWork.left + VisibleMargin)
        rc.OffsetRect(rcWork.left + VisibleMargin - rc.right, 0);
    return rc;
}

CRect CZMRDockContext::GetWorkArea(const CRect& rc) const
{
    return GetMonitorAreas()->GetWorkArea(&rc);
}

// ---------------------------------------------------------------- starting

void CZMRDockContext::StartDrag(CPoint pt)
{
    // The docked rectangle and last side are saved first, because docking into dock bars during
    // the drag rewrites them: DockCommandBar sets the rectangle and the row layout sets the side.
    const CRect rcDocked = m_rcDocked;
    const int nLastSide = m_nLastSide;
    const BOOL bWasFloating = m_pBar->GetPosition() == zmrBarFloating;
    m_nMode = 1;
    m_ptLast = pt;

    // The rectangle that follows the pointer holds the point from the start.
    CRect rc = GetWindowRectOf(m_pBar);
    // Example: a bar spanning x 100 to 200, pressed at x 250, moves by 51 to span 151 to 251, so
    // the point lies on its last column.
    if (pt.x < rc.left)
        rc.OffsetRect(pt.x - rc.left, 0);
    else if (pt.x >= rc.right)
        rc.OffsetRect(pt.x - rc.right + 1, 0);
    if (pt.y < rc.top)
        rc.OffsetRect(0, pt.y - rc.top);
    else if (pt.y >= rc.bottom)
        rc.OffsetRect(0, pt.y - rc.bottom + 1);
    // m_rcWindow follows the pointer while floating; m_rcDrag is the rectangle offered to dock
    // bars.
    m_rcDrag = m_rcWindow = rc;

    ::SetCursor(::LoadCursorW(nullptr, IDC_SIZEALL));
    CZMRBarManager* pManager = m_pBar->GetBarManager();
    CZMRMouseManager* pMouseManager = pManager ? pManager->GetMouseManager() : nullptr;
    // Tracked bars are locked for the whole loop and unlocked after it, however it ended.
    if (pMouseManager)
        pMouseManager->LockTrackedBars(TRUE);
    Track();
    if (pMouseManager)
        pMouseManager->LockTrackedBars(FALSE);
    m_nMode = 0;

    // A bar whose window is gone by now is not touched. A bar that ended floating has its place
    // remembered for the next double click.
    if (m_pBar->GetSafeHwnd() && m_pBar->GetPosition() == zmrBarFloating)
    {
        SetFloatingPosition(GetWindowRectOf(m_pBar).TopLeft());
        // A double click takes a bar dragged off its dock bar back there.
        if (!bWasFloating)
        {
            m_rcDocked = rcDocked;
            m_nLastSide = nLastSide;
        }
    }
}

void CZMRDockContext::StartResize(int nHitTest, CPoint pt)
{
    // The hit code becomes the mode, which the resize steps read to know which edges move.
    m_nMode = nHitTest;
    m_ptLast = pt;
    m_rcWindow = GetWindowRectOf(m_pBar);
    Track();
    m_nMode = 0;
    if (!m_pBar->GetSafeHwnd())
        return;
    const CRect rc = GetWindowRectOf(m_pBar);
    if (m_pBar->GetPosition() == zmrBarFloating)
        SetFloatingPosition(rc.TopLeft());
    // The final width becomes the bar's most recently used width, which the floating layout starts
    // from through LM_MRUWIDTH.
    m_pBar->SetMRUWidth(rc.Width());
}

// ---------------------------------------------------------------- the loop

void CZMRDockContext::Track()
{
    // The track ends before it starts when another window holds the capture, or when the bar has
    // no window or no manager.
    if (::GetCapture())
        return;
    const HWND hWnd = m_pBar->GetSafeHwnd();
    if (!hWnd)
        return;
    ::SetCapture(hWnd);
    if (!m_pBar->GetBarManager())
    {
        ::ReleaseCapture();
        return;
    }
    // The loop ends on a button up, on Escape, when fetching a message fails, or when the capture
    // goes elsewhere; the button up and the Escape are not dispatched.
    while (::GetCapture() == hWnd)
    {
        MSG msg;
        if (!GetCaptureLoopMessage(msg))
            break;
        if (msg.message == WM_LBUTTONUP)
            break;
        if (msg.message == WM_KEYDOWN && msg.wParam == VK_ESCAPE)
            break;
        // Only a mouse move to a new point reaches the drag or resize step; every other message,
        // repeated moves included, is dispatched as usual.
        if (msg.message == WM_MOUSEMOVE && CPoint(msg.pt) != m_ptLast)
        {
            const CPoint pt(msg.pt);
            // Dialog bars resize by their edges and corners through ResizeBar; other bars take the
            // size their dynamic layout returns.
            if (m_nMode == 1)
                Move(pt);
            else if (m_pBar->IsDialogBar())
                ResizeByEdges(pt);
            else
                ResizeByLayout(pt);
        }
        else
        {
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        }
        // What the loop dispatched may have closed the frame, and with it the
        // manager: the bar, held by its press, is asked for it each time.
        if (CZMRBarManager* pManager = m_pBar->GetBarManager())
            pManager->RecalcFrameLayoutIfPending();
    }
    // The capture is released only if this bar still holds it.
    if (::GetCapture() == hWnd)
        ::ReleaseCapture();
    // Every track, even one that changed nothing, marks the manager's state as changed.
    if (CZMRBarManager* pManager = m_pBar->GetBarManager())
        pManager->GetOptions()->bDirtyState = TRUE;
}

// ---------------------------------------------------------------- dragging

void CZMRDockContext::Move(CPoint pt)
{
    // Both rectangles move by the pointer's step since the last point.
    const CSize szBy = pt - m_ptLast;
    m_rcWindow.OffsetRect(szBy);
    m_rcDrag.OffsetRect(szBy);
    CZMRBarManager* pManager = m_pBar->GetBarManager();
    CZMRDockBar* pCurrent = m_pBar->GetDockBar();
    // The dock bar found near the pointer is used only when the bar's flags allow its side.
    CZMRDockBar* pDockBar = pManager->FindDockBarNear(pt, pCurrent);
    const DWORD dwFlags = m_pBar->GetFlags();

    if (pDockBar && (dwFlags & FlagSides[pDockBar->GetPosition()]))
    {
        const BOOL bWasFloating = m_pBar->GetPosition() == zmrBarFloating;
        pManager->DockToolBar(m_pBar, m_rcDrag, pDockBar);
        // Within the same dock bar the manager just moves the bar in its rows. A new dock bar, or
        // coming from floating, needs a frame layout, and m_rcDrag is then taken from where the
        // bar really landed.
        if (pDockBar != pCurrent || bWasFloating)
        {
            pManager->RecalcFrameLayout();
            m_rcDrag = GetWindowRectOf(m_pBar);
        }
    }
    else if (dwFlags & FlagFloat)
    {
        // On the first step off a dock bar, the floating size comes from the floating layout. It
        // is placed at m_rcWindow's top-left and pushed right and down until the pointer lies
        // inside.
        if (m_pBar->GetPosition() != zmrBarFloating)
        {
            pManager->FloatToolBar(m_pBar);
            const CSize sz = m_pBar->CalcDynamicLayout(0, FloatingLayout);
            m_rcWindow = CRect(m_rcWindow.TopLeft(), sz);
            if (pt.x >= m_rcWindow.right)
                m_rcWindow.OffsetRect(pt.x - m_rcWindow.right + 1, 0);
            if (pt.y >= m_rcWindow.bottom)
                m_rcWindow.OffsetRect(0, pt.y - m_rcWindow.bottom + 1);
        }
        // The floating bar is kept at least VisibleMargin pixels inside the work area under the
        // pointer.
        m_rcWindow = KeepOnScreen(m_rcWindow, GetMonitorAreas()->GetWorkArea(pt));
        m_pBar->SetWindowPos(nullptr, m_rcWindow.left, m_rcWindow.top, m_rcWindow.Width(), m_rcWindow.Height(),
                             SWP_NOZORDER | SWP_NOACTIVATE);
    }
    // A bar that may neither dock here nor float stays where it is, but the point still advances.
    m_ptLast = pt;
}

// ---------------------------------------------------------------- resizing

void CZMRDockContext::ResizeByLayout(CPoint pt)
{
    const CSize szBy = pt - m_ptLast;
    m_ptLast = pt;
    // Left and right edges change the width; top and bottom change the height, and LM_LENGTHY
    // tells the layout that the length is a height.
    const BOOL bWidth = m_nMode == HTLEFT || m_nMode == HTRIGHT;
    switch (m_nMode)
    {
    case HTLEFT:
        m_rcWindow.left += szBy.cx;
        break;
    case HTRIGHT:
        m_rcWindow.right += szBy.cx;
        break;
    case HTTOP:
        m_rcWindow.top += szBy.cy;
        break;
    default:
        m_rcWindow.bottom += szBy.cy;
        break;
    }
    // m_rcWindow follows the pointer freely, and only the layout's answer resizes the bar. An edge
    // dragged past the opposite one gives a length of 0.
    const int nLength = std::max(0, bWidth ? m_rcWindow.Width() : m_rcWindow.Height());
    const CSize sz = m_pBar->CalcDynamicLayout(nLength, bWidth ? (LM_HORZ | LM_COMMIT) : (LM_HORZ | LM_LENGTHY | LM_COMMIT));
    const CRect rcBar = GetWindowRectOf(m_pBar);
    // A layout that settles on the bar's current size moves nothing.
    if (sz == rcBar.Size())
        return;

    // The edge opposite the dragged one stays.
    CRect rc;
    switch (m_nMode)
    {
    case HTLEFT:
        // The right edge stays. Example: a rcBar.right of 500 and a new width of 320 give a left
        // of 180.
        rc = CRect(rcBar.right - sz.cx, rcBar.top, rcBar.right, rcBar.top + sz.cy);
        break;
    case HTTOP:
        rc = CRect(rcBar.left, rcBar.bottom - sz.cy, rcBar.left + sz.cx, rcBar.bottom);
        break;
    default:
        rc = CRect(rcBar.TopLeft(), sz);
        break;
    }
    const CRect rcWork = GetWorkArea(rcBar);
    CRect rcInside;
    // A rectangle wholly outside the work area is shifted back until it touches it on each axis it
    // missed; a rectangle that overlaps the work area stays as it is.
    if (!rcInside.IntersectRect(rc, rcWork))
    {
        if (rc.right <= rcWork.left)
            rc.OffsetRect(rcWork.left - rc.left, 0);
        else if (rc.left >= rcWork.right)
            rc.OffsetRect(rcWork.right - rc.right, 0);
        if (rc.bottom <= rcWork.top)
            rc.OffsetRect(0, rcWork.top - rc.top);
        else if (rc.top >= rcWork.bottom)
            rc.OffsetRect(0, rcWork.bottom - rc.bottom);
    }
    m_pBar->SetWindowPos(nullptr, rc.left, rc.top, rc.Width(), rc.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
    m_pBar->Redraw();
}

void CZMRDockContext::ResizeByEdges(CPoint pt)
{
    const CSize szBy = pt - m_ptLast;
    m_ptLast = pt;
    CRect rc = m_rcWindow;
    // Corner codes move two edges. The range HTTOP to HTTOPRIGHT moves the top and HTBOTTOM to
    // HTBOTTOMRIGHT moves the bottom; left and right follow the codes listed.
    if (m_nMode == HTLEFT || m_nMode == HTTOPLEFT || m_nMode == HTBOTTOMLEFT)
        rc.left += szBy.cx;
    if (m_nMode == HTRIGHT || m_nMode == HTTOPRIGHT || m_nMode == HTBOTTOMRIGHT)
        rc.right += szBy.cx;
    if (m_nMode >= HTTOP && m_nMode <= HTTOPRIGHT)
        rc.top += szBy.cy;
    if (m_nMode >= HTBOTTOM && m_nMode <= HTBOTTOMRIGHT)
        rc.bottom += szBy.cy;
    // m_rcWindow keeps the pointer's rectangle even when the bar is not resized, so later steps
    // build on it.
    m_rcWindow = rc;
    CRect rcInside;
    // Unchanged sizes, and rectangles lying outside their work area, are not passed on.
    if (rc.Size() == GetWindowRectOf(m_pBar).Size() || !rcInside.IntersectRect(rc, GetWorkArea(rc)))
        return;
    // Only dialog bars are resized here, and ResizeBar ignores sizes below the bar's minimum.
    if (CZMRDialogBar* pDialogBar = DYNAMIC_DOWNCAST(CZMRDialogBar, m_pBar))
        pDialogBar->ResizeBar(rc, m_nMode);
    m_pBar->Redraw();
}

// ---------------------------------------------------------------- double click

BOOL CZMRDockContext::ToggleDocking()
{
    CZMRBarManager* pManager = m_pBar->GetBarManager();
    if (!pManager)
        return FALSE;
    const DWORD dwFlags = m_pBar->GetFlags();
    if (m_pBar->GetPosition() == zmrBarFloating)
    {
        // Docking back needs a side bit and a dock bar on the last side.
        if (!(dwFlags & FlagAnySide))
            return FALSE;
        CZMRDockBar* pDockBar = pManager->GetDockBar(m_nLastSide);
        if (!pDockBar)
            return FALSE;
        // An empty docked rectangle puts the bar into a new last row. Otherwise the rectangle,
        // kept in dock-bar client coordinates, is converted to screen coordinates for DockToolBar.
        if (m_rcDocked.IsRectEmpty())
            pManager->DockToolBar(m_pBar, nullptr, pDockBar);
        else
        {
            CRect rc = m_rcDocked;
            pDockBar->ClientToScreen(&rc);
            pManager->DockToolBar(m_pBar, rc, pDockBar);
        }
        pManager->RecalcFrameLayout();
    }
    else
    {
        // Floating needs the float bit and the manager's double-click option.
        if (!(dwFlags & FlagFloat) || !pManager->GetOptions()->bFloatByDoubleClick)
            return FALSE;
        CPoint pt = m_ptFloating;
        // When m_bHasFloated is not set, the bar floats at the top-left of its docked rectangle,
        // converted from its parent's client coordinates.
        if (!m_bHasFloated)
        {
            pt = m_rcDocked.TopLeft();
            if (CWnd* pParent = m_pBar->GetParent())
                pParent->ClientToScreen(&pt);
        }
        pManager->FloatToolBar(m_pBar);
        // A place on a monitor taken away since is pulled back onto one.
        CRect rc(pt, m_pBar->CalcDynamicLayout(0, FloatingLayout));
        rc = KeepOnScreen(rc, GetWorkArea(rc));
        m_pBar->SetWindowPos(nullptr, rc.left, rc.top, rc.Width(), rc.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
        pManager->RecalcFrameLayout();
    }
    // Both branches mark the state as changed and return TRUE; the early returns leave the state
    // alone.
    pManager->GetOptions()->bDirtyState = TRUE;
    return TRUE;
}
