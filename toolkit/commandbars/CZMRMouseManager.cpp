/*
 * Installs a mouse hook for the calling thread when the manager is made and removes it when the
 * manager goes; the static hook finds the thread's manager and hands each event to OnMouseHook.
 * OnMouseHook drops a flagged button release and repeated moves at an unchanged point, then, while
 * any bar is tracked, routes the event through OnHookedMouseEvent. Events over a tracked bar stay
 * with that bar, events over trusted or input-method windows pass on, and others become
 * hot-tracking moves or close the tracked bars. The tracked list, in start order, is shared by all
 * these paths. A separate timer watches one window at a time and posts WM_MOUSELEAVE when the
 * cursor leaves it.
 */
#include "CZMRMouseManager.h"
#include "CZMRCommandBar.h"
#include "ZMRRunInSystemCallback.h"
#include <vector>

namespace
{
HINSTANCE HookModule()
{
    HINSTANCE hInstance = AfxGetInstanceHandle();
    // Falls back to the executable's module when the framework reports no instance handle.
    return hInstance ? hInstance : ::GetModuleHandleW(nullptr);
}

BOOL IsMouseMove(UINT nMessage)
{
    return nMessage == WM_MOUSEMOVE || nMessage == WM_NCMOUSEMOVE;
}

// Presses of all three buttons, in client and non-client areas, count; releases and double-clicks
// do not.
BOOL IsButtonDown(UINT nMessage)
{
    switch (nMessage)
    {
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_NCLBUTTONDOWN:
    case WM_NCRBUTTONDOWN:
    case WM_NCMBUTTONDOWN:
        return TRUE;
    default:
        return FALSE;
    }
}

// Callers walk this snapshot because LeaveTracking removes bars from m_arrTracked during the loop;
// each entry is rechecked with IsTrackedBar before use.
std::vector<CZMRCommandBar*> CopyOf(const CZMRMouseManager::CTrackArray& arrBars)
{
    return std::vector<CZMRCommandBar*>(arrBars.GetData(), arrBars.GetData() + arrBars.GetSize());
}
} // namespace

int CZMRMouseManager::CTrackArray::Find(const CZMRCommandBar* pBar) const
{
    for (INT_PTR i = 0; i < GetSize(); i++)
    {
        if (GetAt(i) == pBar)
            return int(i);
    }
    return -1;
}

int CZMRMouseManager::CTrustedArray::Find(HWND hWnd) const
{
    for (INT_PTR i = 0; i < GetSize(); i++)
    {
        if (GetAt(i) == hWnd)
            return int(i);
    }
    return -1;
}

CZMRMouseManager::CZMRMouseManager()
    : m_nFocusCount(0), m_pHotBar(nullptr), m_bMenusExpanded(FALSE), m_bSwallowNextButtonUp(FALSE),
      m_hHookMouse(nullptr), m_hWndMouseLeave(nullptr), m_ptLastMouse(-1, -1)
{
    // The hook watches only this thread, so MouseHook sees only this thread's mouse messages.
    m_hHookMouse = ::SetWindowsHookExW(WH_MOUSE, MouseHook, HookModule(), ::GetCurrentThreadId());
}

CZMRMouseManager::~CZMRMouseManager()
{
    if (m_hHookMouse)
        ::UnhookWindowsHookEx(m_hHookMouse);
}

// ---------------------------------------------------------------- tracked bars

int CZMRMouseManager::GetTrackedFocusCount() const
{
    // A field that kept the focus is counted once in m_nFocusCount, so one is taken off: a count
    // of 1 from such a field reads 0, and a left release can then close the tracked bars.
    return CZMRCommandBar::FindBarOfFieldKeepingFocus() ? m_nFocusCount - 1 : m_nFocusCount;
}

BOOL CZMRMouseManager::IsLocked(const CZMRCommandBar* pBar)
{
    return pBar->GetInputSuspension() > 0;
}

void CZMRMouseManager::AddTracked(CZMRCommandBar* pBar)
{
    // When tracking first starts, another bar's hot control is cleared so no stale highlight stays
    // under the popup; a bar already listed is not added twice.
    if (m_arrTracked.GetSize() == 0 && m_pHotBar && m_pHotBar != pBar)
        m_pHotBar->SetHotControl(-1);
    if (m_arrTracked.Find(pBar) < 0)
        m_arrTracked.Add(pBar);
}

void CZMRMouseManager::RemoveTracked(CZMRCommandBar* pBar)
{
    const int nIndex = m_arrTracked.Find(pBar);
    if (nIndex >= 0)
    {
        m_arrTracked.RemoveAt(nIndex);
        if (m_arrTracked.GetSize() == 0)
        {
            m_bMenusExpanded = FALSE;
            ResetLastMousePoint();
        }
    }
    // Cleared on every call, even for a bar that was not listed.
    m_bSwallowNextButtonUp = FALSE;
}

void CZMRMouseManager::LeaveTracking(CZMRCommandBar* pBar)
{
    pBar->SetMenuLoopActive(FALSE);
    // A bar that stayed listed would be asked again and again.
    RemoveTracked(pBar);
}

void CZMRMouseManager::CloseAllTracked()
{
    // Index 0 each time, because LeaveTracking removes the bar it is given; bars leave in the
    // order they started.
    while (m_arrTracked.GetSize() > 0)
        LeaveTracking(m_arrTracked[0]);
}

void CZMRMouseManager::CloseUnlockedTracked()
{
    // Nothing closes unless the oldest tracked bar is locked.
    if (m_arrTracked.GetSize() == 0 || !IsLocked(m_arrTracked[0]))
        return;
    for (CZMRCommandBar* pBar : CopyOf(m_arrTracked))
    {
        if (IsTrackedBar(pBar) && !IsLocked(pBar))
            LeaveTracking(pBar);
    }
}

void CZMRMouseManager::LockTrackedBars(BOOL bLock)
{
    for (INT_PTR i = 0; i < m_arrTracked.GetSize(); i++)
        m_arrTracked[i]->SuspendInput(bLock);
}

BOOL CZMRMouseManager::IsMouseLocked(const CZMRCommandBar* pBar) const
{
    if (m_arrTracked.GetSize() == 0)
        return FALSE;
    // With nothing tracked, no bar is locked; with tracking, a null bar, a locked bar or an
    // unlisted bar is.
    return !pBar || IsLocked(pBar) || !IsTrackedBar(pBar);
}

CZMRCommandBar* CZMRMouseManager::GetLastTracked() const
{
    return m_arrTracked.GetSize() > 0 ? m_arrTracked[m_arrTracked.GetSize() - 1] : nullptr;
}

int CZMRMouseManager::HitTrackedBar(CZMRCommandBar* pBar, CPoint ptScreen, HWND hWndUnder)
{
    // A bar with no window never holds the point.
    if (!pBar->GetSafeHwnd())
        return 0;
    const int nHit = pBar->IsPointInside(ptScreen);
    if (nHit == -2)
        return -2;
    // A child window of the bar under the point counts as inside even when IsPointInside says no.
    if (nHit == 1 || (hWndUnder && ::IsChild(pBar->GetSafeHwnd(), hWndUnder)))
        return 1;
    return 0;
}

CZMRCommandBar* CZMRMouseManager::FindTrackedBarAt(CPoint ptScreen) const
{
    const HWND hWndUnder = ::WindowFromPoint(ptScreen);
    // Newest first, so the most recently opened popup wins where popups overlap.
    for (INT_PTR i = m_arrTracked.GetSize() - 1; i >= 0; i--)
    {
        if (HitTrackedBar(m_arrTracked[i], ptScreen, hWndUnder) == 1)
            return m_arrTracked[i];
    }
    return nullptr;
}

BOOL CZMRMouseManager::IsTrustedPoint(CPoint ptScreen, HWND hWndUnder) const
{
    for (INT_PTR i = 0; i < m_arrTrusted.GetSize(); i++)
    {
        const HWND hWnd = m_arrTrusted[i];
        CRect rcWindow;
        // Hidden trusted windows are skipped; the test uses the window rectangle, not the window
        // under the point.
        if (::IsWindowVisible(hWnd) && ::GetWindowRect(hWnd, &rcWindow) && rcWindow.PtInRect(ptScreen))
            return TRUE;
    }
    // Clicks into an input method's windows belong to the text being typed.
    return hWndUnder && (::GetClassLongPtrW(hWndUnder, GCL_STYLE) & CS_IME) != 0;
}

BOOL CZMRMouseManager::IsClickOutside(const CZMRCommandBar* pBar, UINT nMessage) const
{
    CPoint ptCursor;
    ::GetCursorPos(&ptCursor);
    return IsClickOutside(pBar, nMessage, ptCursor);
}

BOOL CZMRMouseManager::IsClickOutside(const CZMRCommandBar* pBar, UINT nMessage, CPoint ptScreen) const
{
    switch (nMessage)
    {
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_NCLBUTTONDOWN:
    case WM_NCRBUTTONDOWN:
        break;
    default:
        return FALSE;
    }
    if (CZMRCommandBar* pBarUnder = FindTrackedBarAt(ptScreen))
        return IsLocked(pBarUnder) && !(pBar && IsLocked(pBar));
    // Trusted windows shield a press only while something is tracked.
    if (m_arrTracked.GetSize() > 0 && IsTrustedPoint(ptScreen, ::WindowFromPoint(ptScreen)))
        return FALSE;
    return TRUE;
}

// ---------------------------------------------------------------- trusted windows

void CZMRMouseManager::AddTrustedWindow(HWND hWnd)
{
    // Duplicates are kept; each RemoveTrustedWindow call takes away one.
    m_arrTrusted.Add(hWnd);
}

void CZMRMouseManager::RemoveTrustedWindow(HWND hWnd)
{
    const int nIndex = m_arrTrusted.Find(hWnd);
    if (nIndex >= 0)
        m_arrTrusted.RemoveAt(nIndex);
}

// ---------------------------------------------------------------- mouse leave

void CZMRMouseManager::TrackMouseLeave(HWND hWnd)
{
    if (hWnd == m_hWndMouseLeave)
        return;
    // The old window is told synchronously, before the watch moves.
    if (m_hWndMouseLeave && ::IsWindow(m_hWndMouseLeave))
    {
        // The old window's timer goes too: left running it would later clear
        // the watch on the new window.
        ::KillTimer(m_hWndMouseLeave, TID_MOUSELEAVE);
        ::SendMessageW(m_hWndMouseLeave, WM_MOUSELEAVE, 0, 0);
    }
    m_hWndMouseLeave = hWnd;
    // A null window just ends the watch.
    if (hWnd)
        ::SetTimer(hWnd, TID_MOUSELEAVE, MOUSELEAVE_PERIOD, MouseLeaveTimerProc);
}

BOOL CZMRMouseManager::IsOwnerWindowActive(HWND hWnd)
{
    HWND hWndTop = hWnd;
    // Climbs to the top-level window, so a dialog it owns counts as active when it is in the
    // foreground.
    while (HWND hWndParent = ::GetParent(hWndTop))
        hWndTop = hWndParent;
    return ::GetForegroundWindow() == ::GetLastActivePopup(hWndTop);
}

void CZMRMouseManager::OnMouseLeaveTimer(HWND hWnd)
{
    if (hWnd != m_hWndMouseLeave || !::IsWindow(hWnd))
    {
        // A window no longer watched, or gone.
        ::KillTimer(hWnd, TID_MOUSELEAVE);
        // A timer on a window no longer watched is stopped without touching the current watch.
        if (hWnd == m_hWndMouseLeave)
            m_hWndMouseLeave = nullptr;
        return;
    }

    CPoint ptCursor;
    CRect rcWindow;
    ::GetCursorPos(&ptCursor);
    ::GetWindowRect(hWnd, &rcWindow);
    if (rcWindow.PtInRect(ptCursor))
    {
        // A top-level or popup window keeps the watch while the cursor is inside it; a child
        // window keeps it only while its top-level window is active.
        const BOOL bTopLevel = !::GetParent(hWnd) || (::GetWindowLongW(hWnd, GWL_STYLE) & WS_POPUP);
        if (bTopLevel || IsOwnerWindowActive(hWnd))
            return;
    }
    ::KillTimer(hWnd, TID_MOUSELEAVE);
    // Cleared before the post, so a WM_MOUSELEAVE handler that starts a new watch does not find
    // the old one.
    m_hWndMouseLeave = nullptr;
    ::PostMessageW(hWnd, WM_MOUSELEAVE, 0, 0);
}

void CALLBACK CZMRMouseManager::MouseLeaveTimerProc(HWND hWnd, UINT /*nMessage*/, UINT_PTR /*nIDEvent*/,
                                                    DWORD /*dwTime*/)
{
    // With no manager on the thread, the timer stops itself.
    if (CZMRMouseManager* pManager = FindThreadMouseManager())
        pManager->OnMouseLeaveTimer(hWnd);
    else
        ::KillTimer(hWnd, TID_MOUSELEAVE);
}

// ---------------------------------------------------------------- the hook

void CZMRMouseManager::ResetLastMousePoint()
{
    // -1,-1 makes sure the next move is never dropped as a repeat.
    m_ptLastMouse = CPoint(-1, -1);
    // Setting the cursor where it is makes the system send a fresh move, so
    // hot tracking resumes under the closed popups.
    CPoint ptCursor;
    if (::GetCursorPos(&ptCursor))
        ::SetCursorPos(ptCursor.x, ptCursor.y);
}

BOOL CZMRMouseManager::OnMouseHook(int nCode, WPARAM wParam, LPARAM lParam)
{
    // Only HC_ACTION events with a hook structure are handled; any other event goes down the
    // chain.
    if (nCode != HC_ACTION || !lParam)
        return FALSE;
    const UINT nMessage = UINT(wParam);
    const CPoint pt = reinterpret_cast<const MOUSEHOOKSTRUCT*>(lParam)->pt;

    // A fresh left or right press cancels any pending swallow.
    if (nMessage == WM_LBUTTONDOWN || nMessage == WM_RBUTTONDOWN)
        m_bSwallowNextButtonUp = FALSE;
    if ((nMessage == WM_LBUTTONUP || nMessage == WM_NCLBUTTONUP) && m_bSwallowNextButtonUp)
    {
        // The release of the click that expanded a menu reaches nobody.
        m_bSwallowNextButtonUp = FALSE;
        return TRUE;
    }

    // The system repeats moves where the mouse did not move; under open
    // popups they would only disturb hot tracking.
    if (m_arrTracked.GetSize() > 0 && IsMouseMove(nMessage) && pt == m_ptLastMouse)
        return TRUE;
    // Recorded even when nothing is tracked, so the first move after tracking starts is compared
    // with it.
    m_ptLastMouse = pt;

    if (m_arrTracked.GetSize() > 0)
        OnHookedMouseEvent(nMessage, pt);
    return FALSE;
}

void CZMRMouseManager::OnHookedMouseEvent(UINT nMessage, CPoint ptScreen)
{
    const HWND hWndUnder = ::WindowFromPoint(ptScreen);
    for (INT_PTR i = m_arrTracked.GetSize() - 1; i >= 0; i--)
    {
        CZMRCommandBar* pBar = m_arrTracked[i];
        if (HitTrackedBar(pBar, ptScreen, hWndUnder) != 1)
            continue;
        // A click on a locked parent popup closes the popups opened after it.
        if (IsLocked(pBar) && !IsMouseMove(nMessage) && !m_bSwallowNextButtonUp)
        {
            CloseUnlockedTracked();
            // 0,0 lets the next move through unless the cursor sits exactly at 0,0.
            m_ptLastMouse = CPoint(0, 0);
        }
        return;
    }
    // An event on a trusted or input-method window is left alone.
    if (IsTrustedPoint(ptScreen, hWndUnder))
        return;
    HandleTrackedMouseEvent(nMessage, ptScreen);
}

void CZMRMouseManager::HandleTrackedMouseEvent(UINT nMessage, CPoint ptScreen)
{
    if (IsMouseMove(nMessage))
    {
        // Hot tracking in the bars under the popups.
        for (CZMRCommandBar* pBar : CopyOf(m_arrTracked))
        {
            if (!IsTrackedBar(pBar) || IsLocked(pBar) || !pBar->GetSafeHwnd())
                continue;
            // Each bar gets the point in its own client coordinates.
            CPoint ptClient = ptScreen;
            pBar->ScreenToClient(&ptClient);
            pBar->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(ptClient.x, ptClient.y));
        }
        return;
    }
    if (IsButtonDown(nMessage))
    {
        // Any press outside the bars and trusted windows closes every tracked bar.
        CloseAllTracked();
        return;
    }
    // A left release closes them only when no bar field holds the focus as the tracked bars count
    // it.
    if ((nMessage == WM_LBUTTONUP || nMessage == WM_NCLBUTTONUP) && GetTrackedFocusCount() <= 0)
        CloseAllTracked();
}

LRESULT CALLBACK CZMRMouseManager::MouseHook(int nCode, WPARAM wParam, LPARAM lParam)
{
    // When memory runs out while the tracked bars take the event, it goes on
    // as if none had.
    BOOL bTaken = FALSE;
    ZMRRunInSystemCallback([&] {
        CZMRMouseManager* pManager = FindThreadMouseManager();
        bTaken = pManager && pManager->OnMouseHook(nCode, wParam, lParam);
    });
    // Returning nonzero keeps the message from its window; otherwise the next hook gets it.
    if (bTaken)
        return 1;
    return ::CallNextHookEx(nullptr, nCode, wParam, lParam);
}
