// Every text the aggregation window shows, once.
#pragma once

#include <QString>
#include <cstdint>

#include "forms/FrenchNumbers.h"

namespace ventrolis::Texts {

// The aggregation window.
namespace AggregateWindow {
inline const QString Title = QStringLiteral("Agrégation");
// Serves twice: as the visible label and as the accessible name of the box.
inline const QString EntriesLabel = QStringLiteral("Adresses, réseaux ou plages (un par ligne)\u00A0:");
inline const QString OpenButton = QStringLiteral("Ouvrir un fichier…");
inline const QString OpenTitle = QStringLiteral("Ouvrir une liste");
inline const QString ListFilter = QStringLiteral("Listes (*.txt *.csv *.lst)");
inline const QString AnyFilter = QStringLiteral("Tous les fichiers (*)");
// The letter after & is the one Qt ties to Alt, so the buttons of one window need different
// letters: R here, E and F for the next two.
inline const QString SummarizeButton = QStringLiteral("&Résumer");
inline const QString CoverButton = QStringLiteral("Réseau &englobant");
inline const QString CloseButton = QStringLiteral("&Fermer");
inline const QString Working = QStringLiteral("Calcul en cours…");
inline const QString NoEntry = QStringLiteral("Aucune entrée.");
inline const QString NothingOutside = QStringLiteral("Aucune adresse en plus.");
// Ends with a space because WriteCover appends the network directly.
inline const QString CoverLabel = QStringLiteral("Réseau englobant\u00A0: ");
// The number comes already written, so the caller says whether it is plural: 1 gives « 1 adresse
// de ce réseau n'est… ». A count of 0 takes NothingOutside instead.
inline QString Outside(const QString& count, bool several) {
  return count + (several ? QStringLiteral(" adresses de ce réseau ne sont dans aucune entrée.")
                          : QStringLiteral(" adresse de ce réseau n'est dans aucune entrée."));
}
inline QString BadLine(std::uint64_t line, const QString& reason) {
  return QStringLiteral("Ligne ") + FrenchNumber(line) + QStringLiteral("\u00A0: ") + reason;
}
inline QString CannotRead(const QString& path) {
  return QStringLiteral("Impossible de lire le fichier «\u00A0") + path + QStringLiteral("\u00A0».");
}
inline const QString Reading = QStringLiteral("Lecture du fichier…");
// Memory ran out: what was typed and held stays as it was.
inline QString FileOutOfMemory(const QString& name) {
  return QStringLiteral("Mémoire insuffisante pour lire le fichier «\u00A0") + name +
         QStringLiteral("\u00A0»\u00A0: rien n'a été ajouté.");
}
inline const QString WorkOutOfMemory =
    QStringLiteral("Mémoire insuffisante pour ce calcul\u00A0: les entrées n'ont pas changé.");
inline const QString DropFilesButton = QStringLiteral("Retirer");
// Names the grounds on which ReadEntryFile answers NotText: a NUL byte, or bytes its UTF-8 check
// rejects, including a sequence cut off by the end of the file.
inline QString NotText(const QString& name) {
  return QStringLiteral("Le fichier «\u00A0") + name +
         QStringLiteral(
             "\u00A0» n'est pas un texte (un octet nul, ou des octets qui ne sont pas de l'UTF-8)\u00A0: "
             "rien n'a été ajouté.");
}
inline QString BadFileLine(const QString& name, std::uint64_t line, const QString& reason) {
  return QStringLiteral("Fichier «\u00A0") + name + QStringLiteral("\u00A0», ligne ") + FrenchNumber(line) +
         QStringLiteral("\u00A0: ") + reason + QStringLiteral("\rRien n'a été ajouté.");
}
// The entries of files too long to be shown in the box, counted with its own.
inline QString HeldEntries(const QString& count, bool several, int files, const QString& name,
                           const QString& lineLimit) {
  // The name is used for a single file only: with 3 files the sentence opens on « 3 fichiers » and
  // the name is ignored.
  const QString from = files > 1 ? FrenchNumber(static_cast<std::uint64_t>(files)) + QStringLiteral(" fichiers")
                                 : QStringLiteral("Fichier «\u00A0") + name + QStringLiteral("\u00A0»");
  // `several` is about entries, not files: one file that gave many entries still takes the plural
  // here.
  return from + QStringLiteral("\u00A0: ") + count +
         (several ? QStringLiteral(" entrées ajoutées") : QStringLiteral(" entrée ajoutée")) +
         QStringLiteral(" à celles de la zone, sans y être affichées (plus de ") + lineLimit +
         QStringLiteral(" lignes).");
}
}  // namespace AggregateWindow

}  // namespace ventrolis::Texts
