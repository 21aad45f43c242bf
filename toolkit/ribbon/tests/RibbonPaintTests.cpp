// The ribbon theme's drawing of the ribbon: which skin part and state each
// element in each state gets, read from single pixels of the test skin
// (every state a solid band, see skin/make_ribbon_parts.py), and a ribbon
// that stays legible without any skin.
#include "RibbonTestSupport.h"
#include "RibbonPaintSupport.h"
#include "CZMRControlButton.h"
#include "CZMRControls.h"
#include "CZMRRibbonContextHeaderList.h"
#include "CZMRRibbonControlTab.h"
#include "CZMRRibbonGroup.h"
#include "CZMRRibbonGroups.h"
#include "CZMRRibbonQuickAccessControls.h"
#include "CZMRRibbonTab.h"
#include "CZMRTabManager.h"
#include "CZMRStatusBar.h"
#include "CZMRStatusBarPane.h"

#include "../../commandbars/tests/ColourCallChecks.h"
#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <vector>

namespace
{
// A fill that skips a missing colour takes a colour, not an entry.
struct CRibbonHelpers : CZMRRibbonTheme
{
    using CZMRRibbonTheme::FillIfColor;
};
// The trailing decltype makes the generic lambda callable only for argument types that
// FillIfColor(nullptr, CRect(), clr) accepts as its third parameter, so TakesOnlyColours reads
// FillIfColor's parameter from which calls of the lambda are well formed; the check runs at
// compile time and costs nothing at run time.
static_assert(TakesOnlyColours([](auto clr) -> decltype(void(CRibbonHelpers::FillIfColor(nullptr, CRect(), clr))) {}));

// Adds nothing to CRibbonThemeWithSkin, so each test gets a fresh CPartRecordingTheme refreshed
// with the ribbon test skin bound, released again in TearDown.
class RibbonPainting : public CRibbonThemeWithSkin
{
};
} // namespace

// With the test skin every part state is a solid band, so one pixel names the part:
// PartColor(kRibbonGroups, 0) is RGB(20, 30, 99) and PartColor(kContextBlueClient, 0) is RGB(24,
// 30, 99).
TEST_F(RibbonPainting, GroupsBackgroundTakesTheContextClientOfItsTab)
{
    CPicture picture(100, 60);
    CZMRRibbonTab plain, blue, purple;
    // Context colour 1 is the blue context, the one the skin has a client part for.
    blue.SetContextColor(1);
    purple.SetContextColor(5);   // the skin has no purple client

    struct
    {
        const char* name;
        CZMRRibbonTab* pTab;
        COLORREF clr;
    } const cases[] = {
        {"no tab", nullptr, PartColor(kRibbonGroups, 0)},
        {"a plain tab", &plain, PartColor(kRibbonGroups, 0)},
        {"a blue context tab", &blue, PartColor(kContextBlueClient, 0)},
    };
    for (const auto& c : cases)
    {
        // Cleared each pass so a pixel left by an earlier case cannot pass a later one.
        picture.Clear();
        m_pTheme->DrawGroupsBackground(picture.DC(), c.pTab, CRect(10, 10, 90, 50));
        // (50, 30) is the centre of the 10..90 by 10..50 rectangle.
        EXPECT_EQ(c.clr, picture.At(50, 30)) << c.name;
        // (5, 5) lies outside the rectangle: the background must not spill past it.
        EXPECT_EQ(kPaper, picture.At(5, 5)) << c.name;
    }
}

TEST_F(RibbonPainting, TabPartAndStateFollowSelectionHotPressedAndContext)
{
    CPicture picture(120, 40);
    // The strip draws through the theme's own tab paint manager, so DrawRibbonTab sees the hot,
    // pressed and selected tab this test sets on it.
    CTestStrip strip(m_pTheme->GetTabPaintManager());
    CZMRRibbonTab* pTab = static_cast<CZMRRibbonTab*>(strip.AddItem(0, new CZMRRibbonTab));
    // A second tab exists so that the unselected cases can move the selection off pTab rather than
    // leave the strip with none.
    CZMRRibbonTab* pOther = static_cast<CZMRRibbonTab*>(strip.AddItem(1, new CZMRRibbonTab));
    pTab->SetRect(CRect(10, 5, 70, 30));

    // Context tabs use their own part, except when selected and hot, which falls back to state 5
    // of the plain tab part; a tab at rest draws nothing. For example PartColor(kRibbonTab, 2) is
    // RGB(68, 64, 99).
    struct
    {
        const char* name;
        int nContext;
        BOOL bSelected, bHot, bPressed;
        COLORREF clr;   // kPaper: nothing drawn
    } const cases[] = {
        {"plain, at rest", 0, FALSE, FALSE, FALSE, kPaper},
        {"plain, hot", 0, FALSE, TRUE, FALSE, PartColor(kRibbonTab, 1)},
        {"plain, hot and pressed", 0, FALSE, TRUE, TRUE, PartColor(kRibbonTab, 2)},
        {"plain, selected", 0, TRUE, FALSE, FALSE, PartColor(kRibbonTab, 3)},
        {"plain, selected and hot", 0, TRUE, TRUE, FALSE, PartColor(kRibbonTab, 4)},
        {"blue, selected", 1, TRUE, FALSE, FALSE, PartColor(kContextTabBlue, 3)},
        {"blue, hot", 1, FALSE, TRUE, FALSE, PartColor(kContextTabBlue, 1)},
        {"blue, selected and hot", 1, TRUE, TRUE, FALSE, PartColor(kRibbonTab, 5)},
        {"blue, at rest", 1, FALSE, FALSE, FALSE, kPaper},
    };
    for (const auto& c : cases)
    {
        pTab->SetContextColor(c.nContext);
        strip.SetSelectedItem(c.bSelected ? pTab : pOther);
        strip.SetHot(c.bHot ? pTab : nullptr);
        strip.SetPressed(c.bPressed ? pTab : nullptr);
        picture.Clear();
        m_pTheme->DrawRibbonTab(picture.DC(), pTab);
        // (40, 18) lies inside the tab's 10..70 by 5..30 rectangle.
        EXPECT_EQ(c.clr, picture.At(40, 18)) << c.name;
    }
    // Leaves the strip with no hot or pressed item before it and its tabs are destroyed.
    strip.SetHot(nullptr);
    strip.SetPressed(nullptr);
}

TEST_F(RibbonPainting, TabSeparatorsMarkShrunkTabsAndContextEnds)
{
    CPicture picture(120, 40);
    CTestStrip strip(m_pTheme->GetTabPaintManager());
    CZMRRibbonTab* pTab = static_cast<CZMRRibbonTab*>(strip.AddItem(0, new CZMRRibbonTab));
    strip.AddItem(1, new CZMRRibbonTab);
    // The second tab is selected, so pTab is a blue tab at rest, which the previous test shows
    // draws no face; any ink on it comes from the separators.
    strip.SetSelectedItem(strip.GetItem(1));
    pTab->SetRect(CRect(10, 5, 70, 30));
    CZMRRibbonTabContextHeader header;
    // The header both starts and ends at pTab, so the tab is a context end on both sides.
    header.m_pFirstTab = pTab;
    header.m_pLastTab = pTab;
    header.m_nColor = 1;
    pTab->SetContextColor(1);
    pTab->SetContextHeader(&header);

    m_pTheme->DrawRibbonTab(picture.DC(), pTab);
    EXPECT_EQ(PartColor(kContextTabSeparator, 0), picture.At(10, 15)) << "first tab of its header: left edge";
    // x = 69 is the last column of a tab whose right edge is 70.
    EXPECT_EQ(PartColor(kContextTabSeparator, 0), picture.At(69, 15)) << "last tab of its header: right edge";
    EXPECT_EQ(kPaper, picture.At(69, 29)) << "the context separator stops 1 px above the bottom";
    // One pixel in from the left edge is paper again, so the separator is a single column wide.
    EXPECT_EQ(kPaper, picture.At(11, 15));
    // The header is destroyed before the strip (reverse order of declaration), so the tab is left
    // with no pointer to it.
    pTab->SetContextHeader(nullptr);
}

TEST_F(RibbonPainting, SystemButtonTakesTheLargePartFrom55By55)
{
    CPicture picture(120, 120);
    CRibbonHost* pHost = CRibbonHost::Create({0, 0, 640, 480}, m_pTheme);
    // Takes a reference for the host, as HostWithTheme does, while the fixture keeps its own for
    // TearDown.
    m_pTheme->InternalAddRef();
    ASSERT_NE(pHost, nullptr);
    pHost->Ribbon()->SetCaptionBarShown(TRUE);
    CStateButton* pButton = new CStateButton;
    pHost->Ribbon()->GetControls()->AddControl(pButton);
    struct
    {
        const char* name;
        CRect rc;
        int nSelected;
        BOOL bOpen;
        COLORREF clr;
    } const cases[] = {
        {"54 x 60", CRect(0, 0, 54, 60), 0, FALSE, PartColor(kSystemButton, 0)},
        {"55 x 55", CRect(0, 0, 55, 55), 0, FALSE, PartColor(kSystemButton52, 0)},
        {"selected", CRect(0, 0, 54, 60), 1, FALSE, PartColor(kSystemButton, 1)},
        {"open", CRect(0, 0, 55, 55), 1, TRUE, PartColor(kSystemButton52, 2)},
    };
    for (const auto& c : cases)
    {
        pButton->m_nSelected = c.nSelected;
        pButton->m_bOpen = c.bOpen;
        picture.Clear();
        EXPECT_TRUE(m_pTheme->DrawSystemButton(picture.DC(), pButton, c.rc)) << c.name;
        // The centre of the rectangle lies on the part whichever size is chosen.
        EXPECT_EQ(c.clr, picture.At(c.rc.CenterPoint().x, c.rc.CenterPoint().y)) << c.name;
    }
    // The 40-px part, unstretched, centred in 54 x 60: rows 10 to 49.
    picture.Clear();
    pButton->m_nSelected = 0;
    pButton->m_bOpen = FALSE;
    // 60 rows less a 40-row part leaves 20, 10 above and 10 below, so rows 10 to 49 hold it.
    m_pTheme->DrawSystemButton(picture.DC(), pButton, CRect(0, 0, 54, 60));
    EXPECT_EQ(kPaper, picture.At(27, 9));
    EXPECT_EQ(PartColor(kSystemButton, 0), picture.At(27, 10));
    // Deleted before TearDown releases the fixture's reference to the theme.
    delete pHost;
}

TEST_F(RibbonPainting, ContextHeadersStopAtTheFirstColourTheSkinLacks)
{
    CPicture picture(300, 30);
    CRibbonHost* pHost = CRibbonHost::Create({0, 0, 640, 480}, m_pTheme);
    m_pTheme->InternalAddRef();
    ASSERT_NE(pHost, nullptr);
    CZMRRibbonContextHeaderList headers;
    // The header rectangles are 10..90, 100..180 and 190..270; each probe sits 2 px inside a
    // header's left edge.
    const int colors[] = {1, 3, 4};   // blue, green (no part), red
    for (int i = 0; i < 3; i++)
    {
        CZMRRibbonTabContextHeader* pHeader = new CZMRRibbonTabContextHeader;
        pHeader->m_nColor = colors[i];
        pHeader->m_rcHeader.SetRect(10 + 90 * i, 2, 90 + 90 * i, 25);
        headers.Add(pHeader);
    }
    // The green header has no part, and drawing stops there: the red header after it is left
    // unpainted although the skin has its part.
    m_pTheme->DrawContextHeaders(picture.DC(), pHost->Ribbon(), &headers);
    EXPECT_EQ(PartColor(kContextBlueHeader, 0), picture.At(12, 4));
    EXPECT_EQ(kPaper, picture.At(102, 4));
    EXPECT_EQ(kPaper, picture.At(192, 4)) << "the red header after the missing green one";
    delete pHost;
}

TEST_F(RibbonPainting, SmallButtonsTakeTheirStates)
{
    CPicture picture(60, 40);
    CStateButton button;
    // The button's centre is (25, 20), the point each part's colour is read at.
    button.SetRect(CRect(10, 10, 40, 30));
    struct
    {
        const char* name;
        int nSelected, nPressed;
        BOOL bOpen;
        // States differ by part: pressed gives the option and scroll parts state 2 but the
        // quick-access button only state 1, and an open popup moves only the quick-access button,
        // to state 2.
        int nOption, nQuickAccess, nScroll;   // expected states
    } const cases[] = {
        {"at rest", 0, 0, FALSE, 0, 0, 0},
        {"selected", 1, 0, FALSE, 1, 1, 1},
        {"pressed", 1, 1, FALSE, 2, 1, 2},
        {"popup open", 0, 0, TRUE, 0, 2, 0},
    };
    for (const auto& c : cases)
    {
        button.m_nSelected = c.nSelected;
        button.m_nPressed = c.nPressed;
        button.m_bOpen = c.bOpen;
        CSize sz;
        picture.Clear();
        // The option button reports 15 by 14 whatever its state.
        EXPECT_EQ(CSize(15, 14), m_pTheme->DrawGroupOptionButton(sz, picture.DC(), &button, TRUE)) << c.name;
        EXPECT_EQ(PartColor(kRibbonOptionButton, c.nOption), picture.At(25, 20)) << c.name;
        picture.Clear();
        m_pTheme->DrawQuickAccessCustomizeButton(picture.DC(), &button);
        EXPECT_EQ(PartColor(kQuickAccessButton, c.nQuickAccess), picture.At(25, 20)) << c.name;
        picture.Clear();
        m_pTheme->DrawGroupScrollButton(picture.DC(), &button, TRUE);
        EXPECT_EQ(PartColor(kScrollLeftGlyph, c.nScroll), picture.At(25, 20)) << c.name << ": glyph";
        // (12, 12) is near the button's corner, off the glyph, so it reads the button's face.
        EXPECT_EQ(PartColor(kScrollLeft, c.nScroll), picture.At(12, 12)) << c.name << ": button";
    }
    // The right scroll button has no part in the test skin: it gets the
    // plain face and arrow, not a part of another kind.
    picture.Clear();
    // FALSE asks for the right scroll button.
    m_pTheme->DrawGroupScrollButton(picture.DC(), &button, FALSE);
    EXPECT_NE(kPaper, picture.At(12, 12));
    EXPECT_NE(PartColor(kScrollLeft, 0), picture.At(12, 12));
}

// A part the skin lacks: a bound skin gets nothing in its place, a program
// that binds no skin a plain face; small buttons that nothing else would
// show get their face either way. (The system popup's test skin is a bound
// skin without any of the ribbon's parts.)
TEST(RibbonPaintingWithoutAPart, APlainFaceOnlyWithoutAnySkinButForButtonsNothingElseShows)
{
    // The first pass binds no skin, the second a skin without the ribbon's parts; pSkin goes out
    // of scope at the end of each pass, unbinding it.
    for (bool bBound : {false, true})
    {
        SCOPED_TRACE(bBound ? "a skin without the parts" : "no skin");
        std::unique_ptr<CRibbonSkinBound> pSkin(bBound ? new CRibbonSkinBound(nullptr, L"zm_systemmenuskin.dll")
                                                       : nullptr);
        // A plain theme, not the fixture's recording one, as this test runs without the fixture.
        CZMRRibbonTheme* pTheme = new CZMRRibbonTheme;
        pTheme->RefreshMetrics();
        // The reference the host takes, balanced by the release at the end of the pass.
        pTheme->InternalAddRef();
        std::unique_ptr<CRibbonHost> pHost(CRibbonHost::Create(CRect(0, 0, 640, 480), pTheme));
        ASSERT_TRUE(pHost);
        CZMRRibbonBar* pRibbon = pHost->Ribbon();
        CZMRRibbonTab* pTab = pRibbon->InsertTab(0, L"Home", 1);
        CZMRRibbonGroup* pGroup = pTab->GetGroups()->InsertAt(0, new CZMRRibbonGroup);
        pRibbon->SelectTab(0);
        pHost->Layout();
        // Set after Layout so the group's place is the one the probes assume: (60, 108) lies in
        // the last rows of its 10..110 band, on the caption.
        pGroup->SetRect(10, 10, 130, 110);
        CZMRControl* pGroupButton = pGroup->GetPopupButton();
        pGroupButton->SetRect(CRect(10, 10, 70, 100));

        CTestStrip strip(pTheme->GetTabPaintManager());
        CZMRTabManagerItem* pItem = strip.AddItem(0, new CZMRRibbonTab);
        pItem->SetRect(CRect(10, 5, 70, 30));
        strip.SetSelectedItem(pItem);
        CStateButton button;
        button.SetRect(CRect(10, 10, 40, 30));

        CPicture picture(200, 150);
        CDC* pDC = picture.DC();
        // Without a skin every case must draw; with the bound skin only the small buttons marked
        // true draw anything.
        struct
        {
            const char* what;
            std::function<void()> draw;
            CPoint pt;
            bool bFaceWithSkin;   // drawn with a skin that lacks the part
        } const cases[] = {
            {"groups band", [&] { pTheme->DrawGroupsBackground(pDC, pTab, CRect(10, 10, 90, 50)); }, {10, 10}, false},
            {"group's frame", [&] { pTheme->DrawGroup(pDC, pGroup); }, {10, 10}, false},
            {"group's caption band", [&] { pTheme->DrawGroup(pDC, pGroup); }, {60, 108}, false},
            {"collapsed group's button, hot",
             [&] {
                 CSize sz;
                 // Selection 1 makes the collapsed group's button hot for the draw; it is reset so
                 // the button is left at rest.
                 pGroupButton->OnSelectionChange(1);
                 pTheme->DrawGroupPopupButton(sz, pDC, pGroupButton, TRUE);
                 pGroupButton->OnSelectionChange(0);
             },
             {10, 10}, false},
            {"selected tab", [&] { pTheme->DrawRibbonTab(pDC, pItem); }, {10, 5}, false},
            {"popup of the row's overflow", [&] { pTheme->FillMorePopupToolBar(pDC, pRibbon); }, {0, 0}, false},
            {"option button", [&] {
                 CSize sz;
                 pTheme->DrawGroupOptionButton(sz, pDC, &button, TRUE);
             }, {13, 20}, true},
            {"scroll button", [&] { pTheme->DrawGroupScrollButton(pDC, &button, TRUE); }, {10, 10}, true},
            {"customize button's glyph", [&] { pTheme->DrawQuickAccessCustomizeButton(pDC, &button); }, {25, 17},
             true},
        };
        for (const auto& c : cases)
        {
            picture.Clear();
            c.draw();
            // Only whether the probe is still paper counts, not which colour was drawn.
            const bool bDrawn = picture.At(c.pt.x, c.pt.y) != kPaper;
            EXPECT_EQ(bBound ? c.bFaceWithSkin : true, bDrawn) << c.what;
        }
        // The host goes before the theme's last reference is dropped.
        pHost.reset();
        pTheme->InternalRelease();
    }
}

// Without a skin the customize and more buttons are a state face under a
// glyph: a bar over a down arrow, and two right-pointing chevrons. The points
// are relative to the centre of a 13 x 22 button.
TEST(RibbonPaintingWithoutSkin, QuickAccessButtonsShowTheirGlyphInEveryState)
{
    CZMRRibbonTheme* pTheme = new CZMRRibbonTheme;
    pTheme->RefreshMetrics();
    CPicture picture(40, 40);
    CStateButton button;
    // A 13 by 22 button whose centre is (16, 21): CenterPoint gives ((10 + 23) / 2, (10 + 32) /
    // 2).
    button.SetRect(CRect(10, 10, 23, 32));
    const CPoint c = button.GetRect().CenterPoint();

    struct
    {
        const char* name;
        BOOL bMore;
        // For customize, (0, -3) is on the bar and (0, -2) the row between bar and arrow; for
        // more, the two chevrons at x -4..-2 and 0..2 with gaps between.
        std::vector<CPoint> glyph, gaps;   // offsets from the centre
    } const buttons[] = {
        {"customize", FALSE, {{0, -3}, {-2, -1}, {2, -1}, {0, 1}, {0, 0}}, {{0, -2}, {0, 2}, {-4, -2}, {-2, 1}}},
        {"more", TRUE, {{-4, -2}, {-2, 0}, {-4, 2}, {0, -2}, {2, 0}, {0, 2}}, {{0, 0}, {-1, -2}, {0, -3}, {-4, 0}}},
    };
    struct
    {
        const char* name;
        int nSelected;
        BOOL bOpen;
        BOOL bFace;   // a face is drawn behind the glyph
    } const states[] = {
        {"at rest", 0, FALSE, FALSE},
        {"selected", 1, FALSE, TRUE},
        {"popup open", 0, TRUE, TRUE},
    };
    for (const auto& b : buttons)
    {
        for (const auto& st : states)
        {
            button.m_nSelected = st.nSelected;
            button.m_bOpen = st.bOpen;
            picture.Clear();
            if (b.bMore)
                pTheme->DrawQuickAccessMoreButton(picture.DC(), &button);
            else
                pTheme->DrawQuickAccessCustomizeButton(picture.DC(), &button);
            // (12, 12) is 2 px inside the button's top left corner, off the glyph, so it reads the
            // face, or paper when none is drawn.
            const COLORREF clrFace = picture.At(button.GetRect().left + 2, button.GetRect().top + 2);
            EXPECT_EQ(st.bFace, clrFace != kPaper) << b.name << ", " << st.name;
            // The first glyph point sets the colour every other glyph point must match.
            const COLORREF clrGlyph = picture.At(c.x + b.glyph[0].x, c.y + b.glyph[0].y);
            // At rest the face is paper, so this also proves the glyph is drawn there.
            EXPECT_NE(clrFace, clrGlyph) << b.name << ", " << st.name;
            // COLORREF(-1) is CLR_INVALID, not a colour that can be drawn.
            EXPECT_NE(COLORREF(-1), clrGlyph) << b.name << ", " << st.name;
            for (CPoint pt : b.glyph)
                EXPECT_EQ(clrGlyph, picture.At(c.x + pt.x, c.y + pt.y))
                    << b.name << ", " << st.name << ": glyph at " << pt.x << "," << pt.y;
            for (CPoint pt : b.gaps)
                EXPECT_EQ(clrFace, picture.At(c.x + pt.x, c.y + pt.y))
                    << b.name << ", " << st.name << ": face at " << pt.x << "," << pt.y;
        }
    }
    pTheme->InternalRelease();
}

// A popup's items (checked, selected, plain, with the icon column and a
// split item) and a status bar's separators, switches and gripper, drawn
// by the theme onto the frame below the ribbon for the saved picture.
void DrawPopupAndStatusBar(CZMRRibbonTheme* pTheme, CWnd* pFrame, CPoint pt)
{
    // The frame clips its children: draw on the window that covers the point.
    HWND hWnd = ::ChildWindowFromPoint(pFrame->GetSafeHwnd(), pt);
    // ChildWindowFromPoint returns the frame itself when no child covers the point, and then the
    // point stays in frame coordinates.
    if (hWnd && hWnd != pFrame->GetSafeHwnd())
    {
        ::MapWindowPoints(pFrame->GetSafeHwnd(), hWnd, &pt, 1);
        pFrame = CWnd::FromHandle(hWnd);
    }
    // A window DC: the drawing goes straight onto the screen for the capture that SavePicture
    // makes, outside any paint message.
    CDC* pDC = pFrame->GetDC();
    CRect rcPopup(pt.x, pt.y, pt.x + 160, pt.y + 96);
    pDC->FillSolidRect(rcPopup, pTheme->GetColor(41));
    pDC->Draw3dRect(rcPopup, pTheme->GetColor(COLOR_3DSHADOW), pTheme->GetColor(COLOR_3DSHADOW));
    pTheme->FillIconColumn(pDC, pt.x + 2, pt.y + 2, 24, 92, FALSE);
    // Row 0 is checked, row 1 selected and row 2 plain, one 22 px row each.
    const int states[][3] = {{0, 1, 0}, {1, 0, 0}, {0, 0, 0}};   // selected, checked, pressed
    for (int i = 0; i < 3; i++)
    {
        // Item i spans rows 3 + 22i to 25 + 22i from the popup's top, so the three fill rows 3 to
        // 69 and the split item starts at 70.
        const CRect rcItem(pt.x + 3, pt.y + 3 + 22 * i, pt.x + 157, pt.y + 25 + 22 * i);
        pTheme->DrawStateHighlight(pDC, rcItem, states[i][0], states[i][2], TRUE, states[i][1], FALSE,
                                   zmrBarTypePopup, zmrBarPopup);
        if (states[i][1])
            pTheme->DrawCheckMark(pDC, CRect(rcItem.left, rcItem.top, rcItem.left + 22, rcItem.bottom), TRUE,
                                  COLOR_MENUTEXT);
    }
    CStateButton split;
    split.m_nSelected = 1;
    split.SetRect(CRect(pt.x + 3, pt.y + 70, pt.x + 157, pt.y + 94));
    pTheme->DrawPopupSplitDivider(pDC, &split);

    CZMRStatusBar statusBar;
    statusBar.m_nDividerIndex = 1;
    CZMRStatusBarPane* pPanes[3] = {statusBar.AddPane(), statusBar.AddPane(), statusBar.AddPane()};
    // 110 px down clears the 96 px popup with a gap.
    const int y = pt.y + 110;
    pDC->FillSolidRect(pt.x, y, 300, 22, pTheme->GetColor(COLOR_3DFACE));
    for (int i = 0; i < 2; i++)
    {
        // Two panes 78 px wide on an 80 px step, leaving 2 px between them for the dividers.
        const CRect rcPane(pt.x + 80 * i, y + 2, pt.x + 80 * i + 78, y + 22);
        pTheme->PaintStatusPaneDivider(pDC, rcPane, pPanes[i], FALSE);
        pTheme->PaintStatusPaneEdge(pDC, rcPane, pPanes[i]);
    }
    for (int i = 0; i < 3; i++)
        pPanes[2]->AddSwitch(100 + i);
    // The middle of the three switches is drawn checked.
    pPanes[2]->GetSwitch(1).bChecked = TRUE;
    pTheme->PaintStatusPaneSwitches(nullptr, CRect(), pPanes[2]);
    pTheme->PaintStatusPaneSwitches(pDC, CRect(pt.x + 180, y + 2, pt.x + 240, y + 22), pPanes[2]);
    pTheme->PaintStatusSizeGrip(pDC, CRect(pt.x + 280, y, pt.x + 300, y + 22));

    // An edit box with its label, a spin edit that is hot over its upper
    // button, and a keyboard tip.
    const int yEdit = y + 36;
    pDC->FillSolidRect(pt.x, yEdit - 4, 300, 30, pTheme->GetColor(COLOR_3DFACE));
    CZMRControlEdit edit;
    edit.SetCaption(L"Find");
    edit.ShowLabel(TRUE);
    edit.SetRect(CRect(pt.x, yEdit, pt.x + 140, yEdit + 22));
    pTheme->DrawEditItem(pDC, &edit, TRUE);
    CStateEdit spin;
    spin.SetShowSpinButtons(TRUE);
    spin.m_nSelected = 4;
    spin.SetRect(CRect(pt.x + 150, yEdit, pt.x + 230, yEdit + 22));
    pTheme->DrawEditItem(pDC, &spin, TRUE);
    CZMRCommandBarKeyboardTip tip(nullptr, nullptr, L"Paste", CPoint(0, 0), 0, TRUE);
    tip.SetTipText(L"P");
    // The tip is drawn only when its window is created.
    if (tip.CreateTipWindow(nullptr, CRect(0, 0, 18, 17), FALSE))
    {
        // The tip paints from its own origin, so the viewport origin is moved to place it right of
        // the spin edit, then put back for the rest of the drawing.
        const CPoint ptOld = pDC->SetViewportOrg(pt.x + 245, yEdit + 2);
        pTheme->PaintKeyboardTipWindow(pDC, &tip, FALSE);
        pDC->SetViewportOrg(ptOld);
        tip.DestroyWindow();
    }
    // Pairs with GetDC; the window DC must be given back.
    pFrame->ReleaseDC(pDC);
}

// A whole ribbon in a frame: the bar's face, caption band with the
// quick-access row, groups band, a group with its caption band, the selected
// tab and a blue context tab with its header.
class RibbonPicture : public ::testing::Test
{
protected:
    // Not SetUp, so that a test can bind the skin before the ribbon is made, as
    // WithTheSkinEveryBandShowsItsPart does.
    void Build()
    {
        // No theme is passed: the ribbon draws with its host's own paint manager.
        m_pHost = CRibbonHost::Create({0, 0, 640, 480});
        ASSERT_NE(m_pHost, nullptr);
        m_pRibbon = m_pHost->Ribbon();
        m_pRibbon->SetCaptionBarShown(TRUE);
        CZMRRibbonTab* pHome = m_pRibbon->InsertTab(0, L"Home", 1);
        CZMRRibbonTab* pTools = m_pRibbon->InsertTab(1, L"Design", 2);
        pTools->SetContextColor(1);
        pTools->SetContextCaption(L"Table Tools");
        CZMRRibbonGroup* pGroup = pHome->GetGroups()->InsertAt(0, new CZMRRibbonGroup);
        pGroup->SetCaption(L"Clipboard");
        CZMRControlButton button;
        button.SetCaption(L"Paste");
        pGroup->InsertControl(&button, 0);
        pGroup->InsertControl(&button, 1);
        for (LPCTSTR lpszCaption : {L"Save", L"Undo"})
        {
            CZMRControlButton quick;
            quick.SetCaption(lpszCaption);
            m_pRibbon->GetQuickAccessControls()->AddCopy(&quick);
        }
        m_pRibbon->SelectTab(0);
        m_pHost->Layout();
        // RDW_UPDATENOW paints before returning, so the capture on the next line holds the
        // finished picture.
        m_pRibbon->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        m_pixels = m_pHost->CaptureFrame(m_sz);
        // The ribbon's place in the captured frame, the offset At adds to each point.
        m_rcRibbon = m_pHost->RibbonRectInFrame();
    }
    // Safe when Build's assertion stopped early, as the pointer is still null then.
    void TearDown() override { delete m_pHost; }
    // Points are relative to the ribbon; the pixels are the frame's, row by row, m_sz.cx wide.
    // With the ribbon at (0, 30), point (5, 2) reads index 32 * m_sz.cx + 5.
    COLORREF At(CPoint pt) const
    {
        return m_pixels[size_t(m_rcRibbon.top + pt.y) * m_sz.cx + size_t(m_rcRibbon.left + pt.x)];
    }
    CZMRRibbonGroup* Group() const { return m_pRibbon->GetTab(0)->GetGroups()->GetAt(0); }
    CRect Header() const
    {
        CZMRRibbonContextHeaderList* pHeaders = m_pRibbon->GetContextHeaders();
        // An empty rectangle unless there is exactly one context header, the blue one Build adds.
        return pHeaders && pHeaders->GetCount() == 1 ? pHeaders->GetAt(0)->m_rcHeader : CRect();
    }
    // The colours of the part of rc that lies on the ribbon.
    std::set<COLORREF> ColorsIn(CRect rc) const
    {
        // Clipped to the ribbon so that At never reads outside the ribbon's part of the capture.
        rc.IntersectRect(rc, CRect(0, 0, m_rcRibbon.Width(), m_rcRibbon.Height()));
        std::set<COLORREF> colors;
        for (int y = rc.top; y < rc.bottom; y++)
            for (int x = rc.left; x < rc.right; x++)
                colors.insert(At(CPoint(x, y)));
        return colors;
    }

    CRibbonHost* m_pHost = nullptr;
    CZMRRibbonBar* m_pRibbon = nullptr;
    std::vector<COLORREF> m_pixels;
    CSize m_sz;
    CRect m_rcRibbon;
};

TEST_F(RibbonPicture, WithTheSkinEveryBandShowsItsPart)
{
    // Bound before Build, so the ribbon's theme is made and refreshed with the test skin in place.
    CRibbonSkinBound skin;
    Build();
    const CRect rcGroup = Group()->GetRect();
    const CRect rcGroups = m_pRibbon->GetGroupsRect();
    const CRect rcTab = m_pRibbon->GetTab(0)->GetRect();
    const int nCaptionHeight = static_cast<CZMRRibbonTheme*>(m_pHost->PaintManager())->GetGroupCaptionHeight();
    ASSERT_FALSE(rcGroup.IsRectEmpty());

    EXPECT_EQ(PartColor(kFrameTopCenter, 0), At(CPoint(300, m_pRibbon->GetCaptionRect().top + 2))) << "caption band";
    EXPECT_EQ(PartColor(kRibbonGroups, 0), At(CPoint(rcGroups.right - 20, rcGroups.CenterPoint().y)))
        << "groups band";
    EXPECT_EQ(PartColor(kGroupClient, 0), At(CPoint(rcGroup.left + 2, rcGroup.top + 10))) << "group client";
    EXPECT_EQ(PartColor(kGroupCaption, 0), At(CPoint(rcGroup.left + 1, rcGroup.bottom - nCaptionHeight + 1)))
        << "group caption band";
    EXPECT_EQ(PartColor(kRibbonTab, 3), At(CPoint(rcTab.left + 3, rcTab.CenterPoint().y))) << "selected tab";
    // The same red, green and blue values as kRibbonFace, the skin's ribbon face colour.
    EXPECT_EQ(SkinColor(201, 11, 12), At(CPoint(m_pRibbon->GetTabControlRect().right - 2,
                                                m_pRibbon->GetTabControlRect().CenterPoint().y)))
        << "the ribbon face beside the tabs";

    // The quick-access row in the caption band: its area, its buttons and
    // the customize button; the context tab's header beside it.
    const CRect rcQuickAccess = m_pRibbon->GetQuickAccessRect();
    ASSERT_FALSE(rcQuickAccess.IsRectEmpty());
    // Eight pixels left of the row's rectangle is still the area's part around the buttons.
    EXPECT_EQ(PartColor(kQuickAccessArea, 0), At(CPoint(rcQuickAccess.left - 8, rcQuickAccess.top + 2)))
        << "quick-access area";
    // At least two colours: the area and the ink of the buttons' captions.
    EXPECT_GE(ColorsIn(rcQuickAccess).size(), 2u) << "the buttons' captions on the area";
    const CRect rcCustomize = m_pRibbon->GetQuickAccessCustomizeButton()->GetRect();
    EXPECT_EQ(PartColor(kQuickAccessButton, 0), At(CPoint(rcCustomize.left + 3, rcCustomize.top + 3)))
        << "customize button";
    const CRect rcHeader = Header();
    ASSERT_FALSE(rcHeader.IsRectEmpty());
    EXPECT_EQ(PartColor(kContextBlueHeader, 0), At(CPoint(rcHeader.left + 2, rcHeader.bottom - 2)));
    EXPECT_GE(ColorsIn(rcHeader).size(), 2u) << "the header's caption";

    // A hot group draws state 1 of its parts.
    m_pRibbon->SetHotGroup(Group());
    // m_pixels is a snapshot, so the ribbon is repainted and captured again to see the hot group.
    m_pRibbon->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    m_pixels = m_pHost->CaptureFrame(m_sz);
    EXPECT_EQ(PartColor(kGroupClient, 1), At(CPoint(rcGroup.left + 2, rcGroup.top + 10)));
    DrawPopupAndStatusBar(static_cast<CZMRRibbonTheme*>(m_pHost->PaintManager()), m_pHost->Frame(),
                          CPoint(20, m_rcRibbon.bottom + 20));
    m_pHost->SavePicture(L"ribbon_paint_skin.png");
}

TEST_F(RibbonPicture, WithoutASkinTheRibbonStaysLegible)
{
    Build();
    CZMRRibbonTheme* pTheme = static_cast<CZMRRibbonTheme*>(m_pHost->PaintManager());
    const CRect rcGroup = Group()->GetRect();
    const CRect rcTab = m_pRibbon->GetTab(0)->GetRect();
    const CRect rcTabRow = m_pRibbon->GetTabControlRect();
    // The bar's face beside the tabs, the colour the tab, the groups band and the header are
    // compared with.
    const COLORREF clrFace = At(CPoint(rcTabRow.right - 2, rcTabRow.CenterPoint().y));

    // No colour the theme draws with is missing.
    for (COLORREF clr : {pTheme->m_clrRibbonFace.GetColor(), pTheme->m_clrGroupCaptionText.GetColor(),
                         pTheme->m_clrMinimizedFrameEdgeHighLight.GetColor(),
                         pTheme->m_clrMinimizedFrameEdgeShadow.GetColor(),
                         pTheme->GetTabPaintManager()->GetColorSet()->m_clrTextNormal.GetColor()})
        EXPECT_NE(COLORREF(-1), clr);

    // The selected tab and the groups band stand out from the bar, the group
    // has a frame, and its caption has text on it.
    EXPECT_NE(clrFace, At(CPoint(rcTab.left + 3, rcTab.CenterPoint().y)));
    EXPECT_NE(clrFace, At(CPoint(rcGroup.right + 10, rcGroup.CenterPoint().y)));
    // The group's left edge differs from a point 3 px inside it, so some frame is drawn.
    EXPECT_NE(At(CPoint(rcGroup.left, rcGroup.CenterPoint().y)), At(CPoint(rcGroup.left + 3, rcGroup.top + 10)));
    std::set<COLORREF> captionColors;
    const int nCaptionTop = rcGroup.bottom - pTheme->GetGroupCaptionHeight();
    // Rows and columns 2 px in from the caption band's edges, to keep the frame out of the count.
    for (int y = nCaptionTop + 2; y < rcGroup.bottom - 2; y++)
        for (int x = rcGroup.left + 2; x < rcGroup.right - 2; x++)
            captionColors.insert(At(CPoint(x, y)));
    // The band's colour plus the caption's ink.
    EXPECT_GE(captionColors.size(), 2u) << "caption text on its band";

    // The quick-access buttons show their captions on the caption band, and
    // the customize button its glyph: the arrow's middle row differs from
    // the band, the row between bar and arrow does not.
    const CRect rcQuickAccess = m_pRibbon->GetQuickAccessRect();
    ASSERT_FALSE(rcQuickAccess.IsRectEmpty());
    EXPECT_GE(ColorsIn(rcQuickAccess).size(), 2u) << "quick-access captions";
    CZMRControl* pCustomize = m_pRibbon->GetQuickAccessCustomizeButton();
    ASSERT_TRUE(pCustomize->IsVisible());
    const CPoint ptCustomize = pCustomize->GetRect().CenterPoint();
    const COLORREF clrCaptionBand = At(CPoint(pCustomize->GetRect().left + 1, pCustomize->GetRect().top + 1));
    EXPECT_NE(clrCaptionBand, At(ptCustomize)) << "customize glyph";
    EXPECT_NE(clrCaptionBand, At(ptCustomize + CPoint(0, -3))) << "customize glyph's bar";
    // One row below the bar, the gap must be the band's colour, or bar and arrow would read as one
    // blot.
    EXPECT_EQ(clrCaptionBand, At(ptCustomize + CPoint(0, -2)));

    // The blue context's header is a band of a blue tint, set off from the
    // caption band, with its caption on it.
    const CRect rcHeader = Header();
    ASSERT_FALSE(rcHeader.IsRectEmpty());
    // The "Design" tab lies under the quick-access row, so its header keeps
    // its width but starts where the caption band is free again, 2 px right
    // of the customize button.
    const CRect rcDesign = m_pRibbon->GetTab(1)->GetRect();
    EXPECT_LT(rcDesign.left, pCustomize->GetRect().right);
    // With the tab starting left of the customize button's right edge, the header is pushed right
    // to 2 px past it.
    EXPECT_EQ(pCustomize->GetRect().right + 2, rcHeader.left);
    // At least 40 px: a 30 px tab gets a 40 px header, a 70 px tab a 70 px one.
    EXPECT_EQ(std::max(40, rcDesign.Width()), rcHeader.Width());
    // Near the caption band's right end, clear of the quick-access row and the header.
    const COLORREF clrBand = At(CPoint(m_pRibbon->GetCaptionRect().right - 4, m_pRibbon->GetCaptionRect().top + 4));
    const COLORREF clrHeader = At(CPoint(rcHeader.left + 1, rcHeader.bottom - 1));
    EXPECT_NE(clrBand, clrHeader);
    EXPECT_GT(GetBValue(clrHeader), GetRValue(clrHeader)) << "blue";
    EXPECT_GT(GetBValue(clrHeader), GetGValue(clrHeader)) << "blue";
    // The header's colour at its bottom left also fills its top right corner.
    EXPECT_EQ(clrHeader, At(CPoint(rcHeader.right - 1, rcHeader.top))) << "filled to its corners";
    std::set<COLORREF> headerColors = ColorsIn(rcHeader);
    // What remains once the header's fill is removed is the caption's ink.
    headerColors.erase(clrHeader);
    EXPECT_FALSE(headerColors.empty()) << "the header's caption";
    for (COLORREF clr : headerColors)
        EXPECT_NE(COLORREF(-1), clr);
    DrawPopupAndStatusBar(pTheme, m_pHost->Frame(), CPoint(20, m_rcRibbon.bottom + 20));
    m_pHost->SavePicture(L"ribbon_paint_noskin.png");
}
