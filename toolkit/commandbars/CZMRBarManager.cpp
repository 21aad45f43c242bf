/*
 * Keeps a thread's command bars together: each manager owns a list of bars, holding one reference
 * per bar, plus four dock bars made by Attach, a drag helper, an action table and a tooltip
 * context. Managers alive on a thread form a chain, and each gets a nonzero serial, so code that
 * has just told the site something can check with IsAlive whether a handler deleted the manager.
 * Docking, floating and removing go through the dock bars and then lay the frame out again.
 * Keyboard use puts a bar into menu mode, looks up mnemonics across bars and places keyboard tips.
 * Customize mode keeps one selected control and notifies a window by message whenever that
 * selection changes.
 */
#include "CZMRBarManager.h"
#include "CZMRControl.h"
#include "CZMRControls.h"
#include "CZMRControlActions.h"
#include "CZMRControlDragHelper.h"
#include "CZMRCommandBar.h"
#include "CZMRToolBar.h"
#include "CZMRDockBar.h"
#include "CZMRPopupBar.h"
#include "CZMRPopupToolBar.h"
#include "CZMRMenuBar.h"
#include "CZMRMouseManager.h"
#include "CZMRPaintManager.h"
#include "CZMRImageManager.h"
#include "CZMRToolTipContext.h"
#include "CZMRControlToolbars.h"
#include "CZMRCommandBarKeyboardTip.h"
#include "CZMRKeyboardTipLetters.h"
#include "ZMRIfReferenced.h"
#include <memory>
#include <new>
#include <vector>

// The classes that bars are made from. Attach uses the dock bar class and AddToolBar the tool bar
// class. Each new object is checked against the required base class, and one that fails the check
// is deleted.
ZMR_BAR_CLASSES CZMRBarManager::m_classes = {RUNTIME_CLASS(CZMRToolBar), RUNTIME_CLASS(CZMRMenuBar), RUNTIME_CLASS(CZMRPopupBar),
                                             RUNTIME_CLASS(CZMRPopupToolBar), RUNTIME_CLASS(CZMRDockBar)};

// Full menus are shown from the start, so IsControlRarelyUsed answers FALSE until
// bAlwaysShowFullMenus is cleared. Mnemonics wrap across bars.
CZMRBarManager::COptions::COptions()
    : bDirtyState(FALSE), bAlwaysShowFullMenus(TRUE), bShowFullAfterDelay(TRUE), bAltDragCustomization(TRUE),
      nAnimationType(0), bAutoUpdateShortcuts(TRUE), nMnemonicFlags(zmrMnemonicWrap), bShowStatusDescriptions(TRUE),
      bNumPadMnemonics(FALSE), bPopupSaveBits(FALSE), bDisableWithoutHandler(TRUE), nPopupPlacement(0),
      bKeyboardTips(FALSE), bShowToolTips(TRUE), bShortcutsInToolTips(FALSE), bToolTipsInPopups(FALSE),
      bHideFloatingBars(TRUE), bAlwaysShowExpand(FALSE), bFloatByDoubleClick(FALSE), bTextBelowIcons(FALSE),
      bLargeIcons(FALSE), szIcons(0, 0), szLargeIcons(0, 0), szPopupIcons(0, 0)
{
}

namespace
{
// The first of this thread's managers that are alive, each naming the next.
thread_local CZMRBarManager* t_pFirstAlive = nullptr;
// The serial the thread's last manager was given.
thread_local UINT t_nLastSerial = 0;

// Cancels the manager's tracking on the way to putting the bar in menu mode;
// true when a handler of the menus closing deleted the frame's bars with the
// manager (nothing of it is read then) or took the bar out: a bar that left
// enters no menu mode, and its site hears nothing more of it.
BOOL CancelTrackingLeaves(CZMRBarManager* pManager, CZMRCommandBar* pBar)
{
    // Both facts are read before the cancel, because handlers run by the cancel may free the
    // manager or the bar. A bar that was unlisted or had no window to begin with does not count as
    // leaving.
    const BOOL bListed = pManager->GetBarIndex(pBar) != -1;
    const BOOL bWindow = pBar->GetSafeHwnd() != nullptr;
    pManager->CancelTracking();
    // IsAlive is tested first, so GetBarIndex is never called on a freed manager.
    return !CZMRBarManager::IsAlive(pManager) || (bListed && pManager->GetBarIndex(pBar) == -1) ||
           (bWindow && !pBar->GetSafeHwnd());
}

// The site as a framework frame, when it is one.
CFrameWnd* SiteFrame(CWnd* pSite)
{
    return pSite && pSite->GetSafeHwnd() ? DYNAMIC_DOWNCAST(CFrameWnd, pSite) : nullptr;
}
} // namespace

// Compares pointers only, so a new manager made at a freed one's address also reads as alive. The
// two-argument form adds the serial to tell them apart.
BOOL CZMRBarManager::IsAlive(const CZMRBarManager* pManager)
{
    for (const CZMRBarManager* p = t_pFirstAlive; p; p = p->m_pNextAlive)
    {
        if (p == pManager)
            return TRUE;
    }
    return FALSE;
}

BOOL CZMRBarManager::IsAlive(const CZMRBarManager* pManager, UINT nSerial)
{
    // Serial 0 is never given out, so a zero serial is never alive.
    return nSerial != 0 && IsAlive(pManager) && pManager->m_nSerial == nSerial;
}

// Walking by pointer-to-pointer unlinks the head and inner links the same way. A manager that is
// not in the chain is left as it is.
void CZMRBarManager::LeaveAlive()
{
    for (CZMRBarManager** pp = &t_pFirstAlive; *pp; pp = &(*pp)->m_pNextAlive)
    {
        if (*pp == this)
        {
            *pp = m_pNextAlive;
            return;
        }
    }
}

CZMRBarManager::CZMRBarManager()
    : m_pKeyboardTipsBar(nullptr), m_nKeyboardTipLevel(0), m_nKeyboardTipsTyped(0), m_pDragHelper(nullptr),
      m_pPaintManager(nullptr), m_pImageManager(nullptr), m_pCustomizeSelection(nullptr), m_pCustomizeMode(nullptr),
      m_bAltDragPermission(TRUE), m_pCustomizeOwner(nullptr), m_pDocks{}, m_pSite(nullptr), m_site(nullptr),
      m_pToolTipContext(nullptr), m_pMouseManager(nullptr), m_bKeyboardCues(FALSE), m_pShortcutSource(nullptr),
      m_nHelpId(0), m_pActions(nullptr), m_bKeyboardCuesSwitch(TRUE), m_bForcedRightToLeft(FALSE),
      m_bEnableActions(FALSE), m_bCustomizeAll(FALSE), m_bCustomizeAvail(FALSE), m_pNextAlive(nullptr)
{
    // Linked before anything can throw, so the catch below can always unlink it again.
    m_pNextAlive = t_pFirstAlive;
    t_pFirstAlive = this;
    // Serials skip 0 when the counter wraps: after 0xFFFFFFFF the increment gives 0 and is bumped
    // to 1.
    if (++t_nLastSerial == 0)
        ++t_nLastSerial;
    m_nSerial = t_nLastSerial;
    // A throwing constructor runs no destructor, so this block frees by hand. m_pToolTipContext is
    // never set when its own new fails, so there is nothing of it to free.
    try
    {
        m_pDragHelper = new CZMRControlDragHelper(this);
        m_pActions = new CZMRControlActions(this);
        m_pToolTipContext = new CZMRToolTipContext;
    }
    catch (...)
    {
        // A manager that cannot be made gives back what it took.
        if (m_pActions)
            m_pActions->InternalRelease();
        delete m_pDragHelper;
        LeaveAlive();
        throw;
    }
    // Mnemonics are underlined from the start when the user asked the system
    // to underline them always; otherwise once the keyboard is used.
    BOOL bCues = FALSE;
    // When the query fails, the cues stay off until the keyboard is used.
    if (::SystemParametersInfoW(SPI_GETKEYBOARDCUES, 0, &bCues, 0))
        m_bKeyboardCues = bCues != FALSE;
}

// The order matters. Clearing the selection notifies through the drag helper, so it comes before
// that helper is deleted. Bars go before the dock bars that hold them. The manager leaves the
// chain last, so IsAlive stays true while the bars' handlers run.
CZMRBarManager::~CZMRBarManager()
{
    HideKeyboardTips();
    SetCustomizeSelection(nullptr);
    DestroyBars();
    delete m_pDragHelper;
    m_pActions->InternalRelease();
    m_pToolTipContext->InternalRelease();
    SetPaintManager(nullptr);
    SetImageManager(nullptr);
    LeaveAlive();
}

void CZMRBarManager::DestroyBars()
{
    // Bars are taken from the end, one at a time. Each leaves the list before OnDestroyBar, so
    // lookups made during its teardown no longer find it. The list's reference is released last.
    while (m_arrBars.GetSize() > 0)
    {
        CZMRCommandBar* pBar = m_arrBars[m_arrBars.GetSize() - 1];
        m_arrBars.RemoveAt(m_arrBars.GetSize() - 1);
        // A bar destroyed later may lay the frame out again: no dock bar may
        // still hold this one once it is gone.
        if (CZMRToolBar* pToolBar = DYNAMIC_DOWNCAST(CZMRToolBar, pBar))
            TakeOutOfDockRows(pToolBar);
        pBar->OnDestroyBar();
        pBar->InternalRelease();
    }
    // Dock bars go only after every bar has been taken out of their rows.
    for (CZMRDockBar*& pDock : m_pDocks)
    {
        delete pDock;
        pDock = nullptr;
    }
}

// ---------------------------------------------------------------- the site

BOOL CZMRBarManager::Attach(CWnd* pSite)
{
    // The site is set even when it is null or has no window; only the dock bars need a window.
    SetSite(pSite);
    if (!pSite || !pSite->GetSafeHwnd())
        return FALSE;
    static const DWORD s_dwAlign[4] = {CBRS_ALIGN_TOP, CBRS_ALIGN_BOTTOM, CBRS_ALIGN_LEFT, CBRS_ALIGN_RIGHT};
    static const UINT s_nId[4] = {AFX_IDW_DOCKBAR_TOP, AFX_IDW_DOCKBAR_BOTTOM, AFX_IDW_DOCKBAR_LEFT,
                                  AFX_IDW_DOCKBAR_RIGHT};
    // Only the missing sides are made, so a repeated Attach fills gaps. A failure returns at once
    // and keeps the sides already made.
    for (int i = 0; i < 4; i++)
    {
        if (m_pDocks[i])
            continue;
        // With no dock bar class, or one that does not derive from CZMRDockBar, the object is
        // deleted and Attach fails.
        CObject* pObject = m_classes.pDockBarClass ? m_classes.pDockBarClass->CreateObject() : nullptr;
        CZMRDockBar* pDock = static_cast<CZMRDockBar*>(AfxDynamicDownCast(RUNTIME_CLASS(CZMRDockBar), pObject));
        if (!pDock)
        {
            delete pObject;
            return FALSE;
        }
        // Let go when its window cannot be made, also when that raises.
        std::unique_ptr<CZMRDockBar> pOwned(pDock);
        pDock->SetBarManager(this);
        if (!pDock->Create(pSite, s_dwAlign[i], s_nId[i]))
            return FALSE;
        // Ownership passes to the array only once the window exists.
        m_pDocks[i] = pOwned.release();
    }
    // A delayed layout: the frame lays out once at idle, or earlier through
    // RecalcFrameLayoutIfPending.
    RecalcFrameLayout(TRUE);
    return TRUE;
}

BOOL CZMRBarManager::IsRightToLeft() const
{
    // The forced flag wins over the site's layout style.
    if (m_bForcedRightToLeft)
        return TRUE;
    CWnd* pSite = GetSite();
    return pSite && pSite->GetSafeHwnd() && (pSite->GetExStyle() & WS_EX_LAYOUTRTL) != 0;
}

void CZMRBarManager::RecalcFrameLayoutIfPending()
{
    CFrameWnd* pFrame = SiteFrame(GetSite());
    // Runs the layout that DelayRecalcLayout asked for now. The idle flag is then cleared so idle
    // processing does not run it a second time.
    if (pFrame && (pFrame->m_nIdleFlags & CFrameWnd::idleLayout))
    {
        pFrame->RecalcLayout(FALSE);
        pFrame->m_nIdleFlags &= ~UINT(CFrameWnd::idleLayout);
    }
}

// ---------------------------------------------------------------- services

CZMRPaintManager* CZMRBarManager::GetGlobalPaintManager()
{
    // The first caller without a current paint manager installs the default theme.
    if (!CZMRPaintManager::GetCurrent())
        CZMRPaintManager::SetTheme(zmrThemeDefault);
    return CZMRPaintManager::GetCurrent();
}

CZMRPaintManager* CZMRBarManager::GetPaintManager() const
{
    return m_pPaintManager ? m_pPaintManager : GetGlobalPaintManager();
}

CZMRImageManager* CZMRBarManager::GetImageManager() const
{
    return m_pImageManager ? m_pImageManager : ::GetImageManager();
}

void CZMRBarManager::SetPaintManager(CZMRPaintManager* pPaintManager)
{
    ZMRReplaceReference(m_pPaintManager, pPaintManager);
}

void CZMRBarManager::SetImageManager(CZMRImageManager* pImageManager)
{
    ZMRReplaceReference(m_pImageManager, pImageManager);
}

CZMRMouseManager* CZMRBarManager::GetMouseManager()
{
    // Taken from the thread on first use and cached from then on.
    if (!m_pMouseManager)
        m_pMouseManager = CZMRMouseManager::GetThreadMouseManager();
    return m_pMouseManager;
}

void CZMRBarManager::CancelTracking()
{
    GetMouseManager()->CloseAllTracked();
}

// ---------------------------------------------------------------- bars

CZMRCommandBar* CZMRBarManager::GetBar(int nIndex) const
{
    // An out-of-range index gives null, which is what callers such as HandleMnemonicKey rely on
    // for -1.
    return nIndex >= 0 && nIndex < GetCount() ? m_arrBars[nIndex] : nullptr;
}

CZMRCommandBar* CZMRBarManager::FindBar(int nBarID) const
{
    // ID 0 never matches, even if a bar carries it; otherwise the first bar with the ID wins.
    if (nBarID == 0)
        return nullptr;
    for (int i = 0; i < GetCount(); i++)
    {
        if (m_arrBars[i]->GetBarID() == nBarID)
            return m_arrBars[i];
    }
    return nullptr;
}

int CZMRBarManager::GetBarIndex(const CZMRCommandBar* pBar) const
{
    for (int i = 0; i < GetCount(); i++)
    {
        if (m_arrBars[i] == pBar)
            return i;
    }
    return -1;
}

void CZMRBarManager::AddBar(CZMRCommandBar* pBar)
{
    // The caller's reference passes to the list. DestroyBars or RemoveToolBar release it.
    pBar->SetBarManager(this);
    m_arrBars.Add(pBar);
}

BOOL CZMRBarManager::IsBarShown(const CZMRCommandBar* pBar)
{
    // A bar counts as shown only when its own visible flag, its window's visibility and a
    // non-empty window rectangle all agree.
    if (!pBar || !pBar->GetSafeHwnd() || !pBar->IsVisible() || !pBar->IsWindowVisible())
        return FALSE;
    CRect rcWindow;
    pBar->GetWindowRect(&rcWindow);
    return !rcWindow.IsRectEmpty();
}

int CZMRBarManager::GetNextVisibleBar(int nIndex, int nStep) const
{
    // Returns the next shown bar, wrapping once; nIndex itself means no other bar is shown.
    // Example with 3 bars, nIndex 1, step +1, none shown: i becomes 2, then 3 wraps to 0, then 1
    // equals nIndex and 1 is returned, even when bar 1 itself is hidden.
    const int nCount = GetCount();
    if (nCount == 0)
        return -1;
    // A walk that starts at -1 starts at an end and does not wrap.
    BOOL bWrapped = nIndex == -1;
    // From -1, a step of -1 starts at the last bar and +1 at the first; running past the far end
    // then gives -1.
    int i = nIndex == -1 && nStep < 0 ? nCount - 1 : nIndex + nStep;
    for (;;)
    {
        if (i < 0 || i >= nCount)
        {
            if (bWrapped)
                return -1;
            bWrapped = TRUE;
            i = nStep > 0 ? 0 : nCount - 1;
        }
        if (i == nIndex)
            return nIndex;
        if (IsBarShown(m_arrBars[i]))
            return i;
        i += nStep;
    }
}

void CZMRBarManager::ToggleBarVisible(int nIndex)
{
    if (CZMRCommandBar* pBar = GetBar(nIndex))
    {
        pBar->SetVisible(!pBar->IsVisible());
        // The site told of the change may have closed the frame's bars.
        if (IsAlive(this))
            m_options.bDirtyState = TRUE;
    }
}

CZMRPopupBar* CZMRBarManager::CreateToolBarContextMenu()
{
    // Without a listed bar there is no menu to show, and null is returned. Otherwise the caller
    // owns the popup's reference.
    if (CZMRControlToolbars::GetListedBarCount(this) == 0)
        return nullptr;
    CZMRPopupBar* pPopup = CZMRPopupBar::CreatePopupBar(this);
    pPopup->SetContextMenu(TRUE);
    // The list control puts an item per bar in its place when the popup lays out.
    pPopup->GetControls()->Add(zmrControlButton, ZMR_ID_TOOLBARLIST);
    return pPopup;
}

void CZMRBarManager::ShowToolBarContextMenu(CPoint ptScreen, CZMRToolBar* /*pToolBar*/)
{
    CZMRPopupBar* pPopup = CreateToolBarContextMenu();
    if (!pPopup)
        return;
    // In right-to-left layout the menu is right-aligned at the point.
    CZMRCommandBar::TrackPopupBar(pPopup, IsRightToLeft() ? zmrTrackRightAligned : 0, ptScreen.x, ptScreen.y,
                                  GetSite());
    pPopup->InternalRelease();
}

CString CZMRBarManager::GetShortcutText(int nId) const
{
    // Without a shortcut source, or for ID 0, the text is empty.
    if (!m_pShortcutSource || nId == 0)
        return CString();
    return m_pShortcutSource->GetShortcutText(nId);
}

void CZMRBarManager::RedrawBars()
{
    for (int i = 0; i < GetCount(); i++)
    {
        CZMRCommandBar* pBar = m_arrBars[i];
        // Bars without a window, or hidden ones, are skipped.
        if (pBar->GetSafeHwnd() && pBar->IsVisible())
            pBar->Redraw();
    }
}

// ---------------------------------------------------------------- docking

CZMRDockBar* CZMRBarManager::GetDockBar(int nSide) const
{
    // Sides 0 to 3 are top, bottom, left and right, the order Attach creates them in; any other
    // side gives null.
    return nSide >= 0 && nSide < 4 ? m_pDocks[nSide] : nullptr;
}

BOOL CZMRBarManager::DockToolBar(CZMRToolBar* pBar, LPCRECT lpRect, CZMRDockBar* pDockBar)
{
    if (!pDockBar || !pBar)
        return FALSE;
    // The dock bar takes the bar out of its earlier dock bar once it holds
    // it. A floating bar that cannot be docked (memory running out) floats
    // on as it was.
    const BOOL bFloating = pBar->GetSafeHwnd() && !(pBar->GetStyle() & WS_CHILD);
    try
    {
        if (!pBar->SetDockState(GetSite(), FALSE))
            return FALSE;
        pDockBar->DockCommandBar(pBar, lpRect);
    }
    catch (...)
    {
        // Restores floating only if the bar had floated and no dock bar took it before the throw.
        if (bFloating && !pBar->GetDockBar())
            pBar->SetDockState(GetSite(), TRUE);
        throw;
    }
    // The position is copied from the dock bar only after docking succeeded.
    pBar->m_barPosition = pDockBar->GetPosition();
    return TRUE;
}

BOOL CZMRBarManager::DockToolBarSide(CZMRToolBar* pBar, int nSide)
{
    // A side outside 0 to 3 finds no dock bar, and the call returns FALSE.
    return DockToolBar(pBar, nullptr, GetDockBar(nSide));
}

BOOL CZMRBarManager::FloatToolBar(CZMRToolBar* pBar)
{
    // The floating state is set first. Only then does the dock bar let the bar go, and the bar's
    // position becomes floating.
    if (!pBar || !pBar->SetDockState(GetSite(), TRUE))
        return FALSE;
    if (CZMRDockBar* pDock = pBar->GetDockBar())
    {
        pDock->RemoveCommandBar(pBar);
        pBar->SetDockBar(nullptr);
    }
    pBar->m_barPosition = zmrBarFloating;
    return TRUE;
}

void CZMRBarManager::RemoveToolBar(CZMRToolBar* pBar)
{
    const int nIndex = GetBarIndex(pBar);
    // A bar that is not in this manager's list is left alone.
    if (nIndex == -1)
        return;
    if (pBar->GetSafeHwnd())
        pBar->ShowWindow(SW_HIDE);
    pBar->m_bVisible = FALSE;
    // Read before TakeOutOfDockRows clears the bar's dock bar. Only a docked bar changes the
    // frame's layout.
    const BOOL bDocked = pBar->GetDockBar() != nullptr;
    TakeOutOfDockRows(pBar);
    // What the site hears while the bar goes (its popups closing, its
    // selection cleared) may remove bars, this one included: the list's
    // reference goes once, wherever the bar is in the list by then.
    CZMRHeldReference<CZMRCommandBar> hold(ZMRIfReferenced(pBar));
    auto letGo = [&] {
        OnBarRemoved(pBar);
        pBar->OnDestroyBar();
        // Looked up again after the handlers ran. If the bar is already gone from the list, its
        // reference was dropped elsewhere and is not released a second time.
        const int nNow = GetBarIndex(pBar);
        if (nNow == -1)
            return;
        m_arrBars.RemoveAt(nNow);
        pBar->InternalRelease();
    };
    if (bDocked)
    {
        try
        {
            RecalcFrameLayout();
        }
        catch (...)
        {
            // The bar goes all the same; the frame is laid out again later.
            letGo();
            throw;
        }
    }
    letGo();
}

void CZMRBarManager::TakeOutOfDockRows(CZMRToolBar* pBar)
{
    for (CZMRDockBar* pDock : m_pDocks)
    {
        // Loops until RemoveCommandBar reports nothing more, so a bar held in several rows of one
        // dock bar leaves them all.
        while (pDock && pDock->RemoveCommandBar(pBar))
        {
        }
    }
    pBar->SetDockBar(nullptr);
}

void CZMRBarManager::DockBarsInNoRow(BOOL bTolerant)
{
    // Ribbon bars are docked before the other bars.
    for (BOOL bRibbons : {TRUE, FALSE})
    {
        for (int i = 0; i < GetCount(); i++)
        {
            CZMRToolBar* pToolBar = DYNAMIC_DOWNCAST(CZMRToolBar, m_arrBars[i]);
            // Only undocked tool bars whose position lies from top to right are docked. That
            // position is passed as the side index.
            if (!pToolBar || pToolBar->IsRibbonBar() != bRibbons || pToolBar->GetDockBar() ||
                pToolBar->GetPosition() < zmrBarTop || pToolBar->GetPosition() > zmrBarRight)
                continue;
            try
            {
                DockToolBarSide(pToolBar, pToolBar->GetPosition());
            }
            catch (CException* e)
            {
                // When tolerant, an MFC exception is deleted and a bad_alloc swallowed, and the
                // walk goes on with the next bar; otherwise both pass up to the caller.
                if (!bTolerant)
                    throw;
                e->Delete();
            }
            catch (const std::bad_alloc&)
            {
                if (!bTolerant)
                    throw;
            }
        }
    }
}

CZMRDockBar* CZMRBarManager::FindDockBarNear(CPoint ptScreen, CZMRDockBar* pCurrent) const
{
    auto isNear = [ptScreen](const CZMRDockBar* pDock) {
        if (!pDock || !pDock->GetSafeHwnd())
            return FALSE;
        CRect rc;
        pDock->GetWindowRect(&rc);
        // A dock bar catches points up to 20 pixels outside its window. For example, a point 15
        // pixels below a bottom dock bar is near.
        rc.InflateRect(20, 20);
        return rc.PtInRect(ptScreen);
    };
    // The current dock bar is kept when it has an alignment and is near. Otherwise the first near
    // side wins, in the order top, bottom, left, right.
    if (pCurrent && (pCurrent->GetBarStyle() & CBRS_ALIGN_ANY) && isNear(pCurrent))
        return pCurrent;
    for (CZMRDockBar* pDock : m_pDocks)
    {
        if (isNear(pDock))
            return pDock;
    }
    return nullptr;
}

// ---------------------------------------------------------------- keyboard

BOOL CZMRBarManager::FocusBar(CZMRCommandBar* pBar, int nDirection)
{
    // A nonzero direction moves from pBar to the next shown bar in that direction. When no other
    // bar is shown, nothing happens.
    if (nDirection != 0)
    {
        if (GetCount() < 2)
            return FALSE;
        const int nIndex = GetBarIndex(pBar);
        const int nNext = GetNextVisibleBar(nIndex, nDirection);
        if (nNext == -1 || nNext == nIndex)
            return FALSE;
        pBar = GetBar(nNext);
    }
    if (!pBar)
        return FALSE;
    // The site hears of the menus closing and of the bar entering keyboard
    // mode, and may take the bar away: it lives until then and gets no hot
    // control once it went.
    CZMRHeldReference<CZMRCommandBar> hold(ZMRIfReferenced(pBar));
    if (CancelTrackingLeaves(this, pBar))
        return FALSE;
    ShowKeyboardCues(TRUE);
    // Level 1 marks keyboard entry, as HandleMnemonicKey also does, and is cleared again by
    // HideKeyboardTips.
    m_nKeyboardTipLevel = 1;
    pBar->SetMenuLoopActive(1, FALSE, 1);
    // The bar may have refused menu mode, or its site may have ended it; the bar then gets no hot
    // control.
    if (!pBar->IsTrackingMode())
        return FALSE;
    pBar->SetHotControl(pBar->GetControls()->GetNext(-1, +1), 2);
    return TRUE;
}

BOOL CZMRBarManager::HandleMnemonicKey(UINT nChar)
{
    if (m_options.nMnemonicFlags == zmrMnemonicsOff)
        return FALSE;
    // Number pad keys count only when the option allows them. Keys that map to no character are
    // never mnemonics.
    if (nChar >= VK_NUMPAD0 && nChar <= VK_NUMPAD9 && !m_options.bNumPadMnemonics)
        return FALSE;
    if (::MapVirtualKeyW(nChar, MAPVK_VK_TO_CHAR) == 0)
        return FALSE;

    CZMRCommandBar* pTarget = nullptr;
    // The target is picked in this order: a bar already in menu mode, then the shown menu bar,
    // then, with wrapping, the first shown bar.
    for (int i = 0; i < GetCount() && !pTarget; i++)
    {
        if (m_arrBars[i]->IsTrackingMode())
            pTarget = m_arrBars[i];
    }
    if (!pTarget)
    {
        CZMRCommandBar* pMenuBar = GetMenuBar();
        if (IsBarShown(pMenuBar))
            pTarget = pMenuBar;
    }
    if (!pTarget && (m_options.nMnemonicFlags & zmrMnemonicWrap))
        pTarget = GetBar(GetNextVisibleBar(-1, +1));
    // Also covers a null target, such as GetBar(-1) when no bar is shown.
    if (!IsBarShown(pTarget))
        return FALSE;

    // The target's own use of the key (the ribbon selecting a tab, whose site
    // is asked) may take it away, or every bar with this manager: it lives
    // until the key is done.
    CZMRHeldReference<CZMRCommandBar> holdTarget(ZMRIfReferenced(pTarget));
    // The bar gets the key first. When it handles the key, no control is looked up.
    if (pTarget->OnMnemonicKey(nChar))
        return TRUE;
    BOOL bAmbiguous = FALSE;
    CZMRControl* pControl = FindMnemonicControl(pTarget, nChar, bAmbiguous);
    if (!pControl)
        return FALSE;

    // What the site hears on the way (the menus closing, the bar entering
    // keyboard mode, the control becoming hot) may take the control or its
    // bar away: both live until then, and the key is spent once either went.
    CZMRCommandBar* pBar = pControl->GetParent();
    CZMRHeldReference<CZMRCommandBar> holdBar(ZMRIfReferenced(pBar));
    CZMRHeldReference<CZMRControl> holdControl(pControl);
    if (!pBar->IsTrackingMode())
    {
        // The key is spent even when the bar left: TRUE means it was used, not that a control was
        // reached.
        if (CancelTrackingLeaves(this, pBar))
            return TRUE;
    }
    ShowKeyboardCues(TRUE);
    m_nKeyboardTipLevel = 1;
    // Each step checks again that the control still sits in the bar, because the site heard
    // something just before.
    if (pControl->GetParent() == pBar)
        pBar->SetMenuLoopActive(1, FALSE, 1);
    if (pControl->GetParent() != pBar || !pBar->IsTrackingMode())
        return TRUE;
    pBar->SetHotControl(pControl->GetIndex(), 1);
    // An ambiguous key only makes the control hot. The next press searches from that hot control
    // on, so repeated presses step through the matches.
    if (!bAmbiguous && pControl->GetParent() == pBar)
        pControl->OnAccessKeyPressed();
    return TRUE;
}

CZMRControl* CZMRBarManager::FindMnemonicControl(CZMRCommandBar* pTarget, UINT nChar, BOOL& bAmbiguous) const
{
    bAmbiguous = FALSE;
    if (!pTarget)
        return nullptr;

    // The walk: the target's controls after its hot one, with the wrap bit
    // the controls of the next shown bars, then the target's first controls.
    std::vector<std::pair<CZMRCommandBar*, int>> walk;
    // Example: 5 controls and hot index 2 walk 3 and 4, then the other bars, then 0, 1 and 2. With
    // no hot control (index -1) the walk starts at 0 and the closing loop adds nothing.
    const int nHot = pTarget->GetHotIndex();
    const int nCount = pTarget->GetControlCount();
    for (int i = nHot + 1; i < nCount; i++)
        walk.push_back({pTarget, i});
    if (m_options.nMnemonicFlags & zmrMnemonicWrap)
    {
        const int nStart = GetBarIndex(pTarget);
        for (int nBar = GetNextVisibleBar(nStart, +1); nBar != -1 && nBar != nStart;
             nBar = GetNextVisibleBar(nBar, +1))
        {
            CZMRCommandBar* pBar = m_arrBars[nBar];
            for (int i = 0; i < pBar->GetControlCount(); i++)
                walk.push_back({pBar, i});
            // A target outside the list ends the walk at the last bar.
            if (nStart == -1 && GetNextVisibleBar(nBar, +1) <= nBar)
                break;
        }
    }
    for (int i = 0; i <= nHot && i < nCount; i++)
        walk.push_back({pTarget, i});

    const BOOL bFirstLetters = !(m_options.nMnemonicFlags & zmrMnemonicAmpersandOnly);
    CZMRControl* pAmpersand = nullptr;
    CZMRControl* pFirstLetter = nullptr;
    BOOL bFirstLetterAmbiguous = FALSE;
    for (const auto& step : walk)
    {
        CZMRControl* pControl = step.first->GetControl(step.second);
        if (!pControl || !pControl->IsVisible() || !pControl->IsCaptionVisible() || !pControl->GetEnabled() ||
            pControl->IsTemporary())
            continue;
        BOOL bByAmpersand = FALSE;
        const TCHAR chLetter = GetMnemonicChar(pControl->GetCaption(), bByAmpersand);
        if (chLetter == 0)
            continue;
        // An ampersand match beats any first-letter match. A second ampersand match ends the walk
        // at once with the first one, marked ambiguous.
        if (bByAmpersand)
        {
            if (!IsCharMatchingVirtualKey(chLetter, nChar))
                continue;
            if (pAmpersand)
            {
                bAmbiguous = TRUE;
                return pAmpersand;
            }
            pAmpersand = pControl;
            continue;
        }
        if (!bFirstLetters || !IsCharMatchingVirtualKey(chLetter, nChar))
            continue;
        // First letters count only in the menu bar or a bar in menu mode.
        if (step.first->GetType() != zmrBarTypeMenuBar && !step.first->IsTrackingMode())
            continue;
        if (pFirstLetter)
            bFirstLetterAmbiguous = TRUE;
        else
            pFirstLetter = pControl;
    }
    if (pAmpersand)
        return pAmpersand;
    bAmbiguous = bFirstLetterAmbiguous;
    return pFirstLetter;
}

void CZMRBarManager::ShowKeyboardCues(BOOL bShow)
{
    // In customize mode the cues stay on whatever is asked.
    if (IsCustomizeMode())
        bShow = TRUE;
    // With the switch off the state never changes, and the bars are redrawn only on a real change.
    if (!m_bKeyboardCuesSwitch || m_bKeyboardCues == bShow)
        return;
    m_bKeyboardCues = bShow;
    RedrawBars();
}

void CZMRBarManager::ShowKeyboardTips(CZMRCommandBar* pBar, int nLevel)
{
    // Old tips always go first, even when no new ones are shown.
    HideKeyboardTips();
    if (!m_options.bKeyboardTips || !pBar || !pBar->GetSafeHwnd())
        return;
    if (m_pToolTipContext)
        m_pToolTipContext->CancelToolTips();
    pBar->UpdateWindow();
    m_pKeyboardTipsBar = pBar;
    m_nKeyboardTipLevel = nLevel;
    m_nKeyboardTipsTyped = 0;
    pBar->CreateKeyboardTips();
    // When the bar made no tips, the bar is forgotten and nothing is placed.
    if (m_arrKeyboardTips.IsEmpty())
    {
        m_pKeyboardTipsBar = nullptr;
        return;
    }

    // The letters, then the tips that have none left go.
    std::vector<CZMRKeyboardTipLetters::CTip> letters(size_t(m_arrKeyboardTips.GetSize()));
    for (INT_PTR i = 0; i < m_arrKeyboardTips.GetSize(); i++)
    {
        CZMRCommandBarKeyboardTip* pTip = m_arrKeyboardTips[i];
        // A tip that brings its own text is marked as such before the letters are handed out.
        pTip->SetOwnText(!pTip->GetTipText().IsEmpty());
        letters[size_t(i)] = {pTip->GetCaption(), pTip->GetExplicitTip(), pTip->GetTipText()};
    }
    CZMRKeyboardTipLetters::Assign(letters);
    // Removed from the end, so the indexes into letters still match the array.
    for (INT_PTR i = m_arrKeyboardTips.GetSize() - 1; i >= 0; i--)
    {
        if (letters[size_t(i)].bRemoved)
            RemoveKeyboardTip(int(i));
        else
            m_arrKeyboardTips[i]->SetTipText(letters[size_t(i)].strText);
    }

    CZMRPaintManager* pPaintManager = GetPaintManager();
    const BOOL bCanLayer = pPaintManager->m_pfnSetLayeredWindowAttributes != nullptr;
    CClientDC dc(pBar);
    CFont* pOldFont = dc.SelectObject(&pPaintManager->m_fntKeyboardTip);
    for (INT_PTR i = 0; i < m_arrKeyboardTips.GetSize(); i++)
    {
        CZMRCommandBarKeyboardTip* pTip = m_arrKeyboardTips[i];
        if (!pTip->IsTipVisible())
            continue;
        CPoint ptAnchor = pTip->GetAnchor();
        // A bar's tip is placed on the screen already.
        if (!DYNAMIC_DOWNCAST(CZMRCommandBar, pTip->GetOwner()))
            pBar->ClientToScreen(&ptAnchor);
        const CRect rc = CZMRCommandBarKeyboardTip::CalcRect(ptAnchor, dc.GetTextExtent(pTip->GetTipText()),
                                                              pTip->GetAlign(), IsRightToLeft());
        // Only disabled tips are layered, and only when the paint manager has the layering
        // function; these are drawn at alpha 150 of 255.
        const BOOL bLayered = bCanLayer && !pTip->IsEnabled();
        // A tip whose window cannot be made is skipped; the others are still shown.
        if (!pTip->CreateTipWindow(pBar, rc, bLayered))
            continue;
        pPaintManager->PaintKeyboardTipWindow(nullptr, pTip, TRUE);
        if (bLayered)
            pPaintManager->m_pfnSetLayeredWindowAttributes(pTip->GetSafeHwnd(), 0, 150, LWA_ALPHA);
    }
    dc.SelectObject(pOldFont);
    for (INT_PTR i = 0; i < m_arrKeyboardTips.GetSize(); i++)
    {
        if (HWND hWndTip = m_arrKeyboardTips[i]->GetSafeHwnd())
            ::SetWindowPos(hWndTip, nullptr, 0, 0, 0, 0, 0x257);
    }
}

void CZMRBarManager::HideKeyboardTips()
{
    // The manager owns every tip, both its window and its object.
    for (INT_PTR i = 0; i < m_arrKeyboardTips.GetSize(); i++)
        DeleteKeyboardTip(m_arrKeyboardTips[i]);
    m_arrKeyboardTips.RemoveAll();
    m_pKeyboardTipsBar = nullptr;
    // Resets the level, so keyboard entry has to set it again.
    m_nKeyboardTipLevel = 0;
    m_nKeyboardTipsTyped = 0;
}

void CZMRBarManager::AddKeyboardTip(CZMRCommandBarKeyboardTip* pTip)
{
    m_arrKeyboardTips.Add(pTip);
}

CZMRCommandBarKeyboardTip* CZMRBarManager::GetKeyboardTip(int nIndex) const
{
    // An out-of-range index throws instead of returning null.
    if (nIndex < 0 || nIndex >= GetKeyboardTipCount())
        AfxThrowInvalidArgException();
    return m_arrKeyboardTips[nIndex];
}

void CZMRBarManager::RemoveKeyboardTip(int nIndex)
{
    DeleteKeyboardTip(GetKeyboardTip(nIndex));
    m_arrKeyboardTips.RemoveAt(nIndex);
}

void CZMRBarManager::DeleteKeyboardTip(CZMRCommandBarKeyboardTip* pTip)
{
    // The window is destroyed before the object is deleted.
    if (pTip->GetSafeHwnd())
        pTip->DestroyWindow();
    delete pTip;
}

// ---------------------------------------------------------------- actions

CZMRControlAction* CZMRBarManager::GetAction(int nId)
{
    return m_pActions->FindOrAdd(nId);
}

CZMRControlAction* CZMRBarManager::FindAction(int nId) const
{
    return m_pActions->FindById(nId);
}

// ---------------------------------------------------------------- customize mode

void CZMRBarManager::SetCustomizeMode(CCmdTarget* pCustomizeMode)
{
    // The state is marked dirty on entry and on exit alike.
    m_options.bDirtyState = TRUE;
    m_pCustomizeOwner = pCustomizeMode;
    m_pCustomizeMode = pCustomizeMode;
    // A field takes no focus in customize mode, nor keeps one.
    if (pCustomizeMode)
    {
        // Entering customize mode asks every bar to drop focus from its hidden fields.
        for (int i = 0; i < GetCount(); i++)
            m_arrBars[i]->ReleaseHiddenFieldFocusLater();
    }
    // The site hears the selection cleared; its handler may close the frame,
    // this manager with it.
    const UINT nSerial = m_nSerial;
    SetCustomizeSelection(nullptr);
    if (IsAlive(this, nSerial))
        ShowKeyboardCues(pCustomizeMode != nullptr);
}

void CZMRBarManager::SetCustomizeSelection(CZMRControl* pControl)
{
    // The same control again changes nothing and sends no notice.
    if (pControl == m_pCustomizeSelection)
        return;
    if (CZMRControl* pOld = m_pCustomizeSelection)
    {
        // Cleared before the repaint, so the old control paints as unselected.
        m_pCustomizeSelection = nullptr;
        pOld->RepaintInParentBar();
        pOld->InternalRelease();
    }
    m_pCustomizeSelection = pControl;
    if (pControl)
    {
        // The manager holds a reference on its selection, which is released when the selection
        // changes.
        pControl->InternalAddRef();
        pControl->RepaintInParentBar();
    }
    NotifyCustomizeSelection();
}

void CZMRBarManager::NotifyCustomizeSelection()
{
    // The customize window is preferred; otherwise the site hears it. SendMessage runs the handler
    // before returning, which is why callers check IsAlive afterwards.
    HWND hWnd = m_pDragHelper->GetCustomizeWindow();
    if (!hWnd && GetSite())
        hWnd = GetSite()->GetSafeHwnd();
    if (hWnd)
        ::SendMessage(hWnd, ZMR_WM_CUSTOMIZESELECTION, 0, 0);
}

void CZMRBarManager::SetDragHelper(CZMRControlDragHelper* pDragHelper)
{
    // The manager owns the helper, and the old one is deleted.
    delete m_pDragHelper;
    m_pDragHelper = pDragHelper;
}

// ---------------------------------------------------------------- command use

void CZMRBarManager::RecordCommandUse(int nId)
{
    // Untracked IDs leave both the record and the dirty flag as they were.
    if (!IsCommandTracked(nId))
        return;
    m_options.mapUsedCommands.SetAt(UINT(nId), TRUE);
    m_options.bDirtyState = TRUE;
}

// ---------------------------------------------------------------- operations the hosts replace

CZMRCommandBar* CZMRBarManager::GetMenuBar() const
{
    // The first bar of menu bar type wins.
    for (int i = 0; i < GetCount(); i++)
    {
        if (m_arrBars[i]->GetType() == zmrBarTypeMenuBar)
            return m_arrBars[i];
    }
    return nullptr;
}

void CZMRBarManager::RecalcFrameLayout(BOOL bDelay)
{
    CFrameWnd* pFrame = SiteFrame(GetSite());
    if (!pFrame)
        return;
    // Does nothing unless the site is a frame. Delayed layout waits for idle; otherwise the frame
    // lays out now.
    if (bDelay)
        pFrame->DelayRecalcLayout(FALSE);
    else
        pFrame->RecalcLayout(FALSE);
}

BOOL CZMRBarManager::IsCommandTracked(int nId) const
{
    // The toolkit's own commands are not the user's.
    return nId > 0 && !(nId >= ZMR_ID_TOOLKIT_FIRST && nId <= ZMR_ID_TOOLKIT_LAST);
}

BOOL CZMRBarManager::IsControlRarelyUsed(CZMRControl* pControl) const
{
    // Decided from the record of used commands alone, never from the
    // control's own mark: the popup writes that mark from this answer.
    if (!pControl || m_options.bAlwaysShowFullMenus || !IsCommandTracked(pControl->GetID()))
        return FALSE;
    BOOL bUsed = FALSE;
    return !m_options.mapUsedCommands.Lookup(UINT(pControl->GetID()), bUsed);
}

CDocTemplate* CZMRBarManager::GetActiveDocTemplate() const
{
    // Null when the site is not a frame, has no active document, or that document has no template.
    CFrameWnd* pFrame = SiteFrame(GetSite());
    CDocument* pDocument = pFrame ? pFrame->GetActiveDocument() : nullptr;
    return pDocument ? pDocument->GetDocTemplate() : nullptr;
}

// Called by RemoveToolBar before the bar's OnDestroyBar, while the bar is still in the list.
void CZMRBarManager::OnBarRemoved(CZMRCommandBar* /*pBar*/)
{
}

void CZMRBarManager::OnTrackingModeChanged(CZMRCommandBar* /*pBar*/, int /*bMode*/)
{
}

CZMRToolBar* CZMRBarManager::AddToolBar(LPCTSTR lpszCaption, int nBarID, BOOL bTearOffBar)
{
    // CreateBar throws rather than return null, so pBar is never null here.
    auto* pBar = static_cast<CZMRToolBar*>(CreateBar(m_classes.pToolBarClass, RUNTIME_CLASS(CZMRToolBar), this));
    // Added whole or not at all: a bar that cannot be named, held or docked
    // is let go.
    try
    {
        pBar->SetTitle(lpszCaption);
        pBar->SetBarID(nBarID);
        m_arrBars.Add(pBar);
    }
    catch (...)
    {
        // A throw here means the bar may not be in the list. Only its reference is released, since
        // nothing is docked yet.
        pBar->InternalRelease();
        throw;
    }
    if (!bTearOffBar)
    {
        try
        {
            // Side 0 is the top dock bar.
            DockToolBarSide(pBar, 0);
        }
        catch (...)
        {
            // Undone in reverse: out of the dock rows, out of the list, destroyed, released.
            TakeOutOfDockRows(pBar);
            m_arrBars.RemoveAt(GetBarIndex(pBar));
            pBar->OnDestroyBar();
            pBar->InternalRelease();
            throw;
        }
    }
    return pBar;
}

CZMRCommandBar* CZMRBarManager::CreateBar(CRuntimeClass* pClass, CRuntimeClass* pRequired,
                                          CZMRBarManager* pBarManager)
{
    CObject* pObject = pClass ? pClass->CreateObject() : nullptr;
    CZMRCommandBar* pBar = static_cast<CZMRCommandBar*>(AfxDynamicDownCast(pRequired, pObject));
    // A missing class, or one not derived from pRequired, deletes the object and throws a memory
    // exception.
    if (!pBar)
    {
        delete pObject;
        AfxThrowMemoryException();
    }
    pBar->SetBarManager(pBarManager);
    return pBar;
}
