// libFuzzer target over the plan file's reader: any bytes give a document or
// faults, never a crash, a hang or a partial document; a document read is
// written in the stable form, which reads back as the same document and
// writes again as the same bytes; no fault message and no row of the
// document holds a control character a terminal would obey.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "address/json/JsonWriter.h"
#include "address/plandoc/Reader.h"
#include "address/plandoc/Rows.h"
#include "address/plandoc/Writer.h"

using namespace ventrolis;
using namespace ventrolis::plandoc;

namespace {

void Require(bool condition) {
  if (!condition) std::abort();
}

// C0 controls but the tab a name may hold, DEL, and the C1 controls in UTF-8.
bool Harmless(std::string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if ((c < 0x20 && c != '\t') || c == 0x7F) return false;
    if (c == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) < 0xA0) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const ReadOutcome outcome = ReadDocument(text);
  Require(outcome.shown.size() <= ShownFaults);
  Require(outcome.HasFault() == !outcome.document);
  for (const Fault& fault : outcome.shown) Require(Harmless(fault.Message("plan.vplan")));
  if (!outcome.document) {
    Require(!outcome.shown.empty());
    return 0;
  }
  const std::string written = WriteDocument(*outcome.document);
  const ReadOutcome again = ReadDocument(written);
  Require(again.document && *again.document == *outcome.document);
  Require(WriteDocument(*again.document) == written);
  std::string row;
  ForEachRow(*outcome.document, [&](const Row& r) {
    row.clear();
    AppendRowCsv(row, r);
    Require(Harmless(row));
    row.clear();
    json::Writer writer(row, json::Layout::OneLine);
    WriteRowJson(writer, r);
    Require(Harmless(row));
  });
  return 0;
}
