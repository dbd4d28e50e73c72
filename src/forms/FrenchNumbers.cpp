#include "forms/FrenchNumbers.h"

#include <QRegularExpression>
#include <QStringList>
#include <charconv>
#include <cmath>
#include <iterator>

#include "address/value/Ip6.h"

namespace ventrolis {

namespace {

QString WithDecimalComma(double value, int decimals) {
  return QString::number(value, 'f', decimals).replace(QLatin1Char('.'), QLatin1Char(','));
}

}  // namespace

QString FrenchNumber(std::uint64_t value) {
  char digits[20];
  return FrenchNumber(
      std::string_view(digits, static_cast<std::size_t>(std::to_chars(digits, std::end(digits), value).ptr - digits)));
}

QString FrenchNumber(std::string_view digits) { return QString::fromStdString(GroupDigits(digits)); }

QString FrenchNumber(U128 value) {
  char digits[Count128MaxLength];
  return FrenchNumber(std::string_view(digits, static_cast<std::size_t>(WriteDecimal(digits, value) - digits)));
}

QString FrenchPercent(std::uint64_t part, std::uint64_t whole) {
  return FrenchPercent(static_cast<double>(part), static_cast<double>(whole));
}

QString FrenchPercent(double part, double whole) {
  return WithDecimalComma(100.0 * part / whole, 1) + QStringLiteral("\u202F%");
}

QString FrenchFileSize(U128 bytes) {
  if (bytes < U128(1000)) {
    const std::uint64_t count = bytes.Low();
    return QString::number(count) + (count > 1 ? QStringLiteral("\u00A0octets") : QStringLiteral("\u00A0octet"));
  }
  static const char* const units[] = {"ko", "Mo", "Go", "To", "Po", "Eo", "Zo"};
  double value = (static_cast<double>(bytes.High()) * 0x1p64 + static_cast<double>(bytes.Low())) / 1000;
  std::size_t unit = 0;
  // 999,6 ko is written 1,0 Mo: the unit is chosen once the value is rounded.
  while (std::round(value) >= 1000 && unit + 1 < std::size(units)) {
    value /= 1000;
    ++unit;
  }
  const bool decimal = std::round(value * 10) < 100;
  return WithDecimalComma(value, decimal ? 1 : 0) + QChar(0x00A0) + QLatin1String(units[unit]);
}

namespace {

// Digits that touch a letter or a colon belong to a word or an IPv6 address
// (« fc00::/7 », « 0db8 », « ip6 »), not to a number.
bool PartOfAWord(const QString& text, qsizetype at) {
  if (at < 0 || at >= text.size()) return false;
  const QChar c = text[at];
  return c == QLatin1Char(':') || (c.isLetter() && c.unicode() < 0x80);
}

QString GroupNumbers(const QString& text) {
  QString out;
  qsizetype digitsStart = -1;
  const auto flush = [&](qsizetype end) {
    if (digitsStart >= 0 && (PartOfAWord(text, digitsStart - 1) || PartOfAWord(text, end))) {
      out += text.mid(digitsStart, end - digitsStart);
    } else if (digitsStart >= 0) {
      // Leading zeros dropped, as a number reads; a count beyond 2^64 kept whole.
      const QString digits = text.mid(digitsStart, end - digitsStart);
      qsizetype zeros = 0;
      while (zeros + 1 < digits.size() && digits[zeros] == QLatin1Char('0')) ++zeros;
      out += FrenchNumber(digits.mid(zeros).toStdString());
    }
    digitsStart = -1;
  };
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text[i] >= QLatin1Char('0') && text[i] <= QLatin1Char('9')) {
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
      // Not before an IPv6 address that starts with `::`.
      .replace(QRegularExpression(QStringLiteral(" :(?!:)")), QStringLiteral("\u00A0:"))
      // A reference is one word: « RFC » never ends a line without its number.
      .replace(QRegularExpression(QStringLiteral("RFC (?=[0-9])")), QStringLiteral("RFC\u00A0"));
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
