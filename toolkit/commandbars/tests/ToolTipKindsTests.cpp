// The rich-text, markup and HTML tip windows: which window each kind gets and
// how a tip is sized from its text.
#include "CZMRToolTipContext.h"
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace
{
class ToolTipKindsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The owner is an unshown popup. The tip windows under test are created as its children or
        // owned windows.
        ASSERT_TRUE(m_owner.CreateEx(0, AfxRegisterWndClass(0), L"", WS_POPUP, CRect(0, 0, 100, 100), nullptr, 0));
        // These margins are the 1, 2, 3 and 4 in kMarginX and kMarginY.
        m_context.m_rcMargin = CRect(1, 2, 3, 4);
    }
    void TearDown() override
    {
        // The tip is destroyed before its owner, and only if it still has a window.
        if (m_pTip && m_pTip->GetSafeHwnd())
            m_pTip->DestroyWindow();
        m_pTip.reset();
        m_owner.DestroyWindow();
    }
    CZMRToolTipContextToolTip* MakeTip(int nStyle)
    {
        m_context.SetStyle(nStyle);
        // The static cast assumes the chosen kind makes a CZMRToolTipContextToolTip. Each test
        // checks the result for null before using it.
        m_pTip.reset(static_cast<CZMRToolTipContextToolTip*>(m_context.CreateToolTip(&m_owner)));
        if (m_pTip)
        {
            EXPECT_TRUE(m_pTip->CreateTipWindow(&m_owner, 0));
        }
        return m_pTip.get();
    }
    CSize Size(LPCWSTR lpszText)
    {
        // A fresh item with only its text set, so size depends on the text and the margins alone.
        CZMRToolTipContextToolTip::TOOLITEM tool;
        tool.strText = lpszText;
        return m_pTip->CalcTipSize(&tool);
    }

    CWnd m_owner;
    CZMRToolTipContext m_context;
    std::unique_ptr<CZMRToolTipContextToolTip> m_pTip;
};

// Margins: left + right + 6 across, top + bottom + 6 down.
const int kMarginX = 1 + 3 + 6, kMarginY = 2 + 4 + 6;

TEST_F(ToolTipKindsTest, EachKindGetsItsWindow)
{
    EXPECT_NE(nullptr, dynamic_cast<CZMRToolTipContext::CRichEditToolTip*>(MakeTip(zmrToolTipRichText)));
    EXPECT_NE(nullptr, dynamic_cast<CZMRToolTipContext::CMarkupToolTip*>(MakeTip(zmrToolTipMarkup)));
    EXPECT_NE(nullptr, dynamic_cast<CZMRToolTipContext::CHTMLToolTip*>(MakeTip(zmrToolTipHtml)));
}

// A page of fixed words: at width w it needs ceil(nTextWidth / w) lines of
// 20 pixels, and it is never narrower than its longest word.
struct Page
{
    int nTextWidth;
    int nLongestWord;
    CSize operator()(int cx) const
    {
        // Line count is text width divided by probe width, rounded up. For example, 301 at 151
        // gives (301 + 150) / 151 = 2 lines (40 pixels), while at 150 it gives 3 lines (60
        // pixels). So 151 is the narrowest width that keeps 40.
        const int nLines = cx > 0 ? (nTextWidth + cx - 1) / cx : nTextWidth;
        // A probe narrower than the longest word still measures at that word's width. In the third
        // case a 100 probe measures 150 wide and one line high, and 150 is the answer.
        return CSize(std::max(cx, nLongestWord), 20 * nLines);
    }
};

TEST(HtmlTipWidth, NarrowestWidthThatKeepsTheHeight)
{
    const struct
    {
        const char* pszCase;
        int nMaxWidth;
        int nTargetHeight;
        Page page;
        int nWidth;
    } cases[] = {
        {"one line needs the whole text", 400, 20, {300, 50}, 300},
        {"two lines: half the text, rounded up", 400, 40, {301, 50}, 151},
        {"a word wider than the probe that still fits gives its width", 100, 20, {100, 150}, 150},
        {"no probe keeps the height: the maximum", 400, 10, {300, 50}, 400},
    };
    for (const auto& c : cases)
    {
        std::vector<int> probes;
        const int nWidth = CZMRToolTipContext::CHTMLToolTip::FindTipWidth(c.nMaxWidth, c.nTargetHeight, [&](int cx) {
            probes.push_back(cx);
            return c.page(cx);
        });
        EXPECT_EQ(c.nWidth, nWidth) << c.pszCase;
        ASSERT_FALSE(probes.empty()) << c.pszCase;
        // The target height is met at the first probe, which is always the maximum width.
        EXPECT_EQ(c.nMaxWidth, probes.front()) << c.pszCase << ": the first probe is at the maximum width";
    }
}

// The browser control has no page engine behind it here: the page never gets
// ready, which counts as no browser after the stated wait.
TEST_F(ToolTipKindsTest, HtmlTipWithoutABrowserMeasuresNothingAndDoesNotTryAgain)
{
    // The browser control needs OLE on this thread. It is uninitialized only if this call
    // succeeded.
    const HRESULT hrOle = ::OleInitialize(nullptr);
    const DWORD dwTimeout = CZMRToolTipContext::CHTMLToolTip::s_dwReadyTimeout;
    // The timeout is a static shared by every HTML tip. The 300 ms value is restored below so
    // other tests keep the default.
    CZMRToolTipContext::CHTMLToolTip::s_dwReadyTimeout = 300;
    auto* pTip = dynamic_cast<CZMRToolTipContext::CHTMLToolTip*>(MakeTip(zmrToolTipHtml));
    ASSERT_NE(nullptr, pTip);
    EXPECT_EQ(CSize(0, 0), Size(L""));
    // An empty text measures as (0, 0) before any browser is made, so it cannot mark the browser
    // as failed.
    EXPECT_FALSE(pTip->IsBrowserUnavailable()) << "an empty text does not start the browser";

    EXPECT_EQ(CSize(0, 0), Size(L"<b>Write</b> the image"));
    EXPECT_TRUE(pTip->IsBrowserUnavailable());
    EXPECT_EQ(nullptr, pTip->GetBrowser());
    EXPECT_EQ(nullptr, ::GetDlgItem(pTip->GetSafeHwnd(), 0xE900)) << "the control is gone with the failure";
    // Once marked unavailable, the browser is not created again and every text measures as (0, 0).
    EXPECT_EQ(CSize(0, 0), Size(L"Write"));

    CZMRToolTipContext::CHTMLToolTip::s_dwReadyTimeout = dwTimeout;
    m_pTip->DestroyWindow();
    m_pTip.reset();
    if (SUCCEEDED(hrOle))
        ::OleUninitialize();
}

TEST_F(ToolTipKindsTest, RichTextTipIsSizedFromItsTextPlusMargins)
{
    ASSERT_NE(nullptr, MakeTip(zmrToolTipRichText));
    EXPECT_EQ(CSize(0, 0), Size(L""));
    const CSize szShort = Size(L"Write");
    const CSize szLong = Size(L"{\\rtf1 Write the image to the board}");
    EXPECT_GT(szShort.cx, kMarginX);
    EXPECT_GT(szShort.cy, kMarginY);
    EXPECT_GT(szLong.cx, szShort.cx);
    // Both texts fit on one line, so only the width grows.
    EXPECT_EQ(szLong.cy, szShort.cy);
    // The braces and control word are read as RTF and not drawn, so the RTF text is narrower than
    // the same words taken as plain text.
    EXPECT_LT(szLong.cx, Size(L"Write the image to the board}").cx) << "a brace text is read as RTF";
}

TEST_F(ToolTipKindsTest, MarkupTipMeasuresItsTreeOrFallsBackToPlainText)
{
    ASSERT_NE(nullptr, MakeTip(zmrToolTipMarkup));
    auto* pMarkupTip = static_cast<CZMRToolTipContext::CMarkupToolTip*>(m_pTip.get());
    EXPECT_EQ(CSize(0, 0), Size(L""));

    const CSize szMarkup = Size(L"<TextBlock>Write the image</TextBlock>");
    // The parsed tree is kept after measuring. A text that fails to parse clears it, as the check
    // below shows.
    EXPECT_NE(nullptr, pMarkupTip->GetMarkupTree());
    EXPECT_GT(szMarkup.cx, kMarginX);
    EXPECT_GT(szMarkup.cy, kMarginY);

    // Not markup: sized as the own window sizes plain text.
    const CSize szPlain = Size(L"<TextBlock>Write");
    EXPECT_EQ(nullptr, pMarkupTip->GetMarkupTree());
    CZMRToolTipContextToolTip plain(&m_context);
    ASSERT_TRUE(plain.CreateTipWindow(&m_owner, 0));
    CZMRToolTipContextToolTip::TOOLITEM tool;
    tool.strText = L"<TextBlock>Write";
    // The fallback gives exactly what the base window computes for the same plain text.
    EXPECT_EQ(plain.CalcTipSize(&tool), szPlain);
    plain.DestroyWindow();
}
} // namespace
