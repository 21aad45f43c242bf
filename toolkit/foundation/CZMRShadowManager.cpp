/*
 * Creates and tracks shadow windows along the bottom and right edges of popups, plus a corner
 * shadow for popups with a complex window region. Each shadow is made for an owner window, fitted
 * against the shadows already listed and kept off the other owners' windows. Each is also hooked
 * to its owner through the hook manager. OffsetShadows resizes an owner's shadows as the owner
 * grows, skipping those made from a plain rectangle, and RemoveShadows unhooks and destroys them.
 */
#include "CZMRShadowManager.h"
#include "CZMRColorManager.h"

CZMRShadowManager::CZMRShadowManager()
    : m_bUseClassStyle(TRUE), m_pfnUpdateLayeredWindow(nullptr), m_pfnSystemParametersInfo(::SystemParametersInfoW),
      m_pShadows(new CShadowList),
      m_bAlphaShadow(FALSE), m_dwOptions(0), m_clrShadow(0)
{
    // UpdateLayeredWindow is looked up at run time; when it is not found, IsAlphaShadowAvailable
    // reports no alpha shadows.
    HMODULE hUser = ::GetModuleHandleW(L"USER32");
    if (hUser)
        m_pfnUpdateLayeredWindow =
            reinterpret_cast<PFNUPDATELAYEREDWINDOW>(::GetProcAddress(hUser, "UpdateLayeredWindow"));
    m_bAlphaShadow = IsAlphaShadowAvailable();
}

CZMRShadowManager::~CZMRShadowManager()
{
    // Every shadow holds a reference, so none is left here but at process exit.
    delete m_pShadows;
}

BOOL CZMRShadowManager::IsAlphaShadowAvailable() const
{
    // Low colour depth rules out alpha shadows even when the function exists.
    if (CZMRColorManager::IsLowColorDepth(nullptr))
        return FALSE;
    return m_pfnUpdateLayeredWindow != nullptr;
}

void CZMRShadowManager::SetShadow(CWnd* pPopup, const CRect& rcExclude)
{
    if (!pPopup || !pPopup->GetSafeHwnd())
        return;
    // Unless ZMR_SHADOW_ALWAYS is set, shadows need alpha shadows and the system's drop-shadow
    // setting turned on.
    if (!(m_dwOptions & ZMR_SHADOW_ALWAYS))
    {
        BOOL bDropShadow = FALSE;
        if (!m_bAlphaShadow || !m_pfnSystemParametersInfo(SPI_GETDROPSHADOW, 0, &bDropShadow, 0) || !bDropShadow)
            return;
    }
    CRect rcPopup;
    pPopup->GetWindowRect(rcPopup);
    CreateShadow(shadowBottom, rcPopup, rcExclude, pPopup, FALSE);
    CreateShadow(shadowRight, rcPopup, rcExclude, pPopup, FALSE);

    HRGN hRgn = ::CreateRectRgn(0, 0, 0, 0);
    if (hRgn && pPopup->GetWindowRgn(hRgn) == COMPLEXREGION)
        CreateShadow(shadowCorner, rcPopup, rcExclude, pPopup, FALSE);
    if (hRgn)
        ::DeleteObject(hRgn);
}

void CZMRShadowManager::SetShadowRect(int nLeft, int nTop, int nRight, int nBottom, CWnd* pOwner)
{
    // Both ZMR_SHADOW_ALWAYS and ZMR_SHADOW_EXCLUDE must be set; these shadows are marked
    // rectangle-based, so OffsetShadows leaves them alone.
    if ((m_dwOptions & (ZMR_SHADOW_ALWAYS | ZMR_SHADOW_EXCLUDE)) != (ZMR_SHADOW_ALWAYS | ZMR_SHADOW_EXCLUDE))
        return;
    if (!pOwner || !pOwner->GetSafeHwnd())
        return;
    CRect rc(nLeft, nTop, nRight, nBottom);
    CreateShadow(shadowBottom, rc, CRect(0, 0, 0, 0), pOwner, TRUE);
    CreateShadow(shadowRight, rc, CRect(0, 0, 0, 0), pOwner, TRUE);
}

CZMRShadowManager::CShadowWnd* CZMRShadowManager::CreateShadow(int nKind, const CRect& rcOwner,
                                                               const CRect& rcExclude, CWnd* pOwner,
                                                               BOOL bRectBased)
{
    CShadowWnd* pShadow = new CShadowWnd(this);
    pShadow->m_bRectBased = bRectBased;
    pShadow->m_pOwner = pOwner;
    pShadow->Create(nKind, rcOwner);

    POSITION pos = m_pShadows->GetHeadPosition();
    // The new shadow is fitted against every shadow already listed before it joins the list.
    while (pos)
        pShadow->AdjustToNeighbours(m_pShadows->GetNext(pos));
    m_pShadows->AddTail(pShadow);

    if (m_dwOptions & ZMR_SHADOW_EXCLUDE)
        pShadow->ExcludeRect(rcExclude);

    // Shadows never cover another popup (a corner dot lies on its own owner).
    pos = m_pShadows->GetHeadPosition();
    // The list now holds the new shadow itself, so its own owner's window is excluded too, except
    // for a corner shadow.
    while (pos)
    {
        CShadowWnd* pOther = m_pShadows->GetNext(pos);
        if (!pOther->m_pOwner || !pOther->m_pOwner->GetSafeHwnd())
            continue;
        if (nKind == shadowCorner && pOther->m_pOwner->m_hWnd == pOwner->m_hWnd)
            continue;
        CRect rcOther;
        pOther->m_pOwner->GetWindowRect(rcOther);
        pShadow->ExcludeRect(rcOther);
    }

    if (pShadow->GetSafeHwnd())
    {
        // A topmost owner gets a topmost shadow.
        const BOOL bTopMost = (pOwner->GetExStyle() & WS_EX_TOPMOST) != 0;
        ::SetWindowPos(pShadow->m_hWnd, bTopMost ? HWND_TOPMOST : HWND_TOP, 0, 0, 0, 0,
                       SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE | SWP_SHOWWINDOW | SWP_NOOWNERZORDER);
    }
    GetHookManager()->SetHook(pOwner->m_hWnd, pShadow);
    return pShadow;
}

void CZMRShadowManager::RemoveShadows(CWnd* pOwner)
{
    if (!pOwner)
        return;
    InternalAddRef();   // the last shadow may hold the last reference
    POSITION pos = m_pShadows->GetHeadPosition();
    while (pos)
    {
        // GetNext has already moved pos past this shadow, so removing it from the list leaves pos
        // valid.
        CShadowWnd* pShadow = m_pShadows->GetNext(pos);
        if (pShadow->m_pOwner && pShadow->m_pOwner->m_hWnd == pOwner->m_hWnd)
        {
            GetHookManager()->RemoveHook(pOwner->m_hWnd, pShadow);
            DestroyShadow(pShadow);
        }
    }
    InternalRelease();
}

void CZMRShadowManager::OffsetShadows(CWnd* pOwner, int dx, int dy)
{
    if (!pOwner || !pOwner->GetSafeHwnd())
        return;
    const BOOL bRTL = (pOwner->GetExStyle() & WS_EX_LAYOUTRTL) != 0;
    POSITION pos = m_pShadows->GetHeadPosition();
    while (pos)
    {
        CShadowWnd* pShadow = m_pShadows->GetNext(pos);
        if (!pShadow->m_pOwner || pShadow->m_pOwner->m_hWnd != pOwner->m_hWnd || !pShadow->GetSafeHwnd()
            || pShadow->m_bRectBased)
            continue;
        // The region is dropped and m_bHasRegion cleared before the window is resized.
        pShadow->SetWindowRgn(nullptr, FALSE);
        pShadow->m_bHasRegion = FALSE;

        CRect rc;
        pShadow->GetWindowRect(rc);
        int x = rc.left, y = rc.top, cx = rc.Width(), cy = rc.Height();
        // For dx = 5 and dy = 3 in left-to-right layout, a bottom shadow moves down 3 and widens
        // by 5, and a right shadow moves right 5 and grows 3 taller. A corner moves by both. In
        // right-to-left layout the bottom shadow also moves left by 5, and the others keep their
        // x.
        switch (pShadow->m_nKind)
        {
        case shadowBottom:
            if (bRTL)
                x -= dx;
            y += dy;
            cx += dx;
            break;
        case shadowRight:
            if (!bRTL)
                x += dx;
            cy += dy;
            break;
        default:
            if (!bRTL)
                x += dx;
            y += dy;
            break;
        }
        pShadow->SetWindowPos(nullptr, x, y, cx, cy, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
    }
}

void CZMRShadowManager::DestroyShadow(CShadowWnd* pShadow)
{
    // The shadow is hidden first, then leaves the list, and only then is its window destroyed.
    if (pShadow->GetSafeHwnd())
        pShadow->ShowWindow(SW_HIDE);
    pShadow->m_pOwner = nullptr;
    POSITION pos = m_pShadows->Find(pShadow);
    if (pos)
        m_pShadows->RemoveAt(pos);
    if (pShadow->GetSafeHwnd())
        pShadow->DestroyWindow();
    delete pShadow;   // releases its reference to this manager, perhaps the last
}
