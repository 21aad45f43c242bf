// The tool records of the platform's tooltips, filled the one way the toolkit
// fills them: by the tooltip contexts of the command bars and by markup hosts.
#pragma once
#include "Framework.h"
#include <cwchar>

// Sets the record's rectangle, window and tool id and stores a copy of the
// text in it (allocated with malloc: the record's user frees it). The
// platform's values that stand for a text (the callback value, a
// string-resource number) are no text to copy and go in as they are. Nothing
// for no record or for one too small to hold these fields.
inline void AFXAPI ZMRFillInToolInfo(TOOLINFO* pInfo, HWND hWnd, int nLeft, int nTop, int nRight, int nBottom,
                                     INT_PTR nId, LPCWSTR lpszText)
{
    if (!pInfo || pInfo->cbSize < TTTOOLINFOW_V1_SIZE)
        return;
    ::SetRect(&pInfo->rect, nLeft, nTop, nRight, nBottom);
    pInfo->hwnd = hWnd;
    pInfo->uId = static_cast<UINT_PTR>(nId);
    const BOOL bText = lpszText != LPSTR_TEXTCALLBACKW && !IS_INTRESOURCE(lpszText);
    pInfo->lpszText = bText ? _wcsdup(lpszText) : const_cast<LPWSTR>(lpszText);
}
