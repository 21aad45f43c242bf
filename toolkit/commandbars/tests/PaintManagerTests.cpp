// The paint manager's shared data: the current manager and its themes, the
// colour table, fonts, metrics and switches.
#include "TestTheme.h"
#include "StartTestProcess.h"
#include "CZMRColorManager.h"
#include "ColourCallChecks.h"
#include "CZMRBrushDC.h"
#include "CZMRDrawHelpers.h"
#include "CZMRIconHandle.h"
#include "CZMRImageManager.h"
#include "CZMRNonClientMetrics.h"
#include "CZMRPenDC.h"
#include "CZMRResourceManager.h"
#include "CZMRShadowManager.h"
#include "CZMRControlGalleryPaintManager.h"
#include "CZMRSliderPaintManager.h"
#include <gtest/gtest.h>
#include <cstdlib>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace
{
// System colours the tests choose in place of the system's.
const COLORREF* g_pSysColors = nullptr;
// Reads the array that g_pSysColors points at, with no bounds check. Point it at a table with an
// entry for every index the colour manager asks for before this function is installed. The
// colour-table test does this with its two 30-entry arrays.
COLORREF FakeSysColor(int nIndex) { return g_pSysColors[nIndex]; }

// Every test starts and ends without a current paint manager and with the
// colour manager reading the system again.
class PaintManagerTest : public ::testing::Test
{
protected:
    // Clears any manager that an earlier test left current, so each test starts from the Default
    // theme state it sets up itself.
    void SetUp() override { CZMRPaintManager::Done(); }
    void TearDown() override
    {
        // Releases the current manager first, so it is not left holding colours read through the
        // fake system colours that are removed next.
        CZMRPaintManager::Done();
        CZMRColorManager* pColorManager = GetColorManager();
        // The fake function is removed before RefreshSystemColors. g_pSysColors may still point at
        // a test's local array, which is gone once that test returns.
        pColorManager->m_pfnGetSysColor = nullptr;
        pColorManager->m_nChosenTheme = CZMRColorManager::systemThemeAuto;
        pColorManager->m_bIgnoreSystemTheme = FALSE;
        // Re-reads the real system colours, now that the fake source, the chosen scheme and the
        // ignore switch are back to their automatic values.
        RefreshSystemColors();
    }
};

// The first font family installed whose name has letters.
std::wstring InstalledFace()
{
    // Stays empty if no family passes the filter below, and the PreferredFace test then stops at
    // its first assertion.
    std::wstring strFace;
    LOGFONTW lf = {};
    lf.lfCharSet = DEFAULT_CHARSET;
    // A screen DC is enough for enumeration. It is released after EnumFontFamiliesExW, whichever
    // way the callback stops.
    HDC hDC = ::GetDC(nullptr);
    ::EnumFontFamiliesExW(
        hDC, &lf,
        [](const LOGFONTW* plf, const TEXTMETRICW*, DWORD, LPARAM lParam) -> int {
            // The callback returns 1 to keep enumerating and 0 to stop at the first fit. It skips
            // vertical faces (those starting with '@') and names that do not start with an
            // upper-case letter. That way, lower-casing the result always changes it, which
            // PreferredFace relies on.
            std::wstring strName = plf->lfFaceName;
            if (strName.empty() || strName[0] == L'@' || !::IsCharAlphaW(strName[0]) || !::IsCharUpperW(strName[0]))
                return 1;
            *reinterpret_cast<std::wstring*>(lParam) = strName;
            return 0;
        },
        reinterpret_cast<LPARAM>(&strFace), 0);
    ::ReleaseDC(nullptr, hDC);
    return strFace;
}

// Reports the face name the font was created with, taken from its LOGFONT rather than from the
// device.
std::wstring FaceOf(const CFont& font)
{
    LOGFONT lf = {};
    font.GetLogFont(&lf);
    return lf.lfFaceName;
}
}

// ---------------------------------------------------------------- colours

TEST_F(PaintManagerTest, ColourTableForFixedSystemColours)
{
    // Entries 1 to 29 are the system colours; the two schemes differ in
    // face, shadow, window, highlight, grey text and button text. The dark
    // one moves colours 30 and 35 and pushes several shades away from their
    // references, darker and lighter.
    COLORREF classic[30] = {0,
        RGB(58, 110, 165), RGB(10, 36, 106), RGB(128, 128, 128), RGB(212, 208, 200), RGB(255, 255, 255),
        RGB(0, 0, 0), RGB(0, 0, 0), RGB(0, 0, 0), RGB(255, 255, 255), RGB(212, 208, 200),
        RGB(212, 208, 200), RGB(128, 128, 128), RGB(10, 36, 106), RGB(255, 255, 255), RGB(212, 208, 200),
        RGB(128, 128, 128), RGB(128, 128, 128), RGB(0, 0, 0), RGB(212, 208, 200), RGB(255, 255, 255),
        RGB(64, 64, 64), RGB(212, 208, 200), RGB(0, 0, 0), RGB(255, 255, 225), RGB(181, 181, 181),
        RGB(0, 0, 128), RGB(166, 202, 240), RGB(192, 192, 192), RGB(49, 106, 197)};
    // The dark scheme starts as a copy of the classic one, so it differs only in the six system
    // colours set below.
    COLORREF dark[30];
    std::copy(classic, classic + 30, dark);
    dark[COLOR_WINDOW] = RGB(255, 255, 255);
    dark[COLOR_BTNFACE] = RGB(64, 64, 64);
    dark[COLOR_BTNSHADOW] = RGB(32, 32, 32);
    dark[COLOR_GRAYTEXT] = RGB(0, 0, 0);
    dark[COLOR_BTNTEXT] = RGB(255, 255, 255);
    dark[COLOR_HIGHLIGHT] = RGB(0, 120, 215);

    // One row per table entry, with the value expected under each scheme. Most derived rows track
    // a system colour. For example, entry 22 is face plus 15 per channel in both schemes (212 to
    // 227 classic, 64 to 79 dark), and entries 51, 55 and 56 equal face.
    struct Entry
    {
        int nIndex;
        COLORREF clrClassic, clrDark;
    } entries[] = {
        {0, RGB(0, 0, 0), RGB(0, 0, 0)},
        {1, RGB(58, 110, 165), RGB(58, 110, 165)},
        {2, RGB(10, 36, 106), RGB(10, 36, 106)},
        {3, RGB(128, 128, 128), RGB(128, 128, 128)},
        {4, RGB(212, 208, 200), RGB(212, 208, 200)},
        {5, RGB(255, 255, 255), RGB(255, 255, 255)},
        {6, RGB(0, 0, 0), RGB(0, 0, 0)},
        {7, RGB(0, 0, 0), RGB(0, 0, 0)},
        {8, RGB(0, 0, 0), RGB(0, 0, 0)},
        {9, RGB(255, 255, 255), RGB(255, 255, 255)},
        {10, RGB(212, 208, 200), RGB(212, 208, 200)},
        {11, RGB(212, 208, 200), RGB(212, 208, 200)},
        {12, RGB(128, 128, 128), RGB(128, 128, 128)},
        {13, RGB(10, 36, 106), RGB(0, 120, 215)},
        {14, RGB(255, 255, 255), RGB(255, 255, 255)},
        {15, RGB(212, 208, 200), RGB(64, 64, 64)},
        {16, RGB(128, 128, 128), RGB(32, 32, 32)},
        {17, RGB(128, 128, 128), RGB(0, 0, 0)},
        {18, RGB(0, 0, 0), RGB(255, 255, 255)},
        {19, RGB(212, 208, 200), RGB(212, 208, 200)},
        {20, RGB(255, 255, 255), RGB(255, 255, 255)},
        {21, RGB(64, 64, 64), RGB(64, 64, 64)},
        {22, RGB(227, 223, 215), RGB(79, 79, 79)},
        {23, RGB(0, 0, 0), RGB(0, 0, 0)},
        {24, RGB(255, 255, 225), RGB(255, 255, 225)},
        {25, RGB(181, 181, 181), RGB(181, 181, 181)},
        {26, RGB(0, 0, 128), RGB(0, 0, 128)},
        {27, RGB(166, 202, 240), RGB(166, 202, 240)},
        {28, RGB(192, 192, 192), RGB(192, 192, 192)},
        {29, RGB(49, 106, 197), RGB(49, 106, 197)},
        {30, RGB(219, 216, 209), RGB(94, 94, 94)},
        {31, RGB(182, 189, 210), RGB(179, 215, 243)},
        {32, RGB(10, 36, 106), RGB(101, 173, 231)},
        {33, RGB(133, 146, 181), RGB(128, 188, 235)},
        {34, RGB(136, 141, 157), RGB(134, 161, 182)},
        {35, RGB(166, 166, 166), RGB(144, 144, 144)},
        {36, RGB(212, 213, 216), RGB(149, 161, 170)},
        {37, RGB(10, 36, 106), RGB(0, 120, 215)},
        {38, RGB(160, 160, 160), RGB(32, 32, 32)},
        {39, RGB(166, 166, 166), RGB(131, 131, 131)},
        {40, RGB(141, 141, 141), RGB(36, 36, 36)},
        {41, RGB(249, 248, 247), RGB(228, 228, 228)},
        {42, RGB(204, 200, 193), RGB(61, 61, 61)},
        {43, RGB(102, 102, 102), RGB(77, 77, 77)},
        {44, RGB(0, 0, 0), RGB(0, 0, 0)},
        {45, RGB(0, 0, 0), RGB(0, 0, 0)},
        {46, RGB(0, 0, 0), RGB(255, 255, 255)},
        {47, RGB(255, 255, 255), RGB(76, 76, 76)},
        {48, RGB(247, 242, 233), RGB(99, 99, 99)},
        {49, RGB(85, 85, 85), RGB(0, 0, 0)},
        {50, RGB(10, 36, 106), RGB(0, 120, 215)},
        {51, RGB(212, 208, 200), RGB(64, 64, 64)},
        {52, RGB(128, 128, 128), RGB(32, 32, 32)},
        {53, RGB(219, 216, 209), RGB(94, 94, 94)},
        {54, RGB(128, 128, 128), RGB(32, 32, 32)},
        {55, RGB(212, 208, 200), RGB(64, 64, 64)},
        {56, RGB(212, 208, 200), RGB(64, 64, 64)},
        {57, RGB(128, 128, 128), RGB(32, 32, 32)},   // unless the tree-view style gives its border colour
        {58, RGB(141, 141, 141), RGB(36, 36, 36)},
        {59, RGB(0, 0, 0), RGB(0, 0, 0)},
        {60, RGB(141, 141, 141), RGB(36, 36, 36)},
        {61, RGB(109, 109, 109), RGB(21, 21, 21)},
        {62, RGB(0, 0, 0), RGB(0, 0, 0)},
    };
    // Adding or removing a table entry fails to compile here until a row is added or removed, so
    // no entry goes unchecked.
    static_assert(sizeof(entries) / sizeof(entries[0]) == CZMRPaintManager::ColorCount, "one row per entry");

    // The tree-view style's border colour replaces entry 57 where visual
    // styles are active (Wine's own theme is).
    COLORREF clrTreeBorder = COLORREF(-1);
    // clrTreeBorder stays COLORREF(-1) unless the style is open and active and the call fills it.
    // In that case entry 57 keeps its table value.
    CZMRWinThemeWrapper treeView(TRUE);
    treeView.OpenThemeData(nullptr, L"TREEVIEW");
    if (treeView.IsThemeOpenAndActive())
        treeView.GetThemeColor(0, 0, 3801, &clrTreeBorder);

    CZMRColorManager* pColorManager = GetColorManager();
    // From here on, the colour manager reads the system colours from whichever scheme array
    // g_pSysColors points at. TearDown removes the fake again.
    pColorManager->m_pfnGetSysColor = FakeSysColor;
    for (int nScheme = 0; nScheme < 2; nScheme++)
    {
        SCOPED_TRACE(nScheme == 0 ? "classic scheme" : "dark scheme");
        // The array must be chosen before SetTheme, which builds the manager whose table is
        // checked. Calling SetTheme on each pass rebuilds the table from the new scheme instead of
        // keeping the previous one.
        g_pSysColors = nScheme == 0 ? classic : dark;
        CZMRPaintManager::SetTheme(zmrThemeDefault);
        CZMRPaintManager* pPaintManager = CZMRPaintManager::GetCurrent();
        // The expected rows are those with no visual-style scheme and full colour depth. ASSERT
        // stops the pass at once rather than reporting every row as wrong.
        ASSERT_EQ(0, pColorManager->GetDetectedSystemTheme()) << "the table is that of no visual-style scheme";
        ASSERT_FALSE(CZMRColorManager::IsLowColorDepth(nullptr));

        for (const Entry& entry : entries)
        {
            // Entry 57 is the one row whose expected value can come from outside the table.
            COLORREF clrExpected = nScheme == 0 ? entry.clrClassic : entry.clrDark;
            if (entry.nIndex == 57 && clrTreeBorder != COLORREF(-1))
                clrExpected = clrTreeBorder;
            EXPECT_EQ(clrExpected, pPaintManager->GetColor(entry.nIndex)) << "entry " << entry.nIndex;
            // No custom values are set, so the standard value must match what GetColor returns.
            EXPECT_EQ(clrExpected, pPaintManager->m_arrColors[entry.nIndex].m_clrStandardValue);
        }
    }
}

// An entry of the colour table and a colour do not mix: neither an entry nor
// a state text colour becomes a colour for drawing without GetColor, and a
// colour reference passed where an entry may go has to say that it is one.
static_assert(!std::is_convertible_v<ZMRColorIndex, COLORREF>);
// Wrapping a COLORREF in CZMRPaintColor must be explicit, while a plain int still converts. So
// GetColor(15) names an entry, and GetColor(CZMRPaintColor(15)) is a colour.
static_assert(!std::is_convertible_v<CZMRPaintColor, COLORREF>);
static_assert(!std::is_convertible_v<COLORREF, CZMRPaintColor>);
static_assert(!std::is_convertible_v<UINT, CZMRPaintColor>);
static_assert(std::is_convertible_v<int, CZMRPaintColor>);
static_assert(std::is_convertible_v<ZMRColorIndex, CZMRPaintColor>);
static_assert(std::is_constructible_v<CZMRPaintColor, COLORREF>);
// A state text colour may be an entry, so callers have to resolve it through GetColor before
// drawing with it.
static_assert(std::is_same_v<decltype(std::declval<CZMRPaintManager&>().GetStateTextColor(0, 0, 0, 0, 0, 0, 0)),
                             CZMRPaintColor>);

// The drawing calls of the framework and the toolkit that take a colour
// take a COLORREF, not a number or an entry.
namespace
{
// Gives the pointer overloads below something to point at. The calls sit inside decltype and are
// never evaluated, so nothing is drawn on it.
const RECT kRect = {0, 0, 1, 1};
} // namespace

// Each lambda's trailing decltype makes the call part of overload resolution. A checker can then
// ask which argument types make the call well formed without running it.
static_assert(TakesOnlyColours([](auto clr) -> decltype(void(std::declval<CDC&>().SetTextColor(clr))) {}));
static_assert(TakesOnlyColours([](auto clr) -> decltype(void(std::declval<CDC&>().SetBkColor(clr))) {}));
static_assert(TakesOnlyColours([](auto clr) -> decltype(void(std::declval<CDC&>().FillSolidRect(&kRect, clr))) {}));
static_assert(TakesOnlyColours([](auto clr) -> decltype(void(std::declval<CDC&>().FillSolidRect(0, 0, 1, 1, clr))) {}));
static_assert(TakesOnlyColours([](auto clr) -> decltype(void(std::declval<CDC&>().SetPixel(0, 0, clr))) {}));
// The pair form checks both colour arguments of a two-colour call.
static_assert(TakesOnlyColourPairs([](auto a, auto b) -> decltype(void(std::declval<CDC&>().Draw3dRect(&kRect, a, b))) {}));
static_assert(TakesOnlyColourPairs([](auto a, auto b) -> decltype(void(std::declval<CDC&>().Draw3dRect(0, 0, 1, 1, a, b))) {}));
static_assert(TakesOnlyColours([](auto clr) -> decltype(void(CPen(PS_SOLID, 1, clr))) {}));
static_assert(TakesOnlyColours([](auto clr) -> decltype(void(std::declval<CPen&>().CreatePen(PS_SOLID, 1, clr))) {}));
static_assert(TakesOnlyColours([](auto clr) -> decltype(void(CBrush(clr))) {}));
static_assert(TakesOnlyColours([](auto clr) -> decltype(void(CBrush(HS_CROSS, clr))) {}));
static_assert(TakesOnlyColours([](auto clr) -> decltype(void(std::declval<CBrush&>().CreateSolidBrush(clr))) {}));
static_assert(
    TakesOnlyColours([](auto clr) -> decltype(void(std::declval<CBrush&>().CreateHatchBrush(HS_CROSS, clr))) {}));
// The toolkit's pen and brush helpers are held to the same rule as the framework's pen and brush
// calls.
static_assert(TakesOnlyColours([](auto clr) -> decltype(void(CZMRPenDC(HDC(nullptr), clr))) {}));
static_assert(TakesOnlyColours([](auto clr) -> decltype(void(std::declval<CZMRPenDC&>().SetColor(clr))) {}));
static_assert(TakesOnlyColours([](auto clr) -> decltype(void(CZMRBrushDC(HDC(nullptr), clr))) {}));
static_assert(TakesOnlyColours([](auto clr) -> decltype(void(std::declval<CZMRPaintManagerColor&>().SetStandardValue(clr))) {}));
static_assert(TakesOnlyColours([](auto clr) -> decltype(void(std::declval<CZMRPaintManagerColor&>().SetCustomValue(clr))) {}));
static_assert(TakesOnlyColours([](auto clr) -> decltype(void(DCSetPixel(HDC(nullptr), 0, 0, clr))) {}));
static_assert(TakesOnlyColours([](auto clr) -> decltype(void(DCSetPixel(std::declval<CDC*>(), 0, 0, clr))) {}));
static_assert(TakesOnlyColourPairs(
    [](auto a, auto b) -> decltype(void(std::declval<CZMRDrawHelpers&>().GradientFill(std::declval<CDC*>(), &kRect, a, b, TRUE))) {}));
static_assert(TakesOnlyColourPairs([](auto a, auto b)
                                       -> decltype(void(std::declval<CZMRDrawHelpers&>().GradientFillClipped(std::declval<CDC*>(), &kRect, a,
                                                                                         b, TRUE, nullptr))) {}));
static_assert(TakesOnlyColourPairs(
    [](auto a, auto b) -> decltype(void(std::declval<CZMRDrawHelpers&>().GradientFillSystem(std::declval<CDC*>(), &kRect, a, b, TRUE))) {}));
static_assert(TakesOnlyColourPairs(
    [](auto a, auto b) -> decltype(void(std::declval<CZMRDrawHelpers&>().GradientFillStepped(std::declval<CDC*>(), &kRect, a, b, TRUE))) {}));
static_assert(TakesOnlyColours([](auto clr) -> decltype(void(CZMRPaintManager::DrawTriangle(
                                                 std::declval<CDC*>(), CPoint(0, 0), CPoint(1, 0), CPoint(0, 1), clr))) {}));
static_assert(TakesOnlyColourPairs(
    [](auto a, auto b) -> decltype(void(CZMRPaintManager::BlendPixel(std::declval<CDC*>(), 0, 0, a, b, 0.5))) {}));
// The two MixColors take different mix amounts (500 and 0.5), but both take two colours.
static_assert(TakesOnlyColourPairs([](auto a, auto b) -> decltype(void(CZMRColorManager::MixColors(a, b, 500))) {}));
static_assert(TakesOnlyColourPairs([](auto a, auto b) -> decltype(void(CZMRDrawHelpers::MixColors(a, b, 0.5))) {}));
static_assert(TakesOnlyColourPairs(
    [](auto a, auto b) -> decltype(void(std::declval<CZMRPaintManagerColorGradient&>().SetStandardPair(a, b))) {}));
static_assert(TakesOnlyColours(
    [](auto clr) -> decltype(void(std::declval<CZMRPaintManagerColorGradient&>().SetStandardColor(clr))) {}));
static_assert(TakesOnlyColours([](auto clr) -> decltype(void(std::declval<CZMRImageManagerIcon&>().DrawSilhouette(
                                                 std::declval<CDC*>(), CPoint(0, 0), std::declval<CZMRIconHandle&>(),
                                                 CSize(16, 16), clr))) {}));

TEST_F(PaintManagerTest, ColourIndicesAndLiteralColours)
{
    CTestTheme theme;
    theme.RefreshMetrics();
    // Read straight from the system, since SetUp and TearDown leave no fake colour source
    // installed.
    const COLORREF clrFace = ::GetSysColor(COLOR_BTNFACE);

    EXPECT_EQ(clrFace, theme.GetColor(COLOR_BTNFACE));
    EXPECT_EQ(clrFace, theme.GetColor(ZMRColorIndex(COLOR_BTNFACE)));
    // The number 0 is treated as the table's entry 0, and the expected value is black.
    EXPECT_EQ(COLORREF(0), theme.GetColor(0));
    // Numbers outside the table come back as they are.
    EXPECT_EQ(COLORREF(63), theme.GetColor(63)) << "63 is a colour, not an entry";
    EXPECT_EQ(RGB(255, 0, 255), theme.GetColor(int(RGB(255, 0, 255))));
    // -1 becomes 0xFFFFFFFF when compared unsigned, far above 62. It is therefore returned
    // unchanged rather than read as a negative index.
    EXPECT_EQ(COLORREF(-1), theme.GetColor(-1)) << "compared unsigned";
    // 0x80000005 is negative as an int but is above the table unsigned, so it too comes back
    // unchanged.
    EXPECT_EQ(COLORREF(0x80000005), theme.GetColor(int(0x80000005)));
    // A colour is never an entry, however dark: RGB(15, 0, 0) is not face.
    EXPECT_EQ(RGB(255, 0, 255), theme.GetColor(CZMRPaintColor(RGB(255, 0, 255))));
    // RGB(15, 0, 0) has the same value as COLOR_BTNFACE (15), yet wrapped as a colour it is never
    // looked up.
    EXPECT_EQ(RGB(15, 0, 0), theme.GetColor(CZMRPaintColor(RGB(15, 0, 0))));
    // Black (0) wrapped as a colour is returned as black, not read as entry 0.
    EXPECT_EQ(RGB(0, 0, 0), theme.GetColor(CZMRPaintColor(RGB(0, 0, 0))));
    EXPECT_EQ(COLORREF(-1), theme.GetColor(CZMRPaintColor(COLORREF(-1))));

    // A custom value wins over the standard one and survives refreshes,
    // which rewrite only standard values.
    theme.m_arrColors[COLOR_BTNFACE].SetCustomValue(RGB(1, 2, 3));
    // The refresh rewrites the standard value of every entry, but the custom value set just above
    // must still win in GetColor.
    theme.RefreshMetrics();
    EXPECT_EQ(RGB(1, 2, 3), theme.GetColor(COLOR_BTNFACE));
    EXPECT_EQ(clrFace, theme.m_arrColors[COLOR_BTNFACE].m_clrStandardValue);

    // Listed entries get standard values; indices outside the table name
    // nothing and are passed over.
    const int indices[] = {30, -1, 63, 62, 1000};
    // Of the five indices, only 30 and 62 lie in the table. The colours paired with -1, 63 and
    // 1000 must not land anywhere.
    const COLORREF colors[] = {RGB(10, 20, 30), RGB(1, 1, 1), RGB(2, 2, 2), RGB(40, 50, 60), RGB(3, 3, 3)};
    // SetColors writes standard values, so entry 30's custom value stays unset (COLORREF(-1)).
    theme.SetColors(5, indices, colors);
    EXPECT_EQ(RGB(10, 20, 30), theme.GetColor(30));
    EXPECT_EQ(RGB(40, 50, 60), theme.GetColor(62));
    EXPECT_EQ(COLORREF(-1), theme.m_arrColors[30].m_clrCustomValue);
}

TEST_F(PaintManagerTest, ColourSchemeFollowsTheColourManager)
{
    CZMRColorManager* pColorManager = GetColorManager();
    pColorManager->m_nChosenTheme = CZMRColorManager::systemThemeOlive;
    // Captured before the theme is built, to compare against the answer for scheme 6 below.
    const int nDetected = pColorManager->GetDetectedSystemTheme();

    CTestTheme theme;
    // A new theme starts at scheme 7, the automatic setting that follows the colour manager.
    EXPECT_EQ(7, theme.m_nColorScheme);
    EXPECT_EQ(CZMRColorManager::systemThemeOlive, theme.GetThemeColorScheme()) << "automatic: the chosen scheme";
    // With the system scheme ignored, the automatic setting gives 0 even though Olive was chosen.
    pColorManager->m_bIgnoreSystemTheme = TRUE;
    EXPECT_EQ(0, theme.GetThemeColorScheme()) << "automatic while the system scheme is ignored";

    // Scheme 6 reports what the colour manager detects, and any other number tried here (3) is
    // returned as set.
    theme.m_nColorScheme = 6;
    EXPECT_EQ(nDetected, theme.GetThemeColorScheme());
    theme.m_nColorScheme = 3;
    EXPECT_EQ(3, theme.GetThemeColorScheme());
}

// ---------------------------------------------------------------- the current paint manager

TEST_F(PaintManagerTest, ThemeNumbersGoToTheirRegisteredMakers)
{
    // No theme above the command bars is linked here: without a maker every
    // number is served by the Default theme. A theme number says it is the
    // Default theme; a number outside the factory's keeps the number asked for.
    struct Made
    {
        int nTheme, nNumber;
    };
    // Theme numbers 0, 1, 5, 6 and 7 are served as the Default theme with number 0. The numbers 9
    // and -1 are served by the Default theme too but keep the number asked for.
    for (const Made& c : {Made{0, 0}, Made{1, 0}, Made{5, 0}, Made{6, 0}, Made{7, 0}, Made{9, 9}, Made{-1, -1}})
    {
        CZMRPaintManager* pTheme = CZMRPaintManager::CreateTheme(c.nTheme);
        EXPECT_EQ(zmrThemeDefault, pTheme->GetThemeKind()) << "theme " << c.nTheme;
        EXPECT_EQ(c.nNumber, pTheme->m_nTheme) << "theme " << c.nTheme;
        // CreateTheme hands the caller the only reference, so one release below destroys the
        // manager.
        EXPECT_EQ(1, pTheme->GetRefCount());
        pTheme->InternalRelease();
    }

    // A maker serves its number from then on; the Default theme's number and
    // numbers outside the factory's take none.
    const CZMRPaintManager::PFNCREATETHEME pfnTest = []() -> CZMRPaintManager* { return new CTestTheme; };
    // Registering for the Default theme's number, for the custom theme's number or for numbers
    // outside the factory's range is passed over. Only zmrThemeWhidbey actually takes the maker.
    for (int nTheme : {int(zmrThemeDefault), int(zmrThemeCustom), 9, -1, int(zmrThemeWhidbey)})
        CZMRPaintManager::RegisterTheme(nTheme, pfnTest);
    struct Case
    {
        int nTheme, nKind, nNumber;
    };
    // Kind 99 marks a manager made by pfnTest. zmrThemeOffice was never registered, so it comes
    // back as the Default theme with the Default number.
    for (const Case& c : {Case{zmrThemeWhidbey, 99, zmrThemeWhidbey}, Case{zmrThemeDefault, zmrThemeDefault, 0},
                          Case{zmrThemeCustom, zmrThemeDefault, zmrThemeCustom}, Case{9, zmrThemeDefault, 9},
                          Case{-1, zmrThemeDefault, -1}, Case{zmrThemeOffice, zmrThemeDefault, zmrThemeDefault}})
    {
        // Each SetTheme releases the manager the previous pass made current.
        CZMRPaintManager::SetTheme(c.nTheme);
        EXPECT_EQ(c.nKind, CZMRPaintManager::GetCurrent()->GetThemeKind()) << "theme " << c.nTheme;
        EXPECT_EQ(c.nNumber, CZMRPaintManager::GetCurrent()->m_nTheme) << "theme " << c.nTheme;
    }
    // Passing nullptr takes the maker back, and the number falls to the Default theme again, as
    // the next check shows.
    CZMRPaintManager::RegisterTheme(zmrThemeWhidbey, nullptr);
    CZMRPaintManager* pTheme = CZMRPaintManager::CreateTheme(zmrThemeWhidbey);
    EXPECT_EQ(zmrThemeDefault, pTheme->GetThemeKind()) << "a maker taken back";
    pTheme->InternalRelease();
}

TEST_F(PaintManagerTest, SwitchingThemesReleasesTheOldOne)
{
    CTestTheme* pFirst = new CTestTheme;
    // m_nBaseHeight is only set by a refresh, so 0 shows that constructing the theme did not
    // refresh it.
    EXPECT_EQ(0, pFirst->m_nBaseHeight) << "the constructor does not refresh";
    // The new theme's reference passes to the global, and s_nLive counts CTestTheme objects not
    // yet destroyed.
    CZMRPaintManager::SetCustomTheme(pFirst);
    EXPECT_EQ(1, CTestTheme::s_nLive);

    // A reference of the caller's keeps the first alive past the switch.
    pFirst->InternalAddRef();
    // Switching releases the global's reference to pFirst. The test's own extra reference keeps
    // pFirst alive, so two themes are live and pFirst has one reference.
    CZMRPaintManager::SetCustomTheme(new CTestTheme);
    EXPECT_EQ(2, CTestTheme::s_nLive);
    EXPECT_EQ(1, pFirst->GetRefCount());
    // Dropping the last reference destroys pFirst, leaving only the current theme live.
    pFirst->InternalRelease();
    EXPECT_EQ(1, CTestTheme::s_nLive);

    // SetTheme also releases a custom manager, destroying the second CTestTheme.
    CZMRPaintManager::SetTheme(zmrThemeDefault);
    EXPECT_EQ(0, CTestTheme::s_nLive);

    CZMRPaintManager::SetCustomTheme(new CTestTheme);
    // Done releases the current manager and leaves no manager current.
    CZMRPaintManager::Done();
    EXPECT_EQ(0, CTestTheme::s_nLive);
    EXPECT_EQ(nullptr, CZMRPaintManager::GetCurrent());
    CZMRPaintManager::Done();   // nothing current: nothing happens
}

TEST_F(PaintManagerTest, HandingInTheCurrentManagerAgainKeepsIt)
{
    CZMRPaintManager::SetTheme(zmrThemeDefault);
    CZMRPaintManager* pCurrent = CZMRPaintManager::GetCurrent();
    // Zeroed so the check below can tell that handing the manager in again refreshed it.
    pCurrent->m_nBaseHeight = 0;

    // Handed in again, as the application does to refresh it, the current
    // manager stays current with the one reference the global holds.
    CZMRPaintManager::SetCustomTheme(pCurrent);
    // If the old manager were released before the new one took over, this would be a destroyed
    // object. The reference count of 1 shows the global neither released nor added a reference for
    // the same pointer.
    EXPECT_EQ(pCurrent, CZMRPaintManager::GetCurrent());
    EXPECT_EQ(1, pCurrent->GetRefCount());
    // A manager handed in through SetCustomTheme is marked as the custom theme, even when it began
    // as the Default theme.
    EXPECT_EQ(zmrThemeCustom, pCurrent->m_nTheme);
    EXPECT_LT(0, pCurrent->m_nBaseHeight) << "refreshed";

    CTestTheme* pTheme = new CTestTheme;
    // The same new theme is handed in twice. The second call must neither add a reference nor
    // destroy it.
    CZMRPaintManager::SetCustomTheme(pTheme);
    CZMRPaintManager::SetCustomTheme(pTheme);
    EXPECT_EQ(1, CTestTheme::s_nLive);
    EXPECT_EQ(1, pTheme->GetRefCount());
}

TEST_F(PaintManagerTest, TheOldManagerGoesOnceTheNewOneIsCurrent)
{
    CTestTheme* pOld = new CTestTheme;
    CZMRPaintManager::SetCustomTheme(pOld);
    std::vector<CZMRPaintManager*> seen;
    // Records which manager is current at the moment the old one is destroyed. seen is captured by
    // reference, and the old manager is destroyed inside this test.
    pOld->m_onDestroy = [&seen]() { seen.push_back(CZMRPaintManager::GetCurrent()); };

    CTestTheme* pNew = new CTestTheme;
    CZMRPaintManager::SetCustomTheme(pNew);
    // Exactly one entry shows pOld was destroyed once, during the switch.
    ASSERT_EQ(1u, seen.size());
    EXPECT_EQ(pNew, seen[0]) << "no one finds the manager that is going";
}

namespace
{
// Opens an event that the parent test already created by this name, sets it and closes the handle.
// The parent still holds the event open, so it stays signalled for the parent's check.
void SignalEvent(const std::wstring& strName)
{
    HANDLE hEvent = ::OpenEventW(EVENT_MODIFY_STATE, FALSE, strName.c_str());
    ::SetEvent(hEvent);
    ::CloseHandle(hEvent);
}
} // namespace

// Runs in a process of its own (below): installs a theme that signals when
// it is destroyed, says that it got as far as ending, then ends the process
// through its exit-time work.
TEST(PaintManagerExit, DISABLED_ReleasedWhenTheProcessEnds)
{
    // The test is DISABLED_ so a normal run skips it. It also returns at once when the variable is
    // missing, so running disabled tests by hand does not end the runner.
    WCHAR szEvent[MAX_PATH] = L"";
    if (!::GetEnvironmentVariableW(L"ZMR_PAINT_MANAGER_EXIT_EVENT", szEvent, MAX_PATH))
        return;
    CTestTheme* pTheme = new CTestTheme;
    std::wstring strEvent = szEvent;
    // Captures the name by value, so the callback does not depend on this function's locals when
    // the theme is destroyed during exit.
    pTheme->m_onDestroy = [strEvent]() { SignalEvent(strEvent); };
    CZMRPaintManager::SetCustomTheme(pTheme);
    // Signalled before exiting, so the parent can tell a probe that failed earlier from a theme
    // that was not released at exit.
    SignalEvent(strEvent + L"-installed");
    // std::exit runs the process's exit-time work without returning to the test runner. The
    // theme's destructor can then only run as part of that work.
    std::exit(0);
}

TEST(PaintManagerExit, CurrentManagerIsReleasedAtExit)
{
    // The process id in the name keeps runs in parallel processes from sharing events.
    const std::wstring strEvent = L"ZMRPaintManagerExit-" + std::to_wstring(::GetCurrentProcessId());
    // Manual-reset and initially unset. Once the child sets it, it stays set until the parent
    // checks after the child has ended.
    HANDLE hEvent = ::CreateEventW(nullptr, TRUE, FALSE, strEvent.c_str());
    ASSERT_NE(nullptr, hEvent);
    HANDLE hInstalled = ::CreateEventW(nullptr, TRUE, FALSE, (strEvent + L"-installed").c_str());
    // The variable is set only around starting the child, which reads it, and is cleared right
    // after. Later tests in this process then see it unset.
    ASSERT_NE(nullptr, hInstalled);
    ::SetEnvironmentVariableW(L"ZMR_PAINT_MANAGER_EXIT_EVENT", strEvent.c_str());
    // The probe runs its one test whichever share of the tests this run has.
    ::SetEnvironmentVariableW(L"GTEST_TOTAL_SHARDS", nullptr);
    ::SetEnvironmentVariableW(L"GTEST_SHARD_INDEX", nullptr);

    // The child is this same test executable, run with a filter that selects only the probe and
    // with disabled tests allowed.
    WCHAR szPath[MAX_PATH];
    ::GetModuleFileNameW(nullptr, szPath, MAX_PATH);
    std::wstring strCommand = L"\"" + std::wstring(szPath) +
        L"\" --gtest_filter=PaintManagerExit.DISABLED_ReleasedWhenTheProcessEnds --gtest_also_run_disabled_tests";
    STARTUPINFOW si = {sizeof(si)};
    PROCESS_INFORMATION pi = {};
    // The command line is passed as a writable buffer taken from the string.
    BOOL bStarted = StartTestProcess(nullptr, &strCommand[0], FALSE, 0, nullptr, &si, &pi);
    ::SetEnvironmentVariableW(L"ZMR_PAINT_MANAGER_EXIT_EVENT", nullptr);
    ASSERT_TRUE(bStarted);
    ::WaitForSingleObject(pi.hProcess, INFINITE);
    // Starts at 1 so that a call that does not fill it reads as a failed child.
    DWORD dwExitCode = 1;
    ::GetExitCodeProcess(pi.hProcess, &dwExitCode);
    ::CloseHandle(pi.hThread);
    ::CloseHandle(pi.hProcess);

    // A probe that never got as far as ending failed on its way there, not in
    // the exit-time work this test is about.
    EXPECT_EQ(WAIT_OBJECT_0, ::WaitForSingleObject(hInstalled, 0)) << "the probe installed its theme and went to exit";
    // The zero timeout only samples each event, because the child has already ended.
    EXPECT_EQ(0u, dwExitCode) << std::hex << "0x" << dwExitCode;
    EXPECT_EQ(WAIT_OBJECT_0, ::WaitForSingleObject(hEvent, 0)) << "the theme was destroyed as the process ended";
    ::CloseHandle(hInstalled);
    ::CloseHandle(hEvent);
}

// ---------------------------------------------------------------- metrics and switches

TEST_F(PaintManagerTest, DefaultsOfMetricsAndSwitches)
{
    CTestTheme theme;
    // Copies each field's value as the constructor left it, before any refresh, alongside the
    // value expected.
    struct Field
    {
        const char* pszName;
        int nValue, nExpected;
    } fields[] = {
        {"bold check mark", theme.m_bBoldCheckMark, 0},
        {"popup shadows", theme.m_bShowShadow, 1},
        {"status visual style", theme.m_bUseStatusBarTheme, 0},
        {"button visual style", theme.m_bUseButtonTheme, 0},
        {"ClearType", theme.m_bClearTypeTextQuality, 0},
        {"resource character set", theme.m_bUseResourceCharSet, 0},
        {"flat toolbars", theme.m_bFlatToolBar, 0},
        {"flat menu bar", theme.m_bFlatMenuBar, 0},
        {"text gap", theme.m_nTextGap, 4},
        {"popup state switch", theme.m_bPopupStateHighlight, 0},
        {"bar animation", theme.m_bEnableAnimation, 0},
        {"narrow arrow", theme.m_bNarrowArrow, 0},
        {"label icon column", theme.m_bLabelIconColumn, 1},
        {"two-line captions", theme.m_bTwoLineCaptions, 1},
        {"split drop-down width", theme.m_nSplitDropDownWidth, 11},
        {"popup split width", theme.m_nPopupSplitWidth, 20},
        {"scale icons", theme.m_bScaleIcons, 0},
        {"spare metric", theme.m_nSpareMetric, 20},
        {"spare rectangle left", theme.m_rcSpare.left, 0},
        {"spare rectangle top", theme.m_rcSpare.top, 0},
        {"spare rectangle right", theme.m_rcSpare.right, 0},
        {"spare rectangle bottom", theme.m_rcSpare.bottom, 0},
        {"base height", theme.m_nBaseHeight, 0},
        {"fixed control height", theme.m_nFixedControlHeight, 0},
        {"preferred face in use", theme.m_bUsePreferredFace, 0},
        {"system font", theme.m_bUseSystemFont, 1},
        {"emboss disabled text", theme.m_bEmbossDisabledText, 1},
        {"fade icons", theme.m_bFadeIcons, 0},
        {"disabled icons from image", theme.m_bDisabledIconsFromImage, 0},
        {"hot icon shadow", theme.m_bHotIconShadow, 0},
        {"disabled icons from colours", theme.m_bDisabledIconsFromColors, 0},
        {"animation steps", theme.m_nAnimationSteps, 10},
        {"animation time", theme.m_nAnimationTime, 100},
        {"keyboard cues", theme.m_nKeyboardCues, -1},
        {"colour scheme", theme.m_nColorScheme, 7},
        {"standard floating caption font", theme.m_fntFloatingCaption.m_bStandardFont, 1},
        {"standard field font", theme.m_fntField.m_bStandardFont, 1},
        {"standard field bold font", theme.m_fntFieldBold.m_bStandardFont, 1},
        {"standard keyboard-tip font", theme.m_fntKeyboardTip.m_bStandardFont, 1},
    };
    // The name is streamed with each failure, since all rows share one expectation line.
    for (const Field& field : fields)
        EXPECT_EQ(field.nExpected, field.nValue) << field.pszName;

    EXPECT_EQ(CString(L"Tahoma"), theme.m_strPreferredFace);
    // The constructor creates no fonts, so the regular font has no handle yet.
    EXPECT_EQ(nullptr, theme.m_fntRegular.GetSafeHandle()) << "fonts come with the first refresh";
    EXPECT_FALSE(theme.m_themeStatusBar.IsThemeOpen());
    EXPECT_FALSE(theme.m_themeButton.IsThemeOpen());
    // Before the first refresh, every colour entry reports COLORREF(-1), with neither a standard
    // nor a custom value set.
    for (const CZMRPaintManagerColor& color : theme.m_arrColors)
        EXPECT_EQ(COLORREF(-1), color.GetColor());
    EXPECT_EQ(0.5f, theme.m_grcCaption.fGradientFactor);

    ASSERT_NE(nullptr, theme.m_pGalleryPaintManager);
    ASSERT_NE(nullptr, theme.m_pSliderPaintManager);
    ASSERT_NE(nullptr, theme.m_pProgressPaintManager);
    // The gallery paint manager points back at the theme that owns it.
    EXPECT_EQ(&theme, theme.m_pGalleryPaintManager->m_pPaintManager);
    ASSERT_NE(nullptr, theme.m_pShadowManager);
    EXPECT_EQ(0u, theme.m_pShadowManager->m_dwOptions);
    FARPROC pfnLayered = ::GetProcAddress(::GetModuleHandleW(L"USER32"), "SetLayeredWindowAttributes");
    // The pointer is looked up from USER32 and must match the export found here.
    EXPECT_EQ(reinterpret_cast<void*>(pfnLayered), reinterpret_cast<void*>(theme.m_pfnSetLayeredWindowAttributes));
}

TEST_F(PaintManagerTest, OwnedObjectsGoWithTheManager)
{
    CTestTheme* pTheme = new CTestTheme;
    CZMRShadowManager* pShadowManager = pTheme->m_pShadowManager;
    // The extra reference shows the theme holds one reference of its own to its shadow manager.
    pShadowManager->InternalAddRef();
    EXPECT_EQ(2, pShadowManager->GetRefCount());
    pTheme->InternalRelease();
    // Releasing the theme releases its reference, and the test's reference keeps the shadow
    // manager alive until the next line.
    EXPECT_EQ(1, pShadowManager->GetRefCount()) << "the manager's reference was released";
    pShadowManager->InternalRelease();
}

TEST_F(PaintManagerTest, RefreshSetsTheSharedColours)
{
    CTestTheme theme;
    // Each of these values is one the refresh is expected to overwrite, except the custom caption
    // colour, which it must keep.
    theme.m_pShadowManager->m_clrShadow = RGB(22, 30, 54);
    theme.m_clrFloatingCaption.SetCustomValue(RGB(9, 9, 9));
    theme.m_pGalleryPaintManager->m_cyUpButton = 5;
    theme.m_pSliderPaintManager->m_nThumbSize = 0;
    theme.RefreshMetrics();

    EXPECT_EQ(theme.GetColor(COLOR_BTNTEXT), theme.m_clrBarText);
    EXPECT_EQ(theme.GetColor(COLOR_INFOTEXT), theme.m_clrInfoText);
    EXPECT_EQ(theme.GetColor(COLOR_3DSHADOW), theme.m_clrFloatingCaption.m_clrStandardValue);
    EXPECT_EQ(RGB(9, 9, 9), theme.m_clrFloatingCaption.GetColor()) << "the custom value stays";
    EXPECT_EQ(theme.GetColor(COLOR_3DHIGHLIGHT), theme.m_clrFloatingCaptionText.GetColor());
    EXPECT_EQ(theme.GetColor(COLOR_3DFACE), theme.m_grcCaption.clrLight.GetColor());
    EXPECT_EQ(theme.GetColor(COLOR_3DSHADOW), theme.m_grcCaption.clrDark.GetColor());
    EXPECT_EQ(0.5f, theme.m_grcCaption.fGradientFactor);
    // Reset to 0 by the base refresh, from the RGB(22, 30, 54) set above.
    EXPECT_EQ(COLORREF(0), theme.m_pShadowManager->m_clrShadow) << "for the themes to set again";
    // Set to 5 and 0 before the refresh; values of 19 and 11 show the refresh reached the gallery
    // and slider managers too.
    EXPECT_EQ(19, theme.m_pGalleryPaintManager->m_cyUpButton) << "the small paint managers were refreshed";
    EXPECT_EQ(11, theme.m_pSliderPaintManager->m_nThumbSize);
}

TEST_F(PaintManagerTest, VisualStyleHandlesFollowTheirSwitches)
{
    CTestTheme theme;
    theme.m_bUseStatusBarTheme = TRUE;
    theme.m_bUseButtonTheme = TRUE;
    theme.RefreshMetrics();

    // Wine's own theme has both classes; the bar text then comes from the
    // "STATUS" style's text colour.
    CZMRWinThemeWrapper status;
    // The expected bar text starts as button text. GetThemeColor replaces it only when the style
    // gives a colour, so the expectation matches the style whichever way that call goes.
    status.OpenThemeData(nullptr, L"STATUS");
    // The test needs an active visual style, and ASSERT stops it where there is none rather than
    // checking the wrong colour.
    ASSERT_TRUE(status.IsThemeOpenAndActive());
    COLORREF clrStatusText = theme.GetColor(COLOR_BTNTEXT);
    status.GetThemeColor(1, 0, 3803, &clrStatusText);
    EXPECT_TRUE(theme.m_themeStatusBar.IsThemeOpen());
    EXPECT_TRUE(theme.m_themeButton.IsThemeOpen());
    EXPECT_EQ(clrStatusText, theme.m_clrBarText);

    theme.m_bUseStatusBarTheme = FALSE;
    theme.m_bUseButtonTheme = FALSE;
    // Turning the switches off and refreshing closes both handles and brings the bar text back to
    // the button text colour.
    theme.RefreshMetrics();
    EXPECT_FALSE(theme.m_themeStatusBar.IsThemeOpen());
    EXPECT_FALSE(theme.m_themeButton.IsThemeOpen());
    EXPECT_EQ(theme.GetColor(COLOR_BTNTEXT), theme.m_clrBarText);
}

TEST_F(PaintManagerTest, IconSizesAndBaseHeight)
{
    CTestTheme theme;
    struct Case
    {
        BOOL bScale;
        int nBaseHeight;
        int nSmall, nLarge, nBase;
    } cases[] = {
        {FALSE, 30, 16, 32, 30},
        {TRUE, 30, 24, 48, 30},   // (30 - 4) / 8 = 3, (60 - 8) / 8 = 6
        {TRUE, 19, 16, 32, 22},   // the base height counts as at least 22
        {TRUE, 0, 16, 32, 22},
        {TRUE, 12, 16, 32, 22},
        {TRUE, 45, 40, 80, 45},
    };
    // The scaled rows fit small = 8 × ((h − 4) / 8) and large = 8 × ((2h − 8) / 8), with h at
    // least 22. For h = 45, (45 − 4) / 8 = 5 gives 40, and (90 − 8) / 8 = 10 gives 80. For h = 19,
    // h counts as 22, giving 2 × 8 = 16 and 4 × 8 = 32.
    for (const Case& c : cases)
    {
        theme.m_bScaleIcons = c.bScale;
        theme.m_nBaseHeight = c.nBaseHeight;
        EXPECT_EQ(CSize(c.nSmall, c.nSmall), theme.GetIconSize(FALSE)) << c.nBaseHeight;
        EXPECT_EQ(CSize(c.nLarge, c.nLarge), theme.GetIconSize(TRUE)) << c.nBaseHeight;
        EXPECT_EQ(c.nBase, theme.GetBaseHeight());
    }
}

// ---------------------------------------------------------------- fonts

TEST_F(PaintManagerTest, FontsFromTheSystem)
{
    CTestTheme theme;
    theme.RefreshMetrics();

    CZMRNonClientMetrics ncm;
    const LOGFONT& lfMenu = ncm.lfMenuFont;
    LOGFONT lf = {};
    theme.m_fntRegular.GetLogFont(&lf);
    // Menu heights from -1 to -10 are raised to -11. Any other height, including 0 and positive
    // values, is kept as the menu font gives it.
    EXPECT_EQ(lfMenu.lfHeight < 0 && lfMenu.lfHeight >= -10 ? -11 : lfMenu.lfHeight, lf.lfHeight);
    EXPECT_EQ(lfMenu.lfWeight, lf.lfWeight);
    EXPECT_EQ(lfMenu.lfCharSet, lf.lfCharSet);
    // The preferred face replaces the system face once the system uses it.
    const bool bTahoma = lstrcmpiW(lfMenu.lfFaceName, L"Tahoma") == 0;
    // The preferred face is only used when the system menu face already is that face, compared
    // without regard to case.
    EXPECT_EQ(bTahoma, bool(theme.m_bUsePreferredFace));
    EXPECT_EQ(bTahoma ? std::wstring(L"Tahoma") : std::wstring(lfMenu.lfFaceName), std::wstring(lf.lfFaceName));

    LOGFONT lfBold = {};
    theme.m_fntRegularBold.GetLogFont(&lfBold);
    EXPECT_EQ(FW_BOLD, lfBold.lfWeight);
    EXPECT_EQ(lf.lfHeight, lfBold.lfHeight);

    CString strVerticalFace;
    // Computes the face the vertical fonts are expected to use, from the same switch the theme
    // ended up with.
    CZMRDrawHelpers::PickUiFontFace(strVerticalFace, theme.m_bUsePreferredFace);
    for (CFont* pFont : {&theme.m_fntVertical, &theme.m_fntVerticalBold})
    {
        LOGFONT lfVertical = {};
        pFont->GetLogFont(&lfVertical);
        // LOGFONT angles are in tenths of a degree: orientation 90° and escapement 270° give text
        // running down the bar.
        EXPECT_EQ(900, lfVertical.lfOrientation);
        EXPECT_EQ(2700, lfVertical.lfEscapement);
        EXPECT_EQ(std::wstring(strVerticalFace), std::wstring(lfVertical.lfFaceName));
        EXPECT_EQ(pFont == &theme.m_fntVertical ? lf.lfWeight : FW_BOLD, lfVertical.lfWeight);
    }

    // The field fonts follow the icon title font, the keyboard tip font follows the status font,
    // and the floating caption font follows the small caption font.
    LOGFONT lfIconTitle = {};
    ::SystemParametersInfoW(SPI_GETICONTITLELOGFONT, sizeof(lfIconTitle), &lfIconTitle, 0);
    LOGFONT lfField = {}, lfFieldBold = {}, lfTip = {}, lfCaption = {};
    theme.m_fntField.GetLogFont(&lfField);
    theme.m_fntFieldBold.GetLogFont(&lfFieldBold);
    theme.m_fntKeyboardTip.GetLogFont(&lfTip);
    theme.m_fntFloatingCaption.GetLogFont(&lfCaption);
    EXPECT_EQ(std::wstring(lfIconTitle.lfFaceName), std::wstring(lfField.lfFaceName));
    EXPECT_EQ(lfIconTitle.lfHeight, lfField.lfHeight);
    EXPECT_EQ(lfIconTitle.lfHeight, lfFieldBold.lfHeight);
    EXPECT_EQ(FW_BOLD, lfFieldBold.lfWeight);
    EXPECT_EQ(ncm.lfStatusFont.lfHeight, lfTip.lfHeight);
    EXPECT_EQ(std::wstring(ncm.lfStatusFont.lfFaceName), std::wstring(lfTip.lfFaceName));
    EXPECT_EQ(ncm.lfSmCaptionFont.lfHeight, lfCaption.lfHeight);
    EXPECT_EQ(std::wstring(ncm.lfSmCaptionFont.lfFaceName), std::wstring(lfCaption.lfFaceName));

    // The base height is the height of a space in the regular font plus 6.
    HDC hDC = ::GetDC(nullptr);
    // Measures a single space with a font made from the regular font's LOGFONT on a screen DC. For
    // example, a space 13 pixels high must give a base height of 19.
    HFONT hFont = ::CreateFontIndirectW(&lf);
    HGDIOBJ hOld = ::SelectObject(hDC, hFont);
    SIZE size = {};
    ::GetTextExtentPoint32W(hDC, L" ", 1, &size);
    ::SelectObject(hDC, hOld);
    ::DeleteObject(hFont);
    ::ReleaseDC(nullptr, hDC);
    EXPECT_LT(0, size.cy);
    EXPECT_EQ(size.cy + 6, theme.m_nBaseHeight);
}

TEST_F(PaintManagerTest, BarFontHeightFromTheMenuFont)
{
    LOGFONT lfMenu = {};
    lstrcpyW(lfMenu.lfFaceName, L"Arial");
    lfMenu.lfWeight = FW_NORMAL;
    lfMenu.lfItalic = 1;
    lfMenu.lfQuality = ANTIALIASED_QUALITY;
    lfMenu.lfEscapement = 450;
    struct Case
    {
        LONG nMenu, nBar;
    } cases[] = {{-8, -11}, {-1, -11}, {-10, -11}, {-11, -11}, {-12, -12}, {-20, -20}, {0, 0}, {8, 8}, {16, 16}};
    for (const Case& c : cases)
    {
        lfMenu.lfHeight = c.nMenu;
        // The character set passed in replaces the menu font's, as the checks after the loop show.
        LOGFONT lf = CTestTheme::GetBarLogFont(lfMenu, RUSSIAN_CHARSET, FALSE);
        EXPECT_EQ(c.nBar, lf.lfHeight) << c.nMenu;
    }
    LOGFONT lf = CTestTheme::GetBarLogFont(lfMenu, RUSSIAN_CHARSET, FALSE);
    EXPECT_EQ(RUSSIAN_CHARSET, lf.lfCharSet);
    EXPECT_EQ(ANTIALIASED_QUALITY, lf.lfQuality);
    EXPECT_EQ(1, lf.lfItalic);
    // The menu font's escapement of 450 is dropped.
    EXPECT_EQ(0, lf.lfEscapement) << "only height, weight, italic, character set, quality and face are taken";
    EXPECT_EQ(std::wstring(L"Arial"), std::wstring(lf.lfFaceName));
    // The ClearType flag overrides the menu font's antialiased quality.
    EXPECT_EQ(CLEARTYPE_QUALITY, CTestTheme::GetBarLogFont(lfMenu, 0, TRUE).lfQuality);
}

TEST_F(PaintManagerTest, ClearTypeAndResourceCharacterSet)
{
    CZMRResourceManager* pResources = GetResourceManager();
    // The resource language is process-wide, so it is saved here and put back right after the
    // refresh that needs Russian.
    const WORD wLanguage = pResources->GetResourceLanguage();
    pResources->SetResourceLanguage(MAKELANGID(LANG_RUSSIAN, SUBLANG_DEFAULT));
    const BYTE nResourceCharSet = BYTE(pResources->GetLanguageInfo()->nFontCharSet);

    CTestTheme theme;
    theme.m_bClearTypeTextQuality = TRUE;
    theme.m_bUseResourceCharSet = TRUE;
    theme.RefreshMetrics();
    // Restored before the checks, so a failing expectation does not leave the rest of the run in
    // Russian.
    pResources->SetResourceLanguage(wLanguage);

    EXPECT_EQ(RUSSIAN_CHARSET, nResourceCharSet);
    // Each member is cast to CFont* so the braced list has a single element type.
    for (CFont* pFont : {static_cast<CFont*>(&theme.m_fntRegular), static_cast<CFont*>(&theme.m_fntVertical),
                         static_cast<CFont*>(&theme.m_fntField), static_cast<CFont*>(&theme.m_fntFieldBold),
                         static_cast<CFont*>(&theme.m_fntKeyboardTip),
                         static_cast<CFont*>(&theme.m_fntFloatingCaption)})
    {
        LOGFONT lf = {};
        pFont->GetLogFont(&lf);
        EXPECT_EQ(CLEARTYPE_QUALITY, lf.lfQuality) << FaceOf(*pFont).c_str();
        EXPECT_EQ(nResourceCharSet, lf.lfCharSet);
    }
}

TEST_F(PaintManagerTest, PreferredFace)
{
    // An installed face to prefer, in another case than the one it is
    // asked for with.
    const std::wstring strInstalled = InstalledFace();
    ASSERT_FALSE(strInstalled.empty());
    // A lower-case copy that must differ from the installed name, so the cases below test a match
    // made without regard to case.
    std::wstring strLower = strInstalled;
    CharLowerW(&strLower[0]);
    ASSERT_NE(strInstalled, strLower);

    struct Case
    {
        // strPreferred is the preferred face, and strFace is the face the bar font is asked for
        // with. bSystem says whether that font comes from the system. strExpected is the face the
        // fonts must get, and bInUse is the expected preferred-face switch.
        std::wstring strPreferred, strFace;
        BOOL bSystem;
        std::wstring strExpected;
        BOOL bInUse;
    } cases[] = {
        {strInstalled, strLower, TRUE, strInstalled, TRUE},
        {strInstalled, L"Other Face", TRUE, L"Other Face", FALSE},
        {strInstalled, strLower, FALSE, strLower, TRUE},                         // an application's font keeps its face
        {L"No Such Face", L"no such face", TRUE, L"no such face", TRUE},         // not installed
    };
    // In the first row, a system font whose face matches the preferred one takes the installed
    // spelling. In the third row, an application's font keeps its own spelling but still marks the
    // preferred face as in use.
    for (const Case& c : cases)
    {
        CTestTheme theme;
        theme.m_strPreferredFace = c.strPreferred.c_str();
        LOGFONT lf = {};
        lf.lfHeight = -11;
        lstrcpyW(lf.lfFaceName, c.strFace.c_str());
        // Both the regular and the bold bar fonts are rebuilt from this LOGFONT, so both are
        // checked.
        theme.SetBarFontFromLogFont(&lf, c.bSystem);
        EXPECT_EQ(c.strExpected, FaceOf(theme.m_fntRegular)) << c.strFace.c_str();
        EXPECT_EQ(c.strExpected, FaceOf(theme.m_fntRegularBold));
        EXPECT_EQ(c.bInUse, theme.m_bUsePreferredFace) << c.strFace.c_str();
        // The system-font switch simply follows the flag passed in.
        EXPECT_EQ(c.bSystem, theme.m_bUseSystemFont);
    }

    // Once in use the preferred face stays in use for other system faces.
    CTestTheme theme;
    // The switch is set by hand, as an earlier refresh would have set it, to show it decides the
    // face on its own.
    theme.m_strPreferredFace = strInstalled.c_str();
    theme.m_bUsePreferredFace = TRUE;
    LOGFONT lf = {};
    lstrcpyW(lf.lfFaceName, L"Other Face");
    theme.SetBarFontFromLogFont(&lf, TRUE);
    // The system face asked for is "Other Face", yet the font takes the preferred face.
    EXPECT_EQ(strInstalled, FaceOf(theme.m_fntRegular));
}

TEST_F(PaintManagerTest, FontsOfOnesOwnSurviveRefreshes)
{
    CTestTheme theme;
    theme.RefreshMetrics();

    LOGFONT lfOwn = {};
    lfOwn.lfHeight = -23;
    lstrcpyW(lfOwn.lfFaceName, L"Arial");
    // A custom font marks the field font as not standard, so later refreshes and bar font changes
    // leave it alone.
    theme.m_fntField.SetCustomFont(&lfOwn);
    lfOwn.lfWeight = FW_BOLD;
    theme.m_fntFieldBold.SetCustomFont(&lfOwn);
    // The handle is kept to show the bold field font is not even recreated by the bar font change.
    HGDIOBJ hFieldBold = theme.m_fntFieldBold.GetSafeHandle();

    // An application's bar font rebuilds the bar fonts but leaves the field
    // bold font that the application set.
    LOGFONT lfBar = {};
    lfBar.lfHeight = -15;
    lstrcpyW(lfBar.lfFaceName, L"Arial");
    // FALSE marks this as an application's font, which also turns the system font switch off, so
    // the refresh below keeps -15.
    theme.SetBarFontFromLogFont(&lfBar, FALSE);
    EXPECT_EQ(hFieldBold, theme.m_fntFieldBold.GetSafeHandle());
    theme.RefreshMetrics();

    LOGFONT lf = {};
    theme.m_fntField.GetLogFont(&lf);
    EXPECT_EQ(-23, lf.lfHeight);
    theme.m_fntFieldBold.GetLogFont(&lf);
    EXPECT_EQ(-23, lf.lfHeight);
    EXPECT_EQ(FW_BOLD, lf.lfWeight);
    theme.m_fntRegular.GetLogFont(&lf);
    EXPECT_EQ(-15, lf.lfHeight) << "the application's bar font is kept while the system font switch is off";

    // A standard field bold font is deleted with the bar fonts and rebuilt
    // by the next refresh.
    CTestTheme other;
    other.RefreshMetrics();
    // Here the bold field font is still standard, so the bar font change deletes it, and it stays
    // without a handle until the next refresh.
    other.SetBarFontFromLogFont(&lfBar, FALSE);
    EXPECT_EQ(nullptr, other.m_fntFieldBold.GetSafeHandle());
    other.RefreshMetrics();
    EXPECT_NE(nullptr, other.m_fntFieldBold.GetSafeHandle());
}
