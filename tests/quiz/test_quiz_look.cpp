#include <QtTest>

#include <QScrollArea>
#include <QScrollBar>

#include "kit/mascot.h"
#include "progress/daily.h"
#include "progress/save.h"
#include "progress/settings.h"
#include "quiz/feedback.h"
#include "quiz/hud.h"
#include "quiz_harness.h"
#include "shell/app.h"

using qz::Harness;

namespace {
QRect in_window(QWidget* w) { return QRect(w->mapTo(w->window(), QPoint(0, 0)), w->size()); }

// Visible kit widgets of the screen that stick out of the window, or that
// overlap a sibling in the same row or column.
QStringList layout_faults(QWidget* screen) {
  QStringList faults;
  const QRect window = screen->window()->rect();
  for (QWidget* w : screen->findChildren<QWidget*>()) {
    if (!w->isVisible() || w->inherits("QScrollBar") || w->inherits("UI::ShadowLayer")) continue;
    if (w->parentWidget() && w->parentWidget()->objectName() == "qt_scrollarea_viewport") continue;
    bool scrolled = false;
    for (QWidget* p = w->parentWidget(); p && p != screen; p = p->parentWidget())
      if (qobject_cast<QScrollArea*>(p)) scrolled = true;
    if (scrolled) continue;  // inside a scroll area, it may lie below the fold
    if (!window.contains(in_window(w)) && w->objectName() != "feedback")
      faults.append(QString("%1 (%2) leaves the window").arg(w->metaObject()->className(), w->objectName()));
  }
  return faults;
}

QStringList overlaps(QList<QWidget*> row) {
  row.removeAll(nullptr);  // parts a mode does not have
  QStringList faults;
  for (int i = 0; i < row.size(); ++i)
    for (int j = i + 1; j < row.size(); ++j)
      if (row[i]->isVisible() && row[j]->isVisible() && in_window(row[i]).intersects(in_window(row[j])))
        faults.append(row[i]->objectName() + " × " + row[j]->objectName());
  return faults;
}

// A laptop, where the mascot shows, and a phone, where it has no room.
void mascot_or_not() {
  QTest::addColumn<QSize>("size");
  QTest::addColumn<bool>("by_mascot");
  QTest::newRow("laptop") << QSize(1280, 800) << true;
  QTest::newRow("phone") << QSize(480, 800) << false;
}

void shot(QWidget* w, const QString& name) {
  const QString dir = qEnvironmentVariable("KVZ_SHOTS");
  if (!dir.isEmpty()) w->grab().save(dir + "/" + name + ".png");
}
}  // namespace

class TestQuizLook : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    qz::register_screens();
    qz::speech(true);
  }

  // The mock exam's clock keeps its whole time on a phone at the largest
  // text size, in the widest reading font.
  void exam_clock_whole_on_a_phone_at_the_largest_text() {
    Harness h;
    h.start(0, false, {480, 800});
    Save::set_setting(Save::Setting::TextSize, 2);
    Save::set_setting(Save::Setting::Font, QStringLiteral("opendyslexic"));
    h.app->apply_settings();
    QuizScreen* quiz = h.open_quiz({{"mode", "examen"}});
    QVERIFY(quiz);
    for (int i = 0; i < 3; ++i) {
      QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
      FrameClock::instance().advance(1.0 / 60);
    }
    UI::ElidedLabel* clock = quiz->hud()->clock_label();
    QVERIFY(clock);
    QVERIFY2(clock->text().contains(':'), qPrintable(clock->text()));
    QVERIFY2(!clock->elided(), qPrintable(clock->text()));
    shot(h.app.get(), "access-exam-clock-480x800-largest");
  }

  void screens_fit_data() {
    QTest::addColumn<QSize>("size");
    QTest::newRow("landscape") << QSize(1280, 800);
    QTest::newRow("portrait") << QSize(800, 1280);
  }
  void screens_fit() {
    QFETCH(QSize, size);
    const QString tag = size.width() > size.height() ? "1280x800" : "800x1280";
    Harness h;
    h.start(0, false, size);
    // The timed modes' head-up displays hold the most (the age drill has the longest title).
    QuizScreen* quiz = nullptr;
    QStringList faults;
    for (const QString& mode : QStringList{"marathon", "ages", "examen"}) {
      quiz = h.open_quiz({{"mode", mode}});
      faults = layout_faults(quiz);
      Hud* hud = quiz->hud();
      faults += overlaps({hud->close_button(), hud->title_label(), hud->counter_label(), hud->hearts_row(),
                          hud->findChild<QWidget*>("clock_panel"), hud->combo_chip(), hud->listen_button(),
                          hud->score_panel()});
      QVERIFY2(faults.isEmpty(), qPrintable(mode + ": " + faults.join("; ")));
      QVERIFY(hud->title_label()->width() >= 120);
      shot(h.app.get(), "quiz_" + mode + "_" + tag);
    }

    // Choice questions with an illustration and an explanation.
    QStringList ids;
    for (const QJsonObject& q : Data::all_questions())
      if (q.value("v").isObject() && q.value("t").toString() == "qcm" && !q.value("e").toString().isEmpty())
        ids.append(q.value("id").toString());
    QVERIFY(ids.size() >= 2);
    quiz = h.open_quiz({{"mode", "ids"}, {"ids", QStringList(ids.mid(0, 2))}});
    h.frames(5);
    faults = layout_faults(quiz);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join("; ")));
    QVERIFY(quiz->card()->width() <= quiz->scroller()->viewport()->width());
    shot(h.app.get(), "quiz_open_" + tag);

    h.answer(true);
    h.frames(30);
    FeedbackPanel* panel = quiz->feedback();
    QVERIFY(quiz->rect().contains(panel->geometry()));
    shot(h.app.get(), "quiz_right_" + tag);
    h.key(Qt::Key_Return);
    h.answer(false);
    h.frames(30);
    QVERIFY(quiz->rect().contains(panel->geometry()));
    faults = overlaps({panel->next_button(), panel->title_label(), panel->explanation_label()});
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join("; ")));
    // The card's end sits above the panel once scrolled.
    const QRect card = in_window(quiz->card());
    QVERIFY(card.bottom() <= in_window(panel).top() || quiz->scroller()->verticalScrollBar()->value() > 0 ||
            card.height() < 100);
    shot(h.app.get(), "quiz_wrong_" + tag);

    QVariantList answers;
    for (int i = 0; i < 8; ++i)
      answers.append(QVariantMap{{"id", Data::all_questions().at(i * 17).value("id").toString()},
                                 {"ok", i % 3 == 0},
                                 {"given", "Une réponse"}});
    h.app->replace("results", {{"mode", "chap"},
                               {"id", "classification"},
                               {"niveau", 1},
                               {"total", 8},
                               {"correct", 3},
                               {"score", 300},
                               {"best_combo", 1},
                               {"xp", 20},
                               {"answers", answers},
                               {"day", -1}});
    h.frames(120);
    ResultsScreen* results = h.results();
    faults = layout_faults(results);
    QWidget* summary = results->findChild<QWidget*>("summary");
    QWidget* column = results->findChild<QWidget*>("corrections_column");
    faults += overlaps({summary, column});
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join("; ")));
    for (const char* name : {"home", "replay", "continue"}) {
      auto* b = results->findChild<QAbstractButton*>(name);
      QVERIFY(summary->rect().contains(QRect(b->mapTo(summary, QPoint(0, 0)), b->size())));
    }
    shot(h.app.get(), "results_" + tag);
  }

  // A small tablet held upright: badge, text and button side by side do not
  // fit, so the button goes under the text, whole and clear of it.
  void feedback_button_stays_whole_on_a_narrow_screen() {
    Harness h;
    h.start(0, false, QSize(600, 960));
    QStringList ids;
    for (const QJsonObject& q : Data::all_questions())
      if (q.value("t").toString() == "qcm" && q.value("e").toString().size() > 150)
        ids.append(q.value("id").toString());
    QVERIFY(!ids.isEmpty());
    QuizScreen* quiz = h.open_quiz({{"mode", "ids"}, {"ids", QStringList(ids.mid(0, 2))}});
    h.frames(5);
    h.answer(false);
    h.frames(30);
    FeedbackPanel* panel = quiz->feedback();
    QVERIFY(panel->shown());
    QVERIFY(quiz->rect().contains(panel->geometry()));
    const QRect button = in_window(panel->next_button());
    QVERIFY2(in_window(panel).contains(button), "the button is cut off by the panel");
    QVERIFY(in_window(quiz).contains(button));
    QVERIFY(!button.intersects(in_window(panel->explanation_label())));
    shot(h.app.get(), "quiz_wrong_600x960");
    // Space continues as ever; a wide screen keeps the row.
    h.key(Qt::Key_Space);
    QCOMPARE(quiz->index(), 1);
    h.app->resize(1280, 800);
    h.answer(true);
    h.frames(30);
    QVERIFY(!panel->stacked());
    QCOMPARE(panel->x(), FeedbackPanel::SIDE);
  }

  // The mascot stands in the margin left of the card, so no option ever
  // scrolls under it: full size on a laptop, smaller in a tablet's narrower
  // margin, not at all on a phone, where the card spans the window. A
  // feedback panel across the window lifts it above the panel.
  void mascot_covers_neither_card_nor_panel_data() {
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("mascot");  // its size, 0 when hidden
    QTest::newRow("laptop") << QSize(1280, 800) << 92;
    QTest::newRow("upright tablet: stacked panel") << QSize(800, 1280) << 48;
    QTest::newRow("small tablet: too narrow a margin") << QSize(600, 960) << 0;
    QTest::newRow("phone") << QSize(480, 800) << 0;
  }
  void mascot_covers_neither_card_nor_panel() {
    QFETCH(QSize, size);
    QFETCH(int, mascot);
    Harness h;
    h.start(0, false, size);
    QStringList ids;
    for (const QJsonObject& q : Data::all_questions())
      if (q.value("t").toString() == "qcm" && q.value("e").toString().size() > 150)
        ids.append(q.value("id").toString());
    QuizScreen* quiz = h.open_quiz({{"mode", "ids"}, {"ids", QStringList(ids.mid(0, 2))}});
    h.frames(5);
    Mascot* m = quiz->mascot();
    QCOMPARE(m->isVisible() ? m->width() : 0, mascot);
    if (mascot) {
      QVERIFY(in_window(m).right() < in_window(quiz->card()).left());
      QVERIFY(in_window(m).right() < in_window(quiz->scroller()->viewport()).left() + 2 * quiz->card()->x());
    }
    const QPoint stood = m->pos();
    h.answer(false);
    h.frames(30);
    FeedbackPanel* panel = quiz->feedback();
    QVERIFY(panel->shown());
    QCOMPARE(m->isVisible() ? m->width() : 0, mascot);
    if (!mascot) return;
    QVERIFY(!in_window(m).intersects(in_window(panel)));
    // Lifted only by a panel across the window; the next question puts it back.
    QCOMPARE(m->pos() == stood, panel->x() > m->geometry().right());
    h.key(Qt::Key_Space);
    h.frames(2);
    QCOMPARE(m->pos(), stood);
    QCOMPARE(stood.y(), quiz->height() - 100 - mascot);
  }

  // Today's challenge played again is practice only: the mascot says so, or
  // a toast where the window leaves the mascot no room.
  void practice_notice_shows_with_or_without_the_mascot_data() { mascot_or_not(); }
  void practice_notice_shows_with_or_without_the_mascot() {
    QFETCH(QSize, size);
    QFETCH(bool, by_mascot);
    Harness h;
    h.start(10, false, size);
    Save::record_daily(500);
    QuizScreen* quiz = h.open_quiz({{"mode", "defi"}});
    h.frames(30);
    const QString notice = "Tu as déjà fait le défi aujourd'hui";
    Mascot* m = quiz->mascot();
    const bool said =
        m->isVisible() && m->bubble() && m->bubble()->isVisible() && m->bubble()->text().startsWith(notice);
    const bool toasted = h.app->toast_shown() && h.app->toast_shown()->record().text.startsWith(notice);
    QCOMPARE(said, by_mascot);
    QCOMPARE(toasted, !by_mascot);
  }

  // The age drill's explanation of a wrong answer: said by the mascot, or
  // written on the card where the window leaves the mascot no room.
  void ages_explanation_shows_with_or_without_the_mascot_data() { mascot_or_not(); }
  void ages_explanation_shows_with_or_without_the_mascot() {
    QFETCH(QSize, size);
    QFETCH(bool, by_mascot);
    Harness h;
    h.start(0, false, size);
    QuizScreen* quiz = h.open_quiz({{"mode", "ages"}});
    h.frames(5);
    const QString e = quiz->questions().at(0).value("e").toString();
    QVERIFY(!e.isEmpty());
    h.answer(false);
    h.frames(2);
    Mascot* m = quiz->mascot();
    const bool said = m->isVisible() && m->bubble() && m->bubble()->isVisible() && m->bubble()->text() == e;
    auto* line = quiz->card()->findChild<QLabel*>("ages_explanation");
    QCOMPARE(said, by_mascot);
    QCOMPARE(line && line->text() == e, !by_mascot);
  }
};

QTEST_MAIN(TestQuizLook)
#include "test_quiz_look.moc"
