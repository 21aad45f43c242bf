// What the manager puts into a tool bar's expand popup: the controls the bar
// has no room for, and the items of its add-or-remove entry that show or hide
// each control of the bar the user may add or remove. The user's removal is
// a customisation of its own (hide flag 0x10): what the program hid stays
// the program's, neither listed nor shown from here.
#include "CZMRBarManager.h"
#include "CZMRControlAction.h"
#include "CZMRControlButton.h"
#include "CZMRControlListItem.h"
#include "CZMRControls.h"
#include "CZMRToolBar.h"

namespace
{
// A control the user may add to or remove from its bar: one of the bar's
// customizable controls, not a temporary one, not a list control (it hides
// itself once it put its items after it), not one the program hides (itself
// or through its action) and with a text to name it by.
BOOL IsAddRemovable(const CZMRControl* pControl)
{
    const CZMRControlAction* pAction = pControl->GetAction();
    return !pControl->IsTemporary() && pControl->IsCustomizable() && !CZMRControlListItem::IsListControl(pControl) &&
           !(pControl->GetHideFlags() & zmrHideGeneric) && (!pAction || pAction->IsVisible()) &&
           !(pControl->GetCaption().IsEmpty() && pControl->GetTooltip().IsEmpty());
}

BOOL IsRemovedByUser(const CZMRControl* pControl)
{
    return (pControl->GetHideFlags() & zmrHideCustomize) != 0;
}

// An item of the add-or-remove popup: checked unless the user removed its
// control; executing it shows or hides the control. It keeps the control
// alive, which the bar may have dropped meanwhile.
class CAddRemoveItem : public CZMRControlButton
{
public:
    explicit CAddRemoveItem(CZMRControl* pControl) : m_pControl(pControl) { m_pControl->InternalAddRef(); }
    ~CAddRemoveItem() override { m_pControl->InternalRelease(); }

    void OnExecute() override
    {
        CZMRControl* pControl = m_pControl;
        CZMRBarManager* pManager = GetBarManager();
        // Closing the menus releases this item.
        pControl->InternalAddRef();
        if (pManager)
            pManager->CancelTracking();
        if (CZMRCommandBar* pBar = pControl->GetParent(); pBar && pControl->GetControls())
        {
            pControl->SetHideFlags(pControl->GetHideFlags() ^ zmrHideCustomize);
            pControl->InvalidateParentLayout();
            pBar->OnRecalcLayout();
            if (pManager)
                pManager->GetOptions()->bDirtyState = TRUE;
        }
        pControl->InternalRelease();
    }

private:
    CZMRControl* m_pControl;
};
} // namespace

void CZMRBarManager::FillExpandPopup(CZMRToolBar* pToolBar, CZMRCommandBar* pPopup)
{
    if (pToolBar && pPopup)
        pToolBar->CopyControlsWithoutRoom(pPopup);
}

void CZMRBarManager::FillAddRemovePopup(CZMRToolBar* pToolBar, CZMRCommandBar* pPopup)
{
    if (!pToolBar || !pPopup)
        return;
    for (int i = 0; i < pToolBar->GetControlCount(); i++)
    {
        CZMRControl* pControl = pToolBar->GetControl(i);
        if (!IsAddRemovable(pControl))
            continue;
        CZMRControl* pItem =
            pPopup->GetControls()->AddControl(new CAddRemoveItem(pControl), ZMR_ID_TOOLBAR_ADDREMOVE);
        const CString strCaption = pControl->GetCaption();
        pItem->SetCaption(strCaption.IsEmpty() ? pControl->GetTooltip() : strCaption);
        pItem->SetIconId(pControl->GetIconId());
        pItem->SetFlags(zmrFlagManualUpdate);
        pItem->SetChecked(!IsRemovedByUser(pControl));
        // A control kept off the bar by something other than the user's
        // choice or the bar's length (its orientation, the document) can be
        // neither added nor removed here for now.
        pItem->SetEnabled(pControl->IsVisible(zmrHideCustomize | zmrHideWrap));
    }
}

BOOL CZMRBarManager::OffersAddRemove(const CZMRToolBar* pToolBar) const
{
    if (!pToolBar || !pToolBar->GetDockContext() || !(m_options.bAlwaysShowExpand || IsAltDragPermitted()))
        return FALSE;
    for (int i = 0; i < pToolBar->GetControlCount(); i++)
    {
        if (IsAddRemovable(pToolBar->GetControl(i)))
            return TRUE;
    }
    return FALSE;
}

BOOL CZMRBarManager::KeepsExpandButton(const CZMRToolBar* pToolBar) const
{
    if (m_options.bAlwaysShowExpand)
        return TRUE;
    if (!OffersAddRemove(pToolBar))
        return FALSE;
    for (int i = 0; i < pToolBar->GetControlCount(); i++)
    {
        const CZMRControl* pControl = pToolBar->GetControl(i);
        if (IsRemovedByUser(pControl) && IsAddRemovable(pControl))
            return TRUE;
    }
    return FALSE;
}
