#include "CZMRMarkupDrawingContext.h"
#include "CZMRMarkupBrush.h"
#include "CZMRMarkupFont.h"
#include "CZMRMarkupSolidColorBrush.h"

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
