// The custom quiz builder on real widgets, by keys alone: the choice comes
// back from the save, every choice and the start key are reached by the ring,
// the quiz starts on the picked questions, and the choice is stored only then.
#include <QJsonArray>
#include <QJsonDocument>
#include <QtTest>

#include "../content/rules_fixture.h"
#include "accessible_tree.h"
#include "app_harness.h"
#include "quiz/custom.h"
#include "quiz/quiz.h"
#include "screens.h"

namespace {
// ch1 and ch2 of levels 1 1 2 3, ch3 of levels 3 3 3 3 3: seven level-3 questions in all.
QList<RulesFixture::Chapter> course() {
  auto chapter = [](const char* id, QList<int> levels) { return RulesFixture::Chapter{id, levels, 0, 0, {}}; };
  return {chapter("ch1", {1, 1, 2, 3}), chapter("ch2", {1, 1, 2, 3}), chapter("ch3", {3, 3, 3, 3, 3}),
          chapter("ch4", {1, 1})};
}

QByteArray save_with(const QJsonValue& custom) {
  QJsonObject settings{{"vu_aide", true}, {"animations", false}, {"sons", false}, {"musique", false}};
  if (!custom.isUndefined()) settings.insert("sur_mesure", custom);
  return QJsonDocument(QJsonObject{{"version", 1}, {"reglages", settings}}).toJson();
}
}  // namespace

class TestCustom : public QObject {
  Q_OBJECT
  AppHarness h;

  void frames(int n = 2) {
    for (int i = 0; i < n; ++i) FrameClock::instance().advance(1.0 / 60);
  }
  void key(int k, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QTest::keyClick(h.app.get(), Qt::Key(k), mods);
    frames(1);
  }
  CustomScreen* open(const QJsonValue& custom = QJsonValue(QJsonValue::Undefined), QSize size = {1280, 800}) {
    RulesFixture::install(*h.env, course());
    h.start(save_with(custom), size);
    frames(3);
    h.app->go("custom");
    frames(3);
    return qobject_cast<CustomScreen*>(h.app->current());
  }
  CustomScreen* screen() const { return qobject_cast<CustomScreen*>(h.app->current()); }
  WrapButton* key_named(const QString& name) const { return screen()->findChild<WrapButton*>(name); }
  QAbstractButton* button_named(const QString& name) const { return screen()->findChild<QAbstractButton*>(name); }
  // Tab until the ring is on the button (at most one lap), then Enter.
  bool press(const QString& name) {
    QAbstractButton* target = button_named(name);
    if (!target) return false;
    for (int i = 0; i < 40 && screen()->ring_target() != target; ++i) key(Qt::Key_Tab);
    if (screen()->ring_target() != target) return false;
    key(Qt::Key_Return);
    return true;
  }
  bool taken(const QString& name) const { return key_named(name)->color() != UI::WHITE; }
  QJsonValue stored() const {
    return QJsonDocument::fromJson(h.env->read("dazidez_kvz.json"))
        .object()
        .value("reglages")
        .toObject()
        .value("sur_mesure");
  }

 private slots:
  void initTestCase() {
    AppHarness::quiet();
    register_all_screens();
  }
  void init() { h.begin(); }
  void cleanup() { h.end(); }

  void the_map_opens_it() {
    RulesFixture::install(*h.env, course());
    h.start(save_with(QJsonValue(QJsonValue::Undefined)));
    h.app->go("map");
    frames(3);
    QTest::mouseClick(h.app->current()->findChild<QAbstractButton*>("SurMesure"), Qt::LeftButton);
    frames(2);
    QCOMPARE(h.app->current_name(), QString("custom"));
    QVERIFY(screen());
  }

  void the_stored_choice_comes_back() {
    QVERIFY(open(QJsonObject{{"chaps", QJsonArray{"ch3", "ch2"}}, {"niveau", 3}, {"nombre", 10}, {"faibles", false}}));
    QCOMPARE(screen()->choice().chapters, (QStringList{"ch2", "ch3"}));
    QVERIFY(!taken("etape_ch1") && taken("etape_ch2") && taken("etape_ch3") && !taken("etape_ch4"));
    QCOMPARE(key_named("etape_ch2")->color(), UI::color_of(Data::chapter_color("ch2")));
    QVERIFY(taken("niveau_3") && !taken("niveau_0"));
    QVERIFY(taken("nombre_10") && !taken("nombre_20"));
    QCOMPARE(key_named("Faibles")->text_shown(), QString("Les moins maîtrisées d'abord : non"));
    QVERIFY(!taken("Faibles"));
    QCOMPARE(key_named("etape_ch3")->text_shown(), QString("3. Chapitre ch3"));
    // Six level-3 questions in ch2 and ch3, ten asked.
    QCOMPARE(screen()->start_button()->text_shown(), QString("C'est parti ! (6 questions)"));
  }

  // A damaged or foreign setting shows the defaults and stays as it was until a quiz starts.
  void a_damaged_choice_shows_the_defaults_data() {
    QTest::addColumn<QJsonValue>("custom");
    QTest::newRow("texte") << QJsonValue("abîmé");
    QTest::newRow("valeurs abîmées") << QJsonValue(
        QJsonObject{{"chaps", QJsonArray{"zz"}}, {"niveau", "haut"}, {"nombre", 15}, {"faibles", "oui"}});
  }
  void a_damaged_choice_shows_the_defaults() {
    QFETCH(QJsonValue, custom);
    QVERIFY(open(custom));
    QCOMPARE(screen()->choice(), Save::CustomChoice({"ch1", "ch2", "ch3", "ch4"}));
    QVERIFY(taken("niveau_0") && taken("nombre_20") && taken("Faibles"));
    QCOMPARE(screen()->start_button()->text_shown(), QString("C'est parti ! (15 questions)"));  // all there is
    key(Qt::Key_Escape);
    QCOMPARE(h.app->current_name(), QString("home"));
    QCOMPARE(stored(), custom);
  }

  void every_choice_is_in_the_ring() {
    QVERIFY(open());
    QStringList names{"Toutes", "Aucune", "Faibles", "Demarrer"};
    for (const char* id : {"ch1", "ch2", "ch3", "ch4"}) names << QString("etape_") + id;
    for (int i = 0; i <= 3; ++i) names << QString("niveau_%1").arg(i);
    for (int n : {10, 20, 30}) names << QString("nombre_%1").arg(n);
    QSet<QString> reached;
    for (int i = 0; i < 40; ++i) {
      key(Qt::Key_Tab);
      if (screen()->ring_target()) reached.insert(screen()->ring_target()->objectName());
    }
    for (const QString& n : names) QVERIFY2(reached.contains(n), qPrintable(n));
    for (const QString& n : names) QVERIFY2(button_named(n)->height() >= 44, qPrintable(n));
    // A screen reader hears each key by its text, wrapped or not.
    QStringList heard;
    for (QAccessibleInterface* b : accessible_buttons(screen())) heard << b->text(QAccessible::Name);
    QVERIFY2(heard.contains("4. Chapitre ch4"), qPrintable(heard.join(" | ")));
    QVERIFY(heard.contains("Les moins maîtrisées d'abord : oui"));
    QVERIFY(heard.contains("C'est parti ! (15 questions)"));
  }

  // The whole builder by keys: nothing chosen, then one chapter, Expert, 30
  // questions, weak first off; the quiz gets exactly the picked questions.
  void a_quiz_starts_on_the_picked_questions_by_keys() {
    QVERIFY(open());
    QVERIFY(press("Aucune"));
    QVERIFY(screen()->choice().chapters.isEmpty());
    WrapButton* start = screen()->start_button();
    QCOMPARE(start->text_shown(), QString("Aucune question : choisis une étape"));
    QVERIFY(!start->isEnabled());
    QVERIFY(!screen()->ring_candidates().contains(start));
    QVERIFY(press("etape_ch4"));
    QVERIFY(press("niveau_3"));
    // A chapter without questions of that level: still nothing to start.
    QCOMPARE(start->text_shown(), QString("Aucune question à ce niveau : choisis un autre niveau"));
    QVERIFY(!start->isEnabled());
    QVERIFY(press("etape_ch4"));
    QVERIFY(press("etape_ch3"));
    QVERIFY(press("etape_ch1"));
    QVERIFY(press("nombre_30"));
    QVERIFY(press("Faibles"));
    QCOMPARE(key_named("Faibles")->text_shown(), QString("Les moins maîtrisées d'abord : non"));
    QCOMPARE(start->text_shown(), QString("C'est parti ! (6 questions)"));
    QVERIFY(stored().isUndefined());  // nothing stored yet
    QVERIFY(press("Demarrer"));
    frames(3);
    QCOMPARE(h.app->current_name(), QString("quiz"));
    auto* quiz = qobject_cast<QuizScreen*>(h.app->current());
    QVERIFY(quiz);
    const QVariantMap args = quiz->args();
    QCOMPARE(args.value("mode").toString(), QString("ids"));
    QCOMPARE(args.value("titre").toString(), QString("Quiz sur mesure"));
    QStringList ids = args.value("ids").toStringList();
    ids.sort();
    QCOMPARE(ids, (QStringList{"ch1_q3", "ch3_q0", "ch3_q1", "ch3_q2", "ch3_q3", "ch3_q4"}));
    QCOMPARE(int(quiz->questions().size()), 6);
    // Stored in the file the moment the quiz started.
    const QJsonObject s = stored().toObject();
    QCOMPARE(s.value("chaps").toArray(), (QJsonArray{"ch1", "ch3"}));
    QCOMPARE(s.value("niveau").toInt(), 3);
    QCOMPARE(s.value("nombre").toInt(), 30);
    QCOMPARE(s.value("faibles").toBool(true), false);
  }

  // Seven level-3 questions in all and 20 asked: seven offered, seven played;
  // back from the quiz the builder shows the choice just made.
  void expert_over_seven_questions_plays_seven() {
    QVERIFY(open());
    QVERIFY(press("niveau_3"));
    QCOMPARE(screen()->start_button()->text_shown(), QString("C'est parti ! (7 questions)"));
    QVERIFY(press("Demarrer"));
    frames(3);
    auto* quiz = qobject_cast<QuizScreen*>(h.app->current());
    QVERIFY(quiz);
    QCOMPARE(int(quiz->questions().size()), 7);
    key(Qt::Key_Escape);  // the quit dialog
    frames(10);
    QVERIFY(quiz->modal_open());
    for (QAbstractButton* b : quiz->modal()->findChildren<QAbstractButton*>())
      if (b->text() == "Quitter") QTest::mouseClick(b, Qt::LeftButton);
    frames(3);
    QVERIFY(screen());
    QCOMPARE(screen()->choice().level, 3);
    QVERIFY(taken("niveau_3"));
  }

  // Ten of fifteen asked, least mastered first: the questions answered wrong
  // and still low are always among them, whatever the draw.
  void the_least_mastered_are_always_picked() {
    for (int run = 0; run < 5; ++run) {
      if (run > 0) {
        h.end();
        h.begin();
      }
      QVERIFY(open(QJsonObject{{"nombre", 10}}));
      for (const char* id : {"ch4_q1", "ch2_q2", "ch3_q4"})
        Save::set_entry("q", id, {{"ok", 1}, {"ko", 1}, {"b", 1}, {"d", Save::today() + 1}});
      QVERIFY(press("Demarrer"));
      frames(3);
      const QStringList ids = h.app->current()->args().value("ids").toStringList();
      QCOMPARE(ids.size(), 10);
      for (const char* id : {"ch4_q1", "ch2_q2", "ch3_q4"}) QVERIFY2(ids.contains(id), qPrintable(ids.join(' ')));
    }
  }

  void leaving_stores_nothing() {
    QVERIFY(open(QJsonObject{{"nombre", 30}}));
    QVERIFY(press("nombre_10"));
    QVERIFY(press("Aucune"));
    key(Qt::Key_Escape);
    QCOMPARE(h.app->current_name(), QString("home"));
    QCOMPARE(stored(), QJsonValue(QJsonObject{{"nombre", 30}}));
  }
};

QTEST_MAIN(TestCustom)
#include "test_custom.moc"
