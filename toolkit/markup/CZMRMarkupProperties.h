// The local property values of one markup object: one slot per property
// index, each holding one reference. Values stored here get the owner as
// their logical parent.
#pragma once
#include "CZMRMarkupObject.h"

class CZMRMarkupProperties : public CZMRMarkupObject
{
public:
    explicit CZMRMarkupProperties(CZMRMarkupObject* pOwner);
    ~CZMRMarkupProperties() override;

    BOOL HasSlot(const CZMRMarkupDependencyProperty* pProperty) const;
    // Borrowed; null when unset or when the property has no slot.
    CZMRMarkupObject* GetLocal(const CZMRMarkupDependencyProperty* pProperty) const;
    // The value's reference passes to the store; null empties the slot.
    void SetLocal(const CZMRMarkupDependencyProperty* pProperty, CZMRMarkupObject* pValue);
    // Every value the other store holds, with one more reference each.
    void CopyFrom(const CZMRMarkupProperties* pOther);

    CZMRMarkupObject* GetOwner() const { return m_pOwner; }

private:
    // Widens the array to hold the indexes from nFirst up to nEnd as well.
    void Cover(int nFirst, int nEnd);
    void SetSlot(int nIndex, CZMRMarkupObject* pValue);
    void Unparent(CZMRMarkupObject* pValue) const;

    // Slots for the indexes from m_nFirstIndex on: the span of the properties
    // set so far, widened when one outside it is set. A store sized for every
    // registered property made each object that holds a value several hundred
    // bytes larger, and large trees spent most of their build on that memory.
    CZMRMarkupObject** m_pValues;
    int m_nSlotCount;
    CZMRMarkupObject* m_pOwner;
    int m_nFirstIndex;
};
