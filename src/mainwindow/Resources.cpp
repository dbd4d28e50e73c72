#include "mainwindow/Resources.h"

#include <QtGlobal>

// The resource compiler's registration must be named outside any namespace.
static void RegisterResources() { Q_INIT_RESOURCE(resources); }

namespace ventrolis {

void InitMainWindowResources() { RegisterResources(); }

}  // namespace ventrolis
