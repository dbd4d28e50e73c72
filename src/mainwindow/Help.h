// The help page every tab's help button opens.
#pragma once

#include <QString>

namespace ventrolis {

// The help page of the working folder, or else the installed one; without a
// program to show it the user is told where it is.
void OpenHelpPage();

// Without a program for HTML pages or web addresses the desktop opens nothing:
// the user is told where to go by hand.
void WarnCannotOpen(const QString& what, const QString& where);

}  // namespace ventrolis
