/*
 * Turns parser tokens into a tree of markup objects. ParseTokens passes each token to OnText,
 * OnStartTag, OnAttribute or OnEndTag. These keep the open elements as a stack in m_lstObjects,
 * gather text in m_strText, and hand each finished element or text run to its parent. An object
 * that has left one holder and not yet reached the next is kept in m_pRoot, m_pHandover or
 * m_pPopped, so that ReleaseBuild releases it once when an error is raised. Once the tokens are
 * done, Parse checks the root's type, applies styles with ApplyStyleToTree and measures the tree's
 * depth again.
 */
#include "CZMRMarkupBuilder.h"
#include "CZMRMarkupBuilderException.h"
#include "CZMRMarkupContext.h"
#include "CZMRMarkupDependencyProperty.h"
#include "CZMRMarkupInputElement.h"
#include "CZMRMarkupObjectProperty.h"
#include "CZMRMarkupParser.h"
#include "CZMRMarkupResourceDictionary.h"
#include "CZMRMarkupResourceScopes.h"
#include "CZMRMarkupString.h"
#include "CZMRMarkupType.h"
#include "CZMRMarkupUIElement.h"
#include "toolkit/PointerCollections.h"

#include <cwchar>

namespace
{
const WCHAR g_szRootLevelInvalid[] = L"Data at the root level is invalid";
const WCHAR g_szTagNotFound[] = L"The tag '%ls' does not exist in XML namespace";

// Formatted on each call from CZMRMarkupNesting::maxDepth, and shared by the error raised while
// building and the one found after styling.
CString NestedTooDeepMessage()
{
    CString strMessage;
    strMessage.Format(L"Elements are nested more than %i levels deep", static_cast<int>(CZMRMarkupNesting::maxDepth));
    return strMessage;
}
}

// No object is held yet; the three in-flight pointers start null so ReleaseBuild has nothing to
// release.
CZMRMarkupBuilder::CZMRMarkupBuilder(CZMRMarkupContext* pContext)
    : m_pContext(pContext), m_pSystemColorCache(nullptr), m_lstObjects(10), m_bPendingWhitespace(FALSE),
      m_pRoot(nullptr), m_pHandover(nullptr), m_pPopped(nullptr)
{
}

// Releases any unfinished build, then each cached system colour object; the cache holds
// systemKindCount * systemColorCount slots, and any slot may be empty.
CZMRMarkupBuilder::~CZMRMarkupBuilder()
{
    ReleaseBuild();
    if (m_pSystemColorCache)
    {
        for (int i = 0; i < systemKindCount * systemColorCount; i++)
        {
            if (m_pSystemColorCache[i])
                m_pSystemColorCache[i]->Release();
        }
        delete[] m_pSystemColorCache;
    }
}

// Gives the root with its reference passed to the caller, or nullptr with m_strErrorText set; a
// markup error never escapes as an exception, other exceptions do after the build is released.
CZMRMarkupObject* CZMRMarkupBuilder::Parse(CZMRMarkupParser* pParser)
{
    m_strErrorText.Empty();
    ReleaseBuild();
    // Without a parser or any first tag the root-level message is set and no token is read.
    if (!pParser || !pParser->FindFirstTag())
    {
        m_strErrorText = g_szRootLevelInvalid;
        return nullptr;
    }
    try
    {
        ParseTokens(pParser);
    }
    catch (CZMRMarkupBuilderException* e)
    {
        // The build and the exception go even when the text cannot be made.
        ReleaseBuild();
        try
        {
            m_strErrorText.Format(L"%ls. Line %i, position %i", e->GetMessage(), pParser->GetLine() + 1,
                                  pParser->GetPosition() + 1);
        }
        catch (...)
        {
            // If formatting throws, the exception object is still deleted before the new exception
            // goes on.
            e->Delete();
            throw;
        }
        e->Delete();
        return nullptr;
    }
    catch (...)
    {
        ReleaseBuild();
        throw;
    }

    // The heights gathered while building are dropped before the tree leaves the builder.
    m_heights.Forget();
    CZMRMarkupObject* pRoot = m_pRoot;
    m_pRoot = nullptr;
    // pRoot is not null here, since ParseTokens raises when no root was closed; a root of another
    // type is released.
    if (!MarkupCast<CZMRMarkupUIElement>(pRoot))
    {
        m_strErrorText = L"Root element have to be 'CZMRMarkupUIElement' type";
        pRoot->Release();
        return nullptr;
    }
    // Styles that run out of memory take the tree with them.
    int nHeight = 0;
    try
    {
        ApplyStyleToTree(pRoot);
        // A style or trigger may have put an element deeper, or inside itself.
        CZMRMarkupNesting::CTreeHeights heights;
        nHeight = heights.Measure(pRoot, CZMRMarkupNesting::maxDepth);
    }
    catch (...)
    {
        pRoot->Release();
        throw;
    }
    // A negative height means the styled tree is deeper than maxDepth; the position reported is
    // where the parser stopped.
    if (nHeight < 0)
    {
        pRoot->Release();
        m_strErrorText.Format(L"%ls. Line %i, position %i", NestedTooDeepMessage().GetString(),
                              pParser->GetLine() + 1, pParser->GetPosition() + 1);
        return nullptr;
    }
    return pRoot;
}

void AFXAPI CZMRMarkupBuilder::RaiseNestedTooDeep()
{
    RaiseMarkupError(NestedTooDeepMessage());
}

// The pointers are cleared before anything is released, so running this again, from Parse or the
// destructor, finds nothing to release twice.
void CZMRMarkupBuilder::ReleaseBuild()
{
    CZMRMarkupObject* pHeld[] = {m_pRoot, m_pHandover, m_pPopped};
    m_pRoot = m_pHandover = m_pPopped = nullptr;
    for (CZMRMarkupObject* pObject : pHeld)
    {
        if (pObject)
            pObject->Release();
    }
    // The scope list only points at objects that are also on the open-element stack, so it takes
    // no release of its own.
    m_arrScopes.RemoveAll();
    // Open elements are released innermost first.
    while (!m_lstObjects.IsEmpty())
        static_cast<CZMRMarkupObject*>(m_lstObjects.RemoveTail())->Release();
    m_heights.Forget();
    m_strText.Empty();
    m_bPendingWhitespace = FALSE;
}

void CZMRMarkupBuilder::ParseTokens(CZMRMarkupParser* pParser)
{
    for (;;)
    {
        // Whitespace only sets a flag; OnText, OnStartTag and OnEndTag decide whether it becomes
        // one space.
        switch (pParser->NextToken())
        {
        case CZMRMarkupParser::tokenWhitespace:
            m_bPendingWhitespace = TRUE;
            break;
        case CZMRMarkupParser::tokenText:
            OnText(pParser->GetValue());
            break;
        case CZMRMarkupParser::tokenStartTag:
            OnStartTag(pParser->GetTagName());
            break;
        case CZMRMarkupParser::tokenAttribute:
            OnAttribute(pParser->GetAttributeName(), pParser->GetValue());
            break;
        case CZMRMarkupParser::tokenEndTag:
            OnEndTag(pParser->GetTagName());
            break;
        // The parser's own message is raised; the end-of-input checks below are not reached
        // because RaiseMarkupError raises.
        case CZMRMarkupParser::tokenError:
            RaiseMarkupError(pParser->GetValue());
        case CZMRMarkupParser::tokenEndOfInput:
            // An element still open at the end is named by the innermost tag.
            if (!m_lstObjects.IsEmpty())
            {
                RaiseMarkupError(FormatMarkupMessage(
                    L"Unexpected end of file has occurred. The following elements are not closed: '%ls'",
                    GetInnermostObject()->GetTagName()));
            }
            if (!m_pRoot)
                RaiseMarkupError(L"Root element is missing");
            return;
        default:
            // Comments, CDATA sections and processing instructions leave
            // no trace, not even on the gathered text.
            break;
        }
    }
}

CZMRMarkupObject* CZMRMarkupBuilder::GetInnermostObject() const
{
    return m_lstObjects.IsEmpty() ? nullptr : static_cast<CZMRMarkupObject*>(m_lstObjects.GetTail());
}

void CZMRMarkupBuilder::AppendText(LPCWSTR lpszText, int nLength)
{
    m_strText.Append(lpszText, nLength);
}

// The text becomes a string value held in m_pHandover until its new holder has taken it.
void CZMRMarkupBuilder::FlushText(CZMRMarkupObject* pObject)
{
    m_pHandover = CZMRMarkupString::CreateValue(m_strText, m_strText.GetLength());
    m_strText.Empty();
    HandOverContent(pObject);
}

void CZMRMarkupBuilder::HandOverContent(CZMRMarkupObject* pHolder)
{
    // A property element passes content that is not of its type on to the
    // value it holds, an element whose height was measured at its end tag:
    // the value is measured again where the property element puts it.
    CZMRMarkupObjectProperty* pPropertyElement = MarkupCast<CZMRMarkupObjectProperty>(pHolder);
    if (pPropertyElement)
        m_heights.Forget(pPropertyElement->GetPropertyValue());
    pHolder->AddContent(this, m_pHandover);
    m_pHandover = nullptr;
}

// A space is kept before the text only if text is already gathered or the parent holds content;
// for a parent that holds no content, " a b" gathers as "a b".
void CZMRMarkupBuilder::OnText(LPCWSTR lpszText)
{
    CZMRMarkupObject* pParent = GetInnermostObject();
    if (!pParent)
        RaiseMarkupError(g_szRootLevelInvalid);
    if (m_bPendingWhitespace && (!m_strText.IsEmpty() || pParent->HoldsContent()))
        AppendText(L" ", 1);
    m_bPendingWhitespace = FALSE;
    AppendText(lpszText, static_cast<int>(wcslen(lpszText)));
}

void CZMRMarkupBuilder::OnStartTag(LPCWSTR lpszTag)
{
    // The check runs before anything is created, so the stack never grows past maxDepth.
    if (m_lstObjects.GetCount() >= CZMRMarkupNesting::maxDepth)
        RaiseNestedTooDeep();
    CZMRMarkupObject* pParent = GetInnermostObject();
    // With no open element this is either the first root or a second one after the first closed.
    if (!pParent)
    {
        if (m_pRoot)
            RaiseMarkupError(L"There are multiple root elements");
    }
    else if (!m_strText.IsEmpty())
    {
        if (m_bPendingWhitespace)
            AppendText(L" ", 1);
        FlushText(pParent);
    }
    else if (m_bPendingWhitespace && pParent->HoldsContent() && pParent->KeepsWhitespaceContent())
    {
        m_pHandover = CZMRMarkupString::CreateValue(L" ", 1);
        HandOverContent(pParent);
    }
    m_strText.Empty();
    m_bPendingWhitespace = FALSE;

    CZMRMarkupObject* pObject = nullptr;
    // "Owner.Property" opens a property element; it needs a parent, and Owner is looked up as a
    // tag name.
    LPCWSTR lpszDot = wcschr(lpszTag, L'.');
    if (lpszDot)
    {
        CString strOwner(lpszTag, static_cast<int>(lpszDot - lpszTag));
        CZMRMarkupDependencyProperty* pProperty = pParent ? FindPropertyElement(strOwner, lpszDot + 1) : nullptr;
        if (!pProperty)
            RaiseMarkupError(FormatMarkupMessage(g_szTagNotFound, lpszTag));
        pObject = new CZMRMarkupObjectProperty(pProperty);
    }
    else
    {
        pObject = CreateObject(lpszTag);
        if (!pObject)
            RaiseMarkupError(FormatMarkupMessage(g_szTagNotFound, lpszTag));
    }
    // Held until the list holds it, so that an error releases it once.
    m_pHandover = pObject;
    // The object it covers is searched by lookups from deeper in only when it
    // may hold resources; what it holds changes only while it is innermost.
    const BOOL bScope = pParent && IsResourceScope(pParent);
    // The parent is pushed once for each child opened inside it; OnEndTag pops it when that child
    // closes.
    if (bScope)
        m_arrScopes.Add(pParent);
    try
    {
        PointerListAddTail(m_lstObjects, pObject);
    }
    catch (...)
    {
        // Undoes the push, so the scope list still matches the stack when the add fails.
        if (bScope)
            m_arrScopes.RemoveAt(m_arrScopes.GetUpperBound());
        throw;
    }
    m_pHandover = nullptr;
    // The tag name is stored here so the end tag can be checked against it.
    pObject->SetTagName(lpszTag);
}

void CZMRMarkupBuilder::OnAttribute(LPCWSTR lpszName, LPCWSTR lpszValue)
{
    CZMRMarkupObject* pObject = GetInnermostObject();
    if (!pObject)
        RaiseMarkupError(L"Unexpected error");
    // Any attribute whose name begins with "xmlns", such as "xmlns:x", is skipped.
    if (wcsncmp(lpszName, L"xmlns", 5) == 0)
        return;
    CZMRMarkupDependencyProperty* pProperty = FindAttributeProperty(pObject->GetType(), lpszName);
    if (!pProperty)
        RaiseMarkupError(FormatMarkupMessage(L"The property '%ls' does not exist in XML namespace", lpszName));

    // "{}" escapes a leading brace, so "{}{a}" gives the string "{a}"; any other leading "{" is a
    // markup extension, and when that gives nothing the whole value stays a literal string.
    if (lpszValue[0] == L'{' && lpszValue[1] == L'}')
        m_pHandover = CZMRMarkupString::CreateValue(lpszValue + 2);
    else if (lpszValue[0] == L'{')
        m_pHandover = ParseMarkupExtension(lpszValue + 1);
    if (!m_pHandover)
        m_pHandover = CZMRMarkupString::CreateValue(lpszValue);
    pObject->AssignPropertyValue(this, pProperty, m_pHandover);
    m_pHandover = nullptr;
}

void CZMRMarkupBuilder::OnEndTag(LPCWSTR lpszTag)
{
    if (m_lstObjects.IsEmpty())
        RaiseMarkupError(L"Unexpected end tag");
    // Held here until it has a new holder, so that an error releases it once.
    m_pPopped = static_cast<CZMRMarkupObject*>(m_lstObjects.RemoveTail());
    // Pops the scope that was pushed for the parent when this element opened.
    if (!m_arrScopes.IsEmpty() && m_arrScopes[m_arrScopes.GetUpperBound()] == GetInnermostObject())
        m_arrScopes.RemoveAt(m_arrScopes.GetUpperBound());
    // A missing tag name is compared as an empty one.
    LPCWSTR lpszStartTag = m_pPopped->GetTagName() ? m_pPopped->GetTagName() : L"";
    if (wcscmp(lpszStartTag, lpszTag) != 0)
    {
        RaiseMarkupError(
            FormatMarkupMessage2(L"The '%ls' start tag does not match the end tag of '%ls'", lpszStartTag, lpszTag));
    }
    // A pending space at the end is dropped.
    if (!m_strText.IsEmpty())
        FlushText(m_pPopped);
    m_strText.Empty();
    m_bPendingWhitespace = FALSE;

    CZMRMarkupObjectProperty* pPropertyElement = MarkupCast<CZMRMarkupObjectProperty>(m_pPopped);
    // A property element is not measured itself; its value was measured as an element when its own
    // end tag closed.
    if (!pPropertyElement && m_heights.Measure(m_pPopped, CZMRMarkupNesting::maxDepth) < 0)
        RaiseNestedTooDeep();
    if (pPropertyElement)
    {
        CZMRMarkupDependencyProperty* pProperty = pPropertyElement->GetProperty();
        CZMRMarkupObject* pValue = pPropertyElement->GetPropertyValue();
        if (!pValue)
            RaiseMarkupError(FormatMarkupMessage(L"'%ls' property does not have a value", pProperty->GetName()));
        // The property element still holds its value and is released below, so the value takes a
        // reference of its own first.
        pValue->AddRef();
        m_pHandover = pValue;
        // There is always an enclosing element here, since a property element can only open inside
        // one.
        GetInnermostObject()->AssignPropertyValue(this, pProperty, m_pHandover);
        m_pHandover = nullptr;
        CZMRMarkupObject* pPopped = m_pPopped;
        m_pPopped = nullptr;
        pPopped->Release();
    }
    else if (m_lstObjects.IsEmpty())
    {
        m_pRoot = m_pPopped;
        m_pPopped = nullptr;
    }
    else
    {
        // An ordinary element becomes content of the element now innermost.
        m_pHandover = m_pPopped;
        m_pPopped = nullptr;
        HandOverContent(GetInnermostObject());
    }
}

// Returns nullptr for an unknown tag; when a context is present it makes the object.
CZMRMarkupObject* CZMRMarkupBuilder::CreateObject(LPCWSTR lpszTag)
{
    CZMRMarkupType* pType = CZMRMarkupType::LookupTag(lpszTag);
    if (!pType)
        return nullptr;
    return m_pContext ? m_pContext->CreateMarkupObject(pType) : pType->CreateObject();
}

// The owner tag is looked up as a type, and the property is then looked up by name on that type.
CZMRMarkupDependencyProperty* CZMRMarkupBuilder::FindPropertyElement(LPCWSTR lpszOwnerTag, LPCWSTR lpszName)
{
    CZMRMarkupType* pType = CZMRMarkupType::LookupTag(lpszOwnerTag);
    return pType ? CZMRMarkupDependencyProperty::FindProperty(pType, lpszName) : nullptr;
}

// "Owner.Name" is looked up on the owner's type, any other name on the element's own type.
CZMRMarkupDependencyProperty* CZMRMarkupBuilder::FindAttributeProperty(CZMRMarkupType* pType, LPCWSTR lpszName)
{
    if (!lpszName)
        return nullptr;
    LPCWSTR lpszDot = wcschr(lpszName, L'.');
    if (!lpszDot)
        return CZMRMarkupDependencyProperty::FindProperty(pType, lpszName);
    CString strOwner(lpszName, static_cast<int>(lpszDot - lpszName));
    return FindPropertyElement(strOwner, lpszDot + 1);
}

// Tries the property's converter first, then a blank object of the value type converting from the
// value; the blank is released either way, and the error is raised only when neither gives an
// object.
CZMRMarkupObject* CZMRMarkupBuilder::ConvertValue(CZMRMarkupDependencyProperty* pProperty, CZMRMarkupObject* pValue)
{
    CZMRMarkupPropertyMetadata* pMetadata = pProperty->GetMetadata();
    if (pMetadata && pMetadata->GetConverter())
    {
        CZMRMarkupObject* pConverted = pMetadata->GetConverter()(m_pContext, pValue);
        if (pConverted)
            return pConverted;
    }

    CZMRMarkupType* pValueType = pProperty->GetValueType();
    CZMRMarkupObject* pBlank = nullptr;
    if (pValueType)
        pBlank = m_pContext ? m_pContext->CreateMarkupObject(pValueType) : pValueType->CreateObject();
    if (pBlank)
    {
        CZMRMarkupObject* pConverted = nullptr;
        try
        {
            pConverted = pBlank->ConvertFrom(pValue);
        }
        catch (...)
        {
            pBlank->Release();
            throw;
        }
        pBlank->Release();
        if (pConverted)
            return pConverted;
    }
    RaiseMarkupError(FormatMarkupMessage2(L"Cannot convert string in attribute '%ls' to object of type '%ls'",
                                          pProperty->GetName(),
                                          pValueType ? pValueType->GetMarkupClassName() : L""));
}

namespace
{
// Whether a lookup from the child goes up straight to pObject: its parent is
// pObject, or a list of pObject's (its children, its inlines) holding nothing.
bool GoesUpTo(CZMRMarkupObject* pChild, CZMRMarkupObject* pObject)
{
    CZMRMarkupObject* pParent = pChild->GetLogicalParent();
    return pParent == pObject || (pParent && pParent->GetLogicalParent() == pObject && !MayHoldResources(pParent));
}

void ApplyStyles(CZMRMarkupObject* pObject, CZMRMarkupResourceScopes& scopes)
{
    // Recursion stops when the CLevel guard tests false, so a very deep tree is left partly
    // unstyled without overflowing the stack.
    CZMRMarkupNesting::CLevel level;
    if (!pObject || !level)
        return;
    int nCount = pObject->GetLogicalChildrenCount();
    if (nCount > 0)
    {
        // Leave is given Enter's result, so a scope is popped only if it was pushed.
        const BOOL bEntered = scopes.Enter(pObject);
        for (int i = 0; i < nCount; i++)
        {
            CZMRMarkupObject* pChild = pObject->GetLogicalChild(i);
            // A child listed here but parented elsewhere gets a scope chain starting at its own
            // parent.
            if (pChild && !GoesUpTo(pChild, pObject))
            {
                // Listed here but parented elsewhere: its lookups go up
                // through its own parent.
                CZMRMarkupResourceScopes own(pChild);
                ApplyStyles(pChild, own);
            }
            else
            {
                ApplyStyles(pChild, scopes);
            }
        }
        scopes.Leave(bEntered);
    }
    // Children are styled before their parent, so each style is applied to an element whose
    // subtree is already styled.
    CZMRMarkupInputElement* pElement = MarkupCast<CZMRMarkupInputElement>(pObject);
    if (pElement)
    {
        // The element is set on the scopes only while its style is applied, so resource lookups
        // start from it.
        scopes.SetElement(pElement);
        pElement->ApplyStyle();
        scopes.SetElement(nullptr);
    }
}
} // namespace

// The scope chain starts from the object's own ancestors, so a subtree can be styled on its own.
void AFXAPI ApplyStyleToTree(CZMRMarkupObject* pObject)
{
    CZMRMarkupResourceScopes scopes(pObject);
    ApplyStyles(pObject, scopes);
}
