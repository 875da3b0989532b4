// Repaints of a few rectangles (the shapes drifting behind a widget) show
// exactly what a whole repaint does: widgets that copy their kept drawing
// piece by piece, and panels that fill where only their face shows.
#include <QPainter>
#include <QtTest>

#include "kit/icons.h"
#include "kit/labels.h"
#include "kit/paint_cache.h"
#include "kit/ui.h"
#include "region_shots.h"

using RegionShots::differs_within;
using RegionShots::shot;

namespace {
// Where the widget sits in its window: at odd pixels, as in a layout.
const QPoint AT(37, 21);

QWidget* make(const QString& kind, QWidget* parent) {
  QWidget* w = nullptr;
  if (kind == "paragraph") {
    auto* p = new UI::Paragraph(
        "Le passé composé se forme avec l'auxiliaire être ou avoir, suivi du participe passé du verbe.", parent);
    p->setFixedSize(300, p->heightForWidth(300));
    w = p;
  } else if (kind == "label") {
    auto* l = new UI::ElidedLabel("Chapitre 4 : les accords du participe", parent);
    l->set_elide(true);
    l->setFixedSize(180, 32);
    w = l;
  } else if (kind == "key") {
    w = UI::button("Continuer la leçon", {}, UI::ACCENT, 22, 260);
    w->setParent(parent);
    w->setFixedSize(260, 62);
  } else if (kind == "chip") {
    w = new UI::Chip("3 étoiles sur 9", UI::GOOD, parent);
    w->setFixedSize(w->sizeHint() + QSize(0, 10));
  } else if (kind == "icon") {
    w = new Icon("trophy", 72, QColor(200, 30, 60), parent);
  } else {
    const bool pill = kind == "pill with a bottom edge";
    UI::BoxStyle style = UI::key_style(UI::GOLD, false, 1000);
    if (kind == "translucent panel") style = UI::flat(QColor(255, 255, 255, 170), 16);
    if (kind == "card with an accent edge") style = UI::card_style(UI::CARD, 20, UI::ACCENT);
    if (kind == "big radius, bordered") style = UI::flat(UI::CARD, 60, 3, UI::LINE);
    if (kind == "translucent border") style = UI::flat(QColor(250, 240, 220), 24, 4, QColor(40, 60, 200, 90));
    w = new UI::Panel(style, parent);
    w->setFixedSize(pill ? QSize(220, 56) : QSize(300, 180));
  }
  w->move(AT);
  return w;
}

const QStringList PANELS{"translucent panel", "card with an accent edge", "big radius, bordered",
                         "pill with a bottom edge", "translucent border"};
const QStringList KINDS = QStringList{"paragraph", "label", "key", "chip", "icon"} + PANELS;

// The image a panel's box gives when painted in one go, at a ratio.
QImage box_alone(const UI::Panel& panel, qreal dpr) {
  QImage image(panel.size() * dpr, QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(dpr);
  image.fill(Qt::transparent);
  QPainter p(&image);
  UI::paint_box(p, QRectF(panel.rect()), panel.style(), false);
  return image;
}
}  // namespace

class TestRepaintPieces : public QObject {
  Q_OBJECT

 private slots:
  // Rows: every widget at ratio 1 and 2, through scattered rectangles (copied
  // one by one) and through many small ones (copied in one go under the clip).
  void a_repaint_of_a_few_rectangles_shows_what_a_whole_one_does_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<qreal>("dpr");
    QTest::addColumn<bool>("many");
    for (const QString& kind : KINDS)
      for (const qreal dpr : {1.0, 2.0})
        for (const bool many : {false, true})
          QTest::addRow("%s, ratio %g, %s", qPrintable(kind), dpr, many ? "many squares" : "scattered")
              << kind << dpr << many;
  }
  void a_repaint_of_a_few_rectangles_shows_what_a_whole_one_does() {
    QFETCH(QString, kind);
    QFETCH(qreal, dpr);
    QFETCH(bool, many);
    QWidget window;
    QWidget* w = make(kind, &window);
    window.resize(w->size() + QSize(2 * AT.x(), 2 * AT.y()));
    const QRegion region = (many ? RegionShots::dotted(w->size()) : RegionShots::scattered(w->size())).translated(AT);
    const int pieces = (region & w->geometry()).rectCount();
    if (many)
      QVERIFY(pieces > UI::PaintCache<int>::PIECES_MAX);
    else
      QVERIFY2(pieces >= 2 && pieces <= UI::PaintCache<int>::PIECES_MAX, qPrintable(QString::number(pieces)));
    const QImage whole = shot(window, dpr);
    QVERIFY(!whole.isNull());
    // Painted through the region, first with the drawing kept, then with it drawn anew.
    QString diff = differs_within(whole, shot(window, dpr, region), region);
    QVERIFY2(diff.isEmpty(), qPrintable(diff));
    QPixmapCache::clear();
    diff = differs_within(whole, shot(window, dpr, region), region);
    QVERIFY2(diff.isEmpty(), qPrintable(diff));
    // And a panel painted whole or in pieces shows what its box does.
    if (auto* panel = qobject_cast<UI::Panel*>(w)) {
      const QImage box = box_alone(*panel, dpr);
      const QRegion pieces = region.translated(-AT) & panel->rect();
      diff = differs_within(box, shot(*panel, dpr), panel->rect());
      QVERIFY2(diff.isEmpty(), qPrintable(diff));
      diff = differs_within(box, shot(*panel, dpr, pieces), pieces);
      QVERIFY2(diff.isEmpty(), qPrintable(diff));
    }
  }

  // Where a panel fills plainly, its box shows the face's colour alone: no
  // border, no rounded corner, no softened edge.
  void the_plain_part_of_a_box_shows_only_its_face_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<qreal>("dpr");
    for (const QString& kind : PANELS)
      for (const qreal dpr : {1.0, 2.0}) QTest::addRow("%s, ratio %g", qPrintable(kind), dpr) << kind << dpr;
  }
  void the_plain_part_of_a_box_shows_only_its_face() {
    QFETCH(QString, kind);
    QFETCH(qreal, dpr);
    auto* panel = static_cast<UI::Panel*>(make(kind, nullptr));
    std::unique_ptr<QWidget> owner(panel);
    const QRegion plain = UI::plain_region(QRectF(panel->rect()), panel->style());
    QVERIFY(!plain.isEmpty());
    QImage face(1, 1, QImage::Format_ARGB32_Premultiplied);
    face.fill(panel->style().bg);
    QImage expected(panel->size() * dpr, QImage::Format_ARGB32_Premultiplied);
    expected.setDevicePixelRatio(dpr);
    expected.fill(face.pixel(0, 0));
    const QString diff = differs_within(expected, box_alone(*panel, dpr), plain);
    QVERIFY2(diff.isEmpty(), qPrintable(diff));
    // Nothing of the corners: the box's corner pixels are not the face.
    const QRect r = panel->rect();
    for (const QPoint corner : {r.topLeft(), r.topRight(), r.bottomLeft(), r.bottomRight()})
      QVERIFY2(!plain.contains(corner), qPrintable(QString("%1,%2").arg(corner.x()).arg(corner.y())));
  }

  // The border ring is kept per box: a box of another place, size, radius
  // or border painted just before never lends it its ring.
  void the_border_ring_is_each_boxs_own_data() {
    QTest::addColumn<QRectF>("other_rect");
    QTest::addColumn<qreal>("other_radius");
    QTest::addColumn<QMarginsF>("other_border");
    const QRectF rect(0, 0, 240, 120);
    const QMarginsF edge(0, 0, 0, 6);
    QTest::newRow("another border") << rect << 20.0 << QMarginsF(0, 0, 0, 2);
    QTest::newRow("a border on another side") << rect << 20.0 << QMarginsF(0, 6, 0, 0);
    QTest::newRow("another radius") << rect << 6.0 << edge;
    QTest::newRow("moved") << rect.translated(12, 8) << 20.0 << edge;
    QTest::newRow("another size") << QRectF(0, 0, 200, 100) << 20.0 << edge;
  }
  void the_border_ring_is_each_boxs_own() {
    QFETCH(QRectF, other_rect);
    QFETCH(qreal, other_radius);
    QFETCH(QMarginsF, other_border);
    UI::BoxStyle style = UI::flat(UI::CARD, 20);
    style.border = QMarginsF(0, 0, 0, 6);
    style.border_color = UI::ACCENT;
    UI::BoxStyle other = style;
    other.radius = other_radius;
    other.border = other_border;
    const auto paint = [](const QRectF& rect, const UI::BoxStyle& s) {
      QImage image(260, 140, QImage::Format_ARGB32_Premultiplied);
      image.fill(Qt::transparent);
      QPainter p(&image);
      UI::paint_box(p, rect, s, false);
      return image;
    };
    // Each box as painted with no ring kept: after sixteen other boxes.
    const auto forget = [&] {
      for (int i = 0; i < 16; ++i) paint(QRectF(0, 0, 20 + i, 20), style);
    };
    const QRectF rect(0, 0, 240, 120);
    forget();
    const QImage first = paint(rect, style);
    forget();
    const QImage second = paint(other_rect, other);
    QVERIFY(second != first);
    QCOMPARE(paint(rect, style), first);
    QCOMPARE(paint(other_rect, other), second);
    QCOMPARE(paint(rect, style), first);
  }

  // A chip and an icon keep their drawing: a repaint with the same look only
  // copies it, a new text, colour, font or size draws it again, as a new
  // widget with that look would.
  void a_chip_draws_again_only_for_a_new_look() {
    QWidget window;
    auto* chip = new UI::Chip("Niveau 2", UI::GOOD, &window);
    chip->setFixedSize(chip->sizeHint());
    window.resize(300, 100);
    const auto fresh = [](const QString& text, const QColor& color, const QFont& font, QSize size) {
      UI::Chip c(text, color);
      c.setFont(font);
      c.setFixedSize(size);
      return shot(c, 2);
    };
    shot(*chip, 2);
    const quint64 drawn = chip->draws();
    QCOMPARE(drawn, quint64(1));
    shot(*chip, 2);
    shot(*chip, 2, QRegion(3, 3, 10, 10) + QRegion(40, 10, 10, 10));
    chip->setText("Niveau 2");
    chip->set_color(UI::GOOD);
    shot(*chip, 2);
    QCOMPARE(chip->draws(), drawn);
    chip->setText("Niveau 3");
    QCOMPARE(shot(*chip, 2), fresh("Niveau 3", UI::GOOD, chip->font(), chip->size()));
    chip->set_color(UI::GOLD);
    QCOMPARE(shot(*chip, 2), fresh("Niveau 3", UI::GOLD, chip->font(), chip->size()));
    QFont bigger = chip->font();
    bigger.setPixelSize(bigger.pixelSize() + 6);
    chip->setFont(bigger);
    QCOMPARE(shot(*chip, 2), fresh("Niveau 3", UI::GOLD, bigger, chip->size()));
    chip->setFixedSize(chip->size() + QSize(30, 12));
    QCOMPARE(shot(*chip, 2), fresh("Niveau 3", UI::GOLD, bigger, chip->size()));
    QCOMPARE(chip->draws(), drawn + 4);
    shot(*chip, 1);  // another screen's resolution
    QCOMPARE(chip->draws(), drawn + 5);
  }

  void an_icon_draws_again_only_for_a_new_look() {
    Icon icon("gear", 48, UI::INK);
    shot(icon, 1);
    const quint64 drawn = icon.draws();
    icon.set_icon("gear");
    icon.set_color(UI::INK);
    shot(icon, 1);
    shot(icon, 1, QRegion(0, 0, 10, 10) + QRegion(30, 30, 10, 10));
    QCOMPARE(icon.draws(), drawn);
    icon.set_icon("heart");
    shot(icon, 1);
    icon.set_color(UI::BAD);
    shot(icon, 1);
    QCOMPARE(icon.draws(), drawn + 2);
  }
};

QTEST_MAIN(TestRepaintPieces)
#include "test_repaint_pieces.moc"
