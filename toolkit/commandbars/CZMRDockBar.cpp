/*
 * Keeps the docked tool bars of one side of the frame in m_arrBars, a list whose null entries end
 * rows and whose entry 0 is a null that no method removes. DockCommandBar, RemoveCommandBar and
 * RestoreRows edit the list, and each then asks the bar manager for a frame layout. That layout
 * reaches OnSizeParent through WM_SIZEPARENT, and OnSizeParent calls CalcDockLayout.
 * CalcDockLayout walks the rows and hands each to CZMRDockRowLayout, which splits it into lines
 * that fit the length. No window moves until every place is known. Painting and the context menu
 * are left to the bar manager's paint manager and menu code.
 */
#include "CZMRDockBar.h"
#include "ZMRMakeRoom.h"
#include "ZMRRunInSystemCallback.h"
#include "CZMRDockContext.h"
#include "CZMRDockRowLayout.h"
#include "CZMRToolBar.h"
#include "CZMRBarManager.h"
#include "CZMRPaintManager.h"
#include "CZMRDrawHelpers.h"
#include <algorithm>
#include <new>
#include <vector>

IMPLEMENT_DYNCREATE(CZMRDockBar, CWnd)

BEGIN_MESSAGE_MAP(CZMRDockBar, CWnd)
    ON_MESSAGE(WM_SIZEPARENT, OnSizeParent)
    ON_WM_PAINT()
    ON_MESSAGE(WM_PRINTCLIENT, OnPrintClient)
    ON_MESSAGE(WM_ERASEBKGND, OnEraseBkgnd)
    ON_WM_RBUTTONDOWN()
    ON_WM_NCHITTEST()
END_MESSAGE_MAP()

namespace
{
// Bits of a tool bar's "Flags" the dock bar reads.
const DWORD FlagHideWrap = 0x20;
// Bars with this bit get LM_STRETCH and, through IsolateStretchedBars, a row of their own.
const DWORD FlagStretched = 0x40;
// Tells the row layout that the bar fills its row, and adds LM_STRETCH when the bar's layout is
// committed.
const DWORD FlagFillRow = 0x100000;
}

CZMRDockBar::CZMRDockBar() : m_dwStyle(0), m_pBarManager(nullptr)
{
    // The leading null is the row end before the first row; FindInsertIndex and RemoveCommandBar
    // count on it being at index 0.
    m_arrBars.Add(nullptr);
    // Registers the window class that Create passes to CreateEx.
    CZMRDrawHelpers::RegisterWndClass(AfxGetInstanceHandle(), L"ZMRDockBar", 0);
}

CZMRDockBar::~CZMRDockBar()
{
    // A dock bar whose window is still alive when it is deleted destroys the window, so no window
    // outlives its CWnd object.
    if (GetSafeHwnd())
        DestroyWindow();
}

BOOL CZMRDockBar::Create(CWnd* pParent, DWORD dwAlignStyle, UINT nID)
{
    // GetPosition reads the side from this stored style, not from the window's style.
    m_dwStyle = dwAlignStyle;
    return CreateEx(0, L"ZMRDockBar", nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | dwAlignStyle,
                    CRect(0, 0, 0, 0), pParent, nID);
}

int CZMRDockBar::GetPosition() const
{
    // Top is tested first, then bottom, then left: a style with bits of several sides gets the
    // first match, and a style with none of them counts as right (3).
    if (m_dwStyle & (CBRS_ALIGN_TOP | 0x800))
        return 0;
    if (m_dwStyle & (CBRS_ALIGN_BOTTOM | 0x200))
        return 1;
    if (m_dwStyle & (CBRS_ALIGN_LEFT | 0x400))
        return 2;
    return 3;
}

void CZMRDockBar::CheckIndex(INT_PTR nIndex) const
{
    // An index outside the list throws a CInvalidArgException, which GetArrayAt passes on to its
    // caller.
    if (nIndex < 0 || nIndex >= m_arrBars.GetSize())
        AfxThrowInvalidArgException();
}

CZMRToolBar* CZMRDockBar::GetArrayAt(int nIndex) const
{
    CheckIndex(nIndex);
    return m_arrBars[nIndex];
}

int CZMRDockBar::FindBar(CZMRToolBar* pBar, int nSkip) const
{
    for (INT_PTR i = 0; i < m_arrBars.GetSize(); i++)
    {
        // nSkip lets a caller find a second entry of the same bar, as DockCommandBar does while a
        // bar briefly sits in the list twice.
        if (i != nSkip && m_arrBars[i] == pBar)
            return int(i);
    }
    return -1;
}

int CZMRDockBar::GetDockedCount() const
{
    int nCount = 0;
    for (INT_PTR i = 0; i < m_arrBars.GetSize(); i++)
        nCount += m_arrBars[i] != nullptr;
    return nCount;
}

// ---------------------------------------------------------------- docking and removing

void CZMRDockBar::DockCommandBar(CZMRToolBar* pBar, LPCRECT lpRect)
{
    // A bar already here is left alone when no rectangle is given or when its window already has
    // that rectangle; a bar here without a window moves only when a rectangle is given.
    const BOOL bHere = FindBar(pBar) != -1;
    if (bHere && pBar->GetSafeHwnd())
    {
        CRect rcWindow;
        pBar->GetWindowRect(&rcWindow);
        if (!lpRect || ::EqualRect(lpRect, &rcWindow))
            return;
    }
    else if (bHere && !lpRect)
        return;

    // The bar and a row end go in together or not at all: a bar the list
    // named without being docked here would be placed by no layout.
    ZMRMakeRoom(m_arrBars, 2);
    CZMRDockContext* pContext = pBar->GetDockContext();
    int nInserted;
    if (lpRect)
    {
        CRect rc(lpRect);
        // The drop rectangle is kept in client coordinates. Its centre picks the row, and
        // SetDockedRect keeps it so that LayoutRowWithOverflow can use its left or top as the
        // bar's wished place along the row.
        ScreenToClient(&rc);
        const CPoint centre = rc.CenterPoint();
        nInserted = FindInsertIndex(pBar, centre.x, centre.y);
        if (pContext)
            pContext->SetDockedRect(rc);
    }
    else
    {
        // With no rectangle the bar opens a new last row after the list's final row end.
        m_arrBars.Add(pBar);
        m_arrBars.Add(nullptr);
        nInserted = int(m_arrBars.GetSize()) - 2;
        // The empty docked rectangle gives the row layout a wished place of 0 along the row.
        if (pContext)
            pContext->SetDockedRect(CRect());
    }

    // The bar is reparented only when both windows exist; a bar without a window gets only its
    // list entry.
    if (GetSafeHwnd() && pBar->GetSafeHwnd() && pBar->GetParent() != this)
        pBar->SetParent(this);

    // A bar already here now sits in the list twice: the old entry goes, and passing nInserted
    // keeps the new one. A bar from another dock bar is taken out there.
    if (bHere)
        RemoveCommandBar(pBar, nInserted);
    else if (CZMRDockBar* pPrevious = pBar->GetDockBar(); pPrevious && pPrevious != this)
        pPrevious->RemoveCommandBar(pBar);
    // This must come after the removal, because RemoveCommandBar clears the bar's dock bar.
    pBar->SetDockBar(this);
    IsolateStretchedBars();
    if (m_pBarManager)
        m_pBarManager->RecalcFrameLayout(TRUE);
}

int CZMRDockBar::FindInsertIndex(CZMRToolBar* pBar, int cx, int cy)
{
    // The across coordinate picks the row: y in a horizontal dock bar, x in a vertical one. The
    // bar always goes in at the start of a row; its place along the row comes later, from its
    // docked rectangle.
    const BOOL bHorz = IsHorizontal();
    const int nCentre = bHorz ? cy : cx;
    // When a ribbon is docked anywhere here, row 0 stays its own and no dropped bar joins it.
    BOOL bRibbonHere = FALSE;
    for (INT_PTR i = 0; i < m_arrBars.GetSize(); i++)
        bRibbonHere |= m_arrBars[i] && m_arrBars[i]->IsRibbonBar();

    // Rows one after the other across the dock bar; a row reaches as far as
    // its farthest visible bar.
    int nPreviousEdge = 0;
    int nRow = 0;
    INT_PTR nRowEnd = 0;   // the row end before the row
    // Stops once the row end reached is the last entry of the list.
    while (nRowEnd < m_arrBars.GetSize() - 1)
    {
        int nFarEdge = nPreviousEdge;
        INT_PTR i = nRowEnd + 1;
        for (; i < m_arrBars.GetSize() && m_arrBars[i]; i++)
        {
            CZMRToolBar* pRowBar = m_arrBars[i];
            // Hidden bars and bars without a window do not move the row's far edge, so a row made
            // only of them reaches no farther than the previous row.
            if (!pRowBar->GetSafeHwnd() || !pRowBar->IsVisible())
                continue;
            CRect rc;
            pRowBar->GetWindowRect(&rc);
            ScreenToClient(&rc);
            nFarEdge = std::max<int>(nFarEdge, bHorz ? rc.bottom : rc.right);
        }
        // Example, horizontal, with rows reaching 26 and 52: a centre y of 40 passes row 0 and
        // lands at the start of row 1. A centre of 26 equals row 1's previous edge, so the bar
        // gets a row of its own before row 1. A centre of 60 passes both rows and falls through to
        // a new last row.
        if (nFarEdge > nCentre && !(nRow == 0 && bRibbonHere))
        {
            const int nIndex = int(nRowEnd) + 1;
            // Right on the border between two rows: a row of its own.
            if (nCentre == nPreviousEdge)
                m_arrBars.InsertAt(nIndex, static_cast<CZMRToolBar*>(nullptr));
            // The null went in first at the same index, so the list now reads row end, bar, null,
            // then the old row.
            m_arrBars.InsertAt(nIndex, pBar);
            return nIndex;
        }
        nPreviousEdge = nFarEdge;
        nRowEnd = i;
        nRow++;
    }
    // A centre beyond every row, or a list with no rows, gives a new last row with its own row
    // end.
    m_arrBars.Add(pBar);
    m_arrBars.Add(nullptr);
    return int(m_arrBars.GetSize()) - 2;
}

void CZMRDockBar::IsolateStretchedBars()
{
    // Starts at 1 because entry 0 is the leading row end.
    for (INT_PTR i = 1; i < m_arrBars.GetSize(); i++)
    {
        CZMRToolBar* pBar = m_arrBars[i];
        if (!pBar || !(pBar->GetFlags() & FlagStretched))
            continue;
        // Example: null, A, S, B, null with S stretched becomes null, A, null, S, null, B, null;
        // the i++ keeps i on S after the first insertion.
        if (m_arrBars[i - 1] != nullptr)
            m_arrBars.InsertAt(i++, static_cast<CZMRToolBar*>(nullptr));
        if (i + 1 < m_arrBars.GetSize() && m_arrBars[i + 1] != nullptr)
            m_arrBars.InsertAt(i + 1, static_cast<CZMRToolBar*>(nullptr));
    }
}

BOOL CZMRDockBar::RemoveCommandBar(CZMRToolBar* pBar, int nSpare)
{
    // Entry 0 is the leading row end, never a bar, so only an index above 0 counts as found.
    const int nIndex = FindBar(pBar, nSpare);
    if (nIndex <= 0)
        return FALSE;
    // Example: removing A from null, A, null, B, null leaves null, null, B, null; entries 0 and 1
    // are then both null, so entry 1 goes too, giving null, B, null.
    m_arrBars.RemoveAt(nIndex);
    // An emptied row loses one of its two row ends.
    if (nIndex < m_arrBars.GetSize() && m_arrBars[nIndex - 1] == nullptr && m_arrBars[nIndex] == nullptr)
        m_arrBars.RemoveAt(nIndex);
    // The bar no longer names any dock bar; DockCommandBar sets it again when it is moving the
    // bar.
    pBar->SetDockBar(nullptr);
    if (m_pBarManager)
        m_pBarManager->RecalcFrameLayout(TRUE);
    return TRUE;
}

void CZMRDockBar::RestoreRows(const std::vector<CZMRToolBar*>& rows)
{
    // The room for the rows and their ends is taken before the old rows go:
    // a list that cannot grow keeps them, and the rows are added below
    // without asking for memory.
    ZMRMakeRoom(m_arrBars, INT_PTR(rows.size()) + 2 - m_arrBars.GetSize());
    // Every bar of the old layout is detached first; a bar that also appears in rows gets this
    // dock bar back below.
    for (INT_PTR i = 0; i < m_arrBars.GetSize(); i++)
    {
        if (m_arrBars[i])
            m_arrBars[i]->SetDockBar(nullptr);
    }
    m_arrBars.RemoveAt(0, m_arrBars.GetSize());
    m_arrBars.Add(nullptr);
    for (CZMRToolBar* pBar : rows)
    {
        // Empty rows are dropped.
        if (!pBar && m_arrBars[m_arrBars.GetSize() - 1] == nullptr)
            continue;
        m_arrBars.Add(pBar);
        if (!pBar)
            continue;
        if (GetSafeHwnd() && pBar->GetSafeHwnd() && pBar->GetParent() != this)
            pBar->SetParent(this);
        pBar->SetDockBar(this);
    }
    // A last row without a row end gets one, so the list ends in a null after RestoreRows.
    if (m_arrBars[m_arrBars.GetSize() - 1] != nullptr)
        m_arrBars.Add(nullptr);
    IsolateStretchedBars();
    if (m_pBarManager)
        m_pBarManager->RecalcFrameLayout(TRUE);
}

// ---------------------------------------------------------------- layout

DWORD CZMRDockBar::GetLayoutFlags(BOOL bHorz, CZMRToolBar* pBar) const
{
    // Horizontal dock bars start from LM_HORZ | LM_HORZDOCK and vertical ones from LM_VERTDOCK;
    // the bar's own flags then add stretch and hide-wrap.
    DWORD dwFlags = bHorz ? (LM_HORZ | LM_HORZDOCK) : LM_VERTDOCK;
    const DWORD dwBarFlags = pBar->GetFlags();
    if (dwBarFlags & FlagStretched)
        dwFlags |= LM_STRETCH;
    // While the user customizes bars from a dialog every control shows.
    const BOOL bCustomizing = m_pBarManager && m_pBarManager->IsCustomizeMode() && !m_pBarManager->GetCustomizeOwner();
    // A customize session that has an owner keeps hide-wrap.
    if ((dwBarFlags & FlagHideWrap) && !bCustomizing)
        dwFlags |= zmrLayoutHideWrap;
    return dwFlags;
}

LRESULT CZMRDockBar::OnSizeParent(WPARAM /*wParam*/, LPARAM lParam)
{
    auto* pLayout = reinterpret_cast<AFX_SIZEPARENTPARAMS*>(lParam);
    // A hidden dock bar takes no room and leaves the layout parameters unchanged.
    if (!pLayout || !(GetStyle() & WS_VISIBLE))
        return 0;
    const BOOL bHorz = IsHorizontal();
    DWORD dwFlags = pLayout->bStretch ? LM_STRETCH : 0;
    // When both of these stored style bits are set, the bars get a horizontal layout at their most
    // recently used width instead of the docked flags.
    if ((m_dwStyle & 1) && (m_dwStyle & 4))
        dwFlags |= LM_HORZ | LM_MRUWIDTH;
    else
        dwFlags |= bHorz ? (LM_HORZ | LM_HORZDOCK) : LM_VERTDOCK;

    const CRect rcFree(pLayout->rect);
    // The rows may use the free rectangle's width for top and bottom dock bars, and its height for
    // left and right ones.
    const int nLength = bHorz ? rcFree.Width() : rcFree.Height();
    CSize sz;
    // Memory running out leaves the bars where they were and the dock bar
    // its room: the frame's layout goes on around it, and no message box
    // comes up in the middle of it.
    try
    {
        sz = CalcDockLayout(nLength, dwFlags, pLayout);
    }
    catch (CMemoryException* e)
    {
        e->Delete();
        sz = CurrentSize();
    }
    catch (const std::bad_alloc&)
    {
        sz = CurrentSize();
    }
    // The size never exceeds the free rectangle; this also clips the 0x7FFF that a stretched
    // layout starts from.
    sz.cx = std::min<int>(sz.cx, rcFree.Width());
    sz.cy = std::min<int>(sz.cy, rcFree.Height());

    CRect rc;
    // Each side takes its strip from the matching edge of the free rectangle and shrinks that
    // rectangle. Example: a top dock bar given (800, 52) in a free rectangle at (0, 0) sits at (0,
    // 0, 800, 52), and the free rectangle's top moves to 52.
    switch (GetPosition())
    {
    case 0:
        rc = CRect(rcFree.left, rcFree.top, rcFree.left + sz.cx, rcFree.top + sz.cy);
        pLayout->rect.top += sz.cy;
        break;
    case 1:
        rc = CRect(rcFree.left, rcFree.bottom - sz.cy, rcFree.left + sz.cx, rcFree.bottom);
        pLayout->rect.bottom -= sz.cy;
        break;
    case 2:
        rc = CRect(rcFree.left, rcFree.top, rcFree.left + sz.cx, rcFree.top + sz.cy);
        pLayout->rect.left += sz.cx;
        break;
    default:
        rc = CRect(rcFree.right - sz.cx, rcFree.top, rcFree.right, rcFree.top + sz.cy);
        pLayout->rect.right -= sz.cx;
        break;
    }
    // Horizontal dock bars add up in height and the widest sets the total width; vertical ones do
    // the reverse.
    if (bHorz)
    {
        pLayout->sizeTotal.cy += sz.cy;
        pLayout->sizeTotal.cx = std::max<int>(pLayout->sizeTotal.cx, sz.cx);
    }
    else
    {
        pLayout->sizeTotal.cx += sz.cx;
        pLayout->sizeTotal.cy = std::max<int>(pLayout->sizeTotal.cy, sz.cy);
    }
    // Only a pass with deferred positioning moves the window; a measuring pass just reports the
    // size.
    if (pLayout->hDWP)
        AfxRepositionWindow(pLayout, m_hWnd, &rc);
    Invalidate(FALSE);
    return 0;
}

CSize CZMRDockBar::CalcDockLayout(int nLength, DWORD dwFlags, AFX_SIZEPARENTPARAMS* pLayout)
{
    // The orientation is read from LM_HORZ in dwFlags, which OnSizeParent sets for top and bottom
    // dock bars and in its most-recent-width case.
    const BOOL bHorz = (dwFlags & LM_HORZ) != 0;
    CSize sz(0, 0);
    if (dwFlags & LM_STRETCH)
        sz = bHorz ? CSize(0x7FFF, 0) : CSize(0, 0x7FFF);

    // Every place is found before any bar moves: a layout that runs out of
    // memory moves none.
    const BOOL bCommit = pLayout && pLayout->hDWP;
    std::vector<CMove> moves;
    int nOffset = 0;
    CArray<CZMRToolBar*, CZMRToolBar*> row;
    // A row is laid out at its null end, or at the last entry when the list ends in a bar. Hidden
    // bars are not passed on, and a row with no visible bar adds no thickness.
    for (INT_PTR i = 1; i < m_arrBars.GetSize(); i++)
    {
        CZMRToolBar* pBar = m_arrBars[i];
        if (pBar)
        {
            if (pBar->IsVisible())
                row.Add(pBar);
            if (i + 1 < m_arrBars.GetSize())
                continue;
        }
        if (row.GetSize() > 0)
        {
            // nOffset grows by each row's full thickness, overflow lines included, so the next row
            // starts past it.
            nOffset += LayoutRowWithOverflow(row, nOffset, nLength, bHorz, bCommit ? &moves : nullptr);
            row.RemoveAll();
        }
        // Only the across side of sz is set here; the length side stays at 0x7FFF with LM_STRETCH
        // and at 0 without it.
        if (bHorz)
            sz.cy = std::max<int>(sz.cy, nOffset);
        else
            sz.cx = std::max<int>(sz.cx, nOffset);
    }
    if (!moves.empty())
    {
        // One deferred batch moves all the bars together. If BeginDeferWindowPos or DeferWindowPos
        // fails, hDWP becomes null, and the remaining bars are only invalidated.
        HDWP hDWP = ::BeginDeferWindowPos(int(moves.size()));
        for (const CMove& move : moves)
        {
            if (hDWP)
                hDWP = ::DeferWindowPos(hDWP, move.pBar->GetSafeHwnd(), nullptr, move.rc.left, move.rc.top,
                                        move.rc.Width(), move.rc.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
            move.pBar->Invalidate(FALSE);
        }
        if (hDWP)
            ::EndDeferWindowPos(hDWP);
    }
    return sz;
}

CSize CZMRDockBar::CurrentSize() const
{
    CRect rc;
    // This is the fallback when the layout runs out of memory: the dock bar reports the size it
    // already has, so the frame gives it the same room again.
    GetWindowRect(&rc);
    return rc.Size();
}

int CZMRDockBar::LayoutRowWithOverflow(const CArray<CZMRToolBar*, CZMRToolBar*>& bars, int nOffset, int nLength,
                                       BOOL bHorz, std::vector<CMove>* pMoves)
{
    // The row layout works along x: a vertical dock bar swaps the axes.
    auto swap = [bHorz](CSize sz) { return bHorz ? sz : CSize(sz.cy, sz.cx); };
    std::vector<CZMRDockRowLayout::CBar> rowBars;
    for (INT_PTR i = 0; i < bars.GetSize(); i++)
    {
        CZMRToolBar* pBar = bars[i];
        const DWORD dwFlags = GetLayoutFlags(bHorz, pBar);
        CZMRDockRowLayout::CBar bar;
        // The row layout calls fnSize with a length along its x axis; for a vertical dock bar the
        // bar's size comes back with the axes swapped.
        bar.fnSize = [pBar, dwFlags, swap](int nBarLength) { return swap(pBar->CalcFixedLayout(nBarLength, dwFlags)); };
        if (CZMRDockContext* pContext = pBar->GetDockContext())
            bar.nWished = bHorz ? pContext->GetDockedRect().left : pContext->GetDockedRect().top;
        bar.bHideWrap = (dwFlags & zmrLayoutHideWrap) != 0;
        bar.bFill = (pBar->GetFlags() & FlagFillRow) != 0;
        rowBars.push_back(bar);
    }

    int nThickness = 0;
    // The row layout returns one CRow for each line the bars fill. Each CRow holds the indexes of
    // its bars into rowBars, their places, and the line's thickness.
    for (const CZMRDockRowLayout::CRow& row : CZMRDockRowLayout::LayoutRowWithOverflow(rowBars, nLength))
    {
        if (pMoves)
        {
            for (size_t j = 0; j < row.bars.size(); j++)
            {
                CZMRToolBar* pBar = bars[row.bars[j]];
                const CZMRDockRowLayout::CPlace& place = row.places[j];
                DWORD dwFlags = GetLayoutFlags(bHorz, pBar) | LM_COMMIT;
                if (rowBars[row.bars[j]].bFill)
                    dwFlags |= LM_STRETCH;
                // The committed layout gets the place's length and the line's thickness; its
                // result is already in window axes, so it is not swapped back.
                const CSize szBar = pBar->CalcFixedLayout(place.nLength, dwFlags, row.nThickness);
                // Lines stack from the row's offset. Example: in a row starting at 30 whose first
                // line is 26 thick, the second line sits at 56.
                const int nAcross = nOffset + nThickness;
                const CRect rc = bHorz ? CRect(CPoint(place.nLeft, nAcross), szBar)
                                       : CRect(CPoint(nAcross, place.nLeft), szBar);
                if (CZMRDockContext* pContext = pBar->GetDockContext())
                    pContext->SetLastSide(GetPosition());
                CRect rcWindow;
                pBar->GetWindowRect(&rcWindow);
                ScreenToClient(&rcWindow);
                // Bars already in place are left out of the moves.
                if (rcWindow != rc)
                    pMoves->push_back({pBar, rc});
            }
        }
        nThickness += row.nThickness;
    }
    // The sum of the lines' thicknesses is the row's full thickness across the dock bar.
    return nThickness;
}

// ---------------------------------------------------------------- window

void CZMRDockBar::OnPaint()
{
    // As in the layout: memory running out leaves the background as it was,
    // and no message box comes up for a paint.
    ZMRRunInSystemCallback([&] {
        CPaintDC dc(this);
        // Without a bar manager, the global paint manager paints.
        CZMRPaintManager* pPaintManager =
            m_pBarManager ? m_pBarManager->GetPaintManager() : CZMRBarManager::GetGlobalPaintManager();
        pPaintManager->PaintDockBackground(&dc, this);
    });
}

LRESULT CZMRDockBar::OnPrintClient(WPARAM wParam, LPARAM /*lParam*/)
{
    // As for WM_PAINT: a picture the system asks for brings up no message box.
    ZMRRunInSystemCallback([&] {
        // wParam carries the device context the system wants drawn into; CDC::FromHandle wraps it
        // without taking ownership.
        CDC* pDC = CDC::FromHandle(reinterpret_cast<HDC>(wParam));
        CZMRPaintManager* pPaintManager =
            m_pBarManager ? m_pBarManager->GetPaintManager() : CZMRBarManager::GetGlobalPaintManager();
        pPaintManager->PaintDockBackground(pDC, this);
    });
    return 0;
}

LRESULT CZMRDockBar::OnEraseBkgnd(WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    return TRUE;
}

void CZMRDockBar::OnRButtonDown(UINT /*nFlags*/, CPoint point)
{
    if (!m_pBarManager)
        return;
    // The point is converted to screen coordinates before it goes to the manager's tool bar
    // context menu.
    ClientToScreen(&point);
    m_pBarManager->ShowToolBarContextMenu(point, nullptr);
}

LRESULT CZMRDockBar::OnNcHitTest(CPoint point)
{
    // The ribbon draws into the frame's caption: the top dock bar lets the
    // frame answer there.
    if (GetPosition() == 0 && m_pBarManager)
    {
        CZMRCommandBar* pMenuBar = m_pBarManager->GetMenuBar();
        // The menu bar counts only when it is a ribbon, is a CZMRToolBar (checked before the cast)
        // and is docked in this dock bar. HTTRANSPARENT hands the hit test to the window
        // underneath in the same thread.
        if (pMenuBar && pMenuBar->IsRibbonBar() && pMenuBar->IsKindOf(RUNTIME_CLASS(CZMRToolBar)) &&
            FindBar(static_cast<CZMRToolBar*>(pMenuBar)) != -1)
            return HTTRANSPARENT;
    }
    return CWnd::OnNcHitTest(point);
}
