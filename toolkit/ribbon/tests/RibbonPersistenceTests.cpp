// The ribbon's stored state: its own keys and the schemas that added them,
// the quick-access controls (always saved, and back among the ribbon's
// controls after loading), the system button of a customizable ribbon, and
// damaged streams.
#include "RibbonTestSupport.h"
#include "AllocationFaults.h"
#include "ArchiveStreams.h"
#include "CZMRControlButton.h"
#include "CZMRControlPopup.h"
#include "CZMRControls.h"
#include "CZMRDockBar.h"
#include "CFrameHost.h"
#include "CZMRPopupBar.h"
#include "CZMRPropExchangeArchive.h"
#include "CZMRRibbonControlSystemButton.h"
#include "CZMRRibbonFrameHelper.h"
#include "CZMRRibbonGroup.h"
#include "CZMRRibbonGroups.h"
#include "CZMRRibbonQuickAccessControls.h"
#include "CZMRRibbonTab.h"
#include "CZMRToolBar.h"
#include "MemoryPropStore.h"
#include "EachAllocationFails.h"
#include "window/AfxThreadState.h"

#include <functional>
#include <memory>

namespace
{
// A ribbon made by its class, as a manager's loading makes it.
struct CRibbonObject
{
    CRibbonObject() : p(static_cast<CZMRRibbonBar*>(RUNTIME_CLASS(CZMRRibbonBar)->CreateObject())) {}
    ~CRibbonObject() { p->InternalRelease(); }
    CZMRRibbonBar* operator->() const { return p; }
    CZMRRibbonBar* p;
};

void AddQuickAccessButton(CZMRRibbonBar* pRibbon, int nId)
{
    CZMRControlButton button;
    button.SetID(nId);
    pRibbon->GetQuickAccessControls()->AddCopy(&button);
}

std::vector<int> QuickAccessIds(CZMRRibbonBar* pRibbon)
{
    std::vector<int> ids;
    for (int i = 0; i < pRibbon->GetQuickAccessControls()->GetCount(); i++)
        ids.push_back(pRibbon->GetQuickAccessControls()->GetAt(i)->GetID());
    return ids;
}

} // namespace

TEST(RibbonPersistence, KeysAndQuickAccessControlsRoundTrip)
{
    CRibbonObject saved;
    saved->ShowQuickAccessBelow(TRUE);
    saved->SetMinimized(TRUE);
    AddQuickAccessButton(saved.p, 101);
    AddQuickAccessButton(saved.p, 102);

    CRibbonObject loaded;
    Load(Save(saved.p), loaded.p);
    EXPECT_TRUE(loaded->IsQuickAccessBelow());
    EXPECT_TRUE(loaded->IsMinimized());
    EXPECT_FALSE(loaded->IsCustomizable());
    EXPECT_EQ(std::vector<int>({101, 102}), QuickAccessIds(loaded.p));
    // The loaded controls are the ribbon's too, in front of its own controls.
    ASSERT_GE(loaded->GetControlCount(), 7);
    EXPECT_EQ(101, loaded->GetControl(0)->GetID());
    EXPECT_EQ(102, loaded->GetControl(1)->GetID());
    EXPECT_TRUE(loaded->IsQuickAccessControl(loaded->GetControl(0)));

    // Removing one from the ribbon takes it off the quick-access row as well.
    loaded->GetControls()->Remove(loaded->GetControl(0));
    EXPECT_EQ(std::vector<int>({102}), QuickAccessIds(loaded.p));
    loaded->GetQuickAccessControls()->Remove(loaded->GetControl(0));
    EXPECT_TRUE(QuickAccessIds(loaded.p).empty());
    EXPECT_EQ(5, loaded->GetControlCount()) << "and the other way round";
}

TEST(RibbonPersistence, MinimizedAndCustomizableOnlyFromTheSchemasThatAddedThem)
{
    struct
    {
        int nSchema;
        bool bMinimized;
        bool bCustomizable;
    } cases[] = {{18, false, false}, {19, true, false}, {23, true, false}, {24, true, true}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.nSchema);
        CRibbonObject saved;
        saved->SetMinimized(TRUE);
        CMemoryPropStore::Data data;
        CMemoryPropStore saver(&data, FALSE, c.nSchema);
        saved->DoPropExchange(&saver);
        EXPECT_EQ(c.bMinimized, data.values.count(L"Minimized") == 1);
        EXPECT_EQ(c.bCustomizable, data.values.count(L"Customizable") == 1);

        // Values stored by a newer schema are not read by an older one.
        CMemoryPropStore::Data full;
        CMemoryPropStore newer(&full, FALSE);
        saved->DoPropExchange(&newer);
        CRibbonObject loaded;
        CMemoryPropStore loader(&full, TRUE, c.nSchema);
        loaded->DoPropExchange(&loader);
        EXPECT_EQ(c.bMinimized, loaded->IsMinimized() != FALSE);
    }
}

TEST(RibbonPersistence, ASystemButtonIsStoredWithACustomizableRibbon)
{
    CRibbonObject saved;
    saved->SetCustomizable(TRUE);
    saved->AddSystemButton(700)->SetCaption(L"File");
    AddQuickAccessButton(saved.p, 101);
    const ArchiveStreams::Bytes bytes = Save(saved.p);

    CRibbonObject loaded;
    loaded->AddSystemButton(800);
    Load(bytes, loaded.p);
    ASSERT_NE(nullptr, loaded->GetSystemButton());
    EXPECT_EQ(700, loaded->GetSystemButton()->GetID()) << "the stored button replaces the current one";
    EXPECT_EQ(CString(L"File"), loaded->GetSystemButton()->GetCaption());
    EXPECT_EQ(loaded->GetSystemButton(), loaded->GetControl(0));
    EXPECT_EQ(nullptr, loaded->GetControls()->FindControlById(800));
    EXPECT_EQ(101, loaded->GetControl(1)->GetID()) << "quick-access controls stand behind the system button";
}

TEST(RibbonPersistence, AStateWithoutSystemButtonKeepsTheCurrentOne)
{
    CRibbonObject saved;
    saved->SetCustomizable(TRUE);
    CRibbonObject loaded;
    loaded->AddSystemButton(800);
    Load(Save(saved.p), loaded.p);
    ASSERT_NE(nullptr, loaded->GetSystemButton());
    EXPECT_EQ(800, loaded->GetSystemButton()->GetID());
}

namespace
{
// A customizable ribbon with a system button, a loose control, two tabs
// with a group each and a quick-access row; the values differ by base.
void Fill(CZMRRibbonBar* pRibbon, int nBase)
{
    pRibbon->SetCustomizable(TRUE);
    pRibbon->AddSystemButton(nBase);
    pRibbon->GetControls()->AddControl(new CZMRControlButton, nBase + 1);
    for (int t = 0; t < 2; t++)
    {
        CZMRRibbonTab* pTab = pRibbon->InsertTab(t, t ? L"Insert" : L"Home", nBase + 10 + t);
        CZMRRibbonGroup* pGroup = pTab->GetGroups()->InsertAt(0, new CZMRRibbonGroup);
        CZMRControlButton button;
        button.SetID(nBase + 20 + t);
        pGroup->InsertControl(&button, 0);
    }
    pRibbon->SelectTab(1);
    AddQuickAccessButton(pRibbon, nBase + 30);
    AddQuickAccessButton(pRibbon, nBase + 31);
}

// What a load may change, by identity.
struct CRibbonSnapshot
{
    explicit CRibbonSnapshot(CZMRRibbonBar* p)
        : bBelow(p->IsQuickAccessBelow()), bMinimized(p->IsMinimized()), bCustomizable(p->IsCustomizable()),
          nBarID(p->GetBarID()), strTitle(p->GetTitle()), pSystemButton(p->GetSystemButton()),
          pSelected(p->GetSelectedTab())
    {
        for (int i = 0; i < p->GetControlCount(); i++)
            controls.push_back(p->GetControl(i));
        for (int i = 0; i < p->GetQuickAccessControls()->GetCount(); i++)
            quickAccess.push_back(p->GetQuickAccessControls()->GetAt(i));
        for (int i = 0; i < p->GetTabCount(); i++)
            tabs.push_back(p->GetTab(i));
    }
    bool operator==(const CRibbonSnapshot& o) const
    {
        return bBelow == o.bBelow && bMinimized == o.bMinimized && bCustomizable == o.bCustomizable &&
               nBarID == o.nBarID && strTitle == o.strTitle && pSystemButton == o.pSystemButton &&
               pSelected == o.pSelected && controls == o.controls && quickAccess == o.quickAccess && tabs == o.tabs;
    }
    BOOL bBelow, bMinimized, bCustomizable;
    int nBarID;
    CString strTitle;
    CZMRControl* pSystemButton;
    CZMRRibbonTab* pSelected;
    std::vector<CZMRControl*> controls, quickAccess;
    std::vector<CZMRRibbonTab*> tabs;
};
} // namespace

// A stream cut anywhere raises the archive exception and leaves the ribbon
// as it was: its switches, bar values, controls, system button, tabs with
// their selection and the quick-access row (every one of its controls still
// the bar's too).
TEST(RibbonPersistence, ADamagedStreamRaisesAndLeavesTheRibbonAsItWas)
{
    CRibbonObject saved;
    Fill(saved.p, 700);
    saved->SetTitle(L"Stored");
    saved->SetBarID(77);
    saved->ShowQuickAccessBelow(TRUE);
    saved->SetMinimized(TRUE);
    const ArchiveStreams::Bytes bytes = Save(saved.p);

    CRibbonObject loaded;
    Fill(loaded.p, 800);
    const CRibbonSnapshot before(loaded.p);
    ASSERT_GT(bytes.size(), 1000u);
    const size_t nStep = std::max<size_t>(1, bytes.size() / 150);
    for (size_t nKeep = 2; nKeep < bytes.size(); nKeep += nStep)
    {
        SCOPED_TRACE(nKeep);
        ArchiveStreams::Bytes cut(bytes.begin(), bytes.begin() + nKeep);
        EXPECT_NE(-1, ArchiveStreams::ArchiveCause([&] { Load(cut, loaded.p); }));
        ASSERT_TRUE(before == CRibbonSnapshot(loaded.p));
        for (CZMRControl* pControl : before.quickAccess)
            ASSERT_EQ(loaded->GetControls(), pControl->GetControls());
    }

    // The whole stream loads.
    Load(bytes, loaded.p);
    EXPECT_TRUE(loaded->IsQuickAccessBelow());
    EXPECT_TRUE(loaded->IsMinimized());
    EXPECT_EQ(77, loaded->GetBarID());
    EXPECT_EQ(700, loaded->GetSystemButton()->GetID());
    EXPECT_EQ(std::vector<int>({730, 731}), QuickAccessIds(loaded.p));
    ASSERT_EQ(2, loaded->GetTabCount());
    EXPECT_EQ(710, loaded->GetTab(0)->GetId());
    EXPECT_EQ(loaded->GetTab(1), loaded->GetSelectedTab());
    EXPECT_NE(nullptr, loaded->GetControls()->FindControlById(701)) << "the stored loose control";
    EXPECT_EQ(nullptr, loaded->GetControls()->FindControlById(801)) << "in place of the current one";
    EXPECT_EQ(nullptr, loaded->GetControls()->FindControlById(821)) << "the old tabs' group controls are gone";

    // A class name that names no control class.
    ArchiveStreams::Bytes renamed = bytes;
    const std::string strClass = "CZMRRibbonControlSystemButton";
    auto it = std::search(renamed.begin(), renamed.end(), strClass.begin(), strClass.end());
    ASSERT_NE(it, renamed.end());
    *(it + 4) = 'X';
    CRibbonObject other;
    Fill(other.p, 800);
    const CRibbonSnapshot otherBefore(other.p);
    EXPECT_EQ(CArchiveException::badClass, ArchiveStreams::ArchiveCause([&] { Load(renamed, other.p); }));
    EXPECT_TRUE(otherBefore == CRibbonSnapshot(other.p));
}

// A ribbon held past its manager, whose load fails while a new manager sits
// where its own was: the values put back give it the manager it knew, which
// is none, not the new one.
TEST(RibbonPersistence, AFailedLoadPutsBackNoManagerMadeWhereTheRibbonsOwnWent)
{
    CRibbonObject saved;
    Fill(saved.p, 700);
    const ArchiveStreams::Bytes bytes = Save(saved.p);
    const ArchiveStreams::Bytes cut(bytes.begin(), bytes.begin() + bytes.size() / 2);

    alignas(CZMRBarManager) unsigned char storage[sizeof(CZMRBarManager)];
    CZMRBarManager* pOld = new (storage) CZMRBarManager;
    CRibbonObject loaded;
    loaded->SetBarManager(pOld);
    pOld->~CZMRBarManager();
    CZMRBarManager* pNew = new (storage) CZMRBarManager;
    ASSERT_EQ(nullptr, loaded->GetBarManager());
    EXPECT_NE(-1, ArchiveStreams::ArchiveCause([&] { Load(cut, loaded.p); }));
    EXPECT_EQ(nullptr, loaded->GetBarManager());
    pNew->~CZMRBarManager();
}

// A load that names another manager and fails leaves the ribbon with the
// manager it had, as a bar of it: the pointer and the serial both go back.
TEST(RibbonPersistence, AFailedLoadThroughAnotherManagerKeepsTheRibbonsOwn)
{
    CRibbonObject saved;
    Fill(saved.p, 700);
    const ArchiveStreams::Bytes bytes = Save(saved.p);
    const ArchiveStreams::Bytes cut(bytes.begin(), bytes.begin() + bytes.size() / 2);

    CZMRBarManager own, other;
    CRibbonObject loaded;
    loaded->SetBarManager(&own);
    ZMR_PROPEXCHANGE_PARAM param = {&other, FALSE};
    EXPECT_NE(-1, ArchiveStreams::ArchiveCause([&] {
        ArchiveStreams::Load(cut, [&](CArchive& ar) {
            CZMRPropExchangeArchive px(ar);
            px.m_pOwnerContext = &param;
            loaded->DoPropExchange(&px);
        });
    }));
    EXPECT_EQ(&own, loaded->GetBarManager());
}

TEST(RibbonPersistence, SizesOutOfBoundsAreNotTaken)
{
    // A customizable ribbon with a group control and a quick-access control,
    // each with a size of its own.
    auto make = [](CZMRRibbonBar* pRibbon, bool bSized) {
        pRibbon->SetCustomizable(TRUE);
        CZMRRibbonGroup* pGroup = new CZMRRibbonGroup;
        pGroup->SetCaption(L"Clipboard");
        pRibbon->InsertTab(-1, L"Home", 0)->GetGroups()->InsertAt(-1, pGroup);
        CZMRControlButton* pPaste = new CZMRControlButton;
        pPaste->SetID(3001);
        pGroup->InsertControl(pPaste, -1);
        pPaste->InternalRelease();
        AddQuickAccessButton(pRibbon, 101);
        if (!bSized)
            return;
        pRibbon->SetIconSize(CSize(24, 24));
        pRibbon->SetButtonSize(CSize(40, 40));
        pRibbon->SetMRUWidth(500);
        pGroup->GetAt(0)->SetWidth(60);
        pRibbon->GetQuickAccessControls()->GetAt(0)->SetWidth(30);
    };
    auto save = [](CZMRRibbonBar* pRibbon, CMemoryPropStore::Data& data) {
        CMemoryPropStore saver(&data, FALSE);
        pRibbon->DoPropExchange(&saver);
    };
    CMemoryPropStore::Data pristine;
    {
        CRibbonObject fresh;
        make(fresh.p, false);
        save(fresh.p, pristine);
    }
    CMemoryPropStore::Data data;
    {
        CRibbonObject saved;
        make(saved.p, true);
        save(saved.p, data);
    }
    // Every size the ribbon's state holds, damaged.
    const std::vector<std::wstring> names = {L"MRUWidth", L"IconSize", L"ButtonSize", L"Width", L"Height"};
    std::vector<std::wstring> damaged;
    for (auto& [key, value] : data.values)
    {
        const std::wstring name = key.substr(key.rfind(L'/') + 1);
        if (std::find(names.begin(), names.end(), name) == names.end())
            continue;
        for (size_t i = 0; i + sizeof(int) <= value.raw.size(); i += sizeof(int))
        {
            const int nWild = i == 0 ? -570359808 : 0x10000;
            std::memcpy(value.raw.data() + i, &nWild, sizeof(int));
        }
        damaged.push_back(key);
    }
    ASSERT_GE(damaged.size(), 9u) << "the ribbon's, the group control's and the quick-access control's";

    CRibbonObject loaded;
    {
        CMemoryPropStore loader(&data, TRUE);
        loaded->DoPropExchange(&loader);
    }
    ASSERT_EQ(1, loaded->GetTabCount());
    ASSERT_EQ(1, loaded->GetTab(0)->GetGroups()->GetCount());
    EXPECT_EQ(0, loaded->GetTab(0)->GetGroups()->GetAt(0)->GetAt(0)->GetWidth());
    EXPECT_EQ(0, loaded->GetQuickAccessControls()->GetAt(0)->GetWidth());
    EXPECT_EQ(32767, loaded->GetMRUWidth());
    // Each damaged value: what a ribbon of its own has.
    CMemoryPropStore::Data resaved;
    save(loaded.p, resaved);
    for (const std::wstring& key : damaged)
    {
        ASSERT_EQ(1u, pristine.values.count(key)) << CStringA(key.c_str()).GetString();
        EXPECT_EQ(pristine.values.at(key).raw, resaved.values.at(key).raw) << CStringA(key.c_str()).GetString();
    }
}

TEST(RibbonPersistence, CopyAndCloneTakeTheQuickAccessControls)
{
    CRibbonObject source;
    source->ShowQuickAccessBelow(TRUE);
    AddQuickAccessButton(source.p, 101);
    AddQuickAccessButton(source.p, 102);

    CZMRRibbonBar* pClone = static_cast<CZMRRibbonBar*>(source->Clone());
    ASSERT_NE(nullptr, pClone);
    EXPECT_EQ(RUNTIME_CLASS(CZMRRibbonBar), pClone->GetRuntimeClass());
    EXPECT_TRUE(pClone->IsQuickAccessBelow());
    EXPECT_EQ(std::vector<int>({101, 102}), QuickAccessIds(pClone));
    EXPECT_NE(source->GetQuickAccessControls()->GetAt(0), pClone->GetQuickAccessControls()->GetAt(0))
        << "copies, not shared controls";
    EXPECT_EQ(101, pClone->GetControl(0)->GetID());
    pClone->InternalRelease();
}

// A minimized copy has no selected tab, and tells its site so, and hides the
// controls of every group, whether or not the source brought its tabs along.
TEST(RibbonPersistence, AMinimizedCopyHasNoSelectedTabAndHidesTheGroups)
{
    for (BOOL bCustomizable : {FALSE, TRUE})
    {
        SCOPED_TRACE(bCustomizable ? "customizable source" : "source that is not customizable");
        std::unique_ptr<CRibbonHost> pSource(CRibbonHost::Create({0, 0, 640, 480}));
        std::unique_ptr<CRibbonHost> pTarget(CRibbonHost::Create({0, 0, 640, 480}));
        ASSERT_TRUE(pSource && pTarget);
        for (CRibbonHost* pHost : {pSource.get(), pTarget.get()})
        {
            CZMRRibbonTab* pTab = pHost->Ribbon()->InsertTab(0, L"Home", 1);
            CZMRRibbonGroup* pGroup = pTab->GetGroups()->InsertAt(0, new CZMRRibbonGroup);
            CZMRControlButton button;
            button.SetID(300);
            pGroup->InsertControl(&button, 0);
            pHost->Ribbon()->SelectTab(0);
            pHost->Layout();
        }
        pSource->Ribbon()->SetCustomizable(bCustomizable);
        pSource->Ribbon()->SetMinimized(TRUE);
        ASSERT_NE(nullptr, pSource->Ribbon()->GetSelectedTab());

        CZMRRibbonBar* pCopy = pTarget->Ribbon();
        pTarget->m_notifications.clear();
        pSource->m_notifications.clear();
        pCopy->Copy(pSource->Ribbon());
        EXPECT_TRUE(pCopy->IsMinimized());
        EXPECT_EQ(nullptr, pCopy->GetSelectedTab());
        // The site's last word of the selection is that none is left. (A
        // customizable copy takes the source's manager, and with it the
        // source's frame as its site.)
        const CRibbonHost::CNotification* pLastChanged = nullptr;
        for (CRibbonHost* pHost : {pTarget.get(), pSource.get()})
        {
            for (const auto& n : pHost->m_notifications)
            {
                if (n.nCode == ZMR_RIBBON_TABCHANGED && n.pControl == pCopy->GetControlTab())
                    pLastChanged = &n;
            }
        }
        ASSERT_NE(nullptr, pLastChanged) << "the site is told that the selection went";
        EXPECT_EQ(nullptr, pLastChanged->pTab);
        ASSERT_EQ(1, pCopy->GetTabCount());
        CZMRControl* pGrouped = pCopy->GetTab(0)->GetGroups()->GetAt(0)->GetAt(0);
        ASSERT_NE(nullptr, pGrouped);
        EXPECT_NE(0u, pGrouped->GetHideFlags() & zmrHideRibbonTab);

        // Restored, the first usable tab shows its groups again.
        pCopy->SetMinimized(FALSE);
        EXPECT_EQ(pCopy->GetTab(0), pCopy->GetSelectedTab());
        EXPECT_EQ(0u, pCopy->GetTab(0)->GetGroups()->GetAt(0)->GetAt(0)->GetHideFlags() & zmrHideRibbonTab);
    }
}

// A minimized copy has no selected tab, also where the site, asked about
// the copy being left without one, closes the tab being left: the strip
// takes another quietly, and the copy's deselection still stands.
TEST(RibbonPersistence, AMinimizedCopyWhoseSiteTakesTheTabBeingLeftHasNoSelectedTab)
{
    std::unique_ptr<CRibbonHost> pSource(CRibbonHost::Create({0, 0, 640, 480}));
    std::unique_ptr<CRibbonHost> pTarget(CRibbonHost::Create({0, 0, 640, 480}));
    ASSERT_TRUE(pSource && pTarget);
    for (CRibbonHost* pHost : {pSource.get(), pTarget.get()})
    {
        for (int t = 0; t < 3; t++)
        {
            CZMRRibbonTab* pTab = pHost->Ribbon()->InsertTab(t, L"Tab", t + 1);
            CZMRRibbonGroup* pGroup = pTab->GetGroups()->InsertAt(0, new CZMRRibbonGroup);
            CZMRControlButton button;
            button.SetID(300 + t);
            pGroup->InsertControl(&button, 0);
        }
        pHost->Ribbon()->SelectTab(0);
        pHost->Layout();
    }
    pSource->Ribbon()->SetMinimized(TRUE);
    CZMRRibbonBar* pCopy = pTarget->Ribbon();
    int nAsked = 0;
    auto answer = [&](const CRibbonHost::CNotification& n) {
        if (n.nCode == ZMR_RIBBON_TABCHANGING && n.pControl == pCopy->GetControlTab() && !n.pTab && nAsked++ == 0)
        {
            if (CZMRRibbonTab* pLeft = pCopy->GetSelectedTab())
                pLeft->Remove();
        }
        return LRESULT(0);
    };
    pSource->m_answer = answer;
    pTarget->m_answer = answer;
    pCopy->Copy(pSource->Ribbon());
    pSource->m_answer = nullptr;
    pTarget->m_answer = nullptr;
    ASSERT_EQ(1, nAsked);
    EXPECT_TRUE(pCopy->IsMinimized());
    EXPECT_EQ(2, pCopy->GetTabCount());
    EXPECT_EQ(nullptr, pCopy->GetSelectedTab());
}

// A copy that ends not minimized shows a tab: after a minimized copy left
// none selected, the copy of a source that is not minimized selects the
// first usable tab (passing over a hidden one) and shows its groups.
TEST(RibbonPersistence, ACopyThatIsNotMinimizedShowsTheFirstUsableTab)
{
    std::unique_ptr<CRibbonHost> pSource(CRibbonHost::Create({0, 0, 640, 480}));
    std::unique_ptr<CRibbonHost> pTarget(CRibbonHost::Create({0, 0, 640, 480}));
    ASSERT_TRUE(pSource && pTarget);
    for (CRibbonHost* pHost : {pSource.get(), pTarget.get()})
    {
        for (int t = 0; t < 3; t++)
        {
            CZMRRibbonTab* pTab = pHost->Ribbon()->InsertTab(t, L"Tab", t + 1);
            CZMRRibbonGroup* pGroup = pTab->GetGroups()->InsertAt(0, new CZMRRibbonGroup);
            CZMRControlButton button;
            button.SetID(300 + t);
            pGroup->InsertControl(&button, 0);
        }
        pHost->Ribbon()->SelectTab(0);
        pHost->Layout();
    }
    CZMRRibbonBar* pCopy = pTarget->Ribbon();
    pCopy->GetTab(0)->SetVisible(FALSE);
    pSource->Ribbon()->SetMinimized(TRUE);
    pCopy->Copy(pSource->Ribbon());
    ASSERT_EQ(nullptr, pCopy->GetSelectedTab());

    pSource->Ribbon()->SetMinimized(FALSE);
    pCopy->Copy(pSource->Ribbon());
    pTarget->Layout();
    EXPECT_FALSE(pCopy->IsMinimized());
    EXPECT_EQ(pCopy->GetTab(1), pCopy->GetSelectedTab());
    EXPECT_GT(pCopy->GetGroupsRect().Height(), 0);
    EXPECT_EQ(0u, pCopy->GetTab(1)->GetGroups()->GetAt(0)->GetAt(0)->GetHideFlags() & zmrHideRibbonTab);
    EXPECT_TRUE(SelectedGroupsPlaced(pCopy));
}

TEST(RibbonPersistence, EveryRibbonRecordIsFoundByNameAndCreatesItsClass)
{
    const struct
    {
        const char* name;
        const char* base;
    } records[] = {
        {"CZMRRibbonBar", "CZMRMenuBar"},
        {"CZMRRibbonControlSystemButton", "CZMRControlPopup"},
        {"CZMRRibbonBarControlQuickAccessPopup", "CZMRControlPopup"},
        {"CZMRRibbonTab", "CZMRTabManagerItem"},
        {"CZMRRibbonGroup", "CCmdTarget"},
        {"CZMRRibbonGroupOption", "CZMRControlButton"},
        {"CZMRRibbonGroupControlPopup", "CZMRControlPopup"},
        {"CZMRRibbonGroupPopupToolBar", "CZMRPopupToolBar"},
        {"CZMRRibbonControlTab", "CZMRControlPopup"},
        {"CZMRRibbonSystemPopupBar", "CZMRPopupBar"},
        {"CZMRRibbonControlSystemPopupBarButton", "CZMRControlButton"},
        {"CZMRRibbonControlSystemPopupBarListItem", "CZMRControlButton"},
        {"CZMRRibbonControlSystemPopupBarListCaption", "CZMRControl"},
        {"CZMRRibbonControlSystemRecentFileList", "CZMRRibbonControlSystemPopupBarListCaption"},
        {"CZMRRibbonSystemPopupBarPage", "CZMRPopupBar"},
    };
    for (const auto& r : records)
    {
        SCOPED_TRACE(r.name);
        CRuntimeClass* pClass = CRuntimeClass::FromName(r.name);
        ASSERT_NE(nullptr, pClass);
        EXPECT_EQ(0x80000021u, pClass->m_wSchema);
        ASSERT_NE(nullptr, pClass->m_pBaseClass);
        EXPECT_STREQ(r.base, pClass->m_pBaseClass->m_lpszClassName);
        CObject* pObject = pClass->CreateObject();
        ASSERT_NE(nullptr, pObject);
        EXPECT_EQ(pClass, pObject->GetRuntimeClass());
        ASSERT_TRUE(pObject->IsKindOf(RUNTIME_CLASS(CCmdTarget)));
        static_cast<CCmdTarget*>(pObject)->InternalRelease();
    }
}

// ---------------------------------------------------------------- the manager's state

namespace
{
// The ids of a bar's controls, its own buttons (the expand button) aside.
std::vector<int> BarIds(CZMRCommandBar* pBar)
{
    std::vector<int> ids;
    for (int i = 0; pBar && i < pBar->GetControlCount(); i++)
    {
        if (!pBar->GetControl(i)->IsTemporary())
            ids.push_back(pBar->GetControl(i)->GetID());
    }
    return ids;
}

// A frame with a ribbon (two tabs with a group each, a frame helper, a
// quick-access row holding two buttons and a popup) and two tool bars.
class RibbonInManagerState : public ::testing::Test
{
protected:
    void Build(BOOL bCustomizable)
    {
        m_pHost.reset(CRibbonHost::Create({0, 0, 700, 500}));
        ASSERT_TRUE(m_pHost);
        m_pRibbon = m_pHost->Ribbon();
        m_pManager = m_pHost->Manager();
        m_pRibbon->SetCustomizable(bCustomizable);
        for (int t = 0; t < 2; t++)
        {
            CZMRRibbonTab* pTab = m_pRibbon->InsertTab(t, t ? L"Insert" : L"Home", t + 1);
            CZMRRibbonGroup* pGroup = pTab->GetGroups()->InsertAt(0, new CZMRRibbonGroup);
            pGroup->SetCaption(t ? L"Tables" : L"Clipboard");
            CZMRControlButton button;
            button.SetID(300 + t);
            pGroup->InsertControl(&button, 0);
        }
        m_pRibbon->SelectTab(1);
        m_pRibbon->SetFrameHelper(new CZMRRibbonFrameHelper(m_pHost->Frame()->GetSafeHwnd(), m_pRibbon));
        AddQuickAccessButton(m_pRibbon, 101);
        AddQuickAccessButton(m_pRibbon, 102);
        CZMRControlPopup popup;
        popup.SetID(110);
        CZMRPopupBar* pPopupBar = CZMRPopupBar::CreatePopupBar(m_pManager);
        pPopupBar->GetControls()->AddControl(new CZMRControlButton, 111);
        popup.SetCommandBar(pPopupBar);
        pPopupBar->InternalRelease();
        m_pRibbon->GetQuickAccessControls()->AddCopy(&popup);

        for (int b = 0; b < 2; b++)
        {
            CZMRToolBar* pBar = m_pManager->AddToolBar(b ? L"Format" : L"Standard", 20 + b);
            ASSERT_NE(nullptr, pBar);
            pBar->GetControls()->AddControl(new CZMRControlButton, 200 + 10 * b);
            pBar->GetControls()->AddControl(new CZMRControlButton, 201 + 10 * b);
        }
        m_pHost->Layout();
        m_rcRibbon = m_pHost->RibbonRectInFrame();
    }

    CZMRToolBar* ToolBar(int nId) const { return DYNAMIC_DOWNCAST(CZMRToolBar, m_pManager->FindBar(nId)); }

    std::unique_ptr<CRibbonHost> m_pHost;
    CZMRRibbonBar* m_pRibbon = nullptr;
    CZMRBarManager* m_pManager = nullptr;
    CRect m_rcRibbon;
};
} // namespace

TEST_F(RibbonInManagerState, SavedChangedAndLoadedEverythingIsBack)
{
    for (BOOL bCustomizable : {FALSE, TRUE})
    {
        SCOPED_TRACE(bCustomizable ? "customizable" : "not customizable");
        Build(bCustomizable);
        const ArchiveStreams::Bytes bytes = Save(m_pManager);
        CZMRRibbonTab* pHome = m_pRibbon->GetTab(0);

        // Changed after saving: the row, its place, minimized, the tool bars.
        m_pRibbon->GetQuickAccessControls()->Remove(m_pRibbon->GetQuickAccessControls()->GetAt(1));
        AddQuickAccessButton(m_pRibbon, 103);
        m_pRibbon->ShowQuickAccessBelow(TRUE);
        m_pRibbon->SetMinimized(TRUE);
        ToolBar(20)->GetControls()->AddControl(new CZMRControlButton, 209);
        m_pManager->RemoveToolBar(ToolBar(21));
        m_pHost->Layout();
        ASSERT_EQ(nullptr, ToolBar(21));

        Load(bytes, m_pManager);
        m_pHost->Layout();

        // The ribbon is the same bar, in its frame, with the program's tabs,
        // groups and frame helper, and the stored row and switches.
        EXPECT_EQ(m_pRibbon, m_pManager->GetBar(0));
        EXPECT_NE(-1, m_pManager->GetBarIndex(m_pRibbon));
        EXPECT_TRUE(m_pRibbon->GetSafeHwnd() && m_pRibbon->IsWindowVisible());
        EXPECT_NE(nullptr, m_pRibbon->GetDockBar());
        EXPECT_TRUE(m_pRibbon->HasFrameHelper());
        ASSERT_EQ(2, m_pRibbon->GetTabCount());
        if (!bCustomizable)
        {
            EXPECT_EQ(pHome, m_pRibbon->GetTab(0)) << "the program's own tabs";
        }
        EXPECT_EQ(CString(L"Home"), m_pRibbon->GetTab(0)->GetRawCaption());
        EXPECT_EQ(1, m_pRibbon->GetControlTab()->GetCurSel());
        ASSERT_EQ(1, m_pRibbon->GetTab(1)->GetGroups()->GetCount());
        CZMRRibbonGroup* pTables = m_pRibbon->GetTab(1)->GetGroups()->GetAt(0);
        ASSERT_EQ(1, pTables->GetCount());
        EXPECT_EQ(301, pTables->GetAt(0)->GetID());
        EXPECT_TRUE(pTables->GetAt(0)->IsVisible(zmrHideWrap)) << "the selected tab's group shows";
        EXPECT_FALSE(m_pRibbon->IsQuickAccessBelow());
        EXPECT_FALSE(m_pRibbon->IsMinimized());
        EXPECT_EQ(std::vector<int>({101, 102, 110}), QuickAccessIds(m_pRibbon));
        for (int i = 0; i < 3; i++)
            EXPECT_EQ(m_pRibbon->GetQuickAccessControls()->GetAt(i), m_pRibbon->GetControl(i))
                << "the row's controls are the ribbon's too";
        CZMRCommandBar* pPopupBar = m_pRibbon->GetQuickAccessControls()->GetAt(2)->GetCommandBar();
        ASSERT_NE(nullptr, pPopupBar) << "the popup finds its bar again";
        EXPECT_EQ(std::vector<int>({111}), BarIds(pPopupBar));
        EXPECT_EQ(m_rcRibbon, m_pHost->RibbonRectInFrame());

        // The tool bars as they were saved, docked beside the ribbon.
        EXPECT_EQ(3, m_pManager->GetCount());
        ASSERT_NE(nullptr, ToolBar(20));
        ASSERT_NE(nullptr, ToolBar(21));
        EXPECT_EQ(std::vector<int>({200, 201}), BarIds(ToolBar(20)));
        EXPECT_EQ(std::vector<int>({210, 211}), BarIds(ToolBar(21)));
        for (int nId : {20, 21})
        {
            EXPECT_NE(nullptr, ToolBar(nId)->GetDockBar()) << nId;
            EXPECT_TRUE(ToolBar(nId)->GetSafeHwnd() && ToolBar(nId)->IsWindowVisible()) << nId;
        }

        // Saving again and loading once more gives the same.
        Load(Save(m_pManager), m_pManager);
        EXPECT_EQ(m_pRibbon, m_pManager->GetBar(0));
        EXPECT_EQ(std::vector<int>({101, 102, 110}), QuickAccessIds(m_pRibbon));
        EXPECT_EQ(3, m_pManager->GetCount());
    }
}

TEST_F(RibbonInManagerState, AStoredCustomizableRibbonBringsItsTabs)
{
    Build(TRUE);
    const ArchiveStreams::Bytes bytes = Save(m_pManager);
    m_pRibbon->GetTab(0)->SetCaption(L"Start");
    m_pRibbon->InsertTab(2, L"View", 3);
    m_pRibbon->SelectTab(2);
    Load(bytes, m_pManager);
    ASSERT_EQ(2, m_pRibbon->GetTabCount());
    EXPECT_EQ(CString(L"Home"), m_pRibbon->GetTab(0)->GetRawCaption());
    EXPECT_EQ(1, m_pRibbon->GetControlTab()->GetCurSel());
    EXPECT_EQ(m_pRibbon, m_pManager->GetBar(0));
}

// A state saved minimized leaves the ribbon with no selected tab; one saved
// normally, loaded after it by the manager or by the ribbon itself, shows a
// tab and its groups again: the stored one of a customizable ribbon, else
// the first usable one.
TEST_F(RibbonInManagerState, AStateSavedNormallyAfterAMinimizedOneShowsATabAndItsGroups)
{
    for (BOOL bCustomizable : {FALSE, TRUE})
    {
        for (bool bByRibbon : {false, true})
        {
            SCOPED_TRACE(::testing::Message() << (bCustomizable ? "customizable" : "not customizable")
                                              << (bByRibbon ? ", loaded by the ribbon" : ", loaded by the manager"));
            Build(bCustomizable);
            const ArchiveStreams::Bytes normal = bByRibbon ? Save(m_pRibbon) : Save(m_pManager);
            m_pRibbon->SetMinimized(TRUE);
            Load(Save(m_pManager), m_pManager);
            m_pHost->Layout();
            ASSERT_TRUE(m_pRibbon->IsMinimized());
            ASSERT_EQ(nullptr, m_pRibbon->GetSelectedTab());

            if (bByRibbon)
                Load(normal, m_pRibbon);
            else
                Load(normal, m_pManager);
            m_pHost->Layout();
            EXPECT_FALSE(m_pRibbon->IsMinimized());
            EXPECT_EQ(m_pRibbon->GetTab(bCustomizable ? 1 : 0), m_pRibbon->GetSelectedTab());
            EXPECT_GT(m_pRibbon->GetGroupsRect().Height(), 0);
            EXPECT_TRUE(SelectedGroupsPlaced(m_pRibbon));
        }
    }
}

// A stored customizable ribbon without a system button (saved before the
// program added one) leaves the program's button in place, at the head of
// the bar with its caption, action and popup. A copy is another matter:
// it takes the source's button, or none.
TEST_F(RibbonInManagerState, AStoredRibbonWithoutASystemButtonKeepsTheProgramsOne)
{
    Build(TRUE);
    const ArchiveStreams::Bytes older = Save(m_pManager);
    CZMRRibbonControlSystemButton* pButton = m_pRibbon->AddSystemButton(700);
    pButton->InternalAddRef();   // looked at after the load, whatever it did
    pButton->SetCaption(L"File");
    CZMRPopupBar* pPopupBar = CZMRPopupBar::CreatePopupBar(m_pManager);
    pPopupBar->GetControls()->AddControl(new CZMRControlButton, 701);
    pButton->SetCommandBar(pPopupBar);
    pPopupBar->InternalRelease();
    CZMRControlAction* pAction = pButton->GetAction();
    m_pHost->Layout();

    Load(older, m_pManager);
    m_pHost->Layout();
    EXPECT_EQ(pButton, m_pRibbon->GetSystemButton());
    EXPECT_EQ(pButton, m_pRibbon->GetControl(0));
    EXPECT_EQ(m_pRibbon->GetControls(), pButton->GetControls());
    EXPECT_EQ(CString(L"File"), pButton->GetCaption());
    EXPECT_EQ(pAction, pButton->GetAction());
    EXPECT_EQ(std::vector<int>({701}), BarIds(pButton->GetCommandBar()));
    EXPECT_EQ(m_pRibbon->GetQuickAccessControls()->GetAt(0), m_pRibbon->GetControl(1))
        << "the row stands behind the button";
    EXPECT_FALSE(pButton->GetRect().IsRectEmpty()) << "laid out";
    pButton->InternalRelease();

    CRibbonObject withButton, without;
    withButton->SetCustomizable(TRUE);
    withButton->AddSystemButton(800);
    without->SetCustomizable(TRUE);
    withButton->Copy(without.p);
    EXPECT_EQ(nullptr, withButton->GetSystemButton());
    EXPECT_EQ(nullptr, withButton->GetControls()->FindControlById(800));
}

// The program's handler of the tab change that such a load tells the site
// of may put another system button in place of its own: the load keeps the
// one the handler left, and the old one leaves the bar.
TEST_F(RibbonInManagerState, AHandlerThatReplacesTheSystemButtonDuringTheLoadLeavesNoOldButtonBehind)
{
    Build(TRUE);
    const ArchiveStreams::Bytes older = Save(m_pManager);
    m_pRibbon->AddSystemButton(700);
    m_pHost->Layout();
    CZMRRibbonBar* pRibbon = m_pRibbon;
    bool bReplaced = false;
    m_pHost->m_answer = [&](const CRibbonHost::CNotification& n) {
        if (n.nCode == ZMR_RIBBON_TABCHANGED && !bReplaced)
        {
            bReplaced = true;
            pRibbon->AddSystemButton(900);
        }
        return LRESULT(0);
    };
    Load(older, m_pManager);
    m_pHost->m_answer = nullptr;
    ASSERT_TRUE(bReplaced);
    m_pHost->Layout();
    ASSERT_NE(nullptr, m_pRibbon->GetSystemButton());
    EXPECT_EQ(900, m_pRibbon->GetSystemButton()->GetID());
    EXPECT_EQ(nullptr, m_pRibbon->GetControls()->FindControlById(700)) << "the old button stayed as a loose control";
}

// The program's handler of the tab change such a load tells the site of may
// take away the tab the load is copying, its groups, or every tab: the load
// goes on with what the handler left.
TEST_F(RibbonInManagerState, AHandlerThatTakesTabsAwayDuringTheLoad)
{
    const struct
    {
        const char* pszWay;
        int nCode;
        int nTake;   // 0 the selected tab's groups, 1 the selected tab, 2 every tab
    } ways[] = {
        {"the tab goes while the site is asked", ZMR_RIBBON_TABCHANGING, 1},
        {"the tab goes when the site hears of it", ZMR_RIBBON_TABCHANGED, 1},
        {"its groups go when the site hears of it", ZMR_RIBBON_TABCHANGED, 0},
        {"every tab goes when the site hears of it", ZMR_RIBBON_TABCHANGED, 2},
    };
    for (const auto& way : ways)
    {
        SCOPED_TRACE(way.pszWay);
        AllocationFaults::FreedMemoryGuard guard;
        Build(TRUE);
        const ArchiveStreams::Bytes bytes = Save(m_pManager);
        CZMRRibbonBar* pRibbon = m_pRibbon;
        bool bTaken = false;
        m_pHost->m_answer = [&](const CRibbonHost::CNotification& n) {
            if (n.nCode == way.nCode && n.pTab && !bTaken)
            {
                bTaken = true;
                if (way.nTake == 0)
                    n.pTab->GetGroups()->RemoveAll();
                else if (way.nTake == 1)
                    n.pTab->Remove();
                else
                    pRibbon->GetControlTab()->DeleteAllItems();
            }
            return LRESULT(0);
        };
        Load(bytes, m_pManager);
        m_pHost->m_answer = nullptr;
        EXPECT_TRUE(bTaken);
        m_pHost->Layout();
        m_pHost.reset();
        EXPECT_EQ(0, guard.AccessViolations()) << "first at " << guard.FirstFaultAt();
    }
}

// A state saved by a frame without a ribbon leaves the frame's ribbon as it
// is, above the stored tool bars.
TEST_F(RibbonInManagerState, AStateWithoutARibbonKeepsTheRibbonOnTop)
{
    Build(FALSE);
    CFrameHost* pOtherFrame = CFrameHost::Create({0, 0, 700, 500}, L"Other frame");
    ASSERT_NE(nullptr, pOtherFrame);
    ArchiveStreams::Bytes bytes;
    {
        CZMRBarManager other;
        other.Attach(pOtherFrame);
        CZMRToolBar* pBar = other.AddToolBar(L"Review", 30);
        pBar->GetControls()->AddControl(new CZMRControlButton, 300);
        bytes = Save(&other);
    }
    pOtherFrame->DestroyWindow();

    CZMRRibbonTab* pHome = m_pRibbon->GetTab(0);
    Load(bytes, m_pManager);
    m_pHost->Layout();
    EXPECT_NE(-1, m_pManager->GetBarIndex(m_pRibbon));
    EXPECT_EQ(pHome, m_pRibbon->GetTab(0));
    EXPECT_EQ(std::vector<int>({101, 102, 110}), QuickAccessIds(m_pRibbon)) << "nothing stored for it";
    ASSERT_NE(nullptr, ToolBar(30));
    EXPECT_EQ(nullptr, ToolBar(20)) << "the stored bars take the place of the others";
    EXPECT_EQ(m_rcRibbon, m_pHost->RibbonRectInFrame()) << "still on top";
    CRect rcBar;
    ToolBar(30)->GetWindowRect(&rcBar);
    m_pHost->Frame()->ScreenToClient(&rcBar);
    EXPECT_GE(rcBar.top, m_rcRibbon.bottom);
}

// A frame without a ribbon loading a state that holds one: a ribbon that is
// not customizable stored only what goes onto a ribbon of the program's and
// is dropped; a customizable one stored the whole ribbon and comes back as a
// bar of its own.
TEST_F(RibbonInManagerState, AStoredRibbonMeetsAFrameWithoutARibbon)
{
    for (BOOL bCustomizable : {FALSE, TRUE})
    {
        SCOPED_TRACE(bCustomizable ? "customizable" : "not customizable");
        Build(bCustomizable);
        const ArchiveStreams::Bytes bytes = Save(m_pManager);
        CFrameHost* pOtherFrame = CFrameHost::Create({0, 0, 700, 500}, L"Other frame");
        ASSERT_NE(nullptr, pOtherFrame);
        {
            CZMRBarManager other;
            other.Attach(pOtherFrame);
            other.AddToolBar(L"Review", 30);
            Load(bytes, &other);
            std::vector<CZMRRibbonBar*> ribbons;
            std::vector<int> toolBars;
            for (int i = 0; i < other.GetCount(); i++)
            {
                CZMRCommandBar* pBar = other.GetBar(i);
                if (pBar->IsRibbonBar())
                    ribbons.push_back(static_cast<CZMRRibbonBar*>(pBar));
                else
                    toolBars.push_back(pBar->GetBarID());
            }
            EXPECT_EQ(std::vector<int>({20, 21}), toolBars);
            if (!bCustomizable)
            {
                EXPECT_TRUE(ribbons.empty()) << "an empty ribbon bar of its own";
            }
            else
            {
                ASSERT_EQ(1u, ribbons.size());
                ASSERT_EQ(2, ribbons[0]->GetTabCount());
                EXPECT_EQ(CString(L"Insert"), ribbons[0]->GetTab(1)->GetRawCaption());
                EXPECT_EQ(std::vector<int>({101, 102, 110}), QuickAccessIds(ribbons[0]));
                EXPECT_NE(nullptr, ribbons[0]->GetDockBar());
            }
        }
        pOtherFrame->DestroyWindow();
    }
}

// The sweep below runs long (each failure loads the state again): its
// failure points are shared out among tests that run side by side.
class RibbonInManagerStateSweep : public RibbonInManagerState, public ::testing::WithParamInterface<SweepShare>
{
};

TEST_P(RibbonInManagerStateSweep, AStateLoadedWhileEachAllocationFailsLeavesTheRibbonAndTheToolBarsDockedAndLaidOut)
{
    const SweepShare share = GetParam();
    Build(TRUE);
    m_pRibbon->AddSystemButton(700);
    m_pHost->Layout();
    const ArchiveStreams::Bytes bytes = Save(m_pManager);
    const std::vector<int> quickAccess = QuickAccessIds(m_pRibbon);
    const int nTabs = m_pRibbon->GetTabCount();
    HWND hRibbon = m_pRibbon->GetSafeHwnd();
    CZMRDockBar* pTop = m_pManager->GetDockBar(zmrBarTop);
    // What a load replaces is made while counting (the state loaded again
    // after each run), so that a run that kept nothing ends with as many
    // blocks as it began with.
    auto counted = [](const std::function<void()>& f) {
        AllocationFaults::Arm(-1);
        f();
        AllocationFaults::Disarm();
    };
    auto reload = [&] {
        Load(bytes, m_pManager);
        m_pHost->Layout();
        AfxDeleteTempMaps();
    };
    AllocationFaults::ThrowOnce();
    counted(reload);
    counted(reload);
    // A failed load may cost the ribbon tabs, but leaves it the manager's,
    // in its window, in the first row of the top dock bar and laid out; the
    // tool bars the manager holds lie in rows. Nothing asks for an answer,
    // nothing is kept.
    ASSERT_TRUE(EachAllocationFailsDetail::IsAShare(share));
    EachAllocationFailsDetail::DialogsRefused refused(nullptr);
    for (int nth = share.nIndex;; nth += share.nCount)
    {
        SCOPED_TRACE(::testing::Message() << "allocation " << nth << " fails");
        EachAllocationFailsDetail::MessageBoxRefused() = false;
        const long nBefore = AllocationFaults::Live();
        bool bRaised = false;
        const bool bFailed =
            EachAllocationFailsDetail::RunFailing([&] { Load(bytes, m_pManager); }, nth, bRaised);
        EXPECT_FALSE(EachAllocationFailsDetail::MessageBoxRefused());
        counted([&] {
            EXPECT_NE(-1, m_pManager->GetBarIndex(m_pRibbon));
            EXPECT_EQ(hRibbon, m_pRibbon->GetSafeHwnd());
            EXPECT_TRUE(m_pRibbon->IsWindowVisible());
            EXPECT_EQ(pTop, m_pRibbon->GetDockBar());
            EXPECT_EQ(1, pTop->FindBar(m_pRibbon)) << "the ribbon opens the first row";
            for (int nId : {20, 21})
            {
                CZMRToolBar* pBar = ToolBar(nId);
                EXPECT_TRUE(!pBar || (pBar->GetDockBar() && pBar->GetDockBar()->FindBar(pBar) > 0))
                    << "tool bar " << nId << " in no row";
            }
            if (!bRaised)
            {
                EXPECT_EQ(nTabs, m_pRibbon->GetTabCount());
                EXPECT_EQ(quickAccess, QuickAccessIds(m_pRibbon));
            }
            // The ribbon lays itself out: its window is redrawn, and the
            // frame's layout places the selected tab's groups.
            m_pHost->Layout();
            ::ValidateRect(hRibbon, nullptr);
            m_pRibbon->OnRecalcLayout();
            RECT rcUpdate;
            EXPECT_TRUE(::GetUpdateRect(hRibbon, &rcUpdate, FALSE)) << "the ribbon did not lay itself out";
            m_pHost->Layout();
            EXPECT_TRUE(SelectedGroupsPlaced(m_pRibbon));
            reload();
        });
        EXPECT_EQ(AllocationFaults::Live(), nBefore) << "blocks kept";
        EachAllocationFailsDetail::ExpectTheShareRan(share, nth, bFailed);
        if (!bFailed || ::testing::Test::HasFailure())
            break;
    }
}

INSTANTIATE_TEST_SUITE_P(RibbonInManagerState, RibbonInManagerStateSweep,
                         ::testing::Values(SweepShare{0, 4}, SweepShare{1, 4}, SweepShare{2, 4}, SweepShare{3, 4}),
                         [](const ::testing::TestParamInfo<SweepShare>& info) {
                             return "Share" + std::to_string(info.param.nIndex + 1) + "Of" +
                                    std::to_string(info.param.nCount);
                         });
