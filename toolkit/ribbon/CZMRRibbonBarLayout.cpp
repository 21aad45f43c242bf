// The ribbon's size and arrangement: the caption band, the tab row with the
// system button, loose controls, quick-access controls and the tab strip,
// the groups band, and the caption's text and buttons.
#include "CZMRRibbonBar.h"
#include "CZMRRibbonContextHeaderList.h"
#include "CZMRRibbonControlSystemButton.h"
#include "CZMRRibbonControlTab.h"
#include "CZMRRibbonFrameHelper.h"
#include "CZMRRibbonGroups.h"
#include "CZMRRibbonQuickAccessControls.h"
#include "CZMRRibbonTab.h"
#include "CZMRRibbonTheme.h"
#include "CZMRControls.h"
#include "CZMRFontDC.h"
#include "CZMRMeasureDC.h"

#include <algorithm>
#include <vector>

// ---------------------------------------------------------------- the bands

ZMR_RIBBON_LAYOUT CZMRRibbonBar::CalcRibbonLayout(const ZMR_RIBBON_LAYOUT_INPUT& in)
{
    // The bands start from the width alone: the tab row is inset 2 pixels on each side and the
    // groups band lies right under it; with W = 800, tabs 24 and groups 90 that gives a tab row of
    // (2, 0, 798, 24) and groups of (0, 24, 800, 114).
    ZMR_RIBBON_LAYOUT out;
    const int W = in.nWidth;
    out.rcTabRow.SetRect(2, 0, W - 2, in.nTabsHeight);
    out.rcGroups.SetRect(0, in.nTabsHeight, W, in.nTabsHeight + in.nGroupsHeight);
    out.rcCaption.SetRectEmpty();
    out.rcCaptionText.SetRectEmpty();
    out.rcCaptionFree.SetRectEmpty();
    out.nBorder = 4;

    // nShift works out to the caption height plus the top offset, whatever the border: with b = 4,
    // o = 5 and a caption 26 high the caption is (-4, 1, W + 4, 31) and nShift = 31 + 5 - 1 - 4 =
    // 31.
    if (in.bCaptionBand)
    {
        const int b = in.bFrameHelper ? in.nFrameBorder : 0;
        const int o = in.nCaptionTopOffset;
        out.rcCaption.SetRect(-b, o - b, W + b, o + in.nCaptionHeight);
        const int nShift = out.rcCaption.bottom + o - out.rcCaption.top - b;
        out.rcTabRow.OffsetRect(0, nShift);
        out.rcGroups.OffsetRect(0, nShift);
        out.rcCaptionFree.SetRect(0, 0, W, out.rcCaption.bottom);
        // Without a frame helper the caption text rectangle stays empty and nBorder drops to 0.
        if (in.bFrameHelper)
            out.rcCaptionText = out.rcCaptionFree;
        out.nBorder = b;
    }

    // Below the groups the quick-access row spans the full width under the groups band.
    if (in.bQuickAccessVisible && in.bQuickAccessBelow)
    {
        out.rcQuickAccess.SetRect(0, out.rcGroups.bottom, W, out.rcGroups.bottom + in.nQuickAccessHeight);
    }
    else
    {
        // Otherwise the row starts right of a square as wide as the quick-access height plus the
        // tab height, and is one pixel less high than the quick-access height; without a caption
        // band the caption is empty, so nTop is just the border of 4.
        const int nTop = out.rcCaption.top + out.nBorder;
        out.rcQuickAccess.SetRect(in.nQuickAccessHeight + in.nTabsHeight, nTop - 2, out.rcCaption.right,
                                  nTop - 3 + in.nQuickAccessHeight);
    }
    return out;
}

int CZMRRibbonBar::CalcRibbonHeight(const ZMR_RIBBON_LAYOUT_INPUT& in, BOOL bGroupsShown)
{
    // The sum of every band; quick access below adds its own height plus a 1-pixel line, while
    // hidden groups add 2 pixels.
    int nHeight = in.nTabsHeight + in.nCaptionHeight + in.nCaptionTopOffset + in.nGroupsHeight;
    if (in.bQuickAccessBelow)
        nHeight += in.nQuickAccessHeight + 1;
    else if (!bGroupsShown)
        nHeight += 2;
    return nHeight;
}

ZMR_RIBBON_LAYOUT_INPUT CZMRRibbonBar::GetLayoutInput(int nWidth) const
{
    // A snapshot of the ribbon's state; m_nQuickAccessHeight must already hold this pass's value,
    // which CalcFixedLayout sets first.
    ZMR_RIBBON_LAYOUT_INPUT in;
    in.nWidth = nWidth;
    in.nTabsHeight = GetTabsHeight();
    in.nGroupsHeight = GetGroupsHeight();
    in.nCaptionHeight = GetCaptionHeight();
    in.nCaptionTopOffset = GetCaptionTopOffset();
    // The border width only counts when bFrameHelper is set, so 0 here is never used against a
    // helper.
    in.nFrameBorder = m_pFrameHelper ? m_pFrameHelper->GetFrameBorderWidth() : 0;
    in.bCaptionBand = IsCaptionBandShown();
    in.bFrameHelper = m_pFrameHelper != nullptr;
    in.nQuickAccessHeight = m_nQuickAccessHeight;
    in.bQuickAccessVisible = m_bQuickAccessVisible;
    in.bQuickAccessBelow = m_bQuickAccessBelow;
    return in;
}

// ---------------------------------------------------------------- size

CSize CZMRRibbonBar::CalcFixedLayout(int nLength, DWORD dwMode, int /*nThickness*/)
{
    // Cleared at the start so that only a state update asked for during this call is served at the
    // end.
    m_bUpdateStatePending = FALSE;

    // With no site window the rectangle stays empty, so the bands count as shown only if the
    // minimum frame size is 0 or less.
    CRect rcSite(0, 0, 0, 0);
    CWnd* pSite = GetSite();
    if (pSite && pSite->GetSafeHwnd())
        pSite->GetWindowRect(&rcSite);
    // Both the site window's height and the offered length must reach the minimum frame size for
    // the bands to show.
    const BOOL bShown = rcSite.Height() >= m_nMinimumFrameSize && nLength >= m_nMinimumFrameSize;
    // Only a change of shown state posts a recalculation to the frame, so repeated calls at the
    // same size do not loop.
    if (bShown != m_bShownBySize)
    {
        m_bShownBySize = bShown;
        if (m_pFrameHelper)
            m_pFrameHelper->PostRecalc();
        // No field window is hidden with the bands: a field that has the
        // focus is told that it went out of view all the same.
        if (!bShown)
            ReleaseHiddenFieldFocusLater();
    }
    // Under any other theme the ribbon has no bands to show.
    if (!bShown || !GetRibbonTheme())
        return CSize(nLength, 0);

    // The quick-access height first: the caption band is as high as the row
    // it holds, in this pass already.
    m_nQuickAccessHeight = CalcQuickAccessHeight();
    const ZMR_RIBBON_LAYOUT_INPUT in = GetLayoutInput(nLength);
    const int nHeight = CalcRibbonHeight(in, AreGroupsShown());

    // A query returns the height without moving anything; only a commit places the controls.
    if (dwMode & zmrLayoutCommit)
    {
        {
            // The measuring DC and the bar font live in their own scope, so both are gone before
            // control states update and the ribbon redraws.
            CZMRMeasureDC dc(nullptr);
            CZMRFontDC font(dc, GetPaintManager()->GetBarFont(this));
            RepositionControls(dc, nLength, nHeight);
        }
        // A state update requested while the controls were placed runs once, after they have their
        // rectangles.
        if (m_bUpdateStatePending)
        {
            UpdateControlsState();
            m_bUpdateStatePending = FALSE;
        }
        // The pending-layout bit is cleared before Redraw so that a redraw does not find it still
        // set.
        if (m_nPending & zmrPendingLayout)
        {
            m_nPending &= ~zmrPendingLayout;
            Redraw();
        }
    }
    return CSize(nLength, nHeight);
}

// ---------------------------------------------------------------- arrangement

namespace
{
void SetHideFlag(CZMRControl* pControl, DWORD dwFlag, BOOL bSet)
{
    // Writes only on a real change, so SetHideFlags is not called when the flag already has the
    // wanted value.
    const DWORD dwHide = pControl->GetHideFlags();
    const DWORD dwNew = bSet ? dwHide | dwFlag : dwHide & ~dwFlag;
    if (dwNew != dwHide)
        pControl->SetHideFlags(dwNew);
}

// A control placed in a row: its rectangle, row and Wrapped flag.
void PlaceControl(CZMRControl* pControl, CRect rc, CRect rcRow, BOOL bWrap)
{
    pControl->SetRect(rc);
    pControl->SetRowRect(rcRow);
    pControl->SetWrap(bWrap);
}

// The top that centres a height in a row.
int CentredTop(const CRect& rcRow, int nHeight)
{
    // The +1 puts an odd spare pixel above the control: a row at 10 that is 24 high and a control
    // 21 high give a top of 10 + (24 - 21 + 1) / 2 = 12.
    return rcRow.top + (rcRow.Height() - nHeight + 1) / 2;
}
} // namespace

void CZMRRibbonBar::RepositionControls(CDC* pDC, int nWidth, int /*nHeight*/)
{
    const int W = nWidth;
    // The bands are computed from the same inputs CalcFixedLayout used for the height, so
    // rectangles and height agree.
    const ZMR_RIBBON_LAYOUT layout = CalcRibbonLayout(GetLayoutInput(W));
    CRect rcTabRow = layout.rcTabRow;
    m_rcGroups = layout.rcGroups;
    m_rcCaption = layout.rcCaption;
    m_rcCaptionText = layout.rcCaptionText;
    m_rcCaptionFree = layout.rcCaptionFree;
    m_rcQuickAccess = layout.rcQuickAccess;
    const BOOL bCaptionBand = IsCaptionBandShown();
    // With neither caption band nor tab row the system button and all quick-access controls are
    // hidden.
    const BOOL bNoRows = !bCaptionBand && !m_bTabsVisible;

    // Quick-access controls and the loose controls of the tab row.
    std::vector<CZMRControl*> quickAccess;
    std::vector<CZMRControl*> loose;
    // Wrap and dock hiding are ignored when sorting, since this method sets those flags itself;
    // grouped controls, caption buttons, the system button, the scroll buttons and the tab strip
    // are left out.
    for (int i = 0; i < GetControlCount(); i++)
    {
        CZMRControl* pControl = GetControl(i);
        if (IsQuickAccessControl(pControl))
            quickAccess.push_back(pControl);
        else if (pControl->IsVisible(zmrHideWrap | zmrHideDock) && !pControl->GetRibbonGroup() &&
                 !(pControl->GetID() >= SC_MINIMIZE && pControl->GetID() <= SC_RESTORE) &&
                 pControl != m_pControlSystemButton && pControl != m_pScrollLeft && pControl != m_pScrollRight &&
                 pControl != m_pControlTab)
            loose.push_back(pControl);
    }

    // The system button.
    int x = 2;
    // The system button's placement depends on which bands show; its width becomes the left edge
    // for the loose controls, which otherwise start at 2.
    if (CZMRControl* pButton = m_pControlSystemButton)
    {
        const CSize sz = pButton->GetSize(pDC);
        CRect rc;
        if (!bCaptionBand)
        {
            const int nTop = CentredTop(rcTabRow, sz.cy);
            rc.SetRect(0, nTop, sz.cx, nTop + sz.cy);
        }
        else if (m_bTabsVisible)
        {
            // The button reaches from the caption band down over the tab row.
            const int nTop = m_rcCaption.top + layout.nBorder - 1;
            // Spans the caption band and tab row: with a quick-access height of 26 and tabs 24 the
            // button is 47 wide and 46 high.
            rc.SetRect(0, nTop, m_nQuickAccessHeight + GetTabsHeight() - 3,
                       nTop + m_nQuickAccessHeight + GetTabsHeight() - 4);
        }
        else
        {
            const int nTop = CentredTop(m_rcCaption, sz.cy);
            rc.SetRect(0, nTop, sz.cx, nTop + sz.cy);
            // With quick access in the caption band, its row starts 15 pixels right of the button.
            if (!m_bQuickAccessBelow)
                m_rcQuickAccess.left = sz.cx + 15;
        }
        SetHideFlag(pButton, zmrHideWrap, bNoRows);
        PlaceControl(pButton, rc, rcTabRow, TRUE);
        x = rc.Width();
    }

    // Loose controls from the left.
    for (CZMRControl* pControl : loose)
    {
        // Right-aligned controls are placed later, from the right edge.
        if (pControl->GetFlags() & zmrFlagRightAlign)
            continue;
        SetHideFlag(pControl, zmrHideDock, !m_bTabsVisible);
        // Checked after the dock flag is set, so a hidden tab row hides these controls too.
        if (!pControl->IsVisible(zmrHideWrap))
            continue;
        const CSize sz = pControl->GetSize(pDC);
        // A begin-group control leaves a 6-pixel gap before it.
        if (pControl->GetBeginGroup())
            x += 6;
        const int nTop = CentredTop(rcTabRow, sz.cy);
        PlaceControl(pControl, CRect(x, nTop, x + sz.cx, nTop + sz.cy), rcTabRow, FALSE);
        SetHideFlag(pControl, zmrHideWrap, FALSE);
        x += sz.cx;
    }
    // The tab strip starts here unless the quick-access row sits in the tab row.
    const int xAfterLoose = x;

    // Quick-access controls: in the caption band, in the tab row or below the groups.
    const BOOL bInTabRow = m_bQuickAccessVisible && !m_bQuickAccessBelow && !bCaptionBand;
    const BOOL bInCaption = m_bQuickAccessVisible && !m_bQuickAccessBelow && bCaptionBand;
    if (bInTabRow)
    {
        // In the tab row the quick-access controls follow the loose controls after a 5-pixel gap.
        m_rcQuickAccess.SetRect(x + 5, rcTabRow.top, m_rcQuickAccess.right, rcTabRow.bottom);
        x = m_rcQuickAccess.left;
    }
    else
    {
        x = m_rcQuickAccess.left + (m_bQuickAccessBelow ? 2 : 0);
    }

    // Quick-access controls may not reach past this limit; with a caption 30 high and W = 1000 it
    // is 910.
    int nRightLimit;
    if (m_bQuickAccessBelow)
        nRightLimit = W - 15;
    else if (m_pFrameHelper && m_pFrameHelper->IsCompositionEnabled())
        nRightLimit = W - 115;
    else
        nRightLimit = W - 3 * m_rcCaption.Height();

    // The more button starts hidden and shows only once an ordinary control overflows.
    SetHideFlag(m_pControlQuickAccessMore, zmrHideGeneric, TRUE);
    BOOL bOverflow = FALSE;
    BOOL bPlaced = FALSE;
    for (CZMRControl* pControl : quickAccess)
    {
        const BOOL bOrdinary = pControl != m_pControlQuickAccess && pControl != m_pControlQuickAccessMore;
        // The customize button keeps its gap even when it is hidden: the
        // more button then stands where it would.
        if (m_bQuickAccessVisible && pControl == m_pControlQuickAccess && bPlaced && bInCaption)
            x += 12;
        // After an overflow every later control but the more button is hidden.
        if (!m_bQuickAccessVisible || bNoRows || (bOverflow && pControl != m_pControlQuickAccessMore))
        {
            SetHideFlag(pControl, zmrHideWrap, TRUE);
            continue;
        }
        SetHideFlag(pControl, zmrHideWrap, FALSE);
        // Wrap is cleared first, so a control hidden by other flags keeps no stale wrap flag.
        if (!pControl->IsVisible())
            continue;
        const CSize sz = pControl->GetSize(pDC);
        int nTop = CentredTop(m_rcQuickAccess, sz.cy);
        if (bOrdinary && bInCaption)
            nTop += 2;
        // Only ordinary controls are checked against the limit; the customize and more buttons are
        // placed even past it.
        if (bOrdinary && x + sz.cx > nRightLimit)
        {
            SetHideFlag(pControl, zmrHideWrap, TRUE);
            SetHideFlag(m_pControlQuickAccessMore, zmrHideGeneric, FALSE);
            bOverflow = TRUE;
            continue;
        }
        PlaceControl(pControl, CRect(x, nTop, x + sz.cx, nTop + sz.cy), m_rcQuickAccess, FALSE);
        // Outside the tab row the customize and more buttons do not advance x, so the row's right
        // edge ends at the last ordinary control plus any customize gap.
        if (bOrdinary || bInTabRow)
            x += sz.cx;
        if (bOrdinary)
            bPlaced = TRUE;
    }
    // RepositionCaption reads this right edge to place the caption's free area.
    if (!m_bQuickAccessBelow)
        m_rcQuickAccess.right = x;
    // With quick access elsewhere the tab strip begins right after the left loose controls.
    if (!bInTabRow)
        x = xAfterLoose;

    // Loose controls from the right.
    int nRight = W;
    // Walked in reverse so the last right-aligned control in the list sits at the far right.
    for (auto it = loose.rbegin(); it != loose.rend(); ++it)
    {
        CZMRControl* pControl = *it;
        if (!(pControl->GetFlags() & zmrFlagRightAlign))
            continue;
        SetHideFlag(pControl, zmrHideDock, !m_bTabsVisible);
        if (!pControl->IsVisible())
            continue;
        const CSize sz = pControl->GetSize(pDC);
        const int nTop = CentredTop(rcTabRow, sz.cy);
        PlaceControl(pControl, CRect(nRight - sz.cx, nTop, nRight, nTop + sz.cy), rcTabRow, TRUE);
        // A right-aligned control never shows a group gap.
        pControl->SetBeginGroup(FALSE);
        nRight -= sz.cx;
    }

    // The tab strip between them.
    if (!m_bTabsVisible)
        rcTabRow.bottom = rcTabRow.top;
    // The strip needs at least 6 pixels between the left and right controls, otherwise it gets an
    // empty rectangle.
    if (m_bTabsVisible && nRight >= x + 6)
        m_rcTabControl.SetRect(x, rcTabRow.top, nRight, rcTabRow.bottom + 1);
    else
        m_rcTabControl.SetRectEmpty();
    SetHideFlag(m_pControlTab, zmrHideGeneric, !m_bTabsVisible);
    m_pControlTab->SetRect(m_rcTabControl);
    if (CZMRTabPaintManager* pTabPaintManager = m_pControlTab->GetPaintManager())
        pTabPaintManager->RepositionTabControl(m_pControlTab, pDC, m_rcTabControl);

    // The groups of the selected tab.
    CZMRRibbonTab* pTab = GetSelectedTab();
    // Groups are laid out only for a selected tab with groups shown, 4 pixels in from the band's
    // left and 3 below its top.
    if (pTab && AreGroupsShown())
        pTab->GetGroups()->Layout(pDC, m_rcGroups.Width(), CRect(m_rcGroups.left + 4, m_rcGroups.top + 3, 6, 3));
    else
        ShowScrollButtons(FALSE, FALSE); // no groups band: no scrolling either

    // The caption comes last because it needs the quick-access row's final right edge.
    RepositionCaption(pDC);
    // Also without the caption band: the old headers must go.
    RepositionContextHeaders();
}

// ---------------------------------------------------------------- caption

void CZMRRibbonBar::RepositionCaption(CDC* pDC)
{
    // Only a ribbon drawing the frame's caption has caption text and buttons.
    if (!m_pFrameHelper)
        return;

    const BOOL bQuickAccessInCaption = m_bQuickAccessVisible && !m_bQuickAccessBelow;
    if (!bQuickAccessInCaption)
    {
        // Without quick access in the caption the free area starts 70 pixels in.
        m_rcCaptionFree.left += 70;
    }
    else
    {
        const BOOL bCustomize = m_pControlQuickAccess && m_pControlQuickAccess->IsVisible();
        // Otherwise it starts after the row, past the customize button plus 2 pixels, or 12 pixels
        // when that button does not show.
        m_rcCaptionFree.left = m_rcQuickAccess.right + (bCustomize ? m_pControlQuickAccess->GetRect().Width() + 2 : 12);
    }
    m_rcCaptionFree.top += GetCaptionTopOffset();
    m_rcCaptionFree.bottom -= 3;

    // The caption buttons take their squares from the right of the free area before the text is
    // centred.
    RepositionCaptionButtons();

    m_rcCaptionText.SetRect(70, m_rcCaptionFree.top, m_rcCaptionFree.right, m_rcCaptionFree.bottom);
    HWND hWndFrame = m_pFrameHelper->GetFrameHwnd();
    m_strCaptionText.Empty();
    if (hWndFrame && ::IsWindow(hWndFrame))
    {
        // The buffer gets one more character than the length for the terminator.
        const int nLength = ::GetWindowTextLengthW(hWndFrame);
        ::GetWindowTextW(hWndFrame, m_strCaptionText.GetBuffer(nLength + 1), nLength + 1);
        m_strCaptionText.ReleaseBuffer();
    }

    CZMRRibbonTheme* pTheme = GetRibbonTheme();
    CZMRFontDC font(pDC, pTheme ? &pTheme->m_fntFrameCaption : nullptr);
    // 20 pixels of padding are added to the measured text width.
    const int nTextWidth = pDC->GetTextExtent(m_strCaptionText).cx + 20;
    // Centres a width clamped to the rectangle: a rectangle from 70 to 670 with a width of 200
    // gives 270 to 470.
    auto centreIn = [](CRect rcIn, int nWidth) {
        nWidth = std::min(nWidth, rcIn.Width());
        const int nLeft = rcIn.left + (rcIn.Width() - nWidth) / 2;
        return CRect(nLeft, rcIn.top, nLeft + nWidth, rcIn.bottom);
    };
    CRect rcText = centreIn(m_rcCaptionText, nTextWidth);
    CRect rcCommon;
    // Centred text that would cover the quick-access row is centred in the free area instead.
    if (rcCommon.IntersectRect(rcText, m_rcQuickAccess))
        rcText = centreIn(m_rcCaptionFree, nTextWidth);
    m_rcCaptionText = rcText;
}

void CZMRRibbonBar::RepositionCaptionButtons()
{
    HWND hWndFrame = m_pFrameHelper->GetFrameHwnd();
    const DWORD dwStyle = m_pFrameHelper->GetFrameStyle();
    const DWORD dwExStyle = m_pFrameHelper->GetFrameStyle(TRUE);
    HMENU hSysMenu = hWndFrame && ::IsWindow(hWndFrame) ? ::GetSystemMenu(hWndFrame, FALSE) : nullptr;
    const BOOL bSysMenu = (dwStyle & WS_SYSMENU) != 0;
    // Minimize and maximize show only for a non-tool window with a system menu and at least one of
    // the two boxes.
    BOOL bButtons = !(dwExStyle & WS_EX_TOOLWINDOW) && bSysMenu && (dwStyle & (WS_MAXIMIZEBOX | WS_MINIMIZEBOX));
    BOOL bClose = bSysMenu;
    BOOL bCloseEnabled = TRUE;
    if (hSysMenu)
    {
        const UINT nState = ::GetMenuState(hSysMenu, SC_CLOSE, MF_BYCOMMAND);
        // A state of -1 means the menu has no close item; the button then stays enabled.
        if (nState != UINT(-1) && (nState & (MF_GRAYED | MF_DISABLED)))
            bCloseEnabled = FALSE;
    }
    const BOOL bMaximized = (dwStyle & WS_MAXIMIZE) != 0;
    // A maximized child window shows no caption buttons.
    if (bMaximized && (dwStyle & WS_CHILD))
        bButtons = bClose = FALSE;
    // With composition no buttons are added and 100 pixels stay clear on the right of the free
    // area.
    if (m_pFrameHelper->IsCompositionEnabled())
    {
        bButtons = bClose = FALSE;
        m_rcCaptionFree.right -= 100;
    }

    CRect rcFree = m_rcCaptionFree;
    // Buttons are added right to left, each a square of the free area's height: 26 high and a
    // right edge of 800 give close 774-800, maximize 748-774, minimize 722-748.
    AddCaptionButton(SC_CLOSE, bClose, bCloseEnabled, rcFree);
    // Only one of restore and maximize is present, by the maximized state.
    AddCaptionButton(SC_RESTORE, bButtons && bMaximized, (dwStyle & WS_MAXIMIZEBOX) != 0, rcFree);
    AddCaptionButton(SC_MAXIMIZE, bButtons && !bMaximized, (dwStyle & WS_MAXIMIZEBOX) != 0, rcFree);
    AddCaptionButton(SC_MINIMIZE, bButtons, (dwStyle & WS_MINIMIZEBOX) != 0, rcFree);
    m_rcCaptionFree = rcFree;
}

void CZMRRibbonBar::AddCaptionButton(int nId, BOOL bAdd, BOOL bEnabled, CRect& rcCaption)
{
    CZMRControl* pButton = m_pControls->FindControlById(nId);
    // A button not wanted is removed if it exists, so toggling styles adds and drops buttons.
    if (!bAdd)
    {
        if (pButton)
            m_pControls->Remove(pButton);
        return;
    }
    // Created once and reused on later layouts, keeping its tooltip.
    if (!pButton)
    {
        pButton = m_pControls->AddControl(new CControlCaptionButton(m_pFrameHelper), nId, L"", -1, TRUE);
        pButton->SetFlags(0x1a);
        HMENU hSysMenu = ::GetSystemMenu(m_pFrameHelper->GetFrameHwnd(), FALSE);
        WCHAR szText[256] = L"";
        // The tooltip is the system menu's text for the command, cut at the tab that starts its
        // shortcut text.
        if (hSysMenu && ::GetMenuStringW(hSysMenu, UINT(nId), szText, 256, MF_BYCOMMAND) > 0)
        {
            CString strTip = szText;
            const int nTab = strTip.Find(L'\t');
            if (nTab >= 0)
                strTip = strTip.Left(nTab);
            pButton->SetTooltip(strTip);
        }
    }
    pButton->SetEnabled(bEnabled);
    const int nSize = rcCaption.Height();
    // The button is square, as wide as the caption is high, at the caption's right edge, which
    // then moves left past it.
    pButton->SetRect(CRect(rcCaption.right - nSize, rcCaption.top, rcCaption.right, rcCaption.bottom));
    pButton->SetWrap(TRUE);
    rcCaption.right -= nSize;
}
