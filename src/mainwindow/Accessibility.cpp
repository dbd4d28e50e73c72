// Names a screen reader speaks for the fields, taken from their labels, and
// the bit-role row read as one text.
#include <QAccessible>

#include "UnitMainForm.h"

namespace {

template <class Field>
void NameOctets(const std::array<Field*, 4>& fields, const QString& name) {
  for (std::size_t i = 0; i < fields.size(); ++i)
    fields[i]->setAccessibleName(QStringLiteral("%1, octet %2").arg(name).arg(i + 1));
}

}  // namespace

void TMainForm::NameControlsForScreenReaders() {
  const QString address = QStringLiteral("Adresse IP");
  const QString mask = QStringLiteral("Masque de sous-réseau");
  const QString maskBits = QStringLiteral("Masque de sous-réseau, nombre de bits");
  const QString supernet = QStringLiteral("Supernet, nombre de bits");
  const QString subnets = QStringLiteral("Nombre de sous-réseaux");
  const QString hosts = QStringLiteral("Machines par sous-réseau");

  NameOctets(MaskAddressFields(), address);
  MESupernet->setAccessibleName(supernet);
  for (const auto& [combo, name] : {std::pair{CBSubnet, QStringLiteral("Nombre de sous-réseaux requis")},
                                    std::pair{CBHost, QStringLiteral("Nombre de machines requises par sous-réseau")}}) {
    combo->setAccessibleName(name);
    combo->lineEdit()->setAccessibleName(name);  // the part a screen reader lands on
  }
  EDefaultSC->setAccessibleName(QStringLiteral("Classe IP"));
  ESC->setAccessibleName(QStringLiteral("Classe IP en tant que"));
  NameOctets(std::array{Emb1, Emb2, Emb3, Emb4}, mask);
  Emnb->setAccessibleName(maskBits);
  ESubnet->setAccessibleName(subnets);
  EHost->setAccessibleName(hosts);
  Bevel1->setAccessibleName(QStringLiteral("Rôle des bits"));

  NameOctets(SubnetAddressFields(), address);
  NameOctets(SubnetMaskFields(), mask);
  MEIMN->setAccessibleName(maskBits);
  MES2->setAccessibleName(supernet);
  NameOctets(std::array{ENA1, ENA2, ENA3, ENA4}, QStringLiteral("Adresse du sous-réseau"));
  NameOctets(std::array{EBA1, EBA2, EBA3, EBA4}, QStringLiteral("Adresse de broadcast"));
  ENS->setAccessibleName(subnets);
  ENU->setAccessibleName(hosts);
  EHO->setAccessibleName(QStringLiteral("Numéro de machine dans ce sous-réseau"));

  NameOctets(ConverterAddressFields(), QStringLiteral("Notation décimale"));
  EIPCH->setAccessibleName(QStringLiteral("Notation hexadécimale"));
  NameOctets(BinaryFields(), QStringLiteral("Notation binaire"));
  NameOctets(ConverterMaskFields(), QStringLiteral("Masque en notation décimale"));
  MESMCN->setAccessibleName(QStringLiteral("Masque en notation nombre de bits"));
  MemoAbout->setAccessibleName(QStringLiteral("Licence"));
}

// The 32 roles in octets, as the row shows them: "rrrrrrrr.rrrrrrrr...".
void TMainForm::DescribeBitRoles() {
  QString roles;
  for (std::size_t n = 1; n <= 32; ++n) {
    roles += LB[n]->Caption();
    if (n % 8 == 0 && n < 32) roles += QLatin1Char('.');
  }
  if (Bevel1->accessibleDescription() == roles) return;
  Bevel1->setAccessibleDescription(roles);
  QAccessibleEvent event(Bevel1, QAccessible::DescriptionChanged);
  QAccessible::updateAccessibility(&event);
}
