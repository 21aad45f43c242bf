/*
 * Holds the shared actions in an array sorted by command id, and the collection owns one reference
 * to each. Lookups binary-search with LowerBound, and FindOrAdd inserts a new action at its sorted
 * place, filled from the prompt string resource of its id.
 */
#include "CZMRControlActions.h"
#include "CZMRControlAction.h"

CZMRControlActions::CZMRControlActions(CZMRBarManager* pBarManager) : m_pBarManager(pBarManager)
{
}

CZMRControlActions::~CZMRControlActions()
{
    RemoveAll();
}

void CZMRControlActions::RemoveAll()
{
    // Drops the collection's reference to each action; the array is emptied afterwards.
    for (INT_PTR i = 0; i < m_arrActions.GetSize(); i++)
        m_arrActions[i]->InternalRelease();
    m_arrActions.RemoveAll();
}

CZMRControlAction* CZMRControlActions::GetAt(int nIndex) const
{
    return nIndex >= 0 && nIndex < m_arrActions.GetSize() ? m_arrActions[nIndex] : nullptr;
}

// Returns the first index whose id is not below nId: for ids {3,7,9}, nId 8 moves low to 2 at mid
// 1, then high to 2 at mid 2, giving 2; an id above all gives the size.
int CZMRControlActions::LowerBound(int nId) const
{
    int nLow = 0, nHigh = int(m_arrActions.GetSize());
    while (nLow < nHigh)
    {
        const int nMid = nLow + (nHigh - nLow) / 2;
        if (m_arrActions[nMid]->GetID() < nId)
            nLow = nMid + 1;
        else
            nHigh = nMid;
    }
    return nLow;
}

CZMRControlAction* CZMRControlActions::FindById(int nId) const
{
    // Ids that IsActionId rejects get no action, either here or in FindOrAdd.
    if (!IsActionId(nId))
        return nullptr;
    const int nIndex = LowerBound(nId);
    if (nIndex < m_arrActions.GetSize() && m_arrActions[nIndex]->GetID() == nId)
        return m_arrActions[nIndex];
    return nullptr;
}

CZMRControlAction* CZMRControlActions::FindOrAdd(int nId)
{
    if (!IsActionId(nId))
        return nullptr;
    if (CZMRControlAction* pAction = FindById(nId))
        return pAction;

    CZMRControlAction* pAction = new CZMRControlAction(this);
    try
    {
        pAction->SetID(nId);
        CString strPrompt;
        if (CZMRControlAction::LoadCommandString(nId, strPrompt))
            pAction->SetPrompt(strPrompt);
        // FindById has just failed, so the sorted insert adds no duplicate id.
        m_arrActions.InsertAt(LowerBound(nId), pAction);
    }
    catch (...)
    {
        // A failure in setup or insertion releases the new action and rethrows, so the array is
        // left unchanged.
        pAction->InternalRelease();
        throw;
    }
    return pAction;
}
