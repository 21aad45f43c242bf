// What the manager puts into a tool bar's expand popup: the controls the bar
// has no room for, and the items of its add-or-remove entry that show or hide
// each control of the bar.
#include "CZMRBarManager.h"
#include "CZMRControlButton.h"
#include "CZMRControls.h"
#include "CZMRToolBar.h"

namespace
{
// An item of the add-or-remove popup: checked while its control shows on the
// bar; executing it shows or hides the control. It keeps the control alive,
// which the bar may have dropped meanwhile.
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
            pControl->SetHideFlags(pControl->GetHideFlags() ^ zmrHideGeneric);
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
        // The bar's own expand and hide buttons are no buttons of the user's.
        if (pControl->IsTemporary())
            continue;
        CZMRControl* pItem =
            pPopup->GetControls()->AddControl(new CAddRemoveItem(pControl), ZMR_ID_TOOLBAR_ADDREMOVE);
        const CString strCaption = pControl->GetCaption();
        pItem->SetCaption(strCaption.IsEmpty() ? pControl->GetTooltip() : strCaption);
        pItem->SetIconId(pControl->GetIconId());
        pItem->SetFlags(zmrFlagManualUpdate);
        pItem->SetChecked(!(pControl->GetHideFlags() & zmrHideGeneric));
    }
}
