// A child of the tab client whose handler of its new place or size closes
// the frame, and the tab client with it, while the client or one of its
// strips is still inside the call that moved the child: the program changes
// the strips' position, a tab is pressed or dragged, the client is resized
// with a maximised child. Nothing that went is touched afterwards.
#include "TabClientTestSupport.h"
#include "AllocationFaults.h"
#include "CInputScript.h"
#include "CTestInput.h"
#include <functional>

namespace
{
WNDPROC g_pfnChildProc = nullptr;
UINT g_nChildMessage = 0;
std::function<void()> g_onChildMessage;

LRESULT CALLBACK CloseOnMessage(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    const LRESULT lResult = ::CallWindowProcW(g_pfnChildProc, hWnd, message, wParam, lParam);
    if (message == g_nChildMessage && g_onChildMessage)
    {
        std::function<void()> fn = std::move(g_onChildMessage);
        g_onChildMessage = nullptr;
        fn();
    }
    return lResult;
}

// Arms the child: at its next nMessage the frame goes.
void CloseFrameAt(CTabClientFixture& f, CWnd* pChild, UINT nMessage)
{
    g_nChildMessage = nMessage;
    g_onChildMessage = [&f] {
        f.m_pHost->DestroyWindow();
        f.m_pHost = nullptr;
    };
    g_pfnChildProc = reinterpret_cast<WNDPROC>(
        ::SetWindowLongPtrW(pChild->GetSafeHwnd(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&CloseOnMessage)));
}
}

// The program turns the strips to the left: every child is resized, and the
// first one's handler closes the frame. The client's paint manager goes with
// it while it is still telling its strips.
TEST(TabClientChildGoes, AResizeHandlerThatClosesTheFrameAsTheProgramTurnsTheStrips)
{
    AllocationFaults::FreedMemoryGuard guard;
    CTabClientFixture f;
    CMDIChildWnd* pOne = f.AddChild(L"One");
    f.AddChild(L"Two");
    const HWND hWndFrame = f.m_pHost->GetSafeHwnd();
    CloseFrameAt(f, pOne, WM_SIZE);
    f.Client().GetPaintManager()->SetPosition(zmrTabPositionLeft);
    CTabClientHost::Pump();
    EXPECT_EQ(nullptr, g_onChildMessage) << "the handler did not run";
    EXPECT_FALSE(::IsWindow(hWndFrame));
    EXPECT_EQ(0, guard.AccessViolations()) << guard.FirstFaultAt();
    g_onChildMessage = nullptr;
}

// With reordering and select-on-press off, a press on a tab lays the group
// out before the client takes the mouse; a child told of its place then
// closes the frame.
TEST(TabClientChildGoes, APlaceHandlerThatClosesTheFrameAsATabIsPressed)
{
    AllocationFaults::FreedMemoryGuard guard;
    CTabClientFixture f;
    CMDIChildWnd* pOne = f.AddChild(L"One");
    f.AddChild(L"Two");
    f.Client().EnableReorder(FALSE);
    f.Client().GetPaintManager()->m_bSelectOnPress = FALSE;
    CTabClientHost::Pump();
    const HWND hWndFrame = f.m_pHost->GetSafeHwnd();
    const HWND hWndClient = f.Client().GetSafeHwnd();
    const CPoint pt = f.Tab(pOne)->GetRect().CenterPoint();
    CloseFrameAt(f, pOne, WM_WINDOWPOSCHANGING);
    CTestInput::MoveTo(hWndClient, pt);
    CTabClientHost::Pump();
    CTestInput::Button(VK_LBUTTON, true);
    CTestInput::Button(VK_LBUTTON, false);
    CTabClientHost::Pump();
    EXPECT_EQ(nullptr, g_onChildMessage) << "the handler did not run";
    EXPECT_FALSE(::IsWindow(hWndFrame));
    EXPECT_EQ(0, guard.AccessViolations()) << guard.FirstFaultAt();
    g_onChildMessage = nullptr;
}

// A tab dragged over its neighbour changes places with it; the group's
// layout tells the dragged tab's child its place again, and its handler
// closes the frame.
TEST(TabClientChildGoes, APlaceHandlerThatClosesTheFrameAsADraggedTabChangesPlaces)
{
    AllocationFaults::FreedMemoryGuard guard;
    CTabClientFixture f;
    CMDIChildWnd* pOne = f.AddChild(L"One");
    CMDIChildWnd* pTwo = f.AddChild(L"Two");
    const HWND hWndFrame = f.m_pHost->GetSafeHwnd();
    const HWND hWndClient = f.Client().GetSafeHwnd();
    CPoint pt = f.Tab(pOne)->GetRect().CenterPoint();
    CPoint ptTwo = f.Tab(pTwo)->GetRect().CenterPoint();
    ::ClientToScreen(hWndClient, &pt);
    ::ClientToScreen(hWndClient, &ptTwo);
    bool bInDrag = false;
    CInputScript script;
    script.PressAndPlay(pt,
                        { MoveTo(CPoint(pt.x + 1, pt.y)), Check([&] {
                              bInDrag = ::GetCapture() == hWndClient;
                              CloseFrameAt(f, pOne, WM_WINDOWPOSCHANGING);
                          }),
                          MoveTo(ptTwo), MoveTo(CPoint(ptTwo.x + 1, ptTwo.y)), Do(CInputStep::release) },
                        nullptr);
    CTabClientHost::Pump();
    EXPECT_TRUE(bInDrag);
    EXPECT_EQ(nullptr, g_onChildMessage) << "the handler did not run";
    EXPECT_FALSE(::IsWindow(hWndFrame));
    EXPECT_EQ(0, guard.AccessViolations()) << guard.FirstFaultAt();
    g_onChildMessage = nullptr;
}

// The client is resized with a maximised child: the child's handler of its
// new size closes the frame before the client lays its groups out.
TEST(TabClientChildGoes, AResizeHandlerOfAMaximisedChildThatClosesTheFrameAsTheClientIsResized)
{
    AllocationFaults::FreedMemoryGuard guard;
    CTabClientFixture f;
    f.AddChild(L"One");
    CMDIChildWnd* pTwo = f.m_pHost->AddChild(L"Two", TRUE);
    CTabClientHost::Pump();
    const HWND hWndFrame = f.m_pHost->GetSafeHwnd();
    const HWND hWndClient = f.Client().GetSafeHwnd();
    CRect rc;
    ::GetWindowRect(hWndClient, rc);
    CloseFrameAt(f, pTwo, WM_SIZE);
    ::SetWindowPos(hWndClient, nullptr, 0, 0, rc.Width() - 40, rc.Height() - 40, SWP_NOMOVE | SWP_NOZORDER);
    CTabClientHost::Pump();
    EXPECT_EQ(nullptr, g_onChildMessage) << "the handler did not run";
    EXPECT_FALSE(::IsWindow(hWndFrame));
    EXPECT_EQ(0, guard.AccessViolations()) << guard.FirstFaultAt();
    g_onChildMessage = nullptr;
}
