// The strip's mouse loops driven by real input on the test's own desktop:
// pressing, reordering, the navigate buttons' repeat and release, and how
// each loop ends (release, Escape, the capture taken away, WM_QUIT).
#include "TabTestSupport.h"
#include "TabLoopPump.h"
#include "CGuarded.h"
#include "CZMRTabManagerNavigateButton.h"
#include "CTestInput.h"
#include "CInputScript.h"
#include "CZMRColorManager.h"
#include "PixelCanvas.h"
#include <gtest/gtest.h>
#include <functional>
#include <string>
#include <vector>

namespace
{
std::vector<CInputStep> Wait(int nTicks, std::vector<CInputStep> steps = {})
{
    std::vector<CInputStep> waits(nTicks, Do(CInputStep::wait));
    waits.insert(waits.end(), steps.begin(), steps.end());
    return waits;
}

class TabInputTest : public ::testing::Test, public CTabHostFixture
{
protected:
    TabInputTest() : CTabHostFixture(4)
    {
        m_hWndThief = ::CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
        ::SetForegroundWindow(m_pHost->GetSafeHwnd());
        CTabHostWnd::Pump();
    }
    ~TabInputTest() override
    {
        ::DestroyWindow(m_hWndThief);
    }

    // Presses the left button at a client point of the host (the host's
    // WM_LBUTTONDOWN starts the loop) and plays the steps, one every 10 ms,
    // inside the loop. Returns whether a WM_QUIT came out of the loop.
    bool Press(CPoint pt, std::vector<CInputStep> steps)
    {
        CTestInput::MoveTo(m_pHost->GetSafeHwnd(), pt);
        CTabHostWnd::Pump();
        m_script.Start(std::move(steps), m_hWndThief);
        CTestInput::Button(VK_LBUTTON, true);
        const int nQuit = PumpWhileScripted([&]() { return !m_script.Finished() || ::GetCapture() == m_pHost->GetSafeHwnd(); });
        const bool bQuit = nQuit != -1;
        EXPECT_TRUE(!bQuit || nQuit == 7) << nQuit;
        m_script.Stop();
        CTestInput::Button(VK_LBUTTON, false);
        CTabHostWnd::Pump();
        EXPECT_TRUE(m_script.Finished()) << "the loop ended before its script did";
        EXPECT_NE(m_pHost->GetSafeHwnd(), ::GetCapture());
        ::ReleaseCapture();
        return bQuit;
    }
    std::vector<int> Order()
    {
        std::vector<int> order;
        for (int i = 0; i < Strip().GetItemCount(); i++)
            order.push_back((int)Item(i)->GetData());
        return order;
    }
    void NumberItems()
    {
        for (int i = 0; i < Strip().GetItemCount(); i++)
            Item(i)->SetData(i);
    }
    static CPoint Center(CZMRTabManagerItem* pItem) { return pItem->GetRect().CenterPoint(); }

    // A move to a client point of the host, and a step that runs the
    // recorder set for the test.
    CInputStep MoveTo(int x, int y) const { return ::MoveTo(m_pHost->GetSafeHwnd(), CPoint(x, y)); }
    CInputStep Record()
    {
        return Check([this]() {
            if (m_onRecord)
                m_onRecord();
        });
    }

    HWND m_hWndThief;
    std::function<void()> m_onRecord;
    CInputScript m_script;
};

// ------------------------------------------------------------ the press loop

struct CPressCase
{
    const char* name;
    std::vector<CInputStep> steps;
    int nExpectedSelection;
};

TEST_F(TabInputTest, PressLoopSelectsOnlyOnReleaseInside)
{
    Strip().EnableItemReorder(FALSE);
    PaintManager()->m_bSelectOnPress = FALSE;
    PaintManager()->m_bHotTracking = TRUE;
    const CPoint ptIn = Center(Item(1));
    const std::vector<CPressCase> cases = {
        {"release inside", {MoveTo(ptIn.x + 3, ptIn.y), Do(CInputStep::release)}, 1},
        {"release outside", {MoveTo(ptIn.x + 100, ptIn.y), Do(CInputStep::release)}, -1},
        {"out and back in", {MoveTo(ptIn.x + 100, ptIn.y), MoveTo(ptIn.x, ptIn.y), Do(CInputStep::release)}, 1},
        {"escape", {Type(VK_ESCAPE), Do(CInputStep::release)}, -1},
        {"right button", {Do(CInputStep::rightClick), Do(CInputStep::release)}, -1},
        {"capture taken away", {Do(CInputStep::steal), Do(CInputStep::release)}, -1},
    };
    for (const CPressCase& c : cases)
    {
        Strip().SetSelectedItem(nullptr);
        int nPressedSeen = -2;
        m_onRecord = [&] { nPressedSeen = Strip().GetPressedItem() ? Strip().GetPressedItem()->GetIndex() : -1; };
        std::vector<CInputStep> steps = {Record()};
        steps.insert(steps.end(), c.steps.begin(), c.steps.end());
        EXPECT_FALSE(Press(ptIn, steps)) << c.name;
        EXPECT_EQ(1, nPressedSeen) << c.name;
        EXPECT_EQ(nullptr, Strip().GetPressedItem()) << c.name;
        EXPECT_EQ(c.nExpectedSelection, Strip().GetCurSel()) << c.name;
    }
}

TEST_F(TabInputTest, SelectOnPressSelectsAtOnceWithoutALoop)
{
    Strip().EnableItemReorder(FALSE);
    EXPECT_FALSE(Press(Center(Item(2)), {Do(CInputStep::release)}));
    EXPECT_EQ(2, Strip().GetCurSel());
}

TEST_F(TabInputTest, TheHostsVetoStopsAPress)
{
    Strip().EnableItemReorder(FALSE);
    Strip().m_bRefuseClicks = TRUE;
    Press(Center(Item(2)), {Do(CInputStep::release)});
    EXPECT_EQ(-1, Strip().GetCurSel());
}

// ------------------------------------------------------------ reordering

struct CReorderCase
{
    const char* name;
    int nDragged;
    std::vector<int> targets;   // the slots the pointer passes over, in order
    CInputStep end;
    std::vector<int> expected;
};

TEST_F(TabInputTest, ReorderExchangesWithTheSlotsPassedOver)
{
    const std::vector<CReorderCase> cases = {
        {"onto the next slot", 0, {1}, Do(CInputStep::release), {1, 0, 2, 3}},
        {"across two slots", 0, {1, 2}, Do(CInputStep::release), {1, 2, 0, 3}},
        {"back to the start", 1, {2, 1}, Do(CInputStep::release), {0, 1, 2, 3}},
        {"leftward", 3, {1}, Do(CInputStep::release), {0, 3, 2, 1}},
        {"escape keeps the moves", 0, {2}, Type(VK_ESCAPE), {2, 1, 0, 3}},
        {"capture taken away keeps the moves", 2, {3}, Do(CInputStep::steal), {0, 1, 3, 2}},
        {"outside every slot", 1, {}, Do(CInputStep::release), {0, 1, 2, 3}},
    };
    std::vector<CPoint> slots;
    for (int i = 0; i < 4; i++)
        slots.push_back(Center(Item(i)));
    for (const CReorderCase& c : cases)
    {
        Strip().DeleteAllItems();
        for (int i = 0; i < 4; i++)
            Strip().AddItem(-1);
        NumberItems();
        Strip().SetCurSel(3 - c.nDragged);   // some other selection before
        CZMRTabManagerItem* pDragged = Item(c.nDragged);
        std::vector<CInputStep> steps;
        for (int nSlot : c.targets)
            steps.push_back(MoveTo(slots[nSlot].x + 1, slots[nSlot].y));
        if (c.targets.empty())
            steps.push_back(MoveTo(slots[c.nDragged].x, slots[c.nDragged].y + 100));
        steps.push_back(c.end);
        steps.push_back(Do(CInputStep::release));
        Press(slots[c.nDragged], steps);
        EXPECT_EQ(c.expected, Order()) << c.name;
        EXPECT_EQ(pDragged, Strip().GetSelectedItem()) << c.name;
        for (int i = 0; i < 4; i++)
            EXPECT_EQ(i, Item(i)->GetIndex()) << c.name;
    }
}

// ------------------------------------------------------------ an item that goes during a loop

struct CGoneCase
{
    const char* name;
    int nLoop;   // 0 the press loop, 1 the reorder loop, 2 the loop of the tab's own close button
    int nSelectedBefore;   // -1: none
    int nSelectedAfter;
};

// The program takes the held item out of the strip from inside the loop (in
// a timer's callback, as a child closed meanwhile would go): the loop ends
// there without touching the item or its button again, clicks, moves and
// closes nothing, and lets them go. A drag that came to nothing leaves the
// selection it found.
TEST_F(TabInputTest, AnItemTakenOutDuringALoopEndsIt)
{
    PaintManager()->m_bSelectOnPress = FALSE;
    PaintManager()->m_bHotTracking = TRUE;
    const std::vector<CGoneCase> cases = {
        {"press loop", 0, -1, -1},
        {"reorder loop", 1, 3, 2},
        {"close button loop", 2, -1, -1},
    };
    for (const CGoneCase& c : cases)
    {
        Strip().DeleteAllItems();
        Strip().SetCloseButtonMode(c.nLoop == 2 ? zmrTabNavigateButtonAlways : zmrTabNavigateButtonNone);
        for (int i = 0; i < 4; i++)
            Strip().AddItem(-1, i == 1 ? new CGuarded<CZMRTabManagerItem> : nullptr);
        NumberItems();
        CPoint pt = Center(Item(1));
        if (c.nLoop == 2)
        {
            CZMRTabManagerNavigateButtonArray& buttons = Item(1)->GetNavigateButtons();
            delete buttons[0];
            buttons[0] = new CGuarded<CZMRTabManager::CNavigateButtonTabClose>(Item(1), zmrTabNavigateButtonAlways);
            CClientDC dc(m_pHost);
            PaintManager()->DrawTabControl(&Strip(), &dc, Strip().GetControlRect());
            pt = buttons[0]->GetRect().CenterPoint();
        }
        Strip().EnableItemReorder(c.nLoop == 1);
        Strip().SetSelectedItem(c.nSelectedBefore >= 0 ? Item(c.nSelectedBefore) : nullptr);
        Strip().m_log.clear();
        const CPoint ptNext = Center(Item(2));
        bool bInLoop = false;
        m_onRecord = [&] {
            bInLoop = ::GetCapture() == m_pHost->GetSafeHwnd();
            Strip().DeleteItem(1);
        };
        Press(pt, {MoveTo(pt.x + 1, pt.y), Record(), MoveTo(ptNext.x + 1, ptNext.y), MoveTo(pt.x, pt.y),
                   Do(CInputStep::release)});
        EXPECT_TRUE(bInLoop) << c.name;
        EXPECT_EQ(std::vector<int>({0, 2, 3}), Order()) << c.name;
        EXPECT_EQ(c.nSelectedAfter, Strip().GetCurSel()) << c.name;
        EXPECT_EQ(nullptr, Strip().GetPressedItem()) << c.name;
        EXPECT_EQ(std::vector<std::wstring>{}, Strip().m_log) << c.name;
    }
    Strip().SetCloseButtonMode(zmrTabNavigateButtonNone);
}

// ------------------------------------------------------------ navigate buttons

TEST_F(TabInputTest, HoldingTheRightArrowScrollsUntilTheLastItemShows)
{
    for (int i = 0; i < 6; i++)
        Strip().AddItem(-1);
    CZMRTabManagerNavigateButton* pRight = Strip().GetNavigateButton(zmrTabNavigateButtonRight);
    ASSERT_TRUE(pRight->IsEnabled());
    int nOffsetSeen = 1;
    m_onRecord = [&] { nOffsetSeen = Strip().GetScrollOffset(); };
    // 700 of items, 363 of room: 337 back, reached in 17 steps of 20.
    Press(pRight->GetRect().CenterPoint(), Wait(60, {Record(), Do(CInputStep::release)}));
    EXPECT_EQ(-337, nOffsetSeen);
    EXPECT_EQ(-337, Strip().GetScrollOffset());
    EXPECT_FALSE(pRight->IsEnabled());
    EXPECT_TRUE(Strip().GetNavigateButton(zmrTabNavigateButtonLeft)->IsEnabled());
    // A release on an arrow is no click of the host's.
    EXPECT_TRUE(Strip().m_log.empty());
}

TEST_F(TabInputTest, AClickShorterThanTheRepeatScrollsNothing)
{
    for (int i = 0; i < 6; i++)
        Strip().AddItem(-1);
    CZMRTabManagerNavigateButton* pRight = Strip().GetNavigateButton(zmrTabNavigateButtonRight);
    // Down and up are both queued before the loop starts.
    CTestInput::MoveTo(m_pHost->GetSafeHwnd(), pRight->GetRect().CenterPoint());
    CTabHostWnd::Pump();
    CTestInput::Button(VK_LBUTTON, true);
    CTestInput::Button(VK_LBUTTON, false);
    CTabHostWnd::Pump();
    EXPECT_EQ(0, Strip().GetScrollOffset());
}

TEST_F(TabInputTest, ANavigateButtonWhoseLoopRaisesLetsGoOfTheCaptureAndIsNoLongerHeld)
{
    // An arrow whose scrolling runs out of memory at its first repeat.
    struct CRaisingArrow : CZMRTabManager::CNavigateButtonArrowRight
    {
        using CNavigateButtonArrowRight::CNavigateButtonArrowRight;
        void OnExecute(BOOL bRepeat) override
        {
            if (bRepeat)
                AfxThrowMemoryException();
        }
    };
    // A tab's own button whose first repeat lets its tab go, then runs out
    // of memory.
    struct CRaisingTabClose : CZMRTabManager::CNavigateButtonTabClose
    {
        CRaisingTabClose(CZMRTabManagerItem* pItem, bool& bDeleted)
            : CNavigateButtonTabClose(pItem, zmrTabNavigateButtonAlways), m_bDeleted(bDeleted)
        {
        }
        ~CRaisingTabClose() override { m_bDeleted = true; }
        void OnExecute(BOOL bRepeat) override
        {
            if (!bRepeat)
                return;
            m_pManager->DeleteItem(m_pItem->GetIndex());
            AfxThrowMemoryException();
        }
        bool& m_bDeleted;
    };
    auto raises = [&](CZMRTabManagerNavigateButton* pButton) {
        pButton->SetRect(CRect(10, 10, 30, 30));
        bool bRaised = false;
        try
        {
            pButton->RunClickLoop(m_pHost, CPoint(20, 20));
        }
        catch (CMemoryException* e)
        {
            e->Delete();
            bRaised = true;
        }
        EXPECT_NE(m_pHost->GetSafeHwnd(), ::GetCapture());
        ::ReleaseCapture();
        return bRaised;
    };
    CRaisingArrow arrow(&Strip(), zmrTabNavigateButtonAlways);
    ASSERT_TRUE(raises(&arrow));
    EXPECT_FALSE(arrow.IsHeld());
    EXPECT_FALSE(arrow.IsPressed());

    // The button its tab let go goes with the loop, as when the loop ends well.
    Strip().SetCloseButtonMode(zmrTabNavigateButtonAlways);
    const int nItems = Strip().GetItemCount();
    CZMRTabManagerItem* pItem = Strip().AddItem(-1);
    CZMRTabManagerNavigateButtonArray& buttons = pItem->GetNavigateButtons();
    ASSERT_EQ(1, buttons.GetSize());
    delete buttons[0];
    bool bDeleted = false;
    CRaisingTabClose* pClose = new CRaisingTabClose(pItem, bDeleted);
    buttons[0] = pClose;
    ASSERT_TRUE(raises(pClose));
    EXPECT_TRUE(bDeleted);
    EXPECT_EQ(nItems, Strip().GetItemCount());
    Strip().SetCloseButtonMode(zmrTabNavigateButtonNone);
}

struct CCloseCase
{
    const char* name;
    std::vector<CInputStep> steps;
    bool bClosed;
};

TEST_F(TabInputTest, TabCloseButtonActsOnReleaseInsideOnly)
{
    Strip().SetCloseButtonMode(zmrTabNavigateButtonAlways);
    CZMRTabManagerItem* pItem = Strip().AddItem(1);
    CClientDC dc(m_pHost);
    PaintManager()->DrawTabControl(&Strip(), &dc, Strip().GetControlRect());
    CZMRTabManagerNavigateButton* pClose = pItem->GetNavigateButtons()[0];
    const CPoint pt = pClose->GetRect().CenterPoint();
    const std::vector<CCloseCase> cases = {
        {"release inside", {Do(CInputStep::release)}, true},
        {"release outside", {MoveTo(pt.x, pt.y + 60), Do(CInputStep::release)}, false},
        {"escape", {Type(VK_ESCAPE), Do(CInputStep::release)}, false},
    };
    for (const CCloseCase& c : cases)
    {
        Strip().m_log.clear();
        bool bPressedSeen = false;
        m_onRecord = [&] { bPressedSeen = pClose->IsPressed() != FALSE; };
        std::vector<CInputStep> steps = {Record()};
        steps.insert(steps.end(), c.steps.begin(), c.steps.end());
        Press(pt, steps);
        EXPECT_TRUE(bPressedSeen) << c.name;
        EXPECT_FALSE(pClose->IsPressed()) << c.name;
        EXPECT_EQ(c.bClosed ? std::vector<std::wstring>{L"close 1"} : std::vector<std::wstring>{}, Strip().m_log)
            << c.name;
    }
}

// The Office 2003 faces of a navigate button under a Luna scheme: hot under
// the pointer while not held, held only with the pointer inside, no face
// while held with the pointer outside.
TEST_F(TabInputTest, Office2003NavigateButtonFacesFollowThePress)
{
    // The blue scheme for this test only, put back however it ends.
    struct CBlueScheme
    {
        int nChosen = GetColorManager()->m_nChosenTheme;
        BOOL bIgnore = GetColorManager()->m_bIgnoreSystemTheme;
        CBlueScheme()
        {
            GetColorManager()->m_nChosenTheme = CZMRColorManager::systemThemeBlue;
            GetColorManager()->m_bIgnoreSystemTheme = FALSE;
        }
        ~CBlueScheme()
        {
            GetColorManager()->m_nChosenTheme = nChosen;
            GetColorManager()->m_bIgnoreSystemTheme = bIgnore;
        }
    } blue;
    PaintManager()->SetColor(4);
    CZMRTabManagerNavigateButton* pClose = Strip().GetNavigateButton(zmrTabNavigateButtonClose);
    pClose->SetVisibilityMode(zmrTabNavigateButtonAlways);
    m_pHost->RepositionStrip();
    const CRect rc = pClose->GetRect();
    ASSERT_FALSE(rc.IsRectEmpty());
    // The face the button shows now, told by its frame and the top of its
    // gradient: hot from RGB(255,242,200), held from RGB(254,142,75), both
    // framed in the hot border RGB(0,0,128).
    auto face = [&]() -> std::string {
        const COLORREF clrNone = RGB(1, 2, 3);
        CPixelCanvas canvas(rc.right + 2, rc.bottom + 2, clrNone);
        pClose->Draw(canvas.DC());
        const COLORREF clrFrame = canvas.Pixel(rc.left, rc.top + 3), clrTop = canvas.Pixel(rc.left + 3, rc.top + 1);
        if (clrFrame == clrNone && clrTop == clrNone)
            return "none";
        if (clrFrame != RGB(0, 0, 128))
            return "frame " + std::to_string(clrFrame);
        auto isClose = [&](COLORREF clr) {
            return std::abs(GetRValue(clrTop) - GetRValue(clr)) <= 6 && std::abs(GetGValue(clrTop) - GetGValue(clr)) <= 6
                   && std::abs(GetBValue(clrTop) - GetBValue(clr)) <= 6;
        };
        return isClose(RGB(255, 242, 200)) ? "hot" : isClose(RGB(254, 142, 75)) ? "held" : "face " + std::to_string(clrTop);
    };

    CTestInput::MoveTo(m_pHost->GetSafeHwnd(), rc.CenterPoint());
    CTabHostWnd::Pump();
    EXPECT_EQ(pClose, Strip().GetHotButton());
    EXPECT_EQ("hot", face()) << "under the pointer";

    std::vector<std::string> seen;
    m_onRecord = [&] { seen.push_back(face()); };
    const CPoint ptIn = rc.CenterPoint(), ptOut(ptIn.x, ptIn.y + 60);
    Press(ptIn, { Record(), MoveTo(ptOut.x, ptOut.y), Record(), MoveTo(ptIn.x, ptIn.y),
                  Record(), MoveTo(ptOut.x, ptOut.y), Do(CInputStep::release) });
    EXPECT_EQ((std::vector<std::string>{ "held", "none", "held" }), seen);
    EXPECT_EQ("none", face()) << "released away from it";
    EXPECT_TRUE(Strip().m_log.empty()) << "a release outside closes nothing";

    // Held with the pointer inside shows the held face whether or not the
    // button is hot: with another window in the foreground the pointer over
    // the button makes nothing hot, and the press finds it so.
    CTestInput::MoveTo(m_pHost->GetSafeHwnd(), ptOut);
    CTabHostWnd::Pump();
    ::SetWindowPos(m_hWndThief, HWND_TOP, 0, ::GetSystemMetrics(SM_CYSCREEN) - 10, 10, 10, SWP_SHOWWINDOW);
    ::SetForegroundWindow(m_hWndThief);
    CTabHostWnd::Pump();
    ASSERT_EQ(m_hWndThief, ::GetForegroundWindow());
    seen.clear();
    m_onRecord = [&] {
        seen.push_back(face() + (Strip().GetHotButton() ? " and hot" : ""));
    };
    Press(ptIn, { Record(), MoveTo(ptOut.x, ptOut.y), Do(CInputStep::release) });
    EXPECT_EQ((std::vector<std::string>{ "held" }), seen);
    EXPECT_TRUE(Strip().m_log.empty());
}

// ------------------------------------------------------------ WM_QUIT

struct CQuitCase
{
    const char* name;
    std::function<CPoint(TabInputTest*)> where;
    std::function<void(TabInputTest*)> setUp;
};

TEST_F(TabInputTest, EveryLoopEndsOnWMQuitAndPostsItAgain)
{
    const std::vector<CQuitCase> cases = {
        {"press loop", [](TabInputTest* t) { return Center(t->Item(1)); },
         [](TabInputTest* t) {
             t->Strip().EnableItemReorder(FALSE);
             t->PaintManager()->m_bSelectOnPress = FALSE;
         }},
        {"reorder loop", [](TabInputTest* t) { return Center(t->Item(1)); },
         [](TabInputTest* t) { t->Strip().EnableItemReorder(TRUE); }},
        {"navigate-button loop",
         [](TabInputTest* t) { return t->Strip().GetNavigateButton(zmrTabNavigateButtonRight)->GetRect().CenterPoint(); },
         [](TabInputTest* t) {
             for (int i = 0; i < 6; i++)
                 t->Strip().AddItem(-1);
         }},
    };
    for (const CQuitCase& c : cases)
    {
        c.setUp(this);
        bool bInLoop = false;
        m_onRecord = [&] { bInLoop = ::GetCapture() == m_pHost->GetSafeHwnd(); };
        EXPECT_TRUE(Press(c.where(this), {Record(), Do(CInputStep::quit)})) << c.name;
        EXPECT_TRUE(bInLoop) << c.name;
        EXPECT_EQ(nullptr, Strip().GetPressedItem()) << c.name;
    }
}

// ------------------------------------------------------------ hot tracking

TEST_F(TabInputTest, HotTrackingFollowsThePointer)
{
    PaintManager()->m_bHotTracking = TRUE;
    CTestInput::MoveTo(m_pHost->GetSafeHwnd(), Center(Item(2)));
    CTabHostWnd::Pump();
    EXPECT_EQ(Item(2), Strip().GetHotItem());
    CTestInput::MoveTo(m_pHost->GetSafeHwnd(), Center(Item(0)));
    CTabHostWnd::Pump();
    EXPECT_EQ(Item(0), Strip().GetHotItem());
    CTestInput::MoveTo(m_pHost->GetSafeHwnd(), CPoint(200, 200));
    CTabHostWnd::Pump();
    EXPECT_EQ(nullptr, Strip().GetHotItem());
}

TEST_F(TabInputTest, WithoutHotTrackingNoItemTurnsHot)
{
    CTestInput::MoveTo(m_pHost->GetSafeHwnd(), Center(Item(2)));
    CTabHostWnd::Pump();
    EXPECT_EQ(nullptr, Strip().GetHotItem());
}
}

namespace
{
TEST_F(TabInputTest, LeavingTheWindowClearsTheHotItem)
{
    PaintManager()->m_bHotTracking = TRUE;
    CTestInput::MoveTo(m_pHost->GetSafeHwnd(), Center(Item(1)));
    CTabHostWnd::Pump();
    ASSERT_EQ(Item(1), Strip().GetHotItem());
    // Off the window: the mouse-leave notice the strip asked for clears it.
    CTestInput::MoveTo(m_pHost->GetSafeHwnd(), CPoint(-50, -50));
    const DWORD dwStart = ::GetTickCount();
    while (Strip().GetHotItem() && ::GetTickCount() - dwStart < 3000)
    {
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
        CTabHostWnd::Pump();
    }
    EXPECT_EQ(nullptr, Strip().GetHotItem());
}
}
