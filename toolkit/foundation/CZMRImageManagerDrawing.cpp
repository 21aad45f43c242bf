// Drawing of the image manager's pictures: icons, image handles in each of
// their forms, and slots of the shared strips.
#include "CZMRImageManager.h"
#include "CZMRArgbBuffer.h"
#include "CZMRBorrowedDC.h"
#include "CZMRLockGuard.h"
#include "CZMRSilhouetteCache.h"

#include <climits>
#include <cstdint>
#include <cstring>

namespace
{
const DWORD dwMagenta = 0x00FF00FF;

// A blit of negative width covers the columns from its x down to x + cx + 1:
// a picture mirrored into the rectangle from x + cx to x starts one column
// left of x, so that it covers that rectangle and not the one a column right.
int MirroredBlitX(int x, int cx)
{
    return cx < 0 ? x - 1 : x;
}
} // namespace

// ---------------------------------------------------------------- icon

CSize CZMRImageManagerIcon::GetDrawSize(CSize sz) const
{
    const int cx = sz.cx != 0 ? sz.cx : m_nWidth;
    int cy = sz.cy;
    if (cy == 0 && m_nWidth != 0)
    {
        // In 64 bits: a stored width or height must not wrap the product.
        const uint64_t nHeight = static_cast<uint64_t>(static_cast<UINT>(cx)) * static_cast<UINT>(m_nHeight)
                                 / static_cast<UINT>(m_nWidth);
        cy = nHeight > INT_MAX ? INT_MAX : static_cast<int>(nHeight);
    }
    return CSize(cx, cy);
}

void CZMRImageManagerIcon::Draw(CDC* pDC, CPoint pt, CZMRIconHandle& handle, CSize sz)
{
    sz = GetDrawSize(sz);
    handle.Draw(pDC, pt.x, pt.y, sz.cx, sz.cy, m_bDrawComposited);
}

void CZMRImageManagerIcon::DrawNormal(CDC* pDC, CPoint pt, CSize sz)
{
    Draw(pDC, pt, m_hNormal, sz);
}

void CZMRImageManagerIcon::DrawNormalAt(CDC* pDC, CPoint pt)
{
    Draw(pDC, pt, m_hNormal, CSize(0, 0));
}

namespace
{
// A GDI object made for one drawing, deleted on every way out.
class CScopedGdiObject
{
public:
    explicit CScopedGdiObject(HGDIOBJ hObject) : m_hObject(hObject) {}
    ~CScopedGdiObject()
    {
        if (m_hObject)
            ::DeleteObject(m_hObject);
    }
    CScopedGdiObject(const CScopedGdiObject&) = delete;
    CScopedGdiObject& operator=(const CScopedGdiObject&) = delete;
    HGDIOBJ Get() const { return m_hObject; }
    HGDIOBJ Release()
    {
        HGDIOBJ hObject = m_hObject;
        m_hObject = nullptr;
        return hObject;
    }

private:
    HGDIOBJ m_hObject;
};

// A memory DC made for one drawing: the bitmap its selection replaced goes
// back before it is deleted, on every way out.
class CScopedMemDC
{
public:
    explicit CScopedMemDC(HDC hdcCompatible) : m_hDC(::CreateCompatibleDC(hdcCompatible)), m_hOld(nullptr) {}
    ~CScopedMemDC()
    {
        if (m_hOld)
            ::SelectObject(m_hDC, m_hOld);
        if (m_hDC)
            ::DeleteDC(m_hDC);
    }
    CScopedMemDC(const CScopedMemDC&) = delete;
    CScopedMemDC& operator=(const CScopedMemDC&) = delete;
    HDC Get() const { return m_hDC; }
    void Select(HGDIOBJ hBitmap) { m_hOld = ::SelectObject(m_hDC, hBitmap); }

private:
    HDC m_hDC;
    HGDIOBJ m_hOld;
};

// The picture on white in the target's format, then one bit a pixel: white
// stays 1, every other colour becomes 0. The shape is mirrored when the
// manager mirrors the picture for the target: the picture is drawn here
// without a layout, and the target's own layout mirrors the shape's blit as
// it mirrors the picture's.
HBITMAP MakeSilhouetteMask(CDC* pDC, CZMRImageManager* pManager, CZMRImageManagerIcon* pIcon,
                           CZMRIconHandle& handle, int cx, int cy)
{
    const HDC hDC = pDC->GetSafeHdc();
    CScopedGdiObject bitmap(::CreateCompatibleBitmap(hDC, cx, cy));
    CScopedMemDC memDC(hDC);
    CScopedMemDC monoDC(hDC);
    if (!bitmap.Get() || !memDC.Get() || !monoDC.Get())
        return nullptr;
    memDC.Select(bitmap.Get());
    ::PatBlt(memDC.Get(), 0, 0, cx, cy, WHITENESS);
    BOOL bMirror = FALSE;
    {
        CZMRBorrowedDC dcPicture(memDC.Get());
        pIcon->Draw(&dcPicture, CPoint(0, 0), handle, CSize(cx, cy));
        bMirror = pManager && pManager->IsRTLDrawing(pDC) != pManager->IsRTLDrawing(&dcPicture);
    }
    CScopedGdiObject mask(::CreateBitmap(cx, cy, 1, 1, nullptr));
    if (!mask.Get())
        return nullptr;
    monoDC.Select(mask.Get());
    ::SetBkColor(memDC.Get(), RGB(255, 255, 255));
    if (bMirror)
        ::StretchBlt(monoDC.Get(), MirroredBlitX(cx, -cx), 0, -cx, cy, memDC.Get(), 0, 0, cx, cy, SRCCOPY);
    else
        ::BitBlt(monoDC.Get(), 0, 0, cx, cy, memDC.Get(), 0, 0, SRCCOPY);
    return static_cast<HBITMAP>(mask.Release());
}
// The colour depth a compatible bitmap of the target gets: a memory DC's is
// its bitmap's. Asking the device costs a round trip to the window system on
// some platforms, which a paint of many disabled icons would pay per icon.
int TargetBitsPixel(HDC hDC)
{
    if (::GetObjectType(hDC) == OBJ_MEMDC)
    {
        BITMAP bm;
        HGDIOBJ hBitmap = ::GetCurrentObject(hDC, OBJ_BITMAP);
        if (hBitmap && ::GetObjectW(hBitmap, sizeof bm, &bm) == sizeof bm)
            return bm.bmBitsPixel;
    }
    return ::GetDeviceCaps(hDC, BITSPIXEL);
}

// One memory DC per thread that the kept shapes are drawn from.
HDC SilhouetteDC()
{
    struct CHolder
    {
        HDC hDC = ::CreateCompatibleDC(nullptr);
        ~CHolder()
        {
            if (hDC)
                ::DeleteDC(hDC);
        }
    };
    thread_local CHolder holder;
    return holder.hDC;
}
} // namespace

void CZMRImageManagerIcon::DrawSilhouette(CDC* pDC, CPoint pt, CZMRIconHandle& handle, CSize sz, COLORREF clr)
{
    if (handle.IsAlpha())
        return;
    sz = GetDrawSize(sz);
    const int cx = sz.cx;
    const int cy = sz.cy;
    if (cx <= 0 || cy <= 0)
        return;

    const HDC hDC = pDC->GetSafeHdc();
    CZMRImageManager* pManager = handle.m_pImageManager ? handle.m_pImageManager : GetImageManager();
    const CZMRSilhouetteCache::CKey key = {this,
                                           &handle,
                                           handle.m_hIcon,
                                           handle.m_hBitmap,
                                           handle.m_pRInfo,
                                           cx,
                                           cy,
                                           m_bDrawComposited,
                                           pManager && pManager->IsRTLDrawing(pDC),
                                           TargetBitsPixel(hDC)};
    HBITMAP hMask = CZMRSilhouetteCache::Find(key);
    HBITMAP hUnkept = nullptr;
    if (!hMask)
    {
        hMask = MakeSilhouetteMask(pDC, pManager, this, handle, cx, cy);
        if (!hMask)
            return;
        if (!CZMRSilhouetteCache::Add(key, hMask))
            hUnkept = hMask;
    }
    // A shape the cache had no room for is drawn this once and goes.
    CScopedGdiObject unkept(hUnkept);

    // Where the shape's bit is 0 the brush goes down, elsewhere the target
    // stays: the blit the system's monochrome state drawing ends with. The
    // shape's bits meet the target as black and white, whatever colours the
    // target has for text.
    HDC hMaskDC = SilhouetteDC();
    if (!hMaskDC)
        return;
    HGDIOBJ hOldMask = ::SelectObject(hMaskDC, hMask);
    HGDIOBJ hOldBrush = ::SelectObject(hDC, ::GetStockObject(DC_BRUSH));
    const COLORREF clrOldBrush = ::SetDCBrushColor(hDC, clr);
    const COLORREF clrOldText = ::SetTextColor(hDC, RGB(0, 0, 0));
    const COLORREF clrOldBack = ::SetBkColor(hDC, RGB(255, 255, 255));
    ::BitBlt(hDC, pt.x, pt.y, cx, cy, hMaskDC, 0, 0, 0x00B8074A);
    ::SetTextColor(hDC, clrOldText);
    ::SetBkColor(hDC, clrOldBack);
    ::SetDCBrushColor(hDC, clrOldBrush);
    ::SelectObject(hDC, hOldBrush);
    ::SelectObject(hMaskDC, hOldMask);
}

// ---------------------------------------------------------------- handle

void CZMRIconHandle::Draw(CDC* pDC, int x, int y, int cx, int cy, BOOL bComposited)
{
    if (IsEmpty() || !pDC)
        return;
    if (m_pRInfo)
    {
        m_pRInfo->pResource->DrawImage(pDC, m_pRInfo, x, y, cx, cy, bComposited);
        return;
    }
    if (m_hBitmap)
    {
        if (!PremultiplyAlpha())
            return;
        // Drawn partly above the target: only the rows that show.
        if (y < 0 && cy == m_nHeight)
        {
            if (y + cy <= 0)
                return;
            AlphaBlendBitmap(pDC, m_hBitmap, x, 0, cx, y + cy, 0, -y, m_nWidth, y + cy);
        }
        else
        {
            AlphaBlendBitmap(pDC, m_hBitmap, x, y, cx, cy, 0, 0, m_nWidth, m_nHeight);
        }
        return;
    }
    if (m_hIcon)
    {
        CZMRImageManager* pManager = m_pImageManager ? m_pImageManager : GetImageManager();
        const BOOL bMirrored = pManager->IsRTLDrawing(pDC);
        if (bMirrored)
        {
            x += cx;
            cx = -cx;
        }
        if (bComposited)
            DrawIconComposited(pDC, x, y, cx, cy, m_hIcon);
        else
            ::DrawIconEx(pDC->GetSafeHdc(), bMirrored ? MirroredBlitX(x, cx) : x, y, m_hIcon, cx, cy, 0, nullptr,
                         DI_NORMAL);
    }
}

void DrawIconComposited(CDC* pDC, int x, int y, int cx, int cy, HICON hIcon)
{
    const CRect rcTarget = cx < 0 ? CRect(x + cx, y, x, y + cy) : CRect(x, y, x + cx, y + cy);
    CZMRArgbBuffer buffer(pDC->GetSafeHdc(), rcTarget.Width(), rcTarget.Height());
    if (!buffer.IsValid())
        return;
    DWORD* pPixels = buffer.Pixels();
    for (size_t i = 0; i < buffer.Count(); i++)
        pPixels[i] = dwMagenta;
    // A blit of negative width covers the columns from its x down to x + cx + 1,
    // so a mirrored icon starts one column left of the buffer's right edge.
    ::DrawIconEx(buffer.GetDC(), cx < 0 ? -cx - 1 : 0, 0, hIcon, cx, cy, 0, nullptr, DI_NORMAL);
    ::GdiFlush();
    // What the icon left magenta is transparent; everything else opaque.
    for (size_t i = 0; i < buffer.Count(); i++)
        pPixels[i] = pPixels[i] == dwMagenta ? 0 : (pPixels[i] | 0xFF000000);
    GetImageManager()->AlphaBlend(pDC->GetSafeHdc(), rcTarget, buffer.GetDC(),
                                  CRect(0, 0, rcTarget.Width(), rcTarget.Height()));
}

// ---------------------------------------------------------------- strip

void CZMRImageManagerResource::DrawImage(CDC* pDC, ZMR_IMAGERESOURCE_INFO* pRInfo, int x, int y, int cx, int cy,
                                         BOOL bComposited)
{
    if (!pDC || !pRInfo)
        return;
    CZMRLockGuard lock(&m_cs);
    const CRect& rcSlot = pRInfo->rc;
    HDC hdcDest = pDC->GetSafeHdc();
    if (pRInfo->bAlpha)
    {
        m_dc.Select(m_hbmStrip);
        GetImageManager()->AlphaBlend(hdcDest, CRect(x, y, x + cx, y + cy), m_dc.GetSafeHdc(),
                                      CRect(rcSlot.left, rcSlot.top, rcSlot.left + m_nWidth, rcSlot.top + m_nHeight));
        m_dc.Select(nullptr);
    }
    else if (bComposited)
    {
        DrawComposited(pDC, pRInfo, x, y, cx, cy);
    }
    else
    {
        if (m_pImageManager && m_pImageManager->IsRTLDrawing(pDC))
        {
            x = MirroredBlitX(x + cx, -cx);
            cx = -cx;
        }
        HDC hStripDC = m_dc.GetSafeHdc();
        m_dc.Select(m_hbmMask);
        ::SetTextColor(hStripDC, RGB(0, 0, 0));
        ::SetBkColor(hStripDC, RGB(255, 255, 255));
        const COLORREF clrOldText = ::SetTextColor(hdcDest, RGB(0, 0, 0));
        const COLORREF clrOldBk = ::SetBkColor(hdcDest, RGB(255, 255, 255));
        ::StretchBlt(hdcDest, x, y, cx, cy, hStripDC, rcSlot.left, 0, m_nWidth, m_nHeight, SRCAND);
        ::SetTextColor(hdcDest, clrOldText);
        ::SetBkColor(hdcDest, clrOldBk);
        m_dc.Select(nullptr);
        m_dc.Select(m_hbmStrip);
        ::StretchBlt(hdcDest, x, y, cx, cy, hStripDC, rcSlot.left, 0, m_nWidth, m_nHeight, SRCINVERT);
        m_dc.Select(nullptr);
    }
}

void CZMRImageManagerResource::DrawComposited(CDC* pDC, ZMR_IMAGERESOURCE_INFO* pRInfo, int x, int y, int cx,
                                              int cy)
{
    CZMRArgbBuffer buffer(pDC->GetSafeHdc(), cx, cy);
    if (!buffer.IsValid())
        return;
    HDC hBufferDC = buffer.GetDC();
    ::SetBkColor(hBufferDC, RGB(255, 255, 255));
    ::SetTextColor(hBufferDC, RGB(0, 0, 0));
    HDC hStripDC = m_dc.GetSafeHdc();
    const CRect& rcSlot = pRInfo->rc;

    m_dc.Select(m_hbmMask);
    ::StretchBlt(hBufferDC, 0, 0, cx, cy, hStripDC, rcSlot.left, 0, m_nWidth, m_nHeight, SRCCOPY);
    m_dc.Select(nullptr);
    ::GdiFlush();
    // Opaque in the mask is black: those pixels get full alpha, the rest none.
    DWORD* pPixels = buffer.Pixels();
    for (size_t i = 0; i < buffer.Count(); i++)
        pPixels[i] = (pPixels[i] & 0x00FFFFFF) == 0 ? 0xFF000000 : 0;

    m_dc.Select(m_hbmStrip);
    ::StretchBlt(hBufferDC, 0, 0, cx, cy, hStripDC, rcSlot.left, 0, m_nWidth, m_nHeight, SRCINVERT);
    m_dc.Select(nullptr);
    ::GdiFlush();
    GetImageManager()->AlphaBlend(pDC->GetSafeHdc(), CRect(x, y, x + cx, y + cy), hBufferDC, CRect(0, 0, cx, cy));
}
