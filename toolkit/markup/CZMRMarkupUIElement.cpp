/*
 * Lays out, draws and re-lays out one element of a markup tree. Measure caches the desired size
 * per available size, Arrange places the element and recomputes its bounds when something changed,
 * and Render skips subtrees outside the DC's clip before drawing the element, its children and its
 * focus visual in its own coordinates. InvalidateMeasureCore re-measures at the last available
 * size and then either re-arranges in place or passes the change up to the parent or the context.
 * A thread-local count of in-place arranges tells an Arrange in progress whether stamp-based bound
 * updates still hold. Each recursive entry holds a CZMRMarkupNesting::CLevel and returns at once
 * when it tests false.
 */
#include "CZMRMarkupUIElement.h"
#include "CZMRMarkupBool.h"
#include "CZMRMarkupContext.h"
#include "CZMRMarkupDependencyProperty.h"
#include "CZMRMarkupDrawingContext.h"
#include "CZMRMarkupEnum.h"
#include "CZMRMarkupNesting.h"
#include "CZMRMarkupType.h"
#include "ZMRMarkupConverters.h"

#include <climits>

IMPLEMENT_MARKUPCLASS(CZMRMarkupUIElement)

CZMRMarkupDependencyProperty* CZMRMarkupUIElement::m_pClipToBoundsProperty = nullptr;
CZMRMarkupDependencyProperty* CZMRMarkupUIElement::m_pVisibilityProperty = nullptr;
CZMRMarkupDependencyProperty* CZMRMarkupUIElement::m_pFocusableProperty = nullptr;
CZMRMarkupDependencyProperty* CZMRMarkupUIElement::m_pIsEnabledProperty = nullptr;

// Must run before any element reads these properties, since the static pointers stay null until
// then. Visibility strings go through ConvertVisibility, and a change of Visibility is flagged as
// affecting measure. Focusable defaults to false and IsEnabled to true, while ClipToBounds is
// registered without metadata.
void AFXAPI CZMRMarkupUIElement::RegisterMarkupProperties()
{
    CZMRMarkupType* pOwner = CZMRMarkupUIElement::GetMarkupType();
    m_pClipToBoundsProperty =
        CZMRMarkupDependencyProperty::Register(L"ClipToBounds", CZMRMarkupBool::GetMarkupType(), pOwner);
    m_pVisibilityProperty = CZMRMarkupDependencyProperty::Register(
        L"Visibility", CZMRMarkupEnum::GetMarkupType(), pOwner,
        new CZMRMarkupPropertyMetadata(nullptr, &ConvertVisibility, CZMRMarkupPropertyMetadata::flagAffectsMeasure));
    m_pFocusableProperty = CZMRMarkupDependencyProperty::Register(
        L"Focusable", CZMRMarkupBool::GetMarkupType(), pOwner,
        new CZMRMarkupPropertyMetadata(CZMRMarkupBool::CreateFalseValue(), 0));
    m_pIsEnabledProperty = CZMRMarkupDependencyProperty::Register(
        L"IsEnabled", CZMRMarkupBool::GetMarkupType(), pOwner,
        new CZMRMarkupPropertyMetadata(CZMRMarkupBool::CreateTrueValue(), 0));
}

CZMRMarkupUIElement::CZMRMarkupUIElement()
    : m_szDesired(0, 0), m_bMeasureDirty(FALSE), m_bNeverMeasured(TRUE), m_szLastAvailable(0, 0),
      m_bArrangeDirty(FALSE), m_bNeverArranged(TRUE), m_bArranging(FALSE), m_bMeasuring(FALSE)
{
}

int CZMRMarkupUIElement::GetVisibility() const
{
    CZMRMarkupEnum* pVisibility = MarkupCast<CZMRMarkupEnum>(GetValue(m_pVisibilityProperty));
    return pVisibility ? pVisibility->GetValue() : visibilityVisible;
}

BOOL CZMRMarkupUIElement::GetClipRect(CRect& rc) const
{
    int nVisibility = GetVisibility();
    // Only hidden and collapsed elements clip, and they clip to an empty rectangle; Render then
    // skips the whole subtree, and InputHitTest rejects every point.
    if (nVisibility != visibilityHidden && nVisibility != visibilityCollapsed)
        return FALSE;
    rc.SetRectEmpty();
    return TRUE;
}

namespace
{
// Counts the elements placed on their own, outside their parent's arrange.
thread_local ULONGLONG t_nInPlaceArranges = 0;
} // namespace

void CZMRMarkupUIElement::Measure(CZMRMarkupDrawingContext* pDC, int nAvailableWidth, int nAvailableHeight)
{
    CZMRMarkupNesting::CLevel level;
    if (!level)
        return;
    const CSize szAvailable(nAvailableWidth, nAvailableHeight);
    // A collapsed element wants no room, and its measure stays dirty so that turning visible again
    // re-measures it even at the same available size.
    if (GetVisibility() == visibilityCollapsed)
    {
        m_szLastAvailable = szAvailable;
        m_bMeasureDirty = TRUE;
        m_bNeverMeasured = FALSE;
        m_szDesired = CSize(0, 0);
        return;
    }
    // The cache holds only for an unscaled DC: measuring at 200 x 100 twice with nothing
    // invalidated returns here the second time.
    if (!m_bMeasureDirty && !m_bNeverMeasured && szAvailable == m_szLastAvailable && !pDC->IsScaledOutput())
        return;

    // The arrange flag makes the next Arrange rerun ArrangeCore even at an unchanged rectangle.
    // m_bMeasuring turns InvalidateMeasureCore into a no-op while MeasureCore runs.
    m_bArrangeDirty = TRUE;
    m_bMeasuring = TRUE;
    m_bNeverMeasured = FALSE;
    m_szDesired = MeasureCore(pDC, nAvailableWidth, nAvailableHeight);
    m_szLastAvailable = szAvailable;
    m_bMeasuring = FALSE;
    m_bMeasureDirty = pDC->IsScaledOutput() ? TRUE : FALSE;
}

void CZMRMarkupUIElement::Arrange(CRect rcFinal)
{
    CZMRMarkupNesting::CLevel level;
    if (!level)
        return;
    if (GetVisibility() == visibilityCollapsed)
    {
        m_rcFinal = rcFinal;
        m_bNeverArranged = FALSE;
        m_bArrangeDirty = FALSE;
        return;
    }
    if (m_bNeverMeasured)
    {
        // An element arranged before any measure is first measured at the final size with a
        // default DC.
        CZMRMarkupDrawingContext dc;
        Measure(&dc, rcFinal.Width(), rcFinal.Height());
    }
    if (m_bArrangeDirty || m_bNeverArranged || !m_rcFinal.EqualRect(rcFinal))
    {
        m_bNeverArranged = FALSE;
        m_bArranging = TRUE;
        // Both snapshots are taken before ArrangeCore, so children whose bounds were recomputed
        // during it carry later stamps and are not recomputed again.
        const ULONGLONG nStamp = GetBoundsStamp();
        const ULONGLONG nInPlace = t_nInPlaceArranges;
        ArrangeCore(rcFinal);
        m_bArranging = FALSE;
        // An element placed on its own meanwhile may lie inside a child placed
        // before it, whose bounds would then be out of date.
        if (nInPlace == t_nInPlaceArranges)
            UpdateBoundsSince(nStamp);
        else
            UpdateBounds();
    }
    m_rcFinal = rcFinal;
    m_bArrangeDirty = FALSE;
}

CSize CZMRMarkupUIElement::ArrangeCore(CRect rcFinal)
{
    // The default fills the whole final rectangle: (10,20)-(110,70) gives a render size of 100 x
    // 50, and the rectangle's position is not kept here.
    m_szRender = CSize(rcFinal.Width(), rcFinal.Height());
    return m_szRender;
}

CSize CZMRMarkupUIElement::MeasureCore(CZMRMarkupDrawingContext* /*pDC*/, int /*nAvailableWidth*/,
                                       int /*nAvailableHeight*/)
{
    return CSize(0, 0);
}

void CZMRMarkupUIElement::Render(CZMRMarkupDrawingContext* pDC)
{
    CZMRMarkupNesting::CLevel level;
    if (!level)
        return;
    // Subtrees outside the visible area are passed over before the viewport
    // or the clip region changes. The area holds every device pixel of the
    // clip region, a mirrored or scaled DC's too.
    CRect rcVisible = pDC->BoundToClip(CRect(INT_MIN, INT_MIN, INT_MAX, INT_MAX), 0);
    rcVisible.OffsetRect(-m_ptOffset.x, -m_ptOffset.y);
    CRect rcTest;
    if (!rcTest.IntersectRect(rcVisible, m_rcBounds))
        return;
    CRect rcClip;
    BOOL bClip = GetClipRect(rcClip);
    if (bClip)
    {
        if (rcClip.IsRectEmpty())
            return;
        rcVisible.IntersectRect(rcVisible, rcClip);
        if (!rcTest.IntersectRect(rcVisible, m_rcBounds))
            return;
    }

    // Shifting the viewport by the element's offset lets OnRender and the children draw in element
    // coordinates, and each child adds its own offset on top.
    POINT ptSaved = pDC->OffsetViewport(m_ptOffset);
    HRGN hSavedClip = nullptr;
    if (bClip)
    {
        hSavedClip = pDC->SaveClipRegion();
        pDC->IntersectClipRect(rcClip);
    }
    // Drawing that runs out of memory still gives the DC back its clip
    // region and origin, and the saved region goes.
    try
    {
        OnRender(pDC);
        int nCount = GetVisualChildrenCount();
        for (int i = 0; i < nCount; i++)
        {
            CZMRMarkupUIElement* pChild = MarkupCast<CZMRMarkupUIElement>(GetVisualChild(i));
            if (pChild)
                pChild->Render(pDC);
        }
        if (IsKeyboardFocused())
            OnRenderFocusVisual(pDC);
    }
    catch (...)
    {
        if (bClip)
            pDC->RestoreClipRegion(hSavedClip);
        pDC->RestoreViewport(ptSaved);
        throw;
    }
    if (bClip)
        pDC->RestoreClipRegion(hSavedClip);
    pDC->RestoreViewport(ptSaved);
}

// Ignored while the element's own ArrangeCore runs and before any arrange, when there is no
// rectangle to reuse. Bumping the thread counter tells an enclosing Arrange to recompute all
// bounds rather than trust the stamps.
void CZMRMarkupUIElement::InvalidateArrange()
{
    if (m_bArranging || m_bNeverArranged)
        return;
    m_bArrangeDirty = TRUE;
    t_nInPlaceArranges++;
    Arrange(m_rcFinal);
    InvalidateVisual();
}

void CZMRMarkupUIElement::InvalidateVisual()
{
    if (m_pMarkupContext)
        m_pMarkupContext->OnInvalidateVisual(this);
}

void CZMRMarkupUIElement::InvalidateMeasure()
{
    CZMRMarkupDrawingContext dc;
    InvalidateMeasureCore(&dc);
}

void CZMRMarkupUIElement::InvalidateMeasureCore(CZMRMarkupDrawingContext* pDC)
{
    CZMRMarkupNesting::CLevel level;
    if (!level)
        return;
    // Calls made from within MeasureCore, or before the element was ever measured, are ignored.
    if (m_bMeasuring || m_bNeverMeasured)
        return;
    CSize szOld = m_szDesired;
    m_bMeasureDirty = TRUE;
    m_bArrangeDirty = TRUE;
    Measure(pDC, m_szLastAvailable.cx, m_szLastAvailable.cy);
    // An unchanged desired size leaves the parent's layout valid, so the element re-arranges in
    // its old rectangle and asks for a repaint.
    if (m_szDesired == szOld)
    {
        // The change stays inside the element.
        t_nInPlaceArranges++;
        Arrange(m_rcFinal);
        InvalidateVisual();
        return;
    }
    // Measure cleared the measure flag. Setting both flags again makes the parent's coming pass
    // redo this element's work even at the same size and rectangle.
    m_bMeasureDirty = TRUE;
    m_bArrangeDirty = TRUE;
    // The change goes up to the nearest visual ancestor when that ancestor is a UIElement.
    // Otherwise the context is told, and with neither the change stops here.
    CZMRMarkupUIElement* pParent = MarkupCast<CZMRMarkupUIElement>(GetVisualParent());
    if (pParent)
        pParent->InvalidateMeasureCore(pDC);
    else if (m_pMarkupContext)
        m_pMarkupContext->OnInvalidateMeasure(this);
}
