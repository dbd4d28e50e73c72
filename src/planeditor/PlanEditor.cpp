/*
 * Runs the plan editor's window: a table of blocks above a map of the current one, with the
 * commands on files, printing and blocks. A command builds planners, functions that make a patch
 * from the document as it stands, and Perform applies them through the history as one step. Edits,
 * undo and redo all change the document through that history, whose two callbacks let the model
 * take its rows out and in around each patch. The functions at the end open editors and find them
 * again through one shared registry.
 */
#include "planeditor/PlanEditor.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QHeaderView>
#include <QMenuBar>
#include <QMimeData>
#include <QPdfWriter>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QScopeGuard>
#include <QSplitter>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <bit>
#include <cerrno>

#include "address/plandoc/Reader.h"
#include "address/plandoc/Writer.h"
#include "cli/FileWrite.h"
#include "forms/Accessible.h"
#include "forms/Controls.h"
#include "forms/Dialogs.h"
#include "forms/ErrorHandler.h"
#include "forms/FrenchNumbers.h"
#include "forms/Prompts.h"
#include "forms/Settings.h"
#include "forms/WaitCursor.h"
#include "planeditor/AddressMap.h"
#include "planeditor/BlockModel.h"
#include "planeditor/BlockView.h"
#include "planeditor/EditorDialogs.h"
#include "planeditor/EditorOutputs.h"
#include "planeditor/EditorTexts.h"

namespace ventrolis {

namespace {

namespace T = Texts::PlanEditor;
using plandoc::Net;

const QString RecentKey = QStringLiteral("editeur/fichiers-recents");
constexpr int RecentLimit = 8;
// Faults of a file shown in its box at most; the rest counted.
constexpr std::size_t ShownFaults = 10;

QString Q(const std::string& text) { return QString::fromStdString(text); }
QString NetQ(const Net& net) { return Q(plandoc::NetText(net)); }

// Editors delete themselves when closed, which turns their QPointer here to null. Whoever walks
// the list must therefore skip null entries; ShowEditor clears them out when it adds a new one.
std::vector<QPointer<TPlanEditor>>& Registry() {
  static std::vector<QPointer<TPlanEditor>> editors;
  return editors;
}

QString SamePath(const QString& path) {
  // canonicalFilePath follows links and gives one spelling for a file, but returns an empty text
  // for a missing one. The absolute path serves there, or two missing files would compare as
  // equal.
  const QFileInfo info(path);
  return info.exists() ? info.canonicalFilePath() : info.absoluteFilePath();
}

void AddRecent(const QString& path) {
  QSettings settings = ProgramSettings();
  QStringList recent = settings.value(RecentKey).toStringList();
  // Removing before prepending keeps a path in the list once and moves it to the top. A ninth path
  // makes the list nine long, and the oldest is dropped. Callers pass the path through SamePath so
  // that two spellings don't make two entries.
  recent.removeAll(path);
  recent.prepend(path);
  while (recent.size() > RecentLimit) recent.removeLast();
  settings.setValue(RecentKey, recent);
}

// The window editors belong to: the program's first, whatever opened them, so
// that closing one editor never takes another with it.
QWidget* OwnerOf(QWidget* opener) {
  // Climbs from window to parent window until one has no parent. An editor opened from another
  // editor thus gets the same owner as the first, and without an opener it gets none.
  QWidget* owner = opener ? opener->window() : nullptr;
  while (owner && owner->parentWidget()) owner = owner->parentWidget()->window();
  return owner;
}

TPlanEditor* ShowEditor(TPlanEditor* editor, QWidget* opener) {
  std::erase_if(Registry(), [](const QPointer<TPlanEditor>& e) { return e.isNull(); });
  Registry().emplace_back(editor);
  PlaceBeside(editor, opener ? opener->window() : nullptr);
  editor->show();
  // A zero timer runs once control is back in the event loop, after the menu, drop or dialog that
  // opened the editor has finished with the focus. The editor as context cancels the call if it is
  // deleted before then.
  QTimer::singleShot(0, editor, [editor] {
    editor->raise();
    // A window of the active one counts as active already: activateWindow
    // would leave the keys to its opener.
    if (QWindow* window = editor->windowHandle()) window->requestActivate();
    editor->View()->setFocus();
  });
  return editor;
}

// « plan.vplan : ligne 12, reseaux[0]... : RAISON », the first few, French.
QString FaultsText(const plandoc::ReadOutcome& outcome, const QString& path) {
  // Warnings are neither shown nor counted. With 13 faults in the list, ten make a line, the loop
  // stops at the eleventh, and the last line tells of 3 others plus whatever outcome.more holds.
  const std::string name = QFileInfo(path).fileName().toStdString();
  QStringList lines;
  std::size_t shown = 0;
  for (const plandoc::Fault& fault : outcome.shown) {
    if (fault.warning) continue;
    if (shown++ == ShownFaults) break;
    lines << FrenchText(fault.Message(name));
  }
  // Counted again over the full list, because the loop above stops early and its counter can't
  // tell how many were left.
  const std::size_t faults = static_cast<std::size_t>(
      std::count_if(outcome.shown.begin(), outcome.shown.end(), [](const plandoc::Fault& f) { return !f.warning; }));
  const std::size_t more = outcome.more + (faults > ShownFaults ? faults - ShownFaults : 0);
  if (more > 0) lines << FrenchText("… et " + std::to_string(more) + " autres");
  return lines.join(QLatin1Char('\r'));
}

std::optional<plandoc::Document> ReadPlanFile(const QString& path) {
  auto bytes = cli::ReadWholeFile(path.toStdString(), plandoc::MaxFileBytes);
  if (const auto* failure = std::get_if<cli::FileError>(&bytes)) {
    // A file over the limit gets the plan format's own reason instead of the system's. The size
    // passed, one byte over, is there just to obtain that fault; the file's real size isn't known
    // here.
    const std::string reason = failure->error == EFBIG ? plandoc::SizeFault(plandoc::MaxFileBytes + 1)->reason
                                                       : cli::FileErrorText(failure->error);
    MessageDlg(T::OpenFailed(path, FrenchText(reason)), TMsgDlgType::mtError, mbOK);
    return std::nullopt;
  }
  plandoc::ReadOutcome outcome = plandoc::ReadDocument(std::get<std::string>(bytes));
  if (outcome.HasFault()) {
    MessageDlg(T::FileFaults(FaultsText(outcome, path)), TMsgDlgType::mtWarning, mbOK);
    return std::nullopt;
  }
  return std::move(outcome.document);
}

// « /24 » a length, « 16 » a count of blocks (a power of two), « » the
// default length.
struct SplitAnswer {
  // False when the text can't be understood. True with no length means the text was empty, and
  // SplitPatch is then handed no length at all.
  bool read = false;
  std::optional<int> length;
};

SplitAnswer SplitLength(const QString& text, const Net& net) {
  const QString typed = text.trimmed();
  if (typed.isEmpty()) return {true, std::nullopt};
  bool ok = false;
  if (typed.startsWith(QLatin1Char('/'))) {
    // On "/x" the conversion fails: length is 0 but read is false, so the caller never uses it.
    // The range isn't checked here; the planner gets the figure as typed.
    const int length = typed.mid(1).toInt(&ok);
    return {ok, length};
  }
  const qulonglong count = typed.toULongLong(&ok);
  // A count must be a power of two, which has a single bit set, and at least 2, since 1 would
  // split nothing. For a /24, 16 has four trailing zero bits and gives 24 + 4 = /28; 12 has two
  // bits set and is refused.
  if (!ok || count < 2 || !std::has_single_bit(count)) return {};
  return {true, net.length + std::countr_zero(count)};
}

// Selected nets without those inside another selected one.
std::vector<Net> Outermost(std::vector<Net> nets) {
  std::sort(nets.begin(), nets.end());
  std::vector<Net> outer;
  for (const Net& net : nets)
    if (outer.empty() || !outer.back().Holds(net)) outer.push_back(net);
  return outer;
}

QString BaseName(const QString& path) {
  // Only the last suffix goes: "siege.v2.vplan" gives "siege.v2", to which the exports add their
  // own.
  return path.isEmpty() ? QStringLiteral("plan") : QFileInfo(path).completeBaseName();
}

QString NetsText(const std::vector<Net>& nets) {
  QStringList texts;
  for (const Net& net : nets) texts << NetQ(net);
  return texts.join(QStringLiteral(", "));
}

// Gives a window the drop of plan files from outside, as an event filter, so that the window's
// class needs no code for it. What carries no plan passes on to the window's own handling.
class TPlanDrops : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::DragEnter && event->type() != QEvent::Drop)
      return QObject::eventFilter(watched, event);
    // The cast holds for both kinds of event, as QDragEnterEvent derives from QDropEvent.
    auto* drop = static_cast<QDropEvent*>(event);
    const QStringList paths = PlanPaths(drop->mimeData());
    if (paths.isEmpty()) return QObject::eventFilter(watched, event);
    // Accepting the entry is what makes Qt send the drop later, so this is done for both events
    // while the files are opened on the drop alone.
    drop->acceptProposedAction();
    if (event->type() == QEvent::Drop) {
      auto* window = qobject_cast<QWidget*>(watched);
      RunHandler([&] {
        for (const QString& path : paths) OpenPlanFile(path, window);
      });
    }
    return true;
  }

 private:
  // Keeps local files ending in ".vplan", in lower case as the test is case-sensitive. Other files
  // dropped along with them are passed over.
  static QStringList PlanPaths(const QMimeData* data) {
    QStringList paths;
    for (const QUrl& url : data->urls())
      if (url.isLocalFile() && url.toLocalFile().endsWith(QStringLiteral(".vplan"))) paths << url.toLocalFile();
    return paths;
  }
};

}  // namespace

// The order of the steps matters. The model needs the history's document, the menus need view_,
// and the selection signals must be connected after setModel, which gives the view a new selection
// model.
TPlanEditor::TPlanEditor(plandoc::Document document, const QString& path, bool unsaved, QWidget* parent)
    : QMainWindow(parent), history_(std::move(document)), path_(path) {
  setObjectName(QStringLiteral("PlanEditor"));
  setWindowFlag(Qt::Window);
  // The window owns itself: closing it deletes it, and the registry's pointer turns null.
  setAttribute(Qt::WA_DeleteOnClose);
  // Closing the last editor must not end the program, which Qt would otherwise count as its last
  // window.
  setAttribute(Qt::WA_QuitOnClose, false);
  if (unsaved) history_.MarkUnsaved();
  InstallAddressMapReading();

  model_ = std::make_unique<TBlockModel>(history_.Document());
  model_->OnEdit = [this](const Net& net, plandoc::Field field, const std::string& text) {
    return EditValue(net, field, text);
  };
  history_.OnBeforePatch = [this](const plandoc::Patch& patch) {
    // Open rows are noted by their network, since a model index doesn't survive the removal of its
    // row. BeginChange comes last because the rows must still be there to be asked.
    expanded_.clear();
    model_->ForEachMadeRow(model_->IndexOfPath(patch.parent), [this](const QModelIndex& index) {
      if (view_->isExpanded(index)) expanded_.push_back(model_->NetAt(index));
    });
    model_->BeginChange(patch);
  };
  history_.OnAfterPatch = [this](const plandoc::Patch&) {
    model_->EndChange();
    // The exchange empties the list before the walk, leaving nothing for the next patch. A network
    // that the patch took away gives an invalid index and is skipped.
    for (const Net& net : std::exchange(expanded_, {}))
      if (const QModelIndex index = model_->IndexOf(net); index.isValid()) view_->expand(index);
  };

  auto* splitter = new QSplitter(Qt::Vertical, this);
  splitter->setObjectName(QStringLiteral("Splitter"));
  view_ = new TBlockView(splitter);
  view_->setModel(model_.get());
  view_->setAccessibleName(T::Untitled);
  view_->header()->setStretchLastSection(true);
  map_ = new TAddressMap(splitter);
  map_->OnPick = [this](const Net& net) { Select(net); };
  splitter->addWidget(view_);
  splitter->addWidget(map_);
  // The table takes the height gained when the window grows; the map keeps its own.
  splitter->setStretchFactor(0, 1);
  splitter->setStretchFactor(1, 0);
  setCentralWidget(splitter);
  statusBar()->setObjectName(QStringLiteral("StatusBar"));

  BuildMenus();
  // A refusal's reason is about the row it came from.
  connect(view_->selectionModel(), &QItemSelectionModel::currentRowChanged, &handlerContext_,
          [this] { statusBar()->clearMessage(); });
  // This signal also covers a move within the row, unlike the one above, and comes after the
  // selection of another block by mouse, keys or code. With handlerContext_ as receiver, these
  // connections end when it is destroyed.
  connect(view_->selectionModel(), &QItemSelectionModel::currentChanged, &handlerContext_,
          [this] { RunHandler([this] { ShowMapOfCurrent(); }); });
  connect(view_, &QTreeView::expanded, &handlerContext_, [this](const QModelIndex& index) { WidenForRows(index); });
  // Taken at opening, so that the first save can already tell whether another program wrote the
  // file meanwhile.
  RememberFileState();
  UpdateTitle();
  UpdateActions();
  AcceptPlanDrops(this);
  // An empty plan has no first row. Otherwise the first root is opened before FitColumns, so that
  // its children count in the widths.
  if (const QModelIndex first = model_->index(0, 0); first.isValid()) {
    view_->expand(first);
    view_->setCurrentIndex(first);
  }
  FitColumns();
  resize(std::max(view_->header()->length() + 4 * view_->fontMetrics().averageCharWidth(),
                  80 * view_->fontMetrics().averageCharWidth()),
         view_->fontMetrics().height() * 36);
}

// The prefixes of rows opened deeper need more room than the first ones:
// the column grows for them (a few hundred measured, never shrinking).
void TPlanEditor::WidenForRows(const QModelIndex& parent) {
  constexpr int Measured = 256;
  // Counts the levels of indentation before the children's text: one, plus one for the parent and
  // each row above it. Below a root that is 2, so with an indentation of 20, a widest text of 100
  // and characters of 7, the column needs 40 + 100 + 14 = 154.
  int depth = 1;
  for (QModelIndex up = parent; up.isValid(); up = up.parent()) ++depth;
  const QFontMetrics metrics = view_->fontMetrics();
  int widest = 0;
  for (int row = 0; row < std::min(model_->rowCount(parent), Measured); ++row)
    widest = std::max(widest, metrics.horizontalAdvance(model_->index(row, 0, parent).data().toString()));
  const int needed = depth * view_->indentation() + widest + 2 * metrics.averageCharWidth();
  if (needed > view_->columnWidth(TBlockModel::NetworkColumn))
    view_->setColumnWidth(TBlockModel::NetworkColumn, needed);
}

// Each column as wide as its caption and the rows first shown; the counts as
// wide as the largest root's, which its blocks never pass; the free texts
// (ranges, notes) within a reasonable width.
void TPlanEditor::FitColumns() {
  const QFontMetrics metrics = view_->fontMetrics();
  const int margin =
      2 * view_->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, view_) + metrics.averageCharWidth();
  for (int column = 0; column < TBlockModel::ColumnCount; ++column) {
    // Qt measures the contents here; the lines below only add to that width, until the cap on free
    // texts. The cap comes last and so wins over both contents and caption.
    view_->resizeColumnToContents(column);
    const int caption = metrics.horizontalAdvance(model_->headerData(column, Qt::Horizontal).toString()) + margin;
    int width = std::max(view_->columnWidth(column) + metrics.averageCharWidth(), caption);
    if (column == TBlockModel::AddressesColumn)
      for (const plandoc::Block& root : Document().roots)
        width = std::max(width, metrics.horizontalAdvance(
                                    model_->data(model_->IndexOf(root.net).siblingAtColumn(column)).toString()) +
                                    margin);
    if (column == TBlockModel::DhcpColumn || column == TBlockModel::NoteColumn)
      width = std::min(width, metrics.averageCharWidth() * 36);
    view_->setColumnWidth(column, width);
  }
}

// Members are destroyed before QMainWindow deletes its child widgets, so without this the view
// would still point at a model already gone.
TPlanEditor::~TPlanEditor() {
  // The view lets go of the model before it goes.
  view_->setModel(nullptr);
}

// The handler is a member function run inside RunHandler, like the other slots here. The name
// becomes the object name, by which the action can be found whatever its caption.
QAction* TPlanEditor::AddAction(QMenu* menu, const char* name, const QString& caption, const QList<QKeySequence>& keys,
                                void (TPlanEditor::*handler)()) {
  QAction* action = menu->addAction(caption);
  action->setObjectName(QString::fromLatin1(name));
  action->setShortcuts(keys);
  // The table's own keys (an edit's Delete, Ctrl+C) come first while a cell is edited.
  action->setShortcutContext(Qt::WindowShortcut);
  connect(action, &QAction::triggered, &handlerContext_,
          [this, handler] { RunHandler([this, handler] { (this->*handler)(); }); });
  return action;
}

void TPlanEditor::BuildMenus() {
  QMenu* file = menuBar()->addMenu(T::FileMenu);
  file->setObjectName(QStringLiteral("FileMenu"));
  AddAction(file, "New", T::NewItem, {QKeySequence::New}, &TPlanEditor::NewPlan);
  AddAction(file, "Open", T::OpenItem, {QKeySequence::Open}, &TPlanEditor::OpenPlan);
  QMenu* recent = file->addMenu(T::RecentMenu);
  recent->setObjectName(QStringLiteral("RecentMenu"));
  // Filled again at each opening, because another editor may have added files since. The call
  // after it gives the menu its first contents.
  connect(recent, &QMenu::aboutToShow, &handlerContext_, [this, recent] { ShowRecentFiles(recent); });
  ShowRecentFiles(recent);
  file->addSeparator();
  AddAction(file, "Save", T::SaveItem, {QKeySequence(Qt::CTRL | Qt::Key_S)}, &TPlanEditor::Save);
  AddAction(file, "SaveAs", T::SaveAsItem, {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)}, &TPlanEditor::SaveAs);
  file->addSeparator();
  AddAction(file, "ExportCsv", T::ExportCsvItem, {}, &TPlanEditor::ExportCsv);
  AddAction(file, "ExportPdf", T::ExportPdfItem, {}, &TPlanEditor::ExportPdf);
  AddAction(file, "Print", T::PrintItem, {QKeySequence(Qt::CTRL | Qt::Key_P)}, &TPlanEditor::Print);
  file->addSeparator();
  QAction* close = file->addAction(T::CloseItem);
  close->setObjectName(QStringLiteral("Close"));
  // Escape closes the window as well; closeEvent still asks about unsaved changes.
  close->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_W), QKeySequence(Qt::Key_Escape)});
  // Connected straight to close, without RunHandler, as closeEvent wraps its own question in it.
  connect(close, &QAction::triggered, this, &QWidget::close);

  QMenu* edit = menuBar()->addMenu(T::EditMenu);
  edit->setObjectName(QStringLiteral("EditMenu"));
  popup_ = new QMenu(this);
  popup_->setObjectName(QStringLiteral("PopupMenu"));
  undo_ = AddAction(edit, "Undo", T::UndoItem, {QKeySequence(Qt::CTRL | Qt::Key_Z)}, &TPlanEditor::Undo);
  redo_ = AddAction(edit, "Redo", T::RedoItem, {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)}, &TPlanEditor::Redo);
  edit->addSeparator();
  // One table feeds both the Edit menu and the pop-up, so an operation added here appears in both.
  // The captions are held by reference, which is sound because they are globals of the texts
  // header.
  const struct {
    const char* name;
    const QString& caption;
    QList<QKeySequence> keys;
    void (TPlanEditor::*handler)();
  } items[] = {
      {"Copy", T::CopyItem, {QKeySequence(Qt::CTRL | Qt::Key_C)}, &TPlanEditor::Copy},
      {"Allocate", T::AllocateItem, {QKeySequence(Qt::CTRL | Qt::Key_L)}, &TPlanEditor::Allocate},
      {"Split", T::SplitItem, {QKeySequence(Qt::CTRL | Qt::Key_D)}, &TPlanEditor::SplitBlocks},
      {"Join", T::JoinItem, {QKeySequence(Qt::CTRL | Qt::Key_J)}, &TPlanEditor::JoinBlocks},
      {"Remove", T::RemoveItem, {QKeySequence(Qt::Key_Delete)}, &TPlanEditor::RemoveBlocks},
      {"AddRoot", T::AddRootItem, {QKeySequence(Qt::CTRL | Qt::Key_R)}, &TPlanEditor::AddNetwork},
      {"Find", T::FindItem, {QKeySequence(Qt::CTRL | Qt::Key_F)}, &TPlanEditor::Find},
  };
  for (const auto& item : items) {
    AddAction(edit, item.name, item.caption, item.keys, item.handler);
    // The pop-up menu's items show the keys but leave them to the menu bar's.
    QAction* shown = AddAction(popup_, (std::string(item.name) + "2").c_str(), item.caption, {}, item.handler);
    // Qt shows what follows a tab in the shortcut column without binding any key. Binding the same
    // key twice in one window would make it ambiguous, and neither action would run.
    if (!item.keys.isEmpty())
      shown->setText(item.caption + QLatin1Char('\t') + item.keys.front().toString(QKeySequence::NativeText));
  }
  view_->setContextMenuPolicy(Qt::CustomContextMenu);
  // For a scroll area the signal gives the point in the viewport's coordinates, below the header,
  // so it is mapped through the viewport and not the view.
  connect(view_, &QWidget::customContextMenuRequested, &handlerContext_,
          [this](const QPoint& at) { popup_->popup(view_->viewport()->mapToGlobal(at)); });
}

void TPlanEditor::ShowRecentFiles(QMenu* menu) {
  menu->clear();
  const QStringList recent = ProgramSettings().value(RecentKey).toStringList();
  for (const QString& path : recent) {
    QAction* action = menu->addAction(path);
    // The path is captured by value because the action outlives the list read from the settings.
    connect(action, &QAction::triggered, &handlerContext_,
            [this, path] { RunHandler([this, path] { OpenPlanFile(path, this); }); });
  }
  if (recent.isEmpty()) menu->addAction(T::NoRecent)->setEnabled(false);
}

QString TPlanEditor::StatusText() const { return statusBar()->currentMessage(); }

// The keys come back to the table once a question of the editor is answered,
// even where no window manager gives them back.
void TPlanEditor::BackFromQuestion() {
  if (QWindow* window = windowHandle()) window->requestActivate();
  view_->setFocus();
}

void TPlanEditor::Tell(const QString& text) {
  // The selection's row change clears this message, so callers that also move the selection must
  // call Tell last.
  statusBar()->showMessage(text);
  Announce(view_, text);
}

void TPlanEditor::UpdateTitle() {
  const QString name = path_.isEmpty() ? T::Untitled : QFileInfo(path_).fileName();
  setWindowTitle(T::Title(name, Modified()));
  view_->setAccessibleName(windowTitle());
}

void TPlanEditor::UpdateActions() {
  undo_->setEnabled(history_.CanUndo());
  redo_->setEnabled(history_.CanRedo());
}

// ---- the files

void TPlanEditor::RememberFileState() {
  const QFileInfo info(path_);
  // With no file to compare to, the time is left empty, which ConfirmReplaceChanged takes as
  // nothing to ask.
  if (path_.isEmpty() || !info.exists()) {
    fileTime_.reset();
    fileSize_ = -1;
    return;
  }
  fileTime_ = info.lastModified();
  fileSize_ = info.size();
}

bool TPlanEditor::ConfirmReplaceChanged() {
  if (!fileTime_) return true;
  const QFileInfo info(path_);
  // Time and size are both compared, since two writes close together may bear the same time. A
  // file deleted since counts as changed too, and the user is asked.
  if (info.exists() && info.lastModified() == *fileTime_ && info.size() == fileSize_) return true;
  const bool replace = MessageDlg(T::ChangedOnDisk(path_), TMsgDlgType::mtConfirmation, mbYes | mbNo) == mrYes;
  BackFromQuestion();
  return replace;
}

void TPlanEditor::NewPlan() { OpenNewPlan(this); }

void TPlanEditor::OpenPlan() {
  const QString path = PromptOpenFile(this, T::OpenTitle, {T::PlanFilter});
  if (!path.isEmpty()) OpenPlanFile(path, this);
}

void TPlanEditor::Save() {
  // Without a path there is nothing to compare or replace. The check for changes on the disk
  // belongs to the known path alone; one picked in SaveAs goes straight to SaveTo.
  if (path_.isEmpty()) return SaveAs();
  if (ConfirmReplaceChanged()) SaveTo(path_);
}

void TPlanEditor::SaveAs() {
  const QString suggested = path_.isEmpty() ? QStringLiteral("plan.vplan") : QFileInfo(path_).fileName();
  const TSaveChoice choice = PromptSaveFile(this, T::SaveTitle, suggested, {T::PlanFilter});
  if (!choice.path.isEmpty()) SaveTo(choice.path);
}

// Written whole beside the old file and renamed over it: a failure leaves the
// old file as it was, and the document changed.
bool TPlanEditor::SaveTo(const QString& path) {
  TWaitCursor wait;
  const std::string bytes = plandoc::WriteDocument(Document());
  // The mode depends on what is on the disk now: Replace for a file that is there, Create for a
  // new one.
  const bool exists = QFileInfo::exists(path);
  const int error =
      cli::WriteWholeFile(path.toStdString(), bytes, exists ? cli::WriteMode::Replace : cli::WriteMode::Create);
  if (error != 0) {
    MessageDlg(T::SaveFailed(path, Q(cli::FileErrorText(error))), TMsgDlgType::mtError, mbOK);
    BackFromQuestion();
    return false;
  }
  // State changes only after the write succeeded. The path comes first because RememberFileState
  // and UpdateTitle read it, and MarkSaved precedes UpdateTitle so that the star goes away.
  path_ = path;
  history_.MarkSaved();
  RememberFileState();
  RememberSaveFolder(path);
  AddRecent(SamePath(path));
  UpdateTitle();
  Tell(T::Saved(path));
  return true;
}

// True lets the window go. The Save button answers mrYes and Discard mrNo; anything else, such as
// Cancel, keeps the window open.
bool TPlanEditor::ConfirmClose() {
  if (!Modified()) return true;
  const QString name = path_.isEmpty() ? T::Untitled : QFileInfo(path_).fileName();
  raise();
  activateWindow();
  const int answer = MessageDlg(T::SaveChanges(name), TMsgDlgType::mtConfirmation, mbSave | mbDiscard | mbCancel);
  BackFromQuestion();
  if (answer == mrNo) return true;
  if (answer != mrYes) return false;
  if (path_.isEmpty()) {
    SaveAs();
    // SaveAs returns nothing, so the result is read from the history: a prompt given up or a write
    // that failed leaves the document modified and the editor open.
    return !Modified();
  }
  return ConfirmReplaceChanged() && SaveTo(path_);
}

void TPlanEditor::closeEvent(QCloseEvent* event) {
  // Starts false so that the window stays open if ConfirmClose ends in an error before giving its
  // answer.
  bool close = false;
  RunHandler([&] { close = ConfirmClose(); });
  if (!close) return event->ignore();
  QMainWindow::closeEvent(event);
}

void TPlanEditor::ExportCsv() {
  const TSaveChoice choice =
      PromptSaveFile(this, T::ExportCsvTitle, BaseName(path_) + QStringLiteral(".csv"), {T::CsvFilter});
  if (choice.path.isEmpty()) return;
  TWaitCursor wait;
  const bool exists = QFileInfo::exists(choice.path);
  // Exports the document itself, whatever rows are open in the table. An export changes neither
  // path_ nor the saved state, so the title keeps its star.
  const int error = cli::WriteWholeFile(choice.path.toStdString(), DocumentCsv(Document()),
                                        exists ? cli::WriteMode::Replace : cli::WriteMode::Create);
  if (error != 0) {
    MessageDlg(T::ExportFailed(choice.path, Q(cli::FileErrorText(error))), TMsgDlgType::mtError, mbOK);
    return;
  }
  RememberSaveFolder(choice.path);
  Tell(T::Exported(choice.path));
}

namespace {

TPrintHeading HeadingOf(const plandoc::Document& document, const QString& path) {
  // The document's own title comes first, then the file name, then the text for a plan without a
  // file.
  QString title = Q(document.title);
  if (title.isEmpty()) title = path.isEmpty() ? T::Untitled : QFileInfo(path).fileName();
  return {title, QDateTime::currentDateTime()};
}

}  // namespace

void TPlanEditor::ExportPdf() {
  const TSaveChoice choice =
      PromptSaveFile(this, T::ExportPdfTitle, BaseName(path_) + QStringLiteral(".pdf"), {T::PdfFilter});
  if (choice.path.isEmpty()) return;
  TWaitCursor wait;
  QByteArray bytes;
  {
    // The inner block ends the writer, then the buffer, before bytes is read below. The PDF is
    // complete only when the writer has finished it.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageOrientation(QPageLayout::Landscape);
    writer.setResolution(300);
    const TPrintHeading heading = HeadingOf(Document(), path_);
    writer.setTitle(heading.title);
    writer.setCreator(QStringLiteral("Ventrolis"));
    // Captions and rows are taken from the view here and in Print, where the CSV export needs just
    // the document.
    PrintRows(writer, heading, ColumnCaptions(*view_), ShownRows(*view_, false), Document());
  }
  const bool exists = QFileInfo::exists(choice.path);
  const int error = cli::WriteWholeFile(choice.path.toStdString(),
                                        std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())),
                                        exists ? cli::WriteMode::Replace : cli::WriteMode::Create);
  if (error != 0) {
    MessageDlg(T::ExportFailed(choice.path, Q(cli::FileErrorText(error))), TMsgDlgType::mtError, mbOK);
    return;
  }
  RememberSaveFolder(choice.path);
  Tell(T::Exported(choice.path));
}

void TPlanEditor::Print() {
  QPrinter printer(QPrinter::HighResolution);
  printer.setPageOrientation(QPageLayout::Landscape);
  QPrintDialog dialog(&printer, this);
  // Refusing the dialog prints nothing; the choices made in it are kept in the printer it was
  // given.
  if (dialog.exec() != QDialog::Accepted) return;
  TWaitCursor wait;
  PrintRows(printer, HeadingOf(Document(), path_), ColumnCaptions(*view_), ShownRows(*view_, false), Document());
}

// ---- the operations

bool TPlanEditor::Perform(const std::vector<TPlanner>& plans, bool show) {
  // Applies several planners as one undo step. They are functions and not ready patches because
  // each must plan on the document as the ones before it left it.
  std::vector<Net> made;
  std::optional<Net> container;
  for (const TPlanner& plan : plans) {
    plandoc::Planned planned = plan(Document());
    if (const auto* refusal = std::get_if<plandoc::Refusal>(&planned)) {
      // One refusal takes back the whole step. If the third of three splits is refused, the first
      // two are undone and nothing reaches the undo list.
      history_.Revert();
      Tell(FrenchText(refusal->reason));
      return false;
    }
    plandoc::Patch& patch = std::get<plandoc::Patch>(planned);
    // The made networks and the parent path are copied out first, as the patch is moved into the
    // history just below.
    made.insert(made.end(), patch.made.begin(), patch.made.end());
    const plandoc::BlockPath parent = patch.parent;
    history_.Apply(std::move(patch));
    // Read after Apply, so the block is the one now in place. An empty path means the top level,
    // which has no container; with several plans the last one that has a parent decides.
    if (!parent.empty()) container = plandoc::BlockAt(Document(), parent).net;
  }
  history_.Commit();
  // Edits in a cell pass false, so the selection stays where the user is typing and just the
  // title, actions and map follow.
  if (show) {
    AfterChange(made, container);
  } else {
    UpdateTitle();
    UpdateActions();
    ShowMapOfCurrent();
  }
  statusBar()->clearMessage();
  return true;
}

bool TPlanEditor::Perform(const TPlanner& plan, bool show) { return Perform(std::vector<TPlanner>{plan}, show); }

void TPlanEditor::AfterChange(const std::vector<Net>& shown, const std::optional<Net>& container) {
  UpdateTitle();
  UpdateActions();
  // The container is opened first, so the rows just made can be seen. After a removal nothing was
  // made, and the selection falls back on the block that held what went.
  if (container)
    if (const QModelIndex index = model_->IndexOf(*container); index.isValid()) view_->expand(index);
  if (!shown.empty())
    Select(shown.front());
  else if (container)
    Select(*container);
  // Repeated because Select returns early when it finds no row, and isn't called when there is
  // neither a made block nor a container.
  ShowMapOfCurrent();
}

// Called by the model when a cell is edited; false tells it that the value was refused.
bool TPlanEditor::EditValue(const Net& net, plandoc::Field field, const std::string& text) {
  const TPlanner plan = [net, field, text](const plandoc::Document& document) {
    return plandoc::EditPatch(document, net, field, text);
  };
  if (field != plandoc::Field::Prefix) return Perform(plan, false);
  // A new prefix may move the row among its siblings: the view's editor is
  // let go first.
  const plandoc::Planned planned = plan(Document());
  if (const auto* refusal = std::get_if<plandoc::Refusal>(&planned)) {
    Tell(FrenchText(refusal->reason));
    return false;
  }
  QTimer::singleShot(0, &handlerContext_, [this, plan] { RunHandler([this, plan] { Perform(plan); }); });
  return true;
}

namespace {

// The blocks now where a patch applied put them: its splices, as they
// stand, tell how many it put at each place.
std::vector<Net> PutInPlace(const plandoc::Document& document, const TDocumentHistory::Step& step,
                            std::optional<Net>& container) {
  // Applying a patch turns it round, so removed now counts what a further run would take out,
  // which is what stands there. After redoing a split of one block in four, removed is 4 and the
  // four networks are collected; after its undo it is 1.
  std::vector<Net> nets;
  for (const plandoc::Patch& patch : step) {
    const auto& list = plandoc::ChildrenAt(document, patch.parent);
    for (const plandoc::Splice& splice : patch.splices)
      for (std::size_t i = 0; i < splice.removed; ++i) nets.push_back(list[splice.at + i].net);
    if (!patch.parent.empty()) container = plandoc::BlockAt(document, patch.parent).net;
  }
  return nets;
}

}  // namespace

void TPlanEditor::Undo() {
  // The history's Undo needs a step to take back, so the check is made here and not left to the
  // disabled action.
  if (!history_.CanUndo()) return;
  std::optional<Net> container;
  // Document() is a reference, so PutInPlace reads the document after the undo whichever argument
  // is evaluated first.
  const std::vector<Net> shown = PutInPlace(Document(), history_.Undo(), container);
  AfterChange(shown, container);
  // Told last: AfterChange may move the current row, which clears the status line.
  Tell(T::Undone);
}

void TPlanEditor::Redo() {
  if (!history_.CanRedo()) return;
  std::optional<Net> container;
  const std::vector<Net> shown = PutInPlace(Document(), history_.Redo(), container);
  AfterChange(shown, container);
  Tell(T::Redone);
}

void TPlanEditor::Copy() {
  const std::vector<TShownRow> rows = ShownRows(*view_, true);
  if (rows.empty()) return;
  QApplication::clipboard()->setMimeData(RowsAsMimeData(ColumnCaptions(*view_), rows));
  Tell(T::RowsCopied(rows.size()));
}

// Free rows are selected like blocks but have no Block behind them; blocksOnly leaves them out.
// The sort makes the result independent of the order in which the rows were picked.
std::vector<Net> TPlanEditor::SelectedNets(bool blocksOnly) const {
  std::vector<Net> nets;
  for (const QModelIndex& index : view_->selectionModel()->selectedRows())
    if (!blocksOnly || model_->BlockAt(index)) nets.push_back(model_->NetAt(index));
  std::sort(nets.begin(), nets.end());
  return nets;
}

std::optional<Net> TPlanEditor::CurrentNet() const {
  const QModelIndex current = view_->currentIndex();
  if (!current.isValid()) return std::nullopt;
  return model_->NetAt(current);
}

void TPlanEditor::Allocate() {
  // A free row stands for the block that contains it, as needs are placed in a block. With no
  // current row the first root is taken, and a plan with no root gives only the message.
  std::optional<Net> into;
  if (const QModelIndex current = view_->currentIndex(); current.isValid())
    into = model_->BlockAt(current) ? model_->NetAt(current) : model_->NetAt(current.parent());
  else if (!Document().roots.empty())
    into = Document().roots.front().net;
  if (!into) return Tell(T::NothingSelected);
  TAllocateDialog dialog(*into, this);
  // Gives the keys back to the table on every way out of the loop, including a cancelled dialog.
  const auto back = qScopeGuard([this] { BackFromQuestion(); });
  while (dialog.exec() == QDialog::Accepted) {
    const auto needs = dialog.ReadNeeds();
    // Needs that can't be read bring the same dialog back with what was typed, rather than lose
    // it.
    if (!needs) continue;
    Perform([into = *into, needs = *needs](const plandoc::Document& document) {
      return plandoc::AllocatePatch(document, into, needs);
    });
    return;
  }
}

void TPlanEditor::SplitBlocks() {
  // Free rows may be split too, hence false. A network inside another selected one is left out,
  // since its container is split already.
  const std::vector<Net> nets = Outermost(SelectedNets(false));
  if (nets.empty()) return Tell(T::NothingSelected);
  QString typed = QLatin1Char('/') + QString::number(plandoc::DefaultSplitLength(nets.front()));
  const bool answered = InputQuery(this, T::SplitTitle, T::SplitPrompt(NetsText(nets), typed), typed);
  BackFromQuestion();
  if (!answered) return;
  std::vector<TPlanner> plans;
  for (const Net& net : nets) {
    // The text is read anew for each network: "/26" means the same length for all, while "4" makes
    // /26 from a /24 and /27 from a /25. Every plan is built before the first one runs, so an
    // unread text changes nothing.
    const SplitAnswer answer = SplitLength(typed, net);
    if (!answer.read) return Tell(T::SplitUnread(Excerpt(typed.trimmed())));
    plans.push_back([net, length = answer.length](const plandoc::Document& document) {
      return plandoc::SplitPatch(document, net, length);
    });
  }
  Perform(plans);
}

void TPlanEditor::JoinBlocks() {
  const std::vector<Net> nets = SelectedNets(true);
  if (nets.size() < 2) return Tell(T::JoinNeedsTwo);
  // Asked before any dialog opens, so a join that can't be made is refused at once.
  auto preview = plandoc::JoinDifferences(Document(), nets);
  if (const auto* refusal = std::get_if<plandoc::Refusal>(&preview)) return Tell(FrenchText(refusal->reason));
  const plandoc::JoinPreview& join = std::get<plandoc::JoinPreview>(preview);
  std::optional<Net> fixed;
  // Takes the first fixed block in address order. It goes to the dialog, and into the choice used
  // when there is nothing to ask.
  for (const Net& net : nets)
    if (const auto path = plandoc::FindBlock(Document(), net); path && plandoc::BlockAt(Document(), *path).fixed) {
      fixed = net;
      break;
    }
  // When the blocks don't differ this choice goes to JoinPatch as it is, and no dialog is shown.
  plandoc::JoinChoice choice{fixed, {}, false};
  if (!join.differences.empty()) {
    TJoinDialog dialog(join.cover, join.differences, fixed, this);
    const bool accepted = dialog.exec() == QDialog::Accepted;
    BackFromQuestion();
    if (!accepted) return;
    choice = dialog.Choice();
  }
  Perform([nets, choice](const plandoc::Document& document) { return plandoc::JoinPatch(document, nets, choice); });
}

void TPlanEditor::RemoveBlocks() {
  // Removing a block takes its children with it, so planning a child's own removal afterwards
  // would find nothing there.
  const std::vector<Net> nets = Outermost(SelectedNets(true));
  if (nets.empty()) return Tell(SelectedNets(false).empty() ? T::NothingSelected : T::FreeRowNotBlock);
  std::size_t children = 0;
  bool loses = false;
  for (const Net& net : nets) {
    const auto path = plandoc::FindBlock(Document(), net);
    if (!path) continue;
    const plandoc::Block& block = plandoc::BlockAt(Document(), *path);
    children += plandoc::CountBlocks(block.children);
    // One block with something to lose is enough to ask. If all are bare they go without a
    // question, and undo can still bring them back.
    loses = loses || !block.IsBare();
  }
  if (loses) {
    const bool yes =
        MessageDlg(T::RemoveQuestion(NetsText(nets), children), TMsgDlgType::mtConfirmation, mbYes | mbNo) == mrYes;
    BackFromQuestion();
    if (!yes) return;
  }
  std::vector<TPlanner> plans;
  for (const Net& net : nets)
    plans.push_back([net](const plandoc::Document& document) { return plandoc::RemovePatch(document, net); });
  Perform(plans);
}

void TPlanEditor::AddNetwork() {
  QString typed;
  const bool answered = InputQuery(this, T::AddRootTitle, T::AddRootPrompt, typed);
  BackFromQuestion();
  if (!answered) return;
  U128 given;
  const auto net = plandoc::ParseNet(typed.trimmed().toStdString(), &given);
  if (!net) return Tell(T::NotANetwork(Excerpt(typed.trimmed())));
  if (const auto fault = plandoc::HostBitsFault(*net, given)) return Tell(FrenchText(*fault));
  Perform([net = *net](const plandoc::Document& document) { return plandoc::AddRootPatch(document, net); });
}

void TPlanEditor::Find() {
  QString typed;
  const bool answered = InputQuery(this, T::FindTitle, T::FindPrompt, typed);
  BackFromQuestion();
  if (!answered) return;
  const std::string text = typed.trimmed().toStdString();
  std::optional<Net> net = plandoc::ParseNet(text);
  for (const bool v6 : {false, true})
    if (!net)
      if (const auto address = plandoc::ParseAddressOf(v6, text)) net = plandoc::MakeNet(v6, *address, v6 ? 128 : 32);
  if (!net) return Tell(T::NotAnAddress(Excerpt(typed.trimmed())));
  const QModelIndex found = model_->IndexOf(*net, true);
  if (!found.isValid()) return Tell(T::NotFound(Excerpt(typed.trimmed())));
  // The row found may be a wider block around the address, so the row's own network is selected
  // and not the one typed.
  Select(model_->NetAt(found));
  // Needed when the row found is already current: no row change then clears an earlier refusal.
  statusBar()->clearMessage();
}

void TPlanEditor::Select(const Net& net) {
  QModelIndex index = model_->IndexOf(net);
  // Without a row of its own the network is looked for again with the looser search Find uses, so
  // a block just split or joined away still leads somewhere.
  if (!index.isValid()) index = model_->IndexOf(net, true);
  if (!index.isValid()) return;
  // Collected from the row upwards but opened from the root down, so each row is visible in an
  // open parent when its turn comes.
  std::vector<QModelIndex> ancestors;
  for (QModelIndex up = index.parent(); up.isValid(); up = up.parent()) ancestors.push_back(up);
  for (auto up = ancestors.rbegin(); up != ancestors.rend(); ++up) view_->expand(*up);
  // The column the user works in stays.
  index = index.siblingAtColumn(std::max(0, view_->currentIndex().column()));
  view_->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  view_->scrollTo(index);
  // Setting an index that is already current sends no signal, yet the block behind it may have
  // changed, so the map is refreshed here as well.
  ShowMapOfCurrent();
}

void TPlanEditor::ShowMapOfCurrent() {
  const QModelIndex current = view_->currentIndex();
  // With no current row the map is emptied. A free row has no Block, so it is drawn from its
  // network alone.
  if (!current.isValid()) return map_->ShowNothing();
  if (const plandoc::Block* block = model_->BlockAt(current)) return map_->ShowBlock(*block);
  map_->ShowFree(model_->NetAt(current));
}

// ---- the editors of the program

TPlanEditor* OpenPlanFile(const QString& path, QWidget* opener) {
  // Compared through SamePath, so a file reached by a link or a relative path finds its open
  // editor. Two editors on one file would overwrite each other's saves.
  const QString same = SamePath(path);
  for (const auto& editor : Registry())
    if (editor && !editor->Path().isEmpty() && SamePath(editor->Path()) == same) {
      editor->show();
      editor->raise();
      editor->activateWindow();
      return editor;
    }
  TWaitCursor wait;
  std::optional<plandoc::Document> document = ReadPlanFile(path);
  if (!document) return nullptr;
  // Added only after a successful read, so a file that can't be opened doesn't enter the list.
  AddRecent(same);
  return ShowEditor(new TPlanEditor(std::move(*document), path, false, OwnerOf(opener)), opener);
}

TPlanEditor* OpenNewPlan(QWidget* opener) {
  // Not marked as unsaved: an untouched new plan closes without a question, and the first change
  // makes it modified.
  return ShowEditor(new TPlanEditor({}, {}, false, OwnerOf(opener)), opener);
}

TPlanEditor* OpenUnsavedPlan(plandoc::Document document, QWidget* opener) {
  // For a document that exists in memory alone. The true makes it count as modified from the start
  // and even after every change is undone, so closing asks to save it.
  return ShowEditor(new TPlanEditor(std::move(document), {}, true, OwnerOf(opener)), opener);
}

std::vector<TPlanEditor*> PlanEditors() {
  // A separate list of the editors alive now, so the caller doesn't walk the registry itself while
  // questions are open and editors may come or go.
  std::vector<TPlanEditor*> editors;
  for (const auto& editor : Registry())
    if (editor) editors.push_back(editor);
  return editors;
}

bool ConfirmQuitEditors() {
  // Asks without closing anything and stops at the first refusal. Editors that agreed before it
  // stay open, so a cancelled quit loses nothing.
  for (TPlanEditor* editor : PlanEditors())
    if (!editor->ConfirmClose()) return false;
  return true;
}

void AcceptPlanDrops(QWidget* window) {
  window->setAcceptDrops(true);
  // The window is the filter's parent and deletes it along with itself.
  window->installEventFilter(new TPlanDrops(window));
}

}  // namespace ventrolis
