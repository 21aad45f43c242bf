// The tab-workspace control of this folder is found by name from the
// program's start, as every saved control class is (loading a layout that
// holds one while the program never names it, say). Its record links itself
// into the class list from its class's file, which the linker would leave out
// when nothing names it: this member names it, and every program that links
// the tab strips keeps it (cmake/Project.cmake, project_registrations).
#include "CZMRControlTabWorkspace.h"

extern "C" const CRuntimeClass* const ZMRTabManagerClassesRegistered[] = {
    RUNTIME_CLASS(CZMRControlTabWorkspace),
};
