// Customize-mode drops on the ribbon: a control dropped beside a grouped
// control joins that group; a control dropped on its own place toggles its
// begin-group flag.
#include "CZMRRibbonBar.h"
#include "CZMRRibbonGroup.h"
#include "CZMRBarManager.h"
#include "CZMRControlDragHelper.h"
#include "CZMRControls.h"
#include "ZMRIfReferenced.h"

#include <cstdlib>

BOOL CZMRRibbonBar::OnControlDrop(CZMRControl* pDataObject, DROPEFFECT& dropEffect, CPoint ptDrop, CPoint ptDrag)
{
    int nIndex = 0;
    BOOL bOwnPlace = FALSE;
    if (!FindDropPlace(pDataObject, dropEffect, ptDrop, nIndex, bOwnPlace))
        return FALSE;
    CZMRBarManager* pManager = GetBarManager();
    // The site hears of each selection; its handler may close the frame, the
    // manager and the ribbon with it, or take the ribbon away: nothing of
    // them is read then. The ribbon lives until this is done.
    CZMRHeldReference<CZMRCommandBar> holdRibbon(ZMRIfReferenced(this));
    const UINT nSerial = pManager ? pManager->GetSerial() : 0;
    const auto select = [this, pManager, nSerial](CZMRControl* pControl) {
        if (!pManager)
            return TRUE;
        pManager->SetCustomizeSelection(pControl);
        return CZMRBarManager::IsAlive(pManager, nSerial) && GetSafeHwnd() != nullptr ? TRUE : FALSE;
    };

    if (bOwnPlace)
    {
        const CSize szMove = ptDrop - ptDrag;
        if (std::abs(szMove.cx) > 4 || std::abs(szMove.cy) > 4)
            pDataObject->SetBeginGroup(!pDataObject->GetBeginGroup());
        dropEffect = CZMRControlDragHelper::dropCancelled;
        OnRecalcLayout();
        if (!select(pDataObject))
            return TRUE;
    }
    else
    {
        if (!select(nullptr))
        {
            dropEffect = CZMRControlDragHelper::dropCancelled;
            return FALSE;   // nothing dropped
        }
        CZMRControl* pFollowing = GetControl(nIndex);
        const BOOL bBeginGroup = pFollowing ? pFollowing->GetBeginGroup() : FALSE;
        if (pFollowing)
            pFollowing->SetBeginGroup(FALSE);

        // Beside a grouped control the copy joins that group.
        CZMRControl* pNeighbour = pFollowing && pFollowing->GetRibbonGroup() ? pFollowing : GetControl(nIndex - 1);
        CZMRRibbonGroup* pGroup = pNeighbour ? pNeighbour->GetRibbonGroup() : nullptr;
        CZMRControl* pCopy = nullptr;
        if (pGroup)
        {
            int nAt = pGroup->IndexOf(pNeighbour);
            if (pNeighbour != pFollowing)
                nAt++;
            pCopy = pGroup->InsertControl(pDataObject, nAt, dropEffect == DROPEFFECT_COPY);
        }
        else
        {
            pCopy = m_pControls->AddCopy(pDataObject, nIndex, dropEffect == DROPEFFECT_COPY);
        }
        if (pCopy)
        {
            pCopy->SetBeginGroup(bBeginGroup);
            if (!select(pCopy))
                return TRUE;
        }
        OnRecalcLayout();
    }
    m_rcMarker.SetRectEmpty();
    Redraw();
    return TRUE;
}
