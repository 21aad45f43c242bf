// The command bars' clock in tests: time moves only when an animation pauses,
// or by a fixed amount at each reading when a test makes the work between
// pauses take time; each pause is recorded and may take a picture.
#pragma once
#include "CZMRCommandBarClock.h"
#include <functional>
#include <vector>

class CFakeClock : public CZMRCommandBarClock
{
public:
    DWORD GetTickCount() override
    {
        const DWORD dwNow = m_dwNow;
        m_dwNow += m_dwPerReading;
        return dwNow;
    }
    void Sleep(DWORD dwMilliseconds) override
    {
        m_pauses.push_back(dwMilliseconds);
        m_dwNow += dwMilliseconds;
        if (m_onPause)
            m_onPause();
    }

    DWORD m_dwNow = 5000;
    DWORD m_dwPerReading = 0;
    std::vector<DWORD> m_pauses;
    std::function<void()> m_onPause;
};
