/*
 * Builds a test frame with a ribbon and lets a test watch it. Create makes the frame, subclasses
 * it with FrameSubclass so the host sees every frame message, attaches a bar manager with a paint
 * manager, and docks a ribbon at the top. FrameSubclass records control notifications and one
 * chosen message number into the host's vectors, and lets the test's callbacks answer first. The
 * destructor, CloseFrame and DeleteManager each delete the manager before the frame window goes.
 * The last two also clear the host's pointers, so later calls find none.
 */
#include "CRibbonHost.h"
#include "CZMRBarManager.h"
#include "CZMRRibbonBar.h"
#include "CZMRRibbonTheme.h"
#include "ArtifactPng.h"
#include "WindowPixels.h"

#include <commctrl.h>

CRibbonHost* CRibbonHost::Create(const RECT& rc, CZMRPaintManager* pPaintManager)
{
    CFrameHost* pFrame = CFrameHost::Create(rc, L"Ribbon host");
    if (!pFrame)
    {
        // The caller's reference is given up even when no frame could be made, since the host
        // takes it in every case.
        if (pPaintManager)
            pPaintManager->InternalRelease();
        return nullptr;
    }
    auto* pHost = new CRibbonHost;
    pHost->m_pFrame = pFrame;
    ::SetWindowSubclass(pFrame->GetSafeHwnd(), FrameSubclass, 1, reinterpret_cast<DWORD_PTR>(pHost));
    pHost->m_pManager = new CZMRBarManager;
    pHost->m_pManager->Attach(pFrame);
    if (!pPaintManager)
        pPaintManager = new CZMRRibbonTheme;
    pPaintManager->RefreshMetrics();
    pHost->m_pManager->SetPaintManager(pPaintManager);
    // The reference taken from the caller or from new is released once the manager has been given
    // the paint manager.
    pPaintManager->InternalRelease();

    pHost->m_pRibbon = static_cast<CZMRRibbonBar*>(
        CZMRBarManager::CreateBar(RUNTIME_CLASS(CZMRRibbonBar), RUNTIME_CLASS(CZMRRibbonBar), pHost->m_pManager));
    pHost->m_pManager->AddBar(pHost->m_pRibbon);
    pHost->m_pManager->DockToolBarSide(pHost->m_pRibbon, zmrBarTop);
    pHost->m_pRibbon->LoadMenuBar(0);
    // Runs after docking, so the ribbon has its place and is painted before Create returns.
    pHost->Layout();
    return pHost;
}

LRESULT CALLBACK CRibbonHost::FrameSubclass(HWND hWnd, UINT nMessage, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                            DWORD_PTR dwRefData)
{
    auto* pHost = reinterpret_cast<CRibbonHost*>(dwRefData);
    // A taken message is answered with 0 and skips the recording below as well as the frame's own
    // handling.
    if (pHost->m_onMessage && pHost->m_onMessage(nMessage, wParam, lParam))
        return 0;
    if (nMessage == ZMR_WM_CONTROLNOTIFY && lParam)
    {
        const auto* pNM = reinterpret_cast<const NMZMRCONTROL*>(lParam);
        CNotification notification = {int(pNM->hdr.code), pNM->pControl, nullptr};
        // Only the two tab codes are read as NMZMRRIBBONTAB; for every other code pTab stays null.
        if (notification.nCode == ZMR_RIBBON_TABCHANGING || notification.nCode == ZMR_RIBBON_TABCHANGED)
            notification.pTab = static_cast<const NMZMRRIBBONTAB*>(pNM)->pTab;
        pHost->m_notifications.push_back(notification);
        // The notification is recorded before m_answer runs, so it is kept even when the answer
        // decides the result and the frame's own handling is skipped.
        if (pHost->m_answer)
            return pHost->m_answer(notification);
    }
    // With m_nRecordMessage at 0, no message is recorded.
    if (pHost->m_nRecordMessage && nMessage == pHost->m_nRecordMessage)
    {
        MSG msg = {hWnd, nMessage, wParam, lParam, 0, {0, 0}};
        pHost->m_frameMessages.push_back(msg);
    }
    return ::DefSubclassProc(hWnd, nMessage, wParam, lParam);
}

CRibbonHost::~CRibbonHost()
{
    if (m_pManager)
        m_pManager->CancelTracking();
    delete m_pManager;
    // The window may already be gone. The subclass is removed before DestroyWindow so that no
    // message sent during destruction reaches FrameSubclass with this host.
    if (m_pFrame && ::IsWindow(m_pFrame->GetSafeHwnd()))
    {
        ::RemoveWindowSubclass(m_pFrame->GetSafeHwnd(), FrameSubclass, 1);
        m_pFrame->DestroyWindow();
    }
}

void CRibbonHost::CloseFrame()
{
    // The members are cleared before anything is deleted, so a host callback running during the
    // deletion finds the host holding nothing; the subclass stays in place.
    CFrameHost* pFrame = m_pFrame;
    CZMRBarManager* pManager = m_pManager;
    m_pFrame = nullptr;
    m_pManager = nullptr;
    m_pRibbon = nullptr;
    delete pManager;
    if (pFrame && ::IsWindow(pFrame->GetSafeHwnd()))
        pFrame->DestroyWindow();
}

void CRibbonHost::DeleteManager()
{
    delete m_pManager;
    m_pManager = nullptr;
    m_pRibbon = nullptr;
}

CZMRPaintManager* CRibbonHost::PaintManager() const
{
    // Needs a manager; after DeleteManager or CloseFrame, m_pManager is null.
    return m_pManager->GetPaintManager();
}

void CRibbonHost::Pump()
{
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
    {
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
}

void CRibbonHost::Layout()
{
    m_pFrame->RecalcLayout();
    Pump();
    m_pFrame->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

CRect CRibbonHost::RibbonRectInFrame() const
{
    CRect rc;
    m_pRibbon->GetWindowRect(&rc);
    // The ribbon's screen rectangle is turned into the frame's client coordinates.
    m_pFrame->ScreenToClient(&rc);
    return rc;
}

std::vector<COLORREF> CRibbonHost::CaptureFrame(CSize& sz) const
{
    return ReadWindow(m_pFrame->GetSafeHwnd(), sz, TRUE);
}

void CRibbonHost::SavePicture(LPCWSTR lpszName) const
{
    CSize sz;
    const std::vector<COLORREF> pixels = CaptureFrame(sz);
    // The pixels are row by row with width sz.cx, so pixel (3, 2) of a capture 640 wide is at
    // index 2 * 640 + 3 = 1283.
    SaveArtifactPng(lpszName, sz.cx, sz.cy, [&](int x, int y) { return pixels[size_t(y) * sz.cx + x]; });
}
