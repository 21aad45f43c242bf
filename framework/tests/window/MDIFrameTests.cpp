// MDI frames: the test host with its status bar and children, the window
// menu the MDI client keeps, and documents made from a template, whose menu
// the frame shows while their child is active.
#include "CFrameHost.h"
#include "CTestInput.h"
#include "TestResources.h"
#include "WindowTestSupport.h"
#include "window/CMDIActiveChildScope.h"
#include "AllocationFaults.h"
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace
{
// The texts and ids of the child entries in a window popup.
std::vector<std::pair<UINT, std::wstring>> ChildEntries(HMENU hPopup)
{
    std::vector<std::pair<UINT, std::wstring>> entries;
    for (int i = 0; i < ::GetMenuItemCount(hPopup); ++i)
    {
        UINT nID = ::GetMenuItemID(hPopup, i);
        if (nID < AFX_IDM_FIRST_MDICHILD || nID == (UINT)-1)
            continue;
        WCHAR szText[128] = {};
        ::GetMenuStringW(hPopup, i, szText, 128, MF_BYPOSITION);
        entries.emplace_back(nID, szText);
    }
    return entries;
}
} // namespace

TEST(MDIFrame, HostKeepsChildrenInItsClientAndListsThemInTheWindowMenu)
{
    CFrameHost* pHost = CFrameHost::Create();
    ASSERT_NE(nullptr, pHost);
    ASSERT_NE(nullptr, pHost->m_hWndMDIClient);
    EXPECT_EQ(AFX_IDW_PANE_FIRST, ::GetDlgCtrlID(pHost->m_hWndMDIClient));

    // The status bar takes the bottom; the client has the rest.
    CRect rcClient, rcBar;
    pHost->GetClientRect(&rcClient);
    pHost->m_wndStatusBar.GetWindowRect(&rcBar);
    pHost->ScreenToClient(&rcBar);
    EXPECT_EQ(CRect(0, 0, rcClient.right, rcBar.top), pHost->GetClientRoom());
    EXPECT_EQ(rcClient.bottom, rcBar.bottom);
    pHost->IdleUpdate();
    CString strStatus;
    pHost->m_wndStatusBar.GetWindowText(strStatus);
    EXPECT_STREQ(L"Ready", strStatus);

    CMDIChildWnd* pAlpha = pHost->AddChild(L"Alpha");
    CMDIChildWnd* pBeta = pHost->AddChild(L"Beta & Co");
    CMDIChildWnd* pGamma = pHost->AddChild(L"Gamma");
    ASSERT_TRUE(pAlpha && pBeta && pGamma);
    EXPECT_EQ(3, pHost->GetChildCount());
    BOOL bMaximized = TRUE;
    EXPECT_EQ(pGamma, pHost->MDIGetActive(&bMaximized));
    EXPECT_FALSE(bMaximized);
    EXPECT_EQ(pGamma, pHost->GetActiveFrame());
    EXPECT_EQ(pHost, pGamma->GetMDIFrame());
    EXPECT_NE(nullptr, pGamma->GetActiveView());
    // Children get the window-menu ids from the first MDI child id on.
    EXPECT_EQ(AFX_IDM_FIRST_MDICHILD, pAlpha->GetDlgCtrlID());
    EXPECT_EQ(AFX_IDM_FIRST_MDICHILD + 2, pGamma->GetDlgCtrlID());

    HMENU hWindow = pHost->GetWindowMenuPopup(::GetMenu(pHost->m_hWnd));
    ASSERT_NE(nullptr, hWindow);
    auto entries = ChildEntries(hWindow);
    ASSERT_EQ(3u, entries.size());
    EXPECT_EQ(AFX_IDM_FIRST_MDICHILD, entries[0].first);
    EXPECT_NE(std::wstring::npos, entries[0].second.find(L"Alpha"));
    EXPECT_TRUE(::GetMenuState(hWindow, AFX_IDM_FIRST_MDICHILD + 2, MF_BYCOMMAND) & MF_CHECKED);

    // The window menu's command activates its child; arranging needs a child.
    pHost->SendMessage(WM_COMMAND, AFX_IDM_FIRST_MDICHILD);
    EXPECT_EQ(pAlpha, pHost->MDIGetActive());
    pHost->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(hWindow), MAKELPARAM(1, FALSE));
    EXPECT_FALSE(::GetMenuState(hWindow, ID_WINDOW_CASCADE, MF_BYCOMMAND) & MF_GRAYED);

    // Maximized, and closed through the client: the list follows.
    pAlpha->MDIMaximize();
    pHost->MDIGetActive(&bMaximized);
    EXPECT_TRUE(bMaximized);
    pBeta->SendMessage(WM_CLOSE);
    EXPECT_EQ(2, pHost->GetChildCount());
    EXPECT_EQ(2u, ChildEntries(hWindow).size());
    pAlpha->DestroyWindow();
    pGamma->DestroyWindow();
    EXPECT_EQ(0, pHost->GetChildCount());
    EXPECT_EQ(nullptr, pHost->MDIGetActive());
    pHost->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(hWindow), MAKELPARAM(1, FALSE));
    EXPECT_TRUE(::GetMenuState(hWindow, ID_WINDOW_CASCADE, MF_BYCOMMAND) & MF_GRAYED);
    pHost->DestroyWindow();
}

namespace
{
class CSheetDoc : public CDocument
{
    DECLARE_DYNCREATE(CSheetDoc)
public:
    int m_nCommands = 0;
    void OnSheetCommand() { ++m_nCommands; }
    DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNCREATE(CSheetDoc, CDocument)
BEGIN_MESSAGE_MAP(CSheetDoc, CDocument)
    ON_COMMAND(ID_TESTDOC_COMMAND, OnSheetCommand)
END_MESSAGE_MAP()

class CSheetView : public CView
{
    DECLARE_DYNCREATE(CSheetView)
public:
    int m_nInitialUpdates = 0;
    void OnDraw(CDC*) override {}
    void OnInitialUpdate() override { ++m_nInitialUpdates; }
};
IMPLEMENT_DYNCREATE(CSheetView, CView)

int DocumentCount(CDocTemplate* pTemplate)
{
    int n = 0;
    for (POSITION pos = pTemplate->GetFirstDocPosition(); pos != nullptr; pTemplate->GetNextDoc(pos))
        ++n;
    return n;
}

// A program whose main window is a frame host, with one template of the
// documents and views given in child frames.
struct CSheetProgram
{
    CSheetProgram(CRuntimeClass* pDocClass, CRuntimeClass* pViewClass)
        : pTemplate(new CMultiDocTemplate(IDR_TESTDOC, pDocClass, RUNTIME_CLASS(CMDIChildWnd), pViewClass))
    {
        app.AddDocTemplate(pTemplate);
        pHost = CFrameHost::Create();
        app.m_pMainWnd = pHost;
    }
    ~CSheetProgram()
    {
        if (pHost != nullptr)
            pHost->DestroyWindow();
        app.m_pMainWnd = nullptr;
    }
    HWND FirstChildFrame() const { return ::GetWindow(pHost->m_hWndMDIClient, GW_CHILD); }
    void CloseChildFrames() const
    {
        while (const HWND hWndChild = FirstChildFrame())
            ::DestroyWindow(hWndChild);
    }

    CWinApp app{L"MDITests"};
    CMultiDocTemplate* pTemplate;
    CFrameHost* pHost = nullptr;
};
} // namespace

TEST(MDIFrame, ActiveChildScopeAsksTheClientOnceAndDropsAChildThatGoes)
{
    CFrameHost* pHost = CFrameHost::Create();
    ASSERT_NE(nullptr, pHost);
    CMDIChildWnd* pAlpha = pHost->AddChild(L"Alpha");
    CMDIChildWnd* pBeta = pHost->AddChild(L"Beta", TRUE);
    ASSERT_TRUE(pAlpha && pBeta);
    const int nAsked = pHost->CountActiveChildQueries([&] {
        {
            CMDIActiveChildScope scope(pHost);
            CMDIActiveChildScope nested(pHost);
            for (int i = 0; i < 10; i++)
            {
                BOOL bMaximized = FALSE;
                EXPECT_EQ(pBeta, pHost->MDIGetActive(&bMaximized));
                EXPECT_TRUE(bMaximized);
            }
            pBeta->DestroyWindow();
            EXPECT_EQ(nullptr, pHost->MDIGetActive()) << "a held child that went is not handed out";
        }
        // Out of the scope the client answers again, with the child now active.
        EXPECT_EQ(pAlpha, pHost->MDIGetActive());
    });
    EXPECT_EQ(2, nAsked) << "once for the scopes, once after them";

    // Other windows are left alone.
    CWnd plain;
    CMDIActiveChildScope none(&plain);
    CMDIActiveChildScope alsoNone(nullptr);
    pHost->DestroyWindow();
}

TEST(MDIFrame, DocumentFromTemplateBringsItsMenuWhileItsChildIsActive)
{
    CWinApp app(L"MDITests");
    auto* pTemplate = new CMultiDocTemplate(IDR_TESTDOC, RUNTIME_CLASS(CSheetDoc), RUNTIME_CLASS(CMDIChildWnd),
                                            RUNTIME_CLASS(CSheetView));
    app.AddDocTemplate(pTemplate);
    POSITION pos = app.GetFirstDocTemplatePosition();
    EXPECT_EQ(pTemplate, app.GetNextDocTemplate(pos));
    EXPECT_EQ(nullptr, pos);

    CString str;
    EXPECT_TRUE(pTemplate->GetDocString(str, CDocTemplate::docName));
    EXPECT_STREQ(L"Sheet", str);
    EXPECT_TRUE(pTemplate->GetDocString(str, CDocTemplate::regFileTypeName));
    EXPECT_STREQ(L"Test Sheet", str);
    EXPECT_FALSE(pTemplate->GetDocString(str, CDocTemplate::windowTitle));
    ASSERT_NE(nullptr, pTemplate->m_hMenuShared);

    CFrameHost* pHost = CFrameHost::Create();
    ASSERT_NE(nullptr, pHost);
    app.m_pMainWnd = pHost;
    HMENU hHostMenu = pHost->m_hMenuDefault;
    EXPECT_EQ(hHostMenu, ::GetMenu(pHost->m_hWnd));

    CDocument* pDoc = pTemplate->OpenDocumentFile(nullptr);
    ASSERT_NE(nullptr, pDoc);
    EXPECT_STREQ(L"Sheet1", pDoc->GetTitle());
    EXPECT_EQ(pTemplate, pDoc->GetDocTemplate());
    EXPECT_EQ(1, DocumentCount(pTemplate));
    CMDIChildWnd* pChild = pHost->MDIGetActive();
    ASSERT_NE(nullptr, pChild);
    auto* pView = static_cast<CSheetView*>(pChild->GetActiveView());
    ASSERT_NE(nullptr, pView);
    EXPECT_EQ(pDoc, pView->GetDocument());
    EXPECT_EQ(1, pView->m_nInitialUpdates);
    EXPECT_EQ(pDoc, pHost->GetActiveDocument());
    CString strCaption;
    pChild->GetWindowText(strCaption);
    EXPECT_STREQ(L"Sheet1", strCaption);

    // The template's menu, with the children listed in its own window popup.
    EXPECT_EQ(pTemplate->m_hMenuShared, ::GetMenu(pHost->m_hWnd));
    HMENU hWindow = pHost->GetWindowMenuPopup(pTemplate->m_hMenuShared);
    ASSERT_NE(nullptr, hWindow);
    EXPECT_EQ(1u, ChildEntries(hWindow).size());

    // Commands reach the document of the active child through the frame,
    // also from the template's accelerator (Ctrl+K) typed in the child's view.
    pHost->SendMessage(WM_COMMAND, ID_TESTDOC_COMMAND);
    EXPECT_EQ(1, static_cast<CSheetDoc*>(pDoc)->m_nCommands);
    pHost->SetForegroundWindow();
    pView->SetFocus();
    CTestInput::Key(VK_CONTROL, true);
    CTestInput::Key('K', true);
    CTestInput::Key('K', false);
    CTestInput::Key(VK_CONTROL, false);
    CWinThread thread;
    thread.m_pMainWnd = pHost;
    EXPECT_TRUE(PumpUntil([pDoc] { return static_cast<CSheetDoc*>(pDoc)->m_nCommands == 2; }, kPumpSafetyMs, &thread));
    thread.m_pMainWnd = nullptr;

    // A child without a template brings the frame's own menu back.
    CMDIChildWnd* pPlain = pHost->AddChild(L"plain");
    ASSERT_NE(nullptr, pPlain);
    EXPECT_EQ(hHostMenu, ::GetMenu(pHost->m_hWnd));
    pHost->SendMessage(WM_COMMAND, ID_TESTDOC_COMMAND);
    EXPECT_EQ(2, static_cast<CSheetDoc*>(pDoc)->m_nCommands);   // nobody handles it without the document
    pChild->MDIActivate();
    EXPECT_EQ(pTemplate->m_hMenuShared, ::GetMenu(pHost->m_hWnd));

    // Closing the document's frame closes the document.
    pChild->SendMessage(WM_CLOSE);
    EXPECT_EQ(0, DocumentCount(pTemplate));
    EXPECT_EQ(hHostMenu, ::GetMenu(pHost->m_hWnd));
    pHost->DestroyWindow();
    app.m_pMainWnd = nullptr;
}

namespace
{
// A document whose opening closes it (its frame and view go, then the
// document, unless it keeps itself), and then says it failed, raises, or
// says it opened all the same (as when the messages its opening pumps let
// the user close it).
enum class ClosingOpen
{
    returnsFalse,
    raises,
    returnsTrue,
    keepsItselfReturnsTrue
};
ClosingOpen g_closingOpen = ClosingOpen::returnsFalse;

class CClosingSheetDoc : public CDocument
{
    DECLARE_DYNCREATE(CClosingSheetDoc)
public:
    BOOL OnNewDocument() override { return CloseAsItOpens(); }
    BOOL OnOpenDocument(LPCTSTR) override { return CloseAsItOpens(); }

private:
    BOOL CloseAsItOpens()
    {
        const ClosingOpen nHow = g_closingOpen;
        if (nHow == ClosingOpen::keepsItselfReturnsTrue)
            m_bAutoDelete = FALSE;
        OnCloseDocument();   // unless kept, this document is gone
        if (nHow == ClosingOpen::raises)
            AfxThrowArchiveException(CArchiveException::badSchema);
        return nHow == ClosingOpen::returnsTrue || nHow == ClosingOpen::keepsItselfReturnsTrue;
    }
};
IMPLEMENT_DYNCREATE(CClosingSheetDoc, CDocument)
} // namespace

// The template goes on with a document whose opening closed its frame only as
// far as what is left: a document that closed itself took its frame along and
// is not handed back, whatever its opening said; one that keeps itself is
// handed back with its path, and no frame is shown for it.
TEST(MDIFrame, DocumentClosingItselfAsItOpensLeavesNothingOfItsFrameToRead)
{
    CSheetProgram program(RUNTIME_CLASS(CClosingSheetDoc), RUNTIME_CLASS(CSheetView));
    ASSERT_NE(nullptr, program.pHost);
    CMultiDocTemplate* pTemplate = program.pTemplate;
    const struct
    {
        const char* pszWay;
        ClosingOpen nHow;
    } ways[] = {
        {"returns FALSE", ClosingOpen::returnsFalse},
        {"raises", ClosingOpen::raises},
        {"returns TRUE", ClosingOpen::returnsTrue},
        {"keeps itself, returns TRUE", ClosingOpen::keepsItselfReturnsTrue},
    };
    for (const auto& way : ways)
    {
        for (const LPCTSTR pszPath : {LPCTSTR(nullptr), LPCTSTR(L"C:\\sheet.tst")})
        {
            SCOPED_TRACE(std::string(way.pszWay) + (pszPath ? ", an existing document" : ", a new document"));
            g_closingOpen = way.nHow;
            const bool bKept = way.nHow == ClosingOpen::keepsItselfReturnsTrue;
            AllocationFaults::FreedMemoryGuard guard;
            bool bRaised = false;
            CDocument* pDoc = nullptr;
            try
            {
                pDoc = pTemplate->OpenDocumentFile(pszPath);
            }
            catch (CArchiveException* e)
            {
                bRaised = true;
                e->Delete();
            }
            EXPECT_EQ(guard.AccessViolations(), 0) << "the frame or document that went read";
            EXPECT_EQ(bRaised, way.nHow == ClosingOpen::raises);
            EXPECT_EQ(program.FirstChildFrame(), nullptr) << "a frame stayed";
            EXPECT_EQ(DocumentCount(pTemplate), bKept ? 1 : 0);
            if (!bKept)
            {
                EXPECT_EQ(pDoc, nullptr);
                continue;
            }
            ASSERT_NE(pDoc, nullptr);
            EXPECT_EQ(pDoc->GetFirstViewPosition(), nullptr);
            EXPECT_STREQ(pDoc->GetPathName(), pszPath ? pszPath : L"");
            delete pDoc;
        }
    }
}

namespace
{
std::vector<HWND> g_mdiDestroyed;
WNDPROC g_pfnClient = nullptr;
LRESULT CALLBACK RecordingClientProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_MDIDESTROY)
        g_mdiDestroyed.push_back(reinterpret_cast<HWND>(wParam));
    return ::CallWindowProcW(g_pfnClient, hWnd, message, wParam, lParam);
}
} // namespace

// A frame closed with children open lets each go through its client first,
// while the client still keeps its list of them.
TEST(MDIFrame, ChildrenLeaveThroughTheClientBeforeTheFrameGoes)
{
    CFrameHost* pHost = CFrameHost::Create();
    ASSERT_NE(nullptr, pHost);
    CMDIChildWnd* pAlpha = pHost->AddChild(L"Alpha");
    CMDIChildWnd* pBeta = pHost->AddChild(L"Beta");
    ASSERT_TRUE(pAlpha && pBeta);
    HWND hAlpha = pAlpha->m_hWnd;
    HWND hBeta = pBeta->m_hWnd;
    pBeta->MDIMaximize();
    g_mdiDestroyed.clear();
    g_pfnClient = reinterpret_cast<WNDPROC>(::SetWindowLongPtrW(
        pHost->m_hWndMDIClient, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&RecordingClientProc)));
    pHost->DestroyWindow();
    std::sort(g_mdiDestroyed.begin(), g_mdiDestroyed.end());
    std::vector<HWND> expected{hAlpha, hBeta};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(expected, g_mdiDestroyed);
}


namespace
{
// A document whose opening lets the user close its frame and then make a new
// document of the same kind (as the messages it pumps allow), then says it
// opened.
CMultiDocTemplate* g_pReopeningTemplate = nullptr;
CDocument* g_pMadeInside = nullptr;
const void* g_pOpening = nullptr;

class CReopeningDoc : public CDocument
{
    DECLARE_DYNCREATE(CReopeningDoc)
public:
    BOOL OnOpenDocument(LPCTSTR) override
    {
        CMultiDocTemplate* pTemplate = g_pReopeningTemplate;
        g_pOpening = this;
        OnCloseDocument();   // the frame and this document go
        g_pMadeInside = pTemplate->OpenDocumentFile(nullptr, TRUE);
        return TRUE;
    }
};
IMPLEMENT_DYNCREATE(CReopeningDoc, CDocument)
} // namespace

// The document made inside is not the one opened: it keeps its own title and
// no path, and the outer opening hands back nothing of it.
TEST(MDIFrame, ADocumentMadeWhileAnOpeningClosesItsFrameKeepsItsName)
{
    CSheetProgram program(RUNTIME_CLASS(CReopeningDoc), RUNTIME_CLASS(CSheetView));
    ASSERT_NE(nullptr, program.pHost);
    CMultiDocTemplate* pTemplate = program.pTemplate;
    g_pReopeningTemplate = pTemplate;
    g_pMadeInside = nullptr;
    CDocument* pDoc = pTemplate->OpenDocumentFile(L"C:\\sheet.tst", TRUE);
    ASSERT_NE(nullptr, g_pMadeInside);
    // Made at the address of the one that went, as the heap gives a block of
    // the same size back: only then can the two be taken for each other.
    ASSERT_EQ(static_cast<const void*>(g_pMadeInside), g_pOpening) << "the new document lies elsewhere";
    EXPECT_EQ(DocumentCount(pTemplate), 1);
    EXPECT_STREQ(g_pMadeInside->GetPathName(), L"") << "the new document took the opened file's path";
    EXPECT_NE(pDoc, g_pMadeInside) << "the opened document went, yet the new one is handed back as it";
}

namespace
{
// A view that closes its document (its frame with it), or only itself (the
// document goes with its last view, the frame stays), as it is first updated
// or as it is made the active one.
struct CViewCloses
{
    const char* pszWay;
    bool bOnInitialUpdate;   // else as it is made active
    bool bOnlyItself;
    BOOL bMakeVisible;
};
CViewCloses g_viewCloses;

class CClosingSheetView : public CView
{
    DECLARE_DYNCREATE(CClosingSheetView)
public:
    void OnDraw(CDC*) override {}
    void OnInitialUpdate() override
    {
        if (g_viewCloses.bOnInitialUpdate)
            Close();
    }
    void OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView) override
    {
        CView::OnActivateView(bActivate, pActivateView, pDeactiveView);
        if (bActivate && !g_viewCloses.bOnInitialUpdate && GetDocument() != nullptr)
            Close();
    }

private:
    void Close()
    {
        if (g_viewCloses.bOnlyItself)
            DestroyWindow();
        else
            GetDocument()->OnCloseDocument();
    }
};
IMPLEMENT_DYNCREATE(CClosingSheetView, CView)
} // namespace

// A view that closes its document, or only itself, while the frame is first
// shown leaves the template nothing to read of the frame, the view or the
// document; no document is handed back, and no empty frame stays.
TEST(MDIFrame, ViewClosingItsDocumentAsItsFrameIsFirstShownLeavesNothingToRead)
{
    CSheetProgram program(RUNTIME_CLASS(CSheetDoc), RUNTIME_CLASS(CClosingSheetView));
    ASSERT_NE(nullptr, program.pHost);
    CMultiDocTemplate* pTemplate = program.pTemplate;
    const CViewCloses ways[] = {
        {"the document closed as the view is made active", false, false, TRUE},
        {"the document closed on the first update", true, false, TRUE},
        {"the document closed on the first update, not shown", true, false, FALSE},
        {"the view closed as it is made active", false, true, TRUE},
        {"the view closed on the first update", true, true, TRUE},
        {"the view closed on the first update, not shown", true, true, FALSE},
    };
    for (const CViewCloses& way : ways)
    {
        SCOPED_TRACE(way.pszWay);
        g_viewCloses = way;
        AllocationFaults::FreedMemoryGuard guard;
        CDocument* pDoc = pTemplate->OpenDocumentFile(nullptr, way.bMakeVisible);
        EXPECT_EQ(guard.AccessViolations(), 0) << "the frame, view or document that went read at "
                                               << guard.FirstFaultAt();
        EXPECT_EQ(pDoc, nullptr) << "a document that went is handed back";
        EXPECT_EQ(DocumentCount(pTemplate), 0);
        EXPECT_EQ(program.FirstChildFrame(), nullptr) << "a frame stayed";
        program.CloseChildFrames();
    }
}

namespace
{
// A document whose opening takes its one view away (the frame stays), as a
// program replacing its view might, and then says it opened.
class CViewDroppingDoc : public CDocument
{
    DECLARE_DYNCREATE(CViewDroppingDoc)
public:
    BOOL OnNewDocument() override { return DropView(); }
    BOOL OnOpenDocument(LPCTSTR) override { return DropView(); }

private:
    BOOL DropView()
    {
        POSITION pos = GetFirstViewPosition();
        CView* pView = pos != nullptr ? GetNextView(pos) : nullptr;
        if (pView != nullptr)
            pView->DestroyWindow();   // the last view: this document goes
        return TRUE;
    }
};
IMPLEMENT_DYNCREATE(CViewDroppingDoc, CDocument)
} // namespace

// A document whose opening takes its last view away and still says it
// opened has gone with the view: it is not handed back, and the frame made
// for it does not stay empty.
TEST(MDIFrame, DocumentWhoseOpeningDropsItsViewLeavesNoEmptyFrame)
{
    CSheetProgram program(RUNTIME_CLASS(CViewDroppingDoc), RUNTIME_CLASS(CSheetView));
    ASSERT_NE(nullptr, program.pHost);
    CMultiDocTemplate* pTemplate = program.pTemplate;
    for (const LPCTSTR pszPath : {LPCTSTR(nullptr), LPCTSTR(L"C:\\sheet.tst")})
    {
        SCOPED_TRACE(pszPath ? "an existing document" : "a new document");
        CDocument* pDoc = nullptr;
        {
            AllocationFaults::FreedMemoryGuard guard;
            pDoc = pTemplate->OpenDocumentFile(pszPath, TRUE);
            EXPECT_EQ(guard.AccessViolations(), 0) << "read at " << guard.FirstFaultAt();
        }
        EXPECT_EQ(pDoc, nullptr);
        EXPECT_EQ(DocumentCount(pTemplate), 0);
        EXPECT_EQ(program.FirstChildFrame(), nullptr) << "an empty frame stayed";
        program.CloseChildFrames();
    }
}
