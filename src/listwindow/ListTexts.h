// Every text the subnet list window shows, once.
#pragma once

#include <QString>

#include "address/rows/ExportSize.h"
#include "forms/FrenchNumbers.h"

namespace ventrolis {

namespace Texts::ListWindow {

inline const QString Title = QStringLiteral("Liste des sous-réseaux");
inline QString TitleOfNetwork(const QString& network) {
  return QStringLiteral("Liste des sous-réseaux du réseau ") + network;
}
// "Liste des sous-réseaux /64 du réseau 2001:db8::/32": the blocks' length, a
// prefix length rather than a count, in plain digits.
inline QString TitleOfPrefixList(const QString& network, const QString& length) {
  return QStringLiteral("Liste des sous-réseaux /") + length + QStringLiteral(" du réseau ") + network;
}

// The columns.
inline const QString NumberColumn = QStringLiteral("#");
inline const QString SubnetColumn = QStringLiteral("Adresse du sous-réseau");
inline const QString HostsColumn = QStringLiteral("Adresses IP des machines");
inline const QString BroadcastColumn = QStringLiteral("Adresse de broacast");
// The columns of an IPv6 list.
inline const QString NetworkColumn = QStringLiteral("Réseau");
inline const QString FirstAddressColumn = QStringLiteral("Première adresse");
inline const QString LastAddressColumn = QStringLiteral("Dernière adresse");

// The buttons, and the items of the menu and of the pop-up menu.
inline const QString ExitButton = QStringLiteral("&Exit List");
inline const QString CopyButton = QStringLiteral("&Copy to Clipboard");
inline const QString ToolsMenu = QStringLiteral("&Outils");
// An ampersand marks the access key. C, S, E, R and Q differ, and must, as these items share a
// menu: with a repeated letter the key would move between items instead of running one.
inline const QString CopyItem = QStringLiteral("&Copier dans le presse-papier");
inline const QString SelectAllItem = QStringLiteral("&Sélectionner tout");
// The ellipsis tells that a dialog comes before anything is done, as for the search below.
inline const QString ExportItem = QStringLiteral("&Exporter la liste…");
inline const QString FindItem = QStringLiteral("&Rechercher une adresse…");
inline const QString ExitItem = QStringLiteral("&Quitter la liste");

// The row limits.
inline QString TooManyToSelect(int limit) {
  return QStringLiteral("Trop d'élements. Ne peut sélectionner plus de ") + QString::number(limit) +
         QStringLiteral(" lignes.");
}
inline QString TooManyToCopy(int limit) {
  return QStringLiteral("Trop d'éléments. Ne peut copier plus de ") + QString::number(limit) +
         QStringLiteral(" lignes.");
}

// The status line of a window of rows: how many it shows, how many a copy took.
inline QString RowCount(std::uint64_t rows) {
  return FrenchNumber(rows) + (rows > 1 ? QStringLiteral(" lignes") : QStringLiteral(" ligne"));
}
inline QString RowsCopied(std::uint64_t rows) {
  return FrenchNumber(rows) + (rows > 1 ? QStringLiteral(" lignes copiées") : QStringLiteral(" ligne copiée"));
}

// Export.
inline const QString ExportTitle = QStringLiteral("Exporter la liste");
// The filters of every export's save dialog.
inline const QString CsvFilter = QStringLiteral("Fichier CSV (*.csv)");
inline const QString CsvForExcelFilter = QStringLiteral("CSV pour Excel (UTF-8 avec BOM) (*.csv)");
inline const QString TextFilter = QStringLiteral("Fichier texte (*.txt)");
inline const QString ExportFilePrefix = QStringLiteral("sous-reseaux-");
inline const QString Exporting = QStringLiteral("Exportation de la liste…");
inline const QString AbandonExportAndQuit =
    QStringLiteral("Une exportation est en cours. L'abandonner et quitter\u202F?");
inline QString ExportFailed(const QString& path, const QString& reason) {
  return QStringLiteral("La liste n'a pas pu être enregistrée dans le fichier «\u00A0") + path +
         QStringLiteral("\u00A0»\u00A0: ") + reason + QLatin1Char('.');
}
// The status line once written: « Liste exportée dans /tmp/liste.csv (321 Mo) ».
inline QString Exported(const QString& path, const QString& size) {
  return QStringLiteral("Liste exportée dans ") + path + QStringLiteral(" (") + size + QLatin1Char(')');
}
// The system's reasons a user can meet, in French.
inline const QString PermissionDenied = QStringLiteral("permission refusée");
inline const QString IsFolder = QStringLiteral("c'est un dossier");
inline const QString DiskFull = QStringLiteral("le disque est plein");
inline const QString FileTooLarge = QStringLiteral("fichier trop volumineux");
inline const QString QuotaExceeded = QStringLiteral("quota de disque dépassé");
inline const QString ReadOnlyFileSystem = QStringLiteral("système de fichiers en lecture seule");
inline const QString FolderNotFound = QStringLiteral("dossier introuvable");
inline const QString NoFileCanBeCreated = QStringLiteral("aucun fichier ne peut être créé dans ce dossier");
inline const QString NameTooLong = QStringLiteral("nom de fichier trop long");
inline const QString InputOutputError = QStringLiteral("erreur d'entrée-sortie");
inline const QString OutOfMemory = QStringLiteral("mémoire insuffisante");

// Before any window's export: its size, when it is large, and a file that
// cannot fit. A bounded size says which bound it gives.
inline QString FileOfSize(const FileSize& size) {
  if (size.Exact()) return QStringLiteral("un fichier de ") + FrenchFileSize(size.least);
  return QStringLiteral("un fichier d'au plus ") + FrenchFileSize(size.most);
}
inline QString ConfirmLargeExport(std::uint64_t rows, const FileSize& size) {
  return QStringLiteral("Cette exportation écrit ") + FrenchNumber(rows) + QStringLiteral(" lignes, ") +
         FileOfSize(size) + QStringLiteral(". Continuer\u202F?");
}
// Two sizes that round alike are given in bytes, or the refusal would read
// as if the file fitted.
inline QString ExportDoesNotFit(const QString& path, const FileSize& size, std::uint64_t freeBytes) {
  QString file = FrenchFileSize(size.least), free = FrenchFileSize(U128(freeBytes));
  if (file == free) {
    file = FrenchNumber(size.least) + QStringLiteral("\u00A0octets");
    free = FrenchNumber(freeBytes) + QStringLiteral("\u00A0octets");
  }
  return QStringLiteral("Le fichier «\u00A0") + path +
         QStringLiteral("\u00A0» ne tiendrait pas sur le disque\u00A0: il ferait ") +
         (size.Exact() ? QString() : QStringLiteral("au moins ")) + file +
         QStringLiteral(", et l'espace libre n'est que de ") + free + QLatin1Char('.');
}

// Find.
inline const QString FindTitle = QStringLiteral("Rechercher une adresse");
inline const QString FindPrompt = QStringLiteral("Adresse IP à rechercher (par exemple 192.168.10.20)\u00A0:");
inline QString NotAnAddress(const QString& typed) {
  return QStringLiteral("«\u00A0") + typed +
         QStringLiteral("\u00A0» n'est pas une adresse IP\u00A0: quatre nombres de 0 à 255 séparés par des points.");
}
// What is wrong, when the core names it (« c'est une adresse IPv6 … », « le
// quatrième octet dépasse 255 »), rather than the reminder of the form.
inline QString NotAnAddress(const QString& typed, const QString& fault) {
  if (fault.isEmpty()) return NotAnAddress(typed);
  return QStringLiteral("«\u00A0") + typed + QStringLiteral("\u00A0» n'est pas une adresse IPv4\u00A0: ") + fault +
         QLatin1Char('.');
}
inline const QString FindPrompt6 = QStringLiteral("Adresse IPv6 à rechercher (par exemple 2001:db8::1)\u00A0:");
// The reason is the parser's, a phrase in lower case.
inline QString NotAnAddress6(const QString& typed, const QString& reason) {
  return QStringLiteral("«\u00A0") + typed + QStringLiteral("\u00A0» n'est pas une adresse IPv6\u00A0: ") + reason +
         QLatin1Char('.');
}
// « Le réseau 2001:db8::/32 est plus large que les sous-réseaux /48 de la
// liste. »: the blocks' length, a prefix length, in plain digits.
inline QString WiderThanBlocks(const QString& network, const QString& blockLength) {
  return QStringLiteral("Le réseau ") + network + QStringLiteral(" est plus large que les sous-réseaux /") +
         blockLength + QStringLiteral(" de la liste.");
}
// The network is named as the caption names it ("Classe C 192.168.10.0"),
// without its capital in the middle of the sentence.
inline QString NotInNetwork(const QString& address, const QString& network) {
  return QStringLiteral("L'adresse ") + address + QStringLiteral(" n'appartient pas au réseau ") +
         network.left(1).toLower() + network.mid(1) + QLatin1Char('.');
}

}  // namespace Texts::ListWindow

}  // namespace ventrolis
