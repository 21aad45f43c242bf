/*
 * Binds drawing styles to the objects that use them. One theme manager, reached through
 * GetThemeManager, creates and keeps one shared factory per runtime class, and every factory links
 * itself into the manager's list. A factory owns its current style and, on SetStyle, tells each
 * host in its list. A host follows either its class's shared factory or a private factory that
 * SetTheme makes and the host owns. A style can also copy the parent's pixels behind a control and
 * paint them back into a transparent control.
 */
#include "CZMThemeManager.h"

// ---------------------------------------------------------------- manager

CZMThemeManager::CZMThemeManager()
    : m_nCurrentTheme(0), m_pFirstFactory(nullptr)
{
}

// Deletes the shared factories GetFactory made; each factory's destructor deletes its own style.
CZMThemeManager::~CZMThemeManager()
{
    POSITION pos = m_mapFactories.GetStartPosition();
    while (pos)
    {
        void* pKey;
        void* pValue;
        m_mapFactories.GetNextAssoc(pos, pKey, pValue);
        delete static_cast<CZMThemeManagerStyleFactory*>(pValue);
    }
    m_mapFactories.RemoveAll();
}

// Function-local static, built on the first call.
CZMThemeManager* GetThemeManager()
{
    static CZMThemeManager s_manager;
    return &s_manager;
}

// Returns the one shared factory for the class, creating it on first request. An object that is
// not a factory is deleted and not cached, so each later call tries again.
CZMThemeManagerStyleFactory* CZMThemeManager::GetFactory(CRuntimeClass* pFactoryClass)
{
    if (!pFactoryClass)
        return nullptr;
    void* pValue = nullptr;
    if (m_mapFactories.Lookup(pFactoryClass, pValue))
        return static_cast<CZMThemeManagerStyleFactory*>(pValue);

    CObject* pObject = pFactoryClass->CreateObject();
    CZMThemeManagerStyleFactory* pFactory = dynamic_cast<CZMThemeManagerStyleFactory*>(pObject);
    if (!pFactory)
    {
        delete pObject;
        return nullptr;
    }
    m_mapFactories.SetAt(pFactoryClass, pFactory);
    return pFactory;
}

// Pushes onto the front of the list. The factory constructor calls this, so shared and private
// factories alike are linked.
void CZMThemeManager::LinkFactory(CZMThemeManagerStyleFactory* pFactory)
{
    pFactory->m_pNextFactory = m_pFirstFactory;
    m_pFirstFactory = pFactory;
}

// Walks pointer-to-pointer, so the head needs no special case. A factory not in the list is left
// alone.
void CZMThemeManager::UnlinkFactory(CZMThemeManagerStyleFactory* pFactory)
{
    for (CZMThemeManagerStyleFactory** pp = &m_pFirstFactory; *pp; pp = &(*pp)->m_pNextFactory)
    {
        if (*pp == pFactory)
        {
            *pp = pFactory->m_pNextFactory;
            break;
        }
    }
}

// ---------------------------------------------------------------- factory

IMPLEMENT_DYNCREATE(CZMThemeManagerStyleFactory, CObject)

CZMThemeManagerStyleFactory::CZMThemeManagerStyleFactory()
    : m_pStyle(nullptr), m_pFirstHost(nullptr), m_pNextFactory(nullptr)
{
    GetThemeManager()->LinkFactory(this);
}

CZMThemeManagerStyleFactory::~CZMThemeManagerStyleFactory()
{
    delete m_pStyle;
    GetThemeManager()->UnlinkFactory(this);
}

// The base creates no style, and the theme number is ignored.
CZMThemeManagerStyle* CZMThemeManagerStyleFactory::CreateTheme(int)
{
    return nullptr;
}

void CZMThemeManagerStyleFactory::RefreshMetrics()
{
    if (m_pStyle)
        m_pStyle->RefreshMetrics();
}

// A null style is ignored. The factory takes ownership, deleting the old style unless it is the
// same object. Metrics are refreshed before any host is told, so OnThemeChanged sees them ready.
void CZMThemeManagerStyleFactory::SetStyle(CZMThemeManagerStyle* pStyle)
{
    if (!pStyle)
        return;
    if (pStyle != m_pStyle)
        delete m_pStyle;
    m_pStyle = pStyle;
    pStyle->m_pFactory = this;
    pStyle->RefreshMetrics();
    for (CZMThemeManagerStyleHost* pHost = m_pFirstHost; pHost;)
    {
        // A host may leave the list while it is told.
        CZMThemeManagerStyleHost* pNext = pHost->m_pNextHost;
        pHost->OnThemeChanged();
        pHost = pNext;
    }
}

void CZMThemeManagerStyleFactory::AddHost(CZMThemeManagerStyleHost* pHost)
{
    pHost->m_pNextHost = m_pFirstHost;
    m_pFirstHost = pHost;
}

// Also clears the host's link, so a later AddHost starts clean.
void CZMThemeManagerStyleFactory::RemoveHost(CZMThemeManagerStyleHost* pHost)
{
    for (CZMThemeManagerStyleHost** pp = &m_pFirstHost; *pp; pp = &(*pp)->m_pNextHost)
    {
        if (*pp == pHost)
        {
            *pp = pHost->m_pNextHost;
            pHost->m_pNextHost = nullptr;
            break;
        }
    }
}

// ---------------------------------------------------------------- host

CZMThemeManagerStyleHost::CZMThemeManagerStyleHost(CRuntimeClass* pFactoryClass)
    : m_bOwnsPrivateFactory(false), m_pFactoryClass(nullptr), m_pPrivateFactory(nullptr),
      m_pSharedFactory(nullptr), m_pNextHost(nullptr)
{
    if (pFactoryClass)
        SetFactoryClass(pFactoryClass);
}

// Leaves the list of whichever factory GetFactory returns, then deletes the private factory if it
// owns one.
CZMThemeManagerStyleHost::~CZMThemeManagerStyleHost()
{
    if (CZMThemeManagerStyleFactory* pFactory = GetFactory())
        pFactory->RemoveHost(this);
    if (m_bOwnsPrivateFactory)
        delete m_pPrivateFactory;
}

// Makes a new factory on each call and the caller owns it. Its constructor links it into the
// manager's list.
CZMThemeManagerStyleFactory* CZMThemeManagerStyleHost::CreateFactory()
{
    if (!m_pFactoryClass)
        return nullptr;
    CObject* pObject = m_pFactoryClass->CreateObject();
    CZMThemeManagerStyleFactory* pFactory = dynamic_cast<CZMThemeManagerStyleFactory*>(pObject);
    if (!pFactory)
        delete pObject;
    return pFactory;
}

// Moves the host from the old shared factory's list to the new one; a null class changes nothing.
void CZMThemeManagerStyleHost::SetFactoryClass(CRuntimeClass* pFactoryClass)
{
    if (!pFactoryClass)
        return;
    if (m_pSharedFactory)
        m_pSharedFactory->RemoveHost(this);
    m_pFactoryClass = pFactoryClass;
    m_pSharedFactory = GetThemeManager()->GetFactory(pFactoryClass);
    if (m_pSharedFactory)
        m_pSharedFactory->AddHost(this);
}

// A private factory wins over the shared one.
CZMThemeManagerStyleFactory* CZMThemeManagerStyleHost::GetFactory() const
{
    return m_pPrivateFactory ? m_pPrivateFactory : m_pSharedFactory;
}

// A null style with no private factory does nothing. Otherwise the host leaves its current list
// and drops any private factory. A style gets a new private factory, while a null style returns
// the host to the shared factory. If no factory can be made, the style is deleted and the host
// falls back to the shared one.
void CZMThemeManagerStyleHost::SetTheme(CZMThemeManagerStyle* pStyle)
{
    if (!m_pPrivateFactory && !pStyle)
        return;

    if (CZMThemeManagerStyleFactory* pFactory = GetFactory())
        pFactory->RemoveHost(this);
    if (m_bOwnsPrivateFactory)
        delete m_pPrivateFactory;
    m_pPrivateFactory = nullptr;
    m_bOwnsPrivateFactory = false;

    if (pStyle)
    {
        m_pPrivateFactory = CreateFactory();
        if (m_pPrivateFactory)
        {
            // Runs before this host joins the list, so the host is told once, at 549, not twice.
            m_pPrivateFactory->SetStyle(pStyle);
            m_bOwnsPrivateFactory = true;
        }
        else
        {
            delete pStyle; // nobody else will own it
        }
    }
    OnThemeChanged();
    if (CZMThemeManagerStyleFactory* pFactory = GetFactory())
        pFactory->AddHost(this);
}

// ---------------------------------------------------------------- style

CZMThemeManagerStyle::CZMThemeManagerStyle()
    : m_pFactory(nullptr), m_nTheme(0)
{
}

CZMThemeManagerStyle::~CZMThemeManagerStyle()
{
}

// Replaces any earlier capture with the parent's pixels under the control. Example: the control at
// screen (110,220)-(150,240), with the parent's client origin at screen (100,200), gives rc
// (10,20,50,40) and a 40 × 20 bitmap.
BOOL CZMThemeManagerStyle::CaptureParentBackground(CWnd* pControl)
{
    CWnd* pParent = pControl ? pControl->GetParent() : nullptr;
    if (!pParent || !pParent->IsWindow())
        return FALSE;

    m_bmpCaptured.DeleteObject();
    CRect rc;
    pControl->GetWindowRect(&rc);
    pParent->ScreenToClient(&rc);

    CDC* pParentDC = pParent->GetDC();
    CDC dcMem;
    dcMem.CreateCompatibleDC(pParentDC);
    m_bmpCaptured.CreateCompatibleBitmap(pParentDC, rc.Width(), rc.Height());
    CBitmap* pOld = dcMem.SelectObject(&m_bmpCaptured);
    dcMem.BitBlt(0, 0, rc.Width(), rc.Height(), pParentDC, rc.left, rc.top, SRCCOPY);
    dcMem.SelectObject(pOld);
    pParent->ReleaseDC(pParentDC);
    return TRUE;
}

BOOL CZMThemeManagerStyle::PaintCapturedBackground(CDC* pDC, CWnd* pControl)
{
    // Paints only for a control with WS_EX_TRANSPARENT that has a capture. The copy starts at the
    // origin and is sized by the control's client area.
    if (!pControl || !(pControl->GetExStyle() & WS_EX_TRANSPARENT) || !m_bmpCaptured.GetSafeHandle())
        return FALSE;
    CRect rc;
    pControl->GetClientRect(&rc);
    CDC dcMem;
    dcMem.CreateCompatibleDC(pDC);
    CBitmap* pOld = dcMem.SelectObject(&m_bmpCaptured);
    pDC->BitBlt(0, 0, rc.Width(), rc.Height(), &dcMem, 0, 0, SRCCOPY);
    dcMem.SelectObject(pOld);
    return TRUE;
}
