/*
 * Fills rectangles with one colour, held in the brush's Color dependency property. FillRect clips
 * the rectangle to the drawing context's clip box and passes what is left to FillSolid, which
 * paints on the raw device context. A brush with no Color paints nothing, and GetColor reports 0
 * for it.
 */
#include "CZMRMarkupSolidColorBrush.h"
#include "CZMRMarkupColor.h"
#include "CZMRMarkupDependencyProperty.h"
#include "CZMRMarkupDrawingContext.h"
#include "CZMRMarkupType.h"

IMPLEMENT_MARKUPCLASS(CZMRMarkupSolidColorBrush)

CZMRMarkupDependencyProperty* CZMRMarkupSolidColorBrush::m_pColorProperty = nullptr;

void AFXAPI CZMRMarkupSolidColorBrush::RegisterMarkupProperties()
{
    m_pColorProperty = CZMRMarkupDependencyProperty::Register(L"Color", CZMRMarkupColor::GetMarkupType(),
                                                              CZMRMarkupSolidColorBrush::GetMarkupType());
}

CZMRMarkupSolidColorBrush::CZMRMarkupSolidColorBrush()
{
}

CZMRMarkupSolidColorBrush::CZMRMarkupSolidColorBrush(COLORREF clr)
{
    // Setting Color through the property system makes HasColor true for a brush built this way.
    SetNewValue(m_pColorProperty, new CZMRMarkupColor(clr));
}

BOOL CZMRMarkupSolidColorBrush::IsEqual(const CZMRMarkupObject* pObject) const
{
    // GetColor reads 0 when no Color is set, so a brush without a colour compares equal to another
    // without one, and to one set to 0.
    return pObject && pObject->IsKindOf(GetMarkupType()) &&
           static_cast<const CZMRMarkupSolidColorBrush*>(pObject)->GetColor() == GetColor();
}

BOOL CZMRMarkupSolidColorBrush::HasColor() const
{
    return GetValue(m_pColorProperty) != nullptr;
}

COLORREF CZMRMarkupSolidColorBrush::GetColor() const
{
    CZMRMarkupColor* pColor = static_cast<CZMRMarkupColor*>(GetValue(m_pColorProperty));
    return pColor ? pColor->GetValue() : 0;
}

void CZMRMarkupSolidColorBrush::FillRect(CZMRMarkupDrawingContext* pDC, int nLeft, int nTop, int nRight, int nBottom)
{
    if (!pDC || !HasColor())
        return;
    // The fill stops at the clip box: beyond it nothing shows.
    const CRect rc = pDC->BoundToClip(CRect(nLeft, nTop, nRight, nBottom), 0);
    if (!rc.IsRectEmpty())
        FillSolid(pDC->GetOutputDC(), rc.left, rc.top, rc.right, rc.bottom, GetColor());
}

void AFXAPI CZMRMarkupSolidColorBrush::FillSolid(HDC hDC, int nLeft, int nTop, int nRight, int nBottom, COLORREF clr)
{
    RECT rc = {nLeft, nTop, nRight, nBottom};
    // ExtTextOutW with ETO_OPAQUE and no characters fills the rectangle with the background
    // colour. The old background colour is put back afterwards, so later text output on the DC is
    // unaffected.
    COLORREF clrOld = ::SetBkColor(hDC, clr);
    ::ExtTextOutW(hDC, 0, 0, ETO_OPAQUE, &rc, nullptr, 0, nullptr);
    ::SetBkColor(hDC, clrOld);
}
