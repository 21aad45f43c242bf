/*
 * Wraps a list-view control reached through m_pListCtrl and adds colouring, column handling,
 * stored widths, cell hit testing, row moving and header-notification handling. Cell colours come
 * from ColorCell, which picks among a disabled look, per-row colours, a sort-column tint, custom
 * colours and system colours. Per-row colours live in m_listRowColors behind m_csRowColors, so
 * they can be set from another thread while the window paints. Column widths are written to and
 * read from HKEY_CURRENT_USER as comma-separated numbers in display order. Most calls need
 * m_pListCtrl set and its window created; many also need report view.
 */
#include "CZMListBase.h"
#include "CZMAuxData.h"
#include "CZMRegistryManager.h"

#include <commctrl.h>
#include <cwchar>

namespace
{
// Marks a colour field as unset so the getters fall back to another colour; RGB always leaves the
// top byte zero, so it never yields this value.
const COLORREF kUnset = static_cast<COLORREF>(-1);

// Holds the row-colour lock for a scope.
class CRowColorLock
{
public:
    // Win32 critical sections can be re-entered by the owning thread, which lets FindRowColor lock
    // again while SetRowColor or GetRowColor already holds the lock.
    explicit CRowColorLock(CRITICAL_SECTION& cs) : m_cs(cs) { ::EnterCriticalSection(&m_cs); }
    ~CRowColorLock() { ::LeaveCriticalSection(&m_cs); }

private:
    CRITICAL_SECTION& m_cs;
};

// Keeps a colour channel in 0..255, e.g. -8 becomes 0 and 300 becomes 255.
int ClampChannel(int n)
{
    return n < 0 ? 0 : n > 255 ? 255 : n;
}

// Weighted average per channel: 0 percent gives a, 100 gives b, and 50 turns channels 200 and 100
// into (200*50+100*50)/100 = 150.
COLORREF BlendColors(COLORREF a, COLORREF b, int nPercent)
{
    auto mix = [nPercent](int x, int y) { return ClampChannel((x * (100 - nPercent) + y * nPercent) / 100); };
    return RGB(mix(GetRValue(a), GetRValue(b)), mix(GetGValue(a), GetGValue(b)), mix(GetBValue(a), GetBValue(b)));
}

// The n-th comma-separated field of the text, or an empty string.
CString Field(const CString& strText, int n)
{
    // Skips n commas, e.g. "80,120,," gives "120" for n=1, "" for n=2 and "" for n=5 once the
    // commas run out.
    int nStart = 0;
    for (int i = 0; i < n; i++)
    {
        int nComma = strText.Find(L',', nStart);
        if (nComma < 0)
            return CString();
        nStart = nComma + 1;
    }
    int nEnd = strText.Find(L',', nStart);
    return nEnd < 0 ? strText.Mid(nStart) : strText.Mid(nStart, nEnd - nStart);
}
} // namespace

// All colours start unset, so the getters use system colours. A sort column of -1 means no column
// is sorted.
CZMListBase::CZMListBase()
    : m_nMinColumnWidth(0), m_nMaxColumnWidth(::GetSystemMetrics(SM_CXFULLSCREEN)), m_nSortColumn(-1),
      m_bUseSharedFont(false), m_bSaveWidths(false), m_bCustomColors(false), m_bRowColors(false),
      m_bSortTint(false), m_bAscending(true), m_bLockWidths(false), m_clrText(kUnset), m_clrBack(kUnset),
      m_clrSortText(kUnset), m_clrSortBack(kUnset), m_listRowColors(10), m_pListCtrl(nullptr),
      m_bInitOnSubclass(true)
{
    ::InitializeCriticalSection(&m_csRowColors);
    // Custom colours are not set yet, so the sort colours are derived from the system colours
    // here.
    RefreshMetrics();
}

CZMListBase::~CZMListBase()
{
    ::DeleteCriticalSection(&m_csRowColors);
}

// Sort colours are recomputed only here, so call this after SetCustomColors or a system colour
// change. Otherwise the tint keeps its old base. For example, a white background 255,255,255 gives
// a sort background of 247,247,247.
void CZMListBase::RefreshMetrics()
{
    m_nMaxColumnWidth = ::GetSystemMetrics(SM_CXFULLSCREEN);
    COLORREF clrBack = GetBackColor();
    m_clrSortBack = RGB(ClampChannel(GetRValue(clrBack) - 8), ClampChannel(GetGValue(clrBack) - 8),
                        ClampChannel(GetBValue(clrBack) - 8));
    m_clrSortText = GetTextColor();
}

// Passing kUnset for either colour keeps the system colour for that one, because the getters test
// each field separately.
void CZMListBase::SetCustomColors(COLORREF clrText, COLORREF clrBack)
{
    m_bCustomColors = true;
    m_clrText = clrText;
    m_clrBack = clrBack;
}

COLORREF CZMListBase::GetTextColor() const
{
    return m_bCustomColors && m_clrText != kUnset ? m_clrText : ::GetSysColor(COLOR_WINDOWTEXT);
}

COLORREF CZMListBase::GetBackColor() const
{
    return m_bCustomColors && m_clrBack != kUnset ? m_clrBack : ::GetSysColor(COLOR_WINDOW);
}

// RefreshMetrics always fills both sort colours, so these fallbacks act only while a field is
// kUnset.
COLORREF CZMListBase::GetSortTextColor() const
{
    return m_clrSortText != kUnset ? m_clrSortText : GetTextColor();
}

COLORREF CZMListBase::GetSortBackColor() const
{
    return m_clrSortBack != kUnset ? m_clrSortBack : GetBackColor();
}

// ---------------------------------------------------------------- row colours

void CZMListBase::SetRowColor(int nRow, COLORREF clrText, COLORREF clrBack, bool bRedraw)
{
    {
        // The lock's scope closes before any window message is sent, so the lock is never held
        // while redrawing.
        CRowColorLock lock(m_csRowColors);
        ROWCOLOR* pRecord = FindRowColor(nRow);
        if (pRecord)
        {
            pRecord->clrText = clrText;
            pRecord->clrBack = clrBack;
        }
        else
        {
            // Initialiser order follows ROWCOLOR's members: row, background, then text. New
            // records go at the head, so the most recently added rows are found first.
            ROWCOLOR record = {nRow, clrBack, clrText};
            m_listRowColors.AddHead(record);
        }
    }
    if (!bRedraw || !m_pListCtrl || !m_pListCtrl->IsWindow())
        return;

    HWND hList = m_pListCtrl->GetSafeHwnd();
    int nTop = static_cast<int>(::SendMessageW(hList, LVM_GETTOPINDEX, 0, 0));
    int nPerPage = static_cast<int>(::SendMessageW(hList, LVM_GETCOUNTPERPAGE, 0, 0));
    // Only visible rows are repainted. Top 10 with 20 per page repaints rows 10 through 30,
    // including a partly shown last row.
    if (nRow < nTop || nRow > nTop + nPerPage)
        return;
    // Another thread only invalidates: making the window paint at once would
    // wait for the window's own thread while it may be waiting for us.
    UINT nFlags = RDW_INVALIDATE | RDW_ERASE;
    if (::GetWindowThreadProcessId(hList, nullptr) == ::GetCurrentThreadId())
        nFlags |= RDW_UPDATENOW;
    ::RedrawWindow(hList, nullptr, nullptr, nFlags);
}

// Linear search returning a pointer into m_listRowColors, so callers hold the lock while they use
// it, as SetRowColor and GetRowColor do.
CZMListBase::ROWCOLOR* CZMListBase::FindRowColor(int nRow)
{
    CRowColorLock lock(m_csRowColors);
    for (POSITION pos = m_listRowColors.GetHeadPosition(); pos;)
    {
        ROWCOLOR& record = m_listRowColors.GetNext(pos);
        if (record.nRow == nRow)
            return &record;
    }
    return nullptr;
}

// Copies the record while locked, giving the caller a snapshot. pRecord may be null to test only
// whether the row has colours.
bool CZMListBase::GetRowColor(int nRow, ROWCOLOR* pRecord)
{
    CRowColorLock lock(m_csRowColors);
    ROWCOLOR* pFound = FindRowColor(nRow);
    if (pFound && pRecord)
        *pRecord = *pFound;
    return pFound != nullptr;
}

// ---------------------------------------------------------------- styles

bool CZMListBase::IsReportView() const
{
    return m_pListCtrl && m_pListCtrl->IsWindow() && (m_pListCtrl->GetStyle() & LVS_TYPEMASK) == LVS_REPORT;
}

// The list view's header is its child window with control ID 0.
HWND CZMListBase::GetHeaderHwnd() const
{
    if (!m_pListCtrl || !m_pListCtrl->IsWindow())
        return nullptr;
    return ::GetDlgItem(m_pListCtrl->GetSafeHwnd(), 0);
}

// FromHandlePermanent only finds windows MFC has attached, so a header that was never subclassed
// gives null.
CZMHeaderCtrl* CZMListBase::GetZMHeader() const
{
    HWND hHeader = GetHeaderHwnd();
    CWnd* pWnd = hHeader ? CWnd::FromHandlePermanent(hHeader) : nullptr;
    return pWnd && pWnd->IsKindOf(RUNTIME_CLASS(CZMHeaderCtrl)) ? static_cast<CZMHeaderCtrl*>(pWnd) : nullptr;
}

// Adds bits without clearing any. The result is what LVM_SETEXTENDEDLISTVIEWSTYLE returns, the
// previous style.
DWORD CZMListBase::AddExtendedStyle(DWORD dwStyle)
{
    HWND hList = m_pListCtrl ? m_pListCtrl->GetSafeHwnd() : nullptr;
    DWORD dwCurrent = static_cast<DWORD>(::SendMessageW(hList, LVM_GETEXTENDEDLISTVIEWSTYLE, 0, 0));
    return static_cast<DWORD>(::SendMessageW(hList, LVM_SETEXTENDEDLISTVIEWSTYLE, 0, dwStyle | dwCurrent));
}

DWORD CZMListBase::GetExtendedStyle()
{
    HWND hList = m_pListCtrl ? m_pListCtrl->GetSafeHwnd() : nullptr;
    return static_cast<DWORD>(::SendMessageW(hList, LVM_GETEXTENDEDLISTVIEWSTYLE, 0, 0));
}

// Also returns FALSE when the new style equals the current one, e.g. removing and adding a bit
// that is already set.
BOOL CZMListBase::ModifyExtendedStyle(DWORD dwRemove, DWORD dwAdd)
{
    if (!m_pListCtrl)
        return FALSE;
    DWORD dwCurrent = GetExtendedStyle();
    DWORD dwNew = (dwCurrent & ~dwRemove) | dwAdd;
    if (dwNew == dwCurrent)
        return FALSE;
    m_pListCtrl->SendMessage(LVM_SETEXTENDEDLISTVIEWSTYLE, 0, dwNew);
    return TRUE;
}

// ---------------------------------------------------------------- columns

int CZMListBase::GetColumnCount()
{
    HWND hHeader = GetHeaderHwnd();
    if (!IsReportView() || !hHeader)
        return -1;
    return static_cast<int>(::SendMessageW(hHeader, HDM_GETITEMCOUNT, 0, 0));
}

// Appends at the end. A width of -1 copies the last column's width, or 0 when there are no
// columns. Returns the new index or -1.
int CZMListBase::AddColumn(LPCWSTR lpszHeading, int nWidth, int nFormat)
{
    HWND hHeader = GetHeaderHwnd();
    if (!IsReportView() || !hHeader)
        return -1;
    const int nCount = static_cast<int>(::SendMessageW(hHeader, HDM_GETITEMCOUNT, 0, 0));
    if (nWidth == -1)
    {
        HDITEMW item = {};
        item.mask = HDI_WIDTH;
        nWidth = nCount > 0 && ::SendMessageW(hHeader, HDM_GETITEMW, nCount - 1, reinterpret_cast<LPARAM>(&item))
            ? item.cxy : 0;
    }
    LVCOLUMNW column = {};
    column.mask = LVCF_FMT | LVCF_WIDTH | LVCF_TEXT | LVCF_SUBITEM;
    column.fmt = nFormat;
    column.cx = nWidth;
    column.pszText = const_cast<LPWSTR>(lpszHeading);
    column.iSubItem = nCount;
    return static_cast<int>(m_pListCtrl->SendMessage(LVM_INSERTCOLUMNW, nCount, reinterpret_cast<LPARAM>(&column)));
}

// Both arrays must hold nCount entries. On the first failure it stops, and columns already
// inserted remain.
BOOL CZMListBase::InsertColumnsFromArrays(int nCount, const int* pWidths, LPCWSTR* ppHeadings)
{
    for (int i = 0; i < nCount; i++)
    {
        if (m_pListCtrl->InsertColumn(i, ppHeadings[i], LVCFMT_LEFT, pWidths[i], i) == -1)
            return FALSE;
    }
    return TRUE;
}

// A string ID that fails to load gives an empty heading rather than failure.
BOOL CZMListBase::InsertColumnsFromStringIds(int nCount, const int* pWidths, const UINT* pIDs)
{
    for (int i = 0; i < nCount; i++)
    {
        CString strHeading;
        strHeading.LoadString(pIDs[i]);
        if (m_pListCtrl->InsertColumn(i, strHeading, LVCFMT_LEFT, pWidths[i], i) == -1)
            return FALSE;
    }
    return TRUE;
}

// Only nAscending == 1 counts as ascending in m_bAscending, but the raw value goes to the header.
// Without a CZMHeaderCtrl it returns the previous sort column.
int CZMListBase::SetSortIndicator(int nColumn, int nAscending)
{
    int nPrevious = m_nSortColumn;
    m_nSortColumn = nColumn;
    m_bAscending = nAscending == 1;
    CZMHeaderCtrl* pHeader = GetZMHeader();
    if (pHeader)
        return pHeader->SetSortImage(nColumn, nAscending);
    return nPrevious;
}

// Does no sorting here and reports success. OnNotify calls it after each sort-changing header
// click.
bool CZMListBase::SortList(int, bool)
{
    return true;
}

// Subclasses the header once. A second call fails because m_wndHeader already has a window.
BOOL CZMListBase::AttachFlatHeader(bool bBold)
{
    HWND hHeader = GetHeaderHwnd();
    if (!IsReportView() || !hHeader || m_wndHeader.GetSafeHwnd())
        return FALSE;
    if (!m_wndHeader.SubclassWindow(hHeader))
        return FALSE;
    m_wndHeader.UseBoldFont(bBold);
    return TRUE;
}

// nColumn is a display position, and a negative value sizes every position. Each width is the
// larger of the autosized content and the heading text plus 12, with 24 more for a sorted column
// that shows an arrow, then clamped to the min and max. E.g. text 60 and content 50 give 72, or 96
// when sorted.
BOOL CZMListBase::SizeColumnToHeaderText(int nColumn)
{
    HWND hHeader = GetHeaderHwnd();
    if (!hHeader)
        return FALSE;
    HWND hList = m_pListCtrl->GetSafeHwnd();
    ::SendMessageW(hList, WM_SETREDRAW, FALSE, 0);

    int nFirst = nColumn, nLast = nColumn;
    if (nColumn < 0)
    {
        nFirst = 0;
        // Outside report view GetColumnCount gives -1, so nLast is -2 and the loop does nothing.
        nLast = GetColumnCount() - 1;
    }
    CZMHeaderCtrl* pHeader = GetZMHeader();
    const bool bArrowRoom = pHeader && pHeader->IsKindOf(RUNTIME_CLASS(CZMFlatHeaderCtrl)) && pHeader->HasSortArrow();
    HFONT hFont = reinterpret_cast<HFONT>(::SendMessageW(hHeader, WM_GETFONT, 0, 0));

    // With reordered columns, the column shown at each position is measured
    // and sized as a whole: its contents, its heading and its width.
    for (int i = nFirst; i <= nLast; i++)
    {
        const int nAtPosition = static_cast<int>(::SendMessageW(hHeader, HDM_ORDERTOINDEX, i, 0));
        ::SendMessageW(hList, LVM_SETCOLUMNWIDTH, nAtPosition, MAKELPARAM(LVSCW_AUTOSIZE, 0));
        // The autosize just applied is read back as the width the contents need.
        const int nContent = static_cast<int>(::SendMessageW(hList, LVM_GETCOLUMNWIDTH, nAtPosition, 0));

        wchar_t szText[256] = {};
        LVCOLUMNW column = {};
        column.mask = LVCF_TEXT;
        column.pszText = szText;
        column.cchTextMax = 256;
        ::SendMessageW(hList, LVM_GETCOLUMNW, nAtPosition, reinterpret_cast<LPARAM>(&column));
        // Measures the heading on a screen DC with the header's font, restoring the old font
        // before the DC is released.
        HDC hDC = ::GetDC(nullptr);
        HGDIOBJ hOld = ::SelectObject(hDC, hFont);
        SIZE sz = {0, 0};
        ::GetTextExtentPoint32W(hDC, szText, lstrlenW(szText), &sz);
        ::SelectObject(hDC, hOld);
        ::ReleaseDC(nullptr, hDC);

        int nWidth = sz.cx + 12;
        if (bArrowRoom && nAtPosition == m_nSortColumn)
            nWidth += 24;
        if (nContent > nWidth)
            nWidth = nContent;
        if (m_nMinColumnWidth > nWidth)
            nWidth = m_nMinColumnWidth;
        if (nWidth > m_nMaxColumnWidth)
            nWidth = m_nMaxColumnWidth;
        ::SendMessageW(hList, LVM_SETCOLUMNWIDTH, nAtPosition, MAKELPARAM(nWidth, 0));
    }

    ::SendMessageW(hList, WM_SETREDRAW, TRUE, 0);
    return ::InvalidateRect(hList, nullptr, TRUE);
}

// ---------------------------------------------------------------- stored widths

void CZMListBase::RememberColumnWidths(LPCWSTR lpszSection, LPCWSTR lpszEntry, LPCWSTR lpszDefault)
{
    m_bSaveWidths = true;
    m_strSection = lpszSection ? lpszSection : L"Settings";
    m_strEntry = lpszEntry ? lpszEntry : L"Column Info";
    if (lpszDefault)
        m_strDefault = lpszDefault;
    LoadColumnWidths();
}

void CZMListBase::SaveColumnWidths()
{
    HWND hHeader = GetHeaderHwnd();
    if (!IsReportView() || !hHeader)
        return;
    const int nCount = static_cast<int>(::SendMessageW(hHeader, HDM_GETITEMCOUNT, 0, 0));
    CString strText;
    for (int i = 0; i < nCount; i++)
    {
        const int nColumn = static_cast<int>(::SendMessageW(hHeader, HDM_ORDERTOINDEX, i, 0));
        CString strWidth;
        // Each width is followed by a comma, so widths 100 and 50 in display order are stored as
        // "100,50,".
        strWidth.Format(L"%d,", static_cast<int>(m_pListCtrl->SendMessage(LVM_GETCOLUMNWIDTH, nColumn)));
        strText += strWidth;
    }
    CZMRegistryManager registry(HKEY_CURRENT_USER);
    registry.WriteProfileString(m_strSection, m_strEntry, strText);
}

// Reads the registry on every call. m_strDefault is used when the entry is missing, and the field
// is trimmed of spaces.
CString CZMListBase::GetStoredField(int n)
{
    CZMRegistryManager registry(HKEY_CURRENT_USER);
    CString strField = Field(registry.GetProfileString(m_strSection, m_strEntry, m_strDefault), n);
    strField.Trim();
    return strField;
}

int CZMListBase::GetStoredColumnWidth(int n)
{
    CString strField = GetStoredField(n);
    // An empty field gives 0, and wcstol also gives 0 for text that is not a number.
    return strField.IsEmpty() ? 0 : static_cast<int>(wcstol(strField, nullptr, 10));
}

void CZMListBase::RestoreColumnWidth(int nColumn)
{
    // The stored list is in display order: the column's own position picks its number.
    int nPosition = nColumn;
    HWND hHeader = GetHeaderHwnd();
    if (hHeader)
    {
        HDITEMW item = {};
        item.mask = HDI_ORDER;
        // HDI_ORDER returns the column's display position. If the query fails, the column index
        // itself is used as the position.
        if (::SendMessageW(hHeader, HDM_GETITEMW, nColumn, reinterpret_cast<LPARAM>(&item)))
            nPosition = item.iOrder;
    }
    // A missing or empty number (a first start) keeps the column's width.
    if (GetStoredField(nPosition).IsEmpty())
        return;
    // Only an empty field is skipped, so a stored "0" does set a zero width.
    const int nWidth = GetStoredColumnWidth(nPosition);
    m_pListCtrl->SendMessage(LVM_SETCOLUMNWIDTH, nColumn, MAKELPARAM(nWidth, 0));
}

// Walks display positions and restores the column shown at each, mirroring the order
// SaveColumnWidths writes.
void CZMListBase::LoadColumnWidths()
{
    HWND hHeader = GetHeaderHwnd();
    if (!IsReportView() || !hHeader)
        return;
    const int nCount = static_cast<int>(::SendMessageW(hHeader, HDM_GETITEMCOUNT, 0, 0));
    for (int i = 0; i < nCount; i++)
        RestoreColumnWidth(static_cast<int>(::SendMessageW(hHeader, HDM_ORDERTOINDEX, i, 0)));
}

// ---------------------------------------------------------------- rows

int CZMListBase::HitTestCell(POINT pt, int* pnColumn)
{
    // Outside report view the plain HitTest row is returned with column 0.
    int nRow = m_pListCtrl->HitTest(pt);
    if (pnColumn)
        *pnColumn = 0;
    if (!IsReportView())
        return nRow;

    HWND hHeader = GetHeaderHwnd();
    if (!hHeader)
        return -1;
    HWND hList = m_pListCtrl->GetSafeHwnd();
    const int nTop = static_cast<int>(::SendMessageW(hList, LVM_GETTOPINDEX, 0, 0));
    // The last visible row is clamped to the last item. With no items nLastRow is -1 and the loop
    // does not run.
    int nLastRow = nTop + static_cast<int>(::SendMessageW(hList, LVM_GETCOUNTPERPAGE, 0, 0));
    const int nRows = static_cast<int>(::SendMessageW(hList, LVM_GETITEMCOUNT, 0, 0));
    if (nLastRow > nRows - 1)
        nLastRow = nRows - 1;
    const int nColumns = static_cast<int>(::SendMessageW(hHeader, HDM_GETITEMCOUNT, 0, 0));

    for (int nItem = nTop; nItem <= nLastRow; nItem++)
    {
        RECT rc = {};
        // LVM_GETITEMRECT reads the wanted rectangle kind from rc.left on input.
        rc.left = LVIR_BOUNDS;
        if (!::SendMessageW(hList, LVM_GETITEMRECT, nItem, reinterpret_cast<LPARAM>(&rc)) || !::PtInRect(&rc, pt))
            continue;
        int nLeft = rc.left;
        // Adds column widths in display order from the row's left edge. *pnColumn receives the
        // display position, not the column index. A point on a shared edge matches the earlier
        // column.
        for (int nPos = 0; nPos < nColumns; nPos++)
        {
            const int nColumn = static_cast<int>(::SendMessageW(hHeader, HDM_ORDERTOINDEX, nPos, 0));
            const int nWidth = static_cast<int>(::SendMessageW(hList, LVM_GETCOLUMNWIDTH, nColumn, 0));
            if (nLeft <= pt.x && pt.x <= nLeft + nWidth)
            {
                if (pnColumn)
                    *pnColumn = nPos;
                return nItem;
            }
            nLeft += nWidth;
        }
    }
    return -1;
}

// Copies text, image and lParam, then sub-item texts, into a new row at nTo. Returns the source's
// index after the insertion: from 5 to 2 returns 6, and from 2 to 5 returns 2. Texts are limited
// to 255 characters.
int CZMListBase::CopyRow(int nFrom, int nTo)
{
    if (nFrom == nTo || nFrom < 0 || nTo < 0)
        return -1;
    HWND hList = m_pListCtrl->GetSafeHwnd();
    wchar_t szText[256] = {};
    LVITEMW item = {};
    item.mask = LVIF_TEXT | LVIF_IMAGE | LVIF_PARAM;
    item.iItem = nFrom;
    item.pszText = szText;
    item.cchTextMax = 256;
    if (!::SendMessageW(hList, LVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item)))
        return -1;
    item.iItem = nTo;
    // The copy must exist before anyone may delete the source. A row past the
    // end is appended, so the sub-items go where the list really put it.
    const int nNew = static_cast<int>(::SendMessageW(hList, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item)));
    if (nNew == -1)
        return -1;
    if (nNew <= nFrom)
        nFrom++;

    // Outside report view this is -1, so no sub-items are copied.
    const int nColumns = GetColumnCount();
    for (int nSub = 1; nSub < nColumns; nSub++)
    {
        wchar_t szSub[256] = {};
        LVITEMW sub = {};
        sub.iSubItem = nSub;
        sub.pszText = szSub;
        sub.cchTextMax = 256;
        ::SendMessageW(hList, LVM_GETITEMTEXTW, nFrom, reinterpret_cast<LPARAM>(&sub));
        // Empty sub-items are skipped because the new row starts with them blank.
        if (szSub[0])
        {
            sub.pszText = szSub;
            ::SendMessageW(hList, LVM_SETITEMTEXTW, nNew, reinterpret_cast<LPARAM>(&sub));
        }
    }
    return nFrom;
}

// Copies, then deletes the shifted source. Moving 5 to 2 leaves the row at 2, while moving 2 to 5
// leaves it at 4, since the deletion shifts it up.
BOOL CZMListBase::MoveRow(int nFrom, int nTo)
{
    if (nFrom == nTo || nFrom < 0 || nTo < 0)
        return FALSE;
    int nSource = CopyRow(nFrom, nTo);
    if (nSource < 0)
        return FALSE;
    return static_cast<BOOL>(m_pListCtrl->SendMessage(LVM_DELETEITEM, nSource));
}

// ---------------------------------------------------------------- window

BOOL CZMListBase::InitializeList()
{
    // With m_bUseSharedFont, applies the font held by GetAuxData and asks for a redraw.
    if (!m_pListCtrl || !m_pListCtrl->IsWindow())
        return FALSE;
    if (m_bUseSharedFont)
    {
        HGDIOBJ hFont = GetAuxData()->font.GetSafeHandle();
        m_pListCtrl->SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(hFont), TRUE);
    }
    return TRUE;
}

BOOL CZMListBase::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    NMHDR* pHdr = reinterpret_cast<NMHDR*>(lParam);
    HWND hHeader = GetHeaderHwnd();
    // Only notifications from this list's header are examined. All others go straight to
    // BaseOnNotify.
    if (pHdr && hHeader && pHdr->hwndFrom == hHeader)
    {
        NMHEADERW* pHeader = reinterpret_cast<NMHEADERW*>(lParam);
        switch (pHdr->code)
        {
        case HDN_ITEMCHANGINGA:
        case HDN_ITEMCHANGINGW:
        case HDN_ENDTRACKW:
            // Widths below m_nMinColumnWidth are raised to it while a column changes or after
            // dragging.
            if (pHeader->pitem && (pHeader->pitem->mask & HDI_WIDTH) && pHeader->pitem->cxy < m_nMinColumnWidth)
                pHeader->pitem->cxy = m_nMinColumnWidth;
            break;
        case HDN_BEGINTRACKA:
        case HDN_BEGINTRACKW:
        case HDN_DIVIDERDBLCLICKA:
        case HDN_DIVIDERDBLCLICKW:
            // When widths are locked, returning 1 cancels divider dragging and double-click
            // sizing, and the base handler is not called.
            if (m_bLockWidths)
            {
                *pResult = 1;
                return TRUE;
            }
            break;
        // Clicks change sorting only with a flat header. Left clicking the sorted column toggles
        // the direction, and a new column starts ascending. A right click takes the header's own
        // direction, and other buttons change nothing.
        case HDN_ITEMCLICKA:
        case HDN_ITEMCLICKW:
        {
            CWnd* pWnd = CWnd::FromHandlePermanent(hHeader);
            if (pWnd && pWnd->IsKindOf(RUNTIME_CLASS(CZMFlatHeaderCtrl)))
            {
                CZMHeaderCtrl* pZMHeader = static_cast<CZMHeaderCtrl*>(pWnd);
                bool bChanged = true;
                if (pHeader->iButton == 0)
                    m_bAscending = pHeader->iItem != m_nSortColumn ? true : !m_bAscending;
                else if (pHeader->iButton == 1)
                    m_bAscending = pZMHeader->m_bAscending != 0;
                else
                    bChanged = false;
                if (bChanged)
                {
                    m_nSortColumn = pHeader->iItem;
                    pZMHeader->SetSortImage(m_nSortColumn, m_bAscending);
                    SortList(m_nSortColumn, m_bAscending);
                }
            }
            break;
        }
        }
    }
    return BaseOnNotify(wParam, lParam, pResult);
}

// Priority runs: disabled window, per-row colours for unselected rows, sort tint, custom colours,
// then system colours. A row colour in the sort column is blended half and half with the sort
// background, so 255,200,200 with 247,247,247 gives 251,223,223.
void CZMListBase::ColorCell(NMLVCUSTOMDRAW* pDraw)
{
    HWND hList = m_pListCtrl->GetSafeHwnd();
    const int nRow = static_cast<int>(pDraw->nmcd.dwItemSpec);
    ROWCOLOR record;
    const bool bRecord = GetRowColor(nRow, &record);
    const bool bSortCell = m_bSortTint && pDraw->iSubItem == m_nSortColumn;
    // Selected rows skip their row colours and fall through to the later cases.
    const bool bRowCell = m_bRowColors && bRecord
        && !(::SendMessageW(hList, LVM_GETITEMSTATE, nRow, LVIS_SELECTED) & LVIS_SELECTED);

    if (!::IsWindowEnabled(hList))
    {
        pDraw->clrText = ::GetSysColor(COLOR_WINDOWTEXT);
        pDraw->clrTextBk = ::GetSysColor(COLOR_BTNFACE);
    }
    else if (bRowCell)
    {
        pDraw->clrText = record.clrText;
        pDraw->clrTextBk = bSortCell ? BlendColors(record.clrBack, GetSortBackColor(), 50) : record.clrBack;
    }
    else if (bSortCell)
    {
        pDraw->clrText = GetSortTextColor();
        pDraw->clrTextBk = GetSortBackColor();
    }
    else if (m_bCustomColors)
    {
        pDraw->clrText = GetTextColor();
        pDraw->clrTextBk = GetBackColor();
    }
    else
    {
        pDraw->clrText = ::GetSysColor(COLOR_WINDOWTEXT);
        pDraw->clrTextBk = ::GetSysColor(COLOR_WINDOW);
    }
}
