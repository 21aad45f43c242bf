// A DC object over a handle owned elsewhere (the memory DC of a buffer, a
// DC a caller lends), kept out of the thread's handle map: making it asks for
// no memory and leaves no temporary object there, and the handle stays with
// its owner.
#pragma once

#include "Framework.h"

class CZMRBorrowedDC : public CDC
{
public:
    explicit CZMRBorrowedDC(HDC hDC) { m_hDC = m_hAttribDC = hDC; }
    ~CZMRBorrowedDC() override { m_hDC = m_hAttribDC = nullptr; }
    CZMRBorrowedDC(const CZMRBorrowedDC&) = delete;
    CZMRBorrowedDC& operator=(const CZMRBorrowedDC&) = delete;
};
