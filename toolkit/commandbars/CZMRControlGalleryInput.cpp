// The gallery's hot item and preview, mouse, keyboard, clicks and tooltips.
#include "CZMRControlGallery.h"
#include "CZMRCommandBar.h"
#include "CZMRControlGalleryItem.h"
#include "CZMRControlGalleryItems.h"
#include "CZMRToolTipContext.h"

// ---------------------------------------------------------------- hot item and preview

void CZMRControlGallery::InvalidateItem(int nIndex)
{
    // Without a bar there is no window to repaint, so nothing is invalidated.
    if (!m_pParent)
        return;
    CZMRControlGalleryItems* pItems = GetItems();
    // When IsClipItems is false the whole control is repainted in its bar and the index is not
    // looked at, so even -1 repaints everything.
    if (pItems && !pItems->IsClipItems())
    {
        RepaintInParentBar(FALSE);
        return;
    }
    // On the clipped path an index outside the rows, including -1 for no hot item, repaints
    // nothing.
    if (nIndex < 0 || nIndex >= m_arrRects.GetSize())
        return;
    CRect rc = GetVisibleItemRect(nIndex);
    // Clipped to the items rectangle, so an item scrolled partly out of view does not repaint the
    // borders or the scroll bar.
    rc.IntersectRect(rc, GetItemsRect());
    if (!rc.IsRectEmpty())
        m_pParent->Redraw(&rc, FALSE);
}

CRect CZMRControlGallery::GetVisibleItemRect(int nIndex) const
{
    // The scroll offset is taken off the content rectangle: an item with top 120 and m_nScrollPos
    // 80 gets top 40.
    CRect rc = GetItemRect(nIndex);
    rc.OffsetRect(0, -m_nScrollPos);
    return rc;
}

void CZMRControlGallery::ChangeHotItem(int nIndex, BOOL bKeyboard)
{
    // The old item is repainted to lose its highlight and the new one to gain it; the press is
    // dropped because it belonged to the old item.
    const int nOld = m_nHotItem;
    m_nHotItem = nIndex;
    m_bHideSelection = FALSE;
    m_bItemPressed = FALSE;
    m_bKeyboardSelected = bKeyboard;
    InvalidateItem(nOld);
    InvalidateItem(nIndex);
}

void CZMRControlGallery::CancelPreview()
{
    // Only a running preview is cancelled, so repeated calls send one notification.
    if (!m_bPreview)
        return;
    // Off before the site hears of it: a handler that cancels again sends
    // no second notification.
    m_bPreview = FALSE;
    NotifySite(ZMR_GN_PREVIEWCANCEL);
}

void CZMRControlGallery::OnHotItemChanged()
{
    // Sent after each hot item change made by SetHotItem, ClearHotItem and OnMouseMove.
    NotifySite(ZMR_GN_SELCHANGE);
}

void CZMRControlGallery::SetHotItem(int nIndex)
{
    // A handler of the preview or of the hot item may take the gallery off
    // its bar; the site hears nothing more of a gallery that went.
    CZMRHeldReference<CZMRControlGallery> hold(this);
    // Marked as chosen by the keyboard, so OnMouseMove keeps it while the pointer is off the
    // items.
    ChangeHotItem(nIndex, TRUE);
    EnsureVisible(nIndex);
    // Accessibility child ids start at 1 because child 0 is the control itself, so item n is
    // reported as n + 1.
    if (nIndex != -1 && m_pParent && m_pParent->GetSafeHwnd())
        m_pParent->NotifyAccessibilityEvent(EVENT_OBJECT_FOCUS, m_pParent->GetSafeHwnd(), OBJID_MENU, nIndex + 1);
    if (nIndex != -1)
    {
        // Unlike hover, this path starts a preview at once: the first hot item sends the start,
        // and each hot item, the first included, sends a change.
        if (!m_bPreview)
        {
            m_bPreview = TRUE;
            NotifySite(ZMR_GN_PREVIEWSTART);
        }
        NotifySite(ZMR_GN_PREVIEWCHANGE);
    }
    else
    {
        CancelPreview();
    }
    OnHotItemChanged();
}

void CZMRControlGallery::ClearHotItem()
{
    // A handler of the preview or of the hot item may take the gallery off
    // its bar.
    CZMRHeldReference<CZMRControlGallery> hold(this);
    // The index is kept but hidden, so the pointer returning to the same item shows it again
    // through OnMouseMove's m_bHideSelection test.
    m_bHideSelection = TRUE;
    m_bKeyboardSelected = FALSE;
    InvalidateItem(m_nHotItem);
    if (m_bPreview)
    {
        // The site gets a last change for the hot item and then the cancel; m_bPreview is cleared
        // only after both are sent.
        if (m_nHotItem != -1)
            NotifySite(ZMR_GN_PREVIEWCHANGE);
        NotifySite(ZMR_GN_PREVIEWCANCEL);
        m_bPreview = FALSE;
    }
    OnHotItemChanged();
}

// ---------------------------------------------------------------- mouse

void CZMRControlGallery::OnMouseMove(CPoint point)
{
    // In the icon style the gallery moves as a plain popup button would.
    if (HasIconLayoutStyle())
    {
        CZMRControlPopup::OnMouseMove(point);
        return;
    }
    // A handler of the preview or of the hot item may take the gallery off
    // its bar.
    CZMRHeldReference<CZMRControlGallery> hold(this);
    // The scroll parts hot-track.
    const int nHit = m_pSBTrack ? m_spi.ht : HitTestScrollBar(point);
    if (nHit != m_spi.ht)
    {
        m_spi.ht = nHit;
        RepaintInParentBar(FALSE);
    }

    int nItem = HitTestItem(point);
    // A keyboard-chosen hot item survives the pointer leaving the items. The (-1, -1) point is the
    // exception and clears it.
    if (nItem == -1 && m_bKeyboardSelected && point != CPoint(-1, -1))
        nItem = m_nHotItem;
    // This also shows a hidden hot item again when the pointer comes back onto it.
    if (nItem != m_nHotItem || (nItem != -1 && m_bHideSelection))
    {
        ChangeHotItem(nItem, FALSE);
        if (nItem != -1)
        {
            // During a preview, moving to another item updates the preview at once. Otherwise the
            // bar's hover timer is set for 200 ms, and the preview begins in OnMouseHover.
            if (m_bPreview)
                NotifySite(ZMR_GN_PREVIEWCHANGE);
            else if (m_pParent && m_pParent->GetSafeHwnd())
                m_pParent->SetTimer(ZMR_TIMER_HOVER, 200, nullptr);
        }
        else
        {
            CancelPreview();
        }
        OnHotItemChanged();
    }
    else if (m_bItemPressed && m_nHotItem != -1 && m_ptPressed != CPoint(-1, -1) &&
             (abs(point.x - m_ptPressed.x) > 4 || abs(point.y - m_ptPressed.y) > 4))
    {
        // Moving more than 4 pixels on either axis from where the button went down sends the drag
        // notification. For example, a press at (10, 10) and a move to (15, 10) is 5 > 4.
        // Resetting m_ptPressed to (-1, -1) keeps it from being sent again.
        m_ptPressed = CPoint(-1, -1);
        NotifySite(ZMR_GN_BEGINDRAG);
    }
}

void CZMRControlGallery::OnMouseHover()
{
    CZMRHeldReference<CZMRControlGallery> hold(this);
    // Hover starts a preview only for a shown hot item, while the gallery is selected and no
    // preview runs; the start and the first change are sent together.
    if (m_nHotItem != -1 && !m_bHideSelection && !m_bPreview && GetSelected())
    {
        m_bPreview = TRUE;
        NotifySite(ZMR_GN_PREVIEWSTART);
        NotifySite(ZMR_GN_PREVIEWCHANGE);
    }
    // The popup's own hover handling runs only on bars that open on hover.
    if (m_pParent && m_pParent->IsHoverOpen())
        CZMRControlPopup::OnMouseHover();
}

void CZMRControlGallery::OnClick(BOOL bKeyboard, CPoint point)
{
    if (HasIconLayoutStyle())
    {
        CZMRControlPopup::OnClick(bKeyboard, point);
        return;
    }
    // In customize mode a click clears the bar's popped and hot controls and then begins moving
    // the control.
    if (IsCustomizeMode())
    {
        if (m_pParent)
        {
            m_pParent->SetPoppedControl(-1);
            m_pParent->SetHotControl(-1);
        }
        BeginControlMove(point);
        return;
    }
    // Keyboard clicks do nothing here; Enter is handled in HandleHookedKeyDown.
    if (!GetEnabled() || bKeyboard || !m_pParent)
        return;
    // The handlers of the hot item, of the closed popup and the loop's
    // messages may take the gallery off its bar: it lives until the click
    // is done, and a gallery that went takes the click no further.
    CZMRHeldReference<CZMRControlGallery> hold(this);
    // The move first updates the hot item under the point. Its handlers may take the gallery off
    // its bar, so the parent is checked again after it.
    OnMouseMove(point);
    if (!m_pParent)
        return;
    const int nHit = HitTestScrollBar(point);
    // The popup part of the scroll column opens the full version as the bar's popped control.
    if (nHit == zmrHitScrollPopup)
    {
        m_pParent->SetPoppedControl(m_nIndex);
        return;
    }
    if (nHit != zmrHitScrollNone)
    {
        // The other scroll parts are tracked through the bar, and the call is told whether Shift
        // is held.
        TrackScrollBar(m_pParent, point, &m_spi, ::GetKeyState(VK_SHIFT) < 0);
        return;
    }
    // A press on an item only marks it pressed and records the point. The item executes on button
    // up, and the point is used by the drag test in OnMouseMove.
    if (HitTestItem(point) != -1 && m_nHotItem != -1)
    {
        m_pParent->SetPoppedControl(-1);
        m_bItemPressed = TRUE;
        m_ptPressed = point;
        InvalidateItem(m_nHotItem);
    }
}

void CZMRControlGallery::OnLButtonUp(CPoint point)
{
    if (HasIconLayoutStyle())
    {
        CZMRControlPopup::OnLButtonUp(point);
        return;
    }
    // On a popup bar a shown hot item executes on button up even without a press on it.
    const BOOL bPopupHot =
        m_pParent && m_pParent->GetPosition() == zmrBarPopup && m_nHotItem != -1 && !m_bHideSelection;
    if (!m_bItemPressed && !bPopupHot)
        return;
    m_bItemPressed = FALSE;
    InvalidateItem(m_nHotItem);
    OnExecute();
}

void CZMRControlGallery::OnExecute()
{
    // A handler of the applied preview may take the gallery off its bar.
    CZMRHeldReference<CZMRControlGallery> hold(this);
    // A running preview is applied, not cancelled, before the control executes. The flag is
    // cleared first, so a reentrant call does not apply it twice.
    if (m_bPreview)
    {
        m_bPreview = FALSE;
        NotifySite(ZMR_GN_PREVIEWAPPLY);
    }
    CZMRControlPopup::OnExecute();
}

BOOL CZMRControlGallery::ShowPopup(BOOL bPopup)
{
    // Opening the full version ends the preview shown in place.
    if (bPopup)
        CancelPreview();
    return CZMRControlPopup::ShowPopup(bPopup);
}

BOOL CZMRControlGallery::IsFocused() const
{
    // In the icon style it never reports focus; otherwise focus follows the selection.
    return !HasIconLayoutStyle() && GetSelected() != 0;
}

BOOL CZMRControlGallery::OnSelectionChange(int bSelected)
{
    if (HasIconLayoutStyle())
        return CZMRControlPopup::OnSelectionChange(bSelected);
    // In place the gallery opens nothing when it is selected.
    if (!CZMRControlButton::OnSelectionChange(bSelected))
        return FALSE;
    // On losing the selection, the press, the scroll hot part and the hot item are dropped, and
    // ClearHotItem also cancels any preview.
    if (!bSelected)
    {
        m_bItemPressed = FALSE;
        m_spi.ht = zmrHitScrollNone;
        ClearHotItem();
    }
    else if ((bSelected == 2 || bSelected == 3) && (m_nHotItem == -1 || m_bHideSelection) && !HasPopupBar())
    {
        // With no shown hot item and no popup bar, selection value 2 makes the first item hot and
        // 3 the last.
        const int nItem = GetFirstOrLastItem(bSelected == 2);
        if (nItem != -1)
            SetHotItem(nItem);
    }
    return TRUE;
}

// ---------------------------------------------------------------- keyboard

int CZMRControlGallery::GetFirstOrLastItem(BOOL bFirst) const
{
    const int nCount = int(m_arrRects.GetSize());
    // Starting one step outside the rows makes GetNextItem test index 0 or count - 1 first. With 5
    // rows, the last item is searched from 5 going down, testing 4 first.
    return GetNextItem(bFirst ? -1 : nCount, bFirst ? 1 : -1);
}

int CZMRControlGallery::GetNextItem(int nIndex, int nDirection) const
{
    // Labels are skipped, and walking off either end gives -1.
    for (int i = nIndex + nDirection; i >= 0 && i < m_arrRects.GetSize(); i += nDirection)
        if (!m_arrRects[i].pItem->IsLabel())
            return i;
    return -1;
}

int CZMRControlGallery::GetItemInRow(int nIndex, int nDirection) const
{
    const int i = nIndex + nDirection;
    // Left and right stop at labels, at the ends of the rows and at the edge of a row.
    if (i < 0 || i >= m_arrRects.GetSize() || m_arrRects[i].pItem->IsLabel())
        return -1;
    // Rows end where the next one begins.
    if ((nDirection > 0 && m_arrRects[i].bBeginRow) || (nDirection < 0 && m_arrRects[nIndex].bBeginRow))
        return -1;
    return i;
}

int CZMRControlGallery::GetItemInColumn(int nIndex, int nDirection) const
{
    // nIndex must be a valid row; the keyboard handler passes only a checked hot index.
    const RECT& rcFrom = m_arrRects[nIndex].rcItem;
    for (int i = nIndex + nDirection; i >= 0 && i < m_arrRects.GetSize(); i += nDirection)
    {
        const GALLERYITEM_POSITION& pos = m_arrRects[i];
        // Labels and items in the same row (same top) are passed over. The first item further on
        // whose left edge matches is returned, even when it lies in a row beyond the next one.
        if (pos.pItem->IsLabel() || pos.rcItem.top == rcFrom.top)
            continue;
        if (pos.rcItem.left == rcFrom.left)
            return i;
    }
    return -1;
}

int CZMRControlGallery::GetItemPageAway(int nIndex, int nDirection) const
{
    // One page is the visible height of the items area.
    const int nVisible = GetItemsRect().Height();
    const int nCount = int(m_arrRects.GetSize());
    if (nIndex < 0 || nIndex >= nCount)
        return GetFirstOrLastItem(nDirection < 0);
    const RECT& rcFrom = m_arrRects[nIndex].rcItem;
    if (nDirection < 0)
    {
        // Page Up returns the topmost non-label item less than a page above the start. With a
        // 100-pixel page and the start at top 250, an item at top 140 is too far (110), while one
        // at top 160 is taken (90).
        for (int i = 0; i < nCount; i++)
            if (!m_arrRects[i].pItem->IsLabel() && rcFrom.top - m_arrRects[i].rcItem.top < nVisible)
                return i;
    }
    else
    {
        // Page Down works the same way from the bottom, comparing bottom edges.
        for (int i = nCount - 1; i >= 0; i--)
            if (!m_arrRects[i].pItem->IsLabel() && m_arrRects[i].rcItem.bottom - rcFrom.bottom < nVisible)
                return i;
    }
    return -1;
}

BOOL CZMRControlGallery::HasNeighbourControl(int nDirection) const
{
    if (!m_pParent)
        return FALSE;
    // Hidden controls and controls flagged to skip focus are not counted as neighbours.
    for (int i = m_nIndex + nDirection; i >= 0 && i < m_pParent->GetControlCount(); i += nDirection)
    {
        CZMRControl* pControl = m_pParent->GetControl(i);
        if (pControl->IsVisible() && !(pControl->GetFlags() & zmrFlagSkipFocus))
            return TRUE;
    }
    return FALSE;
}

BOOL CZMRControlGallery::HandleHookedKeyDown(UINT nChar)
{
    CZMRControlGalleryItems* pItems = GetItems();
    if (HasIconLayoutStyle() || !pItems)
        return FALSE;
    // With a full version to drop down and no hot item, only Enter and Space are taken, and they
    // open the popup; other keys go to the bar.
    if (HasPopupBar() && m_nHotItem == -1)
    {
        if ((nChar == VK_RETURN || nChar == VK_SPACE) && m_pParent)
        {
            m_pParent->SetPoppedControl(m_nIndex);
            return TRUE;
        }
        return FALSE;
    }
    // In a right-to-left window left and right are swapped, so the arrows move the way the screen
    // shows.
    if (m_pParent && m_pParent->IsRightToLeftWindow())
    {
        if (nChar == VK_LEFT)
            nChar = VK_RIGHT;
        else if (nChar == VK_RIGHT)
            nChar = VK_LEFT;
    }
    // A hot index outside the current rows is treated as none.
    const int nHot = m_nHotItem >= 0 && m_nHotItem < m_arrRects.GetSize() ? m_nHotItem : -1;
    int nItem = -1;
    switch (nChar)
    {
    case VK_TAB:
    {
        const int nDirection = ::GetKeyState(VK_SHIFT) < 0 ? -1 : 1;
        // Tab walks the items in order across rows. Past either end the key goes back to the bar.
        nItem = nHot == -1 ? GetFirstOrLastItem(nDirection > 0) : GetNextItem(nHot, nDirection);
        if (nItem == -1)
            return FALSE;
        break;
    }
    case VK_RETURN:
        // Enter runs the execution after the hook and still returns FALSE, so the key is not taken
        // here.
        ExecuteAfterHook();
        return FALSE;
    case VK_PRIOR:
    case VK_NEXT:
        nItem = GetItemPageAway(nHot, nChar == VK_PRIOR ? -1 : 1);
        break;
    case VK_HOME:
    case VK_END:
        nItem = GetFirstOrLastItem(nChar == VK_HOME);
        break;
    case VK_LEFT:
    case VK_RIGHT:
    {
        // When fewer than two items fit across, left and right go to the bar. For example, 70
        // pixels is too narrow for 40-pixel items.
        if (GetItemsRect().Width() < 2 * pItems->GetItemSize().cx)
            return FALSE;
        const int nDirection = nChar == VK_LEFT ? -1 : 1;
        nItem = nHot == -1 ? GetFirstOrLastItem(nDirection > 0) : GetItemInRow(nHot, nDirection);
        // At the edge of a row the key is taken and the hot item stays.
        if (nItem == -1)
            return TRUE;
        break;
    }
    case VK_UP:
    case VK_DOWN:
    {
        const int nDirection = nChar == VK_UP ? -1 : 1;
        nItem = nHot == -1 ? GetFirstOrLastItem(nDirection > 0) : GetItemInColumn(nHot, nDirection);
        if (nItem == -1)
        {
            // At the top or bottom, up and down go to a neighbouring control in that direction if
            // there is one. Otherwise they wrap: Down from the last row goes to the first item,
            // and Up from the top goes to the last.
            if (HasNeighbourControl(nDirection))
                return FALSE;
            nItem = GetFirstOrLastItem(nDirection < 0 ? FALSE : TRUE);
        }
        break;
    }
    default:
        return FALSE;
    }
    if (nItem != -1)
        SetHotItem(nItem);
    return TRUE;
}

BOOL CZMRControlGallery::HandleHookedMouseWheel(UINT /*nFlags*/, short zDelta, CPoint /*point*/)
{
    CZMRControlGalleryItems* pItems = GetItems();
    // Any negative delta scrolls down and any positive one scrolls up, by three item heights
    // whatever its size: 20-pixel items move 60 pixels. Without items the height is 0 and the
    // position stays.
    const int cyItem = pItems ? pItems->GetItemSize().cy : 0;
    ScrollTo(zDelta < 0 ? m_nScrollPos + 3 * cyItem : m_nScrollPos - 3 * cyItem);
    return TRUE;
}

// ---------------------------------------------------------------- tooltips

INT_PTR CZMRControlGallery::OnToolHitTest(CPoint point, TOOLINFO* pTI)
{
    // In the icon style or without items, -1 is returned; 0 means the point is not over an item.
    if (HasIconLayoutStyle() || !GetItems())
        return -1;
    CRect rcItem;
    const int nIndex = HitTestItem(point, rcItem);
    CZMRControlGalleryItem* pItem = GetItem(nIndex);
    if (!pItem)
        return 0;
    // The tool id is the item's image index when it has one, and otherwise its command id.
    const INT_PTR nId = pItem->GetImageIndex() >= 0 ? pItem->GetImageIndex() : pItem->GetID();
    // The tool rectangle is clipped to the items area, as the item's repaint is.
    rcItem.IntersectRect(rcItem, GetItemsRect());
    const CString strCaption = pItem->GetCaption();
    const CString strDescription = pItem->GetDescription();
    CZMRToolTipContext::FillInToolInfoEx(pTI, m_pParent ? m_pParent->GetSafeHwnd() : nullptr, rcItem, nId,
                                         strCaption, strCaption, strDescription, GetItems()->GetImageManager());
    return nId;
}
