// Text in a font too tall for the platform to rasterise in time: the
// characters that come near the clip box filled from their outlines, or
// handed to the platform alone.
#include "CZMRMarkupDrawingContext.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstddef>
#include <vector>

namespace
{
// A character the platform draws as one glyph of its own, neither reordered
// nor shaped with its neighbours (no right-to-left script, combining mark,
// direction mark, jamo or shaped script).
BOOL IsPlainCharacter(WCHAR ch)
{
    if (ch < 0x0300 || (ch >= 0x1E00 && ch < 0x2000) || (ch >= 0xF900 && ch < 0xFB00) || (ch >= 0xFF00 && ch < 0xFFF0))
        return TRUE;
    // Greek and Cyrillic, but for Cyrillic's combining marks.
    if (ch >= 0x0370 && ch < 0x0590)
        return ch < 0x0483 || ch > 0x0489;
    // Scripts and symbols, but for the combining marks for symbols.
    if (ch >= 0x2070 && ch < 0x2190)
        return ch < 0x20D0 || ch > 0x20FF;
    // Ideographs, kana, Hangul syllables and the like, but for the marks
    // among them, the shaped scripts of 0xA800 to 0xABFF and the jamo that
    // make syllables.
    if (ch >= 0x3000 && ch < 0xD7B0)
        return (ch < 0x302A || ch > 0x302F) && ch != 0x3099 && ch != 0x309A && (ch < 0xA66F || ch > 0xA67F) &&
               ch != 0xA69E && ch != 0xA69F && ch != 0xA6F0 && ch != 0xA6F1 && (ch < 0xA800 || ch >= 0xAC00);
    return FALSE;
}

// Characters the platform draws one glyph each, left to right: their glyphs
// can be placed one by one.
BOOL IsDrawnGlyphByGlyph(LPCWSTR lpszText, int nCount)
{
    for (int i = 0; i < nCount; i++)
    {
        if (!IsPlainCharacter(lpszText[i]))
            return FALSE;
    }
    return TRUE;
}

// Text in which the platform may move characters away from their place in
// the line: letters of scripts written right to left (surrogate pairs
// too), and the marks and controls of direction.
BOOL IsReordered(LPCWSTR lpszText, int nCount)
{
    for (int i = 0; i < nCount; i++)
    {
        const WCHAR ch = lpszText[i];
        if ((ch >= 0x0590 && ch < 0x0900) || ch == 0x200E || ch == 0x200F || (ch >= 0x202A && ch <= 0x202E) ||
            (ch >= 0x2066 && ch <= 0x2069) || (ch >= 0xFB1D && ch < 0xFE00) || (ch >= 0xFE70 && ch < 0xFF00) ||
            ch == 0xD802 || ch == 0xD803 || ch == 0xD83A || ch == 0xD83B)
            return TRUE;
    }
    return FALSE;
}

// Whether the surrogate pair at lpszText[i] stands for a character the
// platform draws as a glyph of its own, as it does a plain one: ideographs,
// mathematical letters, symbols and pictographs, but for the regional
// indicators that pair into flags and the modifiers of skin tone, which
// join the pictograph before them.
BOOL IsPlainPair(LPCWSTR lpszText, int nCount, int i)
{
    const WCHAR chHigh = lpszText[i];
    if (chHigh < 0xD800 || chHigh >= 0xDC00 || i + 1 >= nCount || lpszText[i + 1] < 0xDC00 ||
        lpszText[i + 1] >= 0xE000)
        return FALSE;
    const UINT ch = 0x10000 + ((chHigh - 0xD800u) << 10) + (lpszText[i + 1] - 0xDC00u);
    if (ch >= 0x1D400 && ch < 0x1D800)
        return TRUE;
    if (ch >= 0x1F000 && ch < 0x1FB00)
        return (ch < 0x1F1E6 || ch > 0x1F1FF) && (ch < 0x1F3FB || ch > 0x1F3FF);
    return ch >= 0x20000 && ch < 0x40000;
}

// Whether the platform shapes nothing across a cut of the line before its
// character i (0 < i < nCount), so that either part draws its characters as
// the whole line does: a plain character, or the surrogate pair of one,
// after anything but a joiner or the first half of a surrogate pair.
BOOL IsCutBefore(LPCWSTR lpszText, int nCount, int i)
{
    const WCHAR chBefore = lpszText[i - 1];
    return (IsPlainCharacter(lpszText[i]) || IsPlainPair(lpszText, nCount, i)) && chBefore != 0x200C &&
           chBefore != 0x200D && !(chBefore >= 0xD800 && chBefore < 0xDC00);
}

LONG ToCoordinate(double d)
{
    return static_cast<LONG>(std::clamp(std::round(d), static_cast<double>(INT_MIN), static_cast<double>(INT_MAX)));
}

// Device pixels per logical unit along either axis, signed (a mirrored
// layout or a mapping mode may turn an axis), and where the logical origin
// lies on the device; FALSE for a transform that turns or shears, or maps
// thousands of units to a pixel.
BOOL GetDeviceScale(HDC hDC, double* psx, double* psy, POINT* pOrigin)
{
    POINT axes[3] = {{0, 0}, {0x1000, 0}, {0, 0x1000}};
    SIZE szWindow, szViewport;
    XFORM xf = {1, 0, 0, 1, 0, 0};
    if (!::LPtoDP(hDC, axes, 3) || axes[1].y != axes[0].y || axes[2].x != axes[0].x || axes[1].x == axes[0].x ||
        axes[2].y == axes[0].y || !::GetWindowExtEx(hDC, &szWindow) || !::GetViewportExtEx(hDC, &szViewport) ||
        szWindow.cx == 0 || szWindow.cy == 0)
        return FALSE;
    ::GetWorldTransform(hDC, &xf);
    // The sample tells the signs; the extents and the world transform the
    // ratios, exactly.
    const double sx = std::fabs(xf.eM11 * szViewport.cx / szWindow.cx);
    const double sy = std::fabs(xf.eM22 * szViewport.cy / szWindow.cy);
    if (sx == 0 || sy == 0)
        return FALSE;
    *psx = axes[1].x > axes[0].x ? sx : -sx;
    *psy = axes[2].y > axes[0].y ? sy : -sy;
    *pOrigin = axes[0];
    return TRUE;
}

// The DC's font made at its size on the device, as the platform makes it for
// a DC whose logical unit spans several device pixels, in a memory DC of
// its own: the platform rounds what it measures there to whole logical
// units, this font measures it in device pixels.
class CDeviceFont
{
public:
    CDeviceFont(HDC hDC, double dScale) : m_hDC(nullptr), m_hFont(nullptr), m_hOldFont(nullptr)
    {
        LOGFONTW lf;
        if (dScale <= 1 || !::GetObjectW(::GetCurrentObject(hDC, OBJ_FONT), sizeof(lf), &lf))
            return;
        lf.lfHeight = ToCoordinate(lf.lfHeight * dScale);
        lf.lfWidth = ToCoordinate(lf.lfWidth * dScale);
        m_hDC = ::CreateCompatibleDC(hDC);
        m_hFont = m_hDC ? ::CreateFontIndirectW(&lf) : nullptr;
        m_hOldFont = m_hFont ? ::SelectObject(m_hDC, m_hFont) : nullptr;
    }
    ~CDeviceFont()
    {
        if (m_hOldFont)
            ::SelectObject(m_hDC, m_hOldFont);
        if (m_hFont)
            ::DeleteObject(m_hFont);
        if (m_hDC)
            ::DeleteDC(m_hDC);
    }
    HDC GetDC() const { return m_hOldFont ? m_hDC : nullptr; }

private:
    HDC m_hDC;
    HFONT m_hFont;
    HGDIOBJ m_hOldFont;
};

// Whether a length measured in device pixels is the one the platform
// rounds to that many logical units.
BOOL AgreesWith(double dDevice, double dLogical, double dScale)
{
    return std::fabs(dDevice - dLogical * dScale) <= dScale / 2 + 1;
}

// The text's extents on the device, from the start of the text to the end
// of each character, and its ascent and descent there: measured in the font
// made at its device size where a logical unit spans several pixels and
// that font agrees with the DC's, else scaled from the logical ones.
void GetDeviceExtents(HDC hDC, LPCWSTR lpszText, int nCount, const std::vector<int>& extents, double dScaleX,
                      double dScaleY, std::vector<double>& device, double* pdAscent = nullptr,
                      double* pdDescent = nullptr)
{
    device.resize(static_cast<size_t>(nCount));
    for (int i = 0; i < nCount; i++)
        device[i] = extents[i] * dScaleX;
    TEXTMETRICW tm, tmDevice;
    if (!::GetTextMetricsW(hDC, &tm))
        return;
    if (pdAscent && pdDescent)
    {
        *pdAscent = tm.tmAscent * dScaleY;
        *pdDescent = tm.tmDescent * dScaleY;
    }
    if (dScaleX != dScaleY)
        return;
    CDeviceFont font(hDC, dScaleY);
    std::vector<int> measured(static_cast<size_t>(nCount));
    SIZE sz;
    BOOL bAgrees = font.GetDC() && ::GetTextMetricsW(font.GetDC(), &tmDevice) &&
                   AgreesWith(tmDevice.tmAscent, tm.tmAscent, dScaleY) &&
                   AgreesWith(tmDevice.tmHeight, tm.tmHeight, dScaleY) &&
                   ::GetTextExtentExPointW(font.GetDC(), lpszText, nCount, 0, nullptr, measured.data(), &sz);
    for (int i = 0; i < nCount && bAgrees; i++)
        bAgrees = AgreesWith(measured[i], extents[i], dScaleX);
    if (!bAgrees)
        return;
    std::copy(measured.begin(), measured.end(), device.begin());
    if (pdAscent && pdDescent)
    {
        *pdAscent = tmDevice.tmAscent;
        *pdDescent = tmDevice.tmDescent;
    }
}

// The characters of a line that come near the clip box, and where to hand
// them to the platform alone so that it draws them where it draws them in
// the whole line: from a logical point, the viewport moved by the device
// pixels its units leave over.
struct CTextPiece
{
    int nFirst = 0, nEnd = 0;
    POINT pt = {0, 0};
    int nShift = 0;
};

// FALSE where the line is to be handed whole: the platform may move its
// characters (text it reorders, a DC that reads right to left, or one that
// turns text), or every character comes near the box. An empty piece when
// none does.
BOOL FindTextNearClip(HDC hDC, LPCWSTR lpszText, int nCount, POINT pt, const TEXTMETRICW& tm, const RECT& rcClip,
                      CTextPiece* pPiece)
{
    double sx, sy;
    POINT ptOrigin;
    const UINT nAlign = ::GetTextAlign(hDC);
    const BOOL bMirrored = (::GetLayout(hDC) & LAYOUT_RTL) != 0;
    // The platform lays glyphs left to right on the device, a mirrored DC's
    // too, but not one whose mapping alone turns the x axis.
    if (nCount <= 1 || (nAlign & (TA_UPDATECP | TA_RTLREADING)) || !GetDeviceScale(hDC, &sx, &sy, &ptOrigin) ||
        (sx < 0) != bMirrored || IsReordered(lpszText, nCount))
        return FALSE;
    std::vector<int> extents(static_cast<size_t>(nCount));
    SIZE sz;
    if (!::GetTextExtentExPointW(hDC, lpszText, nCount, 0, nullptr, extents.data(), &sz))
        return FALSE;
    std::vector<double> device;
    GetDeviceExtents(hDC, lpszText, nCount, extents, std::fabs(sx), std::fabs(sy), device);
    auto before = [&device](int i) { return i > 0 ? device[i - 1] : 0.0; };
    // Where the platform puts the left end on the device of text that wide
    // drawn from a device point: a mirrored DC swaps left and right.
    UINT nHorizontal = nAlign & (TA_LEFT | TA_RIGHT | TA_CENTER);
    if (bMirrored && nHorizontal != TA_CENTER)
        nHorizontal ^= TA_RIGHT;
    auto leftEnd = [nHorizontal](double dAt, double dWidth) {
        return nHorizontal == TA_RIGHT ? dAt - dWidth : nHorizontal == TA_CENTER ? dAt - std::floor(dWidth / 2) : dAt;
    };
    // The platform takes the text's width off a point it ends or centres
    // on in whole logical units.
    const double dLeft = leftEnd(ptOrigin.x + sx * pt.x, sz.cx * std::fabs(sx));
    const double dClipLeft = std::min(ptOrigin.x + sx * rcClip.left, ptOrigin.x + sx * rcClip.right);
    const double dClipRight = std::max(ptOrigin.x + sx * rcClip.left, ptOrigin.x + sx * rcClip.right);
    // A glyph may reach past its cell, but not by a cell's height and its
    // widest advance.
    const double dReach = (static_cast<double>(tm.tmHeight) + tm.tmMaxCharWidth) * std::fabs(sx);
    int nFirst = 0, nEnd = nCount;
    while (nFirst < nCount && dLeft + device[nFirst] + dReach <= dClipLeft)
        nFirst++;
    while (nEnd > nFirst && dLeft + before(nEnd - 1) - dReach >= dClipRight)
        nEnd--;
    *pPiece = CTextPiece();
    if (nFirst >= nEnd)
        return TRUE;
    while (nFirst > 0 && !IsCutBefore(lpszText, nCount, nFirst))
        nFirst--;
    while (nEnd < nCount && !IsCutBefore(lpszText, nCount, nEnd))
        nEnd++;
    if (nFirst == 0 && nEnd == nCount)
        return FALSE;
    // The piece's left end goes where its first character starts in the
    // whole line.
    const double dTarget = dLeft + before(nFirst);
    SIZE szPiece;
    if (!::GetTextExtentPoint32W(hDC, lpszText + nFirst, nEnd - nFirst, &szPiece))
        return FALSE;
    const double dWidth = szPiece.cx * std::fabs(sx);
    const double dAnchor = nHorizontal == TA_RIGHT    ? dTarget + dWidth
                           : nHorizontal == TA_CENTER ? dTarget + std::floor(dWidth / 2)
                                                      : dTarget;
    POINT ptPiece = {ToCoordinate((dAnchor - ptOrigin.x) / sx), pt.y};
    POINT ptDevice = ptPiece;
    pPiece->nFirst = nFirst;
    pPiece->nEnd = nEnd;
    pPiece->pt = ptPiece;
    // A unit no wider than a pixel places the piece as finely as the
    // platform's own extents do.
    if (std::fabs(sx) > 1 && ::LPtoDP(hDC, &ptDevice, 1))
        pPiece->nShift = static_cast<int>(std::clamp(std::round(dAnchor) - ptDevice.x, -std::fabs(sx), std::fabs(sx)));
    return TRUE;
}

// The viewport moved that many device pixels to the right while it is
// kept (a mirrored DC's origin moves the other way).
class CViewportShift
{
public:
    CViewportShift(HDC hDC, int nShift) : m_hDC(hDC), m_ptSaved{0, 0}, m_bMoved(FALSE)
    {
        POINT pt[2] = {{0, 0}, {0, 0}};
        if (nShift == 0 || !::GetViewportOrgEx(hDC, &m_ptSaved) || !::LPtoDP(hDC, pt, 1))
            return;
        m_bMoved = ::SetViewportOrgEx(hDC, m_ptSaved.x + nShift, m_ptSaved.y, nullptr);
        if (m_bMoved && ::LPtoDP(hDC, pt + 1, 1) && pt[1].x - pt[0].x != nShift)
            ::SetViewportOrgEx(hDC, m_ptSaved.x - nShift, m_ptSaved.y, nullptr);
    }
    ~CViewportShift()
    {
        if (m_bMoved)
            ::SetViewportOrgEx(m_hDC, m_ptSaved.x, m_ptSaved.y, nullptr);
    }

private:
    HDC m_hDC;
    POINT m_ptSaved;
    BOOL m_bMoved;
};

// The DC's logical units made its device pixels while it is kept (no
// mapping, world transform or mirroring), so that outlines are filled to
// the device pixel where a logical unit spans several.
class CDeviceSpace
{
public:
    explicit CDeviceSpace(HDC hDC) : m_hDC(hDC), m_nSaved(::SaveDC(hDC))
    {
        if (!m_nSaved)
            return;
        ::SetLayout(hDC, 0);
        ::SetMapMode(hDC, MM_TEXT);
        if (::SetGraphicsMode(hDC, GM_ADVANCED))
            ::ModifyWorldTransform(hDC, nullptr, MWT_IDENTITY);
        ::SetWindowOrgEx(hDC, 0, 0, nullptr);
        ::SetViewportOrgEx(hDC, 0, 0, nullptr);
    }
    ~CDeviceSpace()
    {
        if (m_nSaved)
            ::RestoreDC(m_hDC, m_nSaved);
    }
    BOOL IsReady() const { return m_nSaved != 0; }

private:
    HDC m_hDC;
    int m_nSaved;
};

struct CPointD
{
    double x, y;
};

// One glyph's outline as closed polygons, in device pixels from its origin
// on the baseline (y up), its curves cut into lines short enough that the
// corners between them do not show. dScale undoes the scale the outline was
// read at.
class CGlyphPolygons
{
public:
    explicit CGlyphPolygons(double dScale) : m_dScale(dScale) {}

    void Read(const BYTE* pData, DWORD cbData)
    {
        const BYTE* p = pData;
        const BYTE* const pEnd = pData + cbData;
        while (static_cast<size_t>(pEnd - p) >= sizeof(TTPOLYGONHEADER))
        {
            const TTPOLYGONHEADER* pHeader = reinterpret_cast<const TTPOLYGONHEADER*>(p);
            if (pHeader->cb < sizeof(TTPOLYGONHEADER) || pHeader->cb > static_cast<size_t>(pEnd - p))
                break;
            const BYTE* const pContourEnd = p + pHeader->cb;
            const size_t nFirst = m_points.size();
            CPointD cur = Scaled(pHeader->pfxStart);
            m_points.push_back(cur);
            const BYTE* q = p + sizeof(TTPOLYGONHEADER);
            const size_t cbCurveHeader = offsetof(TTPOLYCURVE, apfx);
            while (static_cast<size_t>(pContourEnd - q) >= cbCurveHeader)
            {
                const TTPOLYCURVE* pCurve = reinterpret_cast<const TTPOLYCURVE*>(q);
                const size_t cbCurve = cbCurveHeader + pCurve->cpfx * sizeof(POINTFX);
                if (pCurve->cpfx == 0 || cbCurve > static_cast<size_t>(pContourEnd - q))
                    break;
                const POINTFX* pfx = pCurve->apfx;
                const int nPoints = pCurve->cpfx;
                if (pCurve->wType == TT_PRIM_QSPLINE && nPoints >= 2)
                {
                    // Between two control points lies the point of the
                    // curve halfway between them; the last point is on it.
                    for (int i = 0; i + 1 < nPoints; i++)
                    {
                        const CPointD ctrl = Scaled(pfx[i]);
                        const CPointD next = Scaled(pfx[i + 1]);
                        const CPointD end =
                            i + 2 == nPoints ? next : CPointD{(ctrl.x + next.x) / 2, (ctrl.y + next.y) / 2};
                        AddQuadratic(cur, ctrl, end);
                        cur = end;
                    }
                }
                else if (pCurve->wType == TT_PRIM_CSPLINE && nPoints >= 3)
                {
                    for (int i = 0; i + 2 < nPoints; i += 3)
                    {
                        const CPointD end = Scaled(pfx[i + 2]);
                        AddCubic(cur, Scaled(pfx[i]), Scaled(pfx[i + 1]), end);
                        cur = end;
                    }
                }
                else
                {
                    for (int i = 0; i < nPoints; i++)
                    {
                        cur = Scaled(pfx[i]);
                        m_points.push_back(cur);
                    }
                }
                q += cbCurve;
            }
            // A contour of fewer than three points encloses nothing.
            if (m_points.size() - nFirst < 3)
                m_points.resize(nFirst);
            else
                m_counts.push_back(static_cast<INT>(m_points.size() - nFirst));
            p = pContourEnd;
        }
    }

    const std::vector<CPointD>& GetPoints() const { return m_points; }
    const std::vector<INT>& GetCounts() const { return m_counts; }

private:
    CPointD Scaled(const POINTFX& pt) const
    {
        return {(pt.x.value + pt.x.fract / 65536.0) * m_dScale, (pt.y.value + pt.y.fract / 65536.0) * m_dScale};
    }

    // How far off its curve a line may pass: a 64th of a pixel.
    static constexpr double dFlatness = 1.0 / 64;

    // n lines lie within d / (4 n^2) of a quadratic curve whose control
    // points' second difference is d.
    void AddQuadratic(const CPointD& a, const CPointD& b, const CPointD& c)
    {
        const double d = std::hypot(a.x - 2 * b.x + c.x, a.y - 2 * b.y + c.y);
        const int n = static_cast<int>(std::clamp(std::ceil(std::sqrt(d / (4 * dFlatness))), 1.0, 4096.0));
        for (int i = 1; i <= n; i++)
        {
            const double t = static_cast<double>(i) / n, u = 1 - t;
            const double wa = u * u, wb = 2 * u * t, wc = t * t;
            m_points.push_back({wa * a.x + wb * b.x + wc * c.x, wa * a.y + wb * b.y + wc * c.y});
        }
    }

    // Likewise within 3 d / (4 n^2) of a cubic curve, d the larger second
    // difference of its control points.
    void AddCubic(const CPointD& a, const CPointD& b, const CPointD& c, const CPointD& e)
    {
        const double d = std::max(std::hypot(a.x - 2 * b.x + c.x, a.y - 2 * b.y + c.y),
                                  std::hypot(b.x - 2 * c.x + e.x, b.y - 2 * c.y + e.y));
        const int n = static_cast<int>(std::clamp(std::ceil(std::sqrt(3 * d / (4 * dFlatness))), 1.0, 4096.0));
        for (int i = 1; i <= n; i++)
        {
            const double t = static_cast<double>(i) / n, u = 1 - t;
            const double wa = u * u * u, wb = 3 * u * u * t, wc = 3 * u * t * t, we = t * t * t;
            m_points.push_back({wa * a.x + wb * b.x + wc * c.x + we * e.x, wa * a.y + wb * b.y + wc * c.y + we * e.y});
        }
    }

    double m_dScale;
    std::vector<CPointD> m_points;
    std::vector<INT> m_counts;
};

// A solid brush of the text colour, no pen and the nonzero winding rule
// selected into the DC while the outlines are filled.
class CTextFill
{
public:
    explicit CTextFill(HDC hDC)
        : m_hDC(hDC), m_hBrush(::CreateSolidBrush(::GetTextColor(hDC))),
          m_hOldBrush(m_hBrush ? ::SelectObject(hDC, m_hBrush) : nullptr),
          m_hOldPen(::SelectObject(hDC, ::GetStockObject(NULL_PEN))), m_nOldMode(::SetPolyFillMode(hDC, WINDING))
    {
    }
    ~CTextFill()
    {
        if (m_nOldMode)
            ::SetPolyFillMode(m_hDC, m_nOldMode);
        if (m_hOldPen)
            ::SelectObject(m_hDC, m_hOldPen);
        if (m_hOldBrush)
            ::SelectObject(m_hDC, m_hOldBrush);
        if (m_hBrush)
            ::DeleteObject(m_hBrush);
    }
    BOOL IsReady() const { return m_hOldBrush != nullptr; }

private:
    HDC m_hDC;
    HBRUSH m_hBrush;
    HGDIOBJ m_hOldBrush;
    HGDIOBJ m_hOldPen;
    int m_nOldMode;
};

// The font of the DC made nShrink times smaller and selected while it is
// kept (the font itself when nShrink is 1 or no smaller one is made).
class CShrunkFont
{
public:
    CShrunkFont(HDC hDC, int nShrink) : m_hDC(hDC), m_hFont(nullptr), m_hOldFont(nullptr)
    {
        LOGFONTW lf;
        if (nShrink <= 1 || !::GetObjectW(::GetCurrentObject(hDC, OBJ_FONT), sizeof(lf), &lf))
            return;
        lf.lfHeight /= nShrink;
        lf.lfWidth /= nShrink;
        m_hFont = ::CreateFontIndirectW(&lf);
        if (m_hFont)
            m_hOldFont = ::SelectObject(hDC, m_hFont);
    }
    ~CShrunkFont()
    {
        if (m_hOldFont)
            ::SelectObject(m_hDC, m_hOldFont);
        if (m_hFont)
            ::DeleteObject(m_hFont);
    }
    BOOL IsShrunk() const { return m_hOldFont != nullptr; }

private:
    HDC m_hDC;
    HFONT m_hFont;
    HGDIOBJ m_hOldFont;
};

// The path of the text in the DC while it is read, discarded at the end.
class CTextPath
{
public:
    explicit CTextPath(HDC hDC) : m_hDC(hDC) {}
    ~CTextPath() { ::AbortPath(m_hDC); }

    // The figures of the flattened path that reach the box, one after
    // another, and the number of points of each: a figure that does not
    // reach it changes no pixel of it, whatever its winding, and the
    // platform fills a figure in time that grows with its height. The path
    // is stretched nStretch times around pt first.
    void ReadFiguresNear(const RECT& rcBox, POINT pt, int nStretch, std::vector<POINT>& points,
                         std::vector<INT>& counts) const
    {
        const int nPoints = ::GetPath(m_hDC, nullptr, nullptr, 0);
        if (nPoints <= 0)
            return;
        points.resize(static_cast<size_t>(nPoints));
        std::vector<BYTE> types(static_cast<size_t>(nPoints));
        if (::GetPath(m_hDC, points.data(), types.data(), nPoints) != nPoints)
        {
            points.clear();
            return;
        }
        for (POINT& p : points)
        {
            p.x = ToCoordinate(pt.x + static_cast<double>(nStretch) * (p.x - pt.x));
            p.y = ToCoordinate(pt.y + static_cast<double>(nStretch) * (p.y - pt.y));
        }
        size_t nKept = 0;
        for (int i = 0; i < nPoints;)
        {
            int nEnd = i + 1;
            while (nEnd < nPoints && (types[nEnd] & ~PT_CLOSEFIGURE) != PT_MOVETO)
                nEnd++;
            RECT rcFigure = {points[i].x, points[i].y, points[i].x, points[i].y};
            for (int j = i + 1; j < nEnd; j++)
            {
                rcFigure.left = std::min(rcFigure.left, points[j].x);
                rcFigure.right = std::max(rcFigure.right, points[j].x);
                rcFigure.top = std::min(rcFigure.top, points[j].y);
                rcFigure.bottom = std::max(rcFigure.bottom, points[j].y);
            }
            // A figure of fewer than three points encloses nothing.
            if (nEnd - i >= 3 && rcFigure.left < rcBox.right && rcFigure.right >= rcBox.left &&
                rcFigure.top < rcBox.bottom && rcFigure.bottom >= rcBox.top)
            {
                for (int j = i; j < nEnd; j++)
                    points[nKept++] = points[j];
                counts.push_back(nEnd - i);
            }
            i = nEnd;
        }
        points.resize(nKept);
    }

private:
    HDC m_hDC;
};
}

BOOL CZMRMarkupDrawingContext::DrawTextOutlines(LPCWSTR lpszText, int nCount, POINT pt, int nTallestRaster)
{
    TEXTMETRICW tm;
    double sx, sy;
    POINT ptOrigin;
    if (!m_hDC || nCount <= 0 || !::GetTextMetricsW(m_hDC, &tm) || !GetDeviceScale(m_hDC, &sx, &sy, &ptOrigin))
        return FALSE;
    const double dCell = std::fabs(tm.tmHeight * sy);
    const UINT nAlign = ::GetTextAlign(m_hDC);
    // A bitmap font has no outlines: the platform draws its bitmaps.
    if (dCell <= nTallestRaster || (nAlign & TA_UPDATECP) || !(tm.tmPitchAndFamily & (TMPF_VECTOR | TMPF_TRUETYPE)))
        return FALSE;

    // Every device pixel of the clip region, a mirrored or scaled DC's too.
    const CRect rcClip = BoundToClip(CRect(INT_MIN, INT_MIN, INT_MAX, INT_MAX), 0);
    // Where a logical unit spans several device pixels, the outlines are
    // filled in device pixels: rounded to whole units, their curves would
    // show steps as wide as a unit. Not in a metafile, whose records are
    // played through transforms of their own.
    const DWORD dwType = ::GetObjectType(m_hDC);
    const BOOL bDevicePixels =
        (std::fabs(sx) > 1 || std::fabs(sy) > 1) && dwType != OBJ_METADC && dwType != OBJ_ENHMETADC;

    // Text the platform reorders or shapes (a DC that reads right to left
    // reorders any text), or a font whose lines the platform draws with its
    // characters: its outlines as the platform lays them out, the figures of
    // the characters near the clip box that reach it.
    if (!IsDrawnGlyphByGlyph(lpszText, nCount) || (nAlign & TA_RTLREADING) || tm.tmUnderlined || tm.tmStruckOut)
    {
        if (rcClip.IsRectEmpty())
            return TRUE;
        CTextPiece piece, pieceNear;
        piece.nEnd = nCount;
        piece.pt = pt;
        if (!tm.tmUnderlined && !tm.tmStruckOut &&
            FindTextNearClip(m_hDC, lpszText, nCount, pt, tm, rcClip, &pieceNear))
        {
            if (pieceNear.nFirst == pieceNear.nEnd)
                return TRUE;
            piece = pieceNear;
        }
        // The platform lays the outlines into the path in fixed-point
        // numbers that hold no more than 0x7FFF device pixels from a glyph's
        // origin: a taller font's path is laid out in the font made smaller
        // and stretched back, a few pixels' places against the glyphs' size.
        const int nShrink = static_cast<int>(std::max(1.0, std::ceil(dCell / 0x4000)));
        CShrunkFont font(m_hDC, nShrink);
        if (!::BeginPath(m_hDC))
            return FALSE;
        // The path goes on every way out, memory running out too.
        CTextPath path(m_hDC);
        POINT ptFrom = piece.pt;
        {
            CViewportShift shift(m_hDC, piece.nShift);
            ::ExtTextOutW(m_hDC, piece.pt.x, piece.pt.y, 0, nullptr, lpszText + piece.nFirst,
                          static_cast<UINT>(piece.nEnd - piece.nFirst), nullptr);
            if (bDevicePixels)
                ::LPtoDP(m_hDC, &ptFrom, 1);
        }
        if (!::EndPath(m_hDC) || !::FlattenPath(m_hDC))
            return TRUE;
        std::vector<POINT> points;
        std::vector<INT> counts;
        if (bDevicePixels)
        {
            // The path is kept in device pixels and read in the units of the
            // transform at hand.
            CDeviceSpace space(m_hDC);
            RECT rcDevice;
            if (!space.IsReady() || ::GetClipBox(m_hDC, &rcDevice) == ERROR)
                return TRUE;
            path.ReadFiguresNear(rcDevice, ptFrom, font.IsShrunk() ? nShrink : 1, points, counts);
            CTextFill fill(m_hDC);
            if (!counts.empty() && fill.IsReady())
                ::PolyPolygon(m_hDC, points.data(), counts.data(), static_cast<int>(counts.size()));
            return TRUE;
        }
        path.ReadFiguresNear(rcClip, ptFrom, font.IsShrunk() ? nShrink : 1, points, counts);
        if (counts.empty())
            return TRUE;
        CTextFill fill(m_hDC);
        if (fill.IsReady())
            ::PolyPolygon(m_hDC, points.data(), counts.data(), static_cast<int>(counts.size()));
        return TRUE;
    }

    std::vector<int> extents(static_cast<size_t>(nCount));
    SIZE sz;
    if (!::GetTextExtentExPointW(m_hDC, lpszText, nCount, 0, nullptr, extents.data(), &sz))
        return TRUE;
    // Where the platform starts the text along the device's x axis, and
    // where its baseline lies, from pt: a mirrored layout swaps left and
    // right alignment.
    UINT nHorizontal = nAlign & (TA_LEFT | TA_RIGHT | TA_CENTER);
    if ((::GetLayout(m_hDC) & LAYOUT_RTL) && nHorizontal != TA_CENTER)
        nHorizontal ^= TA_RIGHT;
    const double dWidth = extents[nCount - 1];
    const double dStart = nHorizontal == TA_RIGHT ? -dWidth : nHorizontal == TA_CENTER ? -std::floor(dWidth / 2) : 0;
    const double dx = sx > 0 ? 1 : -1, dy = sy > 0 ? 1 : -1;
    const UINT nVertical = nAlign & (TA_TOP | TA_BASELINE | TA_BOTTOM);
    const double dBaseline = pt.y + (nVertical == TA_BASELINE ? 0
                                     : nVertical == TA_BOTTOM ? -dy * tm.tmDescent
                                                              : dy * tm.tmAscent);

    // A glyph may reach past its cell, but not by a cell's height and its
    // widest advance.
    const double dReach = tm.tmHeight + tm.tmMaxCharWidth;
    const double dTop = std::min(dBaseline - dy * tm.tmAscent, dBaseline + dy * tm.tmDescent);
    if (rcClip.IsRectEmpty() || dTop - dReach >= rcClip.bottom || dTop + tm.tmHeight + dReach <= rcClip.top)
        return TRUE;
    // Each glyph's advance starts where the text's extents on the device put
    // it, finer than a logical unit where one spans several pixels.
    std::vector<double> device;
    double xLeft = 0, yBaseline = 0;
    if (bDevicePixels)
    {
        double dAscent = 0, dDescent = 0;
        GetDeviceExtents(m_hDC, lpszText, nCount, extents, std::fabs(sx), std::fabs(sy), device, &dAscent,
                         &dDescent);
        // The platform takes the text's width off a point it ends or
        // centres on in whole logical units.
        const double dDeviceWidth = std::fabs(sx) * dWidth;
        xLeft = ptOrigin.x + sx * pt.x +
                (nHorizontal == TA_RIGHT    ? -dDeviceWidth
                 : nHorizontal == TA_CENTER ? -std::floor(dDeviceWidth / 2)
                                            : 0);
        // Glyphs stand upright on the device whichever way the y axis runs.
        yBaseline = ptOrigin.y + sy * pt.y + (nVertical == TA_BASELINE ? 0
                                              : nVertical == TA_BOTTOM ? -dDescent
                                                                       : dAscent);
    }

    CTextFill fill(m_hDC);
    if (!fill.IsReady())
        return TRUE;
    // The outline is read at a size whose coordinates its fixed-point
    // numbers hold, and scaled back.
    const int nShrink = static_cast<int>(std::max(1.0, std::ceil(dCell / 0x2000)));
    MAT2 mat = {};
    mat.eM11.value = mat.eM22.value = nShrink == 1 ? 1 : 0;
    mat.eM11.fract = mat.eM22.fract = nShrink == 1 ? 0 : static_cast<WORD>(65536 / nShrink);
    const double dScale = nShrink == 1 ? 1 : 65536.0 / mat.eM11.fract;
    std::vector<BYTE> buffer;
    std::vector<POINT> points;
    for (int i = 0; i < nCount; i++)
    {
        const double dFrom = pt.x + dx * (dStart + (i > 0 ? extents[i - 1] : 0));
        const double dTo = pt.x + dx * (dStart + extents[i]);
        if (std::max(dFrom, dTo) + dReach <= rcClip.left || std::min(dFrom, dTo) - dReach >= rcClip.right)
            continue;
        GLYPHMETRICS gm;
        const DWORD cbOutline = ::GetGlyphOutlineW(m_hDC, lpszText[i], GGO_NATIVE, &gm, 0, nullptr, &mat);
        if (cbOutline == GDI_ERROR || cbOutline == 0)
            continue;
        buffer.resize(cbOutline);
        if (::GetGlyphOutlineW(m_hDC, lpszText[i], GGO_NATIVE, &gm, cbOutline, buffer.data(), &mat) == GDI_ERROR)
            continue;
        CGlyphPolygons glyph(dScale);
        glyph.Read(buffer.data(), cbOutline);
        if (glyph.GetCounts().empty())
            continue;
        // The glyph's origin lies where its advance starts on the device;
        // its outline is in device pixels, y up.
        points.clear();
        if (bDevicePixels)
        {
            const double xFrom = xLeft + (i > 0 ? device[i - 1] : 0);
            for (const CPointD& p : glyph.GetPoints())
                points.push_back({ToCoordinate(xFrom + p.x), ToCoordinate(yBaseline - p.y)});
            CDeviceSpace space(m_hDC);
            if (space.IsReady())
                ::PolyPolygon(m_hDC, points.data(), glyph.GetCounts().data(),
                              static_cast<int>(glyph.GetCounts().size()));
            continue;
        }
        for (const CPointD& p : glyph.GetPoints())
            points.push_back({ToCoordinate(dFrom + p.x / sx), ToCoordinate(dBaseline - p.y / sy)});
        ::PolyPolygon(m_hDC, points.data(), glyph.GetCounts().data(), static_cast<int>(glyph.GetCounts().size()));
    }
    return TRUE;
}

BOOL CZMRMarkupDrawingContext::DrawTextNearClip(LPCWSTR lpszText, int nCount, POINT pt)
{
    TEXTMETRICW tm;
    double sx, sy;
    POINT ptOrigin;
    if (!m_hDC || nCount <= 1 || !::GetTextMetricsW(m_hDC, &tm) || tm.tmUnderlined || tm.tmStruckOut ||
        !(tm.tmPitchAndFamily & (TMPF_VECTOR | TMPF_TRUETYPE)) || !GetDeviceScale(m_hDC, &sx, &sy, &ptOrigin) ||
        std::fabs(tm.tmHeight * sy) <= tallestWholeLineCell)
        return FALSE;
    const CRect rcClip = BoundToClip(CRect(INT_MIN, INT_MIN, INT_MAX, INT_MAX), 0);
    if (rcClip.IsRectEmpty())
        return TRUE;
    CTextPiece piece;
    if (!FindTextNearClip(m_hDC, lpszText, nCount, pt, tm, rcClip, &piece))
    {
        // The platform rasterises each distinct glyph of a line it is
        // handed, in time that grows with its cell's area: a line far wider
        // than the box in many distinct characters takes it seconds.
        const double dCell = std::fabs(tm.tmHeight * sy);
        SIZE sz;
        if (!::GetTextExtentPoint32W(m_hDC, lpszText, nCount, &sz) ||
            (sz.cx - rcClip.Width()) * std::fabs(sx) <= 2 * (dCell + tm.tmMaxCharWidth * std::fabs(sx)))
            return FALSE;
        std::vector<WCHAR> distinct(lpszText, lpszText + nCount);
        std::sort(distinct.begin(), distinct.end());
        const double dWork =
            static_cast<double>(std::unique(distinct.begin(), distinct.end()) - distinct.begin()) * dCell * dCell;
        return dWork > mostWholeLineWork && DrawTextOutlines(lpszText, nCount, pt, tallestWholeLineCell);
    }
    if (piece.nFirst < piece.nEnd)
    {
        CViewportShift shift(m_hDC, piece.nShift);
        ::ExtTextOutW(m_hDC, piece.pt.x, piece.pt.y, 0, nullptr, lpszText + piece.nFirst,
                      static_cast<UINT>(piece.nEnd - piece.nFirst), nullptr);
    }
    return TRUE;
}
