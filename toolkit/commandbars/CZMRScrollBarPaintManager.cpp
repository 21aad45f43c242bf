/*
 * Paints scroll bars embedded in controls from the layout record of a CZMRScrollBase. GetParts
 * turns the record's pixel positions and tracking state into rectangles plus pressed, hot and
 * enabled flags, and DrawScrollBar paints those parts. It uses the "SCROLLBAR" visual-style theme
 * for style 3 when that theme is active, and classic GDI drawing otherwise: flat 3D rectangles
 * with Marlett glyphs for style 2, frame controls and raised edges for any other style. Metrics
 * are read at construction and again in RefreshMetrics, which is also the only place the theme is
 * opened; the destructor closes it.
 */
#include "CZMRScrollBarPaintManager.h"
#include "CZMRColorManager.h"
#include "CZMRScrollBase.h"
#include <vssym32.h>
#include <algorithm>

CZMRScrollBarPaintManager::CZMRScrollBarPaintManager(CZMRPaintManager* pPaintManager)
    : m_nThumbSize(0), m_pPaintManager(pPaintManager)
{
    // The theme is not opened here, so until RefreshMetrics runs, DrawScrollBar takes the classic
    // path; m_nThumbSize 0 leaves the thumb sized from the page.
    ReadSystemMetrics();
}

CZMRScrollBarPaintManager::~CZMRScrollBarPaintManager()
{
    m_themeScrollBar.CloseThemeData();
}

void CZMRScrollBarPaintManager::ReadSystemMetrics()
{
    // Derived managers may overwrite these after calling the base, as the slider does for the
    // horizontal pair.
    m_cxHScroll = ::GetSystemMetrics(SM_CXHSCROLL);
    m_cyHScroll = ::GetSystemMetrics(SM_CYHSCROLL);
    m_cyVScroll = ::GetSystemMetrics(SM_CYVSCROLL);
    m_cxVScroll = ::GetSystemMetrics(SM_CXVSCROLL);
}

void CZMRScrollBarPaintManager::RefreshMetrics()
{
    ReadSystemMetrics();
    // The theme is opened without a window; each refresh opens it again so a changed system theme
    // is picked up.
    m_themeScrollBar.OpenThemeData(nullptr, L"SCROLLBAR");
}

// Static, so it reads only the scroll base's layout and tracking records and keeps no state of its
// own.
CZMRScrollBarPaintManager::CParts CZMRScrollBarPaintManager::GetParts(CZMRScrollBase* pScrollBar)
{
    const CZMRScrollBase::SCROLLBARPOSINFO* pSBInfo = pScrollBar->GetScrollBarPosInfo();
    const CZMRScrollBase::SCROLLBARTRACKINFO* pTrack = pScrollBar->GetScrollBarTrackInfo();
    CParts parts;
    // 0 matches no hit code (they start at 60), so nothing is drawn pressed or hot by default.
    parts.nPressed = 0;
    parts.nHot = 0;
    // While the tracking loop runs, the held part shows pressed only while the thumb is dragged or
    // the pointer is inside the part, and nothing shows hot.
    if (pTrack)
    {
        // Pressed while dragging or while the pointer is on the held part.
        if (pTrack->fTrackThumb || pTrack->fHitOld)
            parts.nPressed = pSBInfo->ht;
    }
    else
    {
        // Outside tracking, the last hit-test result is drawn hot.
        parts.nHot = pSBInfo->ht;
    }
    // Enabled only when the range exceeds the page: nMin 0, nMax 99, nPage 100 gives 0 (disabled);
    // nPage 50 gives 50 (enabled).
    parts.bEnabled = pSBInfo->nMax - pSBInfo->nPage - pSBInfo->nMin + 1 > 0 && pScrollBar->IsScrollBarEnabled();

    // Coordinates along the bar become y for a vertical bar and x for a horizontal one;
    // pxLeft/pxRight give the cross-axis edges.
    auto part = [pSBInfo](int nFrom, int nTo) {
        return pSBInfo->fVert ? CRect(pSBInfo->pxLeft, nFrom, pSBInfo->pxRight, nTo)
                              : CRect(nFrom, pSBInfo->pxLeft, nTo, pSBInfo->pxRight);
    };
    parts.rcArrowFirst = part(pSBInfo->pxTop, pSBInfo->pxUpArrow);
    // The second arrow stops where the owner's extra button begins (pxPopup > 0), else at the
    // bar's end.
    parts.rcArrowSecond = part(pSBInfo->pxDownArrow, pSBInfo->pxPopup > 0 ? pSBInfo->pxPopup : pSBInfo->pxBottom);
    parts.rcTrack = part(pSBInfo->pxUpArrow, pSBInfo->pxDownArrow);
    // When disabled, or when the thumb runs past the second arrow, the whole track counts as the
    // after-thumb page area with no thumb.
    if (!parts.bEnabled || pSBInfo->pxThumbBottom > pSBInfo->pxDownArrow)
    {
        parts.rcPageBefore.SetRectEmpty();
        parts.rcThumb.SetRectEmpty();
        parts.rcPageAfter = parts.rcTrack;
    }
    else
    {
        parts.rcPageBefore = part(pSBInfo->pxUpArrow, pSBInfo->pxThumbTop);
        parts.rcThumb = part(pSBInfo->pxThumbTop, pSBInfo->pxThumbBottom);
        parts.rcPageAfter = part(pSBInfo->pxThumbBottom, pSBInfo->pxDownArrow);
    }
    return parts;
}

// For a 16x16 button, m is 16, so the font is 12 px tall and the glyph starts 2 px in from the
// left and top.
void CZMRScrollBarPaintManager::DrawArrowGlyph(CDC* pDC, CRect rc, BOOL bHorz, BOOL bFirst, BOOL bEnabled)
{
    const int m = std::min(rc.Width(), rc.Height());
    if (m < 6)
        return;
    CFont font;
    font.CreateFont(m - 4, 0, 0, 0, FW_NORMAL, 0, 0, 0, SYMBOL_CHARSET, 0, 0, 0, 0, L"MARLETT");
    CFont* pOldFont = pDC->SelectObject(&font);
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    const COLORREF clrOld =
        pDC->SetTextColor(bEnabled ? RGB(0, 0, 0) : GetColorManager()->GetColor(COLOR_BTNSHADOW));
    const LPCWSTR lpszGlyph = bHorz ? (bFirst ? L"3" : L"4") : (bFirst ? L"5" : L"6");
    pDC->TextOut((rc.Width() - m) / 2 + rc.left + 2, (rc.Height() - m) / 2 + rc.top + 2, lpszGlyph, 1);
    // Restoring the old font releases the local CFont from the DC before its destructor deletes
    // it.
    pDC->SetTextColor(clrOld);
    pDC->SetBkMode(nOldMode);
    pDC->SelectObject(pOldFont);
}

void CZMRScrollBarPaintManager::DrawScrollBar(CDC* pDC, CZMRScrollBase* pScrollBar)
{
    const CZMRScrollBase::SCROLLBARPOSINFO* pSBInfo = pScrollBar->GetScrollBarPosInfo();
    // A bar with no thickness across is not drawn.
    if (pSBInfo->pxRight - pSBInfo->pxLeft < 1)
        return;
    const CParts parts = GetParts(pScrollBar);
    const BOOL bHorz = !pSBInfo->fVert;
    const int nStyle = pScrollBar->GetScrollBarStyle();
    const HDC hDC = pDC->GetSafeHdc();

    // Only style 3 uses the theme; styles 2 and 5, and style 3 without an active theme, fall
    // through to the classic code below.
    if (nStyle == 3 && m_themeScrollBar.IsThemeOpenAndActive())
    {
        // Arrow states: up 1-4, down 5-8, left 9-12, right 13-16.
        auto arrowState = [&](int nHit, int nBase) {
            // Offsets from the NORMAL state follow the theme's order (normal, hot, pressed,
            // disabled): a pressed left arrow is ABS_LEFTNORMAL + 2.
            if (!parts.bEnabled)
                return nBase + 3;
            if (parts.nPressed == nHit)
                return nBase + 2;
            if (parts.nHot == nHit)
                return nBase + 1;
            return nBase;
        };
        m_themeScrollBar.DrawThemeBackground(hDC, SBP_ARROWBTN,
                                             arrowState(zmrHitScrollUp, bHorz ? ABS_LEFTNORMAL : ABS_UPNORMAL),
                                             parts.rcArrowFirst, nullptr);
        m_themeScrollBar.DrawThemeBackground(hDC, SBP_ARROWBTN,
                                             arrowState(zmrHitScrollDown, bHorz ? ABS_RIGHTNORMAL : ABS_DOWNNORMAL),
                                             parts.rcArrowSecond, nullptr);
        // With no track, only the arrows are drawn.
        if (parts.rcTrack.IsRectEmpty())
            return;
        // The values 1 to 4 are the normal, hot, pressed and disabled states of the track and
        // thumb parts.
        auto state = [&](int nHit) {
            if (!parts.bEnabled)
                return 4;
            if (parts.nPressed == nHit)
                return 3;
            if (parts.nHot == nHit)
                return 2;
            return 1;
        };
        // The area before the thumb uses the theme's lower-track part and the area after it the
        // upper-track part.
        const int nPageBefore = bHorz ? SBP_LOWERTRACKHORZ : SBP_LOWERTRACKVERT;
        const int nPageAfter = bHorz ? SBP_UPPERTRACKHORZ : SBP_UPPERTRACKVERT;
        if (!parts.rcPageBefore.IsRectEmpty())
            m_themeScrollBar.DrawThemeBackground(hDC, nPageBefore, state(zmrHitScrollPageUp), parts.rcPageBefore,
                                                 nullptr);
        if (!parts.rcThumb.IsRectEmpty())
        {
            const int nThumbState = state(zmrHitScrollThumb);
            m_themeScrollBar.DrawThemeBackground(hDC, bHorz ? SBP_THUMBBTNHORZ : SBP_THUMBBTNVERT, nThumbState,
                                                 parts.rcThumb, nullptr);
            const int cpxThumb = bHorz ? parts.rcThumb.Width() : parts.rcThumb.Height();
            // The gripper is added only for a thumb longer than 13 px along the bar: 13 px gets
            // none, 14 px gets one.
            if (cpxThumb > 13)
                m_themeScrollBar.DrawThemeBackground(hDC, bHorz ? SBP_GRIPPERHORZ : SBP_GRIPPERVERT, nThumbState,
                                                     parts.rcThumb, nullptr);
        }
        if (!parts.rcPageAfter.IsRectEmpty())
            m_themeScrollBar.DrawThemeBackground(hDC, nPageAfter, state(zmrHitScrollPageDown), parts.rcPageAfter,
                                                 nullptr);
        return;
    }

    // Classic drawing: arrows, the track fill, inverted pressed page areas and the thumb.
    CZMRColorManager* pColors = GetColorManager();
    const COLORREF clrFace = pColors->GetColor(COLOR_BTNFACE);
    const COLORREF clrShadow = pColors->GetColor(COLOR_BTNSHADOW);
    const COLORREF clrLight = pColors->GetColor(COLOR_BTNHIGHLIGHT);
    const CRect rcArrows[2] = {parts.rcArrowFirst, parts.rcArrowSecond};
    const int nArrowHits[2] = {zmrHitScrollUp, zmrHitScrollDown};
    for (int i = 0; i < 2; i++)
    {
        const BOOL bPressed = parts.nPressed == nArrowHits[i];
        // Style 2 swaps the 3D edge colours to sink a pressed button, but only while enabled.
        if (nStyle == 2)
        {
            pDC->FillSolidRect(rcArrows[i], clrFace);
            if (bPressed && parts.bEnabled)
                pDC->Draw3dRect(rcArrows[i], clrShadow, clrLight);
            else
                pDC->Draw3dRect(rcArrows[i], clrLight, clrShadow);
            DrawArrowGlyph(pDC, rcArrows[i], bHorz, i == 0, parts.bEnabled);
        }
        else
        {
            const UINT nKind = bHorz ? (i == 0 ? DFCS_SCROLLLEFT : DFCS_SCROLLRIGHT)
                                     : (i == 0 ? DFCS_SCROLLUP : DFCS_SCROLLDOWN);
            // A copy is passed because DrawFrameControl takes a non-const rectangle.
            CRect rcArrow = rcArrows[i];
            ::DrawFrameControl(hDC, rcArrow, DFC_SCROLL,
                               nKind | (bPressed ? DFCS_PUSHED : 0) | (parts.bEnabled ? 0 : DFCS_INACTIVE));
        }
    }

    // The track in the window's scroll-bar brush.
    CWnd* pWnd = pScrollBar->GetScrollParentWindow();
    const HWND hWnd = pWnd ? pWnd->GetSafeHwnd() : nullptr;
    // The brush comes from the parent window's default WM_CTLCOLORSCROLLBAR handling; without a
    // window or a brush, the system scroll-bar brush is used.
    HBRUSH hBrush = hWnd ? reinterpret_cast<HBRUSH>(::DefWindowProc(hWnd, WM_CTLCOLORSCROLLBAR, WPARAM(hDC),
                                                                    LPARAM(hWnd)))
                         : nullptr;
    if (!hBrush)
        hBrush = ::GetSysColorBrush(COLOR_SCROLLBAR);
    ::FillRect(hDC, parts.rcTrack, hBrush);
    // A pressed page area is shown by inverting its fill; nPressed is non-zero only during
    // tracking.
    if (parts.nPressed == zmrHitScrollPageUp && !parts.rcPageBefore.IsRectEmpty())
        pDC->InvertRect(parts.rcPageBefore);
    // Drawn after the track fill so the thumb covers it; style 2 uses a flat 3D rectangle, other
    // styles a raised edge.
    if (!parts.rcTrack.IsRectEmpty() && !parts.rcThumb.IsRectEmpty())
    {
        pDC->FillSolidRect(parts.rcThumb, clrFace);
        if (nStyle == 2)
            pDC->Draw3dRect(parts.rcThumb, clrLight, clrShadow);
        else
        {
            // DrawEdge takes a non-const rectangle, so a copy is passed.
            CRect rcThumb = parts.rcThumb;
            ::DrawEdge(hDC, rcThumb, EDGE_RAISED, BF_RECT);
        }
    }
    if (parts.nPressed == zmrHitScrollPageDown && !parts.rcPageAfter.IsRectEmpty())
        pDC->InvertRect(parts.rcPageAfter);
}
