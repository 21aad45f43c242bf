// A strip whose host's handlers, a timer or the program take away what the
// strip is still using: the selected tab, the tab a click or key is about,
// the strip itself with its host while one of its loops holds it. Each test
// runs under a freed-memory guard made before the strip, so a read of what
// went faults at once and is counted, also where the system swallows it.
#include "TabTestSupport.h"
#include "CZMRTabManagerNavigateButton.h"
#include "AllocationFaults.h"
#include "CInputScript.h"
#include "CTestInput.h"
#include "PixelCanvas.h"
#include <gtest/gtest.h>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace
{
std::vector<std::wstring> Captions(CZMRTabManager& strip)
{
    std::vector<std::wstring> captions;
    for (int i = 0; i < strip.GetItemCount(); i++)
        captions.push_back((LPCTSTR)strip.GetItem(i)->GetRawCaption());
    return captions;
}

// Whatever the strip names selected is one of its tabs.
bool SelectionInStrip(CZMRTabManager& strip)
{
    return !strip.GetSelectedItem() || strip.GetSelectedItem() == strip.GetItem(strip.GetCurSel());
}

std::string Fault(const AllocationFaults::FreedMemoryGuard& guard)
{
    char sz[64];
    snprintf(sz, sizeof(sz), "first fault at %p", guard.FirstFaultAt());
    return sz;
}
}

// The program takes the selected tab out when it is the last one, while the
// host's handler of the selection change repaints the strip, or runs the
// message loop with a repaint pending (the program took its tabs out one
// after the other): the tab, out of the strip, is not drawn (no tab face
// shows where it was), and the host still hears the strip goes without a
// selection.
TEST(TabTakenAway, AStripLosingItsSelectedLastTabDrawsOnlyItsOwnTabsWhileItsHostIsTold)
{
    struct Case
    {
        const char* name;
        int nItems;
        bool bRepaint;   // else the handler pumps
    };
    for (const Case& c : {Case{"the handler repaints", 1, true}, Case{"the handler pumps", 3, false}})
    {
        SCOPED_TRACE(c.name);
        AllocationFaults::FreedMemoryGuard guard;
        CTabHostFixture f(c.nItems);
        const COLORREF kSelectedFace = RGB(250, 0, 130), kNormalFace = RGB(0, 130, 250);
        f.PaintManager()->GetColorSet()->m_clrSelectedFace.SetCustomValue(kSelectedFace);
        f.PaintManager()->GetColorSet()->m_clrNormalFace.SetCustomValue(kNormalFace);
        f.Strip().SetSelectedItem(f.Item(0));
        CTabHostWnd::Pump();
        const HWND hWnd = f.m_pHost->GetSafeHwnd();
        // The tab's place, without the client's edge that it overlaps (the
        // client is filled in the selected colour while nothing is selected).
        CRect rcFirst = f.Item(0)->GetRect();
        rcFirst.bottom -= 2;
        std::vector<CZMRTabManagerItem*> told;
        int nFacePixels = -1;
        f.Strip().m_onSelectionChanging = [&](CZMRTabManagerItem* pItem) {
            told.push_back(pItem);
            if (!pItem)
            {
                CPixelCanvas canvas(400, 300);
                f.PaintManager()->DrawTabControl(&f.Strip(), canvas.DC(), f.Strip().GetControlRect());
                nFacePixels = 0;
                for (int y = rcFirst.top; y < rcFirst.bottom; y++)
                {
                    for (int x = rcFirst.left; x < rcFirst.right; x++)
                        nFacePixels += canvas.Pixel(x, y) == kSelectedFace || canvas.Pixel(x, y) == kNormalFace;
                }
            }
            if (c.bRepaint)
            {
                ::InvalidateRect(hWnd, nullptr, FALSE);
                ::UpdateWindow(hWnd);
            }
            else
            {
                CTabHostWnd::Pump();
            }
        };
        while (f.Strip().GetItemCount() > 0)
            f.Item(0)->Remove();
        EXPECT_EQ(0, guard.AccessViolations()) << Fault(guard);
        EXPECT_EQ(nullptr, f.Strip().GetSelectedItem());
        ASSERT_FALSE(told.empty());
        EXPECT_EQ(nullptr, told.back()) << "the host did not hear the strip is left without a selection";
        EXPECT_EQ(0, nFacePixels) << "the tab that went was drawn";
        f.Strip().m_onSelectionChanging = nullptr;
    }
}

// The host's handler takes out the very tab it is asked about (the tab that
// was to be selected as the selected one goes, or the tab a click or the
// Home key is about, from the host's veto), or destroys the host with the
// strip. Nothing that went is selected, clicked or touched afterwards.
TEST(TabTakenAway, AHandlerThatTakesAwayTheTabItIsAskedAboutOrTheStripLeavesNothingGoneUsed)
{
    enum Way
    {
        selectionGoes,   // the program takes the selected tab out
        click,           // a click on the tab
        homeKey          // Home, whose first usable tab is the one
    };
    struct Case
    {
        const char* name;
        Way way;
        bool bDestroyHost;   // else the handler takes the tab out
        std::vector<std::wstring> left;
    };
    for (const Case& c : {Case{"selection change", selectionGoes, false, {L"Item 2"}},
                          Case{"veto of a click", click, false, {L"Item 0", L"Item 2"}},
                          Case{"veto of the Home key", homeKey, false, {L"Item 1", L"Item 2"}},
                          Case{"selection change, host destroyed", selectionGoes, true, {}},
                          Case{"veto of a click, host destroyed", click, true, {}},
                          Case{"veto of the Home key, host destroyed", homeKey, true, {}}})
    {
        SCOPED_TRACE(c.name);
        AllocationFaults::FreedMemoryGuard guard;
        CTabHostFixture f(3);
        f.Strip().EnableItemReorder(FALSE);
        f.Strip().SetSelectedItem(f.Item(c.way == homeKey ? 2 : 0));
        CTabHostWnd::Pump();
        // The tab asked about: the one after the selected one, or the one clicked.
        CZMRTabManagerItem* pTarget = f.Item(c.way == click ? 1 : c.way == homeKey ? 0 : 1);
        auto takeAway = [&](CZMRTabManagerItem* pItem) {
            if (!pItem || pItem != pTarget)
                return;
            pTarget = nullptr;
            if (c.bDestroyHost)
            {
                f.m_pHost->DestroyWindow();
                f.m_pHost = nullptr;
            }
            else
            {
                pItem->Remove();
            }
        };
        // The strip's handler goes with the host: what it runs lives here.
        auto handler = [&takeAway](CZMRTabManagerItem* pItem) { takeAway(pItem); };
        const HWND hWnd = f.m_pHost->GetSafeHwnd();
        if (c.way == selectionGoes)
        {
            f.Strip().m_onSelectionChanging = handler;
            f.Item(0)->Remove();
        }
        else if (c.way == click)
        {
            f.Strip().m_onConfirm = handler;
            CTestInput::MoveTo(hWnd, pTarget->GetRect().CenterPoint());
            CTabHostWnd::Pump();
            CTestInput::Button(VK_LBUTTON, true);
            CTestInput::Button(VK_LBUTTON, false);
        }
        else
        {
            f.Strip().m_onConfirm = handler;
            ::SetFocus(hWnd);
            CTestInput::Key(VK_HOME, true);
            CTestInput::Key(VK_HOME, false);
        }
        CTabHostWnd::Pump();
        EXPECT_EQ(0, guard.AccessViolations()) << Fault(guard);
        EXPECT_EQ(nullptr, pTarget) << "the handler was not asked about the tab";
        if (c.bDestroyHost)
        {
            EXPECT_FALSE(::IsWindow(hWnd));
            continue;
        }
        f.Strip().m_onSelectionChanging = nullptr;
        f.Strip().m_onConfirm = nullptr;
        EXPECT_EQ(c.left, Captions(f.Strip()));
        EXPECT_TRUE(SelectionInStrip(f.Strip()));
        EXPECT_EQ(std::vector<std::wstring>{}, f.Strip().m_clicks);
    }
}

// A timer destroys the host, and the strip with it, while the strip's loop
// holds the mouse: a scroll arrow, the strip's close button or a tab's close
// button held down, the press on a tab, the reorder drag. The loop ends there
// and touches neither the strip nor the button that went with it.
TEST(TabTakenAway, AStripWhoseHostATimerDestroysEndsTheLoopThatHoldsIt)
{
    enum Held
    {
        arrow,
        stripClose,
        tabClose,
        press,
        reorder
    };
    struct Case
    {
        const char* name;
        Held held;
    };
    for (const Case& c : {Case{"scroll arrow", arrow}, Case{"strip's close button", stripClose},
                          Case{"tab's close button", tabClose}, Case{"press on a tab", press},
                          Case{"reorder drag", reorder}})
    {
        SCOPED_TRACE(c.name);
        AllocationFaults::FreedMemoryGuard guard;
        CTabHostFixture f(0);
        CZMRTabPaintManager* pPaintManager = f.PaintManager();
        pPaintManager->m_bSelectOnPress = FALSE;
        if (c.held == tabClose)
            f.Strip().SetCloseButtonMode(zmrTabNavigateButtonAlways);
        f.Strip().GetNavigateButton(zmrTabNavigateButtonClose)
            ->SetVisibilityMode(c.held == stripClose ? zmrTabNavigateButtonAlways : zmrTabNavigateButtonNone);
        // Ten tabs of 70 overflow the strip: the arrows show.
        for (int i = 0; i < 10; i++)
            f.Strip().AddItem(-1)->SetCaption(L"Tab");
        f.Strip().EnableItemReorder(c.held == reorder);
        f.Strip().SetSelectedItem(f.Item(1));
        CTabHostWnd::Pump();
        {
            CClientDC dc(f.m_pHost);
            pPaintManager->DrawTabControl(&f.Strip(), &dc, f.Strip().GetControlRect());
        }
        CRect rc;
        switch (c.held)
        {
        case arrow:
            rc = f.Strip().GetNavigateButton(zmrTabNavigateButtonRight)->GetRect();
            break;
        case stripClose:
            rc = f.Strip().GetNavigateButton(zmrTabNavigateButtonClose)->GetRect();
            break;
        case tabClose:
            rc = f.Item(1)->GetNavigateButtons()[0]->GetRect();
            break;
        default:
            rc = f.Item(1)->GetRect();
            break;
        }
        ASSERT_FALSE(rc.IsRectEmpty());
        const HWND hWnd = f.m_pHost->GetSafeHwnd();
        CPoint pt = rc.CenterPoint();
        ::ClientToScreen(hWnd, &pt);
        bool bHeld = false;
        CInputScript script;
        script.PressAndPlay(pt,
                            { MoveTo(CPoint(pt.x + 1, pt.y)), Check([&] {
                                  bHeld = ::GetCapture() == hWnd;
                                  f.m_pHost->DestroyWindow();
                                  f.m_pHost = nullptr;
                              }),
                              MoveTo(CPoint(pt.x + 80, pt.y)), Do(CInputStep::release) },
                            nullptr);
        CTabHostWnd::Pump();
        EXPECT_TRUE(bHeld);
        EXPECT_EQ(0, guard.AccessViolations()) << Fault(guard);
        EXPECT_FALSE(::IsWindow(hWnd));
        EXPECT_EQ(nullptr, ::GetCapture());
    }
}

// The host's layout runs the program, whose handler destroys the host with
// the strip as a reorder drag lays the strip out at its start: the drag ends
// there, touching neither the strip nor the window.
TEST(TabTakenAway, AHostWhoseLayoutDestroysItAsADragBeginsEndsTheDragThere)
{
    AllocationFaults::FreedMemoryGuard guard;
    CTabHostFixture f(3);
    CTabHostWnd::Pump();
    const HWND hWnd = f.m_pHost->GetSafeHwnd();
    CTestInput::MoveTo(hWnd, f.Item(1)->GetRect().CenterPoint());
    CTabHostWnd::Pump();
    bool bRan = false;
    f.Strip().m_onLayout = [&] {
        bRan = true;
        f.m_pHost->DestroyWindow();
        f.m_pHost = nullptr;
    };
    CTestInput::Button(VK_LBUTTON, true);
    CTestInput::Button(VK_LBUTTON, false);
    CTabHostWnd::Pump();
    EXPECT_TRUE(bRan);
    EXPECT_EQ(0, guard.AccessViolations()) << Fault(guard);
    EXPECT_FALSE(::IsWindow(hWnd));
    EXPECT_EQ(nullptr, ::GetCapture());
}
