// The colour sets beyond the plain one: Visual Studio, the visual style's
// tab parts, Office 2003 with its Luna schemes, Whidbey, Visual Studio 2008,
// and the skinned Office 2007 and Access 2007 sets.
#include "CZMRTabPaintManagerColorSet.h"
#include "CZMRTabPaintManagerAppearanceSet.h"
#include "CZMRTabManagerItem.h"
#include "CZMRTabManagerNavigateButton.h"
#include "CZMRTabShapes.h"
#include "CZMRColorManager.h"
#include "CZMRDrawHelpers.h"
#include "CZMROffice2007Images.h"
#include <algorithm>
#include <initializer_list>

namespace
{
// Looks up a colour index in the shared colour manager. Both system indexes such as COLOR_BTNFACE
// and the manager's own numbered entries go through it, so every set here takes the manager's
// values as they stand when RefreshMetrics runs.
COLORREF Color(int nIndex)
{
    return GetColorManager()->GetColor(nIndex);
}

// Appearance numbers compared with GetAppearance(). These three are the only ones this file tests.
const int kAppearanceStateButtons = 4;
const int kAppearanceVisualStudio = 5;
const int kAppearanceExcel = 7;
const COLORREF kWhite = RGB(255, 255, 255);

// nA parts of clrA and the rest of nTotal parts of clrB.
COLORREF Blend(COLORREF clrA, COLORREF clrB, int nA, int nTotal)
{
    // Adding nTotal / 2 before dividing rounds to the nearest value. Example with clrA
    // (255,255,255), clrB (212,208,200), nA 205 and nTotal 255: red is (255*205 + 212*50 + 127) /
    // 255 = 63002 / 255 = 247.
    auto mix = [&](int a, int b) { return (a * nA + b * (nTotal - nA) + nTotal / 2) / nTotal; };
    return RGB(mix(GetRValue(clrA), GetRValue(clrB)), mix(GetGValue(clrA), GetGValue(clrB)),
               mix(GetBValue(clrA), GetBValue(clrB)));
}

// Each channel scaled by nNum / nDen, at most 255.
COLORREF Scale(COLORREF clr, int nNum, int nDen)
{
    // The division truncates, and the clamp keeps a lightened channel in range. With 300/255, a
    // channel of 200 becomes 60000/255 = 235, and 240 becomes 282, which is held at 255.
    auto scale = [&](int c) { return std::min(255, c * nNum / nDen); };
    return RGB(scale(GetRValue(clr)), scale(GetGValue(clr)), scale(GetBValue(clr)));
}

// Sets both ends of a gradient to one colour, which gives a flat fill.
void SetPair(CZMRPaintManagerColorGradient& grc, COLORREF clr) { grc.SetStandardPair(clr, clr); }

// The Office 2003 table for one Luna scheme.
struct LUNA
{
    // Each field feeds two entries in SetLunaColors. clrFrame goes to the frame border and
    // selected outline, clrDarkShadow to the page dark shadow and normal outline, clrShadow to the
    // page shadow and first inner line, and clrStateBorder to the state button border and hot
    // border.
    COLORREF clrFrame, clrDarkShadow, clrShadow, clrStateBorder;
    // Two gradient pairs: the first for m_clrHeaderFace, the second for m_clrHeaderFace2.
    COLORREF clrHeader1, clrHeader2, clrHeader2a, clrHeader2b;
    COLORREF clrNormal, clrHot;
};
// Indexed by GetLunaScheme() - 1, so the row order blue, olive, silver must match its return
// values 1, 2 and 3.
const LUNA kLuna[3] = {
    // blue
    { RGB(59, 97, 156), RGB(0, 53, 154), RGB(117, 166, 241), RGB(0, 0, 128), RGB(196, 218, 250), RGB(252, 253, 254),
      RGB(158, 190, 245), RGB(196, 218, 250), RGB(162, 192, 246), RGB(255, 240, 201) },
    // olive
    { RGB(96, 128, 88), RGB(96, 119, 107), RGB(176, 194, 140), RGB(63, 93, 56), RGB(242, 241, 228), RGB(252, 254, 254),
      RGB(217, 217, 167), RGB(242, 241, 228), RGB(208, 222, 170), RGB(255, 240, 199) },
    // silver
    { RGB(124, 124, 148), RGB(118, 116, 146), RGB(186, 185, 206), RGB(75, 75, 111), RGB(243, 243, 247), RGB(252, 254, 254),
      RGB(215, 215, 229), RGB(243, 243, 247), RGB(217, 217, 230), RGB(255, 238, 194) },
};

// Visual Studio 2008 without Luna colours: selected face, hot face and frame
// by system theme, as the decimal colour values give them.
struct VS2008
{
    // Matched against the colour manager's effective system theme, after Royale has been mapped to
    // blue.
    int nTheme;
    // A clrNormal of COLORREF(-1) leaves the normal face as RefreshMetrics already set it. Only
    // the Aero row gives a real value.
    COLORREF clrSelected, clrHot, clrFrame, clrNormal;
};
// Scanned in full by CColorSetVisualStudio2008::RefreshMetrics. A theme with no row keeps the
// system-colour faces and gets no gradient faces.
const VS2008 kVisualStudio2008[] = {
    { CZMRColorManager::systemThemeBlue, 15651521, 14925735, 14857624, COLORREF(-1) },
    { CZMRColorManager::systemThemeOlive, 9291446, 9351087, 7381139, COLORREF(-1) },
    { CZMRColorManager::systemThemeSilver, 15524577, 8440319, 11571603, COLORREF(-1) },
    { CZMRColorManager::systemThemeAero, 16443090, 15847553, 12558697, 13808792 },
};

// A colour of the skin's table, or the value in hand when the key is missing.
COLORREF SkinColor(LPCWSTR lpszSection, LPCWSTR lpszKey, COLORREF clrFallback)
{
    // LookupIniColor gives COLORREF(-1) for a key the skin lacks, and this code treats that value
    // as missing.
    const COLORREF clr = GetOffice2007Images()->LookupIniColor(lpszSection, lpszKey);
    return clr == COLORREF(-1) ? clrFallback : clr;
}

// The entries the skin's key names, from the skin; each keeps its own value
// when the key is missing.
void ReadSkinColor(LPCWSTR lpszSection, LPCWSTR lpszKey, std::initializer_list<CZMRPaintManagerColor*> entries)
{
    const COLORREF clr = GetOffice2007Images()->LookupIniColor(lpszSection, lpszKey);
    // Returning before the loop leaves every entry untouched. Callers can therefore set defaults
    // first and let the skin override only the keys it actually has.
    if (clr == COLORREF(-1))
        return;
    for (CZMRPaintManagerColor* pEntry : entries)
        pEntry->SetStandardValue(clr);
}

// One Luna scheme's table, all but the pressed face.
void SetLunaColors(CZMRTabPaintManager::CColorSetOffice2003& set, const LUNA& luna)
{
    // Several entries share one table colour, so one scheme row sets pairs such as the frame
    // border and the selected outline together.
    set.m_clrFrameBorder.SetStandardValue(luna.clrFrame);
    set.m_clrOutlineSelected.SetStandardValue(luna.clrFrame);
    set.m_clrPageDarkShadow.SetStandardValue(luna.clrDarkShadow);
    set.m_clrOutlineNormal.SetStandardValue(luna.clrDarkShadow);
    set.m_clrPageShadow.SetStandardValue(luna.clrShadow);
    set.m_clrInnerLine1.SetStandardValue(luna.clrShadow);
    set.m_clrInnerLine2.SetStandardValue(kWhite);
    // The state button face and the selected face are fixed oranges, the same in every scheme.
    // Only the borders, headers and the normal and hot faces vary by row.
    SetPair(set.m_clrStateButtonFace, RGB(255, 192, 111));
    SetPair(set.m_clrStateButtonBorder, luna.clrStateBorder);
    set.m_clrHotBorder.SetStandardValue(luna.clrStateBorder);
    set.m_clrHeaderFace.SetStandardPair(luna.clrHeader1, luna.clrHeader2);
    set.m_clrHeaderFace2.SetStandardPair(luna.clrHeader2a, luna.clrHeader2b);
    set.m_clrNormalFace.SetStandardValue(luna.clrNormal);
    set.m_clrSelectedFace.SetStandardValue(RGB(255, 194, 115));
    set.m_clrHotFace.SetStandardValue(luna.clrHot);
}

// Tells whether a skin colour table is present. The Office 2007 and Access 2007 sets use built-in
// values when it is not.
BOOL IsSkinLoaded()
{
    return GetOffice2007Images()->HasColorIni();
}
}

// ------------------------------------------------------------ the plain set's navigate buttons

void CZMRTabPaintManager::CColorSetDefault::FillNavigateFrame(CDC* pDC, CZMRTabManagerNavigateButton* pButton, CRect& rc,
                                                              COLORREF clrDark, COLORREF clrLight, COLORREF clrGlyph)
{
    // The glyph colour is set even for a disabled button, which then gets no frame at all.
    pDC->SetTextColor(clrGlyph);
    if (!pButton->IsEnabled())
        return;
    // Draw3dRect takes the top-left colour first and the bottom-right colour second. A pressed
    // button gets the light colour top-left and the dark colour bottom-right; a highlighted one
    // gets them swapped. rc is a reference, so the 1 px shift also moves the caller's glyph area.
    if (pButton->IsPressed())
    {
        pDC->Draw3dRect(rc, clrLight, clrDark);
        rc.OffsetRect(1, 1);
    }
    else if (pButton->IsHighlighted())
        pDC->Draw3dRect(rc, clrDark, clrLight);
}

// ------------------------------------------------------------ Visual Studio

void CZMRTabPaintManager::CColorSetVisualStudio::RefreshMetrics()
{
    // The plain set's values come first. The lines below override only some of them.
    CColorSetDefault::RefreshMetrics();
    // Without a paint manager the appearance reads as 0, which matches none of the named
    // appearances. The flat header face is then set and the text colours are left as they are.
    const int nAppearance = m_pPaintManager ? m_pPaintManager->GetAppearance() : 0;
    if (nAppearance != kAppearanceExcel && nAppearance != kAppearanceStateButtons)
        SetPair(m_clrHeaderFace, Color(48));
    if (nAppearance == kAppearanceVisualStudio)
    {
        m_clrTextSelected.SetStandardValue(Color(49));
        m_clrTextHot.SetStandardValue(Color(49));
    }
    // Uses m_clrFrameBorder as the base refresh left it, because this method does not change it.
    // On a low colour depth display the button face is used instead.
    SetPair(m_clrHeaderFace2, CZMRColorManager::IsLowColorDepth(nullptr) ? Color(COLOR_BTNFACE) : m_clrFrameBorder.GetColor());
}

void CZMRTabPaintManager::CColorSetVisualStudio::FillNavigateButton(CDC* pDC, CZMRTabManagerNavigateButton* pButton, CRect& rc)
{
    // Requires m_pPaintManager to be set at draw time, unlike RefreshMetrics, which tests it for
    // null.
    const int nAppearance = m_pPaintManager->GetAppearance();
    // The Excel and state-button appearances keep the plain set's buttons. Other appearances get a
    // frame with button text as the dark colour, button face as the light colour, and colour 49
    // for the glyph.
    if (nAppearance == kAppearanceExcel || nAppearance == kAppearanceStateButtons)
        CColorSetDefault::FillNavigateButton(pDC, pButton, rc);
    else
        FillNavigateFrame(pDC, pButton, rc, Color(COLOR_BTNTEXT), Color(COLOR_BTNFACE), Color(49));
}

// ------------------------------------------------------------ Office 2003

BOOL CZMRTabPaintManager::CColorSetOffice2003::IsLunaColors() const
{
    // Luna colours apply unless the paint manager disables them or the colour manager ignores the
    // system theme. With no paint manager only the second test counts.
    return !(m_pPaintManager && m_pPaintManager->m_bDisableLunaColors) && !GetColorManager()->IsSystemThemeIgnored();
}

int CZMRTabPaintManager::CColorSetOffice2003::GetLunaScheme() const
{
    // 0 means no Luna table; 1 to 3 index kLuna. Every theme other than unknown, olive and silver,
    // Royale and Aero included, takes the blue row.
    if (!IsLunaColors())
        return 0;
    switch (GetColorManager()->GetEffectiveSystemTheme())
    {
    case CZMRColorManager::systemThemeUnknown:
        return 0;
    case CZMRColorManager::systemThemeOlive:
        return 2;
    case CZMRColorManager::systemThemeSilver:
        return 3;
    default:
        return 1;
    }
}

void CZMRTabPaintManager::CColorSetOffice2003::RefreshMetrics()
{
    // The order of steps matters. System-colour defaults come first, then the Luna table over
    // them, then Excel entries copied from that result, then the appearance overrides, which
    // therefore win over any Luna value.
    CColorSet::RefreshMetrics();
    const COLORREF clrFace = Color(COLOR_BTNFACE);
    // The second colour lies 205/255 of the way from button face to window.
    m_clrHeaderFace.SetStandardPair(clrFace, Blend(Color(COLOR_WINDOW), clrFace, 205, 255));
    // The second header pair copies the first, so both headers use the same blend.
    m_clrHeaderFace2.SetStandardFrom(m_clrHeaderFace);
    m_clrStateButtonBorder.SetStandardPair(Color(36), Color(37));
    m_clrHotFace.SetStandardValue(Color(36));
    m_clrPressedFace.SetStandardValue(Color(33));
    m_clrSelectedFace.SetStandardValue(Color(36));
    m_clrHotBorder.SetStandardValue(Color(COLOR_BTNTEXT));

    if (const int nScheme = GetLunaScheme())
    {
        // SetLunaColors does not touch the pressed face, so it is set here for the scheme case.
        SetLunaColors(*this, kLuna[nScheme - 1]);
        m_clrPressedFace.SetStandardValue(RGB(254, 142, 75));
    }
    // The Excel outlines follow the frame border, their inner lines the highlight.
    m_clrExcelSelected[0].SetStandardValue(m_clrFrameBorder.GetColor());
    m_clrExcelNormal[0].SetStandardValue(m_clrFrameBorder.GetColor());
    // Only index 4 of the Excel selected entries takes the highlight edge. The other indexes keep
    // what CColorSet::RefreshMetrics gave them.
    m_clrExcelSelected[4].SetStandardValue(m_clrHighlightEdge.GetColor());

    const int nAppearance = m_pPaintManager ? m_pPaintManager->GetAppearance() : 0;
    // The state-button appearance uses flat header faces in button face, even over a Luna table.
    if (nAppearance == kAppearanceStateButtons)
    {
        SetPair(m_clrHeaderFace, clrFace);
        SetPair(m_clrHeaderFace2, clrFace);
    }
    // The Excel appearance's selected face is the window colour in every scheme.
    if (nAppearance == kAppearanceExcel)
        m_clrSelectedFace.SetStandardValue(Color(COLOR_WINDOW));
}

void CZMRTabPaintManager::CColorSetOffice2003::FillNavigateButton(CDC* pDC, CZMRTabManagerNavigateButton* pButton, CRect& rc)
{
    // Button text is the default glyph colour. The branches without a scheme replace it.
    pDC->SetTextColor(Color(COLOR_BTNTEXT));
    if (!pButton->IsEnabled())
        return;
    const BOOL bScheme = GetLunaScheme() != 0;
    // Hot: under the pointer and not held. Held: held with the pointer
    // inside. A button held with the pointer outside shows no face.
    if (pButton->IsHighlighted() && !pButton->IsHeld())
    {
        // With a Luna scheme the hot and pressed faces are fixed warm gradients framed by
        // m_clrHotBorder. Without one they are solid system colours with a matching border and
        // glyph colour.
        if (bScheme)
        {
            GetDrawHelpers()->GradientFill(pDC, rc, RGB(255, 242, 200), RGB(255, 212, 151), FALSE);
            pDC->Draw3dRect(rc, m_clrHotBorder, m_clrHotBorder);
        }
        else
        {
            pDC->FillSolidRect(rc, Color(32));
            pDC->Draw3dRect(rc, Color(31), Color(31));
            pDC->SetTextColor(Color(45));
        }
    }
    else if (pButton->IsPressed())
    {
        if (bScheme)
        {
            GetDrawHelpers()->GradientFill(pDC, rc, RGB(254, 142, 75), RGB(255, 207, 139), FALSE);
            pDC->Draw3dRect(rc, m_clrHotBorder, m_clrHotBorder);
        }
        else
        {
            pDC->FillSolidRect(rc, Color(50));
            pDC->Draw3dRect(rc, Color(33), Color(33));
            pDC->SetTextColor(Color(47));
        }
    }
}

// ------------------------------------------------------------ Whidbey

void CZMRTabPaintManager::CColorSetWhidbey::RefreshMetrics()
{
    // Cleared first so the Luna path, which returns early, leaves FillTabFace on the Office 2003
    // faces.
    m_bGradientFaces = FALSE;
    if (IsLunaColors())
    {
        // With Luna colours this set is exactly the Office 2003 table.
        CColorSetOffice2003::RefreshMetrics();
        return;
    }
    CColorSet::RefreshMetrics();
    m_clrSelectedFace.SetStandardValue(Color(COLOR_WINDOW));
    m_clrTextSelected.SetStandardValue(Color(COLOR_WINDOWTEXT));
    m_clrHotFace.SetStandardValue(Color(36));
    m_clrPressedFace.SetStandardValue(Color(33));
    m_clrTextHot.SetStandardValue(Color(COLOR_BTNTEXT));
    m_clrHotBorder.SetStandardValue(Color(COLOR_BTNTEXT));
    m_clrFrameBorder.SetStandardValue(Color(57));
    m_clrOutlineSelected.SetStandardValue(Color(57));
    // Only blue, olive and silver turn on gradient faces; any other theme keeps flat faces. Blue
    // and olive share one header colour, and silver also lightens the normal face.
    switch (GetColorManager()->GetEffectiveSystemTheme())
    {
    case CZMRColorManager::systemThemeBlue:
    case CZMRColorManager::systemThemeOlive:
        SetPair(m_clrHeaderFace, RGB(228, 226, 213));
        m_bGradientFaces = TRUE;
        break;
    case CZMRColorManager::systemThemeSilver:
        m_clrNormalFace.SetStandardValue(RGB(245, 245, 248));
        SetPair(m_clrHeaderFace, RGB(238, 238, 238));
        m_bGradientFaces = TRUE;
        break;
    }
}

COLORREF CZMRTabPaintManager::CColorSetWhidbey::FillTabFace(CDC* pDC, CRect rc, CZMRTabManagerItem* pItem)
{
    // Flat faces are drawn by the Office 2003 set.
    if (!m_bGradientFaces)
        return CColorSetOffice2003::FillTabFace(pDC, rc, pItem);
    const COLORREF clr = GetItemColor(pItem);
    CZMRPaintManagerColorGradient grc;
    // The gradient runs from the item colour lightened by 300/255 to the item colour itself. For
    // example, (200, 210, 240) starts at (235, 247, 255). GradientFill orients the gradient by the
    // item's position.
    grc.SetStandardPair(Scale(clr, 300, 255), clr);
    GradientFill(pDC, rc, grc, m_pPaintManager->GetItemPosition(pItem));
    // Returns the item colour, not the lighter end of the gradient.
    return clr;
}

// ------------------------------------------------------------ Visual Studio 2008

void CZMRTabPaintManager::CColorSetVisualStudio2008::RefreshMetrics()
{
    // Both flags are cleared first so the early Luna return leaves them off.
    m_bGradientFaces = m_bGradientSelected = FALSE;
    if (IsLunaColors())
    {
        CColorSetOffice2003::RefreshMetrics();
        return;
    }
    CColorSet::RefreshMetrics();
    const COLORREF clrFace = Color(COLOR_BTNFACE);
    m_clrTextSelected.SetStandardValue(Color(COLOR_WINDOWTEXT));
    m_clrPressedFace.SetStandardValue(Color(33));
    m_clrTextHot.SetStandardValue(Color(COLOR_BTNTEXT));
    m_clrHotBorder.SetStandardValue(Color(COLOR_BTNTEXT));
    m_clrFrameBorder.SetStandardValue(Color(57));
    m_clrOutlineSelected.SetStandardValue(Color(57));
    // Defaults for a theme with no table row: button-face normal and selected faces, a
    // window-colour hot face, and a gradient only on the selected tab.
    m_clrSelectedFace.SetStandardValue(clrFace);
    m_clrHotFace.SetStandardValue(Color(COLOR_WINDOW));
    m_clrNormalFace.SetStandardValue(clrFace);
    SetPair(m_clrHeaderFace, clrFace);
    m_bGradientSelected = TRUE;

    int nTheme = GetColorManager()->GetEffectiveSystemTheme();
    // Royale shares the blue row.
    if (nTheme == CZMRColorManager::systemThemeRoyale)
        nTheme = CZMRColorManager::systemThemeBlue;
    for (const VS2008& row : kVisualStudio2008)
    {
        if (row.nTheme != nTheme)
            continue;
        m_clrSelectedFace.SetStandardValue(row.clrSelected);
        m_clrHotFace.SetStandardValue(row.clrHot);
        m_clrFrameBorder.SetStandardValue(row.clrFrame);
        m_clrOutlineSelected.SetStandardValue(row.clrFrame);
        // Only the Aero row changes the normal face.
        if (row.clrNormal != COLORREF(-1))
            m_clrNormalFace.SetStandardValue(row.clrNormal);
        // A matching row turns on gradients for every tab, not just the selected one.
        m_bGradientFaces = TRUE;
    }
}

COLORREF CZMRTabPaintManager::CColorSetVisualStudio2008::FillTabFace(CDC* pDC, CRect rc, CZMRTabManagerItem* pItem)
{
    // All tabs get the gradient when m_bGradientFaces is set. Otherwise only the selected tab gets
    // it, and only when m_bGradientSelected is set. Every other case takes the Office 2003 face.
    if (!m_bGradientFaces && !(m_bGradientSelected && pItem->IsSelected()))
        return CColorSetOffice2003::FillTabFace(pDC, rc, pItem);
    const COLORREF clr = GetItemColor(pItem);
    CZMRPaintManagerColorGradient grc;
    // Runs from near white to the item colour, and the item colour is returned.
    grc.SetStandardPair(RGB(253, 253, 253), clr);
    GradientFill(pDC, rc, grc, m_pPaintManager->GetItemPosition(pItem));
    return clr;
}

// ------------------------------------------------------------ Office 2007

void CZMRTabPaintManager::CColorSetOffice2007::RefreshMetrics()
{
    // Starts from the full Office 2003 table, including any Luna scheme and the appearance
    // overrides.
    CColorSetOffice2003::RefreshMetrics();
    if (IsSkinLoaded())
    {
        // A key the skin lacks keeps the 2003 value set above. The state
        // buttons keep the 2003 colours; the skin has none for them.
        ReadSkinColor(L"TabManager", L"FrameBorder", { &m_clrFrameBorder, &m_clrOutlineSelected });
        ReadSkinColor(L"TabManager", L"DarkShadow", { &m_clrPageDarkShadow, &m_clrOutlineNormal });
        ReadSkinColor(L"TabManager", L"LightShadow", { &m_clrPageShadow, &m_clrInnerLine1 });
        // The second inner line is always white; no skin key is read for it.
        m_clrInnerLine2.SetStandardValue(kWhite);
        // One skin colour fills all four ends of both header gradients, so the headers come out
        // flat.
        ReadSkinColor(L"Ribbon", L"RibbonFace", { &m_clrHeaderFace.clrLight, &m_clrHeaderFace.clrDark,
                                                  &m_clrHeaderFace2.clrLight, &m_clrHeaderFace2.clrDark });
        ReadSkinColor(L"Window", L"ButtonFace", { &m_clrNormalFace });
        ReadSkinColor(L"Window", L"HighlightChecked", { &m_clrSelectedFace });
        ReadSkinColor(L"Window", L"HighlightSelected", { &m_clrHotFace });
        ReadSkinColor(L"Window", L"WindowFrame", { &m_clrHotBorder });
        ReadSkinColor(L"Ribbon", L"TabNormalText", { &m_clrTextNormal });
        ReadSkinColor(L"Ribbon", L"TabSelectedText", { &m_clrTextSelected });
    }
    else
    {
        // Without a skin the blue values stand, whatever the scheme.
        SetLunaColors(*this, kLuna[0]);
    }
    // Taken after the skin read, so navigate glyphs follow the skin's TabNormalText when the skin
    // has one.
    m_clrNavigateText.SetStandardValue(m_clrTextNormal.GetStandardColor());
}

void CZMRTabPaintManager::CColorSetOffice2007::FillNavigateButton(CDC* pDC, CZMRTabManagerNavigateButton* pButton, CRect& rc)
{
    // The text colour is set before the early return. A disabled or idle button still draws its
    // glyph in the navigate colour, just without a face.
    pDC->SetTextColor(m_clrNavigateText);
    if (!pButton->IsEnabled() || !(pButton->IsPressed() || pButton->IsHighlighted()))
        return;
    // Without a skin, or when the image does not load, only the text colour is set and no face is
    // drawn.
    CZMROffice2007Image* pImage = IsSkinLoaded() ? GetOffice2007Images()->LoadFile(L"TOOLBARBUTTONS22") : nullptr;
    // Source 1 of 4 is used for a pressed button and 0 for a highlighted one. RGB(255, 0, 255) is
    // passed as the transparent colour.
    if (pImage)
        pImage->DrawImageTransparent(pDC, rc, pImage->GetSource(pButton->IsPressed() ? 1 : 0, 4), CRect(8, 8, 8, 8),
                                     RGB(255, 0, 255));
}

// ------------------------------------------------------------ Access 2007

void CZMRTabPaintManager::CColorSetAccess2007::RefreshMetrics()
{
    // Builds on the complete Office 2007 result, skin values included.
    CColorSetOffice2007::RefreshMetrics();
    if (IsSkinLoaded())
    {
        // Each fallback is the value the Office 2007 step left, so a missing Access key changes
        // nothing.
        const COLORREF clrBorder = SkinColor(L"TabManager", L"AccessBorder", m_clrFrameBorder.GetStandardColor());
        m_clrFrameBorder.SetStandardValue(clrBorder);
        m_clrOutlineSelected.SetStandardValue(clrBorder);
        const COLORREF clrHeader = SkinColor(L"TabManager", L"AccessHeader", m_clrHeaderFace.clrLight.GetStandardColor());
        // Both header pairs become flat in the Access header colour. When that key is missing they
        // use the first pair's light end.
        SetPair(m_clrHeaderFace, clrHeader);
        SetPair(m_clrHeaderFace2, clrHeader);
        // Navigate text reads the same key Office 2007 used for the normal text, and falls back to
        // the value already set.
        m_clrNavigateText.SetStandardValue(SkinColor(L"Ribbon", L"TabNormalText", m_clrNavigateText.GetStandardColor()));
    }
    // The selected and hot texts are the plain ones.
    m_clrTextSelected.SetStandardValue(Color(COLOR_BTNTEXT));
    m_clrTextHot.SetStandardValue(RGB(0, 0, 128));
}

// ------------------------------------------------------------ visual style

void CZMRTabPaintManager::CColorSetWinXP::RefreshMetrics()
{
    // The theme data is opened here on every refresh.
    CColorSetDefault::RefreshMetrics();
    m_themeTab.OpenThemeData(nullptr, L"TAB");
    m_themeToolBar.OpenThemeData(nullptr, L"TOOLBAR");
    COLORREF clrText = 0;
    // The text colours change only when the tab theme is active and returns a colour. Otherwise
    // the plain set's text colours stay.
    if (IsAppThemed() && SUCCEEDED(m_themeTab.GetThemeColor(9, 0, 3821, &clrText)))
    {
        m_clrTextNormal.SetStandardValue(clrText);
        m_clrTextInactive.SetStandardValue(clrText);
        m_clrTextSelected.SetStandardValue(clrText);
    }
}

BOOL CZMRTabPaintManager::CColorSetWinXP::IsAppThemed()
{
    // Every themed path in this set depends on this test of the tab theme, except the navigate
    // buttons, which test the toolbar theme.
    return m_themeTab.IsThemeOpenAndActive();
}

void CZMRTabPaintManager::CColorSetWinXP::DrawTabPart(CDC* pDC, CRect rc, int nPosition, int nPart, int nState)
{
    // The turn maps rc to an upright rectangle for the strip position. The themed part is drawn
    // there and mapped back, so one upright part serves all four sides.
    const CZMRTabShapes::CTurn turn(rc, nPosition);
    CZMRTabShapes::DrawTurned(pDC, turn, [&](CDC* pDrawDC, CRect rcUpright) {
        m_themeTab.DrawThemeBackground(pDrawDC->GetSafeHdc(), nPart, nState, rcUpright, nullptr);
    });
}

COLORREF CZMRTabPaintManager::CColorSetWinXP::FillClient(CDC* pDC, CRect rc, CZMRTabManager* pManager)
{
    if (!IsAppThemed())
        return CColorSetDefault::FillClient(pDC, rc, pManager);
    // Returns the selected face colour for the content drawn on the themed client.
    m_themeTab.DrawThemeBackground(pDC->GetSafeHdc(), 9, 0, rc, nullptr);
    return m_clrSelectedFace;
}

COLORREF CZMRTabPaintManager::CColorSetWinXP::FillTabFace(CDC* pDC, CRect rc, CZMRTabManagerItem* pItem)
{
    if (!IsAppThemed())
        return CColorSetDefault::FillTabFace(pDC, rc, pItem);
    const BOOL bSelected = pItem->IsSelected();
    const CZMRTabManager* pManager = pItem->GetTabManager();
    const BOOL bLast = pManager && pItem->GetIndex() == pManager->GetItemCount() - 1;
    // The first tab gets part 6, the last unselected tab part 7, and the rest part 5; index 0 wins
    // when it is also the last. With three tabs and the third unselected, the third gets part 7;
    // if it were selected, it would get part 5.
    const int nPart = pItem->GetIndex() == 0 ? 6 : (bLast && !bSelected ? 7 : 5);
    // State 3 for selected, 2 for highlighted, otherwise 1.
    const int nState = bSelected ? 3 : pItem->IsHighlighted() ? 2 : 1;
    if (bSelected)
    {
        // The selected tab reaches a pixel further toward the client.
        CZMRTabShapes::CTurn turn(rc, m_pPaintManager->GetItemPosition(pItem));
        CRect rcUpright = turn.Upright();
        rcUpright.bottom += 1;
        // Mapped back so that the extra pixel lies on the client side whatever the strip position.
        rc = turn.Rect(rcUpright);
    }
    DrawTabPart(pDC, rc, m_pPaintManager->GetItemPosition(pItem), nPart, nState);
    return GetItemColor(pItem);
}

void CZMRTabPaintManager::CColorSetWinXP::FillStateButtonFace(CDC* pDC, CRect rc, CZMRTabManagerItem* pItem)
{
    // Only a selected state button under an active theme gets the themed face, with state 6 when
    // highlighted and 5 otherwise.
    if (!IsAppThemed() || !pItem->IsSelected())
    {
        CColorSetDefault::FillStateButtonFace(pDC, rc, pItem);
        return;
    }
    m_themeTab.DrawThemeBackground(pDC->GetSafeHdc(), 1, pItem->IsHighlighted() ? 6 : 5, rc, nullptr);
}

void CZMRTabPaintManager::CColorSetWinXP::ExcludeClientCorners(CDC* pDC, CRect rc, CZMRTabManager* pManager)
{
    if (!IsAppThemed())
        return;
    // The pane's corner at the end of the header side.
    switch (m_pPaintManager->GetStripPosition(pManager))
    {
    case zmrTabPositionLeft:
        // One pixel is clipped out. Left strips lose the bottom-left pixel, bottom and right
        // strips the bottom-right one, and top and any other position the top-right one.
        pDC->ExcludeClipRect(rc.left, rc.bottom - 1, rc.left + 1, rc.bottom);
        break;
    case zmrTabPositionBottom:
    case zmrTabPositionRight:
        pDC->ExcludeClipRect(rc.right - 1, rc.bottom - 1, rc.right, rc.bottom);
        break;
    default:
        pDC->ExcludeClipRect(rc.right - 1, rc.top, rc.right, rc.top + 1);
        break;
    }
}

void CZMRTabPaintManager::CColorSetWinXP::FillNavigateButton(CDC* pDC, CZMRTabManagerNavigateButton* pButton, CRect& rc)
{
    // The toolbar theme decides here, independent of the tab theme.
    if (!m_themeToolBar.IsThemeOpenAndActive())
    {
        CColorSetDefault::FillNavigateButton(pDC, pButton, rc);
        return;
    }
    pDC->SetTextColor(Color(COLOR_BTNTEXT));
    if (!pButton->IsEnabled())
        return;
    // State 3 for pressed, 2 for highlighted, otherwise 1. Disabled buttons return above with no
    // face drawn.
    const int nState = pButton->IsPressed() ? 3 : pButton->IsHighlighted() ? 2 : 1;
    m_themeToolBar.DrawThemeBackground(pDC->GetSafeHdc(), 1, nState, rc, nullptr);
}
