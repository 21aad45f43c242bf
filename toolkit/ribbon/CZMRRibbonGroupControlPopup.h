// The button a collapsed ribbon group shows in its place: it carries the
// group's caption and opens the group in a popup.
#pragma once
#include "CZMRControlPopup.h"

class CZMRRibbonGroup;

class CZMRRibbonGroupControlPopup : public CZMRControlPopup
{
    DECLARE_SERIAL(CZMRRibbonGroupControlPopup)
public:
    explicit CZMRRibbonGroupControlPopup(CZMRRibbonGroup* pGroup = nullptr);

    // The group the button opens: its own group, or for a copy (on the
    // quick-access row or in its more popup) the ribbon's group of the
    // button's id, looked up each time so that it is never one that is gone.
    CZMRRibbonGroup* GetGroup() const;
    // Makes the button the group's own: it belongs to the group.
    void SetGroup(CZMRRibbonGroup* pGroup);

    // Also hidden while its group is not visible.
    BOOL IsVisible(DWORD dwSkipFlags = 0) const override;
    BOOL SuppressesStateFrame() const override;
    CSize GetSize(CDC* pDC) override;
    void Draw(CDC* pDC) override;
    // A copy belongs to no group: it stands for the group of its id (its
    // owning group makes its own button the group's again).
    void Copy(CZMRControl* pControl, BOOL bRecursive = FALSE) override;
    BOOL ShowPopup(BOOL bPopup) override;
    void OnLButtonUp(CPoint point) override;
    // Its popup is made when it opens and never saved.
    void NumberBarsForSave(DWORD& nBarId, CZMRCommandBarList* pBars, ZMR_PROPEXCHANGE_PARAM* pParam) override;

protected:
    CZMRRibbonGroup* m_pGroup;   // the group whose own button this is, or none
};
