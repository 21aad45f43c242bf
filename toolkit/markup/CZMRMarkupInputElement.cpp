/*
 * Gives markup elements their input side: cursor, mouse-over, focus, style and tooltip properties,
 * the mouse routed events, and a per-element table of event handlers filled from delegate names
 * given in markup. Raised events are routed up the logical parents and then to the markup context.
 * Property reads fall back from the locally stored value to the values set by active triggers,
 * then to the element's own style, and last to the type's default style. Mouse capture and focus
 * go through the element's markup context and do nothing without one.
 */
#include "CZMRMarkupInputElement.h"
#include "CZMRMarkupBool.h"
#include "CZMRMarkupBuilderException.h"
#include "CZMRMarkupContext.h"
#include "CZMRMarkupDelegate.h"
#include "CZMRMarkupEventHandlers.h"
#include "CZMRMarkupInt.h"
#include "CZMRMarkupKeyboardNavigation.h"
#include "CZMRMarkupMouseEventArgs.h"
#include "CZMRMarkupProperties.h"
#include "CZMRMarkupRoutedEvent.h"
#include "CZMRMarkupString.h"
#include "CZMRMarkupStyle.h"
#include "CZMRMarkupTriggerCollection.h"
#include "CZMRMarkupType.h"
#include "ZMRMarkupConverters.h"

IMPLEMENT_MARKUPCLASS(CZMRMarkupInputElement)

CZMRMarkupDependencyProperty* CZMRMarkupInputElement::m_pCursorProperty = nullptr;
CZMRMarkupDependencyProperty* CZMRMarkupInputElement::m_pIsMouseOverProperty = nullptr;
CZMRMarkupDependencyProperty* CZMRMarkupInputElement::m_pResourcesProperty = nullptr;
CZMRMarkupDependencyProperty* CZMRMarkupInputElement::m_pStyleProperty = nullptr;
CZMRMarkupDependencyProperty* CZMRMarkupInputElement::m_pIsKeyboardFocusedProperty = nullptr;
CZMRMarkupDependencyProperty* CZMRMarkupInputElement::m_pIsFocusableProperty = nullptr;
CZMRMarkupDependencyProperty* CZMRMarkupInputElement::m_pToolTipProperty = nullptr;
CZMRMarkupRoutedEvent* CZMRMarkupInputElement::m_pMouseLeaveEvent = nullptr;
CZMRMarkupRoutedEvent* CZMRMarkupInputElement::m_pMouseEnterEvent = nullptr;
CZMRMarkupRoutedEvent* CZMRMarkupInputElement::m_pMouseLeftButtonUpEvent = nullptr;
CZMRMarkupRoutedEvent* CZMRMarkupInputElement::m_pMouseLeftButtonDownEvent = nullptr;
CZMRMarkupRoutedEvent* CZMRMarkupInputElement::m_pMouseRightButtonUpEvent = nullptr;
CZMRMarkupRoutedEvent* CZMRMarkupInputElement::m_pMouseRightButtonDownEvent = nullptr;
CZMRMarkupRoutedEvent* CZMRMarkupInputElement::m_pMouseMoveEvent = nullptr;
CZMRMarkupRoutedEvent* CZMRMarkupInputElement::m_pLostMouseCaptureEvent = nullptr;

// Must run before any of the statics below are used, since each stays null until then; RaiseEvent
// and the getters compare against the objects returned here.
void AFXAPI CZMRMarkupInputElement::RegisterMarkupProperties()
{
    CZMRMarkupType* pOwner = CZMRMarkupInputElement::GetMarkupType();
    CZMRMarkupType* pBool = CZMRMarkupBool::GetMarkupType();
    // Cursor has no default value, so OnQueryCursor leaves the query unhandled until markup sets
    // one.
    m_pCursorProperty = CZMRMarkupDependencyProperty::Register(
        L"Cursor", CZMRMarkupInt::GetMarkupType(), pOwner, new CZMRMarkupPropertyMetadata(nullptr, &ConvertCursor, 0));
    m_pIsMouseOverProperty = CZMRMarkupDependencyProperty::Register(
        L"IsMouseOver", pBool, pOwner, new CZMRMarkupPropertyMetadata(CZMRMarkupBool::CreateFalseValue(), 0));
    // The style type is registered first so that its Resources property exists for AddOwner; the
    // element then shares that same property object rather than registering one of its own.
    CZMRMarkupType::EnsureRegistered(CZMRMarkupStyle::GetMarkupType());
    m_pResourcesProperty = CZMRMarkupStyle::m_pResourcesProperty->AddOwner(pOwner);
    m_pStyleProperty = CZMRMarkupDependencyProperty::Register(
        L"Style", CZMRMarkupStyle::GetMarkupType(), pOwner, new CZMRMarkupPropertyMetadata(nullptr, &OnStyleChanged, 0));
    m_pIsKeyboardFocusedProperty = CZMRMarkupDependencyProperty::Register(
        L"IsKeyboardFocused", pBool, pOwner,
        new CZMRMarkupPropertyMetadata(CZMRMarkupBool::CreateFalseValue(), CZMRMarkupPropertyMetadata::flagAffectsRender));
    m_pIsFocusableProperty = CZMRMarkupDependencyProperty::Register(
        L"IsFocusable", pBool, pOwner, new CZMRMarkupPropertyMetadata(CZMRMarkupBool::CreateFalseValue(), 0));
    m_pToolTipProperty =
        CZMRMarkupDependencyProperty::Register(L"ToolTip", CZMRMarkupObject::GetMarkupType(), pOwner);

    m_pMouseLeaveEvent = CZMRMarkupRoutedEvent::RegisterRoutedEvent(L"MouseLeave", 0, pOwner);
    m_pMouseEnterEvent = CZMRMarkupRoutedEvent::RegisterRoutedEvent(L"MouseEnter", 0, pOwner);
    m_pMouseLeftButtonUpEvent = CZMRMarkupRoutedEvent::RegisterRoutedEvent(L"MouseLeftButtonUp", 0, pOwner);
    m_pMouseLeftButtonDownEvent = CZMRMarkupRoutedEvent::RegisterRoutedEvent(L"MouseLeftButtonDown", 0, pOwner);
    m_pMouseRightButtonUpEvent = CZMRMarkupRoutedEvent::RegisterRoutedEvent(L"MouseRightButtonUp", 0, pOwner);
    m_pMouseRightButtonDownEvent = CZMRMarkupRoutedEvent::RegisterRoutedEvent(L"MouseRightButtonDown", 0, pOwner);
    m_pMouseMoveEvent = CZMRMarkupRoutedEvent::RegisterRoutedEvent(L"MouseMove", 0, pOwner);
    m_pLostMouseCaptureEvent = CZMRMarkupRoutedEvent::RegisterRoutedEvent(L"pLostMouseCapture", 0, pOwner);
}

CZMRMarkupInputElement::CZMRMarkupInputElement()
    : m_pHandlers(nullptr), m_pMarkupContext(nullptr), m_pActiveTriggers(nullptr), m_pTriggerValues(nullptr),
      m_pStyle(nullptr), m_pTriggerUpdates(nullptr)
{
}

CZMRMarkupInputElement::~CZMRMarkupInputElement()
{
    // The handler table is owned outright, while the two trigger collections hold references and
    // are released.
    delete m_pHandlers;
    if (m_pActiveTriggers)
        m_pActiveTriggers->Release();
    if (m_pTriggerValues)
        m_pTriggerValues->Release();
}

void CZMRMarkupInputElement::OnFinalRelease()
{
    // The element's context reference is given back only after the element
    // is gone, so the context is alive while the element's destructor (and
    // its children's) give back fonts and other things it made.
    CZMRMarkupContext* pContext = m_pMarkupContext;
    if (pContext)
        pContext->UnregisterElement(this);
    delete this;
    if (pContext)
        pContext->Release();
}

// Returns the first non-null value of four lookups: what the base object returns, a value set by
// an active trigger, a setter of the element's own style, then a setter of the type's default
// style. A property given a non-null local value therefore beats any trigger or style setter.
CZMRMarkupObject* CZMRMarkupInputElement::GetValueCore(CZMRMarkupDependencyProperty* pProperty) const
{
    CZMRMarkupObject* pValue = CZMRMarkupObject::GetValueCore(pProperty);
    if (pValue)
        return pValue;
    pValue = GetTriggerValue(pProperty);
    if (pValue)
        return pValue;
    if (m_pStyle)
    {
        pValue = m_pStyle->GetSetterValue(pProperty);
        if (pValue)
            return pValue;
    }
    CZMRMarkupType* pType = GetType();
    CZMRMarkupStyle* pTypeStyle = pType ? static_cast<CZMRMarkupStyle*>(pType->GetDefaultStyle()) : nullptr;
    return pTypeStyle ? pTypeStyle->GetSetterValue(pProperty) : nullptr;
}

CZMRMarkupObject* CZMRMarkupInputElement::GetTriggerValue(CZMRMarkupDependencyProperty* pProperty) const
{
    return m_pTriggerValues ? m_pTriggerValues->GetLocal(pProperty) : nullptr;
}

// Ordinary properties go to the base. For an event property the value should be a string naming a
// delegate known to the markup context. The delegate found gets one more reference, which the
// handler table keeps, and the name value is released once it has been used.
void CZMRMarkupInputElement::AssignPropertyValue(CZMRMarkupBuilder* pBuilder,
                                                 CZMRMarkupDependencyProperty* pProperty, CZMRMarkupObject* pValue)
{
    if (!pProperty || !pProperty->IsEvent())
    {
        CZMRMarkupObject::AssignPropertyValue(pBuilder, pProperty, pValue);
        return;
    }
    if (!m_pMarkupContext)
        RaiseMarkupError(L"Markup Context is NULL");
    CZMRMarkupString* pName = MarkupCast<CZMRMarkupString>(pValue);
    LPCWSTR lpszName = pName ? pName->GetText() : L"";
    CZMRMarkupDelegate* pDelegate = m_pMarkupContext->FindDelegate(lpszName);
    if (!pDelegate)
        RaiseMarkupError(FormatMarkupMessage(L"'%ls' delegate not found", lpszName));
    pDelegate->AddRef();
    AddHandler(static_cast<CZMRMarkupRoutedEvent*>(pProperty), pDelegate);
    if (pValue)
        pValue->Release();
}

void CZMRMarkupInputElement::AddHandler(CZMRMarkupRoutedEvent* pEvent, CZMRMarkupDelegate* pHandler)
{
    // The table is made on the first handler only; GetHandlerCount and RaiseHandlers treat a
    // missing table as zero handlers.
    if (!m_pHandlers)
        m_pHandlers = new CZMRMarkupEventHandlers();
    m_pHandlers->Add(pEvent, pHandler);
}

int CZMRMarkupInputElement::GetHandlerCount(CZMRMarkupRoutedEvent* pEvent) const
{
    return m_pHandlers ? m_pHandlers->GetCount(pEvent) : 0;
}

void CZMRMarkupInputElement::RaiseHandlers(CZMRMarkupRoutedEventArgs* pArgs)
{
    if (!m_pHandlers)
        return;
    // A handler may drop the last outside reference of the element.
    AddRef();
    m_pHandlers->Raise(this, pArgs);
    Release();
}

void CZMRMarkupInputElement::RaiseEvent(CZMRMarkupRoutedEventArgs* pArgs)
{
    // Non-bubbling events reach only this element's own handlers. Bubbling ones go to this element
    // and then to each logical parent that is an input element, stopping at the first that marks
    // the args handled. When none does, the context's handlers get the event, with this element
    // passed along.
    if (!pArgs || !pArgs->pEvent)
        return;
    if (!pArgs->pEvent->IsBubbling())
    {
        RaiseHandlers(pArgs);
        return;
    }
    for (CZMRMarkupObject* pObject = this; pObject; pObject = pObject->GetLogicalParent())
    {
        CZMRMarkupInputElement* pElement = MarkupCast<CZMRMarkupInputElement>(pObject);
        if (!pElement)
            continue;
        pElement->RaiseHandlers(pArgs);
        if (pArgs->bHandled)
            return;
    }
    if (m_pMarkupContext)
        m_pMarkupContext->RaiseHandlers(this, pArgs);
}

void CZMRMarkupInputElement::OnMouseLeave(CZMRMarkupMouseEventArgs* /*pArgs*/)
{
    // Clearing the local value, rather than storing false, lets IsMouseOver fall back to triggers,
    // styles and the registered false default.
    SetValue(m_pIsMouseOverProperty, nullptr);
}

void CZMRMarkupInputElement::OnMouseEnter(CZMRMarkupMouseEventArgs* /*pArgs*/)
{
    SetNewValue(m_pIsMouseOverProperty, CZMRMarkupBool::CreateTrueValue());
}

void CZMRMarkupInputElement::OnMouseMove(CZMRMarkupMouseEventArgs* /*pArgs*/)
{
}

void CZMRMarkupInputElement::OnQueryCursor(CZMRMarkupQueryCursorEventArgs* pArgs)
{
    // A value of 0 handles the query with a null cursor, and any other value is loaded as a system
    // cursor id with no module. With no value set, the query is left unhandled.
    CZMRMarkupInt* pCursor = MarkupCast<CZMRMarkupInt>(GetValue(m_pCursorProperty));
    if (!pCursor)
        return;
    pArgs->bHandled = TRUE;
    pArgs->hCursor = pCursor->GetValue() ? ::LoadCursorW(nullptr, MAKEINTRESOURCEW(pCursor->GetValue())) : nullptr;
}

void CZMRMarkupInputElement::OnMouseLeftButtonUp(CZMRMarkupMouseEventArgs* /*pArgs*/)
{
}

void CZMRMarkupInputElement::OnMouseRightButtonUp(CZMRMarkupMouseEventArgs* /*pArgs*/)
{
}

void CZMRMarkupInputElement::OnMouseLeftButtonDown(CZMRMarkupMouseEventArgs* /*pArgs*/)
{
}

void CZMRMarkupInputElement::OnMouseRightButtonDown(CZMRMarkupMouseEventArgs* /*pArgs*/)
{
}

void CZMRMarkupInputElement::OnLostMouseCapture(CZMRMarkupMouseEventArgs* /*pArgs*/)
{
}

void CZMRMarkupInputElement::OnMouseWheel(CZMRMarkupMouseWheelEventArgs* /*pArgs*/)
{
}

CZMRMarkupInputElement* CZMRMarkupInputElement::InputHitTest(CPoint /*pt*/)
{
    // The base element reports no hit at any point.
    return nullptr;
}

void CZMRMarkupInputElement::CaptureMouse()
{
    // Capture, release and focus are forwarded to the markup context. Each does nothing when the
    // element has no context or, for focus, when the context has no keyboard navigation.
    if (m_pMarkupContext)
        m_pMarkupContext->CaptureMouse(this);
}

void CZMRMarkupInputElement::ReleaseMouseCapture()
{
    if (m_pMarkupContext)
        m_pMarkupContext->ReleaseMouseCapture();
}

void CZMRMarkupInputElement::Focus()
{
    if (m_pMarkupContext && m_pMarkupContext->GetKeyboardNavigation())
        m_pMarkupContext->GetKeyboardNavigation()->Focus(this);
}

BOOL CZMRMarkupInputElement::IsMouseOver() const
{
    // A missing or non-bool value reads as FALSE.
    CZMRMarkupBool* pValue = MarkupCast<CZMRMarkupBool>(GetValue(m_pIsMouseOverProperty));
    return pValue && pValue->GetValue();
}

BOOL CZMRMarkupInputElement::IsKeyboardFocused() const
{
    CZMRMarkupBool* pValue = MarkupCast<CZMRMarkupBool>(GetValue(m_pIsKeyboardFocusedProperty));
    return pValue && pValue->GetValue();
}
