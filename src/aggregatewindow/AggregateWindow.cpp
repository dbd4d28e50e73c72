/*
 * Turns the text of the box, joined by the entries held from long files, into an exact summary or
 * one covering network per family, and shows the answer or the reason there is none. OpenFile and
 * StartEntryJob hand their work to jobs_, one job at a time; that work gets copies or a shared
 * read-only union and touches no widget. EndFileRead and EndEntryJob then bring the outcome to the
 * box, held_, the cover label or the summary window. A job's value is taken only after a cancel
 * and exhausted memory are ruled out.
 */
#include "aggregatewindow/AggregateWindow.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QShortcut>
#include <QTextBlock>
#include <QVBoxLayout>
#include <algorithm>
#include <string_view>
#include <utility>

#include "address/value/Family.h"
#include "aggregatewindow/AggregateTexts.h"
#include "forms/Accessible.h"
#include "forms/Dialogs.h"
#include "forms/FrenchNumbers.h"
#include "forms/Handlers.h"
#include "resultwindow/ResultTexts.h"
#include "resultwindow/ResultWindow.h"

namespace ventrolis {

namespace {

namespace T = Texts::AggregateWindow;

// Text read between two looks at a cancel.
constexpr std::size_t ReadPiece = 1 << 20;

QString FileNameOf(const QString& path) { return Excerpt(QFileInfo(path).fileName()); }

// The addresses of disjoint blocks (one at least), exactly: the sum of their
// last offsets and of one a block but the first, then its successor, which
// holds ::/0's 2^128.
template <class P>
QString AddressesOf(const std::vector<P>& blocks, const QString& family) {
  using F = Family<decltype(std::declval<P>().Addr())>;
  // Each last offset is a block's size less one. Blocks of 256 and 4 addresses give 255, then 255
  // + 3 + 1 = 259, whose successor 260 is written. Widening to U128 comes before the sum, and
  // front() needs the list not to be empty, which ShowSummary checks.
  U128 lessOne(F::LastOffset(blocks.front()));
  for (std::size_t i = 1; i < blocks.size(); ++i) lessOne = lessOne + U128(F::LastOffset(blocks[i])) + U128(1);
  char digits[Count128MaxLength];
  const char* end = WriteSuccessor(digits, lessOne);
  // The plural flag also works on the total less one: a single address leaves 0 here and takes the
  // singular.
  return Texts::ResultWindow::Addresses(FrenchNumber(std::string_view(digits, static_cast<std::size_t>(end - digits))),
                                        !lessOne.IsZero(), family);
}

// « 0 », or more than one: counts of either family.
template <class Count>
QString OutsideText(Count outside) {
  // Count(0) and Count(1) are spelled out because U128 converts from an integer only explicitly.
  if (outside == Count(0)) return T::NothingOutside;
  return T::Outside(FrenchNumber(U128(outside)), outside > Count(1));
}

}  // namespace

// Runs on the job's thread, so it works from its arguments alone. A cancel returns a result that
// is incomplete, which the caller drops unread.
TEntryJobResult WorkOnEntries(const std::string& text, const EntryUnion* held, TEntryJobKind kind,
                              const KeepGoing& keepGoing) {
  TEntryJobResult result;
  result.kind = kind;
  EntryUnion entries;
  EntryReader reader(entries);
  // A text of 2.5 MiB is read at 0, 1 and 2 MiB, substr shortening the last piece. Pieces may cut
  // a line anywhere, so Finish is called only once the last one is in. An empty text skips the
  // loop.
  for (std::size_t at = 0; at < text.size(); at += ReadPiece) {
    if (!keepGoing(at)) return result;
    if (!reader.Feed(std::string_view(text).substr(at, ReadPiece))) break;
  }
  if (!reader.Error()) reader.Finish();
  if (reader.Error()) {
    // Returns before the count is set, so a bad line comes with 0 entries: EndEntryJob has to test
    // `bad` first.
    result.bad = reader.Error();
    return result;
  }
  // The held union is only read, as the window still owns it. It joins after the box's text, so a
  // bad line is reported without the cost of adding it.
  if (held) entries.Add(*held);
  result.entries = entries.Entries();
  if (kind == TEntryJobKind::Summary) {
    result.blocks = ventrolis::Summarize(entries.ipv4);
    result.blocks6 = ventrolis::Summarize(entries.ipv6);
  } else {
    result.cover = Covering(entries.ipv4);
    result.cover6 = Covering(entries.ipv6);
  }
  return result;
}

TAggregateWindow::TAggregateWindow(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("AggregateWindow"));
  setWindowTitle(T::Title);
  // Qt quits when the last window having this attribute closes; without it, this window left open
  // does not keep the program running.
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
  // Tab moves on to the next control instead of typing a tab, so the keyboard can leave the box.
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
  // Has to follow the interaction flags, which set a click-only focus policy of their own; with
  // this one Tab reaches the cover too, to select and copy it.
  LCover->setFocusPolicy(Qt::StrongFocus);
  layout->addWidget(label);
  layout->addWidget(MemoEntries, 1);
  layout->addLayout(files);
  layout->addLayout(buttons);
  layout->addWidget(LCover);
  layout->addLayout(closing);
  // Nothing is held yet: HoldEntries shows this row and DropHeldEntries hides it again.
  LFiles->hide();
  BDropFiles->hide();
  BOpen->OnClick = {handlerContext_, [this] { OpenFile(); }};
  BSummarize->OnClick = {handlerContext_, [this] { Summarize(); }};
  BCover->OnClick = {handlerContext_, [this] { ShowCover(); }};
  BDropFiles->OnClick = {handlerContext_, [this] { DropHeldEntries(); }};
  BClose->OnClick = {handlerContext_, [this] { hide(); }};
  // Hiding keeps the typed text, the held entries and any job under way for the next ShowWindow.
  for (const QKeySequence& key : {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)})
    connect(new QShortcut(key, this), &QShortcut::activated, this, &QWidget::hide);
  // The cover answers the entries it was asked about: any edit makes it stale.
  connect(MemoEntries, &QPlainTextEdit::textChanged, LCover, &QLabel::clear);
  resize(460, 380);
}

// The job under way ends first: it reads the held entries.
TAggregateWindow::~TAggregateWindow() { jobs_.Abandon(); }

void TAggregateWindow::ShowWindow() {
  // Placed before it is shown, and the first time only, so that a later call leaves the window
  // where the user moved it.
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
  if (jobs_.Busy()) return jobs_.RaiseProgress();
  const QString path = PromptOpenFile(this, T::OpenTitle, {T::ListFilter, T::AnyFilter});
  if (path.isEmpty()) return;
  // The first function runs on the job's thread with its own copy of the path; the second is run
  // back on this one, where widgets may be touched.
  jobs_.Start(std::make_unique<TJob<TEntryFile>>(
                  BytesToRead(path), [path](const KeepGoing& keepGoing) { return ReadEntryFile(path, keepGoing); }),
              T::Reading, std::function<void(TJob<TEntryFile>&)>([this, path](TJob<TEntryFile>& job) {
                // Cancelled before its end reached this thread: the user asked for nothing.
                if (!job.Cancelled()) EndFileRead(job, path);
              }));
}

// One job at a time: asked again while one runs, its progress comes forward.
void TAggregateWindow::StartEntryJob(TEntryJobKind kind) {
  if (jobs_.Busy()) return jobs_.RaiseProgress();
  // An earlier cover must not stay on view beside a new summary or an error.
  LCover->clear();
  std::string text = MemoEntries->toPlainText().toStdString();
  // Taken before the text is moved into the job: the arguments of one call are evaluated in no
  // fixed order.
  const std::uint64_t total = text.size();
  // Copying held_ gives the job a share of the union, which stays alive even if held_ is reset or
  // replaced meanwhile.
  jobs_.Start(std::make_unique<TJob<TEntryJobResult>>(
                  total, [text = std::move(text), held = held_, kind](
                             const KeepGoing& keepGoing) { return WorkOnEntries(text, held.get(), kind, keepGoing); }),
              T::Working, std::function<void(TJob<TEntryJobResult>&)>([this](TJob<TEntryJobResult>& job) {
                if (!job.Cancelled()) EndEntryJob(job);
              }));
}

// Memory running out leaves the box and the held entries as they were.
void TAggregateWindow::EndEntryJob(TJob<TEntryJobResult>& job) {
  if (job.OutOfMemory()) {
    MessageDlg(T::WorkOutOfMemory, TMsgDlgType::mtError, mbOK);
    FocusControl(MemoEntries);
    return;
  }
  TEntryJobResult& result = job.Value();
  // Tested before the count, which is 0 here too. The line is one of the box, since held entries
  // were read with their file, so it can be selected there for correction.
  if (result.bad) {
    MessageDlg(T::BadLine(result.bad->line, FrenchText(result.bad->Reason())), TMsgDlgType::mtWarning, mbOK);
    SelectLineOf(MemoEntries, result.bad->line);
    return;
  }
  // Neither the box nor the held files gave an entry.
  if (result.entries == 0) {
    MessageDlg(T::NoEntry, TMsgDlgType::mtInformation, mbOK);
    FocusControl(MemoEntries);
    return;
  }
  if (result.kind == TEntryJobKind::Summary) return ShowSummary(result);
  WriteCover(result);
}

// One network per family present, IPv4 first, each with the addresses it
// holds that no entry does.
void TAggregateWindow::WriteCover(const TEntryJobResult& result) {
  QStringList lines;
  // Generic because the covers of the two families are different types. A cover of 8 addresses of
  // which 2 were entered adds its network, then a line counting 6.
  const auto add = [&](const auto& cover) {
    lines << T::CoverLabel + QString::fromStdString(ToString(cover.network)) << OutsideText(cover.outside);
  };
  if (result.cover) add(*result.cover);
  if (result.cover6) add(*result.cover6);
  LCover->setText(lines.join(QLatin1Char('\n')));
}

void TAggregateWindow::EndFileRead(TJob<TEntryFile>& job, const QString& path) {
  using Outcome = TEntryFile::Outcome;
  const QString name = FileNameOf(path);
  if (job.OutOfMemory()) {
    MessageDlg(T::FileOutOfMemory(name), TMsgDlgType::mtError, mbOK);
    return;
  }
  TEntryFile& result = job.Value();
  // There is no default, so a compiler that checks enum switches can point here when an outcome is
  // added. The refusals change neither the box nor held_.
  switch (result.outcome) {
    case Outcome::Text:
      return AddToBox(result.text);
    case Outcome::Entries:
      return HoldEntries(std::move(result.entries), name);
    case Outcome::CannotRead:
      // The whole path is shown here, where the other messages give only the file name.
      MessageDlg(T::CannotRead(QDir::toNativeSeparators(path)), TMsgDlgType::mtError, mbOK);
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
  // Inserting through a cursor keeps the undo history, which setPlainText would erase.
  QTextCursor cursor(MemoEntries->document());
  cursor.movePosition(QTextCursor::End);
  cursor.beginEditBlock();
  const QString typed = MemoEntries->toPlainText();
  // Without it the last typed line and the file's first would merge: « a » and « b » would read as
  // « ab ». It lies inside the edit block, so the same undo removes it.
  if (!typed.isEmpty() && !typed.endsWith(QLatin1Char('\n'))) cursor.insertText(QStringLiteral("\n"));
  // Noted after the added newline and before the insertion moves the cursor, so that the view ends
  // up on the file's first line.
  const int start = cursor.position();
  cursor.insertText(text);
  cursor.endEditBlock();
  cursor.setPosition(start);
  MemoEntries->setTextCursor(cursor);
  MemoEntries->ensureCursorVisible();
  FocusControl(MemoEntries);
}

void TAggregateWindow::HoldEntries(EntryUnion entries, const QString& fileName) {
  // The new union absorbs the old one, not the reverse, because a job may be reading the old one.
  // ReadEntryFile compacted each alone; their sum is compacted again.
  if (held_) {
    entries.Add(*held_);
    entries.Compact();
  }
  held_ = std::make_shared<const EntryUnion>(std::move(entries));
  heldFileName_ = fileName;
  // Counted before the label is written, which names the file for 1 and gives the number from 2
  // on.
  ++heldFiles_;
  LFiles->setText(T::HeldEntries(FrenchNumber(HeldEntries()), HeldEntries() > 1, heldFiles_, heldFileName_,
                                 FrenchNumber(BoxLineLimit)));
  LFiles->show();
  BDropFiles->show();
  // The box was not edited, so textChanged does not clear the outdated cover.
  LCover->clear();
}

void TAggregateWindow::DropHeldEntries() {
  held_.reset();
  // Back to 0 so that the next long file is named again, not counted with the dropped ones.
  heldFiles_ = 0;
  heldFileName_.clear();
  LFiles->clear();
  LFiles->hide();
  BDropFiles->hide();
  LCover->clear();
  FocusControl(MemoEntries);
}

// The blocks go to the table, not copied: a summary may hold millions.
void TAggregateWindow::ShowSummary(TEntryJobResult& result) {
  namespace R = Texts::ResultWindow;
  // Made for the first summary and then reused. Its parent deletes it, and the Qt::Window flag
  // keeps it a separate window despite that parent.
  if (!summaryWindow_) {
    summaryWindow_ =
        new TResultWindow(QStringLiteral("SummaryWindow"), R::SummaryExportItem, R::SummaryExportTitle, this);
    summaryWindow_->setWindowFlag(Qt::Window);
  }
  // The family is named only beside the other's.
  const bool both = !result.blocks.empty() && !result.blocks6.empty();
  QStringList addresses;
  // AddressesOf needs at least one block, so an absent family is skipped.
  if (!result.blocks.empty()) addresses << AddressesOf(result.blocks, both ? R::Family4 : QString());
  if (!result.blocks6.empty()) addresses << AddressesOf(result.blocks6, both ? R::Family6 : QString());
  // Written before the table is built, as the counts have to be read while the result still owns
  // its blocks.
  const QString summary = R::SummaryLine(result.entries, result.blocks.size() + result.blocks6.size(), addresses);
  summaryWindow_->ShowTable(R::SummaryTitle,
                            std::make_shared<const TSummaryTable>(std::move(result.blocks), std::move(result.blocks6)),
                            summary, R::SummaryFileName);
}

}  // namespace ventrolis
