// The desktop's "Open": a document relative to the current directory, or a
// web site given by its host name, opened with the user's default program
// without waiting. Tests record the requests instead, and say whether the
// desktop could open them.
#pragma once

#include <QString>
#include <QUrl>
#include <functional>

namespace ventrolis {

// A local file for a path ("./help/index.html", "/x", "a/b.html" that exists),
// the address itself when it has a scheme, otherwise https:// + the host name;
// with the place in the document a fragment names, if any.
QUrl ResolveShellTarget(const QString& target, const QString& fragment = {});

// False when the desktop has no program to open the target with.
bool ShellOpen(const QString& target, const QString& fragment = {});

// Given the target and, after a "#", the fragment, if any.
using ShellOpenHandler = std::function<bool(const QString& target)>;
void SetShellOpenHandler(ShellOpenHandler handler);

}  // namespace ventrolis
