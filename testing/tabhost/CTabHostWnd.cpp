/*
 * A test window whose one tab strip, CStrip, is a tab manager that turns to the window for its
 * layout, paint manager and redraws. The window's WindowProc feeds the strip paint, mouse, key and
 * tooltip input. CStrip's overrides record clicks and button presses, call the test's handlers and
 * apply the test's vetoes, then call the base class. A handler may destroy the window and with it
 * the strip, a member, so the overrides that call handlers copy the handler or watch the strip's
 * life first. The paint manager learns of the strip in the constructor and forgets it in the
 * destructor, and is released only when the window made it.
 */
#include "CTabHostWnd.h"
#include "CZMRTabManagerItem.h"
#include "CZMRTabManagerNavigateButton.h"
#include "CZMRTabPaintManager.h"
#include "CZMRImageManager.h"

// ------------------------------------------------------------ the strip

void CTabHostWnd::CStrip::Reposition()
{
    m_nRepositions++;
    m_pHost->RepositionStrip();
    // Last: the handler may destroy the host, and the strip with it.
    if (m_onLayout)
    {
        // Copied because running the handler may destroy the host and m_onLayout with it; the copy
        // stays alive through the call.
        const std::function<void()> fn = m_onLayout;
        fn();
    }
}

CZMRTabPaintManager* CTabHostWnd::CStrip::GetPaintManager() const
{
    return m_pHost->m_pPaintManager;
}

void CTabHostWnd::CStrip::RedrawControl(LPCRECT lpRect, BOOL bNow)
{
    // Before the window exists or after it is gone there is no handle, and nothing is invalidated.
    if (!m_pHost->GetSafeHwnd())
        return;
    ::InvalidateRect(m_pHost->GetSafeHwnd(), lpRect, FALSE);
    if (bNow)
        ::UpdateWindow(m_pHost->GetSafeHwnd());
}

BOOL CTabHostWnd::CStrip::DrawIcon(CDC* pDC, CPoint pt, CZMRTabManagerItem* pItem, BOOL bDraw, CSize& szIcon) const
{
    if (!pItem || !GetPaintManager()->m_bShowIcons)
        return FALSE;
    if (m_pImageManager && pItem->GetImageIndex() >= 0)
    {
        // The image is looked up by index at the width asked; a missing image means no icon place
        // even when an index is set.
        CZMRImageManagerIcon* pImage = m_pImageManager->GetImage(pItem->GetImageIndex(), szIcon.cx);
        if (!pImage)
            return FALSE;
        // With bDraw false the call only measures: TRUE still tells the caller an icon place is
        // taken.
        if (bDraw)
            pItem->DrawImage(pDC, CRect(pt, szIcon), pImage);
        return TRUE;
    }
    // Reached when no image manager is set or the index is negative; the icon handle is the
    // fallback.
    if (!pItem->GetIcon())
        return FALSE;
    if (bDraw)
        ::DrawIconEx(pDC->GetSafeHdc(), pt.x, pt.y, pItem->GetIcon(), szIcon.cx, szIcon.cy, 0, nullptr, DI_NORMAL);
    return TRUE;
}

BOOL CTabHostWnd::CStrip::ConfirmItemClick(CZMRTabManagerItem* pItem)
{
    // A handler may destroy the host, and the strip with it: the strip then
    // hears a yes, as from a site that does not veto.
    CZMRTabLifeWatch watch(LifeWatches());
    if (m_onConfirm)
        m_onConfirm(pItem);
    // With m_bRefuseClicks set and the host alive the answer is FALSE; once the host is gone it is
    // TRUE whatever the flag says.
    return watch.IsGone() || !m_bRefuseClicks;
}

void CTabHostWnd::CStrip::SetSelectedItem(CZMRTabManagerItem* pItem)
{
    CZMRTabLifeWatch watch(LifeWatches());
    // The handler hears only real changes, not a pick of the item already selected.
    if (m_onSelectionChanging && pItem != GetSelectedItem())
        m_onSelectionChanging(pItem);
    // The base selects only while the strip lives and selections are not refused; otherwise the
    // old selection stays.
    if (!watch.IsGone() && !m_bRefuseSelection)
        CZMRTabManager::SetSelectedItem(pItem);
}

void CTabHostWnd::CStrip::OnItemClick(CZMRTabManagerItem* pItem)
{
    m_clicks.push_back(std::wstring(pItem->GetRawCaption()));
    CZMRTabManager::OnItemClick(pItem);
}

void CTabHostWnd::CStrip::OnNavigateButtonClickEx(CZMRTabManagerNavigateButton* pButton)
{
    // A button tied to an item logs that item's index; any other button logs its ID.
    if (pButton->GetItem())
        m_log.push_back(L"close " + std::to_wstring(pButton->GetItem()->GetIndex()));
    else
        m_log.push_back(L"button " + std::to_wstring(pButton->GetID()));
    CZMRTabManager::OnNavigateButtonClickEx(pButton);
}

// ------------------------------------------------------------ the window

CTabHostWnd::CTabHostWnd(CZMRTabPaintManager* pPaintManager)
    : m_strip(this), m_pPaintManager(pPaintManager), m_bOwnPaintManager(pPaintManager == nullptr)
{
    if (!m_pPaintManager)
        m_pPaintManager = new CZMRTabPaintManager();
    // Undone by RemoveAtom in the destructor, before the paint manager may be released.
    m_pPaintManager->AddAtom(&m_strip);
}

CTabHostWnd::~CTabHostWnd()
{
    m_pPaintManager->RemoveAtom(&m_strip);
    if (m_bOwnPaintManager)
        m_pPaintManager->InternalRelease();
}

CTabHostWnd* CTabHostWnd::Create(const RECT& rcClient, CZMRTabPaintManager* pPaintManager)
{
    CTabHostWnd* pHost = new CTabHostWnd(pPaintManager);
    const DWORD dwStyle = WS_POPUP | WS_VISIBLE;
    LPCTSTR lpszClass = AfxRegisterWndClass(0, ::LoadCursor(nullptr, IDC_ARROW));
    // rcClient serves as the window rectangle: a plain WS_POPUP window has no border, so its
    // client area is the same rectangle.
    if (!pHost->CreateEx(0, lpszClass, L"Tab host", dwStyle, rcClient, nullptr, 0))
    {
        delete pHost;
        return nullptr;
    }
    ::SetForegroundWindow(pHost->GetSafeHwnd());
    // The strip is laid out in the final client area, and pending messages such as the first paint
    // are handled before the window is returned.
    pHost->RepositionStrip();
    Pump();
    return pHost;
}

void CTabHostWnd::RepositionStrip()
{
    if (!GetSafeHwnd())
        return;
    CRect rc;
    ::GetClientRect(GetSafeHwnd(), rc);
    CClientDC dc(this);
    m_pPaintManager->RepositionTabControl(&m_strip, &dc, rc);
    ::InvalidateRect(GetSafeHwnd(), nullptr, FALSE);
}

void CTabHostWnd::Pump()
{
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
    {
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
}

INT_PTR CTabHostWnd::OnToolHitTest(CPoint point, TOOLINFO* pTI) const
{
    // The casts are needed because the strip's hit test is not const, while this override is.
    return const_cast<CStrip&>(m_strip).HitTestForTooltip(const_cast<CTabHostWnd*>(this), point, pTI);
}

LRESULT CTabHostWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Read as signed shorts, so positions left of or above the window stay negative; the value is
    // only used for mouse messages.
    const CPoint point(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
    // Every mouse message reaches the tooltip context before the strip sees it.
    if (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST)
        m_toolTipContext.FilterMouseMessage(this, message, wParam, lParam);
    switch (message)
    {
    case WM_SIZE:
        // Breaks rather than returns, so CWnd's own handling also runs.
        RepositionStrip();
        break;
    case WM_ERASEBKGND:
        // Reports the background as erased; WM_PAINT draws the strip over the whole client area.
        return 1;
    case WM_PAINT:
    {
        CPaintDC dc(this);
        CRect rc;
        ::GetClientRect(GetSafeHwnd(), rc);
        m_pPaintManager->DrawTabControl(&m_strip, &dc, rc);
        return 0;
    }
    case WM_LBUTTONDOWN:
        m_strip.HandleHeaderClick(this, point);
        return 0;
    case WM_MOUSEMOVE:
        m_strip.TrackHotItem(this, point);
        return 0;
    case WM_MOUSELEAVE:
        // (-1, -1) lies outside every item, so no item stays hot once the pointer leaves.
        m_strip.TrackHotItem(this, CPoint(-1, -1));
        return 0;
    case WM_KEYDOWN:
        // Keys the strip does not take fall through to CWnd's handling.
        if (m_strip.HandleKeyNavigation(this, static_cast<UINT>(wParam)))
            return 0;
        break;
    default:
        break;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}
