// Names a screen reader speaks for the fields, taken from their labels, and
// the bit-role row read as one text.
#include <QAccessible>

#include "mainwindow/MainForm.h"
#include "mainwindow/ScreenReaderNames.h"
#include "mainwindow/Texts.h"

namespace ventrolis {

void TMainForm::NameControlsForScreenReaders() {
  using namespace Texts::ScreenReader;
  using Texts::ScreenReader::Address;
  using Texts::ScreenReader::AddressSpace;
  using Texts::ScreenReader::BitRoles;
  using Texts::ScreenReader::ReverseZone;
  using Texts::ScreenReader::Wildcard;
  NameOctets(MaskAddressFields(), Address);
  MESupernet->setAccessibleName(SupernetBits);
  for (const auto& [combo, name] : {std::pair{CBSubnet, SubnetsRequired}, std::pair{CBHost, HostsRequired}}) {
    combo->setAccessibleName(name);
    combo->lineEdit()->setAccessibleName(name);  // the part a screen reader lands on
  }
  EDefaultSC->setAccessibleName(Class);
  ESC->setAccessibleName(ForcedClass);
  NameOctets(std::array{Emb1, Emb2, Emb3, Emb4}, Mask);
  Emnb->setAccessibleName(MaskBits);
  ESubnet->setAccessibleName(Subnets);
  EHost->setAccessibleName(Hosts);
  Bevel1->setAccessibleName(BitRoles);

  NameOctets(SubnetAddressFields(), Address);
  NameOctets(SubnetMaskFields(), Mask);
  MEIMN->setAccessibleName(MaskBits);
  MES2->setAccessibleName(SupernetBits);
  NameOctets(std::array{ENA1, ENA2, ENA3, ENA4}, SubnetAddress);
  NameOctets(std::array{EBA1, EBA2, EBA3, EBA4}, Broadcast);
  ENS->setAccessibleName(Subnets);
  ENU->setAccessibleName(Hosts);
  EHO->setAccessibleName(HostNumber);

  NameOctets(ConverterAddressFields(), Decimal);
  EIPCH->setAccessibleName(Hex);
  NameOctets(BinaryFields(), Binary);
  NameOctets(ConverterMaskFields(), DottedMask);
  MESMCN->setAccessibleName(PrefixMask);
  NameOctets(WildcardFields(), Wildcard);
  EASC->setAccessibleName(AddressSpace);
  EDNSC->setAccessibleName(ReverseZone);
}

// The 32 roles said octet by octet, each run of one role as a count:
// "octet 1 : 8 bits réseau ; ... octet 4 : 4 bits sous-réseau, 4 bits machine".
void TMainForm::DescribeBitRoles() {
  QStringList octets;
  for (std::size_t octet = 0; octet < 4; ++octet) {
    QStringList runs;
    for (std::size_t n = 8 * octet + 1; n <= 8 * octet + 8;) {
      const QString role = LB[n]->Caption();
      int count = 0;
      for (; n <= 8 * octet + 8 && LB[n]->Caption() == role; ++n) ++count;
      runs << Texts::ScreenReader::BitRun(count, role);
    }
    octets << Texts::ScreenReader::OctetRoles(octet + 1, runs.join(QStringLiteral(", ")));
  }
  const QString roles = octets.join(Texts::ScreenReader::OctetSeparator);
  if (Bevel1->accessibleDescription() == roles) return;
  Bevel1->setAccessibleDescription(roles);
  QAccessibleEvent event(Bevel1, QAccessible::DescriptionChanged);
  QAccessible::updateAccessibility(&event);
}

}  // namespace ventrolis
