/*
 * Holds one skin picture as 32-bit pixels, bottom row first, read from a bitmap resource and
 * premultiplied when it carries alpha, and draws parts of it. A picture is split vertically into
 * equal state bands, and GetSource picks one. Every drawing path ends in DrawWithSizingMargins,
 * which copies that band into the owner's shared strip bitmap under the owner's lock and blits it
 * from there. It draws the band as one piece, or as a nine-cell grid whose corners keep their
 * size. DrawImageTransparent and DrawImageAlpha first draw into a buffer filled with a key colour
 * and then drop that colour.
 */
#include "CZMROffice2007Images.h"
#include "CZMRDrawHelpers.h"
#include "CZMRIconHandle.h"
#include "CZMRImageManager.h"
#include "CZMRLockGuard.h"
#include "ZMRImageLoaders.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace
{
// A COLORREF as the pixel bytes blue, green, red (alpha 0).
DWORD PixelOf(COLORREF clr)
{
    // Gives the key in the byte order the pixel words use, so it can be compared with a pixel's
    // low 24 bits: RGB(255, 0, 0) becomes 0x00FF0000.
    return (DWORD(GetRValue(clr)) << 16) | (DWORD(GetGValue(clr)) << 8) | GetBValue(clr);
}
} // namespace

// A picture starts without pixels, unmirrored and with RTL mirroring off.
CZMROffice2007Image::CZMROffice2007Image(CZMROffice2007Images* pOwner)
    : m_pBits(nullptr), m_bAlpha(FALSE), m_bMirrorRTL(FALSE), m_bMirrored(FALSE), m_nWidth(0), m_nHeight(0),
      m_pOwner(pOwner)
{
}

CZMROffice2007Image::~CZMROffice2007Image()
{
    FreeBits();
}

void CZMROffice2007Image::FreeBits()
{
    free(m_pBits);
    m_pBits = nullptr;
}

BOOL CZMROffice2007Image::LoadFile(HMODULE hModule, LPCWSTR lpszResourceName)
{
    // Every load starts from an empty picture, so a failed load keeps no pixels of an earlier one
    // and GetSource then returns an empty rectangle.
    m_bAlpha = FALSE;
    m_bMirrored = FALSE;
    FreeBits();
    if (!hModule)
        return FALSE;
    BOOL bAlpha = FALSE;
    HBITMAP hBitmap = ReadBitmapResource(hModule, lpszResourceName, &bAlpha);
    if (!hBitmap)
        return FALSE;
    // SetBitmap takes ownership of the handle and deletes it on every path, so nothing here frees
    // it.
    SetBitmap(hBitmap, bAlpha);
    return TRUE;
}

void CZMROffice2007Image::SetBitmap(HBITMAP hBitmap, BOOL bAlpha)
{
    m_bAlpha = bAlpha;
    m_bMirrored = FALSE;
    BITMAP bm;
    if (::GetObject(hBitmap, sizeof(bm), &bm) == 0)
    {
        ::DeleteObject(hBitmap);   // ours now, even when it cannot be read
        return;
    }
    m_nWidth = bm.bmWidth;
    m_nHeight = bm.bmHeight;
    // The pixels are copied out by LoadBits, so the bitmap is not needed afterwards.
    LoadBits(hBitmap);
    ::DeleteObject(hBitmap);
}

void CZMROffice2007Image::LoadBits(HBITMAP hBitmap)
{
    FreeBits();
    // Empty pictures and pictures of more than 0x10000000 pixels are refused, which keeps the byte
    // count below at most 0x40000000.
    if (m_nWidth <= 0 || m_nHeight <= 0 || uint64_t(m_nWidth) * uint64_t(m_nHeight) > 0x10000000)
        return;

    HDC hDC = ::CreateCompatibleDC(nullptr);
    BITMAPINFO bmi = {};
    bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    // The first GetDIBits call, with no buffer, only fills the header with the bitmap's own
    // format; a picture marked alpha must be stored with 32 bits per pixel or it gets no pixels.
    if (!hDC || !::GetDIBits(hDC, hBitmap, 0, 0, nullptr, &bmi, DIB_RGB_COLORS)
        || (m_bAlpha && bmi.bmiHeader.biBitCount != 32))
    {
        if (hDC)
            ::DeleteDC(hDC);
        return;
    }
    // Read as 32 bits, bottom row first, whatever the bitmap holds.
    bmi.bmiHeader.biWidth = m_nWidth;
    bmi.bmiHeader.biHeight = m_nHeight;
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = 32;
    bmi.bmiHeader.biCompression = BI_RGB;
    bmi.bmiHeader.biSizeImage = 0;
    bmi.bmiHeader.biClrUsed = 0;
    const size_t nPixels = size_t(m_nWidth) * size_t(m_nHeight);
    DWORD* pBits = static_cast<DWORD*>(malloc(nPixels * 4));
    // A read that returns fewer rows than the picture's height is dropped entirely, so m_pBits is
    // either complete or null.
    if (pBits && ::GetDIBits(hDC, hBitmap, 0, UINT(m_nHeight), pBits, &bmi, DIB_RGB_COLORS) != m_nHeight)
    {
        free(pBits);
        pBits = nullptr;
    }
    ::DeleteDC(hDC);
    if (!pBits)
        return;

    if (m_bAlpha)
    {
        // Pictures are drawn premultiplied; files keep their colours straight.
        BYTE* p = reinterpret_cast<BYTE*>(pBits);
        for (size_t i = 0; i < nPixels; i++, p += 4)
        {
            // Each colour byte is scaled by the alpha byte: blue 200 with alpha 128 becomes 200 *
            // 128 / 255 = 100; alpha 255 keeps it, alpha 0 makes it 0.
            p[0] = BYTE(p[0] * p[3] / 255);
            p[1] = BYTE(p[1] * p[3] / 255);
            p[2] = BYTE(p[2] * p[3] / 255);
        }
    }
    m_pBits = pBits;
}

void CZMROffice2007Image::MirrorBits()
{
    // Only alpha pictures with pixels are mirrored; rows are reversed into a new buffer, so the
    // old pixels stay whole when the allocation fails.
    if (!m_bAlpha || !m_pBits)
        return;
    DWORD* pMirrored = static_cast<DWORD*>(malloc(size_t(m_nWidth) * size_t(m_nHeight) * 4));
    if (!pMirrored)
        return;
    for (int y = 0; y < m_nHeight; y++)
    {
        const DWORD* pRow = m_pBits + size_t(y) * m_nWidth;
        DWORD* pOut = pMirrored + size_t(y) * m_nWidth;
        for (int x = 0; x < m_nWidth; x++)
            pOut[x] = pRow[m_nWidth - 1 - x];
    }
    FreeBits();
    m_pBits = pMirrored;
    // The flag toggles, so a second call restores the original order and a later left-to-right DC
    // mirrors the pixels back.
    m_bMirrored = !m_bMirrored;
}

CRect CZMROffice2007Image::GetSource(int nState, int nCount) const
{
    if (!m_pBits)
        return CRect(0, 0, 0, 0);
    // Bands are stacked from the top: height 84 with nCount 4 gives bands of 21 rows, and state 2
    // covers rows 42 to 63. A count of zero or less counts as one band, and rows left over by the
    // division belong to no band.
    const int nBand = m_nHeight / (nCount > 0 ? nCount : 1);
    CRect rc(0, 0, m_nWidth, nBand);
    rc.OffsetRect(0, nState * nBand);
    return rc;
}

void CZMROffice2007Image::DrawImage(CDC* pDC, const CRect& rcDest, const CRect& rcSrc)
{
    DrawWithSizingMargins(pDC, rcDest, rcSrc, CRect(0, 0, 0, 0));
}

void CZMROffice2007Image::CopyToStrip(const CRect& rcSrc)
{
    // Only rows of the picture are read; rows of the band outside it are
    // left blank, and nothing goes past the strip's last row.
    DWORD* pStrip = m_pOwner->GetStripBits();
    const int nSize = CZMROffice2007Images::StripSize;
    for (int r = 0; r < rcSrc.Height() && r < nSize; r++)
    {
        // Both buffers are counted from the bottom row, so band row r goes to strip memory row
        // nSize - 1 - r and comes from picture memory row m_nHeight - 1 - y. For a band starting
        // at row 20, r = 0 reads picture memory row m_nHeight - 21. Each row copies m_nWidth
        // pixels, which the caller keeps within StripSize.
        DWORD* pOut = pStrip + size_t(nSize - 1 - r) * nSize;
        const int y = rcSrc.top + r;
        if (y >= 0 && y < m_nHeight)
            memcpy(pOut, m_pBits + size_t(m_nHeight - 1 - y) * m_nWidth, size_t(m_nWidth) * 4);
        else
            memset(pOut, 0, size_t(m_nWidth) * 4);
    }
}

void CZMROffice2007Image::DrawPart(CDC* pDC, const CRect& rcDest, CDC* pStripDC, const CRect& rcSrc)
{
    // Empty or inverted cells, which proportional margins can produce, draw nothing.
    if (rcDest.Width() <= 0 || rcDest.Height() <= 0 || rcSrc.Width() <= 0 || rcSrc.Height() <= 0)
        return;
    if (m_bAlpha)
    {
        // Premultiplied pixels are blended; opaque ones are copied, and stretched only when the
        // sizes differ, with the stretch mode the caller set.
        GetImageManager()->AlphaBlend(pDC->GetSafeHdc(), rcDest, pStripDC->GetSafeHdc(), rcSrc);
    }
    else if (rcDest.Size() == rcSrc.Size())
    {
        pDC->BitBlt(rcDest.left, rcDest.top, rcDest.Width(), rcDest.Height(), pStripDC, rcSrc.left, rcSrc.top, SRCCOPY);
    }
    else
    {
        pDC->StretchBlt(rcDest.left, rcDest.top, rcDest.Width(), rcDest.Height(), pStripDC, rcSrc.left, rcSrc.top,
                        rcSrc.Width(), rcSrc.Height(), SRCCOPY);
    }
}

void CZMROffice2007Image::DrawWithSizingMargins(CDC* pDC, const CRect& rcDest, const CRect& rcSrcIn,
                                                const CRect& rcSizingMargins)
{
    int mL = rcSizingMargins.left, mT = rcSizingMargins.top;
    int mR = rcSizingMargins.right, mB = rcSizingMargins.bottom;
    // Nothing is drawn when the band is shorter than its top and bottom margins together, or when
    // the owner has no strip.
    if (!m_pBits || rcSrcIn.Height() < mT + mB || !m_pOwner || !m_pOwner->GetStripBits())
        return;
    // The strip and its DC belong to the owner and serve all its pictures, so the whole draw holds
    // the owner's lock.
    CZMRLockGuard lock(m_pOwner->GetLock());

    // Along an axis where destination and band have the same size nothing stretches, so that axis
    // loses its margins and is drawn as one piece.
    if (rcDest.Width() == rcSrcIn.Width())
        mL = mR = 0;
    if (rcDest.Height() == rcSrcIn.Height())
        mT = mB = 0;
    // COLORONCOLOR serves the stretched opaque cells; the old mode is restored at the end, even
    // when nothing was drawn.
    const int nOldStretchMode = pDC->SetStretchBltMode(COLORONCOLOR);
    int nLeft = mL, nTop = mT, nRight = mR, nBottom = mB;   // margin cells in the destination

    const BOOL bRTL = CZMRDrawHelpers::IsDCRightToLeft(pDC);
    // Pictures wider or taller than the strip are not drawn.
    if (!rcDest.IsRectEmpty() && m_nWidth <= CZMROffice2007Images::StripSize
        && m_nHeight <= CZMROffice2007Images::StripSize)
    {
        // The pixels are mirrored whenever the DC's direction no longer matches their mirrored
        // state, and mirrored back the same way later.
        if (m_bAlpha && m_bMirrorRTL && bRTL != m_bMirrored)
            MirrorBits();

        CopyToStrip(rcSrcIn);
        CRect rcSrc(rcSrcIn);
        // The band now starts at the strip's top row, so source rectangles are relative to row 0.
        rcSrc.OffsetRect(0, -rcSrcIn.top);
        CZMROffice2007Images::CBitmapDC& dcStrip = m_pOwner->GetStripDC();
        dcStrip.SelectBitmap(m_pOwner->GetStrip());

        // Margins larger than the destination share it in their proportion.
        if ((rcDest.Height() <= mT + mB || rcSrc.Height() == mT + mB) && mT + mB > 0)
        {
            // This also applies when the band has no middle rows. Example: destination height 10
            // with margins 8 and 4 gives nTop = MulDiv(10, 8, 12) = 7 and nBottom = 3. nBottom
            // becomes 4 to match the parity of mB, and the middle row then has negative height and
            // is skipped by DrawPart.
            nTop = ::MulDiv(rcDest.Height(), mT, mT + mB);
            nBottom = rcDest.Height() - nTop;
            if (nBottom > 0 && nBottom % 2 != mB % 2)
                nBottom++;
        }
        if ((rcDest.Width() <= mL + mR || rcSrc.Width() == mL + mR) && mL + mR > 0)
        {
            // Horizontally the split truncates and has no parity step: width 10 with margins 8 and
            // 4 gives nLeft 6 and nRight 4.
            nLeft = rcDest.Width() * mL / (mL + mR);
            nRight = rcDest.Width() - nLeft;
        }

        // With no margins left the band is drawn as one part.
        if (mL == 0 && mT == 0 && mR == 0 && mB == 0)
        {
            DrawPart(pDC, rcDest, &dcStrip, rcSrc);
        }
        else
        {
            // These are the column and row edges of the nine cells in the band and in the
            // destination; corner cells keep the margin sizes and the middle ones stretch.
            const int sx[4] = {rcSrc.left, rcSrc.left + mL, rcSrc.right - mR, rcSrc.right};
            const int sy[4] = {rcSrc.top, rcSrc.top + mT, rcSrc.bottom - mB, rcSrc.bottom};
            const int dy[4] = {rcDest.top, rcDest.top + nTop, rcDest.bottom - nBottom, rcDest.bottom};
            int dx[3][2];
            // Only alpha pictures swap the columns in a right-to-left DC.
            if (bRTL && m_bAlpha)
            {
                // The source's left column goes to the destination's right.
                dx[0][0] = rcDest.right - nLeft;  dx[0][1] = rcDest.right;
                dx[1][0] = rcDest.left + nRight;  dx[1][1] = rcDest.right - nLeft;
                dx[2][0] = rcDest.left;           dx[2][1] = rcDest.left + nRight;
            }
            else
            {
                dx[0][0] = rcDest.left;           dx[0][1] = rcDest.left + nLeft;
                dx[1][0] = rcDest.left + nLeft;   dx[1][1] = rcDest.right - nRight;
                dx[2][0] = rcDest.right - nRight; dx[2][1] = rcDest.right;
            }
            for (int row = 0; row < 3; row++)
            {
                for (int col = 0; col < 3; col++)
                {
                    DrawPart(pDC, CRect(dx[col][0], dy[row], dx[col][1], dy[row + 1]), &dcStrip,
                             CRect(sx[col], sy[row], sx[col + 1], sy[row + 1]));
                }
            }
        }
        // The strip DC gets its earlier bitmap back before the lock is released.
        dcStrip.Deselect();
    }
    pDC->SetStretchBltMode(nOldStretchMode);
}

void CZMROffice2007Image::DrawImageTransparent(CDC* pDC, const CRect& rcDest, const CRect& rcSrc,
                                               const CRect& rcSizingMargins, COLORREF clrTransparent)
{
    if (!m_pBits || rcSrc.Height() < rcSizingMargins.top + rcSizingMargins.bottom)
        return;
    // A key of -1 means no key colour, and alpha pictures carry their own transparency, so both
    // draw directly.
    if (clrTransparent == COLORREF(-1) || m_bAlpha)
    {
        DrawWithSizingMargins(pDC, rcDest, rcSrc, rcSizingMargins);
        return;
    }
    if (rcDest.IsRectEmpty())
        return;

    const CRect rcBuffer(0, 0, rcDest.Width(), rcDest.Height());
    CDC dc;
    CBitmap bmp;
    if (!dc.CreateCompatibleDC(pDC) || !bmp.CreateCompatibleBitmap(pDC, rcBuffer.Width(), rcBuffer.Height()))
        return;
    CBitmap* pOld = dc.SelectObject(&bmp);
    // The buffer starts as the key colour, so TransparentBlt drops every pixel the picture leaves
    // uncovered along with the picture's own key-coloured pixels.
    dc.FillSolidRect(rcBuffer, clrTransparent);
    DrawWithSizingMargins(&dc, rcBuffer, rcSrc, rcSizingMargins);
    GetImageManager()->TransparentBlt(pDC->GetSafeHdc(), rcDest, dc.GetSafeHdc(), rcBuffer, clrTransparent);
    dc.SelectObject(pOld);
}

void CZMROffice2007Image::DrawImageAlpha(CDC* pDC, const CRect& rcDest, const CRect& rcSrc,
                                         const CRect& rcSizingMargins, COLORREF clrTransparent, DWORD dwFlags)
{
    if (!m_pBits || rcSrc.Height() < rcSizingMargins.top + rcSizingMargins.bottom)
        return;
    // Bit 1 of dwFlags selects the alpha path; without it the key colour is handled by
    // TransparentBlt.
    if (!(dwFlags & 1))
    {
        DrawImageTransparent(pDC, rcDest, rcSrc, rcSizingMargins, clrTransparent);
        return;
    }
    if (m_bAlpha)
    {
        DrawWithSizingMargins(pDC, rcDest, rcSrc, rcSizingMargins);
        return;
    }
    if (rcDest.IsRectEmpty())
        return;

    const CRect rcBuffer(0, 0, rcDest.Width(), rcDest.Height());
    LPBYTE pBits = nullptr;
    // A 32-bit DIB section gives direct access to the buffer's pixels through pBits.
    HBITMAP hBitmap = CreateArgbDibSection(pDC->GetSafeHdc(), rcBuffer.Width(), rcBuffer.Height(), &pBits);
    CDC dc;
    if (!hBitmap || !dc.CreateCompatibleDC(pDC))
    {
        if (hBitmap)
            ::DeleteObject(hBitmap);
        return;
    }
    HGDIOBJ hOld = dc.SelectObject(hBitmap);
    if (clrTransparent != COLORREF(-1))
        dc.FillSolidRect(rcBuffer, clrTransparent);
    DrawWithSizingMargins(&dc, rcBuffer, rcSrc, rcSizingMargins);
    ::GdiFlush();

    // The key colour becomes fully transparent, everything else opaque.
    const DWORD dwKey = PixelOf(clrTransparent);
    // The GdiFlush above makes GDI finish drawing into the section before its pixels are read
    // here.
    DWORD* pPixel = reinterpret_cast<DWORD*>(pBits);
    const size_t nPixels = size_t(rcBuffer.Width()) * size_t(rcBuffer.Height());
    for (size_t i = 0; i < nPixels; i++)
    {
        // Key pixels become 0, which is fully transparent in premultiplied form; all others get
        // alpha 255 and keep their colour.
        if (clrTransparent != COLORREF(-1) && (pPixel[i] & 0x00FFFFFF) == dwKey)
            pPixel[i] = 0;
        else
            pPixel[i] |= 0xFF000000;
    }
    GetImageManager()->AlphaBlend(pDC->GetSafeHdc(), rcDest, dc.GetSafeHdc(), rcBuffer);
    dc.SelectObject(hOld);
    ::DeleteObject(hBitmap);
}
