/*
 * Keeps a windowless rich-edit text services object from RICHED20.dll, with the embedded CTextHost
 * as its host. The constructor takes its default character and paragraph formats from the system
 * message font. SetText loads RTF or plain text through a memory stream. GetTextExtent lays the
 * text out at trial widths and reads back the size the services ask for through EN_REQUESTRESIZE,
 * which TxNotify stores. Draw renders into a given rectangle. Without the library or the services,
 * each call does nothing or returns zero.
 */
#include "CZMRRichRender.h"
#include "CZMRNonClientMetrics.h"
#include <cstring>
#include <vector>

namespace
{
// {8D33F740-CF58-11CE-A89D-00AA006CADC5}
const IID kIIDTextServices = {0x8D33F740, 0xCF58, 0x11CE, {0xA8, 0x9D, 0x00, 0xAA, 0x00, 0x6C, 0xAD, 0xC5}};
// {13E670F4-1A5A-11CF-ABEB-00AA00B65EA1}
const IID kIIDTextHost = {0x13E670F4, 0x1A5A, 0x11CF, {0xAB, 0xEB, 0x00, 0xAA, 0x00, 0xB6, 0x5E, 0xA1}};

struct StreamSource
{
    const BYTE* pData;
    size_t nLeft;
};

// Feeds EM_STREAMIN from memory: each call copies at most cb bytes and advances the source. Once
// nothing is left it reports 0 bytes, which ends the stream; returning 0 means no error.
DWORD CALLBACK ReadStream(DWORD_PTR dwCookie, LPBYTE pBuffer, LONG cb, LONG* pcb)
{
    StreamSource* pSource = reinterpret_cast<StreamSource*>(dwCookie);
    const size_t nCopy = pSource->nLeft < static_cast<size_t>(cb) ? pSource->nLeft : static_cast<size_t>(cb);
    std::memcpy(pBuffer, pSource->pData, nCopy);
    pSource->pData += nCopy;
    pSource->nLeft -= nCopy;
    *pcb = static_cast<LONG>(nCopy);
    return 0;
}
}

// While this is null, the library's own CreateTextServices is looked up.
CZMRRichRender::PFNCREATETEXTSERVICES CZMRRichRender::s_pfnCreate = nullptr;

CZMRRichRender::CZMRRichRender()
    : m_xTextHost(this), m_pTextServices(nullptr), m_hModule(nullptr), m_nRequestedWidth(0), m_nRequestedHeight(0)
{
    CZMRNonClientMetrics ncm;
    HDC hdcScreen = ::GetDC(nullptr);
    const int nLogPixelsY = ::GetDeviceCaps(hdcScreen, LOGPIXELSY);
    ::ReleaseDC(nullptr, hdcScreen);

    ZeroMemory(&m_charFormat, sizeof(m_charFormat));
    m_charFormat.cbSize = sizeof(m_charFormat);
    m_charFormat.dwMask = CFM_SIZE | CFM_COLOR | CFM_FACE | CFM_CHARSET | CFM_BOLD | CFM_ITALIC | CFM_UNDERLINE |
                          CFM_STRIKEOUT;
    // The font height is converted from pixels to twips. Example: lfHeight -12 at 96 dots per inch
    // gives -(-12 * 1440 / 96) = 180.
    m_charFormat.yHeight = -(ncm.lfMessageFont.lfHeight * 1440 / nLogPixelsY);
    m_charFormat.crTextColor = ::GetSysColor(COLOR_BTNTEXT);
    lstrcpynW(m_charFormat.szFaceName, ncm.lfMessageFont.lfFaceName, LF_FACESIZE);

    ZeroMemory(&m_paraFormat, sizeof(m_paraFormat));
    m_paraFormat.cbSize = sizeof(m_paraFormat);
    m_paraFormat.dwMask = 0x8001003F;
    m_paraFormat.wAlignment = PFA_LEFT;

    // The library stays loaded for the object's life. Without it m_pTextServices stays null and
    // the other members do nothing.
    m_hModule = ::LoadLibraryW(L"RICHED20.dll");
    if (!m_hModule)
        return;
    PFNCREATETEXTSERVICES pfnCreate = s_pfnCreate ? s_pfnCreate
                                                  : reinterpret_cast<PFNCREATETEXTSERVICES>(reinterpret_cast<void*>(
                                                        ::GetProcAddress(m_hModule, "CreateTextServices")));
    IUnknown* pUnknown = nullptr;
    // The services are created with no outer object. Only the ITextServices pointer is kept, and
    // its reference holds the object alive after the IUnknown is released.
    if (pfnCreate && SUCCEEDED(pfnCreate(nullptr, &m_xTextHost, &pUnknown)) && pUnknown)
    {
        pUnknown->QueryInterface(kIIDTextServices, reinterpret_cast<void**>(&m_pTextServices));
        pUnknown->Release();
    }
}

CZMRRichRender::~CZMRRichRender()
{
    // The services are released before the library is freed, because their code lives in that
    // library.
    if (m_pTextServices)
        m_pTextServices->Release();
    if (m_hModule)
        ::FreeLibrary(m_hModule);
}

void CZMRRichRender::SetDefaultCharFormat(const CHARFORMATW* pcf)
{
    // pcf must point at a whole CHARFORMATW. The copy is what TxGetCharFormat hands out, and
    // SCF_DEFAULT makes it the services' default too.
    std::memcpy(&m_charFormat, pcf, sizeof(m_charFormat));
    if (m_pTextServices)
    {
        LRESULT lResult = 0;
        m_pTextServices->TxSendMessage(EM_SETCHARFORMAT, SCF_DEFAULT, reinterpret_cast<LPARAM>(&m_charFormat),
                                       &lResult);
    }
}

// Needs m_pTextServices, which SetText checks before calling. The result is what EM_STREAMIN
// returns: the number of characters read.
LRESULT CZMRRichRender::StreamIn(const void* pData, size_t nBytes, WPARAM nFormat)
{
    StreamSource source = {static_cast<const BYTE*>(pData), nBytes};
    EDITSTREAM es = {};
    es.dwCookie = reinterpret_cast<DWORD_PTR>(&source);
    es.pfnCallback = ReadStream;
    LRESULT lResult = 0;
    m_pTextServices->TxSendMessage(EM_STREAMIN, nFormat, reinterpret_cast<LPARAM>(&es), &lResult);
    return lResult;
}

LRESULT CZMRRichRender::SetText(LPCWSTR lpszText)
{
    if (!m_pTextServices)
        return 0;
    if (!lpszText || !*lpszText)
    {
        m_pTextServices->TxSetText(L"");
        return 0;
    }
    // Text that opens with a brace is first tried as RTF, converted to the ANSI code page and
    // streamed without its terminating null. Only if that reads no characters is it loaded as
    // plain Unicode text.
    if (lpszText[0] == L'{')
    {
        const int nBytes = ::WideCharToMultiByte(CP_ACP, 0, lpszText, -1, nullptr, 0, nullptr, nullptr);
        std::vector<char> ansi(static_cast<size_t>(nBytes > 0 ? nBytes : 1));
        ::WideCharToMultiByte(CP_ACP, 0, lpszText, -1, ansi.data(), nBytes, nullptr, nullptr);
        const LRESULT lResult = StreamIn(ansi.data(), ansi.size() > 0 ? ansi.size() - 1 : 0, SF_RTF);
        if (lResult > 0)
            return lResult;
    }
    return StreamIn(lpszText, ::wcslen(lpszText) * sizeof(WCHAR), SF_TEXT | SF_UNICODE);
}

CSize CZMRRichRender::GetTextExtent(CDC* pDC, int nMaxWidth)
{
    if (!m_pTextServices)
        return CSize(0, 0);
    LRESULT lResult = 0;
    // Resize requests are turned on, so each TxDraw reports through TxNotify the size the text
    // needs.
    m_pTextServices->TxSendMessage(EM_SETEVENTMASK, 0, ENM_REQUESTRESIZE, &lResult);
    m_nRequestedWidth = m_nRequestedHeight = 0;

    // The first trial width is nMaxWidth, the middle of 0 and twice it, and its height becomes the
    // reference. Widths that make the text taller move the lower bound up; the others move the
    // upper bound down. Example: nMaxWidth 200 tries 200, then 99, halving the range each time.
    int nHi = 2 * nMaxWidth, nLo = 0, nReference = -1;
    auto layout = [&](int nWidth) {
        // The bounds are one pixel high, because the needed height comes from the notification,
        // not from the rectangle.
        RECTL rcBounds = {0, 0, nWidth, 1};
        RECT rcUpdate = {0, 0, 0, 0};
        m_pTextServices->TxDraw(DVASPECT_CONTENT, 0, nullptr, nullptr, pDC->GetSafeHdc(), nullptr, &rcBounds,
                                nullptr, &rcUpdate, nullptr, 0, TXTVIEW_ACTIVE);
        if (nReference < 0)
            nReference = m_nRequestedHeight;
    };
    do
    {
        const int nMid = (nLo + nHi) / 2;
        layout(nMid);
        if (m_nRequestedHeight > nReference)
            nLo = nMid + 1;
        else
            nHi = nMid - 1;
    } while (nLo < nHi);
    // When the last trial was too narrow, the width just above the final upper bound is laid out
    // again, so the returned size comes from that layout.
    if (m_nRequestedHeight > nReference)
        layout(nHi + 1);
    return CSize(m_nRequestedWidth, m_nRequestedHeight);
}

void CZMRRichRender::Draw(CDC* pDC, LPCRECT lpRect)
{
    if (!m_pTextServices)
        return;
    RECTL rcBounds = {lpRect->left, lpRect->top, lpRect->right, lpRect->bottom};
    m_pTextServices->TxDraw(DVASPECT_CONTENT, 0, nullptr, nullptr, pDC->GetSafeHdc(), nullptr, &rcBounds, nullptr,
                            nullptr, nullptr, 0, TXTVIEW_ACTIVE);
}

HRESULT STDMETHODCALLTYPE CZMRRichRender::CTextHost::QueryInterface(REFIID riid, void** ppv)
{
    // Only IUnknown and the text host interface are answered. AddRef and Release do no counting,
    // since the host lives inside its owner.
    if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, kIIDTextHost))
    {
        *ppv = static_cast<ITextHost*>(this);
        return S_OK;
    }
    *ppv = nullptr;
    return E_NOINTERFACE;
}

HRESULT CZMRRichRender::CTextHost::TxGetViewInset(LPRECT prc)
{
    ::SetRectEmpty(prc);
    return S_OK;
}

HRESULT CZMRRichRender::CTextHost::TxGetCharFormat(const CHARFORMATW** ppCF)
{
    *ppCF = &m_pOwner->m_charFormat;
    return S_OK;
}

HRESULT CZMRRichRender::CTextHost::TxGetParaFormat(const PARAFORMAT** ppPF)
{
    *ppPF = reinterpret_cast<const PARAFORMAT*>(&m_pOwner->m_paraFormat);
    return S_OK;
}

HRESULT CZMRRichRender::CTextHost::TxGetBackStyle(TXTBACKSTYLE* pStyle)
{
    *pStyle = TXTBACK_TRANSPARENT;
    return S_OK;
}

HRESULT CZMRRichRender::CTextHost::TxGetMaxLength(DWORD* pLength)
{
    *pLength = 16777216;
    return S_OK;
}

HRESULT CZMRRichRender::CTextHost::TxGetScrollBars(DWORD* pdwScrollBar)
{
    *pdwScrollBar = 0;
    return S_OK;
}

HRESULT CZMRRichRender::CTextHost::TxGetAcceleratorPos(LONG* pcp)
{
    *pcp = -1;
    return S_OK;
}

HRESULT CZMRRichRender::CTextHost::TxGetPropertyBits(DWORD dwMask, DWORD* pdwBits)
{
    *pdwBits = dwMask & (TXTBIT_RICHTEXT | TXTBIT_MULTILINE | TXTBIT_WORDWRAP);
    return S_OK;
}

HRESULT CZMRRichRender::CTextHost::TxNotify(DWORD iNotify, void* pv)
{
    // Records the size the services request, which GetTextExtent reads after each layout.
    if (iNotify == EN_REQUESTRESIZE && pv)
    {
        const REQRESIZE* pResize = static_cast<const REQRESIZE*>(pv);
        m_pOwner->m_nRequestedWidth = pResize->rc.right - pResize->rc.left;
        m_pOwner->m_nRequestedHeight = pResize->rc.bottom - pResize->rc.top;
    }
    return S_OK;
}

HRESULT CZMRRichRender::CTextHost::TxGetSelectionBarWidth(LONG* pWidth)
{
    *pWidth = 0;
    return S_OK;
}
