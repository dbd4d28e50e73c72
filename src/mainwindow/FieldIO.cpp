/*
 * Moves texts between rows of four fields and plain strings, one index at a time, so that field i
 * and text i stay paired.
 */
#include "mainwindow/FieldIO.h"

#include "forms/Dialogs.h"

namespace ventrolis {

OctetTexts ReadTexts(const OctetFields& fields) {
  OctetTexts texts;
  for (std::size_t i = 0; i < fields.size(); ++i) texts[i] = Str(fields[i]->Text());
  return texts;
}

void CopyTexts(const OctetFields& from, const OctetFields& to) {
  for (std::size_t i = 0; i < from.size(); ++i) to[i]->SetText(from[i]->Text());
}

// An octet without a repair keeps what was typed.
void WriteRepairs(const OctetFields& fields, const FieldRepairs& repairs) {
  for (std::size_t i = 0; i < fields.size(); ++i)
    if (repairs[i]) fields[i]->SetText(QStr(*repairs[i]));
}

void CopyRowAsOne(QObject& context, const std::array<TEdit*, 4>& row, const std::function<QString()>& text) {
  for (TEdit* field : row) field->OnCopyRow = {context, text};
}

void Warn(const QString& text, QWidget* field) {
  MessageDlg(text, TMsgDlgType::mtWarning, mbOK);
  // Comes after the box, which would otherwise take the focus away again.
  FocusControl(field);
}

}  // namespace ventrolis
