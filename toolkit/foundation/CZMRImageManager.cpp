/*
 * Keeps command images by command and width. The manager maps each command to an icon set, each
 * set maps a width to one icon, and each icon holds a normal image, optional hot, checked, pressed
 * and disabled images, and generated faded, shadow and automatic disabled images. SetIcons and
 * SetIconsFromImageList cut their source into single images and pass each one to SetIcon. SetIcon
 * goes through the set's CreateIcon to the icon's setters. Setting a normal image clears the
 * generated images of every icon in its set, and RefreshAll clears them in every set. Lookups by
 * width can fall back to the nearest width.
 */
#include "CZMRImageManager.h"
#include "CZMRDrawHelpers.h"
#include "CZMRSilhouetteCache.h"

#include <commctrl.h>
#include <cstdlib>
#include <cstring>

// ---------------------------------------------------------------- icon

CZMRImageManagerIcon::CZMRImageManagerIcon(UINT nID, int nWidth, int nHeight, CZMRImageManagerIconSet* pIconSet)
    : m_bDrawComposited(FALSE), m_nID(nID), m_nWidth(nWidth), m_nHeight(nHeight), m_pIconSet(pIconSet),
      m_pImageList(nullptr)
{
    // Each of the eight handles gets the set's manager; an icon made without a set leaves them as
    // constructed.
    if (pIconSet)
    {
        CZMRImageManager* pManager = pIconSet->GetImageManager();
        CZMRIconHandle* handles[] = {&m_hNormal, &m_hFaded, &m_hShadow, &m_hHot,
                                     &m_hChecked, &m_hPressed, &m_hDisabled, &m_hDisabledAuto};
        for (CZMRIconHandle* pHandle : handles)
            pHandle->m_pImageManager = pManager;
    }
}

CZMRImageManagerIcon::~CZMRImageManagerIcon()
{
    ClearImages(TRUE);
}

CSize CZMRImageManagerIcon::GetExtent() const
{
    return m_hNormal.GetExtent();
}

CZMRIconHandle& CZMRImageManagerIcon::GetIcon(int nState)
{
    // Normal and any unlisted state give the normal image; disabled asks GetDisabledIcon with
    // TRUE.
    switch (nState)
    {
    case ZMR_ICONSTATE_DISABLED:
        return GetDisabledIcon(TRUE);
    case ZMR_ICONSTATE_HOT:
        return GetHotIcon();
    case ZMR_ICONSTATE_CHECKED:
        return GetCheckedIcon();
    case ZMR_ICONSTATE_PRESSED:
        return GetPressedIcon();
    }
    return m_hNormal;
}

CZMRIconHandle& CZMRImageManagerIcon::GetHotIcon()
{
    return m_hHot.IsEmpty() ? m_hNormal : m_hHot;
}

CZMRIconHandle& CZMRImageManagerIcon::GetCheckedIcon()
{
    // Checked and pressed fall back to hot, and hot falls back to normal, so an icon with only a
    // normal image answers every state but disabled with it.
    return m_hChecked.IsEmpty() ? GetHotIcon() : m_hChecked;
}

CZMRIconHandle& CZMRImageManagerIcon::GetPressedIcon()
{
    return m_hPressed.IsEmpty() ? GetHotIcon() : m_hPressed;
}

BOOL CZMRImageManagerIcon::HasDisabledIcon() const
{
    return !m_hDisabled.IsEmpty() || !m_hDisabledAuto.IsEmpty();
}

BOOL CZMRImageManagerIcon::SetNormalIcon(const CZMRIconHandle& handle)
{
    // Every image goes, earlier state images included, so state images must be set after the
    // normal one; the size then comes from the handle.
    ClearImages(TRUE);
    m_hNormal.CopyHandle(handle);
    m_nWidth = handle.m_nWidth;
    m_nHeight = handle.m_nHeight;
    if (m_pIconSet)
        m_pIconSet->ClearGenerated();
    return TRUE;
}

BOOL CZMRImageManagerIcon::SetStateIcon(CZMRIconHandle& hState, const CZMRIconHandle& handle)
{
    // Only generated images are cleared: the normal image and the other state images stay.
    ClearGenerated();
    hState.CopyHandle(handle);
    return TRUE;
}

BOOL CZMRImageManagerIcon::SetHotIcon(const CZMRIconHandle& handle)
{
    return SetStateIcon(m_hHot, handle);
}

BOOL CZMRImageManagerIcon::SetCheckedIcon(const CZMRIconHandle& handle)
{
    return SetStateIcon(m_hChecked, handle);
}

BOOL CZMRImageManagerIcon::SetPressedIcon(const CZMRIconHandle& handle)
{
    return SetStateIcon(m_hPressed, handle);
}

BOOL CZMRImageManagerIcon::SetDisabledIcon(const CZMRIconHandle& handle)
{
    return SetStateIcon(m_hDisabled, handle);
}

void CZMRImageManagerIcon::ClearImages(BOOL bAll)
{
    CZMRSilhouetteCache::Drop(this);
    // With bAll FALSE only the normal image survives; every state and generated image goes in both
    // cases.
    if (bAll)
        m_hNormal.Clear();
    m_hFaded.Clear();
    m_hShadow.Clear();
    m_hHot.Clear();
    m_hChecked.Clear();
    m_hPressed.Clear();
    m_hDisabled.Clear();
    m_hDisabledAuto.Clear();
}

void CZMRImageManagerIcon::ClearGenerated()
{
    CZMRSilhouetteCache::Drop(this);
    m_hFaded.Clear();
    m_hShadow.Clear();
    m_hDisabledAuto.Clear();
}

// ---------------------------------------------------------------- icon set

CZMRImageManagerIconSet::CZMRImageManagerIconSet(UINT nID, CZMRImageManager* pImageManager)
    : m_nID(nID), m_pImageManager(pImageManager)
{
    m_mapIcons.InitHashTable(17, FALSE);
}

CZMRImageManagerIconSet::~CZMRImageManagerIconSet()
{
    RemoveAll();
}

CZMRImageManagerIcon* CZMRImageManagerIconSet::GetIcon(UINT nWidth, BOOL bScaled)
{
    if (m_mapIcons.IsEmpty())
        return nullptr;

    CZMRImageManagerIcon* pBest = nullptr;
    UINT nBestWidth = 0;
    UINT nKey;
    CZMRImageManagerIcon* pIcon;
    POSITION pos = m_mapIcons.GetStartPosition();

    // Width 0 asks for the smallest icon, width 1 for the largest.
    if (nWidth == 0 || nWidth == 1)
    {
        while (pos)
        {
            m_mapIcons.GetNextAssoc(pos, nKey, pIcon);
            if (!pBest || (nWidth == 0 ? nKey < nBestWidth : nKey > nBestWidth))
            {
                pBest = pIcon;
                nBestWidth = nKey;
            }
        }
        return pBest;
    }

    // An exact width wins at once; without bScaled a miss gives null, which is how ContainsIcon
    // tells a missing width.
    if (m_mapIcons.Lookup(nWidth, pIcon))
        return pIcon;
    if (!bScaled)
        return nullptr;

    UINT nBestDiff = 0;
    while (pos)
    {
        m_mapIcons.GetNextAssoc(pos, nKey, pIcon);
        // The absolute difference is taken without subtracting past zero, since UINT would wrap.
        // Example: icons at 16, 24 and 32 and width 30 give 14, 6 and 2, so 32 is chosen; a tie
        // keeps whichever the map yields first.
        UINT nDiff = nKey > nWidth ? nKey - nWidth : nWidth - nKey;
        if (!pBest || nDiff < nBestDiff)
        {
            pBest = pIcon;
            nBestDiff = nDiff;
        }
    }
    return pBest;
}

CZMRImageManagerIcon* CZMRImageManagerIconSet::CreateIcon(UINT nWidth)
{
    CZMRImageManagerIcon* pIcon = nullptr;
    if (m_mapIcons.Lookup(nWidth, pIcon))
        return pIcon;
    // A new icon starts with height 15 whatever its width; SetNormalIcon later takes the handle's
    // size.
    pIcon = new CZMRImageManagerIcon(m_nID, static_cast<int>(nWidth), 15, this);
    try
    {
        m_mapIcons.SetAt(nWidth, pIcon);
    }
    catch (...)
    {
        // The map could not take the icon, so the new one is released and the error passes on.
        pIcon->InternalRelease();
        throw;
    }
    return pIcon;
}

void CZMRImageManagerIconSet::SetIconAt(UINT nWidth, CZMRImageManagerIcon* pIcon)
{
    // The entry first: when it cannot be made, the set is as it was.
    CZMRImageManagerIcon* pOld = nullptr;
    // Setting the icon already at that width again leaves bOld FALSE, so the icon is not cleared
    // and released under itself.
    const BOOL bOld = m_mapIcons.Lookup(nWidth, pOld) && pOld != pIcon;
    m_mapIcons.SetAt(nWidth, pIcon);
    if (bOld)
    {
        pOld->ClearImages(TRUE);
        pOld->InternalRelease();
    }
}

void CZMRImageManagerIconSet::SetIcon(const CZMRIconHandle& handle, UINT nWidth)
{
    CreateIcon(nWidth)->SetNormalIcon(handle);
}

void CZMRImageManagerIconSet::SetDisabledIcon(const CZMRIconHandle& handle, UINT nWidth)
{
    CreateIcon(nWidth)->SetDisabledIcon(handle);
}

void CZMRImageManagerIconSet::SetHotIcon(const CZMRIconHandle& handle, UINT nWidth)
{
    CreateIcon(nWidth)->SetHotIcon(handle);
}

void CZMRImageManagerIconSet::SetCheckedIcon(const CZMRIconHandle& handle, UINT nWidth)
{
    CreateIcon(nWidth)->SetCheckedIcon(handle);
}

void CZMRImageManagerIconSet::SetPressedIcon(const CZMRIconHandle& handle, UINT nWidth)
{
    CreateIcon(nWidth)->SetPressedIcon(handle);
}

void CZMRImageManagerIconSet::RemoveAll()
{
    POSITION pos = m_mapIcons.GetStartPosition();
    while (pos)
    {
        UINT nKey;
        CZMRImageManagerIcon* pIcon;
        m_mapIcons.GetNextAssoc(pos, nKey, pIcon);
        // Each icon is emptied and released here, and the map is cleared in one step afterwards.
        pIcon->ClearImages(TRUE);
        pIcon->InternalRelease();
    }
    m_mapIcons.RemoveAll();
}

void CZMRImageManagerIconSet::ClearGenerated()
{
    POSITION pos = m_mapIcons.GetStartPosition();
    while (pos)
    {
        UINT nKey;
        CZMRImageManagerIcon* pIcon;
        m_mapIcons.GetNextAssoc(pos, nKey, pIcon);
        pIcon->ClearGenerated();
    }
}

// ---------------------------------------------------------------- manager

CZMRImageManager::CZMRImageManager()
    : m_bUseResources(TRUE), m_clrMask(static_cast<COLORREF>(-1)), m_nDrawReverted(2), m_nCustomID(0x10AAA)
{
    // A mask colour of -1 makes SetIcons use the bitmap's top-left pixel, and m_nDrawReverted 2
    // makes IsRTLDrawing follow the DC.
    m_mapImages.InitHashTable(127, FALSE);
}

CZMRImageManager::~CZMRImageManager()
{
    RemoveAll();
}

CZMRImageManager* GetImageManager()
{
    static CZMRImageManager s_manager;
    return &s_manager;
}

BOOL CZMRImageManager::SetIcon(const CZMRIconHandle& handle, UINT nCommand, int nWidth, int nHeight, int nState)
{
    if (handle.IsEmpty())
        return FALSE;
    // Width and height both 0 mean the handle's own size; a handle with no size either is refused.
    if (nWidth == 0 && nHeight == 0)
    {
        nWidth = handle.m_nWidth;
        nHeight = handle.m_nHeight;
        if (nWidth == 0 && nHeight == 0)
            return FALSE;
    }

    CZMRImageManagerIconSet* pIconSet = nullptr;
    if (m_mapImages.Lookup(nCommand, pIconSet))
    {
        // An unlisted state changes nothing yet still returns TRUE.
        switch (nState)
        {
        case ZMR_ICONSTATE_NORMAL: pIconSet->SetIcon(handle, nWidth); break;
        case ZMR_ICONSTATE_DISABLED: pIconSet->SetDisabledIcon(handle, nWidth); break;
        case ZMR_ICONSTATE_HOT: pIconSet->SetHotIcon(handle, nWidth); break;
        case ZMR_ICONSTATE_CHECKED: pIconSet->SetCheckedIcon(handle, nWidth); break;
        case ZMR_ICONSTATE_PRESSED: pIconSet->SetPressedIcon(handle, nWidth); break;
        }
        return TRUE;
    }
    // A command without a set accepts only a normal image: any state image for it returns FALSE.
    if (nState != ZMR_ICONSTATE_NORMAL)
        return FALSE;

    // Memory running out gives back the new set and what it holds.
    pIconSet = new CZMRImageManagerIconSet(nCommand, this);
    try
    {
        pIconSet->SetIcon(handle, nWidth);
        m_mapImages.SetAt(nCommand, pIconSet);
    }
    catch (...)
    {
        pIconSet->RemoveAll();
        pIconSet->InternalRelease();
        throw;
    }
    return TRUE;
}

BOOL CZMRImageManager::SetIcons(CBitmap& bmpIcons, const UINT* pCommands, int nCount, int nWidth, int nHeight,
                                int nState, BOOL bAlpha)
{
    BITMAP bm;
    if (!bmpIcons.GetSafeHandle() || !::GetObject(bmpIcons.GetSafeHandle(), sizeof(bm), &bm))
        return FALSE;
    const int nBitmapHeight = bm.bmHeight < 0 ? -bm.bmHeight : bm.bmHeight;

    // With no size given the strip is shared out evenly: a 160 x 16 bitmap and 10 commands give 16
    // x 16 icons. With a width but count 0, the count becomes 160 / 16 = 10.
    if (nWidth == 0 && nHeight == 0 && nCount > 0)
    {
        nWidth = bm.bmWidth / nCount;
        nHeight = nBitmapHeight;
    }
    if (nCount == 0 && nWidth > 0)
        nCount = bm.bmWidth / nWidth;
    // This also refuses a call with neither size nor count.
    if (nWidth <= 0)
        return FALSE;

    if (!bAlpha)
    {
        HIMAGELIST hList = ::ImageList_Create(nWidth, nHeight, ILC_COLOR24 | ILC_MASK, 0, 1);
        if (!hList)
            return FALSE;
        COLORREF clrMask = m_clrMask;
        // Without a set mask colour, the bitmap's top-left pixel counts as transparent.
        if (clrMask == static_cast<COLORREF>(-1))
        {
            HDC hDC = ::CreateCompatibleDC(nullptr);
            HGDIOBJ hOld = ::SelectObject(hDC, bmpIcons.GetSafeHandle());
            clrMask = ::GetPixel(hDC, 0, 0);
            ::SelectObject(hDC, hOld);
            ::DeleteDC(hDC);
        }
        ImageListAddActCtx(hList, static_cast<HBITMAP>(bmpIcons.GetSafeHandle()), clrMask);
        CImageList imageList;
        imageList.Attach(hList);
        // The image list is only a carrier: it is destroyed once its images have been handed to
        // SetIconsFromImageList.
        BOOL bResult = SetIconsFromImageList(imageList, pCommands, nCount, nWidth, nHeight, nState);
        imageList.DeleteImageList();
        return bResult;
    }

    // The alpha path needs the width to divide exactly into the strip; a 100-wide strip with
    // 16-wide icons is refused.
    if (bm.bmWidth % nWidth != 0)
        return FALSE;
    const int nPieces = bm.bmWidth / nWidth;
    HBITMAP* pPieces = new HBITMAP[nPieces];
    if (!SplitBitmap(static_cast<HBITMAP>(bmpIcons.GetSafeHandle()), nPieces, pPieces))
    {
        delete[] pPieces;
        return FALSE;
    }

    // The pieces go whether the icons could be added or memory ran out.
    auto freePieces = [&]() {
        for (int k = 0; k < nPieces; k++)
            ::DeleteObject(pPieces[k]);
        delete[] pPieces;
    };
    try
    {
        int i = 0;
        for (int j = 0; j < nCount; j++)
        {
            // When commands are given and their count differs from the pieces, a 0 command takes
            // no piece; once the pieces run out the rest are skipped. Example: commands 1, 0, 2
            // with 2 pieces give piece 0 to 1 and piece 1 to 2.
            if ((pCommands && nCount != nPieces && pCommands[j] == 0) || i >= nPieces)
                continue;
            CZMRIconHandle handle;
            handle.SetBitmap(pPieces[i]);
            // Without a command array the index j itself is the command.
            SetIcon(handle, pCommands ? pCommands[j] : static_cast<UINT>(j), nWidth, nHeight, nState);
            i++;
        }
    }
    catch (...)
    {
        freePieces();
        throw;
    }
    freePieces();
    return TRUE;
}

BOOL CZMRImageManager::SplitBitmap(HBITMAP hBitmap, int nCount, HBITMAP* pBitmaps)
{
    if (nCount <= 0)
        return FALSE;
    PBITMAPINFO pInfo = nullptr;
    LPBYTE pSrc = nullptr;
    UINT nSize = 0;
    // The pixels are dealt out 4 bytes at a time: anything but a 32-bit
    // bitmap is refused here rather than read past its end.
    if (!ReadDib32(nullptr, hBitmap, &pInfo, &pSrc, &nSize))
        return FALSE;

    const int nSrcWidth = pInfo->bmiHeader.biWidth;
    const int nHeight = pInfo->bmiHeader.biHeight;
    // Example: a 96-wide bitmap in 6 pieces gives 16-wide pieces; a width narrower than the count
    // gives 0 and the call fails.
    const int nPieceWidth = nSrcWidth / nCount;
    BOOL bResult = nPieceWidth > 0;
    int nMade = 0;
    if (bResult)
    {
        BITMAPINFO bmi;
        memset(&bmi, 0, sizeof(bmi));
        bmi.bmiHeader = pInfo->bmiHeader;
        bmi.bmiHeader.biWidth = nPieceWidth;
        // Each piece keeps the source header, so its height and bit depth match the source.
        bmi.bmiHeader.biSizeImage = pInfo->bmiHeader.biSizeImage / nCount;
        for (; nMade < nCount; nMade++)
        {
            LPBYTE pDest = nullptr;
            pBitmaps[nMade] = ::CreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, reinterpret_cast<void**>(&pDest), nullptr, 0);
            if (!pBitmaps[nMade])
            {
                bResult = FALSE;
                break;
            }
            // Row y of piece n starts at pixel y * srcWidth + n * pieceWidth of the source; with
            // widths 96 and 16, row 1 of piece 2 starts at pixel 128.
            for (int y = 0; y < nHeight; y++)
                memcpy(pDest + static_cast<size_t>(y) * nPieceWidth * 4,
                       pSrc + (static_cast<size_t>(y) * nSrcWidth + static_cast<size_t>(nMade) * nPieceWidth) * 4,
                       static_cast<size_t>(nPieceWidth) * 4);
        }
    }
    // On failure the pieces made so far are deleted, so the caller never owns a partial set.
    if (!bResult)
    {
        for (int k = 0; k < nMade; k++)
            ::DeleteObject(pBitmaps[k]);
    }
    free(pSrc);
    free(pInfo);
    return bResult;
}

BOOL CZMRImageManager::SetIconsFromImageList(CImageList& imlIcons, const UINT* pCommands, int nCount, int nWidth,
                                             int nHeight, int nState)
{
    HIMAGELIST hList = imlIcons.GetSafeHandle();
    if (!hList)
        return FALSE;

    const int nImages = ::ImageList_GetImageCount(hList);
    // Count 0 with no commands takes every image in the list.
    if (nCount == 0 && !pCommands)
        nCount = nImages;
    if (nWidth == 0 && nHeight == 0 && nCount > 0)
    {
        IMAGEINFO info;
        if (::ImageList_GetImageInfo(hList, 0, &info))
        {
            // Every image is taken to have the size of the first.
            nWidth = info.rcImage.right - info.rcImage.left;
            nHeight = info.rcImage.bottom - info.rcImage.top;
        }
    }

    // When the count matches the images, a 0 command still takes an image; otherwise 0 commands
    // are skipped and take none, as in SetIcons.
    const BOOL bWhole = nCount == nImages;
    int i = 0;
    for (int j = 0; j < nCount; j++)
    {
        if (pCommands && !bWhole && pCommands[j] == 0)
            continue;
        HICON hIcon = AfxImageListGetIcon(hList, i, 0);
        // A failed extraction returns FALSE, but icons set for earlier commands stay.
        if (!hIcon)
            return FALSE;
        // The handle destroys the icon, also when memory runs out in SetIcon.
        CZMRIconHandle handle;
        handle.TakeIcon(hIcon);
        SetIcon(handle, pCommands ? pCommands[j] : static_cast<UINT>(j), nWidth, nHeight, nState);
        i++;
    }
    return TRUE;
}

CZMRImageManagerIcon* CZMRImageManager::GetImage(UINT nCommand, int nWidth)
{
    CZMRImageManagerIconSet* pIconSet = nullptr;
    if (m_mapImages.Lookup(nCommand, pIconSet))
        return pIconSet->GetIcon(static_cast<UINT>(nWidth), TRUE);
    return nullptr;
}

BOOL CZMRImageManager::ContainsIcon(UINT nCommand, int nWidth)
{
    CZMRImageManagerIconSet* pIconSet = nullptr;
    if (m_mapImages.Lookup(nCommand, pIconSet))
        return pIconSet->GetIcon(static_cast<UINT>(nWidth), FALSE) != nullptr;
    return FALSE;
}

COLORREF CZMRImageManager::SetMaskColor(COLORREF clrMask)
{
    COLORREF clrOld = m_clrMask;
    m_clrMask = clrMask;
    return clrOld;
}

void CZMRImageManager::RefreshAll()
{
    POSITION pos = m_mapImages.GetStartPosition();
    while (pos)
    {
        UINT nKey;
        CZMRImageManagerIconSet* pIconSet;
        m_mapImages.GetNextAssoc(pos, nKey, pIconSet);
        // Every set image stays; only generated images are cleared, in every set.
        pIconSet->ClearGenerated();
    }
}

void CZMRImageManager::RemoveAll()
{
    POSITION pos = m_mapImages.GetStartPosition();
    while (pos)
    {
        UINT nKey;
        CZMRImageManagerIconSet* pIconSet;
        m_mapImages.GetNextAssoc(pos, nKey, pIconSet);
        // Icon sets are emptied and released, while resources below are deleted outright.
        pIconSet->RemoveAll();
        pIconSet->InternalRelease();
    }
    m_mapImages.RemoveAll();

    pos = m_mapResources.GetStartPosition();
    while (pos)
    {
        DWORD nKey;
        CZMRImageManagerResource* pResource;
        m_mapResources.GetNextAssoc(pos, nKey, pResource);
        delete pResource;
    }
    m_mapResources.RemoveAll();
}

CZMRImageManagerIconSet* CZMRImageManager::GetIconSet(UINT nCommand) const
{
    CZMRImageManagerIconSet* pIconSet = nullptr;
    return m_mapImages.Lookup(nCommand, pIconSet) ? pIconSet : nullptr;
}

CZMRImageManagerResource* CZMRImageManager::GetResource(int nWidth, int nHeight)
{
    // Height goes in the high 16 bits and width in the low 16: 16 x 15 gives 0x000F0010.
    DWORD nKey = (static_cast<DWORD>(nHeight) << 16) | (static_cast<DWORD>(nWidth) & 0xFFFF);
    CZMRImageManagerResource* pResource = nullptr;
    if (!m_mapResources.Lookup(nKey, pResource))
    {
        // A resource is made once for each size and reused by later calls for that size.
        pResource = new CZMRImageManagerResource(this, nWidth, nHeight);
        try
        {
            m_mapResources.SetAt(nKey, pResource);
        }
        catch (...)
        {
            // The map could not take the new resource, so it is deleted and the error passes on.
            delete pResource;
            throw;
        }
    }
    return pResource;
}

BOOL CZMRImageManager::IsRTLDrawing(CDC* pDC) const
{
    // 2 follows the DC's layout, 1 always draws reversed, and any other value never does.
    if (m_nDrawReverted == 2)
        return pDC && CZMRDrawHelpers::IsDCRightToLeft(pDC);
    return m_nDrawReverted == 1;
}

BOOL IsVerticalBarPosition(int nPosition)
{
    // Positions 2, 3 and 5 are vertical here, and only 2 and 3 are side docks below.
    return nPosition == 2 || nPosition == 3 || nPosition == 5;
}

BOOL IsSideDockPosition(int nPosition)
{
    return nPosition == 2 || nPosition == 3;
}
