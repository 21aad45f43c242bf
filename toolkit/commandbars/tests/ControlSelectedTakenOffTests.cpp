// Controls taken off their bar by the site's handler of what the bar tells
// it as the control becomes hot or selected (ZMR_WM_CONTROLSELECTED), or of
// a gallery drop-down's hot item, while the toolkit still works on the
// control: nothing reads the control after it went. A freed-memory guard
// makes every such read fault, also where the system swallows the fault.
#include "KeyboardTestSupport.h"
#include "CZMRControlAction.h"
#include "CZMRControlComboBox.h"
#include "CZMRControlComboBoxGalleryPopupBar.h"
#include "CZMRControlGallery.h"
#include "CZMRControlGalleryItems.h"
#include "CZMRMouseManager.h"
#include "CZMRToolBar.h"
#include "AllocationFaults.h"
#include <gtest/gtest.h>
#include <vector>

namespace
{
// The guard comes first, before anything the test makes.
class SelectedTakenOff : public KeyboardTest
{
protected:
    AllocationFaults::FreedMemoryGuard m_guard;

    void SetUp() override
    {
        KeyboardTest::SetUp();
        m_pSite->m_answer = [this](const CRecordingSiteFrame::CMessage& msg) -> LRESULT {
            if (!m_pTarget)
                return 0;
            bool bTheMessage = false;
            if (msg.nMessage == ZMR_WM_CONTROLSELECTED)
                bTheMessage = m_nCode == 0 && reinterpret_cast<CZMRControl*>(msg.wParam) == m_pTarget;
            else if (msg.nMessage == ZMR_WM_CONTROLNOTIFY)
            {
                const auto* pNM = reinterpret_cast<const NMZMRCONTROL*>(msg.lParam);
                bTheMessage = m_nCode != 0 && int(pNM->hdr.code) == m_nCode && pNM->pControl == m_pNotifier;
            }
            if (bTheMessage)
            {
                CZMRControl* pControl = m_pTarget;
                m_pTarget = nullptr;
                pControl->GetControls()->Remove(pControl);
            }
            return 0;
        };
    }
    // Arms the handler: the next selection of pControl (nCode 0), or the
    // next notification nCode of pNotifier, takes pControl off its bar.
    void Arm(CZMRControl* pControl, int nCode = 0, CZMRControl* pNotifier = nullptr)
    {
        m_pTarget = pControl;
        m_nCode = nCode;
        m_pNotifier = pNotifier;
        m_nViolations = m_guard.AccessViolations();
        AllocationFaults::WatchFrees({pControl});
    }
    // The control was taken off and freed once, and nothing read it after.
    void ExpectNothingReadAfterItWent(const void* pControl)
    {
        const std::vector<const void*> freed = AllocationFaults::WatchedFrees();
        AllocationFaults::WatchFrees({});
        EXPECT_EQ(m_pTarget, nullptr) << "the input did not lead there";
        EXPECT_EQ(m_guard.AccessViolations(), m_nViolations)
            << "what went was read; the first fault at " << m_guard.FirstFaultAt();
        EXPECT_EQ(freed, std::vector<const void*>{pControl}) << "freed once";
    }
    void MoveTo(CZMRCommandBar* pBar, CPoint pt)
    {
        pBar->ClientToScreen(&pt);
        CTestInput::MoveTo(pt);
        PumpPendingMessages();
    }

    // A combo box whose drop-down is a gallery of four items, on a tool bar.
    CZMRControlComboBox* MakeComboWithAGallery(CZMRToolBar*& pBar, CZMRControlGallery*& pGallery,
                                               CZMRControlAction*& pAction)
    {
        pBar = m_pManager->AddToolBar(L"Tools", 1);
        pBar->GetControls()->Add(zmrControlButton, 10)->SetFlags(zmrFlagManualUpdate);
        auto* pCombo = static_cast<CZMRControlComboBox*>(pBar->GetControls()->Add(zmrControlComboBox, 88));
        pCombo->SetWidth(140);
        pCombo->SetFlags(zmrFlagManualUpdate);
        pCombo->SetDropDownMode(TRUE);
        auto* pDropDown = static_cast<CZMRControlComboBoxGalleryPopupBar*>(
            RUNTIME_CLASS(CZMRControlComboBoxGalleryPopupBar)->CreateObject());
        pDropDown->SetBarManager(m_pManager);
        pGallery = new CZMRControlGallery;
        pGallery->SetWidth(140);
        pGallery->SetHeight(100);
        pGallery->SetShowScrollBar(FALSE);
        pDropDown->GetControls()->AddControl(pGallery, 600);
        auto* pItems = new CZMRControlGalleryItems;
        pItems->SetItemSize(CSize(140, 20));
        for (LPCTSTR lpszCaption : {L"Arial", L"Courier", L"Tahoma", L"Verdana"})
            pItems->AddItem(1, lpszCaption);
        pAction = new CZMRControlAction;
        pAction->SetItems(pItems);
        pGallery->SetAction(pAction);
        pCombo->SetCommandBar(pDropDown);
        pDropDown->InternalRelease();
        pBar->OnRecalcLayout();
        m_pSite->RecalcLayout();
        PumpPendingMessages();
        return pCombo;
    }

    CZMRControl* m_pTarget = nullptr;
    int m_nCode = 0;
    CZMRControl* m_pNotifier = nullptr;
    long m_nViolations = 0;
};

// The pointer moves onto a tool-bar button: the bar makes it hot and the
// site's handler of the selection takes it off the bar.
TEST_F(SelectedTakenOff, AButtonThePointerMovesOnto)
{
    CZMRToolBar* pBar = m_pManager->AddToolBar(L"Tools", 1);
    pBar->GetControls()->Add(zmrControlButton, 10)->SetFlags(zmrFlagManualUpdate);
    CZMRControl* pButton = pBar->GetControls()->Add(zmrControlButton, 11);
    pButton->SetFlags(zmrFlagManualUpdate);
    pBar->OnRecalcLayout();
    m_pSite->RecalcLayout();
    PumpPendingMessages();
    MoveTo(pBar, pBar->GetControl(0)->GetRect().CenterPoint());
    const CPoint ptButton = pButton->GetRect().CenterPoint();
    Arm(pButton);
    MoveTo(pBar, ptButton);
    ExpectNothingReadAfterItWent(pButton);
}

// Alt shows the menu bar's keyboard tips; E opens the Edit menu through its
// tip, which makes the menu hot first: the handler of that takes it off.
class SelectedTakenOffOnAMenuBar : public MenuBarKeysFixture
{
protected:
    AllocationFaults::FreedMemoryGuard m_guard;
};

TEST_F(SelectedTakenOffOnAMenuBar, AMenuOpenedThroughItsKeyboardTip)
{
    m_pManager->GetOptions()->bKeyboardTips = TRUE;
    m_pSite->RecalcLayout();
    PumpKeys();
    CZMRControl* pEdit = m_pBar->GetControl(1);
    ASSERT_EQ(pEdit->GetCaption(), CString(L"&Edit"));
    CZMRControl* pTarget = nullptr;
    m_pSite->m_answer = [&](const CRecordingSiteFrame::CMessage& msg) -> LRESULT {
        if (pTarget && msg.nMessage == ZMR_WM_CONTROLSELECTED && reinterpret_cast<CZMRControl*>(msg.wParam) == pTarget)
        {
            CZMRControl* pControl = pTarget;
            pTarget = nullptr;
            pControl->GetControls()->Remove(pControl);
        }
        return 0;
    };
    TypeKeys({VK_MENU});
    ASSERT_TRUE(PumpUntil([&] { return m_pManager->AreKeyboardTipsShown(); }, 5000));
    ASSERT_NE(m_pBar->GetHotIndex(), 1);
    pTarget = pEdit;
    const long nViolations = m_guard.AccessViolations();
    AllocationFaults::WatchFrees({pEdit});
    TypeKeys({'E'});
    const std::vector<const void*> freed = AllocationFaults::WatchedFrees();
    AllocationFaults::WatchFrees({});
    EXPECT_EQ(pTarget, nullptr) << "the input did not lead there";
    EXPECT_EQ(m_guard.AccessViolations(), nViolations)
        << "what went was read; the first fault at " << m_guard.FirstFaultAt();
    EXPECT_EQ(freed, std::vector<const void*>{pEdit}) << "freed once";
    m_pSite->m_answer = nullptr;
}

// In keyboard mode the pointer makes a tool-bar popup hot; Down opens it,
// selecting it from the keyboard first: the handler of that takes it off.
TEST_F(SelectedTakenOff, APopupDownOpensAfterThePointerMadeItHot)
{
    CZMRToolBar* pBar = m_pManager->AddToolBar(L"Tools", 1);
    pBar->GetControls()->Add(zmrControlButton, 10)->SetFlags(zmrFlagManualUpdate);
    CZMRControl* pPopup = pBar->GetControls()->Add(zmrControlPopup, 0);
    pPopup->SetCaption(L"More");
    pPopup->SetFlags(zmrFlagManualUpdate);
    pPopup->GetCommandBar()->GetControls()->Add(zmrControlButton, 12);
    pBar->OnRecalcLayout();
    m_pSite->RecalcLayout();
    PumpPendingMessages();
    ASSERT_TRUE(pBar->SetMenuLoopActive(TRUE, TRUE));
    MoveTo(pBar, pPopup->GetRect().CenterPoint());
    ASSERT_EQ(pBar->GetHotIndex(), 1);
    ASSERT_EQ(pPopup->GetSelected(), 1) << "hot by the pointer";
    Arm(pPopup);
    TypeKeys({VK_DOWN});
    ExpectNothingReadAfterItWent(pPopup);
}

// A combo box whose drop-down is a gallery: Down moves the gallery's hot
// item, and the handler of the preview that starts takes the combo box off
// its bar, and the drop-down and the gallery with it.
TEST_F(SelectedTakenOff, AComboBoxWhoseGalleryDropDownAKeyMoves)
{
    CZMRToolBar* pBar = m_pManager->AddToolBar(L"Tools", 1);
    pBar->GetControls()->Add(zmrControlButton, 10)->SetFlags(zmrFlagManualUpdate);
    auto* pCombo = static_cast<CZMRControlComboBox*>(pBar->GetControls()->Add(zmrControlComboBox, 88));
    pCombo->SetWidth(140);
    pCombo->SetFlags(zmrFlagManualUpdate);
    pCombo->SetDropDownMode(TRUE);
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
    auto* pAction = new CZMRControlAction;
    pAction->SetItems(pItems);
    pGallery->SetAction(pAction);
    pCombo->SetCommandBar(pDropDown);
    pDropDown->InternalRelease();
    pBar->OnRecalcLayout();
    m_pSite->RecalcLayout();
    PumpPendingMessages();

    const CRect rc = pCombo->GetRect();
    const CPoint ptButton(rc.right - pCombo->GetDropDownWidth() / 2, rc.CenterPoint().y);
    MoveTo(pBar, ptButton);
    CTestInput::Button(VK_LBUTTON, true);
    CTestInput::Button(VK_LBUTTON, false);
    PumpPendingMessages();
    ASSERT_TRUE(pCombo->IsPopupOpen());
    const void* pDropDownGone = pDropDown;
    Arm(pCombo, ZMR_GN_PREVIEWSTART, pGallery);
    AllocationFaults::WatchFrees({pCombo, pDropDownGone});
    TypeKeys({VK_DOWN});
    const std::vector<const void*> freed = AllocationFaults::WatchedFrees();
    AllocationFaults::WatchFrees({});
    EXPECT_EQ(m_pTarget, nullptr) << "the input did not lead there";
    EXPECT_EQ(m_guard.AccessViolations(), m_nViolations)
        << "what went was read; the first fault at " << m_guard.FirstFaultAt();
    EXPECT_EQ(freed.size(), 2u) << "the combo box and its drop-down go, each once";
    EXPECT_EQ(CZMRMouseManager::GetThreadMouseManager()->m_nFocusCount, 0);
    m_pManager->CancelTracking();
    pAction->InternalRelease();
}
} // namespace

namespace
{
// The program sets the selection of a combo box whose drop-down is a
// gallery: the gallery's hot item moves and its preview starts, and the
// handler of that takes the combo box off its bar.
TEST_F(SelectedTakenOff, AComboBoxWithAGalleryDropDownWhoseSelectionTheProgramSets)
{
    CZMRToolBar* pBar = nullptr;
    CZMRControlGallery* pGallery = nullptr;
    CZMRControlAction* pAction = nullptr;
    CZMRControlComboBox* pCombo = MakeComboWithAGallery(pBar, pGallery, pAction);
    const void* pDropDown = pCombo->GetCommandBar();
    Arm(pCombo, ZMR_GN_PREVIEWSTART, pGallery);
    AllocationFaults::WatchFrees({pCombo, pDropDown});
    pCombo->SetCurSel(2);
    PumpPendingMessages();
    const std::vector<const void*> freed = AllocationFaults::WatchedFrees();
    AllocationFaults::WatchFrees({});
    EXPECT_EQ(m_pTarget, nullptr) << "the input did not lead there";
    EXPECT_EQ(m_guard.AccessViolations(), m_nViolations)
        << "what went was read; the first fault at " << m_guard.FirstFaultAt();
    EXPECT_EQ(freed.size(), 2u) << "the combo box and its drop-down go, each once";
    pAction->InternalRelease();
}
} // namespace

namespace
{
// A click on the drop-down button of a combo box whose drop-down is a
// gallery: the opening drop-down makes the gallery its hot control, and the
// handler of that selection takes the gallery off the drop-down.
TEST_F(SelectedTakenOff, AGalleryDropDownOpenedByAClickOnItsComboBox)
{
    CZMRToolBar* pBar = nullptr;
    CZMRControlGallery* pGallery = nullptr;
    CZMRControlAction* pAction = nullptr;
    CZMRControlComboBox* pCombo = MakeComboWithAGallery(pBar, pGallery, pAction);
    pCombo->SetCurSel(1);
    PumpPendingMessages();
    const CRect rc = pCombo->GetRect();
    Arm(pGallery);
    MoveTo(pBar, CPoint(rc.right - pCombo->GetDropDownWidth() / 2, rc.CenterPoint().y));
    CTestInput::Button(VK_LBUTTON, true);
    CTestInput::Button(VK_LBUTTON, false);
    PumpPendingMessages();
    ExpectNothingReadAfterItWent(pGallery);
    m_pManager->CancelTracking();
    PumpPendingMessages();
    // The combo box gives its focus up, which the thread's later bars read.
    m_pSite->SetFocus();
    PumpPendingMessages();
    EXPECT_EQ(CZMRMouseManager::GetThreadMouseManager()->m_nFocusCount, 0);
    pAction->InternalRelease();
}
} // namespace
