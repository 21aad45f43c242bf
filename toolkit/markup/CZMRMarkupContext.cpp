/*
 * Holds the state that every markup tree built by this context shares: the default font, a cache
 * of fonts, named delegates, event handlers, keyboard navigation, an optional tooltip context, and
 * the hover, capture and active-root elements. The context is reference counted from 1, and every
 * input element made through CreateMarkupObject adds one reference. UnregisterElement clears every
 * pointer that names a dying element. Parse runs a parser and builder over a string. The tooltip
 * code walks from the hovered element up its logical parents to find the nearest string tooltip
 * and its rectangle in host coordinates.
 */
#include "CZMRMarkupContext.h"
#include "CZMRImageManager.h"
#include "CZMRMarkupBuilder.h"
#include "CZMRMarkupDelegate.h"
#include "CZMRMarkupEventHandlers.h"
#include "CZMRMarkupFont.h"
#include "CZMRMarkupFrameworkContentElement.h"
#include "CZMRMarkupFrameworkElement.h"
#include "CZMRMarkupInputElement.h"
#include "CZMRMarkupKeyboardNavigation.h"
#include "CZMRMarkupParser.h"
#include "CZMRMarkupRoutedEventArgs.h"
#include "CZMRMarkupString.h"
#include "CZMRMarkupType.h"
#include "CZMRMarkupUIElement.h"
#include "CZMRNonClientMetrics.h"
#include "ZMRToolInfo.h"
#include "toolkit/PointerCollections.h"

#include <cwchar>

CZMRMarkupContext::CInputElementCollection::CInputElementCollection()
    : CZMRMarkupCollection(CZMRMarkupInputElement::GetMarkupType(), FALSE)
{
}

CZMRMarkupInputElement* CZMRMarkupContext::CInputElementCollection::GetElement(int nIndex) const
{
    return static_cast<CZMRMarkupInputElement*>(GetItem(nIndex));
}

// Set by the command bars as the program starts; null before (and without) them.
CZMRMarkupContext::PFNCREATETOOLTIPCONTEXT CZMRMarkupContext::s_pfnCreateToolTipContext = nullptr;

void AFXAPI CZMRMarkupContext::RegisterToolTipContext(PFNCREATETOOLTIPCONTEXT pfnCreate)
{
    // This replaces any earlier factory; contexts made before keep the tooltip context they
    // already have.
    s_pfnCreateToolTipContext = pfnCreate;
}

CZMRMarkupContext::CZMRMarkupContext()
    : m_pImageManager(nullptr), m_hWndHost(nullptr), m_clrDefaultForeground(0), m_pMouseOverElement(nullptr),
      m_pMouseCaptureElement(nullptr), m_pActiveRoot(nullptr), m_pFontCache(nullptr), m_pHandlers(nullptr),
      m_pDelegates(nullptr), m_pKeyboardNavigation(nullptr), m_pToolTipContext(nullptr), m_nRefCount(1)
{
    // The default font starts as the system message font until SetDefaultFont replaces it.
    CZMRNonClientMetrics ncm;
    m_lfDefaultFont = ncm.lfMessageFont;
    m_pKeyboardNavigation = new CZMRMarkupKeyboardNavigation(this);
    try
    {
        if (s_pfnCreateToolTipContext)
            m_pToolTipContext = s_pfnCreateToolTipContext(this);
        RegisterAllMarkupTypes();
    }
    catch (...)
    {
        // A context that could not be made keeps nothing.
        if (m_pToolTipContext)
            m_pToolTipContext->ReleaseMarkupContext();
        // A constructor that throws runs no destructor, so the keyboard navigation and tooltip
        // context made so far are given back here.
        m_pKeyboardNavigation->Release();
        throw;
    }
}

CZMRMarkupContext::~CZMRMarkupContext()
{
    if (m_pImageManager)
        m_pImageManager->InternalRelease();
    if (m_pMouseOverElement)
        m_pMouseOverElement->Release();
    m_pMouseOverElement = nullptr;
    // The constructor always makes the keyboard navigation, so it is released without a null test.
    m_pKeyboardNavigation->Release();

    delete m_pHandlers;
    if (m_pDelegates)
    {
        // Every map entry holds one delegate reference, given back before the map itself is
        // emptied.
        POSITION pos = m_pDelegates->GetStartPosition();
        while (pos)
        {
            CString strName;
            void* pDelegate = nullptr;
            m_pDelegates->GetNextAssoc(pos, strName, pDelegate);
            static_cast<CZMRMarkupDelegate*>(pDelegate)->Release();
        }
        PtrMapRemoveAll(*m_pDelegates);
        delete m_pDelegates;
    }
    if (m_pFontCache)
    {
        // GetFont hands a new font's only reference to its caller, so the cache owns none. The
        // fonts are detached rather than released, and each next link is read before detaching.
        CZMRMarkupFont* pFont = m_pFontCache->pFirst;
        while (pFont)
        {
            CZMRMarkupFont* pNext = pFont->GetNextFont();
            pFont->DetachFromContext();
            pFont = pNext;
        }
        delete m_pFontCache;
    }
    if (m_pToolTipContext)
        m_pToolTipContext->ReleaseMarkupContext();
}

long CZMRMarkupContext::AddRef()
{
    return ::InterlockedIncrement(&m_nRefCount);
}

long CZMRMarkupContext::Release()
{
    // A count that is already zero is left alone and reports 0.
    if (m_nRefCount == 0)
        return 0;
    long nCount = ::InterlockedDecrement(&m_nRefCount);
    if (nCount == 0)
        delete this;
    return nCount;
}

void CZMRMarkupContext::SetDefaultFont(HFONT hFont)
{
    LOGFONTW lf;
    // Only a handle that yields a complete LOGFONTW changes the default; anything else keeps the
    // previous font.
    if (hFont && ::GetObjectW(hFont, sizeof(lf), &lf) == sizeof(lf))
        m_lfDefaultFont = lf;
}

CZMRMarkupUIElement* CZMRMarkupContext::Parse(LPCWSTR lpszMarkup)
{
    // Null markup gives null without creating a builder.
    if (!lpszMarkup)
        return nullptr;
    CZMRMarkupParser parser;
    parser.SetBuffer(lpszMarkup, lpszMarkup + wcslen(lpszMarkup));
    CZMRMarkupBuilder builder(this);
    // The builder answers a UI element or nothing.
    return static_cast<CZMRMarkupUIElement*>(builder.Parse(&parser));
}

CZMRMarkupObject* CZMRMarkupContext::CreateMarkupObject(CZMRMarkupType* pType)
{
    CZMRMarkupObject* pObject = pType ? pType->CreateObject() : nullptr;
    // Only input elements get the context and a reference to it, so the context outlives every
    // such element. Other objects come back as created, and a null type gives null.
    CZMRMarkupInputElement* pElement = MarkupCast<CZMRMarkupInputElement>(pObject);
    if (pElement)
    {
        pElement->SetMarkupContext(this);
        AddRef();
    }
    return pObject;
}

void CZMRMarkupContext::UnregisterElement(CZMRMarkupInputElement* pElement)
{
    // Its count is already 0: the hover reference is not given back.
    if (m_pMouseOverElement == pElement)
        m_pMouseOverElement = nullptr;
    // The host's capture goes with the element that took it (its tree let go
    // while the button is held): kept, it would take every mouse message of
    // the program's windows.
    if (m_pMouseCaptureElement == pElement)
        ReleaseMouseCapture();
    // The active root is forgotten in the same way, without a release.
    if (m_pActiveRoot == pElement)
        m_pActiveRoot = nullptr;
    // Detaching the context ensures the element does not call back into a context that no longer
    // tracks it.
    pElement->SetMarkupContext(nullptr);
}

BOOL AFXAPI CZMRMarkupContext::IsSameFont(const LOGFONTW& lf1, const LOGFONTW& lf2)
{
    // The quality counts too: a ClearType run must not draw with a font made
    // for another quality.
    return lf1.lfHeight == lf2.lfHeight && lf1.lfWeight == lf2.lfWeight && lf1.lfItalic == lf2.lfItalic &&
           lf1.lfQuality == lf2.lfQuality && wcscmp(lf1.lfFaceName, lf2.lfFaceName) == 0;
}

CZMRMarkupFont* CZMRMarkupContext::GetFont(const LOGFONTW& lf)
{
    // The cache is made on first use.
    if (!m_pFontCache)
        m_pFontCache = new CFontCache{nullptr, nullptr};
    // The list is searched in order; a match gets an added reference for the caller.
    for (CZMRMarkupFont* pFont = m_pFontCache->pFirst; pFont; pFont = pFont->GetNextFont())
    {
        if (IsSameFont(pFont->GetLogFont(), lf))
        {
            pFont->AddRef();
            return pFont;
        }
    }
    // A new font goes at the tail. In an empty cache it becomes both first and last.
    CZMRMarkupFont* pFont = new CZMRMarkupFont(lf, this);
    if (m_pFontCache->pLast)
        m_pFontCache->pLast->SetNextFont(pFont);
    else
        m_pFontCache->pFirst = pFont;
    m_pFontCache->pLast = pFont;
    return pFont;
}

void CZMRMarkupContext::RemoveFont(CZMRMarkupFont* pFont)
{
    if (!m_pFontCache)
        return;
    // Unlinking keeps both ends right. Example: removing the only font leaves first and last null,
    // and removing the tail makes the previous font the tail.
    CZMRMarkupFont* pPrevious = nullptr;
    for (CZMRMarkupFont* p = m_pFontCache->pFirst; p; pPrevious = p, p = p->GetNextFont())
    {
        if (p != pFont)
            continue;
        if (pPrevious)
            pPrevious->SetNextFont(p->GetNextFont());
        else
            m_pFontCache->pFirst = p->GetNextFont();
        if (m_pFontCache->pLast == p)
            m_pFontCache->pLast = pPrevious;
        p->SetNextFont(nullptr);
        return;
    }
}

void CZMRMarkupContext::AddDelegate(LPCWSTR lpszName, CZMRMarkupDelegate* pDelegate)
{
    if (!pDelegate)
        return;
    // The delegate's reference is always taken over: it is stored, or released when it has no
    // name.
    if (!lpszName)
    {
        pDelegate->Release();
        return;
    }
    if (!m_pDelegates)
        m_pDelegates = new CMapStringToPtr(10);
    void* pOld = nullptr;
    // A duplicate name replaces the earlier delegate and releases it.
    if (m_pDelegates->Lookup(lpszName, pOld))
        static_cast<CZMRMarkupDelegate*>(pOld)->Release();
    m_pDelegates->SetAt(lpszName, pDelegate);
}

CZMRMarkupDelegate* CZMRMarkupContext::FindDelegate(LPCWSTR lpszName) const
{
    void* pDelegate = nullptr;
    if (!m_pDelegates || !lpszName || !m_pDelegates->Lookup(lpszName, pDelegate))
        return nullptr;
    // The delegate is returned borrowed, with no added reference.
    return static_cast<CZMRMarkupDelegate*>(pDelegate);
}

void CZMRMarkupContext::AddHandler(CZMRMarkupRoutedEvent* pEvent, CZMRMarkupDelegate* pHandler)
{
    // The handler list is created on first use.
    if (!m_pHandlers)
        m_pHandlers = new CZMRMarkupEventHandlers();
    m_pHandlers->Add(pEvent, pHandler);
}

void CZMRMarkupContext::RaiseHandlers(CZMRMarkupInputElement* pElement, CZMRMarkupRoutedEventArgs* pArgs)
{
    if (m_pHandlers)
        m_pHandlers->Raise(pElement, pArgs);
}

void AFXAPI CZMRMarkupContext::BuildInputElementChain(CZMRMarkupInputElement* pElement,
                                                      CInputElementCollection& chain)
{
    // The walk goes up the logical parents, innermost first, keeping only input elements. The
    // chain does not reparent them, and each element gets a reference that the collection releases
    // when it is emptied.
    for (CZMRMarkupObject* pObject = pElement; pObject; pObject = pObject->GetLogicalParent())
    {
        if (!chain.IsAccepted(pObject))
            continue;
        pObject->AddRef();
        try
        {
            chain.Add(pObject);
        }
        catch (...)
        {
            // If adding throws, the reference just taken is given back before the exception passes
            // on.
            pObject->Release();
            throw;
        }
    }
}

CRect CZMRMarkupContext::GetHostRectOfElement(CZMRMarkupObject* pElement) const
{
    CRect rc;
    CZMRMarkupVisual* pVisual = MarkupCast<CZMRMarkupVisual>(pElement);
    // Text content covers the framework element that hosts it.
    CZMRMarkupFrameworkContentElement* pContent = MarkupCast<CZMRMarkupFrameworkContentElement>(pElement);
    // Text content is measured by the framework element that hosts it.
    if (!pVisual && pContent)
        pVisual = pContent->GetFrameworkParent();
    if (!pVisual)
        return rc;
    rc = pVisual->GetBounds();
    // The bounds are moved by the offsets of the visual and of each ancestor. Example: offsets
    // (10, 5) and (100, 40) move bounds (0, 0, 50, 20) to (110, 45, 160, 70).
    for (; pVisual; pVisual = pVisual->GetVisualParent())
        rc.OffsetRect(pVisual->GetVisualOffset());
    return rc;
}

INT_PTR CZMRMarkupContext::FillToolTipInfo(TOOLINFO* pInfo)
{
    CInputElementCollection chain;
    if (m_pMouseOverElement)
        BuildInputElementChain(m_pMouseOverElement, chain);
    // The chain is innermost first, so the nearest string tooltip wins; non-string tooltips are
    // skipped.
    for (int i = 0; i < chain.GetCount(); i++)
    {
        CZMRMarkupInputElement* pElement = chain.GetElement(i);
        CZMRMarkupString* pText =
            MarkupCast<CZMRMarkupString>(pElement->GetValue(CZMRMarkupInputElement::m_pToolTipProperty));
        if (!pText)
            continue;
        CRect rc = GetHostRectOfElement(pElement);
        // The element's address serves as the tool id, so the same element always gets the same
        // id. The method returns -1 when no element has a string tooltip.
        INT_PTR nId = reinterpret_cast<INT_PTR>(pElement);
        ZMRFillInToolInfo(pInfo, m_hWndHost, rc.left, rc.top, rc.right, rc.bottom, nId, pText->GetText());
        return nId;
    }
    return -1;
}
