// Material shapes: the color table and its fallback, kinds and motifs with
// their fallbacks, the white crescent, the daisy's fixed colors and the
// stroke floors at small sizes. Checked on pixels of a painted image.
#include <QPainter>
#include <QTest>

#include "kit/shapes.h"
#include "kit/ui_palette.h"

namespace {
const QColor GROUND(0x80, 0x80, 0x80);  // a colored ground, not white

// A new QImage holds undefined pixels, so it is filled before painting. This also lets two images
// be compared as a whole.
QImage canvas(int w = 200, int h = 200) {
  QImage img(w, h, QImage::Format_ARGB32);
  img.fill(GROUND);
  return img;
}

// Rounds to the nearest pixel. The point must lie inside the image, since QImage::pixel() gives no
// valid color outside it.
QColor at(const QImage& img, QPointF p) { return QColor(img.pixel(p.toPoint())); }
// Compares channel by channel and leaves alpha out. The small default tolerance absorbs rounding;
// thin or pointed parts pass a larger one, as smoothed edges mix with the ground.
bool near(const QColor& a, const QColor& b, int tol = 6) {
  return qAbs(a.red() - b.red()) <= tol && qAbs(a.green() - b.green()) <= tol && qAbs(a.blue() - b.blue()) <= tol;
}
}  // namespace

class TestShapes : public QObject {
  Q_OBJECT
  const QPointF c{100, 100};
  // With a size of 100 px, a factor of s reads directly as pixels: 0.1 * s is 10 px away from the
  // center.
  const double s = 100;
  const QColor blue{0x3f, 0x8e, 0xf0};

  // Each call paints on a canvas of its own, always at the same place and in the same blue, so any
  // difference between two results comes from the kind or the motif.
  QImage token(const QString& kind, const QString& motif = {}) {
    QImage img = canvas();
    QPainter p(&img);
    Shapes::token(p, kind, c, s, blue, motif);
    return img;
  }

 private slots:
  void color_names_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("hex");
    QTest::newRow("bleu") << "bleu"
                          << "#3f8ef0";
    QTest::newRow("vert") << "vert"
                          << "#35b569";
    QTest::newRow("rose") << "rose"
                          << "#f06bb0";
    QTest::newRow("rouge") << "rouge"
                           << "#e5484d";
    QTest::newRow("jaune") << "jaune"
                           << "#ffc233";
    QTest::newRow("orange") << "orange"
                            << "#f5872c";
    QTest::newRow("violet") << "violet"
                            << "#8e5cf0";
    QTest::newRow("noir") << "noir"
                          << "#2b2440";
    QTest::newRow("bordeaux") << "bordeaux"
                              << "#8c1f3f";
    QTest::newRow("marron") << "marron"
                            << "#8a5a35";
    QTest::newRow("blanc") << "blanc"
                           << "#ffffff";
    // From here on no name is in the table and each gives the same fallback color. The match is
    // exact: one extra letter or a capital is enough to miss.
    QTest::newRow("english word") << "blue"
                                  << "#6c5ce7";
    QTest::newRow("misspelt") << "rougee"
                              << "#6c5ce7";
    QTest::newRow("capitalised") << "Bleu"
                                 << "#6c5ce7";
    QTest::newRow("empty") << ""
                           << "#6c5ce7";
  }
  void color_names() {
    QFETCH(QString, name);
    QFETCH(QString, hex);
    // QColor::name() writes lowercase #rrggbb, so the expected values must be lowercase too.
    QCOMPARE(Shapes::color_of(name).name(), hex);
  }

  void kinds_with_underside_and_gloss_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("underside");
    QTest::addColumn<bool>("gloss");
    QTest::newRow("rond") << "rond" << true << true;
    QTest::newRow("carre") << "carre" << true << true;
    QTest::newRow("rectangle") << "rectangle" << true << true;
    // The triangle shows that the two effects are independent: it has the underside but no gloss.
    QTest::newRow("triangle") << "triangle" << true << false;
    // An unknown kind is still drawn, as a disc in the given color, but with neither effect.
    QTest::newRow("unknown kind: plain disc") << "hexagone" << false << false;
  }
  void kinds_with_underside_and_gloss() {
    QFETCH(QString, kind);
    QFETCH(bool, underside);
    QFETCH(bool, gloss);
    const QImage img = token(kind);
    // The body.
    QVERIFY(near(at(img, c + QPointF(0.1 * s, 0.1 * s)), blue));
    // The underside shows just below the bottom edge (0.06 s lower).
    const double bottom = kind == "rectangle" ? 0.32 : kind == "carre" ? 0.46 : kind == "triangle" ? 0.42 : 0.5;
    // For "carre" the edge is 46 px below the center and the sample sits at 49 px, in the middle
    // of the 6 px strip that the underside leaves visible.
    const QColor below = at(img, c + QPointF(0, (bottom + 0.03) * s));
    QCOMPARE(near(below, UI::darkened(blue, 0.35)), underside);
    // Without an underside the pixel has to be untouched ground, which says more than that it is
    // not the dark blue.
    if (!underside) QVERIFY(near(below, GROUND));
    // The gloss: a white disc at 45 %.
    const QColor shine = at(img, c + QPointF(-0.18 * s, -0.16 * s));
    // The blue has a lightness of about 151. White at 45 % over it gives about 198, so the margin
    // of 20 separates gloss from no gloss clearly.
    QCOMPARE(shine.lightness() > blue.lightness() + 20, gloss);
  }

  void star_has_an_outline_and_no_underside() {
    const QImage img = token("etoile");
    QVERIFY(near(at(img, c), blue));
    QVERIFY(near(at(img, c + QPointF(0, 0.5 * s)), GROUND));  // no underside below the lower points
    // The tip is narrow and its pixels are only partly covered, hence the wide tolerance of 60.
    QVERIFY(near(at(img, c + QPointF(0, -0.53 * s)), UI::darkened(blue, 0.35), 60));  // the top point's outline
  }

  // The part missing from the moon is painted white, not left open to the ground. On a white
  // canvas the two would look alike, so this relies on the grey one.
  void moon_leaves_a_white_bite_on_a_colored_ground() {
    const QImage img = token("lune");
    QVERIFY(near(at(img, c + QPointF(-0.35 * s, 0.1 * s)), blue));
    QVERIFY(near(at(img, c + QPointF(0.22 * s, -0.12 * s)), Qt::white));
    // This point is about 54 px from the center, outside a token with a radius of 50 px: the white
    // reaches past the shape and would cover a neighbour painted earlier.
    QVERIFY(near(at(img, c + QPointF(0.5 * s, -0.2 * s)), Qt::white));  // beyond the token: still white
  }

  void motifs_and_their_fallback() {
    const QImage plain = token("carre"), unknown = token("carre", "zigzag");
    // Compares every pixel, so an unknown motif may not leave even a faint mark.
    QCOMPARE(unknown, plain);  // an unknown motif draws nothing
    const QImage dots = token("carre", "points");
    QVERIFY(at(dots, c + QPointF(-0.15 * s, -0.1 * s)).lightness() > 220);
    const QImage stripes = token("carre", "rayures");
    // The first sample, 18 px below the center, is on a stripe. The second, at 9 px, lies between
    // two stripes, and the third, 30 px to the right, is past their end.
    QVERIFY(at(stripes, c + QPointF(0.2 * s, 0.18 * s)).lightness() > 200);
    QVERIFY(near(at(stripes, c + QPointF(0.2 * s, 0.09 * s)), blue));
    QVERIFY(near(at(stripes, c + QPointF(0.3 * s, 0)), blue));  // the lines stop at 0.25 s
  }

  void daisy_ignores_the_color_and_tulip_defaults_to_yellow() {
    QImage red = canvas(), green = canvas();
    {
      // The block destroys the painter, and so ends the painting, before the image is read.
      QPainter p(&red);
      Shapes::flower(p, "m", c + QPointF(0, 80), 150, QColor("#e5484d"));
    }
    {
      QPainter p(&green);
      Shapes::flower(p, "m", c + QPointF(0, 80), 150, QColor("#35b569"));
    }
    // The two drawings got different colors and must still be equal in every pixel.
    QCOMPARE(red, green);
    // A flower is placed by its foot, here at y = 180. The head is 0.7 of the height above it: 105
    // px up, at y = 75.
    const QPointF head = c + QPointF(0, 80 - 0.7 * 150);
    QVERIFY(near(at(red, head), QColor("#ffc233")));
    QImage tulip = canvas();
    {
      QPainter p(&tulip);
      // The color is left out on purpose, so the head shows the default one.
      Shapes::flower(p, "t", c + QPointF(0, 80), 150);
    }
    QVERIFY(near(at(tulip, head), QColor("#ffc233")));
  }

  void stroke_widths_keep_their_floors() {
    // A 10 px flower: the stem would be 0.6 px, it stays 2 px wide.
    QImage img = canvas(40, 40);
    {
      QPainter p(&img);
      Shapes::flower(p, "t", QPointF(20.0, 35.0), 10);
    }
    // Counts stem pixels on the row 3 px above the foot, in the ten columns around x = 20. The
    // tolerance of 40 still accepts pixels that the stem covers only in part.
    int green = 0;
    for (int x = 15; x < 25; ++x)
      if (near(QColor(img.pixel(x, 32)), QColor("#35b569"), 40)) ++green;
    QVERIFY(green >= 2);
    // A 2 px stick keeps a 1 px gloss.
    QImage thin = canvas(60, 20);
    {
      QPainter p(&thin);
      Shapes::stick(p, QPointF(5, 8), QPointF(55, 8), 2, QColor("#8a5a35"));
    }
    QVERIFY(QColor(thin.pixel(30, 8)).lightness() > QColor("#8a5a35").lightness());
    QVERIFY(near(QColor(thin.pixel(30, 11)), UI::darkened(QColor("#8a5a35"), 0.35), 40));  // the shadow, 3 px lower
  }

  void rabbit_and_carrot_draw_their_parts() {
    QImage img = canvas();
    {
      QPainter p(&img);
      // Offsets in the checks start from the point given here and scale with the size of 100: the
      // fur is sampled 40 px below the rabbit's point, the leaf 40 px above the carrot's.
      Shapes::rabbit(p, QPointF(60, 100), 100);
      Shapes::carrot(p, QPointF(150, 100), 100);
    }
    QVERIFY(near(at(img, QPointF(60 - 8, 100 - 3)), UI::INK));                     // an eye
    QVERIFY(near(at(img, QPointF(60, 106)), QColor("#f07aa0")));                   // the nose
    QVERIFY(near(at(img, QPointF(60, 100 + 0.4 * 100)), QColor("#f3ece0")));       // the body's fur
    QVERIFY(near(at(img, QPointF(150, 100 + 0.2 * 100)), QColor("#f5872c")));      // the root
    QVERIFY(near(at(img, QPointF(150, 100 - 0.4 * 100)), QColor("#35b569"), 30));  // the middle leaf
  }
};

QTEST_MAIN(TestShapes)
#include "test_shapes.moc"
