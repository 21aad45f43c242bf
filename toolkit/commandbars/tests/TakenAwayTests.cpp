// A program's handlers that take a bar, a control of it, or every bar of the
// frame away while the toolkit is still telling them something: whatever
// went lives until the toolkit is done with it and goes then, once. The
// freed-memory guard makes any read of a freed object fault.
#include "KeyboardTestSupport.h"
#include "AllocationFaults.h"
#include "CZMRMouseManager.h"
#include "CZMRToolBar.h"
#include "CZMRControlPopup.h"
#include "CZMRControlComboBox.h"
#include "CZMRControlComboBoxList.h"
#include "PopupTrackDriver.h"
#include "MemoryPropStore.h"
#include <algorithm>
#include <memory>

namespace
{
using CMessage = CRecordingSiteFrame::CMessage;

// Receives the commands and update requests of a bar; a test answers the
// update requests of its controls.
class CUpdateReceiver : public CWnd
{
public:
    BOOL Create() { return CreateEx(0, AfxRegisterWndClass(0), L"receiver", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0); }
    ~CUpdateReceiver() override
    {
        if (GetSafeHwnd())
            DestroyWindow();
    }
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override
    {
        if (nCode == CN_UPDATE_COMMAND_UI && !pHandlerInfo && m_onUpdate)
            return m_onUpdate(nID, static_cast<CCmdUI*>(pExtra));
        return CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
    }
    std::function<BOOL(UINT, CCmdUI*)> m_onUpdate;
};

class TakenAway : public KeyboardTest
{
protected:
    // What a handler takes away.
    enum What
    {
        theFileControl,   // File, with its menu, off the menu bar
        theSaveItem,      // Save off File's menu
        theFileMenu,      // File's menu, File left without one
        theBar,           // the menu bar, out of its manager
        everyBar          // the frame's bars with their manager (a frame that closes)
    };
    struct CWay
    {
        const char* pszWay;
        What what;
        UINT nMessage;                              // the site message whose handler takes it away
        std::function<void()> prepare;   // the input before (the handler waits)
        std::function<void()> input;     // the input that reaches the path
        int nCode = -1;                  // of a control notification: its code (-1: any)
    };

    void SetUp() override
    {
        // Before the site, the manager and the bars: a read of any of them
        // once it went faults.
        m_pGuard = std::make_unique<AllocationFaults::FreedMemoryGuard>();
        KeyboardTest::SetUp();
    }
    void TearDown() override
    {
        KeyboardTest::TearDown();
        m_pGuard.reset();
    }

    // A manager and a fresh menu bar on the site.
    void MakeBars()
    {
        if (!m_pManager)
        {
            m_pManager = new CRecordingManager;
            ASSERT_TRUE(m_pManager->Attach(m_pSite));
            m_pTheme = new CFillTheme;
            m_pManager->SetPaintManager(m_pTheme);
            m_pTheme->InternalRelease();
            m_pManager->GetOptions()->bDisableWithoutHandler = FALSE;
        }
        if (m_pBar)
            m_pManager->RemoveToolBar(m_pBar);
        m_pBar = AddTestMenuBar(m_pManager, m_pSite);
        ASSERT_NE(m_pBar, nullptr);
        m_pFile = m_pBar->GetControl(0);
        PumpKeys();
    }

    void Run(const CWay& way)
    {
        SCOPED_TRACE(way.pszWay);
        MakeBars();
        way.prepare();
        const long nFaultsBefore = m_pGuard->AccessViolations();
        std::vector<const void*> watched;
        if (way.what == theFileControl)
            watched = {m_pFile, m_pFile->GetCommandBar()};
        else if (way.what == theSaveItem)
            watched = {SaveItem()};
        else if (way.what == theFileMenu)
            watched = {m_pFile->GetCommandBar()};
        else
            watched = {m_pBar};

        bool bTaken = false;
        m_pSite->m_answer = [&](const CMessage& m) -> LRESULT {
            if (bTaken || m.nMessage != way.nMessage || (m.nMessage == ZMR_WM_CONTROLSELECTED && !m.wParam))
                return 0;
            if (m.nMessage == ZMR_WM_CONTROLNOTIFY && way.nCode != -1 &&
                int(reinterpret_cast<const NMZMRCONTROL*>(m.lParam)->hdr.code) != way.nCode)
                return 0;
            bTaken = true;
            TakeAway(way.what);
            // A command handler answers that it ran the command.
            return m.nMessage == ZMR_WM_CONTROLNOTIFY ? 1 : 0;
        };
        if (watched.size() == 2)
            AllocationFaults::WatchFrees({watched[0], watched[1]});
        else
            AllocationFaults::WatchFrees({watched[0]});
        way.input();
        PumpKeys();
        const std::vector<const void*> freed = AllocationFaults::WatchedFrees();
        AllocationFaults::WatchFrees({});
        m_pSite->m_answer = nullptr;

        EXPECT_TRUE(bTaken) << "the handler was not reached";
        EXPECT_EQ(m_pGuard->AccessViolations(), nFaultsBefore) << "read after it went, first at "
                                                               << m_pGuard->FirstFaultAt();
        EXPECT_EQ(freed.size(), watched.size()) << "each goes, once";
        EXPECT_TRUE(std::is_permutation(freed.begin(), freed.end(), watched.begin(), watched.end()));
        CZMRMouseManager* pMouseManager = CZMRMouseManager::GetThreadMouseManager();
        for (int i = 0; i < pMouseManager->GetTrackedCount(); i++)
            EXPECT_EQ(std::find(freed.begin(), freed.end(), pMouseManager->GetTrackedAt(i)), freed.end())
                << "a bar that went is still tracked";
        if (m_pManager)
            m_pManager->CancelTracking();
        if (way.what == theFileControl)
            m_pFile = nullptr;
        PumpKeys();
    }

    void TakeAway(What what)
    {
        switch (what)
        {
        case theFileControl:
            m_pBar->GetControls()->Remove(m_pFile);
            break;
        case theSaveItem:
            m_pFile->GetCommandBar()->GetControls()->Remove(SaveItem());
            break;
        case theFileMenu:
            static_cast<CZMRControlPopup*>(m_pFile)->SetCommandBar(nullptr);
            break;
        case theBar:
            m_pTakenBar = m_pBar;
            m_nMessagesAtTake = m_pSite->m_messages.size();
            m_pManager->RemoveToolBar(m_pBar);
            m_pBar = nullptr;
            break;
        case everyBar:
            delete m_pManager;
            m_pManager = nullptr;
            m_pBar = nullptr;
            break;
        }
    }

    CZMRControl* SaveItem() const { return m_pFile->GetCommandBar()->GetControls()->FindControlById(702); }
    // Screen points of the menu bar's controls and of the open menu's items.
    CPoint ControlPoint(CZMRCommandBar* pBar, int nIndex) const
    {
        CRect rc = pBar->GetControl(nIndex)->GetRect();
        pBar->ClientToScreen(&rc);
        return rc.CenterPoint();
    }
    void ClickAt(CPoint pt, UINT nButton = VK_LBUTTON)
    {
        CTestInput::MoveTo(pt);
        PumpKeys();
        CTestInput::Button(nButton, true);
        PumpKeys();
        CTestInput::Button(nButton, false);
        PumpKeys();
    }
    void ClickFile(UINT nButton = VK_LBUTTON) { ClickAt(ControlPoint(m_pBar, 0), nButton); }
    // A right click on the menu bar opens the tool bars' menu; from inside
    // its loop the item of that caption is clicked. True when it was.
    bool ChooseInToolBarsMenu(LPCTSTR lpszCaption)
    {
        bool bClicked = false;
        g_onTimer = [&] {
            CZMRCommandBar* pMenu = CZMRMouseManager::GetThreadMouseManager()->GetLastTracked();
            // On a busy machine the tick may come before the press opens the menu.
            if (!pMenu || !pMenu->IsPopupBar())
            {
                ::SetTimer(nullptr, 0, 50, DriveProc);
                return;
            }
            for (int i = 0; i < pMenu->GetControlCount(); i++)
            {
                if (pMenu->GetControl(i)->GetCaption() == lpszCaption && pMenu->GetControl(i)->IsVisible())
                {
                    bClicked = true;
                    ClickAt(ControlPoint(pMenu, i));
                    return;
                }
            }
            if (m_pManager)
                m_pManager->CancelTracking();
        };
        ::SetTimer(nullptr, 0, 50, DriveProc);
        CRect rcBar;
        m_pBar->GetWindowRect(&rcBar);
        ClickAt(CPoint(rcBar.right - 10, rcBar.CenterPoint().y), VK_RBUTTON);
        g_onTimer = nullptr;
        return bClicked;
    }
    // Clicks Open in File's open menu.
    void ClickOpen()
    {
        CZMRCommandBar* pMenu = m_pFile->GetCommandBar();
        ASSERT_TRUE(pMenu && pMenu->IsTrackingMode());
        ClickAt(ControlPoint(pMenu, 0));
    }
    static CRect WindowRectOf(const CWnd* pWnd)
    {
        CRect rc;
        pWnd->GetWindowRect(&rc);
        return rc;
    }
    // The pointer away from the bars, so that nothing is hot before a way.
    void PointerAway()
    {
        CRect rc;
        m_pSite->GetWindowRect(&rc);
        CTestInput::MoveTo(CPoint(rc.left + 300, rc.bottom - 40));
        PumpKeys();
    }

    // A tool bar beside the menu bar with a combo box whose edit window has
    // the focus and whose list is open: the tool bar takes the keys.
    void OpenComboList()
    {
        PointerAway();
        CZMRToolBar* pTools = static_cast<CZMRToolBar*>(m_pManager->FindBar(200));
        if (!pTools)
        {
            pTools = m_pManager->AddToolBar(L"Tools", 200, FALSE);
            auto* pCombo = static_cast<CZMRControlComboBox*>(pTools->GetControls()->Add(zmrControlComboBox, 802));
            pCombo->SetWidth(140);
            pCombo->SetFlags(zmrFlagManualUpdate);
            pCombo->SetDropDownMode(TRUE);
            for (LPCTSTR lpszItem : {L"abc", L"xyz"})
                static_cast<CZMRControlComboBoxList*>(pCombo->GetCommandBar())->AddString(lpszItem);
            m_pSite->RecalcLayout();
            PumpKeys();
        }
        auto* pCombo = static_cast<CZMRControlComboBox*>(pTools->GetControl(0));
        const CRect rc = pCombo->GetRect();
        CPoint ptButton(rc.right - pCombo->GetDropDownWidth() / 2, rc.CenterPoint().y);
        pTools->ClientToScreen(&ptButton);
        ClickAt(ptButton);
        ASSERT_TRUE(pCombo->IsPopupOpen());
        ASSERT_TRUE(pCombo->IsFocused());
    }

    std::unique_ptr<AllocationFaults::FreedMemoryGuard> m_pGuard;
    CZMRMenuBar* m_pBar = nullptr;
    CZMRControl* m_pFile = nullptr;
    // The menu bar a handler took out, and the site's messages before then.
    const void* m_pTakenBar = nullptr;
    size_t m_nMessagesAtTake = 0;
};

// The menu bar, or a control of it, goes while the bar tells the site of
// the mouse: the pointer making File hot, a click putting the bar in menu
// mode and opening File's menu, a right click on File, the pointer resting
// on an item and so closing a submenu.
TEST_F(TakenAway, WhileTheBarTellsTheSiteOfTheMouse)
{
    const auto nothing = [this] { PointerAway(); };
    const auto pointAtFile = [this] {
        CTestInput::MoveTo(ControlPoint(m_pBar, 0));
        PumpKeys();
    };
    const auto clickFile = [this] { ClickFile(); };
    const auto rightClickFile = [this] { ClickFile(VK_RBUTTON); };
    // Recent's submenu open, the pointer on it.
    const auto openRecent = [this] {
        PointerAway();
        ClickFile();
        CZMRCommandBar* pMenu = m_pFile->GetCommandBar();
        ASSERT_TRUE(pMenu && pMenu->IsTrackingMode());
        CTestInput::MoveTo(ControlPoint(pMenu, 2));
        ASSERT_TRUE(PumpUntil([&] { return pMenu->GetPoppedIndex() == 2; }));
    };
    // The pointer rests on Save, which closes the submenu.
    const auto restOnSave = [this] {
        CZMRCommandBar* pMenu = m_pFile->GetCommandBar();
        CTestInput::MoveTo(ControlPoint(pMenu, 1));
        EXPECT_TRUE(PumpUntil([&] { return pMenu->GetPoppedIndex() == -1; }));
    };
    const CWay ways[] = {
        {"the pointer makes File hot: the bar goes", theBar, ZMR_WM_CONTROLSELECTED, nothing, pointAtFile},
        {"the pointer makes File hot: File goes", theFileControl, ZMR_WM_CONTROLSELECTED, nothing, pointAtFile},
        {"a click on File puts the bar in menu mode: the bar goes", theBar, ZMR_WM_INITCOMMANDSPOPUP, nothing,
         clickFile},
        {"a click on File opens its menu: the bar goes", theBar, ZMR_WM_POPUPOPENING, nothing, clickFile},
        {"a click on File opens its menu: File goes", theFileControl, ZMR_WM_POPUPOPENING, nothing, clickFile},
        {"a click on File opens its menu: every bar goes", everyBar, ZMR_WM_POPUPOPENING, nothing, clickFile},
        {"a click on File opens its menu: the menu goes", theFileMenu, ZMR_WM_POPUPOPENING, nothing, clickFile},
        {"a right click on File: the bar goes", theBar, ZMR_WM_CONTROLRBUTTONUP, nothing, rightClickFile},
        {"a right click on File: File goes", theFileControl, ZMR_WM_CONTROLRBUTTONUP, nothing, rightClickFile},
        {"the pointer rests on Save, which closes Recent's submenu: Save goes", theSaveItem, ZMR_WM_POPUPCLOSED,
         openRecent, restOnSave},
    };
    for (const CWay& way : ways)
        Run(way);
}

// Keyboard menu mode moves from a tool bar whose combo box has the focus
// and its list open to the menu bar, by Ctrl+Tab or by Alt with the letter
// of File (the search going on into the next bars): the menus close first,
// and the site, told the list closed, deletes the frame's bars or takes the
// menu bar out.
TEST_F(TakenAway, AsMenuModeMovesToAnotherBar)
{
    CZMRMouseManager* pMouseManager = CZMRMouseManager::GetThreadMouseManager();
    const int nFocusCount = pMouseManager->m_nFocusCount;
    const auto openComboList = [this] {
        OpenComboList();
        m_pManager->GetOptions()->nMnemonicFlags |= zmrMnemonicWrap;
    };
    const auto ctrlTab = [] { TypeKeys({VK_TAB | CTRL}); };
    const auto altF = [] {
        CHeldKeys keys;
        keys.Press(VK_MENU);
        PumpKeys();
        keys.Type('F');
        PumpKeys();
    };
    const CWay ways[] = {
        {"Ctrl+Tab: every bar goes", everyBar, ZMR_WM_CONTROLNOTIFY, openComboList, ctrlTab, ZMR_CBN_CLOSEUP},
        {"Ctrl+Tab: the menu bar goes", theBar, ZMR_WM_CONTROLNOTIFY, openComboList, ctrlTab, ZMR_CBN_CLOSEUP},
        {"Alt+F: every bar goes", everyBar, ZMR_WM_CONTROLNOTIFY, openComboList, altF, ZMR_CBN_CLOSEUP},
        {"Alt+F: the menu bar goes", theBar, ZMR_WM_CONTROLNOTIFY, openComboList, altF, ZMR_CBN_CLOSEUP},
    };
    for (const CWay& way : ways)
    {
        // A menu bar taken out is put in no menu mode, and its site hears
        // nothing more of it.
        m_pTakenBar = nullptr;
        Run(way);
        for (size_t i = m_nMessagesAtTake; m_pTakenBar && i < m_pSite->m_messages.size(); i++)
        {
            const CMessage& m = m_pSite->m_messages[i];
            EXPECT_FALSE(m.nMessage == ZMR_WM_INITCOMMANDSPOPUP && m.wParam == WPARAM(m_pTakenBar))
                << "the site was told the bar it took out enters menu mode";
        }
        // Each way starts with a new tool bar and no field counted as
        // holding the focus.
        if (m_pManager && m_pManager->FindBar(200))
            m_pManager->RemoveToolBar(static_cast<CZMRToolBar*>(m_pManager->FindBar(200)));
        PumpKeys();
        // The combo box that went gave its count back.
        EXPECT_EQ(nFocusCount, pMouseManager->m_nFocusCount);
    }
}

// The menu bar, or its File control, goes while the bar tells the site of
// the keys: Alt putting it in menu mode, Tab moving on, Down selecting File
// and Escape closing File's menu; and the program removes the bar while the
// menu is open, and the site, told the menu closed, removes it again.
TEST_F(TakenAway, WhileTheBarTellsTheSiteOfTheKeys)
{
    const auto openFile = [this] {
        PointerAway();
        ClickFile();
        ASSERT_TRUE(m_pFile->IsPopupOpen());
    };
    const auto alt = [this] {
        PointerAway();
        TypeKeys({VK_MENU});
    };
    const auto tab = [] { TypeKeys({VK_TAB}); };
    const auto down = [] { TypeKeys({VK_DOWN}); };
    const auto escape = [] { TypeKeys({VK_ESCAPE}); };
    // File's menu closed by Escape: File stays hot as the mouse made it.
    const auto fileClosedByEscape = [this, openFile] {
        openFile();
        TypeKeys({VK_ESCAPE});
        ASSERT_FALSE(m_pFile->IsPopupOpen());
        ASSERT_TRUE(m_pBar->IsTrackingMode());
    };
    const auto programRemovesTheBar = [this] { m_pManager->RemoveToolBar(m_pBar); };
    // A tool bar in menu mode, reached by Ctrl+Tab from the menu bar.
    const auto toolBarInMenuMode = [this] {
        PointerAway();
        if (!m_pManager->FindBar(200))
        {
            m_pManager->AddToolBar(L"Tools", 200, FALSE)->GetControls()->Add(zmrControlButton, 801)->SetCaption(L"Tool");
            m_pSite->RecalcLayout();
            PumpKeys();
        }
        TypeKeys({VK_MENU, VK_TAB | CTRL});
        ASSERT_TRUE(m_pManager->FindBar(200)->IsTrackingMode());
    };
    const auto letterF = [] { TypeKeys({'F'}); };
    const CWay ways[] = {
        {"Alt puts the bar in menu mode: the bar goes", theBar, ZMR_WM_INITCOMMANDSPOPUP, [this] { PointerAway(); },
         alt},
        {"Tab in menu mode makes Edit hot: the bar goes", theBar, ZMR_WM_CONTROLSELECTED, alt, tab},
        {"Down selects File, made hot by the mouse: File goes", theFileControl, ZMR_WM_CONTROLSELECTED,
         fileClosedByEscape, down},
        {"Escape closes File's menu: the bar goes", theBar, ZMR_WM_POPUPCLOSED, openFile, escape},
        {"Escape closes File's menu: every bar goes", everyBar, ZMR_WM_POPUPCLOSED, openFile, escape},
        {"the program removes the bar, whose closing menu the site hears of: the bar goes", theBar,
         ZMR_WM_POPUPCLOSED, openFile, programRemovesTheBar},
        {"F on a tool bar in menu mode reaches File on the menu bar: the menu bar goes", theBar,
         ZMR_WM_INITCOMMANDSPOPUP, toolBarInMenuMode, letterF},
    };
    for (const CWay& way : ways)
        Run(way);
}

// A command chosen from File's menu, by a click or by Enter, whose handler
// takes the menu bar away, or closes the frame's bars with their manager.
TEST_F(TakenAway, ByTheCommandOfAMenu)
{
    const auto openFile = [this] {
        PointerAway();
        ClickFile();
        ASSERT_TRUE(m_pFile->IsPopupOpen());
    };
    const auto clickOpen = [this] { ClickOpen(); };
    const auto fileByKeys = [this] {
        PointerAway();
        TypeKeys({VK_MENU, VK_DOWN});
        ASSERT_TRUE(m_pFile->IsPopupOpen());
    };
    const auto enter = [] { TypeKeys({VK_RETURN}); };
    const CWay ways[] = {
        {"Open clicked: the bar goes", theBar, ZMR_WM_CONTROLNOTIFY, openFile, clickOpen},
        {"Open clicked: every bar goes", everyBar, ZMR_WM_CONTROLNOTIFY, openFile, clickOpen},
        {"Enter on Open: the bar goes", theBar, ZMR_WM_CONTROLNOTIFY, fileByKeys, enter},
        {"Enter on Open: every bar goes", everyBar, ZMR_WM_CONTROLNOTIFY, fileByKeys, enter},
        {"Open clicked closes the menus: the bar goes as its menu closes", theBar, ZMR_WM_POPUPCLOSED, openFile,
         clickOpen},
    };
    for (const CWay& way : ways)
        Run(way);
}

// A menu about to show asks for the state of its items; the update handler
// of Open takes it off the menu, and the request goes on setting its state.
TEST_F(TakenAway, AnItemWhileItsStateIsAskedFor)
{
    MakeBars();
    // As by default: a command nobody runs is disabled.
    m_pManager->GetOptions()->bDisableWithoutHandler = TRUE;
    CUpdateReceiver receiver;
    ASSERT_TRUE(receiver.Create());
    m_pBar->SetCommandReceiver(&receiver);
    CZMRCommandBar* pMenu = m_pFile->GetCommandBar();
    CZMRControl* pOpen = pMenu->GetControl(0);
    ASSERT_EQ(701, pOpen->GetID());
    bool bTaken = false;
    receiver.m_onUpdate = [&](UINT nID, CCmdUI*) {
        if (nID != 701 || bTaken)
            return FALSE;
        bTaken = true;
        pMenu->GetControls()->Remove(pOpen);
        // Handled, without a word on the state: the request then asks
        // whether anyone runs the command, and sets the item's state by that.
        return TRUE;
    };
    PointerAway();
    const long nFaultsBefore = m_pGuard->AccessViolations();
    AllocationFaults::WatchFrees({pOpen});
    ClickFile();
    const std::vector<const void*> freed = AllocationFaults::WatchedFrees();
    AllocationFaults::WatchFrees({});

    EXPECT_TRUE(bTaken);
    EXPECT_TRUE(m_pFile->IsPopupOpen());
    EXPECT_EQ(m_pGuard->AccessViolations(), nFaultsBefore) << "first at " << m_pGuard->FirstFaultAt();
    EXPECT_EQ(freed, std::vector<const void*>{pOpen});
    m_pManager->CancelTracking();
    m_pBar->SetCommandReceiver(nullptr);
    PumpKeys();
}

// The tool bars' menu, opened on the menu bar, hides a tool bar; the site,
// told so, takes that bar out of its manager. Only the menu bar's click is
// under way: the tool bar lives until it is done hiding.
TEST_F(TakenAway, ABarTheToolBarMenuHides)
{
    MakeBars();
    CZMRToolBar* pTools = m_pManager->AddToolBar(L"Tools", 200, FALSE);
    pTools->GetControls()->Add(zmrControlButton, 801)->SetCaption(L"Tool");
    m_pSite->RecalcLayout();
    PumpKeys();
    bool bTaken = false;
    m_pSite->m_answer = [&](const CMessage& m) -> LRESULT {
        if (m.nMessage == ZMR_WM_TOOLBARVISIBLECHANGED && m.wParam == WPARAM(pTools) && !m.lParam && !bTaken)
        {
            bTaken = true;
            m_pManager->RemoveToolBar(pTools);
        }
        return 0;
    };
    const long nFaultsBefore = m_pGuard->AccessViolations();
    AllocationFaults::WatchFrees({pTools});
    // Inside the menu's loop: a click on the item of the tool bar.
    const bool bClicked = ChooseInToolBarsMenu(L"Tools");
    const std::vector<const void*> freed = AllocationFaults::WatchedFrees();
    AllocationFaults::WatchFrees({});
    m_pSite->m_answer = nullptr;

    EXPECT_TRUE(bClicked);
    EXPECT_TRUE(bTaken);
    EXPECT_EQ(m_pManager->FindBar(200), nullptr);
    EXPECT_EQ(m_pGuard->AccessViolations(), nFaultsBefore) << "first at " << m_pGuard->FirstFaultAt();
    EXPECT_EQ(freed, std::vector<const void*>{pTools});
}

// A bar's reset asks first; while the question is shown, a program's timer
// takes the bar out of its manager, and the answer is yes: nothing is reset
// on a bar that went, and it goes once the reset is done. The menu bar asks
// through the framework, a tool bar built from a resource the system itself.
TEST_F(TakenAway, TheBarWhileItsResetIsAsked)
{
    for (const bool bMenuBar : {true, false})
    {
        SCOPED_TRACE(bMenuBar ? "the menu bar" : "a tool bar");
        MakeBars();
        CZMRToolBar* pBar = m_pBar;
        if (!bMenuBar)
        {
            pBar = m_pManager->AddToolBar(L"Tools", 200, FALSE);
            ASSERT_TRUE(pBar->LoadToolBar(IDT_TEST_TOOLBAR, FALSE));
        }
        bool bAnswered = false;
        g_onTimer = [&] {
            if (pBar == m_pBar)
                m_pBar = nullptr;
            m_pManager->RemoveToolBar(pBar);
            // Yes to the question.
            ::EnumThreadWindows(
                ::GetCurrentThreadId(),
                [](HWND hWnd, LPARAM lParam) {
                    wchar_t szClass[16] = {};
                    ::GetClassNameW(hWnd, szClass, 16);
                    if (wcscmp(szClass, L"#32770") != 0 || !::IsWindowVisible(hWnd))
                        return TRUE;
                    ::PostMessageW(hWnd, WM_COMMAND, IDOK, 0);
                    *reinterpret_cast<bool*>(lParam) = true;
                    return FALSE;
                },
                reinterpret_cast<LPARAM>(&bAnswered));
        };
        ::SetTimer(nullptr, 0, 50, DriveProc);
        const long nFaultsBefore = m_pGuard->AccessViolations();
        AllocationFaults::WatchFrees({pBar});
        pBar->Reset(TRUE);
        const std::vector<const void*> freed = AllocationFaults::WatchedFrees();
        AllocationFaults::WatchFrees({});
        g_onTimer = nullptr;

        EXPECT_TRUE(bAnswered) << "no question was shown";
        EXPECT_EQ(m_pGuard->AccessViolations(), nFaultsBefore) << "first at " << m_pGuard->FirstFaultAt();
        EXPECT_EQ(freed, std::vector<const void*>{pBar});
    }
}

// A tool bar given a loaded state that the user customized against an older
// version of the program's bar asks whether the user's controls stay; while
// the question is shown, a program's timer takes the bar out of its manager,
// and the answer is to keep them: nothing is copied onto a bar that went,
// and it goes once the question is done.
TEST_F(TakenAway, ABarWhileItIsAskedWhetherItKeepsTheUsersControls)
{
    MakeBars();
    CZMRToolBar* pBar = m_pManager->AddToolBar(L"Tools", 200, FALSE);
    for (int nId : {1, 2, 3})
        pBar->GetControls()->Add(zmrControlButton, nId);
    pBar->GetControls()->CreateOriginalControls();
    // Saved when the program's bar was 1, 2, and customized to 2, 1.
    CZMRToolBar loadedBar;
    for (int nId : {1, 2})
        loadedBar.GetControls()->Add(zmrControlButton, nId);
    loadedBar.GetControls()->CreateOriginalControls();
    loadedBar.GetControls()->RemoveAll();
    for (int nId : {2, 1})
        loadedBar.GetControls()->Add(zmrControlButton, nId);

    bool bAnswered = false;
    g_onTimer = [&] {
        m_pManager->RemoveToolBar(pBar);
        // No to taking the program's controls.
        ::EnumThreadWindows(
            ::GetCurrentThreadId(),
            [](HWND hWnd, LPARAM lParam) {
                wchar_t szClass[16] = {};
                ::GetClassNameW(hWnd, szClass, 16);
                if (wcscmp(szClass, L"#32770") != 0 || !::IsWindowVisible(hWnd))
                    return TRUE;
                ::PostMessageW(hWnd, WM_COMMAND, IDNO, 0);
                *reinterpret_cast<bool*>(lParam) = true;
                return FALSE;
            },
            reinterpret_cast<LPARAM>(&bAnswered));
    };
    ::SetTimer(nullptr, 0, 50, DriveProc);
    const long nFaultsBefore = m_pGuard->AccessViolations();
    AllocationFaults::WatchFrees({pBar});
    pBar->ApplyLoadedState(&loadedBar, FALSE);
    const std::vector<const void*> freed = AllocationFaults::WatchedFrees();
    AllocationFaults::WatchFrees({});
    g_onTimer = nullptr;

    EXPECT_TRUE(bAnswered) << "no question was shown";
    EXPECT_EQ(m_pGuard->AccessViolations(), nFaultsBefore) << "first at " << m_pGuard->FirstFaultAt();
    EXPECT_EQ(freed, std::vector<const void*>{pBar});
}

// The pointer rests on a tool bar's button when Alt puts the menu bar in
// menu mode, which clears the hot button of the tool bar: the site, told
// the button is no longer hot, takes the tool bar away.
TEST_F(TakenAway, ABarWhoseHotButtonAnotherBarsMenuModeClears)
{
    MakeBars();
    CZMRToolBar* pTools = m_pManager->AddToolBar(L"Tools", 200, FALSE);
    pTools->GetControls()->Add(zmrControlButton, 801)->SetCaption(L"Tool");
    m_pSite->RecalcLayout();
    PumpKeys();
    CTestInput::MoveTo(ControlPoint(pTools, 0));
    ASSERT_TRUE(PumpUntil([&] { return pTools->GetHotIndex() == 0; }));
    bool bTaken = false;
    m_pSite->m_answer = [&](const CMessage& m) -> LRESULT {
        if (m.nMessage == ZMR_WM_CONTROLSELECTED && !m.wParam && !bTaken && m_pBar->IsTrackingMode())
        {
            bTaken = true;
            m_pManager->RemoveToolBar(pTools);
        }
        return 0;
    };
    const long nFaultsBefore = m_pGuard->AccessViolations();
    AllocationFaults::WatchFrees({pTools});
    TypeKeys({VK_MENU});
    const std::vector<const void*> freed = AllocationFaults::WatchedFrees();
    AllocationFaults::WatchFrees({});
    m_pSite->m_answer = nullptr;

    EXPECT_TRUE(bTaken);
    EXPECT_TRUE(m_pBar->IsTrackingMode());
    EXPECT_EQ(m_pGuard->AccessViolations(), nFaultsBefore) << "first at " << m_pGuard->FirstFaultAt();
    EXPECT_EQ(freed, std::vector<const void*>{pTools});
    m_pManager->CancelTracking();
    PumpKeys();
}

// A popup laid out as a tool bar, with a menu open from one of its controls:
// a click on another control first closes that menu, and the site, told it
// closed, takes the clicked control off. The click goes no further.
TEST_F(TakenAway, AControlWhoseClickClosesAnotherControlsMenu)
{
    MakeBars();
    CZMRPopupBar* pPopup = CZMRPopupBar::CreatePopupBar(m_pManager);
    pPopup->SetType(zmrBarTypeNormal);
    CZMRControl* pMenuControl = pPopup->GetControls()->Add(zmrControlPopup, 901);
    pMenuControl->SetCaption(L"Menu");
    pMenuControl->GetCommandBar()->GetControls()->Add(zmrControlButton, 902)->SetCaption(L"Item");
    // On a row of its own, away from the menu that opens beside its control.
    CZMRControl* pButton = pPopup->GetControls()->Add(zmrControlButton, 903);
    pButton->SetCaption(L"Button");
    pButton->SetFlags(pButton->GetFlags() | zmrFlagWrapRow);
    CRect rcSite;
    m_pSite->GetWindowRect(&rcSite);
    pPopup->SetAnchor(CPoint(rcSite.left + 100, rcSite.top + 150));
    ASSERT_TRUE(pPopup->OpenAsPopup(nullptr));
    PumpKeys();
    ClickAt(ControlPoint(pPopup, 0));
    ASSERT_EQ(0, pPopup->GetPoppedIndex());

    bool bTaken = false;
    m_pSite->m_answer = [&](const CMessage& m) -> LRESULT {
        if (m.nMessage == ZMR_WM_POPUPCLOSED && !bTaken)
        {
            bTaken = true;
            pPopup->GetControls()->Remove(pButton);
        }
        return 0;
    };
    const long nFaultsBefore = m_pGuard->AccessViolations();
    AllocationFaults::WatchFrees({pButton});
    ASSERT_FALSE(WindowRectOf(pMenuControl->GetCommandBar()).PtInRect(ControlPoint(pPopup, 1)));
    ClickAt(ControlPoint(pPopup, 1));
    const std::vector<const void*> freed = AllocationFaults::WatchedFrees();
    AllocationFaults::WatchFrees({});
    m_pSite->m_answer = nullptr;

    EXPECT_TRUE(bTaken);
    EXPECT_EQ(m_pGuard->AccessViolations(), nFaultsBefore) << "first at " << m_pGuard->FirstFaultAt();
    EXPECT_EQ(freed, std::vector<const void*>{pButton});
    for (const CMessage& m : m_pSite->Messages(ZMR_WM_CONTROLNOTIFY))
        EXPECT_NE(m.wParam, WPARAM(903)) << "the button that went told of nothing";
    pPopup->SetMenuLoopActive(FALSE);
    pPopup->InternalRelease();
    PumpKeys();
}
} // namespace

namespace
{
// A tool bar hidden by the user, by its hide button while it floats or by
// its item in the tool bars' menu: the site, told the bar is hidden, closes
// the frame's bars with their manager. Nothing of the manager is read after.
TEST_F(TakenAway, EveryBarWhileAToolBarIsHidden)
{
    for (const bool bByMenu : {true, false})
    {
        SCOPED_TRACE(bByMenu ? "by its item in the tool bars' menu" : "by its hide button");
        MakeBars();
        CZMRToolBar* pTools = m_pManager->AddToolBar(L"Tools", 200, FALSE);
        pTools->GetControls()->Add(zmrControlButton, 801)->SetCaption(L"Tool");
        if (!bByMenu)
        {
            pTools->SetCloseable(TRUE);
            ASSERT_TRUE(m_pManager->FloatToolBar(pTools));
        }
        m_pSite->RecalcLayout();
        if (!bByMenu)
            pTools->OnRecalcLayout();
        PumpKeys();
        bool bTaken = false;
        m_pSite->m_answer = [&](const CMessage& m) -> LRESULT {
            if (m.nMessage == ZMR_WM_TOOLBARVISIBLECHANGED && m.wParam == WPARAM(pTools) && !m.lParam && !bTaken)
            {
                bTaken = true;
                TakeAway(everyBar);
            }
            return 0;
        };
        const long nFaultsBefore = m_pGuard->AccessViolations();
        AllocationFaults::WatchFrees({pTools});
        if (bByMenu)
        {
            EXPECT_TRUE(ChooseInToolBarsMenu(L"Tools"));
        }
        else
        {
            CZMRControl* pHide = pTools->GetControls()->FindControlById(ZMR_ID_TOOLBAR_HIDE);
            ASSERT_TRUE(pHide && pHide->IsVisible());
            // The button holds the press in a loop of its own: both halves
            // of the click are in the queue before it runs.
            CTestInput::MoveTo(ControlPoint(pTools, pHide->GetIndex()));
            PumpKeys();
            CTestInput::Button(VK_LBUTTON, true);
            CTestInput::Button(VK_LBUTTON, false);
            PumpKeys();
        }
        PumpKeys();
        const std::vector<const void*> freed = AllocationFaults::WatchedFrees();
        AllocationFaults::WatchFrees({});
        m_pSite->m_answer = nullptr;

        EXPECT_TRUE(bTaken);
        EXPECT_EQ(m_pGuard->AccessViolations(), nFaultsBefore) << "first at " << m_pGuard->FirstFaultAt();
        EXPECT_EQ(freed, std::vector<const void*>{pTools});
    }
}
} // namespace

namespace
{
// Alt shows the keyboard tips of the menu bar and of the other shown bars;
// while they are shown the program takes a control off the menu bar, or
// another bar out of the manager, and the user types that tip's letter.
TEST_F(TakenAway, WhatAShownKeyboardTipNames)
{
    for (const bool bBar : {true, false})
    {
        SCOPED_TRACE(bBar ? "a bar out of the manager" : "Edit off the menu bar");
        MakeBars();
        m_pManager->GetOptions()->bKeyboardTips = TRUE;
        CZMRToolBar* pTools = m_pManager->AddToolBar(L"Standard", 200, FALSE);
        pTools->GetControls()->Add(zmrControlButton, 801)->SetCaption(L"Tool");
        m_pSite->RecalcLayout();
        PumpKeys();
        PointerAway();
        TypeKeys({VK_MENU});
        ASSERT_TRUE(PumpUntil([&] { return m_pManager->AreKeyboardTipsShown(); }, 5000));

        const long nFaultsBefore = m_pGuard->AccessViolations();
        CZMRControl* pEdit = m_pBar->GetControl(1);
        const void* pGone = bBar ? static_cast<const void*>(pTools) : static_cast<const void*>(pEdit);
        AllocationFaults::WatchFrees({pGone});
        if (bBar)
            m_pManager->RemoveToolBar(pTools);
        else
            m_pBar->GetControls()->Remove(pEdit);
        PumpKeys();
        TypeKeys({UINT(bBar ? 'S' : 'E')});
        PumpKeys();
        const std::vector<const void*> freed = AllocationFaults::WatchedFrees();
        AllocationFaults::WatchFrees({});

        EXPECT_EQ(m_pGuard->AccessViolations(), nFaultsBefore) << "first at " << m_pGuard->FirstFaultAt();
        EXPECT_EQ(freed, std::vector<const void*>{pGone});
        m_pManager->CancelTracking();
        if (!bBar)
            m_pManager->RemoveToolBar(pTools);
        PumpKeys();
    }
}
} // namespace

namespace
{
// A stored layout whose tool bar is hidden, loaded while the site closes the
// frame's bars as it hears that bar is hidden: the load reads nothing of the
// manager after.
TEST_F(TakenAway, EveryBarWhileAStoredLayoutHidesABar)
{
    MakeBars();
    CZMRToolBar* pTools = m_pManager->AddToolBar(L"Tools", 200, FALSE);
    pTools->GetControls()->Add(zmrControlButton, 801)->SetCaption(L"Tool");
    pTools->SetVisible(FALSE);
    m_pSite->RecalcLayout();
    PumpKeys();
    CMemoryPropStore::Data data;
    {
        CMemoryPropStore saver(&data, FALSE);
        m_pManager->DoPropExchange(&saver);
    }
    bool bTaken = false;
    m_pSite->m_answer = [&](const CMessage& m) -> LRESULT {
        if (m.nMessage == ZMR_WM_TOOLBARVISIBLECHANGED && !m.lParam && !bTaken)
        {
            bTaken = true;
            TakeAway(everyBar);
        }
        return 0;
    };
    const long nFaultsBefore = m_pGuard->AccessViolations();
    CZMRBarManager* pManager = m_pManager;
    {
        CMemoryPropStore loader(&data, TRUE);
        pManager->DoPropExchange(&loader);
    }
    PumpKeys();
    m_pSite->m_answer = nullptr;
    EXPECT_TRUE(bTaken);
    EXPECT_EQ(m_pGuard->AccessViolations(), nFaultsBefore) << "first at " << m_pGuard->FirstFaultAt();
}
} // namespace
