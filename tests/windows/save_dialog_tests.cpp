// The real save dialog, driven as a user would while it runs: the overwrite
// question for a name typed without its extension, the folder it opens in,
// its texts in French under an English locale, and file types named without
// reading the files.
#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMap>
#include <QMessageBox>
#include <QMimeDatabase>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <functional>

#include "SettingsFolder.h"
#include "TestFiles.h"
#include "forms/FileTypes.h"
#include "forms/Prompts.h"
#include "forms/Translations.h"

using namespace ventrolis;

namespace {

const QStringList Filters = {"Fichier CSV (*.csv)", "Fichier texte (*.txt)"};

template <class T>
T* TopLevel() {
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (auto* found = qobject_cast<T*>(widget); found && found->isVisible()) return found;
  return nullptr;
}

// Runs user's steps while a modal dialog runs, one step each time the event
// loop turns, until each has done its part.
class User : public QObject {
 public:
  explicit User(std::vector<std::function<bool()>> steps) : steps_(std::move(steps)) {
    connect(&timer_, &QTimer::timeout, this, [this] {
      if (next_ < steps_.size() && steps_[next_]()) ++next_;
    });
    timer_.start(10);
  }
  bool Done() const { return next_ == steps_.size(); }

 private:
  std::vector<std::function<bool()>> steps_;
  std::size_t next_ = 0;
  QTimer timer_;
};

// A step that reads the cells of the visible file dialog's rows in its
// detailed view, by name, once the folder is read and dated, then closes it.
std::function<bool()> ReadRowsThenClose(QMap<QString, QStringList>& rows, int files) {
  return [&rows, files] {
    auto* dialog = TopLevel<QFileDialog>();
    if (!dialog) return false;
    dialog->setViewMode(QFileDialog::Detail);
    auto* view = dialog->findChild<QTreeView*>("treeView");
    const QAbstractItemModel* model = view->model();
    const QModelIndex root = view->rootIndex();
    rows.clear();
    for (int row = 0; row < model->rowCount(root); ++row) {
      QStringList cells;
      for (int column = 0; column < model->columnCount(root); ++column)
        cells << model->index(row, column, root).data().toString();
      if (!cells.last().isEmpty()) rows[cells[0]] = cells;
    }
    if (rows.size() < files) return false;  // the folder is still being read
    dialog->reject();
    return true;
  };
}

}  // namespace

class SaveDialogTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    QStandardPaths::setTestModeEnabled(true);
    QVERIFY(InstallQtTranslations());
  }
  void init() {
    QSettings("Ventrolis", "Ventrolis").clear();
    QVERIFY(folder.isValid());
  }

  void aNameWithoutExtensionIsAskedAboutBeforeReplacing_data();
  void aNameWithoutExtensionIsAskedAboutBeforeReplacing();
  void opensInTheLastFolderSavedTo();
  void dialogTextsAreFrench();
  void typesAreNamedFromTheNameAlone();
  void openDialogWritesSizesAndDatesAsTheSaveDialog();

 private:
  TestSettingsFolder settings;
  QTemporaryDir folder;
};

void SaveDialogTest::aNameWithoutExtensionIsAskedAboutBeforeReplacing_data() {
  QTest::addColumn<QString>("typed");
  QTest::addColumn<QString>("existing");
  QTest::newRow("no full stop") << "exist"
                                << "exist.csv";
  QTest::newRow("a dotted address") << "plan-10.0.0.0"
                                    << "plan-10.0.0.0.csv";
  QTest::newRow("a full stop at the end") << "exist."
                                          << "exist.csv";
}

// The overwrite question sees the name the file will have: "exist" with the
// CSV filter is "exist.csv", and is written as French sets it. "Non" leaves
// the file byte for byte.
void SaveDialogTest::aNameWithoutExtensionIsAskedAboutBeforeReplacing() {
  QFETCH(QString, typed);
  QFETCH(QString, existing);
  existing = folder.filePath(existing);
  Write(existing, "ancien contenu\r\n");
  QSettings("Ventrolis", "Ventrolis").setValue("export/dossier", folder.path());
  QString question;
  User user({[&typed] {
               auto* dialog = TopLevel<QFileDialog>();
               if (!dialog) return false;
               auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
               name->selectAll();
               QTest::keyClicks(name, typed);
               // The question the key opens runs a loop of its own: the next
               // steps run inside it.
               QTimer::singleShot(0, name, [name] { QTest::keyClick(name, Qt::Key_Return); });
               return true;
             },
             [&question] {
               auto* box = TopLevel<QMessageBox>();
               if (!box) return false;
               question = box->text();
               QTest::mouseClick(box->button(QMessageBox::No), Qt::LeftButton);
               return true;
             },
             [] {
               auto* dialog = TopLevel<QFileDialog>();
               if (!dialog || TopLevel<QMessageBox>()) return false;
               dialog->reject();
               return true;
             }});
  const TSaveChoice choice = PromptSaveFile(nullptr, "Exporter la liste", "liste.csv", Filters);
  QVERIFY(user.Done());
  // Qt's own French catalogue drops the full stop and the space before « ? ».
  QCOMPARE(question,
           QString("Le fichier %1 existe déjà.\nVoulez-vous l'écraser\u202F?").arg(QFileInfo(existing).fileName()));
  QVERIFY(choice.path.isEmpty());
  QCOMPARE(Contents(existing), QByteArray("ancien contenu\r\n"));
}

void SaveDialogTest::opensInTheLastFolderSavedTo() {
  const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  QVERIFY(QDir().mkpath(documents));
  QCOMPARE(LastSaveFolder(), documents);
  QStringList offered;
  SetSaveFileHandler([&](const QString&, const QString& suggested, const QStringList&) {
    offered << suggested;
    return TSaveChoice{folder.filePath("a.csv"), Filters[0]};
  });
  PromptSaveFile(nullptr, "t", "liste.csv", Filters);
  RememberSaveFolder(folder.filePath("a.csv"));
  PromptSaveFile(nullptr, "t", "liste.csv", Filters);
  SetSaveFileHandler({});
  QCOMPARE(offered, (QStringList{QDir(documents).filePath("liste.csv"), folder.filePath("liste.csv")}));
  // Kept across runs: another settings object, as the next run would make, reads it.
  QCOMPARE(QSettings("Ventrolis", "Ventrolis").value("export/dossier").toString(), folder.path());
  // A remembered folder that is gone gives the documents again; without
  // documents, the home folder, never the working one.
  QSettings("Ventrolis", "Ventrolis").setValue("export/dossier", folder.filePath("parti"));
  QCOMPARE(LastSaveFolder(), documents);
  QVERIFY(QDir(documents).removeRecursively());
  QCOMPARE(LastSaveFolder(), QDir::homePath());
}

// The test runs under an English locale (see tests/CMakeLists.txt).
void SaveDialogTest::dialogTextsAreFrench() {
  QDir(folder.path()).mkdir("dossier");
  Write(folder.filePath("liste.csv"), QByteArray(2048, 'x'));
  QSettings("Ventrolis", "Ventrolis").setValue("export/dossier", folder.path());
  QStringList headers, folderRow, fileRow;
  User user({[&] {
    auto* dialog = TopLevel<QFileDialog>();
    if (!dialog) return false;
    dialog->setViewMode(QFileDialog::Detail);
    auto* view = dialog->findChild<QTreeView*>("treeView");
    const QAbstractItemModel* model = view->model();
    const QModelIndex root = view->rootIndex();
    if (model->rowCount(root) < 2) return false;  // the folder is still being read
    for (int row = 0; row < model->rowCount(root); ++row) {
      QStringList cells;
      for (int column = 0; column < model->columnCount(root); ++column)
        cells << model->index(row, column, root).data().toString();
      if (cells[0] == "dossier") folderRow = cells;
      if (cells[0] == "liste.csv") fileRow = cells;
    }
    if (fileRow.isEmpty() || folderRow.isEmpty() || fileRow[3].isEmpty()) return false;
    for (int column = 0; column < model->columnCount(root); ++column)
      headers << model->headerData(column, Qt::Horizontal).toString();
    dialog->reject();
    return true;
  }});
  PromptSaveFile(nullptr, "Exporter la liste", "liste.csv", Filters);
  QVERIFY(user.Done());
  QCOMPARE(headers, (QStringList{"Nom", "Taille", "Type", "Dernière modification"}));
  QCOMPARE(folderRow[2], QString("Dossier"));
  QVERIFY2(fileRow[1].contains("Kio") || fileRow[1].contains("octets"), qPrintable(fileRow[1]));
  QCOMPARE(fileRow[2], QMimeDatabase().mimeTypeForName("text/csv").comment());
  const QString today = QLocale(QLocale::French).toString(QDate::currentDate(), QLocale::ShortFormat);
  QVERIFY2(fileRow[3].startsWith(today), qPrintable(fileRow[3] + " / " + today));
}

// A file's content never decides its type: a PDF's first bytes under a CSV
// name or no extension at all.
void SaveDialogTest::typesAreNamedFromTheNameAlone() {
  const QMimeDatabase mimes;
  const QString pdf = mimes.mimeTypeForName("application/pdf").comment();
  Write(folder.filePath("notes"), "%PDF-1.4\n");
  Write(folder.filePath("notes.csv"), "%PDF-1.4\n");
  QCOMPARE(mimes.mimeTypeForFile(folder.filePath("notes")).name(), QString("application/pdf"));  // what a read says
  const TFileTypeNames names;
  QVERIFY(names.type(QFileInfo(folder.filePath("notes"))) != pdf);
  QCOMPARE(names.type(QFileInfo(folder.filePath("notes.csv"))), mimes.mimeTypeForName("text/csv").comment());
  QCOMPARE(names.type(QFileInfo(folder.path())), QString("Dossier"));
}

// Under an English session the open dialog, too, writes « 17 octets » and a
// French date, not « 17 bytes » and « 4 Jan 2027 03:37:03 »: as the save
// dialog does, cell for cell.
void SaveDialogTest::openDialogWritesSizesAndDatesAsTheSaveDialog() {
  Write(folder.filePath("court.txt"), QByteArray(17, 'x'));
  Write(folder.filePath("liste.txt"), QByteArray(200000, 'x'));
  QSettings("Ventrolis", "Ventrolis").setValue("export/dossier", folder.path());
  const QStringList lists = {"Listes (*.txt *.csv *.lst)", "Tous les fichiers (*)"};
  QMap<QString, QStringList> saved, opened;
  User saving({ReadRowsThenClose(saved, 2)});
  PromptSaveFile(nullptr, "Exporter la liste", "liste.csv", lists);
  QVERIFY(saving.Done());
  User opening({ReadRowsThenClose(opened, 2)});
  QVERIFY(PromptOpenFile(nullptr, "Ouvrir une liste", lists).isEmpty());
  QVERIFY(opening.Done());
  QCOMPARE(opened.value("court.txt"), saved.value("court.txt"));
  QCOMPARE(opened.value("liste.txt"), saved.value("liste.txt"));
  QVERIFY2(opened["court.txt"][1].contains("octets"), qPrintable(opened["court.txt"][1]));
  const QString today = QLocale(QLocale::French).toString(QDate::currentDate(), QLocale::ShortFormat);
  QVERIFY2(opened["liste.txt"][3].startsWith(today), qPrintable(opened["liste.txt"][3] + " / " + today));
}

QTEST_MAIN(SaveDialogTest)
#include "save_dialog_tests.moc"
