// Ribbon groups on a ribbon: their controls kept before the option button,
// shown with their tab, reduced and collapsed as the ribbon narrows, drawn,
// and saved with their tab.
#include "CRibbonHost.h"
#include "CZMRRibbonBar.h"
#include "CZMRRibbonControlTab.h"
#include "CZMRRibbonGroup.h"
#include "CZMRRibbonGroups.h"
#include "CZMRRibbonTab.h"
#include "CZMRRibbonTheme.h"
#include "CZMRControlAction.h"
#include "CZMRControlActions.h"
#include "CZMRBarManager.h"
#include "CZMRControlButton.h"
#include "CZMRControlGallery.h"
#include "CZMRControlGalleryItems.h"
#include "CZMRControls.h"
#include "CZMRPropExchangeArchive.h"
#include "MemoryPropStore.h"
#include "tests/core/ArchiveStreams.h"
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace
{
// Flat colours for the group parts, so that one pixel tells what was drawn.
const COLORREF kGroupColors[] = {RGB(200, 40, 40), RGB(40, 200, 40), RGB(40, 40, 200)};
// Caption strip colour. The pictures test reads it two pixels above a group's bottom edge, and it
// differs from all three group colours, so a hit can only come from the caption fill.
const COLORREF kCaptionColor = RGB(250, 220, 0);
// Collapsed-group button colour. The pictures test expects it near both the top and the bottom of
// a collapsed group's left edge, where the group fills are missing.
const COLORREF kPopupColor = RGB(255, 0, 255);
// Every collapsed-group button reports this size, so the narrowing test expects a collapsed
// group's width to be its cx of 48.
const CSize kPopupSize(48, 70);

// The ribbon theme with its group client, caption and collapsed-group
// button drawn as flat colours.
class CFlatGroupTheme : public CZMRRibbonTheme
{
public:
    // Collapsed groups paint nothing here, so only the magenta popup button shows where they
    // stand. Otherwise the group rectangle takes a colour picked by index modulo 3 (a fourth group
    // would repeat the first's red). The caption is filled second, so it wins where the two
    // rectangles overlap.
    void DrawGroup(CDC* pDC, CZMRRibbonGroup* pGroup) override
    {
        if (pGroup->IsCollapsed())
            return;
        CRect rc = pGroup->GetRect();
        pDC->FillSolidRect(rc, kGroupColors[pGroup->GetIndex() % 3]);
        pDC->FillSolidRect(pGroup->GetCaptionRect(), kCaptionColor);
    }
    // Records the control only on real drawing passes (bDraw true) and only for controls that
    // belong to a ribbon group. Sizing and drawing are still left to the base theme, and measuring
    // passes add nothing to the list.
    CSize DrawSeparator(CDC* pDC, CZMRCommandBar* pBar, CZMRControl* pControl, BOOL bDraw) override
    {
        if (bDraw && pControl->GetRibbonGroup())
            m_separators.push_back(pControl);
        return CZMRRibbonTheme::DrawSeparator(pDC, pBar, pControl, bDraw);
    }
    // Forces the button to kPopupSize through the in-out szButton, whatever the caller passed in.
    // On drawing passes it also fills the button's rectangle with magenta, and it returns the same
    // size for measuring and drawing.
    CSize DrawGroupPopupButton(CSize& szButton, CDC* pDC, CZMRControl* pButton, BOOL bDraw) override
    {
        szButton = kPopupSize;
        if (bDraw)
            pDC->FillSolidRect(pButton->GetRect(), kPopupColor);
        return szButton;
    }

    // The group controls a separator was drawn in front of.
    std::vector<CZMRControl*> m_separators;
};

// Builds a group with a caption and id and appends it to the tab's group list, where index -1
// means last. Callers use the pointer InsertAt returns.
CZMRRibbonGroup* AddGroup(CZMRRibbonTab* pTab, LPCTSTR lpszCaption, int nId)
{
    CZMRRibbonGroup* pGroup = new CZMRRibbonGroup;
    pGroup->SetCaption(lpszCaption);
    pGroup->SetId(nId);
    return pTab->GetGroups()->InsertAt(-1, pGroup);
}

// Inserts a button at nIndex, where -1 appends and an index past the end also lands last. The
// group is handed a source button and returns the control it keeps. The source's own reference is
// dropped with InternalRelease right after, so callers use only the returned pointer.
CZMRControl* AddButton(CZMRRibbonGroup* pGroup, int nId, LPCTSTR lpszCaption, int nIndex = -1)
{
    CZMRControlButton* pSource = new CZMRControlButton;
    pSource->SetID(nId);
    pSource->SetCaption(lpszCaption);
    CZMRControl* pControl = pGroup->InsertControl(pSource, nIndex);
    pSource->InternalRelease();
    return pControl;
}

// Each test starts with a 1000 by 400 host using the flat theme and two tabs, both laid out with
// Home selected. Home holds three groups of 6, 4 and 5 buttons. Insert holds one group with a
// single button.
class RibbonGroups : public testing::Test
{
protected:
    void SetUp() override
    {
        // The host takes the theme object, and tests reach it later through PaintManager and cast
        // it back to CFlatGroupTheme.
        m_pHost.reset(CRibbonHost::Create({0, 0, 1000, 400}, new CFlatGroupTheme));
        ASSERT_TRUE(m_pHost);
        m_pRibbon = m_pHost->Ribbon();
        // Narrow frames still show the ribbon, so that groups can collapse.
        m_pRibbon->SetMinimumFrameSize(100);
        // The tab ids are 1 and 2, but SelectTab goes by index: Home is 0 and Insert is 1.
        m_pHome = m_pRibbon->InsertTab(-1, L"&Home", 1);
        m_pInsert = m_pRibbon->InsertTab(-1, L"Insert", 2);
        // Three groups of six, four and five buttons on the first tab.
        const int nButtons[] = {6, 4, 5};
        for (int g = 0; g < 3; g++)
        {
            CString strCaption;
            strCaption.Format(L"Group %d", g);
            // Group ids are 100, 101 and 102, and each group's option button carries its group's
            // id, as the first test checks.
            CZMRRibbonGroup* pGroup = AddGroup(m_pHome, strCaption, 100 + g);
            for (int i = 0; i < nButtons[g]; i++)
            {
                CString strButton;
                strButton.Format(L"Button %d%d", g, i);
                // Button ids are 1000 + 10*g + i, so group 1's third button is 1012. Ids stay
                // distinct across groups while no group has more than ten buttons.
                AddButton(pGroup, 1000 + 10 * g + i, strButton);
            }
        }
        // Insert gets the Tables group (id 200) with one Table button (id 2000). This gives
        // tab-switching and loading tests a second tab with controls of its own.
        AddButton(AddGroup(m_pInsert, L"Tables", 200), 2000, L"Table");
        // Selecting Home before the first layout shows its controls and hides Insert's by tab.
        m_pRibbon->SelectTab(0);
        m_pHost->Layout();
    }

    // Destroying the host ends each test, and the raw tab and ribbon pointers below point into it.
    void TearDown() override { m_pHost.reset(); }

    // Changes only the frame width: height stays 400, and position and z-order are kept. It then
    // lays out, so groups are reduced or collapsed for the new width before the test reads them.
    void SetFrameWidth(int nWidth)
    {
        m_pHost->Frame()->SetWindowPos(nullptr, 0, 0, nWidth, 400, SWP_NOZORDER | SWP_NOMOVE);
        m_pHost->Layout();
    }

    // Home tab groups by index, 0 to 2.
    CZMRRibbonGroup* Group(int nIndex) const { return m_pHome->GetGroups()->GetAt(nIndex); }

    // The button styles of a group's controls: L, M or S per control; "-"
    // for a hidden one.
    std::string Styles(CZMRRibbonGroup* pGroup) const
    {
        std::string s;
        for (int i = 0; i < pGroup->GetCount(); i++)
        {
            CZMRControl* pControl = pGroup->GetAt(i);
            const int nStyle = pControl->GetStyle();
            // Hidden takes precedence over style, so a collapsed group reads as all dashes. '?'
            // marks any style outside the three mapped ones.
            s += !pControl->IsVisible() ? '-' : nStyle == zmrButtonIconAndCaptionBelow ? 'L'
                : nStyle == zmrButtonIconAndCaption ? 'M' : nStyle == zmrButtonIcon ? 'S' : '?';
        }
        return s;
    }

    // Moves a ribbon point into frame coordinates by adding the ribbon's top-left in the frame,
    // then indexes the row-major capture as y * width + x. For a ribbon at (0, 30) in a 1000-wide
    // capture, point (5, 2) reads index 32 * 1000 + 5 = 32005.
    COLORREF PixelInRibbon(const std::vector<COLORREF>& pixels, CSize sz, CPoint pt) const
    {
        const CPoint ptFrame = pt + m_pHost->RibbonRectInFrame().TopLeft();
        return pixels[size_t(ptFrame.y) * sz.cx + ptFrame.x];
    }

    std::unique_ptr<CRibbonHost> m_pHost;
    CZMRRibbonBar* m_pRibbon = nullptr;
    CZMRRibbonTab* m_pHome = nullptr;
    CZMRRibbonTab* m_pInsert = nullptr;
};

// A group's controls form one unbroken run of the ribbon's control list that ends just before the
// group's option button. Group index, list order and owner link stay in step through insertion and
// removal.
TEST_F(RibbonGroups, ControlsStandTogetherBeforeTheOptionButton)
{
    CZMRRibbonGroup* pGroup = Group(1);
    CZMRControls* pControls = m_pRibbon->GetControls();
    // The option button's position in the ribbon list anchors the run: with four controls, group
    // control i sits at nOption - 4 + i.
    const int nOption = pGroup->GetOptionButton()->GetIndex();
    ASSERT_EQ(4, pGroup->GetCount());
    for (int i = 0; i < 4; i++)
    {
        EXPECT_EQ(pControls->GetAt(nOption - 4 + i), pGroup->GetAt(i)) << i;
        EXPECT_EQ(i, pGroup->IndexOf(pGroup->GetAt(i)));
        EXPECT_EQ(pGroup, pGroup->GetAt(i)->GetRibbonGroup());
    }
    EXPECT_EQ(100 + 1, pGroup->GetOptionButton()->GetID());
    // A control owned by another group is not found and gives -1.
    EXPECT_EQ(-1, pGroup->IndexOf(Group(0)->GetAt(0)));

    // Inserted at the front and past the end, removed from the middle.
    CZMRControl* pFirst = AddButton(pGroup, 1100, L"First", 0);
    // Index 99 is past the end of the five-control group, so the button is appended as index 5.
    CZMRControl* pLast = AddButton(pGroup, 1101, L"Last", 99);
    EXPECT_EQ(0, pGroup->IndexOf(pFirst));
    EXPECT_EQ(5, pGroup->IndexOf(pLast));
    EXPECT_EQ(pControls->GetAt(pGroup->GetOptionButton()->GetIndex() - 1), pLast);
    const int nCount = pControls->GetCount();
    // Removing index 2 takes one control out of both the group and the ribbon list. Index 17 is
    // out of range and changes nothing, so the group goes from six controls to five and the ribbon
    // count drops by one.
    pGroup->RemoveAt(2);
    pGroup->RemoveAt(17);
    EXPECT_EQ(5, pGroup->GetCount());
    EXPECT_EQ(nCount - 1, pControls->GetCount());
    // pFirst is still the group's first control, five places before the option button.
    EXPECT_EQ(pControls->GetAt(pGroup->GetOptionButton()->GetIndex() - 5), pFirst);
}

// Group buttons get actions only if the manager keeps actions when the group is added, so groups
// built in SetUp have none.
TEST_F(RibbonGroups, AManagerThatKeepsActionsBindsTheGroupsButtons)
{
    EXPECT_EQ(nullptr, Group(0)->GetOptionButton()->GetAction()) << "actions are off";

    m_pHost->Manager()->EnableActions(TRUE);
    CZMRRibbonGroup* pGroup = AddGroup(m_pInsert, L"Illustrations", 500);
    // The option and popup buttons share one action, which takes the group's id and caption.
    CZMRControlAction* pAction = pGroup->GetOptionButton()->GetAction();
    ASSERT_TRUE(pAction);
    EXPECT_EQ(pAction, pGroup->GetPopupButton()->GetAction());
    EXPECT_EQ(500, pAction->GetID());
    EXPECT_EQ(CString(L"Illustrations"), pAction->GetCaption());

    // An action with a caption of its own keeps it.
    m_pHost->Manager()->GetActions()->FindOrAdd(501)->SetCaption(L"Media");
    // Id 501 already carries the caption Media before the Video group is added, so the group's
    // caption does not overwrite it.
    EXPECT_EQ(CString(L"Media"), AddGroup(m_pInsert, L"Video", 501)->GetPopupButton()->GetAction()->GetCaption());
}

// Tab switching hides controls with a dedicated flag bit. The unselected tab's controls carry
// zmrHideRibbonTab, the selected tab's do not, and SelectTab swaps the bits.
TEST_F(RibbonGroups, ControlsOfTheOtherTabsAreHidden)
{
    CZMRControl* pHomeButton = Group(0)->GetAt(0);
    CZMRControl* pInsertButton = m_pInsert->GetGroups()->GetAt(0)->GetAt(0);
    EXPECT_EQ(0u, pHomeButton->GetHideFlags() & zmrHideRibbonTab);
    EXPECT_NE(0u, pInsertButton->GetHideFlags() & zmrHideRibbonTab);
    EXPECT_TRUE(Group(0)->IsShown());
    EXPECT_FALSE(m_pInsert->GetGroups()->GetAt(0)->IsShown());

    m_pRibbon->SelectTab(1);
    EXPECT_NE(0u, pHomeButton->GetHideFlags() & zmrHideRibbonTab);
    EXPECT_EQ(0u, pInsertButton->GetHideFlags() & zmrHideRibbonTab);
}

TEST_F(RibbonGroups, RemovingATabsGroupsTakesTheirControlsOffTheRibbon)
{
    // This count is taken while both tabs still hold their groups.
    const int nBefore = m_pRibbon->GetControls()->GetCount();
    // Fifteen buttons and two buttons per group go.
    m_pHome->GetGroups()->RemoveAll();
    // 6 + 4 + 5 buttons plus an option and a popup button for each of the three groups gives 21
    // controls removed.
    EXPECT_EQ(nBefore - 15 - 6, m_pRibbon->GetControls()->GetCount());
    // Every control left either belongs to no group or to a group of the Insert tab.
    for (int i = 0; i < m_pRibbon->GetControls()->GetCount(); i++)
    {
        CZMRRibbonGroup* pGroup = m_pRibbon->GetControls()->GetAt(i)->GetRibbonGroup();
        EXPECT_TRUE(!pGroup || pGroup->GetTab() == m_pInsert) << i;
    }
}

TEST_F(RibbonGroups, GroupsShrinkStepByStepAsTheRibbonNarrows)
{
    // Wide: every button medium in columns of three, the groups 7 apart from x = 4.
    EXPECT_EQ("MMMMMM", Styles(Group(0)));
    EXPECT_EQ("MMMM", Styles(Group(1)));
    EXPECT_EQ("MMMMM", Styles(Group(2)));
    // The first group starts 4 pixels into the band, and neighbours are 2 pixels apart. rcWide
    // keeps the widest rectangle for comparison after widening again.
    EXPECT_EQ(4, Group(0)->GetRect().left);
    EXPECT_EQ(Group(0)->GetRect().right + 2, Group(1)->GetRect().left);
    EXPECT_EQ(Group(1)->GetRect().right + 2, Group(2)->GetRect().left);
    const CRect rcWide = Group(0)->GetRect();

    // Each frame width against what the groups give up: columns of medium
    // buttons turn small, the last group first, then groups collapse.
    const struct
    {
        // Width passed to SetFrameWidth.
        int nFrameWidth;
        // Expected Styles strings for groups 0, 1 and 2 at that width.
        const char* styles[3];
    } steps[] = {
        {400, {"MMMMMM", "MMMM", "MMMMM"}},
        {350, {"MMMMMM", "SSSM", "SSSMM"}},
        {300, {"MMMSSS", "SSSM", "SSSMM"}},
        {260, {"SSSSSS", "SSSM", "SSSMM"}},
        {220, {"SSSSSS", "SSSM", "-----"}},
        {200, {"SSSSSS", "----", "-----"}},
        {150, {"------", "----", "-----"}},
    };
    // The steps run from wide to narrow within one test, checking all three groups after each
    // layout.
    for (const auto& step : steps)
    {
        SetFrameWidth(step.nFrameWidth);
        for (int g = 0; g < 3; g++)
        {
            EXPECT_EQ(step.styles[g], Styles(Group(g))) << step.nFrameWidth << " group " << g;
            // A group must report collapsed exactly when its first control reads as hidden.
            EXPECT_EQ(step.styles[g][0] == '-', Group(g)->IsCollapsed()) << step.nFrameWidth << " group " << g;
        }
        // Until every group is collapsed the groups fit the band less its margins.
        const int nTotal = Group(2)->GetRect().right - Group(0)->GetRect().left;
        if (step.nFrameWidth > 150)
        {
            // The band width minus 10 pixels is the limit the span must stay within.
            EXPECT_LE(nTotal, m_pRibbon->GetGroupsRect().Width() - 10) << step.nFrameWidth;
        }
    }

    // A collapsed group is its button, over the group's whole rectangle.
    CZMRControl* pPopup = Group(2)->GetPopupButton();
    EXPECT_TRUE(pPopup->IsVisible());
    EXPECT_EQ(Group(2)->GetRect(), pPopup->GetRect());
    // Its width is kPopupSize.cx, 48, the size the theme forces.
    EXPECT_EQ(kPopupSize.cx, Group(2)->GetRect().Width());

    // And back: a wide ribbon starts again from the widest form.
    SetFrameWidth(1000);
    EXPECT_FALSE(Group(2)->IsCollapsed());
    EXPECT_FALSE(pPopup->IsVisible());
    EXPECT_EQ("MMMMM", Styles(Group(2)));
    // Group 0's rectangle matches the one taken before narrowing, so no reduction carries over.
    EXPECT_EQ(rcWide, Group(0)->GetRect());
}

// Of the three begin-group flags set, only group 0's fourth control gets a separator. A group's
// first control gets none, and group 1 has controls grouping on.
TEST_F(RibbonGroups, SeparatorsStandBeforeGroupBeginsExceptInGroupedRows)
{
    CZMRControl* pBegin = Group(0)->GetAt(3);
    pBegin->SetBeginGroup(TRUE);
    Group(0)->GetAt(0)->SetBeginGroup(TRUE);   // the first control: no separator
    Group(1)->GetAt(2)->SetBeginGroup(TRUE);
    Group(1)->SetControlsGrouping(TRUE);
    // Recalculation is requested and then the host lays out, as the other tests do after changing
    // group settings.
    m_pRibbon->OnRecalcLayout();
    m_pHost->Layout();
    auto* pTheme = static_cast<CFlatGroupTheme*>(m_pHost->PaintManager());
    // The list is cleared after layout, so only separators drawn by the paint below are counted.
    pTheme->m_separators.clear();
    // The bar's own painting into a bitmap.
    CClientDC dcWindow(m_pRibbon);
    CDC dc;
    dc.CreateCompatibleDC(&dcWindow);
    CRect rcClient;
    m_pRibbon->GetClientRect(&rcClient);
    CBitmap bitmap;
    bitmap.CreateCompatibleBitmap(&dcWindow, rcClient.Width(), rcClient.Height());
    CBitmap* pOld = dc.SelectObject(&bitmap);
    // WM_PRINTCLIENT makes the bar paint its client area into the memory DC that holds the bitmap.
    // The old bitmap is selected back before the DC is destroyed.
    m_pRibbon->SendMessage(WM_PRINTCLIENT, WPARAM(dc.GetSafeHdc()), PRF_CLIENT);
    dc.SelectObject(pOld);
    // Exactly one separator must be recorded, and it must be in front of pBegin.
    EXPECT_EQ(std::vector<CZMRControl*>({pBegin}), pTheme->m_separators);
}

// A gallery that is not resizable stays 120 wide. Once made resizable, it widens to show all ten
// 20-pixel items plus its left and right borders.
TEST_F(RibbonGroups, AResizableGalleryGrowsIntoSpareRoom)
{
    CZMRRibbonGroup* pGroup = AddGroup(m_pRibbon->InsertTab(-1, L"Design", 3), L"Styles", 300);
    CZMRControlGallery* pSource = new CZMRControlGallery;
    // As with AddButton, the group returns the control it keeps from a source, whose reference is
    // then released.
    auto* pGallery = static_cast<CZMRControlGallery*>(pGroup->InsertControl(pSource, -1));
    pSource->InternalRelease();
    ASSERT_TRUE(pGallery);
    // Ten items of 20 pixels.
    CZMRControlAction* pAction = new CZMRControlAction;
    CZMRControlGalleryItems* pItems = new CZMRControlGalleryItems;
    pItems->SetItemSize(CSize(20, 20));
    for (int i = 0; i < 10; i++)
        pItems->AddItem(4000 + i);
    pAction->SetItems(pItems);
    pGallery->SetAction(pAction);
    // Design is tab index 2.
    m_pRibbon->SelectTab(2);
    m_pHost->Layout();
    const int nWidth = pGallery->GetRect().Width();
    EXPECT_EQ(120, nWidth) << "not resizable";

    pGallery->SetResizable(TRUE);
    m_pRibbon->OnRecalcLayout();
    m_pHost->Layout();
    CRect rcBorders;
    pGallery->GetBorders(rcBorders);
    // With ten items of 20 and, say, left and right borders of 3, the expected width is 200 + 6 =
    // 206.
    EXPECT_EQ(10 * 20 + rcBorders.left + rcBorders.right, pGallery->GetRect().Width()) << "every item shows";

    // The action is detached from the gallery before this test's reference to it is released.
    pGallery->SetAction(nullptr);
    pAction->InternalRelease();
}

// The option button exists but stays hidden by the generic flag until ShowOptionButton. Once
// shown, it sits in the group's bottom-right corner, sized by the caption height.
TEST_F(RibbonGroups, TheOptionButtonSitsInTheCaptionCorner)
{
    CZMRControl* pOption = Group(1)->GetOptionButton();
    EXPECT_FALSE(pOption->IsVisible());
    EXPECT_NE(0u, pOption->GetHideFlags() & zmrHideGeneric) << "not wanted";

    Group(1)->ShowOptionButton(TRUE);
    m_pRibbon->OnRecalcLayout();
    m_pHost->Layout();
    const int nCaption = static_cast<CZMRRibbonTheme*>(m_pHost->PaintManager())->GetGroupCaptionHeight();
    const CRect rc = Group(1)->GetRect();
    EXPECT_TRUE(pOption->IsVisible());
    // For caption height h and group rect rc, the button spans x from rc.right - h - 1 to rc.right
    // - 3 and y from rc.bottom - h to rc.bottom - 3. With h = 20 and rc = (0, 0, 100, 90) that
    // gives (79, 70, 97, 87).
    EXPECT_EQ(CRect(rc.right - nCaption - 1, rc.bottom - nCaption, rc.right - 3, rc.bottom - 3), pOption->GetRect());
    EXPECT_EQ(Group(1)->GetId(), pOption->GetID());

    // A collapsed group hides it as a group without room.
    SetFrameWidth(200);
    ASSERT_TRUE(Group(1)->IsCollapsed());
    EXPECT_FALSE(pOption->IsVisible());
    // When its group collapses, the button is hidden by the wrap flag, which is separate from the
    // generic flag that ShowOptionButton cleared.
    EXPECT_NE(0u, pOption->GetHideFlags() & zmrHideWrap);
}

// Saves a picture at each width and checks two pixels of each group in view against the flat
// theme's colours.
TEST_F(RibbonGroups, PicturesAtThreeWidths)
{
    const struct
    {
        LPCWSTR name;
        int nWidth;
    } widths[] = {{L"ribbon_groups_wide.png", 1000}, {L"ribbon_groups_reduced.png", 300}, {L"ribbon_groups_collapsed.png", 200}};
    for (const auto& w : widths)
    {
        SetFrameWidth(w.nWidth);
        // SavePicture writes a file named by w.name, and the pixel checks use a separate capture.
        m_pHost->SavePicture(w.name);
        CSize sz;
        const std::vector<COLORREF> pixels = m_pHost->CaptureFrame(sz);
        for (int g = 0; g < 3; g++)
        {
            CZMRRibbonGroup* pGroup = Group(g);
            const CRect rc = pGroup->GetRect();
            if (rc.left >= m_pRibbon->GetGroupsRect().right - 6)
                continue;    // scrolled out of view
            // The group's left edge column below its controls and above its
            // caption shows the group (or the collapsed button).
            const CPoint ptCaption(rc.left + 1, rc.bottom - 2);
            const CPoint ptClient(rc.left + 1, rc.top + 1);
            // A collapsed group shows magenta at both points. Otherwise the group colour is
            // expected above and the caption colour below.
            if (pGroup->IsCollapsed())
            {
                EXPECT_EQ(kPopupColor, PixelInRibbon(pixels, sz, ptClient)) << w.nWidth << " group " << g;
                EXPECT_EQ(kPopupColor, PixelInRibbon(pixels, sz, ptCaption)) << w.nWidth << " group " << g;
            }
            else
            {
                EXPECT_EQ(kGroupColors[g], PixelInRibbon(pixels, sz, ptClient)) << w.nWidth << " group " << g;
                EXPECT_EQ(kCaptionColor, PixelInRibbon(pixels, sz, ptCaption)) << w.nWidth << " group " << g;
            }
        }
    }
    // After the last width, 200, group 2 is collapsed, matching the narrowing table.
    EXPECT_TRUE(Group(2)->IsCollapsed());
}

// ------------------------------------------------------------ persistence

// Saves the first tab's groups and loads them into the second tab.
void RoundTripGroups(CZMRRibbonTab* pFrom, CZMRRibbonTab* pTo, BOOL bArchive)
{
    // Archive mode stores through a CArchive into bytes and loads from them. The other mode writes
    // property entries into a shared Data with a saver and reads them back with a loader over the
    // same Data. In both modes the load replaces pTo's groups.
    if (bArchive)
    {
        const ArchiveStreams::Bytes bytes = ArchiveStreams::Store([&](CArchive& ar) {
            CZMRPropExchangeArchive px(ar);
            pFrom->GetGroups()->DoPropExchange(&px);
        });
        ArchiveStreams::Load(bytes, [&](CArchive& ar) {
            CZMRPropExchangeArchive px(ar);
            pTo->GetGroups()->DoPropExchange(&px);
        });
        return;
    }
    CMemoryPropStore::Data data;
    CMemoryPropStore saver(&data, FALSE);
    pFrom->GetGroups()->DoPropExchange(&saver);
    CMemoryPropStore loader(&data, TRUE);
    pTo->GetGroups()->DoPropExchange(&loader);
}

// Non-default settings on each group and one begin-group flag must survive the trip. The load runs
// once by archive and once by property store, each time replacing Insert's groups.
TEST_F(RibbonGroups, GroupsRoundTrip)
{
    Group(1)->ShowOptionButton(TRUE);
    Group(1)->SetControlsGrouping(TRUE);
    Group(2)->SetVisible(FALSE);
    Group(0)->GetAt(3)->SetBeginGroup(TRUE);
    for (BOOL bArchive : {TRUE, FALSE})
    {
        RoundTripGroups(m_pHome, m_pInsert, bArchive);
        CZMRRibbonGroups* pLoaded = m_pInsert->GetGroups();
        ASSERT_EQ(3, pLoaded->GetCount()) << bArchive;
        for (int g = 0; g < 3; g++)
        {
            CZMRRibbonGroup* pSource = Group(g);
            CZMRRibbonGroup* pGroup = pLoaded->GetAt(g);
            EXPECT_EQ(pSource->GetCaption(), pGroup->GetCaption());
            EXPECT_EQ(pSource->GetId(), pGroup->GetId());
            EXPECT_EQ(pSource->IsShowOptionButton(), pGroup->IsShowOptionButton());
            EXPECT_EQ(pSource->IsControlsGrouping(), pGroup->IsControlsGrouping());
            EXPECT_EQ(pSource->IsVisible(), pGroup->IsVisible());
            // Loaded groups belong to Insert on the same ribbon, not to Home.
            EXPECT_EQ(m_pInsert, pGroup->GetTab());
            EXPECT_EQ(m_pRibbon, pGroup->GetRibbonBar());
            ASSERT_EQ(pSource->GetCount(), pGroup->GetCount());
            for (int i = 0; i < pGroup->GetCount(); i++)
            {
                EXPECT_EQ(pSource->GetAt(i)->GetID(), pGroup->GetAt(i)->GetID());
                EXPECT_EQ(pSource->GetAt(i)->GetCaption(), pGroup->GetAt(i)->GetCaption());
                EXPECT_EQ(pSource->GetAt(i)->GetBeginGroup(), pGroup->GetAt(i)->GetBeginGroup());
                EXPECT_EQ(i, pGroup->IndexOf(pGroup->GetAt(i)));
            }
        }
        // The loaded tab is not selected: its controls are hidden by tab.
        EXPECT_NE(0u, pLoaded->GetAt(0)->GetAt(0)->GetHideFlags() & zmrHideRibbonTab);
    }
}

// A damaged stream raises the archive exception and leaves the tab's groups
// as they were, with their controls, and nothing of the groups read before
// the damage on the bar.
TEST_F(RibbonGroups, ADamagedStreamRaisesAndLeavesTheGroupsAsTheyWere)
{
    // The saved Home groups are the source for the damaged-property case.
    CMemoryPropStore::Data data;
    CMemoryPropStore saver(&data, FALSE);
    m_pHome->GetGroups()->DoPropExchange(&saver);
    // Insert's group pointers are recorded before any load. The checks compare identities, so a
    // rebuilt group would fail them.
    std::vector<CZMRRibbonGroup*> before;
    for (int i = 0; i < m_pInsert->GetGroups()->GetCount(); i++)
        before.push_back(m_pInsert->GetGroups()->GetAt(i));
    ASSERT_FALSE(before.empty());
    const int nControls = m_pRibbon->GetControls()->GetCount();
    // Checks that Insert has the same groups in the same order and that the ribbon's control count
    // is unchanged, so no partly read control stays on the bar.
    auto expectAsItWas = [&](const char* name) {
        ASSERT_EQ(int(before.size()), m_pInsert->GetGroups()->GetCount()) << name;
        for (int i = 0; i < int(before.size()); i++)
            EXPECT_EQ(before[size_t(i)], m_pInsert->GetGroups()->GetAt(i)) << name << " " << i;
        EXPECT_EQ(nControls, m_pRibbon->GetControls()->GetCount()) << name;
    };

    // A control of a class this program does not know, in the second group.
    CMemoryPropStore::Data damaged = data;
    int nRenamed = 0;
    // Only keys containing Control and ending in Class count. The second such key met, while
    // nRenamed is still 1, gets the unknown class name. nRenamed keeps counting every match, so
    // the assert proves at least two exist.
    for (auto& entry : damaged.values)
    {
        if (entry.first.find(L"Control") != std::wstring::npos && entry.first.size() > 5 &&
            entry.first.compare(entry.first.size() - 5, 5, L"Class") == 0 && nRenamed++ == 1)
            entry.second.text = L"CZMRNoSuchControl";
    }
    ASSERT_GE(nRenamed, 2);
    CMemoryPropStore loader(&damaged, TRUE);
    EXPECT_EQ(CArchiveException::badClass,
              ArchiveStreams::ArchiveCause([&] { m_pInsert->GetGroups()->DoPropExchange(&loader); }));
    expectAsItWas("unknown class");

    // A stream cut anywhere.
    ArchiveStreams::Bytes bytes = ArchiveStreams::Store([&](CArchive& ar) {
        CZMRPropExchangeArchive px(ar);
        m_pHome->GetGroups()->DoPropExchange(&px);
    });
    // Cuts the stream after 4 bytes, a third, a half, and all but the last byte. For each cut,
    // ArchiveCause must report something other than -1, and Insert must stay as it was.
    for (size_t nKeep : {size_t(4), bytes.size() / 3, bytes.size() / 2, bytes.size() - 1})
    {
        ArchiveStreams::Bytes cut(bytes.begin(), bytes.begin() + nKeep);
        EXPECT_NE(-1, ArchiveStreams::ArchiveCause([&] {
            ArchiveStreams::Load(cut, [&](CArchive& ar) {
                CZMRPropExchangeArchive px(ar);
                m_pInsert->GetGroups()->DoPropExchange(&px);
            });
        }));
        expectAsItWas("cut stream");
    }
    // Layout after the failed loads runs over the groups left untouched.
    m_pHost->Layout();

    // The whole stream replaces them.
    ArchiveStreams::Load(bytes, [&](CArchive& ar) {
        CZMRPropExchangeArchive px(ar);
        m_pInsert->GetGroups()->DoPropExchange(&px);
    });
    // The full load gives Insert as many groups as Home.
    EXPECT_EQ(m_pHome->GetGroups()->GetCount(), m_pInsert->GetGroups()->GetCount());
    m_pHost->Layout();
}
}
