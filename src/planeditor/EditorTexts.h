// Every text the plan editor shows, once.
#pragma once

#include <QString>
#include <cstddef>

#include "forms/FrenchNumbers.h"
#include "planeditor/PlanOptionTexts.h"

namespace ventrolis::Texts::PlanEditor {

// Inline const gives one object for the whole program, however many sources include this header.
// It also stands in for the file name while a plan has no path.
inline const QString Untitled = QStringLiteral("Sans titre");
// « plan.vplan* — Éditeur de plan ».
inline QString Title(const QString& name, bool modified) {
  // The star follows the name with no space between them. An unsaved new plan with changes reads
  // "Sans titre* — Éditeur de plan", and saving it drops the star.
  return name + (modified ? QStringLiteral("*") : QString()) + QStringLiteral(" — Éditeur de plan");
}

// The columns.
inline const QString NetworkColumn = QStringLiteral("Réseau");
inline const QString NameColumn = QStringLiteral("Nom");
inline const QString StateColumn = QStringLiteral("État");
inline const QString VlanColumn = QStringLiteral("VLAN");
inline const QString GatewayColumn = QStringLiteral("Passerelle");
inline const QString DhcpColumn = QStringLiteral("DHCP");
inline const QString AddressesColumn = QStringLiteral("Adresses");
inline const QString UsageColumn = QStringLiteral("Utilisation");
inline const QString NoteColumn = QStringLiteral("Note");
inline const QString FreeName = QStringLiteral("(libre)");

// The menus.
inline const QString FileMenu = QStringLiteral("&Fichier");
// In this and the captions below, the letter after "&" is the item's access key, drawn underlined.
// A literal ampersand would have to be doubled.
inline const QString NewItem = QStringLiteral("&Nouveau");
inline const QString OpenItem = QStringLiteral("&Ouvrir…");
inline const QString RecentMenu = QStringLiteral("Fichiers &récents");
inline const QString NoRecent = QStringLiteral("(aucun)");
inline const QString SaveItem = QStringLiteral("&Enregistrer");
inline const QString SaveAsItem = QStringLiteral("Enregistrer &sous…");
inline const QString ExportCsvItem = QStringLiteral("Exporter en &CSV…");
inline const QString ExportPdfItem = QStringLiteral("Exporter en &PDF…");
inline const QString PrintItem = QStringLiteral("&Imprimer…");
inline const QString CloseItem = QStringLiteral("&Fermer");
inline const QString EditMenu = QStringLiteral("&Édition");
inline const QString UndoItem = QStringLiteral("&Annuler");
inline const QString RedoItem = QStringLiteral("&Rétablir");
inline const QString CopyItem = QStringLiteral("&Copier");
inline const QString AllocateItem = QStringLiteral("A&llouer…");
inline const QString SplitItem = QStringLiteral("&Découper…");
inline const QString JoinItem = QStringLiteral("&Fusionner");
inline const QString RemoveItem = QStringLiteral("&Supprimer");
inline const QString AddRootItem = QStringLiteral("Ajouter un &réseau…");
inline const QString FindItem = QStringLiteral("Rec&hercher…");

// The files.
inline const QString PlanFilter = QStringLiteral("Plan Ventrolis (*.vplan)");
inline const QString CsvFilter = QStringLiteral("CSV (*.csv)");
inline const QString PdfFilter = QStringLiteral("PDF (*.pdf)");
inline const QString OpenTitle = QStringLiteral("Ouvrir un plan");
inline const QString SaveTitle = QStringLiteral("Enregistrer le plan");
inline const QString ExportCsvTitle = QStringLiteral("Exporter le plan en CSV");
inline const QString ExportPdfTitle = QStringLiteral("Exporter le plan en PDF");
inline QString SaveChanges(const QString& name) {
  // The narrow no-break space keeps the question mark on the line of the name, as French
  // typography asks.
  return QStringLiteral("Enregistrer les modifications de ") + name + QStringLiteral("\u202F?");
}
inline const QString SaveButton = QStringLiteral("Enregistrer");
inline const QString DiscardButton = QStringLiteral("Ne pas enregistrer");
inline const QString CancelButton = QStringLiteral("Annuler");
inline QString ChangedOnDisk(const QString& path) {
  // Plain no-break spaces hold the guillemets to the path, so a wrapped line never leaves one
  // alone. The \r starts a new line for the question.
  return QStringLiteral("Le fichier «\u00A0") + path +
         QStringLiteral("\u00A0» a changé sur le disque depuis son ouverture.\rLe remplacer par ce plan\u202F?");
}
inline QString SaveFailed(const QString& path, const QString& reason) {
  // The reason lands after a colon in the middle of a sentence and the full stop is added here, so
  // it must come without one of its own.
  return QStringLiteral("Le plan n'a pas pu être enregistré dans «\u00A0") + path + QStringLiteral("\u00A0»\u00A0: ") +
         reason + QStringLiteral(".\rLe fichier d'avant est resté tel quel.");
}
inline QString OpenFailed(const QString& path, const QString& reason) {
  return QStringLiteral("Le plan «\u00A0") + path + QStringLiteral("\u00A0» n'a pas pu être ouvert\u00A0: ") + reason +
         QLatin1Char('.');
}
inline QString FileFaults(const QString& faults) {
  // The faults come as one text, already joined with \r, one line for each fault and perhaps a
  // last line counting the rest.
  return QStringLiteral("Ce fichier n'est pas un plan valide\u202F; rien n'en est ouvert.\r") + faults;
}
inline QString Saved(const QString& path) { return QStringLiteral("Plan enregistré dans ") + path; }
inline QString Exported(const QString& path) { return QStringLiteral("Plan exporté dans ") + path; }
inline QString ExportFailed(const QString& path, const QString& reason) {
  return QStringLiteral("Le plan n'a pas pu être exporté dans «\u00A0") + path + QStringLiteral("\u00A0»\u00A0: ") +
         reason + QLatin1Char('.');
}

// The operations.
inline const QString SplitTitle = QStringLiteral("Découper");
inline QString SplitPrompt(const QString& block, const QString& length) {
  return QStringLiteral("Découper ") + block + QStringLiteral(" en blocs de longueur /L ou en N blocs (") + length +
         QStringLiteral(" par défaut)\u00A0:");
}
inline QString SplitUnread(const QString& text) {
  // Shown in the status line, so it ends without a full stop, unlike the sentences made for
  // message boxes.
  return QStringLiteral("«\u00A0") + text +
         QStringLiteral("\u00A0» n'est ni une longueur (/24) ni un nombre de blocs puissance de deux (16)");
}
inline const QString AddRootTitle = QStringLiteral("Ajouter un réseau");
inline const QString AddRootPrompt = QStringLiteral("Réseau (adresse/longueur)\u00A0:");
inline QString NotANetwork(const QString& text) {
  return QStringLiteral("«\u00A0") + text + QStringLiteral("\u00A0» n'est pas un réseau (adresse/longueur)");
}
inline const QString FindTitle = QStringLiteral("Rechercher");
inline const QString FindPrompt = QStringLiteral("Adresse ou réseau\u00A0:");
inline QString NotFound(const QString& text) {
  return QStringLiteral("«\u00A0") + text + QStringLiteral("\u00A0» n'est dans aucun bloc du plan");
}
inline QString NotAnAddress(const QString& text) {
  return QStringLiteral("«\u00A0") + text + QStringLiteral("\u00A0» n'est ni une adresse ni un réseau");
}
inline const QString NothingSelected = QStringLiteral("Aucun bloc n'est sélectionné");
inline const QString JoinNeedsTwo = QStringLiteral("Sélectionner au moins deux blocs à fusionner");
// The answer to a removal when the selection holds free rows and no block. An empty selection gets
// NothingSelected instead, so that the user can tell the two cases apart.
inline const QString FreeRowNotBlock = QStringLiteral("Un bloc libre n'a pas de valeurs");
inline QString RemoveQuestion(const QString& block, std::size_t children) {
  QString text = QStringLiteral("Supprimer ") + block;
  if (children > 0)
    text += QStringLiteral(" et ses ") + FrenchNumber(children) +
            (children > 1 ? QStringLiteral(" blocs") : QStringLiteral(" bloc"));
  return text + QStringLiteral("\u202F? Ses valeurs seront perdues.");
}
inline const QString AllocateTitle = QStringLiteral("Allouer");
inline QString AllocateLabel(const QString& block) {
  return QStringLiteral("Besoins à placer dans ") + block + QStringLiteral(" (un par ligne)\u00A0:");
}
using namespace PlanOptionCaptions;
inline const QString JoinTitle = QStringLiteral("Fusionner");
inline QString JoinLabel(const QString& cover) {
  // The cover is the network the joined blocks become. The text speaks of differing values, so it
  // fits only a join that has some; the editor skips the dialog otherwise.
  return QStringLiteral("Les blocs deviennent ") + cover +
         QStringLiteral(". Leurs valeurs diffèrent\u00A0: choisir celle qui reste.");
}
inline const QString JoinNotes = QStringLiteral("Joindre les notes");
inline const QString FieldName = QStringLiteral("Nom\u00A0:");
inline const QString FieldState = QStringLiteral("État\u00A0:");
inline const QString FieldVlan = QStringLiteral("VLAN\u00A0:");
inline const QString FieldGateway = QStringLiteral("Passerelle\u00A0:");
inline const QString FieldNote = QStringLiteral("Note\u00A0:");
inline const QString OkButton = QStringLiteral("OK");

// The status line.
inline QString RowsCopied(std::size_t rows) {
  // The French plural begins at two, so both 0 and 1 take the singular, "1 ligne copiée", where
  // English would write a plural for 0.
  return FrenchNumber(rows) + (rows > 1 ? QStringLiteral(" lignes copiées") : QStringLiteral(" ligne copiée"));
}
inline const QString Undone = QStringLiteral("Annulé");
inline const QString Redone = QStringLiteral("Rétabli");

// Printing.
inline QString PageOf(int page, int pages) {
  // The cast to an unsigned type means both numbers must be zero or more: -1 would turn into
  // 18446744073709551615.
  return QStringLiteral("Page ") + FrenchNumber(static_cast<std::uint64_t>(page)) + QStringLiteral(" / ") +
         FrenchNumber(static_cast<std::uint64_t>(pages));
}
inline const QString MapName = QStringLiteral("Carte des adresses");
inline QString MapSegment(const QString& prefix, const QString& name, const QString& size) {
  return name.isEmpty() ? prefix + QStringLiteral(", ") + size
                        : prefix + QStringLiteral(", ") + name + QStringLiteral(", ") + size;
}
inline QString AddressCount(const QString& count, bool one) {
  // The count is text by now, perhaps with its digits grouped, so the caller says whether it is
  // one rather than have it read back here.
  return count + (one ? QStringLiteral(" adresse") : QStringLiteral(" adresses"));
}

}  // namespace ventrolis::Texts::PlanEditor
