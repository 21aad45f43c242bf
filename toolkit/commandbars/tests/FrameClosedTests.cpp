// A program's handler that closes the frame (its bars go with their manager,
// then its window, whose object the frame deletes) while a bar or control is
// telling the frame something: nothing reads the frame afterwards. The
// freed-memory guard makes any read of the freed frame fault.
#include "KeyboardTestSupport.h"
#include "AllocationFaults.h"
#include "CZMRControlEdit.h"
#include "CZMRControlEditCtrl.h"
#include "CZMRControls.h"
#include "CZMRPopupBar.h"
#include "CZMRToolBar.h"
#include "PopupTrackDriver.h"
#include <functional>
#include <memory>

namespace
{
using CMessage = CRecordingSiteFrame::CMessage;

class FrameClosed : public KeyboardTest
{
protected:
    struct CWay
    {
        const char* pszWay;
        UINT nMessage;   // the site message whose handler closes the frame
        int nCode;       // of a control notification: its code
        int nId;         // ... and the control's id
        std::function<void()> input;
    };

    void SetUp() override
    {
        // Before the frame: a read of it once it went faults.
        m_pGuard = std::make_unique<AllocationFaults::FreedMemoryGuard>();
        KeyboardTest::SetUp();
    }
    void TearDown() override
    {
        g_onTimer = nullptr;
        g_pSafetyBar = nullptr;
        KeyboardTest::TearDown();
        m_pGuard.reset();
    }

    // A menu bar (File: Open 701, Save 702, ...) and a tool bar with the
    // button 10 and an edit 77 on a fresh frame in front.
    void OpenFrame()
    {
        if (!m_pSite)
        {
            m_pSite = CRecordingSiteFrame::Create();
            ASSERT_NE(m_pSite, nullptr);
            m_pManager = new CRecordingManager;
            ASSERT_TRUE(m_pManager->Attach(m_pSite));
            m_pTheme = new CFillTheme;
            m_pManager->SetPaintManager(m_pTheme);
            m_pTheme->InternalRelease();
            m_pManager->GetOptions()->bDisableWithoutHandler = FALSE;
        }
        m_pMenuBar = AddTestMenuBar(m_pManager, m_pSite);
        ASSERT_NE(m_pMenuBar, nullptr);
        m_pToolBar = m_pManager->AddToolBar(L"Tools", 1);
        m_pButton = m_pToolBar->GetControls()->Add(zmrControlButton, 10);
        m_pButton->SetCaption(L"Go");
        m_pEdit = static_cast<CZMRControlEdit*>(m_pToolBar->GetControls()->Add(zmrControlEdit, 77));
        for (CZMRControl* pControl : {m_pButton, static_cast<CZMRControl*>(m_pEdit)})
            pControl->SetFlags(pControl->GetFlags() | zmrFlagManualUpdate);
        m_pToolBar->OnRecalcLayout();
        m_pSite->RecalcLayout();
        ::SetForegroundWindow(m_pSite->GetSafeHwnd());
        m_pSite->SetFocus();
        PumpKeys();
    }
    // What a program's close does: the bars go with their manager, then the
    // window, which deletes the frame.
    void CloseFrame()
    {
        CRecordingSiteFrame* pSite = m_pSite;
        delete m_pManager;
        m_pManager = nullptr;
        m_pSite = nullptr;
        m_pMenuBar = nullptr;
        m_pToolBar = nullptr;
        pSite->DestroyWindow();
    }

    void Run(const CWay& way)
    {
        SCOPED_TRACE(way.pszWay);
        OpenFrame();
        CRecordingSiteFrame* pFrame = m_pSite;
        const HWND hWndFrame = pFrame->GetSafeHwnd();
        bool bClosed = false;
        // Nothing of the handler is read after the close: it lives in the frame.
        m_pSite->m_answer = [this, &way, &bClosed](const CMessage& m) -> LRESULT {
            if (bClosed || m.nMessage != way.nMessage)
                return 0;
            if (m.nMessage == ZMR_WM_CONTROLNOTIFY)
            {
                const auto* pNM = reinterpret_cast<const NMZMRCONTROL*>(m.lParam);
                if (int(pNM->hdr.code) != way.nCode || pNM->pControl->GetID() != way.nId)
                    return 0;
            }
            bClosed = true;
            CloseFrame();
            return 0;
        };
        const long nFaultsBefore = m_pGuard->AccessViolations();
        AllocationFaults::WatchFrees({pFrame});
        way.input();
        ExpectClosed(pFrame, hWndFrame, bClosed);
        EXPECT_EQ(m_pGuard->AccessViolations(), nFaultsBefore)
            << "the frame was read after it went, first at " << m_pGuard->FirstFaultAt();
        if (m_pSite)
        {
            m_pSite->m_answer = nullptr;
            CloseFrame();
        }
        PumpKeys();
    }

    // After the input: the frame watched since it began went with its window, once.
    void ExpectClosed(CRecordingSiteFrame* pFrame, HWND hWndFrame, bool bClosed)
    {
        PumpKeys();
        const std::vector<const void*> freed = AllocationFaults::WatchedFrees();
        AllocationFaults::WatchFrees({});
        EXPECT_TRUE(bClosed) << "the handler was not reached";
        EXPECT_FALSE(::IsWindow(hWndFrame));
        EXPECT_EQ(std::vector<const void*>{pFrame}, freed) << "the frame went with its window";
    }
    void ClickAt(CZMRCommandBar* pBar, CZMRControl* pControl, WORD wButton = VK_LBUTTON)
    {
        CPoint pt = pControl->GetRect().CenterPoint();
        pBar->ClientToScreen(&pt);
        CTestInput::MoveTo(pt);
        PumpKeys();
        // Both at once: a tool bar button's press runs a loop of its own.
        CTestInput::Button(wButton, true);
        CTestInput::Button(wButton, false);
        PumpKeys();
    }
    // File's menu opened by a click, then Open clicked in it.
    void ClickOpen()
    {
        ClickAt(m_pMenuBar, m_pMenuBar->GetControl(0));
        CZMRCommandBar* pMenu = m_pMenuBar->GetControl(0)->GetCommandBar();
        ASSERT_TRUE(pMenu && pMenu->IsTrackingMode());
        ClickAt(pMenu, pMenu->GetControls()->FindControlById(701));
    }
    // A context menu the program tracks for the frame (Open 801, Save 802),
    // its item clicked from inside the menu's loop.
    void ChooseInContextMenu(CZMRBarManager* pManager)
    {
        CZMRPopupBar* pPopup = CZMRPopupBar::CreatePopupBar(pManager);
        pPopup->GetControls()->Add(zmrControlButton, 801)->SetCaption(L"Open");
        pPopup->GetControls()->Add(zmrControlButton, 802)->SetCaption(L"Save");
        for (int i = 0; i < pPopup->GetControlCount(); i++)
            pPopup->GetControl(i)->SetFlags(pPopup->GetControl(i)->GetFlags() | zmrFlagManualUpdate);
        g_onTimer = [pPopup] {
            CZMRControl* pOpen = pPopup->GetControl(0);
            CPoint pt = pOpen->GetRect().CenterPoint();
            pPopup->ClientToScreen(&pt);
            CTestInput::MoveTo(pt);
            CTestInput::Button(VK_LBUTTON, true);
            CTestInput::Button(VK_LBUTTON, false);
        };
        g_pSafetyBar = pPopup;
        ::SetTimer(nullptr, 0, 30, DriveProc);
        const UINT_PTR nSafety = ::SetTimer(nullptr, 0, 3000, SafetyProc);
        CRect rc;
        m_pSite->GetWindowRect(&rc);
        CZMRCommandBar::TrackPopupBar(pPopup, 0, rc.left + 100, rc.top + 150, m_pSite);
        ::KillTimer(nullptr, nSafety);
        g_onTimer = nullptr;
        g_pSafetyBar = nullptr;
        pPopup->InternalRelease();
    }

    std::unique_ptr<AllocationFaults::FreedMemoryGuard> m_pGuard;
    CZMRMenuBar* m_pMenuBar = nullptr;
    CZMRToolBar* m_pToolBar = nullptr;
    CZMRControl* m_pButton = nullptr;
    CZMRControlEdit* m_pEdit = nullptr;
};
} // namespace

// A tool bar button and a menu item chosen with the mouse or the keyboard,
// and an item of a context menu the program tracks for the frame (with and
// without a bar manager), whose execute notification's handler closes the
// frame and leaves it unanswered; an edit whose text-change handler closes
// it: no command and no routed notification goes to the frame that went.
TEST_F(FrameClosed, ByAHandlerOfWhatABarOrControlTellsTheFrame)
{
    const CWay ways[] = {
        {"a tool bar button clicked", ZMR_WM_CONTROLNOTIFY, ZMR_CN_EXECUTE, 10,
         [&] { ClickAt(m_pToolBar, m_pButton); }},
        {"File's Open clicked", ZMR_WM_CONTROLNOTIFY, ZMR_CN_EXECUTE, 701, [&] { ClickOpen(); }},
        {"File's Open typed", ZMR_WM_CONTROLNOTIFY, ZMR_CN_EXECUTE, 701, [&] { TypeKeys({VK_MENU, 'F', 'O'}); }},
        {"a context menu's item clicked", ZMR_WM_CONTROLNOTIFY, ZMR_CN_EXECUTE, 801,
         [&] { ChooseInContextMenu(m_pManager); }},
        {"a context menu without a manager, its item clicked", ZMR_WM_CONTROLNOTIFY, ZMR_CN_EXECUTE, 801,
         [&] { ChooseInContextMenu(nullptr); }},
        {"an edit typed into", ZMR_WM_CONTROLNOTIFY, ZMR_EN_CHANGE, 77,
         [&] {
             CRect rc;
             ::GetWindowRect(m_pEdit->GetEditCtrl()->GetSafeHwnd(), &rc);
             CTestInput::MoveTo(rc.CenterPoint());
             CTestInput::Button(VK_LBUTTON, true);
             CTestInput::Button(VK_LBUTTON, false);
             PumpKeys();
             TypeKeys({'A'});
         }},
    };
    for (const CWay& way : ways)
        Run(way);
}

// A program that keeps its bar manager apart from the frame (a member of
// its application, deleted at its end): the frame closes, by the program or
// by its handler of what the manager tells it (the control selected
// in customize mode by a right click), and the program then goes on with
// the manager it kept: it takes a docked bar out, leaves customize mode and
// deletes the manager. Nothing reads the frame that went.
TEST_F(FrameClosed, WhileTheProgramKeepsItsBarManager)
{
    const struct
    {
        const char* pszWay;
        bool bBySelection;   // else closed by the user
    } ways[] = {
        {"closed", false},
        {"closed by the handler of the control selected in customize mode", true},
    };
    for (const auto& way : ways)
    {
        SCOPED_TRACE(way.pszWay);
        OpenFrame();
        CRecordingSiteFrame* pFrame = m_pSite;
        const HWND hWndFrame = pFrame->GetSafeHwnd();
        CZMRBarManager* pManager = m_pManager;
        CZMRToolBar* pToolBar = m_pToolBar;
        pManager->SetCustomizeMode(pToolBar);
        bool bClosed = false;
        m_pSite->m_answer = [&](const CMessage& m) -> LRESULT {
            if (m.nMessage == ZMR_WM_CUSTOMIZESELECTION && !bClosed)
            {
                bClosed = true;
                ::DestroyWindow(hWndFrame);
            }
            return 0;
        };
        // The frame owns neither the manager nor its bars.
        m_pSite = nullptr;
        m_pManager = nullptr;
        m_pMenuBar = nullptr;
        m_pToolBar = nullptr;
        const long nFaultsBefore = m_pGuard->AccessViolations();
        AllocationFaults::WatchFrees({pFrame});
        if (way.bBySelection)
        {
            ClickAt(pToolBar, m_pButton, VK_RBUTTON);
        }
        else
        {
            bClosed = true;
            pManager->SetCustomizeSelection(m_pButton);
            ::DestroyWindow(hWndFrame);
        }
        ExpectClosed(pFrame, hWndFrame, bClosed);
        EXPECT_EQ(nullptr, pManager->GetSite());
        pManager->RemoveToolBar(pToolBar);
        pManager->SetCustomizeMode(nullptr);
        delete pManager;
        EXPECT_EQ(m_pGuard->AccessViolations(), nFaultsBefore)
            << "the frame was read after it went, first at " << m_pGuard->FirstFaultAt();
        PumpKeys();
    }
}
