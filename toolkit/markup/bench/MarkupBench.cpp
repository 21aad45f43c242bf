// Building, laying out, drawing and releasing markup: nesting depth (with a
// style or a resource from the root reached from every level), a document of
// many elements, many siblings, wrapped words and many runs in one text
// block, and small documents of far values (pens, sizes, font sizes, corners,
// DCs that scale far up or down) drawn into a host's box. Prints its figures; asserts nothing. A document's figures stand
// beside a plain XML parse of the same text where the benchmark was built
// with pugixml.
//   markup_bench [scale [cold]]  (scale 1, the default: the sizes below; 0.1 a tenth
//                                of them; cold: without touching the heap's pages first)
#include "BenchSupport.h"
#include "ZMRMarkupFacade.h"

#include <windows.h>

#ifdef MARKUP_BENCH_PUGIXML
#include <pugixml.hpp>
#endif

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace
{

// A 32-bit bitmap to draw into.
class Surface
{
public:
    Surface(int cx, int cy) : m_hDC(CreateCompatibleDC(nullptr))
    {
        BITMAPINFO bmi{};
        bmi.bmiHeader.biSize = sizeof bmi.bmiHeader;
        bmi.bmiHeader.biWidth = cx;
        bmi.bmiHeader.biHeight = -cy;
        bmi.bmiHeader.biPlanes = 1;
        bmi.bmiHeader.biBitCount = 32;
        void* pBits = nullptr;
        m_hBitmap = CreateDIBSection(m_hDC, &bmi, DIB_RGB_COLORS, &pBits, nullptr, 0);
        m_hOld = SelectObject(m_hDC, m_hBitmap);
    }
    ~Surface()
    {
        SelectObject(m_hDC, m_hOld);
        DeleteObject(m_hBitmap);
        DeleteDC(m_hDC);
    }
    HDC GetDC() const { return m_hDC; }

private:
    HDC m_hDC;
    HBITMAP m_hBitmap;
    HGDIOBJ m_hOld;
};

struct Timing
{
    double build = 0, layout = 0, draw = 0, release = 0;
    bool built = false;
};

// Builds the text, measures it within the width, draws it and lets the tree
// go; the best of the given runs.
Timing Run(const std::wstring& markup, int nWidth, int runs)
{
    Timing best{1e9, 1e9, 1e9, 1e9, false};
    Surface surface(nWidth, 600);
    for (int i = 0; i < runs; i++)
    {
        CZMRMarkupContext* pContext = NewMarkupContext(nullptr);
        double t0 = bench::Now();
        CZMRMarkupUIElement* pTree = BuildMarkupTree(pContext, markup.c_str());
        double t1 = bench::Now();
        if (!pTree)
        {
            DropMarkupContext(&pContext);
            return Timing{};
        }
        MeasureMarkupTree(pTree, nWidth, 0x40000000);
        double t2 = bench::Now();
        RECT rc = {0, 0, nWidth, 600};
        DrawMarkupTree(pTree, surface.GetDC(), &rc);
        double t3 = bench::Now();
        DropMarkupTree(&pTree);
        DropMarkupContext(&pContext);
        double t4 = bench::Now();
        best.build = std::min(best.build, t1 - t0);
        best.release = std::min(best.release, t4 - t3);
        best.layout = std::min(best.layout, t2 - t1);
        best.draw = std::min(best.draw, t3 - t2);
        best.built = true;
    }
    return best;
}

void Print(const char* pszWhat, const Timing& t)
{
    if (!t.built)
    {
        std::printf("  %-34s not built\n", pszWhat);
        return;
    }
    std::printf("  %-34s build %9.2f ms  layout %9.2f ms  draw %8.2f ms  total %9.2f ms  release %8.2f ms\n",
                pszWhat, t.build * 1000, t.layout * 1000, t.draw * 1000, (t.build + t.layout + t.draw) * 1000,
                t.release * 1000);
}

// The best time of a plain XML parse of the same wide text; 0 without the
// parser or when it refuses the text.
double PlainParse(const std::wstring& markup, int runs)
{
#ifdef MARKUP_BENCH_PUGIXML
    double best = 1e9;
    for (int i = 0; i < runs; i++)
    {
        pugi::xml_document doc;
        const double t0 = bench::Now();
        const pugi::xml_parse_result result = doc.load_buffer(markup.data(), markup.size() * sizeof(wchar_t),
                                                              pugi::parse_default, pugi::encoding_wchar);
        const double t1 = bench::Now();
        if (!result)
            return 0;
        best = std::min(best, t1 - t0);
    }
    return best;
#else
    (void)markup;
    (void)runs;
    return 0;
#endif
}

void PrintBesideParse(const Timing& t, double parse)
{
    if (!t.built)
        return;
    if (parse <= 0)
    {
        std::printf("  %-34s not built (scripts/setup.sh builds the parser)\n", "plain XML parse");
        return;
    }
    std::printf("  %-34s %9.3f ms  whole / parse %.0f\n", "plain XML parse of the same text", parse * 1000,
                (t.build + t.layout + t.draw) / parse);
}

// Panels nested n deep, each with a resource of its own and a text at the bottom.
std::wstring Nested(int n)
{
    std::wstring s;
    for (int i = 0; i < n; i++)
        s += L"<StackPanel><StackPanel.Resources><SolidColorBrush x:Key=\"b" + std::to_wstring(i) +
             L"\" Color=\"Red\"/></StackPanel.Resources>";
    s += L"<TextBlock>deep</TextBlock>";
    for (int i = 0; i < n; i++)
        s += L"</StackPanel>";
    return s;
}

// Panels nested n deep under a root whose resources hold what every level
// uses: a style for the panels, or a brush each panel's background names.
std::wstring NestedUnderRoot(int n, bool bStyle)
{
    std::wstring s = bStyle ? L"<StackPanel><StackPanel.Resources><Style TargetType=\"StackPanel\"/>"
                              L"</StackPanel.Resources>"
                            : L"<StackPanel><StackPanel.Resources><SolidColorBrush x:Key=\"b\" Color=\"Red\"/>"
                              L"</StackPanel.Resources>";
    for (int i = 0; i < n; i++)
        s += bStyle ? L"<StackPanel>" : L"<StackPanel Background=\"{StaticResource b}\">";
    s += L"<TextBlock>deep</TextBlock>";
    for (int i = 0; i <= n; i++)
        s += L"</StackPanel>";
    return s;
}

// n texts side by side in one panel.
std::wstring Flat(int n)
{
    std::wstring s = L"<StackPanel>";
    for (int i = 0; i < n; i++)
        s += L"<TextBlock>x</TextBlock>";
    return s + L"</StackPanel>";
}

// A page of rows: a border holding a panel with two texts, four elements a row.
std::wstring Document(int nElements)
{
    std::wstring s = L"<StackPanel>";
    for (int i = 0; i + 4 <= nElements - 1; i += 4)
        s += L"<Border BorderBrush=\"Gray\" BorderThickness=\"1\"><StackPanel Orientation=\"Horizontal\">"
             L"<TextBlock Foreground=\"Blue\">Row " + std::to_wstring(i / 4) +
             L"</TextBlock><TextBlock Margin=\"4,0,0,0\">a line of plain text</TextBlock></StackPanel></Border>";
    return s + L"</StackPanel>";
}

std::wstring Words(int n)
{
    static const wchar_t* words[] = {L"alpha", L"be", L"gamma", L"delta", L"epsilonic", L"zeta", L"eta", L"theta"};
    std::wstring s = L"<TextBlock TextWrapping=\"Wrap\">";
    for (int i = 0; i < n; i++)
    {
        s += words[i % 8];
        s += L' ';
    }
    return s + L"</TextBlock>";
}

std::wstring Runs(int n)
{
    std::wstring s = L"<TextBlock TextWrapping=\"Wrap\">";
    for (int i = 0; i < n; i++)
        s += (i % 2 ? L"<Run Foreground=\"Red\">run " : L"<Run>run ") + std::to_wstring(i) + L" </Run>";
    return s + L"</TextBlock>";
}

// A small document measured unbounded, as a label or a tooltip measures it,
// and drawn into a host's box of 320 x 200 device pixels, in a DC that maps
// nWindow logical units to nViewport device pixels (as a printer's may); the
// best of the given runs (the platform keeps the glyphs it drew for later
// runs in the same font).
Timing RunInBox(const std::wstring& markup, int runs, int nViewport = 1, int nWindow = 1, DWORD dwLayout = 0)
{
    Timing best{1e9, 1e9, 1e9, 1e9, false};
    Surface surface(320, 200);
    SetLayout(surface.GetDC(), dwLayout);
    if (nViewport != nWindow)
    {
        SetMapMode(surface.GetDC(), MM_ANISOTROPIC);
        SetWindowExtEx(surface.GetDC(), nWindow, nWindow, nullptr);
        SetViewportExtEx(surface.GetDC(), nViewport, nViewport, nullptr);
    }
    for (int i = 0; i < runs; i++)
    {
        CZMRMarkupContext* pContext = NewMarkupContext(nullptr);
        CZMRMarkupUIElement* pTree = BuildMarkupTree(pContext, markup.c_str());
        DropMarkupContext(&pContext);
        if (!pTree)
            return Timing{};
        const double t0 = bench::Now();
        MeasureMarkupTree(pTree, 0x7FFFFFFF, 0x7FFFFFFF);
        const double t1 = bench::Now();
        RECT rc = {0, 0, MulDiv(320, nWindow, nViewport), MulDiv(200, nWindow, nViewport)};
        DrawMarkupTree(pTree, surface.GetDC(), &rc);
        const double t2 = bench::Now();
        DropMarkupTree(&pTree);
        best.build = 0;
        best.release = 0;
        best.layout = std::min(best.layout, t1 - t0);
        best.draw = std::min(best.draw, t2 - t1);
        best.built = true;
    }
    return best;
}

void PrintInBox(const char* pszWhat, const Timing& t)
{
    if (!t.built)
        std::printf("  %-44s not built\n", pszWhat);
    else
        std::printf("  %-44s layout %9.2f ms  draw %9.2f ms\n", pszWhat, t.layout * 1000, t.draw * 1000);
}

int Scaled(double scale, int n)
{
    return std::max(1, int(n * scale));
}

// Grows the C heap by about that many bytes before anything is measured and
// keeps a block past them, so that the room the trees use later stays
// committed. Under Wine here the heap gives a tree's pages back when the tree
// goes, and touching a page again costs about as much as building a few
// elements: above the size the heap happens to keep, every run pays that
// again and the figures grow with the host's page faults, not with the build.
void PrimeHeap(size_t nBytes)
{
    std::vector<void*> blocks(nBytes / 64);
    for (void*& p : blocks)
        p = std::malloc(64);
    static void* s_pKept = std::malloc(64);
    (void)s_pKept;
    for (void* p : blocks)
        std::free(p);
}
} // namespace

int wmain(int argc, wchar_t** argv)
{
    const double scale = argc > 1 ? std::max(0.001, _wtof(argv[1])) : 1.0;
    const bool bCold = argc > 2 && wcscmp(argv[2], L"cold") == 0;
    if (!bCold)
        PrimeHeap(static_cast<size_t>(std::max(1.0, scale) * (32 << 20)));
    std::printf("markup (best of the runs; widths 400 px; %s):\n",
                bCold ? "cold: pages the heap gave back are touched again"
                      : "the heap's pages touched beforehand, \"cold\" measures without");
    for (int depth : {100, 1000, 3000})
    {
        const int n = Scaled(scale, depth);
        char what[64];
        std::snprintf(what, sizeof what, "nesting depth %d", n);
        Print(what, Run(Nested(n), 400, 3));
    }
    for (bool bStyle : {true, false})
        for (int depth : {1000, 3000})
        {
            const int n = Scaled(scale, depth);
            char what[64];
            std::snprintf(what, sizeof what, "depth %d, %s", n, bStyle ? "a style at the root" : "a root resource");
            Print(what, Run(NestedUnderRoot(n, bStyle), 400, 3));
        }
    for (int count : {2000, 8000})
    {
        const int n = Scaled(scale, count);
        char what[64];
        std::snprintf(what, sizeof what, "document of %d elements", n);
        const std::wstring text = Document(n);
        const Timing t = Run(text, 400, 3);
        Print(what, t);
        PrintBesideParse(t, PlainParse(text, 20));
    }
    for (int count : {8000, 32000})
    {
        const int n = Scaled(scale, count);
        char what[64];
        std::snprintf(what, sizeof what, "%d texts in one panel", n);
        Print(what, Run(Flat(n), 400, 3));
    }
    {
        const int n = Scaled(scale, 12000);
        char what[64];
        std::snprintf(what, sizeof what, "%d wrapped words", n);
        Print(what, Run(Words(n), 400, 1));
    }
    {
        const int n = Scaled(scale, 5000);
        char what[64];
        std::snprintf(what, sizeof what, "%d runs", n);
        Print(what, Run(Runs(n), 400, 1));
    }
    // Numbers no screen needs: each document is one element, whatever the scale.
    std::wstring strRightToLeft = L"<Canvas><TextBlock Canvas.Left=\"-100\" Canvas.Top=\"-5000\" FontSize=\"10000\">ab";
    for (int i = 0; i < 400; i++)
        strRightToLeft += static_cast<wchar_t>(0x05D0 + i % 27);
    strRightToLeft += L"</TextBlock></Canvas>";
    std::wstring strIdeographs = L"<Canvas><TextBlock Canvas.Left=\"-20000\" FontSize=\"1690\">";
    for (wchar_t ch = 0x4E00; ch < 0x9FA0; ch += 3)
        strIdeographs += ch;
    strIdeographs += L"</TextBlock></Canvas>";
    // A lead the platform shapes, then 1000 ideographs no other line draws
    // (the platform keeps the glyphs it rasterised).
    wchar_t chFirst = 0xA000;
    auto distinctGlyphs = [&chFirst](const wchar_t* pszLead, int nSize = 1690) {
        std::wstring str = L"<TextBlock FontSize=\"" + std::to_wstring(nSize) + L"\">" + pszLead;
        for (int i = 0; i < 1000; i++)
            str += static_cast<wchar_t>(--chFirst);
        return str + L"</TextBlock>";
    };
    const std::wstring strMarkIdeographs = distinctGlyphs(L"\u0301");
    const std::wstring strMarkIdeographsMirrored = distinctGlyphs(L"\u0301");
    const std::wstring strMarkIdeographsScaled = distinctGlyphs(L"\u0301");
    const std::wstring strMarkIdeographsShrunk = distinctGlyphs(L"\u0301");
    // Cells of some 2000 device pixels in those DCs.
    const std::wstring strMarkIdeographsScaledTall = distinctGlyphs(L"\u0301", 845);
    const std::wstring strMarkIdeographsShrunkTall = distinctGlyphs(L"\u0301", 16900);
    const std::wstring strPairIdeographs = distinctGlyphs(L"\xD840\xDC00");
    const std::wstring strJamoIdeographs = distinctGlyphs(L"\u1100\u1161");
    auto farPolygon = [](const wchar_t* pszPen) {
        return std::wstring(L"<Polygon Points=\"-1000000000,-1000000000 1000000000,0 0,1000000000\" Fill=\"Red\" "
                            L"Stroke=\"Blue\" StrokeThickness=\"") +
               pszPen + L"\"/>";
    };
    const std::wstring strFarPolygon = farPolygon(L"2147483647"), strFarPolygonNarrower = farPolygon(L"1000000000");
    // Lines no cut near the box leaves the platform: supplementary
    // ideographs alone, and letters it reorders.
    std::wstring strPairsAlone = L"<TextBlock FontSize=\"1690\">";
    for (UINT ch = 0x21000 - 0x10000; ch < 0x21000 - 0x10000 + 1000; ch++)
        strPairsAlone += {static_cast<wchar_t>(0xD800 + (ch >> 10)), static_cast<wchar_t>(0xDC00 + (ch & 0x3FF))};
    strPairsAlone += L"</TextBlock>";
    std::wstring strLettersReordered = L"<TextBlock FontSize=\"1690\">";
    for (wchar_t ch = 0x100; ch < 0x250; ch++)
        strLettersReordered += ch;
    for (wchar_t ch = 0x1E00; ch < 0x1FF0; ch++)
        strLettersReordered += ch;
    strLettersReordered += L"\u05d0</TextBlock>";
    std::printf("far values (each drawn once, into a box of 320 x 200):\n");
    const struct
    {
        const char* pszWhat;
        const wchar_t* pszMarkup;
        int nViewport = 1, nWindow = 1;
        DWORD dwLayout = 0;
    } farValues[] = {
        {"ellipse 100 x 60, pen 1024", L"<Ellipse Width=\"100\" Height=\"60\" Stroke=\"Red\" StrokeThickness=\"1024\"/>"},
        {"ellipse 2000 x 1000, pen 1024",
         L"<Ellipse Width=\"2000\" Height=\"1000\" Stroke=\"Red\" StrokeThickness=\"1024\"/>"},
        {"ellipse 100 x 60, pen 1000000",
         L"<Canvas><Ellipse Width=\"100\" Height=\"60\" Stroke=\"Red\" StrokeThickness=\"1000000\"/></Canvas>"},
        {"ellipse 3000 x 2000, pen 32000",
         L"<Canvas><Ellipse Width=\"3000\" Height=\"2000\" Stroke=\"Red\" StrokeThickness=\"32000\"/></Canvas>"},
        {"circle 16000, pen 16000",
         L"<Canvas><Ellipse Canvas.Left=\"-8000\" Canvas.Top=\"-8000\" Width=\"16000\" Height=\"16000\" "
         L"Fill=\"Blue\" Stroke=\"Red\" StrokeThickness=\"16000\"/></Canvas>"},
        {"text of 62 characters, font size 1690",
         L"<TextBlock FontSize=\"1690\">ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789</TextBlock>"},
        {"text of 62 characters, font size 2048",
         L"<TextBlock FontSize=\"2048\">ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789</TextBlock>"},
        {"text AB, font size 9999", L"<TextBlock FontSize=\"9999\">AB</TextBlock>"},
        {"text AB, font size 30000", L"<TextBlock FontSize=\"30000\">AB</TextBlock>"},
        {"text of 16 letters, font size 30000", L"<TextBlock FontSize=\"30000\">ABCDEFGHIJKLMNOP</TextBlock>"},
        {"text HI, font size 65535", L"<TextBlock FontSize=\"65535\">HI</TextBlock>"},
        {"ellipse 200 x 200, pen 1024, DC scaled 32:1",
         L"<Ellipse Width=\"200\" Height=\"200\" Stroke=\"Red\" StrokeThickness=\"1024\"/>", 32, 1},
        {"ellipse 100000 x 100000, fill, DC scaled 32:1",
         L"<Canvas><Ellipse Canvas.Left=\"-50000\" Canvas.Top=\"-50000\" Width=\"100000\" Height=\"100000\" "
         L"Fill=\"Blue\"/></Canvas>",
         32, 1},
        {"ellipse 2600 x 1560, pen 1000000, DC scaled 1:26",
         L"<Canvas><Ellipse Width=\"2600\" Height=\"1560\" Stroke=\"Red\" StrokeThickness=\"1000000\"/></Canvas>", 1,
         26},
        {"ellipse 100 x 60, pen 100000000, DC scaled 1:1000",
         L"<Canvas><Ellipse Width=\"100\" Height=\"60\" Stroke=\"Red\" StrokeThickness=\"100000000\"/></Canvas>", 1,
         1000},
        {"ellipse 200000000 x 200000000, fill, DC scaled 1:10000",
         L"<Canvas><Ellipse Canvas.Left=\"-100000000\" Canvas.Top=\"-100000000\" Width=\"200000000\" "
         L"Height=\"200000000\" Fill=\"Blue\"/></Canvas>",
         1, 10000},
        {"line 2000000000 long, pen 2000 painted by rows, DC scaled 1:1000",
         L"<Canvas><Line X1=\"-1000000000\" Y1=\"3\" X2=\"1000000000\" Y2=\"4\" Stroke=\"Blue\" "
         L"StrokeThickness=\"2000\"/></Canvas>",
         1, 1000},
        {"polygon with far corners, pen 2147483647", strFarPolygon.c_str()},
        {"polygon with far corners, pen 1000000000", strFarPolygonNarrower.c_str()},
        {"polygon with far corners, pen 2147483647, DC scaled 32:1", strFarPolygon.c_str(), 32, 1},
        {"polygon with far corners, pen 2147483647, DC scaled 1:1000", strFarPolygon.c_str(), 1, 1000},
        {"gradient 1400000 x 20000, DC scaled 1:100",
         L"<Canvas><StackPanel Canvas.Left=\"-700000\" Width=\"1400000\" Height=\"20000\"><StackPanel.Background>"
         L"<LinearGradientBrush StartPoint=\"0,0\" EndPoint=\"1,0\"><GradientStop Color=\"Red\" Offset=\"0\"/>"
         L"<GradientStop Color=\"Blue\" Offset=\"1\"/></LinearGradientBrush></StackPanel.Background></StackPanel>"
         L"</Canvas>",
         1, 100},
        {"text of 400 right-to-left letters, font size 10000", strRightToLeft.c_str()},
        {"a mark, 1000 ideographs, font size 1690", strMarkIdeographs.c_str()},
        {"the same, DC mirrored", strMarkIdeographsMirrored.c_str(), 1, 1, LAYOUT_RTL},
        {"the same, DC scaled 2:1", strMarkIdeographsScaled.c_str(), 2, 1},
        {"the same, DC scaled 1:10", strMarkIdeographsShrunk.c_str(), 1, 10},
        {"the same at 845, DC scaled 2:1", strMarkIdeographsScaledTall.c_str(), 2, 1},
        {"the same at 16900, DC scaled 1:10", strMarkIdeographsShrunkTall.c_str(), 1, 10},
        {"a surrogate pair, 1000 ideographs, size 1690", strPairIdeographs.c_str()},
        {"jamo, 1000 ideographs, font size 1690", strJamoIdeographs.c_str()},
        {"1000 supplementary ideographs alone, size 1690", strPairsAlone.c_str()},
        {"832 letters, then a Hebrew one, size 1690", strLettersReordered.c_str()},
        {"text of 6997 ideographs, font size 1690", strIdeographs.c_str()},
    };
    for (const auto& value : farValues)
        PrintInBox(value.pszWhat, RunInBox(value.pszMarkup, 1, value.nViewport, value.nWindow, value.dwLayout));
    return 0;
}
