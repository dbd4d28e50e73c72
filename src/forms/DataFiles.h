// The files that come with the program (the licence, the help page): looked
// up in the working folder first, as the program has always done, then in the
// data folder of the installation the executable belongs to
// (<prefix>/bin/ventrolis reads <prefix>/share/ventrolis).
#pragma once

#include <QString>
#include <QStringList>

namespace ventrolis {

// The data folder beside the executable's installation prefix.
QString InstalledDataDir(const QString& executableDir);

// The places where relativePath is looked for, in order: relativePath itself
// (the working folder), then the same path under the data folder.
QStringList DataFileCandidates(const QString& relativePath, const QString& executableDir);

// The first candidate that is a regular file, or relativePath itself when
// none is, so that a message about it names the file the user knows.
QString FindDataFile(const QString& relativePath);

}  // namespace ventrolis
