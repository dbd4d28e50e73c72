// The main window's pictures (logo, icon) are resources of this static
// library, which the linker does not register by itself: the program entry,
// and anything else building the windows, calls this once the application
// object exists.
#pragma once

namespace ventrolis {

void InitMainWindowResources();

}  // namespace ventrolis
