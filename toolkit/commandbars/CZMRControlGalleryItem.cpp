/*
 * Sizes and draws one gallery entry. An entry has its own size, or takes the size of its
 * collection while its own is zero. A label is drawn by the gallery paint manager. Any other entry
 * gets a state highlight when hot, pressed or checked, and then either its icon centred in the
 * rectangle or its caption centred on one line.
 */
#include "CZMRControlGalleryItem.h"
#include "CZMRCommandBar.h"
#include "CZMRControlGallery.h"
#include "CZMRControlGalleryItems.h"
#include "CZMRControlGalleryPaintManager.h"
#include "CZMRImageManager.h"
#include "CZMRPaintManager.h"

CZMRControlGalleryItem::CZMRControlGalleryItem()
    : m_nId(0), m_nImage(-1), m_bLabel(FALSE), m_szItem(0, 0), m_pItems(nullptr)
{
}

CSize CZMRControlGalleryItem::GetSize(CZMRControlGallery* /*pGallery*/)
{
    // A zero size means the collection's size is used; an entry outside any collection returns its
    // own size, even if it is (0, 0).
    if (m_szItem != CSize(0, 0) || !m_pItems)
        return m_szItem;
    return m_pItems->GetItemSize();
}

BOOL CZMRControlGalleryItem::Draw(CDC* pDC, CZMRControlGallery* pGallery, CRect rcItem, BOOL bEnabled, BOOL bHot,
                                  BOOL bPressed, BOOL bChecked)
{
    CZMRPaintManager* pPaintManager = pGallery->GetPaintManager();
    // FALSE tells the caller nothing was drawn.
    if (!pPaintManager)
        return FALSE;
    if (m_bLabel)
    {
        pPaintManager->m_pGalleryPaintManager->DrawLabel(pDC, this, rcItem);
        return TRUE;
    }
    CZMRCommandBar* pBar = pGallery->GetParent();
    const int nBarType = pBar ? pBar->GetType() : zmrBarTypeNormal;
    const int nPosition = pBar ? pBar->GetPosition() : zmrBarTop;
    // Items that are not hot, pressed or checked get no highlight.
    if (bHot || bPressed || bChecked)
        pPaintManager->DrawStateHighlight(pDC, rcItem, bHot, bPressed, bEnabled, bChecked, FALSE, nBarType, nPosition);

    // The collection's image manager is used first, and the gallery's when the collection has
    // none.
    CZMRImageManager* pImages = m_pItems && m_pItems->GetImageManager() ? m_pItems->GetImageManager()
                                                                         : pGallery->GetImageManager();
    // The image index is used when set, and the id otherwise. Only values above 0 look up an
    // image, so id 0 with no image draws its caption.
    const int nImage = m_nImage >= 0 ? m_nImage : m_nId;
    CZMRImageManagerIcon* pIcon = pImages && nImage > 0 ? pImages->GetImage(UINT(nImage)) : nullptr;
    if (pIcon)
    {
        const CSize szIcon = pIcon->GetExtent();
        // The icon is centred: a 16-pixel icon in a rectangle from 0 to 40 starts at x 12.
        const CPoint pt((rcItem.left + rcItem.right - szIcon.cx) / 2, (rcItem.top + rcItem.bottom - szIcon.cy) / 2);
        pPaintManager->DrawImage(pDC, pt.x, pt.y, szIcon.cx, szIcon.cy, pIcon, bHot, bPressed, bEnabled, bChecked,
                                 FALSE, FALSE);
        return TRUE;
    }
    CFont* pOldFont = pDC->SelectObject(&pPaintManager->m_fntRegular);
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    const COLORREF clrOld = pDC->SetTextColor(pPaintManager->GetColor(
        pPaintManager->GetStateTextColor(bHot, bPressed, bEnabled, bChecked, FALSE, nBarType, nPosition)));
    CRect rcText = rcItem;
    // The caption gets 2 pixels of padding on each side and is cut with an ellipsis when too long.
    rcText.DeflateRect(2, 0);
    pDC->DrawText(m_strCaption, rcText, DT_SINGLELINE | DT_CENTER | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
    // The font, background mode and text color are restored, so the DC is returned as it was
    // passed in.
    pDC->SetTextColor(clrOld);
    pDC->SetBkMode(nOldMode);
    pDC->SelectObject(pOldFont);
    return TRUE;
}
