#include "forms/FrenchNumbers.h"

#include <QStringList>
#include <cmath>
#include <iterator>

namespace ventrolis {

QString FrenchNumber(std::uint64_t value) {
  constexpr QChar narrowNoBreakSpace(0x202F);
  QString digits = QString::number(value);
  if (digits.size() < 5) return digits;
  for (qsizetype at = digits.size() - 3; at > 0; at -= 3) digits.insert(at, narrowNoBreakSpace);
  return digits;
}

QString FrenchPercent(std::uint64_t part, std::uint64_t whole) {
  const double percent = 100.0 * static_cast<double>(part) / static_cast<double>(whole);
  return QString::number(percent, 'f', 1).replace(QLatin1Char('.'), QLatin1Char(',')) + QStringLiteral("\u202F%");
}

QString FrenchFileSize(std::uint64_t bytes) {
  if (bytes < 1000)
    return QString::number(bytes) + (bytes > 1 ? QStringLiteral("\u00A0octets") : QStringLiteral("\u00A0octet"));
  static const char* const units[] = {"ko", "Mo", "Go", "To", "Po", "Eo"};
  double value = static_cast<double>(bytes) / 1000;
  std::size_t unit = 0;
  // 999,6 ko is written 1,0 Mo: the unit is chosen once the value is rounded.
  while (std::round(value) >= 1000 && unit + 1 < std::size(units)) {
    value /= 1000;
    ++unit;
  }
  const bool decimal = std::round(value * 10) < 100;
  return QString::number(value, 'f', decimal ? 1 : 0).replace(QLatin1Char('.'), QLatin1Char(',')) + QChar(0x00A0) +
         QLatin1String(units[unit]);
}

namespace {

QString GroupNumbers(const QString& text) {
  QString out;
  qsizetype digitsStart = -1;
  const auto flush = [&](qsizetype end) {
    if (digitsStart >= 0) out += FrenchNumber(text.mid(digitsStart, end - digitsStart).toULongLong());
    digitsStart = -1;
  };
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text[i].isDigit()) {
      if (digitsStart < 0) digitsStart = i;
      continue;
    }
    flush(i);
    out += text[i];
  }
  flush(text.size());
  return out;
}

}  // namespace

QString FrenchText(std::string_view text) {
  QString spaced = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
  spaced.replace(QStringLiteral("« "), QStringLiteral("«\u00A0"))
      .replace(QStringLiteral(" »"), QStringLiteral("\u00A0»"))
      .replace(QStringLiteral(" :"), QStringLiteral("\u00A0:"));
  for (const char* mark : {" ;", " ?", " !"})
    spaced.replace(QString::fromLatin1(mark), QStringLiteral("\u202F") + QLatin1Char(mark[1]));
  // Text inside the quotes is the user's own: its digits stay as typed.
  const QStringList parts = spaced.split(QStringLiteral("«"));
  QString out = GroupNumbers(parts.front());
  for (qsizetype i = 1; i < parts.size(); ++i) {
    const qsizetype close = parts[i].indexOf(QStringLiteral("»")) + 1;
    out += QStringLiteral("«") + parts[i].left(close) + GroupNumbers(parts[i].mid(close));
  }
  return out;
}

}  // namespace ventrolis
