// The skinned gallery, slider and progress drawing of the Office 2007 theme,
// with the test skin's parts (one solid colour per state, so one pixel
// tells which part and state was drawn) and without a skin (the plain
// drawing of the base paint managers).
#include "CZMRControlAction.h"
#include "CZMRControlGallery.h"
#include "CZMRControlGalleryItem.h"
#include "CZMRControlGalleryItems.h"
#include "CZMRControlGalleryOffice2007Theme.h"
#include "CZMROffice2007Theme.h"
#include "CZMRPopupBar.h"
#include "CZMRProgressOffice2007Theme.h"
#include "CZMRSliderOffice2007Theme.h"
#include "TestSkinBound.h"
#include "ThemeTestSupport.h"
#include "ScrollBaseTestSupport.h"

#include <optional>

using namespace themetest;

namespace
{
// The test skin's colours: state s of each part.
COLORREF GalleryUp(int s) { return RGB(30 + 40 * s, 10, 10); }
// Each part's colour differs from the others in one channel and steps with the state in another,
// so one pixel names both part and state; for example, state 4 of a gallery button has red 30 + 40
// * 4 = 190.
COLORREF GalleryDown(int s) { return RGB(30 + 40 * s, 20, 10); }
COLORREF GalleryPopup(int s) { return RGB(30 + 40 * s, 30, 10); }
// The light and dark scroll parts differ only in blue (40 against 80), and their red climbs by 100
// a state: 10, 110, 210.
COLORREF ScrollLight(int s) { return RGB(10 + 100 * s, 200, 40); }
COLORREF ScrollDark(int s) { return RGB(10 + 100 * s, 200, 80); }
// The arrow button's green climbs by 60 a state: states 0, 1 and 2 give 10, 70 and 130.
COLORREF ScrollArrow(int s) { return RGB(200, 10 + 60 * s, 100); }
// One colour per glyph cell, blue 10 * nCell; the tests look for cell 1 on the up arrow, cell 2 on
// the hot up arrow and cell 5 on the down arrow.
COLORREF Glyph(int nCell) { return RGB(100, 100, 10 * nCell); }
COLORREF Thumb(int s) { return RGB(60, 60 + 60 * s, 220); }
COLORREF Gripper(int s) { return RGB(250, 250, 80 * s); }
// Single colours for slider parts the tests see in one state only; the minus button and the thumb
// have a colour per state below.
const COLORREF kSliderTrack = RGB(90, 90, 160);
const COLORREF kSliderDown = RGB(20, 160, 150);
const COLORREF kSliderTick = RGB(160, 40, 40);
COLORREF SliderUp(int s) { return RGB(20 + 80 * s, 150, 150); }
COLORREF SliderThumb(int s) { return RGB(240, 20 + 80 * s, 20); }
const COLORREF kProgressTrack = RGB(20, 120, 220);
const COLORREF kProgressBody = RGB(200, 80, 40);
const COLORREF kProgressCap = RGB(40, 200, 80);
// The separator line's colour, which the tests expect with and without a popup.
const COLORREF kSeparator = RGB(197, 197, 197);

// Counts the pixels of exactly clr in rc, right and bottom edges excluded, so an empty rectangle
// gives 0.
int Count(const CPixelCanvas& canvas, CRect rc, COLORREF clr)
{
    int n = 0;
    for (int y = rc.top; y < rc.bottom; y++)
        for (int x = rc.left; x < rc.right; x++)
            n += canvas.Pixel(x, y) == clr;
    return n;
}

// A horizontal slider of 120 x 20 laid out by the theme's slider metrics.
void LayOutSlider(CTestScrollBar& bar, CZMROffice2007Theme& theme)
{
    // The bar's own paint-manager metrics are copied from the slider paint manager, so the layout
    // uses the skin's button width and thumb size.
    bar.m_nPage = 0;
    bar.m_paintManager.m_pPaintManager = &theme;
    bar.m_paintManager.m_cxHScroll = theme.m_pSliderPaintManager->m_cxHScroll;
    bar.m_paintManager.m_nThumbSize = theme.m_pSliderPaintManager->m_nThumbSize;
    bar.m_bVertical = FALSE;
    bar.m_rcBar = CRect(0, 0, 120, 20);
    // Called last, so the layout is computed from every field set above.
    bar.UpdateScrollBar();
}

// A gallery of 30 items 20 x 20 on a bar of the skinned theme.
struct CSkinnedGallery : CGalleryOnBar<CRefreshed<CZMROffice2007Theme>>
{
    // The item size is set before the items are added and the gallery is placed. Thirty items of
    // 20 x 20 are more than a 120 x 60 gallery shows, so the tests below find a scroll column and
    // a disabled up button.
    CSkinnedGallery(int nType, int nPosition, BOOL bDropDown, CSize sz) : CGalleryOnBar(nType, nPosition, bDropDown)
    {
        pItems->SetItemSize(CSize(20, 20));
        for (int i = 0; i < 30; i++)
            pItems->AddItem(10 + i, L"Item");
        Place(sz);
    }
    CZMRControlGalleryOffice2007Theme* PaintManager()
    {
        // The cast relies on the theme's gallery paint manager being the Office 2007 one; the
        // field checks in the gallery tests depend on it.
        return static_cast<CZMRControlGalleryOffice2007Theme*>(bar.m_pTheme->m_pGalleryPaintManager);
    }
};
} // namespace

// ---------------------------------------------------------------- progress

TEST(Office2007Progress, TrackChunkAndEndCap)
{
    // Declared before the theme, so the skin exists while the theme is built, and it is destroyed
    // after the theme.
    CSkinBound skin;
    CRefreshed<CZMROffice2007Theme> theme;
    CZMRProgressPaintManager* pm = theme.m_pProgressPaintManager;
    // The default height matches the 12 px canvas used below.
    EXPECT_EQ(pm->m_nDefaultHeight, 12);
    // A bar whose inner part is 200 px: 2..202.
    CTestProgress progress(CRect(0, 0, 204, 12));
    // xCapStart is the cap's expected left column: 2 + 2 * nPos, so 102 at 50 and 2 at 0.
    struct
    {
        const char* name;
        int nPos;
        int xCapStart;   // -1: no end cap
    } cases[] = {{"half", 50, 102}, {"empty", 0, 2}, {"full", 100, -1}};
    for (const auto& c : cases)
    {
        // Failures carry the case's name.
        SCOPED_TRACE(c.name);
        progress.m_nPos = c.nPos;
        // A fresh canvas for each case, so no pixel is left over from the previous drawing.
        CPixelCanvas canvas(204, 12, kBack);
        pm->DrawProgress(canvas.DC(), &progress);
        // Columns 1 and 203 lie outside the inner part, so they show the track in every case.
        EXPECT_EQ(canvas.Pixel(1, 6), kProgressTrack);
        EXPECT_EQ(canvas.Pixel(203, 6), kProgressTrack);
        // The 200 px inner part over positions 0..100 gives 2 px a position: 50 fills 100 columns,
        // 2..101.
        const int cxFilled = 2 * c.nPos;
        // Only row 6 is counted, so cxFilled is a count of columns.
        EXPECT_EQ(Count(canvas, CRect(2, 6, 202, 7), kProgressBody), cxFilled);
        if (c.xCapStart < 0)
            EXPECT_EQ(Count(canvas, CRect(0, 0, 204, 12), kProgressCap), 0) << "no end cap at 100 %";
        else
        {
            // Row 6 crosses the cap once, giving its width in columns; at 0 % the cap starts at
            // the inner part's left edge, with no body before it.
            EXPECT_EQ(Count(canvas, CRect(0, 6, 204, 7), kProgressCap), 4) << "a 4 px end cap";
            EXPECT_EQ(canvas.Pixel(c.xCapStart, 6), kProgressCap);
        }
        // Only the half-full bar is saved as a picture.
        if (c.nPos == 50)
            SavePicture(canvas, L"progress-office2007.png", 204, 12);
    }
    // A position left outside the range fills the bar, no more.
    progress.m_nPos = 400;
    CPixelCanvas over(204, 12, kBack);
    pm->DrawProgress(over.DC(), &progress);
    // 400 would give 800 columns at 2 px a position; the body stops at the inner part's 200.
    EXPECT_EQ(Count(over, CRect(0, 6, 204, 7), kProgressBody), 200);
    EXPECT_EQ(over.Pixel(203, 6), kProgressTrack);
}

// The chunk is inset 2 px on every side, and the cap has the chunk's height, not the bar's.
TEST(Office2007Progress, ChunkInsetsAndEndCapAtTheirEdges)
{
    CSkinBound skin;
    CRefreshed<CZMROffice2007Theme> theme;
    // The inner part 2..202 across, 2..10 down.
    CTestProgress progress(CRect(0, 0, 204, 12));
    progress.m_nPos = 50;
    CPixelCanvas half(204, 12, kBack);
    theme.m_pProgressPaintManager->DrawProgress(half.DC(), &progress);
    // Opposite corners of the whole bar show the track, not the chunk.
    EXPECT_EQ(half.Pixel(0, 0), kProgressTrack);
    EXPECT_EQ(half.Pixel(203, 11), kProgressTrack);
    // The chunk fills 2..102 by 2..10: its corners, and the track just outside.
    for (CPoint pt : {CPoint(2, 2), CPoint(101, 2), CPoint(2, 9), CPoint(101, 9)})
        EXPECT_EQ(half.Pixel(pt.x, pt.y), kProgressBody) << pt.x << ", " << pt.y;
    // Each point lies one pixel outside the chunk, across or down.
    for (CPoint pt : {CPoint(1, 5), CPoint(2, 1), CPoint(2, 10), CPoint(101, 1), CPoint(101, 10)})
        EXPECT_EQ(half.Pixel(pt.x, pt.y), kProgressTrack) << pt.x << ", " << pt.y;
    // The end cap: 4 columns right after it, as high as the chunk.
    for (CPoint pt : {CPoint(102, 2), CPoint(105, 2), CPoint(102, 9), CPoint(105, 9)})
        EXPECT_EQ(half.Pixel(pt.x, pt.y), kProgressCap) << pt.x << ", " << pt.y;
    // Column 106 follows the cap's columns 102..105; rows 1 and 10 lie above and below it.
    for (CPoint pt : {CPoint(106, 5), CPoint(102, 1), CPoint(105, 10)})
        EXPECT_EQ(half.Pixel(pt.x, pt.y), kProgressTrack) << pt.x << ", " << pt.y;

    // At 99 % two columns are left: the cap takes only those.
    progress.m_nPos = 99;
    // At 99 the body covers 2..199 (198 columns), which leaves 200 and 201 for the cap, cut short
    // at the inner part's edge 202.
    CPixelCanvas nearly(204, 12, kBack);
    theme.m_pProgressPaintManager->DrawProgress(nearly.DC(), &progress);
    EXPECT_EQ(nearly.Pixel(199, 5), kProgressBody);
    EXPECT_EQ(nearly.Pixel(200, 5), kProgressCap);
    EXPECT_EQ(nearly.Pixel(201, 5), kProgressCap);
    EXPECT_EQ(nearly.Pixel(202, 5), kProgressTrack);
}

// With no CSkinBound here, the assertion stops the test if a skin image is still reachable.
TEST(Office2007Progress, WithoutTheSkinThePlainBar)
{
    CRefreshed<CZMROffice2007Theme> theme;
    ASSERT_EQ(theme.LoadImage(L"PROGRESSTRACK"), nullptr);
    // A different size and SetPos instead of m_nPos, so this drawing does not depend on the
    // skinned case's metrics.
    CTestProgress progress(CRect(0, 0, 104, 16));
    progress.SetPos(50);
    CPixelCanvas canvas(104, 16, kBack);
    theme.m_pProgressPaintManager->DrawProgress(canvas.DC(), &progress);
    // Every pixel differs from the background.
    EXPECT_EQ(Count(canvas, CRect(0, 0, 104, 16), kBack), 0) << "the base drawing covers the bar";
}

// ---------------------------------------------------------------- slider

TEST(Office2007Slider, TrackTicksButtonsAndThumb)
{
    CSkinBound skin;
    CRefreshed<CZMROffice2007Theme> theme;
    CZMRSliderPaintManager* pm = theme.m_pSliderPaintManager;
    // These metrics come from the skin, and LayOutSlider copies them into the bar.
    EXPECT_EQ(pm->m_cxHScroll, 14) << "the skin's button width";
    EXPECT_EQ(pm->m_cyHScroll, 14);
    EXPECT_EQ(pm->m_nThumbSize, 11);
    CTestScrollBar bar;
    LayOutSlider(bar, theme);   // buttons 0..14 and 106..120, ticks over 20..100
    // Each call draws into a new canvas, so each state is checked on its own picture.
    auto draw = [&] {
        auto canvas = std::make_unique<CPixelCanvas>(120, 20, kBack);
        pm->DrawScrollBar(canvas->DC(), &bar);
        return canvas;
    };
    auto canvas = draw();
    // Row 9 is in the 4 px track and row 7 is just above it.
    EXPECT_EQ(canvas->Pixel(80, 9), kSliderTrack) << "the track, 4 high in the middle";
    EXPECT_EQ(canvas->Pixel(80, 7), kBack);
    // The track's edges: rows 8..11 from the minus button's end to the plus button.
    for (CPoint pt : {CPoint(14, 8), CPoint(14, 11), CPoint(105, 8), CPoint(105, 11)})
        EXPECT_EQ(canvas->Pixel(pt.x, pt.y), kSliderTrack) << pt.x << ", " << pt.y;
    for (CPoint pt : {CPoint(30, 7), CPoint(30, 12)})
        EXPECT_EQ(canvas->Pixel(pt.x, pt.y), kBack) << pt.x << ", " << pt.y;
    // The buttons fill their rectangles, 0..14 and 106..120, all the way down.
    for (CPoint pt : {CPoint(0, 0), CPoint(13, 0), CPoint(0, 19), CPoint(13, 19)})
        EXPECT_EQ(canvas->Pixel(pt.x, pt.y), SliderUp(0)) << pt.x << ", " << pt.y;
    // The plus button is drawn in kSliderDown and the minus button in SliderUp(0); the two button
    // colours differ.
    for (CPoint pt : {CPoint(106, 0), CPoint(119, 0), CPoint(106, 19), CPoint(119, 19)})
        EXPECT_EQ(canvas->Pixel(pt.x, pt.y), kSliderDown) << pt.x << ", " << pt.y;
    // The channel runs 20..100, so its middle is 60.
    EXPECT_EQ(canvas->Pixel(60, 12), kSliderTick) << "no tick list: one tick in the middle";
    // Column 7 lies inside the minus button, below the track rows.
    EXPECT_EQ(canvas->Pixel(7, 10), SliderUp(0));
    // Column 19, row 5 lies in the thumb at position 0 and outside the track rows, so only the
    // thumb's colour can show there.
    EXPECT_EQ(canvas->Pixel(19, 5), SliderThumb(0));
    SavePicture(*canvas, L"slider-office2007.png", 120, 20);

    // Tick values, the range, and the expected centre column of each tick drawn.
    struct
    {
        const char* name;
        std::vector<double> ticks;
        int nMin, nMax;
        std::vector<int> centres;
    } cases[] = {
        {"the ends: the maximum at the channel's end less half the tick", {0, 99}, 0, 99, {20, 100}},
        {"outside the range: none", {-1, 100}, 0, 99, {}},
        {"an empty list: none", {}, 0, 99, {}},
        {"maximum not above minimum: one centred", {0, 99}, 50, 50, {60}},
    };
    bar.m_bEnabled = FALSE;   // no thumb over the ticks
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // An empty vector passes a size of 0.
        bar.SetTicks(c.ticks.data(), int(c.ticks.size()));
        bar.m_nMin = c.nMin;
        bar.m_nMax = c.nMax;
        // The layout is recomputed after the range changes.
        bar.UpdateScrollBar();
        auto ticks = draw();
        std::vector<int> centres;
        // A column counts as a centre when it and both neighbours show the tick colour in row 12,
        // so a 3-column tick gives its middle column; the scan stays between the buttons.
        for (int x = 15; x < 106; x++)
            if (ticks->Pixel(x, 12) == kSliderTick && ticks->Pixel(x - 1, 12) == kSliderTick &&
                ticks->Pixel(x + 1, 12) == kSliderTick)
                centres.push_back(x);
        EXPECT_EQ(centres, c.centres);
        // With m_bEnabled cleared, the thumb's pixel shows something else in every case.
        EXPECT_NE(ticks->Pixel(19, 5), SliderThumb(0)) << "a disabled slider has no thumb";
    }
    bar.ReleaseOwnedBuffer();
    // The enabled slider and the 0..99 range come back, and the layout is recomputed before the
    // state checks.
    bar.m_bEnabled = TRUE;
    bar.m_nMin = 0;
    bar.m_nMax = 99;
    bar.UpdateScrollBar();

    // Hot minus button, hot page area; the pressed minus button.
    bar.GetScrollBarPosInfo()->ht = 60;
    // With hit code 60 the minus button takes its state-1 colour.
    EXPECT_EQ(draw()->Pixel(7, 10), SliderUp(1));
    bar.GetScrollBarPosInfo()->ht = 63;
    // Hit code 63 gives the thumb its state-1 colour.
    EXPECT_EQ(draw()->Pixel(19, 5), SliderThumb(1));
    // A zeroed track record with fHitOld set makes the hit part pressed.
    CZMRScrollBase::SCROLLBARTRACKINFO track = {};
    track.fHitOld = TRUE;
    // The bar points at a local; the pointer is cleared below, before the local goes out of scope.
    bar.m_pSBTrack = &track;
    bar.GetScrollBarPosInfo()->ht = 60;
    // Pressed, the minus button takes state 2.
    EXPECT_EQ(draw()->Pixel(7, 10), SliderUp(2));
    bar.GetScrollBarPosInfo()->ht = 64;
    // With fTrackThumb set and hit code 64, the thumb takes state 2.
    track.fTrackThumb = TRUE;
    EXPECT_EQ(draw()->Pixel(19, 5), SliderThumb(2));
    bar.m_pSBTrack = nullptr;

    // A vertical slider draws nothing.
    bar.m_bVertical = TRUE;
    // Every one of the 20 * 120 pixels stays background.
    bar.m_rcBar = CRect(0, 0, 20, 120);
    bar.UpdateScrollBar();
    CPixelCanvas vertical(20, 120, kBack);
    pm->DrawScrollBar(vertical.DC(), &bar);
    EXPECT_EQ(Count(vertical, CRect(0, 0, 20, 120), kBack), 20 * 120);
}

TEST(Office2007Slider, WithoutTheSkinThePlainSlider)
{
    CRefreshed<CZMROffice2007Theme> theme;
    // The assertion stops the test if a skin's slider track can be loaded.
    ASSERT_EQ(theme.LoadImage(L"SLIDERTRACK"), nullptr);
    CZMRSliderPaintManager* pm = theme.m_pSliderPaintManager;
    CTestScrollBar bar;
    LayOutSlider(bar, theme);
    // Drawn as the base paint manager draws it, not left empty.
    CPixelCanvas drawn(120, 20, kBack), base(120, 20, kBack);
    pm->DrawScrollBar(drawn.DC(), &bar);
    // The qualified call skips virtual dispatch and gives the base class's drawing as the
    // reference.
    pm->CZMRSliderPaintManager::DrawScrollBar(base.DC(), &bar);
    EXPECT_GT(Count(drawn, CRect(0, 0, 120, 20), kBack), 0);
    // Some background remains, and at least 200 pixels are drawn over.
    EXPECT_LT(Count(drawn, CRect(0, 0, 120, 20), kBack), 120 * 20 - 200) << "the plain slider is drawn";
    // Pixel for pixel equal; ASSERT stops at the first difference.
    for (int y = 0; y < 20; y++)
        for (int x = 0; x < 120; x++)
            ASSERT_EQ(drawn.Pixel(x, y), base.Pixel(x, y)) << x << ", " << y;
}

// ---------------------------------------------------------------- gallery

TEST(Office2007Gallery, FaceBorderLabelAndTheirColours)
{
    CSkinBound skin;
    CSkinnedGallery g(zmrBarTypeNormal, zmrBarTop, FALSE, CSize(120, 60));
    CZMRControlGalleryOffice2007Theme* pm = g.PaintManager();
    // Both button heights and the normal face colour come from the skin.
    EXPECT_EQ(pm->m_cyUpButton, 21);
    EXPECT_EQ(pm->m_cyDownButton, 19);
    EXPECT_EQ(pm->m_clrControlGalleryNormal, RGB(9, 20, 21));

    CPixelCanvas canvas(100, 40, kBack);
    pm->FillControl(canvas.DC(), g.pGallery, CRect(0, 0, 100, 40));
    // Without borders, the face reaches the corners.
    EXPECT_EQ(canvas.Pixel(0, 0), RGB(9, 20, 21)) << "normal face, no border";
    EXPECT_EQ(canvas.Pixel(99, 39), RGB(9, 20, 21));
    // Borders on and item 1 selected: the border colour and the selected face colour both differ
    // from the normal face.
    g.pGallery->SetShowBorders(TRUE);
    g.pGallery->OnSelectionChange(1);
    // Drawn over the same canvas, so every point checked below comes from this second fill.
    pm->FillControl(canvas.DC(), g.pGallery, CRect(0, 0, 100, 40));
    // The border round all four edges, the face from one pixel in.
    for (CPoint pt : {CPoint(0, 0), CPoint(99, 0), CPoint(0, 39), CPoint(99, 39), CPoint(50, 0), CPoint(0, 20)})
        EXPECT_EQ(canvas.Pixel(pt.x, pt.y), RGB(9, 30, 31)) << "border " << pt.x << ", " << pt.y;
    for (CPoint pt : {CPoint(1, 1), CPoint(98, 38), CPoint(5, 5)})
        EXPECT_EQ(canvas.Pixel(pt.x, pt.y), RGB(9, 10, 11)) << "selected face " << pt.x << ", " << pt.y;

    CZMRControlGalleryItem label;
    label.SetCaption(L"Group");
    CPixelCanvas row(100, 19, kBack);
    // A label item by itself: the caption's colour is the theme's colour 56, and the bottom row is
    // the separator.
    pm->DrawLabel(row.DC(), &label, CRect(0, 0, 100, 19));
    EXPECT_EQ(row.Pixel(3, 3), g.bar.m_pTheme->GetColor(56));
    EXPECT_EQ(row.Pixel(50, 18), kSeparator);

    // In a popup: colour 41, and the line above a control that follows.
    CSkinnedGallery popup(zmrBarTypePopup, zmrBarPopup, FALSE, CSize(120, 60));
    // A control after the gallery in the popup adds the separator line at row 38.
    popup.bar.Add(zmrControlButton, 1, L"More");
    CPixelCanvas inPopup(100, 40, kBack);
    // In a popup the face takes theme colour 41 rather than the skin's normal colour.
    popup.PaintManager()->FillControl(inPopup.DC(), popup.pGallery, CRect(0, 0, 100, 40));
    EXPECT_EQ(inPopup.Pixel(5, 5), popup.bar.m_pTheme->GetColor(41));
    EXPECT_EQ(inPopup.Pixel(50, 38), kSeparator);
}

TEST(Office2007Gallery, WithoutTheSkinColoursAndButtonsThePlainDrawing)
{
    CSkinnedGallery g(zmrBarTypeNormal, zmrBarTop, TRUE, CSize(120, 60));
    CZMRControlGalleryOffice2007Theme* pm = g.PaintManager();
    // The key is absent without the skin.
    EXPECT_EQ(pm->m_clrControlGalleryNormal, COLORREF(-1)) << "a missing key leaves -1";
    CPixelCanvas canvas(120, 60, kBack);
    g.pGallery->Draw(canvas.DC());
    EXPECT_EQ(canvas.Pixel(50, 58), g.bar.m_pTheme->GetColor(41)) << "the plain face";
    // Column 104..120 holds the plain scroll buttons, so more than 10 pixels there show theme
    // colour 30.
    EXPECT_GT(Count(canvas, CRect(104, 0, 120, 60), g.bar.m_pTheme->GetColor(30)), 10)
        << "the plain scroll buttons, not an empty column";

    // A scroll bar of styles 5 and 6 without the skin's pictures: the plain
    // gallery bar, not an empty strip that still takes clicks. The same with
    // a skin that has the arrow glyphs but no background for the bar.
    for (const bool bPartialSkin : {false, true})
    {
        SCOPED_TRACE(bPartialSkin ? "glyphs without the bar's background" : "no skin");
        // The second test skin has of the gallery's pictures only the glyphs.
        std::optional<CSkinBound> skin;
        // The optional holds the second skin only in the partial pass; it is destroyed at the end
        // of each pass.
        if (bPartialSkin)
            skin.emplace(L"zm_testskin_alt.dll");
        {
            // The inner block ends this gallery before the optional skin goes.
            CSkinnedGallery s(zmrBarTypeNormal, zmrBarTop, FALSE, CSize(120, 60));
            // The arrow glyphs load only with the partial skin; the bar's background loads in
            // neither pass.
            EXPECT_EQ(bPartialSkin, s.bar.m_pTheme->LoadImage(L"CONTROLGALLERYSCROLLARROWGLYPHS") != nullptr);
            EXPECT_EQ(nullptr, s.bar.m_pTheme->LoadImage(L"CONTROLGALLERYSCROLLVERTICALLIGHT"));
            for (int nStyle : {5, 6})
            {
                SCOPED_TRACE(nStyle);
                s.pGallery->m_nScrollBarStyle = nStyle;
                // The rectangle is read after the style is set.
                const CRect rcBar(s.pGallery->GetScrollBarPosInfo()->rc);
                // A non-empty strip makes the background count below mean something.
                ASSERT_FALSE(rcBar.IsRectEmpty());
                CPixelCanvas drawn(120, 60, kBack), base(120, 60, kBack);
                s.PaintManager()->DrawScrollBar(drawn.DC(), s.pGallery);
                // The base class's drawing is the reference for the comparison below.
                s.PaintManager()->CZMRControlGalleryPaintManager::DrawScrollBar(base.DC(), s.pGallery);
                EXPECT_EQ(Count(drawn, rcBar, kBack), 0) << "the plain bar covers its strip";
                for (int y = 0; y < 60; y++)
                    for (int x = 0; x < 120; x++)
                        ASSERT_EQ(drawn.Pixel(x, y), base.Pixel(x, y)) << x << ", " << y;
            }
        }
    }
}

TEST(Office2007Gallery, ScrollButtonStates)
{
    CSkinBound skin;
    // The drop-down gallery has three buttons: up, down and popup.
    CSkinnedGallery g(zmrBarTypeNormal, zmrBarTop, TRUE, CSize(120, 60));
    // A 15 px column at the right: up 0..21, down 21..40, popup 40..60.
    auto draw = [&] {
        auto canvas = std::make_unique<CPixelCanvas>(120, 60, kBack);
        g.pGallery->Draw(canvas->DC());
        return canvas;
    };
    auto canvas = draw();
    // At the top of the list the up button takes state 4 in every drawing below.
    EXPECT_EQ(canvas->Pixel(112, 10), GalleryUp(4)) << "nothing above: disabled";
    EXPECT_EQ(canvas->Pixel(112, 30), GalleryDown(0));
    EXPECT_EQ(canvas->Pixel(112, 50), GalleryPopup(0));
    EXPECT_EQ(canvas->Pixel(105, 50) == GalleryPopup(0), true) << "15 px wide";
    // Column 104 lies outside the 15 px column.
    EXPECT_NE(canvas->Pixel(104, 50), GalleryPopup(0));
    // Each button at its edges: up 0..21, down 21..40, popup 40..60.
    for (int x : {105, 119})
    {
        EXPECT_EQ(canvas->Pixel(x, 0), GalleryUp(4)) << x;
        EXPECT_EQ(canvas->Pixel(x, 20), GalleryUp(4)) << x;
        EXPECT_EQ(canvas->Pixel(x, 21), GalleryDown(0)) << x;
        EXPECT_EQ(canvas->Pixel(x, 39), GalleryDown(0)) << x;
        EXPECT_EQ(canvas->Pixel(x, 40), GalleryPopup(0)) << x;
        EXPECT_EQ(canvas->Pixel(x, 59), GalleryPopup(0)) << x;
    }
    SavePicture(*canvas, L"office2007-gallery-buttons.png", 120, 60);

    g.pGallery->GetScrollBarPosInfo()->ht = 61;
    canvas = draw();
    // Hit code 61 gives the down button state 2, the popup button state 1, and leaves the disabled
    // up button at 4.
    EXPECT_EQ(canvas->Pixel(112, 30), GalleryDown(2)) << "hot";
    EXPECT_EQ(canvas->Pixel(112, 50), GalleryPopup(1)) << "another part is hot";
    EXPECT_EQ(canvas->Pixel(112, 10), GalleryUp(4));

    CZMRScrollBase::SCROLLBARTRACKINFO track = {};
    track.fHitOld = TRUE;
    // The pressed state comes from the track record; the pointer is cleared again after the
    // drawing.
    g.pGallery->m_pSBTrack = &track;
    canvas = draw();
    // Pressed is state 3.
    EXPECT_EQ(canvas->Pixel(112, 30), GalleryDown(3)) << "pressed";
    g.pGallery->m_pSBTrack = nullptr;

    // Disabled, every button takes state 4.
    g.pGallery->SetEnabled(FALSE);
    canvas = draw();
    EXPECT_EQ(canvas->Pixel(112, 30), GalleryDown(4));
    EXPECT_EQ(canvas->Pixel(112, 50), GalleryPopup(4));
}

TEST(Office2007Gallery, SkinnedScrollBarOfStylesFiveAndSix)
{
    CSkinBound skin;
    CSkinnedGallery g(zmrBarTypeNormal, zmrBarTop, FALSE, CSize(120, 60));
    // Style 5 is the skinned gallery's default.
    ASSERT_EQ(g.pGallery->GetScrollBarStyle(), 5);
    // A reference, so changes made later through GetScrollBarPosInfo are visible through spi.
    const auto& spi = *g.pGallery->GetScrollBarPosInfo();
    const CRect rcBar(spi.rc);
    // The middle of the bar across, and of each arrow down.
    const int x = (rcBar.left + rcBar.right) / 2;
    const int yUp = (spi.pxTop + spi.pxUpArrow) / 2;
    const int yDown = (spi.pxDownArrow + spi.pxBottom) / 2;
    // A thumb more than 10 px high keeps its centre, where the gripper is, apart from its top
    // edge.
    ASSERT_GT(spi.cpxThumb, 10);
    const CPoint ptThumbCentre(x, (spi.pxThumbTop + spi.pxThumbBottom) / 2);
    auto draw = [&] {
        auto canvas = std::make_unique<CPixelCanvas>(120, 60, kBack);
        g.PaintManager()->DrawScrollBar(canvas->DC(), g.pGallery);
        return canvas;
    };
    auto canvas = draw();
    // The bar's left column shows the arrow button's face; the middle shows the glyph.
    EXPECT_EQ(canvas->Pixel(rcBar.left, yUp), ScrollArrow(0));
    EXPECT_EQ(canvas->Pixel(x, yUp), Glyph(1)) << "up arrow glyph";
    EXPECT_EQ(canvas->Pixel(x, yDown), Glyph(5)) << "down arrow glyph";
    EXPECT_EQ(canvas->Pixel(rcBar.left, spi.pxThumbTop + 1), Thumb(0));
    EXPECT_EQ(canvas->Pixel(ptThumbCentre.x, ptThumbCentre.y), Gripper(0));
    // Two pixels above the down arrow is the page area below the thumb.
    EXPECT_EQ(canvas->Pixel(x, spi.pxDownArrow - 2), ScrollLight(0)) << "the page area after the thumb";
    SavePicture(*canvas, L"office2007-gallery-scrollbar.png", 120, 60);

    // Hot up arrow: its lit glyph, the other arrow lit as well.
    g.pGallery->GetScrollBarPosInfo()->ht = 60;
    canvas = draw();
    // Up arrow state 2 with glyph cell 2, while the down arrow takes state 1.
    EXPECT_EQ(canvas->Pixel(rcBar.left, yUp), ScrollArrow(2));
    EXPECT_EQ(canvas->Pixel(x, yUp), Glyph(2));
    EXPECT_EQ(canvas->Pixel(rcBar.left, yDown), ScrollArrow(1));

    // A held page area after the thumb.
    CZMRScrollBase::SCROLLBARTRACKINFO track = {};
    track.fHitOld = TRUE;
    // The track record is cleared, and the hit code reset, before style 6 is drawn.
    g.pGallery->m_pSBTrack = &track;
    g.pGallery->GetScrollBarPosInfo()->ht = 63;
    canvas = draw();
    // Held, the page area takes its light state 1.
    EXPECT_EQ(canvas->Pixel(x, spi.pxDownArrow - 2), ScrollLight(1));
    g.pGallery->m_pSBTrack = nullptr;
    g.pGallery->GetScrollBarPosInfo()->ht = 0;

    g.pGallery->m_nScrollBarStyle = 6;
    canvas = draw();
    // Style 6 draws the same places in the dark colours.
    EXPECT_EQ(canvas->Pixel(x, spi.pxDownArrow - 2), ScrollDark(0)) << "style 6: the dark parts";

    g.pGallery->m_nScrollBarStyle = 3;
    canvas = draw();
    // Style 3 uses none of the skin's scroll colours, yet something is drawn at the up arrow.
    EXPECT_EQ(Count(*canvas, rcBar, ScrollLight(0)) + Count(*canvas, rcBar, ScrollArrow(0)), 0)
        << "style 3: the plain gallery drawing";
    EXPECT_NE(canvas->Pixel(x, yUp), kBack);
}
