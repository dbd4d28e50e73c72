// A document in the file's stable form: two-space indentation, keys in one
// order, blocks in address order, a key at its default left out, unknown keys
// after the known ones, LF line ends and a final line feed. Writing is a pure
// function of the document: a file read and written unchanged comes out byte
// for byte as it was, when it was in this form.
#pragma once

#include <string>

#include "address/json/JsonWriter.h"
#include "address/plandoc/Document.h"

namespace ventrolis::plandoc {

std::string WriteDocument(const Document& document);

// The JSON text of a kept value, written again at the writer's place in its
// layout; numbers keep the digits they were read with.
void WriteKeptValue(json::Writer& writer, std::string_view json);

}  // namespace ventrolis::plandoc
