/*
 * Wraps a header control so that a theme object paints it, lays it out and answers its hover,
 * press and sort states, falling back to the control's default window procedure when no theme
 * exists. GetTheme creates the theme lazily through the factory for the theme manager's current
 * theme, and the paint, print, layout, mouse-move and setting-change handlers all go through it.
 * The sort column and direction live here and the theme reads them back while drawing. Right-click
 * stores its point, which the sort and align menu commands later hit-test to find their column.
 * Frozen columns, held in m_listFrozen, refuse resizing, keep an arrow cursor and are left out
 * when widths are spread over the client.
 */
#include "CZMHeaderCtrl.h"
#include "CZMAuxData.h"
#include "CZMRResourceManager.h"
#include "CZMRBufferDC.h"
#include "CZMRImageManager.h"

#include <commctrl.h>

namespace
{
// Timer that polls the cursor for hot tracking; it starts on mouse move when a visual theme is
// open and stops once the cursor leaves every item.
const UINT_PTR kHotTimer = 1;
// Invalidate, erase and repaint synchronously, so state changes show at once.
const UINT kRedrawNow = RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW;
} // namespace

IMPLEMENT_DYNAMIC(CZMHeaderCtrl, CHeaderCtrl)

BEGIN_MESSAGE_MAP(CZMHeaderCtrl, CHeaderCtrl)
    ON_WM_PAINT()
    ON_MESSAGE(WM_PRINTCLIENT, OnPrintClient)
    ON_WM_ERASEBKGND()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_MOUSEMOVE()
    ON_WM_TIMER()
    ON_WM_SETCURSOR()
    ON_WM_WINDOWPOSCHANGING()
    ON_WM_RBUTTONDOWN()
    ON_WM_DESTROY()
    ON_MESSAGE(HDM_LAYOUT, OnLayout)
    ON_NOTIFY_REFLECT_EX(HDN_ITEMCHANGINGW, OnItemChanging)
    ON_WM_SETTINGCHANGE()
    ON_WM_SYSCOLORCHANGE()
    ON_COMMAND(ZM_ID_SORTASC, OnSortAsc)
    ON_COMMAND(ZM_ID_SORTDSC, OnSortDsc)
    ON_COMMAND(ZM_ID_ALIGNLEFT, OnAlignLeft)
    ON_COMMAND(ZM_ID_ALIGNCENTER, OnAlignCenter)
    ON_COMMAND(ZM_ID_ALIGNRIGHT, OnAlignRight)
END_MESSAGE_MAP()

CZMHeaderCtrl::CZMHeaderCtrl()
    : CZMThemeManagerStyleHost(RUNTIME_CLASS(CZMHeaderCtrlThemeFactory)), m_nMinColumnWidth(0), m_nSubMenu(0),
      m_nHotItem(-1), m_nSortColumn(-1), m_bRTL(false), m_bFitOnResize(false), m_bContextMenu(1), m_bAscending(1),
      m_bLBtnDown(false), m_bHotDrawn(false), m_nMenuID(0), m_ptLastRClick(0, 0), m_pImageManager(nullptr)
{
    // Reading order is sampled once, at construction, from the screen DC; it decides which
    // neighbour of a column counts in OnSetCursor.
    m_bRTL = IsRtlReading() != FALSE;
}

CZMHeaderCtrl::~CZMHeaderCtrl()
{
    // The header gives back its one reference to the image manager here.
    if (m_pImageManager)
        m_pImageManager->InternalRelease();
}

// Takes pImageManager as it is and releases the previous one; passing nullptr just drops the
// current manager.
void CZMHeaderCtrl::SetImageManager(CZMRImageManager* pImageManager)
{
    if (m_pImageManager)
        m_pImageManager->InternalRelease();
    m_pImageManager = pImageManager;
}

// On first use the theme is built by the factory's CreateTheme for the current theme index and
// stored in the factory, so later calls return the same object. Returns nullptr only when no
// factory is attached.
CZMHeaderCtrlTheme* CZMHeaderCtrl::GetTheme()
{
    CZMThemeManagerStyleFactory* pFactory = GetFactory();
    if (!pFactory)
        return nullptr;
    if (!pFactory->GetStyle())
        pFactory->SetStyle(pFactory->CreateTheme(GetThemeManager()->GetCurrentTheme()));
    return static_cast<CZMHeaderCtrlTheme*>(pFactory->GetStyle());
}

// Unlike GetTheme, this never creates a theme, so OnDestroy does not build one just to release
// images.
BOOL CZMHeaderCtrl::HasTheme() const
{
    CZMThemeManagerStyleFactory* pFactory = GetFactory();
    return pFactory && pFactory->GetStyle();
}

// May create the theme as a side effect of GetTheme.
BOOL CZMHeaderCtrl::HasSortArrow()
{
    CZMHeaderCtrlTheme* pTheme = GetTheme();
    return pTheme && (pTheme->GetDrawStyle() & ZM_HEADER_SORTARROW);
}

// Returns the item index from HDM_HITTEST, or -1 when the point is on no item; pFlags, when given,
// receives the HHT_ flags.
int CZMHeaderCtrl::HitTest(int x, int y, UINT* pFlags) const
{
    HDHITTESTINFO info = {};
    info.pt.x = x;
    info.pt.y = y;
    int nItem = static_cast<int>(SendMessage(HDM_HITTEST, 0, reinterpret_cast<LPARAM>(&info)));
    if (pFlags)
        *pFlags = info.flags;
    return nItem;
}

// Records the column and direction the theme draws the arrow for; -1 as nColumn means no sort
// column. Returns the previous column so a caller can restore it.
int CZMHeaderCtrl::SetSortImage(int nColumn, BOOL bAscending)
{
    int nPrevious = m_nSortColumn;
    m_nSortColumn = nColumn;
    m_bAscending = bAscending;
    if (IsWindow())
        RedrawWindow(nullptr, nullptr, kRedrawNow);
    return nPrevious;
}

int CZMHeaderCtrl::GetSortImage(BOOL* pbAscending) const
{
    if (pbAscending)
        *pbAscending = m_bAscending;
    return m_nSortColumn;
}

// Gives the pressed look only while the left button is held and the live cursor is on that item's
// body rather than a divider, so releasing or moving off the item drops the look on the next
// paint.
BOOL CZMHeaderCtrl::IsItemUnderCursor(int nItem)
{
    if (!m_bLBtnDown)
        return FALSE;
    CPoint pt;
    ::GetCursorPos(&pt);
    ScreenToClient(&pt);
    UINT nFlags = 0;
    return HitTest(pt.x, pt.y, &nFlags) == nItem && (nFlags & HHT_ONHEADER);
}

void CZMHeaderCtrl::UseBoldFont(BOOL bBold)
{
    UpdateFont(bBold);
    RedrawWindow(nullptr, nullptr, kRedrawNow);
}

// Picks the bold or the regular shared font and applies it with a redraw requested; the font
// object stays with the aux data.
void CZMHeaderCtrl::UpdateFont(BOOL bBold)
{
    CFont* pFont = bBold ? &GetAuxData()->fontBold : &GetAuxData()->font;
    SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(pFont->GetSafeHandle()), TRUE);
}

// A nonzero menu ID makes right-click show that menu's nSubMenu-th popup instead of the built-in
// header menu.
void CZMHeaderCtrl::SetMenuID(UINT nMenuID, int nSubMenu)
{
    m_nMenuID = static_cast<int>(nMenuID);
    m_nSubMenu = nSubMenu;
}

// Flips only the sort-arrow bit and keeps the other draw-style bits. The result is SetDrawStyle's,
// which reports whether visual themes are in use, not whether the change took.
BOOL CZMHeaderCtrl::SetThemeStyleFlag(BOOL bShow)
{
    CZMHeaderCtrlTheme* pTheme = GetTheme();
    if (!pTheme)
        return FALSE;
    int nStyle = pTheme->GetDrawStyle();
    nStyle = bShow ? (nStyle | ZM_HEADER_SORTARROW) : (nStyle & ~ZM_HEADER_SORTARROW);
    return pTheme->SetDrawStyle(nStyle, this);
}

// Compares the parent's window class name, without regard to case, against the list view class.
BOOL CZMHeaderCtrl::IsParentList() const
{
    HWND hParent = ::GetParent(m_hWnd);
    wchar_t szClass[64] = {};
    // A list view is a list view whatever object wraps it.
    return hParent && ::GetClassNameW(hParent, szClass, 64) && lstrcmpiW(szClass, WC_LISTVIEWW) == 0;
}

// Changes the justification of the column under the last right-click and keeps every other format
// bit. Nothing changes when that point is on no column or the parent is not a list view; the
// return value is 0 in every case.
int CZMHeaderCtrl::SetColumnAlign(int nAlign)
{
    int nColumn = HitTest(m_ptLastRClick.x, m_ptLastRClick.y);
    if (nColumn == -1 || !IsParentList())
        return 0;
    HWND hList = ::GetParent(m_hWnd);
    LVCOLUMNW column = {};
    column.mask = LVCF_FMT;
    if (!::SendMessageW(hList, LVM_GETCOLUMNW, nColumn, reinterpret_cast<LPARAM>(&column)))
        return 0;
    column.fmt = (column.fmt & ~LVCFMT_JUSTIFYMASK) | nAlign;
    ::SendMessageW(hList, LVM_SETCOLUMNW, nColumn, reinterpret_cast<LPARAM>(&column));
    ::SendMessageW(hList, LVM_SETWORKAREAS, 0, 0);
    return 0;
}

// Reads TA_RTLREADING off the screen DC; GDI_ERROR from GetTextAlign counts as left-to-right.
BOOL CZMHeaderCtrl::IsRtlReading()
{
    HDC hDC = ::GetDC(nullptr);
    UINT nAlign = ::GetTextAlign(hDC);
    ::ReleaseDC(nullptr, hDC);
    return (nAlign != GDI_ERROR) && (nAlign & TA_RTLREADING);
}

// Adds up the current widths of the frozen columns; an index whose rect cannot be fetched adds
// nothing.
int CZMHeaderCtrl::SumFrozenColumnWidths()
{
    int nSum = 0;
    for (POSITION pos = m_listFrozen.GetHeadPosition(); pos;)
    {
        CRect rc;
        if (SendMessage(HDM_GETITEMRECT, m_listFrozen.GetNext(pos), reinterpret_cast<LPARAM>(&rc)))
            nSum += rc.Width();
    }
    return nSum;
}

// Gives every non-frozen column an equal share nWidth / n with the remainder dropped: 500 pixels
// over 3 free columns sets each to 166. Nothing changes when no free column remains or the share
// is not larger than m_nMinColumnWidth. Widths are set through the parent list view, so the parent
// must be one.
void CZMHeaderCtrl::SpreadWidth(int nWidth)
{
    const int nCount = GetItemCount();
    const int n = nCount - static_cast<int>(m_listFrozen.GetCount());
    if (n <= 0)
        return;
    const int nPer = nWidth / n;
    if (m_nMinColumnWidth >= nPer)
        return;
    HWND hList = ::GetParent(m_hWnd);
    for (int i = 0; i < nCount; i++)
    {
        if (!IsColumnFrozen(i))
            ::SendMessageW(hList, LVM_SETCOLUMNWIDTH, i, MAKELPARAM(nPer, 0));
    }
}

// A nonpositive nWidth means the header's current window width. The parent's vertical scroll bar
// width comes off when that style is set, then the frozen widths, and the rest is spread.
void CZMHeaderCtrl::FitToClient(int nWidth)
{
    if (nWidth <= 0)
    {
        CRect rc;
        GetWindowRect(&rc);
        nWidth = rc.Width();
    }
    if (::GetWindowLongW(::GetParent(m_hWnd), GWL_STYLE) & WS_VSCROLL)
        nWidth -= ::GetSystemMetrics(SM_CXVSCROLL);
    SpreadWidth(nWidth - SumFrozenColumnWidths());
}

// Runs HDM_LAYOUT again, which reaches OnLayout and so the theme, and applies the resulting
// position and size with a frame change.
void CZMHeaderCtrl::RecalcLayout()
{
    if (!IsWindow())
        return;
    CRect rc;
    GetClientRect(&rc);
    WINDOWPOS wp = {};
    HDLAYOUT layout = {&rc, &wp};
    SendMessage(HDM_LAYOUT, 0, reinterpret_cast<LPARAM>(&layout));
    ::SetWindowPos(m_hWnd, wp.hwndInsertAfter, wp.x, wp.y, wp.cx, wp.cy, wp.flags | SWP_FRAMECHANGED);

    // Nudge the parent so that it lays its header out again.
    HWND hParent = ::GetParent(m_hWnd);
    // Growing the parent by one pixel and then restoring it makes two real size changes; one
    // resize to the same size would not.
    if (hParent)
    {
        CRect rcParent;
        ::GetWindowRect(hParent, &rcParent);
        ::SetWindowPos(hParent, nullptr, 0, 0, rcParent.Width(), rcParent.Height() + 1,
                       SWP_NOMOVE | SWP_NOZORDER | SWP_FRAMECHANGED);
        ::SetWindowPos(hParent, nullptr, 0, 0, rcParent.Width(), rcParent.Height(),
                       SWP_NOMOVE | SWP_NOZORDER | SWP_FRAMECHANGED);
    }
}

// Builds an HDN_ITEMCLICKW for nColumn as if the user had clicked it, so code that sorts on header
// clicks also sorts from the menu. Only sent when the parent is a list view.
void CZMHeaderCtrl::SendItemClick(int nColumn)
{
    if (!IsParentList())
        return;
    wchar_t szText[256] = {};
    HDITEMW item = {};
    item.mask = HDI_WIDTH | HDI_TEXT | HDI_FORMAT | HDI_LPARAM | HDI_BITMAP | HDI_IMAGE | HDI_ORDER;
    item.pszText = szText;
    item.cchTextMax = 256;
    GetItem(nColumn, &item);

    NMHEADERW nm = {};
    nm.hdr.hwndFrom = m_hWnd;
    nm.hdr.idFrom = GetDlgCtrlID();
    nm.hdr.code = HDN_ITEMCLICKW;
    nm.iItem = nColumn;
    nm.iButton = 1;
    nm.pitem = &item;
    CWnd* pParent = GetParent();
    // Sent to the parent first and then to all of its descendants, so handlers in both places get
    // the same notification.
    pParent->SendMessage(WM_NOTIFY, nm.hdr.idFrom, reinterpret_cast<LPARAM>(&nm));
    pParent->SendMessageToDescendants(WM_NOTIFY, nm.hdr.idFrom, reinterpret_cast<LPARAM>(&nm), TRUE);
}

// ---------------------------------------------------------------- messages

void CZMHeaderCtrl::OnPaint()
{
    // Without a theme the default procedure paints into the paint DC; with one, the theme draws
    // through a buffer DC.
    CPaintDC dc(this);
    CZMHeaderCtrlTheme* pTheme = GetTheme();
    if (!pTheme)
    {
        DefWindowProc(WM_PAINT, reinterpret_cast<WPARAM>(dc.GetSafeHdc()), 0);
        return;
    }
    CZMRBufferDC buffer(dc);
    pTheme->DrawHeader(&buffer, this);
}

LRESULT CZMHeaderCtrl::OnPrintClient(WPARAM wParam, LPARAM lParam)
{
    HDC hDC = reinterpret_cast<HDC>(wParam);
    CZMHeaderCtrlTheme* pTheme = GetTheme();
    // GetObjectType returns 0 for a handle that is not a GDI object, so such a wParam goes to
    // default handling, as does a missing theme.
    if (hDC && ::GetObjectType(hDC) && pTheme)
    {
        pTheme->DrawHeader(CDC::FromHandle(hDC), this);
        return 1;
    }
    return Default();
}

// Returning TRUE skips erasing; painting draws the background itself.
BOOL CZMHeaderCtrl::OnEraseBkgnd(CDC*)
{
    return TRUE;
}

void CZMHeaderCtrl::OnLButtonDown(UINT, CPoint)
{
    // The flag feeds IsItemUnderCursor, which decides the pressed look.
    m_bLBtnDown = true;
    Default();
}

void CZMHeaderCtrl::OnLButtonUp(UINT, CPoint)
{
    m_bLBtnDown = false;
    Default();
}

void CZMHeaderCtrl::OnMouseMove(UINT, CPoint)
{
    CZMHeaderCtrlTheme* pTheme = GetTheme();
    // Hot polling starts only when a visual theme is open and active; each move restarts the same
    // timer ID.
    if (pTheme && pTheme->OpenVisualTheme(this))
        SetTimer(kHotTimer, 10);
    Default();
}

// On each tick, a cursor off every item stops polling and repaints once if a hot item was drawn.
// Moving to another item marks it undrawn, so one repaint happens per item change.
void CZMHeaderCtrl::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent != kHotTimer)
    {
        Default();
        return;
    }
    CPoint pt;
    ::GetCursorPos(&pt);
    ScreenToClient(&pt);
    int nItem = HitTest(pt.x, pt.y);
    if (nItem == -1)
    {
        KillTimer(kHotTimer);
        if (m_bHotDrawn)
            RedrawWindow(nullptr, nullptr, kRedrawNow);
        m_bHotDrawn = false;
        return;
    }
    if (nItem != m_nHotItem)
    {
        m_nHotItem = nItem;
        m_bHotDrawn = false;
    }
    if (!m_bHotDrawn)
    {
        RedrawWindow(nullptr, nullptr, kRedrawNow);
        m_bHotDrawn = true;
    }
    Default();
}

// Shows a plain arrow instead of the resize cursor over a frozen column, and over the half of the
// next column that borders a frozen one. That is the left half when reading left to right and the
// right half when reading right to left.
BOOL CZMHeaderCtrl::OnSetCursor(CWnd*, UINT, UINT)
{
    if (!m_listFrozen.IsEmpty())
    {
        CPoint pt;
        ::GetCursorPos(&pt);
        ScreenToClient(&pt);
        int nItem = HitTest(pt.x, pt.y);
        if (nItem != -1)
        {
            if (IsColumnFrozen(nItem))
            {
                ::SetCursor(::LoadCursorW(nullptr, IDC_ARROW));
                return TRUE;
            }
            CRect rc;
            SendMessage(HDM_GETITEMRECT, nItem, reinterpret_cast<LPARAM>(&rc));
            const int nMiddle = rc.left + rc.Width() / 2;
            const int nNeighbour = m_bRTL ? nItem + 1 : nItem - 1;
            // Example: item 2 spans x 100 to 180 and item 1 is frozen, reading left to right; any
            // x up to 140 keeps the arrow.
            if (IsColumnFrozen(nNeighbour) && (m_bRTL ? pt.x >= nMiddle : pt.x <= nMiddle))
            {
                ::SetCursor(::LoadCursorW(nullptr, IDC_ARROW));
                return TRUE;
            }
        }
    }
    return static_cast<BOOL>(Default());
}

// With fit-on-resize on, the default handling is never called. The fit is skipped when there are
// no items, when the parent holds the mouse capture, or when the width does not change.
void CZMHeaderCtrl::OnWindowPosChanging(WINDOWPOS* pWndPos)
{
    if (!m_bFitOnResize)
    {
        Default();
        return;
    }
    if (GetItemCount() == 0 || ::GetCapture() == ::GetParent(m_hWnd))
        return;
    CRect rc;
    GetWindowRect(&rc);
    if (!(pWndPos->flags & SWP_NOSIZE) && pWndPos->cx != rc.Width())
        FitToClient(pWndPos->cx);
}

// The point is kept in client coordinates for the menu commands that hit-test it later, while the
// menu itself is placed in screen coordinates.
void CZMHeaderCtrl::OnRButtonDown(UINT, CPoint point)
{
    m_ptLastRClick = point;
    CPoint ptScreen = point;
    ClientToScreen(&ptScreen);

    // A list without sortable headers, or a disabled context menu, gets default right-click
    // handling.
    if ((::GetWindowLongW(::GetParent(m_hWnd), GWL_STYLE) & LVS_NOSORTHEADER) || !m_bContextMenu)
    {
        Default();
        return;
    }

    // The application menu's commands go to the owner window, or to the parent when there is no
    // owner, not to this class. The loaded menu is destroyed after tracking returns.
    if (m_nMenuID != 0)
    {
        HMENU hMenu = ::LoadMenuW(AfxGetResourceHandle(), MAKEINTRESOURCEW(m_nMenuID));
        if (!hMenu)
            return;
        HWND hTarget = ::GetWindow(m_hWnd, GW_OWNER);
        if (!hTarget)
            hTarget = ::GetParent(m_hWnd);
        HMENU hSub = ::GetSubMenu(hMenu, m_nSubMenu);
        if (hSub)
            ::TrackPopupMenu(hSub, TPM_RIGHTBUTTON, ptScreen.x, ptScreen.y, 0, hTarget, nullptr);
        ::DestroyMenu(hMenu);
        return;
    }

    // The built-in menu shows only over an item. Its popup at index 2 gets the sort direction
    // checked when the item is the sort column, and the list column's alignment checked, with left
    // used when the format is neither right nor center.
    int nItem = HitTest(point.x, point.y);
    if (nItem == -1)
        return;

    CMenu menu;
    if (!GetResourceManager()->LoadMenu(&menu, ZM_IDR_HEADERMENU))
        return;
    CMenu* pPopup = menu.GetSubMenu(2);
    if (pPopup)
    {
        if (nItem == m_nSortColumn)
            pPopup->CheckMenuItem(m_bAscending ? ZM_ID_SORTASC : ZM_ID_SORTDSC, MF_BYCOMMAND | MF_CHECKED);
        if (IsParentList())
        {
            LVCOLUMNW column = {};
            column.mask = LVCF_FMT;
            ::SendMessageW(::GetParent(m_hWnd), LVM_GETCOLUMNW, nItem, reinterpret_cast<LPARAM>(&column));
            UINT nCheck = ZM_ID_ALIGNLEFT;
            if ((column.fmt & LVCFMT_JUSTIFYMASK) == LVCFMT_RIGHT)
                nCheck = ZM_ID_ALIGNRIGHT;
            else if ((column.fmt & LVCFMT_JUSTIFYMASK) == LVCFMT_CENTER)
                nCheck = ZM_ID_ALIGNCENTER;
            pPopup->CheckMenuItem(nCheck, MF_BYCOMMAND | MF_CHECKED);
        }
        // The header is the owner, so the ZM_ID_ commands come back to this class's handlers.
        TrackHeaderMenu(pPopup, TPM_RIGHTBUTTON, ptScreen.x, ptScreen.y, this, ZM_IDB_HEADERMENU, TRUE);
    }
    menu.DestroyMenu();
}

void CZMHeaderCtrl::OnDestroy()
{
    // Image lists set on items are destroyed while the items can still be read.
    if (HasTheme())
        GetTheme()->ReleaseItemImages(this);
    CHeaderCtrl::OnDestroy();
}

// Layout goes through the theme, which may choose its own height.
LRESULT CZMHeaderCtrl::OnLayout(WPARAM, LPARAM lParam)
{
    CZMHeaderCtrlTheme* pTheme = GetTheme();
    if (pTheme)
        return pTheme->Layout(reinterpret_cast<LPHDLAYOUT>(lParam), this);
    return DefWindowProc(HDM_LAYOUT, 0, lParam);
}

// Vetoes a width change on a frozen column, or one below m_nMinColumnWidth, by putting 1 in
// pResult. Returning TRUE also keeps the notification from the parent; other changes go on as
// usual.
BOOL CZMHeaderCtrl::OnItemChanging(NMHDR* pNMHDR, LRESULT* pResult)
{
    const NMHEADERW* pHeader = reinterpret_cast<const NMHEADERW*>(pNMHDR);
    *pResult = 0;
    if (pHeader->pitem && (pHeader->pitem->mask & HDI_WIDTH))
    {
        if (IsColumnFrozen(pHeader->iItem) || pHeader->pitem->cxy < m_nMinColumnWidth)
            *pResult = 1;
    }
    return static_cast<BOOL>(*pResult);
}

// Colors and theme data are read again, then the control repaints without erasing.
void CZMHeaderCtrl::OnSettingChange(UINT, LPCTSTR)
{
    if (CZMHeaderCtrlTheme* pTheme = GetTheme())
        pTheme->RefreshMetrics();
    Invalidate(FALSE);
    Default();
}

void CZMHeaderCtrl::OnSysColorChange()
{
    if (CZMHeaderCtrlTheme* pTheme = GetTheme())
        pTheme->RefreshMetrics();
    Invalidate(FALSE);
    Default();
}

// Works on the column under the last right-click. Choosing the direction already in effect on the
// current sort column does nothing; otherwise the new state is stored before the simulated click
// is sent.
void CZMHeaderCtrl::SortFromMenu(int nAscending)
{
    int nColumn = HitTest(m_ptLastRClick.x, m_ptLastRClick.y);
    if (nColumn == -1 || (nColumn == m_nSortColumn && m_bAscending == nAscending))
        return;
    m_bAscending = nAscending;
    m_nSortColumn = nColumn;
    SendItemClick(nColumn);
}

// 1 means ascending and 0 descending, the same as m_bAscending.
void CZMHeaderCtrl::OnSortAsc()
{
    SortFromMenu(1);
}

void CZMHeaderCtrl::OnSortDsc()
{
    SortFromMenu(0);
}

void CZMHeaderCtrl::OnAlignLeft()
{
    SetColumnAlign(LVCFMT_LEFT);
}

void CZMHeaderCtrl::OnAlignCenter()
{
    SetColumnAlign(LVCFMT_CENTER);
}

void CZMHeaderCtrl::OnAlignRight()
{
    SetColumnAlign(LVCFMT_RIGHT);
}

// ---------------------------------------------------------------- flat header

IMPLEMENT_DYNAMIC(CZMFlatHeaderCtrl, CZMHeaderCtrl)

CZMFlatHeaderCtrl::CZMFlatHeaderCtrl()
{
    // Installs an Office XP style theme at construction.
    SetTheme(new CZMHeaderCtrlThemeOfficeXP);
}
