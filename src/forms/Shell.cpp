/*
 * Resolves a target to a URL and hands it to the desktop. Once a handler is set, it gets the raw
 * target instead, unresolved.
 */
#include "forms/Shell.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>

namespace ventrolis {

namespace {

ShellOpenHandler& Handler() {
  static ShellOpenHandler handler;
  return handler;
}

bool LooksLikePath(const QString& target) {
  return target.startsWith(QLatin1String("./")) || target.startsWith(QLatin1String("../")) ||
         target.startsWith(QLatin1Char('/')) || QFileInfo::exists(target);
}

}  // namespace

QUrl ResolveShellTarget(const QString& target) {
  // "./a/../b.html" asked for in /home/u becomes the local file /home/u/b.html. Paths are tested
  // first, so an existing file wins over a host of the same name.
  if (LooksLikePath(target)) return QUrl::fromLocalFile(QDir::cleanPath(QDir::current().absoluteFilePath(target)));
  if (target.contains(QLatin1String("://"))) return QUrl(target);
  return QUrl(QStringLiteral("https://") + target);
}

bool ShellOpen(const QString& target) {
  if (Handler()) return Handler()(target);
  return QDesktopServices::openUrl(ResolveShellTarget(target));
}

void SetShellOpenHandler(ShellOpenHandler handler) { Handler() = std::move(handler); }

}  // namespace ventrolis
