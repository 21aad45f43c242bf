/*
 * Forms the base of the visual tree: each element has an offset within its parent, a render size,
 * and bounds that cover itself and every child's bounds, all in the element's own coordinates. The
 * defaults have no children and no clip, and they draw nothing; the logical children are the
 * visual ones. Bounds carry a stamp from a thread-local counter, so a caller can tell which bounds
 * were recomputed after a given point.
 */
#include "CZMRMarkupVisual.h"
#include "CZMRMarkupNesting.h"
#include "CZMRMarkupType.h"

IMPLEMENT_MARKUPCLASS(CZMRMarkupVisual)

namespace
{
// Counts the bounds worked out in this thread.
thread_local ULONGLONG t_nBoundsStamp = 0;
} // namespace

// A stamp of 0 is never later than any snapshot, so a new child's bounds are always recomputed.
CZMRMarkupVisual::CZMRMarkupVisual() : m_ptOffset(0, 0), m_szRender(0, 0), m_nBoundsStamp(0)
{
}

int CZMRMarkupVisual::GetLogicalChildrenCount() const
{
    return GetVisualChildrenCount();
}

CZMRMarkupObject* CZMRMarkupVisual::GetLogicalChild(int nIndex) const
{
    return GetVisualChild(nIndex);
}

int CZMRMarkupVisual::GetVisualChildrenCount() const
{
    return 0;
}

CZMRMarkupVisual* CZMRMarkupVisual::GetVisualChild(int /*nIndex*/) const
{
    return nullptr;
}

BOOL CZMRMarkupVisual::GetClipRect(CRect& /*rc*/) const
{
    return FALSE;
}

void CZMRMarkupVisual::OnRender(CZMRMarkupDrawingContext* /*pDC*/)
{
}

void CZMRMarkupVisual::OnRenderFocusVisual(CZMRMarkupDrawingContext* /*pDC*/)
{
}

CZMRMarkupInputElement* CZMRMarkupVisual::HitTestCore(CPoint /*pt*/)
{
    return this;
}

CZMRMarkupInputElement* CZMRMarkupVisual::InputHitTest(CPoint pt)
{
    CZMRMarkupNesting::CLevel level;
    if (!level)
        return nullptr;
    pt.Offset(-m_ptOffset.x, -m_ptOffset.y);
    if (!m_rcBounds.PtInRect(pt))
        return nullptr;
    CRect rcClip;
    if (GetClipRect(rcClip) && !rcClip.PtInRect(pt))
        return nullptr;
    // Children are tested last to first, so the one drawn last wins. A point inside the bounds
    // that no child claims counts for the element only inside (0,0)-(cx,cy).
    for (int i = GetVisualChildrenCount() - 1; i >= 0; i--)
    {
        CZMRMarkupVisual* pChild = GetVisualChild(i);
        CZMRMarkupInputElement* pHit = pChild ? pChild->InputHitTest(pt) : nullptr;
        if (pHit)
            return pHit;
    }
    if (CRect(0, 0, m_szRender.cx, m_szRender.cy).PtInRect(pt))
        return HitTestCore(pt);
    return nullptr;
}

// Passing the current count makes every child's stamp no later than it, so all children are
// recomputed.
void CZMRMarkupVisual::UpdateBounds()
{
    // No bounds are later than the last one made.
    UpdateBoundsSince(t_nBoundsStamp);
}

void CZMRMarkupVisual::UpdateBoundsSince(ULONGLONG nStamp)
{
    // Set before the nesting check, so when that check fails the element keeps only its own box.
    m_rcBounds.SetRect(0, 0, m_szRender.cx, m_szRender.cy);
    CZMRMarkupNesting::CLevel level;
    if (!level)
        return;
    int nCount = GetVisualChildrenCount();
    for (int i = 0; i < nCount; i++)
    {
        CZMRMarkupVisual* pChild = GetVisualChild(i);
        if (!pChild)
            continue;
        // A child placed in this pass has its bounds already: working them
        // out again at every level would make deep trees quadratic.
        if (pChild->m_nBoundsStamp <= nStamp)
            pChild->UpdateBounds();
        CRect rcChild = pChild->m_rcBounds;
        rcChild.OffsetRect(pChild->m_ptOffset);
        m_rcBounds.UnionRect(m_rcBounds, rcChild);
    }
    // Taken after the children, so this stamp is later than theirs.
    m_nBoundsStamp = ++t_nBoundsStamp;
}

ULONGLONG CZMRMarkupVisual::GetBoundsStamp()
{
    return t_nBoundsStamp;
}

CZMRMarkupVisual* CZMRMarkupVisual::GetVisualParent() const
{
    for (CZMRMarkupObject* pParent = GetLogicalParent(); pParent; pParent = pParent->GetLogicalParent())
    {
        CZMRMarkupVisual* pVisual = MarkupCast<CZMRMarkupVisual>(pParent);
        if (pVisual)
            return pVisual;
    }
    return nullptr;
}
