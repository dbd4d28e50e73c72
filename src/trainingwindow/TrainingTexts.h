// Every text the training window shows, once.
#pragma once

#include <QString>

#include "forms/FrenchNumbers.h"

namespace ventrolis::Texts::TrainingWindow {

inline const QString Title = QStringLiteral("Entraînement");

// The series' settings.
inline const QString SeriesGroup = QStringLiteral("Série");
inline const QString KindsLabel = QStringLiteral("&Types d'exercice\u00A0:");
inline const QString LevelLabel = QStringLiteral("&Niveau\u00A0:");
// The three levels fill the combo box in this order, and the level is read back from the position,
// so the digit in the text must match it.
inline const QString Level1 = QStringLiteral("1 — frontières d'octet");
inline const QString Level2 = QStringLiteral("2 — toute frontière");
inline const QString Level3 = QStringLiteral("3 — cas limites");
inline const QString CountLabel = QStringLiteral("E&xercices\u00A0:");
inline const QString SeedLabel = QStringLiteral("&Graine\u00A0:");
// Shown while the seed field is empty, which is when the series gets a drawn seed.
inline const QString SeedPlaceholder = QStringLiteral("au hasard");
inline const QString NoSubnetZero = QStringLiteral("Sous-réseau &zéro exclu");
inline const QString Links31 = QStringLiteral("&Liaisons en /31");
inline const QString InputOrder = QStringLiteral("Plans dans l'&ordre saisi");
inline const QString NewSeries = QStringLiteral("No&uvelle série");

// The exercise.
inline QString Heading(const QString& series, int number, int count, const QString& kind) {
  // With « Série 42 », 3, 10 and « Plan » this gives « Série 42 — exercice 3 sur 10 : Plan ». Both
  // numbers must not be negative, as the cast to unsigned would turn them into huge ones.
  return series + QStringLiteral(" — exercice ") + FrenchNumber(static_cast<std::uint64_t>(number)) +
         QStringLiteral(" sur ") + FrenchNumber(static_cast<std::uint64_t>(count)) + QStringLiteral("\u00A0: ") + kind;
}
inline const QString Check = QStringLiteral("&Corriger");
inline const QString ShowSolution = QStringLiteral("&Solution");
inline const QString Retry = QStringLiteral("&Réessayer");
inline const QString Next = QStringLiteral("Exercice suiv&ant");
inline const QString Right = QStringLiteral("✔");
inline const QString Wrong = QStringLiteral("✘");
// The words read out in place of the two signs above.
inline const QString RightName = QStringLiteral("juste");
inline const QString WrongName = QStringLiteral("incorrect");
inline const QString SolutionName = QStringLiteral("Solution");
// Both scores arrive as finished text, so the caller formats the numbers.
inline QString Score(const QString& exercise, const QString& series) {
  return QStringLiteral("Score\u00A0: ") + exercise + QStringLiteral(" — série\u00A0: ") + series;
}
inline const QString NotMarked = QStringLiteral("à corriger");
// What a screen reader is told of a field once marked, and of the marking.
inline QString FieldRight() { return QStringLiteral("Juste."); }
// Adds the final full stop itself, so a diagnosis should come without one. An empty diagnosis
// gives « Incorrect. » with no dangling colon.
inline QString FieldWrong(const QString& diagnosis) {
  return diagnosis.isEmpty() ? QStringLiteral("Incorrect.") : QStringLiteral("Incorrect\u00A0: ") + diagnosis + '.';
}
// French keeps the singular for zero as well as one: 0 of 5 gives « 0 champ juste sur 5. », 2 of 5
// gives « 2 champs justes sur 5. ».
inline QString Marked(int right, int asked) {
  return FrenchNumber(static_cast<std::uint64_t>(right)) +
         (right > 1 ? QStringLiteral(" champs justes sur ") : QStringLiteral(" champ juste sur ")) +
         FrenchNumber(static_cast<std::uint64_t>(asked)) + '.';
}
// Names the field before the verdict, for a message read away from its row.
inline QString MarkedField(const QString& label, const QString& diagnosis) {
  return label + QStringLiteral("\u00A0: ") + FieldWrong(diagnosis);
}

// The worksheets.
inline const QString ExportSheet = QStringLiteral("Exporter la feu&ille…");
inline const QString ExportMarks = QStringLiteral("Exporter les not&es…");
inline const QString ExportSheetTitle = QStringLiteral("Exporter la feuille d'exercices");
inline const QString ExportMarksTitle = QStringLiteral("Exporter les notes");
inline const QString HtmlFilter = QStringLiteral("Page HTML (*.html)");
inline const QString PdfFilter = QStringLiteral("Document PDF (*.pdf)");
inline const QString CsvFilter = QStringLiteral("CSV (*.csv)");
// Seed 42 gives serie-42.html here and notes-serie-42.csv below, so a sheet and its marks can be
// matched by seed.
inline QString SheetFileName(const QString& seed) { return QStringLiteral("serie-") + seed + QStringLiteral(".html"); }
inline QString MarksFileName(const QString& seed) {
  return QStringLiteral("notes-serie-") + seed + QStringLiteral(".csv");
}
inline QString CannotWrite(const QString& path) {
  return QStringLiteral("Impossible d'écrire le fichier «\u00A0") + path + QStringLiteral("\u00A0».");
}
inline const QString Close = QStringLiteral("&Fermer");

// What « Nouvelle série » refuses.
inline const QString NoKind = QStringLiteral("Choisissez au moins un type d'exercice.");
// The upper bound is the largest unsigned 64-bit number, the same limit SeedOf applies when it
// reads the field. The narrow no-break spaces keep its groups of digits on one line.
inline const QString BadSeed = QStringLiteral(
    "La graine est un entier de 0 à 18\u202F446\u202F744\u202F073\u202F709\u202F551\u202F615, ou rien pour une série "
    "au hasard.");

}  // namespace ventrolis::Texts::TrainingWindow
