// Every text the main window shows, once, grouped by the tab that shows it.
// Texts spelt as the users have always read them: "Valeure", "parmis" and
// the like stay as they are.
#pragma once

#include <QString>
#include <QStringList>

#include "planeditor/PlanOptionTexts.h"

namespace ventrolis {

namespace Texts {

// The window's frame: its title, the tab captions, the start-up warning.
namespace Frame {
// Inline gives the program one shared object for each text, however many sources include this
// header. With plain const at namespace scope, each source would build its own copy.
inline const QString Title = QStringLiteral("Ventrolis");
inline const QString MaskTab = QStringLiteral("Calculateur de Masque");
inline const QString SubnetTab = QStringLiteral("Calculateur de Sous-réseaux");
inline const QString ConvertTab = QStringLiteral("Convertisseurs");
inline const QString PlanTab = QStringLiteral("Plan");
inline const QString Ipv6Tab = QStringLiteral("IPv6");
inline const QString AboutTab = QStringLiteral("A Propos...");
// The places a file that came with the program was looked for, one a line.
inline QString SearchedIn(const QStringList& places) {
  // The text opens with its own line break, so it is appended straight to a sentence, as
  // MissingFile and HelpPageMissing do. Breaks go between the places and not after the last one:
  // for /a and /b it ends in "/a", a break, "/b". An empty list still gives the heading, with
  // nothing under it.
  return QStringLiteral("\rCherché\u00A0:\r") + places.join(QLatin1Char('\r'));
}
inline QString MissingFile(const QString& fileName, const QStringList& places) {
  // The file name is joined on with + and not through arg(), so a percent sign in a name stays as
  // it is.
  return QStringLiteral("Fichier manquant: ne peut ouvrir \"") + fileName + QLatin1Char('"') + SearchedIn(places);
}
}  // namespace Frame

// The buttons along the bottom of the tabs.
namespace Buttons {
// In a Qt caption the ampersand isn't shown: it marks the next letter as the keyboard shortcut,
// here Alt+C. Two enabled controls in one window with the same letter make the shortcut ambiguous,
// and Qt then moves between them without clicking either, so check the neighbouring captions
// before changing a marked letter.
inline const QString Calculate = QStringLiteral("&Calculate");
inline const QString List = QStringLiteral("&Lister les sous-réseaux");
inline const QString ListHint = QStringLiteral("Lister tous les sous-réseaux");
inline const QString Help = QStringLiteral("&Aide");
inline const QString HelpHint = QStringLiteral("Explications sur Ventrolis");
inline const QString Quit = QStringLiteral("&Quitter");
inline const QString QuitHint = QStringLiteral("Quitter Ventrolis");
inline const QString Exit = QStringLiteral("&Exit");
inline const QString ExitHint = QStringLiteral("Exit Ventrolis");
inline const QString Convert = QStringLiteral("Convert");
}  // namespace Buttons

// What the two calculators share: the address row, the class choice, the
// result labels and the supernet refusal.
namespace Calculators {
inline const QString AddressLabel = QStringLiteral("Entrer l'adresse IP :");
inline const QString AddressHint =
    QStringLiteral("Entrer l'adresse IP. Chaque octet doit être compris entre 0 et 255.");
// The carriage return splits the message into what is wrong and what to type. The warnings of the
// other tabs are built the same way, so code that shows them has to treat this character as a line
// break.
inline const QString AddressWarning =
    QStringLiteral("Le format de l'adresse IP est incorrect.\rEntrer un nombre entre 0 et 255.");
inline const QString ForceClass = QStringLiteral("Forcer la classe :");
inline const QString Default = QStringLiteral("Défaut");
inline const QString ClassA = QStringLiteral("Classe A");
inline const QString ClassB = QStringLiteral("Classe B");
inline const QString ClassC = QStringLiteral("Classe C");
inline const QString ClassHint = QStringLiteral("Choisir la classe IP.");
inline const QString Supernet = QStringLiteral("Supernet");
inline const QString SupernetHint = QStringLiteral("Choisir le Supernet.");
// The bounds 8 and 31 are only words here. They are repeated in BadSupernetHint and, for the
// subnet tab's mask length, in PrefixHint and BadPrefixHint, so a change of range has to reach all
// four texts as well as the code that checks it.
inline const QString SupernetFieldHint =
    QStringLiteral("Entrer le nombre de bits du Supernet. Valeure comprise entre 8 et 31.");
inline const QString Or = QStringLiteral("Ou");
inline const QString SubnetCountLabel = QStringLiteral("Nombre de sous-réseaux :");
inline const QString BadSupernet = QStringLiteral("Supernet invalide");
inline const QString BadSupernetHint = QStringLiteral("La valeure doit être entre 8 et 31");
inline const QString BadMaskOctetWarning =
    QStringLiteral("Le format du masque est incorrect.\rEntrer 0, 128, 192, 224, 240, 248, 252 ou 255.");
// What one choice would answer, after a refusal's reason: « Le nombre minimum
// pour Classe C est /24 — choisissez « Classe B » ».
inline QString ClassAnswer(const QString& className) {
  // It starts with a space and a dash because it continues a sentence, so the reason before it
  // must not end with a full stop. The no-break spaces keep each guillemet on the same line as the
  // class name.
  return QStringLiteral(" — choisissez «\u00A0") + className + QStringLiteral("\u00A0»");
}
inline QString SupernetAnswer(int prefix) {
  // A suffix like ClassAnswer, for when a supernet is the answer. A prefix of 22 gives "choisissez
  // un « Supernet » de /22 ou moins": "ou moins" speaks of the number, so it means a shorter
  // prefix and a larger block.
  return QStringLiteral(" — choisissez un «\u00A0Supernet\u00A0» de /%1 ou moins").arg(prefix);
}
}  // namespace Calculators

namespace MaskTab {
// The group's title is taken from the tab's caption, so the two can't drift apart. Its value is
// read when this constant is initialised, so the Frame namespace has to stay above this one.
// Inside this namespace, Frame::MaskTab still names the caption string.
inline const QString EntryGroup = Frame::MaskTab;
inline const QString ChooseSupernet = QStringLiteral("Ou sélectionner un Supernet :");
inline const QString SubnetsLabel = QStringLiteral("Entrer le nombre de sous-réseaux requis :");
inline const QString HostsLabel = QStringLiteral("Entrer le nombre de machines requises par sous-réseaux :");
inline const QString CountHint = QStringLiteral("Choisir la valeure parmis la liste");
inline const QString ResultGroup = QStringLiteral("Résultat du Calculateur de Masque");
inline const QString ClassLabel = QStringLiteral("Classe IP :");
inline const QString DefaultClassHint = QStringLiteral("Classe par défaut pour cette adresse IP");
inline const QString AsLabel = QStringLiteral("en tant que");
inline const QString ForcedClassHint = QStringLiteral("Classe forcée");
inline const QString MaskLabel = QStringLiteral("Masque de sous-réseau :");
inline const QString HostsPerSubnetLabel = QStringLiteral("Machines par sous-réseaux :");
// The letters are the ones ScreenReader::BitRun receives as roles. A letter changed here has to
// change there too, or the spoken names no longer match the row.
inline const QString BitRoleHint = QStringLiteral("r: réseau, s: sous-réseau, m: numéro de machine");
inline const QString NoCount = QStringLiteral("Sélectionner un nombre de machines ou de sous-réseaux.");
inline const QString BadHostCount = QStringLiteral("Nombre de machines incorrect");
inline const QString BadSubnetCount = QStringLiteral("Nb de ss-réseaux incorrect");
// The long form of BadHostCount: the short text names the refusal, and this one adds what to do
// about it. BadSubnetCount and its hint make the same pair, so reword both halves together.
inline const QString BadHostCountHint = QStringLiteral(
    "Nombre de machines incorrect.\rSélectionner à partir de la liste ou entrer un nombre entier valide.");
inline const QString BadSubnetCountHint = QStringLiteral(
    "Nombre de sous-réseaux incorrect.\rSélectionner à partir de la liste ou entrer un nombre entier valide.");
inline const QString TooManyHosts = QStringLiteral("Nombre de machines trop grand");
inline const QString TooManySubnets = QStringLiteral("Nb de réseaux trop grand");
inline QString MaximumHint(const QString& className, std::int32_t maximum) {
  // QString::number writes plain digits with no grouping and no regard to the locale: "Classe C"
  // with 254 gives "Le nombre maximum pour Classe C est 254". There is no final stop, so a suffix
  // can follow.
  return QStringLiteral("Le nombre maximum pour ") + className + QStringLiteral(" est ") + QString::number(maximum);
}
}  // namespace MaskTab

namespace SubnetTab {
inline const QString EntryGroup = Frame::SubnetTab;
inline const QString MaskLabel = QStringLiteral("Entrer le masque de sous-réseau :");
inline const QString MaskHint = QStringLiteral("Entrer un masque de sous-réseau.");
inline const QString PrefixHint = QStringLiteral("Entrer le nombre de bits. Valeure comprise entre 8 et 31.");
inline const QString ChooseSupernet = QStringLiteral("Ou sélectionner le Supernet :");
inline const QString ResultGroup = QStringLiteral("Résultat du Calculateur de Sous-réseaux");
inline const QString SubnetAddressLabel = QStringLiteral("Adresse du sous-réseau :");
inline const QString BroadcastLabel = QStringLiteral("Adresse de broadcast :");
inline const QString HostsPerSubnetLabel = QStringLiteral("Machines par sous-réseau :");
inline const QString HostNumberLabel = QStringLiteral("Numéro de machine dans ce sous-réseau :");
inline const QString InvalidMask = QStringLiteral("Masque invalide");
inline const QString NotContiguousHint = QStringLiteral("Le masque n'est pas contigüe");
inline const QString BadMask = QStringLiteral("Masque incorrect");
inline const QString BadPrefixHint = QStringLiteral("Le format du masque est incorrect. Il doit être entre 8 et 31.");
inline const QString FirstOctetHint = QStringLiteral(
    "Le format du masque est incorrect. Le premier octet doit être 128, 192, 224, 240, 248, 252 ou 255.");
inline const QString SubnetAddress = QStringLiteral("Adr de ss-réseau");
inline const QString BroadcastAddress = QStringLiteral("Adr de broadcast");
inline QString MinimumHint(const QString& className, std::int32_t netBits) {
  // The value is a prefix length, hence the slash, and a minimum because a class fixes its network
  // bits: Classe C with 24 gives "Le nombre minimum pour Classe C est /24". The sentence is left
  // without a full stop so that Calculators::ClassAnswer can complete it.
  return QStringLiteral("Le nombre minimum pour ") + className + QStringLiteral(" est /") + QString::number(netBits);
}
}  // namespace SubnetTab

namespace ConvertTab {
inline const QString AddressGroup = QStringLiteral("Convertisseur d'Adresse IP");
inline const QString DecimalLabel = QStringLiteral("Notation décimale :");
inline const QString HexLabel = QStringLiteral("Notation hexadécimale :");
inline const QString BinaryLabel = QStringLiteral("Notation Binaire :");
inline const QString OctetHint = QStringLiteral("Valeure comprise entre 0 et 255.");
inline const QString HexHint =
    QStringLiteral("Tous les caratères doivent être 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, A, B, C, D ou F.");
inline const QString BinaryHint = QStringLiteral("Tous les caratères doivent être 0 ou 1.");
inline const QString MaskGroup = QStringLiteral("Convertisseur de Masque de Sous-réseaux");
inline const QString DottedMaskLabel = QStringLiteral("Masque en notation décimale :");
inline const QString PrefixLabel = QStringLiteral("Masque en notation nombre de bits:");
inline const QString MaskOctetHint = QStringLiteral("La valeure doit être 255, 254, 252, 248, 240, 224, 192, 128.");
// 255 is in the hint for the other octets but not in this one: after three octets of 255, a last
// 255 would make a /32, and this converter's masks stop at /31, or 255.255.255.254.
inline const QString LastMaskOctetHint = QStringLiteral("La valeure doit être 254, 252, 248, 240, 224, 192, 128.");
inline const QString PrefixHint = QStringLiteral("Valeure comprise entre 1 et 31.");
inline const QString AddressWarning =
    QStringLiteral("Le format de l'adresse IP est incorrect.\rMerci d'enter un nombre entre 0 et 255.");
inline const QString HexWarning = QStringLiteral(
    "Le format hexdécimal de l'adresse IP est incorrect.\rTous les caractères doivent être 0, 1, 2, 3, 4, 5, 6, 7, 8, "
    "9, A, B, C, D ou F.");
inline const QString BinaryWarning =
    QStringLiteral("Valeure binaire invalide.\rTous les caractères doivent être 0 ou 1.");
inline const QString FirstMaskOctetWarning =
    QStringLiteral("Le format du masque est incorrect.\rEntrer 128, 192, 224, 240, 248, 252 ou 255.");
inline const QString NotContiguousWarning = QStringLiteral("Le masque n'est pas contigüe.\rEnter un masque contigüe.");
inline const QString PrefixWarning =
    QStringLiteral("Le format du masque est incorrect.\rEntrer un nombre entre 1 et 32.");
inline const QString WildcardLabel = QStringLiteral("Masque inverse\u00A0:");
inline const QString WildcardHint =
    QStringLiteral("Le masque inverse des listes d'accès des routeurs. Valeur comprise entre 0 et 255.");
inline const QString WildcardOctetWarning =
    QStringLiteral("Le format du masque inverse est incorrect.\rEntrer un nombre entre 0 et 255.");
// The second sentence tells the user that the field has been put back to the inverse of the mask
// on display. It is true only if the caller does that restoring, so use WildcardOctetWarning where
// the typed text is left in place.
inline const QString WildcardRestoredWarning = QStringLiteral(
    "Le format du masque inverse est incorrect\u00A0: chaque octet est un nombre entre 0 et 255.\r"
    "Le masque inverse du masque affiché est rétabli.");
inline const QString WildcardNotContiguousWarning = QStringLiteral(
    "Le masque inverse n'est pas contigu.\rSes bits à 1 suivent tous ses bits à 0, comme dans 0.0.15.255.");
inline const QString WildcardRangeWarning = QStringLiteral(
    "Le masque inverse est hors limites.\rIl va de 0.0.0.1 (/31) à 127.255.255.255 (/1), comme le masque.");
// Why a mask typed in the converter is not converted, quoting it as typed
// (« 255.255.255.255 », « /32 »).
inline QString MaskOctetRefused(const QString& mask) {
  // The caller passes the mask with its guillemets already around it; this function and the two
  // after it add none. Joining with + also leaves whatever the user typed untouched, where arg()
  // would go on to fill any marker found in it.
  return QStringLiteral("Le masque ") + mask +
         QStringLiteral(" est incorrect\u00A0: chaque octet est un nombre entre 0 et 255.");
}
inline QString MaskOutOfRange(const QString& mask) {
  // For masks that are well formed but leave nothing to convert to: /0 and /32 both fall outside
  // /1 to /31. The two ends are given in both notations because the mask can be typed in either.
  return QStringLiteral("Le masque ") + mask +
         QStringLiteral(" est hors limites\u00A0: il va de 128.0.0.0 (/1) à 255.255.255.254 (/31).");
}
inline QString MaskNotContiguous(const QString& mask) {
  return QStringLiteral("Le masque ") + mask +
         QStringLiteral(
             " n'est pas contigu\u00A0: ses bits à 1 précèdent tous ses bits à 0, comme dans 255.255.240.0.");
}
inline const QString AddressSpaceLabel = QStringLiteral("Espace d'adressage\u00A0:");
inline const QString AddressSpaceHint =
    QStringLiteral("Le bloc à usage particulier du registre de l'IANA qui contient cette adresse.");
inline const QString ReverseZoneLabel = QStringLiteral("Zone DNS inverse\u00A0:");
inline const QString ReverseZoneHint = QStringLiteral("La zone DNS inverse de ce réseau, pour ses noms PTR.");
// The training window opens from here: exercises on the notations and more.
inline const QString TrainingButton = QStringLiteral("&Entraînement…");
inline const QString TrainingHint = QStringLiteral("Des exercices corrigés sur les masques, les sous-réseaux et IPv6");
}  // namespace ConvertTab

namespace PlanTab {
inline const QString Group = QStringLiteral("Plan d'adressage");
inline const QString NetworkLabel = QStringLiteral("Réseau\u00A0:");
inline const QString NetworkHint =
    QStringLiteral("Entrer l'adresse du réseau à découper. Chaque octet entre 0 et 255.");
// The range is wider than the calculators' 8 to 31: a plan may start from the whole address space
// or from a single address. PrefixWarning below states the same bounds and has to follow any
// change.
inline const QString PrefixHint = QStringLiteral("Entrer le préfixe du réseau, de /0 à /32.");
inline const QString NeedsLabel = QStringLiteral("Besoins (un par ligne\u00A0: nom et nombre de machines)\u00A0:");
// The field takes one need a line, so Enter alone is needed to start the next line, and planning
// from the keyboard goes through Ctrl+Enter.
inline const QString NeedsHint =
    QStringLiteral("Une ligne par segment, par exemple «\u00A0LAN 50\u00A0». Ctrl+Entrée planifie.");
inline const QString PlanButton = QStringLiteral("&Planifier");
inline const QString PlanHint = QStringLiteral("Calculer le plan d'adressage et l'afficher");
inline const QString AggregateButton = QStringLiteral("Agréger…");
inline const QString AggregateHint = QStringLiteral("Résumer une liste d'adresses, de réseaux ou de plages");
inline const QString PrefixWarning =
    QStringLiteral("Le préfixe du réseau est incorrect.\rEntrer un nombre entre 0 et 32.");
using PlanOptionCaptions::InputOrderCheck;
inline const QString InputOrderHint =
    QStringLiteral("Placer les blocs dans l'ordre des lignes, sans les trier par taille");
using PlanOptionCaptions::MarginCheck;
inline const QString MarginHint = QStringLiteral("Prévoir pour chaque besoin un pourcentage de machines en plus");
inline const QString MarginFieldHint = QStringLiteral("Machines en plus pour chaque besoin, de 0 à 1000\u202F%.");
using PlanOptionCaptions::Links31Check;
using PlanOptionCaptions::PercentSuffix;
// A /31 has just two addresses, so both go to the machines and none is left for a network or
// broadcast address. Without the option, two machines need a /30, which uses four addresses. This
// is why the text insists on exactly two.
inline const QString Links31Hint =
    QStringLiteral("Donner un /31 sans broadcast à chaque besoin de deux machines exactement");
// The family of the network: IPv6 takes one field for the network and its
// length, and needs counted in /64 subnets.
inline const QString Ipv4Radio = QStringLiteral("IPv4");
inline const QString Ipv6Radio = QStringLiteral("IPv6");
inline const QString FamilyHint = QStringLiteral("Choisir la famille du réseau à découper");
// 2001:db8::/32 is the block reserved for documentation, so the starting value can't be mistaken
// for a real network. As a /48 it has room for 2^16, or 65,536, subnets of /64.
inline const QString Network6Start = QStringLiteral("2001:db8::/48");
// The range ends at /64 because IPv6 needs are counted in /64 subnets, and a longer prefix
// wouldn't contain even one.
inline const QString Network6Hint =
    QStringLiteral("Entrer le réseau IPv6 à découper et sa longueur, de /0 à /64, par exemple 2001:db8::/48.");
inline const QString Network6Name = QStringLiteral("Réseau IPv6");
// « « 2001:db8::g/48 » n'est pas un réseau IPv6 : le groupe 3... », with the
// parser's reason.
inline QString Network6Warning(const QString& quoted, const QString& reason) {
  // The reason must be a phrase without a final stop, since one is added here, and the typed text
  // comes already quoted. It is joined with + because an IPv6 text may contain a percent sign
  // before its zone, as in fe80::1%1, which arg() would take for a marker.
  return quoted + QStringLiteral(" n'est pas un réseau IPv6\u00A0: ") + reason + QLatin1Char('.');
}
inline const QString Needs6Label =
    QStringLiteral("Besoins (un par ligne\u00A0: nom et nombre de /64, /L ou lien)\u00A0:");
// The examples show the three ways to write a need. The first two ask for the same size: four /64
// fill exactly one /62, since 64 - 62 = 2 bits and 2^2 = 4.
inline const QString Needs6Hint = QStringLiteral(
    "Une ligne par segment\u00A0: «\u00A0LAN 4\u00A0» (quatre /64), «\u00A0DMZ /62\u00A0», «\u00A0R1 lien\u00A0». "
    "Ctrl+Entrée planifie.");
using PlanOptionCaptions::NibblesCheck;
// Rounding goes to the shorter length, thus to a larger block: four /64 need a /62, which becomes
// a /60 holding sixteen. One hexadecimal digit is 4 bits, so a block of such a length starts and
// ends on a whole digit of the written address.
inline const QString NibblesHint =
    QStringLiteral("Arrondir chaque bloc de N sous-réseaux à une longueur multiple de 4 (/60, /56…)");
// The plan document, in its editor.
inline const QString NewPlanButton = QStringLiteral("Nouveau plan");
inline const QString NewPlanHint = QStringLiteral("Ouvrir un plan vide dans l'éditeur de plan");
inline const QString OpenPlanButton = QStringLiteral("Ouvrir un plan…");
inline const QString OpenPlanHint = QStringLiteral("Ouvrir un fichier de plan (.vplan) dans l'éditeur de plan");
inline const QString SaveAsPlanItem = QStringLiteral("Enregistrer comme &plan…");
}  // namespace PlanTab

// The IPv6 tab: its result labels are the lines of `ventrolis --info`, which
// a screen reader speaks as they stand; the captions add the colon.
namespace Ipv6Tab {
// The no-break space keeps the colon from wrapping onto a line by itself. Pass the bare label: one
// that already ends in a colon would show two.
inline QString Caption(const QString& label) { return label + QStringLiteral("\u00A0:"); }
inline const QString Group = QStringLiteral("Calculateur IPv6");
inline const QString Address = QStringLiteral("Adresse IPv6");
inline const QString AddressHint =
    QStringLiteral("Entrer une adresse IPv6, sa zone et son préfixe si besoin\u00A0: fe80::1%eth0/64.");
inline const QString Expanded = QStringLiteral("Forme développée");
inline const QString ExpandedHint = QStringLiteral("L'adresse en huit groupes de quatre chiffres hexadécimaux.");
inline const QString Network = QStringLiteral("Réseau");
inline const QString NetworkHint = QStringLiteral("Le réseau qui contient l'adresse.");
inline const QString First = QStringLiteral("Première adresse");
inline const QString FirstHint = QStringLiteral("La première adresse du réseau.");
inline const QString Last = QStringLiteral("Dernière adresse");
inline const QString LastHint = QStringLiteral("La dernière adresse du réseau.");
inline const QString Addresses = QStringLiteral("Adresses");
// The exact count needs more than a 64-bit integer: a /48 holds 2^80 addresses, a number of 25
// digits. The power of two beside it is what makes such a number readable.
inline const QString AddressesHint = QStringLiteral("Le nombre exact d'adresses du réseau, et sa puissance de deux.");
inline const QString Subnets64 = QStringLiteral("Sous-réseaux /64");
inline const QString Subnets64Hint = QStringLiteral("Le nombre de sous-réseaux /64 (réseaux locaux) du réseau.");
inline const QString InterfaceId = QStringLiteral("Identifiant d'interface");
// A modified EUI-64 identifier is a MAC with ff:fe put in its middle and one bit of its first
// octet flipped, so the MAC can be read back: 0211:22ff:fe33:4455 comes from 00:11:22:33:44:55.
inline const QString InterfaceIdHint =
    QStringLiteral("Les 64 derniers bits de l'adresse, et la MAC d'un identifiant EUI-64 modifié.");
inline const QString EmbeddedIpv4 = QStringLiteral("Adresse IPv4 incluse");
// Each of these forms keeps the IPv4 address in its own place. In 6to4 it follows the first 16
// bits, so 2002:c000:201:: carries 192.0.2.1.
inline const QString EmbeddedIpv4Hint =
    QStringLiteral("L'adresse IPv4 que porte une adresse IPv4 mappée, NAT64, 6to4 ou Teredo.");
inline const QString AddressSpace = QStringLiteral("Espace d'adressage");
inline const QString ReverseZone = QStringLiteral("Zone DNS inverse");
inline const QString Split = QStringLiteral("Découper en");
// From a /48 the longest choice is /111, since 48 + 63 = 111. From a /80 the sum would be 143, so
// the limit is the end of the address, /128.
inline const QString SplitHint =
    QStringLiteral("La longueur des sous-réseaux à lister\u00A0: au plus 63 bits de plus que le réseau.");
inline const QString ListHint = QStringLiteral("Lister les sous-réseaux du réseau à la longueur choisie");
// What is wrong with the text typed: the warning's first line, and the
// field's hint for as long as the text stays.
inline QString AddressRefusal(const QString& reason) {
  return QStringLiteral("L'adresse IPv6 est incorrecte\u00A0: ") + reason + QLatin1Char('.');
}
inline QString AddressWarning(const QString& reason) {
  // Built on AddressRefusal so that the warning's first line and the field's hint always give the
  // same words; only the advice on what to type is added.
  return AddressRefusal(reason) +
         QStringLiteral("\rEntrer une adresse comme 2001:db8::1, ou un réseau comme 2001:db8::/48.");
}
// The lengths a list of the network may take, after what is wrong.
inline QString SplitRange(const QString& network, int first, int last) {
  // The second line of the four split messages below, with its own leading break. Each arg() fills
  // the lowest marker left in the whole text, the inserted network included, so the network must
  // not contain a percent sign followed by a digit. With 48 and 111 it ends in "de /48 à /111".
  return QStringLiteral("\rPour le réseau %1, entrer une longueur de /%2 à /%3.").arg(network).arg(first).arg(last);
}
inline QString SplitMissing(const QString& network, int first, int last) {
  return QStringLiteral("La longueur des sous-réseaux manque.") + SplitRange(network, first, last);
}
inline QString SplitTooShort(int length, const QString& network, int first, int last) {
  return QStringLiteral("Le préfixe /%1 est plus court que celui du réseau.").arg(length) +
         SplitRange(network, first, last);
}
inline QString SplitTooLong(int length, const QString& network, int first, int last) {
  // The exponent is the number of bits added to the network, so first has to be the network's own
  // length, not just some lower bound. For a /48 cut into /120 it is 120 - 48 = 72, and the text
  // says 2^72, above the limit of 2^63.
  return QStringLiteral("Découper en /%1 donnerait 2^%2 sous-réseaux\u00A0: une liste en compte au plus 2^63.")
             .arg(length)
             .arg(length - first) +
         SplitRange(network, first, last);
}
inline QString SplitBeyond128(int length, const QString& network, int first, int last) {
  return QStringLiteral("Le préfixe /%1 dépasse /128.").arg(length) + SplitRange(network, first, last);
}
}  // namespace Ipv6Tab

namespace AboutTab {
inline const QString Group = QStringLiteral("A propos de Ventrolis");
inline const QString SiteHint = QStringLiteral("Atteindre le site Web...");
inline QString ByLine(const QString& author) { return QStringLiteral("Par ") + author; }
inline const QString HelpPage = QStringLiteral("la page d'aide");
// This and HelpPage are put in the middle of the sentence in CannotOpen, hence the small letter
// and the article.
inline const QString SiteAddress = QStringLiteral("l'adresse");
inline QString HelpPageMissing(const QStringList& places) {
  return QStringLiteral("Impossible d'ouvrir la page d'aide\u00A0: elle est introuvable.") + Frame::SearchedIn(places);
}
inline QString CannotOpen(const QString& what, const QString& where) {
  // "Ouvrez-la" agrees with a feminine noun, which both "la page d'aide" and "l'adresse" are. A
  // masculine thing to open would need another wording.
  return QStringLiteral("Impossible d'ouvrir ") + what + QStringLiteral(" «\u00A0") + where +
         QStringLiteral("\u00A0».\rOuvrez-la dans votre navigateur.");
}
}  // namespace AboutTab

// The names a screen reader speaks for the fields.
namespace ScreenReader {
inline QString Octet(const QString& row, std::size_t number) {
  // The number is spoken as given, so callers count octets from 1, not from an array index:
  // "Adresse IP, octet 1" is the first field of its row.
  return QStringLiteral("%1, octet %2").arg(row).arg(number);
}
inline const QString Address = QStringLiteral("Adresse IP");
inline const QString Mask = QStringLiteral("Masque de sous-réseau");
inline const QString MaskBits = QStringLiteral("Masque de sous-réseau, nombre de bits");
inline const QString SupernetBits = QStringLiteral("Supernet, nombre de bits");
inline const QString Subnets = QStringLiteral("Nombre de sous-réseaux");
inline const QString Hosts = QStringLiteral("Machines par sous-réseau");
inline const QString SubnetsRequired = QStringLiteral("Nombre de sous-réseaux requis");
inline const QString HostsRequired = QStringLiteral("Nombre de machines requises par sous-réseau");
inline const QString Class = QStringLiteral("Classe IP");
inline const QString ForcedClass = QStringLiteral("Classe IP en tant que");
inline const QString BitRoles = QStringLiteral("Rôle des bits");
// A run of bits of one role: "r", "s" and "m" as the row shows them; every
// bit of a reserved class is reserved, though the row shows it "r".
inline QString BitRun(int count, char role, bool reserved) {
  // French keeps the singular for 0 and 1, so the "s" starts at 2. It goes on "bit" and on
  // "réservé", while the nouns used for the other roles stay singular: 3 with 's' gives "3 bits
  // sous-réseau", and 4 reserved bits give "4 bits réservés".
  const QString plural = count > 1 ? QStringLiteral("s") : QString();
  // Reserved is tested first because the role would otherwise win: such bits come with 'r' and
  // would be spoken as network bits. A role other than 'r' and 's' falls through to "machine", so
  // a new letter needs its own case.
  const QString name = reserved      ? QStringLiteral("réservé") + plural
                       : role == 'r' ? QStringLiteral("réseau")
                       : role == 's' ? QStringLiteral("sous-réseau")
                                     : QStringLiteral("machine");
  // The two-argument arg() fills both remaining markers in one pass, so neither inserted word is
  // searched for markers.
  return QStringLiteral("%1 bit%2 %3").arg(count).arg(plural, name);
}
inline QString OctetRoles(std::size_t octet, const QString& runs) {
  // The runs go in last and so are not searched for markers. Two runs joined by the caller could
  // read "octet 3 : 4 bits réseau, 4 bits machine".
  return QStringLiteral("octet %1\u00A0: %2").arg(octet).arg(runs);
}
// Stands between the octets' descriptions. The narrow no-break space holds the semicolon to the
// word before it, and the plain space after it is where a line may break.
inline const QString OctetSeparator = QStringLiteral("\u202F; ");
inline const QString SubnetAddress = QStringLiteral("Adresse du sous-réseau");
inline const QString Broadcast = QStringLiteral("Adresse de broadcast");
inline const QString HostNumber = QStringLiteral("Numéro de machine dans ce sous-réseau");
inline const QString Decimal = QStringLiteral("Notation décimale");
inline const QString Hex = QStringLiteral("Notation hexadécimale");
inline const QString Binary = QStringLiteral("Notation binaire");
inline const QString DottedMask = QStringLiteral("Masque en notation décimale");
inline const QString PrefixMask = QStringLiteral("Masque en notation nombre de bits");
inline const QString Wildcard = QStringLiteral("Masque inverse");
inline const QString AddressSpace = QStringLiteral("Espace d'adressage");
inline const QString ReverseZone = QStringLiteral("Zone DNS inverse");
inline const QString License = QStringLiteral("Licence");
inline const QString Network = QStringLiteral("Réseau");
inline const QString NetworkPrefix = QStringLiteral("Réseau, préfixe");
}  // namespace ScreenReader

}  // namespace Texts

}  // namespace ventrolis
