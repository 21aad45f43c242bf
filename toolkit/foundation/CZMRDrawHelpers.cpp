/*
 * Shared drawing routines built on GDI and on msimg32 entry points, which are bound once in the
 * constructor of the single instance GetDrawHelpers returns. GradientFill chooses between a solid
 * fill, the system GradientFill and a stepped fallback of one-pixel stripes. GradientFillClipped
 * trims a rectangle to a clip and recomputes its edge colours, and DrawColorGradient splits a
 * gradient into two such halves around a middle colour. GetLayout and SetLayout are looked up in
 * GDI32 on first use and cached in file-level pointers. The HSL helpers pack hue, saturation and
 * lightness bytes on 0..239 and 0..240 scales.
 */
#include "CZMRDrawHelpers.h"
#include "CZMRColorManager.h"
#include "CZMROSVersionInfo.h"
#include "CZMRPaintManagerColorGradient.h"
#include <vector>

namespace
{
typedef DWORD (WINAPI* PFNGETLAYOUT)(HDC);
typedef DWORD (WINAPI* PFNSETLAYOUT)(HDC, DWORD);

// All bits set: not looked up yet.
FARPROC const kNotBound = reinterpret_cast<FARPROC>(~UINT_PTR(0));
// Each pointer starts as kNotBound and, after its first lookup, holds the export's address or
// null, so a missing export is not searched for again.
FARPROC s_pfnGetLayout = kNotBound;
FARPROC s_pfnSetLayout = kNotBound;

FARPROC BindGdi(FARPROC& pfn, LPCSTR lpszName)
{
    if (pfn == kNotBound)
    {
        // GetModuleHandleA adds no reference and loads nothing; if GDI32 were not mapped, the
        // cached pointer would stay null.
        HMODULE hGdi = ::GetModuleHandleA("GDI32.DLL");
        pfn = hGdi ? ::GetProcAddress(hGdi, lpszName) : nullptr;
    }
    return pfn;
}

template <class TFn>
TFn FunctionCast(FARPROC pfn)
{
    // One function pointer type to another: no detour through a data pointer.
    return reinterpret_cast<TFn>(pfn);
}

// Clamps, then truncates toward zero: 127.9 gives 127 and -3 gives 0. The negated test also sends
// NaN to 0.
int Clamp255(double d)
{
    if (!(d > 0.0))
        return 0;
    return d >= 255.0 ? 255 : int(d);
}

// One channel of the hue-to-colour step on a 0..255 scale where 255 is a full turn, so 85 is a
// third. x is first wrapped into range, and m1 and m2 arrive scaled by 255, which HSLToRGB divides
// out. The branches cover x up to 42, up to 127, up to 169, and the rest.
int HueValue(int m1, int m2, int x)
{
    if (x < 0)
        x += 255;
    if (x > 255)
        x -= 255;
    if (6 * x < 255)
        return m1 + ((m2 - m1) / 255) * x * 6;
    if (2 * x < 255)
        return m2;
    if (3 * x < 510)
        return m1 + ((m2 - m1) / 255) * (170 - x) * 6;
    return m1;
}

int ToByte(int n)
{
    return n < 0 ? 0 : (n > 255 ? 255 : n);
}

// Carries the face name into EnumFontFace and the result back to HasFontFace through the LPARAM.
struct FontSearch
{
    LPCWSTR lpszFaceName;
    bool bFound;
};

int CALLBACK EnumFontFace(const LOGFONTW* plf, const TEXTMETRICW*, DWORD, LPARAM lParam)
{
    FontSearch* pSearch = reinterpret_cast<FontSearch*>(lParam);
    if (::lstrcmpiW(plf->lfFaceName, pSearch->lpszFaceName) == 0)
    {
        pSearch->bFound = true;
        // Returning 0 stops the enumeration at the first match; returning 1 asks for the next
        // font.
        return 0;
    }
    return 1;
}
}

// If the module cannot be loaded, or an export is absent, the matching pointer stays null, and
// GradientFill then uses the stepped fill.
CZMRDrawHelpers::CZMRDrawHelpers(LPCWSTR lpszModule)
    : m_pfnAlphaBlend(nullptr), m_pfnTransparentBlt(nullptr), m_pfnGradientFill(nullptr)
{
    m_hMsImg32 = ::LoadLibraryW(lpszModule);
    if (m_hMsImg32)
    {
        m_pfnGradientFill = FunctionCast<PFNGRADIENTFILL>(::GetProcAddress(m_hMsImg32, "GradientFill"));
        m_pfnAlphaBlend = FunctionCast<PFNALPHABLEND>(::GetProcAddress(m_hMsImg32, "AlphaBlend"));
        m_pfnTransparentBlt = FunctionCast<PFNTRANSPARENTBLT>(::GetProcAddress(m_hMsImg32, "TransparentBlt"));
    }
}

CZMRDrawHelpers::~CZMRDrawHelpers()
{
}

CZMRDrawHelpers* GetDrawHelpers()
{
    // A function-local static, built on the first call with the default module and kept until the
    // program exits, so msimg32 is loaded once.
    static CZMRDrawHelpers s_helpers;
    return &s_helpers;
}

// Gradients --------------------------------------------------------------

void CZMRDrawHelpers::GradientFill(CDC* pDC, LPCRECT lpRect, COLORREF crFrom, COLORREF crTo, BOOL bHorz)
{
    if (!lpRect || ::IsRectEmpty(lpRect))
        return;
    // On a low colour depth, or with equal end colours, a solid fill in crFrom replaces the
    // gradient.
    if (IsLowColorDisplay(pDC->GetSafeHdc()) || crFrom == crTo)
    {
        pDC->FillSolidRect(lpRect, crFrom);
        return;
    }
    // Besides the case where GradientFill was not bound, the stepped fill also serves
    // right-to-left DCs on Windows 9x.
    if (!m_pfnGradientFill || (IsDCRightToLeft(pDC) && GetOSVersionInfo()->IsWin9x()))
        GradientFillStepped(pDC, lpRect, crFrom, crTo, bHorz);
    else
        GradientFillSystem(pDC, lpRect, crFrom, crTo, bHorz);
}

void CZMRDrawHelpers::GradientFillSystem(CDC* pDC, LPCRECT lpRect, COLORREF crFrom, COLORREF crTo, BOOL bHorz)
{
    // TRIVERTEX channels are 16-bit, so each byte is shifted into the high byte (0xFF becomes
    // 0xFF00); alpha stays 0.
    TRIVERTEX vertices[2] = {
        {lpRect->left, lpRect->top, COLOR16(GetRValue(crFrom) << 8), COLOR16(GetGValue(crFrom) << 8),
         COLOR16(GetBValue(crFrom) << 8), 0},
        {lpRect->right, lpRect->bottom, COLOR16(GetRValue(crTo) << 8), COLOR16(GetGValue(crTo) << 8),
         COLOR16(GetBValue(crTo) << 8), 0},
    };
    // One rectangle runs from vertex 0 (top-left) to vertex 1 (bottom-right). The H mode varies
    // colour left to right, and the V mode top to bottom.
    GRADIENT_RECT gradientRect = {0, 1};
    m_pfnGradientFill(pDC->GetSafeHdc(), vertices, 2, &gradientRect, 1,
                      bHorz ? GRADIENT_FILL_RECT_H : GRADIENT_FILL_RECT_V);
}

void CZMRDrawHelpers::GradientFillStepped(CDC* pDC, LPCRECT lpRect, COLORREF crFrom, COLORREF crTo, BOOL bHorz)
{
    const CRect rect(lpRect);
    // The width and height are at least 1, so the ratio below never divides by zero.
    const int nWidth = std::max(rect.Width(), 1);
    const int nHeight = std::max(rect.Height(), 1);

    CRect rcArea;
    // Only the part of rect inside the clip box gets stripes. An empty clip box falls back to the
    // whole rect, and a clip box that misses rect leaves nothing to draw.
    pDC->GetClipBox(&rcArea);
    if (rcArea.IsRectEmpty())
        rcArea = rect;
    else if (!rcArea.IntersectRect(&rcArea, &rect))
        return;

    if (bHorz)
    {
        for (int x = rcArea.left; x < rcArea.right; x++)
        {
            // The ratio weights crFrom. With rect.left at 0 and a width of 100, the stripe at x 25
            // gets 1 - 0.25 = 0.75, three quarters crFrom; the last stripe, at 99, gets 0.01.
            COLORREF clr = MixColors(crFrom, crTo, 1.0 - double(x - rect.left) / nWidth);
            pDC->FillSolidRect(x, rcArea.top, 1, rcArea.Height(), clr);
        }
    }
    else
    {
        for (int y = rcArea.top; y < rcArea.bottom; y++)
        {
            COLORREF clr = MixColors(crFrom, crTo, 1.0 - double(y - rect.top) / nHeight);
            pDC->FillSolidRect(rcArea.left, y, rcArea.Width(), 1, clr);
        }
    }
}

void CZMRDrawHelpers::GradientFillClipped(CDC* pDC, LPCRECT lpRect, COLORREF crFrom, COLORREF crTo, BOOL bHorz,
                                          LPCRECT lpRectClip)
{
    if (!lpRectClip)
    {
        GradientFill(pDC, lpRect, crFrom, crTo, bHorz);
        return;
    }
    // An empty rectangle draws nothing, and its width or height would divide
    // the edge colours by zero.
    if (!lpRect || ::IsRectEmpty(lpRect))
        return;

    const CRect rect(lpRect);
    const CRect& clip = *lpRectClip;
    CRect rc(rect);
    COLORREF clrFrom = crFrom, clrTo = crTo;

    // The edges along the gradient and across it.
    LONG RECT::*const pNear = bHorz ? &RECT::left : &RECT::top;
    LONG RECT::*const pFar = bHorz ? &RECT::right : &RECT::bottom;
    LONG RECT::*const pSideNear = bHorz ? &RECT::top : &RECT::left;
    LONG RECT::*const pSideFar = bHorz ? &RECT::bottom : &RECT::right;

    // Across the gradient the rectangle is only trimmed, since colours do not change along that
    // axis. If the trim leaves it empty, GradientFill draws nothing.
    rc.*pSideNear = std::max(rc.*pSideNear, clip.*pSideNear);
    rc.*pSideFar = std::min(rc.*pSideFar, clip.*pSideFar);
    if (clip.*pFar < rc.*pNear || rc.*pFar < clip.*pNear)
        return;
    // Using the full length keeps the new edges on the original gradient. For rect 0..100 clipped
    // at 20, (100 - 20) / 100 = 0.8, the same 80% crFrom the unclipped fill has at 20; a far clip
    // at 60 gives 0.4.
    const double dLength = rect.*pFar - rect.*pNear;
    if (rc.*pNear < clip.*pNear)
    {
        rc.*pNear = clip.*pNear;
        clrFrom = MixColors(crFrom, crTo, (rect.*pFar - clip.*pNear) / dLength);
    }
    if (clip.*pFar < rc.*pFar)
    {
        rc.*pFar = clip.*pFar;
        clrTo = MixColors(crFrom, crTo, (rect.*pFar - clip.*pFar) / dLength);
    }
    GradientFill(pDC, rc, clrFrom, clrTo, bHorz);
}

void CZMRDrawHelpers::DrawColorGradient(CDC* pDC, LPCRECT lpRect, const CZMRPaintManagerColorGradient& grc,
                                        BOOL bHorz, LPCRECT lpRectClip)
{
    const COLORREF clrFirst = grc.clrLight.GetColor();
    const COLORREF clrSecond = grc.clrDark.GetColor();
    const float fFactor = grc.fGradientFactor;

    // A factor of exactly 0.5 needs no middle colour, so one gradient runs from light to dark.
    if (fFactor == 0.5f)
    {
        GradientFillClipped(pDC, lpRect, clrFirst, clrSecond, bHorz, lpRectClip);
        return;
    }

    // The factor weights the light end, so 0.7 gives 70% clrLight at the split.
    const COLORREF clrMiddle = MixColors(clrFirst, clrSecond, fFactor);
    CRect rcFirst(lpRect), rcSecond(lpRect);
    // The split point rounds toward the far side: left 0 and right 11 give 11 - 5 = 6, so the
    // halves are 0..6 and 6..11.
    if (bHorz)
        rcFirst.right = rcSecond.left = lpRect->right - (lpRect->right - lpRect->left) / 2;
    else
        rcFirst.bottom = rcSecond.top = lpRect->bottom - (lpRect->bottom - lpRect->top) / 2;
    GradientFillClipped(pDC, rcFirst, clrFirst, clrMiddle, bHorz, lpRectClip);
    GradientFillClipped(pDC, rcSecond, clrMiddle, clrSecond, bHorz, lpRectClip);
}

// Colours ----------------------------------------------------------------

COLORREF CZMRDrawHelpers::MixColors(COLORREF clrFirst, COLORREF clrSecond, double dRatio)
{
    // dRatio weights the first colour, channel by channel. RGB(255, 0, 0) and RGB(0, 0, 255) at
    // 0.5 give 127.5 per channel, truncated to RGB(127, 0, 127).
    auto mix = [dRatio](int a, int b) { return Clamp255(dRatio * a + (1.0 - dRatio) * b); };
    return RGB(mix(GetRValue(clrFirst), GetRValue(clrSecond)), mix(GetGValue(clrFirst), GetGValue(clrSecond)),
               mix(GetBValue(clrFirst), GetBValue(clrSecond)));
}

DWORD CZMRDrawHelpers::RGBToHSL(COLORREF clr)
{
    const int r = GetRValue(clr), g = GetGValue(clr), b = GetBValue(clr);
    const int nMax = std::max(std::max(r, g), b);
    const int nMin = std::min(std::min(r, g), b);
    const int nSum = nMax + nMin;
    // L is the rounded mean of the largest and smallest channel. Pure red traced: L 128, S 65280 /
    // 257 = 254, hue 0; scaled, that is hue 0, saturation 239, lightness 120.
    const int L = (nSum + 1) / 2;
    int H, S;

    if (nMax == nMin)
    {
        // Grey has no hue; 255 scales to 239.
        H = 255;
        S = 0;
    }
    else
    {
        const int d = nMax - nMin;
        S = L < 127 ? ((d + 1) * 256) / nSum : (d * 256) / (512 - nSum);
        int nHue;
        // Each sector is offset by 512 units and the sum is divided by 6, about 256 per turn; a
        // negative red-sector hue wraps by adding 256.
        if (r == nMax)
            nHue = (g - b) * 256 / d;
        else if (g == nMax)
            nHue = (b - r) * 256 / d + 512;
        else
            nHue = (r - g) * 256 / d + 1024;
        H = nHue / 6;
        if (H < 0)
            H += 256;
    }

    const DWORD dwHue = DWORD(std::min(H * 239 / 255, 239));
    const DWORD dwSat = DWORD(std::min(S * 240 / 255, 240));
    const DWORD dwLight = DWORD(std::min(L * 240 / 255, 240));
    // Hue goes in the low byte, saturation in the next and lightness in the third, the layout
    // HSLToRGB reads.
    return dwHue | (dwSat << 8) | (dwLight << 16);
}

COLORREF CZMRDrawHelpers::HSLToRGB(DWORD dwHSL)
{
    // Back to 0..255 scales: hue 0, saturation 239 and lightness 120 give h 0, s 253, l 127.
    const int h = int(dwHSL & 0xFF) * 255 / 239;
    const int s = int((dwHSL >> 8) & 0xFF) * 255 / 240;
    const int l = int((dwHSL >> 16) & 0xFF) * 255 / 240;

    if (s == 0)
    {
        const int n = ToByte(l);
        return RGB(n, n, n);
    }
    // m1 and m2 are scaled by 255, which the final divisions remove. In the example, m2 = 127 x
    // 508 = 64516 and m1 = 64770 - 64516 = 254, and the result is RGB(253, 0, 0).
    const int m2 = l <= 127 ? l * (255 + s) : (l + s - l * s / 255) * 255;
    const int m1 = 510 * l - m2;
    return RGB(ToByte(HueValue(m1, m2, h + 85) / 255), ToByte(HueValue(m1, m2, h) / 255),
               ToByte(HueValue(m1, m2, h - 85) / 255));
}

BOOL CZMRDrawHelpers::IsLowColorDisplay(HDC hDC)
{
    return CZMRColorManager::IsLowColorDepth(hDC);
}

// Windows and layout -----------------------------------------------------

DWORD CZMRDrawHelpers::GetDCLayout(HDC hDC)
{
    // Returns 0 when GDI32 has no GetLayout, the same as a left-to-right layout.
    FARPROC pfn = BindGdi(s_pfnGetLayout, "GetLayout");
    return pfn ? FunctionCast<PFNGETLAYOUT>(pfn)(hDC) : 0;
}

void CZMRDrawHelpers::SetDCLayout(HDC hDC, DWORD dwLayout)
{
    FARPROC pfn = BindGdi(s_pfnSetLayout, "SetLayout");
    if (pfn)
        FunctionCast<PFNSETLAYOUT>(pfn)(hDC, dwLayout);
}

BOOL CZMRDrawHelpers::IsDCRightToLeft(CDC* pDC)
{
    if (!pDC)
        return FALSE;
    const DWORD dwLayout = GetDCLayout(pDC->GetSafeHdc());
    // Any layout bits other than GDI_ERROR count as right to left.
    return dwLayout != 0 && dwLayout != GDI_ERROR;
}

void CZMRDrawHelpers::SetDCRightToLeft(CDC* pDC, DWORD dwLayout)
{
    if (pDC)
        SetDCLayout(pDC->GetSafeHdc(), dwLayout);
}

void CZMRDrawHelpers::SwapArrowKeyForRTL(CWnd* pWnd, UINT& nChar)
{
    if (!pWnd || !pWnd->GetSafeHwnd())
        return;
    // Only a mirrored window swaps left and right; other keys pass through.
    if (!(pWnd->GetExStyle() & WS_EX_LAYOUTRTL))
        return;
    if (nChar == VK_LEFT)
        nChar = VK_RIGHT;
    else if (nChar == VK_RIGHT)
        nChar = VK_LEFT;
}

BOOL CZMRDrawHelpers::IsTopOwnerForeground(HWND hWnd)
{
    HWND hTop = hWnd;
    // Climbs parents and owners to the top window. GetLastActivePopup returns that window itself
    // when it has no popup, so a foreground dialog it owns also counts.
    for (HWND hNext = AfxGetParentOwner(hTop); hNext; hNext = AfxGetParentOwner(hTop))
        hTop = hNext;
    return ::GetForegroundWindow() == ::GetLastActivePopup(hTop);
}

BOOL CZMRDrawHelpers::RegisterWndClass(HINSTANCE hInstance, LPCWSTR lpszClassName, UINT nStyle, HICON hIcon)
{
    WNDCLASSW wc = {};
    wc.style = nStyle;
    wc.lpfnWndProc = ::DefWindowProcW;
    // A null instance means the program's own.
    wc.hInstance = hInstance ? hInstance : AfxGetInstanceHandle();
    wc.hIcon = hIcon;
    wc.hCursor = ::LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));   // IDC_ARROW
    wc.lpszClassName = lpszClassName;
    return AfxRegisterClass(&wc);
}

void GetDefaultWindowText(HWND hWnd, CString& rString)
{
    const int nLength = int(::DefWindowProcW(hWnd, WM_GETTEXTLENGTH, 0, 0));
    // One extra zeroed slot holds the terminator, and a negative length counts as 0.
    std::vector<WCHAR> buffer(size_t(std::max(nLength, 0)) + 1, 0);
    ::DefWindowProcW(hWnd, WM_GETTEXT, WPARAM(buffer.size()), reinterpret_cast<LPARAM>(buffer.data()));
    // If the text grew between the two messages, WM_GETTEXT truncates to the buffer, and this
    // terminator still holds.
    buffer.back() = 0;
    rString = buffer.data();
}

void DCSetPixel(HDC hDC, int x, int y, COLORREF clr)
{
    if (hDC)
        ::SetPixelV(hDC, x, y, clr);
}

void DCSetPixel(CDC* pDC, int x, int y, COLORREF clr) { DCSetPixel(pDC ? pDC->GetSafeHdc() : nullptr, x, y, clr); }

int ImageListAddActCtx(HIMAGELIST hImageList, HBITMAP hBitmap, COLORREF clrMask)
{
    return AfxImageListAddMasked(hImageList, hBitmap, clrMask);
}

// Shapes and pixels ------------------------------------------------------

void CZMRDrawHelpers::Triangle(CDC* pDC, CPoint pt0, CPoint pt1, CPoint pt2)
{
    POINT points[3] = {pt0, pt1, pt2};
    pDC->Polygon(points, 3);
}

void CZMRDrawHelpers::DrawMarlettGlyph(CDC* pDC, CRect rc, LPCTSTR lpszGlyph, COLORREF clr, BOOL bCrisp)
{
    CFont font;
    // CreatePointFont takes tenths of a point, so 80 is 8 points. Scaling by 96 / LOGPIXELSX
    // cancels the DPI.
    font.CreatePointFont(::MulDiv(80, 96, pDC->GetDeviceCaps(LOGPIXELSX)), L"Marlett", pDC);
    LOGFONT lf = {};
    // Crisp glyphs rebuild the font from its LOGFONT with antialiasing off.
    if (bCrisp && font.GetLogFont(&lf))
    {
        lf.lfQuality = NONANTIALIASED_QUALITY;
        font.DeleteObject();
        font.CreateFontIndirect(&lf);
    }
    CFont* pOldFont = pDC->SelectObject(&font);
    pDC->SetTextColor(clr);
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    pDC->DrawText(lpszGlyph, rc, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    pDC->SetBkMode(nOldMode);
    // The old font goes back before the CFont destructor deletes the Marlett font, which GDI would
    // not delete while selected.
    pDC->SelectObject(pOldFont);
}

void CZMRDrawHelpers::ClipOutCornerPixels(CDC* pDC, CRect rc)
{
    // Right and bottom are exclusive, so the corner pixels lie at right - 1 and bottom - 1.
    HDC hDC = pDC->GetSafeHdc();
    ::ExcludeClipRect(hDC, rc.left, rc.top, rc.left + 1, rc.top + 1);
    ::ExcludeClipRect(hDC, rc.right - 1, rc.top, rc.right, rc.top + 1);
    ::ExcludeClipRect(hDC, rc.left, rc.bottom - 1, rc.left + 1, rc.bottom);
    ::ExcludeClipRect(hDC, rc.right - 1, rc.bottom - 1, rc.right, rc.bottom);
}

void CZMRDrawHelpers::AveragePixels(CDC* pDC, const POINT* pPoints, int nCount)
{
    if (!pPoints)
        return;
    HDC hDC = pDC->GetSafeHdc();
    // Whole pairs only: an odd count leaves the last point alone instead of
    // reading an offset past the array.
    for (int i = 0; i + 1 < nCount; i += 2)
    {
        const POINT pt = pPoints[i];
        const POINT offset = pPoints[i + 1];
        const COLORREF clr1 = ::GetPixel(hDC, pt.x, pt.y);
        const COLORREF clr2 = ::GetPixel(hDC, pt.x + offset.x, pt.y + offset.y);
        // Integer halves truncate: 255 and 0 give 127.
        DCSetPixel(hDC, pt.x, pt.y,
           RGB((GetRValue(clr1) + GetRValue(clr2)) / 2, (GetGValue(clr1) + GetGValue(clr2)) / 2,
               (GetBValue(clr1) + GetBValue(clr2)) / 2));
    }
}

// Text -------------------------------------------------------------------

void CZMRDrawHelpers::RemoveMnemonicMarkers(CString& strCaption)
{
    const int nLength = strCaption.GetLength();
    CString strResult;
    // A doubled & becomes one literal &, and a single & is dropped, including a trailing one:
    // "Save &As && Exit" gives "Save As & Exit".
    for (int i = 0; i < nLength; i++)
    {
        WCHAR ch = strCaption[i];
        if (ch == L'&')
        {
            if (i + 1 < nLength && strCaption[i + 1] == L'&')
            {
                strResult.AppendChar(L'&');
                i++;
            }
            continue;
        }
        strResult.AppendChar(ch);
    }
    strCaption = strResult;
}

void CZMRDrawHelpers::RemoveMnemonicMarkersInPlace(LPWSTR lpszCaption)
{
    // Besides null, the pointer value -1 is left untouched.
    if (!lpszCaption || lpszCaption == reinterpret_cast<LPWSTR>(-1))
        return;
    // The write pointer never passes the read pointer, so the string is compacted over itself. A
    // trailing & sees the terminator as pRead[1] and is dropped.
    LPWSTR pWrite = lpszCaption;
    for (LPCWSTR pRead = lpszCaption; *pRead; pRead++)
    {
        if (*pRead == L'&')
        {
            if (pRead[1] != L'&')
                continue;
            pRead++;
        }
        *pWrite++ = *pRead;
    }
    *pWrite = 0;
}

BOOL CZMRDrawHelpers::HasFontFace(LPCWSTR lpszFaceName)
{
    if (!lpszFaceName)
        return FALSE;
    FontSearch search = {lpszFaceName, false};
    HWND hWndDesktop = ::GetDesktopWindow();
    HDC hDC = ::GetWindowDC(hWndDesktop);
    if (!hDC)
        return FALSE;
    LOGFONTW lf = {};
    // An empty face name with DEFAULT_CHARSET enumerates every face; the callback stops at the
    // first case-insensitive match.
    lf.lfCharSet = DEFAULT_CHARSET;
    ::EnumFontFamiliesExW(hDC, &lf, EnumFontFace, reinterpret_cast<LPARAM>(&search), 0);
    ::ReleaseDC(hWndDesktop, hDC);
    return search.bFound;
}

void CZMRDrawHelpers::PickUiFontFace(CString& strFaceName, BOOL bPreferTahoma)
{
    LOGFONTW lf = {};
    ::GetObjectW(::GetStockObject(DEFAULT_GUI_FONT), sizeof(lf), &lf);

    // The DEFAULT_GUI_FONT face is used when its charset is above SYMBOL_CHARSET, IsWin2KOrLater
    // holds, and the face is not "MS Shell Dlg".
    const BOOL bUseSystemFace = lf.lfCharSet > SYMBOL_CHARSET && GetOSVersionInfo()->IsWin2KOrLater()
        && ::lstrcmpiW(lf.lfFaceName, L"MS Shell Dlg") != 0;

    strFaceName = L"Arial";
    // Otherwise the choice is Arial. If Arial is not installed, the system face is used; if Tahoma
    // is preferred and installed, Tahoma is used.
    if (bUseSystemFace || !HasFontFace(L"Arial"))
        strFaceName = lf.lfFaceName;
    else if (bPreferTahoma && HasFontFace(L"Tahoma"))
        strFaceName = L"Tahoma";
}
