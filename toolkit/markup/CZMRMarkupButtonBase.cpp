/*
 * Holds the press and click behaviour shared by buttons. A left press on an enabled button focuses
 * it, marks it pressed and captures the mouse. Releasing while pressed ends the press and raises
 * the bubbling Click event, but only when the pointer is still inside and the button is enabled.
 * m_bPressed follows the whole press, while the IsPressed property is set only while the pointer
 * is inside, so dragging out shows the button unpressed and dragging back in shows it pressed
 * again. The static event and property stay null until RegisterMarkupProperties runs.
 */
#include "CZMRMarkupButtonBase.h"
#include "CZMRMarkupBool.h"
#include "CZMRMarkupDependencyProperty.h"
#include "CZMRMarkupMouseEventArgs.h"
#include "CZMRMarkupRoutedEvent.h"
#include "CZMRMarkupSolidColorBrush.h"
#include "CZMRMarkupTextElement.h"
#include "CZMRMarkupType.h"

IMPLEMENT_MARKUPCLASS(CZMRMarkupButtonBase)

CZMRMarkupRoutedEvent* CZMRMarkupButtonBase::m_pClickEvent = nullptr;
CZMRMarkupDependencyProperty* CZMRMarkupButtonBase::m_pIsPressedProperty = nullptr;

void AFXAPI CZMRMarkupButtonBase::RegisterMarkupProperties()
{
    CZMRMarkupType* pOwner = CZMRMarkupButtonBase::GetMarkupType();
    m_pClickEvent = CZMRMarkupRoutedEvent::RegisterRoutedEvent(L"Click", CZMRMarkupRoutedEvent::routeBubble, pOwner);
    // IsPressed defaults to false and affects arrange, because the button's content shifts by a
    // pixel while it is pressed.
    m_pIsPressedProperty = CZMRMarkupDependencyProperty::Register(
        L"IsPressed", CZMRMarkupBool::GetMarkupType(), pOwner,
        new CZMRMarkupPropertyMetadata(CZMRMarkupBool::CreateFalseValue(), CZMRMarkupPropertyMetadata::flagAffectsArrange));
}

CZMRMarkupButtonBase::CZMRMarkupButtonBase()
    : m_bPressed(FALSE), m_bMouseInside(FALSE), m_themeButton(TRUE), m_pGrayText(nullptr)
{
    // Buttons are focusable by default, which lets a left press call Focus() on them.
    SetNewValue(m_pFocusableProperty, CZMRMarkupBool::CreateTrueValue());
}

CZMRMarkupButtonBase::~CZMRMarkupButtonBase()
{
    if (m_pGrayText)
        m_pGrayText->Release();
}

CZMRMarkupObject* CZMRMarkupButtonBase::GetValueCore(CZMRMarkupDependencyProperty* pProperty) const
{
    CZMRMarkupObject* pValue = CZMRMarkupContentControl::GetValueCore(pProperty);
    // A replacement is made only when no value was found, the property is Foreground, the button
    // is disabled and no theme is active. The const_cast is there because the theme test is not
    // const.
    if (pValue || pProperty != CZMRMarkupTextElement::m_pForegroundProperty || IsEnabled() ||
        const_cast<CZMRWinThemeWrapper&>(m_themeButton).IsThemeOpenAndActive())
        return pValue;
    const COLORREF clrGray = ::GetSysColor(COLOR_GRAYTEXT);
    // The cached brush is rebuilt only when the system gray-text colour has changed. It is
    // returned without an added reference; the button keeps the one it made and releases it in its
    // destructor.
    if (!m_pGrayText || m_pGrayText->GetColor() != clrGray)
    {
        if (m_pGrayText)
            m_pGrayText->Release();
        m_pGrayText = new CZMRMarkupSolidColorBrush(clrGray);
    }
    return m_pGrayText;
}

BOOL CZMRMarkupButtonBase::IsPressed() const
{
    CZMRMarkupBool* pValue = MarkupCast<CZMRMarkupBool>(GetValue(m_pIsPressedProperty));
    return pValue && pValue->GetValue();
}

BOOL CZMRMarkupButtonBase::IsEnabled() const
{
    CZMRMarkupBool* pValue = MarkupCast<CZMRMarkupBool>(GetValue(m_pIsEnabledProperty));
    // A missing or non-bool value counts as enabled; in IsPressed the same case counts as not
    // pressed.
    return !pValue || pValue->GetValue();
}

void CZMRMarkupButtonBase::OnMouseEnter(CZMRMarkupMouseEventArgs* pArgs)
{
    m_bMouseInside = TRUE;
    // Re-entering during a captured press restores only the pressed look and skips the hover
    // handling.
    if (m_bPressed)
    {
        SetNewValue(m_pIsPressedProperty, CZMRMarkupBool::CreateTrueValue());
        return;
    }
    CZMRMarkupContentControl::OnMouseEnter(pArgs);
    InvalidateVisual();
}

void CZMRMarkupButtonBase::OnMouseLeave(CZMRMarkupMouseEventArgs* pArgs)
{
    m_bMouseInside = FALSE;
    // Leaving during a press clears the IsPressed look, but m_bPressed stays set. Releasing the
    // button outside then gives no click, because m_bMouseInside is false.
    if (m_bPressed)
    {
        SetValue(m_pIsPressedProperty, nullptr);
        return;
    }
    CZMRMarkupContentControl::OnMouseLeave(pArgs);
    InvalidateVisual();
}

void CZMRMarkupButtonBase::OnMouseLeftButtonDown(CZMRMarkupMouseEventArgs* pArgs)
{
    if (!IsEnabled())
        return;
    Focus();
    SetPressed(TRUE);
    pArgs->bHandled = TRUE;
    CaptureMouse();
}

void CZMRMarkupButtonBase::OnMouseLeftButtonUp(CZMRMarkupMouseEventArgs* pArgs)
{
    // A button-up without a press that began here is ignored and left unhandled.
    if (!m_bPressed)
        return;
    // If releasing capture reports OnLostMouseCapture, that SetPressed(FALSE) runs first, and the
    // call below finds m_bPressed already false.
    ReleaseMouseCapture();
    SetPressed(FALSE);
    // Disabled while the press lasted: no click either.
    if (m_bMouseInside && IsEnabled())
        OnClick();
    pArgs->bHandled = TRUE;
}

void CZMRMarkupButtonBase::OnLostMouseCapture(CZMRMarkupMouseEventArgs* /*pArgs*/)
{
    // Losing capture any other way ends the press without a click.
    SetPressed(FALSE);
}

void CZMRMarkupButtonBase::SetPressed(BOOL bPressed)
{
    if (bPressed)
    {
        // Repeated presses are ignored, so IsPressed is set only once per press.
        if (m_bPressed)
            return;
        m_bPressed = TRUE;
        SetNewValue(m_pIsPressedProperty, CZMRMarkupBool::CreateTrueValue());
        return;
    }
    if (!m_bPressed)
        return;
    m_bPressed = FALSE;
    SetValue(m_pIsPressedProperty, nullptr);
    // A press that ended outside the button leaves no hover look.
    if (!m_bMouseInside && IsMouseOver())
    {
        SetValue(m_pIsMouseOverProperty, nullptr);
        InvalidateVisual();
    }
}

void CZMRMarkupButtonBase::OnClick()
{
    // The button itself is the source of the Click it raises.
    CZMRMarkupRoutedEventArgs args(m_pClickEvent, this);
    RaiseEvent(&args);
}
