// Handlers of the program that take away what the ribbon is still using:
// the site told of a tab change, a command of a group's button, a message
// box run meanwhile. Each runs under a freed-memory guard, so a read of a
// tab, group, control or tip that went faults and is counted.
#include "RibbonTestSupport.h"
#include "AllocationFaults.h"
#include "CTestInput.h"
#include "CZMRBarManager.h"
#include "CZMRControlButton.h"
#include "CZMRControls.h"
#include "CZMRRibbonControlTab.h"
#include "CZMRRibbonGroup.h"
#include "CZMRRibbonGroupPopupToolBar.h"
#include "CZMRRibbonGroups.h"
#include "CZMRRibbonTab.h"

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
        m_pHost.reset(CRibbonHost::Create({0, 0, 900, 400}));
        ASSERT_TRUE(m_pHost);
        m_pRibbon = m_pHost->Ribbon();
        m_pRibbon->SetMinimumFrameSize(100);
        m_pHost->Layout();
        ::SetForegroundWindow(m_pHost->Frame()->GetSafeHwnd());
        m_pHost->Frame()->SetFocus();
        CRibbonHost::Pump();
    }
    void TearDown() override
    {
        if (m_pHost)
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
        m_pRibbon->ClientToScreen(&ptClient);
        EXPECT_TRUE(CTestInput::MoveTo(ptClient));
        CRibbonHost::Pump();
        CTestInput::Button(VK_LBUTTON, true);
        CTestInput::Button(VK_LBUTTON, false);
        CRibbonHost::Pump();
    }
    long Faults() const { return m_pGuard->AccessViolations(); }

    CRibbonSkinBound m_skin;
    std::unique_ptr<AllocationFaults::FreedMemoryGuard> m_pGuard;
    std::unique_ptr<CRibbonHost> m_pHost;
    CZMRRibbonBar* m_pRibbon = nullptr;
    POINT m_ptCursor = {};
};
} // namespace

// The program takes out the ribbon's last tab, the selected one; its site,
// asked whether the ribbon may be left without a tab, repaints the ribbon
// or runs a message box meanwhile.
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
        m_pHost->m_answer = [&](const CRibbonHost::CNotification& n) {
            if (n.nCode == ZMR_RIBBON_TABCHANGING)
            {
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
        EXPECT_EQ(0, Faults());
        EXPECT_EQ(nullptr, m_pRibbon->GetSelectedTab());
    }
}

// A click on a tab whose site takes the tab away, or all of them, while it
// is told of the change: the ribbon shows what the site left.
TEST_F(RibbonHandlers, ASiteThatTakesTabsAwayWhileTheChangeIsToldOf)
{
    const struct
    {
        const char* pszWay;
        int nCode;
        bool bAll;
    } ways[] = {
        {"the clicked tab goes while the site is asked", ZMR_RIBBON_TABCHANGING, false},
        {"every tab goes while the site is asked", ZMR_RIBBON_TABCHANGING, true},
        {"the new tab goes when the site hears of it", ZMR_RIBBON_TABCHANGED, false},
        {"the new tab goes when the strip runs its command", ZMR_CN_EXECUTE, false},
        {"every tab goes when the site hears of it", ZMR_RIBBON_TABCHANGED, true},
    };
    for (const auto& way : ways)
    {
        SCOPED_TRACE(way.pszWay);
        m_pRibbon->GetControlTab()->DeleteAllItems();
        AddTab(L"Home", {501});
        AddTab(L"Insert", {601});
        m_pRibbon->SelectTab(0);
        m_pHost->Layout();
        bool bDone = false;
        m_pHost->m_answer = [&](const CRibbonHost::CNotification& n) {
            if (n.nCode == way.nCode && !bDone &&
                (n.nCode != ZMR_CN_EXECUTE || n.pControl == m_pRibbon->GetControlTab()))
            {
                bDone = true;
                if (way.bAll)
                    m_pRibbon->GetControlTab()->DeleteAllItems();
                else
                    m_pRibbon->GetTab(1)->Remove();
            }
            return LRESULT(0);
        };
        ClickClient(m_pRibbon->GetTab(1)->GetRect().CenterPoint());
        m_pHost->m_answer = nullptr;
        EXPECT_TRUE(bDone);
        m_pHost->Layout();
        EXPECT_EQ(0, Faults());
    }
}

void TypeKey(WORD wKey)
{
    CHeldKeys keys;
    keys.Type(wKey);
    CRibbonHost::Pump();
}

// A command whose handler takes away its group, its tab or every tab:
// clicked on the ribbon, in the popup of its collapsed group, in the tab
// popup of a minimized ribbon, or reached by its keyboard tip.
TEST_F(RibbonHandlers, ACommandWhoseHandlerTakesItsGroupOrTabAway)
{
    enum Way
    {
        onRibbon,
        inGroupPopup,
        inTabPopup,
        byTip,
        byTipInGroupPopup,
    };
    const struct
    {
        const char* pszWay;
        Way way;
        Taken taken;
    } cases[] = {
        {"a click on the ribbon takes the groups", onRibbon, takenGroups},
        {"a click on the ribbon takes the tab", onRibbon, takenTab},
        {"a click on the ribbon takes every tab", onRibbon, takenAllTabs},
        {"a click in a group popup takes the groups", inGroupPopup, takenGroups},
        {"a click in a group popup takes the tab", inGroupPopup, takenTab},
        {"a click in a tab popup takes the tab", inTabPopup, takenTab},
        {"a click in a tab popup takes every tab", inTabPopup, takenAllTabs},
        {"a tip takes the tab", byTip, takenTab},
        {"a tip into a group popup takes the tab", byTipInGroupPopup, takenTab},
        {"a tip into a group popup takes the groups", byTipInGroupPopup, takenGroups},
    };
    Manager()->GetOptions()->bKeyboardTips = TRUE;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.pszWay);
        SetFrameWidth(900);
        m_pRibbon->SetMinimized(FALSE);
        AddRibbon();
        bool bRan = false;
        m_pHost->m_answer = [&](const CRibbonHost::CNotification& n) {
            if (n.nCode == ZMR_CN_EXECUTE && n.pControl && n.pControl->GetID() == 501 && !bRan)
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
            CPoint pt = pPopup->GetGroupCopy()->GetAt(0)->GetRect().CenterPoint();
            pPopup->ClientToScreen(&pt);
            EXPECT_TRUE(CTestInput::MoveTo(pt));
            CRibbonHost::Pump();
            CTestInput::Button(VK_LBUTTON, true);
            CTestInput::Button(VK_LBUTTON, false);
            CRibbonHost::Pump();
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
            CPoint pt = pCopy->GetRect().CenterPoint();
            pPopup->ClientToScreen(&pt);
            EXPECT_TRUE(CTestInput::MoveTo(pt));
            CRibbonHost::Pump();
            CTestInput::Button(VK_LBUTTON, true);
            CTestInput::Button(VK_LBUTTON, false);
            CRibbonHost::Pump();
            break;
        }
        case byTip:
        case byTipInGroupPopup:
        {
            if (c.way == byTipInGroupPopup)
            {
                SetFrameWidth(200);
                ASSERT_TRUE(Clipboard()->IsCollapsed());
            }
            TypeKey(VK_MENU);
            ASSERT_TRUE(WaitForTips(Manager(), 1));
            TypeKey('H');
            ASSERT_TRUE(WaitForTips(Manager(), 2));
            CString strTip;
            for (int i = 0; i < Manager()->GetKeyboardTipCount(); i++)
            {
                if (Manager()->GetKeyboardTip(i)->GetOwner() == Clipboard()->GetAt(0))
                    strTip = Manager()->GetKeyboardTip(i)->GetTipText();
            }
            ASSERT_FALSE(strTip.IsEmpty());
            for (int i = 0; i < strTip.GetLength(); i++)
                TypeKey(WORD(strTip[i]));
            break;
        }
        }
        m_pHost->m_answer = nullptr;
        EXPECT_TRUE(bRan);
        Manager()->CancelTracking();
        CRibbonHost::Pump();
        m_pHost->Layout();
        EXPECT_EQ(0, Faults());
    }
}
