// The gallery's items, layout, drawing, scrolling, persistence and copy.
#include "CZMRControlGallery.h"
#include "CZMRCommandBar.h"
#include "CZMRControlAction.h"
#include "CZMRControlGalleryItem.h"
#include "CZMRControlGalleryItems.h"
#include "CZMRControlGalleryPaintManager.h"
#include "CZMRControls.h"
#include "CZMRPaintManager.h"
#include "CZMRPopupBar.h"
#include "CZMRPropExchange.h"
#include "CZMRStoredBounds.h"
#include <algorithm>
#include <cmath>

// Lays out the items of the gallery's action as rows, draws them clipped to the items area,
// scrolls them at once or gliding on a bar timer, and saves and copies the gallery's own settings.
// m_arrRects holds one row entry per item, with its unscrolled rectangle and its item pointer, and
// hit testing, drawing and EnsureVisible all read it. RecalcLayout rebuilds it whenever the
// rectangle, the action or the items change, so it must run before any of those readers.
// WatchItems ties the gallery to one items collection at a time, and the hot item is dropped
// whenever its row goes.
IMPLEMENT_SERIAL(CZMRControlGallery, CZMRControlPopup, VERSIONABLE_SCHEMA | 0x21)

namespace
{
// Label rows: 19 pixels high, the next row 20 pixels lower.
const int kLabelHeight = 19;
const int kLabelAdvance = 20;
// Timer period in milliseconds for a glide: each tick moves the scroll position one step, about 25
// ticks a second.
const UINT kSmoothScrollPeriod = 40;
} // namespace

// -1 marks no checked item and no hot item; the scroll position starts at the top.
CZMRControlGallery::CZMRControlGallery()
    : m_nChecked(-1), m_nHotItem(-1), m_bHideSelection(FALSE), m_bItemPressed(FALSE), m_ptPressed(-1, -1),
      m_nScrollPos(0), m_nScrollPosTarget(0), m_dSmoothScrollStep(0), m_nTotalHeight(0), m_bKeyboardSelected(FALSE),
      m_bShowLabels(TRUE), m_bShowScrollBar(TRUE), m_bShowBorders(FALSE), m_rcMargins(0, 0, 0, 0),
      m_bPreview(FALSE), m_bResizable(FALSE), m_pWatchedItems(nullptr)
{
    m_controlType = zmrControlGallery;
    // Default size used by GetSize when the gallery is laid out in place rather than as an icon
    // button.
    m_nWidth = 120;
    m_nHeight = 60;
    m_dwFlags = zmrFlagShowTooltip;
}

CZMRControlGallery::~CZMRControlGallery()
{
    // Going, it tells nobody of the hot item it drops.
    m_nHotItem = -1;
    m_bPreview = FALSE;
    // Because m_nHotItem is already -1, DropRows(0) inside WatchItems finds -1 < 0 and returns
    // without calling ChangeHotItem.
    WatchItems(nullptr);
}

// ---------------------------------------------------------------- items

CZMRControlGalleryItems* CZMRControlGallery::GetItems() const
{
    // An action without items, or with items of another type, gives null, and every item accessor
    // below then gives 0, null or an empty caption.
    return m_pAction ? dynamic_cast<CZMRControlGalleryItems*>(m_pAction->GetItems()) : nullptr;
}

int CZMRControlGallery::GetItemCount() const
{
    CZMRControlGalleryItems* pItems = GetItems();
    return pItems ? pItems->GetItemCount() : 0;
}

CZMRControlGalleryItem* CZMRControlGallery::GetItem(int nIndex) const
{
    CZMRControlGalleryItems* pItems = GetItems();
    return pItems ? pItems->GetItem(nIndex) : nullptr;
}

CString CZMRControlGallery::GetItemCaption(int nIndex) const
{
    CZMRControlGalleryItem* pItem = GetItem(nIndex);
    return pItem ? pItem->GetCaption() : CString();
}

CRect CZMRControlGallery::GetItemRect(int nIndex) const
{
    // Rows exist only after a layout; an index outside them gives an empty rectangle. The
    // rectangle is unscrolled.
    if (nIndex < 0 || nIndex >= m_arrRects.GetSize())
        return CRect(0, 0, 0, 0);
    return CRect(m_arrRects[nIndex].rcItem);
}

// Takes an item id, not an index; Draw compares it with each item's GetID.
void CZMRControlGallery::SetCheckedItem(int nId)
{
    if (m_nChecked == nId)
        return;
    m_nChecked = nId;
    RepaintInParentBar(FALSE);
}

int CZMRControlGallery::HitTestItem(CPoint point, LPRECT lpRect) const
{
    // Gives -1 while disabled or shown as an icon button.
    if (!GetEnabled() || HasIconLayoutStyle())
        return -1;
    const CRect rcItems = GetItemsRect();
    for (int i = 0; i < m_arrRects.GetSize(); i++)
    {
        const GALLERYITEM_POSITION& pos = m_arrRects[i];
        const CRect rcItem = GetVisibleItemRect(i);
        // Rows are laid out top to bottom, so the first row starting at or below the items area
        // ends the search.
        if (rcItem.top >= rcItems.bottom)
            break;
        // Empty rectangles are hidden labels, and labels are never hit even when shown.
        if (rcItem.IsRectEmpty() || !rcItem.PtInRect(point) || (pos.pItem && pos.pItem->IsLabel()))
            continue;
        if (lpRect)
            *lpRect = rcItem;
        return i;
    }
    return -1;
}

int CZMRControlGallery::FindItem(int nStart, LPCTSTR lpszText, BOOL bExact) const
{
    const int nCount = GetItemCount();
    const int nText = lpszText ? int(wcslen(lpszText)) : 0;
    if (nCount == 0 || nText == 0)
        return -1;
    // Searches round from the item after nStart: with nStart 3 and 5 items it checks 4, 0, 1, 2,
    // 3. An out-of-range nStart starts at 0.
    const int nFirst = nStart >= 0 && nStart < nCount ? nStart + 1 : 0;
    for (int k = 0; k < nCount; k++)
    {
        const int i = (nFirst + k) % nCount;
        const CString strCaption = GetItemCaption(i);
        if (bExact)
        {
            if (_wcsicmp(strCaption, lpszText) == 0)
                return i;
        }
        else if (strCaption.GetLength() >= nText &&
                 ::CompareString(LOCALE_SYSTEM_DEFAULT, NORM_IGNORECASE, strCaption, nText, lpszText, nText) ==
                     CSTR_EQUAL)
        {
            return i;
        }
    }
    return -1;
}

// ---------------------------------------------------------------- borders and layout

BOOL CZMRControlGallery::IsFollowedByVisibleControl() const
{
    // Only a borderless gallery in a popup bar with a visible control after it qualifies;
    // GetBorders then adds a 2 pixel gap below.
    if (!m_pParent || m_pParent->GetType() != zmrBarTypePopup || m_bShowBorders)
        return FALSE;
    for (int i = m_nIndex + 1; i < m_pParent->GetControlCount(); i++)
        if (m_pParent->GetControl(i)->IsVisible())
            return TRUE;
    return FALSE;
}

void CZMRControlGallery::GetBorders(CRect& rcBorders) const
{
    // Sums border, scroll column and margins: with borders shown, a scroll bar 17 wide and no
    // margins, the result is 1, 1, 18, 1.
    rcBorders.SetRect(0, 0, 0, 0);
    if (m_bShowBorders)
        rcBorders.SetRect(1, 1, 1, 1);
    if (m_pParent && m_bShowScrollBar)
    {
        CZMRControlGalleryPaintManager* pPaintManager = GetGalleryPaintManager();
        // In a popup bar the scroll buttons take a column of their own width; otherwise a
        // system-width scroll bar is used.
        if (HasPopupBar())
            rcBorders.right += pPaintManager ? pPaintManager->m_cxScrollColumn : 16;
        else
            rcBorders.right += pPaintManager ? pPaintManager->m_cxVScroll : ::GetSystemMetrics(SM_CXVSCROLL);
    }
    if (IsFollowedByVisibleControl())
        rcBorders.bottom += 2;
    rcBorders.left += m_rcMargins.left;
    rcBorders.top += m_rcMargins.top;
    rcBorders.right += m_rcMargins.right;
    rcBorders.bottom += m_rcMargins.bottom;
}

CRect CZMRControlGallery::GetItemsRect() const
{
    CRect rcBorders;
    GetBorders(rcBorders);
    // The area left for items after the borders; layout, scrolling and clipping all measure
    // against it.
    CRect rc = m_rcControl;
    rc.left += rcBorders.left;
    rc.top += rcBorders.top;
    rc.right -= rcBorders.right;
    rc.bottom -= rcBorders.bottom;
    return rc;
}

BOOL CZMRControlGallery::WatchItems(CZMRControlGalleryItems* pItems)
{
    // The same collection keeps its rows and reports no loss.
    if (pItems == m_pWatchedItems)
        return FALSE;
    // Rows are dropped before the switch, so no row keeps an entry of the old collection.
    const BOOL bHotLost = DropRows(0);
    if (m_pWatchedItems)
        m_pWatchedItems->DetachGallery(this);
    m_pWatchedItems = nullptr;
    if (pItems)
    {
        pItems->AttachGallery(this);
        m_pWatchedItems = pItems;
    }
    return bHotLost;
}

// Resizes the rows to nCount and returns TRUE if the hot index fell outside them; the caller then
// calls EndLostHotItem once it is safe. With hot item 4 and nCount 3, the hot item is reset to -1.
BOOL CZMRControlGallery::DropRows(int nCount)
{
    m_arrRects.SetSize(nCount);
    // A hot entry past the end is gone, as if the pointer had left it.
    if (m_nHotItem < nCount)
        return FALSE;
    ChangeHotItem(-1, FALSE);
    return TRUE;
}

void CZMRControlGallery::EndLostHotItem()
{
    // The preview of the lost item ends before the hot change is reported.
    CancelPreview();
    OnHotItemChanged();
}

void CZMRControlGallery::OnItemsChanged()
{
    // A handler of the hot item it loses may take it off its bar.
    CZMRHeldReference<CZMRControlGallery> hold(this);
    // Shown as an icon button or off a bar, the gallery has no rows to lay out.
    if (HasIconLayoutStyle() || !m_pParent)
    {
        // Laid out when it is placed again; the rows are stale until then.
        if (DropRows(0))
            EndLostHotItem();
        return;
    }
    RecalcLayout();
    RepaintInParentBar(FALSE);
}

void CZMRControlGallery::OnItemsDestroyed()
{
    // A handler of the hot item it loses may take it off its bar.
    CZMRHeldReference<CZMRControlGallery> hold(this);
    const BOOL bHotLost = DropRows(0);
    // The collection is going away, so it is forgotten without DetachGallery.
    m_pWatchedItems = nullptr;
    if (bHotLost)
        EndLostHotItem();
}

// Flows items left to right, wrapping to a new row when the next one would pass the right edge; a
// shown label takes a full-width row of its own.
void CZMRControlGallery::RecalcLayout()
{
    if (HasIconLayoutStyle() || !m_pParent)
        return;
    CZMRControlGalleryItems* pItems = GetItems();
    BOOL bHotLost = WatchItems(pItems);
    const int nCount = pItems ? pItems->GetItemCount() : 0;
    // An item removed before the hot one moves another item under its index:
    // the hot item is gone as surely as if it had been removed itself. Only
    // the entries' addresses are compared; a let-go one is never read.
    if (m_nHotItem >= 0 && m_nHotItem < m_arrRects.GetSize() && m_nHotItem < nCount &&
        m_arrRects[m_nHotItem].pItem != pItems->GetItem(m_nHotItem))
        bHotLost |= DropRows(m_nHotItem);
    bHotLost |= DropRows(nCount);
    // Every row takes its entry before any is measured: no row keeps an
    // entry the items let go of.
    for (int i = 0; i < nCount; i++)
        m_arrRects[i].pItem = pItems->GetItem(i);
    const CRect rcItems = GetItemsRect();

    int x = rcItems.left, y = rcItems.top;
    int nRowHeight = 0;
    int nBottom = rcItems.top;
    BOOL bRowOpen = FALSE;
    for (int i = 0; i < nCount; i++)
    {
        GALLERYITEM_POSITION& pos = m_arrRects[i];
        pos.bBeginRow = FALSE;
        // Labels close any open row first, so the next item starts a new row under the label.
        if (pos.pItem->IsLabel())
        {
            if (!m_bShowLabels)
            {
                ::SetRectEmpty(&pos.rcItem);
                continue;
            }
            if (bRowOpen)
                y += nRowHeight;
            ::SetRect(&pos.rcItem, rcItems.left, y, rcItems.right, y + kLabelHeight);
            pos.bBeginRow = TRUE;
            nBottom = y + kLabelHeight;
            y += kLabelAdvance;
            x = rcItems.left;
            nRowHeight = 0;
            bRowOpen = FALSE;
            continue;
        }
        CSize sz = pos.pItem->GetSize(this);
        // An item of width 0 fills the whole row.
        if (sz.cx == 0)
            sz.cx = rcItems.Width();
        // An item wider than the area on an empty row still goes there, alone, instead of wrapping
        // again and again.
        if (bRowOpen && x + sz.cx > rcItems.right)
        {
            // Worked case: area width 100 with items 40 by 30. The first two reach x 80; the third
            // would end at 120, so y grows by 30 and x returns to the left.
            y += nRowHeight;
            x = rcItems.left;
            nRowHeight = 0;
            bRowOpen = FALSE;
        }
        pos.bBeginRow = !bRowOpen;
        ::SetRect(&pos.rcItem, x, y, x + sz.cx, y + sz.cy);
        x += sz.cx;
        nRowHeight = std::max(nRowHeight, int(sz.cy));
        nBottom = std::max(nBottom, y + nRowHeight);
        bRowOpen = TRUE;
    }
    // Clamps the scroll position when the content shrank: with total 200 and visible 60, a
    // position of 150 becomes 140.
    m_nTotalHeight = nBottom - rcItems.top;
    if (m_nScrollPos > m_nTotalHeight - rcItems.Height())
        m_nScrollPos = std::max(0, m_nTotalHeight - rcItems.Height());
    UpdateScrollBar();
    // Told only now: a handler that changes the items or lays the gallery
    // out again finds every row laid out.
    if (bHotLost)
        EndLostHotItem();
}

void CZMRControlGallery::SetRect(CRect rcControl)
{
    // An unchanged rectangle skips the layout.
    if (rcControl == m_rcControl)
        return;
    CZMRControlPopup::SetRect(rcControl);
    RecalcLayout();
}

void CZMRControlGallery::SetAction(CZMRControlAction* pAction)
{
    CZMRControlPopup::SetAction(pAction);
    RecalcLayout();
}

void CZMRControlGallery::OnActionChanged(int nProperty)
{
    CZMRControlPopup::OnActionChanged(nProperty);
    if (nProperty == zmrActionItems)
        OnItemsChanged();
}

// ---------------------------------------------------------------- size

CSize CZMRControlGallery::GetSize(CDC* pDC)
{
    // With its own size set to zero, the base class measures it as a button; the size is restored
    // afterwards.
    if (HasIconLayoutStyle())
    {
        // As a button: its own size stands aside.
        const int nWidth = m_nWidth, nHeight = m_nHeight;
        m_nWidth = m_nHeight = 0;
        const CSize sz = CZMRControlPopup::GetSize(pDC);
        m_nWidth = nWidth;
        m_nHeight = nHeight;
        return sz;
    }
    // A resizable gallery is never narrower than its minimum width.
    const int cx = m_bResizable ? std::max(m_nWidth, GetResizeMinWidth()) : m_nWidth;
    return CSize(cx, m_nHeight);
}

BOOL CZMRControlGallery::IsWidthAdjustable() const
{
    if (HasIconLayoutStyle() || !GetItems())
        return FALSE;
    return m_bResizable;
}

int CZMRControlGallery::GetResizeMinWidth() const
{
    CZMRControlGalleryItems* pItems = GetItems();
    if (!pItems)
        return 0;
    CZMRPopupBar* pPopup = DYNAMIC_DOWNCAST(CZMRPopupBar, m_pParent);
    CZMRControl* pOpener = pPopup ? pPopup->GetControlPopup() : nullptr;
    // In a popup opened by another gallery, the minimum width is the opener's width.
    if (pOpener && pOpener->GetType() == zmrControlGallery)
        return pOpener->GetRect().Width();
    CRect rcBorders;
    GetBorders(rcBorders);
    // Otherwise it is one item's width, at least 16, plus the side borders.
    return std::max(16, int(pItems->GetItemSize().cx)) + int(rcBorders.left + rcBorders.right);
}

int CZMRControlGallery::GetResizeMinHeight() const
{
    CZMRControlGalleryItems* pItems = GetItems();
    if (!pItems)
        return 0;
    CRect rcBorders;
    GetBorders(rcBorders);
    // At least 32 pixels, or one item's height plus the top and bottom borders.
    return std::max(32, int(pItems->GetItemSize().cy + rcBorders.top + rcBorders.bottom));
}

void CZMRControlGallery::AdjustAvoidRect(CRect& rcAvoid, BOOL bVertical)
{
    if (HasIconLayoutStyle())
    {
        CZMRControlPopup::AdjustAvoidRect(rcAvoid, bVertical);
        return;
    }
    // The popup of an in-place gallery covers it from its corner.
    rcAvoid.SetRect(m_rcControl.left - 1, m_rcControl.top - 1, m_rcControl.left - 1, m_rcControl.top - 1);
}

// ---------------------------------------------------------------- drawing

CZMRControlGalleryPaintManager* CZMRControlGallery::GetGalleryPaintManager() const
{
    CZMRPaintManager* pPaintManager = GetPaintManager();
    return pPaintManager ? pPaintManager->m_pGalleryPaintManager : nullptr;
}

CZMRScrollBarPaintManager* CZMRControlGallery::GetScrollBarPaintManager() const
{
    return GetGalleryPaintManager();
}

void CZMRControlGallery::DrawBackground(CDC* pDC)
{
    if (CZMRControlGalleryPaintManager* pPaintManager = GetGalleryPaintManager())
        pPaintManager->FillControl(pDC, this, m_rcControl);
}

void CZMRControlGallery::Draw(CDC* pDC)
{
    if (HasIconLayoutStyle())
    {
        CZMRControlPopup::Draw(pDC);
        return;
    }
    DrawBackground(pDC);
    CZMRControlGalleryItems* pItems = GetItems();
    const CRect rcItems = GetItemsRect();
    if (pItems)
    {
        // The clip is saved and restored, so items cut at the area's edges do not paint over the
        // borders or the scroll bar.
        const int nSaved = pDC->SaveDC();
        pDC->IntersectClipRect(rcItems);
        const BOOL bEnabled = GetEnabled();
        for (int i = 0; i < m_arrRects.GetSize(); i++)
        {
            const GALLERYITEM_POSITION& pos = m_arrRects[i];
            const CRect rcItem = GetVisibleItemRect(i);
            if (rcItem.top >= rcItems.bottom)
                break;
            // Rows scrolled fully above the area and hidden labels are skipped.
            if (rcItem.IsRectEmpty() || rcItem.bottom <= rcItems.top)
                continue;
            // m_bHideSelection suppresses the hot and pressed look without changing m_nHotItem.
            const BOOL bHot = i == m_nHotItem && !m_bHideSelection;
            const BOOL bPressed = bHot && m_bItemPressed;
            const BOOL bChecked = pos.pItem->GetID() == m_nChecked;
            // The items collection may draw an item itself; only when it returns FALSE does the
            // item draw itself.
            if (!pItems->DrawItem(pDC, this, pos.pItem, rcItem, bEnabled, bHot, bPressed, bChecked))
                pos.pItem->Draw(pDC, this, rcItem, bEnabled, bHot, bPressed, bChecked);
        }
        pDC->RestoreDC(nSaved);
    }
    if (m_bShowScrollBar && m_pParent)
    {
        CZMRControlGalleryPaintManager* pPaintManager = GetGalleryPaintManager();
        // Scroll buttons in a popup-capable gallery, a full scroll bar otherwise.
        if (pPaintManager && HasPopupBar())
            pPaintManager->DrawScrollButtons(pDC, this);
        else if (pPaintManager)
            pPaintManager->DrawScrollBar(pDC, this);
    }
}

// ---------------------------------------------------------------- the scroll bar

BOOL CZMRControlGallery::IsScrollBarEnabled() const
{
    return GetEnabled();
}

CWnd* CZMRControlGallery::GetScrollParentWindow() const
{
    return m_pParent;
}

CRect CZMRControlGallery::GetScrollBarRect()
{
    if (!m_bShowScrollBar || !m_pParent)
        return CRect(0, 0, 0, 0);
    CZMRControlGalleryPaintManager* pPaintManager = GetGalleryPaintManager();
    // The same widths as GetBorders, so the bar sits exactly in the space reserved there.
    const int cx = HasPopupBar() ? (pPaintManager ? pPaintManager->m_cxScrollColumn : 16)
                                 : (pPaintManager ? pPaintManager->m_cxVScroll : ::GetSystemMetrics(SM_CXVSCROLL));
    CRect rc = m_rcControl;
    if (m_bShowBorders)
        rc.DeflateRect(1, 1);
    rc.left = rc.right - cx;
    return rc;
}

void CZMRControlGallery::GetScrollInfo(SCROLLINFO* psi)
{
    psi->nMin = 0;
    // With total 200 and visible 60, the range is 0 to 199 with a page of 60, so the position ends
    // at 140.
    psi->nMax = m_nTotalHeight - 1;
    psi->nPage = UINT(std::max(0, GetItemsRect().Height()));
    psi->nPos = m_nScrollPos;
    psi->nTrackPos = m_nScrollPos;
}

void CZMRControlGallery::CalcScrollBarLayout(CRect rc, SCROLLBARPOSINFO* pSBInfo, SCROLLINFO* pSI)
{
    if (!HasPopupBar())
    {
        CZMRScrollBase::CalcScrollBarLayout(rc, pSBInfo, pSI);
        return;
    }
    // Up and down buttons on top of the popup button, no thumb.
    CZMRControlGalleryPaintManager* pPaintManager = GetGalleryPaintManager();
    // Default button heights apply when no gallery paint manager is present.
    const int cyUp = pPaintManager ? pPaintManager->m_cyUpButton : 19;
    const int cyDown = pPaintManager ? pPaintManager->m_cyDownButton : 19;
    pSBInfo->rc = rc;
    pSBInfo->fVert = TRUE;
    pSBInfo->nMin = pSI->nMin;
    pSBInfo->nMax = pSI->nMax;
    pSBInfo->nPage = int(pSI->nPage);
    pSBInfo->nPos = pSI->nPos;
    pSBInfo->pxTop = rc.top;
    pSBInfo->pxBottom = rc.bottom;
    pSBInfo->pxLeft = rc.left;
    pSBInfo->pxRight = rc.right;
    pSBInfo->pxUpArrow = std::min(int(rc.bottom), int(rc.top) + cyUp);
    pSBInfo->pxDownArrow = pSBInfo->pxUpArrow;
    pSBInfo->pxPopup = std::min(int(rc.bottom), pSBInfo->pxUpArrow + cyDown);
    // There is no track, so the thumb and the track collapse onto the line between the up and down
    // buttons.
    pSBInfo->pxMin = pSBInfo->pxThumbTop = pSBInfo->pxThumbBottom = pSBInfo->pxUpArrow;
    pSBInfo->cpx = 0;
    pSBInfo->cpxThumb = 0;
}

void CZMRControlGallery::RedrawScrollBar()
{
    // The whole control is redrawn, because the scroll column lies inside its rectangle.
    if (m_pParent)
        m_pParent->Redraw(&m_rcControl, FALSE);
}

BOOL CZMRControlGallery::IsScrollButtonEnabled(BOOL bUp) const
{
    if (!GetEnabled())
        return FALSE;
    if (bUp)
        return m_nScrollPos > 0;
    // Down stays enabled while more content lies below the visible area.
    return m_nScrollPos < m_nTotalHeight - GetItemsRect().Height();
}

// ---------------------------------------------------------------- scrolling

void CZMRControlGallery::ScrollTo(int nPos)
{
    const int nVisible = GetItemsRect().Height();
    // Clamps the position to 0 through total minus visible; content shorter than the area gives a
    // negative upper bound, and the max makes it 0.
    nPos = std::max(0, std::min(nPos, m_nTotalHeight - nVisible));
    if (m_bSmoothScrolling)
    {
        // A direct scroll cancels any glide still running.
        m_bSmoothScrolling = FALSE;
        StopSmoothScrollTimer();
    }
    if (nPos == m_nScrollPos)
        return;
    m_nScrollPos = nPos;
    RecalcLayout();
    RepaintInParentBar(FALSE);
}

void CZMRControlGallery::StopSmoothScrollTimer()
{
    // Other galleries of the bar may still glide on the same timer.
    if (m_pParent && m_pParent->GetSafeHwnd() && !m_pParent->HasSmoothScrollingControl())
        m_pParent->KillTimer(ZMR_TIMER_SMOOTHSCROLL);
}

void CZMRControlGallery::SmoothScrollTo(int nPos)
{
    const int nVisible = GetItemsRect().Height();
    // The target is clamped as in ScrollTo.
    nPos = std::max(0, std::min(nPos, m_nTotalHeight - nVisible));
    // Asking again for the target of a running glide changes nothing.
    if (m_bSmoothScrolling && m_nScrollPosTarget == nPos)
        return;
    if (!m_bSmoothScrolling && nPos == m_nScrollPos)
        return;
    m_nScrollPosTarget = nPos;
    // Step is an eighth of the distance for a long repeat delay, a third otherwise: from 0 to 80
    // with delay 250 it is 10. A step below one pixel becomes ±1.
    double dStep = (nPos - m_nScrollPos) / (m_nRepeatDelay > 200 ? 8.0 : 3.0);
    if (dStep > -1 && dStep < 1)
        dStep = nPos >= m_nScrollPos ? 1 : -1;
    m_dSmoothScrollStep = dStep;
    m_bSmoothScrolling = TRUE;
    if (m_pParent && m_pParent->GetSafeHwnd())
        m_pParent->SetTimer(ZMR_TIMER_SMOOTHSCROLL, kSmoothScrollPeriod, nullptr);
    UpdateScrollBar();
}

void CZMRControlGallery::OnSmoothScrollTimer()
{
    if (!m_bSmoothScrolling)
    {
        StopSmoothScrollTimer();
        return;
    }
    // Both ways: the step is compared by its size, so a scroll up does not
    // jump to its end at once.
    const int nRemaining = m_nScrollPosTarget - m_nScrollPos;
    if (abs(nRemaining) > std::fabs(m_dSmoothScrollStep))
    {
        m_nScrollPos += int(m_dSmoothScrollStep);
    }
    else
    {
        m_nScrollPos = m_nScrollPosTarget;
        m_bSmoothScrolling = FALSE;
        StopSmoothScrollTimer();
    }
    RecalcLayout();
    RepaintInParentBar(FALSE);
    // Painting at once keeps the glide visible even when paint messages would otherwise be
    // delayed.
    if (m_pParent && m_pParent->GetSafeHwnd())
        m_pParent->UpdateWindow();
}

void CZMRControlGallery::DoScroll(int cmd, int pos)
{
    CZMRControlGalleryItems* pItems = GetItems();
    // One line is one item's height; without items a line step moves nothing.
    const int cyItem = pItems ? pItems->GetItemSize().cy : 0;
    const int nVisible = GetItemsRect().Height();
    // Line steps of a gallery with scroll buttons glide; they start from
    // where a glide already heads.
    const int nFrom = m_bSmoothScrolling ? m_nScrollPosTarget : m_nScrollPos;
    switch (cmd)
    {
    case SB_LINEUP:
    case SB_LINEDOWN:
    {
        const int nTo = cmd == SB_LINEUP ? nFrom - cyItem : nFrom + cyItem;
        if (HasPopupBar())
            SmoothScrollTo(nTo);
        else
            ScrollTo(nTo);
        return;
    }
    // Page steps move by the visible height and cancel any glide.
    case SB_PAGEUP:
        ScrollTo(m_nScrollPos - nVisible);
        return;
    case SB_PAGEDOWN:
        ScrollTo(m_nScrollPos + nVisible);
        return;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
        ScrollTo(pos);
        return;
    case SB_TOP:
        ScrollTo(0);
        return;
    case SB_BOTTOM:
        // ScrollTo clamps this to the last position.
        ScrollTo(m_nTotalHeight);
        return;
    case SB_ENDSCROLL:
        // A glide runs on to its target.
        if (!m_bSmoothScrolling)
            ScrollTo(m_nScrollPos);
        return;
    }
}

// Item positions are measured from the items area top, the same frame as m_nScrollPos, so they
// compare directly.
void CZMRControlGallery::EnsureVisible(int nIndex)
{
    if (nIndex < 0 || nIndex >= m_arrRects.GetSize())
        return;
    const CRect rcItems = GetItemsRect();
    const CRect rcItem(m_arrRects[nIndex].rcItem);
    const int nTop = rcItem.top - rcItems.top;
    const int nBottom = rcItem.bottom - rcItems.top;
    const int nVisible = rcItems.Height();
    if (nTop < m_nScrollPos)
    {
        int nTo = nTop;
        if (m_bShowLabels)
        {
            // The label of the item's group too, when the group fits.
            for (int i = nIndex - 1; i >= 0; i--)
            {
                const GALLERYITEM_POSITION& pos = m_arrRects[i];
                if (!pos.pItem->IsLabel())
                    continue;
                const int nLabelTop = pos.rcItem.top - rcItems.top;
                // The group's nearest preceding label is brought in only if everything from the
                // label to the item's bottom fits in the visible height.
                if (nBottom - nLabelTop <= nVisible)
                    nTo = nLabelTop;
                break;
            }
        }
        ScrollTo(nTo);
    }
    else if (nBottom > m_nScrollPos + nVisible)
    {
        // An item below the visible area is scrolled up until its bottom meets the bottom edge.
        ScrollTo(nBottom - nVisible);
    }
}

void CZMRControlGallery::ScrollToItem(int nIndex)
{
    EnsureVisible(nIndex);
}

// ---------------------------------------------------------------- persistence and copy

void CZMRControlGallery::DoPropExchange(CZMRPropExchange* pPX)
{
    CZMRControlPopup::DoPropExchange(pPX);
    if (!pPX)
        return;
    PropExchangeBool(pPX, L"ShowLabels", &m_bShowLabels, TRUE);
    PropExchangeBool(pPX, L"ShowBorders", &m_bShowBorders, TRUE);
    PropExchangeBool(pPX, L"ShowScrollBar", &m_bShowScrollBar, TRUE);
    CZMRStoredBounds::ExchangeLengths(pPX, L"GalleryMargin", &m_rcMargins, CRect(0, 0, 0, 0));
    // The resizable flag is exchanged only with a schema above 23.
    if (pPX->GetSchema() > 23)
        PropExchangeInt(pPX, L"Resizable", &m_bResizable, 0);
}

void CZMRControlGallery::Copy(CZMRControl* pControl, BOOL bRecursive)
{
    // Copies the base settings first; the gallery settings follow only when the source is a
    // gallery too.
    CZMRControlPopup::Copy(pControl, bRecursive);
    CZMRControlGallery* pOther = DYNAMIC_DOWNCAST(CZMRControlGallery, pControl);
    if (!pOther)
        return;
    m_bShowLabels = pOther->m_bShowLabels;
    m_bShowBorders = pOther->m_bShowBorders;
    m_bShowScrollBar = pOther->m_bShowScrollBar;
    m_rcMargins = pOther->m_rcMargins;
    m_bResizable = pOther->m_bResizable;
}
