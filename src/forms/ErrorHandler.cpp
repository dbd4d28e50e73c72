#include "ErrorHandler.h"

#include <QString>
#include <exception>

#include "Dialogs.h"
#include "UnitGlobal.h"

void RunHandler(const std::function<void()>& handler) {
  try {
    handler();
  } catch (const Exception& e) {
    MessageDlg(QString::fromStdString(e.Message()), TMsgDlgType::mtError, mbOK);
  } catch (const std::exception& e) {
    MessageDlg(QString::fromUtf8(e.what()), TMsgDlgType::mtError, mbOK);
  }
}
