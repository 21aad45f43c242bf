// Shared pieces of the ribbon tests: the ribbon test skin bound for one
// scope, a ribbon host on the test's desktop, the keyboard tips shown, a
// step run inside a menu, whether the selected tab's groups are laid out,
// and the stored state of a ribbon or a manager.
#pragma once
#include "ArchiveStreams.h"
#include "CRibbonHost.h"
#include "CZMRBarManager.h"
#include "CZMRCommandBarKeyboardTip.h"
#include "CZMROffice2007Images.h"
#include "CZMRRibbonControlTab.h"
#include "CZMRRibbonBar.h"
#include "CZMRRibbonGroup.h"
#include "CZMRRibbonGroups.h"
#include "CZMRRibbonTab.h"
#include "CZMRRibbonTheme.h"
#include "CZMRMouseManager.h"
#include "CZMRPropExchangeArchive.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

// The ribbon test skin (or one of its other tables, or another test skin)
// bound to the image set for one scope; the previous binding is put back
// after.
class CRibbonSkinBound
{
public:
    explicit CRibbonSkinBound(LPCWSTR lpszTable = nullptr, LPCWSTR lpszModule = L"zm_ribbonskin.dll")
        : m_hOld(GetOffice2007Images()->GetHandle())
    {
        GetOffice2007Images()->SetHandle(::LoadLibraryW(lpszModule), lpszTable, TRUE);
    }
    ~CRibbonSkinBound() { GetOffice2007Images()->SetHandle(m_hOld); }

private:
    HMODULE m_hOld;
};

// The colour a key of the test skin's "Ribbon" section holds.
inline COLORREF SkinColor(int nRed, int nGreen, int nBlue)
{
    return RGB(nRed, nGreen, nBlue);
}

// A step that a timer runs inside the menu this thread tracks next (the step
// ends the menu), and a safety timer that closes the tracked bars when the
// menu is still open after 3 s; both end with the object.
class CInMenuStep
{
public:
    explicit CInMenuStep(std::function<void()> step, UINT nDelay = 20)
    {
        Step() = std::move(step);
        m_nSafety = ::SetTimer(nullptr, 0, 3000, [](HWND, UINT, UINT_PTR nId, DWORD) {
            ::KillTimer(nullptr, nId);
            ADD_FAILURE() << "the menu was still open when the safety timer fired";
            CZMRMouseManager::GetThreadMouseManager()->CloseAllTracked();
        });
        Retry() = ::SetTimer(nullptr, 0, nDelay, &RunStep);
    }
    ~CInMenuStep()
    {
        ::KillTimer(nullptr, m_nSafety);
        // A step timer still pending must not run the next object's step early.
        if (Retry())
            ::KillTimer(nullptr, Retry());
        Retry() = 0;
        Again() = false;
        Step() = nullptr;
    }
    CInMenuStep(const CInMenuStep&) = delete;
    CInMenuStep& operator=(const CInMenuStep&) = delete;
    // The step has not run yet, or runs again.
    static bool Pending() { return static_cast<bool>(Step()); }
    // Called by a step that found no menu yet (a busy machine shows it
    // late): the step runs again shortly.
    static void TryAgain() { Again() = true; }

private:
    static void CALLBACK RunStep(HWND, UINT, UINT_PTR nId, DWORD)
    {
        ::KillTimer(nullptr, nId);
        if (nId == Retry())
            Retry() = 0;
        std::function<void()> run = Step();
        Step() = nullptr;
        Again() = false;
        if (!run)
            return;
        run();
        if (Again() && !Step())
        {
            Step() = std::move(run);
            Retry() = ::SetTimer(nullptr, 0, 20, &RunStep);
        }
    }
    // The timer that runs the step next, first or again.
    static UINT_PTR& Retry()
    {
        static UINT_PTR s_nRetry = 0;
        return s_nRetry;
    }
    static std::function<void()>& Step()
    {
        static std::function<void()> s_step;
        return s_step;
    }
    static bool& Again()
    {
        static bool s_bAgain = false;
        return s_bAgain;
    }
    UINT_PTR m_nSafety;
};

// The ids of the commands the host's controls ran (code 100), in order;
// the tab strip's own notifications left out.
inline std::vector<int> ExecutedIds(const CRibbonHost& host)
{
    std::vector<int> ids;
    for (const auto& n : host.m_notifications)
    {
        if (n.nCode == 100 && n.pControl && n.pControl != host.Ribbon()->GetControlTab())
            ids.push_back(n.pControl->GetID());
    }
    return ids;
}

// The texts of the manager's tips that have windows, in list order.
inline std::vector<std::string> ShownTipTexts(const CZMRBarManager* pManager)
{
    std::vector<std::string> tips;
    for (int i = 0; i < pManager->GetKeyboardTipCount(); i++)
    {
        CZMRCommandBarKeyboardTip* pTip = pManager->GetKeyboardTip(i);
        if (!pTip->GetSafeHwnd())
            continue;
        std::string s;
        for (int c = 0; c < pTip->GetTipText().GetLength(); c++)
            s += char(pTip->GetTipText()[c]);
        tips.push_back(s);
    }
    return tips;
}

// Pumps messages until the tips of that level show (of that bar, when one
// is given); false when they have not after 5 s.
inline bool WaitForTips(const CZMRBarManager* pManager, int nLevel, const CZMRCommandBar* pBar = nullptr)
{
    const DWORD dwStart = ::GetTickCount();
    while (!(pManager->AreKeyboardTipsShown() && pManager->GetKeyboardTipLevel() == nLevel &&
             (!pBar || pManager->GetKeyboardTipOwner() == pBar)))
    {
        if (::GetTickCount() - dwStart > 5000)
            return false;
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
        CRibbonHost::Pump();
    }
    return true;
}

// Whether every control of the selected tab's groups has its place.
inline bool SelectedGroupsPlaced(CZMRRibbonBar* pRibbon)
{
    CZMRRibbonTab* pTab = pRibbon->GetSelectedTab();
    for (int g = 0; pTab && g < pTab->GetGroups()->GetCount(); g++)
    {
        CZMRRibbonGroup* pGroup = pTab->GetGroups()->GetAt(g);
        for (int c = 0; c < pGroup->GetCount(); c++)
        {
            if (pGroup->GetAt(c)->GetRect().IsRectEmpty())
                return false;
        }
    }
    return true;
}

// The stored state of a ribbon or a manager, through an archive.
template <class T>
ArchiveStreams::Bytes Save(T* pObject)
{
    return ArchiveStreams::Store([&](CArchive& ar) {
        CZMRPropExchangeArchive px(ar);
        pObject->DoPropExchange(&px);
    });
}

template <class T>
void Load(const ArchiveStreams::Bytes& bytes, T* pObject)
{
    ArchiveStreams::Load(bytes, [&](CArchive& ar) {
        CZMRPropExchangeArchive px(ar);
        pObject->DoPropExchange(&px);
    });
}
