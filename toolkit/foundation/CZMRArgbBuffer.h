// A 32-bit picture with a memory DC over it, for composited drawing: the
// pixels are written directly and the result blended onto the target.
#pragma once

#include "Framework.h"

#include <cstddef>

class CZMRArgbBuffer
{
public:
    CZMRArgbBuffer(HDC hdcCompatible, int cx, int cy);
    ~CZMRArgbBuffer();
    CZMRArgbBuffer(const CZMRArgbBuffer&) = delete;
    CZMRArgbBuffer& operator=(const CZMRArgbBuffer&) = delete;

    BOOL IsValid() const { return m_hBitmap != nullptr && m_pBits != nullptr; }
    HDC GetDC() const { return m_hDC; }
    DWORD* Pixels() const { return reinterpret_cast<DWORD*>(m_pBits); }
    size_t Count() const { return m_nPixels; }
    void Fill(DWORD dwPixel);
    // Rows counted from the top; the bitmap itself is bottom-up.
    DWORD& At(int x, int y) const
    {
        return Pixels()[static_cast<size_t>(m_cy - 1 - y) * static_cast<size_t>(m_cx) + static_cast<size_t>(x)];
    }

private:
    HDC m_hDC;
    HBITMAP m_hBitmap;
    HGDIOBJ m_hOld;
    LPBYTE m_pBits;
    int m_cx;
    int m_cy;
    size_t m_nPixels;
};
