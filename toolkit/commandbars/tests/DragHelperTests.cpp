// Customize-mode drags of controls between bars, driven with real input
// on the test's own desktop.
#include "BarTestSupport.h"
#include "CZMRControlDragHelper.h"
#include "CZMRControls.h"
#include "CZMRPopupBar.h"
#include "CInputScript.h"
#include "CTestInput.h"
#include <gtest/gtest.h>
#include <functional>
#include <vector>

namespace
{
// A drag object that keeps what its last drag returned.
class CRecordingDrag : public CZMRControlDragHelper
{
public:
    using CZMRControlDragHelper::CZMRControlDragHelper;
    // Forwards to the base drag with the same arguments and keeps its return value. Drag() starts
    // drags through BeginControlMove rather than by calling DoDrag, so this copy is the only way
    // it can read the outcome.
    int DoDrag(CZMRControl* pControl, BOOL bCopyCursor) override
    {
        m_nResult = CZMRControlDragHelper::DoDrag(pControl, bCopyCursor);
        return m_nResult;
    }
    // Stays -1 until a drag has run through this override. If a start never reached DoDrag, Drag()
    // would return -1, which matches no expected result in the tables.
    int m_nResult = -1;
};

// The code of a quit request the drag passed on to the loop outside.
int g_nQuitCode = -1;
// The quit case checks g_nQuitCode against this; every other way of ending a drag expects -1.
const int kQuitCode = 7;   // what the script's quit step posts
}

// Bar A (three probes, ids 100-102) above bar B (two probes, ids 100-101)
// on a site frame in customize mode.
class DragHelperTest : public BarSiteTest
{
protected:
    void SetUp() override
    {
        BarSiteTest::SetUp();
        // Every drag the manager starts now goes through the recording helper, so
        // m_pDrag->m_nResult and its cursor getters describe the last drag.
        m_pDrag = new CRecordingDrag(m_pManager);
        m_pManager->SetDragHelper(m_pDrag);
        m_pManager->SetCustomizeMode(m_pManager);
        // In site client coordinates, A spans y 10–34 and B spans y 60–84, with a 26-pixel gap
        // between them. Site point (400, 300) lies outside both bars.
        m_pA = NewBar(CRect(10, 10, 200, 34), 3);
        m_pB = NewBar(CRect(10, 60, 200, 84), 2);
        ::SetForegroundWindow(m_pSite->GetSafeHwnd());
        ::SetFocus(m_pSite->GetSafeHwnd());
        // The activation and focus messages are handled before any synthetic input, so the first
        // press goes to a settled foreground window.
        PumpPendingMessages();
    }
    void TearDown() override
    {
        // Customize selection and mode are cleared first, so the manager leaves customize mode
        // before any bar is released.
        m_pManager->SetCustomizeSelection(nullptr);
        m_pManager->SetCustomizeMode(nullptr);
        // Inner bars first.
        for (auto it = m_bars.rbegin(); it != m_bars.rend(); ++it)
            (*it)->InternalRelease();
        // Runs only after every bar in m_bars has had its InternalRelease.
        BarSiteTest::TearDown();
    }
    // The bar goes under pParent if one is given, otherwise under the site. Recording it in m_bars
    // lets TearDown release it. A failed Create is only EXPECTed, so the test carries on with the
    // bar.
    CProbeBar* NewBar(CRect rc, int nControls, CWnd* pParent = nullptr)
    {
        auto* pBar = new CProbeBar;
        pBar->SetBarManager(m_pManager);
        EXPECT_TRUE(pBar->Create(pParent ? pParent : m_pSite, rc, nControls));
        m_bars.push_back(pBar);
        return pBar;
    }
    // A screen point in a bar's client area.
    static CPoint At(CWnd* pBar, int x, int y)
    {
        CPoint pt(x, y);
        // CTestInput moves the real pointer, which works in screen coordinates, so client points
        // must be converted.
        pBar->ClientToScreen(&pt);
        return pt;
    }
    // Presses the left button on control nIndex of the bar, runs its drag
    // with the steps and returns what the drag returned.
    int Drag(CProbeBar* pBar, int nIndex, std::vector<CInputStep> steps)
    {
        // Both the pointer and BeginControlMove use the centre of slot nIndex, so the drag starts
        // exactly where the button went down.
        const CPoint ptStart = CProbeBar::Slot(nIndex).CenterPoint();
        CTestInput::MoveTo(At(pBar, ptStart.x, ptStart.y));
        // The press is pumped before the drag starts, so the drag begins with the left button
        // already down, as with a real press.
        CTestInput::Button(VK_LBUTTON, true);
        PumpPendingMessages();
        // Reset here so a quit seen in an earlier case is not reported for this one.
        g_nQuitCode = -1;
        // The script plays its steps while the drag's own loop runs. A steal step gives the
        // capture to m_hWndThief.
        m_script.Start(std::move(steps), m_hWndThief);
        // The qualified call always runs CZMRControl's own BeginControlMove, whatever the probe
        // control overrides.
        pBar->GetControl(nIndex)->CZMRControl::BeginControlMove(ptStart);
        // Reached only when the drag has returned, so the script stops after the drag's loop has
        // ended.
        m_script.Stop();
        MSG msg;
        // A WM_QUIT the drag passed on is removed here, so it cannot end the test runner's own
        // loops. Its wParam is kept for the quit case.
        if (::PeekMessage(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE))
            g_nQuitCode = int(msg.wParam);
        // Whatever the script left pressed is let go: the button, Ctrl and Escape. The next case
        // then starts with no key down.
        CTestInput::Button(VK_LBUTTON, false);
        CTestInput::Key(VK_CONTROL, false);
        CTestInput::Key(VK_ESCAPE, false);
        PumpPendingMessages();
        EXPECT_TRUE(m_script.Finished()) << "the drag ended before its script did";
        // The drag let go of the capture; only a window that took it holds it.
        EXPECT_TRUE(::GetCapture() == nullptr || ::GetCapture() == m_hWndThief);
        ::ReleaseCapture();
        // The outcome stored by CRecordingDrag::DoDrag during BeginControlMove.
        return m_pDrag->m_nResult;
    }
    // Lists the IDs in bar order, so a test can compare a bar's contents and their order against
    // one vector.
    std::vector<UINT> Ids(CZMRCommandBar* pBar) const
    {
        std::vector<UINT> ids;
        for (int i = 0; i < pBar->GetControlCount(); i++)
            ids.push_back(pBar->GetControl(i)->GetID());
        return ids;
    }

    CRecordingDrag* m_pDrag = nullptr;
    CProbeBar* m_pA = nullptr;
    CProbeBar* m_pB = nullptr;
    std::vector<CProbeBar*> m_bars;
    // Stays null unless a test sets it. Drag() accepts this window as the capture holder once the
    // drag is over.
    HWND m_hWndThief = nullptr;
    // Keeps the cursors and captures recorded during the last run, and reports whether every step
    // was played.
    CInputScript m_script;
};

TEST_F(DragHelperTest, ReleaseMovesCopiesRemovesOrKeepsTheControl)
{
    // Between B's two probes: x = 26 lies just before the second slot.
    const CPoint ptB = At(m_pB, 26, 12);
    // Site point (400, 300) lies below both bars, where no bar can take the drop.
    const CPoint ptOutside = At(m_pSite, 400, 300);
    // The dragged control is always A's index 1, id 101. Example, "moved onto B": A becomes {100,
    // 102}, and 101 goes in at B's index 1, giving {100, 101, 101}. Across the cases, 2 comes with
    // a move, 1 with a copy, 0 with removal, and 5 with no change.
    struct
    {
        const char* name;
        std::vector<CInputStep> steps;
        int nResult;
        std::vector<UINT> idsA, idsB;
    } cases[] = {
        {"moved onto B", {MoveTo(ptB), Do(CInputStep::release)}, 2, {100, 102}, {100, 101, 101}},
        {"copied with Ctrl held", {MoveTo(ptB), Key(VK_CONTROL, true), MoveTo(ptB + CPoint(1, 0)), Do(CInputStep::release)},
         1, {100, 101, 102}, {100, 101, 101}},
        {"Ctrl released again moves", {MoveTo(ptB), Key(VK_CONTROL, true), Key(VK_CONTROL, false), Do(CInputStep::release)},
         2, {100, 102}, {100, 101, 101}},
        {"released outside every bar", {MoveTo(ptB), MoveTo(ptOutside), Do(CInputStep::release)}, 0, {100, 102}, {100, 101}},
        {"released without a move", {Do(CInputStep::release)}, 5, {100, 101, 102}, {100, 101}},
        {"dropped on its own place", {MoveTo(At(m_pA, 35, 12)), Do(CInputStep::release)}, 5, {100, 101, 102}, {100, 101}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Fresh bars for every case.
        m_pA->GetControls()->RemoveAll();
        m_pB->GetControls()->RemoveAll();
        for (int i = 0; i < 3; i++)
            m_pA->GetControls()->AddControl(new CProbeControl, 100 + i)->SetRect(CProbeBar::Slot(i));
        for (int i = 0; i < 2; i++)
            m_pB->GetControls()->AddControl(new CProbeControl, 100 + i)->SetRect(CProbeBar::Slot(i));

        EXPECT_EQ(Drag(m_pA, 1, c.steps), c.nResult);
        EXPECT_EQ(Ids(m_pA), c.idsA);
        EXPECT_EQ(Ids(m_pB), c.idsB);
        // Whatever the outcome, no insertion mark may be left on B and no drop target may be left
        // on the helper.
        EXPECT_TRUE(m_pB->GetInsertionMark().IsRectEmpty());
        EXPECT_EQ(m_pDrag->GetDropTarget(), nullptr);
    }
}

TEST_F(DragHelperTest, EscapeTheRightButtonOrLosingTheCaptureCancelsAndClearsTheMark)
{
    const CPoint ptB = At(m_pB, 26, 12);
    // The four endings are: Escape pressed, a right click, the capture taken by B, and a quit
    // posted from the script.
    for (CInputStep cancel : {Key(VK_ESCAPE, true), Do(CInputStep::rightClick), Do(CInputStep::steal), Do(CInputStep::quit)})
    {
        SCOPED_TRACE(cancel.kind);
        // B becomes the window allowed to hold the capture afterwards, because the steal step
        // hands the capture to it.
        m_hWndThief = m_pB->GetSafeHwnd();
        // Every ending gives 5, the same as a release without a move. The cursor step records the
        // cursor while the pointer rests over B.
        EXPECT_EQ(Drag(m_pA, 1, {MoveTo(ptB), MoveTo(ptB + CPoint(1, 0)), Do(CInputStep::cursor), cancel}), 5);
        // The mark stood while the pointer rested over B.
        ASSERT_EQ(m_script.Cursors().size(), 1u);
        EXPECT_EQ(m_script.Cursors()[0], m_pDrag->GetMoveCursor());
        EXPECT_TRUE(m_pB->GetInsertionMark().IsRectEmpty());
        EXPECT_EQ(Ids(m_pA), (std::vector<UINT>{100, 101, 102}));
        EXPECT_EQ(Ids(m_pB), (std::vector<UINT>{100, 101}));
        // The application's end goes on to the loop outside, with its code.
        EXPECT_EQ(g_nQuitCode, cancel.kind == CInputStep::quit ? kQuitCode : -1);
    }
}

TEST_F(DragHelperTest, TheCursorShowsWhatTheDropWouldDo)
{
    const CPoint ptB = At(m_pB, 26, 12);
    // The pointer goes outside, then over B, then Ctrl is pressed and let go. Each cursor step
    // records the cursor at that moment, and Escape ends the drag unchanged.
    EXPECT_EQ(Drag(m_pA, 1,
                   {MoveTo(At(m_pSite, 400, 300)), Do(CInputStep::cursor), MoveTo(ptB), Do(CInputStep::cursor),
                    Key(VK_CONTROL, true), Do(CInputStep::cursor), Key(VK_CONTROL, false), Do(CInputStep::cursor),
                    Key(VK_ESCAPE, true)}),
              5);
    EXPECT_EQ(m_script.Cursors(), (std::vector<HCURSOR>{m_pDrag->GetNoDropCursor(), m_pDrag->GetMoveCursor(),
                                                        m_pDrag->GetCopyCursor(), m_pDrag->GetMoveCursor()}));
    EXPECT_NE(m_pDrag->GetMoveCursor(), m_pDrag->GetCopyCursor());
    EXPECT_NE(m_pDrag->GetNoDropCursor(), m_pDrag->GetMoveCursor());

    // The copy-cursor switch shows the copy cursor for a move as well.
    CTestInput::MoveTo(At(m_pA, 35, 12));
    CTestInput::Button(VK_LBUTTON, true);
    PumpPendingMessages();
    m_script.Start({MoveTo(ptB), MoveTo(ptB + CPoint(1, 0)), Do(CInputStep::cursor), Key(VK_ESCAPE, true)});
    // Called directly with bCopyCursor TRUE and no Ctrl held. Escape still gives 5.
    EXPECT_EQ(m_pDrag->DoDrag(m_pA->GetControl(1), TRUE), 5);
    m_script.Stop();
    CTestInput::Button(VK_LBUTTON, false);
    CTestInput::Key(VK_ESCAPE, false);
    PumpPendingMessages();
    EXPECT_EQ(m_script.Cursors(), std::vector<HCURSOR>{m_pDrag->GetCopyCursor()});
}

TEST_F(DragHelperTest, OnlyAVisibleUncoveredAcceptingBarIsADropTarget)
{
    const CPoint ptB = At(m_pB, 26, 12);
    // A plain window over B's right half.
    CWnd cover;
    // The cover spans site x 110–300 and y 50–100. B spans site x 10–200, so B's x 150 (site x
    // 160) lies under the cover, while B's x 26 (site x 36) does not.
    ASSERT_TRUE(cover.CreateEx(0, AfxRegisterWndClass(0), L"cover", WS_CHILD | WS_VISIBLE, CRect(110, 50, 300, 100),
                               m_pSite, 0));
    ::SetWindowPos(cover.GetSafeHwnd(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    struct
    {
        const char* name;
        CPoint pt;
        // Each case changes B with arrange and undoes it with restore before the next case.
        // "covered" needs neither, because the cover stays up.
        std::function<void()> arrange, restore;
    } cases[] = {
        {"hidden", ptB, [&] { m_pB->ShowWindow(SW_HIDE); }, [&] { m_pB->ShowWindow(SW_SHOW); }},
        {"covered", At(m_pB, 150, 12), [] {}, [] {}},
        {"refusing", ptB, [&] { m_pB->SetCustomizable(FALSE); }, [&] { m_pB->SetCustomizable(TRUE); }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        c.arrange();
        PumpPendingMessages();
        // Only A is rebuilt, because the previous case's drag removed its id 101. B is never
        // changed by these drops.
        m_pA->GetControls()->RemoveAll();
        for (int i = 0; i < 3; i++)
            m_pA->GetControls()->AddControl(new CProbeControl, 100 + i)->SetRect(CProbeBar::Slot(i));
        // Each case must end like a release outside every bar: result 0, the no-drop cursor, A
        // without 101, and B unchanged.
        EXPECT_EQ(Drag(m_pA, 1, {MoveTo(c.pt), MoveTo(c.pt + CPoint(1, 0)), Do(CInputStep::cursor), Do(CInputStep::release)}),
                  0);
        EXPECT_EQ(m_script.Cursors(), std::vector<HCURSOR>{m_pDrag->GetNoDropCursor()});
        EXPECT_EQ(Ids(m_pA), (std::vector<UINT>{100, 102}));
        EXPECT_EQ(Ids(m_pB), (std::vector<UINT>{100, 101}));
        c.restore();
    }
    cover.DestroyWindow();
}

TEST_F(DragHelperTest, ABarRegisteredLaterWinsWhereTheyOverlap)
{
    // A bar inside B, made after it: both hold the point, the later one wins.
    CProbeBar* pInner = NewBar(CRect(60, 0, 160, 24), 1, m_pB);
    PumpPendingMessages();
    // A's index 0 (id 100) is dragged, so pInner's single probe 100 gains a second 100, while B
    // keeps {100, 101} and A keeps {101, 102}.
    EXPECT_EQ(Drag(m_pA, 0, {MoveTo(At(pInner, 40, 12)), MoveTo(At(pInner, 41, 12)), Do(CInputStep::release)}), 2);
    EXPECT_EQ(Ids(pInner), (std::vector<UINT>{100, 100}));
    EXPECT_EQ(Ids(m_pB), (std::vector<UINT>{100, 101}));
    EXPECT_EQ(Ids(m_pA), (std::vector<UINT>{101, 102}));
}

TEST_F(DragHelperTest, TheCaptureGoesToTheCustomizeWindowElseTheSite)
{
    CWnd customize;
    ASSERT_TRUE(customize.CreateEx(0, AfxRegisterWndClass(0), L"customize", WS_POPUP | WS_VISIBLE,
                                   CRect(400, 400, 500, 500), nullptr, 0));
    // With a customize window set, the capture step records that window as the capture holder
    // during the drag.
    m_pDrag->SetCustomizeWindow(customize.GetSafeHwnd());
    EXPECT_EQ(Drag(m_pA, 1, {Do(CInputStep::capture), MoveTo(At(m_pB, 26, 12)), Do(CInputStep::release)}), 2);
    EXPECT_EQ(m_script.Captures(), std::vector<HWND>{customize.GetSafeHwnd()});
    EXPECT_EQ(Ids(m_pB), (std::vector<UINT>{100, 101, 101}));
    m_pDrag->SetCustomizeWindow(nullptr);

    // After the window is cleared, the site holds the capture. A release with no move gives 5.
    EXPECT_EQ(Drag(m_pA, 0, {Do(CInputStep::capture), Do(CInputStep::release)}), 5);
    EXPECT_EQ(m_script.Captures(), std::vector<HWND>{m_pSite->GetSafeHwnd()});
    customize.DestroyWindow();

    // Without a manager, or a manager without a site, no drag starts and
    // the control stays.
    CZMRControlDragHelper noManager(nullptr);
    EXPECT_EQ(noManager.DoDrag(m_pA->GetControl(0), FALSE), 5);
    CZMRBarManager siteless;
    EXPECT_EQ(siteless.GetDragHelper()->DoDrag(m_pA->GetControl(0), FALSE), 5);
    EXPECT_EQ(::GetCapture(), nullptr);
}

namespace
{
// A customize window that records the commands it receives.
class CCommandWnd : public CWnd
{
public:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        // LOWORD(wParam) is the command ID. The message still gets CWnd's default handling.
        m_commands.push_back(LOWORD(wParam));
        return CWnd::OnCommand(wParam, lParam);
    }
    std::vector<UINT> m_commands;
};

// Set by a test before it arms a timer. It runs inside whichever message loop is pumping when the
// timer fires, such as a popup's tracking loop.
std::function<void()> g_onTimer;
// Kills its own timer before calling g_onTimer, so the callback runs once even if it pumps
// messages itself.
void CALLBACK RunOnce(HWND, UINT, UINT_PTR nId, DWORD)
{
    ::KillTimer(nullptr, nId);
    if (g_onTimer)
        g_onTimer();
}
}

TEST_F(DragHelperTest, TheRightButtonShowsTheCustomizeWindowsContextMenu)
{
    m_pManager->GetOptions()->bDisableWithoutHandler = FALSE;
    CCommandWnd customize;
    ASSERT_TRUE(customize.CreateEx(0, AfxRegisterWndClass(0), L"customize", WS_POPUP | WS_VISIBLE,
                                   CRect(400, 400, 500, 500), nullptr, 0));
    CZMRPopupBar* pPopup = CZMRPopupBar::CreatePopupBar(m_pManager);
    ASSERT_NE(pPopup, nullptr);
    CMenu menu;
    menu.Attach(::CreatePopupMenu());
    ::AppendMenuW(menu.GetSafeHmenu(), MF_STRING, 500, L"&Reset");
    ::AppendMenuW(menu.GetSafeHmenu(), MF_STRING, 501, L"&Delete");
    // The popup holds two items, 500 and 501. Index 1 is 501, which the timer later runs.
    ASSERT_TRUE(pPopup->LoadMenu(&menu));

    // Without a context popup nothing shows.
    m_pDrag->SetCustomizeWindow(customize.GetSafeHwnd());
    // A right click on A's slot 0 while no context popup is set selects control 0, but opens no
    // popup.
    CTestInput::MoveTo(At(m_pA, 14, 12));
    CTestInput::Button(VK_RBUTTON, true);
    CTestInput::Button(VK_RBUTTON, false);
    PumpPendingMessages();
    EXPECT_EQ(m_pManager->GetCustomizeSelection(), m_pA->GetControl(0));
    EXPECT_FALSE(pPopup->IsTrackingMode());

    // On another control, so that the two clicks make no double click.
    m_pDrag->SetContextPopupBar(pPopup);
    // A different control from the first click, so the second click is not taken as a double
    // click.
    const CPoint ptControl = At(m_pA, 38, 12);
    CTestInput::MoveTo(ptControl);
    PumpPendingMessages();
    DWORD dwFlags = 0;
    CRect rcPopup;
    // Runs while the popup tracks. It records the popup's track flags and window rectangle, then
    // executes item 501.
    g_onTimer = [&] {
        dwFlags = pPopup->GetTrackFlags();
        pPopup->GetWindowRect(&rcPopup);
        pPopup->GetControl(1)->OnExecute();
    };
    ::SetTimer(nullptr, 0, 20, &RunOnce);
    CTestInput::Button(VK_RBUTTON, true);
    CTestInput::Button(VK_RBUTTON, false);
    // Waits until the customize window has received a command, which shows the popup ran its item.
    EXPECT_TRUE(PumpUntil([&] { return !customize.m_commands.empty(); }));
    g_onTimer = nullptr;
    EXPECT_EQ(m_pManager->GetCustomizeSelection(), m_pA->GetControl(1));
    EXPECT_EQ(dwFlags & 0xFF, 1u);
    // The popup's top-left corner is at the screen point of the right click.
    EXPECT_EQ(rcPopup.TopLeft(), ptControl);
    EXPECT_EQ(customize.m_commands, std::vector<UINT>{501});

    // The popup is detached from the helper before the test releases its own reference.
    m_pDrag->SetContextPopupBar(nullptr);
    m_pDrag->SetCustomizeWindow(nullptr);
    pPopup->InternalRelease();
    customize.DestroyWindow();
}
