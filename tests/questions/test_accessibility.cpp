// What a screen reader hears of every question type: each option is a named
// push button with a press action that answers like a click, and after the
// answer its description says whether it was right.
#include <QAccessible>
#include <QAccessibleActionInterface>

#include "accessible_tree.h"

#include "kit/accessibility.h"
#include "question_helpers.h"

using namespace qh;

class TestQuestionAccessibility : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    manual_frames();
    UI::install_accessibility();
  }

  void every_type_has_named_pressable_options_data() {
    QTest::addColumn<QString>("json");
    QTest::addColumn<QString>("a_name");  // one option's spoken name must contain this
    QTest::newRow("qcm") << R"({"t": "qcm", "q": "?", "c": ["Juste", "Faux un", "Faux deux"]})"
                         << "Juste";
    QTest::newRow("vf") << R"({"t": "vf", "q": "?", "r": true})"
                        << "Vrai";
    QTest::newRow("multi") << R"({"t": "multi", "q": "?", "ok": ["Un", "Deux"], "ko": ["Trois"]})"
                           << "Deux";
    QTest::newRow("ordre") << R"({"t": "ordre", "q": "?", "items": ["Premier", "Second", "Troisième"]})"
                           << "Premier";
    QTest::newRow("assoc") << R"({"t": "assoc", "q": "?", "paires": [["Gauche", "Droite"], ["Haut", "Bas"]]})"
                           << "Gauche";
    QTest::newRow("tri")
        << R"({"t": "tri", "q": "?", "cats": ["Boîte A", "Boîte B"], "items": [["Rond", 0], ["Carré", 1]]})"
        << "Rond";
    QTest::newRow("nombre") << R"({"t": "nombre", "q": "?", "r": 24})"
                            << "7";
  }
  void every_type_has_named_pressable_options() {
    QFETCH(QString, json);
    QFETCH(QString, a_name);
    std::unique_ptr<Question> w(make(record(json.toUtf8().constData())));
    w->resize(900, 700);
    w->show();
    const QList<QAccessibleInterface*> buttons = accessible_buttons(w.get());
    QVERIFY(!buttons.isEmpty());
    bool found = false;
    for (QAccessibleInterface* b : buttons) {
      QVERIFY2(!b->text(QAccessible::Name).isEmpty(), qPrintable(json));
      if (b->text(QAccessible::Name).contains(a_name)) found = true;
      if (b->state().disabled) continue;
      QVERIFY(b->actionInterface());
      QVERIFY(b->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
    }
    QVERIFY2(found, qPrintable(a_name));
  }

  // Pressing through the interface answers as a click does, and the reveal
  // is heard: the right choice says so, the chosen wrong one too.
  void pressing_answers_and_the_reveal_is_described() {
    std::unique_ptr<Question> w(make(record(R"({"t": "qcm", "q": "?", "c": ["Juste", "Faux un", "Faux deux"]})")));
    w->resize(900, 500);
    w->show();
    QSignalSpy answered(w.get(), &Question::answered);
    QAccessibleInterface* wrong = nullptr;
    QAccessibleInterface* right = nullptr;
    for (QAccessibleInterface* b : accessible_buttons(w.get())) {
      if (b->text(QAccessible::Name).contains("Faux un")) wrong = b;
      if (b->text(QAccessible::Name).contains("Juste")) right = b;
    }
    QVERIFY(wrong && right);
    QVERIFY(right->text(QAccessible::Name).startsWith("A") || right->text(QAccessible::Name).contains(" · "));
    wrong->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(answered.size(), 1);
    QCOMPARE(answered.first().first().toBool(), false);
    w->reveal();
    QCOMPARE(wrong->text(QAccessible::Description), QString("Mauvaise réponse"));
    QCOMPARE(right->text(QAccessible::Description), QString("Bonne réponse"));
  }
};

QTEST_MAIN(TestQuestionAccessibility)
#include "test_accessibility.moc"
