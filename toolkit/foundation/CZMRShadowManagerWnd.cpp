// The shadow windows of the shadow manager: placement, exclusion, the
// layered gradient bitmap and following the owner.
#include "CZMRShadowManager.h"
#include "CZMRColorManager.h"
#include "CZMRDrawHelpers.h"
#include "CZMRIconHandle.h"

namespace
{
// Window class name that Create registers and then passes to CreateEx, so every shadow window
// shares one class.
const LPCWSTR kShadowClass = L"ZMRShadow";
}

// Routes WM_PAINT to OnPaint and WM_SIZE to OnSize; the layered bitmap is rebuilt from WM_SIZE.
BEGIN_MESSAGE_MAP(CZMRShadowManager::CShadowWnd, CWnd)
    ON_WM_PAINT()
    ON_WM_SIZE()
END_MESSAGE_MAP()

CZMRShadowManager::CShadowWnd::CShadowWnd(CZMRShadowManager* pManager)
    : m_nKind(shadowRight), m_bHasRegion(FALSE), m_pOwner(nullptr), m_bRectBased(FALSE), m_pManager(pManager)
{
    // Takes a reference on the manager. The destructor gives it back, so the manager is counted
    // for as long as this object lives.
    m_pManager->InternalAddRef();
}

// The window is destroyed before the manager reference is released, because the paint and size
// handlers read m_pManager.
CZMRShadowManager::CShadowWnd::~CShadowWnd()
{
    if (GetSafeHwnd())
        DestroyWindow();
    m_pManager->InternalRelease();
}

// The window is created only on the first call; later calls reuse it and only reset its region and
// move it. Example with alpha (t = 4) and an owner of (0,0,100,50): right gives (100,4,104,50),
// bottom gives (4,50,104,54), and corner gives the single pixel (99,49,100,50).
BOOL CZMRShadowManager::CShadowWnd::Create(int nKind, const CRect& rcOwner)
{
    m_nKind = nKind;
    if (!m_hWnd)
    {
        // CS_SAVEBITS | CS_OWNDC is used only when the manager asks for class styles.
        CZMRDrawHelpers::RegisterWndClass(nullptr, kShadowClass, m_pManager->m_bUseClassStyle ? CS_SAVEBITS | CS_OWNDC : 0);
        const DWORD dwExStyle = m_pManager->m_bAlphaShadow ? WS_EX_LAYERED | WS_EX_TOOLWINDOW : WS_EX_TOOLWINDOW;
        // Needs m_pOwner set before the first Create. For a WS_POPUP window this handle becomes
        // the owner, so the shadow belongs to the owner's parent.
        HWND hWndParent = m_pOwner ? ::GetParent(m_pOwner->m_hWnd) : nullptr;
        if (!CreateEx(dwExStyle, kShadowClass, nullptr, WS_POPUP, 0, 0, 0, 0, hWndParent, nullptr))
            return FALSE;
    }
    // A reused window gets a new rectangle, so any earlier ExcludeRect cut is dropped here rather
    // than left in the wrong place.
    SetWindowRgn(nullptr, FALSE);
    m_bHasRegion = FALSE;

    // Thickness is 4 pixels with alpha, matching the four-pixel fade in UpdateShadowBitmap, and 2
    // pixels otherwise.
    const int t = m_pManager->m_bAlphaShadow ? 4 : 2;
    CRect rc;
    switch (nKind)
    {
    case shadowRight:
        rc.SetRect(rcOwner.right, rcOwner.top + t, rcOwner.right + t, rcOwner.bottom);
        break;
    case shadowBottom:
        // Extends t past the owner's right edge, so it also covers the spot under the right strip.
        rc.SetRect(rcOwner.left + t, rcOwner.bottom, rcOwner.right + t, rcOwner.bottom + t);
        break;
    default:
        // Every kind other than right and bottom, shadowCorner included, gets the owner's
        // bottom-right pixel.
        rc.SetRect(rcOwner.right - 1, rcOwner.bottom - 1, rcOwner.right, rcOwner.bottom);
        break;
    }
    // A change of size sends WM_SIZE, and OnSize rebuilds the layered bitmap. A move at the same
    // size keeps the bitmap already set.
    SetWindowPos(nullptr, rc.left, rc.top, rc.Width(), rc.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
    return TRUE;
}

// Stretches this strip over a neighbouring shadow it touches. Right case: other (0,10,50,14) and
// this (20,13,24,40); top 13 equals 14−1 and right 24 lies inside 0..50, so top becomes 13−2·4 =
// 5. Bottom case: other (100,4,104,50) and this left 103; left becomes 103−(2·4+1) = 94.
void CZMRShadowManager::CShadowWnd::AdjustToNeighbours(CShadowWnd* pOther)
{
    // Does nothing when either window is missing, or when this is a corner.
    if (!m_hWnd || !pOther->m_hWnd || m_nKind == shadowCorner)
        return;
    CRect rc, rcOther;
    GetWindowRect(rc);
    pOther->GetWindowRect(rcOther);

    if (m_nKind == shadowRight && pOther->m_nKind != shadowRight && rc.top == rcOther.bottom - 1
        && rc.right > rcOther.left && rc.right < rcOther.right)
    {
        rc.top -= 2 * rcOther.Height();
    }
    else if (m_nKind == shadowBottom && pOther->m_nKind == shadowRight && rc.left == rcOther.right - 1
             && rcOther.top < rc.top && rc.bottom < rcOther.bottom)
    {
        rc.left -= 2 * rcOther.Width() + 1;
    }
    else
    {
        return;
    }
    // SWP_NOREDRAW: the moved strip is not repainted by this call.
    SetWindowPos(nullptr, rc.left, rc.top, rc.Width(), rc.Height(), SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
}

// rcExclude is in screen coordinates, like GetWindowRect. When there is no overlap, any earlier
// region stays as it was.
void CZMRShadowManager::CShadowWnd::ExcludeRect(CRect rcExclude)
{
    if (!m_hWnd)
        return;
    CRect rcWindow, rcCut;
    GetWindowRect(rcWindow);
    if (!rcCut.IntersectRect(rcWindow, rcExclude))
        return;
    // Window regions are relative to the window's top-left corner.
    rcCut.OffsetRect(-rcWindow.left, -rcWindow.top);

    // Each cut replaces the one before: the region is the whole shadow less
    // this rectangle only.
    HRGN hRgn = ::CreateRectRgn(0, 0, rcWindow.Width(), rcWindow.Height());
    HRGN hCut = ::CreateRectRgnIndirect(rcCut);
    ::CombineRgn(hRgn, hRgn, hCut, RGN_DIFF);
    ::DeleteObject(hCut);
    // After a successful SetWindowRgn the system owns the region, so it is deleted here only when
    // the call fails.
    if (SetWindowRgn(hRgn, TRUE))
        m_bHasRegion = TRUE;
    else
        ::DeleteObject(hRgn);
}

// Packs alpha into the top byte and m_clrShadow's red, green and blue, each scaled by dFactor,
// below it. Every call in this file keeps alpha at 120 or less and dFactor at 1 or less, so no
// channel spills into the next byte.
DWORD CZMRShadowManager::CShadowWnd::ShadowPixel(int nAlpha, double dFactor) const
{
    const COLORREF clr = m_pManager->m_clrShadow;
    const DWORD r = DWORD(GetRValue(clr) * dFactor);
    const DWORD g = DWORD(GetGValue(clr) * dFactor);
    const DWORD b = DWORD(GetBValue(clr) * dFactor);
    return (DWORD(nAlpha) << 24) | (r << 16) | (g << 8) | b;
}

void CZMRShadowManager::CShadowWnd::OnPaint()
{
    CPaintDC dc(this);
    CRect rc;
    GetClientRect(rc);
    // With alpha the layered bitmap is what shows.
    dc.FillSolidRect(rc, m_pManager->m_bAlphaShadow ? RGB(0, 0, 0) : GetColorManager()->GetColor(COLOR_BTNSHADOW));
}

void CZMRShadowManager::CShadowWnd::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    // Rebuilds only for a nonzero size, with alpha on, UpdateLayeredWindow available and an owner
    // set.
    if (cx > 0 && cy > 0 && m_pManager->m_bAlphaShadow && m_pManager->m_pfnUpdateLayeredWindow && m_pOwner)
        UpdateShadowBitmap(cx, cy);
}

void CZMRShadowManager::CShadowWnd::UpdateShadowBitmap(int cx, int cy)
{
    // Bottom-up: memory row 0 is the bottom row.
    LPBYTE pvBits = nullptr;
    HBITMAP hBitmap = CreateArgbDibSection(nullptr, cx, cy, &pvBits);
    if (!hBitmap)
        return;   // the window stays without content
    DWORD* pBits = reinterpret_cast<DWORD*>(pvBits);
    // Starts fully transparent; only the stretches below get colour.
    memset(pBits, 0, size_t(cx) * size_t(cy) * 4);
    // Pixels of a stretch outside the bitmap are left out.
    auto put = [&](int x, int yFromTop, DWORD dwPixel) {
        // Flips the row for the bottom-up DIB. With cy = 10, row 0 from the top is memory row 9.
        if (x >= 0 && x < cx && yFromTop >= 0 && yFromTop < cy)
            pBits[size_t(cy - 1 - yFromTop) * size_t(cx) + size_t(x)] = dwPixel;
    };

    // k halves every alpha when ZMR_SHADOW_ALWAYS is set.
    const int k = (m_pManager->m_dwOptions & ZMR_SHADOW_ALWAYS) ? 1 : 2;
    switch (m_nKind)
    {
    case shadowRight:
        for (int x = 0; x < 4; x++)
        {
            for (int s = 0; s < 4; s++)
            {
                // The top four rows taper in. With k = 2: x = 0, s = 3 gives L = 16, alpha 96 and
                // factor 0.8.
                const int L = (s + 1) * (4 - x);
                put(x, s, ShadowPixel(3 * k * L, L / 20.0));
            }
            const int n = 4 - x;
            for (int y = 4; y < cy; y++)
                put(x, y, ShadowPixel(15 * k * n, n / 4.0));
        }
        break;
    case shadowBottom:
        for (int s = 0; s < 4; s++)
        {
            const int n = 4 - s;
            for (int x = 4; x < cx - 4; x++)
                put(x, s, ShadowPixel(15 * k * n, n / 4.0));
            for (int x = 0; x < 4; x++)
            {
                const int L = (4 - s) * (x + 1);
                put(x, s, ShadowPixel(3 * k * L, L / 20.0));
            }
            // When cx < 8 the two end ramps overlap, and this right ramp, written last, wins.
            for (int x = cx - 4; x < cx; x++)
            {
                const int L = (4 - s) * (cx - x);
                put(x, s, ShadowPixel(3 * k * L, L / 20.0));
            }
        }
        break;
    default:
        put(0, 0, ShadowPixel(0x3C * k, 1.0));
        break;
    }

    HDC hWindowDC = ::GetDC(m_hWnd);
    HDC hMemDC = ::CreateCompatibleDC(hWindowDC);
    HGDIOBJ hOld = ::SelectObject(hMemDC, hBitmap);
    SIZE size = {cx, cy};
    POINT ptSrc = {0, 0};
    BLENDFUNCTION blend = {AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    // Null destination point and size pointers keep the window where SetWindowPos put it.
    // AC_SRC_ALPHA uses each pixel's alpha, with a constant alpha of 255.
    m_pManager->m_pfnUpdateLayeredWindow(m_hWnd, nullptr, nullptr, &size, hMemDC, &ptSrc, 0, &blend, ULW_ALPHA);
    ::SelectObject(hMemDC, hOld);
    ::DeleteDC(hMemDC);
    ::ReleaseDC(m_hWnd, hWindowDC);
    ::DeleteObject(hBitmap);
}

// Receives the owner window's messages through the hook. WM_SHOWWINDOW shows or hides the shadow
// with the owner, without activating it.
int CZMRShadowManager::CShadowWnd::HandleHookedMessage(HWND hWnd, UINT nMessage, WPARAM& wParam, LPARAM&, LRESULT&)
{
    if (nMessage == WM_SHOWWINDOW)
    {
        if (m_hWnd)
            ShowWindow(wParam ? SW_SHOWNA : SW_HIDE);
    }
    else if (nMessage == WM_DESTROY)
    {
        GetHookManager()->RemoveHook(hWnd, this);
        m_pManager->DestroyShadow(this);   // deletes this
    }
    return ZMR_HOOK_NOTHANDLED;   // the owner's own procedure still runs
}
