// The files that come with the program (the licence, the help page): looked
// up in the working folder first, as the program has always done, then in the
// data folder of the installation the executable belongs to
// (<prefix>/bin/ventrolis reads <prefix>/share/ventrolis), then, for a program
// run from its build tree, in the source tree it was built from.
#pragma once

#include <QString>
#include <QStringList>

namespace ventrolis {

// The data folder beside the executable's installation prefix.
QString InstalledDataDir(const QString& executableDir);

// The file beside a program of a build tree that names the source tree it was
// built from; an installation has none.
inline const QString SourceTreeNoteName = QStringLiteral("ventrolis-source-tree");

// The places where relativePath is looked for, in order: relativePath itself
// (the working folder), the same path under the data folder, then under the
// source tree the note beside the executable names, if there is one.
QStringList DataFileCandidates(const QString& relativePath, const QString& executableDir);

// The first candidate that is a regular file, or relativePath itself when
// none is, so that a message about it names the file the user knows.
QString FindDataFile(const QString& relativePath);

// Every place FindDataFile looks, as absolute paths: what a message says when
// the file is nowhere.
QStringList SearchedPlaces(const QString& relativePath);

}  // namespace ventrolis
