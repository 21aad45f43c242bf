// The ribbon's frame helper: the frame's window region by the frame's
// state, the guard against re-entry from the system's reaction to a new
// region, the composed frame's margins (recorded through the replaceable
// composition binding, since composition cannot be seen under Wine), the
// status bar in the frame, the caption with and without the ribbon, and a
// frame whose messages the helper watches: its non-client area drawn from
// the test skin, its activation, size and composition followed, and the
// ribbon's caption (its buttons and the frame's move) driven by the mouse.
#include "CZMRRibbonFrameHelper.h"
#include "CRibbonHost.h"
#include "CZMRBarManager.h"
#include "CZMRControlButton.h"
#include "CZMRControlEdit.h"
#include "CZMRControlEditCtrl.h"
#include "CZMRControls.h"
#include "CZMRDwmApiBinding.h"
#include "CZMROffice2007Theme.h"
#include "CZMRRibbonBar.h"
#include "CZMRRibbonQuickAccessControls.h"
#include "ArtifactPng.h"
#include "CTestInput.h"
#include "PixelCanvas.h"
#include "StandInVisualStyles.h"
#include "WindowPixels.h"
#include "TestSkinBound.h"
#include "EachAllocationFails.h"
#include "window/AfxThreadState.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace
{
// Records the margins the frame was extended by, as (left, top, right, bottom).
class CRecordingDwmApi : public CZMRDwmApiBinding
{
public:
    CRecordingDwmApi() : CZMRDwmApiBinding(L"zmr-no-such-module.dll") {}
    // Keeps each call's four margins in a CRect in the order (left, top, right, bottom) and
    // remembers the last window, then reports success. A recorded CRect(0, cyCaption, 0, 0)
    // therefore means that only the top margin was extended.
    HRESULT ExtendFrameIntoClientArea(HWND hWnd, int cxLeft, int cyTop, int cxRight, int cyBottom) override
    {
        m_calls.push_back({cxLeft, cyTop, cxRight, cyBottom});
        m_hWnd = hWnd;
        return S_OK;
    }
    // Tests set m_bComposed before they send WM_DWMCOMPOSITIONCHANGED, so the helper reads the new
    // desktop state through this override.
    BOOL IsCompositionEnabled() override { return m_bComposed; }
    // One entry per call, in call order. Tests clear it between phases and check size() to see how
    // many times the helper extended the frame.
    std::vector<CRect> m_calls;
    HWND m_hWnd = nullptr;
    BOOL m_bComposed = FALSE;   // what the desktop answers
};

// A window's region box; empty when it has none.
CRect RegionBoxOf(HWND hWnd)
{
    // Starts empty, so a window without a region (GetWindowRgn returns ERROR) gives an empty box,
    // which the tests check with IsRectEmpty.
    CRect rc(0, 0, 0, 0);
    // GetWindowRgn copies into a region that already exists, so one is created here and deleted
    // after the box is read.
    HRGN hRgn = ::CreateRectRgn(0, 0, 0, 0);
    if (::GetWindowRgn(hWnd, hRgn) != ERROR)
        ::GetRgnBox(hRgn, &rc);
    ::DeleteObject(hRgn);
    return rc;
}

// A top-level frame window that may update its helper's region each time
// the system moves or sizes it, as a frame that follows its size would.
class CPlainFrame
{
public:
    // The class is registered on every construction. After the first frame the call fails because
    // the class already exists, and CreateWindowExW uses the class that is already registered. The
    // default style has no WS_VISIBLE, so the frame starts hidden at (0, 0).
    explicit CPlainFrame(CSize size, DWORD dwStyle = WS_OVERLAPPEDWINDOW, DWORD dwExStyle = 0)
    {
        WNDCLASSW wc = {};
        wc.lpfnWndProc = WndProc;
        wc.hInstance = ::GetModuleHandleW(nullptr);
        wc.lpszClassName = L"ZMRTestPlainFrame";
        ::RegisterClassW(&wc);
        // GWLP_USERDATA is set only after creation, so messages sent during CreateWindowExW find a
        // null pThis and go straight to DefWindowProcW.
        m_hWnd = ::CreateWindowExW(dwExStyle, wc.lpszClassName, L"Frame", dwStyle, 0, 0, size.cx, size.cy, nullptr,
                                   nullptr, wc.hInstance, nullptr);
        ::SetWindowLongPtrW(m_hWnd, GWLP_USERDATA, LONG_PTR(this));
    }
    ~CPlainFrame() { ::DestroyWindow(m_hWnd); }
    // ORs bits into the styles without SWP_FRAMECHANGED, so the system does not recompute the
    // frame. Tests call UpdateFrameRegion afterwards so that the helper reads the new styles.
    void AddStyle(DWORD dwStyle, DWORD dwExStyle = 0)
    {
        ::SetWindowLongW(m_hWnd, GWL_STYLE, ::GetWindowLongW(m_hWnd, GWL_STYLE) | dwStyle);
        ::SetWindowLongW(m_hWnd, GWL_EXSTYLE, ::GetWindowLongW(m_hWnd, GWL_EXSTYLE) | dwExStyle);
    }
    CRect RegionBox() const { return RegionBoxOf(m_hWnd); }
    // False both for a point outside the region and for a window with no region at all. With a
    // 300x200 box, a false answer at (0, 0) therefore shows that the corner was cut away.
    bool RegionHas(int x, int y) const
    {
        HRGN hRgn = ::CreateRectRgn(0, 0, 0, 0);
        const bool bHas = ::GetWindowRgn(m_hWnd, hRgn) != ERROR && ::PtInRegion(hRgn, x, y);
        ::DeleteObject(hRgn);
        return bHas;
    }
    HWND m_hWnd;
    CZMRRibbonFrameHelper* m_pFollow = nullptr;   // updated on every position change
    // Counts only while m_pFollow is set, so it measures the position changes that the helper's
    // own region updates cause.
    int m_nPosChanges = 0;

private:
    static LRESULT CALLBACK WndProc(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam)
    {
        CPlainFrame* pThis = reinterpret_cast<CPlainFrame*>(::GetWindowLongPtrW(hWnd, GWLP_USERDATA));
        // SetWindowRgn with redraw makes the system send WM_WINDOWPOSCHANGED, so calling the
        // helper from here re-enters UpdateFrameRegion while it is still setting the region.
        if (nMsg == WM_WINDOWPOSCHANGED && pThis && pThis->m_pFollow)
        {
            pThis->m_nPosChanges++;
            CRect rc;
            ::GetWindowRect(hWnd, &rc);
            // Force is TRUE, so the helper's same-size shortcut cannot stop the recursion; only
            // its re-entry guard can.
            pThis->m_pFollow->UpdateFrameRegion(rc.Width(), rc.Height(), TRUE);
        }
        return ::DefWindowProcW(hWnd, nMsg, wParam, lParam);
    }
};

// The skinned theme, created by number and released at the end.
struct CTheme
{
    // CreateTheme returns the base type. The dynamic_cast gives the tests the Office 2007 members
    // they set directly, such as m_bFrameStatusBar and m_nFrameCaptionHeight.
    CTheme() : p(dynamic_cast<CZMROffice2007Theme*>(CZMRPaintManager::CreateTheme(zmrThemeOffice2007))) {}
    // The theme is released through its reference count with InternalRelease, not deleted.
    ~CTheme() { p->InternalRelease(); }
    CZMROffice2007Theme* p;
};

// The system's side border for the window's current styles. AdjustWindowRectEx grows a 100x100
// client rectangle outward, so its left edge becomes minus the border width; a left of -8 gives 8.
// FALSE for the menu matters only to the top edge.
int AdjustedBorder(HWND hWnd)
{
    CRect rc(0, 0, 100, 100);
    ::AdjustWindowRectEx(&rc, DWORD(::GetWindowLongW(hWnd, GWL_STYLE)), FALSE,
                         DWORD(::GetWindowLongW(hWnd, GWL_EXSTYLE)));
    return -rc.left;
}
} // namespace

TEST(RibbonFrameHelper, RegionByTheFramesState)
{
    // The same theme serves all three sections: a normal frame with a rounded region, maximised
    // frames with an inset region, and a maximised MDI child with none.
    CTheme theme;
    {
        CPlainFrame frame(CSize(300, 200));
        // No ribbon and no bar manager; the helper takes the theme it is given.
        CZMRRibbonFrameHelper helper(frame.m_hWnd, nullptr, nullptr, theme.p);
        helper.UpdateFrameRegion(300, 200, FALSE);
        EXPECT_EQ(AdjustedBorder(frame.m_hWnd), helper.GetFrameBorderWidth());
        EXPECT_EQ(CRect(0, 0, 300, 200), frame.RegionBox()) << "the theme's rounded region";
        EXPECT_FALSE(frame.RegionHas(0, 0));
        // A pixel 4 in along the top edge, and the bottom-left corner pixel, stay inside the
        // region, so only the top corners are rounded.
        EXPECT_TRUE(frame.RegionHas(4, 0));
        EXPECT_TRUE(frame.RegionHas(0, 199));

        // The same size without force leaves things as they are; force makes it again.
        ::SetWindowRgn(frame.m_hWnd, nullptr, FALSE);
        helper.UpdateFrameRegion(300, 200, FALSE);
        EXPECT_TRUE(frame.RegionBox().IsRectEmpty());
        helper.UpdateFrameRegion(300, 200, TRUE);
        EXPECT_EQ(CRect(0, 0, 300, 200), frame.RegionBox());

        // A frame too small for the rounded corners gets no region.
        helper.UpdateFrameRegion(7, 200, FALSE);
        EXPECT_TRUE(frame.RegionBox().IsRectEmpty());
    }

    // Maximised: the window less its border; with a client edge (which the
    // system counts into the border) 2 px more on every side.
    for (DWORD dwExStyle : {DWORD(0), DWORD(WS_EX_CLIENTEDGE)})
    {
        CPlainFrame frame(CSize(300, 200), WS_OVERLAPPEDWINDOW, dwExStyle);
        // Only the style says the frame is maximised; the window is still 300x200, and the helper
        // is then forced to recompute.
        frame.AddStyle(WS_MAXIMIZE);
        CZMRRibbonFrameHelper helper(frame.m_hWnd, nullptr, nullptr, theme.p);
        helper.UpdateFrameRegion(300, 200, TRUE);
        EXPECT_EQ(AdjustedBorder(frame.m_hWnd), helper.GetFrameBorderWidth());
        // The client edge's 2 px are counted in GetFrameBorderWidth but not in the inset. A border
        // of 10 with WS_EX_CLIENTEDGE expects the box (8, 8, 292, 192), and without the edge (10,
        // 10, 290, 190).
        const int d = helper.GetFrameBorderWidth() - (dwExStyle ? 2 : 0);
        ASSERT_GT(d, 0);
        const CRect rcBox = frame.RegionBox();
        // EXPECT_TRUE with a streamed message prints all four sides of the box when the comparison
        // fails.
        EXPECT_TRUE(rcBox == CRect(d, d, 300 - d, 200 - d))
            << dwExStyle << ": " << rcBox.left << "," << rcBox.top << "," << rcBox.right << "," << rcBox.bottom;
    }

    // A maximised MDI child loses its region.
    CPlainFrame child(CSize(300, 200));
    CZMRRibbonFrameHelper helper(child.m_hWnd, nullptr, nullptr, theme.p);
    helper.UpdateFrameRegion(300, 200, TRUE);
    // The region has to exist first, or the empty check after the style change would prove
    // nothing.
    ASSERT_FALSE(child.RegionBox().IsRectEmpty());
    // A maximised frame alone keeps an inset region, as the loop above shows; adding
    // WS_EX_MDICHILD as well removes the region.
    child.AddStyle(WS_MAXIMIZE, WS_EX_MDICHILD);
    helper.UpdateFrameRegion(300, 200, TRUE);
    EXPECT_TRUE(child.RegionBox().IsRectEmpty());
}

TEST(RibbonFrameHelper, RegionUpdateReenteredFromTheSystemDoesNothing)
{
    CTheme theme;
    CPlainFrame frame(CSize(300, 200));
    CZMRRibbonFrameHelper helper(frame.m_hWnd, nullptr, nullptr, theme.p);
    // From here on, the frame calls UpdateFrameRegion back from its own WM_WINDOWPOSCHANGED, which
    // the region change triggers.
    frame.m_pFollow = &helper;
    helper.UpdateFrameRegion(300, 200, TRUE);
    // Each new region moves the frame once; a re-entered update would set
    // another region and move it again, without end.
    EXPECT_EQ(1, frame.m_nPosChanges);
    EXPECT_EQ(CRect(0, 0, 300, 200), frame.RegionBox());
    // Locals are destroyed in reverse order, the helper before the frame, so the link is cut first
    // and the frame's window procedure cannot reach a destroyed helper.
    frame.m_pFollow = nullptr;
}

TEST(RibbonFrameHelper, ARegionUpdateThatRunsOutOfMemoryLeavesTheNextOneToBeMade)
{
    CTheme theme;
    CPlainFrame frame(CSize(300, 200));
    CZMRRibbonFrameHelper helper(frame.m_hWnd, nullptr, nullptr, theme.p);
    // The frame is a window of the system's: the helper makes a temporary
    // object for it, which may fail.
    EachAllocationFails([&] {
        try
        {
            helper.UpdateFrameRegion(300, 200, TRUE);
        }
        catch (...)
        {
            ::SetWindowRgn(frame.m_hWnd, nullptr, FALSE);
            helper.UpdateFrameRegion(300, 200, TRUE);
            EXPECT_EQ(CRect(0, 0, 300, 200), frame.RegionBox()) << "the update after one that raised";
            // AfxDeleteTempMaps frees the temporary MFC objects made for the frame's handle. It is
            // called on both the throwing path and the normal path, so none outlive an attempt.
            AfxDeleteTempMaps();
            throw;
        }
        AfxDeleteTempMaps();
    });
}

TEST(RibbonFrameHelper, MissingWindowAndManager)
{
    // No window and no managers. Each query must return its empty answer, and the three updates at
    // the end must return without touching any window.
    CZMRRibbonFrameHelper helper(nullptr, nullptr);
    EXPECT_EQ(0u, helper.GetFrameStyle());
    EXPECT_EQ(0u, helper.GetFrameStyle(TRUE));
    EXPECT_EQ(nullptr, helper.GetPaintManager());
    EXPECT_TRUE(helper.IsStandardCaption());
    EXPECT_FALSE(helper.GetFrameStatusBarHeight());
    helper.UpdateFrameRegion(300, 200, TRUE);
    helper.RefreshFrameRegion();
    helper.RecalcFrame();
}

TEST(RibbonFrameHelper, StatusBarInTheFrame)
{
    CTheme theme;
    CPlainFrame frame(CSize(300, 200));
    CZMRRibbonFrameHelper helper(frame.m_hWnd, nullptr, nullptr, theme.p);
    int cy = 0;
    // The theme's default keeps the status bar out of the frame, so the out value is not relied on
    // while the call returns FALSE.
    EXPECT_FALSE(helper.GetFrameStatusBarHeight(&cy)) << "the Office 2007 theme keeps it out";
    // Even once the theme allows it, the helper still needs a visible child carrying the status
    // bar's control ID.
    theme.p->m_bFrameStatusBar = TRUE;
    EXPECT_FALSE(helper.GetFrameStatusBarHeight(&cy)) << "no status bar";
    // A plain STATIC child with the ID AFX_IDW_STATUS_BAR is what the helper looks for. It is
    // created without WS_VISIBLE, so it starts hidden.
    HWND hWndStatus = ::CreateWindowExW(0, L"STATIC", L"", WS_CHILD, 0, 0, 50, 22, frame.m_hWnd,
                                        reinterpret_cast<HMENU>(INT_PTR(AFX_IDW_STATUS_BAR)), nullptr, nullptr);
    EXPECT_FALSE(helper.GetFrameStatusBarHeight(&cy)) << "hidden";
    ::ShowWindow(hWndStatus, SW_SHOWNA);
    EXPECT_TRUE(helper.GetFrameStatusBarHeight(&cy));
    // The reported height is the child window's own 22 px height.
    EXPECT_EQ(22, cy);
    theme.p->m_bUseStatusBarTheme = FALSE;
    EXPECT_FALSE(helper.GetFrameStatusBarHeight(&cy)) << "status bars not in the visual style";
}

TEST(RibbonFrameHelper, CompositionExtendsTheFrameOverTheRibbonsCaptionOnly)
{
    // One recorder outlives both sections, so the second section can clear it and reuse it.
    CRecordingDwmApi dwm;
    {
        // A standard caption: nothing reaches into the client area.
        CTheme theme;
        CPlainFrame frame(CSize(300, 200));
        CZMRRibbonFrameHelper helper(frame.m_hWnd, nullptr, nullptr, theme.p);
        helper.SetDwmApiBinding(&dwm);
        // Composition is set directly on the helper, not read from the binding, so the recorder's
        // m_bComposed stays FALSE in this test.
        helper.SetCompositionEnabled(TRUE);
        helper.UpdateFrameRegion(300, 200, TRUE);
        ASSERT_EQ(1u, dwm.m_calls.size());
        // A standard caption extends nothing: zero margins on all four sides.
        EXPECT_EQ(CRect(0, 0, 0, 0), dwm.m_calls[0]);
        EXPECT_EQ(frame.m_hWnd, dwm.m_hWnd);
        // Composed and not maximised, the helper reports a fixed 4 px border; maximised, it
        // reports the system's border instead, as checked below.
        EXPECT_EQ(4, helper.GetFrameBorderWidth());
        EXPECT_TRUE(frame.RegionBox().IsRectEmpty()) << "a composed frame keeps no region";

        frame.AddStyle(WS_MAXIMIZE);
        helper.UpdateFrameRegion(300, 200, TRUE);
        EXPECT_EQ(AdjustedBorder(frame.m_hWnd), helper.GetFrameBorderWidth()) << "maximised: the system's border";
    }

    // The ribbon in the caption: the top margin is its caption, nothing else.
    dwm.m_calls.clear();
    CRibbonHost* pHost = CRibbonHost::Create();
    ASSERT_NE(nullptr, pHost);
    pHost->Layout();
    HWND hWndFrame = pHost->Frame()->GetSafeHwnd();
    // The helper is handed to the ribbon with SetFrameHelper. The test deletes only pHost.
    CZMRRibbonFrameHelper* pHelper = new CZMRRibbonFrameHelper(hWndFrame, pHost->Ribbon(), pHost->Manager());
    pHost->Ribbon()->SetFrameHelper(pHelper);
    pHelper->SetDwmApiBinding(&dwm);
    pHelper->SetCompositionEnabled(TRUE);
    ASSERT_FALSE(pHelper->IsStandardCaption());
    CRect rc;
    ::GetWindowRect(hWndFrame, &rc);
    // The window's real size is passed, so the helper computes the caption as it would on a
    // resize.
    pHelper->UpdateFrameRegion(rc.Width(), rc.Height(), TRUE);
    ASSERT_EQ(1u, dwm.m_calls.size());
    // The top margin is the ribbon's caption height plus the 4 px composed border; a caption of 26
    // gives CRect(0, 30, 0, 0).
    const int cyCaption = pHost->Ribbon()->GetCaptionHeight() + 4;
    EXPECT_EQ(CRect(0, cyCaption, 0, 0), dwm.m_calls[0]);
    EXPECT_EQ(cyCaption, pHelper->GetCaptionHeight());
    delete pHost;
}

TEST(RibbonFrameHelper, CaptionIsTheRibbonsWhileItIsShownAtTheTop)
{
    CRibbonHost* pHost = CRibbonHost::Create();
    ASSERT_NE(nullptr, pHost);
    pHost->Layout();
    CZMRRibbonBar* pRibbon = pHost->Ribbon();
    CZMRRibbonFrameHelper* pHelper =
        new CZMRRibbonFrameHelper(pHost->Frame()->GetSafeHwnd(), pRibbon, pHost->Manager());
    pRibbon->SetFrameHelper(pHelper);
    // A fixed border of 6 makes the caption heights below simple sums: the ribbon's caption plus 6
    // while the ribbon shows, and the theme's caption plus 6 once it is hidden.
    pHelper->SetFrameBorderWidth(6);
    // Given no theme, the helper uses the bar manager's paint manager, as the EXPECT_EQ two lines
    // below confirms.
    CZMROffice2007Theme* pTheme = dynamic_cast<CZMROffice2007Theme*>(pHelper->GetPaintManager());
    ASSERT_NE(nullptr, pTheme);
    EXPECT_EQ(pHost->Manager()->GetPaintManager(), pHelper->GetPaintManager());

    EXPECT_FALSE(pHelper->IsStandardCaption());
    EXPECT_EQ(pRibbon->GetCaptionHeight() + 6, pHelper->GetCaptionHeight());

    pRibbon->SetVisible(FALSE);
    EXPECT_TRUE(pHelper->IsStandardCaption());
    EXPECT_EQ(pTheme->m_nFrameCaptionHeight + 6, pHelper->GetCaptionHeight());
    delete pHost;
}

// ---------------------------------------------------------------- the ribbon's frame

TEST(RibbonFrameHelper, RibbonFrameDrawsOnlyTheTopBorderAboveTheRibbonsCaption)
{
    // The test skin stays bound for the whole test, so DrawFrame paints from its pictures.
    CSkinBound skin;
    CRibbonHost* pHost = CRibbonHost::Create(CRect(0, 0, 420, 260));
    ASSERT_NE(nullptr, pHost);
    pHost->Layout();
    HWND hWndFrame = pHost->Frame()->GetSafeHwnd();
    CZMRRibbonFrameHelper* pHelper = new CZMRRibbonFrameHelper(hWndFrame, pHost->Ribbon(), pHost->Manager());
    pHost->Ribbon()->SetFrameHelper(pHelper);
    // Brings the helper's border and region up to date with the frame's current size before they
    // are read below.
    pHelper->RefreshFrameRegion();
    ASSERT_FALSE(pHelper->IsStandardCaption());
    CZMROffice2007Theme* pTheme = dynamic_cast<CZMROffice2007Theme*>(pHelper->GetPaintManager());
    ASSERT_NE(nullptr, pTheme);

    CRect rcWindow, rcClient;
    ::GetWindowRect(hWndFrame, &rcWindow);
    ::GetClientRect(hWndFrame, &rcClient);
    ::MapWindowPoints(hWndFrame, nullptr, reinterpret_cast<LPPOINT>(&rcClient), 2);
    // Client rectangle in window coordinates. Its left edge is the frame's side border W, which
    // the column loop walks.
    rcClient.OffsetRect(-rcWindow.left, -rcWindow.top);
    const int cx = rcWindow.Width(), cy = rcWindow.Height();
    const int W = rcClient.left, nBorder = pHelper->GetFrameBorderWidth();
    ASSERT_GT(W, 0);
    ASSERT_LE(W, 10) << "the test skin's top parts are 10 columns wide";
    ASSERT_GT(nBorder, 0);
    ASSERT_LT(nBorder, 8) << "the top centre part's upper rows are 8";

    // The skin's top parts (make_theme_pictures.py).
    auto topLeft = [](int s, int x) { return RGB(40 + 120 * s, 10 + 20 * x, 200); };
    auto topRight = [](int s, int x) { return RGB(40 + 120 * s, 10 + 20 * x, 230); };
    const COLORREF clrCenterUpper[2] = {RGB(40, 240, 20), RGB(160, 240, 20)};
    const COLORREF kBack = RGB(1, 1, 1);
    for (BOOL bActive : {TRUE, FALSE})
    {
        // Index into the two-state tables, and the state argument of the colour lambdas.
        const int s = bActive ? 0 : 1;
        pHelper->SetFrameActive(bActive);
        // An unusual near-black background, so a pixel the frame leaves untouched can be told
        // apart from a drawn one.
        CPixelCanvas canvas(cx, cy, kBack);
        pTheme->DrawFrame(canvas.DC(), pHelper);
        for (int x = 0; x < W; x++)
        {
            EXPECT_EQ(topLeft(s, x), canvas.Pixel(x, 1)) << "the left part's leftmost columns, " << x;
            // The right part is matched from its right end. With W = 8, the canvas column cx - 8
            // shows the part's column 2.
            EXPECT_EQ(topRight(s, 10 - W + x), canvas.Pixel(cx - W + x, 1)) << "the right part's rightmost, " << x;
        }
        EXPECT_EQ(clrCenterUpper[s], canvas.Pixel(cx / 2, 0)) << "the centre's top rows";
        EXPECT_EQ(clrCenterUpper[s], canvas.Pixel(cx / 2, nBorder - 1));
        // Just below the border rows the canvas keeps kBack, because the ribbon, not the frame,
        // paints its caption there.
        EXPECT_EQ(kBack, canvas.Pixel(cx / 2, nBorder)) << "the ribbon draws the caption below the border";
        EXPECT_EQ(kBack, canvas.Pixel(W + 30, nBorder + 3)) << "no title, icon or buttons of the frame's own";

        // The picture: the frame around the ribbon's own pixels.
        CSize szClient;
        // The ribbon's own client pixels are laid over the drawn frame, so the saved picture shows
        // the whole window as the user would see it.
        const std::vector<COLORREF> client = pHost->CaptureFrame(szClient);
        const std::wstring strName = bActive ? L"ribbon-frame-active.png" : L"ribbon-frame-inactive.png";
        EXPECT_TRUE(SaveArtifactPng(strName.c_str(), cx, cy, [&](int x, int y) {
            const int xc = x - rcClient.left, yc = y - rcClient.top;
            // Pixels inside the captured client area come from the capture, and the rest from the
            // frame canvas.
            if (xc >= 0 && yc >= 0 && xc < szClient.cx && yc < szClient.cy)
                return client[size_t(yc) * size_t(szClient.cx) + size_t(xc)];
            return canvas.Pixel(x, y);
        }));
    }
    delete pHost;
}

// ---------------------------------------------------------------- the hooked frame

namespace
{
// The test skin's frame parts and [Window] colours (make_theme_pictures.py,
// zm_testskin.rc).
const COLORREF kBorderActive[4] = {RGB(7, 158, 92), RGB(7, 161, 89), RGB(7, 164, 86), RGB(7, 167, 83)};
const COLORREF kBorderInactive[4] = {RGB(7, 170, 80), RGB(7, 173, 77), RGB(7, 176, 74), RGB(7, 179, 71)};
COLORREF SkinTopLeft(int nState, int x) { return RGB(40 + 120 * nState, 10 + 20 * x, 200); }
COLORREF SkinTopRight(int nState, int x) { return RGB(40 + 120 * nState, 10 + 20 * x, 230); }
COLORREF SkinTopCenterUpper(int nState) { return RGB(40 + 120 * nState, 240, 20); }
// A caption glyph's centre: green by kind, blue by size.
COLORREF SkinGlyph(int nState, int nId, int nSize)
{
    // Green picks the button kind, blue the glyph size, and red the state. Maximize at size 17 in
    // state 2 is RGB(110, 140, 120).
    const int nGreen = nId == SC_CLOSE ? 220 : nId == SC_MINIMIZE ? 180 : nId == SC_MAXIMIZE ? 140 : 100;
    const int nBlue = nSize == 13 ? 80 : nSize == 17 ? 120 : 160;
    return RGB(30 + 40 * nState, nGreen, nBlue);
}

// The whole window as it shows, non-client area included.
class CWindowPixels
{
public:
    // Redrawn synchronously first (RDW_UPDATENOW with RDW_FRAME), so the non-client area is
    // current when it is read.
    explicit CWindowPixels(HWND hWnd)
    {
        ::RedrawWindow(hWnd, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        m_pixels = ReadWholeWindow(hWnd, m_size);
    }
    // Row-major: row y starts at y times the window's width.
    COLORREF At(int x, int y) const { return m_pixels[size_t(y) * size_t(m_size.cx) + size_t(x)]; }
    void Save(LPCWSTR lpszName) const
    {
        EXPECT_TRUE(SaveArtifactPng(lpszName, m_size.cx, m_size.cy, [this](int x, int y) { return At(x, y); }));
    }
    CSize m_size;

private:
    std::vector<COLORREF> m_pixels;
};

// A ribbon host whose ribbon has a frame helper (composing through the
// binding given, when one is), hooked to the frame when asked.
struct CRibbonFrame
{
    // Order matters. The helper is attached to the ribbon and given its binding before HookFrame,
    // and Layout runs last against the hooked frame. If Create fails, the other members stay null,
    // and tests check pHost before using them.
    explicit CRibbonFrame(CRect rc = CRect(0, 0, 420, 260), CZMRDwmApiBinding* pDwm = nullptr, BOOL bHook = TRUE)
        : pHost(CRibbonHost::Create(rc))
    {
        if (!pHost)
            return;
        hWndFrame = pHost->Frame()->GetSafeHwnd();
        pRibbon = pHost->Ribbon();
        pHelper = new CZMRRibbonFrameHelper(hWndFrame, pRibbon, pHost->Manager());
        pRibbon->SetFrameHelper(pHelper);
        if (pDwm)
            pHelper->SetDwmApiBinding(pDwm);
        // Bringing the frame to the foreground makes it start active, which the activation tests
        // rely on.
        pHost->Frame()->SetForegroundWindow();
        if (bHook)
            pHelper->HookFrame();
        pHost->Layout();
    }
    // Only the host is deleted; the helper was handed to the ribbon.
    ~CRibbonFrame() { delete pHost; }
    CRibbonHost* pHost;
    HWND hWndFrame = nullptr;
    CZMRRibbonBar* pRibbon = nullptr;
    CZMRRibbonFrameHelper* pHelper = nullptr;
};

// The client rectangle in window coordinates.
CRect ClientInWindow(HWND hWnd)
{
    CRect rcWindow, rcClient;
    ::GetWindowRect(hWnd, &rcWindow);
    ::GetClientRect(hWnd, &rcClient);
    ::MapWindowPoints(hWnd, nullptr, reinterpret_cast<LPPOINT>(&rcClient), 2);
    rcClient.OffsetRect(-rcWindow.left, -rcWindow.top);
    return rcClient;
}

// The client rectangle the system gives a window of this style and size.
CRect SystemClientInWindow(HWND hWnd, CSize size)
{
    CRect rc(0, 0, 0, 0);
    ::AdjustWindowRectEx(&rc, DWORD(::GetWindowLongW(hWnd, GWL_STYLE)), ::GetMenu(hWnd) != nullptr,
                         DWORD(::GetWindowLongW(hWnd, GWL_EXSTYLE)));
    // AdjustWindowRectEx on an empty rectangle gives the non-client thickness of each side,
    // negative on the left and top. (-8, -31, 8, 8) on 320x200 gives (8, 31, 312, 192).
    return CRect(-rc.left, -rc.top, size.cx - rc.right, size.cy - rc.bottom);
}

bool PumpUntil(const std::function<bool()>& done)
{
    const DWORD dwStart = ::GetTickCount();
    while (!done())
    {
        // The tick difference is unsigned, so the 20-second limit still holds when the counter
        // wraps.
        if (::GetTickCount() - dwStart > 20000)
            return false;
        // Dispatches pending messages, then waits up to 10 ms for new input, so the loop neither
        // spins nor misses posted messages.
        CRibbonHost::Pump();
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
    return true;
}
} // namespace

TEST(RibbonFrameHelper, AHookedFrameIsDrawnFromTheSkinActiveAndInactive)
{
    CSkinBound skin;
    CTheme theme;
    // Reloads the theme's metrics while the test skin is bound, so the theme picks up the skin's
    // border colours.
    theme.p->RefreshMetrics();   // the border colours of the test skin
    CPlainFrame frame(CSize(320, 200));
    ::SetWindowTextW(frame.m_hWnd, L"Report - Host");
    ::ShowWindow(frame.m_hWnd, SW_SHOW);
    ::SetForegroundWindow(frame.m_hWnd);
    CZMRRibbonFrameHelper helper(frame.m_hWnd, nullptr, nullptr, theme.p);
    // Hooking takes over the frame's messages. The next checks expect the hooked frame to be
    // active at once.
    helper.HookFrame();
    ASSERT_TRUE(helper.IsFrameHooked());
    EXPECT_TRUE(helper.IsFrameActive());

    // The frame keeps its caption, as high as the theme's, and the
    // system's border on the other sides.
    const int b = AdjustedBorder(frame.m_hWnd);
    ASSERT_GT(b, 0);
    // Yc is the client area's top, the theme's caption height plus the border. The checks sample
    // the caption's last row at Yc - 1 and the side borders ten rows below Yc.
    const int Yc = theme.p->m_nFrameCaptionHeight + b;
    EXPECT_EQ(b, helper.GetFrameBorderWidth());
    EXPECT_EQ(CRect(b, Yc, 320 - b, 200 - b), ClientInWindow(frame.m_hWnd));
    EXPECT_EQ(CRect(0, 0, 320, 200), RegionBoxOf(frame.m_hWnd));
    EXPECT_FALSE(frame.RegionHas(0, 0)) << "rounded corners";

    for (BOOL bActive : {TRUE, FALSE})
    {
        if (!bActive)
            ::SendMessageW(frame.m_hWnd, WM_NCACTIVATE, FALSE, 0);
        EXPECT_EQ(bActive, helper.IsFrameActive());
        const int s = bActive ? 0 : 1;
        const COLORREF* c = bActive ? kBorderActive : kBorderInactive;
        const CWindowPixels pixels(frame.m_hWnd);
        // A border narrower than 4 checks only as many columns as it has.
        for (int i = 0; i < std::min(b, 4); i++)
        {
            EXPECT_EQ(c[i], pixels.At(i, Yc + 10)) << bActive << " left column " << i;
            EXPECT_EQ(c[i], pixels.At(319 - i, Yc + 10)) << bActive << " right column " << i;
        }
        EXPECT_EQ(c[0], pixels.At(160, 199)) << "bottom line";
        EXPECT_EQ(SkinTopLeft(s, 5), pixels.At(5, Yc - 1));
        EXPECT_EQ(SkinTopRight(s, 5), pixels.At(315, Yc - 1));
        EXPECT_EQ(SkinTopCenterUpper(s), pixels.At(160, 1));
        pixels.Save(bActive ? L"office2007-frame-window-active.png" : L"office2007-frame-window-inactive.png");
    }

    // A new title is drawn by the system at once; the skin's caption comes back over it.
    ::SetWindowTextW(frame.m_hWnd, L"Other - Host");
    // State 1, because the loop left the frame inactive.
    EXPECT_EQ(SkinTopCenterUpper(1), CWindowPixels(frame.m_hWnd).At(160, 1));

    // Unhooked, the frame is the system's again.
    helper.HookFrame(FALSE);
    // After unhooking, the client area must match what AdjustWindowRectEx gives for the frame's
    // styles, and the region must be gone.
    EXPECT_EQ(SystemClientInWindow(frame.m_hWnd, CSize(320, 200)), ClientInWindow(frame.m_hWnd));
    EXPECT_TRUE(RegionBoxOf(frame.m_hWnd).IsRectEmpty());
}

TEST(RibbonFrameHelper, AHookedRibbonFrameKeepsItsBordersAroundTheRibbonsCaption)
{
    CSkinBound skin;
    CRibbonFrame f;
    ASSERT_NE(nullptr, f.pHost);
    ASSERT_FALSE(f.pHelper->IsStandardCaption());

    // Only the border stays above the client area; the ribbon's caption
    // reaches up through it to the window's top.
    const int b = AdjustedBorder(f.hWndFrame);
    EXPECT_EQ(CRect(b, b, 420 - b, 260 - b), ClientInWindow(f.hWndFrame));
    // -b rather than 0, because the ribbon's coordinates start at the client top, which lies b
    // rows below the window's top.
    EXPECT_EQ(-b, f.pRibbon->GetCaptionRect().top);
    EXPECT_EQ(CRect(0, 0, 420, 260), RegionBoxOf(f.hWndFrame));

    for (BOOL bActive : {TRUE, FALSE})
    {
        if (!bActive)
            ::SendMessageW(f.hWndFrame, WM_NCACTIVATE, FALSE, 0);
        EXPECT_EQ(bActive, f.pHelper->IsFrameActive());
        const CWindowPixels pixels(f.hWndFrame);
        const COLORREF* c = bActive ? kBorderActive : kBorderInactive;
        EXPECT_EQ(SkinTopCenterUpper(bActive ? 0 : 1), pixels.At(210, 0)) << "the top border";
        EXPECT_EQ(c[0], pixels.At(0, 200)) << "the left border below the caption";
        pixels.Save(bActive ? L"ribbon-frame-window-active.png" : L"ribbon-frame-window-inactive.png");
    }
    ::SendMessageW(f.hWndFrame, WM_NCACTIVATE, TRUE, 0);

    // The region follows the frame's size.
    ::SetWindowPos(f.hWndFrame, nullptr, 0, 0, 460, 300, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    EXPECT_EQ(CRect(0, 0, 460, 300), RegionBoxOf(f.hWndFrame));

    // The posted recalculation is answered when the frame gets it.
    f.pHelper->PostRecalc();
    // PostRecalc only posts a request. The flag stays set until the frame's message loop delivers
    // it, which Pump does next.
    EXPECT_TRUE(f.pHelper->IsRecalcPosted());
    CRibbonHost::Pump();
    EXPECT_FALSE(f.pHelper->IsRecalcPosted());

    // A hidden ribbon gives the frame its standard caption back.
    f.pRibbon->SetVisible(FALSE);
    EXPECT_TRUE(f.pHelper->IsStandardCaption());
    // With the standard caption back, the client area starts below the helper's caption height.
    EXPECT_EQ(f.pHelper->GetCaptionHeight(), ClientInWindow(f.hWndFrame).top);
    // Shown again, the ribbon asks for the frame's recalculation, which the
    // frame answers when the request arrives.
    f.pRibbon->SetVisible(TRUE);
    f.pHost->Layout();
    EXPECT_FALSE(f.pHelper->IsStandardCaption());
    EXPECT_EQ(b, ClientInWindow(f.hWndFrame).top);
}

TEST(RibbonFrameHelper, CompositionMessagesSwitchBetweenTheRegionAndTheExtendedFrame)
{
    CRecordingDwmApi dwm;
    CRibbonFrame f(CRect(0, 0, 420, 260), &dwm);
    ASSERT_NE(nullptr, f.pHost);
    EXPECT_FALSE(f.pHelper->IsCompositionEnabled());
    // Not composed: the hooked frame keeps its region, and the binding has not been called.
    EXPECT_FALSE(RegionBoxOf(f.hWndFrame).IsRectEmpty());
    EXPECT_TRUE(dwm.m_calls.empty());

    // Composed: no region, the system's frame extended down over the
    // ribbon's caption, which starts at the window's top.
    dwm.m_bComposed = TRUE;
    ::SendMessageW(f.hWndFrame, WM_DWMCOMPOSITIONCHANGED, 0, 0);
    EXPECT_TRUE(f.pHelper->IsCompositionEnabled());
    EXPECT_TRUE(RegionBoxOf(f.hWndFrame).IsRectEmpty());
    ASSERT_FALSE(dwm.m_calls.empty());
    // The top margin equals the helper's caption height, so the glass ends where the ribbon's
    // caption ends.
    EXPECT_EQ(CRect(0, f.pHelper->GetCaptionHeight(), 0, 0), dwm.m_calls.back());
    // The client area starts at the window's top, and the caption is drawn into the extended
    // frame.
    EXPECT_EQ(0, ClientInWindow(f.hWndFrame).top);
    // The sides keep the system's border, unlike the top.
    EXPECT_EQ(SystemClientInWindow(f.hWndFrame, CSize(420, 260)).left, ClientInWindow(f.hWndFrame).left);

    dwm.m_bComposed = FALSE;
    dwm.m_calls.clear();
    ::SendMessageW(f.hWndFrame, WM_DWMCOMPOSITIONCHANGED, 0, 0);
    EXPECT_FALSE(f.pHelper->IsCompositionEnabled());
    // Leaving composition restores the full-size region without another extend call.
    EXPECT_EQ(CRect(0, 0, 420, 260), RegionBoxOf(f.hWndFrame));
    EXPECT_TRUE(dwm.m_calls.empty());
}

namespace
{
// What a press looked like from inside the button's press loop.
struct CPressSeen
{
    CZMRControl* pButton = nullptr;
    HWND hWndBar = nullptr;
    BOOL bPressed = FALSE;
    COLORREF clr = CLR_INVALID;
    // Set only by the timer callback, so the test can tell that the callback ran inside the press
    // loop.
    bool bLooked = false;
} g_press;

// Flushes pending paint with UpdateWindow, then copies the one screen pixel into a 1x1 memory
// bitmap and reads it there.
COLORREF BarPixel(HWND hWnd, CPoint pt)
{
    ::UpdateWindow(hWnd);
    HDC hdc = ::GetDC(hWnd);
    HDC hdcMem = ::CreateCompatibleDC(hdc);
    HBITMAP hbm = ::CreateCompatibleBitmap(hdc, 1, 1);
    HGDIOBJ hOld = ::SelectObject(hdcMem, hbm);
    ::BitBlt(hdcMem, 0, 0, 1, 1, hdc, pt.x, pt.y, SRCCOPY);
    const COLORREF clr = ::GetPixel(hdcMem, 0, 0);
    ::SelectObject(hdcMem, hOld);
    ::DeleteObject(hbm);
    ::DeleteDC(hdcMem);
    ::ReleaseDC(hWnd, hdc);
    return clr;
}

void CALLBACK LookAndRelease(HWND, UINT, UINT_PTR nTimer, DWORD)
{
    ::KillTimer(nullptr, nTimer);
    g_press.bPressed = g_press.pButton->GetPressed();
    g_press.clr = BarPixel(g_press.hWndBar, g_press.pButton->GetRect().CenterPoint());
    g_press.bLooked = true;
    // Releasing the button ends the button's press loop. Over the button, the release runs the
    // button's command.
    CTestInput::Button(VK_LBUTTON, false);
}
} // namespace

TEST(RibbonFrameHelper, CaptionButtonsFollowTheMouseAndRunTheirSystemCommand)
{
    CSkinBound skin;
    CRibbonFrame f;
    ASSERT_NE(nullptr, f.pHost);
    // Animation off, so each state is drawn at once.
    f.pRibbon->EnableAnimation(FALSE);   // each state is drawn at once
    HWND hWndBar = f.pRibbon->GetSafeHwnd();

    CZMRControl* pMaximize = f.pRibbon->GetControls()->FindControlById(SC_MAXIMIZE);
    ASSERT_NE(nullptr, pMaximize);
    const CRect rc = pMaximize->GetRect();
    // The glyph's size follows the button's height, and it selects the blue channel of the
    // expected colour.
    const int nGlyph = CZMROffice2007Theme::GetFrameCaptionGlyphSize(rc.Height());
    EXPECT_EQ(SkinGlyph(0, SC_MAXIMIZE, nGlyph), BarPixel(hWndBar, rc.CenterPoint())) << "at rest";

    CTestInput::MoveTo(hWndBar, rc.CenterPoint());
    // The hover state arrives through mouse messages, so the test pumps until the button reports
    // itself selected.
    ASSERT_TRUE(PumpUntil([&] { return pMaximize->GetSelected() != 0; }));
    EXPECT_EQ(SkinGlyph(1, SC_MAXIMIZE, nGlyph), BarPixel(hWndBar, rc.CenterPoint())) << "under the mouse";

    // Pressed: the button's press loop runs; a timer inside it looks and lets go.
    g_press = CPressSeen();
    g_press.pButton = pMaximize;
    g_press.hWndBar = hWndBar;
    ::SetTimer(nullptr, 0, 20, LookAndRelease);
    CTestInput::Button(VK_LBUTTON, true);
    ASSERT_TRUE(PumpUntil([&] { return ::IsZoomed(f.hWndFrame) != FALSE; })) << "released on it: the frame maximizes";
    ASSERT_TRUE(g_press.bLooked);
    EXPECT_TRUE(g_press.bPressed);
    EXPECT_EQ(SkinGlyph(2, SC_MAXIMIZE, nGlyph), g_press.clr) << "pressed";

    // The maximized frame offers restore there; an inactive frame draws it disabled.
    f.pHost->Layout();
    CZMRControl* pRestore = f.pRibbon->GetControls()->FindControlById(SC_RESTORE);
    ASSERT_NE(nullptr, pRestore);
    ::SendMessageW(f.hWndFrame, WM_NCACTIVATE, FALSE, 0);
    const CRect rcRestore = pRestore->GetRect();
    // State 3 is the disabled look, drawn because the frame was just deactivated.
    EXPECT_EQ(SkinGlyph(3, SC_RESTORE, CZMROffice2007Theme::GetFrameCaptionGlyphSize(rcRestore.Height())),
              BarPixel(hWndBar, rcRestore.CenterPoint()));
}

namespace
{
// The pixels of a colour inside a control's rectangle on the ribbon, as
// offsets from the rectangle's top-left corner.
using PixelSet = std::set<std::pair<int, int>>;
// Empty when the ribbon has no control with the ID. The ribbon is repainted synchronously before
// the capture, and the control's ribbon-relative rectangle is shifted by RibbonRectInFrame to
// index the captured frame.
PixelSet PixelsOfColor(CRibbonFrame& f, int nId, COLORREF clr)
{
    PixelSet pixels;
    CZMRControl* pButton = f.pRibbon->GetControls()->FindControlById(nId);
    if (!pButton)
        return pixels;
    f.pRibbon->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    CSize sz;
    const std::vector<COLORREF> frame = f.pHost->CaptureFrame(sz);
    const CRect rcRibbon = f.pHost->RibbonRectInFrame();
    const CRect rc = pButton->GetRect();
    for (int y = rc.top; y < rc.bottom; y++)
        for (int x = rc.left; x < rc.right; x++)
            if (frame[size_t(rcRibbon.top + y) * size_t(sz.cx) + size_t(rcRibbon.left + x)] == clr)
                pixels.insert({x - rc.left, y - rc.top});
    return pixels;
}
} // namespace

// Without any skin the caption buttons on the ribbon's caption band show the
// symbol font's glyphs in the button text colour (grey while the frame is
// inactive), each its own: the close cross over the centre, the minimize bar
// below it, the maximize box hollow.
TEST(RibbonFrameHelper, WithoutASkinTheCaptionButtonsShowTheirGlyphs)
{
    // No skin is bound here, so the theme draws the caption buttons from system colours and the
    // symbol font.
    CRibbonFrame f;
    ASSERT_NE(nullptr, f.pHost);
    const COLORREF clrText = ::GetSysColor(COLOR_BTNTEXT), clrGray = ::GetSysColor(COLOR_GRAYTEXT);
    // If the two colours were equal, the inactive check could not tell the states apart.
    ASSERT_NE(clrText, clrGray);
    CZMRControl* pClose = f.pRibbon->GetControls()->FindControlById(SC_CLOSE);
    ASSERT_NE(nullptr, pClose);
    const CSize szButton = pClose->GetRect().Size();
    const std::pair<int, int> centre(szButton.cx / 2, szButton.cy / 2);
    // True when any pixel in the 3x3 block around pt belongs to the glyph, which allows for a
    // cross one pixel off centre.
    auto touches = [](const PixelSet& pixels, std::pair<int, int> pt) {
        for (int dy = -1; dy <= 1; dy++)
            for (int dx = -1; dx <= 1; dx++)
                if (pixels.count({pt.first + dx, pt.second + dy}))
                    return true;
        return false;
    };

    std::map<int, PixelSet> glyphs;
    // Captured before maximising, while the frame offers maximize rather than restore.
    for (int nId : {SC_CLOSE, SC_MAXIMIZE, SC_MINIMIZE})
        glyphs[nId] = PixelsOfColor(f, nId, clrText);
    ::ShowWindow(f.hWndFrame, SW_MAXIMIZE);
    f.pHost->Layout();
    glyphs[SC_RESTORE] = PixelsOfColor(f, SC_RESTORE, clrText);
    // Close is captured again while maximised, because the frame stays maximised for the inactive
    // comparison at the end.
    const PixelSet closeMaximized = PixelsOfColor(f, SC_CLOSE, clrText);
    for (const auto& [nId, pixels] : glyphs)
    {
        // At least 6 pixels each, and no two glyphs the same set, so each button shows a glyph of
        // its own.
        EXPECT_GE(pixels.size(), 6u) << nId;
        for (const auto& [nOther, other] : glyphs)
            EXPECT_TRUE(nId == nOther || pixels != other) << nId << " and " << nOther << " look alike";
    }
    EXPECT_TRUE(touches(glyphs[SC_CLOSE], centre)) << "the cross";
    for (const auto& pt : glyphs[SC_MINIMIZE])
        EXPECT_GT(pt.second, centre.second) << "the bar";
    EXPECT_FALSE(touches(glyphs[SC_MAXIMIZE], centre)) << "the box is hollow";

    ::SendMessageW(f.hWndFrame, WM_NCACTIVATE, FALSE, 0);
    EXPECT_TRUE(PixelsOfColor(f, SC_CLOSE, clrText).empty());
    EXPECT_EQ(closeMaximized, PixelsOfColor(f, SC_CLOSE, clrGray)) << "the same cross, grey";
}

// Without any skin a hot caption button is a raised face, a pressed one a
// sunken face, in the system's 3-D colours; at rest it has no face. Its
// glyph shows over the face.
TEST(RibbonFrameHelper, WithoutASkinACaptionButtonsFaceFollowsItsState)
{
    CTheme theme;
    theme.p->RefreshMetrics();
    // A background colour the theme does not use for faces or edges, so "no face" reads back as
    // kPaper.
    const COLORREF kPaper = RGB(1, 2, 3);
    const COLORREF clrFace = ::GetSysColor(COLOR_3DFACE), clrLight = ::GetSysColor(COLOR_3DHIGHLIGHT),
                   clrShadow = ::GetSysColor(COLOR_3DSHADOW), clrText = ::GetSysColor(COLOR_BTNTEXT);
    const struct
    {
        const char* what;
        BOOL bSelected, bPressed;
        COLORREF clrTopLeft, clrBottomRight, clrInside;
    } cases[] = {
        {"at rest", FALSE, FALSE, kPaper, kPaper, kPaper},
        {"hot", TRUE, FALSE, clrLight, clrShadow, clrFace},
        {"pressed", TRUE, TRUE, clrShadow, clrLight, clrFace},
        {"pressed, the mouse gone", FALSE, TRUE, clrLight, clrShadow, clrFace},
    };
    // A 22x20 button with 4 px of paper on every side of it.
    const CRect rc(4, 4, 26, 24);
    for (const auto& c : cases)
    {
        CPixelCanvas canvas(30, 30, kPaper);
        theme.p->DrawFrameCaptionButton(canvas.DC(), rc, SC_MINIMIZE, c.bSelected, c.bPressed, TRUE);
        // The edges are sampled 5 px along each side, away from the corners; the inside is sampled
        // 2 px in.
        EXPECT_EQ(c.clrTopLeft, canvas.Pixel(rc.left, rc.top + 5)) << c.what;
        EXPECT_EQ(c.clrTopLeft, canvas.Pixel(rc.left + 5, rc.top)) << c.what;
        EXPECT_EQ(c.clrBottomRight, canvas.Pixel(rc.right - 1, rc.top + 5)) << c.what;
        EXPECT_EQ(c.clrBottomRight, canvas.Pixel(rc.left + 5, rc.bottom - 1)) << c.what;
        EXPECT_EQ(c.clrInside, canvas.Pixel(rc.left + 2, rc.top + 2)) << c.what;
        EXPECT_EQ(kPaper, canvas.Pixel(rc.left - 1, rc.top - 1)) << c.what << ": nothing outside";
        int nGlyph = 0;
        for (int y = rc.top; y < rc.bottom; y++)
            for (int x = rc.left; x < rc.right; x++)
                nGlyph += canvas.Pixel(x, y) == clrText ? 1 : 0;
        EXPECT_GE(nGlyph, 6) << c.what << ": the glyph over the face";
    }
}

namespace
{
// A visual-style library that takes text drawn on glass down.
std::vector<std::wstring> g_glassTexts;
// Hands out a fixed non-null handle; the other functions here accept it without looking at it.
HTHEME WINAPI GlassOpenThemeData(HWND, LPCWSTR) { return reinterpret_cast<HTHEME>(0x77); }
HRESULT WINAPI GlassCloseThemeData(HTHEME) { return S_OK; }
BOOL WINAPI GlassTrue() { return TRUE; }
// Returns the target DC as the paint DC, so buffered drawing goes straight onto the canvas.
HPAINTBUFFER WINAPI GlassBeginBufferedPaint(HDC hdcTarget, const RECT*, BP_BUFFERFORMAT, BP_PAINTPARAMS*, HDC* phdc)
{
    *phdc = hdcTarget;
    return reinterpret_cast<HPAINTBUFFER>(0x88);
}
HRESULT WINAPI GlassEndBufferedPaint(HPAINTBUFFER, BOOL) { return S_OK; }
HRESULT WINAPI GlassDrawThemeTextEx(HTHEME, HDC, int, int, LPCWSTR pszText, int cchText, DWORD, LPRECT,
                                    const DTTOPTS*)
{
    // A negative count means a null-terminated string; otherwise exactly cchText characters are
    // kept.
    g_glassTexts.push_back(cchText < 0 ? std::wstring(pszText) : std::wstring(pszText, size_t(cchText)));
    return S_OK;
}
} // namespace

TEST(RibbonFrameHelper, ControlCaptionsInTheComposedCaptionAreDrawnOnGlass)
{
    // For the lifetime of styles, these functions answer in place of the visual-style library's
    // entries of the same names.
    CStandInVisualStyles styles({{"OpenThemeData", reinterpret_cast<void*>(GlassOpenThemeData)},
                                 {"CloseThemeData", reinterpret_cast<void*>(GlassCloseThemeData)},
                                 {"IsThemeActive", reinterpret_cast<void*>(GlassTrue)},
                                 {"IsAppThemed", reinterpret_cast<void*>(GlassTrue)},
                                 {"BeginBufferedPaint", reinterpret_cast<void*>(GlassBeginBufferedPaint)},
                                 {"EndBufferedPaint", reinterpret_cast<void*>(GlassEndBufferedPaint)},
                                 {"DrawThemeTextEx", reinterpret_cast<void*>(GlassDrawThemeTextEx)}});
    CRecordingDwmApi dwm;
    // Not hooked: the test sets composition on the helper directly and only draws.
    CRibbonFrame f(CRect(0, 0, 420, 260), &dwm, FALSE);
    ASSERT_NE(nullptr, f.pHost);
    CZMRControl* pControl = f.pRibbon->GetQuickAccessCustomizeButton();
    ASSERT_NE(nullptr, pControl);
    CZMRPaintManager* pPaintManager = f.pHost->PaintManager();
    // An edit in the quick-access bar: its window paints opaque on glass.
    CZMRControlEdit* pEdit = new CZMRControlEdit;
    pEdit->SetWidth(60);
    f.pRibbon->GetQuickAccessControls()->InsertAt(pEdit, 0);

    struct Case
    {
        const char* pszName;
        BOOL bComposed, bQuickAccessBelow;
        bool bOnGlass;
    };
    const Case cases[] = {
        {"composed, in the caption", TRUE, FALSE, true},
        {"not composed", FALSE, FALSE, false},
        {"composed, below the ribbon", TRUE, TRUE, false},
    };
    const COLORREF kText = RGB(10, 20, 30);
    for (const Case& c : cases)
    {
        // Layout after each change, so each control's place in or out of the composed caption is
        // current before it is queried.
        f.pHelper->SetCompositionEnabled(c.bComposed);
        f.pRibbon->ShowQuickAccessBelow(c.bQuickAccessBelow);
        f.pHost->Layout();
        EXPECT_EQ(c.bOnGlass, pControl->IsInRibbonCaption() != FALSE) << c.pszName;
        ASSERT_NE(nullptr, pEdit->GetEditCtrl()) << c.pszName;
        EXPECT_EQ(c.bOnGlass, pEdit->GetEditCtrl()->IsInRibbonCaption() != FALSE) << c.pszName;

        g_glassTexts.clear();
        CPixelCanvas canvas(80, 20, RGB(255, 255, 255));
        canvas.DC()->SetTextColor(kText);
        // Draws the caption through the paint manager. On glass the text should go to
        // DrawThemeTextEx; otherwise it is drawn in the DC's text colour.
        pPaintManager->DrawControlCaption(canvas.DC(), pControl, L"Save", L"Save", CRect(0, 0, 80, 20), FALSE,
                                          FALSE);
        EXPECT_EQ(c.bOnGlass ? std::vector<std::wstring>{L"Save"} : std::vector<std::wstring>{}, g_glassTexts)
            << c.pszName;
        if (!c.bOnGlass)
        {
            // Searches the canvas for any pixel in kText, which shows that the text was drawn with
            // ordinary GDI.
            bool bText = false;
            for (int x = 0; x < 80 && !bText; x++)
                for (int y = 0; y < 20 && !bText; y++)
                    bText = canvas.Pixel(x, y) == kText;
            EXPECT_TRUE(bText) << c.pszName << ": drawn plainly";
        }
    }
    // A control on no bar is never in a ribbon caption.
    EXPECT_FALSE(CZMRControlButton().IsInRibbonCaption()) << "a control on no bar";
}

// ---------------------------------------------------------------- the ribbon's caption by the frame's styles

TEST(RibbonFrameHelper, CaptionButtonsByTheFramesStyles)
{
    struct Button
    {
        int nId;
        bool bEnabled;
    };
    struct Case
    {
        const char* pszName;
        DWORD dwRemove, dwExAdd;
        bool bMaximized, bCloseGrayed, bComposed;
        // Listed from the right edge: the first entry is the rightmost button.
        std::vector<Button> buttons;   // from the right
    };
    const Case cases[] = {
        {"all boxes", 0, 0, false, false, false, {{SC_CLOSE, true}, {SC_MAXIMIZE, true}, {SC_MINIMIZE, true}}},
        {"no maximize box", WS_MAXIMIZEBOX, 0, false, false, false,
         {{SC_CLOSE, true}, {SC_MAXIMIZE, false}, {SC_MINIMIZE, true}}},
        {"no boxes", WS_MAXIMIZEBOX | WS_MINIMIZEBOX, 0, false, false, false, {{SC_CLOSE, true}}},
        {"tool window", 0, WS_EX_TOOLWINDOW, false, false, false, {{SC_CLOSE, true}}},
        {"no system menu", WS_SYSMENU, 0, false, false, false, {}},
        {"close grayed", 0, 0, false, true, false, {{SC_CLOSE, false}, {SC_MAXIMIZE, true}, {SC_MINIMIZE, true}}},
        {"maximized", 0, 0, true, false, false, {{SC_CLOSE, true}, {SC_RESTORE, true}, {SC_MINIMIZE, true}}},
        {"composed", 0, 0, false, false, true, {}},
    };
    const int kIds[] = {SC_CLOSE, SC_RESTORE, SC_MAXIMIZE, SC_MINIMIZE};
    CRecordingDwmApi dwm;
    for (const Case& c : cases)
    {
        // A fresh frame for each case, so style changes do not carry over between cases.
        CRibbonFrame f(CRect(0, 0, 480, 320), &dwm, FALSE);
        ASSERT_NE(nullptr, f.pHost);
        ::SetWindowLongW(f.hWndFrame, GWL_STYLE, ::GetWindowLongW(f.hWndFrame, GWL_STYLE) & ~LONG(c.dwRemove));
        ::SetWindowLongW(f.hWndFrame, GWL_EXSTYLE, ::GetWindowLongW(f.hWndFrame, GWL_EXSTYLE) | LONG(c.dwExAdd));
        if (c.bCloseGrayed)
            ::EnableMenuItem(::GetSystemMenu(f.hWndFrame, FALSE), SC_CLOSE, MF_BYCOMMAND | MF_GRAYED);
        if (c.bMaximized)
            ::ShowWindow(f.hWndFrame, SW_MAXIMIZE);
        f.pHelper->SetCompositionEnabled(c.bComposed);
        f.pHost->Layout();

        CRect rcClient;
        f.pRibbon->GetClientRect(&rcClient);
        // Composed, the rightmost 100 px are left to the system's own caption buttons, so the
        // ribbon's layout ends there.
        int xRight = rcClient.Width() - (c.bComposed ? 100 : 0);
        // Buttons are square, nHeight on a side, from the caption's top offset down to 3 px above
        // the caption's bottom.
        const int yTop = f.pRibbon->GetCaptionTopOffset(), yBottom = f.pRibbon->GetCaptionRect().bottom - 3;
        const int nHeight = yBottom - yTop;
        for (const Button& button : c.buttons)
        {
            CZMRControl* pButton = f.pRibbon->GetControls()->FindControlById(button.nId);
            ASSERT_NE(nullptr, pButton) << c.pszName << " " << button.nId;
            // Each button sits directly left of the previous one. With a client width of 464 and
            // nHeight 24, close is (440, yTop, 464, yBottom) and the next is (416, yTop, 440,
            // yBottom).
            EXPECT_EQ(CRect(xRight - nHeight, yTop, xRight, yBottom), pButton->GetRect())
                << c.pszName << " " << button.nId;
            EXPECT_EQ(button.bEnabled, pButton->GetEnabled() != 0) << c.pszName << " " << button.nId;
            xRight -= nHeight;
        }
        for (int nId : kIds)
        {
            const bool bExpected = std::any_of(c.buttons.begin(), c.buttons.end(),
                                               [nId](const Button& button) { return button.nId == nId; });
            // Every ID not listed for the case must be absent from the ribbon.
            EXPECT_EQ(bExpected, f.pRibbon->GetControls()->FindControlById(nId) != nullptr) << c.pszName << " " << nId;
        }
        // The free caption area ends where the last button begins; with no buttons that is the
        // client's right edge, less 100 when composed.
        EXPECT_EQ(xRight, f.pRibbon->GetCaptionFreeRect().right) << c.pszName;
    }
}

namespace
{
// The composition's own hit test: it answers one code everywhere.
class CHitTestDwmApi : public CRecordingDwmApi
{
public:
    HRESULT DefWindowProc(HWND, UINT nMessage, WPARAM, LPARAM, LRESULT* plResult) override
    {
        // Counts every call, so a test can check that the binding was never asked.
        m_nAsked++;
        // FALSE (not handled) for other messages, or while m_nAnswer is 0, lets the ribbon fall
        // back on its own hit test.
        if (nMessage != WM_NCHITTEST || m_nAnswer == 0)
            return FALSE;
        *plResult = m_nAnswer;
        return TRUE;
    }
    LRESULT m_nAnswer = 0;
    int m_nAsked = 0;
};
} // namespace

TEST(RibbonFrameHelper, OverTheComposedFramesButtonsTheRibbonLetsTheFrameAnswer)
{
    CHitTestDwmApi dwm;
    CRibbonFrame f(CRect(0, 0, 420, 260), &dwm, FALSE);
    ASSERT_NE(nullptr, f.pHost);
    // A point 10 px inside the free area's right end, converted to screen coordinates because
    // WM_NCHITTEST carries screen coordinates.
    CPoint pt(f.pRibbon->GetCaptionFreeRect().right - 10, 5);
    f.pRibbon->ClientToScreen(&pt);
    auto hitTest = [&] { return LRESULT(f.pRibbon->SendMessage(WM_NCHITTEST, 0, MAKELPARAM(pt.x, pt.y))); };

    EXPECT_EQ(HTCLIENT, hitTest());
    // Without composition, the ribbon answers by itself and never consults the binding.
    EXPECT_EQ(0, dwm.m_nAsked) << "not composed: the composition is not asked";

    f.pHelper->SetCompositionEnabled(TRUE);
    struct Case
    {
        LRESULT nComposition, nExpected;
    };
    // The composition's button codes become HTTRANSPARENT, so the frame beneath answers them.
    // HTCAPTION, or no answer, leaves the ribbon's own HTCLIENT.
    for (const Case& c : {Case{HTCLOSE, HTTRANSPARENT}, Case{HTMAXBUTTON, HTTRANSPARENT},
                          Case{HTMINBUTTON, HTTRANSPARENT}, Case{HTHELP, HTTRANSPARENT}, Case{HTCAPTION, HTCLIENT},
                          Case{0, HTCLIENT}})
    {
        dwm.m_nAnswer = c.nComposition;
        EXPECT_EQ(c.nExpected, hitTest()) << c.nComposition;
    }
}

namespace
{
// A drag inside the system's move loop: the first tick moves the mouse,
// the second lets the button go.
struct CDragSteps
{
    CPoint ptTo;
    // Counts the timer's ticks. The test waits for two: the move, then the release.
    int nTicks = 0;
} g_drag;

void CALLBACK DragStep(HWND, UINT, UINT_PTR nTimer, DWORD)
{
    // The first tick only moves the mouse and leaves the timer running for the release.
    if (g_drag.nTicks++ == 0)
    {
        CTestInput::MoveTo(g_drag.ptTo);
        return;
    }
    ::KillTimer(nullptr, nTimer);
    CTestInput::Button(VK_LBUTTON, false);
}
} // namespace

TEST(RibbonFrameHelper, DraggingTheRibbonsCaptionMovesTheFrame)
{
    CRibbonFrame f;
    ASSERT_NE(nullptr, f.pHost);
    // 20 px into the free caption area and 10 px down, a point the ribbon reports as HTCAPTION.
    const CPoint ptCaption(f.pRibbon->GetCaptionFreeRect().left + 20, 10);
    ASSERT_EQ(HTCAPTION, f.pRibbon->HitTestCaption(ptCaption));
    CRect rcBefore;
    ::GetWindowRect(f.hWndFrame, &rcBefore);
    CPoint ptScreen = ptCaption;
    f.pRibbon->ClientToScreen(&ptScreen);
    // The mouse is moved and pumped before the press, so the ribbon has already seen it over the
    // caption.
    CTestInput::MoveTo(ptScreen);
    CRibbonHost::Pump();

    g_drag = CDragSteps();
    // The drag target is 30 px right and 20 px down, which is the offset the frame must move by.
    g_drag.ptTo = ptScreen + CPoint(30, 20);
    ::SetTimer(nullptr, 0, 20, DragStep);
    // Pressing on the caption starts the system's move loop. The timer is already armed because
    // the loop is entered from the pump below.
    CTestInput::Button(VK_LBUTTON, true);
    ASSERT_TRUE(PumpUntil([] { return g_drag.nTicks >= 2; }));
    CRect rcAfter;
    // Polls the window rectangle, because the new position may arrive only after the timer's last
    // tick.
    ASSERT_TRUE(PumpUntil([&] {
        ::GetWindowRect(f.hWndFrame, &rcAfter);
        return rcAfter != rcBefore;
    }));
    // The frame moved by exactly the drag offset, and its size is unchanged.
    EXPECT_EQ(rcBefore.TopLeft() + CPoint(30, 20), rcAfter.TopLeft());
    EXPECT_EQ(rcBefore.Size(), rcAfter.Size());
}
