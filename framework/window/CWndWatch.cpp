#include "window/CWndWatch.h"
#include "window/AfxThreadState.h"

CWnd* CWndWatch::Get() const
{
    if (!m_hWnd || !::IsWindow(m_hWnd))
        return nullptr;
    // Only the map knows the object is still there: read nothing through it
    // before the map has answered.
    const auto& windows = AfxGetThreadState()->m_windows;
    if (windows.LookupPermanent(m_hWnd) == m_pWnd || windows.LookupTemporary(m_hWnd) == m_pWnd)
        return m_pWnd;
    return nullptr;
}
