// Handlers of the program that take away what the ribbon is still using:
// the site told of a tab change, a command of a group's button, a message
// box run meanwhile. Each runs under a freed-memory guard, so a read of a
// tab, group, control or tip that went faults and is counted.
#include "RibbonTestSupport.h"
#include "AllocationFaults.h"
#include "CTestInput.h"
#include "CZMRBarManager.h"
#include "CZMRControlButton.h"
#include "CZMRControlComboBox.h"
#include "CZMRControlComboBoxEditCtrl.h"
#include "CZMRControlEdit.h"
#include "CZMRControlEditCtrl.h"
#include "CZMRControlGallery.h"
#include "CZMRControlPopup.h"
#include "CZMRPopupBar.h"
#include "CZMRControls.h"
#include "CZMRMouseManager.h"
#include "CZMRRibbonControlTab.h"
#include "CZMRRibbonGroup.h"
#include "CZMRRibbonGroupPopupToolBar.h"
#include "CZMRRibbonGroups.h"
#include "CZMRRibbonQuickAccessControls.h"
#include "CZMRRibbonControlSystemButton.h"
#include "CZMRRibbonSystemPopupBar.h"
#include "CZMRRibbonTab.h"
#include "CZMRRibbonTabPopupToolBar.h"

#include <memory>
#include <string>
#include <vector>

namespace
{
// A message box of the program's own, answered by a timer once its loop
// has run for a while: the windows that wait for a paint get it meanwhile.
void RunMessageBox(HWND hWndOwner)
{
    ::SetTimer(nullptr, 0, 60, [](HWND, UINT, UINT_PTR nId, DWORD) {
        ::KillTimer(nullptr, nId);
        ::EnumThreadWindows(
            ::GetCurrentThreadId(),
            [](HWND hWnd, LPARAM) -> BOOL {
                wchar_t szClass[16] = {};
                if (::GetClassNameW(hWnd, szClass, 16) && wcscmp(szClass, L"#32770") == 0)
                    ::PostMessageW(hWnd, WM_COMMAND, IDOK, 0);
                return TRUE;
            },
            0);
    });
    ::MessageBoxW(hWndOwner, L"The tab changes.", L"Ribbon host", MB_OK);
}

class RibbonHandlers : public testing::Test
{
protected:
    void SetUp() override
    {
        ::GetCursorPos(&m_ptCursor);
        m_pGuard.reset(new AllocationFaults::FreedMemoryGuard);
        OpenHost();
        m_pHost->Layout();
        CRibbonHost::Pump();
    }
    // A new host in front, with the focus.
    void OpenHost()
    {
        m_pHost.reset(CRibbonHost::Create({0, 0, 900, 400}));
        ASSERT_TRUE(m_pHost);
        m_pRibbon = m_pHost->Ribbon();
        m_pRibbon->SetMinimumFrameSize(100);
        ::SetForegroundWindow(m_pHost->Frame()->GetSafeHwnd());
        m_pHost->Frame()->SetFocus();
    }
    void TearDown() override
    {
        if (m_pHost && Manager())
            Manager()->CancelTracking();
        m_pHost.reset();
        EXPECT_EQ(0, m_pGuard->AccessViolations()) << "first at " << m_pGuard->FirstFaultAt();
        m_pGuard.reset();
        CTestInput::MoveTo(m_ptCursor);
        CRibbonHost::Pump();
    }
    CZMRBarManager* Manager() const { return m_pHost->Manager(); }
    // Home: Clipboard (which alone may collapse), Font and Editing; Insert: Tables.
    void AddRibbon()
    {
        m_pRibbon->GetControlTab()->DeleteAllItems();
        AddTab(L"&Home", {501, 502, 503});
        AddGroup(m_pRibbon->GetTab(0), L"Font", {511, 512, 513, 514})->SetMaxReduceLevel(0);
        AddGroup(m_pRibbon->GetTab(0), L"Editing", {521, 522, 523})->SetMaxReduceLevel(0);
        AddTab(L"&Insert", {601});
        m_pRibbon->SelectTab(0);
        m_pHost->Layout();
    }
    CZMRRibbonGroup* AddGroup(CZMRRibbonTab* pTab, LPCTSTR lpszCaption, std::vector<int> ids)
    {
        CZMRRibbonGroup* pGroup = pTab->GetGroups()->InsertAt(-1, new CZMRRibbonGroup);
        pGroup->SetCaption(lpszCaption);
        pGroup->SetId(100 + pTab->GetGroups()->GetCount());
        for (int nId : ids)
        {
            CZMRControlButton source;
            source.SetID(nId);
            CString strCaption;
            strCaption.Format(L"Button %d", nId);
            source.SetCaption(strCaption);
            source.SetFlags(source.GetFlags() | zmrFlagManualUpdate);
            pGroup->InsertControl(&source, -1);
        }
        return pGroup;
    }
    CZMRRibbonGroup* Clipboard() const { return m_pRibbon->GetTab(0)->GetGroups()->GetAt(0); }
    // A popup control, Styles (530), first in Clipboard, that opens the popup
    // bar given (the caller keeps its reference).
    CZMRControlPopup* AddStylesPopup(CZMRPopupBar* pPopupBar)
    {
        CZMRControlPopup source;
        source.SetID(530);
        source.SetCaption(L"Styles");
        source.SetFlags(source.GetFlags() | zmrFlagManualUpdate);
        auto* pPopupControl = static_cast<CZMRControlPopup*>(Clipboard()->InsertControl(&source, 0));
        pPopupControl->SetCommandBar(pPopupBar);
        m_pHost->Layout();
        return pPopupControl;
    }
    void SetFrameWidth(int nWidth)
    {
        m_pHost->Frame()->SetWindowPos(nullptr, 0, 0, nWidth, 400, SWP_NOZORDER | SWP_NOMOVE);
        m_pHost->Layout();
    }
    // What a handler may take away.
    enum Taken
    {
        takenGroups,   // the groups of the first tab
        takenTab,      // the first tab
        takenAllTabs,
        takenSystemButton,   // another system button takes its place
    };
    void Take(Taken taken)
    {
        switch (taken)
        {
        case takenGroups:
            m_pRibbon->GetTab(0)->GetGroups()->RemoveAll();
            break;
        case takenTab:
            m_pRibbon->GetTab(0)->Remove();
            break;
        case takenAllTabs:
            m_pRibbon->GetControlTab()->DeleteAllItems();
            break;
        case takenSystemButton:
            m_pRibbon->AddSystemButton(200);
            break;
        }
    }
    // A tab with one group of buttons of these ids.
    CZMRRibbonTab* AddTab(LPCTSTR lpszCaption, std::vector<int> ids)
    {
        CZMRRibbonTab* pTab = m_pRibbon->InsertTab(-1, lpszCaption, m_pRibbon->GetTabCount() + 1);
        AddGroup(pTab, lpszCaption, ids);
        return pTab;
    }
    void ClickClient(CPoint ptClient)
    {
        // A press on the frame first, so that no two clicks of a table make
        // a double click.
        CRect rcFrame;
        m_pHost->Frame()->GetClientRect(&rcFrame);
        EXPECT_TRUE(CTestInput::MoveTo(m_pHost->Frame()->GetSafeHwnd(), CPoint(rcFrame.right - 5, rcFrame.bottom - 5)));
        CRibbonHost::Pump();
        CTestInput::Button(VK_LBUTTON, true);
        CTestInput::Button(VK_LBUTTON, false);
        CRibbonHost::Pump();
        ClickIn(m_pRibbon, ptClient);
    }
    // A click at a client point of a bar: the ribbon or one of its popups.
    static void ClickIn(CWnd* pBar, CPoint ptClient)
    {
        pBar->ClientToScreen(&ptClient);
        EXPECT_TRUE(CTestInput::MoveTo(ptClient));
        CRibbonHost::Pump();
        CTestInput::Button(VK_LBUTTON, true);
        CTestInput::Button(VK_LBUTTON, false);
        CRibbonHost::Pump();
    }
    // A click in the middle of a window (a field's edit window).
    static void ClickIn(CWnd* pWnd)
    {
        CRect rc;
        pWnd->GetClientRect(&rc);
        ClickIn(pWnd, rc.CenterPoint());
    }
    // Alt, then the letters of the tips until the owner's is typed.
    void TypeTipOf(CCmdTarget* pOwner, std::vector<WORD> before)
    {
        TypeKey(VK_MENU);
        ASSERT_TRUE(WaitForTips(Manager(), 1));
        for (WORD wKey : before)
            TypeKey(wKey);
        CString strTip;
        for (int i = 0; i < Manager()->GetKeyboardTipCount(); i++)
        {
            if (Manager()->GetKeyboardTip(i)->GetOwner() == pOwner)
                strTip = Manager()->GetKeyboardTip(i)->GetTipText();
        }
        ASSERT_FALSE(strTip.IsEmpty());
        for (int i = 0; i < strTip.GetLength(); i++)
            TypeKey(WORD(strTip[i]));
    }
    static void TypeKey(WORD wKey)
    {
        CHeldKeys keys;
        keys.Type(wKey);
        CRibbonHost::Pump();
    }
    long Faults() const { return m_pGuard->AccessViolations(); }
    // A system button whose popup holds the command 700.
    CZMRRibbonSystemPopupBar* AddSystemButton()
    {
        CZMRRibbonControlSystemButton* pButton = m_pRibbon->AddSystemButton(100);
        pButton->SetCaption(L"File");
        auto* pPopup = static_cast<CZMRRibbonSystemPopupBar*>(RUNTIME_CLASS(CZMRRibbonSystemPopupBar)->CreateObject());
        pPopup->SetBarManager(Manager());
        CZMRControl* pOpen = pPopup->GetControls()->AddControl(new CZMRControlButton, 700);
        pOpen->SetCaption(L"Open");
        pOpen->SetFlags(pOpen->GetFlags() | zmrFlagManualUpdate);
        pButton->SetCommandBar(pPopup);
        pPopup->InternalRelease();
        m_pHost->Layout();
        return pPopup;
    }

    CRibbonSkinBound m_skin;
    std::unique_ptr<AllocationFaults::FreedMemoryGuard> m_pGuard;
    std::unique_ptr<CRibbonHost> m_pHost;
    CZMRRibbonBar* m_pRibbon = nullptr;
    POINT m_ptCursor = {};
};
} // namespace

// The program takes out the ribbon's last tab, the selected one; its site,
// asked whether the ribbon may be left without a tab, repaints the ribbon
// or runs a message box meanwhile: the tab row draws only the tabs still in
// the strip.
TEST_F(RibbonHandlers, ASiteThatPaintsWhileTheLastTabGoesDrawsOnlyTheTabsInTheStrip)
{
    const struct
    {
        const char* pszWay;
        int nTabs;
        bool bMessageBox;
    } ways[] = {
        {"the only tab goes while the site repaints", 1, false},
        {"the tabs go one after the other while the site runs a message box", 3, true},
    };
    for (const auto& way : ways)
    {
        SCOPED_TRACE(way.pszWay);
        m_pRibbon->GetControlTab()->DeleteAllItems();
        for (int i = 0; i < way.nTabs; i++)
            AddTab(i ? L"Other" : L"Home", {500 + i});
        m_pRibbon->SelectTab(way.nTabs - 1);
        m_pHost->Layout();
        int nAsked = 0, nNamedOutOfStrip = 0;
        m_pHost->m_answer = [&](const CRibbonHost::CNotification& n) {
            if (n.nCode == ZMR_RIBBON_TABCHANGING)
            {
                nAsked++;
                // The ribbon names no tab that left its strip as selected.
                if (CZMRRibbonTab* pSelected = m_pRibbon->GetSelectedTab())
                {
                    bool bInStrip = false;
                    for (int i = 0; i < m_pRibbon->GetTabCount(); i++)
                        bInStrip = bInStrip || m_pRibbon->GetTab(i) == pSelected;
                    nNamedOutOfStrip += bInStrip ? 0 : 1;
                }
                if (way.bMessageBox)
                    RunMessageBox(m_pHost->Frame()->GetSafeHwnd());
                else
                {
                    m_pRibbon->Redraw();
                    m_pRibbon->UpdateWindow();
                }
            }
            return LRESULT(0);
        };
        while (m_pRibbon->GetTabCount() > 0)
            m_pRibbon->GetTab(m_pRibbon->GetTabCount() - 1)->Remove();
        m_pHost->m_answer = nullptr;
        m_pHost->Layout();
        EXPECT_EQ(way.nTabs, nAsked);
        EXPECT_EQ(0, nNamedOutOfStrip);
        EXPECT_EQ(0, Faults());
        EXPECT_EQ(nullptr, m_pRibbon->GetSelectedTab());
    }
}

// A tab chosen by a click or by its access letter whose site takes it, the
// tab it replaces, or every tab, away while it is told of the change: the
// change ends there, the site hears of no tab after it went, and of each
// change once.
TEST_F(RibbonHandlers, ASiteThatTakesTabsAwayWhileTheChangeIsToldOf)
{
    enum Gone
    {
        newTab,
        oldTab,
        allTabs,
    };
    const struct
    {
        const char* pszWay;
        int nCode;
        Gone gone;
        bool bByLetter;
    } ways[] = {
        {"the clicked tab goes while the site is asked", ZMR_RIBBON_TABCHANGING, newTab, false},
        {"every tab goes while the site is asked", ZMR_RIBBON_TABCHANGING, allTabs, false},
        {"the old tab goes while the site is asked", ZMR_RIBBON_TABCHANGING, oldTab, false},
        {"the new tab goes when the site hears of it", ZMR_RIBBON_TABCHANGED, newTab, false},
        {"every tab goes when the site hears of it", ZMR_RIBBON_TABCHANGED, allTabs, false},
        {"the new tab goes when the strip runs its command", ZMR_CN_EXECUTE, newTab, false},
        {"the tab of the letter goes while the site is asked", ZMR_RIBBON_TABCHANGING, newTab, true},
        {"the tab of the letter goes when the site hears of it", ZMR_RIBBON_TABCHANGED, newTab, true},
    };
    Manager()->GetOptions()->bKeyboardTips = TRUE;
    for (const auto& way : ways)
    {
        SCOPED_TRACE(way.pszWay);
        AddRibbon();
        CZMRRibbonTab* pInsert = m_pRibbon->GetTab(1);
        size_t nTaken = 0;
        m_pHost->m_notifications.clear();
        m_pHost->m_answer = [&](const CRibbonHost::CNotification& n) {
            if (n.nCode == way.nCode && !nTaken &&
                (n.nCode != ZMR_CN_EXECUTE || n.pControl == m_pRibbon->GetControlTab()))
            {
                nTaken = m_pHost->m_notifications.size();
                if (way.gone == allTabs)
                    m_pRibbon->GetControlTab()->DeleteAllItems();
                else if (way.gone == newTab)
                    pInsert->Remove();
                else
                    m_pRibbon->GetTab(0)->Remove();
            }
            return LRESULT(0);
        };
        if (way.bByLetter)
        {
            TypeKey(VK_MENU);
            TypeKey('I');
        }
        else
            ClickClient(pInsert->GetRect().CenterPoint());
        m_pHost->m_answer = nullptr;
        Manager()->CancelTracking();
        m_pHost->Layout();
        ASSERT_NE(0u, nTaken);
        EXPECT_EQ(0, Faults());
        std::vector<CZMRRibbonTab*> changed;
        for (size_t i = 0; i < m_pHost->m_notifications.size(); i++)
        {
            const CRibbonHost::CNotification& n = m_pHost->m_notifications[i];
            if (way.gone == newTab && i >= nTaken)
            {
                EXPECT_NE(pInsert, n.pTab) << "told of the tab after it went";
            }
            if (n.nCode == ZMR_RIBBON_TABCHANGED)
                changed.push_back(n.pTab);
        }
        if (way.gone == oldTab)
        {
            EXPECT_EQ(pInsert, m_pRibbon->GetSelectedTab());
            EXPECT_EQ(std::vector<CZMRRibbonTab*>{pInsert}, changed) << "told once";
        }
        else
            EXPECT_EQ(way.gone == allTabs ? nullptr : m_pRibbon->GetTab(0), m_pRibbon->GetSelectedTab());
    }
}

// A command whose handler takes away its group, its tab, every tab or the
// system button: run from the ribbon, from the popup of its collapsed
// group, from the tab popup of a minimized ribbon, by its keyboard tip,
// from the quick-access row, from the system popup or by a group's option
// button.
TEST_F(RibbonHandlers, ACommandWhoseHandlerTakesItsGroupOrTabAway)
{
    enum Way
    {
        onRibbon,
        inGroupPopup,
        inTabPopup,
        byTip,
        byTipInGroupPopup,
        onQuickAccess,
        inSystemPopup,
        onOptionButton,
    };
    const struct
    {
        const char* pszWay;
        Way way;
        Taken taken;
    } cases[] = {
        {"a click on the ribbon takes the tab", onRibbon, takenTab},
        {"a click in a group popup takes the tab", inGroupPopup, takenTab},
        {"a click in a tab popup takes every tab", inTabPopup, takenAllTabs},
        {"a tip takes the tab", byTip, takenTab},
        {"a tip into a group popup takes the tab", byTipInGroupPopup, takenTab},
        {"a tip into a group popup takes the groups", byTipInGroupPopup, takenGroups},
        {"a click on the quick-access row takes every tab", onQuickAccess, takenAllTabs},
        {"a click in the system popup takes the system button", inSystemPopup, takenSystemButton},
        {"a group's option button takes the groups", onOptionButton, takenGroups},
    };
    Manager()->GetOptions()->bKeyboardTips = TRUE;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.pszWay);
        SetFrameWidth(900);
        m_pRibbon->SetMinimized(FALSE);
        m_pRibbon->GetQuickAccessControls()->RemoveAll();
        AddRibbon();
        CZMRRibbonSystemPopupBar* pSystemPopup = AddSystemButton();
        const int nId = c.way == inSystemPopup ? 700 : c.way == onOptionButton ? Clipboard()->GetOptionButton()->GetID() : 501;
        bool bRan = false;
        m_pHost->m_answer = [&](const CRibbonHost::CNotification& n) {
            if (n.nCode == ZMR_CN_EXECUTE && n.pControl && n.pControl->GetID() == nId && !bRan)
            {
                bRan = true;
                Take(c.taken);
            }
            return LRESULT(0);
        };
        switch (c.way)
        {
        case onRibbon:
            ClickClient(Clipboard()->GetAt(0)->GetRect().CenterPoint());
            break;
        case inGroupPopup:
        {
            SetFrameWidth(200);
            ASSERT_TRUE(Clipboard()->IsCollapsed());
            ClickClient(Clipboard()->GetPopupButton()->GetRect().CenterPoint());
            auto* pPopup = dynamic_cast<CZMRRibbonGroupPopupToolBar*>(Clipboard()->GetPopupButton()->GetCommandBar());
            ASSERT_TRUE(pPopup && pPopup->IsTrackingMode());
            ClickIn(pPopup, pPopup->GetGroupCopy()->GetAt(0)->GetRect().CenterPoint());
            break;
        }
        case inTabPopup:
        {
            m_pRibbon->SetMinimized(TRUE);
            m_pHost->Layout();
            ClickClient(m_pRibbon->GetTab(0)->GetRect().CenterPoint());
            CZMRCommandBar* pPopup = m_pRibbon->GetControlTab()->GetCommandBar();
            ASSERT_TRUE(pPopup && pPopup->IsTrackingMode());
            CZMRControl* pCopy = pPopup->GetControls()->FindControlById(501);
            ASSERT_NE(nullptr, pCopy);
            ClickIn(pPopup, pCopy->GetRect().CenterPoint());
            break;
        }
        case byTip:
            TypeTipOf(Clipboard()->GetAt(0), {'H'});
            break;
        case byTipInGroupPopup:
            SetFrameWidth(200);
            ASSERT_TRUE(Clipboard()->IsCollapsed());
            TypeTipOf(Clipboard()->GetAt(0), {'H'});
            break;
        case onQuickAccess:
        {
            CZMRControl* pCopy = m_pRibbon->AddQuickAccessCopy(Clipboard()->GetAt(0));
            m_pHost->Layout();
            ClickClient(pCopy->GetRect().CenterPoint());
            break;
        }
        case onOptionButton:
            Clipboard()->ShowOptionButton(TRUE);
            Clipboard()->GetOptionButton()->SetFlags(Clipboard()->GetOptionButton()->GetFlags() | zmrFlagManualUpdate);
            Clipboard()->GetOptionButton()->SetEnabled(TRUE);
            m_pHost->Layout();
            ClickClient(Clipboard()->GetOptionButton()->GetRect().CenterPoint());
            break;
        case inSystemPopup:
            ClickClient(m_pRibbon->GetSystemButton()->GetRect().CenterPoint());
            ASSERT_TRUE(pSystemPopup->IsTrackingMode());
            ClickIn(pSystemPopup, pSystemPopup->GetControl(0)->GetRect().CenterPoint());
            break;
        }
        m_pHost->m_answer = nullptr;
        EXPECT_TRUE(bRan);
        Manager()->CancelTracking();
        m_pRibbon->AddSystemButton(-1);
        m_pHost->Layout();
        EXPECT_EQ(0, Faults());
    }
}

// The context menu of a group's control whose site takes the control's
// group away: asked about a right click on it, the ribbon opens no menu for
// the control that went; told of the menu (opened by a right click or by
// the context-menu key), picking "Add to Quick Access Toolbar" adds nothing.
TEST_F(RibbonHandlers, AContextMenuWhoseSiteTakesTheControlAway)
{
    enum Way
    {
        byClick,
        byKey,
        onGalleryInPopup,   // a right click on a gallery in the popup of the group's control
    };
    const struct
    {
        const char* pszWay;
        UINT nMessage;
        Way way;
    } ways[] = {
        {"asked about the right click", ZMR_WM_CONTROLRBUTTONUP, byClick},
        {"told of the menu of a right click", ZMR_WM_RIBBONCONTEXTMENU, byClick},
        {"told of the menu of the context-menu key", ZMR_WM_RIBBONCONTEXTMENU, byKey},
        {"told of the menu of a gallery in the control's popup", ZMR_WM_RIBBONCONTEXTMENU, onGalleryInPopup},
    };
    CZMRMouseManager* pMouseManager = Manager()->GetMouseManager();
    Manager()->GetOptions()->bKeyboardTips = FALSE;
    for (const auto& way : ways)
    {
        SCOPED_TRACE(way.pszWay);
        AddRibbon();
        bool bTaken = false;
        m_pHost->m_onMessage = [&](UINT nReceived, WPARAM, LPARAM) {
            if (nReceived == way.nMessage && !bTaken)
            {
                bTaken = true;
                Take(takenGroups);
            }
            return false;
        };
        if (way.way == byKey)
        {
            TypeKey(VK_MENU);
            TypeKey(VK_DOWN);
            ASSERT_EQ(Clipboard()->GetAt(0)->GetIndex(), m_pRibbon->GetHotIndex());
        }
        else if (way.way == onGalleryInPopup)
        {
            CZMRControlPopup source;
            source.SetID(530);
            source.SetCaption(L"Styles");
            source.SetFlags(source.GetFlags() | zmrFlagManualUpdate);
            CZMRControl* pPopupControl = Clipboard()->InsertControl(&source, 0);
            CZMRPopupBar* pPopupBar = CZMRPopupBar::CreatePopupBar(Manager());
            CZMRControl* pGallery = pPopupBar->GetControls()->AddControl(new CZMRControlGallery, 531);
            pGallery->SetWidth(120);
            pGallery->SetHeight(60);
            static_cast<CZMRControlPopup*>(pPopupControl)->SetCommandBar(pPopupBar);
            pPopupBar->InternalRelease();
            m_pHost->Layout();
            ClickClient(pPopupControl->GetRect().CenterPoint());
            ASSERT_TRUE(pPopupBar->IsTrackingMode());
            EXPECT_TRUE(CTestInput::MoveTo(pPopupBar->GetSafeHwnd(), pGallery->GetRect().CenterPoint()));
            CRibbonHost::Pump();
        }
        else
        {
            EXPECT_TRUE(CTestInput::MoveTo(m_pRibbon->GetSafeHwnd(), Clipboard()->GetAt(0)->GetRect().CenterPoint()));
            CRibbonHost::Pump();
        }
        bool bMenu = false;
        {
            CInMenuStep inMenu(
                [&] {
                    const int nTracked = pMouseManager->GetTrackedCount();
                    CZMRCommandBar* pMenu = nTracked > 0 ? pMouseManager->GetTrackedAt(nTracked - 1) : nullptr;
                    CZMRControl* pAdd = pMenu && pMenu != m_pRibbon
                                            ? pMenu->GetControls()->FindControlById(ZMR_ID_RIBBONQUICKACCESSADD)
                                            : nullptr;
                    if (pAdd && !pAdd->GetEnabled())
                        pAdd = nullptr;
                    bMenu = pAdd != nullptr;
                    if (!pAdd)
                    {
                        Manager()->CancelTracking();
                        return;
                    }
                    CPoint ptAdd = pAdd->GetRect().CenterPoint();
                    pMenu->ClientToScreen(&ptAdd);
                    CTestInput::MoveTo(ptAdd);
                    CTestInput::Button(VK_LBUTTON, true);
                    CTestInput::Button(VK_LBUTTON, false);
                },
                300);
            if (way.way == byKey)
                TypeKey(VK_APPS);
            else
            {
                CTestInput::Button(VK_RBUTTON, true);
                CTestInput::Button(VK_RBUTTON, false);
            }
            const DWORD dwStart = ::GetTickCount();
            while (CInMenuStep::Pending() && ::GetTickCount() - dwStart < 3000)
            {
                ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
                CRibbonHost::Pump();
            }
            CRibbonHost::Pump();
        }
        m_pHost->m_onMessage = nullptr;
        Manager()->CancelTracking();
        EXPECT_TRUE(bTaken);
        EXPECT_EQ(way.nMessage == ZMR_WM_RIBBONCONTEXTMENU, bMenu) << "a menu for the control";
        EXPECT_EQ(0, Faults());
        EXPECT_EQ(0, m_pRibbon->GetQuickAccessControls()->GetCount()) << "a control that went is not added";
    }
}

// The program makes a control of another tab hot from the keyboard: the
// ribbon selects that tab, and the site's handler takes the tab away; the
// scrolled groups of the tab that stays are not scrolled for it.
TEST_F(RibbonHandlers, AControlMadeHotOnAnotherTabWhoseTabGoes)
{
    AddRibbon();
    SetFrameWidth(160);
    ASSERT_TRUE(m_pRibbon->IsScrollButtonVisible()) << "Home's groups scroll";
    m_pHost->m_answer = [&](const CRibbonHost::CNotification& n) {
        if (n.nCode == ZMR_RIBBON_TABCHANGING)
            m_pRibbon->GetTab(1)->Remove();
        return LRESULT(0);
    };
    CZMRControl* pControl = m_pRibbon->GetTab(1)->GetGroups()->GetAt(0)->GetAt(0);
    m_pRibbon->SetMenuLoopActive(TRUE);
    m_pRibbon->SetHotControl(pControl->GetIndex(), 2);
    m_pHost->m_answer = nullptr;
    m_pRibbon->SetMenuLoopActive(FALSE);
    EXPECT_EQ(0, Faults());
    EXPECT_EQ(m_pRibbon->GetTab(0), m_pRibbon->GetSelectedTab());
}

// A tab-changing handler that takes the old tab out, so that the strip
// selects the clicked tab meanwhile: the site is asked about that change
// once, and told of it once, in the order asked, changed, executed.
TEST_F(RibbonHandlers, ASiteThatTakesTheOldTabIsAskedAboutTheChangeOnce)
{
    AddRibbon();
    CZMRRibbonTab* pInsert = m_pRibbon->GetTab(1);
    bool bTaken = false;
    m_pHost->m_notifications.clear();
    m_pHost->m_answer = [&](const CRibbonHost::CNotification& n) {
        if (n.nCode == ZMR_RIBBON_TABCHANGING && !bTaken)
        {
            bTaken = true;
            m_pRibbon->GetTab(0)->Remove();
        }
        return LRESULT(0);
    };
    ClickClient(pInsert->GetRect().CenterPoint());
    m_pHost->m_answer = nullptr;
    Manager()->CancelTracking();
    ASSERT_TRUE(bTaken);
    std::vector<int> codes;
    for (const CRibbonHost::CNotification& n : m_pHost->m_notifications)
    {
        if (n.nCode == ZMR_RIBBON_TABCHANGING || n.nCode == ZMR_RIBBON_TABCHANGED ||
            (n.nCode == ZMR_CN_EXECUTE && n.pControl == m_pRibbon->GetControlTab()))
            codes.push_back(n.nCode);
    }
    EXPECT_EQ((std::vector<int>{ZMR_RIBBON_TABCHANGING, ZMR_RIBBON_TABCHANGED, ZMR_CN_EXECUTE}), codes);
    EXPECT_EQ(pInsert, m_pRibbon->GetSelectedTab());
    EXPECT_EQ(0, Faults());
}

// A preview tab at the end of the strip, closed by the tab-changing handler
// when the user leaves it for a tab that is not its neighbour: the strip
// falls back on the neighbour meanwhile, and the site is still asked about
// the one change the user made once, and told of it once.
TEST_F(RibbonHandlers, ASiteThatClosesThePreviewTabWhenTheUserLeavesItForAFarTab)
{
    AddRibbon();
    CZMRRibbonTab* pPreview = AddTab(L"&Preview", {701});
    m_pRibbon->SelectTab(2);
    m_pHost->Layout();
    ASSERT_EQ(pPreview, m_pRibbon->GetSelectedTab());
    CZMRRibbonTab* pHome = m_pRibbon->GetTab(0);
    int nDepth = 0, nDeepest = 0;
    bool bTaken = false;
    m_pHost->m_notifications.clear();
    m_pHost->m_answer = [&](const CRibbonHost::CNotification& n) {
        if (n.nCode == ZMR_RIBBON_TABCHANGING)
        {
            if (++nDepth > nDeepest)
                nDeepest = nDepth;
            if (!bTaken)
            {
                bTaken = true;
                pPreview->Remove();
            }
            --nDepth;
        }
        return LRESULT(0);
    };
    ClickClient(pHome->GetRect().CenterPoint());
    m_pHost->m_answer = nullptr;
    Manager()->CancelTracking();
    ASSERT_TRUE(bTaken);
    std::vector<int> codes;
    for (const CRibbonHost::CNotification& n : m_pHost->m_notifications)
    {
        if (n.nCode == ZMR_RIBBON_TABCHANGING || n.nCode == ZMR_RIBBON_TABCHANGED ||
            (n.nCode == ZMR_CN_EXECUTE && n.pControl == m_pRibbon->GetControlTab()))
            codes.push_back(n.nCode);
    }
    EXPECT_EQ((std::vector<int>{ZMR_RIBBON_TABCHANGING, ZMR_RIBBON_TABCHANGED, ZMR_CN_EXECUTE}), codes);
    EXPECT_EQ(1, nDeepest);
    EXPECT_EQ(pHome, m_pRibbon->GetSelectedTab());
    EXPECT_EQ(0, Faults());
}

// A preview tab at the end of the strip, closed by the tab-changing handler
// when the user leaves it (taken out, or hidden), the handler then letting
// the change through, refusing it, selecting the clicked tab itself or
// running a message box: the site is asked once, told once of the tab the
// ribbon ends on, and that tab's groups are the ones shown.
TEST_F(RibbonHandlers, ASiteThatClosesThePreviewTabItLeavesIsToldOnceOfTheTabItEndsOn)
{
    enum Also
    {
        nothing,
        refuses,
        selectsClicked,
        runsMessageBox,
    };
    struct Case
    {
        const char* name;
        bool bHide;      // hidden, else taken out
        int nClicked;    // 0 Home, 1 Insert (the preview's neighbour)
        Also also;
        int nEndsOn;     // 0 Home, 1 Insert
    };
    const Case cases[] = {
        {"taken out, Home clicked", false, 0, nothing, 0},
        {"taken out, Insert clicked", false, 1, nothing, 1},
        {"taken out, Home clicked, refused", false, 0, refuses, 1},
        {"taken out, Home clicked and selected by the handler", false, 0, selectsClicked, 0},
        {"taken out, Home clicked, a message box", false, 0, runsMessageBox, 0},
        {"hidden, Home clicked", true, 0, nothing, 0},
        {"hidden, Insert clicked", true, 1, nothing, 1},
        {"hidden, Insert clicked, refused", true, 1, refuses, 0},
        {"hidden, Insert clicked and selected by the handler", true, 1, selectsClicked, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        AddRibbon();
        CZMRRibbonTab* pPreview = AddTab(L"&Preview", {701});
        m_pRibbon->SelectTab(2);
        m_pHost->Layout();
        ASSERT_EQ(pPreview, m_pRibbon->GetSelectedTab());
        CZMRRibbonTab* pTabs[] = {m_pRibbon->GetTab(0), m_pRibbon->GetTab(1)};
        int nDepth = 0, nDeepest = 0;
        bool bTaken = false;
        m_pHost->m_notifications.clear();
        m_pHost->m_answer = [&](const CRibbonHost::CNotification& n) {
            if (n.nCode != ZMR_RIBBON_TABCHANGING)
                return LRESULT(0);
            if (++nDepth > nDeepest)
                nDeepest = nDepth;
            LRESULT nAnswer = 0;
            if (!bTaken)
            {
                bTaken = true;
                if (c.bHide)
                    pPreview->SetVisible(FALSE);
                else
                    pPreview->Remove();
                if (c.also == refuses)
                    nAnswer = 1;
                else if (c.also == selectsClicked)
                    pTabs[c.nClicked]->Select();
                else if (c.also == runsMessageBox)
                    RunMessageBox(m_pHost->Frame()->GetSafeHwnd());
            }
            --nDepth;
            return nAnswer;
        };
        ClickClient(pTabs[c.nClicked]->GetRect().CenterPoint());
        m_pHost->m_answer = nullptr;
        Manager()->CancelTracking();
        ASSERT_TRUE(bTaken);
        std::vector<int> codes;
        CZMRRibbonTab* pTold = nullptr;
        for (const CRibbonHost::CNotification& n : m_pHost->m_notifications)
        {
            if (n.nCode == ZMR_RIBBON_TABCHANGING || n.nCode == ZMR_RIBBON_TABCHANGED ||
                (n.nCode == ZMR_CN_EXECUTE && n.pControl == m_pRibbon->GetControlTab()))
                codes.push_back(n.nCode);
            if (n.nCode == ZMR_RIBBON_TABCHANGED)
                pTold = n.pTab;
        }
        EXPECT_EQ((std::vector<int>{ZMR_RIBBON_TABCHANGING, ZMR_RIBBON_TABCHANGED, ZMR_CN_EXECUTE}), codes);
        EXPECT_EQ(1, nDeepest) << "the site's handler is not asked again from inside itself";
        EXPECT_EQ(pTabs[c.nEndsOn], m_pRibbon->GetSelectedTab());
        EXPECT_EQ(pTabs[c.nEndsOn], pTold);
        for (int t = 0; t < 2; t++)
        {
            CZMRControl* pControl = pTabs[t]->GetGroups()->GetAt(0)->GetAt(0);
            EXPECT_EQ(t == c.nEndsOn, !(pControl->GetHideFlags() & zmrHideRibbonTab)) << "a control of tab " << t;
        }
        EXPECT_EQ(0, Faults());
    }
}

// A tab-changing handler that builds the strip anew when the user leaves a
// tab: it takes every tab out, one after the other, puts new ones in and
// selects one of them. The site is asked about the change once, is told
// once, of the tab the ribbon ends on, and that tab's groups are shown.
TEST_F(RibbonHandlers, ASiteThatBuildsTheTabsAnewWhenAskedIsToldOnceOfTheTabItSelects)
{
    const struct
    {
        const char* pszWay;
        bool bLastFirst;   // the tabs go from the end of the strip
    } ways[] = {
        {"the tabs go from the first", false},
        {"the tabs go from the last", true},
    };
    for (const auto& way : ways)
    {
        SCOPED_TRACE(way.pszWay);
        AddRibbon();
        CZMRRibbonTab* pInsert = m_pRibbon->GetTab(1);
        CZMRRibbonTab* pStart = nullptr;
        int nDepth = 0, nDeepest = 0;
        bool bBuilt = false;
        m_pHost->m_notifications.clear();
        m_pHost->m_answer = [&](const CRibbonHost::CNotification& n) {
            if (n.nCode != ZMR_RIBBON_TABCHANGING)
                return LRESULT(0);
            if (++nDepth > nDeepest)
                nDeepest = nDepth;
            if (!bBuilt)
            {
                bBuilt = true;
                while (m_pRibbon->GetTabCount() > 0)
                    m_pRibbon->GetTab(way.bLastFirst ? m_pRibbon->GetTabCount() - 1 : 0)->Remove();
                pStart = AddTab(L"&Start", {801});
                AddTab(L"&View", {901});
                pStart->Select();
            }
            --nDepth;
            return LRESULT(0);
        };
        ClickClient(pInsert->GetRect().CenterPoint());
        m_pHost->m_answer = nullptr;
        Manager()->CancelTracking();
        ASSERT_TRUE(bBuilt);
        std::vector<int> codes;
        CZMRRibbonTab* pTold = nullptr;
        for (const CRibbonHost::CNotification& n : m_pHost->m_notifications)
        {
            if (n.nCode == ZMR_RIBBON_TABCHANGING || n.nCode == ZMR_RIBBON_TABCHANGED ||
                (n.nCode == ZMR_CN_EXECUTE && n.pControl == m_pRibbon->GetControlTab()))
                codes.push_back(n.nCode);
            if (n.nCode == ZMR_RIBBON_TABCHANGED)
                pTold = n.pTab;
        }
        EXPECT_EQ((std::vector<int>{ZMR_RIBBON_TABCHANGING, ZMR_RIBBON_TABCHANGED, ZMR_CN_EXECUTE}), codes);
        EXPECT_EQ(1, nDeepest) << "the site's handler is not asked again from inside itself";
        EXPECT_EQ(pStart, m_pRibbon->GetSelectedTab());
        EXPECT_EQ(pStart, pTold);
        for (int t = 0; t < m_pRibbon->GetTabCount(); t++)
        {
            CZMRControl* pControl = m_pRibbon->GetTab(t)->GetGroups()->GetAt(0)->GetAt(0);
            EXPECT_EQ(m_pRibbon->GetTab(t) == pStart, !(pControl->GetHideFlags() & zmrHideRibbonTab)) << "a control of tab " << t;
        }
        EXPECT_EQ(0, Faults());
    }
}

// A tab-changing handler that takes every tab out when the user leaves a
// tab (the program closes what the tabs served), putting none back or
// putting new ones in without selecting one: the ribbon ends without a
// selected tab, and the site, asked once, is told once that it has none.
TEST_F(RibbonHandlers, ASiteThatTakesEveryTabOutWhenAskedIsToldTheRibbonHasNone)
{
    enum Way
    {
        removedFromFirst,
        removedFromLast,
        allDeleted,
    };
    const struct
    {
        const char* pszName;
        Way way;
        bool bAddsNew;
    } cases[] = {
        {"removed from the first", removedFromFirst, false},
        {"removed from the last", removedFromLast, false},
        {"all deleted at once", allDeleted, false},
        {"removed from the first, new ones put in", removedFromFirst, true},
        {"all deleted at once, new ones put in", allDeleted, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.pszName);
        AddRibbon();
        CZMRRibbonTab* pInsert = m_pRibbon->GetTab(1);
        int nDepth = 0, nDeepest = 0;
        bool bTaken = false;
        m_pHost->m_notifications.clear();
        m_pHost->m_answer = [&](const CRibbonHost::CNotification& n) {
            if (n.nCode != ZMR_RIBBON_TABCHANGING)
                return LRESULT(0);
            if (++nDepth > nDeepest)
                nDeepest = nDepth;
            if (!bTaken)
            {
                bTaken = true;
                if (c.way == allDeleted)
                    m_pRibbon->GetControlTab()->DeleteAllItems();
                while (m_pRibbon->GetTabCount() > 0)
                    m_pRibbon->GetTab(c.way == removedFromLast ? m_pRibbon->GetTabCount() - 1 : 0)->Remove();
                if (c.bAddsNew)
                {
                    AddTab(L"&Start", {801});
                    AddTab(L"&View", {901});
                }
            }
            --nDepth;
            return LRESULT(0);
        };
        ClickClient(pInsert->GetRect().CenterPoint());
        m_pHost->m_answer = nullptr;
        Manager()->CancelTracking();
        ASSERT_TRUE(bTaken);
        std::vector<int> codes;
        int nToldNone = 0;
        for (const CRibbonHost::CNotification& n : m_pHost->m_notifications)
        {
            if (n.nCode == ZMR_RIBBON_TABCHANGING || n.nCode == ZMR_RIBBON_TABCHANGED ||
                (n.nCode == ZMR_CN_EXECUTE && n.pControl == m_pRibbon->GetControlTab()))
                codes.push_back(n.nCode);
            if (n.nCode == ZMR_RIBBON_TABCHANGED && !n.pTab)
                nToldNone++;
        }
        EXPECT_EQ(nullptr, m_pRibbon->GetSelectedTab());
        EXPECT_EQ((std::vector<int>{ZMR_RIBBON_TABCHANGING, ZMR_RIBBON_TABCHANGED, ZMR_CN_EXECUTE}), codes);
        EXPECT_EQ(1, nToldNone) << "the site is told the ribbon has no tab";
        EXPECT_EQ(1, nDeepest) << "the site's handler is not asked again from inside itself";
        EXPECT_EQ(0, Faults());
    }
}

// Where the site is asked and nothing leaves the ribbon's selection, or
// the handler selects a tab itself, the site hears of no tab: a ribbon
// that had no selection whose handler takes every tab out, or refuses;
// a handler asked about no tab (the program took the last one out) that
// puts a tab in and selects it.
TEST_F(RibbonHandlers, ASiteIsNotToldOfNoTabWhereTheSelectionDidNotBecomeNone)
{
    enum Start
    {
        noSelection,       // tabs, none selected; the program selects Insert
        lastTakenOut,      // the program takes the last tab out
    };
    enum Handler
    {
        takesEveryTab,
        refuses,
        putsOneInAndSelectsIt,
    };
    const struct
    {
        const char* pszName;
        Start start;
        Handler handler;
        bool bEndsOnNew;   // else on no tab
    } cases[] = {
        {"no selection, every tab taken out", noSelection, takesEveryTab, false},
        {"no selection, refused", noSelection, refuses, false},
        {"last taken out, one put in and selected", lastTakenOut, putsOneInAndSelectsIt, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.pszName);
        AddRibbon();
        if (c.start == noSelection)
        {
            m_pRibbon->GetControlTab()->DeleteAllItems();
            AddTab(L"&Home", {501});
            AddTab(L"&Insert", {601});
            m_pHost->Layout();
            ASSERT_EQ(nullptr, m_pRibbon->GetSelectedTab());
        }
        else
        {
            m_pRibbon->GetTab(1)->Remove();
            ASSERT_EQ(1, m_pRibbon->GetTabCount());
        }
        CZMRRibbonTab* pNew = nullptr;
        int nAsked = 0;
        m_pHost->m_notifications.clear();
        m_pHost->m_answer = [&](const CRibbonHost::CNotification& n) {
            if (n.nCode != ZMR_RIBBON_TABCHANGING || nAsked++ > 0)
                return LRESULT(0);
            if (c.handler == refuses)
                return LRESULT(1);
            if (c.handler == takesEveryTab)
            {
                while (m_pRibbon->GetTabCount() > 0)
                    m_pRibbon->GetTab(0)->Remove();
            }
            else
            {
                pNew = AddTab(L"&Start", {801});
                pNew->Select();
            }
            return LRESULT(0);
        };
        if (c.start == noSelection)
            m_pRibbon->SelectTab(1);
        else
            m_pRibbon->GetTab(0)->Remove();
        m_pHost->m_answer = nullptr;
        ASSERT_EQ(1, nAsked);
        int nToldNone = 0, nToldNew = 0;
        for (const CRibbonHost::CNotification& n : m_pHost->m_notifications)
        {
            if (n.nCode == ZMR_RIBBON_TABCHANGED && !n.pTab)
                nToldNone++;
            if (n.nCode == ZMR_RIBBON_TABCHANGED && n.pTab && n.pTab == pNew)
                nToldNew++;
        }
        EXPECT_EQ(0, nToldNone);
        EXPECT_EQ(c.bEndsOnNew ? pNew : nullptr, m_pRibbon->GetSelectedTab());
        EXPECT_EQ(c.bEndsOnNew ? 1 : 0, nToldNew);
        EXPECT_EQ(0, Faults());
    }
}

// The program takes the ribbon's selection away while tabs are in place
// (a minimized ribbon has none); the site, asked about being left without
// a tab, takes out or hides the tab being left, or selects another itself.
// The program's change stands: the ribbon ends without a selected tab, and
// the site is last told, once, that it has none.
TEST_F(RibbonHandlers, ASiteAskedAboutNoTabThatTakesTheTabBeingLeftLeavesTheRibbonWithoutOne)
{
    enum Handler
    {
        takesTheTab,
        hidesTheTab,
        selectsAnother,
    };
    const struct
    {
        const char* pszName;
        Handler handler;
    } cases[] = {
        {"the tab being left taken out", takesTheTab},
        {"the tab being left hidden", hidesTheTab},
        {"another tab selected", selectsAnother},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.pszName);
        AddRibbon();
        AddTab(L"&View", {901});
        m_pHost->Layout();
        CZMRRibbonTab* pHome = m_pRibbon->GetTab(0);
        ASSERT_EQ(pHome, m_pRibbon->GetSelectedTab());
        int nAsked = 0;
        m_pHost->m_notifications.clear();
        m_pHost->m_answer = [&](const CRibbonHost::CNotification& n) {
            if (n.nCode != ZMR_RIBBON_TABCHANGING || nAsked++ > 0)
                return LRESULT(0);
            if (c.handler == takesTheTab)
                pHome->Remove();
            else if (c.handler == hidesTheTab)
                pHome->SetVisible(FALSE);
            else
                m_pRibbon->SelectTab(2);
            return LRESULT(0);
        };
        m_pRibbon->GetControlTab()->SetSelectedItem(nullptr);
        m_pHost->m_answer = nullptr;
        int nToldNone = 0;
        const CRibbonHost::CNotification* pLast = nullptr;
        for (const CRibbonHost::CNotification& n : m_pHost->m_notifications)
        {
            if (n.nCode != ZMR_RIBBON_TABCHANGED)
                continue;
            pLast = &n;
            if (!n.pTab)
                nToldNone++;
        }
        EXPECT_EQ(nullptr, m_pRibbon->GetSelectedTab());
        EXPECT_EQ(1, nToldNone);
        ASSERT_NE(nullptr, pLast);
        EXPECT_EQ(nullptr, pLast->pTab) << "the site's last word is that the ribbon has no tab";
        EXPECT_EQ(0, Faults());
    }
}

// The program takes the selected tab out, or hides it, and the site's
// tab-changing handler refuses the tab the strip picks in its place (a
// validation that fails), or takes every tab out. A refusal cannot keep a
// tab that went: the ribbon ends on the strip's pick (the first usable tab
// when the handler took the pick too) with its groups shown, or on none
// when no tab is left, and the site is last told, once, of where it ended.
// A hidden pick (a contextual tab) gives way to the next usable tab before
// the site is asked, so that accepted or refused the ribbon ends on it.
TEST_F(RibbonHandlers, ARefusalOfTheTabInPlaceOfOneTheProgramTookAwayEndsOnTheStripsPick)
{
    enum Done
    {
        takesOut,
        hides,
    };
    enum Handler
    {
        accepts,
        refuses,
        refusesAndTakesThePick,
        takesEveryTab,
    };
    const struct
    {
        const char* pszName;
        int nTabs;   // the first of Home, Insert, View, Review
        int nSelected;
        std::vector<int> hidden;
        Done done;
        Handler handler;
        bool bMinimized;
        int nEndsOn;   // a tab's place before; -1 none
    } cases[] = {
        {"the first of three taken out", 3, 0, {}, takesOut, refuses, false, 1},
        {"the last of three taken out", 3, 2, {}, takesOut, refuses, false, 1},
        {"the only tab taken out", 1, 0, {}, takesOut, refuses, false, -1},
        {"the second of three hidden", 3, 1, {}, hides, refuses, false, 0},
        {"the first of three taken out, the pick taken out too", 3, 0, {}, takesOut, refusesAndTakesThePick, false, 2},
        {"the first of three taken out, every tab taken out", 3, 0, {}, takesOut, takesEveryTab, false, -1},
        {"minimized, the first of three taken out", 3, 0, {}, takesOut, refuses, true, 1},
        {"minimized, the first of three hidden", 3, 0, {}, hides, refuses, true, 1},
        {"minimized, the only tab taken out", 1, 0, {}, takesOut, refuses, true, -1},
        {"the first of three taken out, the pick hidden, accepted", 3, 0, {1}, takesOut, accepts, false, 2},
        {"the first of three taken out, the pick hidden, refused", 3, 0, {1}, takesOut, refuses, false, 2},
        {"the second of four taken out, the pick hidden, accepted", 4, 1, {2}, takesOut, accepts, false, 3},
        {"the second of four taken out, the pick hidden, refused", 4, 1, {2}, takesOut, refuses, false, 3},
        {"the second of three taken out, the last hidden, accepted", 3, 1, {2}, takesOut, accepts, false, 0},
        {"the second of three taken out, the last hidden, refused", 3, 1, {2}, takesOut, refuses, false, 0},
        {"the first of two taken out, the other hidden, accepted", 2, 0, {1}, takesOut, accepts, false, -1},
        {"the first of two taken out, the other hidden, refused", 2, 0, {1}, takesOut, refuses, false, -1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.pszName);
        m_pRibbon->GetControlTab()->DeleteAllItems();
        const wchar_t* captions[] = {L"&Home", L"&Insert", L"&View", L"&Review"};
        std::vector<CZMRRibbonTab*> tabs;
        for (int i = 0; i < c.nTabs; i++)
            tabs.push_back(AddTab(captions[i], {501 + 100 * i}));
        for (int i : c.hidden)
            tabs[i]->SetVisible(FALSE);
        m_pRibbon->SelectTab(c.nSelected);
        m_pRibbon->SetMinimized(c.bMinimized);
        m_pHost->Layout();
        ASSERT_EQ(tabs[c.nSelected], m_pRibbon->GetSelectedTab());
        CZMRRibbonTab* pEnd = c.nEndsOn < 0 ? nullptr : tabs[c.nEndsOn];
        int nAsked = 0;
        m_pHost->m_notifications.clear();
        m_pHost->m_answer = [&](const CRibbonHost::CNotification& n) {
            if (n.nCode != ZMR_RIBBON_TABCHANGING || nAsked++ > 0 || c.handler == accepts)
                return LRESULT(0);
            if (c.handler == takesEveryTab)
            {
                while (m_pRibbon->GetTabCount() > 0)
                    m_pRibbon->GetTab(0)->Remove();
                return LRESULT(0);
            }
            if (c.handler == refusesAndTakesThePick && n.pTab)
                n.pTab->Remove();
            return LRESULT(1);
        };
        if (c.done == takesOut)
            tabs[c.nSelected]->Remove();
        else
            tabs[c.nSelected]->SetVisible(FALSE);
        m_pHost->m_answer = nullptr;
        m_pHost->Layout();
        EXPECT_EQ(1, nAsked);
        EXPECT_EQ(pEnd, m_pRibbon->GetSelectedTab());
        // The site is asked, told where the ribbon ends, and the strip's
        // command runs; a refused pick that gave way was the one asked about.
        std::vector<int> codes;
        for (const CRibbonHost::CNotification& n : m_pHost->m_notifications)
        {
            if (n.nCode == ZMR_RIBBON_TABCHANGING || n.nCode == ZMR_RIBBON_TABCHANGED ||
                (n.nCode == ZMR_CN_EXECUTE && n.pControl == m_pRibbon->GetControlTab()))
                codes.push_back(n.nCode);
            if (n.nCode == ZMR_RIBBON_TABCHANGING && c.handler != refusesAndTakesThePick && c.handler != takesEveryTab)
            {
                EXPECT_EQ(pEnd, n.pTab) << "the site is asked about the tab the ribbon ends on";
            }
            if (n.nCode == ZMR_RIBBON_TABCHANGED)
            {
                EXPECT_EQ(pEnd, n.pTab) << "the site is told of the tab the ribbon ends on";
            }
        }
        EXPECT_EQ((std::vector<int>{ZMR_RIBBON_TABCHANGING, ZMR_RIBBON_TABCHANGED, ZMR_CN_EXECUTE}), codes);
        for (int t = 0; t < m_pRibbon->GetTabCount(); t++)
        {
            CZMRRibbonTab* pTab = m_pRibbon->GetTab(t);
            CZMRControl* pControl = pTab->GetGroups()->GetAt(0)->GetAt(0);
            EXPECT_EQ(pTab == pEnd && !c.bMinimized, !(pControl->GetHideFlags() & zmrHideRibbonTab))
                << "a control of tab " << t;
        }
        EXPECT_EQ(0, Faults());
        m_pRibbon->SetMinimized(FALSE);
    }
}

// The program takes the last tab out, or takes the selection away; the
// site told the ribbon has no tab puts a Start tab in and selects it, and
// its tab-changing handler refuses Start. Nothing went that Start stands
// in for: the refusal stands, and the ribbon keeps no tab either way.
TEST_F(RibbonHandlers, ARefusalOfATabTheSiteSelectsWhenToldOfNoTabStands)
{
    for (const bool bLastTakenOut : {true, false})
    {
        SCOPED_TRACE(bLastTakenOut ? "the last tab taken out" : "the selection taken away");
        m_pRibbon->GetControlTab()->DeleteAllItems();
        AddTab(L"&Home", {501});
        m_pRibbon->SelectTab(0);
        m_pHost->Layout();
        CZMRRibbonTab* pStart = nullptr;
        int nToldStart = 0;
        m_pHost->m_notifications.clear();
        m_pHost->m_answer = [&](const CRibbonHost::CNotification& n) {
            if (n.nCode == ZMR_RIBBON_TABCHANGED && !n.pTab && !pStart)
            {
                pStart = AddTab(L"&Start", {801});
                pStart->Select();
            }
            if (n.nCode == ZMR_RIBBON_TABCHANGED && pStart && n.pTab == pStart)
                nToldStart++;
            return LRESULT(n.nCode == ZMR_RIBBON_TABCHANGING && pStart && n.pTab == pStart);
        };
        if (bLastTakenOut)
            m_pRibbon->GetTab(0)->Remove();
        else
            m_pRibbon->GetControlTab()->SetSelectedItem(nullptr);
        m_pHost->m_answer = nullptr;
        m_pHost->Layout();
        ASSERT_NE(nullptr, pStart);
        EXPECT_EQ(nullptr, m_pRibbon->GetSelectedTab());
        EXPECT_EQ(0, nToldStart);
        EXPECT_TRUE(pStart->GetGroups()->GetAt(0)->GetAt(0)->GetHideFlags() & zmrHideRibbonTab);
        EXPECT_EQ(0, Faults());
    }
}

// A minimized ribbon whose tab-changing handler takes out or hides the tab
// being left (and may run a message box) while the ribbon tracks: the tip
// of another tab typed, or the program selecting another tab while the
// tab popup is open. The popups that close meanwhile read nothing that
// went, the site is told once of the tab chosen, and a tip opens that
// tab's popup.
TEST_F(RibbonHandlers, AMinimizedRibbonWhoseHandlerTakesTheTabBeingLeft)
{
    Manager()->GetOptions()->bKeyboardTips = TRUE;
    enum Done
    {
        removes,
        hides,
        hidesAndRunsMessageBox,
    };
    const struct
    {
        const char* pszName;
        bool bTip;   // else the program selects while Home's popup is open
        Done done;
    } cases[] = {
        {"tip, Home taken out", true, removes},
        {"tip, Home hidden", true, hides},
        {"tip, Home hidden, a message box", true, hidesAndRunsMessageBox},
        {"popup open, Home taken out", false, removes},
        {"popup open, Home hidden", false, hides},
        {"popup open, Home hidden, a message box", false, hidesAndRunsMessageBox},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.pszName);
        AddRibbon();
        m_pRibbon->SetMinimized(TRUE);
        m_pHost->Layout();
        CZMRRibbonTab* pHome = m_pRibbon->GetTab(0);
        CZMRRibbonTab* pInsert = m_pRibbon->GetTab(1);
        bool bTaken = false;
        m_pHost->m_notifications.clear();
        m_pHost->m_answer = [&](const CRibbonHost::CNotification& n) {
            if (n.nCode == ZMR_RIBBON_TABCHANGING && !bTaken)
            {
                bTaken = true;
                if (c.done == removes)
                    pHome->Remove();
                else
                    pHome->SetVisible(FALSE);
                if (c.done == hidesAndRunsMessageBox)
                    RunMessageBox(m_pHost->Frame()->GetSafeHwnd());
            }
            return LRESULT(0);
        };
        if (c.bTip)
            TypeTipOf(pInsert, {});
        else
        {
            m_pRibbon->GetControlTab()->PopupSelectedTab(FALSE);
            CRibbonHost::Pump();
            ASSERT_TRUE(m_pRibbon->GetControlTab()->IsPopupShown());
            m_pRibbon->SelectTab(pInsert->GetIndex());
            CRibbonHost::Pump();
        }
        m_pHost->m_answer = nullptr;
        ASSERT_TRUE(bTaken);
        EXPECT_EQ(pInsert, m_pRibbon->GetSelectedTab());
        if (c.bTip)
        {
            CZMRRibbonTabPopupToolBar* pPopup =
                dynamic_cast<CZMRRibbonTabPopupToolBar*>(m_pRibbon->GetControlTab()->GetCommandBar());
            EXPECT_TRUE(pPopup && pPopup->IsTrackingMode() && pPopup->GetTabCopy() &&
                        pPopup->GetTabCopy()->GetId() == pInsert->GetId())
                << "the chosen tab's popup is open";
        }
        Manager()->CancelTracking();
        CRibbonHost::Pump();
        int nTold = 0;
        for (const CRibbonHost::CNotification& n : m_pHost->m_notifications)
        {
            if (n.nCode == ZMR_RIBBON_TABCHANGED)
            {
                nTold++;
                EXPECT_EQ(pInsert, n.pTab);
            }
        }
        EXPECT_EQ(1, nTold);
        EXPECT_EQ(0, Faults());
        m_pRibbon->SetMinimized(FALSE);
    }
}

// A preview tab hidden by the tab-changing handler when the user leaves it,
// the handler then running a message box: what the ribbon paints meanwhile
// are the groups of the tab it took in the preview's place, not the hidden
// preview's.
TEST_F(RibbonHandlers, ARibbonWaitingOnTheHandlerThatHidTheSelectedTabShowsTheGroupsOfTheTabItTook)
{
    AddRibbon();
    CZMRRibbonTab* pPreview = AddTab(L"&Preview", {701});
    m_pRibbon->SelectTab(2);
    m_pHost->Layout();
    CZMRRibbonTab* pHome = m_pRibbon->GetTab(0);
    CZMRRibbonTab* pInsert = m_pRibbon->GetTab(1);
    bool bHidden = false, bPreviewShown = false, bHomeShown = false;
    CZMRRibbonTab* pSelectedMeanwhile = nullptr;
    m_pHost->m_answer = [&](const CRibbonHost::CNotification& n) {
        if (n.nCode == ZMR_RIBBON_TABCHANGING && !bHidden)
        {
            bHidden = true;
            pPreview->SetVisible(FALSE);
            pSelectedMeanwhile = m_pRibbon->GetSelectedTab();
            bPreviewShown = !(pPreview->GetGroups()->GetAt(0)->GetAt(0)->GetHideFlags() & zmrHideRibbonTab);
            bHomeShown = !(pHome->GetGroups()->GetAt(0)->GetAt(0)->GetHideFlags() & zmrHideRibbonTab);
            RunMessageBox(m_pHost->Frame()->GetSafeHwnd());
        }
        return LRESULT(0);
    };
    ClickClient(pInsert->GetRect().CenterPoint());
    m_pHost->m_answer = nullptr;
    Manager()->CancelTracking();
    ASSERT_TRUE(bHidden);
    EXPECT_EQ(pHome, pSelectedMeanwhile);
    EXPECT_FALSE(bPreviewShown) << "the hidden preview's controls are painted while the message box waits";
    EXPECT_TRUE(bHomeShown) << "the selected tab's controls are hidden while the message box waits";
    EXPECT_EQ(pInsert, m_pRibbon->GetSelectedTab());
    EXPECT_EQ(0, Faults());
}

// The tips of a minimized ribbon's tab popup name the copies of the
// controls there: completing one still runs its command.
TEST_F(RibbonHandlers, TheTipOfACopyInAMinimizedRibbonsTabPopupStillRunsItsCommand)
{
    Manager()->GetOptions()->bKeyboardTips = TRUE;
    AddRibbon();
    m_pRibbon->SetMinimized(TRUE);
    m_pHost->Layout();
    bool bRan = false;
    m_pHost->m_answer = [&](const CRibbonHost::CNotification& n) {
        if (n.nCode == ZMR_CN_EXECUTE && n.pControl && n.pControl->GetID() == 501)
            bRan = true;
        return LRESULT(0);
    };
    TypeTipOf(m_pRibbon->GetTab(0), {});
    CZMRCommandBar* pPopup = m_pRibbon->GetControlTab()->GetCommandBar();
    ASSERT_TRUE(pPopup && pPopup->IsTrackingMode());
    const DWORD dwStart = ::GetTickCount();
    while (!(Manager()->AreKeyboardTipsShown() && Manager()->GetKeyboardTipOwner() == pPopup) &&
           ::GetTickCount() - dwStart < 5000)
    {
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
        CRibbonHost::Pump();
    }
    ASSERT_EQ(pPopup, Manager()->GetKeyboardTipOwner());
    CZMRControl* pCopy = pPopup->GetControls()->FindControlById(501);
    ASSERT_NE(nullptr, pCopy);
    CString strTip;
    for (int i = 0; i < Manager()->GetKeyboardTipCount(); i++)
    {
        if (Manager()->GetKeyboardTip(i)->GetOwner() == pCopy)
            strTip = Manager()->GetKeyboardTip(i)->GetTipText();
    }
    ASSERT_FALSE(strTip.IsEmpty());
    for (int i = 0; i < strTip.GetLength(); i++)
        TypeKey(WORD(strTip[i]));
    m_pHost->m_answer = nullptr;
    EXPECT_TRUE(bRan);
    Manager()->CancelTracking();
    EXPECT_EQ(0, Faults());
}

// A collapsed group opened by the tip of one of its controls, whose site
// takes the group away as it hears the group's popup open (or runs the
// group's update handlers): the popup's tips and the control's copy read
// nothing that went.
TEST_F(RibbonHandlers, AGroupPopupOpenedByATipWhoseSiteTakesTheGroupAsItOpens)
{
    Manager()->GetOptions()->bKeyboardTips = TRUE;
    AddRibbon();
    SetFrameWidth(200);
    ASSERT_TRUE(Clipboard()->IsCollapsed());
    CZMRControl* pControl = Clipboard()->GetAt(0);
    bool bTaken = false;
    m_pHost->m_onMessage = [&](UINT nMessage, WPARAM, LPARAM) {
        if (nMessage == ZMR_WM_POPUPOPENING && !bTaken)
        {
            bTaken = true;
            Take(takenGroups);
        }
        return false;
    };
    TypeTipOf(pControl, {'H'});
    m_pHost->m_onMessage = nullptr;
    EXPECT_TRUE(bTaken);
    Manager()->CancelTracking();
    m_pHost->Layout();
    EXPECT_EQ(0, Faults());
}

// The same popup opened by a click on the collapsed group's button.
TEST_F(RibbonHandlers, AGroupPopupOpenedByAClickWhoseSiteTakesTheGroupAsItOpens)
{
    AddRibbon();
    SetFrameWidth(200);
    ASSERT_TRUE(Clipboard()->IsCollapsed());
    const CPoint ptButton = Clipboard()->GetPopupButton()->GetRect().CenterPoint();
    bool bTaken = false;
    m_pHost->m_onMessage = [&](UINT nMessage, WPARAM, LPARAM) {
        if (nMessage == ZMR_WM_POPUPOPENING && !bTaken)
        {
            bTaken = true;
            Take(takenGroups);
        }
        return false;
    };
    ClickClient(ptButton);
    m_pHost->m_onMessage = nullptr;
    EXPECT_TRUE(bTaken);
    Manager()->CancelTracking();
    m_pHost->Layout();
    EXPECT_EQ(0, Faults());
}

// The program keeps its own reference to the popup of a group's popup
// control, and a timer of its takes the group away while that popup is
// open: the popup closes with its opener and reads nothing that went when
// the program lets it go.
TEST_F(RibbonHandlers, AGroupTakenAwayWhileThePopupOfOneOfItsControlsIsOpen)
{
    AddRibbon();
    CZMRPopupBar* pPopupBar = CZMRPopupBar::CreatePopupBar(Manager());
    pPopupBar->GetControls()->AddControl(new CZMRControlButton, 531)->SetCaption(L"Item");
    CZMRControlPopup* pPopupControl = AddStylesPopup(pPopupBar);   // the program keeps its reference
    ClickClient(pPopupControl->GetRect().CenterPoint());
    ASSERT_TRUE(pPopupBar->IsTrackingMode());
    Take(takenGroups);
    CRibbonHost::Pump();
    EXPECT_FALSE(pPopupBar->IsTrackingMode()) << "a popup whose opener went is not tracked";
    Manager()->CancelTracking();
    pPopupBar->InternalRelease();
    CRibbonHost::Pump();
    EXPECT_EQ(0, Faults());
}

// Alt with a tab's access letter typed as one chord (a field on the ribbon
// hands it to the ribbon as the bar manager does), whose site takes that tab
// out as it hears the ribbon take the keyboard: the ribbon stops there, and
// selects nothing that went.
TEST_F(RibbonHandlers, AnAccessLetterWhoseSiteTakesItsTabAsTheRibbonTakesTheKeyboard)
{
    Manager()->GetOptions()->bKeyboardTips = FALSE;
    AddRibbon();
    bool bTaken = false;
    m_pHost->m_onMessage = [&](UINT nMessage, WPARAM, LPARAM) {
        if (nMessage == ZMR_WM_INITCOMMANDSPOPUP && !bTaken)
        {
            bTaken = true;
            m_pRibbon->GetTab(1)->Remove();
        }
        return false;
    };
    ASSERT_FALSE(m_pRibbon->IsTrackingMode());
    EXPECT_TRUE(m_pRibbon->OnMnemonicKey('I'));
    CRibbonHost::Pump();
    m_pHost->m_onMessage = nullptr;
    EXPECT_TRUE(bTaken);
    EXPECT_EQ(1, m_pRibbon->GetTabCount());
    EXPECT_EQ(m_pRibbon->GetTab(0), m_pRibbon->GetSelectedTab());
    Manager()->CancelTracking();
    EXPECT_EQ(0, Faults());
}

// A field in the popup of a group's control has the focus; Alt with the
// access letter of Insert, which the field hands to the bar manager, selects
// that tab from the ribbon, and the site asked about the change takes the
// ribbon out of its manager: the ribbon lives until the key is done.
TEST_F(RibbonHandlers, AnAccessLetterTypedInAPopupsFieldWhoseSiteTakesTheRibbonAway)
{
    Manager()->GetOptions()->bKeyboardTips = FALSE;
    AddRibbon();
    CZMRPopupBar* pPopupBar = CZMRPopupBar::CreatePopupBar(Manager());
    auto* pEdit = static_cast<CZMRControlEdit*>(pPopupBar->GetControls()->AddControl(new CZMRControlEdit, 531));
    pEdit->SetWidth(120);
    pEdit->SetFlags(pEdit->GetFlags() | zmrFlagManualUpdate);
    CZMRControlPopup* pPopupControl = AddStylesPopup(pPopupBar);
    pPopupBar->InternalRelease();
    ClickClient(pPopupControl->GetRect().CenterPoint());
    ASSERT_TRUE(pPopupBar->IsTrackingMode());
    ASSERT_TRUE(pEdit->GetEditCtrl() && pEdit->GetEditCtrl()->GetSafeHwnd());
    ClickIn(pEdit->GetEditCtrl());
    ASSERT_TRUE(pEdit->IsFocused());
    ASSERT_TRUE(m_pRibbon->IsTrackingMode());

    CZMRRibbonBar* pRibbon = m_pRibbon;
    bool bTaken = false;
    m_pHost->m_answer = [&](const CRibbonHost::CNotification& n) -> LRESULT {
        if (n.nCode == ZMR_RIBBON_TABCHANGING && !bTaken)
        {
            bTaken = true;
            Manager()->RemoveToolBar(pRibbon);
        }
        return 0;
    };
    AllocationFaults::WatchFrees({pRibbon});
    {
        CHeldKeys keys;
        keys.Press(VK_MENU);
        CRibbonHost::Pump();
        keys.Type('I');
        CRibbonHost::Pump();
    }
    CRibbonHost::Pump();
    const std::vector<const void*> freed = AllocationFaults::WatchedFrees();
    AllocationFaults::WatchFrees({});
    m_pHost->m_answer = nullptr;
    m_pRibbon = nullptr;
    EXPECT_TRUE(bTaken) << "the key did not select the tab";
    EXPECT_EQ(1u, freed.size()) << "the ribbon goes once the key is done";
    EXPECT_EQ(0, Faults()) << "first at " << m_pGuard->FirstFaultAt();
}

// A context menu of the program's with a field, tracked while no bar is in
// menu mode; the user types Alt with Insert's access letter, or with the
// digit of the first quick-access control, in the field, which hands the key
// to the manager. The ribbon takes the keyboard and so closes the menu, and
// the site told the menu closed deletes the frame's bars: nothing of them is
// used after.
TEST_F(RibbonHandlers, AnAccessKeyTypedInAContextMenusFieldWhoseSiteDeletesTheBars)
{
    for (const WORD wKey : {WORD('I'), WORD('1')})
    {
        SCOPED_TRACE(wKey == 'I' ? "Alt+I" : "Alt+1");
        if (!Manager())
            OpenHost();
        Manager()->GetOptions()->bKeyboardTips = FALSE;
        AddRibbon();
        m_pRibbon->AddQuickAccessCopy(Clipboard()->GetAt(1));
        m_pHost->Layout();
        CZMRPopupBar* pPopupBar = CZMRPopupBar::CreatePopupBar(Manager());
        auto* pEdit = static_cast<CZMRControlEdit*>(pPopupBar->GetControls()->AddControl(new CZMRControlEdit, 531));
        pEdit->SetWidth(120);
        pEdit->SetFlags(pEdit->GetFlags() | zmrFlagManualUpdate);

        bool bDeleted = false;
        m_pHost->m_onMessage = [&](UINT nMessage, WPARAM, LPARAM) {
            if (nMessage == ZMR_WM_POPUPCLOSED && !bDeleted)
            {
                bDeleted = true;
                m_pHost->DeleteManager();
                m_pRibbon = nullptr;
            }
            return false;
        };
        bool bFocused = false;
        CInMenuStep step([&] {
            ClickIn(pEdit->GetEditCtrl());
            bFocused = pEdit->IsFocused() && !m_pRibbon->IsTrackingMode();
            if (!bFocused)
            {
                CZMRMouseManager::GetThreadMouseManager()->CloseAllTracked();
                return;
            }
            CHeldKeys keys;
            keys.Press(VK_MENU);
            CRibbonHost::Pump();
            keys.Type(wKey);
            CRibbonHost::Pump();
        });
        CZMRCommandBar::TrackPopupBar(pPopupBar, 0, 300, 200, m_pHost->Frame());
        CRibbonHost::Pump();
        m_pHost->m_onMessage = nullptr;
        pPopupBar->InternalRelease();
        EXPECT_TRUE(bFocused) << "the field did not take the focus with no bar in menu mode";
        EXPECT_TRUE(bDeleted) << "the key did not close the menu";
        EXPECT_EQ(0, Faults()) << "first at " << m_pGuard->FirstFaultAt();
    }
}

// Alt shows the ribbon's tips; while they show, the program takes out the
// tab one of them names, and the user types that tip's letter: the ribbon
// follows nothing that went.
TEST_F(RibbonHandlers, WhatAShownKeyboardTipNamesTakenAway)
{
    Manager()->GetOptions()->bKeyboardTips = TRUE;
    AddRibbon();
    CZMRRibbonTab* pInsert = m_pRibbon->GetTab(1);
    TypeKey(VK_MENU);
    ASSERT_TRUE(WaitForTips(Manager(), 1));
    CString strTip;
    for (int i = 0; i < Manager()->GetKeyboardTipCount(); i++)
    {
        if (Manager()->GetKeyboardTip(i)->GetOwner() == pInsert)
            strTip = Manager()->GetKeyboardTip(i)->GetTipText();
    }
    ASSERT_FALSE(strTip.IsEmpty());
    pInsert->Remove();
    for (int i = 0; i < strTip.GetLength(); i++)
        TypeKey(WORD(strTip[i]));
    EXPECT_EQ(m_pRibbon->GetTab(0), m_pRibbon->GetSelectedTab());
    Manager()->CancelTracking();
    EXPECT_EQ(0, Faults());
}

// A field (an edit, a combo box) of a group, or on the tab row, has the
// focus while the program empties its group, takes its tab's groups or its
// tab away, or loads the ribbon's stored state or that of its controls. The site's handler of the
// field's lost focus, told as the field goes, takes the field's tab or the
// ribbon away meanwhile: the program's call stops with what went, which
// goes once, and the thread's count of focused fields is given back.
TEST_F(RibbonHandlers, AFocusedFieldWhoseLostFocusTakesItsTabOrTheRibbonWhileTheProgramEmptiesOrLoadsIt)
{
    enum Field { fieldEdit, fieldCombo, fieldEditOnTabRow };
    enum Program
    {
        programEmptiesGroup,
        programTakesGroups,
        programTakesTab,
        programTakesAllTabs,
        programLoadsRibbon,
        programLoadsControls,
        programLoadsManager,
        programCopiesIntoRibbon
    };
    enum Handler { handlerTakesTab, handlerTakesRibbon };
    const struct
    {
        const char* pszWay;
        Field field;
        Program program;
        Handler handler;
    } ways[] = {
        {"an edit's group emptied, its tab taken", fieldEdit, programEmptiesGroup, handlerTakesTab},
        {"a combo box's group emptied, its tab taken", fieldCombo, programEmptiesGroup, handlerTakesTab},
        {"an edit's group emptied, the ribbon taken", fieldEdit, programEmptiesGroup, handlerTakesRibbon},
        {"an edit's tab's groups taken, its tab taken", fieldEdit, programTakesGroups, handlerTakesTab},
        {"a combo box's tab's groups taken, the ribbon taken", fieldCombo, programTakesGroups, handlerTakesRibbon},
        {"an edit's tab taken, and again by its handler", fieldEdit, programTakesTab, handlerTakesTab},
        {"an edit's tab taken, the ribbon taken", fieldEdit, programTakesTab, handlerTakesRibbon},
        {"every tab taken, the ribbon taken by a combo box's handler", fieldCombo, programTakesAllTabs,
         handlerTakesRibbon},
        {"the ribbon loaded, an edit's tab taken", fieldEdit, programLoadsRibbon, handlerTakesTab},
        {"the ribbon loaded, the ribbon taken by an edit's handler", fieldEdit, programLoadsRibbon,
         handlerTakesRibbon},
        {"the ribbon loaded, the ribbon taken by the handler of an edit on the tab row", fieldEditOnTabRow,
         programLoadsRibbon, handlerTakesRibbon},
        {"the ribbon's controls loaded, the ribbon taken by the handler of an edit on the tab row",
         fieldEditOnTabRow, programLoadsControls, handlerTakesRibbon},
        {"the manager's state loaded, the ribbon taken by an edit's handler", fieldEdit, programLoadsManager,
         handlerTakesRibbon},
        {"the manager's state loaded, the ribbon taken by the handler of an edit on the tab row", fieldEditOnTabRow,
         programLoadsManager, handlerTakesRibbon},
        {"the manager's state loaded, an edit's tab taken", fieldEdit, programLoadsManager, handlerTakesTab},
        {"a copy taken into the ribbon, the ribbon taken by a combo box's handler", fieldCombo,
         programCopiesIntoRibbon, handlerTakesRibbon},
        {"a copy taken into the ribbon, the ribbon taken by the handler of an edit on the tab row",
         fieldEditOnTabRow, programCopiesIntoRibbon, handlerTakesRibbon},
        {"a copy taken into the ribbon, an edit's tab taken", fieldEdit, programCopiesIntoRibbon, handlerTakesTab},
    };
    const int nField = 540;
    CZMRMouseManager* pMouseManager = CZMRMouseManager::GetThreadMouseManager();
    for (const auto& way : ways)
    {
        SCOPED_TRACE(way.pszWay);
        if (!m_pHost)
            OpenHost();
        pMouseManager->m_nFocusCount = 0;
        m_pRibbon->SetCustomizable(TRUE);
        AddRibbon();
        const ArchiveStreams::Bytes stored = Save(m_pRibbon);
        const ArchiveStreams::Bytes storedControls = Save(m_pRibbon->GetControls());
        const ArchiveStreams::Bytes storedManager = Save(Manager());
        CZMRCommandBar* pCopy = m_pRibbon->Clone(TRUE);
        ASSERT_NE(pCopy, nullptr);
        CZMRRibbonTab* pTab = m_pRibbon->GetTab(0);
        CZMRRibbonTab* pInsert = m_pRibbon->GetTab(1);
        CZMRRibbonGroup* pGroup = pTab->GetGroups()->GetAt(1);
        CZMRControl* pField = nullptr;
        if (way.field == fieldEditOnTabRow)
        {
            pField = m_pRibbon->GetControls()->AddControl(new CZMRControlEdit, nField);
        }
        else
        {
            CZMRControlEdit edit;
            CZMRControlComboBox combo;
            CZMRControl* pSource = way.field == fieldEdit ? static_cast<CZMRControl*>(&edit) : &combo;
            pSource->SetID(nField);
            pField = pGroup->InsertControl(pSource, 1);
            if (auto* pCombo = DYNAMIC_DOWNCAST(CZMRControlComboBox, pField))
                pCombo->SetDropDownMode(TRUE);
        }
        pField->SetWidth(120);
        pField->SetFlags(pField->GetFlags() | zmrFlagManualUpdate);
        m_pHost->Layout();
        CWnd* pFieldWindow = nullptr;
        if (auto* pEdit = DYNAMIC_DOWNCAST(CZMRControlEdit, pField))
            pFieldWindow = pEdit->GetEditCtrl();
        else
            pFieldWindow = static_cast<CZMRControlComboBox*>(pField)->GetEditCtrl();
        ASSERT_TRUE(pFieldWindow && pFieldWindow->GetSafeHwnd());
        const HWND hWndFocus = ::GetFocus();
        ClickIn(pFieldWindow);
        ASSERT_TRUE(pField->IsFocused());
        ASSERT_EQ(1, pMouseManager->m_nFocusCount);

        CZMRRibbonBar* pRibbon = m_pRibbon;
        bool bTaken = false;
        size_t nHeard = 0;   // what the site had heard when it took what it took
        m_pHost->m_answer = [&](const CRibbonHost::CNotification& n) -> LRESULT {
            if ((n.nCode != ZMR_EN_KILLFOCUS && n.nCode != ZMR_CBN_KILLFOCUS) || bTaken)
                return 0;
            bTaken = true;
            nHeard = m_pHost->m_notifications.size();
            if (way.handler == handlerTakesTab)
                pTab->Remove();
            else
                Manager()->RemoveToolBar(pRibbon);
            return 0;
        };
        const void* pGone = way.handler == handlerTakesTab ? static_cast<const void*>(pTab) : pRibbon;
        const long nFaults = Faults();
        AllocationFaults::WatchFrees({pGone});
        switch (way.program)
        {
        case programEmptiesGroup:
            pGroup->RemoveAll();
            break;
        case programTakesGroups:
            pTab->GetGroups()->RemoveAll();
            break;
        case programTakesTab:
            pTab->Remove();
            break;
        case programTakesAllTabs:
            pRibbon->GetControlTab()->DeleteAllItems();
            break;
        case programLoadsRibbon:
            Load(stored, pRibbon);
            break;
        case programLoadsControls:
            Load(storedControls, pRibbon->GetControls());
            break;
        case programLoadsManager:
            Load(storedManager, Manager());
            break;
        case programCopiesIntoRibbon:
            pRibbon->Copy(pCopy, TRUE);
            break;
        }
        pCopy->InternalRelease();
        CRibbonHost::Pump();
        const std::vector<const void*> freed = AllocationFaults::WatchedFrees();
        AllocationFaults::WatchFrees({});
        m_pHost->m_answer = nullptr;

        EXPECT_TRUE(bTaken) << "the handler was not told";
        EXPECT_EQ(nFaults, Faults()) << "first at " << m_pGuard->FirstFaultAt();
        EXPECT_EQ(std::vector<const void*>{pGone}, freed) << "what the handler took goes, once";
        EXPECT_EQ(0, pMouseManager->m_nFocusCount);
        EXPECT_EQ(hWndFocus, ::GetFocus()) << "the keys go back where they came from";
        if (way.handler == handlerTakesRibbon)
        {
            EXPECT_EQ(nHeard, m_pHost->m_notifications.size()) << "the site hears more of the ribbon it took";
        }
        else if (way.program <= programTakesTab)
        {
            ASSERT_EQ(1, m_pRibbon->GetTabCount()) << "a tab the handler did not take went";
            EXPECT_EQ(pInsert, m_pRibbon->GetTab(0));
        }
        if (way.handler == handlerTakesRibbon)
        {
            m_pHost.reset();
            m_pRibbon = nullptr;
        }
    }
}
