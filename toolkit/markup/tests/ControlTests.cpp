// The controls: content rules and their messages, the layout of buttons,
// check boxes, radio buttons and pages, button states driven by mouse
// messages on a hidden host, toggling with its events, radio groups, and
// what the buttons draw with and without visual styles.
#include "AllocationFaults.h"
#include "CTestInput.h"
#include "CZMRDrawHelpers.h"
#include "CZMRMarkupBorder.h"
#include "CZMRMarkupButton.h"
#include "CZMRMarkupCheckBox.h"
#include "CZMRMarkupInlineCollection.h"
#include "CZMRMarkupPage.h"
#include "CZMRMarkupRadioButton.h"
#include "CZMRMarkupRoutedEvent.h"
#include "CZMRMarkupSolidColorBrush.h"
#include "CZMRMarkupStackPanel.h"
#include "MarkupLayoutSupport.h"
#include "RecordingVisualStyles.h"

namespace
{
const int U = 0x7FFFFFFF;

// Fixture shared by every test in the file except ButtonInputTest, which derives from it. SetUp
// empties the recorded theme backgrounds. RecordToggleEvents attaches logging delegates to the
// context, and TakeLog hands over and empties the log that those delegates (and ButtonInputTest's
// OnClick delegate) append to.
class ControlTest : public MarkupLayoutTest
{
protected:
    void SetUp() override
    {
        MarkupLayoutTest::SetUp();
        // s_backgrounds is static and so outlives each test; without clearing it, draws made by an
        // earlier test would still be in the list a later test compares.
        CRecordingVisualStyles::s_backgrounds.clear();
    }
    // Logs every Click, Checked, Unchecked and Indeterminate that reaches
    // the context.
    void RecordToggleEvents()
    {
        // Each delegate writes its tag into m_log; the expected logs show an entry as tag, colon
        // and the sender's x:Name, e.g. "click:B" or "checked:T", in the order the events are
        // raised.
        m_pContext->AddHandler(CZMRMarkupButtonBase::m_pClickEvent, new CRecordingDelegate(&m_log, L"click"));
        m_pContext->AddHandler(CZMRMarkupToggleButton::m_pCheckedEvent, new CRecordingDelegate(&m_log, L"checked"));
        m_pContext->AddHandler(CZMRMarkupToggleButton::m_pUncheckedEvent,
                               new CRecordingDelegate(&m_log, L"unchecked"));
        m_pContext->AddHandler(CZMRMarkupToggleButton::m_pIndeterminateEvent,
                               new CRecordingDelegate(&m_log, L"indeterminate"));
    }
    // Swapping with an empty vector returns everything logged since the previous call and leaves
    // m_log empty, so consecutive calls see disjoint events; with nothing logged it returns an
    // empty vector, which tests compare against Log() to assert that no event fired.
    std::vector<std::wstring> TakeLog()
    {
        std::vector<std::wstring> log;
        log.swap(m_log);
        return log;
    }

    // Written by every CRecordingDelegate that holds its address and read only through TakeLog.
    std::vector<std::wstring> m_log;
};

// A visual style that opens and draws through the stand-in functions.
class StyledControlTest : public ControlTest
{
protected:
    // Only its presence in the fixture matters: no test calls it, and the results are read from
    // CRecordingVisualStyles' static s_backgrounds and s_nOpenThemes.
    CRecordingVisualStyles m_styles;
};

// No visual style: nothing opens.
class ClassicControlTest : public ControlTest
{
protected:
    // Like StyledControlTest::m_styles, never called by the tests; it only has to live as long as
    // the fixture.
    CStandInVisualStyles m_styles{};
};

// A list of (part, state) pairs, one per themed background drawn, so a single expected draw is
// written Backgrounds({pair}).
typedef CRecordingVisualStyles::Backgrounds Backgrounds;
// Same type TakeLog returns, so an initializer list such as Log({L"click:B"}) compares with its
// result directly.
typedef std::vector<std::wstring> Log;
}

// Text given either as element content or as the Content attribute must both become a TextBlock
// holding a single Run with that text, parented directly to the button.
TEST_F(ControlTest, ContentIsOneElementAndTextBecomesATextBlock)
{
    LPCWSTR texts[] = {L"<Button x:Name=\"B\">Hello</Button>", L"<Button x:Name=\"B\" Content=\"Hello\"/>"};
    for (LPCWSTR lpszMarkup : texts)
    {
        MarkupRef<CZMRMarkupButton> button(BuildAs<CZMRMarkupButton>(lpszMarkup));
        ASSERT_TRUE(button.get());
        CZMRMarkupTextBlock* pBlock = MarkupCast<CZMRMarkupTextBlock>(button->GetContent());
        // The markup is streamed into the failure so a failure shows which of the two forms broke.
        ASSERT_TRUE(pBlock) << CStringA(lpszMarkup).GetString();
        ASSERT_EQ(1, pBlock->GetInlines()->GetCount());
        CZMRMarkupRun* pRun = MarkupCast<CZMRMarkupRun>(pBlock->GetInlines()->GetItem(0));
        ASSERT_TRUE(pRun);
        EXPECT_STREQ(L"Hello", pRun->GetText());
        EXPECT_EQ(button.get(), pBlock->GetVisualParent());
        // The text block is the only visual child: no extra wrapper element sits between button
        // and content.
        EXPECT_EQ(1, button->GetVisualChildrenCount());
    }

    // Whitespace around an element is no content of its own.
    MarkupRef<CZMRMarkupButton> spaced(BuildAs<CZMRMarkupButton>(L"<Button>\n  <Border/>\n</Button>"));
    ASSERT_TRUE(spaced.get());
    EXPECT_TRUE(MarkupCast<CZMRMarkupBorder>(spaced->GetContent()));

    // The content's text takes the button's foreground.
    MarkupRef<CZMRMarkupButton> red(BuildAs<CZMRMarkupButton>(L"<Button Foreground=\"Red\">Hi</Button>"));
    // The foreground is read on the content, not the button, so a red result shows it inherits
    // Foreground="Red" from the button.
    CZMRMarkupBrush* pForeground = MarkupCast<CZMRMarkupBrush>(
        red->GetContent()->GetValue(CZMRMarkupTextElement::m_pForegroundProperty));
    ASSERT_TRUE(pForeground);
    EXPECT_EQ(RGB(255, 0, 0), pForeground->GetColor());

    // Each row pairs markup that must fail to build with the start of the message it must fail
    // with.
    struct
    {
        LPCWSTR lpszMarkup;
        LPCWSTR lpszError;
    } errors[] = {
        {L"<Button><Border/><Border/></Button>",
         L"'CZMRMarkupButton' already has a child and cannot add 'CZMRMarkupBorder'. 'CZMRMarkupButton' can accept "
         L"only one child."},
        {L"<CheckBox Content=\"Hi\">text</CheckBox>",
         L"'CZMRMarkupCheckBox' already has a child and cannot add 'CZMRMarkupString'. 'CZMRMarkupCheckBox' can "
         L"accept only one child."},
        {L"<RadioButton><Setter/></RadioButton>",
         L"'CZMRMarkupSetter' object cannot be added to 'CZMRMarkupRadioButton'. Object cannot be converted to type "
         L"'CZMRMarkupUIElement'"},
        {L"<Page><Border/><Border/></Page>",
         L"'CZMRMarkupPage' already has a child and cannot add 'CZMRMarkupBorder'. 'CZMRMarkupPage' can accept only "
         L"one child."},
        {L"<Page>text</Page>",
         L"'CZMRMarkupString' object cannot be added to 'CZMRMarkupPage'. Object cannot be converted to type "
         L"'CZMRMarkupUIElement'"},
        {L"<Control><Border/></Control>", L"Cannot add content to an object of type 'CZMRMarkupControl'"},
        {L"<CheckBox IsChecked=\"Yes\"/>", L"Cannot convert string in attribute 'IsChecked'"},
    };
    for (const auto& e : errors)
    {
        CString strError = BuildError(e.lpszMarkup);
        // Find returning 0 means the message begins with the expected text; anything after it is
        // allowed, and -1 (text absent) fails.
        EXPECT_EQ(0, strError.Find(e.lpszError)) << CStringA(strError).GetString();
    }
}

// Each row gives the desired size when measured in 200 x 200, the size it is then arranged in, and
// for rows with a box named C where that box lands and what size it was offered. Button: frame 4 a
// side plus padding, so Padding 2 around 40 x 20 wants 40+8+4 = 52 by 32, and arranged in 60 x 40
// puts C at 4+2 = 6 to 60-6 = 54, offered 200-12 = 188. Check and radio buttons add a 16-wide
// glyph column and take at least 13 in height: 30 x 10 content wants 46 x 13 and is offered 184 x
// 200.
TEST_F(ControlTest, ButtonsLayTheirContentInsideTheirFrameOrBesideTheirGlyph)
{
    struct
    {
        CString strMarkup;
        CSize szDesired;
        CSize szArrange;
        CRect rcContent;   // of the test box named C, when there is one
        // The available size the box received in its own Measure call.
        CSize szMeasuredWith;
    } cases[] = {
        {L"<Button Padding=\"2\">" + Box(L"C", 40, 20) + L"</Button>", {52, 32}, {60, 40}, {6, 6, 54, 34}, {188, 188}},
        {L"<Button/>", {8, 8}, {20, 20}, {}, {}},
        {L"<Button Padding=\"1,2,3,4\"/>", {12, 14}, {20, 20}, {}, {}},
        {L"<CheckBox>" + Box(L"C", 30, 10) + L"</CheckBox>", {46, 13}, {60, 20}, {16, 0, 60, 20}, {184, 200}},
        {L"<RadioButton Padding=\"2\">" + Box(L"C", 30, 20) + L"</RadioButton>", {50, 24}, {60, 30}, {18, 2, 58, 28},
         {180, 196}},
        // Without content the glyph's height remains.
        {L"<CheckBox/>", {16, 13}, {20, 20}, {}, {}},
        {L"<RadioButton/>", {16, 13}, {20, 20}, {}, {}},
        {L"<RadioButton Padding=\"0,10,0,10\"/>", {16, 20}, {20, 20}, {}, {}},
        {L"<Page>" + Box(L"C", 30, 10) + L"</Page>", {30, 10}, {100, 50}, {0, 0, 100, 50}, {200, 200}},
        {L"<Page/>", {0, 0}, {100, 50}, {}, {}},
    };
    for (const auto& c : cases)
    {
        const std::string strCase = CStringA(c.strMarkup).GetString();
        MarkupRef<CZMRMarkupFrameworkElement> element(BuildAs<CZMRMarkupFrameworkElement>(c.strMarkup));
        ASSERT_TRUE(element.get()) << strCase;
        CZMRMarkupDrawingContext dc;
        element->Measure(&dc, 200, 200);
        EXPECT_EQ(c.szDesired, element->GetDesiredSize()) << strCase;
        element->Arrange(CRect(CPoint(0, 0), c.szArrange));
        // Rows without a box named C get null here, so they only check the desired size.
        CTestBox* pContent = Named<CTestBox>(element, L"C");
        if (pContent)
        {
            EXPECT_EQ(c.rcContent, pContent->GetFinalRect()) << strCase;
            EXPECT_EQ(c.szMeasuredWith, pContent->m_szMeasuredWith) << strCase;
        }
    }
}

TEST_F(ClassicControlTest, APressedButtonMovesItsContent)
{
    // Without a visual style the content moves by a pixel while pressed.
    MarkupRef<CZMRMarkupButton> button(BuildAs<CZMRMarkupButton>(L"<Button>" + Box(L"C", 40, 20) + L"</Button>"));
    // 48 x 28 is the 40 x 20 box plus the 4-pixel frame on each side, matching the Button rows of
    // the previous test.
    Layout(button, 200, 200, CSize(48, 28));
    CTestBox* pContent = Named<CTestBox>(button, L"C");
    EXPECT_EQ(CRect(4, 4, 44, 24), pContent->GetFinalRect());
    button->SetPressed(TRUE);
    EXPECT_TRUE(button->IsPressed());
    // Pressing shifts the content right and down by one without a new layout call; releasing
    // restores 4,4.
    EXPECT_EQ(CRect(5, 5, 45, 25), pContent->GetFinalRect());
    button->SetPressed(FALSE);
    EXPECT_EQ(CRect(4, 4, 44, 24), pContent->GetFinalRect());
}

// With a visual style the plain button's content stays at 4,4 when pressed, while a button with a
// Background shifts by one like the classic one, since such a button is drawn without the style.
TEST_F(StyledControlTest, AStyledButtonKeepsItsContentStillUnlessItHasABackground)
{
    MarkupRef<CZMRMarkupButton> button(BuildAs<CZMRMarkupButton>(L"<Button>" + Box(L"C", 40, 20) + L"</Button>"));
    Layout(button, 200, 200, CSize(48, 28));
    button->SetPressed(TRUE);
    EXPECT_EQ(CRect(4, 4, 44, 24), Named<CTestBox>(button, L"C")->GetFinalRect());

    MarkupRef<CZMRMarkupButton> coloured(
        BuildAs<CZMRMarkupButton>(L"<Button Background=\"Yellow\">" + Box(L"C", 40, 20) + L"</Button>"));
    Layout(coloured, 200, 200, CSize(48, 28));
    coloured->SetPressed(TRUE);
    EXPECT_EQ(CRect(5, 5, 45, 25), Named<CTestBox>(coloured, L"C")->GetFinalRect());
}

namespace
{
// A button in a stack panel on a hidden host window, driven by mouse messages.
class ButtonInputTest : public ControlTest
{
protected:
    void SetUp() override
    {
        ControlTest::SetUp();
        // The context must know the host window before any input, since a press captures the mouse
        // on that HWND.
        m_pContext->SetHostWindow(m_host.m_hWnd);
        // Registered before building, because Click="OnClick" in the markup is looked up by this
        // name; clicks from either button land in m_log as "click:<name>".
        m_pContext->AddDelegate(L"OnClick", new CRecordingDelegate(&m_log, L"click"));
        m_host.m_pContext = m_pContext;
        m_pRoot = BuildAs<CZMRMarkupStackPanel>(
            L"<StackPanel><Button x:Name=\"B\" Click=\"OnClick\" HorizontalAlignment=\"Left\" Width=\"80\" "
            L"Height=\"30\">" + Box(L"C", 20, 10) + L"</Button><Button x:Name=\"Off\" IsEnabled=\"False\" "
            L"Click=\"OnClick\" HorizontalAlignment=\"Left\" Width=\"80\" Height=\"30\"/></StackPanel>");
        ASSERT_TRUE(m_pRoot);
        m_host.m_pRoot = m_pRoot;
        // The 200 x 200 layout places the buttons where the mouse coordinates below expect them.
        Layout(m_pRoot, 200, 200, CSize(200, 200));
        m_pButton = Named<CZMRMarkupButton>(m_pRoot, L"B");
        m_pDisabled = Named<CZMRMarkupButton>(m_pRoot, L"Off");
    }
    void TearDown() override
    {
        // Destroyed while the host still holds the context and root; the root is released only
        // afterwards, so nothing the host reaches during destruction has been freed yet.
        m_host.Send(WM_DESTROY);
        m_host.m_pContext = nullptr;
        // Null when building failed, since the ASSERT in SetUp then returns before m_pRoot is
        // used.
        if (m_pRoot)
            m_pRoot->Release();
        ControlTest::TearDown();
    }

    MarkupHostWindow m_host;
    CZMRMarkupStackPanel* m_pRoot = nullptr;
    CZMRMarkupButton* m_pButton = nullptr;
    CZMRMarkupButton* m_pDisabled = nullptr;
    // On the button's content, on the button's frame, and off both buttons.
    const CPoint m_ptContent{40, 15};
    // Inside B's 4-pixel frame but outside its 20 x 10 content, so a hit here still counts as the
    // button.
    const CPoint m_ptFrame{2, 2};
    // Below both buttons, whose stack ends at y 60.
    const CPoint m_ptOutside{150, 150};
};
}

TEST_F(ButtonInputTest, PressAndReleaseOnTheButtonClicks)
{
    m_host.Mouse(WM_MOUSEMOVE, m_ptContent.x, m_ptContent.y);
    EXPECT_TRUE(m_pButton->IsMouseOver());
    EXPECT_FALSE(m_pButton->IsPressed());
    // Mouse reports whether the message was handled; an enabled button takes the press, becomes
    // pressed and captures the mouse both in the context and as the host window's Win32 capture.
    EXPECT_TRUE(m_host.Mouse(WM_LBUTTONDOWN, m_ptContent.x, m_ptContent.y));
    EXPECT_TRUE(m_pButton->IsPressed());
    EXPECT_EQ(m_pButton, m_pContext->GetMouseCaptureElement());
    EXPECT_EQ(m_host.m_hWnd, ::GetCapture());
    // Moving within the button keeps the press.
    m_host.Mouse(WM_MOUSEMOVE, m_ptFrame.x, m_ptFrame.y);
    EXPECT_TRUE(m_pButton->IsPressed());
    // Releasing inside the button, even on its frame, raises one Click; the press and both
    // captures end, and the hover state stays because the pointer is still over the button.
    EXPECT_TRUE(m_host.Mouse(WM_LBUTTONUP, m_ptFrame.x, m_ptFrame.y));
    EXPECT_EQ(Log({L"click:B"}), TakeLog());
    EXPECT_FALSE(m_pButton->IsPressed());
    EXPECT_EQ(nullptr, m_pContext->GetMouseCaptureElement());
    EXPECT_EQ(nullptr, ::GetCapture());
    EXPECT_TRUE(m_pButton->IsMouseOver());
}

// With capture, the button keeps receiving moves off its area: leaving clears IsPressed but keeps
// the hover, returning presses again, and only a release over the button clicks.
TEST_F(ButtonInputTest, APressFollowsThePointerAndClicksOnlyWhereItBegan)
{
    // Out and released outside: no click, and no hover look left behind.
    m_host.Mouse(WM_MOUSEMOVE, m_ptContent.x, m_ptContent.y);
    m_host.Mouse(WM_LBUTTONDOWN, m_ptContent.x, m_ptContent.y);
    m_host.Mouse(WM_MOUSEMOVE, m_ptOutside.x, m_ptOutside.y);
    EXPECT_FALSE(m_pButton->IsPressed());
    EXPECT_TRUE(m_pButton->IsMouseOver()) << "kept while the press lasts";
    m_host.Mouse(WM_LBUTTONUP, m_ptOutside.x, m_ptOutside.y);
    EXPECT_EQ(Log(), TakeLog());
    // The release outside drops the capture, and with it the hover that the capture kept alive.
    EXPECT_FALSE(m_pButton->IsMouseOver());
    EXPECT_EQ(nullptr, ::GetCapture());

    // Out and back in: one click.
    m_host.Mouse(WM_MOUSEMOVE, m_ptContent.x, m_ptContent.y);
    m_host.Mouse(WM_LBUTTONDOWN, m_ptContent.x, m_ptContent.y);
    m_host.Mouse(WM_MOUSEMOVE, m_ptOutside.x, m_ptOutside.y);
    m_host.Mouse(WM_MOUSEMOVE, m_ptContent.x, m_ptContent.y);
    EXPECT_TRUE(m_pButton->IsPressed());
    m_host.Mouse(WM_LBUTTONUP, m_ptContent.x, m_ptContent.y);
    EXPECT_EQ(Log({L"click:B"}), TakeLog());

    // A press whose capture is taken away ends without a click.
    m_host.Mouse(WM_LBUTTONDOWN, m_ptContent.x, m_ptContent.y);
    ::ReleaseCapture();
    // Losing the Win32 capture ends the press at once, before any button-up arrives, so the later
    // release has no press to complete.
    EXPECT_FALSE(m_pButton->IsPressed());
    m_host.Mouse(WM_LBUTTONUP, m_ptContent.x, m_ptContent.y);
    EXPECT_EQ(Log(), TakeLog());
}

TEST_F(ButtonInputTest, ADisabledButtonTakesNoPress)
{
    // y 45 falls in the disabled button, which occupies y 30 to 60 below B.
    const CPoint pt(40, 45);
    m_host.Mouse(WM_MOUSEMOVE, pt.x, pt.y);
    EXPECT_TRUE(m_pDisabled->IsMouseOver());
    // A disabled button still reports hover but refuses the press: Mouse returns false and no
    // capture is taken.
    EXPECT_FALSE(m_host.Mouse(WM_LBUTTONDOWN, pt.x, pt.y));
    EXPECT_FALSE(m_pDisabled->IsPressed());
    EXPECT_EQ(nullptr, ::GetCapture());
    m_host.Mouse(WM_LBUTTONUP, pt.x, pt.y);
    EXPECT_EQ(Log(), TakeLog());

    // Disabled while pressed: the release clicks nothing.
    m_host.Mouse(WM_MOUSEMOVE, m_ptContent.x, m_ptContent.y);
    m_host.Mouse(WM_LBUTTONDOWN, m_ptContent.x, m_ptContent.y);
    // Disabling B mid-press must make the following release end the press without raising Click.
    m_pButton->SetValue(CZMRMarkupUIElement::m_pIsEnabledProperty, CZMRMarkupBool::CreateFalseValue());
    m_host.Mouse(WM_LBUTTONUP, m_ptContent.x, m_ptContent.y);
    EXPECT_FALSE(m_pButton->IsPressed());
    EXPECT_EQ(Log(), TakeLog());
}

// A button pressed by the mouse holds its host's capture while the pointer,
// still pressed, moves off it; then its tree goes: the program lets the tree
// go (from a timer, say) and keeps the window, or Alt+F4 closes the window,
// which lets the tree go as it is destroyed. The host keeps no capture for
// the button that went (it would take every mouse message of the program's
// windows), the release clicks nothing, and nothing of the tree is read.
TEST_F(ControlTest, AButtonHoldingTheCaptureWhoseTreeGoesLeavesNoCaptureBehind)
{
    // The logging delegates catch any Click or toggle event of the tree built below, even though
    // its button names no Click handler.
    RecordToggleEvents();
    // Drains this thread's message queue so synthesized input and the messages it causes are
    // dispatched to the host before the next check.
    const auto pump = [] {
        MSG msg;
        while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
        {
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        }
    };
    // Runs the same sequence twice: once releasing the tree directly, once through Alt+F4
    // destroying the window.
    for (const bool bAltF4 : {false, true})
    {
        SCOPED_TRACE(bAltF4 ? "Alt+F4 closes the window" : "the program lets the tree go");
        // Counts reads and writes of freed memory while it lives; the count is checked after the
        // mouse button is released.
        AllocationFaults::FreedMemoryGuard guard;
        // A fresh host per iteration, since the Alt+F4 run destroys its window.
        MarkupHostWindow host;
        CZMRMarkupStackPanel* pRoot = BuildAs<CZMRMarkupStackPanel>(
            L"<StackPanel><Button HorizontalAlignment=\"Left\" Width=\"80\" Height=\"30\"/></StackPanel>");
        ASSERT_TRUE(pRoot);
        Layout(pRoot, 200, 200, CSize(200, 200));
        m_pContext->SetHostWindow(host.m_hWnd);
        host.m_pContext = m_pContext;
        host.m_pRoot = pRoot;
        // Clears the host's pointer before releasing, so the host never reaches the freed tree;
        // nulling pRoot lets the check after the sequence see that this ran, and keeps the cleanup
        // from releasing twice.
        const auto letGo = [&] {
            host.m_pRoot = nullptr;
            pRoot->Release();
            pRoot = nullptr;
        };
        // In the Alt+F4 run the tree is let go when the host is destroyed.
        host.m_onDestroy = letGo;
        ::ShowWindow(host.m_hWnd, SW_SHOW);
        ::SetForegroundWindow(host.m_hWnd);
        ::SetFocus(host.m_hWnd);
        {
            CHeldKeys keys;
            // Real input is used so the host receives the messages Windows produces; (40,15) lies
            // inside the 80 x 30 button.
            ASSERT_TRUE(CTestInput::MoveTo(host.m_hWnd, CPoint(40, 15)));
            pump();
            CTestInput::Button(VK_LBUTTON, true);
            pump();
            EXPECT_EQ(host.m_hWnd, ::GetCapture()) << "the press took no capture";
            // Moves off the button with the mouse button still down, where only the capture keeps
            // messages coming to the host.
            EXPECT_TRUE(CTestInput::MoveTo(host.m_hWnd, CPoint(150, 150)));
            pump();
            if (bAltF4)
            {
                // The key presses are dispatched by the pump, so the window's destruction and with
                // it letGo run before the checks below.
                keys.Press(VK_MENU);
                keys.Type(VK_F4);
                keys.Release(VK_MENU);
                pump();
            }
            else
            {
                letGo();
            }
            // A non-null pRoot here means neither path released the tree.
            EXPECT_EQ(nullptr, pRoot) << "the tree stayed";
            // Any window but the host, or none, passes; only a capture kept by the host after its
            // button went fails.
            EXPECT_NE(host.m_hWnd, ::GetCapture()) << "the host kept the capture of the button that went";
            // This release comes after the tree is gone and must neither click nor touch freed
            // memory.
            CTestInput::Button(VK_LBUTTON, false);
            pump();
        }
        EXPECT_EQ(std::vector<std::wstring>{}, TakeLog());
        EXPECT_EQ(0, guard.AccessViolations()) << guard.FirstFaultAt();
        ::ReleaseCapture();
        // Detaches the context from this iteration's host so the next iteration or the fixture
        // starts with no host set.
        m_pContext->SetHostWindow(nullptr);
        // Still set only if letGo never ran, i.e. after a failed expectation.
        if (pRoot)
            pRoot->Release();
    }
}

// Each OnClick advances the three-state box 0 to 1 to 2 and back to 0, and the state's event is
// logged before the click, as expected[i] lists.
TEST_F(ControlTest, ToggleButtonsCycleAndRaiseTheirStateBeforeTheClick)
{
    RecordToggleEvents();
    MarkupRef<CZMRMarkupCheckBox> three(BuildAs<CZMRMarkupCheckBox>(L"<CheckBox x:Name=\"T\" IsThreeState=\"True\"/>"));
    const Log expected[] = {{L"checked:T", L"click:T"}, {L"indeterminate:T", L"click:T"}, {L"unchecked:T", L"click:T"}};
    // GetIsChecked values paired with the logged events: 1 with checked, 2 with indeterminate, 0
    // with unchecked.
    const int states[] = {1, 2, 0};
    for (int i = 0; i < 3; i++)
    {
        three->OnClick();
        EXPECT_EQ(states[i], three->GetIsChecked());
        EXPECT_EQ(expected[i], TakeLog());
    }

    // Without IsThreeState the box alternates 1 and 0 and never reaches 2.
    MarkupRef<CZMRMarkupCheckBox> two(BuildAs<CZMRMarkupCheckBox>(L"<CheckBox x:Name=\"C\"/>"));
    two->OnClick();
    EXPECT_EQ(1, two->GetIsChecked());
    two->OnClick();
    EXPECT_EQ(0, two->GetIsChecked());
    EXPECT_EQ(Log({L"checked:C", L"click:C", L"unchecked:C", L"click:C"}), TakeLog());

    // A state set in markup raises its event too, the state an unset box
    // already has included; so does setting the same state again.
    MarkupRef<CZMRMarkupCheckBox> mixed(BuildAs<CZMRMarkupCheckBox>(L"<CheckBox x:Name=\"M\" IsChecked=\"\"/>"));
    // IsChecked="" builds as 2 and logs indeterminate; "tRUE" shows the parse ignores case.
    EXPECT_EQ(2, mixed->GetIsChecked());
    MarkupRef<CZMRMarkupCheckBox> on(BuildAs<CZMRMarkupCheckBox>(L"<CheckBox x:Name=\"O\" IsChecked=\"tRUE\"/>"));
    // The box is already 1 from markup, yet setting 1 again logs a second "checked:O".
    on->SetIsChecked(1);
    MarkupRef<CZMRMarkupCheckBox> off(BuildAs<CZMRMarkupCheckBox>(L"<CheckBox x:Name=\"F\" IsChecked=\"False\"/>"));
    EXPECT_EQ(0, off->GetIsChecked());
    // Four entries from three builds and one SetIsChecked, in the order they happened.
    EXPECT_EQ(Log({L"indeterminate:M", L"checked:O", L"checked:O", L"unchecked:F"}), TakeLog());
}

TEST_F(ControlTest, CheckingARadioButtonUnchecksItsSiblings)
{
    RecordToggleEvents();
    // B and C are both built checked, plus a checked CheckBox X and a checked RadioButton D inside
    // a Border.
    MarkupRef<CZMRMarkupStackPanel> panel(BuildAs<CZMRMarkupStackPanel>(
        L"<StackPanel><RadioButton x:Name=\"A\"/><RadioButton x:Name=\"B\" IsChecked=\"True\"/>"
        L"<RadioButton x:Name=\"C\" IsChecked=\"True\"/><CheckBox x:Name=\"X\" IsChecked=\"True\"/>"
        L"<Border><RadioButton x:Name=\"D\" IsChecked=\"True\"/></Border></StackPanel>"));
    // Discards the events raised while building, so the next log holds only the click's effects.
    TakeLog();
    CZMRMarkupRadioButton* pA = Named<CZMRMarkupRadioButton>(panel, L"A");
    pA->OnClick();
    // The siblings are unchecked first, in document order, then A is checked, then Click fires.
    EXPECT_EQ(Log({L"unchecked:B", L"unchecked:C", L"checked:A", L"click:A"}), TakeLog());
    EXPECT_EQ(0, Named<CZMRMarkupRadioButton>(panel, L"B")->GetIsChecked());
    EXPECT_EQ(1, Named<CZMRMarkupCheckBox>(panel, L"X")->GetIsChecked()) << "not a radio button";
    EXPECT_EQ(1, Named<CZMRMarkupRadioButton>(panel, L"D")->GetIsChecked()) << "another container";

    // Clicking a checked radio button leaves it checked, and checks it again.
    pA->OnClick();
    // A radio button never unchecks itself on click; the repeated checked event matches
    // SetIsChecked re-raising for an unchanged state.
    EXPECT_EQ(1, pA->GetIsChecked());
    EXPECT_EQ(Log({L"checked:A", L"click:A"}), TakeLog());
}

// For each state combination exactly one themed background is drawn, with the listed part and
// state.
TEST_F(StyledControlTest, VisualStylesDrawTheStateOfEachButton)
{
    struct
    {
        LPCWSTR lpszMarkup;
        int nChecked;          // -1 leaves IsChecked alone
        bool bMouseOver;
        bool bPressed;
        std::pair<int, int> background;   // part and state
    } cases[] = {
        {L"<Button/>", -1, false, false, {1, 1}},
        {L"<Button/>", -1, true, false, {1, 2}},
        {L"<Button/>", -1, true, true, {1, 3}},
        {L"<Button IsEnabled=\"False\"/>", -1, true, false, {1, 4}},
        {L"<CheckBox/>", 0, false, false, {3, 1}},
        {L"<CheckBox/>", 1, true, false, {3, 6}},
        {L"<CheckBox/>", 2, true, true, {3, 11}},
        {L"<CheckBox IsEnabled=\"False\"/>", 1, false, false, {3, 8}},
        {L"<RadioButton/>", 0, true, false, {2, 2}},
        {L"<RadioButton/>", 1, false, true, {2, 7}},
        {L"<RadioButton/>", 2, false, false, {2, 5}},
    };
    for (const auto& c : cases)
    {
        const std::string strCase = CStringA(c.lpszMarkup).GetString() + std::to_string(c.nChecked) +
                                    (c.bMouseOver ? " hot" : "") + (c.bPressed ? " pressed" : "");
        MarkupRef<CZMRMarkupButtonBase> button(BuildAs<CZMRMarkupButtonBase>(c.lpszMarkup));
        // Rows for plain buttons use -1, so the cast to a toggle button is reached only for
        // CheckBox and RadioButton rows.
        if (c.nChecked >= 0)
            static_cast<CZMRMarkupToggleButton*>(button.get())->SetIsChecked(c.nChecked);
        // Hover is set through the property directly, since there is no host window to send mouse
        // moves to.
        if (c.bMouseOver)
            button->SetValue(CZMRMarkupInputElement::m_pIsMouseOverProperty, CZMRMarkupBool::CreateTrueValue());
        button->SetPressed(c.bPressed);
        // Cleared after setting the state, so only the draw below is compared.
        CRecordingVisualStyles::s_backgrounds.clear();
        WhiteSurface surface(40, 30);
        DrawMarkupTree(button, surface.GetDC(), CRect(0, 0, 40, 30));
        EXPECT_EQ(Backgrounds({c.background}), CRecordingVisualStyles::s_backgrounds) << strCase;
    }
    // Checked after the loop, when every button built in it has been released.
    EXPECT_EQ(0, CRecordingVisualStyles::s_nOpenThemes) << "every theme handle closed with its element";
}

// A button with a Background skips the theme and draws a bevel from shades of that colour. The
// colours are packed with lightness from bit 16 up and the rest in the low 16 bits; the light
// shade moves lightness halfway to 240 and the shadow takes two thirds of it (lightness 120 gives
// 180 and 80), and the darkest shade halves each RGB channel of the shadow.
TEST_F(StyledControlTest, ABackgroundBevelsTheButtonInItsOwnShades)
{
    const COLORREF clrBack = RGB(0x40, 0x80, 0xC0);
    MarkupRef<CZMRMarkupButton> button(BuildAs<CZMRMarkupButton>(L"<Button Background=\"#4080C0\"/>"));
    WhiteSurface surface(40, 30);
    DrawMarkupTree(button, surface.GetDC(), CRect(0, 0, 40, 30));
    EXPECT_EQ(Backgrounds(), CRecordingVisualStyles::s_backgrounds) << "drawn without the visual style";
    const DWORD dwHSL = CZMRDrawHelpers::RGBToHSL(clrBack);
    const DWORD dwLightness = dwHSL >> 16;
    const COLORREF clrLight = CZMRDrawHelpers::HSLToRGB((dwHSL & 0xFFFF) | (((dwLightness + 240) / 2) << 16));
    const COLORREF clrShadow = CZMRDrawHelpers::HSLToRGB((dwHSL & 0xFFFF) | ((dwLightness * 2 / 3) << 16));
    const COLORREF clrDark = RGB(GetRValue(clrShadow) / 2, GetGValue(clrShadow) / 2, GetBValue(clrShadow) / 2);
    // Guards against a bevel drawn in the face colour, which would make the light-shade checks
    // meaningless.
    EXPECT_NE(clrBack, clrLight);
    // Light runs along the top row and the left column down to row 28; shadow fills row 28 and
    // column 38 inside; dark is the outermost bottom row 29 and right column 39; the middle keeps
    // the face colour.
    EXPECT_EQ(clrLight, surface.At(0, 0));
    EXPECT_EQ(clrLight, surface.At(0, 28));
    EXPECT_EQ(clrShadow, surface.At(20, 28));
    EXPECT_EQ(clrShadow, surface.At(38, 10));
    EXPECT_EQ(clrDark, surface.At(20, 29));
    EXPECT_EQ(clrDark, surface.At(39, 0));
    EXPECT_EQ(clrBack, surface.At(20, 15));
}

// The raised frame uses window colour at top left, button shadow inside the right edge and the
// dark 3D shadow at the outer bottom right. Pressed, the outer ring becomes the window frame
// colour with button shadow just inside it, and the face stays button face.
TEST_F(ClassicControlTest, WithoutAVisualStyleButtonsUseTheSystemColours)
{
    MarkupRef<CZMRMarkupButton> button(BuildAs<CZMRMarkupButton>(L"<Button/>"));
    WhiteSurface raised(40, 30);
    DrawMarkupTree(button, raised.GetDC(), CRect(0, 0, 40, 30));
    EXPECT_EQ(::GetSysColor(COLOR_WINDOW), raised.At(0, 0));
    EXPECT_EQ(::GetSysColor(COLOR_BTNSHADOW), raised.At(38, 15));
    EXPECT_EQ(::GetSysColor(COLOR_3DDKSHADOW), raised.At(39, 29));
    EXPECT_EQ(::GetSysColor(COLOR_BTNFACE), raised.At(20, 15));

    button->SetPressed(TRUE);
    WhiteSurface pressed(40, 30);
    DrawMarkupTree(button, pressed.GetDC(), CRect(0, 0, 40, 30));
    EXPECT_EQ(::GetSysColor(COLOR_WINDOWFRAME), pressed.At(0, 0));
    EXPECT_EQ(::GetSysColor(COLOR_WINDOWFRAME), pressed.At(39, 29));
    EXPECT_EQ(::GetSysColor(COLOR_BTNSHADOW), pressed.At(1, 1));
    EXPECT_EQ(::GetSysColor(COLOR_BTNFACE), pressed.At(20, 15));

    // The glyphs are the system's frame controls, at the left and centred.
    MarkupRef<CZMRMarkupCheckBox> check(BuildAs<CZMRMarkupCheckBox>(L"<CheckBox IsChecked=\"True\"/>"));
    WhiteSurface glyph(40, 30);
    DrawMarkupTree(check, glyph.GetDC(), CRect(0, 0, 40, 30));
    // 13 x 13 glyph at the left, centred in 30 rows: (30-13)/2 = 8.5, placed from row 9.
    EXPECT_EQ(CRect(0, 9, 13, 22), check->GetGlyphRect());
    // More than 20 non-white pixels in the glyph's square, and none above it or to its right.
    EXPECT_GT(glyph.CountNot(CRect(0, 9, 13, 22), RGB(255, 255, 255)), 20);
    EXPECT_EQ(0, glyph.CountNot(CRect(0, 0, 40, 9), RGB(255, 255, 255)));
    EXPECT_EQ(0, glyph.CountNot(CRect(13, 0, 40, 30), RGB(255, 255, 255)));
}

// The disabled button and check box must show their text in the system grey text colour, while an
// explicit Foreground overrides the grey.
TEST_F(ClassicControlTest, ADisabledButtonShowsItsTextInTheGreyTextColour)
{
    const COLORREF clrGray = ::GetSysColor(COLOR_GRAYTEXT);
    struct
    {
        LPCWSTR lpszMarkup;
        COLORREF clrText;   // the colour the text must show in
    } cases[] = {
        {L"<Button>Push</Button>", RGB(0, 0, 0)},
        {L"<Button IsEnabled=\"False\">Push</Button>", clrGray},
        {L"<CheckBox IsEnabled=\"False\">Push</CheckBox>", clrGray},
        // A foreground of its own stays.
        {L"<Button IsEnabled=\"False\" Foreground=\"Blue\">Push</Button>", RGB(0, 0, 255)},
    };
    for (const auto& c : cases)
    {
        const std::string strCase = CStringA(c.lpszMarkup).GetString();
        MarkupRef<CZMRMarkupButtonBase> button(BuildAs<CZMRMarkupButtonBase>(c.lpszMarkup));
        ASSERT_TRUE(button.get()) << strCase;
        WhiteSurface surface(60, 24);
        DrawMarkupTree(button, surface.GetDC(), CRect(0, 0, 60, 24));
        // 16 is the glyph column width from the layout test; the same band also falls inside a
        // plain button's bevel.
        const CRect rcText(16, 3, 57, 21);   // right of a glyph, inside a bevel
        // More than five pixels of the expected colour; for non-black rows, no black pixel may
        // show in the band either.
        EXPECT_GT(surface.CountOf(rcText, c.clrText), 5) << strCase;
        if (c.clrText != RGB(0, 0, 0))
        {
            EXPECT_EQ(0, surface.CountOf(rcText, RGB(0, 0, 0))) << strCase;
        }
    }
}

// Setting IsKeyboardFocused must change pixels only on the one-pixel outline of rcFocus. A
// button's rectangle is inset 3 from its edges; a check or radio button's starts at x 15, just
// left of its content, and spans the full height; a box with no content gets none.
TEST_F(ClassicControlTest, TheKeyboardFocusShowsAsADottedRectangle)
{
    struct
    {
        CString strMarkup;
        CRect rcFocus;   // empty: no focus rectangle
    } cases[] = {
        {L"<Button/>", {3, 3, 37, 27}},
        {L"<CheckBox>" + Box(L"C", 10, 10) + L"</CheckBox>", {15, 0, 40, 30}},
        {L"<RadioButton>" + Box(L"C", 10, 10) + L"</RadioButton>", {15, 0, 40, 30}},
        {L"<CheckBox/>", {}},
    };
    for (const auto& c : cases)
    {
        const std::string strCase = CStringA(c.strMarkup).GetString();
        MarkupRef<CZMRMarkupButtonBase> button(BuildAs<CZMRMarkupButtonBase>(c.strMarkup));
        WhiteSurface plain(40, 30);
        DrawMarkupTree(button, plain.GetDC(), CRect(0, 0, 40, 30));
        button->SetValue(CZMRMarkupInputElement::m_pIsKeyboardFocusedProperty, CZMRMarkupBool::CreateTrueValue());
        WhiteSurface focused(40, 30);
        DrawMarkupTree(button, focused.GetDC(), CRect(0, 0, 40, 30));
        int nChanged = 0;
        int nChangedOutside = 0;
        for (int y = 0; y < 30; y++)
        {
            for (int x = 0; x < 40; x++)
            {
                if (plain.At(x, y) == focused.At(x, y))
                    continue;
                // On the outline means inside rcFocus but not inside it shrunk by one on each
                // side; for an empty rcFocus PtInRect is always false, so every change counts as
                // outside.
                const bool bOnFrame = c.rcFocus.PtInRect(CPoint(x, y)) &&
                                      !CRect(c.rcFocus.left + 1, c.rcFocus.top + 1, c.rcFocus.right - 1,
                                             c.rcFocus.bottom - 1)
                                           .PtInRect(CPoint(x, y));
                (bOnFrame ? nChanged : nChangedOutside)++;
            }
        }
        EXPECT_EQ(0, nChangedOutside) << strCase;
        if (c.rcFocus.IsRectEmpty())
        {
            EXPECT_EQ(0, nChanged) << strCase;
        }
        else
        {
            // A single straight edge has at most Width() pixels, so more changed pixels than that
            // shows the outline runs along more than one edge.
            EXPECT_GT(nChanged, c.rcFocus.Width()) << strCase;
        }
    }
}

// Builds a page with buttons, check boxes, radio buttons, an image, a scroll viewer and shapes,
// saves the picture and checks sample pixels of it.
TEST_F(ControlTest, PictureOfASamplePage)
{
    // Drawn with the visual style Wine offers, saved for people to look at.
    MarkupRef<CZMRMarkupPage> page(BuildAs<CZMRMarkupPage>(
        L"<Page><Grid Background=\"White\" Margin=\"4\">"
        L"<Grid.ColumnDefinitions><ColumnDefinition Width=\"Auto\"/><ColumnDefinition/></Grid.ColumnDefinitions>"
        L"<Grid.RowDefinitions><RowDefinition Height=\"Auto\"/><RowDefinition Height=\"Auto\"/>"
        L"<RowDefinition Height=\"Auto\"/><RowDefinition/></Grid.RowDefinitions>"
        L"<Button x:Name=\"Push\" Margin=\"2\">Push me</Button>"
        L"<Button x:Name=\"Coloured\" Grid.Column=\"1\" Margin=\"2\" Background=\"#4080C0\" "
        L"Foreground=\"White\">Coloured</Button>"
        L"<StackPanel Grid.Row=\"1\" Grid.ColumnSpan=\"2\" Orientation=\"Horizontal\">"
        L"<CheckBox Margin=\"2\">Off</CheckBox><CheckBox Margin=\"2\" IsChecked=\"True\">On</CheckBox>"
        L"<CheckBox Margin=\"2\" IsChecked=\"\">Mixed</CheckBox></StackPanel>"
        L"<StackPanel Grid.Row=\"2\" Grid.ColumnSpan=\"2\" Orientation=\"Horizontal\">"
        L"<RadioButton Margin=\"2\" IsChecked=\"True\">One</RadioButton><RadioButton Margin=\"2\">Two</RadioButton>"
        L"<Image x:Name=\"Picture\" Margin=\"4\" Width=\"16\" Height=\"8\" Source=\"res://MARKUPPICTURE\"/>"
        L"<ScrollViewer Height=\"20\" Width=\"70\"><TextBlock>Scrolled text that goes on</TextBlock>"
        L"</ScrollViewer></StackPanel>"
        L"<Canvas Grid.Row=\"3\" Grid.ColumnSpan=\"2\">"
        L"<Rectangle x:Name=\"Rect\" Canvas.Left=\"4\" Canvas.Top=\"4\" Width=\"40\" Height=\"30\" Fill=\"Yellow\" "
        L"Stroke=\"Black\"/>"
        L"<Ellipse x:Name=\"Oval\" Canvas.Left=\"50\" Canvas.Top=\"4\" Width=\"40\" Height=\"30\" Fill=\"Red\" "
        L"Stroke=\"Blue\" "
        L"StrokeThickness=\"2\"/>"
        L"<Line Canvas.Left=\"96\" Canvas.Top=\"4\" X1=\"0\" Y1=\"0\" X2=\"40\" Y2=\"30\" Stroke=\"Green\" "
        L"StrokeThickness=\"3\"/>"
        L"<Polygon x:Name=\"Triangle\" Canvas.Left=\"142\" Canvas.Top=\"4\" Points=\"20,0 40,30 0,30\" Fill=\"Blue\" "
        L"Stroke=\"Black\"/>"
        L"<Polyline Canvas.Left=\"188\" Canvas.Top=\"4\" Points=\"0,30 10,0 20,30 30,0\" Stroke=\"Purple\" "
        L"StrokeThickness=\"2\"/>"
        L"</Canvas></Grid></Page>"));
    ASSERT_TRUE(page.get());
    WhiteSurface surface(240, 160);
    ::PatBlt(surface.GetDC(), 0, 0, 240, 160, BLACKNESS);
    // Drawn over the black fill, so any pixel left black was painted by nothing.
    DrawMarkupTree(page, surface.GetDC(), CRect(0, 0, 240, 160));
    EXPECT_TRUE(surface.Save(L"markup-controls.png"));

    // The page has no background: its margin keeps the black underneath;
    // the grid fills the rest white.
    EXPECT_EQ(RGB(0, 0, 0), surface.At(1, 1));
    // The grid's margin is 4: the surface runs to 240 x 160, the grid covers 4 to 236 by 4 to 156,
    // and (1,1) and (238,158) lie in the margin; (5,153) is one pixel inside the grid's
    // bottom-left corner.
    EXPECT_EQ(RGB(0, 0, 0), surface.At(238, 158));
    EXPECT_EQ(RGB(255, 255, 255), surface.At(5, 158 - 4 - 1));
    const CRect rcPush = DrawnRect(page, L"Push");
    EXPECT_GT(rcPush.Width(), 20);
    // More non-white pixels than the button is wide, so face, frame and text were painted.
    EXPECT_GT(surface.CountNot(rcPush, RGB(255, 255, 255)), rcPush.Width()) << "the button's face and text";

    // A button with a background: the face is the brush's colour, the
    // bevel's dark corner half the shadow shade (never the face).
    const CRect rcColoured = DrawnRect(page, L"Coloured");
    // Three pixels in from the left clears the two-pixel bevel seen in the bevel test, landing on
    // the face; the bottom-right pixel is the darkest bevel shade.
    EXPECT_EQ(RGB(0x40, 0x80, 0xC0), surface.At(rcColoured.left + 3, rcColoured.top + rcColoured.Height() / 2));
    EXPECT_NE(RGB(0x40, 0x80, 0xC0), surface.At(rcColoured.right - 1, rcColoured.bottom - 1));

    // Shapes: fills inside, strokes on the edge.
    const CRect rcRect = DrawnRect(page, L"Rect");
    EXPECT_EQ(CSize(40, 30), rcRect.Size());
    EXPECT_EQ(RGB(255, 255, 0), surface.At(rcRect.CenterPoint().x, rcRect.CenterPoint().y));
    // The left column at mid-height is the black stroke rather than the yellow fill.
    EXPECT_EQ(RGB(0, 0, 0), surface.At(rcRect.left, rcRect.CenterPoint().y));
    const CRect rcOval = DrawnRect(page, L"Oval");
    EXPECT_EQ(RGB(255, 0, 0), surface.At(rcOval.CenterPoint().x, rcOval.CenterPoint().y));
    EXPECT_EQ(RGB(0, 0, 255), surface.At(rcOval.left, rcOval.CenterPoint().y)) << "a stroke 2 wide";
    // One pixel in from the bounding box's corner is outside the ellipse, so the grid's white
    // shows.
    EXPECT_EQ(RGB(255, 255, 255), surface.At(rcOval.left + 1, rcOval.top + 1)) << "outside the ellipse";
    const CRect rcTriangle = DrawnRect(page, L"Triangle");
    // Points 20,0 40,30 0,30: (20,20) lies inside the triangle, (2,2) beside its apex.
    EXPECT_EQ(RGB(0, 0, 255), surface.At(rcTriangle.left + 20, rcTriangle.top + 20));
    EXPECT_EQ(RGB(255, 255, 255), surface.At(rcTriangle.left + 2, rcTriangle.top + 2));

    // The 4 x 2 red picture stretched over its 16 x 8 box.
    const CRect rcPicture = DrawnRect(page, L"Picture");
    EXPECT_EQ(CSize(16, 8), rcPicture.Size());
    // All 16 * 8 = 128 pixels red.
    EXPECT_EQ(16 * 8, surface.CountOf(rcPicture, RGB(255, 0, 0)));
}
