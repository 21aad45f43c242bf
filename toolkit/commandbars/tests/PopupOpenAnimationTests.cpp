// A popup opening in the manager's animation, frame by frame: a clock of the
// test's own takes a picture of the popup at each pause between steps, and
// the screen under the popup is a colour of the test's choosing.
#include "PopupTestSupport.h"
#include "TestClock.h"
#include "CZMRControlPopup.h"
#include "CZMRControls.h"
#include <gtest/gtest.h>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace
{
typedef std::vector<COLORREF> Picture;

const COLORREF kScreen = RGB(5, 5, 5);

// Records the order of the region and the animation it is asked for, and
// tells when it paints a bar.
class CRecordingAnimationTheme : public CFillTheme
{
public:
    void ApplyBarWindowRegion(CZMRCommandBar* pBar) override
    {
        m_calls.push_back("region");
        CFillTheme::ApplyBarWindowRegion(pBar);
    }
    void PaintBarBackground(CDC* pDC, CZMRCommandBar* pBar) override
    {
        if (m_onPaintBar)
            m_onPaintBar(pBar);
        CFillTheme::PaintBarBackground(pDC, pBar);
    }
    void Animate(CDC* pDestDC, CDC* pSrcDC, CRect rc, int nKind) override
    {
        std::ostringstream call;
        call << "animate " << nKind << " " << rc.left << "," << rc.top << "," << rc.right << "," << rc.bottom;
        m_calls.push_back(call.str());
        CFillTheme::Animate(pDestDC, pSrcDC, rc, nKind);
    }
    std::vector<std::string> m_calls;
    std::function<void(CZMRCommandBar*)> m_onPaintBar;
};

// An opener that opens its popup as it is, painting nothing itself, and
// tells whether it was drawn open.
class CPlainOpener : public CProbeControl
{
public:
    BOOL ShowPopup(BOOL bPopup) override
    {
        if (bPopup)
            return m_pPopupBar->OpenAsPopup(this, FALSE);
        m_pPopupBar->SetMenuLoopActive(FALSE);
        return TRUE;
    }
    void Draw(CDC* pDC) override
    {
        m_bDrawnOpen = m_bDrawnOpen || IsPopupOpen();
        CProbeControl::Draw(pDC);
        if (m_onDraw)
            m_onDraw();
    }
    bool m_bDrawnOpen = false;
    std::function<void()> m_onDraw;
};

// A control whose state update, as the popup opens, makes the program change
// what shows elsewhere.
class CUpdatedControl : public CProbeControl
{
public:
    void OnBeforeStateUpdate() override
    {
        if (m_onUpdate)
            m_onUpdate();
    }
    std::function<void()> m_onUpdate;
};

// Where two pictures of w pixels a row first differ, or empty.
std::string FirstDifference(const Picture& expected, const Picture& actual, int w)
{
    if (expected.size() != actual.size())
        return "sizes " + std::to_string(expected.size()) + " and " + std::to_string(actual.size());
    for (size_t i = 0; i < expected.size(); i++)
    {
        if (expected[i] != actual[i])
        {
            std::ostringstream text;
            text << "at " << (int(i) % w) << "," << (int(i) / w) << ": expected " << std::hex << expected[i]
                 << ", got " << actual[i];
            return text.str();
        }
    }
    return std::string();
}

class PopupOpenAnimation : public PopupFixture
{
protected:
    void SetUp() override
    {
        PopupFixture::SetUp();
        m_pTheme->m_nAnimationSteps = 4;
        m_pTheme->m_nAnimationTime = 40;
        CZMRCommandBarClock::Set(&m_clock);
        CZMRPopupBar::s_fnCopyScreen = [this](CDC* pDC, const CRect& rcScreen) {
            m_screens.push_back(rcScreen);
            pDC->FillSolidRect(0, 0, rcScreen.Width(), rcScreen.Height(), kScreen);
        };
        m_clock.m_onPause = [this] {
            SIZE sz;
            m_frames.push_back(ReadWindow(m_pPopup->GetSafeHwnd(), sz, TRUE));
        };
        AddControls(3);
    }
    void TearDown() override
    {
        CZMRCommandBarClock::Set(nullptr);
        CZMRPopupBar::s_fnCopyScreen = nullptr;
        PopupFixture::TearDown();
    }
    CFillTheme* MakeTheme() override { return m_pRecordingTheme = new CRecordingAnimationTheme; }
    void Forget()
    {
        m_frames.clear();
        m_screens.clear();
        m_clock.m_pauses.clear();
        m_pRecordingTheme->m_calls.clear();
    }
    // A bar in the site whose first control is the opener (one reference
    // for the test); null when its window cannot be made.
    CProbeBar* AddOpenerBar(CZMRControl* pOpener)
    {
        CProbeBar* pBar = new CProbeBar;
        if (!pBar->Create(m_pSite, CRect(10, 10, 300, 34), 0))
        {
            pOpener->InternalRelease();
            pBar->InternalRelease();
            return nullptr;
        }
        pBar->GetControls()->AddControl(pOpener, 700);
        pOpener->SetRect(CProbeBar::Slot(0));
        return pBar;
    }
    // The popup's picture once it painted itself.
    Picture Painted(CSize& sz) const
    {
        PumpPendingMessages();
        SIZE size;
        Picture picture = ReadWindow(m_pPopup->GetSafeHwnd(), size, TRUE);
        sz = CSize(size);
        return picture;
    }

    CFakeClock m_clock;
    CRecordingAnimationTheme* m_pRecordingTheme = nullptr;
    std::vector<Picture> m_frames;
    std::vector<CRect> m_screens;
};

// Each frame of the unfold shows the bottom-right part of the popup's picture
// growing from the top-left corner over the screen; the slide shows its
// bottom rows first; the fade mixes the picture into the screen in growing
// weights and leaves the last picture to the popup's own painting.
TEST_F(PopupOpenAnimation, FramesOfTheUnfoldTheSlideAndTheFade)
{
    struct Case
    {
        int nType;
        size_t nFrames;
    } const cases[] = {{2, 4}, {3, 4}, {4, 3}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.nType);
        Forget();
        m_pManager->GetOptions()->nAnimationType = c.nType;
        ASSERT_TRUE(Open(CPoint(50, 10)));
        CSize sz;
        const Picture painted = Painted(sz);
        const int W = sz.cx, H = sz.cy;
        ASSERT_GT(W, 100);
        ASSERT_GT(H, 60);
        // Nothing of the screen is left once the popup painted itself.
        EXPECT_EQ(0, std::count(painted.begin(), painted.end(), kScreen));

        ASSERT_EQ(1u, m_screens.size());
        EXPECT_EQ(WindowRect(m_pPopup), m_screens[0]) << "the screen under the popup";
        std::ostringstream animate;
        animate << "animate " << c.nType << " 0,0," << W << "," << H;
        EXPECT_EQ((std::vector<std::string>{"region", animate.str()}), m_pRecordingTheme->m_calls);
        EXPECT_EQ(std::vector<DWORD>(c.nFrames, 10), m_clock.m_pauses);
        ASSERT_EQ(c.nFrames, m_frames.size());

        for (int i = 1; i <= int(c.nFrames); i++)
        {
            Picture expected;
            for (int y = 0; y < H; y++)
            {
                for (int x = 0; x < W; x++)
                {
                    COLORREF clr = kScreen;
                    if (c.nType == 2)
                    {
                        const int cx = i * W / 4, cy = i * H / 4;
                        if (x < cx && y < cy)
                            clr = painted[size_t(y + H - cy) * W + (x + W - cx)];
                    }
                    else if (c.nType == 3)
                    {
                        const int cy = H * i / 4;
                        if (y < cy)
                            clr = painted[size_t(y + H - cy) * W + x];
                    }
                    else
                    {
                        const int w = 255 * i / 4;
                        const COLORREF clrNew = painted[size_t(y) * W + x];
                        auto mix = [w](int nNew, int nOld) { return (nNew * w + nOld * (255 - w)) >> 8; };
                        clr = RGB(mix(GetRValue(clrNew), GetRValue(kScreen)), mix(GetGValue(clrNew), GetGValue(kScreen)),
                                  mix(GetBValue(clrNew), GetBValue(kScreen)));
                    }
                    expected.push_back(clr);
                }
            }
            EXPECT_EQ("", FirstDifference(expected, m_frames[size_t(i) - 1], W)) << "frame " << i;
        }
        m_pPopup->SetMenuLoopActive(FALSE);
    }
}

// The popup shows at once, with only its region applied, without an
// animation in the manager's option, for a bar tracked from the keyboard,
// for the second popup of a tracking period begun with the mouse (the bar
// forgets the mouse once its first popup animated), in customize mode and
// with a child window. Option 0 follows the system's menu animation.
TEST_F(PopupOpenAnimation, WhenThePopupShowsAtOnce)
{
    auto* pOpener = new CZMRControlPopup;
    CProbeBar* pBar = AddOpenerBar(pOpener);
    ASSERT_NE(nullptr, pBar);
    pOpener->SetCommandBar(m_pPopup);
    const int nOpener = pOpener->GetIndex();
    m_pManager->GetOptions()->nAnimationType = 2;
    const std::vector<std::string> regionOnly = {"region"};

    // From a bar entered with the mouse: the first popup animates, the
    // second of the same tracking period does not.
    Forget();
    std::vector<BOOL> enteredByMouse;
    const auto takeFrame = m_clock.m_onPause;
    m_clock.m_onPause = [&] {
        enteredByMouse.push_back(pBar->IsEnteredByMouse());
        takeFrame();
    };
    ASSERT_TRUE(pBar->SetPoppedControl(nOpener));
    m_clock.m_onPause = takeFrame;
    EXPECT_EQ(4u, m_frames.size());
    EXPECT_EQ(std::vector<BOOL>(4, TRUE), enteredByMouse) << "the bar was entered with the mouse while it animated";
    EXPECT_FALSE(pBar->IsEnteredByMouse());
    pBar->SetPoppedControl(-1);
    Forget();
    ASSERT_TRUE(pBar->SetPoppedControl(nOpener));
    EXPECT_EQ(0u, m_frames.size());
    EXPECT_EQ(regionOnly, m_pRecordingTheme->m_calls);
    pBar->SetMenuLoopActive(FALSE);

    // From a bar tracked from the keyboard.
    Forget();
    pBar->SetMenuLoopActive(1, TRUE, 0);
    ASSERT_TRUE(pBar->SetPoppedControl(nOpener));
    EXPECT_EQ(0u, m_frames.size());
    EXPECT_EQ(regionOnly, m_pRecordingTheme->m_calls);
    pBar->SetMenuLoopActive(FALSE);
    pOpener->SetCommandBar(nullptr);
    pBar->InternalRelease();

    // A popup with a window inside (one its owner put there as it opened).
    struct Case
    {
        const char* pszName;
        int nOption;
        BOOL bCustomize, bChildWindow;
    } const cases[] = {
        {"no animation", 5, FALSE, FALSE}, {"customize mode", 2, TRUE, FALSE}, {"a child window", 2, FALSE, TRUE}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pszName);
        Forget();
        m_pManager->GetOptions()->nAnimationType = c.nOption;
        m_pManager->SetCustomizeMode(c.bCustomize ? m_pManager : nullptr);
        HWND hWndChild = nullptr;
        m_pSite->m_answer = [&](const CRecordingSiteFrame::CMessage& m) -> LRESULT {
            if (c.bChildWindow && m.nMessage == ZMR_WM_POPUPOPENING && !hWndChild)
                hWndChild = ::CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10,
                                              m_pPopup->GetSafeHwnd(), nullptr, nullptr, nullptr);
            return 0;
        };
        ASSERT_TRUE(Open(CPoint(50, 10)));
        EXPECT_EQ(c.bChildWindow, hWndChild != nullptr);
        EXPECT_EQ(0u, m_frames.size());
        EXPECT_TRUE(m_screens.empty());
        EXPECT_EQ(regionOnly, m_pRecordingTheme->m_calls);
        m_pPopup->SetMenuLoopActive(FALSE);
        m_pManager->SetCustomizeMode(nullptr);
        m_pSite->m_answer = nullptr;
        if (hWndChild)
            ::DestroyWindow(hWndChild);
    }

    // The system's setting, as this machine has it: no menu animation opens
    // at once, else the fade or the slide.
    BOOL bMenuAnimation = FALSE, bFade = FALSE;
    ::SystemParametersInfoW(SPI_GETMENUANIMATION, 0, &bMenuAnimation, 0);
    ::SystemParametersInfoW(SPI_GETMENUFADE, 0, &bFade, 0);
    Forget();
    m_pManager->GetOptions()->nAnimationType = 0;
    ASSERT_TRUE(Open(CPoint(50, 10)));
    EXPECT_EQ(size_t(!bMenuAnimation ? 0 : bFade ? 3 : 4), m_frames.size());
    m_pPopup->SetMenuLoopActive(FALSE);
}

// Before the popup paints the picture it animates to, its opener is drawn
// open again, and its bar and the site have painted what became due while
// the popup opened, so the screen the animation starts from shows them as
// they are: an opener on a bar in the site, and one on a popup (a submenu's
// opener), a window of its own that the site's painting does not reach.
TEST_F(PopupOpenAnimation, TheOpenerAndTheSitePaintBeforeThePicture)
{
    auto* pUpdated = new CUpdatedControl;
    pUpdated->m_sz = CSize(100, 20);
    m_pPopup->GetControls()->AddControl(pUpdated, 510);
    // How the opener, its bar and the site were as the popup painted its
    // picture, once the popup's state update gave the bar and the site
    // something to paint.
    auto openFrom = [&](CPlainOpener* pOpener, CZMRCommandBar* pBar) {
        pOpener->m_pPopupBar = m_pPopup;
        pUpdated->m_onUpdate = [&] {
            ::RedrawWindow(m_pSite->GetSafeHwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_NOCHILDREN);
            ::RedrawWindow(pBar->GetSafeHwnd(), nullptr, nullptr, RDW_INVALIDATE);
            pOpener->m_bDrawnOpen = false;
        };
        std::vector<std::string> pictures;
        m_pRecordingTheme->m_onPaintBar = [&](CZMRCommandBar* pPainted) {
            if (pPainted != m_pPopup || !m_pRecordingTheme->m_calls.empty())
                return;
            std::string picture = pOpener->m_bDrawnOpen ? "opener drawn open" : "opener not drawn";
            picture += ::GetUpdateRect(pBar->GetSafeHwnd(), nullptr, FALSE) ? ", bar to paint" : ", bar painted";
            picture += ::GetUpdateRect(m_pSite->GetSafeHwnd(), nullptr, FALSE) ? ", site to paint" : ", site painted";
            pictures.push_back(picture);
        };
        m_pManager->GetOptions()->nAnimationType = 2;
        Forget();
        EXPECT_TRUE(pBar->SetPoppedControl(pOpener->GetIndex()));
        EXPECT_EQ(4u, m_frames.size());
        pUpdated->m_onUpdate = nullptr;
        m_pRecordingTheme->m_onPaintBar = nullptr;
        pBar->SetMenuLoopActive(FALSE);
        return pictures;
    };
    const std::vector<std::string> painted = {"opener drawn open, bar painted, site painted"};

    auto* pOpener = new CPlainOpener;
    CProbeBar* pBar = AddOpenerBar(pOpener);
    ASSERT_NE(nullptr, pBar);
    PumpPendingMessages();
    EXPECT_EQ(painted, openFrom(pOpener, pBar)) << "a bar in the site";
    pBar->InternalRelease();

    // The parent popup opens with the mouse and at once.
    CZMRPopupBar* pParentPopup = CZMRPopupBar::CreatePopupBar(m_pManager);
    ASSERT_NE(nullptr, pParentPopup);
    pOpener = new CPlainOpener;
    pOpener->m_sz = CSize(100, 20);
    pParentPopup->GetControls()->AddControl(pOpener, 700);
    m_pManager->GetOptions()->nAnimationType = 5;
    pParentPopup->SetAnchor(CPoint(300, 200));
    ASSERT_TRUE(pParentPopup->OpenAsPopup(nullptr));
    PumpPendingMessages();
    ASSERT_TRUE(pParentPopup->IsEnteredByMouse());
    ASSERT_FALSE(::GetWindowLongW(pParentPopup->GetSafeHwnd(), GWL_STYLE) & WS_CHILD);
    EXPECT_EQ(painted, openFrom(pOpener, pParentPopup)) << "a popup";
    pParentPopup->InternalRelease();
}

// A paint handler of the program may close the menus while the popup opens:
// as its opener is drawn again, or as the popup paints its picture. The
// popup then fails to open, with nothing copied, animated or left held
// back, and opens as usual the next time.
TEST_F(PopupOpenAnimation, MenusClosedByAPaintHandlerEndTheOpening)
{
    auto* pOpener = new CPlainOpener;
    CProbeBar* pBar = AddOpenerBar(pOpener);
    ASSERT_NE(nullptr, pBar);
    pOpener->m_pPopupBar = m_pPopup;
    auto* pUpdated = new CUpdatedControl;
    pUpdated->m_sz = CSize(100, 20);
    m_pPopup->GetControls()->AddControl(pUpdated, 510);
    m_pManager->GetOptions()->nAnimationType = 2;
    PumpPendingMessages();

    for (bool bInPicture : {false, true})
    {
        SCOPED_TRACE(bInPicture ? "the popup's picture" : "the opener");
        Forget();
        // Armed once the popup is about to animate: its state update comes
        // just before.
        bool bArmed = false, bClosed = false, bPaintedClosed = false;
        pUpdated->m_onUpdate = [&] { bArmed = true; };
        auto closeMenus = [&] {
            if (bArmed && !bClosed)
            {
                bClosed = true;
                m_pManager->CancelTracking();
            }
        };
        m_pRecordingTheme->m_onPaintBar = [&](CZMRCommandBar* pPainted) {
            if (pPainted != m_pPopup)
                return;
            bPaintedClosed = bPaintedClosed || bClosed;
            if (bInPicture)
                closeMenus();
        };
        if (!bInPicture)
            pOpener->m_onDraw = closeMenus;
        EXPECT_FALSE(pBar->SetPoppedControl(pOpener->GetIndex()));
        m_pRecordingTheme->m_onPaintBar = nullptr;
        pOpener->m_onDraw = nullptr;
        pUpdated->m_onUpdate = nullptr;
        EXPECT_TRUE(bClosed) << "closed from the paint handler";
        EXPECT_FALSE(bPaintedClosed) << "no picture painted once closed";
        EXPECT_EQ(nullptr, m_pPopup->GetSafeHwnd());
        EXPECT_FALSE(pBar->IsTrackingMode());
        EXPECT_TRUE(m_screens.empty());
        EXPECT_TRUE(m_pRecordingTheme->m_calls.empty());
        EXPECT_TRUE(m_frames.empty());
        PumpPendingMessages();
    }

    // Opened again, it animates, and its redraws are not held back.
    Forget();
    ASSERT_TRUE(Open(CPoint(50, 10)));
    EXPECT_EQ(4u, m_frames.size());
    m_pPopup->Redraw();
    EXPECT_TRUE(::GetUpdateRect(m_pPopup->GetSafeHwnd(), nullptr, FALSE));
    m_pPopup->SetMenuLoopActive(FALSE);
    pBar->InternalRelease();
}
} // namespace
