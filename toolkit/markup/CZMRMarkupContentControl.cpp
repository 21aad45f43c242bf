/*
 * Holds at most one content object in the Content property, which is also the control's only
 * visual child. When the builder hands in a markup string, it is wrapped in a new text block; any
 * other content is stored after CheckUIElementContent returns it. OnPropertyChanged makes the
 * stored content's logical parent follow the property, and detaches replaced content only while it
 * still points to this control.
 */
#include "CZMRMarkupContentControl.h"
#include "CZMRMarkupBuilder.h"
#include "CZMRMarkupBuilderException.h"
#include "CZMRMarkupContext.h"
#include "CZMRMarkupDecorator.h"
#include "CZMRMarkupDependencyProperty.h"
#include "CZMRMarkupString.h"
#include "CZMRMarkupTextBlock.h"
#include "CZMRMarkupType.h"
#include "ZMRMarkupConverters.h"

IMPLEMENT_MARKUPCLASS(CZMRMarkupContentControl)

CZMRMarkupDependencyProperty* CZMRMarkupContentControl::m_pContentProperty = nullptr;

void AFXAPI CZMRMarkupContentControl::RegisterMarkupProperties()
{
    m_pContentProperty = CZMRMarkupDependencyProperty::Register(
        L"Content", CZMRMarkupUIElement::GetMarkupType(), CZMRMarkupContentControl::GetMarkupType(),
        new CZMRMarkupPropertyMetadata(nullptr, &ConvertContent, CZMRMarkupPropertyMetadata::flagAffectsMeasure));
}

CZMRMarkupUIElement* CZMRMarkupContentControl::GetContent() const
{
    // A stored value that is not a UI element reads as no content here, but HoldsContent still
    // reports it.
    return MarkupCast<CZMRMarkupUIElement>(GetValue(m_pContentProperty));
}

BOOL CZMRMarkupContentControl::HoldsContent() const
{
    return GetValue(m_pContentProperty) != nullptr;
}

int CZMRMarkupContentControl::GetVisualChildrenCount() const
{
    return GetContent() ? 1 : 0;
}

CZMRMarkupVisual* CZMRMarkupContentControl::GetVisualChild(int nIndex) const
{
    return nIndex == 0 ? GetContent() : nullptr;
}

void CZMRMarkupContentControl::AddContent(CZMRMarkupBuilder* pBuilder, CZMRMarkupObject* pContent)
{
    LPCWSTR lpszClass = GetType()->GetMarkupClassName();
    // Example: a second child on a Button gives "'Button' already has a child and cannot add ..."
    // naming both classes.
    if (HoldsContent())
    {
        RaiseMarkupError(FormatMarkupMessage3(
            L"'%ls' already has a child and cannot add '%ls'. '%ls' can accept only one child.", lpszClass,
            pContent ? pContent->GetType()->GetMarkupClassName() : L"", lpszClass));
    }
    // Until this returns, the caller keeps its reference to the content (an
    // error releases it there): the text block or the property gets one of
    // its own, and a block that is not stored goes.
    CZMRMarkupObject* pValue = nullptr;
    if (MarkupCast<CZMRMarkupString>(pContent))
    {
        // The builder's context is used during a build, otherwise the control's own; with neither,
        // the type creates the block directly.
        CZMRMarkupContext* pContext = pBuilder ? pBuilder->GetContext() : m_pMarkupContext;
        CZMRMarkupType* pType = CZMRMarkupTextBlock::GetMarkupType();
        pValue = pContext ? pContext->CreateMarkupObject(pType) : pType->CreateObject();
        pContent->AddRef();
        try
        {
            // Both references made here are given back if the block rejects the string, and the
            // caller's reference is left to the caller.
            pValue->AddContent(pBuilder, pContent);
        }
        catch (...)
        {
            pContent->Release();
            pValue->Release();
            throw;
        }
    }
    else
    {
        // Whatever CheckUIElementContent returns is what gets stored; the AddRef is the property's
        // reference, while the caller's own is dropped by the final Release.
        pValue = CZMRMarkupDecorator::CheckUIElementContent(this, pContent);
        pValue->AddRef();
    }
    SetNewValue(m_pContentProperty, pValue);
    pContent->Release();
}

void CZMRMarkupContentControl::OnPropertyChanged(CZMRMarkupDependencyProperty* pProperty,
                                                 CZMRMarkupObject* pOldValue, CZMRMarkupObject* pNewValue)
{
    if (pProperty == m_pContentProperty)
    {
        // Setting the same object again keeps its parent link, and an old value that already
        // belongs elsewhere is left alone.
        if (pOldValue && pOldValue != pNewValue && pOldValue->GetLogicalParent() == this)
            pOldValue->SetLogicalParent(nullptr);
        if (pNewValue)
            pNewValue->SetLogicalParent(this);
    }
    CZMRMarkupControl::OnPropertyChanged(pProperty, pOldValue, pNewValue);
}
