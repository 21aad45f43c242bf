/*
 * A line break element: if the text property exists, its text is set to a single newline.
 */
#include "CZMRMarkupLineBreak.h"
#include "CZMRMarkupString.h"
#include "CZMRMarkupType.h"

IMPLEMENT_MARKUPCLASS(CZMRMarkupLineBreak)

CZMRMarkupLineBreak::CZMRMarkupLineBreak()
{
    if (m_pTextProperty)
        SetNewValue(m_pTextProperty, CZMRMarkupString::CreateValue(L"\n"));
}
