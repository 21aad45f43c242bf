// The stored form of a ribbon group: its values, its controls under their
// run-time classes, and its two buttons.
#include "CZMRRibbonGroup.h"
#include "CZMRRibbonGroups.h"
#include "CZMRRibbonGroupOption.h"
#include "CZMRRibbonGroupControlPopup.h"
#include "CZMRRibbonTab.h"
#include "CZMRRibbonBar.h"
#include "CZMRControls.h"
#include "CZMRControl.h"
#include "ZMRRibbonElements.h"

void CZMRRibbonGroup::DoPropExchange(CZMRPropExchange* pPX)
{
    // Values are exchanged first, with defaults used for missing entries. On save, controls then
    // buttons are written and nothing is relinked.
    if (!pPX)
        return;
    PropExchangeInt(pPX, L"Id", &m_nId, 0);
    PropExchangeInt(pPX, L"IconId", &m_nIconId, 0);
    PropExchangeBool(pPX, L"ShowOptionButton", &m_bShowOptionButton, FALSE);
    PropExchangeString(pPX, L"Caption", &m_strCaption, L"");
    PropExchangeBool(pPX, L"ControlsGrouping", &m_state.bControlsGrouping, FALSE);
    PropExchangeBool(pPX, L"ControlsCentering", &m_state.bControlsCentering, FALSE);
    PropExchangeBool(pPX, L"Visible", &m_bVisible, TRUE);

    if (!pPX->IsLoading())
    {
        ExchangeControls(pPX);
        ExchangeButtons(pPX);
        return;
    }
    // On load, the section owner is taken as the group collection. The ribbon comes from its tab
    // and becomes the host.
    m_pGroups = static_cast<CZMRRibbonGroups*>(pPX->m_pSectionOwner);
    CZMRRibbonTab* pTab = GetTab();
    m_pRibbonBar = pTab ? pTab->GetParentRibbon() : nullptr;
    m_pHostBar = m_pRibbonBar;
    // OnAdded puts the option button on the host before controls load, since each loaded control
    // is inserted by that button's index.
    OnAdded();
    try
    {
        ExchangeControls(pPX);
        ExchangeButtons(pPX);
    }
    catch (...)
    {
        // The buttons and controls already on the host leave with the group.
        OnRemoved();
        throw;
    }
}

void CZMRRibbonGroup::ExchangeControls(CZMRPropExchange* pPX)
{
    CZMRSectionScope section(pPX->GetSection(L"Controls"));
    if (!section)
        return;
    // Temporary controls are left out of what is saved.
    CArray<CZMRControl*, CZMRControl*> arrSaved;
    for (int i = 0; i < GetCount(); i++)
    {
        if (!m_arrControls[i]->IsTemporary())
            arrSaved.Add(m_arrControls[i]);
    }
    ExchangeRibbonList<CZMRControl>(
        section, L"Control", RUNTIME_CLASS(CZMRControl), this, int(arrSaved.GetSize()),
        [&](int i) { return arrSaved[i]; }, [&] { RemoveAll(); },
        [&](CZMRControl* pControl) {
            // The host's collection takes the loaded reference and the group
            // one more; without a host the group keeps the loaded one.
            if (m_pHostBar && m_pOptionButton->GetControls() == m_pHostBar->GetControls())
            {
                m_pHostBar->GetControls()->InsertAt(pControl, m_pOptionButton->GetIndex());
                AdoptControl(pControl, GetCount());
            }
            else
            {
                try
                {
                    // Without a matching host, a failed Add releases the loaded reference, since
                    // nothing else holds it.
                    m_arrControls.Add(pControl);
                }
                catch (...)
                {
                    pControl->InternalRelease();
                    throw;
                }
                pControl->SetRibbonGroup(this);
            }
            // Each loaded control's tab flag follows whether the group is shown.
            UpdateTabHideFlag(pControl);
        });
}

void CZMRRibbonGroup::ExchangeButtons(CZMRPropExchange* pPX)
{
    {
        // The inner block closes the option button's section before the popup button's section is
        // opened.
        CZMRSectionScope section(pPX->GetSection(L"ControlGroupOption"));
        m_pOptionButton->DoPropExchange(section);
    }
    CZMRSectionScope section(pPX->GetSection(L"ControlGroupPopup"));
    m_pPopupButton->DoPropExchange(section);
}
