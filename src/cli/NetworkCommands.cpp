// The commands on one network: its facts (`--info`) and its subnets
// (`--liste`), for either family.
#include <optional>
#include <string>
#include <type_traits>

#include "address/facts/Facts.h"
#include "address/facts/Facts6.h"
#include "address/rows/PrefixRows.h"
#include "address/rows/RowWriter.h"
#include "address/rows/SubnetRows.h"
#include "address/text/Chars.h"
#include "address/value/Ip.h"
#include "address/value/Ip6.h"
#include "cli/Cli.h"
#include "cli/Common.h"

namespace ventrolis::cli {

namespace {

// A multicast group and the limited broadcast address are no host's address,
// even alone in their /32: why, or empty for any other network.
std::string_view NoHostReason(const Prefix& network) {
  if (network.Length() != 32) return {};
  if (ClassOf(network.Addr()) == 'D') return "groupe de multidiffusion";
  if (network.Addr() == Address(~0u)) return "diffusion limitée";
  return {};
}

// A /31 is a point-to-point link whose two addresses are its hosts, a /32 one
// host.
std::string HostsText(const Prefix& network) {
  if (const std::string_view reason = NoHostReason(network); !reason.empty()) return "0 (" + std::string(reason) + ')';
  if (network.Length() == 32) return "1 (hôte seul)";
  if (network.Length() == 31) return "2 (liaison point à point, RFC 3021)";
  return std::to_string(HostsOf(network).count);
}

// The first or last host, « aucune » where the network holds none.
std::string HostText(const Prefix& network, Address host) {
  return NoHostReason(network).empty() ? ToString(host) : "aucune";
}

std::string BroadcastText(const Prefix& network) {
  if (network.Length() == 32) return "aucun";
  if (network.Length() == 31) return "aucun (RFC 3021)";
  return ToString(network.Last());
}

int RunInfo6(const Io& io, std::string_view text) {
  // This parser, unlike the one --liste uses, takes a zone, as in fe80::1%eth0/64. The facts come
  // back as labelled lines, so nothing is worked out here.
  const auto given = ParseZonedPrefix6(text);
  if (!given) return NotANetwork6(io, text, given.Reason());
  for (const FactLine& line : AddressFacts(*given)) AppendLine(io.out, line.label, line.value);
  return Finish(io);
}

// `26` or `/26`, of one to maxDigits digits, up to maxLength.
std::optional<int> ParseLength(std::string_view text, std::size_t maxDigits, int maxLength) {
  if (text.starts_with('/')) text.remove_prefix(1);
  if (text.size() > maxDigits || !IsAllDigits(text)) return std::nullopt;
  const int length = std::stoi(std::string(text));
  if (length > maxLength) return std::nullopt;
  return length;
}

int TooShort(const Io& io, int length, const std::string& network) {
  return Refuse(io, "le préfixe /" + std::to_string(length) + " est plus court que celui du réseau " + network + ".");
}

// The network of a list, or its refusal said.
std::optional<Prefix> ListNetwork(const Io& io, std::string_view text, Address) {
  const auto network = ParseNetwork(text);
  if (!network) NotANetwork(io, text);
  return network;
}

std::optional<Prefix6> ListNetwork(const Io& io, std::string_view text, Address6) {
  const auto network = ParseNetwork6(text);
  if (!network) {
    NotANetwork6(io, text, network.Reason());
    return std::nullopt;
  }
  return *network;
}

// The rows of each family's list: an IPv4 list is the window's, host columns
// and all.
SubnetRows ListRows(const Prefix& network, int length) {
  return SubnetRows(network.Network().Value(), network.Length(), length);
}
PrefixRows<Address6> ListRows(const Prefix6& network, int length) { return PrefixRows<Address6>(network, length); }

// The most rows each family's list holds, as 2^n: an IPv4 list stops short of
// the whole space in /32s.
constexpr int ListRowBits(Address) { return MaxPrefixLength - 1; }
constexpr int ListRowBits(Address6) { return MaxRowBits; }

// The rows are written as many at a time as the output's block surely holds,
// so that a row costs no check of the block.
template <class A>
int RunListOf(const Io& io, Args args) {
  const auto network = ListNetwork(io, args[0], A());
  if (!network) return Refused;
  const std::string bits = std::to_string(Family<A>::Bits);
  const auto length = ParseLength(args[1], bits.size(), Family<A>::Bits);
  if (!length)
    return Refuse(io, Quoted(args[1]) + " n'est pas un préfixe (de 0 à " + bits + ", ou de /0 à /" + bits + ").");
  if (*length < network->Length()) return TooShort(io, *length, ToString(network->Masked()));
  const int rowBits = *length - network->Length();
  if (rowBits > ListRowBits(A()))
    return Refuse(io, PowerOfTwoText(rowBits) + " sous-réseaux : une liste en compte au plus " +
                          PowerOfTwoText(ListRowBits(A())) + ".");
  const auto rows = ListRows(*network, *length);
  using Writer = RowCsvWriter<std::remove_const_t<decltype(rows)>>;
  Writer writer(rows);
  io.out.Append(Writer::Columns);
  io.out.Append("\n");
  for (std::uint64_t left = rows.Count(); left > 0 && !io.out.Stopped();) {
    const std::uint64_t batch = std::clamp<std::uint64_t>(io.out.Left() / Writer::Room, 1, left);
    io.out.Advance(writer.Write(io.out.Room(batch * Writer::Room), batch));
    left -= batch;
  }
  return Finish(io);
}

}  // namespace

// A network, or an address standing for its /32.
std::optional<Prefix> ParseNetwork(std::string_view text) {
  // The slash alone decides the reading: a text that has one must be a full prefix and is not
  // tried as an address.
  if (text.find('/') != std::string_view::npos) return ParsePrefix(text);
  const auto address = ParseAddress(text);
  if (!address) return std::nullopt;
  return Prefix::Make(*address, MaxPrefixLength);
}

int NotANetwork(const Io& io, std::string_view text) {
  return Refuse(io, Quoted(text) + " n'est ni un réseau (a.b.c.d/n) ni une adresse" + Fault(text) + ".");
}

int RunInfo(const Io& io, Args args) {
  if (IsIpv6(args[0])) return RunInfo6(io, args[0]);
  std::optional<Prefix> given = ParsePrefix(args[0]);
  if (args[0].find('/') == std::string_view::npos) {
    if (const auto address = ParseAddress(args[0])) given = Prefix::Make(*address, DefaultLength(*address));
  }
  if (!given) return NotANetwork(io, args[0]);
  const Prefix network = given->Masked();
  const NetworkHosts hosts = HostsOf(network);
  AppendLine(io.out, "Adresse", ToString(given->Addr()));
  AppendLine(io.out, "Classe", std::string(1, ClassOf(given->Addr())));
  AppendLine(io.out, "Réseau", ToString(network));
  AppendLine(io.out, "Masque", ToString(Address(network.Mask())));
  AppendLine(io.out, "Masque inverse", ToString(Wildcard(network.Length())));
  AppendLine(io.out, "Broadcast", BroadcastText(network));
  AppendLine(io.out, "Première machine", HostText(network, hosts.first));
  AppendLine(io.out, "Dernière machine", HostText(network, hosts.last));
  AppendLine(io.out, "Machines", HostsText(network));
  AppendLine(io.out, "Espace d'adressage", AddressSpace(*given));
  AppendLine(io.out, "Zone DNS inverse", ReverseZone(network));
  return Finish(io);
}

int RunList(const Io& io, Args args) {
  return IsIpv6(args[0]) ? RunListOf<Address6>(io, args) : RunListOf<Address>(io, args);
}

}  // namespace ventrolis::cli
