// Saving and loading bars and their controls: round trips through the
// archive and a named store, the keys older states lack, the numbering of
// popup bars and their re-linking, the snapshot of the original controls and
// the tool bar taking a loaded state.
#include "CZMRBarManager.h"
#include "CZMRCommandBarAnimation.h"
#include "CZMRCommandBarList.h"
#include "CZMRControlAction.h"
#include "CZMRControlComboBox.h"
#include "CZMRControlComboBoxList.h"
#include "CZMRControlCustom.h"
#include "CZMRControlGallery.h"
#include "CZMRControlSelector.h"
#include "CZMRDialogBar.h"
#include "CZMRControlEdit.h"
#include "CZMRControlPopup.h"
#include "CZMRControls.h"
#include "CZMRIconHandle.h"
#include "CZMRImageManager.h"
#include "CZMREnumeratorScope.h"
#include "CZMRMenuBar.h"
#include "CZMRMenuBarMDIMenuInfo.h"
#include "CZMRMenuBarMDIMenus.h"
#include "CZMROriginalControls.h"
#include "CZMRPopupBar.h"
#include "CZMRPopupToolBar.h"
#include "CZMRPropExchangeArchive.h"
#include "CZMRSectionScope.h"
#include "CZMRToolBar.h"
#include "BarTestSupport.h"
#include "MemoryPropStore.h"
#include "tests/core/ArchiveStreams.h"
#include <gtest/gtest.h>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace
{
// What a saver does: numbers the bars, then stores each under its class.
void SaveBars(CZMRPropExchange* pPX, const std::vector<CZMRCommandBar*>& bars, ZMR_PROPEXCHANGE_PARAM* pParam)
{
    // The context reaches every object exchanged through pPX, so controls can see the manager and
    // whether the snapshot of original controls is wanted.
    pPX->m_pOwnerContext = pParam;
    CZMRCommandBarList list;
    // Popup bars are numbered from 100 upward, while tool bars keep their own ids.
    DWORD nBarId = 100;
    // Every bar is numbered before any of them is written, so each popup control stores an id its
    // bar already carries; the list ends up holding each reachable bar once, with the starting
    // bars first.
    for (CZMRCommandBar* pBar : bars)
        pBar->NumberBarsForSave(nBarId, &list, pParam);
    // Bars are written under the enumerator name "Bar", and the loader reads them back under the
    // same name.
    CZMREnumeratorScope enumerator(pPX->GetEnumerator(L"Bar"));
    // Passing the count makes the enumerator write it, so the loader knows how many sections
    // follow.
    POSITION pos = enumerator->GetPosition(DWORD(list.GetCount()));
    for (int i = 0; i < list.GetCount(); i++)
    {
        CZMRSectionScope section(enumerator->GetNext(pos));
        CObject* pObject = list.GetAt(i);
        // The class is written ahead of the bar's properties, so the loader can create an object
        // of the same class before reading them.
        ASSERT_TRUE(section->ExchangeCreatedObject(&pObject, RUNTIME_CLASS(CZMRCommandBar)));
        list.GetAt(i)->DoPropExchange(section);
    }
}

// What a loader does: creates and loads each bar, then re-links them all.
void LoadBars(CZMRPropExchange* pPX, CZMRCommandBarList& loaded, ZMR_PROPEXCHANGE_PARAM* pParam)
{
    pPX->m_pOwnerContext = pParam;
    CZMREnumeratorScope enumerator(pPX->GetEnumerator(L"Bar"));
    // Without a count, the enumerator reads the one the saver wrote; pos becomes null after the
    // last section.
    POSITION pos = enumerator->GetPosition();
    while (pos)
    {
        CZMRSectionScope section(enumerator->GetNext(pos));
        CObject* pObject = nullptr;
        // Creates an object of the stored class, which must derive from CZMRCommandBar, and fails
        // otherwise.
        ASSERT_TRUE(section->ExchangeCreatedObject(&pObject, RUNTIME_CLASS(CZMRCommandBar)));
        auto* pBar = static_cast<CZMRCommandBar*>(pObject);
        pBar->DoPropExchange(section);
        loaded.Add(pBar);
        // The list keeps the bar; the reference from its creation is released once the bar has
        // been added.
        pBar->InternalRelease();
    }
    // Re-linking waits until every bar is loaded, so a popup can find a bar that was saved after
    // its own.
    for (int i = 0; i < loaded.GetCount(); i++)
        loaded.GetAt(i)->RelinkBarsAfterLoad(&loaded);
}

// The two stores a state goes through.
enum EStore
{
    storeArchive,
    storeNamed
};

// Saves the bars and loads them back into loaded, either through CArchive bytes or through the
// named memory store, with the same param on both sides.
void RoundTrip(EStore store, const std::vector<CZMRCommandBar*>& bars, ZMR_PROPEXCHANGE_PARAM* pParam,
               CZMRCommandBarList& loaded)
{
    if (store == storeArchive)
    {
        // The archive path: one CArchive produces the bytes and a second reads them, so save and
        // load share nothing in memory.
        const ArchiveStreams::Bytes bytes = ArchiveStreams::Store([&](CArchive& ar) {
            CZMRPropExchangeArchive px(ar);
            SaveBars(&px, bars, pParam);
        });
        ArchiveStreams::Load(bytes, [&](CArchive& ar) {
            CZMRPropExchangeArchive px(ar);
            LoadBars(&px, loaded, pParam);
        });
        return;
    }
    // The named path: keys and values are kept in data, which the loader then reads.
    CMemoryPropStore::Data data;
    CMemoryPropStore saver(&data, FALSE, ZMR_PX_SCHEMA_CURRENT);
    SaveBars(&saver, bars, pParam);
    CMemoryPropStore loader(&data, TRUE, ZMR_PX_SCHEMA_CURRENT);
    LoadBars(&loader, loaded, pParam);
}

// A popup control of the collection that opens the bar.
CZMRControlPopup* AddPopup(CZMRCommandBar* pBar, int nId, CZMRCommandBar* pPopupBar)
{
    // AddControl returns the control it added, cast back here to the popup type.
    auto* pPopup = static_cast<CZMRControlPopup*>(pBar->GetControls()->AddControl(new CZMRControlPopup, nId));
    pPopup->SetCommandBar(pPopupBar);
    return pPopup;
}

// A tool bar with one popup control whose bar has id 55, saved alone,
// without that bar.
void SaveToolBarWithPopupTo55(CMemoryPropStore::Data& data)
{
    CZMRToolBar toolBar;
    // Created through its runtime class; this reference is released once the popup control holds
    // the bar.
    CZMRPopupBar* pPopupBar = static_cast<CZMRPopupBar*>(RUNTIME_CLASS(CZMRPopupBar)->CreateObject());
    pPopupBar->SetBarID(55);
    AddPopup(&toolBar, 1, pPopupBar);
    pPopupBar->InternalRelease();
    CMemoryPropStore store(&data, FALSE, ZMR_PX_SCHEMA_CURRENT);
    // Only the tool bar is exchanged, so the popup control writes id 55 while no bar with that id
    // is stored.
    toolBar.DoPropExchange(&store);
}

// Loads that tool bar; its popup control.
CZMRControlPopup* LoadToolBarWithPopup(CMemoryPropStore::Data& data, CZMRToolBar& loaded)
{
    CMemoryPropStore store(&data, TRUE, ZMR_PX_SCHEMA_CURRENT);
    loaded.DoPropExchange(&store);
    // The first control is the popup that was added with id 1.
    return static_cast<CZMRControlPopup*>(loaded.GetControl(0));
}

std::vector<int> Ids(CZMRControls* pControls)
{
    std::vector<int> ids;
    for (int i = 0; i < pControls->GetCount(); i++)
        ids.push_back(pControls->GetAt(i)->GetID());
    return ids;
}

} // namespace

// ---------------------------------------------------------------- round trips

TEST(StatePersistence, BarsPopupsAndControlsComeBackThroughEitherStore)
{
    for (EStore store : {storeArchive, storeNamed})
    {
        SCOPED_TRACE(store == storeArchive ? "archive" : "named store");
        CZMRBarManager* pManager = new CZMRBarManager;
        // The action for id 10 exists before loading, so the loaded control with id 10 is expected
        // to pick up this same object.
        CZMRControlAction* pAction = pManager->GetAction(10);

        CZMRToolBar toolBar;
        toolBar.SetBarID(200);
        toolBar.SetTitle(L"Standard");
        toolBar.SetCloseable(FALSE);
        toolBar.SetContextMenuPresent(FALSE);
        toolBar.SetIconSize(CSize(24, 24));
        toolBar.SetDefaultButtonStyle(zmrButtonCaption);
        toolBar.SetShowTextBelowIcons(1);
        toolBar.GetAnimation()->SetEnabled(TRUE);
        CZMRControl* pOpen = toolBar.GetControls()->Add(zmrControlButton, 10);
        pOpen->SetCaption(L"&Open");
        pOpen->SetBeginGroup(TRUE);
        pOpen->SetTag(7);
        pOpen->SetHelpId(5);
        pOpen->SetWidth(40);
        pOpen->SetKeyboardTip(L"O");
        pOpen->SetIconSize(CSize(32, 32));
        pOpen->SetCustomStyle(zmrButtonIcon);
        // One assigned document template; the excluded map stays empty, and the load checks that
        // too.
        pOpen->GetAssignedDocTemplates().SetAt(3, TRUE);

        // Two levels of popups; the bars are numbered by the save.
        CZMRPopupBar* pMore = static_cast<CZMRPopupBar*>(RUNTIME_CLASS(CZMRPopupBar)->CreateObject());
        pMore->SetTitle(L"More");
        pMore->SetType(zmrBarTypeNormal);   // shown as a bar of its own: its borders are its own
        pMore->SetBarStyle(0);
        pMore->SetPopupBorders(CRect(1, 1, 1, 1));
        CZMRPopupBar* pNested = static_cast<CZMRPopupBar*>(RUNTIME_CLASS(CZMRPopupBar)->CreateObject());
        pNested->SetContextMenu(TRUE);
        pNested->GetControls()->Add(zmrControlButton, 23);
        pMore->GetControls()->Add(zmrControlButton, 21);
        AddPopup(pMore, 22, pNested);
        AddPopup(&toolBar, 20, pMore)->SetCaption(L"More");
        toolBar.GetControls()->Add(zmrControlButton, 30, L"", -1, TRUE);   // temporary: never saved

        // FALSE: the snapshot of original controls is not saved.
        ZMR_PROPEXCHANGE_PARAM param = {pManager, FALSE};
        CZMRCommandBarList loaded;
        // Worked: numbering meets More first and its nested bar second, so they get 100 and 101,
        // while the tool bar keeps 200.
        RoundTrip(store, {&toolBar}, &param, loaded);
        EXPECT_EQ(pMore->GetBarID(), 100);
        EXPECT_EQ(pNested->GetBarID(), 101);

        // Three bars come back: the tool bar, More and the nested bar; the temporary button 30 is
        // not among the tool bar's controls.
        ASSERT_EQ(loaded.GetCount(), 3);
        auto* pToolBar = DYNAMIC_DOWNCAST(CZMRToolBar, loaded.GetAt(0));
        ASSERT_NE(pToolBar, nullptr);
        EXPECT_EQ(pToolBar->GetBarID(), 200);
        EXPECT_EQ(pToolBar->GetTitle(), CString(L"Standard"));
        EXPECT_FALSE(pToolBar->IsCloseable());
        EXPECT_FALSE(pToolBar->IsContextMenuPresent());
        EXPECT_EQ(pToolBar->GetIconSize(), CSize(24, 24));
        EXPECT_EQ(pToolBar->GetDefaultButtonStyle(), zmrButtonCaption);
        EXPECT_EQ(pToolBar->GetShowTextBelowIcons(), 1);
        EXPECT_TRUE(pToolBar->IsAnimationEnabled());
        EXPECT_EQ(pToolBar->GetBarManager(), pManager) << "the manager of the saver's record";

        ASSERT_EQ(Ids(pToolBar->GetControls()), std::vector<int>({10, 20}));
        CZMRControl* pLoadedOpen = pToolBar->GetControl(0);
        // The loaded control's parent is the loaded tool bar, not the one it was saved from.
        EXPECT_EQ(pLoadedOpen->GetParent(), pToolBar);
        EXPECT_EQ(pLoadedOpen->GetAction(), pAction);
        EXPECT_EQ(pLoadedOpen->GetCaption(), CString(L"&Open"));
        EXPECT_TRUE(pLoadedOpen->GetBeginGroup());
        EXPECT_EQ(pLoadedOpen->GetTag(), DWORD_PTR(7));
        EXPECT_EQ(pLoadedOpen->GetHelpId(), 5);
        EXPECT_EQ(pLoadedOpen->GetWidth(), 40);
        EXPECT_EQ(pLoadedOpen->GetKeyboardTip(), CString(L"O"));
        EXPECT_EQ(pLoadedOpen->GetCustomStyle(), zmrButtonIcon);
        BOOL bAssigned = FALSE;
        EXPECT_TRUE(pLoadedOpen->GetAssignedDocTemplates().Lookup(3, bAssigned));
        EXPECT_TRUE(pLoadedOpen->GetExcludedDocTemplates().IsEmpty());

        // The popups found their loaded bars again.
        auto* pLoadedPopup = DYNAMIC_DOWNCAST(CZMRControlPopup, pToolBar->GetControl(1));
        ASSERT_NE(pLoadedPopup, nullptr);
        // After re-linking, the saved id has been used up and reads 0; before re-linking, a loaded
        // popup reports its stored id, as the test with id 55 shows.
        EXPECT_EQ(pLoadedPopup->GetSavedBarId(), 0);
        auto* pLoadedMore = DYNAMIC_DOWNCAST(CZMRPopupBar, pLoadedPopup->GetCommandBar());
        ASSERT_NE(pLoadedMore, nullptr);
        // FindBar looks a bar up by id in the loaded list; 100 is the id the save assigned to
        // More.
        EXPECT_EQ(pLoadedMore, loaded.FindBar(100));
        EXPECT_EQ(pLoadedMore->GetTitle(), CString(L"More"));
        EXPECT_EQ(pLoadedMore->GetType(), zmrBarTypeNormal);
        EXPECT_EQ(pLoadedMore->GetBorders(), CRect(1, 1, 1, 1));
        // SetBarStyle(0) before saving means the loaded bar shows no gripper.
        EXPECT_FALSE(pLoadedMore->IsGripperShown());
        ASSERT_EQ(Ids(pLoadedMore->GetControls()), std::vector<int>({21, 22}));
        CZMRCommandBar* pLoadedNested = pLoadedMore->GetControl(1)->GetCommandBar();
        ASSERT_NE(pLoadedNested, nullptr);
        EXPECT_EQ(pLoadedNested, loaded.FindBar(101));
        EXPECT_TRUE(static_cast<CZMRPopupBar*>(pLoadedNested)->IsContextMenu());
        EXPECT_EQ(Ids(pLoadedNested->GetControls()), std::vector<int>({23}));

        // The loaded bars are removed before the manager is deleted, since they point back to it.
        pMore->InternalRelease();
        pNested->InternalRelease();
        loaded.RemoveAll();
        delete pManager;
    }
}

TEST(StatePersistence, EditsAndComboBoxesComeBackWithTheirFieldsAndTheListsItems)
{
    for (EStore store : {storeArchive, storeNamed})
    {
        SCOPED_TRACE(store == storeArchive ? "archive" : "named store");
        CZMRBarManager* pManager = new CZMRBarManager;
        CZMRToolBar toolBar;
        toolBar.SetBarID(200);
        // Adding by control type creates the matching class, which is cast here to reach the
        // edit's own setters.
        auto* pEdit = static_cast<CZMRControlEdit*>(toolBar.GetControls()->Add(zmrControlEdit, 40));
        pEdit->SetWidth(120);
        pEdit->ShowLabel(TRUE);
        pEdit->SetReadOnly(TRUE);
        pEdit->SetEditHint(L"Size");
        pEdit->SetEditStyle(ES_NUMBER);
        pEdit->SetShowSpinButtons(TRUE);
        auto* pCombo = static_cast<CZMRControlComboBox*>(toolBar.GetControls()->Add(zmrControlComboBox, 41));
        pCombo->SetWidth(150);
        pCombo->SetDropDownMode(TRUE);
        pCombo->SetComboStyle(1);
        pCombo->SetAutoComplete(TRUE);
        pCombo->SetEditHint(L"Find");
        pCombo->SetEditIconId(7);
        pCombo->SetDropDownItemCount(5);
        // The combo box's drop-down list is its command bar, and it is saved as a bar of its own.
        auto* pList = static_cast<CZMRControlComboBoxList*>(pCombo->GetCommandBar());
        pList->SetListIconId(9);
        pList->SetMRUWidth(180);
        // Two items; the load checks the second item's text and uses the first one for selection.
        for (LPCTSTR lpszItem : {L"one", L"two"})
            pList->AddString(lpszItem);

        ZMR_PROPEXCHANGE_PARAM param = {pManager, FALSE};
        CZMRCommandBarList loaded;
        RoundTrip(store, {&toolBar}, &param, loaded);
        ASSERT_EQ(loaded.GetCount(), 2) << "the tool bar and the combo box's list";
        auto* pToolBar = DYNAMIC_DOWNCAST(CZMRToolBar, loaded.GetAt(0));
        ASSERT_NE(pToolBar, nullptr);
        ASSERT_EQ(Ids(pToolBar->GetControls()), std::vector<int>({40, 41}));

        auto* pLoadedEdit = DYNAMIC_DOWNCAST(CZMRControlEdit, pToolBar->GetControl(0));
        ASSERT_NE(pLoadedEdit, nullptr);
        EXPECT_EQ(pLoadedEdit->GetWidth(), 120);
        EXPECT_TRUE(pLoadedEdit->HasLabel());
        EXPECT_TRUE(pLoadedEdit->IsReadOnly());
        EXPECT_EQ(pLoadedEdit->GetEditHint(), CString(L"Size"));
        EXPECT_EQ(pLoadedEdit->GetEditStyle(), DWORD(ES_NUMBER));
        EXPECT_TRUE(pLoadedEdit->IsSpinButtonsVisible());

        auto* pLoadedCombo = DYNAMIC_DOWNCAST(CZMRControlComboBox, pToolBar->GetControl(1));
        ASSERT_NE(pLoadedCombo, nullptr);
        EXPECT_EQ(pLoadedCombo->GetWidth(), 150);
        EXPECT_TRUE(pLoadedCombo->GetDropDownMode());
        EXPECT_NE(pLoadedCombo->GetEditCtrl(), nullptr) << "drop-down mode is applied after loading";
        EXPECT_EQ(pLoadedCombo->GetComboStyle(), 1);
        EXPECT_TRUE(pLoadedCombo->GetAutoComplete());
        EXPECT_EQ(pLoadedCombo->GetEditHint(), CString(L"Find"));
        EXPECT_EQ(pLoadedCombo->GetEditIconId(), 7);
        EXPECT_EQ(pLoadedCombo->GetDropDownItemCount(), 5);
        auto* pLoadedList = DYNAMIC_DOWNCAST(CZMRControlComboBoxList, pLoadedCombo->GetCommandBar());
        ASSERT_NE(pLoadedList, nullptr);
        EXPECT_EQ(pLoadedList, loaded.FindBar(100)) << "the list saved as a bar of its own, found again";
        EXPECT_EQ(pLoadedList->GetListIconId(), 9);
        EXPECT_EQ(pLoadedList->GetMRUWidth(), 180);
        ASSERT_EQ(pLoadedList->GetCount(), 2);
        CString strItem;
        pLoadedList->GetText(1, strItem);
        EXPECT_EQ(strItem, CString(L"two"));
        // Selecting the first item puts its text into the edit part, which shows the loaded combo
        // box works through the loaded list.
        pLoadedCombo->SetCurSel(0);
        EXPECT_EQ(pLoadedCombo->GetEditText(), CString(L"one")) << "the loaded list serves the combo box";

        loaded.RemoveAll();
        delete pManager;
    }
}

TEST(StatePersistence, KeysGoInTheOrderOlderReadersExpect)
{
    CZMRMenuBar menuBar;
    CZMRControl* pButton = menuBar.GetControls()->Add(zmrControlButton, 10);
    // A non-empty excluded map, so its key shows up in the write order while the empty assigned
    // map is left out.
    pButton->GetExcludedDocTemplates().SetAt(4, TRUE);
    CMemoryPropStore::Data data;
    // The memory store appends each key to data.order as it is written, so the list below is the
    // exact order of writing.
    CMemoryPropStore store(&data, FALSE, ZMR_PX_SCHEMA_CURRENT);
    menuBar.DoPropExchange(&store);

    const std::vector<std::wstring> expected = {
        L"Type", L"Position", L"BarID", L"Flags", L"Style", L"Title", L"Customizable", L"MRUWidth", L"IconSize",
        L"ButtonSize", L"ShowTextBelowIcons", L"EnableAnimation", L"DefaultButtonStyle",
        L"Controls/Count", L"Controls/Control0/Class", L"Controls/Control0/Type", L"Controls/Control0/Id",
        L"Controls/Control0/IconId", L"Controls/Control0/BeginGroup", L"Controls/Control0/Tag",
        L"Controls/Control0/Flags", L"Controls/Control0/HideFlags", L"Controls/Control0/Caption",
        L"Controls/Control0/ShortcutText", L"Controls/Control0/TooltipText", L"Controls/Control0/DescriptionText",
        L"Controls/Control0/Parameter", L"Controls/Control0/CustomIconId", L"Controls/Control0/CustomCaption",
        L"Controls/Control0/Category",
        // A named store leaves the empty assigned map out.
        L"Controls/Control0/DocTemplatesExcluded", L"Controls/Control0/DefaultItem",
        L"Controls/Control0/CloseSubMenuOnClick", L"Controls/Control0/CustomStyle", L"Controls/Control0/HelpId",
        L"Controls/Control0/Style", L"Controls/Control0/Width", L"Controls/Control0/Height",
        L"Controls/Control0/ExecuteOnPressInterval", L"Controls/Control0/ShortcutTextAuto",
        L"Controls/Control0/KeyboardTip", L"Controls/Control0/IconSize", L"Controls/OriginalControls",
        L"Controls/CustomizedControls", L"BuiltIn", L"TearOff", L"Closeable", L"ContextMenuPresent",
        L"CustomizeDialogPresent", L"ResourceId", L"Count"};
    EXPECT_EQ(data.order, expected);
}

TEST(StatePersistence, AControlsOwnPictureTravelsWithIt)
{
    // Saved from one manager's images, loaded into another's.
    CZMRBarManager* pSaver = new CZMRBarManager;
    CZMRBarManager* pLoader = new CZMRBarManager;
    // Each manager gets an image manager of its own; the creation reference is released once the
    // manager holds it.
    for (CZMRBarManager* pManager : {pSaver, pLoader})
    {
        CZMRImageManager* pImages = new CZMRImageManager;
        pManager->SetImageManager(pImages);
        pImages->InternalRelease();
    }
    CZMRIconHandle handle;
    handle.SetIcon(::LoadIcon(nullptr, IDI_APPLICATION));
    // Only the saver's images hold picture 5000, so the loader can get it only from the stream.
    ASSERT_TRUE(pSaver->GetImageManager()->SetIcon(handle, 5000, 16, 16, ZMR_ICONSTATE_NORMAL));

    CZMRControl* pControl = new CZMRControlButton;
    pControl->SetCustomIconId(5000);
    pControl->SetHelpId(9);   // a key after the picture
    const ArchiveStreams::Bytes bytes = ArchiveStreams::Store([&](CArchive& ar) {
        CZMRPropExchangeArchive px(ar);
        ZMR_PROPEXCHANGE_PARAM param = {pSaver, FALSE};
        px.m_pOwnerContext = &param;
        // The owner context is set before the exchange, so the control can reach the saver's
        // images while it is written.
        pControl->DoPropExchange(&px);
    });
    pControl->InternalRelease();

    CZMRControl* pLoaded = new CZMRControlButton;
    ArchiveStreams::Load(bytes, [&](CArchive& ar) {
        CZMRPropExchangeArchive px(ar);
        ZMR_PROPEXCHANGE_PARAM param = {pLoader, FALSE};
        px.m_pOwnerContext = &param;
        pLoaded->DoPropExchange(&px);
    });
    EXPECT_EQ(pLoaded->GetCustomIconId(), 5000);
    // Asked for at 16 pixels, the size the icon was registered with.
    EXPECT_NE(pLoader->GetImageManager()->GetImage(5000, 16), nullptr);
    EXPECT_EQ(pLoaded->GetHelpId(), 9) << "the values after the picture stay in step";
    pLoaded->InternalRelease();
    delete pSaver;
    delete pLoader;
}

// ---------------------------------------------------------------- older states

TEST(StatePersistence, OlderSchemasLeaveTheirMissingKeysAtDefaults)
{
    // Everything saved with the current schema; read back as older states.
    CZMRToolBar toolBar;
    toolBar.SetIconSize(CSize(24, 24));
    CZMRControl* pButton = toolBar.GetControls()->Add(zmrControlButton, 10);
    pButton->SetCategory(L"File");
    pButton->SetHelpId(5);
    pButton->SetWidth(40);
    pButton->SetCustomStyle(0);
    pButton->SetStyle(zmrButtonCaption);
    pButton->SetKeyboardTip(L"K");
    pButton->SetIconSize(CSize(32, 32));
    pButton->SetCloseSubMenuOnClick(FALSE);
    CZMRControlPopup* pPopup = AddPopup(&toolBar, 20, nullptr);
    pPopup->SetStyle(zmrButtonIcon);
    // A popup bar with non-default style, context-menu and shadow values, saved in a section of
    // its own.
    CZMRPopupBar* pPopupBar = static_cast<CZMRPopupBar*>(RUNTIME_CLASS(CZMRPopupBar)->CreateObject());
    pPopupBar->SetBarStyle(0);
    pPopupBar->SetContextMenu(TRUE);
    pPopupBar->SetShowShadow(FALSE);
    CMemoryPropStore::Data data;
    {
        // Both sections are written with the current schema; each case below reads the same data
        // as an older state, so keys added after that schema are not read and keep their defaults.
        CMemoryPropStore store(&data, FALSE, ZMR_PX_SCHEMA_CURRENT);
        CZMRSectionScope toolBarSection(store.GetSection(L"ToolBar"));
        toolBar.DoPropExchange(toolBarSection);
        CZMRSectionScope popupSection(store.GetSection(L"Popup"));
        pPopupBar->DoPropExchange(popupSection);
    }
    pPopupBar->InternalRelease();

    struct Case
    {
        int nSchema;
        CSize szBarIcons;
        const wchar_t* pszCategory;
        BOOL bCloseSubMenuOnClick;
        int nCustomStyle;
        int nHelpId;
        int nButtonStyle;
        int nPopupStyle;
        int nWidth;
        const wchar_t* pszKeyboardTip;
        CSize szIcon;
        BOOL bShadow;
        BOOL bGripper;
        BOOL bContextMenu;
    };
    // A control without icon size of its own shows its bar's, and a bar
    // without one (and without manager) 16 by 16. A custom style of 0 is
    // the automatic style, in force over "Style".
    const int nAuto = zmrButtonAutomatic;
    const int nCaption = zmrButtonCaption;
    const int nIcon = zmrButtonIcon;
    const CSize sz16(16, 16), sz24(24, 24), sz32(32, 32);
    // Worked from the rows: a value matches what was saved from the schema where its key appears,
    // such as the category and shadow from 4, the help id and close-on-click from 17, the width
    // and context menu from 19, the keyboard tip and gripper from 25, and the control's own 32 by
    // 32 icon size only at the current schema.
    const Case cases[] = {
        {1, sz16, L"", TRUE, -1, 0, nCaption, nAuto, 0, L"", sz16, TRUE, TRUE, FALSE},
        {4, sz24, L"File", TRUE, -1, 0, nCaption, nAuto, 0, L"", sz24, FALSE, TRUE, FALSE},
        // Buttons and popups kept their style in "Style"; a custom style of 0 meant none.
        {17, sz24, L"File", FALSE, -1, 5, nCaption, nIcon, 0, L"", sz24, FALSE, TRUE, FALSE},
        {18, sz24, L"File", FALSE, 0, 5, nAuto, nIcon, 0, L"", sz24, FALSE, TRUE, FALSE},
        // Popups of schema 19 still get the icon column.
        {19, sz24, L"File", FALSE, 0, 5, nAuto, nIcon, 40, L"", sz24, FALSE, TRUE, TRUE},
        {25, sz24, L"File", FALSE, 0, 5, nAuto, nIcon, 40, L"K", sz24, FALSE, FALSE, TRUE},
        {ZMR_PX_SCHEMA_CURRENT, sz24, L"File", FALSE, 0, 5, nAuto, nIcon, 40, L"K", sz32, FALSE, FALSE, TRUE},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.nSchema);
        // Reads the data written above with the case's schema number.
        CMemoryPropStore store(&data, TRUE, c.nSchema);
        CZMRToolBar loadedBar;
        CZMRSectionScope toolBarSection(store.GetSection(L"ToolBar"));
        loadedBar.DoPropExchange(toolBarSection);
        EXPECT_EQ(loadedBar.GetIconSize(), c.szBarIcons);
        ASSERT_EQ(loadedBar.GetControlCount(), 2);
        CZMRControl* pLoaded = loadedBar.GetControl(0);
        EXPECT_EQ(pLoaded->GetCategory(), CString(c.pszCategory));
        EXPECT_EQ(pLoaded->GetCloseSubMenuOnClick(), c.bCloseSubMenuOnClick);
        EXPECT_EQ(pLoaded->GetCustomStyle(), c.nCustomStyle);
        EXPECT_EQ(pLoaded->GetHelpId(), c.nHelpId);
        EXPECT_EQ(pLoaded->GetStyle(), c.nButtonStyle);
        EXPECT_EQ(pLoaded->GetWidth(), c.nWidth);
        EXPECT_EQ(pLoaded->GetKeyboardTip(), CString(c.pszKeyboardTip));
        EXPECT_EQ(pLoaded->GetIconSize(), c.szIcon);
        EXPECT_EQ(loadedBar.GetControl(1)->GetStyle(), c.nPopupStyle);

        // A fresh popup bar is created through its runtime class for each schema, so no value
        // carries over between cases.
        CZMRPopupBar* pLoadedPopup = static_cast<CZMRPopupBar*>(RUNTIME_CLASS(CZMRPopupBar)->CreateObject());
        CZMRSectionScope popupSection(store.GetSection(L"Popup"));
        pLoadedPopup->DoPropExchange(popupSection);
        EXPECT_EQ(pLoadedPopup->GetShowShadow(), c.bShadow);
        EXPECT_EQ(pLoadedPopup->IsGripperShown(), c.bGripper);
        EXPECT_EQ(pLoadedPopup->IsContextMenu(), c.bContextMenu);
        pLoadedPopup->InternalRelease();
    }
}

TEST(StatePersistence, AMenuBarOfAnOldStateCannotBeClosed)
{
    for (int nSchema : {16, 17})
    {
        CMemoryPropStore::Data data;   // empty: every key takes its default
        CMemoryPropStore store(&data, TRUE, nSchema);
        CZMRMenuBar menuBar;
        // The first load from nothing leaves the type at its default.
        menuBar.DoPropExchange(&store);
        EXPECT_EQ(menuBar.GetType(), zmrBarTypeNormal) << "the default type";
        menuBar.SetType(zmrBarTypeMenuBar);
        menuBar.DoPropExchange(&store);
        EXPECT_TRUE(menuBar.IsCloseable()) << nSchema << ": the type is read before the rule applies";
    }
    CMemoryPropStore::Data data;
    {
        // Saved under the current schema as a menu bar that can be closed.
        CZMRMenuBar saved;
        saved.SetType(zmrBarTypeMenuBar);
        saved.SetCloseable(TRUE);
        CMemoryPropStore store(&data, FALSE, ZMR_PX_SCHEMA_CURRENT);
        saved.DoPropExchange(&store);
    }
    for (int nSchema : {16, 17})
    {
        CMemoryPropStore store(&data, TRUE, nSchema);
        CZMRMenuBar menuBar;
        menuBar.DoPropExchange(&store);
        // Worked: the same saved menu bar, closeable when written, loads at schema 16 as not
        // closeable and at 17 as closeable.
        EXPECT_EQ(menuBar.IsCloseable(), nSchema > 16) << nSchema;
    }
}

// ---------------------------------------------------------------- numbering and re-linking

TEST(StatePersistence, NumberingVisitsEachBarOnceAndToolBarsKeepTheirIds)
{
    CZMRToolBar toolBar;
    toolBar.SetBarID(300);
    CZMRPopupBar* pShared = static_cast<CZMRPopupBar*>(RUNTIME_CLASS(CZMRPopupBar)->CreateObject());
    CZMRPopupBar* pFar = static_cast<CZMRPopupBar*>(RUNTIME_CLASS(CZMRPopupBar)->CreateObject());
    pFar->SetBarID(0x1000000);   // outside the saved range: renumbered
    CZMRToolBar* pTornOff = static_cast<CZMRToolBar*>(RUNTIME_CLASS(CZMRToolBar)->CreateObject());
    AddPopup(&toolBar, 1, pShared);
    AddPopup(&toolBar, 2, pShared);
    AddPopup(&toolBar, 3, pFar);
    AddPopup(pFar, 4, pTornOff);
    AddPopup(pShared, 5, &toolBar);   // a loop back to the first bar
    CZMRPopupBar* pTemporaryBar = static_cast<CZMRPopupBar*>(RUNTIME_CLASS(CZMRPopupBar)->CreateObject());
    AddPopup(&toolBar, 6, pTemporaryBar)->SetTemporary(TRUE);

    DWORD nBarId = 100;
    {
        CZMRCommandBarList list;
        // Worked: the walk meets the tool bar, then the shared bar (once, although two popups open
        // it), the far bar through popup 3 and the torn-off tool bar through the far bar; the loop
        // back and the temporary popup add nothing.
        toolBar.NumberBarsForSave(nBarId, &list, nullptr);
        ASSERT_EQ(list.GetCount(), 4);
        EXPECT_EQ(list.GetAt(0), &toolBar);
        EXPECT_EQ(list.GetAt(1), pShared);
        EXPECT_EQ(list.GetAt(2), pFar);
        EXPECT_EQ(list.GetAt(3), pTornOff);
    }
    // Only popup bars receive new ids: 100 for the shared bar and 101 for the far one; the counter
    // ends at 102, one past the last id given out.
    EXPECT_EQ(toolBar.GetBarID(), 300);
    EXPECT_EQ(pShared->GetBarID(), 100);
    EXPECT_EQ(pFar->GetBarID(), 101);
    EXPECT_EQ(pTornOff->GetBarID(), 0) << "tool bars keep their ids";
    EXPECT_EQ(pTemporaryBar->GetBarID(), 0) << "temporary controls are not saved";
    EXPECT_EQ(nBarId, DWORD(102));

    // A second save finds the bars numbered already.
    CZMRCommandBarList list;
    // Ids that are already inside the saved range are kept, so the counter does not move.
    toolBar.NumberBarsForSave(nBarId, &list, nullptr);
    EXPECT_EQ(nBarId, DWORD(102));
    EXPECT_EQ(pShared->GetBarID(), 100);
    EXPECT_EQ(pFar->GetBarID(), 101);

    // The snapshot's popups (with bars of their own) are numbered only when
    // the saver asks for it.
    CZMRPopupBar* pOriginalBar = static_cast<CZMRPopupBar*>(RUNTIME_CLASS(CZMRPopupBar)->CreateObject());
    // The live controls are replaced by a single popup, copied into the snapshot and then cleared,
    // so only the snapshot's popup still has a bar.
    toolBar.GetControls()->RemoveAll();
    AddPopup(&toolBar, 7, pOriginalBar);
    toolBar.GetControls()->CreateOriginalControls();
    toolBar.GetControls()->RemoveAll();
    CZMRCommandBar* pSnapshotBar = toolBar.GetControls()->GetOriginalControls()->GetAt(0)->GetCommandBar();
    ASSERT_NE(pSnapshotBar, nullptr);
    // With FALSE the walk skips the snapshot and lists only the tool bar; with TRUE it numbers the
    // snapshot's bar 102 and lists both.
    for (BOOL bOriginal : {FALSE, TRUE})
    {
        CZMRCommandBarList again;
        ZMR_PROPEXCHANGE_PARAM param = {nullptr, bOriginal};
        toolBar.NumberBarsForSave(nBarId, &again, &param);
        EXPECT_EQ(pSnapshotBar->GetBarID(), bOriginal ? 102 : 0);
        EXPECT_EQ(again.GetCount(), bOriginal ? 2 : 1);
    }

    list.RemoveAll();
    // The snapshot is dropped and the shared bar's controls are cleared, which removes the popup
    // that opens the stack tool bar, before the popup bars are released.
    toolBar.GetControls()->SetOriginalControls(nullptr);
    pShared->GetControls()->RemoveAll();
    for (CZMRCommandBar* pBar : {static_cast<CZMRCommandBar*>(pShared), static_cast<CZMRCommandBar*>(pFar),
                                 static_cast<CZMRCommandBar*>(pTornOff), static_cast<CZMRCommandBar*>(pTemporaryBar),
                                 static_cast<CZMRCommandBar*>(pOriginalBar)})
        pBar->InternalRelease();
}

TEST(StatePersistence, APopupWhoseBarWasNotLoadedKeepsNone)
{
    CMemoryPropStore::Data data;
    SaveToolBarWithPopupTo55(data);
    CZMRToolBar loaded;
    CZMRControlPopup* pPopup = LoadToolBarWithPopup(data, loaded);
    ASSERT_NE(pPopup, nullptr);
    // Before re-linking, the popup still holds the stored id 55 and has no bar.
    EXPECT_EQ(pPopup->GetSavedBarId(), 55);

    CZMRPopupBar* pOther = static_cast<CZMRPopupBar*>(RUNTIME_CLASS(CZMRPopupBar)->CreateObject());
    pOther->SetBarID(56);
    // The popup is pointed at another bar first, to show that re-linking clears it when no bar
    // with the saved id is in the list.
    pPopup->SetCommandBar(pOther);
    CZMRCommandBarList list;
    list.Add(pOther);
    pOther->InternalRelease();
    // Worked: the list holds only id 56 and nothing matches 55, so the bar is cleared and the
    // saved id is reset to 0.
    loaded.RelinkBarsAfterLoad(&list);
    EXPECT_EQ(pPopup->GetCommandBar(), nullptr);
    EXPECT_EQ(pPopup->GetSavedBarId(), 0);
}

TEST(StatePersistence, APopupIsNeverLinkedToItsOwnBarOrOneThatOpensIt)
{
    CMemoryPropStore::Data data;
    SaveToolBarWithPopupTo55(data);
    // A damaged state: id 55 is the tool bar itself, or a popup bar whose
    // own popup opens the tool bar. Either link would be a cycle.
    for (bool bOwnBar : {true, false})
    {
        SCOPED_TRACE(bOwnBar ? "its own bar" : "a bar that opens it");
        CZMRToolBar loaded;
        CZMRControlPopup* pPopup = LoadToolBarWithPopup(data, loaded);
        ASSERT_NE(pPopup, nullptr);
        ASSERT_EQ(pPopup->GetSavedBarId(), 55);
        {
            CZMRCommandBarList list;
            if (bOwnBar)
            {
                // The tool bar itself takes id 55 and goes into the list.
                loaded.SetBarID(55);
                list.Add(&loaded);
            }
            else
            {
                CZMRPopupBar* pOpener = static_cast<CZMRPopupBar*>(RUNTIME_CLASS(CZMRPopupBar)->CreateObject());
                pOpener->SetBarID(55);
                // A popup bar with id 55 whose own popup opens the loaded tool bar.
                AddPopup(pOpener, 2, &loaded);
                list.Add(pOpener);
                pOpener->InternalRelease();
            }
            // Worked: in both lists, 55 names a bar that is the tool bar or opens it, so the link
            // is refused, the bar is cleared and the saved id is reset.
            loaded.RelinkBarsAfterLoad(&list);
            EXPECT_EQ(pPopup->GetCommandBar(), nullptr);
            EXPECT_EQ(pPopup->GetSavedBarId(), 0);
        }
    }
}

// ---------------------------------------------------------------- the controls collection

TEST(StatePersistence, TheSnapshotTravelsOnlyWhenTheSaverAsks)
{
    for (BOOL bOriginal : {FALSE, TRUE})
    {
        CZMRToolBar toolBar;
        toolBar.SetBarID(1);
        toolBar.GetControls()->Add(zmrControlButton, 10);
        toolBar.GetControls()->Add(zmrControlButton, 11);
        toolBar.GetControls()->CreateOriginalControls();
        // Removing control 10 makes the live controls (11) differ from the snapshot (10, 11), so
        // the two can be told apart after loading.
        toolBar.GetControls()->RemoveAt(0);
        ZMR_PROPEXCHANGE_PARAM param = {nullptr, bOriginal};
        CZMRCommandBarList loaded;
        RoundTrip(storeArchive, {&toolBar}, &param, loaded);
        ASSERT_EQ(loaded.GetCount(), 1);
        CZMRControls* pControls = loaded.GetAt(0)->GetControls();
        EXPECT_EQ(Ids(pControls), std::vector<int>({11}));
        if (!bOriginal)
        {
            // When the snapshot is not in the state, the loaded controls have no snapshot at all.
            EXPECT_EQ(pControls->GetOriginalControls(), nullptr);
            continue;
        }
        ASSERT_NE(pControls->GetOriginalControls(), nullptr);
        EXPECT_EQ(Ids(pControls->GetOriginalControls()), std::vector<int>({10, 11}));
        // The loaded snapshot compares equal to the one it was saved from.
        EXPECT_TRUE(pControls->GetOriginalControls()->IsEqual(toolBar.GetControls()->GetOriginalControls()));
    }
}

TEST(StatePersistence, ASectionThatMakesNoControlStopsTheLoading)
{
    for (const wchar_t* pszClass : {L"CZMRToolBar", L"CNoSuchControl"})
    {
        CMemoryPropStore::Data data;
        CMemoryPropStore::Value count;
        int nCount = 1;
        // The count is stored as the raw four bytes of an int, the same form StoredInts reads
        // integers back from.
        count.raw.assign(reinterpret_cast<BYTE*>(&nCount), reinterpret_cast<BYTE*>(&nCount) + 4);
        data.values[L"Count"] = count;
        // Control0's class is either a bar class, which is not a control, or a name with no class
        // behind it.
        data.values[L"Control0/Class"].text = pszClass;
        CMemoryPropStore store(&data, TRUE, ZMR_PX_SCHEMA_CURRENT);
        CZMRControls* pControls = new CZMRControls;
        // The collection already holds a control before loading starts.
        pControls->Add(zmrControlButton, 1);
        bool bThrown = false;
        try
        {
            // Loading such a section throws a CArchiveException, which is freed with Delete, as
            // MFC's heap-allocated exceptions are.
            pControls->DoPropExchange(&store);
        }
        catch (CArchiveException* e)
        {
            bThrown = true;
            e->Delete();
        }
        EXPECT_TRUE(bThrown) << CStringA(pszClass).GetString();
        pControls->InternalRelease();
    }
}

// ---------------------------------------------------------------- a tool bar taking a loaded state

TEST(StatePersistence, AToolBarTakesALoadedStateUnlessTheProgramChangedIt)
{
    enum EShape
    {
        sameSnapshot,       // the program's bar is as it was when the state was saved
        noLoadedSnapshot,   // the state was saved without snapshot
        changedUntouched,   // the program changed the bar; the user had not
        changedCustomized,  // the program changed the bar; so had the user
    };
    struct Case
    {
        const char* what;
        EShape shape;
        BOOL bSilent;
        int nAnswer;
        bool bAsked;
        std::vector<int> ids;            // this bar's controls afterwards
        std::vector<int> originalIds;    // and its snapshot
    };
    // Worked: in every case the snapshot ends as the program's 1, 2, 3. The user's 2, 1 is taken
    // when the loaded snapshot matches the program's bar or was not saved; when the program
    // changed the bar and the user had customised it too, the prompt decides (yes takes the
    // program's bar), and silent takes the program's bar without asking.
    const Case cases[] = {
        {"same snapshot", sameSnapshot, FALSE, IDYES, false, {2, 1}, {1, 2, 3}},
        {"no loaded snapshot", noLoadedSnapshot, FALSE, IDYES, false, {2, 1}, {1, 2, 3}},
        {"changed, untouched", changedUntouched, FALSE, IDNO, false, {1, 2, 3}, {1, 2, 3}},
        {"changed, customised, silent", changedCustomized, TRUE, IDNO, false, {1, 2, 3}, {1, 2, 3}},
        {"changed, customised, take the program's", changedCustomized, FALSE, IDYES, true, {1, 2, 3}, {1, 2, 3}},
        {"changed, customised, keep the user's", changedCustomized, FALSE, IDNO, true, {2, 1}, {1, 2, 3}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Records each prompt and its type, and answers with m_nAnswer.
        CAnswerApp app;
        app.m_nAnswer = c.nAnswer;

        // The program's bar now: 1, 2, 3.
        CZMRToolBar toolBar;
        toolBar.SetTitle(L"Standard");
        for (int nId : {1, 2, 3})
            toolBar.GetControls()->Add(zmrControlButton, nId);
        // The snapshot of the program's bar as it is now.
        toolBar.GetControls()->CreateOriginalControls();

        // The loaded bar: saved when the program's bar was 1, 2 (or 1, 2, 3).
        CZMRToolBar loadedBar;
        std::vector<int> savedOriginal = {1, 2};
        if (c.shape == sameSnapshot)
            savedOriginal = {1, 2, 3};
        for (int nId : savedOriginal)
            loadedBar.GetControls()->Add(zmrControlButton, nId);
        if (c.shape != noLoadedSnapshot)
            loadedBar.GetControls()->CreateOriginalControls();
        // Every shape except the untouched one rearranges the loaded controls to 2, 1 after the
        // snapshot was taken, and that counts as the user's customisation.
        if (c.shape != changedUntouched)
        {
            loadedBar.GetControls()->RemoveAll();
            for (int nId : {2, 1})
                loadedBar.GetControls()->Add(zmrControlButton, nId);
        }

        // bSilent decides whether a conflict may be put to the user as a prompt.
        toolBar.ApplyLoadedState(&loadedBar, c.bSilent);
        EXPECT_EQ(Ids(toolBar.GetControls()), c.ids);
        ASSERT_NE(toolBar.GetControls()->GetOriginalControls(), nullptr);
        EXPECT_EQ(Ids(toolBar.GetControls()->GetOriginalControls()), c.originalIds);
        ASSERT_EQ(app.m_prompts.size(), c.bAsked ? 1u : 0u);
        if (c.bAsked)
        {
            // The prompt names the bar by its title in quotes and asks a yes-or-no question.
            EXPECT_NE(app.m_prompts[0].Find(L"'Standard'"), -1) << CStringA(app.m_prompts[0]).GetString();
            EXPECT_EQ(app.m_nType, UINT(MB_YESNO | MB_ICONQUESTION));
        }
    }
}

// ---------------------------------------------------------------- the menu bar's menus per document kind

TEST(StatePersistence, AMenuBarLoadsOneRecordPerMenuId)
{
    // Two sections of one id: the first counts, the second is read and dropped.
    CMemoryPropStore::Data data;
    {
        CMemoryPropStore store(&data, FALSE, ZMR_PX_SCHEMA_CURRENT);
        // Two record sections follow; both are written with id 7, one holding control 70 and the
        // other control 71.
        store.WriteCount(2);
        int nId = 0;
        for (int n = 0; n < 2; n++)
        {
            CString strSection;
            strSection.Format(L"MDIMenu%i", n);
            CZMRSectionScope section(store.GetSection(strSection));
            // Set before the exchange, so the write stores 7 rather than the default 0.
            nId = 7;
            PropExchangeInt(section, L"Id", &nId, 0);
            CZMRControls* pControls = new CZMRControls;
            pControls->Add(zmrControlButton, 70 + n);
            // Each section's controls are written right after its id.
            pControls->DoPropExchange(section);
            pControls->InternalRelease();
        }
    }
    for (int nSchema : {4, ZMR_PX_SCHEMA_CURRENT})
    {
        CMemoryPropStore store(&data, TRUE, nSchema);
        CZMRMenuBar menuBar;
        menuBar.DoPropExchange(&store);
        CZMRMenuBarMDIMenuInfo* pInfo = menuBar.GetMDIMenus()->Lookup(7);
        if (nSchema == 4)
        {
            EXPECT_EQ(menuBar.GetMDIMenus()->GetCount(), 0) << "older states had no such records";
            continue;
        }
        ASSERT_EQ(menuBar.GetMDIMenus()->GetCount(), 1);
        ASSERT_NE(pInfo, nullptr);
        // Only the first section's controls, 70, are kept for id 7.
        EXPECT_EQ(Ids(pInfo->GetControls()), std::vector<int>({70}));
    }
}

// ---------------------------------------------------------------- damaged states

namespace
{
// Every kind of control that stores a size of its own.
void AddSizedControls(CZMRCommandBar* pBar)
{
    // The indices match the damage keys below: Control0 is the button, 1 the edit, 2 the combo
    // box, 3 the selector, 4 the custom control and 5 the gallery.
    CZMRControls* pControls = pBar->GetControls();
    pControls->Add(zmrControlButton, 1);
    pControls->Add(zmrControlEdit, 2);
    pControls->Add(zmrControlComboBox, 3);
    pControls->AddControl(new CZMRControlSelector, 4);
    pControls->AddControl(new CZMRControlCustom, 5);
    pControls->AddControl(new CZMRControlGallery, 6);
}

std::vector<int> StoredInts(const CMemoryPropStore::Data& data, const std::wstring& key)
{
    const CMemoryPropStore::Value& value = data.values.at(key);
    // The raw bytes are read as ints; a trailing part shorter than an int is dropped.
    std::vector<int> ints(value.raw.size() / sizeof(int));
    std::memcpy(ints.data(), value.raw.data(), ints.size() * sizeof(int));
    return ints;
}
} // namespace

TEST(StatePersistence, SizesOutOfBoundsAreNotTakenByAnyKindOfBar)
{
    // Far out of bounds, as bytes gone astray give them.
    const int kWild = -570359808;
    struct CDamage
    {
        const wchar_t* key;
        std::vector<int> damaged;
    };
    const std::vector<CDamage> barDamage = {
        {L"Position", {57}},
        {L"MRUWidth", {kWild}},
        {L"IconSize", {100000, 16}},
        {L"ButtonSize", {-3, 24}},
        {L"Controls/Control0/Width", {kWild}},
        {L"Controls/Control0/Height", {1 << 30}},
        {L"Controls/Control0/IconSize", {16, 257}},
        {L"Controls/Control1/Width", {0x8000}},
        {L"Controls/Control2/Width", {kWild}},
        {L"Controls/Control3/ItemsCount", {100000, 4}},
        {L"Controls/Control3/ItemSize", {28, kWild}},
        {L"Controls/Control4/Borders", {0, -1, 0, 0}},
        {L"Controls/Control4/ControlSize", {kWild, 20}},
        {L"Controls/Control5/GalleryMargin", {2, 2, kWild, 2}},
    };
    const std::vector<CDamage> popupDamage = {
        {L"TearOffWidth", {-1}},
        {L"Borders", {2, 4, 2, 1 << 20}},
    };
    // The same damage is applied to five kinds of bar, each created through its runtime class.
    for (CRuntimeClass* pClass : {RUNTIME_CLASS(CZMRToolBar), RUNTIME_CLASS(CZMRMenuBar), RUNTIME_CLASS(CZMRDialogBar),
                                  RUNTIME_CLASS(CZMRPopupBar), RUNTIME_CLASS(CZMRPopupToolBar)})
    {
        SCOPED_TRACE(pClass->m_lpszClassName);
        // Popup bars are also damaged in their tear-off width and borders.
        const bool bPopup = pClass->IsDerivedFrom(RUNTIME_CLASS(CZMRPopupBar));
        auto make = [pClass] {
            auto* pBar = static_cast<CZMRCommandBar*>(pClass->CreateObject());
            AddSizedControls(pBar);
            return pBar;
        };
        auto save = [](CZMRCommandBar* pBar, CMemoryPropStore::Data& data) {
            // Written with the store's default schema, the same one that loading uses here.
            CMemoryPropStore store(&data, FALSE);
            pBar->DoPropExchange(&store);
        };
        // What a bar of this kind stores when nothing was set: its own sizes.
        CMemoryPropStore::Data pristine;
        // The reference: a bar of the same kind with the same controls, saved untouched.
        CZMRCommandBar* pPristine = make();
        save(pPristine, pristine);
        pPristine->InternalRelease();

        CZMRCommandBar* pSaved = make();
        // The title is left undamaged, to show that the rest of the state is still read.
        pSaved->SetTitle(L"Damaged");
        CMemoryPropStore::Data data;
        save(pSaved, data);
        pSaved->InternalRelease();
        std::vector<CDamage> damage = barDamage;
        if (bPopup)
            damage.insert(damage.end(), popupDamage.begin(), popupDamage.end());
        for (const CDamage& d : damage)
        {
            CMemoryPropStore::Value& value = data.values.at(d.key);
            // The stored value must hold as many ints as the damage (two for IconSize, four for
            // Borders), so each overwrite replaces the whole value.
            ASSERT_EQ(value.raw.size(), d.damaged.size() * sizeof(int)) << CStringA(d.key).GetString();
            // Overwritten in place, leaving every other key as it was saved.
            std::memcpy(value.raw.data(), d.damaged.data(), value.raw.size());
        }

        auto* pLoaded = static_cast<CZMRCommandBar*>(pClass->CreateObject());
        {
            CMemoryPropStore store(&data, TRUE);
            pLoaded->DoPropExchange(&store);
        }
        EXPECT_EQ(pLoaded->GetTitle(), CString(L"Damaged")) << "the rest of the state is taken";
        // All six controls still load despite their damaged sizes.
        ASSERT_EQ(pLoaded->GetControlCount(), 6);
        // The bar's own width limit and icon size of a new bar, and the
        // control's own size.
        EXPECT_EQ(pLoaded->GetMRUWidth(), 32767);
        EXPECT_EQ(pLoaded->GetIconSize(), CSize(16, 16));
        EXPECT_EQ(pLoaded->GetButtonSize(), CSize(22, 22));
        EXPECT_EQ(pLoaded->GetControl(0)->GetWidth(), 0);
        EXPECT_EQ(pLoaded->GetControl(0)->GetHeight(), 0);
        EXPECT_EQ(pLoaded->GetControl(0)->GetIconSize(), CSize(16, 16));
        // Every damaged value: what a bar of its kind had of its own.
        CMemoryPropStore::Data resaved;
        // Saved again, each damaged key must equal what a new bar of the same kind stored, so
        // every rejected value is replaced by that kind's own value.
        save(pLoaded, resaved);
        for (const CDamage& d : damage)
            EXPECT_EQ(StoredInts(resaved, d.key), StoredInts(pristine, d.key)) << CStringA(d.key).GetString();
        pLoaded->InternalRelease();
    }
}
