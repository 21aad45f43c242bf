// The controls of a ribbon bar: its structural controls (tab strip, group
// buttons, quick-access buttons, scroll buttons) cannot be removed, a
// removed control leaves its group or the quick-access row, and only loose
// controls of the tab row are saved.
#pragma once
#include "CZMRControls.h"

class CZMRRibbonControls : public CZMRControls
{
    DECLARE_DYNCREATE(CZMRRibbonControls)
public:
    CZMRRibbonControls();
    ~CZMRRibbonControls() override;

    BOOL IsRemoveVetoed(CZMRControl* pControl) const override;
    void OnControlRemoved(CZMRControl* pControl) override;
    BOOL ShouldSaveControl(CZMRControl* pControl) const override;
    // The source's saved controls, in place of these.
    void Copy(CZMRControls* pOther, BOOL bRecursive = FALSE) override;
    // Loading reads the stored controls apart and then puts them in place
    // of the loose ones: the ribbon's other controls are not in the stored
    // state, and a state that cannot be read changes nothing.
    void DoPropExchange(CZMRPropExchange* pPX) override;

    // While held, loaded controls wait for TakeLoaded (or DropLoaded), so
    // that the ribbon reads the rest of its state before any of it changes.
    void HoldLoaded(BOOL bHold) { m_bHoldLoaded = bHold; }
    void TakeLoaded();
    void DropLoaded();
    // Room for the held loaded controls and nMore others beyond the
    // controls the list holds, so that taking them asks for no memory.
    void MakeRoomForLoaded(int nMore);

protected:
    // The loose controls leave; the loaded ones (and their snapshot, when
    // the state has one) take their place. Takes the reference on pLoaded:
    // a list that cannot make room for its controls lets them go and keeps
    // its own.
    void ReplaceLooseControls(CZMRRibbonControls* pLoaded);

    BOOL m_bHoldLoaded;
    CZMRRibbonControls* m_pLoaded;   // held loaded controls, owned
};
