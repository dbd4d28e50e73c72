// The About tab: the program's picture, name, version and author, the link
// to its web site and the licence.
#pragma once

#include <QFrame>
#include <QGroupBox>
#include <QObject>
#include <QPlainTextEdit>
#include <QString>

#include "forms/Controls.h"
#include "forms/Picture.h"
#include "mainwindow/TabFrame.h"

namespace ventrolis {

class TAboutTab {
 public:
  explicit TAboutTab(const TabFrame& frame);

  // The licence, read when the program starts.
  void ShowLicense(const QString& text);

 private:
  void LabelSiteClick();

  QGroupBox* GroupBox1;
  QFrame* Panel1;
  TImage* Ico;
  TLabel *Copyright, *Version, *Label20, *LabelSite;
  QPlainTextEdit* MemoAbout;
  TButton* Button1;
  // What every handler of the tab is bound to; see forms/Handlers.h.
  QObject handlerContext_;
};

}  // namespace ventrolis
