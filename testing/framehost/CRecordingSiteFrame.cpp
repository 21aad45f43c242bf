/*
 * Records the command bars' site messages (10325 to 10343 inclusive) and the status-text messages
 * in m_messages, in arrival order: Create builds and shows the window, WindowProc copies each
 * message's parameters, including the data some of them point to, into a CMessage before
 * answering, and Messages filters that record by number.
 */
#include "CRecordingSiteFrame.h"

IMPLEMENT_DYNCREATE(CRecordingSiteFrame, CFrameWnd)

namespace
{
// The site messages of the command bars.
const UINT kFirstSiteMessage = 10325;
const UINT kLastSiteMessage = 10343;
const UINT kTrackingKeyMessage = 10330;
const UINT kRightClickMessage = 10329;

struct KeyRecord
{
    UINT nChar;
    UINT nFlags;
};
}

CRecordingSiteFrame* CRecordingSiteFrame::Create(const RECT& rc)
{
    return Create(new CRecordingSiteFrame, rc);
}

CRecordingSiteFrame* CRecordingSiteFrame::Create(CRecordingSiteFrame* pFrame, const RECT& rc)
{
    if (!pFrame->CreateEx(0, nullptr, L"Site", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, rc.left, rc.top,
                          rc.right - rc.left, rc.bottom - rc.top, nullptr, nullptr))
        return nullptr;   // deleted by its own PostNcDestroy
    pFrame->ShowWindow(SW_SHOW);
    pFrame->UpdateWindow();
    return pFrame;
}

std::vector<CRecordingSiteFrame::CMessage> CRecordingSiteFrame::Messages(UINT nMessage) const
{
    std::vector<CMessage> result;
    for (const CMessage& m : m_messages)
    {
        // Number 0 matches every record, so Messages() returns a copy of the whole list.
        if (nMessage == 0 || m.nMessage == nMessage)
            result.push_back(m);
    }
    return result;
}

LRESULT CRecordingSiteFrame::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    const BOOL bSite = message >= kFirstSiteMessage && message <= kLastSiteMessage;
    if (!bSite && message != WM_SETMESSAGESTRING && message != WM_POPMESSAGESTRING)
        return CFrameWnd::WindowProc(message, wParam, lParam);

    CMessage m = {message, wParam, lParam, CString(), 0, 0, CPoint(0, 0)};
    // Pointed-to data is copied now, since the sender's buffer or record need not outlive the
    // send.
    if (message == WM_SETMESSAGESTRING && lParam)
        m.strText = reinterpret_cast<LPCTSTR>(lParam);
    if (message == kTrackingKeyMessage && wParam)
    {
        m.nChar = reinterpret_cast<const KeyRecord*>(wParam)->nChar;
        m.nFlags = reinterpret_cast<const KeyRecord*>(wParam)->nFlags;
    }
    if (message == kRightClickMessage && wParam)
        m.pt = *reinterpret_cast<const POINT*>(wParam);
    m_messages.push_back(m);
    // Status texts, once recorded, still reach the frame's own handling and never m_answer.
    if (!bSite)
        return CFrameWnd::WindowProc(message, wParam, lParam);
    // The record is stored before m_answer runs, so the answer can already find it through
    // Messages.
    return m_answer ? m_answer(m) : 0;
}
