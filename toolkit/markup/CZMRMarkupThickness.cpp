#include "CZMRMarkupThickness.h"
#include "CZMRMarkupFrameworkElement.h"
#include "CZMRMarkupInt.h"
#include "CZMRMarkupString.h"
#include "CZMRMarkupType.h"

#include <climits>
#include <cstdlib>
#include <cwchar>
#include <cwctype>

namespace
{
CZMRMarkupThickness* g_pDefaultThickness = nullptr;
bool g_bDefaultBuilt = false;

void __cdecl ReleaseAtExit()
{
    CZMRMarkupThickness::ReleaseSharedValues();
}

// One number of a thickness with commas, as "%i" reads it; moves p past it.
// A number beyond the range of int saturates, and a bare 0x (no hex digit
// after it) is 0, as the scan took them.
bool ReadSide(LPCWSTR& p, int& nSide)
{
    LPCWSTR q = p;
    while (iswspace(*q))
        q++;
    if (*q == L'+' || *q == L'-')
        q++;
    if (q[0] == L'0' && (q[1] == L'x' || q[1] == L'X') && !iswxdigit(q[2]))
    {
        nSide = 0;
        p = q + 2;
        return true;
    }
    wchar_t* pEnd = nullptr;
    const long long nValue = wcstoll(p, &pEnd, 0);
    if (pEnd == p)
        return false;
    nSide = nValue > INT_MAX ? INT_MAX : nValue < INT_MIN ? INT_MIN : static_cast<int>(nValue);
    p = pEnd;
    return true;
}
}

IMPLEMENT_MARKUPCLASS(CZMRMarkupThickness)

BOOL CZMRMarkupThickness::IsEqual(const CZMRMarkupObject* pObject) const
{
    if (!pObject || !pObject->IsKindOf(GetMarkupType()))
        return FALSE;
    const CZMRMarkupThickness* pOther = static_cast<const CZMRMarkupThickness*>(pObject);
    return left == pOther->left && top == pOther->top && right == pOther->right && bottom == pOther->bottom;
}

CZMRMarkupObject* CZMRMarkupThickness::ConvertFrom(CZMRMarkupObject* pSource)
{
    CZMRMarkupString* pString = MarkupCast<CZMRMarkupString>(pSource);
    if (!pString)
        return nullptr;
    LPCWSTR lpszText = pString->GetText();
    if (!wcschr(lpszText, L','))
    {
        int nValue = CZMRMarkupInt::ReadLeadingInteger(lpszText);
        return new CZMRMarkupThickness(nValue, nValue, nValue, nValue);
    }
    // Four numbers as "%i, %i, %i, %i" reads them: each comma follows its
    // number directly, blanks may follow a comma, and a number may carry a
    // sign and a 0 (octal) or 0x prefix. Read here: the runtime's scanning
    // asks for memory and writes through what it got even when it got none.
    int sides[4] = {0, 0, 0, 0};
    LPCWSTR p = lpszText;
    for (int i = 0; i < 4; i++)
    {
        if (i > 0)
        {
            if (*p != L',')
                return nullptr;
            p++;
        }
        if (!ReadSide(p, sides[i]))
            return nullptr;
    }
    return new CZMRMarkupThickness(sides[0], sides[1], sides[2], sides[3]);
}

CZMRMarkupThickness* AFXAPI CZMRMarkupThickness::CreateDefaultValue()
{
    if (!g_bDefaultBuilt)
    {
        g_bDefaultBuilt = true;
        g_pDefaultThickness = new CZMRMarkupThickness();
        atexit(ReleaseAtExit);
    }
    return AddSharedRef(g_pDefaultThickness);
}

void AFXAPI CZMRMarkupThickness::ReleaseSharedValues()
{
    if (g_pDefaultThickness)
        g_pDefaultThickness->Release();
    g_pDefaultThickness = nullptr;
}

CRect AFXAPI CZMRMarkupThickness::DeflateRect(CRect rc, const CZMRMarkupThickness* pThickness)
{
    if (!pThickness)
        return rc;
    // Sides that would leave the range of lengths saturate instead.
    typedef CZMRMarkupFrameworkElement FE;
    CRect rcResult(FE::SaturateLength(static_cast<long long>(rc.left) + pThickness->left),
                   FE::SaturateLength(static_cast<long long>(rc.top) + pThickness->top),
                   FE::SaturateLength(static_cast<long long>(rc.right) - pThickness->right),
                   FE::SaturateLength(static_cast<long long>(rc.bottom) - pThickness->bottom));
    if (rcResult.right < rcResult.left)
        rcResult.right = rcResult.left;
    if (rcResult.bottom < rcResult.top)
        rcResult.bottom = rcResult.top;
    return rcResult;
}
