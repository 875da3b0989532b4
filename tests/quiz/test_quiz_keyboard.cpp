// A student who uses the keyboard alone, with no mouse event at all: a
// chapter quiz holding every question type, each answered right by keys
// (the rows of "ordre" and the pairs of "assoc" moved and linked with the
// ring), the quick peek opened from the feedback panel and closed, then the
// mock exam finished the same way.
#include <QJsonArray>
#include <QJsonDocument>
#include <QtTest>

#include <QAccessible>

#include "kit/accessibility.h"

#include "app_harness.h"
#include "content/data.h"
#include "questions/assoc.h"
#include "questions/factory.h"
#include "questions/multi.h"
#include "questions/nombre.h"
#include "questions/ordre.h"
#include "questions/qcm.h"
#include "questions/tri.h"
#include "quiz/feedback.h"
#include "quiz/quiz.h"
#include "screens.h"

namespace {

QJsonObject q(const char* json) { return QJsonDocument::fromJson(json).object(); }

// One chapter: a question of each type at level 1, a qcm tied to the fiche's
// only section (answered wrong, for the peek), and that section.
QJsonObject chapter() {
  const QJsonArray questions{
      q(R"({"id": "k_qcm", "t": "qcm", "n": 1, "q": "Quelle couleur ?", "c": ["Rouge", "Vert", "Bleu"]})"),
      q(R"({"id": "k_vf", "t": "vf", "n": 1, "q": "Deux et deux font quatre.", "r": true})"),
      q(R"({"id": "k_multi", "t": "multi", "n": 1, "q": "Nombres pairs ?", "ok": ["2", "4"], "ko": ["3"]})"),
      q(R"({"id": "k_ordre", "t": "ordre", "n": 1, "q": "Remets en ordre", "items": ["un", "deux", "trois", "quatre"]})"),
      q(R"({"id": "k_assoc", "t": "assoc", "n": 1, "q": "Cris", "paires": [["chat", "miaou"], ["chien", "ouaf"], ["vache", "meuh"]]})"),
      q(R"({"id": "k_tri", "t": "tri", "n": 1, "q": "Range", "cats": ["Pairs", "Impairs"], "items": [["2", 0], ["3", 1], ["4", 0], ["5", 1]]})"),
      q(R"({"id": "k_nombre", "t": "nombre", "n": 1, "q": "Six fois sept ?", "r": 42})"),
      q(R"({"id": "k_peek", "t": "qcm", "n": 1, "q": "La section ?", "c": ["Oui", "Non"], "rubrique_index": 0})"),
  };
  return {{"id", "ch1"},
          {"titre", "Chapitre clavier"},
          {"questions", questions},
          {"fiche", QJsonArray{QJsonObject{{"titre", "La section"}, {"contenu", "Un texte simple."}}}}};
}

}  // namespace

class TestQuizKeyboard : public QObject {
  Q_OBJECT
  AppHarness h;

  void frames(int n = 2, double dt = 1.0 / 60) {
    for (int i = 0; i < n; ++i) FrameClock::instance().advance(dt);
  }
  void key(int k, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QTest::keyClick(h.app.get(), Qt::Key(k), mods);
    frames(1);
  }
  QuizScreen* quiz() const { return qobject_cast<QuizScreen*>(h.app->current()); }

  // Tab until the ring is on `target` (at most one lap of the screen).
  bool tab_to(QAbstractButton* target) {
    ScreenBase* s = h.app->current();
    for (int i = 0; i < 60 && s->ring_target() != target; ++i) key(Qt::Key_Tab);
    return s->ring_target() == target;
  }

  // Answers the current question by keys; right unless `wrong` (qcm only).
  void answer(bool wrong = false) {
    Question* w = quiz()->widget();
    QVERIFY(w);
    const QString type = Questions::type_of(w->question());
    if (auto* qcm = qobject_cast<QcmQuestion*>(w)) {
      const int at = wrong ? (qcm->correct_index() + 1) % int(qcm->buttons().size()) : qcm->correct_index();
      key(Qt::Key_A + at);
    } else if (type == "vf") {
      key(Qt::Key_V);
    } else if (auto* multi = qobject_cast<MultiQuestion*>(w)) {
      for (int i = 0; i < multi->buttons().size(); ++i)
        if (multi->right_at(i)) key(Qt::Key_1 + i);
      key(Qt::Key_Return);
    } else if (auto* ordre = qobject_cast<OrdreQuestion*>(w)) {
      // Each item in turn: Tab to its row, Enter takes it, Up moves it to its place, Enter puts it down.
      for (int item = 0; item < ordre->rows().size(); ++item) {
        const int at = int(ordre->current_order().indexOf(item));
        if (at == item) continue;
        QAbstractButton* row = ordre->rows().at(at);
        QVERIFY(tab_to(row));
        key(Qt::Key_Return);
        QCOMPARE(ordre->selected(), at);
        for (int i = at; i > item; --i) key(Qt::Key_Up);
        QCOMPARE(ordre->current_order().indexOf(item), item);
        QCOMPARE(quiz()->ring_target(), row);  // the ring went with the row
        key(Qt::Key_Return);
        QCOMPARE(ordre->selected(), -1);
      }
      QVERIFY(tab_to(ordre->validate()));
      key(Qt::Key_Return);
    } else if (auto* assoc = qobject_cast<AssocQuestion*>(w)) {
      for (int left = 0; left < assoc->left_buttons().size(); ++left) {
        QVERIFY(tab_to(assoc->left_buttons().at(left)));
        key(Qt::Key_Return);
        const int pair = assoc->left_buttons().at(left)->property("pair").toInt();
        for (QAbstractButton* right : assoc->right_buttons())
          if (right->property("pair").toInt() == pair) QVERIFY(tab_to(right));
        key(Qt::Key_Return);
        QVERIFY(assoc->link_of(left) >= 0);
      }
      QVERIFY(tab_to(assoc->validate()));
      key(Qt::Key_Return);
    } else if (auto* tri = qobject_cast<TriQuestion*>(w)) {
      // The first label of the pool is chosen: its box's digit puts it there.
      while (tri->remaining() > 0) {
        QVERIFY(tri->selected());
        key(Qt::Key_1 + tri->selected()->property("cat").toInt());
      }
      key(Qt::Key_Return);
    } else if (type == "nombre") {
      key(Qt::Key_4);
      key(Qt::Key_2);
      key(Qt::Key_Return);
    }
    QVERIFY2(w->locked(), qPrintable(type));
  }

 private slots:
  void initTestCase() {
    AppHarness::quiet();
    register_all_screens();
  }
  void init() {
    h.begin();
    h.env->write("content/chapitres/" + Data::CHAPTER_FILES.at(0) + ".json", QJsonDocument(chapter()).toJson());
    Data::set_folder(h.env->content_dir());
    Data::reload();
    h.start(R"({"version": 1, "reglages": {"vu_aide": true, "animations": false, "sons": false}})");
    frames(3);
  }
  void cleanup() { h.end(); }

  void every_type_by_keys_with_the_peek() {
    h.app->go("chapter", {{"id", "ch1"}});
    frames(3);
    auto* level1 = h.app->current()->findChild<QAbstractButton*>("quiz_1");
    QVERIFY(level1);
    QVERIFY(tab_to(level1));
    key(Qt::Key_Return);
    QVERIFY(quiz());
    QCOMPARE(quiz()->questions().size(), 8);
    frames(3);
    // The card tells the keys of its question.
    auto* hint = quiz()->card()->findChild<QLabel*>("key_hint");
    QVERIFY(hint && !hint->text().isEmpty());

    for (int i = 0; i < 8; ++i) {
      QuizScreen* s = quiz();
      const QString id = s->widget()->question().value("id").toString();
      answer(id == "k_peek");
      frames(3);
      QVERIFY(s->feedback()->shown());
      QCOMPARE(s->answers().last().toMap().value("ok").toBool(), id != "k_peek");
      // The verdict and its explanation reach a screen reader without a move:
      // the panel is an alert that says them.
      QCOMPARE(QAccessible::queryAccessibleInterface(s->feedback())->role(), QAccessible::AlertMessage);
      QVERIFY2(UI::last_announcement().startsWith(s->feedback()->title_label()->text().simplified()),
               qPrintable(UI::last_announcement() + " | " + s->feedback()->title_label()->text()));
      QVERIFY(UI::last_announcement().contains(s->feedback()->explanation_label()->text().simplified()));

      if (id == "k_peek") {
        QAbstractButton* peek_button = s->feedback()->peek_button();
        QVERIFY(peek_button);
        QVERIFY(tab_to(peek_button));
        key(Qt::Key_Return);
        QVERIFY(s->peek());
        key(Qt::Key_Escape);
        frames(20);
        QVERIFY(!s->peek());
        QVERIFY(tab_to(s->feedback()->next_button()));
      }
      key(Qt::Key_Return);
      frames(3);
    }
    QCOMPARE(h.app->current_name(), QString("results"));
    auto* results = h.app->current();
    int right = 0;
    for (const QVariant& a : results->args().value("answers").toList()) right += a.toMap().value("ok").toBool();
    QCOMPARE(right, 7);
  }

  void the_mock_exam_by_keys() {
    h.app->go("quiz", {{"mode", "examen"}});
    frames(3);
    QuizScreen* s = quiz();
    QVERIFY(s);
    const int n = int(s->questions().size());
    QCOMPARE(n, 8);
    for (int i = 0; i < n; ++i) {
      QCOMPARE(s->index(), i);
      answer();
      frames(30);  // the exam goes on by itself
    }
    QCOMPARE(h.app->current_name(), QString("results"));
    int right = 0;
    for (const QVariant& a : h.app->current()->args().value("answers").toList())
      right += a.toMap().value("ok").toBool();
    QCOMPARE(right, 8);
  }
};

QTEST_MAIN(TestQuizKeyboard)
#include "test_quiz_keyboard.moc"
