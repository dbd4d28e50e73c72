// Ventrolis: start-up. The main window is created (and calculated) first, the
// list window hidden after it, then the event loop runs until the main window
// closes.
#include <QApplication>
#include <QIcon>
#include <cstdio>
#include <cstdlib>

#include "List.h"
#include "UnitMainForm.h"

namespace {

bool HasDisplay() {
  const auto set = [](const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0';
  };
  return set("QT_QPA_PLATFORM") || set("DISPLAY") || set("WAYLAND_DISPLAY");
}

}  // namespace

int main(int argc, char* argv[]) {
  if (!HasDisplay()) {
    std::fputs("Ventrolis : aucun affichage graphique (ni DISPLAY ni WAYLAND_DISPLAY n'est défini).\n", stderr);
    return 1;
  }
  QApplication application(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Ventrolis"));
  TFormList formList;
  FormList = &formList;
  TMainForm mainForm(&formList);
  MainForm = &mainForm;
  QApplication::setWindowIcon(QIcon(QStringLiteral(":/ventrolis/icon.png")));
  mainForm.show();
  return QApplication::exec();
}
