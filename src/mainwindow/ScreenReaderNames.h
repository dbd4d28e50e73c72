// What a screen reader speaks for a row of four fields: the row's name and
// the octet's number.
#pragma once

#include <QString>
#include <array>

#include "mainwindow/Texts.h"

namespace ventrolis {

template <class Field>
void NameOctets(const std::array<Field*, 4>& fields, const QString& name) {
  for (std::size_t i = 0; i < fields.size(); ++i) fields[i]->setAccessibleName(Texts::ScreenReader::Octet(name, i + 1));
}

}  // namespace ventrolis
