// The list as a table for assistive technology: its rows, columns, headers,
// cells and selection, read from the row producer as they are asked for, so
// that a list of millions of rows stores none of them here either.
#pragma once

namespace ventrolis {

// Installs the reading of every TListView; once is enough, more is harmless.
void InstallListViewReading();

}  // namespace ventrolis
