// Styles, triggers and resource dictionaries: implicit and explicit styles,
// BasedOn and setter order, triggers that follow IsMouseOver, the order in
// which matching triggers win, and the type's default style.
#include "CZMRMarkupMouseEventArgs.h"
#include "CZMRMarkupResourceDictionary.h"
#include "CZMRMarkupSolidColorBrush.h"
#include "CZMRMarkupSetterColection.h"
#include "CZMRMarkupStyle.h"
#include "CZMRMarkupTriggerCollection.h"
#include "MarkupTreeSupport.h"

namespace
{
// Expected background colours. clrNone, with all bits set, is what GetBackgroundColor gives an
// element that has no background from any source.
const COLORREF clrRed = RGB(255, 0, 0);
const COLORREF clrBlue = RGB(0, 0, 255);
const COLORREF clrGreen = RGB(0, 128, 0);
const COLORREF clrNone = static_cast<COLORREF>(-1);

// Adds Enter and Leave, which change IsMouseOver on an element by calling its mouse handlers
// directly with empty event arguments.
class MarkupStyleTest : public MarkupTreeTest
{
protected:
    void Enter(CZMRMarkupInputElement* pElement)
    {
        CZMRMarkupMouseEventArgs args;
        pElement->OnMouseEnter(&args);
    }
    void Leave(CZMRMarkupInputElement* pElement)
    {
        CZMRMarkupMouseEventArgs args;
        pElement->OnMouseLeave(&args);
    }
};
}

TEST_F(MarkupStyleTest, StylesGiveValuesTheElementDoesNotSet)
{
    // Build parses the markup into a tree and returns its root; Find looks an element up by
    // x:Name.
    MarkupRef<CZMRMarkupObject> root(Build(
        L"<TestPanel>"
        L"  <TestPanel.Resources>"
        L"    <Style TargetType=\"TestText\">"
        L"      <Setter Property=\"Background\" Value=\"Red\"/>"
        L"      <Setter Property=\"Width\" Value=\"10\"/>"
        L"      <Setter Property=\"Width\" Value=\"20\"/>"
        L"    </Style>"
        L"    <Style x:Key=\"Base\" TargetType=\"TestText\"><Setter Property=\"Background\" Value=\"Red\"/>"
        L"      <Setter Property=\"Height\" Value=\"3\"/></Style>"
        L"    <Style x:Key=\"Blue\" TargetType=\"TestText\" BasedOn=\"{StaticResource Base}\">"
        L"      <Setter Property=\"Background\" Value=\"Blue\"/></Style>"
        L"  </TestPanel.Resources>"
        L"  <TestText x:Name=\"Implicit\"/>"
        L"  <TestText x:Name=\"Local\" Background=\"Green\"/>"
        L"  <TestText x:Name=\"Explicit\" Style=\"{StaticResource Blue}\"/>"
        L"  <TestPanel x:Name=\"OtherType\"/>"
        L"  <TestPanel><TestText x:Name=\"Nested\"/></TestPanel>"
        L"</TestPanel>"));
    // The keyless style with a TargetType applies to every TestText in scope, while Base and Blue
    // are keyed and apply only where they are named.
    ASSERT_TRUE(root.get());
    // Local carries green over the style's red but still takes width 20 from it. Explicit gets no
    // width 20, so a named style replaces the implicit one instead of adding to it. OtherType is a
    // TestPanel, so the TestText style leaves it without a background. Nested shows the implicit
    // style reaching a grandchild.
    struct
    {
        LPCWSTR lpszName;
        COLORREF clrBackground;
        int nWidth;
        int nHeight;
    } expected[] = {
        // The later of two setters of one property counts.
        {L"Implicit", clrRed, 20, 0},
        {L"Local", clrGreen, 20, 0},
        // Its own setter overrides its BasedOn's; the rest comes from BasedOn.
        {L"Explicit", clrBlue, 0, 3},
        {L"OtherType", clrNone, 0, 0},
        {L"Nested", clrRed, 20, 0},
    };
    for (const auto& e : expected)
    {
        // Every named element, whether TestText or TestPanel, is read through CTestPanel.
        CTestPanel* pPanel = MarkupCast<CTestPanel>(Find(root, e.lpszName));
        ASSERT_TRUE(pPanel) << CStringA(e.lpszName).GetString();
        EXPECT_EQ(e.clrBackground, pPanel->GetBackgroundColor()) << CStringA(e.lpszName).GetString();
        // IntOf gives 0 where no source sets the property.
        EXPECT_EQ(e.nWidth, CTestPanel::IntOf(pPanel, CTestPanel::s_pWidth)) << CStringA(e.lpszName).GetString();
        EXPECT_EQ(e.nHeight, CTestPanel::IntOf(pPanel, CTestPanel::s_pHeight)) << CStringA(e.lpszName).GetString();
    }
    // A style in use is sealed and belongs to no tree.
    CZMRMarkupStyle* pStyle = MarkupCast<CTestPanel>(Find(root, L"Implicit"))->GetStyle();
    ASSERT_TRUE(pStyle);
    EXPECT_TRUE(pStyle->IsSealed());
    EXPECT_EQ(nullptr, pStyle->GetLogicalParent());
}

TEST_F(MarkupStyleTest, TriggerValuesFollowThePropertyTheyWatch)
{
    // Hover gets the keyless derived style. It adds two IsMouseOver triggers and one IsFocusable
    // trigger to the single IsMouseOver trigger of Base.
    MarkupRef<CZMRMarkupObject> root(Build(
        L"<TestPanel>"
        L"  <TestPanel.Resources>"
        L"    <Style x:Key=\"Base\" TargetType=\"TestText\">"
        L"      <Style.Triggers>"
        L"        <Trigger Property=\"IsMouseOver\" Value=\"True\">"
        L"          <Trigger.Setters><Setter Property=\"Height\" Value=\"9\"/></Trigger.Setters>"
        L"        </Trigger>"
        L"      </Style.Triggers>"
        L"    </Style>"
        L"    <Style TargetType=\"TestText\" BasedOn=\"{StaticResource Base}\">"
        L"      <Setter Property=\"Background\" Value=\"Red\"/>"
        L"      <Style.Triggers>"
        L"        <Trigger Property=\"IsMouseOver\" Value=\"True\">"
        L"          <Trigger.Setters><Setter Property=\"Background\" Value=\"Blue\"/>"
        L"            <Setter Property=\"Height\" Value=\"5\"/></Trigger.Setters>"
        L"        </Trigger>"
        L"        <Trigger Property=\"IsMouseOver\" Value=\"True\">"
        L"          <Trigger.Setters><Setter Property=\"Background\" Value=\"Green\"/></Trigger.Setters>"
        L"        </Trigger>"
        L"        <Trigger Property=\"IsFocusable\" Value=\"True\">"
        L"          <Trigger.Setters><Setter Property=\"Width\" Value=\"7\"/></Trigger.Setters>"
        L"        </Trigger>"
        L"      </Style.Triggers>"
        L"    </Style>"
        L"  </TestPanel.Resources>"
        L"  <TestText x:Name=\"Hover\"/>"
        L"  <TestText x:Name=\"Focusable\" IsFocusable=\"True\"/>"
        L"</TestPanel>"));
    ASSERT_TRUE(root.get());
    CTestPanel* pHover = MarkupCast<CTestPanel>(Find(root, L"Hover"));
    ASSERT_TRUE(pHover);
    EXPECT_EQ(clrRed, pHover->GetBackgroundColor());
    // Before any trigger has matched, the element has no active-trigger collection at all, not
    // even an empty one.
    EXPECT_EQ(nullptr, pHover->GetActiveTriggers());

    // Of two matching triggers of one style the earlier-declared wins, and a
    // style's own triggers win over its BasedOn's.
    Enter(pHover);
    // Worked case: the derived style's first trigger (Blue) beats its second (Green), and its
    // Height 5 beats Base's 9.
    EXPECT_EQ(clrBlue, pHover->GetBackgroundColor());
    EXPECT_EQ(5, CTestPanel::IntOf(pHover, CTestPanel::s_pHeight));
    ASSERT_TRUE(pHover->GetActiveTriggers());
    // Three triggers match IsMouseOver, two from the derived style and one from Base. The
    // IsFocusable trigger does not match, since Hover is not focusable.
    EXPECT_EQ(3, pHover->GetActiveTriggers()->GetCount());

    // The same value again activates nothing twice.
    MarkupRef<CZMRMarkupBool> trueValue(CZMRMarkupBool::CreateTrueValue());
    // Passing the current true value again must not add the matching triggers a second time.
    pHover->UpdateTriggers(CZMRMarkupInputElement::m_pIsMouseOverProperty, trueValue);
    EXPECT_EQ(3, pHover->GetActiveTriggers()->GetCount());

    Leave(pHover);
    // Leaving restores the style's own red and drops the trigger's height back to 0.
    EXPECT_EQ(clrRed, pHover->GetBackgroundColor());
    EXPECT_EQ(0, CTestPanel::IntOf(pHover, CTestPanel::s_pHeight));
    // The collection now exists and is empty rather than null.
    EXPECT_EQ(0, pHover->GetActiveTriggers()->GetCount());

    // ApplyStyle evaluates every trigger against the values the element has.
    CTestPanel* pFocusable = MarkupCast<CTestPanel>(Find(root, L"Focusable"));
    ASSERT_TRUE(pFocusable);
    // Focusable is set locally in the markup, so its trigger is active from the start without any
    // change event.
    EXPECT_EQ(7, CTestPanel::IntOf(pFocusable, CTestPanel::s_pWidth));
}

TEST_F(MarkupStyleTest, TriggerThatChangesWhatItWatchesSettles)
{
    // Two triggers on IsFocusable each set the opposite value, and the first also sets Width 4.
    MarkupRef<CZMRMarkupObject> root(Build(
        L"<TestPanel>"
        L"  <TestPanel.Resources>"
        L"    <Style TargetType=\"TestText\">"
        L"      <Style.Triggers>"
        L"        <Trigger Property=\"IsFocusable\" Value=\"True\">"
        L"          <Trigger.Setters><Setter Property=\"IsFocusable\" Value=\"False\"/>"
        L"            <Setter Property=\"Width\" Value=\"4\"/></Trigger.Setters>"
        L"        </Trigger>"
        L"        <Trigger Property=\"IsFocusable\" Value=\"False\">"
        L"          <Trigger.Setters><Setter Property=\"IsFocusable\" Value=\"True\"/></Trigger.Setters>"
        L"        </Trigger>"
        L"      </Style.Triggers>"
        L"    </Style>"
        L"  </TestPanel.Resources>"
        L"  <TestText x:Name=\"Flip\"/>"
        L"</TestPanel>"));
    ASSERT_TRUE(root.get());
    CTestPanel* pFlip = MarkupCast<CTestPanel>(Find(root, L"Flip"));
    ASSERT_TRUE(pFlip);
    // Building the tree already leaves a trigger active.
    ASSERT_TRUE(pFlip->GetActiveTriggers());
    // Each change ends: the values the triggers set do not start another
    // round of trigger updates inside this one.
    pFlip->SetValue(CZMRMarkupInputElement::m_pIsFocusableProperty, CZMRMarkupBool::CreateTrueValue());
    EXPECT_EQ(4, CTestPanel::IntOf(pFlip, CTestPanel::s_pWidth));
    pFlip->SetValue(CZMRMarkupInputElement::m_pIsFocusableProperty, CZMRMarkupBool::CreateFalseValue());
    // Setting false turns the first trigger off, so the width returns to 0.
    EXPECT_EQ(0, CTestPanel::IntOf(pFlip, CTestPanel::s_pWidth));
    pFlip->SetValue(CZMRMarkupInputElement::m_pIsFocusableProperty, nullptr);
    // Clearing the local value leaves exactly one of the two triggers active.
    EXPECT_EQ(1, pFlip->GetActiveTriggers()->GetCount());
}

TEST_F(MarkupStyleTest, ATriggerWatchingWhatAnotherSetsFollowsIt)
{
    // Hovering makes the element focusable, and focusable makes it blue and
    // 4 wide; that last one makes it unfocusable again, which the running
    // update of IsFocusable does not take up: the chain settles.
    MarkupRef<CZMRMarkupObject> root(Build(
        L"<TestPanel>"
        L"  <TestPanel.Resources>"
        L"    <Style TargetType=\"TestText\">"
        L"      <Setter Property=\"Background\" Value=\"Red\"/>"
        L"      <Style.Triggers>"
        L"        <Trigger Property=\"IsMouseOver\" Value=\"True\">"
        L"          <Trigger.Setters><Setter Property=\"IsFocusable\" Value=\"True\"/></Trigger.Setters>"
        L"        </Trigger>"
        L"        <Trigger Property=\"IsFocusable\" Value=\"True\">"
        L"          <Trigger.Setters><Setter Property=\"Background\" Value=\"Blue\"/>"
        L"            <Setter Property=\"Width\" Value=\"4\"/></Trigger.Setters>"
        L"        </Trigger>"
        L"      </Style.Triggers>"
        L"    </Style>"
        L"    <Style x:Key=\"Loop\" TargetType=\"TestText\">"
        L"      <Style.Triggers>"
        L"        <Trigger Property=\"IsMouseOver\" Value=\"True\">"
        L"          <Trigger.Setters><Setter Property=\"IsFocusable\" Value=\"True\"/></Trigger.Setters>"
        L"        </Trigger>"
        L"        <Trigger Property=\"IsFocusable\" Value=\"True\">"
        L"          <Trigger.Setters><Setter Property=\"Width\" Value=\"4\"/></Trigger.Setters>"
        L"        </Trigger>"
        L"        <Trigger Property=\"Width\" Value=\"4\">"
        L"          <Trigger.Setters><Setter Property=\"IsFocusable\" Value=\"False\"/>"
        L"            <Setter Property=\"Height\" Value=\"6\"/></Trigger.Setters>"
        L"        </Trigger>"
        L"      </Style.Triggers>"
        L"    </Style>"
        L"  </TestPanel.Resources>"
        L"  <TestText x:Name=\"Chain\"/>"
        L"  <TestText x:Name=\"Loop\" Style=\"{StaticResource Loop}\"/>"
        L"</TestPanel>"));
    ASSERT_TRUE(root.get());
    CTestPanel* pChain = MarkupCast<CTestPanel>(Find(root, L"Chain"));
    ASSERT_TRUE(pChain);
    EXPECT_EQ(clrRed, pChain->GetBackgroundColor());
    Enter(pChain);
    EXPECT_EQ(clrBlue, pChain->GetBackgroundColor()) << "the second trigger follows the first";
    EXPECT_EQ(4, CTestPanel::IntOf(pChain, CTestPanel::s_pWidth));
    Leave(pChain);
    EXPECT_EQ(clrRed, pChain->GetBackgroundColor()) << "and lets go with it";
    EXPECT_EQ(0, CTestPanel::IntOf(pChain, CTestPanel::s_pWidth));

    // Loop adds a third trigger on Width 4, which sets IsFocusable False and Height 6.
    CTestPanel* pLoop = MarkupCast<CTestPanel>(Find(root, L"Loop"));
    ASSERT_TRUE(pLoop);
    Enter(pLoop);
    // Hovering sets IsFocusable, which sets Width 4, which in turn runs the third trigger.
    EXPECT_EQ(4, CTestPanel::IntOf(pLoop, CTestPanel::s_pWidth));
    EXPECT_EQ(6, CTestPanel::IntOf(pLoop, CTestPanel::s_pHeight)) << "the third link of the chain ran too";
    // Leaving ends the hover; nothing after it is checked.
    Leave(pLoop);
}

TEST_F(MarkupStyleTest, DefaultStyleOfTheTypeIsTheLastValueSource)
{
    // The root TestText sets no Width, while the inner one sets Width 3 locally.
    MarkupRef<CZMRMarkupObject> root(Build(L"<TestText><TestText x:Name=\"Own\" Width=\"3\"/></TestText>"));
    ASSERT_TRUE(root.get());
    CTestPanel* pRoot = MarkupCast<CTestPanel>(root);
    CTestPanel* pOwn = MarkupCast<CTestPanel>(Find(root, L"Own"));

    // The default style is built in code, with one setter giving Width the value 30.
    CZMRMarkupStyle* pStyle = new CZMRMarkupStyle();
    CZMRMarkupSetter* pSetter = new CZMRMarkupSetter();
    CZMRMarkupDependencyProperty* pWidth = CTestPanel::s_pWidth;
    // The property is a shared static, so it gets one more reference before it goes to SetValue,
    // the same way as the new Int beside it.
    pWidth->AddRef();
    pSetter->SetValue(CZMRMarkupSetter::m_pPropertyProperty, pWidth);
    pSetter->SetValue(CZMRMarkupSetter::m_pValueProperty, new CZMRMarkupInt(30));
    pStyle->GetSetters()->Add(pSetter);
    // SetDefaultStyle applies to the whole type, so every TestText sees this style until it is
    // cleared below.
    CTestText::GetMarkupType()->SetDefaultStyle(pStyle);
    // Installing the style as the type's default seals it.
    EXPECT_TRUE(pStyle->IsSealed());

    // The root has no other source for Width, so the default style's 30 shows.
    EXPECT_EQ(30, CTestPanel::IntOf(pRoot, pWidth));
    // The local 3 wins over the type's default.
    EXPECT_EQ(3, CTestPanel::IntOf(pOwn, pWidth));
    CTestText::GetMarkupType()->SetDefaultStyle(nullptr);
    // With the default cleared, the root reads 0 again, so the default style's value is not kept
    // on the element.
    EXPECT_EQ(0, CTestPanel::IntOf(pRoot, pWidth));
}

TEST_F(MarkupStyleTest, ResourcesAreFoundUpwardAndThroughTheStyle)
{
    // Inner is styled with WithResources, whose own resources hold FromStyle, and Leaf is a child
    // of Inner.
    MarkupRef<CZMRMarkupObject> root(Build(
        L"<TestPanel>"
        L"  <TestPanel.Resources>"
        L"    <SolidColorBrush x:Key=\"Outer\" Color=\"Red\"/>"
        L"    <Style x:Key=\"WithResources\">"
        L"      <Style.Resources><SolidColorBrush x:Key=\"FromStyle\" Color=\"Blue\"/></Style.Resources>"
        L"    </Style>"
        L"  </TestPanel.Resources>"
        L"  <TestPanel x:Name=\"Inner\" Style=\"{StaticResource WithResources}\">"
        L"    <TestPanel x:Name=\"Leaf\"/>"
        L"  </TestPanel>"
        L"</TestPanel>"));
    ASSERT_TRUE(root.get());
    CZMRMarkupObject* pLeaf = Find(root, L"Leaf");
    // Resource keys are passed as string values.
    MarkupRef<CZMRMarkupString> outer(CZMRMarkupString::CreateValue(L"Outer"));
    MarkupRef<CZMRMarkupString> fromStyle(CZMRMarkupString::CreateValue(L"FromStyle"));
    MarkupRef<CZMRMarkupString> missing(CZMRMarkupString::CreateValue(L"outer"));
    // Outer is found by walking up to the root's resources, and FromStyle through the style of the
    // ancestor Inner.
    CZMRMarkupBrush* pOuter = MarkupCast<CZMRMarkupBrush>(pLeaf->FindResource(outer));
    CZMRMarkupBrush* pFromStyle = MarkupCast<CZMRMarkupBrush>(pLeaf->FindResource(fromStyle));
    ASSERT_TRUE(pOuter && pFromStyle);
    EXPECT_EQ(clrRed, pOuter->GetColor());
    EXPECT_EQ(clrBlue, pFromStyle->GetColor());
    // Keys are case-sensitive; a style's search ends at the style.
    EXPECT_EQ(nullptr, pLeaf->FindResource(missing));
    CZMRMarkupStyle* pStyle = MarkupCast<CTestPanel>(Find(root, L"Inner"))->GetStyle();
    // The style searches only its own resources, not those of the panel where it was declared.
    EXPECT_EQ(nullptr, pStyle->FindResource(outer));
    EXPECT_EQ(pFromStyle, pStyle->FindResource(fromStyle));
}

// The innermost definition in scope wins, for a StaticResource while the tree
// is built and for an implicit style once it is: scopes nest and close,
// resources given after an element's first child still reach later ones, and
// an ancestor's own style lends its resources to every level below.
TEST_F(MarkupStyleTest, TheInnermostDefinitionInScopeIsFoundFromEveryDepth)
{
    // The tree nests resource scopes: b is Red at the root, Blue inside one inner panel, and Green
    // in a panel whose resources follow its first child. WithResources carries g and an implicit
    // green style.
    MarkupRef<CZMRMarkupObject> root(Build(
        L"<TestPanel>"
        L"  <TestPanel.Resources>"
        L"    <SolidColorBrush x:Key=\"b\" Color=\"Red\"/>"
        L"    <Style TargetType=\"TestText\"><Setter Property=\"Background\" Value=\"Red\"/></Style>"
        L"    <Style x:Key=\"WithResources\">"
        L"      <Style.Resources>"
        L"        <SolidColorBrush x:Key=\"g\" Color=\"Green\"/>"
        L"        <Style TargetType=\"TestText\"><Setter Property=\"Background\" Value=\"Green\"/></Style>"
        L"      </Style.Resources>"
        L"    </Style>"
        L"  </TestPanel.Resources>"
        L"  <TestPanel>"
        L"    <TestPanel>"
        L"      <TestPanel.Resources>"
        L"        <SolidColorBrush x:Key=\"b\" Color=\"Blue\"/>"
        L"        <Style TargetType=\"TestText\"><Setter Property=\"Background\" Value=\"Blue\"/></Style>"
        L"      </TestPanel.Resources>"
        L"      <TestPanel><TestPanel><TestPanel x:Name=\"DeepInInner\" Background=\"{StaticResource b}\"/>"
        L"        </TestPanel></TestPanel>"
        L"      <TestPanel><TestPanel><TestText x:Name=\"StyledInInner\"/></TestPanel></TestPanel>"
        L"    </TestPanel>"
        L"    <TestPanel><TestPanel x:Name=\"AfterInner\" Background=\"{StaticResource b}\"/></TestPanel>"
        L"    <TestPanel><TestText x:Name=\"StyledAfterInner\"/></TestPanel>"
        L"  </TestPanel>"
        L"  <TestPanel>"
        L"    <TestPanel/>"
        L"    <TestPanel.Resources><SolidColorBrush x:Key=\"b\" Color=\"Green\"/></TestPanel.Resources>"
        L"    <TestPanel><TestPanel x:Name=\"AfterLateResources\" Background=\"{StaticResource b}\"/></TestPanel>"
        L"  </TestPanel>"
        L"  <TestPanel Style=\"{StaticResource WithResources}\">"
        L"    <TestPanel><TestPanel x:Name=\"FromTheStyle\" Background=\"{StaticResource g}\"/></TestPanel>"
        L"    <TestPanel><TestText x:Name=\"StyledByTheStyle\"/></TestPanel>"
        L"  </TestPanel>"
        L"  <TestPanel><TestPanel><TestText x:Name=\"StyledFromTheRoot\"/></TestPanel></TestPanel>"
        L"</TestPanel>"));
    ASSERT_TRUE(root.get());
    // DeepInInner and StyledInInner sit under the Blue scope. AfterInner and StyledAfterInner
    // follow it as siblings and see the root's red. AfterLateResources sees the green declared
    // after an earlier child. FromTheStyle and StyledByTheStyle take g and the green style from an
    // ancestor's style, and StyledFromTheRoot has only the root's red style.
    const struct
    {
        LPCWSTR lpszName;
        COLORREF clrBackground;
    } expected[] = {
        {L"DeepInInner", clrBlue},
        {L"StyledInInner", clrBlue},
        {L"AfterInner", clrRed},
        {L"StyledAfterInner", clrRed},
        {L"AfterLateResources", clrGreen},
        {L"FromTheStyle", clrGreen},
        {L"StyledByTheStyle", clrGreen},
        {L"StyledFromTheRoot", clrRed},
    };
    for (const auto& e : expected)
    {
        CTestPanel* pPanel = MarkupCast<CTestPanel>(Find(root, e.lpszName));
        ASSERT_TRUE(pPanel) << CStringA(e.lpszName).GetString();
        // Background is the only value checked, whether it came from a StaticResource or from an
        // implicit style.
        EXPECT_EQ(e.clrBackground, pPanel->GetBackgroundColor()) << CStringA(e.lpszName).GetString();
    }
}
