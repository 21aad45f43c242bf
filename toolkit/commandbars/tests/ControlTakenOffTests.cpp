// Controls of each kind on a tool bar, taken off their bar by the site's
// handler of one thing the toolkit tells it, as real input leads there: each
// control lives until the toolkit is done with it and goes then, once, and
// nothing reads it after it went. A freed-memory guard makes every such read
// fault, also where the system swallows the fault.
#include "BarTestSupport.h"
#include "PopupTrackDriver.h"
#include "CZMRControlAction.h"
#include "CZMRControlComboBox.h"
#include "CZMRControlComboBoxGalleryPopupBar.h"
#include "CZMRControlEdit.h"
#include "CZMRControlEditCtrl.h"
#include "CZMRControlGallery.h"
#include "CZMRControlGalleryItems.h"
#include "CZMRControlPopup.h"
#include "CZMRControlSelector.h"
#include "CZMRMouseManager.h"
#include "CZMRPopupBar.h"
#include "CZMRToolBar.h"
#include "CTestInput.h"
#include "AllocationFaults.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <functional>
#include <vector>

namespace
{
class ControlTakenOff : public BarSiteTest
{
protected:
    // Made before anything the tests make.
    AllocationFaults::FreedMemoryGuard m_guard;

    struct CWay
    {
        const char* pszWay;
        std::function<CZMRControl*()> make;   // adds the control to the bar
        UINT nMessage;                        // the site message whose handler takes it off
        int nCode;                            // of a control notification: its code
        std::function<void()> input;          // what leads there
    };

    void SetUp() override
    {
        BarSiteTest::SetUp();
        m_pSite->m_answer = [this](const CRecordingSiteFrame::CMessage& msg) -> LRESULT {
            if (msg.nMessage == ZMR_WM_CONTROLNOTIFY)
            {
                const auto* pNM = reinterpret_cast<const NMZMRCONTROL*>(msg.lParam);
                m_heard.emplace_back(pNM->pControl, int(pNM->hdr.code));
            }
            if (m_pTarget && IsTheMessage(msg))
            {
                CZMRControl* pControl = m_pTarget;
                m_pTarget = nullptr;
                pControl->GetControls()->Remove(pControl);
                m_freedInHandler = AllocationFaults::WatchedFrees();
            }
            return 0;
        };
        m_pBar = m_pManager->AddToolBar(L"Tools", 1);
        m_pBar->GetControls()->Add(zmrControlButton, 10);
        // A window apart that takes the activation from the frame.
        m_hWndElsewhere = ::CreateWindowExW(WS_EX_TOOLWINDOW, L"STATIC", L"", WS_POPUP | WS_VISIBLE, 700, 500, 40,
                                            40, nullptr, nullptr, nullptr, nullptr);
    }
    void TearDown() override
    {
        g_onTimer = nullptr;
        g_pSafetyBar = nullptr;
        if (m_pTracked)
            m_pTracked->InternalRelease();
        ::DestroyWindow(m_hWndElsewhere);
        m_pManager->CancelTracking();
        ::SetFocus(nullptr);
        BarSiteTest::TearDown();
    }
    bool IsTheMessage(const CRecordingSiteFrame::CMessage& msg) const
    {
        if (msg.nMessage != m_pWay->nMessage)
            return false;
        if (msg.nMessage == ZMR_WM_CONTROLNOTIFY)
        {
            const auto* pNM = reinterpret_cast<const NMZMRCONTROL*>(msg.lParam);
            return pNM->pControl == m_pTarget && int(pNM->hdr.code) == m_pWay->nCode;
        }
        if (msg.nMessage == ZMR_WM_CONTROLSELECTED)
            return reinterpret_cast<CZMRControl*>(msg.wParam) == m_pTarget;
        // The popup the control opens, or the one it sits in, closing.
        const auto* pBar = reinterpret_cast<CZMRCommandBar*>(msg.lParam);
        return msg.nMessage == ZMR_WM_POPUPOPENING ? pBar == m_pTarget->GetCommandBar() : pBar == m_pTarget->GetParent();
    }

    void Run(const CWay& way)
    {
        SCOPED_TRACE(way.pszWay);
        m_pWay = &way;
        m_pSite->SetWindowPos(nullptr, 0, 0, 600, 400, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        m_pSite->SetForegroundWindow();
        m_pSite->SetFocus();
        CZMRControl* pControl = way.make();
        pControl->SetFlags(pControl->GetFlags() | zmrFlagManualUpdate);
        Layout();
        // What goes with the control: its edit window, its popup bar.
        std::vector<const void*> parts{pControl};
        if (auto* pEdit = DYNAMIC_DOWNCAST(CZMRControlEdit, pControl))
            parts.push_back(pEdit->GetEditCtrl());
        if (DYNAMIC_DOWNCAST(CZMRControlPopup, pControl) && pControl->GetCommandBar())
            parts.push_back(pControl->GetCommandBar());

        m_pTarget = pControl;
        m_freedInHandler = {nullptr};
        const long nViolations = m_guard.AccessViolations();
        const auto part = [&](size_t i) { return i < parts.size() ? parts[i] : nullptr; };
        AllocationFaults::WatchFrees({part(0), part(1), part(2)});
        way.input();
        PumpPendingMessages();
        const std::vector<const void*> freed = AllocationFaults::WatchedFrees();
        AllocationFaults::WatchFrees({});
        const bool bTakenOff = m_pTarget == nullptr;
        m_pTarget = nullptr;

        EXPECT_TRUE(bTakenOff) << "the input did not lead there";
        EXPECT_EQ(m_guard.AccessViolations(), nViolations)
            << "what went was read; the first fault at " << m_guard.FirstFaultAt();
        EXPECT_TRUE(m_freedInHandler.empty()) << "freed while the toolkit was still using it";
        ASSERT_EQ(freed.size(), parts.size()) << "freed once the toolkit was done, each once";
        EXPECT_TRUE(std::is_permutation(freed.begin(), freed.end(), parts.begin()));
        m_pManager->CancelTracking();
        m_pSite->SetFocus();
        PumpPendingMessages();
        EXPECT_EQ(CZMRMouseManager::GetThreadMouseManager()->m_nFocusCount, 0);
    }

    void Layout()
    {
        m_pBar->OnRecalcLayout();
        m_pSite->RecalcLayout();
        PumpPendingMessages();
    }
    CPoint BarToScreen(CPoint pt) const
    {
        m_pBar->ClientToScreen(&pt);
        return pt;
    }
    void MoveTo(CPoint ptBar)
    {
        CTestInput::MoveTo(BarToScreen(ptBar));
        PumpPendingMessages();
    }
    void Click(CPoint ptBar)
    {
        MoveTo(ptBar);
        CTestInput::Button(VK_LBUTTON, true);
        PumpPendingMessages();
        CTestInput::Button(VK_LBUTTON, false);
        PumpPendingMessages();
    }
    // A click on the control of a frame that is not active: the control is
    // not hot before the press, whose handling makes it hot.
    void ClickWhileTheFrameIsInactive()
    {
        ::SetForegroundWindow(m_hWndElsewhere);
        PumpPendingMessages();
        ASSERT_NE(::GetForegroundWindow(), m_pSite->GetSafeHwnd());
        const CPoint pt = m_pTarget == m_pGallery ? ItemPoint(1) : m_pTarget->GetRect().CenterPoint();
        MoveTo(pt);
        ASSERT_EQ(m_pBar->GetHotIndex(), -1) << "hot before the press";
        CTestInput::Button(VK_LBUTTON, true);
        CTestInput::Button(VK_LBUTTON, false);
        PumpPendingMessages();
    }
    // Waits until the site heard the notification from the control.
    bool WaitFor(CZMRControl* pControl, int nCode)
    {
        return PumpUntil([&] {
            return std::find(m_heard.begin(), m_heard.end(), std::make_pair(pControl, nCode)) != m_heard.end();
        });
    }

    // An edit with spin buttons, last on the bar.
    CZMRControlEdit* MakeEdit()
    {
        m_pEdit = static_cast<CZMRControlEdit*>(m_pBar->GetControls()->Add(zmrControlEdit, 77));
        m_pEdit->SetShowSpinButtons(TRUE);
        m_pEdit->SetEditText(L"7");
        return m_pEdit;
    }
    void ClickIntoTheEdit()
    {
        CRect rc;
        ::GetWindowRect(m_pEdit->GetEditCtrl()->GetSafeHwnd(), &rc);
        m_pBar->ScreenToClient(&rc);
        Click(rc.CenterPoint());
        ASSERT_TRUE(m_pEdit->IsFocused());
    }
    void ClickTheUpSpinButton()
    {
        const CRect rc = m_pEdit->GetSpinButtonsRect();
        MoveTo(CPoint(rc.CenterPoint().x, rc.top + 2));
        // The spin loop takes the release.
        CTestInput::Button(VK_LBUTTON, true);
        CTestInput::Button(VK_LBUTTON, false);
        PumpPendingMessages();
    }

    // A gallery of twelve items 20 x 20 whose action holds them.
    CZMRControlGallery* MakeGallery()
    {
        m_pGallery = static_cast<CZMRControlGallery*>(m_pBar->GetControls()->Add(zmrControlGallery, 78));
        auto* pItems = new CZMRControlGalleryItems;
        pItems->SetItemSize(CSize(20, 20));
        for (int i = 0; i < 12; i++)
            pItems->AddItem(100 + i, L"Item");
        m_pAction = new CZMRControlAction;
        m_pAction->SetItems(pItems);
        m_pGallery->SetAction(m_pAction);
        return m_pGallery;
    }
    CPoint ItemPoint(int nIndex) const { return m_pGallery->GetItemRect(nIndex).CenterPoint(); }
    // A combo box whose drop-down is a gallery of four items.
    CZMRControlGallery* MakeComboWithAGallery()
    {
        m_pCombo = static_cast<CZMRControlComboBox*>(m_pBar->GetControls()->Add(zmrControlComboBox, 88));
        m_pCombo->SetWidth(140);
        m_pCombo->SetFlags(zmrFlagManualUpdate);
        m_pCombo->SetDropDownMode(TRUE);
        auto* pDropDown = static_cast<CZMRControlComboBoxGalleryPopupBar*>(
            RUNTIME_CLASS(CZMRControlComboBoxGalleryPopupBar)->CreateObject());
        pDropDown->SetBarManager(m_pManager);
        auto* pGallery = new CZMRControlGallery;
        pGallery->SetWidth(140);
        pGallery->SetHeight(100);
        pGallery->SetShowScrollBar(FALSE);
        pDropDown->GetControls()->AddControl(pGallery, 600);
        auto* pItems = new CZMRControlGalleryItems;
        pItems->SetItemSize(CSize(140, 20));
        for (LPCTSTR lpszCaption : {L"Arial", L"Courier", L"Tahoma", L"Verdana"})
            pItems->AddItem(1, lpszCaption);
        m_pAction = new CZMRControlAction;
        m_pAction->SetItems(pItems);
        pGallery->SetAction(m_pAction);
        m_pCombo->SetCommandBar(pDropDown);
        pDropDown->InternalRelease();
        return pGallery;
    }
    // The pointer rests on an item until its preview starts.
    void PreviewAnItem()
    {
        MoveTo(ItemPoint(1));
        MoveTo(ItemPoint(1) + CPoint(1, 1));
        EXPECT_TRUE(WaitFor(m_pGallery, ZMR_GN_PREVIEWSTART));
    }

    CZMRToolBar* m_pBar = nullptr;
    const CWay* m_pWay = nullptr;
    CZMRControl* m_pTarget = nullptr;   // still to be taken off
    std::vector<const void*> m_freedInHandler;
    std::vector<std::pair<CZMRControl*, int>> m_heard;   // the notifications: control, code
    CZMRControlEdit* m_pEdit = nullptr;
    CZMRControlGallery* m_pGallery = nullptr;
    CZMRControlAction* m_pAction = nullptr;
    HWND m_hWndElsewhere = nullptr;
    CZMRControlComboBox* m_pCombo = nullptr;
    CZMRPopupBar* m_pTracked = nullptr;   // a popup tracked for its command
    int m_nTracked = -1;                  // what its tracking returned
};
} // namespace

// The kinds that tell their site of what the user does to them: an edit as
// it is typed into and stepped by its spin button; a gallery as its preview starts, is cancelled and is
// applied; a popup as it opens; a combo box as its selection ends.
TEST_F(ControlTakenOff, ByAHandlerOfWhatTheToolkitTellsTheSite)
{
    const auto edit = [&]() -> CZMRControl* { return MakeEdit(); };
    const auto gallery = [&]() -> CZMRControl* { return MakeGallery(); };
    const CWay ways[] = {
        {"an edit, typed into", edit, ZMR_WM_CONTROLNOTIFY, ZMR_EN_CHANGE,
         [&] {
             ClickIntoTheEdit();
             CHeldKeys keys;
             keys.Type('A');
         }},
        {"an edit the program sets focused", edit, ZMR_WM_CONTROLNOTIFY, ZMR_EN_SETFOCUS,
         [&] { m_pEdit->SetFocused(TRUE); }},
        {"an edit with the focus, its text set by the program", edit, ZMR_WM_CONTROLNOTIFY, ZMR_EN_CHANGE,
         [&] {
             ClickIntoTheEdit();
             m_pEdit->SetEditText(L"12");
         }},
        {"an edit stepped by the program", edit, ZMR_WM_CONTROLNOTIFY, ZMR_EN_SPINUP, [&] { m_pEdit->OnSpin(1, +1); }},
        {"an edit, its spin button pressed (the step)", edit, ZMR_WM_CONTROLNOTIFY, ZMR_EN_SPINUP,
         [&] { ClickTheUpSpinButton(); }},
        {"an edit, its spin button pressed (the new value)", edit, ZMR_WM_CONTROLNOTIFY, ZMR_EN_VALUECHANGED,
         [&] { ClickTheUpSpinButton(); }},
        {"a gallery, its preview started by the pointer resting on an item", gallery, ZMR_WM_CONTROLNOTIFY,
         ZMR_GN_PREVIEWSTART,
         [&] {
             MoveTo(ItemPoint(1));
             MoveTo(ItemPoint(1) + CPoint(1, 1));
             PumpUntil([&] { return m_pTarget == nullptr; });
         }},
        {"a gallery, its preview cancelled by the pointer leaving the items", gallery, ZMR_WM_CONTROLNOTIFY,
         ZMR_GN_PREVIEWCANCEL,
         [&] {
             PreviewAnItem();
             const CRect rc = m_pGallery->GetRect();
             MoveTo(CPoint(rc.right - 4, rc.CenterPoint().y));
         }},
        {"a gallery whose hot item the program clears while it previews", gallery, ZMR_WM_CONTROLNOTIFY,
         ZMR_GN_PREVIEWCANCEL,
         [&] {
             PreviewAnItem();
             m_pGallery->ClearHotItem();
         }},
        {"a gallery, its preview applied by a click on the item", gallery, ZMR_WM_CONTROLNOTIFY, ZMR_GN_PREVIEWAPPLY,
         [&] {
             PreviewAnItem();
             Click(ItemPoint(1));
         }},
        {"a popup, opened by a click", [&]() -> CZMRControl* {
             CZMRControl* pPopup = m_pBar->GetControls()->Add(zmrControlPopup, 0);
             pPopup->SetCaption(L"More");
             pPopup->GetCommandBar()->GetControls()->Add(zmrControlButton, 11);
             return pPopup;
         },
         ZMR_WM_POPUPOPENING, 0,
         [&] { Click(m_pTarget->GetRect().CenterPoint()); }},
        {"a button whose command the program runs, the notification left unanswered",
         [&]() -> CZMRControl* {
             CZMRControl* pButton = m_pBar->GetControls()->Add(zmrControlButton, 12);
             pButton->SetCaption(L"Go");
             return pButton;
         },
         ZMR_WM_CONTROLNOTIFY, ZMR_CN_EXECUTE, [&] { m_pTarget->ExecuteCommand(); }},
        {"a selector, its selection changed by the pointer",
         [&]() -> CZMRControl* {
             auto* pSelector = new CZMRControlSelector;
             m_pBar->GetControls()->AddControl(pSelector, 79);
             return pSelector;
         },
         ZMR_WM_CONTROLNOTIFY, ZMR_CN_SELECTORCHANGED,
         [&] {
             const CRect rc = m_pTarget->GetRect();
             MoveTo(rc.CenterPoint());
             MoveTo(rc.CenterPoint() + CPoint(30, 30));
         }},
        {"a button of a popup tracked for its command, chosen with the mouse (the popup closes)",
         [&]() -> CZMRControl* {
             m_pTracked = CZMRPopupBar::CreatePopupBar(m_pManager);
             m_pTracked->GetControls()->Add(zmrControlButton, 500)->SetCaption(L"Open");
             CZMRControl* pSave = m_pTracked->GetControls()->Add(zmrControlButton, 501);
             pSave->SetCaption(L"Save");
             return pSave;
         },
         ZMR_WM_POPUPCLOSED, 0,
         [&] {
             CZMRControl* pSave = m_pTarget;
             g_onTimer = [&, pSave] {
                 CPoint pt = pSave->GetRect().CenterPoint();
                 m_pTracked->ClientToScreen(&pt);
                 CTestInput::MoveTo(pt);
                 CTestInput::Button(VK_LBUTTON, true);
                 CTestInput::Button(VK_LBUTTON, false);
             };
             g_pSafetyBar = m_pTracked;
             ::SetTimer(nullptr, 0, 20, DriveProc);
             const UINT_PTR nSafety = ::SetTimer(nullptr, 0, 3000, SafetyProc);
             m_nTracked = CZMRCommandBar::TrackPopupBar(m_pTracked, zmrTrackReturnCmd, 100, 100, m_pSite);
             ::KillTimer(nullptr, nSafety);
             EXPECT_EQ(m_nTracked, 501) << "the command chosen";
         }},
        {"a gallery dropped down by a combo box, its hot item moved by a key",
         [&]() -> CZMRControl* { return MakeComboWithAGallery(); }, ZMR_WM_CONTROLNOTIFY, ZMR_GN_PREVIEWSTART,
         [&] {
             const CRect rc = m_pCombo->GetRect();
             Click(CPoint(rc.right - m_pCombo->GetDropDownWidth() / 2, rc.CenterPoint().y));
             ASSERT_TRUE(m_pCombo->IsPopupOpen());
             CHeldKeys keys;
             keys.Type(VK_DOWN);
         }},
        {"a combo box whose command the program runs while its drop-down is open", [&]() -> CZMRControl* {
             MakeComboWithAGallery();
             m_pCombo->SetCurSel(1);
             return m_pCombo;
         },
         ZMR_WM_CONTROLNOTIFY, ZMR_CBN_SELENDOK,
         [&] {
             CZMRControlComboBox* pCombo = m_pCombo;
             m_pCombo = nullptr;
             const CRect rc = pCombo->GetRect();
             Click(CPoint(rc.right - pCombo->GetDropDownWidth() / 2, rc.CenterPoint().y));
             ASSERT_TRUE(pCombo->IsPopupOpen());
             pCombo->OnExecute();
         }},
    };
    for (const CWay& way : ways)
    {
        Run(way);
        if (m_pCombo)
        {
            m_pBar->GetControls()->Remove(m_pCombo);
            m_pCombo = nullptr;
        }
        if (m_pGallery)
            m_pGallery = nullptr;
        if (m_pAction)
        {
            m_pAction->InternalRelease();
            m_pAction = nullptr;
        }
        m_pEdit = nullptr;
    }
}

// A double click on a tool-bar button whose command, run by the second
// click, takes the button off: the bar hands the double click to the button
// without holding it, and the button's press loop runs to its end.
TEST_F(ControlTakenOff, ByTheCommandOfADoubleClickedButton)
{
    const CWay way = {"a button double-clicked",
                      [&]() -> CZMRControl* {
                          CZMRControl* pButton = m_pBar->GetControls()->Add(zmrControlButton, 13);
                          pButton->SetCaption(L"Go");
                          return pButton;
                      },
                      ZMR_WM_CONTROLNOTIFY, ZMR_CN_EXECUTE,
                      [&] {
                          // The first click's command leaves the button where it is.
                          CZMRControl* pButton = m_pTarget;
                          m_pTarget = nullptr;
                          MoveTo(pButton->GetRect().CenterPoint());
                          CTestInput::Button(VK_LBUTTON, true);
                          CTestInput::Button(VK_LBUTTON, false);
                          PumpPendingMessages();
                          ASSERT_EQ(std::count(m_heard.begin(), m_heard.end(), std::make_pair(pButton, int(ZMR_CN_EXECUTE))), 1);
                          m_pTarget = pButton;
                          CTestInput::Button(VK_LBUTTON, true);
                          CTestInput::Button(VK_LBUTTON, false);
                          PumpPendingMessages();
                      }};
    Run(way);
}

// A press on a control of a frame that is not active makes the control hot
// as its handling starts: the site hears of the selection, or the gallery's
// hot item, while the press is still under way.
TEST_F(ControlTakenOff, ByAHandlerOfTheSelectionAPressGivesIt)
{
    const CWay ways[] = {
        {"a button",
         [&]() -> CZMRControl* {
             CZMRControl* pButton = m_pBar->GetControls()->Add(zmrControlButton, 12);
             pButton->SetCaption(L"Go");
             return pButton;
         },
         ZMR_WM_CONTROLSELECTED, 0, [&] { ClickWhileTheFrameIsInactive(); }},
        {"a popup",
         [&]() -> CZMRControl* {
             CZMRControl* pPopup = m_pBar->GetControls()->Add(zmrControlPopup, 0);
             pPopup->SetCaption(L"More");
             pPopup->GetCommandBar()->GetControls()->Add(zmrControlButton, 11);
             return pPopup;
         },
         ZMR_WM_CONTROLSELECTED, 0, [&] { ClickWhileTheFrameIsInactive(); }},
        {"a gallery, its hot item", [&]() -> CZMRControl* { return MakeGallery(); }, ZMR_WM_CONTROLNOTIFY,
         ZMR_GN_SELCHANGE, [&] { ClickWhileTheFrameIsInactive(); }},
    };
    for (const CWay& way : ways)
    {
        Run(way);
        m_pGallery = nullptr;
        if (m_pAction)
        {
            m_pAction->InternalRelease();
            m_pAction = nullptr;
        }
    }
}

// The bar of an edit goes while the edit's context menu is up (a timer takes
// it out of its manager): the menu ends on an edit without a bar, the edit
// goes once the press is done, and nothing reads the bar that went.
TEST_F(ControlTakenOff, AnEditWhoseBarGoesWhileItsMenuIsUpReadsNoBarAfterIt)
{
    CZMRControlEdit* pEdit = MakeEdit();
    Layout();
    const void* pWindowObject = pEdit->GetEditCtrl();
    static CZMRBarManager* s_pManager;
    static CZMRToolBar* s_pBar;
    s_pManager = m_pManager;
    s_pBar = m_pBar;
    const UINT_PTR nInMenu = ::SetTimer(nullptr, 0, 20, [](HWND, UINT, UINT_PTR nId, DWORD) {
        CZMRMouseManager* pMouseManager = CZMRMouseManager::GetThreadMouseManager();
        CZMRCommandBar* pPopup = pMouseManager->GetLastTracked();
        if (!pPopup || !pPopup->IsPopupBar())
            return;
        ::KillTimer(nullptr, nId);
        s_pManager->RemoveToolBar(s_pBar);
        s_pBar = nullptr;
        pMouseManager->CloseAllTracked();
    });
    CRect rc;
    ::GetWindowRect(pEdit->GetEditCtrl()->GetSafeHwnd(), &rc);
    CTestInput::MoveTo(rc.CenterPoint());
    PumpPendingMessages();
    const long nViolations = m_guard.AccessViolations();
    AllocationFaults::WatchFrees({pEdit, pWindowObject});
    CTestInput::Button(VK_RBUTTON, true);
    const bool bMenuRan = PumpUntil([&] { return s_pBar == nullptr; }, 5000);
    CTestInput::Button(VK_RBUTTON, false);
    PumpPendingMessages();
    ::KillTimer(nullptr, nInMenu);
    const std::vector<const void*> freed = AllocationFaults::WatchedFrees();
    AllocationFaults::WatchFrees({});
    m_pBar = nullptr;

    ASSERT_TRUE(bMenuRan) << "the menu did not come up";
    EXPECT_EQ(m_guard.AccessViolations(), nViolations)
        << "what went was read; the first fault at " << m_guard.FirstFaultAt();
    const std::vector<const void*> both{pEdit, pWindowObject};
    ASSERT_EQ(freed.size(), 2u) << "the edit and its window object go once the press is done, each once";
    EXPECT_TRUE(std::is_permutation(freed.begin(), freed.end(), both.begin()));
}

// A menu loaded into a bar tells the site of each control made from an item;
// the site's handler takes one out again: the bar goes on with the next item
// and leaves the one that went alone, which goes once.
TEST_F(ControlTakenOff, AControlTheSiteTakesOutAsItIsMadeFromAMenuItemIsLeftAlone)
{
    CMenu menu;
    menu.Attach(::CreatePopupMenu());
    ::AppendMenuW(menu.GetSafeHmenu(), MF_STRING | MF_CHECKED, 500, L"&Open");
    ::AppendMenuW(menu.GetSafeHmenu(), MF_STRING | MF_DISABLED, 501, L"&Save");
    const void* pTakenOut = nullptr;
    std::vector<const void*> freedInHandler{nullptr};
    m_pSite->m_answer = [&](const CRecordingSiteFrame::CMessage& msg) -> LRESULT {
        const auto* pRecord = reinterpret_cast<const ZMR_CREATECONTROL_RECORD*>(msg.lParam);
        if (msg.nMessage == ZMR_WM_AFTERCREATECONTROL && pRecord->nId == 500)
        {
            pTakenOut = pRecord->pControl;
            AllocationFaults::WatchFrees({pTakenOut});
            pRecord->pControl->GetControls()->Remove(pRecord->pControl);
            freedInHandler = AllocationFaults::WatchedFrees();
        }
        return 0;
    };
    const long nViolations = m_guard.AccessViolations();
    ASSERT_TRUE(m_pBar->LoadMenu(&menu));
    const std::vector<const void*> freed = AllocationFaults::WatchedFrees();
    AllocationFaults::WatchFrees({});

    EXPECT_EQ(m_guard.AccessViolations(), nViolations)
        << "what went was read; the first fault at " << m_guard.FirstFaultAt();
    EXPECT_TRUE(freedInHandler.empty()) << "freed while the site was still told of it";
    EXPECT_EQ(freed, std::vector<const void*>{pTakenOut}) << "freed once, after";
    ASSERT_EQ(m_pBar->GetControlCount(), 1);
    EXPECT_EQ(m_pBar->GetControl(0)->GetID(), 501);
    EXPECT_FALSE(m_pBar->GetControl(0)->GetEnabled()) << "the next item is made whole";
}

// A combo box in a popup tracked for its result, an item of its list picked
// by a click: the tracking returns the combo box's id, as for a button.
TEST_F(ControlTakenOff, AComboBoxPickedInAPopupTrackedForItsResultGivesItsId)
{
    m_pTracked = CZMRPopupBar::CreatePopupBar(m_pManager);
    m_pTracked->GetControls()->Add(zmrControlButton, 500)->SetCaption(L"Open");
    auto* pCombo = static_cast<CZMRControlComboBox*>(m_pTracked->GetControls()->Add(zmrControlComboBox, 502));
    pCombo->SetWidth(140);
    CZMRCommandBar* pList = pCombo->GetCommandBar();
    pList->SendMessage(LB_ADDSTRING, 0, LPARAM(L"One"));
    pList->SendMessage(LB_ADDSTRING, 0, LPARAM(L"Two"));
    bool bOpened = false;
    g_onTimer = [&] {
        pCombo->ShowPopup(TRUE);
        PumpPendingMessages();
        bOpened = pCombo->IsPopupOpen();
        if (!bOpened)
            return;
        CRect rcItem;
        pList->SendMessage(LB_GETITEMRECT, 1, LPARAM(&rcItem));
        pList->SendMessage(LB_SETCURSEL, 1, 0);
        pList->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(rcItem.CenterPoint().x, rcItem.CenterPoint().y));
    };
    g_pSafetyBar = m_pTracked;
    ::SetTimer(nullptr, 0, 20, DriveProc);
    const UINT_PTR nSafety = ::SetTimer(nullptr, 0, 3000, SafetyProc);
    m_nTracked = CZMRCommandBar::TrackPopupBar(m_pTracked, zmrTrackReturnCmd, 100, 100, m_pSite);
    ::KillTimer(nullptr, nSafety);
    EXPECT_TRUE(bOpened);
    EXPECT_EQ(m_nTracked, 502) << "the combo box's id is the result";
    m_pManager->CancelTracking();
    PumpPendingMessages();
}
