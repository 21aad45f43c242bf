// One tab group of the tab client: its strip answers through the client
// (paint manager, redraw, icons of the children), activates children and
// drags its tabs within the strip, into other groups or into new ones.
#include "CZMRTabClientWnd.h"
#include "CZMRTabManagerItem.h"
#include "CZMRTabManagerNavigateButton.h"
#include "CZMRTabPaintManager.h"
#include "CZMRMouseManager.h"
#include "ZMRTabCaptureLoop.h"
#include <vector>

CZMRTabClientWnd::CWorkspace::CWorkspace() : m_pClient(nullptr), m_dGroupSize(100.0), m_nLeftAt(-1)
{
}

CZMRTabClientWnd::CWorkspace::~CWorkspace()
{
}

void CZMRTabClientWnd::CWorkspace::Reposition()
{
    if (!m_pClient)
        return;
    if (m_pClient->m_bSuspendRedraw)
    {
        m_pClient->m_bLayoutPending = TRUE;
        return;
    }
    // The layout drops a group its last tab left, and this call may come from
    // inside the call that took the tab out (the program's DeleteItem): the
    // group must outlive it.
    // The client itself may go meanwhile, with its frame (a child's handler
    // of the resize closes it): it is left alone then.
    struct Asker
    {
        CZMRTabClientWnd& client;
        CWorkspace* const pOuter;
        CZMRTabLifeWatch watch;
        Asker(CZMRTabClientWnd& c, CWorkspace* p) : client(c), pOuter(c.m_pLayoutAsker), watch(c.m_pLifeWatches)
        {
            client.m_pLayoutAsker = p;
        }
        ~Asker()
        {
            if (watch.IsGone())
                return;
            client.m_pLayoutAsker = pOuter;
            // The groups that left go at the next idle update after the
            // outermost such call.
            if (!pOuter && client.m_arrLeftWorkspaces.GetSize() > 0 && client.GetSafeHwnd())
                client.PostMessage(WM_IDLEUPDATECMDUI);
        }
    } asker(*m_pClient, this);
    asker.client.RepositionWorkspaces();
}

HICON CZMRTabClientWnd::CWorkspace::GetItemIcon(const CZMRTabManagerItem* pItem) const
{
    if (!m_pClient)
        return CZMRTabManager::GetItemIcon(pItem);
    return m_pClient->GetChildIcon(reinterpret_cast<HWND>(pItem->GetData()));
}

COLORREF CZMRTabClientWnd::CWorkspace::GetItemColor(const CZMRTabManagerItem* pItem) const
{
    const COLORREF clr = m_pClient ? m_pClient->GetChildColor(reinterpret_cast<HWND>(pItem->GetData())) : COLORREF(-1);
    return clr != COLORREF(-1) ? clr : CZMRTabManager::GetItemColor(pItem);
}

CString CZMRTabClientWnd::CWorkspace::GetItemTooltip(const CZMRTabManagerItem* pItem) const
{
    if (!m_pClient)
        return CZMRTabManager::GetItemTooltip(pItem);
    return m_pClient->GetChildTooltip(reinterpret_cast<HWND>(pItem->GetData()));
}

void CZMRTabClientWnd::CWorkspace::SetSelectedItem(CZMRTabManagerItem* pItem)
{
    CZMRTabManager::SetSelectedItem(pItem);
}

CZMRTabPaintManager* CZMRTabClientWnd::CWorkspace::GetPaintManager() const
{
    return m_pClient ? m_pClient->m_pPaintManager : nullptr;
}

void CZMRTabClientWnd::CWorkspace::RedrawControl(LPCRECT lpRect, BOOL /*bNow*/)
{
    if (m_pClient && !m_pClient->m_bSuspendRedraw && m_pClient->GetSafeHwnd())
        m_pClient->InvalidateRect(lpRect, FALSE);
}

BOOL CZMRTabClientWnd::CWorkspace::CanReorderItems() const
{
    return m_pClient ? m_pClient->m_bReorderAllowed : CZMRTabManager::CanReorderItems();
}

void CZMRTabClientWnd::CWorkspace::EnableItemReorder(BOOL bAllow)
{
    if (m_pClient)
        m_pClient->m_bReorderAllowed = bAllow;
    else
        CZMRTabManager::EnableItemReorder(bAllow);
}

BOOL CZMRTabClientWnd::CWorkspace::IsStaticFrame() const
{
    if (m_pClient && m_pClient->m_bGroupsEnabled)
        return FALSE;
    const CZMRTabPaintManager* pPaintManager = GetPaintManager();
    return pPaintManager && pPaintManager->m_bStaticFrame;
}

BOOL CZMRTabClientWnd::CWorkspace::DrawIcon(CDC* pDC, CPoint pt, CZMRTabManagerItem* pItem, BOOL bDraw,
                                            CSize& szIcon) const
{
    const CZMRTabPaintManager* pPaintManager = GetPaintManager();
    if (!pPaintManager || !pPaintManager->m_bShowIcons)
        return FALSE;
    if (bDraw && pItem)
    {
        if (HICON hIcon = GetItemIcon(pItem))
            ::DrawIconEx(pDC->GetSafeHdc(), pt.x, pt.y, hIcon, szIcon.cx, szIcon.cy, 0, nullptr, DI_NORMAL);
    }
    return TRUE;
}

void CZMRTabClientWnd::CWorkspace::OnItemClick(CZMRTabManagerItem* pItem)
{
    const HWND hWndChild = pItem ? reinterpret_cast<HWND>(pItem->GetData()) : nullptr;
    if (!hWndChild || !m_pClient)
        return;
    m_pClient->ActivateChild(hWndChild);
    const HWND hWndFocus = ::GetFocus();
    const BOOL bFocusInChild = hWndFocus &&
        (hWndFocus == hWndChild || ::IsChild(hWndChild, hWndFocus) || ::GetWindow(hWndFocus, GW_OWNER) == hWndChild);
    if (!bFocusInChild && ::IsWindow(hWndChild))
        ::SetFocus(hWndChild);
}

BOOL CZMRTabClientWnd::CWorkspace::ConfirmItemClick(CZMRTabManagerItem* /*pItem*/)
{
    return TRUE;
}

void CZMRTabClientWnd::CWorkspace::OnNavigateButtonClickEx(CZMRTabManagerNavigateButton* pButton)
{
    if (!pButton || pButton->GetID() != zmrTabNavigateButtonClose || !m_pClient)
        return;
    // The strip's own close button closes the selected tab; with none
    // selected there is nothing to close.
    CZMRTabManagerItem* pItem = pButton->GetItem() ? pButton->GetItem() : GetSelectedItemInStrip();
    const HWND hWndChild = pItem ? reinterpret_cast<HWND>(pItem->GetData()) : nullptr;
    if (!hWndChild || !::IsWindow(hWndChild))
        return;
    m_pClient->PostMessage(WM_IDLEUPDATECMDUI);
    ::SendMessageW(hWndChild, WM_CLOSE, 0, 0);
}

BOOL CZMRTabClientWnd::CWorkspace::IsMouseLocked() const
{
    return CZMRMouseManager::GetThreadMouseManager()->IsMouseLocked(nullptr);
}

CWnd* CZMRTabClientWnd::CWorkspace::GetClientWindow() const
{
    return m_pClient;
}

void CZMRTabClientWnd::CWorkspace::DragToNewPosition(CWnd* pWnd, CPoint point, CZMRTabManagerItem* pItem)
{
    CZMRTabClientWnd* pClient = m_pClient;
    if (!pClient || !pWnd)
        return;
    if (pClient->GetWorkspaceCount() == 1 && GetItemCount() == 1)
    {
        OnItemClick(pItem);
        return;
    }

    // A tab whose child closes during the drag leaves its group: the drag
    // ends there, drops nothing and activates nothing. The group, or the
    // client with its frame, may go meanwhile too (a timer, the program's
    // handler of the activation or of the group menu): nothing of what went
    // is touched after.
    CZMRTabLoopHold hold(pItem);
    CZMRTabLifeWatch watch(m_pLifeWatches);
    CZMRTabLifeWatch clientWatch(pClient->m_pLifeWatches);
    auto stopped = [&] {
        if (!watch.IsGone() && !clientWatch.IsGone())
            return false;
        // A client that stays takes its outline away.
        if (!clientWatch.IsGone() && pClient->IsFeedbackShown())
        {
            pClient->EndFeedback();
            ::SetCursor(::LoadCursorW(nullptr, IDC_ARROW));
        }
        return true;
    };
    m_pSelectedItem = pItem;
    pClient->m_bSuspendRedraw = TRUE;
    pClient->SetActiveWorkspace(this);
    pClient->m_bSuspendRedraw = FALSE;
    if (IsHotTracking())
        m_pHotItem = pItem;
    pWnd->SetCapture();
    const HWND hWnd = pWnd->GetSafeHwnd();
    Reposition();
    if (stopped())
    {
        if (::GetCapture() == hWnd)
            ::ReleaseCapture();
        return;
    }

    std::vector<CRect> places;
    for (int i = 0; i < GetItemCount(); i++)
        places.push_back(GetItem(i)->GetRect());

    BOOL bRelease = FALSE;
    MSG msg;
    bool bLoop = true;
    // A WM_QUIT met here is posted again for the outer loop and ends the drag.
    // The drag ends too when its group leaves the client (the program takes
    // the tabs off the client or onto a bar meanwhile), or goes with it: a
    // tab that changed places lays the group out, where a child's handler of
    // its new place may close the frame.
    while (bLoop && !watch.IsGone() && !clientWatch.IsGone() && HoldsItem(pItem) && m_pClient == pClient &&
           ::GetCapture() == hWnd && TakeTabLoopMessage(msg))
    {
        const ZMRTabLoopStep step = SortTabLoopMessage(msg, hWnd);
        if (watch.IsGone() || clientWatch.IsGone())
            break;
        switch (step)
        {
        case tabLoopCancel:
            bLoop = false;
            break;
        case tabLoopRelease:
            point = TabLoopPoint(msg);
            bRelease = TRUE;
            bLoop = false;
            break;
        case tabLoopMove:
            point = TabLoopPoint(msg);
            if (m_rcHeader.IsRectEmpty() || m_rcHeader.PtInRect(point))
            {
                if (pClient->IsFeedbackShown())
                    pClient->EndFeedback();
                ::SetCursor(::LoadCursorW(nullptr, IDC_ARROW));
                ExchangeAtPlace(places.data(), (int)places.size(), pItem, point);
            }
            else if (pClient->m_bGroupsEnabled && pClient->m_pHostedWorkspace != this)
            {
                // A strip on a bar is the only group shown: no drops beside it.
                if (!pClient->IsFeedbackShown())
                    pClient->StartFeedback();
                if (stopped())
                    bLoop = false;
                else
                    pClient->UpdateDragTarget(point, pItem);
            }
            break;
        default:
            break;
        }
    }

    if (::GetCapture() == hWnd)
        ::ReleaseCapture();
    if (stopped())
        return;
    TrackHotItem(LiveWindow(pWnd, hWnd), point);
    BOOL bGone = !HoldsItem(pItem) || m_pClient != pClient;
    if (!bGone)
        OnItemClick(pItem);
    if (stopped())
        return;
    if (pClient->IsFeedbackShown())
    {
        CWorkspace* pTarget = pClient->m_pDropTarget;
        const int nAction = pClient->m_nDropAction;
        pClient->EndFeedback();
        ::SetCursor(::LoadCursorW(nullptr, IDC_ARROW));
        const BOOL bDrop = bRelease && !bGone;
        if (bDrop && nAction == dropClient)
            pClient->ShowWorkspacePopup(point);
        else if (bDrop && nAction >= dropGroup)
            pClient->MoveItemToGroup(pItem, pTarget, nAction);
    }
    if (stopped())
        return;
    // The tab may have moved to another group, or gone on the way (the group
    // menu runs a loop of its own).
    const HWND hWndChild = reinterpret_cast<HWND>(pItem->GetData());
    if (!bGone && pClient->FindItem(hWndChild) == pItem)
        pItem->GetTabManager()->EnsureVisible(pItem);
}
