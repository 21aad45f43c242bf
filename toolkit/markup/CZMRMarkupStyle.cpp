/*
 * Collects a style's setters, target type, BasedOn style, triggers and resources while the builder
 * reads the markup, then flattens them into one value table when the style is sealed. Each setter
 * added as content, and each trigger in a Triggers value, is resolved as it arrives: a Property
 * given as text is looked up for the target type, and a Value of the wrong type is converted by
 * the builder. Assigning BasedOn first checks that the chain stays within the nesting limit.
 * GetSetterValue returns nothing until Seal has run. Seal seals the BasedOn style first, copies
 * its table, and then writes its own setters over it.
 */
#include "CZMRMarkupStyle.h"
#include "CZMRMarkupBuilder.h"
#include "CZMRMarkupBuilderException.h"
#include "CZMRMarkupDependencyProperty.h"
#include "CZMRMarkupNesting.h"
#include "CZMRMarkupProperties.h"
#include "CZMRMarkupResourceDictionary.h"
#include "CZMRMarkupSetterColection.h"
#include "CZMRMarkupString.h"
#include "CZMRMarkupTriggerCollection.h"
#include "CZMRMarkupType.h"

namespace
{
// The one message used by each check in ResolveSetter that finds a missing or unusable Property or
// Value.
const WCHAR g_szIncompleteSetter[] = L"Must specify both Property and Value for Setter.";
}

IMPLEMENT_MARKUPCLASS(CZMRMarkupStyle)

CZMRMarkupDependencyProperty* CZMRMarkupStyle::m_pResourcesProperty = nullptr;
CZMRMarkupDependencyProperty* CZMRMarkupStyle::m_pTargetTypeProperty = nullptr;
CZMRMarkupDependencyProperty* CZMRMarkupStyle::m_pBasedOnProperty = nullptr;
CZMRMarkupDependencyProperty* CZMRMarkupStyle::m_pTriggersProperty = nullptr;

void AFXAPI CZMRMarkupStyle::RegisterMarkupProperties()
{
    CZMRMarkupType* pOwner = CZMRMarkupStyle::GetMarkupType();
    m_pResourcesProperty = CZMRMarkupDependencyProperty::Register(
        L"Resources", CZMRMarkupResourceDictionary::GetMarkupType(), pOwner);
    m_pTargetTypeProperty =
        CZMRMarkupDependencyProperty::Register(L"TargetType", CZMRMarkupType::GetMarkupType(), pOwner);
    // BasedOn holds another style, so the style type is both the value type and the owner.
    m_pBasedOnProperty = CZMRMarkupDependencyProperty::Register(L"BasedOn", pOwner, pOwner);
    m_pTriggersProperty = CZMRMarkupDependencyProperty::Register(
        L"Triggers", CZMRMarkupTriggerCollection::GetMarkupType(), pOwner);
}

// m_pValues stays null until the first Seal, so GetSetterValue returns null before sealing.
CZMRMarkupStyle::CZMRMarkupStyle() : m_pSetters(new CZMRMarkupSetterColection()), m_bSealed(FALSE), m_pValues(nullptr)
{
    m_pSetters->SetLogicalParent(this);
}

CZMRMarkupStyle::~CZMRMarkupStyle()
{
    m_pSetters->Release();
    if (m_pValues)
        m_pValues->Release();
}

CZMRMarkupType* CZMRMarkupStyle::GetTargetType() const
{
    return MarkupCast<CZMRMarkupType>(GetValue(m_pTargetTypeProperty));
}

CZMRMarkupStyle* CZMRMarkupStyle::GetBasedOn() const
{
    return MarkupCast<CZMRMarkupStyle>(GetValue(m_pBasedOnProperty));
}

CZMRMarkupTriggerCollection* CZMRMarkupStyle::GetTriggers() const
{
    return MarkupCast<CZMRMarkupTriggerCollection>(GetValue(m_pTriggersProperty));
}

CZMRMarkupResourceDictionary* CZMRMarkupStyle::GetResources() const
{
    return MarkupCast<CZMRMarkupResourceDictionary>(GetValue(m_pResourcesProperty));
}

void CZMRMarkupStyle::AddContent(CZMRMarkupBuilder* pBuilder, CZMRMarkupObject* pContent)
{
    if (!MarkupCast<CZMRMarkupSetter>(pContent))
        RefuseContent(pContent);
    // The setter is resolved before Add, so a setter whose resolution raises an error is not added
    // by this call.
    ResolveSetter(pBuilder, pContent);
    m_pSetters->Add(pContent);
}

void CZMRMarkupStyle::AssignPropertyValue(CZMRMarkupBuilder* pBuilder, CZMRMarkupDependencyProperty* pProperty,
                                          CZMRMarkupObject* pValue)
{
    if (pProperty == m_pBasedOnProperty)
        CheckBasedOnChain(MarkupCast<CZMRMarkupStyle>(pValue));
    CZMRMarkupTriggerCollection* pTriggers = MarkupCast<CZMRMarkupTriggerCollection>(pValue);
    // Triggers are resolved before the collection is stored. A Triggers value that is not a
    // trigger collection skips this step and goes straight to the base class.
    if (pProperty == m_pTriggersProperty && pTriggers)
    {
        for (int i = 0; i < pTriggers->GetCount(); i++)
            ResolveTrigger(pBuilder, pTriggers->GetTrigger(i));
    }
    CZMRMarkupObject::AssignPropertyValue(pBuilder, pProperty, pValue);
}

void AFXAPI CZMRMarkupStyle::CheckBasedOnChain(CZMRMarkupStyle* pBasedOn)
{
    // Sealing a style and finding its triggers walk the chain recursively.
    int nLength = 1;
    // nLength counts this style plus each one reached through BasedOn. If the limit were 2, a
    // chain A based on B based on C reaches 2 at B and 3 at C, which raises the error. A cycle of
    // two or more styles also runs until it passes the limit.
    for (CZMRMarkupStyle* pStyle = pBasedOn; pStyle; pStyle = pStyle->GetBasedOn())
    {
        if (++nLength > CZMRMarkupNesting::maxDepth)
        {
            CString strMessage;
            strMessage.Format(L"Styles are based on one another more than %i levels deep",
                              static_cast<int>(CZMRMarkupNesting::maxDepth));
            RaiseMarkupError(strMessage);
        }
        // A style that is its own BasedOn would otherwise keep the loop on the same object
        // forever.
        if (pStyle->GetBasedOn() == pStyle)
            break;
    }
}

void CZMRMarkupStyle::ResolveTrigger(CZMRMarkupBuilder* pBuilder, CZMRMarkupTrigger* pTrigger)
{
    // The trigger's own Property and Value go through the same resolution as a setter's.
    ResolveSetter(pBuilder, pTrigger);
    CZMRMarkupSetterColection* pSetters = pTrigger->GetSetters();
    // A trigger with no setter collection needs only its own condition resolved.
    if (!pSetters)
        return;
    for (int i = 0; i < pSetters->GetCount(); i++)
        ResolveSetter(pBuilder, pSetters->GetItem(i));
}

void CZMRMarkupStyle::ResolveSetter(CZMRMarkupBuilder* pBuilder, CZMRMarkupObject* pSetter)
{
    // The trigger shares the setter's two properties.
    CZMRMarkupObject* pName = pSetter->GetValue(CZMRMarkupSetter::m_pPropertyProperty);
    if (!pName)
        RaiseMarkupError(g_szIncompleteSetter);
    CZMRMarkupDependencyProperty* pProperty = MarkupCast<CZMRMarkupDependencyProperty>(pName);
    // After a first resolution the Property value is the dependency property itself, so resolving
    // the same setter again skips the lookup.
    if (!pProperty)
    {
        CZMRMarkupString* pText = MarkupCast<CZMRMarkupString>(pName);
        if (!pText)
            RaiseMarkupError(g_szIncompleteSetter);
        pProperty = pBuilder->FindAttributeProperty(GetTargetType(), pText->GetText());
        if (!pProperty)
            RaiseMarkupError(FormatMarkupMessage(L"Cannot find the Style Property '%ls'", pText->GetText()));
        // The setter's value takes its own reference to the property the builder found.
        pProperty->AddRef();
        pSetter->SetNewValue(CZMRMarkupSetter::m_pPropertyProperty, pProperty);
    }

    CZMRMarkupObject* pValue = pSetter->GetValue(CZMRMarkupSetter::m_pValueProperty);
    if (!pValue)
        RaiseMarkupError(g_szIncompleteSetter);
    // A value already of the property's value type is kept. Any other value, such as markup text,
    // is replaced by the builder's conversion.
    if (!pValue->IsKindOf(pProperty->GetValueType()))
        pSetter->SetNewValue(CZMRMarkupSetter::m_pValueProperty, pBuilder->ConvertValue(pProperty, pValue));
}

void CZMRMarkupStyle::Seal()
{
    if (m_bSealed)
        return;
    // The table is made before the flag is set, and it is kept if the seal fails.
    if (!m_pValues)
        m_pValues = new CZMRMarkupProperties(nullptr);
    // Marked first, so that a style based on itself ends the walk; a seal
    // that runs out of memory leaves the style unsealed, to be sealed whole
    // at its next use.
    m_bSealed = TRUE;
    SetLogicalParent(nullptr);
    try
    {
        CZMRMarkupStyle* pBasedOn = GetBasedOn();
        // A style based on itself was already marked sealed above. Skipping it keeps its own table
        // from being copied into itself.
        if (pBasedOn && pBasedOn != this)
        {
            pBasedOn->Seal();
            // Base values go in first, so a setter here for the same property replaces the
            // inherited value.
            m_pValues->CopyFrom(pBasedOn->m_pValues);
        }
        for (int i = 0; i < m_pSetters->GetCount(); i++)
        {
            CZMRMarkupObject* pSetter = m_pSetters->GetItem(i);
            CZMRMarkupDependencyProperty* pProperty = CZMRMarkupSetter::GetPropertyOf(pSetter);
            CZMRMarkupObject* pValue = CZMRMarkupSetter::GetValueOf(pSetter);
            // A setter whose Property never became a dependency property, or whose property has a
            // negative index, adds nothing to the table.
            if (!pProperty || pProperty->GetIndex() < 0)
                continue;
            // The table gets its own reference to the value. If SetLocal throws, that reference is
            // dropped before the error passes on.
            if (pValue)
                pValue->AddRef();
            try
            {
                m_pValues->SetLocal(pProperty, pValue);
            }
            catch (...)
            {
                if (pValue)
                    pValue->Release();
                throw;
            }
        }
    }
    catch (...)
    {
        // Clearing the flag lets the next Seal run in full; m_pValues is kept and filled again
        // then.
        m_bSealed = FALSE;
        throw;
    }
}

CZMRMarkupObject* CZMRMarkupStyle::GetSetterValue(CZMRMarkupDependencyProperty* pProperty) const
{
    // An unsealed style gives null even when it has a setter for the property.
    return m_bSealed && m_pValues ? m_pValues->GetLocal(pProperty) : nullptr;
}
