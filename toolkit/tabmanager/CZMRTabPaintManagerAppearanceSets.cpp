// The drawn tab styles: property pages, flat and Visual Studio tabs, state
// buttons, the slanted 2003, 2005 and Excel tabs and the stacked bars. Every
// tab is drawn in its upright form (client below) and turned into place.
#include "CZMRTabPaintManagerAppearanceSet.h"
#include "CZMRTabPaintManagerColorSet.h"
#include "CZMRTabManagerItem.h"
#include "CZMRTabManagerNavigateButton.h"
#include "CZMRTabShapes.h"
#include "CZMRColorManager.h"
#include "CZMRPenDC.h"
#include <algorithm>

using namespace CZMRTabShapes;

namespace
{
// Pixels of the upright form put on the DC at the strip's position.
class CUprightDC
{
public:
    // Keeps the DC and a turn built from the item rectangle and strip position. Every drawing call
    // below takes upright coordinates and passes them through m_turn before touching the DC, so
    // callers draw as if the client lay below the tab.
    CUprightDC(CDC* pDC, CRect rcItem, int nPosition) : m_pDC(pDC), m_turn(rcItem, nPosition) {}
    CRect Upright() const { return m_turn.Upright(); }
    CRect Device(CRect rc) const { return m_turn.Rect(rc); }
    void Fill(int l, int t, int r, int b, COLORREF clr)
    {
        // COLORREF(-1) marks an unset colour, so an unset colour or an empty or inverted rectangle
        // draws nothing; Pixel gets the same checks through this.
        if (clr != COLORREF(-1) && r > l && b > t)
            m_pDC->FillSolidRect(m_turn.Rect(CRect(l, t, r, b)), clr);
    }
    void Pixel(int x, int y, COLORREF clr) { Fill(x, y, x + 1, y + 1, clr); }
    void Polyline(const CPoints& arr, COLORREF clr)
    {
        // An unset colour draws nothing, and fewer than two points make no line.
        if (clr == COLORREF(-1) || arr.size() < 2)
            return;
        const CPoints arrDevice = m_turn.Points(arr);
        CZMRPenDC pen(m_pDC->GetSafeHdc(), clr);
        m_pDC->Polyline(arrDevice.data(), (int)arrDevice.size());
    }
    // The polygon filled through the colour set (or with clr when set); the colour used.
    COLORREF FillPolygon(const CPoints& arr, CZMRTabPaintManager::CColorSet* pColorSet, CZMRTabManagerItem* pItem,
                         COLORREF clr = COLORREF(-1))
    {
        // The polygon needs at least one point, since the bounding box starts from the first. The
        // box is taken in logical units, before the conversion below, because the fills draw in
        // logical units.
        CPoints arrDevice = m_turn.Edges(arr);
        CRect rcBounds(arrDevice[0], arrDevice[0]);
        for (const CPoint& pt : arrDevice)
        {
            rcBounds.left = std::min(rcBounds.left, pt.x);
            rcBounds.top = std::min(rcBounds.top, pt.y);
            rcBounds.right = std::max(rcBounds.right, pt.x);
            rcBounds.bottom = std::max(rcBounds.bottom, pt.y);
        }
        // Clip regions are given in device units, so only the region's points are converted.
        m_pDC->LPtoDP(arrDevice.data(), (int)arrDevice.size());
        CRgn rgn;
        rgn.CreatePolygonRgn(arrDevice.data(), (int)arrDevice.size(), ALTERNATE);
        // Saving the DC lets RestoreDC drop the clip again. The fill covers the whole bounding box
        // and the clip trims it to the polygon.
        const int nSaved = m_pDC->SaveDC();
        m_pDC->SelectClipRgn(&rgn, RGN_AND);
        // With no colour given the colour set does the fill, so per-item colours follow the
        // polygon as well. The returned colour lets DrawSlantedTab merge a selected tab into the
        // client in the same shade.
        if (clr == COLORREF(-1))
            clr = pColorSet->FillTabFace(m_pDC, rcBounds, pItem);
        else
            m_pDC->FillSolidRect(rcBounds, clr);
        m_pDC->RestoreDC(nSaved);
        return clr;
    }

protected:
    CDC* m_pDC;
    CTurn m_turn;
};

// The repaint area of an item widened along the strip (upright start and end).
CRect WidenAlongStrip(CRect rcPaint, int nPosition, int nStart, int nEnd)
{
    // Horizontal strips run along x, so start and end widen left and right; vertical strips widen
    // top and bottom. Example: a paint rectangle from 100 to 160 with start 20 and end 2 becomes
    // 80 to 162.
    if (CZMRTabPaintManager::IsHorizontalPosition(nPosition))
    {
        rcPaint.left -= nStart;
        rcPaint.right += nEnd;
    }
    else
    {
        rcPaint.top -= nStart;
        rcPaint.bottom += nEnd;
    }
    return rcPaint;
}
}

// ------------------------------------------------------------ the shared fill

CRect CZMRTabPaintManager::CAppearanceSet::FillTabControlEx(CZMRTabManager* pManager, CDC* pDC, CRect rc,
                                                            COLORREF clrTopLeft, COLORREF clrBottomRight)
{
    // Fills the header, then the client, then the client frame, and returns the header rectangle
    // for the tabs. Each appearance passes in its own two frame colours.
    CColorSet* pColorSet = m_pPaintManager->GetColorSet();
    const CRect rcHeader = GetHeaderRect(rc, pManager);
    pColorSet->FillHeader(pDC, rcHeader, pManager);
    const CRect rcClient = GetClientRect(rc, pManager);
    // Client frames 2 and 3 leave the client to its host, unfilled.
    if (m_pPaintManager->m_nClientFrame < 2)
        pColorSet->FillClient(pDC, rcClient, pManager);
    // Frame 0 draws the full 3-D rectangle. Frame 1 draws only the one line on the header side, in
    // the top-left colour for top and left strips and in the bottom-right colour otherwise.
    if (m_pPaintManager->m_nClientFrame == 0)
        pDC->Draw3dRect(rcClient, clrTopLeft, clrBottomRight);
    else if (m_pPaintManager->m_nClientFrame == 1)
    {
        // Only the line along the header side.
        switch (m_pPaintManager->GetStripPosition(pManager))
        {
        case zmrTabPositionLeft:
            pDC->FillSolidRect(rcClient.left, rcClient.top, 1, rcClient.Height(), clrTopLeft);
            break;
        case zmrTabPositionBottom:
            pDC->FillSolidRect(rcClient.left, rcClient.bottom - 1, rcClient.Width(), 1, clrBottomRight);
            break;
        case zmrTabPositionRight:
            pDC->FillSolidRect(rcClient.right - 1, rcClient.top, 1, rcClient.Height(), clrBottomRight);
            break;
        default:
            // Top strips and any unlisted position get the top line.
            pDC->FillSolidRect(rcClient.left, rcClient.top, rcClient.Width(), 1, clrTopLeft);
            break;
        }
    }
    return rcHeader;
}

// ------------------------------------------------------------ property page

CZMRTabPaintManager::CAppearanceSetPropertyPage::CAppearanceSetPropertyPage()
{
    m_rcHeaderMargin = CRect(2, 3, 6, 0);
}

CRect CZMRTabPaintManager::CAppearanceSetPropertyPage::FillTabControl(CZMRTabManager* pManager, CDC* pDC, CRect rc)
{
    CColorSet* pColorSet = m_pPaintManager->GetColorSet();
    // The raised look: light at the top left and dark shadow at the bottom right come from the
    // shared fill.
    const CRect rcHeader = FillTabControlEx(pManager, pDC, rc, pColorSet->m_clrPageLight, pColorSet->m_clrPageDarkShadow);
    if (m_pPaintManager->m_nClientFrame == 0)
    {
        // The raised frame's second shadow line, one pixel inside.
        const CRect rcClient = GetClientRect(rc, pManager);
        // The inner shadow column starts at top+1 and is Height-2 pixels long, and the inner row
        // starts at left+1, so both stay inside the outer frame line.
        pDC->FillSolidRect(rcClient.right - 2, rcClient.top + 1, 1, rcClient.Height() - 2, pColorSet->m_clrPageShadow);
        pDC->FillSolidRect(rcClient.left + 1, rcClient.bottom - 2, rcClient.Width() - 2, 1, pColorSet->m_clrPageShadow);
    }
    return rcHeader;
}

void CZMRTabPaintManager::CAppearanceSetPropertyPage::DrawOutline(CDC* pDC, CZMRTabManagerItem* pItem)
{
    CColorSet* pColorSet = m_pPaintManager->GetColorSet();
    // All coordinates below are upright, with the client side at the bottom, whatever side the
    // strip is on.
    CUprightDC dc(pDC, pItem->GetRect(), m_pPaintManager->GetItemPosition(pItem));
    CRect rc = dc.Upright();
    // The selected tab stands 2 pixels wider on each side and 2 taller away from the client; its
    // client side does not move. Example: upright 10..70 by 5..25 becomes 8..72 by 3..25.
    if (pItem->IsSelected())
    {
        rc.left -= 2;
        rc.top -= 2;
        rc.right += 2;
    }
    if (pColorSet->IsAppThemed())
    {
        // The visual style draws the whole tab.
        pColorSet->FillTabFace(pDC, dc.Device(rc), pItem);
        return;
    }
    const int L = rc.left, T = rc.top, R = rc.right, B = rc.bottom;
    CRect rcFace = rc;
    rcFace.DeflateRect(1, 1);
    const COLORREF clrFace = pColorSet->FillTabFace(pDC, dc.Device(rcFace), pItem);
    // Light runs down the left from T+2 and along the top from L+2 to R-2, and the pixel at
    // L+1,T+1 rounds that corner. The right side mirrors it: a dark shadow pixel at the corner, a
    // dark shadow column at R-1 and a shadow column at R-2.
    dc.Fill(L, T + 2, L + 1, B, pColorSet->m_clrPageLight);
    dc.Pixel(L + 1, T + 1, pColorSet->m_clrPageLight);
    dc.Fill(L + 2, T, R - 2, T + 1, pColorSet->m_clrPageLight);
    dc.Pixel(R - 2, T + 1, pColorSet->m_clrPageDarkShadow);
    dc.Fill(R - 1, T + 2, R, B, pColorSet->m_clrPageDarkShadow);
    dc.Fill(R - 2, T + 2, R - 1, B, pColorSet->m_clrPageShadow);
    // The selected tab of the row at the client opens into it.
    if (pItem->IsSelected() && pItem->GetRow() == 0)
        dc.Fill(L + 1, B - 1, R - 2, B, clrFace);
}

void CZMRTabPaintManager::CAppearanceSetPropertyPage::DrawOneTab(CDC* pDC, CZMRTabManagerItem* pItem)
{
    // The outline goes first so that the content DrawTabItem draws lands on top of it.
    DrawOutline(pDC, pItem);
    m_pPaintManager->DrawTabItem(pDC, pItem, pItem->GetRect(), TRUE);
}

void CZMRTabPaintManager::CAppearanceSetPropertyPageSelected::DrawOneTab(CDC* pDC, CZMRTabManagerItem* pItem)
{
    // Tabs that are neither selected nor hot get no outline, only their content over the header.
    if (pItem->IsSelected() || pItem->IsHighlighted())
        DrawOutline(pDC, pItem);
    m_pPaintManager->DrawTabItem(pDC, pItem, pItem->GetRect(), TRUE);
}

// ------------------------------------------------------------ property page flat

CZMRTabPaintManager::CAppearanceSetPropertyPageFlat::CAppearanceSetPropertyPageFlat()
    : m_bRoundedCorners(TRUE), m_bSeparators(FALSE)
{
    m_rcHeaderMargin = CRect(2, 2, 4, 0);
}

CRect CZMRTabPaintManager::CAppearanceSetPropertyPageFlat::FillTabControl(CZMRTabManager* pManager, CDC* pDC, CRect rc)
{
    CColorSet* pColorSet = m_pPaintManager->GetColorSet();
    return FillTabControlEx(pManager, pDC, rc, pColorSet->m_clrFrameBorder, pColorSet->m_clrFrameBorder);
}

void CZMRTabPaintManager::CAppearanceSetPropertyPageFlat::DrawOneTab(CDC* pDC, CZMRTabManagerItem* pItem)
{
    CColorSet* pColorSet = m_pPaintManager->GetColorSet();
    CUprightDC dc(pDC, pItem->GetRect(), m_pPaintManager->GetItemPosition(pItem));
    CRect rc = dc.Upright();
    // Only the selected tab covers the client's edge.
    if (!pItem->IsSelected())
        rc.bottom -= 1;
    // With rounded corners, RoundedFlatTab splits the tab into bands and each band gets a plain
    // rectangle fill; otherwise the single rectangle is filled.
    const std::vector<CRect> arrBands = m_bRoundedCorners ? RoundedFlatTab(rc) : std::vector<CRect>{ rc };
    for (const CRect& rcBand : arrBands)
        pColorSet->FillTabFace(pDC, dc.Device(rcBand), pItem);
    // Separators go at the right edge of unselected tabs only, 3 pixels short at both ends. The
    // line is left out when the next tab is selected, because that tab's face already marks the
    // border. A missing manager or next item counts as not selected.
    if (m_bSeparators && !pItem->IsSelected())
    {
        CZMRTabManager* pManager = pItem->GetTabManager();
        CZMRTabManagerItem* pNext = pManager ? pManager->GetItem(pItem->GetIndex() + 1) : nullptr;
        if (!pNext || !pNext->IsSelected())
            dc.Fill(rc.right - 1, rc.top + 3, rc.right, rc.bottom - 3, pColorSet->m_clrFrameBorder);
    }
    m_pPaintManager->DrawTabItem(pDC, pItem, pItem->GetRect(), TRUE);
}

// ------------------------------------------------------------ Office 2003

CZMRTabPaintManager::CAppearanceSetPropertyPage2003::CAppearanceSetPropertyPage2003() : m_bHotLook(FALSE)
{
    m_rcHeaderMargin = CRect(2, 3, 6, 0);
}

void CZMRTabPaintManager::CAppearanceSetPropertyPage2003::RefreshMetrics()
{
    // The margin is set after the base refresh and built from the m_nButtonHeight in place at that
    // point. Example: a button height of 20 starts the header 22 pixels in.
    CAppearanceSet::RefreshMetrics();
    // Room for the first tab's slant.
    m_rcHeaderMargin = CRect(2 + m_nButtonHeight, 3, 6, 0);
}

CRect CZMRTabPaintManager::CAppearanceSetPropertyPage2003::GetTabPaintRect(CZMRTabManagerItem* pItem)
{
    const CRect rcItem = pItem->GetRect();
    const int nPosition = m_pPaintManager->GetItemPosition(pItem);
    // H is the tab's thickness across the strip. The slant reaches back by H before the tab's
    // start, so repaints widen by H there and by 2 at the end. Example: a 60 by 20 tab on a top
    // strip repaints 20 more pixels to the left and 2 to the right.
    const int H = IsHorizontalPosition(nPosition) ? rcItem.Height() : rcItem.Width();
    return WidenAlongStrip(CAppearanceSet::GetTabPaintRect(pItem), nPosition, H, 2);
}

CRect CZMRTabPaintManager::CAppearanceSetPropertyPage2003::FillTabControl(CZMRTabManager* pManager, CDC* pDC, CRect rc)
{
    CColorSet* pColorSet = m_pPaintManager->GetColorSet();
    return FillTabControlEx(pManager, pDC, rc, pColorSet->m_clrOutlineSelected, pColorSet->m_clrOutlineSelected);
}

namespace
{
// Shared by the 2003 and Visual Studio 2005 tabs. pfnShape builds the face polygon, the outline
// and two inner lines from the upright rectangle, and bMerge decides whether a selected tab runs
// into the client.
void DrawSlantedTab(CDC* pDC, CZMRTabPaintManager* pPaintManager, CZMRTabManagerItem* pItem, BOOL bHotLook,
                    CSlantedTab (*pfnShape)(CRect), BOOL bMerge)
{
    CZMRTabPaintManager::CColorSet* pColorSet = pPaintManager->GetColorSet();
    CUprightDC dc(pDC, pItem->GetRect(), pPaintManager->GetItemPosition(pItem));
    const CRect rc = dc.Upright();
    const CSlantedTab tab = pfnShape(rc);
    const COLORREF clrFace = dc.FillPolygon(tab.face, pColorSet, pItem);
    const BOOL bSelected = pItem->IsSelected();
    // The outline colour is chosen in this order: selected, then hot (only with bHotLook), then
    // normal.
    COLORREF clrOutline = pColorSet->m_clrOutlineNormal;
    if (bSelected)
        clrOutline = pColorSet->m_clrOutlineSelected;
    else if (bHotLook && pItem->IsHighlighted())
        clrOutline = pColorSet->m_clrStateButtonBorder.clrDark;
    dc.Polyline(tab.outline, clrOutline);
    // Selected tabs draw both inner lines in white; other tabs use the colour set's inner-line
    // colours.
    dc.Polyline(tab.inner1, bSelected ? RGB(255, 255, 255) : pColorSet->m_clrInnerLine1.GetColor());
    dc.Polyline(tab.inner2, bSelected ? RGB(255, 255, 255) : pColorSet->m_clrInnerLine2.GetColor());
    // The bottom row is repainted in the face colour from 5 pixels inside the slant's start to one
    // pixel past the right edge. Example: left 100 and height 20 give a row from 85 to right+1.
    if (bSelected && bMerge)
    {
        const int H = rc.Height();
        dc.Fill(rc.left + 5 - H, rc.bottom - 1, rc.right + 1, rc.bottom, clrFace);
    }
    pPaintManager->DrawTabItem(pDC, pItem, pItem->GetRect(), TRUE);
}
}

void CZMRTabPaintManager::CAppearanceSetPropertyPage2003::DrawOneTab(CDC* pDC, CZMRTabManagerItem* pItem)
{
    DrawSlantedTab(pDC, m_pPaintManager, pItem, m_bHotLook, Office2003Tab, TRUE);
}

// ------------------------------------------------------------ Visual Studio 2005

CZMRTabPaintManager::CAppearanceSetVisualStudio2005::CAppearanceSetVisualStudio2005() : m_bHotLook(FALSE)
{
    m_rcHeaderMargin = CRect(2, 3, 6, 0);
    m_bDrawTowardSelected = TRUE;
}

void CZMRTabPaintManager::CAppearanceSetVisualStudio2005::RefreshMetrics()
{
    CAppearanceSet::RefreshMetrics();
    // Half a button height of left margin, where the 2003 style uses the full height.
    m_rcHeaderMargin = CRect(2 + m_nButtonHeight / 2, 3, 6, 0);
}

CRect CZMRTabPaintManager::CAppearanceSetVisualStudio2005::GetTabPaintRect(CZMRTabManagerItem* pItem)
{
    const CRect rcItem = pItem->GetRect();
    const int nPosition = m_pPaintManager->GetItemPosition(pItem);
    // The slant reaches out half the thickness at both ends. Example: a tab 20 pixels thick
    // repaints 10 more pixels on each side.
    const int h = (IsHorizontalPosition(nPosition) ? rcItem.Height() : rcItem.Width()) / 2;
    return WidenAlongStrip(CAppearanceSet::GetTabPaintRect(pItem), nPosition, h, h);
}

CRect CZMRTabPaintManager::CAppearanceSetVisualStudio2005::FillTabControl(CZMRTabManager* pManager, CDC* pDC, CRect rc)
{
    CColorSet* pColorSet = m_pPaintManager->GetColorSet();
    return FillTabControlEx(pManager, pDC, rc, pColorSet->m_clrOutlineSelected, pColorSet->m_clrOutlineSelected);
}

void CZMRTabPaintManager::CAppearanceSetVisualStudio2005::DrawOneTab(CDC* pDC, CZMRTabManagerItem* pItem)
{
    // With bMerge FALSE the bottom row is left as the outline drew it, even for the selected tab.
    DrawSlantedTab(pDC, m_pPaintManager, pItem, m_bHotLook, VisualStudio2005Tab, FALSE);
}

// ------------------------------------------------------------ Excel

CZMRTabPaintManager::CAppearanceSetExcel::CAppearanceSetExcel()
{
    m_rcHeaderMargin = CRect(2, 3, 2, 0);
}

void CZMRTabPaintManager::CAppearanceSetExcel::RefreshMetrics()
{
    CAppearanceSet::RefreshMetrics();
    // Excel tabs slant at both ends, so both side margins get half a button height.
    m_rcHeaderMargin = CRect(2 + m_nButtonHeight / 2, 3, 2 + m_nButtonHeight / 2, 0);
}

CRect CZMRTabPaintManager::CAppearanceSetExcel::GetTabPaintRect(CZMRTabManagerItem* pItem)
{
    const CRect rcItem = pItem->GetRect();
    const int nPosition = m_pPaintManager->GetItemPosition(pItem);
    // A quarter of the thickness at each end. Example: a tab 20 pixels thick repaints 5 more
    // pixels on each side.
    const int q = (IsHorizontalPosition(nPosition) ? rcItem.Height() : rcItem.Width()) / 4;
    return WidenAlongStrip(CAppearanceSet::GetTabPaintRect(pItem), nPosition, q, q);
}

CRect CZMRTabPaintManager::CAppearanceSetExcel::FillTabControl(CZMRTabManager* pManager, CDC* pDC, CRect rc)
{
    CColorSet* pColorSet = m_pPaintManager->GetColorSet();
    return FillTabControlEx(pManager, pDC, rc, pColorSet->m_clrFrameBorder, pColorSet->m_clrFrameBorder);
}

void CZMRTabPaintManager::CAppearanceSetExcel::DrawOneTab(CDC* pDC, CZMRTabManagerItem* pItem)
{
    // The six Excel colours: outline, line along the client (other tabs),
    // far edge, face, inner line of the start slant, of the end slant.
    // Unset ones are not drawn; an unset face comes from the colour set.
    CColorSet* pColorSet = m_pPaintManager->GetColorSet();
    // Selected and normal tabs read separate six-entry tables from the colour set.
    const CZMRPaintManagerColor* arrColors = pItem->IsSelected() ? pColorSet->m_clrExcelSelected : pColorSet->m_clrExcelNormal;
    CUprightDC dc(pDC, pItem->GetRect(), m_pPaintManager->GetItemPosition(pItem));
    const CRect rc = dc.Upright();
    const CSlantedTab tab = ExcelTab(rc);
    // An unset entry 3 (-1) makes FillPolygon fall back to the colour set's FillTabFace.
    dc.FillPolygon(tab.face, pColorSet, pItem, arrColors[3].GetColor());
    dc.Polyline(tab.outline, arrColors[0].GetColor());
    // The segment from outline point 1 to point 2 is redrawn over the outline in the far-edge
    // colour. The outline must hold at least four points for this line and the one below.
    dc.Polyline({ tab.outline[1], tab.outline[2] }, arrColors[2].GetColor());
    if (!pItem->IsSelected())
        dc.Fill(tab.outline[0].x, rc.bottom - 1, tab.outline[3].x + 1, rc.bottom, arrColors[1].GetColor());
    dc.Polyline(tab.inner1, arrColors[4].GetColor());
    dc.Polyline(tab.inner2, arrColors[5].GetColor());
    m_pPaintManager->DrawTabItem(pDC, pItem, pItem->GetRect(), TRUE);
}

// ------------------------------------------------------------ state buttons

CZMRTabPaintManager::CAppearanceSetStateButtons::CAppearanceSetStateButtons()
{
    m_rcHeaderMargin = CRect(2, 2, 4, 2);
    // No gap between rows of state buttons.
    m_nRowSpacing = 0;
}

CRect CZMRTabPaintManager::CAppearanceSetStateButtons::FillTabControl(CZMRTabManager* pManager, CDC* pDC, CRect rc)
{
    // Nothing is painted behind state buttons; only the header rectangle is handed back for the
    // tabs.
    return GetHeaderRect(rc, pManager);
}

void CZMRTabPaintManager::CAppearanceSetStateButtons::DrawOneTab(CDC* pDC, CZMRTabManagerItem* pItem)
{
    // The colour set paints the face according to the item's state, and the item's content goes
    // over it.
    m_pPaintManager->GetColorSet()->FillStateButtonFace(pDC, pItem->GetRect(), pItem);
    m_pPaintManager->DrawTabItem(pDC, pItem, pItem->GetRect(), TRUE);
}

// ------------------------------------------------------------ Visual Studio

CZMRTabPaintManager::CAppearanceSetVisualStudio::CAppearanceSetVisualStudio()
{
    m_rcHeaderMargin = CRect(4, 2, 4, 0);
}

CRect CZMRTabPaintManager::CAppearanceSetVisualStudio::FillTabControl(CZMRTabManager* pManager, CDC* pDC, CRect rc)
{
    CColorSet* pColorSet = m_pPaintManager->GetColorSet();
    // The client frame is drawn in the border colour at the top left and the highlight edge at the
    // bottom right.
    return FillTabControlEx(pManager, pDC, rc, pColorSet->m_clrFrameBorder, pColorSet->m_clrHighlightEdge);
}

void CZMRTabPaintManager::CAppearanceSetVisualStudio::DrawOneTab(CDC* pDC, CZMRTabManagerItem* pItem)
{
    CColorSet* pColorSet = m_pPaintManager->GetColorSet();
    CUprightDC dc(pDC, pItem->GetRect(), m_pPaintManager->GetItemPosition(pItem));
    const CRect rc = dc.Upright();
    const int L = rc.left, T = rc.top, R = rc.right, B = rc.bottom;
    // A selected tab is filled one row past its bottom, over the client's frame line, with a
    // highlight edge on the top and left and a right edge in the selected text colour. Unselected
    // tabs get only a separator at the right, 2 pixels short at both ends.
    if (pItem->IsSelected())
    {
        pColorSet->FillTabFace(pDC, dc.Device(CRect(L, T, R, B + 1)), pItem);
        dc.Fill(L, T, R, T + 1, pColorSet->m_clrHighlightEdge);
        dc.Fill(L, T, L + 1, B + 1, pColorSet->m_clrHighlightEdge);
        dc.Fill(R - 1, T, R, B + 1, pColorSet->m_clrTextSelected);
    }
    else
        dc.Fill(R - 1, T + 2, R, B - 2, pColorSet->m_clrFrameBorder);
    m_pPaintManager->DrawTabItem(pDC, pItem, pItem->GetRect(), TRUE);
}

// ------------------------------------------------------------ flat

CZMRTabPaintManager::CAppearanceSetFlat::CAppearanceSetFlat()
{
    m_rcHeaderMargin = CRect(2, 2, 4, 0);
}

CRect CZMRTabPaintManager::CAppearanceSetFlat::FillTabControl(CZMRTabManager* pManager, CDC* pDC, CRect rc)
{
    CColorSet* pColorSet = m_pPaintManager->GetColorSet();
    return FillTabControlEx(pManager, pDC, rc, pColorSet->m_clrFrameBorder, pColorSet->m_clrFrameBorder);
}

void CZMRTabPaintManager::CAppearanceSetFlat::DrawOneTab(CDC* pDC, CZMRTabManagerItem* pItem)
{
    CColorSet* pColorSet = m_pPaintManager->GetColorSet();
    CUprightDC dc(pDC, pItem->GetRect(), m_pPaintManager->GetItemPosition(pItem));
    const CRect rc = dc.Upright();
    // One pixel shorter on the far side; the selected tab opens into the client.
    const CRect rcTab(rc.left, rc.top + 1, rc.right, rc.bottom);
    const COLORREF clrFace = pColorSet->FillTabFace(pDC, dc.Device(rcTab), pItem);
    // Draw3dRect with the same colour for both sides gives a plain one-pixel border.
    pDC->Draw3dRect(dc.Device(rcTab), pColorSet->m_clrFrameBorder, pColorSet->m_clrFrameBorder);
    // For the selected tab, the bottom border row between the side borders is repainted in the
    // face colour.
    if (pItem->IsSelected())
        dc.Fill(rcTab.left + 1, rcTab.bottom - 1, rcTab.right - 1, rcTab.bottom, clrFace);
    m_pPaintManager->DrawTabItem(pDC, pItem, pItem->GetRect(), TRUE);
}

// ------------------------------------------------------------ stacked bars

CZMRTabPaintManager::CAppearanceSetVisio::CAppearanceSetVisio()
{
    m_rcHeaderMargin = CRect(0, 0, 0, 0);
}

namespace
{
CStackedBars StackFor(CZMRTabManager* pManager, CRect rc, int nBarHeight)
{
    // When no item is selected, index -1 goes to StackBars. The bar height is whatever the caller
    // passes, here always the header height.
    CZMRTabManagerItem* pSelected = pManager->GetSelectedItemInStrip();
    return StackBars(rc, pManager->GetItemCount(), pSelected ? pSelected->GetIndex() : -1, nBarHeight);
}
}

CRect CZMRTabPaintManager::CAppearanceSetVisio::GetHeaderRect(CRect rc, CZMRTabManager* pManager)
{
    // With tabs hidden the header is an empty line at the top, and GetClientRect then hands all of
    // rc to the client.
    return m_pPaintManager->m_bShowTabs ? rc : CRect(rc.left, rc.top, rc.right, rc.top);
}

CRect CZMRTabPaintManager::CAppearanceSetVisio::GetClientRect(CRect rc, CZMRTabManager* pManager)
{
    if (!m_pPaintManager->m_bShowTabs)
        return rc;
    return StackFor(pManager, rc, GetHeaderHeight(pManager)).client;
}

CRect CZMRTabPaintManager::CAppearanceSetVisio::FillTabControl(CZMRTabManager* pManager, CDC* pDC, CRect rc)
{
    CColorSet* pColorSet = m_pPaintManager->GetColorSet();
    pDC->FillSolidRect(rc, pColorSet->m_clrControlFace);
    // Client frame 2 leaves out the border.
    if (m_pPaintManager->m_nClientFrame != 2)
        pDC->Draw3dRect(rc, pColorSet->m_clrFrameBorder, pColorSet->m_clrFrameBorder);
    return GetHeaderRect(rc, pManager);
}

void CZMRTabPaintManager::CAppearanceSetVisio::RepositionTabControl(CZMRTabManager* pManager, CDC* pDC, CRect rc)
{
    pManager->m_rcHeader = GetHeaderRect(rc, pManager);
    // The stack is built from the same inputs as in GetClientRect, so the bars and the client
    // agree. The bars must hold one rectangle per item.
    const CStackedBars stack = StackFor(pManager, rc, GetHeaderHeight(pManager));
    for (int i = 0; i < pManager->GetItemCount(); i++)
        pManager->GetItem(i)->SetRect(m_pPaintManager->m_bShowTabs ? stack.bars[i] : CRect(0, 0, 0, 0));
    // The bars never scroll.
    CZMRTabManagerNavigateButtonArray& arrButtons = pManager->GetNavigateButtons();
    for (INT_PTR i = 0; i < arrButtons.GetSize(); i++)
        arrButtons[i]->SetRect(CRect(0, 0, 0, 0));
}

void CZMRTabPaintManager::CAppearanceSetVisio::DrawOneTab(CDC* pDC, CZMRTabManagerItem* pItem)
{
    CColorSet* pColorSet = m_pPaintManager->GetColorSet();
    const CRect rc = pItem->GetRect();
    pColorSet->FillTabFace(pDC, rc, pItem);
    pDC->Draw3dRect(rc, pColorSet->m_clrHighlightEdge, pColorSet->m_clrFrameBorder);
    // The grip: 3-pixel dashes every 2 pixels, 7 pixels from the end.
    const COLORREF clrGrip = GetColorManager()->GetColor(38);
    // Example: a bar from top 0 to bottom 20 gets dashes at y 3, 5, … 15, seven in all, each
    // running from right-7 to right-4.
    for (int y = rc.top + 3; y < rc.bottom - 3; y += 2)
        pDC->FillSolidRect(rc.right - 7, y, 3, 1, clrGrip);
    // The content rectangle stops 7 pixels short of the right edge, so the text and icon stay
    // clear of the grip.
    m_pPaintManager->DrawTabItem(pDC, pItem, CRect(rc.left, rc.top, rc.right - 7, rc.bottom), TRUE);
}
