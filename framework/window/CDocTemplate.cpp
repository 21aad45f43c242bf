#include "window/CDocTemplate.h"
#include "window/CWndWatch.h"
#include "window/CDocument.h"
#include "window/CFrameWnd.h"
#include "window/CWinApp.h"

IMPLEMENT_DYNAMIC(CDocTemplate, CCmdTarget)
IMPLEMENT_DYNAMIC(CMultiDocTemplate, CDocTemplate)

CDocTemplate::CDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass,
                           CRuntimeClass* pViewClass)
    : m_nIDResource(nIDResource), m_pDocClass(pDocClass), m_pFrameClass(pFrameClass), m_pViewClass(pViewClass)
{
}

CDocTemplate::~CDocTemplate() = default;

void CDocTemplate::LoadTemplate()
{
    if (m_strDocStrings.IsEmpty())
        m_strDocStrings.LoadString(m_nIDResource);
}

BOOL CDocTemplate::GetDocString(CString& rString, enum DocStringIndex index) const
{
    // "title\ndocName\nfileNewName\nfilter\next\ntypeId\ntypeName"; missing parts are empty.
    rString.Empty();
    int nStart = 0;
    for (int i = 0; i < (int)index; ++i)
    {
        int nNewLine = m_strDocStrings.Find(L'\n', nStart);
        if (nNewLine < 0)
            return FALSE;
        nStart = nNewLine + 1;
    }
    int nEnd = m_strDocStrings.Find(L'\n', nStart);
    if (nEnd < 0)
        nEnd = m_strDocStrings.GetLength();
    rString = m_strDocStrings.Mid(nStart, nEnd - nStart);
    return !rString.IsEmpty();
}

void CDocTemplate::AddDocument(CDocument* pDoc)
{
    pDoc->m_pDocTemplate = this;
}

void CDocTemplate::RemoveDocument(CDocument* pDoc)
{
    pDoc->m_pDocTemplate = nullptr;
}

CDocument* CDocTemplate::CreateNewDocument()
{
    if (m_pDocClass == nullptr)
        return nullptr;
    CObject* pObject = m_pDocClass->CreateObject();
    if (pObject == nullptr || !pObject->IsKindOf(RUNTIME_CLASS(CDocument)))
    {
        delete pObject;
        return nullptr;
    }
    CDocument* pDocument = static_cast<CDocument*>(pObject);
    try
    {
        AddDocument(pDocument);
    }
    catch (...)
    {
        delete pDocument;   // leaves the template as it goes
        throw;
    }
    return pDocument;
}

CFrameWnd* CDocTemplate::CreateNewFrame(CDocument* pDoc, CFrameWnd* pOther)
{
    if (m_pFrameClass == nullptr)
        return nullptr;
    CCreateContext context;
    context.m_pCurrentFrame = pOther;
    context.m_pCurrentDoc = pDoc;
    context.m_pNewViewClass = m_pViewClass;
    context.m_pNewDocTemplate = this;
    CObject* pObject = m_pFrameClass->CreateObject();
    if (pObject == nullptr || !pObject->IsKindOf(RUNTIME_CLASS(CFrameWnd)))
    {
        delete pObject;
        return nullptr;
    }
    CFrameWnd* pFrame = static_cast<CFrameWnd*>(pObject);
    // A frame that fails to load has deleted itself.
    if (!pFrame->LoadFrame(m_nIDResource, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, nullptr, &context))
        return nullptr;
    return pFrame;
}

void CDocTemplate::InitialUpdateFrame(CFrameWnd* pFrame, CDocument* pDoc, BOOL bMakeVisible)
{
    pFrame->InitialUpdateFrame(pDoc, bMakeVisible);
}

// --- Templates of MDI programs ---------------------------------------------------------

CMultiDocTemplate::CMultiDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass,
                                     CRuntimeClass* pViewClass)
    : CDocTemplate(nIDResource, pDocClass, pFrameClass, pViewClass), m_hMenuShared(nullptr),
      m_hAccelTable(nullptr), m_nUntitledCount(0)
{
}

CMultiDocTemplate::~CMultiDocTemplate()
{
    // Documents left over are not deleted: their frames own them.
    while (!m_docList.IsEmpty())
        static_cast<CDocument*>(m_docList.RemoveHead())->m_pDocTemplate = nullptr;
    if (m_hMenuShared != nullptr)
        ::DestroyMenu(m_hMenuShared);
    if (m_hAccelTable != nullptr)
        ::DestroyAcceleratorTable(m_hAccelTable);
}

void CMultiDocTemplate::LoadTemplate()
{
    CDocTemplate::LoadTemplate();
    LPCTSTR lpszResource = MAKEINTRESOURCE(m_nIDResource);
    if (m_hMenuShared == nullptr)
    {
        HINSTANCE hInst = AfxFindResourceHandle(lpszResource, RT_MENU);
        if (::FindResourceW(hInst, lpszResource, RT_MENU) != nullptr)
            m_hMenuShared = ::LoadMenuW(hInst, lpszResource);
    }
    if (m_hAccelTable == nullptr)
    {
        HINSTANCE hInst = AfxFindResourceHandle(lpszResource, RT_ACCELERATOR);
        if (::FindResourceW(hInst, lpszResource, RT_ACCELERATOR) != nullptr)
            m_hAccelTable = ::LoadAcceleratorsW(hInst, lpszResource);
    }
}

void CMultiDocTemplate::AddDocument(CDocument* pDoc)
{
    CDocTemplate::AddDocument(pDoc);
    m_docList.AddTail(pDoc);
}

void CMultiDocTemplate::RemoveDocument(CDocument* pDoc)
{
    CDocTemplate::RemoveDocument(pDoc);
    if (POSITION pos = m_docList.Find(pDoc))
        m_docList.RemoveAt(pos);
}

POSITION CMultiDocTemplate::GetFirstDocPosition() const
{
    return m_docList.GetHeadPosition();
}

CDocument* CMultiDocTemplate::GetNextDoc(POSITION& rPos) const
{
    return static_cast<CDocument*>(m_docList.GetNext(rPos));
}

void CMultiDocTemplate::SetDefaultTitle(CDocument* pDocument)
{
    // "Name1", "Name2", ... after the template's document name.
    CString strDocName;
    if (!GetDocString(strDocName, docName) || strDocName.IsEmpty())
        strDocName = L"Untitled";
    CString strTitle;
    strTitle.Format(L"%s%u", static_cast<LPCTSTR>(strDocName), m_nUntitledCount + 1);
    pDocument->SetTitle(strTitle);
}

CDocument* CMultiDocTemplate::OpenDocumentFile(LPCTSTR lpszPathName, BOOL bMakeVisible)
{
    CDocument* pDocument = CreateNewDocument();
    if (pDocument == nullptr)
        return nullptr;
    // While the frame is made the document must survive a view that fails.
    // A frame that cannot be made, or raises, has let itself go: the document
    // goes too, and leaves the template.
    BOOL bAutoDelete = pDocument->m_bAutoDelete;
    pDocument->m_bAutoDelete = FALSE;
    CFrameWnd* pFrame = nullptr;
    try
    {
        pFrame = CreateNewFrame(pDocument, nullptr);
    }
    catch (...)
    {
        delete pDocument;
        throw;
    }
    pDocument->m_bAutoDelete = bAutoDelete;
    if (pFrame == nullptr)
    {
        delete pDocument;
        return nullptr;
    }
    // From here the frame takes the document with its view when it goes: a
    // handler of what its activation tells the program may close it, and so
    // may the document's own opening (closing itself as it fails, or as the
    // messages it pumps let the user close it while it still succeeds).
    const CWndWatch frame(pFrame);
    const auto closeFrame = [&frame] {
        if (CWnd* pFrameNow = frame.Get())
            pFrameNow->DestroyWindow();
    };
    // A frame closed on the way took the document with it, and a document
    // whose last view went (the frame kept, empty) has gone too: the document
    // stays only while it is still listed. The list is asked for the
    // pointer's value only: nothing reads what it points to before the list
    // has it, and a document listed there is this one only if it has this
    // one's serial (another may have been made at the address of one that
    // went).
    const UINT nSerial = pDocument->m_nSerial;
    const auto documentStays = [&] {
        return m_docList.Find(pDocument) != nullptr && pDocument->m_nSerial == nSerial;
    };
    try
    {
        if (lpszPathName == nullptr)
        {
            SetDefaultTitle(pDocument);
            if (!pDocument->OnNewDocument() || !documentStays())
            {
                closeFrame();
                return nullptr;
            }
            m_nUntitledCount++;
        }
        else
        {
            if (!pDocument->OnOpenDocument(lpszPathName) || !documentStays())
            {
                closeFrame();
                return nullptr;
            }
            pDocument->SetPathName(lpszPathName);
        }
        if (frame.Get() == nullptr)
            return pDocument;   // no frame left to show it in
        InitialUpdateFrame(pFrame, pDocument, bMakeVisible);
    }
    catch (...)
    {
        closeFrame();
        throw;
    }
    if (documentStays())
        return pDocument;
    closeFrame();   // the frame made for it shows nothing now
    return nullptr;
}
