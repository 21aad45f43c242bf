// The colour sets: made by flag, their tables (Luna schemes, system themes,
// the skin's colour keys with their blue fallbacks) and the faces they paint.
// Expected colours are the tables' own; colour-manager indices are read from
// the colour manager.
#include "TabTestSupport.h"
#include "CZMRColorManager.h"
#include "CZMROffice2007Images.h"
#include "CZMRTabManagerNavigateButton.h"
#include "PixelCanvas.h"
#include "ArtifactPng.h"
#include <gtest/gtest.h>
#include <cstdlib>

namespace
{
// Checks that the tab paint manager builds the right colour set for each colour flag, and that
// each set fills its entries from one of four sources: the Luna-scheme tables, the system theme, a
// bound skin's colour keys, or the colour manager. It then reads pixels off an off-screen canvas
// to check the faces those sets paint. Scope objects (CThemeScope, CSysColorScope, CSkinBound)
// change global colour-manager or skin state for one test and undo it in their destructors, so a
// set must be applied after the scopes it should see. Apply is the shared path: it sets the Luna
// switch, the appearance and the colour, then returns the new set. Pixel tests reposition the
// strip and call DrawTabControl on a canvas before sampling points such as HeaderPoint.
typedef CZMRTabPaintManager::CColorSet CColorSet;

// Reads the colour manager's current value for an index, so expectations follow whatever the
// manager holds at that moment, including the overrides CSysColorScope puts in.
COLORREF Color(int nIndex)
{
    return GetColorManager()->GetColor(nIndex);
}

// The colour manager's theme and the Luna switch as a test sets them, put back after.
class CThemeScope
{
public:
    // Saves the manager's chosen theme and its ignore-system-theme switch, then sets both; bIgnore
    // defaults to FALSE, so most tests only pick a theme. Because the destructor puts the saved
    // values back, scopes nest, and one made inside a loop body is undone before the next pass.
    explicit CThemeScope(int nTheme, BOOL bIgnore = FALSE)
    {
        CZMRColorManager* p = GetColorManager();
        m_nChosen = p->m_nChosenTheme;
        m_bIgnore = p->m_bIgnoreSystemTheme;
        p->m_nChosenTheme = nTheme;
        p->m_bIgnoreSystemTheme = bIgnore;
    }
    // Restores both saved fields, also when a test returns early through a failed ASSERT.
    ~CThemeScope()
    {
        GetColorManager()->m_nChosenTheme = m_nChosen;
        GetColorManager()->m_bIgnoreSystemTheme = m_bIgnore;
    }

private:
    int m_nChosen;
    BOOL m_bIgnore;
};

// The Luna switch is written on every call, so a call without the fourth argument turns Luna
// colours back on even if an earlier call in the same test disabled them. The switch is written
// before SetAppearance and SetColor, so it is already in place when the set is made. The returned
// pointer is whatever GetColorSet holds after SetColor, and callers cast it to the type the flag
// selects.
CColorSet* Apply(CTabHostFixture& f, int nAppearance, int nColor, BOOL bDisableLuna = FALSE)
{
    f.PaintManager()->m_bDisableLunaColors = bDisableLuna;
    f.PaintManager()->SetAppearance(nAppearance);
    f.PaintManager()->SetColor(nColor);
    return f.PaintManager()->GetColorSet();
}

// Compares channel by channel within the tolerance, for gradient pixels where rounding can move a
// channel by a step or two. With the default of 3, RGB(117, 141, 164) matches RGB(119, 140, 166);
// with a tolerance of 1 it does not.
BOOL Near(COLORREF a, COLORREF b, int nTolerance = 3)
{
    return std::abs(GetRValue(a) - GetRValue(b)) <= nTolerance && std::abs(GetGValue(a) - GetGValue(b)) <= nTolerance
           && std::abs(GetBValue(a) - GetBValue(b)) <= nTolerance;
}

// The system colours the sets read, each overridden in the colour manager by
// a colour of its own, so that one pixel tells which one a rule used.
class CSysColorScope
{
public:
    // Writes each of the eight overrides into the colour manager. The destructor walks the same
    // table and writes COLORREF(-1) for every index, so setting and resetting always cover the
    // same indices.
    CSysColorScope()
    {
        for (const auto& c : kColors)
            GetColorManager()->SetColor(c.nIndex, c.clr);
    }
    ~CSysColorScope()
    {
        for (const auto& c : kColors)
            GetColorManager()->SetColor(c.nIndex, COLORREF(-1));
    }
    // Each channel differs from every other entry's channel by at least 30, so an exact pixel
    // match names the system colour a rule used. Test expectations refer to these constants as
    // Sys::name.
    static constexpr COLORREF window = RGB(10, 20, 30), selection = RGB(40, 50, 60), face = RGB(70, 80, 90),
                              shadow = RGB(100, 110, 120), grey = RGB(130, 140, 150), text = RGB(160, 170, 180),
                              highlight = RGB(190, 200, 210), dark = RGB(220, 230, 240);

private:
    struct INDEXED
    {
        UINT nIndex;
        COLORREF clr;
    };
    // Pairs each system colour index with its override; changing this table changes both what the
    // constructor sets and what the destructor resets.
    static constexpr INDEXED kColors[] = { { COLOR_WINDOW, window },       { COLOR_HIGHLIGHT, selection },
                                           { COLOR_BTNFACE, face },        { COLOR_BTNSHADOW, shadow },
                                           { COLOR_GRAYTEXT, grey },       { COLOR_BTNTEXT, text },
                                           { COLOR_BTNHIGHLIGHT, highlight }, { COLOR_3DDKSHADOW, dark } };
};
typedef CSysColorScope Sys;

// The four strip positions that the every-side tests loop over, in this order.
const int kPositions[] = { zmrTabPositionTop, zmrTabPositionLeft, zmrTabPositionBottom, zmrTabPositionRight };

// A point of the header band past the last tab, nInset pixels in from the
// band's outer edge (negative: in from its client-side edge).
CPoint HeaderPoint(CTabHostFixture& f, int nPosition, int nInset)
{
    // The point lies 5 px past the last tab along the strip, so it falls on bare header band
    // rather than on a tab; the strip needs at least one item. With a top strip whose header spans
    // y 10 to 30, inset 0 gives y 10 and inset -2 gives 30 - 1 - 2 = 27.
    const CRect rcHeader = f.Strip().GetHeaderRect();
    const CRect rcLast = f.Item(f.Strip().GetItemCount() - 1)->GetRect();
    // A non-negative inset counts from the outer edge and a negative one from the client-side
    // edge; d is the distance either way.
    const BOOL bOuter = nInset >= 0;
    const int d = bOuter ? nInset : -nInset;
    // For top and left strips the outer edge is the rectangle's top or left. Bottom and right flip
    // this, using bottom - 1 and right - 1 because a rectangle's far edge is exclusive. The
    // default branch serves the right position.
    switch (nPosition)
    {
    case zmrTabPositionTop: return CPoint(rcLast.right + 5, bOuter ? rcHeader.top + d : rcHeader.bottom - 1 - d);
    case zmrTabPositionBottom: return CPoint(rcLast.right + 5, bOuter ? rcHeader.bottom - 1 - d : rcHeader.top + d);
    case zmrTabPositionLeft: return CPoint(bOuter ? rcHeader.left + d : rcHeader.right - 1 - d, rcLast.bottom + 5);
    default: return CPoint(bOuter ? rcHeader.right - 1 - d : rcHeader.left + d, rcLast.bottom + 5);
    }
}

// Each single-bit flag from 1 to 128 must give a set of the listed class. A flag of 3, with two
// bits, and a flag of 0 both give exactly the Default set. GetColor must hand back the flag as
// given, and the set must point back at its paint manager.
TEST(TabColorSets, MadeByFlag)
{
    CTabHostFixture f;
    // typeid is used where a subclass would wrongly pass a dynamic_cast. The Office 2007 set
    // converts to the Office 2003 set's type later in this file, so a dynamic_cast check on flag 4
    // would also accept it.
    struct
    {
        int nFlag;
        bool (*pfnIs)(CColorSet*);
    } cases[] = {
        { 1, [](CColorSet* p) { return dynamic_cast<CZMRTabPaintManager::CColorSetDefault*>(p) != nullptr; } },
        { 2, [](CColorSet* p) { return dynamic_cast<CZMRTabPaintManager::CColorSetVisualStudio*>(p) != nullptr; } },
        { 4, [](CColorSet* p) { return typeid(*p) == typeid(CZMRTabPaintManager::CColorSetOffice2003); } },
        { 8, [](CColorSet* p) { return dynamic_cast<CZMRTabPaintManager::CColorSetWinXP*>(p) != nullptr; } },
        { 16, [](CColorSet* p) { return dynamic_cast<CZMRTabPaintManager::CColorSetWhidbey*>(p) != nullptr; } },
        { 32, [](CColorSet* p) { return typeid(*p) == typeid(CZMRTabPaintManager::CColorSetOffice2007); } },
        { 64, [](CColorSet* p) { return dynamic_cast<CZMRTabPaintManager::CColorSetVisualStudio2008*>(p) != nullptr; } },
        { 128, [](CColorSet* p) { return dynamic_cast<CZMRTabPaintManager::CColorSetAccess2007*>(p) != nullptr; } },
        { 3, [](CColorSet* p) { return typeid(*p) == typeid(CZMRTabPaintManager::CColorSetDefault); } },
        { 0, [](CColorSet* p) { return typeid(*p) == typeid(CZMRTabPaintManager::CColorSetDefault); } },
    };
    // One fixture serves every case; each SetColor replaces the set, so every check reads the set
    // made for that flag.
    for (const auto& c : cases)
    {
        f.PaintManager()->SetColor(c.nFlag);
        EXPECT_TRUE(c.pfnIs(f.PaintManager()->GetColorSet())) << c.nFlag;
        EXPECT_EQ(c.nFlag, f.PaintManager()->GetColor());
        EXPECT_EQ(f.PaintManager(), f.PaintManager()->GetColorSet()->m_pPaintManager);
    }
}

namespace
{
// The Office 2003 table of one Luna scheme.
struct LUNA_ROW
{
    // One scheme's Office 2003 colours. header2a and header2b feed the light and dark ends of
    // m_clrHeaderFace2, and several fields are each expected on two entries.
    COLORREF frame, dark, shadow, border, header1, header2, header2a, header2b, normal, hot;
};
// The blue row also serves Royale and Aero, and the Office 2007 set takes its values when no skin
// is bound, whatever the theme.
const LUNA_ROW kBlue = { RGB(59, 97, 156), RGB(0, 53, 154), RGB(117, 166, 241), RGB(0, 0, 128),
                         RGB(196, 218, 250), RGB(252, 253, 254), RGB(158, 190, 245), RGB(196, 218, 250),
                         RGB(162, 192, 246), RGB(255, 240, 201) };
const LUNA_ROW kOlive = { RGB(96, 128, 88), RGB(96, 119, 107), RGB(176, 194, 140), RGB(63, 93, 56),
                          RGB(242, 241, 228), RGB(252, 254, 254), RGB(217, 217, 167), RGB(242, 241, 228),
                          RGB(208, 222, 170), RGB(255, 240, 199) };
const LUNA_ROW kSilver = { RGB(124, 124, 148), RGB(118, 116, 146), RGB(186, 185, 206), RGB(75, 75, 111),
                           RGB(243, 243, 247), RGB(252, 254, 254), RGB(215, 215, 229), RGB(243, 243, 247),
                           RGB(217, 217, 230), RGB(255, 238, 194) };

// Every entry the scheme's row sets (all but the pressed face).
void ExpectLunaColours(const CZMRTabPaintManager::CColorSetOffice2003* p, const LUNA_ROW& c, int nTheme)
{
    EXPECT_EQ(c.frame, p->m_clrFrameBorder.GetColor()) << nTheme;
    EXPECT_EQ(c.frame, p->m_clrOutlineSelected.GetColor()) << nTheme;
    EXPECT_EQ(c.dark, p->m_clrPageDarkShadow.GetColor()) << nTheme;
    EXPECT_EQ(c.dark, p->m_clrOutlineNormal.GetColor()) << nTheme;
    EXPECT_EQ(c.shadow, p->m_clrPageShadow.GetColor()) << nTheme;
    EXPECT_EQ(c.shadow, p->m_clrInnerLine1.GetColor()) << nTheme;
    EXPECT_EQ(RGB(255, 255, 255), p->m_clrInnerLine2.GetColor()) << nTheme;
    EXPECT_EQ(RGB(255, 192, 111), p->m_clrStateButtonFace.clrLight.GetColor()) << nTheme;
    EXPECT_EQ(c.border, p->m_clrStateButtonBorder.clrDark.GetColor()) << nTheme;
    EXPECT_EQ(c.border, p->m_clrHotBorder.GetColor()) << nTheme;
    EXPECT_EQ(c.header1, p->m_clrHeaderFace.clrLight.GetColor()) << nTheme;
    EXPECT_EQ(c.header2, p->m_clrHeaderFace.clrDark.GetColor()) << nTheme;
    EXPECT_EQ(c.header2a, p->m_clrHeaderFace2.clrLight.GetColor()) << nTheme;
    EXPECT_EQ(c.header2b, p->m_clrHeaderFace2.clrDark.GetColor()) << nTheme;
    EXPECT_EQ(c.normal, p->m_clrNormalFace.GetColor()) << nTheme;
    EXPECT_EQ(RGB(255, 194, 115), p->m_clrSelectedFace.GetColor()) << nTheme;
    EXPECT_EQ(c.hot, p->m_clrHotFace.GetColor()) << nTheme;
}
} // namespace

// Apply(f, 3, 4) makes the Office 2003 set, as MadeByFlag shows for flag 4. Each pass's theme
// scope ends with the pass, so the next scheme starts from the restored theme.
TEST(TabColorSets, Office2003LunaSchemes)
{
    struct
    {
        int nTheme;
        const LUNA_ROW& row;
    } cases[] = {
        { CZMRColorManager::systemThemeBlue, kBlue },
        { CZMRColorManager::systemThemeOlive, kOlive },
        { CZMRColorManager::systemThemeSilver, kSilver },
        // Royale and Aero take the blue scheme.
        { CZMRColorManager::systemThemeRoyale, kBlue },
        { CZMRColorManager::systemThemeAero, kBlue },
    };
    CTabHostFixture f;
    for (const auto& c : cases)
    {
        CThemeScope theme(c.nTheme);
        // The static_cast holds only because flag 4 makes a CColorSetOffice2003.
        auto* p = static_cast<CZMRTabPaintManager::CColorSetOffice2003*>(Apply(f, 3, 4));
        ExpectLunaColours(p, c.row, c.nTheme);
        EXPECT_EQ(RGB(254, 142, 75), p->m_clrPressedFace.GetColor()) << c.nTheme;
    }
}

// A set can lose its scheme in three ways: the theme is unknown, the Luna switch is off (through
// Apply's last argument), or a known theme is ignored. All three must give the same colour-manager
// values.
TEST(TabColorSets, Office2003WithoutAScheme)
{
    CTabHostFixture f;
    struct
    {
        const char* lpszName;
        int nTheme;
        BOOL bIgnore, bDisable;
    } cases[] = { { "no theme", CZMRColorManager::systemThemeUnknown, FALSE, FALSE },
                  { "luna disabled", CZMRColorManager::systemThemeBlue, FALSE, TRUE },
                  { "theme ignored", CZMRColorManager::systemThemeOlive, TRUE, FALSE } };
    for (const auto& c : cases)
    {
        CThemeScope theme(c.nTheme, c.bIgnore);
        auto* p = static_cast<CZMRTabPaintManager::CColorSetOffice2003*>(Apply(f, 3, 4, c.bDisable));
        EXPECT_EQ(Color(36), p->m_clrSelectedFace.GetColor()) << c.lpszName;
        EXPECT_EQ(Color(36), p->m_clrHotFace.GetColor()) << c.lpszName;
        EXPECT_EQ(Color(33), p->m_clrPressedFace.GetColor()) << c.lpszName;
        EXPECT_EQ(Color(36), p->m_clrStateButtonBorder.clrLight.GetColor()) << c.lpszName;
        EXPECT_EQ(Color(37), p->m_clrStateButtonBorder.clrDark.GetColor()) << c.lpszName;
        EXPECT_EQ(Color(COLOR_BTNTEXT), p->m_clrHotBorder.GetColor()) << c.lpszName;
        EXPECT_EQ(Color(COLOR_BTNSHADOW), p->m_clrFrameBorder.GetColor()) << c.lpszName;
        EXPECT_EQ(Color(COLOR_BTNFACE), p->m_clrHeaderFace.clrLight.GetColor()) << c.lpszName;
    }
}

// With appearance 4 under the blue scheme, both header faces take COLOR_BTNFACE instead of the
// blue row. The rest checks that a custom value set on an entry survives RefreshMetrics, while the
// entry's standard value follows the newly chosen theme: RGB(208, 222, 170) is kOlive's normal
// face.
TEST(TabColorSets, StateButtonHeaderAndOverridesSurviveARefresh)
{
    CThemeScope theme(CZMRColorManager::systemThemeBlue);
    CTabHostFixture f;
    CColorSet* p = Apply(f, 4, 4);
    EXPECT_EQ(Color(COLOR_BTNFACE), p->m_clrHeaderFace.clrLight.GetColor());
    EXPECT_EQ(Color(COLOR_BTNFACE), p->m_clrHeaderFace2.clrDark.GetColor());

    p->m_clrNormalFace.SetCustomValue(RGB(1, 2, 3));
    // The theme is written directly; the scope made at the top of the test still restores it at
    // the end.
    GetColorManager()->m_nChosenTheme = CZMRColorManager::systemThemeOlive;
    p->RefreshMetrics();
    EXPECT_EQ(RGB(1, 2, 3), p->m_clrNormalFace.GetColor());
    EXPECT_EQ(RGB(208, 222, 170), p->m_clrNormalFace.GetStandardColor());
}

// Flag 64 is applied with Luna disabled, so the theme colours come from the Visual Studio 2008 set
// itself. COLORREF(-1) in a row means the expectation falls back to the colour manager. Aero is
// the only theme with its own normal face, and the unknown theme takes every fallback.
TEST(TabColorSets, VisualStudio2008ByThemeWithTheDecimalValues)
{
    struct
    {
        int nTheme;
        COLORREF selected, hot, frame, normal;
    } cases[] = {
        { CZMRColorManager::systemThemeBlue, RGB(193, 210, 238), RGB(167, 191, 227), RGB(152, 181, 226), COLORREF(-1) },
        { CZMRColorManager::systemThemeOlive, RGB(182, 198, 141), RGB(175, 175, 142), RGB(147, 160, 112), COLORREF(-1) },
        { CZMRColorManager::systemThemeSilver, RGB(225, 226, 236), RGB(255, 201, 128), RGB(147, 145, 176), COLORREF(-1) },
        { CZMRColorManager::systemThemeAero, RGB(210, 230, 250), RGB(129, 208, 241), RGB(105, 161, 191), RGB(152, 180, 210) },
        { CZMRColorManager::systemThemeUnknown, COLORREF(-1), COLORREF(-1), COLORREF(-1), COLORREF(-1) },
    };
    CTabHostFixture f;
    for (const auto& c : cases)
    {
        CThemeScope theme(c.nTheme);
        CColorSet* p = Apply(f, 3, 64, TRUE);
        // Whether a theme applies is keyed on the selected colour alone; every themed row has one.
        const BOOL bTheme = c.selected != COLORREF(-1);
        EXPECT_EQ(bTheme ? c.selected : Color(COLOR_BTNFACE), p->m_clrSelectedFace.GetColor()) << c.nTheme;
        EXPECT_EQ(bTheme ? c.hot : Color(COLOR_WINDOW), p->m_clrHotFace.GetColor()) << c.nTheme;
        EXPECT_EQ(bTheme ? c.frame : Color(57), p->m_clrFrameBorder.GetColor()) << c.nTheme;
        EXPECT_EQ(bTheme ? c.frame : Color(57), p->m_clrOutlineSelected.GetColor()) << c.nTheme;
        EXPECT_EQ(c.normal != COLORREF(-1) ? c.normal : Color(COLOR_BTNFACE), p->m_clrNormalFace.GetColor()) << c.nTheme;
        EXPECT_EQ(Color(COLOR_WINDOWTEXT), p->m_clrTextSelected.GetColor()) << c.nTheme;
        EXPECT_EQ(Color(33), p->m_clrPressedFace.GetColor()) << c.nTheme;

        // The selected face shades from near white at the far side; other
        // faces only with a theme.
        f.Strip().SetCurSel(0);
        // The 20 by 40 canvas is split into two 10 px columns: item 0 (selected) on the left, item
        // 1 on the right. Row 0 is the far side and row 39 the near side. The colour FillTabFace
        // returns for the selected tab is what row 39 must show.
        CPixelCanvas canvas(20, 40);
        const COLORREF clrSelected = p->FillTabFace(canvas.DC(), CRect(0, 0, 10, 40), f.Item(0));
        p->FillTabFace(canvas.DC(), CRect(10, 0, 20, 40), f.Item(1));
        EXPECT_TRUE(Near(RGB(253, 253, 253), canvas.Pixel(5, 0))) << c.nTheme;
        EXPECT_TRUE(Near(clrSelected, canvas.Pixel(5, 39))) << c.nTheme;
        // For the unselected tab, a near-white top that differs from its bottom counts as a
        // gradient, and that must hold exactly when a theme applies; without one the face is flat.
        EXPECT_EQ(bTheme, Near(RGB(253, 253, 253), canvas.Pixel(15, 0)) && canvas.Pixel(15, 0) != canvas.Pixel(15, 39))
            << c.nTheme;
    }
    // With Luna colours the 2003 set rules entirely.
    CThemeScope theme(CZMRColorManager::systemThemeOlive);
    // Without the fourth argument Apply turns Luna colours back on, and the frame becomes kOlive's
    // frame from the 2003 table.
    EXPECT_EQ(RGB(96, 128, 88), Apply(f, 3, 64)->m_clrFrameBorder.GetColor());
}

// In the first block Luna is on, so the Whidbey set takes kSilver's frame. The cases turn Luna
// off: header and normal faces then follow the system theme, and COLORREF(-1) means COLOR_BTNFACE.
TEST(TabColorSets, WhidbeyFollowsLunaOrTheSystemTheme)
{
    CTabHostFixture f;
    {
        CThemeScope theme(CZMRColorManager::systemThemeSilver);
        EXPECT_EQ(RGB(124, 124, 148), Apply(f, 3, 16)->m_clrFrameBorder.GetColor());
    }
    struct
    {
        int nTheme;
        COLORREF header, normal;
        BOOL bGradient;
    } cases[] = { { CZMRColorManager::systemThemeBlue, RGB(228, 226, 213), COLORREF(-1), TRUE },
                  { CZMRColorManager::systemThemeOlive, RGB(228, 226, 213), COLORREF(-1), TRUE },
                  { CZMRColorManager::systemThemeSilver, RGB(238, 238, 238), RGB(245, 245, 248), TRUE },
                  { CZMRColorManager::systemThemeUnknown, COLORREF(-1), COLORREF(-1), FALSE } };
    for (const auto& c : cases)
    {
        CThemeScope theme(c.nTheme);
        // Selected face, frame and hot face do not depend on the theme in these cases.
        CColorSet* p = Apply(f, 3, 16, TRUE);
        EXPECT_EQ(c.header != COLORREF(-1) ? c.header : Color(COLOR_BTNFACE), p->m_clrHeaderFace.clrLight.GetColor()) << c.nTheme;
        EXPECT_EQ(c.normal != COLORREF(-1) ? c.normal : Color(COLOR_BTNFACE), p->m_clrNormalFace.GetColor()) << c.nTheme;
        EXPECT_EQ(Color(COLOR_WINDOW), p->m_clrSelectedFace.GetColor()) << c.nTheme;
        EXPECT_EQ(Color(57), p->m_clrFrameBorder.GetColor()) << c.nTheme;
        EXPECT_EQ(Color(36), p->m_clrHotFace.GetColor()) << c.nTheme;
        f.Strip().SetCurSel(0);
        CPixelCanvas canvas(10, 40);
        // A custom normal face is set after Apply, so the fill starts from a known base; row 39
        // must stay at that base.
        p->m_clrNormalFace.SetCustomValue(RGB(100, 120, 140));
        p->FillTabFace(canvas.DC(), CRect(0, 0, 10, 40), f.Item(1));
        // Lighter at the far side by 300/255: (117, 141, 164).
        EXPECT_EQ(c.bGradient, Near(RGB(117, 141, 164), canvas.Pixel(5, 0))) << c.nTheme;
        EXPECT_TRUE(Near(RGB(100, 120, 140), canvas.Pixel(5, 39))) << c.nTheme;
    }
}

// The Visual Studio set, flag 2: appearance 5 takes colour-manager entries 48 and 49 for the
// header and the selected and hot text, while appearance 4 falls back to COLOR_BTNFACE and
// COLOR_BTNTEXT.
TEST(TabColorSets, VisualStudioHeaderAndTextShades)
{
    CTabHostFixture f;
    CColorSet* p = Apply(f, 5, 2);
    EXPECT_EQ(Color(48), p->m_clrHeaderFace.clrLight.GetColor());
    EXPECT_EQ(Color(49), p->m_clrTextSelected.GetColor());
    EXPECT_EQ(Color(49), p->m_clrTextHot.GetColor());
    p = Apply(f, 4, 2);
    EXPECT_EQ(Color(COLOR_BTNFACE), p->m_clrHeaderFace.clrLight.GetColor());
    EXPECT_EQ(Color(COLOR_BTNTEXT), p->m_clrTextSelected.GetColor());
}

TEST(TabColorSets, Office2007FromTheSkinOrBlue)
{
    // The theme is Silver, yet the first block expects blue-row values, so without a skin the
    // Office 2007 set ignores the chosen scheme.
    CThemeScope theme(CZMRColorManager::systemThemeSilver);
    CTabHostFixture f;
    {
        CColorSet* p = Apply(f, 10, 32);
        EXPECT_EQ(RGB(59, 97, 156), p->m_clrFrameBorder.GetColor());
        EXPECT_EQ(RGB(0, 53, 154), p->m_clrOutlineNormal.GetColor());
        EXPECT_EQ(RGB(117, 166, 241), p->m_clrInnerLine1.GetColor());
        EXPECT_EQ(RGB(196, 218, 250), p->m_clrHeaderFace.clrLight.GetColor());
        EXPECT_EQ(RGB(252, 253, 254), p->m_clrHeaderFace.clrDark.GetColor());
        EXPECT_EQ(RGB(158, 190, 245), p->m_clrHeaderFace2.clrLight.GetColor());
        EXPECT_EQ(RGB(162, 192, 246), p->m_clrNormalFace.GetColor());
        EXPECT_EQ(RGB(255, 194, 115), p->m_clrSelectedFace.GetColor());
        EXPECT_EQ(RGB(255, 240, 201), p->m_clrHotFace.GetColor());
        // The state-button pair: face and border.
        EXPECT_EQ(RGB(255, 192, 111), p->m_clrStateButtonFace.clrLight.GetColor());
        EXPECT_EQ(RGB(0, 0, 128), p->m_clrStateButtonBorder.clrLight.GetColor());
        EXPECT_EQ(RGB(0, 0, 128), static_cast<CZMRTabPaintManager::CColorSetOffice2007*>(p)->m_clrHotBorder.GetColor());
    }
    // The skin stays bound until the test ends, so both blocks below read its colour keys; each
    // Apply makes a new set from it.
    CSkinBound skin;
    {
        auto* p = static_cast<CZMRTabPaintManager::CColorSetOffice2007*>(Apply(f, 10, 32));
        EXPECT_EQ(RGB(11, 12, 13), p->m_clrFrameBorder.GetColor());
        EXPECT_EQ(RGB(11, 12, 13), p->m_clrOutlineSelected.GetColor());
        EXPECT_EQ(RGB(21, 22, 23), p->m_clrPageDarkShadow.GetColor());
        EXPECT_EQ(RGB(21, 22, 23), p->m_clrOutlineNormal.GetColor());
        EXPECT_EQ(RGB(31, 32, 33), p->m_clrPageShadow.GetColor());
        EXPECT_EQ(RGB(31, 32, 33), p->m_clrInnerLine1.GetColor());
        EXPECT_EQ(RGB(255, 255, 255), p->m_clrInnerLine2.GetColor());
        EXPECT_EQ(RGB(61, 62, 63), p->m_clrHeaderFace.clrLight.GetColor());
        EXPECT_EQ(RGB(61, 62, 63), p->m_clrHeaderFace2.clrDark.GetColor());
        EXPECT_EQ(RGB(91, 92, 93), p->m_clrNormalFace.GetColor());
        EXPECT_EQ(RGB(101, 102, 103), p->m_clrSelectedFace.GetColor());
        EXPECT_EQ(RGB(111, 112, 113), p->m_clrHotFace.GetColor());
        EXPECT_EQ(RGB(121, 122, 123), p->m_clrHotBorder.GetColor());
        EXPECT_EQ(RGB(71, 72, 73), p->m_clrTextNormal.GetColor());
        EXPECT_EQ(RGB(81, 82, 83), p->m_clrTextSelected.GetColor());
    }
    {
        // The Access 2007 set, flag 128, shares some skin keys with the Office 2007 set, such as
        // the normal face. Its selected text stays COLOR_BTNTEXT and its hot text a fixed navy.
        auto* p = static_cast<CZMRTabPaintManager::CColorSetAccess2007*>(Apply(f, 11, 128));
        EXPECT_EQ(RGB(41, 42, 43), p->m_clrFrameBorder.GetColor());
        EXPECT_EQ(RGB(41, 42, 43), p->m_clrOutlineSelected.GetColor());
        EXPECT_EQ(RGB(51, 52, 53), p->m_clrHeaderFace.clrLight.GetColor());
        EXPECT_EQ(RGB(51, 52, 53), p->m_clrHeaderFace2.clrDark.GetColor());
        EXPECT_EQ(RGB(71, 72, 73), p->m_clrNavigateText.GetColor());
        EXPECT_EQ(Color(COLOR_BTNTEXT), p->m_clrTextSelected.GetColor());
        EXPECT_EQ(RGB(0, 0, 128), p->m_clrTextHot.GetColor());
        EXPECT_EQ(RGB(91, 92, 93), p->m_clrNormalFace.GetColor());
    }
}

// A skin whose colour table has none of the tab keys: under a Luna scheme
// each entry keeps the 2003 value the scheme gave it before the skin was
// read, rather than falling to the blue values of a missing skin.
TEST(TabColorSets, Office2007KeepsTheSchemesColoursTheSkinLacks)
{
    // The assert makes sure the alternate skin's colour table was found, so the test is about keys
    // missing from a present table, not about a missing skin.
    CSkinBound skin(L"zm_testskin_alt.dll");
    ASSERT_TRUE(GetOffice2007Images()->HasColorIni());
    struct
    {
        int nTheme;
        const LUNA_ROW& row;
    } cases[] = { { CZMRColorManager::systemThemeOlive, kOlive }, { CZMRColorManager::systemThemeSilver, kSilver } };
    for (const auto& c : cases)
    {
        // The theme scope comes before the fixture, so each set is made under its own scheme.
        // ExpectLunaColours accepts the Office 2007 set because it converts to the Office 2003
        // type.
        CThemeScope theme(c.nTheme);
        CTabHostFixture f;
        ExpectLunaColours(static_cast<CZMRTabPaintManager::CColorSetOffice2007*>(Apply(f, 10, 32)), c.row, c.nTheme);
    }
}

TEST(TabColorSets, NavigateButtonFaces)
{
    CSkinBound skin;
    struct
    {
        const char* lpszName;
        int nColor, nTheme;
        COLORREF clrFrame, clrFace;   // -1: not checked
    } cases[] = {
        { "2003 scheme", 4, CZMRColorManager::systemThemeBlue, RGB(0, 0, 128), COLORREF(-1) },
        { "2003 plain", 4, CZMRColorManager::systemThemeUnknown, Color(31), Color(32) },
        { "2007 from the skin", 32, CZMRColorManager::systemThemeBlue, RGB(90, 10, 120), RGB(90, 10, 120) },
    };
    for (const auto& c : cases)
    {
        CThemeScope theme(c.nTheme);
        CTabHostFixture f(10);
        // Appearance 3 goes with the 2003 flag and appearance 10 with the 2007 flag. The strip is
        // repositioned after SetColor, so the button layout matches the set in use.
        f.PaintManager()->SetAppearance(c.nColor == 4 ? 3 : 10);
        f.PaintManager()->SetColor(c.nColor);
        f.m_pHost->RepositionStrip();
        CZMRTabManagerNavigateButton* pRight = f.Strip().GetNavigateButton(zmrTabNavigateButtonRight);
        // The right button is made hot before drawing, so the sampled frame and face are its hot
        // colours.
        f.Strip().SetHotButton(pRight);
        CPixelCanvas canvas(400, 300);
        f.PaintManager()->DrawTabControl(&f.Strip(), canvas.DC(), CRect(0, 0, 400, 300));
        const CRect rc = pRight->GetRect();
        // Stops the case if the right navigate button got no room among the ten items, since
        // sampling an empty rectangle would read unrelated pixels.
        ASSERT_FALSE(rc.IsRectEmpty()) << c.lpszName;
        // The frame is sampled at the middle of the button's left edge, and the face one pixel
        // inside its top-left corner.
        EXPECT_EQ(c.clrFrame, canvas.Pixel(rc.left, rc.top + rc.Height() / 2)) << c.lpszName;
        if (c.clrFace != COLORREF(-1))
        {
            EXPECT_EQ(c.clrFace, canvas.Pixel(rc.left + 1, rc.top + 1)) << c.lpszName;
        }
    }
}

TEST(TabColorSets, VisualStyleDrawsTheTabParts)
{
    CTabHostFixture f;
    // Flag 8 gives the Windows XP set. The assert ties the set's IsAppThemed to whether a TAB
    // theme really opens on this machine, so the branch below checks the path that actually ran.
    CColorSet* p = Apply(f, 0, 8);
    CZMRWinThemeWrapper theme;
    theme.OpenThemeData(nullptr, L"TAB");
    ASSERT_EQ(theme.IsThemeOpenAndActive(), p->IsAppThemed());
    f.Strip().SetCurSel(0);
    // A custom normal face gives a known flat colour, and the magenta background marks pixels that
    // were never drawn.
    p->m_clrNormalFace.SetCustomValue(RGB(1, 2, 3));
    CPixelCanvas canvas(60, 30, RGB(255, 0, 255));
    p->FillTabFace(canvas.DC(), CRect(0, 0, 60, 30), f.Item(1));
    int nFlat = 0, nUntouched = 0;
    for (int y = 0; y < 30; y++)
        for (int x = 0; x < 60; x++)
        {
            nFlat += canvas.Pixel(x, y) == p->m_clrNormalFace.GetColor();
            nUntouched += canvas.Pixel(x, y) == RGB(255, 0, 255);
        }
    // A themed fill must differ from the plain face on at least half of the 1800 pixels. An
    // unthemed fill must be the plain face on every pixel, which also leaves none untouched.
    if (p->IsAppThemed())
    {
        EXPECT_LT(nFlat, 60 * 30 / 2) << "a themed tab is not the plain face";
    }
    else
        EXPECT_EQ(60 * 30, nFlat);
    EXPECT_LT(nUntouched, 60 * 30 / 2);
}

// ------------------------------------------------------------ the Default set by pixels

TEST(TabColorSets, DefaultStateButtonsOnEverySide)
{
    // The Default set, flag 1 with appearance 4, under the system overrides, so each border pixel
    // names the system colour it used. The fixture's 400 by 300 rectangle matches the canvas.
    Sys sys;
    for (int nPosition : kPositions)
    {
        SCOPED_TRACE(nPosition);
        CTabHostFixture f(3, CRect(100, 100, 500, 400), nPosition);
        Apply(f, 4, 1);
        f.Strip().SetCurSel(1);
        f.m_pHost->RepositionStrip();
        CPixelCanvas canvas(400, 300, RGB(1, 2, 3));
        f.PaintManager()->DrawTabControl(&f.Strip(), canvas.DC(), CRect(0, 0, 400, 300));

        // The selected button: a dither of face and highlight inside a border
        // of shadow at the top left and highlight at the bottom right.
        const CRect rc = f.Item(1)->GetRect();
        EXPECT_EQ(Sys::shadow, canvas.Pixel(rc.left, rc.top + 3));
        EXPECT_EQ(Sys::shadow, canvas.Pixel(rc.left + 3, rc.top));
        EXPECT_EQ(Sys::highlight, canvas.Pixel(rc.right - 1, rc.top + 3));
        EXPECT_EQ(Sys::highlight, canvas.Pixel(rc.left + 3, rc.bottom - 1));
        // Two horizontal neighbours must be face and highlight in either order, and the diagonal
        // pairs must match. That is, (2,2) equals (3,3) and (3,2) equals (2,3), which makes a
        // checkerboard rather than a flat fill.
        const COLORREF a = canvas.Pixel(rc.left + 2, rc.top + 2), b = canvas.Pixel(rc.left + 3, rc.top + 2);
        EXPECT_TRUE((a == Sys::face && b == Sys::highlight) || (a == Sys::highlight && b == Sys::face)) << a << " " << b;
        EXPECT_EQ(a, canvas.Pixel(rc.left + 3, rc.top + 3));
        EXPECT_EQ(b, canvas.Pixel(rc.left + 2, rc.top + 3));

        // The others: an etched line of shadow then highlight at their far
        // end along the strip, 2 px short of both edges across it.
        const CRect rc0 = f.Item(0)->GetRect();
        // The etched line lies on the right edge of tabs in horizontal strips and on the bottom
        // edge in vertical ones. The checks at +2 and -3, against +1 and -2, fix its ends 2 px
        // short of each side.
        const BOOL bHorizontal = nPosition == zmrTabPositionTop || nPosition == zmrTabPositionBottom;
        if (bHorizontal)
        {
            const int y = rc0.CenterPoint().y;
            EXPECT_EQ(Sys::shadow, canvas.Pixel(rc0.right - 2, y));
            EXPECT_EQ(Sys::highlight, canvas.Pixel(rc0.right - 1, y));
            EXPECT_EQ(Sys::shadow, canvas.Pixel(rc0.right - 2, rc0.top + 2));
            EXPECT_EQ(Sys::shadow, canvas.Pixel(rc0.right - 2, rc0.bottom - 3));
            EXPECT_NE(Sys::shadow, canvas.Pixel(rc0.right - 2, rc0.top + 1));
            EXPECT_NE(Sys::shadow, canvas.Pixel(rc0.right - 2, rc0.bottom - 2));
        }
        else
        {
            const int x = rc0.CenterPoint().x;
            EXPECT_EQ(Sys::shadow, canvas.Pixel(x, rc0.bottom - 2));
            EXPECT_EQ(Sys::highlight, canvas.Pixel(x, rc0.bottom - 1));
            EXPECT_EQ(Sys::shadow, canvas.Pixel(rc0.left + 2, rc0.bottom - 2));
            EXPECT_EQ(Sys::shadow, canvas.Pixel(rc0.right - 3, rc0.bottom - 2));
            EXPECT_NE(Sys::shadow, canvas.Pixel(rc0.left + 1, rc0.bottom - 2));
            EXPECT_NE(Sys::shadow, canvas.Pixel(rc0.right - 2, rc0.bottom - 2));
        }
    }
}

TEST(TabColorSets, DefaultExcelColoursAndFaceSwap)
{
    Sys sys;
    CTabHostFixture f;
    // Appearance 7 with the Default set. The six-entry Excel tables are checked first;
    // COLORREF(-1) marks an entry left unset for the other tabs.
    CColorSet* p = Apply(f, 7, 1);
    // The table: selected tab text, text, text, window, shadow, shadow; the
    // other tabs the first three, the rest unset.
    const COLORREF selected[6] = { Sys::text, Sys::text, Sys::text, Sys::window, Sys::shadow, Sys::shadow };
    const COLORREF normal[6] = { Sys::text, Sys::text, Sys::text, COLORREF(-1), COLORREF(-1), COLORREF(-1) };
    for (int i = 0; i < 6; i++)
    {
        EXPECT_EQ(selected[i], p->m_clrExcelSelected[i].GetColor()) << i;
        EXPECT_EQ(normal[i], p->m_clrExcelNormal[i].GetColor()) << i;
    }
    // The Excel appearance swaps the faces and frames in text.
    EXPECT_EQ(Sys::face, p->m_clrSelectedFace.GetColor());
    EXPECT_EQ(Sys::window, p->m_clrNormalFace.GetColor());
    EXPECT_EQ(Sys::text, p->m_clrFrameBorder.GetColor());

    // The strip is repositioned after the selection change, so the rectangles read below are the
    // ones that are drawn.
    f.Strip().SetCurSel(1);
    f.m_pHost->RepositionStrip();
    CPixelCanvas canvas(400, 300, RGB(1, 2, 3));
    f.PaintManager()->DrawTabControl(&f.Strip(), canvas.DC(), CRect(0, 0, 400, 300));
    const CRect rcSelected = f.Item(1)->GetRect(), rcOther = f.Item(0)->GetRect();
    // Faces: the selected tab in its Excel face (window), another in the
    // swapped normal face (window); the client in the swapped selected face.
    EXPECT_EQ(Sys::window, canvas.Pixel(rcSelected.left + 3, rcSelected.bottom - 3));
    EXPECT_EQ(Sys::window, canvas.Pixel(rcOther.left + 3, rcOther.bottom - 3));
    const CRect rcClient = f.Strip().GetClientRect();
    EXPECT_EQ(Sys::face, canvas.Pixel(rcClient.CenterPoint().x, rcClient.CenterPoint().y));
    // Outlines along the top in text; the other tab's line along the client in text.
    EXPECT_EQ(Sys::text, canvas.Pixel(rcSelected.CenterPoint().x, rcSelected.top));
    EXPECT_EQ(Sys::text, canvas.Pixel(rcOther.CenterPoint().x - 10, rcOther.top));
    EXPECT_EQ(Sys::text, canvas.Pixel(rcOther.left + 3, rcOther.bottom - 1));
}

// ------------------------------------------------------------ gradients on every side

TEST(TabColorSets, HeaderGradientRunsFromTheOuterEdgeOnEverySide)
{
    // Under the blue scheme the Office 2003 header must shade from the row's header1 at the outer
    // edge to header2 near the client. The looser tolerance of 8 on the inner sample leaves room
    // for gradient steps.
    CThemeScope theme(CZMRColorManager::systemThemeBlue);
    for (int nPosition : kPositions)
    {
        SCOPED_TRACE(nPosition);
        CTabHostFixture f(3, CRect(100, 100, 500, 400), nPosition);
        Apply(f, 3, 4);
        f.m_pHost->RepositionStrip();
        CPixelCanvas canvas(400, 300, RGB(1, 2, 3));
        f.PaintManager()->DrawTabControl(&f.Strip(), canvas.DC(), CRect(0, 0, 400, 300));
        // Blue: RGB(196,218,250) at the edge away from the client to
        // RGB(252,253,254) at the client.
        const CPoint ptOuter = HeaderPoint(f, nPosition, 0), ptInner = HeaderPoint(f, nPosition, -2);
        EXPECT_TRUE(Near(RGB(196, 218, 250), canvas.Pixel(ptOuter.x, ptOuter.y), 4)) << canvas.Pixel(ptOuter.x, ptOuter.y);
        EXPECT_TRUE(Near(RGB(252, 253, 254), canvas.Pixel(ptInner.x, ptInner.y), 8)) << canvas.Pixel(ptInner.x, ptInner.y);
    }
}

TEST(TabColorSets, Office2003HeaderEndsMostOfTheWayToWindow)
{
    Sys sys;
    CTabHostFixture f;
    // With Luna off the header runs from face toward window. Worked per channel: 70 + (10 - 70) *
    // 205 / 255 = 70 - 48.2, about 22; likewise 80 gives 32 and 90 gives 42, hence RGB(22, 32,
    // 42).
    CColorSet* p = Apply(f, 3, 4, TRUE);
    // 205/255 of the way from face (70, 80, 90) toward window (10, 20, 30).
    EXPECT_EQ(Sys::face, p->m_clrHeaderFace.clrLight.GetColor());
    EXPECT_EQ(RGB(22, 32, 42), p->m_clrHeaderFace.clrDark.GetColor());
    f.m_pHost->RepositionStrip();
    CPixelCanvas canvas(400, 300);
    f.PaintManager()->DrawTabControl(&f.Strip(), canvas.DC(), CRect(0, 0, 400, 300));
    // Sampled 2 px in from the client side of a top strip, where the gradient has nearly reached
    // its dark end.
    const CPoint pt = HeaderPoint(f, zmrTabPositionTop, -2);
    EXPECT_TRUE(Near(RGB(22, 32, 42), canvas.Pixel(pt.x, pt.y), 6)) << canvas.Pixel(pt.x, pt.y);
}

TEST(TabColorSets, Office2007StateButtonsTakeTheBlueValuesOnlyWithoutASkin)
{
    Sys sys;
    CThemeScope theme(CZMRColorManager::systemThemeUnknown);
    CTabHostFixture f;
    // With no skin, even under the unknown theme, the 2007 state buttons take the blue values.
    CColorSet* p = Apply(f, 4, 32);
    EXPECT_EQ(RGB(255, 192, 111), p->m_clrStateButtonFace.clrLight.GetColor());
    EXPECT_EQ(RGB(0, 0, 128), p->m_clrStateButtonBorder.clrDark.GetColor());
    // The skin scope is made after the system overrides, so it is undone first; the set is applied
    // again so that it reads the skin.
    CSkinBound skin;
    p = Apply(f, 4, 32);
    // With the skin the state buttons keep the 2003 rules: without a Luna
    // scheme, window faces and colour-manager 36 and 37 borders.
    EXPECT_EQ(Sys::window, p->m_clrStateButtonFace.clrLight.GetColor());
    EXPECT_EQ(Color(36), p->m_clrStateButtonBorder.clrLight.GetColor());
    EXPECT_EQ(Color(37), p->m_clrStateButtonBorder.clrDark.GetColor());
    f.Strip().SetCurSel(0);
    f.m_pHost->RepositionStrip();
    CPixelCanvas canvas(400, 300);
    f.PaintManager()->DrawTabControl(&f.Strip(), canvas.DC(), CRect(0, 0, 400, 300));
    const CRect rc = f.Item(0)->GetRect();
    // The border pixels of tab 0 must show the same colour-manager values as the entries: 36 on
    // the left edge and 37 on the right.
    EXPECT_EQ(Color(36), canvas.Pixel(rc.left, rc.top + 3));
    EXPECT_EQ(Color(37), canvas.Pixel(rc.right - 1, rc.top + 3));
}

// ------------------------------------------------------------ client frames and the caller's clip

TEST(TabColorSets, ClientFramesTwoAndThreeLeaveTheClientUnfilled)
{
    CTabHostFixture f;
    CColorSet* p = Apply(f, 0, 1);
    // The two custom faces differ in every channel, so the client's centre pixel tells which one
    // was painted there.
    p->m_clrSelectedFace.SetCustomValue(RGB(9, 99, 9));
    p->m_clrControlFace.SetCustomValue(RGB(99, 9, 9));
    f.Strip().SetCurSel(0);
    for (int nFrame = 0; nFrame < 4; nFrame++)
    {
        // The strip is repositioned for each frame value before drawing. Frames 0 and 1 fill the
        // client with the selected face; for 2 and 3 the control face shows instead.
        f.PaintManager()->m_nClientFrame = nFrame;
        f.m_pHost->RepositionStrip();
        CPixelCanvas canvas(400, 300);
        f.PaintManager()->DrawTabControl(&f.Strip(), canvas.DC(), CRect(0, 0, 400, 300));
        const CPoint pt = f.Strip().GetClientRect().CenterPoint();
        EXPECT_EQ(nFrame < 2 ? RGB(9, 99, 9) : RGB(99, 9, 9), canvas.Pixel(pt.x, pt.y)) << nFrame;
    }
}

TEST(TabColorSets, DrawingKeepsTheCallersClipRegion)
{
    CTabHostFixture f;
    f.m_pHost->RepositionStrip();
    CPixelCanvas canvas(400, 300, RGB(1, 2, 3));
    CRgn rgn;
    // The region covers x 0 to 99 and includes the first tabs. The check on item 2 assumes it lies
    // right of x 100.
    rgn.CreateRectRgn(0, 0, 100, 300);
    canvas.DC()->SelectClipRgn(&rgn);
    f.PaintManager()->DrawTabControl(&f.Strip(), canvas.DC(), CRect(0, 0, 400, 300));
    // The tabs right of the region were not drawn, and the region still holds.
    const CRect rcLast = f.Item(2)->GetRect();
    EXPECT_EQ(RGB(1, 2, 3), canvas.Pixel(rcLast.left + 3, rcLast.top + 3));
    // Filling the whole canvas afterwards changes only pixels inside the region, which shows the
    // caller's clip is still selected after DrawTabControl.
    canvas.DC()->FillSolidRect(0, 0, 400, 300, RGB(200, 0, 0));
    EXPECT_EQ(RGB(200, 0, 0), canvas.Pixel(50, 150));
    EXPECT_EQ(RGB(1, 2, 3), canvas.Pixel(300, 150));

    // A caller's clip with a hole inside a tab: the tab's clip is the header
    // within the caller's, so nothing lands in the hole.
    CPixelCanvas holed(400, 300, RGB(1, 2, 3));
    const CRect rc1 = f.Item(1)->GetRect();
    // A 15 px wide hole inside tab 1. The ASSERT in the loop stops at the first pixel drawn into
    // the hole, and the final check shows the tab was drawn beside it.
    holed.DC()->ExcludeClipRect(rc1.left + 5, 0, rc1.left + 20, 300);
    f.PaintManager()->DrawTabControl(&f.Strip(), holed.DC(), CRect(0, 0, 400, 300));
    for (int y = rc1.top; y < rc1.bottom; y++)
        for (int x = rc1.left + 5; x < rc1.left + 20; x++)
            ASSERT_EQ(RGB(1, 2, 3), holed.Pixel(x, y)) << x << ", " << y;
    EXPECT_NE(RGB(1, 2, 3), holed.Pixel(rc1.left + 25, rc1.top + 3)) << "the tab beside the hole";
}

TEST(TabColorSets, PictureOfTheEightSets)
{
    CSkinBound skin;
    CThemeScope theme(CZMRColorManager::systemThemeBlue);
    const struct
    {
        int nColor, nAppearance;
    } sets[] = { { 1, 0 }, { 2, 5 }, { 4, 3 }, { 8, 0 }, { 16, 9 }, { 32, 10 }, { 64, 9 }, { 128, 11 } };
    // A two-by-four grid of 400 by 150 pictures with a 5 px margin and a pitch of 410 by 160. For
    // set 5, the column is 5 % 2 = 1 and the row is 5 / 2 = 2, so it lands at (415, 325).
    const int nWidth = 2 * 410, nHeight = 4 * 160;
    CPixelCanvas sheet(nWidth, nHeight, RGB(255, 255, 255));
    for (int i = 0; i < 8; i++)
    {
        CTabHostFixture f(4);
        f.PaintManager()->SetAppearance(sets[i].nAppearance);
        f.PaintManager()->SetColor(sets[i].nColor);
        f.PaintManager()->m_szIcon = CSize(16, 16);
        f.Strip().SetCurSel(1);
        f.Strip().SetHotItem(f.Item(2));
        // The host is resized and messages are pumped before drawing, so the layout matches the
        // 400 by 150 canvas.
        f.m_pHost->SetWindowPos(nullptr, 0, 0, 400, 150, SWP_NOMOVE | SWP_NOZORDER);
        CTabHostWnd::Pump();
        CPixelCanvas canvas(400, 150);
        f.PaintManager()->DrawTabControl(&f.Strip(), canvas.DC(), CRect(0, 0, 400, 150));
        ::BitBlt(sheet.DC()->GetSafeHdc(), 5 + (i % 2) * 410, 5 + (i / 2) * 160, 400, 150, canvas.DC()->GetSafeHdc(), 0, 0, SRCCOPY);
    }
    // The only expectation is that the picture is saved; its content is for a person to look at.
    EXPECT_TRUE(SaveArtifactPng(L"tab_colour_sets.png", nWidth, nHeight, [&](int x, int y) { return sheet.Pixel(x, y); }));
}
}
