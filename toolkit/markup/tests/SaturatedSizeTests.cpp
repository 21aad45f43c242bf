// Elements whose size saturates at 0x7FFFFFFF (a padding, thickness or
// sibling far larger than any screen), built and measured unbounded through
// the facade and drawn into a host's box with Wine's visual style active:
// nothing faults, and what lies in the box draws as for an ordinary size.
#include "CZMRDrawHelpers.h"
#include "MarkupTestSupport.h"
#include "ZMRMarkupFacade.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace
{
const COLORREF clrRed = RGB(255, 0, 0);
const COLORREF clrBlue = RGB(0, 0, 255);
const COLORREF clrBack = RGB(0x40, 0x80, 0xC0);
// A value of no other meaning: the pixel must equal the one of the reference
// markup drawn into the same box.
const COLORREF clrAsReference = 0xFF000001;
// The pixel must be drawn, in any colour.
const COLORREF clrDrawn = 0xFF000002;

// The shades a button with a background bevels its face in.
COLORREF LightShade(COLORREF clr)
{
    const DWORD dwHSL = CZMRDrawHelpers::RGBToHSL(clr);
    return CZMRDrawHelpers::HSLToRGB((dwHSL & 0xFFFF) | ((((dwHSL >> 16) & 0xFF) + 240) / 2 << 16));
}

struct CPixel
{
    int x, y;   // in the host's box
    COLORREF clr;
};

struct CSaturatedCase
{
    LPCWSTR lpszName;
    LPCWSTR lpszMarkup;
    LPCWSTR lpszReference;   // drawn into the same box for clrAsReference, or null
    std::vector<CPixel> pixels;
    bool bSaturates = true;   // the tree's desired size saturates
};

// A border thickness of 46 digits inside a button.
const std::wstring g_strBorderInButton =
    L"<Button><Border BorderBrush=\"Red\" BorderThickness=\"" + std::wstring(46, L'1') + L"\"/></Button>";

// Measured as the command-bar label measures: no limit.
SIZE MeasureUnbounded(CZMRMarkupUIElement* pTree)
{
    return MeasureMarkupTree(pTree, 0x7FFFFFFF, 0x7FFFFFFF);
}

class SaturatedSizeTest : public MarkupTest
{
protected:
    // The markup drawn through the facade into a box of that size whose
    // top-left corner lies at ptBox of a surface a little larger.
    void Draw(LPCWSTR lpszMarkup, const DibSurface& surface, CPoint ptBox, CSize szBox, bool bSaturates)
    {
        CZMRMarkupContext* pContext = NewMarkupContext(nullptr);
        CZMRMarkupUIElement* pTree = BuildMarkupTree(pContext, lpszMarkup);
        DropMarkupContext(&pContext);
        ASSERT_TRUE(pTree);
        const SIZE sz = MeasureUnbounded(pTree);
        if (bSaturates)
        {
            EXPECT_TRUE(sz.cx == 0x7FFFFFFF || sz.cy == 0x7FFFFFFF) << sz.cx << " x " << sz.cy;
        }
        const RECT rc = {ptBox.x, ptBox.y, ptBox.x + szBox.cx, ptBox.y + szBox.cy};
        DrawMarkupTree(pTree, surface.GetDC(), &rc);
        DropMarkupTree(&pTree);
    }
};
}

TEST_F(SaturatedSizeTest, WhatLiesInTheBoxDrawsAsForAnOrdinarySize)
{
    const COLORREF clrLight = LightShade(clrBack);
    ASSERT_NE(clrLight, clrBack);
    const CSaturatedCase cases[] = {
        // The visual style's face: its top-left corner as an ordinary
        // button's, its inside drawn.
        {L"themed button", L"<Button Padding=\"1000000000\">x</Button>", L"<Button/>",
         {{0, 0, clrAsReference}, {1, 1, clrAsReference}, {2, 2, clrAsReference}, {0, 40, clrAsReference},
          {40, 0, clrAsReference}, {8, 8, clrDrawn}}},
        {L"border inside a themed button",
         g_strBorderInButton.c_str(),
         L"<Button/>", {{0, 0, clrAsReference}, {1, 1, clrAsReference}, {20, 20, clrRed}}},
        // A background bevels the face in its own shades.
        {L"button with a background", L"<Button Padding=\"1000000000\" Background=\"#4080C0\">x</Button>", nullptr,
         {{0, 0, clrLight}, {0, 30, clrLight}, {30, 0, clrLight}, {5, 5, clrBack}, {100, 100, clrBack}}},
        // The border's left and top edges at their places, the background
        // within.
        {L"border with a padding",
         L"<Border Padding=\"1000000000\" BorderThickness=\"3\" BorderBrush=\"Red\" Background=\"Blue\"/>", nullptr,
         {{0, 0, clrRed}, {2, 60, clrRed}, {60, 2, clrRed}, {3, 3, clrBlue}, {3, 60, clrBlue}, {100, 100, clrBlue}}},
        {L"border of a saturated thickness",
         L"<Border BorderThickness=\"2147483647\" BorderBrush=\"Red\" Background=\"Blue\"/>", nullptr,
         {{0, 0, clrRed}, {100, 100, clrRed}}},
        {L"text block with a padding", L"<TextBlock Padding=\"1000000000\" Background=\"Red\">text</TextBlock>",
         nullptr, {{0, 0, clrRed}, {100, 100, clrRed}}},
        // A rectangle as high as its saturated panel: stroke inside its
        // edges, fill within.
        {L"rectangle",
         L"<StackPanel Orientation=\"Horizontal\"><Rectangle Width=\"30\" Fill=\"Red\" Stroke=\"Blue\" "
         L"StrokeThickness=\"3\"/><Border Padding=\"1000000000\"/></StackPanel>",
         nullptr, {{0, 50, clrBlue}, {15, 0, clrBlue}, {29, 50, clrBlue}, {15, 3, clrRed}, {15, 100, clrRed}}},
        // Up to the offset of its first stop a gradient has the first colour.
        {L"gradient background",
         L"<StackPanel><StackPanel.Background><LinearGradientBrush><GradientStop Color=\"Red\" Offset=\"0.5\"/>"
         L"<GradientStop Color=\"Blue\" Offset=\"1\"/></LinearGradientBrush></StackPanel.Background>"
         L"<Border Padding=\"1000000000\"/></StackPanel>",
         nullptr, {{0, 0, clrRed}, {100, 100, clrRed}}},
        // The middle of an ellipse a billion pixels high (its own size, not
        // saturated): as wide as its box.
        {L"ellipse",
         L"<Canvas><Ellipse Canvas.Top=\"-536870800\" Width=\"60\" Height=\"1073741823\" Fill=\"Red\"/></Canvas>",
         nullptr, {{10, 100, clrRed}, {30, 0, clrRed}, {50, 100, clrRed}, {70, 100, dwSentinel}}, false},
        // A picture of red pixels stretched across its saturated panel.
        {L"image",
         L"<StackPanel><Image Source=\"res://MARKUPPICTURE\"/><Border Padding=\"1000000000\"/></StackPanel>",
         nullptr, {{0, 0, clrRed}, {40, 0, clrRed}, {150, 1, clrRed}}},
        {L"line", L"<Line X2=\"2147483647\" Y2=\"2147483647\" Stroke=\"Red\"/>", nullptr,
         {{0, 0, clrRed}, {50, 50, clrRed}, {100, 100, clrRed}}},
    };
    // The box sizes hosts gave when the themed face faulted, and one that
    // never did; at the surface's corner and inside it.
    const CSize boxes[] = {CSize(200, 120), CSize(240, 150), CSize(320, 200), CSize(640, 400)};
    const CPoint corners[] = {CPoint(0, 0), CPoint(10, 10)};
    for (const CSaturatedCase& c : cases)
    {
        for (const CSize& szBox : boxes)
        {
            for (const CPoint& ptBox : corners)
            {
                const std::string strWhere = CStringA(c.lpszName).GetString() + std::string(" in ") +
                                             std::to_string(szBox.cx) + " x " + std::to_string(szBox.cy) + " at " +
                                             std::to_string(ptBox.x);
                DibSurface surface(szBox.cx + 20, szBox.cy + 20);
                Draw(c.lpszMarkup, surface, ptBox, szBox, c.bSaturates);
                DibSurface reference(szBox.cx + 20, szBox.cy + 20);
                if (c.lpszReference)
                    Draw(c.lpszReference, reference, ptBox, szBox, false);
                for (const CPixel& px : c.pixels)
                {
                    const COLORREF clr = surface.At(ptBox.x + px.x, ptBox.y + px.y);
                    COLORREF clrExpected = px.clr;
                    if (px.clr == clrAsReference)
                        clrExpected = reference.At(ptBox.x + px.x, ptBox.y + px.y);
                    if (px.clr == clrDrawn)
                    {
                        EXPECT_NE(dwSentinel, clr) << strWhere << " (" << px.x << ", " << px.y << ")";
                    }
                    else
                    {
                        EXPECT_EQ(clrExpected, clr) << strWhere << " (" << px.x << ", " << px.y << ")";
                    }
                }
                // Nothing outside the box.
                EXPECT_EQ(dwSentinel, surface.At(ptBox.x + szBox.cx, ptBox.y + szBox.cy)) << strWhere;
            }
        }
    }
}

namespace
{
// The markup built through the facade, measured unbounded and drawn into a
// box of that size at ptBox of the surface.
void DrawUnbounded(const std::wstring& strMarkup, const DibSurface& surface, CPoint ptBox, CSize szBox)
{
    CZMRMarkupContext* pContext = NewMarkupContext(nullptr);
    CZMRMarkupUIElement* pTree = BuildMarkupTree(pContext, strMarkup.c_str());
    DropMarkupContext(&pContext);
    ASSERT_TRUE(pTree);
    MeasureUnbounded(pTree);
    const RECT rc = {ptBox.x, ptBox.y, ptBox.x + szBox.cx, ptBox.y + szBox.cy};
    DrawMarkupTree(pTree, surface.GetDC(), &rc);
    DropMarkupTree(&pTree);
}

// The first pixels at which the surfaces differ, "" when none do.
std::string DifferingPixels(const DibSurface& actual, const DibSurface& expected, const CRect& rcCompared)
{
    std::string strDiffer;
    for (int y = rcCompared.top; y < rcCompared.bottom && strDiffer.size() < 200; y++)
    {
        for (int x = rcCompared.left; x < rcCompared.right && strDiffer.size() < 200; x++)
        {
            if (actual.At(x, y) != expected.At(x, y))
                strDiffer += " (" + std::to_string(x) + ", " + std::to_string(y) + ")";
        }
    }
    return strDiffer;
}

struct CAsOrdinaryCase
{
    std::string strName;
    std::wstring strMarkup;
    std::wstring strOrdinary;   // the same in sizes the platform draws whole
};

// Each markup draws into the box at the surface's corner and away from it
// (every real host) exactly as its ordinary counterpart.
void ExpectDrawnAsOrdinary(const CAsOrdinaryCase* pCases, size_t nCases, CSize szBox)
{
    for (size_t i = 0; i < nCases; i++)
    {
        for (const CPoint& ptBox : {CPoint(0, 0), CPoint(10, 10)})
        {
            DibSurface surface(szBox.cx + 20, szBox.cy + 20), reference(szBox.cx + 20, szBox.cy + 20);
            DrawUnbounded(pCases[i].strMarkup, surface, ptBox, szBox);
            DrawUnbounded(pCases[i].strOrdinary, reference, ptBox, szBox);
            EXPECT_EQ("", DifferingPixels(surface, reference, CRect(0, 0, szBox.cx + 20, szBox.cy + 20)))
                << pCases[i].strName << " at " << ptBox.x;
            bool bDrawn = false;
            for (int y = 0; y < szBox.cy && !bDrawn; y++)
            {
                for (int x = 0; x < szBox.cx && !bDrawn; x++)
                    bDrawn = reference.At(ptBox.x + x, ptBox.y + y) != dwSentinel;
            }
            EXPECT_TRUE(bDrawn) << pCases[i].strName << ": the ordinary one draws in the box";
        }
    }
}
}

// A clip narrows the host's clip region by a rectangle as long as the
// saturated layout: moved by the viewport origin it still clips to the box.
TEST_F(SaturatedSizeTest, ClipsBesideASaturatedSiblingDrawAsForAnOrdinarySize)
{
    const CAsOrdinaryCase cases[] = {
        {"element with ClipToBounds",
         L"<StackPanel><Border ClipToBounds=\"True\" Height=\"50\" Background=\"Red\"/>"
         L"<Border Padding=\"1000000000\"/></StackPanel>",
         L"<StackPanel><Border ClipToBounds=\"True\" Height=\"50\" Background=\"Red\"/>"
         L"<Border Padding=\"5000\"/></StackPanel>"},
        {"scroll viewer",
         L"<StackPanel><ScrollViewer Height=\"60\" VerticalScrollBarVisibility=\"Disabled\">"
         L"<Border Background=\"Red\" Height=\"100\"/></ScrollViewer><Border Padding=\"1000000000\"/></StackPanel>",
         L"<StackPanel><ScrollViewer Height=\"60\" VerticalScrollBarVisibility=\"Disabled\">"
         L"<Border Background=\"Red\" Height=\"100\"/></ScrollViewer><Border Padding=\"5000\"/></StackPanel>"},
    };
    ExpectDrawnAsOrdinary(cases, std::size(cases), CSize(240, 150));

    // The vertical bar of a viewer as high as a saturated row: its up arrow
    // and its track drawn.
    const int nBar = ::GetSystemMetrics(SM_CXVSCROLL);
    for (const CPoint& ptBox : {CPoint(0, 0), CPoint(10, 10)})
    {
        DibSurface surface(260, 170);
        DrawUnbounded(L"<StackPanel Orientation=\"Horizontal\"><ScrollViewer Width=\"60\"><TextBlock>x</TextBlock>"
                      L"</ScrollViewer><Border Padding=\"1000000000\"/></StackPanel>",
                      surface, ptBox, CSize(240, 150));
        EXPECT_NE(dwSentinel, surface.At(ptBox.x + 60 - nBar / 2, ptBox.y + 5)) << "the up arrow at " << ptBox.x;
        EXPECT_NE(dwSentinel, surface.At(ptBox.x + 60 - nBar / 2, ptBox.y + 100)) << "the track at " << ptBox.x;
    }
}

// Points near the limit of an int: the area and outline near the box as
// those of a polygon of ordinary size with the same edges there.
TEST_F(SaturatedSizeTest, PolygonThroughFarPointsDrawsAsForAnOrdinarySize)
{
    const CAsOrdinaryCase cases[] = {
        {"triangle",
         L"<Canvas><Polygon Points=\"0,0 2147483647,0 0,2147483647\" Fill=\"Red\"/></Canvas>",
         L"<Canvas><Polygon Points=\"0,0 3000,0 0,3000\" Fill=\"Red\"/></Canvas>"},
        {"outlined triangle",
         L"<Canvas><Polygon Points=\"0,0 2147483647,0 0,2147483647\" Fill=\"Red\" Stroke=\"Blue\" "
         L"StrokeThickness=\"3\"/></Canvas>",
         L"<Canvas><Polygon Points=\"0,0 3000,0 0,3000\" Fill=\"Red\" Stroke=\"Blue\" StrokeThickness=\"3\"/></Canvas>"},
        // A hollow corner: either fill mode leaves it out.
        {"corner",
         L"<Canvas><Polygon Points=\"0,0 2147483647,0 2147483647,40 40,40 40,2147483647 0,2147483647\" "
         L"Fill=\"Red\" Stroke=\"Blue\"/></Canvas>",
         L"<Canvas><Polygon Points=\"0,0 3000,0 3000,40 40,40 40,3000 0,3000\" Fill=\"Red\" Stroke=\"Blue\"/></Canvas>"},
        // A slanted edge across the box, from far outside to far outside.
        {"diagonal",
         L"<Canvas><Polygon Points=\"-1000000000,-1000000000 1000000000,1000000000 -1000000000,1000000000\" "
         L"Fill=\"Red\" Stroke=\"Blue\" StrokeThickness=\"5\"/></Canvas>",
         L"<Canvas><Polygon Points=\"-1000,-1000 1000,1000 -1000,1000\" Fill=\"Red\" Stroke=\"Blue\" "
         L"StrokeThickness=\"5\"/></Canvas>"},
    };
    ExpectDrawnAsOrdinary(cases, std::size(cases), CSize(240, 150));
}

// A line farther beside the box than lines are cut at, its pen wide enough
// to cover the box: as the same band drawn short enough to need no cut.
TEST_F(SaturatedSizeTest, WideLinesBesideTheBoxCoverItAsWhenDrawnWhole)
{
    const CAsOrdinaryCase cases[] = {
        {"line",
         L"<Canvas><Line X1=\"-1000000\" Y1=\"-100000\" X2=\"1000000\" Y2=\"-100000\" Stroke=\"Red\" "
         L"StrokeThickness=\"300000\"/></Canvas>",
         L"<Canvas><Line X1=\"-30000\" Y1=\"-100000\" X2=\"30000\" Y2=\"-100000\" Stroke=\"Red\" "
         L"StrokeThickness=\"300000\"/></Canvas>"},
        {"polyline",
         L"<Canvas><Polyline Points=\"-1000000,-100000 1000000,-100000\" Stroke=\"Red\" "
         L"StrokeThickness=\"300000\"/></Canvas>",
         L"<Canvas><Polyline Points=\"-30000,-100000 30000,-100000\" Stroke=\"Red\" "
         L"StrokeThickness=\"300000\"/></Canvas>"},
    };
    ExpectDrawnAsOrdinary(cases, std::size(cases), CSize(240, 150));
}

namespace
{
struct CWideBandCase
{
    LPCWSTR lpszShape;   // Line, Polyline or Polygon (outlined, not filled)
    std::vector<POINT> points;
    int nPen;
};

std::wstring WideBandMarkup(const CWideBandCase& c)
{
    std::wstring strShape = L"<Canvas><" + std::wstring(c.lpszShape) + L" Stroke=\"Red\" StrokeThickness=\"" +
                            std::to_wstring(c.nPen) + L"\" ";
    if (c.points.size() == 2 && std::wstring(c.lpszShape) == L"Line")
    {
        strShape += L"X1=\"" + std::to_wstring(c.points[0].x) + L"\" Y1=\"" + std::to_wstring(c.points[0].y) +
                    L"\" X2=\"" + std::to_wstring(c.points[1].x) + L"\" Y2=\"" + std::to_wstring(c.points[1].y) + L"\"";
    }
    else
    {
        strShape += L"Points=\"";
        for (const POINT& pt : c.points)
            strShape += (&pt == &c.points[0] ? L"" : L" ") + std::to_wstring(pt.x) + L"," + std::to_wstring(pt.y);
        strShape += L"\"";
    }
    return strShape + L"/></Canvas>";
}

// The lines a shape strokes: a polygon's outline goes back to its start.
std::vector<POINT> StrokedPoints(const CWideBandCase& c)
{
    std::vector<POINT> points = c.points;
    if (std::wstring(c.lpszShape) == L"Polygon")
        points.push_back(points.front());
    return points;
}

// How far the point lies from the nearest of the lines.
double DistanceToLines(const std::vector<POINT>& points, double x, double y)
{
    double dNearest = HUGE_VAL;
    for (size_t i = 1; i < points.size(); i++)
    {
        const double ax = points[i - 1].x, ay = points[i - 1].y;
        const double vx = points[i].x - ax, vy = points[i].y - ay;
        const double dLength2 = vx * vx + vy * vy;
        const double t = dLength2 > 0 ? std::clamp(((x - ax) * vx + (y - ay) * vy) / dLength2, 0.0, 1.0) : 0.0;
        dNearest = std::min(dNearest, std::hypot(x - (ax + t * vx), y - (ay + t * vy)));
    }
    return dNearest;
}
}

// Pens wider than the platform strokes in time: the band of the lines, with
// round ends and joins, painted across the box. Where the platform is quick
// (a pen of 1500 on short lines) exactly as it draws the band; a pen of a
// million on lines far longer than the box covers what lies within half
// the pen of them and nothing beyond.
TEST_F(SaturatedSizeTest, VeryWidePensPaintTheBandOfTheirLinesAcrossTheBox)
{
    const CSize szBox(240, 150);
    const CWideBandCase asPlatform[] = {
        // The band's lower edge across the box.
        {L"Line", {{-2000, -700}, {2000, -660}}, 1500},
        // A round end ending in the box.
        {L"Line", {{-3000, 75}, {-700, 75}}, 1500},
        {L"Polyline", {{-2600, 900}, {-700, 20}}, 1500},
        // A round join whose corner a mitred one would fill.
        {L"Polyline", {{-3000, -400}, {-400, -400}, {-400, -3000}}, 1500},
        // Two bands apart on the rows of the box.
        {L"Polyline", {{-700, -2000}, {-700, 2000}, {900, 2000}, {900, -2000}}, 1500},
    };
    for (const CWideBandCase& c : asPlatform)
    {
        const std::string strName = CStringA(WideBandMarkup(c).c_str()).GetString();
        const std::vector<POINT> points = StrokedPoints(c);
        for (const CPoint& ptBox : {CPoint(0, 0), CPoint(10, 10)})
        {
            DibSurface surface(szBox.cx + 20, szBox.cy + 20), reference(szBox.cx + 20, szBox.cy + 20);
            DrawUnbounded(WideBandMarkup(c), surface, ptBox, szBox);
            const HDC hDC = reference.GetDC();
            const HPEN hPen = ::CreatePen(PS_SOLID, c.nPen, clrRed);
            const HGDIOBJ hOldPen = ::SelectObject(hDC, hPen);
            std::vector<POINT> moved = points;
            for (POINT& pt : moved)
                pt = {pt.x + ptBox.x, pt.y + ptBox.y};
            ::Polyline(hDC, moved.data(), static_cast<int>(moved.size()));
            ::SelectObject(hDC, hOldPen);
            ::DeleteObject(hPen);
            // The platform's round ends and joins are polygons: a pixel
            // on the edge of one may differ.
            std::string strDiffer;
            for (int y = 0; y < szBox.cy + 20 && strDiffer.size() < 200; y++)
            {
                for (int x = 0; x < szBox.cx + 20 && strDiffer.size() < 200; x++)
                {
                    const double d = DistanceToLines(points, x - ptBox.x + 0.5, y - ptBox.y + 0.5);
                    if (surface.At(x, y) != reference.At(x, y) && std::fabs(d - std::abs(c.nPen) / 2.0) >= 1)
                        strDiffer += " (" + std::to_string(x) + ", " + std::to_string(y) + ")";
                }
            }
            EXPECT_EQ("", strDiffer) << strName << " at " << ptBox.x;
        }
    }

    const CWideBandCase asGeometry[] = {
        {L"Line", {{-65000, 75}, {65000, 75}}, 1000000},
        {L"Line", {{-200000000, -499900}, {200000000, -499900}}, 1000000},
        {L"Polyline", {{-200000000, 75}, {200000000, 75}}, 1000000},
        {L"Line", {{-3000000, 75}, {-499880, 75}}, 1000000},
        // Slanted, its edge near the middle of the box.
        {L"Line", {{-2000000, -2707000}, {2000000, 1293000}}, 1000000},
        {L"Polyline", {{-3000000, -353500}, {-353500, -353500}, {-353500, -3000000}}, 1000000},
        {L"Polyline", {{-499960, -2000000}, {-499960, 2000000}, {500150, 2000000}, {500150, -2000000}}, 1000000},
    };
    for (const CWideBandCase& c : asGeometry)
    {
        const std::string strName = CStringA(WideBandMarkup(c).c_str()).GetString();
        const std::vector<POINT> points = StrokedPoints(c);
        const double dHalf = std::abs(c.nPen) / 2.0;
        for (const CPoint& ptBox : {CPoint(0, 0), CPoint(10, 10)})
        {
            DibSurface surface(szBox.cx + 20, szBox.cy + 20);
            DrawUnbounded(WideBandMarkup(c), surface, ptBox, szBox);
            std::string strWrong;
            bool bPainted = false;
            for (int y = 0; y < szBox.cy + 20 && strWrong.size() < 200; y++)
            {
                for (int x = 0; x < szBox.cx + 20 && strWrong.size() < 200; x++)
                {
                    const double d = DistanceToLines(points, x - ptBox.x + 0.5, y - ptBox.y + 0.5);
                    // A pixel on the band's edge may go either way.
                    if (std::fabs(d - dHalf) < 1)
                        continue;
                    const COLORREF clrExpected = d < dHalf ? clrRed : dwSentinel;
                    bPainted |= clrExpected == clrRed;
                    if (surface.At(x, y) != clrExpected)
                        strWrong += " (" + std::to_string(x) + ", " + std::to_string(y) + ")";
                }
            }
            EXPECT_EQ("", strWrong) << strName << " at " << ptBox.x;
            EXPECT_TRUE(bPainted) << strName;
        }
    }
}

// The rows of an ellipse a billion pixels high that pass the box, filled,
// outlined or both: as the rows near the middle of an ordinary tall ellipse
// of the same width.
TEST_F(SaturatedSizeTest, MiddleOfAHugeEllipseDrawsAsForAnOrdinarySize)
{
    const LPCWSTR brushes[] = {L"Fill=\"Red\"", L"Fill=\"Red\" Stroke=\"Blue\" StrokeThickness=\"3\"",
                               L"Stroke=\"Blue\"", L"Fill=\"Red\" Stroke=\"Blue\" StrokeThickness=\"8\""};
    std::vector<CAsOrdinaryCase> cases;
    for (LPCWSTR lpszBrushes : brushes)
    {
        cases.push_back({CStringA(lpszBrushes).GetString(),
                         std::wstring(L"<Canvas><Ellipse Canvas.Top=\"-536870861\" Width=\"60\" Height=\"1073741823\" ") +
                             lpszBrushes + L"/></Canvas>",
                         std::wstring(L"<Canvas><Ellipse Canvas.Top=\"-9950\" Width=\"60\" Height=\"20001\" ") +
                             lpszBrushes + L"/></Canvas>"});
    }
    ExpectDrawnAsOrdinary(cases.data(), cases.size(), CSize(80, 100));
}

// Pens too wide to outline the ellipse near the box: the pen covers what
// lies within half its width of the outline, the fill what lies inside
// beyond that; the widest pens no longer overflow the reach of the outline
// nor ask for a row of it per pixel of the pen.
TEST_F(SaturatedSizeTest, HugeEllipsesWithWidePensDrawTheirBandAcrossTheBox)
{
    struct CWidePenCase
    {
        LPCWSTR lpszMarkup;
        std::vector<CPixel> pixels;
    };
    // A circle of radius 5e8 whose left edge crosses the middle row at x,
    // nearly upright across the box.
    auto circleAt = [](int x, LPCWSTR lpszPen) {
        return L"<Canvas><Ellipse Canvas.Left=\"" + std::to_wstring(x) + L"\" Canvas.Top=\"-499999950\" "
               L"Width=\"1000000001\" Height=\"1000000001\" Fill=\"Red\" Stroke=\"Blue\" StrokeThickness=\"" +
               lpszPen + L"\"/></Canvas>";
    };
    const std::wstring strInner = circleAt(100, L"1200"), strOuter = circleAt(700, L"1200");
    const std::wstring strSaturated = L"<StackPanel><Ellipse Stroke=\"Red\" StrokeThickness=\"";
    const std::wstring strSaturatedEnd = L"\" Height=\"1000000000\"/><Border Padding=\"1000000000\"/></StackPanel>";
    const std::wstring strWidest = strSaturated + L"2147483647" + strSaturatedEnd;
    const std::wstring strOverflowing = strSaturated + L"2147483646" + strSaturatedEnd;
    const std::wstring strEndless = strSaturated + L"2147483645" + strSaturatedEnd;
    const CWidePenCase cases[] = {
        // The pen 600 either side of the outline: inside to 700, the fill
        // beyond; outside back to 100, nothing before.
        {strInner.c_str(), {{95, 50, clrBlue}, {690, 50, clrBlue}, {690, 0, clrBlue}, {710, 50, clrRed}, {1000, 99, clrRed}}},
        {strOuter.c_str(), {{90, 50, dwSentinel}, {110, 50, clrBlue}, {1290, 50, clrBlue}, {1310, 50, clrRed}}},
        // The corner of the box of a circle of a million pixels with a pen
        // as wide, some 207000 pixels from the outline: under the pen.
        {L"<Canvas><Ellipse Width=\"1000000\" Height=\"1000000\" Stroke=\"Red\" StrokeThickness=\"1000000\"/></Canvas>",
         {{0, 0, clrRed}, {1400, 99, clrRed}}},
        {L"<Canvas><Ellipse Width=\"1000000000\" Height=\"1000000000\" Stroke=\"Red\" "
         L"StrokeThickness=\"1000000000\"/></Canvas>",
         {{0, 0, clrRed}, {1400, 99, clrRed}}},
        {strWidest.c_str(), {{0, 0, clrRed}, {1400, 99, clrRed}}},
        {strOverflowing.c_str(), {{0, 0, clrRed}, {1400, 99, clrRed}}},
        {strEndless.c_str(), {{0, 0, clrRed}, {1400, 99, clrRed}}},
    };
    for (const CWidePenCase& c : cases)
    {
        for (const CPoint& ptBox : {CPoint(0, 0), CPoint(10, 10)})
        {
            DibSurface surface(1520, 120);
            DrawUnbounded(c.lpszMarkup, surface, ptBox, CSize(1500, 100));
            for (const CPixel& px : c.pixels)
            {
                EXPECT_EQ(px.clr, surface.At(ptBox.x + px.x, ptBox.y + px.y))
                    << CStringA(c.lpszMarkup).GetString() << " at " << ptBox.x << " (" << px.x << ", " << px.y << ")";
            }
        }
    }
}

// A figure of one point, or a line of no length, draws as the platform draws
// it with a pen of any width: a pen just past the widest the platform is
// handed paints what one just below it paints.
TEST_F(SaturatedSizeTest, FiguresOfNoLengthDrawAlikeWithPensEitherSideOfTheWidest)
{
    const CSize szBox(240, 150);
    for (LPCWSTR lpszShape : {L"<Polygon Points=\"100,75\"", L"<Polygon Points=\"100,75 100,75\"",
                              L"<Polyline Points=\"100,75 100,75\"", L"<Line X1=\"100\" Y1=\"75\" X2=\"100\" Y2=\"75\""})
    {
        COLORREF clrAt[2] = {};
        int nPainted[2] = {};
        for (int i = 0; i < 2; i++)
        {
            const int nPen = i == 0 ? 1000 : 1100;
            const std::wstring strMarkup = L"<Canvas>" + std::wstring(lpszShape) + L" Stroke=\"Red\" StrokeThickness=\"" +
                                           std::to_wstring(nPen) + L"\"/></Canvas>";
            DibSurface surface(szBox.cx, szBox.cy);
            DrawUnbounded(strMarkup, surface, CPoint(0, 0), szBox);
            clrAt[i] = surface.At(100, 75);
            for (int y = 0; y < szBox.cy; y++)
                for (int x = 0; x < szBox.cx; x++)
                    nPainted[i] += surface.At(x, y) == clrRed;
        }
        EXPECT_EQ(clrAt[0], clrAt[1]) << CStringA(lpszShape).GetString() << ": painted pixels " << nPainted[0]
                                      << " with 1000, " << nPainted[1] << " with 1100";
    }
}

// Figures of no length paint the same pixels with a pen just below the widest
// the platform is handed and one just past it (the point lies beyond the box
// so that a round end, if painted, shows its edge in the box), and a narrow
// pen paints as a wide one does.
TEST_F(SaturatedSizeTest, FiguresOfNoLengthPaintTheSamePixelsWithPensEitherSideOfTheWidest)
{
    const CSize szBox(240, 150);
    const struct
    {
        LPCWSTR lpszShape;
        int x, y;
    } shapes[] = {
        {L"<Polygon Points=\"%d,%d\"", 100, 560},   // no outline either side
        {L"<Polygon Points=\"%d,%d %d,%d\"", 100, 560},
        {L"<Polygon Points=\"%d,%d %d,%d %d,%d\"", 100, 560},
        {L"<Polyline Points=\"%d,%d\"", 100, 560},
        {L"<Polyline Points=\"%d,%d %d,%d\"", 100, 560},
        {L"<Line X1=\"%d\" Y1=\"%d\" X2=\"%d\" Y2=\"%d\"", 100, 560},
    };
    for (const auto& shape : shapes)
    {
        CString strShape;
        strShape.Format(shape.lpszShape, shape.x, shape.y, shape.x, shape.y, shape.x, shape.y);
        std::string strCounts;
        int nPaintedBy[4] = {};
        const int pens[4] = {1020, 1024, 1025, 1030};
        for (int i = 0; i < 4; i++)
        {
            const std::wstring strMarkup = L"<Canvas>" + std::wstring(strShape.GetString()) + L" Stroke=\"Red\" StrokeThickness=\"" +
                                           std::to_wstring(pens[i]) + L"\"/></Canvas>";
            DibSurface surface(szBox.cx, szBox.cy);
            DrawUnbounded(strMarkup, surface, CPoint(0, 0), szBox);
            for (int y = 0; y < szBox.cy; y++)
                for (int x = 0; x < szBox.cx; x++)
                    nPaintedBy[i] += surface.At(x, y) == clrRed;
            strCounts += " " + std::to_string(pens[i]) + ":" + std::to_string(nPaintedBy[i]);
        }
        const bool bNoneBelow = nPaintedBy[0] == 0 && nPaintedBy[1] == 0;
        const bool bNoneAbove = nPaintedBy[2] == 0 && nPaintedBy[3] == 0;
        EXPECT_EQ(bNoneBelow, bNoneAbove) << CStringA(strShape).GetString() << strCounts;
        // A round end grows with its pen: 1024 -> 1025 adds at most a row or so.
        EXPECT_LE(std::abs(nPaintedBy[2] - nPaintedBy[1]), szBox.cx) << CStringA(strShape).GetString() << strCounts;
    }
}
