/*
 * Draws the classic Office look of command bars, popups, status panes and check glyphs, taking
 * every colour through GetColor from a colour index. DrawStateHighlight and GetStateTextColor turn
 * a control's selected, pressed, checked, enabled and popped state into a frame, fill and text
 * colour. The Draw… measuring methods return the size they need even when asked not to draw, so
 * layout can call them with no DC. AdjustAvoidRect and FillPopupJoin work as a pair: the first
 * lets a popup overlap its opening button by a pixel, and the second paints over that overlap on
 * the popup's frame.
 */
#include "CZMROfficeTheme.h"
#include "CZMRColorManager.h"
#include "CZMRCommandBar.h"
#include "CZMRControl.h"
#include "CZMRDrawHelpers.h"
#include "CZMRPenDC.h"
#include "CZMRPopupBar.h"
#include "CZMRShadowManager.h"
#include <algorithm>

CZMROfficeTheme::CZMROfficeTheme()
{
    m_bFlatMenuBar = TRUE;
    m_bFadeIcons = TRUE;
    m_bHotIconShadow = TRUE;
    m_bDisabledIconsFromImage = TRUE;
    m_bDisabledIconsFromColors = TRUE;
    m_bEmbossDisabledText = FALSE;
    m_nTextGap = 8;
    // Shadows even when the system's menu shadows are off, and none over
    // the button that opened the popup.
    m_pShadowManager->m_dwOptions = 3;
}

int CZMROfficeTheme::GetThemeKind()
{
    return zmrThemeOffice;
}

// Sets the four corner points (x0,y0), (x1,y0), (x0,y1) and (x1,y1) to one colour.
void CZMROfficeTheme::SetCornerPixels(CDC* pDC, int x0, int y0, int x1, int y1, CZMRPaintColor nColor)
{
    const COLORREF clr = GetColor(nColor);
    pDC->SetPixel(x0, y0, clr);
    pDC->SetPixel(x1, y0, clr);
    pDC->SetPixel(x0, y1, clr);
    pDC->SetPixel(x1, y1, clr);
}

void CZMROfficeTheme::VerticalLineOf(CDC* pDC, int x, int y1, int y2, COLORREF clr)
{
    // The line is one pixel wide and covers y1 up to, but not including, y2.
    pDC->FillSolidRect(x, y1, 1, y2 - y1, clr);
}

// ---------------------------------------------------------------- states

void CZMROfficeTheme::DrawStateHighlight(CDC* pDC, CRect rc, int nSelected, int nPressed, BOOL bEnabled,
                                         int nChecked, BOOL bPopped, int /*nBarType*/, int nBarPosition)
{
    // An enabled control whose popup is open takes the icon column's fill with the popup's frame
    // colour, whatever its other state.
    if (bEnabled && bPopped)
    {
        DrawRectangle(pDC, rc, clrIconColumn, clrPoppedFrame);
        return;
    }
    if (!bEnabled)
    {
        // Disabled controls show hover only when nSelected is 2 or 3; a plain hover value of 1
        // draws nothing.
        if (nSelected == 2 || nSelected == 3)
        {
            const ZMRColorIndex nFill = nBarPosition == zmrBarPopup ? clrPopupFill
                                        : nChecked                  ? clrPressedFill
                                                                    : clrHotFill;
            DrawRectangle(pDC, rc, nFill, clrHotFrame);
        }
        else if (nChecked)
        {
            // Inside a popup a disabled checked item gets -1 for the fill and only the disabled
            // frame colour. Elsewhere it gets the checked fill.
            const CZMRPaintColor nFill = nBarPosition == zmrBarPopup ? CZMRPaintColor(-1) : clrCheckedFill;
            DrawRectangle(pDC, rc, nFill, clrDisabledCheckedFrame);
        }
        return;
    }
    // A checked or indeterminate control that is not pressed: hovering shows the pressed look, and
    // otherwise the fill shows which of the two it is.
    if ((nChecked == 1 || nChecked == 2) && !nPressed)
    {
        if (nSelected)
            DrawRectangle(pDC, rc, clrPressedFill, clrPressedFrame);
        else
            DrawRectangle(pDC, rc, nChecked == 2 ? clrIndeterminateFill : clrCheckedFill, clrCheckedFrame);
        return;
    }
    // Nothing is drawn for an enabled control that is idle and unchecked.
    if (nPressed == 2 || nPressed == 3 || (nSelected && nPressed))
        DrawRectangle(pDC, rc, clrPressedFill, clrPressedFrame);
    else if (nSelected || nPressed)
        DrawRectangle(pDC, rc, clrHotFill, clrHotFrame);
}

CZMRPaintColor CZMROfficeTheme::GetStateTextColor(int nSelected, int nPressed, BOOL bEnabled, int nChecked,
                                                  BOOL bPopped, int nBarType, int nBarPosition)
{
    // Items in popup bars use only three colours: disabled, hot, or normal popup text.
    if (nBarType == zmrBarTypePopup)
        return !bEnabled ? clrDisabledText : nSelected ? clrHotText : clrPopupText;
    if (!bEnabled)
        return clrDisabledBarText;
    if (bPopped)
        return clrBarText;
    // Checked with no hover or press takes the hot text colour; checked with hover or press falls
    // through to the pressed text colour below.
    if (nChecked && !nSelected && !nPressed)
        return clrHotText;
    if (nPressed == 2 || nPressed == 3 || (nSelected && nPressed) || nChecked)
        return clrPressedText;
    if (nSelected || nPressed)
        return clrHotText;
    return nBarPosition == zmrBarPopup ? clrPopupText : clrBarText;
}

// ---------------------------------------------------------------- bars

void CZMROfficeTheme::FillPopupJoin(CDC* pDC, CZMRPopupBar* pPopupBar, CZMRPaintColor clr)
{
    CZMRControl* pOpener = pPopupBar ? pPopupBar->GetControlPopup() : nullptr;
    CZMRCommandBar* pOpenerBar = pOpener ? pOpener->GetParent() : nullptr;
    // The join is filled only for a popup opened from a button on a non-popup bar, with both
    // windows existing. Submenus opened from a popup get no join.
    if (!pOpenerBar || pOpenerBar->GetType() == zmrBarTypePopup || !pOpenerBar->GetSafeHwnd() ||
        !pPopupBar->GetSafeHwnd())
        return;
    CRect rcControl = pOpener->GetRect();
    pOpenerBar->ClientToScreen(&rcControl);
    CRect rcWindow;
    pPopupBar->GetWindowRect(&rcWindow);
    CRect rcJoin;
    // The overlap is the shared strip that AdjustAvoidRect leaves between the button and the
    // popup. No overlap means nothing is filled.
    if (!rcJoin.IntersectRect(rcControl, rcWindow))
        return;
    pPopupBar->ScreenToClient(&rcJoin);
    // Shrinking by a pixel on each side leaves the popup's frame corners in place, and a
    // 1-pixel-thick overlap keeps its thickness.
    if (rcJoin.Width() > 1)
        rcJoin.DeflateRect(1, 0);
    if (rcJoin.Height() > 1)
        rcJoin.DeflateRect(0, 1);
    pDC->FillSolidRect(rcJoin, GetColor(clr));
}

void CZMROfficeTheme::PaintBarBackground(CDC* pDC, CZMRCommandBar* pBar)
{
    CRect rc;
    pBar->GetClientRect(rc);
    const int w = rc.Width(), h = rc.Height();
    switch (pBar->GetPosition())
    {
    case zmrBarFloating:
    {
        // The outer frame is drawn with -1 as the fill. The inner rectangle then takes the fill
        // that depends on the bar's type and look.
        DrawRectangle(pDC, rc, -1, clrFloatingFrame);
        rc.DeflateRect(1, 1);
        const ZMRColorIndex nFill = pBar->GetType() == zmrBarTypePopup ? clrPopupFill
                                    : UsesFlatLook(pBar)                ? clrFace
                                                                        : clrIconColumn;
        DrawRectangle(pDC, rc, nFill, clrFloatingFrame);
        // Rounds the inner corners; the four points are where they have
        // always been, three of them on the inner frame itself.
        SetCornerPixels(pDC, 2, 2, w - 2, h - 2, clrFloatingFrame);
        break;
    }
    case zmrBarPopup:
        DrawRectangle(pDC, rc, clrPopupFill, clrPoppedFrame);
        FillPopupJoin(pDC, dynamic_cast<CZMRPopupBar*>(pBar), clrIconColumn);
        break;
    default:
        if (UsesFlatLook(pBar))
        {
            pDC->FillSolidRect(rc, GetColor(clrFace));
            break;
        }
        DrawRectangle(pDC, rc, clrIconColumn, clrFace);
        // Each docked bar that is not flat gets the icon column's fill with a face-coloured frame,
        // and its corners are rounded with face-coloured points one pixel in.
        SetCornerPixels(pDC, 1, 1, w - 2, h - 2, clrFace);
        break;
    }
}

void CZMROfficeTheme::FillIconColumn(CDC* pDC, int x, int y, int cx, int cy, BOOL bHiddenRows)
{
    pDC->FillSolidRect(x, y, cx, cy, GetColor(bHiddenRows ? clrHiddenIconColumn : clrIconColumn));
}

void CZMROfficeTheme::FillLabelRow(CDC* pDC, CRect rc)
{
    pDC->FillSolidRect(rc, GetColor(clrLabelRow));
}

CSize CZMROfficeTheme::DrawGripper(CDC* pDC, CZMRCommandBar* pBar, BOOL bDraw)
{
    if (!pBar)
        return CSize(0, 0);
    if (pBar->IsDialogBar())
        return DrawDialogBarGripper(pDC, pBar, bDraw);
    // With no DC this only measures, so the sizes below come back the same whether or not anything
    // is drawn.
    bDraw = bDraw && pDC;
    CRect rcClient(0, 0, 0, 0);
    if (pBar->GetSafeHwnd())
        pBar->GetClientRect(rcClient);
    const int nPosition = pBar->GetPosition();

    // A popup menu has no gripper. Its icon column is painted here, starting one pixel left of the
    // inner border, and it reserves no space.
    if (pBar->GetType() == zmrBarTypePopup && nPosition == zmrBarPopup)
    {
        if (bDraw)
        {
            const CRect rcBorders = pBar->GetBorders();
            FillIconColumn(pDC, rcBorders.left - 1, rcBorders.top, GetPopupIconColumnWidth(pBar),
                           rcClient.Height() - rcBorders.top - rcBorders.bottom, FALSE);
        }
        return CSize(0, 0);
    }

    switch (nPosition)
    {
    case zmrBarTop:
    case zmrBarBottom:
        if (bDraw)
        {
            CZMRPenDC pen(pDC->GetSafeHdc(), GetColor(clrGripper));
            // Horizontal bars get short horizontal dashes from x = 3 to 6 every 2 pixels, leaving
            // 5 pixels top and bottom. They reserve 6 pixels of width.
            for (int y = 5; y < rcClient.Height() - 5; y += 2)
                Line(pDC, 3, y, 6, y);
        }
        return CSize(6, 0);
    case zmrBarLeft:
    case zmrBarRight:
        if (bDraw)
        {
            CZMRPenDC pen(pDC->GetSafeHdc(), GetColor(clrGripper));
            // The vertical counterpart, reserving 8 pixels of height.
            for (int x = 5; x < rcClient.Width() - 5; x += 2)
                Line(pDC, x, 3, x, 6);
        }
        return CSize(0, 8);
    case zmrBarFloating:
    {
        const CSize sz = CZMRPaintManager::DrawGripper(pDC, pBar, bDraw);
        // A floating popup keeps its icon column below the title strip.
        if (bDraw && pBar->GetType() == zmrBarTypePopup && pBar->IsGripperShown())
        {
            const CRect rcBorders = pBar->GetBorders();
            // The column starts 3 pixels below the gripper's height as reported by the base class.
            const int y = 3 + sz.cy;
            FillIconColumn(pDC, rcBorders.left - 1, y, GetPopupIconColumnWidth(pBar),
                           rcClient.Height() - rcBorders.bottom - y, FALSE);
        }
        return sz;
    }
    }
    return CSize(0, 0);
}

CSize CZMROfficeTheme::DrawDialogBarGripper(CDC* pDC, CZMRCommandBar* /*pBar*/, BOOL bDraw)
{
    // The height is the base height plus 4, but never less than 22. For example, base 20 gives 24,
    // with dashes at y = 6, 8 … 20; base 16 gives 22.
    const int h = m_nBaseHeight >= 18 ? m_nBaseHeight + 4 : 22;
    if (bDraw && pDC)
    {
        CZMRPenDC pen(pDC->GetSafeHdc(), GetColor(clrGripper));
        for (int y = 6; y < h - 2; y += 2)
            Line(pDC, 3, y, 6, y);
    }
    return CSize(6, h);
}

CSize CZMROfficeTheme::DrawSeparator(CDC* pDC, CZMRCommandBar* pBar, CZMRControl* pControl, BOOL bDraw)
{
    const BOOL bPopup = pBar && pBar->GetType() == zmrBarTypePopup;
    // When only measuring, a separator takes 3 by 3 pixels in popups and 6 by 6 on other bars.
    // After drawing it reports zero.
    if (!bDraw || !pDC)
        return bPopup ? CSize(3, 3) : CSize(6, 6);
    if (!pControl)
        return CSize(0, 0);

    const CRect rcRow = pControl->GetRowRect();
    const CRect rc = pControl->GetRect();
    const BOOL bWrap = pControl->GetWrap();
    const int nPosition = pBar ? pBar->GetPosition() : zmrBarTop;
    if (bPopup)
    {
        // In popups the line starts past the icon column and the text gap, or is vertical when the
        // item wraps into a new column.
        if (bWrap)
            VerticalLine(pDC, rc.left - 2, rcRow.top - 1, rcRow.bottom + 1, clrSeparator);
        else
            HorizontalLine(pDC, GetPopupIconColumnWidth(pBar) + m_nTextGap + rc.left - 1, rc.top - 2, rc.right + 1,
                           clrSeparator);
    }
    else if (nPosition == zmrBarLeft || nPosition == zmrBarRight)
    {
        if (bWrap)
            VerticalLine(pDC, rcRow.right + 2, rcRow.top + 4, rcRow.bottom, clrSeparator);
        else
            HorizontalLine(pDC, rcRow.left, rc.top - 4, rcRow.right, clrSeparator);
    }
    else if (bWrap)
        HorizontalLine(pDC, rcRow.left, rcRow.top - 4, rcRow.right, clrSeparator);
    else
        VerticalLine(pDC, rc.left - 4, rcRow.top, rcRow.bottom, clrSeparator);
    return CSize(0, 0);
}

void CZMROfficeTheme::AdjustAvoidRect(CRect& rc, CZMRControl* pControl, BOOL /*bVertical*/)
{
    // The bar is looked at only once it is known to be there.
    CZMRCommandBar* pBar = pControl ? pControl->GetParent() : nullptr;
    // Combo boxes keep their rectangle unchanged.
    if (!pBar || pControl->GetType() == zmrControlComboBox)
        return;
    if (pBar->GetType() == zmrBarTypePopup)
    {
        // Buttons in popups widen by a pixel on each side so a submenu opens beside the item.
        rc.InflateRect(1, 0);
        return;
    }
    const int nPosition = pBar->GetPosition();
    const BOOL bHorizontal = nPosition == zmrBarTop || nPosition == zmrBarBottom || nPosition == zmrBarFloating;
    // Narrowed so that the popup overlaps the button by a pixel: its frame
    // opens there (FillPopupJoin).
    if (bHorizontal || ((pBar->GetFlags() & zmrBarFlagReducing) && nPosition == zmrBarPopup))
        rc.DeflateRect(0, 1);
    else
        rc.DeflateRect(1, 0);
}

// ---------------------------------------------------------------- popup parts

CSize CZMROfficeTheme::DrawTearOffHandle(CDC* pDC, CRect rc, BOOL bHot, BOOL bDraw)
{
    if (bDraw && pDC)
    {
        // The strip is built from rc's width and height offset to (1,1); rc's own origin is not
        // used.
        CRect rcStrip(1, 1, rc.right + 1, rc.Height() + 1);
        pDC->FillSolidRect(rcStrip, GetColor(clrPopupFill));
        rcStrip.DeflateRect(1, 1);
        const int nHalf = rc.Width() / 2;
        // h is half the dash length: 16 once half the width exceeds 26, else half the width less
        // 10. For example, a width of 40 gives dashes 20 pixels long, and a width of 20 or less
        // gives no dashes.
        const int h = nHalf > 26 ? 16 : nHalf - 10;
        const int mid = rcStrip.CenterPoint().x;
        if (bHot)
            DrawRectangle(pDC, rcStrip, clrHotFill, clrHotFrame);
        else
            pDC->FillSolidRect(rcStrip, GetColor(clrIconColumn));
        // Hot: two lines in the hot text colour; else three in the gripper's.
        for (int y = bHot ? 4 : 3; h > 0 && y <= (bHot ? 6 : 7); y += 2)
            HorizontalLine(pDC, mid - h, y, mid + h, bHot ? clrHotText : clrGripper);
    }
    // The handle always reserves 9 pixels of height and no width.
    return CSize(0, 9);
}

// ---------------------------------------------------------------- status bars

void CZMROfficeTheme::PaintStatusPaneDivider(CDC* pDC, CRect rcPane, CZMRStatusBarPane* /*pPane*/,
                                             BOOL /*bGripperPane*/)
{
    // -1 as the fill, so only the pane's outline is drawn in the shadow colour.
    DrawRectangle(pDC, rcPane, -1, clrShadow);
}

void CZMROfficeTheme::PaintStatusPaneEdge(CDC* pDC, CRect rcPane, CZMRStatusBarPane* /*pPane*/)
{
    // The separator sits 2 pixels left of the pane.
    VerticalLine(pDC, rcPane.left - 2, rcPane.top, rcPane.bottom, clrSeparator);
}

// ---------------------------------------------------------------- check boxes and radio buttons

namespace
{
struct CGlyphColors
{
    ZMRColorIndex nFrame, nFill;
};

// Frame and fill of an enabled check box or radio button by its state.
CGlyphColors EnabledGlyphColors(int nSelected, int nPressed)
{
    typedef CZMROfficeTheme T;
    // Pressed with hover takes the pressed fill, either one alone takes the hot fill, and neither
    // takes the window fill. The frame turns hot for either one.
    const ZMRColorIndex nFill = nSelected && nPressed ? T::clrPressedFill
                                : (nSelected || nPressed) ? T::clrHotFill
                                                          : T::clrWindowFill;
    return {nSelected || nPressed ? T::clrHotFrame : T::clrGlyphFrame, nFill};
}
} // namespace

CSize CZMROfficeTheme::DrawCheckBoxGlyph(CDC* pDC, CRect rc, BOOL bDraw, int nSelected, int nPressed, int nChecked,
                                         BOOL bEnabled)
{
    // When the system's button theme is in use, the base class draws and measures the glyph.
    if (m_bUseButtonTheme && m_themeButton.IsThemeOpenAndActive())
        return CZMRPaintManager::DrawCheckBoxGlyph(pDC, rc, bDraw, nSelected, nPressed, nChecked, bEnabled);
    if (!bDraw || !pDC)
        return CSize(13, 13);

    if (bEnabled)
    {
        const CGlyphColors c = EnabledGlyphColors(nSelected, nPressed);
        DrawRectangle(pDC, rc, c.nFill, c.nFrame);
    }
    else
        DrawRectangle(pDC, rc, -1, clrDisabledText);

    if (nChecked)
    {
        // The tick: a short arm of two columns down to the right, then a long
        // arm of five up to the right, each column three pixels high.
        static const int s_rows[7] = {5, 6, 7, 6, 5, 4, 3};
        // An indeterminate state (2) draws the tick in the disabled colour.
        const COLORREF clr = GetColor(bEnabled && nChecked != 2 ? clrGlyph : clrDisabledText);
        const BOOL bMirror = CZMRDrawHelpers::IsDCRightToLeft(pDC);
        for (int i = 0; i < 7; i++)
        {
            // For example, i = 0 fills x = left + 3 from row 5 to 7, and i = 2 sits lowest, rows 7
            // to 9. Mirrored, the columns run from left + 9 down to left + 3, so the tick still
            // reads left to right on screen.
            const int x = bMirror ? rc.left + 12 - (3 + i) : rc.left + 3 + i;
            pDC->FillSolidRect(x, rc.top + s_rows[i], 1, 3, clr);
        }
    }
    return CSize(13, 13);
}

CSize CZMROfficeTheme::DrawRadioButtonGlyph(CDC* pDC, CRect rc, BOOL bDraw, int nSelected, int nPressed,
                                            int nChecked, BOOL bEnabled)
{
    if (m_bUseButtonTheme && m_themeButton.IsThemeOpenAndActive())
        return CZMRPaintManager::DrawRadioButtonGlyph(pDC, rc, bDraw, nSelected, nPressed, nChecked, bEnabled);
    if (!bDraw || !pDC)
        return CSize(13, 13);

    const CGlyphColors c =
        bEnabled ? EnabledGlyphColors(nSelected, nPressed) : CGlyphColors{clrDisabledText, clrIndeterminateFill};
    DrawAntialiasedDisc(pDC, rc.left, rc.top, rc.right, rc.bottom, c.nFrame, c.nFill);
    if (nChecked)
    {
        const ZMRColorIndex nDot = bEnabled && nChecked != 2 ? clrGlyph : clrDisabledText;
        // The dot is a 5 by 5 disc centred in the 13-pixel glyph. An indeterminate state draws it
        // in the disabled colour.
        DrawAntialiasedDisc(pDC, rc.left + 4, rc.top + 4, rc.left + 9, rc.top + 9, nDot, nDot);
    }
    return CSize(13, 13);
}
