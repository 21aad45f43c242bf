#include "CZMRMarkupToolTipContext.h"

INT_PTR CZMRMarkupToolTipContext::HitTestTool(CWnd* /*pWnd*/, CPoint /*point*/, TOOLINFO* pInfo)
{
    return m_pMarkupContext ? m_pMarkupContext->FillToolTipInfo(pInfo) : -1;
}

void CZMRMarkupToolTipContext::RelayMouseMessage(CWnd* pHost, UINT message, WPARAM wParam, LPARAM lParam)
{
    FilterMouseMessage(pHost, message, wParam, lParam);
}

void CZMRMarkupToolTipContext::ReleaseMarkupContext()
{
    m_pMarkupContext = nullptr;
    InternalRelease();
}

namespace
{
CZMRMarkupContext::CTooltipContext* AFXAPI MakeMarkupToolTipContext(CZMRMarkupContext* pContext)
{
    CZMRMarkupToolTipContext* pToolTipContext = new CZMRMarkupToolTipContext(pContext);
    pToolTipContext->SetStyle(zmrToolTipMarkup);
    return pToolTipContext;
}

bool RegisterMarkupToolTipContext()
{
    CZMRMarkupContext::RegisterToolTipContext(&MakeMarkupToolTipContext);
    return true;
}
} // namespace

// Nothing else names this registration: every program that links the command
// bars keeps it all the same (cmake/Project.cmake, project_registrations).
extern "C" const bool ZMRMarkupToolTipContextRegistered = RegisterMarkupToolTipContext();
