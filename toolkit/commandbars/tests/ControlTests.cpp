// The control base: which texts, images and styles a control shows for its
// own, its action's and its bar's values; binding, copy and compare;
// execution and notifications; selection; accessibility.
#include "CommandBarsTestSupport.h"
#include "CommandBarsTestResources.h"
#include "CZMRControl.h"
#include "CZMRControls.h"
#include "CZMRControlAction.h"
#include "CZMRControlActions.h"
#include "CZMRControlPopup.h"
#include "CZMRControlCheckBox.h"
#include "CZMRBarManager.h"
#include "CZMRImageManager.h"
#include "CZMRControlDragHelper.h"
#include "CTestInput.h"
#include "CInputScript.h"
#include <gtest/gtest.h>
#include <memory>

namespace
{
// A control released when the test ends, unless a collection took it.
struct CControlDeleter
{
    // Calls InternalRelease instead of delete, so the control is freed through its own release
    // path, and a control that a collection also took is not destroyed by this pointer alone.
    void operator()(CZMRControl* p) const { p->InternalRelease(); }
};
using ControlPtr = std::unique_ptr<CZMRControl, CControlDeleter>;

// Same release path for actions; an ActionPtr leaving its scope releases the action, which is the
// moment ControlActions.AnActionThatGoesUnbindsItsControls checks for.
struct CActionDeleter
{
    void operator()(CZMRControlAction* p) const { p->InternalRelease(); }
};
using ActionPtr = std::unique_ptr<CZMRControlAction, CActionDeleter>;

// Builds an action that is released at scope end, with id, caption and tooltip set; passing an
// empty caption lets a test reach the tooltip-as-caption fallback.
ActionPtr MakeAction(int nId, LPCTSTR lpszCaption, LPCTSTR lpszTooltip)
{
    ActionPtr pAction(new CZMRControlAction);
    pAction->SetID(nId);
    pAction->SetCaption(lpszCaption);
    pAction->SetTooltip(lpszTooltip);
    return pAction;
}
}

// ---------------------------------------------------------------- resolution

TEST(ControlResolution, CaptionTooltipDescriptionAndKeyboardTip)
{
    // Own value, action's value: the own one wins; without it the action's;
    // an action without a caption lends its tooltip as caption.
    struct
    {
        // own is the control's caption and custom its custom caption; actionCaption and
        // actionTooltip go to the action; bAction says whether the control is bound at all.
        LPCTSTR own, custom, actionCaption, actionTooltip, expected;
        bool bAction;
    } captions[] = {
        {L"Own", L"", L"Action", L"Tip", L"Own", true},
        {L"Own", L"Custom", L"Action", L"Tip", L"Custom", true},
        {L"", L"", L"Action", L"Tip", L"Action", true},
        {L"", L"", L"", L"Tip", L"Tip", true},
        {L"", L"", L"", L"", L"", false},
    };
    // Each row builds a fresh action and control, so nothing carries between rows; the second row
    // shows a non-empty custom caption beating both the own caption and the action's.
    for (const auto& c : captions)
    {
        ActionPtr pAction = MakeAction(10, c.actionCaption, c.actionTooltip);
        ControlPtr pControl(new CZMRControl);
        // In the last row the control is unbound and every text is empty, and GetCaption still
        // yields an empty string rather than a null one, as EXPECT_STREQ against L"" requires.
        if (c.bAction)
            pControl->SetAction(pAction.get());
        // The own caption is set after binding because binding drops the own caption (see
        // ControlActions.BindingTakesTheTextsAndUnbindingResetsTheStates); set before SetAction,
        // "Own" would have been lost.
        pControl->SetCaption(c.own);
        pControl->SetCustomCaption(c.custom);
        EXPECT_STREQ(pControl->GetCaption(), c.expected) << c.own << "/" << c.actionCaption;
    }

    // The action has no caption, so the control's tooltip, description and keyboard tip below come
    // from the action until the control gets its own.
    ActionPtr pAction = MakeAction(10, L"", L"Action tip");
    pAction->SetDescription(L"Action description");
    pAction->SetKeyboardTip(L"A");
    ControlPtr pControl(new CZMRControl);
    pControl->SetAction(pAction.get());
    EXPECT_STREQ(pControl->GetTooltip(), L"Action tip");
    EXPECT_STREQ(pControl->GetDescription(), L"Action description");
    EXPECT_STREQ(pControl->GetKeyboardTip(), L"A");
    // Own values set after binding replace the action's in each of the three getters.
    pControl->SetTooltip(L"Own tip");
    pControl->SetDescription(L"Own description");
    pControl->SetKeyboardTip(L"O");
    EXPECT_STREQ(pControl->GetTooltip(), L"Own tip");
    EXPECT_STREQ(pControl->GetDescription(), L"Own description");
    EXPECT_STREQ(pControl->GetKeyboardTip(), L"O");
}

TEST(ControlResolution, ShortcutText)
{
    // The explicit shortcut wins over the action's, which wins over the one
    // taken from the caption after a TAB.
    struct
    {
        // own goes to SetShortcutText, action to the action's shortcut, caption to SetCaption,
        // whose text after a TAB becomes the automatic shortcut.
        LPCTSTR own, action, caption, expected;
    } cases[] = {
        {L"Ctrl+O", L"Ctrl+A", L"Open\tCtrl+T", L"Ctrl+O"},
        {L"", L"Ctrl+A", L"Open\tCtrl+T", L"Ctrl+A"},
        {L"", L"", L"Open\tCtrl+T", L"Ctrl+T"},
        {L"", L"", L"Open", L""},
    };
    // Each row uses a fresh action and control; the last row has no shortcut anywhere and no TAB
    // in the caption, so the result is an empty string.
    for (const auto& c : cases)
    {
        ActionPtr pAction = MakeAction(10, L"", L"");
        pAction->SetShortcutText(c.action);
        ControlPtr pControl(new CZMRControl);
        pControl->SetAction(pAction.get());
        // "Open\tCtrl+T" is split at the TAB: the caption keeps "Open" and "Ctrl+T" becomes the
        // automatic shortcut, consulted only when neither the explicit nor the action's shortcut
        // is set.
        pControl->SetCaption(c.caption);
        pControl->SetShortcutText(c.own);
        EXPECT_STREQ(pControl->GetShortcutText(), c.expected) << c.caption;
        // In every row the caption reads "Open", so the text after the TAB never shows up in the
        // caption.
        EXPECT_STREQ(pControl->GetCaption(), L"Open");
    }
}

TEST(ControlResolution, ImageId)
{
    struct
    {
        // nCustom is the user's image, nIconId the control's icon id, nId its command id; the
        // action's icon id and id follow, and bAction says whether the control is bound.
        int nCustom, nIconId, nId;
        bool bAction;
        int nActionIconId, nActionId, nExpected;
    } cases[] = {
        {7, 5, 3, true, 9, 4, 7},     // the user's image first
        {0, 5, 3, true, 9, 4, 5},     // then the control's icon id
        {0, 0, 3, true, 9, 4, 9},     // then the action's icon id
        {0, -1, 3, true, 0, 4, 4},    // then the action's id
        {0, 0, 3, false, 0, 0, 3},    // without an action the control's id
        {0, 0, 0, false, 0, 0, 0},    // none
    };
    // The fourth row shows both 0 and -1 count as no icon id: control icon -1 and action icon 0
    // fall through to the action's id 4; in the fifth row, with no action, the control's id 3 is
    // used.
    for (const auto& c : cases)
    {
        ActionPtr pAction = MakeAction(c.nActionId, L"", L"");
        pAction->SetIconId(c.nActionIconId);
        ControlPtr pControl(new CZMRControl);
        pControl->SetID(c.nId);
        if (c.bAction)
            pControl->SetAction(pAction.get());
        // Icon ids are set after SetAction, so binding cannot overwrite them.
        pControl->SetIconId(c.nIconId);
        pControl->SetCustomIconId(c.nCustom);
        EXPECT_EQ(pControl->GetIconId(), c.nExpected) << c.nCustom << "," << c.nIconId << "," << c.nId;
    }
}

TEST(ControlResolution, ButtonStyle)
{
    struct
    {
        // nCustom goes to SetCustomStyle, nStyle to SetStyle, nOwner to SetOwnerStyle and
        // nBarDefault to the bar's default button style.
        int nCustom, nStyle, nOwner, nBarDefault, nExpected;
    } cases[] = {
        {2, 3, 4, 1, 2}, {-1, 3, 4, 1, 3}, {-1, 0, 4, 1, 4}, {-1, 0, 0, 1, 1}, {-1, 0, 0, 0, 0},
    };
    // The rows trace the order: a custom style other than -1 wins (2); with -1 the control's style
    // 3; with style 0 the owner's 4; with owner 0 the bar default 1; with all unset 0.
    for (const auto& c : cases)
    {
        // A fresh bar per row, so each bar default affects only its own control.
        CBarFixture bar;
        bar.m_pBar->SetDefaultButtonStyle(c.nBarDefault);
        CZMRControl* pControl = bar.Add(20, 20);
        pControl->SetCustomStyle(c.nCustom);
        pControl->SetStyle(c.nStyle);
        pControl->SetOwnerStyle(c.nOwner);
        EXPECT_EQ(pControl->GetStyle(), c.nExpected) << c.nCustom << "," << c.nStyle << "," << c.nOwner;
    }
}

TEST(ControlResolution, CaptionVisibility)
{
    struct
    {
        // nBarType is the bar's type, nStyle the button style, nType the control type added;
        // bImage says whether an icon is stored under the control's id 100.
        int nBarType, nStyle, nType;
        bool bImage;
        LPCTSTR caption;
        BOOL bExpected;
    } cases[] = {
        {zmrBarTypePopup, zmrButtonIcon, zmrControlButton, true, L"", TRUE},   // always on popups
        {zmrBarTypeNormal, zmrButtonCaption, zmrControlButton, true, L"", FALSE},   // never without text
        {zmrBarTypeNormal, zmrButtonIcon, zmrControlCheckBox, false, L"A", FALSE},
        {zmrBarTypeNormal, zmrButtonIconAndCaptionBelow, zmrControlButton, true, L"A", TRUE},
        {zmrBarTypeNormal, zmrButtonAutomatic, zmrControlButton, true, L"A", FALSE},
        {zmrBarTypeNormal, zmrButtonAutomatic, zmrControlButton, false, L"A", TRUE},
        {zmrBarTypeNormal, zmrButtonAutomatic, zmrControlSplitButtonPopup, true, L"A", FALSE},
        {zmrBarTypeNormal, zmrButtonAutomatic, zmrControlCheckBox, true, L"A", TRUE},
        {zmrBarTypeNormal, zmrButtonAutomatic, zmrControlPopup, true, L"A", TRUE},
        {zmrBarTypeNormal, zmrButtonAutomatic, zmrControlEdit, false, L"A", FALSE},
    };
    // Popups show the caption even with an icon style and no text; on a normal bar an empty
    // caption never shows; with the automatic style a plain button shows it only when it has no
    // image, while a check box or popup with an image still shows it.
    for (const auto& c : cases)
    {
        CBarFixture bar;
        bar.m_pBar->SetType(c.nBarType);
        // The local reference is dropped right after the bar takes the manager; later use of
        // pImages in this row counts on the bar holding its own reference.
        CZMRImageManager* pImages = new CZMRImageManager;
        bar.m_pBar->SetImageManager(pImages);
        pImages->InternalRelease();
        // The control is added with id 100, the same id the icon is stored under, so the image is
        // found through the control's id.
        CZMRControl* pControl = bar.m_pBar->GetControls()->Add(c.nType, 100);
        ASSERT_TRUE(pControl);
        if (c.bImage)
        {
            // The system application icon, stored at 16 by 16 in the normal state, serves as the
            // control's image.
            CZMRIconHandle handle;
            handle.SetIcon(::LoadIcon(nullptr, IDI_APPLICATION));
            ASSERT_TRUE(pImages->SetIcon(handle, 100, 16, 16, ZMR_ICONSTATE_NORMAL));
        }
        pControl->SetCaption(c.caption);
        pControl->SetStyle(c.nStyle);
        EXPECT_EQ(pControl->IsCaptionVisible(), c.bExpected)
            << "bar " << c.nBarType << " style " << c.nStyle << " type " << c.nType;
    }
}

TEST(ControlResolution, EnabledCheckedAndVisible)
{
    // The bar manager is attached before the control is added; the manager supplies the action for
    // id 100.
    CBarFixture bar;
    CZMRBarManager* pManager = new CZMRBarManager;
    bar.m_pBar->SetBarManager(pManager);
    CZMRControl* pControl = bar.Add(20, 20);
    CZMRControlAction* pAction = pManager->GetAction(100);
    pControl->SetAction(pAction);

    // The control has no own enabled or checked state, so it reports the action's disabled and
    // checked states.
    pAction->SetEnabled(FALSE);
    pAction->SetChecked(TRUE);
    EXPECT_EQ(pControl->GetEnabled(), FALSE);
    EXPECT_EQ(pControl->GetChecked(), TRUE);
    // In customize mode a control that follows its action is enabled.
    pManager->SetCustomizeMode(pManager);
    EXPECT_EQ(pControl->GetEnabled(), TRUE);
    pManager->SetCustomizeMode(nullptr);
    // Own states win over the action's.
    pControl->SetEnabled(TRUE);
    pControl->SetChecked(FALSE);
    EXPECT_EQ(pControl->GetEnabled(), TRUE);
    EXPECT_EQ(pControl->GetChecked(), FALSE);

    // Visible when no hide bit outside the mask is set and the action is.
    struct
    {
        // A control is visible when every set hide bit is covered by the mask and the action is
        // visible; for example, Wrap|Generic with mask Wrap leaves Generic set, so the control is
        // hidden.
        DWORD dwHide, dwMask;
        BOOL bActionVisible, bExpected;
    } cases[] = {
        {0, 0, TRUE, TRUE}, {0, 0, FALSE, FALSE}, {zmrHideWrap, 0, TRUE, FALSE}, {zmrHideWrap, zmrHideWrap, TRUE, TRUE},
        {zmrHideWrap | zmrHideGeneric, zmrHideWrap, TRUE, FALSE}, {0x29, 0x29, TRUE, TRUE},
    };
    for (const auto& c : cases)
    {
        // One control is reused, so the action's visibility and the hide flags are set again in
        // each row.
        pAction->SetVisible(c.bActionVisible);
        pControl->SetHideFlags(c.dwHide);
        EXPECT_EQ(pControl->IsVisible(c.dwMask), c.bExpected) << c.dwHide << "/" << c.dwMask;
    }
    pControl->SetHideFlags(0);

    // Controls are removed before the manager is released, so none stays bound to an action the
    // manager handed out.
    bar.m_pBar->GetControls()->RemoveAll();
    pManager->InternalRelease();
}

// ---------------------------------------------------------------- texts

TEST(ControlTexts, PromptSplitter)
{
    struct
    {
        // prompt goes to SetPrompt after ownCaption goes to SetCaption; the rest are the expected
        // caption, tooltip, description and keyboard tip.
        LPCTSTR prompt, ownCaption, caption, tooltip, description, keyboardTip;
    } cases[] = {
        {L"Description\nTooltip", L"", L"Tooltip", L"Tooltip", L"Description", L""},
        {L"Description\nTooltip\nCaption\nK", L"", L"Caption", L"Tooltip", L"Description", L"K"},
        {L"Whole", L"", L"Whole", L"Whole", L"Whole", L""},
        {L"Description\nTooltip\nCaption", L"Mine", L"Mine", L"Tooltip", L"Description", L""},
        {L"", L"Mine", L"Mine", L"", L"", L""},
    };
    // The prompt splits at '\n' into description, tooltip, caption and keyboard tip; with two
    // parts the tooltip stands in for the caption; without a newline the whole text becomes
    // description, tooltip and caption.
    for (const auto& c : cases)
    {
        ControlPtr pControl(new CZMRControl);
        // The own caption is set first; the fourth and fifth rows show SetPrompt keeps a non-empty
        // own caption, even when the prompt carries one, and an empty prompt clears the other
        // texts.
        pControl->SetCaption(c.ownCaption);
        pControl->SetPrompt(c.prompt);
        EXPECT_STREQ(pControl->GetCaption(), c.caption) << c.prompt;
        EXPECT_STREQ(pControl->GetTooltip(), c.tooltip) << c.prompt;
        EXPECT_STREQ(pControl->GetDescription(), c.description) << c.prompt;
        EXPECT_STREQ(pControl->GetKeyboardTip(), c.keyboardTip) << c.prompt;
    }
}

TEST(ControlTexts, TheIdLoadsItsPromptAndTheCaptionItsShortcut)
{
    CBarFixture bar;
    // SetID loads the prompt of the id's string; that string has no caption part, so the tooltip
    // "New document" stands in as caption.
    CZMRControl* pControl = bar.Add(20, 20);
    pControl->SetID(ID_TEST_NEW);
    EXPECT_STREQ(pControl->GetTooltip(), L"New document");
    EXPECT_STREQ(pControl->GetDescription(), L"Creates a document");
    EXPECT_STREQ(pControl->GetCaption(), L"New document");

    // A caption with a TAB: the rest is the automatic shortcut; each change
    // marks the bar's layout stale, an unchanged caption does not.
    struct
    {
        // text goes to SetCaption; caption and shortcut are the expected split parts; bStale says
        // whether the bar's layout was marked pending.
        LPCTSTR text, caption, shortcut;
        bool bStale;
    } steps[] = {{L"&Open\tCtrl+O", L"&Open", L"Ctrl+O", true},
                 {L"&Open\tCtrl+O", L"&Open", L"Ctrl+O", false},
                 {L"&Open\tCtrl+P", L"&Open", L"Ctrl+P", true},
                 {L"&Open", L"&Open", L"Ctrl+P", false},
                 {L"Close", L"Close", L"Ctrl+P", true}};
    // ClearPending before each step, so IsLayoutPending reflects that step alone; the fourth step
    // shows a caption without a TAB leaves the earlier automatic shortcut "Ctrl+P" in place, and
    // the fifth changes the caption but still keeps that shortcut.
    for (const auto& s : steps)
    {
        bar.m_pBar->ClearPending();
        pControl->SetCaption(s.text);
        EXPECT_STREQ(pControl->GetCaption(), s.caption) << s.text;
        EXPECT_STREQ(pControl->GetShortcutTextAuto(), s.shortcut) << s.text;
        EXPECT_EQ(bar.m_pBar->IsLayoutPending() != 0, s.bStale) << s.text;
    }

    // An id outside the string table's range loads nothing.
    pControl->SetID(ID_TEST_CUT + 0x10000);
    EXPECT_STREQ(pControl->GetTooltip(), L"New document");
    // This id's string sets the tooltip, but the caption stays the own "Close" set above, as in
    // the prompt splitter's rows with an own caption.
    pControl->SetID(ID_TEST_PROMPT_PLAIN);
    EXPECT_STREQ(pControl->GetTooltip(), L"Plain prompt");
    EXPECT_STREQ(pControl->GetCaption(), L"Close");
}

// ---------------------------------------------------------------- actions

namespace
{
// Counts what its action tells it.
class CActionWatcher : public CZMRControl
{
public:
    // Before a property changes, the property is recorded negated; after it changes, the property
    // itself is recorded and the base handler runs. The 100 that follows in
    // ControlActions.ACaptionChangeReachesEveryBoundControl comes from within that base call.
    void OnActionChanging(int nProperty) override { m_events.push_back(-nProperty); }
    void OnActionChanged(int nProperty) override
    {
        m_events.push_back(nProperty);
        CZMRControl::OnActionChanged(nProperty);
    }
    // Records 100 in place of the base caption handler.
    void OnCaptionChanged() override { m_events.push_back(100); }
    std::vector<int> m_events;
};
}

TEST(ControlActions, BindingTakesTheTextsAndUnbindingResetsTheStates)
{
    ActionPtr pAction = MakeAction(42, L"Action", L"Tip");
    ControlPtr pControl(new CZMRControl);
    pControl->SetID(7);
    pControl->SetCaption(L"Own");
    pControl->SetTooltip(L"Own tip");
    pControl->SetDescription(L"Own description");
    pControl->SetCategory(L"File");
    pControl->SetShortcutText(L"F2");
    pControl->SetKeyboardTip(L"O");
    pControl->SetEnabled(FALSE);
    pControl->SetChecked(TRUE);

    // Binding takes the action's id (7 becomes 42) and puts the control in the action's list. It
    // also drops the own caption, category, shortcut and keyboard tip, and the own disabled state
    // gives way to the action's enabled one.
    pControl->SetAction(pAction.get());
    EXPECT_EQ(pControl->GetID(), 42);
    EXPECT_EQ(pAction->GetCount(), 1);
    EXPECT_EQ(pAction->GetControl(0), pControl.get());
    EXPECT_STREQ(pControl->GetCaption(), L"Action");
    EXPECT_STREQ(pControl->GetCategory(), L"");
    EXPECT_STREQ(pControl->GetShortcutText(), L"");
    EXPECT_STREQ(pControl->GetKeyboardTip(), L"");
    EXPECT_EQ(pControl->GetEnabled(), TRUE);   // the action's

    // Binding again keeps one entry in the action's list.
    pControl->SetAction(pAction.get());
    EXPECT_EQ(pAction->GetCount(), 1);

    // Unbinding removes the control from the list; the texts are empty because the own ones went
    // at binding, and the states return to enabled and unchecked.
    pControl->SetAction(nullptr);
    EXPECT_EQ(pAction->GetCount(), 0);
    EXPECT_STREQ(pControl->GetCaption(), L"");
    EXPECT_STREQ(pControl->GetTooltip(), L"");
    EXPECT_EQ(pControl->GetEnabled(), TRUE);
    EXPECT_EQ(pControl->GetChecked(), FALSE);
}

TEST(ControlActions, AnActionThatGoesUnbindsItsControls)
{
    ControlPtr pControl(new CZMRControl);
    {
        // The action is released at the closing brace while still bound; the checks below show the
        // control drops it and resets its texts and states.
        ActionPtr pAction = MakeAction(42, L"Action", L"");
        pControl->SetAction(pAction.get());
    }
    EXPECT_EQ(pControl->GetAction(), nullptr);
    EXPECT_STREQ(pControl->GetCaption(), L"");
    EXPECT_EQ(pControl->GetEnabled(), TRUE);
    // A control that goes leaves its action's list.
    ActionPtr pAction = MakeAction(43, L"", L"");
    CZMRControl* pOther = new CZMRControl;
    pOther->SetAction(pAction.get());
    pOther->InternalRelease();
    EXPECT_EQ(pAction->GetCount(), 0);
}

TEST(ControlActions, ACaptionChangeReachesEveryBoundControl)
{
    CBarFixture bar;
    CActionWatcher* pWatcher = new CActionWatcher;
    // The watcher sits in the bar's collection, which lets a caption change mark the bar's layout
    // pending.
    bar.m_pBar->GetControls()->AddControl(pWatcher);
    ActionPtr pAction = MakeAction(42, L"Old", L"");
    pWatcher->SetAction(pAction.get());
    // Cleared here so the check after the change sees only that change.
    bar.m_pBar->ClearPending();

    // The action stores only the part before the TAB, "New", and each bound control hears
    // changing, changed, then its caption change.
    pAction->SetCaption(L"New\tCtrl+N");
    EXPECT_STREQ(pAction->GetCaption(), L"New");
    EXPECT_EQ(pWatcher->m_events, (std::vector<int>{-zmrActionCaption, zmrActionCaption, 100}));
    EXPECT_TRUE(bar.m_pBar->IsLayoutPending());

    pWatcher->m_events.clear();
    // "New" equals the stored caption, so no notification reaches the control.
    pAction->SetCaption(L"New");
    EXPECT_TRUE(pWatcher->m_events.empty());
    bar.m_pBar->GetControls()->RemoveAll();
}

TEST(ControlActions, TheCollectionKeepsIdsInOrder)
{
    CZMRControlActions* pActions = new CZMRControlActions;
    // Ids are added out of order; FindOrAdd returns an action for each, including the top id
    // 0xFFFFFFE.
    for (int nId : {30, 10, 20, ID_TEST_NEW, 1, 0xFFFFFFE})
        ASSERT_TRUE(pActions->FindOrAdd(nId)) << nId;
    ASSERT_EQ(pActions->GetCount(), 6);
    // The collection keeps its actions in ascending id order, whatever order they were added in.
    const int nOrder[] = {1, 10, 20, 30, ID_TEST_NEW, 0xFFFFFFE};
    for (int i = 0; i < 6; i++)
        EXPECT_EQ(pActions->GetAt(i)->GetID(), nOrder[i]);

    // FindOrAdd on an existing id returns the same action and adds nothing; the count check after
    // the loop confirms it stays 6.
    EXPECT_EQ(pActions->FindOrAdd(20), pActions->GetAt(2));
    EXPECT_EQ(pActions->FindById(30), pActions->GetAt(3));
    EXPECT_EQ(pActions->FindById(25), nullptr);
    // 0, a negative id and 0xFFFFFFF are refused by both lookups: null comes back and nothing is
    // added.
    for (int nId : {0, -5, 0xFFFFFFF})
    {
        EXPECT_EQ(pActions->FindById(nId), nullptr) << nId;
        EXPECT_EQ(pActions->FindOrAdd(nId), nullptr) << nId;
    }
    EXPECT_EQ(pActions->GetCount(), 6);

    // A new action takes the prompt of its id's string.
    CZMRControlAction* pNew = pActions->FindById(ID_TEST_NEW);
    EXPECT_STREQ(pNew->GetTooltip(), L"New document");
    EXPECT_STREQ(pNew->GetDescription(), L"Creates a document");
    EXPECT_STREQ(pNew->GetCaption(), L"New document");   // the tooltip stands in
    pActions->InternalRelease();
}

// ---------------------------------------------------------------- copy and compare

namespace
{
CZMRControl* MakeRichControl()
{
    // A check box with every value set to something other than its default, so Clone and Compare
    // can be checked value by value; the caller owns the result.
    CZMRControl* pControl = new CZMRControlCheckBox;
    pControl->SetID(77);
    pControl->SetTag(DWORD_PTR(0x123456789ABCull));
    pControl->SetFlags(zmrFlagStretched);
    // The TAB splits this into the caption "&Caption" and the automatic shortcut "Ctrl+C", while
    // "F7" is the explicit shortcut.
    pControl->SetCaption(L"&Caption\tCtrl+C");
    pControl->SetShortcutText(L"F7");
    pControl->SetTooltip(L"Tip");
    pControl->SetDescription(L"Description");
    pControl->SetParameter(L"Parameter");
    pControl->SetKeyboardTip(L"K");
    pControl->SetCustomIconId(5);
    pControl->SetIconId(6);
    pControl->SetHelpId(8);
    pControl->SetCustomCaption(L"Custom");
    pControl->SetCategory(L"Category");
    pControl->SetHideFlags(zmrHideCustomize);
    pControl->SetDefaultItem(TRUE);
    pControl->SetEnabled(FALSE);
    pControl->SetChecked(TRUE);
    pControl->SetCustomStyle(zmrButtonIcon);
    pControl->SetStyle(zmrButtonCaption);
    pControl->SetWidth(90);
    pControl->SetHeight(30);
    pControl->SetExecuteOnPressInterval(200);
    pControl->SetIconSize(CSize(24, 24));
    pControl->SetBeginGroup(TRUE);
    pControl->SetCloseSubMenuOnClick(FALSE);
    pControl->GetAssignedDocTemplates().SetAt(3, TRUE);
    pControl->GetExcludedDocTemplates().SetAt(4, TRUE);
    // The rectangle and the rarely-used mark are set so the clone can be shown to leave them
    // behind.
    pControl->SetRect(CRect(1, 2, 3, 4));
    pControl->SetRarelyUsed(TRUE);
    return pControl;
}
}

TEST(ControlCopy, ACloneIsEqualAndCarriesEveryValue)
{
    ControlPtr pSource(MakeRichControl());
    // Clone keeps the runtime class, so a check box clones to a check box.
    ControlPtr pClone(pSource->Clone());
    ASSERT_TRUE(pClone);
    EXPECT_EQ(pClone->GetRuntimeClass(), RUNTIME_CLASS(CZMRControlCheckBox));
    // Compare is checked both ways, since each side runs its own Compare.
    EXPECT_TRUE(pClone->Compare(pSource.get()));
    EXPECT_TRUE(pSource->Compare(pClone.get()));

    EXPECT_EQ(pClone->GetTag(), DWORD_PTR(0x123456789ABCull));
    EXPECT_STREQ(pClone->GetShortcutText(), L"F7");
    EXPECT_STREQ(pClone->GetShortcutTextAuto(), L"Ctrl+C");
    EXPECT_STREQ(pClone->GetKeyboardTip(), L"K");
    EXPECT_STREQ(pClone->GetCategory(), L"Category");
    EXPECT_EQ(pClone->GetHelpId(), 8);
    EXPECT_TRUE(pClone->IsDefaultItem());
    EXPECT_EQ(pClone->GetEnabled(), FALSE);
    EXPECT_EQ(pClone->GetChecked(), TRUE);
    EXPECT_EQ(pClone->GetHeight(), 30);
    EXPECT_EQ(pClone->GetExecuteOnPressInterval(), 200);
    EXPECT_EQ(pClone->GetIconSize(), CSize(24, 24));
    EXPECT_FALSE(pClone->GetCloseSubMenuOnClick());
    BOOL bValue = FALSE;
    EXPECT_TRUE(pClone->GetAssignedDocTemplates().Lookup(3, bValue));
    EXPECT_TRUE(pClone->GetExcludedDocTemplates().Lookup(4, bValue));
    // Place, state and the popup's bookkeeping stay behind.
    EXPECT_TRUE(pClone->GetRect().IsRectNull());
    EXPECT_FALSE(pClone->IsRarelyUsed());
}

TEST(ControlCopy, CompareSeesTheValuesThatMatterAndOnlyThose)
{
    struct
    {
        // name labels the row in failure output; change alters the copy; bEqual says whether
        // Compare should still find the two equal.
        const char* name;
        void (*change)(CZMRControl*);
        bool bEqual;
    } cases[] = {
        {"style", [](CZMRControl* p) { p->SetCustomStyle(zmrButtonIconAndCaption); }, false},
        {"id", [](CZMRControl* p) { p->SetID(78); }, false},
        {"flags", [](CZMRControl* p) { p->SetFlags(0); }, false},
        {"begin group", [](CZMRControl* p) { p->SetBeginGroup(FALSE); }, false},
        {"image", [](CZMRControl* p) { p->SetCustomIconId(9); }, false},
        {"caption", [](CZMRControl* p) { p->SetCaption(L"Other"); }, false},
        {"tooltip", [](CZMRControl* p) { p->SetTooltip(L"Other"); }, false},
        {"description", [](CZMRControl* p) { p->SetDescription(L"Other"); }, false},
        {"custom caption", [](CZMRControl* p) { p->SetCustomCaption(L"Other"); }, false},
        {"parameter", [](CZMRControl* p) { p->SetParameter(L"Other"); }, false},
        {"quick-access hiding", [](CZMRControl* p) { p->SetHideFlags(0); }, false},
        {"width", [](CZMRControl* p) { p->SetWidth(91); }, false},
        {"program's hiding", [](CZMRControl* p) { p->SetHideFlags(zmrHideCustomize | zmrHideGeneric); }, true},
        {"category", [](CZMRControl* p) { p->SetCategory(L"Other"); }, true},
        {"keyboard tip", [](CZMRControl* p) { p->SetKeyboardTip(L"Z"); }, true},
        {"checked", [](CZMRControl* p) { p->SetChecked(FALSE); }, true},
    };
    // A fresh source and clone per row, with one value changed on the copy. Clearing the hide
    // flags makes them differ, while adding zmrHideGeneric to zmrHideCustomize does not; category,
    // keyboard tip and checked state are ignored.
    for (const auto& c : cases)
    {
        ControlPtr pSource(MakeRichControl());
        ControlPtr pCopy(pSource->Clone());
        c.change(pCopy.get());
        EXPECT_EQ(pCopy->Compare(pSource.get()) != 0, c.bEqual) << c.name;
    }
}

TEST(ControlCopy, APopupCopiesItsBarOnlyWhenRecursive)
{
    CBarFixture bar;
    CZMRControls* pControls = bar.m_pBar->GetControls();
    // The popup comes with its own command bar, which gets one button with id 300.
    CZMRControl* pPopup = pControls->Add(zmrControlPopup, 0);
    ASSERT_TRUE(pPopup->GetCommandBar());
    pPopup->GetCommandBar()->GetControls()->Add(zmrControlButton, 300);

    // Without the recursive flag the copy shares the popup's bar object; with it the copy gets a
    // new bar whose controls compare equal to the original's.
    CZMRControl* pShared = pControls->AddCopy(pPopup, -1, FALSE);
    CZMRControl* pDeep = pControls->AddCopy(pPopup, -1, TRUE);
    EXPECT_EQ(pShared->GetCommandBar(), pPopup->GetCommandBar());
    ASSERT_TRUE(pDeep->GetCommandBar());
    EXPECT_NE(pDeep->GetCommandBar(), pPopup->GetCommandBar());
    EXPECT_TRUE(pDeep->Compare(pPopup));

    // Popups compare their bars' controls too.
    pDeep->GetCommandBar()->GetControls()->Add(zmrControlButton, 301);
    EXPECT_FALSE(pDeep->Compare(pPopup));
    EXPECT_FALSE(pPopup->Compare(bar.Add(20, 20)));
}

// ---------------------------------------------------------------- execution

namespace
{
// An owner whose command routing takes the execute notification of id 201.
class CNotifyOwner : public CRecordingWnd
{
public:
    // Reached only through the owner's routing for id 201; it stores 7 as the result, which
    // NotifySiteWithRecord passes back.
    void OnExecute201(NMHDR* pNMHDR, LRESULT* pResult)
    {
        m_nRouted++;
        EXPECT_EQ(pNMHDR->idFrom, 201u);
        EXPECT_EQ(pNMHDR->code, UINT(ZMR_CN_EXECUTE));
        *pResult = 7;
    }
    // How many times the routed handler ran.
    int m_nRouted = 0;
    DECLARE_MESSAGE_MAP()
};

// Only ZMR_CN_EXECUTE from id 201 reaches the handler; other ids are left to CRecordingWnd.
BEGIN_MESSAGE_MAP(CNotifyOwner, CRecordingWnd)
    ON_NOTIFY(ZMR_CN_EXECUTE, 201, OnExecute201)
END_MESSAGE_MAP()

class ControlExecution : public ::testing::Test
{
protected:
    // The window is created before the bar is told to send to it; a failed Create aborts the test.
    void SetUp() override
    {
        ASSERT_TRUE(m_owner.Create());
        m_bar.m_pBar->SetCommandReceiver(&m_owner);
    }
    // The owner is declared before the bar, so members are destroyed in reverse and the bar goes
    // first, never outliving its command receiver.
    CNotifyOwner m_owner;
    CBarFixture m_bar;
};
}

TEST_F(ControlExecution, TheOwnerHearsTheNotificationThenTheCommand)
{
    CZMRControl* pControl = m_bar.Add(20, 20);
    pControl->SetID(200);
    // Execution sends ZMR_WM_CONTROLNOTIFY with the id and ZMR_CN_EXECUTE first, then WM_COMMAND
    // with id 200 and lParam 0.
    pControl->OnExecute();
    ASSERT_EQ(m_owner.m_messages.size(), 2u);
    EXPECT_EQ(m_owner.m_messages[0].nMessage, UINT(ZMR_WM_CONTROLNOTIFY));
    EXPECT_EQ(m_owner.m_messages[0].wParam, WPARAM(200));
    EXPECT_EQ(m_owner.m_messages[0].nCode, UINT(ZMR_CN_EXECUTE));
    EXPECT_EQ(m_owner.m_messages[1].nMessage, UINT(WM_COMMAND));
    EXPECT_EQ(m_owner.m_messages[1].wParam, WPARAM(200));
    EXPECT_EQ(m_owner.m_messages[1].lParam, 0);
    // Shown pressed while the command ran, up again afterwards.
    EXPECT_EQ(pControl->GetPressed(), 0);

    // A handled notification keeps the command from being sent.
    m_owner.m_messages.clear();
    // A nonzero answer to the notification counts as handled, so WM_COMMAND is not sent.
    m_owner.m_answer = [](UINT nMessage, WPARAM, LPARAM) -> LRESULT { return nMessage == ZMR_WM_CONTROLNOTIFY; };
    pControl->OnExecute();
    ASSERT_EQ(m_owner.m_messages.size(), 1u);
    EXPECT_EQ(m_owner.m_messages[0].nMessage, UINT(ZMR_WM_CONTROLNOTIFY));

    // A control without a command sends nothing and is not left pressed.
    m_owner.m_messages.clear();
    // This control gets no id, and its execution sends no message at all.
    CZMRControl* pNoCommand = m_bar.Add(20, 20);
    pNoCommand->OnExecute();
    EXPECT_TRUE(m_owner.m_messages.empty());
    EXPECT_EQ(pNoCommand->GetPressed(), 0);
}

TEST_F(ControlExecution, AnUnansweredNotificationGoesThroughTheOwnersRouting)
{
    CZMRControl* pControl = m_bar.Add(20, 20);
    pControl->SetID(201);
    // NotifySiteWithRecord fills the record: pControl points at the sender and hwndFrom stays
    // null.
    NMZMRCONTROL nm = {};
    EXPECT_EQ(pControl->NotifySiteWithRecord(ZMR_CN_EXECUTE, &nm), 7);
    EXPECT_EQ(m_owner.m_nRouted, 1);
    EXPECT_EQ(nm.pControl, pControl);
    EXPECT_EQ(nm.hdr.hwndFrom, nullptr);
    // The routed handler answers 7, which counts as handled, so no WM_COMMAND follows; this is the
    // handler's second call.
    pControl->OnExecute();
    EXPECT_TRUE(m_owner.Messages(WM_COMMAND).empty());

    // Without a bar nothing is sent.
    ControlPtr pLoose(new CZMRControl);
    pLoose->SetID(201);
    EXPECT_EQ(pLoose->NotifySite(ZMR_CN_EXECUTE), 0);
    pLoose->OnExecute();
    EXPECT_EQ(m_owner.m_nRouted, 2);
}

TEST_F(ControlExecution, APopupTrackedForItsResultTakesTheIdInstead)
{
    CZMRControl* pControl = m_bar.Add(20, 20);
    pControl->SetID(202);
    int nResult = 0;
    // While the bar holds m_pReturnCmd, execution writes the id there and sends nothing; it is
    // reset so the bar never keeps pointing at this local.
    m_bar.m_pBar->m_pReturnCmd = &nResult;
    pControl->OnExecute();
    EXPECT_EQ(nResult, 202);
    EXPECT_TRUE(m_owner.m_messages.empty());
    m_bar.m_pBar->m_pReturnCmd = nullptr;
}

TEST_F(ControlExecution, ExecutionRecordsTheCommandAsUsed)
{
    CZMRBarManager* pManager = new CZMRBarManager;
    m_bar.m_pBar->SetBarManager(pManager);
    CZMRControl* pControl = m_bar.Add(20, 20);
    pControl->SetID(203);
    // Execution records id 203 in the manager's used-command map and marks the options dirty.
    pControl->OnExecute();
    BOOL bUsed = FALSE;
    EXPECT_TRUE(pManager->GetOptions()->mapUsedCommands.Lookup(203, bUsed));
    EXPECT_TRUE(pManager->GetOptions()->bDirtyState);
    // Controls are removed and the manager detached before it is released.
    m_bar.m_pBar->GetControls()->RemoveAll();
    m_bar.m_pBar->SetBarManager(nullptr);
    pManager->InternalRelease();
}

// ---------------------------------------------------------------- selection

TEST(ControlSelection, ADisabledControlHotUnderTheMouseIsNotRepainted)
{
    struct
    {
        // bEnabled is the control's state and nKind the selection passed in; bRepaint says whether
        // the first change redraws.
        BOOL bEnabled;
        int nKind;
        bool bRepaint, bAnimate;
    } cases[] = {
        {TRUE, 1, true, false}, {FALSE, 1, false, false}, {FALSE, 2, true, false}, {FALSE, 3, true, false},
    };
    // Only a disabled control selected with kind 1 skips the repaint; kinds 2 and 3 repaint it
    // even when disabled.
    for (const auto& c : cases)
    {
        CBarFixture bar;
        CZMRControl* pControl = bar.Add(20, 20);
        pControl->SetEnabled(c.bEnabled);
        bar.m_pBar->m_redraws.clear();
        // The first change returns TRUE and stores the kind as the selection.
        EXPECT_TRUE(pControl->OnSelectionChange(c.nKind));
        EXPECT_EQ(pControl->GetSelected(), c.nKind);
        ASSERT_EQ(bar.m_pBar->m_redraws.size(), c.bRepaint ? 1u : 0u) << c.bEnabled << "/" << c.nKind;
        // Deselecting repaints, animated; the same kind again changes nothing.
        bar.m_pBar->m_redraws.clear();
        // The same kind again returns FALSE, then deselecting with 0 returns TRUE and redraws
        // once, animated.
        EXPECT_FALSE(pControl->OnSelectionChange(c.nKind));
        EXPECT_TRUE(pControl->OnSelectionChange(0));
        ASSERT_EQ(bar.m_pBar->m_redraws.size(), 1u);
        EXPECT_TRUE(bar.m_pBar->m_redraws[0].bAnimate);
    }
}

TEST(ControlSelection, TheSiteHearsWhichControlIsHot)
{
    CRecordingWnd site;
    ASSERT_TRUE(site.Create());
    CZMRBarManager* pManager = new CZMRBarManager;
    pManager->SetSite(&site);
    CBarFixture bar;
    bar.m_pBar->SetBarManager(pManager);
    CZMRControl* pControl = bar.Add(20, 20);
    // The site gets ZMR_WM_CONTROLSELECTED with the control's pointer on selection and 0 on
    // deselection.
    pControl->OnSelectionChange(1);
    pControl->OnSelectionChange(0);
    const auto messages = site.Messages(ZMR_WM_CONTROLSELECTED);
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0].wParam, WPARAM(pControl));
    EXPECT_EQ(messages[1].wParam, WPARAM(0));
    bar.m_pBar->GetControls()->RemoveAll();
    bar.m_pBar->SetBarManager(nullptr);
    pManager->InternalRelease();
}

// ---------------------------------------------------------------- customize mode

namespace
{
// A drag that ends as told, at once.
class CFakeDrag : public CZMRControlDragHelper
{
public:
    CFakeDrag(CZMRBarManager* pManager, int nResult) : CZMRControlDragHelper(pManager), m_nResult(nResult) {}
    // Records the dragged control, expects no copy cursor and returns the chosen result right
    // away, without any real mouse input.
    int DoDrag(CZMRControl* pControl, BOOL bCopyCursor) override
    {
        m_pDragged = pControl;
        EXPECT_FALSE(bCopyCursor);
        return m_nResult;
    }
    // One of the CZMRControlDragHelper drop results: removed, moved, copied or cancelled.
    int m_nResult;
    CZMRControl* m_pDragged = nullptr;
};
}

TEST(ControlCustomize, AMovedOrRemovedControlHandsItsGroupStartOn)
{
    struct
    {
        // nResult is the drag's outcome, nMoved the index of the dragged control, and the last two
        // the expected count and group starts afterwards.
        int nResult, nMoved;
        int nCountAfter;
        std::vector<BOOL> beginGroupAfter;
    } cases[] = {
        {CZMRControlDragHelper::dropRemoved, 1, 2, {FALSE, TRUE}},    // the next control begins the group
        {CZMRControlDragHelper::dropMoved, 0, 2, {FALSE, FALSE}},     // the second loses its group start
        {CZMRControlDragHelper::dropCopied, 1, 3, {FALSE, TRUE, FALSE}},
        {CZMRControlDragHelper::dropCancelled, 1, 3, {FALSE, TRUE, FALSE}},
    };
    // Three controls with the second starting a group. Removing the second leaves the third
    // starting the group (FALSE, TRUE). Moving the first, when it and the second both start
    // groups, leaves (FALSE, FALSE). Copy and cancel keep all three unchanged.
    for (const auto& c : cases)
    {
        CRecordingWnd site;
        ASSERT_TRUE(site.Create());
        CZMRBarManager* pManager = new CZMRBarManager;
        pManager->SetSite(&site);
        CFakeDrag* pDrag = new CFakeDrag(pManager, c.nResult);
        pManager->SetDragHelper(pDrag);
        pManager->SetCustomizeMode(pManager);
        CBarFixture bar;
        bar.m_pBar->SetBarManager(pManager);
        bar.Add(20, 20);
        bar.Add(20, 20, TRUE);
        bar.Add(20, 20);
        CZMRControl* pMoved = bar.m_pBar->GetControl(c.nMoved);
        // The first control begins a group of its own in the second case.
        bar.m_pBar->GetControl(0)->SetBeginGroup(c.nMoved == 0);
        if (c.nMoved == 0)
            bar.m_pBar->GetControl(1)->SetBeginGroup(TRUE);
        site.m_messages.clear();

        pMoved->BeginControlMove(CPoint(5, 5));
        EXPECT_EQ(pDrag->m_pDragged, pMoved);
        ASSERT_EQ(bar.m_pBar->GetControlCount(), c.nCountAfter) << c.nResult;
        for (int i = 0; i < c.nCountAfter; i++)
            EXPECT_EQ(bar.m_pBar->GetControl(i)->GetBeginGroup(), c.beginGroupAfter[size_t(i)])
                << c.nResult << " control " << i;
        // A removed control is no longer the customize selection; the site
        // hears of the selection at the end in every case.
        const bool bGone = c.nCountAfter == 2;
        EXPECT_EQ(pManager->GetCustomizeSelection(), bGone ? nullptr : pMoved);
        EXPECT_FALSE(site.Messages(ZMR_WM_CUSTOMIZESELECTION).empty());

        // Customize mode is left and the controls removed before the manager is released.
        pManager->SetCustomizeMode(nullptr);
        bar.m_pBar->GetControls()->RemoveAll();
        bar.m_pBar->SetBarManager(nullptr);
        pManager->InternalRelease();
    }
}

namespace
{
// A control whose width may shrink to 20 and no further.
class CResizableControl : public CFixedControl
{
public:
    // The minimum is what clamps a shrinking drag; IsWidthAdjustable lets the edge zone start a
    // resize.
    int GetResizeMinWidth() const override { return 20; }
    BOOL IsWidthAdjustable() const override { return TRUE; }
};

// The pointer moves to ptTo, then after a tick the application ends, or the
// key (if any) is typed and the button released in one tick.
std::vector<CInputStep> ResizeSteps(CPoint ptTo, WORD wEndKey, bool bQuit)
{
    // The quit variant ends with the quit step instead of a release, so the resize ends through
    // the quit message.
    if (bQuit)
        return {MoveTo(ptTo), Do(CInputStep::wait), Do(CInputStep::quit)};
    // Otherwise, after the move and a tick, the key (if any) is typed and the left button
    // released, which ends the resize.
    return {MoveTo(ptTo), Do(CInputStep::wait), Check([wEndKey] {
                if (wEndKey)
                {
                    CHeldKeys keys;
                    keys.Type(wEndKey);
                }
                CTestInput::Button(VK_LBUTTON, false);
            })};
}
const int kQuitCode = 7;   // what a quit step posts

// Drains every queued message so injected input is handled before the next step.
void PumpPending()
{
    MSG msg;
    while (::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE))
    {
        ::TranslateMessage(&msg);
        ::DispatchMessage(&msg);
    }
}
}

TEST(ControlCustomize, DraggingAnEdgeGivesTheControlItsWidth)
{
    struct
    {
        // ptStart is where the button goes down, in client coordinates; dx is the horizontal move;
        // bStarts and nWidth are the expected return and width; bQuit defaults to false, so only
        // one row sets it.
        const char* name;
        CPoint ptStart;
        int dx;
        WORD wEndKey;
        BOOL bStarts;
        int nWidth;
        bool bQuit = false;
    } cases[] = {
        {"right edge", CPoint(58, 10), 30, 0, TRUE, 80},
        {"left edge", CPoint(11, 10), 10, 0, TRUE, 40},
        {"no narrower than the minimum", CPoint(10, 10), 45, 0, TRUE, 20},
        {"escape cancels", CPoint(58, 10), 30, VK_ESCAPE, TRUE, 0},
        {"the application ending cancels", CPoint(58, 10), 30, 0, TRUE, 0, true},
        {"3 px from the left edge", CPoint(13, 10), 30, 0, FALSE, 0},
        {"3 px from the right edge", CPoint(57, 10), 30, 0, FALSE, 0},
        {"outside the control", CPoint(62, 10), 30, 0, FALSE, 0},
    };
    // The control spans x 10 to 60, width 50. Right edge at 58 plus 30 gives 80; left edge at 11
    // plus 10 gives 40; 10 plus 45 would leave 5 and is clamped to 20; Escape and quit leave width
    // 0; points 3 px inside an edge or outside the control start nothing.
    for (const auto& c : cases)
    {
        CZMRBarManager* pManager = new CZMRBarManager;
        pManager->SetCustomizeMode(pManager);
        CBarFixture bar;
        bar.m_pBar->SetBarManager(pManager);
        // A topmost, visible window at screen 100,100 that is then made foreground and focused, so
        // injected mouse input and typed keys reach it.
        ASSERT_TRUE(bar.m_pBar->CreateEx(WS_EX_TOPMOST, AfxRegisterWndClass(0), L"bar", WS_POPUP | WS_VISIBLE,
                                         CRect(100, 100, 400, 140), nullptr, 0));
        ::SetForegroundWindow(bar.m_pBar->GetSafeHwnd());
        ::SetFocus(bar.m_pBar->GetSafeHwnd());
        CResizableControl* pControl = new CResizableControl;
        bar.m_pBar->GetControls()->AddControl(pControl);
        pControl->SetRect(CRect(10, 5, 60, 27));

        CPoint ptStart = c.ptStart;
        // CTestInput works in screen coordinates, while BeginControlResize receives the client
        // point c.ptStart.
        bar.m_pBar->ClientToScreen(&ptStart);
        CTestInput::MoveTo(ptStart);
        // The button is pressed before BeginControlResize, which works on a drag already under
        // way.
        CTestInput::Button(VK_LBUTTON, true);
        PumpPending();

        // The script runs while BeginControlResize is inside its call, which is how the move, the
        // key and the release reach it.
        CInputScript script;
        script.Start(ResizeSteps(CPoint(ptStart.x + c.dx, ptStart.y), c.wEndKey, c.bQuit));
        EXPECT_EQ(pControl->BeginControlResize(c.ptStart), c.bStarts) << c.name;
        script.Stop();
        if (c.bQuit)
        {
            // The quit goes on to the loop outside, with its code.
            MSG msg = {};
            // The quit message is found in the queue after the call, carrying kQuitCode, for the
            // outer loop to handle.
            EXPECT_TRUE(::PeekMessage(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) << c.name;
            EXPECT_EQ(msg.wParam, WPARAM(kQuitCode)) << c.name;
        }
        // Released and drained in every row, even when the script already released the button, so
        // the next row starts clean.
        CTestInput::Button(VK_LBUTTON, false);
        PumpPending();

        EXPECT_EQ(pControl->GetWidth(), c.nWidth) << c.name;
        // Whatever happened, no window keeps the mouse capture.
        EXPECT_EQ(::GetCapture(), nullptr) << c.name;
        if (c.bStarts)
        {
            EXPECT_EQ(pManager->GetCustomizeSelection(), pControl) << c.name;
        }

        pManager->SetCustomizeMode(nullptr);
        bar.m_pBar->GetControls()->RemoveAll();
        bar.m_pBar->SetBarManager(nullptr);
        pManager->InternalRelease();
    }
}

// In customize mode the bar shows the resize cursor while the pointer rests
// on the edge zone of a control whose width may change.
TEST(ControlCustomize, TheEdgeOfAResizableControlShowsTheResizeCursor)
{
    // LoadCursor hands back the same shared handle for the same resource, so the bar's cursor can
    // be compared with this one by handle.
    const HCURSOR hResize = ::LoadCursorW(AfxGetResourceHandle(), MAKEINTRESOURCEW(9972));
    ASSERT_NE(hResize, nullptr);
    CZMRBarManager* pManager = new CZMRBarManager;
    CBarFixture bar;
    bar.m_pBar->SetBarManager(pManager);
    // The class cursor is the arrow, so a missing resize cursor shows up as a different handle.
    ASSERT_TRUE(bar.m_pBar->CreateEx(WS_EX_TOPMOST, AfxRegisterWndClass(0, ::LoadCursor(nullptr, IDC_ARROW)), L"bar",
                                     WS_POPUP | WS_VISIBLE, CRect(100, 100, 400, 140), nullptr, 0));
    CResizableControl* pResizable = new CResizableControl;
    bar.m_pBar->GetControls()->AddControl(pResizable);
    pResizable->SetRect(CRect(10, 5, 60, 27));
    // A control of fixed width at x 100 to 140; the point 101 on its left edge must not bring up
    // the resize cursor.
    CFixedControl* pFixed = bar.Add(40, 22);
    pFixed->SetRect(CRect(100, 5, 140, 27));

    struct
    {
        const char* name;
        BOOL bCustomize;
        CPoint pt;
        bool bResizeCursor;
    } const cases[] = {
        {"left edge", TRUE, CPoint(11, 10), true},
        {"right edge", TRUE, CPoint(58, 10), true},
        {"middle of the control", TRUE, CPoint(35, 10), false},
        {"edge of a control of fixed width", TRUE, CPoint(101, 10), false},
        {"left edge outside customize mode", FALSE, CPoint(11, 10), false},
    };
    for (const auto& c : cases)
    {
        pManager->SetCustomizeMode(c.bCustomize ? pManager : nullptr);
        CPoint ptScreen = c.pt;
        bar.m_pBar->ClientToScreen(&ptScreen);
        ASSERT_TRUE(CTestInput::MoveTo(ptScreen)) << c.name;
        PumpPending();
        ::SetCursor(nullptr);
        // WM_SETCURSOR is sent with HTCLIENT and WM_MOUSEMOVE, the way Windows sends it when the
        // pointer moves in the client area.
        bar.m_pBar->SendMessage(WM_SETCURSOR, WPARAM(bar.m_pBar->GetSafeHwnd()), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
        EXPECT_EQ(::GetCursor() == hResize, c.bResizeCursor) << c.name;
    }
    pManager->SetCustomizeMode(nullptr);
    bar.m_pBar->GetControls()->RemoveAll();
    bar.m_pBar->SetBarManager(nullptr);
    pManager->InternalRelease();
}

// ---------------------------------------------------------------- accessibility

TEST(ControlAccessibility, NameRoleStateLocationAndHitTest)
{
    CBarFixture bar;
    ASSERT_TRUE(bar.m_pBar->CreateEx(0, AfxRegisterWndClass(0), L"bar", WS_POPUP, CRect(100, 100, 300, 140), nullptr,
                                     0));
    CZMRControl* pControl = bar.Add(20, 20);
    // The accessible name drops the single '&' and turns "&&" into '&', keeping the shortcut after
    // the TAB: "Save & Exit\tCtrl+S".
    pControl->SetCaption(L"&Save && Exit\tCtrl+S");
    pControl->SetTooltip(L"Saves");
    pControl->SetDescription(L"Saves and exits");
    pControl->SetRect(CRect(10, 5, 40, 25));

    VARIANT self = {};
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    VARIANT other = self;
    other.lVal = 2;

    // The text one query answers for the control itself.
    auto text = [&](HRESULT (CZMRControl::*query)(VARIANT, BSTR*)) {
        BSTR bstr = nullptr;
        EXPECT_EQ((pControl->*query)(self, &bstr), S_OK);
        CString str(bstr ? bstr : L"");
        ::SysFreeString(bstr);
        return str;
    };
    EXPECT_STREQ(text(&CZMRControl::GetAccName), L"Save & Exit\tCtrl+S");
    // With caption and automatic shortcut both empty, the name falls back to the tooltip "Saves".
    pControl->SetCaption(L"");
    pControl->SetShortcutTextAuto(L"");
    EXPECT_STREQ(text(&CZMRControl::GetAccName), L"Saves");
    EXPECT_STREQ(text(&CZMRControl::GetAccDescription), L"Saves and exits");
    EXPECT_STREQ(text(&CZMRControl::GetAccDefaultAction), L"Click");
    BSTR bstr = nullptr;
    // Any child id other than CHILDID_SELF is refused with E_INVALIDARG.
    EXPECT_EQ(pControl->GetAccName(other, &bstr), E_INVALIDARG);

    VARIANT var = {};
    ASSERT_EQ(pControl->GetAccRole(self, &var), S_OK);
    EXPECT_EQ(var.lVal, ROLE_SYSTEM_PUSHBUTTON);
    // The role follows the bar's type: a push button on a normal bar, a menu item on a popup.
    bar.m_pBar->SetType(zmrBarTypePopup);
    ASSERT_EQ(pControl->GetAccRole(self, &var), S_OK);
    EXPECT_EQ(var.lVal, ROLE_SYSTEM_MENUITEM);
    bar.m_pBar->SetType(zmrBarTypeNormal);

    pControl->SetEnabled(FALSE);
    pControl->SetChecked(TRUE);
    // Selection kind 2 together with the disabled and checked states gives the combined state bits
    // checked below.
    pControl->OnSelectionChange(2);
    ASSERT_EQ(pControl->GetAccState(self, &var), S_OK);
    const long lExpected = STATE_SYSTEM_FOCUSABLE | STATE_SYSTEM_FOCUSED | STATE_SYSTEM_SELECTED |
                           STATE_SYSTEM_HOTTRACKED | STATE_SYSTEM_UNAVAILABLE | STATE_SYSTEM_CHECKED |
                           STATE_SYSTEM_INVISIBLE;   // a plain bar does not count as shown
    EXPECT_EQ(var.lVal, lExpected);

    long x = 0, y = 0, cx = 0, cy = 0;
    ASSERT_EQ(pControl->AccLocation(&x, &y, &cx, &cy, self), S_OK);
    // Location is in screen coordinates: the client rectangle 10,5,40,25 shifted by the window
    // origin 100,100 gives 110,105 to 140,125.
    EXPECT_EQ(CRect(x, y, x + cx, y + cy), CRect(110, 105, 140, 125));
    // A hidden control still answers S_OK but with zero width.
    pControl->SetVisible(FALSE);
    ASSERT_EQ(pControl->AccLocation(&x, &y, &cx, &cy, self), S_OK);
    EXPECT_EQ(cx, 0);
    pControl->SetVisible(TRUE);

    struct
    {
        CPoint pt;
        HRESULT hr;
        VARTYPE vt;
    } hits[] = {{CPoint(115, 110), S_OK, VT_I4},
                {CPoint(250, 110), S_FALSE, VT_I4},
                {CPoint(50, 50), S_FALSE, VT_EMPTY}};
    for (const auto& h : hits)
    {
        EXPECT_EQ(pControl->AccHitTest(h.pt.x, h.pt.y, &var), h.hr) << h.pt.x;
        EXPECT_EQ(var.vt, h.vt) << h.pt.x;
    }

    IDispatch* pParent = nullptr;
    ASSERT_EQ(pControl->GetAccParent(&pParent), S_OK);
    // The parent is the bar's accessible interface; it is released afterwards because GetAccParent
    // returns it with a reference taken, as COM getters do.
    EXPECT_EQ(pParent, static_cast<IDispatch*>(bar.m_pBar->GetAccessibleInterface()));
    pParent->Release();
    long nChildren = -1;
    EXPECT_EQ(pControl->GetAccChildCount(&nChildren), S_OK);
    // A control reports no accessible children.
    EXPECT_EQ(nChildren, 0);
}
