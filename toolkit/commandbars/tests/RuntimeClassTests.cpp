// The run-time class records of the saved bar and control classes: found by
// name in the framework's list, of the versionable schema, with their base,
// and creating objects of their own class; and the per-thread keyboard and
// mouse managers.
#include "CZMRCommandBar.h"
#include "CZMRControl.h"
#include "CZMRDockBar.h"
#include "CZMRKeyboardManager.h"
#include "CZMRMouseManager.h"
#include "AllocationFaults.h"
#include <gtest/gtest.h>
#include <thread>

namespace
{
// Pairs the name looked up in the framework's class list with the class name its record's
// m_pBaseClass must carry.
struct CRecordCase
{
    const char* name;
    const char* base;
};

// Every record of a class this program builds; the others come with their classes.
const CRecordCase kRecords[] = {
    {"CZMRCommandBar", "CWnd"},
    {"CZMRPopupBar", "CZMRCommandBar"},
    {"CZMRPopupToolBar", "CZMRPopupBar"},
    {"CZMRControl", "CCmdTarget"},
    {"CZMRToolBar", "CZMRCommandBar"},
    {"CZMRControlGallery", "CZMRControlPopup"},
    {"CZMRControlEdit", "CZMRControl"},
    {"CZMRControlComboBox", "CZMRControlPopup"},
    {"CZMRMenuBar", "CZMRToolBar"},
    {"CZMRControlWindowList", "CZMRControlButton"},
    {"CZMRControlToolbars", "CZMRControlButton"},
    {"CZMRControlOleItems", "CZMRControlButton"},
    {"CZMRControlRecentFileList", "CZMRControlButton"},
    {"CZMRControlWorkspaceActions", "CZMRControlButton"},
    {"CZMRControlLabel", "CZMRControl"},
    {"CZMRControlMarkupLabel", "CZMRControlLabel"},
    {"CZMRControlBitmap", "CZMRControlLabel"},
    {"CZMRControlHyperlink", "CZMRControl"},
    {"CZMRControlSelector", "CZMRControl"},
    {"CZMRControlCheckBox", "CZMRControlButton"},
    {"CZMRControlRadioButton", "CZMRControlButton"},
    {"CZMRControlPopup", "CZMRControlButton"},
    {"CZMRControlButton", "CZMRControl"},
    {"CZMRControlCustom", "CZMRControlButton"},
    {"CZMRDialogBar", "CZMRToolBar"},
    {"CZMRControlProgress", "CZMRControl"},
    {"CZMRControlComboBoxGalleryPopupBar", "CZMRControlComboBoxPopupBar"},
    {"CZMRControlComboBoxPopupBar", "CZMRPopupBar"},
    {"CZMRControlComboBoxList", "CZMRControlComboBoxPopupBar"},
};
} // namespace

// Each kRecords entry is looked up by name and checked for schema, base and creation. An ASSERT
// failing inside the loop returns from the whole test, so the later entries go unchecked;
// SCOPED_TRACE names the entry that stopped it.
TEST(RuntimeClasses, EveryRecordIsFoundByNameAndCreatesItsClass)
{
    for (const CRecordCase& c : kRecords)
    {
        SCOPED_TRACE(c.name);
        // FromName searches the framework's linked class list, so a record that was never linked
        // returns null here even if its class exists.
        CRuntimeClass* pClass = CRuntimeClass::FromName(c.name);
        ASSERT_NE(pClass, nullptr);
        EXPECT_STREQ(pClass->m_lpszClassName, c.name);
        // The schema word is compared whole, so both the versionable flag in the high bit and the
        // schema number below it must match.
        EXPECT_EQ(pClass->m_wSchema, 0x80000021u);
        ASSERT_NE(pClass->m_pBaseClass, nullptr);
        EXPECT_STREQ(pClass->m_pBaseClass->m_lpszClassName, c.base);

        // CreateObject makes a new instance through the record's creation function, so the checks
        // below confirm the record creates its own class and not its base.
        CObject* pObject = pClass->CreateObject();
        ASSERT_NE(pObject, nullptr);
        EXPECT_EQ(pObject->GetRuntimeClass(), pClass);
        // Bars and controls both have to pass this check, because the static_cast on the next line
        // and the InternalRelease call depend on every created object being a CCmdTarget.
        EXPECT_TRUE(pObject->IsKindOf(RUNTIME_CLASS(CCmdTarget)));
        // The new object holds one reference, and releasing it through CCmdTarget's reference
        // count is how the object is freed here.
        static_cast<CCmdTarget*>(pObject)->InternalRelease();
    }
    // Each record is in the list once: a record linked twice would loop.
    int nCount = 0;
    // The 100000 cap bounds the walk over m_pNextClass, so a cycle stops the loop instead of
    // hanging it; a count that reaches the cap shows the links loop back.
    for (CRuntimeClass* pClass = AfxGetFirstRuntimeClass(); pClass && nCount < 100000; pClass = pClass->m_pNextClass)
        nCount++;
    EXPECT_LT(nCount, 100000);
}

// The dock bar has a creation function but no versionable schema, and it is not linked into the
// list that FromName searches. Its object is freed with delete and not through a reference
// release.
TEST(RuntimeClasses, TheDockBarIsCreatableButNotListed)
{
    EXPECT_EQ(CRuntimeClass::FromName("CZMRDockBar"), nullptr);
    // 0xFFFF is the schema MFC gives a class that is creatable but not serializable.
    EXPECT_EQ(RUNTIME_CLASS(CZMRDockBar)->m_wSchema, 0xFFFFu);
    CObject* pObject = RUNTIME_CLASS(CZMRDockBar)->CreateObject();
    ASSERT_NE(pObject, nullptr);
    EXPECT_TRUE(pObject->IsKindOf(RUNTIME_CLASS(CZMRDockBar)));
    delete pObject;
}

// Each GetThread call returns the calling thread's own instance, so two calls on one thread give
// the same pointer and calls on another thread give a different one.
TEST(RuntimeClasses, ASecondThreadGetsManagersOfItsOwn)
{
    CZMRKeyboardManager* pKeyboard = CZMRKeyboardManager::GetThreadKeyboardManager();
    CZMRMouseManager* pMouse = CZMRMouseManager::GetThreadMouseManager();
    ASSERT_NE(pKeyboard, nullptr);
    ASSERT_NE(pMouse, nullptr);
    EXPECT_EQ(CZMRMouseManager::GetThreadMouseManager(), pMouse) << "one per thread";
    CZMRKeyboardManager* pOtherKeyboard = nullptr;
    CZMRMouseManager* pOtherMouse = nullptr;
    // The lambda writes to the outer pointers by reference. join() makes those writes visible
    // before the checks read them.
    std::thread other([&] {
        pOtherKeyboard = CZMRKeyboardManager::GetThreadKeyboardManager();
        pOtherMouse = CZMRMouseManager::GetThreadMouseManager();
    });
    other.join();
    EXPECT_NE(pOtherKeyboard, nullptr);
    EXPECT_NE(pOtherKeyboard, pKeyboard);
    EXPECT_NE(pOtherMouse, nullptr);
    EXPECT_NE(pOtherMouse, pMouse);
}

// Whichever manager a thread created first, on thread exit the keyboard manager must be freed
// before the mouse manager. The test checks this by watching the frees of both pointers.
TEST(RuntimeClasses, AThreadsManagersGoWithItTheKeyboardManagerFirst)
{
    // Whichever the thread asked for first.
    for (const bool bMouseFirst : {true, false})
    {
        SCOPED_TRACE(bMouseFirst ? "mouse first" : "keyboard first");
        const void* pKeyboard = nullptr;
        const void* pMouse = nullptr;
        // Both events are manual-reset and start unsignalled. hMade reports that both managers
        // exist, and hEnd keeps the thread alive until the free watch is armed.
        HANDLE hMade = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
        HANDLE hEnd = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
        std::thread other([&] {
            if (bMouseFirst)
                pMouse = CZMRMouseManager::GetThreadMouseManager();
            pKeyboard = CZMRKeyboardManager::GetThreadKeyboardManager();
            if (!bMouseFirst)
                pMouse = CZMRMouseManager::GetThreadMouseManager();
            ::SetEvent(hMade);
            ::WaitForSingleObject(hEnd, INFINITE);
        });
        ::WaitForSingleObject(hMade, INFINITE);
        // The watch is armed while the thread is parked on hEnd, so neither manager can be freed
        // before it is watched.
        AllocationFaults::WatchFrees({pKeyboard, pMouse});
        ::SetEvent(hEnd);
        // The thread's exit cleanup has run by the time join returns, so WatchedFrees below holds
        // both frees in the order they happened.
        other.join();
        EXPECT_EQ(AllocationFaults::WatchedFrees(), std::vector<const void*>({pKeyboard, pMouse}));
        // An empty list disarms the watch so the next iteration and later tests start without it.
        AllocationFaults::WatchFrees({});
        ::CloseHandle(hMade);
        ::CloseHandle(hEnd);
    }
}
