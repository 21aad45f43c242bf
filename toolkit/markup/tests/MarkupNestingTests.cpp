// How deep markup may nest: a tree as deep as the limit builds, measures,
// draws and hit-tests on the programs' stack; a deeper one, however it got
// deep (nesting, an element placed again through a resource or a style, a
// chain of styles), gives the builder's error and gives everything back; and
// a tree that a program puts inside itself afterwards is walked only so far.
#include "CZMRMarkupContentControl.h"
#include "CZMRMarkupDecorator.h"
#include "CZMRMarkupNesting.h"
#include "CZMRMarkupTextElement.h"
#include "MarkupTreeSupport.h"

#include <functional>
#include <string>
#include <vector>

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

// The stack a step takes on a thread of its own, which reserves what the
// programs' threads reserve.
SIZE_T StackTakenBy(const std::function<void()>& step)
{
    struct CRun
    {
        const std::function<void()>* pStep;
        SIZE_T nTaken;
        static DWORD WINAPI Run(LPVOID pParam)
        {
            CRun* pRun = static_cast<CRun*>(pParam);
            ULONG_PTR nLow = 0, nHigh = 0;
            ::GetCurrentThreadStackLimits(&nLow, &nHigh);
            // Marks the free stack page by page from the top down, runs the
            // step, then finds the lowest byte it changed.
            volatile char chAnchor = 0;
            char* pTop = reinterpret_cast<char*>((reinterpret_cast<ULONG_PTR>(&chAnchor) - 8192) &
                                                 ~static_cast<ULONG_PTR>(4095));
            char* pBottom = reinterpret_cast<char*>(nLow) + 64 * 1024;
            for (char* pPage = pTop - 4096; pPage >= pBottom; pPage -= 4096)
                memset(pPage, 0xA5, 4096);
            (*pRun->pStep)();
            char* p = pBottom;
            while (p < pTop && static_cast<unsigned char>(*p) == 0xA5)
                p++;
            pRun->nTaken = static_cast<SIZE_T>(reinterpret_cast<char*>(nHigh) - p);
            return 0;
        }
    } run = {&step, 0};
    HANDLE hThread = ::CreateThread(nullptr, 0, &CRun::Run, &run, 0, nullptr);
    EXPECT_TRUE(hThread);
    if (!hThread)
        return 0;
    ::WaitForSingleObject(hThread, INFINITE);
    ::CloseHandle(hThread);
    return run.nTaken;
}

// What a pass that runs on without its level limit throws before the stack
// runs out.
struct CRunawayPass
{
};

// A test panel that throws CRunawayPass when a walk over its children starts
// with less than 2 MiB of its thread's stack left: in a tree put inside
// itself it stands in every round, so a pass that does not stop at its limit
// ends with a failure instead of taking the test program down.
class CTestStackCheck : public CTestPanel
{
public:
    static CZMRMarkupType* AFXAPI GetMarkupType()
    {
        static CZMRMarkupType* s_pType = nullptr;
        if (!s_pType)
        {
            s_pType = new CZMRMarkupType(L"TestStackCheck", L"CTestStackCheck", &Create, &CTestPanel::GetMarkupType,
                                         &CZMRMarkupType::EmptyCallback);
            CZMRMarkupType::EnsureRegistered(s_pType);
        }
        return s_pType;
    }
    CZMRMarkupType* GetType() const override { return GetMarkupType(); }
    static CZMRMarkupObject* AFXAPI Create() { return new CTestStackCheck(); }

    int GetLogicalChildrenCount() const override
    {
        ULONG_PTR nLow = 0, nHigh = 0;
        ::GetCurrentThreadStackLimits(&nLow, &nHigh);
        volatile char chHere = 0;
        if (reinterpret_cast<ULONG_PTR>(&chHere) - nLow < 2 * 1024 * 1024)
            throw CRunawayPass();
        return CTestPanel::GetLogicalChildrenCount();
    }
};

class MarkupNestingTest : public MarkupTreeTest
{
protected:
    void SetUp() override
    {
        CTestStackCheck::GetMarkupType();
        MarkupTreeTest::SetUp();
    }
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

namespace
{
// Resources r1..rN: each a button whose content property element holds an
// empty text block first and then the inline (an inline container or a
// span) with nDepth borders that end in a button holding the resource
// before it. The inlines go into the text block after its end tag: each
// layer is nDepth + 6 levels deeper than the one before. The offsets are
// where each layer starts in the markup.
std::wstring TextBlockChain(LPCWSTR lpszInline, int nLayers, int nDepth, std::vector<size_t>* pLayerStarts)
{
    std::wstring strMarkup = L"<StackPanel><StackPanel.Resources><Border x:Key=\"r0\"/>";
    for (int i = 1; i <= nLayers; i++)
    {
        pLayerStarts->push_back(strMarkup.size());
        strMarkup += L"<Button x:Key=\"r" + std::to_wstring(i) + L"\"><Button.Content><TextBlock/><" + lpszInline +
                     L">" + Repeat(L"<Border>", nDepth) + L"<Button Content=\"{StaticResource r" +
                     std::to_wstring(i - 1) + L"}\"/>" + Repeat(L"</Border>", nDepth) + L"</" + lpszInline +
                     L"></Button.Content></Button>";
    }
    pLayerStarts->push_back(strMarkup.size());
    strMarkup += L"</StackPanel.Resources><Button Content=\"{StaticResource r" + std::to_wstring(nLayers) +
                 L"}\"/></StackPanel>";
    return strMarkup;
}
}

// Two layers of 3900 are too deep: the build stops in the second, and what it
// built so far is given back within the stack of an accepted tree (6 layers
// given back at once would take twice as much as the deepest tree accepted).
TEST_F(MarkupNestingTest, InlinesAddedToATextBlockAfterItsEndTagCountWhereItIsPlaced)
{
    for (LPCWSTR lpszInline : {L"InlineUIContainer", L"Span"})
    {
        SCOPED_TRACE(CStringA(lpszInline).GetString());
        std::vector<size_t> arrLayerStarts;
        const std::wstring strMarkup = TextBlockChain(lpszInline, 6, 3900, &arrLayerStarts);
        CString strError;
        const SIZE_T nTaken = StackTakenBy([&] { strError = BuildError(strMarkup.c_str()); });
        ASSERT_EQ(0, wcsncmp(lpszNestedTooDeep, strError, wcslen(lpszNestedTooDeep))) << CStringA(strError).GetString();
        const size_t nPosition = _wtoi(strError.GetString() + wcslen(lpszNestedTooDeep));
        EXPECT_GT(nPosition, arrLayerStarts[1]);
        EXPECT_LT(nPosition, arrLayerStarts[2]);
        EXPECT_LT(nTaken, static_cast<SIZE_T>(3 * 1024 * 1024));
    }
}

// Damaged markup: the style of every button puts the shared border in it, the
// border holds a button, and several buttons hold the border. Each of them
// walks into the border that holds itself through its button.
TEST_F(MarkupNestingTest, StylesAppliedIntoASharedElementPutInsideItselfStopAtTheLevelLimit)
{
    const std::wstring strMarkup =
        L"<StackPanel><StackPanel.Resources><Border x:Key=\"shared\"><TestStackCheck><Button/></TestStackCheck></Border>"
        L"<Style TargetType=\"{x:Type Button}\"><Setter Property=\"Content\" Value=\"{StaticResource shared}\"/></Style>"
        L"</StackPanel.Resources><Button Content=\"{StaticResource shared}\"/><Button Content=\"{StaticResource shared}\"/>"
        L"<Button Content=\"{StaticResource shared}\"/></StackPanel>";
    CString strError;
    CZMRMarkupObject* pRoot = nullptr;
    EXPECT_NO_THROW(pRoot = Build(strMarkup.c_str(), &strError));
    EXPECT_EQ(nullptr, pRoot);
    EXPECT_EQ(0, wcsncmp(lpszNestedTooDeep, strError, wcslen(lpszNestedTooDeep))) << CStringA(strError).GetString();
}

// A program sets an inherited value at the root of a tree it put inside
// itself: the change goes down only so far, and the tree stays whole.
TEST_F(MarkupNestingTest, AnInheritedValueSetOnATreeInsideItselfGoesDownOnlySoFar)
{
    CZMRMarkupContext* pContext = NewMarkupContext(nullptr);
    CZMRMarkupUIElement* pTree = BuildMarkupTree(
        pContext, L"<TestStackCheck Width=\"20\" Height=\"20\"><Button Padding=\"0\"><TextBlock>x</TextBlock></Button></TestStackCheck>");
    ASSERT_TRUE(pTree);
    CZMRMarkupUIElement* pButton = static_cast<CZMRMarkupUIElement*>(pTree->GetVisualChild(0));
    ASSERT_TRUE(MarkupCast<CZMRMarkupContentControl>(pButton));
    CZMRMarkupUIElement* pText = static_cast<CZMRMarkupContentControl*>(pButton)->GetContent();
    ASSERT_TRUE(pText);
    pText->AddRef();
    pTree->AddRef();
    ASSERT_TRUE(pButton->SetValue(CZMRMarkupContentControl::m_pContentProperty, pTree));
    MeasureMarkupTree(pTree, 0x7FFFFFFF, 0x7FFFFFFF);
    EXPECT_NO_THROW(pTree->SetValue(CZMRMarkupTextElement::m_pFontSizeProperty, new CZMRMarkupInt(30)));

    // The text block takes its place again and gets the new size.
    pButton->SetValue(CZMRMarkupContentControl::m_pContentProperty, pText);
    CZMRMarkupInt* pSize = MarkupCast<CZMRMarkupInt>(pText->GetValue(CZMRMarkupTextElement::m_pFontSizeProperty));
    ASSERT_TRUE(pSize);
    EXPECT_EQ(30, pSize->GetValue());
    EXPECT_EQ(0, DropMarkupTree(&pTree));
    DropMarkupContext(&pContext);
}
