// The yardstick of the start-up benchmark: an empty Qt window of the game's
// size and title, the least a Qt program can take to show a window here.
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QWidget window;
  window.setWindowTitle(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("Fenêtre vide"));
  window.resize(1280, 800);
  window.show();
  return app.exec();
}
