// One window kind for the tables of results (the address plan, the exact
// summary of a list): a view that draws its rows from the table, a summary
// line under it, copy, select all and a CSV export on a thread of its own,
// the row count in the status line. Resizable and not modal; closing, Escape
// or Ctrl+W hides it.
#pragma once

#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

#include "forms/Prompts.h"
#include "listwindow/ExportRunner.h"
#include "listwindow/ListView.h"
#include "listwindow/RowStatusBar.h"
#include "resultwindow/ResultTable.h"
#include "resultwindow/TableExport.h"

namespace ventrolis {

class TResultWindow : public QMainWindow {
  Q_OBJECT
 public:
  // exportItem: the caption of the export in the menus, « Exporter le plan… ».
  TResultWindow(const QString& objectName, const QString& exportItem, const QString& exportTitle,
                QWidget* parent = nullptr);
  ~TResultWindow() override;

  // Fills the view from table and brings the window forward, beside the
  // window that opened it the first time it shows.
  void ShowTable(const QString& title, std::shared_ptr<const TResultTable> table, const QString& summary,
                 const QString& suggestedFileName);
  const TResultTable* Table() const { return table_.get(); }
  TListView* View() const { return view_; }
  QString SummaryText() const { return summary_->text(); }
  TRowStatusBar* StatusLine() const { return statusBar_; }

  // A row's cells as the view draws them, counts the French way.
  QStringList RowTexts(int row) const;
  void SelectAllRows();
  // The header, then the selected rows in row order, tab-separated, each
  // line ended by CR LF.
  QString SelectedRowsText() const;
  void CopySelectedRows();
  void ExportTable();
  bool ExportRunning() const { return export_.Running(); }
  // True when the program may end: no export runs, or the user chose to
  // abandon it (no file is then written).
  bool ConfirmQuit();
  // One more item of the menu and the pop-up menu, before « Fermer ».
  void AddMenuItem(const char* name, const QString& caption, const std::function<void()>& handler);

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void BuildMenus(const QString& exportItem);
  void FitColumns();
  void FitWidth();

  TListView* view_;
  QLabel* summary_;
  TRowStatusBar* statusBar_;
  QMenu* menu_;
  QMenu* popup_;
  std::shared_ptr<const TResultTable> table_;
  QString suggestedFileName_;
  bool shownBefore_ = false;
  TExportRunner export_;
};

}  // namespace ventrolis
