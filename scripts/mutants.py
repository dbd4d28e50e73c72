#!/usr/bin/env python3
"""Deliberate faults, one at a time, against the net of tests.

Each fault is a small edit of the program's source. The tree is copied to a
scratch folder, built once, and for each fault: the edit is applied, then the
net runs in order and stops at the first part that fails. First the table
tests fed by the library the fault is in, then, only if they all pass, the
window tests and the session fuzzer over a fixed set of seeds with a bounded
budget. The edit is undone after each fault. A fault no part catches
survives; the run fails when any does.

A caught fault is kept with the digest of the program's source (tests
aside: they are only ever added to) and the net's settings, so a run again
after a new test only tries the survivors again; --fresh forgets them all.

Usage: scripts/mutants.py [--scratch DIR] [--seeds 1,2,3] [--actions N] [--fresh] [NAME...]
"""
import argparse
import hashlib
import json
import os
import re
import shutil
import subprocess
import sys
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

PUSHES = "src/mainwindow/Propagation.cpp"
MASK_TAB = "src/mainwindow/MaskCalcTab.cpp"
IPV6_TAB = "src/mainwindow/IPv6Tab.cpp"

# (name, file, text as it stands, text of the fault). The text must occur
# exactly once in the file.
FAULTS = [
    # The pushes of a mask calculation.
    ("mask push: MEIP1..4 from ME1..4", PUSHES,
     "    subnetTab_->ReceiveAddress(maskTab_->AddressTexts());\n", ""),
    ("mask push: MEIM1..4 from Emb1..4", PUSHES,
     "    subnetTab_->ReceiveMask(maskTab_->MaskTexts());\n", ""),
    ("mask push: class choice into the subnet tab", PUSHES,
     "    CopyClassChoice(*maskTab_, *subnetTab_);\n", ""),
    ("mask push: MES2 from MESupernet", PUSHES,
     "    subnetTab_->ReceiveSupernetPrefix(maskTab_->SupernetPrefix());\n", ""),
    ("mask push: subnet calculation", PUSHES,
     "    subnetTab_->ReceiveSupernetPrefix(maskTab_->SupernetPrefix());\n"
     "    subnetTab_->CalculateSubnet(MaskSource::Octets, false);\n",
     "    subnetTab_->ReceiveSupernetPrefix(maskTab_->SupernetPrefix());\n"),
    ("mask push: MEIPC1..4 from ME1..4", PUSHES,
     "    convertTab_->ReceiveAddress(maskTab_->AddressTexts());\n", ""),
    ("mask push: address conversion", PUSHES,
     "    convertTab_->ReceiveAddress(maskTab_->AddressTexts());\n    convertTab_->ConvertFromDecimal(false);\n",
     "    convertTab_->ReceiveAddress(maskTab_->AddressTexts());\n"),
    ("mask push: MESMC1..4 from Emb1..4", PUSHES,
     "    convertTab_->ReceiveMask(Padded(maskTab_->MaskTexts()));\n", ""),
    ("mask push: mask conversion", PUSHES,
     "    convertTab_->ReceiveMask(Padded(maskTab_->MaskTexts()));\n    convertTab_->ConvertMaskFromDotted(false);\n",
     "    convertTab_->ReceiveMask(Padded(maskTab_->MaskTexts()));\n"),
    # The pushes of a subnet calculation.
    ("subnet push: ME1..4 from MEIP1..4", PUSHES,
     "    maskTab_->ReceiveAddress(subnetTab_->AddressTexts());\n", ""),
    ("subnet push: class choice into the mask tab", PUSHES,
     "    CopyClassChoice(*subnetTab_, *maskTab_);\n", ""),
    ("subnet push: MESupernet from MES2", PUSHES,
     "    maskTab_->ReceiveSupernetPrefix(subnetTab_->SupernetPrefix());\n", ""),
    ("subnet push: count into the mask tab", PUSHES,
     "    maskTab_->ReceiveCount(subnetTab_->HostsShown(), subnetTab_->SubnetsShown());\n", ""),
    ("subnet push: mask calculation", PUSHES,
     "    maskTab_->ReceiveCount(subnetTab_->HostsShown(), subnetTab_->SubnetsShown());\n"
     "    maskTab_->CalculateMask(false);\n",
     "    maskTab_->ReceiveCount(subnetTab_->HostsShown(), subnetTab_->SubnetsShown());\n"),
    ("subnet push: MEIPC1..4 from MEIP1..4", PUSHES,
     "    convertTab_->ReceiveAddress(subnetTab_->AddressTexts());\n", ""),
    ("subnet push: address conversion", PUSHES,
     "    convertTab_->ReceiveAddress(subnetTab_->AddressTexts());\n    convertTab_->ConvertFromDecimal(false);\n",
     "    convertTab_->ReceiveAddress(subnetTab_->AddressTexts());\n"),
    ("subnet push: MESMC1..4 from MEIM1..4", PUSHES,
     "    convertTab_->ReceiveMask(Padded(subnetTab_->MaskTexts()));\n", ""),
    ("subnet push: mask conversion", PUSHES,
     "    convertTab_->ReceiveMask(Padded(subnetTab_->MaskTexts()));\n    convertTab_->ConvertMaskFromDotted(false);\n",
     "    convertTab_->ReceiveMask(Padded(subnetTab_->MaskTexts()));\n"),
    # Not listed: dropping the subnet calculation's final redraw of the bit
    # roles. It redraws them from the row and kept mask that CalculateMask(false)
    # has just drawn; they differ only while the mask tab shows a count error
    # (a typed count too large for a supernet prefix the push brought back),
    # when the labels are by design left from an earlier calculation and the
    # fuzzer does not check them.
    # The pushes of the address converter.
    ("converter push: ME1..4 from MEIPC1..4", PUSHES,
     "    maskTab_->ReceiveAddress(convertTab_->AddressTexts());\n", ""),
    ("converter push: mask calculation", PUSHES,
     "    maskTab_->ReceiveAddress(convertTab_->AddressTexts());\n    maskTab_->CalculateMask(false);\n",
     "    maskTab_->ReceiveAddress(convertTab_->AddressTexts());\n"),
    ("converter push: MEIP1..4 from MEIPC1..4", PUSHES,
     "    subnetTab_->ReceiveAddress(convertTab_->AddressTexts());\n", ""),
    ("converter push: subnet calculation", PUSHES,
     "    subnetTab_->ReceiveAddress(convertTab_->AddressTexts());\n"
     "    subnetTab_->CalculateSubnet(MaskSource::Octets, false);\n",
     "    subnetTab_->ReceiveAddress(convertTab_->AddressTexts());\n"),
    # A pushed mask calculation (from the subnet tab or a converter) that
    # leaves its result unseen, or its list not kept.
    ("pushed mask calculation: result not shown", MASK_TAB,
     "    ShowMaskResults(result);\n", "    if (propagate) ShowMaskResults(result);\n"),
    ("pushed mask calculation: list not kept", MASK_TAB,
     "    MaskCalcListReady = true;\n", "    MaskCalcListReady = propagate;\n"),
    # The pushes of the mask converter.
    ("mask converter push: MEIM1..4 from MESMC1..4", PUSHES,
     "      subnetTab_->ReceiveMask(convertTab_->MaskTexts());\n", "      ;\n"),
    ("mask converter push: MEIMN from MESMCN", PUSHES,
     "      subnetTab_->ReceivePrefix(convertTab_->PrefixShown());\n", "      ;\n"),
    ("mask converter push: subnet calculation", PUSHES,
     "    subnetTab_->CalculateSubnet(source, false);\n", ""),
    ("mask converter push: count", PUSHES,
     "    maskTab_->ReceiveCount(subnetTab_->LastHostCount(), subnetTab_->LastSubnetCount());\n", ""),
    ("mask converter push: mask calculation", PUSHES,
     "    maskTab_->ReceiveCount(subnetTab_->LastHostCount(), subnetTab_->LastSubnetCount());\n"
     "    maskTab_->CalculateMask(false);\n",
     "    maskTab_->ReceiveCount(subnetTab_->LastHostCount(), subnetTab_->LastSubnetCount());\n"),
    # Order and state of the pushes.
    ("a push back while a push is under way", PUSHES, "  if (pushing_) return;\n", ""),
    # Not listed: the class choice pushed after the supernet prefix rather than
    # before it. The receiving tab's own calculation that the class switch
    # starts pushes nothing back, and is run again from the values sent, so the
    # order shows nowhere.
    ("count kind not updated", MASK_TAB,
     "    countKind_ = kind;\n", ""),
    # Refusals told, answers named, rows copied whole, addresses pasted whole.
    ("refusal's reason not told", "src/mainwindow/ClassChoice.cpp", "  TellReason(field, reason);\n", ""),
    ("status notice kept when the pointer moves on", "src/forms/HintMonitor.cpp",
     "under != noticeUnder_ || (noticeAbout_ && !noticeAbout_->isVisible())",
     "noticeAbout_ && !noticeAbout_->isVisible()"),
    ("status notice kept when its tab is left", "src/forms/HintMonitor.cpp",
     "under != noticeUnder_ || (noticeAbout_ && !noticeAbout_->isVisible())", "under != noticeUnder_"),
    ("answering class: the widest first", "src/address/calc/Calculators.cpp", "{ClassCRow, ClassBRow, ClassARow}",
     "{ClassARow, ClassBRow, ClassCRow}"),
    ("answering supernet: the shortest prefix first", "src/address/calc/Calculators.cpp",
     "for (int prefix = FieldLimits.SupernetPrefix.High; prefix >= FieldLimits.SupernetPrefix.Low; --prefix)",
     "for (int prefix = FieldLimits.SupernetPrefix.Low; prefix <= FieldLimits.SupernetPrefix.High; ++prefix)"),
    ("mask converter: refusal not said", "src/mainwindow/ConvertTab.cpp",
     "  TellMaskReason(MaskFields()[static_cast<std::size_t>(check.badField)], reason);\n", ""),
    ("broadcast row copies the subnet", "src/mainwindow/SubnetCalcTab.cpp",
     "[](const Prefix& subnet) { return subnet.Last(); }", "[](const Prefix& subnet) { return subnet.Network(); }"),
    ("pasted dotted mask refused", "src/mainwindow/WholeAddressPaste.cpp", "  return ParseWithDottedMask(trimmed);\n",
     "  return std::nullopt;\n"),
    ("plan octets keep their full stop", "src/mainwindow/PlanTab.cpp",
     "field->SetText(QStr(OctetText(static_cast<std::uint8_t>(*octet))));", "(void)octet;"),
    ("IPv6 plan network out of the accessible tree", "src/mainwindow/PlanTab.cpp",
     "T::Network6Hint,   {176, 16, 217, 24}},", "T::Network6Hint,   {176, 16, 217, 24}, StartState::Hidden},"),
    # The arithmetic.
    ("host count off by one", "src/address/calc/ClassTable.cpp",
     "static_cast<std::uint32_t>(count) + 2u", "static_cast<std::uint32_t>(count) + 1u"),
    ("subnet count off by one", "src/address/calc/ClassTable.cpp",
     "BitsFor(count, 0)", "BitsFor(count + 1, 0)"),
    ("bit roles: network bits one short", "src/address/calc/ClassTable.cpp",
     "else if (position <= cls.NetBits)", "else if (position < cls.NetBits)"),
    # The list window.
    ("select-all limit off by one", "src/listwindow/List.cpp",
     "std::min<std::uint64_t>(rows, ListRowLimit)) - 1);", "std::min<std::uint64_t>(rows, ListRowLimit + 1)) - 1);"),
    ("copied lines without carriage return", "src/address/rows/RowText.cpp",
     "  out = WriteDotted(out, rows.Broadcast(i));\n  return Put(Put(out, '\\r'), '\\n');\n}",
     "  out = WriteDotted(out, rows.Broadcast(i));\n  return Put(out, '\\n');\n}"),
    # The converters' warnings.
    ("wildcard row puts an octet back silently", "src/mainwindow/ConvertTab.cpp",
     "  if (std::ranges::any_of(typed, isRefused))\n"
     "    MessageDlg(Texts::ConvertTab::WildcardRestoredWarning, TMsgDlgType::mtWarning, mbOK);",
     "  (void)isRefused;"),
]


LIMITS_FILE = "src/address/text/FieldLimits.h"
CALCULATORS = "src/address/calc/Calculators.cpp"
CONVERTERS = "src/address/calc/Converters.cpp"
# Each entry's bounds as the table writes them.
ENTRIES = [
    ("Octet", "0", "255"),
    ("FirstMaskOctet", "1", "255"),
    ("LastMaskOctet", "0", "254"),
    ("SupernetPrefix", "8", "31"),
    ("ClassRowPrefix", "0", "31"),
    ("SubnetPrefix", "8", "31"),
    ("MaskConverterPrefixCheck", "1", "31"),
    ("MaskConverterPrefix", "1", "32"),
]
INT32_MIN = "std::numeric_limits<std::int32_t>::min()"
INT32_MAX = "std::numeric_limits<std::int32_t>::max()"


def moves(low, high):
    """The four bounds one off either side of low and of high."""
    return [("low - 1", f"{low} - 1", high), ("low + 1", f"{low} + 1", high),
            ("high - 1", low, f"{high} - 1"), ("high + 1", low, f"{high} + 1")]


def entry_faults():
    faults = []
    for entry, low, high in ENTRIES:
        original = ".%s = {%s, %s}," % (entry, low, high)
        for label, lo, hi in moves(low, high):
            faults.append(("limit %s: %s" % (entry, label), LIMITS_FILE, original, ".%s = {%s, %s}," % (entry, lo, hi)))
    # Count: one below INT32_MIN and one above INT32_MAX are no 32-bit
    # integers, and nothing reads Count.High (the class row caps a count), so
    # its moves change nothing: only the low bound moves, inwards.
    count = ".Count = {%s, %s}," % (INT32_MIN, INT32_MAX)
    faults.append(("limit Count: low + 1", LIMITS_FILE, count, ".Count = {%s + 1, %s}," % (INT32_MIN, INT32_MAX)))
    return faults


def use_faults(field, path, original, limits):
    """The bounds moved at one field that reads them: limits is the Limits
    expression, in original once."""
    faults = []
    for label, lo, hi in moves(limits + ".Low", limits + ".High"):
        moved = "Limits{%s, %s}" % (lo, hi)
        faults.append(("%s: %s" % (field, label), path, original, original.replace(limits, moved, 1)))
    return faults


def supernet_check_faults(field, original):
    """The supernet check's bounds moved in one calculator's check only: both
    checks share IsBadSupernet, so original is the call with its own context."""
    call = "IsBadSupernet(inputs.classChoice)"
    faults = []
    for label, lo, hi in moves("FieldLimits.SupernetPrefix.Low", "FieldLimits.SupernetPrefix.High"):
        moved = ("(inputs.classChoice.choice == ClassChoice::Supernet && !Limits{%s, %s}.Contains("
                 "ReadPrefix(inputs.classChoice.supernetPrefix).value_or(0)))" % (lo, hi))
        faults.append(("%s: %s" % (field, label), CALCULATORS, original, original.replace(call, moved, 1)))
    return faults


def octet_faults(field, path, original, read):
    """An octet read with the default limits, its bounds moved: read is the
    call's text without its closing parenthesis."""
    faults = []
    for label, lo, hi in moves("0", "255"):
        faults.append(("%s: %s" % (field, label), path, original,
                       original.replace(read + ")", "%s, Limits{%s, %s})" % (read, lo, hi), 1)))
    return faults


# Each field's bounds moved where the field reads them, so that a field that
# stops reading the table is caught, not only a change of the table.
USE_FAULTS = (
    octet_faults("address octet", CALCULATORS, "    const auto octet = ReadOctet(fields[i]);", "ReadOctet(fields[i]")
    + octet_faults("subnet mask middle octet", CALCULATORS, "    const auto octet = ReadOctet(inputs.mask[i]);",
                   "ReadOctet(inputs.mask[i]")
    + octet_faults("wildcard octet", CONVERTERS, "    const auto octet = ReadOctet(inputs.octets[i]);\n",
                   "ReadOctet(inputs.octets[i]")
    + use_faults("subnet first mask octet", CALCULATORS, "ReadOctet(inputs.mask[0], FieldLimits.FirstMaskOctet)",
                 "FieldLimits.FirstMaskOctet")
    + use_faults("subnet last mask octet", CALCULATORS, "ReadOctet(inputs.mask[3], FieldLimits.LastMaskOctet)",
                 "FieldLimits.LastMaskOctet")
    + use_faults("supernet check", CALCULATORS, "FieldLimits.SupernetPrefix.Contains(", "FieldLimits.SupernetPrefix")
    + supernet_check_faults("mask calculator supernet check",
                            "check.passes = !Repairs(check.address);\n  check.badSupernet = IsBadSupernet(inputs.classChoice);")
    + supernet_check_faults("subnet calculator supernet check",
                            "BlankOctet);\n  check.badSupernet = IsBadSupernet(inputs.classChoice);")
    + use_faults("supernet row", CALCULATORS, "FieldLimits.ClassRowPrefix.Contains(*prefix)",
                 "FieldLimits.ClassRowPrefix")
    + use_faults("subnet prefix", CALCULATORS, "FieldLimits.SubnetPrefix.Contains(*prefix)", "FieldLimits.SubnetPrefix")
    + use_faults("mask converter first octet check", CONVERTERS, "{{{FieldLimits.FirstMaskOctet, \"255\"},",
                 "FieldLimits.FirstMaskOctet")
    + use_faults("mask converter last octet check", CONVERTERS, "{FieldLimits.LastMaskOctet, \"0  \"}}}",
                 "FieldLimits.LastMaskOctet")
    + use_faults("mask converter first octet", CONVERTERS, "first ? FieldLimits.FirstMaskOctet :",
                 "FieldLimits.FirstMaskOctet")
    + use_faults("mask converter middle octet", CONVERTERS, ": FieldLimits.Octet);", "FieldLimits.Octet")
    + use_faults("mask converter prefix check", CONVERTERS, "FieldLimits.MaskConverterPrefixCheck.Contains(*prefix)",
                 "FieldLimits.MaskConverterPrefixCheck")
    + use_faults("mask converter prefix", CONVERTERS, "FieldLimits.MaskConverterPrefix.Contains(*prefix)",
                 "FieldLimits.MaskConverterPrefix")
    + use_faults("wildcard length", CONVERTERS, "FieldLimits.MaskConverterPrefixCheck.Contains(*length)",
                 "FieldLimits.MaskConverterPrefixCheck")
)

# The other limits: the counts' maxima, the numbers a count field reads, the
# lengths of the entry fields, the list window's row limit and the /31 and /32
# cases.
OTHER_LIMITS = [
    ("host count maximum + 1", CALCULATORS, "? row.MaxHosts :", "? row.MaxHosts + 1 :"),
    ("host count maximum - 1", CALCULATORS, "? row.MaxHosts :", "? row.MaxHosts - 1 :"),
    ("subnet count maximum + 1", CALCULATORS, ": row.MaxSubnets}", ": row.MaxSubnets + 1}"),
    ("subnet count maximum - 1", CALCULATORS, ": row.MaxSubnets}", ": row.MaxSubnets - 1}"),
    ("count minimum + 1", CALCULATORS, "{FieldLimits.Count.Low,", "{FieldLimits.Count.Low + 1,"),
    ("count text: INT32_MAX refused", "src/address/text/NumberText.cpp",
     "if (value > std::numeric_limits<std::int32_t>::max())", "if (value >= std::numeric_limits<std::int32_t>::max())"),
    ("count text: INT32_MIN refused", "src/address/text/NumberText.cpp",
     "if (magnitude > std::int64_t{1} << 31)", "if (magnitude >= std::int64_t{1} << 31)"),
    ("reason of a prefix: a third digit not named", "src/address/text/InputText.cpp",
     "  if (length.size() > 2) return", "  if (length.size() > 3) return"),
    ("reason of a prefix: the bound one too low", "src/address/text/InputText.cpp",
     "Exceeds(length, MaxPrefixLength)", "Exceeds(length, MaxPrefixLength - 1)"),
    ("octet field: 2 characters", "src/forms/MaskEdit.cpp", "    case EditMask::Octet:\n      return 3;",
     "    case EditMask::Octet:\n      return 2;"),
    ("octet field: 4 characters", "src/forms/MaskEdit.cpp", "    case EditMask::Octet:\n      return 3;",
     "    case EditMask::Octet:\n      return 4;"),
    ("prefix field: 1 digit", "src/forms/MaskEdit.cpp", "    case EditMask::Prefix:\n      return 2;",
     "    case EditMask::Prefix:\n      return 1;"),
    ("prefix field: 3 digits", "src/forms/MaskEdit.cpp", "    case EditMask::Prefix:\n      return 2;",
     "    case EditMask::Prefix:\n      return 3;"),
    ("hex and binary fields: 7 characters", "src/forms/MaskEdit.cpp", "    case EditMask::Binary:\n      return 8;",
     "    case EditMask::Binary:\n      return 7;"),
    ("hex and binary fields: 9 characters", "src/forms/MaskEdit.cpp", "    case EditMask::Binary:\n      return 8;",
     "    case EditMask::Binary:\n      return 9;"),
    ("list row limit - 1", "src/listwindow/List.h", "ListRowLimit = 10000;", "ListRowLimit = 9999;"),
    ("list row limit + 1", "src/listwindow/List.h", "ListRowLimit = 10000;", "ListRowLimit = 10001;"),
    # Not listed: the select-all notice from one row more (rows > ListRowLimit).
    # A list has 2^n rows, never exactly 10,000, so it changes nothing.
    ("copy notice from the limit itself", "src/listwindow/List.cpp",
     "if (LV->Selection().Count() > ListRowLimit)", "if (LV->Selection().Count() >= ListRowLimit)"),
    ("host range from /31 down", "src/address/rows/SubnetRows.h", "return blocks_.HostBits() >= 2;",
     "return blocks_.HostBits() >= 1;"),
    ("host range only from /29 down", "src/address/rows/SubnetRows.h", "return blocks_.HostBits() >= 2;",
     "return blocks_.HostBits() >= 3;"),
    ("host number: subnet address not named", CALCULATORS,
     "if (host == 0) result.hostPosition", "if (host == 1) result.hostPosition"),
    ("host number: broadcast one before the last", CALCULATORS,
     "if (host == hostsInSubnet - 1u)", "if (host == hostsInSubnet - 2u)"),
    # Not listed: the counts' 2^32 clamp moved to 2^31. No count reaches an
    # exponent of 32: a row that is not reserved has a network bit, and every
    # mask either field gives has its first bit set.
    ("reverse zone: /32 as a /31", "src/address/facts/Facts.cpp", "if (length == 32) return", "if (length >= 31) return"),
    ("reverse zone: RFC 2317 from /24", "src/address/facts/Facts.cpp", "if (length > 24) {", "if (length >= 24) {"),
    ("reverse zone: RFC 2317 from /26", "src/address/facts/Facts.cpp", "if (length > 24) {", "if (length > 25) {"),
    ("address count: plural from 3", "src/address/value/Ip.cpp", "(count < 2 ?", "(count < 3 ?"),
    ("address count: singular 1 only", "src/address/value/Ip.cpp", "(count < 2 ?", "(count == 1 ?"),
    ("French number: grouped from 4 digits", "src/address/value/Ip6.cpp",
     "if (digits.size() <= 4) return std::string(digits);", "if (digits.size() <= 3) return std::string(digits);"),
    ("French number: grouped from 6 digits", "src/address/value/Ip6.cpp",
     "if (digits.size() <= 4) return std::string(digits);", "if (digits.size() <= 5) return std::string(digits);"),
]

# The exact form of each text a field shows.
TEXT_FORMS = [
    ("hex address in lower case", "src/address/text/NumberText.cpp", "\"0123456789ABCDEF\"", "\"0123456789abcdef\""),
    ("hex field keeps lower case typed", "src/forms/MaskEdit.cpp",
     "slots_[slot] = ch == QLatin1Char(' ') ? QChar() : (mask_ == EditMask::Hex ? ch.toUpper() : ch);",
     "slots_[slot] = ch == QLatin1Char(' ') ? QChar() : ch;"),
    # Not listed: SetText keeping a hex field's lower case. Pasted and typed
    # text comes in through TypeChar; SetText only ever gets the program's
    # own hex, already in capitals.
    ("octet padded on the left", "src/address/text/NumberText.cpp",
     "while (text.size() < 3) text += ' ';", "while (text.size() < 3) text.insert(0, 1, ' ');"),
    ("octet padded to 2", "src/address/text/NumberText.cpp",
     "while (text.size() < 3) text += ' ';", "while (text.size() < 2) text += ' ';"),
    ("result octets padded", CALCULATORS,
     "texts[i] = std::to_string(address.Octet(static_cast<int>(i)));",
     "texts[i] = OctetText(address.Octet(static_cast<int>(i)));"),
    ("field octets unpadded", CALCULATORS,
     "texts[i] = OctetText(address.Octet(static_cast<int>(i)));",
     "texts[i] = std::to_string(address.Octet(static_cast<int>(i)));"),
    ("mask converter octets unpadded", CONVERTERS,
     "check.octets[i] = PadTo3(read);", "check.octets[i] = read;"),
    ("mask converter last octet reset unpadded", CONVERTERS, "{FieldLimits.LastMaskOctet, \"0  \"}}}",
     "{FieldLimits.LastMaskOctet, \"0\"}}}"),
    ("repaired octet unpadded", CALCULATORS, "const std::string BlankOctet = \"0  \";",
     "const std::string BlankOctet = \"0\";"),
    ("binary padded with blanks", "src/address/text/NumberText.cpp",
     "< width) digits += '0';", "< width) digits += ' ';"),
    ("binary octets of 7 bits", CONVERTERS, "bits.substr(i * 8, 8)", "bits.substr(i * 8 + 1, 7)"),
    ("binary address of 31 bits", "src/address/text/NumberText.cpp",
     "IntToBin(address.Value(), 32)", "IntToBin(address.Value(), 31)"),
    ("prefix without its slash", CALCULATORS, "std::string text = \"/\";", "std::string text;"),
    ("prefix padded with a blank", CALCULATORS, "std::string text = \"/\";", "std::string text = \"/ \";"),
    # Not listed: the refused mask's prefix reset to "/  " rather than "/". A
    # prefix field shows its slash and two blank places either way.
    ("dotted address: colon after the second octet", "src/address/value/Ip.h",
     "out = detail::WriteOctet(out, address >> 16);\n  *out++ = '.';",
     "out = detail::WriteOctet(out, address >> 16);\n  *out++ = ':';"),
    ("dotted address: two-digit octet reversed", "src/address/value/Ip.h",
     "t = {{char('0' + v / 10), char('0' + v % 10), 0}, 2};", "t = {{char('0' + v % 10), char('0' + v / 10), 0}, 2};"),
    ("host range separator", "src/address/rows/SubnetRows.cpp",
     "std::memcpy(out, \" - \", 3);", "std::memcpy(out, \" -- \", 3);"),
    ("copied row: blank before the host range", "src/address/rows/RowText.cpp",
     "out = Put(WriteDotted(out, rows.Subnet(i)), '\\t');", "out = Put(WriteDotted(out, rows.Subnet(i)), ' ');"),
    ("copied row: blank before the broadcast", "src/address/rows/RowText.cpp",
     "rows.LastHost(i)), '\\t');", "rows.LastHost(i)), ' ');"),
    ("CSV row: comma after the number", "src/address/rows/RowWriter.h",
     "const std::uint32_t last = first_ | hostMask_;\n    *out++ = ';';",
     "const std::uint32_t last = first_ | hostMask_;\n    *out++ = ',';"),
    ("CSV row: number from 0", "src/address/rows/RowWriter.h",
     "text[CountMaxLength - 1] = '1';", "text[CountMaxLength - 1] = '0';"),
    ("CSV row: host columns merged on /31", "src/address/rows/RowWriter.h",
     "    *out++ = ';';\n    if (hosts_) out = WriteDotted(out, last & ~1u);\n",
     "    if (hosts_) out = WriteDotted(out, last & ~1u);\n"),
    ("CSV header: commas", "src/address/rows/RowText.h",
     "\"N°;Adresse du sous-réseau;", "\"N°,Adresse du sous-réseau;"),
    ("reverse zone: dashes between labels", "src/address/facts/Facts.cpp",
     "std::to_string(address.Octet(i)) + '.';", "std::to_string(address.Octet(i)) + '-';"),
    ("reverse zone: labels in address order", "src/address/facts/Facts.cpp",
     "for (int i = octets - 1; i >= 0; --i) zone", "for (int i = 0; i < octets; ++i) zone"),
    ("reverse zone: upper case domain", "src/address/facts/Facts.cpp",
     "Arpa = \"in-addr.arpa\";", "Arpa = \"IN-ADDR.ARPA\";"),
    ("reverse zone: trailing dot", "src/address/facts/Facts.cpp",
     "Arpa = \"in-addr.arpa\";", "Arpa = \"in-addr.arpa.\";"),
    ("reverse zone: RFC 2317 label with a dash", "src/address/facts/Facts.cpp",
     "std::to_string(network.Octet(3)) + '/'", "std::to_string(network.Octet(3)) + '-'"),
    ("reverse zone: range with a hyphen", "src/address/facts/Facts.cpp", "\" … \"", "\" - \""),
    ("address count: no blank before the unit", "src/address/value/Ip.cpp", "\" adresse\" : \" adresses\"",
     "\"adresse\" : \"adresses\""),
    ("result table: counts without thousands separators", "src/resultwindow/ResultWindow.cpp",
     "cells[c] = FrenchNumber(cells[c].toStdString());", "cells[c] = QString(cells[c]);"),
    ("result table: copied rows with semicolons", "src/resultwindow/ResultWindow.cpp",
     "  std::replace(text.begin(), text.end(), ';', '\\t');\n", ""),
    ("aggregate window: count outside without separators", "src/aggregatewindow/AggregateWindow.cpp",
     "T::Outside(FrenchNumber(U128(outside)),", "T::Outside(QString::number(U128(outside).Low()),"),
    ("French number: no-break space", "src/address/value/Ip6.cpp",
     "grouped += \"\\u202F\";", "grouped += \"\\u00A0\";"),
    ("French number: groups of 2", "src/address/value/Ip6.cpp", "(digits.size() - i) % 3 == 0", "(digits.size() - i) % 2 == 0"),
    ("French decimals: decimal point", "src/forms/FrenchNumbers.cpp",
     ".replace(QLatin1Char('.'), QLatin1Char(','))", ""),
    ("French text: « RFC » apart from its number", "src/forms/FrenchNumbers.cpp",
     '.replace(QRegularExpression(QStringLiteral("RFC (?=[0-9])")), QStringLiteral("RFC\\u00A0"));', ";"),
    ("converters: the address space as the command line writes it", "src/mainwindow/ConvertTab.cpp",
     "EASC->setPlainText(FrenchText(prefix ?", "EASC->setPlainText(QStr(prefix ?"),
    ("IPv6 tab: the address space as the command line writes it", IPV6_TAB,
     "ESpace6->setPlainText(FrenchText(facts.addressSpace));", "ESpace6->setPlainText(QStr(facts.addressSpace));"),
    # The IPv6 tab, its list and the checks before an export.
    ("IPv6 tab: counts not grouped", IPV6_TAB,
     "DescribeAddress(*given, CountDigits::Grouped)", "DescribeAddress(*given, CountDigits::Plain)"),
    ("IPv6 tab: a refused text leaves the last results", IPV6_TAB,
     "  network_.reset();\n  ShowFacts({});\n", "  network_.reset();\n"),
    ("IPv6 tab: a refused text warned at every exit, a keyboard trap", IPV6_TAB,
     "  if (!EAddress6->isModified()) return;\n", ""),
    ("IPv6 tab: the split length kept for a new network", IPV6_TAB,
     "if (network != network_) MESplit6", "if (!network_) MESplit6"),
    ("IPv6 tab: the list button lists what was calculated, not what is typed", IPV6_TAB,
     "  if (EAddress6->Text() != shownFor_) Calculate();\n", ""),
    ("IPv6 list: the found row one off", "src/listwindow/ListRows.cpp",
     "QString::number(rows_.Length()))};\n  return {rows_.RowOf(address), {}};",
     "QString::number(rows_.Length()))};\n  return {rows_.RowOf(address) + 1, {}};"),
    ("list: the text file sized as the CSV file", "src/listwindow/ListRows.h",
     "FileSize TextSize() const override { return ListTextSize(rows_); }",
     "FileSize TextSize() const override { return CsvSize(); }"),
    ("export: the free space not checked", "src/listwindow/ExportCheck.cpp",
     "if (free && size.least > U128(*free)) {", "if (false) {"),
    ("export: no question above 16,777,216 rows", "src/listwindow/ExportCheck.cpp",
     "return rowCount <= LargeExportRows ||", "return rowCount <= LargeExportRows * 2 ||"),
    # The windows beside the main one.
    ("list window: opens over the main window", "src/listwindow/List.cpp",
     "    PlaceBeside(this, opener_);", "    CenterOnScreen(this);"),
    ("aggregation window: read as a filler", "src/aggregatewindow/AggregateWindow.cpp", "  ReadAsFrame(this);\n", ""),
    ("list window: its hidden buttons read", "src/listwindow/List.cpp",
     "  HideForGood(BExit);\n  HideForGood(BClip);\n", "  BExit->hide();\n  BClip->hide();\n"),
    ("list find: the row found on the page's last line", "src/listwindow/ListView.cpp",
     "ScrollTo(Moved(row, -(page - 1) / 2, lastRow_))", "ScrollTo(Moved(row, -(page - 1), lastRow_))"),
    ("list find: a wider network found as its first block", "src/listwindow/ListRows.cpp",
     "return typed.Length() < blockLength && typed.Addr() == typed.Network();", "return false;"),
    ("list copy: no count in the status line", "src/listwindow/List.cpp",
     "  StatusBar->ShowRowsCopied(std::min<std::uint64_t>(LV->Selection().Count(), ListRowLimit));\n", ""),
    # The help page and the files that come with the program.
    ("help key: the page's top from every tab", "src/mainwindow/MainForm.cpp",
     "OpenHelpPage(HelpSection());", "OpenHelpPage();"),
    ("help page found nowhere handed to the desktop all the same", "src/mainwindow/Help.cpp",
     "if (!QFileInfo(page).isFile())", "if (false)"),
    ("data files: the build tree's source tree not looked in", "src/forms/DataFiles.cpp",
     "candidates << QDir::cleanPath(QDir(sourceTree).filePath(relativePath));", "candidates << QString();"),
    # The entries folded as they are read, the jobs and the exports' forms.
    ("union: touching runs not folded", "src/address/aggregate/RangeUnion.cpp",
     "range.first.Value() <= run_.last.Value() + Value(1)", "range.first.Value() < run_.last.Value() + Value(1)"),
    ("union: the chunk of a union added forgotten", "src/address/aggregate/RangeUnion.cpp",
     "  for (const R& range : other.pending_) {", "  for (const R& range : std::vector<R>{}) {"),
    ("export: no byte-order mark for Excel", "src/listwindow/ListExport.cpp",
     "format == TExportFormat::CsvForExcel ? Utf8ByteOrderMark : std::string_view()", "std::string_view()"),
    ("export: the byte-order mark not counted", "src/listwindow/ListExport.cpp",
     "  if (format != TExportFormat::CsvForExcel) return size;", "  return size;"),
    ("job: memory running out not caught", "src/forms/WorkerJob.cpp",
     "    } catch (const std::bad_alloc&) {", "    } catch (const std::length_error&) {"),
    ("job runner: a job let go at quitting still told", "src/forms/JobRunner.cpp",
     "  QObject::disconnect(job_, &TWorkerJob::Finished, &window_, nullptr);\n", ""),
]

U128 = "src/address/value/U128.h"
IP6_PARSE = "src/address/value/Ip6.cpp"
IP6_WRITE = "src/address/value/Ip6.cpp"
FACTS6 = "src/address/facts/Facts6.cpp"
PLACEMENT = "src/address/plan/PlanPlacement.h"
AGGREGATE = "src/address/aggregate/Aggregate.cpp"
LIST_ROWS = "src/listwindow/ListRows.cpp"

# IPv6, and the algorithms both families share (the placement of a plan, the
# summary and the cover, the list's find).
IPV6_FAULTS = [
    # 128-bit arithmetic.
    ("U128: addition without its carry", U128,
     "return {a.hi_ + b.hi_ + (low < a.lo_ ? 1 : 0), low};", "return {a.hi_ + b.hi_, low};"),
    ("U128: subtraction without its borrow", U128,
     "return {a.hi_ - b.hi_ - (a.lo_ < b.lo_ ? 1 : 0), a.lo_ - b.lo_};", "return {a.hi_ - b.hi_, a.lo_ - b.lo_};"),
    ("U128: a left shift drops the bits crossing the halves", U128,
     "return {hi_ << n | lo_ >> (64 - n), lo_ << n};", "return {hi_ << n, lo_ << n};"),
    ("U128: a right shift of 64 or more one bit too far", U128,
     "if (n >= 64) return {0, hi_ >> (n - 64)};", "if (n >= 64) return {0, hi_ >> (n - 64) >> 1};"),
    ("U128: compared by the low half first", U128,
     "  std::uint64_t hi_ = 0;\n  std::uint64_t lo_ = 0;", "  std::uint64_t lo_ = 0;\n  std::uint64_t hi_ = 0;"),
    ("U128: bit width of a high half one short", U128,
     "hi_ != 0 ? 64 + static_cast<int>(std::bit_width(hi_))", "hi_ != 0 ? 63 + static_cast<int>(std::bit_width(hi_))"),
    ("U128: trailing zeros of a high half counted from it", U128,
     ": 64 + std::countr_zero(hi_);", ": std::countr_zero(hi_);"),
    # The parser.
    ("IPv6 parser: a group of five digits taken", IP6_PARSE,
     "if (token.size() > 4) return group()", "if (token.size() > 5) return group()"),
    ("IPv6 parser: the groups after :: left at the front", IP6_PARSE,
     "const int at = i < groups.count - tail ? i : 8 - groups.count + i;", "const int at = i;"),
    ("IPv6 parser: a zone of 33 characters taken", IP6_PARSE, "if (zone.size() > 32)", "if (zone.size() > 33)"),
    ("IPv6 parser: a dotted tail's first two octets dropped", IP6_PARSE,
     "static_cast<std::uint16_t>(v4->Value() >> 16);", "static_cast<std::uint16_t>(v4->Value());"),
    # The writer.
    ("IPv6 writer: the last of two equal zero runs elided", IP6_WRITE,
     "if (current.length > best.length) best = current;", "if (current.length >= best.length) best = current;"),
    ("IPv6 writer: a single zero group elided", IP6_WRITE,
     "runs[zeros] = best.length >= 2 ? best : ZeroRun{};", "runs[zeros] = best.length >= 1 ? best : ZeroRun{};"),
    ("IPv6 writer: a mapped address without its IPv4 tail", IP6_WRITE,
     "address.Value().Low() >> 32 == 0xffff;", "address.Value().Low() >> 32 == 0xfffe;"),
    ("IPv6 writer: the expanded form in capitals", IP6_WRITE,
     "constexpr char HexDigits[] = \"0123456789abcdef\";", "constexpr char HexDigits[] = \"0123456789ABCDEF\";"),
    ("exact decimal: a successor's carry stops at the last limb", IP6_WRITE,
     "    if (*limb != 0) break;\n", "    break;\n"),
    # The facts of the IPv6 tab and of --info.
    ("IPv6 facts: the multicast scope from the flags' digit", FACTS6,
     "ScopeNames[address.Group(0) & 0xFu]", "ScopeNames[address.Group(0) >> 4 & 0xFu]"),
    ("IPv6 facts: the MAC's universal/local bit not flipped back", FACTS6,
     "(byte == 0 ? 0x02u : 0u)", "(byte == 0 ? 0x00u : 0u)"),
    ("IPv6 facts: an EUI-64 known by ffff", FACTS6, "(identifier >> 24 & 0xFFFF) == 0xFFFE",
     "(identifier >> 24 & 0xFFFF) == 0xFFFF"),
    ("IPv6 facts: the 6to4 IPv4 address from bits 32-63", FACTS6,
     "IPv4Text(static_cast<std::uint32_t>(address.Value().High() >> 16))",
     "IPv4Text(static_cast<std::uint32_t>(address.Value().High()))"),
    ("IPv6 facts: the Teredo client's address not flipped", FACTS6,
     "IPv4Text(~address.Low32())", "IPv4Text(address.Low32())"),
    ("IPv6 facts: NAT64's IPv4 address in all of 64:ff9b::/32", FACTS6,
     "if (in(0x0064'ff9b'0000'0000, 0, 96))", "if (in(0x0064'ff9b'0000'0000, 0, 32))"),
    ("IPv6 facts: half the reverse zones between nibbles", FACTS6,
     "std::uint64_t{1} << (4 * nibbles - length)", "std::uint64_t{1} << (4 * nibbles - length - 1)"),
    ("IPv6 facts: reverse zone nibbles in address order", FACTS6,
     "for (int i = nibbles - 1; i >= 0; --i) {", "for (int i = 0; i < nibbles; ++i) {"),
    ("IPv6 facts: no /64 in a /64", FACTS6, "prefix.Length() > 64 ? \"0\"", "prefix.Length() >= 64 ? \"0\""),
    ("IPv6 facts: an interface identifier from /63", FACTS6,
     "if (given.Length() < 64) return std::nullopt;", "if (given.Length() < 63) return std::nullopt;"),
    ("IPv6 facts: the least specific block named", FACTS6,
     "(!best || block.length > best->length)", "(!best || block.length < best->length)"),
    ("IPv6 facts: global unicast only in 2000::/4", FACTS6,
     "{Address6(0x2000'0000'0000'0000, 0),       3,", "{Address6(0x2000'0000'0000'0000, 0),       4,"),
    ("IPv6 split: the suggested length two nibbles on", FACTS6,
     "return std::min(length + 4 - length % 4, MaxPrefixLength6);",
     "return std::min(length + 8 - length % 4, MaxPrefixLength6);"),
    ("IPv6 split: 2^64 blocks allowed", FACTS6,
     "std::min(network.Length() + MaxRowBits, MaxPrefixLength6)",
     "std::min(network.Length() + MaxRowBits + 1, MaxPrefixLength6)"),
    # The rows of a list, either family.
    ("rows: a row found without taking the network off", "src/address/rows/PrefixRows.h",
     "return Low64((address.Value() - network_) >> hostBits_);", "return Low64(address.Value() >> hostBits_);"),
    ("rows: a block's last address one bit short", "src/address/rows/PrefixRows.h",
     "hostMask_(Family<A>::LastOffset(*Prefix::Make(network.Network(), length))),",
     "hostMask_(Family<A>::LastOffset(*Prefix::Make(network.Network(), length)) >> 1),"),
    # The IPv6 plan, and the placement both plans share.
    ("IPv6 plan: nibbles rounded down", "src/address/plan/Plan6.cpp",
     "return nibbles ? (bits + 3) & ~3 : bits;", "return nibbles ? bits & ~3 : bits;"),
    ("IPv6 plan: a block /L counted as half its /64s", "src/address/plan/Plan6.cpp",
     "return std::uint64_t{1} << (SubnetLength6 - need.value);",
     "return std::uint64_t{1} << (SubnetLength6 - need.value - 1);"),
    ("IPv6 plan: a link is a /128", "src/address/plan/Plan6.cpp",
     "*Prefix6::Make(block.Network(), MaxPrefixLength6 - 1)", "*Prefix6::Make(block.Network(), MaxPrefixLength6)"),
    ("plans: ties placed the fewest asked first", PLACEMENT,
     "return 255 - ((asked[i] >> shift) & 255);", "return (asked[i] >> shift) & 255;"),
    ("plans: no free block after the last need", PLACEMENT, "  if (at < size) gap(at, size);\n", ""),
    ("plans: a block placed off its boundary", PLACEMENT,
     "const Offset start = AlignUp(at, blockSize);", "const Offset start = at;"),
    # The summary and the cover, either family.
    ("aggregation: a run that reaches the top address wraps", "src/address/aggregate/RangeUnion.cpp",
     "(run_.last.Value() == ~Value{} || range", "(range"),
    ("aggregation: blocks not aligned on their first address", AGGREGATE,
     "const int hostBits = std::min(Family<A>::TrailingZeros(first), fit);", "const int hostBits = fit;"),
    ("aggregation: the cover's addresses outside counted one short", AGGREGATE,
     "Value(Family<A>::LastOffset(network) - held + Value(1))", "Value(Family<A>::LastOffset(network) - held)"),
    ("aggregation: the IPv6 sort reads the high half's first digit from the low half",
     "src/address/aggregate/RangeSort.cpp", "return (d < DigitsPerHalf ? v.Low()", "return (d <= DigitsPerHalf ? v.Low()"),
    ("aggregation: the sort skips a digit where only its lowest bit varies", "src/address/aggregate/RangeSort.cpp",
     "if (Digit(varying, d) != 0) digits[used++] = d;", "if (Digit(varying, d) > 1) digits[used++] = d;"),
    # The IPv6 list's file sizes.
    ("IPv6 export size: a mapped address sized as groups", "src/address/rows/ExportSize.cpp",
     "if (index == 5 && group == 0xFFFF) return MappedMark;", "if (index == 4 && group == 0xFFFF) return MappedMark;"),
    ("IPv6 export size: the text file's rows one byte longer", "src/address/rows/ExportSize.cpp",
     "return ListSize(rows.Count(), BlockMarks(rows) + 4, 0, false,", "return ListSize(rows.Count(), BlockMarks(rows) + 5, 0, false,"),
    # The IPv6 tab.
    ("IPv6 tab: the longest address text one short", IPV6_TAB,
     "LongestAddressText = 45 + 1 + 32 + 4;", "LongestAddressText = 45 + 1 + 32 + 3;"),
    ("IPv6 tab: the longest address text one long", IPV6_TAB,
     "LongestAddressText = 45 + 1 + 32 + 4;", "LongestAddressText = 45 + 1 + 32 + 5;"),
    ("IPv6 tab: outer blanks not trimmed", IPV6_TAB,
     "ParseZonedPrefix6(TrimBlanks(typed))", "ParseZonedPrefix6(typed)"),
    ("IPv6 tab: a split length of two digits", IPV6_TAB,
     "constexpr std::size_t SplitDigits = 3;", "constexpr std::size_t SplitDigits = 2;"),
    ("IPv6 tab: the IPv4 inside left from the last address", IPV6_TAB,
     "  EEmbeddedIpv4->SetText(FrenchText(facts.embeddedIpv4.value_or(std::string())));\n",
     "  if (facts.embeddedIpv4) EEmbeddedIpv4->SetText(FrenchText(*facts.embeddedIpv4));\n"),
    ("IPv6 tab: the interface identifier left from the last address", IPV6_TAB,
     "  EInterfaceId6->setPlainText(QStr(facts.interfaceIdentifier.value_or(std::string())));\n",
     "  if (facts.interfaceIdentifier) EInterfaceId6->setPlainText(QStr(*facts.interfaceIdentifier));\n"),
    ("IPv6 tab: Enter in the split field lists nothing", IPV6_TAB,
     "OnKeyDown(handlerContext_, MESplit6, nullptr, [this] { BList6Click(); });",
     "OnKeyDown(handlerContext_, MESplit6, nullptr, [] {});"),
    # The list's find, either family.
    ("IPv4 list: the found row one off", LIST_ROWS,
     "QString::number(rows_.MaskLength()))};\n  return {rows_.RowOf(address), {}};",
     "QString::number(rows_.MaskLength()))};\n  return {rows_.RowOf(address) + 1, {}};"),
    ("list: the found row added to the selection", "src/listwindow/List.cpp",
     "LV->SelectOnly(static_cast<std::int64_t>(found.row));", "LV->SelectRow(static_cast<std::int64_t>(found.row));"),
    ("IPv6 list: blanks around a sought address refused", LIST_ROWS,
     "ParseZonedPrefix6(typed.trimmed().toStdString())", "ParseZonedPrefix6(typed.toStdString())"),
    # The plan document's patches and the editor.
    ("patch: an edited block leaves its children behind", "src/address/plandoc/Patch.cpp",
     "      if (splice.adopt) std::swap(splice.inserted[i].children, taken.children);\n", ""),
    ("patch: the undo of a splice at its old place", "src/address/plandoc/Patch.cpp",
     "        rebuilt.size(), splice.inserted.size(),", "        splice.at, splice.inserted.size(),"),
    ("allocation: a need may fill its whole empty block", "src/address/plandoc/Operations.cpp",
     "FreeIndex index(into.v6, RoomForChildren(target));", "FreeIndex index(into.v6, FreeBlocks(target));"),
    ("join: blocks of both families", "src/address/plandoc/Operations.cpp",
     "  if (nets.front().v6 != nets.back().v6)\n", "  if (false)\n"),
    ("editor: closing with changes asks nothing", "src/planeditor/PlanEditor.cpp",
     "  if (!Modified()) return true;", "  return true;"),
    ("editor: a file changed on disk replaced unasked", "src/planeditor/PlanEditor.cpp",
     "  if (info.exists() && info.lastModified() == *fileTime_ && info.size() == fileSize_) return true;",
     "  return true;"),
    ("editor: rows opened under a change closed", "src/planeditor/PlanEditor.cpp",
     "if (const QModelIndex index = model_->IndexOf(net); index.isValid()) view_->expand(index);",
     "(void)net;"),
    ("editor: a saved state undone past still counts as saved", "src/planeditor/History.cpp",
     "  if (savedAt_ != Unreachable && savedAt_ > undo_.size()) savedAt_ = Unreachable;\n", ""),
    # Training: the keys, the marking, the window.
    ("training: 2^n - 2 subnets with subnet zero allowed", "src/address/training/SubnetKinds.cpp",
     "return noSubnetZero ? all - 2 : all;", "return noSubnetZero ? all - 2 : all - 2;"),
    ("training: the n-th subnet counted from block 1 with subnet zero allowed", "src/address/training/SubnetKinds.cpp",
     "const std::uint64_t block = noSubnetZero ? n : n - 1;", "const std::uint64_t block = n;"),
    ("training: a known mistake never named", "src/address/training/Marking.cpp",
     "if (Canonical(field, mistake.value) == read) return mistake.diagnosis;",
     "if (Canonical(field, mistake.value) == read) return {};"),
    ("training: an address off its block's boundary not told", "src/address/training/Marking.cpp",
     "return address && (address->Value() & ~MaskOfLength(field.blockLength)) != 0;", "return false;"),
    ("training: a plan in the other order not valid", "src/address/training/PlanMarking.cpp",
     "if (!IsValidPlan(key, *blocks, links31)) continue;", "continue;"),
    ("training: a binary answer in groups refused", "src/address/training/AnswerText.cpp",
     "for (const std::string_view piece : pieces) digits += piece;", "digits = pieces.front();"),
    ("training window: marks not announced", "src/trainingwindow/TrainingWindow.cpp",
     "  Announce(LScore, told);\n", ""),
    ("training window: Ctrl+Right in a field moves a word", "src/trainingwindow/TrainingWindow.cpp",
     "    event->ignore();\n    return true;", "    return false;"),
    ("training window: the answers left behind by the next exercise", "src/trainingwindow/TrainingWindow.cpp",
     "  if (current_ + 1 >= series_.size()) return;\n  KeepAnswers();", "  if (current_ + 1 >= series_.size()) return;"),
    ("training window: a wrong field's diagnosis not shown", "src/trainingwindow/ExercisePanel.cpp",
     "    row.diagnosis->setText(diagnosis);", "    row.diagnosis->setText(field.right ? diagnosis : QString());"),
]

# The table's own entries last: each rebuilds all the core.
FAULTS += IPV6_FAULTS + USE_FAULTS + OTHER_LIMITS + TEXT_FORMS + entry_faults()

# The table tests each library feeds, fast and without a window; then the
# window tests and the session fuzzer, for every fault that passes them.
TABLE_TESTS = {
    "address": ["core_tests", "cli_args_tests", "text_tests"],
    "forms": ["text_tests"],
    "listwindow": ["text_tests"],
}
WINDOW_TESTS = ["calculator_tabs_tests", "convert_tab_tests", "list_window_tests", "list_export_tests", "forms_tests",
                "plan_window_tests", "field_form_tests", "ipv6_tab_tests", "list_window6_tests", "export_check_tests",
                "side_windows_tests", "accessibility_tests", "main_form_tests", "whole_address_paste_tests",
                "plan_editor_tests", "training_window_tests"]
FUZZER = "session_fuzz_tests"

# A fault may leave a variable unused: its build must not fail on warnings.
BUILD_ENV = {k: v for k, v in os.environ.items() if k != "CI"}
JOBS = "2"


def run(command, **kwargs):
    return subprocess.run(command, check=True, env=BUILD_ENV, **kwargs)


def copy_tree(scratch):
    """Brings the scratch copy in line with the working tree and returns it
    with the digests of the program's part of it (src/ and the top
    CMakeLists.txt) and of all of it. Only files
    whose content differs are written, with a fresh time, so that the scratch
    build redoes exactly what changed, whatever an interrupted run left
    behind."""
    source = os.path.join(scratch, "src-tree")
    listed = subprocess.run(["git", "ls-files", "-z"], cwd=ROOT, check=True, capture_output=True).stdout
    names = {name for name in listed.decode().split("\0") if name and os.path.isfile(os.path.join(ROOT, name))}
    program, whole = hashlib.sha256(), hashlib.sha256()
    for name in sorted(names):
        target = os.path.join(source, name)
        with open(os.path.join(ROOT, name), "rb") as f:
            content = f.read()
        entry = name.encode() + b"\0" + hashlib.sha256(content).digest()
        whole.update(entry)
        if name.startswith("src/") or name == "CMakeLists.txt":
            program.update(entry)
        if os.path.exists(target):
            with open(target, "rb") as f:
                if f.read() == content:
                    continue
        os.makedirs(os.path.dirname(target), exist_ok=True)
        with open(target, "wb") as f:
            f.write(content)
        shutil.copymode(os.path.join(ROOT, name), target)
    for folder, _, files in os.walk(source):
        for file in files:
            path = os.path.join(folder, file)
            if os.path.relpath(path, source) not in names:
                os.remove(path)
    return source, program.hexdigest(), whole.hexdigest()


def library_of(path):
    parts = path.split("/")
    return parts[1] if parts[0] == "src" and len(parts) > 2 else ""


def build(folder, targets):
    """False when the build fails."""
    command = ["cmake", "--build", folder, "-j", JOBS, "--target", *targets]
    return subprocess.run(command, env=BUILD_ENV, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL).returncode == 0


def first_failure(output, returncode):
    """The first failed case of a GoogleTest or Qt Test run."""
    for line in output.splitlines():
        if line.startswith("[  FAILED  ]"):
            return line[len("[  FAILED  ]"):].strip()
        if line.startswith("FAIL!"):
            return line[len("FAIL!  : "):].strip()
    return "crashed (exit %d)" % returncode


def run_test(build_folder, source, name):
    """The failure of one test binary, or None."""
    binary = os.path.join(build_folder, "tests", name)
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
    try:
        result = subprocess.run([binary], cwd=source, env=env, capture_output=True, text=True, timeout=900)
    except subprocess.TimeoutExpired:
        return "hung"
    return None if result.returncode == 0 else first_failure(result.stdout, result.returncode)


def fuzz(build_folder, source, seeds, actions, shrink):
    """The failure line of the session fuzzer, or None."""
    binary = os.path.join(build_folder, "tests", FUZZER)
    done = 0
    for seed in seeds:
        env = dict(os.environ, QT_QPA_PLATFORM="offscreen", VENTROLIS_FUZZ_ACTIONS=str(actions),
                   VENTROLIS_FUZZ_SEED=str(seed), VENTROLIS_FUZZ_SHRINK=str(shrink))
        try:
            result = subprocess.run([binary], cwd=source, env=env, capture_output=True, text=True, timeout=900)
        except subprocess.TimeoutExpired:
            return "seed %d: the fuzzer hung" % seed
        if result.returncode == 0:
            done += actions
            continue
        failure = next((line for line in result.stdout.splitlines() if line.startswith("FAIL!")), "")
        at = re.search(r"action (\d+) ", failure)
        replay = re.search(r"shortest replay \((\d+) actions\)", result.stdout)
        caught_at = done + (int(at.group(1)) + 1 if at else 0)
        detail = failure.split(": ", 2)[-1][:90] if failure else "the fuzzer crashed (exit %d)" % result.returncode
        return "seed %d, after %d actions (replay of %s): %s" % (seed, caught_at, replay.group(1) if replay else "-",
                                                                detail)
    return None


def all_table_tests():
    return sorted({name for names in TABLE_TESTS.values() for name in names})


def run_net(build_folder, source, library, fuzz_args):
    """(part, failure) for the first part of the net that fails, or None.
    Each part is built just before it runs, so a fault the first table test
    catches costs one build; a part that does not build is reported as such.
    Without a library, the whole net runs."""
    table = TABLE_TESTS.get(library, []) if library else all_table_tests()
    for name in table + WINDOW_TESTS + [FUZZER]:
        if not build(build_folder, [name]):
            return "build", "%s does not build" % name
        failure = fuzz(build_folder, source, *fuzz_args) if name == FUZZER else run_test(build_folder, source, name)
        if failure:
            return name, failure
    return None


class Cache:
    """Outcomes by the digest of the tree, the fault and the net's settings."""

    def __init__(self, path, fresh):
        self.path = path
        self.entries = {}
        if not fresh and os.path.exists(path):
            with open(path, encoding="utf-8") as f:
                self.entries = json.load(f)

    @staticmethod
    def key(*parts):
        return hashlib.sha256(json.dumps(parts).encode()).hexdigest()

    def get(self, key):
        return self.entries.get(key)

    def put(self, key, value):
        self.entries[key] = value
        with open(self.path, "w", encoding="utf-8") as f:
            json.dump(self.entries, f)


def apply_fault(source, path, original, fault):
    """The file's text as it stands; exits when the fault's text no longer
    matches it exactly once."""
    file_path = os.path.join(source, path)
    with open(file_path, encoding="utf-8") as f:
        text = f.read()
    if text.count(original) != 1:
        sys.exit("Fault no longer matches %s exactly once: update it.\n%s" % (path, original))
    with open(file_path, "w", encoding="utf-8") as f:
        f.write(text.replace(original, fault))
    return text


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--scratch", default=os.environ.get("MUTANTS_DIR", "/tmp/ventrolis-mutants"))
    parser.add_argument("--seeds", default="1,2,3,4,5,6")
    parser.add_argument("--actions", type=int, default=3000)
    parser.add_argument("--shrink", type=int, default=60, help="runs the shrinking may take for each caught fault")
    parser.add_argument("--fresh", action="store_true", help="forget the outcomes kept from earlier runs")
    parser.add_argument("names", nargs="*", help="only the faults whose name contains one of these")
    args = parser.parse_args()
    fuzz_args = ([int(s) for s in args.seeds.split(",")], args.actions, args.shrink)
    faults = [f for f in FAULTS if not args.names or any(n in f[0] for n in args.names)]
    names = [f[0] for f in FAULTS]
    duplicates = {n for n in names if names.count(n) > 1}
    if duplicates:
        sys.exit("Faults named twice: %s" % ", ".join(sorted(duplicates)))

    args.scratch = os.path.abspath(args.scratch)
    os.makedirs(args.scratch, exist_ok=True)
    source, tree, whole_tree = copy_tree(args.scratch)
    build_folder = os.path.join(args.scratch, "build")
    run(["cmake", "-S", source, "-B", build_folder, "-DCMAKE_BUILD_TYPE=Release", "-DVENTROLIS_BENCH=OFF"],
        stdout=subprocess.DEVNULL)
    cache = Cache(os.path.join(args.scratch, "outcomes.json"), args.fresh)
    # A window test added to the net only catches more: the caught faults
    # stand.
    settings = [TABLE_TESTS, fuzz_args]
    # The clean tree passes the whole net, the tests included.
    clean_key = Cache.key(whole_tree, settings, WINDOW_TESTS)
    if not cache.get(clean_key):
        clean = run_net(build_folder, source, "", fuzz_args)
        if clean:
            sys.exit("The net fails without any fault: %s: %s" % clean)
        cache.put(clean_key, ["clean", ""])

    rows, survivors = [], 0
    for name, path, original, fault in faults:
        key = Cache.key(tree, settings, [name, path, original, fault])
        started = time.time()
        outcome = cache.get(key)
        if outcome is None:
            text = apply_fault(source, path, original, fault)
            try:
                caught = run_net(build_folder, source, library_of(path), fuzz_args)
            finally:
                with open(os.path.join(source, path), "w", encoding="utf-8") as f:
                    f.write(text)
            if caught and caught[0] == "build":
                sys.exit("Fault '%s' does not build: fix it." % name)
            outcome = list(caught) if caught else None
            if outcome:
                cache.put(key, outcome)
        if outcome is None:
            survivors += 1
            rows.append((name, "SURVIVED", "-", "-"))
        else:
            rows.append((name, "killed", outcome[0], outcome[1][:120]))
        print("%-60s %-8s %-18s %5.0f s" % (name, rows[-1][1], rows[-1][2], time.time() - started), file=sys.stderr,
              flush=True)
    build(build_folder, all_table_tests() + WINDOW_TESTS + [FUZZER])

    print("| Fault | Result | Caught by | First failure |")
    print("|---|---|---|---|")
    for row in rows:
        print("| %s |" % " | ".join(cell.replace("|", "\\|") for cell in row))
    print("\n%d faults, %d killed, %d survived" % (len(rows), len(rows) - survivors, survivors))
    sys.exit(1 if survivors else 0)


if __name__ == "__main__":
    main()
