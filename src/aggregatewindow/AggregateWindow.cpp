#include "aggregatewindow/AggregateWindow.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QShortcut>
#include <QTextBlock>
#include <QThread>
#include <QVBoxLayout>
#include <algorithm>
#include <cerrno>
#include <utility>

#include "address/value/Family.h"
#include "aggregatewindow/AggregateTexts.h"
#include "forms/Accessible.h"
#include "forms/Dialogs.h"
#include "forms/ErrorHandler.h"
#include "forms/FrenchNumbers.h"
#include "forms/Handlers.h"
#include "resultwindow/ResultTexts.h"
#include "resultwindow/ResultWindow.h"

namespace ventrolis {

namespace {

namespace T = Texts::AggregateWindow;

// Text read between two looks at a cancel.
constexpr std::size_t ReadPiece = 1 << 20;
// How long a pipe is waited for between two looks at a cancel.
constexpr int PipeWaitMs = 50;

// Bytes checked as they come: false at a NUL or at what cannot be UTF-8
// (overlong forms, surrogates and values past U+10FFFF included).
class TUtf8Check {
 public:
  bool Feed(std::string_view bytes) {
    for (const unsigned char c : bytes) {
      if (need_ > 0) {
        if (c < low_ || c > high_) return false;
        low_ = 0x80;
        high_ = 0xBF;
        --need_;
      } else if (c == 0) {
        return false;
      } else if (c >= 0x80 && !Lead(c)) {
        return false;
      }
    }
    return true;
  }
  // No sequence cut short at the end.
  bool Complete() const { return need_ == 0; }

 private:
  bool Lead(unsigned char c) {
    if (c >= 0xC2 && c <= 0xDF) {
      need_ = 1;
    } else if (c >= 0xE0 && c <= 0xEF) {
      need_ = 2;
      low_ = c == 0xE0 ? 0xA0 : 0x80;
      high_ = c == 0xED ? 0x9F : 0xBF;
    } else if (c >= 0xF0 && c <= 0xF4) {
      need_ = 3;
      low_ = c == 0xF0 ? 0x90 : 0x80;
      high_ = c == 0xF4 ? 0x8F : 0xBF;
    } else {
      return false;
    }
    return true;
  }
  int need_ = 0;
  unsigned char low_ = 0x80, high_ = 0xBF;
};

// A descriptor closed with its scope.
class TFd {
 public:
  explicit TFd(int fd) : fd_(fd) {}
  ~TFd() {
    if (fd_ >= 0) ::close(fd_);
  }
  TFd(const TFd&) = delete;
  TFd& operator=(const TFd&) = delete;
  int Get() const { return fd_; }

 private:
  int fd_;
};

QString FileNameOf(const QString& path) { return Excerpt(QFileInfo(path).fileName()); }

// The addresses of disjoint blocks (one at least), exactly: the sum of their
// last offsets and of one a block but the first, then its successor, which
// holds ::/0's 2^128.
template <class P>
QString AddressesOf(const std::vector<P>& blocks, const QString& family) {
  using F = Family<decltype(std::declval<P>().Addr())>;
  U128 lessOne(F::LastOffset(blocks.front()));
  for (std::size_t i = 1; i < blocks.size(); ++i) lessOne = lessOne + U128(F::LastOffset(blocks[i])) + U128(1);
  char digits[Count128MaxLength];
  const char* end = WriteSuccessor(digits, lessOne);
  return Texts::ResultWindow::Addresses(FrenchNumber(std::string_view(digits, static_cast<std::size_t>(end - digits))),
                                        !lessOne.IsZero(), family);
}

// « 0 », or more than one: counts of either family.
template <class Count>
QString OutsideText(Count outside) {
  if (outside == Count(0)) return T::NothingOutside;
  return T::Outside(FrenchNumber(U128(outside)), outside > Count(1));
}

}  // namespace

TThreadJob::~TThreadJob() { Stop(); }

void TThreadJob::Start() {
  thread_.reset(QThread::create([this] { Run(); }));
  connect(
      thread_.get(), &QThread::finished, this, [this] { emit Finished(); }, Qt::QueuedConnection);
  thread_->start();
}

void TThreadJob::Stop() {
  Cancel();
  if (thread_) thread_->wait();
}

TEntryJob::TEntryJob(std::string text, std::shared_ptr<const MixedEntries> held, TEntryJobKind kind)
    : text_(std::move(text)), held_(std::move(held)), kind_(kind) {
  total_ = text_.size();
}

void TEntryJob::Run() {
  MixedEntries entries;
  if (held_) entries = *held_;
  EntryReader reader(entries);
  for (std::size_t at = 0; at < text_.size(); at += ReadPiece) {
    if (cancelled_) return;
    const bool good = reader.Feed(std::string_view(text_).substr(at, ReadPiece));
    done_ = std::min(at + ReadPiece, text_.size());
    if (!good) break;
  }
  if (!reader.Error()) reader.Finish();
  if (reader.Error()) {
    result_.bad = reader.Error();
    return;
  }
  result_.entries = entries.ipv4.size() + entries.ipv6.size();
  if (kind_ == TEntryJobKind::Summary) {
    result_.blocks = ventrolis::Summarize(entries.ipv4);
    result_.blocks6 = ventrolis::Summarize(entries.ipv6);
  } else {
    result_.cover = Covering(entries.ipv4);
    result_.cover6 = Covering(entries.ipv6);
  }
}

// Its size is all the progress knows of a file; a pipe's is unknown.
TFileReadJob::TFileReadJob(QString path) : path_(std::move(path)) {
  const QFileInfo info(path_);
  if (info.isFile()) total_ = static_cast<std::uint64_t>(info.size());
}

// The file is read whole and checked to be text; its lines are read as
// entries as they come, in case it proves too long for the box. Opened without
// waiting: a pipe is then waited for, with a look at a cancel now and then.
void TFileReadJob::Run() {
  using Outcome = TFileReadResult::Outcome;
  TFileReadResult& result = result_;
  const TFd fd(::open(QFile::encodeName(path_).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  if (fd.Get() < 0) return;
  TUtf8Check check;
  EntryReader reader(result.entries);
  std::string text;
  std::uint64_t lines = 0, bytes = 0;
  const auto fitsBox = [&] { return lines <= BoxLineLimit && bytes <= BoxByteLimit; };
  std::string buffer(ReadPiece, '\0');
  for (bool whole = false; !whole;) {
    pollfd ready{fd.Get(), POLLIN, 0};
    if (cancelled_) return;
    // Read only once told: a pipe without a writer yet reads as ended.
    const int told = ::poll(&ready, 1, PipeWaitMs);
    if (told == 0 || (told < 0 && errno == EINTR)) continue;
    const ssize_t got = ::read(fd.Get(), buffer.data(), buffer.size());
    if (got < 0 && (errno == EAGAIN || errno == EINTR)) continue;
    if (got < 0) return;
    const std::string_view piece(buffer.data(), static_cast<std::size_t>(got));
    whole = piece.empty();
    if (!check.Feed(piece) || (whole && !check.Complete())) {
      result.outcome = Outcome::NotText;
      return;
    }
    bytes += piece.size();
    done_ = bytes;
    lines += static_cast<std::uint64_t>(std::count(piece.begin(), piece.end(), '\n'));
    if (!reader.Error()) reader.Feed(piece);
    if (fitsBox())
      text += piece;
    else if (!text.empty())
      std::string().swap(text);
    // Too long for the box and a bad line already met: the rest changes nothing.
    if (!fitsBox() && reader.Error()) break;
  }
  if (!reader.Error()) reader.Finish();
  if (fitsBox()) {
    result.outcome = Outcome::Text;
    result.text = QString::fromUtf8(text);
    if (result.text.startsWith(QChar(0xFEFF))) result.text.remove(0, 1);
    result.entries = {};
  } else if (reader.Error()) {
    result.outcome = Outcome::BadLine;
    result.bad = reader.Error();
  } else {
    result.outcome = Outcome::Entries;
    result.entries.ipv4.shrink_to_fit();
    result.entries.ipv6.shrink_to_fit();
  }
}

TAggregateWindow::TAggregateWindow(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("AggregateWindow"));
  setWindowTitle(T::Title);
  setAttribute(Qt::WA_QuitOnClose, false);
  setFont(SansSerifFont());
  ReadAsFrame(this);
  auto* layout = new QVBoxLayout(this);
  auto* label = new TLabel(T::EntriesLabel, this);
  label->setObjectName(QStringLiteral("LabelEntries"));
  MemoEntries = new QPlainTextEdit(this);
  MemoEntries->setObjectName(QStringLiteral("MemoEntries"));
  MemoEntries->setAccessibleName(T::EntriesLabel);
  MemoEntries->setLineWrapMode(QPlainTextEdit::NoWrap);
  MemoEntries->setTabChangesFocus(true);
  label->setBuddy(MemoEntries);
  auto* files = new QHBoxLayout;
  LFiles = new TLabel(QString(), this);
  LFiles->setObjectName(QStringLiteral("LFiles"));
  LFiles->setWordWrap(true);
  BDropFiles = new TButton(T::DropFilesButton, this);
  BDropFiles->setObjectName(QStringLiteral("BDropFiles"));
  files->addWidget(LFiles, 1);
  files->addWidget(BDropFiles);
  auto* buttons = new QHBoxLayout;
  BOpen = new TButton(T::OpenButton, this);
  BOpen->setObjectName(QStringLiteral("BOpen"));
  BSummarize = new TButton(T::SummarizeButton, this);
  BSummarize->setObjectName(QStringLiteral("BSummarize"));
  BCover = new TButton(T::CoverButton, this);
  BCover->setObjectName(QStringLiteral("BCover"));
  BClose = new TButton(T::CloseButton, this);
  BClose->setObjectName(QStringLiteral("BClose"));
  for (TButton* button : {BOpen, BSummarize, BCover}) buttons->addWidget(button);
  // Apart from the work, in the corner where windows keep it.
  auto* closing = new QHBoxLayout;
  closing->addStretch(1);
  closing->addWidget(BClose);
  LCover = new TLabel(QString(), this);
  LCover->setObjectName(QStringLiteral("LCover"));
  LCover->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  LCover->setFocusPolicy(Qt::StrongFocus);
  layout->addWidget(label);
  layout->addWidget(MemoEntries, 1);
  layout->addLayout(files);
  layout->addLayout(buttons);
  layout->addWidget(LCover);
  layout->addLayout(closing);
  LFiles->hide();
  BDropFiles->hide();
  BOpen->OnClick = {handlerContext_, [this] { OpenFile(); }};
  BSummarize->OnClick = {handlerContext_, [this] { Summarize(); }};
  BCover->OnClick = {handlerContext_, [this] { ShowCover(); }};
  BDropFiles->OnClick = {handlerContext_, [this] { DropHeldEntries(); }};
  BClose->OnClick = {handlerContext_, [this] { hide(); }};
  for (const QKeySequence& key : {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)})
    connect(new QShortcut(key, this), &QShortcut::activated, this, &QWidget::hide);
  // The cover answers the entries it was asked about: any edit makes it stale.
  connect(MemoEntries, &QPlainTextEdit::textChanged, LCover, &QLabel::clear);
  resize(460, 380);
}

TAggregateWindow::~TAggregateWindow() { delete job_; }

void TAggregateWindow::ShowWindow() {
  if (!shownBefore_) PlaceBeside(this, parentWidget());
  shownBefore_ = true;
  show();
  raise();
  activateWindow();
  FocusControl(MemoEntries);
}

// The file's entries are added to those of the box: its text after the typed
// lines (one undo takes it back), or, too long for the box, held beside it.
void TAggregateWindow::OpenFile() {
  if (job_) return progress_->Raise();
  const QString path = PromptOpenFile(this, T::OpenTitle, {T::ListFilter, T::AnyFilter});
  if (path.isEmpty()) return;
  StartJob(new TFileReadJob(path), T::Reading);
}

// One job at a time: asked again while one runs, its progress comes forward.
void TAggregateWindow::StartEntryJob(TEntryJobKind kind) {
  if (job_) return progress_->Raise();
  LCover->clear();
  StartJob(new TEntryJob(MemoEntries->toPlainText().toStdString(), held_, kind), T::Working);
}

void TAggregateWindow::StartJob(TThreadJob* job, const QString& label) {
  job_ = job;
  connect(job_, &TThreadJob::Finished, this, [this] { RunHandler([this] { EndJob(); }); });
  progress_ = std::make_unique<TProgress>(
      label, job_->Total(), [job] { return job->Done(); }, [this] { job_->Cancel(); });
  job_->Start();
}

void TAggregateWindow::EndJob() {
  progress_.reset();
  const std::unique_ptr<TThreadJob> job(job_);
  job_ = nullptr;
  // Cancelled before its end reached this thread: the user asked for nothing.
  if (job->Cancelled()) return;
  if (auto* entries = qobject_cast<TEntryJob*>(job.get())) return EndEntryJob(*entries);
  if (auto* file = qobject_cast<TFileReadJob*>(job.get())) EndFileRead(*file);
}

void TAggregateWindow::EndEntryJob(TEntryJob& job) {
  const TEntryJobResult& result = job.Result();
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
  if (job.Kind() == TEntryJobKind::Summary) return ShowSummary(result);
  WriteCover(result);
}

// One network per family present, IPv4 first, each with the addresses it
// holds that no entry does.
void TAggregateWindow::WriteCover(const TEntryJobResult& result) {
  QStringList lines;
  const auto add = [&](const auto& cover) {
    lines << T::CoverLabel + QString::fromStdString(ToString(cover.network)) << OutsideText(cover.outside);
  };
  if (result.cover) add(*result.cover);
  if (result.cover6) add(*result.cover6);
  LCover->setText(lines.join(QLatin1Char('\n')));
}

void TAggregateWindow::EndFileRead(TFileReadJob& job) {
  using Outcome = TFileReadResult::Outcome;
  TFileReadResult& result = job.Result();
  const QString name = FileNameOf(job.Path());
  switch (result.outcome) {
    case Outcome::Text:
      return AddToBox(result.text);
    case Outcome::Entries:
      return HoldEntries(std::move(result.entries), name);
    case Outcome::CannotRead:
      MessageDlg(T::CannotRead(QDir::toNativeSeparators(job.Path())), TMsgDlgType::mtError, mbOK);
      return;
    case Outcome::NotText:
      MessageDlg(T::NotText(name), TMsgDlgType::mtWarning, mbOK);
      return;
    case Outcome::BadLine:
      MessageDlg(T::BadFileLine(name, result.bad->line, FrenchText(result.bad->Reason())), TMsgDlgType::mtWarning,
                 mbOK);
      return;
  }
}

// One edit of the box's document: Ctrl+Z takes the whole file back.
void TAggregateWindow::AddToBox(const QString& text) {
  QTextCursor cursor(MemoEntries->document());
  cursor.movePosition(QTextCursor::End);
  cursor.beginEditBlock();
  const QString typed = MemoEntries->toPlainText();
  if (!typed.isEmpty() && !typed.endsWith(QLatin1Char('\n'))) cursor.insertText(QStringLiteral("\n"));
  const int start = cursor.position();
  cursor.insertText(text);
  cursor.endEditBlock();
  cursor.setPosition(start);
  MemoEntries->setTextCursor(cursor);
  MemoEntries->ensureCursorVisible();
  FocusControl(MemoEntries);
}

void TAggregateWindow::HoldEntries(MixedEntries entries, const QString& fileName) {
  if (held_) {
    entries.ipv4.insert(entries.ipv4.end(), held_->ipv4.begin(), held_->ipv4.end());
    entries.ipv6.insert(entries.ipv6.end(), held_->ipv6.begin(), held_->ipv6.end());
  }
  held_ = std::make_shared<const MixedEntries>(std::move(entries));
  heldFileName_ = fileName;
  ++heldFiles_;
  LFiles->setText(T::HeldEntries(FrenchNumber(HeldEntries()), HeldEntries() > 1, heldFiles_, heldFileName_,
                                 FrenchNumber(BoxLineLimit)));
  LFiles->show();
  BDropFiles->show();
  LCover->clear();
}

void TAggregateWindow::DropHeldEntries() {
  held_.reset();
  heldFiles_ = 0;
  heldFileName_.clear();
  LFiles->clear();
  LFiles->hide();
  BDropFiles->hide();
  LCover->clear();
  FocusControl(MemoEntries);
}

void TAggregateWindow::ShowSummary(const TEntryJobResult& result) {
  namespace R = Texts::ResultWindow;
  if (!summaryWindow_) {
    summaryWindow_ =
        new TResultWindow(QStringLiteral("SummaryWindow"), R::SummaryExportItem, R::SummaryExportTitle, this);
    summaryWindow_->setWindowFlag(Qt::Window);
  }
  // The family is named only beside the other's.
  const bool both = !result.blocks.empty() && !result.blocks6.empty();
  QStringList addresses;
  if (!result.blocks.empty()) addresses << AddressesOf(result.blocks, both ? R::Family4 : QString());
  if (!result.blocks6.empty()) addresses << AddressesOf(result.blocks6, both ? R::Family6 : QString());
  const QString summary = R::SummaryLine(result.entries, result.blocks.size() + result.blocks6.size(), addresses);
  summaryWindow_->ShowTable(R::SummaryTitle, std::make_shared<const TSummaryTable>(result.blocks, result.blocks6),
                            summary, R::SummaryFileName);
}

}  // namespace ventrolis
