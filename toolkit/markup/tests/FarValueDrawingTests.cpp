// Markup whose numbers are far beyond any screen (pens, sizes, font sizes),
// built through the facade and drawn into a host's box: every draw ends in
// a time only a hang would pass, and what lies in the box is what the
// geometry of the figure or the outlines of the font put there.
#include "MarkupTestSupport.h"
#include "ZMRMarkupFacade.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>
#include <vector>

namespace
{
const COLORREF clrRed = RGB(255, 0, 0);
const COLORREF clrBlue = RGB(0, 0, 255);
// Far beyond what any of these draws takes; a draw that hangs reaches it.
const double dHangSeconds = 10;
// The host's box: 320 x 200 at (10, 10) of a surface a little larger.
const CSize szBox(320, 200);
const CPoint ptBox(10, 10);

// The markup built through the facade, measured unbounded and drawn into the
// box of the surface (whose DC may be mirrored); the seconds the measure and
// the draw took.
double DrawInBox(const std::wstring& strMarkup, const DibSurface& surface)
{
    CZMRMarkupContext* pContext = NewMarkupContext(nullptr);
    CZMRMarkupUIElement* pTree = BuildMarkupTree(pContext, strMarkup.c_str());
    DropMarkupContext(&pContext);
    EXPECT_TRUE(pTree) << CStringA(strMarkup.c_str()).GetString();
    const auto start = std::chrono::steady_clock::now();
    MeasureMarkupTree(pTree, 0x7FFFFFFF, 0x7FFFFFFF);
    const RECT rc = {ptBox.x, ptBox.y, ptBox.x + szBox.cx, ptBox.y + szBox.cy};
    DrawMarkupTree(pTree, surface.GetDC(), &rc);
    const double dSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    DropMarkupTree(&pTree);
    return dSeconds;
}

std::string Narrow(const std::wstring& str)
{
    return CStringA(str.c_str()).GetString();
}

// The ellipse inscribed in the pixels of a box of that size at (left, top),
// as the platform outlines it: from the first to the last pixel of the box
// on either axis.
struct CEllipseCase
{
    int nLeft, nTop, cx, cy;
    int nPen;
    bool bFill;

    std::wstring Markup() const
    {
        return L"<Canvas><Ellipse Canvas.Left=\"" + std::to_wstring(nLeft) + L"\" Canvas.Top=\"" +
               std::to_wstring(nTop) + L"\" Width=\"" + std::to_wstring(cx) + L"\" Height=\"" + std::to_wstring(cy) +
               L"\" Stroke=\"Red\" StrokeThickness=\"" + std::to_wstring(nPen) + L"\"" +
               (bFill ? L" Fill=\"Blue\"" : L"") + L"/></Canvas>";
    }
    double CenterX() const { return nLeft + (cx - 1) / 2.0; }
    double CenterY() const { return nTop + (cy - 1) / 2.0; }
    double HalfWidth() const { return (cx - 1) / 2.0; }
    double HalfHeight() const { return (cy - 1) / 2.0; }

    bool Contains(double x, double y) const
    {
        const double dx = (x - CenterX()) / HalfWidth(), dy = (y - CenterY()) / HalfHeight();
        return dx * dx + dy * dy < 1;
    }

    // The distance of the point to the outline: from the nearest of a few
    // points of the quarter facing it, Newton's steps towards the foot of
    // the normal through the point.
    double DistanceToOutline(double x, double y) const
    {
        const double a = HalfWidth(), b = HalfHeight();
        const double px = std::fabs(x - CenterX()), py = std::fabs(y - CenterY());
        const double dQuarter = std::asin(1.0);
        auto at = [&](double t) { return std::hypot(a * std::cos(t) - px, b * std::sin(t) - py); };
        const int nSteps = 8;
        double t = 0, dBest = HUGE_VAL;
        for (int i = 0; i <= nSteps; i++)
        {
            const double d = at(i * dQuarter / nSteps);
            if (d < dBest)
            {
                dBest = d;
                t = i * dQuarter / nSteps;
            }
        }
        // The derivatives of half the squared distance along the outline.
        for (int i = 0; i < 12; i++)
        {
            const double c = std::cos(t), s = std::sin(t);
            const double d1 = (b * b - a * a) * s * c + a * px * s - b * py * c;
            const double d2 = (b * b - a * a) * (c * c - s * s) + a * px * c + b * py * s;
            if (d2 <= 0)
                break;
            t = std::clamp(t - d1 / d2, 0.0, dQuarter);
            dBest = std::min(dBest, at(t));
        }
        return dBest;
    }
};

// Every pixel of the box whose middle lies clearly within half the pen of
// the outline is in the pen's colour, clearly inside beyond it in the
// fill's, clearly outside untouched; a pixel within a pixel and a half of
// the band's edge may go either way. "" when all are so, else the first that
// are not.
std::string WrongPixelsOfBand(const CEllipseCase& c, const DibSurface& surface, int* pnPainted)
{
    std::string strWrong;
    const double dHalf = c.nPen / 2.0;
    *pnPainted = 0;
    for (int y = 0; y < szBox.cy && strWrong.size() < 200; y++)
    {
        for (int x = 0; x < szBox.cx && strWrong.size() < 200; x++)
        {
            const double d = c.DistanceToOutline(x, y);
            if (std::fabs(d - dHalf) < 1.5)
                continue;
            const COLORREF clrExpected = d < dHalf ? clrRed : c.Contains(x, y) && c.bFill ? clrBlue : dwSentinel;
            *pnPainted += clrExpected != dwSentinel;
            const COLORREF clr = surface.At(ptBox.x + x, ptBox.y + y);
            if (clr != clrExpected)
                strWrong += " (" + std::to_string(x) + ", " + std::to_string(y) + ")";
        }
    }
    return strWrong;
}

class FarValueDrawingTest : public MarkupTest
{
};
}

// Pens that the platform strokes in time that grows steeply with their
// width, on ellipses within the box and far across it: the draw ends, and
// the pen covers what lies within half its width of the outline, the fill
// what lies inside beyond that.
TEST_F(FarValueDrawingTest, EllipsesWithWidePensPaintTheirBandWithinTheLimit)
{
    // An element is drawn where its own box meets the host's: the pen's
    // band shows around an ellipse whose box does.
    const CEllipseCase cases[] = {
        // The pen covers all of the host's box.
        {0, 0, 100, 60, 1000000, false},
        {0, 0, 100, 60, 2147483647, true},
        {0, 0, 3000, 2000, 32000, false},
        {-1500, -1000, 3000, 2000, 32000, true},
        // Circles as wide as their pens.
        {0, 0, 16000, 16000, 16000, false},
        {-7900, -7900, 16000, 16000, 16000, true},
        // The band's outer edge across the corner of the ellipse's box.
        {0, 0, 16000, 16000, 6300, false},
        {-10, -20, 4000, 4000, 1100, true},
        // Its inner edge, the fill beyond it.
        {-2840, -1450, 6000, 4000, 3000, true},
        {-800, -800, 1600, 1600, 1200, true},
        // An ellipse reaching far beyond the host's box but on one side.
        {-99300, -29900, 100000, 60000, 1100, true},
    };
    for (const CEllipseCase& c : cases)
    {
        const std::string strName = Narrow(c.Markup());
        DibSurface surface(szBox.cx + 20, szBox.cy + 20);
        EXPECT_LT(DrawInBox(c.Markup(), surface), dHangSeconds) << strName;
        int nPainted = 0;
        EXPECT_EQ("", WrongPixelsOfBand(c, surface, &nPainted)) << strName;
        EXPECT_GT(nPainted, 0) << strName;
    }

    // A box of no area holds no ellipse, whatever the pen.
    DibSurface surface(szBox.cx + 20, szBox.cy + 20);
    DrawInBox(L"<Canvas><Ellipse Width=\"0\" Height=\"100\" Stroke=\"Red\" StrokeThickness=\"50000\"/></Canvas>",
              surface);
    EXPECT_EQ(dwSentinel, surface.At(ptBox.x, ptBox.y + 50));
    EXPECT_EQ(dwSentinel, surface.At(ptBox.x + 100, ptBox.y + 100));
}

// Just past the widest pen the platform is handed, where it still strokes
// in time: the band as the platform draws it but for the pixels along the
// edges of the pen and the fill.
TEST_F(FarValueDrawingTest, EllipsesWithPensJustPastTheWidestDrawAsThePlatform)
{
    const CEllipseCase cases[] = {
        {0, 0, 4000, 4000, 1100, false},
        {-700, -500, 1400, 1200, 1100, true},
        {-800, -800, 1600, 1600, 1500, true},
    };
    for (const CEllipseCase& c : cases)
    {
        const std::string strName = Narrow(c.Markup());
        DibSurface surface(szBox.cx + 20, szBox.cy + 20), reference(szBox.cx + 20, szBox.cy + 20);
        DrawInBox(c.Markup(), surface);
        const HDC hDC = reference.GetDC();
        const int nSaved = ::SaveDC(hDC);
        ::IntersectClipRect(hDC, ptBox.x, ptBox.y, ptBox.x + szBox.cx, ptBox.y + szBox.cy);
        ::SelectObject(hDC, ::CreatePen(PS_SOLID, c.nPen, clrRed));
        ::SelectObject(hDC, c.bFill ? ::CreateSolidBrush(clrBlue) : ::GetStockObject(NULL_BRUSH));
        ::Ellipse(hDC, ptBox.x + c.nLeft, ptBox.y + c.nTop, ptBox.x + c.nLeft + c.cx, ptBox.y + c.nTop + c.cy);
        ::DeleteObject(::SelectObject(hDC, ::GetStockObject(BLACK_PEN)));
        ::DeleteObject(::SelectObject(hDC, ::GetStockObject(NULL_BRUSH)));
        ::RestoreDC(hDC, nSaved);
        std::string strDiffer;
        int nCompared = 0;
        for (int y = 0; y < szBox.cy && strDiffer.size() < 200; y++)
        {
            for (int x = 0; x < szBox.cx && strDiffer.size() < 200; x++)
            {
                if (std::fabs(c.DistanceToOutline(x, y) - c.nPen / 2.0) < 1.5)
                    continue;
                nCompared++;
                if (surface.At(ptBox.x + x, ptBox.y + y) != reference.At(ptBox.x + x, ptBox.y + y))
                    strDiffer += " (" + std::to_string(x) + ", " + std::to_string(y) + ")";
            }
        }
        EXPECT_EQ("", strDiffer) << strName;
        EXPECT_GT(nCompared, szBox.cx * szBox.cy / 2) << strName;
    }
}

namespace
{
// The context's default font at that size, as a text block makes it.
HFONT CreateDefaultFont(int nSize)
{
    NONCLIENTMETRICSW ncm = {};
    ncm.cbSize = sizeof(ncm);
    ::SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(ncm), &ncm, 0);
    ncm.lfMessageFont.lfHeight = -nSize;
    return ::CreateFontIndirectW(&ncm.lfMessageFont);
}

std::wstring TextAt(int nLeft, int nTop, int nSize, LPCWSTR lpszText)
{
    return L"<Canvas><TextBlock Canvas.Left=\"" + std::to_wstring(nLeft) + L"\" Canvas.Top=\"" +
           std::to_wstring(nTop) + L"\" FontSize=\"" + std::to_wstring(nSize) + L"\" Foreground=\"Blue\">" + lpszText +
           L"</TextBlock></Canvas>";
}
}

// Characters far taller than any screen, which the platform rasterises whole
// in seconds and gigabytes each: the draw ends, and each character lies
// where the text's extents put it, up to the tallest font the platform makes
// (its glyph advances no longer fit its own numbers there).
TEST_F(FarValueDrawingTest, HugeTextDrawsItsCharactersWithinTheLimitWhereItsExtentsPutThem)
{
    const struct
    {
        int nSize;
        LPCWSTR lpszText;
    } texts[] = {{9999, L"ABCDEFGHIJKLMNOP"}, {30000, L"AB"}, {45000, L"W"}};
    for (const auto& text : texts)
    {
        DibSurface surface(szBox.cx + 20, szBox.cy + 20);
        EXPECT_LT(DrawInBox(TextAt(0, -text.nSize / 2, text.nSize, text.lpszText), surface), dHangSeconds)
            << text.nSize << " " << CStringA(text.lpszText).GetString();
    }

    // The middle of the I of "HI" after the H's extent, the gap between the
    // two glyphs' ink empty: from the platform's metrics of the font.
    const int nSize = 65535;
    const HDC hDC = ::CreateCompatibleDC(nullptr);
    const HFONT hFont = CreateDefaultFont(nSize);
    const HGDIOBJ hOld = ::SelectObject(hDC, hFont);
    SIZE szH = {};
    TEXTMETRICW tm = {};
    GLYPHMETRICS gmH = {}, gmI = {};
    const MAT2 identity = {{0, 1}, {0, 0}, {0, 0}, {0, 1}};
    ASSERT_TRUE(::GetTextExtentPoint32W(hDC, L"H", 1, &szH));
    ASSERT_TRUE(::GetTextMetricsW(hDC, &tm));
    ASSERT_NE(GDI_ERROR, ::GetGlyphOutlineW(hDC, L'H', GGO_METRICS, &gmH, 0, nullptr, &identity));
    ASSERT_NE(GDI_ERROR, ::GetGlyphOutlineW(hDC, L'I', GGO_METRICS, &gmI, 0, nullptr, &identity));
    ::SelectObject(hDC, hOld);
    ::DeleteObject(hFont);
    ::DeleteDC(hDC);
    ASSERT_GT(szH.cx, 0x8000) << "an advance past the platform's glyph numbers";
    const int yMiddle = tm.tmAscent - gmI.gmptGlyphOrigin.y + static_cast<int>(gmI.gmBlackBoxY) / 2;
    const int xStem = szH.cx + gmI.gmptGlyphOrigin.x + static_cast<int>(gmI.gmBlackBoxX) / 2;
    const int xGap = (gmH.gmptGlyphOrigin.x + static_cast<int>(gmH.gmBlackBoxX) + szH.cx + gmI.gmptGlyphOrigin.x) / 2;
    for (const int x : {xStem, xGap})
    {
        DibSurface surface(szBox.cx + 20, szBox.cy + 20);
        EXPECT_LT(DrawInBox(TextAt(-x, -yMiddle, nSize, L"HI"), surface), dHangSeconds);
        EXPECT_EQ(x == xStem ? clrBlue : dwSentinel, surface.At(ptBox.x, ptBox.y))
            << (x == xStem ? "the I's stem at " : "the gap at ") << x << ", " << yMiddle;
    }
}

// Text just taller than the platform is handed, where it still rasterises in
// time, in a plain and a mirrored DC, its first characters before the box,
// and text the platform reorders: wherever the platform's glyphs cover a
// pixel and its neighbours whole the text's colour, wherever they leave them
// untouched nothing (the outlines' corners lie on whole pixels).
TEST_F(FarValueDrawingTest, TextTallerThanThePlatformRastersDrawsAsItsGlyphs)
{
    const int nSize = 2500;
    const struct
    {
        LPCWSTR lpszText;
        bool bMirrored;
        CPoint ptText;
        // The host DC's text alignment: one that reads right to left puts
        // the full stop before the words.
        UINT nAlign;
    } cases[] = {
        {L"Wg\u00e9fi@ Hj", false, CPoint(-200, -1500)},  {L"Wg\u00e9fi@ Hj", false, CPoint(-3300, -1700)},
        {L"Wg\u00e9fi@ Hj", false, CPoint(-7600, -2000)}, {L"Wg\u00e9fi@ Hj", true, CPoint(-200, -1500)},
        {L"Wg\u00e9fi@ Hj", true, CPoint(-3300, -1700)},  {L"Wg\u00e9fi@ Hj", true, CPoint(-7600, -2000)},
        {L"ab\u05d0\u05d1\u05d2", false, CPoint(-1500, -1500)},
        {L"ab\u05d0\u05d1\u05d2", false, CPoint(-7300, -1700)},
        {L"ab\u05d0\u05d1\u05d2", true, CPoint(-7300, -1700)},
        {L"Wg, Hj.", false, CPoint(-900, -1500), TA_RTLREADING},
        {L"Wg, Hj.", true, CPoint(-900, -1500), TA_RTLREADING},
    };
    for (const auto& c : cases)
    {
        const LPCWSTR lpszText = c.lpszText;
        const bool bMirrored = c.bMirrored;
        const CPoint ptText = c.ptText;
        {
            DibSurface surface(szBox.cx + 20, szBox.cy + 20), reference(szBox.cx + 20, szBox.cy + 20);
            if (bMirrored)
            {
                ::SetLayout(surface.GetDC(), LAYOUT_RTL);
                ::SetLayout(reference.GetDC(), LAYOUT_RTL);
            }
            ::SetTextAlign(surface.GetDC(), c.nAlign);
            ::SetTextAlign(reference.GetDC(), c.nAlign);
            DrawInBox(TextAt(ptText.x, ptText.y, nSize, lpszText), surface);
            const HDC hDC = reference.GetDC();
            const HFONT hFont = CreateDefaultFont(nSize);
            const HGDIOBJ hOld = ::SelectObject(hDC, hFont);
            ::SetBkMode(hDC, TRANSPARENT);
            ::SetTextColor(hDC, clrBlue);
            ::ExtTextOutW(hDC, ptBox.x + ptText.x, ptBox.y + ptText.y, 0, nullptr, lpszText,
                          static_cast<UINT>(wcslen(lpszText)), nullptr);
            ::SelectObject(hDC, hOld);
            ::DeleteObject(hFont);
            std::string strWrong;
            int nCovered = 0;
            for (int y = ptBox.y + 1; y < ptBox.y + szBox.cy - 1 && strWrong.size() < 200; y++)
            {
                for (int x = ptBox.x + 1; x < ptBox.x + szBox.cx - 1 && strWrong.size() < 200; x++)
                {
                    bool bUntouched = true, bCovered = true;
                    for (int dy = -1; dy <= 1; dy++)
                    {
                        for (int dx = -1; dx <= 1; dx++)
                        {
                            bUntouched &= reference.At(x + dx, y + dy) == dwSentinel;
                            bCovered &= reference.At(x + dx, y + dy) == clrBlue;
                        }
                    }
                    const COLORREF clrReference = reference.At(x, y);
                    if (!bCovered && !bUntouched)
                        continue;
                    nCovered += clrReference == clrBlue;
                    if (surface.At(x, y) != clrReference)
                        strWrong += " (" + std::to_string(x) + ", " + std::to_string(y) + ")";
                }
            }
            const std::string strWhere = CStringA(lpszText).GetString() + std::string(bMirrored ? " mirrored, " : ", ") +
                                         std::to_string(ptText.x) + ", " + std::to_string(ptText.y);
            EXPECT_EQ("", strWrong) << strWhere;
            EXPECT_GT(nCovered, 1000) << strWhere << ": the glyphs show in the box";
        }
    }
}

namespace
{
// A host's DC that maps nWindow logical units to nViewport device pixels, as
// a printer's may, and may mirror too.
struct CScaledHost
{
    const char* pszName;
    DWORD dwLayout;
    int nWindow, nViewport;
};

void MapAsTheHost(HDC hDC, const CScaledHost& host)
{
    ::SetLayout(hDC, host.dwLayout);
    ::SetMapMode(hDC, MM_ANISOTROPIC);
    ::SetWindowExtEx(hDC, host.nWindow, host.nWindow, nullptr);
    ::SetViewportExtEx(hDC, host.nViewport, host.nViewport, nullptr);
}

// The markup built and measured as DrawInBox does, drawn into the box of the
// host's logical units that covers device pixels 10 to 330 and 10 to 210 of
// the surface, or as near as the mapping reaches; the seconds it took.
double DrawInScaledBox(const std::wstring& strMarkup, const DibSurface& surface, const CScaledHost& host)
{
    CZMRMarkupContext* pContext = NewMarkupContext(nullptr);
    CZMRMarkupUIElement* pTree = BuildMarkupTree(pContext, strMarkup.c_str());
    DropMarkupContext(&pContext);
    EXPECT_TRUE(pTree) << Narrow(strMarkup);
    const auto start = std::chrono::steady_clock::now();
    MeasureMarkupTree(pTree, 0x7FFFFFFF, 0x7FFFFFFF);
    auto logical = [&host](int n) { return n * host.nWindow / host.nViewport; };
    const RECT rc = {logical(ptBox.x), logical(ptBox.y), logical(ptBox.x + szBox.cx), logical(ptBox.y + szBox.cy)};
    DrawMarkupTree(pTree, surface.GetDC(), &rc);
    const double dSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    DropMarkupTree(&pTree);
    return dSeconds;
}
}

// Ellipses that a DC that scales up makes far larger on the device than in
// logical units, where the platform draws them in time that grows steeply
// with that size: a pen within the widest the platform is handed in logical
// units, and ellipses reaching less far past the box than the bound margin
// in logical units but far more on the device. The draw ends, and the box
// shows the band, the fill or nothing, as it does in any DC.
TEST_F(FarValueDrawingTest, EllipsesThatTheDCEnlargesDrawWithinTheLimit)
{
    const CScaledHost hosts[] = {
        {"scaled 32:1", 0, 1, 32},
        {"mirrored and scaled 32:1", LAYOUT_RTL, 1, 32},
    };
    const struct
    {
        LPCWSTR lpszMarkup;
        COLORREF clrBox;
    } cases[] = {
        // The box lies within the band near the top left of the circle.
        {L"<Canvas><Ellipse Width=\"200\" Height=\"200\" Stroke=\"Red\" StrokeThickness=\"1024\"/></Canvas>", clrRed},
        // The box lies well inside the circle.
        {L"<Canvas><Ellipse Canvas.Left=\"-50000\" Canvas.Top=\"-50000\" Width=\"100000\" Height=\"100000\" "
         L"Fill=\"Blue\"/></Canvas>",
         clrBlue},
        {L"<Canvas><Ellipse Canvas.Left=\"-50000\" Canvas.Top=\"-50000\" Width=\"100000\" Height=\"100000\" "
         L"Stroke=\"Red\" StrokeThickness=\"30\"/></Canvas>",
         dwSentinel},
    };
    for (const CScaledHost& host : hosts)
    {
        for (const auto& c : cases)
        {
            const std::string strWhere = Narrow(c.lpszMarkup) + " in a " + host.pszName + " DC";
            DibSurface surface(szBox.cx + 20, szBox.cy + 20);
            MapAsTheHost(surface.GetDC(), host);
            EXPECT_LT(DrawInScaledBox(c.lpszMarkup, surface, host), dHangSeconds) << strWhere;
            std::string strWrong;
            for (int y = 32; y < 32 * 6 && strWrong.size() < 200; y++)
            {
                for (int x = 32; x < 32 * 10 && strWrong.size() < 200; x++)
                {
                    const int xOnSurface = host.dwLayout & LAYOUT_RTL ? szBox.cx + 20 - 1 - x : x;
                    if (surface.At(xOnSurface, y) != c.clrBox)
                        strWrong += " (" + std::to_string(x) + ", " + std::to_string(y) + ")";
                }
            }
            EXPECT_EQ("", strWrong) << strWhere;
        }
    }
}

// Characters too tall for the platform to rasterise, in a DC that scales up,
// through a clip region narrower than one of its logical units (the platform
// rounds its clip box to nothing): the region shows what the text draws
// there unclipped, whether its characters are placed one by one or laid out
// by the platform.
TEST_F(FarValueDrawingTest, HugeTextShowsThroughARegionNarrowerThanALogicalUnit)
{
    const CScaledHost hosts[] = {
        {"scaled 3:1", 0, 1, 3},
        {"mirrored and scaled 3:1", LAYOUT_RTL, 1, 3},
    };
    const LPCWSTR texts[] = {L"WH", L"ab\u05d0\u05d1"};
    for (const CScaledHost& host : hosts)
    {
        for (const LPCWSTR lpszText : texts)
        {
            const std::string strWhere = Narrow(lpszText) + " in a " + host.pszName + " DC";
            const std::wstring strMarkup = TextAt(-100, -450, 1000, lpszText);
            DibSurface whole(szBox.cx + 20, szBox.cy + 20);
            MapAsTheHost(whole.GetDC(), host);
            DrawInScaledBox(strMarkup, whole, host);
            // The column of the box that the text covers most.
            int xColumn = -1, nMost = 0;
            for (int x = ptBox.x; x < ptBox.x + szBox.cx; x++)
            {
                int nCovered = 0;
                for (int y = ptBox.y; y < ptBox.y + szBox.cy; y++)
                    nCovered += whole.At(x, y) == clrBlue;
                if (nCovered > nMost)
                {
                    nMost = nCovered;
                    xColumn = x;
                }
            }
            ASSERT_GT(nMost, 0) << strWhere << ": the text shows in the box";
            // A clip region of one column, the one whose pixels lie there (a
            // mirrored DC mirrors its region): its pixels are those a fill of
            // the whole plane reaches through it.
            auto clipToColumn = [&host](const DibSurface& surface, int x) {
                MapAsTheHost(surface.GetDC(), host);
                const HRGN hRegion = ::CreateRectRgn(x, 0, x + 1, szBox.cy + 20);
                ::SelectClipRgn(surface.GetDC(), hRegion);
                ::DeleteObject(hRegion);
            };
            auto columnReached = [&clipToColumn](int x) {
                DibSurface plane(szBox.cx + 20, szBox.cy + 20);
                clipToColumn(plane, x);
                const RECT rcPlane = {-10000, -10000, 10000, 10000};
                ::FillRect(plane.GetDC(), &rcPlane, static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH)));
                for (int xAt = 0; xAt < szBox.cx + 20; xAt++)
                {
                    if (plane.At(xAt, ptBox.y) != dwSentinel)
                        return xAt;
                }
                return -1;
            };
            const int xRegion = columnReached(xColumn) == xColumn ? xColumn : columnReached(xColumn);
            ASSERT_EQ(xColumn, columnReached(xRegion)) << strWhere;
            DibSurface clipped(szBox.cx + 20, szBox.cy + 20);
            clipToColumn(clipped, xRegion);
            DrawInScaledBox(strMarkup, clipped, host);
            std::string strWrong;
            for (int y = 0; y < szBox.cy + 20; y++)
            {
                for (int x = 0; x < szBox.cx + 20; x++)
                {
                    if (clipped.At(x, y) != (x == xColumn ? whole.At(x, y) : dwSentinel))
                        strWrong += " (" + std::to_string(x) + ", " + std::to_string(y) + ")";
                }
            }
            EXPECT_EQ("", strWrong.substr(0, 200)) << strWhere << ", the column at " << xColumn;
        }
    }
}

// Text the platform lays out (letters it reorders), far longer than the box,
// in characters too tall to rasterise: only the figures of its outline that
// reach the clip box are filled, so the draw ends as the box's share of the
// text does, and the box shows what the text's first letters draw there.
TEST_F(FarValueDrawingTest, LongHugeTextThePlatformLaysOutFillsOnlyWhatReachesTheBox)
{
    std::wstring strLetters = L"ab";
    for (int i = 0; i < 400; i++)
        strLetters += static_cast<wchar_t>(0x05D0 + i % 27);
    DibSurface longText(szBox.cx + 20, szBox.cy + 20), firstLetters(szBox.cx + 20, szBox.cy + 20);
    EXPECT_LT(DrawInBox(TextAt(-2000, -5000, 10000, strLetters.c_str()), longText), dHangSeconds);
    DrawInBox(TextAt(-2000, -5000, 10000, strLetters.substr(0, 3).c_str()), firstLetters);
    std::string strWrong;
    int nCovered = 0;
    for (int y = ptBox.y; y < ptBox.y + szBox.cy && strWrong.size() < 200; y++)
    {
        for (int x = ptBox.x; x < ptBox.x + szBox.cx && strWrong.size() < 200; x++)
        {
            nCovered += firstLetters.At(x, y) == clrBlue;
            if (longText.At(x, y) != firstLetters.At(x, y))
                strWrong += " (" + std::to_string(x) + ", " + std::to_string(y) + ")";
        }
    }
    EXPECT_EQ("", strWrong);
    EXPECT_GT(nCovered, 0) << "the first letter shows in the box";
}

// Characters taller than the platform's outline numbers reach (0x7FFF device
// pixels), in text the platform lays out: each keeps its shape, as the same
// characters placed one by one draw it, but for the pixels within a few of
// its edges (the layout is made in a smaller font and stretched back).
TEST_F(FarValueDrawingTest, TextThePlatformLaysOutTallerThanItsOutlineNumbersKeepsItsShapes)
{
    const struct
    {
        int nSize;
        int nLeft;
    } cases[] = {{40000, -20000}, {40000, -4000}, {65535, -6553}, {65535, -32767}};
    for (const auto& c : cases)
    {
        const std::string strWhere = std::to_string(c.nSize) + " at " + std::to_string(c.nLeft);
        DibSurface placed(szBox.cx + 20, szBox.cy + 20), laidOut(szBox.cx + 20, szBox.cy + 20);
        DrawInBox(TextAt(c.nLeft, -c.nSize / 2, c.nSize, L"HI"), placed);
        EXPECT_LT(DrawInBox(TextAt(c.nLeft, -c.nSize / 2, c.nSize, L"HI\u05d0"), laidOut), dHangSeconds) << strWhere;
        const int nNear = 8;
        std::string strWrong;
        int nCompared = 0;
        for (int y = ptBox.y + nNear; y < ptBox.y + szBox.cy - nNear && strWrong.size() < 200; y++)
        {
            for (int x = ptBox.x + nNear; x < ptBox.x + szBox.cx - nNear && strWrong.size() < 200; x++)
            {
                bool bUniform = true;
                for (int dy = -nNear; dy <= nNear && bUniform; dy += nNear)
                {
                    for (int dx = -nNear; dx <= nNear && bUniform; dx += nNear)
                        bUniform = placed.At(x + dx, y + dy) == placed.At(x, y);
                }
                if (!bUniform)
                    continue;
                nCompared++;
                if (laidOut.At(x, y) != placed.At(x, y))
                    strWrong += " (" + std::to_string(x) + ", " + std::to_string(y) + ")";
            }
        }
        EXPECT_EQ("", strWrong) << strWhere;
        EXPECT_GT(nCompared, szBox.cx * szBox.cy / 2) << strWhere;
    }
}

namespace
{
// The platform's own drawing of a whole line in the default font of that
// size, in the text colour of the markup, clipped to the logical box.
void DrawLineAsThePlatform(HDC hDC, const RECT& rcClip, int x, int y, int nSize, const std::wstring& strLine)
{
    ::IntersectClipRect(hDC, rcClip.left, rcClip.top, rcClip.right, rcClip.bottom);
    const HFONT hFont = CreateDefaultFont(nSize);
    const HGDIOBJ hOld = ::SelectObject(hDC, hFont);
    ::SetBkMode(hDC, TRANSPARENT);
    ::SetTextColor(hDC, clrBlue);
    ::ExtTextOutW(hDC, x, y, 0, nullptr, strLine.c_str(), static_cast<UINT>(strLine.size()), nullptr);
    ::SelectObject(hDC, hOld);
    ::DeleteObject(hFont);
}

// The first pixels of the host's box whose colours differ between the two
// surfaces, "" when none do; the pixels the reference covers there.
std::string DifferencesInTheBox(const DibSurface& surface, const DibSurface& reference, int* pnCovered)
{
    std::string strWrong;
    *pnCovered = 0;
    for (int y = ptBox.y; y < ptBox.y + szBox.cy && strWrong.size() < 200; y++)
    {
        for (int x = ptBox.x; x < ptBox.x + szBox.cx && strWrong.size() < 200; x++)
        {
            *pnCovered += reference.At(x, y) != dwSentinel;
            if (surface.At(x, y) != reference.At(x, y))
                strWrong += " (" + std::to_string(x) + ", " + std::to_string(y) + ")";
        }
    }
    return strWrong;
}
}

// Lines of many characters in a font tall enough that the platform's work
// on each glyph shows (it rasterises every glyph of a line it is handed,
// whatever shows of it): the box shows what the platform draws of the whole
// line there, and a line of thousands of such characters draws as its share
// in the box does.
TEST_F(FarValueDrawingTest, LongLinesOfTallCharactersDrawTheirShareInTheBox)
{
    auto distinctCharacters = [](int nCount) {
        std::wstring str;
        for (int i = 0; i < nCount; i++)
            str += static_cast<wchar_t>(i % 3 == 0 ? 0x4E00 + i * 5 : 0x100 + i % 0x180);
        return str;
    };
    const int nSize = 400;
    // Letters, and words in a host's DC that reads right to left, where the
    // platform puts the full stop before them.
    std::wstring strWords;
    for (int i = 0; i < 60; i++)
        strWords += L"Tall words, then more (in parens) ";
    strWords += L"end.";
    const struct
    {
        std::wstring strLine;
        UINT nAlign;
    } lines[] = {{distinctCharacters(600), TA_TOP | TA_LEFT}, {strWords, TA_TOP | TA_LEFT | TA_RTLREADING}};
    for (const auto& line : lines)
    {
        for (const int nLeft : {0, -30000, -60000})
        {
            const std::string strWhere = "align " + std::to_string(line.nAlign) + " from " + std::to_string(nLeft);
            DibSurface surface(szBox.cx + 20, szBox.cy + 20), reference(szBox.cx + 20, szBox.cy + 20);
            ::SetTextAlign(surface.GetDC(), line.nAlign);
            DrawInBox(TextAt(nLeft, -100, nSize, line.strLine.c_str()), surface);
            ::SetTextAlign(reference.GetDC(), line.nAlign);
            const RECT rcBox = {ptBox.x, ptBox.y, ptBox.x + szBox.cx, ptBox.y + szBox.cy};
            DrawLineAsThePlatform(reference.GetDC(), rcBox, ptBox.x + nLeft, ptBox.y - 100, nSize, line.strLine);
            int nCovered = 0;
            EXPECT_EQ("", DifferencesInTheBox(surface, reference, &nCovered)) << strWhere;
            EXPECT_GT(nCovered, 0) << strWhere << ": the line shows in the box";
        }
    }

    // Far longer than the box's share takes, far shorter than the
    // platform's work on the whole line.
    const double dLimitSeconds = 2;
    std::wstring strIdeographs;
    for (wchar_t ch = 0x4E00; ch < 0x9FA0; ch += 3)
        strIdeographs += ch;
    DibSurface surface(szBox.cx + 20, szBox.cy + 20);
    EXPECT_LT(DrawInBox(TextAt(-20000, -800, 1690, strIdeographs.c_str()), surface), dLimitSeconds);
}

namespace
{
// Lines of a thousand and one distinct glyphs in a font whose cells are
// hundreds of device pixels tall, the platform's work on each glyph of a
// line it is handed showing: an ideograph per character from chFirst on
// after a lead that it shapes (a combining mark, a surrogate pair, a
// syllable of jamo). The platform keeps the glyphs it rasterised: lines that
// are to take their own time take ideographs no other line took.
std::wstring LineOfDistinctGlyphs(LPCWSTR lpszLead, wchar_t chFirst, int nCount)
{
    std::wstring str = lpszLead;
    for (int i = 0; i < nCount; i++)
        str += static_cast<wchar_t>(chFirst + i);
    return str;
}

// Host DCs a font of that size has cells some 2000 device pixels tall in.
const struct
{
    CScaledHost host;
    int nSize;
} hostsOfTallCells[] = {
    {{"plain", 0, 1, 1}, 1690},
    {{"mirrored", LAYOUT_RTL, 1, 1}, 1690},
    {{"scaled 2:1", 0, 1, 2}, 845},
    {{"scaled 1:10", 0, 10, 1}, 16900},
};
}

// Such lines in every DC a host may hand, in fonts whose cells are some 2000
// device pixels tall there: each draws as its share near the box does, far
// within the limit.
TEST_F(FarValueDrawingTest, LongLinesOfDistinctGlyphsDrawWithinTheLimitInEveryDC)
{
    const double dLimitSeconds = 2;
    const auto& cases = hostsOfTallCells;
    const LPCWSTR leads[] = {L"\u0301", L"\xD840\xDC00", L"\u1100\u1161"};
    wchar_t chFirst = 0x5000;
    for (const auto& c : cases)
    {
        for (const LPCWSTR lpszLead : leads)
        {
            const std::wstring strMarkup = L"<TextBlock FontSize=\"" + std::to_wstring(c.nSize) + L"\">" +
                                           LineOfDistinctGlyphs(lpszLead, chFirst, 1000) + L"</TextBlock>";
            chFirst += 1000;
            DibSurface surface(szBox.cx + 20, szBox.cy + 20);
            MapAsTheHost(surface.GetDC(), c.host);
            EXPECT_LT(DrawInScaledBox(strMarkup, surface, c.host), dLimitSeconds)
                << "lead " << std::hex << static_cast<int>(lpszLead[0]) << " in a " << c.host.pszName << " DC";
        }
    }
}

// Such lines cut around the characters the platform shapes, in every DC a
// host may hand: the box shows what the platform draws of the whole line
// there, pixel for pixel, wherever the line starts.
TEST_F(FarValueDrawingTest, LongLinesCutAroundShapedCharactersDrawAsTheWholeLineInEveryDC)
{
    std::wstring strLine;
    for (int i = 0; i < 200; i++)
    {
        if (i % 7 == 3)
            strLine += i % 3 == 0 ? L"\u0301" : i % 3 == 1 ? L"\xD840\xDC00" : L"\u1100\u1161";
        strLine += static_cast<wchar_t>(i % 3 == 0 ? 0x4E00 + i * 5 : L'A' + i % 26);
    }
    // Supplementary characters alone, each a surrogate pair: ideographs,
    // mathematical letters, pictographs, some with a modifier of skin tone.
    std::wstring strPairs;
    for (int i = 0; i < 200; i++)
    {
        const UINT ch = (i % 3 == 0 ? 0x20000 + i * 7 : i % 3 == 1 ? 0x1D400 + i : 0x1F600 + i % 80) - 0x10000;
        strPairs += {static_cast<wchar_t>(0xD800 + (ch >> 10)), static_cast<wchar_t>(0xDC00 + (ch & 0x3FF))};
        if (i % 9 == 5)
            strPairs += L"\xD83C\xDFFD";
    }
    // Each font's cells some 400 device pixels tall.
    const struct
    {
        CScaledHost host;
        int nSize;
    } cases[] = {
        {{"plain", 0, 1, 1}, 333},
        {{"mirrored", LAYOUT_RTL, 1, 1}, 333},
        {{"scaled 2:1", 0, 1, 2}, 166},
        {{"mirrored and scaled 2:1", LAYOUT_RTL, 1, 2}, 166},
        {{"mirrored and scaled 3:1", LAYOUT_RTL, 1, 3}, 111},
        {{"scaled 1:10", 0, 10, 1}, 3330},
    };
    for (const auto& c : cases)
    {
        for (const std::wstring* pLine : {&strLine, &strPairs})
        {
            for (const int nLeft : {-20, -3017, -30000})
            {
                const CScaledHost& host = c.host;
                const int nFrom = nLeft * c.nSize / 333, nTop = -c.nSize / 2;
                const std::string strWhere = std::string(pLine == &strPairs ? "pairs" : "a line") + " in a " +
                                             host.pszName + " DC from " + std::to_string(nFrom);
                DibSurface surface(szBox.cx + 20, szBox.cy + 20), reference(szBox.cx + 20, szBox.cy + 20);
                MapAsTheHost(surface.GetDC(), host);
                DrawInScaledBox(TextAt(nFrom, nTop, c.nSize, pLine->c_str()), surface, host);
                // The platform's drawing of the whole line, from the box's
                // logical top left, clipped to the box (device pixels 10 to
                // 330 and 10 to 210 in every one of these DCs).
                MapAsTheHost(reference.GetDC(), host);
                auto logical = [&host](int n) { return n * host.nWindow / host.nViewport; };
                const RECT rcBox = {logical(ptBox.x), logical(ptBox.y), logical(ptBox.x + szBox.cx),
                                    logical(ptBox.y + szBox.cy)};
                DrawLineAsThePlatform(reference.GetDC(), rcBox, rcBox.left + nFrom, rcBox.top + nTop, c.nSize,
                                      *pLine);
                int nCovered = 0;
                EXPECT_EQ("", DifferencesInTheBox(surface, reference, &nCovered)) << strWhere;
                EXPECT_GT(nCovered, 0) << strWhere << ": the line shows in the box";
            }
        }
    }
}

// Characters too tall to rasterise, filled from their outlines, in a DC that
// enlarges each logical unit to 16 device pixels (a printer's may to 6): the
// curves of their outlines stay curves, drawn as the same characters 16
// times the size in a plain DC, not steps a unit wide: pixel for pixel where
// they are placed one by one, but for the pixels within a few of their edges
// where the platform lays them out (it places their path by metrics it
// rounds to whole logical units).
TEST_F(FarValueDrawingTest, CharactersFilledFromOutlinesKeepTheirCurvesInADCThatEnlarges)
{
    const int nScale = 16, nSize = 200;
    // The top left of the O's ink, from the platform's metrics of the font
    // at its size on the device.
    const HDC hMeasure = ::CreateCompatibleDC(nullptr);
    const HFONT hFont = CreateDefaultFont(nSize * nScale);
    const HGDIOBJ hOld = ::SelectObject(hMeasure, hFont);
    TEXTMETRICW tm = {};
    GLYPHMETRICS gm = {};
    const MAT2 identity = {{0, 1}, {0, 0}, {0, 0}, {0, 1}};
    ASSERT_TRUE(::GetTextMetricsW(hMeasure, &tm));
    ASSERT_NE(GDI_ERROR, ::GetGlyphOutlineW(hMeasure, L'O', GGO_METRICS, &gm, 0, nullptr, &identity));
    ::SelectObject(hMeasure, hOld);
    ::DeleteObject(hFont);
    ::DeleteDC(hMeasure);
    // The text's top left in whole logical units, the top left of the O's
    // ink about (-150, -150) on the device: its curve runs across the box.
    const int xText = (-150 - gm.gmptGlyphOrigin.x) / nScale;
    const int yText = (-150 - (tm.tmAscent - gm.gmptGlyphOrigin.y)) / nScale;
    const CScaledHost host = {"scaled 16:1", 0, 1, nScale};
    const struct
    {
        LPCWSTR lpszText;
        int nNear;
    } cases[] = {{L"O", 0}, {L"O\u0301", 3}};
    for (const auto& c : cases)
    {
        const LPCWSTR lpszText = c.lpszText;
        // The scaled box's top left lies at (0, 0) of the device, the plain
        // one's at (10, 10).
        DibSurface scaled(szBox.cx + 20, szBox.cy + 20), plain(szBox.cx + 20, szBox.cy + 20);
        MapAsTheHost(scaled.GetDC(), host);
        EXPECT_LT(DrawInScaledBox(TextAt(xText, yText, nSize, lpszText), scaled, host), dHangSeconds);
        DrawInBox(TextAt(xText * nScale - ptBox.x, yText * nScale - ptBox.y, nSize * nScale, lpszText), plain);
        std::string strWrong;
        int nCovered = 0, nCompared = 0;
        for (int y = ptBox.y; y < nScale * (szBox.cy / nScale) && strWrong.size() < 200; y++)
        {
            for (int x = ptBox.x; x < szBox.cx && strWrong.size() < 200; x++)
            {
                nCovered += plain.At(x, y) == clrBlue;
                bool bUniform = true;
                for (int dy = -c.nNear; dy <= c.nNear && bUniform; dy++)
                {
                    for (int dx = -c.nNear; dx <= c.nNear && bUniform; dx++)
                        bUniform = plain.At(x + dx, y + dy) == plain.At(x, y);
                }
                if (!bUniform)
                    continue;
                nCompared++;
                if (scaled.At(x, y) != plain.At(x, y))
                    strWrong += " (" + std::to_string(x) + ", " + std::to_string(y) + ")";
            }
        }
        EXPECT_EQ("", strWrong) << Narrow(lpszText);
        const int nBox = (szBox.cx - ptBox.x) * (nScale * (szBox.cy / nScale) - ptBox.y);
        EXPECT_GT(nCovered, 1000) << Narrow(lpszText) << ": the curve crosses the box";
        EXPECT_LT(nCovered, nBox * 9 / 10) << Narrow(lpszText) << ": the curve crosses the box";
        EXPECT_GT(nCompared, nBox * 9 / 10) << Narrow(lpszText);
    }
}

namespace
{
// The hosts' DCs far values are drawn into: plain, mirrored, and mapped to
// scale up or down as a printer's, its preview's or a thumbnail's are.
const CScaledHost anyHosts[] = {
    {"plain", 0, 1, 1},
    {"mirrored", LAYOUT_RTL, 1, 1},
    {"scaled 32:1", 0, 1, 32},
    {"mirrored and scaled 32:1", LAYOUT_RTL, 1, 32},
    {"shrinking 10:1", 0, 10, 1},
    {"mirrored and shrinking 1000:1", LAYOUT_RTL, 1000, 1},
};

// The pixels of the rectangle of the surface (its device pixels) that are
// not of the colour; "" when all are.
std::string PixelsNotOf(const DibSurface& surface, const RECT& rc, COLORREF clr)
{
    std::string strWrong;
    for (int y = rc.top; y < rc.bottom && strWrong.size() < 200; y++)
    {
        for (int x = rc.left; x < rc.right && strWrong.size() < 200; x++)
        {
            if (surface.At(x, y) != clr)
                strWrong += " (" + std::to_string(x) + ", " + std::to_string(y) + ")";
        }
    }
    return strWrong;
}
}

// A polygon whose corners lie near the limits of an int, with pens up to the
// widest an int holds: the draw ends in any DC, and the box (deep inside the
// polygon, some 447 million units from its nearest side) shows the pen where
// half the pen reaches that far, the fill where it does not.
TEST_F(FarValueDrawingTest, PolygonsWithFarCornersAndWidePensDrawWithinTheLimitInAnyDC)
{
    const struct
    {
        int nPen;
        COLORREF clrBox;
    } pens[] = {{2147483647, clrBlue}, {1000000000, clrBlue}, {800000000, clrRed}, {1000, clrRed}};
    // Far longer than these draws take, far shorter than the platform's
    // fill of an area as wide as the widest pen.
    const double dLimitSeconds = 2;
    for (const CScaledHost& host : anyHosts)
    {
        for (const auto& pen : pens)
        {
            const std::wstring strMarkup =
                L"<Polygon Points=\"-1000000000,-1000000000 1000000000,0 0,1000000000\" Fill=\"Red\" Stroke=\"Blue\" "
                L"StrokeThickness=\"" +
                std::to_wstring(pen.nPen) + L"\"/>";
            const std::string strWhere = "pen " + std::to_string(pen.nPen) + " in a " + host.pszName + " DC";
            DibSurface surface(szBox.cx + 20, szBox.cy + 20);
            MapAsTheHost(surface.GetDC(), host);
            EXPECT_LT(DrawInScaledBox(strMarkup, surface, host), dLimitSeconds) << strWhere;
            // Well inside the box, whichever way the host maps it.
            EXPECT_EQ("", PixelsNotOf(surface, {30, 30, 310, 190}, pen.clrBox)) << strWhere;
        }
    }
}

// A picture and a gradient reaching far past the box, drawn into DCs that
// shrink their logical units (a print preview, a thumbnail), where the box
// holds a hundred to a million times more logical units than device pixels:
// each shows where its layout puts it on the device, the picture's left half
// red (its right half the mask colour) up to its middle and bottom edge, the
// gradient with the colour of its column from red to blue, and nothing past
// them.
TEST_F(FarValueDrawingTest, PicturesAndGradientsInDCsThatShrinkShowWhereTheirLayoutPutsThem)
{
    const CScaledHost hosts[] = {
        {"shrinking 10:1", 0, 10, 1},
        {"shrinking 100:1", 0, 100, 1},
        {"mirrored and shrinking 100:1", LAYOUT_RTL, 100, 1},
        {"shrinking 1000:1", 0, 1000, 1},
    };
    // On the device, from the box's corner: the picture from 100 pixels
    // before it to 300 across and from 7000 above it to 120 down, its middle
    // at 100; the gradient from 7000 before it to 7000 past it across, to
    // 120 down.
    const int nBefore = 7000, nMiddle = 100, nBottom = 120;
    for (const CScaledHost& host : hosts)
    {
        const int n = host.nWindow;
        auto number = [](long long nValue) { return std::to_wstring(nValue); };
        const std::wstring strPicture = L"<Canvas><Image Source=\"res://MARKUPHALVES\" Canvas.Left=\"" +
                                        number(-1LL * nMiddle * n) + L"\" Canvas.Top=\"" + number(-1LL * nBefore * n) +
                                        L"\" Width=\"" + number(4LL * nMiddle * n) + L"\" Height=\"" +
                                        number(1LL * (nBefore + nBottom) * n) + L"\"/></Canvas>";
        const long long nGradientWidth = 2LL * nBefore * n;
        const std::wstring strGradient =
            L"<Canvas><StackPanel Canvas.Left=\"" + number(-1LL * nBefore * n) + L"\" Width=\"" +
            number(nGradientWidth) + L"\" Height=\"" + number(1LL * nBottom * n) +
            L"\"><StackPanel.Background><LinearGradientBrush StartPoint=\"0,0\" EndPoint=\"1,0\">"
            L"<GradientStop Color=\"Red\" Offset=\"0\"/><GradientStop Color=\"Blue\" Offset=\"1\"/>"
            L"</LinearGradientBrush></StackPanel.Background></StackPanel></Canvas>";
        // The surface's column of a column counted from the box's left.
        const bool bMirrored = (host.dwLayout & LAYOUT_RTL) != 0;
        auto column = [&](int x) { return bMirrored ? szBox.cx + 20 - 1 - (ptBox.x + x) : ptBox.x + x; };
        auto columns = [&](int xFrom, int xTo) {
            return bMirrored ? std::make_pair(column(xTo - 1), column(xFrom) + 1) : std::make_pair(column(xFrom), column(xTo));
        };
        {
            const std::string strWhere = std::string("the picture in a ") + host.pszName + " DC";
            DibSurface surface(szBox.cx + 20, szBox.cy + 20);
            MapAsTheHost(surface.GetDC(), host);
            EXPECT_LT(DrawInScaledBox(strPicture, surface, host), dHangSeconds) << strWhere;
            // Within a pixel of its edges either way.
            const auto inside = columns(0, nMiddle - 1), past = columns(nMiddle + 1, szBox.cx);
            EXPECT_EQ("", PixelsNotOf(surface, {inside.first, ptBox.y, inside.second, ptBox.y + nBottom - 1}, clrRed))
                << strWhere;
            EXPECT_EQ("", PixelsNotOf(surface, {past.first, ptBox.y, past.second, ptBox.y + szBox.cy}, dwSentinel))
                << strWhere;
            EXPECT_EQ("", PixelsNotOf(surface, {inside.first, ptBox.y + nBottom + 1, inside.second, ptBox.y + szBox.cy},
                                      dwSentinel))
                << strWhere;
        }
        {
            const std::string strWhere = std::string("the gradient in a ") + host.pszName + " DC";
            DibSurface surface(szBox.cx + 20, szBox.cy + 20);
            MapAsTheHost(surface.GetDC(), host);
            EXPECT_LT(DrawInScaledBox(strGradient, surface, host), dHangSeconds) << strWhere;
            std::string strWrong;
            for (int x = 0; x < szBox.cx && strWrong.size() < 200; x++)
            {
                // The colour of the column at the pixel's middle, within a
                // shade either way.
                const double t = ((nBefore + x + 0.5) * n) / static_cast<double>(nGradientWidth);
                const int nRed = static_cast<int>(255 * (1 - t)), nBlue = static_cast<int>(255 * t);
                for (int y = 0; y < nBottom - 1; y += 7)
                {
                    const COLORREF clr = surface.At(column(x), ptBox.y + y);
                    if (std::abs(GetRValue(clr) - nRed) > 1 || std::abs(GetBValue(clr) - nBlue) > 1 || GetGValue(clr) != 0)
                        strWrong += " (" + std::to_string(x) + ", " + std::to_string(y) + ")";
                }
                if (surface.At(column(x), ptBox.y + nBottom + 1) != dwSentinel)
                    strWrong += " below (" + std::to_string(x) + ")";
            }
            EXPECT_EQ("", strWrong) << strWhere;
        }
    }
}

// Figures painted row by row in DCs that shrink their logical units a
// hundred thousand times: the box holds millions of logical rows but two
// hundred device rows, and the draw ends as the device rows do; the pen covers the
// box, which lies well within half its width of each figure, or the fill of
// an ellipse far larger than the box.
TEST_F(FarValueDrawingTest, FiguresPaintedByRowsInADCThatShrinksDrawWithinTheLimit)
{
    const CScaledHost hosts[] = {
        {"shrinking 100000:1", 0, 100000, 1},
        {"mirrored and shrinking 100000:1", LAYOUT_RTL, 100000, 1},
    };
    const LPCWSTR figures[] = {
        L"<Canvas><Ellipse Width=\"100\" Height=\"60\" Stroke=\"Blue\" StrokeThickness=\"1000000000\"/></Canvas>",
        // Outlined near the box: an ellipse too large for the platform.
        L"<Canvas><Ellipse Canvas.Left=\"-100000000\" Canvas.Top=\"-100000000\" Width=\"200000000\" "
        L"Height=\"200000000\" Fill=\"Blue\"/></Canvas>",
        L"<Canvas><Line X1=\"-1000000000\" X2=\"1000000000\" Y2=\"1\" Stroke=\"Blue\" StrokeThickness=\"2000000000\"/>"
        L"</Canvas>",
        L"<Polygon Points=\"-1000000000,-1000000000 1000000000,0 0,1000000000\" Fill=\"Red\" Stroke=\"Blue\" "
        L"StrokeThickness=\"2147483647\"/>",
    };
    const double dLimitSeconds = 2;
    for (const CScaledHost& host : hosts)
    {
        for (const LPCWSTR lpszFigure : figures)
        {
            const std::string strWhere = Narrow(lpszFigure) + " in a " + host.pszName + " DC";
            DibSurface surface(szBox.cx + 20, szBox.cy + 20);
            MapAsTheHost(surface.GetDC(), host);
            EXPECT_LT(DrawInScaledBox(lpszFigure, surface, host), dLimitSeconds) << strWhere;
            EXPECT_EQ("", PixelsNotOf(surface, {ptBox.x, ptBox.y, ptBox.x + szBox.cx, ptBox.y + szBox.cy}, clrBlue))
                << strWhere;
        }
    }
}

// Lines of a thousand distinct glyphs in a font whose cells are some 2000
// device pixels tall that no cut leaves the platform where it draws them in
// place: supplementary ideographs alone (each a surrogate pair), letters
// the platform reorders (a Hebrew letter at the end), letters in a DC that
// reads right to left. Each draws in every DC as its share near the box
// does, far within the limit; in a plain DC the box shows the line's first
// characters as the platform draws them: pixel for pixel where it is cut,
// but for the pixels at the edges of glyphs filled from their outlines.
TEST_F(FarValueDrawingTest, LongLinesWithoutACutNearTheBoxDrawWithinTheLimitInEveryDC)
{
    const double dLimitSeconds = 1;
    auto pairs = [](UINT chFirst) {
        std::wstring str;
        for (UINT ch = chFirst - 0x10000; ch < chFirst - 0x10000 + 1000; ch++)
            str += {static_cast<wchar_t>(0xD800 + (ch >> 10)), static_cast<wchar_t>(0xDC00 + (ch & 0x3FF))};
        return str;
    };
    // Latin, Cyrillic and Greek letters.
    std::wstring strLetters;
    for (const auto& range : {std::make_pair(0x100, 0x250), std::make_pair(0x400, 0x500),
                              std::make_pair(0x1E00, 0x1F00), std::make_pair(0x1F00, 0x1FF0)})
    {
        for (int ch = range.first; ch < range.second && strLetters.size() < 1000; ch++)
            strLetters += static_cast<wchar_t>(ch);
    }
    UINT chIdeograph = 0x20000;
    for (const auto& c : hostsOfTallCells)
    {
        const int nCase = static_cast<int>(&c - hostsOfTallCells);
        const struct
        {
            const char* pszWhat;
            std::wstring strLine;
            UINT nAlign;
            // The first characters that show in the box, and how near the
            // edges of their glyphs pixels may differ.
            size_t nFirst;
            int nNear;
        } lines[] = {
            {"supplementary ideographs", pairs(chIdeograph), TA_TOP | TA_LEFT, 6, 0},
            {"letters and a Hebrew one", strLetters + L"\u05d0", TA_TOP | TA_LEFT, 3, 1},
            {"letters read right to left", strLetters, TA_TOP | TA_LEFT | TA_RTLREADING, 0, 1},
        };
        chIdeograph += 1000;
        for (const auto& line : lines)
        {
            const std::string strWhere = std::string(line.pszWhat) + " in a " + c.host.pszName + " DC";
            // A size of its own for each line: the platform keeps the glyphs
            // it rasterised.
            const int nSize = c.nSize - (3 * nCase + static_cast<int>(&line - lines)) * c.nSize / 400;
            const int nLeft = -20 * nSize / 1690, nTop = -800 * nSize / 1690;
            DibSurface surface(szBox.cx + 20, szBox.cy + 20), reference(szBox.cx + 20, szBox.cy + 20);
            MapAsTheHost(surface.GetDC(), c.host);
            ::SetTextAlign(surface.GetDC(), line.nAlign);
            EXPECT_LT(DrawInScaledBox(TextAt(nLeft, nTop, nSize, line.strLine.c_str()), surface, c.host),
                      dLimitSeconds)
                << strWhere;
            if (c.host.nWindow != 1 || c.host.nViewport != 1 || c.host.dwLayout || line.nFirst == 0)
                continue;
            const RECT rcBox = {ptBox.x, ptBox.y, ptBox.x + szBox.cx, ptBox.y + szBox.cy};
            DrawLineAsThePlatform(reference.GetDC(), rcBox, ptBox.x + nLeft, ptBox.y + nTop, nSize,
                                  line.strLine.substr(0, line.nFirst));
            std::string strWrong;
            int nCovered = 0;
            for (int y = ptBox.y + 1; y < ptBox.y + szBox.cy - 1 && strWrong.size() < 200; y++)
            {
                for (int x = ptBox.x + 1; x < ptBox.x + szBox.cx - 1 && strWrong.size() < 200; x++)
                {
                    bool bUniform = true;
                    for (int dy = -line.nNear; dy <= line.nNear && bUniform; dy++)
                    {
                        for (int dx = -line.nNear; dx <= line.nNear && bUniform; dx++)
                            bUniform = reference.At(x + dx, y + dy) == reference.At(x, y);
                    }
                    nCovered += reference.At(x, y) == clrBlue;
                    if (bUniform && surface.At(x, y) != reference.At(x, y))
                        strWrong += " (" + std::to_string(x) + ", " + std::to_string(y) + ")";
                }
            }
            EXPECT_EQ("", strWrong) << strWhere;
            EXPECT_GT(nCovered, 1000) << strWhere << ": the first characters show in the box";
        }
    }
}

// A gradient and a picture drawn in DCs that shrink their logical units,
// also where their edges fall on half device pixels (2:1): they cover the
// device pixels a solid fill of the same rectangle covers, so they meet the
// fills beside them without a gap or an overlap.
TEST_F(FarValueDrawingTest, GradientsAndPicturesInDCsThatShrinkCoverThePixelsOfASolidFill)
{
    const CScaledHost hosts[] = {
        {"shrinking 2:1", 0, 2, 1},
        {"mirrored and shrinking 2:1", LAYOUT_RTL, 2, 1},
        {"shrinking 3:1", 0, 3, 1},
        {"mirrored and shrinking 7:1", LAYOUT_RTL, 7, 1},
    };
    const struct
    {
        LPCWSTR lpszPlace;
        bool bPictureInPart;
    } places[] = {
        {L"Canvas.Left=\"17\" Canvas.Top=\"23\" Width=\"401\" Height=\"203\"", false},
        {L"Canvas.Left=\"-700000\" Canvas.Top=\"13\" Width=\"700947\" Height=\"301\"", true},
        {L"Canvas.Left=\"101\" Canvas.Top=\"-400000\" Width=\"333\" Height=\"400421\"", true},
    };
    const std::wstring strGradient = L"><Rectangle.Fill><LinearGradientBrush><GradientStop Color=\"Red\" Offset=\"0\"/>"
                                      L"<GradientStop Color=\"Red\" Offset=\"1\"/></LinearGradientBrush></Rectangle.Fill>"
                                      L"</Rectangle></Canvas>";
    for (const CScaledHost& host : hosts)
    {
        for (const auto& place : places)
        {
            auto draw = [&](const std::wstring& strMarkup, DibSurface& surface) {
                MapAsTheHost(surface.GetDC(), host);
                DrawInScaledBox(strMarkup, surface, host);
            };
            const std::wstring strPlace = place.lpszPlace;
            DibSurface solid(szBox.cx + 20, szBox.cy + 20);
            draw(L"<Canvas><Rectangle " + strPlace + L" Fill=\"Red\"/></Canvas>", solid);
            std::vector<std::pair<std::string, std::wstring>> fills = {
                {"gradient", L"<Canvas><Rectangle " + strPlace + strGradient}};
            if (place.bPictureInPart)
                fills.push_back({"picture", L"<Canvas><Image Source=\"res://MARKUPPICTURE\" " + strPlace + L"/></Canvas>"});
            for (const auto& fill : fills)
            {
                DibSurface surface(szBox.cx + 20, szBox.cy + 20);
                draw(fill.second, surface);
                std::string strWrong;
                for (int y = 0; y < szBox.cy + 20 && strWrong.size() < 200; y++)
                {
                    for (int x = 0; x < szBox.cx + 20 && strWrong.size() < 200; x++)
                    {
                        if ((surface.At(x, y) == clrRed) != (solid.At(x, y) == clrRed))
                            strWrong += " (" + std::to_string(x) + ", " + std::to_string(y) + ")";
                    }
                }
                EXPECT_EQ("", strWrong) << fill.first << " at " << Narrow(strPlace) << " in a " << host.pszName << " DC";
            }
        }
    }
}
