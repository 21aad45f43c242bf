// The gallery control: layout of items and labels into rows, hit tests and
// scrolling as tables; keyboard navigation over the grid; hot item, preview
// and their notifications; smooth scrolling; search, persistence, copy,
// tooltips and accessibility; the scroll-button loop driven by real input.
#include "CZMRControlGallery.h"
#include "CZMRControlComboBox.h"
#include "CZMRControlComboBoxGalleryPopupBar.h"
#include "CZMRControlAction.h"
#include "CZMRControlGalleryItem.h"
#include "CZMRControlGalleryItems.h"
#include "CZMRControlGalleryPaintManager.h"
#include "CZMRMouseManager.h"
#include "CZMRPopupBar.h"
#include "BarTestSupport.h"
#include "CommandBarsTestSupport.h"
#include "CInputScript.h"
#include "CTestInput.h"
#include "MemoryPropStore.h"
#include "AllocationFaults.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <functional>

namespace
{
// One item of a layout case: its size, or a label.
struct CItemSpec
{
    // Width and height in pixels. 20 by 20 is the size every test gives the collection, so
    // AddItems sets a size of its own only on items whose size differs.
    int cx;
    int cy;
    // A label ignores cx and cy; AddItems adds it with the caption Group.
    bool bLabel;
};
// The label entry used in the case tables below.
const CItemSpec L = {0, 0, true};
// An item entry; with no arguments it is the 20 x 20 default, which AddItems leaves to the
// collection's item size.
CItemSpec I(int cx = 20, int cy = 20)
{
    return {cx, cy, false};
}

// A gallery on a bar of the test theme whose action holds the items, with
// a window that records what the gallery tells its site.
struct CGalleryFixture
{
    // Builds the chain bar, gallery, action, items: the gallery joins the bar under 500, the
    // action gets the same ID and holds the items, and the recording window becomes the bar's
    // site, so whatever the gallery notifies lands in site.m_messages for Codes to read.
    CGalleryFixture(int nBarType = zmrBarTypeNormal, int nPosition = zmrBarTop) : bar(nBarType, nPosition)
    {
        pGallery = new CZMRControlGallery;
        bar.m_pBar->GetControls()->AddControl(pGallery, 500);
        pItems = new CZMRControlGalleryItems;
        pAction = new CZMRControlAction;
        pAction->SetID(500);
        pAction->SetItems(pItems);
        pGallery->SetAction(pAction);
        // The window is created before the bar is pointed at it as its site.
        site.Create();
        bar.m_pBar->SetSiteOverride(&site);
    }
    // Unbinds the gallery from the action before the fixture gives back its own reference to the
    // action; a test that set pGallery to null has taken the gallery over and skips the unbinding.
    ~CGalleryFixture()
    {
        if (pGallery)
            pGallery->SetAction(nullptr);
        // Only the reference from new is given back here; pItems is not released, because the
        // action took the collection in SetItems, and the replacement tests show the action frees
        // a collection it lets go.
        pAction->InternalRelease();
    }
    void AddItems(const std::vector<CItemSpec>& specs)
    {
        for (const CItemSpec& spec : specs)
        {
            // The new entry's ID is 100 plus its index in the collection, labels counted, so the
            // fourth entry added gets 103.
            const int n = pItems->GetItemCount();
            CZMRControlGalleryItem* pItem = spec.bLabel ? pItems->AddLabel(L"Group")
                                                        : pItems->AddItem(100 + n, L"Item");
            // Only sizes other than the collection's 20 x 20 are set on the item; a label gets no
            // size.
            if (!spec.bLabel && (spec.cx != 20 || spec.cy != 20))
                pItem->SetSize(CSize(spec.cx, spec.cy));
        }
    }
    // Items 20 x 20 in an items area of cx by cy (no scroll bar).
    void Place(int cx, int cy)
    {
        // With the scroll bar off the whole rectangle is the items area, so the layout width
        // equals cx; RecalcLayout then fills the positions the tests read.
        pGallery->SetShowScrollBar(FALSE);
        pGallery->SetRect(CRect(0, 0, cx, cy));
        pGallery->RecalcLayout();
    }
    // Returns the codes of every control notification since the last call, in order, and clears
    // the log, so each call sees only what the steps since the previous one sent; a bare call just
    // drops earlier codes.
    std::vector<UINT> Codes()
    {
        std::vector<UINT> codes;
        for (const auto& m : site.Messages(ZMR_WM_CONTROLNOTIFY))
            codes.push_back(m.nCode);
        site.m_messages.clear();
        return codes;
    }
    // A bar of the test theme with the requested type and position; its control list holds the
    // gallery added in the constructor.
    CThemedBarFixture<CTestTheme> bar;
    CZMRControlGallery* pGallery;
    CZMRControlGalleryItems* pItems;
    CZMRControlAction* pAction;
    CRecordingWnd site;
};

// Collects the rectangle of every laid-out position, labels included, in item order, so a hidden
// label shows up as an empty rectangle.
std::vector<CRect> Rects(const CZMRControlGallery& gallery)
{
    std::vector<CRect> rects;
    for (int i = 0; i < gallery.GetItemPositions().GetSize(); i++)
        rects.push_back(gallery.GetItemRect(i));
    return rects;
}
} // namespace

// ---------------------------------------------------------------- layout

TEST(Gallery, LayoutOfItemsAndLabelsIntoRows)
{
    // The empty rectangle that a hidden label gets.
    const CRect E(0, 0, 0, 0);
    struct
    {
        const char* name;
        std::vector<CItemSpec> items;
        BOOL bShowLabels;
        std::vector<CRect> rects;
        // The bottom of the lowest row or label; a trailing label ends at 39 because a label row
        // is 19 high.
        int nContentHeight;
    } cases[] = {
        {"rows of five", {I(), I(), I(), I(), I(), I(), I()}, TRUE,
         {{0, 0, 20, 20}, {20, 0, 40, 20}, {40, 0, 60, 20}, {60, 0, 80, 20}, {80, 0, 100, 20}, {0, 20, 20, 40},
          {20, 20, 40, 40}},
         40},
        {"a label starts a row 19 high, the next row 20 lower", {I(), I(), L, I()}, TRUE,
         {{0, 0, 20, 20}, {20, 0, 40, 20}, {0, 20, 100, 39}, {0, 40, 20, 60}}, 60},
        {"labels hidden take no space", {I(), I(), L, I()}, FALSE,
         {{0, 0, 20, 20}, {20, 0, 40, 20}, E, {40, 0, 60, 20}}, 20},
        {"width 0 takes a full row", {I(), I(0, 30), I()}, TRUE, {{0, 0, 20, 20}, {0, 20, 100, 50}, {0, 50, 20, 70}},
         70},
        {"the tallest item sets the row", {I(), I(20, 35), I(70, 20)}, TRUE,
         {{0, 0, 20, 20}, {20, 0, 40, 35}, {0, 35, 70, 55}}, 55},
        {"a leading label", {L, I()}, TRUE, {{0, 0, 100, 19}, {0, 20, 20, 40}}, 40},
        {"a trailing label", {I(), L}, TRUE, {{0, 0, 20, 20}, {0, 20, 100, 39}}, 39},
        {"no items", {}, TRUE, {}, 0},
    };
    // At width 100, 20 px items fit five to a row: seven items give rows at 0 and 20, content 40.
    // A label spans the full width and is 19 high, and the next row starts 20 below its top (label
    // 20..39, items from 40). An item of width 0 takes a whole row at its own height, 30. The
    // tallest item sets its row's height: 35 moves the next row to 35.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        CGalleryFixture f;
        // The item size is set before adding, so default entries need no size of their own.
        f.pItems->SetItemSize(CSize(20, 20));
        f.AddItems(c.items);
        f.pGallery->SetShowLabels(c.bShowLabels);
        // A view 60 high shows three rows, yet every item is laid out; the content height does not
        // depend on the view.
        f.Place(100, 60);
        EXPECT_EQ(Rects(*f.pGallery), c.rects);
        EXPECT_EQ(f.pGallery->GetContentHeight(), c.nContentHeight);
    }
}

TEST(Gallery, BordersScrollColumnAndMargins)
{
    // With borders and margins 2,3,4,5 on a rectangle at 10,10, each border is the margin plus one
    // pixel, and the right one also holds the scroll column: 3, 4, 5 plus its width, 6. Item 0
    // then starts at 10+3, 10+4 = 13,14.
    CGalleryFixture f;
    f.pItems->SetItemSize(CSize(20, 20));
    f.AddItems({I(), I()});
    // The theme's gallery paint manager supplies the width of the standard scroll bar.
    CZMRControlGalleryPaintManager* pm = f.bar.m_pTheme->m_pGalleryPaintManager;
    f.pGallery->SetShowBorders(TRUE);
    f.pGallery->SetMargins(CRect(2, 3, 4, 5));
    f.pGallery->SetRect(CRect(10, 10, 130, 70));
    CRect rcBorders;
    f.pGallery->GetBorders(rcBorders);
    EXPECT_EQ(rcBorders, CRect(3, 4, 5 + pm->m_cxVScroll, 6)) << "the standard scroll bar";
    EXPECT_EQ(f.pGallery->GetItemRect(0), CRect(13, 14, 33, 34));
    // The scroll bar lies inside the one-pixel frame: right 130-1 = 129, top 11, bottom 69.
    EXPECT_EQ(f.pGallery->GetScrollBarRect(), CRect(129 - pm->m_cxVScroll, 11, 129, 69));

    // With a drop-down of its own: the 16 px button column.
    CZMRPopupBar* pPopup = static_cast<CZMRPopupBar*>(RUNTIME_CLASS(CZMRPopupBar)->CreateObject());
    // A drop-down of its own puts a 16 px column of buttons where the scroll bar was: the right
    // border becomes 5+16, and the column runs from 129-16 = 113 to 129.
    f.pGallery->SetCommandBar(pPopup);
    // The creation reference is given back at once; the test reaches the popup only through the
    // gallery from here on.
    pPopup->InternalRelease();
    f.pGallery->GetBorders(rcBorders);
    EXPECT_EQ(rcBorders.right, 5 + 16);
    EXPECT_EQ(f.pGallery->GetScrollBarRect(), CRect(113, 11, 129, 69));

    // In a popup without borders, followed by a control: 2 more at the bottom.
    CGalleryFixture popup(zmrBarTypePopup, zmrBarPopup);
    popup.bar.Add(zmrControlButton, 1, L"More");
    popup.pGallery->SetShowScrollBar(FALSE);
    popup.pGallery->GetBorders(rcBorders);
    EXPECT_EQ(rcBorders, CRect(0, 0, 0, 2));
    EXPECT_TRUE(popup.pGallery->IsFollowedByVisibleControl());
    // Hiding the following button makes IsFollowedByVisibleControl false.
    popup.bar.m_pBar->GetControl(1)->SetVisible(FALSE);
    EXPECT_FALSE(popup.pGallery->IsFollowedByVisibleControl());
}

TEST(Gallery, SizesWithAndWithoutItems)
{
    CGalleryFixture f;
    // Defaults with no items in the collection: 120 x 60, and a minimum height of 32.
    EXPECT_EQ(f.pGallery->GetSize(nullptr), CSize(120, 60));
    EXPECT_EQ(f.pGallery->GetResizeMinHeight(), 32);
    // With 50 x 40 items, no scroll bar and borders shown, the minimum is one item plus the two
    // border pixels: 52 wide, 42 high.
    f.pItems->SetItemSize(CSize(50, 40));
    f.pGallery->SetShowScrollBar(FALSE);
    f.pGallery->SetShowBorders(TRUE);
    EXPECT_EQ(f.pGallery->GetResizeMinWidth(), 52);
    EXPECT_EQ(f.pGallery->GetResizeMinHeight(), 42);
    // A fixed width of 30 is kept while the gallery is not resizable; once resizable it is raised
    // to the 52 minimum.
    f.pGallery->SetWidth(30);
    EXPECT_EQ(f.pGallery->GetSize(nullptr).cx, 30) << "not resizable: its own width";
    f.pGallery->SetResizable(1);
    EXPECT_EQ(f.pGallery->GetSize(nullptr).cx, 52) << "resizable: at least the minimum";
    EXPECT_TRUE(f.pGallery->IsWidthAdjustable());

    // Without items: empty, no minimum, no keys.
    f.pGallery->SetAction(nullptr);
    EXPECT_EQ(f.pGallery->GetItemCount(), 0);
    EXPECT_EQ(f.pGallery->GetResizeMinWidth(), 0);
    EXPECT_EQ(f.pGallery->GetResizeMinHeight(), 0);
    EXPECT_FALSE(f.pGallery->IsWidthAdjustable());
    EXPECT_FALSE(f.pGallery->HandleHookedKeyDown(VK_DOWN));
    // Bound again, so the fixture's destructor finds the usual state.
    f.pGallery->SetAction(f.pAction);
}

// ---------------------------------------------------------------- hit tests and scrolling

TEST(Gallery, HitTestFollowsTheScrollPosition)
{
    CGalleryFixture f;
    f.pItems->SetItemSize(CSize(20, 20));
    f.AddItems({I(), I(), I(), I(), I(), L});
    // Entries 6 to 20; entry 6 starts the first row after the label.
    for (int i = 0; i < 15; i++)
        f.AddItems({I()});
    f.Place(100, 60);   // row at 0, label at 20, rows at 40, 60, 80: content 100
    struct
    {
        int nScroll;
        CPoint pt;
        int nHit;
    } cases[] = {
        {0, {5, 5}, 0},    {0, {25, 5}, 1},   {0, {50, 25}, -1},   // the label row never hits
        {0, {5, 45}, 6},   {0, {99, 59}, 10}, {0, {5, 60}, -1},    // below the visible area
        {40, {5, 5}, 6},   {40, {25, 25}, 12}, {40, {105, 5}, -1},
    };
    // Points are in the gallery's own coordinates and the scroll offset is added: at 40, y 5
    // becomes content y 45, the row at 40, item 6; (25,25) becomes 65, the row at 60, second
    // column, item 12. Row at 40 holds 6..10, so (99,59) at 0 is item 10. y 60 is already below
    // the 60 px view, x 105 past its 100 px width.
    for (const auto& c : cases)
    {
        f.pGallery->ScrollTo(c.nScroll);
        CRect rc;
        EXPECT_EQ(f.pGallery->HitTestItem(c.pt, &rc), c.nHit) << c.nScroll << ": " << c.pt.x << "," << c.pt.y;
    }
    CRect rc;
    f.pGallery->ScrollTo(40);
    // The rectangle comes back in view coordinates: item 12 at content 60..80, less the 40
    // scrolled, gives 20..40.
    ASSERT_EQ(f.pGallery->HitTestItem(CPoint(25, 25), &rc), 12);
    EXPECT_EQ(rc, CRect(20, 20, 40, 40)) << "the visible rectangle";

    // A disabled gallery hits no item.
    f.pGallery->SetEnabled(FALSE);
    EXPECT_EQ(f.pGallery->HitTestItem(CPoint(5, 5)), -1);
    f.pGallery->SetEnabled(TRUE);
    // With the icon style the gallery shows as a button, so no point hits an item in place.
    f.pGallery->SetStyle(zmrButtonIcon);
    EXPECT_EQ(f.pGallery->HitTestItem(CPoint(5, 5)), -1) << "a popup-style gallery has no items in place";
}

TEST(Gallery, ScrollingIsClampedAndKeepsItemsInView)
{
    CGalleryFixture f;
    f.pItems->SetItemSize(CSize(20, 20));
    for (int i = 0; i < 40; i++)
        f.AddItems({I()});
    f.Place(100, 60);   // 8 rows: content 160, at most 100
    // Positions are clamped to 0 through content minus view, 160 - 60 = 100.
    f.pGallery->ScrollTo(500);
    EXPECT_EQ(f.pGallery->GetScrollPos(), 100);
    f.pGallery->ScrollTo(-5);
    EXPECT_EQ(f.pGallery->GetScrollPos(), 0);

    f.pGallery->EnsureVisible(37);   // row 7: 140..160
    // A row below the view is brought to the bottom edge: 160 - 60 = 100.
    EXPECT_EQ(f.pGallery->GetScrollPos(), 100);
    f.pGallery->EnsureVisible(12);   // row 2: 40..60
    // From 100, row 2 at 40..60 lies above the view and is brought to the top edge, 40.
    EXPECT_EQ(f.pGallery->GetScrollPos(), 40);
    f.pGallery->EnsureVisible(17);   // visible: stays
    EXPECT_EQ(f.pGallery->GetScrollPos(), 40);

    // Scroll actions of the scroll bar.
    struct
    {
        // nFrom is set before each action and nTo expected after it; pos is the thumb position
        // passed with the action.
        int cmd, pos, nFrom, nTo;
    } actions[] = {{SB_LINEDOWN, 0, 40, 60}, {SB_LINEUP, 0, 40, 20},    {SB_PAGEDOWN, 0, 20, 80},
                   {SB_PAGEUP, 0, 80, 20},   {SB_THUMBTRACK, 77, 0, 77}, {SB_TOP, 0, 50, 0},
                   {SB_BOTTOM, 0, 0, 100},   {SB_THUMBPOSITION, 200, 0, 100}};
    // A line is one 20 px row and a page the 60 px view: LINEDOWN 40 to 60, PAGEDOWN 20 to 80,
    // PAGEUP 80 to 20. Thumb positions are taken as pixels and clamped, 200 to 100.
    for (const auto& a : actions)
    {
        f.pGallery->ScrollTo(a.nFrom);
        f.pGallery->DoScroll(a.cmd, a.pos);
        EXPECT_EQ(f.pGallery->GetScrollPos(), a.nTo) << "action " << a.cmd;
    }
    // The wheel: three items a notch.
    f.pGallery->ScrollTo(60);
    // A negative delta scrolls down. One notch is three 20 px rows, 60 px: 60 + 60 = 120 clamps to
    // 100, and a notch back up gives 100 - 60 = 40.
    f.pGallery->HandleHookedMouseWheel(0, -WHEEL_DELTA, CPoint());
    EXPECT_EQ(f.pGallery->GetScrollPos(), 100);
    f.pGallery->HandleHookedMouseWheel(0, WHEEL_DELTA, CPoint());
    EXPECT_EQ(f.pGallery->GetScrollPos(), 40);

    // Fewer items: the position is clamped at the next layout.
    f.pGallery->ScrollTo(100);
    // Each removal lays the gallery out again: ten items make two rows, content 40, less than the
    // 60 px view, so the position falls to 0.
    while (f.pItems->GetItemCount() > 10)
        f.pItems->Remove(0);
    EXPECT_EQ(f.pGallery->GetScrollPos(), 0);
    EXPECT_EQ(f.pGallery->GetContentHeight(), 40);
}

TEST(Gallery, EnsureVisibleBringsTheGroupLabelWhenTheGroupFits)
{
    CGalleryFixture f;
    f.pItems->SetItemSize(CSize(20, 20));
    for (int i = 0; i < 15; i++)
        f.AddItems({I()});
    f.AddItems({L});
    for (int i = 0; i < 20; i++)
        f.AddItems({I()});
    f.Place(100, 60);   // rows 0, 20, 40; label 60..79; rows 80 to 140
    f.pGallery->ScrollTo(100);
    // Item 16 is the first after the label. Label and row together (60..100) fit the 60 px view,
    // so the scroll stops at the label's top, 60, not at the row's top, 80.
    f.pGallery->EnsureVisible(16);
    EXPECT_EQ(f.pGallery->GetScrollPos(), 60) << "the label above the item";
    // With labels hidden no label row is laid out, and item 0 is reached at 0.
    f.pGallery->SetShowLabels(FALSE);
    f.pGallery->RecalcLayout();
    f.pGallery->ScrollTo(100);
    f.pGallery->EnsureVisible(0);
    EXPECT_EQ(f.pGallery->GetScrollPos(), 0);
}

TEST(Gallery, SmoothScrollingStepsBothWaysWithoutJumping)
{
    CGalleryFixture f;
    f.pItems->SetItemSize(CSize(20, 20));
    for (int i = 0; i < 40; i++)
        f.AddItems({I()});
    f.Place(100, 60);
    // Starts a glide from nFrom to nTo and records the position after each timer tick, for at most
    // 20 ticks or until the glide ends.
    auto glide = [&](int nFrom, int nTo) {
        f.pGallery->ScrollTo(nFrom);
        f.pGallery->SmoothScrollTo(nTo);
        std::vector<int> steps;
        for (int i = 0; i < 20 && f.pGallery->IsSmoothScrolling(); i++)
        {
            f.pGallery->OnSmoothScrollTimer();
            steps.push_back(f.pGallery->GetScrollPos());
        }
        return steps;
    };
    // A third of the distance a step (the repeat delay is short).
    EXPECT_EQ(glide(0, 20), (std::vector<int>{6, 12, 18, 20}));
    EXPECT_EQ(glide(100, 80), (std::vector<int>{94, 88, 82, 80})) << "up, step by step";
    // A distance of 1 gives a third of 0, raised to one pixel.
    EXPECT_EQ(glide(50, 49), (std::vector<int>{49})) << "at least one pixel";
    // After a long first delay an eighth.
    f.pGallery->m_nRepeatDelay = 400;
    EXPECT_EQ(glide(0, 16), (std::vector<int>{2, 4, 6, 8, 10, 12, 14, 16}));
    // Set back so later glides in this test use the short-delay step again.
    f.pGallery->m_nRepeatDelay = 0;
    // A direct scroll stops a glide.
    f.pGallery->ScrollTo(0);
    f.pGallery->SmoothScrollTo(60);
    f.pGallery->ScrollTo(30);
    EXPECT_FALSE(f.pGallery->IsSmoothScrolling());
    EXPECT_EQ(f.pGallery->GetScrollPos(), 30);
}

TEST(Gallery, ScrollButtonsOfAGalleryWithADropDown)
{
    CGalleryFixture f;
    f.pItems->SetItemSize(CSize(20, 20));
    for (int i = 0; i < 20; i++)
        f.AddItems({I()});
    CZMRPopupBar* pPopup = static_cast<CZMRPopupBar*>(RUNTIME_CLASS(CZMRPopupBar)->CreateObject());
    f.pGallery->SetCommandBar(pPopup);
    pPopup->InternalRelease();
    // Twenty items, five to a row, make four rows, 80 px over a 60 px view, so the furthest
    // position is 20.
    f.pGallery->SetRect(CRect(0, 0, 116, 60));   // items 100 wide, buttons 100..116
    // Points at y 5, 25 and 45 in the button column give three different codes; x 98 lies in the
    // items area and gives 0.
    EXPECT_EQ(f.pGallery->HitTestScrollBar(CPoint(108, 5)), 60);
    EXPECT_EQ(f.pGallery->HitTestScrollBar(CPoint(108, 25)), 61);
    EXPECT_EQ(f.pGallery->HitTestScrollBar(CPoint(108, 45)), 65);
    EXPECT_EQ(f.pGallery->HitTestScrollBar(CPoint(98, 45)), 0);
    // At 0 the up button is off and the down button on; scrolled to the end, 20, the two swap.
    EXPECT_FALSE(f.pGallery->IsScrollButtonEnabled(TRUE));
    EXPECT_TRUE(f.pGallery->IsScrollButtonEnabled(FALSE));
    f.pGallery->ScrollTo(20);
    EXPECT_TRUE(f.pGallery->IsScrollButtonEnabled(TRUE));
    EXPECT_FALSE(f.pGallery->IsScrollButtonEnabled(FALSE));
    // A disabled gallery enables neither button.
    f.pGallery->SetEnabled(FALSE);
    EXPECT_FALSE(f.pGallery->IsScrollButtonEnabled(TRUE));
    f.pGallery->SetEnabled(TRUE);

    // Line steps glide.
    f.pGallery->ScrollTo(0);
    // With buttons a line step starts a glide rather than moving at once; the position changes
    // only as the timer ticks.
    f.pGallery->DoScroll(SB_LINEDOWN, 0);
    EXPECT_TRUE(f.pGallery->IsSmoothScrolling());
    EXPECT_EQ(f.pGallery->GetScrollPos(), 0);

    // With no hot item only Enter and Space are taken (they open the drop-down).
    EXPECT_FALSE(f.pGallery->HandleHookedKeyDown(VK_DOWN));
}

// ---------------------------------------------------------------- keyboard

TEST(Gallery, KeyboardNavigationOverTheGrid)
{
    // Row 0: items 0-4; row 1: 5-6; label 7; row 3: 8-10.
    CGalleryFixture f;
    f.pItems->SetItemSize(CSize(20, 20));
    f.AddItems({I(), I(), I(), I(), I(), I(), I(), L, I(), I(), I()});
    f.Place(100, 200);
    struct
    {
        const char* name;
        int nFrom;
        UINT nKey;
        BOOL bHandled;
        int nTo;
    } cases[] = {
        {"right", 0, VK_RIGHT, TRUE, 1},
        {"right stops at the row's end", 4, VK_RIGHT, TRUE, 4},
        {"left stops at the row's start", 5, VK_LEFT, TRUE, 5},
        {"down in the same column", 1, VK_DOWN, TRUE, 6},
        {"down across the label", 6, VK_DOWN, TRUE, 9},
        {"up across the label", 8, VK_UP, TRUE, 5},
        {"up from the first row wraps", 2, VK_UP, TRUE, 10},
        {"down from the last row wraps", 9, VK_DOWN, TRUE, 0},
        {"down from a column the last row lacks", 3, VK_DOWN, TRUE, 0},
        {"home", 6, VK_HOME, TRUE, 0},
        {"end", 2, VK_END, TRUE, 10},
        {"tab skips the label", 6, VK_TAB, TRUE, 8},
        {"tab does not wrap", 10, VK_TAB, FALSE, 10},
        {"page down", 0, VK_NEXT, TRUE, 10},
        {"page up", 10, VK_PRIOR, TRUE, 0},
        {"other keys", 3, 'A', FALSE, 3},
    };
    // Each case sets the hot item, presses one key and checks whether the gallery took it and
    // where the hot item landed. Down keeps the x of the column: item 1 (x 20) goes to 6, and from
    // 6 the label is skipped to 9. Wrapping down lands on item 0, not on the item of the same
    // column, and so does a move into a row that lacks the column: from 3 (x 60) row 1 ends at x
    // 40.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        f.pGallery->SetHotItem(c.nFrom);
        EXPECT_EQ(f.pGallery->HandleHookedKeyDown(c.nKey), c.bHandled);
        EXPECT_EQ(f.pGallery->GetHotItem(), c.nTo);
    }

    // Page keys move by the visible height.
    f.Place(100, 40);
    f.pGallery->SetHotItem(0);
    f.pGallery->HandleHookedKeyDown(VK_NEXT);
    EXPECT_EQ(f.pGallery->GetHotItem(), 6) << "the last item less than 40 below";

    // Too narrow for two items: left and right are left to the bar.
    f.Place(30, 200);
    f.pGallery->SetHotItem(0);
    EXPECT_FALSE(f.pGallery->HandleHookedKeyDown(VK_RIGHT));
}

TEST(Gallery, UpAndDownLeaveTheGalleryForANeighbourControl)
{
    CGalleryFixture f;
    // A button before the gallery, so the gallery has a control above it and none below.
    CZMRControl* pBefore = f.bar.m_pBar->GetControls()->Add(zmrControlButton, 1, L"", 0);
    ASSERT_NE(pBefore, nullptr);
    f.pItems->SetItemSize(CSize(20, 20));
    f.AddItems({I(), I(), I(), I(), I(), I()});
    f.Place(100, 60);
    ASSERT_LT(pBefore->GetIndex(), f.pGallery->GetIndex());
    // Item 2 is in the only full top row, so up is declined and the hot item stays, leaving the
    // move to the bar. Item 5 is in the last row with no control after it, so down wraps inside
    // the gallery.
    f.pGallery->SetHotItem(2);
    EXPECT_FALSE(f.pGallery->HandleHookedKeyDown(VK_UP)) << "the bar moves to the previous control";
    EXPECT_EQ(f.pGallery->GetHotItem(), 2);
    f.pGallery->SetHotItem(5);
    EXPECT_TRUE(f.pGallery->HandleHookedKeyDown(VK_DOWN)) << "no control after it: wraps";
    EXPECT_EQ(f.pGallery->GetHotItem(), 0);
}

// ---------------------------------------------------------------- hot item, preview and notifications

TEST(Gallery, PreviewNotificationsFollowTheHotItem)
{
    CGalleryFixture f;
    f.pItems->SetItemSize(CSize(20, 20));
    f.AddItems({I(), I(), I(), I()});
    f.Place(100, 60);
    // Drops the codes sent while the fixture was set up.
    f.Codes();

    // The first hot item sends one code more than a later change; every change ends with 4117, the
    // selection change.
    f.pGallery->SetHotItem(1);
    EXPECT_EQ(f.Codes(), (std::vector<UINT>{4112, 4115, 4117}));
    f.pGallery->SetHotItem(2);
    EXPECT_EQ(f.Codes(), (std::vector<UINT>{4115, 4117}));
    // Executing sends two codes, the last the execute notification, and ends the preview.
    f.pGallery->OnExecute();
    EXPECT_EQ(f.Codes(), (std::vector<UINT>{4114, ZMR_CN_EXECUTE}));
    EXPECT_FALSE(f.pGallery->IsPreviewing());

    f.pGallery->SetHotItem(3);
    f.Codes();
    // Clearing the hot item with -1 sends the cancelled preview, 4113, then the selection change.
    f.pGallery->SetHotItem(-1);
    EXPECT_EQ(f.Codes(), (std::vector<UINT>{4113, 4117}));

    f.pGallery->SetHotItem(0);
    f.Codes();
    // ClearHotItem sends one more code before the same two, and leaves the hot item hidden rather
    // than set.
    f.pGallery->ClearHotItem();
    EXPECT_EQ(f.Codes(), (std::vector<UINT>{4115, 4113, 4117}));
    EXPECT_TRUE(f.pGallery->IsHotItemHidden());
}

TEST(Gallery, MouseHotTrackingHoverPressAndDrag)
{
    CGalleryFixture f;
    f.pItems->SetItemSize(CSize(20, 20));
    f.AddItems({I(), I(), L, I()});
    f.Place(100, 60);
    f.Codes();

    // The pointer moves the hot item to 1, yet only the selection change is sent: with no hover no
    // preview starts.
    f.pGallery->OnMouseMove(CPoint(25, 5));
    EXPECT_EQ(f.pGallery->GetHotItem(), 1);
    EXPECT_EQ(f.Codes(), std::vector<UINT>{4117}) << "no preview before the hover";
    // (50,25) is on the label row.
    f.pGallery->OnMouseMove(CPoint(50, 25));
    EXPECT_EQ(f.pGallery->GetHotItem(), -1) << "labels are never hot";
    f.pGallery->OnMouseMove(CPoint(5, 5));
    f.Codes();

    // The hover starts the preview for the selected control.
    f.pGallery->OnSelectionChange(1);
    f.pGallery->OnMouseHover();
    EXPECT_EQ(f.Codes(), (std::vector<UINT>{4112, 4115}));
    f.pGallery->OnMouseMove(CPoint(25, 5));
    EXPECT_EQ(f.Codes(), (std::vector<UINT>{4115, 4117}));

    // A press on the item, then a move of more than 4 px: one drag notice.
    f.pGallery->OnClick(FALSE, CPoint(25, 5));
    EXPECT_TRUE(f.pGallery->IsItemPressed());
    f.Codes();
    // (29,9) is 4 px off (25,5) on each axis, not more than 4, so no drag yet although the
    // diagonal is longer; (30,5) is 5 px off on x and sends the drag code 4116, and later moves
    // send nothing more.
    f.pGallery->OnMouseMove(CPoint(29, 9));
    EXPECT_TRUE(f.Codes().empty());
    f.pGallery->OnMouseMove(CPoint(30, 5));
    EXPECT_EQ(f.Codes(), std::vector<UINT>{4116});
    f.pGallery->OnMouseMove(CPoint(35, 5));
    EXPECT_TRUE(f.Codes().empty()) << "once";

    // Releasing executes and applies the preview.
    f.pGallery->OnLButtonUp(CPoint(35, 5));
    EXPECT_FALSE(f.pGallery->IsItemPressed());
    EXPECT_EQ(f.Codes(), (std::vector<UINT>{4114, ZMR_CN_EXECUTE}));

    // Losing the selection clears the hot item and cancels nothing left.
    f.pGallery->OnSelectionChange(0);
    EXPECT_TRUE(f.pGallery->IsHotItemHidden());
}

TEST(Gallery, AHotItemTheItemsLetGoEndsThePreviewAsThePointerLeavingItWould)
{
    // Item 3 is hot; with a fifth item its index stays inside the items
    // after one is removed, now on another item.
    struct
    {
        const char* pszChange;
        bool bHovered;   // the preview had started
        std::function<void(CGalleryFixture&)> change;
        std::vector<UINT> codes;
        // Items before the change; 5 puts a further item after the hot one.
        int nItems = 4;
    } const cases[] = {
        {"the hot item removed", true, [](CGalleryFixture& f) { f.pItems->Remove(3); }, {4113, 4117}},
        {"all items removed", true, [](CGalleryFixture& f) { f.pItems->RemoveAll(); }, {4113, 4117}},
        {"fewer items in a new collection", true,
         [](CGalleryFixture& f) {
             auto* pItems = new CZMRControlGalleryItems;
             pItems->SetItemSize(CSize(20, 20));
             pItems->AddItem(1, L"Item");
             f.pAction->SetItems(pItems);
         },
         {4113, 4117}},
        {"the hot item removed before the hover", false, [](CGalleryFixture& f) { f.pItems->Remove(3); }, {4117}},
        {"an item before the hot one removed", true, [](CGalleryFixture& f) { f.pItems->Remove(0); }, {4113, 4117}},
        {"an item added", true, [](CGalleryFixture& f) { f.pItems->AddItem(200, L"Item"); }, {}},
        {"an item before the hot one removed, one more after it", true,
         [](CGalleryFixture& f) { f.pItems->Remove(0); }, {4113, 4117}, 5},
        {"the hot item removed, one more after it", true, [](CGalleryFixture& f) { f.pItems->Remove(3); },
         {4113, 4117}, 5},
        {"an item after the hot one removed", true, [](CGalleryFixture& f) { f.pItems->Remove(4); }, {}, 5},
    };
    // Each case builds a fresh gallery, selects it, points at (65,5), the fourth column of row 0,
    // to make item 3 hot, and hovers when bHovered is set so a preview is running.
    for (const auto& c : cases)
    {
        CGalleryFixture f;
        f.pItems->SetItemSize(CSize(20, 20));
        f.AddItems({I(), I(), I(), I()});
        for (int i = 4; i < c.nItems; i++)
            f.pItems->AddItem(100 + i, L"Item");
        f.Place(100, 60);
        f.pGallery->OnSelectionChange(1);
        f.pGallery->OnMouseMove(CPoint(65, 5));
        ASSERT_EQ(f.pGallery->GetHotItem(), 3) << c.pszChange;
        if (c.bHovered)
            f.pGallery->OnMouseHover();
        ASSERT_EQ(f.pGallery->IsPreviewing(), BOOL(c.bHovered)) << c.pszChange;
        f.Codes();
        // Removing item 0 of five keeps index 3 in range but makes it name another item, and that
        // too lets the hot item go. Without a preview only the selection change is sent; adding an
        // item, or removing one after the hot one, keeps it.
        c.change(f);
        EXPECT_EQ(f.Codes(), c.codes) << c.pszChange;
        // An empty code list means the hot item survived: it stays 3 and the preview goes on; any
        // other list means it became -1 and the preview ended.
        const bool bKept = c.codes.empty();
        EXPECT_EQ(f.pGallery->GetHotItem(), bKept ? 3 : -1) << c.pszChange;
        EXPECT_EQ(f.pGallery->IsPreviewing(), BOOL(bKept)) << c.pszChange;
    }
}

// The site hears that the hot item went only once the rows are laid out
// again: a handler may change the items or cancel again.
TEST(Gallery, AHandlerOfTheLostHotItemFindsTheGalleryWhole)
{
    struct
    {
        const char* pszHandler;
        UINT nCode;   // the notification the handler acts on
        std::function<void(CGalleryFixture&)> act;
        int nItemsAfter;
    } const cases[] = {
        {"4113 removes the first item", 4113, [](CGalleryFixture& f) { f.pItems->Remove(0); }, 3},
        {"4117 removes the first item", 4117, [](CGalleryFixture& f) { f.pItems->Remove(0); }, 3},
        {"4113 removes every item", 4113, [](CGalleryFixture& f) { f.pItems->RemoveAll(); }, 0},
        {"4117 lays the gallery out again", 4117, [](CGalleryFixture& f) { f.pGallery->RecalcLayout(); }, 4},
        {"4113 cancels again", 4113, [](CGalleryFixture& f) { f.pGallery->SetHotItem(-1); }, 4},
    };
    for (const auto& c : cases)
    {
        CGalleryFixture f;
        f.pItems->SetItemSize(CSize(20, 20));
        f.AddItems({I(), I(), I(), I(), I()});
        f.Place(100, 60);
        f.pGallery->OnSelectionChange(1);
        f.pGallery->OnMouseMove(CPoint(65, 5));
        f.pGallery->OnMouseHover();
        ASSERT_TRUE(f.pGallery->IsPreviewing()) << c.pszHandler;
        f.Codes();
        bool bActed = false;
        BOOL bPreviewingWhenCancelled = TRUE;
        // The site's answer runs inside the gallery's notification: it records whether the preview
        // is off by the time the cancel code arrives, and runs the case's action once, on the code
        // the case names.
        f.site.m_answer = [&](UINT message, WPARAM, LPARAM lParam) -> LRESULT {
            if (message != ZMR_WM_CONTROLNOTIFY)
                return 0;
            const UINT nCode = reinterpret_cast<NMHDR*>(lParam)->code;
            if (nCode == 4113)
                bPreviewingWhenCancelled = f.pGallery->IsPreviewing();
            if (nCode == c.nCode && !bActed)
            {
                bActed = true;
                c.act(f);
            }
            return 0;
        };
        // Removing the hot item 3 sends the cancel and the selection change while the handler may
        // change the items again.
        f.pItems->Remove(3);
        f.site.m_answer = nullptr;
        EXPECT_TRUE(bActed) << c.pszHandler;
        EXPECT_FALSE(bPreviewingWhenCancelled) << c.pszHandler << ": the preview is off when the site hears it ended";
        const std::vector<UINT> codes = f.Codes();
        // Even a handler that clears the hot item again leaves exactly one cancel code.
        EXPECT_EQ(std::count(codes.begin(), codes.end(), 4113u), 1) << c.pszHandler;
        EXPECT_EQ(f.pGallery->GetHotItem(), -1) << c.pszHandler;
        // Each laid-out position afterwards points at the item of the same index, so the rows
        // match the items the handler left.
        ASSERT_EQ(f.pGallery->GetItemPositions().GetSize(), c.nItemsAfter) << c.pszHandler;
        for (int i = 0; i < c.nItemsAfter; i++)
            EXPECT_EQ(f.pGallery->GetItemPositions()[i].pItem, f.pItems->GetItem(i)) << c.pszHandler << " row " << i;
    }
}

namespace
{
// Five items laid out in the fixture's gallery and in a second gallery
// below it from the same action, whose fourth item is hot; the second one.
CZMRControlGallery* AddSecondGallery(CGalleryFixture& f)
{
    f.pItems->SetItemSize(CSize(20, 20));
    f.AddItems({I(), I(), I(), I(), I()});
    f.Place(100, 60);
    // A second gallery on the same bar and action, placed under the first.
    auto* pSecond = new CZMRControlGallery;
    f.bar.m_pBar->GetControls()->AddControl(pSecond, 500);
    pSecond->SetAction(f.pAction);
    pSecond->SetShowScrollBar(FALSE);
    pSecond->SetRect(CRect(0, 60, 100, 120));
    // Setting the hot item directly starts its preview, which the caller then asserts.
    pSecond->SetHotItem(3);
    // Drops the codes of the setup so each test sees only its own.
    f.Codes();
    return pSecond;
}
} // namespace

// Two galleries lay out from one collection; a handler of the second
// one's lost hot item gives the action new items. The old collection lives
// until both galleries were told of the change and goes afterwards; both
// galleries lay out from the new items.
TEST(Gallery, ItemsAHandlerReplacesLiveUntilEveryGalleryWasTold)
{
    CGalleryFixture f;
    CZMRControlGallery* pSecond = AddSecondGallery(f);

    auto* pNew = new CZMRControlGalleryItems;
    pNew->SetItemSize(CSize(20, 20));
    pNew->AddItem(1, L"Item");
    pNew->AddItem(2, L"Item");
    // Starts with one entry, so an untouched value fails the emptiness check and shows the handler
    // never ran.
    std::vector<const void*> freedInHandler{nullptr};
    f.site.m_answer = [&](UINT message, WPARAM, LPARAM lParam) -> LRESULT {
        const NMZMRCONTROL* pNotify = reinterpret_cast<const NMZMRCONTROL*>(lParam);
        // Acts only on the second gallery's selection change and only while the old collection is
        // still installed, so the replacement happens once.
        if (message == ZMR_WM_CONTROLNOTIFY && pNotify->hdr.code == 4117 && pNotify->pControl == pSecond &&
            f.pAction->GetItems() != pNew)
        {
            f.pAction->SetItems(pNew);
            // The watched frees as they stand inside the handler.
            freedInHandler = AllocationFaults::WatchedFrees();
        }
        return 0;
    };
    // Watches the old collection only.
    AllocationFaults::WatchFrees({f.pItems});
    f.pItems->Remove(3);
    const std::vector<const void*> freed = AllocationFaults::WatchedFrees();
    AllocationFaults::WatchFrees({});
    f.site.m_answer = nullptr;

    EXPECT_TRUE(freedInHandler.empty()) << "freed while the galleries were still being told";
    ASSERT_FALSE(freed.empty()) << "and freed afterwards";
    EXPECT_EQ(freed.front(), f.pItems);
    // The fixture's pointer follows the action to the new collection, the old one being freed.
    f.pItems = pNew;
    for (CZMRControlGallery* pGallery : {f.pGallery, pSecond})
    {
        pGallery->RecalcLayout();
        ASSERT_EQ(pGallery->GetItemPositions().GetSize(), 2);
        for (int i = 0; i < 2; i++)
            EXPECT_EQ(pGallery->GetItemPositions()[i].pItem, pNew->GetItem(i)) << i;
    }
    // The second gallery's hot item is gone with the old collection.
    EXPECT_EQ(pSecond->GetHotItem(), -1);
    pSecond->SetAction(nullptr);
}

// A handler told of the lost hot item (its selection change or its
// cancelled preview) takes its gallery off the bar while the items change
// or go: the gallery lives until it is done with the change, and goes
// afterwards; the other gallery lays out from the items the action has.
TEST(Gallery, AGalleryTakenOffItsBarByAHandlerLivesUntilItIsDoneWithTheChange)
{
    const struct
    {
        const char* pszWay;
        UINT nCode;         // the notification whose handler takes it off
        bool bReplaceItems; // the action gets new items, else an item is removed
    } ways[] = {
        {"an item removed, told of the selection change", 4117, false},
        {"an item removed, told of the cancelled preview", 4113, false},
        {"the items replaced, told of the selection change", 4117, true},
        {"the items replaced, told of the cancelled preview", 4113, true},
    };
    for (const auto& way : ways)
    {
        SCOPED_TRACE(way.pszWay);
        CGalleryFixture f;
        CZMRControlGallery* pSecond = AddSecondGallery(f);
        ASSERT_TRUE(pSecond->IsPreviewing());

        std::vector<const void*> freedInHandler{nullptr};
        f.site.m_answer = [&](UINT message, WPARAM, LPARAM lParam) -> LRESULT {
            const NMZMRCONTROL* pNotify = reinterpret_cast<const NMZMRCONTROL*>(lParam);
            // GetControls is checked so the removal happens only on the first matching
            // notification, while the gallery is still on the bar.
            if (message == ZMR_WM_CONTROLNOTIFY && pNotify->hdr.code == way.nCode && pNotify->pControl == pSecond &&
                pSecond->GetControls())
            {
                f.bar.m_pBar->GetControls()->Remove(pSecond);
                freedInHandler = AllocationFaults::WatchedFrees();
            }
            return 0;
        };
        // Only the second gallery is watched for frees.
        AllocationFaults::WatchFrees({pSecond});
        if (way.bReplaceItems)
        {
            auto* pNew = new CZMRControlGalleryItems;
            pNew->SetItemSize(CSize(20, 20));
            pNew->AddItem(1, L"Item");
            pNew->AddItem(2, L"Item");
            f.pAction->SetItems(pNew);
            f.pItems = pNew;
        }
        else
            f.pItems->Remove(3);
        const std::vector<const void*> freed = AllocationFaults::WatchedFrees();
        AllocationFaults::WatchFrees({});
        f.site.m_answer = nullptr;

        EXPECT_TRUE(freedInHandler.empty()) << "freed while it was still being told";
        // Exactly one free, of the second gallery, after the change returned.
        EXPECT_EQ(freed, std::vector<const void*>{pSecond}) << "and freed afterwards";
        // Removing item 3 leaves four; the new collection has two.
        const int nItems = way.bReplaceItems ? 2 : 4;
        ASSERT_EQ(f.pGallery->GetItemPositions().GetSize(), nItems);
        for (int i = 0; i < nItems; i++)
            EXPECT_EQ(f.pGallery->GetItemPositions()[i].pItem, f.pItems->GetItem(i)) << i;
    }
}

// A handler of the second gallery's lost hot item empties the bar while the
// items the action had go: each gallery goes once, and none is told of the
// going items after it went.
TEST(Gallery, AHandlerThatEmptiesTheBarAsTheItemsGoFreesEachGalleryOnce)
{
    CGalleryFixture f;
    CZMRControlGallery* pSecond = AddSecondGallery(f);
    CZMRControlGallery* pFirst = f.pGallery;
    // The fixture must not unbind a gallery the bar frees here, so it gives up its pointer.
    f.pGallery = nullptr;
    f.site.m_answer = [&](UINT message, WPARAM, LPARAM lParam) -> LRESULT {
        const NMZMRCONTROL* pNotify = reinterpret_cast<const NMZMRCONTROL*>(lParam);
        if (message == ZMR_WM_CONTROLNOTIFY && pNotify->hdr.code == 4117 && pNotify->pControl == pSecond &&
            pSecond->GetControls())
            f.bar.m_pBar->GetControls()->RemoveAll();
        return 0;
    };
    AllocationFaults::WatchFrees({pFirst, pSecond});
    auto* pNew = new CZMRControlGalleryItems;
    // No item size is set on the new collection; this test checks frees and the control count, not
    // the layout.
    pNew->AddItem(1, L"Item");
    f.pAction->SetItems(pNew);
    const std::vector<const void*> freed = AllocationFaults::WatchedFrees();
    AllocationFaults::WatchFrees({});
    f.site.m_answer = nullptr;

    // Both galleries were freed, once each, in this order.
    EXPECT_EQ(freed, (std::vector<const void*>{pFirst, pSecond}));
    EXPECT_EQ(f.bar.m_pBar->GetControlCount(), 0);
}

TEST(Gallery, KeyboardSelectionMakesTheFirstOrLastItemHot)
{
    CGalleryFixture f;
    f.pItems->SetItemSize(CSize(20, 20));
    f.AddItems({L, I(), I(), L});
    f.Place(100, 60);
    // Labels at both ends are skipped: selecting with 2 makes the first item, index 1, hot, and
    // with 3 the last, index 2.
    f.pGallery->OnSelectionChange(2);
    EXPECT_EQ(f.pGallery->GetHotItem(), 1);
    // Deselected first so the next selection starts afresh.
    f.pGallery->OnSelectionChange(0);
    f.pGallery->OnSelectionChange(3);
    EXPECT_EQ(f.pGallery->GetHotItem(), 2);
}

// ---------------------------------------------------------------- search, persistence, copy

TEST(Gallery, FindItemByPrefixOrExactlyAroundFromTheStart)
{
    CGalleryFixture f;
    // Every item has ID 1; only the captions differ.
    for (LPCWSTR caption : {L"Apple", L"apricot", L"Banana", L"Blueberry", L"apple"})
        f.pItems->AddItem(1, caption);
    // The search starts after nStart and wraps; -1, and a start past the end such as 99, search
    // from index 0. Case is ignored: from 0 "ap" finds apricot, from 1 it skips to apple (4), from
    // 4 it wraps to Apple (0). Exact "apple" from 4 also wraps to 0. An empty text finds nothing.
    struct
    {
        int nStart;
        LPCWSTR text;
        BOOL bExact;
        int nFound;
    } cases[] = {
        {-1, L"ap", FALSE, 0}, {0, L"ap", FALSE, 1},   {1, L"ap", FALSE, 4},         {4, L"ap", FALSE, 0},
        {0, L"APPLE", TRUE, 4}, {4, L"apple", TRUE, 0}, {0, L"Applesauce", FALSE, -1}, {0, L"", FALSE, -1},
        {99, L"b", FALSE, 2},  {2, L"b", FALSE, 3},    {0, L"Ban", TRUE, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(f.pGallery->FindItem(c.nStart, c.text, c.bExact), c.nFound)
            << c.nStart << " " << CStringA(c.text).GetString() << " " << c.bExact;
    f.pItems->RemoveAll();
    // With no items every search gives -1.
    EXPECT_EQ(f.pGallery->FindItem(-1, L"a", FALSE), -1);
}

TEST(Gallery, PersistenceCopyAndDefaults)
{
    CZMRControlGallery gallery;
    EXPECT_EQ(gallery.GetType(), zmrControlGallery);
    EXPECT_EQ(gallery.GetFlags(), DWORD(0x40));
    gallery.SetShowLabels(FALSE);
    gallery.SetShowBorders(FALSE);
    gallery.SetMargins(CRect(1, 2, 3, 4));
    // Resizability is stored as the number given, 3, and read back unchanged.
    gallery.SetResizable(3);
    CMemoryPropStore::Data data;
    {
        // The second argument picks saving (FALSE) or loading (TRUE) through data.
        CMemoryPropStore store(&data, FALSE);
        gallery.DoPropExchange(&store);
    }
    CZMRControlGallery loaded;
    {
        CMemoryPropStore store(&data, TRUE);
        loaded.DoPropExchange(&store);
    }
    EXPECT_FALSE(loaded.IsShowLabels());
    EXPECT_FALSE(loaded.IsShowBorders());
    // The scroll bar was never turned off, so it loads as shown.
    EXPECT_TRUE(loaded.IsShowScrollBar());
    EXPECT_EQ(loaded.GetMargins(), CRect(1, 2, 3, 4));
    EXPECT_EQ(loaded.IsResizable(), 3);

    CZMRControlGallery older;
    {
        // A third argument of 23 loads the data as an older schema, in which resizability is not
        // read and stays 0.
        CMemoryPropStore store(&data, TRUE, 23);
        older.DoPropExchange(&store);
    }
    EXPECT_EQ(older.IsResizable(), 0) << "saved only from schema 24 on";

    CZMRControlGallery empty;
    CMemoryPropStore::Data nothing;
    {
        // An empty store loads only defaults.
        CMemoryPropStore store(&nothing, TRUE);
        empty.DoPropExchange(&store);
    }
    EXPECT_TRUE(empty.IsShowBorders()) << "a missing key loads as shown";

    // The clone carries the settings; it is released through its reference count.
    CZMRControl* pClone = gallery.Clone();
    auto* pCopy = DYNAMIC_DOWNCAST(CZMRControlGallery, pClone);
    ASSERT_NE(pCopy, nullptr);
    EXPECT_FALSE(pCopy->IsShowLabels());
    EXPECT_EQ(pCopy->GetMargins(), CRect(1, 2, 3, 4));
    EXPECT_EQ(pCopy->IsResizable(), 3);
    pClone->InternalRelease();
}

// ---------------------------------------------------------------- tooltips and accessibility

TEST(Gallery, TooltipOfTheItemUnderThePoint)
{
    CGalleryFixture f;
    f.pItems->SetItemSize(CSize(20, 20));
    f.pItems->AddItem(7, L"Seven");
    f.pItems->AddItem(8, L"Eight", 3)->SetDescription(L"The eighth");
    f.Place(100, 60);
    TOOLINFO ti = {};
    ti.cbSize = sizeof(ti);
    // The first hit returns 7, the value the item Seven was added with.
    EXPECT_EQ(f.pGallery->OnToolHitTest(CPoint(5, 5), &ti), 7);
    // The tool text is given back with free.
    free(ti.lpszText);
    ti = {};
    ti.cbSize = sizeof(ti);
    EXPECT_EQ(f.pGallery->OnToolHitTest(CPoint(25, 5), &ti), 3) << "the image index";
    // The tool rectangle is the item's rectangle, 20..40 on the first row.
    EXPECT_EQ(CRect(ti.rect), CRect(20, 0, 40, 20));
    EXPECT_STREQ(ti.lpszText, L"Eight");
    free(ti.lpszText);
    // (80,50) hits no item and returns 0; in the icon style the gallery returns -1.
    EXPECT_EQ(f.pGallery->OnToolHitTest(CPoint(80, 50), &ti), 0);
    f.pGallery->SetStyle(zmrButtonIcon);
    EXPECT_EQ(f.pGallery->OnToolHitTest(CPoint(5, 5), &ti), -1);
}

TEST(Gallery, ItemsAreSimpleAccessibleChildren)
{
    CGalleryFixture f;
    f.pItems->SetItemSize(CSize(20, 20));
    f.pItems->AddItem(7, L"&Seven");
    f.pItems->AddItem(8, L"&")->SetDescription(L"Eight");
    f.Place(100, 60);
    // Item 8 is checked by its ID and item 0 made hot.
    f.pGallery->SetCheckedItem(8);
    f.pGallery->SetHotItem(0);

    long nCount = 0;
    EXPECT_EQ(f.pGallery->GetAccChildCount(&nCount), S_OK);
    EXPECT_EQ(nCount, 2);
    VARIANT child;
    ::VariantInit(&child);
    child.vt = VT_I4;
    // pDispatch starts non-null so the test sees the call clear it.
    IDispatch* pDispatch = reinterpret_cast<IDispatch*>(1);
    child.lVal = 1;
    // Items are simple elements with no object of their own: S_FALSE and no dispatch.
    EXPECT_EQ(f.pGallery->GetAccChild(child, &pDispatch), S_FALSE);
    EXPECT_EQ(pDispatch, nullptr);

    auto state = [&](long nChild) {
        VARIANT v;
        child.lVal = nChild;
        EXPECT_EQ(f.pGallery->GetAccState(child, &v), S_OK);
        return v.lVal;
    };
    // Child IDs count from 1: child 1 is item 0, hot and so focused; child 2 is the item with ID
    // 8, checked and so selected.
    EXPECT_EQ(state(1), STATE_SYSTEM_FOCUSABLE | STATE_SYSTEM_SELECTABLE | STATE_SYSTEM_FOCUSED);
    EXPECT_EQ(state(2), STATE_SYSTEM_FOCUSABLE | STATE_SYSTEM_SELECTABLE | STATE_SYSTEM_SELECTED);

    auto name = [&](long nChild) {
        BSTR bstr = nullptr;
        child.lVal = nChild;
        EXPECT_EQ(f.pGallery->GetAccName(child, &bstr), S_OK);
        CString str(bstr);
        ::SysFreeString(bstr);
        return str;
    };
    // The ampersand is dropped from the caption; a caption of only "&" leaves nothing, and the
    // description is read instead.
    EXPECT_EQ(name(1), CString(L"Seven"));
    EXPECT_EQ(name(2), CString(L"Eight")) << "nothing left of the caption: the description";

    child.lVal = 2;
    // Taking focus on child 2 makes item 1 hot.
    EXPECT_EQ(f.pGallery->AccSelect(SELFLAG_TAKEFOCUS, child), S_OK);
    EXPECT_EQ(f.pGallery->GetHotItem(), 1);
    // Child 3 is past the two items, so name and state give E_INVALIDARG.
    child.lVal = 3;
    BSTR bstr = nullptr;
    EXPECT_EQ(f.pGallery->GetAccName(child, &bstr), E_INVALIDARG);
    VARIANT v;
    EXPECT_EQ(f.pGallery->GetAccState(child, &v), E_INVALIDARG);
}

// ---------------------------------------------------------------- drawing

TEST(Gallery, DrawsItemsHotAndCheckedThroughTheItemsAndItsPaintManager)
{
    // Items that record how they were drawn.
    class CRecordingItem : public CZMRControlGalleryItem
    {
    public:
        // Records the arguments of each draw and paints nothing.
        BOOL Draw(CDC*, CZMRControlGallery*, CRect rc, BOOL bEnabled, BOOL bHot, BOOL bPressed,
                  BOOL bChecked) override
        {
            m_draws.push_back({rc, bEnabled, bHot, bPressed, bChecked});
            return TRUE;
        }
        struct CDraw
        {
            CRect rc;
            BOOL bEnabled, bHot, bPressed, bChecked;
        };
        std::vector<CDraw> m_draws;
    };
    CGalleryFixture f;
    f.pItems->SetItemSize(CSize(20, 20));
    std::vector<CRecordingItem*> items;
    // Items added as objects get the fixture's IDs, 100 plus the index, by hand.
    for (int i = 0; i < 15; i++)
    {
        auto* pItem = new CRecordingItem;
        pItem->SetID(100 + i);
        f.pItems->AddItem(pItem);
        items.push_back(pItem);
    }
    f.Place(100, 30);   // rows at 0, 20 (half shown), 40 (not reached)
    // 102 is the ID of item 2, which is drawn checked.
    f.pGallery->SetCheckedItem(102);
    f.pGallery->SetHotItem(1);
    f.pGallery->ScrollTo(0);
    CDC dc;
    dc.Attach(::CreateCompatibleDC(nullptr));
    // Drawn into a memory DC; the items see only the state flags.
    f.pGallery->Draw(&dc);
    ::DeleteDC(dc.Detach());
    ASSERT_EQ(items[1]->m_draws.size(), 1u);
    EXPECT_TRUE(items[1]->m_draws[0].bHot);
    EXPECT_FALSE(items[1]->m_draws[0].bPressed);
    ASSERT_EQ(items[2]->m_draws.size(), 1u);
    EXPECT_TRUE(items[2]->m_draws[0].bChecked);
    EXPECT_FALSE(items[0]->m_draws[0].bHot);
    // Item 7 is in the half-shown row at 20..40 and is drawn; item 10 starts the row at 40, past
    // the 30 px view, and is skipped.
    EXPECT_EQ(items[7]->m_draws.size(), 1u) << "the half-shown row";
    EXPECT_TRUE(items[10]->m_draws.empty()) << "nothing below the visible area";
}

// ---------------------------------------------------------------- the scroll-button loop

namespace
{
// A gallery on a shown bar of its own, whose action holds 20 x 20 items.
class GalleryOnShownBar : public BarSiteTest
{
protected:
    // Overridden to put a gallery of a derived class on the bar.
    virtual CZMRControlGallery* MakeGallery() { return new CZMRControlGallery; }
    // Creates a topmost visible popup bar at screen 100,100, adds the gallery, binds an action
    // holding nItems items, gives it a popup when bDropDown is set, then brings the bar forward
    // and pumps so real input reaches it.
    void ShowGallery(int nItems, bool bDropDown, CRect rc)
    {
        m_pBar = new CTestBar;
        m_pBar->SetBarManager(m_pManager);
        ASSERT_TRUE(m_pBar->CreateEx(WS_EX_TOPMOST, AfxRegisterWndClass(0), L"", WS_POPUP | WS_VISIBLE,
                                     CRect(100, 100, 300, 200), nullptr, 0));
        m_pGallery = MakeGallery();
        // A gallery that drops its full version down has a column of scroll
        // buttons; the others show no scroll bar here.
        m_pGallery->SetShowScrollBar(bDropDown);
        m_pBar->GetControls()->AddControl(m_pGallery);
        m_pAction = new CZMRControlAction;
        m_pAction->SetItems(NewItems(nItems));
        m_pGallery->SetAction(m_pAction);
        if (bDropDown)
        {
            CZMRPopupBar* pPopup = static_cast<CZMRPopupBar*>(RUNTIME_CLASS(CZMRPopupBar)->CreateObject());
            m_pGallery->SetCommandBar(pPopup);
            pPopup->InternalRelease();
        }
        m_pGallery->SetRect(rc);
        ::SetForegroundWindow(m_pBar->GetSafeHwnd());
        PumpPendingMessages();
    }
    // Lets go of the button in case a test left it down, leaves the menu loop, unbinds the gallery
    // unless a test gave it up, then releases action and bar before the base teardown.
    void TearDown() override
    {
        CTestInput::Button(VK_LBUTTON, false);
        PumpPendingMessages();
        m_pBar->SetMenuLoopActive(FALSE);
        if (m_pGallery)
            m_pGallery->SetAction(nullptr);
        m_pAction->InternalRelease();
        m_pBar->DestroyWindow();
        m_pBar->InternalRelease();
        BarSiteTest::TearDown();
    }
    // Items 20 x 20 whose IDs are 100 plus their index.
    static CZMRControlGalleryItems* NewItems(int nCount)
    {
        auto* pItems = new CZMRControlGalleryItems;
        pItems->SetItemSize(CSize(20, 20));
        for (int i = 0; i < nCount; i++)
            pItems->AddItem(100 + i, L"Item");
        return pItems;
    }
    CTestBar* m_pBar = nullptr;
    CZMRControlGallery* m_pGallery = nullptr;
    CZMRControlAction* m_pAction = nullptr;
};

// Forty items in a gallery 116 wide that drops down: five to a row beside
// the scroll buttons.
class GalleryTrackTest : public GalleryOnShownBar
{
protected:
    void SetUp() override
    {
        BarSiteTest::SetUp();
        ShowGallery(40, true, CRect(0, 0, 116, 60));
    }
    // A real press on the bar at a client point: the bar hands it to the
    // gallery, whose loop plays the steps.
    void Click(CPoint ptClient, std::vector<CInputStep> steps)
    {
        CPoint pt = ptClient;
        m_pBar->ClientToScreen(&pt);
        CTestInput::MoveTo(pt);
        PumpPendingMessages();
        m_script.Start(std::move(steps));
        CTestInput::Button(VK_LBUTTON, true);
        PumpUntil([&] { return m_script.Finished() && !m_pGallery->GetScrollBarTrackInfo(); });
        PumpPendingMessages();
        m_script.Stop();
    }
    CInputScript m_script;
};
} // namespace

TEST_F(GalleryTrackTest, DownButtonGlidesOneRowAndTheGlideEndsAfterTheRelease)
{
    // A press on the down button released at once: the loop ends with a glide of one 20 px row.
    Click(CPoint(108, 25), {Do(CInputStep::release)});
    EXPECT_EQ(m_pGallery->GetScrollPos(), 20) << "the glide ran to its end inside the loop's tail";
    EXPECT_FALSE(m_pGallery->IsSmoothScrolling());
    EXPECT_EQ(m_pGallery->GetScrollBarTrackInfo(), nullptr);
    // The mouse manager's focus count is back at zero and the bar no longer holds the capture.
    EXPECT_EQ(CZMRMouseManager::GetThreadMouseManager()->m_nFocusCount, 0);
    EXPECT_NE(::GetCapture(), m_pBar->GetSafeHwnd());
}

TEST_F(GalleryTrackTest, GlideOutsideTheLoopRunsOnTheBarsTimer)
{
    // Outside a press loop the bar's timer steps the glide while messages are pumped.
    m_pGallery->SmoothScrollTo(40);
    ASSERT_TRUE(m_pGallery->IsSmoothScrolling());
    EXPECT_TRUE(PumpUntil([&] { return !m_pGallery->IsSmoothScrolling(); }));
    EXPECT_EQ(m_pGallery->GetScrollPos(), 40);
}

TEST_F(GalleryTrackTest, TwoGalleriesOfOneBarGlideToTheirEndsTogether)
{
    // A second gallery under the first, gliding on the bar's same timer.
    auto* pOther = new CZMRControlGallery;
    m_pBar->GetControls()->AddControl(pOther);
    pOther->SetAction(m_pAction);
    pOther->SetRect(CRect(0, 62, 116, 100));
    // True once neither gallery glides.
    auto bothStill = [&] { return !m_pGallery->IsSmoothScrolling() && !pOther->IsSmoothScrolling(); };

    // Outside any loop: the short glide ends first, the long one goes on.
    pOther->SmoothScrollTo(120);
    m_pGallery->SmoothScrollTo(2);
    EXPECT_TRUE(PumpUntil(bothStill, 3000));
    EXPECT_EQ(m_pGallery->GetScrollPos(), 2);
    EXPECT_EQ(pOther->GetScrollPos(), 120) << "the other glide went on after the first one ended";

    // Inside the first gallery's scroll-button loop, held until the other
    // glide moved there: a press held for 400 ms repeats, which a fixed
    // number of ticks reaches on a busy machine.
    pOther->ScrollTo(0);
    pOther->SmoothScrollTo(120);
    int nPosAtStart = -1;
    int nPosInLoop = -1;
    bool bReleased = false;
    const auto release = [&] {
        if (bReleased)
            return;
        bReleased = true;
        nPosInLoop = pOther->GetScrollPos();
        CTestInput::Button(VK_LBUTTON, false);
    };
    // The first step records the other gallery's position; each of the next twenty releases the
    // button once that position has moved, and the last one releases whatever happened, so the
    // press always ends.
    std::vector<CInputStep> steps{Check([&] { nPosAtStart = pOther->GetScrollPos(); })};
    for (int i = 0; i < 20; i++)
        steps.push_back(Check([&] {
            if (pOther->GetScrollPos() > nPosAtStart)
                release();
        }));
    steps.push_back(Check(release));
    Click(CPoint(108, 25), steps);
    EXPECT_GT(nPosInLoop, nPosAtStart) << "the other glide moved while the loop ran";
    EXPECT_TRUE(PumpUntil(bothStill, 3000));
    EXPECT_EQ(pOther->GetScrollPos(), 120) << "the other glide went on through the loop";
    // The pressed gallery was at 2, and the down button glides one 20 px row.
    EXPECT_EQ(m_pGallery->GetScrollPos(), 22);
    pOther->SetAction(nullptr);
}

TEST_F(GalleryTrackTest, AGalleryThatLeavesItsBarWhileItGlidesEndsTheLoop)
{
    bool bGlidingWhenRemoved = false;
    bool bGlidingLater = true;
    // Released first, then the gallery is taken off the bar while its glide runs; an extra
    // reference keeps it alive for the test.
    std::vector<CInputStep> steps = {Do(CInputStep::release), Check([&] {
                                    bGlidingWhenRemoved = m_pGallery->IsSmoothScrolling();
                                    m_pGallery->InternalAddRef();
                                    m_pBar->GetControls()->Remove(m_pGallery);
                                })};
    // Well past the end the glide would have had on the bar.
    for (int i = 0; i < 30; i++)
        steps.push_back(Check([] {}));
    steps.push_back(Check([&] {
        bGlidingLater = m_pGallery->IsSmoothScrolling();
        // Whatever happened, a loop still waiting for the glide ends now.
        m_pGallery->ScrollTo(0);
    }));
    Click(CPoint(108, 25), steps);
    EXPECT_TRUE(bGlidingWhenRemoved);
    EXPECT_FALSE(bGlidingLater) << "the loop went on waiting for a glide nothing steps";
    // Returned to the bar so teardown can unbind and release it as usual.
    m_pBar->GetControls()->AddControl(m_pGallery);
}

// A gallery that says when it is gone.
class CGoneGallery : public CZMRControlGallery
{
public:
    // Sets the flag when destroyed, so a test can tell when the last reference went.
    explicit CGoneGallery(bool* pbGone) : m_pbGone(pbGone) {}
    ~CGoneGallery() override { *m_pbGone = true; }

private:
    bool* m_pbGone;
};

class GalleryLetGoTrackTest : public GalleryTrackTest
{
protected:
    // Makes ShowGallery create the flagging gallery.
    CZMRControlGallery* MakeGallery() override { return new CGoneGallery(&m_bGone); }
    bool m_bGone = false;
};

TEST_F(GalleryLetGoTrackTest, AGalleryTheBarLetsGoWhileItGlidesLivesUntilItsLoopEnds)
{
    bool bGoneInsideTheLoop = true;
    CPoint pt(108, 25);
    m_pBar->ClientToScreen(&pt);
    CTestInput::MoveTo(pt);
    PumpPendingMessages();
    // Inside the loop the bar lets the gallery go; the flag, read right after, shows whether it
    // still lives.
    m_script.Start({Do(CInputStep::release), Check([&] {
                        // The bar's reference is the last one but the loop's.
                        m_pBar->GetControls()->Remove(m_pGallery);
                        bGoneInsideTheLoop = m_bGone;
                    })});
    CTestInput::Button(VK_LBUTTON, true);
    // Pumps until the script has run and the gallery is gone.
    EXPECT_TRUE(PumpUntil([&] { return m_script.Finished() && m_bGone; }));
    PumpPendingMessages();
    m_script.Stop();
    // Teardown must not touch the freed gallery.
    m_pGallery = nullptr;
    EXPECT_FALSE(bGoneInsideTheLoop) << "the gallery was freed under its own loop";
    EXPECT_TRUE(m_bGone) << "the loop's reference was given back";
}

TEST_F(GalleryTrackTest, PopupButtonOpensTheDropDown)
{
    EXPECT_EQ(m_pGallery->HitTestScrollBar(CPoint(108, 45)), 65);
    // A click on the lowest part of the button column pops the drop-down, and the bar reports the
    // gallery as the popped control.
    m_pGallery->OnClick(FALSE, CPoint(108, 45));
    EXPECT_EQ(m_pBar->GetPoppedIndex(), m_pGallery->GetIndex());
    m_pBar->SetPoppedControl(-1);
}

// ---------------------------------------------------------------- items changed under a shown gallery

namespace
{
// Twelve items in a gallery 100 wide: five to a row, no scroll bar.
class ShownGalleryTest : public GalleryOnShownBar
{
protected:
    void SetUp() override
    {
        BarSiteTest::SetUp();
        ShowGallery(12, false, CRect(0, 0, 100, 80));
    }
    // Reads the collection through the gallery, so it follows a new collection given to the
    // action.
    CZMRControlGalleryItems* Items() const { return m_pGallery->GetItems(); }
    // Each row holds the entry of the items at its index.
    void ExpectRowsOfTheItems(const char* pszChange)
    {
        const auto& rows = m_pGallery->GetItemPositions();
        ASSERT_EQ(rows.GetSize(), Items()->GetItemCount()) << pszChange;
        for (int i = 0; i < rows.GetSize(); i++)
            EXPECT_EQ(rows[i].pItem, Items()->GetItem(i)) << pszChange << ", row " << i;
    }
    // The pointer over item n's place, with items cx wide in rows 20 high.
    void PointAt(int n, int cx = 20)
    {
        // For n 10 with cx 20: five a row, column 0, row 2, so (10,50). With cx 50: two a row, n 6
        // gives column 0, row 3, so (25,70).
        const int nPerRow = 100 / cx;
        CPoint pt(cx * (n % nPerRow) + cx / 2, 20 * (n / nPerRow) + 10);
        m_pBar->ClientToScreen(&pt);
        CTestInput::MoveTo(pt);
        PumpPendingMessages();
        // Redraws at once so any painting after the move runs against the current rows.
        m_pBar->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    }
    void Type(WORD wKey)
    {
        m_keys.Type(wKey);
        PumpPendingMessages();
    }
    CHeldKeys m_keys;
};
} // namespace

TEST_F(ShownGalleryTest, ChangedItemsAreLaidOutAgainBeforeThePointerOrAKeyReachesThem)
{
    struct
    {
        const char* pszChange;
        std::function<void()> change;
        int nLast;   // the last item after the change
    } const changes[] = {
        {"the first item removed", [&] { Items()->Remove(0); }, 10},
        {"two items added", [&] { Items()->AddItem(200); Items()->AddItem(201); }, 12},
        {"all removed, three new ones", [&] {
             Items()->RemoveAll();
             for (int i = 0; i < 3; i++)
                 Items()->AddItem(300 + i);
         }, 2},
        {"a new collection for the action", [&] { m_pAction->SetItems(NewItems(7)); }, 6},
        {"larger items", [&] { Items()->SetItemSize(CSize(50, 20)); }, 6},
    };
    // The changes build on one another: 12 less one leaves 11 (last 10), two more make 13 (last
    // 12), then three, then a new collection of seven whose items grow to 50 px, two a row, last
    // at row 3 of the 80 px view.
    for (const auto& c : changes)
    {
        // A hot item first, so that the change has something to spoil.
        PointAt(1);
        c.change();
        ExpectRowsOfTheItems(c.pszChange);
        PointAt(c.nLast, Items()->GetItemSize().cx);
        EXPECT_EQ(m_pGallery->GetHotItem(), c.nLast) << c.pszChange << ": the pointer finds the last item";

        // Keys of a bar that tracks the keyboard with the gallery selected.
        ASSERT_TRUE(m_pBar->SetMenuLoopActive(TRUE));
        m_pBar->SetHotControl(m_pGallery->GetIndex(), 2);
        Type(VK_HOME);
        EXPECT_EQ(m_pGallery->GetHotItem(), 0) << c.pszChange;
        Type(VK_END);
        EXPECT_EQ(m_pGallery->GetHotItem(), c.nLast) << c.pszChange;
        m_pBar->SetMenuLoopActive(FALSE);
    }

    // Fewer items: the scroll position is clamped at the layout the change makes.
    m_pAction->SetItems(NewItems(40));
    // 40 items in eight rows make 160 px over an 80 px view, so 80 is the furthest position.
    m_pGallery->ScrollTo(80);
    ASSERT_EQ(m_pGallery->GetScrollPos(), 80);
    while (Items()->GetItemCount() > 10)
        Items()->Remove(Items()->GetItemCount() - 1);
    // Ten items make two rows, 40 px, less than the view, so the position drops to 0.
    EXPECT_EQ(m_pGallery->GetScrollPos(), 0);
    EXPECT_EQ(m_pGallery->GetContentHeight(), 40);

    // A label added is laid out as a label row at once.
    Items()->AddLabel(L"More");
    // After ten items in two rows the label starts at 40 and spans the width, 19 high.
    EXPECT_EQ(m_pGallery->GetItemRect(10), CRect(0, 40, 100, 59));

    // Items that go while the gallery lays out from them leave no rows.
    m_pGallery->SetAction(nullptr);
    // Unbound, the gallery keeps no positions.
    EXPECT_EQ(m_pGallery->GetItemPositions().GetSize(), 0);
    auto* pOther = new CZMRControlAction;
    pOther->SetItems(NewItems(4));
    m_pGallery->SetAction(pOther);
    ExpectRowsOfTheItems("another action");
    pOther->InternalRelease();   // the action unbinds the gallery and lets its items go
    EXPECT_EQ(m_pGallery->GetItemPositions().GetSize(), 0);
    // A point over item 0's former place hits nothing.
    PointAt(0);
    EXPECT_EQ(m_pGallery->GetHotItem(), -1);
    m_pGallery->SetAction(m_pAction);
}

// ---------------------------------------------------------------- the combo box's gallery drop-down

TEST(GalleryDropDown, MapsTheDropDownOperationsOnTheGallery)
{
    CThemedBarFixture<CTestTheme> bar(zmrBarTypeNormal, zmrBarTop);
    CRecordingWnd site;
    site.Create();
    bar.m_pBar->SetSiteOverride(&site);
    auto* pCombo = static_cast<CZMRControlComboBox*>(bar.m_pBar->GetControls()->Add(zmrControlComboBox, 700));
    auto* pDropDown = static_cast<CZMRControlComboBoxGalleryPopupBar*>(
        RUNTIME_CLASS(CZMRControlComboBoxGalleryPopupBar)->CreateObject());
    EXPECT_EQ(pDropDown->GetCurSel(), -1) << "no gallery yet";
    auto* pGallery = new CZMRControlGallery;
    pDropDown->GetControls()->AddControl(pGallery, 500);
    auto* pItems = new CZMRControlGalleryItems;
    pItems->SetItemSize(CSize(60, 20));
    for (LPCWSTR caption : {L"Arial", L"Courier", L"Comic", L"Times", L"Tahoma", L"Verdana"})
        pItems->AddItem(1, caption);
    auto* pAction = new CZMRControlAction;
    pAction->SetItems(pItems);
    pGallery->SetAction(pAction);
    pGallery->SetShowScrollBar(FALSE);
    // 60 px items in a 60 px gallery: one a row, six rows, 120 px.
    pGallery->SetRect(CRect(0, 0, 60, 40));   // one column, two rows shown
    pDropDown->SetControlPopup(pCombo);
    ASSERT_EQ(pDropDown->GetComboBox(), pCombo);

    // Searches map onto the gallery's: from -1 "co" finds Courier (1), from 1 Comic (2); exact
    // matches ignore case and reject a prefix.
    EXPECT_EQ(pDropDown->FindString(-1, L"co"), 1);
    EXPECT_EQ(pDropDown->FindString(1, L"co"), 2);
    EXPECT_EQ(pDropDown->FindStringExact(-1, L"TAHOMA"), 4);
    EXPECT_EQ(pDropDown->FindStringExact(-1, L"Taho"), -1);
    CString strText;
    pDropDown->GetText(3, strText);
    EXPECT_EQ(strText, CString(L"Times"));
    // An index past the items leaves the text empty.
    pDropDown->GetText(9, strText);
    EXPECT_TRUE(strText.IsEmpty());

    // Item 2 lies at 40..60; showing it in a 40 px view puts the position at 20.
    pDropDown->SetCurSel(2);
    EXPECT_EQ(pDropDown->GetCurSel(), 2);
    EXPECT_EQ(pGallery->GetScrollPos(), 20) << "the selection is scrolled into view";
    // Item 5 on top would need 100, but 120 of content over a 40 px view clamps it to 80.
    pDropDown->SetTopIndex(5);
    EXPECT_EQ(pGallery->GetScrollPos(), 80);

    // Arrow keys move over the gallery.
    EXPECT_TRUE(pDropDown->ProcessKey(pCombo, VK_DOWN, 0));
    EXPECT_EQ(pDropDown->GetCurSel(), 3);
    EXPECT_FALSE(pDropDown->ProcessKey(pCombo, 'X', 0));

    // Tab is not taken.
    EXPECT_EQ(pDropDown->HandleHookedKeyDown(VK_TAB, 0), 0);

    // The menu loop tells the combo box's site that the drop-down opened
    // (7) and closed (8).
    site.m_messages.clear();
    ASSERT_TRUE(pDropDown->SetMenuLoopActive(TRUE));
    ASSERT_TRUE(pDropDown->SetMenuLoopActive(FALSE));
    std::vector<UINT> codes;
    for (const auto& m : site.Messages(ZMR_WM_CONTROLNOTIFY))
        codes.push_back(m.nCode);
    EXPECT_EQ(codes, (std::vector<UINT>{ZMR_CBN_DROPDOWN, ZMR_CBN_CLOSEUP}));

    pGallery->SetAction(nullptr);
    pAction->InternalRelease();
    pDropDown->InternalRelease();
}

// The pointer rests on an item of an inline gallery, then leaves the bar:
// the gallery, selected in its bar while hot, holds no focus of the window
// and is no longer hot; no item stays lit.
TEST_F(ShownGalleryTest, NoItemStaysLitOnceThePointerLeavesTheBar)
{
    PointAt(1);
    ASSERT_EQ(m_pGallery->GetHotItem(), 1);
    ASSERT_EQ(m_pBar->GetHotIndex(), m_pGallery->GetIndex());
    // A screen point outside the bar, which covers 100,100 to 300,200.
    CTestInput::MoveTo(CPoint(20, 20));
    EXPECT_TRUE(PumpUntil([&] { return m_pBar->GetHotIndex() == -1; }, 3000)) << "the gallery stays hot";
    EXPECT_EQ(m_pGallery->GetHotItem(), -1) << "an item stays lit";
    EXPECT_EQ(m_pGallery->GetSelected(), 0);
}
