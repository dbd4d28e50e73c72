// What the program keeps from one run to the next (the last export folder,
// the plan's options, the main window's place), in the user's settings.
#pragma once

#include <QSettings>
#include <QString>

namespace ventrolis {

inline QSettings ProgramSettings() { return QSettings(QStringLiteral("Ventrolis"), QStringLiteral("Ventrolis")); }

}  // namespace ventrolis
