/*
 * Builds an MDI frame window for tests, with a menu made in code, a status bar, and children that
 * each hold a view painting the window colour. Create and CreateHost make and show the frame, and
 * AddChild adds children. GetChildCount and GetClientRoom inspect the MDI client window.
 * CountActiveChildQueries installs a thread hook that counts WM_MDIGETACTIVE sends to the client
 * during a step; the hook and the method share two globals, so only one count can run at a time.
 * IdleUpdate runs one idle pass on behalf of this frame.
 */
#include "CFrameHost.h"

IMPLEMENT_DYNCREATE(CFrameHost, CMDIFrameWnd)
IMPLEMENT_DYNCREATE(CFrameHostView, CView)

BEGIN_MESSAGE_MAP(CFrameHost, CMDIFrameWnd)
    ON_WM_CREATE()
    ON_COMMAND(ID_HOST_EXIT, OnExit)
END_MESSAGE_MAP()

namespace
{
// The host's menu, made in code: a test library has no resources of its own.
HMENU MakeMenu()
{
    // File holds only Exit; the Window items use the standard window command ids handled by
    // CMDIFrameWnd.
    HMENU hFile = ::CreatePopupMenu();
    ::AppendMenuW(hFile, MF_STRING, CFrameHost::ID_HOST_EXIT, L"E&xit");
    HMENU hWindow = ::CreatePopupMenu();
    ::AppendMenuW(hWindow, MF_STRING, ID_WINDOW_CASCADE, L"&Cascade");
    ::AppendMenuW(hWindow, MF_STRING, ID_WINDOW_TILE_HORZ, L"&Tile");
    ::AppendMenuW(hWindow, MF_STRING, ID_WINDOW_ARRANGE, L"&Arrange Icons");
    HMENU hMenu = ::CreateMenu();
    ::AppendMenuW(hMenu, MF_POPUP, reinterpret_cast<UINT_PTR>(hFile), L"&File");
    ::AppendMenuW(hMenu, MF_POPUP, reinterpret_cast<UINT_PTR>(hWindow), L"&Window");
    return hMenu;
}
int g_nActiveQueries = 0;
HWND g_hWndCountedClient = nullptr;

LRESULT CALLBACK CountActiveQueries(int nCode, WPARAM wParam, LPARAM lParam)
{
    const auto* pMsg = reinterpret_cast<const CWPSTRUCT*>(lParam);
    // WH_CALLWNDPROC sees sent messages, and only those addressed to the recorded client are
    // counted.
    if (nCode == HC_ACTION && pMsg->hwnd == g_hWndCountedClient && pMsg->message == WM_MDIGETACTIVE)
        g_nActiveQueries++;
    return ::CallNextHookEx(nullptr, nCode, wParam, lParam);
}
} // namespace

int CFrameHost::CountActiveChildQueries(const std::function<void()>& step)
{
    g_hWndCountedClient = m_hWndMDIClient;
    g_nActiveQueries = 0;
    // The hook covers the current thread only, so step must do its sending on this thread.
    HHOOK hHook = ::SetWindowsHookExW(WH_CALLWNDPROC, CountActiveQueries, nullptr, ::GetCurrentThreadId());
    step();
    ::UnhookWindowsHookEx(hHook);
    g_hWndCountedClient = nullptr;
    return g_nActiveQueries;
}

CFrameHost* CFrameHost::Create(const RECT& rc, LPCTSTR lpszTitle)
{
    return CreateHost(new CFrameHost, rc, lpszTitle);
}

CFrameHost* CFrameHost::CreateHost(CFrameHost* pHost, const RECT& rc, LPCTSTR lpszTitle)
{
    HMENU hMenu = MakeMenu();
    // A frame that fails or raises is deleted by its own PostNcDestroy; the
    // menu stays ours.
    BOOL bMade = FALSE;
    try
    {
        bMade = pHost->CreateEx(0, nullptr, lpszTitle, WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, rc.left, rc.top,
                                rc.right - rc.left, rc.bottom - rc.top, nullptr, hMenu);
    }
    catch (...)
    {
        ::DestroyMenu(hMenu);
        throw;
    }
    if (!bMade)
    {
        ::DestroyMenu(hMenu);
        return nullptr;
    }
    pHost->ShowWindow(SW_SHOW);
    pHost->UpdateWindow();
    return pHost;
}

int CFrameHost::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CMDIFrameWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    // A failed status bar returns -1, which aborts the frame's creation.
    if (!m_wndStatusBar.Create(this))
        return -1;
    RecalcLayout();
    return 0;
}

void CFrameHost::OnExit()
{
    DestroyWindow();
}

CMDIChildWnd* CFrameHost::AddChild(LPCTSTR lpszTitle, BOOL bMaximized)
{
    CCreateContext context;
    context.m_pNewViewClass = RUNTIME_CLASS(CFrameHostView);
    auto* pChild = new CMDIChildWnd;
    DWORD dwStyle = WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW | (bMaximized ? WS_MAXIMIZE : 0);
    if (!pChild->Create(nullptr, lpszTitle, dwStyle, CFrameWnd::rectDefault, this, &context))
        return nullptr;   // deleted by its own PostNcDestroy
    // Sends the initial update to the child's view without activating the child.
    pChild->InitialUpdateFrame(nullptr, FALSE);
    return pChild;
}

int CFrameHost::GetChildCount() const
{
    int nCount = 0;
    for (HWND h = ::GetTopWindow(m_hWndMDIClient); h != nullptr; h = ::GetWindow(h, GW_HWNDNEXT))
    {
        if (::GetWindow(h, GW_OWNER) == nullptr)   // icon titles of minimized children are owned
            ++nCount;
    }
    return nCount;
}

CRect CFrameHost::GetClientRoom() const
{
    CRect rc;
    ::GetWindowRect(m_hWndMDIClient, &rc);
    // Gives the client area's position in the frame's client coordinates, below any bars.
    ScreenToClient(&rc);
    return rc;
}

void CFrameHost::IdleUpdate()
{
    // A temporary thread object whose main window is this frame lets OnIdle update this frame's
    // bars; the pointer is cleared before the temporary goes away.
    CWinThread thread;
    thread.m_pMainWnd = this;
    thread.OnIdle(0);
    thread.m_pMainWnd = nullptr;
}

void CFrameHostView::OnDraw(CDC* pDC)
{
    CRect rc;
    GetClientRect(&rc);
    pDC->FillSolidRect(&rc, ::GetSysColor(COLOR_WINDOW));
}
