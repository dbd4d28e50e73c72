// The subnet list window: every subnet of a calculator's kept result, or every
// block of one length in an IPv6 network (up to 2^63 of them), one row each,
// computed from its index when a row is painted or visited.
#pragma once

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <memory>

#include "address/rows/SubnetRows.h"
#include "address/text/NumberText.h"
#include "address/value/Ip6.h"
#include "forms/Controls.h"
#include "forms/Prompts.h"
#include "listwindow/ExportRunner.h"
#include "listwindow/ListExport.h"
#include "listwindow/ListRows.h"
#include "listwindow/ListView.h"
#include "listwindow/RowStatusBar.h"

namespace ventrolis {

// The most rows that select-all selects and copy copies.
inline constexpr int ListRowLimit = 10000;

class TFormList : public QMainWindow {
  Q_OBJECT
 public:
  explicit TFormList(QWidget* parent = nullptr);
  ~TFormList() override;

  // The window the list opens beside, the first time it shows.
  void SetOpener(QWidget* opener) { opener_ = opener; }
  void ShowSubnetList(Address address, Address mask, int row);
  // The network's blocks of length bits: network.Length() <= length and
  // length - network.Length() <= 63.
  void ShowPrefixList(const Prefix6& network, int length);
  const TListRows& Rows() const { return *rows_; }
  // The cells of row i (from 0): "#", subnet address, host range, broadcast
  // address of an IPv4 list; "#", block, first and last address of an IPv6 one.
  QStringList LVData(std::int64_t i) const;
  void SelectAllRows();
  // The rows on the clipboard, and their count in the status line.
  void CopySelectedRows();
  // The address columns of the first ListRowLimit selected rows,
  // wherever they stand, in row order, tab-separated, each line ended by CR LF.
  QString SelectedRowsText() const;
  // Every row to a CSV or text file the user names, on a thread of its own.
  void ExportList();
  bool ExportRunning() const { return export_.Running(); }
  // Stops the export under way and waits for it: no file is written.
  void AbandonExport();
  // True when the program may end: no export runs, or the user chose to
  // abandon it.
  bool ConfirmQuit();
  // Selects, shows and focuses the row of an address the user types.
  void FindAddress();
  // "sous-reseaux-10.0.0.0-31.csv": the class network and the mask's prefix;
  // "sous-reseaux-2001_db8__-32-64.csv": the IPv6 network, its length and the
  // blocks'.
  QString SuggestedExportName() const;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  TListView* LV;
  TRowStatusBar* StatusBar;
  TButton* BExit;
  TButton* BClip;
  QMenu* Tools1;
  QAction *Copyselect, *Selectall2, *Exportlist1, *Findaddress1, *Exitthelist1;
  QMenu* PopupMenu1;
  QAction *Copyselect2, *Selectall1, *Exportlist2, *Findaddress2, *Exitthelist2;

  void BuildMenus();
  void ShowRows(std::shared_ptr<const TListRows> rows);
  void FitToColumns(std::vector<TListView::Column> columns);

  QWidget* client_;
  QPointer<QWidget> opener_;
  bool shownBefore_ = false;
  // Shared with an export under way, which goes on over the rows it started with.
  std::shared_ptr<const TListRows> rows_;
  std::vector<TListView::Column> columnsSet_;  // as the rows gave them, before the user widened any
  QString lastSearch_;
  TExportRunner export_;
  // What the window's handlers are bound to; see forms/Handlers.h.
  QObject handlerContext_;
};

}  // namespace ventrolis
