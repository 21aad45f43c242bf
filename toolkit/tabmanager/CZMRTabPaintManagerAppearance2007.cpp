// The two skinned styles: tabs and client drawn from the Office 2007 image
// set's pictures. On the sides and at the bottom a picture is drawn upright
// into a bitmap and its pixels turned into place.
#include "CZMRTabPaintManagerAppearanceSet.h"
#include "CZMRTabPaintManagerColorSet.h"
#include "CZMRTabManagerItem.h"
#include "CZMRTabShapes.h"
#include "CZMROffice2007Images.h"

using namespace CZMRTabShapes;

namespace
{
// Pixels of this colour in the skin pictures are left undrawn.
const COLORREF kTransparent = RGB(255, 0, 255);

CZMROffice2007Image* SkinImage(LPCWSTR lpszName)
{
    // Callers treat a null result as a missing picture and then skip or simplify the skinned
    // drawing.
    CZMROffice2007Images* pImages = GetOffice2007Images();
    return pImages->LoadFile(lpszName);
}

void DrawSkinTab(CDC* pDC, CRect rcTab, int nPosition, CZMROffice2007Image* pImage, int nState, int nStates,
                 CRect rcSizingMargins)
{
    // The frame for nState out of nStates is picked once. DrawTurned then hands the lambda a DC
    // and rectangle in which the picture is drawn upright for the given position.
    const CRect rcSrc = pImage->GetSource(nState, nStates);
    DrawTurned(pDC, CTurn(rcTab, nPosition), [&](CDC* pDrawDC, CRect rc) {
        pImage->DrawImageTransparent(pDrawDC, rc, rcSrc, rcSizingMargins, kTransparent);
    });
}
}

// ------------------------------------------------------------ Office 2007

CZMRTabPaintManager::CAppearanceSetPropertyPage2007::CAppearanceSetPropertyPage2007()
{
    m_rcHeaderMargin = CRect(4, 1, 0, 0);
}

CRect CZMRTabPaintManager::CAppearanceSetPropertyPage2007::FillTabControl(CZMRTabManager* pManager, CDC* pDC, CRect rc)
{
    const CRect rcHeader = GetHeaderRect(rc, pManager);
    // Without the groups picture nothing is filled, but the header rectangle is still returned, so
    // callers lay out as usual.
    CZMROffice2007Image* pGroups = SkinImage(L"RIBBONGROUPS");
    if (!pGroups)
        return rcHeader;
    // The whole control first gets the face colour, and the picture covers only the client part,
    // so the header band keeps the plain face.
    pDC->FillSolidRect(rc, m_pPaintManager->GetColorSet()->m_clrControlFace);
    pGroups->DrawImageTransparent(pDC, GetClientRect(rc, pManager), pGroups->GetSource(0, 1), CRect(8, 8, 8, 8),
                                  kTransparent);
    return rcHeader;
}

void CZMRTabPaintManager::CAppearanceSetPropertyPage2007::DrawOneTab(CDC* pDC, CZMRTabManagerItem* pItem)
{
    CZMROffice2007Image* pTab = SkinImage(L"RIBBONTAB");
    const BOOL bSelected = pItem->IsSelected();
    const BOOL bHot = pItem->IsHighlighted();
    // Tabs that are not selected, hot or pressed get no picture, only their caption.
    if (pTab && (bSelected || bHot || pItem->IsPressed()))
    {
        int nState;
        if (bSelected)
            nState = pItem->GetTabManager() && pItem->GetTabManager()->IsKeyboardFocused() ? 5 : bHot ? 4 : 3;
        else
            nState = pItem->IsPressed() ? 2 : 1;
        DrawSkinTab(pDC, pItem->GetRect(), m_pPaintManager->GetItemPosition(pItem), pTab, nState, 6, CRect(5, 5, 5, 5));
    }
    // The caption is drawn after the picture so it lies on top of it.
    m_pPaintManager->DrawTabItem(pDC, pItem, pItem->GetRect(), TRUE);
}

// ------------------------------------------------------------ Access 2007

CZMRTabPaintManager::CAppearanceSetPropertyPageAccess2007::CAppearanceSetPropertyPageAccess2007()
{
    m_rcHeaderMargin = CRect(4, 1, 0, 0);
}

void CZMRTabPaintManager::CAppearanceSetPropertyPageAccess2007::RefreshMetrics()
{
    CAppearanceSet::RefreshMetrics();
    // The button height is floored at 24 px after the base class has measured the font.
    if (m_nButtonHeight < 24)
        m_nButtonHeight = 24;
    // The right header margin equals the half height that GetDrawRect adds to each tab, e.g. 24
    // gives 12.
    m_rcHeaderMargin = CRect(4, 1, m_nButtonHeight / 2, 0);
}

CRect CZMRTabPaintManager::CAppearanceSetPropertyPageAccess2007::GetDrawRect(CZMRTabManagerItem* pItem)
{
    // Each tab reaches half a button height under the next one.
    CRect rc = pItem->GetRect();
    // Example: with a button height of 24, a horizontal tab spanning 10 to 80 is drawn to 92, so
    // it reaches under its neighbour.
    if (IsHorizontalPosition(m_pPaintManager->GetItemPosition(pItem)))
        rc.right += m_nButtonHeight / 2;
    else
        rc.bottom += m_nButtonHeight / 2;
    return rc;
}

CRect CZMRTabPaintManager::CAppearanceSetPropertyPageAccess2007::GetTabPaintRect(CZMRTabManagerItem* pItem)
{
    CRect rc = GetDrawRect(pItem);
    // The repaint area covers the widened draw rectangle plus 2 px on each side.
    rc.InflateRect(2, 2);
    return rc;
}

CRect CZMRTabPaintManager::CAppearanceSetPropertyPageAccess2007::FillTabControl(CZMRTabManager* pManager, CDC* pDC,
                                                                              CRect rc)
{
    CColorSet* pColorSet = m_pPaintManager->GetColorSet();
    // Both colours passed are the frame border.
    return FillTabControlEx(pManager, pDC, rc, pColorSet->m_clrFrameBorder, pColorSet->m_clrFrameBorder);
}

void CZMRTabPaintManager::CAppearanceSetPropertyPageAccess2007::DrawOneTab(CDC* pDC, CZMRTabManagerItem* pItem)
{
    if (CZMROffice2007Image* pTab = SkinImage(L"ACCESSTAB"))
    {
        const BOOL bHot = pItem->IsHighlighted();
        // Unlike the other skinned set, every tab gets a picture: 0 for normal, 1 for hot, 2 for
        // selected and 3 for selected and hot.
        const int nState = pItem->IsSelected() ? (bHot ? 3 : 2) : (bHot ? 1 : 0);
        DrawSkinTab(pDC, GetDrawRect(pItem), m_pPaintManager->GetItemPosition(pItem), pTab, nState, 4, CRect(5, 10, 22, 10));
    }
    // The caption uses the plain item rectangle, not the widened one, so the text does not move
    // into the overlap.
    m_pPaintManager->DrawTabItem(pDC, pItem, pItem->GetRect(), TRUE);
}
