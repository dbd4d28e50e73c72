// Every text the result windows show, once.
#pragma once

#include <QString>
#include <QStringList>

#include "address/Plan.h"
#include "forms/FrenchNumbers.h"

namespace ventrolis::Texts::ResultWindow {

inline const QString Menu = QStringLiteral("&Édition");
inline const QString CopyItem = QStringLiteral("&Copier");
inline const QString SelectAllItem = QStringLiteral("&Sélectionner tout");
inline const QString CloseItem = QStringLiteral("&Fermer");
// Qt's file dialog takes the pattern from the parentheses, so they are syntax as well as text.
inline const QString CsvFilter = QStringLiteral("Fichier CSV (*.csv)");
inline const QString Exporting = QStringLiteral("Exportation…");
// The full stop is added here, so reason should come without one.
inline QString ExportFailed(const QString& path, const QString& reason) {
  return QStringLiteral("Le tableau n'a pas pu être enregistré dans le fichier «\u00A0") + path +
         QStringLiteral("\u00A0»\u00A0: ") + reason + QLatin1Char('.');
}

// The plan window.
inline QString PlanTitle(const QString& network) { return QStringLiteral("Plan d'adressage de ") + network; }
inline const QString PlanExportItem = QStringLiteral("&Exporter le plan...");
inline const QString PlanExportTitle = QStringLiteral("Exporter le plan");
inline const QString PlanFilePrefix = QStringLiteral("plan-");
// « 112 adresses attribuées sur 256 (43,8 %), 144 libres en 2 blocs. »
inline QString PlanSummary(std::uint64_t assigned, std::uint64_t size, std::uint64_t unusedBlocks) {
  // assigned must not exceed size: the subtraction is unsigned and would wrap to a huge number.
  // The counts are 64-bit because a /0 holds 2^32 addresses, one more than 32 bits can express.
  const std::uint64_t left = size - assigned;
  // Each noun agrees with its own number, and 0 takes the singular as 1 does: a full /24 ends with
  // "0 libre en 0 bloc."
  return FrenchNumber(assigned) +
         (assigned > 1 ? QStringLiteral(" adresses attribuées sur ") : QStringLiteral(" adresse attribuée sur ")) +
         FrenchNumber(size) + QStringLiteral(" (") + FrenchPercent(assigned, size) + QStringLiteral("), ") +
         FrenchNumber(left) + (left > 1 ? QStringLiteral(" libres en ") : QStringLiteral(" libre en ")) +
         FrenchNumber(unusedBlocks) + (unusedBlocks > 1 ? QStringLiteral(" blocs.") : QStringLiteral(" bloc."));
}

// The options in force, under the summary: « Options : dans l'ordre saisi,
// marge de croissance de 20 %, liaisons en /31 (RFC 3021). »
inline QString PlanOptionsLine(const PlanOptions& options) {
  QStringList named;
  if (options.inputOrder) named << QStringLiteral("dans l'ordre saisi");
  // This tests whether a margin was given, not its value: a margin of 0 is still named, as "0 %".
  if (options.margin)
    named << QStringLiteral("marge de croissance de ") + FrenchNumber(*options.margin) + QStringLiteral("\u202F%");
  if (options.links31) named << QStringLiteral("liaisons en /31 (RFC\u00A03021)");
  // With no option in force the list is empty and only "Options : ." would remain, so the line is
  // meant for plans that have at least one.
  return QStringLiteral("Options\u00A0: ") + named.join(QStringLiteral(", ")) + QLatin1Char('.');
}

// The summary window.
inline const QString SummaryTitle = QStringLiteral("Résumé des entrées");
inline const QString SummaryExportItem = QStringLiteral("&Exporter...");
inline const QString SummaryExportTitle = QStringLiteral("Exporter le résumé");
inline const QString SummaryFileName = QStringLiteral("resume.csv");
// one and many are whole words, not endings, so a noun with an irregular plural works too. Counts
// of 0 and 1 take one: Counted(1, "réseau", "réseaux") gives "1 réseau".
inline QString Counted(std::uint64_t count, const QString& one, const QString& many) {
  return FrenchNumber(count) + QLatin1Char(' ') + (count > 1 ? many : one);
}
// « 1 000 000 entrées, 167 884 réseaux, 12 345 678 adresses. »
inline QString SummaryLine(std::uint64_t entries, std::uint64_t blocks, std::uint64_t addresses) {
  // Each count chooses its form separately: 2, 1 and 256 give "2 entrées, 1 réseau, 256 adresses."
  return Counted(entries, QStringLiteral("entrée"), QStringLiteral("entrées")) + QStringLiteral(", ") +
         Counted(blocks, QStringLiteral("réseau"), QStringLiteral("réseaux")) + QStringLiteral(", ") +
         Counted(addresses, QStringLiteral("adresse"), QStringLiteral("adresses")) + QLatin1Char('.');
}

}  // namespace ventrolis::Texts::ResultWindow
