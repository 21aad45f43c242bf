#include "CZMRTabLifeWatch.h"

CZMRTabLifeWatch::CZMRTabLifeWatch(CZMRTabLifeWatch*& pHead) : m_ppHead(&pHead), m_pNext(pHead), m_bGone(false)
{
    pHead = this;
}

CZMRTabLifeWatch::~CZMRTabLifeWatch()
{
    // Watches live on one thread's stack: the last one made goes first.
    if (!m_bGone)
        *m_ppHead = m_pNext;
}

void CZMRTabLifeWatch::MarkAllGone(CZMRTabLifeWatch*& pHead)
{
    for (CZMRTabLifeWatch* p = pHead; p; p = p->m_pNext)
        p->m_bGone = true;
    pHead = nullptr;
}
