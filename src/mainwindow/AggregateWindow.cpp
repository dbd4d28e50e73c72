/*
 * Lets the user type or load a list of address entries and either summarize it into blocks or find
 * the one network covering it. StartJob() copies the text into a job that parses and computes on
 * its own thread, while a progress display polls the bytes read and can cancel. The job's end
 * comes back to the window's thread, where EndJob() shows a bad line, a notice that there are no
 * entries, the cover, or the summary window. A non-null job_ is what marks a job as running.
 */
#include "mainwindow/AggregateWindow.h"

#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QTextBlock>
#include <QThread>
#include <QVBoxLayout>
#include <algorithm>

#include "forms/Dialogs.h"
#include "forms/ErrorHandler.h"
#include "forms/FrenchNumbers.h"
#include "forms/Handlers.h"
#include "mainwindow/Texts.h"
#include "resultwindow/ResultTexts.h"
#include "resultwindow/ResultWindow.h"

namespace ventrolis {

namespace {

namespace T = Texts::AggregateWindow;

// Text read between two looks at a cancel.
constexpr std::size_t ReadPiece = 1 << 20;

}  // namespace

void SelectLineOf(QPlainTextEdit* box, std::uint64_t line) {
  QTextCursor cursor(box->document()->findBlockByNumber(static_cast<int>(line - 1)));
  cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
  box->setTextCursor(cursor);
  FocusControl(box);
}

TEntryJob::TEntryJob(std::string text, TEntryJobKind kind) : text_(std::move(text)), kind_(kind) {}

// The thread works on this object's members, so they must outlive it. The cancel flag is looked at
// just between pieces of text; once the computing has begun, the wait lasts until that is done.
TEntryJob::~TEntryJob() {
  Cancel();
  if (thread_) thread_->wait();
}

void TEntryJob::Start() {
  thread_.reset(QThread::create([this] { Run(); }));
  // The job as context and the queued connection make Finished come out in the job's own thread,
  // not in the worker. It is emitted after a cancel or a bad entry too.
  connect(
      thread_.get(), &QThread::finished, this, [this] { emit Finished(); }, Qt::QueuedConnection);
  thread_->start();
}

void TEntryJob::Run() {
  std::vector<Range> entries;
  EntryReader reader(entries);
  for (std::size_t at = 0; at < text_.size(); at += ReadPiece) {
    if (cancelled_) return;
    const bool good = reader.Feed(std::string_view(text_).substr(at, ReadPiece));
    // The last piece is usually short, so the count is held at the text's size: 2.5 MiB reports 1,
    // 2, then 2.5 MiB.
    read_ = std::min(at + ReadPiece, text_.size());
    if (!good) break;
  }
  // Finish() is for input that was fed whole without error; the test after it also catches an
  // error found at the very end.
  if (!reader.Error()) reader.Finish();
  if (reader.Error()) {
    result_.bad = reader.Error();
    return;
  }
  result_.entries = entries.size();
  if (kind_ == TEntryJobKind::Summary)
    result_.blocks = ventrolis::Summarize(entries);
  else
    result_.cover = Covering(entries);
}

TAggregateWindow::TAggregateWindow(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("AggregateWindow"));
  setWindowTitle(T::Title);
  setAttribute(Qt::WA_QuitOnClose, false);
  setFont(SansSerifFont());
  auto* layout = new QVBoxLayout(this);
  auto* label = new TLabel(T::EntriesLabel, this);
  label->setObjectName(QStringLiteral("LabelEntries"));
  MemoEntries = new QPlainTextEdit(this);
  MemoEntries->setObjectName(QStringLiteral("MemoEntries"));
  MemoEntries->setAccessibleName(T::EntriesLabel);
  MemoEntries->setLineWrapMode(QPlainTextEdit::NoWrap);
  MemoEntries->setTabChangesFocus(true);
  label->setBuddy(MemoEntries);
  auto* buttons = new QHBoxLayout;
  BOpen = new TButton(T::OpenButton, this);
  BOpen->setObjectName(QStringLiteral("BOpen"));
  BSummarize = new TButton(T::SummarizeButton, this);
  BSummarize->setObjectName(QStringLiteral("BSummarize"));
  BCover = new TButton(T::CoverButton, this);
  BCover->setObjectName(QStringLiteral("BCover"));
  for (TButton* button : {BOpen, BSummarize, BCover}) buttons->addWidget(button);
  LCover = new TLabel(QString(), this);
  LCover->setObjectName(QStringLiteral("LCover"));
  LCover->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  LCover->setFocusPolicy(Qt::StrongFocus);
  layout->addWidget(label);
  layout->addWidget(MemoEntries, 1);
  layout->addLayout(buttons);
  layout->addWidget(LCover);
  BOpen->OnClick = {handlerContext_, [this] { OpenFile(); }};
  BSummarize->OnClick = {handlerContext_, [this] { Summarize(); }};
  BCover->OnClick = {handlerContext_, [this] { ShowCover(); }};
  resize(460, 380);
}

// Deleting a running job cancels it and waits for its thread; without a job this does nothing.
TAggregateWindow::~TAggregateWindow() { delete job_; }

void TAggregateWindow::ShowWindow() {
  if (!shownBefore_) CenterOnScreen(this);
  shownBefore_ = true;
  show();
  raise();
  activateWindow();
  FocusControl(MemoEntries);
}

// The file's text goes into the box, where it can be read and corrected.
void TAggregateWindow::OpenFile() {
  const QString path = PromptOpenFile(this, T::OpenTitle, {T::ListFilter, T::AnyFilter});
  if (path.isEmpty()) return;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    MessageDlg(T::CannotRead(QDir::toNativeSeparators(path)), TMsgDlgType::mtError, mbOK);
    return;
  }
  QString text = QString::fromUtf8(file.readAll());
  if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1);
  MemoEntries->setPlainText(text);
  // A cover still shown would belong to the text just replaced.
  LCover->clear();
}

// One job at a time: asked again while one runs, its progress comes forward.
void TAggregateWindow::StartJob(TEntryJobKind kind) {
  if (job_) return progress_->Raise();
  LCover->clear();
  jobKind_ = kind;
  job_ = new TEntryJob(MemoEntries->toPlainText().toStdString(), kind);
  // The connection and the progress display are set up before the thread starts, so both are in
  // place when the job ends.
  connect(job_, &TEntryJob::Finished, this, [this] { RunHandler([this] { EndJob(); }); });
  progress_ = std::make_unique<TProgress>(
      T::Working, job_->TextBytes(), [job = job_] { return job->BytesRead(); }, [this] { job_->Cancel(); });
  job_->Start();
}

void TAggregateWindow::EndJob() {
  // The progress display goes first, since its callbacks use the job. The local owner then frees
  // the job on every return below, and job_ is cleared before a message appears, so the window no
  // longer counts as busy.
  progress_.reset();
  const std::unique_ptr<TEntryJob> job(job_);
  job_ = nullptr;
  // Cancelled before its end reached this thread: the user asked for nothing.
  if (job->Cancelled()) return;
  const TEntryJobResult& result = job->Result();
  if (result.bad) {
    MessageDlg(T::BadLine(result.bad->line, FrenchText(result.bad->Reason())), TMsgDlgType::mtWarning, mbOK);
    SelectLineOf(MemoEntries, result.bad->line);
    return;
  }
  if (result.entries == 0) {
    MessageDlg(T::NoEntry, TMsgDlgType::mtInformation, mbOK);
    FocusControl(MemoEntries);
    return;
  }
  if (jobKind_ == TEntryJobKind::Summary) return ShowSummary(result);
  // The cover is set for this kind of job, and the case of no entries has already returned.
  const Cover& cover = *result.cover;
  const QString outside =
      cover.outside == 0 ? T::NothingOutside : T::Outside(FrenchNumber(cover.outside), cover.outside > 1);
  LCover->setText(T::CoverLabel + QString::fromStdString(ToString(cover.network)) + QLatin1Char('\n') + outside);
}

void TAggregateWindow::ShowSummary(const TEntryJobResult& result) {
  namespace R = Texts::ResultWindow;
  // The window is made at the first summary and reused afterwards. Its parent owns it, and the
  // window flag makes it stand on its own instead of inside the parent.
  if (!summaryWindow_) {
    summaryWindow_ =
        new TResultWindow(QStringLiteral("SummaryWindow"), R::SummaryExportItem, R::SummaryExportTitle, this);
    summaryWindow_->setWindowFlag(Qt::Window);
  }
  std::uint64_t addresses = 0;
  for (const Prefix& block : result.blocks) addresses += block.Size();
  const QString summary = R::SummaryLine(result.entries, result.blocks.size(), addresses);
  // The table gets its own shared copy of the blocks, because the result is freed with the job
  // when EndJob() returns.
  summaryWindow_->ShowTable(R::SummaryTitle, std::make_shared<const TSummaryTable>(result.blocks), summary,
                            R::SummaryFileName);
}

}  // namespace ventrolis
