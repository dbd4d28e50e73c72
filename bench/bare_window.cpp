// The yardsticks for start-up: a bare Qt Widgets window of Ventrolis's size,
// and with --label the same window showing one line of text, which adds what
// any window with text pays first (the font database and one font).
#include <QApplication>
#include <QLabel>
#include <QWidget>
#include <cstring>

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  QWidget window;
  window.setFixedSize(460, 430);
  window.setWindowTitle(QStringLiteral("Bare"));
  if (argc > 1 && std::strcmp(argv[1], "--label") == 0) new QLabel(QStringLiteral("Calculateur de Masque"), &window);
  window.show();
  return QApplication::exec();
}
