#include "CZMRMarkupShape.h"
#include "CZMRMarkupBrush.h"
#include "CZMRMarkupDependencyProperty.h"
#include "CZMRMarkupEnum.h"
#include "CZMRMarkupInt.h"
#include "CZMRMarkupType.h"
#include "CZMRMarkupDrawingContext.h"
#include "ZMRMarkupConverters.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace
{
// Cuts the line from a to b to the rectangle (Liang and Barsky); FALSE when
// none of it lies inside.
BOOL CutLine(const CRect& rc, double& ax, double& ay, double& bx, double& by)
{
    double t0 = 0, t1 = 1;
    const double dx = bx - ax;
    const double dy = by - ay;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {ax - rc.left, rc.right - ax, ay - rc.top, rc.bottom - ay};
    for (int i = 0; i < 4; i++)
    {
        if (p[i] == 0)
        {
            if (q[i] < 0)
                return FALSE;
            continue;
        }
        const double r = q[i] / p[i];
        if (p[i] < 0)
            t0 = std::max(t0, r);
        else
            t1 = std::min(t1, r);
        if (t0 > t1)
            return FALSE;
    }
    const double x0 = ax + t0 * dx, y0 = ay + t0 * dy;
    bx = ax + t1 * dx;
    by = ay + t1 * dy;
    ax = x0;
    ay = y0;
    return TRUE;
}

// Where on the row y the points within dReach of the line from a to b lie
// (the line with round ends): FALSE when none do.
BOOL SpanNearLine(double ax, double ay, double bx, double by, double dReach, double y, double& dLeft,
                  double& dRight)
{
    dLeft = HUGE_VAL;
    dRight = -HUGE_VAL;
    // The round ends; (r - d)(r + d) keeps its precision where r and d are
    // large and close.
    for (const double* pEnd : {&ax, &bx})
    {
        const double cy = pEnd == &ax ? ay : by;
        const double d = std::fabs(y - cy);
        if (d > dReach)
            continue;
        const double dHalf = std::sqrt((dReach - d) * (dReach + d));
        dLeft = std::min(dLeft, *pEnd - dHalf);
        dRight = std::max(dRight, *pEnd + dHalf);
    }
    // The band along the line: 0 <= (p - a).v <= |v|^2 and
    // |(p - a) x v| <= r |v|, each linear in x on the row.
    const double vx = bx - ax, vy = by - ay;
    const double dLength = std::hypot(vx, vy);
    if (dLength > 0)
    {
        double dFrom = -HUGE_VAL, dTo = HUGE_VAL;
        // lo <= c x + e <= hi
        auto within = [&dFrom, &dTo](double c, double e, double lo, double hi) {
            if (c == 0)
            {
                if (e < lo || e > hi)
                    dFrom = HUGE_VAL;
                return;
            }
            double x0 = (lo - e) / c, x1 = (hi - e) / c;
            if (c < 0)
                std::swap(x0, x1);
            dFrom = std::max(dFrom, x0);
            dTo = std::min(dTo, x1);
        };
        const double dy = y - ay;
        within(vx, -ax * vx + dy * vy, 0, dLength * dLength);
        within(vy, -ax * vy - dy * vx, -dReach * dLength, dReach * dLength);
        if (dFrom <= dTo)
        {
            dLeft = std::min(dLeft, dFrom);
            dRight = std::max(dRight, dTo);
        }
    }
    return dLeft <= dRight;
}

// The lines painted with the brush of the pen selected into the DC, each
// row of the clip box at once: the union of the points within half the pen
// of a line, each span of it filled once.
void DrawWideLinesByRows(CZMRMarkupDrawingContext* pDC, const POINT* pPoints, int nCount, int nPenWidth)
{
    const HDC hDC = pDC->GetOutputDC();
    LOGPEN pen = {};
    if (!::GetObjectW(::GetCurrentObject(hDC, OBJ_PEN), sizeof(pen), &pen) || pen.lopnStyle == PS_NULL)
        return;
    // Every row and column of the clip region, a mirrored or scaled DC's too.
    const CRect rcClip = pDC->BoundToClip(CRect(INT_MIN, INT_MIN, INT_MAX, INT_MAX), 0);
    if (rcClip.IsRectEmpty() || nCount < 2)
        return;
    const double dReach = std::fabs(static_cast<double>(nPenWidth)) / 2;
    std::vector<std::pair<double, double>> spans;
    spans.reserve(nCount - 1);
    // Made once the memory is had: nothing below raises.
    const HBRUSH hBrush = ::CreateSolidBrush(pen.lopnColor);
    if (!hBrush)
        return;
    // Each band of rows painted as its middle row.
    const CZMRMarkupDrawingContext::CRowBands bands(pDC);
    for (int yFrom = rcClip.top, yTo; yFrom < rcClip.bottom; yFrom = yTo)
    {
        yTo = bands.EndOf(yFrom, rcClip.bottom);
        const int y = yFrom + (yTo - yFrom) / 2;
        spans.clear();
        for (int i = 1; i < nCount; i++)
        {
            double dLeft, dRight;
            if (!SpanNearLine(pPoints[i - 1].x, pPoints[i - 1].y, pPoints[i].x, pPoints[i].y, dReach, y + 0.5,
                              dLeft, dRight))
                continue;
            // The pixels whose middles lie in the span: a band as many
            // pixels across as the pen is wide, as the platform fills it.
            dLeft = std::max<double>(std::ceil(dLeft - 0.5), rcClip.left);
            dRight = std::min<double>(std::floor(dRight - 0.5) + 1, rcClip.right);
            if (dLeft < dRight)
                spans.emplace_back(dLeft, dRight);
        }
        std::sort(spans.begin(), spans.end());
        for (size_t i = 0; i < spans.size();)
        {
            double dLeft = spans[i].first, dRight = spans[i].second;
            for (i++; i < spans.size() && spans[i].first <= dRight; i++)
                dRight = std::max(dRight, spans[i].second);
            const RECT rc = {static_cast<LONG>(dLeft), yFrom, static_cast<LONG>(dRight), yTo};
            ::FillRect(hDC, &rc, hBrush);
        }
    }
    ::DeleteObject(hBrush);
}
}

IMPLEMENT_MARKUPCLASS(CZMRMarkupShape)

CZMRMarkupDependencyProperty* CZMRMarkupShape::m_pFillProperty = nullptr;
CZMRMarkupDependencyProperty* CZMRMarkupShape::m_pStrokeProperty = nullptr;
CZMRMarkupDependencyProperty* CZMRMarkupShape::m_pStrokeThicknessProperty = nullptr;
CZMRMarkupDependencyProperty* CZMRMarkupShape::m_pStretchProperty = nullptr;

void AFXAPI CZMRMarkupShape::RegisterMarkupProperties()
{
    CZMRMarkupType* pOwner = CZMRMarkupShape::GetMarkupType();
    CZMRMarkupType* pBrush = CZMRMarkupBrush::GetMarkupType();
    const DWORD dwRender = CZMRMarkupPropertyMetadata::flagAffectsRender;
    m_pFillProperty = CZMRMarkupDependencyProperty::Register(L"Fill", pBrush, pOwner,
                                                             new CZMRMarkupPropertyMetadata(nullptr, dwRender));
    m_pStrokeProperty = CZMRMarkupDependencyProperty::Register(L"Stroke", pBrush, pOwner,
                                                               new CZMRMarkupPropertyMetadata(nullptr, dwRender));
    m_pStrokeThicknessProperty = CZMRMarkupDependencyProperty::Register(
        L"StrokeThickness", CZMRMarkupInt::GetMarkupType(), pOwner, new CZMRMarkupPropertyMetadata(nullptr, dwRender));
    m_pStretchProperty = CZMRMarkupDependencyProperty::Register(
        L"Stretch", CZMRMarkupEnum::GetMarkupType(), pOwner,
        new CZMRMarkupPropertyMetadata(CZMRMarkupEnum::CreateValue(stretchNone), &ConvertStretch, dwRender));
}

CZMRMarkupBrush* CZMRMarkupShape::GetFill() const
{
    return MarkupCast<CZMRMarkupBrush>(GetValue(m_pFillProperty));
}

CZMRMarkupBrush* CZMRMarkupShape::GetStroke() const
{
    return MarkupCast<CZMRMarkupBrush>(GetValue(m_pStrokeProperty));
}

int AFXAPI CZMRMarkupShape::PenReachMargin(int nPenWidth)
{
    // Half the pen lies on either side of the line; the width may be negative.
    const long long nReach = CZMRMarkupDrawingContext::boundMargin + (std::llabs(static_cast<long long>(nPenWidth)) + 1) / 2;
    return static_cast<int>(std::min<long long>(nReach, INT_MAX));
}

int AFXAPI CZMRMarkupShape::AreaMargin(CZMRMarkupDrawingContext* pDC)
{
    const double dUnit = pDC->LengthOnDevice(1);
    return dUnit > 1 ? static_cast<int>(CZMRMarkupDrawingContext::boundMargin / dUnit)
                     : CZMRMarkupDrawingContext::boundMargin;
}

void AFXAPI CZMRMarkupShape::DrawLines(CZMRMarkupDrawingContext* pDC, const POINT* pPoints, int nCount, int nPenWidth)
{
    if (std::llabs(static_cast<long long>(nPenWidth)) > widestOutlinedPen)
    {
        DrawWideLinesByRows(pDC, pPoints, nCount, nPenWidth);
        return;
    }
    const HDC hDC = pDC->GetOutputDC();
    // A cut end stays out of view however wide the pen.
    const CRect rcLimit = pDC->BoundToClip(CRect(INT_MIN, INT_MIN, INT_MAX, INT_MAX), PenReachMargin(nPenWidth));
    BOOL bInside = TRUE;
    for (int i = 0; i < nCount && bInside; i++)
        bInside = pPoints[i].x >= rcLimit.left && pPoints[i].x <= rcLimit.right && pPoints[i].y >= rcLimit.top &&
                  pPoints[i].y <= rcLimit.bottom;
    if (bInside)
    {
        ::Polyline(hDC, pPoints, nCount);
        return;
    }
    for (int i = 1; i < nCount; i++)
    {
        double ax = pPoints[i - 1].x, ay = pPoints[i - 1].y, bx = pPoints[i].x, by = pPoints[i].y;
        if (!CutLine(rcLimit, ax, ay, bx, by))
            continue;
        ::MoveToEx(hDC, static_cast<int>(std::lround(ax)), static_cast<int>(std::lround(ay)), nullptr);
        ::LineTo(hDC, static_cast<int>(std::lround(bx)), static_cast<int>(std::lround(by)));
    }
}

int CZMRMarkupShape::GetStrokeThickness() const
{
    CZMRMarkupInt* pValue = MarkupCast<CZMRMarkupInt>(GetValue(m_pStrokeThicknessProperty));
    return pValue ? pValue->GetValue() : 1;
}

int CZMRMarkupShape::GetStretch() const
{
    CZMRMarkupEnum* pValue = MarkupCast<CZMRMarkupEnum>(GetValue(m_pStretchProperty));
    return pValue ? pValue->GetValue() : stretchNone;
}

CZMRMarkupShape::CGdiTools::CGdiTools(HDC hDC, const CZMRMarkupShape* pShape, BOOL bFill)
    : m_hDC(hDC), m_hPen(nullptr), m_hBrush(nullptr)
{
    CZMRMarkupBrush* pStroke = pShape->GetStroke();
    const int nWidth = pShape->GetStrokeThickness();
    if (pStroke && nWidth > 0)
        m_hPen = ::CreatePen(PS_SOLID, nWidth, pStroke->GetColor());
    CZMRMarkupBrush* pFill = bFill ? pShape->GetFill() : nullptr;
    if (pFill)
        m_hBrush = ::CreateSolidBrush(pFill->GetColor());
    m_hOldPen = ::SelectObject(hDC, m_hPen ? static_cast<HGDIOBJ>(m_hPen) : ::GetStockObject(NULL_PEN));
    m_hOldBrush = ::SelectObject(hDC, m_hBrush ? static_cast<HGDIOBJ>(m_hBrush) : ::GetStockObject(NULL_BRUSH));
}

CZMRMarkupShape::CGdiTools::~CGdiTools()
{
    ::SelectObject(m_hDC, m_hOldPen);
    ::SelectObject(m_hDC, m_hOldBrush);
    if (m_hPen)
        ::DeleteObject(m_hPen);
    if (m_hBrush)
        ::DeleteObject(m_hBrush);
}
