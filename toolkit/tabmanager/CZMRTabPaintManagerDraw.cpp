// Drawing of the tab paint manager: the control with its rows and navigate
// buttons, and one item's content (icon, caption, own buttons, focus).
#include "CZMRTabPaintManager.h"
#include "CZMRTabManagerItem.h"
#include "CZMRTabManagerNavigateButton.h"
#include "CZMRTabPaintManagerAppearanceSet.h"
#include "CZMRTabPaintManagerColorSet.h"
#include "CZMRTabLayout.h"
#include "CZMRDrawHelpers.h"
#include "CZMRFontDC.h"
#include "CZMRPenDC.h"
#include "CZMRBrushDC.h"
#include "CZMRStoredBounds.h"
#include "ZMRMarkupFacade.h"
#include <algorithm>

// ------------------------------------------------------------ the control

void CZMRTabPaintManager::DrawTabControlEx(CZMRTabManager* pManager, CDC* pDC, CRect rc)
{
    const int nPosition = pManager->GetPosition();
    // A static frame draws a one-pixel border, then a one-pixel ring in the control face, then a
    // further inset of CRect(1, 0, 1, 1) that DeflateRectForPosition applies for the strip
    // position.
    if (m_bStaticFrame)
    {
        pDC->Draw3dRect(rc, m_pColorSet->m_clrFrameBorder, m_pColorSet->m_clrFrameBorder);
        rc.DeflateRect(1, 1);
        pDC->Draw3dRect(rc, m_pColorSet->m_clrControlFace, m_pColorSet->m_clrControlFace);
        DeflateRectForPosition(rc, CRect(1, 0, 1, 1), nPosition);
    }
    // The solid fill covers the area before the control margin is taken off, so the margins also
    // show the control face.
    if (m_bFillBackground)
        pDC->FillSolidRect(rc, m_pColorSet->m_clrControlFace);
    DeflateRectForPosition(rc, m_rcControlMargin, nPosition);
    pDC->SetBkMode(TRANSPARENT);
    // The appearance fill receives the rectangle after the margin has been removed.
    if (m_bFillBackground)
        m_pAppearanceSet->FillTabControl(pManager, pDC, rc);

    CRect rcClip;
    // Rows are drawn only inside the current clip box, cut to the header rectangle when
    // m_bClipToHeader is set. An empty result skips every row, but the navigate buttons below are
    // still drawn.
    pDC->GetClipBox(rcClip);
    if (m_bClipToHeader)
        rcClip.IntersectRect(rcClip, pManager->GetHeaderRect());
    if (!rcClip.IsRectEmpty())
    {
        // The caller's own clip region comes back afterwards.
        CRgn rgnCaller;
        rgnCaller.CreateRectRgn(0, 0, 0, 0);
        // GetClipRgn returns 1 only when the DC has its own clip region. Otherwise nullptr is
        // selected afterwards, which removes the header clip entirely.
        const BOOL bCallerClip = ::GetClipRgn(pDC->GetSafeHdc(), (HRGN)rgnCaller.GetSafeHandle()) == 1;
        CRgn rgn;
        if (m_bClipToHeader)
        {
            CRect rcDevice = rcClip;
            // Clip regions are in device units, so the rectangle's two corners are converted from
            // logical units first.
            pDC->LPtoDP(reinterpret_cast<LPPOINT>(&rcDevice), 2);
            rgn.CreateRectRgnIndirect(rcDevice);
            pDC->SelectClipRgn(&rgn, RGN_AND);
            m_pColorSet->ExcludeClientCorners(pDC, pManager->GetClientRect(), pManager);
        }
        // Rows are drawn from the last to the first.
        for (int nRow = pManager->GetRows()->GetRowCount() - 1; nRow >= 0; nRow--)
            DrawTabControlRow(pManager, pDC, nRow, rcClip);
        if (m_bClipToHeader)
            pDC->SelectClipRgn(bCallerClip ? &rgnCaller : nullptr);
    }

    CZMRTabManagerNavigateButtonArray& arrButtons = pManager->GetNavigateButtons();
    // Navigate buttons draw after all rows, from the last to the first, so they end up on top of
    // the tabs.
    for (INT_PTR i = arrButtons.GetSize() - 1; i >= 0; i--)
        arrButtons[i]->Draw(pDC);
}

void CZMRTabPaintManager::DrawTabControlRow(CZMRTabManager* pManager, CDC* pDC, int nRow, CRect rcClip)
{
    const CZMRTabManager::TabRowTable::ROW row = pManager->GetRows()->GetRow(nRow);
    // Only the strip's own tabs: one its host is still being told has gone
    // may be named selected, and is drawn no more.
    CZMRTabManagerItem* pSelected = pManager->GetSelectedItemInStrip();
    // Skips missing items, hidden items, the selected tab, and any tab whose paint rectangle
    // misses the clip.
    auto drawOne = [&](int i) {
        CZMRTabManagerItem* pItem = pManager->GetItem(i);
        if (!pItem || pItem == pSelected || !pItem->IsVisible())
            return;
        CRect rcPaint = m_pAppearanceSet->GetTabPaintRect(pItem);
        CRect rcTest;
        if (rcTest.IntersectRect(rcPaint, rcClip))
            m_pAppearanceSet->DrawOneTab(pDC, pItem);
    };
    const int nSelected = pSelected ? pSelected->GetIndex() : -1;
    // A selected tab in another row counts as absent here, so this row uses the plain order and
    // draws no selection last.
    const BOOL bSelectedInRow = nSelected >= row.nFirst && nSelected <= row.nLast;
    // The toward-selected order draws tabs before the selected one in ascending order and those
    // after it in descending order, so tabs nearer the selection draw later. For a row 0..4 with
    // tab 2 selected: 0, 1, 4, 3, then 2. Otherwise: 4, 3, 1, 0, then 2.
    if (m_pAppearanceSet->IsDrawTowardSelected() && bSelectedInRow)
    {
        for (int i = row.nFirst; i < nSelected; i++)
            drawOne(i);
        for (int i = row.nLast; i > nSelected; i--)
            drawOne(i);
    }
    else
    {
        for (int i = row.nLast; i >= row.nFirst; i--)
            drawOne(i);
    }
    // The selected tab last, so that it overlaps its neighbours.
    if (bSelectedInRow && pSelected->IsVisible())
    {
        CRect rcTest;
        if (rcTest.IntersectRect(m_pAppearanceSet->GetTabPaintRect(pSelected), rcClip))
            m_pAppearanceSet->DrawOneTab(pDC, pSelected);
    }
}

void CZMRTabPaintManager::DrawNavigateButton(CDC* pDC, CZMRTabManagerNavigateButton* pButton, CRect& rc)
{
    // The colour set fills the face and leaves the glyph colour as the DC text colour, which is
    // read back here.
    m_pColorSet->FillNavigateButton(pDC, pButton, rc);
    const COLORREF clr = pDC->GetTextColor();
    // The pen outlines the glyph in that colour. An enabled glyph is also filled by a brush of the
    // same colour. A disabled one gets the stock null brush so only its outline shows, and the old
    // brush is put back afterwards.
    CZMRPenDC pen(pDC->GetSafeHdc(), clr);
    if (pButton->IsEnabled())
    {
        CZMRBrushDC brush(pDC->GetSafeHdc(), clr);
        pButton->DrawGlyph(pDC, rc);
    }
    else
    {
        HGDIOBJ hOld = pDC->SelectObject(::GetStockObject(NULL_BRUSH));
        pButton->DrawGlyph(pDC, rc);
        pDC->SelectObject(hOld);
    }
}

// ------------------------------------------------------------ one item

UINT CZMRTabPaintManager::GetTextFormat(BOOL bMeasure) const
{
    // Measuring uses DT_CALCRECT without clipping. Drawing adds the stored format and, when
    // m_bEndEllipsis is set, the end ellipsis.
    UINT nFormat = DT_SINGLELINE;
    if (bMeasure)
        nFormat |= DT_CALCRECT | DT_NOCLIP;
    else
        nFormat |= m_nTextFormat | (m_bEndEllipsis ? DT_END_ELLIPSIS : 0);
    // Hidden prefixes: the caption comes without its markers (DrawTabItem),
    // which draws as DT_HIDEPREFIX does wherever that flag is not honoured.
    if (m_bNoPrefix || m_bStripMnemonics || m_bHidePrefixes)
        nFormat |= DT_NOPREFIX;
    return nFormat;
}

namespace
{
int CaptionExtent(CDC* pDC, const CString& strCaption, UINT nFormat)
{
    // DT_CALCRECT grows the empty rectangle to fit the text, so its width is the caption's extent
    // in the DC's current font.
    CRect rcText(0, 0, 0, 0);
    pDC->DrawText(strCaption, rcText, nFormat);
    return rcText.Width();
}

// The text with its end cut and "..." added until it fits the room.
CString EndEllipsis(CDC* pDC, const CString& strText, int nRoom)
{
    if (pDC->GetTextExtent(strText).cx <= nRoom)
        return strText;
    // Tries each shorter prefix, from the longest down, and keeps at least one character. For
    // "Documents" with room for "Docu..." it stops at n = 4. If nothing fits, "..." alone is
    // returned even when it is wider than the room.
    for (int n = strText.GetLength() - 1; n > 0; n--)
    {
        CString strCut = strText.Left(n) + L"...";
        if (pDC->GetTextExtent(strCut).cx <= nRoom)
            return strCut;
    }
    return L"...";
}

// The caption cut in the middle so that it fits the room.
CString MiddleEllipsis(CDC* pDC, const CString& strText, int nRoom)
{
    const int nLength = strText.GetLength();
    const int nEllipsis = pDC->GetTextExtent(L"...").cx;
    // CutInMiddle picks how many characters to keep at each end, measuring each candidate through
    // the callback. A cut that keeps every character is measured as the whole text, without an
    // ellipsis.
    const CZMRTabLayout::CMiddleCut cut = CZMRTabLayout::CutInMiddle(nLength, nRoom, nEllipsis, [&](int nHead, int nTail) {
        if (nHead + nTail >= nLength)
            return (int)pDC->GetTextExtent(strText).cx;
        return (int)pDC->GetTextExtent(strText.Left(nHead) + L"..." + strText.Right(nTail)).cx;
    });
    if (cut.bOnlyEllipsis)
        return L"...";
    // When head and tail together cover the whole string, no cut is needed.
    if (cut.nHead + cut.nTail >= nLength)
        return strText;
    return strText.Left(cut.nHead) + L"..." + strText.Right(cut.nTail);
}
}

void CZMRTabPaintManager::DrawTextPathEllipsis(CDC* pDC, CString strText, CRect rc, UINT nFormat)
{
    // Text containing a backslash uses the system path ellipsis. Other text is cut by
    // MiddleEllipsis, and DT_END_ELLIPSIS is removed so DrawText does not cut it a second time.
    if (strText.Find(L'\\') >= 0)
    {
        pDC->DrawText(strText, rc, nFormat | DT_PATH_ELLIPSIS);
        return;
    }
    pDC->DrawText(MiddleEllipsis(pDC, strText, rc.Width()), rc, nFormat & ~DT_END_ELLIPSIS);
}

// Measures when bDraw is FALSE and returns the tab width. Draws when bDraw is TRUE and returns 0.
// A tab without a manager yields 0 either way.
int CZMRTabPaintManager::DrawTabItem(CDC* pDC, CZMRTabManagerItem* pItem, CRect rcItem, BOOL bDraw)
{
    CZMRTabManager* pManager = pItem->GetTabManager();
    // A tab out of its strip has no place to be drawn in, nor a width.
    if (!pManager)
        return 0;
    const int nPosition = pManager->GetPosition();
    // The rotated layout inverts the vertical test, so fonts and extents follow the text direction
    // rather than the strip side.
    BOOL bVertical = !IsHorizontalPosition(nPosition);
    if (m_nLayout == zmrTabLayoutRotated)
        bVertical = !bVertical;
    const BOOL bSelected = pItem->IsSelected();
    // Bold only for the selected tab of an active manager.
    const BOOL bBold = m_bBoldSelected && bSelected && pManager->IsActive();
    CZMRFontDC font(pDC, bBold ? GetBoldFont(bVertical) : GetFont(bVertical));

    CSize szIcon = m_szIcon;
    // Called with FALSE to learn whether there is an icon and how large it is. Nothing is drawn,
    // and szIcon may come back changed.
    const BOOL bIcon = pManager->DrawIcon(pDC, CPoint(0, 0), pItem, FALSE, szIcon);
    const int nIconExtent = bIcon ? (bVertical ? szIcon.cy : szIcon.cx) : 0;
    // The compressed layout shows a caption only on the selected tab.
    const BOOL bCaption = !(m_nLayout == zmrTabLayoutCompressed && !bSelected);

    // The item's own buttons that will show.
    CZMRTabManagerNavigateButtonArray& arrButtons = pItem->GetNavigateButtons();
    auto buttonShown = [&](CZMRTabManagerNavigateButton* pButton) {
        return pButton->GetVisibilityMode() == zmrTabNavigateButtonAlways
               || (pButton->GetVisibilityMode() == zmrTabNavigateButtonAutomatic && bSelected);
    };
    // The sum of the shown buttons' lengths along the text direction, plus a 3 px gap. It is
    // counted only when a caption shows, so a tab with a hidden caption reserves no room for
    // buttons.
    int nButtons = 0;
    if (bCaption)
    {
        for (INT_PTR i = 0; i < arrButtons.GetSize(); i++)
        {
            if (buttonShown(arrButtons[i]))
                nButtons += bVertical ? arrButtons[i]->GetSize().cy : arrButtons[i]->GetSize().cx;
        }
        if (nButtons > 0)
            nButtons += 3;
    }

    CString strCaption = pItem->GetCaption();
    // The same condition is repeated for every caption measured in the compressed layout below, so
    // measured and drawn captions match.
    if (m_bStripMnemonics || (m_bHidePrefixes && !m_bNoPrefix))
        CZMRDrawHelpers::RemoveMnemonicMarkers(strCaption);

    if (!bDraw)
    {
        // The fixed layout ignores content. A compressed unselected tab is its icon extent plus 8.
        int nWidth;
        if (m_nLayout == zmrTabLayoutFixed)
            nWidth = m_nFixedItemWidth;
        else if (m_nLayout == zmrTabLayoutCompressed && !bCaption)
            nWidth = nIconExtent + 8;
        else
        {
            int nText = 0;
            if (m_nLayout == zmrTabLayoutCompressed)
            {
                // A compressed selected tab is as wide as the widest caption in the manager, in
                // bold when the manager is active. Its width therefore does not depend on which
                // tab is selected.
                CZMRFontDC fontWidest(pDC, m_bBoldSelected && pManager->IsActive() ? GetBoldFont() : GetFont());
                for (int i = 0; i < pManager->GetItemCount(); i++)
                {
                    CString str = pManager->GetItem(i)->GetCaption();
                    if (m_bStripMnemonics || (m_bHidePrefixes && !m_bNoPrefix))
                        CZMRDrawHelpers::RemoveMnemonicMarkers(str);
                    nText = std::max(nText, CaptionExtent(pDC, str, GetTextFormat(TRUE)));
                }
            }
            else if (pItem->GetMarkupElement() && !bVertical)
                nText = CZMRStoredBounds::ClampLength(
                    MeasureMarkupTree(pItem->GetMarkupElement(), 0x7FFFFFFF, 0x7FFFFFFF).cx);
            else if (bVertical)
                nText = pDC->GetTextExtent(strCaption).cx;
            else
                nText = CaptionExtent(pDC, strCaption, GetTextFormat(TRUE));
            // The caption starts 2 px after the icon when drawn; without
            // them here every tab with an icon would cut its own caption.
            const int nIconGap = bIcon ? 2 : 0;
            // Example: a caption of 60, an icon of 16 with its 2 px gap, one 14 px button plus 3,
            // and margins of 4 and 4 give 60 + 16 + 2 + 17 + 8 = 103, before padding and the
            // minimum and maximum limits.
            nWidth = nText + nIconExtent + nIconGap + nButtons + m_rcTextMargins.left + m_rcTextMargins.right;
        }
        nWidth += m_rcItemPadding.left + m_rcItemPadding.right;
        // A limit of zero or less is off. The maximum is applied last, so it wins when the minimum
        // exceeds it.
        if (m_nMinItemWidth > 0)
            nWidth = std::max(nWidth, m_nMinItemWidth);
        if (m_nMaxItemWidth > 0)
            nWidth = std::min(nWidth, m_nMaxItemWidth);
        return nWidth;
    }

    m_pColorSet->SetTextColor(pDC, pItem);
    CRect rc = rcItem;
    if (nButtons > 0)
    {
        if (bVertical)
            rc.bottom -= 3;
        else
            rc.right -= 3;
        // Buttons are laid out from the end of the tab inward, last array entry first. Each is
        // centred across the text direction and takes its length off rc.
        for (INT_PTR i = arrButtons.GetSize() - 1; i >= 0; i--)
        {
            CZMRTabManagerNavigateButton* pButton = arrButtons[i];
            if (!buttonShown(pButton))
                continue;
            const CSize sz = pButton->GetSize();
            if (bVertical)
            {
                const int x = (rc.left + rc.right) / 2 - sz.cx / 2;
                pButton->SetRect(CRect(x, rc.bottom - sz.cy, x + sz.cx, rc.bottom));
                rc.bottom -= sz.cy;
            }
            else
            {
                const int y = (rc.top + rc.bottom) / 2 - sz.cy / 2;
                pButton->SetRect(CRect(rc.right - sz.cx, y, rc.right, y + sz.cy));
                rc.right -= sz.cx;
            }
            pButton->Draw(pDC);
        }
        // Set again after the buttons are drawn, so the caption uses the item's text colour.
        m_pColorSet->SetTextColor(pDC, pItem);
    }
    if (pItem->GetWidth() > pItem->GetContentWidth())
    {
        // When the tab is wider than its content, half the surplus goes on each side. A width of
        // 120 with content of 100 insets each end by 10 px.
        const int nHalf = (pItem->GetWidth() - pItem->GetContentWidth()) / 2;
        if (IsHorizontalPosition(nPosition))
            rc.DeflateRect(nHalf, 0);
        else
            rc.DeflateRect(0, nHalf);
    }

    // The content area: margins and padding, turned for vertical text.
    const BOOL bFlip = nPosition == zmrTabPositionBottom || nPosition == zmrTabPositionRight;
    const int nStart = m_rcTextMargins.left + m_rcItemPadding.left;
    const int nEnd = m_rcTextMargins.right + m_rcItemPadding.right;
    const int nTop = bFlip ? m_rcTextMargins.bottom + m_rcItemPadding.bottom : m_rcTextMargins.top + m_rcItemPadding.top;
    const int nBottom = bFlip ? m_rcTextMargins.top + m_rcItemPadding.top : m_rcTextMargins.bottom + m_rcItemPadding.bottom;
    CRect rcContent = rc;
    // Vertical text turns the margins: left and right take the top and bottom sums, and top and
    // bottom take the start and end sums.
    if (bVertical)
        rcContent.DeflateRect(nTop, nStart, nBottom, nEnd);
    else
        rcContent.DeflateRect(nStart, nTop, nEnd, nBottom);

    if (bIcon)
    {
        CPoint pt;
        if (bVertical)
        {
            pt = CPoint(rcContent.CenterPoint().x - szIcon.cx / 2, rcContent.top);
            // The icon is drawn only when it fits, but its size plus 2 px is taken off the content
            // area either way, matching the width measured above.
            if (szIcon.cy <= rcContent.Height())
                pManager->DrawIcon(pDC, pt, pItem, TRUE, szIcon);
            rcContent.top += szIcon.cy + 2;
        }
        else
        {
            pt = CPoint(rcContent.left, rcContent.CenterPoint().y - szIcon.cy / 2);
            if (szIcon.cx <= rcContent.Width())
                pManager->DrawIcon(pDC, pt, pItem, TRUE, szIcon);
            rcContent.left += szIcon.cx + 2;
        }
    }

    if (bCaption && !rcContent.IsRectEmpty())
    {
        if (bVertical)
        {
            // ExtTextOut does not process prefix characters, so the markers are removed unless
            // m_bNoPrefix is set.
            if (!m_bNoPrefix)
                CZMRDrawHelpers::RemoveMnemonicMarkers(strCaption);
            const int nRoom = rcContent.Height();
            CString strShown = strCaption;
            if (m_bMiddleEllipsis)
                strShown = MiddleEllipsis(pDC, strCaption, nRoom);
            else if (m_bEndEllipsis)
                strShown = EndEllipsis(pDC, strCaption, nRoom);
            const CSize szText = pDC->GetTextExtent(strShown);
            // The vertical font runs downward; its ascent faces the right.
            const int x = rcContent.CenterPoint().x + szText.cy / 2;
            // Clipped to the content area in case the cut text still overflows.
            pDC->ExtTextOut(x, rcContent.top, ETO_CLIPPED, rcContent, strShown, strShown.GetLength(), nullptr);
        }
        else if (pItem->GetMarkupElement())
        {
            CRect rcMarkup = rcContent;
            SetMarkupDefaults(pManager->GetMarkupContext(), (HFONT)pDC->GetCurrentFont()->GetSafeHandle(),
                              pDC->GetTextColor());
            // With DT_VCENTER the markup is measured at the content width, and its rectangle is
            // centred vertically on the measured height.
            if (m_nTextFormat & DT_VCENTER)
            {
                const CSize sz = CZMRStoredBounds::ClampSize(
                    MeasureMarkupTree(pItem->GetMarkupElement(), rcMarkup.Width(), 0x7FFFFFFF));
                rcMarkup.top = (rcContent.top + rcContent.bottom - sz.cy) / 2;
                rcMarkup.bottom = rcMarkup.top + sz.cy;
            }
            DrawMarkupTree(pItem->GetMarkupElement(), pDC->GetSafeHdc(), rcMarkup);
        }
        else if (m_bMiddleEllipsis)
            DrawTextPathEllipsis(pDC, strCaption, rcContent, GetTextFormat(FALSE));
        else
            pDC->DrawText(strCaption, rcContent, GetTextFormat(FALSE));
    }

    // The focus mark uses the whole item rectangle rather than the content area. It appears only
    // on the selected tab while the manager has keyboard focus.
    if (bSelected && pManager->IsKeyboardFocused())
        DrawFocusRect(pDC, pItem, rcItem);
    return 0;
}
