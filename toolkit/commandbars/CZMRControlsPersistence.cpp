// The stored form of a controls collection: each saved control under its
// run-time class, then the original-controls snapshot when the saver asked
// for it.
#include "CZMRControls.h"
#include "CZMRControl.h"
#include "CZMROriginalControls.h"
#include "CZMREnumeratorScope.h"
#include "CZMRPropExchange.h"
#include "CZMRSectionScope.h"

namespace
{
// A section that yields no control ends the loading: the values after it
// cannot be told apart from its own.
CZMRControl* LoadControl(CZMRPropExchange* pSection)
{
    // Creates the object from the class name stored in the section and requires it to derive from
    // CZMRControl. A missing section, a failed creation or a null object each throw a badClass
    // archive exception, so a caller never gets a null control back.
    CObject* pObject = nullptr;
    if (!pSection || !pSection->ExchangeCreatedObject(&pObject, RUNTIME_CLASS(CZMRControl)) || !pObject)
        AfxThrowArchiveException(CArchiveException::badClass);
    CZMRControl* pControl = static_cast<CZMRControl*>(pObject);
    try
    {
        // The new control holds the one reference from creation. If reading its properties throws,
        // that reference is released before the exception goes on, so a half-read control does not
        // leak.
        pControl->DoPropExchange(pSection);
    }
    catch (...)
    {
        pControl->InternalRelease();
        throw;
    }
    return pControl;
}
} // namespace

void CZMRControls::DoPropExchange(CZMRPropExchange* pPX)
{
    if (!pPX)
        return;
    const auto* pParam = static_cast<const ZMR_PROPEXCHANGE_PARAM*>(pPX->m_pOwnerContext);

    if (!pPX->IsLoading())
    {
        // Saving makes two passes with the same ShouldSaveControl test. The first counts, so the
        // enumerator is told how many sections follow. With 5 controls of which the test accepts
        // 3, the position is asked for 3 and three sections are written.
        DWORD nCount = 0;
        for (int i = 0; i < GetCount(); i++)
            nCount += ShouldSaveControl(GetAt(i)) ? 1 : 0;
        CZMREnumeratorScope enumerator(pPX->GetEnumerator(L"Control"));
        POSITION pos = enumerator->GetPosition(nCount);
        for (int i = 0; i < GetCount() && pos; i++)
        {
            CZMRControl* pControl = GetAt(i);
            if (!ShouldSaveControl(pControl))
                continue;
            CZMRSectionScope section(enumerator->GetNext(pos));
            CObject* pObject = pControl;
            // The section records the control's run-time class, and only then its properties. If
            // the class cannot be exchanged, that control's properties are skipped and the loop
            // goes on to the next.
            if (section && section->ExchangeCreatedObject(&pObject, RUNTIME_CLASS(CZMRControl)))
                pControl->DoPropExchange(section);
        }

        // The flag is always written. It is true only when the saver asked for original controls
        // and a snapshot exists.
        BOOL bOriginal = pParam && pParam->bSaveOriginalControls && m_pOriginalControls;
        PropExchangeBool(pPX, L"OriginalControls", &bOriginal, FALSE);
        if (bOriginal)
        {
            CZMRSectionScope section(pPX->GetSection(L"OriginalControls"));
            m_pOriginalControls->DoPropExchange(section);
        }
        // The customized-controls flag is always written as false, so nothing follows it.
        BOOL bCustomized = FALSE;
        PropExchangeBool(pPX, L"CustomizedControls", &bCustomized, FALSE);
        return;
    }

    // Loading replaces the whole collection, so controls held before are removed first.
    RemoveAll();
    {
        CZMREnumeratorScope enumerator(pPX->GetEnumerator(L"Control"));
        POSITION pos = enumerator->GetPosition();
        while (pos)
        {
            CZMRSectionScope section(enumerator->GetNext(pos));
            CZMRControl* pControl = LoadControl(section);
            try
            {
                // Each control goes straight into the array. If Add throws, the loaded control is
                // released. Indexes and parents are set once, after the loop, by RefreshIndexes.
                m_arrControls.Add(pControl);
            }
            catch (...)
            {
                pControl->InternalRelease();
                throw;
            }
        }
    }
    RefreshIndexes();

    // Schema 2 and below end after the controls: no snapshot flag is read.
    if (pPX->GetSchema() <= 2)
        return;
    BOOL bOriginal = FALSE;
    PropExchangeBool(pPX, L"OriginalControls", &bOriginal, FALSE);
    if (bOriginal)
    {
        // The snapshot gets the bar manager before it loads. SetOriginalControls takes its only
        // reference.
        CZMROriginalControls* pOriginal = new CZMROriginalControls;
        pOriginal->SetBarManager(GetBarManager());
        SetOriginalControls(pOriginal);
        CZMRSectionScope section(pPX->GetSection(L"OriginalControls"));
        pOriginal->DoPropExchange(section);
    }
    BOOL bCustomized = FALSE;
    PropExchangeBool(pPX, L"CustomizedControls", &bCustomized, FALSE);
    if (bCustomized)
    {
        // Read through and dropped: only older versions wrote it.
        CZMRControls* pScratch = new CZMRControls;
        // The scratch collection is released whether or not its reading throws.
        try
        {
            CZMRSectionScope section(pPX->GetSection(L"CustomizedControls"));
            pScratch->DoPropExchange(section);
        }
        catch (...)
        {
            pScratch->InternalRelease();
            throw;
        }
        pScratch->InternalRelease();
    }
}

// Temporary controls number no bars. The snapshot is numbered under the same condition that saving
// uses to write it, so its ids continue from those of the controls.
void CZMRControls::NumberBarsForSave(DWORD& nBarId, CZMRCommandBarList* pBars, ZMR_PROPEXCHANGE_PARAM* pParam)
{
    for (int i = 0; i < GetCount(); i++)
    {
        if (!GetAt(i)->IsTemporary())
            GetAt(i)->NumberBarsForSave(nBarId, pBars, pParam);
    }
    if (pParam && pParam->bSaveOriginalControls && m_pOriginalControls)
        m_pOriginalControls->NumberBarsForSave(nBarId, pBars, pParam);
}
