#include "CZMRMarkupEllipse.h"
#include "CZMRMarkupDrawingContext.h"
#include "CZMRMarkupType.h"

#include <algorithm>
#include <cmath>
#include <vector>

IMPLEMENT_MARKUPCLASS(CZMRMarkupEllipse)

void CZMRMarkupEllipse::OnRender(CZMRMarkupDrawingContext* pDC)
{
    if (!GetFill() && !GetStroke())
        return;
    const HDC hDC = pDC->GetOutputDC();
    CGdiTools tools(hDC, this, TRUE);
    const CRect rcBox(0, 0, m_szRender.cx, m_szRender.cy);
    if (pDC->BoundToClip(rcBox) == rcBox)
    {
        ::Ellipse(hDC, rcBox.left, rcBox.top, rcBox.right, rcBox.bottom);
        return;
    }
    // An ellipse that reaches far past the clip box (a saturated size is more
    // than the platform's drawing takes) is drawn as the polygon of its part
    // near the clip box: its outline row by row, cut off where the pen on the
    // cut stays out of view.
    const int nPen = GetStroke() ? std::max(0, GetStrokeThickness()) : 0;
    const CRect rcNear = pDC->BoundToClip(rcBox, nPen + 2);
    if (rcNear.IsRectEmpty())
        return;
    const double a = rcBox.Width() / 2.0;
    const double b = rcBox.Height() / 2.0;
    std::vector<POINT> left, right;
    for (int y = rcNear.top; y <= rcNear.bottom; y++)
    {
        const double dy = (y - b) / b;
        if (dy < -1 || dy > 1)
            continue;
        const double dHalf = a * std::sqrt(1 - dy * dy);
        const double dLeft = std::max<double>(a - dHalf, rcNear.left);
        const double dRight = std::min<double>(a + dHalf, rcNear.right);
        if (dLeft > dRight)
            continue;
        left.push_back({static_cast<LONG>(std::lround(dLeft)), y});
        right.push_back({static_cast<LONG>(std::lround(dRight)), y});
    }
    if (left.empty())
        return;
    left.insert(left.end(), right.rbegin(), right.rend());
    ::Polygon(hDC, left.data(), static_cast<int>(left.size()));
}

CZMRMarkupInputElement* CZMRMarkupEllipse::HitTestCore(CPoint pt)
{
    const int cx = m_szRender.cx;
    const int cy = m_szRender.cy;
    if (cx < 1 || cy < 1)
        return this;
    const int a = cx / 2;
    const int b = cy / 2;
    // A box one pixel wide or high holds no more than its own line: every
    // point of it hits.
    if (a == 0 || b == 0)
        return this;
    const double dx = pt.x - a;
    const double dy = pt.y - b;
    if ((dy * dy) / (static_cast<double>(b) * b) + (dx * dx) / (static_cast<double>(a) * a) <= 1.0)
        return this;
    return nullptr;
}
