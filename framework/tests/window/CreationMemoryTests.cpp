// Windows made while memory runs out: whatever could not be made is let go
// (a frame or view that deletes itself included), nothing is left on the
// screen, no message box waits, and the creator hears of it (through the
// memory exception; a dialog through its failure result).
#include "CFrameHost.h"
#include "EachAllocationFails.h"
#include "TestResources.h"
#include "WindowTestSupport.h"
#include "window/CCreateContext.h"
#include "window/CView.h"
#include <gtest/gtest.h>

namespace
{
int g_nFrames = 0;
int g_nViews = 0;
HMENU g_hMenu = nullptr;   // the menu the last frame was made with

class CCountedView : public CView
{
    DECLARE_DYNCREATE(CCountedView)
public:
    CCountedView() { ++g_nViews; }
    ~CCountedView() override { --g_nViews; }
    void OnDraw(CDC*) override {}
};
IMPLEMENT_DYNCREATE(CCountedView, CView)

class CCountedFrame : public CFrameWnd
{
public:
    CCountedFrame() { ++g_nFrames; }
    ~CCountedFrame() override { --g_nFrames; }
    BOOL PreCreateWindow(CREATESTRUCT& cs) override
    {
        g_hMenu = cs.hMenu;
        return CFrameWnd::PreCreateWindow(cs);
    }
};

class CCountedChild : public CMDIChildWnd
{
public:
    CCountedChild() { ++g_nFrames; }
    ~CCountedChild() override { --g_nFrames; }
};

int CountThreadWindows()
{
    int nCount = 0;
    ::EnumThreadWindows(
        ::GetCurrentThreadId(), [](HWND, LPARAM lParam) { return ++*reinterpret_cast<int*>(lParam), TRUE; },
        reinterpret_cast<LPARAM>(&nCount));
    return nCount;
}

// Ends itself as soon as it is made.
class CEndingDialog : public CDialog
{
public:
    CEndingDialog() : CDialog(IDD_DDX) {}
    BOOL OnInitDialog() override
    {
        EndDialog(IDCANCEL);
        return TRUE;
    }
};
} // namespace

TEST(CreationMemory, AFrameAndTheViewItMakesAreLetGoAndTheCreatorIsTold)
{
    const int nWindows = CountThreadWindows();
    CCreateContext context;
    context.m_pNewViewClass = RUNTIME_CLASS(CCountedView);
    EachAllocationFails([&] {
        g_hMenu = nullptr;
        CCountedFrame* pFrame = new CCountedFrame;
        BOOL bMade = FALSE;
        try
        {
            bMade = pFrame->Create(nullptr, L"frame", WS_OVERLAPPEDWINDOW, CFrameWnd::rectDefault, nullptr,
                                   MAKEINTRESOURCE(IDR_TESTDOC), 0, &context);
        }
        catch (...)
        {
            EXPECT_EQ(g_nFrames, 0) << "the frame was kept";
            EXPECT_EQ(g_nViews, 0) << "the view was kept";
            EXPECT_EQ(CountThreadWindows(), nWindows) << "a window was left behind";
            EXPECT_FALSE(g_hMenu != nullptr && ::IsMenu(g_hMenu)) << "the menu was kept";
            throw;
        }
        if (bMade)
        {
            EXPECT_EQ(g_nViews, 1);
            pFrame->DestroyWindow();
        }
        EXPECT_EQ(g_nFrames, 0);
        EXPECT_EQ(g_nViews, 0);
        EXPECT_FALSE(::IsMenu(g_hMenu));
    });
}

TEST(CreationMemory, AnMDIChildIsLetGoAndTheCreatorIsTold)
{
    CFrameHost* pHost = CFrameHost::Create();
    ASSERT_NE(pHost, nullptr);
    EachAllocationFails([&] {
        CCountedChild* pChild = new CCountedChild;
        try
        {
            // Hidden: showing is not making, and paints of its own.
            EXPECT_TRUE(pChild->Create(nullptr, L"child", WS_CHILD | WS_OVERLAPPEDWINDOW, CFrameWnd::rectDefault,
                                       pHost))
                << "a child not made is told as the memory exception";
        }
        catch (...)
        {
            EXPECT_EQ(g_nFrames, 0) << "the child was kept";
            EXPECT_EQ(pHost->GetChildCount(), 0) << "a window was left behind";
            throw;
        }
        pChild->MDIDestroy();
        EXPECT_EQ(g_nFrames, 0);
        EXPECT_EQ(pHost->GetChildCount(), 0);
    });
    pHost->DestroyWindow();
}

namespace
{
// A message box is refused and noted; the dialog under test, "Exchange", is
// the one dialog window let through.
bool g_bBoxRefused = false;
LRESULT CALLBACK RefuseBoxes(int nCode, WPARAM wParam, LPARAM lParam)
{
    if (nCode == HCBT_CREATEWND)
    {
        const CREATESTRUCTW* pcs = reinterpret_cast<const CBT_CREATEWNDW*>(lParam)->lpcs;
        const bool bDialog = IS_INTRESOURCE(pcs->lpszClass) && LOWORD(pcs->lpszClass) == 32770;
        const bool bOurs = pcs->lpszName != nullptr && !IS_INTRESOURCE(pcs->lpszName) &&
                           ::lstrcmpW(pcs->lpszName, L"Exchange") == 0;
        if (bDialog && !bOurs)
        {
            g_bBoxRefused = true;
            return 1;
        }
    }
    return ::CallNextHookEx(nullptr, nCode, wParam, lParam);
}
} // namespace

TEST(CreationMemory, ADialogThatCannotBeMadeSaysSoAndGivesItsOwnerBack)
{
    // An owner of the system's own class: what its handlers would ask for is
    // not the dialog's making.
    CWnd owner;
    owner.Attach(CreateHostWindow());
    owner.ShowWindow(SW_SHOW);
    CWnd* pOwner = &owner;
    const int nWindows = CountThreadWindows();
    // A dialog that could not be made says so as it always has: -1 from
    // DoModal, FALSE from Create.
    const struct
    {
        const char* pszHow;
        std::function<BOOL(CDialog&)> make;   // TRUE when the dialog was made
    } hows[] = {
        {"modal", [&](CDialog& dlg) { return dlg.DoModal() == IDCANCEL; }},
        {"modeless", [&](CDialog& dlg) { return dlg.Create(IDD_DDX, pOwner); }},
    };
    // The sweep's own refusal of every dialog window would refuse this one:
    // each allocation fails in turn here, as it does there.
    AllocationFaults::ThrowOnce();
    HHOOK hHook = ::SetWindowsHookExW(WH_CBT, RefuseBoxes, nullptr, ::GetCurrentThreadId());
    for (const auto& how : hows)
    {
        SCOPED_TRACE(how.pszHow);
        auto routine = [&] {
            CEndingDialog dlg;
            dlg.m_pParentWnd = pOwner;
            if (how.make(dlg))
            {
                dlg.DestroyWindow();
                return;
            }
            EXPECT_TRUE(pOwner->IsWindowEnabled()) << "the owner stays disabled";
            EXPECT_EQ(dlg.GetSafeHwnd(), nullptr);
            EXPECT_EQ(CountThreadWindows(), nWindows) << "a window was left behind";
            EXPECT_FALSE(AfxWndInitOutOfMemory()) << "the want of memory was left for the next window";
        };
        routine();
        for (int nth = 0;; nth++)
        {
            SCOPED_TRACE(::testing::Message() << "allocation " << nth << " fails");
            g_bBoxRefused = false;
            const long nBefore = AllocationFaults::Live();
            const bool bFailed = EachAllocationFailsDetail::RunFailing(routine, nth);
            EXPECT_FALSE(g_bBoxRefused) << "a message box asked for an answer";
            EXPECT_EQ(AllocationFaults::Live(), nBefore) << "blocks were kept";
            if (!bFailed || ::testing::Test::HasFailure())
                break;
        }
    }
    ::UnhookWindowsHookEx(hHook);
    owner.DestroyWindow();
}
