/*
 * Paints a gallery's parts for its owning paint manager, taking every colour and the bold font
 * from that owner. The three button sizes are fixed numbers, set at construction and set again
 * after each RefreshMetrics, so these values hold whatever the base refresh sets.
 * DrawScrollButtons splits the gallery's scroll-bar rectangle into up, down and popup buttons from
 * top to bottom, and uses GetParts to find which one is hot or pressed.
 */
#include "CZMRControlGalleryPaintManager.h"
#include "CZMRControlGallery.h"
#include "CZMRControlGalleryItem.h"
#include "CZMRPaintManager.h"
#include <algorithm>

CZMRControlGalleryPaintManager::CZMRControlGalleryPaintManager(CZMRPaintManager* pPaintManager)
    : CZMRScrollBarPaintManager(pPaintManager)
{
    SetButtonSizes();
}

void CZMRControlGalleryPaintManager::SetButtonSizes()
{
    m_cyUpButton = 19;
    m_cyDownButton = 19;
    m_cxScrollColumn = 16;
}

void CZMRControlGalleryPaintManager::RefreshMetrics()
{
    CZMRScrollBarPaintManager::RefreshMetrics();
    SetButtonSizes();
}

void CZMRControlGalleryPaintManager::FillControl(CDC* pDC, CZMRControlGallery* pGallery, CRect rc)
{
    CZMRPaintManager* pOwner = m_pPaintManager;
    // Background first, then the optional border in a single colour, then a line two pixels above
    // the bottom when a visible control follows the gallery.
    pDC->FillSolidRect(rc, pOwner->GetColor(41));
    if (pGallery->IsShowBorders())
        pDC->Draw3dRect(rc, pOwner->GetColor(52), pOwner->GetColor(52));
    if (pGallery->IsFollowedByVisibleControl())
        pOwner->HorizontalLine(pDC, rc.left, rc.bottom - 2, rc.right, 39);
}

void CZMRControlGalleryPaintManager::DrawLabel(CDC* pDC, CZMRControlGalleryItem* pLabel, CRect rc)
{
    // A plain label row draws its line in the same colour the gallery uses for its border.
    DrawLabelRow(pDC, pLabel, rc, 52);
}

void CZMRControlGalleryPaintManager::DrawLabelRow(CDC* pDC, CZMRControlGalleryItem* pLabel, CRect rc,
                                                  CZMRPaintColor clrLine)
{
    CZMRPaintManager* pOwner = m_pPaintManager;
    pDC->FillSolidRect(rc, pOwner->GetColor(56));
    // The line sits on the band's last pixel row. The text is inset 10 pixels on each side and
    // kept to one centred line, cut with an ellipsis, with ampersands shown as they are.
    pOwner->HorizontalLine(pDC, rc.left, rc.bottom - 1, rc.right, clrLine);
    CFont* pOldFont = pDC->SelectObject(&pOwner->m_fntRegularBold);
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    const COLORREF clrOld = pDC->SetTextColor(pOwner->GetColor(44));
    CRect rcText = rc;
    rcText.DeflateRect(10, 0);
    pDC->DrawText(pLabel->GetCaption(), rcText, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
    // The DC's text colour, mode and font are put back in the reverse order of setting them.
    pDC->SetTextColor(clrOld);
    pDC->SetBkMode(nOldMode);
    pDC->SelectObject(pOldFont);
}

void CZMRControlGalleryPaintManager::DrawScrollButtons(CDC* pDC, CZMRControlGallery* pGallery)
{
    CZMRPaintManager* pOwner = m_pPaintManager;
    const CRect rcBar = pGallery->GetScrollBarRect();
    if (rcBar.IsRectEmpty())
        return;
    pDC->FillSolidRect(rcBar, pOwner->GetColor(30));
    const CParts parts = GetParts(pGallery);
    const BOOL bEnabled = pGallery->GetEnabled();

    // The up button takes its height from the top, the down button the next, and the popup button
    // what is left. Each edge is capped at the bar's bottom, so in a short bar the later buttons
    // become empty and are skipped. For example, a bar from 0 to 30 gives up 0..19, down 19..30
    // and popup 30..30.
    const int yUp = std::min(int(rcBar.bottom), int(rcBar.top) + m_cyUpButton);
    const int yDown = std::min(int(rcBar.bottom), yUp + m_cyDownButton);
    const CRect rcButtons[3] = {CRect(rcBar.left, rcBar.top, rcBar.right, yUp),
                                CRect(rcBar.left, yUp, rcBar.right, yDown),
                                CRect(rcBar.left, yDown, rcBar.right, rcBar.bottom)};
    const int nHits[3] = {zmrHitScrollUp, zmrHitScrollDown, zmrHitScrollPopup};
    for (int i = 0; i < 3; i++)
    {
        const CRect& rc = rcButtons[i];
        if (rc.IsRectEmpty())
            continue;
        // The popup button is enabled whenever the gallery is. Up and down also ask the gallery
        // whether they can scroll, with TRUE asking about up.
        const BOOL bButtonEnabled = bEnabled && (i == 2 || pGallery->IsScrollButtonEnabled(i == 0));
        // Hot and pressed count only on an enabled button whose hit code matches.
        const BOOL bPressed = bButtonEnabled && parts.nPressed == nHits[i];
        const BOOL bHot = bButtonEnabled && parts.nHot == nHits[i];
        // The highlight shows while the button is hot or pressed, and the glyph colour below
        // follows the same state.
        pOwner->DrawStateHighlight(pDC, rc, bHot || bPressed, bPressed, bButtonEnabled, 0, FALSE, zmrBarTypeNormal,
                                   zmrBarPopup);
        const COLORREF clrGlyph = pOwner->GetColor(
            pOwner->GetStateTextColor(bHot, bPressed, bButtonEnabled, 0, FALSE, zmrBarTypeNormal, zmrBarPopup));
        const CPoint c = rc.CenterPoint();
        // The glyphs are 8 pixels wide and 4 high: up has its base 2 below the centre, and down
        // mirrors it.
        if (i == 0)
            CZMRPaintManager::DrawTriangle(pDC, CPoint(c.x - 4, c.y + 2), CPoint(c.x + 4, c.y + 2),
                                           CPoint(c.x, c.y - 2), clrGlyph);
        else if (i == 1)
            CZMRPaintManager::DrawTriangle(pDC, CPoint(c.x - 4, c.y - 2), CPoint(c.x + 4, c.y - 2),
                                           CPoint(c.x, c.y + 2), clrGlyph);
        else
        {
            // The popup glyph is a down triangle one pixel lower, under a 9-by-2 bar that starts 4
            // above the centre.
            CZMRPaintManager::DrawTriangle(pDC, CPoint(c.x - 4, c.y - 1), CPoint(c.x + 4, c.y - 1),
                                           CPoint(c.x, c.y + 3), clrGlyph);
            pDC->FillSolidRect(c.x - 4, c.y - 4, 9, 2, clrGlyph);
        }
    }
}
