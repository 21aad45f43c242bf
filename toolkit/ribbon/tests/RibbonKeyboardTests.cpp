// The ribbon from the keyboard, with real keys on the test's desktop: Alt
// shows the tips of the tabs, a tab's tip shows the tips of its groups, the
// letters run a control, and the arrows move across the ribbon.
#include "RibbonTestSupport.h"
#include "KeyCommandSupport.h"
#include "CTestInput.h"
#include "CInputScript.h"
#include "PointerLeave.h"
#include "ArtifactPng.h"
#include "WindowPixels.h"
#include "CZMRBarManager.h"
#include "CZMRCommandBarKeyboardTip.h"
#include "CZMRControlButton.h"
#include "CZMRControlCheckBox.h"
#include "CZMRControlComboBox.h"
#include "CZMRControlComboBoxEditCtrl.h"
#include "CZMRControlEdit.h"
#include "CZMRControlEditCtrl.h"
#include "CZMRControlGallery.h"
#include "CZMRControls.h"
#include "CZMRMouseManager.h"
#include "CZMRRibbonControlTab.h"
#include "CZMRRibbonControlSystemButton.h"
#include "CZMRRibbonGroup.h"
#include "CZMRRibbonGroups.h"
#include "CZMRRibbonTab.h"
#include "CZMRRibbonQuickAccessControls.h"
#include <algorithm>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace
{
void TypeKey(WORD wKey)
{
    CHeldKeys keys;
    keys.Type(wKey);
    CRibbonHost::Pump();
}

class RibbonKeys : public testing::Test
{
protected:
    void SetUp() override
    {
        m_pHost.reset(CRibbonHost::Create({0, 0, 800, 400}));
        ASSERT_TRUE(m_pHost);
        m_pRibbon = m_pHost->Ribbon();
        m_pHome = m_pRibbon->InsertTab(-1, L"&Home", 1);
        m_pInsert = m_pRibbon->InsertTab(-1, L"Insert", 2);
        CZMRRibbonGroup* pClipboard = AddGroup(m_pHome, L"Clipboard");
        for (const auto& button : {std::make_pair(501, L"Paste"), std::make_pair(502, L"Copy"),
                                   std::make_pair(503, L"Cut")})
            AddButton(pClipboard, button.first, button.second);
        AddButton(AddGroup(m_pInsert, L"Tables"), 601, L"Table");
        m_pRibbon->SelectTab(0);
        m_pHost->Manager()->GetOptions()->bKeyboardTips = TRUE;
        m_pHost->Layout();
        ::SetForegroundWindow(m_pHost->Frame()->GetSafeHwnd());
        m_pHost->Frame()->SetFocus();
        CRibbonHost::Pump();
    }
    void TearDown() override
    {
        m_pHost->Manager()->CancelTracking();
        m_pHost.reset();
    }
    static CZMRRibbonGroup* AddGroup(CZMRRibbonTab* pTab, LPCTSTR lpszCaption)
    {
        CZMRRibbonGroup* pGroup = new CZMRRibbonGroup;
        pGroup->SetCaption(lpszCaption);
        return pTab->GetGroups()->InsertAt(-1, pGroup);
    }
    static void AddButton(CZMRRibbonGroup* pGroup, int nId, LPCTSTR lpszCaption)
    {
        CZMRControlButton* pSource = new CZMRControlButton;
        pSource->SetID(nId);
        pSource->SetCaption(lpszCaption);
        // The frame handles none of these commands: they keep their state.
        pSource->SetFlags(pSource->GetFlags() | zmrFlagManualUpdate);
        pGroup->InsertControl(pSource, -1);
        pSource->InternalRelease();
    }
    CZMRBarManager* Manager() const { return m_pHost->Manager(); }
    // A document of the frame, whose view the focus comes from; none.
    HWND AddDocumentView() const
    {
        CMDIChildWnd* pChild = m_pHost->Frame()->AddChild(L"Document", TRUE);
        return pChild && pChild->GetActiveView() ? pChild->GetActiveView()->GetSafeHwnd() : nullptr;
    }
    std::vector<std::string> ShownTips() const { return ShownTipTexts(Manager()); }
    // The ids of the commands the ribbon's controls ran.
    std::vector<int> Executed() const { return ExecutedIds(*m_pHost); }
    bool WaitForTips(int nLevel) const { return ::WaitForTips(Manager(), nLevel); }
    // An edit or a drop-down combo box at the end of the Home tab's first group.
    CZMRControl* AddField(bool bCombo, int nWidth) const
    {
        CZMRControlEdit edit;
        CZMRControlComboBox combo;
        CZMRControl* pSource = bCombo ? static_cast<CZMRControl*>(&combo) : &edit;
        pSource->SetID(540);
        CZMRControl* pField = m_pHome->GetGroups()->GetAt(0)->InsertControl(pSource, -1);
        pField->SetWidth(nWidth);
        pField->SetFlags(pField->GetFlags() | zmrFlagManualUpdate);
        if (auto* pCombo = DYNAMIC_DOWNCAST(CZMRControlComboBox, pField))
            pCombo->SetDropDownMode(TRUE);
        return pField;
    }
    // The pointer goes to the frame's lower part, and the ribbon hears it
    // leave; false when it never does.
    bool RestThePointerBelowTheRibbon() const
    {
        CRect rcFrame;
        m_pHost->Frame()->GetWindowRect(rcFrame);
        CTestInput::MoveTo(CPoint(rcFrame.CenterPoint().x, rcFrame.bottom - 30));
        const DWORD dwStart = ::GetTickCount();
        do
        {
            ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
            CRibbonHost::Pump();
        } while (IsAPointerLeavePending() && ::GetTickCount() - dwStart < 30000);
        return !IsAPointerLeavePending();
    }
    // The field's edit window, and the text in it.
    static CWnd* FieldWindow(CZMRControl* pField)
    {
        if (auto* pCombo = DYNAMIC_DOWNCAST(CZMRControlComboBox, pField))
            return pCombo->GetEditCtrl();
        return static_cast<CZMRControlEdit*>(pField)->GetEditCtrl();
    }
    static std::wstring FieldText(CZMRControl* pField)
    {
        auto* pCombo = DYNAMIC_DOWNCAST(CZMRControlComboBox, pField);
        const CString str = pCombo ? pCombo->GetEditText() : static_cast<CZMRControlEdit*>(pField)->GetEditText();
        return std::wstring(static_cast<LPCWSTR>(str));
    }
    // Presses and releases at once, as often as asked.
    static void Click(CPoint ptScreen, int nClicks = 1)
    {
        CTestInput::MoveTo(ptScreen);
        CRibbonHost::Pump();
        for (int i = 0; i < nClicks; i++)
        {
            CTestInput::Button(VK_LBUTTON, true);
            CTestInput::Button(VK_LBUTTON, false);
        }
        CRibbonHost::Pump();
    }

    std::unique_ptr<CRibbonHost> m_pHost;
    CZMRRibbonBar* m_pRibbon = nullptr;
    CZMRRibbonTab* m_pHome = nullptr;
    CZMRRibbonTab* m_pInsert = nullptr;
};

using TipList = std::vector<std::string>;

// A small button of a fixed size for the quick-access row.
class CSmallButton : public CZMRControlButton
{
public:
    CSize GetSize(CDC*) override { return CSize(12, 16); }
};

// The quick-access controls are numbered 1 to 9, then 01 to 09, and no
// further; a number runs its control, with tips and without.
TEST_F(RibbonKeys, QuickAccessDigits)
{
    for (int i = 0; i < 20; i++)
    {
        auto* pButton = new CSmallButton;
        pButton->SetID(700 + i);
        pButton->SetCaption(L"Q");
        pButton->SetFlags(pButton->GetFlags() | zmrFlagManualUpdate);
        m_pRibbon->GetQuickAccessControls()->InsertAt(pButton, -1);
    }
    m_pHost->Layout();
    int nVisible = 0;
    for (int i = 0; i < 20; i++)
        nVisible += m_pRibbon->GetQuickAccessControls()->GetAt(i)->IsVisible() ? 1 : 0;
    ASSERT_GE(nVisible, 10) << "the row shows at least ten";

    TypeKey(VK_MENU);
    ASSERT_TRUE(WaitForTips(1));
    TipList expected;
    for (int n = 1; n <= std::min(nVisible, 18); n++)
        expected.push_back(n <= 9 ? std::to_string(n) : "0" + std::to_string(n - 9));
    expected.push_back("H");
    expected.push_back("I");
    EXPECT_EQ(expected, ShownTips());
    EXPECT_EQ("01", ShownTips()[9]);

    TypeKey('2');
    EXPECT_EQ(std::vector<int>{701}, Executed());
    EXPECT_FALSE(m_pRibbon->IsTrackingMode());

    m_pHost->m_notifications.clear();
    Manager()->GetOptions()->bKeyboardTips = FALSE;
    EXPECT_TRUE(m_pRibbon->OnMnemonicKey('3'));
    EXPECT_EQ(std::vector<int>{702}, Executed());
}

// Alt: the tabs' tips; a tab's letter: its groups' tips; the letters of a
// control run it and close keyboard mode.
TEST_F(RibbonKeys, AltTabLetterThenControlLetters)
{
    TypeKey(VK_MENU);
    ASSERT_TRUE(m_pRibbon->IsTrackingMode());
    EXPECT_TRUE(m_pRibbon->GetControlTab()->IsFocused());
    ASSERT_TRUE(WaitForTips(1));
    EXPECT_EQ((TipList{"H", "I"}), ShownTips());

    // The tab tips sit centred under each tab, 9 above its bottom.
    for (int i = 0; i < 2; i++)
    {
        CZMRCommandBarKeyboardTip* pTip = Manager()->GetKeyboardTip(i);
        CRect rcTab = m_pRibbon->GetTab(i)->GetRect(), rcTip;
        m_pRibbon->ClientToScreen(&rcTab);
        pTip->GetWindowRect(&rcTip);
        EXPECT_EQ(rcTab.CenterPoint().x - rcTip.Width() / 2, rcTip.left) << i;
        EXPECT_EQ(rcTab.bottom - 9, rcTip.top) << i;
    }

    TypeKey('I');
    EXPECT_EQ(m_pInsert, m_pRibbon->GetSelectedTab());
    ASSERT_TRUE(WaitForTips(2));
    EXPECT_EQ((TipList{"T"}), ShownTips());
    EXPECT_TRUE(m_pRibbon->IsTrackingMode());

    // Escape goes back to the tabs' tips.
    TypeKey(VK_ESCAPE);
    ASSERT_TRUE(WaitForTips(1));
    EXPECT_EQ((TipList{"H", "I"}), ShownTips());

    TypeKey('H');
    EXPECT_EQ(m_pHome, m_pRibbon->GetSelectedTab());
    ASSERT_TRUE(WaitForTips(2));
    EXPECT_EQ((TipList{"P", "CO", "CU"}), ShownTips());

    // A picture of the ribbon with the tips of its groups laid over it.
    CSize sz;
    std::vector<COLORREF> picture = m_pHost->CaptureFrame(sz);
    CRect rcFrameClient;
    m_pHost->Frame()->GetClientRect(&rcFrameClient);
    m_pHost->Frame()->ClientToScreen(&rcFrameClient);
    for (int i = 0; i < Manager()->GetKeyboardTipCount(); i++)
    {
        CZMRCommandBarKeyboardTip* pTip = Manager()->GetKeyboardTip(i);
        if (!pTip->GetSafeHwnd())
            continue;
        CRect rcTip;
        pTip->GetWindowRect(&rcTip);
        SIZE szTip;
        const std::vector<COLORREF> tip = ReadWindow(pTip->GetSafeHwnd(), szTip, TRUE);
        for (int y = 0; y < szTip.cy; y++)
            for (int x = 0; x < szTip.cx; x++)
            {
                const int px = rcTip.left - rcFrameClient.left + x, py = rcTip.top - rcFrameClient.top + y;
                if (px >= 0 && py >= 0 && px < sz.cx && py < sz.cy)
                    picture[size_t(py * sz.cx + px)] = tip[size_t(y * szTip.cx + x)];
            }
    }
    EXPECT_TRUE(SaveArtifactPng(L"keyboard_tips_ribbon.png", sz.cx, sz.cy,
                                [&](int x, int y) { return picture[size_t(y * sz.cx + x)]; }));

    TypeKey('C');
    EXPECT_EQ((TipList{"CO", "CU"}), ShownTips());
    TypeKey('U');
    EXPECT_EQ(std::vector<int>{503}, Executed());
    EXPECT_FALSE(m_pRibbon->IsTrackingMode());
    EXPECT_FALSE(Manager()->AreKeyboardTipsShown());
}

// A control the program hid keeps its letters, shows no tip, and typing
// them runs nothing.
TEST_F(RibbonKeys, TheLettersOfAControlTheProgramHidRunNothing)
{
    CZMRControl* pCut = m_pHome->GetGroups()->GetAt(0)->GetAt(2);
    ASSERT_EQ(503, pCut->GetID());
    pCut->SetVisible(FALSE);
    m_pHost->Layout();

    TypeKey(VK_MENU);
    ASSERT_TRUE(WaitForTips(1));
    TypeKey('H');
    ASSERT_TRUE(WaitForTips(2));
    EXPECT_EQ((TipList{"P", "CO"}), ShownTips());
    TypeKey('C');
    TypeKey('U');
    EXPECT_TRUE(Executed().empty());
}

// The system button's letter shows beside the tabs' while the button does;
// one the program hid gets no tip, and its letter finds nothing.
TEST_F(RibbonKeys, ASystemButtonTheProgramHidHasNoTip)
{
    CZMRRibbonControlSystemButton* pButton = m_pRibbon->AddSystemButton(800);
    pButton->SetCaption(L"&File");
    pButton->SetFlags(pButton->GetFlags() | zmrFlagManualUpdate);
    for (BOOL bVisible : {TRUE, FALSE})
    {
        SCOPED_TRACE(bVisible ? "shown" : "hidden");
        pButton->SetVisible(bVisible);
        m_pHost->Layout();
        TypeKey(VK_MENU);
        ASSERT_TRUE(WaitForTips(1));
        EXPECT_EQ(bVisible ? TipList({"H", "I", "F"}) : TipList({"H", "I"}), ShownTips());
        if (!bVisible)
        {
            TypeKey('F');
            EXPECT_EQ(TipList({"H", "I"}), ShownTips()) << "no tip took the letter";
        }
        Manager()->CancelTracking();
        Manager()->HideKeyboardTips();
    }
}

// Without tips, a tab's access letter selects it; a tab without "&" is not
// reached by its letter.
TEST_F(RibbonKeys, TabAccessLettersWithoutTips)
{
    Manager()->GetOptions()->bKeyboardTips = FALSE;
    m_pRibbon->SelectTab(1);
    TypeKey(VK_MENU);
    ASSERT_TRUE(m_pRibbon->IsTrackingMode());
    TypeKey('H');
    EXPECT_EQ(m_pHome, m_pRibbon->GetSelectedTab());
    EXPECT_TRUE(m_pRibbon->GetControlTab()->IsFocused());
    Manager()->CancelTracking();

    EXPECT_TRUE(m_pRibbon->OnMnemonicKey('H'));
    m_pRibbon->SelectTab(0);
    EXPECT_FALSE(m_pRibbon->OnMnemonicKey('I')) << "Insert has no access letter";
    EXPECT_EQ(m_pHome, m_pRibbon->GetSelectedTab());
    Manager()->CancelTracking();

    CHeldKeys keys;
    keys.Press(VK_CONTROL);
    CRibbonHost::Pump();
    EXPECT_FALSE(m_pRibbon->OnMnemonicKey(VK_MENU)) << "Ctrl+Alt is not menu mode";
    keys.Release(VK_CONTROL);
}

// Down from the tabs goes into the groups, Right moves along a band and
// wraps at its end, Up comes back to the tabs.
TEST_F(RibbonKeys, ArrowsMoveAcrossTheRibbon)
{
    Manager()->GetOptions()->bKeyboardTips = FALSE;
    TypeKey(VK_MENU);
    ASSERT_TRUE(m_pRibbon->IsTrackingMode());
    ASSERT_EQ(m_pRibbon->GetControlTab(), m_pRibbon->GetControl(m_pRibbon->GetHotIndex()));

    TypeKey(VK_DOWN);
    CZMRControl* pHot = m_pRibbon->GetControl(m_pRibbon->GetHotIndex());
    ASSERT_NE(nullptr, pHot);
    ASSERT_NE(nullptr, pHot->GetRibbonGroup()) << "a control of the groups";

    // Along the band of the group's first control and back to it.
    std::vector<CZMRControl*> visited{pHot};
    for (int i = 0; i < 8 && m_pRibbon->GetTrackingState(); i++)
    {
        TypeKey(VK_RIGHT);
        CZMRControl* pNext = m_pRibbon->GetControl(m_pRibbon->GetHotIndex());
        if (pNext == visited.front())
            break;
        visited.push_back(pNext);
    }
    EXPECT_EQ(visited.front(), m_pRibbon->GetControl(m_pRibbon->GetHotIndex())) << "Right wraps along the band";
    EXPECT_GE(visited.size(), 2u);

    TypeKey(VK_UP);
    EXPECT_EQ(m_pRibbon->GetControlTab(), m_pRibbon->GetControl(m_pRibbon->GetHotIndex()));
    // Above the tabs only the quick-access row may lie; above the top the
    // hot control stays and the key is still taken.
    int nHot = -1;
    for (int i = 0; i < 3 && nHot != m_pRibbon->GetHotIndex(); i++)
    {
        nHot = m_pRibbon->GetHotIndex();
        TypeKey(VK_UP);
    }
    EXPECT_EQ(nHot, m_pRibbon->GetHotIndex());
    EXPECT_TRUE(m_pRibbon->IsTrackingMode());
}

// In keyboard mode the context-menu key opens the hot control's context
// menu at the control's top-left corner; outside keyboard mode the ribbon
// leaves the key to the frame.
TEST_F(RibbonKeys, ContextMenuKeyOpensTheHotControlsMenu)
{
    Manager()->GetOptions()->bKeyboardTips = FALSE;
    m_pHost->m_nRecordMessage = ZMR_WM_RIBBONCONTEXTMENU;
    TypeKey(VK_MENU);
    ASSERT_TRUE(m_pRibbon->IsTrackingMode());
    TypeKey(VK_DOWN);
    CZMRControl* pHot = m_pRibbon->GetControl(m_pRibbon->GetHotIndex());
    ASSERT_NE(nullptr, pHot);
    ASSERT_EQ(501, pHot->GetID());

    CRect rcMenu(0, 0, 0, 0);
    {
        CInMenuStep inMenu(
            [&] {
                CZMRMouseManager* pMouseManager = CZMRMouseManager::FindThreadMouseManager();
                if (CZMRCommandBar* pMenu = pMouseManager->GetLastTracked(); pMenu && pMenu != m_pRibbon)
                    pMenu->GetWindowRect(&rcMenu);
                pMouseManager->CloseAllTracked();
            },
            50);
        TypeKey(VK_APPS);
        // The menu's loop may start only once the key's messages are read.
        for (int i = 0; i < 20 && CInMenuStep::Pending(); i++)
        {
            ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
            CRibbonHost::Pump();
        }
    }

    ASSERT_EQ(1u, m_pHost->m_frameMessages.size()) << "the ribbon's context menu was made once";
    ASSERT_FALSE(rcMenu.IsRectEmpty()) << "a menu was tracked";
    CRect rcHot = pHot->GetRect();
    m_pRibbon->ClientToScreen(&rcHot);
    EXPECT_EQ(rcHot.TopLeft(), rcMenu.TopLeft());

    // Outside keyboard mode nothing of the ribbon's opens.
    Manager()->CancelTracking();
    m_pHost->m_frameMessages.clear();
    TypeKey(VK_APPS);
    EXPECT_TRUE(m_pHost->m_frameMessages.empty());
}

// In keyboard mode without tips, the wheel moves the selection along the
// tabs: towards the user to the next, away to the one before; with tips
// shown, or outside keyboard mode, it leaves the tabs alone.
TEST_F(RibbonKeys, WheelStepsThroughTheTabsInKeyboardMode)
{
    Manager()->GetOptions()->bKeyboardTips = FALSE;
    CTestInput::MoveTo(m_pRibbon->GetSafeHwnd(), m_pRibbon->GetGroupsRect().CenterPoint());
    CRibbonHost::Pump();
    auto wheel = [](int nDelta) {
        CTestInput::Wheel(nDelta);
        CRibbonHost::Pump();
    };
    wheel(-120);
    EXPECT_EQ(m_pHome, m_pRibbon->GetSelectedTab()) << "not in keyboard mode";

    TypeKey(VK_MENU);
    ASSERT_TRUE(m_pRibbon->IsTrackingMode());
    const struct
    {
        int nDelta;
        CZMRRibbonTab* pSelected;
    } steps[] = {{-120, m_pInsert}, {-120, m_pInsert}, {120, m_pHome}, {120, m_pHome}, {-240, m_pInsert}};
    for (const auto& step : steps)
    {
        wheel(step.nDelta);
        EXPECT_EQ(step.pSelected, m_pRibbon->GetSelectedTab()) << step.nDelta;
    }
    EXPECT_TRUE(m_pRibbon->IsTrackingMode());
    Manager()->CancelTracking();

    Manager()->GetOptions()->bKeyboardTips = TRUE;
    m_pRibbon->SelectTab(0);
    TypeKey(VK_MENU);
    ASSERT_TRUE(WaitForTips(1));
    wheel(-120);
    EXPECT_EQ(m_pHome, m_pRibbon->GetSelectedTab()) << "tips shown";
}
} // namespace

// Where a group control's tip stands: below the groups for a control in the
// caption strip; at the caption strip's top for a tall large button or (at
// its right edge) a gallery; else 11 px in, at the group's top, middle or
// caption strip by the third of the group the control's centre lies in;
// check boxes 6 px in, combo boxes and edits of automatic style centred.
TEST_F(RibbonKeys, TheAnchorOfAGroupControlsTip)
{
    CZMRRibbonGroup* pGroup = m_pHome->GetGroups()->GetAt(0);
    const CRect rcGroup = pGroup->GetRect();
    const int T = rcGroup.top, B = rcGroup.bottom;
    const int K = static_cast<CZMRRibbonTheme*>(m_pHost->PaintManager())->GetGroupCaptionHeight();
    const int F = B - K - T + 2;
    const CRect G = m_pRibbon->GetGroupsRect();
    ASSERT_GT(F, 30);
    const int L = rcGroup.left + 4, cx = 40;

    CZMRControlButton button;
    CZMRControlCheckBox checkBox;
    CZMRControlComboBox comboBox;
    CZMRControlEdit edit;
    CZMRControlGallery gallery;
    for (CZMRControl* pSource : std::initializer_list<CZMRControl*>{&button, &checkBox, &comboBox, &edit, &gallery})
    {
        pSource->SetCaption(L"Tip");
        pGroup->InsertControl(pSource, -1);
    }
    CZMRControl* pButton = pGroup->GetAt(3);
    CZMRControl* pCheckBox = pGroup->GetAt(4);
    CZMRControl* pComboBox = pGroup->GetAt(5);
    CZMRControl* pEdit = pGroup->GetAt(6);
    CZMRControl* pGallery = pGroup->GetAt(7);
    const int nTop = T + F / 3, nBottom = T + 2 * F / 3;   // the thirds
    const int yMiddle = (T + B - K + 2) / 2 - 1;
    struct
    {
        const char* name;
        CZMRControl* pControl;
        int nStyle;
        CRect rc;
        CPoint ptAnchor;
        DWORD dwAlign;
    } const cases[] = {
        {"top third", pButton, 0, CRect(L, nTop - 11, L + cx, nTop + 9), CPoint(L + 11, T + 2), 4},
        {"centre on the first third's line", pButton, 0, CRect(L, nTop - 10, L + cx, nTop + 10), CPoint(L + 11, yMiddle),
         4},
        {"centre on the second third's line", pButton, 0, CRect(L, nBottom - 10, L + cx, nBottom + 10),
         CPoint(L + 11, yMiddle), 4},
        {"bottom third", pButton, 0, CRect(L, nBottom - 9, L + cx, nBottom + 11), CPoint(L + 11, B - K), 4},
        {"ending at the caption strip", pButton, 0, CRect(L, B - K - 18, L + cx, B - K + 2), CPoint(L + 11, B - K), 4},
        {"reaching into the caption strip", pButton, 0, CRect(L, B - K - 17, L + cx, B - K + 3),
         CPoint(L + cx / 2, G.bottom - 6), 1},
        {"large and taller than half", pButton, 4, CRect(L, T + 2, L + cx, T + 3 + F / 2),
         CPoint(L + cx / 2, B - K), 5},
        {"large, half as tall", pButton, 4, CRect(L, T + 2, L + cx, T + 2 + F / 2), CPoint(L + 11, T + 2), 4},
        {"gallery", pGallery, 0, CRect(L, T + 2, L + 3 * cx, T + 50), CPoint(L + 3 * cx, B - K), 5},
        {"check box", pCheckBox, 0, CRect(L, T + 2, L + cx, T + 22), CPoint(L + 6, T + 2), 4},
        {"combo box", pComboBox, 0, CRect(L, T + 2, L + 2 * cx, T + 24), CPoint(L + cx, T + 2), 5},
        {"edit", pEdit, 0, CRect(L, T + 2, L + 2 * cx, T + 24), CPoint(L + cx, T + 2), 5},
        {"edit of another style", pEdit, 3, CRect(L, T + 2, L + 2 * cx, T + 24), CPoint(L + 11, T + 2), 4},
    };
    for (const auto& c : cases)
    {
        c.pControl->SetStyle(c.nStyle);
        c.pControl->SetRect(c.rc);
        m_pRibbon->CreateControlTip(c.pControl, nullptr, TRUE);
        ASSERT_EQ(1, Manager()->GetKeyboardTipCount()) << c.name;
        CZMRCommandBarKeyboardTip* pTip = Manager()->GetKeyboardTip(0);
        EXPECT_EQ(c.ptAnchor, pTip->GetAnchor()) << c.name;
        EXPECT_EQ(c.dwAlign, pTip->GetAlign()) << c.name;
        EXPECT_EQ(c.pControl, pTip->GetOwner()) << c.name;
        Manager()->HideKeyboardTips();
    }

    // Visible only inside the groups band of a shown group.
    pButton->SetStyle(0);
    pButton->SetRect(CRect(L, T + 2, L + cx, T + 22));
    m_pRibbon->CreateControlTip(pButton, L"Z", TRUE);
    m_pRibbon->CreateControlTip(pButton, nullptr, FALSE);
    pButton->SetRect(CRect(G.right - 10, T + 2, G.right + 30, T + 22));
    m_pRibbon->CreateControlTip(pButton, nullptr, TRUE);
    ASSERT_EQ(3, Manager()->GetKeyboardTipCount());
    EXPECT_TRUE(Manager()->GetKeyboardTip(0)->IsTipVisible());
    EXPECT_EQ(CString(L"Z"), Manager()->GetKeyboardTip(0)->GetExplicitTip());
    EXPECT_FALSE(Manager()->GetKeyboardTip(1)->IsTipVisible()) << "the group is not shown";
    EXPECT_FALSE(Manager()->GetKeyboardTip(2)->IsTipVisible()) << "scrolled out of the band";
    Manager()->HideKeyboardTips();

    // No tip: outside a group, skipped by the keyboard, or nothing to show.
    CZMRControl* pLoose = m_pRibbon->GetControls()->AddControl(new CZMRControlButton, 900);
    pLoose->SetCaption(L"Loose");
    m_pRibbon->CreateControlTip(pLoose, nullptr, TRUE);
    pButton->SetFlags(pButton->GetFlags() | zmrFlagSkipFocus);
    m_pRibbon->CreateControlTip(pButton, nullptr, TRUE);
    pButton->SetFlags(pButton->GetFlags() & ~DWORD(zmrFlagSkipFocus));
    pButton->SetCaption(L"");
    m_pRibbon->CreateControlTip(pButton, nullptr, TRUE);
    EXPECT_EQ(0, Manager()->GetKeyboardTipCount());
}

// A field of the selected tab's group, typed into, leaves the view while it
// has the focus: another tab clicked, or chosen with its access letter typed
// in the field, or the ribbon minimized by a double click on its tab. The
// field gives the focus up: the keys typed next go back where the focus came
// from, not into the hidden field, the thread's count of focused fields goes
// down once, and the ribbon takes Alt and hot-tracks the pointer again.
TEST_F(RibbonKeys, AFieldWhoseGroupLeavesTheViewGivesTheFocusUp)
{
    m_pInsert->SetCaption(L"&Insert");
    Manager()->GetOptions()->bKeyboardTips = FALSE;
    CZMRRibbonGroup* pClipboard = m_pHome->GetGroups()->GetAt(0);
    const auto onRibbon = [this](CPoint pt) {
        m_pRibbon->ClientToScreen(&pt);
        return pt;
    };
    const auto clickInsert = [&] { Click(onRibbon(m_pInsert->GetRect().CenterPoint())); };
    const auto typeInsertLetter = [] {
        CHeldKeys keys;
        keys.Press(VK_MENU);
        CRibbonHost::Pump();
        keys.Type('I');
        CRibbonHost::Pump();
    };
    const auto doubleClickHome = [&] { Click(onRibbon(m_pHome->GetRect().CenterPoint()), 2); };
    const struct
    {
        const char* pszWay;
        bool bCombo;
        std::function<void()> hide;
    } ways[] = {
        {"an edit's tab left for another clicked", false, clickInsert},
        {"a combo box's tab left for another clicked", true, clickInsert},
        {"an edit's tab left for another whose access letter is typed in it", false, typeInsertLetter},
        {"a combo box's tab left for another whose access letter is typed in it", true, typeInsertLetter},
        {"the ribbon minimized by a double click on an edit's tab", false, doubleClickHome},
        {"the ribbon minimized by a double click on a combo box's tab", true, doubleClickHome},
    };
    CZMRMouseManager* pMouseManager = CZMRMouseManager::GetThreadMouseManager();
    for (const auto& way : ways)
    {
        SCOPED_TRACE(way.pszWay);
        pMouseManager->m_nFocusCount = 0;
        CZMRControl* pField = AddField(way.bCombo, 120);
        m_pHost->Layout();
        CWnd* pWindow = FieldWindow(pField);
        ASSERT_TRUE(pWindow && pWindow->GetSafeHwnd());
        const HWND hWndBefore = ::GetFocus();
        CRect rcWindow;
        pWindow->GetWindowRect(rcWindow);
        Click(rcWindow.CenterPoint());
        ASSERT_TRUE(pField->IsFocused());
        ASSERT_EQ(1, pMouseManager->m_nFocusCount);
        TypeKey('A');
        const std::wstring strTyped = FieldText(pField);
        ASSERT_FALSE(strTyped.empty()) << "the field took no keys";

        way.hide();
        ASSERT_FALSE(::IsWindowVisible(pWindow->GetSafeHwnd())) << "the way did not hide the field";
        // Out of the keyboard mode the access letter left the ribbon in.
        Manager()->CancelTracking();
        CRibbonHost::Pump();
        TypeKey('B');
        EXPECT_EQ(hWndBefore, ::GetFocus()) << "the keys go back where they came from";
        EXPECT_FALSE(pField->IsFocused());
        EXPECT_EQ(0, pMouseManager->m_nFocusCount) << "given back, once";
        EXPECT_EQ(strTyped, FieldText(pField)) << "typed into the hidden field";

        m_pRibbon->SetMinimized(FALSE);
        m_pRibbon->SelectTab(0);
        m_pHost->Layout();
        {
            // Alt the ribbon does not take opens the frame's system menu,
            // whose loop waits for keys: a timer ends it.
            const UINT_PTR nCloser = ::SetTimer(nullptr, 0, 300, [](HWND, UINT, UINT_PTR, DWORD) { ::EndMenu(); });
            TypeKey(VK_MENU);
            ::KillTimer(nullptr, nCloser);
        }
        EXPECT_TRUE(m_pRibbon->IsTrackingMode()) << "Alt";
        Manager()->CancelTracking();
        CRibbonHost::Pump();
        CZMRControl* pPaste = pClipboard->GetAt(0);
        CRect rcFrame;
        m_pHost->Frame()->GetClientRect(rcFrame);
        CTestInput::MoveTo(m_pHost->Frame()->GetSafeHwnd(), CPoint(rcFrame.CenterPoint().x, rcFrame.bottom - 20));
        CRibbonHost::Pump();
        CTestInput::MoveTo(onRibbon(pPaste->GetRect().CenterPoint()));
        CRibbonHost::Pump();
        EXPECT_EQ(pPaste->GetIndex(), m_pRibbon->GetHotIndex()) << "hot tracking";

        pClipboard->Remove(pField);
        m_pHost->Layout();
        ::SetFocus(hWndBefore);
        CRibbonHost::Pump();
    }
}

// A field of the selected tab's group has the focus (clicked into, or given
// it by the program with the pointer away) and is typed into; then the frame
// becomes smaller than the ribbon's smallest frame (its bottom or right edge
// dragged, or the program sizes it): the ribbon hides itself with its field,
// though no window of the field is hidden. The field gives the focus up: the
// keys typed next go back where the focus came from, and the count goes down
// once.
TEST_F(RibbonKeys, AFieldOfARibbonThatHidesItselfBySizeGivesTheFocusUp)
{
    CZMRRibbonGroup* pClipboard = m_pHome->GetGroups()->GetAt(0);
    CZMRMouseManager* pMouseManager = CZMRMouseManager::GetThreadMouseManager();
    enum Shrink
    {
        dragBottom,   // the frame's bottom edge dragged up
        dragRight,    // its right edge dragged left
        lower,        // the program makes the frame lower
        narrower      // the program makes it narrower
    };
    const struct
    {
        const char* pszWay;
        bool bCombo;
        bool bFocusByProgram;   // else clicked into
        Shrink nShrink;
    } ways[] = {
        {"an edit clicked into, the frame's bottom edge dragged up", false, false, dragBottom},
        {"a combo box clicked into, the frame's bottom edge dragged up", true, false, dragBottom},
        {"an edit clicked into, the frame's right edge dragged left", false, false, dragRight},
        {"an edit clicked into, the program makes the frame lower", false, false, lower},
        {"a combo box clicked into, the program makes the frame narrower", true, false, narrower},
        {"an edit given the focus by the program, which makes the frame lower", false, true, lower},
        {"a combo box given the focus by the program, which makes the frame narrower", true, true, narrower},
    };
    for (const auto& way : ways)
    {
        SCOPED_TRACE(way.pszWay);
        pMouseManager->m_nFocusCount = 0;
        m_pHost->Frame()->SetWindowPos(nullptr, 0, 0, 800, 400, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        m_pRibbon->SelectTab(0);
        m_pHost->Layout();
        CZMRControl* pField = AddField(way.bCombo, 100);
        m_pHost->Layout();
        CRibbonHost::Pump();
        CWnd* pWindow = FieldWindow(pField);
        ASSERT_TRUE(pWindow && pWindow->GetSafeHwnd()) << "the ribbon is not back";
        const HWND hWndField = pWindow->GetSafeHwnd();
        const HWND hWndBefore = ::GetFocus();
        if (way.bFocusByProgram)
        {
            CTestInput::MoveTo(CPoint(::GetSystemMetrics(SM_CXSCREEN) - 5, ::GetSystemMetrics(SM_CYSCREEN) - 5));
            CRibbonHost::Pump();
            ::SetFocus(hWndField);
        }
        else
        {
            CRect rc;
            ::GetWindowRect(hWndField, &rc);
            Click(rc.CenterPoint());
        }
        CRibbonHost::Pump();
        ASSERT_TRUE(pField->IsFocused());
        TypeKey('A');
        const std::wstring strTyped = FieldText(pField);
        ASSERT_FALSE(strTyped.empty()) << "the field took no keys";

        // 250 is the ribbon's smallest frame, high and wide.
        const bool bBottom = way.nShrink == dragBottom || way.nShrink == lower;
        CRect rcFrame;
        m_pHost->Frame()->GetWindowRect(rcFrame);
        if (way.nShrink == lower || way.nShrink == narrower)
        {
            m_pHost->Frame()->SetWindowPos(nullptr, 0, 0, bBottom ? 800 : 230, bBottom ? 200 : 400,
                                           SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
        else
        {
            const CPoint ptEdge = bBottom ? CPoint(rcFrame.CenterPoint().x, rcFrame.bottom - 2)
                                          : CPoint(rcFrame.right - 2, rcFrame.CenterPoint().y);
            ASSERT_EQ(m_pHost->Frame()->SendMessage(WM_NCHITTEST, 0, MAKELPARAM(ptEdge.x, ptEdge.y)),
                      bBottom ? HTBOTTOM : HTRIGHT);
            CTestInput::MoveTo(ptEdge);
            CRibbonHost::Pump();
            // All at once: the system's sizing loop starts inside the press.
            CTestInput::Button(VK_LBUTTON, true);
            CTestInput::MoveTo(bBottom ? CPoint(ptEdge.x, rcFrame.top + 200) : CPoint(rcFrame.left + 230, ptEdge.y));
            CTestInput::Button(VK_LBUTTON, false);
        }
        // The frame lays its bars out again after the ribbon's change of mind.
        for (int i = 0; i < 6; i++)
        {
            ::Sleep(30);
            CRibbonHost::Pump();
        }
        CRect rcRibbon;
        m_pRibbon->GetWindowRect(rcRibbon);
        ASSERT_EQ(0, rcRibbon.Height()) << "the ribbon did not hide itself";
        TypeKey('B');
        EXPECT_EQ(hWndBefore, ::GetFocus()) << "the keys go back where they came from";
        EXPECT_FALSE(pField->IsFocused());
        EXPECT_EQ(0, pMouseManager->m_nFocusCount) << "given back, once";
        EXPECT_EQ(strTyped, FieldText(pField)) << "typed into the field out of view";

        Manager()->CancelTracking();
        CRibbonHost::Pump();
        pClipboard->Remove(pField);
        ::SetFocus(hWndBefore);
        CRibbonHost::Pump();
    }
    m_pHost->Frame()->SetWindowPos(nullptr, 0, 0, 800, 400, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// A field of the ribbon clicked into and typed into; the user moves the
// pointer off the ribbon, over the frame, and types on: the keys still go
// into the field, as they do into a tool bar's.
TEST_F(RibbonKeys, AFieldKeepsTheFocusWhileThePointerLeavesTheRibbon)
{
    CZMRRibbonGroup* pClipboard = m_pHome->GetGroups()->GetAt(0);
    CZMRMouseManager* pMouseManager = CZMRMouseManager::GetThreadMouseManager();
    for (const bool bCombo : {false, true})
    {
        SCOPED_TRACE(bCombo ? "a combo box" : "an edit");
        pMouseManager->m_nFocusCount = 0;
        CZMRControl* pField = AddField(bCombo, 100);
        m_pHost->Layout();
        const HWND hWndField = FieldWindow(pField)->GetSafeHwnd();
        const HWND hWndBefore = ::GetFocus();
        CRect rc;
        ::GetWindowRect(hWndField, &rc);
        Click(rc.CenterPoint());
        ASSERT_TRUE(pField->IsFocused());
        TypeKey('A');
        ASSERT_TRUE(RestThePointerBelowTheRibbon()) << "the ribbon never heard the pointer leave";
        TypeKey('B');
        EXPECT_EQ(hWndField, ::GetFocus()) << "the field lost the focus as the pointer left the ribbon";
        EXPECT_TRUE(pField->IsFocused());
        EXPECT_EQ(1, pMouseManager->m_nFocusCount);
        EXPECT_EQ(L"ab", FieldText(pField));

        Manager()->CancelTracking();
        pClipboard->Remove(pField);
        ::SetFocus(hWndBefore);
        pMouseManager->m_nFocusCount = 0;
        CRibbonHost::Pump();
    }
}

// A field of the Home tab's group clicked into from a view and typed into;
// then something ends the ribbon's menu mode without taking the focus: the
// frame's caption or border clicked, its edge dragged, the selected tab
// clicked, the program selecting the tab or minimizing the ribbon and
// putting it back at once. The field keeps the focus and the keys, and works
// as it does in menu mode: Escape brings back the text it had as the focus
// came and gives the focus back to the view, the count goes down once, and
// the ribbon takes Alt and hot-tracks the pointer again.
TEST_F(RibbonKeys, AFieldThatKeepsTheFocusOutOfMenuModeGivesItBackByEscape)
{
    Manager()->GetOptions()->bKeyboardTips = FALSE;
    CZMRRibbonGroup* pClipboard = m_pHome->GetGroups()->GetAt(0);
    CZMRMouseManager* pMouseManager = CZMRMouseManager::GetThreadMouseManager();
    CFrameHost* pFrame = m_pHost->Frame();
    const HWND hWndView = AddDocumentView();
    ASSERT_NE(hWndView, nullptr);
    CRect rcFrame;
    pFrame->GetWindowRect(rcFrame);
    // The system's move or sizing loop runs inside the press: the release
    // comes from inside it.
    const auto drag = [pFrame](CPoint pt, LRESULT nHit, CPoint ptTo) {
        ASSERT_EQ(pFrame->SendMessage(WM_NCHITTEST, 0, MAKELPARAM(pt.x, pt.y)), nHit);
        CInputScript script;
        script.PressAndPlay(pt, {MoveTo(ptTo), Do(CInputStep::release)}, nullptr);
        CRibbonHost::Pump();
    };
    const CPoint ptCaption(rcFrame.left + 150,
                           rcFrame.top + ::GetSystemMetrics(SM_CYFRAME) + ::GetSystemMetrics(SM_CYCAPTION) / 2);
    const CPoint ptBorder(rcFrame.right - 2, rcFrame.CenterPoint().y);
    const struct
    {
        const char* pszWay;
        std::function<void()> end;
    } ways[] = {
        {"the frame's caption clicked", [&] { drag(ptCaption, HTCAPTION, ptCaption); }},
        {"the frame's border clicked", [&] { drag(ptBorder, HTRIGHT, ptBorder); }},
        {"the frame's edge dragged", [&] { drag(ptBorder, HTRIGHT, ptBorder + CSize(40, 0)); }},
        {"the selected tab clicked",
         [&] {
             CPoint pt = m_pHome->GetRect().CenterPoint();
             m_pRibbon->ClientToScreen(&pt);
             Click(pt);
         }},
        {"the program selects the tab", [&] { m_pRibbon->SelectTab(0); }},
        {"the program minimizes the ribbon and puts it back",
         [&] {
             m_pRibbon->SetMinimized(TRUE);
             m_pRibbon->SetMinimized(FALSE);
         }},
    };
    for (const bool bCombo : {false, true})
    {
        for (const auto& way : ways)
        {
            SCOPED_TRACE(std::string(bCombo ? "a combo box: " : "an edit: ") + way.pszWay);
            pMouseManager->m_nFocusCount = 0;
            pFrame->SetWindowPos(nullptr, 0, 0, rcFrame.Width(), rcFrame.Height(),
                                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
            CZMRControl* pField = AddField(bCombo, 100);
            m_pHost->Layout();
            ::SetFocus(hWndView);
            CRibbonHost::Pump();
            ASSERT_EQ(hWndView, ::GetFocus());
            const HWND hWndField = FieldWindow(pField)->GetSafeHwnd();
            CRect rc;
            ::GetWindowRect(hWndField, &rc);
            Click(rc.CenterPoint());
            ASSERT_TRUE(pField->IsFocused());
            TypeKey('A');

            way.end();
            CRibbonHost::Pump();
            ASSERT_FALSE(m_pRibbon->IsTrackingMode()) << "the way left the ribbon in menu mode";
            ASSERT_EQ(hWndField, ::GetFocus()) << "the way took the focus";
            TypeKey('B');
            EXPECT_EQ(L"ab", FieldText(pField));
            TypeKey(VK_ESCAPE);
            EXPECT_EQ(hWndView, ::GetFocus()) << "Escape gives the focus back where it came from";
            EXPECT_FALSE(pField->IsFocused());
            EXPECT_EQ(0, pMouseManager->m_nFocusCount) << "given back, once";
            EXPECT_EQ(L"", FieldText(pField)) << "Escape brings back the text the field had as the focus came";

            {
                // Alt the ribbon does not take opens the frame's system menu,
                // whose loop waits for keys: a timer ends it.
                const UINT_PTR nCloser = ::SetTimer(nullptr, 0, 300, [](HWND, UINT, UINT_PTR, DWORD) { ::EndMenu(); });
                TypeKey(VK_MENU);
                ::KillTimer(nullptr, nCloser);
            }
            EXPECT_TRUE(m_pRibbon->IsTrackingMode()) << "Alt";
            Manager()->CancelTracking();
            CRibbonHost::Pump();
            CZMRControl* pPaste = pClipboard->GetAt(0);
            CRect rcClient;
            pFrame->GetClientRect(rcClient);
            CTestInput::MoveTo(pFrame->GetSafeHwnd(), CPoint(rcClient.CenterPoint().x, rcClient.bottom - 20));
            CRibbonHost::Pump();
            CPoint ptPaste = pPaste->GetRect().CenterPoint();
            m_pRibbon->ClientToScreen(&ptPaste);
            CTestInput::MoveTo(ptPaste);
            CRibbonHost::Pump();
            EXPECT_EQ(pPaste->GetIndex(), m_pRibbon->GetHotIndex()) << "hot tracking";

            pClipboard->Remove(pField);
            m_pHost->Layout();
            CRibbonHost::Pump();
        }
    }
    pFrame->SetWindowPos(nullptr, 0, 0, rcFrame.Width(), rcFrame.Height(), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// A command the keys choose on the ribbon (a button by its tips, a
// quick-access control by its digit, a field's Enter in menu mode and kept
// out of it) runs once its key left the
// thread's queue: a dialog it opens reads only the keys typed into it, and a
// handler that runs the thread's messages runs once.
TEST_F(RibbonKeys, ACommandTheKeysChooseRunsAfterItsKey)
{
    using namespace KeyCommandSupport;
    CZMRControl* pField = AddField(false, 100);
    auto* pQuick = new CSmallButton;
    pQuick->SetID(700);
    pQuick->SetCaption(L"Q");
    pQuick->SetFlags(pQuick->GetFlags() | zmrFlagManualUpdate);
    m_pRibbon->GetQuickAccessControls()->InsertAt(pQuick, -1);
    m_pHost->Layout();
    CFrameHost* pFrame = m_pHost->Frame();
    CRect rcFrame;
    pFrame->GetWindowRect(rcFrame);
    const auto clickIntoTheField = [&] {
        CRect rc;
        ::GetWindowRect(FieldWindow(pField)->GetSafeHwnd(), &rc);
        Click(rc.CenterPoint());
        ASSERT_TRUE(pField->IsFocused());
        TypeKey('A');
    };
    const struct
    {
        const char* pszKey;
        int nId;
        std::function<void()> choose;
    } rows[] = {
        {"Paste by its tips", 501,
         [&] {
             TypeKey(VK_MENU);
             ASSERT_TRUE(WaitForTips(1));
             TypeKey('H');
             ASSERT_TRUE(WaitForTips(2));
             TypeKey('P');
         }},
        {"the first quick-access control by its digit", 700,
         [&] {
             TypeKey(VK_MENU);
             ASSERT_TRUE(WaitForTips(1));
             TypeKey('1');
         }},
        {"a field's Enter in menu mode", 540,
         [&] {
             clickIntoTheField();
             TypeKey(VK_RETURN);
         }},
        {"a field's Enter, the field kept out of menu mode by a click on the frame's caption", 540,
         [&] {
             clickIntoTheField();
             const CPoint ptCaption(rcFrame.left + 150, rcFrame.top + ::GetSystemMetrics(SM_CYFRAME) +
                                                            ::GetSystemMetrics(SM_CYCAPTION) / 2);
             ASSERT_EQ(pFrame->SendMessage(WM_NCHITTEST, 0, MAKELPARAM(ptCaption.x, ptCaption.y)), HTCAPTION);
             CInputScript script;
             script.PressAndPlay(ptCaption, {MoveTo(ptCaption), Do(CInputStep::release)}, nullptr);
             CRibbonHost::Pump();
             ASSERT_FALSE(m_pRibbon->IsTrackingMode());
             TypeKey(VK_RETURN);
         }},
    };
    CCommandProbe probe;
    int nCommandId = 0;
    m_pHost->m_answer = [&](const CRibbonHost::CNotification& n) -> LRESULT {
        if (n.nCode != ZMR_CN_EXECUTE || !n.pControl || n.pControl->GetID() != nCommandId)
            return 0;
        probe.Run(pFrame->GetSafeHwnd());
        return 1;
    };
    for (const auto& row : rows)
    {
        ChooseWithEachKind(
            row.pszKey, probe, nCommandId, row.nId,
            [&] {
                ::SetForegroundWindow(pFrame->GetSafeHwnd());
                pFrame->SetFocus();
                CRibbonHost::Pump();
                row.choose();
                CRibbonHost::Pump();
            },
            [&] {
                Manager()->CancelTracking();
                if (pField->IsFocused())
                    pField->SetFocused(FALSE);
                CRibbonHost::Pump();
            });
    }
    m_pHost->m_answer = nullptr;
}

// A field of the Home tab's group clicked into from a view and typed into,
// in the ribbon's menu mode or kept out of it by a click on the frame's
// caption; then Alt+H typed into it. The field gives the focus back to the
// view, once; a ribbon left out of menu mode on the way keeps no focused tab
// strip and shows no tips, which no key would reach.
TEST_F(RibbonKeys, AltAndATabsLetterInAFieldLeaveNothingOfMenuModeBehindOutOfIt)
{
    CZMRRibbonGroup* pClipboard = m_pHome->GetGroups()->GetAt(0);
    CZMRMouseManager* pMouseManager = CZMRMouseManager::GetThreadMouseManager();
    const HWND hWndView = AddDocumentView();
    ASSERT_NE(hWndView, nullptr);
    for (const bool bTips : {false, true})
    {
        for (const bool bKept : {false, true})
        {
            for (const bool bCombo : {false, true})
            {
                SCOPED_TRACE(std::string(bCombo ? "a combo box" : "an edit") +
                             (bKept ? " kept out of menu mode" : " in menu mode") +
                             (bTips ? ", keyboard tips on" : ", keyboard tips off"));
                Manager()->GetOptions()->bKeyboardTips = bTips;
                pMouseManager->m_nFocusCount = 0;
                CZMRControl* pField = AddField(bCombo, 100);
                m_pHost->Layout();
                ::SetFocus(hWndView);
                CRibbonHost::Pump();
                CRect rc;
                ::GetWindowRect(FieldWindow(pField)->GetSafeHwnd(), &rc);
                Click(rc.CenterPoint());
                ASSERT_TRUE(pField->IsFocused());
                TypeKey('A');
                if (bKept)
                {
                    ClickCaption(m_pHost->Frame()->GetSafeHwnd());
                    CRibbonHost::Pump();
                    ASSERT_FALSE(m_pRibbon->IsTrackingMode());
                    ASSERT_EQ(FieldWindow(pField)->GetSafeHwnd(), ::GetFocus());
                }
                // The pointer rests over the view, and the ribbon heard it
                // leave: nothing the mouse does afterwards makes the strip
                // hot or takes it from there.
                ASSERT_TRUE(RestThePointerBelowTheRibbon()) << "the ribbon never heard the pointer leave";
                {
                    CHeldKeys keys;
                    keys.Press(VK_MENU);
                    keys.Type('H');
                }
                CRibbonHost::Pump();
                EXPECT_EQ(m_pHome, m_pRibbon->GetSelectedTab());
                EXPECT_FALSE(pField->IsFocused());
                EXPECT_EQ(0, pMouseManager->m_nFocusCount) << "given back, once";
                EXPECT_EQ(hWndView, ::GetFocus());
                if (!m_pRibbon->IsTrackingMode())
                {
                    EXPECT_FALSE(m_pRibbon->GetControlTab()->IsFocused()) << "the tab strip stays focused";
                    EXPECT_EQ(TipList{}, ShownTips()) << "tips left showing";
                }

                Manager()->CancelTracking();
                pClipboard->Remove(pField);
                m_pHost->Layout();
                CRibbonHost::Pump();
            }
        }
    }
}
