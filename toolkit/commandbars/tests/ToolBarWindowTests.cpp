// The tool bar's window: its strip in a frame's layout pass, the sizing frame
// of a floating bar, activation and following the frame's float status.
#include "ToolBarTestSupport.h"
#include "CFrameHost.h"
#include "CZMRControls.h"
#include "CZMRControl.h"
#include "CZMRDefaultTheme.h"
#include "CZMRBarManager.h"
#include "CZMRMouseManager.h"
#include "CZMRPopupBar.h"
#include "CZMRToolTipContext.h"
#include "CZMRToolTipContextToolTip.h"
#include "BarTestSupport.h"
#include "CTestInput.h"
#include "ArtifactPng.h"
#include "PixelCanvas.h"
#include <gtest/gtest.h>
#include <functional>
#include <string>
#include <vector>

namespace
{
// A frame host with one tool bar of three 20 x 20 buttons made in it.
class ToolBarInFrame : public ::testing::Test
{
protected:
    // Builds the host first, then the bar. The bar gets the gripper theme, the gripper style and
    // three 20 x 20 controls with ids 100 to 102, so a laid-out bar is 60 pixels of controls plus
    // whatever the theme adds. The local reference to the theme is given up once the bar holds it.
    void SetUp() override
    {
        m_pHost = CFrameHost::Create();
        // If this assertion fails, GoogleTest skips the test body but still runs TearDown. That is
        // why TearDown checks both pointers before using them.
        ASSERT_NE(m_pHost, nullptr);
        m_pBar = new CPlacedToolBar;
        CGripperTheme* pTheme = new CGripperTheme;
        m_pBar->SetPaintManager(pTheme);
        pTheme->InternalRelease();
        m_pBar->SetBarStyle(m_pBar->GetBarStyle() | zmrBarStyleGripper);
        for (int i = 0; i < 3; i++)
            m_pBar->GetControls()->AddControl(new CFixedControl(CSize(20, 20)), 100 + i);
    }
    // Gives up the bar's reference and destroys the host window. Each step is guarded, because
    // SetUp may have stopped before either pointer was set.
    void TearDown() override
    {
        if (m_pBar)
            m_pBar->InternalRelease();
        if (m_pHost)
            m_pHost->DestroyWindow();
    }
    // The bar's window rectangle comes in screen coordinates. It is mapped into the host's client
    // area so that the expected rectangles do not depend on where the host sits on the screen.
    CRect BarRectInHost() const
    {
        CRect rc;
        m_pBar->GetWindowRect(rc);
        m_pHost->ScreenToClient(&rc);
        return rc;
    }
    // Created in SetUp. Its window is destroyed in TearDown.
    CFrameHost* m_pHost = nullptr;
    // Holds the single reference released in TearDown.
    CPlacedToolBar* m_pBar = nullptr;
};

TEST_F(ToolBarInFrame, TakesItsStripAtTheTopOfTheFrame)
{
    // The position is set before SetDockState, which then makes the window a child of the frame
    // (checked just below) rather than a popup.
    m_pBar->Place(zmrBarTop);
    ASSERT_TRUE(m_pBar->SetDockState(m_pHost, FALSE));
    // Masks both style bits, so a window carrying WS_POPUP as well as WS_CHILD would fail.
    EXPECT_EQ(m_pBar->GetStyle() & (WS_CHILD | WS_POPUP), DWORD(WS_CHILD));
    EXPECT_TRUE(::GetClassLongPtrW(m_pBar->GetSafeHwnd(), GCL_STYLE) & CS_DBLCLKS) << "double clicks reach the bar";
    // The frame's layout pass is what sizes and positions the bar. Before it, the rectangle
    // checked below is not settled.
    m_pHost->RecalcLayout();
    // Gripper 5 + borders 2: 7 + 60 + 2 wide, 2 + 20 + 2 high.
    EXPECT_EQ(BarRectInHost(), CRect(0, 0, 69, 24));
    // The 24 pixels the bar takes are removed from the top of the room left for the frame's other
    // contents.
    EXPECT_EQ(m_pHost->GetClientRoom().top, 24);

    // Stretched, the bar takes the whole width.
    m_pBar->SetFlags(0x40);
    // Lays out again after the flag change. The height stays 24, and only the width grows to the
    // client width.
    m_pHost->RecalcLayout();
    CRect rcClient;
    m_pHost->GetClientRect(rcClient);
    EXPECT_EQ(BarRectInHost(), CRect(0, 0, rcClient.Width(), 24));

    // A hidden bar leaves the room to the others.
    m_pBar->SetVisible(FALSE);
    m_pHost->RecalcLayout();
    // Once hidden, the bar reserves nothing, so the room starts at the top of the client area
    // again.
    EXPECT_EQ(m_pHost->GetClientRoom().top, 0);
}

TEST_F(ToolBarInFrame, FloatingSizingFrameIsThreePixelsWide)
{
    m_pBar->Place(zmrBarFloating);
    // With TRUE the bar becomes an owned popup of the host, not a child, as the next two checks
    // confirm.
    ASSERT_TRUE(m_pBar->SetDockState(m_pHost, TRUE));
    EXPECT_EQ(m_pBar->GetStyle() & (WS_CHILD | WS_POPUP), DWORD(WS_POPUP));
    EXPECT_EQ(::GetWindow(m_pBar->GetSafeHwnd(), GW_OWNER), m_pHost->GetSafeHwnd());
    // A popup is placed in screen coordinates. The window spans x 100 to 199 and y 100 to 159, and
    // the hit points below are also screen points, as WM_NCHITTEST expects.
    m_pBar->SetWindowPos(nullptr, 100, 100, 100, 60, SWP_NOZORDER | SWP_NOACTIVATE);
    struct
    {
        int x, y;
        LRESULT nHit;
    } const cases[] = {
        {150, 100, HTTOP},    {150, 102, HTTOP},    {150, 103, HTCLIENT}, {150, 159, HTBOTTOM},
        {150, 157, HTBOTTOM}, {150, 156, HTCLIENT}, {100, 130, HTLEFT},   {102, 130, HTLEFT},
        {103, 130, HTCLIENT}, {199, 130, HTRIGHT},  {197, 130, HTRIGHT},  {196, 130, HTCLIENT},
        {100, 100, HTTOP},    {199, 159, HTBOTTOM},
    };
    // The point is streamed on failure, so a wrong case can be told apart from the others.
    for (const auto& c : cases)
        EXPECT_EQ(m_pBar->SendMessage(WM_NCHITTEST, 0, MAKELPARAM(c.x, c.y)), c.nHit) << c.x << "," << c.y;

    // A docked bar has no sizing frame.
    m_pBar->Place(zmrBarTop);
    // The same point that gave HTLEFT on the floating bar is client area once the bar is docked.
    EXPECT_EQ(m_pBar->SendMessage(WM_NCHITTEST, 0, MAKELPARAM(100, 130)), HTCLIENT);
}

TEST_F(ToolBarInFrame, FloatingBarNeverTakesActivation)
{
    m_pBar->Place(zmrBarFloating);
    ASSERT_TRUE(m_pBar->SetDockState(m_pHost, TRUE));
    // WM_MOUSEACTIVATE carries the hit-test code in the low word and the mouse message in the high
    // word.
    const LPARAM lParam = MAKELPARAM(HTCLIENT, WM_LBUTTONDOWN);
    EXPECT_EQ(m_pBar->SendMessage(WM_MOUSEACTIVATE, WPARAM(m_pHost->GetSafeHwnd()), lParam), MA_NOACTIVATE);
    m_pBar->Place(zmrBarTop);
    // Only the floating state refuses activation. The docked bar's answer is not pinned to any
    // value beyond not being MA_NOACTIVATE.
    EXPECT_NE(m_pBar->SendMessage(WM_MOUSEACTIVATE, WPARAM(m_pHost->GetSafeHwnd()), lParam), MA_NOACTIVATE);
}

// While the focus is in a mini frame of the active frame (an edit of a
// floating palette), a click on a docked bar leaves the activation and the
// focus where they are; with the focus in the frame itself the bar answers
// as any child window.
TEST_F(ToolBarInFrame, AClickLeavesTheFocusInAnActiveMiniFrame)
{
    m_pBar->Place(zmrBarTop);
    ASSERT_TRUE(m_pBar->SetDockState(m_pHost, FALSE));
    m_pHost->RecalcLayout();
    // A frame window in MFC deletes itself when its window is destroyed, so the palette is only
    // destroyed at the end, never deleted.
    auto* pPalette = new CMiniFrameWnd;
    ASSERT_TRUE(pPalette->Create(AfxRegisterWndClass(0), L"Palette", WS_CAPTION | WS_SYSMENU | WS_VISIBLE,
                                 CRect(300, 300, 500, 400), m_pHost));
    CWnd edit;
    ASSERT_TRUE(edit.CreateEx(0, L"EDIT", L"", WS_CHILD | WS_VISIBLE, CRect(5, 5, 150, 25), pPalette, 1));
    ::SetForegroundWindow(pPalette->GetSafeHwnd());
    edit.SetFocus();
    // Lets the activation and focus messages settle before the preconditions are asserted.
    PumpPendingMessages();
    ASSERT_EQ(pPalette->GetSafeHwnd(), ::GetForegroundWindow());
    ASSERT_EQ(edit.GetSafeHwnd(), ::GetFocus());

    const LPARAM lParam = MAKELPARAM(HTCLIENT, WM_LBUTTONDOWN);
    // First asks the bar directly. The real click that follows then shows that the whole input
    // path keeps the palette active.
    EXPECT_EQ(MA_NOACTIVATE, m_pBar->SendMessage(WM_MOUSEACTIVATE, WPARAM(m_pHost->GetSafeHwnd()), lParam));
    // The centre of the first control, in the bar's client coordinates, is converted to screen
    // coordinates for synthetic input.
    CPoint pt = m_pBar->GetControl(0)->GetRect().CenterPoint();
    m_pBar->ClientToScreen(&pt);
    CTestInput::MoveTo(pt);
    PumpPendingMessages();
    CTestInput::Button(VK_LBUTTON, true);
    CTestInput::Button(VK_LBUTTON, false);
    // Waits until no window holds the capture, meaning the bar has finished handling the press and
    // release, before the focus is inspected.
    PumpUntil([] { return !::GetCapture(); });
    PumpPendingMessages();
    EXPECT_EQ(pPalette->GetSafeHwnd(), ::GetForegroundWindow());
    EXPECT_EQ(edit.GetSafeHwnd(), ::GetFocus());

    // The focus in the frame: the bar takes the default answer.
    ::SetForegroundWindow(m_pHost->GetSafeHwnd());
    m_pHost->SetFocus();
    PumpPendingMessages();
    EXPECT_NE(MA_NOACTIVATE, m_pBar->SendMessage(WM_MOUSEACTIVATE, WPARAM(m_pHost->GetSafeHwnd()), lParam));
    // The edit's CWnd lives on the stack, so its window is destroyed explicitly, before its parent
    // palette goes.
    edit.DestroyWindow();
    pPalette->DestroyWindow();
}

TEST_F(ToolBarInFrame, FloatingBarFollowsItsFramesFloatStatus)
{
    m_pBar->Place(zmrBarFloating);
    ASSERT_TRUE(m_pBar->SetDockState(m_pHost, TRUE));
    ASSERT_TRUE(m_pBar->IsWindowVisible());
    // FS_SYNCACTIVE is answered with 1. The later FS_HIDE is answered with 0 and actually hides
    // the window.
    EXPECT_EQ(m_pBar->SendMessage(WM_FLOATSTATUS, FS_SYNCACTIVE), 1);
    EXPECT_EQ(m_pBar->SendMessage(WM_FLOATSTATUS, FS_HIDE), 0);
    EXPECT_FALSE(m_pBar->IsWindowVisible());
    // The visible switch stays on: the frame shows the bar again.
    EXPECT_TRUE(m_pBar->IsVisible());
    m_pBar->SendMessage(WM_FLOATSTATUS, FS_SHOW);
    EXPECT_TRUE(m_pBar->IsWindowVisible());
    // FS_DISABLE and FS_ENABLE toggle the window's enabled state in step with the frame.
    m_pBar->SendMessage(WM_FLOATSTATUS, FS_DISABLE);
    EXPECT_FALSE(m_pBar->IsWindowEnabled());
    m_pBar->SendMessage(WM_FLOATSTATUS, FS_ENABLE);
    EXPECT_TRUE(m_pBar->IsWindowEnabled());

    // A docked bar is the frame's child and ignores it.
    m_pBar->Place(zmrBarTop);
    // Once docked, FS_HIDE leaves the window shown.
    m_pBar->SendMessage(WM_FLOATSTATUS, FS_HIDE);
    EXPECT_TRUE(m_pBar->IsWindowVisible());
}

TEST_F(ToolBarInFrame, AClickBringsAFloatingBarToTheTop)
{
    m_pBar->Place(zmrBarFloating);
    ASSERT_TRUE(m_pBar->SetDockState(m_pHost, TRUE));
    // The second floating bar is made after the first, and the precondition below finds it above
    // the first in the z-order.
    CPlacedToolBar* pOther = new CPlacedToolBar;
    pOther->Place(zmrBarFloating);
    ASSERT_TRUE(pOther->SetDockState(m_pHost, TRUE));
    // GW_HWNDPREV walks toward the top of the z-order. hUpper is above hLower exactly when it
    // turns up on the walk upward from hLower.
    auto isAbove = [](HWND hUpper, HWND hLower) {
        for (HWND h = ::GetWindow(hLower, GW_HWNDPREV); h; h = ::GetWindow(h, GW_HWNDPREV))
        {
            if (h == hUpper)
                return true;
        }
        return false;
    };
    ASSERT_TRUE(isAbove(pOther->GetSafeHwnd(), m_pBar->GetSafeHwnd()));
    // Outside every control (they have no rectangles yet).
    m_pBar->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(90, 90));
    EXPECT_TRUE(isAbove(m_pBar->GetSafeHwnd(), pOther->GetSafeHwnd()));
    EXPECT_EQ(::GetActiveWindow() == m_pBar->GetSafeHwnd(), false) << "without activating it";
    // Gives up the only reference this test holds on the second bar.
    pOther->InternalRelease();
}

// A bar put straight into a frame, never placed, lays itself out as the
// frame's top strip: in the Default theme its gripper takes room before
// the first control, as on a bar docked at the top.
TEST(ToolBarInFrameUnplaced, MeasuresItsGripperAsATopBar)
{
    CFrameHost* pHost = CFrameHost::Create(CRect(0, 0, 300, 200));
    ASSERT_NE(pHost, nullptr);
    CZMRToolBar* pBar = new CZMRToolBar;
    CClassicColoursTheme* pTheme = new CClassicColoursTheme;
    pBar->SetPaintManager(pTheme);
    pTheme->InternalRelease();
    pBar->SetBarStyle(pBar->GetBarStyle() | zmrBarStyleGripper);
    pBar->GetControls()->AddControl(new CFixedControl(CSize(20, 20)), 100);
    // A new bar starts with no position, so it is the call to SetDockState that chooses the top.
    ASSERT_EQ(pBar->GetPosition(), zmrBarNone);
    ASSERT_TRUE(pBar->SetDockState(pHost, FALSE));
    pHost->RecalcLayout();

    EXPECT_EQ(pBar->GetPosition(), zmrBarTop);
    // Passing no DC only measures the gripper. Its width must be positive for the border check to
    // mean anything.
    const CSize szGripper = pTheme->DrawGripper(nullptr, pBar, FALSE);
    EXPECT_GT(szGripper.cx, 0);
    // The left border is the theme's own border width plus the gripper's width, the same sum a bar
    // placed at the top uses.
    EXPECT_EQ(pBar->GetBorders().left, pTheme->GetBarBorderWidths(pBar).left + szGripper.cx);
    // The first control starts at or past the gripper, never underneath it.
    EXPECT_GE(pBar->GetControl(0)->GetRect().left, szGripper.cx);
    pBar->InternalRelease();
    pHost->DestroyWindow();
}

TEST_F(ToolBarInFrame, CloseIsIgnored)
{
    m_pBar->Place(zmrBarFloating);
    ASSERT_TRUE(m_pBar->SetDockState(m_pHost, TRUE));
    m_pBar->SendMessage(WM_CLOSE);
    // The window still exists after WM_CLOSE, so a floating bar cannot be closed that way.
    EXPECT_TRUE(::IsWindow(m_pBar->GetSafeHwnd()));
}
TEST(ToolBarPicture, DockedInTheDefaultThemeWithItsExpandButton)
{
    CFrameHost* pHost = CFrameHost::Create(CRect(0, 0, 300, 200));
    ASSERT_NE(pHost, nullptr);
    CZMRToolBar* pBar = new CZMRToolBar;
    CClassicColoursTheme* pTheme = new CClassicColoursTheme;
    pBar->SetPaintManager(pTheme);
    pTheme->InternalRelease();
    pBar->SetBarStyle(pBar->GetBarStyle() | zmrBarStyleGripper);
    // Twelve captioned buttons are too wide for a 300-pixel host. The bar then stretches and hides
    // the tail, checked below.
    const wchar_t* captions[] = {L"New", L"Open", L"Save", L"Cut", L"Copy", L"Paste", L"Undo", L"Redo", L"Find",
                                 L"Replace", L"Print", L"Help"};
    for (int i = 0; i < 12; i++)
    {
        CZMRControl* pControl = pBar->GetControls()->Add(zmrControlButton, 200 + i);
        pControl->SetCaption(captions[i]);
        pControl->SetStyle(zmrButtonCaption);
        // Groups start at the fourth and seventh buttons, so etched separators are drawn before
        // controls 3 and 6.
        pControl->SetBeginGroup(i == 3 || i == 6);
    }
    ASSERT_TRUE(pBar->SetDockState(pHost, FALSE));
    pHost->RecalcLayout();
    pBar->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);

    CRect rcBar;
    pBar->GetClientRect(rcBar);
    CRect rcHost;
    pHost->GetClientRect(rcHost);
    EXPECT_EQ(rcBar.Width(), rcHost.Width()) << "the controls do not fit: the bar takes the whole width";
    // The expand button is looked up by its reserved id and must be visible, since controls were
    // hidden.
    CZMRControl* pExpand = pBar->GetControls()->FindControlById(ZMR_ID_TOOLBAR_EXPAND);
    ASSERT_NE(pExpand, nullptr);
    EXPECT_TRUE(pExpand->IsVisible());
    // The button sits 2 pixels in from the bar's right edge.
    EXPECT_EQ(pExpand->GetRect().right, rcBar.right - 2);
    // The last button is hidden by wrapping, not by any other hide flag.
    EXPECT_EQ(pBar->GetControl(11)->GetHideFlags(), DWORD(zmrHideWrap));

    CPixelCanvas canvas(rcBar.Width(), rcBar.Height());
    // WM_PRINTCLIENT has the bar paint its client area into the canvas, so the checks read exactly
    // what the bar draws.
    pBar->SendMessage(WM_PRINTCLIENT, WPARAM(canvas.DC()->GetSafeHdc()), PRF_CLIENT);
    // These colours are the classic highlight, shadow and text colours that the Default theme
    // paints with.
    const COLORREF kLight = RGB(255, 255, 255), kShadow = RGB(128, 128, 128), kText = RGB(0, 0, 0);
    // The gripper: a raised bar at x 3..6, from y 3 to the bottom less 3.
    EXPECT_EQ(kLight, canvas.Pixel(3, 3));
    EXPECT_EQ(kShadow, canvas.Pixel(5, 3));
    EXPECT_EQ(kShadow, canvas.Pixel(3, rcBar.Height() - 4));
    EXPECT_EQ(kLight, canvas.Pixel(3, rcBar.Height() - 5));
    // Etched lines in front of the groups, at control left - 4 .. - 2.
    for (int i : {3, 6})
    {
        const CRect rc = pBar->GetControl(i)->GetRect();
        // The etched line is a shadow column at left - 4 with a light column beside it at left -
        // 3, sampled at the control's vertical centre.
        EXPECT_EQ(kShadow, canvas.Pixel(rc.left - 4, rc.CenterPoint().y)) << i;
        EXPECT_EQ(kLight, canvas.Pixel(rc.left - 3, rc.CenterPoint().y)) << i;
    }
    // The expand button: its triangle near the bottom and, as controls are
    // hidden, the chevrons at its top left.
    const CRect rcExpand = pExpand->GetRect();
    const int cx = rcExpand.CenterPoint().x;
    // The triangle's pixels are checked at bottom - 7 and bottom - 5 around the horizontal centre.
    // The chevrons are checked at left + 2 and left + 6 on row top + 4.
    EXPECT_EQ(kText, canvas.Pixel(cx - 2, rcExpand.bottom - 7));
    EXPECT_EQ(kText, canvas.Pixel(cx, rcExpand.bottom - 5));
    EXPECT_EQ(kText, canvas.Pixel(rcExpand.left + 2, rcExpand.top + 4));
    EXPECT_EQ(kText, canvas.Pixel(rcExpand.left + 6, rcExpand.top + 4));
    // Saves the picture with the test artefacts so it can be inspected by eye.
    EXPECT_TRUE(SaveArtifactPng(L"toolbar-default-theme.png", rcBar.Width(), rcBar.Height(),
                                [&](int x, int y) { return canvas.Pixel(x, y); }));

    pBar->InternalRelease();
    pHost->DestroyWindow();
}

namespace
{
// The device pixels of a window's client area, whatever its layout: column 0
// is its left edge on the screen.
std::vector<COLORREF> ReadDevicePixels(HWND hWnd, SIZE& sz)
{
    // The client rectangle's left and top are 0, so right and bottom are the width and height that
    // come back through sz.
    RECT rc;
    ::GetClientRect(hWnd, &rc);
    sz.cx = rc.right;
    sz.cy = rc.bottom;
    HDC hdc = ::GetDC(hWnd);
    ::SetLayout(hdc, 0);
    // The caller indexes the result as y * width + x, so the pixels come row by row.
    std::vector<COLORREF> pixels = ReadDC(hdc, sz);
    ::ReleaseDC(hWnd, hdc);
    return pixels;
}
} // namespace

// The same tool bar left to right and right to left, with a picture on an
// enabled and on a disabled button: the right-to-left bar's device row
// through the pictures is the left-to-right one's mirrored column for column.
TEST(ToolBarPicture, ARightToLeftBarShowsItsButtonImagesWhereALeftToRightOneDoesMirrored)
{
    // clrFace is the classic button face. Any pixel that is neither the face nor one of the two
    // picture colours is recorded as '#'.
    const COLORREF clrLeft = RGB(255, 0, 0), clrRight = RGB(0, 0, 255), clrFace = RGB(212, 208, 200);
    // rows[0] is filled by the left-to-right pass and rows[1] by the right-to-left pass, since
    // bRtl indexes the array.
    std::string rows[2];
    for (BOOL bRtl : {FALSE, TRUE})
    {
        CFrameHost* pHost = CFrameHost::Create(CRect(0, 0, 300, 200));
        ASSERT_NE(pHost, nullptr);
        // A fresh manager, host and bar for each pass, so nothing from the left-to-right pass
        // carries into the mirrored one.
        CZMRBarManager manager;
        manager.SetSite(pHost);
        manager.SetForcedRightToLeft(bRtl);
        CZMRImageManager* pImages = new CZMRImageManager;
        manager.SetImageManager(pImages);
        pImages->InternalRelease();
        {
            // Two 16 x 16 pictures: on the transparent ground a block of
            // columns 2 to 7 in one colour and 8 to 13 in another.
            CClientDC dcHost(pHost);
            CBitmap strip;
            // Two 16 x 16 pictures side by side in one 32 x 16 strip. Ids 400 and 401 are given to
            // the first and second picture.
            strip.CreateCompatibleBitmap(&dcHost, 32, 16);
            CDC dc;
            dc.CreateCompatibleDC(&dcHost);
            CBitmap* pOld = dc.SelectObject(&strip);
            // The magenta ground is the colour that the strip's comment calls transparent.
            dc.FillSolidRect(0, 0, 32, 16, RGB(255, 0, 255));
            for (int x0 : {0, 16})
            {
                dc.FillSolidRect(x0 + 2, 2, 6, 12, clrLeft);
                dc.FillSolidRect(x0 + 8, 2, 6, 12, clrRight);
            }
            // The strip is selected out of the memory DC before it is handed to the image manager.
            dc.SelectObject(pOld);
            const UINT ids[] = {400, 401};
            ASSERT_TRUE(pImages->SetIcons(strip, ids, 2, 16, 16, 0, FALSE));
        }
        CZMRToolBar* pBar = new CZMRToolBar;
        pBar->SetBarManager(&manager);
        CClassicColoursTheme* pTheme = new CClassicColoursTheme;
        pBar->SetPaintManager(pTheme);
        pTheme->InternalRelease();
        pBar->GetControls()->Add(zmrControlButton, 400);
        // The second button is disabled, so its picture is drawn in its disabled form, and those
        // pixels are likely to land as '#'.
        pBar->GetControls()->Add(zmrControlButton, 401)->SetEnabled(FALSE);
        ASSERT_TRUE(pBar->SetDockState(pHost, FALSE));
        // The manager's forced right-to-left switch shows up as WS_EX_LAYOUTRTL on the bar's
        // window.
        EXPECT_EQ((pBar->GetExStyle() & WS_EX_LAYOUTRTL) != 0, bRtl != FALSE);
        pHost->RecalcLayout();
        pBar->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);

        SIZE sz;
        const std::vector<COLORREF> pixels = ReadDevicePixels(pBar->GetSafeHwnd(), sz);
        // The row through the first control's vertical centre crosses both pictures, because the
        // buttons sit in one row.
        const int y = pBar->GetControl(0)->GetRect().CenterPoint().y;
        for (int x = 0; x < sz.cx; x++)
        {
            const COLORREF clr = pixels[size_t(y) * sz.cx + x];
            // Classifies each device pixel. For example, a left-to-right row might read
            // "..LLLLLLRRRRRR..", with the 6-column blocks from the strip.
            rows[bRtl] += clr == clrFace ? '.' : clr == clrLeft ? 'L' : clr == clrRight ? 'R' : '#';
        }
        pBar->DestroyWindow();
        pBar->InternalRelease();
        pHost->DestroyWindow();
    }
    // The enabled picture appears unaltered, left block then right block, in the left-to-right
    // row. Otherwise the comparison below would prove little.
    ASSERT_NE(rows[0].find("LLLLLLRRRRRR"), std::string::npos) << rows[0];
    // Where things land; the picture's own colours count as one.
    auto place = [](std::string row) {
        for (char& ch : row)
            ch = ch == 'L' || ch == 'R' ? 'P' : ch;
        return row;
    };
    // The right-to-left row must equal the left-to-right row reversed column for column, up to
    // that folding.
    EXPECT_EQ(place(rows[1]), place(std::string(rows[0].rbegin(), rows[0].rend()))) << rows[0] << "\n" << rows[1];
}

// Keys for the commands of the test bar.
class CKeysOfTheBar : public CZMRBarManager::CShortcutSource
{
public:
    // Only command 301 has a key here. Button 301 has no shortcut text of its own, so its tip must
    // take "Ctrl+O" from this source.
    CString GetShortcutText(int nId) const override { return nId == 301 ? L"Ctrl+O" : L""; }
};

// A tool bar of captioned buttons in the Default theme, at the top of a frame
// host, on a manager whose tooltip context shows the tips; the mouse hovers
// its buttons through SendInput.
class ToolBarTips : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The host sits at 100, 100 and is 400 x 200, large enough for both captioned buttons in
        // one row.
        m_pHost = CFrameHost::Create(CRect(100, 100, 500, 300));
        ASSERT_NE(m_pHost, nullptr);
        m_manager.SetSite(m_pHost);
        m_manager.SetShortcutSource(&m_keys);
        m_manager.GetOptions()->bShortcutsInToolTips = TRUE;
        // A 20 ms initial delay lets PumpUntil see the tip appear quickly.
        m_manager.GetToolTipContext()->m_nDelayInitial = 20;
        m_pBar = new CZMRToolBar;
        m_pBar->SetBarManager(&m_manager);
        CClassicColoursTheme* pTheme = new CClassicColoursTheme;
        m_pBar->SetPaintManager(pTheme);
        pTheme->InternalRelease();
        // Button 300 carries its own shortcut and no description. Button 301 carries a description
        // but no shortcut, so each tip test covers the other case.
        const struct
        {
            LPCWSTR lpszCaption, lpszTooltip, lpszShortcut, lpszDescription;
        } buttons[] = {
            {L"New", L"New document", L"Ctrl+N", L""},
            {L"Open", L"Open a file", L"", L"Opens a document kept on disk"},
        };
        for (int i = 0; i < 2; i++)
        {
            CZMRControl* pControl = m_pBar->GetControls()->Add(zmrControlButton, 300 + i);
            pControl->SetCaption(buttons[i].lpszCaption);
            pControl->SetStyle(zmrButtonCaption);
            pControl->SetTooltip(buttons[i].lpszTooltip);
            pControl->SetShortcutText(buttons[i].lpszShortcut);
            pControl->SetDescription(buttons[i].lpszDescription);
        }
        ASSERT_TRUE(m_pBar->SetDockState(m_pHost, FALSE));
        m_pHost->RecalcLayout();
        ::SetForegroundWindow(m_pHost->m_hWnd);
        PumpPendingMessages();
    }
    void TearDown() override
    {
        // The bar is destroyed and released before the host. Pending messages are then pumped so
        // the next test starts with no leftover destruction work.
        if (m_pBar)
        {
            m_pBar->DestroyWindow();
            m_pBar->InternalRelease();
        }
        if (m_pHost)
            m_pHost->DestroyWindow();
        PumpPendingMessages();
    }
    // Moves the mouse onto the middle of the control, a pixel at a time at the end.
    void Hover(int nIndex)
    {
        // Three moves at dx -2, -1 and 0, each followed by a pump, give the bar a series of mouse
        // moves that end on the centre rather than a single jump.
        const CPoint pt = m_pBar->GetControl(nIndex)->GetRect().CenterPoint();
        for (int dx = -2; dx <= 0; dx++)
        {
            CTestInput::MoveTo(m_pBar->m_hWnd, CPoint(pt.x + dx, pt.y));
            PumpPendingMessages();
        }
    }
    // Returns null while the context has no tooltip window yet, so TipVisible stays false until
    // one exists.
    HWND TipWindow() const
    {
        CWnd* pTip = m_manager.GetToolTipContext()->GetToolTip();
        return pTip ? pTip->GetSafeHwnd() : nullptr;
    }
    bool TipVisible() const { return TipWindow() && ::IsWindowVisible(TipWindow()); }

    CFrameHost* m_pHost = nullptr;
    // Declared before the manager, so it is built first and destroyed after the manager that holds
    // a pointer to it.
    CKeysOfTheBar m_keys;
    CZMRBarManager m_manager;
    CZMRToolBar* m_pBar = nullptr;
};

TEST_F(ToolBarTips, HoveringAButtonShowsItsTipWithItsShortcut)
{
    Hover(0);
    ASSERT_TRUE(PumpUntil([&] { return TipVisible(); }));
    // The platform's tip, over the button's own text and key.
    wchar_t szText[80] = {};
    TOOLINFOW ti = {};
    // The structure is sized with the V2 size constant, and szText gives the tip 80 characters to
    // copy the current tool's text into.
    ti.cbSize = TTTOOLINFOW_V2_SIZE;
    ti.lpszText = szText;
    ASSERT_TRUE(::SendMessageW(TipWindow(), TTM_GETCURRENTTOOLW, 0, reinterpret_cast<LPARAM>(&ti)));
    // The current tool is the bar's window with the control's id, 300, as uId.
    EXPECT_EQ(ti.hwnd, m_pBar->m_hWnd);
    EXPECT_EQ(ti.uId, UINT_PTR(300));
    // The tip reads as the tooltip text followed by the shortcut in brackets.
    EXPECT_STREQ(szText, L"New document (Ctrl+N)");
    CRect rcTip;
    ::GetWindowRect(TipWindow(), rcTip);
    CRect rcBar;
    m_pBar->GetWindowRect(rcBar);
    EXPECT_GE(rcTip.top, rcBar.top) << "the tip opens at the cursor, not above the bar";
    // Without a title the tip is one line high: no empty title band.
    HDC hdcTip = ::GetDC(TipWindow());
    // The tip's own font is selected before measuring, so the height compared below is that of one
    // line of its text.
    HGDIOBJ hOldFont = ::SelectObject(hdcTip, HFONT(::SendMessageW(TipWindow(), WM_GETFONT, 0, 0)));
    TEXTMETRICW tm = {};
    ::GetTextMetricsW(hdcTip, &tm);
    ::SelectObject(hdcTip, hOldFont);
    ::ReleaseDC(TipWindow(), hdcTip);
    ASSERT_GT(tm.tmHeight, 0);
    // A title band would add at least a second line, so the tip must stay shorter than two line
    // heights.
    EXPECT_LT(rcTip.Height(), 2 * tm.tmHeight) << "one line of " << tm.tmHeight << " px";

    CSize sz;
    std::vector<COLORREF> pixels = ReadWindow(TipWindow(), sz);
    EXPECT_TRUE(SaveArtifactPng(L"toolbar-tooltip-default.png", sz.cx, sz.cy,
                                [&](int x, int y) { return pixels[y * sz.cx + x]; }));

    // The next button's key comes from the manager's shortcut source.
    Hover(1);
    // Each pass reads the current tool again, because right after the move the tip may still show
    // button 300.
    ASSERT_TRUE(PumpUntil([&] {
        ::SendMessageW(TipWindow(), TTM_GETCURRENTTOOLW, 0, reinterpret_cast<LPARAM>(&ti));
        return TipVisible() && ti.uId == 301;
    }));
    EXPECT_STREQ(szText, L"Open a file (Ctrl+O)");
}

TEST_F(ToolBarTips, WithTitlesOnTheTipIsTheTitleAboveTheDescription)
{
    CZMRToolTipContext* pContext = m_manager.GetToolTipContext();
    // With the flat style and titles on, the tooltip plus shortcut become the title and the
    // description becomes the body text.
    pContext->SetStyle(zmrToolTipFlat);
    pContext->m_bShowTitleAndDescription = TRUE;
    Hover(1);
    ASSERT_TRUE(PumpUntil([&] { return TipVisible(); }));
    // Only the context's own tip class has a title and a current tool record, so a tip of another
    // class fails here.
    CZMRToolTipContextToolTip* pTip = dynamic_cast<CZMRToolTipContextToolTip*>(pContext->GetToolTip());
    ASSERT_NE(pTip, nullptr);
    EXPECT_STREQ(pTip->GetTitle(), L"Open a file (Ctrl+O)");
    EXPECT_STREQ(pTip->GetCurrentTool().strText, L"Opens a document kept on disk");

    // A button without a description shows its tip alone.
    Hover(0);
    // Waits for the tip to switch to button 300 before reading it, as the hover alone does not
    // guarantee that.
    ASSERT_TRUE(PumpUntil([&] { return TipVisible() && pTip->GetCurrentTool().nId == 300; }));
    // With no description, there is no title, and the body falls back to the tooltip with its
    // shortcut.
    EXPECT_TRUE(pTip->GetTitle().IsEmpty());
    EXPECT_STREQ(pTip->GetCurrentTool().strText, L"New document (Ctrl+N)");
}

// A tool bar that tells which window it remembers the focus came from.
class CFocusToolBar : public CZMRToolBar
{
public:
    // Exposes the window the bar recorded as holding the focus before it took it.
    HWND GetCaretWindow() const { return m_hWndCaret; }
};

// A tool bar between two edit fields of a dialog-like window.
class ToolBarInDialog : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A 300 x 100 popup at 100, 100. The first edit is at y 0, the bar at y 30 with height 30,
        // and the second edit at y 70.
        ASSERT_TRUE(m_parent.CreateEx(0, AfxRegisterWndClass(0), L"", WS_POPUP | WS_VISIBLE, 100, 100, 300, 100,
                                      nullptr, nullptr));
        m_hEditBefore = MakeEdit(0);
        m_pBar = new CFocusToolBar;
        // Embedded in a dialog: the keyboard drives it, not a dock context.
        m_pBar->SetDockContext(nullptr);
        for (int i = 0; i < 2; i++)
            m_pBar->GetControls()->AddControl(new CFixedControl(CSize(20, 20)), 100 + i);
        // The bar is docked into the plain window as a child, with no frame's layout pass
        // involved.
        ASSERT_TRUE(m_pBar->SetDockState(&m_parent, FALSE));
        m_pBar->SetWindowPos(nullptr, 0, 30, 300, 30, SWP_NOZORDER | SWP_NOACTIVATE);
        // Created after the bar, so in the parent's child order the second edit follows the bar
        // and the first precedes it.
        m_hEditAfter = MakeEdit(70);
        ::SetForegroundWindow(m_parent.m_hWnd);
        ::SetFocus(m_hEditBefore);
        PumpPendingMessages();
    }
    void TearDown() override
    {
        if (m_pBar)
        {
            // Leaves tracking before the window is destroyed, whatever state the test left the bar
            // in.
            m_pBar->SetMenuLoopActive(FALSE);
            m_pBar->DestroyWindow();
            m_pBar->InternalRelease();
        }
        m_parent.DestroyWindow();
    }
    // Each edit has WS_TABSTOP so that it can take the focus when the bar moves on with Tab.
    HWND MakeEdit(int y)
    {
        return ::CreateWindowExW(0, L"EDIT", L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 0, y, 300, 24, m_parent.m_hWnd,
                                 nullptr, nullptr, nullptr);
    }
    // Types a key, with Shift held when asked.
    static void Type(WORD wKey, bool bShift = false)
    {
        // Shift goes down before the key and up after it. The pump at the end lets the messages be
        // handled before the caller checks the result.
        if (bShift)
            CTestInput::Key(VK_SHIFT, true);
        CTestInput::Key(wKey, true);
        CTestInput::Key(wKey, false);
        if (bShift)
            CTestInput::Key(VK_SHIFT, false);
        PumpPendingMessages();
    }

    CWnd m_parent;
    HWND m_hEditBefore = nullptr;
    HWND m_hEditAfter = nullptr;
    CFocusToolBar* m_pBar = nullptr;
};

TEST_F(ToolBarInDialog, TheFocusMakesTheFirstControlHotAndTabMovesOn)
{
    // Taking the focus puts the bar into tracking, with the first control hot. The bar also
    // remembers the edit the focus came from.
    m_pBar->SetFocus();
    PumpPendingMessages();
    EXPECT_TRUE(m_pBar->IsTrackingMode());
    EXPECT_EQ(m_pBar->GetHotIndex(), 0);
    EXPECT_EQ(m_pBar->GetCaretWindow(), m_hEditBefore);

    Type(VK_TAB);
    EXPECT_EQ(::GetFocus(), m_hEditAfter);
    EXPECT_FALSE(m_pBar->IsTrackingMode());
    // The edit that receives the focus must stay empty, so the bar consumed the Tab instead of
    // letting it reach the edit as a character.
    EXPECT_EQ(::GetWindowTextLengthW(m_hEditAfter), 0) << "the Tab was taken, not typed";

    m_pBar->SetFocus();
    PumpPendingMessages();
    // The second focus records the second edit, replacing the first one.
    EXPECT_EQ(m_pBar->GetCaretWindow(), m_hEditAfter) << "leaving tracking forgot the earlier one";
    // Shift+Tab moves backward, to the edit before the bar, and again ends tracking.
    Type(VK_TAB, true);
    EXPECT_EQ(::GetFocus(), m_hEditBefore);
    EXPECT_FALSE(m_pBar->IsTrackingMode());
}

TEST_F(ToolBarInDialog, TabStaysInTheBarWhenNothingElseTakesTheFocus)
{
    ::DestroyWindow(m_hEditBefore);
    ::DestroyWindow(m_hEditAfter);
    m_pBar->SetFocus();
    PumpPendingMessages();
    ASSERT_TRUE(m_pBar->IsTrackingMode());
    // The return value is the bar's own answer, read straight from the handler. The bar keeps
    // tracking and keeps the focus.
    EXPECT_EQ(m_pBar->HandleHookedKeyDown(VK_TAB, 0), 1) << "the command bar's own handling moves on";
    EXPECT_TRUE(m_pBar->IsTrackingMode());
    EXPECT_EQ(::GetFocus(), m_pBar->GetSafeHwnd());
}

// A button that may take a right-button press itself.
class CRightClickControl : public CFixedControl
{
public:
    // Returning TRUE means the control handled the press, so the bar must not ask for a menu.
    BOOL OnRButtonDown(CPoint) override { return m_bTake; }
    BOOL m_bTake = FALSE;
};

// A manager that records where it was asked for the tool-bar menu.
class CMenuRecordingManager : public CZMRBarManager
{
public:
    // Records the request instead of showing a menu, so no modal loop starts during the test.
    void ShowToolBarContextMenu(CPoint ptScreen, CZMRToolBar* pToolBar) override
    {
        m_menus.push_back({ptScreen, pToolBar});
    }
    std::vector<std::pair<CPoint, CZMRToolBar*>> m_menus;
};

TEST(ToolBarRightButton, AsksTheManagerForItsMenuUnlessAControlOrCustomizeModeTakesThePress)
{
    CRecordingSiteFrame* pSite = CRecordingSiteFrame::Create(CRect(100, 100, 500, 300));
    ASSERT_NE(pSite, nullptr);
    CMenuRecordingManager manager;
    manager.SetSite(pSite);
    CZMRToolBar* pBar = new CZMRToolBar;
    pBar->SetBarManager(&manager);
    CRightClickControl* pControl = new CRightClickControl;
    pBar->GetControls()->AddControl(pControl, 100);
    ASSERT_TRUE(pBar->SetDockState(pSite, FALSE));
    // Sizes the bar so that client points (10, 10) and (100, 10) both lie inside it.
    pBar->SetWindowPos(nullptr, 0, 0, 200, 30, SWP_NOZORDER | SWP_NOACTIVATE);
    // The control's rectangle is set by hand. (10, 10) hits the control and (100, 10) misses it.
    pControl->SetRect(CRect(2, 2, 22, 22));
    // The point is in the bar's client coordinates, as WM_RBUTTONDOWN carries it.
    auto rightPress = [&](CPoint pt) { pBar->SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(pt.x, pt.y)); };

    // Over the control, with the bar tracking: the bar leaves tracking first.
    pBar->SetMenuLoopActive(TRUE, TRUE);
    ASSERT_EQ(pBar->GetHotIndex(), 0);
    rightPress(CPoint(10, 10));
    EXPECT_FALSE(pBar->IsTrackingMode());
    EXPECT_EQ(pBar->GetHotIndex(), -1);
    ASSERT_EQ(manager.m_menus.size(), 1u);
    CPoint ptScreen(10, 10);
    // The manager receives the press point converted to screen coordinates, along with the bar
    // that was pressed.
    pBar->ClientToScreen(&ptScreen);
    EXPECT_EQ(manager.m_menus[0].first, ptScreen);
    EXPECT_EQ(manager.m_menus[0].second, pBar);

    pControl->m_bTake = TRUE;
    rightPress(CPoint(10, 10));
    EXPECT_EQ(manager.m_menus.size(), 1u) << "the control took the press";

    pControl->m_bTake = FALSE;
    // Any non-null command target turns customize mode on. It is cleared again before the check,
    // so the later presses run outside it.
    CCmdTarget customizer;
    manager.SetCustomizeMode(&customizer);
    rightPress(CPoint(100, 10));
    manager.SetCustomizeMode(nullptr);
    EXPECT_EQ(manager.m_menus.size(), 1u) << "customize mode has its own menu";

    // With no manager, the press has nowhere to ask for a menu, and the recorded list stays at one
    // entry.
    pBar->SetBarManager(nullptr);
    rightPress(CPoint(100, 10));
    EXPECT_EQ(manager.m_menus.size(), 1u);

    pBar->DestroyWindow();
    pBar->InternalRelease();
    pSite->DestroyWindow();
}

// The thread timer callback takes no context, so the work to do inside the menu loop is passed
// through this global.
std::function<void()> g_inMenuLoop;

// Kills its own timer first, so the work runs once even though the menu's loop keeps dispatching
// messages.
void CALLBACK InMenuLoopProc(HWND, UINT, UINT_PTR nId, DWORD)
{
    ::KillTimer(nullptr, nId);
    if (g_inMenuLoop)
        g_inMenuLoop();
}

TEST_F(BarSiteTest, TheToolBarMenuListsTheBarsTheUserMayHideAndTogglesTheChosenOne)
{
    // Four bars. The third is left out of the menu by SetContextMenuPresent(FALSE) and the fourth
    // by SetCloseable(FALSE), leaving two items.
    CZMRToolBar* pStandard = m_pManager->AddToolBar(L"Standard", 1);
    CZMRToolBar* pDrawing = m_pManager->AddToolBar(L"Lines && Shapes", 2);
    pDrawing->SetVisible(FALSE);
    m_pManager->AddToolBar(L"Not in the menu", 3)->SetContextMenuPresent(FALSE);
    m_pManager->AddToolBar(L"Not closeable", 4)->SetCloseable(FALSE);

    struct Item
    {
        CString strCaption;
        int bChecked;
    };
    std::vector<Item> items;
    // Runs while the menu is open. It reads every visible item's caption and check, then executes
    // the item tagged 1. The checks afterward expect that to show the hidden second bar.
    g_inMenuLoop = [&] {
        CZMRMouseManager* pMouseManager = m_pManager->GetMouseManager();
        // A failed ASSERT returns only from this lambda. The menu then stays open until the safety
        // timer reports the failure.
        ASSERT_EQ(pMouseManager->GetTrackedCount(), 1);
        CZMRCommandBar* pPopup = pMouseManager->GetTrackedAt(0);
        CZMRControl* pChoice = nullptr;
        for (int i = 0; i < pPopup->GetControlCount(); i++)
        {
            CZMRControl* pItem = pPopup->GetControl(i);
            if (!pItem->IsVisible())
                continue;
            items.push_back({pItem->GetCaption(), pItem->GetChecked()});
            if (pItem->GetTag() == 1)
                pChoice = pItem;
        }
        ASSERT_NE(pChoice, nullptr);
        pChoice->OnExecute();
    };
    // If nothing closes the menu within 3 seconds, this records a failure and drops the callback.
    const UINT_PTR nSafety = ::SetTimer(nullptr, 0, 3000, [](HWND, UINT, UINT_PTR nId, DWORD) {
        ::KillTimer(nullptr, nId);
        ADD_FAILURE() << "the menu was still open when the safety timer fired";
        g_inMenuLoop = nullptr;
    });
    ::SetTimer(nullptr, 0, 20, InMenuLoopProc);
    // Does not return until the menu is closed, which the callback's choice brings about. The
    // timers then fire from inside this call.
    m_pManager->ShowToolBarContextMenu(CPoint(150, 150), pStandard);
    ::KillTimer(nullptr, nSafety);
    g_inMenuLoop = nullptr;

    ASSERT_EQ(items.size(), 2u);
    EXPECT_STREQ(items[0].strCaption, L"Standard");
    EXPECT_EQ(items[0].bChecked, TRUE);
    // The title holds two ampersands and each one is doubled, giving four in the caption, so the
    // menu shows them as literal ampersands.
    EXPECT_STREQ(items[1].strCaption, L"Lines &&&& Shapes") << "the title's ampersands stay ampersands";
    EXPECT_EQ(items[1].bChecked, FALSE);
    EXPECT_TRUE(pDrawing->IsVisible()) << "the chosen bar shows";
    // Toggling a bar from the menu marks the manager's state as changed.
    EXPECT_TRUE(m_pManager->GetOptions()->bDirtyState);
    // After the choice the popup has closed, so the mouse manager tracks no bar.
    EXPECT_EQ(m_pManager->GetMouseManager()->GetTrackedCount(), 0);
}

TEST_F(BarSiteTest, NoToolBarMenuWithoutABarToList)
{
    // The only bar cannot be closed, so the menu would have no items and no popup opens.
    m_pManager->AddToolBar(L"Fixed", 1)->SetCloseable(FALSE);
    // Nothing opens, so nothing waits for a timer to end a loop.
    m_pManager->ShowToolBarContextMenu(CPoint(150, 150));
    EXPECT_EQ(m_pManager->GetMouseManager()->GetTrackedCount(), 0);
}
} // namespace
