// The yardstick for start-up: a bare Qt Widgets window of Ventrolis's size.
#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  QWidget window;
  window.setFixedSize(436, 430);
  window.setWindowTitle(QStringLiteral("Bare"));
  window.show();
  return QApplication::exec();
}
