// The windowless rich-text renderer over the system's text services:
// measured and drawn into a memory device context.
#include "CZMRRichRender.h"
#include "PixelCanvas.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <vector>

namespace
{
// Fixture over the system's text services: each test measures or draws through one renderer, and a
// separate memory canvas is made for every measurement or drawing.
class RichRender : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Without text services the renderer can neither measure nor draw, so every test here is
        // skipped rather than failed.
        if (!m_render.GetTextServices())
            GTEST_SKIP() << "the system offers no windowless text services";
    }
    CSize Measure(LPCWSTR lpszText, int nMaxWidth)
    {
        m_render.SetText(lpszText);
        // Only the device context is needed to measure; the 10 x 10 canvas is never drawn on.
        CPixelCanvas canvas(10, 10);
        return m_render.GetTextExtent(canvas.DC(), nMaxWidth);
    }
    // Sum of darkness of the text drawn black on white.
    long Ink(LPCWSTR lpszText)
    {
        m_render.SetText(lpszText);
        CPixelCanvas canvas(300, 40);
        // A white background makes any drawn pixel darker than 255 in green, so black text adds to
        // the sum and an empty drawing gives 0.
        canvas.DC()->FillSolidRect(0, 0, 300, 40, RGB(255, 255, 255));
        CRect rc(0, 0, 300, 40);
        m_render.Draw(canvas.DC(), &rc);
        long nInk = 0;
        for (int y = 0; y < 40; y++)
            for (int x = 0; x < 300; x++)
                nInk += 255 - GetGValue(canvas.Pixel(x, y));
        return nInk;
    }

    CZMRRichRender m_render;
};

TEST_F(RichRender, SizeGrowsWithTheTextAndWrapsAtTheMaximumWidth)
{
    const CSize szShort = Measure(L"Flash", 400);
    const CSize szLong = Measure(L"Flash the control board", 400);
    EXPECT_GT(szShort.cx, 0);
    EXPECT_GT(szShort.cy, 0);
    EXPECT_GT(szLong.cx, szShort.cx);
    // Both texts fit on one line at 400 pixels, so only the width may differ.
    EXPECT_EQ(szLong.cy, szShort.cy);

    // Too wide for the limit: the text takes more lines, no wider than it.
    const CSize szWrapped = Measure(L"Flash the control board of the inverter now", 80);
    EXPECT_GT(szWrapped.cy, szShort.cy);
    // The extent reports the widest wrapped line, so it stays within the limit unless a single
    // word is wider than it.
    EXPECT_LE(szWrapped.cx, 80);
}

TEST_F(RichRender, RtfIsReadWithItsFormattingAndBadRtfShowsLiterally)
{
    EXPECT_GT(m_render.SetText(L"{\\rtf1 plain \\b bold\\b0}"), 0);
    const long nPlain = Ink(L"{\\rtf1 Write image}");
    EXPECT_GT(nPlain, 0);
    EXPECT_EQ(nPlain, Ink(L"Write image")) << "RTF without formatting draws as the plain text";
    // The formatting is read: bold glyphs are wider. (Wine's text services
    // draw no pixels for bold runs under the null driver, so the width is
    // what shows it here.)
    EXPECT_GT(Measure(L"{\\rtf1 \\b Write image}", 400).cx, Measure(L"{\\rtf1 Write image}", 400).cx);

    // Not RTF after its brace: the braces show as text.
    const CSize szText = Measure(L"{x}", 400);
    const CSize szInner = Measure(L"x", 400);
    // The braces add width only if they are drawn as characters.
    EXPECT_GT(szText.cx, szInner.cx);
}
} // namespace

// ---------------------------------------------------------------- the layouts asked of the services

namespace
{
// Text services of the test's own: a text of words laid out greedily into
// lines 10 pixels high. Every layout is recorded, and the size it comes to
// is reported to the host as the real services report it.
class CWordServices : public ITextServices
{
public:
    // One call to TxDraw: the bounds the renderer asked for, and the update rectangle or all -1
    // when none was passed.
    struct CLayout
    {
        RECTL rcBounds;
        RECT rcUpdate;
    };
    std::vector<int> m_words;       // widths
    std::vector<CLayout> m_layouts;
    std::vector<UINT> m_messages;   // sent before the first layout
    // Taken from EM_SETEVENTMASK; TxDraw reports a size back to the host only when the
    // resize-request bit is set here.
    LPARAM m_lEventMask = 0;
    ITextHost* m_pHost = nullptr;
    // Release only counts down and never deletes, because the object is a fixture member; the
    // tests check that the count returns to 0.
    LONG m_nRefs = 0;
    bool m_bRefuseInterface = false;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override
    {
        // {8D33F740-CF58-11CE-A89D-00AA006CADC5}
        static const IID iidTextServices = {0x8D33F740, 0xCF58, 0x11CE,
                                            {0xA8, 0x9D, 0x00, 0xAA, 0x00, 0x6C, 0xAD, 0xC5}};
        // A refusing object answers no interface at all, which lets a test see a renderer whose
        // services were created but cannot be used.
        if (m_bRefuseInterface || !(IsEqualIID(riid, iidTextServices) || IsEqualIID(riid, IID_IUnknown)))
        {
            *ppv = nullptr;
            return E_NOINTERFACE;
        }
        *ppv = this;
        AddRef();
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ULONG(++m_nRefs); }
    ULONG STDMETHODCALLTYPE Release() override { return ULONG(--m_nRefs); }

    HRESULT TxSendMessage(UINT msg, WPARAM, LPARAM lparam, LRESULT* plresult) override
    {
        m_messages.push_back(msg);
        if (msg == EM_SETEVENTMASK)
            m_lEventMask = lparam;
        if (plresult)
            *plresult = 0;
        return S_OK;
    }
    HRESULT TxDraw(DWORD, LONG, void*, DVTARGETDEVICE*, HDC, HDC, LPCRECTL lprcBounds, LPCRECTL, LPRECT lprcUpdate,
                   WINBOOL(CALLBACK*)(DWORD), DWORD, LONG) override
    {
        // The layout is recorded before it is computed, so the probes can be checked in the order
        // the renderer made them.
        m_layouts.push_back({*lprcBounds, lprcUpdate ? *lprcUpdate : RECT{-1, -1, -1, -1}});
        const int nWidth = int(lprcBounds->right - lprcBounds->left);
        int nLines = 0, nLine = 0, nWidest = 0;
        for (int cx : m_words)
        {
            // The first word always opens a line, even when it is wider than the bounds. For
            // example, words {30, 30} at width 0 give two lines, widest 30, reported as 30 x 20.
            if (nLines == 0 || nLine + cx > nWidth)
            {
                nLines++;
                nLine = 0;
            }
            nLine += cx;
            // Widest is the longest line actually filled, not the bounds. Words {30, 30, 30, 30}
            // at width 74 give lines of 60 and 60, reported as 60 x 20.
            nWidest = std::max(nWidest, nLine);
        }
        REQRESIZE resize = {};
        resize.nmhdr.code = EN_REQUESTRESIZE;
        resize.rc = {0, 0, nWidest, 10 * nLines};
        if ((m_lEventMask & ENM_REQUESTRESIZE) && m_pHost)
            m_pHost->TxNotify(EN_REQUESTRESIZE, &resize);
        return S_OK;
    }
    HRESULT TxGetHScroll(LONG*, LONG*, LONG*, LONG*, WINBOOL*) override { return E_NOTIMPL; }
    HRESULT TxGetVScroll(LONG*, LONG*, LONG*, LONG*, WINBOOL*) override { return E_NOTIMPL; }
    HRESULT OnTxSetCursor(DWORD, LONG, void*, DVTARGETDEVICE*, HDC, HDC, LPCRECT, INT, INT) override
    {
        return E_NOTIMPL;
    }
    HRESULT TxQueryHitPoint(DWORD, LONG, void*, DVTARGETDEVICE*, HDC, HDC, LPCRECT, INT, INT, DWORD*) override
    {
        return E_NOTIMPL;
    }
    HRESULT OnTxInPlaceActivate(LPCRECT) override { return E_NOTIMPL; }
    HRESULT OnTxInPlaceDeactivate() override { return E_NOTIMPL; }
    HRESULT OnTxUIActivate() override { return E_NOTIMPL; }
    HRESULT OnTxUIDeactivate() override { return E_NOTIMPL; }
    HRESULT TxGetText(BSTR*) override { return E_NOTIMPL; }
    HRESULT TxSetText(LPCWSTR) override { return S_OK; }
    HRESULT TxGetCurTargetX(LONG*) override { return E_NOTIMPL; }
    HRESULT TxGetBaseLinePos(LONG*) override { return E_NOTIMPL; }
    HRESULT TxGetNaturalSize(DWORD, HDC, HDC, DVTARGETDEVICE*, DWORD, const SIZEL*, LONG*, LONG*) override
    {
        return E_NOTIMPL;
    }
    HRESULT TxGetDropTarget(IDropTarget**) override { return E_NOTIMPL; }
    HRESULT OnTxPropertyBitsChange(DWORD, DWORD) override { return E_NOTIMPL; }
    HRESULT TxGetCachedSize(DWORD*, DWORD*) override { return E_NOTIMPL; }
};

// Set by the layout fixture so the create function, which has no context argument, can hand out
// the fixture's object.
CWordServices* g_pServices = nullptr;

HRESULT WINAPI CreateWordServices(IUnknown*, ITextHost* pHost, IUnknown** ppUnknown)
{
    // The host is kept so TxDraw can send the size back. The AddRef is the reference the renderer
    // is expected to give back.
    g_pServices->m_pHost = pHost;
    g_pServices->AddRef();
    *ppUnknown = g_pServices;
    return S_OK;
}

HRESULT WINAPI CreateNoServices(IUnknown*, ITextHost*, IUnknown** ppUnknown)
{
    *ppUnknown = nullptr;
    return E_FAIL;
}

class RichRenderLayouts : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The global must point at the member before any renderer is made, since creation goes
        // through CreateWordServices.
        g_pServices = &m_services;
        CZMRRichRender::SetCreateFunction(CreateWordServices);
    }
    void TearDown() override
    {
        // Both are cleared so no later test reaches m_services after this fixture is gone.
        CZMRRichRender::SetCreateFunction(nullptr);
        g_pServices = nullptr;
    }
    std::vector<int> ProbedWidths() const
    {
        std::vector<int> widths;
        for (const auto& layout : m_services.m_layouts)
            widths.push_back(int(layout.rcBounds.right - layout.rcBounds.left));
        return widths;
    }
    CWordServices m_services;
};
} // namespace

// Traced for four words of 30 at 100: the first probe gives 2 lines, height 20. At 49 each word
// takes a line (4 lines), too narrow; 74 and 61 keep 2 lines; 55, 58 and 59 give 4. The last
// probe, at 61, yields the extent 60 x 20.
TEST_F(RichRenderLayouts, TheNarrowestWidthIsSearchedFromTheMaximumWidthDownInHalves)
{
    struct
    {
        const char* pszText;
        std::vector<int> words;
        int nMaxWidth;
        std::vector<int> probes;
        CSize szExtent;
    } const cases[] = {
        // Two lines at 100 (three words and one); two words to a line fit
        // from 60 on, one word takes four lines.
        {"four words of 30", {30, 30, 30, 30}, 100, {100, 49, 74, 61, 55, 58, 59, 61}, CSize(60, 20)},
        // One line at any width: the search runs down to width 0, where the
        // word sticks out at its own width.
        {"one word of 50", {50}, 100, {100, 49, 24, 11, 5, 2, 0}, CSize(50, 10)},
        {"a maximum width of 0: one layout at 0", {30, 30}, 0, {0}, CSize(30, 20)},
    };
    for (const auto& c : cases)
    {
        m_services.m_words = c.words;
        // The recorders are cleared for each case because one services object serves every
        // renderer in the loop.
        m_services.m_layouts.clear();
        m_services.m_messages.clear();
        CZMRRichRender render;
        // The renderer must hold exactly the test's object, otherwise the recorded layouts would
        // come from other services.
        ASSERT_EQ(render.GetTextServices(), &m_services) << c.pszText;
        CPixelCanvas canvas(10, 10);
        EXPECT_EQ(render.GetTextExtent(canvas.DC(), c.nMaxWidth), c.szExtent) << c.pszText;
        EXPECT_EQ(ProbedWidths(), c.probes) << c.pszText;
        ASSERT_FALSE(m_services.m_messages.empty()) << c.pszText;
        EXPECT_EQ(m_services.m_messages[0], UINT(EM_SETEVENTMASK)) << "the sizes are asked for first";
        EXPECT_EQ(m_services.m_lEventMask, LPARAM(0x40000)) << c.pszText;
        for (const auto& layout : m_services.m_layouts)
        {
            EXPECT_EQ(layout.rcBounds.top, 0);
            EXPECT_EQ(layout.rcBounds.bottom, 1) << "each probe is one pixel high";
            EXPECT_TRUE(::IsRectEmpty(&layout.rcUpdate)) << "an empty update rectangle";
        }
    }
    // Each renderer is destroyed at the end of its loop pass, so by now all of its references must
    // have been released.
    EXPECT_EQ(m_services.m_nRefs, 0) << "the renderer gave its references back";
}

TEST_F(RichRenderLayouts, WithoutTextServicesNothingIsMeasuredOrDrawn)
{
    struct
    {
        const char* pszWay;
        CZMRRichRender::PFNCREATETEXTSERVICES pfnCreate;
        bool bRefuse;
    } const ways[] = {
        {"the services are not made", CreateNoServices, false},
        {"the services refuse their interface", CreateWordServices, true},
    };
    for (const auto& way : ways)
    {
        CZMRRichRender::SetCreateFunction(way.pfnCreate);
        // With a refusal, CreateWordServices still succeeds and adds a reference. The renderer
        // must release it even though it cannot use the object.
        m_services.m_bRefuseInterface = way.bRefuse;
        m_services.m_words = {30};
        m_services.m_layouts.clear();
        CZMRRichRender render;
        EXPECT_EQ(render.GetTextServices(), nullptr) << way.pszWay;
        EXPECT_EQ(render.SetText(L"{\\rtf1 text}"), 0) << way.pszWay;
        CPixelCanvas canvas(40, 20);
        // A background colour no text would draw, so any pixel the renderer touched would show.
        canvas.DC()->FillSolidRect(0, 0, 40, 20, RGB(1, 2, 3));
        EXPECT_EQ(render.GetTextExtent(canvas.DC(), 100), CSize(0, 0)) << way.pszWay;
        CRect rc(0, 0, 40, 20);
        render.Draw(canvas.DC(), &rc);
        for (int y = 0; y < 20; y++)
            for (int x = 0; x < 40; x++)
                ASSERT_EQ(canvas.Pixel(x, y), RGB(1, 2, 3)) << way.pszWay;
        // Neither way reaches TxDraw: no layout is recorded even though a word is set.
        EXPECT_TRUE(m_services.m_layouts.empty()) << way.pszWay;
        EXPECT_EQ(m_services.m_nRefs, 0) << way.pszWay << ": the refused object is given back";
    }
}
