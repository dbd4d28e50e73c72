#include "forms/Translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace ventrolis {

namespace {

// Installed once, for the whole run: the application keeps a pointer to it.
bool InstallCatalogue(const QString& name, const QString& folder) {
  auto* translator = new QTranslator(QCoreApplication::instance());
  if (!translator->load(name, folder)) {
    delete translator;
    return false;
  }
  QCoreApplication::installTranslator(translator);
  return true;
}

}  // namespace

bool InstallQtTranslations() {
  static bool installed = false;
  if (installed) return true;
  // The program speaks French whatever the user's locale: numbers, dates and
  // sizes in its dialogs too.
  QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
  if (!InstallCatalogue(QStringLiteral("qtbase_fr"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) return false;
  // Installed last, so looked up first: it only holds what Qt's lacks.
  installed = InstallCatalogue(QStringLiteral("ventrolis_fr"), QStringLiteral(":/i18n"));
  return installed;
}

}  // namespace ventrolis
