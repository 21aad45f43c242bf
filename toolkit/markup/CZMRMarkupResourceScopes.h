// The ancestors that may hold resources, kept by the pass that applies the
// styles of a finished tree as it descends: the lookup of an element's
// implicit style visits these instead of every ancestor, so that styling a
// deep tree takes a time that grows with its size only. Above the object the
// pass started at, the lookup goes on as usual.
#pragma once
#include "Framework.h"

class CZMRMarkupObject;

class CZMRMarkupResourceScopes
{
public:
    // The thread's scopes while this lives; the ones before come back after.
    explicit CZMRMarkupResourceScopes(CZMRMarkupObject* pTop);
    ~CZMRMarkupResourceScopes();

    // Before the children of pObject are visited (the top, or a child of its
    // logical parent that was entered last); TRUE when it was kept. May raise
    // (memory). Leave with that answer once the children are done.
    BOOL Enter(CZMRMarkupObject* pObject);
    void Leave(BOOL bEntered);
    // The element whose own lookups may use the scopes; null for none.
    void SetElement(CZMRMarkupObject* pElement) { m_pElement = pElement; }

    // The thread's scopes when pStart is their element, else null.
    static CZMRMarkupResourceScopes* AFXAPI For(const CZMRMarkupObject* pStart);
    CZMRMarkupObject* GetTop() const { return m_pTop; }
    // The ancestors kept, outermost first.
    int GetCount() const { return static_cast<int>(m_arrScopes.GetSize()); }
    CZMRMarkupObject* GetAt(int nIndex) const { return static_cast<CZMRMarkupObject*>(m_arrScopes[nIndex]); }

private:
    CZMRMarkupResourceScopes(const CZMRMarkupResourceScopes&) = delete;
    CZMRMarkupResourceScopes& operator=(const CZMRMarkupResourceScopes&) = delete;

    CZMRMarkupObject* m_pTop;
    CZMRMarkupObject* m_pElement;
    CPtrArray m_arrScopes;
    CZMRMarkupResourceScopes* m_pPrevious;
};
