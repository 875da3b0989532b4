/*
 * Drives the profile coloring game through its widgets: a board is set, boxes are painted with a
 * brush by mouse or keyboard, the board is verified, and the verdict, XP, badge and saved counters
 * are compared. Most tests use one fixed board and a child of 70 months, so that the expected
 * color of a box is known beforehand; one draws random children and checks bounds instead. A board
 * goes through a cycle of painting, verifying and moving to another child, and painting has no
 * effect between the verdict and the next child.
 */
#include <QtTest>

#include "clinic/profil_game.h"
#include "clinic_harness.h"
#include "content/profile.h"
#include "kit/mascot.h"
#include "progress/achievements.h"
#include "progress/badges.h"

class TestProfil : public QObject {
  Q_OBJECT
  std::unique_ptr<cl::Harness> h;

  ProfilScreen* open() {
    // Home is opened first so that a screen lies behind the game: Escape in the back test must
    // land there.
    h->open<ScreenBase>("home");
    return h->open<ProfilScreen>("profil");
  }
  // A fixed board: "Sériation : ronds" (3 levels), "Conservation : longueurs"
  // (4), "Inclusion : fleurs" (3), "Dénombrement" (3), a child of 70 months.
  static QList<ProfilScreen::Row> board() { return {{5, 0, 1}, {8, 1, 1}, {6, 0, 0}, {10, 1, 2}}; }
  void click(QWidget* w) {
    // The click goes to the widget's center, and two frames run before returning, so that callers
    // can read the new state at once.
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, w->rect().center());
    h->frames(2);
  }
  void brush(ProfilScreen* s, const QString& key) {
    // An empty key means the eraser, whose button is named brush_gomme; the color buttons carry
    // their own key in the name.
    click(s->findChild<QWidget*>("brush_" + (key.isEmpty() ? QString("gomme") : key)));
  }
  // Paints every box its expected color, except the skipped one.
  int paint_right(ProfilScreen* s, int skip_row = -1, int skip_level = -1) {
    // The inner loop ends when cell() returns null past the row's last level. The result is the
    // number of boxes colored, or -1 as soon as the brush or the box does not hold the wanted
    // color, which makes the caller's count comparison fail.
    int colored = 0;
    for (int r = 0; r < s->rows().size(); ++r)
      for (int l = 0; s->cell(r, l); ++l) {
        const QString want = s->expected(r, l);
        // A box that expects nothing stays blank and is not counted. The default skip of -1
        // matches no row, so no other box is left out.
        if (want.isEmpty() || (r == skip_row && l == skip_level)) continue;
        brush(s, want);
        click(s->cell(r, l));
        if (s->brush() != want || s->cell(r, l)->painted() != want) return -1;
        ++colored;
      }
    return colored;
  }

 private slots:
  void initTestCase() { cl::Harness::once(); }
  void init() {
    // The tests rely on starting from a new harness: one earns profil_parfait, and another checks
    // that the badge is not held.
    h = std::make_unique<cl::Harness>();
    h->start({}, {});
  }
  void cleanup() { h.reset(); }

  void a_perfect_board_gives_the_badge() {
    ProfilScreen* s = open();
    s->set_board("Léa", 70, board());
    QCOMPARE(s->words(),
             QString("Colorie chaque case : vert, orange, rouge… ou rien si ce n'est pas encore attendu à 70 "
                     "mois."));
    const qint64 xp = Save::xp();
    // Counted from level 0 up to the aided level, the four rows give 2 + 2 + 1 + 3 = 8 boxes,
    // which is already the whole count.
    const int colored = paint_right(s);
    QCOMPARE(colored, 8);  // green and orange up to the aided level, red up to the age
    QVERIFY(h->press_by_ring(s, "verifier"));
    QVERIFY(s->verified());
    for (int r = 0; r < 4; ++r)
      for (int l = 0; s->cell(r, l); ++l) QVERIFY(s->cell(r, l)->verified() && s->cell(r, l)->right());
    // Each colored box that is right earns 2 XP and a perfect board adds 10, so 26 here; the badge
    // brings its own XP on top in the saved total.
    QCOMPARE(s->last_xp(), 2 * 8 + 10);
    QCOMPARE(Save::xp(), xp + 26 + Save::BADGE_XP);
    QVERIFY(Save::has_badge("profil_parfait"));
    QCOMPARE(s->mascot()->mood(), QString("bravo"));
    int total = 0;
    for (int r = 0; r < 4; ++r)
      for (int l = 0; s->cell(r, l); ++l) ++total;
    // One arg() call fills both places, because it replaces every occurrence of the same marker.
    QCOMPARE(s->words(), QString("Profil parfait : %1 cases sur %1 !").arg(total));
    QCOMPARE(h->saved().value("profil").toObject(), (QJsonObject{{"parties", 1}, {"parfaits", 1}}));
    // A disabled button keeps a second press from scoring the same board again.
    QVERIFY(!s->findChild<QWidget*>("verifier")->isEnabled());
  }

  void an_unpainted_expected_box_is_an_error() {
    ProfilScreen* s = open();
    s->set_board("Noé", 70, board());
    QCOMPARE(paint_right(s, 1, 1), 7);  // "Conservation à l'écart" expects green at 70 months
    s->verify();
    ProfileCell* missed = s->cell(1, 1);
    QVERIFY(!missed->right());
    QVERIFY(missed->text_shown().endsWith("→ vert"));
    // A blank box that expects nothing is right, but earns nothing.
    QVERIFY(s->cell(0, 2)->right());
    // Seven right colors earn 14 XP, without the bonus of 10, since one box is wrong.
    QCOMPARE(s->last_xp(), 2 * 7);
    QVERIFY(!Save::has_badge("profil_parfait"));
    QCOMPARE(s->mascot()->mood(), QString("reflexion"));
    QVERIFY2(s->words().contains(" cases justes sur ") &&
                 s->words().endsWith("Les cases encadrées indiquent la bonne couleur. Rappel : rouge seulement si "
                                     "c'est attendu pour l'âge !"),
             qPrintable(s->words()));
    QCOMPARE(h->saved().value("profil").toObject(), (QJsonObject{{"parties", 1}, {"parfaits", 0}}));
  }

  // The mascot's words hold a place of their own: nothing to read or press
  // lies under them, at any window size, for the instruction and the verdict,
  // and no bubble floats over the board.
  void the_mascot_words_cover_nothing() {
    for (const QSize size : {QSize(1280, 800), QSize(800, 1280), QSize(480, 800)}) {
      // The window size is given at start, so each size needs its own harness in place of the one
      // from init().
      h = std::make_unique<cl::Harness>();
      h->start({}, {}, size);
      ProfilScreen* s = open();
      s->set_board("Léa", 70, board());
      // The instruction is checked before the verdict on the same board, as verify() cannot be
      // undone without changing child.
      for (const bool verdict : {false, true}) {
        if (verdict) s->verify();
        h->frames(5);
        const QString where = QString("%1×%2%3").arg(size.width()).arg(size.height()).arg(verdict ? ", verdict" : "");
        auto* words = s->findChild<QWidget*>("mascot_words");
        QVERIFY2(words && words->isVisible() && !words->visibleRegion().isEmpty(), qPrintable(where));
        // A visible region is in the widget's own coordinates; both rectangles are moved into the
        // screen's coordinates so that they can be compared.
        const QRect at = words->visibleRegion().boundingRect().translated(words->mapTo(s, QPoint(0, 0)));
        for (QWidget* w : s->findChildren<QWidget*>()) {
          // Ancestors and children of the words overlap them by nature, so they are left out along
          // with hidden widgets.
          if (w == words || words->isAncestorOf(w) || w->isAncestorOf(words) || !w->isVisible()) continue;
          if (!qobject_cast<QAbstractButton*>(w) && !qobject_cast<QLabel*>(w)) continue;
          const QRegion seen = w->visibleRegion();
          // A widget scrolled or clipped out of view has an empty region and cannot lie under the
          // words.
          if (seen.isEmpty()) continue;
          const QRect r = seen.boundingRect().translated(w->mapTo(s, QPoint(0, 0)));
          QVERIFY2(!r.intersects(at), qPrintable(QString("%1: %2 under the words").arg(where, w->objectName())));
        }
        QVERIFY2(!s->mascot()->bubble() || !s->mascot()->bubble()->isVisible(), qPrintable(where));
      }
    }
  }

  void red_where_nothing_is_expected_shows_rien() {
    ProfilScreen* s = open();
    s->set_board("Inès", 70, board());
    brush(s, "rouge");
    click(s->cell(0, 2));  // "4 ronds corrects" from 96 months
    s->verify();
    QVERIFY(s->cell(0, 2)->text_shown().endsWith("→ rien"));
  }

  void nothing_paints_once_verified_and_another_child_starts_afresh() {
    ProfilScreen* s = open();
    s->set_board("Léa", 70, board());
    s->verify();
    brush(s, "vert");
    click(s->cell(0, 0));
    QCOMPARE(s->cell(0, 0)->painted(), QString());
    QVERIFY(h->press_by_ring(s, "autre_enfant"));
    QVERIFY(!s->verified());
    QVERIFY(s->findChild<QWidget*>("verifier")->isEnabled());
    QCOMPARE(s->rows().size(), 4);
    for (int r = 0; r < 4; ++r)
      for (int l = 0; s->cell(r, l); ++l) QVERIFY(!s->cell(r, l)->verified() && s->cell(r, l)->painted().isEmpty());
  }

  void the_keyboard_picks_brushes_and_paints() {
    ProfilScreen* s = open();
    s->set_board("Léa", 70, board());
    h->key(Qt::Key_3);
    QCOMPARE(s->brush(), QString("rouge"));
    QVERIFY(h->press_by_ring(s, "cell_0_0"));
    QCOMPARE(s->cell(0, 0)->painted(), QString("rouge"));
    h->key(Qt::Key_4);
    QCOMPARE(s->brush(), QString());
  }

  void drawn_children_follow_the_rules() {
    ProfilScreen* s = open();
    const auto& table = Data::PROFILE_ROWS();
    for (int i = 0; i < 200; ++i) {
      s->draw_child();
      QVERIFY(s->age() >= 63 && s->age() <= 101);
      QVERIFY(ProfilScreen::NAMES.contains(s->child_name()));
      QCOMPARE(s->rows().size(), 4);
      for (int r = 0; r < 4; ++r) {
        const ProfilScreen::Row& row = s->rows()[r];
        // Strictly rising table indexes mean that no skill comes twice and that the rows keep the
        // table's order.
        if (r > 0) QVERIFY(row.table > s->rows()[r - 1].table);
        const int n = table[row.table].niv.size();
        int expected = 0;
        // The last level whose age is reached is the expected one; it stays 0 when none is
        // reached.
        for (int l = 0; l < n; ++l)
          if (table[row.table].niv[l].second <= s->age()) expected = l;
        QVERIFY(row.s >= std::max(0, expected - 2) && row.s <= std::min(n - 1, expected + 1));
        // With 4 levels and an expected level of 2, s may go from 0 to 3. The aided level is the
        // same or one higher, but with s at 3 it can only be 3.
        QVERIFY(row.a == row.s || (row.a == row.s + 1 && row.a <= n - 1));
      }
    }
  }

  void back_asks_only_with_a_color_on_the_board() {
    ProfilScreen* s = open();
    s->set_board("Léa", 70, board());
    brush(s, "vert");
    click(s->cell(0, 0));
    brush(s, "");
    click(s->cell(0, 0));  // erased again: nothing to lose
    h->key(Qt::Key_Escape);
    QCOMPARE(h->app->current_name(), QString("home"));
    s = h->open<ProfilScreen>("profil");
    s->set_board("Léa", 70, board());
    // No brush is picked after reopening: the click must paint a color by itself, or the question
    // would not appear.
    click(s->cell(0, 0));
    h->key(Qt::Key_Escape);
    QVERIFY(s->modal_open());
    QCOMPARE(h->app->current_name(), QString("profil"));
  }
};

QTEST_MAIN(TestProfil)
#include "test_profil.moc"
