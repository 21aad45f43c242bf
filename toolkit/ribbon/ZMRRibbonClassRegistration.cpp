// Every saved ribbon class is found by name from the program's start (loading
// a layout whose "Class" key names one the program never names itself, say).
// Each record links itself into the class list from its own class's file,
// which the linker would leave out when nothing names it: this member names
// them all, and every program that links the ribbon keeps it
// (cmake/Project.cmake, project_registrations).
#include "CZMRRibbonBar.h"
#include "CZMRRibbonBarControlQuickAccessPopup.h"
#include "CZMRRibbonControlSystemButton.h"
#include "CZMRRibbonControlSystemPopupBarButton.h"
#include "CZMRRibbonControlSystemPopupBarListCaption.h"
#include "CZMRRibbonControlSystemPopupBarListItem.h"
#include "CZMRRibbonControlSystemRecentFileList.h"
#include "CZMRRibbonControlTab.h"
#include "CZMRRibbonGroup.h"
#include "CZMRRibbonGroupControlPopup.h"
#include "CZMRRibbonGroupOption.h"
#include "CZMRRibbonGroupPopupToolBar.h"
#include "CZMRRibbonSystemPopupBar.h"
#include "CZMRRibbonSystemPopupBarPage.h"
#include "CZMRRibbonTab.h"

extern "C" const CRuntimeClass* const ZMRRibbonClassesRegistered[] = {
    RUNTIME_CLASS(CZMRRibbonBar),
    RUNTIME_CLASS(CZMRRibbonBarControlQuickAccessPopup),
    RUNTIME_CLASS(CZMRRibbonTab),
    RUNTIME_CLASS(CZMRRibbonGroup),
    RUNTIME_CLASS(CZMRRibbonGroupOption),
    RUNTIME_CLASS(CZMRRibbonGroupControlPopup),
    RUNTIME_CLASS(CZMRRibbonGroupPopupToolBar),
    RUNTIME_CLASS(CZMRRibbonControlTab),
    RUNTIME_CLASS(CZMRRibbonControlSystemButton),
    RUNTIME_CLASS(CZMRRibbonSystemPopupBar),
    RUNTIME_CLASS(CZMRRibbonControlSystemPopupBarButton),
    RUNTIME_CLASS(CZMRRibbonControlSystemPopupBarListItem),
    RUNTIME_CLASS(CZMRRibbonControlSystemPopupBarListCaption),
    RUNTIME_CLASS(CZMRRibbonControlSystemRecentFileList),
    RUNTIME_CLASS(CZMRRibbonSystemPopupBarPage),
};
