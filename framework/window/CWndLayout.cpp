// CWnd: layout of control bars around a window left over (the frame's layout
// pass), and the frames a window lives in.
#include "window/CWnd.h"
#include "window/CFrameWnd.h"

// Counts the children to size the deferred-position list, sends WM_SIZEPARENT to each bar so it
// can take its strip of layout.rect, then fits the left-over window into what remains and moves
// everything in one step. For example, a bar that takes 30 pixels at the top of 0,0,400,300 leaves
// 0,30,400,300.
void CWnd::RepositionBars(UINT nIDFirst, UINT nIDLast, UINT nIDLeftOver, UINT nFlags, LPRECT lpRectParam,
                          LPCRECT lpRectClient, BOOL bStretch)
{
    const bool bQuery = (nFlags & reposQuery) != 0;
    AFX_SIZEPARENTPARAMS layout = {};
    layout.bStretch = bStretch;
    if (lpRectClient != nullptr)
        layout.rect = *lpRectClient;
    else
        GetClientRect(&layout.rect);
    if (!bQuery)
    {
        // The count includes every child, not just the bars. It is only a size hint for
        // BeginDeferWindowPos.
        int nChildren = 0;
        for (HWND h = ::GetTopWindow(m_hWnd); h != nullptr; h = ::GetWindow(h, GW_HWNDNEXT))
            ++nChildren;
        layout.hDWP = ::BeginDeferWindowPos(nChildren);
    }

    // Each bar, in z-order, takes its strip of what the bars before it left.
    for (HWND hWndChild = ::GetTopWindow(m_hWnd); hWndChild != nullptr;
         hWndChild = ::GetWindow(hWndChild, GW_HWNDNEXT))
    {
        UINT nID = (UINT)::GetDlgCtrlID(hWndChild);
        // The left-over window is skipped even when its id is in range. Children that are not
        // framework windows (not in the permanent map) get no WM_SIZEPARENT.
        if (nID != nIDLeftOver && nID >= nIDFirst && nID <= nIDLast && FromHandlePermanent(hWndChild) != nullptr)
            ::SendMessageW(hWndChild, WM_SIZEPARENT, 0, reinterpret_cast<LPARAM>(&layout));
    }

    if (bQuery)
    {
        if (lpRectParam != nullptr)
        {
            // With bStretch the result is the room the bars left; without it, the bars' total size
            // placed at 0,0.
            if (bStretch)
                *lpRectParam = layout.rect;
            else
                ::SetRect(lpRectParam, 0, 0, layout.sizeTotal.cx, layout.sizeTotal.cy);
        }
        return;
    }

    // An nIDLeftOver of 0 means there is no left-over window to fill.
    HWND hWndLeftOver = nIDLeftOver != 0 ? ::GetDlgItem(m_hWnd, (int)nIDLeftOver) : nullptr;
    if (hWndLeftOver != nullptr)
    {
        RECT rc = layout.rect;
        // The borders shrink the room from each side. For example, 0,30,400,300 with borders
        // 2,2,2,2 gives 2,32,398,298.
        if ((nFlags & reposExtra) && lpRectParam != nullptr)
        {
            rc.left += lpRectParam->left;
            rc.top += lpRectParam->top;
            rc.right -= lpRectParam->right;
            rc.bottom -= lpRectParam->bottom;
        }
        try
        {
            // FromHandle may give a temporary object. CalcWindowRect grows rc so that the
            // left-over window's client area, not its outer frame, fills the room.
            FromHandle(hWndLeftOver)->CalcWindowRect(&rc);
        }
        catch (...)
        {
            // The bars placed so far still move, and the system's list goes.
            if (layout.hDWP != nullptr)
                ::EndDeferWindowPos(layout.hDWP);
            throw;
        }
        AfxRepositionWindow(&layout, hWndLeftOver, &rc);
    }
    // This applies every deferred move at once, the bars' and the left-over window's.
    if (layout.hDWP != nullptr)
        ::EndDeferWindowPos(layout.hDWP);
}

// Grows the client rectangle in place by the frame the window's styles add. adjustOutside also
// adds room for the scroll bars the style shows.
void CWnd::CalcWindowRect(LPRECT lpClientRect, UINT nAdjustType)
{
    DWORD dwExStyle = GetExStyle();
    if (nAdjustType == adjustBorder)
        dwExStyle &= ~WS_EX_CLIENTEDGE;   // the edge stays inside the room given
    ::AdjustWindowRectEx(lpClientRect, GetStyle(), FALSE, dwExStyle);
    if (nAdjustType == adjustOutside)
    {
        // Scroll bars are outside the client area too.
        DWORD dwStyle = GetStyle();
        if (dwStyle & WS_VSCROLL)
            lpClientRect->right += ::GetSystemMetrics(SM_CXVSCROLL);
        if (dwStyle & WS_HSCROLL)
            lpClientRect->bottom += ::GetSystemMetrics(SM_CYHSCROLL);
    }
}

void AFXAPI AfxRepositionWindow(AFX_SIZEPARENTPARAMS* lpLayout, HWND hWnd, LPCRECT lpRect)
{
    if (hWnd == nullptr || lpRect == nullptr)
        return;
    HWND hWndParent = ::GetParent(hWnd);
    RECT rcOld;
    ::GetWindowRect(hWnd, &rcOld);
    ::MapWindowPoints(nullptr, hWndParent, reinterpret_cast<LPPOINT>(&rcOld), 2);
    // Both rectangles are in the parent's client coordinates, so an unchanged bar is not moved.
    if (::EqualRect(&rcOld, lpRect))
        return;   // already there: no repaint
    const UINT nFlags = SWP_NOACTIVATE | SWP_NOZORDER;
    const int cx = lpRect->right - lpRect->left, cy = lpRect->bottom - lpRect->top;
    // There are three cases: a layout pass with a list defers the move, a pass without one
    // (measuring only) does nothing, and no pass at all moves the window now.
    if (lpLayout != nullptr && lpLayout->hDWP != nullptr)
        lpLayout->hDWP = ::DeferWindowPos(lpLayout->hDWP, hWnd, nullptr, lpRect->left, lpRect->top, cx, cy, nFlags);
    else if (lpLayout == nullptr)
        ::SetWindowPos(hWnd, nullptr, lpRect->left, lpRect->top, cx, cy, nFlags);
}

// --- Frames around a window --------------------------------------------------------

BOOL CWnd::IsFrameWnd() const
{
    return FALSE;
}

CFrameWnd* CWnd::GetParentFrame() const
{
    if (m_hWnd == nullptr)
        return nullptr;
    // Climbs the parent chain and returns the first framework window that says it is a frame.
    // Other windows are passed over.
    for (HWND h = ::GetParent(m_hWnd); h != nullptr; h = ::GetParent(h))
    {
        CWnd* pWnd = FromHandlePermanent(h);
        if (pWnd != nullptr && pWnd->IsFrameWnd())
            return static_cast<CFrameWnd*>(pWnd);
    }
    return nullptr;
}

CFrameWnd* CWnd::GetTopLevelFrame() const
{
    if (m_hWnd == nullptr)
        return nullptr;
    // Starts from this window when it is itself a frame and climbs to the outermost frame. The
    // result is null when there is no frame at all.
    CFrameWnd* pFrame = IsFrameWnd() ? static_cast<CFrameWnd*>(const_cast<CWnd*>(this)) : GetParentFrame();
    while (pFrame != nullptr)
    {
        CFrameWnd* pParentFrame = pFrame->GetParentFrame();
        if (pParentFrame == nullptr)
            break;
        pFrame = pParentFrame;
    }
    return pFrame;
}

CWnd* CWnd::GetParentOwner() const
{
    HWND hWnd = m_hWnd;
    // Climbs while the window has WS_CHILD and stops at the first one without it. The result may
    // be a temporary object.
    while (hWnd != nullptr && (::GetWindowLongW(hWnd, GWL_STYLE) & WS_CHILD))
    {
        HWND hWndParent = ::GetParent(hWnd);
        if (hWndParent == nullptr)
            break;
        hWnd = hWndParent;
    }
    return FromHandle(hWnd);
}

BOOL CWnd::IsTopParentActive() const
{
    // The outermost window of the parent and owner chain.
    HWND hWndTop = m_hWnd;
    // AfxGetParentOwner gives a child's parent, else the owner, so the loop ends at an unowned
    // top-level window.
    for (HWND h = AfxGetParentOwner(hWndTop); h != nullptr; h = AfxGetParentOwner(h))
        hWndTop = h;
    // Comparing against the last active popup also counts an owned popup in the foreground as
    // active.
    return hWndTop != nullptr && ::GetForegroundWindow() == ::GetLastActivePopup(hWndTop);
}

namespace
{
// Depth first, returning the first match. With bOnlyPerm, a match that is not a framework window
// is passed over and the search goes deeper.
CWnd* FindDescendant(HWND hWnd, int nID, BOOL bOnlyPerm)
{
    // Direct children first, then each child's descendants.
    if (HWND hWndChild = ::GetDlgItem(hWnd, nID))
    {
        CWnd* pWnd = bOnlyPerm ? CWnd::FromHandlePermanent(hWndChild) : CWnd::FromHandle(hWndChild);
        if (pWnd != nullptr)
            return pWnd;
    }
    for (HWND hWndChild = ::GetTopWindow(hWnd); hWndChild != nullptr; hWndChild = ::GetWindow(hWndChild, GW_HWNDNEXT))
    {
        // A child with no children of its own has nothing to search.
        if (::GetTopWindow(hWndChild) == nullptr)
            continue;
        if (CWnd* pFound = FindDescendant(hWndChild, nID, bOnlyPerm))
            return pFound;
    }
    return nullptr;
}
}

CWnd* CWnd::GetDescendantWindow(int nID, BOOL bOnlyPerm) const
{
    return m_hWnd != nullptr ? FindDescendant(m_hWnd, nID, bOnlyPerm) : nullptr;
}
