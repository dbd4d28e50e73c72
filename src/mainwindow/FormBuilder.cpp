#include "FormBuilder.h"

#include <QPalette>

namespace {

template <class T>
T* Named(T* control, const char* name) {
  control->setObjectName(QString::fromLatin1(name));
  return control;
}

}  // namespace

void SetTextColor(QWidget* control, QColor color) {
  QPalette pal = control->palette();
  pal.setColor(QPalette::Text, color);
  pal.setColor(QPalette::WindowText, color);
  pal.setColor(QPalette::ButtonText, color);
  control->setPalette(pal);
}

QGroupBox* MakeGroup(QWidget* parent, const char* name, const QString& caption, QRect geometry) {
  auto* group = Named(new QGroupBox(caption, parent), name);
  group->setGeometry(geometry);
  return group;
}

TLabel* MakeLabel(QWidget* parent, const char* name, const QString& caption, int left, int top) {
  auto* label = Named(new TLabel(caption, parent), name);
  label->move(left, top);
  label->adjustSize();
  return label;
}

TMaskEdit* MakeEntry(QWidget* parent, const char* name, EditMask mask, const QString& text, const QString& hint,
                     QRect geometry) {
  auto* field = Named(new TMaskEdit(mask, parent), name);
  field->setGeometry(geometry);
  field->setFont(CourierFont(13, true));
  SetTextColor(field, Navy);
  field->SetText(text);
  SetHint(field, hint);
  return field;
}

TEdit* MakeResult(QWidget* parent, const char* name, QRect geometry, const QString& hint) {
  auto* field = Named(new TEdit(parent), name);
  field->setGeometry(geometry);
  field->setFont(CourierFont(13, true));
  SetTextColor(field, Maroon);
  SetHint(field, hint);
  return field;
}

TRadioButton* MakeRadio(QWidget* parent, const char* name, const QString& caption, const QString& hint,
                        QRect geometry) {
  auto* radio = Named(new TRadioButton(caption, parent), name);
  radio->setGeometry(geometry);
  SetHint(radio, hint);
  return radio;
}

TButton* MakeButton(QWidget* parent, const char* name, const QString& caption, const QString& hint, QRect geometry,
                    bool visible) {
  auto* button = Named(new TButton(caption, parent), name);
  button->setGeometry(geometry);
  SetHint(button, hint);
  if (!visible) button->hide();
  return button;
}

TComboBox* MakeCombo(QWidget* parent, const char* name, const QString& text, const QString& hint, QRect geometry) {
  auto* combo = Named(new TComboBox(parent), name);
  combo->setGeometry(geometry);
  combo->SetText(text);
  SetHint(combo, hint);
  return combo;
}
