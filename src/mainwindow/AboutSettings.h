// What the About tab says of the program; settings of ours, not computed.
#pragma once

#include <QString>

#include "mainwindow/Version.h"

namespace ventrolis {

namespace AboutSettings {
inline const QString SiteAddress = QStringLiteral("https://ventrolis.org");
inline const QString VersionLine = QStringLiteral("Version " VENTROLIS_VERSION " – Édition française – Linux");
inline const QString CopyrightLine = QStringLiteral("Copyright © 2026 Ventrolis");
inline const QString AuthorName = QStringLiteral("l'équipe Ventrolis");
inline const QString HelpPage = QStringLiteral("./help/index.html");
}  // namespace AboutSettings

}  // namespace ventrolis
