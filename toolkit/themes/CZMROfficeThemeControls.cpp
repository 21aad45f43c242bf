// The Office theme's drawing of controls: popup items with their icon cell,
// split divider and arrow; split and drop-down buttons; combo boxes, edits
// and list rows; icons and the popup's resize gripper.
#include "CZMROfficeTheme.h"
#include "CZMRColorManager.h"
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
// The icon's height when it is drawn cx wide, kept to its aspect.
int ImageHeightFor(CZMRImageManagerIcon* pImage, int cx)
{
    // Scales the icon's height by the ratio of the drawn width to its own width, truncating. For
    // example, a 32×24 icon drawn 16 wide gets 16 * 24 / 32 = 12. A zero or negative stored width
    // falls back to a square cx by cx.
    const CSize szExtent = pImage->GetExtent();
    return szExtent.cx > 0 ? cx * szExtent.cy / szExtent.cx : cx;
}

// These are the three control types that get a right-pointing arrow, both on popup items and on
// list rows.
BOOL IsPopupType(int nType)
{
    return nType == zmrControlPopup || nType == zmrControlButtonPopup || nType == zmrControlSplitButtonPopup;
}
} // namespace

// ---------------------------------------------------------------- icons

void CZMROfficeTheme::DrawImage(CDC* pDC, int x, int y, int cx, int cy, CZMRImageManagerIcon* pImage,
                                int nSelected, int nPressed, BOOL bEnabled, int nChecked, BOOL bPopped,
                                BOOL /*bToolBarImage*/)
{
    // A null DC or image draws nothing. The toolbar flag is ignored, so toolbar and popup icons go
    // through the same state drawing.
    if (!pDC || !pImage)
        return;
    // Disabled and indeterminate shapes: one flat silhouette of the normal image.
    const CIconSilhouettes silhouettes = {FALSE, clrDisabledImage, clrDisabledImage, FALSE};
    // Every state value is passed on unchanged. The state drawing picks between the normal image
    // and the silhouette entries given above.
    DrawImageByState(pDC, CPoint(x, y), CSize(cx, cy), pImage, nSelected, nPressed, bEnabled, nChecked, bPopped,
                     silhouettes);
}

// The grip area is first filled with the icon-column colour, then the dots for nKind are drawn
// over it. pDC is used without a null check here.
void CZMROfficeTheme::DrawPopupSizeGrip(CDC* pDC, CRect rc, int nKind)
{
    pDC->FillSolidRect(rc, GetColor(clrIconColumn));
    DrawGripDots(pDC, rc, nKind);
}

// ---------------------------------------------------------------- popup items

CSize CZMROfficeTheme::DrawPopupBarItem(CDC* pDC, CZMRControl* pControl, BOOL bDraw)
{
    // Measuring passes and a null DC go straight to the base. The same base call also ends the
    // drawing path below, after this theme has painted the backdrop, highlight, icon and mark, and
    // its size is returned in both cases.
    if (!bDraw || !pDC)
        return CZMRPaintManager::DrawPopupBarItem(pDC, pControl, bDraw);

    CZMRFontDC font(pDC, GetControlFont(pControl));
    CZMRCommandBar* pBar = pControl->GetParent();
    const CRect rc = pControl->GetRect();
    const int nType = pControl->GetType();
    int nEnabled = pControl->GetEnabled();
    // On a split popup item, an enabled value of 5 is treated as 0 for all of the drawing below.
    if (nType == zmrControlSplitButtonPopup && nEnabled == 5)
        nEnabled = 0;
    const int nSelected = pControl->GetSelected();
    const int nChecked = pControl->GetChecked();

    const CSize szIcon = GetControlIconSize(pControl);
    CZMRImageManagerIcon* pImage = pControl->GetStyle() != zmrButtonCaption ? pControl->GetImage(szIcon.cx) : nullptr;
    // The square cell's width is the larger of the base height plus 4 and the icon width plus 4.
    // With a base height of 18 and a 16-pixel icon, that is max(22, 20) = 22.
    const int nCell = std::max(GetBaseHeight() + 4, int(szIcon.cx) + 4);
    const int nColumn = GetPopupIconColumnWidth(pBar);
    // The icon column is drawn only when a parent bar exists and reports its gripper shown.
    // pControl itself is not checked for null.
    const BOOL bIconColumn = pBar && pBar->IsGripperShown();
    // Where the icon column ends: it starts a pixel left of the bar's border.
    const int xColumnEnd = (pBar ? int(pBar->GetBorders().left) : 0) - 1 + nColumn;

    // Rarely used items that start inside the icon column get their slice of it refilled in the
    // hidden-rows colours. The refill starts a pixel left of the item, as the column does.
    if (pControl->IsRarelyUsed() && rc.left < xColumnEnd)
        FillIconColumn(pDC, rc.left - 1, rc.top, nColumn, rc.Height(), TRUE);

    if (nType == zmrControlLabel)
    {
        // Label rows start their fill after the icon column. They start at the item's left edge
        // instead when the theme hides the column for labels and the label has no image, when no
        // icon column is shown, or when the label lies right of where the column ends.
        int c = nColumn;
        if ((!m_bLabelIconColumn && !pImage) || !bIconColumn || xColumnEnd < rc.left)
            c = 0;
        FillLabelRow(pDC, CRect(rc.left + c, rc.top, rc.right, rc.bottom));
    }
    else
        DrawStateHighlight(pDC, rc, nSelected, 0, nEnabled, 0, FALSE, zmrBarTypePopup, zmrBarPopup);

    if (nType == zmrControlSplitButtonPopup)
        DrawPopupSplitDivider(pDC, pControl);

    // The glyph box of check marks is centred in the first cell; the icon's
    // cell moves right by half the text gap without an icon column, and by a
    // whole cell with the double gripper (marks in the first, icons in the second).
    CRect rcCell(rc.left, rc.top, rc.left + nCell, rc.bottom);
    // The glyph box is taken from the first cell before any offset, so check marks stay in that
    // cell. For example, rc.left 0 and a cell 22 wide put the centre at x 11. A 16-pixel icon then
    // gives a 20-pixel box from x 1 to x 21.
    const CPoint ptFirst = rcCell.CenterPoint();
    const CRect rcGlyph(CPoint(ptFirst.x - (szIcon.cx + 4) / 2, ptFirst.y - (szIcon.cy + 4) / 2),
                        CSize(szIcon.cx + 4, szIcon.cy + 4));
    CZMRPopupBar* pPopupBar = dynamic_cast<CZMRPopupBar*>(pBar);
    const BOOL bDoubleGripper = pPopupBar && pPopupBar->IsDoubleGripper();
    // Only rcCell moves. The icon follows the moved cell, while the mark keeps rcGlyph.
    if (!bIconColumn)
        rcCell.OffsetRect(m_nTextGap / 2, 0);
    else if (bDoubleGripper)
        rcCell.OffsetRect(nCell, 0);
    const CPoint ptCell = rcCell.CenterPoint();

    // The checked fill goes down before the icon, so the icon is drawn on top of it when they
    // share a cell.
    if (nChecked)
        DrawStateHighlight(pDC, rcGlyph, nSelected, 0, nEnabled, nChecked, FALSE, zmrBarTypePopup, zmrBarPopup);

    if (pImage)
    {
        const int cy = ImageHeightFor(pImage, szIcon.cx);
        DrawImage(pDC, ptCell.x - szIcon.cx / 2, ptCell.y - cy / 2, szIcon.cx, cy, pImage, nSelected, 0, nEnabled,
                  nChecked, FALSE, FALSE);
    }
    // A mark is drawn only when there is no icon, or with the double gripper where the mark has
    // its own cell. A checked item with an icon in a single cell shows its state by the fill
    // alone.
    if (nChecked && (!pImage || bDoubleGripper))
    {
        // The mark stands out from the checked fill: black unless that fill
        // is itself close to black. The distance is compared as it stands,
        // not scaled by the fill's brightness.
        const BOOL bDarkMark =
            CZMRColorManager::IsColorDifferenceAbove(GetColor(clrCheckedFill), RGB(0, 0, 0), FALSE, 50);
        // A disabled mark uses the disabled-image entry. An enabled one is black when the checked
        // fill differs from black by more than 50, otherwise white.
        const CZMRPaintColor nMark = !nEnabled ? CZMRPaintColor(clrDisabledImage)
                                     : bDarkMark ? CZMRPaintColor(RGB(0, 0, 0))
                                                 : CZMRPaintColor(RGB(255, 255, 255));
        if (nType == zmrControlRadioButton)
            DrawRadioDot(pDC, rcGlyph, nEnabled, nMark);
        else
            DrawCheckMark(pDC, rcGlyph, nEnabled, nMark);
    }

    // The text colour and transparent mode are left set on the DC for the base call that ends this
    // method. The arrow takes its colour on its own.
    pDC->SetTextColor(GetControlTextColor(pControl));
    pDC->SetBkMode(TRANSPARENT);
    if (IsPopupType(nType))
        DrawPopupItemArrow(pDC, pControl);
    return CZMRPaintManager::DrawPopupBarItem(pDC, pControl, bDraw);
}

// The split part is the rightmost m_nPopupSplitWidth pixels. When disabled, a line in the text
// colour is drawn through VerticalLineOf, because that colour is a colour reference, not a table
// entry. When hot with the popup open, the part becomes a pressed face framed hot. Otherwise a
// line is drawn, hot-framed when selected, shadow when not. The lines leave a pixel free at the
// top and bottom.
void CZMROfficeTheme::DrawPopupSplitDivider(CDC* pDC, CZMRControl* pControl)
{
    const CRect rc = pControl->GetRect();
    const CRect rcSplit(rc.right - m_nPopupSplitWidth, rc.top, rc.right, rc.bottom);
    const int nSelected = pControl->GetSelected();
    if (!pControl->GetEnabled())
        VerticalLineOf(pDC, rcSplit.left, rc.top + 1, rc.bottom - 1, GetControlTextColor(pControl));
    else if (nSelected && pControl->IsPopupOpen())
        DrawRectangle(pDC, rcSplit, clrPressedFill, clrHotFrame);
    else
        VerticalLine(pDC, rcSplit.left, rc.top + 1, rc.bottom - 1, nSelected ? clrHotFrame : clrShadow);
}

// The arrow is 3 pixels wide and 7 tall, pointing right. For a row from 0 to 22, mid is 11, the
// tip is at (right - 8, 11) and the base runs from y 8 to y 14 at right - 11. An open, hot,
// enabled split item uses the pressed text colour, matching the pressed face drawn by the split
// divider.
void CZMROfficeTheme::DrawPopupItemArrow(CDC* pDC, CZMRControl* pControl)
{
    const CRect rc = pControl->GetRect();
    const int mid = (rc.top + rc.bottom) / 2;
    const BOOL bOpenSplit = pControl->GetType() == zmrControlSplitButtonPopup && pControl->GetEnabled() &&
                            pControl->IsPopupOpen() && pControl->GetSelected();
    const COLORREF clr = bOpenSplit ? GetColor(clrPressedText) : GetControlTextColor(pControl);
    DrawTriangle(pDC, CPoint(rc.right - 11, mid - 3), CPoint(rc.right - 8, mid), CPoint(rc.right - 11, mid + 3), clr);
}

// ---------------------------------------------------------------- tool-bar buttons

void CZMROfficeTheme::DrawControlBackdrop(CDC* pDC, CZMRControl* pControl, CRect rc)
{
    // Without a parent bar, the position defaults to the top dock.
    CZMRCommandBar* pBar = pControl->GetParent();
    const int nPosition = pBar ? pBar->GetPosition() : zmrBarTop;
    const int nSelected = pControl->GetSelected();
    const int nPressed = pControl->GetPressed();
    const int nEnabled = pControl->GetEnabled();
    const int nChecked = pControl->GetChecked();
    const BOOL bPopped = pControl->IsPopupOpen();
    // The drop part gets its own hot look only while the control is enabled, hot or pressed, and
    // its popup is closed.
    const BOOL bActive = nEnabled && (nSelected || nPressed) && !bPopped;

    // Side-by-side layout: the drop part is the rightmost m_nSplitDropDownWidth + 1 pixels. While
    // popped, the whole rectangle takes the popped state. Otherwise the main part excludes the
    // drop part, which is highlighted as plain hot only while active.
    if (pControl->GetStyle() != zmrButtonIconAndCaptionBelow)
    {
        const int nDrop = m_nSplitDropDownWidth + 1;
        CRect rcMain = rc;
        if (!bPopped)
            rcMain.right -= nDrop;
        DrawStateHighlight(pDC, rcMain, nSelected, nPressed, nEnabled, nChecked, bPopped, zmrBarTypeNormal,
                           nPosition);
        if (bActive)
            DrawStateHighlight(pDC, CRect(rc.right - nDrop, rc.top, rc.right, rc.bottom), TRUE, 0, TRUE, 0, FALSE,
                               zmrBarTypeNormal, nPosition);
        // The arrow is centred 7 pixels in from the right edge. Enabled values 0 and 4 draw it
        // disabled.
        DrawPopupArrow(pDC, pControl, rc.right - 7, (rc.top + rc.bottom) / 2, nSelected, bPopped,
                       nEnabled != 0 && nEnabled != 4, FALSE);
        return;
    }

    // Caption below the icon: the split part is a band at the bottom, or at
    // the left when the text runs vertically.
    const int d = GetSplitArrowWidth();
    // A text direction of 1 moves the split band from the bottom to the left edge.
    const BOOL bVertical = GetControlTextDirection(pControl) == 1;
    CRect rcMain = rc;
    if (bVertical)
        rcMain.left += d;
    else
        rcMain.bottom -= d;
    // When hot and pressed, the whole rectangle is first drawn hot with pressed cleared. Only the
    // main part is then redrawn pressed, so the split band keeps the hot look.
    const BOOL bHotPressed = nSelected && nPressed && !bPopped;
    DrawStateHighlight(pDC, rc, nSelected, bHotPressed ? 0 : nPressed, nEnabled, nChecked, bPopped,
                       zmrBarTypeNormal, nPosition);
    // A hot-frame line marks the border of the band. With d 12 and rc.bottom 50 it lies at y 38,
    // the first row below rcMain.
    if (bActive)
    {
        if (bVertical)
            VerticalLine(pDC, rc.left + d - 1, rc.top, rc.bottom, clrHotFrame);
        else
            HorizontalLine(pDC, rc.left, rc.bottom - d, rc.right, clrHotFrame);
    }
    if (bHotPressed && nEnabled)
        DrawStateHighlight(pDC, rcMain, nSelected, nPressed, nEnabled, nChecked, FALSE, zmrBarTypeNormal, nPosition);
}

// ---------------------------------------------------------------- fields

void CZMROfficeTheme::DrawDisabledField(CDC* pDC, CRect rc, int nSelected)
{
    // Keyboard selection still shows on a disabled field.
    DrawRectangle(pDC, rc, clrFace, nSelected == 2 || nSelected == 3 ? clrHotFrame : clrDisabledImage);
}

// The base draws first and gives the size. Only when drawing a real combo box does this theme
// paint the field, button and triangle over it.
CSize CZMROfficeTheme::DrawComboBoxItem(CDC* pDC, CZMRControl* pControl, BOOL bDraw)
{
    const CSize sz = CZMRPaintManager::DrawComboBoxItem(pDC, pControl, bDraw);
    CZMRControlComboBox* pCombo = dynamic_cast<CZMRControlComboBox*>(pControl);
    if (!bDraw || !pDC || !pCombo)
        return sz;

    CZMRCommandBar* pBar = pControl->GetParent();
    const BOOL bPopupBar = pBar && pBar->GetType() == zmrBarTypePopup;
    const CRect rc = pControl->GetRect();
    const int xField = rc.left + pCombo->GetLabelWidth();
    const CRect rcField(xField, rc.top, rc.right, rc.bottom);
    const CRect rcButton(rc.right - pCombo->GetDropDownWidth(), rc.top, rc.right, rc.bottom);
    const BOOL bEnabled = pControl->GetEnabled();
    const int nSelected = pControl->GetSelected();
    const BOOL bDropped = pControl->IsPopupOpen();

    if (bEnabled)
    {
        // The white face runs one pixel inside the top, bottom and left of the field, and one
        // pixel into the button, whose own drawing follows.
        pDC->FillSolidRect(CRect(xField + 1, rc.top + 1, rcButton.left + 1, rc.bottom - 1), GetColor(clrWindowFill));
        // A hot field is framed hot, and its button takes the hot highlight, pressed while the
        // list is dropped.
        if (nSelected)
        {
            DrawRectangle(pDC, rcField, clrWindowFill, clrHotFrame);
            DrawStateHighlight(pDC, rcButton, nSelected, bDropped, TRUE, 0, FALSE, zmrBarTypeNormal,
                               pBar ? pBar->GetPosition() : zmrBarTop);
        }
        else if (bPopupBar)
        {
            DrawRectangle(pDC, rcField, -1, clrPopupFieldFrame);
            DrawRectangle(pDC, rcButton, clrPopupFieldFrame, clrWindowFill);
        }
        else
            DrawRectangle(pDC, rcButton, -1, clrWindowFill);
    }
    else
        DrawDisabledField(pDC, CRect(xField + 1, rc.top, rc.right, rc.bottom), nSelected);
    // The text is inset 3 pixels from the field's left edge and stops at the button.
    pCombo->DrawEditText(pDC, CRect(xField + 3, rc.top + 1, rcButton.left, rc.bottom - 1));

    // Priority runs disabled, then dropped, then hot, then the plain bar text colour.
    const ZMRColorIndex nTriangle = !bEnabled ? clrDisabledImage
                                    : bDropped ? clrPressedText
                                    : nSelected ? clrHotText
                                                : clrBarText;
    DrawDropDownTriangle(pDC, rcButton, nTriangle);
    return sz;
}

// The base draws first and gives the size. The field and spin buttons are painted over it only for
// a real edit control while drawing.
CSize CZMROfficeTheme::DrawEditItem(CDC* pDC, CZMRControl* pControl, BOOL bDraw)
{
    const CSize sz = CZMRPaintManager::DrawEditItem(pDC, pControl, bDraw);
    CZMRControlEdit* pEdit = dynamic_cast<CZMRControlEdit*>(pControl);
    if (!bDraw || !pDC || !pEdit)
        return sz;

    CZMRCommandBar* pBar = pControl->GetParent();
    const BOOL bPopupBar = pBar && pBar->GetType() == zmrBarTypePopup;
    const CRect rc = pControl->GetRect();
    const int xField = rc.left + pEdit->GetLabelWidth();
    const BOOL bEnabled = pControl->GetEnabled();
    const int nSelected = pControl->GetSelected();
    const BOOL bSpin = pEdit->IsSpinButtonsVisible();
    // The spin buttons take the last 16 pixels inside the frame.
    const CRect rcSpin(rc.right - 17, rc.top + 1, rc.right - 1, rc.bottom - 1);

    if (bEnabled)
    {
        // With spin buttons, the white face stops at their left edge, since they paint their own
        // area.
        pDC->FillSolidRect(CRect(xField + 1, rc.top + 1, bSpin ? rcSpin.left : rc.right - 1, rc.bottom - 1),
                           GetColor(clrWindowFill));
        const CRect rcField(xField, rc.top, rc.right, rc.bottom);
        // The frame is drawn only when hot or on a popup bar. An idle edit on other bars gets no
        // frame.
        if (nSelected)
            DrawRectangle(pDC, rcField, -1, clrHotFrame);
        else if (bPopupBar)
            DrawRectangle(pDC, rcField, -1, clrPopupFieldFrame);
    }
    else
        DrawDisabledField(pDC, CRect(xField + 1, rc.top, rc.right, rc.bottom), nSelected);
    // The icon area reaches to 3 pixels from the right, under the spin area. The spin buttons are
    // painted after it.
    pEdit->DrawEditIcon(pDC, CRect(xField + 3, rc.top + 1, rc.right - 3, rc.bottom - 1));

    if (!bSpin)
        return sz;
    // For a row from 0 to 22, rcSpin runs from 1 to 21 and middle is 11. The up part is then rows
    // 1 to 11, the down part rows 11 to 21.
    const int middle = (rcSpin.top + rcSpin.bottom) / 2;
    const CRect rcUp(rcSpin.left, rcSpin.top, rcSpin.right, middle);
    const CRect rcDown(rcSpin.left, middle, rcSpin.right, rcSpin.bottom);
    // Hot spin buttons get the hot fill. A pressed value of 4 darkens the up half and 5 the down
    // half. A hot-frame line at the left and one at the middle split them. Idle enabled buttons
    // get a window-colour frame. Disabled ones get nothing but their arrows.
    if (bEnabled && nSelected)
    {
        pDC->FillSolidRect(rcSpin, GetColor(clrHotFill));
        const int nPressed = pControl->GetPressed();
        if (nPressed == 4 || nPressed == 5)
            pDC->FillSolidRect(nPressed == 4 ? rcUp : rcDown, GetColor(clrPressedFill));
        VerticalLine(pDC, rcSpin.left, rcSpin.top, rcSpin.bottom, clrHotFrame);
        HorizontalLine(pDC, rcSpin.left, middle, rcSpin.right, clrHotFrame);
    }
    else if (bEnabled)
        DrawRectangle(pDC, rcSpin, -1, clrWindowFill);

    // Arrows five pixels wide and two high: a row of three over a row of
    // five (up), or the reverse (down).
    const COLORREF clr = GetColor(bEnabled ? clrGlyph : clrDisabledGlyph);
    // With the up centre at (x, 6), the rows are x - 1 to x + 1 at y 5 and x - 2 to x + 2 at y 6.
    // The down arrow mirrors this about its own centre.
    const CPoint ptUp = rcUp.CenterPoint(), ptDown = rcDown.CenterPoint();
    pDC->FillSolidRect(ptUp.x - 1, ptUp.y - 1, 3, 1, clr);
    pDC->FillSolidRect(ptUp.x - 2, ptUp.y, 5, 1, clr);
    pDC->FillSolidRect(ptDown.x - 2, ptDown.y - 1, 5, 1, clr);
    pDC->FillSolidRect(ptDown.x - 1, ptDown.y, 3, 1, clr);
    return sz;
}

// ---------------------------------------------------------------- list rows

CSize CZMROfficeTheme::DrawControlListItem(CDC* pDC, CZMRControl* pControl, CRect rc, BOOL bSelected, BOOL bDraw,
                                           CWnd* /*pListWnd*/)
{
    // The control's icon size is used only when the control has a parent bar. A parentless or null
    // control takes the theme's small icon size.
    const CSize szIcon = pControl && pControl->GetParent() ? pControl->GetIconSize() : GetIconSize(FALSE);
    const int nBase = GetBaseHeight();
    // The cell is the larger of the icon plus 4 and the base height plus 4 wide, and the larger of
    // the icon plus 6 and the base height tall. A 16-pixel icon with base height 18 gives 22 by
    // 22. Measuring returns this size.
    const CSize szCell(std::max(int(szIcon.cx) + 4, nBase + 4), std::max(int(szIcon.cy) + 6, nBase));
    if (!bDraw || !pDC)
        return szCell;
    pDC->FillSolidRect(rc, GetColor(clrPopupFill));
    // The icon column is filled from x 0, not from rc.left, and is one pixel wider than the cell.
    FillIconColumn(pDC, 0, rc.top, szCell.cx + 1, rc.Height(), FALSE);
    // A null control gets only the background and column, and the call returns 0 by 0.
    if (!pControl)
        return CSize(0, 0);
    if (bSelected)
        DrawStateHighlight(pDC, rc, 1, 0, TRUE, 0, FALSE, zmrBarTypePopup, zmrBarPopup);

    const int nType = pControl->GetType();
    const int nStyle = pControl->GetStyle();
    const CRect rcCell(rc.left, rc.top, rc.left + szCell.cx, rc.top + szCell.cy);
    // Icons show for automatic style on anything but a plain popup, and for the icon and
    // icon-and-caption styles.
    const BOOL bIconStyle = (nStyle == zmrButtonAutomatic && nType != zmrControlPopup) || nStyle == zmrButtonIcon ||
                            nStyle == zmrButtonIconAndCaption;
    if (CZMRImageManagerIcon* pImage = bIconStyle ? pControl->GetImage(szIcon.cx) : nullptr)
    {
        const int cy = ImageHeightFor(pImage, szIcon.cx);
        const CPoint pt = rcCell.CenterPoint();
        DrawImage(pDC, pt.x - szIcon.cx / 2, pt.y - cy / 2, szIcon.cx, cy, pImage, bSelected, 0, TRUE, 0, FALSE,
                  FALSE);
    }

    const COLORREF clrText = GetColor(GetStateTextColor(bSelected, 0, TRUE, 0, FALSE, zmrBarTypePopup, zmrBarPopup));
    // Mnemonic markers are stripped and DT_NOPREFIX is used, so an ampersand left in the caption
    // is drawn as it is.
    CString strCaption = pControl->GetCaption();
    RemoveMnemonicMarkers(strCaption);
    AdjustCaptionForRightToLeft(strCaption);
    CZMRFontDC font(pDC, &m_fntRegular);
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(clrText);
    // The caption starts 8 pixels past the icon cell.
    CRect rcCaption(szCell.cx + rc.left + 8, rc.top, rc.right, rc.bottom);
    pDC->DrawText(strCaption, rcCaption, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);

    const int mid = (rc.top + rc.bottom) / 2;
    // This arrow is larger than a popup item's: 5 wide and 11 tall, tip 7 pixels from the right.
    // Split items add a divider 20 pixels from the right.
    if (IsPopupType(nType))
    {
        DrawTriangle(pDC, CPoint(rc.right - 12, mid - 5), CPoint(rc.right - 7, mid), CPoint(rc.right - 12, mid + 5),
                     clrText);
        if (nType == zmrControlSplitButtonPopup)
            VerticalLine(pDC, rc.right - 20, rc.top, rc.bottom, bSelected ? clrHotFrame : clrShadow);
    }
    else if (nType == zmrControlComboBox || nType == zmrControlEdit)
    {
        // The field box takes the right half of the row, after the caption.
        const CRect rcField((rc.left + rc.right) / 2, rc.top + 1, rc.right - 1, rc.bottom - 1);
        DrawRectangle(pDC, rcField, clrWindowFill, bSelected ? clrHotFrame : clrFace);
        if (nType == zmrControlComboBox)
        {
            // The drop button's width is the regular font's line height plus 2, measured on a
            // single space.
            const int nButton = pDC->GetTextExtent(CString(L" ")).cy + 2;
            const CRect rcButton(rcField.right - nButton, rcField.top, rcField.right, rcField.bottom);
            if (bSelected)
                DrawStateHighlight(pDC, rcButton, 1, 0, TRUE, 0, FALSE, zmrBarTypePopup, zmrBarPopup);
            DrawDropDownTriangle(pDC, rcButton, bSelected ? clrHotText : clrBarText);
        }
    }
    return szCell;
}
