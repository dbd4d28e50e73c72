/*
 * Flattens the tree of blocks into rows and renders one row at a time, as CSV fields or as a JSON
 * object. ForEachRow walks down from the roots and hands each row to a callback, while RowOf
 * builds the row of a single net from its holder. Both number levels alike, so a row from either
 * can go to AppendRowCsv or WriteRowJson. A row points at its block without copying it, so the
 * document must stay alive and unmoved while rows are in use.
 */
#include "address/plandoc/Rows.h"

#include <algorithm>

#include "address/plandoc/FreeSpace.h"
#include "address/value/Ip6.h"

namespace ventrolis::plandoc {

namespace {

void VisitBlock(const Block& block, std::size_t level, const std::function<void(const Row&)>& visit) {
  visit({level, block.net, &block});
  if (block.children.empty()) return;
  const std::vector<Net> free = FreeBlocks(block);
  auto next = free.begin();
  for (const Block& child : block.children) {
    // The iterator carries over from child to child, so a free block is visited once, before the
    // first child that starts after it.
    for (; next != free.end() && next->first < child.net.first; ++next) visit({level + 1, *next, nullptr});
    VisitBlock(child, level + 1, visit);
  }
  for (; next != free.end(); ++next) visit({level + 1, *next, nullptr});
}

// Inner quotes are doubled: a"b;c becomes "a""b;c".
void AppendCsvField(std::string& out, std::string_view text) {
  if (text.find_first_of(";\"") == std::string_view::npos) {
    out += text;
    return;
  }
  out += '"';
  for (const char c : text) {
    if (c == '"') out += '"';
    out += c;
  }
  out += '"';
}

std::string NoteLine(std::string_view note) {
  std::string line;
  for (const char c : note) {
    if (c == '\n')
      line += "\\n";
    else
      line += c;
  }
  return line;
}

// Formatted from the exponent, as the 2^128 addresses of ::/0 would overflow a 128-bit integer.
std::string AddressCount(const Net& net) {
  char digits[Count128MaxLength];
  return std::string(digits, WritePowerOfTwo(digits, net.HostBits()));
}

}  // namespace

void ForEachRow(const Document& document, const std::function<void(const Row&)>& visit) {
  for (const Block& root : document.roots) VisitBlock(root, 0, visit);
}

// The path has one entry a level, so a holder with a path of two is at level 1 and free space in
// it at level 2. A net outside every root is free at level 0.
Row RowOf(const Document& document, const Net& net) {
  const auto path = FindHolder(document, net);
  if (!path) return {0, net, nullptr};
  const Block& holder = BlockAt(document, *path);
  if (holder.net != net) return {path->size(), net, nullptr};
  return {path->size() - 1, net, &holder};
}

void AppendRowCsv(std::string& out, const Row& row) {
  const bool v6 = row.net.v6;
  out += std::to_string(row.level);
  out += ';';
  out += AddressText(v6, row.net.first);
  out += ";/";
  out += std::to_string(row.net.length);
  out += ';';
  const Block* block = row.block;
  if (!block) {
    // These five separators stand for the empty fields from state to reserved ranges, keeping the
    // columns aligned with RowCsvHeader.
    out += "(libre);;;;;";
  } else {
    AppendCsvField(out, block->name);
    out += ';';
    out += StateLabel(block->state);
    out += ';';
    if (block->vlan != 0) out += std::to_string(block->vlan);
    out += ';';
    if (block->gateway) out += AddressText(v6, *block->gateway);
    out += ';';
    out += RangesText(v6, block->dhcp);
    out += ';';
    out += RangesText(v6, block->reserved);
  }
  out += ';';
  out += AddressText(v6, row.net.first);
  out += ';';
  out += AddressText(v6, row.net.Last());
  out += ';';
  out += AddressCount(row.net);
  out += ';';
  if (block) AppendCsvField(out, NoteLine(block->note));
}

void WriteRowJson(json::Writer& writer, const Row& row) {
  const bool v6 = row.net.v6;
  const Block* block = row.block;
  writer.BeginObject();
  writer.Field("niveau", static_cast<std::int64_t>(row.level));
  writer.Field("reseau", AddressText(v6, row.net.first));
  writer.Field("prefixe", row.net.length);
  // Only a block without a name loses this key; a free row has it too.
  if (!block || !block->name.empty()) writer.Field("nom", block ? std::string_view(block->name) : "(libre)");
  if (block) {
    writer.Field("etat", StateLabel(block->state));
    if (block->vlan != 0) writer.Field("vlan", block->vlan);
    if (block->gateway) writer.Field("passerelle", AddressText(v6, *block->gateway));
    for (const auto& [key, ranges] : {std::pair{"dhcp", &block->dhcp}, std::pair{"reservees", &block->reserved}}) {
      if (ranges->empty()) continue;
      writer.Key(key);
      writer.BeginArray();
      for (const AddressRange& range : *ranges) writer.String(RangeText(v6, range));
      writer.EndArray();
    }
  }
  writer.Field("premiere_adresse", AddressText(v6, row.net.first));
  writer.Field("derniere_adresse", AddressText(v6, row.net.Last()));
  // Written as text, since large IPv6 counts exceed what many JSON readers hold exactly.
  writer.Field("adresses", AddressCount(row.net));
  if (block && !block->note.empty()) writer.Field("note", block->note);
  writer.EndObject();
}

}  // namespace ventrolis::plandoc
