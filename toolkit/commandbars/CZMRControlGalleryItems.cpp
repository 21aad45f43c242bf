#include "CZMRControlGalleryItems.h"
#include "CZMRControlGallery.h"
#include "CZMRControlGalleryItem.h"
#include "CZMRImageManager.h"
#include "ZMRCommandBarDefs.h"

namespace
{
// A new entry with its caption, not yet in a list (one reference).
CZMRControlGalleryItem* NewItem(LPCTSTR lpszCaption)
{
    CZMRControlGalleryItem* pItem = new CZMRControlGalleryItem;
    try
    {
        pItem->SetCaption(lpszCaption);
    }
    catch (...)
    {
        pItem->InternalRelease();
        throw;
    }
    return pItem;
}
} // namespace

CZMRControlGalleryItems::CZMRControlGalleryItems()
    : m_szItem(20, 20), m_bClipItems(TRUE), m_pImageManager(nullptr)
{
}

CZMRControlGalleryItems::~CZMRControlGalleryItems()
{
    // The galleries drop their rows first: nothing lays out from items that go.
    // Each leaves the list before it is told: a handler of its lost hot item
    // may take galleries off their bar, and one that goes then is told
    // nothing more.
    while (m_arrGalleries.GetSize() > 0)
    {
        const INT_PTR nLast = m_arrGalleries.GetSize() - 1;
        CZMRControlGallery* pGallery = m_arrGalleries[nLast];
        m_arrGalleries.RemoveAt(nLast);
        pGallery->OnItemsDestroyed();
    }
    RemoveAll();
    SetImageManager(nullptr);
}

CZMRControlGalleryItem* CZMRControlGalleryItems::GetItem(int nIndex) const
{
    return nIndex >= 0 && nIndex < GetItemCount() ? m_arrItems[nIndex] : nullptr;
}

CZMRControlGalleryItem* CZMRControlGalleryItems::AddItem(CZMRControlGalleryItem* pItem)
{
    // The reference is the collection's: an entry the list has no room for
    // is let go.
    pItem->m_pItems = this;
    try
    {
        m_arrItems.Add(pItem);
    }
    catch (...)
    {
        pItem->InternalRelease();
        throw;
    }
    NotifyGalleries();
    return pItem;
}

CZMRControlGalleryItem* CZMRControlGalleryItems::AddItem(int nId, LPCTSTR lpszCaption, int nImage)
{
    CZMRControlGalleryItem* pItem = NewItem(lpszCaption);
    pItem->SetID(nId);
    pItem->SetImageIndex(nImage);
    return AddItem(pItem);
}

CZMRControlGalleryItem* CZMRControlGalleryItems::AddLabel(LPCTSTR lpszCaption)
{
    // A label before it is added: the galleries lay it out as one.
    CZMRControlGalleryItem* pItem = NewItem(lpszCaption);
    pItem->SetLabel(TRUE);
    return AddItem(pItem);
}

void CZMRControlGalleryItems::Remove(int nIndex)
{
    CZMRControlGalleryItem* pItem = GetItem(nIndex);
    if (!pItem)
        return;
    m_arrItems.RemoveAt(nIndex);
    pItem->m_pItems = nullptr;
    // The galleries let go of the entry before it may be freed.
    NotifyGalleries();
    pItem->InternalRelease();
}

void CZMRControlGalleryItems::RemoveAll()
{
    if (GetItemCount() == 0)
        return;
    // Nothing reads the galleries' rows until they are laid out again, and
    // that reads the items anew.
    while (GetItemCount() > 0)
    {
        const int nLast = GetItemCount() - 1;
        CZMRControlGalleryItem* pItem = m_arrItems[nLast];
        m_arrItems.RemoveAt(nLast);
        pItem->m_pItems = nullptr;
        pItem->InternalRelease();
    }
    NotifyGalleries();
}

void CZMRControlGalleryItems::SetItemSize(CSize szItem)
{
    if (m_szItem == szItem)
        return;
    m_szItem = szItem;
    NotifyGalleries();
}

void CZMRControlGalleryItems::AttachGallery(CZMRControlGallery* pGallery)
{
    for (INT_PTR i = 0; i < m_arrGalleries.GetSize(); i++)
        if (m_arrGalleries[i] == pGallery)
            return;
    m_arrGalleries.Add(pGallery);
}

void CZMRControlGalleryItems::DetachGallery(CZMRControlGallery* pGallery)
{
    for (INT_PTR i = 0; i < m_arrGalleries.GetSize(); i++)
    {
        if (m_arrGalleries[i] == pGallery)
        {
            m_arrGalleries.RemoveAt(i);
            return;
        }
    }
}

void CZMRControlGalleryItems::NotifyGalleries()
{
    // Nothing to tell, as on the way out, where nothing may hold the items.
    if (m_arrGalleries.GetSize() == 0)
        return;
    // A handler that gives the action other items lets go of these while
    // the galleries are still being told.
    CZMRHeldReference<CZMRControlGalleryItems> hold(this);
    // A gallery that lays out from other items now leaves the list on the
    // way; the ones before it stay where they are.
    for (INT_PTR i = m_arrGalleries.GetSize() - 1; i >= 0; i--)
    {
        if (i < m_arrGalleries.GetSize())
            m_arrGalleries[i]->OnItemsChanged();
    }
}

void CZMRControlGalleryItems::SetImageManager(CZMRImageManager* pImageManager)
{
    if (pImageManager)
        pImageManager->InternalAddRef();
    if (m_pImageManager)
        m_pImageManager->InternalRelease();
    m_pImageManager = pImageManager;
}

BOOL CZMRControlGalleryItems::DrawItem(CDC* /*pDC*/, CZMRControlGallery* /*pGallery*/,
                                       CZMRControlGalleryItem* /*pItem*/, CRect /*rcItem*/, BOOL /*bEnabled*/,
                                       BOOL /*bHot*/, BOOL /*bPressed*/, BOOL /*bChecked*/)
{
    return FALSE;
}
