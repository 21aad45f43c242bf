#include "CZMRMarkupImage.h"
#include "CZMRArgbBuffer.h"
#include "CZMRBorrowedDC.h"
#include "CZMRImageManager.h"
#include "CZMRMarkupContext.h"
#include "CZMRMarkupDependencyProperty.h"
#include "CZMRMarkupDrawingContext.h"
#include "CZMRMarkupInt.h"
#include "CZMRMarkupString.h"
#include "CZMRMarkupType.h"
#include "ZMRImageLoaders.h"

#include <algorithm>
#include <cmath>
#include <cwchar>

IMPLEMENT_MARKUPCLASS(CZMRMarkupImage)

CZMRMarkupDependencyProperty* CZMRMarkupImage::m_pSourceProperty = nullptr;

namespace
{
const WCHAR szFilePrefix[] = L"file://";
const WCHAR szResourcePrefix[] = L"res://";
// Pixels of this colour in a bitmap without alpha are transparent.
const COLORREF clrPictureMask = RGB(0, 255, 0);
}

void AFXAPI CZMRMarkupImage::RegisterMarkupProperties()
{
    m_pSourceProperty = CZMRMarkupDependencyProperty::Register(
        L"Source", CZMRMarkupString::GetMarkupType(), CZMRMarkupImage::GetMarkupType(),
        new CZMRMarkupPropertyMetadata(nullptr, CZMRMarkupPropertyMetadata::flagAffectsMeasure));
}

CZMRMarkupImage::CZMRMarkupImage() : m_pImageManager(nullptr), m_pIcon(nullptr)
{
}

CZMRMarkupImage::~CZMRMarkupImage()
{
    ReleasePicture();
}

void CZMRMarkupImage::ReleasePicture()
{
    if (m_pIcon)
    {
        m_pIcon->InternalRelease();
        m_pIcon = nullptr;
    }
    if (m_pImageManager)
    {
        m_pImageManager->InternalRelease();
        m_pImageManager = nullptr;
    }
}

void CZMRMarkupImage::TakeIcon(UINT nCommand)
{
    m_pIcon = m_pImageManager ? m_pImageManager->GetImage(nCommand, 0) : nullptr;
    if (m_pIcon)
        m_pIcon->InternalAddRef();
}

void CZMRMarkupImage::SetBitmapPicture(HBITMAP hBitmap, BOOL bAlpha)
{
    BITMAP bm = {};
    ::GetObjectW(hBitmap, sizeof(bm), &bm);
    CBitmap bitmap;
    bitmap.Attach(hBitmap);
    m_pImageManager->SetIcons(bitmap, nullptr, 1, bm.bmWidth, bm.bmHeight < 0 ? -bm.bmHeight : bm.bmHeight,
                              ZMR_ICONSTATE_NORMAL, bAlpha);
    bitmap.DeleteObject();
}

void CZMRMarkupImage::LoadSource()
{
    CZMRMarkupString* pSource = MarkupCast<CZMRMarkupString>(GetValue(m_pSourceProperty));
    // Without a source the picture shown last stays until the element goes.
    if (!pSource)
        return;
    ReleasePicture();
    LPCWSTR lpszSource = pSource->GetText();

    const size_t nFilePrefix = wcslen(szFilePrefix);
    const size_t nResourcePrefix = wcslen(szResourcePrefix);
    if (wcsncmp(lpszSource, szFilePrefix, nFilePrefix) == 0)
    {
        m_pImageManager = new CZMRImageManager();
        m_pImageManager->SetMaskColor(clrPictureMask);
        BOOL bAlpha = FALSE;
        HBITMAP hBitmap = ReadBitmapFile(lpszSource + nFilePrefix, &bAlpha);
        if (hBitmap)
            SetBitmapPicture(hBitmap, bAlpha);
        TakeIcon(0);
        return;
    }
    if (wcsncmp(lpszSource, szResourcePrefix, nResourcePrefix) == 0)
    {
        LPCWSTR lpszName = lpszSource + nResourcePrefix;
        m_pImageManager = new CZMRImageManager();
        m_pImageManager->SetMaskColor(clrPictureMask);
        BOOL bAlpha = FALSE;
        HBITMAP hBitmap = ReadBitmapResource(::GetModuleHandleW(nullptr), lpszName, &bAlpha);
        if (hBitmap)
            SetBitmapPicture(hBitmap, bAlpha);
        else
            m_pImageManager->AddIconFromResource(lpszName, 0, 0, 0, ZMR_ICONSTATE_NORMAL);
        TakeIcon(0);
        return;
    }

    const int nCommand = CZMRMarkupInt::ReadLeadingInteger(lpszSource);
    if (nCommand <= 0)
        return;
    CZMRImageManager* pManager = m_pMarkupContext ? m_pMarkupContext->GetImageManager() : nullptr;
    if (!pManager)
        pManager = ::GetImageManager();
    pManager->InternalAddRef();
    m_pImageManager = pManager;
    TakeIcon(static_cast<UINT>(nCommand));
}

CSize CZMRMarkupImage::MeasureOverride(CZMRMarkupDrawingContext* /*pDC*/, int /*nAvailableWidth*/,
                                       int /*nAvailableHeight*/)
{
    LoadSource();
    return m_pIcon ? m_pIcon->GetExtent() : CSize(0, 0);
}

void CZMRMarkupImage::OnRender(CZMRMarkupDrawingContext* pDC)
{
    if (!m_pIcon)
        return;
    const CRect rcPicture(0, 0, m_szRender.cx, m_szRender.cy);
    if (pDC->BoundToClip(rcPicture) == rcPicture)
    {
        // Straight into the host's DC: an object for it in the thread's map
        // would outlive it until the thread is next idle.
        CZMRBorrowedDC dcHost(pDC->GetOutputDC());
        m_pIcon->DrawNormal(&dcHost, CPoint(0, 0), m_szRender);
    }
    else
    {
        DrawShownPart(pDC);
    }
}

void CZMRMarkupImage::DrawShownPart(CZMRMarkupDrawingContext* pDC)
{
    // A picture stretched far past the clip box (a saturated render size is
    // more than the platform's drawing takes) is drawn only where it shows:
    // each pixel there takes the picture's pixel that the stretch puts there.
    const CRect rcShown = pDC->BoundToClip(CRect(0, 0, m_szRender.cx, m_szRender.cy), 0);
    const CSize szPicture = m_pIcon->GetExtent();
    if (rcShown.IsRectEmpty() || szPicture.cx < 1 || szPicture.cy < 1)
        return;
    const HDC hDC = pDC->GetOutputDC();
    // The picture at its own size over black and over white: the two give
    // its premultiplied colours and its coverage, whichever way it draws
    // (alpha, a mask colour or an icon's mask).
    CZMRArgbBuffer overBlack(hDC, szPicture.cx, szPicture.cy);
    CZMRArgbBuffer overWhite(hDC, szPicture.cx, szPicture.cy);
    if (!overBlack.IsValid() || !overWhite.IsValid())
        return;
    overBlack.Fill(0x000000);
    overWhite.Fill(0xFFFFFF);
    // Straight into the buffers' DCs: objects for them in the thread's map
    // would outlive the DCs until the thread is next idle.
    CZMRBorrowedDC dcOverBlack(overBlack.GetDC());
    CZMRBorrowedDC dcOverWhite(overWhite.GetDC());
    m_pIcon->DrawNormal(&dcOverBlack, CPoint(0, 0), szPicture);
    m_pIcon->DrawNormal(&dcOverWhite, CPoint(0, 0), szPicture);
    ::GdiFlush();
    // The pixel whose middle the stretch maps a pixel's middle into.
    auto source = [](long long nAt, long long nLength, long long nPicture) {
        return static_cast<int>(std::min(nPicture - 1, (2 * nAt + 1) * nPicture / (2 * nLength)));
    };
    // The picture's pixel, premultiplied, with its coverage.
    auto pixelAt = [&](int xSource, int ySource) {
        const DWORD dwBlack = overBlack.At(xSource, ySource);
        const DWORD dwWhite = overWhite.At(xSource, ySource);
        int nCover = 255;
        for (int nShift = 0; nShift < 24; nShift += 8)
        {
            const int nLet = static_cast<int>((dwWhite >> nShift) & 0xFF) - static_cast<int>((dwBlack >> nShift) & 0xFF);
            nCover = std::min(nCover, 255 - std::max(0, nLet));
        }
        return (static_cast<DWORD>(nCover) << 24) | (dwBlack & 0xFFFFFF);
    };
    double dScaleX, dOffsetX, dScaleY, dOffsetY;
    if (pDC->GetShrinkingMapping(dScaleX, dOffsetX, dScaleY, dOffsetY))
    {
        // A DC that shrinks the logical units: a buffer of them would hold
        // far more pixels than show (and more than memory holds). Each
        // device pixel takes the pixel of the logical unit its middle lies
        // in, as the platform's stretch of such a buffer picks it; one whose
        // middle lies on the part's edge (a half pixel, as at 2:1) takes the
        // part's edge.
        const CRect rcDevice = pDC->DevicePixelsOf(rcShown, dScaleX, dOffsetX, dScaleY, dOffsetY);
        if (rcDevice.IsRectEmpty())
            return;
        const int nBandRows = std::max(1, static_cast<int>(CZMRMarkupDrawingContext::largestDeviceBand / rcDevice.Width()));
        auto logical = [](int nDevice, double dScale, double dOffset, LONG nFrom, LONG nTo) {
            const double d = std::floor((nDevice + 0.5 - dOffset) / dScale);
            return static_cast<long long>(std::clamp<double>(d, nFrom, nTo - 1.0));
        };
        for (int yBand = rcDevice.top; yBand < rcDevice.bottom; yBand += nBandRows)
        {
            const CRect rcBand(rcDevice.left, yBand, rcDevice.right, std::min<LONG>(rcDevice.bottom, yBand + nBandRows));
            CZMRArgbBuffer band(hDC, rcBand.Width(), rcBand.Height());
            if (!band.IsValid())
                return;
            for (int y = rcBand.top; y < rcBand.bottom; y++)
            {
                const long long yLogical = logical(y, dScaleY, dOffsetY, rcShown.top, rcShown.bottom);
                const int ySource = source(yLogical, m_szRender.cy, szPicture.cy);
                for (int x = rcBand.left; x < rcBand.right; x++)
                {
                    const long long xLogical = logical(x, dScaleX, dOffsetX, rcShown.left, rcShown.right);
                    band.At(x - rcBand.left, y - rcBand.top) =
                        pixelAt(source(xLogical, m_szRender.cx, szPicture.cx), ySource);
                }
            }
            CZMRMarkupDrawingContext::CDevicePixels devicePixels(hDC);
            if (!devicePixels.IsActive())
                return;
            devicePixels.Copy(rcBand, band, TRUE);
        }
        return;
    }
    CZMRArgbBuffer shown(hDC, rcShown.Width(), rcShown.Height());
    if (!shown.IsValid())
        return;
    for (int y = rcShown.top; y < rcShown.bottom; y++)
    {
        const int ySource = source(y, m_szRender.cy, szPicture.cy);
        for (int x = rcShown.left; x < rcShown.right; x++)
            shown.At(x - rcShown.left, y - rcShown.top) = pixelAt(source(x, m_szRender.cx, szPicture.cx), ySource);
    }
    ::GetImageManager()->AlphaBlend(hDC, rcShown, shown.GetDC(), CRect(0, 0, rcShown.Width(), rcShown.Height()));
}
