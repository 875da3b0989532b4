/*
 * Checks the map of chapters, the path drawn behind it and the screen of a single chapter. The
 * path tests work on PathDraw alone, from points to curve to samples, dots and painted tiles, with
 * no app. The others install content, start the app, write progress into Save where needed, and
 * only then open the screen to look at its widgets or click through it. Tests that depend on the
 * place of the markers call layout_map() themselves before reading it.
 */
#include <QScrollArea>
#include <QScrollBar>
#include <QScroller>
#include <QtTest>

#include "../content/rules_fixture.h"
#include "../kit/region_shots.h"
#include "app_harness.h"
#include "core/frame_clock.h"
#include "core/json.h"
#include "kit/labels.h"
#include "kit/tts.h"
#include "kit/ui_factory.h"
#include "progress/achievements.h"
#include "progress/save.h"
#include "revision/chapter.h"
#include "revision/map.h"
#include "revision/path_draw.h"
#include "shell/app.h"
#include "shell/screens.h"

namespace {
// An empty screen for the destinations, where just the name and the arguments are read.
class Probe : public ScreenBase {};

// A missing label and an empty one give the same empty string, so this suits comparisons with a
// text that is not empty.
QString label_text(QWidget* root, const QString& name) {
  auto* l = root->findChild<QLabel*>(name);
  return l ? l->text() : QString();
}

// Builds one entry of the "passations" list. The chapter in "chap" decides which chapter screen
// counts it.
QJsonObject passation(const QString& id, const QString& chap, const QString& child, const QString& title) {
  return {{"id", id}, {"chap", chap}, {"titre", title}, {"enfant", QJsonObject{{"nom", child}}}};
}
}  // namespace

class TestMapChapter : public QObject {
  Q_OBJECT
  AppHarness h;
  // These refer to the harness's smart pointers, not to what they point at, so they stay right
  // when the harness replaces the app or the environment. They must be declared after h, since
  // members are initialised in that order.
  std::unique_ptr<TestEnv>& env = h.env;
  std::unique_ptr<App>& app = h.app;

  // The content is installed before the app starts. Progress is set after this call and before
  // going to the screen that shows it.
  void start(QList<RulesFixture::Chapter> chapters = RulesFixture::uniform(12, 3, 2, 2)) {
    RulesFixture::install(*env, chapters);
    h.start();
  }
  // Replaces the stars and the best scores and keeps the other keys of the entry, because it
  // starts from what is saved. Position 0 in each array is level 1; the scores are percentages.
  void set_stars(const QString& id, bool a, bool b, bool c, QJsonArray best = {0, 0, 0}) {
    QJsonObject entry = Save::chap(id);
    entry["etoiles"] = QJsonArray{a, b, c};
    entry["meilleur"] = best;
    Save::set_chap(id, entry);
  }

 private slots:
  void initTestCase() {
    AppHarness::quiet();
    Screens::add("home", [] { return new Probe; });
    Screens::add("map", [] { return new MapScreen; });
    Screens::add("chapter", [] { return new ChapterScreen; });
    // One empty screen for each other name, so that clicks leading there have something to open.
    for (const QString& n : QStringList{"fiche", "cards", "quiz", "atelier", "passation", "passations", "custom"})
      Screens::add(n, [] { return new Probe; });
  }
  void init() { h.begin(); }
  void cleanup() { h.end(); }

  void path_handles_make_u_turns_and_dots_every_26_px() {
    const QVector<QPointF> pts{{100, 50}, {300, 50}, {300, 200}, {100, 200}};
    const QPainterPath path = PathDraw::curve(pts);
    // The U-turn bulges beyond the row's end (x > 300).
    double max_x = 0;
    // Looks at about a hundred points along the curve. The given points stop at x = 300, so
    // anything further right comes from the bend, which must reach more than 30 px out.
    for (double t = 0; t <= 1.0; t += 0.01) max_x = std::max(max_x, path.pointAtPercent(t).x());
    QVERIFY(max_x > 330);
    const QVector<QPointF> samples = PathDraw::samples(path);
    const QVector<QPointF> dots = PathDraw::dots(samples);
    // Rounds down to whole periods: at 26 px, a path of 530 px gives 530 / 26 = 20. One more or
    // less is accepted, since a dot may or may not fall at the end.
    const int expected = int(path.length() / PathDraw::DOT_PERIOD);
    QVERIFY(qAbs(dots.size() - expected) <= 1);
    // A single point has no length to walk along, so there are no samples.
    QVERIFY(PathDraw::samples(PathDraw::curve({{0, 0}})).isEmpty());
  }

  // The samples are taken in one walk along the curve: they must still fall
  // every 2 px of its length, where Qt's own measure of the path puts them.
  void path_samples_fall_every_2_px_along_the_curve_data() {
    QTest::addColumn<QVector<QPointF>>("points");
    QTest::newRow("one row") << QVector<QPointF>{{100, 50}, {600, 50}};
    QTest::newRow("u-turn") << QVector<QPointF>{{100, 50}, {300, 50}, {300, 200}, {100, 200}};
    // Three rows of four, the middle one running right to left, so the curve bends once on each
    // side.
    QTest::newRow("twelve chapters") << QVector<QPointF>{{150, 90},   {450, 90},  {750, 90},  {1050, 90},
                                                         {1050, 290}, {750, 290}, {450, 290}, {150, 290},
                                                         {150, 490},  {450, 490}, {750, 490}, {1050, 490}};
  }
  void path_samples_fall_every_2_px_along_the_curve() {
    QFETCH(QVector<QPointF>, points);
    const QPainterPath path = PathDraw::curve(points);
    const QVector<QPointF> samples = PathDraw::samples(path);
    // One sample per step plus the one at the start: a path of 500 px gives 500 / 2 + 1 = 251. The
    // tolerance of one covers rounding at the end.
    QVERIFY(qAbs(samples.size() - (int(path.length() / PathDraw::SAMPLE_STEP) + 1)) <= 1);
    QCOMPARE(samples.first(), points.first());
    // The walk may stop short of the last point, but by no more than one step.
    QVERIFY(QLineF(samples.last(), points.last()).length() <= PathDraw::SAMPLE_STEP);
    for (int i = 1; i < samples.size(); ++i) {
      const double step = QLineF(samples[i - 1], samples[i]).length();
      // The distance is measured straight from sample to sample, so it is a little under 2 px in a
      // bend and can't exceed the step, apart from rounding. The lower bound catches samples that
      // bunch up.
      QVERIFY2(step > 1.9 && step <= PathDraw::SAMPLE_STEP + 1e-6, qPrintable(QString::number(step)));
    }
    for (int i = 0; i < samples.size(); i += 37) {
      // Compares some samples with Qt's own position at the same length. Sample i lies i steps
      // from the start, so number 37 is at 74 px. The count and the spacing alone would not notice
      // a drift along the curve.
      const QPointF qt = path.pointAtPercent(path.percentAtLength(i * PathDraw::SAMPLE_STEP));
      QVERIFY2(QLineF(samples[i], qt).length() < 1.0, qPrintable(QString("sample %1").arg(i)));
    }
  }

  void path_is_drawn_once_into_tiles_that_join_without_gaps() {
    // A path crossing many tile edges, drawn at ratio 1 and 2.
    const QVector<QPointF> pts{{140, 60}, {560, 60}, {560, 330}, {140, 330}, {140, 520}};
    for (const qreal dpr : {1.0, 2.0}) {
      PathDraw path;
      path.resize(700, 600);
      path.set_points(pts);
      // The image has more pixels at ratio 2 but the same logical size, so the widget paints in
      // the same coordinates at both ratios.
      QImage image(QSize(700, 600) * dpr, QImage::Format_ARGB32_Premultiplied);
      image.setDevicePixelRatio(dpr);
      image.fill(Qt::transparent);
      const QWidget::RenderFlags alone;  // the path only, no window background
      path.render(&image, {}, {}, alone);
      const int drawn = path.tiles_drawn();
      QVERIFY(drawn > 0);
      // The right side is the number of tiles in the full grid. Staying strictly below it means
      // that at least one tile the path doesn't touch was skipped.
      QVERIFY(drawn < (700 / PathDraw::TILE + 1) * (600 / PathDraw::TILE + 1));  // not the empty tiles
      // The band covers every sample, across every tile edge; far off it, nothing.
      for (const QPointF& s : PathDraw::samples(PathDraw::curve(pts)))
        QVERIFY2(qAlpha(image.pixel((s * dpr).toPoint())) > 200, qPrintable(QString("%1,%2").arg(s.x()).arg(s.y())));
      // This point is inside the first turn, 140 px below the row at y = 60 and 130 px above the
      // one at y = 330, so the band must not reach it.
      QCOMPARE(qAlpha(image.pixel(QPoint(320, 200) * dpr)), 0);
      // Painting again copies the tiles.
      path.render(&image, {}, {}, alone);
      QCOMPARE(path.tiles_drawn(), drawn);
    }
  }

  // A repaint of scattered rectangles along the path (shapes drifting behind
  // it), many across tile edges, copies just the tiles' pieces under each:
  // the same pixels as a whole repaint, whether the tiles were drawn before
  // or are drawn for it.
  void path_repainted_in_pieces_shows_what_a_whole_repaint_does_data() {
    QTest::addColumn<qreal>("dpr");
    QTest::newRow("ratio 1") << 1.0;
    QTest::newRow("ratio 2") << 2.0;
  }
  void path_repainted_in_pieces_shows_what_a_whole_repaint_does() {
    QFETCH(qreal, dpr);
    const QVector<QPointF> pts{{140, 60}, {560, 60}, {560, 330}, {140, 330}, {140, 520}};
    // Scattered rectangles, to which the loop adds small ones centred on the path: 19 px wide with
    // 9 on each side, 11 px high with 5 above and below.
    QRegion region = RegionShots::scattered(QSize(700, 600));
    const QVector<QPointF> samples = PathDraw::samples(PathDraw::curve(pts));
    // The step is a twelfth of the samples, which gives 12 or 13 rectangles. It needs at least 12
    // samples, or the step would be 0 and the loop endless; this path has hundreds.
    for (qsizetype i = 0; i < samples.size(); i += samples.size() / 12)
      region += QRect((samples[i] - QPointF(9, 5)).toPoint(), QSize(19, 11));
    int across = 0;  // rectangles over a tile's edge
    for (const QRect& r : region)
      across += r.left() / PathDraw::TILE != r.right() / PathDraw::TILE ||
                r.top() / PathDraw::TILE != r.bottom() / PathDraw::TILE;
    // Makes sure the region really puts the joins between tiles to the test.
    QVERIFY(across >= 3);
    PathDraw path, fresh;
    for (PathDraw* p : {&path, &fresh}) {
      p->resize(700, 600);
      p->set_points(pts);
    }
    // This also draws the tiles of "path", while "fresh" has painted nothing yet. The loop below
    // therefore covers both cases, tiles already there and tiles made for the partial repaint.
    const QImage whole = RegionShots::shot(path, dpr);
    for (PathDraw* p : {&path, &fresh}) {
      const QString diff = RegionShots::differs_within(whole, RegionShots::shot(*p, dpr, region), region);
      QVERIFY2(diff.isEmpty(), qPrintable(diff));
    }
  }

  void mascot_stands_by_the_first_chapter_under_three_stars() {
    start();
    for (int i = 1; i <= 4; ++i) set_stars(QString("ch%1").arg(i), true, true, true);
    // An index from 0: with ch1 to ch4 complete, 4 stands for ch5.
    QCOMPARE(MapScreen::recommended(), 4);
    for (int i = 5; i <= 12; ++i) set_stars(QString("ch%1").arg(i), true, true, true);
    QCOMPARE(MapScreen::recommended(), 11);  // all done: the last one
    app->go("map");
    auto* map = qobject_cast<MapScreen*>(app->current());
    // One frame, the waiting events, then an explicit layout: the positions read below are
    // settled, not those of a screen just built.
    FrameClock::instance().advance(0.016);
    QCoreApplication::processEvents();
    map->layout_map();
    QCOMPARE(map->mascot_index(), 11);
    QVERIFY(!map->mascot()->isHidden());
    // The whole marker is wider than its button, so the mascot beside the button still overlaps
    // it. mascot_covers_no_marker checks that it stays off the visible parts.
    QVERIFY(map->markers()[11]->geometry().intersects(map->mascot()->geometry()));
    // Odd rows run right to left: the fifth marker sits at the right.
    QVERIFY(map->markers()[4]->x() > map->markers()[7]->x());
    // 12 chapters with 3 stars each.
    QCOMPARE(map->findChild<QLabel*>("total_stars")->text(), QString("36 / 36"));
  }

  // The total counts the stars of the chapters that loaded.
  void the_star_total_counts_the_chapters_that_loaded() {
    start(RulesFixture::uniform(11, 3, 2, 2));
    app->go("map");
    // 11 chapters of 3 stars make 33; a total fixed at twelve chapters would say 36.
    QCOMPARE(app->current()->findChild<QLabel*>("total_stars")->text(), QString("0 / 33"));
  }

  // The mascot stands right beside the recommended chapter's button, on no
  // marker's button, number, stars or title; where the columns leave it no
  // such room it is hidden rather than sit on a neighbour.
  void mascot_covers_no_marker_data() {
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("stars_done");  // chapters with all their stars: the recommended is the next
    QTest::addColumn<bool>("shown");
    QTest::newRow("laptop, first chapter") << QSize(1280, 800) << 0 << true;
    QTest::newRow("laptop, end of a row") << QSize(1280, 800) << 3 << true;
    // With four markers to a row, index 3 ends the first row and index 4 starts the second at its
    // right end. The free side may differ, so both are tried.
    QTest::newRow("laptop, start of a right-to-left row") << QSize(1280, 800) << 4 << true;
    QTest::newRow("upright tablet") << QSize(800, 1280) << 0 << true;
    QTest::newRow("phone: three narrow columns") << QSize(480, 800) << 0 << false;
  }
  void mascot_covers_no_marker() {
    QFETCH(QSize, size);
    QFETCH(int, stars_done);
    QFETCH(bool, shown);
    RulesFixture::install(*env, RulesFixture::uniform(12, 3, 2, 2));
    h.start(R"({"version": 1, "reglages": {"vu_aide": true}})", size);
    for (int i = 1; i <= stars_done; ++i) set_stars(QString("ch%1").arg(i), true, true, true);
    app->go("map");
    auto* map = qobject_cast<MapScreen*>(app->current());
    FrameClock::instance().advance(0.016);
    QCoreApplication::processEvents();
    map->layout_map();
    // The index is right even where the mascot is hidden: a lack of room changes whether it shows,
    // not which chapter is recommended.
    QCOMPARE(map->mascot_index(), stars_done);
    QCOMPARE(!map->mascot()->isHidden(), shown);
    // A hidden mascot has no place worth checking.
    if (!shown) return;
    const QRect mascot = map->mascot()->geometry();
    QVERIFY(map->area()->rect().contains(mascot));
    for (QWidget* m : map->markers())
      for (QWidget* part : m->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        // Brings each part into the coordinates of the area, where the mascot's rectangle is
        // given; without that the rectangles could not be compared.
        const QRect r(m->mapTo(map->area(), part->pos()), part->size());
        QVERIFY2(!r.intersects(mascot), qPrintable(m->objectName() + "/" + part->objectName()));
      }
    auto* button = map->markers()[stars_done]->findChild<QWidget*>("chapter_button");
    const QRect b(button->mapTo(map->area(), QPoint()), button->size());
    // The mascot may stand on either side, so the smaller of the two distances is the real one.
    // QRect::right() is the last pixel inside, one less than the edge: with a gap of 8, a button
    // ending at pixel 99 and a mascot starting at 108 give 9. Hence the + 1 in the check below.
    const int gap = std::min(std::abs(mascot.left() - b.right()), std::abs(b.left() - mascot.right()));
    QVERIFY2(gap <= MapScreen::MASCOT_GAP + 1, qPrintable(QString::number(gap)));
    // The two overlap in height, so the mascot stands beside the button and not above or below it.
    QVERIFY(mascot.top() < b.bottom() && mascot.bottom() > b.top());
  }

  void narrow_map_leaves_markers_unplaced() {
    start();
    app->go("map");
    auto* map = qobject_cast<MapScreen*>(app->current());
    map->layout_map();
    QList<QPoint> placed;
    // Noted before the area shrinks, to compare with afterwards.
    for (QWidget* m : map->markers()) placed << m->pos();
    // The area sized by hand, not by the scroll area that holds it.
    map->findChild<QScrollArea*>("map_scroll")->setWidgetResizable(false);
    map->area()->resize(8, 400);  // too narrow: nothing moves until it grows
    map->layout_map();
    for (int i = 0; i < placed.size(); ++i) QCOMPARE(map->markers()[i]->pos(), placed[i]);
    map->area()->resize(1000, 600);
    map->layout_map();
    // Two markers are looked at because one alone could land on its old position by chance in the
    // new width.
    QVERIFY(map->markers()[0]->pos() != placed[0] || map->markers()[3]->pos() != placed[3]);
  }

  void marker_opens_its_chapter() {
    start();
    app->go("map");
    auto* map = qobject_cast<MapScreen*>(app->current());
    // Index 2 is the third marker, hence "ch3".
    map->markers()[2]->findChild<QAbstractButton*>("chapter_button")->click();
    QCOMPARE(app->current_name(), QString("chapter"));
    QCOMPARE(app->current()->args().value("id").toString(), QString("ch3"));
  }

  void quiz_tiles_show_star_record_or_goal() {
    start();
    // Covers the three cases at once: level 1 has neither star nor score and shows the goal, level
    // 2 has its star, which goes before its score of 80, and level 3 has a score of 55 without a
    // star and shows the record.
    set_stars("ch1", false, true, false, {0, 80, 55});
    QCOMPARE(ChapterScreen::quiz_footer("ch1", 1), QString("70 % pour l'étoile"));
    QCOMPARE(ChapterScreen::quiz_footer("ch1", 2), QString("Étoile gagnée ✓"));
    QCOMPARE(ChapterScreen::quiz_footer("ch1", 3), QString("Record : 55 %"));
    app->go("chapter", {{"id", "ch1"}});
    app->current()->findChild<QAbstractButton*>("quiz_3")->click();
    QCOMPARE(app->current_name(), QString("quiz"));
    const QVariantMap& args = app->current()->args();
    QCOMPARE(args.value("mode").toString(), QString("chap"));
    // The tile passes the level counted from 1, as in its own name, not the array position.
    QCOMPARE(args.value("niveau").toInt(), 3);
  }

  void fiche_tile_lists_eight_titles_but_counts_all() {
    QList<RulesFixture::Chapter> chapters = RulesFixture::uniform(2);
    // Ten titles on top of the chapter's own two make 12 sections: 8 are listed and the last line
    // announces the other 4.
    for (int i = 0; i < 10; ++i) chapters[0].sections << QString("Rubrique %1").arg(i);
    start(chapters);
    app->go("chapter", {{"id", "ch1"}});
    ScreenBase* s = app->current();
    QCOMPARE(label_text(s, "fiche_count"), QString("12 rubriques · support, oral, compléments"));
    QCOMPARE(s->findChildren<QLabel*>("fiche_line").size(), 8);
    QCOMPARE(label_text(s, "fiche_more"), QString("… et 4 autres rubriques"));  // the list says it goes on
    QCOMPARE(s->findChild<QLabel*>("fiche_chip")->text(), QString("À lire"));
    QCOMPARE(label_text(s, "cards_count"), QString("2 cartes · 2 à revoir aujourd'hui"));
  }

  void workshop_played_with_zero_stars_shows_full_opacity() {
    start();
    // Records a game of workshop 1 that earned nothing. Having an entry is what counts as played,
    // so its stars differ from those of workshop 0, which was never opened.
    Save::record_atelier("ch1", 1, 0);
    app->go("chapter", {{"id", "ch1"}});
    ScreenBase* s = app->current();
    QVERIFY(s->findChild<QAbstractButton*>("atelier_0")->findChild<QWidget*>("stars_unplayed"));
    QVERIFY(s->findChild<QAbstractButton*>("atelier_1")->findChild<QWidget*>("stars_played"));
    s->findChild<QAbstractButton*>("atelier_1")->click();
    QCOMPARE(app->current()->args().value("index").toInt(), 1);
    QCOMPARE(ChapterScreen::atelier_icon("jardin"), QString("tulipe"));
    // An unknown kind of workshop falls back to the puzzle icon.
    QCOMPARE(ChapterScreen::atelier_icon("inconnu"), QString("puzzle"));
  }

  void passation_button_names_the_child_or_counts() {
    start();
    // Rewrites the list and drops the loaded data. The chapter has to be opened again after it,
    // since the buttons read below are looked up on the new screen.
    auto passations = [&](const QJsonArray& list) {
      env->write("content/passations.json",
                 QJsonDocument(QJsonObject{{"passations", list}, {"avertissement", ""}}).toJson());
      Data::reload();
    };
    app->go("chapter", {{"id", "ch1"}});
    QVERIFY(!app->current()->findChild<QAbstractButton*>("Passation"));
    passations({passation("p1", "ch1", "Léo", "Sériation")});
    app->go("chapter", {{"id", "ch1"}});
    auto* one = app->current()->findChild<QAbstractButton*>("Passation");
    QCOMPARE(one->text(), QString("Passation : Léo"));
    QCOMPARE(one->toolTip(), QString("Simuler la passation : Sériation"));
    passations(
        {passation("p1", "ch1", "Léo", "A"), passation("p2", "ch1", "Inès", "B"), passation("p3", "ch2", "Zoé", "C")});
    app->go("chapter", {{"id", "ch1"}});
    auto* many = app->current()->findChild<QAbstractButton*>("Passation");
    // The third entry belongs to ch2, so it counts neither in the number nor in the titles of the
    // tooltip.
    QCOMPARE(many->text(), QString("Passations (2)"));
    QCOMPARE(many->toolTip(), QString("A, B"));
    many->click();
    QCOMPARE(app->current_name(), QString("passations"));
    QCOMPARE(app->current()->args().value("chap").toString(), QString("ch1"));
  }

  // On an upright tablet the chapter lays its tiles out to the width (the
  // sheet above, the levels wrapping), and its list takes finger drags.
  void upright_tablet_chapter_fits_and_takes_finger_drags() {
    // Thirty workshops, the last being "atelier_29", make the list longer than the screen, so
    // there is something to drag.
    RulesFixture::install(*env, RulesFixture::uniform(12, 3, 2, 30));
    h.start(R"({"version": 1, "reglages": {"vu_aide": true, "animations": false}})", {800, 1280});
    app->go("chapter", {{"id", "ch1"}});
    for (int i = 0; i < 4; ++i) FrameClock::instance().advance(1.0 / 60);
    ScreenBase* s = app->current();
    for (const char* name : {"quiz_1", "quiz_2", "quiz_3", "atelier_29"}) {
      auto* tile = s->findChild<QWidget*>(name);
      QVERIFY2(tile, name);
      // Measured in the window, not in the parent, so a tile pushed out by any of the layouts
      // above it is caught.
      const QRect r(tile->mapTo(app.get(), QPoint(0, 0)), tile->size());
      QVERIFY2(r.left() >= 0 && r.right() < app->width(), name);
    }
    QScrollArea* area = s->main_scroll_area();
    QVERIFY(area);
    QScrollBar* bar = area->verticalScrollBar();
    QVERIFY2(bar->maximum() > 0, "the workshops reach below the screen");
    QCOMPARE(bar->value(), 0);
    // A finger drags it (kinetic scrolling on the list's viewport).
    QVERIFY(QScroller::hasScroller(area->viewport()));
    // Registered before the drag, so that this one expected warning of Qt is accepted when it
    // comes.
    QtWarnings::allow(QStringLiteral("^QGestureManager::deliverEvent: could not find the target for gesture"),
                      QStringLiteral("Qt's gesture manager says so when the finger lands on a tile, which grabs no "
                                     "gesture; the list's scroller under it takes the drag all the same"));
    QPointingDevice* finger = QTest::createTouchDevice();
    QWindow* window = app->windowHandle();
    QVERIFY(window);
    // 200 px below the middle of the list, which leaves room for an upward drag of 300 px. The
    // check that follows makes sure a tile is there, since starting on a tile is the harder case.
    const QPoint start = area->viewport()->mapTo(app.get(), area->viewport()->rect().center() + QPoint(0, 200));
    QVERIFY2(qobject_cast<QAbstractButton*>(app->childAt(start)), "the drag starts on a tile");
    QTest::touchEvent(window, finger).press(0, start);
    for (int step = 1; step <= 10; ++step) {
      // Real time has to pass between moves: the scroller works out its speed from when they
      // arrive.
      QTest::qWait(16);
      // Ten moves of 30 px, 300 px in all. The finger goes up, so the list moves down and the
      // bar's value grows.
      QTest::touchEvent(window, finger).move(0, start - QPoint(0, 30 * step));
    }
    QTest::touchEvent(window, finger).release(0, start - QPoint(0, 300));
    // The tile the finger landed on moved along with it: a drag is no
    // press, so the chapter stays.
    QCOMPARE(app->current_name(), QString("chapter"));
    // The scroller moves the list on its own timer, so the value is polled for up to 3 seconds
    // instead of being read once.
    QTRY_VERIFY_WITH_TIMEOUT(bar->value() > 100, 3000);
  }

  void chapter_without_id_falls_back_to_classification() {
    start();
    app->go("chapter");
    // With no "id" argument the screen must still name a chapter instead of staying empty.
    QCOMPARE(qobject_cast<ChapterScreen*>(app->current())->chap_id(), QString("classification"));
  }
};

// Supplies main(); the .moc include that follows is needed because the Q_OBJECT class is declared
// in this source file.
QTEST_MAIN(TestMapChapter)
#include "test_map_chapter.moc"
