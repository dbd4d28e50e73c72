// The pushes of a successful calculation with propagation: every push
// reached its target.
#include "Checks.h"

namespace session_fuzz {

namespace {

QString Expect(bool holds, const QString& push) {
  if (holds) return {};
  return "push not made: " + push;
}

QString First(std::initializer_list<QString> failures) {
  for (const QString& failure : failures)
    if (!failure.isEmpty()) return failure;
  return {};
}

}  // namespace

QString Checks::CheckPushes(const Calculation& calculation) {
  MainView* f = this->f();
  switch (calculation.source) {
    case Tab::Mask:
      if (f->Emnb->Text().isEmpty()) return {};
      return CheckMaskPushes(calculation);
    case Tab::Subnet:
      if (f->ENA1->Text().isEmpty()) return {};
      return First({CheckOwnInputsKept(calculation), CheckSubnetPushes()});
    case Tab::AddressConverter:
      if (ConverterAddressShown()) return CheckAddressConverterPushes();
      return {};
    case Tab::MaskConverter:
      if (ConverterMaskShown()) return CheckMaskConverterPushes(calculation);
      return {};
    case Tab::Ipv6:
      // No push either way: the IPv4 tabs read the inputs they had.
      if (MaskTabInputs() != calculation.maskBefore || SubnetTabInputs() != calculation.subnetBefore)
        return "an IPv6 calculation changed the IPv4 tabs";
      return {};
    case Tab::None:
      return {};
  }
  return {};
}

bool Checks::SameClassChoice() const {
  return CheckedIndex({f()->RBDefault, f()->RBClassA, f()->RBClassB, f()->RBClassC, f()->RBSupernet}) ==
         CheckedIndex({f()->RBD2, f()->RBA2, f()->RBB2, f()->RBC2, f()->RBS2});
}

std::optional<std::uint32_t> Checks::ShownMask() const {
  std::uint32_t mask = 0;
  for (const TEdit* octet : f()->MaskResultOctets()) {
    const auto value = ParseOctet(octet->Text());
    if (!value) return std::nullopt;
    mask = mask << 8 | *value;
  }
  return mask;
}

// The class choice, the supernet prefix, the address and (unless it came
// from the prefix field) the mask the calculation started from: a push the
// other tab's class switch sent back would have rewritten them. Only what
// read back at the start is compared; the check repairs nothing else.
QString Checks::CheckOwnInputsKept(const Calculation& calculation) {
  const auto kept = [](const auto& before, const auto& after) {
    return before.choice == after.choice && before.prefix == after.prefix &&
           (!before.address || before.address == after.address);
  };
  if (calculation.source == Tab::Mask)
    return Expect(kept(calculation.maskBefore, MaskTabInputs()), "the mask tab's own inputs kept");
  const SubnetInputs& before = calculation.subnetBefore;
  const bool maskKept = !before.mask || calculation.control == f()->MEIMN || before.mask == SubnetTabInputs().mask;
  return Expect(kept(before, SubnetTabInputs()) && maskKept, "the subnet tab's own inputs kept");
}

// The counts the subnet tab shows, in the list the count kind names.
QString Checks::CheckCountsPushed() {
  MainView* f = this->f();
  TComboBox* receiving = hostKind_ ? f->CBHost : f->CBSubnet;
  TComboBox* emptied = hostKind_ ? f->CBSubnet : f->CBHost;
  const QString count = (hostKind_ ? f->ENU : f->ENS)->Text();
  return First({Expect(receiving->Text() == count,
                       receiving->objectName() + " \"" + receiving->Text() + "\" from the subnet tab's count " + count),
                Expect(emptied->Text().isEmpty(), emptied->objectName() + " emptied")});
}

QString Checks::CheckMaskPushes(const Calculation& calculation) {
  MainView* f = this->f();
  ++checked.pushes;
  const auto mask = ShownMask();
  return First({CheckOwnInputsKept(calculation),
                Expect(Texts(f->SubnetAddressFields()) == Texts(f->MaskAddressFields()), "MEIP1..4 from ME1..4"),
                Expect(ParseAddress(f->SubnetMaskFields()) == mask,
                       "MEIM1..4 " + Texts(f->SubnetMaskFields()).join('.') + " from Emb1..4 " +
                           Texts({f->Emb1, f->Emb2, f->Emb3, f->Emb4}).join('.')),
                Expect(SameClassChoice(), "class choice into the subnet tab"),
                Expect(f->MES2->Text() == f->MESupernet->Text(), "MES2 from MESupernet"),
                Expect(!f->ENA1->Text().isEmpty(), "the subnet calculation"),
                Expect(Texts(f->ConverterAddressFields()) == Texts(f->MaskAddressFields()), "MEIPC1..4 from ME1..4"),
                Expect(ConverterAddressShown(), "the address conversion"),
                Expect(ParseAddress(f->ConverterMaskFields()) == mask, "MESMC1..4 from Emb1..4"),
                Expect(ConverterMaskShown(), "the mask conversion")});
}

// The mask calculator's mask for the count pushed to it: the subnet tab's,
// but for the hosts of a /1 (only a supernet /1 gives them), whose sum with
// the two reserved addresses wraps its 32 bits.
std::optional<std::uint32_t> Checks::MaskForPushedCount(std::optional<std::uint32_t> subnetMask) const {
  const auto hosts = ParseInteger(f()->ENU->Text());
  return hostKind_ && hosts ? std::optional(MaskOf(MaskLengthForHosts(*hosts))) : subnetMask;
}

QString Checks::CheckSubnetPushes() {
  MainView* f = this->f();
  ++checked.pushes;
  const auto mask = ParseAddress(f->SubnetMaskFields());
  return First(
      {Expect(Texts(f->MaskAddressFields()) == Texts(f->SubnetAddressFields()), "ME1..4 from MEIP1..4"),
       Expect(SameClassChoice(), "class choice into the mask tab"),
       Expect(f->MESupernet->Text() == f->MES2->Text(), "MESupernet from MES2"), CheckCountsPushed(),
       Expect(!f->Emnb->Text().isEmpty() && ShownMask() == MaskForPushedCount(mask), "the mask calculation"),
       Expect(Texts(f->ConverterAddressFields()) == Texts(f->SubnetAddressFields()), "MEIPC1..4 from MEIP1..4"),
       Expect(ConverterAddressShown(), "the address conversion"),
       Expect(ParseAddress(f->ConverterMaskFields()) == mask, "MESMC1..4 from MEIM1..4"),
       Expect(ConverterMaskShown(), "the mask conversion"),
       Expect(mask && ParseAddress(f->PlanNetworkFields()) == (*ParseAddress(f->SubnetAddressFields()) & *mask) &&
                  f->window->findChild<TMaskEdit*>("MEPNN")->Text() == f->MEIMN->Text(),
              "MEPN1..4 and MEPNN from the subnet"),
       Expect(f->RBPlan4->isChecked() && !f->EPN6->isVisibleTo(f->window), "the plan back to IPv4")});
}

QString Checks::CheckAddressConverterPushes() {
  MainView* f = this->f();
  ++checked.pushes;
  const QStringList address = Texts(f->ConverterAddressFields());
  return First({Expect(Texts(f->MaskAddressFields()) == address, "ME1..4 from MEIPC1..4"),
                Expect(Texts(f->SubnetAddressFields()) == address, "MEIP1..4 from MEIPC1..4"),
                CheckPushedCalculations(true)});
}

// The calculations a converter's push runs, without their checks: each
// shows its result whenever its tab's inputs have one.
QString Checks::CheckPushedCalculations(bool subnetFromOctets) {
  MainView* f = this->f();
  const bool maskDue = ModelMask(MaskTabInputs()).result == MaskOutcome::Success;
  const bool subnetDue = subnetFromOctets && ModelSubnet(SubnetTabInputs()).has_value();
  return First({Expect(!maskDue || !f->Emnb->Text().isEmpty(), "the mask calculation"),
                Expect(!subnetDue || !f->ENA1->Text().isEmpty(), "the subnet calculation")});
}

QString Checks::CheckMaskConverterPushes(const Calculation& calculation) {
  MainView* f = this->f();
  ++checked.pushes;
  // From the prefix, the subnet tab receives the prefix and writes its own
  // octets only when it accepts it.
  const bool fromPrefix = calculation.control == f->MESMCN || calculation.control == f->BConvertSMC2;
  const bool calculated = !f->ENA1->Text().isEmpty();
  // A prefix the subnet tab accepts (8 to 31) becomes its four octets.
  const auto prefix = ParsePrefix(f->MESMCN->Text());
  const bool octetsDue = !fromPrefix || (prefix && *prefix >= 8 && *prefix <= 31);
  const QString failure = First({Expect(!fromPrefix || ParsePrefix(f->MEIMN->Text()) == prefix,
                                        "MEIMN \"" + f->MEIMN->Text() + "\" from MESMCN \"" + f->MESMCN->Text() + "\""),
                                 Expect((fromPrefix && !calculated) || ParseAddress(f->SubnetMaskFields()) ==
                                                                           ParseAddress(f->ConverterMaskFields()),
                                        "MEIM1..4 from MESMC1..4"),
                                 CheckPushedCalculations(octetsDue)});
  if (!failure.isEmpty() || !calculated) return failure;
  return CheckCountsPushed();
}

// The three notations of one address: the conversion ran, whichever it
// started from.
bool Checks::ConverterAddressShown() const {
  const auto address = ParseAddress(f()->ConverterAddressFields());
  bool ok = false;
  const std::uint32_t hex = f()->EIPCH->Text().toUInt(&ok, 16);
  QString binary;
  for (const TMaskEdit* field : f()->BinaryFields()) binary += field->Text();
  return address && ok && hex == *address && binary == QString::number(*address, 2).rightJustified(32, '0');
}

bool Checks::ConverterMaskShown() const {
  const auto mask = ParseAddress(f()->ConverterMaskFields());
  const auto prefix = ParsePrefix(f()->MESMCN->Text());
  // A prefix over 32 is refused: the fields keep an earlier mask.
  return mask && prefix && *prefix <= 32 && *mask == MaskOf(*prefix);
}

}  // namespace session_fuzz
