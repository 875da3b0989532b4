// Records edited by hand in the save show within their range on the screens
// that show them: home's mode tiles and a chapter's quiz footers.
#include <QtTest>

#include <QLabel>

#include "../content/rules_fixture.h"
#include "app_harness.h"
#include "progress/save.h"
#include "revision/chapter.h"
#include "revision/home.h"
#include "shell/screens.h"

namespace {
// Fills the "map" name with an empty screen, since nothing here looks at its content.
class Probe : public ScreenBase {};

// Gathers the texts of all labels below the root, so the test can look for a wording without
// knowing which widget carries it.
QStringList label_texts(QWidget* root) {
  QStringList out;
  for (const QLabel* l : root->findChildren<QLabel*>()) out << l->text();
  return out;
}
}  // namespace

class TestRecordsShown : public QObject {
  Q_OBJECT
  AppHarness h;

 private slots:
  void initTestCase() {
    AppHarness::quiet();
    Screens::add("home", [] { return new HomeScreen; });
    Screens::add("map", [] { return new Probe; });
  }
  void init() { h.begin(); }
  void cleanup() { h.end(); }

  void hand_edited_records_are_clamped() {
    RulesFixture::install(*h.env, RulesFixture::uniform(12, 3, 2, 1));
    // Two negative records, one of them fractional, must read as 0, and an exam mark of 57 as the
    // full 20.
    h.start(R"({"version": 1, "reglages": {"vu_aide": true},
                "best": {"marathon": -3, "examen": 57, "ages": -1.5},
                "chap": {"ch1": {"meilleur": [150, -5, 42]}}})");
    const QStringList texts = label_texts(h.app->current());
    QVERIFY2(texts.contains("Record : 0"), qPrintable(texts.join(" | ")));
    QVERIFY(texts.contains("Meilleure note : 20/20"));
    QVERIFY(texts.contains("Record : 0 en 90 s"));
    // The levels count from 1 and the stored list from 0, so level 1 reads the 150 and shows 100.
    QCOMPARE(ChapterScreen::quiz_footer("ch1", 1), QString("Record : 100 %"));
    // The -5 becomes 0, which counts as no record, so the footer shows the mark to reach instead.
    // Level 3 has a valid 42 and keeps it.
    QCOMPARE(ChapterScreen::quiz_footer("ch1", 2), QString("70 % pour l'étoile"));
    QCOMPARE(ChapterScreen::quiz_footer("ch1", 3), QString("Record : 42 %"));
  }
};

QTEST_MAIN(TestRecordsShown)
#include "test_records_shown.moc"
