// The bar manager: the walk over shown bars, moving keyboard menu mode to a
// bar, mnemonics across bars, keyboard cues, customize mode and selection,
// the dock bar near a point, and docking, floating and removing tool bars
// through the site frame's layout.
#include "BarTestSupport.h"
#include "CZMRControls.h"
#include "CZMRControlAction.h"
#include "CZMRControlDragHelper.h"
#include "CZMRControlToolbars.h"
#include "CZMRToolBar.h"
#include "CZMRDockBar.h"
#include "CZMRMeasureDC.h"
#include "CZMRMouseManager.h"
#include "CFrameHost.h"
#include "CTestInput.h"
#include "CZMRCommandBarClock.h"
#include <gtest/gtest.h>
#include <new>

namespace
{
// A tool bar that tells when it is deleted.
class CCountedToolBar : public CZMRToolBar
{
    DECLARE_DYNCREATE(CCountedToolBar)
public:
    ~CCountedToolBar() override { s_nDeleted++; }
    static inline int s_nDeleted = 0;
};
IMPLEMENT_DYNCREATE(CCountedToolBar, CZMRToolBar)

class BarManagerTest : public BarSiteTest
{
protected:
    // A bar of the list with nControls probes; hidden when asked.
    CProbeBar* AddBar(int nControls, BOOL bShown = TRUE, int barType = zmrBarTypeNormal)
    {
        auto* pBar = new CProbeBar;
        pBar->SetType(barType);
        m_pManager->AddBar(pBar);
        const int y = 10 + 30 * (m_pManager->GetCount() - 1);
        EXPECT_TRUE(pBar->Create(m_pSite, CRect(10, y, 130, y + 24), nControls));
        if (!bShown)
            pBar->ShowWindow(SW_HIDE);
        return pBar;
    }
    void SetCaptions(CZMRCommandBar* pBar, std::initializer_list<LPCTSTR> captions)
    {
        int i = 0;
        for (LPCTSTR lpsz : captions)
            pBar->GetControl(i++)->SetCaption(lpsz);
    }

};
} // namespace

// ---------------------------------------------------------------- the list and the walk

TEST_F(BarManagerTest, NextVisibleBarWalksOverShownBarsWrappingOnce)
{
    EXPECT_EQ(m_pManager->GetNextVisibleBar(-1, +1), -1) << "no bars";
    // Shown: 0, 2, 3. Hidden: 1, 4.
    const BOOL shown[] = {TRUE, FALSE, TRUE, TRUE, FALSE};
    for (BOOL b : shown)
        AddBar(1, b);
    struct
    {
        int nIndex, nStep, nExpected;
    } cases[] = {
        {-1, +1, 0}, {-1, -1, 3}, {0, +1, 2}, {2, +1, 3}, {3, +1, 0},   // wraps past the end
        {0, -1, 3},                                                      // wraps past the start
        {2, -1, 0}, {4, +1, 0}, {1, -1, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(m_pManager->GetNextVisibleBar(c.nIndex, c.nStep), c.nExpected) << c.nIndex << " step " << c.nStep;

    // A bar alone among hidden ones comes back to itself; a hidden start too.
    m_pManager->GetBar(2)->ShowWindow(SW_HIDE);
    m_pManager->GetBar(3)->ShowWindow(SW_HIDE);
    EXPECT_EQ(m_pManager->GetNextVisibleBar(0, +1), 0);
    m_pManager->GetBar(0)->ShowWindow(SW_HIDE);
    EXPECT_EQ(m_pManager->GetNextVisibleBar(1, +1), 1);
    EXPECT_EQ(m_pManager->GetNextVisibleBar(-1, +1), -1);
    EXPECT_EQ(m_pManager->GetNextVisibleBar(-1, -1), -1);
}

TEST_F(BarManagerTest, BarsAreFoundByIndexAndId)
{
    CProbeBar* pFirst = AddBar(1);
    CProbeBar* pSecond = AddBar(1);
    pSecond->SetBarID(7);
    EXPECT_EQ(m_pManager->GetBar(1), pSecond);
    EXPECT_EQ(m_pManager->GetBar(2), nullptr);
    EXPECT_EQ(m_pManager->GetBar(-1), nullptr);
    EXPECT_EQ(m_pManager->FindBar(7), pSecond);
    EXPECT_EQ(m_pManager->FindBar(0), nullptr) << "id 0 is no id, though the first bar has it";
    EXPECT_EQ(m_pManager->GetBarIndex(pFirst), 0);
    CProbeBar stranger;
    EXPECT_EQ(m_pManager->GetBarIndex(&stranger), -1);
}

// ---------------------------------------------------------------- keyboard

TEST_F(BarManagerTest, FocusBarMovesKeyboardMenuModeToTheNextShownBar)
{
    CProbeBar* pFirst = AddBar(2);
    EXPECT_FALSE(m_pManager->FocusBar(pFirst, +1)) << "a single bar";
    CProbeBar* pSecond = AddBar(3);
    pSecond->GetControl(0)->SetFlags(zmrFlagSkipFocus);

    pFirst->SetMenuLoopActive(TRUE);
    EXPECT_TRUE(m_pManager->FocusBar(pFirst, +1));
    EXPECT_FALSE(pFirst->IsTrackingMode()) << "tracking was cancelled";
    EXPECT_TRUE(pSecond->IsTrackingMode());
    EXPECT_EQ(pSecond->GetHotIndex(), 1) << "the first control the keyboard may reach";
    EXPECT_EQ(pSecond->Probe(1)->GetSelected(), 2);
    EXPECT_EQ(pSecond->GetSelectionKind(), 2);
    EXPECT_TRUE(m_pManager->AreKeyboardCuesShown());
    EXPECT_EQ(m_pManager->GetKeyboardTipLevel(), 1);

    // Backwards from the first wraps to the last; with no other shown bar it fails.
    EXPECT_TRUE(m_pManager->FocusBar(pFirst, -1));
    EXPECT_TRUE(pSecond->IsTrackingMode());
    pSecond->ShowWindow(SW_HIDE);
    EXPECT_FALSE(m_pManager->FocusBar(pFirst, +1));
    EXPECT_TRUE(m_pManager->FocusBar(pFirst));
    EXPECT_TRUE(pFirst->IsTrackingMode());
}

TEST_F(BarManagerTest, MnemonicKeysFindControlsAcrossBars)
{
    CProbeBar* pMenu = AddBar(4, TRUE, zmrBarTypeMenuBar);
    SetCaptions(pMenu, {L"&File", L"&Edit", L"Window", L"&Format"});
    CProbeBar* pTools = AddBar(4);
    SetCaptions(pTools, {L"&Bold", L"&Italic", L"Zoom", L"F&ormat"});
    ASSERT_EQ(m_pManager->GetMenuBar(), pMenu);

    struct
    {
        const char* name;
        int nFlags;
        UINT nKey;
        CProbeBar* pTrackingFirst;   // bar in tracking before the key
        CProbeBar* pExpectedBar;     // none: the key is not taken
        int nExpectedIndex;
        bool bActivated;
    } cases[] = {
        {"without wrap only the menu bar is searched", 0, 'B', nullptr, nullptr, -1, false},
        {"wrap goes on to the next bar", zmrMnemonicWrap, 'B', nullptr, pTools, 0, true},
        {"two '&' matches are ambiguous", 0, 'F', nullptr, pMenu, 0, false},
        {"a first letter counts on the menu bar", 0, 'W', nullptr, pMenu, 2, true},
        {"'&' only: first letters never count", zmrMnemonicAmpersandOnly, 'W', nullptr, nullptr, -1, false},
        {"'&' after the first letter", zmrMnemonicWrap, 'O', nullptr, pTools, 3, true},
        {"a first letter on a tool bar that is not tracking", zmrMnemonicWrap, 'Z', nullptr, nullptr, -1, false},
        {"a first letter on the tracking tool bar", 0, 'Z', pTools, pTools, 2, true},
        {"cross-bar mnemonics off", zmrMnemonicsOff, 'E', nullptr, nullptr, -1, false},
        {"numeric pad without numeric-pad mnemonics", zmrMnemonicWrap, VK_NUMPAD1, nullptr, nullptr, -1, false},
        {"a key without a character", zmrMnemonicWrap, VK_F5, nullptr, nullptr, -1, false},
    };
    for (const auto& c : cases)
    {
        m_pManager->CancelTracking();
        for (CProbeBar* pBar : {pMenu, pTools})
        {
            pBar->SetHotControl(-1);
            for (int i = 0; i < 4; i++)
                pBar->Probe(i)->TakeCalls();
        }
        m_pManager->GetOptions()->nMnemonicFlags = c.nFlags;
        if (c.pTrackingFirst)
            c.pTrackingFirst->SetMenuLoopActive(TRUE);

        const BOOL bTaken = m_pManager->HandleMnemonicKey(c.nKey);
        EXPECT_EQ(bTaken != FALSE, c.pExpectedBar != nullptr) << c.name;
        if (!c.pExpectedBar)
            continue;
        EXPECT_TRUE(c.pExpectedBar->IsTrackingMode()) << c.name;
        EXPECT_EQ(c.pExpectedBar->GetHotIndex(), c.nExpectedIndex) << c.name;
        CProbeControl* pControl = c.pExpectedBar->Probe(c.nExpectedIndex);
        EXPECT_EQ(pControl->GetSelected(), 2) << c.name;
        const std::vector<std::string> activated = {"access key"};
        EXPECT_EQ(pControl->TakeCalls(), c.bActivated ? activated : std::vector<std::string>{}) << c.name;
    }
}

TEST_F(BarManagerTest, KeyboardCuesFollowTheirSwitchAndStayOnWhileCustomizing)
{
    m_pManager->ShowKeyboardCues(FALSE);
    EXPECT_FALSE(m_pManager->AreKeyboardCuesShown());
    m_pManager->ShowKeyboardCues(TRUE);
    EXPECT_TRUE(m_pManager->AreKeyboardCuesShown());
    m_pManager->SetCustomizeMode(m_pManager);
    m_pManager->ShowKeyboardCues(FALSE);
    EXPECT_TRUE(m_pManager->AreKeyboardCuesShown()) << "customize mode";
    m_pManager->SetCustomizeMode(nullptr);
    EXPECT_FALSE(m_pManager->AreKeyboardCuesShown());

    m_pManager->EnableKeyboardCues(FALSE);
    m_pManager->ShowKeyboardCues(TRUE);
    EXPECT_FALSE(m_pManager->AreKeyboardCuesShown());

    // A bar reads the state of its manager; without one the cues show.
    CProbeBar* pBar = AddBar(1);
    EXPECT_FALSE(pBar->AreKeyboardCuesShown());
    CProbeBar loose;
    EXPECT_TRUE(loose.AreKeyboardCuesShown());
}

// ---------------------------------------------------------------- customize mode

TEST_F(BarManagerTest, CustomizeSelectionHoldsAReferenceAndTellsTheCustomizeWindow)
{
    CProbeBar* pBar = AddBar(2);
    CZMRControl* pControl = pBar->GetControl(1);
    const long nRefs = pControl->GetRefCount();

    m_pManager->SetCustomizeMode(m_pManager);
    EXPECT_TRUE(m_pManager->IsCustomizeMode());
    EXPECT_EQ(m_pManager->GetCustomizeOwner(), m_pManager);
    EXPECT_TRUE(m_pManager->GetOptions()->bDirtyState);
    m_pSite->Clear();
    m_pManager->SetCustomizeSelection(pControl);
    EXPECT_EQ(pControl->GetRefCount(), nRefs + 1);
    EXPECT_EQ(m_pSite->Messages(ZMR_WM_CUSTOMIZESELECTION).size(), 1u);
    m_pManager->SetCustomizeSelection(pControl);
    EXPECT_EQ(m_pSite->Messages(ZMR_WM_CUSTOMIZESELECTION).size(), 1u) << "the same control";

    // A customize window hears of it in the site's place.
    CRecordingWnd customize;
    ASSERT_TRUE(customize.Create());
    m_pManager->GetDragHelper()->SetCustomizeWindow(customize.GetSafeHwnd());
    m_pManager->SetCustomizeSelection(pBar->GetControl(0));
    EXPECT_EQ(pControl->GetRefCount(), nRefs);
    EXPECT_EQ(customize.Messages(ZMR_WM_CUSTOMIZESELECTION).size(), 1u);
    EXPECT_EQ(m_pSite->Messages(ZMR_WM_CUSTOMIZESELECTION).size(), 1u);

    // Ending customize mode clears the selection.
    m_pManager->SetCustomizeMode(nullptr);
    EXPECT_EQ(m_pManager->GetCustomizeSelection(), nullptr);
    EXPECT_FALSE(m_pManager->IsCustomizeMode());
    m_pManager->GetDragHelper()->SetCustomizeWindow(nullptr);
}

// ---------------------------------------------------------------- dock bars

TEST_F(BarManagerTest, DockBarNearAPointReachesTwentyPixelsOut)
{
    // The four dock bars apart from each other in the site's client area.
    const CRect places[4] = {CRect(100, 10, 300, 40), CRect(100, 300, 300, 330), CRect(10, 100, 40, 250),
                             CRect(500, 100, 530, 250)};
    for (int i = 0; i < 4; i++)
        m_pManager->GetDockBar(i)->MoveWindow(places[i]);

    // "Outside by n": n pixels lie between the point and the dock bar's
    // window on that side (0: the point touches it).
    for (int nSide = 0; nSide < 4; nSide++)
    {
        CZMRDockBar* pDock = m_pManager->GetDockBar(nSide);
        CRect rc;
        pDock->GetWindowRect(&rc);
        const CPoint centre = rc.CenterPoint();
        for (int n : {0, 19, 20})
        {
            const CPoint points[4] = {CPoint(rc.left - 1 - n, centre.y), CPoint(rc.right + n, centre.y),
                                      CPoint(centre.x, rc.top - 1 - n), CPoint(centre.x, rc.bottom + n)};
            const char* sides[4] = {"left", "right", "above", "below"};
            for (int s = 0; s < 4; s++)
            {
                CZMRDockBar* pFound = m_pManager->FindDockBarNear(points[s], nullptr);
                EXPECT_EQ(pFound, n < 20 ? pDock : nullptr) << "dock bar " << nSide << ", " << sides[s] << " by " << n;
            }
        }
    }

    // Where two dock bars are near, the current one wins, else the first in
    // the order top, bottom, left, right.
    m_pManager->GetDockBar(2)->MoveWindow(CRect(60, 10, 90, 250));
    CRect rcTop;
    m_pManager->GetDockBar(0)->GetWindowRect(&rcTop);
    const CPoint between(rcTop.left - 5, rcTop.top + 10);
    EXPECT_EQ(m_pManager->FindDockBarNear(between, nullptr), m_pManager->GetDockBar(0));
    EXPECT_EQ(m_pManager->FindDockBarNear(between, m_pManager->GetDockBar(2)), m_pManager->GetDockBar(2));
    EXPECT_EQ(m_pManager->FindDockBarNear(between, m_pManager->GetDockBar(3)), m_pManager->GetDockBar(0));
}

TEST_F(BarManagerTest, ToolBarsDockFloatHideAndGoThroughTheSiteLayout)
{
    CRuntimeClass* pSavedClass = CZMRBarManager::m_classes.pToolBarClass;
    CZMRBarManager::m_classes.pToolBarClass = RUNTIME_CLASS(CCountedToolBar);
    CCountedToolBar::s_nDeleted = 0;

    CZMRToolBar* pBar = m_pManager->AddToolBar(L"Standard", 5);
    CZMRBarManager::m_classes.pToolBarClass = pSavedClass;
    ASSERT_TRUE(pBar->IsKindOf(RUNTIME_CLASS(CCountedToolBar)));
    EXPECT_EQ(m_pManager->FindBar(5), pBar);
    EXPECT_EQ(pBar->GetTitle(), CString(L"Standard"));
    EXPECT_EQ(pBar->GetPosition(), zmrBarTop);
    EXPECT_EQ(pBar->GetDockBar(), m_pManager->GetDockBar(0));
    EXPECT_EQ(::GetParent(pBar->GetSafeHwnd()), m_pManager->GetDockBar(0)->GetSafeHwnd());
    EXPECT_TRUE(pBar->GetStyle() & WS_CHILD);

    // The site's layout gives the top dock bar the bar's thickness and puts
    // the bar at the top of the client area.
    m_pSite->m_nIdleFlags |= CFrameWnd::idleLayout;
    m_pManager->RecalcFrameLayoutIfPending();
    EXPECT_EQ(m_pSite->m_nIdleFlags & CFrameWnd::idleLayout, 0u);
    CRect rcDock, rcBar;
    m_pManager->GetDockBar(0)->GetWindowRect(&rcDock);
    pBar->GetWindowRect(&rcBar);
    EXPECT_EQ(rcDock.Height(), rcBar.Height());
    EXPECT_EQ(rcBar.TopLeft(), rcDock.TopLeft());

    // Floating: out of the dock bar, a popup window, position 4.
    EXPECT_TRUE(m_pManager->FloatToolBar(pBar));
    EXPECT_EQ(pBar->GetPosition(), zmrBarFloating);
    EXPECT_EQ(pBar->GetDockBar(), nullptr);
    EXPECT_EQ(m_pManager->GetDockBar(0)->FindBar(pBar), -1);
    EXPECT_TRUE(pBar->GetStyle() & WS_POPUP);

    // Docked at a side again; sides past 3 have no dock bar.
    EXPECT_FALSE(m_pManager->DockToolBarSide(pBar, 4));
    EXPECT_TRUE(m_pManager->DockToolBarSide(pBar, 2));
    EXPECT_EQ(pBar->GetPosition(), zmrBarLeft);
    EXPECT_NE(m_pManager->GetDockBar(2)->FindBar(pBar), -1);

    // Hiding through the list tells the site and marks the state changed.
    m_pSite->Clear();
    m_pManager->GetOptions()->bDirtyState = FALSE;
    m_pManager->ToggleBarVisible(m_pManager->GetBarIndex(pBar));
    EXPECT_FALSE(pBar->IsVisible());
    EXPECT_TRUE(m_pManager->GetOptions()->bDirtyState);
    auto shown = m_pSite->Messages(ZMR_WM_TOOLBARVISIBLECHANGED);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].wParam, WPARAM(pBar));
    EXPECT_EQ(shown[0].lParam, 0);

    // Removal: undocked, told, destroyed and released.
    m_pManager->ToggleBarVisible(m_pManager->GetBarIndex(pBar));
    m_pManager->RemoveToolBar(pBar);
    EXPECT_EQ(m_pManager->m_removed, std::vector<CZMRCommandBar*>{pBar});
    EXPECT_EQ(m_pManager->GetCount(), 0);
    EXPECT_EQ(m_pManager->GetDockBar(2)->GetDockedCount(), 0);
    EXPECT_EQ(CCountedToolBar::s_nDeleted, 1);

    // A bar that is not in the list is left alone.
    CZMRToolBar stranger;
    m_pManager->RemoveToolBar(&stranger);
    EXPECT_TRUE(m_pManager->m_removed.size() == 1);
}

// ---------------------------------------------------------------- a tool bar's expand popup

namespace
{
// A docked tool bar of the manager with five buttons "B0".."B4" of 20 x 20
// (ids 100 on), laid out 70 px long so that the last three have no room.
class ExpandPopupTest : public BarManagerTest
{
protected:
    void SetUp() override
    {
        BarManagerTest::SetUp();
        m_pManager->GetOptions()->bDisableWithoutHandler = FALSE;
        m_pBar = m_pManager->AddToolBar(L"Standard", 5);
        for (int i = 0; i < 5; i++)
        {
            CZMRControl* pControl = m_pBar->GetControls()->AddControl(new CFixedControl(CSize(20, 20)), 100 + i);
            pControl->SetCaption(CString(L"B") + CString(WCHAR(L'0' + i)));
        }
        m_pBar->GetControl(3)->SetBeginGroup(TRUE);
    }
    void TearDown() override
    {
        m_pManager->CancelTracking();
        CZMRCommandBarClock::SetHoverDelay(m_nHoverDelay);
        BarManagerTest::TearDown();
    }
    // Lays the bar out at that length and opens its expand popup.
    CZMRCommandBar* OpenExpandPopup(int nLength = 70)
    {
        m_pBar->CalcFixedLayout(nLength, zmrLayoutHorzDock | zmrLayoutCommit | zmrLayoutHideWrap);
        CZMRControl* pExpand = m_pBar->GetControls()->FindControlById(ZMR_ID_TOOLBAR_EXPAND);
        EXPECT_TRUE(pExpand && pExpand->ShowPopup(TRUE));
        return pExpand ? pExpand->GetCommandBar() : nullptr;
    }
    static std::vector<int> Ids(const CZMRCommandBar* pBar)
    {
        std::vector<int> ids;
        for (int i = 0; i < pBar->GetControlCount(); i++)
            ids.push_back(pBar->GetControl(i)->GetID());
        return ids;
    }
    CZMRControl* Expand() const { return m_pBar->GetControls()->FindControlById(ZMR_ID_TOOLBAR_EXPAND); }
    // Docks the bar in the site at its narrowest: room for four buttons
    // (the last after a separator) and the expand button.
    void Narrow()
    {
        m_pSite->SetWindowPos(nullptr, 0, 0, 80, 200, SWP_NOZORDER | SWP_NOMOVE);
        m_pManager->RecalcFrameLayout();
        ::SetForegroundWindow(m_pSite->GetSafeHwnd());
        PumpPendingMessages();
    }
    static void Click(CWnd* pWnd, CPoint ptClient)
    {
        CTestInput::MoveTo(pWnd->GetSafeHwnd(), ptClient);
        PumpPendingMessages();
        CTestInput::Button(VK_LBUTTON, true);
        CTestInput::Button(VK_LBUTTON, false);
        PumpPendingMessages();
    }
    // With the mouse: the expand button opens its popup, the add-or-remove
    // entry its items; gives those items, or null.
    CZMRCommandBar* OpenAddRemoveItems()
    {
        // The entry opens its items after a short rest of the mouse.
        CZMRCommandBarClock::SetHoverDelay(10);
        CZMRControl* pExpand = Expand();
        if (!pExpand || !pExpand->IsVisible())
            return nullptr;
        Click(m_pBar, pExpand->GetRect().CenterPoint());
        CZMRCommandBar* pPopup = pExpand->GetCommandBar();
        if (!PumpUntil([&] { return pPopup && pPopup->IsTrackingMode(); }))
            return nullptr;
        CZMRControl* pAddRemove = pPopup->GetControls()->FindControlById(ZMR_ID_TOOLBAR_ADDREMOVE);
        if (!pAddRemove)
            return nullptr;
        CTestInput::MoveTo(pPopup->GetSafeHwnd(), pAddRemove->GetRect().CenterPoint());
        CZMRCommandBar* pItems = pAddRemove->GetCommandBar();
        return PumpUntil([&] { return pItems && pItems->IsTrackingMode(); }) ? pItems : nullptr;
    }

    CZMRToolBar* m_pBar = nullptr;
    const UINT m_nHoverDelay = CZMRCommandBarClock::GetHoverDelay();
};
} // namespace

// The manager fills the popup with the buttons the bar has no room for and,
// while the user may customize, adds the add-or-remove entry (9122, flag 8)
// in a group of its own: each button of the bar as an item, checked unless
// the user removed it, that removes it or brings it back.
TEST_F(ExpandPopupTest, TheManagerFillsItWithTheButtonsWithoutRoomAndTheAddOrRemoveEntry)
{
    m_pBar->GetControl(1)->SetHideFlags(zmrHideCustomize);
    CZMRCommandBar* pPopup = OpenExpandPopup(50);
    ASSERT_NE(nullptr, pPopup);
    EXPECT_TRUE(pPopup->IsTrackingMode());
    ASSERT_EQ((std::vector<int>{102, 103, 104, ZMR_ID_TOOLBAR_ADDREMOVE}), Ids(pPopup));
    for (int i = 0; i < 3; i++)
    {
        EXPECT_TRUE(pPopup->GetControl(i)->IsVisible()) << i;
        EXPECT_FALSE(pPopup->GetControl(i)->GetBeginGroup()) << i;
    }
    CZMRControl* pAddRemove = pPopup->GetControl(3);
    EXPECT_EQ(zmrControlPopup, pAddRemove->GetType());
    EXPECT_TRUE(pAddRemove->GetFlags() & zmrFlagManualUpdate);
    EXPECT_TRUE(pAddRemove->GetBeginGroup());
    EXPECT_FALSE(pAddRemove->GetCaption().IsEmpty());

    CZMRCommandBar* pItems = pAddRemove->GetCommandBar();
    ASSERT_NE(nullptr, pItems);
    ASSERT_EQ(5, pItems->GetControlCount()) << "the bar's buttons, not its expand button";
    for (int i = 0; i < 5; i++)
    {
        EXPECT_EQ(m_pBar->GetControl(i)->GetCaption(), pItems->GetControl(i)->GetCaption()) << i;
        EXPECT_EQ(i == 1 ? 0 : 1, pItems->GetControl(i)->GetChecked()) << i;
    }

    // An item hides its button (and the bar lays itself out again), or shows
    // a hidden one; the menus close. The bar differs from its built-in
    // controls then, so it is saved.
    m_pBar->GetControls()->CreateOriginalControls();
    ASSERT_FALSE(m_pBar->HasCustomizedControls());
    m_pManager->GetOptions()->bDirtyState = FALSE;
    pItems->GetControl(0)->OnExecute();
    EXPECT_FALSE(pPopup->IsTrackingMode());
    EXPECT_EQ(DWORD(zmrHideCustomize), m_pBar->GetControl(0)->GetHideFlags());
    EXPECT_TRUE(m_pManager->GetOptions()->bDirtyState);
    EXPECT_TRUE(m_pBar->HasCustomizedControls());
    pItems->GetControl(1)->OnExecute();
    EXPECT_EQ(0u, m_pBar->GetControl(1)->GetHideFlags());
}

// The add-or-remove entry comes with the always-show-expand option or the
// customization permission; it begins a group only after more than one
// control; a bar without dock context only copies what has no room.
TEST_F(ExpandPopupTest, WhenTheAddOrRemoveEntryComes)
{
    struct Case
    {
        const char* name;
        BOOL bAlwaysShowExpand, bPermission, bDockContext;
        int nLength;
        std::vector<int> ids;
        BOOL bGroup;
    } const cases[] = {
        {"neither", FALSE, FALSE, TRUE, 70, {102, 103, 104}, FALSE},
        {"always show expand", TRUE, FALSE, TRUE, 70, {102, 103, 104, ZMR_ID_TOOLBAR_ADDREMOVE}, TRUE},
        {"permission", FALSE, TRUE, TRUE, 70, {102, 103, 104, ZMR_ID_TOOLBAR_ADDREMOVE}, TRUE},
        {"after one control", FALSE, TRUE, TRUE, 100, {104, ZMR_ID_TOOLBAR_ADDREMOVE}, FALSE},
        {"no dock context", TRUE, TRUE, FALSE, 70, {102, 103, 104}, FALSE},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        m_pManager->GetOptions()->bAlwaysShowExpand = c.bAlwaysShowExpand;
        m_pManager->SetAltDragPermission(c.bPermission);
        if (!c.bDockContext)
            m_pBar->SetDockContext(nullptr);
        CZMRCommandBar* pPopup = OpenExpandPopup(c.nLength);
        ASSERT_NE(nullptr, pPopup);
        EXPECT_EQ(c.ids, Ids(pPopup));
        if (CZMRControl* pAddRemove = pPopup->GetControls()->FindControlById(ZMR_ID_TOOLBAR_ADDREMOVE))
        {
            EXPECT_EQ(c.bGroup, pAddRemove->GetBeginGroup());
        }
        m_pManager->CancelTracking();
    }
}

// With the option and the permission on, the entry is still not offered
// for a bar that is not customizable, nor for one whose controls are all
// fixed or without a text: it would list nothing.
TEST_F(ExpandPopupTest, NoEntryForABarWithNothingToAddOrRemove)
{
    m_pManager->GetOptions()->bAlwaysShowExpand = TRUE;
    m_pManager->SetAltDragPermission(TRUE);
    struct Case
    {
        const char* name;
        std::function<void()> prepare;
    } const cases[] = {
        {"bar not customizable", [&] { m_pBar->SetCustomizable(FALSE); }},
        {"every control fixed or without a text",
         [&] {
             m_pBar->SetCustomizable(TRUE);
             for (int i = 0; i < 5; i++)
             {
                 if (i % 2)
                     m_pBar->GetControl(i)->SetCaption(L"");
                 else
                     m_pBar->GetControl(i)->SetFlags(zmrFlagNoMovable);
             }
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        c.prepare();
        CZMRCommandBar* pPopup = OpenExpandPopup();
        ASSERT_NE(nullptr, pPopup);
        EXPECT_EQ((std::vector<int>{102, 103, 104}), Ids(pPopup));
        m_pManager->CancelTracking();
    }
}

// The entry lists the controls the user may add or remove: not a control
// that is not customizable, one the program hides (itself or through its
// action), a list control (it hides itself once it made its items, which are
// temporary) or a control without any text; nothing of a bar that is not customizable, which gets no entry.
// A control kept off the bar by its orientation or the document shows as the
// user left it, but disabled. The manager's customize-everything switch
// makes every control customizable, here too.
TEST_F(ExpandPopupTest, TheEntryListsWhatTheUserMayAddOrRemove)
{
    CZMRControls* pControls = m_pBar->GetControls();
    CZMRControl* pList = pControls->Add(zmrControlButton, ZMR_ID_TOOLBARLIST, L"", 0);
    ASSERT_TRUE(pList && pList->IsKindOf(RUNTIME_CLASS(CZMRControlToolbars)));
    pList->SetCaption(L"Toolbars");
    pControls->AddControl(new CFixedControl(CSize(20, 20)), 110);
    ASSERT_TRUE(pControls->GetAt(6)->GetCaption().IsEmpty() && pControls->GetAt(6)->GetTooltip().IsEmpty());
    m_pBar->GetControl(2)->SetFlags(zmrFlagNoMovable);
    m_pBar->GetControl(3)->SetHideFlags(zmrHideDock);
    m_pBar->GetControl(4)->SetHideFlags(zmrHideDocTemplate | zmrHideCustomize);
    m_pBar->GetControl(5)->SetVisible(FALSE);
    CZMRControl* pHiddenByAction = pControls->AddControl(new CFixedControl(CSize(20, 20)), 105);
    CZMRControlAction* pAction = new CZMRControlAction;
    pHiddenByAction->SetAction(pAction);
    pAction->SetCaption(L"B5");
    pAction->SetVisible(FALSE);

    struct Item
    {
        CString strCaption;
        int nChecked, nEnabled;
    };
    auto items = [&]() {
        std::vector<Item> listed;
        CZMRCommandBar* pPopup = OpenExpandPopup(200);
        CZMRControl* pAddRemove =
            pPopup ? pPopup->GetControls()->FindControlById(ZMR_ID_TOOLBAR_ADDREMOVE) : nullptr;
        if (CZMRCommandBar* pItems = pAddRemove ? pAddRemove->GetCommandBar() : nullptr)
        {
            for (int i = 0; i < pItems->GetControlCount(); i++)
            {
                const CZMRControl* pItem = pItems->GetControl(i);
                listed.push_back({pItem->GetCaption(), pItem->GetChecked(), pItem->GetEnabled()});
            }
        }
        m_pManager->CancelTracking();
        return listed;
    };
    auto text = [](const std::vector<Item>& listed) {
        CString strText;
        for (const Item& item : listed)
            strText.AppendFormat(L"%s %d %d; ", LPCTSTR(item.strCaption), item.nChecked, item.nEnabled);
        return std::wstring(LPCTSTR(strText));
    };

    ASSERT_NE(nullptr, pList->GetControls());
    EXPECT_EQ(L"B0 1 1; B2 1 0; B3 0 0; ", text(items()));
    EXPECT_TRUE(pList->GetHideFlags() & zmrHideGeneric) << "the list control made its items";

    m_pBar->SetCustomizable(FALSE);
    EXPECT_EQ(L"", text(items()));
    m_pManager->SetCustomizeAll(TRUE);
    EXPECT_EQ(L"B0 1 1; B1 1 1; B2 1 0; B3 0 0; ", text(items()));
    pHiddenByAction->SetAction(nullptr);
    pAction->InternalRelease();
}

// A button the user removed keeps the expand button, docked or floating,
// although everything fits; a removed control the entry does not list does
// not, nor one the program hides (itself or through its action), nor
// anything while the entry is not offered.
TEST_F(ExpandPopupTest, ARemovedButtonKeepsTheExpandButton)
{
    CZMRControl* pFixed = m_pBar->GetControl(1);
    pFixed->SetFlags(zmrFlagNoMovable);
    pFixed->SetHideFlags(zmrHideCustomize);
    CZMRControl* pButton = m_pBar->GetControl(0);
    CZMRControlAction* pAction = new CZMRControlAction;
    pButton->SetAction(pAction);
    pAction->SetCaption(L"B0");
    for (BOOL bFloating : {FALSE, TRUE})
    {
        SCOPED_TRACE(bFloating ? "floating" : "docked");
        if (bFloating)
        {
            ASSERT_TRUE(m_pManager->FloatToolBar(m_pBar));
        }
        auto expandShown = [&] {
            if (bFloating)
                m_pBar->CalcDynamicLayout(-1, zmrLayoutMRUWidth | LM_HORZ | zmrLayoutCommit);
            else
                m_pBar->CalcFixedLayout(200, zmrLayoutHorzDock | zmrLayoutCommit | zmrLayoutHideWrap);
            return Expand()->IsVisible();
        };
        pButton->SetHideFlags(0);
        EXPECT_FALSE(expandShown());
        pButton->SetHideFlags(zmrHideGeneric);
        EXPECT_FALSE(expandShown()) << "hidden by the program";
        pButton->SetHideFlags(zmrHideGeneric | zmrHideCustomize);
        EXPECT_FALSE(expandShown()) << "hidden by the program, whatever the user did";
        pButton->SetHideFlags(zmrHideCustomize);
        EXPECT_TRUE(expandShown());
        pAction->SetVisible(FALSE);
        EXPECT_FALSE(expandShown()) << "its action hidden by the program";
        pAction->SetVisible(TRUE);
        m_pManager->SetAltDragPermission(FALSE);
        EXPECT_FALSE(expandShown()) << "no add-or-remove entry";
        m_pManager->SetAltDragPermission(TRUE);
    }
    pButton->SetAction(nullptr);
    pAction->InternalRelease();
}

// With the mouse: the expand button opens the popup, the add-or-remove
// entry its items, and a click on an item hides its button; the bar lays
// itself out again, the next button taking the hidden one's place.
TEST_F(ExpandPopupTest, AClickOnAnItemHidesItsButton)
{
    m_pManager->GetOptions()->bAlwaysShowExpand = TRUE;
    Narrow();
    const CRect rcFirst = m_pBar->GetControl(0)->GetRect();
    ASSERT_FALSE(rcFirst.IsRectEmpty());
    ASSERT_NE(rcFirst, m_pBar->GetControl(1)->GetRect());

    CZMRCommandBar* pItems = OpenAddRemoveItems();
    ASSERT_NE(nullptr, pItems);
    Click(pItems, pItems->GetControl(0)->GetRect().CenterPoint());
    EXPECT_TRUE(PumpUntil([&] { return m_pBar->GetControl(0)->GetHideFlags() == zmrHideCustomize; }));
    EXPECT_EQ(0, CZMRMouseManager::GetThreadMouseManager()->GetTrackedCount());
    EXPECT_EQ(rcFirst, m_pBar->GetControl(1)->GetRect());
}

// With the manager's options as they start (no always-show-expand option,
// the customization permission on), a button the user hid through the
// add-or-remove entry keeps the expand button on the bar although the rest
// fits, so the same entry brings it back.
TEST_F(ExpandPopupTest, WhatTheUserHidCanBeBroughtBack)
{
    ASSERT_FALSE(m_pManager->GetOptions()->bAlwaysShowExpand);
    ASSERT_TRUE(m_pManager->IsAltDragPermitted());
    Narrow();
    CZMRControl* pLast = m_pBar->GetControl(4);
    ASSERT_EQ(DWORD(zmrHideWrap), pLast->GetHideFlags()) << "the one button without room";

    CZMRCommandBar* pItems = OpenAddRemoveItems();
    ASSERT_NE(nullptr, pItems);
    ASSERT_EQ(5, pItems->GetControlCount());
    Click(pItems, pItems->GetControl(4)->GetRect().CenterPoint());
    ASSERT_TRUE(PumpUntil([&] { return (pLast->GetHideFlags() & zmrHideCustomize) != 0; }));
    PumpPendingMessages();
    ASSERT_TRUE(Expand()->IsVisible()) << "everything else fits";
    EXPECT_FALSE(Expand()->GetRect().IsRectEmpty());

    pItems = OpenAddRemoveItems();
    ASSERT_NE(nullptr, pItems);
    ASSERT_EQ(5, pItems->GetControlCount());
    EXPECT_EQ(0, pItems->GetControl(4)->GetChecked());
    Click(pItems, pItems->GetControl(4)->GetRect().CenterPoint());
    ASSERT_TRUE(PumpUntil([&] { return (pLast->GetHideFlags() & zmrHideCustomize) == 0; }));
    PumpPendingMessages();
    // Back on the bar, again without room: the expand popup holds it.
    EXPECT_EQ(DWORD(zmrHideWrap), pLast->GetHideFlags());
    EXPECT_TRUE(Expand()->IsVisible());
}

// A floating bar the user narrows through the add-or-remove entry, down to
// one button and to none, stays wide enough for its expand button beside its
// hide button in the caption strip, so a click on it still opens the popup
// whose entry brings the buttons back.
TEST_F(ExpandPopupTest, AFloatingBarNarrowedThroughTheEntryKeepsItsExpandButton)
{
    // Three buttons the user may add or remove, the last already removed
    // (which keeps the expand button); the others are fixed and hidden.
    for (int i = 3; i < 5; i++)
    {
        m_pBar->GetControl(i)->SetFlags(zmrFlagNoMovable);
        m_pBar->GetControl(i)->SetVisible(FALSE);
    }
    m_pBar->GetControl(2)->SetHideFlags(zmrHideCustomize);
    ASSERT_TRUE(m_pManager->FloatToolBar(m_pBar));
    m_pBar->SetWindowPos(nullptr, 200, 200, 0, 0, SWP_NOZORDER | SWP_NOSIZE | SWP_NOACTIVATE);
    m_pBar->OnRecalcLayout();
    ::SetForegroundWindow(m_pSite->GetSafeHwnd());
    PumpPendingMessages();
    // The caption strip's height, which its buttons take as their width.
    CZMRMeasureDC dc(nullptr);
    const int h = m_pTheme->DrawGripper(dc, m_pBar, FALSE).cy;
    ASSERT_GT(h, 0);

    for (int nHidden : {1, 0})
    {
        SCOPED_TRACE(nHidden);
        CZMRCommandBar* pItems = OpenAddRemoveItems();
        ASSERT_NE(nullptr, pItems);
        ASSERT_EQ(3, pItems->GetControlCount());
        Click(pItems, pItems->GetControl(nHidden)->GetRect().CenterPoint());
        ASSERT_TRUE(PumpUntil([&] { return !m_pBar->GetControl(nHidden)->IsVisible(); }));
        PumpPendingMessages();

        // Right to left from the sizing frame: the hide button, then the
        // expand button, whole inside the caption strip.
        CRect rcClient;
        m_pBar->GetClientRect(&rcClient);
        const int x = rcClient.right - 3 - h;
        ASSERT_TRUE(Expand()->IsVisible());
        EXPECT_EQ(CRect(x - h, 3, x, h + 3), Expand()->GetRect());
        EXPECT_GE(x - h, 3);
    }

    // With no button left, the entry still brings one back.
    CZMRCommandBar* pItems = OpenAddRemoveItems();
    ASSERT_NE(nullptr, pItems);
    EXPECT_EQ((std::vector<int>{0, 0, 0}),
              (std::vector<int>{pItems->GetControl(0)->GetChecked(), pItems->GetControl(1)->GetChecked(),
                                pItems->GetControl(2)->GetChecked()}));
    Click(pItems, pItems->GetControl(1)->GetRect().CenterPoint());
    EXPECT_TRUE(PumpUntil([&] { return m_pBar->GetControl(1)->IsVisible(); }));
}

TEST_F(BarManagerTest, RightToLeftFromTheSiteOrForced)
{
    EXPECT_FALSE(m_pManager->IsRightToLeft());
    m_pManager->SetForcedRightToLeft(TRUE);
    EXPECT_TRUE(m_pManager->IsRightToLeft());
    m_pManager->SetForcedRightToLeft(FALSE);
    m_pSite->ModifyStyleEx(0, WS_EX_LAYOUTRTL);
    EXPECT_TRUE(m_pManager->IsRightToLeft());
}

// Rarely used is read from the manager's record of used commands alone:
// the control's own mark (which the popup writes from this answer) plays no
// part, so a mark once cleared does not keep a command frequent.
TEST(BarManagerRarelyUsed, ComesFromTheRecordOfUsedCommands)
{
    CZMRBarManager manager;
    manager.GetOptions()->bAlwaysShowFullMenus = FALSE;
    CFixedControl control;
    struct
    {
        const char* name;
        int nId;
        BOOL bUsed;
        BOOL bAlwaysFull;
        BOOL bRare;
    } const cases[] = {
        {"never used", 700, FALSE, FALSE, TRUE},
        {"used", 701, TRUE, FALSE, FALSE},
        {"never used, full menus always", 702, FALSE, TRUE, FALSE},
        {"no command", 0, FALSE, FALSE, FALSE},
        {"a command of the toolkit's own", 9150, FALSE, FALSE, FALSE},
    };
    for (const auto& c : cases)
    {
        manager.GetOptions()->bAlwaysShowFullMenus = c.bAlwaysFull;
        control.SetID(c.nId);
        if (c.bUsed)
            manager.RecordCommandUse(c.nId);
        for (const BOOL bMark : {FALSE, TRUE})
        {
            control.SetRarelyUsed(bMark);
            EXPECT_EQ(c.bRare, manager.IsControlRarelyUsed(&control)) << c.name << ", mark " << bMark;
        }
    }
    EXPECT_FALSE(manager.IsControlRarelyUsed(nullptr));
}

namespace
{
class CPlainDoc : public CDocument
{
    DECLARE_DYNCREATE(CPlainDoc)
};
IMPLEMENT_DYNCREATE(CPlainDoc, CDocument)
} // namespace

TEST(BarManagerDocuments, ActiveDocTemplateIsTheActiveDocumentsTemplate)
{
    CWinApp app(L"BarManagerTests");
    auto* pTemplate = new CMultiDocTemplate(0x7F00, RUNTIME_CLASS(CPlainDoc), RUNTIME_CLASS(CMDIChildWnd),
                                            RUNTIME_CLASS(CFrameHostView));
    app.AddDocTemplate(pTemplate);
    CFrameHost* pHost = CFrameHost::Create();
    ASSERT_NE(pHost, nullptr);
    app.m_pMainWnd = pHost;
    CZMRBarManager manager;
    manager.SetSite(pHost);
    EXPECT_EQ(manager.GetActiveDocTemplate(), nullptr) << "no document";

    ASSERT_NE(pTemplate->OpenDocumentFile(nullptr), nullptr);
    EXPECT_EQ(manager.GetActiveDocTemplate(), pTemplate);

    CZMRBarManager loose;
    EXPECT_EQ(loose.GetActiveDocTemplate(), nullptr) << "no site";
    pHost->DestroyWindow();
    app.m_pMainWnd = nullptr;
}

TEST(BarManagerLife, ABarLeftBehindTakesNoManagerMadeWhereItsOwnWentForItsOwn)
{
    // A frame that deletes its bars and makes new ones may get the new manager
    // at the old one's address: a bar still held past the old one (its own
    // message not done yet) must not take the new one for its own.
    // Nor may a list of controls without a bar (a menu's saved controls).
    alignas(CZMRBarManager) unsigned char storage[sizeof(CZMRBarManager)];
    CZMRBarManager* pOld = new (storage) CZMRBarManager;
    CZMRToolBar* pBar = new CZMRToolBar;
    pBar->SetBarManager(pOld);
    CZMRControls* pList = new CZMRControls;
    pList->SetBarManager(pOld);
    EXPECT_EQ(pOld, pBar->GetBarManager());
    EXPECT_EQ(pOld, pList->GetBarManager());
    pOld->~CZMRBarManager();
    EXPECT_EQ(nullptr, pBar->GetBarManager());
    EXPECT_EQ(nullptr, pList->GetBarManager());
    CZMRBarManager* pNew = new (storage) CZMRBarManager;
    EXPECT_EQ(nullptr, pBar->GetBarManager()) << "a new manager where the old one was is not the bar's";
    EXPECT_EQ(nullptr, pList->GetBarManager()) << "nor the list's";
    pList->SetBarManager(pNew);
    EXPECT_EQ(pNew, pList->GetBarManager());
    pList->InternalRelease();
    // Nor is it the manager of a copy of the bar.
    CZMRToolBar* pCopy = new CZMRToolBar;
    pCopy->Copy(pBar);
    EXPECT_EQ(nullptr, pCopy->GetBarManager());
    pCopy->InternalRelease();
    // One it is given is its own.
    pBar->SetBarManager(pNew);
    EXPECT_EQ(pNew, pBar->GetBarManager());
    pBar->SetBarManager(nullptr);
    pNew->~CZMRBarManager();
    pBar->InternalRelease();
}
