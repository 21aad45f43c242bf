// The stored keys of a control. Keys that later versions added are read only
// from states whose schema has them, so older states load with defaults.
#include "CZMRControl.h"
#include "CZMRBarManager.h"
#include "CZMRImageManager.h"
#include "CZMRPropExchange.h"
#include "CZMRSectionScope.h"
#include "CZMRStoredBounds.h"

void CZMRControl::DoPropExchange(CZMRPropExchange* pPX)
{
    if (!pPX)
        return;
    // Each exchange call below serves both directions: saving writes the field, and loading fills
    // it or sets the given default.
    const BOOL bLoading = pPX->IsLoading();
    const int nSchema = pPX->GetSchema();
    // The owner context carries the bar manager. Without it, loaded ids link to no action and the
    // icon uses the control's own image manager.
    const auto* pParam = static_cast<const ZMR_PROPEXCHANGE_PARAM*>(pPX->m_pOwnerContext);
    CZMRBarManager* pManager = pParam ? pParam->pBarManager : nullptr;

    PropExchangeInt(pPX, L"Type", &m_controlType, zmrControlButton);
    // The id goes through a local so that loading can set it and then link the action with that
    // id.
    int nId = m_nId;
    PropExchangeInt(pPX, L"Id", &nId, -1);
    if (bLoading)
    {
        m_nId = nId;
        if (CZMRControlAction* pAction = pManager ? pManager->FindAction(nId) : nullptr)
            SetAction(pAction);
    }
    PropExchangeInt(pPX, L"IconId", &m_nIconId, 0);
    PropExchangeBool(pPX, L"BeginGroup", &m_bBeginGroup, FALSE);
    // Tag and flags are exchanged as int and cast back to their own types only on load.
    int nTag = int(m_nTag);
    PropExchangeInt(pPX, L"Tag", &nTag, 0);
    int nFlags = int(m_dwFlags);
    PropExchangeInt(pPX, L"Flags", &nFlags, 0);
    int nHideFlags = int(m_dwHideFlags);
    PropExchangeInt(pPX, L"HideFlags", &nHideFlags, 0);
    if (bLoading)
    {
        m_nTag = DWORD_PTR(nTag);
        m_dwFlags = DWORD(nFlags);
        m_dwHideFlags = DWORD(nHideFlags);
    }
    PropExchangeString(pPX, L"Caption", &m_strCaption, L"");
    PropExchangeString(pPX, L"ShortcutText", &m_strShortcutText, L"");
    PropExchangeString(pPX, L"TooltipText", &m_strTooltipText, L"");
    PropExchangeString(pPX, L"DescriptionText", &m_strDescriptionText, L"");
    PropExchangeString(pPX, L"Parameter", &m_strParameter, L"");
    PropExchangeInt(pPX, L"CustomIconId", &m_nCustomIconId, 0);
    PropExchangeString(pPX, L"CustomCaption", &m_strCustomCaption, L"");
    // Keys are gated by schema. A schema 5 state, for example, reads Category, the template maps
    // and DefaultItem, but not CloseSubMenuOnClick, which needs more than 6, or any later key.
    if (nSchema > 1)
        PropExchangeString(pPX, L"Category", &m_strCategory, L"");

    // Only a positive custom icon id has an icon section. A missing section or image manager
    // exchanges nothing.
    if (m_nCustomIconId > 0)
    {
        // The user's own picture travels with the control.
        CZMRImageManager* pImageManager = pManager ? pManager->GetImageManager() : GetImageManager();
        CZMRSectionScope section(pPX->GetSection(L"CustomIcon"));
        if (pImageManager && section)
            pImageManager->DoPropExchangeIconSet(UINT(m_nCustomIconId), section);
    }

    if (nSchema > 3)
    {
        // Named stores leave empty maps out; the archive keeps every value in step.
        if (bLoading)
        {
            // The maps are cleared before loading, so a named store that left an empty map out
            // loads an empty map rather than the old contents.
            m_mapDocTemplatesExcluded.RemoveAll();
            m_mapDocTemplatesAssigned.RemoveAll();
        }
        if (bLoading || !pPX->IsNamedStore() || !m_mapDocTemplatesExcluded.IsEmpty())
            PropExchangeSerialize(pPX, L"DocTemplatesExcluded", &m_mapDocTemplatesExcluded);
        if (bLoading || !pPX->IsNamedStore() || !m_mapDocTemplatesAssigned.IsEmpty())
            PropExchangeSerialize(pPX, L"DocTemplatesAssigned", &m_mapDocTemplatesAssigned);
        PropExchangeBool(pPX, L"DefaultItem", &m_bDefaultItem, FALSE);
    }
    if (nSchema > 6)
        PropExchangeBool(pPX, L"CloseSubMenuOnClick", &m_bCloseSubMenuOnClick, TRUE);
    if (nSchema > 7)
    {
        PropExchangeInt(pPX, L"CustomStyle", &m_buttonCustomStyle, -1);
        // Before the custom style could say "none", 0 meant it.
        if (bLoading && nSchema < 18 && m_buttonCustomStyle == 0)
            m_buttonCustomStyle = -1;
    }
    if (nSchema > 16)
        PropExchangeInt(pPX, L"HelpId", &m_nHelpId, 0);
    if (nSchema > 17)
        PropExchangeInt(pPX, L"Style", &m_buttonStyle, 0);
    if (nSchema > 18)
    {
        // Damaged sizes are not taken: the control keeps its own.
        CZMRStoredBounds::ExchangeLength(pPX, L"Width", &m_nWidth, 0);
        CZMRStoredBounds::ExchangeLength(pPX, L"Height", &m_nHeight, 0);
        PropExchangeInt(pPX, L"ExecuteOnPressInterval", &m_nExecuteOnPressInterval, 0);
    }
    if (nSchema > 22)
        PropExchangeString(pPX, L"ShortcutTextAuto", &m_strShortcutTextAuto, L"");
    if (nSchema > 23)
        PropExchangeString(pPX, L"KeyboardTip", &m_strKeyboardTip, L"");
    if (nSchema > 25)
        CZMRStoredBounds::ExchangeIconSize(pPX, L"IconSize", &m_szIcon, CSize(0, 0));

    // After a load, whatever depends on the caption is rebuilt through the virtual
    // OnCaptionChanged, such as a markup label's tree.
    if (bLoading)
        OnCaptionChanged();
}
