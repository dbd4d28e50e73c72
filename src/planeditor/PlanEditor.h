// « Éditeur de plan »: one window a document. The tree table of its blocks
// with their free space, values edited in place, the operations by menu,
// pop-up menu and keys, each one undoable step, the address map of the
// selected block, and the file: saved through a temporary file, asked about
// before any change is lost.
#pragma once

#include <QDateTime>
#include <QMainWindow>
#include <QMenu>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "address/plandoc/Operations.h"
#include "planeditor/History.h"

class QAction;
class QLabel;

namespace ventrolis {

class TAddressMap;
class TBlockModel;
class TBlockView;

class TPlanEditor : public QMainWindow {
  Q_OBJECT
 public:
  // path is the document's file, empty for none; an unsaved document (a plan
  // window's result) counts as changed from the start.
  TPlanEditor(plandoc::Document document, const QString& path, bool unsaved, QWidget* parent);
  ~TPlanEditor() override;

  const plandoc::Document& Document() const { return history_.Document(); }
  const QString& Path() const { return path_; }
  bool Modified() const { return history_.Modified(); }
  TBlockView* View() const { return view_; }
  TBlockModel* Model() const { return model_.get(); }
  TAddressMap* Map() const { return map_; }
  QString StatusText() const;

  // Asks whether to save the changes, if any: false when the user keeps the
  // window (Annuler, or a save that failed).
  bool ConfirmClose();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void BuildMenus();
  void FitColumns();
  void WidenForRows(const QModelIndex& parent);
  QAction* AddAction(QMenu* menu, const char* name, const QString& caption, const QList<QKeySequence>& keys,
                     void (TPlanEditor::*handler)());
  void ShowRecentFiles(QMenu* menu);
  void UpdateTitle();
  void UpdateActions();
  void Tell(const QString& text);
  void BackFromQuestion();

  // The files.
  void NewPlan();
  void OpenPlan();
  void Save();
  void SaveAs();
  bool SaveTo(const QString& path);
  bool ConfirmReplaceChanged();
  void RememberFileState();
  void ExportCsv();
  void ExportPdf();
  void Print();

  // The operations.
  void Undo();
  void Redo();
  void Copy();
  void Allocate();
  void SplitBlocks();
  void JoinBlocks();
  void RemoveBlocks();
  void AddNetwork();
  void Find();
  bool EditValue(const plandoc::Net& block, plandoc::Field field, const std::string& text);
  // Each planned on the document the last one left; all of them one step,
  // or none when one is refused (its reason in the status line).
  using TPlanner = std::function<plandoc::Planned(const plandoc::Document&)>;
  // show: the rows made selected and opened; an edit typed in a cell leaves
  // the cell where it is.
  bool Perform(const std::vector<TPlanner>& plans, bool show = true);
  bool Perform(const TPlanner& plan, bool show = true);
  void AfterChange(const std::vector<plandoc::Net>& shown, const std::optional<plandoc::Net>& container);

  // The selection.
  std::vector<plandoc::Net> SelectedNets(bool blocksOnly) const;
  std::optional<plandoc::Net> CurrentNet() const;
  void Select(const plandoc::Net& net);
  void ShowMapOfCurrent();

  TDocumentHistory history_;
  QString path_;
  // The file as it was when read or written: a change on disk is asked about.
  std::optional<QDateTime> fileTime_;
  qint64 fileSize_ = -1;
  std::unique_ptr<TBlockModel> model_;
  TBlockView* view_;
  TAddressMap* map_;
  QMenu* popup_;
  QAction *undo_, *redo_;
  // Rows expanded under the list a patch changes, opened again after it.
  std::vector<plandoc::Net> expanded_;
  QObject handlerContext_;
};

// One editor window a document, each a window of the program's own.
// A file already open comes forward; a file with faults is told and opens
// nothing. The editor is placed beside opener.
TPlanEditor* OpenPlanFile(const QString& path, QWidget* opener);
TPlanEditor* OpenNewPlan(QWidget* opener);
// A document made elsewhere (a plan's result), not saved yet.
TPlanEditor* OpenUnsavedPlan(plandoc::Document document, QWidget* opener);
// Every editor asked in turn: false when one of them is kept.
bool ConfirmQuitEditors();
std::vector<TPlanEditor*> PlanEditors();

// The window takes `.vplan` files dropped on it and opens each in an editor.
void AcceptPlanDrops(QWidget* window);

}  // namespace ventrolis
