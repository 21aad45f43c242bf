/*
 * A popup tip window that keeps its own list of tools and answers the common-control tooltip
 * messages itself. Hosts pass their mouse messages in through TTM_RELAYEVENT: RelayEvent finds the
 * tool under the cursor and either starts a one-shot timer for the initial delay or, within the
 * reshow time, calls ShowTool at once, which measures, places, notifies and shows the tip.
 * Measuring and painting go through CalcTipSize, DrawTipContent and DrawTipBackground, which kinds
 * of tip can replace. The current, pending and clicked tools are held as copies compared by window
 * and id, and because asking a tool for its text or telling it of its tip can run the thread's
 * messages, the owned TOOLITEM is looked up again afterwards. While a tip shows, a thread mouse
 * hook, held by one tip at a time through static members, relays moves off the tool.
 */
#include "CZMRToolTipContextToolTip.h"
#include "CZMRCommandBarClock.h"
#include "CZMRDrawHelpers.h"
#include "CZMRImageManager.h"
#include "CZMRMonitorAreas.h"
#include "CZMROSVersionInfo.h"
#include "CZMROffice2007Image.h"
#include "CZMROffice2007Images.h"
#include "CZMRToolTipContext.h"
#include "ZMRCommandBarDefs.h"
#include "ZMRIfReferenced.h"

#include <algorithm>

namespace
{
// Id of the one timer this window sets; WM_TIMER with any other id falls through to DefWindowProc.
const UINT_PTR g_nPendingTimer = 1;
// Where a tip goes below the cursor when the cursor cannot be read.
const int g_nDefaultCursorHeight = 21;
// Text is drawn as it stands: an ampersand is never taken as a mnemonic, and tabs expand.
const UINT g_nTextFormat = DT_NOPREFIX | DT_EXPANDTABS;

// A mirrored tool window makes the tip open to the cursor's left and draw its text right-aligned.
BOOL IsRightToLeft(HWND hWnd)
{
    return hWnd && (::GetWindowLongW(hWnd, GWL_EXSTYLE) & WS_EX_LAYOUTRTL);
}

// A negative GetKeyState means the button is down, as of the message being handled; while any
// button is held no tool is found, so a press or drag never brings a tip.
BOOL IsButtonDown()
{
    return ::GetKeyState(VK_LBUTTON) < 0 || ::GetKeyState(VK_RBUTTON) < 0 || ::GetKeyState(VK_MBUTTON) < 0;
}
}

// The thread mouse hook and the tip that set it are shared by every tip, so only one tip at a time
// has the hook.
HHOOK CZMRToolTipContextToolTip::s_hMouseHook = nullptr;
HWND CZMRToolTipContextToolTip::s_hWndHooked = nullptr;

// A null argument matches only a slot whose window is null, so IsSameTooltipTool(nullptr) asks
// whether a stored copy is empty.
BOOL CZMRToolTipContextToolTip::TOOLITEM::IsSameTooltipTool(const TOOLITEM* pTool) const
{
    if (!pTool)
        return hWnd == nullptr;
    return hWnd == pTool->hWnd && nId == pTool->nId;
}

// Delays are in milliseconds and can be changed through TTM_SETDELAYTIME.
CZMRToolTipContextToolTip::CZMRToolTipContextToolTip(CZMRToolTipContext* pContext)
    : m_bActive(FALSE), m_pContext(pContext), m_nPendingTimer(0), m_dwLastChange(0), m_nInitialDelay(500),
      m_nReshowTime(200), m_pTipImage(nullptr), m_bRegionSet(FALSE)
{
}

// If the window existed, DestroyWindow runs OnDestroy, which already frees and clears the tools,
// so the loop then finds nothing left to free.
CZMRToolTipContextToolTip::~CZMRToolTipContextToolTip()
{
    DestroyWindow();
    for (TOOLITEM* pTool : m_arrTools)
        delete pTool;
    m_arrTools.clear();
}

void CZMRToolTipContextToolTip::ClearTool(TOOLITEM& tool)
{
    tool = TOOLITEM();
}

// CS_SAVEBITS lets the system restore what the tip covered; the drop shadow is added only when the
// style allows it and the system is XP or later.
BOOL CZMRToolTipContextToolTip::CreateTipWindow(CWnd* pOwner, DWORD dwStyle)
{
    UINT nClassStyle = CS_SAVEBITS | CS_OWNDC;
    if (!(dwStyle & CZMRToolTipContext::tipStyleNoShadow) && GetOSVersionInfo()->TestWindowsXPOrLater())
        nClassStyle |= CS_DROPSHADOW;
    LPCTSTR lpszClass = AfxRegisterWndClass(nClassStyle, ::LoadCursorW(nullptr, IDC_ARROW), nullptr, nullptr);
    return CreateEx(WS_EX_TOOLWINDOW, lpszClass, nullptr, dwStyle | WS_POPUP, CW_USEDEFAULT, CW_USEDEFAULT,
                    CW_USEDEFAULT, CW_USEDEFAULT, pOwner ? pOwner->GetSafeHwnd() : nullptr, nullptr);
}

LRESULT CZMRToolTipContextToolTip::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // A tip measured while the thread's messages run (an HTML page loading)
    // may see its window destroyed, with the frame that owns it, and its
    // context let it go: it lives until the message is done.
    CZMRHeldReference<CZMRToolTipContextToolTip> hold(ZMRIfReferenced(this));
    switch (message)
    {
    case WM_PAINT:
        OnPaint();
        return 0;
    // Nothing is erased because OnPaint fills the whole client area.
    case WM_ERASEBKGND:
        return 1;
    // Clicking the tip never takes activation from the window being used.
    case WM_MOUSEACTIVATE:
        return MA_NOACTIVATE;
    // The pointer on the tip itself hides it, so a tip never stays under the cursor.
    case WM_MOUSEMOVE:
        ShowTool(nullptr);
        return 0;
    case WM_TIMER:
        if (wParam == g_nPendingTimer)
            OnTimer();
        break;
    case WM_DESTROY:
        OnDestroy();
        break;
    case TTM_ACTIVATE:
        Activate(static_cast<BOOL>(wParam));
        return 0;
    // Only the initial and reshow delays are kept, from the low word of lParam; other TTDT codes
    // are ignored.
    case TTM_SETDELAYTIME:
        if (wParam == TTDT_INITIAL)
            m_nInitialDelay = LOWORD(lParam);
        else if (wParam == TTDT_RESHOW)
            m_nReshowTime = LOWORD(lParam);
        return 0;
    // Returns FALSE only when no TOOLINFO is given.
    case TTM_ADDTOOLW:
        return AddTool(reinterpret_cast<const TOOLINFO*>(lParam));
    case TTM_DELTOOLW:
        DeleteTool(reinterpret_cast<const TOOLINFO*>(lParam));
        return 0;
    case TTM_RELAYEVENT:
        RelayEvent(reinterpret_cast<const MSG*>(lParam));
        return 0;
    case TTM_SETTITLEW:
        SetTitle(reinterpret_cast<LPCWSTR>(lParam));
        return 1;
    case TTM_UPDATETIPTEXTW:
        UpdateTipText(reinterpret_cast<const TOOLINFO*>(lParam));
        return 0;
    case TTM_WINDOWFROMPOINT:
        return lParam ? reinterpret_cast<LRESULT>(WindowFromPoint(*reinterpret_cast<const POINT*>(lParam))) : 0;
    case ZMR_WM_TOOLTIPSETIMAGE:
        SetTipImage(reinterpret_cast<CZMRImageManagerIcon*>(lParam));
        return 0;
    default:
        break;
    }
    return ::DefWindowProcW(m_hWnd, message, wParam, lParam);
}

// A child that answers ZMR_WM_TOOLTIPPARENTTOOLS with 1 gives way to its parent, one level only,
// so tools added on the parent still match over such children.
HWND CZMRToolTipContextToolTip::WindowFromPoint(POINT pt)
{
    HWND hWnd = ::WindowFromPoint(pt);
    if (hWnd && (::GetWindowLongW(hWnd, GWL_STYLE) & WS_CHILD) &&
        ::SendMessageW(hWnd, ZMR_WM_TOOLTIPPARENTTOOLS, 0, 0) == 1)
        hWnd = ::GetParent(hWnd);
    return hWnd;
}

// ---------------------------------------------------------------- tools

BOOL CZMRToolTipContextToolTip::AddTool(const TOOLINFO* pInfo)
{
    // Duplicates are not checked: FindTool later returns the first tool added with a given window
    // and id.
    if (!pInfo)
        return FALSE;
    TOOLITEM* pTool = new TOOLITEM;
    pTool->hWnd = pInfo->hwnd;
    pTool->uFlags = pInfo->uFlags;
    pTool->nId = pInfo->uId;
    pTool->rcTool = pInfo->rect;
    pTool->hInst = pInfo->hinst;
    // Callback text is asked for later, when GetToolText first needs it.
    if (pInfo->lpszText == LPSTR_TEXTCALLBACKW)
        pTool->bTextCallback = TRUE;
    else if (IS_INTRESOURCE(pInfo->lpszText))
    {
        // A string-resource number, not a pointer to read.
        if (pInfo->lpszText)
            pTool->strText.LoadString(pInfo->hinst, static_cast<UINT>(reinterpret_cast<UINT_PTR>(pInfo->lpszText)));
    }
    else
        pTool->strText = pInfo->lpszText;
    // The placement is read only when the caller's struct is at least the V2 size and lParam is
    // set; lParam must then point to a ZMR_TOOLINFO_EXTENDED. A non-empty rcPlacement puts the tip
    // below it rather than below the cursor.
    if (pInfo->cbSize >= TTTOOLINFOW_V2_SIZE && pInfo->lParam)
        pTool->rcPlacement = reinterpret_cast<const ZMR_TOOLINFO_EXTENDED*>(pInfo->lParam)->rcPlacement;
    m_arrTools.push_back(pTool);
    return TRUE;
}

// Linear search by window and id; the first match wins.
CZMRToolTipContextToolTip::TOOLITEM* CZMRToolTipContextToolTip::FindTool(HWND hWnd, UINT_PTR nId)
{
    for (TOOLITEM* pTool : m_arrTools)
    {
        if (pTool->hWnd == hWnd && pTool->nId == nId)
            return pTool;
    }
    return nullptr;
}

// Every stored copy that names the tool is cleared, and a showing tip hidden, before the item is
// freed, so no timer, show or paint refers to it afterwards.
void CZMRToolTipContextToolTip::DeleteTool(const TOOLINFO* pInfo)
{
    if (!pInfo)
        return;
    TOOLITEM* pTool = FindTool(pInfo->hwnd, pInfo->uId);
    if (!pTool)
        return;
    if (m_currentTool.IsSameTooltipTool(pTool))
        ShowTool(nullptr);
    if (m_clickedTool.IsSameTooltipTool(pTool))
        ClearTool(m_clickedTool);
    if (m_pendingTool.IsSameTooltipTool(pTool))
        ClearTool(m_pendingTool);
    // pTool came from FindTool, so find always lands on it.
    m_arrTools.erase(std::find(m_arrTools.begin(), m_arrTools.end(), pTool));
    delete pTool;
}

void CZMRToolTipContextToolTip::UpdateTipText(const TOOLINFO* pInfo)
{
    if (!pInfo)
        return;
    TOOLITEM* pTool = FindTool(pInfo->hwnd, pInfo->uId);
    if (!pTool)
        return;
    // Unlike AddTool, a string-resource number here empties the text rather than loading the
    // string.
    if (pInfo->lpszText == LPSTR_TEXTCALLBACKW)
    {
        pTool->bTextCallback = TRUE;
        pTool->strText.Empty();
    }
    else
    {
        pTool->bTextCallback = FALSE;
        pTool->strText = IS_INTRESOURCE(pInfo->lpszText) ? CString() : CString(pInfo->lpszText);
    }
}

void CZMRToolTipContextToolTip::SetTitle(LPCWSTR lpszTitle)
{
    // A null or resource-number title empties it; a non-empty title switches the tip to the
    // bold-title layout.
    m_strTitle = lpszTitle && !IS_INTRESOURCE(lpszTitle) ? lpszTitle : L"";
}

// Works from the cursor's current position, not the message's point. TTF_IDISHWND tools match
// anywhere over the tool window; the others also need WindowFromPoint to give their window, so a
// window lying over the rectangle hides the tool. The first match in adding order wins.
const CZMRToolTipContextToolTip::TOOLITEM* CZMRToolTipContextToolTip::FindToolUnderCursor()
{
    if (IsButtonDown())
        return nullptr;
    CPoint pt;
    ::GetCursorPos(&pt);
    for (TOOLITEM* pTool : m_arrTools)
    {
        if (!::IsWindow(pTool->hWnd))
            continue;
        if (pTool->uFlags & TTF_IDISHWND)
        {
            CRect rc;
            ::GetWindowRect(pTool->hWnd, &rc);
            if (rc.PtInRect(pt))
                return pTool;
            continue;
        }
        CRect rc = pTool->rcTool;
        ::MapWindowPoints(pTool->hWnd, nullptr, reinterpret_cast<LPPOINT>(&rc), 2);
        rc.NormalizeRect();
        if (rc.PtInRect(pt) && WindowFromPoint(pt) == pTool->hWnd)
            return pTool;
    }
    return nullptr;
}

CString CZMRToolTipContextToolTip::GetToolText(TOOLITEM* pTool)
{
    if (!pTool)
        return CString();
    if (pTool->bTextCallback)
    {
        // The tool's window may run the thread's messages while it answers,
        // and a move they bring may take the tool out: a tool of the list is
        // found again after. One that went has no text: nothing of it is
        // measured into the content of the tip, which may show another tool
        // by now.
        const bool bListed = std::find(m_arrTools.begin(), m_arrTools.end(), pTool) != m_arrTools.end();
        // Window and id are copied before the send, since the send may free pTool.
        const HWND hWndTool = pTool->hWnd;
        const UINT_PTR nTool = pTool->nId;
        NMTTDISPINFOW info = {};
        info.hdr.hwndFrom = m_hWnd;
        info.hdr.idFrom = nTool;
        info.hdr.code = TTN_GETDISPINFOW;
        info.uFlags = pTool->uFlags;
        // The tool may fill the struct's own buffer, point to other text, or give a resource
        // number loaded from info.hinst.
        info.lpszText = info.szText;
        ::SendMessageW(hWndTool, WM_NOTIFY, nTool, reinterpret_cast<LPARAM>(&info));
        CString strText;
        if (!IS_INTRESOURCE(info.lpszText))
            strText = info.lpszText;
        else if (info.lpszText)
            strText.LoadString(info.hinst, static_cast<UINT>(reinterpret_cast<UINT_PTR>(info.lpszText)));
        // Unless the style has TTS_NOPREFIX, mnemonic markers are stripped in place.
        if (m_pContext && !(m_pContext->GetToolTipStyle() & TTS_NOPREFIX) && !strText.IsEmpty())
        {
            LPWSTR lpsz = strText.GetBuffer();
            CZMRDrawHelpers::RemoveMnemonicMarkersInPlace(lpsz);
            strText.ReleaseBuffer();
        }
        // A pointer that was never listed, such as a stored copy, is written to as it stands.
        if (bListed)
            pTool = FindTool(hWndTool, nTool);
        if (!pTool)
            return CString();
        // The text is cached and the callback flag cleared, so the tool is asked once until
        // UpdateTipText sets the callback again.
        pTool->strText = strText;
        pTool->bTextCallback = FALSE;
    }
    return pTool->strText;
}

// ---------------------------------------------------------------- showing

void CZMRToolTipContextToolTip::Activate(BOOL bActivate)
{
    // Activating only lets RelayEvent work again; deactivating also drops the wait and hides a
    // showing tip.
    m_bActive = bActivate;
    if (bActivate)
        return;
    if (m_nPendingTimer)
    {
        KillTimer(m_nPendingTimer);
        m_nPendingTimer = 0;
    }
    ClearTool(m_pendingTool);
    if (m_hWnd && IsWindowVisible())
        ShowTool(nullptr);
}

void CZMRToolTipContextToolTip::RelayEvent(const MSG* pMsg)
{
    if (!m_bActive || !pMsg)
        return;
    const UINT message = pMsg->message;
    // Only client and non-client mouse messages drive the tip.
    if (!(message >= WM_MOUSEMOVE && message <= WM_MOUSEWHEEL) &&
        !(message >= WM_NCMOUSEMOVE && message <= WM_NCMBUTTONDBLCLK))
        return;

    const TOOLITEM* pTool = FindToolUnderCursor();
    // A left press hides the tip and remembers its tool; that tool gets no tip until the left
    // button is pressed elsewhere or another tip shows, which clears m_clickedTool.
    if (message == WM_LBUTTONDOWN)
    {
        if (pTool)
            m_clickedTool = *pTool;
        else
            ClearTool(m_clickedTool);
        pTool = nullptr;
    }
    else if (pTool && m_clickedTool.IsSameTooltipTool(pTool))
        pTool = nullptr;

    // A wait for a tool other than the one now under the cursor, or for none, is dropped.
    if (m_nPendingTimer && !m_pendingTool.IsSameTooltipTool(pTool))
    {
        KillTimer(m_nPendingTimer);
        m_nPendingTimer = 0;
        ClearTool(m_pendingTool);
    }

    if (pTool)
    {
        if (m_currentTool.IsSameTooltipTool(pTool))
            return;
        // Unsigned subtraction keeps elapsed time right across tick wraparound. With the last
        // change at 1000 and reshow 200, a new tool at 1150 shows at once; at 1300 it waits the
        // initial delay.
        const DWORD dwNow = CZMRCommandBarClock::Get()->GetTickCount();
        if (dwNow - m_dwLastChange >= m_nReshowTime)
        {
            // Already waiting for this tool: the running timer is kept rather than restarted.
            if (m_nPendingTimer && m_pendingTool.IsSameTooltipTool(pTool))
                return;
            m_pendingTool = *pTool;
            m_nPendingTimer = SetTimer(g_nPendingTimer, m_nInitialDelay, nullptr);
            return;
        }
    }
    // Reached with null to hide, or within the reshow time to switch tools without waiting.
    ShowTool(pTool);
}

void CZMRToolTipContextToolTip::OnTimer()
{
    // The wait is over before the tip is measured: a tool the pointer goes
    // on to meanwhile waits for its own tip.
    const TOOLITEM pending = m_pendingTool;
    KillTimer(g_nPendingTimer);
    m_nPendingTimer = 0;
    ClearTool(m_pendingTool);
    // The tip shows only if the cursor is still over the tool that was waited for.
    if (pending.hWnd)
    {
        const TOOLITEM* pTool = FindToolUnderCursor();
        if (pTool && pending.IsSameTooltipTool(pTool))
            ShowTool(pTool);
    }
}

void CZMRToolTipContextToolTip::ShowTool(const TOOLITEM* pTool)
{
    if (m_currentTool.IsSameTooltipTool(pTool))
        return;
    // The stored tool may change while it is measured (its text is asked
    // for), or go: a tip that waits for its page runs the thread's messages,
    // and the pointer gone on to another tool takes this one out. It is
    // found again after; one that went shows nothing, nor one whose window
    // went or whose tip a click, a key or the context put out meanwhile.
    const HWND hWndTool = pTool ? pTool->hWnd : nullptr;
    const UINT_PTR nTool = pTool ? pTool->nId : 0;
    // pTool may be a stored copy; the owned item is what gets measured.
    TOOLITEM* pShow = pTool ? FindTool(hWndTool, nTool) : nullptr;
    CSize sz(0, 0);
    if (pShow)
    {
        sz = CalcTipSize(pShow);
        pShow = FindTool(hWndTool, nTool);
        if (!pShow || !m_bActive || !::IsWindow(hWndTool))
            return;
        // A zero size means nothing to show and is handled as hiding.
        if (sz.cx == 0 && sz.cy == 0)
            pShow = nullptr;
    }
    if (!pShow && m_currentTool.IsSameTooltipTool(nullptr))
        return;

    // The window is hidden and its region dropped before the new size and region are applied.
    SetWindowPos(nullptr, 0, 0, 0, 0,
                 SWP_HIDEWINDOW | SWP_NOACTIVATE | SWP_NOZORDER | SWP_NOMOVE | SWP_NOSIZE);
    if (m_bRegionSet)
    {
        SetWindowRgn(nullptr, FALSE);
        m_bRegionSet = FALSE;
    }

    if (pShow)
    {
        CPoint ptCursor;
        ::GetCursorPos(&ptCursor);
        CRect rc;
        // Without a placement, the tip's top-left sits at the cursor's x, below the cursor's drawn
        // shape; in a mirrored window it moves left by its width so its right edge meets the
        // cursor.
        if (pShow->rcPlacement.IsRectEmpty())
        {
            rc = CRect(CPoint(ptCursor.x, ptCursor.y + GetCursorHeight()), sz);
            if (IsRightToLeft(pShow->hWnd))
                rc.OffsetRect(-sz.cx, 0);
        }
        else
        {
            // The tip's left follows the tool rectangle's left and its top the placement's bottom,
            // both in the tool window's client coordinates.
            CPoint pt(pShow->rcTool.left, pShow->rcPlacement.bottom);
            ::ClientToScreen(pShow->hWnd, &pt);
            rc = CRect(pt, sz);
        }
        KeepOnScreen(rc, ptCursor);
        ::SetWindowPos(m_hWnd, HWND_TOPMOST, rc.left, rc.top, rc.Width(), rc.Height(), SWP_NOACTIVATE);

        NMHDR hdr = {};
        hdr.hwndFrom = m_hWnd;
        hdr.idFrom = nTool;
        hdr.code = TTN_SHOW;
        ::SendMessageW(hWndTool, WM_NOTIFY, nTool, reinterpret_cast<LPARAM>(&hdr));
        // The tool's window, told of its tip, may run the thread's messages
        // too: the tip shows only a tool still listed while it is active. One
        // that went leaves what the messages showed, or the tip put out.
        pShow = FindTool(hWndTool, nTool);
        if (!pShow || !m_bActive || !::IsWindow(hWndTool))
        {
            if (m_hWnd && !IsWindowVisible())
                ShowTool(nullptr);
            return;
        }

        // The region is built after placement, from the final size, which KeepOnScreen never
        // changes.
        if (m_pContext && (m_pContext->GetToolTipStyle() & CZMRToolTipContext::tipStyleRounded))
            SetRoundedRegion(rc.Width(), rc.Height());
        ShowWindow(SW_SHOWNOACTIVATE);
        InvalidateRect(nullptr, FALSE);
        // The hook is set on each show; SetMouseHook returns at once when a hook is already set.
        SetMouseHook();
        // Showing any tip frees the clicked tool to get its tip again.
        ClearTool(m_clickedTool);
        m_currentTool = *pShow;
    }
    else
    {
        RemoveMouseHook();
        ClearTool(m_pendingTool);
        ClearTool(m_currentTool);
    }
    // RelayEvent measures the reshow time from this moment.
    m_dwLastChange = CZMRCommandBarClock::Get()->GetTickCount();
    OnTipShown(pShow != nullptr);
}

// Called after every change of what shows; the base does nothing.
void CZMRToolTipContextToolTip::OnTipShown(BOOL /*bShown*/)
{
}

int CZMRToolTipContextToolTip::GetMaxTipWidth() const
{
    const int nWidth = m_pContext ? m_pContext->GetMaxTipWidth() : -1;
    // A maximum of -1 from the context means no limit but the screen's width.
    return nWidth == -1 ? ::GetSystemMetrics(SM_CXSCREEN) : nWidth;
}

// Returns how far the cursor's shape reaches below its hotspot. The mask is read as 16-bit words,
// bmWidth/16 to a row, and scanned back from its end for the last word that is not all ones in the
// AND half or that has XOR bits set.
int CZMRToolTipContextToolTip::GetCursorHeight()
{
    ICONINFO info = {};
    HCURSOR hCursor = ::GetCursor();
    if (!hCursor || !::GetIconInfo(hCursor, &info))
        return g_nDefaultCursorHeight;

    BITMAP bm = {};
    int nResult = g_nDefaultCursorHeight;
    if (info.hbmMask && ::GetObjectW(info.hbmMask, sizeof(bm), &bm) && bm.bmWidth > 0)
    {
        WORD words[128] = {};
        const LONG cbRead = ::GetBitmapBits(info.hbmMask, sizeof(words), words);
        int n = bm.bmWidth * bm.bmHeight / 16;
        int nXor = -1;
        // A monochrome cursor's mask holds the AND half above the XOR half, so the scan covers the
        // first half and pairs each word with the word n/2 further on.
        if (!info.hbmColor)
        {
            // An AND half over an XOR half.
            nXor = n - 1;
            n /= 2;
        }
        if (cbRead > 0)
        {
            int j = (n < 127 ? n : 127) - 1;
            for (; j >= 0; j--)
            {
                const BOOL bXor = nXor >= 0 && nXor < 128;
                if (words[j] != 0xFFFF || (bXor && words[nXor] != 0))
                    break;
                nXor--;
            }
            // For a 32x64 monochrome mask, n is 64 after halving; if the scan stops at word 39,
            // rows are 40*16/32 = 20, less a hotspot y of 0 gives 20.
            nResult = (j + 1) * 16 / bm.bmWidth - static_cast<int>(info.yHotspot);
        }
    }
    // The bitmaps of the icon information are ours to delete.
    if (info.hbmMask)
        ::DeleteObject(info.hbmMask);
    if (info.hbmColor)
        ::DeleteObject(info.hbmColor);
    return nResult;
}

// The work area is that of the monitor under the cursor, with a 4-pixel gap kept at its right and
// bottom. Right overflow moves the tip left, then left overflow moves it back right, so the left
// edge wins.
void CZMRToolTipContextToolTip::KeepOnScreen(CRect& rc, CPoint ptCursor)
{
    const CRect rcWork = GetMonitorAreas()->GetWorkArea(ptCursor);
    if (rc.right > rcWork.right - 4)
        rc.OffsetRect(rcWork.right - 4 - rc.right, 0);
    if (rc.left < rcWork.left)
        rc.OffsetRect(rcWork.left - rc.left, 0);
    // A tip running off the bottom moves above the cursor: with the cursor at y 1000 and the tip's
    // bottom at 1060, it moves by 1000-3-1060 = -63, ending at 997.
    if (rc.bottom > rcWork.bottom - 4)
        rc.OffsetRect(0, ptCursor.y - 3 - rc.bottom);
}

// The region is the full rectangle less its four corner pixels: for 100x20, the top row spans x 1
// to 99, the middle rows y 1 to 19 the full width, and the bottom row x 1 to 99.
void CZMRToolTipContextToolTip::SetRoundedRegion(int nWidth, int nHeight)
{
    HRGN hRgn = ::CreateRectRgn(1, 0, nWidth - 1, 1);
    HRGN hPart = ::CreateRectRgn(0, 1, nWidth, nHeight - 1);
    ::CombineRgn(hRgn, hRgn, hPart, RGN_OR);
    ::SetRectRgn(hPart, 1, nHeight - 1, nWidth - 1, nHeight);
    ::CombineRgn(hRgn, hRgn, hPart, RGN_OR);
    ::DeleteObject(hPart);
    SetWindowRgn(hRgn, FALSE);   // the window owns the region now
    m_bRegionSet = TRUE;
}

// ---------------------------------------------------------------- mouse hook

void CZMRToolTipContextToolTip::SetMouseHook()
{
    // Only one tip holds the hook; another tip that shows meanwhile goes without one.
    if (s_hMouseHook || s_hWndHooked)
        return;
    s_hMouseHook = ::SetWindowsHookExW(WH_MOUSE, MouseHookProc, nullptr, ::GetCurrentThreadId());
    if (s_hMouseHook)
        s_hWndHooked = m_hWnd;
}

void CZMRToolTipContextToolTip::RemoveMouseHook()
{
    // Only the tip that set the hook takes it out.
    if (s_hWndHooked != m_hWnd)
        return;
    if (s_hMouseHook)
        ::UnhookWindowsHookEx(s_hMouseHook);
    s_hMouseHook = nullptr;
    s_hWndHooked = nullptr;
}

// Runs for every mouse message of the thread; when the pointer is off the current tool's window, a
// WM_MOUSEMOVE is relayed so the tip hides or switches even when the tool window relays nothing.
// The hook handle is read first because RelayEvent may remove it.
LRESULT CALLBACK CZMRToolTipContextToolTip::MouseHookProc(int nCode, WPARAM wParam, LPARAM lParam)
{
    HHOOK hHook = s_hMouseHook;
    if (nCode == HC_ACTION && s_hWndHooked)
    {
        // Null when the hooked window has no permanent MFC object.
        auto* pTip = static_cast<CZMRToolTipContextToolTip*>(CWnd::FromHandlePermanent(s_hWndHooked));
        const MOUSEHOOKSTRUCT* pHook = reinterpret_cast<const MOUSEHOOKSTRUCT*>(lParam);
        if (pTip && pTip->m_bActive && WindowFromPoint(pHook->pt) != pTip->m_currentTool.hWnd)
        {
            MSG msg = {};
            msg.hwnd = pHook->hwnd;
            msg.message = WM_MOUSEMOVE;
            msg.pt = pHook->pt;
            msg.time = ::GetMessageTime();
            pTip->RelayEvent(&msg);
        }
    }
    return ::CallNextHookEx(hHook, nCode, wParam, lParam);
}

// Runs while the handle is still valid for KillTimer; the tools are freed here, leaving the
// destructor's loop nothing to do.
void CZMRToolTipContextToolTip::OnDestroy()
{
    if (m_nPendingTimer)
        KillTimer(m_nPendingTimer);
    m_nPendingTimer = 0;
    ClearTool(m_currentTool);
    ClearTool(m_clickedTool);
    ClearTool(m_pendingTool);
    for (TOOLITEM* pTool : m_arrTools)
        delete pTool;
    m_arrTools.clear();
    m_strTitle.Empty();
    m_pTipImage = nullptr;
    m_bActive = FALSE;
    RemoveMouseHook();
}

// ---------------------------------------------------------------- measuring and painting

CSize CZMRToolTipContextToolTip::CalcTipSize(TOOLITEM* pTool)
{
    // The base tip measures the tool's plain text together with its title and image.
    return CalcPlainTipSize(GetToolText(pTool));
}

// m and v are the margins plus 3 pixels a side, and a is the width left for text. With zero
// margins and a maximum of 300, a is 294; body text 120 wide under a title 200 wide, with no
// image, gives w = max(145, 204) = 204 and h = text height + title height + 20.
CSize CZMRToolTipContextToolTip::CalcPlainTipSize(const CString& strText)
{
    if (strText.IsEmpty() || !m_pContext)
        return CSize(0, 0);

    CClientDC dc(this);
    CFont* pOldFont = dc.SelectObject(m_pContext->GetFont());
    const CRect& rcMargin = m_pContext->m_rcMargin;
    const int m = rcMargin.left + rcMargin.right + 6;
    const int v = rcMargin.top + rcMargin.bottom + 6;
    const int a = GetMaxTipWidth() - m;

    CRect rcText(0, 0, a, 0);
    dc.DrawText(strText, &rcText, DT_CALCRECT | DT_NOPREFIX | DT_EXPANDTABS | DT_WORDBREAK);
    int w = rcText.Width();
    int h = rcText.Height();

    int iw = 0;
    BOOL bSmallImage = FALSE;
    if (m_pTipImage)
    {
        const CSize szImage = m_pTipImage->GetExtent();
        iw = szImage.cx;
        bSmallImage = szImage.cy <= 16;
        // A large image sits before the text with a 5-pixel gap; a small one goes on the title
        // line when there is a title, otherwise before the text with a 3-pixel gap.
        if (!bSmallImage)
            w += iw + 5;
        else if (m_strTitle.IsEmpty())
            w += iw + 3;
        h = std::max(h, static_cast<int>(szImage.cy));
    }

    if (!m_strTitle.IsEmpty())
    {
        dc.SelectObject(m_pContext->GetBoldFont());
        CRect rcTitle(0, 0, a - 25, 0);
        dc.DrawText(m_strTitle, &rcTitle, DT_CALCRECT | DT_NOPREFIX | DT_SINGLELINE);
        h += rcTitle.Height() + 20;
        // The 25 extra pixels match the 10 and 15 that DrawTipContent takes off each side of the
        // body under a title.
        w = std::max(w + 25, std::min(a, rcTitle.Width() + 4) + (bSmallImage ? iw + 1 : 0));
    }
    dc.SelectObject(pOldFont);
    return CSize(w + m, h + v);
}

// The layout follows CalcPlainTipSize step by step, so that what is drawn fits the measured size.
void CZMRToolTipContextToolTip::DrawTipContent(CDC* pDC, TOOLITEM* pTool, CRect rc)
{
    if (!m_pContext)
        return;
    const CRect& rcMargin = m_pContext->m_rcMargin;
    rc.DeflateRect(rcMargin.left + 3, rcMargin.top + 3, rcMargin.right + 3, rcMargin.bottom + 3);
    const BOOL bRtl = pTool && IsRightToLeft(pTool->hWnd);
    UINT nFormat = g_nTextFormat;
    if (bRtl)
        nFormat |= DT_RIGHT | DT_RTLREADING;

    CRect rcTitle(rc.left + 2, rc.top + 2, rc.right - 2, rc.bottom);
    CSize szImage(0, 0);
    BOOL bSmallImage = FALSE;
    if (m_pTipImage)
    {
        szImage = m_pTipImage->GetExtent();
        bSmallImage = szImage.cy <= 16;
    }
    if (bSmallImage)
    {
        CPoint pt(bRtl ? rc.right - szImage.cx : rc.left, rc.top);
        m_pTipImage->Draw(pDC, pt, m_pTipImage->GetIcon(ZMR_ICONSTATE_NORMAL), szImage);
        // A small image pushes the title when there is one, otherwise the body text.
        CRect& rcMove = m_strTitle.IsEmpty() ? rc : rcTitle;
        const int nMove = m_strTitle.IsEmpty() ? szImage.cx + 3 : szImage.cx + 1;
        if (bRtl)
            rcMove.right -= nMove;
        else
            rcMove.left += nMove;
    }

    if (!m_strTitle.IsEmpty())
    {
        CFont* pOldFont = pDC->SelectObject(m_pContext->GetBoldFont());
        CRect rcMeasure = rcTitle;
        pDC->DrawText(m_strTitle, &rcMeasure, nFormat | DT_SINGLELINE | DT_CALCRECT);
        pDC->DrawText(m_strTitle, &rcTitle, nFormat | DT_SINGLELINE);
        pDC->SelectObject(pOldFont);
        // The body starts 12 pixels below the title and is inset 10 pixels on the reading side and
        // 15 on the other.
        rc.top += rcMeasure.Height() + 12;
        if (bRtl)
        {
            rc.right -= 10;
            rc.left += 15;
        }
        else
        {
            rc.left += 10;
            rc.right -= 15;
        }
    }

    if (m_pTipImage && !bSmallImage)
    {
        CPoint pt(bRtl ? rc.right - szImage.cx : rc.left, rc.top);
        m_pTipImage->Draw(pDC, pt, m_pTipImage->GetIcon(ZMR_ICONSTATE_NORMAL), szImage);
        if (bRtl)
            rc.right -= szImage.cx + 5;
        else
            rc.left += szImage.cx + 5;
    }

    // The text is usually cached by now, so drawing does not ask the tool again.
    pDC->DrawText(GetToolText(pTool), &rc, nFormat | DT_WORDBREAK);
}

// Colors come from the skin's settings, where -1 means missing and the built-in color is used; the
// frame image keeps 3-pixel edges unstretched, and without it a plain border is drawn.
void CZMRToolTipContextToolTip::DrawSkinTipFace(CDC* pDC, CRect rc)
{
    CZMROffice2007Images* pImages = GetOffice2007Images();
    COLORREF clrLight = pImages->LookupIniColor(L"Window", L"TooltipLight");
    COLORREF clrDark = pImages->LookupIniColor(L"Window", L"TooltipDark");
    if (clrLight == static_cast<COLORREF>(-1))
        clrLight = RGB(255, 255, 255);
    if (clrDark == static_cast<COLORREF>(-1))
        clrDark = RGB(201, 217, 239);
    GetDrawHelpers()->GradientFill(pDC, rc, clrLight, clrDark, FALSE);
    if (CZMROffice2007Image* pFrame = pImages->LoadFile(L"TOOLTIPFRAME"))
    {
        pFrame->DrawImageTransparent(pDC, rc, pFrame->GetSource(0, 1), CRect(3, 3, 3, 3), RGB(255, 0, 255));
    }
    else
    {
        COLORREF clrBorder = pImages->LookupIniColor(L"Window", L"TooltipBorder");
        if (clrBorder == static_cast<COLORREF>(-1))
            clrBorder = RGB(118, 118, 118);
        pDC->Draw3dRect(rc, clrBorder, clrBorder);
    }
}

// The rounded style uses the skin face; otherwise a solid fill with a black bottom-right edge, and
// a top-left edge in button-face color when flat, black otherwise.
void CZMRToolTipContextToolTip::DrawTipBackground(CDC* pDC, TOOLITEM* /*pTool*/, CRect rc)
{
    if (!m_pContext)
        return;
    const DWORD dwStyle = m_pContext->GetToolTipStyle();
    if (dwStyle & CZMRToolTipContext::tipStyleRounded)
    {
        DrawSkinTipFace(pDC, rc);
        return;
    }
    pDC->FillSolidRect(rc, m_pContext->GetTipBackColor());
    const COLORREF clrTopLeft =
        (dwStyle & CZMRToolTipContext::tipStyleFlatTopLeft) ? ::GetSysColor(COLOR_BTNFACE) : RGB(0, 0, 0);
    pDC->Draw3dRect(rc, clrTopLeft, RGB(0, 0, 0));
}

void CZMRToolTipContextToolTip::OnPaint()
{
    CPaintDC dc(this);
    CRect rc;
    GetClientRect(&rc);
    // The listed tool is drawn when still present; otherwise the stored copy, with its cached
    // text, is drawn.
    TOOLITEM* pTool = FindTool(m_currentTool.hWnd, m_currentTool.nId);
    TOOLITEM* pDraw = pTool ? pTool : &m_currentTool;
    DrawTipBackground(&dc, pDraw, rc);
    if (!m_pContext)
        return;
    dc.SetTextColor(m_pContext->GetTipTextColor());
    dc.SetBkMode(TRANSPARENT);
    CFont* pOldFont = dc.SelectObject(m_pContext->GetFont());
    DrawTipContent(&dc, pDraw, rc);
    dc.SelectObject(pOldFont);
}
