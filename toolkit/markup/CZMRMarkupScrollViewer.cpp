/*
 * Scrolls a single content inside the control's box, with a vertical bar, a horizontal bar and a
 * corner gripper that are created as logical children on demand and released when no longer
 * needed. Measure picks the bars needed from the two visibility properties and the content's
 * desired size. Arrange then clamps the offsets, gives each bar scroll info with the viewport as
 * its page, and places the content shifted by the offsets. Scroll, the wheel and SetOffset clamp
 * an offset to the bar's range and invalidate arrange, so the next arrange moves the content.
 * Visual children run content, vertical bar, horizontal bar, gripper, skipping any that are
 * absent.
 */
#include "CZMRMarkupScrollViewer.h"
#include "CZMRMarkupBool.h"
#include "CZMRMarkupContext.h"
#include "CZMRMarkupDependencyProperty.h"
#include "CZMRMarkupEnum.h"
#include "CZMRMarkupMouseEventArgs.h"
#include "CZMRMarkupScrollBar.h"
#include "CZMRMarkupScrollBarGripper.h"
#include "CZMRMarkupType.h"
#include "ZMRMarkupConverters.h"

#include <algorithm>

IMPLEMENT_MARKUPCLASS(CZMRMarkupScrollViewer)

namespace
{
// Empties a part's slot and releases the part.
template <class T>
void ReleasePart(T*& pPart)
{
    if (!pPart)
        return;
    // The slot is emptied before the part is detached and released, so the member never holds a
    // released pointer.
    T* pOld = pPart;
    pPart = nullptr;
    pOld->SetLogicalParent(nullptr);
    pOld->Release();
}
}

CZMRMarkupDependencyProperty* CZMRMarkupScrollViewer::m_pVerticalScrollBarVisibilityProperty = nullptr;
CZMRMarkupDependencyProperty* CZMRMarkupScrollViewer::m_pHorizontalScrollBarVisibilityProperty = nullptr;

void AFXAPI CZMRMarkupScrollViewer::RegisterMarkupProperties()
{
    CZMRMarkupType* pOwner = CZMRMarkupScrollViewer::GetMarkupType();
    CZMRMarkupType* pEnum = CZMRMarkupEnum::GetMarkupType();
    const DWORD dwMeasure = CZMRMarkupPropertyMetadata::flagAffectsMeasure;
    // Neither visibility property has a default value, so GetScrollBarVisibility's fallback
    // decides when it is unset; a change forces a new measure.
    m_pVerticalScrollBarVisibilityProperty = CZMRMarkupDependencyProperty::Register(
        L"VerticalScrollBarVisibility", pEnum, pOwner,
        new CZMRMarkupPropertyMetadata(nullptr, &ConvertScrollBarVisibility, dwMeasure));
    m_pHorizontalScrollBarVisibilityProperty = CZMRMarkupDependencyProperty::Register(
        L"HorizontalScrollBarVisibility", pEnum, pOwner,
        new CZMRMarkupPropertyMetadata(nullptr, &ConvertScrollBarVisibility, dwMeasure));
}

CZMRMarkupScrollViewer::CZMRMarkupScrollViewer()
    : m_pVerticalScrollBar(nullptr), m_pHorizontalScrollBar(nullptr), m_pGripper(nullptr), m_nHorizontalOffset(0),
      m_nVerticalOffset(0)
{
    // Clipping is on by default, so content shifted by the offsets draws only inside the viewer.
    SetNewValue(m_pClipToBoundsProperty, CZMRMarkupBool::CreateTrueValue());
}

CZMRMarkupScrollViewer::~CZMRMarkupScrollViewer()
{
    ReleasePart(m_pVerticalScrollBar);
    ReleasePart(m_pHorizontalScrollBar);
    ReleasePart(m_pGripper);
}

int CZMRMarkupScrollViewer::GetScrollBarVisibility(int nOrientation) const
{
    CZMRMarkupEnum* pValue = MarkupCast<CZMRMarkupEnum>(GetValue(
        nOrientation == orientationVertical ? m_pVerticalScrollBarVisibilityProperty
                                            : m_pHorizontalScrollBarVisibilityProperty));
    if (pValue)
        return pValue->GetValue();
    // When unset, the vertical bar is visible and the horizontal bar is disabled.
    return nOrientation == orientationVertical ? visibilityVisible : visibilityDisabled;
}

CZMRMarkupScrollBar* CZMRMarkupScrollViewer::GetScrollBar(int nOrientation) const
{
    return nOrientation == orientationVertical ? m_pVerticalScrollBar : m_pHorizontalScrollBar;
}

int CZMRMarkupScrollViewer::GetVisualChildrenCount() const
{
    return CZMRMarkupContentControl::GetVisualChildrenCount() + (m_pVerticalScrollBar ? 1 : 0) +
           (m_pHorizontalScrollBar ? 1 : 0) + (m_pGripper ? 1 : 0);
}

CZMRMarkupVisual* CZMRMarkupScrollViewer::GetVisualChild(int nIndex) const
{
    // The order must match GetVisualChildrenCount. nIndex counts down only on children that are
    // present, so with no vertical bar, index 1 is the horizontal bar.
    CZMRMarkupVisual* children[] = {GetContent(), m_pVerticalScrollBar, m_pHorizontalScrollBar, m_pGripper};
    for (CZMRMarkupVisual* pChild : children)
    {
        if (pChild && nIndex-- == 0)
            return pChild;
    }
    return nullptr;
}

CZMRMarkupUIElement* CZMRMarkupScrollViewer::CreatePart(CZMRMarkupType* pType)
{
    // Created through the markup context when there is one, else by the type itself; the viewer
    // becomes the part's logical parent.
    CZMRMarkupUIElement* pPart = static_cast<CZMRMarkupUIElement*>(
        m_pMarkupContext ? m_pMarkupContext->CreateMarkupObject(pType) : pType->CreateObject());
    pPart->SetLogicalParent(this);
    return pPart;
}


CZMRMarkupScrollBar* CZMRMarkupScrollViewer::EnsureScrollBar(int nOrientation)
{
    // A reference to the member slot, so a new bar is stored straight into it.
    CZMRMarkupScrollBar*& pBar = nOrientation == orientationVertical ? m_pVerticalScrollBar : m_pHorizontalScrollBar;
    if (!pBar)
    {
        pBar = static_cast<CZMRMarkupScrollBar*>(CreatePart(CZMRMarkupScrollBar::GetMarkupType()));
        pBar->SetOrientation(nOrientation == orientationVertical ? CZMRMarkupScrollBar::orientationVertical
                                                                 : CZMRMarkupScrollBar::orientationHorizontal);
    }
    return pBar;
}

void CZMRMarkupScrollViewer::RemoveScrollBar(int nOrientation)
{
    // Dropping a bar resets its offset to 0, so content is never left scrolled with no bar to
    // scroll it back.
    if (nOrientation == orientationVertical)
    {
        ReleasePart(m_pVerticalScrollBar);
        m_nVerticalOffset = 0;
    }
    else
    {
        ReleasePart(m_pHorizontalScrollBar);
        m_nHorizontalOffset = 0;
    }
}

void CZMRMarkupScrollViewer::SetGripper(BOOL bShow)
{
    if (bShow && !m_pGripper)
        m_pGripper = static_cast<CZMRMarkupScrollBarGripper*>(CreatePart(CZMRMarkupScrollBarGripper::GetMarkupType()));
    else if (!bShow)
        ReleasePart(m_pGripper);
}

CSize CZMRMarkupScrollViewer::MeasureOverride(CZMRMarkupDrawingContext* pDC, int nAvailableWidth,
                                              int nAvailableHeight)
{
    CZMRMarkupUIElement* pContent = GetContent();
    if (!pContent)
        return CSize(0, 0);
    const int W = nAvailableWidth;
    const int H = nAvailableHeight;
    const int nVertical = GetScrollBarVisibility(orientationVertical);
    const int nHorizontal = GetScrollBarVisibility(orientationHorizontal);
    // A disabled horizontal bar bounds the content's width by the available width; otherwise the
    // width is unbounded so the content can grow wider than the viewer.
    int cw = nHorizontal == visibilityDisabled ? W : lengthUnbounded;
    int ch = H;
    int vw = 0;
    int hh = 0;

    BOOL bVertical = nVertical == visibilityVisible;
    // Auto: the content is measured first to see whether it is taller than the available height.
    if (nVertical == visibilityAuto)
    {
        pContent->Measure(pDC, cw, lengthUnbounded);
        bVertical = pContent->GetDesiredSize().cy > H;
    }
    if (nVertical == visibilityDisabled || !bVertical)
    {
        // With no vertical bar under Auto the content already fits, so its height is left
        // unbounded; a disabled bar keeps it bounded to H.
        if (nVertical != visibilityDisabled)
            ch = lengthUnbounded;
        RemoveScrollBar(orientationVertical);
    }
    else
    {
        CZMRMarkupScrollBar* pBar = EnsureScrollBar(orientationVertical);
        pBar->Measure(pDC, W, H);
        vw = pBar->GetDesiredSize().cx;
        // The bar's width comes off a bounded content width, floored at 0; the content's height
        // becomes unbounded because it now scrolls vertically.
        if (!IsUnbounded(cw))
            cw = std::max(cw - vw, 0);
        ch = lengthUnbounded;
    }

    BOOL bHorizontal = nHorizontal == visibilityVisible;
    if (nHorizontal == visibilityAuto)
    {
        pContent->Measure(pDC, cw, ch);
        // The vertical bar is settled first and its width is counted here; a horizontal bar
        // appearing never revisits the vertical choice.
        bHorizontal = pContent->GetDesiredSize().cx > SubtractLength(W, vw);
    }
    if (bHorizontal)
    {
        CZMRMarkupScrollBar* pBar = EnsureScrollBar(orientationHorizontal);
        pBar->Measure(pDC, W, H);
        hh = pBar->GetDesiredSize().cy;
        // ch is bounded here only when there is no vertical bar, so only then does the horizontal
        // bar's height come off it.
        if (!IsUnbounded(ch))
            ch = std::max(ch - hh, 0);
    }
    else
        RemoveScrollBar(orientationHorizontal);

    SetGripper(m_pVerticalScrollBar && m_pHorizontalScrollBar);

    pContent->Measure(pDC, cw, ch);
    const CSize szContent = pContent->GetDesiredSize();
    // The desired size is the bars plus the content, capped at the available size: W 200, vw 17
    // and content 300 wide give min(200, 317) = 200.
    return CSize(std::min(W, AddLengths(vw, szContent.cx)), std::min(H, AddLengths(hh, szContent.cy)));
}

CSize CZMRMarkupScrollViewer::ArrangeOverride(int nFinalWidth, int nFinalHeight)
{
    CZMRMarkupUIElement* pContent = GetContent();
    if (!pContent)
        return CSize(nFinalWidth, nFinalHeight);
    const int W = nFinalWidth;
    const int H = nFinalHeight;
    const int nBarWidth = m_pVerticalScrollBar ? m_pVerticalScrollBar->GetDesiredSize().cx : 0;
    const int nBarHeight = m_pHorizontalScrollBar ? m_pHorizontalScrollBar->GetDesiredSize().cy : 0;
    // The viewport is the final size less each bar's thickness, floored at 0.
    const int vw = std::max(W - nBarWidth, 0);
    const int vh = std::max(H - nBarHeight, 0);
    const CSize szContent = pContent->GetDesiredSize();

    if (m_pVerticalScrollBar)
    {
        // If the content has shrunk so that the view would run past its end, the offset is pulled
        // back: content 500, viewport 200 and offset 400 give 600 > 500, so the offset becomes
        // 300.
        if (m_nVerticalOffset > 0 && szContent.cy < vh + m_nVerticalOffset)
            m_nVerticalOffset = std::max<int>(szContent.cy - vh, 0);
        // Range 0..height-1, page is the viewport and position is the offset; GetMaxOffset reads
        // these back.
        SCROLLINFO si = {sizeof(SCROLLINFO), SIF_ALL, 0, szContent.cy - 1, static_cast<UINT>(vh), m_nVerticalOffset, 0};
        m_pVerticalScrollBar->SetScrollInfo(si);
        // The vertical bar runs down the right edge only as far as the viewport, which leaves the
        // corner for the gripper.
        m_pVerticalScrollBar->Arrange(CRect(W - nBarWidth, 0, W, vh));
    }
    if (m_pHorizontalScrollBar)
    {
        if (m_nHorizontalOffset > 0 && szContent.cx < vw + m_nHorizontalOffset)
            m_nHorizontalOffset = std::max<int>(szContent.cx - vw, 0);
        SCROLLINFO si = {sizeof(SCROLLINFO), SIF_ALL, 0, szContent.cx - 1, static_cast<UINT>(vw),
                         m_nHorizontalOffset, 0};
        m_pHorizontalScrollBar->SetScrollInfo(si);
        m_pHorizontalScrollBar->Arrange(CRect(0, H - nBarHeight, vw, H));
    }
    if (m_pGripper)
        m_pGripper->Arrange(CRect(W - nBarWidth, H - nBarHeight, W, H));

    // The content gets at least the viewport's size and is moved up and left by the offsets.
    CRect rcContent(0, 0, std::max<int>(szContent.cx, vw), std::max<int>(szContent.cy, vh));
    rcContent.OffsetRect(-m_nHorizontalOffset, -m_nVerticalOffset);
    pContent->Arrange(rcContent);
    return CSize(W, H);
}

int CZMRMarkupScrollViewer::GetOffset(int nOrientation) const
{
    return nOrientation == orientationVertical ? m_nVerticalOffset : m_nHorizontalOffset;
}

int CZMRMarkupScrollViewer::GetMaxOffset(int nOrientation) const
{
    CZMRMarkupScrollBar* pBar = GetScrollBar(nOrientation);
    if (!pBar)
        return 0;
    SCROLLINFO si;
    pBar->GetScrollInfo(si);
    // Computed in long long so a large range cannot overflow; a page of 0 or 1 subtracts nothing.
    // nMax 499 with page 200 gives 300.
    const long long nMax = static_cast<long long>(si.nMax) - (si.nPage >= 2 ? si.nPage - 1 : 0);
    return static_cast<int>(std::max(nMax, 0LL));
}

void CZMRMarkupScrollViewer::SetOffset(int nOrientation, int nOffset)
{
    // Clamped to 0..max; arrange is invalidated only when the offset actually changes.
    nOffset = std::max(0, std::min(nOffset, GetMaxOffset(nOrientation)));
    int& nCurrent = nOrientation == orientationVertical ? m_nVerticalOffset : m_nHorizontalOffset;
    if (nOffset == nCurrent)
        return;
    nCurrent = nOffset;
    InvalidateArrange();
}

void CZMRMarkupScrollViewer::Scroll(int nOrientation, int nCode, int nPos)
{
    // With no bar, si stays zeroed, so a page step moves nothing and the max is 0.
    const int nMax = GetMaxOffset(nOrientation);
    CZMRMarkupScrollBar* pBar = GetScrollBar(nOrientation);
    SCROLLINFO si = {};
    if (pBar)
        pBar->GetScrollInfo(si);
    const int nPage = static_cast<int>(si.nPage);
    int nOffset = GetOffset(nOrientation);
    switch (nCode)
    {
    case CZMRMarkupScrollBar::partLineUp:
        nOffset = std::max(nOffset - lineLength, 0);
        break;
    case CZMRMarkupScrollBar::partLineDown:
        nOffset = std::min(nOffset + lineLength, nMax);
        break;
    case CZMRMarkupScrollBar::partPageUp:
        nOffset = std::max(nOffset - nPage, 0);
        break;
    case CZMRMarkupScrollBar::partPageDown:
        nOffset = std::min(nOffset + nPage, nMax);
        break;
    case CZMRMarkupScrollBar::scrollThumbPosition:
    case CZMRMarkupScrollBar::scrollThumbTrack:
        // Thumb positions are taken as they come; SetOffset clamps them along with every other
        // case.
        nOffset = nPos;
        break;
    case CZMRMarkupScrollBar::scrollTop:
        nOffset = 0;
        break;
    case CZMRMarkupScrollBar::scrollBottom:
        nOffset = nMax;
        break;
    // Unknown codes leave the offset as it was.
    default:
        break;
    }
    SetOffset(nOrientation, nOffset);
}

void CZMRMarkupScrollViewer::OnMouseWheel(CZMRMarkupMouseWheelEventArgs* pArgs)
{
    // Only the vertical offset follows the wheel: a negative delta scrolls down by wheelLength,
    // and any other delta scrolls up.
    SetOffset(orientationVertical, m_nVerticalOffset + (pArgs->nDelta < 0 ? wheelLength : -wheelLength));
    pArgs->bHandled = TRUE;
}
