#include "Resources.h"

#include <QtGlobal>

void InitMainWindowResources() { Q_INIT_RESOURCE(resources); }
