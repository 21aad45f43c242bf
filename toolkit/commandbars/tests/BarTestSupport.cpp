/*
 * Helpers shared by the bar tests: the fill theme's drawing, a probe bar that lays out its probes
 * before its window exists, and functions that drive real input and pump the thread's messages.
 * The input helpers pump after each step so the bar's handlers run before the next one.
 * ExpectClosedAndUnread watches the frame's memory around a step, then checks that the frame was
 * freed and that the guard counted no new faults.
 */
#include "BarTestSupport.h"
#include "CZMRControls.h"
#include "CZMRMouseManager.h"
#include "CTestInput.h"
#include "PointerLeave.h"
#include "AllocationFaults.h"

void CFillTheme::PaintBarBackground(CDC* pDC, CZMRCommandBar* pBar)
{
    CRect rc;
    pBar->GetClientRect(&rc);
    pDC->FillSolidRect(rc, m_clrBack);
}

CSize CFillTheme::DrawSeparator(CDC* pDC, CZMRCommandBar*, CZMRControl* pControl, BOOL bDraw)
{
    if (bDraw)
    {
        const CRect rc = pControl->GetRect();
        // A one-pixel line two pixels left of the control: for a control at left 50 it falls on x
        // = 48.
        pDC->FillSolidRect(rc.left - 2, rc.top, 1, rc.Height(), m_clrSeparator);
    }
    // The measuring call (bDraw FALSE) and the drawing call get the same 4 x 4.
    return CSize(4, 4);
}

BOOL CProbeBar::Create(CWnd* pParent, CRect rc, int nControls)
{
    // Ids start at 100: probe 2 gets id 102 and the slot from x 52 to 72.
    for (int i = 0; i < nControls; i++)
    {
        auto* pControl = new CProbeControl;
        GetControls()->AddControl(pControl, 100 + i);
        pControl->SetRect(Slot(i));
    }
    // CS_DBLCLKS lets the window get the double-click messages that DoubleClickAt produces.
    return CreateEx(0, AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursor(nullptr, IDC_ARROW)), L"bar",
                    WS_CHILD | WS_VISIBLE, rc, pParent, 0);
}

void PumpPendingMessages()
{
    MSG msg;
    while (::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE))
    {
        ::TranslateMessage(&msg);
        ::DispatchMessage(&msg);
    }
}

bool CPopupCloser::s_bShown = false;

CPopupCloser::CPopupCloser()
{
    // The flag is static and shared by every closer; each new closer clears it.
    s_bShown = false;
    // A popup runs its own loop, which dispatches the timer.
    m_nTimer = ::SetTimer(nullptr, 0, 20, [](HWND, UINT, UINT_PTR, DWORD) {
        CZMRMouseManager* pMouseManager = CZMRMouseManager::GetThreadMouseManager();
        CZMRCommandBar* pTracked = pMouseManager->GetLastTracked();
        // Only a popup bar is closed, so the test's own bars are left alone.
        if (pTracked && pTracked->IsPopupBar())
        {
            s_bShown = true;
            pMouseManager->CloseAllTracked();
        }
    });
}

CPopupCloser::~CPopupCloser()
{
    ::KillTimer(nullptr, m_nTimer);
}

void ClickAt(CPoint ptScreen)
{
    CTestInput::MoveTo(ptScreen);
    PumpPendingMessages();
    CTestInput::Button(VK_LBUTTON, true);
    PumpPendingMessages();
    CTestInput::Button(VK_LBUTTON, false);
    PumpPendingMessages();
}

void DoubleClickAt(CPoint ptScreen)
{
    CTestInput::MoveTo(ptScreen);
    PumpPendingMessages();
    // Both press and release pairs go in before any pumping, so the system sees them close
    // together and reports a double click.
    for (int i = 0; i < 2; i++)
    {
        CTestInput::Button(VK_LBUTTON, true);
        CTestInput::Button(VK_LBUTTON, false);
    }
    PumpPendingMessages();
}

void ReleaseAltElsewhere()
{
    // A non-negative state means Alt is not held, so there is nothing to release.
    if (::GetAsyncKeyState(VK_MENU) >= 0)
        return;
    const HWND hCatcher =
        ::CreateWindowExW(0, L"STATIC", L"", WS_POPUP | WS_VISIBLE, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    ::SetForegroundWindow(hCatcher);
    ::SetFocus(hCatcher);
    CTestInput::Key(VK_MENU, false);
    PumpPendingMessages();
    ::DestroyWindow(hCatcher);
}

bool PumpUntil(const std::function<bool()>& condition, DWORD dwSafetyMs)
{
    const DWORD dwStart = ::GetTickCount();
    while (!condition())
    {
        // Unsigned subtraction keeps the elapsed time right even if the tick count wraps.
        if (::GetTickCount() - dwStart > dwSafetyMs)
            return false;
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
        PumpPendingMessages();
    }
    return true;
}

bool PumpUntilNoLeaveIsPending()
{
    const bool bHeard = PumpUntil([] { return !IsAPointerLeavePending(); });
    // One more pump lets messages posted while the leave was handled run before returning.
    PumpPendingMessages();
    return bHeard;
}

void ExpectClosedAndUnread(const AllocationFaults::FreedMemoryGuard& guard, CWnd* pFrame, const bool& bClosed,
                           const std::function<void()>& step)
{
    const HWND hWndFrame = pFrame->GetSafeHwnd();
    const long nFaultsBefore = guard.AccessViolations();
    AllocationFaults::WatchFrees({pFrame});
    step();
    const std::vector<const void*> freed = AllocationFaults::WatchedFrees();
    // Watching stops here, so frees made later are not counted against this step.
    AllocationFaults::WatchFrees({});

    EXPECT_TRUE(bClosed) << "the handler was not reached";
    EXPECT_FALSE(::IsWindow(hWndFrame));
    EXPECT_EQ(std::vector<const void*>{pFrame}, freed) << "the frame went with its window";
    EXPECT_EQ(guard.AccessViolations(), nFaultsBefore)
        << "freed memory was read after the close, first at " << guard.FirstFaultAt();
}
