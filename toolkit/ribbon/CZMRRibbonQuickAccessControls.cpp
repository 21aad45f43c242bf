// The quick-access controls: every control is also in the ribbon's own
// collection, with one reference in each.
#include "CZMRRibbonQuickAccessControls.h"
#include "CZMRRibbonBar.h"
#include "CZMRRibbonControlSystemButton.h"
#include "CZMRControl.h"
#include "CZMROriginalControls.h"

CZMRRibbonQuickAccessControls::CZMRRibbonQuickAccessControls()
{
}

CZMRRibbonBar* CZMRRibbonQuickAccessControls::GetRibbonBar() const
{
    CZMRCommandBar* pBar = GetParent();
    return pBar && pBar->IsRibbonBar() ? static_cast<CZMRRibbonBar*>(pBar) : nullptr;
}

int CZMRRibbonQuickAccessControls::IndexOf(CZMRControl* pControl) const
{
    for (int i = GetCount() - 1; i >= 0; i--)
    {
        if (m_arrControls[i] == pControl)
            return i;
    }
    return -1;
}

void CZMRRibbonQuickAccessControls::Remove(CZMRControl* pControl)
{
    const int nIndex = IndexOf(pControl);
    if (nIndex < 0)
        return;
    m_arrControls.RemoveAt(nIndex);
    OnControlRemoved(pControl);
    pControl->InternalRelease();
}

void CZMRRibbonQuickAccessControls::OnControlAdded(CZMRControl* pControl)
{
    if (CZMRRibbonBar* pRibbonBar = GetRibbonBar())
    {
        const int nIndex = IndexOf(pControl) + (pRibbonBar->GetSystemButton() ? 1 : 0);
        pControl->InternalAddRef();
        // A ribbon whose list cannot grow lets go of its reference; the
        // control leaves this list too, which lets it go.
        try
        {
            pRibbonBar->GetControls()->InsertAt(pControl, nIndex);
        }
        catch (...)
        {
            m_arrControls.RemoveAt(IndexOf(pControl));
            pControl->InternalRelease();
            throw;
        }
    }
    RefreshIndexes();
}

void CZMRRibbonQuickAccessControls::OnControlRemoved(CZMRControl* pControl)
{
    CZMRRibbonBar* pRibbonBar = GetRibbonBar();
    if (pRibbonBar && pControl->GetControls() == pRibbonBar->GetControls())
        pRibbonBar->GetControls()->Remove(pControl);
}

void CZMRRibbonQuickAccessControls::RefreshIndexes()
{
    for (int i = 0; i < GetCount(); i++)
        m_arrControls[i]->SetParent(GetParent());
}

void CZMRRibbonQuickAccessControls::TakeLoaded(CZMRRibbonQuickAccessControls* pLoaded)
{
    // This list and the ribbon's make their room before the current controls
    // go: lists that cannot grow keep them, and the loaded ones are added
    // below without asking for memory.
    MakeRoom(pLoaded->GetCount());
    if (CZMRRibbonBar* pRibbonBar = GetRibbonBar())
        pRibbonBar->GetControls()->MakeRoom(pLoaded->GetCount());
    RemoveAll();
    for (int i = 0; i < pLoaded->GetCount(); i++)
    {
        // The reference moves; the ribbon's collection takes one more.
        m_arrControls.Add(pLoaded->m_arrControls[i]);
        OnControlAdded(pLoaded->m_arrControls[i]);
    }
    pLoaded->m_arrControls.RemoveAll();
    if (CZMROriginalControls* pOriginal = pLoaded->GetOriginalControls())
    {
        pOriginal->InternalAddRef();
        SetOriginalControls(pOriginal);
    }
    RefreshIndexes();
}
