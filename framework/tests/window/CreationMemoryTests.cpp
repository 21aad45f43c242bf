// Windows made while memory runs out: whatever could not be made is let go
// (a frame or view that deletes itself included), nothing is left on the
// screen, no message box waits, and the creator hears of it (through the
// memory exception; a dialog through its failure result).
#include "CFrameHost.h"
#include "EachAllocationFails.h"
#include "TestResources.h"
#include "WindowTestSupport.h"
#include "window/AfxThreadState.h"
#include "window/CCreateContext.h"
#include "window/CMiniFrameWnd.h"
#include "window/CView.h"
#include <gtest/gtest.h>
#include <new>
#include <stdexcept>

namespace
{
// Live frame objects of every counted kind. Constructors add and destructors subtract, so 0 means
// every frame made was deleted.
int g_nFrames = 0;
// Live view objects, counted the same way.
int g_nViews = 0;
// Checked with IsMenu after each attempt: a handle that is still a menu was not destroyed along
// with its frame.
HMENU g_hMenu = nullptr;   // the menu the last frame was made with
// The last frame could not make its view, and said so without an exception
// (a view object that cannot be made is no object: FALSE is the frame's
// answer then).
bool g_bViewNotMade = false;

// The frame makes this view through its runtime class, taken from the context's m_pNewViewClass.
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
        // Recorded before the base fills in the rest, so the test knows the handle the frame is
        // made with.
        g_hMenu = cs.hMenu;
        return CFrameWnd::PreCreateWindow(cs);
    }
    BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext) override
    {
        // The base's FALSE is kept in g_bViewNotMade, which lets the test accept a null frame that
        // came without an exception.
        g_bViewNotMade = !CFrameWnd::OnCreateClient(lpcs, pContext);
        return !g_bViewNotMade;
    }
};

class CCountedMiniFrame : public CMiniFrameWnd
{
public:
    CCountedMiniFrame() { ++g_nFrames; }
    ~CCountedMiniFrame() override { --g_nFrames; }
};

class CCountedChild : public CMDIChildWnd
{
    DECLARE_DYNCREATE(CCountedChild)
public:
    CCountedChild() { ++g_nFrames; }
    ~CCountedChild() override { --g_nFrames; }
    BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext) override
    {
        g_bViewNotMade = !CMDIChildWnd::OnCreateClient(lpcs, pContext);
        return !g_bViewNotMade;
    }
};
IMPLEMENT_DYNCREATE(CCountedChild, CMDIChildWnd)

class CSheetDoc : public CDocument
{
    DECLARE_DYNCREATE(CSheetDoc)
};
IMPLEMENT_DYNCREATE(CSheetDoc, CDocument)

int CountThreadWindows()
{
    int nCount = 0;
    ::EnumThreadWindows(
        ::GetCurrentThreadId(), [](HWND, LPARAM lParam) { return ++*reinterpret_cast<int*>(lParam), TRUE; },
        reinterpret_cast<LPARAM>(&nCount));
    return nCount;
}

int CountDocuments(const CDocTemplate* pTemplate)
{
    int nCount = 0;
    // GetNextDoc advances pos itself; the loop only counts.
    for (POSITION pos = pTemplate->GetFirstDocPosition(); pos != nullptr; pTemplate->GetNextDoc(pos))
        ++nCount;
    return nCount;
}

// Ends itself as soon as it is made.
class CEndingDialog : public CDialog
{
public:
    CEndingDialog() : CDialog(IDD_DDX) {}
    BOOL OnInitDialog() override
    {
        // Ending in OnInitDialog means the dialog is made and closes at once, so DoModal returns
        // IDCANCEL without any input.
        EndDialog(IDCANCEL);
        return TRUE;
    }
};

// Each test counts its own objects: what one test leaks fails that test only.
class CreationMemory : public ::testing::Test
{
protected:
    // The counts are global, so each test resets them instead of inheriting them from an earlier
    // test.
    void SetUp() override { g_nFrames = g_nViews = 0; }
};
} // namespace

TEST_F(CreationMemory, EachWayOfMakingAFrameLetsItGoAndTellsTheCreator)
{
    CFrameHost* pHost = CFrameHost::Create();
    ASSERT_NE(pHost, nullptr);
    // The baseline is taken after the host exists, so the host's own windows do not count as left
    // behind.
    const int nWindows = CountThreadWindows();
    CCreateContext context;
    context.m_pNewViewClass = RUNTIME_CLASS(CCountedView);
    // For each way of making a frame: a name, the number of views the frame should have once made,
    // and the call that makes it.
    const struct
    {
        const char* pszHow;
        int nViews;
        std::function<CFrameWnd*()> make;   // the frame, made; a frame not made is told by an exception
    } hows[] = {
        {"a frame with its view and menu", 1,
         [&]() -> CFrameWnd* {
             auto* pFrame = new CCountedFrame;
             return pFrame->Create(nullptr, L"frame", WS_OVERLAPPEDWINDOW, CFrameWnd::rectDefault, nullptr,
                                   MAKEINTRESOURCE(IDR_TESTDOC), 0, &context)
                        ? pFrame
                        : nullptr;
         }},
        {"a frame from its resources", 1,
         [&]() -> CFrameWnd* {
             auto* pFrame = new CCountedFrame;
             return pFrame->LoadFrame(IDR_TESTDOC, WS_OVERLAPPEDWINDOW, nullptr, &context) ? pFrame : nullptr;
         }},
        {"a mini frame", 0,
         [&]() -> CFrameWnd* {
             auto* pFrame = new CCountedMiniFrame;
             // The mini frame gets no context, so it makes no view, which is why nViews is 0.
             return pFrame->Create(nullptr, L"mini", WS_CAPTION, CRect(0, 0, 80, 60), pHost) ? pFrame : nullptr;
         }},
        // Hidden: showing is not making, and paints of its own.
        {"an MDI child with its view", 1,
         [&]() -> CFrameWnd* {
             auto* pChild = new CCountedChild;
             return pChild->Create(nullptr, L"child", WS_CHILD | WS_OVERLAPPEDWINDOW, CFrameWnd::rectDefault, pHost,
                                   &context)
                        ? pChild
                        : nullptr;
         }},
        {"an MDI child from its resources", 1,
         [&]() -> CFrameWnd* {
             auto* pChild = new CCountedChild;
             return pChild->LoadFrame(IDR_TESTDOC, WS_CHILD | WS_OVERLAPPEDWINDOW, pHost, &context) ? pChild
                                                                                                    : nullptr;
         }},
    };
    for (const auto& how : hows)
    {
        SCOPED_TRACE(how.pszHow);
        // The body runs under EachAllocationFails. When it ends in an exception, the catch checks
        // that nothing was kept and then passes the exception on.
        EachAllocationFails([&] {
            g_hMenu = nullptr;
            g_bViewNotMade = false;
            CFrameWnd* pFrame = nullptr;
            try
            {
                pFrame = how.make();
                // Without an exception the frame must exist, unless the view could not be made and
                // OnCreateClient answered FALSE.
                EXPECT_TRUE(pFrame != nullptr || g_bViewNotMade) << "a frame not made is told as the memory exception";
            }
            catch (...)
            {
                EXPECT_EQ(g_nFrames, 0) << "the frame was kept";
                EXPECT_EQ(g_nViews, 0) << "the view was kept";
                EXPECT_EQ(CountThreadWindows(), nWindows) << "a window was left behind";
                EXPECT_EQ(pHost->GetChildCount(), 0) << "a child was left behind";
                EXPECT_FALSE(g_hMenu != nullptr && ::IsMenu(g_hMenu)) << "the menu was kept";
                // Rethrown unchanged, so the exception still reaches whoever called the body.
                throw;
            }
            if (pFrame != nullptr)
            {
                // A made frame has exactly its expected views. Destroying it must delete the frame
                // and its views together, as the checks below confirm.
                EXPECT_EQ(g_nViews, how.nViews);
                pFrame->DestroyWindow();
            }
            EXPECT_EQ(g_nFrames, 0);
            EXPECT_EQ(g_nViews, 0);
            EXPECT_EQ(pHost->GetChildCount(), 0);
            EXPECT_FALSE(g_hMenu != nullptr && ::IsMenu(g_hMenu));
        });
        // After the first way that fails, the rest are skipped so that one failure is not repeated
        // through every run.
        if (HasFailure())
            break;
    }
    pHost->DestroyWindow();
}

TEST_F(CreationMemory, OpeningADocumentKeepsNeitherItNorItsFrame)
{
    CWinApp app(L"SheetApp");
    // An MDI template of the counted child and view, so a frame that was kept shows up in
    // g_nFrames.
    auto* pTemplate = new CMultiDocTemplate(IDR_TESTDOC, RUNTIME_CLASS(CSheetDoc), RUNTIME_CLASS(CCountedChild),
                                            RUNTIME_CLASS(CCountedView));
    app.AddDocTemplate(pTemplate);
    CFrameHost* pHost = CFrameHost::Create();
    ASSERT_NE(pHost, nullptr);
    // The host is the main window only for this test, and is cleared before the host is destroyed.
    app.m_pMainWnd = pHost;
    EachAllocationFails([&] {
        CDocument* pDoc = nullptr;
        try
        {
            // NULL: the document, the frame or the view object could not be made.
            pDoc = pTemplate->OpenDocumentFile(nullptr, FALSE);
        }
        catch (...)
        {
            EXPECT_EQ(CountDocuments(pTemplate), 0) << "the template kept the document";
            EXPECT_EQ(g_nFrames, 0) << "the frame was kept";
            EXPECT_EQ(pHost->GetChildCount(), 0) << "a window was left behind";
            throw;
        }
        if (pDoc != nullptr)
            pDoc->OnCloseDocument();
        EXPECT_EQ(CountDocuments(pTemplate), 0);
        EXPECT_EQ(g_nFrames, 0);
    });
    app.m_pMainWnd = nullptr;
    pHost->DestroyWindow();
}

namespace
{
// Runs out of memory in one message of its making (the framework's exception
// or the standard one), and may make a window of its own as it is torn down.
UINT g_nFailIn = 0;
// When set, std::bad_alloc is thrown instead of the framework's exception. Either one must reach
// the creator as a CMemoryException.
bool g_bStandard = false;
// The message during which a note window is made, in the teardown cases.
UINT g_nMakeIn = 0;
bool g_bNoteMade = false;

class CFailingFrame : public CCountedFrame
{
protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // Throws from inside the window procedure while the window is being made, before the base
        // sees the message.
        if (message == g_nFailIn)
        {
            if (g_bStandard)
                throw std::bad_alloc();
            AfxThrowMemoryException();
        }
        if (message == g_nMakeIn)
        {
            CWnd note;
            // A window made while the failing frame is torn down, showing that creation works
            // again by then. g_bNoteMade records the result.
            g_bNoteMade = note.CreateEx(0, L"STATIC", L"note", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr);
            note.DestroyWindow();
        }
        return CCountedFrame::WindowProc(message, wParam, lParam);
    }
};

bool g_bBoxAsked = false;
LRESULT CALLBACK RefuseBoxes(int nCode, WPARAM wParam, LPARAM lParam)
{
    // Returning nonzero for HCBT_CREATEWND makes the system refuse the window.
    if (nCode == HCBT_CREATEWND)
    {
        const CREATESTRUCTW* pcs = reinterpret_cast<const CBT_CREATEWNDW*>(lParam)->lpcs;
        // A class given as the integer atom 32770 is the system dialog class, the one message
        // boxes use and the one AnswerBoxes checks by the name "#32770". Any such window is
        // refused and noted, so a box never waits for an answer.
        if (IS_INTRESOURCE(pcs->lpszClass) && LOWORD(pcs->lpszClass) == 32770)
        {
            g_bBoxAsked = true;
            return 1;
        }
    }
    // The hook handle passed to CallNextHookEx may be null.
    return ::CallNextHookEx(nullptr, nCode, wParam, lParam);
}
} // namespace

TEST_F(CreationMemory, MemoryThatRunsOutInTheMessagesThatMakeAWindowRefusesItQuietly)
{
    HHOOK hHook = ::SetWindowsHookExW(WH_CBT, RefuseBoxes, nullptr, ::GetCurrentThreadId());
    const int nWindows = CountThreadWindows();
    const struct
    {
        const char* pszName;
        UINT nFailIn;
        bool bStandard;
        UINT nMakeIn;   // a window made while the refused one is torn down
    } cases[] = {
        {"WM_NCCREATE, the framework's exception", WM_NCCREATE, false, 0},
        {"WM_NCCREATE, the standard exception", WM_NCCREATE, true, 0},
        {"WM_CREATE, the framework's exception", WM_CREATE, false, 0},
        {"WM_CREATE, the standard exception", WM_CREATE, true, 0},
        {"WM_CREATE, a window made as it goes", WM_CREATE, false, WM_NCDESTROY},
        {"WM_NCCREATE, a window made as it goes", WM_NCCREATE, true, WM_NCDESTROY},
    };
    AFX_THREAD_STATE* pState = AfxGetThreadState();
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.pszName);
        g_nFailIn = c.nFailIn;
        g_bStandard = c.bStandard;
        g_nMakeIn = c.nMakeIn;
        g_bNoteMade = false;
        g_bBoxAsked = false;
        bool bThrown = false;
        // Heap-allocated, because a frame that fails to be made must delete itself, as g_nFrames
        // checks.
        auto* pFrame = new CFailingFrame;
        try
        {
            // Create must not succeed. The expected way out is the catch below.
            EXPECT_FALSE(pFrame->Create(nullptr, L"failing")) << "a frame was made";
        }
        catch (CException* e)
        {
            // Both the framework's exception and std::bad_alloc must arrive here as
            // CMemoryException.
            bThrown = e->IsKindOf(RUNTIME_CLASS(CMemoryException));
            e->Delete();
        }
        // Cleared before the checks, so no later message in this case throws.
        g_nFailIn = g_nMakeIn = 0;
        EXPECT_TRUE(bThrown) << "the creator did not hear of the want of memory";
        EXPECT_FALSE(g_bBoxAsked) << "a message box asked for an answer";
        EXPECT_EQ(g_nFrames, 0) << "the frame was kept";
        EXPECT_EQ(CountThreadWindows(), nWindows) << "a window was left behind";
        // Neither the creation hook nor the window being made may be left in the thread state, so
        // the next creation starts from nothing.
        EXPECT_EQ(pState->m_hHookOldCbtFilter, nullptr) << "the creation hook was left";
        EXPECT_EQ(pState->m_pWndInit, nullptr);
        EXPECT_FALSE(AfxWndInitOutOfMemory()) << "the want of memory was left for the next window";
        // A note window is made exactly in the cases that ask for one.
        EXPECT_EQ(g_bNoteMade, c.nMakeIn != 0);
        // Cleans up after a failed check, so a hook left by one case does not fail the next.
        if (pState->m_hHookOldCbtFilter != nullptr)
            AfxUnhookWindowCreate();
        // Reset so that a kept frame fails only its own case.
        g_nFrames = 0;
    }
    ::UnhookWindowsHookEx(hHook);
}

namespace
{
LRESULT CALLBACK PassOn(int nCode, WPARAM wParam, LPARAM lParam)
{
    return ::CallNextHookEx(nullptr, nCode, wParam, lParam);
}
} // namespace

TEST_F(CreationMemory, AWindowMadeWithoutTheCreationHookIsNotTheObjectsAndTheCreatorHearsOfIt)
{
    CFrameHost* pHost = CFrameHost::Create();
    ASSERT_NE(pHost, nullptr);
    const int nWindows = CountThreadWindows();
    const struct
    {
        const char* pszHow;
        std::function<BOOL()> make;   // TRUE when made
    } hows[] = {
        {"a frame", [] { return (new CCountedFrame)->Create(nullptr, L"frame"); }},
        {"an MDI child",
         [&] {
             return (new CCountedChild)->Create(nullptr, L"child", WS_CHILD | WS_OVERLAPPEDWINDOW,
                                                CFrameWnd::rectDefault, pHost);
         }},
        {"a dialog",
         [&] {
             CEndingDialog dlg;
             const BOOL bMade = dlg.Create(IDD_DDX, pHost);
             // A dialog whose Create failed must have its handle cleared.
             EXPECT_EQ(dlg.GetSafeHwnd(), nullptr);
             return bMade;
         }},
    };
    AFX_THREAD_STATE* pState = AfxGetThreadState();
    for (const auto& how : hows)
    {
        SCOPED_TRACE(how.pszHow);
        // As when the system refuses the creation hook: another hook stands
        // where the framework's would be, and the window is made without it.
        pState->m_hHookOldCbtFilter = ::SetWindowsHookExW(WH_CBT, PassOn, nullptr, ::GetCurrentThreadId());
        // Each way must report failure, without an exception.
        EXPECT_FALSE(how.make());
        EXPECT_EQ(g_nFrames, 0) << "the object was kept";
        // The window that was made without the hook must be destroyed again.
        EXPECT_EQ(CountThreadWindows(), nWindows) << "the window made without the hook was left";
        EXPECT_EQ(pHost->GetChildCount(), 0);
        EXPECT_EQ(pState->m_pWndInit, nullptr);
        if (pState->m_hHookOldCbtFilter != nullptr)
            AfxUnhookWindowCreate();
    }
    pHost->DestroyWindow();
}

TEST_F(CreationMemory, ADialogThatCannotBeMadeSaysSoAndGivesItsOwnerBack)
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
        std::function<INT_PTR(CDialog&)> make;
        INT_PTR nMade;
        INT_PTR nNotMade;
    } hows[] = {
        {"modal", [](CDialog& dlg) { return dlg.DoModal(); }, IDCANCEL, -1},
        {"modeless", [&](CDialog& dlg) { return INT_PTR(dlg.Create(IDD_DDX, pOwner)); }, TRUE, FALSE},
    };
    for (const auto& how : hows)
    {
        SCOPED_TRACE(how.pszHow);
        // The dialog under test, "Exchange", is the one dialog window let
        // through; a message box is not.
        EachAllocationFails(
            [&] {
                CEndingDialog dlg;
                // Set directly, so that DoModal, which takes no owner, uses the same owner as
                // Create.
                dlg.m_pParentWnd = pOwner;
                const INT_PTR nResult = how.make(dlg);
                // When the dialog was made it is destroyed (a modal one has already ended), and
                // nothing more is checked.
                if (nResult == how.nMade)
                {
                    dlg.DestroyWindow();
                    return;
                }
                EXPECT_EQ(nResult, how.nNotMade);
                // A modal dialog disables its owner while it runs, so after a failure the owner
                // must be enabled again.
                EXPECT_TRUE(pOwner->IsWindowEnabled()) << "the owner stays disabled";
                EXPECT_EQ(dlg.GetSafeHwnd(), nullptr);
                EXPECT_EQ(CountThreadWindows(), nWindows) << "a window was left behind";
                EXPECT_FALSE(AfxWndInitOutOfMemory()) << "the want of memory was left for the next window";
            },
            L"Exchange");
    }
    owner.DestroyWindow();
}

namespace
{
// An MDI client with work of its own on WM_MDICREATE: before the child is
// made it may make a window of its own; once the child is made it may run
// out of memory, or answer that no child was made.
enum class ClientAfterChild
{
    Nothing,
    RunsOut,
    AnswersNone
};
// Flags read by CBusyClient on each WM_MDICREATE and reset after every case.
bool g_bClientMakesBefore = false;
ClientAfterChild g_clientAfter = ClientAfterChild::Nothing;

class CBusyClient : public CWnd
{
protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message != WM_MDICREATE)
            return CWnd::WindowProc(message, wParam, lParam);
        // A window made inside WM_MDICREATE, before the child exists, must not be taken for the
        // child.
        if (g_bClientMakesBefore)
        {
            CWnd note;
            EXPECT_TRUE(note.CreateEx(0, L"STATIC", L"note", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
            note.DestroyWindow();
        }
        // The default handling makes the child; everything after this happens once the child
        // exists.
        const LRESULT lResult = CWnd::WindowProc(message, wParam, lParam);
        if (g_clientAfter == ClientAfterChild::RunsOut)
            throw std::bad_alloc();
        // Answering 0 tells the creator that no child was made, even though one was.
        return g_clientAfter == ClientAfterChild::AnswersNone ? 0 : lResult;
    }
};
} // namespace

TEST_F(CreationMemory, AnMDIChildLivesExactlyWhenItsCreatorHearsItWasMade)
{
    CFrameHost* pHost = CFrameHost::Create();
    ASSERT_NE(pHost, nullptr);
    CBusyClient client;
    // Subclassed so that the WM_MDICREATE sent by the child's Create passes through CBusyClient.
    ASSERT_TRUE(client.SubclassWindow(pHost->m_hWndMDIClient));
    HHOOK hHook = ::SetWindowsHookExW(WH_CBT, RefuseBoxes, nullptr, ::GetCurrentThreadId());
    const int nWindows = CountThreadWindows();
    // For each case, bMade and bThrown are what the creator must hear, and the object and window
    // counts must agree with bMade.
    const struct
    {
        const char* pszName;
        bool bMakesBefore;
        ClientAfterChild after;
        bool bMade;
        bool bThrown;
    } cases[] = {
        {"the client runs out once the child is made", false, ClientAfterChild::RunsOut, false, true},
        {"the client answers no child once it is made", false, ClientAfterChild::AnswersNone, false, false},
        {"the client makes a window of its own first", true, ClientAfterChild::Nothing, true, false},
    };
    AFX_THREAD_STATE* pState = AfxGetThreadState();
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.pszName);
        g_bClientMakesBefore = c.bMakesBefore;
        g_clientAfter = c.after;
        g_bBoxAsked = false;
        BOOL bMade = FALSE;
        bool bThrown = false;
        try
        {
            bMade = (new CCountedChild)->Create(nullptr, L"child", WS_CHILD | WS_OVERLAPPEDWINDOW,
                                                CFrameWnd::rectDefault, pHost);
        }
        catch (CException* e)
        {
            bThrown = e->IsKindOf(RUNTIME_CLASS(CMemoryException));
            e->Delete();
        }
        g_bClientMakesBefore = false;
        g_clientAfter = ClientAfterChild::Nothing;
        EXPECT_EQ(bool(bMade), c.bMade);
        EXPECT_EQ(bThrown, c.bThrown) << "the creator did not hear of the want of memory";
        EXPECT_FALSE(g_bBoxAsked) << "a message box asked for an answer";
        EXPECT_EQ(g_nFrames, c.bMade ? 1 : 0) << "the child object does not match what its creator heard";
        EXPECT_EQ(pHost->GetChildCount(), c.bMade ? 1 : 0) << "the child window does not match what its creator heard";
        EXPECT_EQ(pState->m_hHookOldCbtFilter, nullptr) << "the creation hook was left";
        EXPECT_EQ(pState->m_pWndInit, nullptr);
        EXPECT_FALSE(AfxWndInitOutOfMemory()) << "the want of memory was left for the next window";
        // A child that survived is destroyed through the client, so the next case starts with
        // none.
        if (HWND hWndChild = ::GetTopWindow(pHost->m_hWndMDIClient))
            ::SendMessageW(pHost->m_hWndMDIClient, WM_MDIDESTROY, reinterpret_cast<WPARAM>(hWndChild), 0);
        EXPECT_EQ(g_nFrames, 0);
        EXPECT_EQ(CountThreadWindows(), nWindows);
        g_nFrames = 0;
    }
    ::UnhookWindowsHookEx(hHook);
    // Restored before the host goes, so the stack object CBusyClient is not left on the client's
    // window.
    client.UnsubclassWindow();
    pHost->DestroyWindow();
}

namespace
{
UINT g_nRaiseIn = 0;

class CRaisingFrame : public CCountedFrame
{
protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // An exception that has nothing to do with memory.
        if (message == g_nRaiseIn)
            throw std::runtime_error("not memory");
        return CCountedFrame::WindowProc(message, wParam, lParam);
    }
};
} // namespace

TEST_F(CreationMemory, AnyOtherExceptionInTheMessagesThatMakeAWindowRefusesIt)
{
    AFX_THREAD_STATE* pState = AfxGetThreadState();
    const int nWindows = CountThreadWindows();
    // Saved before the loop: after each refused creation, the framework's last sent message must
    // be back to this one.
    const MSG lastBefore = pState->m_lastSentMsg;
    for (UINT nMsg : {UINT(WM_NCCREATE), UINT(WM_CREATE)})
    {
        SCOPED_TRACE(nMsg == WM_CREATE ? "WM_CREATE" : "WM_NCCREATE");
        g_nRaiseIn = nMsg;
        auto* pFrame = new CRaisingFrame;
        BOOL bMade = TRUE;
        // The exception must not leave Create. It is swallowed, and Create returns FALSE.
        EXPECT_NO_THROW(bMade = pFrame->Create(nullptr, L"raising"));
        g_nRaiseIn = 0;
        EXPECT_FALSE(bMade);
        EXPECT_EQ(g_nFrames, 0) << "the frame was kept";
        EXPECT_EQ(CountThreadWindows(), nWindows) << "a window was left behind";
        EXPECT_EQ(pState->m_hHookOldCbtFilter, nullptr) << "the creation hook was left";
        EXPECT_EQ(pState->m_pWndInit, nullptr);
        EXPECT_FALSE(AfxWndInitOutOfMemory());
        EXPECT_EQ(pState->m_lastSentMsg.hwnd, lastBefore.hwnd);
        EXPECT_EQ(pState->m_lastSentMsg.message, lastBefore.message);
        CWnd next;
        // The next creation must work as normal.
        EXPECT_TRUE(next.CreateEx(0, L"STATIC", L"next", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
        next.DestroyWindow();
        g_nFrames = 0;
    }
}

namespace
{
// Answers a message box that was let through, so that the test goes on.
void CALLBACK AnswerBoxes(HWND, UINT, UINT_PTR, DWORD)
{
    ::EnumThreadWindows(
        ::GetCurrentThreadId(),
        [](HWND hWnd, LPARAM) {
            // 16 characters hold "#32770"; longer class names are cut off and cannot match.
            wchar_t szClass[16] = {};
            ::GetClassNameW(hWnd, szClass, 16);
            // Every dialog-class window of this thread gets IDOK posted to it, so a box that got
            // through is answered and the test ends instead of waiting.
            if (::lstrcmpW(szClass, L"#32770") == 0)
                ::PostMessageW(hWnd, WM_COMMAND, IDOK, 0);
            return TRUE;
        },
        0);
}
} // namespace

TEST_F(CreationMemory, TheSweepLetsItsDialogThroughButNotAMessageBoxOfTheSameTitle)
{
    using namespace EachAllocationFailsDetail;
    // A thread timer with no window. Its callback runs every 200 ms from whatever message loop
    // this thread is in, including a message box's own loop.
    const UINT_PTR nTimer = ::SetTimer(nullptr, 0, 200, AnswerBoxes);
    {
        // For this scope, dialogs titled "Exchange" are let through and message boxes are refused,
        // as inside EachAllocationFails.
        DialogsRefused refused(L"Exchange");
        MessageBoxRefused() = false;
        // A refused box returns something other than IDOK. A box that was shown would be answered
        // IDOK by the timer, which fails here instead of hanging.
        EXPECT_NE(::MessageBoxW(nullptr, L"box", L"Exchange", MB_OK), IDOK) << "the message box was shown";
        EXPECT_TRUE(MessageBoxRefused());
        // A dialog of that title made straight through the system, as a box
        // that is named as it is made would be.
        MessageBoxRefused() = false;
        // A dialog template in memory: the header, then a zero word for no menu and another for
        // the default class, then the title.
        struct
        {
            DLGTEMPLATE dlg;
            WORD wMenu, wClass;
            // "Exchange" is 8 characters, plus the terminating null.
            wchar_t szTitle[9];
        } tmpl = {{WS_POPUP | WS_CAPTION, 0, 0, 0, 0, 100, 50}, 0, 0, L"Exchange"};
        const HWND hWndPlain = ::CreateDialogIndirectParamW(
            nullptr, &tmpl.dlg, nullptr, [](HWND, UINT, WPARAM, LPARAM) -> INT_PTR { return FALSE; }, 0);
        // A dialog with the allowed title that was not made through a framework dialog object is
        // refused, just like a box.
        EXPECT_EQ(hWndPlain, nullptr) << "a dialog its object did not make was let through";
        EXPECT_TRUE(MessageBoxRefused());
        if (hWndPlain != nullptr)
            ::DestroyWindow(hWndPlain);
        MessageBoxRefused() = false;
        CEndingDialog dlg;
        // A framework dialog with that title is let through. It ends itself, giving IDCANCEL.
        EXPECT_EQ(dlg.DoModal(), IDCANCEL);
        EXPECT_FALSE(MessageBoxRefused()) << "the dialog let through was refused";
    }
    ::KillTimer(nullptr, nTimer);
}
