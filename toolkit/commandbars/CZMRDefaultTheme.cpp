/*
 * Paints command bars in the default three-dimensional look: system colours, raised and sunken
 * frames, and a dithered fill for checked items. DrawStateHighlight is the core. The popup-item,
 * tool-bar, list-row and field routines work out rectangles from a control's selected, pressed,
 * enabled, checked and popped state and call it for the frames, and GetStateTextColor picks the
 * matching text colour. Several overrides draw their own parts and then hand over to the base
 * paint manager, or ask the base for the size when they are only measuring.
 */
#include "CZMRDefaultTheme.h"
#include "CZMRCommandBar.h"
#include "CZMRControl.h"
#include "CZMRControlComboBox.h"
#include "CZMRControlEdit.h"
#include "CZMRFontDC.h"
#include "CZMRImageManager.h"
#include "CZMRPopupBar.h"
#include <algorithm>

namespace
{
// Keeps the image's aspect ratio for a width of cx. An extent of 32x16 at cx 16 gives a height of
// 8. An extent with no width gives a square of cx.
int ImageHeightFor(CZMRImageManagerIcon* pImage, int cx)
{
    const CSize szExtent = pImage->GetExtent();
    return szExtent.cx > 0 ? cx * szExtent.cy / szExtent.cx : cx;
}

// Disabled icons embossed in highlight and shadow; indeterminate ones as
// the checked image's shape in shadow.
const CZMRPaintManager::CIconSilhouettes s_silhouettes = {TRUE, COLOR_3DSHADOW, COLOR_3DSHADOW, TRUE};

// Popup, button-popup and split-button-popup types are the ones drawn with a submenu arrow.
BOOL IsPopupType(int nType)
{
    return nType == zmrControlPopup || nType == zmrControlButtonPopup || nType == zmrControlSplitButtonPopup;
}
} // namespace

// The popup text colour starts as the button text colour. Icons neither fade nor cast a shadow
// when hot.
CZMRDefaultTheme::CZMRDefaultTheme() : m_nPopupTextColor(ZMRColorIndex(COLOR_BTNTEXT))
{
    m_bFadeIcons = FALSE;
    m_bHotIconShadow = FALSE;
}

int CZMRDefaultTheme::GetThemeKind()
{
    return zmrThemeDefault;
}

// The floating caption colours follow the system's active-caption colours each time the metrics
// are refreshed after the base's.
void CZMRDefaultTheme::RefreshMetrics()
{
    CZMRPaintManager::RefreshMetrics();
    m_clrFloatingCaption.SetStandardValue(GetColor(COLOR_ACTIVECAPTION));
    m_clrFloatingCaptionText.SetStandardValue(GetColor(COLOR_CAPTIONTEXT));
}

// ---------------------------------------------------------------- states

void CZMRDefaultTheme::FillCheckedDither(CDC* pDC, CRect rc)
{
    // A monochrome bitmap pads each row to 16 bits, so every row is a WORD. In a pattern brush
    // made from it, set bits take the background colour (3D face) and clear bits take the text
    // colour (highlight).
    static const WORD s_rows[8] = {0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA};
    HBITMAP hPattern = ::CreateBitmap(8, 8, 1, 1, s_rows);
    HBRUSH hBrush = ::CreatePatternBrush(hPattern);
    HDC hDC = pDC->GetSafeHdc();
    HGDIOBJ hOldBrush = ::SelectObject(hDC, hBrush);
    const COLORREF clrOldBack = ::SetBkColor(hDC, GetColor(COLOR_3DFACE));
    // Both DC colours and the old brush are put back before the brush and bitmap are deleted, so
    // neither is deleted while still selected.
    const COLORREF clrOldText = ::SetTextColor(hDC, GetColor(COLOR_BTNHIGHLIGHT));
    ::PatBlt(hDC, rc.left, rc.top, rc.Width(), rc.Height(), PATCOPY);
    ::SetTextColor(hDC, clrOldText);
    ::SetBkColor(hDC, clrOldBack);
    ::SelectObject(hDC, hOldBrush);
    ::DeleteObject(hBrush);
    ::DeleteObject(hPattern);
}

// Popup bars come first. With popup state highlight on a popup position, a checked item gets the
// dither and a sunken frame, and a selected or pressed one gets a highlight fill. Otherwise an
// unchecked popup item only gets the fill, and a checked one falls through to the tool-bar rules.
// Example: a hovered tool-bar button (selected 1, pressed 0) is raised; with the mouse down (1, 1)
// it is sunken.
void CZMRDefaultTheme::DrawStateHighlight(CDC* pDC, CRect rc, int nSelected, int nPressed, BOOL bEnabled,
                                          int nChecked, BOOL bPopped, int nBarType, int nBarPosition)
{
    if (nBarType == zmrBarTypePopup)
    {
        if (m_bPopupStateHighlight && nBarPosition == zmrBarPopup)
        {
            if (nChecked)
            {
                FillCheckedDither(pDC, rc);
                DrawSunken(pDC, rc);
            }
            else if (nSelected || nPressed)
                DrawRectangle(pDC, rc, COLOR_HIGHLIGHT, COLOR_HIGHLIGHT);
            return;
        }
        // Unchecked popup items are only ever filled with the highlight; a
        // checked one keeps the frame of the three-dimensional rule.
        if (!nChecked)
        {
            if (nSelected || nPressed)
                DrawRectangle(pDC, rc, COLOR_HIGHLIGHT, COLOR_HIGHLIGHT);
            return;
        }
    }

    // A disabled control shows only a sunken frame, and only when it is checked or its selected
    // state is 2 or 3.
    if (!bEnabled)
    {
        if (nChecked || nSelected == 2 || nSelected == 3)
            DrawSunken(pDC, rc);
        return;
    }
    // A checked control is always sunken. The dither shows only while it is neither selected nor
    // pressed.
    if (nChecked)
    {
        if (!nSelected && !nPressed)
            FillCheckedDither(pDC, rc);
        DrawSunken(pDC, rc);
        return;
    }
    if (bPopped || nPressed == 2 || nPressed == 3 || (nSelected && nPressed))
        DrawSunken(pDC, rc);
    else if (nSelected || nPressed)
        DrawRaised(pDC, rc);
}

CZMRPaintColor CZMRDefaultTheme::GetStateTextColor(int nSelected, int /*nPressed*/, BOOL bEnabled, int nChecked,
                                                   BOOL /*bPopped*/, int nBarType, int nBarPosition)
{
    // Disabled text is always gray. On a popup bar, a selected, unchecked item uses the highlight
    // text colour.
    if (!bEnabled)
        return COLOR_GRAYTEXT;
    if (nBarType == zmrBarTypePopup)
        return nSelected && !nChecked ? CZMRPaintColor(COLOR_HIGHLIGHTTEXT) : CZMRPaintColor(m_nPopupTextColor);
    return nBarPosition == zmrBarPopup ? CZMRPaintColor(m_nPopupTextColor) : CZMRPaintColor(COLOR_BTNTEXT);
}

// ---------------------------------------------------------------- icons

void CZMRDefaultTheme::DrawImage(CDC* pDC, int x, int y, int cx, int cy, CZMRImageManagerIcon* pImage,
                                 int nSelected, int nPressed, BOOL bEnabled, int nChecked, BOOL bPopped,
                                 BOOL /*bToolBarImage*/)
{
    // Disabled and indeterminate images are drawn through the silhouettes above.
    DrawImageByState(pDC, CPoint(x, y), CSize(cx, cy), pImage, nSelected, nPressed, bEnabled, nChecked, bPopped,
                     s_silhouettes);
}

// ---------------------------------------------------------------- popup items

CSize CZMRDefaultTheme::DrawPopupBarItem(CDC* pDC, CZMRControl* pControl, BOOL bDraw)
{
    // Only measuring, or having no DC, is left wholly to the base. When drawing, the backdrop,
    // icon, check mark and arrow are painted here, and the base call at the end finishes the item
    // and gives the size.
    if (!bDraw || !pDC)
        return CZMRPaintManager::DrawPopupBarItem(pDC, pControl, bDraw);

    CZMRFontDC font(pDC, GetControlFont(pControl));
    const CRect rc = pControl->GetRect();
    const CSize szIcon = pControl->GetIconSize();
    // The icon cell is the icon width plus 4, but never less than the base height: a 16-pixel icon
    // with a base height of 22 gives 22.
    const int nCell = std::max(int(szIcon.cx) + 4, m_nBaseHeight);
    CRect rcCell(rc.left, rc.top, rc.left + nCell, rc.bottom);
    const CPoint ptGlyph = rcCell.CenterPoint();
    // The 20x20 glyph box is centred on the first cell before any gripper shift, so check marks
    // stay in the first cell.
    const CRect rcGlyph(ptGlyph.x - 10, ptGlyph.y - 10, ptGlyph.x + 10, ptGlyph.y + 10);
    // A double gripper keeps the first cell for check marks and shows the
    // icon in the second.
    const CZMRPopupBar* pPopupBar = dynamic_cast<const CZMRPopupBar*>(pControl->GetParent());
    const BOOL bDoubleGripper = pPopupBar && pPopupBar->IsDoubleGripper();
    // The icon cell moves right by a whole cell plus one pixel.
    if (bDoubleGripper)
        rcCell.OffsetRect(nCell + 1, 0);
    const CPoint ptCell = rcCell.CenterPoint();

    const int nType = pControl->GetType();
    int nEnabled = pControl->GetEnabled();
    // A split-button popup whose enabled state is 5 is drawn as disabled.
    if (nType == zmrControlSplitButtonPopup && nEnabled == 5)
        nEnabled = 0;
    const int nSelected = pControl->GetSelected();
    const int nChecked = pControl->GetChecked();
    const BOOL bPopped = pControl->IsPopupOpen();
    // The caption-only style shows no image, even when the control has one.
    CZMRImageManagerIcon* pImage = pControl->GetStyle() != zmrButtonCaption ? pControl->GetImage(szIcon.cx) : nullptr;

    // Rows shown only once the popup expanded its hidden controls.
    if (pControl->IsRarelyUsed())
    {
        pDC->FillSolidRect(rc, GetColor(COLOR_3DLIGHT));
        // Rarely used rows get a lighter backdrop and an icon column that spans up to the icon
        // cell's right edge.
        FillIconColumn(pDC, rc.left, rc.top, rcCell.right - rc.left, rc.Height(), TRUE);
    }

    // A checked item keeps the popup text colour while it is selected.
    const CZMRPaintColor nText =
        GetStateTextColor(nSelected, 0, nEnabled, nChecked, FALSE, zmrBarTypePopup, zmrBarPopup);
    pDC->SetTextColor(GetColor(nText));
    pDC->SetBkMode(TRANSPARENT);

    // The steps are ordered so later ones paint over earlier ones: the whole-row highlight, then
    // the checked cell, then the icon's cell frame and image, then the check glyph.
    if (m_bPopupStateHighlight && nSelected)
        DrawStateHighlight(pDC, rc, nSelected, 0, nEnabled, 0, FALSE, zmrBarTypePopup, zmrBarPopup);

    if (nChecked)
        DrawStateHighlight(pDC, rcCell, nSelected, 0, nEnabled, nChecked, FALSE, zmrBarTypePopup, zmrBarPopup);

    if (pImage)
    {
        if (!m_bPopupStateHighlight && !nChecked)
            DrawStateHighlight(pDC, rcCell, nSelected, 0, nEnabled, 0, FALSE, zmrBarTypePopup, zmrBarPopup);
        const int cy = ImageHeightFor(pImage, szIcon.cx);
        DrawImage(pDC, ptCell.x - szIcon.cx / 2, ptCell.y - cy / 2, szIcon.cx, cy, pImage, nSelected, 0, nEnabled,
                  nChecked, bPopped, FALSE);
    }
    // A check mark or radio dot is drawn when there is no image to carry the checked state. With a
    // double gripper it is always drawn, since the image sits in the second cell.
    if (nChecked && (!pImage || bDoubleGripper))
    {
        const CZMRPaintColor nMark = nEnabled ? CZMRPaintColor(m_nPopupTextColor) : CZMRPaintColor(COLOR_GRAYTEXT);
        if (nType == zmrControlRadioButton)
            DrawRadioDot(pDC, rcGlyph, nEnabled, nMark);
        else
            DrawCheckMark(pDC, rcGlyph, nEnabled, nMark);
    }

    // The text part: from the icon cell to the right edge, less a framed
    // split part. Checked items are never text-highlighted.
    CRect rcText(rcCell.right, rc.top, rc.right, rc.bottom);
    // The split part is the 20 pixels at the right edge.
    const int xSplit = rc.right - 20;
    // The split part is framed apart from the text only while the item is enabled, selected and
    // has its popup open.
    const BOOL bSplitFramed = nType == zmrControlSplitButtonPopup && nEnabled && nSelected && bPopped;
    if (bSplitFramed)
        rcText.right = xSplit;
    // Without popup state highlight, only the text part is highlighted, and checked items never
    // are.
    if (!m_bPopupStateHighlight && nSelected && !nChecked)
        DrawStateHighlight(pDC, rcText, nSelected, 0, TRUE, 0, FALSE, zmrBarTypePopup, zmrBarPopup);

    if (IsPopupType(nType))
    {
        CZMRPaintColor nArrow = nText;
        if (nType == zmrControlSplitButtonPopup)
        {
            if (bSplitFramed)
                DrawSunken(pDC, CRect(xSplit, rc.top, rc.right, rc.bottom));
            else if (!nEnabled)
                VerticalLine(pDC, xSplit, rc.top + 1, rc.bottom - 1, nText);
            else
                VerticalLine(pDC, xSplit, rc.top + 1, rc.bottom - 1,
                             nSelected ? CZMRPaintColor(COLOR_3DSHADOW) : CZMRPaintColor(m_nPopupTextColor));
            // While the split popup is open and selected, the arrow goes back to the popup text
            // colour.
            if (bPopped && nSelected && !m_bPopupStateHighlight)
                nArrow = m_nPopupTextColor;
        }
        const int mid = (rc.top + rc.bottom) / 2;
        // The arrow is a 3-pixel-wide, 6-pixel-high triangle whose tip is 8 pixels from the right
        // edge.
        DrawTriangle(pDC, CPoint(rc.right - 11, mid - 3), CPoint(rc.right - 8, mid), CPoint(rc.right - 11, mid + 3),
                     GetColor(nArrow));
    }

    return CZMRPaintManager::DrawPopupBarItem(pDC, pControl, bDraw);
}

// ---------------------------------------------------------------- tool-bar parts

void CZMRDefaultTheme::DrawControlBackdrop(CDC* pDC, CZMRControl* pControl, CRect rc)
{
    CZMRCommandBar* pBar = pControl->GetParent();
    const int nPosition = pBar ? pBar->GetPosition() : zmrBarTop;
    const int nSelected = pControl->GetSelected();
    const int nPressed = pControl->GetPressed();
    const int nEnabled = pControl->GetEnabled();
    const BOOL bPopped = pControl->IsPopupOpen();

    // The control is split into a main part and a drop part. For the caption-below style, the drop
    // part is a strip of split-arrow width: on the left when the text direction is 1, else at the
    // bottom. Otherwise it is the right 12 pixels: a 40-pixel-wide control gets a 28-pixel main
    // part and an arrow centred 7 pixels from the right.
    CRect rcMain = rc, rcDrop = rc;
    const BOOL bLarge = pControl->GetStyle() == zmrButtonIconAndCaptionBelow;
    if (bLarge)
    {
        const int d = GetSplitArrowWidth();
        if (GetControlTextDirection(pControl) == 1)
        {
            rcDrop.right = rc.left + d;
            rcMain.left += d;
        }
        else
        {
            rcDrop.top = rc.bottom - d;
            rcMain.bottom -= d;
        }
    }
    else
    {
        rcDrop.left = rc.right - 12;
        rcMain.right -= 12;
    }

    DrawStateHighlight(pDC, rcMain, nSelected || bPopped, nPressed, nEnabled, pControl->GetChecked(), FALSE,
                       zmrBarTypeNormal, nPosition);
    // Once an enabled control is hot, pressed or popped, the drop part is highlighted as selected.
    // Popped makes it sunken.
    if (nEnabled && (nSelected || nPressed || bPopped))
        DrawStateHighlight(pDC, rcDrop, TRUE, 0, nEnabled, 0, bPopped, zmrBarTypeNormal, nPosition);
    // The arrow is drawn as enabled unless the enabled state is 0 or 4.
    if (!bLarge)
        DrawPopupArrow(pDC, pControl, rc.right - 7, (rc.top + rc.bottom) / 2, nSelected, bPopped,
                       nEnabled != 0 && nEnabled != 4, FALSE);
}

void CZMRDefaultTheme::PaintBarBackground(CDC* pDC, CZMRCommandBar* pBar)
{
    CRect rc;
    pBar->GetClientRect(rc);
    pDC->FillSolidRect(rc, GetColor(COLOR_3DFACE));
    const int nPosition = pBar->GetPosition();
    // Floating and popup bars get an outer frame in face and dark shadow, then a raised frame one
    // pixel in. Docked bars get a raised frame only when they do not use the flat look.
    if (nPosition == zmrBarFloating || nPosition == zmrBarPopup)
    {
        Draw3dRectByIndex(pDC, rc, COLOR_3DFACE, COLOR_3DDKSHADOW);
        rc.DeflateRect(1, 1);
        DrawRaised(pDC, rc);
    }
    else if (!UsesFlatLook(pBar))
        DrawRaised(pDC, rc);
}

CSize CZMRDefaultTheme::DrawGripper(CDC* pDC, CZMRCommandBar* pBar, BOOL bDraw)
{
    if (!pBar)
        return CSize(0, 0);
    if (pBar->IsDialogBar())
        return DrawDialogBarGripper(pDC, pBar, bDraw);
    // The size is still returned when there is no DC. A bar without a window measures against an
    // empty client rectangle.
    bDraw = bDraw && pDC;
    CRect rcClient(0, 0, 0, 0);
    if (pBar->GetSafeHwnd())
        pBar->GetClientRect(rcClient);
    switch (pBar->GetPosition())
    {
    case zmrBarTop:
    case zmrBarBottom:
        // Horizontal bars take a 6-pixel-wide gripper, vertical ones an 8-pixel-high one. Floating
        // bars leave it to the base, and any other position takes none.
        if (bDraw)
            DrawRaised(pDC, CRect(3, 3, 6, rcClient.bottom - 3));
        return CSize(6, 0);
    case zmrBarLeft:
    case zmrBarRight:
        if (bDraw)
            DrawRaised(pDC, CRect(3, 3, rcClient.right - 3, 6));
        return CSize(0, 8);
    case zmrBarFloating:
        return CZMRPaintManager::DrawGripper(pDC, pBar, bDraw);
    }
    return CSize(0, 0);
}

CSize CZMRDefaultTheme::DrawDialogBarGripper(CDC* pDC, CZMRCommandBar* /*pBar*/, BOOL bDraw)
{
    // The height is the base height plus 4, with a minimum of 22: a base of 16 gives 22 and a base
    // of 20 gives 24.
    const int h = m_nBaseHeight >= 18 ? m_nBaseHeight + 4 : 22;
    if (bDraw && pDC)
        DrawRaised(pDC, CRect(3, 3, 6, h));
    return CSize(6, h);
}

CSize CZMRDefaultTheme::DrawSeparator(CDC* pDC, CZMRCommandBar* pBar, CZMRControl* pControl, BOOL bDraw)
{
    const BOOL bPopup = pBar && pBar->GetType() == zmrBarTypePopup;
    // When measuring, separators take 8 pixels on popup bars and 6 elsewhere. Drawing returns no
    // size.
    if (!bDraw || !pDC)
        return bPopup ? CSize(8, 8) : CSize(6, 6);
    if (!pControl)
        return CSize(0, 0);

    const CRect rcRow = pControl->GetRowRect();
    const CRect rc = pControl->GetRect();
    const BOOL bWrap = pControl->GetWrap();
    CRect rcLine;
    if (bPopup)
        rcLine = bWrap ? CRect(rc.left - 5, rcRow.top + 3, rc.left - 3, rcRow.bottom - 3)
                       : CRect(rc.left + 11, rc.top - 5, rc.right - 11, rc.top - 3);
    else if (pBar && (pBar->GetPosition() == zmrBarLeft || pBar->GetPosition() == zmrBarRight))
        rcLine = bWrap ? CRect(rcRow.right + 2, rcRow.top + 4, rcRow.right + 4, rcRow.bottom)
                       : CRect(rcRow.left, rc.top - 4, rcRow.right, rc.top - 2);
    else
        rcLine = bWrap ? CRect(rcRow.left + 4, rcRow.top - 4, rcRow.right, rcRow.top - 2)
                       : CRect(rc.left - 4, rcRow.top, rc.left - 2, rcRow.bottom);
    DrawSunken(pDC, rcLine);
    return CSize(0, 0);
}

void CZMRDefaultTheme::AdjustAvoidRect(CRect& rc, CZMRControl* pControl, BOOL bVertical)
{
    // Combo boxes keep their rectangle. Popup items narrow by one pixel on each side, vertical
    // bars grow by one at top and bottom, and other bars grow by one at left and right.
    if (!pControl || !pControl->GetParent() || pControl->GetType() == zmrControlComboBox)
        return;
    if (pControl->GetParent()->GetType() == zmrBarTypePopup)
        rc.DeflateRect(1, 0);
    else if (bVertical)
        rc.InflateRect(0, 1);
    else
        rc.InflateRect(1, 0);
}

CSize CZMRDefaultTheme::DrawOverflowButton(CDC* pDC, int nKind, CZMRControl* pControl, CZMRCommandBar* pBar,
                                           BOOL bDraw, LPARAM lExtra)
{
    // For kinds 2 and 3, the face colour is filled under a pressed, hot or (kind 3) open glyph
    // before the base draws it.
    if (bDraw && pDC && pControl && (nKind == 2 || nKind == 3))
    {
        // The caption colour would show through the glyph's pressed face.
        if (pControl->GetPressed() || pControl->GetSelected() || (nKind == 3 && pControl->IsPopupOpen()))
            pDC->FillSolidRect(pControl->GetRect(), GetColor(COLOR_3DFACE));
    }
    return CZMRPaintManager::DrawOverflowButton(pDC, nKind, pControl, pBar, bDraw, lExtra);
}

CRect CZMRDefaultTheme::GetBarBorderWidths(CZMRCommandBar* pBar)
{
    // Popup bars take 3-pixel borders on every side; other bars take the base's widths.
    if (pBar && pBar->GetType() == zmrBarTypePopup)
        return CRect(3, 3, 3, 3);
    return CZMRPaintManager::GetBarBorderWidths(pBar);
}

CSize CZMRDefaultTheme::DrawTearOffHandle(CDC* pDC, CRect rc, BOOL bHot, BOOL bDraw)
{
    // The bottom pixel row of the handle is left unfilled. The handle is always 8 pixels high.
    if (bDraw && pDC)
        pDC->FillSolidRect(CRect(rc.left, rc.top, rc.right, rc.bottom - 1),
                           GetColor(bHot ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION));
    return CSize(0, 8);
}

void CZMRDefaultTheme::DrawPopupSizeGrip(CDC* pDC, CRect rc, int nKind)
{
    DrawGripDots(pDC, rc, nKind);
}

CSize CZMRDefaultTheme::GetIconColumnSize(CZMRCommandBar* pBar)
{
    const CSize szIcon = pBar ? pBar->GetIconSize() : GetIconSize(FALSE);
    // Each side of the column is the icon size plus 4, but at least the base height.
    return CSize(std::max(int(szIcon.cx) + 4, m_nBaseHeight), std::max(int(szIcon.cy) + 4, m_nBaseHeight));
}

// ---------------------------------------------------------------- list rows

CSize CZMRDefaultTheme::DrawControlListItem(CDC* pDC, CZMRControl* pControl, CRect rc, BOOL bSelected, BOOL bDraw,
                                            CWnd* pListWnd)
{
    // The list's own icon size when the list is a bar, else the small default.
    const CZMRCommandBar* pListBar = dynamic_cast<const CZMRCommandBar*>(pListWnd);
    const CSize szIcon = pListBar ? pListBar->GetIconSize() : GetIconSize(FALSE);
    // The row cell is sized like the popup icon column. When only measuring, that size is all that
    // is returned.
    const CSize szCell(std::max(m_nBaseHeight, int(szIcon.cx) + 4), std::max(m_nBaseHeight, int(szIcon.cy) + 4));
    if (!bDraw || !pDC)
        return szCell;
    pDC->FillSolidRect(rc, GetColor(COLOR_3DFACE));
    if (!pControl)
        return CSize(0, 0);

    const int nType = pControl->GetType();
    const int nStyle = pControl->GetStyle();
    const CRect rcCell(rc.left, rc.top, rc.left + szCell.cx, rc.top + szCell.cy);
    CRect rcText(rcCell.right, rc.top, rc.right, rc.bottom);
    // An image is shown for the automatic style (except on plain popups) and for the icon and
    // icon-with-caption styles.
    const BOOL bIconStyle = (nStyle == zmrButtonAutomatic && nType != zmrControlPopup) || nStyle == zmrButtonIcon ||
                            nStyle == zmrButtonIconAndCaption;
    if (CZMRImageManagerIcon* pImage = bIconStyle ? pControl->GetImage(szIcon.cx) : nullptr)
    {
        DrawStateHighlight(pDC, rcCell, bSelected, 0, TRUE, 0, FALSE, zmrBarTypeNormal, zmrBarPopup);
        const int cy = ImageHeightFor(pImage, szIcon.cx);
        const CPoint pt = rcCell.CenterPoint();
        DrawImage(pDC, pt.x - szIcon.cx / 2, pt.y - cy / 2, szIcon.cx, cy, pImage, bSelected, 0, TRUE, 0, FALSE,
                  FALSE);
        // With an image, the highlight starts one pixel after the cell. The caption still starts 4
        // pixels after it either way.
        rcText.left = rcCell.right + 1;
    }
    if (bSelected)
        DrawRectangle(pDC, rcText, COLOR_HIGHLIGHT, COLOR_HIGHLIGHT);

    CString strCaption = pControl->GetCaption();
    RemoveMnemonicMarkers(strCaption);
    AdjustCaptionForRightToLeft(strCaption);
    const COLORREF clrText = GetColor(bSelected ? COLOR_HIGHLIGHTTEXT : COLOR_BTNTEXT);
    CZMRFontDC font(pDC, &m_fntRegular);
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(clrText);
    CRect rcCaption(rcCell.right + 4, rc.top, rc.right, rc.bottom);
    pDC->DrawText(strCaption, rcCaption, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);

    const int mid = (rc.top + rc.bottom) / 2;
    if (IsPopupType(nType))
    {
        // Popup types get a 5-pixel-wide arrow. Split buttons also get a divider 20 pixels from
        // the right.
        DrawTriangle(pDC, CPoint(rc.right - 12, mid - 5), CPoint(rc.right - 7, mid), CPoint(rc.right - 12, mid + 5),
                     clrText);
        if (nType == zmrControlSplitButtonPopup)
            VerticalLine(pDC, rc.right - 20, rc.top, rc.bottom, CZMRPaintColor(clrText));
    }
    else if (nType == zmrControlComboBox || nType == zmrControlEdit)
    {
        // A field box to the right of the caption, half the row wide.
        CRect rcField((rc.left + rc.right) / 2, rc.top + 1, rc.right - 1, rc.bottom - 1);
        DrawRectangle(pDC, rcField, COLOR_WINDOW, bSelected ? COLOR_HIGHLIGHT : COLOR_3DFACE);
        if (nType == zmrControlComboBox)
        {
            // The drop button is square to the text height: the height of a space plus 2 pixels.
            const int nButton = pDC->GetTextExtent(CString(L" ")).cy + 2;
            CRect rcButton(rcField.right - nButton, rcField.top, rcField.right, rcField.bottom);
            if (bSelected)
                DrawRectangle(pDC, rcButton, COLOR_3DFACE, COLOR_HIGHLIGHT);
            else
            {
                CRect rcFace = rcButton;
                rcFace.DeflateRect(2, 2);
                pDC->FillSolidRect(rcFace, GetColor(COLOR_3DFACE));
            }
            DrawDropDownTriangle(pDC, rcButton, COLOR_BTNTEXT);
        }
    }
    return szCell;
}

// ---------------------------------------------------------------- edits and combo boxes

CSize CZMRDefaultTheme::DrawComboBoxItem(CDC* pDC, CZMRControl* pControl, BOOL bDraw)
{
    // The base draws first and gives the size. The field, text, drop button and frame are then
    // painted over its drawing, and a drawn combo box returns no size.
    const CSize sz = CZMRPaintManager::DrawComboBoxItem(pDC, pControl, bDraw);
    CZMRControlComboBox* pCombo = dynamic_cast<CZMRControlComboBox*>(pControl);
    if (!bDraw || !pDC || !pCombo)
        return sz;

    const CRect rc = pControl->GetRect();
    // The field starts after the label. The text runs from 3 pixels into the field up to the drop
    // button.
    const CRect rcField(rc.left + pCombo->GetLabelWidth(), rc.top, rc.right, rc.bottom);
    const BOOL bEnabled = pControl->GetEnabled();
    const int nSelected = pControl->GetSelected();
    if (bEnabled)
        DrawRectangle(pDC, CRect(rcField.left + 1, rcField.top + 1, rcField.right - 1, rcField.bottom - 1),
                      COLOR_WINDOW, COLOR_WINDOW);
    const CRect rcButton(rc.right - pCombo->GetDropDownWidth(), rc.top, rc.right, rc.bottom);
    pCombo->DrawEditText(pDC, CRect(rcField.left + 3, rc.top + 1, rcButton.left + 1, rc.bottom - 1));
    DrawComboDropButton(pDC, rcButton, bEnabled, nSelected, pControl->IsPopupOpen());
    DrawEditFrame(pDC, rcField, bEnabled, nSelected);
    return CSize(0, 0);
}

CSize CZMRDefaultTheme::DrawEditItem(CDC* pDC, CZMRControl* pControl, BOOL bDraw)
{
    const CSize sz = CZMRPaintManager::DrawEditItem(pDC, pControl, bDraw);
    CZMRControlEdit* pEdit = dynamic_cast<CZMRControlEdit*>(pControl);
    if (!bDraw || !pDC || !pEdit)
        return sz;

    const CRect rc = pControl->GetRect();
    const CRect rcField(rc.left + pEdit->GetLabelWidth(), rc.top, rc.right, rc.bottom);
    const BOOL bEnabled = pControl->GetEnabled();
    if (bEnabled)
        DrawRectangle(pDC, CRect(rcField.left + 1, rcField.top + 1, rcField.right - 1, rcField.bottom - 1),
                      COLOR_WINDOW, COLOR_WINDOW);
    DrawEditFrame(pDC, rcField, bEnabled, pControl->GetSelected());
    pEdit->DrawEditIcon(pDC, CRect(rcField.left + 3, rc.top + 1, rc.right - 3, rc.bottom - 1));
    if (pEdit->IsSpinButtonsVisible())
        DrawEditSpinButtons(pDC, pEdit);
    return sz;
}

void CZMRDefaultTheme::DrawEditFrame(CDC* pDC, CRect rc, BOOL bEnabled, int nSelected)
{
    // An enabled field has an inner face-coloured frame, with a sunken outer frame only while
    // selected. A disabled field has only the inner frame: shadow when selected is 2 or 3, else
    // highlight.
    if (bEnabled)
    {
        if (nSelected)
            DrawSunken(pDC, rc);
        rc.DeflateRect(1, 1);
        Draw3dRectByIndex(pDC, rc, COLOR_3DFACE, COLOR_3DFACE);
        return;
    }
    rc.DeflateRect(1, 1);
    const ZMRColorIndex nFrame{nSelected == 2 || nSelected == 3 ? COLOR_3DSHADOW : COLOR_BTNHIGHLIGHT};
    Draw3dRectByIndex(pDC, rc, nFrame, nFrame);
}

void CZMRDefaultTheme::DrawComboDropButton(CDC* pDC, CRect rc, BOOL bEnabled, int nSelected, BOOL bDropped)
{
    // The button is inset one pixel on the left, two on the other sides. When dropped, its glyph
    // shifts one pixel down and right, to look pressed.
    rc = CRect(rc.left + 1, rc.top + 2, rc.right - 2, rc.bottom - 2);
    CRect rcGlyph = rc;
    if (bEnabled)
    {
        DrawRectangle(pDC, rc, COLOR_3DFACE, COLOR_3DFACE);
        if (bDropped)
        {
            VerticalLine(pDC, rc.left - 1, rc.top, rc.bottom, COLOR_3DFACE);
            DrawSunken(pDC, rc);
            rcGlyph.OffsetRect(1, 1);
        }
        else if (nSelected)
        {
            VerticalLine(pDC, rc.left - 1, rc.top, rc.bottom, COLOR_3DFACE);
            DrawRaised(pDC, rc);
        }
        else
            Draw3dRectByIndex(pDC, rc, COLOR_BTNHIGHLIGHT, COLOR_BTNHIGHLIGHT);
    }
    DrawDropDownTriangle(pDC, rcGlyph, COLOR_BTNTEXT);
}

void CZMRDefaultTheme::DrawEditSpinButtons(CDC* pDC, CZMRControl* pControl)
{
    CZMRControlEdit* pEdit = dynamic_cast<CZMRControlEdit*>(pControl);
    if (!pEdit)
        return;
    const CRect rc = pEdit->GetSpinButtonsRect();
    // The spin area is split at its middle into upper and lower halves. While enabled and
    // selected, a pressed state of 4 sinks the upper half and 5 sinks the lower one; the other
    // half stays raised.
    const int middle = (rc.top + rc.bottom) / 2;
    const CRect rcUp(rc.left + 1, rc.top + 1, rc.right - 1, middle);
    const CRect rcDown(rc.left + 1, middle, rc.right - 1, rc.bottom - 1);
    const BOOL bEnabled = pEdit->GetEnabled();
    if (bEnabled && pEdit->GetSelected())
    {
        const int nPressed = pEdit->GetPressed();
        pDC->FillSolidRect(rc, GetColor(COLOR_3DFACE));
        if (nPressed == 4)
            Draw3dRectByIndex(pDC, rcUp, COLOR_3DSHADOW, COLOR_WINDOW);
        else
            Draw3dRectByIndex(pDC, rcUp, COLOR_WINDOW, COLOR_3DSHADOW);
        if (nPressed == 5)
            Draw3dRectByIndex(pDC, rcDown, COLOR_3DSHADOW, COLOR_WINDOW);
        else
            Draw3dRectByIndex(pDC, rcDown, COLOR_WINDOW, COLOR_3DSHADOW);
    }
    else if (bEnabled)
        DrawRectangle(pDC, CRect(rc.left + 1, rc.top + 1, rc.right - 1, rc.bottom - 1), COLOR_3DFACE, COLOR_WINDOW);

    // Arrows two rows high, 5 pixels wide at their base and 3 at their tip,
    // centred in their halves.
    const ZMRColorIndex nArrow{bEnabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT};
    const CPoint ptUp = rcUp.CenterPoint(), ptDown = rcDown.CenterPoint();
    HorizontalLine(pDC, ptUp.x - 1, ptUp.y - 1, ptUp.x + 2, nArrow);
    HorizontalLine(pDC, ptUp.x - 2, ptUp.y, ptUp.x + 3, nArrow);
    HorizontalLine(pDC, ptDown.x - 2, ptDown.y - 1, ptDown.x + 3, nArrow);
    HorizontalLine(pDC, ptDown.x - 1, ptDown.y, ptDown.x + 2, nArrow);
}
