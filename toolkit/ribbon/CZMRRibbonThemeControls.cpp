// The ribbon theme's look of ordinary command-bar controls: text colours,
// button highlights, grouped runs and split buttons, check boxes and radio
// buttons, popup items, bar backgrounds and the status bar, all from the
// skin's parts. Where the skin lacks a part the Office 2003 drawing (the
// parent themes') stands in, or nothing is drawn where that is the rule.
#include "CZMRRibbonTheme.h"
#include "CZMRCommandBar.h"
#include "CZMRControl.h"
#include "CZMRControls.h"
#include "CZMRControlComboBox.h"
#include "CZMRControlComboBoxEditCtrl.h"
#include "CZMRControlEdit.h"
#include "CZMRFontDC.h"
#include "CZMRDrawHelpers.h"
#include "CZMRImageManager.h"
#include "CZMROffice2007Images.h"
#include "CZMRRibbonBar.h"
#include "CZMRRibbonFrameHelper.h"
#include "CZMRRibbonGroup.h"
#include "CZMRRibbonGroupControlPopup.h"
#include "CZMRStatusBar.h"
#include "CZMRStatusBarPane.h"
#include <algorithm>

namespace
{
// The darker of the two one-pixel lines that form the etched dividers of popups: separators, the
// icon column's right edge and the bottom of label rows all draw it, with kMenuLineLight beside it
// where two lines are drawn.
const COLORREF kMenuLine = RGB(197, 197, 197);
const COLORREF kMenuLineLight = RGB(245, 245, 245);

BOOL IsPopupBar(int nBarType)
{
    return nBarType == zmrBarTypePopup;
}

// Only the selection values 2 and 3 pass. The state mappers below use them apart from other
// non-zero values, so that, for example, a disabled button still gets a cell when its selection is
// 2 or 3 and none when it is 1.
BOOL IsKeyboardSelection(int nSelected)
{
    return nSelected == 2 || nSelected == 3;
}

// Where a control of a grouped ribbon group stands in its run.
enum RunPosition
{
    // The order of these values indexes the part table of DrawControlStateRect, with runNone at 0
    // taking its null entry, so reordering them changes which part a run position draws.
    runNone,     // not in a grouped group
    runSingle,
    runLeft,
    runRight,
    runCenter
};

// The run position is read from the control's neighbours alone. A control starts a run when it
// begins a group or wraps. It ends one when there is no next control, or the next one begins a
// group, wraps or lies in another ribbon group. Example: A (begins a group), B, C, then D (begins
// a group) gives A runLeft, B runCenter and C runRight; A alone before D would be runSingle.
RunPosition GetRunPosition(CZMRControl* pControl)
{
    // A null control, a control outside any ribbon group, or a group that does not group its
    // controls all give runNone, so callers fall back to the ordinary look.
    CZMRRibbonGroup* pGroup = pControl ? pControl->GetRibbonGroup() : nullptr;
    CZMRControls* pControls = pControl ? pControl->GetControls() : nullptr;
    if (!pGroup || !pGroup->IsControlsGrouping() || !pControls)
        return runNone;
    const BOOL bStart = pControl->GetBeginGroup() || pControl->GetWrap();
    // The walk of the collection wraps; an index at or before this one means
    // there is no next control. A control of another group ends the run too.
    const int nIndex = pControl->GetIndex();
    const int nNext = pControls->GetNext(nIndex, +1, FALSE);
    CZMRControl* pNext = nNext > nIndex ? pControls->GetAt(nNext) : nullptr;
    const BOOL bEnd =
        !pNext || pNext->GetBeginGroup() || pNext->GetWrap() || pNext->GetRibbonGroup() != pControl->GetRibbonGroup();
    if (bStart && bEnd)
        return runSingle;
    if (bStart)
        return runLeft;
    return bEnd ? runRight : runCenter;
}
} // namespace

// ---------------------------------------------------------------- text colours

CZMRPaintColor CZMRRibbonTheme::GetStateTextColor(int nSelected, int nPressed, BOOL bEnabled, int nChecked,
                                                  BOOL bPopped, int nBarType, int nBarPosition)
{
    // An enabled menu-bar item at rest keeps the parent themes' colour. Every other case returns a
    // colour-table entry: 44/35 on popups and 46/60 elsewhere (enabled/disabled). RefreshMetrics
    // fills 44 and 46 from the skin's MenuPopupText and GroupClientText, sets 60 to the ribbon
    // gray and 35 to RGB(167, 167, 167).
    if (nBarType == zmrBarTypeMenuBar && bEnabled && !nSelected && !nPressed && !nChecked && !bPopped)
        return CZMROffice2007Theme::GetStateTextColor(nSelected, nPressed, bEnabled, nChecked, bPopped, nBarType,
                                                      nBarPosition);
    if (IsPopupBar(nBarType))
        return bEnabled ? 44 : 35;
    return bEnabled ? 46 : 60;
}

COLORREF CZMRRibbonTheme::GetControlTextColor(CZMRControl* pControl)
{
    CZMRCommandBar* pBar = pControl ? pControl->GetParent() : nullptr;
    // A collapsed group's button stands for its group on the ribbon itself,
    // so it takes the ribbon's colours although it belongs to the group.
    const BOOL bGroupButton = dynamic_cast<CZMRRibbonGroupControlPopup*>(pControl) != nullptr;
    // Only controls that sit on the ribbon bar itself and outside a group (a collapsed group's
    // button excepted) get the ribbon's colours. A non-null bar implies a non-null control here,
    // because the bar was taken from it.
    if (!pBar || !pBar->IsRibbonBar() || (pControl->GetRibbonGroup() && !bGroupButton))
        return CZMROffice2007Theme::GetControlTextColor(pControl);

    CZMRRibbonBar* pRibbonBar = static_cast<CZMRRibbonBar*>(pBar);
    const BOOL bEnabled = pControl->GetEnabled();
    const int nType = pControl->GetType();
    // Check boxes, radio buttons and group buttons keep the plain ribbon text colour in every
    // enabled state, while other controls keep it only at rest.
    const BOOL bKindAlwaysPlain = bGroupButton || nType == zmrControlCheckBox || nType == zmrControlRadioButton;
    const BOOL bAtRest =
        !pControl->GetSelected() && !pControl->GetPressed() && !pControl->GetChecked() && !pControl->IsPopupOpen();
    if (bEnabled && (bKindAlwaysPlain || bAtRest))
    {
        // A quick-access control drawn inside the ribbon caption is white while the frame is
        // maximized and black otherwise. Without a frame helper the frame counts as not maximized,
        // so the text is black.
        if (pRibbonBar->IsQuickAccessControl(pControl) && IsControlRectInRibbonCaption(pControl))
        {
            CZMRRibbonFrameHelper* pHelper = pRibbonBar->GetFrameHelper();
            const BOOL bMaximized = pHelper && ::IsZoomed(pHelper->GetFrameHwnd());
            return bMaximized ? RGB(255, 255, 255) : RGB(0, 0, 0);
        }
        return m_clrRibbonText.GetColor();
    }
    // A disabled control takes the skin's RibbonGrayText, or RGB(141, 141, 141) when the skin
    // lacks that key. An enabled control in an active state takes the parent themes' colour.
    if (!bEnabled)
        return m_clrRibbonGrayText.GetColor();
    return CZMROffice2007Theme::GetControlTextColor(pControl);
}

// The checks run in order: disabled gives the button face, selected gives the window colour, a
// popup bar gives entry 41 (RGB(250, 250, 250) after RefreshMetrics), and anything else gives the
// skin's ControlEditNormal, which falls back to the window colour.
COLORREF CZMRRibbonTheme::GetEditFieldBackColor(CZMRControl* pControl)
{
    if (!pControl || !pControl->GetEnabled())
        return GetColor(COLOR_BTNFACE);
    if (pControl->GetSelected())
        return GetColor(COLOR_WINDOW);
    CZMRCommandBar* pBar = pControl->GetParent();
    if (pBar && pBar->GetType() == zmrBarTypePopup)
        return GetColor(41);
    return m_clrEditField.GetColor();
}

// ---------------------------------------------------------------- buttons

void CZMRRibbonTheme::DrawStateHighlight(CDC* pDC, CRect rc, int nSelected, int nPressed, BOOL bEnabled,
                                         int nChecked, BOOL bPopped, int nBarType, int nBarPosition)
{
    if (!IsPopupBar(nBarType))
    {
        // The strip is chosen by height: a 22-pixel button draws from TOOLBARBUTTONS22 and a
        // 66-pixel one from TOOLBARBUTTONS50, with 33 as the first height that switches.
        LPCWSTR lpszPart = rc.Height() < 33 ? L"TOOLBARBUTTONS22" : L"TOOLBARBUTTONS50";
        // The parent themes are asked only when no skin is bound and the part cannot be loaded. A
        // bound skin that lacks the part makes DrawRibbonPart return false, and no highlight
        // appears.
        if (!IsSkinBound() && !LoadImage(lpszPart))
        {
            // Without a skin the parent themes' highlight shows the state.
            CZMROffice2007Theme::DrawStateHighlight(pDC, rc, nSelected, nPressed, bEnabled, nChecked, bPopped,
                                                    nBarType, nBarPosition);
            return;
        }
        // A state of -1 draws nothing. Other states pick one of the strip's 4 cells, stretched
        // with 8-pixel margins so the rounded corners keep their size.
        const int nState = GetButtonHighlightState(nSelected, nPressed, bEnabled, nChecked, bPopped);
        if (nState >= 0)
            DrawRibbonPart(pDC, lpszPart, rc, nState, 4, CRect(8, 8, 8, 8), partOpaque);
        return;
    }

    // A popup-type bar counts as a menu only when its position is the popup position. Other
    // popup-type bars go straight to the parent drawing below.
    const BOOL bMenu = nBarPosition == zmrBarPopup;
    if (bMenu && nChecked)
    {
        // The checked cell is 0 when enabled and 1 when disabled. If the skin lacks the part, the
        // code falls through to the parent highlight.
        if (DrawRibbonPart(pDC, L"MENUCHECKEDITEM", rc, bEnabled ? 0 : 1, 2, CRect(4, 4, 4, 4), partOpaque))
            return;
    }
    else if (bMenu && nSelected)
    {
        // A disabled item selected with the mouse gets no highlight at all, not even the parent's.
        // A disabled item selected with the keyboard gets the disabled-selection part.
        if (!bEnabled && !IsKeyboardSelection(nSelected))
            return;
        const BOOL bSmall = rc.Height() < 33;
        LPCWSTR lpszPart = bEnabled ? (bSmall ? L"MENUSELECTEDITEM22" : L"MENUSELECTEDITEM54")
                                    : (bSmall ? L"MENUSELECTEDDISABLEDITEM22" : L"MENUSELECTEDDISABLEDITEM54");
        if (DrawRibbonPart(pDC, lpszPart, rc, 0, 1, CRect(4, 4, 4, 4), partOpaque))
            return;
    }
    // Items in no state of their own, other popups, and parts the skin lacks.
    CZMROffice2007Theme::DrawStateHighlight(pDC, rc, nSelected, nPressed, bEnabled, nChecked, bPopped, nBarType,
                                            nBarPosition);
}

// The checks run in priority order: disabled, popup open, checked and not pressed, keyboard press,
// selected, then pressed alone. Examples: enabled and selected 1, not pressed, gives 0; checked
// and hovered gives 3; enabled and fully at rest gives -1, so nothing is drawn.
int CZMRRibbonTheme::GetButtonHighlightState(int nSelected, int nPressed, BOOL bEnabled, int nChecked,
                                             BOOL bPopped)
{
    if (!bEnabled)
        return IsKeyboardSelection(nSelected) ? 0 : -1;
    if (bPopped)
        return 2;
    if (nChecked && !nPressed)
        return nSelected ? 3 : 2;
    if (IsKeyboardSelection(nPressed))
        return 1;
    if (nSelected)
        return nPressed ? 1 : 0;
    return nPressed ? 0 : -1;
}

// Every case gives exactly one more than GetButtonHighlightState. The resting and
// disabled-by-mouse cases take cell 0 instead of -1, so a grouped control always draws a cell and
// the run's outline stays unbroken.
int CZMRRibbonTheme::GetGroupedRunState(int nSelected, int nPressed, BOOL bEnabled, int nChecked, BOOL bPopped)
{
    if (!bEnabled)
        return IsKeyboardSelection(nSelected) ? 1 : 0;
    if (bPopped)
        return 3;
    if (nChecked && !nPressed)
        return nSelected ? 4 : 3;
    if (IsKeyboardSelection(nPressed))
        return 2;
    if (nSelected)
        return nPressed ? 2 : 1;
    return nPressed ? 1 : 0;
}

void CZMRRibbonTheme::DrawControlStateRect(CDC* pDC, CZMRControl* pControl)
{
    // Controls outside a grouped run keep the parent themes' state rectangle. Run controls draw
    // only from the skin, and a missing part leaves the control without any frame.
    const RunPosition position = GetRunPosition(pControl);
    if (position == runNone)
    {
        CZMROffice2007Theme::DrawControlStateRect(pDC, pControl);
        return;
    }
    // Indexed by RunPosition, so entry 0 is never used: runNone has already returned.
    static const LPCWSTR kParts[] = {nullptr, L"TOOLBARBUTTONSSPECIALSINGLE", L"TOOLBARBUTTONSSPECIALLEFT",
                                     L"TOOLBARBUTTONSSPECIALRIGHT", L"TOOLBARBUTTONSSPECIALCENTER"};
    CZMROffice2007Image* pImage = LoadImage(kParts[position]);
    if (!pImage)
        return;
    // Cell rows are counted from the top of the picture. For example, state 3 takes source rows 66
    // to 88, and the 2-pixel margins stretch that cell to the control's rectangle.
    const int nState = GetGroupedRunState(pControl->GetSelected(), pControl->GetPressed(), pControl->GetEnabled(),
                                          pControl->GetChecked(), pControl->IsPopupOpen());
    // Each state is a 22 x 22 cell, whatever the picture's size.
    DrawPartImage(pDC, pImage, kParts[position], pControl->GetRect(), CRect(0, 22 * nState, 22, 22 * nState + 22),
                  CRect(2, 2, 2, 2), partTransparent);
}

// The command half of a split button has 6 cells. Examples: selection 4 without press gives 0, any
// other selection value without press gives 5, open gives 5, and enabled at rest gives -1, which
// draws nothing. A checked button gives 2 at rest, 3 when selected, and 1 when pressed while
// selected or by keyboard.
int CZMRRibbonTheme::GetSplitCommandState(int nSelected, int nPressed, BOOL bEnabled, int nChecked, BOOL bPopped)
{
    if (!bEnabled)
        return IsKeyboardSelection(nSelected) ? 5 : -1;
    if (bPopped)
        return 5;
    if (nChecked)
    {
        if (!nPressed)
            return nSelected ? 3 : 2;
        return (IsKeyboardSelection(nPressed) || nSelected) ? 1 : 2;
    }
    if (IsKeyboardSelection(nPressed))
        return 1;
    if (nSelected)
        return nPressed ? 1 : (nSelected == 4 ? 0 : 5);
    return nPressed ? 5 : -1;
}

// The drop-down half has 5 cells. Selection 5 gives 0, and any other selection value without press
// gives 4. Open, or checked with no selection and no press, gives 2. A keyboard press gives 0, and
// enabled at rest gives -1.
int CZMRRibbonTheme::GetSplitDropDownState(int nSelected, int nPressed, BOOL bEnabled, int nChecked, BOOL bPopped)
{
    if (!bEnabled)
        return IsKeyboardSelection(nSelected) ? 4 : -1;
    if (bPopped)
        return 2;
    if (nChecked && !nSelected && !nPressed)
        return 2;
    if (IsKeyboardSelection(nPressed))
        return 0;
    if (nSelected)
        return nPressed ? 0 : (nSelected == 5 ? 0 : 4);
    return nPressed ? 4 : -1;
}

void CZMRRibbonTheme::DrawControlBackdrop(CDC* pDC, CZMRControl* pControl, CRect rc)
{
    if (!pDC || !pControl)
        return;
    const RunPosition position = GetRunPosition(pControl);
    const BOOL bGrouped = position != runNone;
    // Only a stand-alone button whose caption sits below its icon splits top over bottom. Grouped
    // runs and small buttons split left and right.
    const BOOL bLarge = !bGrouped && pControl->GetStyle() == zmrButtonIconAndCaptionBelow;
    LPCWSTR lpszCommand, lpszDropDown;
    int nCommandCount, nDropDownCount, nExtra = 0;
    if (bGrouped)
    {
        const BOOL bRunStart = position == runSingle || position == runLeft;
        const BOOL bRunEnd = position == runSingle || position == runRight;
        lpszCommand = bRunStart ? L"TOOLBARBUTTONSSPECIALSPLITLEFT" : L"TOOLBARBUTTONSSPECIALSPLITCENTER";
        lpszDropDown =
            bRunEnd ? L"TOOLBARBUTTONSSPECIALSPLITDROPDOWNRIGHT" : L"TOOLBARBUTTONSSPECIALSPLITDROPDOWNCENTER";
        nCommandCount = 7;
        nDropDownCount = 6;
        // The grouped parts have one more cell than the plain ones, so each mapped state is
        // shifted by nExtra to skip that leading cell.
        nExtra = 1;   // these have a state of their own at 0
    }
    else
    {
        lpszCommand = bLarge ? L"TOOLBARBUTTONSSPLIT50" : L"TOOLBARBUTTONSSPLIT22";
        lpszDropDown = bLarge ? L"TOOLBARBUTTONSSPLITDROPDOWN50" : L"TOOLBARBUTTONSSPLITDROPDOWN22";
        nCommandCount = 6;
        nDropDownCount = 5;
    }
    // Both halves must be loadable before anything is drawn, so the two halves never come from
    // different looks.
    if (!LoadImage(lpszCommand) || !LoadImage(lpszDropDown))
    {
        // A skin that lacks either part draws neither; without any skin the
        // parent themes draw both parts and the arrow.
        if (!IsSkinBound())
            CZMROffice2007Theme::DrawControlBackdrop(pDC, pControl, rc);
        return;
    }

    const BOOL bEnabled = pControl->GetEnabled();
    // The device context keeps this text colour and the transparent background mode after the
    // method returns.
    pDC->SetTextColor(bEnabled ? RGB(21, 66, 139) : RGB(141, 141, 141));
    pDC->SetBkMode(TRANSPARENT);

    CRect rcCommand = rc, rcDropDown = rc;
    if (bLarge)
    {
        // A large button's drop-down band is the bottom GetSplitArrowWidth() pixels of the
        // control. The command half keeps the rest above it.
        const int d = GetSplitArrowWidth();
        rcCommand.bottom = rc.bottom - d;
        rcDropDown.top = rc.bottom - d;
    }
    else
    {
        // m_nSplitDropDownWidth is 12 from the constructor. For example, rc.left 0 and rc.right 60
        // give a command half from 0 to 48 and a drop-down from 48 to 60, and the arrow below is
        // centred at x 60 - 6 - 1 = 53.
        rcCommand.right = rc.right - m_nSplitDropDownWidth;
        rcDropDown.left = rc.right - m_nSplitDropDownWidth;
    }

    const int nSelected = pControl->GetSelected(), nPressed = pControl->GetPressed();
    const int nChecked = pControl->GetChecked();
    const BOOL bPopped = pControl->IsPopupOpen();
    const int nCommand = GetSplitCommandState(nSelected, nPressed, bEnabled, nChecked, bPopped);
    const int nDropDown = GetSplitDropDownState(nSelected, nPressed, bEnabled, nChecked, bPopped);
    CZMRCommandBar* pBar = pControl->GetParent();
    // The glass flag is tested separately for each half, so each half draws with alpha only where
    // its own rectangle lies in the ribbon caption.
    if (nCommand >= 0)
        DrawRibbonPart(pDC, lpszCommand, rcCommand, nCommand + nExtra, nCommandCount, CRect(2, 2, 2, 2),
                       partTransparent | (IsRectInRibbonCaption(pBar, rcCommand) ? partGlass : 0));
    if (nDropDown >= 0)
        DrawRibbonPart(pDC, lpszDropDown, rcDropDown, nDropDown + nExtra, nDropDownCount, CRect(2, 2, 2, 2),
                       partTransparent | (IsRectInRibbonCaption(pBar, rcDropDown) ? partGlass : 0));
    // The arrow is drawn only for the side-by-side split. A large button gets no arrow from this
    // method.
    if (!bLarge)
        DrawPopupArrow(pDC, pControl, rc.right - m_nSplitDropDownWidth / 2 - 1, (rc.top + rc.bottom) / 2, nSelected,
                       bPopped, bEnabled, FALSE);
}

void CZMRRibbonTheme::DrawPopupArrow(CDC* pDC, CZMRControl* pControl, int x, int y, int nSelected, BOOL bPopped,
                                     BOOL bEnabled, BOOL bVertical)
{
    // The glyph box is 5 pixels wide and 4 high around (x, y): from x-2 to x+3 and from y-2 to
    // y+2.
    const CRect rc(x - 2, y - 2, x + 3, y + 2);
    // Cell 3 is disabled, 1 is any selection and 0 is at rest. Cell 2 of the 4 is never chosen
    // here.
    const int nState = !bEnabled ? 3 : nSelected ? 1 : 0;
    const BOOL bGlass = pControl && IsRectInRibbonCaption(pControl->GetParent(), rc);
    // Vertical arrows always use the parent drawing, and so does a skin without the glyph part.
    if (bVertical ||
        !DrawRibbonPart(pDC, L"TOOLBARBUTTONDROPDOWNGLYPH", rc, nState, 4, CRect(0, 0, 0, 0),
                        partTransparent | (bGlass ? partGlass : 0)))
        CZMROffice2007Theme::DrawPopupArrow(pDC, pControl, x, y, nSelected, bPopped, bEnabled, bVertical);
}

// 3 disabled, 2 selected and pressed, 1 selected, else 0.
int CZMRRibbonTheme::GetGlyphBaseState(int nSelected, int nPressed, BOOL bEnabled)
{
    if (!bEnabled)
        return 3;
    if (nSelected)
        return nPressed ? 2 : 1;
    return 0;
}

CSize CZMRRibbonTheme::DrawCheckBoxGlyph(CDC* pDC, CRect rc, BOOL bDraw, int nSelected, int nPressed, int nChecked,
                                         BOOL bEnabled)
{
    if (bDraw)
    {
        const int b = GetGlyphBaseState(nSelected, nPressed, bEnabled);
        // The part holds 12 cells in three blocks of four: unchecked 0 to 3, checked state 1 at 4
        // to 7, and checked state 2 at 8 to 11. Example: selected, pressed and nChecked 2 give 2 +
        // 8 = 10.
        const int nState = nChecked == 1 ? b + 4 : nChecked == 2 ? b + 8 : b;
        if (!DrawRibbonPart(pDC, L"TOOLBARBUTTONCHECKBOX", rc, nState, 12, CRect(0, 0, 0, 0), partOpaque))
            CZMROffice2007Theme::DrawCheckBoxGlyph(pDC, rc, bDraw, nSelected, nPressed, nChecked, bEnabled);
    }
    // The glyph reports 13 by 13 in both passes and whether or not the skin part exists, so layout
    // does not depend on the skin.
    return CSize(13, 13);
}

CSize CZMRRibbonTheme::DrawRadioButtonGlyph(CDC* pDC, CRect rc, BOOL bDraw, int nSelected, int nPressed,
                                            int nChecked, BOOL bEnabled)
{
    if (bDraw)
    {
        const int b = GetGlyphBaseState(nSelected, nPressed, bEnabled);
        // Any non-zero nChecked takes the second block of four of the 8 cells.
        if (!DrawRibbonPart(pDC, L"TOOLBARBUTTONRADIOBUTTON", rc, nChecked ? b + 4 : b, 8, CRect(0, 0, 0, 0),
                            partOpaque))
            CZMROffice2007Theme::DrawRadioButtonGlyph(pDC, rc, bDraw, nSelected, nPressed, nChecked, bEnabled);
    }
    return CSize(13, 13);
}

void CZMRRibbonTheme::DrawCheckMark(CDC* pDC, CRect rc, BOOL bEnabled, CZMRPaintColor clr)
{
    // The check mark and the radio dot share one 4-cell part: the mark uses cells 0/1 and the dot
    // uses cells 2/3, for enabled/disabled.
    if (!DrawRibbonPartCentered(pDC, L"MENUCHECKEDITEMMARK", rc, bEnabled ? 0 : 1, 4, partTransparent))
        CZMROffice2007Theme::DrawCheckMark(pDC, rc, bEnabled, clr);
}

void CZMRRibbonTheme::DrawRadioDot(CDC* pDC, CRect rc, BOOL bEnabled, CZMRPaintColor clr)
{
    if (!DrawRibbonPartCentered(pDC, L"MENUCHECKEDITEMMARK", rc, bEnabled ? 2 : 3, 4, partTransparent))
        CZMROffice2007Theme::DrawRadioDot(pDC, rc, bEnabled, clr);
}

CSize CZMRRibbonTheme::DrawOverflowButton(CDC* pDC, int nKind, CZMRControl* pControl, CZMRCommandBar* pBar,
                                          BOOL bDraw, LPARAM lExtra)
{
    const int nPosition = pBar ? pBar->GetPosition() : zmrBarTop;
    // Bars docked left or right, and popups, get the vertical picture. A null bar counts as docked
    // at the top.
    const BOOL bVertical = nPosition == zmrBarLeft || nPosition == zmrBarRight || nPosition == zmrBarPopup;
    LPCWSTR lpszPart = bVertical ? L"TOOLBAREXPANDBUTTONVERTICAL" : L"TOOLBAREXPANDBUTTONHORIZONTAL";
    // Only kind 0 with a control and a loadable part is drawn here. Every other request, measuring
    // included, goes to the parent themes.
    if (nKind != 0 || !pControl || !LoadImage(lpszPart))
        return CZMROffice2007Theme::DrawOverflowButton(pDC, nKind, pControl, pBar, bDraw, lExtra);

    // lExtra means different things in the two passes. When measuring it points at two ints, the
    // bar's width and height. When drawing it is a flag, read below.
    const int* pnExtra = reinterpret_cast<const int*>(lExtra);
    if (!bDraw)
    {
        // The last 12 pixels of the bar.
        if (pnExtra)
        {
            const int cx = pnExtra[0], cy = pnExtra[1];
            // Example: a horizontal bar of 200 by 26 places the button at (188, 0, 200, 26).
            pControl->SetRect(bVertical ? CRect(0, cy - 12, cx, cy) : CRect(cx - 12, 0, cx, cy));
        }
        return CSize(0, 0);
    }

    CRect rc = pControl->GetRect();
    const BOOL bPopped = pControl->IsPopupOpen();
    const int nSelected = pControl->GetSelected();
    // Cell 2 is shown while the popup is open, 1 while selected and 0 at rest. The 3-pixel margins
    // keep the button's rounded ends.
    DrawRibbonPart(pDC, lpszPart, rc, bPopped ? 2 : nSelected ? 1 : 0, 3, CRect(3, 3, 3, 3), partTransparent);
    // When drawing, the bar passes its hidden-controls flag itself.
    const BOOL bHidden = lExtra != 0;
    // The glyph is nudged one pixel up or left. A copy one pixel down and right is drawn first in
    // the highlight colour, so the glyph shows an embossed edge. The glyph itself uses entry 45
    // while hot and not open, and 46 otherwise.
    rc.OffsetRect(bVertical ? 0 : -1, bVertical ? -1 : 0);
    CRect rcShadow = rc;
    rcShadow.OffsetRect(1, 1);
    DrawExpandGlyph(pDC, bVertical, rcShadow, bHidden, COLOR_BTNHIGHLIGHT);
    DrawExpandGlyph(pDC, bVertical, rc, bHidden, (nSelected && !bPopped) ? 45 : 46);
    return CSize(0, 0);
}

// ---------------------------------------------------------------- combo box

CSize CZMRRibbonTheme::DrawComboBoxItem(CDC* pDC, CZMRControl* pControl, BOOL bDraw)
{
    CZMRControlComboBox* pCombo = dynamic_cast<CZMRControlComboBox*>(pControl);
    // Measuring and non-combo controls use the base paint manager, not the Office 2007 theme. A
    // combo box whose drop-down part the skin lacks gets the Office 2007 drawing.
    if (!bDraw || !pDC || !pCombo)
        return CZMRPaintManager::DrawComboBoxItem(pDC, pControl, bDraw);
    if (!LoadImage(L"TOOLBARBUTTONSCOMBODROPDOWN"))
        return CZMROffice2007Theme::DrawComboBoxItem(pDC, pControl, bDraw);

    CZMRFontDC font(pDC, &m_fntField);
    // The base drawing runs first, under the field font, so everything drawn after it lies on top:
    // the field fill, the frame, the button, the text and the arrow.
    CZMRPaintManager::DrawComboBoxItem(pDC, pControl, TRUE);

    const CRect rc = pControl->GetRect();
    const CRect rcField(rc.left + pCombo->GetLabelWidth(), rc.top, rc.right, rc.bottom);
    const CRect rcButton(rc.right - pCombo->GetDropDownWidth(), rc.top, rc.right, rc.bottom);
    CZMRCommandBar* pBar = pControl->GetParent();
    const BOOL bPopupBar = pBar && pBar->GetType() == zmrBarTypePopup;
    const int nSelected = pControl->GetSelected();
    CZMRPaintColor nFill = -1;
    int nState;
    // The button cells are 4 disabled, 3 open, 2 or 1 selected, and 0 at rest. A selected combo
    // takes 2 when its edit control has focus, when the selection value is not 1, or when it has
    // no edit window, and takes 1 otherwise.
    if (!pControl->GetEnabled())
    {
        nFill = COLOR_BTNFACE;
        nState = 4;
    }
    else if (pControl->IsPopupOpen())
    {
        nFill = COLOR_WINDOW;
        nState = 3;
    }
    else if (nSelected)
    {
        nFill = COLOR_WINDOW;
        CZMRControlComboBoxEditCtrl* pEdit = pCombo->GetEditCtrl();
        HWND hEdit = pEdit ? pEdit->GetSafeHwnd() : nullptr;
        if (!hEdit)
            nState = 2;
        else
            nState = (::GetFocus() == hEdit || nSelected != 1) ? 2 : 1;
    }
    else
    {
        // A resting combo on a popup bar gets no fill, so its field shows the popup's own
        // background. Elsewhere the field takes the ribbon's edit colour.
        nFill = bPopupBar ? CZMRPaintColor(-1) : CZMRPaintColor(m_clrEditField.GetColor());
        nState = 0;
    }
    if (!nFill.IsNone())
        pDC->FillSolidRect(rcField, GetColor(nFill));
    // The field's frame is table entry 53 on all four sides in every state.
    Draw3dRectByIndex(pDC, rcField, 53, 53);
    DrawRibbonPart(pDC, L"TOOLBARBUTTONSCOMBODROPDOWN", rcButton, nState, 5, CRect(2, 2, 2, 2), partOpaque);
    pCombo->DrawEditText(pDC, CRect(rcField.left + 3, rc.top + 1, rcButton.left, rc.bottom - 1));
    const CPoint ptArrow = rcButton.CenterPoint();
    DrawPopupArrow(pDC, pControl, ptArrow.x, ptArrow.y, nSelected, pControl->IsPopupOpen(), pControl->GetEnabled(),
                   FALSE);
    // Inside the glass caption, the whole control rectangle is made opaque once all drawing is
    // done.
    if (IsControlRectInRibbonCaption(pControl))
        MakeRectOpaque(pDC, rc);
    return CSize(0, 0);
}

CSize CZMRRibbonTheme::DrawEditItem(CDC* pDC, CZMRControl* pControl, BOOL bDraw)
{
    CZMRControlEdit* pEdit = dynamic_cast<CZMRControlEdit*>(pControl);
    // Measuring and non-edit controls use the base paint manager.
    if (!bDraw || !pDC || !pEdit)
        return CZMRPaintManager::DrawEditItem(pDC, pControl, bDraw);
    // Spin buttons the skin has no picture for keep the parent look.
    const BOOL bSpin = pEdit->IsSpinButtonsVisible();
    if (bSpin && !LoadImage(L"TOOLBARBUTTONSPINARROWSVERTICAL"))
        return CZMROffice2007Theme::DrawEditItem(pDC, pControl, bDraw);

    CZMRCommandBar* pBar = pControl->GetParent();
    const BOOL bPopupBar = pBar && pBar->GetType() == zmrBarTypePopup;
    const BOOL bEnabled = pControl->GetEnabled();
    const int nSelected = pControl->GetSelected();
    // On popups the text is entry 35 when disabled, 45 when selected and 44 otherwise. Elsewhere
    // it is 46 when enabled and 60 when disabled, matching GetStateTextColor.
    pDC->SetTextColor(GetColor(bPopupBar ? (!bEnabled ? 35 : nSelected ? 45 : 44) : (bEnabled ? 46 : 60)));
    CZMRPaintManager::DrawEditItem(pDC, pControl, TRUE);

    const CRect rc = pControl->GetRect();
    CRect rcField(rc.left + pEdit->GetLabelWidth(), rc.top, rc.right, rc.bottom);
    // A disabled field starts one pixel further right and is framed in entry 32 under keyboard
    // selection and in 53 otherwise. A selected field is filled with the window colour. A resting
    // field on a popup bar keeps the popup's background.
    if (!bEnabled)
    {
        rcField.left++;
        DrawRectangle(pDC, rcField, COLOR_BTNFACE, IsKeyboardSelection(nSelected) ? 32 : 53);
    }
    else if (nSelected)
        DrawRectangle(pDC, rcField, COLOR_WINDOW, 53);
    else
    {
        if (!bPopupBar)
            pDC->FillSolidRect(rcField, m_clrEditField.GetColor());
        Draw3dRectByIndex(pDC, rcField, 53, 53);
    }
    pEdit->DrawEditIcon(pDC, CRect(rcField.left + 3, rc.top + 1, rc.right - 3, rc.bottom - 1));

    if (bSpin)
    {
        const int nPressed = pControl->GetPressed();
        const int yMiddle = (rc.top + rc.bottom) / 2;
        // The spin column is 17 pixels wide, inset one pixel from the right, top and bottom, and
        // split at the middle. Example: top 0 and bottom 22 give yMiddle 11, with the upper button
        // on rows 1 to 11 and the lower one on rows 11 to 21.
        const CRect rcUp(rc.right - 18, rc.top + 1, rc.right - 1, yMiddle);
        const CRect rcDown(rc.right - 18, yMiddle, rc.right - 1, rc.bottom - 1);
        const CRect rcMargins(0, 0, 0, 0);
        DrawRibbonPart(pDC, L"TOOLBARBUTTONSPINARROWSVERTICAL", rcUp,
                       GetSpinButtonState(nSelected, nPressed, bEnabled, 4), 10, rcMargins, partTransparent);
        // The picture has 10 cells: 0 to 4 for the upper button and 5 to 9 for the lower, hence
        // the added 5.
        DrawRibbonPart(pDC, L"TOOLBARBUTTONSPINARROWSVERTICAL", rcDown,
                       5 + GetSpinButtonState(nSelected, nPressed, bEnabled, 5), 10, rcMargins, partTransparent);

        // The larger gallery arrows are used only when the upper button is more than 12 pixels in
        // both directions. Both glyph pictures have 16 cells, with the upper glyph at 0 to 3 and
        // the lower at 4 to 7.
        LPCWSTR lpszGlyphs = rcUp.Width() > 12 && rcUp.Height() > 12 ? L"CONTROLGALLERYSCROLLARROWGLYPHS"
                                                                     : L"TOOLBARBUTTONSPINARROWGLYPHS";
        for (int nHalf : {4, 5})
        {
            const CRect& rcButton = nHalf == 4 ? rcUp : rcDown;
            const int nCell = (nHalf == 4 ? 0 : 4) + GetSpinGlyphState(nSelected, nPressed, bEnabled, nHalf);
            if (CZMROffice2007Image* pGlyphs = LoadImage(lpszGlyphs))
            {
                const CRect rcSrc = pGlyphs->GetSource(nCell, 16);
                // A half pixel of centring goes downwards.
                const int x = (rcButton.left + rcButton.right - rcSrc.Width()) / 2;
                // Example: a button on rows 1 to 11 with a 5-pixel glyph gives (1 + 11 - 5 + 1) /
                // 2 = 4. Without the added 1 it would give 3.
                const int y = (rcButton.top + rcButton.bottom - rcSrc.Height() + 1) / 2;
                DrawRibbonPart(pDC, lpszGlyphs, CRect(CPoint(x, y), rcSrc.Size()), nCell, 16, rcMargins,
                               partTransparent);
            }
        }
    }
    if (IsControlRectInRibbonCaption(pControl))
        MakeRectOpaque(pDC, rc);
    return CSize(0, 0);
}

// nHalf is compared against the selection and press values, so 4 and 5 name the halves. Example:
// selection 4 with no press gives 2 for the upper half and 1 for the lower half, since the control
// is hot but that half is not. A pressed half under selection gives 3, and disabled gives 4.
int CZMRRibbonTheme::GetSpinButtonState(int nSelected, int nPressed, BOOL bEnabled, int nHalf)
{
    if (!bEnabled)
        return 4;
    if (nSelected && nPressed == nHalf)
        return 3;
    if (nSelected == nHalf)
        return 2;
    return nSelected ? 1 : 0;
}

int CZMRRibbonTheme::GetSpinGlyphState(int nSelected, int nPressed, BOOL bEnabled, int nHalf)
{
    if (!bEnabled)
        return 3;
    // The glyph brightens, to cell 2, both when its half is hovered and when it is pressed. Any
    // other selection gives 1, and at rest gives 0.
    if (nSelected == nHalf || (nSelected && nPressed == nHalf))
        return 2;
    return nSelected ? 1 : 0;
}

// ---------------------------------------------------------------- bars and popups

void CZMRRibbonTheme::PaintBarBackground(CDC* pDC, CZMRCommandBar* pBar)
{
    if (!pDC || !pBar)
        return;
    CRect rc;
    pBar->GetClientRect(&rc);
    const int nPosition = pBar->GetPosition();
    // A popup without its frame part gets the plain popup face and frame
    // below, never what lay under its window.
    if (nPosition == zmrBarPopup && DrawRibbonPart(pDC, L"POPUPBARFRAME", rc, 0, 1, CRect(4, 4, 4, 4), partOpaque))
        return;
    // Flat-look bars skip the face parts. Bars docked top or bottom take the horizontal face and
    // bars docked left or right the vertical one. Any other position, or a missing part, reaches
    // the parent background.
    if (!UsesFlatLook(pBar))
    {
        LPCWSTR lpszPart = nullptr;
        if (nPosition == zmrBarTop || nPosition == zmrBarBottom)
            lpszPart = L"TOOLBARFACEHORIZONTAL";
        else if (nPosition == zmrBarLeft || nPosition == zmrBarRight)
            lpszPart = L"TOOLBARFACEVERTICAL";
        if (lpszPart && DrawRibbonPart(pDC, lpszPart, rc, 0, 1, CRect(5, 5, 5, 5), partOpaque))
            return;
    }
    CZMROffice2007Theme::PaintBarBackground(pDC, pBar);
}

CSize CZMRRibbonTheme::DrawSeparator(CDC* pDC, CZMRCommandBar* pBar, CZMRControl* pControl, BOOL bDraw)
{
    // Only separators on popup bars are drawn here. Both passes report 2 by 2.
    if (!pBar || pBar->GetType() != zmrBarTypePopup || !pControl)
        return CZMROffice2007Theme::DrawSeparator(pDC, pBar, pControl, bDraw);
    if (bDraw && pDC)
    {
        const CRect rc = pControl->GetRect();
        // A wrapping control gets a vertical line two pixels left of it, running from one pixel
        // above its row to one pixel below it.
        if (pControl->GetWrap())
        {
            const CRect rcRow = pControl->GetRowRect();
            pDC->FillSolidRect(rc.left - 2, rcRow.top - 1, 1, rcRow.Height() + 2, kMenuLine);
        }
        else
        {
            // The horizontal line starts past the icon column and the text gap, and its dark and
            // light rows lie 2 and 1 pixels above the control.
            const int x = GetPopupIconColumnWidth(pBar) + m_nTextGap + rc.left - 1;
            pDC->FillSolidRect(x, rc.top - 2, rc.right - x, 1, kMenuLine);
            pDC->FillSolidRect(x, rc.top - 1, rc.right - x, 1, kMenuLineLight);
        }
    }
    return CSize(2, 2);
}

void CZMRRibbonTheme::FillIconColumn(CDC* pDC, int x, int y, int cx, int cy, BOOL bHiddenRows)
{
    // Rows hidden behind an expand button take the expanded-gripper gradient, when the skin gave
    // one. Other rows take the gripper gradient, which RefreshMetrics set from the skin or copied
    // from the icon column.
    GetDrawHelpers()->DrawColorGradient(pDC, CRect(x + 1, y, x + cx, y + cy),
                                        bHiddenRows ? m_grcHiddenIconColumn : m_grcMenuPopupGripper, TRUE);
    // The dark line is the column's last pixel, and the light line falls one pixel past the given
    // width.
    pDC->FillSolidRect(x + cx - 1, y, 1, cy, kMenuLine);
    pDC->FillSolidRect(x + cx, y, 1, cy, kMenuLineLight);
}

// The row is filled with table entry 56 and underlined with the darker menu line.
void CZMRRibbonTheme::FillLabelRow(CDC* pDC, CRect rc)
{
    pDC->FillSolidRect(rc, GetColor(56));
    pDC->FillSolidRect(rc.left, rc.bottom - 1, rc.Width(), 1, kMenuLine);
}

void CZMRRibbonTheme::DrawPopupSplitDivider(CDC* pDC, CZMRControl* pControl)
{
    const CRect rc = pControl->GetRect();
    const int nSelected = pControl->GetSelected();
    const BOOL bEnabled = pControl->GetEnabled(), bPopped = pControl->IsPopupOpen();
    // Only enabled items taller than 33 pixels get the command part. Its cell is 2 for selection
    // 4, or for keyboard selection while the popup is closed, 1 for other selections, and 0 at
    // rest.
    if (rc.Height() > 33 && bEnabled)
    {
        const int nState = (nSelected == 4 || (IsKeyboardSelection(nSelected) && !bPopped)) ? 2 : nSelected ? 1 : 0;
        DrawRibbonPart(pDC, L"MENUSPLITITEM", CRect(rc.left, rc.top, rc.right - m_nPopupSplitWidth, rc.bottom),
                       nState, 3, CRect(0, 0, 0, 0), partTransparent);
    }
    // The drop-down part always spans the right m_nPopupSplitWidth pixels, 26 from the
    // constructor. Disabled or unselected items get cell 0, and selected items get 1, or 2 while
    // open.
    const int nState = (nSelected && bEnabled) ? (bPopped ? 2 : 1) : 0;
    DrawRibbonPart(pDC, L"MENUSPLITDROPDOWN", CRect(rc.right - m_nPopupSplitWidth, rc.top, rc.right, rc.bottom),
                   nState, 3, CRect(0, 0, 0, 0), partTransparent);
}

void CZMRRibbonTheme::DrawPopupItemArrow(CDC* pDC, CZMRControl* pControl)
{
    CZMROffice2007Image* pImage = LoadImage(L"MENUPOPUPGLYPH");
    if (!pImage)
    {
        CZMROffice2007Theme::DrawPopupItemArrow(pDC, pControl);
        return;
    }
    const CRect rc = pControl->GetRect();
    const CRect rcSrc = pImage->GetSource(0, 2);
    // The arrow's left edge is 14 pixels in from the item's right edge, and it is centred
    // vertically at its own height from cell 0 of 2.
    const int x = rc.right - 14, y = (rc.top + rc.bottom - rcSrc.Height()) / 2;
    DrawRibbonPart(pDC, L"MENUPOPUPGLYPH", CRect(x, y, x + rcSrc.Width(), y + rcSrc.Height()),
                   pControl->GetEnabled() ? 0 : 1, 2, CRect(0, 0, 0, 0), partTransparent);
}

void CZMRRibbonTheme::DrawPopupSizeGrip(CDC* pDC, CRect rc, int nKind)
{
    // Without the face part, the parent themes draw the whole grip.
    if (!DrawRibbonPart(pDC, L"POPUPBARRESIZEGRIPPERFACE", rc, 0, 1, CRect(1, 1, 1, 1), partTransparent))
    {
        CZMROffice2007Theme::DrawPopupSizeGrip(pDC, rc, nKind);
        return;
    }
    // Kind 2 resizes height only and takes the gripper centred along the bottom edge. Any other
    // kind takes the width gripper in the bottom-right corner. A missing gripper picture leaves
    // the face alone.
    LPCWSTR lpszGripper = nKind == 2 ? L"POPUPBARRESIZEGRIPPERHEIGHT" : L"POPUPBARRESIZEGRIPPERWIDTH";
    CZMROffice2007Image* pImage = LoadImage(lpszGripper);
    if (!pImage)
        return;
    const CSize sz = pImage->GetExtent();
    const int x = nKind == 2 ? (rc.left + rc.right - sz.cx) / 2 : rc.right - sz.cx;
    DrawRibbonPart(pDC, lpszGripper, CRect(x, rc.bottom - sz.cy, x + sz.cx, rc.bottom), 0, 1, CRect(0, 0, 0, 0),
                   partTransparent);
}

// ---------------------------------------------------------------- status bar

void CZMRRibbonTheme::PaintStatusBackground(CDC* pDC, CZMRStatusBar* pStatusBar)
{
    if (!pDC || !pStatusBar)
        return;
    // The background is three pictures side by side: the light part up to the divider, the divider
    // picture, then the dark part to the right edge.
    CZMROffice2007Image* pLight = LoadImage(L"STATUSBARLIGHT");
    if (!pLight)
    {
        // Without any skin the parent theme's face; a skin without the part
        // leaves the background as it is.
        if (!IsSkinBound())
            CZMROffice2007Theme::PaintStatusBackground(pDC, pStatusBar);
        return;
    }
    CRect rc;
    pStatusBar->GetClientRect(&rc);
    // With no visible pane after the divider, the light part reaches almost to the right edge: the
    // client width less two borders and a scroll-bar width.
    int w = rc.Width() - 2 * ::GetSystemMetrics(SM_CXBORDER) - ::GetSystemMetrics(SM_CXVSCROLL);
    const int nCount = pStatusBar->GetPaneCount();
    if (nCount > 0)
    {
        // The search starts at the pane after the divider index, clamped to the last pane. The
        // first visible pane sets the light part's width. Example: such a pane whose left edge is
        // 300, with rc.left 0, gives w 297 and a divider at x 294.
        for (int i = std::min(nCount - 1, pStatusBar->m_nDividerIndex + 1); i < nCount; i++)
        {
            CZMRStatusBarPane* pPane = pStatusBar->GetPane(i);
            if (pPane && !pPane->m_bHidden)
            {
                w = pPane->m_rcPane.left - 3;
                break;
            }
        }
    }
    const int xDivider = rc.left + w - 3;
    pLight->DrawImage(pDC, CRect(rc.left, rc.top, xDivider, rc.bottom), pLight->GetSource(0, 1));
    int xDark = xDivider;
    // A skin without the divider picture starts the dark part right at the divider position.
    if (CZMROffice2007Image* pDivider = LoadImage(L"STATUSBARDEVIDER"))
    {
        const int cx = pDivider->GetExtent().cx;
        pDivider->DrawImage(pDC, CRect(xDivider, rc.top, xDivider + cx, rc.bottom), pDivider->GetSource(0, 1));
        xDark += cx;
    }
    if (CZMROffice2007Image* pDark = LoadImage(L"STATUSBARDARK"))
        pDark->DrawImage(pDC, CRect(xDark, rc.top, rc.right, rc.bottom), pDark->GetSource(0, 1));
}

void CZMRRibbonTheme::PaintStatusPaneDivider(CDC* pDC, CRect rcPane, CZMRStatusBarPane* pPane, BOOL /*bGripperPane*/)
{
    // Only panes before the divider index get a separator at their right edge. The separator is 2
    // pixels wide and starts 2 pixels above the pane, and its 0,2,0,2 margins stretch it
    // vertically only.
    if (pPane && pPane->GetStatusBar() && pPane->GetIndex() < pPane->GetStatusBar()->m_nDividerIndex)
        DrawRibbonPart(pDC, L"STATUSBARSEPARATOR", CRect(rcPane.right - 2, rcPane.top - 2, rcPane.right, rcPane.bottom),
                       0, 1, CRect(0, 2, 0, 2), partOpaque);
}

void CZMRRibbonTheme::PaintStatusPaneEdge(CDC* pDC, CRect rcPane, CZMRStatusBarPane* pPane)
{
    // Panes up to and including the divider index get the same separator at their left edge. A
    // missing part draws nothing in either case.
    if (pPane && pPane->GetStatusBar() && pPane->GetIndex() <= pPane->GetStatusBar()->m_nDividerIndex)
        DrawRibbonPart(pDC, L"STATUSBARSEPARATOR", CRect(rcPane.left - 2, rcPane.top - 2, rcPane.left, rcPane.bottom),
                       0, 1, CRect(0, 2, 0, 2), partOpaque);
}

void CZMRRibbonTheme::PaintStatusSizeGrip(CDC* pDC, CRect rcGripper)
{
    CZMROffice2007Image* pImage = LoadImage(L"STATUSBARGRIPPER");
    if (!pImage)
        return;
    const CSize sz = pImage->GetExtent();
    // The gripper keeps its picture size and sits in the bottom-right corner, raised 4 pixels.
    DrawRibbonPart(pDC, L"STATUSBARGRIPPER",
                   CRect(rcGripper.right - sz.cx, rcGripper.bottom - sz.cy - 4, rcGripper.right, rcGripper.bottom - 4),
                   0, 1, CRect(0, 0, 0, 0), partTransparent);
}

int CZMRRibbonTheme::PaintStatusPaneSwitches(CDC* pDC, CRect rcPane, CZMRStatusBarPane* pPane)
{
    if (!pPane)
        return 0;
    const int nCount = pPane->GetSwitchCount();
    // A null device context means a measuring pass. It stores each switch's width and returns
    // their sum. Example: three switches give 19 + 18 + 19 = 56, and a single switch gives 19.
    if (!pDC)
    {
        // The first and the last switch are a pixel wider than the others.
        int nTotal = 0;
        for (int i = 0; i < nCount; i++)
        {
            const int cx = (i == 0 || i == nCount - 1) ? 19 : 18;
            pPane->GetSwitch(i).nWidth = cx;
            nTotal += cx;
        }
        return nTotal;
    }

    CZMROffice2007Image* pImage = LoadImage(L"STATUSBARSWITCHES");
    if (!pImage)
    {
        if (!IsSkinBound())
            PaintStatusPaneSwitchesWithoutPart(pDC, rcPane, pPane);
        // Both with and without the fallback drawing, the drawing pass returns 0 when the switches
        // part is missing. The skinned pass returns the width actually drawn.
        return 0;
    }
    pImage->m_bMirrorRTL = TRUE;
    CZMRStatusBar* pStatusBar = pPane->GetStatusBar();
    const BOOL bRTL = pStatusBar && (pStatusBar->GetExStyle() & WS_EX_LAYOUTRTL);
    CZMRImageManager* pImages = pStatusBar ? pStatusBar->GetImageManager() : nullptr;
    // The picture has 4 columns by 6 state rows. Column 3 is the lone switch, 0 the first, 2 the
    // last and 1 any middle one. Right-to-left bars use 3 minus the column.
    const int cxColumn = pImage->GetExtent().cx / 4;
    int x = rcPane.left;
    for (int i = 0; i < nCount; i++)
    {
        CZMRStatusBarPane::CSwitch& sw = pPane->GetSwitch(i);
        const CRect rc(x, rcPane.top, x + sw.nWidth, rcPane.bottom);
        x += sw.nWidth;
        int nState = 0;
        // Disabled gives 5. Checked takes precedence over pressed, giving 3, or 4 while hot.
        // Pressed gives 2, hot gives 1 and rest gives 0.
        if (!pPane->IsEnabled())
            nState = 5;
        else if (sw.bChecked)
            nState = sw.bHot ? 4 : 3;
        else if (sw.bPressed)
            nState = 2;
        else if (sw.bHot)
            nState = 1;
        int nColumn = nCount == 1 ? 3 : i == 0 ? 0 : i == nCount - 1 ? 2 : 1;
        if (bRTL)
            nColumn = 3 - nColumn;
        CRect rcSrc = pImage->GetSource(nState, 6);
        rcSrc.left = cxColumn * nColumn;
        rcSrc.right = rcSrc.left + cxColumn;
        DrawPartImage(pDC, pImage, L"STATUSBARSWITCHES", rc, rcSrc, CRect(2, 2, 2, 2), partTransparent);

        CZMRImageManagerIcon* pIcon = pImages ? pImages->GetImage(sw.nId, 16) : nullptr;
        if (pIcon)
        {
            const CSize sz = pIcon->GetExtent();
            // Icons are drawn at 16 pixels, centred, in icon state 1 when the pane is disabled, 3
            // when checked and 0 otherwise.
            const int nIconState = !pPane->IsEnabled() ? 1 : sw.bChecked ? 3 : 0;
            pIcon->Draw(pDC, CPoint((rc.left + rc.right - sz.cx) / 2, (rc.top + rc.bottom - sz.cy) / 2),
                        pIcon->GetIcon(nIconState), sz);
        }
    }
    return x - rcPane.left;
}

void CZMRRibbonTheme::PaintStatusPaneSwitchesWithoutPart(CDC* pDC, CRect rcPane, CZMRStatusBarPane* pPane)
{
    CZMRStatusBar* pStatusBar = pPane->GetStatusBar();
    CZMRImageManager* pImages = pStatusBar ? pStatusBar->GetImageManager() : nullptr;
    const BOOL bEnabled = pPane->IsEnabled();
    int x = rcPane.left;
    for (int i = 0; i < pPane->GetSwitchCount(); i++)
    {
        const CZMRStatusBarPane::CSwitch& sw = pPane->GetSwitch(i);
        const CRect rc(x, rcPane.top, x + sw.nWidth, rcPane.bottom);
        x += sw.nWidth;
        // Here pressed takes precedence over checked, unlike the skinned path. A checked switch
        // under the mouse borrows the pressed fill, and disabled and resting switches share the
        // face and shadow frame.
        if (!bEnabled)
            DrawRectangle(pDC, rc, COLOR_3DFACE, COLOR_3DSHADOW);
        else if (sw.bPressed)
            DrawRectangle(pDC, rc, clrPressedFill, clrPressedFrame);
        else if (sw.bChecked)
            DrawRectangle(pDC, rc, sw.bHot ? clrPressedFill : clrCheckedFill, clrCheckedFrame);
        else if (sw.bHot)
            DrawRectangle(pDC, rc, clrHotFill, clrHotFrame);
        else
            DrawRectangle(pDC, rc, COLOR_3DFACE, COLOR_3DSHADOW);
        if (CZMRImageManagerIcon* pIcon = pImages ? pImages->GetImage(sw.nId, 16) : nullptr)
        {
            const CSize sz = pIcon->GetExtent();
            pIcon->Draw(pDC, CPoint((rc.left + rc.right - sz.cx) / 2, (rc.top + rc.bottom - sz.cy) / 2),
                        pIcon->GetIcon(!bEnabled ? 1 : sw.bChecked ? 3 : 0), sz);
        }
    }
}
