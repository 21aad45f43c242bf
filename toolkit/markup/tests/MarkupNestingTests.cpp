// How deep markup may nest: a tree as deep as the limit builds, measures,
// draws and hit-tests on the programs' stack; a deeper one, however it got
// deep (nesting, an element placed again through a resource or a style, a
// chain of styles), gives the builder's error and gives everything back; and
// a tree that a program puts inside itself afterwards is walked only so far.
#include "CZMRMarkupContentControl.h"
#include "CZMRMarkupDecorator.h"
#include "CZMRMarkupNesting.h"
#include "MarkupTreeSupport.h"

#include <string>

namespace
{
const int nLimit = CZMRMarkupNesting::maxDepth;
const LPCWSTR lpszNestedTooDeep = L"Elements are nested more than 4096 levels deep. Line 1, position ";

std::wstring Repeat(const std::wstring& s, int n)
{
    std::wstring strResult;
    strResult.reserve(s.size() * n);
    for (int i = 0; i < n; i++)
        strResult += s;
    return strResult;
}

// n grids around a red square of 8 by 8: n + 1 levels. Grids take the most
// stack of the layout passes per level.
std::wstring NestedGrids(int n)
{
    return Repeat(L"<Grid>", n) + L"<Border Width=\"8\" Height=\"8\" Background=\"Red\"/>" + Repeat(L"</Grid>", n);
}

class MarkupNestingTest : public MarkupTreeTest
{
};
}

TEST_F(MarkupNestingTest, ATreeAsDeepAsTheLimitIsDrawnAndOneLevelMoreIsRefused)
{
    CZMRMarkupContext* pContext = NewMarkupContext(nullptr);
    const std::wstring strDeepest = NestedGrids(nLimit - 1);
    CZMRMarkupUIElement* pTree = BuildMarkupTree(pContext, strDeepest.c_str());
    ASSERT_TRUE(pTree);
    const SIZE sz = MeasureMarkupTree(pTree, 0x7FFFFFFF, 0x7FFFFFFF);
    EXPECT_EQ(8, sz.cx);
    EXPECT_EQ(8, sz.cy);
    DibSurface surface(10, 10);
    const RECT rc = {0, 0, 8, 8};
    EXPECT_EQ(0, DrawMarkupTree(pTree, surface.GetDC(), &rc));
    EXPECT_EQ(RGB(255, 0, 0), surface.At(0, 0));
    EXPECT_EQ(RGB(255, 0, 0), surface.At(7, 7));
    EXPECT_EQ(dwSentinel, surface.At(8, 8));
    CZMRMarkupInputElement* pHit = pTree->InputHitTest(CPoint(4, 4));
    ASSERT_TRUE(pHit);
    EXPECT_STREQ(L"Border", pHit->GetTagName());
    EXPECT_EQ(0, DropMarkupTree(&pTree));

    // The open element past the limit is where the build stops: the parser
    // has read its name and the first letter after it.
    const std::wstring strTooDeep = NestedGrids(nLimit);
    EXPECT_EQ(nullptr, BuildMarkupTree(pContext, strTooDeep.c_str()));
    CString strExpected;
    strExpected.Format(L"%ls%i", lpszNestedTooDeep, static_cast<int>(strTooDeep.find(L"<Border ") + 10));
    EXPECT_STREQ(strExpected, BuildError(strTooDeep.c_str()));
    DropMarkupContext(&pContext);
}

TEST_F(MarkupNestingTest, DepthGainedThroughResourcesStylesAndInlinesIsRefused)
{
    // Each button holds 3000 levels that end in the button of its own
    // resources, 20 times over: the markup never nests 3100 deep, the tree
    // would be 60,000 deep (and go a level at a time when released).
    std::wstring strPlacedAgain = L"<Border x:Key=\"p\"/>";
    for (int i = 0; i < 20; i++)
    {
        strPlacedAgain = L"<Button x:Key=\"p\"><Button.Resources>" + strPlacedAgain + L"</Button.Resources>" +
                         Repeat(L"<Border>", 3000) + L"<Button Content=\"{StaticResource p}\"/>" +
                         Repeat(L"</Border>", 3000) + L"</Button>";
    }
    strPlacedAgain = L"<StackPanel><StackPanel.Resources>" + strPlacedAgain +
                     L"</StackPanel.Resources><Button Content=\"{StaticResource p}\"/></StackPanel>";
    // The style of every button puts the shared border in it, and the border
    // holds a button: the border would lie inside itself.
    const std::wstring strInsideItself =
        L"<StackPanel><StackPanel.Resources><Border x:Key=\"shared\"><Button/></Border>"
        L"<Style TargetType=\"{x:Type Button}\"><Setter Property=\"Content\" Value=\"{StaticResource shared}\"/></Style>"
        L"</StackPanel.Resources><Button Content=\"{StaticResource shared}\"/></StackPanel>";
    const std::wstring strSpans = L"<TextBlock>" + Repeat(L"<Span>", nLimit) + L"x" + Repeat(L"</Span>", nLimit) +
                                  L"</TextBlock>";
    std::wstring strStyles = L"<StackPanel><StackPanel.Resources><Style x:Key=\"s0\"/>";
    for (int i = 1; i < nLimit; i++)
    {
        strStyles += L"<Style x:Key=\"s" + std::to_wstring(i) + L"\" BasedOn=\"{StaticResource s" +
                     std::to_wstring(i - 1) + L"}\"/>";
    }
    const std::wstring strStylesAtTheLimit = strStyles + L"</StackPanel.Resources></StackPanel>";
    const std::wstring strStylesPastTheLimit =
        strStyles + L"<Style x:Key=\"last\" BasedOn=\"{StaticResource s" + std::to_wstring(nLimit - 1) +
        L"}\"/></StackPanel.Resources></StackPanel>";

    struct
    {
        const char* pszWhat;
        const std::wstring& strMarkup;
        LPCWSTR lpszError;   // the start of the error text
    } cases[] = {
        {"resources placed inside resources", strPlacedAgain, lpszNestedTooDeep},
        {"a shared element a style puts inside itself", strInsideItself, lpszNestedTooDeep},
        {"spans in a text block", strSpans, lpszNestedTooDeep},
        {"a chain of styles", strStylesPastTheLimit,
         L"Styles are based on one another more than 4096 levels deep. Line 1, position "},
    };
    CZMRMarkupContext* pContext = NewMarkupContext(nullptr);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.pszWhat);
        EXPECT_EQ(nullptr, BuildMarkupTree(pContext, c.strMarkup.c_str()));
        const CString strError = BuildError(c.strMarkup.c_str());
        EXPECT_EQ(0, wcsncmp(c.lpszError, strError, wcslen(c.lpszError))) << CStringA(strError).GetString();
    }
    // The chain as long as the limit is taken.
    CZMRMarkupUIElement* pTree = BuildMarkupTree(pContext, strStylesAtTheLimit.c_str());
    EXPECT_TRUE(pTree);
    DropMarkupTree(&pTree);
    DropMarkupContext(&pContext);
}

TEST_F(MarkupNestingTest, ATreeAProgramPutsInsideItselfIsWalkedOnlySoFar)
{
    CZMRMarkupContext* pContext = NewMarkupContext(nullptr);
    CZMRMarkupUIElement* pTree =
        BuildMarkupTree(pContext, L"<Border Background=\"Red\"><Button Padding=\"0\"/></Border>");
    ASSERT_TRUE(pTree);
    CZMRMarkupUIElement* pButton = static_cast<CZMRMarkupDecorator*>(pTree)->GetChild();
    ASSERT_TRUE(MarkupCast<CZMRMarkupContentControl>(pButton));
    pTree->AddRef();
    ASSERT_TRUE(pButton->SetValue(CZMRMarkupContentControl::m_pContentProperty, pTree));
    // The border keeps having no parent: walks up the parents end.
    EXPECT_EQ(nullptr, pTree->GetLogicalParent());

    // Every pass stops at its limit instead of running the stack out.
    MeasureMarkupTree(pTree, 0x7FFFFFFF, 0x7FFFFFFF);
    DibSurface surface(40, 40);
    const RECT rc = {0, 0, 40, 40};
    EXPECT_EQ(0, DrawMarkupTree(pTree, surface.GetDC(), &rc));
    EXPECT_NE(dwSentinel, surface.At(0, 0));
    EXPECT_TRUE(pTree->InputHitTest(CPoint(1, 1)));

    pButton->SetValue(CZMRMarkupContentControl::m_pContentProperty, nullptr);
    EXPECT_EQ(0, DropMarkupTree(&pTree));
    DropMarkupContext(&pContext);
}
