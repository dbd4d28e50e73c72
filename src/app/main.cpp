// Ventrolis: start-up. The main window is created (and calculated), each plan
// document given opens in an editor, then the event loop runs until it
// closes; the list window is created when a list is first shown.
#include <xcb/xcb.h>

#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "address/text/InputText.h"
#include "forms/Translations.h"
#include "listwindow/List.h"
#include "mainwindow/MainForm.h"
#include "planeditor/PlanEditor.h"

namespace ventrolis {

namespace {

std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

// The value Qt will take for one of its options: the command line's
// (`-platform offscreen`, `--platform offscreen`), else the environment's.
std::string Setting(std::span<char*> args, std::string_view option, const char* variable) {
  for (std::size_t i = 1; i + 1 < args.size(); ++i) {
    std::string_view arg = args[i];
    if (arg.starts_with("--")) arg.remove_prefix(1);
    if (arg.starts_with('-') && arg.substr(1) == option) return args[i + 1];
  }
  return Environment(variable);
}

// Qt would pick the X server: it is not asked for another platform and there
// is no Wayland display.
bool UsesX(const std::string& platform) {
  return (platform.empty() || platform.starts_with("xcb")) && Environment("WAYLAND_DISPLAY").empty();
}

bool CanOpenX(const std::string& display) {
  xcb_connection_t* connection = xcb_connect(display.empty() ? nullptr : display.c_str(), nullptr);
  const bool opened = xcb_connection_has_error(connection) == 0;
  xcb_disconnect(connection);
  return opened;
}

// Without a display Qt would end the program with an English message about
// reinstalling it; the user is told in French what is wrong instead.
bool CheckDisplay(std::span<char*> args) {
  const std::string platform = Setting(args, "platform", "QT_QPA_PLATFORM");
  const std::string display = Setting(args, "display", "DISPLAY");
  if (platform.empty() && display.empty() && Environment("WAYLAND_DISPLAY").empty()) {
    std::fputs("ventrolis : aucun affichage graphique (ni DISPLAY ni WAYLAND_DISPLAY n'est défini).\n", stderr);
    return false;
  }
  if (UsesX(platform) && !CanOpenX(display)) {
    std::fprintf(stderr, "ventrolis : impossible d'ouvrir l'affichage graphique %s (DISPLAY).\n",
                 QuotedInput(display).c_str());
    return false;
  }
  return true;
}

}  // namespace

}  // namespace ventrolis

int main(int argc, char* argv[]) {
  using namespace ventrolis;
  if (!CheckDisplay({argv, static_cast<std::size_t>(argc)})) return 1;
  QApplication application(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Ventrolis"));
  InstallQtTranslations();
  std::unique_ptr<TFormList> formList;
  TMainForm mainForm([&formList] {
    if (!formList) formList = std::make_unique<TFormList>();
    return formList.get();
  });
  mainForm.show();
  // What Qt left of the arguments: the plan documents to edit.
  for (const QString& argument : QApplication::arguments().mid(1))
    if (argument.endsWith(QStringLiteral(".vplan"))) OpenPlanFile(argument, &mainForm);
  return QApplication::exec();
}
