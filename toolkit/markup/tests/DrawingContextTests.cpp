// The drawing context over a 32-bit DIB memory DC, and the pixels that the
// solid and linear gradient brushes write; documents drawn into the mirrored
// and scaled DCs of hosts.
#include "CZMRMarkupDrawingContext.h"
#include "CZMRMarkupFont.h"
#include "CZMRMarkupGradientStops.h"
#include "CZMRMarkupLinearGradientBrush.h"
#include "CZMRMarkupPoint.h"
#include "CZMRMarkupSolidColorBrush.h"
#include "MarkupTestSupport.h"
#include "ZMRMarkupFacade.h"

#include <algorithm>
#include <cwchar>
#include <initializer_list>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace
{
const COLORREF clrRed = RGB(255, 0, 0);
const COLORREF clrBlue = RGB(0, 0, 255);

CZMRMarkupLinearGradientBrush* NewGradient(std::initializer_list<std::pair<COLORREF, double>> stops,
                                           CZMRMarkupPoint* pStart = nullptr, CZMRMarkupPoint* pEnd = nullptr)
{
    CZMRMarkupLinearGradientBrush* pBrush = new CZMRMarkupLinearGradientBrush();
    for (const auto& stop : stops)
        pBrush->GetGradientStops()->Add(new CZMRMarkupGradientStop(stop.first, stop.second));
    if (pStart)
        pBrush->SetValue(CZMRMarkupLinearGradientBrush::m_pStartPointProperty, pStart);
    if (pEnd)
        pBrush->SetValue(CZMRMarkupLinearGradientBrush::m_pEndPointProperty, pEnd);
    return pBrush;
}

class DrawingContextTest : public MarkupTest
{
};
}

TEST_F(DrawingContextTest, HorizontalGradientGivesEveryColumnOneColour)
{
    DibSurface surface(12, 6);
    CZMRMarkupDrawingContext dc(surface.GetDC());
    MarkupRef<CZMRMarkupLinearGradientBrush> brush(
        NewGradient({{clrRed, 0.0}, {clrBlue, 1.0}}, new CZMRMarkupPoint(0, 0), new CZMRMarkupPoint(1, 0)));
    dc.FillRect(brush, 1, 1, 11, 5);

    for (int x = 1; x < 11; x++)
    {
        for (int y = 2; y < 5; y++)
            EXPECT_EQ(surface.At(x, 1), surface.At(x, y)) << x << "," << y;
    }
    EXPECT_EQ(clrRed, surface.At(1, 1));
    EXPECT_EQ(RGB(127, 0, 127), surface.At(6, 1));   // t = 0.5: half of each, truncated
    EXPECT_EQ(RGB(25, 0, 229), surface.At(10, 3));     // t = 0.9
    EXPECT_EQ(dwSentinel, surface.At(0, 0));
    EXPECT_EQ(dwSentinel, surface.At(11, 5));
}

TEST_F(DrawingContextTest, VerticalGradientGivesEveryRowOneColourAndEndsOnTheEndColour)
{
    DibSurface surface(5, 4);
    CZMRMarkupDrawingContext dc(surface.GetDC());
    MarkupRef<CZMRMarkupLinearGradientBrush> brush(
        NewGradient({{clrRed, 0.0}, {clrBlue, 1.0}}, new CZMRMarkupPoint(0, 0), new CZMRMarkupPoint(0, 1)));
    dc.FillRect(brush, 0, 0, 5, 4);

    // Row y takes the parameter of y + 1, so the last row has the end colour.
    const COLORREF rows[] = {RGB(191, 0, 63), RGB(127, 0, 127), RGB(63, 0, 191), clrBlue};
    for (int y = 0; y < 4; y++)
    {
        for (int x = 0; x < 5; x++)
            EXPECT_EQ(rows[y], surface.At(x, y)) << x << "," << y;
    }
}

TEST_F(DrawingContextTest, DefaultPointsRunTheGradientAlongTheDiagonal)
{
    DibSurface surface(10, 10);
    CZMRMarkupDrawingContext dc(surface.GetDC());
    MarkupRef<CZMRMarkupLinearGradientBrush> brush(NewGradient({{clrRed, 0.0}, {clrBlue, 1.0}}));
    dc.FillRect(brush, 0, 0, 10, 10);

    EXPECT_EQ(RGB(242, 0, 12), surface.At(0, 0));     // t = 1/20
    EXPECT_EQ(RGB(12, 0, 242), surface.At(9, 9));     // t = 19/20
    // Pixels on one anti-diagonal share the parameter.
    EXPECT_EQ(surface.At(2, 7), surface.At(7, 2));
    EXPECT_EQ(surface.At(0, 9), surface.At(9, 0));
}

TEST_F(DrawingContextTest, StopsAreSortedByOffsetAndEqualOffsetsMakeAHardEdge)
{
    DibSurface inOrder(10, 1);
    DibSurface reversed(10, 1);
    DibSurface edge(10, 1);
    MarkupRef<CZMRMarkupLinearGradientBrush> sorted(
        NewGradient({{clrRed, 0.0}, {clrBlue, 1.0}}, new CZMRMarkupPoint(0, 0), new CZMRMarkupPoint(1, 0)));
    MarkupRef<CZMRMarkupLinearGradientBrush> unsorted(
        NewGradient({{clrBlue, 1.0}, {clrRed, 0.0}}, new CZMRMarkupPoint(0, 0), new CZMRMarkupPoint(1, 0)));
    MarkupRef<CZMRMarkupLinearGradientBrush> hard(
        NewGradient({{clrRed, 0.0}, {clrRed, 0.5}, {clrBlue, 0.5}, {clrBlue, 1.0}}, new CZMRMarkupPoint(0, 0),
                    new CZMRMarkupPoint(1, 0)));
    CZMRMarkupDrawingContext(inOrder.GetDC()).FillRect(sorted, 0, 0, 10, 1);
    CZMRMarkupDrawingContext(reversed.GetDC()).FillRect(unsorted, 0, 0, 10, 1);
    CZMRMarkupDrawingContext(edge.GetDC()).FillRect(hard, 0, 0, 10, 1);
    for (int x = 0; x < 10; x++)
    {
        EXPECT_EQ(inOrder.At(x, 0), reversed.At(x, 0)) << x;
        // A blend of one colour with itself may lose one step to truncation.
        COLORREF clr = edge.At(x, 0);
        COLORREF clrNear = x < 5 ? clrRed : clrBlue;
        EXPECT_GE(GetRValue(clr) + 1, GetRValue(clrNear)) << x;
        EXPECT_GE(GetBValue(clr) + 1, GetBValue(clrNear)) << x;
        EXPECT_EQ(0, GetRValue(clr) * GetBValue(clr)) << x;
    }
}

TEST_F(DrawingContextTest, DegenerateGradientsDrawNothingAndOneStopFillsSolid)
{
    DibSurface surface(8, 8);
    CZMRMarkupDrawingContext dc(surface.GetDC());
    MarkupRef<CZMRMarkupLinearGradientBrush> none(NewGradient({}));
    MarkupRef<CZMRMarkupLinearGradientBrush> samePoints(
        NewGradient({{clrRed, 0.0}, {clrBlue, 1.0}}, new CZMRMarkupPoint(0.5, 0.5), new CZMRMarkupPoint(0.5, 0.5)));
    MarkupRef<CZMRMarkupLinearGradientBrush> two(NewGradient({{clrRed, 0.0}, {clrBlue, 1.0}}));
    dc.FillRect(none, 0, 0, 8, 8);
    dc.FillRect(samePoints, 0, 0, 8, 8);
    dc.FillRect(two, 4, 4, 4, 8);    // no width
    dc.FillRect(two, 20, 20, 30, 30); // nothing visible
    dc.FillRect(nullptr, 0, 0, 8, 8);
    for (int i = 0; i < 8; i++)
        EXPECT_EQ(dwSentinel, surface.At(i, i));

    MarkupRef<CZMRMarkupLinearGradientBrush> one(NewGradient({{RGB(10, 20, 30), 0.3}}));
    dc.FillRect(one, 2, 2, 4, 4);
    EXPECT_EQ(RGB(10, 20, 30), surface.At(2, 2));
    EXPECT_EQ(RGB(10, 20, 30), surface.At(3, 3));
    EXPECT_EQ(dwSentinel, surface.At(4, 4));
}

TEST_F(DrawingContextTest, GradientLargerThanABitmapDrawsItsVisiblePart)
{
    DibSurface surface(4, 4);
    CZMRMarkupDrawingContext dc(surface.GetDC());
    MarkupRef<CZMRMarkupLinearGradientBrush> brush(NewGradient({{clrRed, 0.0}, {clrBlue, 1.0}}));
    // Far beyond what one bitmap can hold, and only 4 x 4 of it shows. Near
    // the start t is below 1/255: red truncates to 254, blue to 0.
    dc.FillRect(brush, 0, 0, 70000, 70000);
    EXPECT_EQ(RGB(254, 0, 0), surface.At(0, 0));
    EXPECT_EQ(RGB(254, 0, 0), surface.At(3, 3));
}

TEST_F(DrawingContextTest, ClippedGradientWritesOnlyTheVisibleRegion)
{
    DibSurface surface(10, 10);
    ::IntersectClipRect(surface.GetDC(), 3, 3, 5, 6);
    CZMRMarkupDrawingContext dc(surface.GetDC());
    EXPECT_EQ(CRect(3, 3, 5, 6), CRect(dc.GetClipBox()));
    MarkupRef<CZMRMarkupLinearGradientBrush> brush(NewGradient({{clrRed, 0.0}, {clrBlue, 1.0}}));
    dc.FillRect(brush, 0, 0, 10, 10);
    for (int y = 0; y < 10; y++)
    {
        for (int x = 0; x < 10; x++)
        {
            bool bInside = x >= 3 && x < 5 && y >= 3 && y < 6;
            EXPECT_EQ(bInside, surface.At(x, y) != dwSentinel) << x << "," << y;
        }
    }
}

TEST_F(DrawingContextTest, SolidBrushPaintsOnlyWithAColourAndFramesAreOnePixel)
{
    DibSurface surface(8, 8);
    ::SetBkColor(surface.GetDC(), RGB(1, 1, 1));
    CZMRMarkupDrawingContext dc(surface.GetDC());
    MarkupRef<CZMRMarkupSolidColorBrush> empty(new CZMRMarkupSolidColorBrush());
    dc.FillRect(empty, 0, 0, 8, 8);
    EXPECT_EQ(dwSentinel, surface.At(0, 0));

    MarkupRef<CZMRMarkupSolidColorBrush> green(new CZMRMarkupSolidColorBrush(RGB(0, 200, 0)));
    dc.FrameRect(green, 1, 1, 7, 7);
    EXPECT_EQ(RGB(0, 200, 0), surface.At(1, 1));
    EXPECT_EQ(RGB(0, 200, 0), surface.At(6, 3));
    EXPECT_EQ(RGB(0, 200, 0), surface.At(3, 6));
    EXPECT_EQ(dwSentinel, surface.At(2, 2));
    EXPECT_EQ(dwSentinel, surface.At(7, 7));
    EXPECT_EQ(RGB(1, 1, 1), ::GetBkColor(surface.GetDC()));

    dc.FillSolidRect(2, 2, 4, 3, RGB(9, 8, 7));
    EXPECT_EQ(RGB(9, 8, 7), surface.At(3, 2));
    EXPECT_EQ(dwSentinel, surface.At(3, 3));
}

TEST_F(DrawingContextTest, ViewportAndClipChangesAreUndone)
{
    DibSurface surface(20, 20);
    CZMRMarkupDrawingContext dc(surface.GetDC());
    EXPECT_EQ(TRANSPARENT, ::GetBkMode(surface.GetDC()));
    EXPECT_EQ(CRect(0, 0, 20, 20), CRect(dc.GetClipBox()));

    POINT ptSaved = dc.OffsetViewport({5, 7});
    EXPECT_EQ(0, ptSaved.x);
    EXPECT_EQ(CRect(-5, -7, 15, 13), CRect(dc.GetClipBox()));
    dc.FillSolidRect(0, 0, 1, 1, clrRed);
    EXPECT_EQ(clrRed, surface.At(5, 7));

    HRGN hSaved = dc.SaveClipRegion();
    EXPECT_EQ(reinterpret_cast<HRGN>(-1), hSaved);
    RECT rcClip = {0, 0, 4, 4};
    dc.IntersectClipRect(&rcClip);
    EXPECT_EQ(CRect(0, 0, 4, 4), CRect(dc.GetClipBox()));
    dc.RestoreClipRegion(hSaved);
    EXPECT_EQ(CRect(-5, -7, 15, 13), CRect(dc.GetClipBox()));

    // With a clip region in place, the saved copy puts it back.
    dc.IntersectClipRect(&rcClip);
    HRGN hClipped = dc.SaveClipRegion();
    ASSERT_NE(reinterpret_cast<HRGN>(-1), hClipped);
    ASSERT_NE(nullptr, hClipped);
    RECT rcSmaller = {1, 1, 2, 2};
    dc.IntersectClipRect(&rcSmaller);
    EXPECT_EQ(CRect(1, 1, 2, 2), CRect(dc.GetClipBox()));
    dc.RestoreClipRegion(hClipped);
    EXPECT_EQ(CRect(0, 0, 4, 4), CRect(dc.GetClipBox()));
    dc.RestoreClipRegion(nullptr);
    dc.RestoreClipRegion(reinterpret_cast<HRGN>(-1));

    dc.RestoreViewport(ptSaved);
    EXPECT_EQ(CRect(0, 0, 20, 20), CRect(dc.GetClipBox()));
    POINT ptOrigin = {};
    ::GetViewportOrgEx(surface.GetDC(), &ptOrigin);
    EXPECT_EQ(0, ptOrigin.x);
    EXPECT_EQ(0, ptOrigin.y);
}

TEST_F(DrawingContextTest, FontOfTheDCComesBackWhenTheContextEnds)
{
    DibSurface surface(4, 4);
    HGDIOBJ hOriginal = ::GetCurrentObject(surface.GetDC(), OBJ_FONT);
    LOGFONTW lf = {};
    lf.lfHeight = -20;
    wcscpy(lf.lfFaceName, L"Tahoma");
    MarkupRef<CZMRMarkupFont> font(new CZMRMarkupFont(lf));
    MarkupRef<CZMRMarkupFont> other(new CZMRMarkupFont(lf));
    {
        CZMRMarkupDrawingContext dc(surface.GetDC());
        dc.SetFont(font);
        EXPECT_EQ(font->GetFontHandle(), ::GetCurrentObject(surface.GetDC(), OBJ_FONT));
        EXPECT_EQ(2, font->GetRefCount());
        dc.SetFont(other);
        EXPECT_EQ(1, font->GetRefCount());
        SIZE sz = dc.GetTextExtent(L"Wide", 4);
        EXPECT_GT(sz.cy, 10);
        RECT rc = {0, 0, 4, 4};
        dc.DrawTextLine(L"W", 1, &rc);
    }
    EXPECT_EQ(hOriginal, ::GetCurrentObject(surface.GetDC(), OBJ_FONT));
    EXPECT_EQ(1, other->GetRefCount());

    // The screen form measures with a DC of its own.
    CZMRMarkupDrawingContext screen;
    ASSERT_NE(nullptr, screen.GetOutputDC());
    EXPECT_EQ(screen.GetOutputDC(), screen.GetAttributeDC());
    EXPECT_FALSE(screen.IsScaledOutput());
    screen.SetFont(font);
    EXPECT_GT(screen.GetTextExtent(L"Wide", 4).cx, 0);
}

namespace
{
// How a host's DC maps: the memory DCs of right-to-left bars and popups are
// mirrored; a DC may also scale.
struct CHostMapping
{
    const char* pszName;
    DWORD dwLayout;
    int nWindowExt, nViewportExt;
    // The vertical extents where they differ from the horizontal ones.
    int nWindowExtY, nViewportExtY;

    int WindowExtY() const { return nWindowExtY ? nWindowExtY : nWindowExt; }
    int ViewportExtY() const { return nViewportExtY ? nViewportExtY : nViewportExt; }
};

void MapAsTheHost(HDC hDC, const CHostMapping& mapping)
{
    ::SetLayout(hDC, mapping.dwLayout);
    if (mapping.nWindowExt != mapping.nViewportExt || mapping.WindowExtY() != mapping.ViewportExtY())
    {
        ::SetMapMode(hDC, MM_ANISOTROPIC);
        ::SetWindowExtEx(hDC, mapping.nWindowExt, mapping.WindowExtY(), nullptr);
        ::SetViewportExtEx(hDC, mapping.nViewportExt, mapping.ViewportExtY(), nullptr);
    }
}

// The union of the rectangles, in device pixels.
void ClipTo(HDC hDC, std::initializer_list<RECT> rects)
{
    HRGN hRegion = ::CreateRectRgn(0, 0, 0, 0);
    for (const RECT& rc : rects)
    {
        HRGN hPart = ::CreateRectRgnIndirect(&rc);
        ::CombineRgn(hRegion, hRegion, hPart, RGN_OR);
        ::DeleteObject(hPart);
    }
    ::SelectClipRgn(hDC, hRegion);
    ::DeleteObject(hRegion);
}

// The document drawn through the facade, measured as a label is (no limit),
// into the box that covers device pixels 10 to 170 and 10 to 110, or as near
// as the mapping reaches.
void DrawDocument(LPCWSTR lpszMarkup, HDC hDC, const CHostMapping& mapping)
{
    CZMRMarkupContext* pContext = NewMarkupContext(nullptr);
    CZMRMarkupUIElement* pTree = BuildMarkupTree(pContext, lpszMarkup);
    DropMarkupContext(&pContext);
    ASSERT_TRUE(pTree);
    MeasureMarkupTree(pTree, 0x7FFFFFFF, 0x7FFFFFFF);
    auto logicalX = [&mapping](int n) { return n * mapping.nWindowExt / mapping.nViewportExt; };
    auto logicalY = [&mapping](int n) { return n * mapping.WindowExtY() / mapping.ViewportExtY(); };
    const RECT rc = {logicalX(10), logicalY(10), logicalX(170), logicalY(110)};
    DrawMarkupTree(pTree, hDC, &rc);
    DropMarkupTree(&pTree);
}
}

// What shows through a clip region is what the document draws there when
// nothing is clipped, in every column and row of the region, whatever the
// host's DC mirrors or scales: also a region narrower than a logical unit of
// a scaled DC, and a gradient's colours where a DC scales down.
TEST_F(DrawingContextTest, ClippedDocumentsShowWhatTheyDrawUnclippedInMirroredAndScaledDCs)
{
    // Elements and parts of text each as narrow as a device pixel or two,
    // side by side across the region's edges: each is drawn where it shows.
    std::wstring strColumns = L"<Canvas>";
    for (int x = 0; x < 240; x++)
    {
        strColumns +=
            L"<Rectangle Canvas.Left=\"" + std::to_wstring(x) + L"\" Width=\"1\" Height=\"150\" Fill=\"Red\"/>";
    }
    strColumns += L"</Canvas>";
    std::wstring strTextParts = L"<Canvas>";
    for (int nLeft = 0; nLeft < 8; nLeft++)
    {
        strTextParts += L"<TextBlock Canvas.Left=\"" + std::to_wstring(nLeft) + L"\" Canvas.Top=\"" +
                        std::to_wstring(12 * nLeft) + L"\">";
        for (int i = 0; i < 60; i++)
            strTextParts += L"<Run Background=\"Blue\">l</Run>";
        strTextParts += L"</TextBlock>";
    }
    strTextParts += L"</Canvas>";
    const CHostMapping mappings[] = {
        {"mirrored", LAYOUT_RTL, 1, 1},
        {"scaled 3:2", 0, 2, 3},
        {"mirrored and scaled 3:2", LAYOUT_RTL, 2, 3},
        {"scaled 3:1", 0, 1, 3},
        {"scaled 1:2", 0, 2, 1},
        {"mirrored and scaled 1:2", LAYOUT_RTL, 2, 1},
        {"scaled 2:3", 0, 3, 2},
        {"mirrored and scaled 1:3 across and 5:3 down", LAYOUT_RTL, 3, 1, 3, 5},
    };
    // Clip regions that end within the document on every side, away from the
    // surface's corner.
    const struct
    {
        const char* pszName;
        std::initializer_list<RECT> rects;
    } regions[] = {
        {"a rectangle", {{37, 23, 141, 97}}},
        {"a column one pixel wide", {{38, 23, 39, 97}}},
        {"a row one pixel high", {{37, 41, 141, 42}}},
        {"several rectangles", {{37, 23, 81, 60}, {95, 23, 141, 97}, {37, 75, 96, 97}}},
    };
    const struct
    {
        const char* pszName;
        LPCWSTR lpszMarkup;
    } documents[] = {
        {"background", L"<Border Background=\"Red\" BorderBrush=\"Blue\" BorderThickness=\"3\"/>"},
        {"one-stop gradient",
         L"<StackPanel><StackPanel.Background><LinearGradientBrush><GradientStop Color=\"Red\" Offset=\"0\"/>"
         L"</LinearGradientBrush></StackPanel.Background></StackPanel>"},
        {"two-stop gradient",
         L"<StackPanel><StackPanel.Background><LinearGradientBrush><GradientStop Color=\"Red\" Offset=\"0\"/>"
         L"<GradientStop Color=\"Blue\" Offset=\"1\"/></LinearGradientBrush></StackPanel.Background></StackPanel>"},
        {"clip to bounds", L"<Border ClipToBounds=\"True\"><Border Background=\"Red\" Margin=\"-5\"/></Border>"},
        {"what follows a clip to bounds",
         L"<Canvas><Border Canvas.Left=\"20\" Canvas.Top=\"15\" Width=\"50\" Height=\"40\" ClipToBounds=\"True\">"
         L"<Border Background=\"Blue\" Margin=\"-5\"/></Border>"
         L"<Rectangle Width=\"240\" Height=\"150\" Fill=\"Red\"/></Canvas>"},
        {"wide pen", L"<Canvas><Line X1=\"-100000\" Y1=\"50\" X2=\"100000\" Y2=\"50\" Stroke=\"Red\" "
                     L"StrokeThickness=\"3000\"/></Canvas>"},
        {"ellipse painted by rows",
         L"<Canvas><Ellipse Canvas.Left=\"-100000\" Canvas.Top=\"-100000\" Width=\"200160\" Height=\"200100\" "
         L"Fill=\"Red\" Stroke=\"Blue\" StrokeThickness=\"199990\"/></Canvas>"},
        {"one-pixel columns", strColumns.c_str()},
        {"narrow parts of text", strTextParts.c_str()},
        {"picture drawn where it shows",
         L"<Canvas><Image Canvas.Left=\"-99000\" Width=\"200000\" Height=\"100\" Source=\"res://MARKUPPICTURE\"/>"
         L"</Canvas>"},
    };
    // Pixels drawn in each region by each document, in any mapping: a
    // document may draw nothing in a region in one mapping (a rectangle half
    // a device pixel wide draws nothing), but not in all.
    int nDrawnIn[std::size(documents)][std::size(regions)] = {};
    auto pixelsOf = [](const DibSurface& surface) {
        std::vector<COLORREF> pixels;
        for (int y = 0; y < 140; y++)
        {
            for (int x = 0; x < 200; x++)
                pixels.push_back(surface.At(x, y));
        }
        return pixels;
    };
    for (const CHostMapping& mapping : mappings)
    {
        // The device pixels of each clip region: those a fill of the whole
        // plane reaches through it.
        std::vector<std::vector<COLORREF>> inRegions;
        for (const auto& region : regions)
        {
            DibSurface inRegion(200, 140);
            MapAsTheHost(inRegion.GetDC(), mapping);
            ClipTo(inRegion.GetDC(), region.rects);
            const RECT rcPlane = {-10000, -10000, 10000, 10000};
            ::FillRect(inRegion.GetDC(), &rcPlane, static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH)));
            inRegions.push_back(pixelsOf(inRegion));
            int nRegionPixels = 0, nInRegion = 0;
            for (int y = 0; y < 140; y++)
            {
                for (int x = 0; x < 200; x++)
                {
                    nRegionPixels += std::any_of(region.rects.begin(), region.rects.end(),
                                                 [x, y](const RECT& rc) { return ::PtInRect(&rc, {x, y}); });
                    nInRegion += inRegions.back()[y * 200 + x] != dwSentinel;
                }
            }
            EXPECT_EQ(nRegionPixels, nInRegion) << "the pixels of " << region.pszName << " in a " << mapping.pszName
                                                << " DC";
        }
        for (size_t nDocument = 0; nDocument < std::size(documents); nDocument++)
        {
            const auto& document = documents[nDocument];
            DibSurface wholeSurface(200, 140);
            MapAsTheHost(wholeSurface.GetDC(), mapping);
            DrawDocument(document.lpszMarkup, wholeSurface.GetDC(), mapping);
            const std::vector<COLORREF> whole = pixelsOf(wholeSurface);
            for (size_t nRegion = 0; nRegion < std::size(regions); nRegion++)
            {
                const auto& region = regions[nRegion];
                SCOPED_TRACE(std::string(document.pszName) + " through " + region.pszName + " in a " +
                             mapping.pszName + " DC");
                DibSurface clippedSurface(200, 140);
                MapAsTheHost(clippedSurface.GetDC(), mapping);
                ClipTo(clippedSurface.GetDC(), region.rects);
                DrawDocument(document.lpszMarkup, clippedSurface.GetDC(), mapping);
                const std::vector<COLORREF> clipped = pixelsOf(clippedSurface);
                const std::vector<COLORREF>& inRegion = inRegions[nRegion];
                std::string strDiffer;
                for (size_t i = 0; i < whole.size(); i++)
                {
                    const bool bInRegion = inRegion[i] != dwSentinel;
                    nDrawnIn[nDocument][nRegion] += bInRegion && whole[i] != dwSentinel;
                    if (clipped[i] != (bInRegion ? whole[i] : dwSentinel) && strDiffer.size() < 200)
                        strDiffer += " (" + std::to_string(i % 200) + ", " + std::to_string(i / 200) + ")";
                }
                EXPECT_EQ("", strDiffer) << "pixels that differ";
            }
        }
    }
    for (size_t nDocument = 0; nDocument < std::size(documents); nDocument++)
    {
        for (size_t nRegion = 0; nRegion < std::size(regions); nRegion++)
        {
            EXPECT_GT(nDrawnIn[nDocument][nRegion], 0)
                << documents[nDocument].pszName << " draws nothing through " << regions[nRegion].pszName;
        }
    }
}

// A DC that enlarges each logical unit 40000 times shows a horizontal
// gradient's first column, red, across the surface, also for a gradient
// whose right end lies past the coordinates the platform can reach there.
TEST_F(DrawingContextTest, GradientInADCThatEnlargesSteeplyShowsItsFirstColumn)
{
    for (int nWidth : {100, 60000})
    {
        SCOPED_TRACE(nWidth);
        DibSurface surface(200, 140);
        ::SetMapMode(surface.GetDC(), MM_ANISOTROPIC);
        ::SetWindowExtEx(surface.GetDC(), 1, 1, nullptr);
        ::SetViewportExtEx(surface.GetDC(), 40000, 40000, nullptr);
        const std::wstring strMarkup =
            L"<Canvas><StackPanel Width=\"" + std::to_wstring(nWidth) +
            L"\" Height=\"3\"><StackPanel.Background><LinearGradientBrush StartPoint=\"0,0\" EndPoint=\"1,0\">"
            L"<GradientStop Color=\"Red\" Offset=\"0\"/><GradientStop Color=\"Blue\" Offset=\"1\"/>"
            L"</LinearGradientBrush></StackPanel.Background></StackPanel></Canvas>";
        CZMRMarkupContext* pContext = NewMarkupContext(nullptr);
        CZMRMarkupUIElement* pTree = BuildMarkupTree(pContext, strMarkup.c_str());
        DropMarkupContext(&pContext);
        ASSERT_TRUE(pTree);
        MeasureMarkupTree(pTree, 0x7FFFFFFF, 0x7FFFFFFF);
        const RECT rc = {0, 0, 70000, 10};
        DrawMarkupTree(pTree, surface.GetDC(), &rc);
        DropMarkupTree(&pTree);
        for (const POINT& pt : {POINT{0, 0}, POINT{100, 70}, POINT{199, 139}})
            EXPECT_EQ(clrRed, surface.At(pt.x, pt.y)) << pt.x << ", " << pt.y;
    }
}

// A DC that stretches with the halftone mode blends each pixel with its
// neighbours: a red to blue gradient, which has no black, shows none along
// the surface's edge or the clip region's, in an axis the DC scales or not.
TEST_F(DrawingContextTest, GradientStretchedByHalftoneShowsNoPixelItNeverComputed)
{
    const struct
    {
        const char* pszName;
        int nWindowX, nWindowY, nViewportX, nViewportY;
    } mappings[] = {
        {"enlarged 2 times down only", 1, 1, 1, 2},
        {"enlarged 2 times across only", 1, 1, 2, 1},
        {"halved down only", 1, 2, 1, 1},
    };
    const RECT noRegion = {0, 0, 0, 0};
    for (const auto& mapping : mappings)
    {
        for (const RECT& rcRegion : {noRegion, RECT{37, 23, 141, 97}})
        {
            SCOPED_TRACE(std::string(mapping.pszName) + (rcRegion.right ? " through a region" : ""));
            DibSurface surface(200, 140);
            const HDC hDC = surface.GetDC();
            ::SetStretchBltMode(hDC, HALFTONE);
            ::SetMapMode(hDC, MM_ANISOTROPIC);
            ::SetWindowExtEx(hDC, mapping.nWindowX, mapping.nWindowY, nullptr);
            ::SetViewportExtEx(hDC, mapping.nViewportX, mapping.nViewportY, nullptr);
            if (rcRegion.right)
                ClipTo(hDC, {rcRegion});
            MarkupRef<CZMRMarkupLinearGradientBrush> brush(NewGradient({{clrRed, 0.0}, {clrBlue, 1.0}}));
            CZMRMarkupDrawingContext(hDC).FillRect(brush, -13, -7, 230 * mapping.nWindowX / mapping.nViewportX,
                                                   150 * mapping.nWindowY / mapping.nViewportY);
            const RECT rcShown = rcRegion.right ? rcRegion : RECT{0, 0, 200, 140};
            std::string strWrong;
            for (int y = rcShown.top; y < rcShown.bottom; y++)
            {
                for (int x = rcShown.left; x < rcShown.right; x++)
                {
                    const COLORREF clr = surface.At(x, y);
                    if ((clr == RGB(0, 0, 0) || clr == dwSentinel) && strWrong.size() < 200)
                        strWrong += " (" + std::to_string(x) + ", " + std::to_string(y) + ")";
                }
            }
            EXPECT_EQ("", strWrong) << "pixels black or not drawn";
        }
    }
}

// A metafile keeps what is drawn into it for a later playing, past its clip
// box too: a gradient drawn into a clipped, scaled one keeps only the picture
// of its visible part, so the metafile's bounds stay near its clip box.
TEST_F(DrawingContextTest, GradientInAMetafileKeepsOnlyItsVisiblePart)
{
    for (int nWindowExt : {2, 1})
    {
        const int nViewportExt = 3 - nWindowExt;
        SCOPED_TRACE(std::to_string(nViewportExt) + ":" + std::to_string(nWindowExt));
        HDC hMetaDC = ::CreateEnhMetaFileW(nullptr, nullptr, nullptr, nullptr);
        ASSERT_TRUE(hMetaDC);
        ::SetMapMode(hMetaDC, MM_ANISOTROPIC);
        ::SetWindowExtEx(hMetaDC, nWindowExt, nWindowExt, nullptr);
        ::SetViewportExtEx(hMetaDC, nViewportExt, nViewportExt, nullptr);
        // Device pixels 20 to 30 across and down.
        const int nFirst = 20 * nWindowExt / nViewportExt, nLast = 30 * nWindowExt / nViewportExt;
        ::IntersectClipRect(hMetaDC, nFirst, nFirst, nLast, nLast);
        MarkupRef<CZMRMarkupLinearGradientBrush> brush(NewGradient({{clrRed, 0.0}, {clrBlue, 1.0}}));
        CZMRMarkupDrawingContext(hMetaDC).FillRect(brush, 0, 0, 8 * nLast, 4 * nLast);
        HENHMETAFILE hMetafile = ::CloseEnhMetaFile(hMetaDC);
        ASSERT_TRUE(hMetafile);
        ENHMETAHEADER header = {};
        ::GetEnhMetaFileHeader(hMetafile, sizeof(header), &header);
        ::DeleteEnhMetaFile(hMetafile);
        // The visible part, and a few device pixels around it for the
        // rounding of a scaled clip box.
        const RECTL& rcBounds = header.rclBounds;
        EXPECT_LE(rcBounds.left, 20);
        EXPECT_LE(rcBounds.top, 20);
        EXPECT_GE(rcBounds.right, 29);
        EXPECT_GE(rcBounds.bottom, 29);
        EXPECT_GE(rcBounds.left, 12);
        EXPECT_GE(rcBounds.top, 12);
        EXPECT_LE(rcBounds.right, 38);
        EXPECT_LE(rcBounds.bottom, 38);
    }
}
