// The tooltip context of a markup host: markup tips, and the tool under the
// mouse is the innermost element of the host's markup with a ToolTip text.
// Every markup context made while the command bars are in the program gets
// one (the maker is registered as the program starts).
#pragma once
#include "CZMRMarkupContext.h"
#include "CZMRToolTipContext.h"

class CZMRMarkupToolTipContext : public CZMRToolTipContext, public CZMRMarkupContext::CTooltipContext
{
public:
    explicit CZMRMarkupToolTipContext(CZMRMarkupContext* pContext) : m_pMarkupContext(pContext) {}

    // The markup context's FillToolTipInfo; -1 once the context is gone.
    INT_PTR HitTestTool(CWnd* pWnd, CPoint point, TOOLINFO* pInfo) override;
    void RelayMouseMessage(CWnd* pHost, UINT message, WPARAM wParam, LPARAM lParam) override;
    void ReleaseMarkupContext() override;

    CZMRMarkupContext* GetMarkupContext() const { return m_pMarkupContext; }

protected:
    CZMRMarkupContext* m_pMarkupContext;   // no reference
};
