/*
 * Opens a target by turning it into a URL for the desktop; a handler, when set, gets the target
 * unresolved instead.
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

// A leading "./", "../" or "/" is enough, whether or not the file exists; a bare name must exist,
// or it is taken for a host.
bool LooksLikePath(const QString& target) {
  return target.startsWith(QLatin1String("./")) || target.startsWith(QLatin1String("../")) ||
         target.startsWith(QLatin1Char('/')) || QFileInfo::exists(target);
}

}  // namespace

QUrl ResolveShellTarget(const QString& target, const QString& fragment) {
  QUrl url = LooksLikePath(target) ? QUrl::fromLocalFile(QDir::cleanPath(QDir::current().absoluteFilePath(target)))
             : target.contains(QLatin1String("://")) ? QUrl(target)
                                                     : QUrl(QStringLiteral("https://") + target);
  // Set apart from the path, where fromLocalFile would encode a "#" as part of the file name.
  if (!fragment.isEmpty()) url.setFragment(fragment);
  return url;
}

bool ShellOpen(const QString& target, const QString& fragment) {
  if (Handler()) return Handler()(fragment.isEmpty() ? target : target + QLatin1Char('#') + fragment);
  return QDesktopServices::openUrl(ResolveShellTarget(target, fragment));
}

void SetShellOpenHandler(ShellOpenHandler handler) { Handler() = std::move(handler); }

}  // namespace ventrolis
