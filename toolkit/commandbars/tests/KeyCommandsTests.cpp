// A command chosen by a key that the bars take (a field's Enter, a menu
// item's Enter or letter, a tool bar control's Enter) runs once that key has
// left the thread's queue: a dialog the command opens reads only the keys
// typed into it and ends with the answer given there, and a handler that
// runs the thread's messages runs once and meets the key no more.
#include "KeyboardTestSupport.h"
#include "KeyCommandSupport.h"
#include "CInputScript.h"
#include "CZMRControlComboBox.h"
#include "CZMRControlComboBoxEditCtrl.h"
#include "CZMRControlComboBoxGalleryPopupBar.h"
#include "CZMRControlAction.h"
#include "CZMRControlComboBoxList.h"
#include "CZMRControlGallery.h"
#include "CZMRControlGalleryItems.h"
#include "CZMRControlEdit.h"
#include "CZMRControlEditCtrl.h"
#include "CZMRControls.h"
#include "CZMRToolBar.h"
#include <gtest/gtest.h>
#include <functional>
#include <string>
#include <vector>

namespace
{
const int ID_BUTTON = 10, ID_CHECK = 12, ID_SPLIT = 13, ID_EDIT = 88, ID_COMBO = 89, ID_GALLERY = 90;
const int ID_FILE_OPEN = 701;
using namespace KeyCommandSupport;

// A menu bar and a tool bar with a button, a check box, a split button, an
// edit and a combo box on a frame with a view that holds the focus; the
// site runs the chosen command as the test sets it.
class KeyCommands : public MenuBarKeysFixture
{
protected:
    struct CKeyRow
    {
        const char* pszKey;
        int nId;                        // the command the key chooses
        std::function<void()> choose;   // gets there and types the key
    };

    void SetUp() override
    {
        MenuBarKeysFixture::SetUp();
        m_pTools = m_pManager->AddToolBar(L"Tools", 2);
        CZMRControls* pControls = m_pTools->GetControls();
        pControls->Add(zmrControlButton, ID_BUTTON);
        pControls->Add(zmrControlCheckBox, ID_CHECK);
        pControls->Add(zmrControlSplitButtonPopup, ID_SPLIT);
        pControls->Add(zmrControlEdit, ID_EDIT)->SetWidth(100);
        pControls->Add(zmrControlComboBox, ID_COMBO)->SetWidth(100);
        // A gallery of four items in a row, shown in the bar.
        auto* pItems = new CZMRControlGalleryItems;
        pItems->SetItemSize(CSize(20, 20));
        for (int i = 0; i < 4; i++)
            pItems->AddItem(100 + i, L"Item");
        m_pGalleryAction = new CZMRControlAction;
        m_pGalleryAction->SetID(ID_GALLERY);
        m_pGalleryAction->SetItems(pItems);
        auto* pGallery = new CZMRControlGallery;
        pControls->AddControl(pGallery, ID_GALLERY);
        pGallery->SetAction(m_pGalleryAction);
        pGallery->SetWidth(90);
        pGallery->SetHeight(24);
        for (int i = 0; i < pControls->GetCount(); i++)
            pControls->GetAt(i)->SetFlags(zmrFlagManualUpdate);
        auto* pCombo = static_cast<CZMRControlComboBox*>(pControls->FindControlById(ID_COMBO));
        pCombo->SetDropDownMode(TRUE);
        for (LPCTSTR lpszItem : {L"alpha", L"beta"})
            static_cast<CZMRControlComboBoxList*>(pCombo->GetCommandBar())->AddString(lpszItem);
        m_pSite->RecalcLayout();
        m_pSite->GetWindowRect(m_rcSite);
        CRect rcClient;
        m_pSite->GetClientRect(rcClient);
        const int y = rcClient.CenterPoint().y;
        ASSERT_TRUE(m_view.Create(WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(10, y - 10, 110, y + 10), m_pSite, 4712));
        PumpKeys();

        m_pSite->m_answer = [this](const CRecordingSiteFrame::CMessage& msg) -> LRESULT {
            if (msg.nMessage != ZMR_WM_CONTROLNOTIFY || int(msg.wParam) != m_nCommandId)
                return 0;
            const int nCode = int(reinterpret_cast<const NMZMRCONTROL*>(msg.lParam)->hdr.code);
            m_heard.push_back(nCode);
            if (nCode != m_nRunOn)
                return 0;
            m_probe.Run(m_pSite->GetSafeHwnd());
            return nCode == ZMR_CN_EXECUTE ? 1 : 0;
        };
    }
    void TearDown() override
    {
        m_pSite->m_answer = nullptr;
        m_view.DestroyWindow();
        ::SetFocus(nullptr);
        MenuBarKeysFixture::TearDown();
        if (m_pGalleryAction)
            m_pGalleryAction->InternalRelease();
    }

    // Each row with each kind of command, from the view that holds the focus.
    void Run(const std::vector<CKeyRow>& rows)
    {
        for (const CKeyRow& row : rows)
        {
            ChooseWithEachKind(
                row.pszKey, m_probe, m_nCommandId, row.nId,
                [&] {
                    ::SetForegroundWindow(m_pSite->GetSafeHwnd());
                    m_view.SetFocus();
                    PumpKeys();
                    row.choose();
                    PumpKeys();
                },
                [this] {
                    m_pManager->CancelTracking();
                    if (CZMRControl* pField = FocusedField())
                        pField->SetFocused(FALSE);
                    PumpKeys();
                });
        }
    }

    CZMRControl* Tool(int nId) const { return m_pTools->GetControls()->FindControlById(nId); }
    CZMRControl* FocusedField() const
    {
        CZMRControls* pControls = m_pTools->GetControls();
        for (int i = 0; i < pControls->GetCount(); i++)
        {
            if (pControls->GetAt(i)->IsFocused())
                return pControls->GetAt(i);
        }
        return nullptr;
    }
    HWND FieldWindow(int nId) const
    {
        if (auto* pEdit = DYNAMIC_DOWNCAST(CZMRControlEdit, Tool(nId)))
            return pEdit->GetEditCtrl()->GetSafeHwnd();
        return static_cast<CZMRControlComboBox*>(Tool(nId))->GetEditCtrl()->GetSafeHwnd();
    }
    // The field clicked into and typed into: the tool bar is in menu mode.
    void ClickIntoField(int nId)
    {
        CRect rc;
        ::GetWindowRect(FieldWindow(nId), &rc);
        ClickAt(rc.CenterPoint());
        ASSERT_TRUE(Tool(nId)->IsFocused());
        TypeKeys({'A'});
        ASSERT_TRUE(m_pTools->IsTrackingMode());
    }
    // Then the frame's caption clicked: the bar leaves menu mode, the field
    // keeps the focus.
    void KeepFieldOutOfMenuMode(int nId)
    {
        ClickIntoField(nId);
        const CPoint ptCaption(m_rcSite.left + 150, m_rcSite.top + ::GetSystemMetrics(SM_CYFRAME) +
                                                        ::GetSystemMetrics(SM_CYCAPTION) / 2);
        ASSERT_EQ(m_pSite->SendMessage(WM_NCHITTEST, 0, MAKELPARAM(ptCaption.x, ptCaption.y)), HTCAPTION);
        CInputScript script;
        script.PressAndPlay(ptCaption, {MoveTo(ptCaption), Do(CInputStep::release)}, nullptr);
        PumpKeys();
        ASSERT_FALSE(m_pTools->IsTrackingMode());
        ASSERT_EQ(::GetFocus(), FieldWindow(nId));
        TypeKeys({'B'});
    }
    // Alt held down while the letter is typed.
    static void TypeAltLetter(WORD wLetter)
    {
        {
            CHeldKeys held;
            held.Press(VK_MENU);
            held.Type(wLetter);
            PumpKeys();
        }
        PumpKeys();
    }
    void ExpectOpenHot() const { EXPECT_EQ(Describe(), "&File > &Open"); }
    // Alt, Ctrl+Tab onto the tool bar, then Right until the control is hot.
    void MakeToolHotByKeys(int nId)
    {
        TypeKeys({VK_MENU, VK_TAB | CTRL});
        ASSERT_TRUE(m_pTools->IsTrackingMode());
        for (int i = 0; i < 8 && m_pTools->GetHotIndex() != Tool(nId)->GetIndex(); i++)
            TypeKeys({VK_RIGHT});
        ASSERT_EQ(m_pTools->GetHotIndex(), Tool(nId)->GetIndex());
    }

    CZMRToolBar* m_pTools = nullptr;
    CZMRControlAction* m_pGalleryAction = nullptr;
    CEdit m_view;
    CRect m_rcSite;
    // A combo box's drop-down opened by a click on its arrow, the pointer
    // then resting on its second item, which differs from the text.
    void OpenDropDownOverSecondItem(int nId)
    {
        auto* pCombo = static_cast<CZMRControlComboBox*>(Tool(nId));
        const int nCommandId = m_nCommandId;
        m_nCommandId = 0;
        pCombo->SetCurSel(0);
        m_nCommandId = nCommandId;
        const CRect rc = pCombo->GetRect();
        CPoint pt(rc.right - pCombo->GetDropDownWidth() / 2, rc.CenterPoint().y);
        m_pTools->ClientToScreen(&pt);
        ClickAt(pt);
        ASSERT_TRUE(pCombo->IsPopupOpen());
        CTestInput::MoveTo(SecondItemCentre(pCombo));
        PumpKeys();
        ASSERT_EQ(pCombo->GetPopupBar()->GetCurSel(), 1);
        m_heard.clear();
    }
    static CPoint SecondItemCentre(CZMRControlComboBox* pCombo)
    {
        CRect rcItem;
        if (auto* pList = DYNAMIC_DOWNCAST(CZMRControlComboBoxList, pCombo->GetCommandBar()))
        {
            pList->SendMessage(LB_GETITEMRECT, 1, LPARAM(&rcItem));
            pList->ClientToScreen(&rcItem);
        }
        else
        {
            auto* pGallery = static_cast<CZMRControlGallery*>(pCombo->GetCommandBar()->GetControl(0));
            rcItem = pGallery->GetItemRect(1);
            pGallery->GetParent()->ClientToScreen(&rcItem);
        }
        return rcItem.CenterPoint();
    }

    CCommandProbe m_probe;
    int m_nCommandId = 0;
    // The notice of the chosen control's that runs the probe, and what the
    // site heard from that control, in order.
    int m_nRunOn = ZMR_CN_EXECUTE;
    std::vector<int> m_heard;
};
} // namespace

// Enter in an edit and in a combo box of a tool bar, the bar in menu mode
// (the field just clicked into) and out of it (a click on the frame's
// caption ended it, the field kept the focus).
TEST_F(KeyCommands, AFieldsEnter)
{
    std::vector<CKeyRow> rows;
    for (int nId : {ID_EDIT, ID_COMBO})
    {
        const bool bEdit = nId == ID_EDIT;
        rows.push_back({bEdit ? "an edit's Enter in menu mode" : "a combo box's Enter in menu mode", nId, [this, nId] {
                            ClickIntoField(nId);
                            TypeKeys({VK_RETURN});
                        }});
        rows.push_back({bEdit ? "an edit's Enter, the field kept out of menu mode"
                              : "a combo box's Enter, the field kept out of menu mode",
                        nId, [this, nId] {
                            KeepFieldOutOfMenuMode(nId);
                            TypeKeys({VK_RETURN});
                        }});
    }
    rows.push_back({"Enter on an item of a combo box's open list", ID_COMBO, [this] {
                        ClickIntoField(ID_COMBO);
                        auto* pCombo = static_cast<CZMRControlComboBox*>(Tool(ID_COMBO));
                        const CRect rc = pCombo->GetRect();
                        CPoint pt(rc.right - pCombo->GetDropDownWidth() / 2, rc.CenterPoint().y);
                        m_pTools->ClientToScreen(&pt);
                        ClickAt(pt);
                        ASSERT_TRUE(pCombo->IsPopupOpen());
                        TypeKeys({VK_DOWN, VK_RETURN});
                    }});
    Run(rows);
}

// File's Open chosen by Enter or by its letter, from the view, from a field
// in menu mode and from a field kept out of it.
TEST_F(KeyCommands, AMenuItemsEnterOrLetter)
{
    Run({
        {"File's Open by Alt, F, Enter from the view", ID_FILE_OPEN,
         [this] {
             TypeKeys({VK_MENU, 'F'});
             ExpectOpenHot();
             TypeKeys({VK_RETURN});
         }},
        {"File's Open by Alt, F, O from the view", ID_FILE_OPEN, [] { TypeKeys({VK_MENU, 'F', 'O'}); }},
        {"File's Open by Alt+F, Enter from a field in menu mode", ID_FILE_OPEN,
         [this] {
             ClickIntoField(ID_EDIT);
             TypeAltLetter('F');
             ExpectOpenHot();
             TypeKeys({VK_RETURN});
         }},
        {"File's Open by Alt+F, O from a field kept out of menu mode", ID_FILE_OPEN,
         [this] {
             KeepFieldOutOfMenuMode(ID_COMBO);
             TypeAltLetter('F');
             TypeKeys({'O'});
         }},
    });
}

// A button, a check box and a split button of a tool bar reached by the
// keys and chosen by Enter.
TEST_F(KeyCommands, AToolBarControlsEnter)
{
    std::vector<CKeyRow> rows;
    for (const auto& [pszKey, nId] : {std::pair{"a button's Enter", ID_BUTTON}, std::pair{"a check box's Enter", ID_CHECK},
                                      std::pair{"a split button's Enter", ID_SPLIT},
                                      std::pair{"a gallery item's Enter", ID_GALLERY}})
        rows.push_back({pszKey, nId, [this, nId = nId] {
                            MakeToolHotByKeys(nId);
                            TypeKeys({VK_RETURN});
                        }});
    Run(rows);
}

// Keys typed ahead, all in the queue before any is handled: the command
// that File's letter chose runs before the keys after it, which reach the
// dialog it opens.
TEST_F(KeyCommands, KeysTypedAheadReachTheDialogTheCommandOpens)
{
    m_probe.Reset(commandDialog, {});
    m_nCommandId = ID_FILE_OPEN;
    {
        CHeldKeys held;
        for (WORD wKey : {WORD(VK_MENU), WORD('F'), WORD('O'), WORD('X'), WORD('Y'), WORD(VK_RETURN)})
            held.Type(wKey);
    }
    PumpKeys();
    m_nCommandId = 0;
    m_probe.ExpectRanAsAnswered();
}

// A pick in a combo box's open drop-down whose selection-change handler
// opens a box: the drop-down closed, the box gets its own keys, and the
// command runs once, after it.
TEST_F(KeyCommands, APickInAComboBoxsDropDownWhoseSelectionChangeOpensABox)
{
    const int ID_GALLERY_COMBO = 91;
    auto* pGalleryCombo =
        static_cast<CZMRControlComboBox*>(m_pTools->GetControls()->Add(zmrControlComboBox, ID_GALLERY_COMBO));
    pGalleryCombo->SetWidth(80);
    pGalleryCombo->SetFlags(zmrFlagManualUpdate);
    pGalleryCombo->SetDropDownMode(TRUE);
    {
        auto* pDropDown = static_cast<CZMRControlComboBoxGalleryPopupBar*>(
            RUNTIME_CLASS(CZMRControlComboBoxGalleryPopupBar)->CreateObject());
        pDropDown->SetBarManager(m_pManager);
        auto* pGallery = new CZMRControlGallery;
        pGallery->SetWidth(100);
        pGallery->SetHeight(60);
        pGallery->SetShowScrollBar(FALSE);
        pDropDown->GetControls()->AddControl(pGallery, 600);
        pGallery->SetAction(m_pGalleryAction);
        pGalleryCombo->SetCommandBar(pDropDown);
        pDropDown->InternalRelease();
    }
    m_pSite->RecalcLayout();
    PumpKeys();

    m_nRunOn = ZMR_CBN_SELCHANGE;
    // The field clicked into (the tool bar in menu mode) or kept out of menu
    // mode, the drop-down opened, then the pick.
    struct
    {
        const char* pszWay;
        bool bKept;
        bool bClick;
    } const ways[] = {
        {"Enter on the item the pointer chose", false, false},
        {"Enter on the item the pointer chose, the field kept out of menu mode", true, false},
        {"a click on an item", false, true},
    };
    std::vector<std::string> names;
    std::vector<CKeyRow> rows;
    for (int nId : {ID_COMBO, ID_GALLERY_COMBO})
    {
        for (const auto& way : ways)
        {
            names.push_back(std::string(way.pszWay) +
                            (nId == ID_COMBO ? " of a combo box's open list" : " of a gallery combo's drop-down"));
            rows.push_back({nullptr, nId, [this, nId, way] {
                                if (way.bKept)
                                    KeepFieldOutOfMenuMode(nId);
                                else
                                    ClickIntoField(nId);
                                OpenDropDownOverSecondItem(nId);
                                auto* pCombo = static_cast<CZMRControlComboBox*>(Tool(nId));
                                if (way.bClick)
                                    ClickAt(SecondItemCentre(pCombo));
                                else
                                    TypeKeys({VK_RETURN});
                                PumpKeys();
                                // The selection changed once, then the command
                                // ran once.
                                EXPECT_FALSE(pCombo->IsPopupOpen());
                                std::vector<int> picked;
                                for (int nCode : m_heard)
                                {
                                    if (nCode == ZMR_CBN_SELCHANGE || nCode == ZMR_CN_EXECUTE)
                                        picked.push_back(nCode);
                                }
                                EXPECT_EQ(picked, (std::vector<int>{ZMR_CBN_SELCHANGE, ZMR_CN_EXECUTE}));
                            }});
        }
    }
    for (size_t i = 0; i < rows.size(); i++)
        rows[i].pszKey = names[i].c_str();
    Run(rows);
}
