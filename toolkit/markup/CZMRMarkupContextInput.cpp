// The context's input side: the host window's mouse messages become markup
// events along the chain of the hovered (or capturing) element.
#include "CZMRMarkupContext.h"
#include "CZMRMarkupInputElement.h"
#include "CZMRMarkupKeyboardNavigation.h"
#include "CZMRMarkupMouseEventArgs.h"
#include "CZMRMarkupUIElement.h"

#include <windowsx.h>

// Returns FALSE without routing when there is no host window, or when another root sharing the
// context holds the hover. Otherwise it routes mouse moves, leaves and buttons, cursor queries,
// capture loss and the keyboard-navigation messages. When a step reports the message handled, it
// also writes 1 to *pResult if a pointer was given.
BOOL CZMRMarkupContext::OnWndMsg(CZMRMarkupUIElement* pRoot, UINT message, WPARAM wParam, LPARAM lParam,
                                 LRESULT* pResult)
{
    if (!m_hWndHost)
        return FALSE;
    // Several roots may share the context and the host; the root that holds
    // the hover gets the messages.
    if (m_pActiveRoot && m_pActiveRoot != pRoot)
        return FALSE;

    CWnd* pHost = CWnd::FromHandle(m_hWndHost);
    BOOL bHandled = FALSE;
    switch (message)
    {
    case WM_MOUSEMOVE:
        HandleMouseMove(pRoot, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
        RelayToToolTips(pHost, message, wParam, lParam);
        break;
    case WM_DESTROY:
        // The host window is going away: the hover is dropped, so its leave events run and its
        // reference is given back. Nothing is relayed to the tooltips here.
        SetMouseOver(nullptr, -1, -1);
        break;
    case WM_MOUSELEAVE:
        SetMouseOver(nullptr, -1, -1);
        RelayToToolTips(pHost, message, wParam, lParam);
        break;
    case WM_SETCURSOR:
        bHandled = HandleSetCursor();
        break;
    case WM_CAPTURECHANGED:
        if (m_pMouseCaptureElement)
        {
            // Forgotten first: a handler may take the capture again.
            CZMRMarkupInputElement* pCaptured = m_pMouseCaptureElement;
            m_pMouseCaptureElement = nullptr;
            // The capture field holds no reference, so this one keeps the element alive while its
            // handlers run, even if they release the tree.
            pCaptured->AddRef();
            try
            {
                CZMRMarkupMouseEventArgs args(CZMRMarkupInputElement::m_pLostMouseCaptureEvent, pCaptured,
                                              m_hWndHost);
                pCaptured->RaiseEvent(&args);
                if (!args.bHandled)
                    pCaptured->OnLostMouseCapture(&args);
            }
            catch (...)
            {
                // Kept, the element would keep its tree, and the tree its
                // context, for good.
                pCaptured->Release();
                throw;
            }
            pCaptured->Release();
        }
        break;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
    case WM_KEYDOWN:
        // Focus and key messages go to the keyboard navigation only; they are never relayed to the
        // tooltips.
        bHandled = m_pKeyboardNavigation->OnWndMsg(message, wParam, lParam, pResult) != 0;
        break;
    default:
        // WM_MOUSEMOVE lies just below this range and is handled above. Messages in the range with
        // no case below, such as the middle-button ones, still reach the tooltips but are not
        // routed.
        if (message < WM_LBUTTONDOWN || message > WM_MOUSEWHEEL)
            break;
        RelayToToolTips(pHost, message, wParam, lParam);
        switch (message)
        {
        case WM_MOUSEWHEEL:
            bHandled = HandleMouseWheel(GET_WHEEL_DELTA_WPARAM(wParam));
            break;
        case WM_LBUTTONDOWN:
        case WM_LBUTTONUP:
        case WM_LBUTTONDBLCLK:
        case WM_RBUTTONDOWN:
        case WM_RBUTTONUP:
            bHandled = HandleMouseButton(message, wParam, lParam);
            break;
        default:
            break;
        }
        break;
    }
    if (bHandled && pResult)
        *pResult = 1;
    return bHandled;
}

void CZMRMarkupContext::RelayToToolTips(CWnd* pHost, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (m_pToolTipContext)
        m_pToolTipContext->RelayMouseMessage(pHost, message, wParam, lParam);
}

BOOL CZMRMarkupContext::RouteMouseEvent(CInputElementCollection& chain, CZMRMarkupMouseEventArgs& args,
                                        PFNMOUSEHANDLER pfnHandler)
{
    // The chain is innermost first, so an inner element can handle the event before its ancestors
    // see it. The element's handlers run before its own operation.
    for (int i = 0; i < chain.GetCount() && !args.bHandled; i++)
    {
        CZMRMarkupInputElement* pElement = chain.GetElement(i);
        pElement->RaiseEvent(&args);
        if (!args.bHandled)
            (pElement->*pfnHandler)(&args);
    }
    return args.bHandled;
}

void CZMRMarkupContext::HandleMouseMove(CZMRMarkupUIElement* pRoot, int x, int y)
{
    // Without a root nothing is hit, and the hover is cleared below.
    CZMRMarkupInputElement* pHit = pRoot ? pRoot->InputHitTest(CPoint(x, y)) : nullptr;
    if (m_pMouseCaptureElement && pHit)
    {
        // While an element holds the capture only it, or nothing, is hovered.
        CZMRMarkupObject* pObject = pHit;
        // This walks the logical parents of the hit. For example, with the capture on a button, a
        // hit on text inside it leaves the button hovered, while a hit on a sibling leaves nothing
        // hovered.
        while (pObject && pObject != m_pMouseCaptureElement)
            pObject = pObject->GetLogicalParent();
        pHit = pObject ? m_pMouseCaptureElement : nullptr;
    }
    if (pHit != m_pMouseOverElement)
    {
        SetMouseOver(pHit, x, y);
        if (m_pMouseOverElement)
        {
            // This asks the host for a WM_MOUSELEAVE, which clears the hover once the mouse leaves
            // the window.
            TRACKMOUSEEVENT tme = {sizeof(TRACKMOUSEEVENT), TME_LEAVE, m_hWndHost, 0};
            ::TrackMouseEvent(&tme);
        }
        // The cursor is only reconsidered when the hover changes; the arrow is used when no
        // element in the chain sets one.
        if (!HandleSetCursor())
            ::SetCursor(::LoadCursorW(nullptr, MAKEINTRESOURCEW(32512)));   // the arrow
    }
    // Once the hover is lost, any root sharing the host may take the next messages.
    m_pActiveRoot = m_pMouseOverElement ? pRoot : nullptr;
    if (!m_pMouseOverElement)
        return;
    CInputElementCollection chain;
    BuildInputElementChain(m_pMouseOverElement, chain);
    CZMRMarkupMouseEventArgs args(CZMRMarkupInputElement::m_pMouseMoveEvent, m_pMouseOverElement, m_hWndHost, x, y);
    RouteMouseEvent(chain, args, &CZMRMarkupInputElement::OnMouseMove);
}

void CZMRMarkupContext::SetMouseOver(CZMRMarkupInputElement* pElement, int x, int y)
{
    if (pElement == m_pMouseOverElement)
        return;
    if (!pElement)
        m_pActiveRoot = nullptr;

    // The hover moves before anything may run out of memory, and the element
    // hovered before is given back whatever happens in the routings: a hover
    // left behind would keep its tree, and the tree its context, for good.
    CZMRMarkupInputElement* pOld = m_pMouseOverElement;
    if (pElement)
        pElement->AddRef();
    m_pMouseOverElement = pElement;
    try
    {
        CInputElementCollection oldChain;
        CInputElementCollection newChain;
        if (pOld)
            BuildInputElementChain(pOld, oldChain);
        if (pElement)
            BuildInputElementChain(pElement, newChain);
        // Common ancestors get neither event.
        while (oldChain.GetCount() > 0 && newChain.GetCount() > 0 &&
               oldChain.GetItem(oldChain.GetCount() - 1) == newChain.GetItem(newChain.GetCount() - 1))
        {
            oldChain.RemoveAt(oldChain.GetCount() - 1);
            newChain.RemoveAt(newChain.GetCount() - 1);
        }

        CZMRMarkupMouseEventArgs leave(CZMRMarkupInputElement::m_pMouseLeaveEvent, pOld, m_hWndHost, x, y);
        // Leave runs before enter. Each route stops at the first element that handles it, so outer
        // elements of a chain may get neither event.
        RouteMouseEvent(oldChain, leave, &CZMRMarkupInputElement::OnMouseLeave);
        CZMRMarkupMouseEventArgs enter(CZMRMarkupInputElement::m_pMouseEnterEvent, pElement, m_hWndHost, x, y);
        RouteMouseEvent(newChain, enter, &CZMRMarkupInputElement::OnMouseEnter);
    }
    catch (...)
    {
        if (pOld)
            pOld->Release();
        throw;
    }
    if (pOld)
        pOld->Release();
}

BOOL CZMRMarkupContext::HandleSetCursor()
{
    if (!m_pMouseOverElement)
        return FALSE;
    CInputElementCollection chain;
    BuildInputElementChain(m_pMouseOverElement, chain);
    // The event is null here: elements' own OnQueryCursor run, innermost first, but no registered
    // handlers are raised.
    CZMRMarkupQueryCursorEventArgs args(nullptr, m_pMouseOverElement, m_hWndHost);
    for (int i = 0; i < chain.GetCount(); i++)
    {
        chain.GetElement(i)->OnQueryCursor(&args);
        if (!args.bHandled)
            continue;
        // An element that handles the query without giving a cursor makes the call report
        // unhandled, so the caller falls back.
        if (!args.hCursor)
            return FALSE;
        ::SetCursor(args.hCursor);
        return TRUE;
    }
    return FALSE;
}

BOOL CZMRMarkupContext::HandleMouseWheel(int nDelta)
{
    if (!m_pMouseOverElement)
        return FALSE;
    CInputElementCollection chain;
    BuildInputElementChain(m_pMouseOverElement, chain);
    // As with the cursor, only the elements' own OnMouseWheel run, and the first one that handles
    // the wheel ends the search.
    CZMRMarkupMouseWheelEventArgs args(nullptr, m_pMouseOverElement, m_hWndHost);
    args.nDelta = nDelta;
    for (int i = 0; i < chain.GetCount(); i++)
    {
        chain.GetElement(i)->OnMouseWheel(&args);
        if (args.bHandled)
            return TRUE;
    }
    return FALSE;
}

BOOL CZMRMarkupContext::HandleMouseButton(UINT message, WPARAM /*wParam*/, LPARAM lParam)
{
    // While an element holds the capture, buttons go to it even when the mouse is over another
    // element or outside the host.
    CZMRMarkupInputElement* pTarget = m_pMouseCaptureElement ? m_pMouseCaptureElement : m_pMouseOverElement;
    if (!pTarget)
        return FALSE;
    CZMRMarkupRoutedEvent* pEvent = nullptr;
    PFNMOUSEHANDLER pfnHandler = nullptr;
    switch (message)
    {
    case WM_LBUTTONDOWN:
    // A double click is routed as a second left-button down.
    case WM_LBUTTONDBLCLK:
        pEvent = CZMRMarkupInputElement::m_pMouseLeftButtonDownEvent;
        pfnHandler = &CZMRMarkupInputElement::OnMouseLeftButtonDown;
        break;
    case WM_LBUTTONUP:
        pEvent = CZMRMarkupInputElement::m_pMouseLeftButtonUpEvent;
        pfnHandler = &CZMRMarkupInputElement::OnMouseLeftButtonUp;
        break;
    case WM_RBUTTONDOWN:
        pEvent = CZMRMarkupInputElement::m_pMouseRightButtonDownEvent;
        pfnHandler = &CZMRMarkupInputElement::OnMouseRightButtonDown;
        break;
    case WM_RBUTTONUP:
        pEvent = CZMRMarkupInputElement::m_pMouseRightButtonUpEvent;
        pfnHandler = &CZMRMarkupInputElement::OnMouseRightButtonUp;
        break;
    default:
        return FALSE;
    }
    CInputElementCollection chain;
    BuildInputElementChain(pTarget, chain);
    CZMRMarkupMouseEventArgs args(pEvent, pTarget, m_hWndHost, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
    return RouteMouseEvent(chain, args, pfnHandler);
}

void CZMRMarkupContext::CaptureMouse(CZMRMarkupInputElement* pElement)
{
    // The host takes the capture first: a capture change it causes belongs
    // to the element that held the capture before.
    if (m_hWndHost)
        ::SetCapture(m_hWndHost);
    // No reference is taken; an element that is finally released is unbound, and it leaves the
    // capture then.
    m_pMouseCaptureElement = pElement;
}

void CZMRMarkupContext::ReleaseMouseCapture()
{
    // This is cleared before ReleaseCapture, so the WM_CAPTURECHANGED that ReleaseCapture sends
    // finds no capturing element. No LostMouseCapture event is raised then.
    m_pMouseCaptureElement = nullptr;
    if (m_hWndHost && ::GetCapture() == m_hWndHost)
        ::ReleaseCapture();
}

void CZMRMarkupContext::OnInvalidateVisual(CZMRMarkupObject* pElement)
{
    if (!m_hWndHost)
        return;
    // The element's rectangle in host coordinates; this is empty for null or for a non-element
    // object. FALSE leaves the background unerased.
    CRect rc = GetHostRectOfElement(pElement);
    ::InvalidateRect(m_hWndHost, rc, FALSE);
}

void CZMRMarkupContext::OnInvalidateMeasure(CZMRMarkupObject* /*pElement*/)
{
    // A null rectangle invalidates the whole client area, since a changed desired size can move
    // anything in the host.
    if (m_hWndHost)
        ::InvalidateRect(m_hWndHost, nullptr, FALSE);
}
