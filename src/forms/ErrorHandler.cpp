/*
 * Runs a handler and shows the what() text of a std::exception, read as UTF-8, in an error box.
 */
#include "forms/ErrorHandler.h"

#include <QString>
#include <exception>

#include "forms/Dialogs.h"

namespace ventrolis {

void RunHandler(const std::function<void()>& handler) {
  try {
    handler();
  } catch (const std::exception& e) {
    MessageDlg(QString::fromUtf8(e.what()), TMsgDlgType::mtError, mbOK);
  }
}

}  // namespace ventrolis
