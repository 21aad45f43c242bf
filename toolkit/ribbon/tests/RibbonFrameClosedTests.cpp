// A program's handler that closes the frame (its bar manager and ribbon go
// with it, then its window, whose object the frame deletes) while the ribbon
// is telling the frame something: nothing reads the frame afterwards. Each
// runs under a freed-memory guard, so a read of the freed frame faults.
#include "RibbonTestSupport.h"
#include "AllocationFaults.h"
#include "CInputScript.h"
#include "CTestInput.h"
#include "CZMRControlButton.h"
#include "CZMRControls.h"
#include "CZMRRibbonControlSystemButton.h"
#include "CZMRRibbonControlTab.h"
#include "CZMRRibbonFrameHelper.h"
#include "CZMRRibbonSystemPopupBar.h"
#include "CZMRRibbonTabPopupToolBar.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace
{
class RibbonFrameClosed : public testing::Test
{
protected:
    void SetUp() override
    {
        ::GetCursorPos(&m_ptCursor);
        m_pGuard.reset(new AllocationFaults::FreedMemoryGuard);
    }
    void TearDown() override
    {
        m_pHost.reset();
        EXPECT_EQ(0, m_pGuard->AccessViolations()) << "first at " << m_pGuard->FirstFaultAt();
        m_pGuard.reset();
        CTestInput::MoveTo(m_ptCursor);
        CRibbonHost::Pump();
    }
    // A frame in front with a ribbon of two tabs, Home (the buttons 501 and
    // 502) and Insert (601), Home selected.
    void OpenFrame(const RECT& rc = {0, 0, 700, 400})
    {
        m_pHost.reset(CRibbonHost::Create(rc));
        ASSERT_TRUE(m_pHost);
        m_pRibbon = m_pHost->Ribbon();
        m_pRibbon->SetMinimumFrameSize(100);
        AddTab(L"&Home", {501, 502});
        AddTab(L"&Insert", {601});
        m_pRibbon->SelectTab(0);
        m_pHost->Layout();
        ::SetForegroundWindow(m_pHost->Frame()->GetSafeHwnd());
        m_pHost->Frame()->SetFocus();
        CRibbonHost::Pump();
    }
    void AddTab(LPCTSTR lpszCaption, std::vector<int> ids)
    {
        CZMRRibbonTab* pTab = m_pRibbon->InsertTab(-1, lpszCaption, m_pRibbon->GetTabCount() + 1);
        CZMRRibbonGroup* pGroup = pTab->GetGroups()->InsertAt(-1, new CZMRRibbonGroup);
        pGroup->SetCaption(lpszCaption);
        for (int nId : ids)
        {
            CZMRControlButton source;
            source.SetID(nId);
            source.SetCaption(L"Button");
            source.SetFlags(source.GetFlags() | zmrFlagManualUpdate);
            pGroup->InsertControl(&source, -1);
        }
    }
    // The ribbon's system button (100) with a popup of one item (New, 700).
    CZMRRibbonSystemPopupBar* AddSystemPopup(CZMRRibbonControlSystemButton*& pButton)
    {
        pButton = m_pRibbon->AddSystemButton(100);
        auto* pPopup = static_cast<CZMRRibbonSystemPopupBar*>(RUNTIME_CLASS(CZMRRibbonSystemPopupBar)->CreateObject());
        pPopup->SetBarManager(m_pHost->Manager());
        pPopup->GetControls()->AddControl(new CZMRControlButton, 700)->SetCaption(L"New");
        pButton->SetCommandBar(pPopup);
        pPopup->InternalRelease();
        return pPopup;
    }
    // The site closes the frame when told a popup closed.
    void CloseFrameWhenAPopupCloses(bool& bClosed, bool* pbAskedToClose = nullptr)
    {
        m_pHost->m_onMessage = [this, &bClosed, pbAskedToClose](UINT nMessage, WPARAM, LPARAM) {
            if (pbAskedToClose)
                *pbAskedToClose |= nMessage == WM_SYSCOMMAND;
            if (bClosed || nMessage != ZMR_WM_POPUPCLOSED)
                return false;
            bClosed = true;
            m_pHost->CloseFrame();
            return true;
        };
    }
    // After the input, the handler closed the frame, which went once with
    // its window, and nothing that went was read.
    void ExpectFrameClosed(CFrameHost* pFrame, HWND hWndFrame, bool bClosed)
    {
        const std::vector<const void*> freed = AllocationFaults::WatchedFrees();
        AllocationFaults::WatchFrees({});
        EXPECT_TRUE(bClosed) << "the handler was not reached";
        EXPECT_FALSE(::IsWindow(hWndFrame));
        EXPECT_EQ(std::vector<const void*>{pFrame}, freed) << "the frame went with its window";
        EXPECT_EQ(0, m_pGuard->AccessViolations()) << "what went was read, first at " << m_pGuard->FirstFaultAt();
    }
    // A click at a client point of the ribbon.
    void Click(CPoint ptClient)
    {
        m_pRibbon->ClientToScreen(&ptClient);
        EXPECT_TRUE(CTestInput::MoveTo(ptClient));
        CRibbonHost::Pump();
        CTestInput::Button(VK_LBUTTON, true);
        CTestInput::Button(VK_LBUTTON, false);
        CRibbonHost::Pump();
    }

    std::unique_ptr<AllocationFaults::FreedMemoryGuard> m_pGuard;
    CRibbonSkinBound m_skin;
    std::unique_ptr<CRibbonHost> m_pHost;
    CZMRRibbonBar* m_pRibbon = nullptr;
    POINT m_ptCursor = {};
};
} // namespace

// The site asked about a click on another tab and answering 0, told of the
// new tab, told of a group's button or of a context-menu item whose
// notification it leaves unanswered, asked about a right click or told of
// the context menu, closes the frame in its handler: the ribbon tells the
// frame nothing more, routes nothing through it, sends it no command and
// opens no menu for it.
TEST_F(RibbonFrameClosed, ByAHandlerOfWhatTheRibbonTellsTheFrame)
{
    enum Input
    {
        clickInsert,
        clickButton,
        rightClickButton,
        customizeInContextMenu,   // the menu of a right click on the button
    };
    const int nStrip = -1;   // the tab strip's notification
    const struct
    {
        const char* pszWay;
        UINT nMessage;
        int nCode;   // of a control notification: its code and the control's id
        int nId;
        Input input;
    } ways[] = {
        {"asked about the tab clicked, answering 0", ZMR_WM_CONTROLNOTIFY, ZMR_RIBBON_TABCHANGING, nStrip, clickInsert},
        {"told of the tab clicked", ZMR_WM_CONTROLNOTIFY, ZMR_RIBBON_TABCHANGED, nStrip, clickInsert},
        {"told the tab strip ran its command", ZMR_WM_CONTROLNOTIFY, ZMR_CN_EXECUTE, nStrip, clickInsert},
        {"told a group's button was clicked, leaving it unanswered", ZMR_WM_CONTROLNOTIFY, ZMR_CN_EXECUTE, 501,
         clickButton},
        {"asked about a right click on a group's button", ZMR_WM_CONTROLRBUTTONUP, 0, 0, rightClickButton},
        {"told of the context menu of a group's button", ZMR_WM_RIBBONCONTEXTMENU, 0, 0, rightClickButton},
        {"told the context menu's customize item was chosen, leaving it unanswered", ZMR_WM_CONTROLNOTIFY,
         ZMR_CN_EXECUTE, ZMR_ID_RIBBONCUSTOMIZEQUICKACCESS, customizeInContextMenu},
    };
    for (const auto& way : ways)
    {
        SCOPED_TRACE(way.pszWay);
        OpenFrame();
        CFrameHost* pFrame = m_pHost->Frame();
        const HWND hWndFrame = pFrame->GetSafeHwnd();
        CZMRControl* pButton = m_pRibbon->GetTab(0)->GetGroups()->GetAt(0)->GetAt(0);
        CZMRControl* pStrip = m_pRibbon->GetControlTab();
        CZMRMouseManager* pMouseManager = CZMRMouseManager::GetThreadMouseManager();
        bool bClosed = false, bMenuShown = false;
        std::vector<int> commands;
        m_pHost->m_onMessage = [&](UINT nMessage, WPARAM wParam, LPARAM lParam) {
            if (nMessage == WM_COMMAND)
                commands.push_back(int(LOWORD(wParam)));
            if (bClosed || nMessage != way.nMessage)
                return false;
            if (nMessage == ZMR_WM_CONTROLNOTIFY)
            {
                const auto* pNM = reinterpret_cast<const NMZMRCONTROL*>(lParam);
                if (int(pNM->hdr.code) != way.nCode ||
                    (way.nId == nStrip ? pNM->pControl != pStrip : pNM->pControl->GetID() != way.nId))
                    return false;
            }
            bClosed = true;
            m_pHost->CloseFrame();
            return true;
        };
        AllocationFaults::WatchFrees({pFrame});
        switch (way.input)
        {
        case clickInsert:
            Click(m_pRibbon->GetTab(1)->GetRect().CenterPoint());
            break;
        case clickButton:
            Click(pButton->GetRect().CenterPoint());
            break;
        case rightClickButton:
        case customizeInContextMenu:
        {
            // A menu that shows is looked at from inside its loop, where the
            // customize item is clicked or the menu closed.
            CInMenuStep inMenu(
                [&] {
                    const int nTracked = pMouseManager->GetTrackedCount();
                    CZMRCommandBar* pMenu = nTracked > 0 ? pMouseManager->GetTrackedAt(nTracked - 1) : nullptr;
                    if (!pMenu || !pMenu->IsPopupBar())
                    {
                        CInMenuStep::TryAgain();
                        return;
                    }
                    bMenuShown = true;
                    CZMRControl* pItem = pMenu->GetControls()->FindControlById(ZMR_ID_RIBBONCUSTOMIZEQUICKACCESS);
                    if (way.input != customizeInContextMenu || !pItem)
                    {
                        pMouseManager->CloseAllTracked();
                        return;
                    }
                    CPoint pt = pItem->GetRect().CenterPoint();
                    pMenu->ClientToScreen(&pt);
                    CTestInput::MoveTo(pt);
                    CTestInput::Button(VK_LBUTTON, true);
                    CTestInput::Button(VK_LBUTTON, false);
                },
                300);
            CPoint pt = pButton->GetRect().CenterPoint();
            m_pRibbon->ClientToScreen(&pt);
            EXPECT_TRUE(CTestInput::MoveTo(pt));
            CRibbonHost::Pump();
            CTestInput::Button(VK_RBUTTON, true);
            CTestInput::Button(VK_RBUTTON, false);
            const DWORD dwStart = ::GetTickCount();
            while (CInMenuStep::Pending() && !bClosed && ::GetTickCount() - dwStart < 3000)
            {
                ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
                CRibbonHost::Pump();
            }
            CRibbonHost::Pump();
            break;
        }
        }
        const std::vector<const void*> freed = AllocationFaults::WatchedFrees();
        AllocationFaults::WatchFrees({});

        EXPECT_TRUE(bClosed) << "the handler was not reached";
        EXPECT_FALSE(::IsWindow(hWndFrame));
        EXPECT_EQ(std::vector<const void*>{pFrame}, freed) << "the frame went with its window";
        EXPECT_EQ(0, m_pGuard->AccessViolations()) << "the frame was read after it went, first at "
                                                   << m_pGuard->FirstFaultAt();
        EXPECT_TRUE(commands.empty()) << "a command reached the frame as it closed";
        EXPECT_EQ(way.input == customizeInContextMenu, bMenuShown) << "a menu for the frame that went";
        EXPECT_EQ(0, pMouseManager->GetTrackedCount());
        m_pHost.reset();
    }
}

// The system button double clicked: the first click opens its popup, the
// second, on the part of the button the popup leaves to it (with or without
// the first click's messages handled before it comes), closes the popup and
// asks the site to close. The site, told the popup closed, closes the frame
// (the ribbon lets the button go with its other controls): the button reads
// nothing of itself afterwards, and nobody is asked to close.
TEST_F(RibbonFrameClosed, ByAHandlerOfTheSystemPopupClosingAsItsButtonIsDoubleClicked)
{
    for (const bool bHandledBetween : {false, true})
    {
        SCOPED_TRACE(bHandledBetween ? "the first click handled before the second" : "both clicks at once");
        OpenFrame();
        CZMRRibbonControlSystemButton* pButton = nullptr;
        CZMRRibbonSystemPopupBar* pPopup = AddSystemPopup(pButton);
        m_pHost->Layout();
        CFrameHost* pFrame = m_pHost->Frame();
        const HWND hWndFrame = pFrame->GetSafeHwnd();
        bool bClosed = false, bAskedToClose = false;
        CloseFrameWhenAPopupCloses(bClosed, &bAskedToClose);
        AllocationFaults::WatchFrees({pFrame});
        // The button's top rows: the popup overlaps its lower part.
        CPoint pt(pButton->GetRect().CenterPoint().x, pButton->GetRect().top + 3);
        m_pRibbon->ClientToScreen(&pt);
        EXPECT_TRUE(CTestInput::MoveTo(pt));
        CRibbonHost::Pump();
        CTestInput::Button(VK_LBUTTON, true);
        CTestInput::Button(VK_LBUTTON, false);
        if (bHandledBetween)
        {
            CRibbonHost::Pump();
            EXPECT_TRUE(pPopup->IsTrackingMode()) << "the first click opens the popup";
        }
        CTestInput::Button(VK_LBUTTON, true);
        CTestInput::Button(VK_LBUTTON, false);
        CRibbonHost::Pump();
        ExpectFrameClosed(pFrame, hWndFrame, bClosed);
        EXPECT_FALSE(bAskedToClose) << "the frame that went was asked to close";
        m_pHost.reset();
    }
}

// The ribbon draws the frame's caption; its system popup is open when the
// user presses the caption band to dismiss it, and the site, told the popup
// closed, closes the frame: the press reads nothing of the ribbon's frame
// helper or the frame afterwards.
TEST_F(RibbonFrameClosed, ByAHandlerOfAPopupClosedByAPressOnTheCaption)
{
    OpenFrame();
    CZMRRibbonControlSystemButton* pButton = nullptr;
    CZMRRibbonSystemPopupBar* pPopup = AddSystemPopup(pButton);
    CFrameHost* pFrame = m_pHost->Frame();
    const HWND hWndFrame = pFrame->GetSafeHwnd();
    m_pRibbon->SetFrameHelper(new CZMRRibbonFrameHelper(hWndFrame, m_pRibbon));
    m_pHost->Layout();
    CRibbonHost::Pump();
    Click(pButton->GetRect().CenterPoint());
    ASSERT_TRUE(pPopup->IsTrackingMode()) << "the click opens the system popup";

    bool bClosed = false;
    CloseFrameWhenAPopupCloses(bClosed);
    const CRect rcCaption = m_pRibbon->GetCaptionRect();
    CPoint pt(rcCaption.right - 200, rcCaption.top + 8);
    ASSERT_EQ(HTCAPTION, m_pRibbon->HitTestCaption(pt));
    m_pRibbon->ClientToScreen(&pt);
    AllocationFaults::WatchFrees({pFrame});
    EXPECT_TRUE(CTestInput::MoveTo(pt));
    CTestInput::Button(VK_LBUTTON, true);
    CTestInput::Button(VK_LBUTTON, false);
    CRibbonHost::Pump();
    ExpectFrameClosed(pFrame, hWndFrame, bClosed);
    if (m_pHost)
        m_pHost->m_onMessage = nullptr;
    m_pHost.reset();
}

// The program loads the frame's stored bars (the ribbon, then a tool bar)
// while the ribbon's system popup is open (from a timer, say): reading the
// stored ribbon closes the popup, and the site, told it closed, closes the
// frame, its bar manager with it. The load stops there and reads nothing of
// the manager that went.
TEST_F(RibbonFrameClosed, ByAHandlerOfAPopupClosedAsTheProgramLoadsTheStoredBars)
{
    OpenFrame();
    CZMRRibbonControlSystemButton* pButton = nullptr;
    CZMRRibbonSystemPopupBar* pPopup = AddSystemPopup(pButton);
    CZMRBarManager* pManager = m_pHost->Manager();
    CZMRToolBar* pToolBar = pManager->AddToolBar(L"Standard", 2);
    for (int nId : {801, 802})
        pToolBar->GetControls()->Add(zmrControlButton, nId)->SetCaption(L"Button");
    m_pHost->Layout();
    const ArchiveStreams::Bytes stored = Save(pManager);
    CFrameHost* pFrame = m_pHost->Frame();
    const HWND hWndFrame = pFrame->GetSafeHwnd();
    Click(pButton->GetRect().CenterPoint());
    ASSERT_TRUE(pPopup->IsTrackingMode()) << "the click opens the system popup";

    bool bClosed = false;
    CloseFrameWhenAPopupCloses(bClosed);
    AllocationFaults::WatchFrees({pFrame});
    Load(stored, pManager);
    CRibbonHost::Pump();
    ExpectFrameClosed(pFrame, hWndFrame, bClosed);
    if (m_pHost)
        m_pHost->m_onMessage = nullptr;
    m_pHost.reset();
}

// The frame closes while a scroll button of the groups is held: by Alt+F4
// on the ribbon, or by the program's posted close on the popup of a
// minimized ribbon's tab (Alt alone closes the popup, as it closes menus).
// The frame, asked to close from inside the button's loop, closes as a
// program's does (its bars go with their manager, then its window), and the
// loop ends there, reading nothing of the ribbon, the popup or the frame.
TEST_F(RibbonFrameClosed, WhileAScrollButtonOfTheGroupsIsHeld)
{
    for (const bool bPopup : {false, true})
    {
        SCOPED_TRACE(bPopup ? "a posted close, on the tab's popup" : "Alt+F4, on the ribbon");
        // Home with twelve more groups that never reduce, on a frame far too
        // narrow for them.
        OpenFrame({0, 0, 300, 400});
        CZMRRibbonGroups* pGroups = m_pRibbon->GetTab(0)->GetGroups();
        for (int g = 0; g < 12; g++)
        {
            CZMRRibbonGroup* pGroup = pGroups->InsertAt(-1, new CZMRRibbonGroup);
            pGroup->SetCaption(L"Group");
            pGroup->SetMaxReduceLevel(0);
            for (int i = 0; i < 3; i++)
            {
                CZMRControlButton source;
                source.SetID(1000 + 10 * g + i);
                source.SetCaption(L"Button");
                source.SetFlags(source.GetFlags() | zmrFlagManualUpdate);
                pGroup->InsertControl(&source, -1);
            }
        }
        m_pHost->Layout();
        CZMRCommandBar* pBar = m_pRibbon;
        CZMRControl* pScroll = m_pRibbon->GetScrollButton(FALSE);
        if (bPopup)
        {
            m_pRibbon->SetMinimized(TRUE);
            m_pHost->Layout();
            m_pRibbon->GetControlTab()->PopupSelectedTab(FALSE);
            CRibbonHost::Pump();
            auto* pPopup = dynamic_cast<CZMRRibbonTabPopupToolBar*>(m_pRibbon->GetControlTab()->GetCommandBar());
            ASSERT_NE(nullptr, pPopup);
            ASSERT_TRUE(pPopup->IsTrackingMode());
            pBar = pPopup;
            pScroll = pPopup->GetScrollButton(FALSE);
        }
        ASSERT_TRUE(pScroll->IsVisible());
        CPoint pt = pScroll->GetRect().CenterPoint();
        pBar->ClientToScreen(&pt);
        const HWND hWndBar = pBar->GetSafeHwnd();
        CFrameHost* pFrame = m_pHost->Frame();
        const HWND hWndFrame = pFrame->GetSafeHwnd();
        bool bClosed = false, bClosedInLoop = false;
        m_pHost->m_onMessage = [&](UINT nMessage, WPARAM, LPARAM) {
            if (bClosed || nMessage != WM_CLOSE)
                return false;
            bClosed = true;
            bClosedInLoop = ::GetCapture() == hWndBar;
            m_pHost->CloseFrame();
            return true;
        };
        AllocationFaults::WatchFrees({pFrame});
        std::vector<CInputStep> steps;
        if (bPopup)
            steps = {Check([hWndFrame] { ::PostMessageW(hWndFrame, WM_CLOSE, 0, 0); }), Do(CInputStep::wait)};
        else
            steps = {Key(VK_MENU, true), Key(VK_F4, true), Key(VK_F4, false), Key(VK_MENU, false)};
        CInputScript script;
        script.PressAndPlay(pt, std::move(steps), nullptr);
        CRibbonHost::Pump();
        ExpectFrameClosed(pFrame, hWndFrame, bClosed);
        EXPECT_TRUE(bClosedInLoop) << "the frame closed after the loop";
        EXPECT_EQ(nullptr, ::GetCapture());
        m_pHost.reset();
    }
}

// The context-menu key in keyboard mode: Alt, Down (a group's button hot),
// or the system popup open and Down; the site, told of the ribbon's context
// menu, closes the frame: the ribbon that went opens no menu and reads
// nothing of itself.
TEST_F(RibbonFrameClosed, ByAHandlerOfTheContextMenuOfTheKeyboard)
{
    for (const bool bSystemPopup : {false, true})
    {
        SCOPED_TRACE(bSystemPopup ? "the system popup open" : "a group's button hot");
        OpenFrame();
        m_pHost->Manager()->GetOptions()->bKeyboardTips = FALSE;
        CZMRRibbonControlSystemButton* pButton = nullptr;
        CZMRRibbonSystemPopupBar* pPopup = bSystemPopup ? AddSystemPopup(pButton) : nullptr;
        m_pHost->Layout();
        CRibbonHost::Pump();
        const auto type = [](WORD wKey) {
            CHeldKeys keys;
            keys.Type(wKey);
            CRibbonHost::Pump();
        };
        if (bSystemPopup)
        {
            Click(pButton->GetRect().CenterPoint());
            ASSERT_TRUE(pPopup->IsTrackingMode()) << "the click opens the system popup";
        }
        else
        {
            type(VK_MENU);
            ASSERT_TRUE(m_pRibbon->IsTrackingMode());
        }
        type(VK_DOWN);
        CFrameHost* pFrame = m_pHost->Frame();
        const HWND hWndFrame = pFrame->GetSafeHwnd();
        bool bClosed = false;
        m_pHost->m_onMessage = [this, &bClosed](UINT nMessage, WPARAM, LPARAM) {
            if (bClosed || nMessage != ZMR_WM_RIBBONCONTEXTMENU)
                return false;
            bClosed = true;
            m_pHost->CloseFrame();
            return true;
        };
        AllocationFaults::WatchFrees({pFrame});
        // A menu that opened all the same is closed from inside its loop.
        CInMenuStep inMenu([] { CZMRMouseManager::GetThreadMouseManager()->CloseAllTracked(); }, 300);
        type(VK_APPS);
        ExpectFrameClosed(pFrame, hWndFrame, bClosed);
        EXPECT_EQ(0, CZMRMouseManager::GetThreadMouseManager()->GetTrackedCount());
        if (m_pHost)
            m_pHost->m_onMessage = nullptr;
        m_pHost.reset();
    }
}

// In customize mode a tool bar's button dragged onto a ribbon the user may
// change, beside a group's button;
// the site hears of each customize selection, and a handler of the nth closes
// the frame, or takes the ribbon away and leaves the frame: nothing of the
// manager, its drag helper or the ribbon that went is read.
TEST_F(RibbonFrameClosed, ByAHandlerOfTheCustomizeSelectionAsAButtonIsDroppedOnTheRibbon)
{
    CZMRToolBar* pToolBar = nullptr;
    const auto open = [this, &pToolBar] {
        OpenFrame();
        m_pRibbon->SetCustomizable(TRUE);   // the program lets the user change it
        pToolBar = m_pHost->Manager()->AddToolBar(L"Standard", 2);
        for (int nId : {801, 802})
            pToolBar->GetControls()->Add(zmrControlButton, nId)->SetCaption(L"Button");
        m_pHost->Layout();
        m_pHost->Manager()->SetCustomizeMode(m_pHost->Manager());
        CRibbonHost::Pump();
    };
    const auto drag = [this, &pToolBar] {
        CRect rcFrom = pToolBar->GetControl(0)->GetRect();
        pToolBar->ClientToScreen(&rcFrom);
        CRect rcTo = m_pRibbon->GetTab(0)->GetGroups()->GetAt(0)->GetAt(1)->GetRect();
        m_pRibbon->ClientToScreen(&rcTo);
        const CPoint ptDrop(rcTo.right - 3, rcTo.CenterPoint().y);
        CInputScript script;
        script.PressAndPlay(rcFrom.CenterPoint(), {MoveTo(ptDrop + CSize(0, 1)), MoveTo(ptDrop), Do(CInputStep::release)},
                            nullptr);
        CRibbonHost::Pump();
    };
    // How many notices the drag gives when nobody closes the frame.
    open();
    int nNotices = 0;
    m_pHost->m_onMessage = [&nNotices](UINT nMessage, WPARAM, LPARAM) {
        nNotices += nMessage == ZMR_WM_CUSTOMIZESELECTION;
        return false;
    };
    drag();
    m_pHost->m_onMessage = nullptr;
    EXPECT_NE(nullptr, m_pRibbon->GetControls()->FindControlById(801)) << "the button was dropped on the ribbon";
    m_pHost->Manager()->SetCustomizeMode(nullptr);
    m_pHost.reset();
    ASSERT_GT(nNotices, 1);

    for (const bool bTakesRibbon : {false, true})
    {
        for (int nClosing = 1; nClosing <= nNotices; nClosing++)
        {
            SCOPED_TRACE(::testing::Message() << (bTakesRibbon ? "the ribbon taken away" : "the frame closed")
                                              << " at notice " << nClosing << " of " << nNotices);
            open();
            CFrameHost* pFrame = m_pHost->Frame();
            const HWND hWndFrame = pFrame->GetSafeHwnd();
            CZMRRibbonBar* pRibbon = m_pRibbon;
            bool bClosed = false;
            int nSeen = 0;
            m_pHost->m_onMessage = [&, nClosing](UINT nMessage, WPARAM, LPARAM) {
                if (bClosed || nMessage != ZMR_WM_CUSTOMIZESELECTION || ++nSeen != nClosing)
                    return false;
                bClosed = true;
                if (bTakesRibbon)
                    m_pHost->Manager()->RemoveToolBar(pRibbon);
                else
                    m_pHost->CloseFrame();
                return true;
            };
            AllocationFaults::WatchFrees({bTakesRibbon ? static_cast<const void*>(pRibbon) : pFrame});
            drag();
            if (bTakesRibbon)
            {
                const std::vector<const void*> freed = AllocationFaults::WatchedFrees();
                AllocationFaults::WatchFrees({});
                m_pRibbon = nullptr;
                EXPECT_TRUE(bClosed) << "the handler was not reached";
                EXPECT_TRUE(::IsWindow(hWndFrame));
                EXPECT_EQ(std::vector<const void*>{pRibbon}, freed) << "the ribbon went once";
                EXPECT_EQ(0, m_pGuard->AccessViolations()) << "first at " << m_pGuard->FirstFaultAt();
                m_pHost->Manager()->SetCustomizeMode(nullptr);
            }
            else
            {
                ExpectFrameClosed(pFrame, hWndFrame, bClosed);
            }
            if (m_pHost)
                m_pHost->m_onMessage = nullptr;
            m_pHost.reset();
        }
    }
}

// A button moved onto the ribbon whose site's handler of the selection
// cleared at the drop takes the ribbon away: nothing is dropped, and the
// tool bar keeps its button.
TEST_F(RibbonFrameClosed, AMoveWhoseRibbonGoesBeforeTheCopyKeepsTheButton)
{
    OpenFrame();
    m_pRibbon->SetCustomizable(TRUE);
    CZMRToolBar* pToolBar = m_pHost->Manager()->AddToolBar(L"Standard", 2);
    for (int nId : {801, 802})
        pToolBar->GetControls()->Add(zmrControlButton, nId)->SetCaption(L"Button");
    m_pHost->Layout();
    m_pHost->Manager()->SetCustomizeMode(m_pHost->Manager());
    CRibbonHost::Pump();
    CZMRRibbonBar* pRibbon = m_pRibbon;
    int nSeen = 0;
    bool bTaken = false;
    m_pHost->m_onMessage = [&](UINT nMessage, WPARAM, LPARAM) {
        // The second notice: the selection cleared as the drop begins.
        if (bTaken || nMessage != ZMR_WM_CUSTOMIZESELECTION || ++nSeen != 2)
            return false;
        EXPECT_EQ(nullptr, pRibbon->GetControls()->FindControlById(801)) << "the copy was made already";
        bTaken = true;
        m_pHost->Manager()->RemoveToolBar(pRibbon);
        return true;
    };
    CRect rcFrom = pToolBar->GetControl(0)->GetRect();
    pToolBar->ClientToScreen(&rcFrom);
    CRect rcTo = m_pRibbon->GetTab(0)->GetGroups()->GetAt(0)->GetAt(1)->GetRect();
    m_pRibbon->ClientToScreen(&rcTo);
    const CPoint ptDrop(rcTo.right - 3, rcTo.CenterPoint().y);
    CInputScript script;
    script.PressAndPlay(rcFrom.CenterPoint(), {MoveTo(ptDrop + CSize(0, 1)), MoveTo(ptDrop), Do(CInputStep::release)},
                        nullptr);
    CRibbonHost::Pump();
    m_pHost->m_onMessage = nullptr;
    m_pRibbon = nullptr;
    ASSERT_TRUE(bTaken);
    EXPECT_NE(nullptr, pToolBar->GetControls()->FindControlById(801)) << "the button was lost";
    EXPECT_EQ(0, m_pGuard->AccessViolations());
    m_pHost->Manager()->SetCustomizeMode(nullptr);
    m_pHost.reset();
}
