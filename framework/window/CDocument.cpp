/*
 * Keeps a document's list of views and a back-pointer to the template that made it. AddView and
 * RemoveView update both ends of the view link together, and removing the last view with
 * m_bAutoDelete set closes the document. OnCloseDocument destroys the frames of its views with
 * auto-delete turned off, so those removals cannot delete it partway through; only then may it
 * delete itself. The destructor detaches any remaining views and takes the document off its
 * template.
 */
#include "window/CDocument.h"
#include "window/CDocTemplate.h"
#include "window/CFrameWnd.h"
#include "window/CView.h"
#include "window/CWinApp.h"

IMPLEMENT_DYNAMIC(CDocument, CCmdTarget)

CDocument::CDocument() : m_bAutoDelete(TRUE), m_pDocTemplate(nullptr), m_bModified(FALSE)
{
    // The counter is function-static and incremented before use, so the first document gets serial
    // 1 and each later one a higher serial.
    static UINT s_nLastSerial = 0;
    m_nSerial = ++s_nLastSerial;
}

CDocument::~CDocument()
{
    // Views outliving their document must not call back into it.
    while (!m_viewList.IsEmpty())
        static_cast<CView*>(m_viewList.RemoveHead())->m_pDocument = nullptr;
    // The template drops this document from its list here, so it no longer finds it.
    if (m_pDocTemplate != nullptr)
        m_pDocTemplate->RemoveDocument(this);
}

void CDocument::SetTitle(LPCTSTR lpszTitle)
{
    m_strTitle = lpszTitle;
    for (POSITION pos = GetFirstViewPosition(); pos != nullptr;)
    {
        CView* pView = GetNextView(pos);
        if (CFrameWnd* pFrame = pView->GetParentFrame())
            pFrame->OnUpdateFrameTitle(TRUE);
    }
}

void CDocument::SetPathName(LPCTSTR lpszPathName, BOOL bAddToMRU)
{
    m_strPathName = lpszPathName;
    TCHAR szTitle[MAX_PATH] = {};
    // The title changes only when AfxGetFileTitle returns 0; otherwise the old title stays while
    // the path is still replaced.
    if (AfxGetFileTitle(lpszPathName, szTitle, MAX_PATH) == 0)
        SetTitle(szTitle);
    if (bAddToMRU)
    {
        if (CWinApp* pApp = AfxGetApp())
            pApp->AddToRecentFileList(lpszPathName);
    }
}

void CDocument::AddView(CView* pView)
{
    if (pView == nullptr || pView->m_pDocument == this)
        return;
    // A view moved from another document may be that document's last view, which can close and
    // delete that document.
    if (pView->m_pDocument != nullptr)
        pView->m_pDocument->RemoveView(pView);
    m_viewList.AddTail(pView);
    pView->m_pDocument = this;
}

void CDocument::RemoveView(CView* pView)
{
    POSITION pos = m_viewList.Find(pView);
    if (pos == nullptr)
        return;
    m_viewList.RemoveAt(pos);
    pView->m_pDocument = nullptr;
    if (m_viewList.IsEmpty() && m_bAutoDelete)
        OnCloseDocument();   // the last view is gone: so is the document
}

POSITION CDocument::GetFirstViewPosition() const
{
    return m_viewList.GetHeadPosition();
}

CView* CDocument::GetNextView(POSITION& rPosition) const
{
    return static_cast<CView*>(m_viewList.GetNext(rPosition));
}

void CDocument::UpdateAllViews(CView* pSender, LPARAM lHint, CObject* pHint)
{
    for (POSITION pos = GetFirstViewPosition(); pos != nullptr;)
    {
        CView* pView = GetNextView(pos);
        if (pView != pSender)
            pView->OnUpdate(pSender, lHint, pHint);
    }
}

BOOL CDocument::OnNewDocument()
{
    DeleteContents();
    m_strPathName.Empty();
    SetModifiedFlag(FALSE);
    return TRUE;
}

BOOL CDocument::OnOpenDocument(LPCTSTR)
{
    return FALSE;
}

void CDocument::DeleteContents() {}

void CDocument::OnCloseDocument()
{
    // Destroying a frame destroys its views, which leave this document; the
    // document must live until every frame is gone.
    BOOL bAutoDelete = m_bAutoDelete;
    m_bAutoDelete = FALSE;
    while (!m_viewList.IsEmpty())
    {
        CView* pView = static_cast<CView*>(m_viewList.GetHead());
        CFrameWnd* pFrame = pView->GetParentFrame();
        if (pFrame != nullptr)
            pFrame->DestroyWindow();
        // RemoveView is called here with auto-delete off, so it cannot delete the document; it
        // only advances the loop.
        if (!m_viewList.IsEmpty() && m_viewList.GetHead() == pView)
            RemoveView(pView);   // a view without a frame, or one that outlived it
    }
    m_bAutoDelete = bAutoDelete;
    DeleteContents();
    // After this the object is gone, so callers must not touch it again.
    if (m_bAutoDelete)
        delete this;
}

BOOL CDocument::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    if (CCmdTarget::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    // Returns FALSE when there is no template.
    return m_pDocTemplate != nullptr && m_pDocTemplate->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}
