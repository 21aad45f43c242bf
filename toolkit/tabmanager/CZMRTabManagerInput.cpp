// The tab strip's input: hit tests, keyboard navigation, hot tracking, the
// mouse-down entry point with its press and reorder loops, and tooltips.
#include "CZMRTabManager.h"
#include "CZMRTabManagerItem.h"
#include "CZMRTabManagerNavigateButton.h"
#include "CZMRTabPaintManager.h"
#include "CZMRTabPaintManagerAppearanceSet.h"
#include "CZMRDrawHelpers.h"
#include "CZMRToolTipContext.h"
#include "ZMRTabCaptureLoop.h"
#include "CZMRTabLifeWatch.h"
#include <vector>

// ------------------------------------------------------------ hit tests

CZMRTabManagerItem* CZMRTabManager::HitTest(CPoint point) const
{
    // Returns the first enabled, visible item in array order whose rect holds the point. A
    // disabled or hidden item is skipped, so a later item overlapping it can still match.
    if (!m_rcControl.PtInRect(point))
        return nullptr;
    if (!m_rcHeader.IsRectEmpty() && !m_rcHeader.PtInRect(point))
        return nullptr;
    for (INT_PTR i = 0; i < m_arrItems.GetSize(); i++)
    {
        CZMRTabManagerItem* pItem = m_arrItems[i];
        if (pItem->GetRect().PtInRect(point) && pItem->IsEnabled() && pItem->IsVisible())
            return pItem;
    }
    return nullptr;
}

namespace
{
// bHit turns true on any rect holding the point, enabled or not, so a null return with bHit true
// means a disabled button was hit. *pnIndex is written only for an enabled hit, as the button's
// index in its own array.
CZMRTabManagerNavigateButton* HitButtonIn(const CZMRTabManagerNavigateButtonArray& arrButtons, CPoint point,
                                          int* pnIndex, bool& bHit)
{
    for (INT_PTR i = 0; i < arrButtons.GetSize(); i++)
    {
        CZMRTabManagerNavigateButton* pButton = arrButtons[i];
        if (!pButton->GetRect().PtInRect(point))
            continue;
        bHit = true;
        if (!pButton->IsEnabled())
            return nullptr;
        if (pnIndex)
            *pnIndex = (int)i;
        return pButton;
    }
    return nullptr;
}
}

CZMRTabManagerNavigateButton* CZMRTabManager::NavigateButtonHitTest(CPoint point, BOOL bStripButtonsOnly,
                                                                    int* pnIndex) const
{
    bool bHit = false;
    CZMRTabManagerNavigateButton* pButton = HitButtonIn(m_arrNavigateButtons, point, pnIndex, bHit);
    // A hit on a strip button, even a disabled one, ends the search, so a tab's button lying under
    // it is never reached.
    if (bHit || bStripButtonsOnly)
        return pButton;
    // Tab buttons are searched only in the tab that HitTest returns, so the buttons of a disabled
    // or hidden tab never hit.
    CZMRTabManagerItem* pItem = HitTest(point);
    if (!pItem)
        return nullptr;
    return HitButtonIn(pItem->GetNavigateButtons(), point, pnIndex, bHit);
}

// ------------------------------------------------------------ keyboard

BOOL CZMRTabManager::HandleKeyNavigation(CWnd* pWnd, UINT nChar)
{
    if (GetItemCount() == 0)
        return FALSE;
    CZMRDrawHelpers::SwapArrowKeyForRTL(pWnd, nChar);
    const BOOL bHorizontal = IsHorizontal();
    const int nSelected = GetCurSel();
    switch (nChar)
    {
    // Home and End start one step outside the range, at -1 and at GetItemCount(), and step inward
    // from that end.
    case VK_HOME:
        ClickItem(StepToUsableItem(-1, +1));
        return TRUE;
    case VK_END:
        ClickItem(StepToUsableItem(GetItemCount(), -1));
        return TRUE;
    case VK_LEFT:
    case VK_UP:
        // Left acts only in a horizontal strip and Up only in a vertical one: Up in a horizontal
        // strip tests (false)==(true) and fails. The key still counts as handled, as it does at
        // the first item.
        if ((nChar == VK_LEFT) == (bHorizontal != FALSE) && m_pSelectedItem && nSelected > 0)
            ClickItem(StepToUsableItem(nSelected, -1));
        return TRUE;
    case VK_RIGHT:
    case VK_DOWN:
        if ((nChar == VK_RIGHT) == (bHorizontal != FALSE) && m_pSelectedItem && nSelected < GetItemCount() - 1)
            ClickItem(StepToUsableItem(nSelected, +1));
        return TRUE;
    default:
        return FALSE;
    }
}

// ------------------------------------------------------------ hot tracking

BOOL CZMRTabManager::IsHotTracking() const
{
    CZMRTabPaintManager* pPaintManager = GetPaintManager();
    return pPaintManager && pPaintManager->m_bHotTracking;
}

void CZMRTabManager::RedrawItem(CZMRTabManagerItem* pItem, BOOL bNow)
{
    CZMRTabPaintManager* pPaintManager = GetPaintManager();
    // The appearance set's paint rect for the tab is what gets redrawn; the item rect is used only
    // when there is no paint manager.
    CRect rc = pPaintManager ? pPaintManager->GetAppearanceSet()->GetTabPaintRect(pItem) : pItem->GetRect();
    RedrawControl(rc, bNow);
}

namespace
{
void RequestMouseLeave(CWnd* pWnd)
{
    if (!pWnd || !pWnd->GetSafeHwnd())
        return;
    // One WM_MOUSELEAVE is requested, so hot state can be cleared when the pointer leaves the
    // window.
    TRACKMOUSEEVENT tme = { sizeof(TRACKMOUSEEVENT), TME_LEAVE, pWnd->GetSafeHwnd(), 0 };
    ::TrackMouseEvent(&tme);
}
}

void CZMRTabManager::TrackHotItem(CWnd* pWnd, CPoint point)
{
    // While the top owner is not in the foreground or the mouse is locked, only the hot item is
    // cleared; the hot button keeps its state.
    if (!CZMRDrawHelpers::IsTopOwnerForeground(pWnd ? pWnd->GetSafeHwnd() : nullptr) || IsMouseLocked())
    {
        if (m_pHotItem)
        {
            CZMRTabManagerItem* pOld = m_pHotItem;
            m_pHotItem = nullptr;
            RedrawItem(pOld, TRUE);
        }
        return;
    }
    if (IsHotTracking())
    {
        CZMRTabManagerItem* pItem = HitTest(point);
        if (pItem != m_pHotItem)
        {
            if (m_pHotItem)
                RedrawItem(m_pHotItem, TRUE);
            m_pHotItem = pItem;
            if (pItem)
            {
                RedrawItem(pItem, FALSE);
                RequestMouseLeave(pWnd);
            }
        }
    }
    CZMRTabManagerNavigateButton* pButton = NavigateButtonHitTest(point);
    if (pButton != m_pHotButton)
    {
        if (m_pHotButton)
            RedrawControl(m_pHotButton->GetRect(), TRUE);
        m_pHotButton = pButton;
        if (pButton)
        {
            RedrawControl(pButton->GetRect(), FALSE);
            RequestMouseLeave(pWnd);
        }
    }
}

// ------------------------------------------------------------ mouse-down

CWnd* CZMRTabManager::LiveWindow(CWnd* pWnd, HWND hWnd)
{
    // Returns pWnd only while its handle still names a window; hWnd must be read before anything
    // that might destroy the window.
    return hWnd && ::IsWindow(hWnd) ? pWnd : nullptr;
}

BOOL CZMRTabManager::HandleHeaderClick(CWnd* pWnd, CPoint point, BOOL bButtonsOnly)
{
    if (CZMRTabManagerNavigateButton* pButton = NavigateButtonHitTest(point))
    {
        pButton->RunClickLoop(pWnd, point);
        return TRUE;
    }
    if (bButtonsOnly)
        return FALSE;
    CZMRTabManagerItem* pItem = HitTest(point);
    if (!pItem)
        return FALSE;
    {
        // The host's veto may take the item out of the strip, or the strip away.
        CZMRTabLoopHold hold(pItem);
        CZMRTabLifeWatch watch(m_pLifeWatches);
        if (!ConfirmItemClick(pItem))
            return FALSE;
        if (watch.IsGone() || !HoldsItem(pItem))
            return TRUE;
    }
    // When reordering is allowed, the press becomes a drag. Otherwise the tab is selected at once
    // if there is no paint manager or m_bSelectOnPress is set, and on a release inside it if not.
    if (CanReorderItems())
        DragToNewPosition(pWnd, point, pItem);
    else if (!GetPaintManager() || GetPaintManager()->m_bSelectOnPress)
        OnItemClick(pItem);
    else
        TrackItemPress(pWnd, point, pItem);
    return TRUE;
}

void CZMRTabManager::TrackItemPress(CWnd* pWnd, CPoint point, CZMRTabManagerItem* pItem)
{
    // An item that leaves the strip during the press ends it without a
    // click; a strip that goes with its host ends it at once.
    CZMRTabLoopHold hold(pItem);
    CZMRTabLifeWatch watch(m_pLifeWatches);
    const BOOL bHotTracking = IsHotTracking();
    if (bHotTracking)
        m_pHotItem = pItem;
    // Set before Reposition, so whatever the layout runs already sees the tab pressed.
    m_pPressedItem = pItem;
    // The host's layout may run the program (a child told of its place),
    // whose handler may take the strip, or the window, away.
    const HWND hWnd = pWnd->GetSafeHwnd();
    Reposition();
    if (watch.IsGone())
        return;
    if (CWnd* pLive = LiveWindow(pWnd, hWnd))
        pLive->SetCapture();

    BOOL bClick = FALSE;
    BOOL bInside = pItem->GetRect().PtInRect(point);
    MSG msg;
    bool bLoop = true;
    // Each pass checks again that the strip still lives, that the tab is still in it and that the
    // capture is still ours.
    while (bLoop && !watch.IsGone() && HoldsItem(pItem) && ::GetCapture() == hWnd && TakeTabLoopMessage(msg))
    {
        const ZMRTabLoopStep step = SortTabLoopMessage(msg, hWnd);
        if (watch.IsGone())
            break;
        switch (step)
        {
        case tabLoopCancel:
            bLoop = false;
            break;
        case tabLoopRelease:
            point = TabLoopPoint(msg);
            // Inside is judged at the release point: a press dragged off the tab and released
            // outside gives no click.
            bInside = pItem->GetRect().PtInRect(point);
            bClick = TRUE;
            bLoop = false;
            break;
        case tabLoopMove:
        {
            point = TabLoopPoint(msg);
            const BOOL bNowInside = pItem->GetRect().PtInRect(point);
            // Only crossing the tab's edge changes anything; the hot item follows the pointer, so
            // the tab shows whether a release would click.
            if (bNowInside != bInside)
            {
                bInside = bNowInside;
                if (bHotTracking)
                {
                    m_pHotItem = bInside ? pItem : nullptr;
                    RedrawItem(pItem, TRUE);
                }
            }
            break;
        }
        default:
            break;
        }
    }

    // The capture is released only if this window still holds it; another window's capture is left
    // alone.
    if (::GetCapture() == hWnd)
        ::ReleaseCapture();
    if (watch.IsGone())
        return;
    m_pPressedItem = nullptr;
    TrackHotItem(LiveWindow(pWnd, hWnd), point);
    RedrawControl(nullptr, FALSE);
    // The click comes last, after the press state is cleared, and only while the tab is still in
    // the strip.
    if (bClick && bInside && HoldsItem(pItem))
        OnItemClick(pItem);
}

// ------------------------------------------------------------ reorder

void CZMRTabManager::DragToNewPosition(CWnd* pWnd, CPoint point, CZMRTabManagerItem* pItem)
{
    // The dragged item and the selection to give back may both leave the
    // strip during the drag: the dragged item gone ends it, and nothing gone
    // is selected again.
    CZMRTabLoopHold hold(pItem);
    CZMRTabLifeWatch watch(m_pLifeWatches);
    // The selection from before the drag is held so it can be restored. The dragged tab is made
    // selected directly, without OnItemClick, so it shows as selected while it moves.
    CZMRTabManagerItem* pOldSelected = GetSelectedItemInStrip();
    CZMRTabLoopHold holdOld(pOldSelected);
    m_pSelectedItem = pItem;
    if (IsHotTracking())
        m_pHotItem = pItem;
    // The host's layout may run the program, whose handler may take the
    // strip, or the window, away.
    const HWND hWnd = pWnd->GetSafeHwnd();
    Reposition();
    if (watch.IsGone())
        return;

    // The places as they stand now stay the drop targets for the whole drag.
    std::vector<CRect> places;
    for (INT_PTR i = 0; i < m_arrItems.GetSize(); i++)
        places.push_back(m_arrItems[i]->GetRect());

    if (CWnd* pLive = LiveWindow(pWnd, hWnd))
        pLive->SetCapture();
    MSG msg;
    bool bLoop = true;
    while (bLoop && !watch.IsGone() && HoldsItem(pItem) && ::GetCapture() == hWnd && TakeTabLoopMessage(msg))
    {
        const ZMRTabLoopStep step = SortTabLoopMessage(msg, hWnd);
        if (watch.IsGone())
            break;
        switch (step)
        {
        // Release and cancel both end the drag and keep the swaps already made; they differ only
        // in the point that hot tracking is rebuilt from.
        case tabLoopRelease:
            point = TabLoopPoint(msg);
            bLoop = false;
            break;
        case tabLoopCancel:
            bLoop = false;
            break;
        case tabLoopMove:
        {
            point = TabLoopPoint(msg);
            ExchangeAtPlace(places.data(), (int)places.size(), pItem, point);
            break;
        }
        default:
            break;
        }
    }

    if (::GetCapture() == hWnd)
        ::ReleaseCapture();
    if (watch.IsGone())
        return;
    TrackHotItem(LiveWindow(pWnd, hWnd), point);
    if (!HoldsItem(pItem))
    {
        // The drag came to nothing: the selection before it stands, while it is there.
        if (HoldsItem(pOldSelected))
            SetSelectedItem(pOldSelected);
        return;
    }
    // The pre-drag selection, or null if it left the strip, is put back before OnItemClick, so the
    // click starts from the selection the drag found.
    m_pSelectedItem = HoldsItem(pOldSelected) ? pOldSelected : nullptr;
    OnItemClick(pItem);
}

// Swaps pItem with the tab in the first other slot holding the point, one swap per move; tabs
// between them do not shift. With pItem at 0 and the point in slot 2, the old tab 2 moves to 0 and
// pItem to 2.
void CZMRTabManager::ExchangeAtPlace(const CRect* pPlaces, int nPlaces, CZMRTabManagerItem* pItem, CPoint point)
{
    const int nCurrent = pItem->GetIndex();
    for (int i = 0; i < nPlaces && i < GetItemCount(); i++)
    {
        if (i == nCurrent || !pPlaces[i].PtInRect(point))
            continue;
        m_arrItems[nCurrent] = m_arrItems[i];
        m_arrItems[i] = pItem;
        OnItemsChanged();
        break;
    }
}

// ------------------------------------------------------------ tooltips

INT_PTR CZMRTabManager::HitTestForTooltip(CWnd* pWnd, CPoint point, TOOLINFO* pToolInfo)
{
    if (IsMouseLocked())
        return -1;
    const HWND hWnd = pWnd ? pWnd->GetSafeHwnd() : nullptr;
    int nIndex = -1;
    // Buttons come first; a button without tooltip text lets the tab under it supply one. The tool
    // id is the button's index.
    CZMRTabManagerNavigateButton* pButton = NavigateButtonHitTest(point, FALSE, &nIndex);
    if (pButton && !pButton->GetTooltip().IsEmpty())
    {
        const CRect rc = pButton->GetRect();
        CZMRToolTipContext::FillInToolInfo(pToolInfo, hWnd, rc.left, rc.top, rc.right, rc.bottom, nIndex,
                                           pButton->GetTooltip());
        return nIndex;
    }
    CZMRTabManagerItem* pItem = HitTest(point);
    if (!pItem)
        return -1;
    const int nMode =
        GetPaintManager() ? GetPaintManager()->m_nTooltipMode : CZMRTabPaintManager::defaultTooltipMode;
    // Mode 0 shows no tab tooltips, and mode 2 shows one only when the tab is narrower than its
    // content, for example width 80 against 120; other modes always show one.
    if (nMode == 0 || (nMode == 2 && pItem->GetWidth() >= pItem->GetContentWidth()))
        return -1;
    const CString strTooltip = GetItemTooltip(pItem);
    if (strTooltip.IsEmpty())
        return -1;
    const CRect rc = pItem->GetRect();
    CZMRToolTipContext::FillInToolInfoEx(pToolInfo, hWnd, rc, pItem->GetIndex(), strTooltip, GetItemCaption(pItem),
                                         strTooltip, nullptr);
    return pItem->GetIndex();
}
