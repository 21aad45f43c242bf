// Controls made from menu items, with the site's say over each of them.
#include "CZMRControls.h"
#include "CZMRControl.h"
#include "CZMRControlPopup.h"
#include "CZMRCommandBar.h"
#include "CZMRDrawHelpers.h"
#include <cwchar>

namespace
{
// Longest item text read from a menu.
const int ZMR_MENU_TEXT_MAX = 1024;
}

CZMRControl* CZMRControls::AddMenuItem(CMenu* pMenu, int nIndex)
{
    if (!pMenu || !::IsMenu(pMenu->GetSafeHmenu()))
        return nullptr;

    // Everything read from the menu is checked: a position it does not have
    // makes no control.
    MENUITEMINFO mii = {};
    mii.cbSize = sizeof(mii);
    mii.fMask = MIIM_SUBMENU | MIIM_DATA;
    if (!pMenu->GetMenuItemInfo(UINT(nIndex), &mii, TRUE))
        return nullptr;
    CMenu* pSubMenu = mii.hSubMenu ? pMenu->GetSubMenu(nIndex) : nullptr;
    int nId = int(pMenu->GetMenuItemID(nIndex));
    const BOOL bDefaultItem =
        int(pMenu->GetDefaultItem(GMDI_USEDISABLED, TRUE)) == nIndex;
    if (nId == ZMR_ID_MENU_NONE)
        return nullptr;

    WCHAR szText[ZMR_MENU_TEXT_MAX + 1] = {};
    ::GetMenuStringW(pMenu->GetSafeHmenu(), UINT(nIndex), szText, ZMR_MENU_TEXT_MAX, MF_BYPOSITION);
    CString strCaption(szText);

    // A popup item may carry its id after a TAB.
    const int nTab = strCaption.Find(L'\t');
    if (pSubMenu && nTab > 0)
    {
        const int nTabId = int(std::wcstol(strCaption.Mid(nTab + 1), nullptr, 10));
        if (nTabId > 0)
        {
            nId = nTabId;
            strCaption = strCaption.Left(nTab);
        }
    }

    // The site hears of the control before and after it is made (and of
    // those of its submenu between): a handler may close it meanwhile, or
    // take the bar or its manager away.
    const CWndWatch site(GetSite());
    CZMRBarManager* const pManager = GetBarManager();   // compared only: it may go
    const HWND hWndBar = m_pParent ? m_pParent->GetSafeHwnd() : nullptr;
    const auto nobodyToTell = [&] {
        CWnd* pSiteNow = GetSite();
        return !site.Get() || !pSiteNow || pSiteNow->GetSafeHwnd() != site.GetSafeHwnd() ||
               GetBarManager() != pManager || (m_pParent ? m_pParent->GetSafeHwnd() : nullptr) != hWndBar;
    };
    ZMR_CREATECONTROL_RECORD cs;
    cs.nId = nId;
    cs.pControl = nullptr;
    cs.bToolBar = FALSE;
    cs.nIndex = nIndex;
    cs.pMenu = pMenu;
    cs.pCommandBar = m_pParent;
    cs.strCaption = strCaption;
    cs.controlType = pSubMenu ? zmrControlPopup : zmrControlButton;
    cs.buttonStyle = zmrButtonAutomatic;

    const BOOL bSiteAnswered = site.Get() && site.Get()->SendMessage(ZMR_WM_BEFORECREATECONTROL, 0, LPARAM(&cs)) != 0;
    // Then nothing is made: a popup's bar would tell another window of its
    // own controls. A control the site gave goes back.
    if (site.GetSafeHwnd() && nobodyToTell())
    {
        if (cs.pControl)
            cs.pControl->InternalRelease();
        return nullptr;
    }

    // A control the site gave comes with a reference, and one made here is
    // this routine's too: until the collection holds it, memory running out
    // on the way gives it back, with its popup bar.
    CZMRControl* pControl = cs.pControl;
    try
    {
        if (bSiteAnswered)
        {
            nId = cs.nId;
            strCaption = cs.strCaption;
        }
        CString strTitle = strCaption;
        CZMRDrawHelpers::RemoveMnemonicMarkers(strTitle);
        if (!pControl)
        {
            const BOOL bPopup = IsPopupType(cs.controlType);
            pControl = CreateControl(cs.controlType, nId, TRUE, bPopup ? strTitle : strCaption);
            if (!pControl)
                return nullptr;
            // The site, asked for the popup's bar, may have taken the bar or
            // closed the frame: the popup is not filled for nobody.
            if (site.GetSafeHwnd() && nobodyToTell())
            {
                pControl->InternalRelease();
                return nullptr;
            }
            if (bPopup)
            {
                if (CZMRCommandBar* pPopupBar = pControl->GetCommandBar())
                {
                    pPopupBar->SetTitle(strTitle);
                    CMenu menu;
                    if (pSubMenu)
                        pPopupBar->LoadMenu(pSubMenu, TRUE);
                    else if (LoadMenuResource(menu, nId))
                        pPopupBar->LoadMenu(&menu, TRUE);
                }
            }

            pControl->m_controlType = cs.controlType;
            if (bSiteAnswered)
                pControl->SetStyle(cs.buttonStyle);
            pControl->SetTag(mii.dwItemData);
        }

        if (!pControl->GetAction())
            BindToAction(pControl, nId, strCaption);
        if (bDefaultItem)
            pControl->SetDefaultItem(TRUE);
    }
    catch (...)
    {
        if (pControl)
            pControl->InternalRelease();
        throw;
    }
    Append(pControl);

    // A submenu's controls may have told the site, and it took the bar or
    // closed the frame: nobody is left to tell of this one.
    CWnd* pSite = site.Get();
    if (pSite && !nobodyToTell())
    {
        // The site's handler may take the new control out again: then the
        // caller gets none to go on with.
        CZMRHeldReference<CZMRControl> hold(pControl);
        cs.pControl = pControl;
        pSite->SendMessage(ZMR_WM_AFTERCREATECONTROL, 0, LPARAM(&cs));
        if (pControl->GetControls() != this)
            return nullptr;
    }
    return pControl;
}
