/*
 * A gradient stop holds a colour and an offset as markup dependency property values.
 * RegisterMarkupProperties creates the two static property pointers, and it has to run before any
 * stop is built, since the constructor stores its values under those pointers. The getters read
 * the values back, giving 0 for the colour or 0.0 for the offset when none is stored.
 */
#include "CZMRMarkupGradientStop.h"
#include "CZMRMarkupColor.h"
#include "CZMRMarkupDependencyProperty.h"
#include "CZMRMarkupDouble.h"
#include "CZMRMarkupType.h"

IMPLEMENT_MARKUPCLASS(CZMRMarkupGradientStop)

CZMRMarkupDependencyProperty* CZMRMarkupGradientStop::m_pColorProperty = nullptr;
CZMRMarkupDependencyProperty* CZMRMarkupGradientStop::m_pOffsetProperty = nullptr;

void AFXAPI CZMRMarkupGradientStop::RegisterMarkupProperties()
{
    m_pColorProperty = CZMRMarkupDependencyProperty::Register(L"Color", CZMRMarkupColor::GetMarkupType(),
                                                              CZMRMarkupGradientStop::GetMarkupType());
    m_pOffsetProperty = CZMRMarkupDependencyProperty::Register(L"Offset", CZMRMarkupDouble::GetMarkupType(),
                                                               CZMRMarkupGradientStop::GetMarkupType());
}

CZMRMarkupGradientStop::CZMRMarkupGradientStop(COLORREF clr, double dOffset)
{
    // Each value is a new markup object that SetNewValue stores under the property; the getters
    // cast it back to the same type.
    SetNewValue(m_pColorProperty, new CZMRMarkupColor(clr));
    SetNewValue(m_pOffsetProperty, new CZMRMarkupDouble(dOffset));
}

COLORREF CZMRMarkupGradientStop::GetColor() const
{
    CZMRMarkupColor* pColor = static_cast<CZMRMarkupColor*>(GetValue(m_pColorProperty));
    return pColor ? pColor->GetValue() : 0;
}

double CZMRMarkupGradientStop::GetOffset() const
{
    CZMRMarkupDouble* pOffset = static_cast<CZMRMarkupDouble*>(GetValue(m_pOffsetProperty));
    return pOffset ? pOffset->GetValue() : 0.0;
}
