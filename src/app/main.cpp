// Ventrolis: start-up. The main window is created (and calculated), then the
// event loop runs until it closes; the list window is created when a list is
// first shown.
#include <xcb/xcb.h>

#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "forms/Translations.h"
#include "listwindow/List.h"
#include "mainwindow/UnitMainForm.h"

namespace ventrolis {

namespace {

std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

// Qt would pick the X server: it is not asked for another platform and there
// is no Wayland display.
bool UsesX() {
  const std::string platform = Environment("QT_QPA_PLATFORM");
  return (platform.empty() || platform.starts_with("xcb")) && Environment("WAYLAND_DISPLAY").empty();
}

bool CanOpenX() {
  xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
  const bool opened = xcb_connection_has_error(connection) == 0;
  xcb_disconnect(connection);
  return opened;
}

// Without a display Qt would end the program with an English message about
// reinstalling it; the user is told in French what is wrong instead.
bool CheckDisplay() {
  if (Environment("QT_QPA_PLATFORM").empty() && Environment("DISPLAY").empty() &&
      Environment("WAYLAND_DISPLAY").empty()) {
    std::fputs("Ventrolis : aucun affichage graphique (ni DISPLAY ni WAYLAND_DISPLAY n'est défini).\n", stderr);
    return false;
  }
  if (UsesX() && !CanOpenX()) {
    std::fprintf(stderr, "Ventrolis : impossible d'ouvrir l'affichage graphique \"%s\" (DISPLAY).\n",
                 Environment("DISPLAY").c_str());
    return false;
  }
  return true;
}

}  // namespace

}  // namespace ventrolis

int main(int argc, char* argv[]) {
  using namespace ventrolis;
  if (!CheckDisplay()) return 1;
  QApplication application(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Ventrolis"));
  InstallQtTranslations();
  std::unique_ptr<TFormList> formList;
  TMainForm mainForm([&formList] {
    if (!formList) formList = std::make_unique<TFormList>();
    return FormList = formList.get();
  });
  MainForm = &mainForm;
  mainForm.show();
  return QApplication::exec();
}
