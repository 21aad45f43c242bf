// Every saved bar and control class of this folder is found by name from the
// program's start (loading a layout whose "Class" key names one the program
// never names itself, say). Each record links itself into the class list from
// its own class's file, which the linker would leave out when nothing names
// it: this member names them all, and every program that links the command
// bars keeps it (cmake/Project.cmake, project_registrations).
#include "CZMRCommandBar.h"
#include "CZMRControl.h"
#include "CZMRControlBitmap.h"
#include "CZMRControlButton.h"
#include "CZMRControlCheckBox.h"
#include "CZMRControlComboBox.h"
#include "CZMRControlComboBoxGalleryPopupBar.h"
#include "CZMRControlComboBoxList.h"
#include "CZMRControlComboBoxPopupBar.h"
#include "CZMRControlCustom.h"
#include "CZMRControlEdit.h"
#include "CZMRControlGallery.h"
#include "CZMRControlHyperlink.h"
#include "CZMRControlLabel.h"
#include "CZMRControlMarkupLabel.h"
#include "CZMRControlOleItems.h"
#include "CZMRControlPopup.h"
#include "CZMRControlProgress.h"
#include "CZMRControlRadioButton.h"
#include "CZMRControlRecentFileList.h"
#include "CZMRControlSelector.h"
#include "CZMRControlToolbars.h"
#include "CZMRControlWindowList.h"
#include "CZMRControlWorkspaceActions.h"
#include "CZMRDialogBar.h"
#include "CZMRMenuBar.h"
#include "CZMRPopupBar.h"
#include "CZMRPopupToolBar.h"
#include "CZMRToolBar.h"

extern "C" const CRuntimeClass* const ZMRCommandBarClassesRegistered[] = {
    RUNTIME_CLASS(CZMRCommandBar),
    RUNTIME_CLASS(CZMRPopupBar),
    RUNTIME_CLASS(CZMRPopupToolBar),
    RUNTIME_CLASS(CZMRControl),
    RUNTIME_CLASS(CZMRToolBar),
    RUNTIME_CLASS(CZMRControlProgress),
    RUNTIME_CLASS(CZMRControlGallery),
    RUNTIME_CLASS(CZMRControlComboBoxGalleryPopupBar),
    RUNTIME_CLASS(CZMRControlEdit),
    RUNTIME_CLASS(CZMRControlComboBox),
    RUNTIME_CLASS(CZMRControlComboBoxPopupBar),
    RUNTIME_CLASS(CZMRControlComboBoxList),
    RUNTIME_CLASS(CZMRMenuBar),
    RUNTIME_CLASS(CZMRControlWindowList),
    RUNTIME_CLASS(CZMRControlToolbars),
    RUNTIME_CLASS(CZMRControlOleItems),
    RUNTIME_CLASS(CZMRControlRecentFileList),
    RUNTIME_CLASS(CZMRControlSelector),
    RUNTIME_CLASS(CZMRControlWorkspaceActions),
    RUNTIME_CLASS(CZMRControlLabel),
    RUNTIME_CLASS(CZMRControlCheckBox),
    RUNTIME_CLASS(CZMRControlRadioButton),
    RUNTIME_CLASS(CZMRControlMarkupLabel),
    RUNTIME_CLASS(CZMRControlBitmap),
    RUNTIME_CLASS(CZMRControlHyperlink),
    RUNTIME_CLASS(CZMRControlPopup),
    RUNTIME_CLASS(CZMRControlButton),
    RUNTIME_CLASS(CZMRControlCustom),
    RUNTIME_CLASS(CZMRDialogBar),
};
