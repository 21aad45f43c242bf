// Elements whose size saturates at 0x7FFFFFFF (a padding, thickness or
// sibling far larger than any screen), built and measured unbounded through
// the facade and drawn into a host's box with Wine's visual style active:
// nothing faults, and what lies in the box draws as for an ordinary size.
#include "CZMRDrawHelpers.h"
#include "MarkupTestSupport.h"
#include "ZMRMarkupFacade.h"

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
