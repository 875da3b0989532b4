// Question illustrations, still scenes: token strings with their fallbacks
// (checked on the drawn pixels against the material drawing), the layouts
// that divide by a count (no heap, empty heaps, no token, empty gardens,
// narrow widgets), unknown kinds, the sticks' arrangements, the carrots, the
// minimum heights and the pointer passing through to the host.
#include <QJsonArray>
#include <QJsonDocument>
#include <QMouseEvent>
#include <QPainter>
#include <QTest>
#include <cmath>

#include "core/log.h"
#include "kit/shapes.h"
#include "kit/ui_palette.h"
#include "kit/ui_state.h"
#include "questions/visual.h"
#include "questions/visual_draw.h"
#include "test_env.h"

namespace {

QJsonObject record(const char* json) { return QJsonDocument::fromJson(json).object(); }

QImage render(Visual& v, QSize size) {
  v.resize(size);
  QImage img(size, QImage::Format_ARGB32);
  img.fill(Qt::transparent);
  v.render(&img, QPoint(), QRegion(), QWidget::DrawChildren);  // no window background
  return img;
}

bool near(const QColor& a, const QColor& b, int tol = 8) {
  return qAbs(a.red() - b.red()) <= tol && qAbs(a.green() - b.green()) <= tol && qAbs(a.blue() - b.blue()) <= tol;
}

bool finite(QPointF p) { return std::isfinite(p.x()) && std::isfinite(p.y()); }

// Every tray and spot of a layout is finite and never of negative size.
void check_sane(const QVector<VisualLayout::Tray>& trays) {
  for (const auto& tray : trays) {
    QVERIFY(tray.rect.width() >= 0 && tray.rect.height() >= 0);
    QVERIFY(std::isfinite(tray.rect.width()) && std::isfinite(tray.rect.height()));
    QVERIFY(tray.item >= 0 && std::isfinite(tray.item));
    for (QPointF p : tray.spots) QVERIFY(finite(p));
  }
}

// A widget that records the presses that reach it.
class Host : public QWidget {
 public:
  int presses = 0;

 protected:
  void mousePressEvent(QMouseEvent* e) override {
    ++presses;
    e->accept();
  }
};

}  // namespace

class TestVisual : public QObject {
  Q_OBJECT
  const QSize card{640, 230};

 private slots:
  void init() { UI::set_reduced_motion(false); }

  void token_strings_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("color");
    QTest::addColumn<QString>("hex");
    QTest::addColumn<QString>("motif");
    QTest::addColumn<bool>("known");
    QTest::newRow("kind alone is blue") << "rond"
                                        << "rond"
                                        << "bleu"
                                        << "#3f8ef0"
                                        << "" << true;
    QTest::newRow("kind and color") << "triangle:vert"
                                    << "triangle"
                                    << "vert"
                                    << "#35b569"
                                    << "" << true;
    QTest::newRow("all three") << "carre:rouge:rayures"
                               << "carre"
                               << "rouge"
                               << "#e5484d"
                               << "rayures" << true;
    QTest::newRow("dots") << "rectangle:jaune:points"
                          << "rectangle"
                          << "jaune"
                          << "#ffc233"
                          << "points" << true;
    QTest::newRow("star") << "etoile:violet"
                          << "etoile"
                          << "violet"
                          << "#8e5cf0"
                          << "" << true;
    QTest::newRow("moon") << "lune:orange"
                          << "lune"
                          << "orange"
                          << "#f5872c"
                          << "" << true;
    QTest::newRow("empty color is blue") << "carre::points"
                                         << "carre"
                                         << "bleu"
                                         << "#3f8ef0"
                                         << "points" << true;
    QTest::newRow("spaces around fields") << " carre : rose "
                                          << "carre"
                                          << "rose"
                                          << "#f06bb0"
                                          << "" << true;
    QTest::newRow("unknown kind: plain disc") << "hexagone:rouge"
                                              << ""
                                              << "rouge"
                                              << "#e5484d"
                                              << "" << false;
    QTest::newRow("empty string: blue plain disc") << ""
                                                   << ""
                                                   << "bleu"
                                                   << "#3f8ef0"
                                                   << "" << false;
    QTest::newRow("unknown color: accent") << "rond:turquoise"
                                           << "rond"
                                           << "turquoise"
                                           << "#6c5ce7"
                                           << "" << false;
    QTest::newRow("English color: accent") << "carre:red"
                                           << "carre"
                                           << "red"
                                           << "#6c5ce7"
                                           << "" << false;
    QTest::newRow("unknown motif: none") << "rond:vert:pois"
                                         << "rond"
                                         << "vert"
                                         << "#35b569"
                                         << "" << false;
    QTest::newRow("extra fields ignored") << "rond:vert:points:gros"
                                          << "rond"
                                          << "vert"
                                          << "#35b569"
                                          << "points" << true;
  }
  void token_strings() {
    QFETCH(QString, text);
    QFETCH(QString, kind);
    QFETCH(QString, color);
    QFETCH(QString, hex);
    QFETCH(QString, motif);
    QFETCH(bool, known);
    const VisualToken tok = Visual::parse_token(text);
    QCOMPARE(tok.kind, kind);
    QCOMPARE(tok.color_name, color);
    QCOMPARE(tok.color.name(), hex);
    QCOMPARE(tok.motif, motif);
    QCOMPARE(tok.known, known);

    // What the heap draws is exactly the material drawing of that kind,
    // color and motif, at the place and size of the layout.
    QJsonArray heap{text};
    Visual drawn(QJsonObject{{"type", "tas"}, {"tas", QJsonArray{heap}}});
    const QImage got = render(drawn, card);
    Visual empty(QJsonObject{{"type", "tas"}, {"tas", QJsonArray{QJsonArray{}}}});
    QImage want = render(empty, card);
    const auto trays = VisualLayout::heaps(card, {1});
    {
      QPainter p(&want);
      p.setRenderHint(QPainter::Antialiasing);
      Shapes::token(p, kind, trays[0].spots[0], trays[0].item, QColor(hex), motif);
    }
    QCOMPARE(got, want);
    QVERIFY(got != render(empty, card));  // the token is there at all
  }

  void unknown_values_are_logged_once_each() {
    TestEnv env;
    Visual v(record(R"({"type":"jetons","seq":["pentagone:rouge","rond:cyan","rond"]})"));
    Visual again(record(R"({"type":"tas","tas":[["pentagone:rouge"]]})"));
    QVERIFY(env.logged("« pentagone:rouge »"));
    QVERIFY(env.logged("« rond:cyan »"));
    QCOMPARE(env.log().filter("pentagone").size(), 1);
    QCOMPARE(env.log().filter("« rond »").size(), 0);
    Visual odd(record(R"({"type":"dragon"})"));
    Visual count(record(R"({"type":"comptage","scenario":"zzz"})"));
    QVERIFY(env.logged("Illustration de type inconnu : « dragon »"));
    QVERIFY(env.logged("Scénario de comptage inconnu : « zzz »"));
  }

  void heaps_guard_every_divisor() {
    QVERIFY(VisualLayout::heaps(card, {}).isEmpty());  // no heap: background only
    const auto empty = VisualLayout::heaps(card, {0, 3});
    QCOMPARE(empty.size(), 2);
    QVERIFY(empty[0].spots.isEmpty());
    QCOMPARE(empty[1].spots.size(), 3);
    // Narrow and flat widgets: sizes clamp at 0, nothing is negative or NaN.
    for (QSizeF size : {QSizeF(20, 230), QSizeF(0, 0), QSizeF(640, 10), QSizeF(1, 1)})
      check_sane(VisualLayout::heaps(size, {4, 0, 9}));
    QCOMPARE(VisualLayout::heaps({20, 230}, {2})[0].rect.width(), 0.0);
  }

  void heaps_follow_the_measurements() {
    // Two heaps on 640 px: (640 - 48) / 2 = 296 wide, 3 columns, from y 28 to H - 22.
    const auto trays = VisualLayout::heaps(card, {4, 7});
    QCOMPARE(trays[0].rect, QRectF(16, 28, 296, 180));
    QCOMPARE(trays[1].rect.left(), 16 + 296 + 16.0);
    // 7 tokens in 3 columns: 3 rows; cell min(296 / 3, 170 / 3); token 0.62 cell.
    const double cell = std::min(296.0 / 3, 170.0 / 3);
    QCOMPARE(trays[1].item, 0.62 * cell);
    QCOMPARE(trays[1].spots[4], QPointF(328 + 1.5 * 296 / 3, 28 + 10 + 1.5 * cell));
    // Under 150 px: 2 columns; the token never passes 46 px.
    const auto narrow = VisualLayout::heaps({400, 230}, {1, 1, 1});
    QCOMPARE(narrow[0].spots[0].x(), 16 + 0.5 * narrow[0].rect.width() / 2);
    QVERIFY(VisualLayout::heaps({2000, 800}, {1})[0].item == 46);
  }

  void gardens_guard_every_divisor() {
    QVERIFY(VisualLayout::gardens(card, {}).trays.isEmpty());
    // The only group is empty: an empty tray 120 px wide (not 0 / 0).
    const auto alone = VisualLayout::gardens(card, {0}).trays;
    QCOMPARE(alone.size(), 1);
    QCOMPARE(alone[0].rect.width(), 120.0);
    QVERIFY(alone[0].spots.isEmpty());
    // Only empty groups: 120 px each, 14 px apart.
    const auto empties = VisualLayout::gardens(card, {0, 0, 0}).trays;
    for (int i = 0; i < 3; ++i) QCOMPARE(empties[i].rect, QRectF(14 + 134 * i, 30, 120, 230 - 44));
    // An empty group beside a full one is 120 px wide too, and the full one
    // leaves it that room: the row still fits in the widget.
    const auto mixed = VisualLayout::gardens(card, {10, 0}).trays;
    QCOMPARE(mixed[1].rect.width(), 120.0);
    QCOMPARE(mixed[0].rect.width(), 640.0 - 14 * 3 - 120);
    QCOMPARE(mixed[1].rect.right(), 640.0 - 14);
    // 10, 6 and 2 flowers: the small one is held at 120, the others share the rest.
    const auto three = VisualLayout::gardens({956, 230}, {10, 6, 2}).trays;
    QCOMPARE(three[2].rect.width(), 120.0);
    QCOMPARE(three[0].rect.width(), (956.0 - 56 - 120) * 10 / 16);
    QCOMPARE(three[2].rect.right(), 956.0 - 14);
    // Too narrow for 120 px each (a phone): equal shares, still inside.
    const auto phone = VisualLayout::gardens({200, 230}, {10, 0, 2}).trays;
    for (const auto& tray : phone) QCOMPARE(tray.rect.width(), (200.0 - 56) / 3);
    QCOMPARE(phone[2].rect.right(), 200.0 - 14);
    for (QSizeF size : {QSizeF(10, 230), QSizeF(0, 0), QSizeF(640, 20)})
      check_sane(VisualLayout::gardens(size, {10, 0, 2}).trays);
    QCOMPARE(VisualLayout::gardens({0, 230}, {0}).trays[0].rect.width(), 0.0);
  }

  void gardens_follow_the_measurements() {
    // 10 and 6 flowers on 640 px: widths share 640 - 42 = 598 by 10 / 16 and 6 / 16.
    const auto trays = VisualLayout::gardens(card, {10, 6}).trays;
    QCOMPARE(trays[0].rect.width(), 598.0 * 10 / 16);
    QCOMPARE(trays[1].rect.left(), 14 + 598.0 * 10 / 16 + 14);
    // 373.75 / 34 = 10 per row: one row; fh = min(186 - 10, 70) = 70; drawn 0.95 fh.
    QCOMPARE(trays[0].item, 0.95 * 70);
    QCOMPARE(trays[0].spots[3], QPointF(14 + 3.5 * trays[0].rect.width() / 10, 30 + 6 + 70));
    // Small widths still hold at least one flower per row.
    const auto small = VisualLayout::gardens({160, 230}, {3}).trays;
    QCOMPARE(small[0].rect.width(), 160.0 - 28);
    QCOMPARE(small[0].spots.size(), 3);
  }

  void garden_legend_moves_below_when_it_meets_a_caption() {
    // One wide garden: the caption in the middle, the legend top right.
    auto g = VisualLayout::gardens({956, 230}, {10}, {80}, 260);
    QCOMPARE(g.legend, QPointF(956 - 14, 18));
    QCOMPARE(g.trays[0].rect.height(), 230.0 - 44);
    // Three gardens: the last caption sits under the legend, which goes below.
    g = VisualLayout::gardens({956, 230}, {10, 6, 2}, {80, 80, 80}, 260);
    QCOMPARE(g.legend, QPointF(956 - 14, 230 - 12));
    QCOMPARE(g.trays[0].rect.height(), 230.0 - 60);
    QVERIFY(g.trays[0].rect.bottom() < g.legend.y() - 12);
  }

  void laying_clears_the_replay_key() {
    // A 300 px phone card: the first row would run under the key at W - 120.
    const auto low = VisualLayout::laying({300, 230}, 8, 180);
    QCOMPARE(low.spots[0].y(), 52 + 0.5 * low.cell);
    QVERIFY(low.spots[5].x() + 0.3 * low.cell > 176);  // it does reach that far across
    // A wide card keeps the rows 18 px from the top.
    const auto high = VisualLayout::laying({1100, 230}, 8, 980);
    QCOMPARE(high.spots[0].y(), 18 + 0.5 * high.cell);
  }

  void laying_guards_and_rows() {
    QVERIFY(VisualLayout::laying(card, 0).spots.isEmpty());
    // 8 tokens: rows of 6 and 2, the second starting under the first.
    const auto grid = VisualLayout::laying(card, 8);
    QCOMPARE(grid.cell, std::min({600.0 / 6, 200.0 / 2, 90.0}));
    QCOMPARE(grid.spots[6].x(), grid.spots[0].x());
    QVERIFY(grid.spots[6].y() > grid.spots[5].y());
    QCOMPARE(grid.spots[5].y(), grid.spots[0].y());
    // Three tokens: the row is centred.
    const auto three = VisualLayout::laying(card, 3);
    QCOMPARE(three.spots[0].x() + three.spots[2].x(), 640.0);
    const auto tiny = VisualLayout::laying({10, 10}, 20);
    QCOMPARE(tiny.cell, 0.0);
    for (QPointF p : tiny.spots) QVERIFY(finite(p));
  }

  void every_kind_paints_at_any_size_and_with_damaged_records_data() {
    QTest::addColumn<QByteArray>("json");
    QTest::newRow("tas") << QByteArray(R"({"type":"tas","tas":[["rond","carre:rouge"],[],["x"]]})");
    QTest::newRow("tas damaged") << QByteArray(R"({"type":"tas","tas":[3,"rond",{"a":1},[null,7]]})");
    QTest::newRow("tas none") << QByteArray(R"({"type":"tas","tas":[]})");
    QTest::newRow("jetons") << QByteArray(R"({"type":"jetons","seq":["rond","carre:vert","etoile:rose"]})");
    QTest::newRow("jetons none") << QByteArray(R"({"type":"jetons","seq":"rond"})");
    QTest::newRow("fleurs") << QByteArray(R"({"type":"fleurs","groupes":[{"f":"mRt","titre":"x"},{"f":""}]})");
    QTest::newRow("fleurs damaged") << QByteArray(R"({"type":"fleurs","groupes":[5,{"f":12}]})");
    QTest::newRow("ronds") << QByteArray(R"({"type":"ronds"})");
    QTest::newRow("lapins") << QByteArray(R"({"type":"lapins","tas":"oui"})");
    QTest::newRow("baguettes2") << QByteArray(R"({"type":"baguettes2","dispo":"T"})");
    QTest::newRow("comptage") << QByteArray(R"({"type":"comptage","scenario":"a","couleur":"zinzolin"})");
    QTest::newRow("nombre24") << QByteArray(R"({"type":"nombre24","mode":"vingt"})");
    QTest::newRow("manip") << QByteArray(R"({"type":"manip","scenario":"div_ok"})");
  }
  void every_kind_paints_at_any_size_and_with_damaged_records() {
    QFETCH(QByteArray, json);
    TestEnv env;
    Visual v(record(json.constData()));
    for (QSize size : {QSize(1, 1), QSize(30, 12), QSize(120, 60), QSize(640, 230), QSize(1800, 900)}) {
      const QImage img = render(v, size);
      QVERIFY(!img.isNull());
    }
    v.restart();
  }

  void unknown_kinds_draw_only_the_background_data() {
    QTest::addColumn<QByteArray>("json");
    QTest::newRow("unknown type") << QByteArray(R"({"type":"licorne","tas":[["rond"]]})");
    QTest::newRow("no type") << QByteArray(R"({"seq":["rond"]})");
    QTest::newRow("type not text") << QByteArray(R"({"type":3})");
    QTest::newRow("empty record") << QByteArray("{}");
  }
  void unknown_kinds_draw_only_the_background() {
    QFETCH(QByteArray, json);
    TestEnv env;
    Visual v(record(json.constData()));
    QCOMPARE(v.kind(), Visual::Kind::None);
    QVERIFY(!v.replay_button());
    QVERIFY(!v.playing());
    QCOMPARE(v.duration(), 0.0);
    QImage want(card, QImage::Format_ARGB32);
    want.fill(Qt::transparent);
    {
      QPainter p(&want);
      p.setRenderHint(QPainter::Antialiasing);
      VisualDraw::background(p, QRectF(QPointF(0, 0), card));
    }
    QCOMPARE(render(v, card), want);
  }

  void only_animated_kinds_carry_the_replay_key() {
    for (const char* type : {"tas", "fleurs", "ronds", "lapins", "baguettes2", "nombre24"}) {
      Visual v(QJsonObject{{"type", type}});
      QVERIFY2(!v.replay_button(), type);
      QCOMPARE(v.duration(), 0.0);
      QVERIFY(!v.playing());
    }
    for (const char* type : {"jetons", "comptage", "manip"}) {
      Visual v(QJsonObject{{"type", type}});
      QVERIFY2(v.replay_button(), type);
      QCOMPARE(v.replay_button()->text(), QStringLiteral("↻ Revoir"));
    }
    // Changing the record to a still kind removes the key.
    Visual v(record(R"({"type":"manip"})"));
    v.set_data(record(R"({"type":"ronds"})"));
    QVERIFY(!v.replay_button());
  }

  void sticks_in_their_four_arrangements_data() {
    QTest::addColumn<QString>("dispo");
    QTest::addColumn<QVector<double>>("ys");  // y of each stick's start, from y = 0.42 H
    QTest::addColumn<QVector<double>>("shift");
    QTest::newRow("absent is colle") << "" << QVector<double>{0, 18} << QVector<double>{0, 0};
    QTest::newRow("colle") << "colle" << QVector<double>{0, 18} << QVector<double>{0, 0};
    QTest::newRow("ecart") << "ecart" << QVector<double>{-20, 50} << QVector<double>{0, 0};
    QTest::newRow("decale") << "decale" << QVector<double>{-20, 50} << QVector<double>{0, 70};
  }
  void sticks_in_their_four_arrangements() {
    QFETCH(QString, dispo);
    QFETCH(QVector<double>, ys);
    QFETCH(QVector<double>, shift);
    const QSizeF size(640, 230);
    const auto ends = VisualDraw::stick_ends(size, dispo);
    QCOMPARE(ends.size(), 2);
    for (int i = 0; i < 2; ++i) {
      QCOMPARE(ends[i].first, QPointF(160 + shift[i], 0.42 * 230 + ys[i]));
      QCOMPARE(ends[i].second, QPointF(160 + shift[i] + 320, 0.42 * 230 + ys[i]));
    }
  }

  void sticks_in_a_t_stay_whole_inside() {
    // Narrow enough: exactly L = W / 2 from W / 4, the upright L / 2 long
    // from the middle of the first, 10 px under it.
    auto ends = VisualDraw::stick_ends({400, 230}, "T");
    const double y = 0.42 * 230;
    QCOMPARE(ends[0].first, QPointF(100, y - 50));
    QCOMPARE(ends[0].second, QPointF(300, y - 50));
    QCOMPARE(ends[1].first, QPointF(200, y - 40));
    QCOMPARE(ends[1].second, QPointF(200, y - 40 + 100));
    // Wide card: both shrink together, centred, the upright ending inside.
    ends = VisualDraw::stick_ends({1100, 230}, "T");
    const double len = ends[0].second.x() - ends[0].first.x();
    QVERIFY(len < 550);
    QCOMPARE(ends[0].first.x() + ends[0].second.x(), 1100.0);
    QCOMPARE(ends[1].second.y() - ends[1].first.y(), len / 2);
    QVERIFY(ends[1].second.y() <= 230 - 16);
    QVERIFY(VisualDraw::stick_ends({640, 230}, "croix").isEmpty());
  }

  void rabbits_with_or_without_the_heap() {
    const double gap = (640 - 60) / 10.0;
    const QColor orange = Shapes::color_of("orange");
    auto carrot_under = [&](const QImage& img, int i) {
      return near(img.pixelColor(QPointF(30 + (i + 0.5) * gap, 230 - 56 + 0.15 * 0.8 * gap).toPoint()), orange, 30);
    };
    Visual plain(record(R"({"type":"lapins"})"));
    const QImage one_each = render(plain, card);
    for (int i = 0; i < 10; ++i) QVERIFY2(carrot_under(one_each, i), qPrintable(QString::number(i)));
    Visual heaped(record(R"({"type":"lapins","tas":true})"));
    const QImage heap = render(heaped, card);
    QVERIFY(!carrot_under(heap, 0));
    QVERIFY(near(heap.pixelColor(QPoint(640 - 150, 230 - 42 - 4)), orange, 30));
  }

  void fixed_scenes_shrink_on_a_narrow_widget() {
    // "sub_ok" ends with its last token 260 px right of x = 320: on a widget
    // narrower than the scene the whole of it is drawn scaled down, that token included.
    Visual v(record(R"({"type":"manip","scenario":"sub_ok"})"));
    v.show_frame(3.2);
    const QImage img = render(v, {310, 230});
    const double s = 310 / Visual::MANIP_WIDTH, y = 0.5 * 230 / s;
    const QColor moved = img.pixelColor((QPointF(580, y + 30) * s).toPoint());
    QVERIFY2(moved.blue() > moved.red() + 30, qPrintable(moved.name()));
    const QColor first = img.pixelColor((QPointF(120, y + 3) * s).toPoint());
    QVERIFY2(first.blue() > first.red() + 60, qPrintable(first.name()));
    // At its own width nothing is scaled: the first token is at (120, 0.5 H).
    const QImage wide = render(v, {640, 230});
    QVERIFY(wide.pixelColor(QPoint(120, 117)).blue() > wide.pixelColor(QPoint(120, 117)).red() + 60);
  }

  void minimum_heights() {
    QWidget host;
    auto* given = new Visual(record(R"({"type":"tas"})"), &host);
    given->setMinimumHeight(230);
    auto* none = new Visual(record(R"({"type":"tas"})"), &host);
    auto* circles = new Visual(record(R"({"type":"ronds"})"), &host);
    host.show();
    QCOMPARE(given->minimumHeight(), 230);
    QCOMPARE(none->minimumHeight(), 220);
    QCOMPARE(circles->minimumHeight(), 230);
    QCOMPARE(none->sizePolicy().horizontalPolicy(), QSizePolicy::Expanding);
  }

  void the_pointer_passes_through_to_the_host() {
    Host host;
    host.resize(700, 260);
    auto* v = new Visual(record(R"({"type":"manip"})"), &host);
    v->setGeometry(10, 10, 640, 230);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    QVERIFY(!v->testAttribute(Qt::WA_TransparentForMouseEvents));
    QTest::mouseClick(v, Qt::LeftButton, {}, QPoint(100, 150));
    QCOMPARE(host.presses, 1);
    // The replay key keeps its own press.
    QTest::mouseClick(v->replay_button(), Qt::LeftButton);
    QCOMPARE(host.presses, 1);
  }
};

QTEST_MAIN(TestVisual)
#include "test_visual.moc"
