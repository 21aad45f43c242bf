#include "CZMRMarkupResourceScopes.h"
#include "CZMRMarkupResourceDictionary.h"

namespace
{
thread_local CZMRMarkupResourceScopes* t_pScopes = nullptr;
} // namespace

CZMRMarkupResourceScopes::CZMRMarkupResourceScopes(CZMRMarkupObject* pTop)
    : m_pTop(pTop), m_pElement(nullptr), m_pPrevious(t_pScopes)
{
    t_pScopes = this;
}

CZMRMarkupResourceScopes::~CZMRMarkupResourceScopes()
{
    t_pScopes = m_pPrevious;
}

BOOL CZMRMarkupResourceScopes::Enter(CZMRMarkupObject* pObject)
{
    // What an ancestor holds does not change while its descendants are
    // styled: styles are applied children first, so its own comes later.
    if (!MayHoldResources(pObject))
        return FALSE;
    m_arrScopes.Add(pObject);
    return TRUE;
}

void CZMRMarkupResourceScopes::Leave(BOOL bEntered)
{
    if (bEntered && !m_arrScopes.IsEmpty())
        m_arrScopes.RemoveAt(m_arrScopes.GetUpperBound());
}

CZMRMarkupResourceScopes* AFXAPI CZMRMarkupResourceScopes::For(const CZMRMarkupObject* pStart)
{
    return pStart && t_pScopes && t_pScopes->m_pElement == pStart ? t_pScopes : nullptr;
}
