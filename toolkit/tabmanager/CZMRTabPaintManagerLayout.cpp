// The common layout of every appearance set: measuring, shrink to fit,
// header and navigate-button placement, the scroll correction, the single
// row, the rotated layout and the multi-row layout.
#include "CZMRTabPaintManager.h"
#include "CZMRTabManagerItem.h"
#include "CZMRTabManagerNavigateButton.h"
#include "CZMRTabPaintManagerAppearanceSet.h"
#include "CZMRTabLayout.h"
#include <algorithm>
#include <vector>

namespace
{
// The rectangle of one tab: nStart..nStart+nLength along the strip and
// nCross..nCross+nDepth across it.
CRect PlaceAlong(BOOL bHorizontal, int nStart, int nLength, int nCross, int nDepth)
{
    // Along the strip means x for a horizontal strip and y otherwise. nStart 10, nLength 70,
    // nCross 5 and nDepth 28 give (10,5,80,33) horizontally and (5,10,33,80) vertically.
    return bHorizontal ? CRect(nStart, nCross, nStart + nLength, nCross + nDepth)
                       : CRect(nCross, nStart, nCross + nDepth, nStart + nLength);
}
}

// Sets each item's content width and full width and returns the sum of the full widths. Hidden
// items get 0 for both, so they take no room in later sums or row splits. With bExtra,
// m_nExtraItemWidth is added to each visible item: content widths 60 and 40 with an extra of 8
// give 68 and 48, a total of 116. The multi-row layout passes FALSE.
int CZMRTabPaintManager::MeasureItems(CZMRTabManager* pManager, CDC* pDC, BOOL bExtra)
{
    int nTotal = 0;
    for (int i = 0; i < pManager->GetItemCount(); i++)
    {
        CZMRTabManagerItem* pItem = pManager->GetItem(i);
        if (!pItem->IsVisible())
        {
            pItem->m_nWidth = pItem->m_nContentWidth = 0;
            continue;
        }
        pItem->m_nContentWidth = m_pAppearanceSet->MeasureTabExtent(pDC, pItem);
        pItem->m_nWidth = pItem->m_nContentWidth + (bExtra ? m_nExtraItemWidth : 0);
        nTotal += pItem->m_nWidth;
    }
    return nTotal;
}

// Places the navigate buttons, last to first, in the header band of rc. m_rcHeader is written
// before the loop so the buttons read the whole band, and again after it with rcHeader as the loop
// leaves it.
void CZMRTabPaintManager::PlaceStripButtons(CZMRTabManager* pManager, CRect rc)
{
    CRect rcHeader = m_pAppearanceSet->GetHeaderRect(rc, pManager);
    // The band loses its last column (horizontal) or last row (vertical) before anything is placed
    // in it.
    if (pManager->IsHorizontal())
        rcHeader.right--;
    else
        rcHeader.bottom--;
    // The header rectangle the arrows read is the whole band while they place.
    pManager->m_rcHeader = rcHeader;
    CZMRTabManagerNavigateButtonArray& arrButtons = pManager->GetNavigateButtons();
    for (INT_PTR i = arrButtons.GetSize() - 1; i >= 0; i--)
        arrButtons[i]->PlaceInHeader(rcHeader);
    pManager->m_rcHeader = rcHeader;
}

void CZMRTabPaintManager::RepositionTabControlEx(CZMRTabManager* pManager, CDC* pDC, CRect rc)
{
    // The strip says where its header lies (a strip on a bar turns with the bar).
    const int nPosition = pManager->GetPosition();
    // A static frame takes a fixed inset before the control margin; both are applied through
    // DeflateRectForPosition with the strip's position.
    if (m_bStaticFrame)
        DeflateRectForPosition(rc, CRect(2, 1, 2, 2), nPosition);
    DeflateRectForPosition(rc, m_rcControlMargin, nPosition);

    // With tabs hidden, the header, every item and every navigate button get empty rectangles, and
    // no measuring happens.
    if (!m_bShowTabs)
    {
        pManager->m_rcHeader.SetRectEmpty();
        for (int i = 0; i < pManager->GetItemCount(); i++)
            pManager->GetItem(i)->SetRect(CRect(0, 0, 0, 0));
        CZMRTabManagerNavigateButtonArray& arrButtons = pManager->GetNavigateButtons();
        for (INT_PTR i = 0; i < arrButtons.GetSize(); i++)
            arrButtons[i]->SetRect(CRect(0, 0, 0, 0));
        return;
    }
    // The multi-row layout does its own measuring, button placing and scroll reset, so it branches
    // off before any of the work below.
    if (m_nLayout == zmrTabLayoutMultiRow)
    {
        LayoutMultiRow(pManager, pDC, rc);
        return;
    }

    const BOOL bHorizontal = pManager->IsHorizontal();
    MeasureItems(pManager, pDC, TRUE);
    const CRect rcMargin = m_pAppearanceSet->GetHeaderMargin();
    const int nDepth = m_pAppearanceSet->GetHeaderHeight(pManager);
    const int nCount = pManager->GetItemCount();

    // The band across the strip that the tabs of one row take.
    int nCross = 0;
    // The row sits on the outer edge of rc, inset by the margin's top. A bottom strip with
    // rc.bottom 300, margin top 3 and depth 28 gets nCross 269; a top strip with rc.top 0 gets 3.
    // With no items nCross stays 0 and no item is placed.
    if (nCount > 0)
    {
        switch (nPosition)
        {
        case zmrTabPositionLeft:
            nCross = rc.left + rcMargin.top;
            break;
        case zmrTabPositionBottom:
            nCross = rc.bottom - rcMargin.top - nDepth;
            break;
        case zmrTabPositionRight:
            nCross = rc.right - rcMargin.top - nDepth;
            break;
        default:
            nCross = rc.top + rcMargin.top;
            break;
        }
    }

    // The length left after the margins and each navigate button's share goes to ShrinkToFit with
    // the widths of visible items only. The results go back in the same order through the second
    // index j, so hidden items keep width 0.
    if (m_nLayout == zmrTabLayoutSizeToFit && nCount > 0)
    {
        int nAvailable = pManager->GetLengthAlongStrip(rc) - rcMargin.left - rcMargin.right;
        CZMRTabManagerNavigateButtonArray& arrButtons = pManager->GetNavigateButtons();
        for (INT_PTR i = arrButtons.GetSize() - 1; i >= 0; i--)
            arrButtons[i]->ReduceAvailableLength(nAvailable);
        std::vector<int> widths;
        for (int i = 0; i < nCount; i++)
        {
            if (pManager->GetItem(i)->IsVisible())
                widths.push_back(pManager->GetItem(i)->m_nWidth);
        }
        CZMRTabLayout::ShrinkToFit(widths, nAvailable);
        for (int i = 0, j = 0; i < nCount; i++)
        {
            if (pManager->GetItem(i)->IsVisible())
                pManager->GetItem(i)->m_nWidth = widths[j++];
        }
    }

    // Buttons are placed before the scroll correction because the room for tabs is whatever the
    // header keeps after them. If CorrectScrollOffset changes the offset, the buttons are placed
    // again with the stored offset.
    PlaceStripButtons(pManager, rc);
    const int nRoom = pManager->GetLengthAlongStrip(pManager->m_rcHeader) - rcMargin.left - rcMargin.right;
    const int nOffset = CZMRTabLayout::CorrectScrollOffset(pManager->m_nScrollOffset, pManager->GetTotalItemsWidth(), nRoom);
    if (nOffset != pManager->m_nScrollOffset)
    {
        pManager->m_nScrollOffset = nOffset;
        PlaceStripButtons(pManager, rc);
    }

    const CRect rcHeader = pManager->m_rcHeader;
    // Tabs start at the header's start plus the scroll offset plus the margin's left, and each one
    // begins where the previous ended.
    int nPos = (bHorizontal ? rcHeader.left : rcHeader.top) + pManager->m_nScrollOffset + rcMargin.left;
    // Each rotated tab takes nDepth along the strip and its measured width w across it. nBase sets
    // it against the client side of the full header band, less the margin's bottom: for a top
    // strip with band bottom 60, margin bottom 0 and w 50, the tab spans y 10 to 60. Hidden items
    // get an empty rectangle and take no step.
    if (m_nLayout == zmrTabLayoutRotated)
    {
        // Each tab stands on the client-side edge of the band, turned.
        const CRect rcBand = m_pAppearanceSet->GetHeaderRect(rc, pManager);
        for (int i = 0; i < nCount; i++)
        {
            CZMRTabManagerItem* pItem = pManager->GetItem(i);
            if (!pItem->IsVisible())
            {
                pItem->SetRect(CRect(0, 0, 0, 0));
                continue;
            }
            const int w = pItem->m_nWidth;
            int nBase;
            switch (nPosition)
            {
            case zmrTabPositionLeft:
                nBase = rcBand.right - rcMargin.bottom - w;
                break;
            case zmrTabPositionBottom:
                nBase = rcBand.top + rcMargin.bottom;
                break;
            case zmrTabPositionRight:
                nBase = rcBand.left + rcMargin.bottom;
                break;
            default:
                nBase = rcBand.bottom - rcMargin.bottom - w;
                break;
            }
            pItem->SetRect(PlaceAlong(bHorizontal, nPos, nDepth, nBase, w));
            nPos += nDepth;
        }
        return;
    }
    // Unrotated, every item is placed, hidden ones included. Their width is 0, so they get a
    // rectangle of no length and nPos does not move.
    for (int i = 0; i < nCount; i++)
    {
        CZMRTabManagerItem* pItem = pManager->GetItem(i);
        pItem->SetRect(PlaceAlong(bHorizontal, nPos, pItem->m_nWidth, nCross, nDepth));
        nPos += pItem->m_nWidth;
    }
}

// The first button placement only finds the row length the header leaves for tabs. The scroll
// offset is set to 0 and not used for placement in this layout.
void CZMRTabPaintManager::LayoutMultiRow(CZMRTabManager* pManager, CDC* pDC, CRect rc)
{
    PlaceStripButtons(pManager, rc);
    pManager->m_nScrollOffset = 0;
    const int nCount = pManager->GetItemCount();
    if (nCount == 0)
        return;

    const BOOL bHorizontal = pManager->IsHorizontal();
    const CRect rcMargin = m_pAppearanceSet->GetHeaderMargin();
    const int nRowLength = pManager->GetLengthAlongStrip(pManager->m_rcHeader) - rcMargin.left - rcMargin.right;
    MeasureItems(pManager, pDC, FALSE);
    // Widths include hidden items at 0, so vector indexes equal item indexes, which the row
    // table's nFirst and nLast rely on.
    std::vector<int> widths;
    for (int i = 0; i < nCount; i++)
        widths.push_back(pManager->GetItem(i)->m_nWidth);

    const int nRows = CZMRTabLayout::CountRows(widths, nRowLength);
    CZMRTabManager::TabRowTable* pRows = pManager->GetRows();
    pRows->SetRowCount(nRows);
    if (nRows > 1)
    {
        std::vector<int> firsts;
        // SplitRows gives the first item of each row. Each row ends just before the next one
        // starts, and the last row ends at the last item: firsts {0, 3, 5} with seven items give
        // rows 0-2, 3-4 and 5-6.
        CZMRTabLayout::SplitRows(widths, nRows, nRowLength, m_bJustifyRows != FALSE, firsts);
        for (int r = 0; r < nRows; r++)
        {
            pRows->GetRow(r).nFirst = firsts[r];
            pRows->GetRow(r).nLast = (r + 1 < nRows ? firsts[r + 1] : nCount) - 1;
        }
        // Unless the order is kept, the row holding the selected item swaps places with row 0, the
        // row laid against the client edge below. The search starts at 1 because row 0 needs no
        // swap.
        if (!m_bKeepRowOrder && pManager->GetSelectedItemInStrip())
        {
            const int nSelected = pManager->GetSelectedItemInStrip()->GetIndex();
            for (int r = 1; r < nRows; r++)
            {
                if (nSelected >= pRows->GetRow(r).nFirst && nSelected <= pRows->GetRow(r).nLast)
                {
                    std::swap(pRows->GetRow(0), pRows->GetRow(r));
                    break;
                }
            }
        }
    }

    // The header grows to hold every row; rows go outward from the client.
    PlaceStripButtons(pManager, rc);
    // rcHeader is read only after the second button placement, because the first one ran before
    // SetRowCount.
    const CRect rcHeader = pManager->m_rcHeader;
    const int nDepth = m_pAppearanceSet->GetHeaderHeight(pManager);
    // Rows step outward by the header height plus the row spacing, and a negative spacing makes
    // them overlap. For a top strip with header bottom 100, margin bottom 0, depth 20 and spacing
    // -2, row 0 starts at 80 and row 1 at 62.
    const int nStep = nDepth + m_pAppearanceSet->GetRowSpacing();
    for (int r = 0; r < nRows; r++)
    {
        const CZMRTabManager::TabRowTable::ROW row = pRows->GetRow(r);
        std::vector<int> rowWidths(widths.begin() + row.nFirst, widths.begin() + row.nLast + 1);
        // Rows are stretched only when there is more than one, so a single row keeps its measured
        // widths. The stretched widths are written back into the items' m_nWidth.
        if (m_bJustifyRows && nRows > 1)
            CZMRTabLayout::JustifyRow(rowWidths, nRowLength);
        int nCross;
        switch (pManager->GetPosition())
        {
        case zmrTabPositionLeft:
            nCross = rcHeader.right - rcMargin.bottom - nDepth - r * nStep;
            break;
        case zmrTabPositionBottom:
            nCross = rcHeader.top + rcMargin.bottom + r * nStep;
            break;
        case zmrTabPositionRight:
            nCross = rcHeader.left + rcMargin.bottom + r * nStep;
            break;
        default:
            nCross = rcHeader.bottom - rcMargin.bottom - nDepth - r * nStep;
            break;
        }
        // Every row starts at the header's start plus the margin's left, and each item records the
        // index of the row it was placed in.
        int nPos = (bHorizontal ? rcHeader.left : rcHeader.top) + rcMargin.left;
        for (int i = row.nFirst; i <= row.nLast; i++)
        {
            CZMRTabManagerItem* pItem = pManager->GetItem(i);
            pItem->m_nWidth = rowWidths[i - row.nFirst];
            pItem->m_nRow = r;
            pItem->SetRect(PlaceAlong(bHorizontal, nPos, pItem->m_nWidth, nCross, nDepth));
            nPos += pItem->m_nWidth;
        }
    }
}
