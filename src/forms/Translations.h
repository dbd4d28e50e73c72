// Qt's own texts (standard context menus, message box buttons, file dialogs)
// in French, from the translations the system's Qt ships.
#pragma once

namespace ventrolis {

// Installs Qt's French translations into the application; false when they are
// not installed, in which case Qt's texts stay English.
bool InstallQtTranslations();

}  // namespace ventrolis
