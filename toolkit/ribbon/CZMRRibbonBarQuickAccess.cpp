// The ribbon's quick-access toolbar and context menu: which controls may be
// added, the context menu with its add, remove, position, minimize and
// command-list items, the popup of overflowed controls, and the commands of
// those items.
#include "CZMRRibbonBar.h"
#include "CZMRRibbonBarMorePopupToolBar.h"
#include "CZMRRibbonBarControlQuickAccessPopup.h"
#include "CZMRRibbonControlTab.h"
#include "CZMRRibbonGroup.h"
#include "CZMRRibbonGroupControlPopup.h"
#include "CZMRRibbonQuickAccessControls.h"
#include "CZMRRibbonTheme.h"
#include "CZMRBarManager.h"
#include "CZMRControlToolbars.h"
#include "CZMRControls.h"
#include "CZMRFlagScope.h"
#include "CZMRMouseManager.h"
#include "CZMROriginalControls.h"
#include "CZMRPopupBar.h"
#include "CZMRPopupToolBar.h"
#include "CZMRResourceManager.h"

// ---------------------------------------------------------------- the command-list item

CZMRRibbonBar::CControlQuickAccessCommand::CControlQuickAccessCommand(CZMRControl* pOffered,
                                                                       CZMRRibbonQuickAccessControls* pQuickAccess)
    : m_pOffered(pOffered), m_pCopy(nullptr), m_pQuickAccessControls(pQuickAccess)
{
    // The item holds both for its whole life; the destructor releases them, and also any linked
    // copy.
    m_pOffered->InternalAddRef();
    m_pQuickAccessControls->InternalAddRef();
}

CZMRRibbonBar::CControlQuickAccessCommand::~CControlQuickAccessCommand()
{
    if (m_pCopy)
        m_pCopy->InternalRelease();
    m_pOffered->InternalRelease();
    m_pQuickAccessControls->InternalRelease();
}

void CZMRRibbonBar::CControlQuickAccessCommand::LinkCopy(CZMRControl* pCopy)
{
    // The item is checked exactly when a copy is linked, so null unlinks it and clears the check.
    ZMRReplaceReference(m_pCopy, pCopy);
    SetChecked(pCopy != nullptr);
}

void CZMRRibbonBar::CControlQuickAccessCommand::OnExecute()
{
    // The extra reference keeps the item alive to the end of the method, even if the work below
    // lets it go.
    InternalAddRef();
    CZMRControlButton::OnExecute();
    // A checked item removes its linked copy. An unchecked one adds a copy of the offered control
    // with its customize-hide flag cleared, so the copy shows.
    if (m_pCopy)
    {
        m_pQuickAccessControls->Remove(m_pCopy);
    }
    else if (CZMRControl* pCopy = m_pQuickAccessControls->AddCopy(m_pOffered))
    {
        pCopy->SetHideFlags(pCopy->GetHideFlags() & ~DWORD(zmrHideCustomize));
    }
    // Either change is followed by a layout of the list's parent bar.
    if (CZMRCommandBar* pRibbonBar = m_pQuickAccessControls->GetParent())
        pRibbonBar->OnRecalcLayout();
    InternalRelease();
}

// ---------------------------------------------------------------- the buttons' popups

BOOL CZMRRibbonBarControlQuickAccessPopup::ShowPopup(BOOL bPopup)
{
    if (bPopup)
    {
        CZMRRibbonBar* pRibbonBar = CZMRRibbonBar::FromControl(this);
        // The menu is built fresh on each opening from the ribbon above this button. The creation
        // reference is released once the bar is handed over.
        CZMRCommandBar* pPopup = pRibbonBar ? pRibbonBar->CreateContextMenu(this) : nullptr;
        SetCommandBar(pPopup);
        if (pPopup)
            pPopup->InternalRelease();
    }
    // Closing keeps whatever command bar was set last.
    return CZMRControlPopup::ShowPopup(bPopup);
}

BOOL CZMRRibbonBar::CControlQuickAccessMorePopup::ShowPopup(BOOL bPopup)
{
    if (bPopup)
    {
        CZMRRibbonBar* pRibbonBar = CZMRRibbonBar::FromControl(this);
        // As above, the more popup is rebuilt on every opening.
        CZMRCommandBar* pPopup = pRibbonBar ? pRibbonBar->CreateQuickAccessMorePopup() : nullptr;
        SetCommandBar(pPopup);
        if (pPopup)
            pPopup->InternalRelease();
    }
    return CZMRControlPopup::ShowPopup(bPopup);
}

CZMRRibbonBar* CZMRRibbonBar::FromControl(const CZMRControl* pControl)
{
    CZMRCommandBar* pBar = pControl ? pControl->GetParent() : nullptr;
    CZMRCommandBar* pRootBar = pBar ? pBar->GetRootBar() : nullptr;
    // Null for a control with no bar, or whose root bar is not a ribbon.
    return pRootBar && pRootBar->IsRibbonBar() ? static_cast<CZMRRibbonBar*>(pRootBar) : nullptr;
}

// ---------------------------------------------------------------- what may be added

BOOL CZMRRibbonBar::CanAddToQuickAccess(CZMRControl* pControl) const
{
    if (!pControl)
        return FALSE;
    // Unless duplicates are allowed, a control that already has a copy on the toolbar is refused.
    if (!m_bAllowQuickAccessDuplicates && m_pQuickAccessControls->FindCopyOf(pControl))
        return FALSE;
    // A collapsed group's button stands for its group, which needs an id.
    if (dynamic_cast<CZMRRibbonGroupControlPopup*>(pControl))
        return pControl->GetID() > 0;
    // Any other control may be added only if it is movable.
    return !(pControl->GetFlags() & zmrFlagNoMovable);
}

// ---------------------------------------------------------------- the context menu

void CZMRRibbonBar::AdjustContextMenuItems(CZMRCommandBar* pPopup, CZMRControl* pControl)
{
    CZMRBarManager* pManager = GetBarManager();
    const BOOL bInQuickAccess = IsQuickAccessControl(pControl);
    const BOOL bCanAdd = CanAddToQuickAccess(pControl);
    // A temporary control counts as locked, just as an unmovable one does: neither is offered add
    // or remove.
    const BOOL bLocked = (pControl->GetFlags() & zmrFlagNoMovable) || pControl->IsTemporary();
    const BOOL bCustomization = m_bAllowQuickAccessCustomization;
    CZMROriginalControls* pOffered = m_pQuickAccessControls->GetOriginalControls();
    CZMRControls* pControls = pPopup->GetControls();

    // Items are inserted while walking: each is looked at once, by identity.
    CArray<CZMRControl*, CZMRControl*> items;
    for (int i = 0; i < pControls->GetCount(); i++)
        items.Add(pControls->GetAt(i));
    // The items are walked from the snapshot, so commands inserted below are never revisited.
    for (int i = 0; i < items.GetSize(); i++)
    {
        CZMRControl* pItem = items[i];
        switch (pItem->GetID())
        {
        // The alternative ids from the menu resource are first turned into the ids the handlers
        // know, so the second switch treats both forms alike.
        case ZMR_ID_RIBBONCUSTOMIZEALT:
            pItem->SetID(ZMR_ID_RIBBONCUSTOMIZEQUICKACCESS);
            break;
        case ZMR_ID_RIBBONQUICKACCESSBELOWALT:
            pItem->SetID(ZMR_ID_RIBBONQUICKACCESSBELOW);
            break;
        case ZMR_ID_RIBBONQUICKACCESSABOVEALT:
            pItem->SetID(ZMR_ID_RIBBONQUICKACCESSABOVE);
            break;
        }
        switch (pItem->GetID())
        {
        case ZMR_ID_RIBBONQUICKACCESSREMOVE:
            pItem->SetVisible(bInQuickAccess && !bLocked && bCustomization);
            // The tag carries the control this menu is for; OnControlNotify reads it back as the
            // target.
            pItem->SetTag(reinterpret_cast<DWORD_PTR>(pControl));
            break;
        case ZMR_ID_RIBBONQUICKACCESSADD:
            pItem->SetVisible(!bInQuickAccess && !bLocked && bCustomization);
            // Add stays visible but disabled when CanAddToQuickAccess refuses, for example for a
            // duplicate.
            pItem->SetEnabled(bCanAdd);
            pItem->SetTag(reinterpret_cast<DWORD_PTR>(pControl));
            break;
        case ZMR_ID_RIBBONCUSTOMIZEQUICKACCESS:
            // Without quick-access customization, this item is relabelled when the manager offers
            // customizing and the string loads. Otherwise it is hidden.
            if (!bCustomization)
            {
                CString strCaption;
                if (pManager && pManager->IsCustomizeAvail() &&
                    GetResourceManager()->LoadString(&strCaption, ZMR_IDS_RIBBONCUSTOMIZE))
                    pItem->SetCaption(strCaption);
                else
                    pItem->SetVisible(FALSE);
            }
            break;
        case ZMR_ID_RIBBONQUICKACCESSBELOW:
            // Only the item that would move the toolbar shows, and neither shows while the toolbar
            // is hidden.
            pItem->SetVisible(m_bQuickAccessVisible && !m_bQuickAccessBelow);
            break;
        case ZMR_ID_RIBBONQUICKACCESSABOVE:
            pItem->SetVisible(m_bQuickAccessVisible && m_bQuickAccessBelow);
            break;
        case ZMR_ID_RIBBONMINIMIZE:
            pItem->SetVisible(m_bAllowMinimize);
            pItem->SetChecked(m_bMinimized);
            // Minimizing needs at least one tab.
            pItem->SetEnabled(GetTabCount() > 0);
            break;
        case ZMR_ID_RIBBONQUICKACCESSCOMMANDS:
            pItem->SetVisible(FALSE);
            if (bCustomization && pOffered)
            {
                for (int j = 0; j < pOffered->GetCount(); j++)
                {
                    CZMRControl* pOfferedControl = pOffered->GetAt(j);
                    auto* pCommand = new CControlQuickAccessCommand(pOfferedControl, m_pQuickAccessControls);
                    // Each command is inserted at the placeholder's current index, which pushes
                    // the placeholder down. With offered A and B and the placeholder at 5, A goes
                    // to 5 and B to 6, so the commands appear in offered order ahead of it.
                    pControls->AddControl(pCommand, 0, L"", pItem->GetIndex(), TRUE);
                    pCommand->SetCaption(pOfferedControl->GetCaption());
                    pCommand->LinkCopy(m_pQuickAccessControls->FindCopyOf(pOfferedControl));
                    pCommand->SetFlags(pCommand->GetFlags() | zmrFlagManualUpdate);
                }
            }
            break;
        case ZMR_ID_RIBBONQUICKACCESSHEADING:
            // The heading becomes a label, and pItem follows it so that the label gets the flag
            // below. SetFlags here replaces all of the label's flags.
            if (CZMRControl* pLabel = pControls->SetControlType(pItem->GetIndex(), zmrControlLabel))
            {
                pItem = pLabel;
                pLabel->SetFlags(zmrFlagSkipFocus);
                pLabel->SetDefaultItem(TRUE);
                pLabel->SetVisible(bCustomization && pOffered != nullptr);
            }
            break;
        default:
            // continue skips the flag below, so only the ids handled here are marked for manual
            // update.
            continue;
        }
        pItem->SetFlags(pItem->GetFlags() | zmrFlagManualUpdate);
    }
}

CZMRControl* CZMRRibbonBar::GetContextMenuControl(CZMRControl* pControl)
{
    // A gallery shown inside a popup stands for the popup's opener.
    CZMRCommandBar* pControlBar = pControl ? pControl->GetParent() : nullptr;
    // A gallery with no command bar of its own, inside a popup bar, stands for the popup's opener.
    if (pControl && pControl->GetType() == zmrControlGallery && !pControl->GetCommandBar() && pControlBar &&
        pControlBar->IsPopupBar())
        return static_cast<CZMRPopupBar*>(pControlBar)->GetControlPopup();
    return pControl;
}

CZMRCommandBar* CZMRRibbonBar::CreateContextMenu(CZMRControl* pControl)
{
    CZMRBarManager* pManager = GetBarManager();
    CZMRCommandBar* pPopup = nullptr;
    // With the quick-access toolbar hidden, the manager's toolbar menu is used as it is, with no
    // items adjusted.
    if (!m_bQuickAccessVisible)
    {
        pPopup = pManager ? pManager->CreateToolBarContextMenu() : nullptr;
    }
    else
    {
        pControl = GetContextMenuControl(pControl);
        if (!pControl)
            return nullptr;
        const BOOL bCustomizeButton = pControl->GetID() == ZMR_ID_RIBBONCUSTOMIZE;
        CMenu menu;
        // The customize button gets the quick-access menu; every other control gets the ribbon's
        // context menu.
        if (!GetResourceManager()->LoadMenu(&menu, bCustomizeButton ? ZMR_IDM_RIBBONQUICKACCESS
                                                                     : ZMR_IDM_RIBBONCONTEXT))
            return nullptr;
        CMenu* pSubMenu = menu.GetSubMenu(0);
        if (!pSubMenu)
        {
            menu.DestroyMenu();
            return nullptr;
        }
        CZMRPopupBar* pPopupBar = CZMRPopupBar::CreatePopupBar(pManager);
        pPopupBar->SetCommandReceiver(this);
        pPopupBar->LoadMenu(pSubMenu, TRUE);
        // The toolbar-list button starts a group: at index 0 in the quick-access menu, and at
        // index 2 in the context menu.
        CZMRControl* pList = pPopupBar->GetControls()->Add(zmrControlButton, ZMR_ID_TOOLBARLIST, L"",
                                                           bCustomizeButton ? 0 : 2);
        if (pList)
            pList->SetBeginGroup(TRUE);
        AdjustContextMenuItems(pPopupBar, pControl);
        menu.DestroyMenu();
        pPopup = pPopupBar;
    }
    if (!pPopup)
        return nullptr;
    CWnd* pSite = GetSite();
    // The site gets the ribbon and the popup before the popup is returned.
    if (pSite && pSite->GetSafeHwnd())
        pSite->SendMessage(ZMR_WM_RIBBONCONTEXTMENU, reinterpret_cast<WPARAM>(this), reinterpret_cast<LPARAM>(pPopup));
    // The caller owns the returned reference.
    return pPopup;
}

void CZMRRibbonBar::ShowContextMenu(CPoint point, CZMRControl* pControl)
{
    // The menu's items name the control it is for; the site told of the
    // menu, and the handlers that run while it shows, may take it off its
    // bar: it lives until the menu is done.
    CZMRHeldReference<CZMRControl> holdControl(pControl);
    CZMRHeldReference<CZMRControl> holdMenuControl(GetContextMenuControl(pControl));
    // The point is in the client coordinates of the control's bar, or of the ribbon when the
    // control has no bar.
    CZMRCommandBar* pControlBar = pControl && pControl->GetParent() ? pControl->GetParent() : this;
    CPoint ptScreen = point;
    if (pControlBar->GetSafeHwnd())
        pControlBar->ClientToScreen(&ptScreen);
    CZMRCommandBar* pPopup = CreateContextMenu(pControl);
    if (!pPopup)
        return;
    // The site told of the menu may have closed the frame, the ribbon's
    // window with it: no menu opens for it.
    if (GetSafeHwnd() && pPopup->GetControls()->GetVisibleCount() > 0)
    {
        // A menu for a control on another bar, such as a popup, is tracked as nested.
        const UINT nFlags = zmrTrackRightButton | (pControlBar != this ? zmrTrackNested : 0);
        CWnd* pOwner = m_bQuickAccessVisible ? this : GetOwnerWindow();
        // Controls that hold the keyboard focus lock the bars' mouse input;
        // the menu needs it. Only a count that was lowered is raised again.
        CZMRMouseManager* pMouseManager = GetMouseManager();
        const BOOL bLowered = pMouseManager->m_nFocusCount > 0;
        if (bLowered)
            pMouseManager->m_nFocusCount--;
        TrackPopupBar(pPopup, nFlags, ptScreen.x, ptScreen.y, pOwner, nullptr, pOwner);
        if (bLowered)
            pMouseManager->m_nFocusCount++;
    }
    // The creation reference is released whether or not the menu showed.
    pPopup->InternalRelease();
}

void CZMRRibbonBar::OnContextMenu(CPoint ptScreen)
{
    if (!m_bQuickAccessVisible)
        return;
    // The tracked popup under the point, the last opened first.
    CZMRMouseManager* pMouseManager = GetMouseManager();
    CZMRCommandBar* pBar = nullptr;
    // The search runs from the last tracked bar back to the first, skips the ribbon itself, and
    // stops at the first window containing the point.
    for (int i = pMouseManager->GetTrackedCount() - 1; i >= 0 && !pBar; i--)
    {
        CZMRCommandBar* pTracked = pMouseManager->GetTrackedAt(i);
        CRect rcWindow;
        if (pTracked != this && pTracked->GetSafeHwnd() && ::GetWindowRect(pTracked->GetSafeHwnd(), &rcWindow) &&
            rcWindow.PtInRect(ptScreen))
            pBar = pTracked;
    }
    if (!pBar)
        return;
    if (pBar->IsPopupBar())
    {
        CZMRControl* pOpener = static_cast<CZMRPopupBar*>(pBar)->GetControlPopup();
        // The customize and more popups get no context menu.
        if (pOpener && (pOpener->GetID() == ZMR_ID_RIBBONCUSTOMIZE || pOpener->GetID() == ZMR_ID_RIBBONQUICKACCESSMORE))
            return;
    }
    pBar->SetHotControl(-1);
    CPoint point = ptScreen;
    pBar->ScreenToClient(&point);
    CZMRControl* pControl = pBar->HitTest(point);
    // A point on no control may still be in a group's caption band.
    if (!pControl)
        pControl = HitTestGroupCaption(pBar, point);
    if (pControl)
        ShowContextMenu(point, pControl);
}

CZMRControl* CZMRRibbonBar::HitTestGroupCaption(CZMRCommandBar* pBar, CPoint point) const
{
    CZMRRibbonScrollableBar* pScrollable = dynamic_cast<CZMRRibbonScrollableBar*>(pBar);
    CZMRRibbonGroup* pGroup = pScrollable ? pScrollable->HitTestGroup(point) : nullptr;
    CZMRRibbonTheme* pTheme = CZMRRibbonTheme::FromBar(pBar);
    // Only the caption band at the bottom counts. With a group bottom of 120 and a caption height
    // of 20, y = 100 gives the button and y = 99 gives null.
    if (!pGroup || !pTheme || point.y < pGroup->GetRect().bottom - pTheme->GetGroupCaptionHeight())
        return nullptr;
    return pGroup->GetPopupButton();
}

// ---------------------------------------------------------------- the more popup

CZMRCommandBar* CZMRRibbonBar::CreateQuickAccessMorePopup()
{
    CZMRRibbonBarMorePopupToolBar* pPopup = new CZMRRibbonBarMorePopupToolBar(this);
    pPopup->SetBarManager(GetBarManager());
    CZMRControls* pControls = pPopup->GetControls();
    auto addUnwrapped = [pControls](CZMRControl* pControl) {
        if (CZMRControl* pCopy = pControls->AddCopy(pControl))
            pCopy->SetHideFlags(pCopy->GetHideFlags() & ~DWORD(zmrHideWrap));
    };
    for (int i = 0; i < m_pQuickAccessControls->GetCount(); i++)
    {
        CZMRControl* pControl = m_pQuickAccessControls->GetAt(i);
        // Only controls hidden by wrapping go into the popup, and their copies have the wrap flag
        // cleared so they show.
        if (pControl->GetHideFlags() & zmrHideWrap)
            addUnwrapped(pControl);
    }
    // m_pControlQuickAccess always comes last, after the wrapped controls.
    addUnwrapped(m_pControlQuickAccess);
    pPopup->SetMRUWidth(300);
    return pPopup;
}

// ---------------------------------------------------------------- commands of the items

LRESULT CZMRRibbonBar::OnControlNotify(WPARAM wParam, LPARAM lParam)
{
    NMZMRCONTROL* pNM = reinterpret_cast<NMZMRCONTROL*>(lParam);
    // Only execute notifications that name a control are handled; anything else returns 0.
    if (!pNM || pNM->hdr.code != UINT(ZMR_CN_EXECUTE) || !pNM->pControl)
        return 0;
    // The tag was set in AdjustContextMenuItems to the control the menu was opened for.
    CZMRControl* pTarget = reinterpret_cast<CZMRControl*>(pNM->pControl->GetTag());
    CZMRBarManager* pManager = GetBarManager();
    switch (int(wParam))
    {
    case ZMR_ID_RIBBONQUICKACCESSREMOVE:
        if (pTarget)
            m_pQuickAccessControls->Remove(pTarget);
        // The bar is laid out even when there is no target.
        OnRecalcLayout();
        return 1;

    case ZMR_ID_RIBBONQUICKACCESSADD:
    {
        // A control that left its bar while its menu showed is not added.
        if (!pTarget || !pTarget->GetControls())
            return 1;
        // Closing the popups may release the control that was clicked: it is
        // held until the bar is laid out, also when making its copy fails.
        pTarget->InternalAddRef();
        struct CHold
        {
            CZMRControl* pControl;
            ~CHold() { pControl->InternalRelease(); }
        } hold{pTarget};
        if (pManager)
            pManager->CancelTracking();
        AddQuickAccessCopy(pTarget);
        OnRecalcLayout();
        return 1;
    }

    case ZMR_ID_RIBBONCUSTOMIZEQUICKACCESS:
    {
        if (pManager)
            pManager->CancelTracking();
        // The site's handler may close the frame: a site that went gets no command.
        const CWndWatch site(GetSite());
        // The site sees the notification first. Only when it answers 0 and still exists is it sent
        // the customize command.
        if (site.Get() && site.Get()->SendMessage(ZMR_WM_CONTROLNOTIFY, wParam, lParam) == 0 && site.Get())
            site.Get()->SendMessage(WM_COMMAND, WPARAM(ZMR_ID_RIBBONCUSTOMIZEQUICKACCESS), 0);
        return 1;
    }

    case ZMR_ID_RIBBONMINIMIZE:
        SetMinimized(!m_bMinimized);
        return 1;
    }
    // 0 tells the caller that the id was not handled here.
    return 0;
}

CZMRControl* CZMRRibbonBar::AddQuickAccessCopy(CZMRControl* pControl)
{
    // The bar is not laid out before the copy has its style: the caller
    // lays it out then.
    CZMRFlagScope noLayout(m_bInRecalcLayout, TRUE);
    CZMRControl* pCopy = m_pQuickAccessControls->AddCopy(pControl);
    if (pCopy)
    {
        pCopy->SetBeginGroup(FALSE);
        pCopy->SetVisible(TRUE);
        const int nType = pCopy->GetType();
        // Galleries and popups are shown as icons on the toolbar; every other type uses the
        // automatic style.
        const int nStyle = nType == zmrControlGallery || nType == zmrControlPopup ? zmrButtonIcon : zmrButtonAutomatic;
        // The parent's layout is invalidated only when the style actually changes.
        if (pCopy->GetOwnerStyle() != nStyle)
        {
            pCopy->SetOwnerStyle(nStyle);
            pCopy->InvalidateParentLayout();
        }
    }
    return pCopy;
}
