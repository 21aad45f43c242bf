// Dialog bars: the caption strip and its two controls, the floating and
// docked layouts with their separate sizes, resizing by the borders (real
// input for the floating corner), the hosted child window and the caption's
// active state.
#include "BarTestSupport.h"
#include "CInputScript.h"
#include "CTestInput.h"
#include "KeyboardTestSupport.h"
#include "DockTestSupport.h"
#include "CZMRDialogBar.h"
#include "CZMRControls.h"
#include <gtest/gtest.h>

namespace
{
// A theme whose dialog-bar caption strip is 6 x 20.
class CCaptionTheme : public CFillTheme
{
public:
    CSize DrawGripper(CDC* pDC, CZMRCommandBar* pBar, BOOL bDraw) override
    {
        if (pBar && pBar->IsDialogBar())
            return DrawDialogBarGripper(pDC, pBar, bDraw);
        return CFillTheme::DrawGripper(pDC, pBar, bDraw);
    }
    CSize DrawDialogBarGripper(CDC*, CZMRCommandBar*, BOOL) override { return CSize(6, 20); }
};

class DialogBarTest : public BarSiteTest
{
protected:
    void SetUp() override
    {
        BarSiteTest::SetUp();
        m_pCaptionTheme = new CCaptionTheme;
        m_pManager->SetPaintManager(m_pCaptionTheme);
        m_pCaptionTheme->InternalRelease();
        m_pBar = new CZMRDialogBar;
        m_pBar->SetTitle(L"Properties");
        m_pManager->AddBar(m_pBar);
    }
    CZMRControl* Hide() const { return m_pBar->GetControls()->FindControlById(9149); }
    CZMRDialogBar::CControlCaptionPopup* Caption() const
    {
        return static_cast<CZMRDialogBar::CControlCaptionPopup*>(m_pBar->GetControls()->FindControlById(9147));
    }
    CRect WindowRect() const
    {
        CRect rc;
        m_pBar->GetWindowRect(&rc);
        return rc;
    }
    // Presses the left button at the screen point and plays the steps in
    // the loop the press starts.
    void Drag(CPoint ptFrom, std::vector<CInputStep> steps)
    {
        CTestInput::MoveTo(ptFrom);
        PumpPendingMessages();
        m_script.Start(std::move(steps));
        CTestInput::Button(VK_LBUTTON, true);
        PumpPendingMessages();
        m_script.Stop();
        CTestInput::Button(VK_LBUTTON, false);
        PumpPendingMessages();
        EXPECT_TRUE(m_script.Finished());
    }
    LRESULT HitTest(CPoint ptScreen) { return m_pBar->SendMessage(WM_NCHITTEST, 0, MAKELPARAM(ptScreen.x, ptScreen.y)); }

    CCaptionTheme* m_pCaptionTheme = nullptr;
    CZMRDialogBar* m_pBar = nullptr;
    CInputScript m_script;
};
} // namespace

TEST_F(DialogBarTest, TheCaptionStripCarriesTheCaptionAndTheHideButton)
{
    // 200 x 200 client, 3 px margins, a 20 px caption.
    EXPECT_EQ(m_pBar->CalcDynamicLayout(0, LM_HORZ | LM_COMMIT), CSize(206, 226));
    EXPECT_EQ(m_pBar->GetCaptionHeight(), 23);
    EXPECT_EQ(m_pBar->GetClientMargins(), CRect(3, 23, 3, 3));
    ASSERT_NE(Hide(), nullptr);
    ASSERT_NE(Caption(), nullptr);
    EXPECT_TRUE(Hide()->IsTemporary());
    EXPECT_TRUE(Caption()->IsTemporary());
    EXPECT_EQ(Hide()->GetRect(), CRect(187, 5, 203, 21));
    EXPECT_EQ(Caption()->GetRect(), CRect(9, 5, 187, 21));
    EXPECT_EQ(Caption()->GetCaption(), CString(L"Properties")) << "no caption: the title";
    EXPECT_FALSE(Caption()->m_bHasPopup);

    // Not closeable: no hide button, the caption reaches the right margin.
    m_pBar->SetCloseable(FALSE);
    m_pBar->SetCaption(L"Layers");
    m_pBar->CalcDynamicLayout(0, LM_HORZ | LM_COMMIT);
    EXPECT_FALSE(Hide()->IsVisible());
    EXPECT_EQ(Caption()->GetRect(), CRect(9, 5, 203, 21));
    EXPECT_EQ(Caption()->GetCaption(), CString(L"Layers"));

    // The popup only with items, and only when allowed.
    m_pBar->GetCaptionPopupBar()->GetControls()->Add(zmrControlButton, 700);
    m_pBar->CalcDynamicLayout(0, LM_HORZ | LM_COMMIT);
    EXPECT_TRUE(Caption()->m_bHasPopup);
    m_pBar->EnableCaptionPopup(FALSE);
    m_pBar->CalcDynamicLayout(0, LM_HORZ | LM_COMMIT);
    EXPECT_FALSE(Caption()->m_bHasPopup);
    EXPECT_TRUE(Caption()->ShowPopup(TRUE)) << "reports success";
    EXPECT_FALSE(::IsWindow(m_pBar->GetCaptionPopupBar()->GetSafeHwnd())) << "but opens nothing";

    // Without the caption strip: no caption height; a docked stretch fills the length.
    m_pBar->ShowCaption(FALSE);
    EXPECT_EQ(m_pBar->CalcFixedLayout(500, LM_STRETCH | LM_HORZ | LM_HORZDOCK), CSize(500, 206));
    EXPECT_EQ(m_pBar->GetCaptionHeight(), 0);
    EXPECT_EQ(m_pBar->CalcFixedLayout(400, LM_STRETCH | LM_VERTDOCK), CSize(206, 400));
}

TEST_F(DialogBarTest, TurningTheCaptionOffTakesItsControlsAway)
{
    ASSERT_TRUE(m_pManager->FloatToolBar(m_pBar));
    m_pBar->GetCaptionPopupBar()->GetControls()->Add(zmrControlButton, 700);
    m_pBar->OnRecalcLayout();
    ::SetForegroundWindow(m_pSite->GetSafeHwnd());
    PumpPendingMessages();
    // The letter of a bar in keyboard menu mode, typed.
    auto hotAfterLetter = [&] {
        m_pBar->SetMenuLoopActive(TRUE);
        TypeKeys({'P'});
        const int nHot = m_pBar->GetHotIndex();
        m_pBar->SetMenuLoopActive(FALSE);
        return nHot;
    };
    ASSERT_NE(Caption(), nullptr);
    EXPECT_EQ(hotAfterLetter(), Caption()->GetIndex()) << "\"Properties\" by its first letter";

    // Turned off with its popup open: the popup closes and both controls go.
    ASSERT_TRUE(m_pBar->SetPoppedControl(Caption()->GetIndex()));
    ASSERT_TRUE(::IsWindowVisible(m_pBar->GetCaptionPopupBar()->GetSafeHwnd()));
    m_pBar->ShowCaption(FALSE);
    m_pBar->OnRecalcLayout();
    EXPECT_EQ(Caption(), nullptr);
    EXPECT_EQ(Hide(), nullptr);
    EXPECT_EQ(m_pBar->GetControlCount(), 0);
    EXPECT_EQ(m_pBar->GetPoppedIndex(), -1);
    EXPECT_FALSE(::IsWindowVisible(m_pBar->GetCaptionPopupBar()->GetSafeHwnd()));
    EXPECT_EQ(hotAfterLetter(), -1) << "nothing to pick";

    // Back on: the strip and its controls come back.
    m_pBar->ShowCaption(TRUE);
    m_pBar->OnRecalcLayout();
    ASSERT_NE(Caption(), nullptr);
    EXPECT_NE(Hide(), nullptr);
    EXPECT_EQ(m_pBar->GetCaptionHeight(), 23);
}

TEST_F(DialogBarTest, TheCaptionStripMovesTheBarOnEverySide)
{
    ::SetForegroundWindow(m_pSite->GetSafeHwnd());
    PumpPendingMessages();
    const HCURSOR hSizeAll = ::LoadCursorW(nullptr, IDC_SIZEALL);
    auto cursorAt = [&](CPoint pt) {
        m_pBar->ClientToScreen(&pt);
        CTestInput::MoveTo(pt);
        PumpPendingMessages();
        ::SetCursor(nullptr);
        m_pBar->SendMessage(WM_SETCURSOR, WPARAM(m_pBar->GetSafeHwnd()), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
        return ::GetCursor();
    };
    for (int nSide = 0; nSide < 4; nSide++)
    {
        SCOPED_TRACE(nSide);
        ASSERT_TRUE(m_pManager->DockToolBarSide(m_pBar, nSide));
        m_pBar->ShowCaption(TRUE);
        m_pSite->RecalcLayout(FALSE);
        CRect rc;
        m_pBar->GetClientRect(&rc);
        ASSERT_EQ(m_pBar->GetCaptionHeight(), 23);
        // The strip from 3 px in down to the caption's bottom, over a caption
        // without items too; the bar's body below it is not, and neither is
        // the hide button, which a press works.
        for (const int x : {3, 60, int(rc.right / 2)})
            EXPECT_EQ(cursorAt(CPoint(x, 12)), hSizeAll) << x;
        for (const int x : {int(rc.right - 10), int(rc.right - 4)})
            EXPECT_NE(cursorAt(CPoint(x, 12)), hSizeAll) << x;
        EXPECT_EQ(cursorAt(CPoint(60, 3)), hSizeAll);
        EXPECT_EQ(cursorAt(CPoint(60, 22)), hSizeAll);
        EXPECT_NE(cursorAt(CPoint(60, 2)), hSizeAll);
        EXPECT_NE(cursorAt(CPoint(60, 23)), hSizeAll);
        EXPECT_NE(cursorAt(CPoint(4, 100)), hSizeAll) << "the left of the body";
        EXPECT_NE(cursorAt(CPoint(rc.right / 2, 100)), hSizeAll);
        // A caption with items opens its popup on a press: not over it.
        m_pBar->GetCaptionPopupBar()->GetControls()->Add(zmrControlButton, 700);
        m_pSite->RecalcLayout(FALSE);
        EXPECT_NE(cursorAt(CPoint(60, 12)), hSizeAll);
        EXPECT_EQ(cursorAt(CPoint(4, 12)), hSizeAll) << "left of the caption";
        m_pBar->GetCaptionPopupBar()->GetControls()->RemoveAll();
        // No strip, nothing to hold it by.
        m_pBar->ShowCaption(FALSE);
        m_pSite->RecalcLayout(FALSE);
        EXPECT_NE(cursorAt(CPoint(60, 12)), hSizeAll);
        EXPECT_NE(cursorAt(CPoint(4, 12)), hSizeAll);
    }
}

TEST_F(DialogBarTest, APressOnACaptionWithoutItemsMovesTheBar)
{
    m_pManager->GetOptions()->bFloatByDoubleClick = TRUE;
    ASSERT_TRUE(m_pManager->DockToolBarSide(m_pBar, 0));
    m_pSite->RecalcLayout(FALSE);
    ::SetForegroundWindow(m_pSite->GetSafeHwnd());
    PumpPendingMessages();
    auto screenOf = [&](CPoint pt) {
        m_pBar->ClientToScreen(&pt);
        return pt;
    };
    // Dragged by its caption text, away from every dock bar: it floats
    // under the pointer.
    ASSERT_TRUE(Caption()->GetRect().PtInRect(CPoint(60, 12)));
    const CPoint ptTo(700, 560);
    EXPECT_EQ(m_script.PressAndPlay(screenOf(CPoint(60, 12)),
                                    {MoveTo(ptTo - CSize(1, 0)), MoveTo(ptTo), Do(CInputStep::release)}, nullptr),
              -1);
    ASSERT_EQ(m_pBar->GetPosition(), zmrBarFloating);
    EXPECT_TRUE(WindowRect().PtInRect(ptTo));
    EXPECT_FALSE(m_pBar->IsTrackingMode()) << "no menu mode left behind";

    // A double click on the caption text docks it again, and floats it.
    DoubleClickAt(screenOf(CPoint(60, 12)));
    ASSERT_EQ(m_pBar->GetPosition(), zmrBarTop);
    DoubleClickAt(screenOf(CPoint(60, 12)));
    ASSERT_EQ(m_pBar->GetPosition(), zmrBarFloating);
    DoubleClickAt(screenOf(CPoint(60, 12)));
    ASSERT_EQ(m_pBar->GetPosition(), zmrBarTop);

    // With items, a click opens the caption popup and the bar stays.
    m_pBar->GetCaptionPopupBar()->GetControls()->Add(zmrControlButton, 700);
    m_pSite->RecalcLayout(FALSE);
    CTestInput::MoveTo(screenOf(CPoint(60, 12)));
    PumpPendingMessages();
    CTestInput::Button(VK_LBUTTON, true);
    CTestInput::Button(VK_LBUTTON, false);
    PumpPendingMessages();
    EXPECT_TRUE(::IsWindowVisible(m_pBar->GetCaptionPopupBar()->GetSafeHwnd()));
    EXPECT_EQ(m_pBar->GetPosition(), zmrBarTop);
    m_pManager->CancelTracking();
}

TEST_F(DialogBarTest, DockedAndFloatingSizesAreKeptApart)
{
    ASSERT_TRUE(m_pManager->DockToolBarSide(m_pBar, 0));
    m_pSite->RecalcLayout(FALSE);
    // Docked at the top, dragged from the right edge: only the docked width.
    m_pBar->ResizeBar(CRect(0, 0, 306, 226), HTRIGHT);
    EXPECT_EQ(m_pBar->GetDockedClientSize(), CSize(300, 200));
    EXPECT_EQ(m_pBar->GetFloatingClientSize(), CSize(200, 200));
    m_pBar->ResizeBar(CRect(0, 0, 306, 126), HTBOTTOM);
    EXPECT_EQ(m_pBar->GetDockedClientSize(), CSize(300, 100));
    m_pBar->ResizeBar(CRect(0, 0, 40, 126), HTRIGHT);
    EXPECT_EQ(m_pBar->GetDockedClientSize(), CSize(300, 100)) << "narrower than 50: ignored";
    m_pSite->RecalcLayout(FALSE);
    EXPECT_EQ(WindowRect().Size(), CSize(306, 126));

    // Floating it takes its floating size.
    ASSERT_TRUE(m_pManager->FloatToolBar(m_pBar));
    m_pBar->OnRecalcLayout();
    EXPECT_EQ(WindowRect().Size(), CSize(206, 226));
}

TEST_F(DialogBarTest, BordersGiveResizingHitCodes)
{
    ASSERT_TRUE(m_pManager->FloatToolBar(m_pBar));
    m_pBar->SetWindowPos(nullptr, 100, 100, 206, 226, SWP_NOZORDER | SWP_NOACTIVATE);
    struct
    {
        CPoint pt;
        LRESULT nCode;
    } floating[] = {
        {{100, 100}, HTTOPLEFT}, {{305, 100}, HTTOPRIGHT}, {{100, 325}, HTBOTTOMLEFT}, {{305, 325}, HTBOTTOMRIGHT},
        {{200, 102}, HTTOP}, {{200, 323}, HTBOTTOM}, {{102, 200}, HTLEFT}, {{303, 200}, HTRIGHT},
    };
    for (const auto& c : floating)
        EXPECT_EQ(HitTest(c.pt), c.nCode) << c.pt.x << "," << c.pt.y;
    EXPECT_NE(HitTest(CPoint(200, 200)), HTLEFT);

    // Docked at the top: the bottom and right edges; stretched along the
    // dock, not the right one.
    ASSERT_TRUE(m_pManager->DockToolBarSide(m_pBar, 0));
    m_pSite->RecalcLayout(FALSE);
    const CRect rc = WindowRect();
    EXPECT_EQ(HitTest(CPoint(rc.CenterPoint().x, rc.bottom - 1)), HTBOTTOM);
    EXPECT_EQ(HitTest(CPoint(rc.right - 1, rc.CenterPoint().y)), HTRIGHT);
    EXPECT_NE(HitTest(CPoint(rc.left, rc.CenterPoint().y)), HTLEFT);
    m_pBar->SetFlags(0x40);
    EXPECT_NE(HitTest(CPoint(rc.right - 1, rc.CenterPoint().y)), HTRIGHT);

    // Not resizable: no codes of its own.
    m_pBar->SetFlags(0, 0x40);
    m_pBar->SetResizable(FALSE);
    EXPECT_NE(HitTest(CPoint(rc.CenterPoint().x, rc.bottom - 1)), HTBOTTOM);
}

TEST_F(DialogBarTest, AFloatingCornerDraggedBelowTheMinimumLeavesTheSize)
{
    ASSERT_TRUE(m_pManager->FloatToolBar(m_pBar));
    m_pBar->SetWindowPos(nullptr, 100, 100, 206, 226, SWP_NOZORDER | SWP_NOACTIVATE);
    ::SetForegroundWindow(m_pSite->GetSafeHwnd());
    PumpPendingMessages();

    // The bottom-right corner: 40 px larger each way.
    Drag(CPoint(305, 325), {MoveTo(CPoint(325, 345)), MoveTo(CPoint(345, 365)), Do(CInputStep::release)});
    EXPECT_EQ(WindowRect(), CRect(100, 100, 346, 366));
    EXPECT_EQ(m_pBar->GetFloatingClientSize(), CSize(240, 240));
    // Down to 40 px wide: ignored.
    Drag(CPoint(345, 365), {MoveTo(CPoint(200, 365)), MoveTo(CPoint(140, 365)), Do(CInputStep::release)});
    EXPECT_EQ(WindowRect().Width(), 101) << "the last size at or above the minimum";
    EXPECT_EQ(m_pBar->GetFloatingClientSize(), CSize(95, 240));
}

TEST_F(DialogBarTest, ADockedBarIsResizedByDraggingItsFreeEdge)
{
    ASSERT_TRUE(m_pManager->DockToolBarSide(m_pBar, 0));
    m_pSite->RecalcLayout(FALSE);
    ::SetForegroundWindow(m_pSite->GetSafeHwnd());
    PumpPendingMessages();
    const CRect rc = WindowRect();
    ASSERT_EQ(rc.Height(), 226);
    const CPoint ptEdge(rc.CenterPoint().x, rc.bottom - 1);
    Drag(ptEdge, {MoveTo(ptEdge + CPoint(0, 20)), MoveTo(ptEdge + CPoint(0, 40)), Do(CInputStep::release)});
    EXPECT_EQ(m_pBar->GetDockedClientSize(), CSize(200, 240));
    EXPECT_EQ(m_pBar->GetFloatingClientSize(), CSize(200, 200));
    EXPECT_EQ(WindowRect().Height(), 266);
    CRect rcDock;
    m_pManager->GetDockBar(0)->GetWindowRect(&rcDock);
    EXPECT_EQ(rcDock.Height(), 266) << "the frame made room";
    EXPECT_EQ(m_pBar->GetPosition(), zmrBarTop);
}

TEST_F(DialogBarTest, TheChildFillsTheClientAreaAndTheFocusMakesTheCaptionActive)
{
    ASSERT_TRUE(m_pManager->FloatToolBar(m_pBar));
    HWND hEdit = ::CreateWindowExW(0, L"EDIT", L"", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, m_pBar->GetSafeHwnd(),
                                   nullptr, nullptr, nullptr);
    m_pBar->SetChildWindow(hEdit);
    m_pBar->SetWindowPos(nullptr, 100, 100, 206, 226, SWP_NOZORDER | SWP_NOACTIVATE);
    CRect rcChild;
    ::GetWindowRect(hEdit, &rcChild);
    m_pBar->ScreenToClient(&rcChild);
    EXPECT_EQ(rcChild, CRect(3, 23, 203, 223));

    ::SetForegroundWindow(m_pSite->GetSafeHwnd());
    ::SetFocus(m_pSite->GetSafeHwnd());
    m_pBar->OnIdleUpdateCmdUI(TRUE, 0);
    EXPECT_FALSE(m_pBar->IsActive());
    ::SetFocus(hEdit);
    m_pBar->OnIdleUpdateCmdUI(TRUE, 0);
    EXPECT_TRUE(m_pBar->IsActive());

    // A dialog opened from inside the bar: owned by it.
    HWND hDialog = ::CreateWindowExW(0, L"EDIT", L"", WS_POPUP | WS_VISIBLE, 400, 400, 50, 20, m_pBar->GetSafeHwnd(),
                                     nullptr, nullptr, nullptr);
    ::SetActiveWindow(hDialog);
    ::SetFocus(hDialog);
    m_pBar->OnIdleUpdateCmdUI(TRUE, 0);
    EXPECT_TRUE(m_pBar->IsActive());
    ::DestroyWindow(hDialog);
    ::SetFocus(m_pSite->GetSafeHwnd());
    m_pBar->OnIdleUpdateCmdUI(TRUE, 0);
    EXPECT_FALSE(m_pBar->IsActive());
}

TEST_F(DialogBarTest, TheCaptionStripShowsTheCloseGlyphAndThePopupArrow)
{
    m_pCaptionTheme->m_clrBack = RGB(0, 128, 255);
    ASSERT_TRUE(m_pManager->FloatToolBar(m_pBar));
    m_pBar->GetCaptionPopupBar()->GetControls()->Add(zmrControlButton, 700);
    m_pBar->OnRecalcLayout();
    m_pBar->SetWindowPos(nullptr, 100, 100, 206, 226, SWP_NOZORDER | SWP_NOACTIVATE);
    auto paint = [&] {
        m_pBar->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        PumpPendingMessages();
    };
    // Pixels of the text colour (black in this theme) inside a rectangle.
    auto inked = [](const CWindowPixels& pixels, const CRect& rc) {
        int n = 0;
        for (int y = rc.top; y < rc.bottom; y++)
            for (int x = rc.left; x < rc.right; x++)
                n += pixels.At(x, y) == RGB(0, 0, 0);
        return n;
    };
    paint();
    {
        const CWindowPixels pixels(m_pBar->GetSafeHwnd());
        pixels.Save(L"DialogBarCaption.png");
        // The close glyph in the 16 x 16 hide button.
        EXPECT_GT(inked(pixels, Hide()->GetRect()), 8);
        // The arrow: 8 wide and 4 high, 13 to 5 px from the caption control's
        // right edge, centred on it.
        const CRect rc = Caption()->GetRect();
        const int y = rc.CenterPoint().y;
        EXPECT_EQ(pixels.At(rc.right - 9, y - 1), RGB(0, 0, 0));
        EXPECT_EQ(pixels.At(rc.right - 12, y - 2), RGB(0, 0, 0));
        EXPECT_EQ(pixels.At(rc.right - 9, y + 4), RGB(0, 128, 255));
        EXPECT_EQ(pixels.At(rc.right - 3, y - 1), RGB(0, 128, 255));
        EXPECT_GT(inked(pixels, CRect(rc.left, rc.top, rc.left + 40, rc.bottom)), 10) << "the caption text";
    }

    // Not closeable and no popup: neither glyph nor arrow.
    m_pBar->SetCloseable(FALSE);
    m_pBar->EnableCaptionPopup(FALSE);
    const CRect rcHide = Hide()->GetRect();
    m_pBar->OnRecalcLayout();
    paint();
    const CWindowPixels pixels(m_pBar->GetSafeHwnd());
    EXPECT_EQ(inked(pixels, rcHide), 0);
    const CRect rc = Caption()->GetRect();
    EXPECT_EQ(pixels.At(rc.right - 9, rc.CenterPoint().y - 1), RGB(0, 128, 255));
}

// The user clicks into the bar's child window and types, then clicks the
// bar's hide button: the bar goes out of view, and the keys typed next go
// back to the frame, not into the hidden child.
TEST_F(DialogBarTest, HiddenWhileItsChildHasTheFocusGivesTheFocusBack)
{
    ASSERT_TRUE(m_pManager->DockToolBarSide(m_pBar, 0));
    HWND hEdit = ::CreateWindowExW(0, L"EDIT", L"", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, m_pBar->GetSafeHwnd(),
                                   nullptr, nullptr, nullptr);
    m_pBar->SetChildWindow(hEdit);
    m_pSite->RecalcLayout();
    ::SetForegroundWindow(m_pSite->GetSafeHwnd());
    ::SetFocus(m_pSite->GetSafeHwnd());
    PumpPendingMessages();
    // Press and release at once: the hide button tracks the press in a
    // loop of its own.
    const auto click = [](CPoint ptScreen) {
        CTestInput::MoveTo(ptScreen);
        PumpPendingMessages();
        CTestInput::Button(VK_LBUTTON, true);
        CTestInput::Button(VK_LBUTTON, false);
        PumpPendingMessages();
    };
    CRect rcEdit;
    ::GetWindowRect(hEdit, &rcEdit);
    click(rcEdit.CenterPoint());
    ASSERT_EQ(::GetFocus(), hEdit);
    TypeKeys({'A'});

    ASSERT_NE(Hide(), nullptr);
    ASSERT_TRUE(Hide()->IsVisible());
    CPoint pt = Hide()->GetRect().CenterPoint();
    m_pBar->ClientToScreen(&pt);
    click(pt);
    ASSERT_FALSE(m_pBar->IsVisible());
    TypeKeys({'B'});
    EXPECT_EQ(::GetFocus(), m_pSite->GetSafeHwnd());
    wchar_t sz[16] = L"";
    ::GetWindowTextW(hEdit, sz, 16);
    EXPECT_EQ(std::wstring(sz), L"a") << "typed into the hidden child";
}
