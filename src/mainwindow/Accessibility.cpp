// Names a screen reader speaks for the fields, taken from their labels, and
// the bit-role row read as one text.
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
  NameOctets(ConverterAddressFields(), Decimal);
  EIPCH->setAccessibleName(Hex);
  NameOctets(BinaryFields(), Binary);
  NameOctets(ConverterMaskFields(), DottedMask);
  MESMCN->setAccessibleName(PrefixMask);
  NameOctets(WildcardFields(), Wildcard);
  EASC->setAccessibleName(AddressSpace);
  EDNSC->setAccessibleName(ReverseZone);
}

}  // namespace ventrolis
