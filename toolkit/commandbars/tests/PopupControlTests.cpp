// Popup controls on their bars, with real keys and clicks: the command and
// drop-down parts of a split popup, the shadow under a control whose popup is
// open, and the side a popup opens on for the bar its control sits on.
#include "KeyboardTestSupport.h"
#include "CZMRCommandBarClock.h"
#include "CZMRControlPopup.h"
#include "CZMRControls.h"
#include "CZMRShadowManager.h"
#include <gtest/gtest.h>
#include <functional>
#include <string>
#include <vector>

namespace
{
// A popup control of a fixed size; ShadowUnderControl as asked.
class CSizedPopup : public CZMRControlPopup
{
public:
    explicit CSizedPopup(int controlType, BOOL bShadowUnderControl = TRUE)
    {
        m_controlType = controlType;
        m_bShadowUnderControl = bShadowUnderControl;
    }
    CSize GetSize(CDC*) override { return CSize(60, 24); }
};

// A probe bar of the manager on the site with one popup control at
// (10, 2, 70, 26), whose popup bar holds one item.
class PopupControlTest : public KeyboardTest
{
protected:
    void SetUp() override
    {
        KeyboardTest::SetUp();
        CZMRCommandBarClock::SetHoverDelay(60000);
        // Room on every side: the popups open where their bars send them.
        CZMRPopupBar::s_fnMonitorAreas = [](CPoint, const CRect&, CRect& rcWork, CRect& rcMonitor) {
            rcWork = rcMonitor = CRect(-3000, -3000, 3000, 3000);
        };
        m_pBar = new CProbeBar;
        m_pBar->SetBarManager(m_pManager);
        m_pBar->SetPosition(zmrBarTop);
        ASSERT_TRUE(m_pBar->Create(m_pSite, CRect(100, 100, 400, 130), 0));
    }
    void TearDown() override
    {
        m_pManager->CancelTracking();
        m_pManager->SetCustomizeMode(nullptr);
        CZMRPopupBar::s_fnMonitorAreas = nullptr;
        CZMRCommandBarClock::SetHoverDelay(300);
        if (m_pBar)
        {
            m_pBar->DestroyWindow();
            m_pBar->InternalRelease();
        }
        KeyboardTest::TearDown();
    }
    // A popup control of the type on the bar at (10, 2, 70, 26) with a popup
    // bar of one item (id 701), not asked for its command state.
    CZMRControlPopup* AddPopupControl(CZMRCommandBar* pBar, int controlType, BOOL bShadowUnderControl = TRUE)
    {
        auto* pControl = new CSizedPopup(controlType, bShadowUnderControl);
        pBar->GetControls()->AddControl(pControl, 700);
        pControl->SetRect(CRect(10, 2, 70, 26));
        pControl->SetFlags(zmrFlagManualUpdate);
        CZMRPopupBar* pPopup = CZMRPopupBar::CreatePopupBar(m_pManager);
        pPopup->GetControls()->AddControl(new CFixedControl(CSize(80, 20)), 701);
        pControl->SetCommandBar(pPopup);
        pPopup->InternalRelease();
        return pControl;
    }
    static void Click(CWnd* pWnd, CPoint ptClient)
    {
        CTestInput::MoveTo(pWnd->GetSafeHwnd(), ptClient);
        PumpKeys();
        CTestInput::Button(VK_LBUTTON, true);
        CTestInput::Button(VK_LBUTTON, false);
        PumpUntil([] { return !::GetCapture(); });
        PumpKeys();
    }
    static CRect ScreenRect(const CZMRControl* pControl)
    {
        CRect rc = pControl->GetRect();
        pControl->GetParent()->ClientToScreen(&rc);
        return rc;
    }

    CProbeBar* m_pBar = nullptr;
};

// What a split popup does with a click in its command part, a click in its
// drop-down part and Enter, for Enabled 1, 4 (drop-down part disabled) and
// 5 (command part disabled), on a tool bar and on a menu popup.
TEST_F(PopupControlTest, SplitPopupPartByPartByKeyboardAndMouse)
{
    enum Input
    {
        CommandPart,
        DropDownPart,
        Enter
    };
    enum Outcome
    {
        Nothing,
        Executes,
        Opens
    };
    struct Case
    {
        Input input;
        int nEnabled;
        Outcome outcome;
    } const cases[] = {
        {CommandPart, 1, Executes}, {CommandPart, 4, Executes}, {CommandPart, 5, Nothing},
        {DropDownPart, 1, Opens},   {DropDownPart, 4, Nothing}, {DropDownPart, 5, Opens},
        {Enter, 1, Executes},       {Enter, 4, Executes},       {Enter, 5, Opens},
    };
    const char* const inputs[] = {"command part", "drop-down part", "Enter"};

    // On a menu popup the command part is the control less 20 px on the
    // right; on a tool bar less the drop-down width (11) and 1.
    CZMRPopupBar* pMenu = CZMRPopupBar::CreatePopupBar(m_pManager);
    CZMRControlPopup* pOnMenu = AddPopupControl(pMenu, zmrControlSplitButtonPopup);
    CZMRControlPopup* pOnBar = AddPopupControl(m_pBar, zmrControlSplitButtonPopup);
    for (const BOOL bMenu : {FALSE, TRUE})
    {
        CZMRControlPopup* pControl = bMenu ? pOnMenu : pOnBar;
        CZMRCommandBar* pParent = bMenu ? static_cast<CZMRCommandBar*>(pMenu) : m_pBar;
        for (const Case& c : cases)
        {
            SCOPED_TRACE(std::string(bMenu ? "menu, " : "tool bar, ") + inputs[c.input] + ", Enabled " +
                         std::to_string(c.nEnabled));
            m_pSite->Clear();
            if (bMenu)
            {
                pMenu->SetAnchor(CPoint(150, 200));
                ASSERT_TRUE(pMenu->OpenAsPopup(nullptr));
                PumpKeys();
            }
            pControl->SetEnabled(c.nEnabled);
            const CRect rc = pControl->GetRect();
            const int nDropDown = bMenu ? 20 : 12;
            ASSERT_EQ(CRect(rc.left, rc.top, rc.right - nDropDown, rc.bottom),
                      m_pTheme->GetSplitMainPartRect(pControl));
            const int y = rc.CenterPoint().y;
            if (c.input == CommandPart)
                Click(pParent, CPoint(rc.right - nDropDown - 3, y));
            else if (c.input == DropDownPart)
                Click(pParent, CPoint(rc.right - 3, y));
            else
            {
                if (!bMenu)
                    m_pBar->SetMenuLoopActive(1, FALSE, 1);
                pParent->SetHotControl(pControl->GetIndex(), 2);
                TypeKeys({VK_RETURN});
            }
            const auto notes = m_pSite->Messages(ZMR_WM_CONTROLNOTIFY);
            EXPECT_EQ(c.outcome == Executes ? 1u : 0u, notes.size());
            if (!notes.empty())
            {
                EXPECT_EQ(700u, notes[0].wParam);
            }
            EXPECT_EQ(c.outcome == Opens, pControl->GetCommandBar()->IsTrackingMode());
            EXPECT_EQ(c.outcome == Opens, pControl->IsPopupOpen());
            m_pManager->CancelTracking();
            PumpKeys();
        }
    }
    pMenu->InternalRelease();
}

// The control whose popup opens casts a shadow of its own (two rectangle
// shadows owned by the popup, right and below the control) on a tool bar,
// docked or floating, when every switch is on; not on a menu popup or a
// floating popup, and not when the popup, the control, the paint manager or
// customize mode says no.
TEST_F(PopupControlTest, TheShadowUnderTheOpeningControl)
{
    CZMRShadowManager* pShadows = m_pTheme->m_pShadowManager;
    ASSERT_NE(nullptr, pShadows);
    pShadows->m_dwOptions = ZMR_SHADOW_ALWAYS | ZMR_SHADOW_EXCLUDE;
    struct Case
    {
        const char* pszName;
        int nPosition, barType;
        BOOL bShowShadow, bUnderControl, bThemeShadows, bCustomize;
        bool bShadow;
    } const cases[] = {
        {"docked tool bar", zmrBarTop, zmrBarTypeNormal, TRUE, TRUE, TRUE, FALSE, true},
        {"floating tool bar", zmrBarFloating, zmrBarTypeNormal, TRUE, TRUE, TRUE, FALSE, true},
        {"menu popup", zmrBarPopup, zmrBarTypePopup, TRUE, TRUE, TRUE, FALSE, false},
        {"floating popup", zmrBarFloating, zmrBarTypePopup, TRUE, TRUE, TRUE, FALSE, false},
        {"the popup shows no shadow", zmrBarTop, zmrBarTypeNormal, FALSE, TRUE, TRUE, FALSE, false},
        {"no shadow under the control", zmrBarTop, zmrBarTypeNormal, TRUE, FALSE, TRUE, FALSE, false},
        {"the theme's popup shadows off", zmrBarTop, zmrBarTypeNormal, TRUE, TRUE, FALSE, FALSE, false},
        {"customize mode", zmrBarTop, zmrBarTypeNormal, TRUE, TRUE, TRUE, TRUE, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pszName);
        m_pBar->GetControls()->RemoveAll();
        m_pBar->SetPosition(c.nPosition);
        m_pBar->SetType(c.barType);
        CZMRControlPopup* pControl = AddPopupControl(m_pBar, zmrControlPopup, c.bUnderControl);
        auto* pPopup = static_cast<CZMRPopupBar*>(pControl->GetCommandBar());
        pPopup->SetShowShadow(c.bShowShadow);
        m_pTheme->m_bShowShadow = c.bThemeShadows;
        m_pManager->SetCustomizeMode(c.bCustomize ? m_pManager : nullptr);

        ASSERT_TRUE(m_pBar->SetPoppedControl(pControl->GetIndex()));
        ASSERT_TRUE(pPopup->IsTrackingMode());
        std::vector<CRect> shadows;
        for (POSITION pos = pShadows->m_pShadows->GetHeadPosition(); pos;)
        {
            CZMRShadowManager::CShadowWnd* pShadow = pShadows->m_pShadows->GetNext(pos);
            if (pShadow->m_bRectBased && pShadow->m_pOwner == pPopup && pShadow->GetSafeHwnd())
            {
                CRect rcShadow;
                pShadow->GetWindowRect(&rcShadow);
                shadows.push_back(rcShadow);
            }
        }
        if (c.bShadow)
        {
            const CRect rc = ScreenRect(pControl);
            ASSERT_EQ(2u, shadows.size());
            const CRect rcBelow(rc.left + 4, rc.bottom, rc.right + 4, rc.bottom + 4);
            const CRect rcRight(rc.right, rc.top + 4, rc.right + 4, rc.bottom);
            EXPECT_TRUE((shadows[0] == rcBelow && shadows[1] == rcRight) ||
                        (shadows[0] == rcRight && shadows[1] == rcBelow));
        }
        else
        {
            EXPECT_TRUE(shadows.empty());
        }
        m_pManager->CancelTracking();
        m_pManager->SetCustomizeMode(nullptr);
        m_pBar->SetMenuLoopActive(FALSE);
    }
    m_pTheme->m_bShowShadow = TRUE;
}

// The side a popup opens on follows the bar its control sits on: below a
// control of a horizontal or floating tool bar, right of one on a left bar,
// a menu or a floating popup, left of one on a right bar, of a control that
// asks for it, or of a menu that itself opened to the left; below a control
// of a reducing menu (flag 0x200000), and below but ending at the control's
// right edge for a control of a horizontal bar that asks for the left.
TEST_F(PopupControlTest, PopupDirectionFollowsTheOpenersBar)
{
    enum Side
    {
        Below,
        BelowRightAligned,
        Right,
        Left
    };
    struct Case
    {
        const char* pszName;
        int nPosition, barType;
        DWORD dwBarFlags, dwControlFlags;
        Side side;
    } const cases[] = {
        {"top", zmrBarTop, zmrBarTypeNormal, 0, 0, Below},
        {"bottom", zmrBarBottom, zmrBarTypeNormal, 0, 0, Below},
        {"left", zmrBarLeft, zmrBarTypeNormal, 0, 0, Right},
        {"right", zmrBarRight, zmrBarTypeNormal, 0, 0, Left},
        {"floating tool bar", zmrBarFloating, zmrBarTypeNormal, 0, 0, Below},
        {"floating popup", zmrBarFloating, zmrBarTypePopup, 0, 0, Right},
        {"menu", zmrBarPopup, zmrBarTypePopup, 0, 0, Right},
        {"reducing menu", zmrBarPopup, zmrBarTypePopup, zmrBarFlagReducing, 0, Below},
        {"left bar, control opening left", zmrBarLeft, zmrBarTypeNormal, 0, zmrFlagLeftPopup, Left},
        {"top bar, control opening left", zmrBarTop, zmrBarTypeNormal, 0, zmrFlagLeftPopup, BelowRightAligned},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pszName);
        m_pBar->GetControls()->RemoveAll();
        m_pBar->SetPosition(c.nPosition);
        m_pBar->SetType(c.barType);
        m_pBar->SetFlags(c.dwBarFlags);
        CZMRControlPopup* pControl = AddPopupControl(m_pBar, zmrControlPopup);
        pControl->SetFlags(zmrFlagManualUpdate | c.dwControlFlags);
        ASSERT_TRUE(m_pBar->SetPoppedControl(pControl->GetIndex()));
        CZMRCommandBar* pPopup = pControl->GetCommandBar();
        CRect rcPopup;
        pPopup->GetWindowRect(&rcPopup);
        const CRect rc = ScreenRect(pControl);
        const CPoint ptExpected = c.side == Below               ? CPoint(rc.left, rc.bottom)
                                  : c.side == BelowRightAligned ? CPoint(rc.right - rcPopup.Width(), rc.bottom)
                                  : c.side == Right             ? CPoint(rc.right, rc.top)
                                                                : CPoint(rc.left - rcPopup.Width(), rc.top);
        EXPECT_EQ(ptExpected, rcPopup.TopLeft());
        m_pManager->CancelTracking();
        m_pBar->SetMenuLoopActive(FALSE);
    }

    // A menu that opened to the left sends its submenus to the left too.
    CZMRPopupBar* pMenu = CZMRPopupBar::CreatePopupBar(m_pManager);
    CZMRControlPopup* pControl = AddPopupControl(pMenu, zmrControlPopup);
    pMenu->SetAnchor(CPoint(900, 200));
    ASSERT_TRUE(pMenu->OpenAsPopup(nullptr));
    pMenu->SetDirection(1);
    ASSERT_TRUE(pMenu->SetPoppedControl(pControl->GetIndex()));
    CRect rcPopup;
    pControl->GetCommandBar()->GetWindowRect(&rcPopup);
    const CRect rc = ScreenRect(pControl);
    EXPECT_EQ(CPoint(rc.left - rcPopup.Width(), rc.top), rcPopup.TopLeft());
    m_pManager->CancelTracking();
    pMenu->InternalRelease();
}
} // namespace
