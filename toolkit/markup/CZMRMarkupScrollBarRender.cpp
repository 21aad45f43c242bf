// The scroll bar's drawing: arrows, page areas and thumb, with the
// "SCROLLBAR" visual style when it is active, else with the classic frame
// controls and the system's scroll bar brush.
#include "CZMRMarkupDrawingContext.h"
#include "CZMRMarkupScrollBar.h"
#include "CZMRWinThemeWrapper.h"

namespace
{
// Parts of the visual style.
const int partArrow = 1;
const int partThumbHorizontal = 2;
const int partThumbVertical = 3;
const int partFirstPageHorizontal = 4;
const int partSecondPageHorizontal = 5;
const int partFirstPageVertical = 6;
const int partSecondPageVertical = 7;
const int partGripperHorizontal = 8;
const int partGripperVertical = 9;
// A thumb longer than this shows its gripper.
const int nGripperMinimum = 13;

// Builds a rectangle from a span along the bar and the bar's extent across it; on a vertical bar
// the span runs down y, so across 0..17 and along 0..17 give CRect(0, 0, 17, 17).
CRect AlongRect(const CZMRMarkupScrollBar::GEOMETRY& g, int nStart, int nEnd)
{
    if (g.bVertical)
        return CRect(g.nAcrossStart, nStart, g.nAcrossEnd, nEnd);
    return CRect(nStart, g.nAcrossStart, nEnd, g.nAcrossEnd);
}
}

void CZMRMarkupScrollBar::OnRender(CZMRMarkupDrawingContext* pDC)
{
    const GEOMETRY& g = m_geometry;
    // A bar with no thickness across draws nothing.
    if (g.nAcrossEnd <= g.nAcrossStart)
        return;
    const HDC hDC = pDC->GetOutputDC();
    const BOOL bTracking = m_pTracking != nullptr;
    // A part shows pressed only while tracking, and only when the drag is on or the pointer is
    // inside it; it shows hot only when not tracking, so no part is both hot and pressed.
    const int nPressed = bTracking && (m_pTracking->bDragging || m_pTracking->bInside) ? g.nHotPart : hitNone;
    const int nHot = bTracking ? hitNone : g.nHotPart;
    const BOOL bEnabled = IsScrollable();

    CRect rcFirstArrow = AlongRect(g, g.nAlongStart, g.nUpArrowEnd);
    CRect rcSecondArrow = AlongRect(g, g.nDownArrowStart, g.nAlongEnd);
    CRect rcTrack = AlongRect(g, g.nUpArrowEnd, g.nDownArrowStart);
    CRect rcFirstPage = AlongRect(g, g.nTrackStart, g.nThumbStart);
    CRect rcThumb = AlongRect(g, g.nThumbStart, g.nThumbEnd);
    CRect rcSecondPage = AlongRect(g, g.nThumbEnd, g.nDownArrowStart);
    // When the bar cannot scroll, or the thumb would run past the second arrow, the thumb and
    // first page collapse to empty at the track's start and the second page takes the whole track,
    // so the track is drawn as one page area with no thumb.
    if (!bEnabled || g.nThumbEnd > g.nDownArrowStart)
    {
        rcThumb = AlongRect(g, g.nTrackStart, g.nTrackStart);
        rcFirstPage = rcThumb;
        rcSecondPage = rcTrack;
    }
    // What is drawn ends past the clip box (a bar of a saturated length has
    // areas longer than the platform's drawing takes); the checks below
    // still see the areas' own sizes.
    auto shown = [pDC](const CRect& rc) { return pDC->BoundToClip(rc); };

    CZMRWinThemeWrapper theme;
    theme.OpenThemeData(nullptr, L"SCROLLBAR");
    // Themed path: each area is drawn with its own part and the state of its hit code.
    if (theme.IsThemeOpenAndActive())
    {
        // Normal, hot, pressed and disabled by the area's hit code.
        auto state = [&](int nCode) { return !bEnabled ? 4 : nPressed == nCode ? 3 : nHot == nCode ? 2 : 1; };
        const int nFirstArrowBase = g.bVertical ? 0 : 8;
        theme.DrawThemeBackground(hDC, partArrow, nFirstArrowBase + state(hitLineUp), shown(rcFirstArrow), nullptr);
        theme.DrawThemeBackground(hDC, partArrow, nFirstArrowBase + 4 + state(hitLineDown), shown(rcSecondArrow), nullptr);
        // With no room between the arrows, only the arrows are drawn.
        if (rcTrack.IsRectEmpty())
            return;
        if (!rcFirstPage.IsRectEmpty())
        {
            theme.DrawThemeBackground(hDC, g.bVertical ? partFirstPageVertical : partFirstPageHorizontal,
                                      state(hitPageUp), shown(rcFirstPage), nullptr);
        }
        if (!rcThumb.IsRectEmpty())
        {
            theme.DrawThemeBackground(hDC, g.bVertical ? partThumbVertical : partThumbHorizontal, state(hitThumb),
                                      shown(rcThumb), nullptr);
            // The gripper is drawn over the thumb's own rectangle, and only when the thumb is
            // longer than nGripperMinimum along the bar.
            if ((g.bVertical ? rcThumb.Height() : rcThumb.Width()) > nGripperMinimum)
            {
                theme.DrawThemeBackground(hDC, g.bVertical ? partGripperVertical : partGripperHorizontal,
                                          state(hitThumb), shown(rcThumb), nullptr);
            }
        }
        if (!rcSecondPage.IsRectEmpty())
        {
            theme.DrawThemeBackground(hDC, g.bVertical ? partSecondPageVertical : partSecondPageHorizontal,
                                      state(hitPageDown), shown(rcSecondPage), nullptr);
        }
        return;
    }

    // Classic path: the arrows are frame controls, and a pressed arrow gets the pushed look.
    const UINT nDisabled = bEnabled ? 0 : DFCS_INACTIVE;
    ::DrawFrameControl(hDC, shown(rcFirstArrow), DFC_SCROLL,
                       (g.bVertical ? DFCS_SCROLLUP : DFCS_SCROLLLEFT) | (nPressed == hitLineUp ? DFCS_PUSHED : 0) |
                           nDisabled);
    ::DrawFrameControl(hDC, shown(rcSecondArrow), DFC_SCROLL,
                       (g.bVertical ? DFCS_SCROLLDOWN : DFCS_SCROLLRIGHT) |
                           (nPressed == hitLineDown ? DFCS_PUSHED : 0) | nDisabled);

    // Colours are set before the track brush is fetched and filled, so that a monochrome pattern
    // brush takes them; both are restored right after the fill.
    const COLORREF clrOldBack = ::SetBkColor(hDC, ::GetSysColor(COLOR_BTNHIGHLIGHT));
    const COLORREF clrOldText = ::SetTextColor(hDC, ::GetSysColor(COLOR_BTNFACE));
    // Asks the desktop window for the scroll bar brush; if it answers null, the system scroll bar
    // brush is used.
    HBRUSH hTrack = reinterpret_cast<HBRUSH>(::SendMessageW(::GetDesktopWindow(), WM_CTLCOLORSCROLLBAR,
                                                            reinterpret_cast<WPARAM>(hDC),
                                                            reinterpret_cast<LPARAM>(::GetDesktopWindow())));
    ::FillRect(hDC, shown(rcTrack), hTrack ? hTrack : ::GetSysColorBrush(COLOR_SCROLLBAR));
    ::SetBkColor(hDC, clrOldBack);
    ::SetTextColor(hDC, clrOldText);
    // A pressed page area is shown by inverting its part of the filled track.
    if (nPressed == hitPageUp)
        ::InvertRect(hDC, shown(rcFirstPage));
    if (!rcTrack.IsRectEmpty() && !rcThumb.IsRectEmpty())
    {
        // The thumb is drawn on a copy of its shown rectangle, because BF_ADJUST shrinks the
        // rectangle it is given.
        CRect rcShownThumb = shown(rcThumb);
        ::FillRect(hDC, rcShownThumb, ::GetSysColorBrush(COLOR_BTNFACE));
        ::DrawEdge(hDC, rcShownThumb, EDGE_RAISED, BF_RECT | BF_ADJUST);
    }
    // The second page is inverted after the thumb; it starts at the thumb's end, so the thumb is
    // left as drawn.
    if (nPressed == hitPageDown)
        ::InvertRect(hDC, shown(rcSecondPage));
}
