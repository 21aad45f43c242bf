// The ribbon's own drawing: the bar, the caption band, tabs, groups, context
// headers, the quick-access and scroll buttons and the system button, all
// from the skin's parts. Where the program binds no skin (its resources
// hold none) the parts are missing; the bar, the groups and the selected
// tab then get plain fills in system colours, and the quick-access and
// scroll buttons plain glyphs, so that the ribbon stays legible. A bound
// skin that lacks a part gets nothing in its place, except where nothing
// else would show a button that can be clicked (the option, quick-access
// and scroll buttons).
#include "CZMRRibbonTheme.h"
#include "CZMRControl.h"
#include "CZMRDrawHelpers.h"
#include "CZMRFontDC.h"
#include "CZMRImageManager.h"
#include "CZMROffice2007Images.h"
#include "CZMRRibbonBar.h"
#include "CZMRRibbonContextHeaderList.h"
#include "CZMRRibbonFrameHelper.h"
#include "CZMRRibbonGroup.h"
#include "CZMRRibbonQuickAccessControls.h"
#include "CZMRRibbonTab.h"
#include "CZMRRibbonControlTab.h"
#include "CZMRTabManagerItem.h"
#include "CZMRWinThemeWrapper.h"
#include <algorithm>

namespace
{
const COLORREF kKeyColor = RGB(255, 0, 255);

// The skin part of a context colour, "CONTEXTTAB%s..." with the colour's name.
CString ContextPartName(LPCWSTR lpszFormat, int nColor)
{
    // Substitutes GetContextColorName(nColor) for the %s in the format; for example,
    // "CONTEXTTAB%sCLIENT" with a colour whose name is N gives "CONTEXTTABNCLIENT". Most callers
    // pass only a nonzero colour, while DrawContextHeaders passes each header's colour as it
    // stands.
    CString strName;
    strName.Format(lpszFormat, static_cast<LPCWSTR>(CZMRRibbonTheme::GetContextColorName(nColor)));
    return strName;
}

// Colour 0 marks an ordinary tab, and a null tab also yields 0, so callers can pass GetTab()
// results unchecked and fall back to the plain RIBBON parts.
int TabContextColor(CZMRRibbonTab* pTab)
{
    return pTab ? pTab->GetContextColor() : 0;
}

// Popup-style button parts: 2 while the popup is open, 1 selected, else 0.
int ButtonPartState(CZMRControl* pControl)
{
    // The open popup is tested first, so a button that is both open and selected draws cell 2, not
    // cell 1.
    if (pControl->IsPopupOpen())
        return 2;
    return pControl->GetSelected() ? 1 : 0;
}

// The quick-access row has something to show in the caption band.
BOOL HasQuickAccessBand(CZMRRibbonBar* pRibbonBar)
{
    // A row below the ribbon is framed by FillRibbonBar instead. The band is needed only when the
    // row sits in the caption and at least one of its controls is visible; an empty or all-hidden
    // row gets none.
    if (!pRibbonBar->IsQuickAccessVisible() || pRibbonBar->IsQuickAccessBelow())
        return FALSE;
    CZMRRibbonQuickAccessControls* pControls = pRibbonBar->GetQuickAccessControls();
    if (!pControls)
        return FALSE;
    for (int i = 0; i < pControls->GetCount(); i++)
    {
        CZMRControl* pControl = pControls->GetAt(i);
        if (pControl && pControl->IsVisible())
            return TRUE;
    }
    return FALSE;
}

CWnd* FrameOf(CZMRRibbonBar* pRibbonBar)
{
    // The helper's frame window wins; with no helper or a null handle the bar's site is used,
    // which may itself be null, so callers test the result.
    CZMRRibbonFrameHelper* pHelper = pRibbonBar->GetFrameHelper();
    if (pHelper && pHelper->GetFrameHwnd())
        return CWnd::FromHandle(pHelper->GetFrameHwnd());
    return pRibbonBar->GetSite();
}

BOOL IsOnGlass(CZMRRibbonBar* pRibbonBar)
{
    // Glass only when a frame helper exists and reports composition; without a helper every
    // caption is drawn opaque.
    CZMRRibbonFrameHelper* pHelper = pRibbonBar->GetFrameHelper();
    return pHelper && pHelper->IsCompositionEnabled();
}
} // namespace

// ---------------------------------------------------------------- skin parts

BOOL CZMRRibbonTheme::DrawRibbonPart(CDC* pDC, LPCWSTR lpszName, CRect rcDest, int nState, int nCount,
                                     CRect rcMargins, UINT nFlags)
{
    // A null DC and a part the skin lacks both return FALSE with nothing drawn; every caller uses
    // that FALSE to pick its fallback.
    CZMROffice2007Image* pImage = pDC ? LoadImage(lpszName) : nullptr;
    if (!pImage)
        return FALSE;
    // This code only ever sets the flag and does not clear it, so the loaded image keeps it for
    // its later draws too.
    if (nFlags & partMirrorRTL)
        pImage->m_bMirrorRTL = TRUE;
    // GetSource picks the cell for nState out of nCount cells stacked in the image; the margins
    // keep those edge bands unstretched when the part is sized to rcDest.
    DrawPartImage(pDC, pImage, lpszName, rcDest, pImage->GetSource(nState, nCount), rcMargins, nFlags);
    return TRUE;
}

void CZMRRibbonTheme::DrawPartImage(CDC* pDC, CZMROffice2007Image* pImage, LPCWSTR /*lpszName*/, CRect rcDest,
                                    CRect rcSrc, CRect rcMargins, UINT nFlags)
{
    // partGlass takes precedence: with partTransparent also set it still draws alpha, passing 1 as
    // the last argument. With neither flag (partOpaque) the part is stretched through its sizing
    // margins alone.
    if (nFlags & partGlass)
        pImage->DrawImageAlpha(pDC, rcDest, rcSrc, rcMargins, kKeyColor, (nFlags & partTransparent) ? 1 : 0);
    else if (nFlags & partTransparent)
        pImage->DrawImageTransparent(pDC, rcDest, rcSrc, rcMargins, kKeyColor);
    else
        pImage->DrawWithSizingMargins(pDC, rcDest, rcSrc, rcMargins);
}

BOOL CZMRRibbonTheme::DrawRibbonPartCentered(CDC* pDC, LPCWSTR lpszName, CRect rc, int nState, int nCount,
                                             UINT nFlags)
{
    CZMROffice2007Image* pImage = pDC ? LoadImage(lpszName) : nullptr;
    if (!pImage)
        return FALSE;
    // Centres the cell at its natural size; for example, rc from 0 to 40 wide and a 30-px cell
    // give x = (0 + 40 - 30) / 2 = 5, so the cell spans 5 to 35. Zero margins are used,
    // partTransparent is always added, and caller flags such as partGlass are kept.
    const CRect rcSrc = pImage->GetSource(nState, nCount);
    const int x = (rc.left + rc.right - rcSrc.Width()) / 2, y = (rc.top + rc.bottom - rcSrc.Height()) / 2;
    return DrawRibbonPart(pDC, lpszName, CRect(x, y, x + rcSrc.Width(), y + rcSrc.Height()), nState, nCount,
                          CRect(0, 0, 0, 0), nFlags | partTransparent);
}

CZMRRibbonTheme::CRibbonTabState CZMRRibbonTheme::GetRibbonTabState(CZMRTabManagerItem* pItem)
{
    CZMRTabManager* pManager = pItem->GetTabManager();
    CRibbonTabState state;
    state.bSelected = pItem->IsSelected();
    state.bHot = pItem->IsHighlighted();
    // Focus counts only for the selected tab, and only while its manager holds keyboard focus.
    state.bFocused = state.bSelected && pManager && pManager->IsKeyboardFocused();

    CZMRRibbonControlTab* pControlTab = dynamic_cast<CZMRRibbonControlTab*>(pManager);
    CZMRRibbonBar* pRibbonBar = pControlTab ? pControlTab->GetRibbonBar() : nullptr;
    // On a minimized ribbon the selected tab looks selected only while its popup is shown, and
    // then never hot. Otherwise it is drawn unselected, and hot if highlighted, or if focused
    // while the control tab's GetSelected() is 2 or more.
    if (pRibbonBar && pRibbonBar->IsMinimized() && state.bSelected)
    {
        if (pControlTab->IsPopupShown())
        {
            state.bHot = FALSE;
        }
        else
        {
            state.bSelected = FALSE;
            state.bHot = state.bHot || (state.bFocused && pControlTab->GetSelected() >= 2);
        }
    }
    return state;
}

void CZMRRibbonTheme::FillIfColor(CDC* pDC, CRect rc, COLORREF clr)
{
    // COLORREF(-1) stands for an unset colour, so callers may pass theme colours that were never
    // given a value; an empty rect or a null DC is skipped as well.
    if (pDC && clr != COLORREF(-1) && !rc.IsRectEmpty())
        pDC->FillSolidRect(rc, clr);
}

// ---------------------------------------------------------------- bar and groups

void CZMRRibbonTheme::DrawGroupsBackground(CDC* pDC, CZMRRibbonTab* pTab, CRect rcGroups)
{
    const int nColor = TabContextColor(pTab);
    // Context tabs use their colour's CLIENT part, other tabs RIBBONGROUPS. The fallback runs only
    // when the part failed and no skin is bound, so a bound skin lacking the part leaves the area
    // untouched.
    const CString strPart = nColor ? ContextPartName(L"CONTEXTTAB%sCLIENT", nColor) : CString(L"RIBBONGROUPS");
    if (DrawRibbonPart(pDC, strPart, rcGroups, 0, 1, CRect(8, 8, 8, 8), partOpaque) || IsSkinBound())
        return;
    // Without any skin: a window-coloured band under a 1-px frame.
    FillIfColor(pDC, rcGroups, GetColor(COLOR_WINDOW));
    if (pDC && !rcGroups.IsRectEmpty())
        pDC->Draw3dRect(rcGroups, GetColor(COLOR_3DSHADOW), GetColor(COLOR_3DSHADOW));
}

void CZMRRibbonTheme::FillRibbonBar(CDC* pDC, CZMRRibbonBar* pRibbonBar)
{
    CRect rc;
    pRibbonBar->GetClientRect(&rc);
    // With a frame helper the client rect also covers the caption band, m_nRibbonCaptionHeight
    // pixels tall, which the caption code draws; the face starts below it.
    if (pRibbonBar->HasFrameHelper())
        rc.top += m_nRibbonCaptionHeight;
    // An unset theme face colour falls back to the system 3D face, so the bar is always filled.
    const COLORREF clrFace = m_clrRibbonFace.GetColor();
    FillIfColor(pDC, rc, clrFace != COLORREF(-1) ? clrFace : GetColor(COLOR_3DFACE));

    // Drawn after the face fill, so the frame of a row below the ribbon lies on top of it.
    if (pRibbonBar->IsQuickAccessBelow())
        DrawRibbonPart(pDC, L"RIBBONQUICKACCESSFRAME", pRibbonBar->GetQuickAccessRect(), 0, 1, CRect(3, 3, 3, 3),
                       partOpaque);

    // The two bottom rows of the bar: the shadow at bottom - 2, the highlight at bottom - 1.
    if (!pRibbonBar->AreGroupsShown() && !pRibbonBar->IsQuickAccessBelow())
    {
        // A minimized ribbon closes with a shadow and a highlight line.
        pDC->FillSolidRect(rc.left, rc.bottom - 2, rc.Width(), 1, m_clrMinimizedFrameEdgeShadow.GetColor());
        pDC->FillSolidRect(rc.left, rc.bottom - 1, rc.Width(), 1, m_clrMinimizedFrameEdgeHighLight.GetColor());
    }
}

void CZMRRibbonTheme::DrawGroup(CDC* pDC, CZMRRibbonGroup* pGroup)
{
    // Null and collapsed groups draw nothing here.
    if (!pGroup || pGroup->IsCollapsed())
        return;
    const BOOL bContext = TabContextColor(pGroup->GetTab()) != 0;
    // Client and caption parts each hold two cells: 0 normal, 1 hot.
    const int nState = pGroup->IsHot() ? 1 : 0;
    const CRect rc = pGroup->GetRect();
    // The bottom m_nGroupCaptionHeight pixels form the caption and the rest the client; for
    // example, a group from 0 to 100 with a caption height of 17 gets client 0 to 83 and caption
    // 83 to 100.
    const CRect rcClient(rc.left, rc.top, rc.right, rc.bottom - m_nGroupCaptionHeight);
    const CRect rcCaption(rc.left, rc.bottom - m_nGroupCaptionHeight, rc.right, rc.bottom);

    // Without any skin: a 1-px frame round the group and a face under its caption.
    if (!DrawRibbonPart(pDC, bContext ? L"CONTEXTTABGROUPCLIENT" : L"RIBBONGROUPCLIENT", rcClient, nState, 2,
                        CRect(5, 5, 5, 5), partOpaque) &&
        !IsSkinBound())
        pDC->Draw3dRect(rc, GetColor(COLOR_3DSHADOW), GetColor(COLOR_3DSHADOW));
    if (!DrawRibbonPart(pDC, bContext ? L"CONTEXTTABGROUPCAPTION" : L"RIBBONGROUPCAPTION", rcCaption, nState, 2,
                        CRect(5, 5, 5, 5), partOpaque) &&
        !IsSkinBound())
    {
        CRect rcBand = rcCaption;
        // Inset 1 px left, right and bottom so the fallback frame drawn round the whole group
        // stays visible.
        rcBand.DeflateRect(1, 0, 1, 1);
        FillIfColor(pDC, rcBand, GetColor(COLOR_3DFACE));
    }

    CString strCaption = pGroup->GetCaption();
    CZMRDrawHelpers::RemoveMnemonicMarkers(strCaption);
    CRect rcText = rcCaption;
    // The text is raised one pixel, and when the option button is shown it gives up a square the
    // caption's height plus one pixel at the right.
    rcText.OffsetRect(0, -1);
    if (pGroup->IsOptionButtonShown())
        rcText.right -= m_nGroupCaptionHeight + 1;
    rcText.DeflateRect(2, 2);
    CZMRFontDC font(pDC, &m_fntRibbon);
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(m_clrGroupCaptionText.GetColor());
    // Mnemonic markers were removed above and DT_NOPREFIX is set, so an ampersand left in the
    // caption prints as it is; long captions end in an ellipsis on one line.
    pDC->DrawText(strCaption, rcText, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
}

CSize CZMRRibbonTheme::DrawGroupPopupButton(CSize& szButton, CDC* pDC, CZMRControl* pButton, BOOL bDraw)
{
    CZMRRibbonGroup* pGroup = pButton ? pButton->GetRibbonGroup() : nullptr;
    // A button that is not its group's popup button, or has no group, is drawn as a quick-access
    // item: the frame part first (glass when it lies in the caption), then DrawToolBarItem, whose
    // size is returned.
    if (!pGroup || pGroup->GetPopupButton() != pButton)
    {
        // A group's button on the quick-access row: a framed tool-bar item.
        if (bDraw && pButton)
            DrawRibbonPart(pDC, L"RIBBONGROUPQUICKACCESS", pButton->GetRect(), ButtonPartState(pButton), 3,
                           CRect(2, 2, 2, 2), IsControlRectInRibbonCaption(pButton) ? partGlass : partOpaque);
        szButton = DrawToolBarItem(pDC, pButton, bDraw);
        return szButton;
    }

    const CRect rc = pButton->GetRect();
    if (bDraw)
    {
        const int nColor = TabContextColor(pGroup->GetTab());
        const CString strPart =
            nColor ? ContextPartName(L"CONTEXTTAB%sGROUPBUTTON", nColor) : CString(L"RIBBONGROUPBUTTON");
        // Without any skin a framed face shows it hot or open; its icon and
        // caption show it always.
        if (!DrawRibbonPart(pDC, strPart, rc, ButtonPartState(pButton), 3, CRect(5, 5, 5, 5), partOpaque) &&
            !IsSkinBound() && (pButton->GetSelected() || pButton->IsPopupOpen()))
            DrawRectangle(pDC, rc, COLOR_3DFACE, COLOR_3DSHADOW);
    }

    // Width is at least 42 px: a base height of 22 gives max(41, 42) = 42, one of 24 gives 45.
    // Height is three fixed control heights.
    szButton = CSize(std::max(2 * GetBaseHeight() - 3, 42), 3 * m_nFixedControlHeight);
    CZMRFontDC font(pDC, GetControlFont(pButton));

    if (bDraw)
    {
        CZMRImageManagerIcon* pImage = pButton->GetImage(32);
        if (pImage)
        {
            const CSize szIcon = pImage->GetExtent();
            int y = rc.top + 4;
            // Icons narrower than 20 px get the RIBBONGROUPBUTTONICON frame centred 2 px below the
            // top, and the icon moves down to top + 9; wider icons sit at top + 4.
            if (szIcon.cx < 20)
            {
                // Small icons sit in a frame of their own.
                CZMROffice2007Image* pFrame = LoadImage(L"RIBBONGROUPBUTTONICON");
                if (pFrame)
                {
                    const CRect rcSrc = pFrame->GetSource(0, 1);
                    const int x = (rc.left + rc.right - rcSrc.Width()) / 2;
                    DrawRibbonPart(pDC, L"RIBBONGROUPBUTTONICON",
                                   CRect(x, rc.top + 2, x + rcSrc.Width(), rc.top + 2 + rcSrc.Height()), 0, 1,
                                   CRect(0, 0, 0, 0), partTransparent);
                }
                y = rc.top + 9;
            }
            DrawImage(pDC, (rc.left + rc.right - szIcon.cx) / 2, y, szIcon.cx, szIcon.cy, pImage,
                      pButton->GetSelected(), pButton->GetPressed(), pButton->GetEnabled(), FALSE,
                      pButton->IsPopupOpen(), FALSE);
        }
        pDC->SetTextColor(GetControlTextColor(pButton));
        // The caption's band ends 2 px above the group-caption height from the bottom and is one
        // split-arrow width tall.
        const int b = rc.bottom - m_nGroupCaptionHeight - 2, d = GetSplitArrowWidth();
        DrawTwoLineCaption(pDC, pButton, CRect(rc.left, b - d, rc.right, b), TRUE, FALSE, TRUE);
    }
    else if (pDC)
    {
        // Measuring only: an empty rect makes DrawTwoLineCaption return the caption's size, and
        // the width grows to caption + 5 when that beats the minimum.
        const CSize szCaption = DrawTwoLineCaption(pDC, pButton, CRect(0, 0, 0, 0), FALSE, FALSE, TRUE);
        szButton.cx = std::max(int(szButton.cx), int(szCaption.cx + 5));
    }
    return szButton;
}

CSize CZMRRibbonTheme::DrawGroupOptionButton(CSize& szButton, CDC* pDC, CZMRControl* pButton, BOOL bDraw)
{
    // The size is fixed at 15 by 14 whether drawing or measuring.
    szButton = CSize(15, 14);
    if (bDraw && pButton)
    {
        // Pressed wins over selected; of the part's 4 cells only 0 to 2 are chosen here.
        const int nState = pButton->GetPressed() ? 2 : pButton->GetSelected() ? 1 : 0;
        if (!DrawRibbonPart(pDC, L"RIBBONOPTIONBUTTON", pButton->GetRect(), nState, 4, CRect(3, 2, 2, 2),
                            partTransparent))
        {
            // Nothing else shows the button: a small framed square, so that it
            // can be found, whether no skin is bound or the skin lacks it.
            CRect rc = pButton->GetRect();
            // A 3-px inset square in the button's text colour.
            rc.DeflateRect(3, 3);
            pDC->Draw3dRect(rc, GetColor(COLOR_BTNTEXT), GetColor(COLOR_BTNTEXT));
        }
    }
    return szButton;
}

void CZMRRibbonTheme::FillGroupPopupToolBar(CDC* pDC, CZMRRibbonGroup* pGroup, CZMRCommandBar* pPopupBar)
{
    CRect rc;
    pPopupBar->GetClientRect(&rc);
    pDC->SetBkMode(TRANSPARENT);
    // The fixed fill shows wherever the part below draws nothing, for instance when the skin lacks
    // it.
    pDC->FillSolidRect(rc, RGB(191, 219, 255));
    // Inflated by 3 px so the part's outer 3 px fall outside the client rect.
    rc.InflateRect(3, 3);
    const int nColor = TabContextColor(pGroup ? pGroup->GetTab() : nullptr);
    const CString strPart = nColor ? ContextPartName(L"CONTEXTTAB%sCLIENT", nColor) : CString(L"RIBBONGROUPS");
    DrawRibbonPart(pDC, strPart, rc, 0, 1, CRect(8, 8, 8, 8), partOpaque);
}

void CZMRRibbonTheme::FillTabPopupToolBar(CDC* pDC, CZMRCommandBar* pPopupBar)
{
    CRect rc;
    pPopupBar->GetClientRect(&rc);
    // An unset face colour leaves the popup unfilled, since FillIfColor skips it.
    FillIfColor(pDC, rc, m_clrRibbonFace.GetColor());
}

void CZMRRibbonTheme::FillMorePopupToolBar(CDC* pDC, CZMRCommandBar* pPopupBar)
{
    CRect rc;
    pPopupBar->GetClientRect(&rc);
    // Without any skin the popup gets the plain popup face and frame, never
    // what lay under its window.
    if (!DrawRibbonPart(pDC, L"MOREPOPUPBARFRAME", rc, 0, 1, CRect(4, 4, 4, 4), partOpaque) &&
        !DrawRibbonPart(pDC, L"POPUPBARFRAME", rc, 0, 1, CRect(4, 4, 4, 4), partOpaque) && !IsSkinBound())
        DrawRectangle(pDC, rc, clrPopupFill, clrPoppedFrame);
}

// ---------------------------------------------------------------- tabs

void CZMRRibbonTheme::DrawRibbonTab(CDC* pDC, CZMRTabManagerItem* pItem)
{
    if (!pDC || !pItem)
        return;
    CZMRTabManager* pManager = pItem->GetTabManager();
    const int nPosition = pManager ? pManager->GetPosition() : 0;
    CRect rc = pItem->GetRect();
    // The item rect is grown by (0, 1, -1, -1) as adjusted for the manager's tab position.
    CZMRTabPaintManager::InflateRectForPosition(rc, CRect(0, 1, -1, -1), nPosition);

    const CRibbonTabState state = GetRibbonTabState(pItem);
    CZMRRibbonTab* pTab = dynamic_cast<CZMRRibbonTab*>(pItem);
    const int nColor = TabContextColor(pTab);

    // RIBBONTAB: 1 hot, 2 pressed, 3 selected, 4 selected and hot, 5 focused.
    int nState;
    // Unselected tabs are 2 while they are the manager's pressed item, else 1; these states are
    // used only when the tab is hot, so an unselected tab that is not hot gets no part.
    if (!state.bSelected)
        nState = (pManager && pManager->GetPressedItem() == pItem) ? 2 : 1;
    else
        nState = state.bFocused ? 5 : state.bHot ? 4 : 3;

    if (state.bSelected || state.bHot)
    {
        BOOL bDrawn;
        // Plain tabs use RIBBONTAB with the computed state. A selected context tab that is focused
        // or hot uses RIBBONTAB cell 5; other context tabs use their colour's part, 3 when
        // selected and 1 when hot, out of 5 cells, drawn opaque.
        if (!nColor)
            bDrawn = DrawRibbonPart(pDC, L"RIBBONTAB", rc, nState, 6, CRect(5, 5, 5, 5), partTransparent);
        else if (state.bSelected && (state.bFocused || state.bHot))
            bDrawn = DrawRibbonPart(pDC, L"RIBBONTAB", rc, 5, 6, CRect(5, 5, 5, 5), partTransparent);
        else
            bDrawn = DrawRibbonPart(pDC, ContextPartName(L"CONTEXTTAB%s", nColor), rc, state.bSelected ? 3 : 1, 5,
                                    CRect(5, 5, 5, 5), partOpaque);
        // Shadow lines on the top, left and right only; the bottom stays open onto the groups.
        if (!bDrawn && state.bSelected && !IsSkinBound())
        {
            // Without any skin the selected tab opens onto the groups below.
            FillIfColor(pDC, rc, GetColor(COLOR_WINDOW));
            pDC->FillSolidRect(rc.left, rc.top, rc.Width(), 1, GetColor(COLOR_3DSHADOW));
            pDC->FillSolidRect(rc.left, rc.top, 1, rc.Height(), GetColor(COLOR_3DSHADOW));
            pDC->FillSolidRect(rc.right - 1, rc.top, 1, rc.Height(), GetColor(COLOR_3DSHADOW));
        }
    }

    const CRect rcItem = pItem->GetRect();
    // A tab narrower than its content gets a one-pixel separator at its right edge.
    if (pItem->GetWidth() < pItem->GetContentWidth())
        DrawRibbonPart(pDC, L"RIBBONTABSEPARATOR", CRect(rcItem.right - 1, rcItem.top, rcItem.right, rcItem.bottom),
                       0, 1, CRect(0, 0, 0, 0), partOpaque);

    CZMRRibbonTabContextHeader* pHeader = (pTab && nColor) ? pTab->GetContextHeader() : nullptr;
    if (pHeader)
    {
        // A context group is bounded by the left edge of its first tab and the right edge of its
        // last; a lone tab that is both gets both. The separators stop 1 px short of the bottom.
        if (pHeader->m_pFirstTab == pTab)
            DrawRibbonPart(pDC, L"CONTEXTTABSEPARATOR",
                           CRect(rcItem.left, rcItem.top, rcItem.left + 1, rcItem.bottom - 1), 0, 1,
                           CRect(0, 0, 0, 0), partOpaque);
        if (pHeader->m_pLastTab == pTab)
            DrawRibbonPart(pDC, L"CONTEXTTABSEPARATOR",
                           CRect(rcItem.right - 1, rcItem.top, rcItem.right, rcItem.bottom - 1), 0, 1,
                           CRect(0, 0, 0, 0), partOpaque);
    }
}

// ---------------------------------------------------------------- caption band

void CZMRRibbonTheme::DrawRibbonFrameCaption(CDC* pDC, CZMRRibbonBar* pRibbonBar, BOOL bActive)
{
    const CRect rcCaption = pRibbonBar->GetCaptionRect();
    CZMRRibbonFrameHelper* pHelper = pRibbonBar->GetFrameHelper();
    const BOOL bGlass = IsOnGlass(pRibbonBar);
    CWnd* pFrame = FrameOf(pRibbonBar);

    // On glass no frame part is loaded. bPlain marks the case of no glass and no FRAMETOPLEFT,
    // which later picks the plain text path.
    CZMROffice2007Image* pLeft = bGlass ? nullptr : LoadImage(L"FRAMETOPLEFT");
    const BOOL bPlain = !bGlass && !pLeft;
    if (bGlass)
    {
        // Black is fully transparent on glass.
        pDC->FillSolidRect(rcCaption, RGB(0, 0, 0));
    }
    else if (!pLeft)
    {
        // A skin without the frame's parts draws no caption at all. Without
        // any skin the band is the ribbon's face, as the ribbon's own
        // caption band is, and the caption is drawn on it.
        if (IsSkinBound())
            return;
        const COLORREF clrFace = m_clrRibbonFace.GetColor();
        FillIfColor(pDC, rcCaption, clrFace != COLORREF(-1) ? clrFace : GetColor(COLOR_3DFACE));
    }
    else
    {
        // Cell 0 when active, 1 when inactive, of 2. Left and right parts keep their natural
        // widths and the centre stretches between them; a skin without FRAMETOPRIGHT gives cxRight
        // 0, so the centre reaches the right edge.
        const int nState = bActive ? 0 : 1;
        const CRect rcMargins(0, 5, 0, 3);
        CZMROffice2007Image* pRight = LoadImage(L"FRAMETOPRIGHT");
        const int cxLeft = pLeft->GetSource(0, 2).Width();
        const int cxRight = pRight ? pRight->GetSource(0, 2).Width() : 0;
        DrawRibbonPart(pDC, L"FRAMETOPLEFT",
                       CRect(rcCaption.left, rcCaption.top, rcCaption.left + cxLeft, rcCaption.bottom), nState, 2,
                       rcMargins, partTransparent);
        DrawRibbonPart(pDC, L"FRAMETOPRIGHT",
                       CRect(rcCaption.right - cxRight, rcCaption.top, rcCaption.right, rcCaption.bottom), nState, 2,
                       rcMargins, partOpaque);
        DrawRibbonPart(pDC, L"FRAMETOPCENTER",
                       CRect(rcCaption.left + cxLeft, rcCaption.top, rcCaption.right - cxRight, rcCaption.bottom),
                       nState, 2, rcMargins, partOpaque);
    }

    if (HasQuickAccessBand(pRibbonBar))
    {
        const CRect rcQuickAccess = pRibbonBar->GetQuickAccessRect();
        // The band starts 15 px left of the row and 2 px below its top, and is
        // GetQuickAccessHeight() tall; 16-px side margins keep its ends unstretched, and the DWM
        // part is drawn alpha when the band lies on glass.
        const CRect rcBand(rcQuickAccess.left - 15, rcQuickAccess.top + 2, rcQuickAccess.right,
                           rcQuickAccess.top + 2 + pRibbonBar->GetQuickAccessHeight());
        const BOOL bBandOnGlass = IsRectInRibbonCaption(pRibbonBar, rcBand);
        DrawRibbonPart(pDC, bBandOnGlass ? L"RIBBONQUICKACCESSAREADWM" : L"RIBBONQUICKACCESSAREA", rcBand, 0, 1,
                       CRect(16, 3, 16, 3), partMirrorRTL | (bBandOnGlass ? partGlass : partOpaque));
    }

    // With no system button the frame's small icon shows 10 px in from the caption's left.
    if (!pRibbonBar->GetSystemButton() && pFrame)
    {
        HICON hIcon = SmallIconOfWindow(pFrame);
        if (hIcon)
        {
            const int cx = ::GetSystemMetrics(SM_CXSMICON), cy = ::GetSystemMetrics(SM_CYSMICON);
            ::DrawIconEx(pDC->GetSafeHdc(), rcCaption.left + 10, (rcCaption.bottom - cy - rcCaption.top) / 2, hIcon,
                         cx, cy, 0, nullptr, DI_NORMAL);
        }
    }

    // Headers are drawn before the caption text, so the text lies over them.
    CZMRRibbonContextHeaderList* pHeaders = pRibbonBar->GetContextHeaders();
    if (pHeaders && pHeaders->GetCount() > 0)
        DrawContextHeaders(pDC, pRibbonBar, pHeaders);

    // The caption text is the frame's window text, so without a frame the caption gets no text.
    if (!pFrame)
        return;
    CString strText;
    pFrame->GetWindowText(strText);
    CZMRFontDC font(pDC, &m_fntFrameCaption);
    CRect rcText = pRibbonBar->GetCaptionTextRect();
    const int cxText = pDC->GetTextExtent(strText).cx;
    // Centred when it fits: a 200-px rect and 120-px text move the left edge by 40. Wider text
    // keeps the left edge and is cut with an ellipsis.
    if (rcText.Width() - cxText >= 0)
        rcText.left += (rcText.Width() - cxText) / 2;
    // A maximized frame lowers the text by half the border width; a border of 8 moves it down 4.
    if (pFrame->IsZoomed() && pHelper)
        rcText.top += pHelper->GetFrameBorderWidth() / 2;
    if (bGlass)
    {
        DrawGlassCaptionText(pDC, rcText, strText, pFrame, bActive);
    }
    else if (bPlain)
    {
        // On the face, in the ribbon's text colours.
        pDC->SetBkMode(TRANSPARENT);
        pDC->SetTextColor(bActive ? m_clrRibbonText.GetColor() : m_clrRibbonGrayText.GetColor());
        pDC->DrawText(strText, rcText, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
    }
    else
    {
        DrawFrameCaptionText(pDC, rcText, pFrame, bActive);
    }
}

void CZMRRibbonTheme::DrawRibbonCaptionBar(CDC* pDC, CZMRRibbonBar* pRibbonBar)
{
    CRect rcCaption = pRibbonBar->GetCaptionRect();
    rcCaption.top -= 1;
    // Drawn one pixel higher than the caption rect, in the active cell; the fallback fills the
    // exact caption rect and leaves it alone when the face colour is unset.
    if (!DrawRibbonPart(pDC, L"FRAMETOPCENTER", rcCaption, 0, 2, CRect(0, 5, 0, 3), partOpaque))
        FillIfColor(pDC, pRibbonBar->GetCaptionRect(), m_clrRibbonFace.GetColor());

    if (HasQuickAccessBand(pRibbonBar))
    {
        const CRect rcQuickAccess = pRibbonBar->GetQuickAccessRect();
        // The band starts at the top of the bar, with no glass flag, and 15 px left of the row, as
        // in DrawRibbonFrameCaption.
        DrawRibbonPart(pDC, L"RIBBONQUICKACCESSAREA",
                       CRect(rcQuickAccess.left - 15, 0, rcQuickAccess.right, pRibbonBar->GetQuickAccessHeight()), 0,
                       1, CRect(16, 3, 16, 3), partMirrorRTL);
    }

    CZMRRibbonContextHeaderList* pHeaders = pRibbonBar->GetContextHeaders();
    if (pHeaders && pHeaders->GetCount() > 0)
        DrawContextHeaders(pDC, pRibbonBar, pHeaders);
}

void CZMRRibbonTheme::DrawContextHeaders(CDC* pDC, CZMRRibbonBar* pRibbonBar, CZMRRibbonContextHeaderList* pHeaders)
{
    if (!pDC || !pRibbonBar || !pHeaders)
        return;
    CZMRRibbonFrameHelper* pHelper = pRibbonBar->GetFrameHelper();
    const BOOL bGlass = IsOnGlass(pRibbonBar);
    CFont* pFont = m_pTabPaintManager ? m_pTabPaintManager->GetFont() : nullptr;
    // The tab font is used only when it holds a GDI handle; otherwise null goes to CZMRFontDC.
    CZMRFontDC font(pDC, pFont && pFont->GetSafeHandle() ? pFont : nullptr);
    pDC->SetBkMode(TRANSPARENT);
    CZMRTabPaintManager::CColorSet* pColorSet = m_pTabPaintManager ? m_pTabPaintManager->GetColorSet() : nullptr;
    // One text colour for every header, the tab colour set's normal text or else the system button
    // text.
    pDC->SetTextColor(pColorSet ? pColorSet->m_clrTextNormal.GetColor() : GetColor(COLOR_BTNTEXT));

    // A skin that lacks a header's part ends the row there. Without any skin
    // (nothing bound but the program, which has no colour table) every header
    // is a plain band in its context colour under its caption.
    const BOOL bSkinBound = IsSkinBound();
    for (int i = 0; i < pHeaders->GetCount(); i++)
    {
        CZMRRibbonTabContextHeader* pHeader = pHeaders->GetAt(i);
        // The skin's own case of the name; part names are looked up by name.
        if (!DrawRibbonPart(pDC, ContextPartName(L"ContextTab%sHeader", pHeader->m_nColor), pHeader->m_rcHeader, 0,
                            1, CRect(1, 1, 1, 1), partOpaque))
        {
            // Returning rather than continuing leaves every later header without band or text.
            if (bSkinBound)
                return;
            FillIfColor(pDC, pHeader->m_rcHeader, GetContextFallbackColor(pHeader->m_nColor));
        }
        CRect rcText = pHeader->m_rcHeader;
        rcText.left += 6;
        // The text is moved down by the frame border width less 2; without a helper that is 2 px
        // up.
        rcText.top += (pHelper ? pHelper->GetFrameBorderWidth() : 0) - 2;
        if (bGlass)
            DrawGlassCaptionText(pDC, rcText, pHeader->m_strCaption, FrameOf(pRibbonBar),
                                 pHelper ? pHelper->IsFrameActive() : TRUE);
        else
            pDC->DrawText(pHeader->m_strCaption, rcText, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
    }
}

void CZMRRibbonTheme::DrawGlassCaptionText(CDC* pDC, CRect rc, const CString& strText, CWnd* pWnd, BOOL bActive)
{
    const UINT nFormat = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS;
    const BOOL bMaximized = pWnd && pWnd->IsZoomed();
    // Maximized frames get plain white text, without buffering or glow.
    if (bMaximized)
    {
        pDC->SetTextColor(RGB(255, 255, 255));
        pDC->DrawText(strText, rc, nFormat);
        return;
    }
    CZMRWinThemeWrapper theme;
    // Opens the WINDOW theme class for the given window; a null window passes a null handle.
    theme.OpenThemeData(pWnd ? pWnd->GetSafeHwnd() : nullptr, L"WINDOW");
    if (theme.IsThemeOpenAndActive())
    {
        CRect rcBuffer = rc;
        // Widened 5 px on each side to leave room for the glow around the text.
        rcBuffer.InflateRect(5, 0);
        HDC hDC = pDC->GetSafeHdc();
        BP_PAINTPARAMS params = {sizeof(BP_PAINTPARAMS), 0, nullptr, nullptr};
        HDC hBufferDC = nullptr;
        HPAINTBUFFER hBuffer = theme.BeginBufferedPaint(hDC, rcBuffer, BPBF_TOPDOWNDIB, &params, &hBufferDC);
        if (hBufferDC)
        {
            ::BitBlt(hBufferDC, rcBuffer.left, rcBuffer.top, rcBuffer.Width(), rcBuffer.Height(), hDC, rcBuffer.left,
                     rcBuffer.top, SRCCOPY);
            // The frame caption font if it was created, else the font currently selected into the
            // target DC.
            HGDIOBJ hOldFont = ::SelectObject(hBufferDC, m_fntFrameCaption.GetSafeHandle()
                                                             ? m_fntFrameCaption.GetSafeHandle()
                                                             : ::GetCurrentObject(hDC, OBJ_FONT));
            DTTOPTS options = {};
            options.dwSize = sizeof(options);
            options.dwFlags = DTT_COMPOSITED | DTT_GLOWSIZE;
            options.iGlowSize = 8;
            // Theme part 1; state 1 when active, 2 when inactive; an 8-px glow, composited into
            // the buffer.
            theme.DrawThemeTextEx(hBufferDC, 1, bActive ? 1 : 2, strText, -1, nFormat, rc, &options);
            ::SelectObject(hBufferDC, hOldFont);
            // TRUE copies the buffer back to the target DC.
            theme.EndBufferedPaint(hBuffer, TRUE);
            return;
        }
    }
    // Reached when the theme is not open and active, or no buffer DC was made: black text.
    pDC->SetTextColor(RGB(0, 0, 0));
    pDC->DrawText(strText, rc, nFormat);
}

// ---------------------------------------------------------------- buttons

BOOL CZMRRibbonTheme::DrawSystemButton(CDC* pDC, CZMRControl* pButton, CRect rc)
{
    CZMRRibbonBar* pRibbonBar = pButton ? dynamic_cast<CZMRRibbonBar*>(pButton->GetParent()) : nullptr;
    if (!pDC || !pRibbonBar)
        return FALSE;
    // Without a frame helper and without the caption band, or with tabs hidden, the button is
    // drawn as an ordinary tool-bar item.
    if ((!pRibbonBar->HasFrameHelper() && !pRibbonBar->IsCaptionBandShown()) || !pRibbonBar->IsTabsVisible())
    {
        DrawToolBarItem(pDC, pButton, TRUE);
        return TRUE;
    }

    // Icon state 4 while the popup is open, 2 when selected, else 0; these feed the selected and
    // popped arguments of DrawImage below.
    const int nIconState = pButton->IsPopupOpen() ? 4 : pButton->GetSelected() ? 2 : 0;
    CZMRImageManagerIcon* pImage = pButton->GetImage(32);
    const CSize szIcon = pImage ? pImage->GetExtent() : CSize(0, 0);
    const BOOL bComposited = IsControlRectInRibbonCaption(pButton);

    // The composited flag is set for this draw only and then restored, so other draws of the same
    // image are not affected. The +1 in the y sum places an odd leftover pixel above the icon.
    auto drawIcon = [&](CRect rcIcon) {
        const BOOL bOld = pImage->m_bDrawComposited;
        pImage->m_bDrawComposited = bComposited;
        DrawImage(pDC, (rcIcon.left + rcIcon.right - szIcon.cx) / 2, (rcIcon.top + rcIcon.bottom + 1 - szIcon.cy) / 2,
                  szIcon.cx, szIcon.cy, pImage, nIconState == 2, 0, TRUE, FALSE, nIconState == 4, FALSE);
        pImage->m_bDrawComposited = bOld;
    };

    // Icons wider than 32 px are drawn alone, with no frame part behind them.
    if (pImage && szIcon.cx > 32)
    {
        drawIcon(rc);
        return TRUE;
    }

    LPCWSTR lpszPart = nullptr;
    // The large part is used only for a rect of at least 55 by 55 and only when the skin has it;
    // otherwise the standard part is used.
    if (rc.Width() >= 55 && rc.Height() >= 55 && LoadImage(L"FRAMESYSTEMBUTTON52"))
        lpszPart = L"FRAMESYSTEMBUTTON52";
    else if (LoadImage(L"FRAMESYSTEMBUTTON"))
        lpszPart = L"FRAMESYSTEMBUTTON";
    const int nPartState = pButton->IsPopupOpen() ? 2 : pButton->GetSelected() ? 1 : 0;
    if (!lpszPart)
    {
        // A bound skin without either part draws nothing and returns FALSE.
        if (IsSkinBound())
            return FALSE;
        DrawSystemButtonWithoutPart(pDC, pButton, rc, nPartState);
        return TRUE;
    }

    int nShift = 0;
    // For a rect reaching above 0: with top -10, nShift is -10, rc moves down to top 0, and rcPart
    // moves back to top -10, so the part and the window icon keep the original vertical position.
    if (rc.top < 0)
    {
        nShift = rc.top;
        rc.OffsetRect(0, -rc.top);
    }
    CRect rcPart = rc;
    rcPart.OffsetRect(0, nShift);
    DrawRibbonPartCentered(pDC, lpszPart, rcPart, nPartState, 3, bComposited ? partGlass : partOpaque);

    if (pImage)
    {
        drawIcon(rcPart);
    }
    else
    {
        HICON hIcon = LargeIconOfWindow(pRibbonBar->GetSite());
        if (hIcon)
            ::DrawIconEx(pDC->GetSafeHdc(), (rc.left + rc.right - 33) / 2, (rc.top + rc.bottom - 31) / 2 + nShift,
                         hIcon, 32, 32, 0, nullptr, DI_NORMAL);
    }
    return TRUE;
}

void CZMRRibbonTheme::DrawStateFace(CDC* pDC, CRect rc, int nState)
{
    // State 2 pressed, 1 hot, else the plain 3D face with a shadow frame.
    if (nState == 2)
        DrawRectangle(pDC, rc, clrPressedFill, clrPressedFrame);
    else if (nState == 1)
        DrawRectangle(pDC, rc, clrHotFill, clrHotFrame);
    else
        DrawRectangle(pDC, rc, COLOR_3DFACE, COLOR_3DSHADOW);
}

void CZMRRibbonTheme::DrawSystemButtonWithoutPart(CDC* pDC, CZMRControl* pButton, CRect rc, int nState)
{
    DrawStateFace(pDC, rc, nState);
    // The button's own image wins, then the site's large icon, then the caption text.
    if (CZMRImageManagerIcon* pImage = pButton->GetImage(32))
    {
        const CSize sz = pImage->GetExtent();
        DrawImage(pDC, (rc.left + rc.right - sz.cx) / 2, (rc.top + rc.bottom + 1 - sz.cy) / 2, sz.cx, sz.cy, pImage,
                  nState == 1, 0, TRUE, FALSE, nState == 2, FALSE);
        return;
    }
    // Its caller DrawSystemButton has already confirmed through dynamic_cast that the parent is a
    // ribbon bar.
    CZMRRibbonBar* pRibbonBar = static_cast<CZMRRibbonBar*>(pButton->GetParent());
    if (HICON hIcon = LargeIconOfWindow(pRibbonBar->GetSite()))
    {
        ::DrawIconEx(pDC->GetSafeHdc(), (rc.left + rc.right - 33) / 2, (rc.top + rc.bottom - 31) / 2, hIcon, 32, 32,
                     0, nullptr, DI_NORMAL);
        return;
    }
    // Neither icon: the button's caption, so that it can still be found.
    CString strCaption = pButton->GetCaption();
    CZMRDrawHelpers::RemoveMnemonicMarkers(strCaption);
    CZMRFontDC font(pDC, GetControlFont(pButton));
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(GetColor(COLOR_BTNTEXT));
    pDC->DrawText(strCaption, rc, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
}

void CZMRRibbonTheme::DrawQuickAccessCustomizeButton(CDC* pDC, CZMRControl* pButton)
{
    // In the caption the part is drawn alpha; if it fails for any reason, bound skin or not, the
    // plain glyph is drawn.
    if (pButton &&
        !DrawRibbonPart(pDC, L"RIBBONQUICKACCESSBUTTON", pButton->GetRect(), ButtonPartState(pButton), 4,
                        CRect(2, 2, 2, 2), partTransparent | (IsControlRectInRibbonCaption(pButton) ? partGlass : 0)))
        DrawQuickAccessButtonWithoutPart(pDC, pButton, FALSE);
}

void CZMRRibbonTheme::DrawQuickAccessMoreButton(CDC* pDC, CZMRControl* pButton)
{
    if (pButton &&
        !DrawRibbonPart(pDC, L"RIBBONQUICKACCESSMORE", pButton->GetRect(), ButtonPartState(pButton), 4,
                        CRect(2, 2, 2, 2), partTransparent | (IsControlRectInRibbonCaption(pButton) ? partGlass : 0)))
        DrawQuickAccessButtonWithoutPart(pDC, pButton, TRUE);
}

void CZMRRibbonTheme::DrawQuickAccessButtonWithoutPart(CDC* pDC, CZMRControl* pButton, BOOL bMore)
{
    if (!pDC)
        return;
    // The same framed face as a collapsed group's button without its part.
    if (pButton->GetSelected() || pButton->IsPopupOpen())
        DrawRectangle(pDC, pButton->GetRect(), COLOR_3DFACE, COLOR_3DSHADOW);
    const COLORREF clr = GetControlTextColor(pButton);
    const CPoint c = pButton->GetRect().CenterPoint();
    if (!bMore)
    {
        // A bar over an arrow pointing down: the row's menu opens below.
        pDC->FillSolidRect(c.x - 2, c.y - 3, 5, 1, clr);
        for (int i = 0; i < 3; i++)
            pDC->FillSolidRect(c.x - 2 + i, c.y - 1 + i, 5 - 2 * i, 1, clr);
        return;
    }
    // Two chevrons pointing right, two pixels thick: more lies beyond.
    for (int x : {c.x - 4, c.x})
    {
        for (int i = 0; i < 3; i++)
        {
            pDC->FillSolidRect(x + i, c.y - 2 + i, 2, 1, clr);
            pDC->FillSolidRect(x + i, c.y + 2 - i, 2, 1, clr);
        }
    }
}

void CZMRRibbonTheme::DrawGroupScrollButton(CDC* pDC, CZMRControl* pButton, BOOL bScrollLeft)
{
    if (!pButton)
        return;
    // Pressed wins over selected; 3 cells.
    const int nState = pButton->GetPressed() ? 2 : pButton->GetSelected() ? 1 : 0;
    // The face is mirrored right to left; the glyph is drawn only when this face was, and
    // otherwise the whole button falls back to plain drawing.
    if (!DrawRibbonPart(pDC, bScrollLeft ? L"RIBBONGROUPSSCROLLLEFT" : L"RIBBONGROUPSSCROLLRIGHT", pButton->GetRect(),
                        nState, 3, CRect(4, 6, 3, 6), partTransparent | partMirrorRTL))
    {
        DrawGroupScrollButtonWithoutPart(pDC, pButton, bScrollLeft, nState);
        return;
    }
    DrawRibbonPartCentered(pDC, bScrollLeft ? L"RIBBONGROUPSSCROLLLEFTGLYPH" : L"RIBBONGROUPSSCROLLRIGHTGLYPH",
                           pButton->GetRect(), nState, 3, partTransparent);
}

void CZMRRibbonTheme::DrawGroupScrollButtonWithoutPart(CDC* pDC, CZMRControl* pButton, BOOL bScrollLeft, int nState)
{
    if (!pDC)
        return;
    // Always a face: the button lies over the groups it scrolls.
    const CRect rc = pButton->GetRect();
    DrawStateFace(pDC, rc, nState);
    // A solid arrow four pixels long pointing the way the groups move into
    // view; its columns grow from the tip.
    const COLORREF clr = GetControlTextColor(pButton);
    const CPoint c = rc.CenterPoint();
    for (int i = 0; i < 4; i++)
        pDC->FillSolidRect(bScrollLeft ? c.x - 2 + i : c.x + 1 - i, c.y - i, 1, 2 * i + 1, clr);
}
