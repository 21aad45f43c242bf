// The Office theme drawn into memory canvases and read back at the pixels
// its look fixes. Every colour-table entry has a colour of its own, so each
// expected pixel names the entry the look calls for.
#include "CZMROfficeTheme.h"
#include "CZMRControlComboBox.h"
#include "CZMRControlEdit.h"
#include "CZMRControlButton.h"
#include "CZMRPopupBar.h"
#include "CZMRShadowManager.h"
#include "ThemeTestSupport.h"
#include "ColourCallChecks.h"
#include <algorithm>
#include <memory>

using namespace themetest;

namespace
{
// The theme's line of a colour reference takes a colour, not an entry.
struct COfficeHelpers : CZMROfficeTheme
{
    using CZMROfficeTheme::VerticalLineOf;
};
// The lambda's trailing return type holds the call itself, so the lambda is only well-formed for
// argument types that VerticalLineOf accepts as its colour. TakesOnlyColours judges the theme's
// line by that probe, so the check runs when the file compiles and never at run time.
static_assert(
    TakesOnlyColours([](auto clr) -> decltype(void(COfficeHelpers::VerticalLineOf(nullptr, 0, 0, 1, clr))) {}));

// The theme type that most pixel tests here draw with, so an expected pixel can be written as
// Entry(n) and compared directly with what was read back.
typedef CDistinct<CZMROfficeTheme> CTheme;
// A bar built around that theme: tests reach the theme through m_pTheme and the bar through
// m_pBar, and add controls with Add.
typedef CBar<CTheme> CThemeBar;
// Case tables use this as the 'not drawn' sentinel, and each test maps it to kBack before
// comparing. The tables' entry numbers are small, so it can never clash with one of them.
const COLORREF kNone = COLORREF(-1);
} // namespace

// ---------------------------------------------------------------- the theme object

TEST(OfficeTheme, FactoryNumbersAndSettings)
{
    // Each case pairs the number handed to the factory with the kind the theme it creates must
    // report.
    struct Case
    {
        int nTheme, nKind;
    };
    // Numbers the factory does not know get the Default theme.
    for (const Case& c : {Case{1, 1}, Case{0, 0}, Case{3, 3}, Case{42, 0}})
    {
        // CreateTheme hands back a reference that the loop releases at the end of each pass.
        CZMRPaintManager* pTheme = CZMRPaintManager::CreateTheme(c.nTheme);
        // Unknown numbers (42 here) must report kind 0, the same as number 0.
        EXPECT_EQ(c.nKind, pTheme->GetThemeKind()) << c.nTheme;
        // A cross-check that kind 1 is reported only for number 1. Numbers 0, 3 and 42 must not
        // slip into it.
        EXPECT_EQ(c.nTheme == 1, pTheme->GetThemeKind() == 1) << c.nTheme;
        pTheme->InternalRelease();
    }
    // A theme built by its default constructor, so the assertions pin the settings it starts with.
    CZMROfficeTheme theme;
    EXPECT_TRUE(theme.m_bFlatMenuBar);
    EXPECT_FALSE(theme.m_bFlatToolBar);
    EXPECT_TRUE(theme.m_bFadeIcons);
    EXPECT_TRUE(theme.m_bHotIconShadow);
    EXPECT_TRUE(theme.m_bDisabledIconsFromImage);
    EXPECT_TRUE(theme.m_bDisabledIconsFromColors);
    EXPECT_FALSE(theme.m_bEmbossDisabledText);
    EXPECT_FALSE(theme.m_bPopupStateHighlight);
    EXPECT_EQ(8, theme.m_nTextGap);
    // Pins the shadow manager's option bits exactly as a number, without naming them.
    EXPECT_EQ(3u, theme.m_pShadowManager->m_dwOptions);
}

// ---------------------------------------------------------------- states

TEST(OfficeTheme, StateHighlightFillAndFrameByState)
{
    // A row holds the flags passed to DrawStateHighlight, a name for failure messages, and the
    // entries expected for the fill and the frame.
    struct Case
    {
        const char* pszName;
        // Some fields take values above 1, as the case names show: nSelected 2 and 3 for keyboard
        // selection, nPressed 2 for 'while running' and nChecked 2 for indeterminate.
        int nSelected, nPressed, bEnabled, nChecked, bPopped, nPosition;
        COLORREF nFill, nFrame;   // kNone: not drawn
    };
    // The rows give the precedence: popped beats checked and hot, and hot with pressed or checked
    // gives 33/50. A disabled item shows only when keyboard selected or checked, and drops its
    // fill at popup position 5.
    const Case cases[] = {
        {"popped", 0, 0, 1, 0, 1, 0, 30, 43},
        {"popped wins over checked and hot", 1, 1, 1, 1, 1, 0, 30, 43},
        {"hot", 1, 0, 1, 0, 0, 0, 31, 32},
        {"pressed alone", 0, 1, 1, 0, 0, 0, 31, 32},
        {"hot and pressed", 1, 1, 1, 0, 0, 0, 33, 50},
        {"pressed while running", 0, 2, 1, 0, 0, 0, 33, 50},
        {"checked, not hot", 0, 0, 1, 1, 0, 0, 36, 37},
        {"checked and hot", 1, 0, 1, 1, 0, 0, 33, 50},
        {"indeterminate, not hot", 0, 0, 1, 2, 0, 0, 51, 37},
        {"indeterminate and hot", 1, 0, 1, 2, 0, 0, 33, 50},
        {"checked and pressed", 0, 1, 1, 1, 0, 0, 31, 32},
        {"idle", 0, 0, 1, 0, 0, 0, kNone, kNone},
        {"disabled, keyboard selected", 2, 0, 0, 0, 0, 0, 31, 32},
        {"disabled, checked, keyboard selected", 3, 0, 0, 1, 0, 0, 33, 32},
        {"disabled, keyboard selected, popup position", 2, 0, 0, 1, 0, 5, 41, 32},
        {"disabled and checked", 0, 0, 0, 1, 0, 0, 36, 58},
        {"disabled and checked, popup position", 0, 0, 0, 1, 0, 5, kNone, 58},
        {"disabled and hot", 1, 0, 0, 0, 0, 0, kNone, kNone},
        {"disabled and popped", 0, 0, 0, 0, 1, 0, kNone, kNone},
    };
    for (const Case& c : cases)
    {
        // Each row gets a fresh theme and canvas, so nothing drawn by one row can satisfy the
        // next.
        CTheme theme;
        // The rectangle (2,2)-(12,12) sits inside a 14 x 14 canvas and leaves background on every
        // side, so any drawing outside the rectangle would show.
        CPixelCanvas canvas(14, 14, kBack);
        theme.DrawStateHighlight(canvas.DC(), CRect(2, 2, 12, 12), c.nSelected, c.nPressed, c.bEnabled, c.nChecked,
                                 c.bPopped, zmrBarTypeNormal, c.nPosition);
        // Both sentinels turn into kBack, so an undrawn frame or fill is asserted as untouched
        // background.
        const COLORREF frame = c.nFrame == kNone ? kBack : Entry(c.nFrame);
        const COLORREF fill = c.nFill == kNone ? kBack : Entry(c.nFill);
        // (2,2) and (11,11) are the first and last pixels of the rectangle, whose right and bottom
        // edges are exclusive. Both must lie on the frame.
        EXPECT_EQ(frame, canvas.Pixel(2, 2)) << c.pszName;
        EXPECT_EQ(frame, canvas.Pixel(11, 11)) << c.pszName;
        // (6,6) lies well inside the one-pixel frame, so it shows the fill.
        EXPECT_EQ(fill, canvas.Pixel(6, 6)) << c.pszName;
        // (1,1) lies just outside the rectangle. The highlight must never paint past its bounds.
        EXPECT_EQ(kBack, canvas.Pixel(1, 1)) << c.pszName;
    }
}

TEST(OfficeTheme, StateTextColours)
{
    CTheme theme;
    struct Case
    {
        // nBarType and nPosition go to GetStateTextColor as the raw numbers used in the rows
        // below.
        int nSelected, nPressed, bEnabled, nChecked, bPopped, nBarType, nPosition;
        // The colour-table entry that the state must map to.
        CZMRPaintColor expected;
    };
    // Worked rows: {0,0,0,0,0,2,5} is disabled on bar type 2 at position 5 and gives 35.
    // {1,0,0,0,1,1,0} is disabled and popped on bar type 1 and gives 60. {1,1,1,0,0,1,0} is hot
    // and pressed and gives 47.
    const Case cases[] = {
        {0, 0, 0, 0, 0, 2, 5, 35}, {1, 0, 1, 0, 0, 2, 5, 45}, {0, 0, 1, 1, 0, 2, 5, 44},
        {1, 0, 0, 0, 1, 1, 0, 60}, {0, 0, 1, 0, 1, 1, 0, 46}, {0, 0, 1, 1, 0, 1, 0, 45},
        {0, 2, 1, 0, 0, 1, 0, 47}, {1, 1, 1, 0, 0, 1, 0, 47}, {1, 0, 1, 1, 0, 1, 0, 47},
        {1, 0, 1, 0, 0, 1, 0, 45}, {0, 1, 1, 0, 0, 1, 0, 45}, {0, 0, 1, 0, 0, 1, 5, 44},
        {0, 0, 1, 0, 0, 0, 0, 46},
    };
    // All seven inputs are streamed, so a failing row identifies itself without an index.
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, theme.GetStateTextColor(c.nSelected, c.nPressed, c.bEnabled, c.nChecked, c.bPopped,
                                                      c.nBarType, c.nPosition))
            << c.nSelected << c.nPressed << c.bEnabled << c.nChecked << c.bPopped << c.nBarType << c.nPosition;
}

// ---------------------------------------------------------------- bars

TEST(OfficeTheme, BarBackgroundsWithTheirRoundedCorners)
{
    // One 60 x 30 size serves every bar below, so corner coordinates such as w - 2 = 58 and h - 2
    // = 28 can be written once.
    const int w = 60, h = 30;
    // Docked, drawn raised: fill 30 in a frame of 15, with the pixels one in
    // from each corner in 15.
    {
        // A normal bar docked at the top, drawn with flat tool bars off by default.
        CThemeBar bar(zmrBarTypeNormal, zmrBarTop, CSize(w, h));
        CPixelCanvas canvas(w, h, kBack);
        bar.m_pTheme->PaintBarBackground(canvas.DC(), bar.m_pBar);
        // The outer frame is in 15. The middle pixel (30, 15) is the fill 30.
        EXPECT_EQ(Entry(15), canvas.Pixel(0, 0));
        EXPECT_EQ(Entry(30), canvas.Pixel(30, 15));
        // The pixels one in from each corner, such as (58, 28), are painted in the frame colour,
        // which rounds the corners.
        for (CPoint pt : {CPoint(1, 1), CPoint(w - 2, 1), CPoint(1, h - 2), CPoint(w - 2, h - 2)})
            EXPECT_EQ(Entry(15), canvas.Pixel(pt.x, pt.y)) << pt.x << "," << pt.y;
        // (2,2) already shows the fill, so the rounding reaches only one pixel in.
        EXPECT_EQ(Entry(30), canvas.Pixel(2, 2));
        // Flat: face only.
        bar.m_pTheme->m_bFlatToolBar = TRUE;
        // The same bar repainted with m_bFlatToolBar set. The earlier frame and corner pixels must
        // be covered.
        bar.m_pTheme->PaintBarBackground(canvas.DC(), bar.m_pBar);
        // ColoursIn collects every distinct colour in the rectangle. Equality with a one-element
        // set means 15 alone covers the whole canvas.
        EXPECT_EQ(std::set<COLORREF>{Entry(15)}, ColoursIn(canvas, CRect(0, 0, w, h)));
    }
    // Floating: two frames in 61, the fill by bar type and look, and the
    // corner points as they have always been: (2, 2) inside the inner
    // frame, the other three on it.
    struct Case
    {
        int nType;
        BOOL bFlat;
        // The entry expected inside the floating frames. It follows both the bar type and the flat
        // setting.
        COLORREF nFill;
    };
    // A normal raised bar fills with 30, a normal flat bar with 15 and a popup-type bar with 41.
    for (const Case& c : {Case{zmrBarTypeNormal, FALSE, 30}, Case{zmrBarTypeNormal, TRUE, 15},
                          Case{zmrBarTypePopup, FALSE, 41}})
    {
        CThemeBar bar(c.nType, zmrBarFloating, CSize(w, h));
        // Set before painting, so the flat look decides the fill.
        bar.m_pTheme->m_bFlatToolBar = c.bFlat;
        CPixelCanvas canvas(w, h, kBack);
        bar.m_pTheme->PaintBarBackground(canvas.DC(), bar.m_pBar);
        // Rings 0 and 1 are the two frames in 61. (2,2) also lands in 61 and rounds the top-left
        // corner inward.
        EXPECT_EQ(Entry(61), canvas.Pixel(0, 0)) << c.nFill;
        EXPECT_EQ(Entry(61), canvas.Pixel(1, 1)) << c.nFill;
        EXPECT_EQ(Entry(61), canvas.Pixel(2, 2)) << c.nFill;
        // (58, 2) lies on the inner frame's right edge.
        EXPECT_EQ(Entry(61), canvas.Pixel(w - 2, 2)) << c.nFill;
        EXPECT_EQ(Entry(c.nFill), canvas.Pixel(3, 3)) << c.nFill;
        // (57, 2) is already fill, so the top-right corner is not rounded the way the top-left one
        // is.
        EXPECT_EQ(Entry(c.nFill), canvas.Pixel(w - 3, 2)) << "no rounding at the right";
        EXPECT_EQ(Entry(c.nFill), canvas.Pixel(w - 3, h - 3)) << c.nFill;
        EXPECT_EQ(Entry(c.nFill), canvas.Pixel(3, h - 3)) << c.nFill;
    }
    // Popup position: fill 41, frame 43.
    {
        // A popup-type bar at the popup position: a single frame in 43 around fill 41.
        CThemeBar bar(zmrBarTypePopup, zmrBarPopup, CSize(w, h));
        CPixelCanvas canvas(w, h, kBack);
        bar.m_pTheme->PaintBarBackground(canvas.DC(), bar.m_pBar);
        EXPECT_EQ(Entry(43), canvas.Pixel(0, 0));
        EXPECT_EQ(Entry(43), canvas.Pixel(w - 1, h - 1));
        EXPECT_EQ(Entry(41), canvas.Pixel(1, 1));
    }
}

namespace
{
// A tool bar window with a button, and a popup of that button placed just
// below it, overlapping its last row by one pixel (as the avoid rectangle
// has it).
template <class TTheme>
struct CJoinFixture
{
    // The bar window spans screen (100,100)-(300,130), so the button's rectangle (10,2)-(50,24)
    // covers screen x 110..149 and its last row is y 123.
    CJoinFixture() : bar(zmrBarTypeNormal, zmrBarTop)
    {
        bar.m_pBar->CreateEx(0, L"STATIC", L"", WS_POPUP, CRect(100, 100, 300, 130), nullptr, 0);
        // Add returns the new control. It is kept so the popup can name it as its opener.
        pButton = bar.Add(zmrControlPopup, 0, L"File", zmrButtonCaption);
        pButton->SetRect(CRect(10, 2, 50, 24));
        // Created here and released in the destructor.
        pPopup = new CZMRPopupBar;
        // The popup shares the bar's theme, so the test paints it with the same object.
        pPopup->SetPaintManager(bar.m_pTheme);
        pPopup->SetType(zmrBarTypePopup);
        pPopup->SetPosition(zmrBarPopup);
        // The popup's top row y 123 is the button's last row, and its left edge x 110 lines up
        // with the button's. The button therefore covers popup x 0..39 on that row.
        pPopup->CreateEx(0, L"STATIC", L"", WS_POPUP, CRect(110, 123, 260, 223), nullptr, 0);
        // This link to the opener is what the theme follows to find where the popup meets its
        // button.
        pPopup->SetControlPopup(pButton);
    }
    // The link is cleared first, while the button still exists: bar is a member and is destroyed
    // only after this body has run.
    ~CJoinFixture()
    {
        pPopup->SetControlPopup(nullptr);
        pPopup->DestroyWindow();
        pPopup->InternalRelease();
    }
    // Declared first and built in the initialiser list, so pButton and pPopup can be set up
    // against it in the constructor body.
    CBar<TTheme> bar;
    CZMRControl* pButton;
    CZMRPopupBar* pPopup;
};
} // namespace

TEST(OfficeTheme, PopupFrameOpensWhereItTouchesItsButton)
{
    CJoinFixture<CTheme> join;
    CPixelCanvas canvas(150, 100, kBack);
    // Paints the popup's background, not the bar's. The canvas origin is the popup's top-left
    // corner.
    join.bar.m_pTheme->PaintBarBackground(canvas.DC(), join.pPopup);
    // The shared row is x 0..39 in the popup; less a pixel at each end.
    EXPECT_EQ(Entry(43), canvas.Pixel(0, 0));
    // On the shared row, x 1..38 take the fill 30 instead of the frame, which opens the border
    // toward the button.
    EXPECT_EQ(Entry(30), canvas.Pixel(1, 0));
    EXPECT_EQ(Entry(30), canvas.Pixel(38, 0));
    EXPECT_EQ(Entry(43), canvas.Pixel(39, 0));
    // (5,1) is the popup's own fill 41. Only the touching row is opened.
    EXPECT_EQ(Entry(41), canvas.Pixel(5, 1)) << "only the shared row";

    // An opener on a popup bar does not open the frame.
    join.bar.m_pBar->SetType(zmrBarTypePopup);
    join.bar.m_pTheme->PaintBarBackground(canvas.DC(), join.pPopup);
    EXPECT_EQ(Entry(43), canvas.Pixel(5, 0));
}

TEST(OfficeTheme, GrippersAndTheirSizes)
{
    // Docked at the top: dashes x 3..5 on every other row from 5 while the
    // row is above height - 5.
    CThemeBar top(zmrBarTypeNormal, zmrBarTop, CSize(40, 24));
    CPixelCanvas canvas(40, 24, kBack);
    // Drawing and measuring (a null DC with drawing off) both return 6 x 0.
    EXPECT_EQ(CSize(6, 0), top.m_pTheme->DrawGripper(canvas.DC(), top.m_pBar, TRUE));
    EXPECT_EQ(CSize(6, 0), top.m_pTheme->DrawGripper(nullptr, top.m_pBar, FALSE));
    // Rows 5, 7 and 17 are odd rows in range. Each dash covers x 3..5.
    for (int y : {5, 7, 17})
    {
        EXPECT_EQ(Entry(38), canvas.Pixel(3, y)) << y;
        EXPECT_EQ(Entry(38), canvas.Pixel(5, y)) << y;
        // x 6 lies just past the three-pixel dash.
        EXPECT_EQ(kBack, canvas.Pixel(6, y)) << y;
    }
    // Row 6 falls between two dashes.
    EXPECT_EQ(kBack, canvas.Pixel(3, 6));
    EXPECT_EQ(kBack, canvas.Pixel(3, 19)) << "19 is not below 24 - 5";

    // Docked at the side: dashes y 3..5 on every other column.
    CThemeBar side(zmrBarTypeNormal, zmrBarLeft, CSize(24, 40));
    CPixelCanvas vertical(24, 40, kBack);
    // The vertical gripper measures 0 x 8, not the horizontal 6.
    EXPECT_EQ(CSize(0, 8), side.m_pTheme->DrawGripper(vertical.DC(), side.m_pBar, TRUE));
    EXPECT_EQ(Entry(38), vertical.Pixel(5, 3));
    EXPECT_EQ(Entry(38), vertical.Pixel(17, 5));
    // Column 6 falls between dashes, and column 19 is cut by the same strict 24 - 5 bound.
    EXPECT_EQ(kBack, vertical.Pixel(6, 4));
    EXPECT_EQ(kBack, vertical.Pixel(19, 4)) << "19 is not below 24 - 5";

    // A popup with its icon column: the column in 30 from the left border - 1.
    CThemeBar popup(zmrBarTypePopup, zmrBarPopup, CSize(120, 60));
    CPixelCanvas column(120, 60, kBack);
    EXPECT_EQ(CSize(0, 0), popup.m_pTheme->DrawGripper(column.DC(), popup.m_pBar, TRUE));
    const CRect rcBorders = popup.m_pBar->GetBorders();
    const int nColumn = popup.m_pTheme->GetPopupIconColumnWidth(popup.m_pBar);
    // The column starts one pixel left of the left border, on the first row inside the top border.
    EXPECT_EQ(Entry(30), column.Pixel(rcBorders.left - 1, rcBorders.top));
    // Its last pixel is at left - 2 + nColumn, on the row just above the bottom border. The column
    // is therefore nColumn pixels wide.
    EXPECT_EQ(Entry(30), column.Pixel(rcBorders.left - 2 + nColumn, 60 - rcBorders.bottom - 1));
    // The pixel just right of the column stays background.
    EXPECT_EQ(kBack, column.Pixel(rcBorders.left - 1 + nColumn, 30));
    // The row above the top border stays untouched.
    EXPECT_EQ(kBack, column.Pixel(rcBorders.left - 1, rcBorders.top - 1));

    // Dialog-bar gripper: 6 wide; the height follows the base height.
    for (int nBase : {17, 18, 24})
    {
        top.m_pTheme->m_nBaseHeight = nBase;
        // Bases 17 and 18 both give 22, and base 24 gives 28. The gripper is never shorter than
        // 22.
        const int hGripper = nBase >= 18 ? nBase + 4 : 22;
        CPixelCanvas dialog(10, 40, kBack);
        EXPECT_EQ(CSize(6, hGripper), top.m_pTheme->DrawDialogBarGripper(dialog.DC(), top.m_pBar, TRUE));
        EXPECT_EQ(Entry(38), dialog.Pixel(3, 6));
        // The last dash sits at hGripper - 4, and hGripper - 2 stays clear. For base 24 that means
        // a dash on row 24 and none on row 26.
        EXPECT_EQ(Entry(38), dialog.Pixel(5, hGripper - 4));
        EXPECT_EQ(kBack, dialog.Pixel(3, hGripper - 2));
    }
}

TEST(OfficeTheme, SeparatorsMeasureSmallOnPopupsAndDrawOneLine)
{
    CThemeBar popup(zmrBarTypePopup, zmrBarPopup);
    CThemeBar top(zmrBarTypeNormal, zmrBarTop);
    CThemeBar left(zmrBarTypeNormal, zmrBarLeft);
    // Measured with a null DC and no control, a popup separator is 3 x 3 while a tool-bar one is 6
    // x 6.
    EXPECT_EQ(CSize(3, 3), popup.m_pTheme->DrawSeparator(nullptr, popup.m_pBar, nullptr, FALSE));
    EXPECT_EQ(CSize(6, 6), top.m_pTheme->DrawSeparator(nullptr, top.m_pBar, nullptr, FALSE));

    // Each case gives the bar, whether the control wraps, a pixel that must be on the line and a
    // neighbour that must be off it.
    struct Case
    {
        CThemeBar* pBar;
        BOOL bWrap;
        CPoint ptOn, ptOff;
    };
    // Control (40, 20)-(80, 40) in the row (10, 18)-(110, 42).
    for (CThemeBar* pBar : {&popup, &top, &left})
        pBar->Add(zmrControlButton, 0, L"m");
    // The popup's separator starts past the icon column, so the expected points depend on its
    // width.
    const int nColumn = popup.m_pTheme->GetPopupIconColumnWidth(popup.m_pBar);
    // Worked points: unwrapped on the top bar, the line is column x 36, four left of the control's
    // left edge at 40. Wrapped, it is row y 14, four above the row top 18. On the left bar, the
    // wrapped line is column x 112, two right of the row's right edge 110.
    const Case cases[] = {
        {&popup, FALSE, CPoint(nColumn + 8 + 40 - 1, 18), CPoint(nColumn + 8 + 40 - 2, 18)},
        {&popup, TRUE, CPoint(38, 17), CPoint(37, 17)},
        {&top, FALSE, CPoint(36, 30), CPoint(37, 30)},
        {&top, TRUE, CPoint(60, 14), CPoint(60, 15)},
        {&left, FALSE, CPoint(50, 16), CPoint(50, 17)},
        {&left, TRUE, CPoint(112, 30), CPoint(112, 21)},
    };
    for (const Case& c : cases)
    {
        CZMRControl* pControl = c.pBar->m_pBar->GetControl(0);
        // The control and row rectangles are the same in every case. SetWrap decides between a
        // line along the row and one across it.
        pControl->SetRect(CRect(40, 20, 80, 40));
        pControl->SetRowRect(CRect(10, 18, 110, 42));
        pControl->SetWrap(c.bWrap);
        CPixelCanvas canvas(120, 50, kBack);
        // Drawing a separator beside a control returns 0 x 0.
        EXPECT_EQ(CSize(0, 0), c.pBar->m_pTheme->DrawSeparator(canvas.DC(), c.pBar->m_pBar, pControl, TRUE));
        EXPECT_EQ(Entry(39), canvas.Pixel(c.ptOn.x, c.ptOn.y)) << c.pBar->m_pBar->GetPosition() << c.bWrap;
        EXPECT_EQ(kBack, canvas.Pixel(c.ptOff.x, c.ptOff.y)) << c.pBar->m_pBar->GetPosition() << c.bWrap;
    }
}

TEST(OfficeTheme, AvoidRectanglesLookAtTheBarOnlyWhenThereIsOne)
{
    CThemeBar popup(zmrBarTypePopup, zmrBarPopup);
    CThemeBar top(zmrBarTypeNormal, zmrBarTop);
    CThemeBar left(zmrBarTypeNormal, zmrBarLeft);
    // A normal-type bar placed at the popup position. It is judged by its position, not its type.
    CThemeBar popupPositioned(zmrBarTypeNormal, zmrBarPopup);
    CThemeBar reducing(zmrBarTypeNormal, zmrBarPopup);
    // With the reducing flag set, the popup-positioned bar is treated like a horizontal one, as
    // the table below expects.
    reducing.m_pBar->SetFlags(zmrBarFlagReducing);
    // A control no bar holds: it has no bar to read.
    CZMRControl* pLoose = new CZMRControlButton;
    struct Case
    {
        const char* pszName;
        CZMRControl* pControl;
        CRect expected;
    };
    // Each case starts from (10,10)-(20,20). A popup item widens it by one on the left and right.
    // A horizontal bar narrows it by one at the top and bottom, and a vertical bar narrows it at
    // the sides. A combo box, a loose control and null leave it as it was.
    const Case cases[] = {
        {"popup item", popup.Add(zmrControlPopup, 1, L"Item"), CRect(9, 10, 21, 20)},
        {"horizontal bar", top.Add(zmrControlPopup, 1, L"Button"), CRect(10, 11, 20, 19)},
        {"vertical bar", left.Add(zmrControlPopup, 1, L"Button"), CRect(11, 10, 19, 20)},
        {"popup position", popupPositioned.Add(zmrControlPopup, 1, L"Button"), CRect(11, 10, 19, 20)},
        {"popup position, reducing", reducing.Add(zmrControlPopup, 1, L"Button"), CRect(10, 11, 20, 19)},
        {"combo box", top.Add(zmrControlComboBox, 2, L"Combo"), CRect(10, 10, 20, 20)},
        {"no bar", pLoose, CRect(10, 10, 20, 20)},
        {"no control", nullptr, CRect(10, 10, 20, 20)},
    };
    for (const Case& c : cases)
    {
        CRect rc(10, 10, 20, 20);
        // The top bar's theme adjusts every case, so the control's own bar, not the theme, picks
        // the result.
        top.m_pTheme->AdjustAvoidRect(rc, c.pControl, FALSE);
        EXPECT_EQ(c.expected, rc) << c.pszName;
    }
    pLoose->InternalRelease();
}

// ---------------------------------------------------------------- popup parts

TEST(OfficeTheme, TearOffStripShowsGripLinesFromTwentyTwoPixels)
{
    struct Case
    {
        int nWidth;
        BOOL bHot;
        bool bLines;
    };
    // Widths 21 and 22 lie on either side of the point where grip lines appear. 80 is drawn both
    // cold and hot.
    for (const Case& c : {Case{21, FALSE, false}, Case{22, FALSE, true}, Case{80, FALSE, true}, Case{80, TRUE, true}})
    {
        CTheme theme;
        CPixelCanvas canvas(100, 12, kBack);
        // The handle always reports a height of 9 and no width, here while drawing into a
        // 9-pixel-high rectangle.
        EXPECT_EQ(CSize(0, 9), theme.DrawTearOffHandle(canvas.DC(), CRect(0, 0, c.nWidth, 9), c.bHot, TRUE));
        EXPECT_EQ(kBack, canvas.Pixel(0, 0)) << c.nWidth;
        // (1,1) is the outer strip, inset one pixel from the untouched corner (0,0).
        EXPECT_EQ(Entry(41), canvas.Pixel(1, 1)) << "the outer strip";
        // The line centre: width 22 gives (2 + 22) / 2 = 12, and width 80 gives 41.
        const int mid = (2 + c.nWidth) / 2;
        // Half the line length. Width 80 gives 40 > 26, so 16. Width 22 gives 11 - 10 = 1. Width
        // 21 gives 10 - 10 = 0, which is why it has no lines.
        const int h = c.nWidth / 2 > 26 ? 16 : c.nWidth / 2 - 10;
        // Hot: frame 32, fill 31, and grip lines in 45 on rows 4 and 6 running from mid - h to mid
        // + h - 1, which is x 25..56 at width 80. The middle row 5 stays fill.
        if (c.bHot)
        {
            EXPECT_EQ(Entry(32), canvas.Pixel(2, 2));
            EXPECT_EQ(Entry(31), canvas.Pixel(4, 5));
            EXPECT_EQ(Entry(45), canvas.Pixel(mid - h, 4));
            EXPECT_EQ(Entry(45), canvas.Pixel(mid + h - 1, 6));
            EXPECT_EQ(Entry(31), canvas.Pixel(mid, 5));
            continue;
        }
        EXPECT_EQ(Entry(30), canvas.Pixel(2, 2)) << c.nWidth;
        // Cold lines in 38 lie on rows 3, 5 and 7. At width 21 those pixels stay fill 30.
        for (int y : {3, 5, 7})
            EXPECT_EQ(c.bLines ? Entry(38) : Entry(30), canvas.Pixel(mid, y)) << c.nWidth << " y " << y;
        EXPECT_EQ(Entry(30), canvas.Pixel(mid, 4));
        if (c.bLines)
        {
            // The line begins exactly at mid - h. At width 22 that is x 11, with x 10 still fill.
            EXPECT_EQ(Entry(38), canvas.Pixel(mid - h, 3));
            EXPECT_EQ(Entry(30), canvas.Pixel(mid - h - 1, 3));
        }
    }
}

TEST(OfficeTheme, StatusPaneDividerAndEdge)
{
    CTheme theme;
    CPixelCanvas canvas(40, 20, kBack);
    // The divider is a one-pixel frame in 16 around (10,2)-(30,18), with the inside left as it
    // was.
    theme.PaintStatusPaneDivider(canvas.DC(), CRect(10, 2, 30, 18), nullptr, FALSE);
    EXPECT_EQ(Entry(16), canvas.Pixel(10, 2));
    EXPECT_EQ(Entry(16), canvas.Pixel(29, 17));
    EXPECT_EQ(kBack, canvas.Pixel(11, 3));
    // The edge is a column at x 8, two left of the pane, from row 2 to row 17. Row 18 and x 9 stay
    // background.
    theme.PaintStatusPaneEdge(canvas.DC(), CRect(10, 2, 30, 18), nullptr);
    EXPECT_EQ(Entry(39), canvas.Pixel(8, 2));
    EXPECT_EQ(Entry(39), canvas.Pixel(8, 17));
    EXPECT_EQ(kBack, canvas.Pixel(8, 18));
    EXPECT_EQ(kBack, canvas.Pixel(9, 10));
}

TEST(OfficeTheme, CheckBoxAndRadioGlyphsByState)
{
    struct Case
    {
        int nSelected, nPressed, nChecked;
        BOOL bEnabled;
        // Where nMark is kNone, the tick pixels must show the fill. Where nFill is also kNone,
        // they show the background.
        COLORREF nFrame, nFill, nMark;   // kNone: nothing there
    };
    // Worked row: {0,0,1,TRUE,52,5,18} is checked at rest, with frame 52, fill 5 and mark 18. A
    // disabled check box has its frame and mark in 35 and no fill.
    const Case cases[] = {
        {0, 0, 1, TRUE, 52, 5, 18},  {1, 0, 0, TRUE, 32, 31, kNone}, {0, 1, 1, TRUE, 32, 31, 18},
        {1, 1, 1, TRUE, 32, 33, 18}, {0, 0, 2, TRUE, 52, 5, 35},     {0, 0, 1, FALSE, 35, kNone, 35},
    };
    for (const Case& c : cases)
    {
        CTheme theme;
        CPixelCanvas box(13, 13, kBack);
        // The glyph is 13 x 13, whether drawn here or only measured at the end of the test.
        EXPECT_EQ(CSize(13, 13),
                  theme.DrawCheckBoxGlyph(box.DC(), CRect(0, 0, 13, 13), TRUE, c.nSelected, c.nPressed, c.nChecked,
                                          c.bEnabled));
        EXPECT_EQ(Entry(c.nFrame), box.Pixel(0, 0));
        // (2,10) lies inside the box, clear of the tick, so it shows only the fill.
        EXPECT_EQ(c.nFill == kNone ? kBack : Entry(c.nFill), box.Pixel(2, 10));
        // The tick: its corner column x = 5 covers rows 7 to 9, the long arm
        // ends at x = 9 on rows 3 to 5.
        const COLORREF mark = c.nMark == kNone ? (c.nFill == kNone ? kBack : Entry(c.nFill)) : Entry(c.nMark);
        EXPECT_EQ(mark, box.Pixel(5, 8)) << c.nChecked << c.bEnabled;
        EXPECT_EQ(mark, box.Pixel(9, 3));
        EXPECT_EQ(mark, box.Pixel(3, 7));
        if (c.nChecked)
        {
            // Below the corner column's three rows 7..9, (5,10) must not carry the mark.
            EXPECT_NE(mark, box.Pixel(5, 10)) << "three pixels high";
        }

        CPixelCanvas radio(13, 13, kBack);
        EXPECT_EQ(CSize(13, 13),
                  theme.DrawRadioButtonGlyph(radio.DC(), CRect(0, 0, 13, 13), TRUE, c.nSelected, c.nPressed,
                                             c.nChecked, c.bEnabled));
        // A disabled disc is filled with entry 51, whatever the row's nFill holds.
        const COLORREF nDiscFill = c.bEnabled ? c.nFill : 51;
        // The centre holds the dot when checked, otherwise the disc fill. (3,6) is disc but off
        // the dot.
        EXPECT_EQ(c.nChecked ? Entry(c.nMark) : Entry(nDiscFill), radio.Pixel(6, 6));
        EXPECT_EQ(Entry(nDiscFill), radio.Pixel(3, 6));
        // The corner lies outside the circle, so the radio glyph is round.
        EXPECT_EQ(kBack, radio.Pixel(0, 0)) << "round";
    }
    // Measuring only.
    CTheme theme;
    // With a null DC and an empty rectangle, the check box still reports 13 x 13.
    EXPECT_EQ(CSize(13, 13), theme.DrawCheckBoxGlyph(nullptr, CRect(0, 0, 0, 0), FALSE, 0, 0, 0, TRUE));
}

// ---------------------------------------------------------------- popup items

namespace
{
// A popup bar with its icon column, one control laid out at (3, 3) across
// 150 pixels, drawn with the given selection.
struct CPopupItem
{
    CPopupItem(int nType, LPCTSTR lpszCaption, int nId = 0) : bar(zmrBarTypePopup, zmrBarPopup)
    {
        // The gripper style gives the popup its icon column. The label test later clears it to
        // remove the column.
        bar.m_pBar->SetBarStyle(bar.m_pBar->GetBarStyle() | zmrBarStyleGripper);
        pControl = bar.Add(nType, nId, lpszCaption);
    }
    // Selection is set before measuring and drawing, so both see the same state.
    std::unique_ptr<CPixelCanvas> Draw(int nSelected)
    {
        pControl->OnSelectionChange(nSelected);
        const CSize sz = pControl->GetSize(nullptr);
        // The item is laid out at (3,3), 150 wide and as tall as measured. The 160 x (height + 6)
        // canvas leaves background around it.
        pControl->SetRect(CRect(3, 3, 153, 3 + sz.cy));
        std::unique_ptr<CPixelCanvas> pCanvas(new CPixelCanvas(160, sz.cy + 6, kBack));
        // DrawControl must return the same size that GetSize measured.
        EXPECT_EQ(sz, bar.m_pTheme->DrawControl(pCanvas->DC(), pControl, TRUE)) << "measuring equals drawing";
        return pCanvas;
    }
    CRect Rect() const { return pControl->GetRect(); }
    CThemeBar bar;
    CZMRControl* pControl;
};
} // namespace

TEST(OfficeThemePopupItems, RowHighlightCheckedCellAndText)
{
    CPopupItem item(zmrControlButton, L"Mmmm");
    std::unique_ptr<CPixelCanvas> pIdle = item.Draw(0);
    const CRect rc = item.Rect();
    // At rest the row's corner is untouched, and the text is drawn in 44 somewhere in the row.
    EXPECT_EQ(kBack, pIdle->Pixel(rc.left, rc.top)) << "no highlight at rest";
    EXPECT_TRUE(ColoursIn(*pIdle, rc).count(Entry(44))) << "popup text";

    std::unique_ptr<CPixelCanvas> pHot = item.Draw(1);
    // Hot frames the whole row in 32, corner to corner, with fill 31 inside.
    EXPECT_EQ(Entry(32), pHot->Pixel(rc.left, rc.top)) << "the whole row framed";
    EXPECT_EQ(Entry(32), pHot->Pixel(rc.right - 1, rc.bottom - 1));
    EXPECT_EQ(Entry(31), pHot->Pixel(rc.left + 2, rc.top + 2));
    EXPECT_TRUE(ColoursIn(*pHot, rc).count(Entry(45))) << "hot text";

    // Checked, not hot: the glyph box (icon size + 4, centred in the cell)
    // in 36 framed by 37, the check mark black against that fill.
    item.pControl->SetChecked(TRUE);
    std::unique_ptr<CPixelCanvas> pChecked = item.Draw(0);
    // The first cell is max(base height + 4, 20) wide, and the glyph box is centred in it.
    const int nCell = std::max(item.bar.m_pTheme->GetBaseHeight() + 4, 16 + 4);
    const CPoint ptCell((rc.left + rc.left + nCell) / 2, (rc.top + rc.bottom) / 2);
    // A 20 x 20 box around the cell centre: 10 pixels each way, so right and bottom are exclusive.
    const CRect rcGlyph(ptCell.x - 10, ptCell.y - 10, ptCell.x + 10, ptCell.y + 10);
    EXPECT_EQ(Entry(37), pChecked->Pixel(rcGlyph.left, rcGlyph.top));
    EXPECT_EQ(Entry(37), pChecked->Pixel(rcGlyph.right - 1, rcGlyph.bottom - 1));
    EXPECT_EQ(Entry(36), pChecked->Pixel(rcGlyph.left + 1, rcGlyph.top + 1));
    // The mark is black on the checked fill 36.
    EXPECT_TRUE(ColoursIn(*pChecked, rcGlyph).count(RGB(0, 0, 0))) << "the mark";
    // The box is not widened: the pixel left of its frame stays background.
    EXPECT_EQ(kBack, pChecked->Pixel(rcGlyph.left - 1, rcGlyph.top));

    // Disabled: the mark in 40 and the text in 35.
    item.pControl->SetEnabled(FALSE);
    std::unique_ptr<CPixelCanvas> pDisabled = item.Draw(0);
    EXPECT_TRUE(ColoursIn(*pDisabled, rcGlyph).count(Entry(40)));
    EXPECT_TRUE(ColoursIn(*pDisabled, CRect(rcGlyph.right, rc.top, rc.right, rc.bottom)).count(Entry(35)));
}

TEST(OfficeThemePopupItems, CheckMarkColourComparesWithoutScaling)
{
    // Fill colours a distance of about 69 (the first) and 35 (the second)
    // from black: above and below the threshold of 50 as it stands; scaled
    // by brightness the threshold would reach 84 and turn the first white.
    struct Case
    {
        COLORREF clrFill, clrMark;
    };
    // With fill (40,40,40) the mark must be black. With the darker (20,20,20) it must be white.
    for (const Case& c : {Case{RGB(40, 40, 40), RGB(0, 0, 0)}, Case{RGB(20, 20, 20), RGB(255, 255, 255)}})
    {
        CPopupItem item(zmrControlButton, L"Mmmm");
        item.pControl->SetChecked(TRUE);
        // Entry 36 is the checked glyph fill seen in the previous test. SetColors overwrites that
        // one entry.
        const int entry = 36;
        item.bar.m_pTheme->SetColors(1, &entry, &c.clrFill);
        std::unique_ptr<CPixelCanvas> pCanvas = item.Draw(0);
        // The first 26 pixels of the row hold the glyph cell. Its colours are searched for the
        // mark.
        const std::set<COLORREF> colours = ColoursIn(*pCanvas, CRect(3, 3, 3 + 26, item.Rect().bottom));
        EXPECT_TRUE(colours.count(c.clrMark)) << GetRValue(c.clrFill);
        // The other of black or white must be absent, so the mark is one colour only.
        EXPECT_FALSE(colours.count(c.clrMark == RGB(0, 0, 0) ? RGB(255, 255, 255) : RGB(0, 0, 0)));
    }
}

TEST(OfficeThemePopupItems, CheckMarkIsBlackWhateverTheTableHoldsInEntryZero)
{
    // The mark's black is the colour itself: a table whose entry 0 is red
    // leaves it black.
    CPopupItem item(zmrControlButton, L"Mmmm");
    item.pControl->SetChecked(TRUE);
    // Entry 0 is overwritten with red. Any mark drawn through the table's entry 0 would turn red.
    const int entry = 0;
    const COLORREF clrRed = RGB(200, 0, 0);
    item.bar.m_pTheme->SetColors(1, &entry, &clrRed);
    std::unique_ptr<CPixelCanvas> pCanvas = item.Draw(0);
    const std::set<COLORREF> colours = ColoursIn(*pCanvas, CRect(3, 3, 3 + 26, item.Rect().bottom));
    EXPECT_TRUE(colours.count(RGB(0, 0, 0)));
    EXPECT_FALSE(colours.count(clrRed));
}

TEST(OfficeThemePopupItems, LabelsSplitItemsAndArrows)
{
    // A label row: 56 from the end of the icon column on.
    CPopupItem label(zmrControlLabel, L"Group");
    std::unique_ptr<CPixelCanvas> pLabel = label.Draw(0);
    const CRect rc = label.Rect();
    const int nColumn = label.bar.m_pTheme->GetPopupIconColumnWidth(label.bar.m_pBar);
    // The label's fill 56 starts exactly at the end of the icon column and reaches the row's last
    // pixel. The column itself stays background.
    EXPECT_EQ(kBack, pLabel->Pixel(rc.left + nColumn - 1, rc.top + 1));
    EXPECT_EQ(Entry(56), pLabel->Pixel(rc.left + nColumn, rc.top + 1));
    EXPECT_EQ(Entry(56), pLabel->Pixel(rc.right - 1, rc.bottom - 1));
    // ... from the left edge when the bar shows no icon column.
    label.bar.m_pBar->SetBarStyle(label.bar.m_pBar->GetBarStyle() & ~DWORD(zmrBarStyleGripper));
    pLabel = label.Draw(0);
    EXPECT_EQ(Entry(56), pLabel->Pixel(rc.left, rc.top + 1));

    // A popup item: the right-pointing arrow with its tip at right - 8.
    CPopupItem popup(zmrControlPopup, L"More");
    std::unique_ptr<CPixelCanvas> pPopup = popup.Draw(0);
    const CRect rcPopup = popup.Rect();
    const int mid = (rcPopup.top + rcPopup.bottom) / 2;
    // The arrow in 44 has its tip at (right - 8, mid) and its back three rows up at right - 11.
    // right - 7 stays clear.
    EXPECT_EQ(Entry(44), pPopup->Pixel(rcPopup.right - 11, mid - 3));
    EXPECT_EQ(Entry(44), pPopup->Pixel(rcPopup.right - 8, mid));
    EXPECT_EQ(kBack, pPopup->Pixel(rcPopup.right - 7, mid));

    // A split item: the divider 20 pixels from the right, 16 at rest and 32
    // when hot, leaving the top and bottom rows.
    CPopupItem split(zmrControlSplitButtonPopup, L"Split");
    for (int nSelected : {0, 1})
    {
        std::unique_ptr<CPixelCanvas> pSplit = split.Draw(nSelected);
        const CRect rcSplit = split.Rect();
        // The split divider is the column 20 pixels left of the row's right edge.
        const int x = rcSplit.right - 20;
        EXPECT_EQ(Entry(nSelected ? 32 : 16), pSplit->Pixel(x, rcSplit.top + 1)) << nSelected;
        EXPECT_EQ(Entry(nSelected ? 32 : 16), pSplit->Pixel(x, rcSplit.bottom - 2)) << nSelected;
        // Just inside the row, the pixel beside the divider is fill 31 when hot and background at
        // rest.
        EXPECT_EQ(nSelected ? Entry(31) : kBack, pSplit->Pixel(x + 1, rcSplit.top + 2)) << nSelected;
    }
}

TEST(OfficeThemePopupItems, DoubleGripperKeepsTheMarkBesideTheIcon)
{
    // The test builds its own popup so that it can switch the double gripper.
    CTheme* pTheme = new CTheme;
    CZMRPopupBar* pPopup = new CZMRPopupBar;
    pPopup->SetPaintManager(pTheme);
    // The test drops its own reference here and keeps using pTheme below through the popup's hold
    // on it.
    pTheme->InternalRelease();
    CZMRImageManager* pImages = new CZMRImageManager;
    CZMRIconHandle handle;
    handle.SetIcon(::LoadIcon(nullptr, IDI_WARNING));
    // Id 100 matches the item added below, so the item draws this 16 x 16 system icon.
    pImages->SetIcon(handle, 100, 16, 16, ZMR_ICONSTATE_NORMAL);
    pPopup->SetImageManager(pImages);
    pImages->InternalRelease();
    pPopup->SetType(zmrBarTypePopup);
    pPopup->SetGripperShown(TRUE);
    // Checked, so both the glyph box and the icon have to find a place.
    CZMRControl* pItem = pPopup->GetControls()->Add(zmrControlButton, 100);
    pItem->SetCaption(L"Mmmm");
    pItem->SetChecked(TRUE);
    for (BOOL bDouble : {FALSE, TRUE})
    {
        pPopup->SetDoubleGripper(bDouble);
        const CSize sz = pItem->GetSize(nullptr);
        pItem->SetRect(CRect(3, 3, 203, 3 + sz.cy));
        CPixelCanvas canvas(210, sz.cy + 6, kBack);
        pTheme->DrawControl(canvas.DC(), pItem, TRUE);
        // The same cell width as before: max(base height + 4, 20).
        const int nCell = std::max(pTheme->GetBaseHeight() + 4, 20);
        // The icon brings many colours; the glyph box alone has its fill,
        // frame and mark.
        const std::set<COLORREF> first = ColoursIn(canvas, CRect(3, 3, 3 + nCell, 3 + sz.cy));
        const std::set<COLORREF> second = ColoursIn(canvas, CRect(3 + nCell, 3, 3 + 2 * nCell, 3 + sz.cy));
        EXPECT_TRUE(first.count(Entry(37)));
        // With the double gripper, the first cell holds only background, fill, frame and black
        // mark, which makes four colours. Without it the icon shares that cell and adds more.
        EXPECT_EQ(bDouble != FALSE, first.count(RGB(0, 0, 0)) != 0 && first.size() == 4)
            << "the mark on the glyph box's fill and frame, over the background";
        // The icon's many colours show up in the second cell only with the double gripper.
        EXPECT_EQ(bDouble != FALSE, second.size() > 4) << "the icon in the second cell";
    }
    pPopup->InternalRelease();
}

TEST(OfficeThemePopupItems, HiddenRowsGetTheirIconColumn)
{
    CPopupItem item(zmrControlButton, L"Rarely");
    // A rarely used item gets a strip of its own in 42 over the icon column.
    item.pControl->SetRarelyUsed(TRUE);
    std::unique_ptr<CPixelCanvas> pCanvas = item.Draw(0);
    const CRect rc = item.Rect();
    const int nColumn = item.bar.m_pTheme->GetPopupIconColumnWidth(item.bar.m_pBar);
    // The strip runs from rc.left - 1 to rc.left + nColumn - 2 over the whole row height, so it is
    // nColumn pixels wide. The next pixel stays background.
    EXPECT_EQ(Entry(42), pCanvas->Pixel(rc.left - 1, rc.top));
    EXPECT_EQ(Entry(42), pCanvas->Pixel(rc.left + nColumn - 2, rc.bottom - 1));
    EXPECT_EQ(kBack, pCanvas->Pixel(rc.left + nColumn - 1, rc.top));
}

// ---------------------------------------------------------------- tool-bar controls

TEST(OfficeThemeControls, SplitButtonHighlightsItsPartsByState)
{
    CThemeBar bar(zmrBarTypeNormal, zmrBarTop);
    CZMRControl* pSplit = bar.Add(zmrControlSplitButtonPopup, 200, L"", zmrButtonIcon);
    // 40 x 22. The drop part takes the last 12 pixels, x 28..39.
    const CRect rc(0, 0, 40, 22);
    pSplit->SetRect(rc);
    pSplit->OnSelectionChange(1);
    CPixelCanvas canvas(40, 22, kBack);
    bar.m_pTheme->DrawControlBackdrop(canvas.DC(), pSplit, rc);
    // The drop part is the last 11 + 1 pixels.
    EXPECT_EQ(Entry(32), canvas.Pixel(0, 0));
    // The main part's frame ends at x 27, which is right - 12 - 1 on the bottom row.
    EXPECT_EQ(Entry(32), canvas.Pixel(27, 21)) << "main part ends at right - 12";
    EXPECT_EQ(Entry(31), canvas.Pixel(26, 10));
    // The drop part has a frame of its own starting at x 28, with fill 31 inside.
    EXPECT_EQ(Entry(32), canvas.Pixel(28, 0)) << "drop part framed on its own";
    EXPECT_EQ(Entry(31), canvas.Pixel(29, 3));
    // The arrow tip at (33, 11) uses the hot text colour 45.
    EXPECT_EQ(Entry(45), canvas.Pixel(40 - 7, 11)) << "arrow tip at right - 7, hot text colour";

    // Idle: nothing but the arrow.
    pSplit->OnSelectionChange(0);
    CPixelCanvas idle(40, 22, kBack);
    bar.m_pTheme->DrawControlBackdrop(idle.DC(), pSplit, rc);
    EXPECT_EQ(kBack, idle.Pixel(0, 0));
    EXPECT_EQ(kBack, idle.Pixel(28, 0));
    // At rest there is no highlight, and the arrow uses 46.
    EXPECT_EQ(Entry(46), idle.Pixel(40 - 7, 11));
}

TEST(OfficeThemeControls, ComboBoxFieldAndDropButtonByState)
{
    struct Case
    {
        const char* pszName;
        int nBarType;
        int nSelected;
        BOOL bEnabled;
        // Each field is an entry expected at a given pixel. kNone means that pixel keeps the
        // background.
        COLORREF nFieldFrame, nField, nButtonFrame, nButtonFace;   // kNone: untouched
    };
    const Case cases[] = {
        {"tool bar, at rest", zmrBarTypeNormal, 0, TRUE, kNone, 5, 5, kNone},
        {"tool bar, hot", zmrBarTypeNormal, 1, TRUE, 32, 5, 32, 31},
        {"popup bar, at rest", zmrBarTypePopup, 0, TRUE, 53, 5, 5, 53},
        {"disabled", zmrBarTypeNormal, 0, FALSE, 40, 15, 40, 15},
    };
    for (const Case& c : cases)
    {
        // The position follows the type, so a popup-type bar is also placed as a popup.
        CThemeBar bar(c.nBarType, c.nBarType == zmrBarTypePopup ? zmrBarPopup : zmrBarTop);
        CZMRControl* pCombo = bar.Add(zmrControlComboBox, 2, L"", zmrButtonCaption);
        pCombo->SetWidth(80);
        pCombo->SetEnabled(c.bEnabled);
        CPixelCanvas canvas(80, 30, kBack);
        // Sizes are measured with the canvas DC, and the control is laid out at that size from the
        // origin.
        const CSize sz = pCombo->GetSize(canvas.DC());
        pCombo->SetRect(CRect(CPoint(0, 0), sz));
        pCombo->OnSelectionChange(c.nSelected);
        EXPECT_EQ(sz, bar.m_pTheme->DrawControl(canvas.DC(), pCombo, TRUE)) << c.pszName;
        // The drop button's width. The test locates the button from the right end of the 80-pixel
        // control.
        const int nButton = static_cast<CZMRControlComboBox*>(pCombo)->GetDropDownWidth();
        const int xButton = 80 - nButton;
        // (1,0) is on the field's top edge. Only a hot, popup or disabled combo frames it.
        EXPECT_EQ(c.nFieldFrame == kNone ? kBack : Entry(c.nFieldFrame), canvas.Pixel(1, 0)) << c.pszName;
        EXPECT_EQ(Entry(c.nField), canvas.Pixel(5, sz.cy / 2)) << c.pszName;
        EXPECT_EQ(Entry(c.nButtonFrame), canvas.Pixel(79, sz.cy - 1)) << c.pszName;
        // (xButton + 2, 2) lies inside the button's frame and shows its face.
        EXPECT_EQ(c.nButtonFace == kNone ? kBack : Entry(c.nButtonFace), canvas.Pixel(xButton + 2, 2)) << c.pszName;
        // The triangle is 40 when disabled, 45 when hot and 46 at rest.
        const COLORREF nTriangle = !c.bEnabled ? 40 : c.nSelected ? 45 : 46;
        EXPECT_TRUE(ColoursIn(canvas, CRect(xButton, 0, 80, sz.cy)).count(Entry(nTriangle))) << c.pszName;
    }
}

TEST(OfficeThemeControls, EditFieldAndSpinButtons)
{
    CThemeBar bar(zmrBarTypeNormal, zmrBarTop);
    // Add returns the base type. The cast reaches the edit's own setters.
    auto* pEdit = static_cast<CZMRControlEdit*>(bar.Add(zmrControlEdit, 1, L"", zmrButtonCaption));
    pEdit->SetWidth(80);
    pEdit->SetShowSpinButtons(TRUE);
    CPixelCanvas canvas(80, 30, kBack);
    const CSize sz = pEdit->GetSize(canvas.DC());
    pEdit->SetRect(CRect(CPoint(0, 0), sz));
    EXPECT_EQ(sz, bar.m_pTheme->DrawControl(canvas.DC(), pEdit, TRUE));
    EXPECT_EQ(kBack, canvas.Pixel(0, 0)) << "no frame at rest on a tool bar";
    EXPECT_EQ(Entry(5), canvas.Pixel(5, 5));
    // The field is plain 5 up to right - 18. The spin area begins at right - 17, framed in 5.
    EXPECT_EQ(Entry(5), canvas.Pixel(80 - 18, 5)) << "field up to right - 17";
    EXPECT_EQ(Entry(5), canvas.Pixel(80 - 17, 1)) << "the spin area framed in 5";

    // Hot with the up half pressed: area 31, the up half 33, a line in 32
    // down its left edge and across its middle.
    pEdit->OnSelectionChange(1);
    // The case is hot with the up half pressed, per the comment above.
    pEdit->SetPressed(4);
    CPixelCanvas hot(80, 30, kBack);
    bar.m_pTheme->DrawControl(hot.DC(), pEdit, TRUE);
    // The spin area spans rows 1 to height - 1. middle divides its two halves.
    const int top = 1, bottom = sz.cy - 1, middle = (top + bottom) / 2;
    EXPECT_EQ(Entry(32), hot.Pixel(0, 0)) << "field framed in 32";
    EXPECT_EQ(Entry(32), hot.Pixel(80 - 17, middle + 2));
    // (70, middle) lies on the line in 32 across the spin area's middle.
    EXPECT_EQ(Entry(32), hot.Pixel(80 - 10, middle));
    EXPECT_EQ(Entry(33), hot.Pixel(80 - 15, top + 1)) << "the pressed half";
    EXPECT_EQ(Entry(31), hot.Pixel(80 - 15, bottom - 1));
    // The arrows use entry 18 while enabled and 17 when disabled, as the disabled case below
    // shows.
    EXPECT_TRUE(ColoursIn(hot, CRect(80 - 16, top, 80 - 1, bottom)).count(Entry(18))) << "the arrows";

    // Disabled: face framed in 40, grey arrows.
    pEdit->SetEnabled(FALSE);
    CPixelCanvas disabled(80, 30, kBack);
    bar.m_pTheme->DrawControl(disabled.DC(), pEdit, TRUE);
    EXPECT_EQ(Entry(40), disabled.Pixel(1, 0));
    EXPECT_EQ(Entry(15), disabled.Pixel(5, 5));
    EXPECT_TRUE(ColoursIn(disabled, CRect(80 - 16, top, 80 - 1, bottom)).count(Entry(17)));
}

TEST(OfficeThemeControls, ListRowsWithTheirIconColumn)
{
    CThemeBar bar(zmrBarTypeNormal, zmrBarTop);
    CZMRControl* pButton = bar.Add(zmrControlButton, 100, L"&Mmmm");
    CZMRControl* pSplit = bar.Add(zmrControlSplitButtonPopup, 0, L"Mmmm");
    const int nBase = bar.m_pTheme->GetBaseHeight();
    // Measured with a null DC and an empty rectangle, the cell is max(20, base + 4) wide and
    // max(22, base) high.
    const CSize szCell = bar.m_pTheme->DrawControlListItem(nullptr, pButton, CRect(0, 0, 0, 0), FALSE, FALSE, nullptr);
    EXPECT_EQ(CSize(std::max(20, nBase + 4), std::max(22, nBase)), szCell);

    const CRect rc(0, 0, 150, szCell.cy);
    CPixelCanvas idle(150, szCell.cy, kBack);
    // Drawing returns the same cell size as measuring.
    EXPECT_EQ(szCell, bar.m_pTheme->DrawControlListItem(idle.DC(), pSplit, rc, FALSE, TRUE, nullptr));
    EXPECT_EQ(Entry(30), idle.Pixel(0, 0)) << "icon column";
    // The icon column spans the cell width plus one pixel. x = szCell.cx is still 30, and the next
    // pixel starts the row fill 41.
    EXPECT_EQ(Entry(30), idle.Pixel(szCell.cx, szCell.cy - 1)) << "cell width + 1";
    EXPECT_EQ(Entry(41), idle.Pixel(szCell.cx + 1, 0)) << "the row";
    EXPECT_EQ(Entry(16), idle.Pixel(150 - 20, 1)) << "split line";
    EXPECT_EQ(Entry(44), idle.Pixel(150 - 7, szCell.cy / 2)) << "arrow tip";
    // The caption lies right of the cell, before the arrow area, in 44.
    EXPECT_TRUE(ColoursIn(idle, CRect(szCell.cx + 8, 0, 125, szCell.cy)).count(Entry(44)));

    CPixelCanvas selected(150, szCell.cy, kBack);
    // Selected: frame 32, fill 31, the split line in 32 and the text in 45.
    bar.m_pTheme->DrawControlListItem(selected.DC(), pSplit, rc, TRUE, TRUE, nullptr);
    EXPECT_EQ(Entry(32), selected.Pixel(0, 0));
    EXPECT_EQ(Entry(31), selected.Pixel(2, 2));
    EXPECT_EQ(Entry(32), selected.Pixel(150 - 20, 2));
    EXPECT_TRUE(ColoursIn(selected, CRect(szCell.cx + 8, 0, 125, szCell.cy)).count(Entry(45)));
    // A null control draws nothing and returns 0 x 0.
    EXPECT_EQ(CSize(0, 0), bar.m_pTheme->DrawControlListItem(selected.DC(), nullptr, rc, FALSE, TRUE, nullptr));
}

TEST(OfficeThemeControls, MeasuringEqualsDrawing)
{
    CThemeBar popup(zmrBarTypePopup, zmrBarPopup);
    CThemeBar top(zmrBarTypeNormal, zmrBarTop);
    // Controls on both a popup bar and a top bar, so each paints through its own bar's theme.
    CZMRControl* pControls[] = {
        popup.Add(zmrControlButton, 100, L"&New\tCtrl+N"),
        popup.Add(zmrControlSplitButtonPopup, 0, L"Split"),
        popup.Add(zmrControlLabel, 0, L"Label"),
        popup.Add(zmrControlComboBox, 0, L"Find"),
        top.Add(zmrControlButton, 100, L"New", zmrButtonIconAndCaption),
        top.Add(zmrControlEdit, 0, L"Go"),
    };
    for (CZMRControl* pControl : pControls)
    {
        CPixelCanvas canvas(200, 40, kBack);
        const CSize szMeasured = pControl->GetSize(canvas.DC());
        pControl->SetRect(CRect(CPoint(3, 3), szMeasured));
        // Each control's own paint manager draws it. The returned size must match what was
        // measured.
        EXPECT_EQ(szMeasured, pControl->GetPaintManager()->DrawControl(canvas.DC(), pControl, TRUE))
            << CStringA(pControl->GetCaption()).GetString();
    }
    CTheme& theme = *top.m_pTheme;
    CPixelCanvas canvas(40, 40, kBack);
    // The tear-off handle measured with a null DC and no drawing must equal what drawing returns.
    EXPECT_EQ(theme.DrawTearOffHandle(nullptr, CRect(0, 0, 40, 9), FALSE, FALSE),
              theme.DrawTearOffHandle(canvas.DC(), CRect(0, 0, 40, 9), FALSE, TRUE));
    EXPECT_EQ(theme.DrawDialogBarGripper(nullptr, top.m_pBar, FALSE),
              theme.DrawDialogBarGripper(canvas.DC(), top.m_pBar, TRUE));
}

// ---------------------------------------------------------------- pictures

TEST(OfficeThemePictures, ToolBarPopupMenuBarAndStatusBar)
{
    // The pictures use a different wrapper around the same theme.
    typedef CRefreshed<CZMROfficeTheme> CPictureTheme;
    // All four pictures are drawn under one name, one for each kind of bar.
    DrawToolBarPicture<CPictureTheme>(L"office-theme");
    DrawPopupPicture<CPictureTheme>(L"office-theme");
    DrawMenuBarPicture<CPictureTheme>(L"office-theme");
    DrawStatusBarPicture<CPictureTheme>(L"office-theme");
}

// ---------------------------------------------------------------- rules pinned by pixels

namespace
{
// A 16 x 16 icon without alpha: eight columns from x0 opaque red, the rest clear.
HICON HalfRedIcon(int x0 = 0)
{
    // The colour bitmap is made compatible with the screen DC, and the DC is released once the
    // drawing is done.
    HDC hScreen = ::GetDC(nullptr);
    HBITMAP hColor = ::CreateCompatibleBitmap(hScreen, 16, 16);
    // A monochrome bitmap, the icon's mask.
    HBITMAP hMask = ::CreateBitmap(16, 16, 1, 1, nullptr);
    HDC hDC = ::CreateCompatibleDC(hScreen);
    HGDIOBJ hOld = ::SelectObject(hDC, hColor);
    ::PatBlt(hDC, 0, 0, 16, 16, BLACKNESS);
    // The opaque band is eight columns wide, starting at x0.
    const RECT rcOpaque = {x0, 0, x0 + 8, 16};
    HBRUSH hRed = ::CreateSolidBrush(RGB(255, 0, 0));
    ::FillRect(hDC, &rcOpaque, hRed);
    ::DeleteObject(hRed);
    ::SelectObject(hDC, hMask);
    ::PatBlt(hDC, 0, 0, 16, 16, WHITENESS);
    ::PatBlt(hDC, x0, 0, 8, 16, BLACKNESS);
    ::SelectObject(hDC, hOld);
    ::DeleteDC(hDC);
    ::ReleaseDC(nullptr, hScreen);
    // fIcon is TRUE and the hotspot is 0, 0, followed by the mask and the colour bitmap.
    ICONINFO info = {TRUE, 0, 0, hMask, hColor};
    // The icon keeps its own copies of the bitmaps, so they are deleted here.
    HICON hIcon = ::CreateIconIndirect(&info);
    ::DeleteObject(hColor);
    ::DeleteObject(hMask);
    return hIcon;
}
} // namespace

TEST(OfficeThemeRules, DisabledAndIndeterminateIconsAreOneSilhouetteInForty)
{
    CTheme theme;
    // Turned off so the disabled look is built from colours, which the pixels below check.
    theme.m_bDisabledIconsFromImage = FALSE;
    CZMRImageManager manager;
    // The normal image's left half opaque, the checked image's right half, so
    // that the silhouette tells which image it was made of.
    for (const auto& image :
         {std::make_pair(0, int(ZMR_ICONSTATE_NORMAL)), std::make_pair(8, int(ZMR_ICONSTATE_CHECKED))})
    {
        HICON hIcon = HalfRedIcon(image.first);
        CZMRIconHandle handle;
        handle.SetIcon(hIcon);
        // Both images go under id 1 with sizes 0, 0, each under its own state.
        ASSERT_TRUE(manager.SetIcon(handle, 1, 0, 0, image.second));
        handle.Clear();
        ::DestroyIcon(hIcon);
    }
    CZMRImageManagerIcon* pIcon = manager.GetImage(1, 0);
    ASSERT_NE(pIcon, nullptr);
    // The images are not alpha images, so the rule is checked on the non-alpha path.
    ASSERT_FALSE(pIcon->IsAlpha());
    struct
    {
        const char* name;
        BOOL bEnabled;
        int nChecked;
    } cases[] = {{"disabled", FALSE, 0}, {"indeterminate", TRUE, 2}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Drawn at (2, 2): the normal image's shape covers x 2..9, y 2..17.
        CPixelCanvas canvas(24, 24, kBack);
        // Both cases draw at (2,2) as 16 x 16. One is disabled, the other indeterminate, with
        // nChecked 2.
        theme.DrawImage(canvas.DC(), 2, 2, 16, 16, pIcon, 0, 0, c.bEnabled, c.nChecked, FALSE, FALSE);
        // The normal image's band is x 2..9, y 2..17. Its corners and middle must all be 40,
        // whichever case it is.
        for (CPoint pt : {CPoint(2, 2), CPoint(9, 2), CPoint(2, 17), CPoint(9, 17), CPoint(5, 9)})
            EXPECT_EQ(Entry(40), canvas.Pixel(pt.x, pt.y)) << pt.x << ", " << pt.y;
        // The clear half stays clear, and no embossed copy lies 1 px right and below.
        for (CPoint pt : {CPoint(10, 9), CPoint(10, 18), CPoint(3, 18), CPoint(14, 9)})
            EXPECT_EQ(kBack, canvas.Pixel(pt.x, pt.y)) << pt.x << ", " << pt.y;
    }
}

TEST(OfficeThemeRules, SplitButtonWithTheCaptionBelowTheIcon)
{
    CThemeBar bar(zmrBarTypeNormal, zmrBarTop);
    CZMRControl* pSplit = bar.Add(zmrControlSplitButtonPopup, 200, L"Split", zmrButtonIconAndCaptionBelow);
    const CRect rc(0, 0, 40, 50);
    pSplit->SetRect(rc);
    // The height of the split part at the bottom. The divider is its top row.
    const int d = bar.m_pTheme->GetSplitArrowWidth();
    const int yDivider = rc.bottom - d;
    // With more than 4 rows, yDivider + 1 still falls inside the split part and yDivider - 1
    // inside the main part.
    ASSERT_GT(d, 4);
    // Sets the state and draws onto a fresh canvas, so no result carries over from the previous
    // state.
    auto draw = [&](int nSelected, int nPressed, BOOL bEnabled) {
        pSplit->OnSelectionChange(nSelected);
        pSplit->SetPressed(nPressed);
        pSplit->SetEnabled(bEnabled);
        auto canvas = std::make_unique<CPixelCanvas>(40, 50, kBack);
        bar.m_pTheme->DrawControlBackdrop(canvas->DC(), pSplit, rc);
        return canvas;
    };
    // Hot: the whole button in 31 framed in 32, a divider in 32 over the split part.
    auto hot = draw(1, 0, TRUE);
    EXPECT_EQ(Entry(32), hot->Pixel(0, 0));
    EXPECT_EQ(Entry(32), hot->Pixel(39, 49));
    EXPECT_EQ(Entry(31), hot->Pixel(20, 10));
    EXPECT_EQ(Entry(32), hot->Pixel(20, yDivider)) << "the divider";
    EXPECT_EQ(Entry(31), hot->Pixel(20, yDivider - 1));
    EXPECT_EQ(Entry(31), hot->Pixel(20, yDivider + 1));

    // Hot and pressed: the whole button hot, the main part pressed (33 framed in 50).
    auto pressed = draw(1, 1, TRUE);
    EXPECT_EQ(Entry(50), pressed->Pixel(0, 0));
    EXPECT_EQ(Entry(33), pressed->Pixel(20, 10));
    EXPECT_EQ(Entry(50), pressed->Pixel(20, yDivider - 1)) << "the main part's frame ends above the split part";
    EXPECT_EQ(Entry(32), pressed->Pixel(20, yDivider));
    EXPECT_EQ(Entry(31), pressed->Pixel(20, yDivider + 1)) << "the split part stays hot";
    EXPECT_EQ(Entry(32), pressed->Pixel(0, 49));

    // Pressed alone: one highlight with the divider, no second one.
    auto held = draw(0, 1, TRUE);
    EXPECT_EQ(Entry(31), held->Pixel(20, 10));
    EXPECT_EQ(Entry(32), held->Pixel(20, yDivider));

    // Idle, and disabled: no divider.
    EXPECT_EQ(kBack, draw(0, 0, TRUE)->Pixel(20, yDivider));
    EXPECT_EQ(kBack, draw(1, 0, FALSE)->Pixel(20, yDivider));
}

TEST(OfficeThemeRules, PopupSizeGripOverColourThirty)
{
    CTheme theme;
    // In the rectangle (2, 1, 28, 13), mid x 15. Kind 2: four dots from
    // x 7 every 4 px, each a light 2 x 2 square at (x + 1, 5) under a dark
    // one at (x, 4). Kind 1: three corner dots at (25, 10), (21, 10) and
    // (25, 6), each a light square under a dark one 1 px up and left.
    struct CPixel
    {
        // nColor -1 stands for the gripper's own fill. The loop checks it as entry 30.
        int x, y, nColor;   // -1: the gripper's fill, colour 30
    };
    // Kind 2 draws a row of four dots from x 7, four pixels apart. Kind 1 draws three dots in the
    // corner. Each list also names pixels that must stay fill.
    const struct
    {
        int nKind;
        std::vector<CPixel> pixels;
    } cases[] = {
        {2,
         {{7, 4, 38}, {8, 5, 38}, {9, 6, 5}, {8, 6, 5}, {9, 5, 5},   // the first dot
          {19, 4, 38}, {21, 6, 5},                                    // the fourth
          {10, 6, -1}, {23, 6, -1}, {26, 11, -1}, {25, 10, -1}}},     // none past it, none in the corner
        {1,
         {{24, 9, 38}, {25, 10, 38}, {26, 11, 5}, {25, 11, 5}, {26, 10, 5},   // the corner dot
          {20, 9, 38}, {22, 11, 5}, {24, 5, 38}, {26, 7, 5},                  // the other two
          {17, 10, -1}, {9, 6, -1}, {7, 4, -1}}},                             // no row of dots
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.nKind);
        CPixelCanvas canvas(30, 14, kBack);
        // The rectangle (2,1)-(28,13) leaves background on every side of the 30 x 14 canvas.
        theme.DrawPopupSizeGrip(canvas.DC(), CRect(2, 1, 28, 13), c.nKind);
        // Filled in 30 edge to edge; the dots over it.
        EXPECT_EQ(Entry(30), canvas.Pixel(2, 1));
        EXPECT_EQ(Entry(30), canvas.Pixel(2, 12));
        // (1,1) and (28,12) lie just outside the rectangle, so the fill stays within it.
        EXPECT_EQ(kBack, canvas.Pixel(1, 1));
        EXPECT_EQ(kBack, canvas.Pixel(28, 12));
        for (const CPixel& px : c.pixels)
            EXPECT_EQ(Entry(px.nColor < 0 ? 30 : px.nColor), canvas.Pixel(px.x, px.y)) << px.x << ", " << px.y;
    }
}
