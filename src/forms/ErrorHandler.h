// The application's default exception handler: every event handler runs
// inside RunHandler, so a failure is shown in an error box and the event loop
// goes on; no exception ever reaches Qt.
#pragma once

#include <functional>

namespace ventrolis {

void RunHandler(const std::function<void()>& handler);

}  // namespace ventrolis
