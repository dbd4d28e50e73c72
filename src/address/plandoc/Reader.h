// A plan file read whole and checked whole: it gives the document as it is,
// or its faults, each with the line of its JSON value and its path, and
// nothing of the document (nothing half-loaded, nothing mended). Warnings
// (a VLAN used twice) come with a document.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "address/plandoc/Document.h"

namespace ventrolis::plandoc {

struct Fault {
  std::size_t line = 0;    // from 1; 0 for the file as a whole
  std::size_t column = 0;  // from 1, for a text that is not JSON; 0 otherwise
  std::string path;        // `reseaux[0].blocs[3].prefixe`; empty for none
  std::string reason;
  bool warning = false;
  // « plan.vplan : ligne 12, reseaux[0].blocs[3].prefixe : REASON », the
  // file's name made harmless.
  std::string Message(std::string_view fileName) const;
};

// The faults and warnings to show are the first ones by line.
inline constexpr std::size_t ShownFaults = 100;

struct ReadOutcome {
  std::optional<Document> document;  // only when no fault
  std::vector<Fault> shown;          // faults and warnings, by line, ShownFaults at most
  std::size_t more = 0;              // those beyond them
  bool HasFault() const { return !document; }
};

// The file's bytes: UTF-8 JSON, of at most MaxFileBytes.
ReadOutcome ReadDocument(std::string_view text);

// « le fichier dépasse 256 Mio (lu : 300 Mio) »-like refusal of a size,
// before any byte is read; empty when the size is within the limit.
std::optional<Fault> SizeFault(std::size_t bytes);

}  // namespace ventrolis::plandoc
