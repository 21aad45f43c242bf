/*
 * Implements the MDI frame. It creates an MDICLIENT window in its client area, sends its default
 * processing through DefFrameProcW with that client, and turns each MDI operation (activate,
 * maximize, tile, cascade, menu switch) into a message to the client. The active child, found
 * through MDIGetActive, comes before the frame in command routing, accelerator translation,
 * active-document lookup and menu updates. m_hWndMDIClient is null from construction until
 * CreateClient succeeds, and every forwarding call depends on it. On destruction each child is
 * destroyed through the client before the base teardown runs.
 */
#include "window/CMDIFrameWnd.h"
#include "window/CMDIActiveChildScope.h"
#include "window/CMDIChildWnd.h"
#include "window/CCmdUI.h"
#include "window/CMenu.h"
#include "window/CWndWatch.h"

#include <vector>

IMPLEMENT_DYNCREATE(CMDIFrameWnd, CFrameWnd)

BEGIN_MESSAGE_MAP(CMDIFrameWnd, CFrameWnd)
    ON_WM_SIZE()
    ON_WM_DESTROY()
    ON_COMMAND_EX_RANGE(ID_WINDOW_ARRANGE, ID_WINDOW_TILE_VERT, OnWindowCommand)
    ON_UPDATE_COMMAND_UI_RANGE(ID_WINDOW_ARRANGE, ID_WINDOW_TILE_VERT, OnUpdateWindowCommand)
END_MESSAGE_MAP()

CMDIFrameWnd::CMDIFrameWnd() : m_hWndMDIClient(nullptr) {}

BOOL CMDIFrameWnd::OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext*)
{
    // GetWindowMenuPopup gives null when the default menu has no window popup, and CreateClient
    // then passes a null window menu to the client.
    return CreateClient(lpcs, CMenu::FromHandle(GetWindowMenuPopup(m_hMenuDefault)));
}

BOOL CMDIFrameWnd::CreateClient(LPCREATESTRUCT, CMenu* pWindowMenu)
{
    CLIENTCREATESTRUCT ccs = {};
    ccs.hWindowMenu = pWindowMenu != nullptr ? pWindowMenu->m_hMenu : nullptr;
    // The client numbers the window-menu entries of its children upward from this id.
    ccs.idFirstChild = AFX_IDM_FIRST_MDICHILD;
    // MDIS_ALLCHILDSTYLES lets children keep the styles they were created with.
    const DWORD dwStyle =
        WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS | WS_HSCROLL | WS_VSCROLL | MDIS_ALLCHILDSTYLES;
    // The client is made with zero size. OnSize's RecalcLayout places it, leaving room for the
    // frame's bars.
    m_hWndMDIClient = ::CreateWindowExW(WS_EX_CLIENTEDGE, L"MDICLIENT", nullptr, dwStyle, 0, 0, 0, 0, m_hWnd,
                                        reinterpret_cast<HMENU>(static_cast<UINT_PTR>(AFX_IDW_PANE_FIRST)),
                                        AfxGetInstanceHandle(), &ccs);
    // On failure m_hWndMDIClient stays null, and CMDIChildWnd::Create then refuses every child.
    return m_hWndMDIClient != nullptr;
}

// Searches only one level: the first popup of the bar holding any item in
// ID_WINDOW_NEW..ID_WINDOW_NEW+0x0F. For a bar of File, Edit and Window, where Window holds
// ID_WINDOW_NEW, it returns the Window popup. It returns null when no popup qualifies.
HMENU CMDIFrameWnd::GetWindowMenuPopup(HMENU hMenuBar)
{
    // A stale or null handle gives null here instead of being walked.
    if (hMenuBar == nullptr || !::IsMenu(hMenuBar))
        return nullptr;
    // The window popup is the one with the window commands in it.
    int nCount = ::GetMenuItemCount(hMenuBar);
    for (int i = 0; i < nCount; ++i)
    {
        HMENU hPopup = ::GetSubMenu(hMenuBar, i);
        if (hPopup == nullptr)
            continue;
        int nItems = ::GetMenuItemCount(hPopup);
        for (int j = 0; j < nItems; ++j)
        {
            UINT nID = ::GetMenuItemID(hPopup, j);
            // The range covers ID_WINDOW_NEW and the fifteen ids after it.
            if (nID >= ID_WINDOW_NEW && nID <= ID_WINDOW_NEW + 0x0F)
                return hPopup;
        }
    }
    return nullptr;
}

LRESULT CMDIFrameWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The client handle lets the system's frame processing pass window-menu commands and other MDI
    // work to the client.
    return ::DefFrameProcW(m_hWnd, m_hWndMDIClient, message, wParam, lParam);
}

// The size arguments are ignored because the layout reads the client area itself. A minimized
// frame has nothing to lay out.
void CMDIFrameWnd::OnSize(UINT nType, int, int)
{
    // Not the default: it would give the whole client area to the MDI client.
    if (nType != SIZE_MINIMIZED)
        RecalcLayout();
}

void CMDIFrameWnd::OnDestroy()
{
    // The children go first, each through the client, while the client's
    // list of them is whole. Left to go down with the frame, they end after
    // the client has dropped that list, and Wine's client then renumbers
    // windows from freed memory: controls of other programs lose their ids.
    if (m_hWndMDIClient != nullptr)
    {
        // The handles are gathered first and destroyed afterwards, so the walk never continues
        // from a window that is already gone.
        std::vector<HWND> children;
        for (HWND hChild = ::GetWindow(m_hWndMDIClient, GW_CHILD); hChild != nullptr;
             hChild = ::GetWindow(hChild, GW_HWNDNEXT))
        {
            // Icon titles of minimized children are owned and go with them.
            if (::GetWindow(hChild, GW_OWNER) == nullptr)
                children.push_back(hChild);
        }
        for (HWND hChild : children)
        {
            // A handle that no longer names a window by its turn is skipped.
            if (::IsWindow(hChild))
                ::SendMessageW(m_hWndMDIClient, WM_MDIDESTROY, reinterpret_cast<WPARAM>(hChild), 0);
        }
    }
    // The base teardown runs only after the client has destroyed the children.
    CFrameWnd::OnDestroy();
}

CMDIChildWnd* CMDIFrameWnd::MDIGetActive(BOOL* pbMaximized) const
{
    // When no framework child is found, both the result and the maximized flag fall back to these
    // defaults.
    BOOL bMaximized = FALSE;
    HWND hWnd = nullptr;
    // A held child that has gone is no longer in the handle map below.
    if (!CMDIActiveChildScope::GetHeld(this, &hWnd, &bMaximized) && m_hWndMDIClient != nullptr)
        hWnd = reinterpret_cast<HWND>(
            ::SendMessageW(m_hWndMDIClient, WM_MDIGETACTIVE, 0, reinterpret_cast<LPARAM>(&bMaximized)));
    // Only windows owned by a framework CMDIChildWnd count, so a foreign child of the client gives
    // null.
    CWnd* pWnd = FromHandlePermanent(hWnd);
    if (pWnd == nullptr || !pWnd->IsKindOf(RUNTIME_CLASS(CMDIChildWnd)))
    {
        pWnd = nullptr;
        // The flag is cleared so that a caller never sees TRUE together with a null child.
        bMaximized = FALSE;
    }
    if (pbMaximized != nullptr)
        *pbMaximized = bMaximized;
    return static_cast<CMDIChildWnd*>(pWnd);
}

void CMDIFrameWnd::MDIActivate(CWnd* pWndActivate)
{
    // A null window is ignored here, and likewise in MDIMaximize and MDIRestore.
    if (pWndActivate != nullptr)
        ::SendMessageW(m_hWndMDIClient, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(pWndActivate->m_hWnd), 0);
}
void CMDIFrameWnd::MDIMaximize(CWnd* pWnd)
{
    if (pWnd != nullptr)
        ::SendMessageW(m_hWndMDIClient, WM_MDIMAXIMIZE, reinterpret_cast<WPARAM>(pWnd->m_hWnd), 0);
}
void CMDIFrameWnd::MDIRestore(CWnd* pWnd)
{
    if (pWnd != nullptr)
        ::SendMessageW(m_hWndMDIClient, WM_MDIRESTORE, reinterpret_cast<WPARAM>(pWnd->m_hWnd), 0);
}
void CMDIFrameWnd::MDINext() { ::SendMessageW(m_hWndMDIClient, WM_MDINEXT, 0, 0); }
// An lParam of 1 tells WM_MDINEXT to move to the previous child; 0 moves to the next.
void CMDIFrameWnd::MDIPrev() { ::SendMessageW(m_hWndMDIClient, WM_MDINEXT, 0, 1); }
void CMDIFrameWnd::MDICascade() { ::SendMessageW(m_hWndMDIClient, WM_MDICASCADE, 0, 0); }
// nType takes MDITILE_HORIZONTAL or MDITILE_VERTICAL from OnWindowCommand.
void CMDIFrameWnd::MDITile(int nType) { ::SendMessageW(m_hWndMDIClient, WM_MDITILE, (WPARAM)nType, 0); }
void CMDIFrameWnd::MDIIconArrange() { ::SendMessageW(m_hWndMDIClient, WM_MDIICONARRANGE, 0, 0); }

CMenu* CMDIFrameWnd::MDISetMenu(CMenu* pFrameMenu, CMenu* pWindowMenu)
{
    // For WM_MDISETMENU, a null handle leaves that menu unchanged. The result wraps the frame menu
    // that was replaced.
    HMENU hOld = reinterpret_cast<HMENU>(::SendMessageW(
        m_hWndMDIClient, WM_MDISETMENU, reinterpret_cast<WPARAM>(pFrameMenu ? pFrameMenu->m_hMenu : nullptr),
        reinterpret_cast<LPARAM>(pWindowMenu ? pWindowMenu->m_hMenu : nullptr)));
    return CMenu::FromHandle(hOld);
}

BOOL CMDIFrameWnd::OnWindowCommand(UINT nID)
{
    switch (nID)
    {
    case ID_WINDOW_ARRANGE: MDIIconArrange(); break;
    case ID_WINDOW_CASCADE: MDICascade(); break;
    case ID_WINDOW_TILE_HORZ: MDITile(MDITILE_HORIZONTAL); break;
    case ID_WINDOW_TILE_VERT: MDITile(MDITILE_VERTICAL); break;
    // An id inside the mapped range with no case here answers FALSE, so routing goes on to other
    // handlers.
    default: return FALSE;
    }
    return TRUE;
}

void CMDIFrameWnd::OnUpdateWindowCommand(CCmdUI* pCmdUI)
{
    // Arranging needs children to arrange.
    pCmdUI->Enable(MDIGetActive() != nullptr);
}

CFrameWnd* CMDIFrameWnd::GetActiveFrame()
{
    CMDIChildWnd* pChild = MDIGetActive();
    // With no framework child active, the frame itself is the active frame.
    return pChild != nullptr ? static_cast<CFrameWnd*>(pChild) : this;
}

CDocument* CMDIFrameWnd::GetActiveDocument()
{
    CMDIChildWnd* pChild = MDIGetActive();
    return pChild != nullptr ? pChild->GetActiveDocument() : CFrameWnd::GetActiveDocument();
}

void CMDIFrameWnd::OnUpdateFrameMenu(HMENU hMenuAlt)
{
    CMDIChildWnd* pChild = MDIGetActive();
    // With a child active and no alternate menu, the child decides: it installs its template's
    // shared menu.
    if (pChild != nullptr && hMenuAlt == nullptr)
    {
        pChild->UpdateFrameMenu(TRUE);
        return;
    }
    // An alternate menu wins over the default. With neither menu there is nothing to install.
    HMENU hMenu = hMenuAlt != nullptr ? hMenuAlt : m_hMenuDefault;
    if (hMenu == nullptr)
        return;
    // Whoever hears of the new menu may close this frame.
    const CWndWatch self(this);
    // The window popup of the installed menu becomes the client's window menu, so children stay
    // listed in it.
    MDISetMenu(CMenu::FromHandle(hMenu), CMenu::FromHandle(GetWindowMenuPopup(hMenu)));
    if (CWnd* pSelf = self.Get())
        pSelf->DrawMenuBar();
}

BOOL CMDIFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // The active child (its view and document) before the frame.
    CMDIChildWnd* pChild = MDIGetActive();
    // The child's own OnCmdMsg covers its view and document. The frame's maps are asked only when
    // the child declines.
    if (pChild != nullptr && pChild->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    return CFrameWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

BOOL CMDIFrameWnd::PreTranslateMessage(MSG* pMsg)
{
    if (CWnd::PreTranslateMessage(pMsg))
        return TRUE;
    // The active child's accelerators come first.
    CMDIChildWnd* pChild = MDIGetActive();
    // The child translates with its own table, but against this frame, so its commands arrive
    // here.
    if (pChild != nullptr && pChild->PreTranslateMessage(pMsg))
        return TRUE;
    if (pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST)
    {
        // The frame's own table is tried only after the child has passed.
        if (m_hAccelTable != nullptr && ::TranslateAcceleratorW(m_hWnd, m_hAccelTable, pMsg))
            return TRUE;
        // Ctrl+F4, Ctrl+F6 and the like of the children.
        if ((pMsg->message == WM_KEYDOWN || pMsg->message == WM_SYSKEYDOWN) && m_hWndMDIClient != nullptr &&
            ::TranslateMDISysAccel(m_hWndMDIClient, pMsg))
            return TRUE;
    }
    return FALSE;
}
