// Dragging, docking, floating and resizing tool bars with the mouse, driven
// by real input on the test's own desktop; each capture loop also ended by
// Escape, by losing the capture and by WM_QUIT.
#include "BarTestSupport.h"
#include "DockTestSupport.h"
#include "CInputScript.h"
#include "CTestInput.h"
#include "CZMRDockContext.h"
#include "CZMRMonitorAreas.h"
#include "AllocationFaults.h"
#include <gtest/gtest.h>
#include <memory>

namespace
{
// Fills dock bars with a colour of their own.
class CDockFillTheme : public CFillTheme
{
public:
    void PaintDockBackground(CDC* pDC, CWnd* pDockBar) override
    {
        CRect rc;
        pDockBar->GetClientRect(&rc);
        pDC->FillSolidRect(rc, RGB(255, 200, 0));
    }
};

// Docked bars get a gripper 6 px wide along their start.
class CGripperTheme : public CFillTheme
{
public:
    CSize DrawGripper(CDC* pDC, CZMRCommandBar* pBar, BOOL bDraw) override
    {
        if (pBar && pBar->GetPosition() <= zmrBarRight)
            return pBar->GetPosition() < zmrBarLeft ? CSize(6, 0) : CSize(0, 6);
        return CFillTheme::DrawGripper(pDC, pBar, bDraw);
    }
};

class DockContextTest : public BarSiteTest
{
protected:
    void SetUp() override
    {
        BarSiteTest::SetUp();
        m_pA = NewBar(L"A", CSize(100, 24));
        m_pB = NewBar(L"B", CSize(80, 24));
        EXPECT_TRUE(m_pManager->DockToolBarSide(m_pA, 0));
        CRect rc(150, 0, 230, 24);
        m_pManager->GetDockBar(0)->ClientToScreen(&rc);
        EXPECT_TRUE(m_pManager->DockToolBar(m_pB, rc, m_pManager->GetDockBar(0)));
        m_pSite->RecalcLayout(FALSE);
        ::SetForegroundWindow(m_pSite->GetSafeHwnd());
        PumpPendingMessages();
        m_hWndThief = m_pSite->GetSafeHwnd();
    }
    CSizedToolBar* NewBar(LPCTSTR lpszTitle, CSize sz)
    {
        auto* pBar = new CSizedToolBar(sz);
        pBar->SetTitle(lpszTitle);
        m_pManager->AddBar(pBar);
        return pBar;
    }
    static CPoint ScreenOf(const CWnd* pWnd, CPoint pt)
    {
        pWnd->ClientToScreen(&pt);
        return pt;
    }
    // Presses the left button at the screen point and plays the steps in
    // the loop the press starts; the quit code when WM_QUIT came back out.
    int Press(CPoint ptScreen, std::vector<CInputStep> steps)
    {
        const int nQuit = m_script.PressAndPlay(ptScreen, std::move(steps), m_hWndThief);
        EXPECT_TRUE(::GetCapture() == nullptr || ::GetCapture() == m_hWndThief);
        ::ReleaseCapture();
        return nQuit;
    }
    CRect WindowRect(const CWnd* pWnd) const
    {
        CRect rc;
        pWnd->GetWindowRect(&rc);
        return rc;
    }
    // A point of the site's client area, on the screen.
    CPoint Site(int x, int y) const { return ScreenOf(m_pSite, CPoint(x, y)); }

    CSizedToolBar* m_pA = nullptr;
    CSizedToolBar* m_pB = nullptr;
    HWND m_hWndThief = nullptr;
    CInputScript m_script;
};
} // namespace

TEST_F(DockContextTest, ADraggedBarDocksNearADockBarItsFlagsAllowAndFloatsElsewhere)
{
    // Near the left edge of the frame: the left dock bar takes it.
    const CPoint ptGrab = ScreenOf(m_pB, CPoint(5, 12));
    Press(ptGrab, {MoveTo(Site(5, 200)), MoveTo(Site(6, 210)), Do(CInputStep::cursor), Do(CInputStep::release)});
    ASSERT_EQ(m_script.Cursors().size(), 1u);
    EXPECT_EQ(m_script.Cursors()[0], ::LoadCursorW(nullptr, IDC_SIZEALL)) << "the size-all cursor while dragging";
    EXPECT_EQ(m_pB->GetPosition(), zmrBarLeft);
    EXPECT_EQ(m_pB->GetDockBar(), m_pManager->GetDockBar(2));
    EXPECT_EQ(::GetParent(m_pB->GetSafeHwnd()), m_pManager->GetDockBar(2)->GetSafeHwnd());
    EXPECT_EQ(DockRows(m_pManager->GetDockBar(0)), "|A|");
    EXPECT_EQ(m_pB->m_dwLastCommitMode & (LM_HORZ | LM_VERTDOCK), DWORD(LM_VERTDOCK));
    EXPECT_TRUE(m_pManager->GetOptions()->bDirtyState);

    // Allowed only at the top and floating: over the left dock bar it floats
    // under the pointer, at its floating size.
    m_pA->SetFlags(0, 0x3F);
    m_pA->SetFlags(0x1 | 0x10);
    Press(ScreenOf(m_pA, CPoint(5, 12)), {MoveTo(Site(5, 250)), MoveTo(Site(6, 260)), Do(CInputStep::release)});
    EXPECT_EQ(m_pA->GetPosition(), zmrBarFloating);
    EXPECT_TRUE(m_pA->GetStyle() & WS_POPUP);
    const CRect rcFloating = WindowRect(m_pA);
    EXPECT_EQ(rcFloating.Size(), CSize(120, 40));
    EXPECT_TRUE(rcFloating.PtInRect(Site(6, 260)));
    EXPECT_EQ(m_pA->GetDockContext()->GetFloatingPosition(), rcFloating.TopLeft());

    // Dragged back over the top dock bar it docks there again.
    Press(ScreenOf(m_pA, CPoint(5, 20)), {MoveTo(Site(300, 8)), MoveTo(Site(301, 8)), Do(CInputStep::release)});
    EXPECT_EQ(m_pA->GetPosition(), zmrBarTop);
    EXPECT_EQ(DockRows(m_pManager->GetDockBar(0)), "|A|");
}

TEST_F(DockContextTest, EveryWayOfEndingTheLoopLeavesTheBarWhereItIs)
{
    struct
    {
        const char* name;
        CInputStep ender;
        int nQuit;
    } enders[] = {
        {"release", Do(CInputStep::release), -1},
        {"Escape", Key(VK_ESCAPE, true), -1},
        {"capture taken", Do(CInputStep::steal), -1},
        {"WM_QUIT", Do(CInputStep::quit), 7},
    };
    int y = 150;
    for (const auto& e : enders)
    {
        SCOPED_TRACE(e.name);
        y += 20;
        const CPoint ptTo = Site(300, y);
        const CRect rcBefore = WindowRect(m_pB);
        const CPoint ptGrab = m_pB->GetPosition() == zmrBarFloating ? rcBefore.TopLeft() + CPoint(5, 20)
                                                                     : ScreenOf(m_pB, CPoint(5, 12));
        // A move after the end is not followed (WM_QUIT comes only after
        // the input before it, so nothing follows it).
        std::vector<CInputStep> steps = {MoveTo(ptTo), MoveTo(ptTo + CPoint(1, 0)), e.ender};
        if (e.nQuit == -1)
            steps.push_back(MoveTo(Site(400, 250)));
        EXPECT_EQ(Press(ptGrab, steps), e.nQuit);
        EXPECT_EQ(m_pB->GetPosition(), zmrBarFloating);
        EXPECT_TRUE(WindowRect(m_pB).PtInRect(ptTo + CPoint(1, 0))) << "not restored, and the later move is not followed";
        EXPECT_EQ(::GetCapture(), nullptr);
    }
}

TEST_F(DockContextTest, ADoubleClickTogglesBetweenTheDockedAndTheFloatingPlace)
{
    // Off its dock bar by a drag; the double click takes it back to its
    // place in A's row.
    Press(ScreenOf(m_pB, CPoint(5, 12)), {MoveTo(Site(300, 200)), MoveTo(Site(301, 200)), Do(CInputStep::release)});
    ASSERT_EQ(m_pB->GetPosition(), zmrBarFloating);
    EXPECT_EQ(m_pB->GetDockContext()->GetLastSide(), 0);
    EXPECT_EQ(m_pB->GetDockContext()->GetDockedRect(), CRect(150, 0, 230, 24)) << "the drop place of the dock bar";
    const CPoint ptFloating = WindowRect(m_pB).TopLeft();

    DoubleClickAt(WindowRect(m_pB).TopLeft() + CPoint(10, 20));
    EXPECT_EQ(m_pB->GetPosition(), zmrBarTop);
    EXPECT_EQ(DockRows(m_pManager->GetDockBar(0)), "|B A|");
    EXPECT_EQ(ClientRectIn(m_pB, m_pManager->GetDockBar(0)), CRect(150, 0, 230, 24));

    // Docked: only with the manager's option does a double click float it.
    m_pManager->GetOptions()->bFloatByDoubleClick = FALSE;
    EXPECT_FALSE(m_pB->GetDockContext()->ToggleDocking());
    DoubleClickAt(ScreenOf(m_pB, CPoint(5, 12)));
    EXPECT_EQ(m_pB->GetPosition(), zmrBarTop);
    m_pManager->GetOptions()->bFloatByDoubleClick = TRUE;
    DoubleClickAt(ScreenOf(m_pB, CPoint(5, 12)));
    EXPECT_EQ(m_pB->GetPosition(), zmrBarFloating);
    EXPECT_EQ(WindowRect(m_pB), CRect(ptFloating, CSize(120, 40))) << "where it floated last";

    // A bar that may not dock anywhere stays floating.
    m_pB->SetFlags(0, 0xF);
    EXPECT_FALSE(m_pB->GetDockContext()->ToggleDocking());
    EXPECT_EQ(m_pB->GetPosition(), zmrBarFloating);
}

TEST_F(DockContextTest, APlaceLeftOfOrAboveTheScreensOriginIsRememberedToo)
{
    // Floated below the site with its left edge 3 px left of the screen's,
    // as on a monitor left of the main one.
    m_pManager->GetOptions()->bFloatByDoubleClick = TRUE;
    EXPECT_FALSE(m_pB->GetDockContext()->HasFloated());
    const CPoint ptTo(2, 500);
    Press(ScreenOf(m_pB, CPoint(5, 12)), {MoveTo(ptTo + CPoint(1, 0)), MoveTo(ptTo), Do(CInputStep::release)});
    ASSERT_EQ(m_pB->GetPosition(), zmrBarFloating);
    const CPoint ptFloating = WindowRect(m_pB).TopLeft();
    ASSERT_EQ(ptFloating, CPoint(-3, 488));
    EXPECT_TRUE(m_pB->GetDockContext()->HasFloated());

    DoubleClickAt(CPoint(20, 508));
    ASSERT_EQ(m_pB->GetPosition(), zmrBarTop);
    DoubleClickAt(ScreenOf(m_pB, CPoint(5, 12)));
    ASSERT_EQ(m_pB->GetPosition(), zmrBarFloating);
    EXPECT_EQ(WindowRect(m_pB).TopLeft(), ptFloating) << "not its docked place";

    // Above: a negative top is a place as well.
    DoubleClickAt(CPoint(20, 508));
    ASSERT_EQ(m_pB->GetPosition(), zmrBarTop);
    Press(ScreenOf(m_pB, CPoint(5, 12)), {MoveTo(CPoint(701, 2)), MoveTo(CPoint(700, 2)), Do(CInputStep::release)});
    ASSERT_EQ(WindowRect(m_pB).TopLeft(), CPoint(695, -10));
    DoubleClickAt(CPoint(720, 20));
    ASSERT_EQ(m_pB->GetPosition(), zmrBarTop);
    DoubleClickAt(ScreenOf(m_pB, CPoint(5, 12)));
    EXPECT_EQ(WindowRect(m_pB).TopLeft(), CPoint(695, -10));

    // Its place on a monitor that was taken away since: it floats back onto
    // the work area with 10 px on it.
    DoubleClickAt(CPoint(720, 20));
    ASSERT_EQ(m_pB->GetPosition(), zmrBarTop);
    m_pB->GetDockContext()->SetFloatingPosition(CPoint(-3000, 40));
    DoubleClickAt(ScreenOf(m_pB, CPoint(5, 12)));
    ASSERT_EQ(m_pB->GetPosition(), zmrBarFloating);
    const CRect rcWork = GetMonitorAreas()->GetWorkArea(CPoint(0, 0));
    CRect rcOn;
    ASSERT_TRUE(rcOn.IntersectRect(WindowRect(m_pB), rcWork)) << "left at " << WindowRect(m_pB).left;
    EXPECT_EQ(rcOn.Width(), 10) << "moved right only as far as needed";
    EXPECT_EQ(WindowRect(m_pB), CRect(rcWork.left - 110, 40, rcWork.left + 10, 80));

    // A bar that never floated floats from where it sits in its dock bar.
    EXPECT_FALSE(m_pA->GetDockContext()->HasFloated());
    const CPoint ptDocked = WindowRect(m_pA).TopLeft();
    DoubleClickAt(ScreenOf(m_pA, CPoint(5, 12)));
    ASSERT_EQ(m_pA->GetPosition(), zmrBarFloating);
    EXPECT_EQ(WindowRect(m_pA).TopLeft(), ptDocked);
}

TEST_F(DockContextTest, ABarDockedAtTheEndGoesBackToTheEnd)
{
    // C was put at the end of the top dock bar (no place in it remembered);
    // a double click floats it, another takes it back to a row of its own at
    // the end, below the rows docked meanwhile, not above the first row.
    m_pManager->GetOptions()->bFloatByDoubleClick = TRUE;
    CSizedToolBar* pC = NewBar(L"C", CSize(90, 24));
    CSizedToolBar* pD = NewBar(L"D", CSize(70, 24));
    ASSERT_TRUE(m_pManager->DockToolBarSide(pC, 0));
    m_pSite->RecalcLayout(FALSE);
    EXPECT_EQ(DockRows(m_pManager->GetDockBar(0)), "|B A|C|");
    EXPECT_TRUE(pC->GetDockContext()->GetDockedRect().IsRectEmpty());

    DoubleClickAt(ScreenOf(pC, CPoint(5, 12)));
    ASSERT_EQ(pC->GetPosition(), zmrBarFloating);
    ASSERT_TRUE(m_pManager->DockToolBarSide(pD, 0));
    m_pSite->RecalcLayout(FALSE);
    EXPECT_EQ(DockRows(m_pManager->GetDockBar(0)), "|B A|D|");

    DoubleClickAt(ScreenOf(pC, CPoint(5, 12)));
    ASSERT_EQ(pC->GetPosition(), zmrBarTop);
    EXPECT_EQ(DockRows(m_pManager->GetDockBar(0)), "|B A|D|C|");
    EXPECT_EQ(ClientRectIn(pC, m_pManager->GetDockBar(0)), CRect(0, 48, 90, 72));
}

TEST_F(DockContextTest, AFloatingBarDraggedOffTheScreenKeepsTenPixelsOnIt)
{
    Press(ScreenOf(m_pB, CPoint(5, 12)), {MoveTo(Site(300, 200)), MoveTo(Site(301, 200)), Do(CInputStep::release)});
    ASSERT_EQ(m_pB->GetPosition(), zmrBarFloating);
    const CRect rcWork = GetMonitorAreas()->GetWorkArea(WindowRect(m_pB).CenterPoint());
    const CPoint ptCorner(rcWork.right - 1, rcWork.bottom - 1);
    // Grabbed 5 px into the bar: its top-left would lie 6 px from the corner.
    Press(WindowRect(m_pB).TopLeft() + CPoint(5, 5), {MoveTo(ptCorner - CSize(1, 1)), MoveTo(ptCorner), Do(CInputStep::release)});
    const CRect rc = WindowRect(m_pB);
    EXPECT_EQ(rc.top, rcWork.bottom - 10);
    EXPECT_EQ(rc.left, rcWork.right - 10);

    // The same rule on the other edges.
    EXPECT_EQ(CZMRDockContext::KeepOnScreen(CRect(-200, -100, -120, -60), CRect(0, 0, 800, 600)),
              CRect(-70, -30, 10, 10));
    EXPECT_EQ(CZMRDockContext::KeepOnScreen(CRect(-70, -30, 10, 10), CRect(0, 0, 800, 600)),
              CRect(-70, -30, 10, 10)) << "10 px inside stay";
}

TEST_F(DockContextTest, ResizingAFloatingBarFromTheLeftKeepsItsRightEdge)
{
    Press(ScreenOf(m_pB, CPoint(5, 12)), {MoveTo(Site(300, 200)), MoveTo(Site(301, 200)), Do(CInputStep::release)});
    ASSERT_EQ(m_pB->GetPosition(), zmrBarFloating);
    const CRect rcBefore = WindowRect(m_pB);

    // 1 px inside the left edge is the sizing border.
    const CPoint ptBorder(rcBefore.left + 1, rcBefore.top + 20);
    Press(ptBorder, {MoveTo(ptBorder - CSize(15, 0)), MoveTo(ptBorder - CSize(30, 0)), Do(CInputStep::release)});
    const CRect rc = WindowRect(m_pB);
    EXPECT_EQ(rc.right, rcBefore.right);
    EXPECT_EQ(rc.Width(), rcBefore.Width() + 30);
    EXPECT_EQ(rc.top, rcBefore.top);
    EXPECT_EQ(m_pB->GetMRUWidth(), rc.Width()) << "remembered for the next time it floats";
    EXPECT_EQ(m_pB->GetDockContext()->GetFloatingPosition(), rc.TopLeft());

    // Escape ends a resize where it is.
    Press(ptBorder - CPoint(30, 0), {MoveTo(ptBorder - CSize(40, 0)), MoveTo(ptBorder - CSize(50, 0)),
                                     Key(VK_ESCAPE, true)});
    EXPECT_EQ(WindowRect(m_pB).Width(), rcBefore.Width() + 50);
}

namespace
{
// Made taller, its buttons wrap into a second row: 60 px or more high, it is
// half as wide.
class CWrappingToolBar : public CSizedToolBar
{
public:
    CWrappingToolBar() : CSizedToolBar(CSize(120, 24)) {}
    CSize CalcDynamicLayout(int nLength, DWORD dwMode) override
    {
        if (!(dwMode & LM_LENGTHY))
            return CSizedToolBar::CalcDynamicLayout(nLength, dwMode);
        const int cy = std::max(nLength, 20);
        return CSize(cy >= 60 ? 60 : 120, cy);
    }
};
} // namespace

TEST_F(DockContextTest, ResizingAFloatingBarFromItsTopKeepsItsBottomAndItOnTheWorkArea)
{
    auto* pBar = new CWrappingToolBar;
    m_pManager->AddBar(pBar);
    ASSERT_TRUE(m_pManager->FloatToolBar(pBar));
    pBar->SetWindowPos(nullptr, 300, 300, 120, 40, SWP_NOZORDER | SWP_NOACTIVATE);

    // 1 px below the top edge is the sizing border; 10 px up: only taller.
    Press(CPoint(360, 301), {MoveTo(CPoint(360, 296)), MoveTo(CPoint(360, 291)), Do(CInputStep::release)});
    EXPECT_EQ(WindowRect(pBar), CRect(300, 290, 420, 340));

    // Hanging off the left edge of the screen with 10 px on it: made taller
    // it wraps and narrows from the right, which would take it off the work
    // area; it is pushed back to the near edge.
    pBar->SetWindowPos(nullptr, -110, 300, 120, 40, SWP_NOZORDER | SWP_NOACTIVATE);
    const CRect rcWork = GetMonitorAreas()->GetWorkArea(WindowRect(pBar).CenterPoint());
    ASSERT_EQ(rcWork.left, 0);
    Press(CPoint(5, 301), {MoveTo(CPoint(5, 281)), MoveTo(CPoint(5, 271)), Do(CInputStep::release)});
    EXPECT_EQ(WindowRect(pBar), CRect(0, 270, 60, 340));
    EXPECT_EQ(pBar->GetDockContext()->GetFloatingPosition(), CPoint(0, 270));
}

TEST_F(DockContextTest, NoLoopWhileAnotherWindowHoldsTheMouseOrWithoutAManager)
{
    // Another window has the capture: the drag does not start.
    ::SetCapture(m_pSite->GetSafeHwnd());
    const CRect rcBefore = ClientRectIn(m_pB, m_pManager->GetDockBar(0));
    m_pB->GetDockContext()->StartDrag(ScreenOf(m_pB, CPoint(5, 12)));
    EXPECT_EQ(::GetCapture(), m_pSite->GetSafeHwnd());
    EXPECT_EQ(m_pB->GetPosition(), zmrBarTop);
    EXPECT_EQ(ClientRectIn(m_pB, m_pManager->GetDockBar(0)), rcBefore);
    ::ReleaseCapture();

    // A bar without a manager takes the capture and lets it go at once.
    CSizedToolBar loose(CSize(100, 24));
    ASSERT_TRUE(loose.SetDockState(m_pSite, FALSE));
    loose.GetDockContext()->StartDrag(ScreenOf(&loose, CPoint(5, 12)));
    EXPECT_EQ(::GetCapture(), nullptr);
    loose.DestroyWindow();
}

TEST_F(DockContextTest, ADockedBarTakingTheFocusLeavesTheKeyboardAlone)
{
    // Only a bar embedded in a dialog (no dock context) starts tracking.
    m_pB->SetFocus();
    PumpPendingMessages();
    EXPECT_FALSE(m_pB->IsTrackingMode());
}

TEST_F(DockContextTest, TheGripperOfADockedBarShowsTheSizeAllCursor)
{
    auto* pTheme = new CGripperTheme;
    m_pManager->SetPaintManager(pTheme);
    pTheme->InternalRelease();
    m_pB->SetBarStyle(m_pB->GetBarStyle() | zmrBarStyleGripper);
    m_pSite->RecalcLayout(FALSE);
    auto cursorAt = [&](int x) {
        CTestInput::MoveTo(ScreenOf(m_pB, CPoint(x, 12)));
        PumpPendingMessages();
        m_pB->SendMessage(WM_SETCURSOR, WPARAM(m_pB->GetSafeHwnd()), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
        return ::GetCursor();
    };
    const HCURSOR hSizeAll = ::LoadCursorW(nullptr, IDC_SIZEALL);
    EXPECT_EQ(cursorAt(2), hSizeAll) << "on the gripper";
    EXPECT_NE(cursorAt(30), hSizeAll) << "past it";
    // A bar that may neither dock nor float cannot be moved.
    m_pB->SetFlags(0, 0x1F);
    EXPECT_NE(cursorAt(2), hSizeAll);
}

TEST_F(DockContextTest, BarsOnFourSidesAndOneFloatingPicture)
{
    CSizedToolBar* pLeft = NewBar(L"L", CSize(90, 26));
    CSizedToolBar* pRight = NewBar(L"R", CSize(90, 26));
    CSizedToolBar* pBottom = NewBar(L"D", CSize(140, 22));
    CSizedToolBar* pFloat = NewBar(L"F", CSize(100, 24));
    EXPECT_TRUE(m_pManager->DockToolBarSide(pLeft, 2));
    EXPECT_TRUE(m_pManager->DockToolBarSide(pRight, 3));
    EXPECT_TRUE(m_pManager->DockToolBarSide(pBottom, 1));
    EXPECT_TRUE(m_pManager->FloatToolBar(pFloat));
    pFloat->SetWindowPos(nullptr, 250, 200, 120, 40, SWP_NOZORDER | SWP_NOACTIVATE);
    auto* pTheme = new CDockFillTheme;
    pTheme->m_clrBack = RGB(0, 128, 255);
    m_pManager->SetPaintManager(pTheme);
    pTheme->InternalRelease();
    m_pSite->RecalcLayout(FALSE);
    m_pManager->RedrawBars();
    m_pSite->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    PumpPendingMessages();

    CRect rcClient;
    m_pSite->GetClientRect(&rcClient);
    // Each side's strip: its bars' thickness, the bars at its start.
    const CRect rcTop = ClientRectIn(m_pManager->GetDockBar(0), m_pSite);
    const CRect rcBottom = ClientRectIn(m_pManager->GetDockBar(1), m_pSite);
    const CRect rcLeft = ClientRectIn(m_pManager->GetDockBar(2), m_pSite);
    const CRect rcRight = ClientRectIn(m_pManager->GetDockBar(3), m_pSite);
    EXPECT_EQ(rcTop.Height(), 24);
    EXPECT_EQ(rcBottom.Height(), 22);
    EXPECT_EQ(rcBottom.bottom, rcClient.bottom);
    EXPECT_EQ(rcLeft.Width(), 26);
    EXPECT_EQ(rcRight.Width(), 26);
    EXPECT_EQ(rcRight.right, rcClient.right);

    const CWindowPixels picture(m_pSite->GetSafeHwnd());
    EXPECT_TRUE(picture.Save(L"DockBarsFourSides.png"));
    const CWindowPixels floating(pFloat->GetSafeHwnd());
    EXPECT_TRUE(floating.Save(L"DockBarsFloating.png"));
    // Every docked bar paints itself where its dock bar put it.
    for (CZMRToolBar* pBar : {static_cast<CZMRToolBar*>(m_pA), static_cast<CZMRToolBar*>(m_pB),
                              static_cast<CZMRToolBar*>(pLeft), static_cast<CZMRToolBar*>(pRight),
                              static_cast<CZMRToolBar*>(pBottom)})
    {
        const CPoint pt = ClientRectIn(pBar, m_pSite).CenterPoint();
        EXPECT_EQ(picture.At(pt.x, pt.y), RGB(0, 128, 255)) << CStringA(pBar->GetTitle()).GetString();
    }
    EXPECT_EQ(floating.At(60, 20), RGB(0, 128, 255));
    // The dock bars paint their strips through the paint manager where no bar lies.
    EXPECT_EQ(picture.At(rcTop.right - 5, rcTop.top + 5), RGB(255, 200, 0));
    EXPECT_EQ(picture.At(rcLeft.left + 5, rcLeft.bottom - 5), RGB(255, 200, 0));
}

namespace
{
// The drags again, with freed memory made to fault: the guard is made before
// the site, the manager and the bars.
class DockContextGuarded : public DockContextTest
{
protected:
    void SetUp() override
    {
        m_pGuard = std::make_unique<AllocationFaults::FreedMemoryGuard>();
        DockContextTest::SetUp();
    }
    void TearDown() override
    {
        DockContextTest::TearDown();
        m_pGuard.reset();
    }
    std::unique_ptr<AllocationFaults::FreedMemoryGuard> m_pGuard;
};
} // namespace

// The program closes the frame's bars, their manager with them, while a bar
// is dragged (a timer's handler): the drag ends, nothing of the manager is
// read after it went, and the dragged bar goes once its press is done.
TEST_F(DockContextGuarded, TheFramesBarsGoingWhileABarIsDraggedEndTheDrag)
{
    CSizedToolBar* pDragged = m_pB;
    AllocationFaults::WatchFrees({pDragged});
    Press(ScreenOf(pDragged, CPoint(5, 12)), {MoveTo(Site(300, 200)), Check([&] {
                                                  delete m_pManager;
                                                  m_pManager = nullptr;
                                              }),
                                              MoveTo(Site(310, 210)), Do(CInputStep::release)});
    const std::vector<const void*> freed = AllocationFaults::WatchedFrees();
    AllocationFaults::WatchFrees({});
    EXPECT_EQ(freed, std::vector<const void*>{pDragged});
    EXPECT_EQ(0, m_pGuard->AccessViolations()) << "first at " << m_pGuard->FirstFaultAt();
}
