#include "CZMRMarkupDrawingContext.h"
#include "CZMRMarkupBrush.h"
#include "CZMRMarkupFont.h"
#include "CZMRMarkupSolidColorBrush.h"
#include "CZMRArgbBuffer.h"
#include "CZMRImageManager.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>

namespace
{
// How far past the clip box the device pixels of the clip region may lie, in
// logical units along one axis. An unscaled, unmirrored DC answers the box
// exactly; otherwise two device pixels (one for a mirrored DC, one to spare)
// and one unit more for the rounding of the box. Where a device pixel is a
// whole number of logical units, the box is exact and the slack is three
// whole pixels: a picture stretched from the part cut there (a gradient's)
// takes the same pixels as it does whole.
long long ClipSlack(LONG nWindowExt, LONG nViewportExt, BOOL bMirrored)
{
    const long long nWindow = std::llabs(nWindowExt), nViewport = std::llabs(nViewportExt);
    if (nWindow == nViewport && !bMirrored)
        return 0;
    if (nWindow == 0 || nViewport == 0)
        return 1;
    if (nWindow % nViewport == 0)
        return 3 * (nWindow / nViewport);
    return (2 * nWindow + nViewport - 1) / nViewport + 1;
}
}

CZMRMarkupDrawingContext::CZMRMarkupDrawingContext()
    : m_hDC(::CreateCompatibleDC(nullptr)), m_bOwnsDC(TRUE)
{
    Init();
}

CZMRMarkupDrawingContext::CZMRMarkupDrawingContext(HDC hDC) : m_hDC(hDC), m_bOwnsDC(FALSE)
{
    Init();
}

void CZMRMarkupDrawingContext::Init()
{
    m_hAttribDC = m_hDC;
    m_pFont = nullptr;
    m_hSavedFont = nullptr;
    m_szWindowExt = {1, 1};
    m_szViewportExt = {1, 1};
    m_ptViewportOrigin = {0, 0};
    m_rcClipBox = {0, 0, 0, 0};
    if (!m_hDC)
        return;
    ::GetWindowExtEx(m_hDC, &m_szWindowExt);
    ::GetViewportExtEx(m_hDC, &m_szViewportExt);
    ::GetViewportOrgEx(m_hDC, &m_ptViewportOrigin);
    RefreshClipBox();
    ::SetBkMode(m_hDC, TRANSPARENT);
}

CZMRMarkupDrawingContext::~CZMRMarkupDrawingContext()
{
    SetFont(nullptr);
    if (m_bOwnsDC && m_hDC)
        ::DeleteDC(m_hDC);
}

BOOL CZMRMarkupDrawingContext::IsScaledOutput() const
{
    return FALSE;
}

void CZMRMarkupDrawingContext::DrawTextLine(LPCWSTR lpszText, int nCount, LPCRECT lpRect)
{
    if (DrawTextOutlines(lpszText, nCount, CPoint(lpRect->left, lpRect->top)) ||
        DrawTextNearClip(lpszText, nCount, CPoint(lpRect->left, lpRect->top)))
        return;
    ::ExtTextOutW(m_hDC, lpRect->left, lpRect->top, 0, lpRect, lpszText, static_cast<UINT>(nCount), nullptr);
}

HGDIOBJ CZMRMarkupDrawingContext::SelectFontHandle(HGDIOBJ hObject)
{
    HGDIOBJ hOld = nullptr;
    if (m_hDC && m_hDC != m_hAttribDC)
        hOld = ::SelectObject(m_hDC, hObject);
    if (m_hAttribDC)
        hOld = ::SelectObject(m_hAttribDC, hObject);
    return hOld;
}

void CZMRMarkupDrawingContext::SetViewportOrigin(POINT pt)
{
    ::SetViewportOrgEx(m_hDC, pt.x, pt.y, nullptr);
}

void CZMRMarkupDrawingContext::SetFont(CZMRMarkupFont* pFont)
{
    if (!m_hDC || pFont == m_pFont)
        return;
    if (pFont)
    {
        HGDIOBJ hOld = SelectFontHandle(pFont->GetFontHandle());
        if (!m_hSavedFont)
            m_hSavedFont = static_cast<HFONT>(hOld);
        pFont->AddRef();
    }
    else if (m_hSavedFont)
    {
        SelectFontHandle(m_hSavedFont);
        m_hSavedFont = nullptr;
    }
    if (m_pFont)
        m_pFont->Release();
    m_pFont = pFont;
}

SIZE CZMRMarkupDrawingContext::GetTextExtent(LPCWSTR lpszText, int nCount) const
{
    SIZE sz = {0, 0};
    ::GetTextExtentPoint32W(m_hAttribDC, lpszText, nCount, &sz);
    return sz;
}

POINT CZMRMarkupDrawingContext::LogicalToDevice(POINT ptOffset) const
{
    POINT pt;
    pt.x = ::MulDiv(ptOffset.x, abs(m_szViewportExt.cx), abs(m_szWindowExt.cx));
    pt.y = ::MulDiv(ptOffset.y, abs(m_szViewportExt.cy), abs(m_szWindowExt.cy));
    return pt;
}

double CZMRMarkupDrawingContext::LengthOnDevice(int nLength) const
{
    SIZE szWindow = {1, 1}, szViewport = {1, 1};
    XFORM xf = {1, 0, 0, 1, 0, 0};
    if (m_hDC)
    {
        ::GetWindowExtEx(m_hDC, &szWindow);
        ::GetViewportExtEx(m_hDC, &szViewport);
        ::GetWorldTransform(m_hDC, &xf);
    }
    if (szWindow.cx == 0 || szWindow.cy == 0)
        return std::fabs(static_cast<double>(nLength));
    // A logical unit along either axis, through the world transform into
    // page space and through the mapping mode onto the device.
    const double sx = static_cast<double>(szViewport.cx) / szWindow.cx;
    const double sy = static_cast<double>(szViewport.cy) / szWindow.cy;
    const double dAlongX = std::hypot(xf.eM11 * sx, xf.eM12 * sy);
    const double dAlongY = std::hypot(xf.eM21 * sx, xf.eM22 * sy);
    return std::fabs(static_cast<double>(nLength)) * std::max(dAlongX, dAlongY);
}

POINT CZMRMarkupDrawingContext::OffsetViewport(POINT ptOffset)
{
    POINT ptSaved = m_ptViewportOrigin;
    POINT ptDevice = LogicalToDevice(ptOffset);
    m_ptViewportOrigin.x += ptDevice.x;
    m_ptViewportOrigin.y += ptDevice.y;
    SetViewportOrigin(m_ptViewportOrigin);
    RefreshClipBox();
    return ptSaved;
}

void CZMRMarkupDrawingContext::RestoreViewport(POINT ptSaved)
{
    m_ptViewportOrigin = ptSaved;
    SetViewportOrigin(m_ptViewportOrigin);
    RefreshClipBox();
}

HRGN CZMRMarkupDrawingContext::SaveClipRegion()
{
    HRGN hRegion = ::CreateRectRgn(0, 0, 0, 0);
    if (!hRegion)
        return nullptr;
    if (::GetClipRgn(m_hDC, hRegion) != 1)
    {
        ::DeleteObject(hRegion);
        return reinterpret_cast<HRGN>(-1);
    }
    return hRegion;
}

void CZMRMarkupDrawingContext::IntersectClipRect(LPCRECT lpRect)
{
    // The clip region lies within its box: the part of the rectangle there
    // narrows it alike, and a saturated rectangle moved by the viewport
    // origin would overflow to an empty clip.
    const CRect rc = BoundToClip(*lpRect, 0);
    ::IntersectClipRect(m_hDC, rc.left, rc.top, rc.right, rc.bottom);
    RefreshClipBox();
}

void CZMRMarkupDrawingContext::RestoreClipRegion(HRGN hSaved)
{
    if (!hSaved)
        return;
    if (hSaved == reinterpret_cast<HRGN>(-1))
    {
        ::ExtSelectClipRgn(m_hDC, nullptr, RGN_COPY);
    }
    else
    {
        ::ExtSelectClipRgn(m_hDC, hSaved, RGN_COPY);
        ::DeleteObject(hSaved);
    }
    RefreshClipBox();
}

void CZMRMarkupDrawingContext::RefreshClipBox()
{
    if (::GetClipBox(m_hDC, &m_rcClipBox) == ERROR)
        ::SetRectEmpty(&m_rcClipBox);
}

CRect CZMRMarkupDrawingContext::BoundToClip(const RECT& rc, int nMargin) const
{
    auto widen = [](long long nValue) { return static_cast<int>(std::clamp<long long>(nValue, INT_MIN, INT_MAX)); };
    const BOOL bMirrored = m_hDC && (::GetLayout(m_hDC) & LAYOUT_RTL) != 0;
    const long long nMarginX = nMargin + ClipSlack(m_szWindowExt.cx, m_szViewportExt.cx, bMirrored);
    const long long nMarginY = nMargin + ClipSlack(m_szWindowExt.cy, m_szViewportExt.cy, FALSE);
    // A scaled DC rounds the box of a region narrower than a logical unit to
    // nothing; the region's pixels show all the same, within the slack.
    if (::IsRectEmpty(&m_rcClipBox))
    {
        RECT rcBox;
        const BOOL bRoundedAway = (nMarginX > nMargin || nMarginY > nMargin) &&
                                  m_rcClipBox.left <= m_rcClipBox.right && m_rcClipBox.top <= m_rcClipBox.bottom &&
                                  ::GetClipBox(m_hDC, &rcBox) > NULLREGION;
        if (!bRoundedAway)
            return CRect(0, 0, 0, 0);
    }
    const CRect rcLimit(widen(m_rcClipBox.left - nMarginX), widen(m_rcClipBox.top - nMarginY),
                        widen(m_rcClipBox.right + nMarginX), widen(m_rcClipBox.bottom + nMarginY));
    CRect rcBound;
    if (!rcBound.IntersectRect(&rc, rcLimit))
        return CRect(0, 0, 0, 0);
    return rcBound;
}

BOOL CZMRMarkupDrawingContext::GetShrinkingMapping(double& dScaleX, double& dOffsetX, double& dScaleY,
                                                   double& dOffsetY) const
{
    const DWORD dwType = m_hDC ? ::GetObjectType(m_hDC) : 0;
    if (dwType != OBJ_DC && dwType != OBJ_MEMDC)
        return FALSE;
    if (::GetGraphicsMode(m_hDC) == GM_ADVANCED)
    {
        XFORM xf = {};
        if (!::GetWorldTransform(m_hDC, &xf) || xf.eM11 != 1 || xf.eM12 != 0 || xf.eM21 != 0 || xf.eM22 != 1 ||
            xf.eDx != 0 || xf.eDy != 0)
            return FALSE;
    }
    SIZE szWindow = {1, 1}, szViewport = {1, 1};
    POINT ptWindowOrg = {0, 0};
    if (!::GetWindowExtEx(m_hDC, &szWindow) || !::GetViewportExtEx(m_hDC, &szViewport) ||
        !::GetWindowOrgEx(m_hDC, &ptWindowOrg))
        return FALSE;
    if (szWindow.cx == 0 || szWindow.cy == 0 || szViewport.cx == 0 || szViewport.cy == 0 ||
        (std::llabs(szWindow.cx) <= std::llabs(szViewport.cx) && std::llabs(szWindow.cy) <= std::llabs(szViewport.cy)))
        return FALSE;
    // The window's origin and the point one window extent from it land on
    // whole device pixels, the viewport's origin and one viewport extent
    // from it (mirrored as the layout has it): the two give the mapping
    // without the rounding of any other point.
    const long long nFarX = static_cast<long long>(ptWindowOrg.x) + szWindow.cx;
    const long long nFarY = static_cast<long long>(ptWindowOrg.y) + szWindow.cy;
    if (nFarX < INT_MIN || nFarX > INT_MAX || nFarY < INT_MIN || nFarY > INT_MAX)
        return FALSE;
    POINT points[2] = {ptWindowOrg, {static_cast<LONG>(nFarX), static_cast<LONG>(nFarY)}};
    if (!::LPtoDP(m_hDC, points, 2))
        return FALSE;
    dScaleX = static_cast<double>(static_cast<long long>(points[1].x) - points[0].x) / szWindow.cx;
    dScaleY = static_cast<double>(static_cast<long long>(points[1].y) - points[0].y) / szWindow.cy;
    dOffsetX = points[0].x - dScaleX * ptWindowOrg.x;
    dOffsetY = points[0].y - dScaleY * ptWindowOrg.y;
    return dScaleX != 0 && dScaleY != 0;
}

CRect CZMRMarkupDrawingContext::DevicePixelsOf(const RECT& rcLogical, double dScaleX, double dOffsetX, double dScaleY,
                                               double dOffsetY) const
{
    // The pixels the platform fills for the rectangle: from each end on the
    // device rounded to the nearest pixel edge, a half up (a rectangle whose
    // ends fall on half pixels, as at 2:1, meets the fills beside it).
    auto span = [](double dFrom, double dTo, LONG& nFrom, LONG& nTo) {
        if (dFrom > dTo)
            std::swap(dFrom, dTo);
        nFrom = static_cast<LONG>(std::clamp(std::floor(dFrom + 0.5), static_cast<double>(INT_MIN),
                                             static_cast<double>(INT_MAX)));
        nTo = static_cast<LONG>(std::clamp(std::floor(dTo + 0.5), static_cast<double>(INT_MIN),
                                           static_cast<double>(INT_MAX)));
    };
    CRect rcDevice;
    span(rcLogical.left * dScaleX + dOffsetX, rcLogical.right * dScaleX + dOffsetX, rcDevice.left, rcDevice.right);
    span(rcLogical.top * dScaleY + dOffsetY, rcLogical.bottom * dScaleY + dOffsetY, rcDevice.top, rcDevice.bottom);
    // The clip box in device pixels bounds them exactly, where the logical
    // one is rounded.
    const CDevicePixels devicePixels(m_hDC);
    if (!devicePixels.IsActive() || !rcDevice.IntersectRect(rcDevice, devicePixels.GetClipBox()))
        return CRect(0, 0, 0, 0);
    return rcDevice;
}

CZMRMarkupDrawingContext::CRowBands::CRowBands(const CZMRMarkupDrawingContext* pDC) : m_dScale(0), m_dOffset(0)
{
    double dScaleX, dOffsetX, dScaleY, dOffsetY;
    if (pDC->GetShrinkingMapping(dScaleX, dOffsetX, dScaleY, dOffsetY) && std::fabs(dScaleY) < 1)
    {
        m_dScale = dScaleY;
        m_dOffset = dOffsetY;
    }
}

int CZMRMarkupDrawingContext::CRowBands::EndOf(int y, int nBottom) const
{
    if (m_dScale == 0)
        return y + 1;
    // The rows the platform rounds onto the same device row as row y.
    const double dRow = std::floor(y * m_dScale + m_dOffset + 0.5);
    const double dNext = m_dScale > 0 ? std::ceil((dRow + 0.5 - m_dOffset) / m_dScale)
                                      : std::floor((dRow - 0.5 - m_dOffset) / m_dScale) + 1;
    return static_cast<int>(std::clamp<double>(dNext, y + 1.0, nBottom));
}

CZMRMarkupDrawingContext::CDevicePixels::CDevicePixels(HDC hDC) : m_hDC(hDC), m_nSaved(::SaveDC(hDC))
{
    if (!m_nSaved)
        return;
    ::SetMapMode(hDC, MM_TEXT);
    ::SetWindowOrgEx(hDC, 0, 0, nullptr);
    ::SetViewportOrgEx(hDC, 0, 0, nullptr);
}

CZMRMarkupDrawingContext::CDevicePixels::~CDevicePixels()
{
    if (m_nSaved)
        ::RestoreDC(m_hDC, m_nSaved);
}

int CZMRMarkupDrawingContext::CDevicePixels::MirroredWidth() const
{
    if (!(::GetLayout(m_hDC) & LAYOUT_RTL))
        return 0;
    POINT pt = {0, 0};
    ::LPtoDP(m_hDC, &pt, 1);
    return pt.x + 1;
}

CRect CZMRMarkupDrawingContext::CDevicePixels::GetClipBox() const
{
    CRect rc;
    if (::GetClipBox(m_hDC, &rc) == ERROR)
        return CRect(0, 0, 0, 0);
    if (const int nWidth = MirroredWidth())
        rc.SetRect(nWidth - rc.right, rc.top, nWidth - rc.left, rc.bottom);
    return rc;
}

void CZMRMarkupDrawingContext::CDevicePixels::Copy(const CRect& rcDevice, CZMRArgbBuffer& buffer, BOOL bBlend) const
{
    CRect rcTo = rcDevice;
    if (const int nWidth = MirroredWidth())
    {
        // The platform turns a picture copied into a mirrored DC round.
        for (int y = 0; y < rcDevice.Height(); y++)
            std::reverse(&buffer.At(0, y), &buffer.At(0, y) + rcDevice.Width());
        rcTo.SetRect(nWidth - rcDevice.right, rcDevice.top, nWidth - rcDevice.left, rcDevice.bottom);
    }
    const CRect rcFrom(0, 0, rcDevice.Width(), rcDevice.Height());
    if (bBlend)
        ::GetImageManager()->AlphaBlend(m_hDC, rcTo, buffer.GetDC(), rcFrom);
    else
        ::BitBlt(m_hDC, rcTo.left, rcTo.top, rcTo.Width(), rcTo.Height(), buffer.GetDC(), 0, 0, SRCCOPY);
}

void CZMRMarkupDrawingContext::FillRect(CZMRMarkupBrush* pBrush, int nLeft, int nTop, int nRight, int nBottom)
{
    if (pBrush)
        pBrush->FillRect(this, nLeft, nTop, nRight, nBottom);
}

void CZMRMarkupDrawingContext::FrameRect(CZMRMarkupBrush* pBrush, int nLeft, int nTop, int nRight, int nBottom)
{
    FillRect(pBrush, nLeft, nTop, nRight, nTop + 1);
    FillRect(pBrush, nLeft, nTop, nLeft + 1, nBottom);
    FillRect(pBrush, nLeft, nBottom - 1, nRight, nBottom);
    FillRect(pBrush, nRight - 1, nTop, nRight, nBottom);
}

void CZMRMarkupDrawingContext::FillSolidRect(int nLeft, int nTop, int nRight, int nBottom, COLORREF clr)
{
    CZMRMarkupSolidColorBrush* pBrush = new CZMRMarkupSolidColorBrush(clr);
    FillRect(pBrush, nLeft, nTop, nRight, nBottom);
    pBrush->Release();
}
