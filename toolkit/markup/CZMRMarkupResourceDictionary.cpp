#include "CZMRMarkupResourceDictionary.h"
#include "CZMRLockGuard.h"
#include "CZMRMarkupBuilderException.h"
#include "CZMRMarkupInputElement.h"
#include "CZMRMarkupResourceScopes.h"
#include "CZMRMarkupStyle.h"
#include "CZMRMarkupType.h"

#include <unordered_map>

IMPLEMENT_MARKUPCLASS(CZMRMarkupResourceDictionary)

namespace
{
// How many keys of each hash the live dictionaries hold. A dictionary finds
// a key only under its hash, so a key whose hash none holds is found nowhere
// and a search needs no walk up the tree: an element's implicit style, asked
// for by every element built, is found in no dictionary at all in most trees.
class CHeldKeys
{
public:
    CHeldKeys() { ::InitializeCriticalSection(&m_cs); }
    // May raise (memory) and then counts nothing.
    void Add(UINT nHash)
    {
        CZMRLockGuard lock(&m_cs);
        m_counts[nHash]++;
    }
    // Asks for no memory: a dictionary counts its keys out as it goes.
    void Remove(UINT nHash)
    {
        CZMRLockGuard lock(&m_cs);
        auto it = m_counts.find(nHash);
        if (it != m_counts.end() && --it->second <= 0)
            m_counts.erase(it);
    }
    bool IsHeld(UINT nHash)
    {
        CZMRLockGuard lock(&m_cs);
        return m_counts.count(nHash) != 0;
    }

private:
    CRITICAL_SECTION m_cs;
    std::unordered_map<UINT, int> m_counts;
};

// Never destroyed: dictionaries released at exit still count themselves out.
CHeldKeys& HeldKeys()
{
    static CHeldKeys* pKeys = new CHeldKeys;
    return *pKeys;
}
} // namespace

CZMRMarkupResourceDictionary::CZMRMarkupResourceDictionary() : m_map(10)
{
    m_map.InitHashTable(17);
}

CZMRMarkupResourceDictionary::~CZMRMarkupResourceDictionary()
{
    POSITION pos = m_map.GetStartPosition();
    while (pos)
    {
        CZMRMarkupResourceKey key;
        CZMRMarkupObject* pValue = nullptr;
        m_map.GetNextAssoc(pos, key, pValue);
        HeldKeys().Remove(HashKey(key));
        key.pKey->Release();
        if (pValue)
            pValue->Release();
    }
    m_map.RemoveAll();
}

void CZMRMarkupResourceDictionary::AddContent(CZMRMarkupBuilder* /*pBuilder*/, CZMRMarkupObject* pContent)
{
    CZMRMarkupObject* pKey = GetResourceKey(pContent);
    if (!pKey)
        RaiseMarkupError(L"Objects added to Dictionary must have Key attribute or some other type of associated Key");
    if (Lookup(pKey))
        RaiseMarkupError(L"Dictionary key is already used. Key attributes must be unique.");
    SetAt(pKey, pContent);
}

CZMRMarkupObject* CZMRMarkupResourceDictionary::Lookup(CZMRMarkupObject* pKey) const
{
    CZMRMarkupObject* pValue = nullptr;
    if (!pKey || !m_map.Lookup(CZMRMarkupResourceKey{pKey}, pValue))
        return nullptr;
    return pValue;
}

void CZMRMarkupResourceDictionary::SetAt(CZMRMarkupObject* pKey, CZMRMarkupObject* pValue)
{
    if (!pKey)
        return;
    CZMRMarkupResourceKey key = {pKey};
    auto* pPair = m_map.PLookup(key);
    if (pPair)
    {
        // The stored key object stays; only the value changes.
        CZMRMarkupObject* pOld = pPair->value;
        pPair->value = pValue;
        if (pOld)
            pOld->Release();
        return;
    }
    // Counted in before the map holds it, so that memory running out on
    // either leaves both as they were.
    HeldKeys().Add(HashKey(key));
    try
    {
        m_map.SetAt(key, pValue);
    }
    catch (...)
    {
        HeldKeys().Remove(HashKey(key));
        throw;
    }
    pKey->AddRef();
}

CZMRMarkupObject* AFXAPI GetResourceKey(CZMRMarkupObject* pValue)
{
    if (!pValue)
        return nullptr;
    CZMRMarkupObject* pKey = pValue->GetValue(CZMRMarkupObject::m_pKeyProperty);
    if (pKey)
        return pKey;
    CZMRMarkupStyle* pStyle = MarkupCast<CZMRMarkupStyle>(pValue);
    return pStyle ? pStyle->GetTargetType() : nullptr;
}

namespace
{
// One object's part of the walk up: its Resources, then its style's. The
// walk ends (bEnd) after a style: a style's lookup reaches no further.
CZMRMarkupObject* FindInObject(CZMRMarkupObject* pObject, CZMRMarkupObject* pKey, BOOL& bEnd)
{
    CZMRMarkupResourceDictionary* pDictionary =
        MarkupCast<CZMRMarkupResourceDictionary>(pObject->GetValue(CZMRMarkupStyle::m_pResourcesProperty));
    CZMRMarkupObject* pValue = pDictionary ? pDictionary->Lookup(pKey) : nullptr;
    if (pValue)
        return pValue;
    if (MarkupCast<CZMRMarkupStyle>(pObject))
    {
        bEnd = TRUE;
        return nullptr;
    }
    CZMRMarkupInputElement* pElement = MarkupCast<CZMRMarkupInputElement>(pObject);
    return pElement && pElement->GetStyle() ? FindResource(pElement->GetStyle(), pKey) : nullptr;
}

CZMRMarkupObject* FindFrom(CZMRMarkupObject* pObject, CZMRMarkupObject* pKey)
{
    BOOL bEnd = FALSE;
    for (; pObject && !bEnd; pObject = pObject->GetLogicalParent())
    {
        CZMRMarkupObject* pValue = FindInObject(pObject, pKey, bEnd);
        if (pValue)
            return pValue;
    }
    return nullptr;
}
} // namespace

BOOL AFXAPI MayHoldResources(CZMRMarkupObject* pObject)
{
    if (!pObject)
        return FALSE;
    if (MarkupCast<CZMRMarkupStyle>(pObject) ||
        MarkupCast<CZMRMarkupResourceDictionary>(pObject->GetValue(CZMRMarkupStyle::m_pResourcesProperty)))
        return TRUE;
    CZMRMarkupInputElement* pElement = MarkupCast<CZMRMarkupInputElement>(pObject);
    return pElement && pElement->GetStyle();
}

CZMRMarkupObject* AFXAPI FindResource(CZMRMarkupObject* pStart, CZMRMarkupObject* pKey)
{
    if (!pStart || !pKey || !HeldKeys().IsHeld(HashKey(CZMRMarkupResourceKey{pKey})))
        return nullptr;
    CZMRMarkupResourceDictionary* pDictionary = MarkupCast<CZMRMarkupResourceDictionary>(pStart);
    if (pDictionary)
        return pDictionary->Lookup(pKey);

    CZMRMarkupResourceScopes* pScopes = CZMRMarkupResourceScopes::For(pStart);
    if (!pScopes)
        return FindFrom(pStart, pKey);
    // The element being styled: itself, the ancestors the pass kept (the
    // others hold nothing), then on above where the pass started.
    BOOL bEnd = FALSE;
    CZMRMarkupObject* pValue = FindInObject(pStart, pKey, bEnd);
    for (int i = pScopes->GetCount() - 1; i >= 0 && !pValue && !bEnd; i--)
        pValue = FindInObject(pScopes->GetAt(i), pKey, bEnd);
    if (pValue || bEnd)
        return pValue;
    return FindFrom(pScopes->GetTop()->GetLogicalParent(), pKey);
}

CZMRMarkupObject* CZMRMarkupObject::FindResource(CZMRMarkupObject* pKey)
{
    return ::FindResource(this, pKey);
}
