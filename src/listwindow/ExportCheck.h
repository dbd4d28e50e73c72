// What every export window checks once the user has named the file, before a
// byte of it is written.
#pragma once

#include <QString>
#include <cstdint>

#include "address/rows/ExportSize.h"

namespace ventrolis {

// Refuses, saying both sizes, a file that cannot fit in the free space of its
// folder's file system; then, for more than LargeExportRows rows, states the
// file's size and asks. True when the export may start.
bool ExportMayStart(const QString& path, std::uint64_t rowCount, const FileSize& size);

}  // namespace ventrolis
