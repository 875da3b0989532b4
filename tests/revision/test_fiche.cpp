#include <QtTest>

#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>

#include "../content/rules_fixture.h"
#include "app_harness.h"
#include "content/matching.h"
#include "core/frame_clock.h"
#include "core/json.h"
#include "kit/tts.h"
#include "manual_clock.h"
#include "progress/achievements.h"
#include "progress/save.h"
#include "revision/fiche.h"
#include "shell/app.h"
#include "shell/screens.h"

namespace {
class Probe : public ScreenBase {
 public:
  void build() override { build_frame("Sonde"); }
};

// A voice that is always there and only notes what it is asked.
QStringList said;
int stops = 0;
class QuietVoice : public SpeechEngine {
 public:
  bool usable() const override { return true; }
  bool choose_french_voice() override { return true; }
  void say(const QString& text, double, double, double) override { said << text; }
  void stop() override { ++stops; }
};
bool voice_on = false;

QJsonObject chapter(const QString& id, int sections, int words) {
  QJsonArray fiche;
  QString text;
  for (int w = 0; w < words; ++w) text += "mot ";
  for (int i = 0; i < sections; ++i)
    fiche.append(QJsonObject{{"titre", QString("Rubrique %1").arg(i)}, {"contenu", text}, {"source", "Diapo 3"}});
  QJsonArray questions;
  // Section 0 has two matched questions, section 1 only one.
  for (int i : {0, 0, 1})
    questions.append(QJsonObject{{"id", QString("%1_q%2").arg(id).arg(questions.size())},
                                 {"t", "qcm"},
                                 {"n", 1},
                                 {"q", "Question"},
                                 {"rubrique_index", i},
                                 {"c", QJsonArray{"a", "b"}}});
  return {{"id", id},
          {"titre", "Titre " + id},
          {"couleur", "#3a9bdc"},
          {"fiche", fiche},
          {"questions", questions},
          {"cartes", QJsonArray{}},
          {"atelier", QJsonArray{}}};
}
}  // namespace

class TestFiche : public QObject {
  Q_OBJECT
  AppHarness h;
  std::unique_ptr<TestEnv>& env = h.env;
  std::unique_ptr<ManualClock>& clock = h.clock;
  std::unique_ptr<App>& app = h.app;

  void start() {
    RulesFixture::install(*env, {});
    const QList<QJsonObject> chapters = {chapter("long", 10, 300), chapter("short", 2, 5), chapter("fits", 3, 3)};
    for (int i = 0; i < chapters.size(); ++i)
      env->write("content/chapitres/" + Data::CHAPTER_FILES.at(i) + ".json", QJsonDocument(chapters[i]).toJson());
    Data::reload();
    Data::ensure_loaded();
    h.start();
  }
  FicheScreen* open(const QVariantMap& args) {
    app->go("fiche", args);
    auto* fiche = qobject_cast<FicheScreen*>(app->current());
    frames(3);
    return fiche;
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) {
      FrameClock::instance().advance(1.0 / 60);
      QCoreApplication::processEvents();
    }
  }
  // Past the time in which scrolls count as the program's own.
  void settle() {
    clock->advance_ms(1100);
    frames(2);
  }
  static bool read(const QString& id) { return Json::to_bool(Save::_chap_view(id).value("fiche")); }
  static QScrollBar* bar(FicheScreen* f) { return f->main_area()->verticalScrollBar(); }
  QStringList toasts() const {
    QStringList out;
    if (app->toast_shown()) out << app->toast_shown()->record().text;
    return out;
  }

 private slots:
  void initTestCase() {
    Tts::set_engine_factory([]() -> std::unique_ptr<SpeechEngine> {
      if (voice_on) return std::make_unique<QuietVoice>();
      return {};
    });
    FrameClock::instance().set_manual(true);
    Screens::add("home", [] { return new Probe; });
    Screens::add("fiche", [] { return new FicheScreen; });
    Screens::add("quiz", [] { return new Probe; });
    Screens::add("cards", [] { return new Probe; });
  }
  void init() { h.begin(); }
  void cleanup() {
    h.end();
    voice_on = false;
    Tts::set_engine_factory([]() -> std::unique_ptr<SpeechEngine> {
      if (voice_on) return std::make_unique<QuietVoice>();
      return {};
    });
  }

  void frame_contents_and_blocks() {
    start();
    FicheScreen* f = open({{"id", "long"}});
    QVERIFY(f);
    QCOMPARE(f->title_label->text(), QString("Fiche · Titre long"));
    QCOMPARE(f->tint, QColor("#3a9bdc"));
    QCOMPARE(f->music_name, QString("calme"));
    QCOMPARE(f->blocks().size(), 10);
    const auto entries = f->findChildren<QAbstractButton*>("contents_entry");
    QCOMPARE(entries.size(), 10);
    QCOMPARE(entries.at(2)->findChild<QLabel*>()->text(), QString("3. Rubrique 2"));
    QStringList legend;
    for (auto* c : f->findChildren<QLabel*>("legend_chip")) legend << c->text();
    QCOMPARE(legend, (QStringList{"Support", "Oral", "Complément"}));
    QCOMPARE(f->findChild<QAbstractButton*>("Memo")->text(), QString("Mode mémo : désactivé"));
    QCOMPARE(f->main_scroll_area(), f->main_area());
    // The action row closes each block; without a voice there is no speaker.
    QCOMPARE(f->findChildren<QAbstractButton*>("Marque").size(), 10);
    for (QAbstractButton* b : f->findChildren<QAbstractButton*>("EcouterRubrique")) QVERIFY(b->isHidden());
  }

  void short_sheet_is_read_when_shown_only_once() {
    start();
    const qint64 xp = Save::xp();
    open({{"id", "short"}});
    QVERIFY(read("short"));
    QCOMPARE(Save::xp(), xp + 20);
    QCOMPARE(toasts(), QStringList{"Fiche lue : +20 XP"});
    QVERIFY(env->read("dazidez_kvz.json").contains("\"fiche\": true"));
    app->back();
    open({{"id", "short"}});
    QCOMPARE(Save::xp(), xp + 20);  // read before: nothing more
  }

  void sheet_that_fits_is_read_two_frames_after_opening() {
    start();
    app->resize(1280, 1000);
    app->go("fiche", {{"id", "fits"}});
    QCoreApplication::processEvents();
    QVERIFY(!read("fits"));
    frames(3);
    QCOMPARE(qobject_cast<FicheScreen*>(app->current())->main_area()->verticalScrollBar()->maximum(), 0);
    QVERIFY(read("fits"));
  }

  void long_sheet_read_after_scrolling_from_top_to_end() {
    start();
    FicheScreen* f = open({{"id", "long"}});
    QVERIFY(f->saw_top());
    QVERIFY(bar(f)->maximum() > 2000);
    bar(f)->setValue(bar(f)->maximum());  // during the first second: the program's own
    QVERIFY(!read("long"));
    settle();
    bar(f)->setValue(bar(f)->maximum() / 2);
    QVERIFY(!read("long"));
    bar(f)->setValue(bar(f)->maximum() - 39);  // within 40 px of the end
    QVERIFY(read("long"));
    QCOMPARE(toasts(), QStringList{"Fiche lue : +20 XP"});
  }

  void opened_at_the_last_section_needs_the_top_too() {
    start();
    FicheScreen* f = open({{"id", "long"}, {"section", 9}});
    QVERIFY(!f->saw_top());
    QCOMPARE(bar(f)->value(), f->block_offset(9));
    QVERIFY(bar(f)->value() > 1000);
    settle();
    bar(f)->setValue(bar(f)->maximum());
    QVERIFY(!read("long"));
    bar(f)->setValue(10);
    QVERIFY(f->saw_top());
    QCOMPARE(f->args().value("vu_haut").toBool(), true);
    bar(f)->setValue(bar(f)->maximum());
    QVERIFY(read("long"));
  }

  void out_of_range_section_opens_at_the_top() {
    start();
    for (int s : {-3, 10, 99}) {
      FicheScreen* f = open({{"id", "long"}, {"section", s}});
      QVERIFY(f->saw_top());
      QCOMPARE(bar(f)->value(), 0);
      app->back();
    }
  }

  void contents_jump_is_not_reading() {
    start();
    FicheScreen* f = open({{"id", "long"}});
    settle();
    f->findChildren<QAbstractButton*>("contents_entry").at(9)->click();
    for (int i = 0; i < 30; ++i) {
      clock->advance_ms(20);
      frames(1);
    }
    QCOMPARE(bar(f)->value(), f->block_offset(9));
    QVERIFY(bar(f)->value() > 1000);
    QVERIFY(!read("long"));
  }

  void self_test_only_with_two_questions_and_back_keeps_the_place() {
    start();
    FicheScreen* f = open({{"id", "long"}, {"section", 0}});
    settle();
    QCOMPARE(f->blocks().at(0)->findChildren<QAbstractButton*>("Tester").size(), 1);
    QVERIFY(f->blocks().at(1)->findChildren<QAbstractButton*>("Tester").isEmpty());
    auto* tester = f->blocks().at(0)->findChild<QAbstractButton*>("Tester");
    QCOMPARE(tester->text(), QString("Me tester sur cette rubrique (2)"));
    bar(f)->setValue(1234);
    tester->click();
    QCOMPARE(app->current_name(), QString("quiz"));
    QCOMPARE(app->current()->args().value("mode").toString(), QString("ids"));
    QCOMPARE(app->current()->args().value("ids").toStringList(), (QStringList{"long_q0", "long_q1"}));
    app->back();
    auto* again = qobject_cast<FicheScreen*>(app->current());
    QVERIFY(again && again != f);
    QVERIFY(!again->args().contains("section"));
    QVERIFY(again->saw_top());
    frames(3);
    QCOMPARE(bar(again)->value(), 1234);
  }

  void memo_hides_speakers_and_toggle_keeps_place_and_progress() {
    voice_on = true;
    start();
    FicheScreen* f = open({{"id", "long"}, {"section", 5}});
    QCOMPARE(f->findChildren<QAbstractButton*>("EcouterRubrique").size(), 10);
    settle();
    bar(f)->setValue(900);
    QVERIFY(!f->saw_top());
    f->findChild<QAbstractButton*>("Memo")->click();
    auto* memo = qobject_cast<FicheScreen*>(app->current());
    QVERIFY(memo && memo != f);
    QVERIFY(memo->memo());
    QCOMPARE(memo->findChild<QAbstractButton*>("Memo")->text(), QString("Mode mémo : activé"));
    QVERIFY(memo->findChildren<QAbstractButton*>("EcouterRubrique").isEmpty());
    QVERIFY(!memo->saw_top());
    frames(3);
    QCOMPARE(bar(memo)->value(), 900);
    // Back goes to what was under the fiche, not to the fiche without memo.
    app->back();
    QCOMPARE(app->current_name(), QString("home"));
  }

  void speaker_reads_the_section_and_leaving_stops_it() {
    voice_on = true;
    said.clear();
    start();
    FicheScreen* f = open({{"id", "short"}});
    f->blocks().at(1)->findChild<QAbstractButton*>("EcouterRubrique")->click();
    QCOMPARE(
        said,
        QStringList{Tts::spoken(Data::section_text(Data::chapter("short").value("fiche").toArray().at(1).toObject()))});
    QVERIFY(said.first().startsWith("Rubrique 1 mot"));
    const int before = stops;
    app->back();
    QVERIFY(stops > before);
  }

  void ring_reaches_the_contents_and_the_actions() {
    start();
    FicheScreen* f = open({{"id", "long"}});
    const auto candidates = f->ring_candidates();
    int entries = 0, marks = 0;
    for (auto* b : candidates) {
      entries += b->objectName() == "contents_entry";
      marks += b->objectName() == "Marque";
    }
    QCOMPARE(entries, 10);
    QCOMPARE(marks, 10);  // the ones scrolled out of view count too
  }

  void bookmark_toggles_and_relabels() {
    start();
    FicheScreen* f = open({{"id", "long"}});
    auto* mark = f->blocks().at(3)->findChild<QAbstractButton*>("Marque");
    QCOMPARE(mark->text(), QString("Marquer"));
    mark->click();
    QVERIFY(Save::is_marked("long", "Rubrique 3"));
    QCOMPARE(mark->text(), QString("Retirer le marque-page"));
    mark->click();
    QVERIFY(!Save::is_marked("long", "Rubrique 3"));
    QCOMPARE(mark->text(), QString("Marquer"));
  }

  void end_panel_replaces_the_fiche() {
    start();
    FicheScreen* f = open({{"id", "long"}});
    f->findChild<QAbstractButton*>("end_quiz")->click();
    QCOMPARE(app->current_name(), QString("quiz"));
    QCOMPARE(app->current()->args().value("niveau").toInt(), 1);
    QCOMPARE(app->current()->args().value("id").toString(), QString("long"));
    app->back();
    QCOMPARE(app->current_name(), QString("home"));
    f = open({{"id", "long"}});
    f->findChild<QAbstractButton*>("end_cards")->click();
    QCOMPARE(app->current_name(), QString("cards"));
    QCOMPARE(app->current()->args().value("mode").toString(), QString("chap"));
  }

  void narrow_window_gives_the_room_to_the_sheet() {
    start();
    app->resize(800, 1280);
    FicheScreen* f = open({{"id", "long"}});
    QVERIFY(!f->findChild<QWidget*>("contents")->isVisible());
    const int viewport = f->main_area()->viewport()->width();
    for (QWidget* block : f->blocks()) QVERIFY(block->geometry().right() < viewport);
    app->resize(1280, 800);
    frames(2);
    QVERIFY(f->findChild<QWidget*>("contents")->isVisible());
  }

  // Without the contents column, "Sommaire" opens the list over the sheet:
  // by touch an entry closes it and glides to its section; by keys the ring
  // reaches the button, Enter opens the list with the ring on its first
  // entry, and Escape closes it without leaving the sheet.
  void narrow_window_opens_the_contents_from_a_button() {
    start();
    app->resize(480, 800);
    FicheScreen* f = open({{"id", "long"}});
    settle();
    auto* button = f->findChild<QAbstractButton*>("SommaireBouton");
    QVERIFY(button && button->isVisible());
    QTest::mouseClick(button, Qt::LeftButton);
    QWidget* overlay = f->contents_overlay();
    QVERIFY(overlay && overlay->isVisible());
    const QList<QAbstractButton*> entries = overlay->findChildren<QAbstractButton*>("contents_entry");
    QCOMPARE(entries.size(), 10);
    QTest::mouseClick(entries.at(6), Qt::LeftButton);
    QVERIFY(!f->contents_overlay());
    for (int i = 0; i < 30; ++i) {
      clock->advance_ms(20);
      frames(1);
    }
    QCOMPARE(bar(f)->value(), f->block_offset(6));

    f->ring_to(button, true);
    QTest::keyClick(app.get(), Qt::Key_Return);
    frames(2);
    QVERIFY(f->contents_overlay());
    QVERIFY(f->contents_overlay()->isAncestorOf(f->ring_target()));
    QTest::keyClick(app.get(), Qt::Key_Escape);
    frames(2);
    QVERIFY(!f->contents_overlay());
    QCOMPARE(app->current_name(), QString("fiche"));
    app->resize(1280, 800);
    frames(2);
    QVERIFY(!button->isVisible());
  }

  void default_chapter_and_color() {
    start();
    const qint64 xp = Save::xp();
    FicheScreen* f = open({});
    QCOMPARE(f->chap_id(), QString("classification"));
    QCOMPARE(f->tint, QColor(0x6c, 0x5c, 0xe7));
    QVERIFY(f->blocks().isEmpty());
    QCOMPARE(Save::xp(), xp);  // no such chapter: nothing to read
  }
};

QTEST_MAIN(TestFiche)
#include "test_fiche.moc"
