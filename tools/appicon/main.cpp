// Draws the application icon (Jeton, the mascot, on a rounded accent square)
// as PNG files of the usual sizes, at build time, so no image is committed.
// Usage: kvz-appicon <output folder>; writes <size>.png for each size.
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include "kit/mascot.h"
#include "kit/ui_palette.h"
#include "kit/ui_state.h"

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  if (argc < 2) {
    fprintf(stderr, "usage : kvz-appicon <dossier>\n");
    return 2;
  }
  UI::set_reduced_motion(true);  // a still mascot, drawn at rest
  const QDir out(QString::fromLocal8Bit(argv[1]));
  QDir().mkpath(out.path());
  for (int size : {16, 24, 32, 48, 64, 128, 256, 512}) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal r = size * 0.22;
    QPainterPath square;
    square.addRoundedRect(QRectF(0, 0, size, size).adjusted(size * 0.03, size * 0.03, -size * 0.03, -size * 0.03), r,
                          r);
    p.fillPath(square, UI::ACCENT);
    Mascot mascot(nullptr, int(size * 0.78));
    mascot.set_body_color(QColor(0xff, 0xc8, 0x3d));
    mascot.resize(int(size * 0.78), int(size * 0.78));
    const int offset = (size - mascot.width()) / 2;
    mascot.render(&p, QPoint(offset, offset + size / 40), QRegion(), QWidget::DrawChildren);
    p.end();
    if (!image.save(out.filePath(QString("%1.png").arg(size)))) {
      fprintf(stderr, "kvz-appicon : écriture impossible dans %s\n", qPrintable(out.path()));
      return 1;
    }
  }
  return 0;
}
