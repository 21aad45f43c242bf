// The ribbon bar's controls collection.
#include "CZMRRibbonControls.h"
#include "CZMRRibbonBar.h"
#include "CZMRRibbonControlSystemButton.h"
#include "CZMRRibbonGroup.h"
#include "CZMRRibbonQuickAccessControls.h"
#include "CZMRControl.h"
#include "CZMROriginalControls.h"
#include "CZMRPropExchange.h"
#include "ZMRIfReferenced.h"
#include <algorithm>

IMPLEMENT_DYNCREATE(CZMRRibbonControls, CZMRControls)

CZMRRibbonControls::CZMRRibbonControls() : m_bHoldLoaded(FALSE), m_pLoaded(nullptr)
{
}

CZMRRibbonControls::~CZMRRibbonControls()
{
    // Any controls still held from a load are released with the list, so a held load never
    // outlives it.
    DropLoaded();
}

namespace
{
// The parent bar counts only when it reports itself a ribbon; otherwise the result is null and
// each caller falls back to the plain controls behaviour.
CZMRRibbonBar* RibbonOf(const CZMRControls* pControls)
{
    CZMRCommandBar* pBar = pControls->GetParent();
    return pBar && pBar->IsRibbonBar() ? static_cast<CZMRRibbonBar*>(pBar) : nullptr;
}
} // namespace

BOOL CZMRRibbonControls::IsRemoveVetoed(CZMRControl* pControl) const
{
    CZMRRibbonBar* pRibbonBar = RibbonOf(this);
    // Structural controls are always vetoed; the system button only while the ribbon holds it.
    return pRibbonBar && (pRibbonBar->IsStructuralControl(pControl) ||
                          (pRibbonBar->IsSystemButtonHeld() && pControl == pRibbonBar->GetSystemButton()));
}

void CZMRRibbonControls::OnControlRemoved(CZMRControl* pControl)
{
    // The control leaves its group first, then the ribbon's system-button slot and the
    // quick-access row, and only then does the base class finish the removal.
    if (CZMRRibbonGroup* pGroup = pControl->GetRibbonGroup())
        pGroup->Remove(pControl);
    if (CZMRRibbonBar* pRibbonBar = RibbonOf(this))
    {
        if (pRibbonBar->GetSystemButton() == pControl)
            pRibbonBar->ClearSystemButton();
        CZMRRibbonQuickAccessControls* pQuickAccess = pRibbonBar->GetQuickAccessControls();
        if (pQuickAccess && pQuickAccess->IndexOf(pControl) >= 0)
            pQuickAccess->Remove(pControl);
    }
    CZMRControls::OnControlRemoved(pControl);
}

BOOL CZMRRibbonControls::ShouldSaveControl(CZMRControl* pControl) const
{
    // Temporary and grouped controls are never saved, even when the parent is not a ribbon.
    if (!pControl || pControl->IsTemporary() || pControl->GetRibbonGroup())
        return FALSE;
    CZMRRibbonBar* pRibbonBar = RibbonOf(this);
    if (!pRibbonBar)
        return CZMRControls::ShouldSaveControl(pControl);
    return pControl != pRibbonBar->GetSystemButton() && !pRibbonBar->IsQuickAccessControl(pControl) &&
           !pRibbonBar->IsStructuralControl(pControl);
}

void CZMRRibbonControls::Copy(CZMRControls* pOther, BOOL bRecursive)
{
    RemoveAll();
    // The source's own ShouldSaveControl picks what is copied, so only its loose controls come
    // over; a null source leaves this list empty.
    for (int i = 0; pOther && i < pOther->GetCount(); i++)
    {
        if (pOther->ShouldSaveControl(pOther->GetAt(i)))
            AddCopy(pOther->GetAt(i), -1, bRecursive);
    }
}

void CZMRRibbonControls::DoPropExchange(CZMRPropExchange* pPX)
{
    if (!pPX || !pPX->IsLoading())
    {
        CZMRControls::DoPropExchange(pPX);
        return;
    }
    // The stored controls load into a separate list, so a read that throws leaves this list
    // untouched; the partial list is released and the exception passes on.
    CZMRRibbonControls* pLoaded = new CZMRRibbonControls;
    pLoaded->SetBarManager(GetBarManager());
    try
    {
        pLoaded->CZMRControls::DoPropExchange(pPX);
    }
    catch (...)
    {
        pLoaded->InternalRelease();
        throw;
    }
    if (m_bHoldLoaded)
    {
        // A newer load replaces any earlier one still held.
        DropLoaded();
        m_pLoaded = pLoaded;
        return;
    }
    ReplaceLooseControls(pLoaded);
}

void CZMRRibbonControls::TakeLoaded()
{
    if (!m_pLoaded)
        return;
    CZMRRibbonControls* pLoaded = m_pLoaded;
    // The member is cleared first because ReplaceLooseControls takes the reference and releases
    // the list.
    m_pLoaded = nullptr;
    ReplaceLooseControls(pLoaded);
}

void CZMRRibbonControls::DropLoaded()
{
    if (m_pLoaded)
        m_pLoaded->InternalRelease();
    m_pLoaded = nullptr;
}

void CZMRRibbonControls::MakeRoomForLoaded(int nMore)
{
    // The room asked for is the held count plus nMore: with 3 held and nMore 2, room for 5.
    MakeRoom((m_pLoaded ? m_pLoaded->GetCount() : 0) + nMore);
}

void CZMRRibbonControls::ReplaceLooseControls(CZMRRibbonControls* pLoaded)
{
    // The list makes its room for the loaded controls before the loose ones
    // go, so that they are added below without asking for memory.
    try
    {
        MakeRoom(pLoaded->GetCount());
    }
    catch (...)
    {
        pLoaded->InternalRelease();
        throw;
    }
    // A focused field tells the site it lost the focus as it goes, and the
    // handler may take the ribbon: the list lives until the loaded ones are in.
    CZMRHeldReference<CZMRRibbonControls> hold(ZMRIfReferenced(this));
    // A removal can run handlers that shrink the list by more than one, so the index is clamped to
    // the count before stepping down: at i 5 a removal that leaves 3 controls makes the next i 2.
    for (int i = GetCount() - 1; i >= 0; i = std::min(i, GetCount()) - 1)
    {
        if (ShouldSaveControl(GetAt(i)))
            Remove(GetAt(i));
    }
    // The loaded controls move over with their references.
    for (int i = 0; i < pLoaded->GetCount(); i++)
        m_arrControls.Add(pLoaded->m_arrControls[i]);
    // Emptying the loaded list's array leaves the moved controls referenced only from this list.
    pLoaded->m_arrControls.RemoveAll();
    if (CZMROriginalControls* pOriginal = pLoaded->GetOriginalControls())
    {
        // This list takes a reference of its own on the snapshot, because pLoaded is released
        // below.
        pOriginal->InternalAddRef();
        SetOriginalControls(pOriginal);
    }
    // The moved entries were added to the array directly, so their indexes are brought up to date
    // here.
    RefreshIndexes();
    pLoaded->InternalRelease();
}
