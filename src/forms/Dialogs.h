// Modal message boxes with the French titles and icons of their kinds. Tests
// replace the display with a recorder so that no box ever blocks them.
#pragma once

#include <QString>
#include <functional>

namespace ventrolis {

enum class TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation };

// « Enregistrer » and « Ne pas enregistrer » answer as Yes and No do.
enum TMsgDlgButton : unsigned { mbOK = 1, mbCancel = 2, mbYes = 4, mbNo = 8, mbSave = 16, mbDiscard = 32 };
using TMsgDlgButtons = unsigned;

enum TModalResult : int { mrNone = 0, mrOk = 1, mrCancel = 2, mrYes = 6, mrNo = 7 };

QString MessageDlgTitle(TMsgDlgType kind);

// What a message quotes of a user's text: at most 40 characters, then "…",
// so that a pasted page does not stretch the box past the screen, and its
// control characters written out as \xNN.
QString Excerpt(const QString& text);

// Shows text ("\r" as a line break) and returns the button pressed.
int MessageDlg(const QString& text, TMsgDlgType kind, TMsgDlgButtons buttons);

// Replaces how boxes are shown; an empty function restores the real boxes.
using MessageDlgHandler = std::function<int(const QString& text, TMsgDlgType kind, TMsgDlgButtons buttons)>;
void SetMessageDlgHandler(MessageDlgHandler handler);

}  // namespace ventrolis
