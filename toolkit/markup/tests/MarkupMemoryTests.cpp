// Memory running out: a build gives back every object and block it made when
// an allocation fails, wherever it fails, and trees go without asking for
// memory (a throw from a destructor would end the process).
#include "AllocationFaults.h"
#include "CZMRMarkupContext.h"
#include "CZMRMarkupFrameworkElement.h"
#include "CZMRMarkupGradientStop.h"
#include "CZMRMarkupInputElement.h"
#include "CZMRMarkupSolidColorBrush.h"
#include "CZMRMarkupString.h"
#include "CZMRMarkupStyle.h"
#include "CZMRMarkupType.h"
#include "CZMRMarkupThickness.h"
#include "EachAllocationFails.h"
#include "GdiObjects.h"
#include "MarkupLayoutSupport.h"
#include "ZMRMarkupFacade.h"

#include <algorithm>
#include <climits>
#include <functional>
#include <new>
#include <vector>

namespace
{
class MarkupMemoryTest : public MarkupTreeTest
{
};

// Elements in elements, attributes converted to their values, a property
// element.
const wchar_t kMarkup[] = L"<TestPanel Width=\"40\"><TestPanel Height=\"8\"><TestPanel/></TestPanel>"
                          L"<TestPanel.Background><SolidColorBrush Color=\"#FF0000\"/></TestPanel.Background>"
                          L"</TestPanel>";
// A text block with its inlines.
const wchar_t kText[] = L"<TestPanel><TextBlock>three <Bold>four</Bold></TextBlock></TestPanel>";

// Markup as programs write it for labels, tooltips and panes.
const wchar_t kButtons[] = L"<StackPanel><Button>OK</Button><Button Content=\"Cancel\"/>"
                           L"<CheckBox IsChecked=\"True\">Check</CheckBox><RadioButton>Pick</RadioButton></StackPanel>";
const wchar_t kLabel[] = L"<StackPanel Orientation=\"Horizontal\"><TextBlock Foreground=\"Blue\">Label:</TextBlock>"
                         L"<Button Padding=\"2,1,2,1\">Go</Button></StackPanel>";
const wchar_t kToolTip[] = L"<StackPanel ToolTip=\"More\"><TextBlock FontWeight=\"Bold\">Title</TextBlock>"
                           L"<TextBlock TextWrapping=\"Wrap\">Some <Italic>longer</Italic> body text, "
                           L"<Hyperlink>a link</Hyperlink> and <Button>a button</Button></TextBlock>"
                           L"</StackPanel>";
const wchar_t kBorders[] =
    L"<Border BorderThickness=\"1,2,3,4\" BorderBrush=\"Red\" Background=\"#FF00FF00\" Padding=\"0x2, 2, 02, 2\">"
    L"<Border Margin=\"1,1,1,1\" BorderThickness=\"2\" BorderBrush=\"{x:Static SystemColors.ControlDarkBrush}\">"
    L"<TextBlock Margin=\"3, 0, 3, 0\">Framed</TextBlock></Border></Border>";
// The implicit style is sealed, and its trigger that holds while the mouse
// is elsewhere set going, as the finished tree takes its styles; the keyed
// ones are sealed as the build assigns them.
const wchar_t kStyles[] =
    L"<StackPanel><StackPanel.Resources>"
    L"<Style TargetType=\"Button\"><Setter Property=\"Background\" Value=\"Red\"/>"
    L"<Setter Property=\"Padding\" Value=\"4,2,4,2\"/>"
    L"<Style.Triggers><Trigger Property=\"IsMouseOver\" Value=\"False\">"
    L"<Trigger.Setters><Setter Property=\"Background\" Value=\"Blue\"/></Trigger.Setters></Trigger></Style.Triggers>"
    L"</Style>"
    L"<Style x:Key=\"Base\" TargetType=\"Button\"><Setter Property=\"Height\" Value=\"20\"/></Style>"
    L"<Style x:Key=\"Wide\" TargetType=\"Button\" BasedOn=\"{StaticResource Base}\">"
    L"<Setter Property=\"Width\" Value=\"60\"/></Style>"
    L"</StackPanel.Resources>"
    L"<Button>One</Button><Button Style=\"{StaticResource Wide}\">Two</Button></StackPanel>";
// Buttons whose style changes their values as they are pressed and let go
// (a lost capture lets them go too).
const wchar_t kPressed[] =
    L"<StackPanel><StackPanel.Resources><Style TargetType=\"Button\"><Style.Triggers>"
    L"<Trigger Property=\"IsPressed\" Value=\"False\"><Trigger.Setters>"
    L"<Setter Property=\"Background\" Value=\"Blue\"/><Setter Property=\"Padding\" Value=\"3\"/></Trigger.Setters></Trigger>"
    L"<Trigger Property=\"IsPressed\" Value=\"True\"><Trigger.Setters>"
    L"<Setter Property=\"Background\" Value=\"Red\"/></Trigger.Setters></Trigger>"
    L"</Style.Triggers></Style></StackPanel.Resources>"
    L"<Button>One</Button><Button>Two</Button></StackPanel>";
const wchar_t kResources[] =
    L"<Canvas Width=\"40\" Height=\"40\"><Canvas.Resources>"
    L"<SolidColorBrush x:Key=\"Fill\" Color=\"Green\"/><SolidColorBrush x:Key=\"{x:Static SystemColors.WindowBrushKey}\""
    L" Color=\"Navy\"/></Canvas.Resources>"
    L"<Rectangle Width=\"10\" Height=\"10\" Fill=\"{StaticResource Fill}\"/>"
    L"<Ellipse Canvas.Left=\"10\" Width=\"10\" Height=\"10\" Fill=\"{StaticResource {x:Static SystemColors.WindowBrushKey}}\""
    L" Stroke=\"{StaticResource {x:Static SystemColors.ControlTextBrushKey}}\"/></Canvas>";
const wchar_t kGrid[] =
    L"<Grid><Grid.ColumnDefinitions><ColumnDefinition Width=\"Auto\"/><ColumnDefinition Width=\"2*\"/>"
    L"<ColumnDefinition Width=\"20\"/></Grid.ColumnDefinitions>"
    L"<Grid.RowDefinitions><RowDefinition Height=\"Auto\"/><RowDefinition/></Grid.RowDefinitions>"
    L"<TextBlock>Name</TextBlock><Border Grid.Column=\"1\" Grid.ColumnSpan=\"2\" Background=\"Red\"/>"
    L"<TextBlock Grid.Row=\"1\" Grid.Column=\"1\">Value</TextBlock>"
    L"<Grid Grid.Row=\"1\"><Grid.ColumnDefinitions><ColumnDefinition/><ColumnDefinition/></Grid.ColumnDefinitions>"
    L"<TextBlock Grid.Column=\"1\">Cell</TextBlock></Grid></Grid>";
const wchar_t kShapes[] =
    L"<Canvas><Polygon Points=\"0,0 10,0 10,10\" Fill=\"Red\" Stroke=\"Blue\"/>"
    L"<Polyline Points=\"0,0 30,20 40,5\" Stroke=\"Black\" StrokeThickness=\"2\"/>"
    L"<Line X1=\"1\" Y1=\"1\" X2=\"20\" Y2=\"8\" Stroke=\"Red\"/>"
    L"<Rectangle Width=\"8\" Height=\"8\" Fill=\"#80FF0000\"/><Ellipse Width=\"9\" Height=\"5\" Stroke=\"Green\"/>"
    L"</Canvas>";
const wchar_t kPanels[] =
    L"<Page><ScrollViewer Height=\"40\"><WrapPanel>"
    L"<Rectangle Width=\"30\" Height=\"10\"><Rectangle.Fill><LinearGradientBrush StartPoint=\"0,0\" EndPoint=\"1,1\">"
    L"<GradientStop Color=\"Red\" Offset=\"0\"/><GradientStop Color=\"Blue\" Offset=\"1\"/></LinearGradientBrush>"
    L"</Rectangle.Fill></Rectangle><TextBlock><Span>spanned <Underline>under</Underline></Span><LineBreak/>"
    L"<Run Text=\"run\"/><Run>text</Run></TextBlock></WrapPanel></ScrollViewer></Page>";

// Pens wider than the platform strokes in time, painted row by row.
const wchar_t kWidePens[] =
    L"<Canvas><Line X1=\"0\" Y1=\"0\" X2=\"100\" Y2=\"60\" Stroke=\"Red\" StrokeThickness=\"2000\"/>"
    L"<Polyline Points=\"0,70 50,10 110,70\" Stroke=\"Blue\" StrokeThickness=\"1500\"/>"
    L"<Polygon Points=\"5,5 100,20 40,75\" Fill=\"Green\" Stroke=\"Black\" StrokeThickness=\"1200\"/>"
    L"<Ellipse Canvas.Left=\"-100000\" Canvas.Top=\"-100000\" Width=\"200100\" Height=\"200060\" Fill=\"Red\" "
    L"Stroke=\"Blue\" StrokeThickness=\"199990\"/></Canvas>";
// Characters too tall for the platform to rasterise, filled from their
// outlines (text the platform reorders too, also in a font taller than its
// outline numbers reach), and an ellipse within the box
// whose pen is painted row by row.
const wchar_t kHugeText[] =
    L"<Canvas><TextBlock Canvas.Top=\"-15000\" FontSize=\"30000\">Wg</TextBlock>"
    L"<TextBlock Canvas.Left=\"-100\" Canvas.Top=\"-1500\" FontSize=\"3000\">ab\u05d0\u05d1</TextBlock>"
    L"<TextBlock Canvas.Left=\"-20000\" Canvas.Top=\"-20000\" FontSize=\"40000\">I\u05d0</TextBlock>"
    L"<Ellipse Width=\"100\" Height=\"60\" Fill=\"Red\" Stroke=\"Blue\" StrokeThickness=\"100000\"/></Canvas>";
// A picture stretched far past the box: drawn only where it shows.
const wchar_t kPictureShownInPart[] =
    L"<Canvas><Image Canvas.Left=\"-99000\" Width=\"200000\" Height=\"50\" Source=\"res://MARKUPPICTURE\"/></Canvas>";

// Runs the step; when memory runs out in it, runs the check and then the
// step once more.
void AgainIfMemoryRanOut(const std::function<void()>& step, const std::function<void()>& check)
{
    try
    {
        step();
        return;
    }
    catch (CException* e)
    {
        e->Delete();
    }
    catch (const std::bad_alloc&)
    {
    }
    check();
    step();
}

// A seed built through the facade into a context of its own, measured, drawn
// and let go.
struct CMarkupSeed
{
    const char* pszName;
    LPCWSTR lpszMarkup;
    SweepShare share;
};

class MarkupSeedSweep : public MarkupTest, public ::testing::WithParamInterface<CMarkupSeed>
{
};

} // namespace

TEST_F(MarkupMemoryTest, MemoryRunningOutAnywhereInABuildGivesEverythingBack)
{
    EachAllocationFails([this] {
        if (CZMRMarkupObject* pRoot = Build(kMarkup))
            pRoot->Release();
    });
    CZMRMarkupObject* pRoot = Build(kMarkup);
    ASSERT_NE(pRoot, nullptr);
    pRoot->Release();
}

TEST_F(MarkupMemoryTest, MemoryRunningOutInTextGivesEverythingBack)
{
    // The values text elements make for themselves. Of those only Bold's
    // weight (700) and the run a text block makes for its Text (with its copy
    // of the text) are made anew, so only those are caught if lost: Italic's
    // style, Underline's decorations and the line break's "\n" are values the
    // whole process shares, which a lost reference leaves in place.
    const wchar_t kInlines[] = L"<TestPanel><TextBlock Text=\"one\"/><TextBlock>two<LineBreak/><Bold>three</Bold>"
                               L"<Italic>four</Italic><Underline>five</Underline></TextBlock></TestPanel>";
    EachAllocationFails([&] {
        if (CZMRMarkupObject* pRoot = Build(kInlines))
            pRoot->Release();
    });
    CZMRMarkupObject* pRoot = Build(kInlines);
    ASSERT_NE(pRoot, nullptr);
    pRoot->Release();
}

TEST_F(MarkupMemoryTest, MemoryRunningOutWhileATrimmedTextBlockMeasuresGivesEverythingBack)
{
    // Lines cut with "..." and an empty line between them, one line ended
    // inside a run: the runs and parts a text block makes for itself while it
    // measures. After a measure that ran out of memory the next one finds
    // every line.
    const wchar_t kTrimmed[] = L"<TextBlock TextTrimming=\"CharacterEllipsis\">one two three<LineBreak/><LineBreak/>"
                               L"four five six&#10;seven eight</TextBlock>";
    CZMRMarkupDrawingContext dc;
    auto measure = [&dc](CZMRMarkupTextBlock* pBlock) { pBlock->Measure(&dc, 30, INT_MAX); };
    CZMRMarkupTextBlock* pWhole = MarkupCast<CZMRMarkupTextBlock>(Build(kTrimmed));
    ASSERT_NE(pWhole, nullptr);
    measure(pWhole);
    const std::vector<std::wstring> lines = LineTexts(pWhole);
    pWhole->Release();
    ASSERT_EQ(lines.size(), 4u);
    ASSERT_EQ(lines[1], L"");
    ASSERT_NE(lines[0].find(L"..."), std::wstring::npos);

    EachAllocationFails([&] {
        CZMRMarkupTextBlock* pBlock = MarkupCast<CZMRMarkupTextBlock>(Build(kTrimmed));
        if (!pBlock)
            return;
        try
        {
            try
            {
                measure(pBlock);
            }
            catch (CException* e)
            {
                e->Delete();
                measure(pBlock);
            }
            catch (const std::bad_alloc&)
            {
                measure(pBlock);
            }
            // Reading the lines asks for memory too, and may be what fails.
            EXPECT_EQ(LineTexts(pBlock), lines);
        }
        catch (...)
        {
            pBlock->Release();
            throw;
        }
        pBlock->Release();
    });
}

TEST_F(MarkupMemoryTest, TreesGoWithoutAskingForMemory)
{
    // Collections (the panel's items, the text block's inlines) empty
    // themselves as they go; dictionaries count their keys out.
    for (LPCWSTR lpszMarkup : {kText, kButtons, kToolTip, kBorders, kStyles, kResources, kGrid, kShapes, kPanels})
    {
        SCOPED_TRACE(CStringA(lpszMarkup).Left(60).GetString());
        CZMRMarkupObject* pRoot = Build(lpszMarkup);
        ASSERT_NE(pRoot, nullptr);
        AllocationFaults::Arm(0);
        pRoot->Release();
        EXPECT_FALSE(AllocationFaults::Disarm()) << "the tree asked for memory while it went";
    }
}

TEST_F(MarkupMemoryTest, DictionariesFilledWhileEachAllocationFailsLeaveResourcesFoundOnEveryThread)
{
    // The count of the keys every dictionary holds is shared by the threads
    // under a lock: a key that could not be counted in leaves it open, and
    // its dictionary counts out only what it counted in.
    EachAllocationFails([&] {
        if (CZMRMarkupObject* pRoot = Build(kResources))
            pRoot->Release();
    });
    struct CWorker
    {
        bool bBuilt = false;
        static DWORD WINAPI Run(LPVOID pParam)
        {
            CZMRMarkupContext* pContext = NewMarkupContext(nullptr);
            CZMRMarkupUIElement* pRoot = BuildMarkupTree(pContext, kResources);
            static_cast<CWorker*>(pParam)->bBuilt = pRoot != nullptr;
            DropMarkupTree(&pRoot);
            DropMarkupContext(&pContext);
            return 0;
        }
    } worker;
    HANDLE hThread = ::CreateThread(nullptr, 0, &CWorker::Run, &worker, 0, nullptr);
    ASSERT_NE(hThread, nullptr);
    const DWORD dwWait = ::WaitForSingleObject(hThread, 5000);
    ::CloseHandle(hThread);
    ASSERT_EQ(dwWait, WAIT_OBJECT_0) << "another thread waits for the dictionaries' lock";
    EXPECT_TRUE(worker.bBuilt) << "another thread finds the resources";
}

TEST_F(MarkupMemoryTest, AStyleGivenWhileEachAllocationFailsGivesItsValuesOnceGivenAgain)
{
    // A style sealed as the program gives it to an element: a seal that ran
    // out of memory leaves it to be sealed whole the next time.
    const wchar_t kKeyed[] =
        L"<TestPanel><TestPanel.Resources>"
        L"<Style x:Key=\"Base\" TargetType=\"TestText\"><Setter Property=\"Height\" Value=\"3\"/></Style>"
        L"<Style x:Key=\"Wide\" TargetType=\"TestText\" BasedOn=\"{StaticResource Base}\">"
        L"<Setter Property=\"Width\" Value=\"20\"/></Style>"
        L"</TestPanel.Resources><TestText x:Name=\"Text\"/></TestPanel>";
    EachAllocationFails([&] {
        MarkupRef<CZMRMarkupObject> root(Build(kKeyed));
        ASSERT_TRUE(root.get());
        CZMRMarkupObject* pText = Find(root, L"Text");
        MarkupRef<CZMRMarkupString> key(CZMRMarkupString::CreateValue(L"Wide"));
        CZMRMarkupObject* pStyle = root->FindResource(key);
        ASSERT_TRUE(pText && pStyle);
        const auto giveStyle = [&] {
            pStyle->AddRef();
            pText->SetNewValue(CZMRMarkupInputElement::m_pStyleProperty, pStyle);
        };
        AgainIfMemoryRanOut(giveStyle, [] {});
        EXPECT_EQ(20, CTestPanel::IntOf(pText, CTestPanel::s_pWidth));
        EXPECT_EQ(3, CTestPanel::IntOf(pText, CTestPanel::s_pHeight));
    });
}

TEST_F(MarkupMemoryTest, AStyleGivenInPlaceOfAnInlineOneWhileEachAllocationFailsLeavesNoFreedStyleRead)
{
    // The inline style is held by the element's store alone: a new style
    // whose seal runs out of memory lets it go, and the element reads its
    // values, measures and draws without it.
    const wchar_t kInline[] =
        L"<Border Height=\"10\" Background=\"Red\"><Border.Style>"
        L"<Style TargetType=\"Border\"><Setter Property=\"Width\" Value=\"20\"/></Style>"
        L"</Border.Style></Border>";
    const wchar_t kWide[] = L"<Border><Border.Resources><Style x:Key=\"Wide\" TargetType=\"Border\">"
                            L"<Setter Property=\"Width\" Value=\"30\"/></Style></Border.Resources></Border>";
    DibSurface surface(40, 20);
    const RECT rc = {0, 0, 40, 20};
    AllocationFaults::FreedMemoryGuard guard;
    EachAllocationFails([&] {
        MarkupRef<CZMRMarkupObject> root(Build(kInline));
        CZMRMarkupUIElement* pFramed = MarkupCast<CZMRMarkupUIElement>(root);
        ASSERT_TRUE(pFramed);
        MarkupRef<CZMRMarkupObject> resources(Build(kWide));
        ASSERT_TRUE(resources.get());
        MarkupRef<CZMRMarkupString> key(CZMRMarkupString::CreateValue(L"Wide"));
        CZMRMarkupObject* pStyle = resources->FindResource(key);
        ASSERT_TRUE(pStyle);
        const auto readAndDraw = [&] {
            CTestPanel::IntOf(pFramed, CZMRMarkupFrameworkElement::m_pWidthProperty);
            MeasureMarkupTree(pFramed, 40, 20);
            DrawMarkupTree(pFramed, surface.GetDC(), &rc);
        };
        const auto giveStyle = [&] {
            pStyle->AddRef();
            pFramed->SetNewValue(CZMRMarkupInputElement::m_pStyleProperty, pStyle);
        };
        AgainIfMemoryRanOut(giveStyle, readAndDraw);
        readAndDraw();
        EXPECT_EQ(30, CTestPanel::IntOf(pFramed, CZMRMarkupFrameworkElement::m_pWidthProperty));
    });
    EXPECT_EQ(0, guard.AccessViolations()) << "first fault at " << guard.FirstFaultAt();
}

TEST_F(MarkupMemoryTest, ATypesDefaultStyleSetWhileEachAllocationFailsIsSealedOrNotTaken)
{
    // A type's default style gives its values only sealed: one that cannot
    // be sealed is not taken, and the type keeps the style it had.
    const wchar_t kStyles[] = L"<TestText><TestText.Resources>"
                              L"<Style x:Key=\"Narrow\" TargetType=\"TestText\"><Setter Property=\"Width\" Value=\"10\"/></Style>"
                              L"<Style x:Key=\"Wide\" TargetType=\"TestText\"><Setter Property=\"Width\" Value=\"30\"/></Style>"
                              L"</TestText.Resources></TestText>";
    CZMRMarkupType* pType = CTestText::GetMarkupType();
    EachAllocationFails([&] {
        MarkupRef<CZMRMarkupObject> root(Build(kStyles));
        ASSERT_TRUE(root.get());
        auto styleNamed = [&](const wchar_t* pszKey) {
            MarkupRef<CZMRMarkupString> key(CZMRMarkupString::CreateValue(pszKey));
            return MarkupCast<CZMRMarkupStyle>(root->FindResource(key));
        };
        CZMRMarkupStyle* pNarrow = styleNamed(L"Narrow");
        CZMRMarkupStyle* pWide = styleNamed(L"Wide");
        ASSERT_TRUE(pNarrow && pWide);
        struct CDefaultStyleLetGo
        {
            CZMRMarkupType* pType;
            ~CDefaultStyleLetGo() { pType->SetDefaultStyle(nullptr); }
        } letGo{pType};
        pNarrow->AddRef();
        pType->SetDefaultStyle(pNarrow);
        pWide->AddRef();
        try
        {
            pType->SetDefaultStyle(pWide);
        }
        catch (...)
        {
            EXPECT_EQ(pNarrow, pType->GetDefaultStyle()) << "a style that cannot be sealed is not taken";
            EXPECT_EQ(10, CTestPanel::IntOf(root, CTestPanel::s_pWidth));
            throw;
        }
        EXPECT_EQ(30, CTestPanel::IntOf(root, CTestPanel::s_pWidth));
    });
}

TEST_F(MarkupMemoryTest, ValuesMadeWithTheirPropertiesWhileEachAllocationFailsKeepNothing)
{
    // The colour and offset an object makes for itself are let go when its
    // property store cannot be made.
    EachAllocationFails([] {
        MarkupRef<CZMRMarkupSolidColorBrush> brush(new CZMRMarkupSolidColorBrush(RGB(1, 2, 3)));
        EXPECT_EQ(RGB(1, 2, 3), brush->GetColor());
        MarkupRef<CZMRMarkupGradientStop> stop(new CZMRMarkupGradientStop(RGB(4, 5, 6), 0.5));
        EXPECT_EQ(RGB(4, 5, 6), stop->GetColor());
        EXPECT_EQ(0.5, stop->GetOffset());
    });
}

TEST_F(MarkupMemoryTest, AThicknessReadWhileEachAllocationFailsIsReadOrRaises)
{
    MarkupRef<CZMRMarkupString> text(CZMRMarkupString::CreateValue(L"1, 0x2,\t03,-4"));
    const CZMRMarkupThickness expected(1, 2, 3, -4);
    EachAllocationFails([&] {
        MarkupRef<CZMRMarkupObject> blank(CZMRMarkupThickness::GetMarkupType()->CreateObject());
        MarkupRef<CZMRMarkupObject> thickness(blank->ConvertFrom(text));
        EXPECT_TRUE(expected.IsEqual(thickness)) << "the thickness is read";
    });
}

TEST_F(MarkupMemoryTest, DocumentsWithAMistakeBuiltWhileEachAllocationFailsKeepNothing)
{
    // The build ends at the mistake: the part built and the exception that
    // tells of it go, also when memory runs out while the error text is
    // written (or while the exception itself is made).
    const struct
    {
        const char* pszMistake;
        LPCWSTR lpszMarkup;
        LPCWSTR lpszError;   // how the error text begins
    } documents[] = {
        {"an unknown property", L"<StackPanel><Button Foo=\"1\">OK</Button></StackPanel>",
         L"The property 'Foo' does not exist in XML namespace. Line 1, position "},
        {"a colour the table lacks", L"<StackPanel><Border Background=\"Reddish\"/></StackPanel>",
         L"Cannot convert string in attribute 'Background' to object of type "},
        {"a thickness of two numbers", L"<StackPanel><TextBlock>one</TextBlock><Border Margin=\"3,4\"/></StackPanel>",
         L"Cannot convert string in attribute 'Margin' to object of type "},
    };
    for (const auto& document : documents)
    {
        SCOPED_TRACE(document.pszMistake);
        CString strError;
        EXPECT_EQ(nullptr, Build(document.lpszMarkup, &strError));
        EXPECT_EQ(0, strError.Find(document.lpszError)) << CStringA(strError).GetString();
        EachAllocationFails([&] { EXPECT_EQ(nullptr, Build(document.lpszMarkup)); });
    }
}

TEST_P(MarkupSeedSweep, BuiltDrawnAndLetGoWhileEachAllocationFailsKeepsNoBlockNorGdiObject)
{
    const CMarkupSeed& seed = GetParam();
    DibSurface surface(120, 80);
    const RECT rc = {0, 0, 120, 80};
    ASSERT_GT(LiveGdiObjects(), 0) << "the process's GDI objects cannot be counted";
    const auto buildAndLetGo = [&] {
        CZMRMarkupContext* pContext = NewMarkupContext(nullptr);
        CZMRMarkupUIElement* pRoot = BuildMarkupTree(pContext, seed.lpszMarkup);
        const bool bBuilt = pRoot != nullptr;
        MeasureMarkupTree(pRoot, 120, 80);
        DrawMarkupTree(pRoot, surface.GetDC(), &rc);
        DropMarkupTree(&pRoot);
        DropMarkupContext(&pContext);
        return bBuilt;
    };
    // What drawing makes once for the process (the theme's parts) is made now.
    ASSERT_TRUE(buildAndLetGo()) << "the markup builds";
    EachAllocationFails(
        [&] {
            const int nObjects = LiveGdiObjects();
            buildAndLetGo();
            EXPECT_EQ(nObjects, LiveGdiObjects()) << "GDI objects";
        },
        nullptr, seed.share);
}

// The pointer over a seed hosted in a window, as the host hands its
// messages to the context: a move, a press and a release over each element
// the pointer can hit, then a press there whose capture the window loses
// (WM_CAPTURECHANGED) before the release, a move away from them all, a move
// back before the pointer leaves the window (WM_MOUSELEAVE), and one more
// before the window ends (WM_DESTROY); then the tree and the context are let
// go. A host whose
// message ran out of memory goes on to its end the same way.
TEST_P(MarkupSeedSweep, HostedInAWindowWhileEachAllocationFailsUnderThePointerKeepsNoBlockNorGdiObject)
{
    const CMarkupSeed& seed = GetParam();
    MarkupHostWindow window;
    ASSERT_TRUE(window.m_hWnd);
    DibSurface surface(120, 80);
    const RECT rc = {0, 0, 120, 80};
    // A point over each element the pointer can hit, the first met row by row.
    std::vector<POINT> points;
    {
        CZMRMarkupContext* pContext = NewMarkupContext(window.m_hWnd);
        CZMRMarkupUIElement* pRoot = BuildMarkupTree(pContext, seed.lpszMarkup);
        ASSERT_TRUE(pRoot) << "the markup builds";
        MeasureMarkupTree(pRoot, 120, 80);
        DrawMarkupTree(pRoot, surface.GetDC(), &rc);
        std::vector<CZMRMarkupInputElement*> hit;
        for (int y = 1; y < 80; y += 3)
        {
            for (int x = 1; x < 120; x += 3)
            {
                CZMRMarkupInputElement* pElement = pRoot->InputHitTest(CPoint(x, y));
                if (pElement && std::find(hit.begin(), hit.end(), pElement) == hit.end())
                {
                    hit.push_back(pElement);
                    points.push_back({x, y});
                }
            }
        }
        DropMarkupTree(&pRoot);
        DropMarkupContext(&pContext);
    }
    ASSERT_FALSE(points.empty());
    const POINT ptAway = {-5, -5};
    ASSERT_GT(LiveGdiObjects(), 0) << "the process's GDI objects cannot be counted";
    bool bCounted = false;
    const auto host = [&] {
        const int nObjects = LiveGdiObjects();
        CZMRMarkupContext* pContext = NewMarkupContext(window.m_hWnd);
        CZMRMarkupUIElement* pRoot = BuildMarkupTree(pContext, seed.lpszMarkup);
        bool bEnded = false;
        const auto send = [&](UINT message, POINT pt) {
            LRESULT lResult = 0;
            bEnded = bEnded || message == WM_DESTROY;
            pContext->OnWndMsg(pRoot, message, 0, MAKELPARAM(pt.x, pt.y), &lResult);
        };
        const auto letGo = [&] {
            if (pContext && !bEnded)
                send(WM_DESTROY, ptAway);
            DropMarkupTree(&pRoot);
            DropMarkupContext(&pContext);
            if (bCounted)
            {
                EXPECT_EQ(nObjects, LiveGdiObjects()) << "GDI objects";
            }
        };
        if (!pRoot)
        {
            letGo();
            return;
        }
        try
        {
            MeasureMarkupTree(pRoot, 120, 80);
            DrawMarkupTree(pRoot, surface.GetDC(), &rc);
            for (const POINT& pt : points)
            {
                send(WM_MOUSEMOVE, pt);
                send(WM_LBUTTONDOWN, pt);
                send(WM_LBUTTONUP, pt);
            }
            for (const POINT& pt : points)
            {
                send(WM_MOUSEMOVE, pt);
                send(WM_LBUTTONDOWN, pt);
                send(WM_CAPTURECHANGED, pt);
                send(WM_LBUTTONUP, pt);
            }
            send(WM_MOUSEMOVE, ptAway);
            send(WM_MOUSEMOVE, points[0]);
            send(WM_MOUSELEAVE, ptAway);
            send(WM_MOUSEMOVE, points[0]);
            send(WM_DESTROY, ptAway);
        }
        catch (...)
        {
            letGo();
            throw;
        }
        letGo();
    };
    // What the pointer makes once for the process (the cursors) is made now.
    host();
    bCounted = true;
    EachAllocationFails(host, nullptr, seed.share);
}

INSTANTIATE_TEST_SUITE_P(, MarkupSeedSweep,
                         ::testing::Values(CMarkupSeed{"Buttons", kButtons, {}}, CMarkupSeed{"Label", kLabel, {}},
                                           CMarkupSeed{"ToolTip", kToolTip, {}},
                                           CMarkupSeed{"Borders", kBorders, {}},
                                           CMarkupSeed{"Styles", kStyles, {}},
                                           CMarkupSeed{"Pressed", kPressed, {}},
                                           CMarkupSeed{"Resources", kResources, {}},
                                           CMarkupSeed{"Grid", kGrid, {}}, CMarkupSeed{"Shapes", kShapes, {}},
                                           CMarkupSeed{"Panels", kPanels, {}},
                                           CMarkupSeed{"WidePens", kWidePens, {}},
                                           CMarkupSeed{"HugeText", kHugeText, {}},
                                           CMarkupSeed{"PictureShownInPart", kPictureShownInPart, {}}),
                         [](const ::testing::TestParamInfo<CMarkupSeed>& info) {
                             std::string name = info.param.pszName;
                             if (info.param.share.nCount > 1)
                                 name += std::to_string(info.param.share.nIndex + 1) + "of" +
                                         std::to_string(info.param.share.nCount);
                             return name;
                         });
