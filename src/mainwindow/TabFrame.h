// What every tab is given by the window that holds it.
#pragma once

#include <QWidget>
#include <functional>

namespace ventrolis {

struct TabFrame {
  QWidget* page;    // the tab's page, which its controls are built on
  QWidget* window;  // the main window: windows a tab opens are its own
  std::function<void()> quit;
};

}  // namespace ventrolis
