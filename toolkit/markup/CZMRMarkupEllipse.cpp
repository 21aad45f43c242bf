#include "CZMRMarkupEllipse.h"
#include "CZMRMarkupBrush.h"
#include "CZMRMarkupDrawingContext.h"
#include "CZMRMarkupType.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <vector>

IMPLEMENT_MARKUPCLASS(CZMRMarkupEllipse)

namespace
{
// The outline as the platform draws it for a box of that size: from the
// first to the last pixel of the box on either axis.
struct CEllipseGeometry
{
    CEllipseGeometry(double dWidth, double dHeight)
        : cx((dWidth - 1) / 2), cy((dHeight - 1) / 2), a(std::max(0.0, cx)), b(std::max(0.0, cy))
    {
    }

    // The half width of the ellipse on the row, below zero when the row
    // misses it.
    double HalfWidthAt(double y) const
    {
        if (b <= 0)
            return y == cy ? a : -1;
        const double dy = (y - cy) / b;
        return dy < -1 || dy > 1 ? -1 : a * std::sqrt(1 - dy * dy);
    }

    bool Contains(double x, double y) const
    {
        if (a <= 0 || b <= 0)
            return false;
        const double dx = (x - cx) / a, dy = (y - cy) / b;
        return dx * dx + dy * dy <= 1;
    }

    // The distance of the point to the outline, inside or out: along the
    // outline's normal through the point, its parameter found by halving.
    double DistanceToOutline(double x, double y) const
    {
        double y0 = std::fabs(x - cx), y1 = std::fabs(y - cy);
        double e0 = a, e1 = b;
        if (e0 < e1)
        {
            std::swap(e0, e1);
            std::swap(y0, y1);
        }
        if (e1 <= 0)
            return std::hypot(std::max(0.0, y0 - e0), y1);
        if (y1 > 0)
        {
            if (y0 <= 0)
                return std::fabs(y1 - e1);
            const double z0 = y0 / e0, z1 = y1 / e1;
            double g = z0 * z0 + z1 * z1 - 1;
            if (g == 0)
                return 0;
            const double r0 = (e0 / e1) * (e0 / e1);
            const double n0 = r0 * z0;
            double s0 = z1 - 1, s1 = g < 0 ? 0 : std::hypot(n0, z1) - 1, s = 0;
            for (int i = 0; i < 200; i++)
            {
                s = (s0 + s1) / 2;
                if (s == s0 || s == s1)
                    break;
                const double r = n0 / (s + r0), q = z1 / (s + 1);
                g = r * r + q * q - 1;
                if (g > 0)
                    s0 = s;
                else if (g < 0)
                    s1 = s;
                else
                    break;
            }
            return std::hypot(r0 * y0 / (s + r0) - y0, y1 / (s + 1) - y1);
        }
        const double dNumer = e0 * y0, dDenom = e0 * e0 - e1 * e1;
        if (dNumer < dDenom)
        {
            const double d = dNumer / dDenom;
            return std::hypot(e0 * d - y0, e1 * std::sqrt(1 - d * d));
        }
        return std::fabs(y0 - e0);
    }

    // How far either way from the middle column the row holds points that
    // pass the test, a test that holds on one span around the middle; below
    // zero when none does.
    template <class TTest>
    double ReachOnRow(double y, double dLimit, TTest test) const
    {
        if (!test(cx, y))
            return -1;
        double dIn = 0, dOut = dLimit;
        if (test(cx + dOut, y))
            return dOut;
        while (dOut - dIn > 1.0 / 64)
        {
            const double d = (dIn + dOut) / 2;
            if (d == dIn || d == dOut)
                break;
            (test(cx + d, y) ? dIn : dOut) = d;
        }
        return dIn;
    }

    double cx, cy;   // the middle
    double a, b;     // the half axes
};
}

void CZMRMarkupEllipse::OnRender(CZMRMarkupDrawingContext* pDC)
{
    // The platform draws nothing in a box of no area, whatever the pen.
    if ((!GetFill() && !GetStroke()) || m_szRender.cx <= 0 || m_szRender.cy <= 0)
        return;
    // The platform strokes a pen wider on the device in time that grows
    // steeply with its width and the length of the outline, wherever the
    // ellipse lies; a DC that maps as a printer's widens a narrow one there.
    const int nPen = GetStroke() ? std::max(0, GetStrokeThickness()) : 0;
    if (pDC->LengthOnDevice(nPen) > widestOutlinedPen)
    {
        DrawRowsOfClip(pDC, nPen);
        return;
    }
    // The platform's drawing of an ellipse in a DC that scales up takes time
    // that grows with its size on the device: one reaching as far past the
    // clip box there as the bound margin is drawn near the clip box alone.
    const CRect rcBox(0, 0, m_szRender.cx, m_szRender.cy);
    if (pDC->BoundToClip(rcBox, AreaMargin(pDC)) == rcBox)
    {
        const HDC hDC = pDC->GetOutputDC();
        CGdiTools tools(hDC, this, TRUE);
        ::Ellipse(hDC, rcBox.left, rcBox.top, rcBox.right, rcBox.bottom);
        return;
    }
    DrawOutlineNearClip(pDC, nPen);
}

void CZMRMarkupEllipse::DrawOutlineNearClip(CZMRMarkupDrawingContext* pDC, int nPen)
{
    // The outline row by row near the clip box, cut off where the pen on
    // the cut stays out of view.
    const CRect rcNear = pDC->BoundToClip(CRect(0, 0, m_szRender.cx, m_szRender.cy), std::min(nPen, INT_MAX - 2) + 2);
    if (rcNear.IsRectEmpty())
        return;
    // Without a pen the fill alone reaches the box's last pixels, and the
    // polygon leaves out its right and bottom edges.
    const double dMore = nPen > 0 ? 0 : 1;
    const CEllipseGeometry ellipse(m_szRender.cx + dMore, m_szRender.cy + dMore);
    std::vector<POINT> left, right;
    // Each row, or in a DC that shrinks the rows, a row for each device row
    // and the ellipse's first and last.
    const CZMRMarkupDrawingContext::CRowBands bands(pDC);
    const double dFirst = std::ceil(ellipse.cy - ellipse.b), dLast = std::floor(ellipse.cy + ellipse.b);
    auto next = [&](long long y) {
        long long nNext = y < rcNear.bottom ? bands.EndOf(static_cast<int>(y), rcNear.bottom) : y + 1;
        for (const double dRow : {dFirst, dLast})
        {
            if (y < dRow && nNext > dRow)
                nNext = static_cast<long long>(dRow);
        }
        return nNext;
    };
    for (long long y = rcNear.top; y <= rcNear.bottom; y = next(y))
    {
        const double dHalf = ellipse.HalfWidthAt(static_cast<double>(y));
        if (dHalf < 0)
            continue;
        const double dLeft = std::max<double>(ellipse.cx - dHalf, rcNear.left);
        const double dRight = std::min<double>(ellipse.cx + dHalf, rcNear.right);
        if (dLeft > dRight)
            continue;
        left.push_back({static_cast<LONG>(std::lround(dLeft)), static_cast<LONG>(y)});
        right.push_back({static_cast<LONG>(std::lround(dRight)), static_cast<LONG>(y)});
    }
    if (left.empty())
        return;
    left.insert(left.end(), right.rbegin(), right.rend());
    const HDC hDC = pDC->GetOutputDC();
    CGdiTools tools(hDC, this, TRUE);
    ::Polygon(hDC, left.data(), static_cast<int>(left.size()));
}

void CZMRMarkupEllipse::DrawRowsOfClip(CZMRMarkupDrawingContext* pDC, int nPen)
{
    // A pen this wide reaches too far to outline the ellipse near the clip
    // box (and the platform strokes it slowly): each row of the clip box is
    // painted by the distance of its points to the outline, the pen where
    // it is within half the pen's width, the fill inside beyond that.
    // Every row and column of the clip region, a mirrored or scaled DC's too.
    const CRect rcClip = pDC->BoundToClip(CRect(INT_MIN, INT_MIN, INT_MAX, INT_MAX), 0);
    if (rcClip.IsRectEmpty())
        return;
    const CEllipseGeometry ellipse(m_szRender.cx, m_szRender.cy);
    const double dReach = nPen / 2.0;
    const double dLimit = ellipse.a + dReach + 1;
    const HDC hDC = pDC->GetOutputDC();
    const HBRUSH hPen = ::CreateSolidBrush(GetStroke()->GetColor());
    const HBRUSH hFill = GetFill() ? ::CreateSolidBrush(GetFill()->GetColor()) : nullptr;
    // The columns of the row within the reach either way from the middle,
    // as a span of the clip box.
    auto span = [&](double dHalf, LONG& nLeft, LONG& nRight) {
        nLeft = static_cast<LONG>(std::clamp<double>(std::ceil(ellipse.cx - dHalf), rcClip.left, rcClip.right));
        nRight = static_cast<LONG>(std::clamp<double>(std::floor(ellipse.cx + dHalf) + 1, rcClip.left, rcClip.right));
        if (dHalf < 0)
            nLeft = nRight = rcClip.left;
    };
    // Each band of rows painted as its middle row.
    const CZMRMarkupDrawingContext::CRowBands bands(pDC);
    for (int yFrom = rcClip.top, yTo; yFrom < rcClip.bottom; yFrom = yTo)
    {
        yTo = bands.EndOf(yFrom, rcClip.bottom);
        const double dy = yFrom + (yTo - yFrom) / 2;
        const double dOuter = ellipse.ReachOnRow(dy, dLimit, [&ellipse, dReach](double x, double yAt) {
            return ellipse.Contains(x, yAt) || ellipse.DistanceToOutline(x, yAt) <= dReach;
        });
        if (dOuter < 0)
            continue;
        const double dInner = ellipse.ReachOnRow(dy, dLimit, [&ellipse, dReach](double x, double yAt) {
            return ellipse.Contains(x, yAt) && ellipse.DistanceToOutline(x, yAt) > dReach;
        });
        LONG nOuterLeft, nOuterRight, nInnerLeft, nInnerRight;
        span(dOuter, nOuterLeft, nOuterRight);
        span(dInner, nInnerLeft, nInnerRight);
        if (nInnerLeft >= nInnerRight)
        {
            const RECT rc = {nOuterLeft, yFrom, nOuterRight, yTo};
            ::FillRect(hDC, &rc, hPen);
            continue;
        }
        const RECT rcLeft = {nOuterLeft, yFrom, nInnerLeft, yTo};
        const RECT rcRight = {nInnerRight, yFrom, nOuterRight, yTo};
        const RECT rcInner = {nInnerLeft, yFrom, nInnerRight, yTo};
        ::FillRect(hDC, &rcLeft, hPen);
        ::FillRect(hDC, &rcRight, hPen);
        if (hFill)
            ::FillRect(hDC, &rcInner, hFill);
    }
    ::DeleteObject(hPen);
    if (hFill)
        ::DeleteObject(hFill);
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
