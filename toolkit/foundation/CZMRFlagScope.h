// Sets a flag for the scope's lifetime and puts its earlier value back on
// the way out, an exception's way too: a re-entry guard left set would shut
// its owner out for good.
#pragma once
#include "core/Core.h"

class CZMRFlagScope
{
public:
    CZMRFlagScope(BOOL& bFlag, BOOL bValue) : m_bFlag(bFlag), m_bOld(bFlag) { m_bFlag = bValue; }
    ~CZMRFlagScope() { m_bFlag = m_bOld; }
    CZMRFlagScope(const CZMRFlagScope&) = delete;
    CZMRFlagScope& operator=(const CZMRFlagScope&) = delete;

private:
    BOOL& m_bFlag;
    BOOL m_bOld;
};
