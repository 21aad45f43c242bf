/*
 * Keeps one object's local property values in an array that covers only the span of property
 * indexes set so far. SetLocal widens the span through Cover when a value lands outside it.
 * SetSlot does the reference and parent bookkeeping for every slot write, including those made by
 * CopyFrom and the destructor.
 */
#include "CZMRMarkupProperties.h"
#include "CZMRMarkupDependencyProperty.h"

#include <algorithm>
#include <cstring>

CZMRMarkupProperties::CZMRMarkupProperties(CZMRMarkupObject* pOwner)
    : m_pValues(nullptr), m_nSlotCount(0), m_pOwner(pOwner), m_nFirstIndex(0)
{
}

CZMRMarkupProperties::~CZMRMarkupProperties()
{
    // Emptying each slot through SetSlot releases every held value and cuts its parent link to the
    // owner before the array is freed.
    for (int i = 0; i < m_nSlotCount; i++)
        SetSlot(i, nullptr);
    delete[] m_pValues;
}

BOOL CZMRMarkupProperties::HasSlot(const CZMRMarkupDependencyProperty* pProperty) const
{
    // A null property counts as index -1, which no span holds.
    int nIndex = pProperty ? pProperty->GetIndex() : -1;
    return nIndex >= m_nFirstIndex && nIndex < m_nFirstIndex + m_nSlotCount;
}

CZMRMarkupObject* CZMRMarkupProperties::GetLocal(const CZMRMarkupDependencyProperty* pProperty) const
{
    return HasSlot(pProperty) ? m_pValues[pProperty->GetIndex() - m_nFirstIndex] : nullptr;
}

void CZMRMarkupProperties::SetLocal(const CZMRMarkupDependencyProperty* pProperty, CZMRMarkupObject* pValue)
{
    int nIndex = pProperty ? pProperty->GetIndex() : -1;
    if (nIndex < 0)
        return;
    if (!HasSlot(pProperty))
    {
        // Clearing a property that has no slot needs no change, so no memory is taken for it.
        if (!pValue)
            return;
        Cover(nIndex, nIndex + 1);
    }
    SetSlot(nIndex - m_nFirstIndex, pValue);
}

void CZMRMarkupProperties::Cover(int nFirst, int nEnd)
{
    // The new span is the union of the old span and the requested one. With slots for 5 to 7
    // (first 5, count 3), Cover(2, 3) makes 2 to 7, which is six slots, and the old values move to
    // offset 3.
    if (m_nSlotCount > 0)
    {
        nFirst = std::min(nFirst, m_nFirstIndex);
        nEnd = std::max(nEnd, m_nFirstIndex + m_nSlotCount);
    }
    const int nNewCount = nEnd - nFirst;
    if (nNewCount <= m_nSlotCount)
        return;
    // The new array is allocated before anything changes, so memory running out leaves the store
    // as it was.
    CZMRMarkupObject** pNewValues = new CZMRMarkupObject*[nNewCount];
    memset(pNewValues, 0, sizeof(CZMRMarkupObject*) * nNewCount);
    if (m_nSlotCount > 0)
        memcpy(pNewValues + (m_nFirstIndex - nFirst), m_pValues, sizeof(CZMRMarkupObject*) * m_nSlotCount);
    delete[] m_pValues;
    m_pValues = pNewValues;
    m_nSlotCount = nNewCount;
    m_nFirstIndex = nFirst;
}

void CZMRMarkupProperties::SetSlot(int nIndex, CZMRMarkupObject* pValue)
{
    CZMRMarkupObject* pOldValue = m_pValues[nIndex];
    // The slot is emptied before the old value is released, so nothing that runs during that
    // release finds the value still stored.
    m_pValues[nIndex] = nullptr;
    if (pOldValue)
    {
        Unparent(pOldValue);
        pOldValue->Release();
    }
    if (pValue)
    {
        m_pValues[nIndex] = pValue;
        if (m_pOwner)
            pValue->SetLogicalParent(m_pOwner);
    }
}

void CZMRMarkupProperties::Unparent(CZMRMarkupObject* pValue) const
{
    // A shared value may have been parented by another holder since; only the
    // link to this owner is cut, so no value keeps pointing at a dead owner.
    if (m_pOwner && pValue->GetLogicalParent() == m_pOwner)
        pValue->SetLogicalParent(nullptr);
}

void CZMRMarkupProperties::CopyFrom(const CZMRMarkupProperties* pOther)
{
    if (!pOther || pOther == this)
        return;
    if (pOther->m_nSlotCount == 0)
        return;
    // Covering the other store's whole span first means every index copied below already has a
    // slot.
    Cover(pOther->m_nFirstIndex, pOther->m_nFirstIndex + pOther->m_nSlotCount);
    for (int i = 0; i < pOther->m_nSlotCount; i++)
    {
        CZMRMarkupObject* pValue = pOther->m_pValues[i];
        if (!pValue)
            continue;
        // The other store keeps its own reference, so this one takes a new one. SetSlot releases
        // whatever this store held at that index, while indexes the other leaves empty keep their
        // current values.
        pValue->AddRef();
        SetSlot(pOther->m_nFirstIndex + i - m_nFirstIndex, pValue);
    }
}
