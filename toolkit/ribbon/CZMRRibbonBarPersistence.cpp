// The ribbon's stored state and its copies: its own keys, the system
// button, the tabs (of a customizable ribbon) and the quick-access
// controls, which are saved always.
#include "CZMRRibbonBar.h"
#include "CZMRRibbonControlSystemButton.h"
#include "CZMRRibbonControlTab.h"
#include "CZMRRibbonControls.h"
#include "CZMRRibbonQuickAccessControls.h"
#include "CZMRRibbonTab.h"
#include "CZMRCommandBarAnimation.h"
#include "CZMRControls.h"
#include "CZMRPropExchange.h"
#include "CZMRSectionScope.h"
#include "ZMRIfReferenced.h"

#include <vector>

void CZMRRibbonBar::DoPropExchange(CZMRPropExchange* pPX)
{
    if (!pPX)
        return;
    if (pPX->IsLoading())
    {
        LoadState(pPX);
        return;
    }

    PropExchangeBool(pPX, L"ShowQuickAccessBelow", &m_bQuickAccessBelow, FALSE);
    if (pPX->GetSchema() > 18)
        PropExchangeBool(pPX, L"Minimized", &m_bMinimized, FALSE);
    if (pPX->GetSchema() > 23)
        PropExchangeBool(pPX, L"Customizable", &m_bCustomizable, FALSE);

    if (m_bCustomizable)
    {
        CZMRMenuBar::DoPropExchange(pPX);
        {
            CZMRSectionScope section(pPX->GetSection(L"SystemButton"));
            if (section)
            {
                BOOL bSystemButton = m_pControlSystemButton != nullptr;
                PropExchangeBool(section, L"SystemButton", &bSystemButton, TRUE);
                CObject* pObject = m_pControlSystemButton;
                if (m_pControlSystemButton &&
                    section->ExchangeCreatedObject(&pObject, RUNTIME_CLASS(CZMRRibbonControlSystemButton)))
                    m_pControlSystemButton->DoPropExchange(section);
            }
        }
        CZMRSectionScope section(pPX->GetSection(L"Tabs"));
        if (section)
        {
            section->m_pSectionOwner = m_pControlTab;
            m_pControlTab->DoPropExchange(section);
        }
    }

    CZMRSectionScope section(pPX->GetSection(L"QuickAccessControls"));
    if (section)
        m_pQuickAccessControls->DoPropExchange(section);
}

// ---------------------------------------------------------------- loading

namespace
{
// What a load has read and the ribbon has not taken yet; dropped with the
// object unless taken.
struct CLoadedRibbonState
{
    BOOL bQuickAccessBelow = FALSE;
    BOOL bMinimized = FALSE;
    BOOL bCustomizable = FALSE;
    CZMRRibbonControlSystemButton* pSystemButton = nullptr;
    BOOL bTabs = FALSE;
    std::vector<CZMRRibbonTab*> tabs;
    CZMRRibbonQuickAccessControls* pQuickAccess = nullptr;

    CLoadedRibbonState() = default;
    CLoadedRibbonState(const CLoadedRibbonState&) = delete;
    CLoadedRibbonState& operator=(const CLoadedRibbonState&) = delete;
    ~CLoadedRibbonState()
    {
        if (pSystemButton)
            pSystemButton->InternalRelease();
        CZMRRibbonControlTab::ReleaseLoadedTabs(tabs);
        if (pQuickAccess)
            pQuickAccess->InternalRelease();
    }
};
} // namespace

// The values the command bar's own exchange reads straight into the bar.
struct CZMRRibbonBar::CBarValues
{
    int nType, nPosition, nBarID;
    DWORD dwFlags, dwStyle;
    CString strTitle;
    BOOL bCustomizable;
    int nMRUWidth;
    CSize szIcons, szButtons;
    CZMRBarManager* pBarManager;
    UINT nBarManagerSerial;
    int nTextBelowIcons;
    BOOL bAnimation;
    int nDefaultButtonStyle;
    BOOL bBuiltIn, bTearOff, bContextMenuPresent, bCustomizeDialogPresent;
    int nCloseable;
    UINT nIDResource;
};

CZMRRibbonBar::CBarValues CZMRRibbonBar::GetBarValues() const
{
    return {m_barType,       m_barPosition,      m_nBarID,      m_dwFlags,
            m_dwStyle,       m_strTitle,         m_bCustomizable, m_nMRUWidth,
            m_szIcons,       m_szButtons,        m_pBarManager, m_nBarManagerSerial, m_nTextBelowIcons,
            m_pAnimation->IsSwitchOn(), m_nDefaultButtonStyle, m_bBuiltIn, m_bTearOff,
            m_bContextMenuPresent, m_bCustomizeDialogPresent, m_bCloseable, m_nIDResource};
}

void CZMRRibbonBar::SetBarValues(const CBarValues& v)
{
    m_barType = v.nType;
    m_barPosition = v.nPosition;
    m_nBarID = v.nBarID;
    m_dwFlags = v.dwFlags;
    m_dwStyle = v.dwStyle;
    m_strTitle = v.strTitle;
    m_bCustomizable = v.bCustomizable;
    m_nMRUWidth = v.nMRUWidth;
    m_szIcons = v.szIcons;
    m_szButtons = v.szButtons;
    // The manager as the bar knew it: one made since where it was is not it.
    m_pBarManager = v.pBarManager;
    m_nBarManagerSerial = v.nBarManagerSerial;
    m_nTextBelowIcons = v.nTextBelowIcons;
    m_pAnimation->SetEnabled(v.bAnimation);
    m_nDefaultButtonStyle = v.nDefaultButtonStyle;
    m_bBuiltIn = v.bBuiltIn;
    m_bTearOff = v.bTearOff;
    m_bContextMenuPresent = v.bContextMenuPresent;
    m_bCustomizeDialogPresent = v.bCustomizeDialogPresent;
    m_bCloseable = v.nCloseable;
    m_nIDResource = v.nIDResource;
}

// Everything stored is read before any of the ribbon changes, so that a
// state that cannot be read leaves the ribbon as it was; only the command
// bar's own values are read in place, and put back.
void CZMRRibbonBar::LoadState(CZMRPropExchange* pPX)
{
    // A focused field that goes as the ribbon takes what it read tells the
    // site it lost the focus, and the handler may take the ribbon away: it
    // lives until what was read and not taken is let go (loaded tabs name
    // it as their host).
    CZMRHeldReference<CZMRCommandBar> hold(ZMRIfReferenced(this));
    const CBarValues values = GetBarValues();
    const auto* pParam = static_cast<const ZMR_PROPEXCHANGE_PARAM*>(pPX->m_pOwnerContext);
    if (pParam && pParam->pBarManager)
        SetBarManager(pParam->pBarManager);

    CLoadedRibbonState loaded;
    loaded.bQuickAccessBelow = m_bQuickAccessBelow;
    loaded.bMinimized = m_bMinimized;
    loaded.bCustomizable = m_bCustomizable;
    CZMRRibbonControls* pControls = static_cast<CZMRRibbonControls*>(m_pControls);
    try
    {
        PropExchangeBool(pPX, L"ShowQuickAccessBelow", &loaded.bQuickAccessBelow, FALSE);
        if (pPX->GetSchema() > 18)
            PropExchangeBool(pPX, L"Minimized", &loaded.bMinimized, FALSE);
        if (pPX->GetSchema() > 23)
            PropExchangeBool(pPX, L"Customizable", &loaded.bCustomizable, FALSE);

        if (loaded.bCustomizable)
        {
            pControls->HoldLoaded(TRUE);
            CZMRMenuBar::DoPropExchange(pPX);
            pControls->HoldLoaded(FALSE);
            LoadSystemButton(pPX, loaded.pSystemButton);
            CZMRSectionScope section(pPX->GetSection(L"Tabs"));
            if (section)
            {
                section->m_pSectionOwner = m_pControlTab;
                loaded.bTabs = m_pControlTab->LoadTabs(section, loaded.tabs);
            }
        }

        CZMRSectionScope section(pPX->GetSection(L"QuickAccessControls"));
        if (section)
        {
            loaded.pQuickAccess = new CZMRRibbonQuickAccessControls;
            loaded.pQuickAccess->SetBarManager(GetBarManager());
            loaded.pQuickAccess->DoPropExchange(section);
        }

        // The lists make all the room the ribbon needs to take what was read
        // before any of its own goes (the tab strip's was made with the
        // tabs): lists that cannot grow keep the ribbon as it was. The bar's
        // list holds the loaded controls, the quick-access controls and a
        // loaded system button that has no current one to take the place of.
        const int nQuickAccess = loaded.pQuickAccess ? loaded.pQuickAccess->GetCount() : 0;
        const int nSystemButton = loaded.pSystemButton && !m_pControlSystemButton ? 1 : 0;
        pControls->MakeRoomForLoaded(nSystemButton + nQuickAccess);
        m_pQuickAccessControls->MakeRoom(nQuickAccess);
    }
    catch (...)
    {
        pControls->HoldLoaded(FALSE);
        pControls->DropLoaded();
        SetBarValues(values);
        throw;
    }

    // Everything is read and has its room: the ribbon takes it without
    // asking for memory. The stored tab is selected last, after everything
    // is in.
    m_bQuickAccessBelow = loaded.bQuickAccessBelow;
    m_bMinimized = loaded.bMinimized;
    if (loaded.bCustomizable)
    {
        pControls->TakeLoaded();
        // A state without a system button keeps the current one. The loaded
        // one takes the current one's place, or the one made for it above
        // when the ribbon has none, so the ribbon is never left without one.
        if (CZMRRibbonControlSystemButton* pButton = loaded.pSystemButton)
        {
            loaded.pSystemButton = nullptr;
            AddSystemButton(-1);
            m_pControls->InsertAt(pButton, 0);
            m_pControlSystemButton = pButton;
        }
    }
    else
    {
        m_bCustomizable = FALSE;
    }
    if (loaded.pQuickAccess)
        m_pQuickAccessControls->TakeLoaded(loaded.pQuickAccess);
    if (loaded.bTabs)
        m_pControlTab->SetLoadedTabs(loaded.tabs);
    // A ribbon that ends not minimized shows a tab, also when a minimized
    // copy left none selected or the state stored none.
    SelectUsableTabUnlessMinimized();
    ShowGroupControls();
}

void CZMRRibbonBar::LoadSystemButton(CZMRPropExchange* pPX, CZMRRibbonControlSystemButton*& pLoaded)
{
    CZMRSectionScope section(pPX->GetSection(L"SystemButton"));
    if (!section)
        return;
    BOOL bSystemButton = TRUE;
    PropExchangeBool(section, L"SystemButton", &bSystemButton, TRUE);
    if (!bSystemButton)
        return;
    CObject* pObject = nullptr;
    if (!section->ExchangeCreatedObject(&pObject, RUNTIME_CLASS(CZMRRibbonControlSystemButton)) || !pObject)
        AfxThrowArchiveException(CArchiveException::badClass);
    pLoaded = static_cast<CZMRRibbonControlSystemButton*>(pObject);
    pLoaded->DoPropExchange(section);
}

// ---------------------------------------------------------------- copies

void CZMRRibbonBar::Copy(CZMRCommandBar* pCommandBar, BOOL bRecursive)
{
    CopyRibbon(pCommandBar, bRecursive, FALSE);
}

void CZMRRibbonBar::ApplyLoadedState(CZMRCommandBar* pLoadedBar, BOOL /*bSilent*/)
{
    if (pLoadedBar)
        CopyRibbon(pLoadedBar, FALSE, TRUE);
}

void CZMRRibbonBar::CopyRibbon(CZMRCommandBar* pCommandBar, BOOL bRecursive, BOOL bKeepSystemButton)
{
    CZMRRibbonBar* pSource = dynamic_cast<CZMRRibbonBar*>(pCommandBar);
    if (!pSource)
    {
        CZMRMenuBar::Copy(pCommandBar, bRecursive);
        return;
    }
    // A focused field that goes with the copied-over controls tells the site
    // it lost the focus, and the handler may take the ribbon away: it lives
    // until the copy is done.
    CZMRHeldReference<CZMRCommandBar> hold(ZMRIfReferenced(this));
    m_bQuickAccessBelow = pSource->m_bQuickAccessBelow;
    m_bMinimized = pSource->m_bMinimized;

    if (pSource->IsCustomizable())
    {
        // A stored ribbon without a system button (saved before the program
        // had one) keeps the program's, as the ribbon's own load does: its
        // action and popup are the program's, and no state brings them back.
        const BOOL bKeep = bKeepSystemButton && !pSource->m_pControlSystemButton && m_pControlSystemButton;
        {
            // Held only while the bar's controls are copied: the tabs' copy
            // tells the site of the selected tab, and what the program's
            // handlers do to the button then must take effect.
            struct CHold
            {
                BOOL& bHeld;
                const BOOL bWas;
                ~CHold() { bHeld = bWas; }
            } hold{m_bSystemButtonHeld, m_bSystemButtonHeld};
            m_bSystemButtonHeld = bKeep;
            CZMRMenuBar::Copy(pCommandBar, bRecursive);
        }
        m_pControlTab->Copy(pSource->m_pControlTab, bRecursive);
        if (!bKeep)
        {
            AddSystemButton(-1);
            if (pSource->m_pControlSystemButton)
            {
                auto* pButton = static_cast<CZMRRibbonControlSystemButton*>(
                    pSource->m_pControlSystemButton->Clone(bRecursive));
                m_pControls->InsertAt(pButton, 0);
                m_pControlSystemButton = pButton;
            }
        }
    }
    // A minimized copy has no selected tab; the site, told of the tab the
    // copy selected, is told that it went as with any other change.
    if (m_bMinimized)
        m_pControlTab->SetSelectedItem(nullptr);

    m_pQuickAccessControls->RemoveAll();
    for (int i = 0; i < pSource->m_pQuickAccessControls->GetCount(); i++)
        m_pQuickAccessControls->AddCopy(pSource->m_pQuickAccessControls->GetAt(i), -1, bRecursive);
    // One that is not minimized shows a tab, also after a minimized one;
    // the groups' controls follow the copied state, minimized or not.
    SelectUsableTabUnlessMinimized();
    ShowGroupControls();
}
