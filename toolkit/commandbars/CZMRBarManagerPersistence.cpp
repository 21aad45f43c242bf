// The stored state of all the manager's bars: the bars under their classes
// (popup bars included, numbered so that their controls find them again),
// the rows of the four dock bars and each tool bar's docked and floating
// places, so that a whole layout comes back after a restart.
#include "CZMRBarManager.h"
#include "CZMRCommandBar.h"
#include "CZMRCommandBarList.h"
#include "CZMRToolBar.h"
#include "CZMRDockBar.h"
#include "CZMRDockContext.h"
#include "CZMREnumeratorScope.h"
#include "CZMRPropExchange.h"
#include "CZMRSectionScope.h"
#include "CZMRStoredBounds.h"
#include "CZMRMonitorAreas.h"
#include "ZMRIfReferenced.h"
#include <algorithm>
#include <vector>

namespace
{
// Where a tool bar sits, besides its own keys.
struct CBarPlace
{
    BOOL bInList = FALSE;      // one of the manager's bars, not only a popup
    BOOL bVisible = TRUE;
    CRect rcWindow;            // the floating window
    CRect rcDocked;            // the dock context's remembered places
    int nLastSide = 0;
    CPoint ptFloating;
};

void ExchangePlace(CZMRPropExchange* pPX, CBarPlace& place)
{
    PropExchangeBool(pPX, L"InManager", &place.bInList, FALSE);
    PropExchangeBool(pPX, L"Visible", &place.bVisible, TRUE);
    PropExchangeRect(pPX, L"WindowRect", &place.rcWindow, CRect(0, 0, 0, 0));
    PropExchangeRect(pPX, L"DockedRect", &place.rcDocked, CRect(0, 0, 0, 0));
    PropExchangeInt(pPX, L"LastSide", &place.nLastSide, 0);
    CSize szFloating(place.ptFloating.x, place.ptFloating.y);
    PropExchangeSize(pPX, L"FloatingPosition", &szFloating, CSize(0, 0));
    place.ptFloating = CPoint(szFloating.cx, szFloating.cy);
    if (!pPX->IsLoading())
        return;
    // Damaged places are not taken: the bar sits where its own state puts it.
    if (place.nLastSide < 0 || place.nLastSide > 3)
        place.nLastSide = 0;
    if (!CZMRStoredBounds::IsRect(place.rcDocked))
        place.rcDocked.SetRectEmpty();
    if (!CZMRStoredBounds::IsPoint(place.ptFloating))
        place.ptFloating = CPoint(0, 0);
    if (!CZMRStoredBounds::IsRect(place.rcWindow))
        place.rcWindow.SetRectEmpty();
}

const LPCTSTR DockSections[4] = {L"DockBarTop", L"DockBarBottom", L"DockBarLeft", L"DockBarRight"};
}

void CZMRBarManager::DoPropExchange(CZMRPropExchange* pPX)
{
    if (!pPX)
        return;
    ZMR_PROPEXCHANGE_PARAM param = {this, FALSE};
    if (!pPX->m_pOwnerContext)
        pPX->m_pOwnerContext = &param;
    struct CRestore
    {
        CZMRPropExchange* pPX;
        ZMR_PROPEXCHANGE_PARAM* pParam;
        ~CRestore()
        {
            if (pPX->m_pOwnerContext == pParam)
                pPX->m_pOwnerContext = nullptr;
        }
    } restore{pPX, &param};

    if (!pPX->IsLoading())
    {
        // The manager's bars first, then the popups they reach.
        CZMRCommandBarList list;
        DWORD nBarId = 0x1000000;
        for (int i = 0; i < GetCount(); i++)
            m_arrBars[i]->NumberBarsForSave(nBarId, &list, static_cast<ZMR_PROPEXCHANGE_PARAM*>(pPX->m_pOwnerContext));
        {
            CZMREnumeratorScope enumerator(pPX->GetEnumerator(L"Bar"));
            POSITION pos = enumerator->GetPosition(DWORD(list.GetCount()));
            for (int i = 0; i < list.GetCount() && pos; i++)
            {
                CZMRCommandBar* pBar = list.GetAt(i);
                CZMRSectionScope section(enumerator->GetNext(pos));
                CObject* pObject = pBar;
                if (!section || !section->ExchangeCreatedObject(&pObject, RUNTIME_CLASS(CZMRCommandBar)))
                    continue;
                pBar->DoPropExchange(section);
                CBarPlace place;
                place.bInList = GetBarIndex(pBar) != -1;
                place.bVisible = pBar->IsVisible();
                if (CZMRToolBar* pToolBar = DYNAMIC_DOWNCAST(CZMRToolBar, pBar))
                {
                    if (pToolBar->GetSafeHwnd())
                        pToolBar->GetWindowRect(&place.rcWindow);
                    if (CZMRDockContext* pContext = pToolBar->GetDockContext())
                    {
                        place.rcDocked = pContext->GetDockedRect();
                        place.nLastSide = pContext->GetLastSide();
                        place.ptFloating = pContext->GetFloatingPosition();
                    }
                }
                ExchangePlace(section, place);
            }
        }
        // The rows: 1-based indexes of the saved bars, 0 ends a row.
        for (int nSide = 0; nSide < 4; nSide++)
        {
            CZMRDockBar* pDock = m_pDocks[nSide];
            CZMRSectionScope section(pPX->GetSection(DockSections[nSide]));
            int nCount = pDock ? pDock->GetArrayCount() - 1 : 0;
            PropExchangeInt(section, L"Count", &nCount, 0);
            for (int i = 0; i < nCount; i++)
            {
                CZMRToolBar* pBar = pDock->GetArrayAt(i + 1);
                int nEntry = 0;
                for (int j = 0; pBar && j < list.GetCount() && !nEntry; j++)
                    nEntry = list.GetAt(j) == pBar ? j + 1 : 0;
                CString strKey;
                strKey.Format(L"Entry%d", i);
                PropExchangeInt(section, strKey, &nEntry, 0);
            }
        }
        return;
    }

    // Reading a stored ribbon, and the cancelled tracking and customize
    // selection below, close the program's open popups or tell the site, and
    // a handler may take the frame's bars away, this manager with them (and
    // make another where it was).
    const UINT nSerial = GetSerial();
    // Everything is read before anything changes: a state that cannot be
    // read leaves the bars as they are.
    CZMRCommandBarList loaded;
    std::vector<CBarPlace> places;
    {
        CZMREnumeratorScope enumerator(pPX->GetEnumerator(L"Bar"));
        POSITION pos = enumerator->GetPosition();
        while (pos)
        {
            CZMRSectionScope section(enumerator->GetNext(pos));
            CObject* pObject = nullptr;
            if (!section || !section->ExchangeCreatedObject(&pObject, RUNTIME_CLASS(CZMRCommandBar)) || !pObject)
                AfxThrowArchiveException(CArchiveException::badClass);
            auto* pBar = static_cast<CZMRCommandBar*>(pObject);
            try
            {
                loaded.Add(pBar);
            }
            catch (...)
            {
                pBar->InternalRelease();
                throw;
            }
            pBar->InternalRelease();
            pBar->DoPropExchange(section);
            // The bars read next would find their actions in the manager.
            if (!IsAlive(this, nSerial))
                return;
            CBarPlace place;
            ExchangePlace(section, place);
            places.push_back(place);
        }
    }
    // Each bar stands in one row once, each followed by at most one row end.
    std::vector<std::vector<CZMRToolBar*>> rows(4);
    std::vector<bool> inRow(loaded.GetCount(), false);
    for (int nSide = 0; nSide < 4; nSide++)
    {
        CZMRSectionScope section(pPX->GetSection(DockSections[nSide]));
        int nCount = 0;
        PropExchangeInt(section, L"Count", &nCount, 0);
        if (nCount < 0 || nCount > 2 * loaded.GetCount() + 1)
            AfxThrowArchiveException(CArchiveException::badIndex);
        for (int i = 0; i < nCount; i++)
        {
            CString strKey;
            strKey.Format(L"Entry%d", i);
            int nEntry = 0;
            PropExchangeInt(section, strKey, &nEntry, 0);
            if (nEntry < 0 || nEntry > loaded.GetCount())
                AfxThrowArchiveException(CArchiveException::badIndex);
            CZMRToolBar* pBar = nEntry ? DYNAMIC_DOWNCAST(CZMRToolBar, loaded.GetAt(nEntry - 1)) : nullptr;
            if (nEntry && (!pBar || !places[nEntry - 1].bInList || inRow[nEntry - 1]))
                AfxThrowArchiveException(CArchiveException::badIndex);
            if (nEntry)
                inRow[nEntry - 1] = true;
            rows[nSide].push_back(pBar);
        }
    }
    for (int i = 0; i < loaded.GetCount(); i++)
        loaded.GetAt(i)->RelinkBarsAfterLoad(&loaded);

    // A ribbon stays: its tabs, groups and frame are the program's, and a
    // stored ribbon is merged into it. Stored ribbons meet the list's in order.
    std::vector<CZMRToolBar*> merged(size_t(loaded.GetCount()), nullptr);
    {
        int nNext = 0;
        for (int i = 0; i < loaded.GetCount(); i++)
        {
            if (!places[i].bInList || !loaded.GetAt(i)->IsRibbonBar())
                continue;
            while (nNext < GetCount() && !m_arrBars[nNext]->IsRibbonBar())
                nNext++;
            if (nNext < GetCount())
                merged[i] = DYNAMIC_DOWNCAST(CZMRToolBar, m_arrBars[nNext++]);
        }
    }
    for (auto& row : rows)
    {
        for (CZMRToolBar*& pBar : row)
        {
            for (int i = 0; pBar && i < loaded.GetCount(); i++)
            {
                if (merged[i] && loaded.GetAt(i) == pBar)
                    pBar = merged[i];
            }
        }
    }
    // A docked ribbon the state does not hold keeps its place: the first row
    // of its side.
    for (int i = 0; i < GetCount(); i++)
    {
        CZMRToolBar* pRibbon = DYNAMIC_DOWNCAST(CZMRToolBar, m_arrBars[i]);
        if (!pRibbon || !pRibbon->IsRibbonBar() || std::count(merged.begin(), merged.end(), pRibbon) ||
            pRibbon->GetPosition() < zmrBarTop || pRibbon->GetPosition() > zmrBarRight)
            continue;
        std::vector<CZMRToolBar*>& row = rows[size_t(pRibbon->GetPosition())];
        row.insert(row.begin(), {pRibbon, nullptr});
    }

    // The stored bars take the place of the list's.
    HideKeyboardTips();
    CancelTracking();
    if (!IsAlive(this, nSerial))
        return;
    SetCustomizeSelection(nullptr);
    if (!IsAlive(this, nSerial))
        return;
    // A bar's focused field tells the site it lost the focus as the bar goes
    // or takes the loaded state, and the handler may take bars away or
    // delete this manager too.
    try
    {
        for (int nIndex = GetCount() - 1; nIndex >= 0; nIndex--)
        {
            if (nIndex >= GetCount())
                continue;
            CZMRCommandBar* pBar = m_arrBars[nIndex];
            if (CZMRToolBar* pToolBar = DYNAMIC_DOWNCAST(CZMRToolBar, pBar))
                TakeOutOfDockRows(pToolBar);
            if (pBar->IsRibbonBar())
                continue;
            CZMRHeldReference<CZMRCommandBar> hold(ZMRIfReferenced(pBar));
            OnBarRemoved(pBar);
            pBar->OnDestroyBar();
            if (!IsAlive(this, nSerial))
                return;
            const int nNow = GetBarIndex(pBar);
            if (nNow == -1)
                continue;
            m_arrBars.RemoveAt(nNow);
            pBar->InternalRelease();
        }
        for (int i = 0; i < loaded.GetCount(); i++)
        {
            if (!places[i].bInList)
                continue;
            CZMRCommandBar* pBar = loaded.GetAt(i);
            if (merged[i])
            {
                // A handler told of an earlier bar may have taken it away.
                if (GetBarIndex(merged[i]) == -1)
                    continue;
                CZMRHeldReference<CZMRCommandBar> hold(ZMRIfReferenced(merged[i]));
                merged[i]->ApplyLoadedState(pBar, TRUE);
                if (!IsAlive(this, nSerial))
                    return;
                if (GetBarIndex(merged[i]) == -1)
                    continue;
                pBar = merged[i];
            }
            else if (pBar->IsRibbonBar() && !pBar->IsCustomizable())
            {
                // A ribbon that is not customizable stores only what goes onto
                // the program's ribbon (its quick-access row and switches): with
                // no ribbon to take it, it is dropped rather than shown empty.
                continue;
            }
            else
            {
                // The list holds its reference once it has taken the bar.
                AddBar(pBar);
                pBar->InternalAddRef();
            }
            CZMRToolBar* pToolBar = DYNAMIC_DOWNCAST(CZMRToolBar, pBar);
            if (!pToolBar)
                continue;
            if (CZMRDockContext* pContext = pToolBar->GetDockContext())
            {
                pContext->SetDockedRect(places[i].rcDocked);
                pContext->SetLastSide(places[i].nLastSide);
                // States keep (0, 0) for a bar that never floated.
                if (places[i].ptFloating != CPoint(0, 0))
                    pContext->SetFloatingPosition(places[i].ptFloating);
            }
            // A torn-off bar stored hidden leaves the manager here, as hiding
            // it would.
            pToolBar->SetVisible(places[i].bVisible);
            // The site told of it may have closed the frame's bars, this
            // manager with them.
            if (!IsAlive(this, nSerial))
                return;
            if (GetBarIndex(pToolBar) == -1)
                continue;
            if (pToolBar->GetPosition() == zmrBarFloating && pToolBar->SetDockState(GetSite(), TRUE))
            {
                // Without a sound rectangle, its own floating size where it last
                // floated; a place no monitor shows any more is pulled back on.
                CRect rc = places[i].rcWindow;
                if (rc.IsRectEmpty())
                    rc = CRect(places[i].ptFloating,
                               pToolBar->CalcDynamicLayout(-1, LM_HORZ | LM_MRUWIDTH | LM_COMMIT));
                rc = CZMRDockContext::KeepOnScreen(rc, GetMonitorAreas()->GetWorkArea(&rc));
                pToolBar->SetWindowPos(nullptr, rc.left, rc.top, rc.Width(), rc.Height(),
                                       SWP_NOZORDER | SWP_NOACTIVATE);
            }
        }
        // The rows hold only bars that are still the manager's, each on the
        // side whose rows name it.
        for (int nSide = 0; nSide < 4; nSide++)
        {
            if (!m_pDocks[nSide])
                continue;
            std::vector<CZMRToolBar*> kept;
            for (CZMRToolBar* pBar : rows[nSide])
            {
                if (pBar && GetBarIndex(pBar) == -1)
                    continue;
                if (pBar)
                {
                    pBar->SetDockState(GetSite(), FALSE);
                    pBar->m_barPosition = nSide;
                }
                kept.push_back(pBar);
            }
            m_pDocks[nSide]->RestoreRows(kept);
        }
        // A docked bar no row names is put at the end of its side.
        DockBarsInNoRow(FALSE);
    }
    catch (...)
    {
        // A load that fails on the way is not undone, but leaves no bar of
        // the list on a side and in none of its rows, where no layout would
        // place it: the program's ribbon, or a stored bar already taken in.
        DockBarsInNoRow(TRUE);
        throw;
    }
    m_options.bDirtyState = FALSE;
    RecalcFrameLayout();
}
