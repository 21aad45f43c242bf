/*
 * Paints a command-bar gallery in the Office 2007 skin: the gallery's fill and border, its label
 * rows, a column of up, down and popup scroll buttons, and a skinned scroll bar. RefreshMetrics
 * has to run before painting, because it reads the three gallery colours from the skin and sets
 * the button heights that FillControl and DrawScrollButtons use. Each drawing method first checks
 * that the skin has what it needs, either a colour or an image. If it does not, the method hands
 * over to the plain CZMRControlGalleryPaintManager drawing. Button, arrow and thumb states come
 * from the hit parts that GetParts reports and are passed to the theme's DrawPart.
 */
#include "CZMRControlGalleryOffice2007Theme.h"
#include "CZMRControlGallery.h"
#include "CZMRCommandBar.h"
#include "CZMRControlGalleryItem.h"
#include "CZMROffice2007Image.h"
#include "CZMROffice2007Images.h"
#include "CZMROffice2007Theme.h"
#include "CZMRScrollBase.h"
#include <algorithm>

namespace
{
// The line under label rows and above a control that follows the gallery.
const COLORREF kSeparator = RGB(197, 197, 197);
// Width in pixels of the skinned button column, taken from the right edge of the gallery's
// scroll-bar rectangle.
const int kButtonColumn = 15;
// Marks a colour the skin did not supply; with all bits set it cannot equal any value RGB builds.
const COLORREF kNoColor = COLORREF(-1);
} // namespace

// The colours start as kNoColor, so a gallery outside a popup that is painted before
// RefreshMetrics gets the plain look.
CZMRControlGalleryOffice2007Theme::CZMRControlGalleryOffice2007Theme(CZMROffice2007Theme* pTheme)
    : CZMRControlGalleryPaintManager(pTheme), m_clrControlGallerySelected(kNoColor),
      m_clrControlGalleryNormal(kNoColor), m_clrControlGalleryBorder(kNoColor), m_pTheme(pTheme)
{
}

void CZMRControlGalleryOffice2007Theme::RefreshMetrics()
{
    CZMRControlGalleryPaintManager::RefreshMetrics();
    ReadSystemMetrics();
    // The up and down buttons have fixed heights; the popup button takes whatever remains of the
    // column.
    m_cyUpButton = 21;
    m_cyDownButton = 19;
    // With no theme or no images, all three colours become kNoColor, and FillControl then uses the
    // plain fill.
    CZMROffice2007Images* pImages = m_pTheme ? m_pTheme->GetImages() : nullptr;
    m_clrControlGallerySelected = pImages ? pImages->LookupIniColor(L"Toolbar", L"ControlGallerySelected") : kNoColor;
    m_clrControlGalleryNormal = pImages ? pImages->LookupIniColor(L"Toolbar", L"ControlGalleryNormal") : kNoColor;
    m_clrControlGalleryBorder = pImages ? pImages->LookupIniColor(L"Toolbar", L"ControlGalleryBorder") : kNoColor;
}

void CZMRControlGalleryOffice2007Theme::FillControl(CDC* pDC, CZMRControlGallery* pGallery, CRect rc)
{
    CZMRCommandBar* pBar = pGallery->GetParent();
    // A gallery on a popup bar takes a fill colour from the theme, whatever its selection; any
    // other gallery uses the skin's selected or normal colour.
    const BOOL bPopup = pBar && pBar->GetType() == zmrBarTypePopup && pBar->GetPosition() == zmrBarPopup;
    const COLORREF clrFill = bPopup ? m_pTheme->GetColor(41)
                                    : (pGallery->GetSelected() && pGallery->GetEnabled() ? m_clrControlGallerySelected
                                                                                         : m_clrControlGalleryNormal);
    const BOOL bBorder = pGallery->IsShowBorders();
    // Colours the skin lacks are never drawn: the plain gallery's look.
    if (clrFill == kNoColor || (bBorder && m_clrControlGalleryBorder == kNoColor))
    {
        CZMRControlGalleryPaintManager::FillControl(pDC, pGallery, rc);
        return;
    }
    pDC->FillSolidRect(rc, clrFill);
    if (bBorder)
        pDC->Draw3dRect(rc, m_clrControlGalleryBorder, m_clrControlGalleryBorder);
    // A 1-pixel separator one row above the bottom edge; for example, rc.bottom 40 fills row 38
    // only.
    if (pGallery->IsFollowedByVisibleControl())
        pDC->FillSolidRect(rc.left, rc.bottom - 2, rc.Width(), 1, kSeparator);
}

void CZMRControlGalleryOffice2007Theme::DrawLabel(CDC* pDC, CZMRControlGalleryItem* pLabel, CRect rc)
{
    DrawLabelRow(pDC, pLabel, rc, CZMRPaintColor(kSeparator));
}

// Maps one button to a DrawPart state: 4 when disabled; for the tracked button 3 if pressed, else
// 2; 1 when another button is tracked; 0 when none is. For example, the up button while down is
// tracked gets 1.
int CZMRControlGalleryOffice2007Theme::GetButtonState(BOOL bEnabled, int nHit, int nTracked, BOOL bTrackedPressed)
{
    if (!bEnabled)
        return 4;
    if (nTracked == nHit)
        return bTrackedPressed ? 3 : 2;
    return nTracked != 0 ? 1 : 0;
}

void CZMRControlGalleryOffice2007Theme::DrawScrollButtons(CDC* pDC, CZMRControlGallery* pGallery)
{
    // Without the skin's buttons the plain ones, never an empty column.
    if (!m_pTheme->LoadImage(L"CONTROLGALLERYUP"))
    {
        CZMRControlGalleryPaintManager::DrawScrollButtons(pDC, pGallery);
        return;
    }
    // An empty scroll-bar rectangle draws nothing; otherwise the column is the rightmost
    // kButtonColumn pixels.
    CRect rcColumn = pGallery->GetScrollBarRect();
    if (rcColumn.IsRectEmpty())
        return;
    rcColumn.left = rcColumn.right - kButtonColumn;
    const CParts parts = GetParts(pGallery);
    const BOOL bPressed = parts.nPressed != 0;
    int nTracked = bPressed ? parts.nPressed : parts.nHot;
    const BOOL bEnabled = pGallery->GetEnabled();
    const int nSelected = pGallery->GetSelected();
    // When nothing is hot or pressed, an enabled gallery with selected value 2 or 3 and scroll
    // position -1 shows its popup button as tracked.
    if (nTracked == 0 && bEnabled && (nSelected == 2 || nSelected == 3) && pGallery->GetScrollPos() == -1)
        nTracked = zmrHitScrollPopup;

    // Bounds are clamped to the column bottom. For a 50-pixel column with top 0: up is 0–21, down
    // 21–40, popup 40–50. A 30-pixel column gives up 0–21, down 21–30 and an empty popup, which
    // the loop skips.
    const int yUp = std::min(int(rcColumn.bottom), int(rcColumn.top) + m_cyUpButton);
    const int yDown = std::min(int(rcColumn.bottom), yUp + m_cyDownButton);
    const struct
    {
        LPCWSTR lpszPart;
        CRect rc;
        int nHit;
        BOOL bEnabled;
    } buttons[] = {
        {L"CONTROLGALLERYUP", CRect(rcColumn.left, rcColumn.top, rcColumn.right, yUp), zmrHitScrollUp,
         bEnabled && pGallery->IsScrollButtonEnabled(TRUE)},
        {L"CONTROLGALLERYDOWN", CRect(rcColumn.left, yUp, rcColumn.right, yDown), zmrHitScrollDown,
         bEnabled && pGallery->IsScrollButtonEnabled(FALSE)},
        {L"CONTROLGALLERYPOPUP", CRect(rcColumn.left, yDown, rcColumn.right, rcColumn.bottom), zmrHitScrollPopup,
         bEnabled},
    };
    for (const auto& button : buttons)
    {
        if (button.rc.IsRectEmpty())
            continue;
        m_pTheme->DrawPart(pDC, button.lpszPart, button.rc,
                           GetButtonState(button.bEnabled, button.nHit, nTracked, bPressed), 5, CRect(3, 3, 3, 3));
    }
}

void CZMRControlGalleryOffice2007Theme::DrawScrollBar(CDC* pDC, CZMRScrollBase* pScrollBar)
{
    const int nStyle = pScrollBar->GetScrollBarStyle();
    const CZMRScrollBase::SCROLLBARPOSINFO* pSBInfo = pScrollBar->GetScrollBarPosInfo();
    const BOOL bHorz = !pSBInfo->fVert;
    // Only styles 5 and 6 are skinned: 6 picks the dark images and 5 the light ones.
    const BOOL bDark = nStyle == 6;
    LPCWSTR lpszBackground = bHorz ? (bDark ? L"CONTROLGALLERYSCROLLHORIZONTALDARK" : L"CONTROLGALLERYSCROLLHORIZONTALLIGHT")
                                   : (bDark ? L"CONTROLGALLERYSCROLLVERTICALDARK" : L"CONTROLGALLERYSCROLLVERTICALLIGHT");
    CZMROffice2007Image* pGlyphs = m_pTheme->LoadImage(L"CONTROLGALLERYSCROLLARROWGLYPHS");
    // Without the skin's pictures the plain gallery bar: a bar that takes
    // clicks is never left undrawn.
    if ((nStyle != 5 && nStyle != 6) || !pGlyphs || !m_pTheme->LoadImage(lpszBackground))
    {
        CZMRControlGalleryPaintManager::DrawScrollBar(pDC, pScrollBar);
        return;
    }
    const CParts parts = GetParts(pScrollBar);
    // With no track nothing is drawn, not even the background.
    if (parts.rcTrack.IsRectEmpty())
        return;

    const CRect rcBar(pSBInfo->rc);
    const CRect rcBackgroundMargins = bHorz ? CRect(0, 1, 0, 1) : CRect(1, 0, 1, 0);
    // Background state 0 fills the whole bar; state 1 of the same part later marks a pressed page
    // area.
    m_pTheme->DrawPart(pDC, lpszBackground, rcBar, 0, 2, rcBackgroundMargins);

    const int nTracked = parts.nPressed ? parts.nPressed : parts.nHot;
    const BOOL bPressed = parts.nPressed != 0;
    LPCWSTR lpszArrows =
        bHorz ? (bDark ? L"CONTROLGALLERYSCROLLARROWSHORIZONTALDARK" : L"CONTROLGALLERYSCROLLARROWSHORIZONTALLIGHT")
              : (bDark ? L"CONTROLGALLERYSCROLLARROWSVERTICALDARK" : L"CONTROLGALLERYSCROLLARROWSVERTICALLIGHT");
    const CRect rcArrows[2] = {parts.rcArrowFirst, parts.rcArrowSecond};
    const int nArrowHits[2] = {zmrHitScrollUp, zmrHitScrollDown};
    // Glyph cells: up 1, down 5, left 9, right 13; +1 for a lit button, +3 disabled.
    const int nFirstCell[2] = {bHorz ? 9 : 1, bHorz ? 13 : 5};
    for (int i = 0; i < 2; i++)
    {
        // A disabled arrow gets no button face, only its glyph. If drawing an enabled face fails,
        // the method returns, so the later arrow, page areas and thumb are not drawn.
        int nState = 0;
        if (parts.bEnabled)
        {
            if (nTracked == nArrowHits[i])
                nState = bPressed ? 3 : 2;
            else if (nTracked != 0)
                nState = 1;
            if (!m_pTheme->DrawPart(pDC, lpszArrows, rcArrows[i], nState, 4, CRect(3, 3, 3, 3)))
                return;
        }
        // For example, a hot vertical down arrow has state 2 and cell 5+1 = 6, which takes source
        // rows 45 to 54 of the glyph strip.
        const int nCell = nFirstCell[i] + (!parts.bEnabled ? 3 : (nState > 0 ? 1 : 0));
        const CRect rcCell(0, (nCell - 1) * 9, 9, nCell * 9);
        // Centres the 9×9 glyph; for an arrow spanning x 0 to 17, x = (0+17-9)/2 = 4.
        const CPoint pt((rcArrows[i].left + rcArrows[i].right - 9) / 2, (rcArrows[i].top + rcArrows[i].bottom - 9) / 2);
        pGlyphs->DrawImageTransparent(pDC, CRect(pt, CSize(9, 9)), rcCell, CRect(0, 0, 0, 0), RGB(255, 0, 255));
    }

    // Only a pressed page area gets the pressed background, and only while the bar is enabled.
    if (parts.bEnabled && parts.nPressed == zmrHitScrollPageUp && !parts.rcPageBefore.IsRectEmpty())
        m_pTheme->DrawPart(pDC, lpszBackground, parts.rcPageBefore, 1, 2, rcBackgroundMargins);
    if (parts.bEnabled && parts.nPressed == zmrHitScrollPageDown && !parts.rcPageAfter.IsRectEmpty())
        m_pTheme->DrawPart(pDC, lpszBackground, parts.rcPageAfter, 1, 2, rcBackgroundMargins);

    if (parts.rcThumb.IsRectEmpty())
        return;
    // Thumb states are 0 normal, 1 hot and 2 pressed; the gripper reuses the same state for its
    // source cell.
    int nThumbState = 0;
    if (parts.bEnabled && nTracked == zmrHitScrollThumb)
        nThumbState = bPressed ? 2 : 1;
    m_pTheme->DrawPart(pDC, bHorz ? L"CONTROLGALLERYSCROLLTHUMBHORIZONTAL" : L"CONTROLGALLERYSCROLLTHUMBVERTICAL",
                       parts.rcThumb, nThumbState, 3, CRect(5, 5, 5, 5));
    const int cpxThumb = bHorz ? parts.rcThumb.Width() : parts.rcThumb.Height();
    // The gripper is drawn only on thumbs longer than 10 pixels. Its 8×8 picture is placed at the
    // thumb centre, offset by (-3, -4).
    if (cpxThumb > 10)
    {
        CZMROffice2007Image* pGripper = m_pTheme->LoadImage(bHorz ? L"CONTROLGALLERYSCROLLTHUMBGRIPPERHORIZONTAL"
                                                                  : L"CONTROLGALLERYSCROLLTHUMBGRIPPERVERTICAL");
        if (pGripper)
        {
            const CPoint ptCentre = parts.rcThumb.CenterPoint();
            const CRect rcSrc = pGripper->GetSource(nThumbState, 3);
            const CRect rcDest(CPoint(ptCentre.x - 3, ptCentre.y - 4), CSize(8, 8));
            pGripper->DrawImageTransparent(pDC, rcDest, CRect(rcSrc.TopLeft(), CSize(8, 8)), CRect(0, 0, 0, 0),
                                           RGB(255, 0, 255));
        }
    }
}
