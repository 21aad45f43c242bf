// Tells a call that runs the message loop, or hands control to the program,
// whether the object it runs on went meanwhile: a timer, a posted message or
// a handler may destroy a tab strip or the tab client (with the window that
// holds it) while the call still runs on it. The object keeps the head of
// its watches and marks them all gone from its destructor; a call that sees
// its watch gone touches the object no more.
#pragma once

class CZMRTabLifeWatch
{
public:
    explicit CZMRTabLifeWatch(CZMRTabLifeWatch*& pHead);
    ~CZMRTabLifeWatch();
    CZMRTabLifeWatch(const CZMRTabLifeWatch&) = delete;
    CZMRTabLifeWatch& operator=(const CZMRTabLifeWatch&) = delete;

    bool IsGone() const { return m_bGone; }
    // From the watched object's destructor.
    static void MarkAllGone(CZMRTabLifeWatch*& pHead);

private:
    CZMRTabLifeWatch** m_ppHead;
    CZMRTabLifeWatch* m_pNext;
    bool m_bGone;
};
