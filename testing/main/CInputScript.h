// Real input played inside a modal loop that holds the capture (a drag, a
// resize, a press on a tab strip): one step at each tick of a 10 ms thread
// timer, so the loop under test takes it as a user's, with a safety limit
// that ends the loop by taking its capture away.
#pragma once
#include <windows.h>
#include <functional>
#include <vector>

struct CInputStep
{
    enum Kind
    {
        move,         // to pt: a screen point, or a client point of hWnd
        keyDown,      // wKey
        keyUp,
        type,         // wKey pressed and released in one tick
        release,      // the left button
        rightClick,
        cursor,       // records the cursor shown
        capture,      // records the capture window
        steal,        // the script's thief window takes the capture
        quit,         // WM_QUIT with exit code 7 is posted
        wait,         // a tick passes
        check         // runs fn inside the loop
    } kind;
    POINT pt;
    WORD wKey;
    std::function<void()> fn;
    HWND hWnd;
};

inline CInputStep MoveTo(POINT ptScreen) { return {CInputStep::move, ptScreen, 0, nullptr, nullptr}; }
inline CInputStep MoveTo(HWND hWnd, POINT ptClient) { return {CInputStep::move, ptClient, 0, nullptr, hWnd}; }
inline CInputStep Key(WORD wKey, bool bDown)
{
    return {bDown ? CInputStep::keyDown : CInputStep::keyUp, POINT(), wKey, nullptr, nullptr};
}
inline CInputStep Type(WORD wKey) { return {CInputStep::type, POINT(), wKey, nullptr, nullptr}; }
inline CInputStep Do(CInputStep::Kind kind) { return {kind, POINT(), 0, nullptr, nullptr}; }
inline CInputStep Check(std::function<void()> fn) { return {CInputStep::check, POINT(), 0, std::move(fn), nullptr}; }

// One script plays at a time on a thread: starting one stops the one before.
class CInputScript
{
public:
    CInputScript() = default;
    CInputScript(const CInputScript&) = delete;
    CInputScript& operator=(const CInputScript&) = delete;
    ~CInputScript();

    // Plays the steps from the next tick on, forgetting what was recorded
    // before; a steal step gives the capture to hWndThief.
    void Start(std::vector<CInputStep> steps, HWND hWndThief = nullptr);
    // No more ticks; the steps not played yet stay so.
    void Stop();
    bool Finished() const { return m_nNext >= m_steps.size(); }

    // Presses the left button at the screen point and plays the steps in the
    // loop the press starts; the steps left after it ends run here, for up
    // to 5 s. The exit code of a WM_QUIT that came back out, else -1.
    int PressAndPlay(POINT ptScreen, std::vector<CInputStep> steps, HWND hWndThief);

    // What the cursor and capture steps recorded, in order.
    const std::vector<HCURSOR>& Cursors() const { return m_cursors; }
    const std::vector<HWND>& Captures() const { return m_captures; }

private:
    static void CALLBACK OnTick(HWND, UINT, UINT_PTR nIDEvent, DWORD);
    void Tick();

    std::vector<CInputStep> m_steps;
    size_t m_nNext = 0;
    int m_nTicks = 0;
    std::vector<HCURSOR> m_cursors;
    std::vector<HWND> m_captures;
    HWND m_hWndThief = nullptr;
    UINT_PTR m_nTimer = 0;
};

// A point on the caption of a top-level window, clear of its icon and
// buttons.
POINT CaptionPoint(HWND hWndFrame);
// A click there: the system's move loop starts inside the press, and the
// release comes from inside it.
void ClickCaption(HWND hWndFrame);
