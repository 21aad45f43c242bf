// The combo box on a bar: its edit part, completion from the list, the keys,
// the drop-down list opened and closed by mouse and keys, and its saved keys.
#include "BarTestSupport.h"
#include "ToolBarTestSupport.h"
#include "CZMRControlComboBox.h"
#include "CZMRControlComboBoxEditCtrl.h"
#include "CZMRControlComboBoxGalleryPopupBar.h"
#include "CZMRControlComboBoxList.h"
#include "CZMRControlAction.h"
#include "CZMRControlGallery.h"
#include "CZMRControlGalleryItems.h"
#include "CZMRMouseManager.h"
#include "CZMRToolBar.h"
#include "MemoryPropStore.h"
#include "tests/core/ArchiveStreams.h"
#include "CZMRPropExchangeArchive.h"
#include "CZMRSectionScope.h"
#include "CTestInput.h"
#include "ArtifactPng.h"
#include "AllocationFaults.h"
#include "PixelCanvas.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace
{
const COLORREF clrListFrame = RGB(200, 0, 200);   // index 43
const COLORREF clrWindow = RGB(255, 255, 255);
const COLORREF clrGrayText = RGB(0, 150, 0);
const COLORREF clrWindowText = RGB(160, 0, 0);
const COLORREF clrHighlight = RGB(0, 0, 200);
const COLORREF clrHighlightText = RGB(250, 250, 0);

// A window's pixels with its frame.
std::vector<COLORREF> ReadWholeWindow(HWND hWnd, CSize& sz)
{
    CRect rc;
    ::GetWindowRect(hWnd, &rc);
    sz = rc.Size();
    HDC hdcWnd = ::GetWindowDC(hWnd);
    std::vector<COLORREF> pixels;
    for (int y = 0; y < sz.cy; y++)
        for (int x = 0; x < sz.cx; x++)
            pixels.push_back(::GetPixel(hdcWnd, x, y));
    ::ReleaseDC(hWnd, hdcWnd);
    return pixels;
}

class CComboTheme : public CClassicColoursTheme
{
public:
    CComboTheme()
    {
        const int indices[] = {43, COLOR_WINDOW, COLOR_GRAYTEXT, COLOR_WINDOWTEXT, COLOR_HIGHLIGHT, COLOR_HIGHLIGHTTEXT};
        const COLORREF colours[] = {clrListFrame, clrWindow, clrGrayText, clrWindowText, clrHighlight, clrHighlightText};
        SetColors(6, indices, colours);
    }
};

// A tool bar of the manager with a combo box in drop-down mode that
// completes from its list.
class ComboOnToolBar : public BarSiteTest
{
protected:
    void SetUp() override
    {
        BarSiteTest::SetUp();
        CComboTheme* pTheme = new CComboTheme;
        m_pManager->SetPaintManager(pTheme);
        pTheme->InternalRelease();
        m_pSite->m_answer = [this](const CRecordingSiteFrame::CMessage& msg) -> LRESULT {
            if (msg.nMessage == ZMR_WM_CONTROLNOTIFY)
            {
                const NMZMRCONTROL* pNotify = reinterpret_cast<const NMZMRCONTROL*>(msg.lParam);
                m_codes.push_back(int(pNotify->hdr.code));
                if (m_onNotify)
                    m_onNotify(int(pNotify->hdr.code), pNotify->pControl);
            }
            return 0;
        };
        AddBar();
    }
    // The fixture's tool bar: a button (10) and the combo box.
    void AddBar()
    {
        m_pBar = m_pManager->AddToolBar(L"Find", 1);
        m_pBar->GetControls()->Add(zmrControlButton, 10);
        AddCombo();
        m_pSite->SetFocus();
        Layout();
    }
    // The combo box of the fixture, at the end of the bar: in drop-down
    // mode, completing from its list.
    void AddCombo()
    {
        m_pCombo = static_cast<CZMRControlComboBox*>(m_pBar->GetControls()->Add(zmrControlComboBox, 88));
        m_pCombo->SetWidth(140);
        // The site has no handler for the command: no update may disable it.
        m_pCombo->SetFlags(zmrFlagManualUpdate);
        m_pCombo->SetDropDownMode(TRUE);
        m_pCombo->SetAutoComplete(TRUE);
        m_pCombo->SetEditHint(L"Find");
        for (LPCTSTR lpszItem : {L"abc", L"abd", L"xyz", L"xylophone"})
            List()->AddString(lpszItem);
    }
    void TearDown() override
    {
        m_onNotify = nullptr;
        m_pManager->CancelTracking();
        ::SetFocus(nullptr);
        BarSiteTest::TearDown();
    }
    void Layout()
    {
        m_pBar->OnRecalcLayout();
        m_pSite->RecalcLayout();
        PumpPendingMessages();
    }
    CZMRControlComboBoxList* List() const { return static_cast<CZMRControlComboBoxList*>(m_pCombo->GetCommandBar()); }
    HWND EditWnd() const { return m_pCombo->GetEditCtrl()->GetSafeHwnd(); }
    CPoint BarToScreen(CPoint pt) const
    {
        m_pBar->ClientToScreen(&pt);
        return pt;
    }
    // A button tracks its press in a loop of its own: the release is sent
    // with the press.
    void ClickButtonAt(CPoint ptScreen)
    {
        CTestInput::MoveTo(ptScreen);
        PumpPendingMessages();
        CTestInput::Button(VK_LBUTTON, true);
        CTestInput::Button(VK_LBUTTON, false);
        PumpPendingMessages();
    }
    CPoint ButtonPoint() const
    {
        const CRect rc = m_pCombo->GetRect();
        return BarToScreen(CPoint(rc.right - m_pCombo->GetDropDownWidth() / 2, rc.CenterPoint().y));
    }
    void FocusEdit()
    {
        CRect rc;
        ::GetWindowRect(EditWnd(), &rc);
        ClickAt(rc.CenterPoint());
        ASSERT_EQ(::GetFocus(), EditWnd());
    }
    void Type(WORD wKey)
    {
        m_keys.Type(wKey);
        PumpPendingMessages();
    }
    CPoint ListItemCentre(int nIndex) const
    {
        CRect rcItem;
        List()->SendMessage(LB_GETITEMRECT, WPARAM(nIndex), LPARAM(&rcItem));
        List()->ClientToScreen(&rcItem);
        return rcItem.CenterPoint();
    }
    bool IsListShown() const { return List()->GetSafeHwnd() && ::IsWindowVisible(List()->GetSafeHwnd()); }
    std::string Text() const { return std::string(CStringA(m_pCombo->GetEditText())); }
    std::pair<int, int> Selection() const
    {
        int nStart = 0, nEnd = 0;
        m_pCombo->GetEditCtrl()->GetSel(nStart, nEnd);
        return {nStart, nEnd};
    }
    int Count(int nCode) const { return int(std::count(m_codes.begin(), m_codes.end(), nCode)); }

    CZMRToolBar* m_pBar = nullptr;
    CZMRControlComboBox* m_pCombo = nullptr;
    // The site's handler of the control notifications (code, control).
    std::function<void(int, CZMRControl*)> m_onNotify;
    std::vector<int> m_codes;
    CHeldKeys m_keys;
};

TEST(ComboBoxList, RowsFollowTheItemsUpToTheDropDownCount)
{
    struct
    {
        int nDropDownCount, nItems, nRows;
    } const cases[] = {
        {12, 0, 1}, {12, 1, 1}, {12, 5, 5}, {12, 30, 12}, {3, 30, 3}, {0, 5, 1}, {-4, 5, 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CZMRControlComboBoxList::GetRowCount(c.nDropDownCount, c.nItems), c.nRows)
            << c.nDropDownCount << " / " << c.nItems;
}

TEST_F(ComboOnToolBar, TheEditPartSitsBetweenLabelAndButtonAndShowsTheHint)
{
    ASSERT_NE(EditWnd(), nullptr);
    EXPECT_EQ(::GetParent(EditWnd()), m_pBar->GetSafeHwnd());
    const CRect rc = m_pCombo->GetRect();
    CRect rcEdit;
    ::GetWindowRect(EditWnd(), &rcEdit);
    m_pBar->ScreenToClient(&rcEdit);
    EXPECT_EQ(rcEdit, CRect(rc.left + m_pCombo->GetLabelWidth() + 4, rc.top + 3,
                            rc.right - m_pCombo->GetDropDownWidth() - 3, rc.bottom - 3));
    EXPECT_STREQ(m_pCombo->GetEditText(), L"Find");
    EXPECT_STREQ(m_pCombo->GetDisplayText(), L"");
    EXPECT_EQ(::SendMessageW(EditWnd(), 10824, 0, 0), 1);

    // Docked at a side the combo box leaves the bar.
    m_pCombo->ExpandIntoItems(LM_VERTDOCK);
    EXPECT_FALSE(::IsWindowVisible(EditWnd()));
    m_pCombo->ExpandIntoItems(LM_HORZDOCK);
    EXPECT_TRUE(::IsWindowVisible(EditWnd()));
}

TEST_F(ComboOnToolBar, TypingCompletesFromTheListAndBackspaceDoesNotCompleteAgain)
{
    FocusEdit();
    EXPECT_TRUE(m_pCombo->IsFocused());
    EXPECT_STREQ(m_pCombo->GetEditText(), L"") << "the hint makes way";
    EXPECT_EQ(Count(ZMR_CBN_SETFOCUS), 1);

    Type('A');
    EXPECT_EQ(Text(), "abc") << "the first item completes, searched from the top";
    EXPECT_EQ(Selection(), std::make_pair(1, 3));
    Type('B');
    EXPECT_EQ(Text(), "abc");
    EXPECT_EQ(Selection(), std::make_pair(2, 3)) << "the completed part is selected";
    EXPECT_EQ(m_pCombo->GetCurSel(), 0) << "the list follows the text";
    Type(VK_BACK);
    EXPECT_EQ(Text(), "ab") << "Backspace takes the completion away and does not complete again";
    EXPECT_EQ(m_pCombo->GetCurSel(), -1);
    Type('D');
    EXPECT_EQ(Text(), "abd");
    EXPECT_EQ(m_pCombo->GetCurSel(), 1);
    EXPECT_GE(Count(ZMR_CBN_EDITCHANGE), 4);

    // Escape gives back the text from when the focus came.
    Type(VK_ESCAPE);
    EXPECT_FALSE(m_pCombo->IsFocused());
    EXPECT_NE(::GetFocus(), EditWnd());
    EXPECT_STREQ(m_pCombo->GetEditText(), L"Find") << "empty again, so the hint shows";
    EXPECT_EQ(Count(ZMR_CBN_KILLFOCUS), 1);
    EXPECT_FALSE(m_pBar->IsTrackingMode());
}

TEST_F(ComboOnToolBar, TheButtonOpensTheListUnderTheFieldAndAClickOnAnItemChoosesIt)
{
    ClickAt(ButtonPoint());
    ASSERT_TRUE(IsListShown());
    EXPECT_TRUE(m_pCombo->IsPopupOpen());
    EXPECT_EQ(::GetFocus(), EditWnd()) << "the edit window takes the focus";
    EXPECT_EQ(Count(ZMR_CBN_DROPDOWN), 1);
    EXPECT_EQ(m_pSite->Messages(ZMR_WM_POPUPOPENING).size(), 1u);

    CRect rcList, rcControl = m_pCombo->GetRect();
    ::GetWindowRect(List()->GetSafeHwnd(), &rcList);
    m_pBar->ClientToScreen(&rcControl);
    const int nItemHeight = int(List()->SendMessage(LB_GETITEMHEIGHT, 0, 0));
    EXPECT_EQ(rcList.Height(), nItemHeight * 4 + 4) << "four items, four rows";
    EXPECT_EQ(rcList.Width(), rcControl.Width()) << "as wide as the control";
    EXPECT_EQ(rcList.left, rcControl.left);
    EXPECT_EQ(rcList.top, rcControl.bottom);

    // Moving over an item selects it; releasing the button there takes it.
    CRect rcItem;
    List()->SendMessage(LB_GETITEMRECT, 2, LPARAM(&rcItem));
    List()->ClientToScreen(&rcItem);
    CTestInput::MoveTo(CPoint(rcItem.left + 5, rcItem.top + 2));
    PumpPendingMessages();
    CTestInput::MoveTo(rcItem.CenterPoint());
    PumpPendingMessages();
    EXPECT_EQ(List()->GetCurSel(), 2);
    m_codes.clear();
    CTestInput::Button(VK_LBUTTON, true);
    PumpPendingMessages();
    CTestInput::Button(VK_LBUTTON, false);
    PumpPendingMessages();
    EXPECT_STREQ(m_pCombo->GetEditText(), L"xyz");
    EXPECT_FALSE(IsListShown());
    EXPECT_FALSE(m_pCombo->IsPopupOpen());
    EXPECT_EQ(Count(ZMR_CBN_SELCHANGE), 1);
    EXPECT_EQ(Count(ZMR_CBN_SELENDOK), 1);
    EXPECT_EQ(Count(ZMR_CBN_CLOSEUP), 1);
    EXPECT_EQ(Count(ZMR_CBN_SELENDCANCEL), 0) << "executed, not cancelled";
    EXPECT_EQ(CZMRMouseManager::GetThreadMouseManager()->m_nFocusCount, m_pCombo->IsFocused() ? 1 : 0);
}

TEST_F(ComboOnToolBar, KeysOpenTheListMoveInItAndEachWayOutClosesIt)
{
    FocusEdit();
    // The wheel steps through the list while the field has the focus.
    for (int nDelta : {-120, -120, 120})
    {
        CTestInput::Wheel(nDelta);
        PumpPendingMessages();
    }
    EXPECT_EQ(Text(), "abc") << "down, down, up";
    EXPECT_FALSE(IsListShown());
    m_pCombo->SetEditText(L"");

    // F4 opens the list; Down moves the selection into the text.
    Type(VK_F4);
    ASSERT_TRUE(IsListShown());
    Type(VK_DOWN);
    EXPECT_EQ(List()->GetCurSel(), 0);
    EXPECT_EQ(Text(), "abc");
    Type(VK_DOWN);
    EXPECT_EQ(Text(), "abd");
    EXPECT_EQ(Selection().first, 0) << "the whole text is selected";
    EXPECT_GE(Selection().second, 3);

    // Enter takes it and closes the list.
    m_codes.clear();
    Type(VK_RETURN);
    EXPECT_FALSE(IsListShown());
    EXPECT_EQ(Count(ZMR_CBN_SELENDOK), 1);
    EXPECT_EQ(Count(ZMR_CBN_CLOSEUP), 1);
    EXPECT_FALSE(m_pCombo->IsFocused()) << "the command gives the focus back";
    EXPECT_EQ(::GetFocus(), m_pSite->GetSafeHwnd());
    EXPECT_FALSE(m_pBar->IsTrackingMode());
    EXPECT_EQ(CZMRMouseManager::GetThreadMouseManager()->m_nFocusCount, 0);

    auto altWith = [&](WORD wKey) {
        m_keys.Press(VK_MENU);
        Type(wKey);
        m_keys.Release(VK_MENU);
        PumpPendingMessages();
    };
    struct
    {
        const char* pszWay;
        std::function<void()> open;
        std::function<void()> close;
    } const ways[] = {
        {"F4 again", [&] { Type(VK_F4); }, [&] { Type(VK_F4); }},
        {"Escape", [&] { Type(VK_F4); }, [&] { Type(VK_ESCAPE); }},
        {"Alt+Up after Alt+Down", [&] { altWith(VK_DOWN); }, [&] { altWith(VK_UP); }},
        {"the button again", [&] { Type(VK_F4); }, [&] { ClickAt(ButtonPoint()); }},
        {"a click outside", [&] { Type(VK_F4); },
         [&] {
             CRect rcSite;
             m_pSite->GetWindowRect(rcSite);
             ClickAt(CPoint(rcSite.left + 300, rcSite.bottom - 40));
         }},
    };
    for (const auto& way : ways)
    {
        if (::GetFocus() != EditWnd())
            FocusEdit();
        way.open();
        ASSERT_TRUE(IsListShown()) << way.pszWay;
        m_codes.clear();
        way.close();
        EXPECT_FALSE(IsListShown()) << way.pszWay;
        EXPECT_FALSE(m_pCombo->IsPopupOpen()) << way.pszWay;
        EXPECT_EQ(Count(ZMR_CBN_CLOSEUP), 1) << way.pszWay;
        EXPECT_EQ(Count(ZMR_CBN_SELENDCANCEL), 1) << way.pszWay << ": closed without a choice";
    }

    // Alt+F4 is not the combo box's; F4 alone is.
    FocusEdit();
    // Alt is held in this thread's key state only: a real Alt released alone
    // would start the frame's menu mode.
    BYTE keys[256] = {};
    ASSERT_TRUE(::GetKeyboardState(keys));
    keys[VK_MENU] |= 0x80;
    ::SetKeyboardState(keys);
    EXPECT_EQ(m_pCombo->HandleHookedKeyDown(VK_F4), 2) << "Alt+F4 goes on to the window";
    keys[VK_MENU] &= 0x7F;
    ::SetKeyboardState(keys);
    EXPECT_FALSE(IsListShown());
    EXPECT_EQ(m_pCombo->HandleHookedKeyDown(VK_F4), 1);
    EXPECT_TRUE(IsListShown());
    Type(VK_ESCAPE);
}

TEST_F(ComboOnToolBar, WithoutAnEditWindowItDrawsItsOwnTextAndKeysMoveTheSelection)
{
    auto* pPlain = static_cast<CZMRControlComboBox*>(m_pBar->GetControls()->Add(zmrControlComboBox, 89));
    pPlain->SetWidth(120);
    pPlain->SetFlags(zmrFlagManualUpdate);
    pPlain->SetEditHint(L"Pick");
    auto* pList = static_cast<CZMRControlComboBoxList*>(pPlain->GetCommandBar());
    for (LPCTSTR lpszItem : {L"alpha", L"beta"})
        pList->AddString(lpszItem);
    Layout();
    ASSERT_EQ(pPlain->GetEditCtrl(), nullptr);

    // Counts the colours inside the field, clear of its frame and button.
    auto fieldColours = [&] {
        m_pBar->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        CSize sz;
        const std::vector<COLORREF> pixels = ReadWindow(m_pBar->GetSafeHwnd(), sz);
        const CRect rc = pPlain->GetRect();
        const CRect rcText(rc.left + pPlain->GetLabelWidth() + 4, rc.top + 3, rc.right - pPlain->GetDropDownWidth() - 1,
                           rc.bottom - 3);
        std::map<COLORREF, int> counts;
        for (int y = rcText.top; y < rcText.bottom; y++)
            for (int x = rcText.left; x < rcText.right; x++)
                counts[pixels[size_t(y) * sz.cx + x]]++;
        return counts;
    };
    struct
    {
        const char* pszState;
        std::function<void()> enter;
        COLORREF clrFill;           // the field's ground
        COLORREF clrText;           // 0: no text
        std::vector<int> codes;     // what the site was told
    } const states[] = {
        {"nothing chosen: the hint in grey", [] {}, clrWindow, clrGrayText, {}},
        {"focused by the keyboard, nothing chosen: highlighted, no hint", [&] { pPlain->OnClick(TRUE); },
         clrHighlight, 0, {ZMR_CBN_SETFOCUS}},
        {"Down chooses an item", [&] { Type(VK_DOWN); }, clrHighlight, clrHighlightText, {ZMR_CBN_SELCHANGE}},
        {"Escape restores the choice from when the focus came", [&] { Type(VK_ESCAPE); }, clrWindow, clrGrayText,
         {ZMR_CBN_SELCHANGE, ZMR_CBN_SELENDCANCEL, ZMR_CBN_KILLFOCUS}},
        {"an item chosen by the program", [&] { pPlain->SetCurSel(1); }, clrWindow, clrWindowText,
         {ZMR_CBN_SELCHANGE}},
        {"disabled", [&] { pPlain->SetEnabled(FALSE); }, 0, clrGrayText, {}},
    };
    for (const auto& state : states)
    {
        m_codes.clear();
        state.enter();
        PumpPendingMessages();
        std::map<COLORREF, int> counts = fieldColours();
        if (state.clrFill)
        {
            EXPECT_GT(counts[state.clrFill], 40) << state.pszState;
        }
        for (COLORREF clr : {clrGrayText, clrWindowText, clrHighlightText})
        {
            if (clr == state.clrText)
            {
                EXPECT_GT(counts[clr], 5) << state.pszState;
            }
            else
            {
                EXPECT_EQ(counts[clr], 0) << state.pszState;
            }
        }
        EXPECT_EQ(m_codes, state.codes) << state.pszState;
    }
    EXPECT_EQ(pPlain->GetCurSel(), 1);
}

TEST_F(ComboOnToolBar, WithoutAnEditWindowItGivesTheFocusUpWhenItIsNoLongerTheHotControl)
{
    CZMRToolBar* pBar = m_pManager->AddToolBar(L"Pick", 2);
    pBar->GetControls()->Add(zmrControlButton, 20);
    auto* pPlain = static_cast<CZMRControlComboBox*>(pBar->GetControls()->Add(zmrControlComboBox, 89));
    pPlain->SetWidth(120);
    pPlain->SetFlags(zmrFlagManualUpdate);
    for (LPCTSTR lpszItem : {L"alpha", L"beta"})
        static_cast<CZMRControlComboBoxList*>(pPlain->GetCommandBar())->AddString(lpszItem);
    pBar->GetControls()->Add(zmrControlButton, 21)->SetFlags(zmrFlagManualUpdate);
    Layout();
    ASSERT_EQ(pPlain->GetEditCtrl(), nullptr);
    CZMRMouseManager* pMouse = CZMRMouseManager::GetThreadMouseManager();
    auto centreOf = [](CZMRToolBar* pOn, int nIndex) {
        CPoint pt = pOn->GetControl(nIndex)->GetRect().CenterPoint();
        pOn->ClientToScreen(&pt);
        return pt;
    };
    CRect rcSite;
    m_pSite->GetWindowRect(rcSite);

    struct
    {
        const char* pszWay;
        WORD wFocusKey;       // onto it from the first button: Tab, or Right then Enter
        bool bOpen;           // its list open, by F4
        std::function<void()> away;
    } const ways[] = {
        {"Tab onwards", VK_TAB, false, [&] { Type(VK_TAB); }},
        {"Enter, then Tab onwards", VK_RETURN, false, [&] { Type(VK_TAB); }},
        {"Shift+Tab backwards", VK_TAB, false,
         [&] {
             m_keys.Press(VK_SHIFT);
             Type(VK_TAB);
             m_keys.Release(VK_SHIFT);
             PumpPendingMessages();
         }},
        {"a click on the next button", VK_TAB, false, [&] { ClickButtonAt(centreOf(pBar, 2)); }},
        {"a click on another bar", VK_RETURN, false, [&] { ClickButtonAt(centreOf(m_pBar, 0)); }},
        {"a click on the frame", VK_TAB, false, [&] { ClickAt(CPoint(rcSite.left + 300, rcSite.bottom - 40)); }},
        // Not where the last click was: that would be a double click.
        {"a click on the frame with the list open", VK_TAB, true,
         [&] { ClickAt(CPoint(rcSite.left + 400, rcSite.bottom - 40)); }},
        {"Tab with the list open", VK_TAB, true, [&] { Type(VK_TAB); }},
    };
    for (const auto& way : ways)
    {
        ASSERT_TRUE(pBar->SetMenuLoopActive(TRUE, TRUE)) << way.pszWay;
        ASSERT_EQ(pBar->GetHotIndex(), 0) << way.pszWay;
        if (way.wFocusKey == VK_RETURN)
            Type(VK_RIGHT);
        Type(way.wFocusKey);
        ASSERT_TRUE(pPlain->IsFocused()) << way.pszWay;
        ASSERT_EQ(pMouse->m_nFocusCount, 1) << way.pszWay;
        if (way.bOpen)
        {
            Type(VK_F4);
            ASSERT_TRUE(pPlain->IsPopupOpen()) << way.pszWay;
        }
        m_codes.clear();
        way.away();
        EXPECT_FALSE(pPlain->IsFocused()) << way.pszWay;
        EXPECT_FALSE(pPlain->IsPopupOpen()) << way.pszWay;
        EXPECT_EQ(pMouse->m_nFocusCount, 0) << way.pszWay;
        EXPECT_EQ(Count(ZMR_CBN_KILLFOCUS), 1) << way.pszWay;

        // The bars hot-track again.
        CTestInput::MoveTo(centreOf(m_pBar, 0));
        PumpPendingMessages();
        EXPECT_EQ(m_pBar->GetHotIndex(), 0) << way.pszWay;
        m_pManager->CancelTracking();
        pBar->SetMenuLoopActive(FALSE);
        pBar->SetHotControl(-1);
        // The bar the pointer left (a click on its button) hears it before
        // the next way's keys make its controls hot.
        ASSERT_TRUE(PumpUntilNoLeaveIsPending()) << way.pszWay;
    }
}

// The combo box of the fixture drops a gallery down: one column of 140 x 20
// items, under a label row when one is named. The action that holds the
// items is the caller's to release.
CZMRControlGallery* DropAGalleryDown(CZMRBarManager* pManager, CZMRControlComboBox* pCombo, LPCTSTR lpszLabel,
                                     CZMRControlAction*& pAction)
{
    auto* pDropDown = static_cast<CZMRControlComboBoxGalleryPopupBar*>(
        RUNTIME_CLASS(CZMRControlComboBoxGalleryPopupBar)->CreateObject());
    pDropDown->SetBarManager(pManager);
    auto* pGallery = new CZMRControlGallery;
    pGallery->SetWidth(140);
    pGallery->SetHeight(120);
    pGallery->SetShowScrollBar(FALSE);
    pDropDown->GetControls()->AddControl(pGallery, 600);
    auto* pItems = new CZMRControlGalleryItems;
    pItems->SetItemSize(CSize(140, 20));
    if (lpszLabel)
        pItems->AddLabel(lpszLabel);
    for (LPCTSTR lpszCaption : {L"Arial", L"Courier", L"Tahoma", L"Verdana"})
        pItems->AddItem(1, lpszCaption);
    pAction = new CZMRControlAction;
    pAction->SetItems(pItems);
    pGallery->SetAction(pAction);
    pCombo->SetCommandBar(pDropDown);
    pDropDown->InternalRelease();
    return pGallery;
}

// The centre of a gallery item on the screen.
CPoint ItemCentre(CZMRControlGallery* pGallery, int nIndex)
{
    CRect rc = pGallery->GetItemRect(nIndex);
    pGallery->GetParent()->ClientToScreen(&rc);
    return rc.CenterPoint();
}

TEST_F(ComboOnToolBar, AnItemPickedInAGalleryDropDownBecomesTheSelectionAndTheText)
{
    CZMRControlAction* pAction = nullptr;
    CZMRControlGallery* pGallery = DropAGalleryDown(m_pManager, m_pCombo, nullptr, pAction);
    Layout();
    auto itemCentre = [&](int nIndex) { return ItemCentre(pGallery, nIndex); };

    // By the mouse: moved over the third item and clicked there.
    ClickAt(ButtonPoint());
    ASSERT_TRUE(m_pCombo->IsPopupOpen());
    CTestInput::MoveTo(itemCentre(2));
    PumpPendingMessages();
    ASSERT_EQ(pGallery->GetHotItem(), 2);
    m_codes.clear();
    ClickAt(itemCentre(2));
    EXPECT_FALSE(m_pCombo->IsPopupOpen());
    EXPECT_EQ(m_pCombo->GetCurSel(), 2);
    EXPECT_STREQ(m_pCombo->GetEditText(), L"Tahoma");
    EXPECT_EQ(Count(ZMR_CBN_SELCHANGE), 1);
    EXPECT_EQ(Count(ZMR_CBN_SELENDOK), 1);
    EXPECT_EQ(Count(ZMR_CBN_SELENDCANCEL), 0);

    // By the keys: Down moves the pick into the text, Enter takes it.
    if (::GetFocus() != EditWnd())
        FocusEdit();
    Type(VK_F4);
    ASSERT_TRUE(m_pCombo->IsPopupOpen());
    m_codes.clear();
    Type(VK_DOWN);
    EXPECT_EQ(m_pCombo->GetCurSel(), 3);
    EXPECT_STREQ(m_pCombo->GetEditText(), L"Verdana");
    Type(VK_RETURN);
    EXPECT_FALSE(m_pCombo->IsPopupOpen());
    EXPECT_EQ(m_pCombo->GetCurSel(), 3);
    EXPECT_EQ(Count(ZMR_CBN_SELCHANGE), 1);
    EXPECT_EQ(Count(ZMR_CBN_SELENDOK), 1);

    pGallery->SetAction(nullptr);
    pAction->InternalRelease();
}

TEST_F(ComboOnToolBar, ReleasingTheButtonWhereTheGalleryDropDownShowsNoItemKeepsThePick)
{
    CZMRControlAction* pAction = nullptr;
    CZMRControlGallery* pGallery = DropAGalleryDown(m_pManager, m_pCombo, L"Fonts", pAction);
    Layout();
    m_pCombo->SetCurSel(3);
    ASSERT_STREQ(m_pCombo->GetEditText(), L"Tahoma");
    struct
    {
        const char* pszWhere;
        std::function<CPoint()> point;
    } const places[] = {
        {"the label row", [&] { return ItemCentre(pGallery, 0); }},
        {"below the last item",
         [&] {
             const CRect rcGallery = pGallery->GetRect();
             CPoint pt(rcGallery.CenterPoint().x, rcGallery.bottom - 5);
             pGallery->GetParent()->ClientToScreen(&pt);
             return pt;
         }},
    };
    for (const auto& place : places)
    {
        ClickAt(ButtonPoint());
        ASSERT_TRUE(m_pCombo->IsPopupOpen()) << place.pszWhere;
        // Over an item first, so that the gallery had a hot item before.
        CTestInput::MoveTo(ItemCentre(pGallery, 2));
        PumpPendingMessages();
        ASSERT_EQ(pGallery->GetHotItem(), 2) << place.pszWhere;
        CTestInput::MoveTo(place.point());
        PumpPendingMessages();
        ASSERT_EQ(pGallery->GetHotItem(), -1) << place.pszWhere;
        m_codes.clear();
        ClickAt(place.point());
        EXPECT_TRUE(m_pCombo->IsPopupOpen()) << place.pszWhere;
        EXPECT_EQ(m_pCombo->GetCurSel(), 3) << place.pszWhere;
        EXPECT_STREQ(m_pCombo->GetEditText(), L"Tahoma") << place.pszWhere;
        EXPECT_EQ(Count(ZMR_CBN_SELCHANGE), 0) << place.pszWhere;
        EXPECT_EQ(Count(ZMR_CBN_SELENDOK), 0) << place.pszWhere;
        m_pManager->CancelTracking();
        PumpPendingMessages();
        EXPECT_EQ(m_pCombo->GetCurSel(), 3) << place.pszWhere;
    }
    pGallery->SetAction(nullptr);
    pAction->InternalRelease();
}

// Enter while the pointer rests on an item takes that item, in the list as
// in a gallery drop-down, as releasing the button there would.
TEST_F(ComboOnToolBar, EnterTakesTheItemThePointerRestsOnInEitherDropDown)
{
    CZMRControlAction* pAction = nullptr;
    CZMRControlGallery* pGallery = nullptr;
    for (const bool bGallery : {false, true})
    {
        SCOPED_TRACE(bGallery ? "gallery" : "list");
        if (bGallery)
            pGallery = DropAGalleryDown(m_pManager, m_pCombo, nullptr, pAction);
        Layout();
        // The first item is the pick when the drop-down opens.
        m_pCombo->SetCurSel(-1);
        m_pCombo->SetCurSel(0);
        ASSERT_STREQ(m_pCombo->GetEditText(), bGallery ? L"Arial" : L"abc");
        ClickAt(ButtonPoint());
        ASSERT_TRUE(m_pCombo->IsPopupOpen());
        const CPoint ptItem = bGallery ? ItemCentre(pGallery, 2) : ListItemCentre(2);
        CTestInput::MoveTo(ptItem + CPoint(0, -2));
        PumpPendingMessages();
        CTestInput::MoveTo(ptItem);
        PumpPendingMessages();
        m_codes.clear();
        Type(VK_RETURN);
        EXPECT_FALSE(m_pCombo->IsPopupOpen());
        EXPECT_EQ(m_pCombo->GetCurSel(), 2);
        EXPECT_STREQ(m_pCombo->GetEditText(), bGallery ? L"Tahoma" : L"xyz");
        EXPECT_EQ(Count(ZMR_CBN_SELCHANGE), 1);
        EXPECT_EQ(Count(ZMR_CBN_SELENDOK), 1);
        EXPECT_EQ(Count(ZMR_CBN_SELENDCANCEL), 0);
    }
    pGallery->SetAction(nullptr);
    pAction->InternalRelease();
}

// A handler of one of the combo box's notifications that takes it off its
// bar, which frees the combo box and its drop-down: both live until the
// toolkit is done with them, and go then. What went is unreadable at once,
// also where the system swallows the fault.
class ComboTakenOff : public ComboOnToolBar
{
protected:
    AllocationFaults::FreedMemoryGuard m_guard;
    struct CWay
    {
        const char* pszWay;
        bool bGallery;   // a gallery drops down, else the list
        bool bEdit;      // in drop-down mode, with an edit window
        int nCode;       // the notification whose handler takes it off
        int nPointAt;    // the drop-down is opened and the pointer rests on this item; -1: not opened
        std::function<void(CZMRControlGallery*)> run;
    };
    void Run(const CWay& way)
    {
        SCOPED_TRACE(way.pszWay);
        if (!m_pCombo)
            AddCombo();
        m_pCombo->SetDropDownMode(way.bEdit);
        CZMRControlAction* pAction = nullptr;
        CZMRControlGallery* pGallery =
            way.bGallery ? DropAGalleryDown(m_pManager, m_pCombo, nullptr, pAction) : nullptr;
        Layout();
        m_pCombo->SetCurSel(0);
        CZMRControlComboBox* pCombo = m_pCombo;
        const void* pDropDown = pCombo->GetCommandBar();
        const void* pWindowObject = pCombo->GetEditCtrl();
        const HWND hWndEdit = way.bEdit ? EditWnd() : nullptr;

        bool bTakenOff = false;
        std::vector<const void*> freedInHandler;
        m_onNotify = [&](int nCode, CZMRControl* pControl) {
            if (nCode != way.nCode || pControl != pCombo || bTakenOff)
                return;
            bTakenOff = true;
            m_pBar->GetControls()->Remove(pCombo);
            freedInHandler = AllocationFaults::WatchedFrees();
        };
        // A drop-down that tells the site it closed is still there to tell.
        bool bToldWhenFreed = false;
        const std::function<LRESULT(const CRecordingSiteFrame::CMessage&)> answer = m_pSite->m_answer;
        m_pSite->m_answer = [&](const CRecordingSiteFrame::CMessage& msg) {
            if (msg.nMessage == ZMR_WM_POPUPCLOSED && reinterpret_cast<const void*>(msg.lParam) == pDropDown)
            {
                const std::vector<const void*> freedNow = AllocationFaults::WatchedFrees();
                bToldWhenFreed |= std::find(freedNow.begin(), freedNow.end(), pDropDown) != freedNow.end();
            }
            return answer(msg);
        };
        // The edit window object goes with the combo box.
        AllocationFaults::WatchFrees({pCombo, pDropDown, pWindowObject});
        const long nViolations = m_guard.AccessViolations();
        if (way.nPointAt >= 0)
        {
            ClickAt(ButtonPoint());
            ASSERT_TRUE(pCombo->IsPopupOpen());
            CTestInput::MoveTo(ItemPoint(pGallery, way.nPointAt));
            PumpPendingMessages();
        }
        way.run(pGallery);
        const std::vector<const void*> freed = AllocationFaults::WatchedFrees();
        AllocationFaults::WatchFrees({});
        m_pSite->m_answer = answer;
        m_onNotify = nullptr;
        m_pCombo = nullptr;

        EXPECT_TRUE(bTakenOff);
        EXPECT_EQ(m_guard.AccessViolations(), nViolations)
            << "what went was read; the first fault at " << m_guard.FirstFaultAt();
        EXPECT_TRUE(freedInHandler.empty()) << "freed while the toolkit was still using it";
        EXPECT_FALSE(bToldWhenFreed) << "the drop-down told of its closing after it was freed";
        // Both go once the toolkit is done with them, each once.
        std::vector<const void*> all{pCombo, pDropDown};
        if (pWindowObject)
            all.push_back(pWindowObject);
        ASSERT_EQ(freed.size(), all.size()) << "freed once it was done, each once";
        EXPECT_TRUE(std::is_permutation(freed.begin(), freed.end(), all.begin()));
        EXPECT_FALSE(hWndEdit && ::IsWindow(hWndEdit)) << "its edit window stays";
        // The bar may stay in menu mode (Escape steps back one level); the
        // drop-down is tracked no more.
        CZMRMouseManager* pMouseManager = CZMRMouseManager::GetThreadMouseManager();
        EXPECT_EQ(pMouseManager->GetTrackedCount(), m_pBar->IsTrackingMode() ? 1 : 0);
        EXPECT_EQ(pMouseManager->m_nFocusCount, 0);
        m_pManager->CancelTracking();
        if (pAction)
            pAction->InternalRelease();
        m_pSite->SetFocus();
        PumpPendingMessages();
    }
    // Moves the pointer off the bar and waits for the bar to hear it leave.
    // A leave heard later, while the bar takes the keys, would clear the
    // control the keys made hot.
    void MovePointerOffTheBar()
    {
        CRect rcSite;
        m_pSite->GetWindowRect(rcSite);
        CTestInput::MoveTo(CPoint(rcSite.left + 300, rcSite.bottom - 40));
        ASSERT_TRUE(PumpUntilNoLeaveIsPending()) << "the bar still waits to hear the pointer leave";
    }
    // An item of the open drop-down on the screen: of the gallery, else of
    // the list.
    CPoint ItemPoint(CZMRControlGallery* pGallery, int nIndex) const
    {
        return pGallery ? ItemCentre(pGallery, nIndex) : ListItemCentre(nIndex);
    }
    // What ends a way: a key, a release over an item or a click outside.
    std::function<void(CZMRControlGallery*)> Key(WORD wKey)
    {
        return [this, wKey](CZMRControlGallery*) { Type(wKey); };
    }
    std::function<void(CZMRControlGallery*)> ReleaseOver(int nIndex)
    {
        return [this, nIndex](CZMRControlGallery* pGallery) { ClickAt(ItemPoint(pGallery, nIndex)); };
    }
    std::function<void(CZMRControlGallery*)> ClickOutside()
    {
        return [this](CZMRControlGallery*) {
            CRect rcSite;
            m_pSite->GetWindowRect(rcSite);
            ClickAt(CPoint(rcSite.left + 300, rcSite.bottom - 40));
        };
    }
};

// A selection-change handler takes it off while its pick is done, in the
// list and in a gallery drop-down, by the mouse and by the keys.
TEST_F(ComboTakenOff, WhileItsPickChanges)
{
    const CWay ways[] = {
        {"list, released over an item", false, true, ZMR_CBN_SELCHANGE, 1, ReleaseOver(1)},
        {"list, Enter over an item", false, true, ZMR_CBN_SELCHANGE, 1, Key(VK_RETURN)},
        {"list, Down", false, true, ZMR_CBN_SELCHANGE, 0, Key(VK_DOWN)},
        {"gallery, released over an item", true, true, ZMR_CBN_SELCHANGE, 1, ReleaseOver(1)},
        {"gallery, Enter over an item", true, true, ZMR_CBN_SELCHANGE, 1, Key(VK_RETURN)},
        {"gallery, Down", true, true, ZMR_CBN_SELCHANGE, 0, Key(VK_DOWN)},
    };
    for (const CWay& way : ways)
        Run(way);
}

// Closed without a pick, or losing the focus, it gives the old selection
// back and tells the site so: a handler of that, or of the closing, takes
// it off; or the program takes it off itself.
TEST_F(ComboTakenOff, WhileItsDropDownClosesWithoutAPick)
{
    const CWay ways[] = {
        {"list, a click outside after pointing at another item (the selection goes back)", false, false,
         ZMR_CBN_SELCHANGE, 2, ClickOutside()},
        {"list, Escape after pointing at another item (the selection goes back)", false, true, ZMR_CBN_SELCHANGE, 2,
         Key(VK_ESCAPE)},
        {"list, a click outside (cancelled)", false, true, ZMR_CBN_SELENDCANCEL, 2, ClickOutside()},
        {"list, Escape, the list has the keys (closed up)", false, false, ZMR_CBN_CLOSEUP, 2, Key(VK_ESCAPE)},
        {"gallery, Escape, the gallery has the keys (cancelled)", true, false, ZMR_CBN_SELENDCANCEL, 2,
         Key(VK_ESCAPE)},
        {"gallery, Escape, the gallery has the keys (closed up)", true, false, ZMR_CBN_CLOSEUP, 2, Key(VK_ESCAPE)},
        {"gallery, a click outside (closed up)", true, true, ZMR_CBN_CLOSEUP, 2, ClickOutside()},
        {"the program takes it off while it has the focus, and so does the handler of the lost focus", false, true,
         ZMR_CBN_KILLFOCUS, -1,
         [&](CZMRControlGallery*) {
             FocusEdit();
             m_pBar->GetControls()->Remove(m_pCombo);
         }},
    };
    for (const CWay& way : ways)
        Run(way);
}

// It loses the focus, and the handler of that takes it off: the focus goes
// to another window; Tab goes on to the next button, which takes the hot
// state; a click on the frame ends the keyboard mode of the bar, whose combo
// box without an edit window held the keys.
TEST_F(ComboTakenOff, WhileItLosesTheFocus)
{
    const CWay ways[] = {
        {"the focus goes to another window", false, true, ZMR_CBN_KILLFOCUS, -1,
         [&](CZMRControlGallery*) {
             FocusEdit();
             m_pSite->SetFocus();
             PumpPendingMessages();
         }},
        {"without an edit window, Tab onwards", false, false, ZMR_CBN_KILLFOCUS, -1,
         [&](CZMRControlGallery*) {
             CZMRControl* pNext = m_pBar->GetControls()->Add(zmrControlButton, 11);
             pNext->SetFlags(zmrFlagManualUpdate);
             Layout();
             // The pointer off the bar, which hot-tracks again once it
             // leaves the keyboard mode.
             MovePointerOffTheBar();
             ASSERT_TRUE(m_pBar->SetMenuLoopActive(TRUE, TRUE));
             Type(VK_TAB);
             ASSERT_TRUE(m_pCombo->IsFocused());
             Type(VK_TAB);
             EXPECT_EQ(m_pBar->GetControl(m_pBar->GetHotIndex()), pNext);
             m_pBar->GetControls()->Remove(pNext);
         }},
        {"without an edit window, a click on the frame", false, false, ZMR_CBN_KILLFOCUS, -1,
         [&](CZMRControlGallery*) {
             MovePointerOffTheBar();
             ASSERT_TRUE(m_pBar->SetMenuLoopActive(TRUE, TRUE));
             Type(VK_TAB);
             ASSERT_TRUE(m_pCombo->IsFocused());
             ClickOutside()(nullptr);
         }},
    };
    for (const CWay& way : ways)
        Run(way);
}

// It takes the focus, and the handler of that takes it off: Tab from the
// button before it, with and without an edit window, the program focusing
// its edit window, and a click of either button into that window.
TEST_F(ComboTakenOff, WhileItTakesTheFocus)
{
    const auto tabOnto = [&](CZMRControlGallery*) {
        ASSERT_TRUE(m_pBar->SetMenuLoopActive(TRUE, TRUE));
        Type(VK_TAB);
    };
    const auto clickInto = [&](WORD wButton) {
        return [this, wButton](CZMRControlGallery*) {
            CRect rc;
            ::GetWindowRect(EditWnd(), &rc);
            CTestInput::MoveTo(rc.CenterPoint());
            PumpPendingMessages();
            const CPopupCloser menu;
            CTestInput::Button(wButton, true);
            PumpPendingMessages();
            CTestInput::Button(wButton, false);
            PumpPendingMessages();
            EXPECT_FALSE(menu.WasShown()) << "a menu for a field that went";
        };
    };
    const CWay ways[] = {
        {"without an edit window, Tab onto it", false, false, ZMR_CBN_SETFOCUS, -1, tabOnto},
        {"with an edit window, Tab onto it", false, true, ZMR_CBN_SETFOCUS, -1, tabOnto},
        {"the program gives its edit window the focus", false, true, ZMR_CBN_SETFOCUS, -1,
         [&](CZMRControlGallery*) {
             ::SetFocus(EditWnd());
             PumpPendingMessages();
         }},
        // The handler runs inside the system's handling of the press.
        {"a left click into its edit window", false, true, ZMR_CBN_SETFOCUS, -1, clickInto(VK_LBUTTON)},
        {"a right click into its edit window", false, true, ZMR_CBN_SETFOCUS, -1, clickInto(VK_RBUTTON)},
        {"the program sets it focused", false, true, ZMR_CBN_SETFOCUS, -1,
         [&](CZMRControlGallery*) { m_pCombo->SetFocused(TRUE); }},
        {"the program sets it focused, without an edit window", false, false, ZMR_CBN_SETFOCUS, -1,
         [&](CZMRControlGallery*) { m_pCombo->SetFocused(TRUE); }},
        // The handler runs while the drop-down opens.
        {"a click on its drop-down button", false, true, ZMR_CBN_SETFOCUS, -1,
         [&](CZMRControlGallery*) { ClickAt(ButtonPoint()); }},
    };
    for (const CWay& way : ways)
        Run(way);
}

// Its drop-down opens, and the handler of that takes it off: the list and a
// gallery drop-down, with and without an edit window.
TEST_F(ComboTakenOff, WhileItsDropDownOpens)
{
    const auto clickTheButton = [&](CZMRControlGallery*) {
        const HWND hWndDropDown = m_pCombo->GetCommandBar()->GetSafeHwnd();
        ClickAt(ButtonPoint());
        EXPECT_FALSE(::IsWindowVisible(hWndDropDown)) << "a drop-down open for a combo box that went";
    };
    const CWay ways[] = {
        {"the list", false, true, ZMR_CBN_DROPDOWN, -1, clickTheButton},
        {"the list, without an edit window", false, false, ZMR_CBN_DROPDOWN, -1, clickTheButton},
        {"a gallery drop-down", true, true, ZMR_CBN_DROPDOWN, -1, clickTheButton},
    };
    for (const CWay& way : ways)
        Run(way);
}

// Its text changes as it is typed, and the handler of that takes it off: a
// letter that completes to nothing, and one that completes to an item.
TEST_F(ComboTakenOff, WhileItsTextChanges)
{
    const auto typeInto = [&](WORD wKey) {
        return [this, wKey](CZMRControlGallery*) {
            FocusEdit();
            Type(wKey);
        };
    };
    const CWay ways[] = {
        {"typed", false, true, ZMR_CBN_EDITCHANGE, -1, typeInto('Q')},
        {"typed and completed from the list", false, true, ZMR_CBN_EDITCHANGE, -1, typeInto('A')},
        // The program changes the text of the field that has the focus.
        {"its text set by the program", false, true, ZMR_CBN_EDITCHANGE, -1,
         [&](CZMRControlGallery*) {
             FocusEdit();
             m_pCombo->SetEditText(L"xyz");
         }},
        {"its selection set by the program", false, true, ZMR_CBN_EDITCHANGE, -1,
         [&](CZMRControlGallery*) {
             FocusEdit();
             m_pCombo->SetCurSel(2);
         }},
    };
    for (const CWay& way : ways)
        Run(way);
}

// A site whose update handler of the tool bar's button (10) runs what the
// test gives it.
class CUpdatingSite : public CRecordingSiteFrame
{
public:
    std::function<void()> m_onUpdateButton;

protected:
    void OnUpdateButton(CCmdUI* pCmdUI)
    {
        pCmdUI->Enable(TRUE);
        if (m_onUpdateButton)
            m_onUpdateButton();
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CUpdatingSite, CRecordingSiteFrame)
    ON_UPDATE_COMMAND_UI(10, OnUpdateButton)
END_MESSAGE_MAP()

class ComboBarTakenAway : public ComboOnToolBar
{
protected:
    CRecordingSiteFrame* CreateSite() override
    {
        m_pUpdatingSite = new CUpdatingSite;
        return CRecordingSiteFrame::Create(m_pUpdatingSite);
    }
    void OpenList()
    {
        ClickAt(ButtonPoint());
        ASSERT_TRUE(IsListShown());
    }

    AllocationFaults::FreedMemoryGuard m_guard;
    CUpdatingSite* m_pUpdatingSite = nullptr;
};

// A command of the tool bar, after which the bar asks the site for the state
// of its controls; the update handler of the button takes the tool bar out:
// a pick clicked in the combo box's list (whose own message holds only the
// list), Enter on an item of the open list, a click on the button.
TEST_F(ComboBarTakenAway, ByAnUpdateHandlerAfterItsCommand)
{
    const struct
    {
        const char* pszWay;
        std::function<void()> input;
    } ways[] = {
        {"a pick clicked in the list",
         [this] {
             OpenList();
             CTestInput::MoveTo(ListItemCentre(1));
             PumpPendingMessages();
             ClickAt(ListItemCentre(2));
         }},
        {"Enter on an item of the open list",
         [this] {
             OpenList();
             CTestInput::MoveTo(ListItemCentre(2));
             PumpPendingMessages();
             Type(VK_RETURN);
         }},
        {"a click on the button",
         [this] { ClickButtonAt(BarToScreen(m_pBar->GetControl(0)->GetRect().CenterPoint())); }},
    };
    CZMRMouseManager* pMouseManager = CZMRMouseManager::GetThreadMouseManager();
    for (const auto& way : ways)
    {
        SCOPED_TRACE(way.pszWay);
        if (!m_pBar)
            AddBar();
        CZMRToolBar* pBar = m_pBar;
        const int nFocusCount = pMouseManager->m_nFocusCount;
        bool bExecuted = false, bTaken = false;
        std::vector<const void*> freedInHandler;
        m_onNotify = [&](int nCode, CZMRControl*) { bExecuted |= nCode == ZMR_CN_EXECUTE; };
        m_pUpdatingSite->m_onUpdateButton = [&] {
            if (!bExecuted || bTaken)
                return;
            bTaken = true;
            m_pManager->RemoveToolBar(pBar);
            freedInHandler = AllocationFaults::WatchedFrees();
        };
        AllocationFaults::WatchFrees({pBar});
        const long nViolations = m_guard.AccessViolations();
        way.input();
        PumpPendingMessages();
        const std::vector<const void*> freed = AllocationFaults::WatchedFrees();
        AllocationFaults::WatchFrees({});
        m_pUpdatingSite->m_onUpdateButton = nullptr;
        m_onNotify = nullptr;
        m_pBar = nullptr;
        m_pCombo = nullptr;

        EXPECT_TRUE(bTaken) << "the update handler was not reached after the command";
        EXPECT_EQ(m_guard.AccessViolations(), nViolations)
            << "the bar was read after it went; the first fault at " << m_guard.FirstFaultAt();
        EXPECT_TRUE(freedInHandler.empty()) << "freed while its update pass still ran";
        EXPECT_EQ(freed.size(), 1u) << "the bar goes once the pass is done, once";
        m_pManager->CancelTracking();
        m_pSite->SetFocus();
        PumpPendingMessages();
        // The combo box that went gave its count back.
        EXPECT_EQ(nFocusCount, pMouseManager->m_nFocusCount);
    }
}

// A handler of the gained focus that turns the drop-down mode off while a
// click into the edit window is still handled: the window is out of sight and
// out of reach at once, and goes with its object once the press is done.
TEST_F(ComboOnToolBar, AnEditWindowLetGoAsAClickFocusesItIsHiddenAtOnceAndGoesWhenThePressIsDone)
{
    CZMRControlComboBox* pCombo = m_pCombo;
    const void* pOldObject = pCombo->GetEditCtrl();
    const HWND hWndOld = EditWnd();
    CRect rcOld;
    ::GetWindowRect(hWndOld, &rcOld);
    bool bLetGo = false;
    BOOL bShown = TRUE, bEnabled = TRUE;
    std::vector<const void*> freedInHandler{nullptr};
    m_onNotify = [&](int nCode, CZMRControl*) {
        if (nCode != ZMR_CBN_SETFOCUS || bLetGo)
            return;
        bLetGo = true;
        pCombo->SetDropDownMode(FALSE);
        freedInHandler = AllocationFaults::WatchedFrees();
        bShown = ::IsWindowVisible(hWndOld);
        bEnabled = ::IsWindowEnabled(hWndOld);
    };
    AllocationFaults::WatchFrees({pOldObject});
    ClickAt(rcOld.CenterPoint());
    const std::vector<const void*> freed = AllocationFaults::WatchedFrees();
    AllocationFaults::WatchFrees({});
    m_onNotify = nullptr;

    ASSERT_TRUE(bLetGo);
    EXPECT_TRUE(freedInHandler.empty()) << "freed while the press was still handled";
    EXPECT_FALSE(bShown);
    EXPECT_FALSE(bEnabled);
    EXPECT_EQ(freed, std::vector<const void*>{pOldObject}) << "the window object goes once the press is done, once";
    EXPECT_FALSE(::IsWindow(hWndOld));
    EXPECT_EQ(pCombo->GetEditCtrl(), nullptr);
}

// A handler of the gained focus that takes the combo box off its bar and puts
// it back while a click into its edit window is still handled: the old window
// goes once the press is done, and the combo box has a window in its place
// that shows its text and takes what is typed.
TEST_F(ComboOnToolBar, AComboBoxPutBackOnItsBarAsAClickFocusesItGetsAWorkingWindow)
{
    m_pCombo->SetEditText(L"abc");
    Layout();
    CZMRControlComboBox* pCombo = m_pCombo;
    const void* pOldObject = pCombo->GetEditCtrl();
    const HWND hWndOld = EditWnd();
    CRect rcOld;
    ::GetWindowRect(hWndOld, &rcOld);
    bool bPutBack = false;
    m_onNotify = [&](int nCode, CZMRControl*) {
        if (nCode != ZMR_CBN_SETFOCUS || bPutBack)
            return;
        bPutBack = true;
        pCombo->InternalAddRef();
        m_pBar->GetControls()->Remove(pCombo);
        m_pBar->GetControls()->InsertAt(pCombo, 0);
        m_pBar->OnRecalcLayout();
    };
    AllocationFaults::WatchFrees({pOldObject});
    ClickAt(rcOld.CenterPoint());
    const std::vector<const void*> freed = AllocationFaults::WatchedFrees();
    AllocationFaults::WatchFrees({});
    m_onNotify = nullptr;

    ASSERT_TRUE(bPutBack);
    EXPECT_EQ(freed, std::vector<const void*>{pOldObject}) << "the old window object goes, once";
    EXPECT_FALSE(::IsWindow(hWndOld));
    const HWND hWnd = EditWnd();
    ASSERT_TRUE(hWnd && hWnd != hWndOld) << "no window in its place";
    EXPECT_TRUE(::IsWindowVisible(hWnd));
    EXPECT_TRUE(::IsWindowEnabled(hWnd));
    EXPECT_EQ(Text(), "abc");
    EXPECT_EQ(CZMRMouseManager::GetThreadMouseManager()->m_nFocusCount, pCombo->IsFocused() ? 1 : 0);

    FocusEdit();
    Type('Q');
    EXPECT_EQ(Text(), "q");
}

TEST_F(ComboOnToolBar, AnOwnerDrawnListShowsAnIconPerItemAndOpensAtItsRememberedWidth)
{
    // Four 16 x 12 icons, ids 300 to 303.
    const COLORREF iconColours[] = {RGB(255, 0, 0), RGB(0, 160, 0), RGB(0, 0, 255), RGB(200, 120, 0)};
    ASSERT_TRUE(SetBlockIcons(m_pManager, m_pBar, {300, 301, 302, 303},
                              std::vector<COLORREF>(std::begin(iconColours), std::end(iconColours)), CSize(16, 12)));

    CZMRControlComboBoxList* pList = List();
    pList->DestroyWindow();
    pList->SetBarStyle(LBS_OWNERDRAWFIXED | LBS_HASSTRINGS);
    pList->SetListIconId(300);
    ASSERT_TRUE(pList->CreateListBox());
    EXPECT_EQ(pList->SendMessage(LB_GETITEMHEIGHT, 0, 0), 12 + 4) << "rows as high as the icon + 4";
    for (LPCTSTR lpszItem : {L"red", L"green", L"blue", L"amber"})
        pList->AddString(lpszItem);
    pList->SetMRUWidth(220);

    ClickAt(ButtonPoint());
    ASSERT_TRUE(IsListShown());
    CRect rcList;
    ::GetWindowRect(pList->GetSafeHwnd(), &rcList);
    EXPECT_EQ(rcList.Width(), 220) << "the remembered width, not the control's " << m_pCombo->GetRect().Width();
    EXPECT_EQ(rcList.Height(), 16 * 4 + 4);

    pList->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    CSize sz;
    const std::vector<COLORREF> pixels = ReadWindow(pList->GetSafeHwnd(), sz, TRUE);
    for (int i = 0; i < 4; i++)
    {
        CRect rcItem;
        pList->SendMessage(LB_GETITEMRECT, WPARAM(i), LPARAM(&rcItem));
        const CPoint ptIcon(rcItem.left + 2 + 8, rcItem.top + 2 + 6);
        EXPECT_EQ(pixels[size_t(ptIcon.y) * sz.cx + ptIcon.x], iconColours[i]) << "item " << i;
    }
    Type(VK_ESCAPE);
}

TEST_F(ComboOnToolBar, OwnerDrawnRowsTakeTheStateTextColourOfTheirRow)
{
    // The Default theme on a popup bar: a selected row is highlight on
    // highlight text (13, 14); any other row the window colour (5) with the
    // popup text colour, button text (18).
    const COLORREF clrButtonText = RGB(0, 90, 160);
    m_pManager->GetPaintManager()->m_arrColors[COLOR_BTNTEXT].SetCustomValue(clrButtonText);
    auto countIn = [](const CPixelCanvas& canvas, COLORREF clr) {
        int nCount = 0;
        for (int y = 0; y < 18; y++)
            for (int x = 0; x < 120; x++)
                nCount += canvas.Pixel(x, y) == clr ? 1 : 0;
        return nCount;
    };
    struct
    {
        UINT nState;
        COLORREF clrFill, clrText;
    } const rows[] = {
        {ODS_SELECTED, clrHighlight, clrHighlightText},
        {0, clrWindow, clrButtonText},
    };
    for (const auto& row : rows)
    {
        CPixelCanvas canvas(120, 18, RGB(1, 1, 1));
        DRAWITEMSTRUCT dis = {};
        dis.CtlType = ODT_LISTBOX;
        dis.itemID = 3;   // "xylophone"
        dis.itemAction = ODA_DRAWENTIRE;
        dis.itemState = row.nState;
        dis.hDC = canvas.DC()->GetSafeHdc();
        dis.rcItem = CRect(0, 0, 120, 18);
        m_pCombo->DrawListItem(&dis);
        EXPECT_EQ(canvas.Pixel(118, 1), row.clrFill) << row.nState;
        EXPECT_GT(countIn(canvas, row.clrText), 10) << row.nState;
    }
}

TEST_F(ComboOnToolBar, APictureOfTheOpenComboBox)
{
    m_pCombo->SetEditText(L"xylophone");
    ClickAt(ButtonPoint());
    ASSERT_TRUE(IsListShown());
    List()->SetCurSel(3);
    List()->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW);
    m_pBar->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);

    CSize szBar, szList;
    const std::vector<COLORREF> bar = ReadWindow(m_pBar->GetSafeHwnd(), szBar);
    const std::vector<COLORREF> list = ReadWholeWindow(List()->GetSafeHwnd(), szList);
    CRect rcBar, rcList;
    m_pBar->GetWindowRect(rcBar);
    ::GetWindowRect(List()->GetSafeHwnd(), &rcList);
    const CRect rcAll = rcBar | rcList;
    EXPECT_TRUE(SaveArtifactPng(L"combo_open_on_toolbar.png", rcAll.Width(), rcAll.Height(), [&](int x, int y) {
        const CPoint pt(rcAll.left + x, rcAll.top + y);
        if (rcList.PtInRect(pt))
            return list[size_t(pt.y - rcList.top) * szList.cx + (pt.x - rcList.left)];
        if (rcBar.PtInRect(pt))
            return bar[size_t(pt.y - rcBar.top) * szBar.cx + (pt.x - rcBar.left)];
        return RGB(255, 255, 255);
    }));

    // The list's frame: a line in colour 43, then one in the window colour.
    auto listPixel = [&](int x, int y) { return list[size_t(y) * szList.cx + x]; };
    EXPECT_EQ(listPixel(0, 0), clrListFrame);
    EXPECT_EQ(listPixel(szList.cx / 2, szList.cy - 1), clrListFrame);
    EXPECT_EQ(listPixel(1, szList.cy / 2), clrWindow);
    EXPECT_EQ(listPixel(szList.cx - 2, 1), clrWindow);
}

TEST(ComboBoxPersistence, ADamagedItemCountLoadsOnlyTheItemsThatAreThere)
{
    const int nCap = 32767;
    struct
    {
        const char* pszState;
        int nCount;                 // the stored count
        std::vector<int> stored;    // the items stored, by number
        int nLoaded;
    } const cases[] = {
        {"a count of 2^31 - 1 over three items", 0x7FFFFFFF, {0, 1, 2}, 3},
        {"item 2 missing", 5, {0, 1, 3, 4}, 2},
        {"a negative count", -3, {0, 1}, 0},
        {"more items than a list takes", nCap + 2, {}, nCap},
    };
    for (const auto& c : cases)
    {
        CMemoryPropStore::Data data;
        {
            CMemoryPropStore store(&data, FALSE, ZMR_PX_SCHEMA_CURRENT);
            CZMRSectionScope section(store.GetSection(L"Items"));
            int nCount = c.nCount;
            PropExchangeInt(section, L"Count", &nCount, 0);
            std::vector<int> stored = c.stored;
            if (stored.empty())
                for (int i = 0; i < nCap + 2; i++)
                    stored.push_back(i);
            for (int i : stored)
            {
                CString strKey, strItem;
                strKey.Format(L"Item%i", i);
                strItem.Format(L"item %i", i);
                PropExchangeString(section, strKey, &strItem, L"");
            }
        }
        CZMRControlComboBoxList list;
        CMemoryPropStore store(&data, TRUE, ZMR_PX_SCHEMA_CURRENT);
        list.DoPropExchange(&store);
        ASSERT_EQ(list.GetCount(), c.nLoaded) << c.pszState;
        if (c.nLoaded > 0)
        {
            CString strLast;
            list.GetText(c.nLoaded - 1, strLast);
            CString strExpected;
            strExpected.Format(L"item %i", c.nLoaded - 1);
            EXPECT_EQ(strLast, strExpected) << c.pszState;
        }
    }

    // Empty items are saved too, so that loading reads past them.
    CZMRControlComboBoxList list;
    for (LPCTSTR lpszItem : {L"one", L"", L"three"})
        list.AddString(lpszItem);
    CMemoryPropStore::Data data;
    {
        CMemoryPropStore store(&data, FALSE, ZMR_PX_SCHEMA_CURRENT);
        list.DoPropExchange(&store);
    }
    EXPECT_EQ(data.values.count(L"Items/Item1"), 1u) << "the empty item is stored, not left out";
    CZMRControlComboBoxList loaded;
    CMemoryPropStore store(&data, TRUE, ZMR_PX_SCHEMA_CURRENT);
    loaded.DoPropExchange(&store);
    ASSERT_EQ(loaded.GetCount(), 3);
    CString strLast;
    loaded.GetText(2, strLast);
    EXPECT_STREQ(strLast, L"three");
}

TEST(ComboBoxPersistence, InAnArchiveEveryItemIsReadAndACountTheDataLacksRaisesLeavingTheListAsItWas)
{
    // More items than a named store gives, then a value of the next object.
    const int nItems = 32767 + 3;
    CZMRControlComboBoxList list;
    ASSERT_TRUE(list.CreateListBox());
    for (int i = 0; i < nItems; i++)
    {
        CString strItem;
        strItem.Format(L"%i", i);
        list.AddString(strItem);
    }
    ASSERT_EQ(list.GetCount(), nItems);
    const ArchiveStreams::Bytes bytes = ArchiveStreams::Store([&](CArchive& ar) {
        CZMRPropExchangeArchive px(ar);
        list.DoPropExchange(&px);
        int nNext = 4711;
        PropExchangeInt(&px, L"Next", &nNext, 0);
    });
    CZMRControlComboBoxList loaded;
    int nNext = 0;
    ArchiveStreams::Load(bytes, [&](CArchive& ar) {
        CZMRPropExchangeArchive px(ar);
        loaded.DoPropExchange(&px);
        PropExchangeInt(&px, L"Next", &nNext, 0);
    });
    ASSERT_EQ(loaded.GetCount(), nItems);
    CString strLast;
    loaded.GetText(nItems - 1, strLast);
    EXPECT_EQ(strLast, CString(L"32769"));
    EXPECT_EQ(nNext, 4711) << "the value after the list is read in step";

    // The same list of three items with its stored count damaged; nothing
    // follows the items.
    CZMRControlComboBoxList three;
    ASSERT_TRUE(three.CreateListBox());
    for (LPCTSTR lpszItem : {L"one", L"two", L"three"})
        three.AddString(lpszItem);
    const ArchiveStreams::Bytes saved = ArchiveStreams::Store([&](CArchive& ar) {
        CZMRPropExchangeArchive px(ar);
        three.DoPropExchange(&px);
    });
    // The count, then "one" as wide text.
    const BYTE countThenOne[] = {3, 0, 0, 0, 0xFF, 0xFE, 0xFF, 3, 'o', 0};
    const auto itCount = std::search(saved.begin(), saved.end(), std::begin(countThenOne), std::end(countThenOne));
    ASSERT_NE(itCount, saved.end());
    struct
    {
        const char* pszState;
        int nCount;
        bool bRaises;
        int nLoaded;   // beside the item the list had
    } const cases[] = {
        {"the count as saved", 3, false, 3},
        {"a count of 2^31 - 1", 0x7FFFFFFF, true, 0},
        {"one more than saved", 4, true, 0},
        {"a negative count", -3, false, 0},
    };
    for (const auto& c : cases)
    {
        ArchiveStreams::Bytes damaged = saved;
        std::memcpy(&damaged[size_t(itCount - saved.begin())], &c.nCount, sizeof(int));
        CZMRControlComboBoxList target;
        ASSERT_TRUE(target.CreateListBox());
        target.AddString(L"kept");
        bool bRaised = false;
        try
        {
            ArchiveStreams::Load(damaged, [&](CArchive& ar) {
                CZMRPropExchangeArchive px(ar);
                target.DoPropExchange(&px);
            });
        }
        catch (CArchiveException* e)
        {
            e->Delete();
            bRaised = true;
        }
        EXPECT_EQ(bRaised, c.bRaises) << c.pszState;
        EXPECT_EQ(target.GetCount(), 1 + c.nLoaded) << c.pszState;
    }
}

TEST(ComboBoxPersistence, TheKeysAndTheListItemsComeBack)
{
    CZMRControlComboBox combo;
    combo.SetWidth(150);
    combo.SetComboStyle(1);
    combo.SetEditHint(L"Search");
    combo.SetAutoComplete(TRUE);
    combo.SetEditIconId(7);
    combo.SetDropDownItemCount(5);
    combo.SetEditStyle(ES_UPPERCASE);
    static_cast<CZMRControlComboBoxList*>(combo.GetCommandBar())->AddString(L"one");
    static_cast<CZMRControlComboBoxList*>(combo.GetCommandBar())->AddString(L"two");
    CMemoryPropStore::Data data;
    {
        CMemoryPropStore store(&data, FALSE, ZMR_PX_SCHEMA_CURRENT);
        combo.DoPropExchange(&store);
        combo.GetCommandBar()->DoPropExchange(&store);
    }
    struct
    {
        int nSchema;
        const wchar_t* pszHint;
        int nItemCount;
        DWORD dwEditStyle;
    } const cases[] = {{ZMR_PX_SCHEMA_CURRENT, L"Search", 5, ES_UPPERCASE}, {16, L"Search", 5, 0}, {8, L"", 12, 0}};
    for (const auto& c : cases)
    {
        CZMRControlComboBox loaded;
        CMemoryPropStore store(&data, TRUE, c.nSchema);
        loaded.DoPropExchange(&store);
        loaded.GetCommandBar()->DoPropExchange(&store);
        EXPECT_EQ(loaded.GetWidth(), 150) << c.nSchema;
        EXPECT_EQ(loaded.GetComboStyle(), 1) << c.nSchema;
        EXPECT_FALSE(loaded.GetDropDownMode()) << c.nSchema;
        EXPECT_EQ(loaded.GetEditCtrl(), nullptr) << "drop-down mode is applied after loading";
        EXPECT_STREQ(loaded.GetEditHint(), c.pszHint) << c.nSchema;
        EXPECT_EQ(loaded.GetDropDownItemCount(), c.nItemCount) << c.nSchema;
        EXPECT_EQ(loaded.GetEditStyle(), c.dwEditStyle) << c.nSchema;
        auto* pList = static_cast<CZMRControlComboBoxList*>(loaded.GetCommandBar());
        ASSERT_EQ(pList->GetCount(), 2) << c.nSchema;
        CString strItem;
        pList->GetText(1, strItem);
        EXPECT_STREQ(strItem, L"two");
    }
}
} // namespace

