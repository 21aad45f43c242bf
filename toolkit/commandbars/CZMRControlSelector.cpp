/*
 * Draws a grid of square cells and lets the pointer select a rectangle of cells from the top-left
 * corner, such as rows and columns for a table. Mouse moves map the pointer to a column and row
 * count through ExtentAt, and SetSelection repaints and notifies the site. While the left button
 * is held and the pointer leaves the control, OnSelectionChange widens the grid up to m_szItemsMax
 * and lays the bar out again. On button release the selected extent is kept in m_szChosen before
 * OnExecute runs. Stored sizes are loaded only when the grid they describe fits a bounded length.
 */
#include "CZMRControlSelector.h"
#include "CZMRCommandBar.h"
#include "CZMRPaintManager.h"
#include "CZMRPropExchange.h"
#include "CZMRStoredBounds.h"
#include <algorithm>

IMPLEMENT_SERIAL(CZMRControlSelector, CZMRControl, VERSIONABLE_SCHEMA | 0x21)

CZMRControlSelector::CZMRControlSelector()
    : m_szItemsCount(5, 4), m_szItemsMax(12, 12), m_szSelected(0, 0), m_szItemSize(28, 28), m_szChosen(0, 0),
      m_szGrid(5, 4), m_bGrowing(FALSE)
{
}

// The size is the grid's cell counts times the cell size, so the defaults give 5*28 by 4*28, which
// is 140 by 112.
CSize CZMRControlSelector::GetSize(CDC* /*pDC*/)
{
    return CSize(m_szGrid.cx * m_szItemSize.cx, m_szGrid.cy * m_szItemSize.cy);
}

// Each expansion shrinks a grown grid back to m_szItemsCount and clears the selection.
void CZMRControlSelector::ExpandIntoItems(DWORD /*dwMode*/)
{
    // OnSelectionChange sets m_bGrowing around its relayout, so a grid it has just widened is not
    // reset here.
    if (m_bGrowing)
        return;
    m_szSelected = CSize(0, 0);
    m_szGrid = m_szItemsCount;
    SetSelection(m_szSelected, TRUE);
}

void CZMRControlSelector::Draw(CDC* pDC)
{
    CZMRPaintManager* pPaintManager = GetPaintManager();
    const int cx = m_szItemSize.cx;
    const int cy = m_szItemSize.cy;
    for (int i = 0; i < m_szGrid.cx; i++)
    {
        for (int j = 0; j < m_szGrid.cy; j++)
        {
            // Cells are inset by one pixel on each side, leaving a two-pixel gap between
            // neighbours.
            const CRect rcCell(m_rcControl.left + i * cx + 1, m_rcControl.top + j * cy + 1,
                               m_rcControl.left + (i + 1) * cx - 1, m_rcControl.top + (j + 1) * cy - 1);
            // A cell counts as selected when it lies inside the top-left rectangle of m_szSelected
            // columns by m_szSelected rows.
            const BOOL bSelected = i < m_szSelected.cx && j < m_szSelected.cy;
            pDC->FillSolidRect(rcCell, pPaintManager->GetColor(bSelected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
            const COLORREF clrText = pPaintManager->GetColor(bSelected ? COLOR_HIGHLIGHTTEXT : 46);
            pPaintManager->Draw3dRectByIndex(pDC, rcCell, 43, 43);
            DrawCell(pDC, rcCell, clrText);
        }
    }
}

void CZMRControlSelector::DrawCell(CDC* /*pDC*/, CRect /*rcCell*/, COLORREF /*clrText*/)
{
}

// Counts the columns and rows whose leading edge lies before the point. With left at 0, cells 28
// wide and x at 30, the edges 0 and 28 both count, giving 2. The result never exceeds the grid,
// and a point at or before the first edge gives 0.
CSize CZMRControlSelector::ExtentAt(CPoint point) const
{
    CSize sz(0, 0);
    for (int i = 0; i < m_szGrid.cx; i++)
        sz.cx += m_rcControl.left + i * m_szItemSize.cx < point.x ? 1 : 0;
    for (int j = 0; j < m_szGrid.cy; j++)
        sz.cy += m_rcControl.top + j * m_szItemSize.cy < point.y ? 1 : 0;
    return sz;
}

void CZMRControlSelector::OnMouseMove(CPoint point)
{
    SetSelection(ExtentAt(point));
}

void CZMRControlSelector::SetSelection(CSize szSelected, BOOL bForce)
{
    // An unchanged extent skips the repaint and the notification unless bForce is set.
    if (!bForce && szSelected == m_szSelected)
        return;
    m_szSelected = szSelected;
    RepaintInParentBar(TRUE);
    NotifySite(ZMR_CN_SELECTORCHANGED);
}

BOOL CZMRControlSelector::OnSelectionChange(int bSelected)
{
    CZMRCommandBar* pBar = m_pParent;
    // Growth happens only while the control is losing its selection and the left button is down,
    // which is a drag out of the grid. Zero cell sizes are excluded because they would be divisors
    // below.
    if (bSelected == 0 && pBar && pBar->GetSafeHwnd() && ::GetKeyState(VK_LBUTTON) < 0 && m_szItemSize.cx > 0 &&
        m_szItemSize.cy > 0)
    {
        CPoint point;
        ::GetCursorPos(&point);
        pBar->ScreenToClient(&point);
        // The grid grows towards the pointer, never past its largest size.
        CSize szGrid = m_szGrid;
        if (point.x > m_rcControl.right)
        {
            // With left at 0, right at 140, cells 28 wide and the pointer at x 150, this gives
            // 150/28+1, which is 6 columns. The result is capped at m_szItemsMax and never shrinks
            // the grid.
            const int nColumns = (point.x - m_rcControl.left) / m_szItemSize.cx + 1;
            szGrid.cx = std::max(int(m_szGrid.cx), std::min(int(m_szItemsMax.cx), nColumns));
        }
        if (point.y > m_rcControl.bottom)
        {
            const int nRows = (point.y - m_rcControl.top) / m_szItemSize.cy + 1;
            szGrid.cy = std::max(int(m_szGrid.cy), std::min(int(m_szItemsMax.cy), nRows));
        }
        // If the pointer is outside but the grid cannot grow, the selection is cleared.
        if (szGrid == m_szGrid)
        {
            SetSelection(CSize(0, 0));
        }
        else
        {
            m_szGrid = szGrid;
            SetSelection(m_szSelected, TRUE);
            m_bGrowing = TRUE;
            pBar->OnRecalcLayout();
            m_bGrowing = FALSE;
            // After the layout the control's rectangle has changed, so the selection is worked out
            // again at the pointer.
            OnMouseMove(point);
        }
    }
    return CZMRControl::OnSelectionChange(bSelected);
}

void CZMRControlSelector::OnLButtonUp(CPoint /*point*/)
{
    // A release with nothing selected does not execute the control.
    if (m_szSelected == CSize(0, 0))
        return;
    m_szChosen = m_szSelected;
    OnExecute();
}

void CZMRControlSelector::Copy(CZMRControl* pControl, BOOL bRecursive)
{
    CZMRControl::Copy(pControl, bRecursive);
    // The live selection is not copied; only the configuration, the current grid and the chosen
    // extent are.
    if (CZMRControlSelector* pSelector = DYNAMIC_DOWNCAST(CZMRControlSelector, pControl))
    {
        m_szItemsCount = pSelector->m_szItemsCount;
        m_szItemsMax = pSelector->m_szItemsMax;
        m_szItemSize = pSelector->m_szItemSize;
        m_szGrid = pSelector->m_szGrid;
        m_szChosen = pSelector->m_szChosen;
    }
}

void CZMRControlSelector::DoPropExchange(CZMRPropExchange* pPX)
{
    CZMRControl::DoPropExchange(pPX);
    // The exchange works on locals so that loaded values can be checked before they replace the
    // members.
    CSize szItemsCount = m_szItemsCount, szItemsMax = m_szItemsMax, szItemSize = m_szItemSize;
    PropExchangeSize(pPX, L"ItemsCount", &szItemsCount, CSize(5, 4));
    PropExchangeSize(pPX, L"ItemsMax", &szItemsMax, CSize(12, 12));
    PropExchangeSize(pPX, L"ItemSize", &szItemSize, CSize(28, 28));
    if (!pPX->IsLoading())
        return;
    // A damaged grid is not taken: the selector keeps its own, so that no
    // grid is longer than the longest length.
    auto isGrid = [](CSize szCount, CSize szItem) {
        // Each axis passes only if count times cell size stays within MaxLength. Dividing instead
        // of multiplying avoids overflow, and the max with 1 keeps the divisor nonzero.
        return CZMRStoredBounds::IsSize(szCount) && CZMRStoredBounds::IsSize(szItem) &&
               szCount.cx <= CZMRStoredBounds::MaxLength / std::max<int>(szItem.cx, 1) &&
               szCount.cy <= CZMRStoredBounds::MaxLength / std::max<int>(szItem.cy, 1);
    };
    if (isGrid(szItemsCount, szItemSize) && isGrid(szItemsMax, szItemSize))
    {
        m_szItemsCount = szItemsCount;
        m_szItemsMax = szItemsMax;
        m_szItemSize = szItemSize;
    }
    // The grid is reset to the item count even when the loaded values were rejected.
    m_szGrid = m_szItemsCount;
}
