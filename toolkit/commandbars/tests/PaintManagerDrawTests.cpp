// The paint manager's small drawing helpers, drawn into memory canvases and
// read back pixel by pixel: frames, fills and lines, glyphs, labels and
// captions, and the split-button metrics.
#include "TestTheme.h"
#include "PixelCanvas.h"
#include "StandInVisualStyles.h"
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace
{
// The background is RGB(1, 1, 1) rather than black, so stock black pens and text show up against
// it.
const COLORREF kBack = RGB(1, 1, 1);
const COLORREF kRed = RGB(200, 0, 0);
const COLORREF kBlue = RGB(0, 0, 200);
const COLORREF kGreen = RGB(0, 160, 0);

// A theme whose colour table holds chosen colours and whose state text
// colour records what it was asked.
class CDrawTheme : public CTestTheme
{
public:
    CDrawTheme()
    {
        // Each of the five colour indices gets a colour of its own: text black, face grey, shadow
        // red, highlight green and window blue. A drawn colour therefore tells which index the
        // helper resolved.
        const int indices[] = {COLOR_BTNTEXT, COLOR_3DFACE, COLOR_3DSHADOW, COLOR_BTNHIGHLIGHT, COLOR_WINDOW};
        const COLORREF colors[] = {RGB(0, 0, 0), RGB(192, 192, 192), kRed, kGreen, kBlue};
        SetColors(5, indices, colors);
    }
    CZMRPaintColor GetStateTextColor(int nSelected, int nPressed, BOOL bEnabled, int nChecked, BOOL bPopped,
                                     int nBarType, int nBarPosition) override
    {
        // Records the arguments in the order selected, pressed, enabled, checked, popped, bar
        // type, position, and answers blue whatever is asked.
        m_stateArgs = {nSelected, nPressed, bEnabled, nChecked, bPopped, nBarType, nBarPosition};
        return CZMRPaintColor(kBlue);
    }
    using CZMRPaintManager::DrawControlCaptionText;

    std::vector<int> m_stateArgs;
};

// The pixels of a canvas region in one colour.
std::set<std::pair<int, int>> PixelsOf(const CPixelCanvas& canvas, int cx, int cy, COLORREF clr)
{
    // A set of coordinates, so shapes can be compared regardless of drawing order, and mirrored
    // before comparing.
    std::set<std::pair<int, int>> pixels;
    for (int y = 0; y < cy; y++)
        for (int x = 0; x < cx; x++)
            if (canvas.Pixel(x, y) == clr)
                pixels.insert({x, y});
    return pixels;
}

std::vector<COLORREF> Snapshot(const CPixelCanvas& canvas, int cx, int cy)
{
    // Row-major, index y * cx + x, so two snapshots of the same size compare element by element.
    std::vector<COLORREF> pixels;
    for (int y = 0; y < cy; y++)
        for (int x = 0; x < cx; x++)
            pixels.push_back(canvas.Pixel(x, y));
    return pixels;
}

// Strictly between a and b, in either order. Between(100, 0, 200) is true, but Between(200, 0,
// 200) and Between(0, 0, 200) are false.
bool Between(int value, int a, int b) { return (value > a && value < b) || (value > b && value < a); }
} // namespace

// ---------------------------------------------------------------- frames, fills and lines

TEST(PaintManagerDrawing, FramesAndFillsResolveColourIndices)
{
    // Draw3dRectByIndex over (1, 1, 6, 6) gives top and left edges in the shadow colour (red) and
    // bottom and right edges, at x = 5 and y = 5, in the highlight colour (green).
    CDrawTheme theme;
    CPixelCanvas canvas(12, 12, kBack);
    theme.Draw3dRectByIndex(canvas.DC(), CRect(1, 1, 6, 6), COLOR_3DSHADOW, COLOR_BTNHIGHLIGHT);
    EXPECT_EQ(kRed, canvas.Pixel(1, 1));
    EXPECT_EQ(kRed, canvas.Pixel(4, 1));
    EXPECT_EQ(kGreen, canvas.Pixel(5, 5));
    EXPECT_EQ(kGreen, canvas.Pixel(5, 2));
    EXPECT_EQ(kBack, canvas.Pixel(3, 3)) << "a frame, not a fill";

    // A colour passes through unchanged.
    theme.HorizontalLine(canvas.DC(), 2, 8, 6, CZMRPaintColor(RGB(9, 99, 199)));
    EXPECT_EQ(RGB(9, 99, 199), canvas.Pixel(2, 8));
    EXPECT_EQ(RGB(9, 99, 199), canvas.Pixel(5, 8));
    EXPECT_EQ(kBack, canvas.Pixel(6, 8)) << "x2 itself is not filled";
    EXPECT_EQ(kBack, canvas.Pixel(3, 9));

    // VerticalLine takes x, y1, y2 and takes an index as well as a colour: COLOR_WINDOW resolves
    // to blue on rows 2 to 4.
    theme.VerticalLine(canvas.DC(), 10, 2, 5, COLOR_WINDOW);
    EXPECT_EQ(kBlue, canvas.Pixel(10, 2));
    EXPECT_EQ(kBlue, canvas.Pixel(10, 4));
    EXPECT_EQ(kBack, canvas.Pixel(10, 5));
    EXPECT_EQ(kBack, canvas.Pixel(11, 3));
}

TEST(PaintManagerDrawing, DrawRectangleFillsAndFramesUnlessTold)
{
    // -1 means no fill or no frame.
    const CZMRPaintColor kNone = -1;
    struct Case
    {
        CZMRPaintColor nFill, nFrame;
        COLORREF clrInside, clrEdge;
    } cases[] = {
        {COLOR_WINDOW, COLOR_3DSHADOW, kBlue, kRed},
        {COLOR_WINDOW, COLOR_WINDOW, kBlue, kBlue},   // a frame in the fill colour is not drawn
        {COLOR_WINDOW, kNone, kBlue, kBlue},
        {kNone, COLOR_3DSHADOW, kBack, kRed},
        {kNone, kNone, kBack, kBack},
        // A colour whose number is the fill's entry is still another colour.
        {COLOR_WINDOW, CZMRPaintColor(RGB(COLOR_WINDOW, 0, 0)), kBlue, RGB(COLOR_WINDOW, 0, 0)},
    };
    CDrawTheme theme;
    for (const Case& c : cases)
    {
        CPixelCanvas canvas(10, 10, kBack);
        theme.DrawRectangle(canvas.DC(), CRect(1, 1, 9, 9), c.nFill, c.nFrame);
        EXPECT_EQ(c.clrInside, canvas.Pixel(4, 4)) << c.nFill.GetValue() << "/" << c.nFrame.GetValue();
        EXPECT_EQ(c.clrEdge, canvas.Pixel(1, 1)) << c.nFill.GetValue() << "/" << c.nFrame.GetValue();
        // (8, 8) is the frame's bottom-right pixel; (9, 9) lies outside, because the right and
        // bottom edges are exclusive.
        EXPECT_EQ(c.clrEdge, canvas.Pixel(8, 8)) << c.nFill.GetValue() << "/" << c.nFrame.GetValue();
        EXPECT_EQ(kBack, canvas.Pixel(9, 9));
    }
}

TEST(PaintManagerDrawing, LinesAndTrianglesLeaveTheDeviceContextAsTheyFoundIt)
{
    CDrawTheme theme;
    CPixelCanvas canvas(20, 20, kBack);
    // The pen and brush selected before drawing are kept, to check that each helper selects them
    // back.
    HGDIOBJ hPen = ::GetCurrentObject(canvas.DC()->GetSafeHdc(), OBJ_PEN);
    HGDIOBJ hBrush = ::GetCurrentObject(canvas.DC()->GetSafeHdc(), OBJ_BRUSH);

    theme.DrawLine(canvas.DC(), 1, 1, 8, 1, COLOR_3DSHADOW);
    EXPECT_EQ(kRed, canvas.Pixel(1, 1));
    EXPECT_EQ(kRed, canvas.Pixel(7, 1));
    // The line stops before its end point (8, 1).
    EXPECT_EQ(kBack, canvas.Pixel(8, 1));

    CZMRPaintManager::DrawTriangle(canvas.DC(), CPoint(2, 10), CPoint(14, 10), CPoint(8, 16), kGreen);
    EXPECT_EQ(kGreen, canvas.Pixel(8, 12)) << "filled";
    EXPECT_EQ(kGreen, canvas.Pixel(2, 10)) << "outlined";
    EXPECT_EQ(kBack, canvas.Pixel(8, 17));

    EXPECT_EQ(hPen, ::GetCurrentObject(canvas.DC()->GetSafeHdc(), OBJ_PEN));
    EXPECT_EQ(hBrush, ::GetCurrentObject(canvas.DC()->GetSafeHdc(), OBJ_BRUSH));

    // Line draws with whatever pen is selected: the stock black one here.
    theme.Line(canvas.DC(), 1, 4, 6, 4);
    EXPECT_EQ(RGB(0, 0, 0), canvas.Pixel(3, 4));
}

TEST(PaintManagerDrawing, GradientRunsBetweenTheIndexedColoursWithinTheClip)
{
    CDrawTheme theme;
    CPixelCanvas canvas(40, 4, kBack);
    const CRect rcClip(0, 0, 30, 4);
    // The gradient runs left to right from red to blue across the full 40 pixels, but only the
    // clip's first 30 columns are painted.
    theme.GradientFillByIndex(canvas.DC(), CRect(0, 0, 40, 4), COLOR_3DSHADOW, COLOR_WINDOW, TRUE, rcClip);
    EXPECT_EQ(kRed, canvas.Pixel(0, 1));
    const COLORREF clrMiddle = canvas.Pixel(20, 1);
    // Halfway along, red and blue are both strictly between their end values, which shows a blend
    // rather than either end colour.
    EXPECT_TRUE(Between(GetRValue(clrMiddle), 0, 200) && Between(GetBValue(clrMiddle), 0, 200));
    EXPECT_EQ(kBack, canvas.Pixel(35, 1)) << "outside the clip";
}

TEST(PaintManagerDrawing, MakeRectOpaqueSetsAlphaOnlyInsideTheRectangle)
{
    CPixelCanvas canvas(10, 10, RGB(10, 20, 30));
    // The precondition: a GDI fill leaves alpha at 0, so 255 can only come from MakeRectOpaque.
    ASSERT_EQ(0, canvas.Alpha(4, 4)) << "GDI fills leave the alpha at 0";
    // Alpha 255 is set on [2, 6) in both directions, leaving the colour channels alone.
    CZMRPaintManager::MakeRectOpaque(canvas.DC(), CRect(2, 2, 6, 6));
    EXPECT_EQ(255, canvas.Alpha(2, 2));
    EXPECT_EQ(255, canvas.Alpha(5, 5));
    EXPECT_EQ(RGB(10, 20, 30), canvas.Pixel(5, 5)) << "the colour stays";
    EXPECT_EQ(0, canvas.Alpha(6, 6));
    EXPECT_EQ(0, canvas.Alpha(1, 3));
    // A rectangle of zero width must return without touching any pixel.
    CZMRPaintManager::MakeRectOpaque(canvas.DC(), CRect(5, 5, 5, 9));   // empty: nothing to do
}

// ---------------------------------------------------------------- glyphs

TEST(PaintManagerGlyphs, CheckMarkIsTwoPolylinesAndBoldAddsAThirdRow)
{
    // For a 16 by 16 rectangle with centre (8, 8), the plain mark is the polyline (4, 7)-(6,
    // 9)-(11, 4) plus the same line one pixel lower.
    CDrawTheme theme;
    CPixelCanvas plain(16, 16, kBack), bold(16, 16, kBack);
    theme.DrawCheckMark(plain.DC(), CRect(0, 0, 16, 16), TRUE, COLOR_3DSHADOW);
    // Centre (8, 8): (4, 7)-(6, 9)-(11, 4) and one pixel lower.
    for (auto pt : {std::make_pair(4, 7), {5, 8}, {4, 8}, {6, 10}, {8, 7}, {10, 5}, {10, 6}})
        EXPECT_EQ(kRed, plain.Pixel(pt.first, pt.second)) << pt.first << "," << pt.second;
    EXPECT_EQ(kBack, plain.Pixel(11, 4)) << "a polyline leaves out its last point";
    EXPECT_EQ(kBack, plain.Pixel(6, 11));

    theme.m_bBoldCheckMark = TRUE;
    theme.DrawCheckMark(bold.DC(), CRect(0, 0, 16, 16), TRUE, COLOR_3DSHADOW);
    // The bold mark adds a third copy one more pixel down, so (6, 11) is set only in the bold
    // version.
    EXPECT_EQ(kRed, bold.Pixel(6, 11));
    auto plainPixels = PixelsOf(plain, 16, 16, kRed), boldPixels = PixelsOf(bold, 16, 16, kRed);
    for (auto pt : plainPixels)
        EXPECT_TRUE(boldPixels.count(pt)) << "the bold mark covers the plain one";
}

TEST(PaintManagerGlyphs, CheckMarkOnARightToLeftContextIsTheMirroredShape)
{
    CDrawTheme theme;
    CPixelCanvas mirrored(16, 16, kBack), reference(16, 16, kBack);
    theme.DrawCheckMarkShape(reference.DC(), CRect(0, 0, 16, 16), CZMRPaintColor(kRed), TRUE);
    // The reference is drawn directly in left-to-right form. For centre (8, 8) it runs (4, 5)-(8,
    // 9)-(11, 6), so (8, 9) is on the mark and (5, 8) is not.
    EXPECT_EQ(kRed, reference.Pixel(8, 9)) << "(cx - 4, cy - 3)-(cx, cy + 1)-(cx + 3, cy - 2)";
    EXPECT_EQ(kBack, reference.Pixel(5, 8));

    // LAYOUT_RTL mirrors the x axis, so logical x lands on device column 15 - x on this 16-wide
    // canvas. Flipping back recovers the shape the theme drew in logical coordinates.
    mirrored.DC()->SetLayout(LAYOUT_RTL);
    theme.DrawCheckMark(mirrored.DC(), CRect(0, 0, 16, 16), TRUE, CZMRPaintColor(kRed));
    // Flipping the device pixels back gives the right-to-left shape.
    std::set<std::pair<int, int>> flipped;
    for (auto pt : PixelsOf(mirrored, 16, 16, kRed))
        flipped.insert({15 - pt.first, pt.second});
    EXPECT_EQ(PixelsOf(reference, 16, 16, kRed), flipped);
}

TEST(PaintManagerGlyphs, RadioDotIsASolidDiscWithASoftEdge)
{
    CDrawTheme theme;
    CPixelCanvas canvas(13, 13, kBack);
    theme.DrawRadioDot(canvas.DC(), CRect(0, 0, 13, 13), TRUE, CZMRPaintColor(kRed));
    // The 6 x 6 box from (3, 3) to (9, 9), centre (5.5, 5.5), radius 2.25.
    EXPECT_EQ(kRed, canvas.Pixel(5, 5));
    EXPECT_EQ(kRed, canvas.Pixel(6, 6));
    const COLORREF clrEdge = canvas.Pixel(3, 5);   // 2.55 from the centre
    EXPECT_TRUE(Between(GetRValue(clrEdge), 1, 200)) << std::hex << clrEdge;
    EXPECT_EQ(kBack, canvas.Pixel(3, 3)) << "beyond radius + 1";
    EXPECT_EQ(kBack, canvas.Pixel(9, 6)) << "the box's right edge is outside";
    EXPECT_EQ(kBack, canvas.Pixel(6, 9));
}

TEST(PaintManagerGlyphs, AntialiasedDiscBlendsTheRimIntoTheFillAndTheBackground)
{
    CDrawTheme theme;
    CPixelCanvas canvas(13, 13, RGB(0, 0, 100));
    // Rim red and fill green on a dark blue background, with radius 5.75 around (6, 6).
    theme.DrawAntialiasedDisc(canvas.DC(), 0, 0, 13, 13, CZMRPaintColor(kRed), CZMRPaintColor(kGreen));
    // Radius 5.75 around (6, 6).
    struct Case
    {
        int x, y;
        COLORREF clr;
    } cases[] = {
        {6, 6, kGreen},                                  // inside r - 1: the fill
        {6, 2, kGreen},                                  // distance 4
        {6, 1, RGB(50, 120, 0)},                         // distance 5: 0.75 of the way from rim to fill
        {6, 0, RGB(150, 0, 25)},                         // distance 6: 0.25 of the way to the background
        {0, 0, RGB(0, 0, 100)},                          // beyond r + 1: untouched
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.clr, canvas.Pixel(c.x, c.y)) << c.x << "," << c.y;
}

TEST(PaintManagerGlyphs, DropDownTriangleHalfWidthFollowsTheRectangle)
{
    CDrawTheme theme;
    struct Case
    {
        int nWidth;
        int nHalf;
    } cases[] = {{10, 2}, {20, 6}, {6, 2}};
    for (const Case& c : cases)
    {
        CPixelCanvas canvas(24, 24, kBack);
        const CRect rc(0, 0, c.nWidth, c.nWidth);
        theme.DrawDropDownTriangle(canvas.DC(), rc, COLOR_3DSHADOW);
        // The triangle's top edge sits at y = side / 2 - half / 2, with its point half pixels
        // lower. For side 20 and half 6 that is a top edge from (4, 7) to (16, 7) and a point at
        // (10, 13).
        const int cx = c.nWidth / 2, y = c.nWidth / 2 - c.nHalf / 2;
        EXPECT_EQ(kRed, canvas.Pixel(cx - c.nHalf, y)) << c.nWidth;
        EXPECT_EQ(kRed, canvas.Pixel(cx + c.nHalf, y)) << c.nWidth;
        EXPECT_EQ(kRed, canvas.Pixel(cx, y + c.nHalf)) << c.nWidth;
        // The pixels one past each corner and one above the top edge stay background, which bounds
        // the shape exactly.
        EXPECT_EQ(kBack, canvas.Pixel(cx + c.nHalf + 1, y)) << c.nWidth;
        EXPECT_EQ(kBack, canvas.Pixel(cx, y + c.nHalf + 1)) << c.nWidth;
        EXPECT_EQ(kBack, canvas.Pixel(cx, y - 1)) << c.nWidth;
    }
}

TEST(PaintManagerGlyphs, PopupArrowTakesTheToolBarStateColour)
{
    typedef std::vector<std::pair<int, int>> Points;
    struct Case
    {
        int nSelected;
        BOOL bPopped, bEnabled, bVertical;
        std::vector<int> stateArgs;
        Points on, off;
    } cases[] = {
        // Down: (x - 2, y - 1), (x + 2, y - 1), (x, y + 1) around (10, 10).
        {1, TRUE, FALSE, FALSE, {1, 0, FALSE, 0, TRUE, 1, 0}, {{8, 9}, {12, 9}, {10, 11}}, {{10, 8}, {10, 12}}},
        // Left: (x + 2, y - 2), (x + 2, y + 2), (x, y).
        {0, FALSE, TRUE, TRUE, {0, 0, TRUE, 0, FALSE, 1, 0}, {{12, 8}, {12, 12}, {10, 10}}, {{9, 10}, {13, 10}}},
    };
    for (const Case& c : cases)
    {
        CDrawTheme theme;
        CPixelCanvas canvas(20, 20, kBack);
        theme.DrawPopupArrow(canvas.DC(), nullptr, 10, 10, c.nSelected, c.bPopped, c.bEnabled, c.bVertical);
        EXPECT_EQ(c.stateArgs, theme.m_stateArgs) << "vertical " << c.bVertical;
        for (auto pt : c.on)
            EXPECT_EQ(kBlue, canvas.Pixel(pt.first, pt.second)) << pt.first << "," << pt.second;
        for (auto pt : c.off)
            EXPECT_EQ(kBack, canvas.Pixel(pt.first, pt.second)) << pt.first << "," << pt.second;
    }
}

TEST(PaintManagerGlyphs, CheckBoxAndRadioGlyphsMeasureThirteenAndDrawOnlyWhenAsked)
{
    CDrawTheme theme;
    CPixelCanvas canvas(16, 16, kBack);
    // With the draw flag FALSE, both glyphs report 13 by 13 and paint nothing.
    EXPECT_EQ(CSize(13, 13), theme.DrawCheckBoxGlyph(canvas.DC(), CRect(0, 0, 13, 13), FALSE, 0, 0, 1, TRUE));
    EXPECT_EQ(CSize(13, 13), theme.DrawRadioButtonGlyph(canvas.DC(), CRect(0, 0, 13, 13), FALSE, 0, 0, 1, TRUE));
    // With no device context, the size still comes back even though drawing was asked for.
    EXPECT_EQ(CSize(13, 13), theme.DrawCheckBoxGlyph(nullptr, CRect(0, 0, 13, 13), TRUE, 0, 0, 1, TRUE));
    EXPECT_EQ(std::vector<COLORREF>(256, kBack), Snapshot(canvas, 16, 16));
}

TEST(PaintManagerGlyphs, ClassicGlyphsShowCheckedPushedAndInactiveStates)
{
    CDrawTheme theme;
    // (checked, pressed, enabled) -> picture
    auto draw = [&](bool bRadio, int nChecked, int nPressed, BOOL bEnabled) {
        CPixelCanvas canvas(13, 13, kBack);
        if (bRadio)
            theme.DrawRadioButtonGlyph(canvas.DC(), CRect(0, 0, 13, 13), TRUE, 0, nPressed, nChecked, bEnabled);
        else
            theme.DrawCheckBoxGlyph(canvas.DC(), CRect(0, 0, 13, 13), TRUE, 0, nPressed, nChecked, bEnabled);
        return Snapshot(canvas, 13, 13);
    };
    for (bool bRadio : {false, true})
    {
        const auto plain = draw(bRadio, 0, 0, TRUE);
        EXPECT_NE(std::vector<COLORREF>(169, kBack), plain) << bRadio;
        // Checking, pressing and disabling each change the picture on its own.
        EXPECT_NE(plain, draw(bRadio, 1, 0, TRUE)) << bRadio;
        EXPECT_NE(plain, draw(bRadio, 0, 1, TRUE)) << bRadio;
        EXPECT_NE(plain, draw(bRadio, 0, 0, FALSE)) << bRadio;
        // The third state shows as a checked glyph that is inactive.
        EXPECT_EQ(draw(bRadio, 1, 0, FALSE), draw(bRadio, 2, 0, TRUE)) << bRadio;
        // The third state looks like the disabled checked glyph even when enabled, so it differs
        // from the enabled checked one.
        EXPECT_NE(draw(bRadio, 1, 0, TRUE), draw(bRadio, 2, 0, TRUE)) << bRadio;
    }
}

// ---------------------------------------------------------------- with a visual-style library
//
// Wine's own styles do not answer every part the way the themed paths need
// to be checked, so a stand-in library records what it is asked and draws
// text plainly into the buffer it hands out.

namespace
{
// A global record of calls, because the WINAPI functions below take no context pointer. The
// fixture resets it for every test.
struct StyleCalls
{
    std::vector<std::pair<int, int>> backgrounds;   // part, state
    std::vector<std::wstring> classes;
    std::vector<DWORD> textOptionFlags;
    std::vector<COLORREF> textColors;
    int nBuffersBegun = 0;
    int nBuffersEnded = 0;
    int nOpen = 0;
    // When false, BeginBufferedPaint returns no buffer.
    bool bGiveBuffer = true;
} g_style;

HTHEME WINAPI FakeOpenThemeData(HWND, LPCWSTR lpszClass)
{
    g_style.classes.push_back(lpszClass);
    g_style.nOpen++;
    // A fixed handle value that the helpers only hold and pass back. nOpen counts handles opened
    // but not yet closed.
    return reinterpret_cast<HTHEME>(0x77);
}
HRESULT WINAPI FakeCloseThemeData(HTHEME)
{
    g_style.nOpen--;
    return S_OK;
}
BOOL WINAPI FakeTrue() { return TRUE; }
HRESULT WINAPI FakeDrawThemeBackground(HTHEME, HDC, int nPart, int nState, LPCRECT, LPCRECT)
{
    g_style.backgrounds.push_back({nPart, nState});
    return S_OK;
}
HPAINTBUFFER WINAPI FakeBeginBufferedPaint(HDC hdcTarget, const RECT*, BP_BUFFERFORMAT, BP_PAINTPARAMS*, HDC* phdc)
{
    g_style.nBuffersBegun++;
    if (!g_style.bGiveBuffer)
        return nullptr;
    *phdc = hdcTarget;   // the target itself stands in for the buffer
    return reinterpret_cast<HPAINTBUFFER>(0x88);
}
HRESULT WINAPI FakeEndBufferedPaint(HPAINTBUFFER, BOOL)
{
    g_style.nBuffersEnded++;
    return S_OK;
}
HRESULT WINAPI FakeDrawThemeTextEx(HTHEME, HDC hDC, int, int, LPCWSTR pszText, int cchText, DWORD dwFlags,
                                   LPRECT pRect, const DTTOPTS* pOptions)
{
    g_style.textOptionFlags.push_back(pOptions->dwFlags);
    g_style.textColors.push_back(pOptions->crText);
    // Draws the text plainly in the colour the options ask for, then puts the context's own text
    // colour back.
    const COLORREF clrOld = ::SetTextColor(hDC, pOptions->crText);
    ::DrawTextW(hDC, pszText, cchText, pRect, dwFlags);
    ::SetTextColor(hDC, clrOld);
    return S_OK;
}

class WithVisualStyles : public ::testing::Test
{
protected:
    // m_styles is built from pairs of entry-point names and the recording functions above. g_style
    // is reset after it, so no test sees calls left by another.
    WithVisualStyles()
        : m_styles({{"OpenThemeData", reinterpret_cast<void*>(FakeOpenThemeData)},
                    {"CloseThemeData", reinterpret_cast<void*>(FakeCloseThemeData)},
                    {"IsThemeActive", reinterpret_cast<void*>(FakeTrue)},
                    {"IsAppThemed", reinterpret_cast<void*>(FakeTrue)},
                    {"DrawThemeBackground", reinterpret_cast<void*>(FakeDrawThemeBackground)},
                    {"BeginBufferedPaint", reinterpret_cast<void*>(FakeBeginBufferedPaint)},
                    {"EndBufferedPaint", reinterpret_cast<void*>(FakeEndBufferedPaint)},
                    {"DrawThemeTextEx", reinterpret_cast<void*>(FakeDrawThemeTextEx)}})
    {
        g_style = StyleCalls();
    }
    void TearDown() override
    {
        // Every handle the helpers opened is closed again while the stand-in is in place.
        m_theme.m_themeButton.CloseThemeData();
        EXPECT_EQ(0, g_style.nOpen);
    }

    CStandInVisualStyles m_styles;
    CDrawTheme m_theme;
};
} // namespace

TEST_F(WithVisualStyles, GlyphStatesFollowSelectionPressAndCheck)
{
    m_theme.m_bUseButtonTheme = TRUE;
    // The BUTTON class is opened by hand, so every glyph below goes through DrawThemeBackground.
    m_theme.m_themeButton.OpenThemeData(nullptr, L"BUTTON");
    struct Case
    {
        int nSelected, nPressed, nChecked;
        BOOL bEnabled;
        int nState;
    } cases[] = {
        {0, 0, 0, TRUE, 1},  {1, 0, 0, TRUE, 2},  {1, 1, 0, TRUE, 3},  {0, 1, 0, TRUE, 1},
        {0, 0, 0, FALSE, 4}, {1, 1, 0, FALSE, 4}, {0, 0, 1, TRUE, 5},  {1, 1, 1, TRUE, 7},
        {0, 0, 2, TRUE, 9},  {1, 0, 2, TRUE, 10}, {0, 0, 1, FALSE, 8}, {0, 0, 2, FALSE, 12},
    };
    CPixelCanvas canvas(13, 13);
    for (const Case& c : cases)
    {
        g_style.backgrounds.clear();
        m_theme.DrawCheckBoxGlyph(canvas.DC(), CRect(0, 0, 13, 13), TRUE, c.nSelected, c.nPressed, c.nChecked,
                                  c.bEnabled);
        m_theme.DrawRadioButtonGlyph(canvas.DC(), CRect(0, 0, 13, 13), TRUE, c.nSelected, c.nPressed, c.nChecked,
                                     c.bEnabled);
        const std::vector<std::pair<int, int>> expected = {{3, c.nState}, {2, c.nState}};
        EXPECT_EQ(expected, g_style.backgrounds)
            << c.nSelected << c.nPressed << c.nChecked << c.bEnabled;
    }

    // With the switch off the open style is not used.
    m_theme.m_bUseButtonTheme = FALSE;
    g_style.backgrounds.clear();
    m_theme.DrawCheckBoxGlyph(canvas.DC(), CRect(0, 0, 13, 13), TRUE, 0, 0, 1, TRUE);
    EXPECT_TRUE(g_style.backgrounds.empty());
}

TEST_F(WithVisualStyles, TextOnGlassGoesThroughABufferWithTheCurrentTextColour)
{
    CPixelCanvas canvas(60, 20, kBack);
    canvas.DC()->SetTextColor(kRed);
    // On glass, the GLOBALS class is opened and one paint buffer is begun and ended. The text goes
    // through DrawThemeTextEx with composited and text-colour flags, using the context's current
    // colour (red).
    CZMRPaintManager::DrawTextComposited(canvas.DC(), L"Wg", CRect(0, 0, 60, 20), DT_SINGLELINE, TRUE);
    EXPECT_EQ(std::vector<std::wstring>{L"GLOBALS"}, g_style.classes);
    EXPECT_EQ(1, g_style.nBuffersBegun);
    EXPECT_EQ(1, g_style.nBuffersEnded);
    EXPECT_EQ(std::vector<DWORD>{DTT_COMPOSITED | DTT_TEXTCOLOR}, g_style.textOptionFlags);
    EXPECT_EQ(std::vector<COLORREF>{kRed}, g_style.textColors);
    EXPECT_FALSE(PixelsOf(canvas, 60, 20, kRed).empty());

    // Off glass: plain text, no style.
    g_style = StyleCalls();
    // Off glass, no visual-style class is opened.
    CZMRPaintManager::DrawTextComposited(canvas.DC(), L"Wg", CRect(0, 0, 60, 20), DT_SINGLELINE, FALSE);
    EXPECT_TRUE(g_style.classes.empty());
}

TEST_F(WithVisualStyles, TextOnGlassWithoutABufferIsStillDrawn)
{
    g_style.bGiveBuffer = false;
    CPixelCanvas canvas(60, 20, kBack);
    canvas.DC()->SetTextColor(kRed);
    // With no buffer, BeginBufferedPaint is still tried once but not ended, and DrawThemeTextEx is
    // not called. The red pixels show the text was drawn some other way.
    CZMRPaintManager::DrawTextComposited(canvas.DC(), L"Wg", CRect(0, 0, 60, 20), DT_SINGLELINE, TRUE);
    EXPECT_EQ(1, g_style.nBuffersBegun);
    EXPECT_EQ(0, g_style.nBuffersEnded);
    EXPECT_TRUE(g_style.textOptionFlags.empty());
    EXPECT_FALSE(PixelsOf(canvas, 60, 20, kRed).empty());
}

// ---------------------------------------------------------------- text

TEST(PaintManagerText, ItemLabelMeasuresWithoutDrawingAndIsAlwaysOneCentredLine)
{
    // The background is kept transparent so only the glyph pixels of the text change colour.
    CDrawTheme theme;
    CPixelCanvas canvas(80, 40, kBack);
    canvas.DC()->SetTextColor(kRed);
    canvas.DC()->SetBkMode(TRANSPARENT);
    TEXTMETRIC tm;
    canvas.DC()->GetTextMetrics(&tm);
    // The system reports where the vertically centred line ends: in a
    // rectangle one line high, the height of one line.
    EXPECT_EQ(tm.tmHeight,
              theme.DrawItemLabel(canvas.DC(), L"Wg\nxy", CRect(0, 0, 80, tm.tmHeight), DT_LEFT, FALSE, 0, TRUE));
    const int nMeasured = theme.DrawItemLabel(canvas.DC(), L"Wg", CRect(0, 0, 80, 40), DT_LEFT, FALSE, 0, TRUE);
    EXPECT_EQ(std::vector<COLORREF>(80 * 40, kBack), Snapshot(canvas, 80, 40)) << "measuring draws nothing";
    // Drawing returns the same height as measuring.
    EXPECT_EQ(nMeasured, theme.DrawItemLabel(canvas.DC(), L"Wg", CRect(0, 0, 80, 40), DT_LEFT, TRUE, 0, TRUE));
    auto pixels = PixelsOf(canvas, 80, 40, kRed);
    ASSERT_FALSE(pixels.empty());
    // The text pixels must lie within one line height centred in the 40-pixel rectangle, with one
    // pixel of slack at each side.
    for (auto pt : pixels)
        EXPECT_TRUE(pt.second >= (40 - tm.tmHeight) / 2 - 1 && pt.second <= (40 + tm.tmHeight) / 2 + 1)
            << "vertically centred: " << pt.second;
}

TEST(PaintManagerText, DisabledLabelsAreEmbossedOnlyWhenUnselectedAndSwitchedOn)
{
    struct Case
    {
        int nSelected;
        BOOL bEnabled, bEmboss;
        bool bEmbossed;
    } cases[] = {
        {0, FALSE, TRUE, true}, {0, FALSE, FALSE, false}, {1, FALSE, TRUE, false}, {0, TRUE, TRUE, false},
    };
    for (const Case& c : cases)
    {
        CDrawTheme theme;
        theme.m_bEmbossDisabledText = c.bEmboss;
        CPixelCanvas canvas(60, 20, kBack);
        canvas.DC()->SetTextColor(kRed);
        canvas.DC()->SetBkMode(TRANSPARENT);
        theme.DrawItemLabel(canvas.DC(), L"Wg", CRect(0, 0, 60, 20), 0, TRUE, c.nSelected, c.bEnabled);
        EXPECT_EQ(c.bEmbossed, !PixelsOf(canvas, 60, 20, kGreen).empty()) << c.nSelected << c.bEnabled << c.bEmboss;
        EXPECT_FALSE(PixelsOf(canvas, 60, 20, kRed).empty());
        // The label changes the text colour while drawing but sets the context's own colour back
        // afterwards.
        EXPECT_EQ(kRed, canvas.DC()->GetTextColor()) << "the text colour is restored";
    }
}

TEST(PaintManagerText, ControlCaptionUnderlinesOnlyWithCuesAndHorizontally)
{
    CDrawTheme theme;
    auto draw = [&](const wchar_t* pszCaption, const wchar_t* pszPlain, BOOL bVertical, BOOL bCentered,
                    BOOL bEmbossed, BOOL bCues) {
        CPixelCanvas canvas(80, 20, kBack);
        canvas.DC()->SetTextColor(kRed);
        canvas.DC()->SetBkMode(TRANSPARENT);
        theme.DrawControlCaptionText(canvas.DC(), pszCaption, pszPlain, CRect(0, 0, 80, 20), bVertical, bCentered,
                                     bEmbossed, bCues, FALSE);
        EXPECT_EQ(kRed, canvas.DC()->GetTextColor());
        return Snapshot(canvas, 80, 20);
    };
    auto plainText = [&](const wchar_t* pszText, UINT nFormat) {
        CPixelCanvas canvas(80, 20, kBack);
        canvas.DC()->SetTextColor(kRed);
        canvas.DC()->SetBkMode(TRANSPARENT);
        CRect rc(0, 0, 80, 20);
        canvas.DC()->DrawText(pszText, rc, nFormat);
        return Snapshot(canvas, 80, 20);
    };

    const UINT nLine = DT_SINGLELINE | DT_VCENTER;
    // With cues on, the caption with its marker draws exactly like DrawText with prefix handling.
    // With cues off, it draws like the plain caption with DT_NOPREFIX.
    EXPECT_EQ(plainText(L"&File", nLine), draw(L"&File", L"File", FALSE, FALSE, FALSE, TRUE));
    EXPECT_EQ(plainText(L"File", nLine | DT_NOPREFIX), draw(L"&File", L"File", FALSE, FALSE, FALSE, FALSE));
    EXPECT_NE(plainText(L"File", nLine), plainText(L"&File", nLine)) << "the cue shows";
    EXPECT_EQ(plainText(L"File", nLine | DT_CENTER | DT_NOPREFIX), draw(L"&File", L"File", FALSE, TRUE, FALSE, FALSE));

    // Vertical captions never show cues.
    EXPECT_EQ(plainText(L"File", DT_SINGLELINE | DT_NOPREFIX | DT_NOCLIP),
              draw(L"&File", L"File", TRUE, FALSE, FALSE, TRUE));

    // Embossed: a highlight copy one pixel right and down, under the caption.
    const auto embossed = draw(L"&File", L"File", FALSE, FALSE, TRUE, FALSE);
    const auto flat = draw(L"&File", L"File", FALSE, FALSE, FALSE, FALSE);
    // Every pixel red in the flat caption stays red when embossed, so the highlight copy lies
    // under the caption, and at least one green pixel shows it.
    for (size_t i = 0; i < flat.size(); i++)
    {
        if (flat[i] == kRed)
        {
            EXPECT_EQ(kRed, embossed[i]);
        }
    }
    bool bHighlight = false;
    for (COLORREF clr : embossed)
        bHighlight = bHighlight || clr == kGreen;
    EXPECT_TRUE(bHighlight);
}

TEST(PaintManagerText, SplitCaptionInTwoBreaksAtTheSpaceNearestTheMiddle)
{
    struct Case
    {
        const wchar_t* pszCaption;
        const wchar_t* pszFirst;
        const wchar_t* pszSecond;
    } cases[] = {
        {L"Abcde fghijkl", L"Abcde", L"fghijkl"},            // middle 6: 6, 7, then 5
        {L"Open Recent File", L"Open Recent", L"File"},      // 11 is nearer the middle 8 than 4
        {L"Save As", L"Save", L"As"},
        {L"Insert &Table", L"Insert", L"&Table"},            // markers stay with their line
        {L"NoSpacesHere", L"NoSpacesHere", L""},
        {L" leading", L" leading", L""},                     // the only space at position 0
        {L"A bcdefghij", L"A bcdefghij", L""},               // its space lies outside the range tried
        {L"a b", L"a b", L""},                               // three characters or fewer
        {L"", L"", L""},
    };
    for (const Case& c : cases)
    {
        // Both outputs start non-empty, so the cases check that they are overwritten, including
        // with an empty second line.
        CString strFirst = L"x", strSecond = L"y";
        CZMRPaintManager::SplitCaptionInTwo(c.pszCaption, strFirst, strSecond);
        EXPECT_STREQ(c.pszFirst, strFirst.GetString()) << c.pszCaption;
        EXPECT_STREQ(c.pszSecond, strSecond.GetString()) << c.pszCaption;
    }

    CString strCaption = L"&File && &Edit";
    // A doubled "&&" becomes one literal "&"; single markers are dropped.
    CZMRPaintManager::RemoveMnemonicMarkers(strCaption);
    EXPECT_STREQ(L"File & Edit", strCaption.GetString());
}

// ---------------------------------------------------------------- control metrics

TEST(PaintManagerMetrics, SplitArrowWidthFromTheRawBaseHeight)
{
    struct Case
    {
        int nBaseHeight, nFixedHeight, nWidth;
    } cases[] = {{19, 0, 27}, {30, 0, 49}, {19, 20, 21}, {0, 0, 27}, {30, 1, 43}};
    CDrawTheme theme;
    for (const Case& c : cases)
    {
        theme.m_nBaseHeight = c.nBaseHeight;
        theme.m_nFixedControlHeight = c.nFixedHeight;
        EXPECT_EQ(c.nWidth, theme.GetSplitArrowWidth()) << c.nBaseHeight << "/" << c.nFixedHeight;
    }
}
