#include "CZMRMarkupLinearGradientBrush.h"
#include "CZMRMarkupDependencyProperty.h"
#include "CZMRMarkupDrawingContext.h"
#include "CZMRMarkupGradientStops.h"
#include "CZMRMarkupPoint.h"
#include "CZMRMarkupSolidColorBrush.h"
#include "CZMRMarkupType.h"
#include "CZMRIconHandle.h"
#include "CZMRArgbBuffer.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace
{
struct CGradientStopEntry
{
    DWORD dwPixel;      // blue, green, red, 0
    double dOffset;
    int nPosition;      // in the collection, so equal offsets keep their order
    double dDelta;      // offset less the previous entry's offset
};

int __cdecl CompareStopEntries(const void* pFirst, const void* pSecond)
{
    const CGradientStopEntry* a = static_cast<const CGradientStopEntry*>(pFirst);
    const CGradientStopEntry* b = static_cast<const CGradientStopEntry*>(pSecond);
    if (a->dOffset != b->dOffset)
        return a->dOffset < b->dOffset ? -1 : 1;
    return a->nPosition - b->nPosition;
}

DWORD PixelOf(COLORREF clr)
{
    return (static_cast<DWORD>(GetRValue(clr)) << 16) | (static_cast<DWORD>(GetGValue(clr)) << 8) | GetBValue(clr);
}

int Channel(DWORD dwPixel, int nShift)
{
    return static_cast<int>((dwPixel >> nShift) & 0xFF);
}

// The colour at gradient parameter t.
DWORD PixelAt(const std::vector<CGradientStopEntry>& table, double t)
{
    if (t <= table.front().dOffset)
        return table.front().dwPixel;
    if (t >= table.back().dOffset)
        return table.back().dwPixel;
    for (size_t i = 1; i < table.size(); i++)
    {
        if (t < table[i].dOffset && table[i].dDelta != 0)
        {
            double dL = (table[i].dOffset - t) / table[i].dDelta;
            DWORD dwPixel = 0;
            for (int nShift = 0; nShift <= 16; nShift += 8)
            {
                int nValue = static_cast<int>(dL * Channel(table[i - 1].dwPixel, nShift) +
                                              (1 - dL) * Channel(table[i].dwPixel, nShift));
                dwPixel |= static_cast<DWORD>(nValue & 0xFF) << nShift;
            }
            return dwPixel;
        }
    }
    return 0;
}

// The most pixels of a picture made of a whole rectangle for a DC that
// stretches it, and the most device pixels it may reach past the clip box.
const long long largestStretchedPicture = 0x400000;
const long long farthestStretchedReach = 0x4000;

// How far past the clip box, in logical units, a rectangle may reach to get
// a picture of its own in a DC that stretches pictures (whose logical units
// are not its device pixels): 0 for a DC that does not, and for a metafile,
// which would keep the picture's pixels past its clip box, never computed,
// for a later playing.
int StretchedPictureReach(HDC hDC)
{
    const DWORD dwType = ::GetObjectType(hDC);
    if (dwType != OBJ_DC && dwType != OBJ_MEMDC)
        return 0;
    SIZE szWindow = {1, 1}, szViewport = {1, 1};
    if (!::GetWindowExtEx(hDC, &szWindow) || !::GetViewportExtEx(hDC, &szViewport))
        return 0;
    const long long nWindowX = std::llabs(szWindow.cx), nViewportX = std::llabs(szViewport.cx);
    const long long nWindowY = std::llabs(szWindow.cy), nViewportY = std::llabs(szViewport.cy);
    if ((nWindowX == nViewportX && nWindowY == nViewportY) || nViewportX == 0 || nViewportY == 0)
        return 0;
    const long long nReach = std::min({farthestStretchedReach * nWindowX / nViewportX,
                                       farthestStretchedReach * nWindowY / nViewportY,
                                       static_cast<long long>(CZMRMarkupDrawingContext::boundMargin)});
    return static_cast<int>(nReach);
}

// The gradient in a DC that shrinks its logical units, a buffer of device
// pixels at a time: a picture of the visible part in logical units would
// hold far more pixels than show (and more than memory holds). Each device
// pixel takes the colour of the rectangle's pixel its middle lies in, as the
// platform's stretch of such a picture picks it; a gradient that runs along
// one axis is computed once per row or once for all rows.
template <class TParameter>
void FillDevicePixels(CZMRMarkupDrawingContext* pDC, const CRect& rcRectangle,
                      const std::vector<CGradientStopEntry>& table, TParameter parameterAt, double dScaleX,
                      double dOffsetX, double dScaleY, double dOffsetY, bool bVertical, bool bHorizontal)
{
    const CRect rcShown = pDC->BoundToClip(rcRectangle, 0);
    if (rcShown.IsRectEmpty())
        return;
    const CRect rcDevice = pDC->DevicePixelsOf(rcShown, dScaleX, dOffsetX, dScaleY, dOffsetY);
    if (rcDevice.IsRectEmpty())
        return;
    const HDC hDC = pDC->GetOutputDC();
    // The rectangle's column or row (from its left or top) that a device
    // pixel's middle lies in.
    auto logical = [](int nDevice, double dScale, double dOffset, LONG nFrom, LONG nTo) {
        const double d = std::floor((nDevice + 0.5 - dOffset) / dScale);
        return static_cast<double>(std::clamp<double>(d, nFrom, nTo - 1.0) - nFrom);
    };
    const int nWidth = rcDevice.Width();
    const int nBandRows = std::max(1, static_cast<int>(CZMRMarkupDrawingContext::largestDeviceBand / nWidth));
    for (int yBand = rcDevice.top; yBand < rcDevice.bottom; yBand += nBandRows)
    {
        const CRect rcBand(rcDevice.left, yBand, rcDevice.right, std::min<LONG>(rcDevice.bottom, yBand + nBandRows));
        CZMRArgbBuffer band(hDC, nWidth, rcBand.Height());
        if (!band.IsValid())
            return;
        for (int y = rcBand.top; y < rcBand.bottom; y++)
        {
            const double yAt = logical(y, dScaleY, dOffsetY, rcRectangle.top, rcRectangle.bottom) + 1.0;
            DWORD* pRow = &band.At(0, y - rcBand.top);
            if (bVertical)
            {
                std::fill(pRow, pRow + nWidth, PixelAt(table, parameterAt(0, yAt)));
            }
            else if (bHorizontal && y > rcBand.top)
            {
                memcpy(pRow, &band.At(0, 0), sizeof(DWORD) * nWidth);
            }
            else
            {
                // Every row of a horizontal gradient has the colours of the
                // rectangle's bottom row.
                const double yRow = bHorizontal ? rcRectangle.Height() : yAt;
                for (int x = 0; x < nWidth; x++)
                {
                    const double xAt = logical(rcBand.left + x, dScaleX, dOffsetX, rcRectangle.left, rcRectangle.right);
                    pRow[x] = PixelAt(table, parameterAt(xAt, yRow));
                }
            }
        }
        CZMRMarkupDrawingContext::CDevicePixels devicePixels(hDC);
        if (!devicePixels.IsActive())
            return;
        devicePixels.Copy(rcBand, band, FALSE);
    }
}
}

IMPLEMENT_MARKUPCLASS(CZMRMarkupLinearGradientBrush)

CZMRMarkupDependencyProperty* CZMRMarkupLinearGradientBrush::m_pStartPointProperty = nullptr;
CZMRMarkupDependencyProperty* CZMRMarkupLinearGradientBrush::m_pEndPointProperty = nullptr;

void AFXAPI CZMRMarkupLinearGradientBrush::RegisterMarkupProperties()
{
    m_pStartPointProperty = CZMRMarkupDependencyProperty::Register(
        L"StartPoint", CZMRMarkupPoint::GetMarkupType(), CZMRMarkupLinearGradientBrush::GetMarkupType());
    m_pEndPointProperty = CZMRMarkupDependencyProperty::Register(L"EndPoint", CZMRMarkupPoint::GetMarkupType(),
                                                                 CZMRMarkupLinearGradientBrush::GetMarkupType());
}

CZMRMarkupLinearGradientBrush::CZMRMarkupLinearGradientBrush()
    : m_pGradientStops(new CZMRMarkupGradientStops())
{
    m_pGradientStops->SetLogicalParent(this);
}

CZMRMarkupLinearGradientBrush::~CZMRMarkupLinearGradientBrush()
{
    m_pGradientStops->SetLogicalParent(nullptr);
    m_pGradientStops->Release();
}

void CZMRMarkupLinearGradientBrush::AddContent(CZMRMarkupBuilder* pBuilder, CZMRMarkupObject* pContent)
{
    m_pGradientStops->AddContent(pBuilder, pContent);
}

void CZMRMarkupLinearGradientBrush::FillRect(CZMRMarkupDrawingContext* pDC, int nLeft, int nTop, int nRight,
                                             int nBottom)
{
    if (!pDC)
        return;
    const int nWidth = static_cast<int>(std::min<long long>(INT_MAX, static_cast<long long>(nRight) - nLeft));
    const int nHeight = static_cast<int>(std::min<long long>(INT_MAX, static_cast<long long>(nBottom) - nTop));
    const int nStops = m_pGradientStops->GetCount();
    if (nStops == 0 || nWidth < 1 || nHeight < 1)
        return;
    HDC hDC = pDC->GetOutputDC();
    if (nStops == 1)
    {
        const CRect rcShown = pDC->BoundToClip(CRect(nLeft, nTop, nRight, nBottom), 0);
        if (!rcShown.IsRectEmpty())
        {
            CZMRMarkupSolidColorBrush::FillSolid(hDC, rcShown.left, rcShown.top, rcShown.right, rcShown.bottom,
                                                 m_pGradientStops->GetStop(0)->GetColor());
        }
        return;
    }

    CZMRMarkupPoint* pStart = static_cast<CZMRMarkupPoint*>(GetValue(m_pStartPointProperty));
    CZMRMarkupPoint* pEnd = static_cast<CZMRMarkupPoint*>(GetValue(m_pEndPointProperty));
    const double dStartX = (pStart ? pStart->x : 0.0) * nWidth;
    const double dStartY = (pStart ? pStart->y : 0.0) * nHeight;
    const double dEndX = (pEnd ? pEnd->x : 1.0) * nWidth;
    const double dEndY = (pEnd ? pEnd->y : 1.0) * nHeight;
    if (dStartX == dEndX && dStartY == dEndY)
        return;

    // The visible part, in the rectangle's own coordinates.
    const CRect rcRectangle(nLeft, nTop, nRight, nBottom);
    CRect rcVisible = pDC->BoundToClip(rcRectangle, pDC->IsScaledOutput() ? 1 : 0);
    if (rcVisible.IsRectEmpty())
        return;
    rcVisible.OffsetRect(-nLeft, -nTop);
    // The part of the rectangle the picture holds: the visible part, or in a
    // DC that stretches it, the whole rectangle where that is small and near
    // the clip box. The platform stretches a part with a phase of its own,
    // so its pixels would differ from those of the whole and change with the
    // clip region.
    CRect rcPicture = rcVisible;
    const int nReach = StretchedPictureReach(hDC);
    if (nReach > 0 && pDC->BoundToClip(rcRectangle, nReach) == rcRectangle &&
        static_cast<long long>(nWidth) * nHeight <= largestStretchedPicture)
    {
        rcPicture.SetRect(0, 0, nWidth, nHeight);
        // A stretch that blends each pixel with its neighbours (the halftone
        // mode) reads a unit past the visible part, also along an axis the
        // DC does not scale: those pixels are computed too, or the picture's
        // never-computed black would show along the clip box.
        rcVisible = pDC->BoundToClip(rcRectangle, 1);
        rcVisible.OffsetRect(-nLeft, -nTop);
    }

    // The table is made before the picture, so that memory running out on it
    // leaves no picture behind.
    std::vector<CGradientStopEntry> table(static_cast<size_t>(nStops));
    for (int i = 0; i < nStops; i++)
    {
        CZMRMarkupGradientStop* pStop = m_pGradientStops->GetStop(i);
        table[i].dwPixel = PixelOf(pStop->GetColor());
        table[i].dOffset = pStop->GetOffset();
        table[i].nPosition = i;
        table[i].dDelta = 0;
    }
    qsort(table.data(), table.size(), sizeof(CGradientStopEntry), CompareStopEntries);
    for (size_t i = 1; i < table.size(); i++)
        table[i].dDelta = table[i].dOffset - table[i - 1].dOffset;

    // t(P) = ((P - S) . u) / ((E - S) . u) with u the unit vector from S to E.
    const double dLength = std::sqrt((dEndX - dStartX) * (dEndX - dStartX) + (dEndY - dStartY) * (dEndY - dStartY));
    const double dUx = (dEndX - dStartX) / dLength;
    const double dUy = (dEndY - dStartY) / dLength;
    const double dStartU = dStartX * dUx + dStartY * dUy;
    const double dRange = dEndX * dUx + dEndY * dUy - dStartU;
    auto parameterAt = [&](double x, double y) { return (x * dUx + y * dUy - dStartU) / dRange; };

    double dScaleX, dOffsetX, dScaleY, dOffsetY;
    if (pDC->GetShrinkingMapping(dScaleX, dOffsetX, dScaleY, dOffsetY))
    {
        FillDevicePixels(pDC, rcRectangle, table, parameterAt, dScaleX, dOffsetX, dScaleY, dOffsetY,
                         dStartX == dEndX, dStartY == dEndY);
        return;
    }

    // Only the visible part is computed, and a rectangle of a saturated size
    // has no picture of its own size.
    const int nPictureWidth = rcPicture.Width();
    const int nPictureHeight = rcPicture.Height();
    LPBYTE pBits = nullptr;
    HBITMAP hBitmap = CreateArgbDibSection(hDC, nPictureWidth, nPictureHeight, &pBits);
    if (!hBitmap || !pBits)
    {
        if (hBitmap)
            ::DeleteObject(hBitmap);
        return;
    }

    // The DIB is bottom-up: row y of the rectangle is memory row
    // rcPicture.bottom - 1 - y, column x is x - rcPicture.left. The pixel of
    // row y takes the parameter of the point (x, y + 1).
    DWORD* pPixels = reinterpret_cast<DWORD*>(pBits);
    // The visible columns of row y.
    auto visibleOf = [&](int y) {
        return pPixels + static_cast<size_t>(rcPicture.bottom - 1 - y) * nPictureWidth +
               (rcVisible.left - rcPicture.left);
    };
    const int nVisibleWidth = rcVisible.Width();
    if (dStartX == dEndX)
    {
        for (int y = rcVisible.top; y < rcVisible.bottom; y++)
        {
            DWORD dwPixel = PixelAt(table, parameterAt(0, y + 1.0));
            DWORD* pRow = visibleOf(y);
            for (int x = 0; x < nVisibleWidth; x++)
                pRow[x] = dwPixel;
        }
    }
    else if (dStartY == dEndY)
    {
        // Every row has the colours of the bottom row of the rectangle.
        DWORD* pFirstRow = visibleOf(rcVisible.bottom - 1);
        for (int x = rcVisible.left; x < rcVisible.right; x++)
            pFirstRow[x - rcVisible.left] = PixelAt(table, parameterAt(x, nHeight));
        for (int y = rcVisible.top; y < rcVisible.bottom - 1; y++)
            memcpy(visibleOf(y), pFirstRow, sizeof(DWORD) * nVisibleWidth);
    }
    else
    {
        for (int y = rcVisible.top; y < rcVisible.bottom; y++)
        {
            DWORD* pRow = visibleOf(y);
            for (int x = rcVisible.left; x < rcVisible.right; x++)
                pRow[x - rcVisible.left] = PixelAt(table, parameterAt(x, y + 1.0));
        }
    }

    HDC hMemDC = ::CreateCompatibleDC(hDC);
    if (hMemDC)
    {
        HGDIOBJ hOldBitmap = ::SelectObject(hMemDC, hBitmap);
        ::BitBlt(hDC, nLeft + rcPicture.left, nTop + rcPicture.top, nPictureWidth, nPictureHeight, hMemDC, 0, 0,
                 SRCCOPY);
        ::SelectObject(hMemDC, hOldBitmap);
        ::DeleteDC(hMemDC);
    }
    ::DeleteObject(hBitmap);
}
