/*
 * Base markup object: it is reference counted, has a tag name and an optional logical parent, and
 * keeps dependency-property values in a store created when the first non-null value arrives.
 * GetValue looks in the local store first. For an inherited property it then walks up the logical
 * parents, and it ends with the metadata default. SetValue stores a value and then notifies this
 * object through OnPropertyChanged, and, for inherited properties, the logical descendants through
 * NotifyInheritedChange. AssignPropertyValue and SetNewValue take over the caller's reference, so
 * a value that is refused or fails to store is released. A process-wide counter tracks how many
 * objects are alive.
 */
#include "CZMRMarkupObject.h"
#include "CZMRMarkupBuilder.h"
#include "CZMRMarkupBuilderException.h"
#include "CZMRMarkupDependencyProperty.h"
#include "CZMRMarkupNesting.h"
#include "CZMRMarkupProperties.h"
#include "CZMRMarkupString.h"
#include "CZMRMarkupType.h"

#include <cwchar>

namespace
{
// Changed only with interlocked calls, because objects are created and destroyed on any thread.
volatile long g_nLiveObjects = 0;
}

CZMRMarkupType* CZMRMarkupObject::m_pMarkupType = nullptr;
CZMRMarkupDependencyProperty* CZMRMarkupObject::m_pNameProperty = nullptr;
CZMRMarkupDependencyProperty* CZMRMarkupObject::m_pKeyProperty = nullptr;

CZMRMarkupType* AFXAPI CZMRMarkupObject::GetMarkupType()
{
    // Makes sure the type table exists before the static type pointer is returned.
    CZMRMarkupType::BuildTypeTable();
    return m_pMarkupType;
}

CZMRMarkupObject* AFXAPI CZMRMarkupObject::CreateMarkupObject()
{
    return new CZMRMarkupObject();
}

void AFXAPI CZMRMarkupObject::RegisterMarkupProperties()
{
    // x:Name holds a string, while x:Key accepts any markup object because its value type is the
    // base type.
    m_pNameProperty = CZMRMarkupDependencyProperty::Register(L"x:Name", CZMRMarkupString::GetMarkupType(),
                                                             CZMRMarkupObject::GetMarkupType());
    m_pKeyProperty = CZMRMarkupDependencyProperty::Register(L"x:Key", CZMRMarkupObject::GetMarkupType(),
                                                            CZMRMarkupObject::GetMarkupType());
}

// A new object starts with one reference, owned by its creator; one Release from that owner with
// no AddRef ends it.
CZMRMarkupObject::CZMRMarkupObject()
    : m_pLogicalParent(nullptr), m_pProperties(nullptr), m_lpszTagName(nullptr), m_nRefCount(1)
{
    ::InterlockedIncrement(&g_nLiveObjects);
}

CZMRMarkupObject::~CZMRMarkupObject()
{
    delete m_pProperties;
    delete[] m_lpszTagName;
    ::InterlockedDecrement(&g_nLiveObjects);
}

long AFXAPI CZMRMarkupObject::GetLiveObjectCount()
{
    return g_nLiveObjects;
}

CZMRMarkupType* CZMRMarkupObject::GetType() const
{
    return GetMarkupType();
}

long CZMRMarkupObject::AddRef()
{
    return ::InterlockedIncrement(&m_nRefCount);
}

long CZMRMarkupObject::Release()
{
    // A count already at zero returns 0 without being decremented again.
    if (m_nRefCount == 0)
        return 0;
    long nCount = ::InterlockedDecrement(&m_nRefCount);
    // Only the call that brings the count to 0 runs OnFinalRelease, which deletes the object here,
    // so nothing may touch members after it.
    if (nCount == 0)
        OnFinalRelease();
    return nCount;
}

void CZMRMarkupObject::OnFinalRelease()
{
    delete this;
}

void CZMRMarkupObject::SetLogicalParent(CZMRMarkupObject* pParent)
{
    // An element put inside itself (a shared element that a style or trigger
    // places below itself) keeps the parent it had: every walk up the
    // parents must come to an end.
    for (CZMRMarkupObject* pAncestor = pParent; pAncestor; pAncestor = pAncestor->m_pLogicalParent)
    {
        // Example: with A the parent of B, A->SetLogicalParent(B) meets A on its first step up
        // from B and keeps A's old parent. A null parent runs no steps and clears the parent.
        if (pAncestor == this)
            return;
    }
    m_pLogicalParent = pParent;
}

void CZMRMarkupObject::SetTagName(LPCWSTR lpszTagName)
{
    delete[] m_lpszTagName;
    m_lpszTagName = nullptr;
    if (lpszTagName)
    {
        size_t nLength = wcslen(lpszTagName);
        m_lpszTagName = new WCHAR[nLength + 1];
        // The terminator is copied too (nLength + 1), so the object owns its own copy; a null
        // argument leaves no tag name.
        wmemcpy(m_lpszTagName, lpszTagName, nLength + 1);
    }
}

CZMRMarkupObject* CZMRMarkupObject::GetValueCore(CZMRMarkupDependencyProperty* pProperty) const
{
    // Only the local store is consulted, with no inheritance or default; the result is null when
    // nothing was ever stored.
    return m_pProperties ? m_pProperties->GetLocal(pProperty) : nullptr;
}

UINT_PTR CZMRMarkupObject::GetHashKey() const
{
    // At this level identity is the address: the hash is the pointer, and IsEqual is pointer
    // equality.
    return reinterpret_cast<UINT_PTR>(this);
}

BOOL CZMRMarkupObject::IsEqual(const CZMRMarkupObject* pObject) const
{
    return pObject == this;
}

int CZMRMarkupObject::GetLogicalChildrenCount() const
{
    // No logical children at this level, so NotifyInheritedChange and CTreeHeights::Measure stop
    // descending here.
    return 0;
}

CZMRMarkupObject* CZMRMarkupObject::GetLogicalChild(int /*nIndex*/) const
{
    return nullptr;
}

void CZMRMarkupObject::AddContent(CZMRMarkupBuilder* /*pBuilder*/, CZMRMarkupObject* pContent)
{
    RefuseContent(pContent);
}

void CZMRMarkupObject::RefuseContent(CZMRMarkupObject* pContent)
{
    // String content is reported with its text and this object's class name; any other content is
    // reported with the class name only.
    CZMRMarkupString* pString = MarkupCast<CZMRMarkupString>(pContent);
    if (pString)
        RaiseMarkupError(FormatMarkupMessage2(L"Cannot convert the string '%ls' into a '%ls' object",
                                              pString->GetText(), GetType()->GetMarkupClassName()));
    RaiseMarkupError(FormatMarkupMessage(L"Cannot add content to an object of type '%ls'",
                                         GetType()->GetMarkupClassName()));
}

void CZMRMarkupObject::AssignPropertyValue(CZMRMarkupBuilder* pBuilder, CZMRMarkupDependencyProperty* pProperty,
                                           CZMRMarkupObject* pValue)
{
    // Until this returns, the caller keeps its reference to the value (an
    // error releases it there); the property gets a reference of its own,
    // to the value or to what it was converted into.
    CZMRMarkupObject* pStored = pValue;
    // A value of the wrong type goes through the builder's conversion, whose result is stored as
    // returned. A value of the right type, or one given with no builder or property, is stored
    // with a new reference.
    if (pValue && pProperty && pBuilder && !pValue->IsKindOf(pProperty->GetValueType()))
        pStored = pBuilder->ConvertValue(pProperty, pValue);
    else if (pStored)
        pStored->AddRef();
    SetNewValue(pProperty, pStored);
    // This drops the caller's reference, so the caller must not release the value again after this
    // returns.
    if (pValue)
        pValue->Release();
}

BOOL CZMRMarkupObject::SetNewValue(CZMRMarkupDependencyProperty* pProperty, CZMRMarkupObject* pValue)
{
    // A value the property refuses is not kept anywhere, nor one that could
    // not be stored.
    BOOL bSet = FALSE;
    try
    {
        bSet = SetValue(pProperty, pValue);
    }
    catch (...)
    {
        // If the store already holds the value when SetValue throws, the reference is the store's
        // and stays; otherwise the reference passed in is dropped before the rethrow.
        if (pValue && !(m_pProperties && m_pProperties->GetLocal(pProperty) == pValue))
            pValue->Release();
        throw;
    }
    // FALSE comes from a null property or a value of the wrong type, and the passed reference is
    // released then as well.
    if (!bSet && pValue)
        pValue->Release();
    return bSet;
}

CZMRMarkupObject* CZMRMarkupObject::ConvertFrom(CZMRMarkupObject* /*pSource*/)
{
    // No conversion at this level: null means the source cannot become this type.
    return nullptr;
}

BOOL CZMRMarkupObject::HoldsContent() const
{
    return FALSE;
}

BOOL CZMRMarkupObject::KeepsWhitespaceContent() const
{
    return FALSE;
}

void CZMRMarkupObject::OnPropertyChanged(CZMRMarkupDependencyProperty* pProperty, CZMRMarkupObject* pOldValue,
                                         CZMRMarkupObject* pNewValue)
{
    CZMRMarkupPropertyMetadata* pMetadata = pProperty->GetMetadata();
    // The callback runs only when metadata exists and names one; it receives this object together
    // with the old and new effective values.
    if (pMetadata && pMetadata->GetChangedCallback())
    {
        CZMRMarkupPropertyChange change = {pProperty, pOldValue, pNewValue};
        pMetadata->GetChangedCallback()(this, change);
    }
}

BOOL CZMRMarkupObject::IsKindOf(const CZMRMarkupType* pType) const
{
    return CZMRMarkupType::IsDerivedFrom(GetType(), pType);
}

CZMRMarkupObject* AFXAPI MarkupCast(const CZMRMarkupType* pType, CZMRMarkupObject* pObject)
{
    // A null object gives null; otherwise the object is returned only when its type derives from
    // pType.
    return pObject && pObject->IsKindOf(pType) ? pObject : nullptr;
}

CZMRMarkupObject* CZMRMarkupObject::GetValue(CZMRMarkupDependencyProperty* pProperty) const
{
    if (!pProperty)
        return nullptr;
    CZMRMarkupObject* pValue = GetValueCore(pProperty);
    if (pValue)
        return pValue;

    CZMRMarkupPropertyMetadata* pMetadata = pProperty->GetMetadata();
    if (!pMetadata)
        return nullptr;
    // Example: an inherited property set on the grandparent, but not on this object or its parent,
    // is found on the second step up. A non-inherited property, or one set nowhere, gives the
    // metadata default.
    if (pMetadata->Inherits())
    {
        // Collections pass the search on: they have no local values.
        for (CZMRMarkupObject* pAncestor = m_pLogicalParent; pAncestor; pAncestor = pAncestor->m_pLogicalParent)
        {
            pValue = pAncestor->GetValueCore(pProperty);
            if (pValue)
                return pValue;
        }
    }
    return pMetadata->GetDefaultValue();
}

BOOL CZMRMarkupObject::SetValue(CZMRMarkupDependencyProperty* pProperty, CZMRMarkupObject* pValue)
{
    if (!pProperty)
        return FALSE;
    // A null value is accepted and clears the local value; a value of the wrong type is refused
    // with FALSE and left with the caller.
    if (pValue && !pValue->IsKindOf(pProperty->GetValueType()))
        return FALSE;

    // The old value must outlive the notification even when the store held
    // its last reference.
    CZMRMarkupObject* pOldValue = GetValue(pProperty);
    if (pOldValue)
        pOldValue->AddRef();
    try
    {
        // Memory running out before the value is stored leaves it the
        // caller's; once stored it is the store's.
        if (pValue && !m_pProperties)
            m_pProperties = new CZMRMarkupProperties(this);
        if (m_pProperties)
            m_pProperties->SetLocal(pProperty, pValue);

        // Read back through GetValue, so clearing a local value reports the inherited or default
        // value that now shows through.
        CZMRMarkupObject* pNewValue = GetValue(pProperty);
        // No notification is sent when both the old and new effective values are null; equal
        // non-null values are still reported.
        if (pOldValue || pNewValue)
        {
            OnPropertyChanged(pProperty, pOldValue, pNewValue);
            CZMRMarkupPropertyMetadata* pMetadata = pProperty->GetMetadata();
            if (pMetadata && pMetadata->Inherits())
                NotifyInheritedChange(pProperty, pOldValue, pNewValue);
        }
    }
    catch (...)
    {
        if (pOldValue)
            pOldValue->Release();
        throw;
    }
    if (pOldValue)
        pOldValue->Release();
    return TRUE;
}

CZMRMarkupObject* CZMRMarkupObject::FindValueOwner(CZMRMarkupDependencyProperty* pProperty) const
{
    if (!pProperty)
        return nullptr;
    // Returns the object whose store holds the value: this object, an ancestor for an inherited
    // property, or null when only the default applies.
    if (GetValueCore(pProperty))
        return const_cast<CZMRMarkupObject*>(this);
    CZMRMarkupPropertyMetadata* pMetadata = pProperty->GetMetadata();
    if (pMetadata && pMetadata->Inherits())
    {
        for (CZMRMarkupObject* pAncestor = m_pLogicalParent; pAncestor; pAncestor = pAncestor->m_pLogicalParent)
        {
            if (pAncestor->GetValueCore(pProperty))
                return pAncestor;
        }
    }
    return nullptr;
}

void CZMRMarkupObject::NotifyInheritedChange(CZMRMarkupDependencyProperty* pProperty, CZMRMarkupObject* pOldValue,
                                             CZMRMarkupObject* pNewValue)
{
    // Each level of this recursion takes one nesting level; once this thread has taken
    // maxPassLevels, the walk stops descending.
    CZMRMarkupNesting::CLevel level;
    if (!level)
        return;
    int nCount = GetLogicalChildrenCount();
    for (int i = 0; i < nCount; i++)
    {
        CZMRMarkupObject* pChild = GetLogicalChild(i);
        if (!pChild)
            continue;
        // Only children of the property's owner type are told, but every child is descended into,
        // so a matching grandchild below a non-matching child still hears the change.
        if (pChild->IsKindOf(pProperty->GetOwnerType()))
            pChild->OnPropertyChanged(pProperty, pOldValue, pNewValue);
        pChild->NotifyInheritedChange(pProperty, pOldValue, pNewValue);
    }
}
