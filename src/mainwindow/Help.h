// The help page every tab's help button and the help key open.
#pragma once

#include <QString>

namespace ventrolis {

// The ids the help page gives its sections: each tab's, and each window's.
namespace HelpSections {
inline const QString MaskTab = QStringLiteral("masque");
inline const QString SubnetTab = QStringLiteral("sousreseaux");
inline const QString ConvertTab = QStringLiteral("convertisseurs");
inline const QString PlanTab = QStringLiteral("plan");
inline const QString Ipv6Tab = QStringLiteral("ipv6-onglet");
inline const QString ListWindow = QStringLiteral("liste");
inline const QString Aggregation = QStringLiteral("agregation");
inline const QString PlanEditor = QStringLiteral("editeur");
inline const QString Training = QStringLiteral("entrainement");
}  // namespace HelpSections

// The help page of the working folder, or else the one that came with the
// program, at the section given (the page's top when none is); a page found
// nowhere is warned with the places it was looked for, and without a program
// to show it the user is told where it is.
void OpenHelpPage(const QString& section = {});

// Without a program for HTML pages or web addresses the desktop opens nothing:
// the user is told where to go by hand.
void WarnCannotOpen(const QString& what, const QString& where);

}  // namespace ventrolis
