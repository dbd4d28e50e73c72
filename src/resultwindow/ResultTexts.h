// Every text the result windows show, once.
#pragma once

#include <QString>
#include <QStringList>
#include <cmath>

#include "address/plan/Plan.h"
#include "address/plan/Plan6.h"
#include "forms/FrenchNumbers.h"

namespace ventrolis::Texts::ResultWindow {

inline const QString Menu = QStringLiteral("&Édition");
inline const QString CopyItem = QStringLiteral("&Copier");
inline const QString SelectAllItem = QStringLiteral("&Sélectionner tout");
inline const QString CloseItem = QStringLiteral("&Fermer");
inline const QString Exporting = QStringLiteral("Exportation…");
inline QString ExportFailed(const QString& path, const QString& reason) {
  return QStringLiteral("Le tableau n'a pas pu être enregistré dans le fichier «\u00A0") + path +
         QStringLiteral("\u00A0»\u00A0: ") + reason + QLatin1Char('.');
}
// The status line once written: « Tableau exporté dans /tmp/plan.csv (1,2 ko) ».
inline QString Exported(const QString& path, const QString& size) {
  return QStringLiteral("Tableau exporté dans ") + path + QStringLiteral(" (") + size + QLatin1Char(')');
}

// The plan window.
inline QString PlanTitle(const QString& network) { return QStringLiteral("Plan d'adressage de ") + network; }
inline const QString PlanExportItem = QStringLiteral("&Exporter le plan…");
inline const QString PlanExportTitle = QStringLiteral("Exporter le plan");
inline const QString PlanFilePrefix = QStringLiteral("plan-");
namespace detail {

inline double Approximately(U128 count) { return std::ldexp(static_cast<double>(count.High()), 64) + count.Low(); }

// The plan's shares, counted in the units named: the assigned units out of
// the network's, and the rest in how many blocks.
inline QString PlanShares(U128 assigned, U128 size, std::uint64_t unusedBlocks, const QString& oneAssigned,
                          const QString& manyAssigned) {
  const U128 left = size - assigned;
  return FrenchNumber(assigned) + (assigned > U128(1) ? manyAssigned : oneAssigned) + QStringLiteral(" sur ") +
         FrenchNumber(size) + QStringLiteral(" (") + FrenchPercent(Approximately(assigned), Approximately(size)) +
         QStringLiteral("), ") + FrenchNumber(left) +
         (left > U128(1) ? QStringLiteral(" libres en ") : QStringLiteral(" libre en ")) + FrenchNumber(unusedBlocks) +
         (unusedBlocks > 1 ? QStringLiteral(" blocs.") : QStringLiteral(" bloc."));
}

inline QString OptionsLine(const QStringList& named) {
  return QStringLiteral("Options\u00A0: ") + named.join(QStringLiteral(", ")) + QLatin1Char('.');
}

}  // namespace detail

// « 112 adresses attribuées sur 256 (43,8 %), 144 libres en 2 blocs. »
inline QString PlanSummary(std::uint64_t assigned, std::uint64_t size, std::uint64_t unusedBlocks) {
  return detail::PlanShares(U128(assigned), U128(size), unusedBlocks, QStringLiteral(" adresse attribuée"),
                            QStringLiteral(" adresses attribuées"));
}
// « 36 sous-réseaux /64 attribués sur 256 (14,1 %), 220 libres en 6 blocs. »
inline QString PlanSummary6(U128 assigned, U128 size, std::uint64_t unusedBlocks) {
  return detail::PlanShares(assigned, size, unusedBlocks, QStringLiteral(" sous-réseau /64 attribué"),
                            QStringLiteral(" sous-réseaux /64 attribués"));
}

// The options in force, under the summary: « Options : dans l'ordre saisi,
// marge de croissance de 20 %, liaisons en /31 (RFC 3021). »
inline QString PlanOptionsLine(const PlanOptions& options) {
  QStringList named;
  if (options.inputOrder) named << QStringLiteral("dans l'ordre saisi");
  if (options.margin)
    named << QStringLiteral("marge de croissance de ") + FrenchNumber(*options.margin) + QStringLiteral("\u202F%");
  if (options.links31) named << QStringLiteral("liaisons en /31 (RFC\u00A03021)");
  return detail::OptionsLine(named);
}
// « Options : dans l'ordre saisi, sans alignement sur les quartets. »
inline QString PlanOptionsLine(const PlanOptions6& options) {
  QStringList named;
  if (options.inputOrder) named << QStringLiteral("dans l'ordre saisi");
  if (!options.nibbles) named << QStringLiteral("sans alignement sur les quartets");
  return detail::OptionsLine(named);
}

// The summary window.
inline const QString SummaryTitle = QStringLiteral("Résumé des entrées");
inline const QString SummaryExportItem = QStringLiteral("&Exporter…");
inline const QString SummaryExportTitle = QStringLiteral("Exporter le résumé");
inline const QString SummaryFileName = QStringLiteral("resume.csv");
inline QString Counted(std::uint64_t count, const QString& one, const QString& many) {
  return FrenchNumber(count) + QLatin1Char(' ') + (count > 1 ? many : one);
}
inline const QString Family4 = QStringLiteral("IPv4");
inline const QString Family6 = QStringLiteral("IPv6");
// « 518 adresses », or with the family named when the summary holds both:
// « 65 536 adresses IPv6 ».
inline QString Addresses(const QString& count, bool several, const QString& family = {}) {
  return count + (several ? QStringLiteral(" adresses") : QStringLiteral(" adresse")) +
         (family.isEmpty() ? QString() : QLatin1Char(' ') + family);
}
// « 1 000 000 entrées, 167 884 réseaux, 12 345 678 adresses. »; both
// families: « 4 entrées, 3 réseaux, 512 adresses IPv4 et 1 adresse IPv6. »
inline QString SummaryLine(std::uint64_t entries, std::uint64_t blocks, const QStringList& addresses) {
  return Counted(entries, QStringLiteral("entrée"), QStringLiteral("entrées")) + QStringLiteral(", ") +
         Counted(blocks, QStringLiteral("réseau"), QStringLiteral("réseaux")) + QStringLiteral(", ") +
         addresses.join(QStringLiteral(" et ")) + QLatin1Char('.');
}

}  // namespace ventrolis::Texts::ResultWindow
