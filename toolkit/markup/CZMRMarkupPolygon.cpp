#include "CZMRMarkupPolygon.h"
#include "CZMRMarkupDependencyProperty.h"
#include "CZMRMarkupDrawingContext.h"
#include "CZMRMarkupPointCollection.h"
#include "CZMRMarkupType.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <vector>

namespace
{
// The part of the polygon within the rectangle, cut against each of its
// sides in turn (in 64 bits and floating point: the points may lie anywhere
// in the range of an int). Within the rectangle every point keeps its
// winding around the polygon, so either fill mode fills as before.
std::vector<POINT> CutPolygon(const CRect& rc, const POINT* pPoints, int nCount)
{
    struct CPointF
    {
        double x, y;
    };
    std::vector<CPointF> points;
    points.reserve(static_cast<size_t>(nCount));
    for (int i = 0; i < nCount; i++)
        points.push_back({static_cast<double>(pPoints[i].x), static_cast<double>(pPoints[i].y)});
    // Each side as the coordinate it bounds, its value and whether the
    // inside lies above it.
    const struct
    {
        bool bX;
        double dValue;
        bool bAbove;
    } sides[4] = {{true, static_cast<double>(rc.left), true},
                  {true, static_cast<double>(rc.right), false},
                  {false, static_cast<double>(rc.top), true},
                  {false, static_cast<double>(rc.bottom), false}};
    for (const auto& side : sides)
    {
        if (points.empty())
            break;
        auto inside = [&side](const CPointF& pt) {
            const double d = side.bX ? pt.x : pt.y;
            return side.bAbove ? d >= side.dValue : d <= side.dValue;
        };
        auto crossing = [&side](const CPointF& a, const CPointF& b) {
            const double t = ((side.bX ? a.x : a.y) - side.dValue) / ((side.bX ? a.x - b.x : a.y - b.y));
            return side.bX ? CPointF{side.dValue, a.y + t * (b.y - a.y)} : CPointF{a.x + t * (b.x - a.x), side.dValue};
        };
        std::vector<CPointF> cut;
        cut.reserve(points.size() + 4);
        for (size_t i = 0; i < points.size(); i++)
        {
            const CPointF& a = points[(i + points.size() - 1) % points.size()];
            const CPointF& b = points[i];
            if (inside(b))
            {
                if (!inside(a))
                    cut.push_back(crossing(a, b));
                cut.push_back(b);
            }
            else if (inside(a))
            {
                cut.push_back(crossing(a, b));
            }
        }
        points.swap(cut);
    }
    std::vector<POINT> result;
    result.reserve(points.size());
    for (const CPointF& pt : points)
        result.push_back({static_cast<LONG>(std::lround(pt.x)), static_cast<LONG>(std::lround(pt.y))});
    return result;
}
}

IMPLEMENT_MARKUPCLASS(CZMRMarkupPolygon)

CZMRMarkupDependencyProperty* CZMRMarkupPolygon::m_pPointsProperty = nullptr;

void AFXAPI CZMRMarkupPolygon::RegisterMarkupProperties()
{
    m_pPointsProperty = CZMRMarkupDependencyProperty::Register(
        L"Points", CZMRMarkupPointCollection::GetMarkupType(), CZMRMarkupPolygon::GetMarkupType(),
        new CZMRMarkupPropertyMetadata(nullptr, CZMRMarkupPropertyMetadata::flagAffectsMeasure));
}

CZMRMarkupPointCollection* CZMRMarkupPolygon::GetPoints() const
{
    return MarkupCast<CZMRMarkupPointCollection>(GetValue(m_pPointsProperty));
}

CSize CZMRMarkupPolygon::MeasureOverride(CZMRMarkupDrawingContext* /*pDC*/, int /*nAvailableWidth*/,
                                         int /*nAvailableHeight*/)
{
    CZMRMarkupPointCollection* pPoints = GetPoints();
    if (!pPoints)
        return CSize(0, 0);
    const RECT& rc = pPoints->GetBounds();
    auto length = [](LONG nFrom, LONG nTo) {
        return static_cast<int>(std::clamp<long long>(static_cast<long long>(nTo) - nFrom, 0, INT_MAX));
    };
    return CSize(length(rc.left, rc.right), length(rc.top, rc.bottom));
}

void CZMRMarkupPolygon::OnRender(CZMRMarkupDrawingContext* pDC)
{
    CZMRMarkupPointCollection* pPoints = GetPoints();
    if ((!GetFill() && !GetStroke()) || !pPoints || pPoints->GetCount() == 0)
        return;
    const HDC hDC = pDC->GetOutputDC();
    const POINT* pData = pPoints->GetData();
    const int nCount = pPoints->GetCount();
    const int nPen = GetStroke() ? GetStrokeThickness() : 0;
    const CRect rcLimit = pDC->BoundToClip(CRect(INT_MIN, INT_MIN, INT_MAX, INT_MAX), PenReachMargin(nPen));
    // A pen too wide for the platform to stroke in time goes to DrawLines.
    if (nPen <= widestOutlinedPen && std::all_of(pData, pData + nCount, [&rcLimit](const POINT& pt) {
            return pt.x >= rcLimit.left && pt.x <= rcLimit.right && pt.y >= rcLimit.top && pt.y <= rcLimit.bottom;
        }))
    {
        CGdiTools tools(hDC, this, TRUE);
        ::Polygon(hDC, pData, nCount);
        return;
    }
    // Points far past the clip box are more than the platform's drawing
    // takes (and so is a pen too wide to stroke): the area, drawn without a
    // pen, is cut just past the box, where its cut edges stay out of view
    // (cut as far out as a wide pen reaches, it would leave the platform an
    // area as wide to fill), and the outline is drawn as lines cut where
    // their pen stays out of view.
    if (rcLimit.IsRectEmpty())
        return;
    if (GetFill())
    {
        const CRect rcArea = pDC->BoundToClip(CRect(INT_MIN, INT_MIN, INT_MAX, INT_MAX), AreaMargin(pDC));
        const std::vector<POINT> area = CutPolygon(rcArea, pData, nCount);
        if (!area.empty())
        {
            CGdiTools tools(hDC, this, TRUE);
            ::SelectObject(hDC, ::GetStockObject(NULL_PEN));
            ::Polygon(hDC, area.data(), static_cast<int>(area.size()));
        }
    }
    // One point has no outline (the platform's polygon draws none either).
    if (GetStroke() && nPen > 0 && nCount >= 2)
    {
        std::vector<POINT> outline(pData, pData + nCount);
        outline.push_back(pData[0]);
        CGdiTools tools(hDC, this, FALSE);
        DrawLines(pDC, outline.data(), static_cast<int>(outline.size()), nPen);
    }
}
