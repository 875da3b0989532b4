/*
 * Checks that the content shipped with the program can be played through by keyboard, and that a
 * finished run is saved. The two long tests walk the lists given by Data, open an entry with the
 * ring, hand its screen to play_to_the_end() and return home before the next. One harness lasts
 * for a whole test, so results add up in the same save. The last test uses one case to check the
 * sheet that a wrong answer can offer.
 */
#include <QtTest>

#include "clinic/case_play.h"
#include "clinic/cases.h"
#include "clinic/passation_play.h"
#include "clinic/passations.h"
#include "clinic_harness.h"
#include "content/data.h"
#include "kit/tile_grid.h"
#include "progress/badges.h"

// Every case and every passation of the program's own content, opened from
// its list and played to its end with the keyboard alone: the digit or
// letter of the first choice (or Enter on the order shown), then the ring
// onto the button that goes on.
class TestClinicContent : public QObject {
  Q_OBJECT
  std::unique_ptr<cl::Harness> h;

  // Answers with whatever choice stands first, so a run may end well or badly; what counts is that
  // it ends. The guard stops a run that no longer moves on, and also means that content of more
  // than 40 steps would fail here.
  void play_to_the_end(StepRunScreen* s, const QString& what) {
    for (int guard = 0; !s->finished() && guard < 40; ++guard) {
      // Taken before "next" is pressed, to check that the press moves on by exactly one step.
      const int step = s->step();
      // A step without a widget has nothing to answer and goes straight to "next".
      if (s->widget() && !s->answered_step()) {
        h->key(Qt::Key_1);
        if (!s->answered_step()) h->key(Qt::Key_Return);  // multiple choices and orders are confirmed
        QVERIFY2(s->answered_step(), qPrintable(what + QString(", étape %1").arg(step + 1)));
      }
      QVERIFY2(h->press_by_ring(s, "next"), qPrintable(what + QString(", étape %1").arg(step + 1)));
      QVERIFY(s->finished() || s->step() == step + 1);
    }
    QVERIFY2(s->finished(), qPrintable(what));
    QVERIFY(s->findChild<QWidget*>("end_panel"));
  }

 private slots:
  void initTestCase() { cl::Harness::once(); }
  void init() {
    h = std::make_unique<cl::Harness>();
    h->start({}, {}, {1280, 800}, true);
    // With an empty list the loops below would pass without having played anything.
    QVERIFY(!Data::cases().isEmpty());
    QVERIFY(!Data::passations().isEmpty());
  }
  void cleanup() { h.reset(); }

  void every_case_by_keyboard() {
    for (const QJsonObject& c : Data::cases()) {
      const QString id = c.value("id").toString();
      auto* list = h->open<CasesScreen>("cases");
      QVERIFY(h->press_by_ring(list, "case_" + id));
      auto* s = qobject_cast<CaseScreen*>(h->app->current());
      QVERIFY2(s && s->case_id() == id, qPrintable(id));
      QCOMPARE(s->steps().size(), c.value("etapes").toArray().size());  // every step is playable
      play_to_the_end(s, id);
      // Just the presence of an entry is checked, as the first choices may not be enough to solve
      // the case. Passations below are marked "fini" whatever the score.
      QVERIFY(h->saved().value("cas").toObject().contains(id));
      QVERIFY(h->press_by_ring(s, "end_back"));
      QCOMPARE(h->app->current_name(), QString("cases"));
      h->app->home();
      h->frames(2);
    }
  }

  void every_passation_by_keyboard() {
    for (const QJsonObject& p : Data::passations()) {
      const QString id = p.value("id").toString();
      auto* list = h->open<PassationsScreen>("passations");
      QVERIFY(h->press_by_ring(list, "passation_" + id));
      auto* s = qobject_cast<PassationScreen*>(h->app->current());
      QVERIFY2(s && s->passation_id() == id, qPrintable(id));
      QCOMPARE(s->steps().size(), p.value("etapes").toArray().size());
      play_to_the_end(s, id);
      QCOMPARE(h->saved().value("passations").toObject().value(id).toObject().value("fini"), QJsonValue(true));
      h->app->home();
      h->frames(2);
    }
    // Asked for after the loop, once the same save holds the whole set as finished.
    QVERIFY(Save::has_badge("passations_toutes"));
  }

  void a_wrong_answer_in_a_case_can_open_the_sheet() {
    auto* s = h->open<CaseScreen>("case", {{"id", "maxime"}});
    // Not every step has to offer the sheet, but at least one must, or the checks inside the loop
    // would never run.
    int shown = 0;
    while (!s->finished()) {
      if (s->widget() && !s->answered_step()) h->answer(s, false);
      if (auto* peek = s->findChild<UI::KeyButton*>("RevoirFiche")) {
        ++shown;
        peek->click();
        h->frames(2);
        QVERIFY(s->peek());
        h->key(Qt::Key_1);  // nothing reaches the question under the peek
        // Escape closes the sheet and stops there: it must not also open the dialog for leaving
        // the run.
        h->key(Qt::Key_Escape);
        QVERIFY(!s->peek());
        QVERIFY(!s->modal_open());
      }
      s->next_step();
      h->frames(2);
    }
    QVERIFY(shown > 0);
  }
};

QTEST_MAIN(TestClinicContent)
#include "test_clinic_content.moc"
