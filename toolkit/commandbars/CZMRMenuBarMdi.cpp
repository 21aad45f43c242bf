// The menu bar in an MDI frame: the menu of the active child's document
// kind, and the controls of a maximized child.
#include "CZMRMenuBar.h"
#include "CZMRMenuBarMDIMenus.h"
#include "CZMRMenuBarMDIMenuInfo.h"
#include "CZMRBarManager.h"
#include "CZMRControls.h"
#include "CZMRControl.h"
#include "CZMROriginalControls.h"
#include "CZMRLoadWatch.h"
#include "ZMRIfReferenced.h"

BOOL CZMRMenuBar::IsMdiCustomizationAvailable() const
{
    CZMRBarManager* pManager = GetBarManager();
    return pManager && pManager->IsAltDragPermitted();
}

void CZMRMenuBar::OnFrameMenuSet(HMENU hMenu)
{
    UINT nId = 0;
    if (CZMRBarManager* pManager = GetBarManager())
    {
        CDocTemplate* pTemplate = pManager->GetActiveDocTemplate();
        nId = pTemplate ? pTemplate->m_nIDResource : 0;
    }
    if (hMenu == m_hMenuFrame)
        nId = m_nIDResource;
    if (nId == 0 || m_nIDResourceCurrent == 0 || nId == m_nIDResourceCurrent)
        return;
    if (::GetMenuItemCount(hMenu) > 0)
        SwitchMdiMenu(nId, CMenu::FromHandle(hMenu));
}

void CZMRMenuBar::SwitchMdiMenu(UINT nIDMenu, CMenu* pMenu)
{
    if (nIDMenu == 0 || m_nIDResourceCurrent == 0 || nIDMenu == m_nIDResourceCurrent)
        return;
    // The site hears of each control the menu makes and may close the frame,
    // whose bars go with it: the bar lives until the switch is done.
    CZMRHeldReference<CZMRCommandBar> hold(ZMRIfReferenced(this));
    CZMRBarManager* pManager = GetBarManager();
    if (!IsMdiCustomizationAvailable() && !m_pMDIMenus->Lookup(nIDMenu))
    {
        if (pMenu)
            LoadMenu(pMenu, TRUE);
    }
    else
    {
        if (!pMenu && !m_pMDIMenus->Lookup(nIDMenu))
            return;

        // A switch that runs out of memory leaves the bar showing the menu it
        // showed, under that menu's id: the new controls are made whole
        // before they are shown.
        // The controls shown now stay with the menu they came from.
        const BOOL bStoreShown = !m_pMDIMenus->Lookup(m_nIDResourceCurrent);
        if (bStoreShown)
        {
            auto* pInfo = new CZMRMenuBarMDIMenuInfo(pManager, m_nIDResourceCurrent);
            pInfo->SetControls(m_pControls);
            try
            {
                m_pMDIMenus->SetAt(m_nIDResourceCurrent, pInfo);
            }
            catch (...)
            {
                pInfo->InternalRelease();
                throw;
            }
            pInfo->InternalRelease();
        }

        try
        {
            if (CZMRMenuBarMDIMenuInfo* pInfo = m_pMDIMenus->Lookup(nIDMenu))
            {
                CZMRControls* pControls = pInfo->m_pControls;
                if (!pControls->GetOriginalControls() && pMenu)
                {
                    auto* pOriginal = new CZMROriginalControls;
                    try
                    {
                        pOriginal->SetBarManager(pManager);
                        // The site hears of each control; once it closed the
                        // frame, nobody is left to tell of the rest.
                        const CZMRLoadWatch load(this);
                        const int nCount = pMenu->GetMenuItemCount();
                        for (int i = 0; i < nCount && !load.Went(); i++)
                        {
                            MENUITEMINFO mii = {};
                            mii.cbSize = sizeof(mii);
                            mii.fMask = MIIM_FTYPE | MIIM_ID | MIIM_SUBMENU;
                            if (!pMenu->GetMenuItemInfo(UINT(i), &mii, TRUE) || (mii.fType & MFT_SEPARATOR) ||
                                (mii.wID == 0 && !mii.hSubMenu))
                                continue;
                            pOriginal->AddMenuItem(pMenu, i);
                        }
                    }
                    catch (...)
                    {
                        pOriginal->InternalRelease();
                        throw;
                    }
                    pControls->SetOriginalControls(pOriginal);
                }
                ShowMdiControls(pControls);
                // The default menu's controls belong to the bar alone.
                if (nIDMenu == m_nIDResource)
                    m_pMDIMenus->Remove(nIDMenu);
            }
            else
            {
                auto* pNewInfo = new CZMRMenuBarMDIMenuInfo(pManager, nIDMenu);
                CZMRControls* pShown = m_pControls;
                pShown->InternalAddRef();
                ShowMdiControls(pNewInfo->m_pControls);
                try
                {
                    if (pMenu)
                        LoadMenu(pMenu, TRUE);
                    m_pControls->CreateOriginalControls();
                    m_pMDIMenus->SetAt(nIDMenu, pNewInfo);
                }
                catch (...)
                {
                    ShowMdiControls(pShown);
                    pShown->InternalRelease();
                    pNewInfo->InternalRelease();
                    throw;
                }
                pShown->InternalRelease();
                pNewInfo->InternalRelease();
            }
        }
        catch (...)
        {
            // The menu shown stays the bar's alone, as before the switch.
            if (bStoreShown)
                m_pMDIMenus->Remove(m_nIDResourceCurrent);
            throw;
        }
    }
    // The id names the controls shown before the layout, which may raise.
    m_nIDResourceCurrent = nIDMenu;
    OnRecalcLayout();
}

void CZMRMenuBar::ShowMdiControls(CZMRControls* pControls)
{
    if (pControls == m_pControls)
        return;
    pControls->InternalAddRef();
    pControls->SetParent(this);
    m_pControls->SetParent(nullptr);
    m_pControls->InternalRelease();
    m_pControls = pControls;
}

void CZMRMenuBar::UpdateMdiChildButtons()
{
    BOOL bMaximized = FALSE;
    HWND hWndChild = GetActiveMdiChild(&bMaximized);
    const DWORD dwStyle = hWndChild ? DWORD(::GetWindowLongW(hWndChild, GWL_STYLE)) : 0;
    BOOL bChanged = FALSE;

    // The system menu at the left end.
    auto* pSysMenu = static_cast<CControlMDISysMenuPopup*>(m_pControls->FindControlById(ZMR_ID_MDI_SYSMENU));
    if (bMaximized && (m_dwFlags & zmrMenuBarSysMenuPopup))
    {
        HMENU hSysMenu = ::GetSystemMenu(hWndChild, FALSE);
        if (::IsMenu(hSysMenu))
        {
            if (!pSysMenu || pSysMenu->GetSystemMenu() != hSysMenu)
            {
                if (pSysMenu)
                {
                    pSysMenu->SetSystemMenu(hWndChild, hSysMenu);
                    ScheduleRedraw();
                }
                else
                {
                    AddTemporaryControl(new CControlMDISysMenuPopup(hWndChild, hSysMenu, GetBarManager()),
                                        ZMR_ID_MDI_SYSMENU, L"", 0);
                    bChanged = TRUE;
                }
            }
        }
        else if (pSysMenu)
        {
            m_pControls->Remove(pSysMenu);
            bChanged = TRUE;
        }
    }
    else if (pSysMenu)
    {
        m_pControls->Remove(pSysMenu);
        bChanged = TRUE;
    }

    // Minimize, restore and close at the right end, in this order.
    struct
    {
        int nId;
        DWORD dwStyleNeeded;
        DWORD dwFlagOff;
        LPCTSTR lpszGlyph;
    } const buttons[] = {
        {ZMR_ID_MDI_MINIMIZE, WS_MINIMIZEBOX | WS_SYSMENU, zmrMenuBarNoMinimize, L"0"},
        {ZMR_ID_MDI_RESTORE, WS_MAXIMIZEBOX | WS_SYSMENU, zmrMenuBarNoRestore, L"2"},
        {ZMR_ID_MDI_CLOSE, WS_SYSMENU, zmrMenuBarNoClose, L"r"},
    };
    for (const auto& button : buttons)
    {
        CZMRControl* pButton = m_pControls->FindControlById(button.nId);
        if (pButton)
        {
            if (!bMaximized)
            {
                m_pControls->Remove(pButton);
                bChanged = TRUE;
            }
        }
        else if (bMaximized && (dwStyle & button.dwStyleNeeded) == button.dwStyleNeeded &&
                 !(m_dwFlags & button.dwFlagOff))
        {
            AddTemporaryControl(new CControlMDIButton, button.nId, button.lpszGlyph, -1);
            bChanged = TRUE;
        }
    }
    if (bChanged)
        OnRecalcLayout();
}
