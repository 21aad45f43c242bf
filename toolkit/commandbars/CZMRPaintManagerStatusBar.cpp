// The paint manager's drawing of status bars: the background, the panes with
// their icon and text or markup, button faces, switches and dividers.
#include "CZMRPaintManager.h"
#include "CZMRFontDC.h"
#include "CZMRImageManager.h"
#include "CZMRStatusBar.h"
#include "CZMRStatusBarPane.h"
#include "CZMRStoredBounds.h"
#include "ZMRMarkupFacade.h"
#include "ZMRCommandBarDefs.h"

namespace
{
// The largest int, passed as both width and height limit so that markup is measured at its natural
// size, not wrapped to the pane.
const int kUnbounded = 0x7FFFFFFF;
}

// Fills the whole client area with the status-bar theme's background part 0 while that theme is in
// use and active, and with the 3D face colour otherwise.
void CZMRPaintManager::PaintStatusBackground(CDC* pDC, CZMRStatusBar* pStatusBar)
{
    CRect rc;
    pStatusBar->GetClientRect(rc);
    if (m_bUseStatusBarTheme && m_themeStatusBar.IsThemeOpenAndActive())
        m_themeStatusBar.DrawThemeBackground(pDC->GetSafeHdc(), 0, 0, rc, nullptr);
    else
        pDC->FillSolidRect(rc, GetColor(COLOR_3DFACE));
}

void CZMRPaintManager::PaintStatusPaneButton(CDC* pDC, CRect rcPane, CZMRStatusBarPane* pPane)
{
    CZMRStatusBar* pStatusBar = pPane->GetStatusBar();
    const BOOL bHot = pStatusBar && pStatusBar->m_pHotPane == pPane;
    const int nChecked = (pPane->m_nStyle & CZMRStatusBarPane::zmrPaneChecked) ? 1 : 0;
    // A button pane that is neither hot, pressed nor checked gets no highlight here and keeps the
    // background filled by PaintStatusPane.
    if (bHot || pPane->m_bPressed || nChecked)
        DrawStateHighlight(pDC, rcPane, bHot, pPane->m_bPressed, pPane->IsEnabled(), nChecked, FALSE,
                           zmrBarTypeNormal, zmrBarBottom);
}

void CZMRPaintManager::PaintStatusPane(CDC* pDC, CZMRStatusBarPane* pPane, CRect rcPane)
{
    if (!pDC || !pPane)
        return;
    CZMRStatusBar* pStatusBar = pPane->GetStatusBar();
    const BOOL bEnabled = pPane->IsEnabled();
    const BOOL bShowText = bEnabled || (pStatusBar && pStatusBar->m_bDrawDisabledText);

    // COLORREF(-1) means the pane has no colour of its own. With a border, the fill stays 1 pixel
    // inside so the edge still shows.
    if (pPane->m_clrBackground != COLORREF(-1))
    {
        CRect rcFill = rcPane;
        if (!(pPane->m_nStyle & CZMRStatusBarPane::zmrPaneNoBorder))
            rcFill.DeflateRect(1, 1);
        pDC->FillSolidRect(rcFill, pPane->m_clrBackground);
    }
    if (pPane->m_bButton)
        PaintStatusPaneButton(pDC, rcPane, pPane);

    // The pane's own font comes first. The status bar's font is used only when the bar has a
    // window.
    CFont* pFont = pPane->GetTextFont();
    if (!pFont && pStatusBar && pStatusBar->GetSafeHwnd())
        pFont = pStatusBar->GetFont();
    CZMRFontDC font(pDC, pFont);
    CRect rc(rcPane.left + pPane->m_rcPadding.left, rcPane.top + pPane->m_rcPadding.top,
             rcPane.right - pPane->m_rcPadding.right, rcPane.bottom - pPane->m_rcPadding.bottom);

    // Each later step overrides the earlier one: the state colour for a pressed or hot button,
    // then the pane's own colour while enabled. Grey for a disabled pane wins over all of them.
    COLORREF clrText = m_clrBarText;
    const BOOL bHot = pStatusBar && pStatusBar->m_pHotPane == pPane;
    if (pPane->m_bButton && (pPane->m_bPressed || bHot))
        clrText = GetColor(GetStateTextColor(pPane->m_bPressed, bHot, bEnabled, 0, FALSE, zmrBarTypeNormal,
                                             zmrBarBottom));
    if (bEnabled && pPane->m_clrText != COLORREF(-1))
        clrText = pPane->m_clrText;
    if (!bEnabled)
        clrText = GetColor(COLOR_GRAYTEXT);

    CZMRMarkupUIElement* pMarkup = pPane->GetMarkupElement();
    // The markup takes the font now selected in the DC and the chosen text colour as its defaults.
    if (pMarkup)
        SetMarkupDefaults(OwningMarkupContext(pMarkup), HFONT(::GetCurrentObject(pDC->GetSafeHdc(), OBJ_FONT)),
                          clrText);
    const CString strText = pPane->m_strText;
    const BOOL bHasText = pMarkup || !strText.IsEmpty();

    CZMRImageManagerIcon* pIcon = pPane->GetPaneIcon();
    const CSize szIcon = pIcon ? pIcon->GetExtent() : CSize(0, 0);

    // Right or centred content moves over when it is narrower than the pane.
    int nWidth = pMarkup ? CZMRStoredBounds::ClampLength(MeasureMarkupTree(pMarkup, kUnbounded, kUnbounded).cx)
                         : (strText.IsEmpty() ? 0 : int(pDC->GetTextExtent(strText).cx));
    // The icon adds its width, plus a 2-pixel gap when text follows it. For example, 60 pixels of
    // text and a 16-pixel icon give 78.
    if (pIcon)
        nWidth += szIcon.cx + (bHasText ? 2 : 0);
    // Alignment 2 right-aligns and 1 centres. Content as wide as the pane or wider stays at the
    // left edge. For example, a 100-pixel rectangle with 78 pixels of centred content moves left
    // by 11.
    if (nWidth < rc.Width())
    {
        if (pPane->m_nTextAlignment == 2)
            rc.left = rc.right - nWidth;
        else if (pPane->m_nTextAlignment == 1)
            rc.left += (rc.Width() - nWidth) / 2;
    }

    // The icon is drawn only if it fits the width and is centred vertically. The text then starts
    // 2 pixels after it; if the icon does not fit, the text keeps the full rectangle.
    if (pIcon && szIcon.cx <= rc.Width())
    {
        const CPoint pt(rc.left, (rc.top + rc.bottom - szIcon.cy) / 2);
        pIcon->Draw(pDC, pt, bEnabled ? pIcon->GetNormalIcon() : pIcon->GetDisabledIcon(), szIcon);
        rc.left += szIcon.cx + 2;
    }

    // A disabled pane on a bar without m_bDrawDisabledText shows only its background, highlight
    // and icon.
    if (!bShowText)
        return;
    if (pMarkup)
    {
        // The markup is measured again against the final rectangle so that its layout fits what is
        // drawn.
        MeasureMarkupTree(pMarkup, rc.Width(), rc.Height());
        DrawMarkupTree(pMarkup, pDC->GetSafeHdc(), rc);
        return;
    }
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(clrText);
    pDC->DrawText(strText, rc, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
}

// A null DC makes this a measuring pass: it sets each switch to 18 pixels and returns the sum.
// Drawing uses those stored widths left to right, so the measuring pass must come first.
int CZMRPaintManager::PaintStatusPaneSwitches(CDC* pDC, CRect rcPane, CZMRStatusBarPane* pPane)
{
    int nTotal = 0;
    if (!pDC)
    {
        for (int i = 0; i < pPane->GetSwitchCount(); i++)
        {
            pPane->GetSwitch(i).nWidth = 18;
            nTotal += 18;
        }
        return nTotal;
    }

    CZMRStatusBar* pStatusBar = pPane->GetStatusBar();
    CZMRImageManager* pImageManager = pStatusBar ? pStatusBar->GetImageManager() : ::GetImageManager();
    const BOOL bEnabled = pPane->IsEnabled();
    int x = rcPane.left;
    for (int i = 0; i < pPane->GetSwitchCount(); i++)
    {
        const CZMRStatusBarPane::CSwitch& sw = pPane->GetSwitch(i);
        const CRect rc(x, rcPane.top, x + sw.nWidth, rcPane.bottom);
        DrawStateHighlight(pDC, rc, sw.bHot, sw.bPressed, bEnabled, sw.bChecked, FALSE, zmrBarTypeNormal,
                           zmrBarBottom);
        // The image is looked up by the switch's id at size 16 and centred. A switch without an
        // image shows only its highlight.
        if (CZMRImageManagerIcon* pIcon = pImageManager->GetImage(UINT(sw.nId), 16))
        {
            const CSize sz = pIcon->GetExtent();
            const CPoint pt((rc.left + rc.right - sz.cx) / 2, (rc.top + rc.bottom - sz.cy) / 2);
            DrawImage(pDC, pt.x, pt.y, sz.cx, sz.cy, pIcon, sw.bHot, sw.bPressed, bEnabled, sw.bChecked, FALSE, FALSE);
        }
        x += sw.nWidth;
        nTotal += sw.nWidth;
    }
    return nTotal;
}

// The theme draws part 2 for the gripper pane and part 1 for the others. Without the theme, button
// panes get no edge, since their highlight marks them.
void CZMRPaintManager::PaintStatusPaneDivider(CDC* pDC, CRect rcPane, CZMRStatusBarPane* pPane, BOOL bGripperPane)
{
    if (m_bUseStatusBarTheme && m_themeStatusBar.IsThemeOpenAndActive())
    {
        m_themeStatusBar.DrawThemeBackground(pDC->GetSafeHdc(), bGripperPane ? 2 : 1, 0, rcPane, nullptr);
        return;
    }
    if (!pPane || !pPane->m_bButton)
        Draw3dRectByIndex(pDC, rcPane, COLOR_3DSHADOW, COLOR_BTNHIGHLIGHT);
}
