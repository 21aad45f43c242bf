// The tab client's tabs shown by a control on a tool bar: the control's
// strip stands in for the client's groups, sizes itself along its bar, turns
// with the bar's position, activates children, and hands the tabs back to
// the client when it leaves the bar.
#include "TabClientTestSupport.h"
#include "CZMRControlTabWorkspace.h"
#include "CZMRBarManager.h"
#include "CZMRControls.h"
#include "CZMRToolBar.h"
#include "CZMRTabPaintManagerAppearanceSet.h"
#include "CZMRTabPaintManagerColorSet.h"
#include "PixelCanvas.h"
#include "CZMRColorManager.h"
#include "CZMRTabManagerNavigateButton.h"
#include <set>
#include "CInputScript.h"
#include "CTestInput.h"
#include "CGuarded.h"
#include "AllocationFaults.h"
#include "CZMRMouseManager.h"
#include "../../commandbars/tests/TestTheme.h"

namespace
{
class TabWorkspaceControlTest : public ::testing::Test, public CTabClientFixture
{
protected:
    TabWorkspaceControlTest()
    {
        m_manager.SetSite(m_pHost);
        m_pBar = new CZMRToolBar;
        m_pBar->SetBarManager(&m_manager);
        m_pControl = static_cast<CZMRControlTabWorkspace*>(
            m_pBar->GetControls()->AddControl(new CZMRControlTabWorkspace));
        m_pBar->SetDockState(m_pHost, FALSE);
        m_pHost->RecalcLayout();
        m_pOne = AddChild(L"One");
        m_pTwo = AddChild(L"Two");
    }
    ~TabWorkspaceControlTest() override
    {
        if (m_pHost)
            m_pBar->DestroyWindow();
        m_pBar->InternalRelease();
    }
    // Lays the bar out as its frame would.
    void LayOut()
    {
        m_pBar->OnRecalcLayout();
        m_pHost->RecalcLayout();
        CTabClientHost::Pump();
    }

    CZMRBarManager m_manager;
    CZMRToolBar* m_pBar;
    CZMRControlTabWorkspace* m_pControl;
    CMDIChildWnd* m_pOne;
    CMDIChildWnd* m_pTwo;
};
// The same under a freed-memory guard made before the frame, its client and
// the bar: a read of any of them after it went faults at once.
struct CGuardFirst
{
    AllocationFaults::FreedMemoryGuard m_guard;
};
class TabWorkspaceControlGuardedTest : public CGuardFirst, public TabWorkspaceControlTest
{
};
}

TEST_F(TabWorkspaceControlTest, TheControlShowsTheClientsTabsAndTheChildrenTakeTheWholeClient)
{
    EXPECT_EQ(DWORD(0x12), m_pControl->GetFlags() & 0x12);
    Client().SetHostedWorkspace(m_pControl->GetWorkspace());
    LayOut();
    ASSERT_EQ(1, Client().GetWorkspaceCount());
    EXPECT_EQ(m_pControl->GetWorkspace(), Group(0));
    EXPECT_EQ(TabList({ L"One", L"[Two]" }), Tabs(0));

    // Along the bar its default length, across it the strip's header.
    CClientDC dc(m_pBar);
    const int nHeader = Client().GetPaintManager()->GetAppearanceSet()->GetHeaderExtent(Group(0));
    EXPECT_EQ(CSize(220, nHeader), m_pControl->GetSize(&dc));
    EXPECT_EQ(m_pControl->GetRect(), Group(0)->GetControlRect());
    EXPECT_TRUE(m_pControl->GetRect().PtInRect(Tab(m_pOne)->GetRect().CenterPoint()));

    CRect rcClient;
    ::GetClientRect(Client().GetSafeHwnd(), rcClient);
    EXPECT_EQ(rcClient, ChildRect(m_pOne));

    // A click on a tab in the bar activates its child.
    Client().EnableReorder(FALSE);
    m_pControl->OnClick(FALSE, Tab(m_pOne)->GetRect().CenterPoint());
    EXPECT_EQ(m_pOne->GetSafeHwnd(), Active());
    EXPECT_EQ(TabList({ L"[One]", L"Two" }), Tabs(0));

    // The tooltip of a tab is its child's title; none between tabs.
    TOOLINFO ti = { sizeof(TOOLINFO) };
    EXPECT_EQ(0, m_pControl->OnToolHitTest(Tab(m_pOne)->GetRect().CenterPoint(), &ti));
    EXPECT_EQ(0, m_pControl->OnToolHitTest(CPoint(-5, -5), &ti));
}

TEST_F(TabWorkspaceControlTest, TheStripTurnsWithTheBarsPosition)
{
    Client().SetHostedWorkspace(m_pControl->GetWorkspace());
    const struct
    {
        int nBarPosition;
        int nTabPosition;
        bool bAcross;   // the control stands across a vertical bar
    } cases[] = {
        { zmrBarTop, zmrTabPositionTop, false },       { zmrBarBottom, zmrTabPositionBottom, false },
        { zmrBarLeft, zmrTabPositionLeft, true },      { zmrBarRight, zmrTabPositionRight, true },
        { zmrBarFloating, zmrTabPositionTop, false },  { zmrBarPopup, zmrTabPositionTop, false },
    };
    CClientDC dc(m_pBar);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.nBarPosition);
        // The position alone, without docking anywhere.
        m_pBar->CZMRCommandBar::SetPosition(c.nBarPosition);
        EXPECT_EQ(c.nTabPosition, m_pControl->GetWorkspace()->GetPosition());
        const CSize size = m_pControl->GetSize(&dc);
        EXPECT_EQ(220, c.bAcross ? size.cy : size.cx);
    }
    m_pBar->CZMRCommandBar::SetPosition(zmrBarTop);
}

TEST_F(TabWorkspaceControlTest, LeavingTheBarGivesTheTabsBackToTheClient)
{
    Client().SetHostedWorkspace(m_pControl->GetWorkspace());
    LayOut();
    m_pBar->GetControls()->RemoveAt(m_pControl->GetIndex());
    CTabClientHost::Pump();
    EXPECT_EQ(nullptr, Client().GetHostedWorkspace());
    ASSERT_EQ(1, Client().GetWorkspaceCount());
    EXPECT_EQ(TabList({ L"One", L"[Two]" }), Tabs(0));
    EXPECT_EQ(Group(0)->GetClientRect(), ChildRect(m_pTwo));
}

TEST_F(TabWorkspaceControlTest, TheControlOutlivesItsClient)
{
    Client().SetHostedWorkspace(m_pControl->GetWorkspace());
    LayOut();
    // The frame goes with its client and the bar's window; the bar object stays.
    m_pHost->DestroyWindow();
    m_pHost = nullptr;
    CTabClientHost::Pump();
    EXPECT_EQ(nullptr, m_pControl->GetWorkspace()->GetClient());
    CClientDC dc(nullptr);
    m_pControl->Draw(&dc);   // a plain button now
    EXPECT_EQ(-1, m_pControl->OnToolHitTest(CPoint(5, 5), nullptr));
}

TEST_F(TabWorkspaceControlTest, WithoutAClientEveryOperationHolds)
{
    // Made by its run-time class, as loading a saved bar makes it, and never
    // given to a client: its strip has no paint manager.
    auto* pLoose = static_cast<CZMRControlTabWorkspace*>(RUNTIME_CLASS(CZMRControlTabWorkspace)->CreateObject());
    m_pBar->GetControls()->AddControl(pLoose);
    LayOut();
    ASSERT_FALSE(pLoose->GetRect().IsRectEmpty());
    ASSERT_EQ(nullptr, pLoose->GetWorkspace()->GetPaintManager());

    // The bar passes real moves on, and (-1, -1) when its hot control changes.
    CTestInput::MoveTo(m_pBar->GetSafeHwnd(), pLoose->GetRect().CenterPoint());
    CTabClientHost::Pump();
    CTestInput::MoveTo(m_pBar->GetSafeHwnd(), m_pControl->GetRect().CenterPoint());
    CTabClientHost::Pump();
    pLoose->OnMouseMove(CPoint(-1, -1));
    pLoose->OnMouseMove(pLoose->GetRect().CenterPoint());

    CZMRControlTabWorkspace::CControlWorkspace* pStrip = pLoose->GetWorkspace();
    CZMRTabManagerItem* pItem = pStrip->AddItem(-1);
    ASSERT_NE(nullptr, pItem);
    pStrip->AddItem(-1);
    EXPECT_TRUE(pStrip->IsHorizontal());
    EXPECT_FALSE(pStrip->IsStaticFrame());
    pStrip->SetCurSel(1);
    EXPECT_EQ(1, pStrip->GetCurSel());
    EXPECT_EQ(0, pStrip->GetTotalItemsWidth());
    pStrip->TrackHotItem(m_pBar, CPoint(5, 5));
    EXPECT_EQ(nullptr, pStrip->GetHotItem());
    TOOLINFO ti = { sizeof(TOOLINFO) };
    EXPECT_EQ(-1, pStrip->HitTestForTooltip(m_pBar, CPoint(5, 5), &ti));
    EXPECT_EQ(-1, pLoose->OnToolHitTest(pLoose->GetRect().CenterPoint(), &ti));
    EXPECT_TRUE(pStrip->DeleteItem(0));
    // Without a paint manager the strip answers a paint manager's defaults.
    const CZMRTabPaintManager defaults;
    CSize szNormal;
    pStrip->GetItemMetrics(&szNormal);
    EXPECT_EQ(defaults.m_nFixedItemWidth, szNormal.cx);
    EXPECT_EQ(defaults.m_szNavigateButton, pStrip->GetNavigateButton(zmrTabNavigateButtonClose)->GetSize());
    CClientDC dc(m_pBar);
    pLoose->GetSize(&dc);
    pLoose->Draw(&dc);
    LayOut();
}

namespace
{
// The middle of each side of a tab on a strip at a position, the tab grown by
// n at its start, its outer side and its end (as the property page grows its
// selected tab).
struct CTabSides
{
    CPoint outer, start, end, endInner, client;
};
CTabSides SidesOf(CRect rc, int nPosition, int n)
{
    const CPoint c = rc.CenterPoint();
    switch (nPosition)
    {
    case zmrTabPositionBottom:
        return { CPoint(c.x, rc.bottom - 1 + n), CPoint(rc.left - n, c.y), CPoint(rc.right - 1 + n, c.y),
                 CPoint(rc.right - 2 + n, c.y), CPoint(c.x, rc.top) };
    case zmrTabPositionLeft:
        return { CPoint(rc.left - n, c.y), CPoint(c.x, rc.top - n), CPoint(c.x, rc.bottom - 1 + n),
                 CPoint(c.x, rc.bottom - 2 + n), CPoint(rc.right - 1, c.y) };
    case zmrTabPositionRight:
        return { CPoint(rc.right - 1 + n, c.y), CPoint(c.x, rc.top - n), CPoint(c.x, rc.bottom - 1 + n),
                 CPoint(c.x, rc.bottom - 2 + n), CPoint(rc.left, c.y) };
    default:
        return { CPoint(c.x, rc.top - n), CPoint(rc.left - n, c.y), CPoint(rc.right - 1 + n, c.y),
                 CPoint(rc.right - 2 + n, c.y), CPoint(c.x, rc.bottom - 1) };
    }
}

int Distance(COLORREF a, COLORREF b)
{
    return std::abs(GetRValue(a) - GetRValue(b)) + std::abs(GetGValue(a) - GetGValue(b)) +
           std::abs(GetBValue(a) - GetBValue(b));
}
bool IsNearer(COLORREF clr, COLORREF clrExpected, COLORREF clrOther)
{
    return Distance(clr, clrExpected) < Distance(clr, clrOther) / 4;
}

bool IsNear(COLORREF clr, COLORREF clrExpected)
{
    return std::abs(GetRValue(clr) - GetRValue(clrExpected)) <= 16 &&
           std::abs(GetGValue(clr) - GetGValue(clrExpected)) <= 16 &&
           std::abs(GetBValue(clr) - GetBValue(clrExpected)) <= 16;
}
} // namespace

// Every side of the frame by pixels: the header lies at the bar's side of the
// control, the tabs run along the bar, each tab shows its own face; the
// property page's edges, the header's gradient and the captions turn with it.
TEST_F(TabWorkspaceControlTest, TheStripIsDrawnOnEverySideOfTheFrame)
{
    ASSERT_TRUE(m_manager.Attach(m_pHost));   // the frame's four dock bars
    Client().SetHostedWorkspace(m_pControl->GetWorkspace());
    CZMRTabPaintManager* pPaintManager = Client().GetPaintManager();
    const COLORREF clrHeader = RGB(20, 200, 20), clrNormal = RGB(200, 20, 20), clrSelected = RGB(20, 20, 200);
    auto useFlat = [&] {
        pPaintManager->SetAppearance(6);   // flat: each tab a filled face
        pPaintManager->m_bShowIcons = TRUE;
        CZMRTabPaintManager::CColorSet* pColors = pPaintManager->GetColorSet();
        pColors->m_clrHeaderFace.clrLight.SetCustomValue(clrHeader);
        pColors->m_clrHeaderFace.clrDark.SetCustomValue(clrHeader);
        pColors->m_clrNormalFace.SetCustomValue(clrNormal);
        pColors->m_clrSelectedFace.SetCustomValue(clrSelected);
    };
    // The property page, the client's own, in the Default colours; only its
    // header has two colours of the test's, and its tabs no icons.
    const COLORREF clrOuter = RGB(0, 160, 0), clrInner = RGB(160, 0, 160);
    auto usePropertyPage = [&] {
        pPaintManager->SetAppearance(0);
        pPaintManager->m_bShowIcons = FALSE;
        CZMRTabPaintManager::CColorSet* pColors = pPaintManager->GetColorSet();
        pColors->m_clrHeaderFace.clrLight.SetCustomValue(clrOuter);
        pColors->m_clrHeaderFace.clrDark.SetCustomValue(clrInner);
    };
    CZMRColorManager* pSystem = GetColorManager();
    const COLORREF clrLight = pSystem->GetColor(COLOR_BTNHIGHLIGHT), clrShadow = pSystem->GetColor(COLOR_BTNSHADOW),
                   clrDark = pSystem->GetColor(COLOR_3DDKSHADOW), clrFace = pSystem->GetColor(COLOR_BTNFACE);
    ASSERT_EQ(4u, (std::set<COLORREF>{ clrLight, clrShadow, clrDark, clrFace }.size()));
    const struct
    {
        int nBar, nTab;
    } sides[] = { { zmrBarTop, zmrTabPositionTop }, { zmrBarBottom, zmrTabPositionBottom },
                  { zmrBarLeft, zmrTabPositionLeft }, { zmrBarRight, zmrTabPositionRight } };
    for (const auto& side : sides)
    {
        SCOPED_TRACE(side.nBar);
        useFlat();
        ASSERT_TRUE(m_pBar->SetPosition(side.nBar));
        LayOut();
        CZMRControlTabWorkspace::CControlWorkspace* pStrip = m_pControl->GetWorkspace();
        ASSERT_EQ(side.nTab, pStrip->GetPosition());
        const CRect rcControl = m_pControl->GetRect();
        const BOOL bHorizontal = side.nTab == zmrTabPositionTop || side.nTab == zmrTabPositionBottom;
        // The control stands along its bar: 220 long.
        EXPECT_EQ(220, bHorizontal ? rcControl.Width() : rcControl.Height());
        EXPECT_EQ(rcControl, pStrip->GetControlRect());
        // The header is the band at the bar's side of the control.
        CRect rcHeader = pStrip->GetHeaderRect();
        ASSERT_FALSE(rcHeader.IsRectEmpty());
        switch (side.nTab)
        {
        case zmrTabPositionTop: EXPECT_EQ(rcControl.top, rcHeader.top); break;
        case zmrTabPositionBottom: EXPECT_EQ(rcControl.bottom, rcHeader.bottom); break;
        case zmrTabPositionLeft: EXPECT_EQ(rcControl.left, rcHeader.left); break;
        default: EXPECT_EQ(rcControl.right, rcHeader.right); break;
        }

        CRect rcBar;
        m_pBar->GetClientRect(rcBar);
        CPixelCanvas canvas(rcBar.Width(), rcBar.Height());
        m_pControl->Draw(canvas.DC());
        CZMRTabManagerItem* pLast = nullptr;
        for (int i = 0; i < pStrip->GetItemCount(); i++)
        {
            CZMRTabManagerItem* pItem = pStrip->GetItem(i);
            const CRect rc = pItem->GetRect();
            ASSERT_TRUE(rcHeader.PtInRect(rc.CenterPoint())) << i;
            // Tabs run along the strip: longer along it than across.
            EXPECT_EQ(bHorizontal, rc.Width() > rc.Height()) << i;
            // 3 px in from the tab's start, on its middle line: the face.
            const CPoint pt = bHorizontal ? CPoint(rc.left + 3, rc.CenterPoint().y) : CPoint(rc.CenterPoint().x, rc.top + 3);
            EXPECT_EQ(pItem->IsSelected() ? clrSelected : clrNormal, canvas.Pixel(pt.x, pt.y)) << i;
            pLast = pItem;
        }
        // Past the last tab, one pixel in from the header's outer edge: the header.
        ASSERT_NE(nullptr, pLast);
        CRect rcLast = pLast->GetRect();
        CPoint pt;
        switch (side.nTab)
        {
        case zmrTabPositionTop: pt = CPoint(rcLast.right + 4, rcHeader.top + 1); break;
        case zmrTabPositionBottom: pt = CPoint(rcLast.right + 4, rcHeader.bottom - 2); break;
        case zmrTabPositionLeft: pt = CPoint(rcHeader.left + 1, rcLast.bottom + 4); break;
        default: pt = CPoint(rcHeader.right - 2, rcLast.bottom + 4); break;
        }
        EXPECT_EQ(clrHeader, canvas.Pixel(pt.x, pt.y));

        // The property page turned: light edges on the outer side and at the
        // start, the dark shadow (and the shadow inside it) at the end, and
        // nothing of the tab on its client side: there the selected tab opens
        // into the client in its face, and the others leave what lies on that
        // line past the last tab.
        usePropertyPage();
        LayOut();
        rcHeader = pStrip->GetHeaderRect();
        CPixelCanvas page(rcBar.Width(), rcBar.Height());
        m_pControl->Draw(page.DC());
        const CRect rcLastPage = pLast->GetRect();
        auto pastLast = [&](CPoint pt) {
            return bHorizontal ? CPoint(rcLastPage.right + 4, pt.y) : CPoint(pt.x, rcLastPage.bottom + 4);
        };
        for (int i = 0; i < pStrip->GetItemCount(); i++)
        {
            CZMRTabManagerItem* pItem = pStrip->GetItem(i);
            SCOPED_TRACE(i);
            if (pItem->IsSelected())
            {
                const CTabSides tab = SidesOf(pItem->GetRect(), side.nTab, 2);
                EXPECT_EQ(clrLight, page.Pixel(tab.outer.x, tab.outer.y)) << "outer side";
                EXPECT_EQ(clrLight, page.Pixel(tab.start.x, tab.start.y)) << "start";
                EXPECT_EQ(clrDark, page.Pixel(tab.end.x, tab.end.y)) << "end";
                EXPECT_EQ(clrShadow, page.Pixel(tab.endInner.x, tab.endInner.y)) << "inside the end";
                EXPECT_EQ(clrFace, page.Pixel(tab.client.x, tab.client.y)) << "open into the client";
            }
            else
            {
                const CTabSides tab = SidesOf(pItem->GetRect(), side.nTab, 0);
                EXPECT_EQ(clrLight, page.Pixel(tab.outer.x, tab.outer.y)) << "outer side";
                const CPoint ptBeyond = pastLast(tab.client);
                EXPECT_EQ(page.Pixel(ptBeyond.x, ptBeyond.y), page.Pixel(tab.client.x, tab.client.y)) << "client side";
            }
        }
        // The header's first colour at its outer edge; toward the client the
        // second (two lines out from the tabs' client side, where the client's
        // frame no longer reaches).
        CPoint ptOuter, ptInner = pastLast(SidesOf(rcLastPage, side.nTab, 0).client);
        switch (side.nTab)
        {
        case zmrTabPositionTop:
            ptOuter = pastLast(CPoint(0, rcHeader.top));
            ptInner.y -= 2;
            break;
        case zmrTabPositionBottom:
            ptOuter = pastLast(CPoint(0, rcHeader.bottom - 1));
            ptInner.y += 2;
            break;
        case zmrTabPositionLeft:
            ptOuter = pastLast(CPoint(rcHeader.left, 0));
            ptInner.x -= 2;
            break;
        default:
            ptOuter = pastLast(CPoint(rcHeader.right - 1, 0));
            ptInner.x += 2;
            break;
        }
        EXPECT_PRED2(IsNear, page.Pixel(ptOuter.x, ptOuter.y), clrOuter) << "the header's outer edge";
        EXPECT_PRED3(IsNearer, page.Pixel(ptInner.x, ptInner.y), clrInner, clrOuter) << "the header toward the client";

        // On the sides the caption runs along the tab: its ink, inside the
        // tab's face, reaches further along the strip than any upright line
        // of text is high.
        if (!bHorizontal)
        {
            CZMRTabManagerItem* pFirst = pStrip->GetItem(0);
            CRect rcInside = pFirst->GetRect();
            ASSERT_GT(rcInside.Height(), rcInside.Width());
            rcInside.DeflateRect(3, 3);
            CRect rcInk;
            rcInk.SetRectEmpty();
            for (int y = rcInside.top; y < rcInside.bottom; y++)
                for (int x = rcInside.left; x < rcInside.right; x++)
                    if (page.Pixel(x, y) != clrFace)
                        rcInk.UnionRect(rcInk, CRect(x, y, x + 1, y + 1));
            ASSERT_FALSE(rcInk.IsRectEmpty()) << "no caption";
            CClientDC dc(m_pBar);
            CFont* pOld = dc.SelectObject(pPaintManager->GetFont(FALSE));
            TEXTMETRIC tm;
            dc.GetTextMetrics(&tm);
            dc.SelectObject(pOld);
            EXPECT_GT(rcInk.Height(), tm.tmHeight) << "ink " << rcInk.Width() << " x " << rcInk.Height();
            EXPECT_LT(rcInk.Width(), rcInk.Height());
        }
    }
}

// A floating bar whose controls stand vertical: the strip keeps the upright
// position of every undocked bar, and the control stays upright with it, so
// that its tabs lie inside it.
TEST_F(TabWorkspaceControlTest, OnAVerticalFloatingBarTheControlStaysUprightWithItsStrip)
{
    // A theme that stands the controls of this floating bar vertical.
    class CVerticalTheme : public CTestTheme
    {
    public:
        int GetControlTextDirection(CZMRControl*) override { return 1; }
    };
    Client().SetHostedWorkspace(m_pControl->GetWorkspace());
    m_pBar->CZMRCommandBar::SetPosition(zmrBarFloating);
    m_pBar->SetPaintManager(new CVerticalTheme);
    CClientDC dc(m_pBar);
    const int nHeader = Client().GetPaintManager()->GetAppearanceSet()->GetHeaderExtent(Group(0));
    EXPECT_EQ(CSize(220, nHeader), m_pControl->GetSize(&dc));
    EXPECT_EQ(zmrTabPositionTop, m_pControl->GetWorkspace()->GetPosition());

    // Placed at the size it asks for, the control holds every tab.
    const CRect rcControl(CPoint(4, 4), m_pControl->GetSize(&dc));
    m_pControl->SetRect(rcControl);
    for (CMDIChildWnd* pChild : { m_pOne, m_pTwo })
    {
        const CRect rcTab = Tab(pChild)->GetRect();
        CRect rcInside;
        rcInside.IntersectRect(rcTab, rcControl);
        EXPECT_FALSE(rcTab.IsRectEmpty());
        EXPECT_EQ(rcTab, rcInside) << "tab " << rcTab.left << "," << rcTab.top << " " << rcTab.Width() << " x "
                                   << rcTab.Height();
    }
    m_pBar->SetPaintManager(nullptr);
    m_pBar->CZMRCommandBar::SetPosition(zmrBarTop);
}

// On a bar the hosted strip is the only group: a tab dragged out of it makes
// no group the bar could not show, and the group commands are off.
TEST_F(TabWorkspaceControlTest, OnABarTabsAreOnlyReordered)
{
    Client().SetHostedWorkspace(m_pControl->GetWorkspace());
    LayOut();
    Client().EnableReorder(TRUE);
    for (int nCommand = ZMR_ID_WORKSPACE_PREVIOUS_GROUP; nCommand <= ZMR_ID_WORKSPACE_NEW_GROUP_RIGHT; nCommand++)
        EXPECT_FALSE(Client().IsGroupCommandEnabled(nCommand, nullptr)) << nCommand;
    EXPECT_TRUE(Client().ExecuteGroupCommand(ZMR_ID_WORKSPACE_NEW_GROUP_BELOW));
    EXPECT_EQ(1, Client().GetWorkspaceCount());
    Client().MoveItemToGroup(Tab(m_pOne), Group(0), CZMRTabClientWnd::dropNewRight);
    EXPECT_EQ(1, Client().GetWorkspaceCount());
    EXPECT_EQ(TabList({ L"One", L"[Two]" }), Tabs(0));

    // Out of the bar into the middle of the client, and back into the strip.
    CPoint ptOne = Tab(m_pOne)->GetRect().CenterPoint(), ptTwo = Tab(m_pTwo)->GetRect().CenterPoint();
    m_pBar->ClientToScreen(&ptOne);
    m_pBar->ClientToScreen(&ptTwo);
    CRect rcClient;
    Client().GetClientRect(rcClient);
    CPoint ptMiddle = rcClient.CenterPoint();
    Client().ClientToScreen(&ptMiddle);
    BOOL bFeedback = FALSE;
    CInputScript script;
    script.PressAndPlay(ptOne, { MoveTo(ptMiddle), Check([&] { bFeedback |= Client().IsFeedbackShown(); }),
                                 MoveTo(CPoint(ptMiddle.x + 40, ptMiddle.y + 40)),
                                 Check([&] { bFeedback |= Client().IsFeedbackShown(); }), Do(CInputStep::release),
                                 Key(VK_ESCAPE, true), Key(VK_ESCAPE, false) },
                        nullptr);
    CTabClientHost::Pump();
    EXPECT_FALSE(bFeedback);
    EXPECT_EQ(1, Client().GetWorkspaceCount());
    EXPECT_EQ(TabList({ L"[One]", L"Two" }), Tabs(0));
    script.PressAndPlay(ptOne, { MoveTo(ptTwo), Do(CInputStep::release) }, nullptr);
    CTabClientHost::Pump();
    EXPECT_EQ(TabList({ L"Two", L"[One]" }), Tabs(0));
}

TEST(TabWorkspaceControlRecord, FoundByNameAndCopiedWithItsLength)
{
    CRuntimeClass* pClass = CRuntimeClass::FromName("CZMRControlTabWorkspace");
    ASSERT_NE(nullptr, pClass);
    EXPECT_EQ(0x80000021u, pClass->m_wSchema);
    EXPECT_STREQ("CZMRControlButton", pClass->m_pBaseClass->m_lpszClassName);

    auto* pControl = static_cast<CZMRControlTabWorkspace*>(pClass->CreateObject());
    ASSERT_TRUE(pControl->IsKindOf(RUNTIME_CLASS(CZMRControlTabWorkspace)));
    EXPECT_EQ(220, pControl->GetDefaultLength());
    pControl->SetDefaultLength(300);
    CZMRControl* pClone = pControl->Clone();
    ASSERT_TRUE(pClone->IsKindOf(RUNTIME_CLASS(CZMRControlTabWorkspace)));
    EXPECT_EQ(300, static_cast<CZMRControlTabWorkspace*>(pClone)->GetDefaultLength());
    pClone->InternalRelease();
    pControl->InternalRelease();
}

// The program takes the control off its bar from inside a drag on its strip
// (in a timer's callback): the drag ends there and offers no drop, the
// control goes once the click is done, and the tabs are back in the client.
TEST_F(TabWorkspaceControlTest, TakenOffItsBarDuringADragTheControlEndsIt)
{
    m_pBar->GetControls()->RemoveAt(m_pControl->GetIndex());
    m_pControl = static_cast<CZMRControlTabWorkspace*>(
        m_pBar->GetControls()->AddControl(new CGuarded<CZMRControlTabWorkspace>));
    Client().SetHostedWorkspace(m_pControl->GetWorkspace());
    LayOut();
    Client().EnableReorder(TRUE);
    CPoint ptOne = Tab(m_pOne)->GetRect().CenterPoint();
    m_pBar->ClientToScreen(&ptOne);
    CRect rcClient;
    Client().GetClientRect(rcClient);
    CPoint ptMiddle = rcClient.CenterPoint();
    Client().ClientToScreen(&ptMiddle);
    bool bInDrag = false, bAfter = true;
    BOOL bFeedback = FALSE;
    CInputScript script;
    script.PressAndPlay(ptOne,
                        { MoveTo(CPoint(ptOne.x + 2, ptOne.y)), Check([&] {
                              bInDrag = ::GetCapture() == m_pBar->GetSafeHwnd();
                              m_pBar->GetControls()->RemoveAt(m_pControl->GetIndex());
                          }),
                          MoveTo(ptMiddle), Check([&] {
                              bAfter = ::GetCapture() == m_pBar->GetSafeHwnd();
                              bFeedback = Client().IsFeedbackShown();
                          }),
                          Do(CInputStep::release) },
                        nullptr);
    CTabClientHost::Pump();
    m_pControl = nullptr;
    EXPECT_TRUE(bInDrag);
    EXPECT_FALSE(bAfter) << "the drag went on after its strip left the client";
    EXPECT_FALSE(bFeedback);
    EXPECT_EQ(0, CZMRMouseManager::GetThreadMouseManager()->GetTrackedCount());
    EXPECT_EQ(nullptr, Client().GetHostedWorkspace());
    ASSERT_EQ(1, Client().GetWorkspaceCount());
    EXPECT_EQ(2, Group(0)->GetItemCount());
}

// A timer destroys the frame, and the tab client with it, during a drag on
// the bar's strip: the drag and the control's click stop there and leave the
// client that went alone.
TEST_F(TabWorkspaceControlGuardedTest, AFrameATimerDestroysDuringADragOnTheBarsStripEndsIt)
{
    Client().SetHostedWorkspace(m_pControl->GetWorkspace());
    LayOut();
    Client().EnableReorder(TRUE);
    CPoint ptOne = Tab(m_pOne)->GetRect().CenterPoint();
    m_pBar->ClientToScreen(&ptOne);
    const HWND hWndFrame = m_pHost->GetSafeHwnd();
    const HWND hWndBar = m_pBar->GetSafeHwnd();
    bool bInDrag = false;
    CInputScript script;
    script.PressAndPlay(ptOne,
                        { MoveTo(CPoint(ptOne.x + 2, ptOne.y)), Check([&] {
                              bInDrag = ::GetCapture() == hWndBar;
                              m_pHost->DestroyWindow();
                              m_pHost = nullptr;
                          }),
                          MoveTo(CPoint(ptOne.x + 30, ptOne.y)), Do(CInputStep::release) },
                        nullptr);
    CTabClientHost::Pump();
    EXPECT_TRUE(bInDrag);
    EXPECT_FALSE(::IsWindow(hWndFrame));
    EXPECT_EQ(nullptr, m_pControl->GetWorkspace()->GetClient());
    EXPECT_EQ(0, m_guard.AccessViolations()) << m_guard.FirstFaultAt();
}

namespace
{
// A program's frame whose close takes its bars away with their manager
// before its window goes; it records whether the strip on the bar still
// held the mouse then.
WNDPROC g_pfnFrameProc = nullptr;
CZMRBarManager* g_pClosingManager = nullptr;
HWND g_hWndDragBar = nullptr;
bool g_bClosedInDrag = false;
LRESULT CALLBACK CloseWithBars(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != WM_CLOSE || !g_pClosingManager)
        return ::CallWindowProcW(g_pfnFrameProc, hWnd, message, wParam, lParam);
    g_bClosedInDrag = ::GetCapture() == g_hWndDragBar;
    delete g_pClosingManager;
    g_pClosingManager = nullptr;
    ::DestroyWindow(hWnd);
    return 0;
}
}

// Alt+F4 pressed during a drag on the strip of a bar that the frame's
// manager holds: the frame closes from inside the drag, its bars going with
// their manager first, and the drag, the control's click and the bar's press
// end there, reading nothing of the bar, the manager, the client or the
// frame.
TEST(TabWorkspaceControlFrameCloses, ByAltF4DuringADragOnTheBarsStrip)
{
    AllocationFaults::FreedMemoryGuard guard;
    CTabClientFixture f;
    g_pClosingManager = new CZMRBarManager;
    g_pClosingManager->Attach(f.m_pHost);
    CZMRToolBar* pBar = g_pClosingManager->AddToolBar(L"Tabs", 1);
    ASSERT_NE(nullptr, pBar);
    auto* pControl =
        static_cast<CZMRControlTabWorkspace*>(pBar->GetControls()->AddControl(new CZMRControlTabWorkspace));
    CMDIChildWnd* pOne = f.AddChild(L"One");
    f.AddChild(L"Two");
    f.Client().SetHostedWorkspace(pControl->GetWorkspace());
    f.Client().EnableReorder(TRUE);
    pBar->OnRecalcLayout();
    f.m_pHost->RecalcLayout();
    CTabClientHost::Pump();
    ASSERT_EQ(pControl->GetWorkspace(), f.Group(0));
    CPoint ptOne = f.Tab(pOne)->GetRect().CenterPoint();
    pBar->ClientToScreen(&ptOne);
    const HWND hWndFrame = f.m_pHost->GetSafeHwnd();
    g_hWndDragBar = pBar->GetSafeHwnd();
    g_bClosedInDrag = false;
    g_pfnFrameProc = reinterpret_cast<WNDPROC>(
        ::SetWindowLongPtrW(hWndFrame, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&CloseWithBars)));
    CInputScript script;
    script.PressAndPlay(ptOne,
                        {MoveTo(CPoint(ptOne.x + 2, ptOne.y)), Key(VK_MENU, true), Key(VK_F4, true),
                         Key(VK_F4, false), Key(VK_MENU, false)},
                        nullptr);
    CTabClientHost::Pump();
    const bool bClosed = !::IsWindow(hWndFrame);
    if (bClosed)
        f.m_pHost = nullptr;
    else
        delete g_pClosingManager;
    g_pClosingManager = nullptr;
    EXPECT_TRUE(bClosed);
    EXPECT_TRUE(g_bClosedInDrag) << "the frame closed after the drag";
    EXPECT_EQ(nullptr, ::GetCapture());
    EXPECT_EQ(0, guard.AccessViolations()) << guard.FirstFaultAt();
}
