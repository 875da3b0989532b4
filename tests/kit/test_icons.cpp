// The icon set: every name draws inside its square at every size, in the
// color asked for (fixed details excepted), and unknown names still show.
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QSet>
#include <QTest>
#include <QWidget>

#include "kit/icons.h"
#include "kit/ui_palette.h"

namespace {

// Blank border in pixels that render() leaves on each side of the icon. Without it, ink beyond the
// box would be clipped by the image edge and draws_inside_its_box_only could not see it.
constexpr int MARGIN = 8;

// The icon drawn in a size x size box at (MARGIN, MARGIN), on transparency.
QImage render(const QString& name, int size, const QColor& color) {
  QImage img(size + 2 * MARGIN, size + 2 * MARGIN, QImage::Format_ARGB32_Premultiplied);
  // A new QImage holds uninitialised memory, so it is cleared first. The alpha checks rely on
  // untouched pixels being exactly 0.
  img.fill(Qt::transparent);
  QPainter p(&img);
  Icons::paint(p, name, QRectF(MARGIN, MARGIN, size, size), color);
  p.end();
  // Every render() ends in the same format, because QImage equality compares the format as well as
  // the pixels.
  return img.convertToFormat(QImage::Format_ARGB32);
}

// The pixel at unit-square point (ux, uy) of a render().
QColor at(const QImage& img, int size, qreal ux, qreal uy) {
  // The fraction is truncated to a pixel, then shifted by the border. At size 100, 0.5 reads pixel
  // 58. Keep ux and uy below 1, since 1.0 would read pixel 108, which is already in the border.
  return img.pixelColor(MARGIN + int(ux * size), MARGIN + int(uy * size));
}

// Needs an exact match on all four channels, alpha included. Antialiased edge pixels do not count,
// so the color must fully cover at least one pixel.
bool has_pixel(const QImage& img, const QColor& c) {
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x)
      if (img.pixel(x, y) == c.rgba()) return true;
  return false;
}

// The most frequent fully opaque color.
QRgb main_color(const QImage& img) {
  // Only opaque pixels are counted, which leaves out the blended edges. An image without any gives
  // 0, and a tie is settled by the hash order.
  QHash<QRgb, int> counts;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x)
      if (qAlpha(img.pixel(x, y)) == 255) ++counts[img.pixel(x, y)];
  QRgb best = 0;
  int most = 0;
  for (auto it = counts.cbegin(); it != counts.cend(); ++it)
    if (it.value() > most) most = it.value(), best = it.key();
  return best;
}

// Gives 0 only when the whole image is transparent, so it serves both to prove a region empty and
// to measure how far translucent ink builds up.
int max_alpha(const QImage& img) {
  int m = 0;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) m = qMax(m, qAlpha(img.pixel(x, y)));
  return m;
}

// Stands behind the icon as its parent and counts the presses that reach it. Accepting the event
// stops it from travelling further up.
class PressCounter : public QWidget {
 public:
  int presses = 0;

 protected:
  void mousePressEvent(QMouseEvent* e) override {
    ++presses;
    e->accept();
  }
};

// Counts presses sent to the object it is installed on. Returning false lets each event go on to
// that object, so watching does not change the delivery.
class EventCounter : public QObject {
 public:
  int presses = 0;
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::MouseButtonPress) ++presses;
    return false;
  }
};

}  // namespace

// Qt Test runs each private slot as a test, and one with a matching _data slot once per row. No
// state is shared between slots: each draws its own images, so they can run in any order.
class TestIcons : public QObject {
  Q_OBJECT

 private slots:
  void names_are_the_48_in_order() {
    QCOMPARE(Icons::NAMES.size(), 48);
    // A set drops duplicates, so a size of 48 here proves the names are distinct.
    QCOMPARE(QSet<QString>(Icons::NAMES.begin(), Icons::NAMES.end()).size(), 48);
    QCOMPARE(Icons::NAMES.first(), QString("star"));
    // This also fails if "close" is missing: indexOf would give -1, and -1 + 1 = 0 is the place of
    // "star".
    QCOMPARE(Icons::NAMES.indexOf("close") + 1, Icons::NAMES.indexOf("cross"));
    QCOMPARE(Icons::NAMES.last(), QString("text"));
    for (const QString& n : Icons::NAMES) QVERIFY2(Icons::has(n), qPrintable(n));
    QVERIFY(!Icons::has(""));
    QVERIFY(!Icons::has("Star"));
    QVERIFY(!Icons::has("etoile"));
    // "close" and "cross" are one drawing.
    QCOMPARE(render("close", 48, UI::INK), render("cross", 48, UI::INK));
  }

  void draws_inside_its_box_only_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("size");
    for (const QString& n : Icons::NAMES)
      for (int size : {16, 24, 48, 128}) QTest::newRow(qPrintable(QString("%1@%2").arg(n).arg(size))) << n << size;
  }
  void draws_inside_its_box_only() {
    QFETCH(QString, name);
    QFETCH(int, size);
    const QImage img = render(name, size, UI::INK);
    const QRect box(MARGIN, MARGIN, size, size);
    // Counts the pixels in the box that are at least half covered. The floor checked at the end
    // uses whole division: at size 16 it is 256 / 10 = 25 pixels. Outside the box even an alpha of
    // 1 fails.
    int inside = 0;
    for (int y = 0; y < img.height(); ++y) {
      for (int x = 0; x < img.width(); ++x) {
        const int a = qAlpha(img.pixel(x, y));
        if (box.contains(x, y))
          inside += (a >= 128);
        else
          QVERIFY2(a == 0, qPrintable(QString("ink outside the box at %1,%2").arg(x).arg(y)));
      }
    }
    // Every drawing covers a good part of its square (the sparsest, the
    // ten-dot "dizaine", about a seventh).
    QVERIFY2(inside >= size * size / 10, qPrintable(QString("only %1 pixels").arg(inside)));
  }

  void takes_the_color_asked_for_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QColor>("color");
    for (const QString& n : Icons::NAMES) {
      // This icon draws the same whatever color is passed, as cartes_ignores_the_color checks, so
      // it has no asked color to find.
      if (n == "cartes") continue;
      // Two colors per icon, because a drawing that ignored its argument could match one of them
      // by chance but not both.
      QTest::newRow(qPrintable(n + "/red")) << n << QColor(200, 30, 60);
      QTest::newRow(qPrintable(n + "/white")) << n << QColor(Qt::white);
    }
  }
  void takes_the_color_asked_for() {
    QFETCH(QString, name);
    QFETCH(QColor, color);
    // The asked color has to cover more opaque pixels than any fixed detail does. An icon with no
    // opaque pixel would give black and fail for both colors.
    QCOMPARE(QColor(main_color(render(name, 64, color))), color);
  }

  void fixed_colors_stay_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QColor>("fixed");
    const QColor leaf(0x35, 0xb5, 0x69), yellow(0xff, 0xc2, 0x33), red(0xe5, 0x48, 0x4d), blue(0x3f, 0x8e, 0xf0);
    QTest::newRow("tulipe") << "tulipe" << leaf;
    QTest::newRow("carotte") << "carotte" << leaf;
    QTest::newRow("chemin") << "chemin" << yellow;
    QTest::newRow("medal blue") << "medal" << blue;
    QTest::newRow("medal red") << "medal" << red;
    QTest::newRow("palette red") << "palette" << red;
    QTest::newRow("palette yellow") << "palette" << yellow;
    QTest::newRow("palette green") << "palette" << leaf;
    QTest::newRow("palette hole") << "palette" << QColor(UI::BG);
    QTest::newRow("flame core") << "flame" << QColor(0xff, 0xd1, 0x66);
    QTest::newRow("cartes blue") << "cartes" << blue;
    QTest::newRow("cartes pink") << "cartes" << QColor(0xf0, 0x6b, 0xb0);
    QTest::newRow("cartes green") << "cartes" << leaf;
  }
  void fixed_colors_stay() {
    QFETCH(QString, name);
    QFETCH(QColor, fixed);
    // The detail has to survive a dark, a light and a saturated color. Size 96 gives small details
    // room for the fully covered pixel that has_pixel() needs.
    for (const QColor& c : {QColor(UI::INK), QColor(Qt::white), QColor(200, 30, 60)})
      QVERIFY2(has_pixel(render(name, 96, c), fixed), qPrintable(c.name()));
  }

  void cartes_ignores_the_color() {
    QCOMPARE(render("cartes", 48, UI::INK), render("cartes", 48, QColor(200, 30, 60)));
  }

  // The door and the hole contrast with the icon: light on a dark color
  // (luminance 0.2126 R + 0.7152 G + 0.0722 B below 0.5), dark otherwise.
  void details_contrast_with_the_color_data() {
    QTest::addColumn<QColor>("color");
    QTest::addColumn<bool>("dark");
    QTest::newRow("ink") << QColor(UI::INK) << true;
    QTest::newRow("white") << QColor(Qt::white) << false;
    // The two greys sit on either side of the threshold: 120 / 255 is about 0.47 and 128 / 255
    // about 0.502.
    QTest::newRow("grey 120 is dark") << QColor(120, 120, 120) << true;
    QTest::newRow("grey 128 is light") << QColor(128, 128, 128) << false;
    // These two rows need the weights. Green alone has luminance 0.7152 and blue alone 0.0722,
    // while a plain average would give one third for both.
    QTest::newRow("pure green is light") << QColor(0, 255, 0) << false;
    QTest::newRow("pure blue is dark") << QColor(0, 0, 255) << true;
  }
  void details_contrast_with_the_color() {
    QFETCH(QColor, color);
    QFETCH(bool, dark);
    const QColor hole = at(render("gear", 100, color), 100, 0.5, 0.5);
    QCOMPARE(hole, dark ? QColor(Qt::white) : QColor(UI::INK));
    const QColor door = at(render("home", 100, color), 100, 0.5, 0.72);
    // What a layer of opacity a gives when painted over the icon's own color. Black at 0.25 over
    // grey 128 gives 128 * 0.75 = 96 in each channel.
    const auto mix = [&](const QColor& top, qreal a) {
      return QColor(qRound(top.red() * a + color.red() * (1 - a)), qRound(top.green() * a + color.green() * (1 - a)),
                    qRound(top.blue() * a + color.blue() * (1 - a)));
    };
    // The door is a translucent layer, white at 0.9 or black at 0.25, so its expected value
    // depends on the icon's color. The gear's hole above is compared with a plain color instead.
    // The tolerance of 2 allows for rounding in the blend.
    const QColor want = dark ? mix(Qt::white, 0.9) : mix(Qt::black, 0.25);
    QVERIFY2(qAbs(door.red() - want.red()) <= 2 && qAbs(door.green() - want.green()) <= 2 &&
                 qAbs(door.blue() - want.blue()) <= 2,
             qPrintable(door.name() + " instead of " + want.name()));
  }

  void unknown_names_draw_a_centred_disc_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("empty") << "";
    QTest::newRow("unknown") << "licorne";
    QTest::newRow("wrong case") << "Home";
  }
  void unknown_names_draw_a_centred_disc() {
    QFETCH(QString, name);
    const QColor c(200, 30, 60);
    const QImage img = render(name, 100, c);
    // In a 100 px box the disc has a radius of 31 px around (50, 50). The three points read here,
    // the centre and two about 28 px away, must be solid.
    QCOMPARE(at(img, 100, 0.5, 0.5), c);
    QCOMPARE(at(img, 100, 0.5 + 0.28, 0.5), c);
    QCOMPARE(at(img, 100, 0.5, 0.5 - 0.28), c);
    // 33 px to the right is past the radius of 31. On the diagonal, the nearest corner of the
    // pixel at (22, 22) is 22 * 1.414 = 31.1 px away, so it must be empty too; a square of the
    // same half-width would fill it.
    QCOMPARE(qAlpha(img.pixel(MARGIN + 50 + 33, MARGIN + 50)), 0);
    QCOMPARE(qAlpha(img.pixel(MARGIN + 50 + 22, MARGIN + 50 + 22)), 0);  // radius 0.31 on the diagonal
    QCOMPARE(qAlpha(img.pixel(MARGIN + 5, MARGIN + 5)), 0);
  }

  // Overlapping parts of one icon do not darken a translucent color.
  void translucent_color_covers_evenly_data() {
    QTest::addColumn<QString>("name");
    for (const char* n : {"heart", "trophy", "users", "gear", "puzzle", "finger", "lock", "clock"})
      QTest::newRow(n) << QString(n);
  }
  void translucent_color_covers_evenly() {
    QFETCH(QString, name);
    const QImage img = render(name, 64, QColor(200, 30, 60, 128));
    // Two layers of alpha 128 painted one over the other would reach about 192, so a maximum near
    // 128 shows that the parts are merged before the color is applied.
    QVERIFY(qAbs(max_alpha(img) - 128) <= 2);
  }

  void painter_state_is_kept() {
    QImage img(40, 40, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    // Pen, brush and opacity are all set away from the painter's defaults, so a paint() that reset
    // them instead of restoring them would be noticed. One call uses a translucent color and the
    // other the plain ink.
    p.setPen(QPen(Qt::green, 3));
    p.setBrush(Qt::yellow);
    p.setOpacity(0.7);
    Icons::paint(p, "refresh", QRectF(0, 0, 40, 40), QColor(10, 20, 30, 100));
    Icons::paint(p, "map", QRectF(0, 0, 40, 40), UI::INK);
    QCOMPARE(p.pen().color(), QColor(Qt::green));
    QCOMPARE(p.brush().color(), QColor(Qt::yellow));
    QCOMPARE(p.opacity(), 0.7);
  }

  // Small sizes stay sharp: bars and upright strokes cover whole pixels
  // instead of smearing across two half-covered columns.
  void small_sizes_sit_on_whole_pixels() {
    const QImage chart = render("chart", 16, UI::INK);
    // Row 8 + int(11.2) = 19, which crosses the bars. A bar edge between two pixel columns would
    // leave a partial alpha in this row.
    const int y = MARGIN + int(0.7 * 16);
    for (int x = 0; x < chart.width(); ++x) {
      const int a = qAlpha(chart.pixel(x, y));
      QVERIFY2(a == 0 || a == 255, qPrintable(QString("alpha %1 at column %2").arg(a).arg(x)));
    }
    const QImage map = render("map", 16, UI::INK);
    // The expected color of the fold is white at 0.7 over the ink. It is read at column 8 +
    // int(5.76) = 13; a stroke smeared over two columns would come out nearer to the ink.
    const QColor fold(qRound(255 * 0.7 + UI::INK.red() * 0.3), qRound(255 * 0.7 + UI::INK.green() * 0.3),
                      qRound(255 * 0.7 + UI::INK.blue() * 0.3));
    const QColor got = map.pixelColor(MARGIN + int(0.36 * 16), MARGIN + 8);
    QVERIFY2(qAbs(got.red() - fold.red()) <= 2 && qAbs(got.blue() - fold.blue()) <= 2,
             qPrintable(got.name() + " instead of " + fold.name()));
  }

  void wide_box_uses_the_centred_square() {
    QImage wide(200, 100, QImage::Format_ARGB32_Premultiplied);
    wide.fill(Qt::transparent);
    QPainter p(&wide);
    Icons::paint(p, "medal", QRectF(0, 0, 200, 100), UI::INK);
    p.end();
    QImage square(100, 100, QImage::Format_ARGB32_Premultiplied);
    square.fill(Qt::transparent);
    QPainter q(&square);
    Icons::paint(q, "medal", QRectF(0, 0, 100, 100), UI::INK);
    q.end();
    // The square is centred, so it starts at (200 - 100) / 2 = 50. That part must equal the square
    // drawing pixel for pixel, and the 50 px strips on both sides must stay empty.
    QCOMPARE(wide.copy(50, 0, 100, 100), square);
    QCOMPARE(max_alpha(wide.copy(0, 0, 50, 100)), 0);
    QCOMPARE(max_alpha(wide.copy(150, 0, 50, 100)), 0);
  }

  void pixmap_has_device_pixels() {
    const QPixmap pm = Icons::pixmap("bolt", 24, UI::INK, 2.0);
    QCOMPARE(pm.size(), QSize(48, 48));
    QCOMPARE(pm.devicePixelRatio(), 2.0);
    // Drawn at the full device resolution, not scaled up from 24 px.
    QImage direct(48, 48, QImage::Format_ARGB32_Premultiplied);
    direct.fill(Qt::transparent);
    QPainter p(&direct);
    Icons::paint(p, "bolt", QRectF(0, 0, 48, 48), UI::INK);
    p.end();
    // Compared pixel for pixel with a drawing made at 48 px. A 24 px drawing scaled up by two
    // would have different edges.
    QImage got = pm.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    got.setDevicePixelRatio(1.0);
    QCOMPARE(got, direct);
    // A fractional ratio works as well: 16 * 1.5 = 24 device pixels.
    QCOMPARE(Icons::pixmap("bolt", 16, UI::INK, 1.5).size(), QSize(24, 24));
  }

  void widget_redraws_with_its_name_and_color() {
    Icon icon;
    QCOMPARE(icon.icon(), QString("star"));
    QCOMPARE(icon.color(), QColor(UI::INK));
    QCOMPARE(icon.size(), QSize(24, 24));
    Icon gear("gear", 48, QColor(200, 30, 60));
    QCOMPARE(gear.size(), QSize(48, 48));
    const auto shot = [](QWidget& w) {
      QImage img(w.size(), QImage::Format_ARGB32_Premultiplied);
      img.fill(Qt::transparent);
      // DrawChildren alone leaves out the window background that render() paints by default; with
      // it the image would no longer be transparent around the icon.
      w.render(&img, QPoint(), QRegion(), QWidget::DrawChildren);
      return img.convertToFormat(QImage::Format_ARGB32);
    };
    // The border is cut off, so that the icon's box starts at (0, 0) as it does in the widget.
    QCOMPARE(shot(gear), render("gear", 48, QColor(200, 30, 60)).copy(MARGIN, MARGIN, 48, 48));
    gear.set_icon("heart");
    QCOMPARE(gear.icon(), QString("heart"));
    gear.set_color(QColor(Qt::blue));
    QCOMPARE(shot(gear), render("heart", 48, Qt::blue).copy(MARGIN, MARGIN, 48, 48));
    gear.set_size(32);
    QCOMPARE(gear.size(), QSize(32, 32));
    QCOMPARE(gear.sizeHint(), QSize(32, 32));
    // Resized otherwise, it draws in the centred square.
    gear.setFixedSize(200, 100);
    // The widget is now 200 x 100, so the icon belongs in columns 50 to 149. The point (100, 40)
    // lies within the heart and proves that it was drawn at all.
    const QImage wide = shot(gear);
    QCOMPARE(max_alpha(wide.copy(0, 0, 50, 100)), 0);
    QCOMPARE(max_alpha(wide.copy(150, 0, 50, 100)), 0);
    QCOMPARE(wide.pixelColor(100, 40), QColor(Qt::blue));
  }

  void widget_lets_presses_through() {
    PressCounter holder;
    holder.resize(120, 120);
    auto* icon = new Icon("finger", 64, UI::INK, &holder);
    // The icon covers 20 to 83 both ways, so the point (50, 50) used below lies on it.
    icon->move(20, 20);
    EventCounter seen;
    icon->installEventFilter(&seen);
    holder.show();
    QVERIFY(QTest::qWaitForWindowExposed(&holder));
    QVERIFY(icon->testAttribute(Qt::WA_TransparentForMouseEvents));
    // childAt() passes over widgets that are transparent for mouse events, so it finds no child
    // here although the icon lies at that point.
    QCOMPARE(holder.childAt(50, 50), nullptr);
    // The click goes to the window, not to a widget, so Qt itself has to pick the receiver. Sent
    // straight to the icon, it would skip the choice being tested.
    QTest::mouseClick(holder.windowHandle(), Qt::LeftButton, {}, QPoint(50, 50));
    QCOMPARE(seen.presses, 0);
    QCOMPARE(holder.presses, 1);
  }
};

// Creates the application object that widgets and pixmaps need, then runs the slots. The moc
// include has to come after the class, since the generated code uses its definition.
QTEST_MAIN(TestIcons)
#include "test_icons.moc"
