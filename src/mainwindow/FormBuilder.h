// Creating the controls of the form: name, parent, place and look in one call.
#pragma once

#include <QGroupBox>
#include <QRect>
#include <QString>

#include "Controls.h"
#include "MaskEdit.h"

QGroupBox* MakeGroup(QWidget* parent, const char* name, const QString& caption, QRect geometry);
TLabel* MakeLabel(QWidget* parent, const char* name, const QString& caption, int left, int top);
// An entry field: Courier New bold, navy.
TMaskEdit* MakeEntry(QWidget* parent, const char* name, EditMask mask, const QString& text, const QString& hint,
                     QRect geometry);
// A read-only result field: Courier New bold, maroon.
TEdit* MakeResult(QWidget* parent, const char* name, QRect geometry, const QString& hint = {});
TRadioButton* MakeRadio(QWidget* parent, const char* name, const QString& caption, const QString& hint, QRect geometry);
TButton* MakeButton(QWidget* parent, const char* name, const QString& caption, const QString& hint, QRect geometry,
                    bool visible = true);
TComboBox* MakeCombo(QWidget* parent, const char* name, const QString& text, const QString& hint, QRect geometry);
void SetTextColor(QWidget* control, QColor color);

inline const QColor Navy(0, 0, 128);
inline const QColor Maroon(128, 0, 0);
