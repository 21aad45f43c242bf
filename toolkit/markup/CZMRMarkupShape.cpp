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

void AFXAPI CZMRMarkupShape::DrawLines(CZMRMarkupDrawingContext* pDC, const POINT* pPoints, int nCount, int nPenWidth)
{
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
