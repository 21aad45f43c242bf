// Tabs of the tab client dragged by real input on the test's own desktop:
// reordered in their strip, dropped into another group or into a new one,
// the drop targets offered on the way, the group menu of a drop on no
// target, and how the drag ends on Escape and WM_QUIT.
#include "TabClientTestSupport.h"
#include "TabLoopPump.h"
#include "CGuarded.h"
#include "AllocationFaults.h"
#include "CInputScript.h"
#include "CTestInput.h"
#include "CZMRMouseManager.h"
#include "CZMRCommandBar.h"
#include "CZMRControls.h"
#include <functional>

namespace
{
// A child that closes itself as it is activated (a document whose activation
// finds its file gone).
WNDPROC g_pfnChildProc = nullptr;
LRESULT CALLBACK CloseOnActivation(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    const LRESULT lResult = ::CallWindowProcW(g_pfnChildProc, hWnd, message, wParam, lParam);
    if (message == WM_MDIACTIVATE && reinterpret_cast<HWND>(lParam) == hWnd)
        ::SendMessageW(::GetParent(hWnd), WM_MDIDESTROY, reinterpret_cast<WPARAM>(hWnd), 0);
    return lResult;
}

class TabClientDragTest : public ::testing::Test, public CTabClientFixture
{
protected:
    TabClientDragTest()
    {
        m_pOne = AddChild(L"One");
        m_pTwo = AddChild(L"Two");
        m_pThree = AddChild(L"Three");
    }

    // Presses the left button on the tab (its window's WM_LBUTTONDOWN starts
    // the drag) and plays the steps inside the drag, one every 10 ms.
    // Returns whether a WM_QUIT came out.
    bool Drag(CZMRTabManagerItem* pTab, std::vector<CInputStep> steps)
    {
        const HWND hWndClient = Client().GetSafeHwnd();
        CTestInput::MoveTo(hWndClient, pTab->GetRect().CenterPoint());
        CTabClientHost::Pump();
        m_script.Start(std::move(steps));
        CTestInput::Button(VK_LBUTTON, true);
        const int nQuit = PumpWhileScripted([&]() { return !m_script.Finished() || ::GetCapture() == hWndClient; });
        const bool bQuit = nQuit != -1;
        EXPECT_TRUE(!bQuit || nQuit == 7) << nQuit;
        m_script.Stop();
        CTestInput::Button(VK_LBUTTON, false);
        CTabClientHost::Pump();
        EXPECT_TRUE(m_script.Finished()) << "the drag ended before its script did";
        EXPECT_NE(hWndClient, ::GetCapture());
        EXPECT_FALSE(Client().IsFeedbackShown());
        ::ReleaseCapture();
        return bQuit;
    }
    // Runs the recorder set for the test, inside the drag.
    CInputStep Record()
    {
        return Check([this]() {
            if (m_onRecord)
                m_onRecord();
        });
    }
    // A move to a point of the tab client.
    CInputStep MoveTo(CPoint pt)
    {
        Client().ClientToScreen(&pt);
        return ::MoveTo(pt);
    }
    // Where the pointer is over a group, from its right and bottom edges.
    CPoint NearRight(int nGroup, int nInset)
    {
        const CRect rc = Group(nGroup)->GetControlRect();
        return CPoint(rc.right - nInset, rc.CenterPoint().y);
    }
    CPoint NearBottom(int nGroup, int nInset)
    {
        const CRect rc = Group(nGroup)->GetControlRect();
        return CPoint(rc.CenterPoint().x, rc.bottom - nInset);
    }
    // Records the drop action, target group and outline during the drag.
    void RecordTarget()
    {
        m_onRecord = [this]() {
            m_nAction = Client().GetDropAction();
            m_nTarget = Client().FindWorkspaceIndex(Client().GetDropTarget());
            m_rcFeedback = Client().GetFeedbackRect();
            m_bFeedback = Client().IsFeedbackShown();
        };
    }

    // Gives the child, in the same place, a tab whose memory cannot be read
    // once it is freed. The new tab comes in before the old one goes, so that
    // its group is never empty.
    void GuardTab(CMDIChildWnd* pChild)
    {
        CZMRTabManagerItem* pOld = Tab(pChild);
        CZMRTabManager* pGroup = pOld->GetTabManager();
        const int nIndex = pOld->GetIndex();
        CZMRTabManagerItem* pNew = pGroup->AddItem(nIndex + 1, new CGuarded<CZMRTabManagerItem>);
        pNew->SetData(reinterpret_cast<DWORD_PTR>(pChild->GetSafeHwnd()));
        pNew->SetCaption(pOld->GetCaption());
        pGroup->DeleteItem(nIndex);
        CTabClientHost::Pump();
        ASSERT_EQ(pNew, Tab(pChild));
    }
    // A group's titles in order, the selection left out.
    std::vector<std::wstring> Titles(int nGroup)
    {
        std::vector<std::wstring> titles;
        for (int i = 0; Group(nGroup) && i < Group(nGroup)->GetItemCount(); i++)
            titles.push_back((LPCTSTR)Group(nGroup)->GetItem(i)->GetCaption());
        return titles;
    }

    CMDIChildWnd* m_pOne;
    CMDIChildWnd* m_pTwo;
    CMDIChildWnd* m_pThree;
    std::function<void()> m_onRecord;
    int m_nAction = -1;
    int m_nTarget = -2;
    CRect m_rcFeedback;
    BOOL m_bFeedback = FALSE;
    CInputScript m_script;
};
}

TEST_F(TabClientDragTest, DraggingInsideTheStripReorders)
{
    const CPoint ptThree = Tab(m_pThree)->GetRect().CenterPoint();
    Drag(Tab(m_pOne), { MoveTo(ptThree), Do(CInputStep::release) });
    EXPECT_EQ(TabList({ L"Three", L"Two", L"[One]" }), Tabs(0));
    EXPECT_EQ(m_pOne->GetSafeHwnd(), Active());
    EXPECT_EQ(1, Client().GetWorkspaceCount());
}

TEST_F(TabClientDragTest, DroppingNearTheRightEdgeMakesANewGroupThere)
{
    RecordTarget();
    Drag(Tab(m_pOne), { MoveTo(NearRight(0, 10)), Record(), Do(CInputStep::release) });
    // On the way: the right half of the only group.
    EXPECT_TRUE(m_bFeedback);
    EXPECT_EQ(CZMRTabClientWnd::dropNewRight, m_nAction);
    EXPECT_EQ(0, m_nTarget);
    EXPECT_EQ(ClientWidth() / 2, m_rcFeedback.left);
    EXPECT_EQ(ClientWidth(), m_rcFeedback.right);

    ASSERT_EQ(2, Client().GetWorkspaceCount());
    EXPECT_EQ(TabList({ L"Two", L"[Three]" }), Tabs(0));
    EXPECT_EQ(TabList({ L"[One]" }), Tabs(1));
    EXPECT_EQ(m_pOne->GetSafeHwnd(), Active());
    EXPECT_EQ(Group(1), Client().GetActiveWorkspace());
    const int nHalf = (ClientWidth() - Client().GetSplitterSize()) / 2;
    EXPECT_NEAR(nHalf, Group(0)->GetControlRect().Width(), 1);
    EXPECT_NEAR(nHalf, Group(1)->GetControlRect().Width(), 1);
    EXPECT_EQ(Group(1)->GetClientRect(), ChildRect(m_pOne));
}

TEST_F(TabClientDragTest, DroppingOnAnotherGroupsHeaderMovesTheTabThereAndDropsTheEmptiedGroup)
{
    Client().MoveItemToGroup(Tab(m_pThree), Group(0), CZMRTabClientWnd::dropNewRight);
    ASSERT_EQ(2, Client().GetWorkspaceCount());
    RecordTarget();
    const CRect rcHeader = Group(0)->GetHeaderRect();
    const CPoint ptHeader(rcHeader.right - 5, rcHeader.CenterPoint().y);
    Drag(Tab(m_pThree), { MoveTo(CPoint(ptHeader.x, ptHeader.y + 60)), MoveTo(ptHeader), Record(),
                          Do(CInputStep::release) });
    EXPECT_EQ(CZMRTabClientWnd::dropGroup, m_nAction);
    EXPECT_EQ(0, m_nTarget);
    EXPECT_EQ(1, Client().GetWorkspaceCount());
    EXPECT_EQ(TabList({ L"One", L"Two", L"[Three]" }), Tabs(0));
    EXPECT_EQ(ClientWidth(), Group(0)->GetControlRect().Width());
}

TEST_F(TabClientDragTest, SideBySideGroupsOfferNoNewGroupBelow)
{
    Client().MoveItemToGroup(Tab(m_pThree), Group(0), CZMRTabClientWnd::dropNewRight);
    RecordTarget();
    // Near the bottom of the first group: only "somewhere in the client".
    Drag(Tab(m_pOne), { MoveTo(NearBottom(0, 10)), Record(), Key(VK_ESCAPE, true), Key(VK_ESCAPE, false) });
    EXPECT_TRUE(m_bFeedback);
    EXPECT_EQ(CZMRTabClientWnd::dropClient, m_nAction);
    EXPECT_EQ(-1, m_nTarget);
    EXPECT_TRUE(m_rcFeedback.IsRectEmpty());
    // Escape drops nothing.
    EXPECT_EQ(2, Client().GetWorkspaceCount());
    EXPECT_EQ(2u, Tabs(0).size());

    // The right edge of the first group is still offered.
    Drag(Tab(m_pOne), { MoveTo(NearRight(0, 10)), Record(), Key(VK_ESCAPE, true), Key(VK_ESCAPE, false) });
    EXPECT_EQ(CZMRTabClientWnd::dropNewRight, m_nAction);
    EXPECT_EQ(0, m_nTarget);
}

TEST_F(TabClientDragTest, OneGroupOffersBothEdgesButNotToItsOnlyTab)
{
    RecordTarget();
    Drag(Tab(m_pTwo), { MoveTo(NearBottom(0, 10)), Record(), Key(VK_ESCAPE, true), Key(VK_ESCAPE, false) });
    EXPECT_EQ(CZMRTabClientWnd::dropNewBelow, m_nAction);
    const CRect rcGroup = Group(0)->GetControlRect();
    EXPECT_EQ(CRect(rcGroup.left, rcGroup.top + rcGroup.Height() / 2, rcGroup.right, rcGroup.bottom), m_rcFeedback);

    // Outside the client: no drop at all.
    Drag(Tab(m_pTwo), { MoveTo(CPoint(-40, -40)), Record(), Key(VK_ESCAPE, true), Key(VK_ESCAPE, false) });
    EXPECT_EQ(CZMRTabClientWnd::dropNone, m_nAction);

    // The only tab of a group may go nowhere but its own strip.
    Client().MoveItemToGroup(Tab(m_pThree), Group(0), CZMRTabClientWnd::dropNewBelow);
    Drag(Tab(m_pThree), { MoveTo(NearBottom(1, 10)), Record(), Key(VK_ESCAPE, true), Key(VK_ESCAPE, false) });
    EXPECT_EQ(CZMRTabClientWnd::dropClient, m_nAction);
    EXPECT_EQ(2, Client().GetWorkspaceCount());
}

TEST_F(TabClientDragTest, WithGroupsOffDraggingOutsideOnlyReorders)
{
    Client().EnableGroups(FALSE);
    RecordTarget();
    const CPoint ptThree = Tab(m_pThree)->GetRect().CenterPoint();
    Drag(Tab(m_pOne), { MoveTo(ptThree), MoveTo(NearRight(0, 10)), Record(), Do(CInputStep::release) });
    EXPECT_FALSE(m_bFeedback);
    EXPECT_EQ(1, Client().GetWorkspaceCount());
    EXPECT_EQ(TabList({ L"Three", L"Two", L"[One]" }), Tabs(0));
}

TEST_F(TabClientDragTest, TheOnlyTabOfTheOnlyGroupIsJustActivated)
{
    m_pTwo->MDIDestroy();
    m_pThree->MDIDestroy();
    CTabClientHost::Pump();
    ASSERT_EQ(TabList({ L"[One]" }), Tabs(0));
    const CPoint ptRight = NearRight(0, 10);
    Drag(Tab(m_pOne), { MoveTo(ptRight), Do(CInputStep::release) });
    EXPECT_EQ(1, Client().GetWorkspaceCount());
    EXPECT_EQ(TabList({ L"[One]" }), Tabs(0));
    EXPECT_EQ(m_pOne->GetSafeHwnd(), Active());
}

TEST_F(TabClientDragTest, WmQuitEndsTheDragWithoutADropAndReachesTheOuterLoop)
{
    RecordTarget();
    const bool bQuit = Drag(Tab(m_pOne), { MoveTo(NearRight(0, 10)), Record(), Do(CInputStep::quit) });
    EXPECT_TRUE(bQuit);
    EXPECT_EQ(CZMRTabClientWnd::dropNewRight, m_nAction);
    EXPECT_EQ(1, Client().GetWorkspaceCount());
}

TEST_F(TabClientDragTest, ADropOnNoTargetOpensTheGroupMenu)
{
    std::vector<int> menu;
    m_onRecord = [&menu]() {
        CZMRMouseManager* pMouse = CZMRMouseManager::GetThreadMouseManager();
        if (pMouse->GetTrackedCount() == 0)
            return;
        CZMRControls* pControls = pMouse->GetTrackedAt(0)->GetControls();
        for (int i = 0; i < pControls->GetCount(); i++)
        {
            if (pControls->GetAt(i)->IsVisible())
                menu.push_back(pControls->GetAt(i)->GetID());
        }
        pMouse->CloseAllTracked();
    };
    // Two side-by-side groups; the bottom of the first is no target.
    Client().MoveItemToGroup(Tab(m_pThree), Group(0), CZMRTabClientWnd::dropNewRight);
    m_pHost->MDIActivate(m_pOne);
    Drag(Tab(m_pOne), { MoveTo(NearBottom(0, 10)), Do(CInputStep::release), Record() });
    // The commands that apply to One, then the closing item.
    EXPECT_EQ(std::vector<int>({ ZMR_ID_WORKSPACE_NEW_GROUP_RIGHT, ZMR_ID_WORKSPACE_NEXT_GROUP,
                                 ZMR_ID_WORKSPACE_CANCEL }),
              menu);
    EXPECT_EQ(0, CZMRMouseManager::GetThreadMouseManager()->GetTrackedCount());
    EXPECT_EQ(2, Client().GetWorkspaceCount());
}

// The child of the dragged tab is closed from inside the drag (in a timer's
// callback, as a document the program closes meanwhile would be): the drag
// ends there without touching the tab again and drops nothing. A group the
// tab leaves empty stays while the drag holds it and goes once it is done.
TEST_F(TabClientDragTest, ATabWhoseChildClosesDuringTheDragEndsIt)
{
    struct Case
    {
        const char* name;
        bool bOwnGroup;   // the dragged tab is alone in a second group
    };
    // The first case brings its child back, as the last of the three.
    for (const Case& c : {Case{"alone in its group", true}, Case{"among other tabs", false}})
    {
        SCOPED_TRACE(c.name);
        CMDIChildWnd* pGone = c.bOwnGroup ? m_pThree : m_pOne;
        if (c.bOwnGroup)
            Client().MoveItemToGroup(Tab(m_pThree), Group(0), CZMRTabClientWnd::dropNewRight);
        GuardTab(pGone);
        CZMRTabClientWnd::CWorkspace* pGroup = static_cast<CZMRTabClientWnd::CWorkspace*>(Tab(pGone)->GetTabManager());
        bool bInDrag = false, bGroupKept = false;
        m_onRecord = [&]() {
            bInDrag = ::GetCapture() == Client().GetSafeHwnd();
            pGone->MDIDestroy();
            bGroupKept = Client().FindWorkspaceIndex(pGroup) >= 0;
        };
        const CPoint ptTwo = Tab(m_pTwo)->GetRect().CenterPoint();
        const CPoint ptOwn(Tab(pGone)->GetRect().CenterPoint().x + 2, Tab(pGone)->GetRect().CenterPoint().y);
        Drag(Tab(pGone), { MoveTo(c.bOwnGroup ? ptOwn : ptTwo), Record(), MoveTo(NearRight(0, 10)),
                           Do(CInputStep::release) });
        EXPECT_TRUE(bInDrag);
        EXPECT_TRUE(bGroupKept);
        EXPECT_EQ(1, Client().GetWorkspaceCount());
        if (c.bOwnGroup)
        {
            EXPECT_EQ(std::vector<std::wstring>({ L"One", L"Two" }), Titles(0));
            m_pThree = AddChild(L"Three");
        }
        else
        {
            EXPECT_EQ(std::vector<std::wstring>({ L"Two", L"[Three]" }), Tabs(0));
            EXPECT_EQ(m_pThree->GetSafeHwnd(), Active());
        }
    }
}

// The dragged tab's child closes itself as the drop activates it: its tab,
// gone from the group, is moved nowhere, and the tab that took its place in
// the group stays there.
TEST_F(TabClientDragTest, ATabWhoseChildClosesAsTheDropActivatesItIsNotMoved)
{
    g_pfnChildProc = reinterpret_cast<WNDPROC>(
        ::SetWindowLongPtrW(m_pOne->GetSafeHwnd(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&CloseOnActivation)));
    Drag(Tab(m_pOne), { MoveTo(NearRight(0, 10)), Do(CInputStep::release) });
    EXPECT_EQ(2, m_pHost->GetChildCount());
    EXPECT_EQ(1, Client().GetWorkspaceCount());
    EXPECT_EQ(std::vector<std::wstring>({ L"Two", L"Three" }), Titles(0));
}

// The program takes the tabs off the dragged tab's group from inside the drag
// (it detaches the client, or shows the tabs on a bar): the drag ends there,
// reorders and drops nothing, and the group goes once the click is done.
TEST_F(TabClientDragTest, AGroupTheProgramTakesAwayDuringTheDragEndsIt)
{
    CZMRTabClientWnd::CWorkspace onBar;
    struct Case
    {
        const char* name;
        bool bDetach;   // else the tabs go onto a bar's strip
    };
    for (const Case& c : {Case{"on a bar", false}, Case{"detached", true}})
    {
        SCOPED_TRACE(c.name);
        bool bInDrag = false, bAfter = true;
        m_onRecord = [&]() {
            bInDrag = ::GetCapture() == Client().GetSafeHwnd();
            if (c.bDetach)
                Client().DetachFromFrame();
            else
                Client().SetHostedWorkspace(&onBar);
        };
        const HWND hWndClient = Client().GetSafeHwnd();
        const CPoint ptOne = Tab(m_pOne)->GetRect().CenterPoint();
        const CPoint ptTwo = Tab(m_pTwo)->GetRect().CenterPoint();
        Drag(Tab(m_pOne), { MoveTo(CPoint(ptOne.x + 2, ptOne.y)), Record(), MoveTo(ptTwo),
                            Check([&]() { bAfter = ::GetCapture() == hWndClient; }), MoveTo(NearRight(0, 10)),
                            Do(CInputStep::release) });
        EXPECT_TRUE(bInDrag);
        EXPECT_FALSE(bAfter) << "the drag went on after its group left";
        if (c.bDetach)
            EXPECT_EQ(0, Client().GetWorkspaceCount());
        else
        {
            ASSERT_EQ(1, Client().GetWorkspaceCount());
            EXPECT_EQ(&onBar, Group(0));
            EXPECT_EQ(std::vector<std::wstring>({ L"One", L"Two", L"Three" }), Titles(0));
            Client().SetHostedWorkspace(nullptr);
            EXPECT_EQ(std::vector<std::wstring>({ L"One", L"Two", L"Three" }), Titles(0));
        }
    }
}

// A timer destroys the frame, and the tab client with its groups, during a
// drag: within the strip, out of it with the group outline shown, or once
// the drop on no target opened the group menu. The drag stops there and
// neither the group nor the client is touched after.
TEST(TabClientFrameGoes, AFrameATimerDestroysDuringADragEndsIt)
{
    enum Stage
    {
        inStrip,
        outline,
        groupMenu
    };
    struct Case
    {
        const char* name;
        Stage stage;
    };
    for (const Case& c : {Case{"within the strip", inStrip}, Case{"the outline shown", outline},
                          Case{"the group menu open", groupMenu}})
    {
        SCOPED_TRACE(c.name);
        AllocationFaults::FreedMemoryGuard guard;
        CTabClientFixture f;
        CMDIChildWnd* pOne = f.AddChild(L"One");
        CMDIChildWnd* pTwo = f.AddChild(L"Two");
        const HWND hWndClient = f.Client().GetSafeHwnd();
        const HWND hWndFrame = f.m_pHost->GetSafeHwnd();
        CPoint pt = f.Tab(pTwo)->GetRect().CenterPoint();
        CPoint ptTo(pt.x + 2, pt.y);
        if (c.stage == outline)
        {
            CRect rcClient;
            ::GetClientRect(hWndClient, rcClient);
            ptTo = rcClient.CenterPoint();
        }
        else if (c.stage == groupMenu)
        {
            // Beside Two's new group the bottom of One's is no target.
            f.Client().MoveItemToGroup(f.Tab(pTwo), f.Group(0), CZMRTabClientWnd::dropNewRight);
            CTabClientHost::Pump();
            pt = f.Tab(pOne)->GetRect().CenterPoint();
            const CRect rcGroup = f.Group(0)->GetControlRect();
            ptTo = CPoint(rcGroup.CenterPoint().x, rcGroup.bottom - 10);
        }
        ::ClientToScreen(hWndClient, &pt);
        ::ClientToScreen(hWndClient, &ptTo);
        bool bInLoop = false;
        BOOL bOutlineShown = FALSE;
        std::vector<CInputStep> steps = {MoveTo(CPoint(pt.x + 1, pt.y)), MoveTo(ptTo)};
        if (c.stage == groupMenu)
            steps.push_back(Do(CInputStep::release));
        steps.push_back(Check([&] {
            bInLoop = c.stage == groupMenu ? CZMRMouseManager::GetThreadMouseManager()->GetTrackedCount() > 0
                                           : ::GetCapture() == hWndClient;
            bOutlineShown = f.Client().IsFeedbackShown();
            f.m_pHost->DestroyWindow();
            f.m_pHost = nullptr;
        }));
        steps.push_back(MoveTo(CPoint(ptTo.x + 20, ptTo.y)));
        if (c.stage != groupMenu)
            steps.push_back(Do(CInputStep::release));
        CInputScript script;
        script.PressAndPlay(pt, std::move(steps), nullptr);
        CTabClientHost::Pump();
        EXPECT_TRUE(bInLoop);
        EXPECT_EQ(c.stage == outline, bOutlineShown != FALSE);
        EXPECT_FALSE(::IsWindow(hWndFrame));
        EXPECT_EQ(0, CZMRMouseManager::GetThreadMouseManager()->GetTrackedCount());
        EXPECT_EQ(0, guard.AccessViolations()) << guard.FirstFaultAt();
    }
}
