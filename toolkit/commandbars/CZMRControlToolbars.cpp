/*
 * Implements a menu control that expands into one checkable item for each toolbar the bar manager
 * lists, inserted directly after itself. Only toolbars with a context menu that can be closed are
 * listed. Each item stores its bar's index in the manager as its tag, and executing it toggles
 * that bar's visibility.
 */
#include "CZMRControlToolbars.h"
#include "CZMRControlListItem.h"
#include "CZMRBarManager.h"
#include "CZMRControls.h"
#include "CZMRToolBar.h"

IMPLEMENT_SERIAL(CZMRControlToolbars, CZMRControlButton, VERSIONABLE_SCHEMA | 0x21)

namespace
{
// Marks the items the list puts after itself.
const wchar_t ItemParameter[] = L"CZMRControlToolbar";
}

CZMRControlToolbars::CZMRControlToolbars()
{
}

BOOL CZMRControlToolbars::IsListed(const CZMRCommandBar* pBar)
{
    const CZMRToolBar* pToolBar = DYNAMIC_DOWNCAST(CZMRToolBar, const_cast<CZMRCommandBar*>(pBar));
    return pToolBar && pToolBar->IsContextMenuPresent() && pToolBar->IsCloseable();
}

int CZMRControlToolbars::GetListedBarCount(const CZMRBarManager* pManager)
{
    int nCount = 0;
    for (int i = 0; pManager && i < pManager->GetCount(); i++)
        nCount += IsListed(pManager->GetBar(i)) ? 1 : 0;
    return nCount;
}

void CZMRControlToolbars::ExpandIntoItems(DWORD /*dwMode*/)
{
    CZMRControls* pControls = GetControls();
    if (!pControls)
        return;
    // Items from an earlier expansion are removed first, recognised by their parameter, so
    // expanding again does not duplicate them.
    CZMRControlListItem::RemoveItemsAfter(this,
                                          [](CZMRControl* pItem) { return pItem->GetParameter() == ItemParameter; });

    CZMRBarManager* pManager = GetBarManager();
    // In customize mode, or when no bar qualifies, the list control itself stays visible instead
    // of items.
    if (!pManager || pManager->IsCustomizeMode() || GetListedBarCount(pManager) == 0)
    {
        CZMRControlListItem::ShowListControl(this);
        return;
    }
    CZMRControl* pFirst = nullptr;
    int nBefore = GetIndex() + 1;
    for (int i = 0; i < pManager->GetCount(); i++)
    {
        CZMRCommandBar* pBar = pManager->GetBar(i);
        if (!IsListed(pBar))
            continue;
        CZMRControl* pItem = pControls->AddControl(new CZMRControlToolbar, GetID(), ItemParameter, nBefore, TRUE);
        CString strCaption = pBar->GetTitle();
        // Ampersands are doubled so a title is not read as a menu mnemonic.
        strCaption.Replace(L"&", L"&&");
        pItem->SetCaption(strCaption);
        // The tag is the bar's index among all of the manager's bars, not its position in this
        // list, because ToggleBarVisible takes that index.
        pItem->SetTag(DWORD_PTR(i));
        pItem->SetFlags(zmrFlagManualUpdate);
        pItem->SetChecked(pBar->IsVisible());
        if (!pFirst)
        {
            pFirst = pItem;
            pItem->SetBeginGroup(GetBeginGroup());
        }
        nBefore++;
    }
    CZMRControlListItem::HideListControl(this, pFirst);
}

void CZMRControlToolbars::CZMRControlToolbar::OnExecute()
{
    CZMRBarManager* pManager = GetBarManager();
    if (!pManager)
        return;
    // The index is read before CancelTracking, because after that call the item may no longer
    // exist.
    const int nIndex = int(GetTag());
    // Closing the menu may release this item, and the site told of it may
    // close the frame's bars.
    pManager->CancelTracking();
    if (CZMRBarManager::IsAlive(pManager))
        pManager->ToggleBarVisible(nIndex);
}

BOOL CZMRControlToolbars::CanDropOnBar(CZMRCommandBar* pBar, CPoint /*point*/, DROPEFFECT& dropEffect)
{
    return CZMRControlListItem::CanDropOnBar(pBar, dropEffect);
}
