// A program's handler that closes the frame (its bars go with their manager,
// then its window, whose object the frame deletes) while a bar or control is
// telling the frame something: nothing reads the frame afterwards. The
// freed-memory guard makes any read of the freed frame fault.
#include "KeyboardTestSupport.h"
#include "AllocationFaults.h"
#include "CInputScript.h"
#include "CZMRControlAction.h"
#include "CZMRControlEdit.h"
#include "CZMRControlEditCtrl.h"
#include "CZMRControlGallery.h"
#include "CZMRControlGalleryItems.h"
#include "CZMRControls.h"
#include "CZMRPopupBar.h"
#include "CZMRToolBar.h"
#include "CZMRToolTipContext.h"
#include "MemoryPropStore.h"
#include "PopupTrackDriver.h"
#include "TestClock.h"
#include <commctrl.h>
#include <functional>
#include <memory>
#include <string>

namespace
{
using CMessage = CRecordingSiteFrame::CMessage;

bool IsCreationMessage(UINT nMessage)
{
    return nMessage == ZMR_WM_BEFORECREATECONTROL || nMessage == ZMR_WM_AFTERCREATECONTROL;
}
// The id of the control a creation message is about, or of the popup whose
// bar the site is asked for.
int CreatedId(UINT nMessage, LPARAM lParam)
{
    if (nMessage == ZMR_WM_CREATECOMMANDBAR)
        return reinterpret_cast<const ZMR_CREATEBAR_RECORD*>(lParam)->nId;
    return reinterpret_cast<const ZMR_CREATECONTROL_RECORD*>(lParam)->nId;
}

CPoint ScreenCentreOf(HWND hWnd)
{
    CRect rc;
    ::GetWindowRect(hWnd, &rc);
    return rc.CenterPoint();
}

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
        // Where set, only a message it accepts closes the frame.
        std::function<bool(const CMessage&)> accept;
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
        bool bClosed = false;
        // Nothing of the handler is read after the close: it lives in the frame.
        m_pSite->m_answer = [this, &way, &bClosed](const CMessage& m) -> LRESULT {
            if (bClosed || m.nMessage != way.nMessage || (way.accept && !way.accept(m)))
                return 0;
            if (m.nMessage == ZMR_WM_CONTROLNOTIFY)
            {
                const auto* pNM = reinterpret_cast<const NMZMRCONTROL*>(m.lParam);
                if (int(pNM->hdr.code) != way.nCode || pNM->pControl->GetID() != way.nId)
                    return 0;
            }
            if ((IsCreationMessage(m.nMessage) || m.nMessage == ZMR_WM_CREATECOMMANDBAR) && CreatedId(m.nMessage, m.lParam) != way.nId)
                return 0;
            bClosed = true;
            CloseFrame();
            return 0;
        };
        ExpectClosedAndUnread(*m_pGuard, pFrame, bClosed, [&] {
            way.input();
            PumpKeys();
        });
        if (m_pMainFrame)
        {
            for (UINT nMessage : {UINT(ZMR_WM_BEFORECREATECONTROL), UINT(ZMR_WM_AFTERCREATECONTROL),
                                  UINT(ZMR_WM_CREATECOMMANDBAR)})
                EXPECT_TRUE(m_pMainFrame->Messages(nMessage).empty())
                    << "the program's main frame heard of controls made for a bar that went";
            m_pMainFrame->Clear();
        }
        if (m_pSite)
        {
            m_pSite->m_answer = nullptr;
            CloseFrame();
        }
        PumpKeys();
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

    static CPoint Screen(CWnd* pWnd, CPoint pt)
    {
        pWnd->ClientToScreen(&pt);
        return pt;
    }
    static CPoint Centre(CZMRCommandBar* pBar, CZMRControl* pControl)
    {
        return Screen(pBar, pControl->GetRect().CenterPoint());
    }
    // A press at ptFrom, with Alt held or not, that plays the steps in the
    // drag it starts.
    void Drag(bool bAlt, CPoint ptFrom, std::vector<CInputStep> steps)
    {
        CTestInput::MoveTo(ptFrom);
        PumpKeys();
        if (bAlt)
            CTestInput::Key(VK_MENU, true);
        CInputScript script;
        script.PressAndPlay(ptFrom, std::move(steps), nullptr);
        if (!bAlt)
        {
            PumpKeys();
            return;
        }
        if (!m_pSite)
        {
            ReleaseAltElsewhere();
            return;
        }
        CTestInput::Key(VK_MENU, false);
        PumpKeys();
    }
    // Counts each of the notices that the input gives on a frame nobody
    // closes (arrange runs before they count; check, where set, looks at
    // what the input did), then closes the frame in the handler of each of
    // them in turn.
    void RunAtEachNotice(const char* pszWay, const std::vector<UINT>& messages, const std::function<void()>& arrange,
                         const std::function<void()>& input, const std::function<void()>& check = nullptr)
    {
        OpenFrame();
        if (arrange)
            arrange();
        std::vector<int> notices(messages.size());
        bool bCounting = true;
        m_pSite->m_answer = [&](const CMessage& m) -> LRESULT {
            for (size_t i = 0; bCounting && i < messages.size(); i++)
                notices[i] += m.nMessage == messages[i];
            return 0;
        };
        input();
        bCounting = false;
        m_pSite->m_answer = nullptr;
        if (check)
            check();
        m_pManager->CancelTracking();
        CloseFrame();
        PumpKeys();

        for (size_t i = 0; i < messages.size(); i++)
        {
            ASSERT_GT(notices[i], 0) << pszWay << ": " << messages[i];
            for (int nClosing = 1; nClosing <= notices[i]; nClosing++)
            {
                const std::string strWay = std::string(pszWay) + ", message " + std::to_string(messages[i]) +
                                           ", notice " + std::to_string(nClosing) + " of " +
                                           std::to_string(notices[i]);
                bool bArmed = false;
                int nSeen = 0;
                Run({strWay.c_str(), messages[i], 0, 0,
                     [&] {
                         if (arrange)
                             arrange();
                         bArmed = true;
                         input();
                     },
                     [&, nClosing](const CMessage&) { return bArmed && ++nSeen == nClosing; }});
            }
        }
    }

    // From now on the frame closes as a program's frame that owns its bars
    // does when asked to (Alt+F4, a close posted by the program): its bars
    // go with their manager, then its window.
    // pbHeld, where given, tells whether a window held the mouse then.
    void CloseWhenAsked(bool& bClosed, bool* pbHeld = nullptr)
    {
        m_onCloseAsked = [this, &bClosed, pbHeld] {
            bClosed = true;
            if (pbHeld)
                *pbHeld = ::GetCapture() != nullptr;
            CloseFrame();
        };
        ::SetWindowSubclass(m_pSite->GetSafeHwnd(), &FrameClosed::CloseAsked, 1, reinterpret_cast<DWORD_PTR>(this));
    }
    static LRESULT CALLBACK CloseAsked(HWND hWnd, UINT nMessage, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                       DWORD_PTR dwRefData)
    {
        auto* pTest = reinterpret_cast<FrameClosed*>(dwRefData);
        if (nMessage != WM_CLOSE || !pTest->m_onCloseAsked)
            return ::DefSubclassProc(hWnd, nMessage, wParam, lParam);
        const std::function<void()> close = std::move(pTest->m_onCloseAsked);
        pTest->m_onCloseAsked = nullptr;
        close();
        return 0;
    }
    std::unique_ptr<AllocationFaults::FreedMemoryGuard> m_pGuard;
    std::function<void()> m_onCloseAsked;
    // The program's main frame beside the frame that closes, when a test has one.
    CRecordingSiteFrame* m_pMainFrame = nullptr;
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

// File's menu opened with a click and the mouse rested on Open; then Escape
// closes the menu, and the site, told that Open is no longer selected,
// closes the frame (the menu bar and the File item go with it): the menu
// reads nothing of its opener or the frame afterwards.
TEST_F(FrameClosed, ByAHandlerOfAMenusSelectionEndingAsItCloses)
{
    bool bArmed = false;
    Run({"Escape", ZMR_WM_CONTROLSELECTED, 0, 0,
         [&] {
             ClickAt(m_pMenuBar, m_pMenuBar->GetControl(0));
             CZMRCommandBar* pMenu = m_pMenuBar->GetControl(0)->GetCommandBar();
             ASSERT_TRUE(pMenu && pMenu->IsTrackingMode());
             CZMRControl* pOpen = pMenu->GetControls()->FindControlById(701);
             CPoint pt = pOpen->GetRect().CenterPoint();
             pMenu->ClientToScreen(&pt);
             CTestInput::MoveTo(pt);
             ASSERT_TRUE(PumpUntil([&] { return pMenu->GetHotIndex() == pOpen->GetIndex(); }, 3000));
             PumpKeys();
             bArmed = true;
             TypeKeys({VK_ESCAPE});
         },
         [&](const CMessage& m) { return bArmed && m.wParam == 0; }});
}

// A handler of what the site hears while a bar is loaded (each control
// before and after it is made, the reset) that closes the frame: the load
// stops with the bar, nothing reads the bar or the frame that went, and
// the program's main frame hears nothing of the bar.
TEST_F(FrameClosed, ByAHandlerOfWhatABarBeingLoadedTellsTheFrame)
{
    CWinApp app(L"FrameClosedTests");
    m_pMainFrame = CRecordingSiteFrame::Create({620, 0, 900, 200});
    ASSERT_NE(m_pMainFrame, nullptr);
    app.m_pMainWnd = m_pMainFrame;
    static const UINT s_ids[] = {ID_TEST_NEW, 0, ID_TEST_CUT, ID_TEST_PASTE};
    bool bLoading = false;   // only the load's own message closes the frame
    const auto loadMenuBar = [&] { m_pMenuBar->LoadMenuBar(IDM_TEST_MENU); };
    const auto loadToolBar = [&] { m_pToolBar->LoadToolBar(IDT_TEST_TOOLBAR, FALSE); };
    const auto setFromIds = [&] { m_pToolBar->SetControlsFromIds(s_ids, 4); };
    // The tool bar made from its resource, then customized with an edit
    // that has the focus when the program resets the bar.
    const auto resetWithFocusedEdit = [&] {
        ASSERT_TRUE(m_pToolBar->LoadToolBar(IDT_TEST_TOOLBAR, FALSE));
        auto* pEdit = static_cast<CZMRControlEdit*>(m_pToolBar->GetControls()->Add(zmrControlEdit, 77));
        pEdit->SetFlags(pEdit->GetFlags() | zmrFlagManualUpdate);
        m_pToolBar->OnRecalcLayout();
        m_pSite->RecalcLayout();
        PumpKeys();
        ::ClickAt(ScreenCentreOf(pEdit->GetEditCtrl()->GetSafeHwnd()));
        ASSERT_TRUE(pEdit->IsFocused());
        m_pToolBar->Reset(FALSE);
    };
    const CWay ways[] = {
        {"the menu bar loaded, after its first control", ZMR_WM_AFTERCREATECONTROL, 0, ID_TEST_NEW, loadMenuBar},
        {"the menu bar loaded, after a control of a submenu", ZMR_WM_AFTERCREATECONTROL, 0, ID_TEST_CUT, loadMenuBar},
        {"the menu bar loaded, before its first control", ZMR_WM_BEFORECREATECONTROL, 0, ID_TEST_NEW, loadMenuBar},
        // A popup's bar would be made with no manager left, and tell the
        // main frame of its own controls.
        {"the menu bar loaded, before its Edit popup", ZMR_WM_BEFORECREATECONTROL, 0, -1, loadMenuBar},
        {"the menu bar loaded, before its Tools popup", ZMR_WM_BEFORECREATECONTROL, 0, 5020, loadMenuBar},
        {"the menu bar loaded, asked for its Edit popup's bar", ZMR_WM_CREATECOMMANDBAR, 0, -1, loadMenuBar},
        {"a tool bar loaded from its resource, before its first button", ZMR_WM_BEFORECREATECONTROL, 0, ID_TEST_NEW,
         loadToolBar},
        {"a tool bar set from ids, after its first button", ZMR_WM_AFTERCREATECONTROL, 0, ID_TEST_NEW, setFromIds},
        {"a tool bar set from ids, before its first button", ZMR_WM_BEFORECREATECONTROL, 0, ID_TEST_NEW, setFromIds},
        {"a tool bar reset, its focused edit losing the focus", ZMR_WM_CONTROLNOTIFY, ZMR_EN_KILLFOCUS, 77,
         resetWithFocusedEdit},
        {"a tool bar reset", ZMR_WM_RESETBAR, 0, 0,
         [&] {
             ASSERT_TRUE(m_pToolBar->LoadToolBar(IDT_TEST_TOOLBAR, FALSE));
             m_pToolBar->Reset(FALSE);
         }},
        {"a tool bar's expand button clicked, asked for its add or remove entry's bar", ZMR_WM_CREATECOMMANDBAR, 0,
         ZMR_ID_TOOLBAR_ADDREMOVE,
         [&] {
             m_pManager->GetOptions()->bAlwaysShowExpand = TRUE;
             m_pToolBar->OnRecalcLayout();
             m_pSite->RecalcLayout();
             PumpKeys();
             CZMRControl* pExpand = m_pToolBar->GetControls()->FindControlById(ZMR_ID_TOOLBAR_EXPAND);
             ASSERT_TRUE(pExpand && pExpand->IsVisible());
             ClickAt(m_pToolBar, pExpand);
         }},
        {"the frame's stored bars loaded while a control is selected in customize mode",
         ZMR_WM_CUSTOMIZESELECTION, 0, 0,
         [&] {
             CMemoryPropStore::Data data;
             CMemoryPropStore saver(&data, FALSE);
             m_pManager->DoPropExchange(&saver);
             m_pManager->SetCustomizeMode(m_pToolBar);
             m_pManager->SetCustomizeSelection(m_pButton);
             bLoading = true;
             CMemoryPropStore loader(&data, TRUE);
             m_pManager->DoPropExchange(&loader);
         },
         [&](const CMessage&) { return bLoading; }},
        // The load (from a timer, say) closes the menu the user has open.
        {"the frame's stored bars loaded while File is open", ZMR_WM_POPUPCLOSED, 0, 0,
         [&] {
             CMemoryPropStore::Data data;
             CMemoryPropStore saver(&data, FALSE);
             m_pManager->DoPropExchange(&saver);
             CZMRBarManager* pManager = m_pManager;
             ClickAt(m_pMenuBar, m_pMenuBar->GetControl(0));
             ASSERT_TRUE(m_pMenuBar->GetControl(0)->GetCommandBar()->IsTrackingMode());
             CMemoryPropStore loader(&data, TRUE);
             pManager->DoPropExchange(&loader);
         }},
    };
    for (const CWay& way : ways)
        Run(way);
    app.m_pMainWnd = nullptr;
    m_pMainFrame->DestroyWindow();
    m_pMainFrame = nullptr;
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
        // Then the program goes on with the manager it kept.
        ExpectClosedAndUnread(*m_pGuard, pFrame, bClosed, [&] {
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
            PumpKeys();
            EXPECT_EQ(nullptr, pManager->GetSite());
            pManager->RemoveToolBar(pToolBar);
            pManager->SetCustomizeMode(nullptr);
            delete pManager;
        });
        PumpKeys();
    }
}

// A program whose frame is its main window takes the menu bar away (deletes
// the bars' manager) in its handler of what the site hears as the bar is
// loaded, and keeps the frame: the frame hears nothing more of the bar that
// went, nor of a popup bar made for it.
TEST_F(FrameClosed, ByAHandlerThatTakesTheBarsOfTheMainFrameAway)
{
    CWinApp app(L"FrameClosedTests");
    enum Load
    {
        loadMenuBar,
        setFromIds,           // the tool bar's buttons set from ids
        setPopupFromIds,      // ... the site making the first a popup
        setMenuPopupFromIds   // ... of a menu resource
    };
    const struct
    {
        const char* pszWay;
        UINT nMessage;
        int nId;
        Load load;
    } ways[] = {
        {"before the Edit popup", ZMR_WM_BEFORECREATECONTROL, -1, loadMenuBar},
        {"before the Tools popup", ZMR_WM_BEFORECREATECONTROL, 5020, loadMenuBar},
        {"after the Edit popup's Cut", ZMR_WM_AFTERCREATECONTROL, ID_TEST_CUT, loadMenuBar},
        {"asked for the Edit popup's bar", ZMR_WM_CREATECOMMANDBAR, -1, loadMenuBar},
        {"asked for the Tools popup's bar", ZMR_WM_CREATECOMMANDBAR, 5020, loadMenuBar},
        {"a tool bar set from ids, before its first button", ZMR_WM_BEFORECREATECONTROL, ID_TEST_NEW, setFromIds},
        {"a tool bar set from ids, asked for the bar of the popup the site made of its first button",
         ZMR_WM_CREATECOMMANDBAR, ID_TEST_NEW, setPopupFromIds},
        {"a tool bar set from ids, asked for the bar of the popup of a menu the site made of its first button",
         ZMR_WM_CREATECOMMANDBAR, IDM_TEST_FORMAT, setMenuPopupFromIds},
    };
    static const UINT s_ids[] = {ID_TEST_NEW, ID_TEST_CUT};
    static const UINT s_menuIds[] = {IDM_TEST_FORMAT, ID_TEST_CUT};
    for (const auto& way : ways)
    {
        SCOPED_TRACE(way.pszWay);
        OpenFrame();
        app.m_pMainWnd = m_pSite;
        CZMRMenuBar* pMenuBar = m_pMenuBar;
        CZMRToolBar* pToolBar = m_pToolBar;
        size_t nHeardBefore = 0;
        m_pSite->m_answer = [&](const CMessage& m) -> LRESULT {
            if ((way.load == setPopupFromIds || way.load == setMenuPopupFromIds) && !nHeardBefore &&
                m.nMessage == ZMR_WM_BEFORECREATECONTROL &&
                CreatedId(m.nMessage, m.lParam) == way.nId)
            {
                reinterpret_cast<ZMR_CREATECONTROL_RECORD*>(m.lParam)->controlType = zmrControlPopup;
                return 1;
            }
            if (nHeardBefore || m.nMessage != way.nMessage || CreatedId(m.nMessage, m.lParam) != way.nId)
                return 0;
            nHeardBefore = m_pSite->m_messages.size();
            delete m_pManager;
            m_pManager = nullptr;
            m_pMenuBar = nullptr;
            m_pToolBar = nullptr;
            return 0;
        };
        if (way.load == loadMenuBar)
            pMenuBar->LoadMenuBar(IDM_TEST_MENU);
        else
            pToolBar->SetControlsFromIds(way.load == setMenuPopupFromIds ? s_menuIds : s_ids, 2);
        PumpKeys();
        ASSERT_NE(nHeardBefore, 0u) << "the bars were not taken";
        for (size_t i = nHeardBefore; i < m_pSite->m_messages.size(); i++)
        {
            const UINT nMessage = m_pSite->m_messages[i].nMessage;
            EXPECT_FALSE(IsCreationMessage(nMessage) || nMessage == ZMR_WM_CREATECOMMANDBAR)
                << "the frame heard " << nMessage << " of the bar that went";
        }
        m_pSite->m_answer = nullptr;
        app.m_pMainWnd = nullptr;
        CRecordingSiteFrame* pSite = m_pSite;
        m_pSite = nullptr;
        pSite->DestroyWindow();
        PumpKeys();
    }
}

// The site hears of each customize selection (ZMR_WM_CUSTOMIZESELECTION); a
// handler of the nth notice closes the frame. The ways: an Alt+drag of the
// tool button onto the menu bar or off the bars, and in customize mode a
// right click on the button, a click on File, a resize of the selected edit
// by its edge, and the program leaving customize mode with the button
// selected. Each notice of each way is tried: nothing of the manager, its
// drag helper or the bars that went is read.
TEST_F(FrameClosed, ByAHandlerOfTheCustomizeSelection)
{
    const auto altDrag = [&](bool bOntoTheMenuBar) {
        CRect rcMenuBar;
        m_pMenuBar->GetClientRect(&rcMenuBar);
        CRect rcSite;
        m_pSite->GetClientRect(&rcSite);
        const CPoint ptDrop = bOntoTheMenuBar ? Screen(m_pMenuBar, CPoint(rcMenuBar.right - 20, rcMenuBar.CenterPoint().y))
                                              : Screen(m_pSite, CPoint(rcSite.CenterPoint().x, rcSite.bottom - 40));
        Drag(true, Centre(m_pToolBar, m_pButton), {MoveTo(ptDrop), MoveTo(ptDrop), Do(CInputStep::release)});
    };
    const auto customizing = [&] {
        m_pManager->SetCustomizeMode(m_pManager);
        PumpKeys();
    };
    const struct
    {
        const char* pszWay;
        std::function<void()> arrange;   // before the notices count
        std::function<void()> input;
    } ways[] = {
        {"the button Alt+dragged onto the menu bar", nullptr, [&] { altDrag(true); }},
        {"the button Alt+dragged off the bars", nullptr, [&] { altDrag(false); }},
        {"a right click on the button in customize mode", customizing,
         [&] { ClickAt(m_pToolBar, m_pButton, VK_RBUTTON); }},
        {"a click on File in customize mode", customizing,
         [&] { ClickAt(m_pMenuBar, m_pMenuBar->GetControl(0)); }},
        {"the selected edit resized by its left edge in customize mode",
         [&] {
             customizing();
             m_pManager->SetCustomizeSelection(m_pEdit);
         },
         [&] {
             const CRect rc = m_pEdit->GetRect();
             const CPoint ptEdge = Screen(m_pToolBar, CPoint(rc.left + 1, rc.CenterPoint().y));
             CInputScript script;
             script.PressAndPlay(ptEdge, {MoveTo(ptEdge - CSize(10, 0)), Do(CInputStep::release)}, nullptr);
             PumpKeys();
         }},
        {"customize mode left by the program with the button selected",
         [&] {
             customizing();
             m_pManager->SetCustomizeSelection(m_pButton);
         },
         [&] { m_pManager->SetCustomizeMode(nullptr); }},
    };
    for (const auto& way : ways)
        RunAtEachNotice(way.pszWay, {ZMR_WM_CUSTOMIZESELECTION}, way.arrange, way.input);
}

// On the way of a drag the site hears that a control is no longer hot and
// that a popup passed over closed; a handler of the nth such notice closes
// the frame: nothing of the manager, its drag helper, the bars that went or
// the controls the pointer passed is read. The ways: the tool button
// Alt+dragged over File (its popup opens) to the menu bar's free end, where
// the drop closes File's popup; Alt+dragged over the tool bar's popup and
// then the edit beside it, which closes it, to the menu bar; and in
// customize mode File dragged onto the tool bar, its own popup closing as
// it leaves.
TEST_F(FrameClosed, ByAHandlerOfWhatADragTellsTheFrameOnTheWay)
{
    CZMRControl* pMore = nullptr;   // the tool bar's popup
    const auto addMore = [&] {
        pMore = m_pToolBar->GetControls()->Add(zmrControlPopup, 12);
        pMore->SetCaption(L"More");
        pMore->GetCommandBar()->GetControls()->Add(zmrControlButton, 13)->SetCaption(L"Less");
        // The edit stands right of the popup.
        m_pToolBar->GetControls()->Remove(m_pEdit);
        m_pEdit = static_cast<CZMRControlEdit*>(m_pToolBar->GetControls()->Add(zmrControlEdit, 77));
        for (CZMRControl* pControl : {pMore, static_cast<CZMRControl*>(m_pEdit)})
            pControl->SetFlags(pControl->GetFlags() | zmrFlagManualUpdate);
        m_pToolBar->OnRecalcLayout();
        m_pSite->RecalcLayout();
        PumpKeys();
    };
    const auto menuBarEnd = [&] {
        CRect rc;
        m_pMenuBar->GetClientRect(&rc);
        return Screen(m_pMenuBar, CPoint(rc.right - 20, rc.CenterPoint().y));
    };
    // Each point passed is rested on for a few ticks, so that the bars
    // under it answer it.
    const auto through = [](std::vector<CPoint> points) {
        std::vector<CInputStep> steps;
        for (CPoint pt : points)
        {
            for (CInputStep step : {MoveTo(pt), MoveTo(pt + CSize(1, 0)), Do(CInputStep::wait), Do(CInputStep::wait)})
                steps.push_back(step);
        }
        steps.push_back(Do(CInputStep::release));
        return steps;
    };
    const struct
    {
        const char* pszWay;
        bool bWithMore;
        bool bCustomize;   // else by Alt
        std::vector<UINT> notices;   // those whose handlers close the frame
        std::function<void()> drag;
        std::function<bool()> done;   // the drop was made when nobody closes the frame
    } ways[] = {
        {"the button over File to the menu bar's end", false, false, {ZMR_WM_CONTROLSELECTED, ZMR_WM_POPUPCLOSED},
         [&] {
             Drag(true, Centre(m_pToolBar, m_pButton),
                  through({Centre(m_pMenuBar, m_pMenuBar->GetControl(0)), menuBarEnd()}));
         },
         [&] { return m_pMenuBar->GetControls()->FindControlById(10) != nullptr; }},
        {"the button over the tool bar's popup and its edit to the menu bar's end", true, false,
         {ZMR_WM_CONTROLSELECTED, ZMR_WM_POPUPCLOSED},
         [&] {
             Drag(true, Centre(m_pToolBar, m_pButton),
                  through({Centre(m_pToolBar, pMore), Centre(m_pToolBar, m_pEdit), menuBarEnd()}));
         },
         [&] { return m_pMenuBar->GetControls()->FindControlById(10) != nullptr; }},
        {"File dragged onto the tool bar in customize mode", false, true, {ZMR_WM_POPUPCLOSED},
         [&] { Drag(false, Centre(m_pMenuBar, m_pMenuBar->GetControl(0)), through({Centre(m_pToolBar, m_pButton)})); },
         // (The tool bar holds its expand button too.)
         [&] { return m_pMenuBar->GetControlCount() == 2 && m_pToolBar->GetControlCount() == 4; }},
    };
    for (const auto& way : ways)
    {
        SCOPED_TRACE(way.pszWay);
        const auto arrange = [&] {
            if (way.bWithMore)
                addMore();
            if (way.bCustomize)
                m_pManager->SetCustomizeMode(m_pManager);
        };
        RunAtEachNotice(way.pszWay, way.notices, arrange, way.drag, [&] {
            // What the drag does where nobody closes the frame.
            EXPECT_TRUE(way.done());
            if (way.bCustomize)
                m_pManager->SetCustomizeMode(nullptr);
        });
    }
}

// File's menu open; a click on the frame's client area (the mouse hook closes
// the menus) or Alt alone (the keyboard hook closes them): the site, told
// that the menu closed, closes the frame.
TEST_F(FrameClosed, ByAHandlerOfAMenuTheHooksClose)
{
    const auto openFile = [&] {
        ClickAt(m_pMenuBar, m_pMenuBar->GetControl(0));
        CZMRCommandBar* pMenu = m_pMenuBar->GetControl(0)->GetCommandBar();
        ASSERT_TRUE(pMenu && pMenu->IsTrackingMode());
    };
    const auto clickOutside = [&] {
        CRect rc;
        m_pSite->GetClientRect(&rc);
        CPoint pt(rc.right - 30, rc.bottom - 30);
        m_pSite->ClientToScreen(&pt);
        CTestInput::MoveTo(pt);
        PumpKeys();
        CTestInput::Button(VK_LBUTTON, true);
        CTestInput::Button(VK_LBUTTON, false);
        PumpKeys();
    };
    for (const bool bClick : {true, false})
    {
        bool bArmed = false;
        Run({bClick ? "a click outside" : "Alt alone", ZMR_WM_POPUPCLOSED, 0, 0,
             [&] {
                 openFile();
                 bArmed = true;
                 if (bClick)
                     clickOutside();
                 else
                     TypeKeys({VK_MENU});
             },
             [&](const CMessage&) { return bArmed; }});
    }
}

// In customize mode with a popup of a bar open, a press on another control of
// that bar closes the popup first: the site hears of it, and a handler of
// that closes the frame. The ways: a right click on Edit with File open; a
// press on Edit with File open; a press on the tool button with the tool
// bar's popup open. Nothing of the manager or the bars that went is read.
TEST_F(FrameClosed, ByAHandlerOfAPopupClosingAsACustomizePressBegins)
{
    const struct
    {
        const char* pszWay;
        bool bMore;   // the tool bar's popup, else File
        WORD wButton;
    } ways[] = {
        {"a right click on Edit with File open", false, VK_RBUTTON},
        {"a press on Edit with File open", false, VK_LBUTTON},
        {"a press on the tool button with the tool bar's popup open", true, VK_LBUTTON},
    };
    for (const auto& way : ways)
    {
        CZMRControl* pMore = nullptr;
        const auto customizeWithOpen = [&] {
            if (way.bMore)
            {
                pMore = m_pToolBar->GetControls()->Add(zmrControlPopup, 12);
                pMore->SetCaption(L"More");
                pMore->GetCommandBar()->GetControls()->Add(zmrControlButton, 13)->SetCaption(L"Less");
                pMore->SetFlags(pMore->GetFlags() | zmrFlagManualUpdate);
                m_pToolBar->OnRecalcLayout();
                m_pSite->RecalcLayout();
                PumpKeys();
            }
            m_pManager->SetCustomizeMode(m_pManager);
            PumpKeys();
            CZMRCommandBar* pBar = way.bMore ? static_cast<CZMRCommandBar*>(m_pToolBar) : m_pMenuBar;
            CZMRControl* pPopup = way.bMore ? pMore : m_pMenuBar->GetControl(0);
            ClickAt(pBar, pPopup);
            ASSERT_EQ(pBar->GetPoppedIndex(), pPopup->GetIndex()) << "the popup did not open";
        };
        RunAtEachNotice(
            way.pszWay, {ZMR_WM_POPUPCLOSED}, customizeWithOpen,
            [&] {
                if (way.bMore)
                    ClickAt(m_pToolBar, m_pButton, way.wButton);
                else
                    ClickAt(m_pMenuBar, m_pMenuBar->GetControl(1), way.wButton);
            },
            [&] { m_pManager->SetCustomizeMode(nullptr); });
    }
}

// In customize mode the tool button dragged onto a second tool bar; the site
// hears of each customize selection, and a handler of the nth takes that
// second bar away (the frame stays): the drop reads nothing of the bar that
// went, which goes once.
TEST_F(FrameClosed, ADropTargetTheSiteTakesAwayWhenToldOfASelection)
{
    CZMRToolBar* pTarget = nullptr;
    const auto arrange = [&] {
        pTarget = m_pManager->AddToolBar(L"Target", 2);
        CZMRControl* pStay = pTarget->GetControls()->Add(zmrControlButton, 20);
        pStay->SetCaption(L"Stay");
        pStay->SetFlags(pStay->GetFlags() | zmrFlagManualUpdate);
        m_pManager->DockToolBarSide(pTarget, 0);
        pTarget->OnRecalcLayout();
        m_pSite->RecalcLayout();
        PumpKeys();
        m_pManager->SetCustomizeMode(m_pManager);
        PumpKeys();
    };
    const auto drag = [&] {
        Drag(false, Centre(m_pToolBar, m_pButton),
             {MoveTo(Centre(pTarget, pTarget->GetControl(0))), MoveTo(Centre(pTarget, pTarget->GetControl(0))),
              Do(CInputStep::release)});
    };

    // Where nobody takes it away, the button lands on the second bar.
    OpenFrame();
    arrange();
    int nNotices = 0;
    m_pSite->m_answer = [&](const CMessage& m) -> LRESULT {
        nNotices += m.nMessage == ZMR_WM_CUSTOMIZESELECTION;
        return 0;
    };
    drag();
    m_pSite->m_answer = nullptr;
    EXPECT_NE(nullptr, pTarget->GetControls()->FindControlById(10)) << "the button was not dropped";
    m_pManager->SetCustomizeMode(nullptr);
    CloseFrame();
    PumpKeys();
    ASSERT_GT(nNotices, 1);

    for (int nTaking = 1; nTaking <= nNotices; nTaking++)
    {
        SCOPED_TRACE(::testing::Message() << "taken at notice " << nTaking << " of " << nNotices);
        OpenFrame();
        arrange();
        CZMRToolBar* pGoing = pTarget;
        bool bTaken = false;
        int nSeen = 0;
        m_pSite->m_answer = [&](const CMessage& m) -> LRESULT {
            if (!bTaken && m.nMessage == ZMR_WM_CUSTOMIZESELECTION && ++nSeen == nTaking)
            {
                bTaken = true;
                m_pManager->RemoveToolBar(pGoing);
            }
            return 0;
        };
        const long nFaultsBefore = m_pGuard->AccessViolations();
        AllocationFaults::WatchFrees({pGoing});
        drag();
        const std::vector<const void*> freed = AllocationFaults::WatchedFrees();
        AllocationFaults::WatchFrees({});
        m_pSite->m_answer = nullptr;
        EXPECT_TRUE(bTaken) << "the handler was not reached";
        EXPECT_EQ(std::vector<const void*>{pGoing}, freed) << "the bar went once";
        EXPECT_EQ(m_pGuard->AccessViolations(), nFaultsBefore)
            << "freed memory was read after the bar went, first at " << m_pGuard->FirstFaultAt();
        m_pManager->SetCustomizeMode(nullptr);
        CloseFrame();
        PumpKeys();
    }
}

// Alt+F4 pressed while a loop of a bar or control holds the mouse: the
// frame closes (its bars go with their manager, then its window) from inside
// the loop, which ends there; nothing of the manager, the bars, the controls
// or the frame that went is read. Each loop is entered by a press of the
// left button, which is held until the frame went.
TEST_F(FrameClosed, ByAltF4InsideALoopThatHoldsTheMouse)
{
    const auto customizing = [&] {
        m_pManager->SetCustomizeMode(m_pManager);
        PumpKeys();
    };
    const auto menuBarEnd = [&] {
        CRect rc;
        m_pMenuBar->GetClientRect(&rc);
        return Screen(m_pMenuBar, CPoint(rc.right - 20, rc.CenterPoint().y));
    };
    CZMRControlAction* pAction = nullptr;
    CZMRControlGallery* pGallery = nullptr;
    bool bInLoop = false;
    const auto siteMiddle = [&] {
        CRect rc;
        m_pSite->GetClientRect(&rc);
        return Screen(m_pSite, rc.CenterPoint() + CSize(0, 40));
    };
    const struct
    {
        const char* pszLoop;
        std::function<void()> arrange;   // after the frame opened
        std::function<CPoint()> press;   // the press that starts the loop
        std::function<CPoint()> moveTo;  // where the pointer goes inside the loop, if anywhere
        bool bAltFirst;                  // Alt pressed before the press (an Alt+drag)
    } loops[] = {
        {"a field resized by its edge in customize mode",
         [&] {
             customizing();
             m_pManager->SetCustomizeSelection(m_pEdit);
         },
         [&] {
             const CRect rc = m_pEdit->GetRect();
             return Screen(m_pToolBar, CPoint(rc.left + 1, rc.CenterPoint().y));
         },
         [&] {
             const CRect rc = m_pEdit->GetRect();
             return Screen(m_pToolBar, CPoint(rc.left - 9, rc.CenterPoint().y));
         },
         false},
        {"a button dragged in customize mode", customizing, [&] { return Centre(m_pToolBar, m_pButton); },
         menuBarEnd, false},
        {"a button Alt+dragged", nullptr, [&] { return Centre(m_pToolBar, m_pButton); }, menuBarEnd, true},
        {"a tool bar dragged by its gripper", nullptr,
         [&] {
             CRect rc;
             m_pToolBar->GetClientRect(&rc);
             return Screen(m_pToolBar, CPoint(2, rc.CenterPoint().y));
         },
         siteMiddle, false},
        {"a floating tool bar resized by its left edge",
         [&] {
             ASSERT_TRUE(m_pManager->FloatToolBar(m_pToolBar));
             CRect rc;
             m_pSite->GetWindowRect(&rc);
             m_pToolBar->SetWindowPos(nullptr, rc.left + 150, rc.top + 150, 0, 0,
                                      SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
             PumpKeys();
         },
         [&] {
             CRect rc;
             m_pToolBar->GetWindowRect(&rc);
             return CPoint(rc.left + 1, rc.CenterPoint().y);
         },
         [&] {
             CRect rc;
             m_pToolBar->GetWindowRect(&rc);
             return CPoint(rc.left - 20, rc.CenterPoint().y);
         },
         false},
        {"a tool button held", nullptr, [&] { return Centre(m_pToolBar, m_pButton); }, nullptr, false},
        {"an edit's spin button held",
         [&] {
             m_pEdit->SetShowSpinButtons(TRUE);
             m_pToolBar->OnRecalcLayout();
             m_pSite->RecalcLayout();
             PumpKeys();
         },
         [&] {
             const CRect rc = m_pEdit->GetSpinButtonsRect();
             return Screen(m_pToolBar, CPoint(rc.CenterPoint().x, rc.top + 2));
         },
         nullptr, false},
        {"a gallery's scroll button held",
         [&] {
             // Forty items of 20 x 20 beside the scroll buttons of a
             // gallery that drops its full version down.
             auto* pItems = new CZMRControlGalleryItems;
             pItems->SetItemSize(CSize(20, 20));
             for (int i = 0; i < 40; i++)
                 pItems->AddItem(100 + i, L"Item");
             pAction = new CZMRControlAction;
             pAction->SetItems(pItems);
             pGallery = new CZMRControlGallery;
             pGallery->SetShowScrollBar(TRUE);
             m_pToolBar->GetControls()->AddControl(pGallery, 90);
             pGallery->SetFlags(pGallery->GetFlags() | zmrFlagManualUpdate);
             pGallery->SetAction(pAction);
             CZMRPopupBar* pDropDown = static_cast<CZMRPopupBar*>(RUNTIME_CLASS(CZMRPopupBar)->CreateObject());
             pGallery->SetCommandBar(pDropDown);
             pDropDown->InternalRelease();
             pGallery->SetWidth(116);
             pGallery->SetHeight(60);
             m_pToolBar->OnRecalcLayout();
             m_pSite->RecalcLayout();
             PumpKeys();
         },
         [&] {
             // The down button, under the up button at the right.
             const CRect rc = pGallery->GetRect();
             return Screen(m_pToolBar, CPoint(rc.right - 6, rc.top + 25));
         },
         nullptr, false},
    };
    for (const auto& loop : loops)
    {
        SCOPED_TRACE(loop.pszLoop);
        bInLoop = false;
        OpenFrame();
        if (loop.arrange)
            loop.arrange();
        CRecordingSiteFrame* pFrame = m_pSite;
        bool bClosed = false;
        CloseWhenAsked(bClosed, &bInLoop);
        ExpectClosedAndUnread(*m_pGuard, pFrame, bClosed, [&] {
            const CPoint ptPress = loop.press();
            std::vector<CInputStep> steps;
            if (loop.moveTo)
            {
                const CPoint pt = loop.moveTo();
                steps = {MoveTo(pt), MoveTo(pt + CSize(1, 0))};
            }
            steps.push_back(Do(CInputStep::wait));
            if (!loop.bAltFirst)
                steps.push_back(Key(VK_MENU, true));
            steps.push_back(Type(VK_F4));
            steps.push_back(Do(CInputStep::wait));
            if (loop.bAltFirst)
            {
                CTestInput::MoveTo(ptPress);
                PumpKeys();
                CTestInput::Key(VK_MENU, true);
            }
            CInputScript script;
            script.PressAndPlay(ptPress, std::move(steps), nullptr);
            PumpKeys();
            ReleaseAltElsewhere();
        });
        EXPECT_TRUE(bInLoop) << "the frame closed after the loop";
        if (m_pSite)
        {
            m_onCloseAsked = nullptr;
            CloseFrame();
        }
        PumpKeys();
        // What the gallery needs lives until it went.
        if (pAction)
            pAction->InternalRelease();
        pAction = nullptr;
        pGallery = nullptr;
    }
}
// In customize mode the selected field is resized by its edge; inside the
// loop a program's timer takes its tool bar away (the frame stays): the
// resize ends there, the field is selected no more, and the bar goes once.
TEST_F(FrameClosed, AFieldWhoseBarIsTakenAwayWhileItIsResized)
{
    OpenFrame();
    m_pManager->SetCustomizeMode(m_pManager);
    m_pManager->SetCustomizeSelection(m_pEdit);
    PumpKeys();
    CZMRToolBar* pGoing = m_pToolBar;
    const CRect rc = m_pEdit->GetRect();
    const CPoint ptEdge = Screen(m_pToolBar, CPoint(rc.left + 1, rc.CenterPoint().y));
    const long nFaultsBefore = m_pGuard->AccessViolations();
    AllocationFaults::WatchFrees({pGoing});
    CInputScript script;
    script.PressAndPlay(ptEdge, {MoveTo(ptEdge - CSize(10, 0)), Check([&] {
                                     m_pToolBar = nullptr;
                                     m_pManager->RemoveToolBar(pGoing);
                                 }),
                                 MoveTo(ptEdge - CSize(20, 0)), Do(CInputStep::release)},
                        nullptr);
    PumpKeys();
    const std::vector<const void*> freed = AllocationFaults::WatchedFrees();
    AllocationFaults::WatchFrees({});
    EXPECT_EQ(nullptr, m_pManager->GetCustomizeSelection()) << "a field that left its bar is selected";
    EXPECT_EQ(std::vector<const void*>{pGoing}, freed) << "the bar went once";
    EXPECT_EQ(m_pGuard->AccessViolations(), nFaultsBefore) << "first at " << m_pGuard->FirstFaultAt();
    m_pManager->SetCustomizeMode(nullptr);
}

namespace
{
// What a thread timer does once, when the condition first holds.
std::function<bool()> g_closeWhen;
std::function<void()> g_close;
void CALLBACK CloseWhen(HWND, UINT, UINT_PTR nId, DWORD)
{
    if (!g_closeWhen || !g_closeWhen())
        return;
    ::KillTimer(nullptr, nId);
    g_closeWhen = nullptr;
    g_close();
}
} // namespace

// The loops that run without a press: a tip that waits for the page of its
// web browser (which never gets ready here), closed by Alt+F4, and a context
// menu the program tracks, whose keys are the menu's: a close the program
// posts (from a timer, say) reaches it. The frame closes from inside the
// loop; nothing of the manager, the bars, the tip or the frame that went is
// read.
TEST_F(FrameClosed, ByAltF4OrTheProgramInsideALoopThatWaitsForThePageOrThePopup)
{
    const HRESULT hrOle = ::OleInitialize(nullptr);
    const DWORD dwReadyTimeout = CZMRToolTipContext::CHTMLToolTip::s_dwReadyTimeout;
    CZMRToolTipContext::CHTMLToolTip::s_dwReadyTimeout = 3000;
    CZMRPopupBar* pPopup = nullptr;
    const auto tipWaitsForItsPage = [&] {
        auto* pTip = dynamic_cast<CZMRToolTipContext::CHTMLToolTip*>(m_pManager->GetToolTipContext()->GetToolTip());
        return pTip && pTip->GetBrowser();
    };
    // The pointer rested on the tool button, whose HTML tip shows after
    // its delay (from the tip's timer) or, within the time of a quick
    // reshow (the clock stands still), at once (from the bar's move).
    const auto tipWaits = [&](bool bAtOnce) {
        CFakeClock clock;
        clock.m_dwNow = 0;
        if (bAtOnce)
            CZMRCommandBarClock::Set(&clock);
        CZMRToolTipContext* pContext = m_pManager->GetToolTipContext();
        pContext->SetStyle(zmrToolTipHtml);
        pContext->m_nDelayInitial = 20;
        m_pButton->SetTooltip(L"<b>Go</b> to the board");
        g_closeWhen = tipWaitsForItsPage;
        g_close = [] {
            CTestInput::Key(VK_MENU, true);
            CTestInput::Key(VK_F4, true);
            CTestInput::Key(VK_F4, false);
        };
        const UINT_PTR nTimer = ::SetTimer(nullptr, 0, 10, CloseWhen);
        CTestInput::MoveTo(Centre(m_pToolBar, m_pButton));
        PumpUntil([&] { return !g_closeWhen && !m_pSite; }, 5000);
        ::KillTimer(nullptr, nTimer);
        CZMRCommandBarClock::Set(nullptr);
    };
    const struct
    {
        const char* pszLoop;
        std::function<void()> input;
        std::function<bool()> inLoop;   // the loop runs
    } loops[] = {
        {"a context menu the program tracks",
         [&] {
             pPopup = CZMRPopupBar::CreatePopupBar(m_pManager);
             for (UINT nId : {801u, 802u})
             {
                 CZMRControl* pItem = pPopup->GetControls()->Add(zmrControlButton, nId);
                 pItem->SetCaption(nId == 801 ? L"Open" : L"Save");
                 pItem->SetFlags(pItem->GetFlags() | zmrFlagManualUpdate);
             }
             g_closeWhen = [&] { return pPopup->IsTrackingMode(); };
             g_close = [this] { m_pSite->PostMessage(WM_CLOSE); };
             const UINT_PTR nTimer = ::SetTimer(nullptr, 0, 10, CloseWhen);
             g_pSafetyBar = pPopup;
             const UINT_PTR nSafety = ::SetTimer(nullptr, 0, 3000, SafetyProc);
             CRect rc;
             m_pSite->GetWindowRect(&rc);
             CZMRCommandBar::TrackPopupBar(pPopup, 0, rc.left + 100, rc.top + 150, m_pSite);
             ::KillTimer(nullptr, nSafety);
             ::KillTimer(nullptr, nTimer);
             g_pSafetyBar = nullptr;
             pPopup->InternalRelease();
             pPopup = nullptr;
         },
         [&] { return pPopup && pPopup->IsTrackingMode(); }},
        {"a tip measured in a web browser after its delay", [&] { tipWaits(false); }, tipWaitsForItsPage},
        {"a tip measured in a web browser at once, within the time of a quick reshow", [&] { tipWaits(true); },
         tipWaitsForItsPage},
    };
    for (const auto& loop : loops)
    {
        SCOPED_TRACE(loop.pszLoop);
        OpenFrame();
        CRecordingSiteFrame* pFrame = m_pSite;
        bool bClosed = false;
        bool bInLoop = false;
        m_onCloseAsked = nullptr;
        CloseWhenAsked(bClosed);
        m_onCloseAsked = [&, close = std::move(m_onCloseAsked)] {
            bInLoop = loop.inLoop();
            close();
        };
        ExpectClosedAndUnread(*m_pGuard, pFrame, bClosed, [&] {
            loop.input();
            PumpKeys();
            ReleaseAltElsewhere();
        });
        EXPECT_TRUE(bInLoop) << "the frame closed outside the loop";
        g_closeWhen = nullptr;
        g_close = nullptr;
        pPopup = nullptr;
        if (m_pSite)
        {
            m_onCloseAsked = nullptr;
            CloseFrame();
        }
        PumpKeys();
    }
    CZMRToolTipContext::CHTMLToolTip::s_dwReadyTimeout = dwReadyTimeout;
    if (SUCCEEDED(hrOle))
        ::OleUninitialize();
}

// An edit clicked into keeps the focus as a click on the frame's caption ends
// its bar's menu mode; then a key typed into it and Escape. The handler of
// each notice the keys give (the key told to the frame as the bar takes the
// keys again, the text changed, the focus lost) closes the frame in turn:
// nothing of the frame, the bars or the edit is read once they went.
TEST_F(FrameClosed, ByAHandlerOfTheKeysOfAFieldThatKeptTheFocus)
{
    const auto keepTheFocus = [&] {
        CRect rc;
        ::GetWindowRect(m_pEdit->GetEditCtrl()->GetSafeHwnd(), &rc);
        ::ClickAt(rc.CenterPoint());
        ASSERT_TRUE(m_pEdit->IsFocused());
        CRect rcFrame;
        m_pSite->GetWindowRect(&rcFrame);
        const CPoint ptCaption(rcFrame.left + 150,
                               rcFrame.top + ::GetSystemMetrics(SM_CYFRAME) + ::GetSystemMetrics(SM_CYCAPTION) / 2);
        ASSERT_EQ(m_pSite->SendMessage(WM_NCHITTEST, 0, MAKELPARAM(ptCaption.x, ptCaption.y)), HTCAPTION);
        CInputScript script;
        script.PressAndPlay(ptCaption, {Do(CInputStep::release)}, nullptr);
        PumpKeys();
        ASSERT_FALSE(m_pToolBar->IsTrackingMode());
        ASSERT_EQ(::GetFocus(), m_pEdit->GetEditCtrl()->GetSafeHwnd());
    };
    const auto keys = [] { TypeKeys({'B', VK_ESCAPE}); };
    RunAtEachNotice("a key and Escape in an edit that kept the focus", {UINT(ZMR_WM_TRACKINGKEYDOWN)}, keepTheFocus,
                    keys, [&] {
                        EXPECT_FALSE(m_pEdit->IsFocused());
                        EXPECT_EQ(::GetFocus(), m_pSite->GetSafeHwnd());
                    });
    const struct
    {
        const char* pszWay;
        int nCode;
        int nNotice;   // the notice of the code whose handler closes the frame
    } notices[] = {
        {"the text typed into an edit that kept the focus", ZMR_EN_CHANGE, 1},
        {"the text Escape brings back in an edit that kept the focus", ZMR_EN_CHANGE, 2},
        {"the focus an edit that kept it loses to Escape", ZMR_EN_KILLFOCUS, 1},
    };
    for (const auto& notice : notices)
    {
        bool bArmed = false;
        int nSeen = 0;
        Run({notice.pszWay, ZMR_WM_CONTROLNOTIFY, notice.nCode, 77,
             [&] {
                 keepTheFocus();
                 bArmed = true;
                 keys();
             },
             [&](const CMessage& m) {
                 return bArmed && int(reinterpret_cast<const NMZMRCONTROL*>(m.lParam)->hdr.code) == notice.nCode &&
                        ++nSeen == notice.nNotice;
             }});
    }
}

// A key that chooses a command (File's Open by its letter, Enter in an edit)
// whose handling on the site has the program post the frame a close: the
// frame closes after the key and before the command the key chose, which
// then goes nowhere; nothing of the menu, the control or the frame is read.
TEST_F(FrameClosed, BetweenAKeyAndTheCommandItChose)
{
    const struct
    {
        const char* pszWay;
        UINT nKey;   // the key whose handling posts the close
        std::function<void()> arrange;
        std::vector<DWORD> keys;
    } ways[] = {
        {"File's Open typed", 'O', nullptr, {VK_MENU, 'F', 'O'}},
        {"Enter in an edit", VK_RETURN,
         [this] {
             ::ClickAt(ScreenCentreOf(m_pEdit->GetEditCtrl()->GetSafeHwnd()));
             ASSERT_TRUE(m_pEdit->IsFocused());
         },
         {'A', VK_RETURN}},
    };
    for (const auto& way : ways)
    {
        SCOPED_TRACE(way.pszWay);
        OpenFrame();
        CRecordingSiteFrame* pFrame = m_pSite;
        bool bClosed = false, bPosted = false;
        CloseWhenAsked(bClosed);
        if (way.arrange)
            way.arrange();
        m_pSite->m_answer = [this, &way, &bPosted](const CMessage& m) -> LRESULT {
            if (!bPosted && m.nMessage == ZMR_WM_TRACKINGKEYDOWN && m.nChar == way.nKey)
            {
                bPosted = true;
                m_pSite->PostMessage(WM_CLOSE);
            }
            else if (m.nMessage == ZMR_WM_CONTROLNOTIFY &&
                     int(reinterpret_cast<const NMZMRCONTROL*>(m.lParam)->hdr.code) == ZMR_CN_EXECUTE)
                ADD_FAILURE() << "the command ran before the close the program asked for first";
            return 0;
        };
        ExpectClosedAndUnread(*m_pGuard, pFrame, bClosed, [&] { TypeKeys(way.keys); });
        EXPECT_TRUE(bPosted);
        m_onCloseAsked = nullptr;
        PumpKeys();
    }
}
