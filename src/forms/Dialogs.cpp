/*
 * Shows a modal box and turns the button pressed into a TModalResult. MessageDlg is the single way
 * in: it hands the call to the installed handler if there is one, and otherwise to ShowMessageBox,
 * which maps kind and buttons to Qt's and maps the answer back. The handler is the only state kept
 * here, and it is shared by the whole process.
 */
#include "forms/Dialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>

#include "address/text/InputText.h"
#include "forms/Controls.h"

namespace ventrolis {

namespace {

MessageDlgHandler& Handler() {
  // Built on first use, so it is ready even if another file's static initialisation calls in.
  static MessageDlgHandler handler;
  return handler;
}

QMessageBox::Icon IconOf(TMsgDlgType kind) {
  switch (kind) {
    case TMsgDlgType::mtWarning:
      return QMessageBox::Warning;
    case TMsgDlgType::mtError:
      return QMessageBox::Critical;
    case TMsgDlgType::mtInformation:
      return QMessageBox::Information;
    case TMsgDlgType::mtConfirmation:
      return QMessageBox::Question;
  }
  return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons StandardButtonsOf(TMsgDlgButtons buttons) {
  QMessageBox::StandardButtons result;
  // The argument is a set of bits: mbCancel | mbYes | mbNo is 2 + 4 + 8 = 14 and gives three
  // buttons. Bits outside the six are ignored.
  if (buttons & mbOK) result |= QMessageBox::Ok;
  if (buttons & mbCancel) result |= QMessageBox::Cancel;
  if (buttons & mbYes) result |= QMessageBox::Yes;
  if (buttons & mbNo) result |= QMessageBox::No;
  if (buttons & mbSave) result |= QMessageBox::Save;
  if (buttons & mbDiscard) result |= QMessageBox::Discard;
  return result;
}

int ModalResultOf(int standardButton) {
  switch (standardButton) {
    case QMessageBox::Ok:
      return mrOk;
    case QMessageBox::Cancel:
      return mrCancel;
    case QMessageBox::Yes:
    // Save shares the answer of Yes, and Discard that of No, so a caller offering both pairs in
    // one box could not tell them apart.
    case QMessageBox::Save:
      return mrYes;
    case QMessageBox::No:
    case QMessageBox::Discard:
      return mrNo;
    default:
      return mrNone;
  }
}

int ShowMessageBox(const QString& text, TMsgDlgType kind, TMsgDlgButtons buttons) {
  QString shown = text;
  shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  QMessageBox box(IconOf(kind), MessageDlgTitle(kind), shown, StandardButtonsOf(buttons), QApplication::activeWindow());
  // A box shown before any window, or over the list window, has the windows' look all the same.
  box.setFont(SansSerifFont());
  // button() returns null for a button the box was not given, hence the test before each
  // relabelling.
  if (QAbstractButton* save = box.button(QMessageBox::Save)) save->setText(QStringLiteral("Enregistrer"));
  if (QAbstractButton* discard = box.button(QMessageBox::Discard))
    discard->setText(QStringLiteral("Ne pas enregistrer"));
  return ModalResultOf(box.exec());
}

}  // namespace

QString MessageDlgTitle(TMsgDlgType kind) {
  switch (kind) {
    case TMsgDlgType::mtWarning:
      return QStringLiteral("Avertissement");
    case TMsgDlgType::mtError:
      return QStringLiteral("Erreur");
    case TMsgDlgType::mtInformation:
      return QStringLiteral("Information");
    case TMsgDlgType::mtConfirmation:
      return QStringLiteral("Confirmation");
  }
  return {};
}

QString Excerpt(const QString& text) {
  // One rule for every message that quotes the user, window and command line
  // alike: the core's.
  const QByteArray utf8 = text.toUtf8();
  // The view only points into utf8, which must therefore stay alive until SafeInput returns.
  return QString::fromStdString(SafeInput(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size()))));
}

int MessageDlg(const QString& text, TMsgDlgType kind, TMsgDlgButtons buttons) {
  // The handler's result goes back as it is, without passing through ModalResultOf, so a handler
  // must answer with TModalResult values.
  if (Handler()) return Handler()(text, kind, buttons);
  return ShowMessageBox(text, kind, buttons);
}

void SetMessageDlgHandler(MessageDlgHandler handler) { Handler() = std::move(handler); }

}  // namespace ventrolis
