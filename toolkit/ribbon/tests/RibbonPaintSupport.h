// Shared pieces of the ribbon drawing tests: the test skin's part colours,
// a picture to draw into, and a button and an edit box whose state a test
// sets.
#pragma once
#include "RibbonTestSupport.h"
#include "CZMRControlButton.h"
#include "CZMRControlEdit.h"
#include "CZMRCommandBarKeyboardTip.h"
#include "CZMRFontDC.h"
#include "ImageTestSupport.h"
#include "CZMRTabManager.h"

#include <algorithm>
#include <climits>
#include <functional>
#include <memory>
#include <vector>

// The test skin's parts by number (their order in skin/make_ribbon_parts.py).
enum TestSkinPart
{
    kRibbonGroups = 0,   // RIBBONGROUPS
    kContextBlueClient = 1,   // CONTEXTTABBLUECLIENT
    kQuickAccessFrame = 2,   // RIBBONQUICKACCESSFRAME
    kGroupClient = 3,   // RIBBONGROUPCLIENT
    kGroupCaption = 4,   // RIBBONGROUPCAPTION
    kContextGroupClient = 5,   // CONTEXTTABGROUPCLIENT
    kContextGroupCaption = 6,   // CONTEXTTABGROUPCAPTION
    kGroupButton = 7,   // RIBBONGROUPBUTTON
    kContextBlueGroupButton = 8,   // CONTEXTTABBLUEGROUPBUTTON
    kGroupButtonIcon = 9,   // RIBBONGROUPBUTTONICON
    kGroupQuickAccess = 10,   // RIBBONGROUPQUICKACCESS
    kRibbonOptionButton = 11,   // RIBBONOPTIONBUTTON
    kRibbonTab = 12,   // RIBBONTAB
    kContextTabBlue = 13,   // CONTEXTTABBLUE
    kTabSeparator = 14,   // RIBBONTABSEPARATOR
    kContextTabSeparator = 15,   // CONTEXTTABSEPARATOR
    kFrameTopLeft = 16,   // FRAMETOPLEFT
    kFrameTopRight = 17,   // FRAMETOPRIGHT
    kFrameTopCenter = 18,   // FRAMETOPCENTER
    kQuickAccessArea = 19,   // RIBBONQUICKACCESSAREA
    kQuickAccessAreaDwm = 20,   // RIBBONQUICKACCESSAREADWM
    kSystemButton = 21,   // FRAMESYSTEMBUTTON
    kSystemButton52 = 22,   // FRAMESYSTEMBUTTON52
    kContextBlueHeader = 23,   // CONTEXTTABBLUEHEADER
    kContextRedHeader = 24,   // CONTEXTTABREDHEADER
    kQuickAccessButton = 25,   // RIBBONQUICKACCESSBUTTON
    kQuickAccessMore = 26,   // RIBBONQUICKACCESSMORE
    kScrollLeft = 27,   // RIBBONGROUPSSCROLLLEFT
    kScrollLeftGlyph = 28,   // RIBBONGROUPSSCROLLLEFTGLYPH
    kPopupBarFrame = 29,   // POPUPBARFRAME
    kToolbarButtons22 = 30,   // TOOLBARBUTTONS22
    kToolbarButtons50 = 31,   // TOOLBARBUTTONS50
    kMenuCheckedItem = 32,   // MENUCHECKEDITEM
    kMenuSelectedItem22 = 33,   // MENUSELECTEDITEM22
    kMenuSelectedItem54 = 34,   // MENUSELECTEDITEM54
    kMenuSelectedDisabledItem22 = 35,   // MENUSELECTEDDISABLEDITEM22
    kCheckBox = 36,   // TOOLBARBUTTONCHECKBOX
    kRadioButton = 37,   // TOOLBARBUTTONRADIOBUTTON
    kCheckMark = 38,   // MENUCHECKEDITEMMARK
    kDropDownGlyph = 39,   // TOOLBARBUTTONDROPDOWNGLYPH
    kSplit22 = 40,   // TOOLBARBUTTONSSPLIT22
    kSplitDropDown22 = 41,   // TOOLBARBUTTONSSPLITDROPDOWN22
    kToolbarFaceHorizontal = 42,   // TOOLBARFACEHORIZONTAL
    kStatusBarLight = 43,   // STATUSBARLIGHT
    kStatusBarDivider = 44,   // STATUSBARDEVIDER
    kStatusBarDark = 45,   // STATUSBARDARK
    kStatusBarSeparator = 46,   // STATUSBARSEPARATOR
    kStatusBarGripper = 47,   // STATUSBARGRIPPER
    kStatusBarSwitches = 48,   // STATUSBARSWITCHES
    kTooltipFrame = 49,   // TOOLTIPFRAME
    kMenuPopupGlyph = 50,   // MENUPOPUPGLYPH
    kSpecialSingle = 51,   // TOOLBARBUTTONSSPECIALSINGLE
    kSpecialLeft = 52,   // TOOLBARBUTTONSSPECIALLEFT
    kMenuSplitItem = 53,   // MENUSPLITITEM
    kMenuSplitDropDown = 54,   // MENUSPLITDROPDOWN
    kComboDropDown = 55,   // TOOLBARBUTTONSCOMBODROPDOWN
    kSpinArrows = 56,   // TOOLBARBUTTONSPINARROWSVERTICAL
    kSpinGlyphs = 57,   // TOOLBARBUTTONSPINARROWGLYPHS
    kGalleryGlyphs = 58,   // CONTROLGALLERYSCROLLARROWGLYPHS
    kExpandHorizontal = 59,   // TOOLBAREXPANDBUTTONHORIZONTAL
    kExpandVertical = 60,   // TOOLBAREXPANDBUTTONVERTICAL
    kGripperFace = 61,   // POPUPBARRESIZEGRIPPERFACE
    kGripperHeight = 62,   // POPUPBARRESIZEGRIPPERHEIGHT
    kGripperWidth = 63,   // POPUPBARRESIZEGRIPPERWIDTH
};

// Colours of the test skin's "Ribbon" keys.
const COLORREF kRibbonFace = RGB(201, 11, 12);
const COLORREF kTabNormalText = RGB(202, 21, 22);
const COLORREF kGroupCaptionText = RGB(204, 41, 42);
const COLORREF kRibbonText = RGB(206, 61, 62);
const COLORREF kRibbonGrayText = RGB(207, 71, 72);
const COLORREF kEdgeHighLight = RGB(209, 91, 92);
const COLORREF kEdgeShadow = RGB(210, 101, 102);

// The test skin's colour of state s of part number k (skin/make_ribbon_parts.py).
inline COLORREF PartColor(int k, int s)
{
    return RGB((20 + 4 * k) % 256, (30 + 17 * s) % 256, 99);
}

const COLORREF kPaper = RGB(1, 2, 3);

// A 32-bit picture to draw into, cleared to kPaper.
class CPicture
{
public:
    CPicture(int cx, int cy) : m_cx(cx), m_cy(cy)
    {
        BITMAPINFO bmi = {};
        bmi.bmiHeader.biSize = sizeof(bmi.bmiHeader);
        bmi.bmiHeader.biWidth = cx;
        bmi.bmiHeader.biHeight = -cy;
        bmi.bmiHeader.biPlanes = 1;
        bmi.bmiHeader.biBitCount = 32;
        void* pBits = nullptr;
        m_hBitmap = ::CreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, &pBits, nullptr, 0);
        m_dc.Attach(::CreateCompatibleDC(nullptr));
        m_hOld = ::SelectObject(m_dc.GetSafeHdc(), m_hBitmap);
        Clear();
    }
    ~CPicture()
    {
        ::SelectObject(m_dc.GetSafeHdc(), m_hOld);
        ::DeleteDC(m_dc.Detach());
        ::DeleteObject(m_hBitmap);
    }
    void Clear() { m_dc.FillSolidRect(0, 0, m_cx, m_cy, kPaper); }
    CDC* DC() { return &m_dc; }
    COLORREF At(int x, int y) { return m_dc.GetPixel(x, y); }

private:
    int m_cx, m_cy;
    HBITMAP m_hBitmap;
    HGDIOBJ m_hOld;
    CDC m_dc;
};

// rc holds clr up to its edges and not beyond: its four corner pixels are
// clr, and the pixels just outside the middle of its left, top, right and
// bottom edges are the colours given. A rectangle 1 px off on any edge fails.
inline ::testing::AssertionResult Fills(CPicture& picture, CRect rc, COLORREF clr, COLORREF clrLeft,
                                        COLORREF clrTop, COLORREF clrRight, COLORREF clrBottom)
{
    const CPoint c((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
    const struct
    {
        const char* name;
        CPoint pt;
        COLORREF clr;
    } points[] = {
        {"top left", {rc.left, rc.top}, clr},
        {"top right", {rc.right - 1, rc.top}, clr},
        {"bottom left", {rc.left, rc.bottom - 1}, clr},
        {"bottom right", {rc.right - 1, rc.bottom - 1}, clr},
        {"left of the left edge", {rc.left - 1, c.y}, clrLeft},
        {"above the top edge", {c.x, rc.top - 1}, clrTop},
        {"right of the right edge", {rc.right, c.y}, clrRight},
        {"below the bottom edge", {c.x, rc.bottom}, clrBottom},
    };
    for (const auto& p : points)
    {
        const COLORREF clrAt = picture.At(p.pt.x, p.pt.y);
        if (clrAt != p.clr)
            return ::testing::AssertionFailure()
                   << p.name << " (" << p.pt.x << "," << p.pt.y << ") of (" << rc.left << "," << rc.top << ","
                   << rc.right << "," << rc.bottom << ") is " << std::hex << clrAt << ", not " << p.clr;
    }
    return ::testing::AssertionSuccess();
}

inline ::testing::AssertionResult Fills(CPicture& picture, CRect rc, COLORREF clr, COLORREF clrOutside = kPaper)
{
    return Fills(picture, rc, clr, clrOutside, clrOutside, clrOutside, clrOutside);
}

// The smallest rectangle that holds every pixel of the colour in rcWhere;
// empty when there is none.
inline CRect BoundsOf(CPicture& picture, CRect rcWhere, COLORREF clr)
{
    CRect rc(INT_MAX, INT_MAX, INT_MIN, INT_MIN);
    for (int y = rcWhere.top; y < rcWhere.bottom; y++)
        for (int x = rcWhere.left; x < rcWhere.right; x++)
            if (picture.At(x, y) == clr)
                rc.SetRect(std::min<int>(rc.left, x), std::min<int>(rc.top, y), std::max<int>(rc.right, x + 1),
                           std::max<int>(rc.bottom, y + 1));
    return rc.left == INT_MAX ? CRect(0, 0, 0, 0) : rc;
}

// The smallest rectangle that holds every pixel in rcWhere that is not the
// background colour (text with its smoothed edges on a plain band).
inline CRect BoundsOfAllBut(CPicture& picture, CRect rcWhere, COLORREF clrBackground)
{
    CRect rc(INT_MAX, INT_MAX, INT_MIN, INT_MIN);
    for (int y = rcWhere.top; y < rcWhere.bottom; y++)
        for (int x = rcWhere.left; x < rcWhere.right; x++)
            if (picture.At(x, y) != clrBackground)
                rc.SetRect(std::min<int>(rc.left, x), std::min<int>(rc.top, y), std::max<int>(rc.right, x + 1),
                           std::max<int>(rc.bottom, y + 1));
    return rc.left == INT_MAX ? CRect(0, 0, 0, 0) : rc;
}

// Where text lands when drawn with the font and flags in rc over a band of
// clrBack: the bounds of what is not the band. The expected place of a
// caption the theme draws, its rectangle typed from the rules.
inline CRect TextInk(CFont* pFont, const CString& strText, CRect rc, UINT nFormat, COLORREF clrText,
                     COLORREF clrBack, CRect rcBand)
{
    CPicture reference(rcBand.right + 10, rcBand.bottom + 10);
    reference.DC()->FillSolidRect(rcBand, clrBack);
    CZMRFontDC font(reference.DC(), pFont);
    reference.DC()->SetBkMode(TRANSPARENT);
    reference.DC()->SetTextColor(clrText);
    reference.DC()->DrawText(strText, rc, nFormat);
    return BoundsOfAllBut(reference, rcBand, clrBack);
}

// An opaque icon of one colour.
inline HICON SolidIcon(int cx, int cy, COLORREF clr)
{
    return ImageTest::TwoColourIcon(cx, cy, clr, clr, cx);
}

// A button whose state the tests set.
class CStateButton : public CZMRControlButton
{
public:
    int GetSelected() const override { return m_nSelected; }
    int GetPressed() const override { return m_nPressed; }
    BOOL IsPopupOpen() const override { return m_bOpen; }
    int m_nSelected = 0;
    int m_nPressed = 0;
    BOOL m_bOpen = FALSE;
};

// An edit box whose state the tests set.
class CStateEdit : public CZMRControlEdit
{
public:
    int GetSelected() const override { return m_nSelected; }
    int GetPressed() const override { return m_nPressed; }
    int m_nSelected = 0;
    int m_nPressed = 0;
};


// A tab strip whose hot and pressed tabs the tests set.
class CTestStrip : public CZMRTabManager
{
public:
    explicit CTestStrip(CZMRTabPaintManager* pPaintManager) : m_pPaintManager(pPaintManager) {}
    void Reposition() override {}
    CZMRTabPaintManager* GetPaintManager() const override { return m_pPaintManager; }
    void RedrawControl(LPCRECT, BOOL) override {}
    BOOL DrawIcon(CDC*, CPoint, CZMRTabManagerItem*, BOOL, CSize&) const override { return FALSE; }
    void SetHot(CZMRTabManagerItem* pItem) { m_pHotItem = pItem; }
    void SetPressed(CZMRTabManagerItem* pItem) { m_pPressedItem = pItem; }
    CZMRTabPaintManager* m_pPaintManager;
};

// A ribbon theme that notes each skin part it draws: the part's name, where
// it went, the cell of its picture and the sizing margins.
class CPartRecordingTheme : public CZMRRibbonTheme
{
public:
    struct CPart
    {
        CString strName;
        CRect rcDest, rcSrc, rcMargins;
        // The picture's band the cell lies in (cells of one height from the top).
        int State() const { return rcSrc.Height() ? rcSrc.top / rcSrc.Height() : -1; }
    };
    // The parts of that name (the case of part names does not count), in
    // the order drawn.
    std::vector<CPart> Drawn(LPCWSTR lpszName) const
    {
        std::vector<CPart> parts;
        for (const CPart& part : m_parts)
        {
            if (part.strName.CompareNoCase(lpszName) == 0)
                parts.push_back(part);
        }
        return parts;
    }
    std::vector<CPart> m_parts;

protected:
    void DrawPartImage(CDC* pDC, CZMROffice2007Image* pImage, LPCWSTR lpszName, CRect rcDest, CRect rcSrc,
                       CRect rcMargins, UINT nFlags) override
    {
        m_parts.push_back({lpszName, rcDest, rcSrc, rcMargins});
        CZMRRibbonTheme::DrawPartImage(pDC, pImage, lpszName, rcDest, rcSrc, rcMargins, nFlags);
    }
};

// What drawing one thing must draw: a part in a state with its sizing
// margins (left, top, right, bottom).
struct CPartCase
{
    const char* what;
    std::function<void()> draw;
    LPCWSTR lpszPart;
    int nState;
    CRect rcMargins;
};

// Each case draws its part, in its state, with its margins.
inline void ExpectPartsDrawn(CPartRecordingTheme* pTheme, const std::vector<CPartCase>& cases)
{
    for (const CPartCase& c : cases)
    {
        pTheme->m_parts.clear();
        c.draw();
        const std::vector<CPartRecordingTheme::CPart> parts = pTheme->Drawn(c.lpszPart);
        if (parts.empty())
        {
            ADD_FAILURE() << c.what << ": " << CStringA(c.lpszPart) << " is not drawn";
            continue;
        }
        EXPECT_EQ(c.nState, parts[0].State()) << c.what << ": " << CStringA(c.lpszPart);
        EXPECT_EQ(c.rcMargins, parts[0].rcMargins)
            << c.what << ": " << CStringA(c.lpszPart) << " drawn with margins (" << parts[0].rcMargins.left << ","
            << parts[0].rcMargins.top << "," << parts[0].rcMargins.right << "," << parts[0].rcMargins.bottom << ")";
    }
}

// A ribbon theme refreshed with the ribbon test skin bound; it notes the
// parts it draws.
class CRibbonThemeWithSkin : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_pTheme = new CPartRecordingTheme;
        m_pTheme->RefreshMetrics();
    }
    void TearDown() override { m_pTheme->InternalRelease(); }
    // A ribbon in a frame, drawn by this theme.
    std::unique_ptr<CRibbonHost> HostWithTheme(CRect rc = CRect(0, 0, 640, 480))
    {
        m_pTheme->InternalAddRef();
        return std::unique_ptr<CRibbonHost>(CRibbonHost::Create(rc, m_pTheme));
    }

    CRibbonSkinBound m_skin;
    CPartRecordingTheme* m_pTheme = nullptr;
};
