// A child of the tab client whose handler takes the client away (it closes
// the frame, or detaches the client) while the client, one of its groups or
// their paint manager is still inside the call that reached the child: the
// layout of the groups that tells the child its new place or size, or the
// child's activation. Each case runs under a freed-memory guard made before
// the frame, so a read of what went faults at once and is counted, also
// where the system swallows it.
#include "TabClientTestSupport.h"
#include "AllocationFaults.h"
#include "CInputScript.h"
#include "CTestInput.h"
#include <functional>

namespace
{
// The child armed by a case: at its next such message its handler takes the
// client away.
WNDPROC g_pfnArmedChildProc = nullptr;
UINT g_nArmedMessage = 0;
std::function<void()> g_onArmedMessage;

LRESULT CALLBACK TakeClientAwayAt(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    const LRESULT lResult = ::CallWindowProcW(g_pfnArmedChildProc, hWnd, message, wParam, lParam);
    // An activation counts for the child that is activated.
    const bool bActivated = message != WM_MDIACTIVATE || reinterpret_cast<HWND>(lParam) == hWnd;
    if (message == g_nArmedMessage && bActivated && g_onArmedMessage)
    {
        const std::function<void()> fn = std::move(g_onArmedMessage);
        g_onArmedMessage = nullptr;
        fn();
    }
    return lResult;
}

// A frame with two children, One and Two (maximised when asked), and a
// strip the program may show the tabs in instead of the client's groups (as
// a bar's control does), which outlives the frame.
struct Scene
{
    explicit Scene(bool bTwoMaximised)
    {
        pOne = f.AddChild(L"One");
        pTwo = f.m_pHost->AddChild(L"Two", bTwoMaximised);
        CTabClientHost::Pump();
    }
    CZMRTabClientWnd::CWorkspace barStrip;
    CTabClientFixture f;
    CMDIChildWnd* pOne;
    CMDIChildWnd* pTwo;
};

using Arm = std::function<void(CWnd* pChild)>;

struct Case
{
    const char* name;
    UINT nMessage;   // the child's message whose handler does it
    bool bDestroy;   // closes the frame; else detaches the client
    // Sets the frame up, arms the child whose handler does it, and makes
    // the client reach it.
    std::function<void(Scene& s, const Arm& arm)> run;
    bool bTwoMaximised;
};

void RunCases(std::initializer_list<Case> cases)
{
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        AllocationFaults::FreedMemoryGuard guard;
        Scene s(c.bTwoMaximised);
        const HWND hWndFrame = s.f.m_pHost->GetSafeHwnd();
        const Arm arm = [&](CWnd* pChild) {
            g_nArmedMessage = c.nMessage;
            g_onArmedMessage = [&] {
                if (c.bDestroy)
                {
                    s.f.m_pHost->DestroyWindow();
                    s.f.m_pHost = nullptr;
                }
                else
                {
                    s.f.Client().DetachFromFrame();
                }
            };
            g_pfnArmedChildProc = reinterpret_cast<WNDPROC>(::SetWindowLongPtrW(
                pChild->GetSafeHwnd(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&TakeClientAwayAt)));
        };
        c.run(s, arm);
        CTabClientHost::Pump();
        EXPECT_EQ(nullptr, g_onArmedMessage) << "the handler did not run";
        EXPECT_EQ(c.bDestroy, !::IsWindow(hWndFrame));
        EXPECT_EQ(0, guard.AccessViolations()) << guard.FirstFaultAt();
        g_onArmedMessage = nullptr;
    }
}
}

// The program changes the client: a tab into a new group, the last tab out
// of a group, the strips' position or style, the selection, the active
// group, the strip the tabs show in. The groups are laid out again, the
// children told of their new place or size, and One's handler closes the
// frame (its paint manager going with the client), or detaches the client.
TEST(TabClientTakenAway, AChildsHandlerThatTakesTheClientAwayLeavesNothingGoneTouched)
{
    auto moveTwoRight = [](Scene& s) {
        s.f.Client().MoveItemToGroup(s.f.Tab(s.pTwo), s.f.Group(0), CZMRTabClientWnd::dropNewRight);
    };
    RunCases({
        { "a move into a new group: a resize destroys the frame", WM_SIZE, true,
          [&](Scene& s, const Arm& arm) {
              arm(s.pOne);
              moveTwoRight(s);
          } },
        { "a move into a new group: a resize detaches the client", WM_SIZE, false,
          [&](Scene& s, const Arm& arm) {
              arm(s.pOne);
              moveTwoRight(s);
          } },
        { "the last tab of a group taken out: a resize destroys the frame", WM_SIZE, true,
          [&](Scene& s, const Arm& arm) {
              moveTwoRight(s);
              arm(s.pOne);
              s.f.Group(1)->DeleteItem(0);
          } },
        { "the strips turned to the left: a resize destroys the frame", WM_SIZE, true,
          [](Scene& s, const Arm& arm) {
              arm(s.pOne);
              s.f.Client().GetPaintManager()->SetPosition(zmrTabPositionLeft);
          } },
        // The strips hear of the style's colours first, then of the style.
        { "another tab style: a place handler destroys the frame", WM_WINDOWPOSCHANGING, true,
          [](Scene& s, const Arm& arm) {
              arm(s.pOne);
              s.f.Client().GetPaintManager()->SetAppearance(2);
          } },
        { "another tab selected: a place handler destroys the frame", WM_WINDOWPOSCHANGING, true,
          [](Scene& s, const Arm& arm) {
              arm(s.pOne);
              s.f.Group(0)->SetCurSel(0);
          } },
        // The group that is no longer the active one lays the groups out first.
        { "another group made active: a place handler destroys the frame", WM_WINDOWPOSCHANGING, true,
          [&](Scene& s, const Arm& arm) {
              moveTwoRight(s);
              ASSERT_EQ(s.f.Group(1), s.f.Client().GetActiveWorkspace());
              arm(s.pOne);
              s.f.Client().SetActiveWorkspace(s.f.Group(0));
          } },
        // The children take the whole client as the strip takes the tabs.
        { "the tabs shown on a strip of the program's: a resize destroys the frame", WM_SIZE, true,
          [](Scene& s, const Arm& arm) {
              arm(s.pOne);
              s.f.Client().SetHostedWorkspace(&s.barStrip);
          } },
    });
}

// Input reaches the client: a click on One's tab activates it, a press on a
// tab (neither reordering nor selecting on press) lays its group out before
// the client takes the mouse, a dragged tab changes places, the client is
// resized with a maximised child, a drag's outline starts with a child's
// view to be painted. The child's handler closes the frame.
TEST(TabClientTakenAway, AChildsHandlerThatClosesTheFrameAsInputReachesTheClientLeavesNothingGoneTouched)
{
    auto click = [](Scene& s, CWnd* pChild) {
        CTestInput::MoveTo(s.f.Client().GetSafeHwnd(), s.f.Tab(pChild)->GetRect().CenterPoint());
        CTabClientHost::Pump();
        CTestInput::Button(VK_LBUTTON, true);
        CTestInput::Button(VK_LBUTTON, false);
    };
    RunCases({
        { "an activation by a click", WM_MDIACTIVATE, true,
          [&](Scene& s, const Arm& arm) {
              arm(s.pOne);
              click(s, s.pOne);
          } },
        { "a press on a tab", WM_WINDOWPOSCHANGING, true,
          [&](Scene& s, const Arm& arm) {
              s.f.Client().EnableReorder(FALSE);
              s.f.Client().GetPaintManager()->m_bSelectOnPress = FALSE;
              arm(s.pOne);
              click(s, s.pOne);
          } },
        // Armed once the drag runs: its start lays the group out too.
        { "a dragged tab changing places", WM_WINDOWPOSCHANGING, true,
          [](Scene& s, const Arm& arm) {
              const HWND hWndClient = s.f.Client().GetSafeHwnd();
              CPoint pt = s.f.Tab(s.pOne)->GetRect().CenterPoint();
              CPoint ptTwo = s.f.Tab(s.pTwo)->GetRect().CenterPoint();
              ::ClientToScreen(hWndClient, &pt);
              ::ClientToScreen(hWndClient, &ptTwo);
              bool bInDrag = false;
              CInputScript script;
              script.PressAndPlay(pt,
                                  { MoveTo(CPoint(pt.x + 1, pt.y)), Check([&] {
                                        bInDrag = ::GetCapture() == hWndClient;
                                        arm(s.pOne);
                                    }),
                                    MoveTo(ptTwo), MoveTo(CPoint(ptTwo.x + 1, ptTwo.y)), Do(CInputStep::release) },
                                  nullptr);
              EXPECT_TRUE(bInDrag);
          } },
        // The painting still due is done as the outline starts, inside the
        // move that leaves the strip.
        { "a child's view painted as a drag's outline starts", WM_PAINT, true,
          [](Scene& s, const Arm& arm) {
              const HWND hWndClient = s.f.Client().GetSafeHwnd();
              CPoint pt = s.f.Tab(s.pOne)->GetRect().CenterPoint();
              CRect rcClient;
              ::GetClientRect(hWndClient, rcClient);
              CPoint ptMiddle = rcClient.CenterPoint();
              ::ClientToScreen(hWndClient, &pt);
              ::ClientToScreen(hWndClient, &ptMiddle);
              CWnd* pView = CWnd::FromHandle(::GetWindow(s.pOne->GetSafeHwnd(), GW_CHILD));
              bool bInDrag = false;
              CInputScript script;
              script.PressAndPlay(pt,
                                  { MoveTo(CPoint(pt.x + 1, pt.y)), Check([&] {
                                        bInDrag = ::GetCapture() == hWndClient;
                                        arm(pView);
                                        ::InvalidateRect(pView->GetSafeHwnd(), nullptr, FALSE);
                                        CTestInput::MoveTo(ptMiddle);
                                    }),
                                    MoveTo(CPoint(ptMiddle.x + 1, ptMiddle.y)), Do(CInputStep::release) },
                                  nullptr);
              EXPECT_TRUE(bInDrag);
          } },
        { "the client resized with a maximised child", WM_SIZE, true,
          [](Scene& s, const Arm& arm) {
              const HWND hWndClient = s.f.Client().GetSafeHwnd();
              CRect rc;
              ::GetWindowRect(hWndClient, rc);
              arm(s.pTwo);
              ::SetWindowPos(hWndClient, nullptr, 0, 0, rc.Width() - 40, rc.Height() - 40, SWP_NOMOVE | SWP_NOZORDER);
          },
          true },
    });
}
