// The files a series is exported to: the worksheet as an HTML page or as a
// PDF of A4 pages, the marks as CSV.
#pragma once

#include <QString>
#include <string>

namespace ventrolis {

// The text whole, in place of any file of that name only once it is all
// written; false when it cannot be.
bool WriteTextFile(const QString& path, const std::string& text);
// The page laid out by Qt's rich text on A4 pages, its page breaks kept.
bool WritePdf(const QString& path, const QString& html);

}  // namespace ventrolis
