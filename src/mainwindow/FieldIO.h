// Reading and writing the field texts the way every tab does.
#pragma once

#include <QObject>
#include <QString>
#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "address/calc/Calculators.h"
#include "forms/Controls.h"
#include "forms/MaskEdit.h"

namespace ventrolis {

using OctetFields = std::array<TMaskEdit*, 4>;

inline std::string Str(const QString& text) { return text.toStdString(); }
inline QString QStr(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

OctetTexts ReadTexts(const OctetFields& fields);
template <class Field>
void WriteTexts(const std::array<Field*, 4>& fields, const OctetTexts& texts) {
  for (std::size_t i = 0; i < fields.size(); ++i) fields[i]->SetText(QStr(texts[i]));
}
void CopyTexts(const OctetFields& from, const OctetFields& to);
void WriteRepairs(const OctetFields& fields, const FieldRepairs& repairs);

// Each field of a result row copies the row's whole value (text() gives it,
// empty while the row shows none), bound to context.
void CopyRowAsOne(QObject& context, const std::array<TEdit*, 4>& row, const std::function<QString()>& text);

// The warning box, then the focus to the field it is about.
void Warn(const QString& text, QWidget* field);

}  // namespace ventrolis
