// Real input played inside a modal loop, one step a timer tick.
#include "CInputScript.h"
#include "CTestInput.h"
#include <gtest/gtest.h>

namespace
{
// The script the thread's timer plays (thread timers carry no data of their own).
CInputScript* s_pPlaying = nullptr;

// More ticks than any script needs: the loop has hung on something.
const int kSafetyTicks = 300;

void PumpInput()
{
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
    {
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
}
} // namespace

CInputScript::~CInputScript()
{
    Stop();
}

void CInputScript::Start(std::vector<CInputStep> steps, HWND hWndThief)
{
    if (s_pPlaying)
        s_pPlaying->Stop();
    m_steps = std::move(steps);
    m_nNext = 0;
    m_nTicks = 0;
    m_cursors.clear();
    m_captures.clear();
    m_hWndThief = hWndThief;
    s_pPlaying = this;
    m_nTimer = ::SetTimer(nullptr, 0, 10, &OnTick);
}

void CInputScript::Stop()
{
    if (m_nTimer)
        ::KillTimer(nullptr, m_nTimer);
    m_nTimer = 0;
    if (s_pPlaying == this)
        s_pPlaying = nullptr;
}

void CALLBACK CInputScript::OnTick(HWND, UINT, UINT_PTR nIDEvent, DWORD)
{
    if (s_pPlaying && s_pPlaying->m_nTimer == nIDEvent)
        s_pPlaying->Tick();
}

void CInputScript::Tick()
{
    if (++m_nTicks > kSafetyTicks)
    {
        // Whatever happened, the loop ends with the capture: taken away at
        // every tick from now on, should the loop take it again.
        ::ReleaseCapture();
        return;
    }
    if (Finished())
        return;
    const CInputStep& step = m_steps[m_nNext++];
    switch (step.kind)
    {
    case CInputStep::move:
        if (step.hWnd)
            CTestInput::MoveTo(step.hWnd, step.pt);
        else
            CTestInput::MoveTo(step.pt);
        break;
    case CInputStep::keyDown:
        CTestInput::Key(step.wKey, true);
        break;
    case CInputStep::keyUp:
        CTestInput::Key(step.wKey, false);
        break;
    case CInputStep::type:
        CTestInput::Key(step.wKey, true);
        CTestInput::Key(step.wKey, false);
        break;
    case CInputStep::release:
        CTestInput::Button(VK_LBUTTON, false);
        break;
    case CInputStep::rightClick:
        CTestInput::Button(VK_RBUTTON, true);
        CTestInput::Button(VK_RBUTTON, false);
        break;
    case CInputStep::cursor:
        m_cursors.push_back(::GetCursor());
        break;
    case CInputStep::capture:
        m_captures.push_back(::GetCapture());
        break;
    case CInputStep::steal:
        ::SetCapture(m_hWndThief);
        break;
    case CInputStep::quit:
        ::PostQuitMessage(7);
        break;
    case CInputStep::wait:
        break;
    case CInputStep::check:
        step.fn();
        break;
    }
}

int CInputScript::PressAndPlay(POINT ptScreen, std::vector<CInputStep> steps, HWND hWndThief)
{
    CTestInput::MoveTo(ptScreen);
    PumpInput();
    Start(std::move(steps), hWndThief);
    CTestInput::Button(VK_LBUTTON, true);
    int nQuit = -1;
    MSG msg;
    const DWORD dwStart = ::GetTickCount();
    while (::GetTickCount() - dwStart < 5000)
    {
        if (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
        {
            if (msg.message == WM_QUIT)
                nQuit = int(msg.wParam);
            else
            {
                ::TranslateMessage(&msg);
                ::DispatchMessageW(&msg);
            }
            continue;
        }
        if (Finished())
            break;
        ::Sleep(1);
    }
    Stop();
    // Only what is still down is released: a second release outside a popup
    // would close it as a user's would.
    if (::GetAsyncKeyState(VK_LBUTTON) < 0)
        CTestInput::Button(VK_LBUTTON, false);
    if (::GetAsyncKeyState(VK_ESCAPE) < 0)
        CTestInput::Key(VK_ESCAPE, false);
    PumpInput();
    EXPECT_TRUE(Finished()) << "the loop ended before its script did";
    return nQuit;
}

POINT CaptionPoint(HWND hWndFrame)
{
    RECT rc = {};
    ::GetWindowRect(hWndFrame, &rc);
    return {rc.left + 150, rc.top + ::GetSystemMetrics(SM_CYFRAME) + ::GetSystemMetrics(SM_CYCAPTION) / 2};
}

void ClickCaption(HWND hWndFrame)
{
    CInputScript script;
    script.PressAndPlay(CaptionPoint(hWndFrame), {Do(CInputStep::release)}, nullptr);
}
