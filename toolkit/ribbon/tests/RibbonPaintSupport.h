// Shared pieces of the ribbon drawing tests: the test skin's part colours,
// a picture to draw into, and a button and an edit box whose state a test
// sets.
#pragma once
#include "RibbonTestSupport.h"
#include "CZMRControlButton.h"
#include "CZMRControlEdit.h"
#include "CZMRCommandBarKeyboardTip.h"

#include <algorithm>
#include <climits>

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

// An opaque icon of one colour.
inline HICON SolidIcon(int cx, int cy, COLORREF clr)
{
    HDC hScreen = ::GetDC(nullptr);
    HBITMAP hColor = ::CreateCompatibleBitmap(hScreen, cx, cy);
    ::ReleaseDC(nullptr, hScreen);
    HBITMAP hMask = ::CreateBitmap(cx, cy, 1, 1, nullptr);
    HDC hDC = ::CreateCompatibleDC(nullptr);
    HGDIOBJ hOld = ::SelectObject(hDC, hColor);
    HBRUSH hBrush = ::CreateSolidBrush(clr);
    RECT rc = {0, 0, cx, cy};
    ::FillRect(hDC, &rc, hBrush);
    ::DeleteObject(hBrush);
    ::SelectObject(hDC, hMask);
    ::PatBlt(hDC, 0, 0, cx, cy, BLACKNESS);   // black in the mask: opaque
    ::SelectObject(hDC, hOld);
    ::DeleteDC(hDC);
    ICONINFO info = {TRUE, 0, 0, hMask, hColor};
    HICON hIcon = ::CreateIconIndirect(&info);
    ::DeleteObject(hColor);
    ::DeleteObject(hMask);
    return hIcon;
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


// A ribbon theme refreshed with the ribbon test skin bound.
class CRibbonThemeWithSkin : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_pTheme = new CZMRRibbonTheme;
        m_pTheme->RefreshMetrics();
    }
    void TearDown() override { m_pTheme->InternalRelease(); }

    CRibbonSkinBound m_skin;
    CZMRRibbonTheme* m_pTheme = nullptr;
};
