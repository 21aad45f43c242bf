/*
 * Owns a memory DC with the 32-bit bitmap from CreateArgbDibSection selected into it. The
 * constructor creates and selects them in that order, and the destructor undoes them in reverse. A
 * non-positive size leaves no bitmap, so Fill does nothing.
 */
#include "CZMRArgbBuffer.h"
#include "CZMRIconHandle.h"

#include <algorithm>

CZMRArgbBuffer::CZMRArgbBuffer(HDC hdcCompatible, int cx, int cy)
    : m_hDC(::CreateCompatibleDC(hdcCompatible)), m_hBitmap(nullptr), m_hOld(nullptr), m_pBits(nullptr), m_cx(cx),
      m_cy(cy), m_nPixels(cx > 0 && cy > 0 ? static_cast<size_t>(cx) * static_cast<size_t>(cy) : 0)
{
    if (cx > 0 && cy > 0 && m_hDC)
        m_hBitmap = CreateArgbDibSection(hdcCompatible, cx, cy, &m_pBits);
    if (m_hBitmap)
        m_hOld = ::SelectObject(m_hDC, m_hBitmap);
}

CZMRArgbBuffer::~CZMRArgbBuffer()
{
    // The old object goes back first, because GDI will not delete a bitmap still selected into a
    // DC.
    if (m_hOld)
        ::SelectObject(m_hDC, m_hOld);
    if (m_hBitmap)
        ::DeleteObject(m_hBitmap);
    if (m_hDC)
        ::DeleteDC(m_hDC);
}

void CZMRArgbBuffer::Fill(DWORD dwPixel)
{
    if (IsValid())
        std::fill(Pixels(), Pixels() + m_nPixels, dwPixel);
}
