// What the student is told at start-up about the save, and that a whole
// session never writes over a save that could not be read.
#include <QCloseEvent>
#include <QLabel>
#include <QtTest>

#include "app_harness.h"
#include "progress/save.h"
#include "shell/app.h"
#include "shell/base.h"
#include "shell/screens.h"

namespace {
class BlankScreen : public ScreenBase {
 public:
  void build() override {}
};

const QString RESTORED = "La sauvegarde était illisible ou absente : la copie de secours a été restaurée.";

QStringList toasts_in_order(App& a) {
  QStringList seen;
  for (int guard = 0; guard < 40 && a.toast_shown(); ++guard) {
    if (seen.isEmpty() || seen.last() != a.toast_shown()->record().text) seen << a.toast_shown()->record().text;
    FrameClock::instance().run_for(1.0, 0.05);
  }
  return seen;
}
}  // namespace

class TestAppSave : public QObject {
  Q_OBJECT
  AppHarness h;

  static void sizes() {
    QTest::addColumn<QSize>("size");
    QTest::newRow("1280×800") << QSize(1280, 800);
    QTest::newRow("480×800") << QSize(480, 800);
  }

 private slots:
  void initTestCase() {
    AppHarness::quiet();
    for (const char* name : {"home", "map"}) Screens::add(name, [] { return new BlankScreen; });
  }
  void init() { h.begin(); }
  void cleanup() { h.end(); }

  // Badges the first screen shows wait behind the news about the save.
  void restore_message_comes_before_badges() {
    h.env->write("dazidez_kvz.json", "{\"xp\": 3, tron");
    h.env->write("dazidez_kvz.json.bak", R"({"version": 1, "xp": 40})");
    Save::new_badges() << "combo5";
    App& a = h.start(QByteArray());
    QCOMPARE(Save::whole("xp"), qint64(40));
    QCOMPARE(toasts_in_order(a), (QStringList{RESTORED, "Badge : Bien lancé"}));
  }

  void unreadable_save_warns_and_a_session_leaves_it_alone() {
    QVERIFY(QDir().mkpath(h.env->path("dazidez_kvz.json")));
    h.env->write("dazidez_kvz.json/progression.txt", "XP 4200");
    App& a = h.start(QByteArray());
    QVERIFY(Save::readonly());
    QVERIFY(a.toast_shown());
    QCOMPARE(a.toast_shown()->record().text,
             "Ta sauvegarde « " + h.env->save_path() +
                 " » ne peut pas être lue (c'est un dossier, pas un fichier) : elle est conservée telle quelle, ta "
                 "partie ici ne sera pas enregistrée.");
    Save::set_whole("xp", 12);
    Save::mark_dirty();
    a.go("map");
    FrameClock::instance().run_for(25.0, 0.5);  // an autosave's worth
    a.close();
    QCOMPARE(QDir(h.env->dir()).entryList({"dazidez_kvz*"}, QDir::AllEntries | QDir::Hidden),
             QStringList{"dazidez_kvz.json"});
    QCOMPARE(h.env->read("dazidez_kvz.json/progression.txt"), QByteArray("XP 4200"));
  }

  void damaged_save_is_kept_aside_and_the_toast_says_where() {
    ManualClock& clock = *h.clock;
    Q_UNUSED(clock);
    const QByteArray damaged = "{\"version\": 1, \"xp\": 870, \"ch";
    h.env->write("dazidez_kvz.json", damaged);
    App& a = h.start(QByteArray());
    const QString kept = h.env->path("dazidez_kvz.illisible-20260302-110000.json");
    QVERIFY(a.toast_shown());
    QVERIFY2(a.toast_shown()->record().text.contains("« " + kept + " »"), qPrintable(a.toast_shown()->record().text));
    Save::set_whole("xp", 5);
    Save::mark_dirty();
    a.go("map");
    a.close();
    QCOMPARE(h.env->read("dazidez_kvz.illisible-20260302-110000.json"), damaged);
    QVERIFY(h.env->read("dazidez_kvz.json").contains("\"xp\": 5"));
  }

  // A disk that is full: the first failed save says so at once and stays
  // said; the next change tries again, and a save that lands clears it.
  void a_save_that_cannot_be_written_is_told_until_one_lands_data() { sizes(); }
  void a_save_that_cannot_be_written_is_told_until_one_lands() {
    if (!QFileInfo::exists("/dev/full")) QSKIP("no /dev/full here");
    QFETCH(QSize, size);
    App& a = h.start(R"({"version": 1, "reglages": {"vu_aide": true}})", size);
    QVERIFY(!a.save_notice());
    QVERIFY(QFile::link("/dev/full", Save::temp_path()));
    Save::set_whole("xp", 30);
    Save::mark_dirty();
    a.go("map");  // the screen change saves, and the save fails
    QVERIFY(a.save_notice());
    QCOMPARE(a.save_notice()->record().text,
             QStringLiteral("Ta progression ne peut pas être enregistrée : le disque est plein."));
    QVERIFY(a.save_notice()->isVisible());
    QVERIFY(a.rect().contains(a.save_notice()->geometry().adjusted(14, 14, -14, -14)));
    for (int period = 0; period < 3; ++period) {             // it stays while the autosave keeps failing
      QVERIFY(QFile::link("/dev/full", Save::temp_path()));  // each failed write removes its file
      FrameClock::instance().run_for(App::AUTOSAVE_SECS + 0.5, 0.5);
      QVERIFY(Save::dirty());
      QVERIFY(a.save_notice());
    }
    AppHarness::shot(&a, QStringLiteral("trust-save-notice-%1").arg(size.width()));

    // Room again (the last failed write removed its file): the next change
    // writes within a second or two.
    QVERIFY(!QFileInfo::exists(Save::temp_path()));
    Save::set_whole("xp", 31);
    Save::mark_dirty();
    FrameClock::instance().run_for(App::SAVE_SOON_SECS + 0.2, 0.1);
    QVERIFY(!Save::dirty());
    QVERIFY(h.env->read("dazidez_kvz.json").contains("\"xp\": 31"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!a.save_notice());
  }

  // Quitting while the last progress cannot be written asks first; closing
  // again, or choosing to quit, quits.
  void quitting_with_unsaved_progress_says_so_data() { sizes(); }
  void quitting_with_unsaved_progress_says_so() {
    if (!QFileInfo::exists("/dev/full")) QSKIP("no /dev/full here");
    QFETCH(QSize, size);
    App& a = h.start(R"({"version": 1, "reglages": {"vu_aide": true}})", size);
    QVERIFY(QFile::link("/dev/full", Save::temp_path()));
    Save::set_whole("xp", 30);
    Save::mark_dirty();
    QCloseEvent first;
    QApplication::sendEvent(&a, &first);
    QVERIFY(!first.isAccepted());
    QVERIFY(a.current()->modal_open());
    bool found = false;
    for (QLabel* l : a.current()->modal()->findChildren<QLabel*>())
      found = found || l->text() == App::unsaved_quit_text("le disque est plein");
    QVERIFY(found);
    AppHarness::shot(&a, QStringLiteral("trust-quit-unsaved-%1").arg(size.width()));
    // "Rester" keeps the game open; the next close asks again.
    QAbstractButton* stay = nullptr;
    for (auto* b : a.current()->modal()->findChildren<QAbstractButton*>())
      if (b->text() == "Rester") stay = b;
    QVERIFY(stay);
    QTest::mouseClick(stay, Qt::LeftButton);
    AppHarness::frames(1.0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!a.current()->modal_open());
    QVERIFY(QFile::link("/dev/full", Save::temp_path()));  // the failed write removed it
    QCloseEvent again;
    QApplication::sendEvent(&a, &again);
    QVERIFY(!again.isAccepted());
    QVERIFY(a.current()->modal_open());
    QVERIFY(QFile::link("/dev/full", Save::temp_path()));
    QCloseEvent second;  // while it shows: quits
    QApplication::sendEvent(&a, &second);
    QVERIFY(second.isAccepted());
  }

  void a_save_that_lands_quits_without_asking() {
    App& a = h.start();
    Save::set_whole("xp", 30);
    Save::mark_dirty();
    QCloseEvent close;
    QApplication::sendEvent(&a, &close);
    QVERIFY(close.isAccepted());
    QVERIFY(h.env->read("dazidez_kvz.json").contains("\"xp\": 30"));
  }
};

QTEST_MAIN(TestAppSave)
#include "test_app_save.moc"
