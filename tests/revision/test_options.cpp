/*
 * Drives the options screen through a real app instance, started by the harness on a given save,
 * and checks every effect in three places: the live state of the app, the in-memory save, and the
 * JSON file on disk. A typical test opens the screen, clicks controls found by object name, then
 * reads the toast, the current screen or the file. Progress codes, erasing, write failures and
 * read-only saves go through the dialogs. The last tests cover keyboard order and what a screen
 * reader is told. The harness is begun and ended around each test, so screen pointers from one
 * test mean nothing in the next.
 */
#include <QtTest>

#include <QAccessible>

#include <QClipboard>
#include <QCryptographicHash>
#include <QJsonDocument>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QSlider>

#include "app_harness.h"
#include "kit/ui_fonts.h"
#include "kit/ui_state.h"
#include "progress/save.h"
#include "progress/settings.h"
#include "progress/transfer.h"
#include "revision/home.h"
#include "revision/options.h"
#include "shell/app.h"
#include "shell/screens.h"

namespace {
// Searches all descendants by object name. A missing control is named in the log before the null
// is returned, which tells the reader which lookup failed.
QAbstractButton* button(QWidget* root, const QString& name) {
  auto* b = root->findChild<QAbstractButton*>(name);
  if (!b) qWarning("bouton absent : %s", qPrintable(name));
  return b;
}

// A code as the standard tools make it: gzip, Base64, the MD5 of the Base64 text.
QString code_of(const QByteArray& json) {
  // The layout is KVZ1:size:check:data. For {"version": 1, "xp": 9}, which is 23 bytes long, the
  // code starts with KVZ1:23: and goes on with the check.
  const QByteArray b64 = Save::gzip(json).toBase64();
  // The check covers the Base64 text, not the JSON, and keeps only the first 8 hex digits of the
  // MD5. A change to the text without a new check therefore breaks the code.
  const QByteArray check = QCryptographicHash::hash(b64, QCryptographicHash::Md5).toHex().left(8);
  // The announced size is that of the JSON before compression, not of the gzip data.
  return QString::fromLatin1("KVZ1:" + QByteArray::number(json.size()) + ":" + check + ":" + b64);
}

// Sets no switch under "reglages", so the toggle tests start from the defaults, which they expect
// to be on. The xp of 321 is the value that the import and erase tests look for afterwards.
const QByteArray SAVE = R"({"version": 1, "xp": 321, "badges": ["premier_pas"], "reglages": {"vu_aide": true}})";
}  // namespace

// QtTest runs only the private slots as tests, so the harness and the helpers stay above that
// section.
class TestOptions : public QObject {
  Q_OBJECT
  AppHarness h;

  // Starts the app on the given save and window size, then moves to the options screen. The app's
  // stack holds the screen, and a change of font replaces it, so the pointer must be fetched again
  // after that.
  OptionsScreen* open(const QByteArray& save = SAVE, QSize size = {1280, 800}) {
    h.start(save, size);
    h.app->go("options");
    // Gives null when another screen is current.
    return qobject_cast<OptionsScreen*>(h.app->current());
  }
  // The toast on screen or the last one queued.
  QString last_toast() const {
    // Reads only the toast that is being shown; with none on screen the result is an empty text,
    // which fails a comparison with a message.
    if (h.app->toast_shown()) return h.app->toast_shown()->record().text;
    return {};
  }

 private slots:
  // Runs once before all the tests. The screens are registered here by name, so that each app
  // started later can build them.
  void initTestCase() {
    AppHarness::quiet();
    Screens::add("home", [] { return new HomeScreen; });
    Screens::add("options", [] { return new OptionsScreen; });
  }
  // QtTest calls init and cleanup around every data row as well, so each row has its own harness
  // session.
  void init() { h.begin(); }
  void cleanup() { h.end(); }

  // "name" is the object name of the button, "key" the entry it writes under "reglages".
  void toggles_take_effect_at_once_and_survive_a_restart_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("key");
    QTest::newRow("bruitages") << "toggle_sons"
                               << "sons";
    QTest::newRow("musique") << "toggle_musique"
                             << "musique";
    QTest::newRow("animations") << "toggle_animations"
                                << "animations";
  }
  void toggles_take_effect_at_once_and_survive_a_restart() {
    QFETCH(QString, name);
    QFETCH(QString, key);
    OptionsScreen* options = open();
    QAbstractButton* toggle = button(options, name);
    QCOMPARE(toggle->text(), QString("Activé"));
    QTest::mouseClick(toggle, Qt::LeftButton);
    QCOMPARE(toggle->text(), QString("Coupé"));
    // Each key has its own live flag, so only the check that matches the row applies.
    if (key == "sons") QVERIFY(!h.app->sounds_on());
    if (key == "musique") QVERIFY(!h.app->music_on());
    // The sense is reversed here: animations off means reduced motion on, both in the app and in
    // the UI kit.
    if (key == "animations") QVERIFY(h.app->reduced_motion() && UI::reduced_motion());
    // Nothing is waited for between the click and this read, so the click itself has to write the
    // file.
    const QJsonObject saved = QJsonDocument::fromJson(h.env->read("dazidez_kvz.json")).object();
    // A missing key would give an undefined value, which is not equal to false, so the setting
    // must really be written.
    QCOMPARE(saved.value("reglages").toObject().value(key), QJsonValue(false));
    // Back on: the live state follows again.
    QTest::mouseClick(toggle, Qt::LeftButton);
    QCOMPARE(toggle->text(), QString("Activé"));
    // All three are checked whatever the row, which also shows that the two other switches were
    // left alone.
    QVERIFY(h.app->sounds_on() && h.app->music_on() && !h.app->reduced_motion());
  }

  void font_and_size_rebuild_the_screen_in_the_new_look() {
    OptionsScreen* options = open();
    // Taken before the click, as the family that the rebuilt screen must no longer use.
    const QString lexend = options->findChild<QLabel*>()->font().family();
    QTest::mouseClick(button(options, "police_opendyslexic"), Qt::LeftButton);
    QCOMPARE(h.app->font_key(), QString("opendyslexic"));
    QCOMPARE(h.app->stack_depth(), 1);  // replaced in place: home below, nothing more
    auto* rebuilt = qobject_cast<OptionsScreen*>(h.app->current());
    // From here on the old pointer serves only for this comparison of addresses; its screen has
    // been replaced and must not be used.
    QVERIFY(rebuilt && rebuilt != options);
    // Every label of the rebuilt screen shows in the new family.
    QVERIFY(UI::font().family() != lexend);
    // A label that kept a font of its own from before the change would fail here.
    for (QLabel* label : rebuilt->findChildren<QLabel*>()) QCOMPARE(label->font().family(), UI::font().family());
    QTest::mouseClick(button(rebuilt, "taille_2"), Qt::LeftButton);
    QCOMPARE(h.app->text_scale_index(), 2);
    // A new start reads them back.
    const QByteArray bytes = h.env->read("dazidez_kvz.json");
    // The bytes are read before the first app is destroyed, so the second start depends on what
    // the clicks wrote and not on a write made while closing.
    h.app.reset();
    h.start(bytes);
    QCOMPARE(h.app->font_key(), QString("opendyslexic"));
    QCOMPARE(h.app->text_scale_index(), 2);
  }

  // A press moves the volume by 0.1, as 0.6 to 0.5 shows. From 0.05 a full step down would give
  // -0.05, and from 0.95 a step up 1.05; both must stop at the end of the range.
  void volume_buttons_step_and_stop_at_the_ends_data() {
    QTest::addColumn<double>("start");
    QTest::addColumn<QString>("name");
    QTest::addColumn<double>("expected");
    QTest::newRow("moins à 0,05") << 0.05 << "VolumeMoins" << 0.0;
    QTest::newRow("plus à 0,95") << 0.95 << "VolumePlus" << 1.0;
    QTest::newRow("moins à 0,6") << 0.6 << "VolumeMoins" << 0.5;
  }
  void volume_buttons_step_and_stop_at_the_ends() {
    QFETCH(double, start);
    QFETCH(QString, name);
    QFETCH(double, expected);
    const QByteArray save =
        QString(R"({"version": 1, "reglages": {"vu_aide": true, "volume": %1}})").arg(start).toLatin1();
    OptionsScreen* options = open(save);
    QTest::mouseClick(button(options, name), Qt::LeftButton);
    // QCOMPARE allows a tiny rounding difference between doubles, but not against zero: the 0.0
    // row needs an exact zero.
    QCOMPARE(Save::setting_number(Save::Setting::Volume), expected);
    QCOMPARE(h.app->music_volume(), expected);
    // The slider counts in twentieths: 0.5 stands at 10 and 1.0 at 20.
    QCOMPARE(options->volume_slider()->value(), int(std::lround(expected * 20)));
    const QJsonObject saved = QJsonDocument::fromJson(h.env->read("dazidez_kvz.json")).object();
    QCOMPARE(saved.value("reglages").toObject().value("volume").toDouble(), expected);
  }

  void export_then_import_round_trip_through_the_dialogs() {
    OptionsScreen* options = open();
    QTest::mouseClick(button(options, "Exporter"), Qt::LeftButton);
    QVERIFY(options->modal_open());
    auto* box = options->modal()->findChild<QPlainTextEdit*>("Code");
    QVERIFY(box && box->isReadOnly());
    const QString code = box->toPlainText();
    QVERIFY(code.startsWith("KVZ1:"));
    // The whole code is selected as the dialog opens, ready to be copied.
    QCOMPARE(box->textCursor().selectedText(), code);
    options->close_modal();

    // Progress changes, then the code brings the old one back; settings stay.
    Save::data().insert("xp", 5);
    // Set after the export, so an import that also brought back the settings would lose
    // "atkinson".
    Save::set_setting(Save::Setting::Font, "atkinson");
    // The spaces and the line break imitate a careless copy; the box must receive the bare code.
    QGuiApplication::clipboard()->setText("  " + code + "\n");
    QTest::mouseClick(button(options, "Importer"), Qt::LeftButton);
    auto* in = options->modal()->findChild<QPlainTextEdit*>("Code");
    QVERIFY(in && !in->isReadOnly());
    QCOMPARE(in->toPlainText(), code);    // taken from the clipboard, trimmed
    AppHarness::key(in, Qt::Key_Return);  // Enter presses "Importer"
    QCOMPARE(Save::whole("xp"), qint64(321));
    QCOMPARE(Save::setting_text(Save::Setting::Font), QString("atkinson"));
    QCOMPARE(h.app->current_name(), QString("home"));
    // The import leaves the options screen, and nothing stays stacked above home.
    QCOMPARE(h.app->stack_depth(), 0);
    QCOMPARE(last_toast(), QString("Progression importée"));
  }

  void a_clipboard_without_the_prefix_leaves_the_box_empty() {
    OptionsScreen* options = open();
    // The prefix is present but not at the start, which is where it counts.
    QGuiApplication::clipboard()->setText("bonjour KVZ1:12");
    QTest::mouseClick(button(options, "Importer"), Qt::LeftButton);
    auto* in = options->modal()->findChild<QPlainTextEdit*>("Code");
    QCOMPARE(in->toPlainText(), QString());
    QCOMPARE(in->placeholderText(), QString("KVZ1:…"));
    // Escape in the box closes the dialog; nothing imported.
    AppHarness::key(in, Qt::Key_Escape);
    QVERIFY(!options->modal_open());
  }

  // Each row goes through the import dialog as typed text. All but the newer version share one
  // message, so the player is not told which step refused the code.
  void hostile_codes_give_one_message_and_leave_the_save_file_unchanged_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("message");
    const QString good = code_of(R"({"version": 1, "xp": 9})");
    // Thirty million equal letters compress to a small fraction of their size, which makes a short
    // code with a huge content.
    QByteArray bomb_json = "{\"version\": 1, \"x\": \"" + QByteArray(30000000, 'a') + "\"}";
    const QByteArray bomb = Save::gzip(bomb_json).toBase64();
    // The check is correct for both bomb rows, so they cannot be refused on a wrong check: the
    // size has to stop them.
    const QByteArray bomb_check = QCryptographicHash::hash(bomb, QCryptographicHash::Md5).toHex().left(8);
    QByteArray binary(4096, '\0');
    // 131 is odd, so each run of 256 steps gives every byte value once: 0, 131, 6, 137 and so on.
    for (int i = 0; i < binary.size(); ++i) binary[i] = char((i * 131) & 0xff);
    QTest::newRow("vide") << QString() << "Code invalide";
    QTest::newRow("espaces") << "   \n\t "
                             << "Code invalide";
    QTest::newRow("texte") << "bonjour"
                           << "Code invalide";
    // Six characters are missing from the end, so the check no longer fits the data.
    QTest::newRow("coupé") << good.left(good.size() - 6) << "Code invalide";
    QTest::newRow("binaire") << QString::fromLatin1(binary) << "Code invalide";
    // Three million characters follow the prefix without another colon, so neither a size nor a
    // check can be split off.
    QTest::newRow("mégaoctets") << "KVZ1:" + QString(3000000, 'A') << "Code invalide";
    // Announces 100 bytes but unpacks to about 30 million.
    QTest::newRow("bombe gzip") << QString::fromLatin1("KVZ1:100:" + bomb_check + ":" + bomb) << "Code invalide";
    // Announces its true size, so comparing the announced size with the real one is not enough:
    // the size itself must be refused.
    QTest::newRow("bombe annoncée") << QString::fromLatin1("KVZ1:" + QByteArray::number(bomb_json.size()) + ":" +
                                                           bomb_check + ":" + bomb)
                                    << "Code invalide";
    // Well formed in every other way, so the version is reached and gets its own message.
    QTest::newRow("version plus récente") << code_of(R"({"version": 2, "xp": 9})") << "Code d'une version plus récente";
    // Size, check and gzip are all right here; only the array at the top level is wrong.
    QTest::newRow("pas un objet") << code_of("[1, 2, 3]") << "Code invalide";
  }
  void hostile_codes_give_one_message_and_leave_the_save_file_unchanged() {
    QFETCH(QString, code);
    QFETCH(QString, message);
    OptionsScreen* options = open();
    // Brings the file in line with memory first, so the comparison below sees only what the import
    // does.
    Save::save();
    const QByteArray before = h.env->read("dazidez_kvz.json");
    const QJsonObject document = Save::data();
    // Keeps a code left by an earlier test from being filled into the box.
    QGuiApplication::clipboard()->clear();
    QTest::mouseClick(button(options, "Importer"), Qt::LeftButton);
    auto* in = options->modal()->findChild<QPlainTextEdit*>("Code");
    in->setPlainText(code);
    QTest::mouseClick(button(options->modal(), "dialog_yes"), Qt::LeftButton);
    QCOMPARE(last_toast(), message);
    QCOMPARE(h.app->current(), options);  // stays
    QCOMPARE(Save::data(), document);
    QCOMPARE(h.env->read("dazidez_kvz.json"), before);
  }

  // Asks for the notices directly, without a dialog, so results that are hard to provoke by clicks
  // are covered too.
  void every_import_result_has_its_french_notice() {
    using Save::Import;
    QCOMPARE(OptionsScreen::import_notice(Import::OK).title, QString("Progression importée"));
    const auto failed = OptionsScreen::import_notice(Import::WRITE_FAILED);
    QCOMPARE(failed.title, QString("Progression importée, mais pas encore enregistrée"));
    QCOMPARE(failed.sub, QString("L'écriture a échoué ; elle sera retentée automatiquement."));
    QCOMPARE(OptionsScreen::import_notice(Import::NEWER).sub,
             QString("Mets le jeu à jour sur cet appareil, puis importe-le."));
    QCOMPARE(OptionsScreen::import_notice(Import::PROTECTED).title, QString("Sauvegarde protégée"));
    QCOMPARE(OptionsScreen::import_notice(Import::INVALID).sub, QString("Vérifie qu'il est complet, sans coupure."));
  }

  // The first pass answers no and the second yes, on the same screen, so a refused dialog must
  // leave the button usable.
  void erase_keeps_settings_and_goes_home() {
    OptionsScreen* options = open(R"({"version": 1, "xp": 321, "reglages": {"vu_aide": true, "police": "atkinson"}})");
    QTest::mouseClick(button(options, "Effacer"), Qt::LeftButton);
    QVERIFY(options->modal_open());
    QTest::mouseClick(button(options->modal(), "dialog_no"), Qt::LeftButton);  // "Annuler" changes nothing
    QCOMPARE(Save::whole("xp"), qint64(321));
    QTest::mouseClick(button(options, "Effacer"), Qt::LeftButton);
    QTest::mouseClick(button(options->modal(), "dialog_yes"), Qt::LeftButton);
    QCOMPARE(Save::whole("xp"), qint64(0));
    QCOMPARE(Save::setting_text(Save::Setting::Font), QString("atkinson"));
    const QJsonObject saved = QJsonDocument::fromJson(h.env->read("dazidez_kvz.json")).object();
    // toInt gives 0 for a missing key too, so the erase may either drop xp or store a zero.
    QCOMPARE(saved.value("xp").toInt(), 0);
    QCOMPARE(last_toast(), QString("Progression effacée"));
    QCOMPARE(h.app->current_name(), QString("home"));
    QCOMPARE(h.app->stack_depth(), 0);
  }

  void an_erase_that_cannot_be_written_says_so_and_is_retried() {
    OptionsScreen* options = open();
    // The save's folder becomes a file: no write can succeed.
    const QString blocked = h.env->path("bloque/dazidez_kvz.json");
    // "bloque" is written as a plain file, so no path below it can be created.
    h.env->write("bloque", "pas un dossier");
    Save::set_path(blocked);
    QTest::mouseClick(button(options, "Effacer"), Qt::LeftButton);
    QTest::mouseClick(button(options->modal(), "dialog_yes"), Qt::LeftButton);
    QCOMPARE(last_toast(), QString("Progression effacée, mais pas encore enregistrée"));
    // The comparison above has already shown that a toast is up, so it can be read directly.
    QCOMPARE(h.app->toast_shown()->record().sub, QString("L'écriture a échoué ; elle sera retentée automatiquement."));
    QVERIFY(Save::dirty());  // the autosave tries again
    QCOMPARE(Save::whole("xp"), qint64(0));
    // Points the pending save back to a place that can be written before the harness ends.
    Save::set_path(h.env->save_path());
  }

  void a_read_only_save_explains_and_changes_nothing_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("exporter") << "Exporter";
    QTest::newRow("importer") << "Importer";
    QTest::newRow("effacer") << "Effacer";
  }
  void a_read_only_save_explains_and_changes_nothing() {
    QFETCH(QString, name);
    // Version 7 is above what this program accepts, since version 2 already counts as newer in an
    // imported code; the save is therefore opened read-only.
    const QByteArray newer = R"({"version": 7, "xp": 50, "reglages": {"vu_aide": true}})";
    OptionsScreen* options = open(newer);
    QVERIFY(Save::readonly());
    QTest::mouseClick(button(options, name), Qt::LeftButton);
    QVERIFY(options->modal_open());
    // The three buttons lead to the same explanation here, without the code box of the normal
    // dialogs.
    QVERIFY(!options->modal()->findChild<QPlainTextEdit*>("Code"));
    QCOMPARE(button(options->modal(), "dialog_yes")->text(), QString("Compris"));
    QTest::mouseClick(button(options->modal(), "dialog_yes"), Qt::LeftButton);
    QCOMPARE(h.app->current(), options);
    // Compared byte for byte, so even rewriting the same content in another layout would fail.
    QCOMPARE(h.env->read("dazidez_kvz.json"), newer);
  }

  void back_closes_an_open_dialog_first() {
    OptionsScreen* options = open();
    QTest::mouseClick(button(options, "Exporter"), Qt::LeftButton);
    // The first request is used up by the dialog; only the second one leaves the screen.
    h.app->on_back_request();
    QVERIFY(!options->modal_open());
    QCOMPARE(h.app->current(), options);
    h.app->on_back_request();
    QCOMPARE(h.app->current_name(), QString("home"));
  }

  void the_ring_reaches_every_control_by_keyboard() {
    for (QSize size : {QSize(1280, 800), QSize(800, 1280), QSize(480, 800)}) {
      OptionsScreen* options = open(SAVE, size);
      AppHarness::shot(options, QString("options_%1x%2").arg(size.width()).arg(size.height()));
      QStringList reached;
      // The ring may have no target after a key, so only real targets are recorded. Order does not
      // matter here, only that each listed control is met.
      for (int i = 0; i < 40; ++i) {
        AppHarness::key(h.app.get(), Qt::Key_Tab);
        if (options->ring_target()) reached << options->ring_target()->objectName();
      }
      for (const QString& name :
           QStringList{"toggle_sons", "VolumeMoins", "VolumePlus", "toggle_animations", "PleinEcran", "Exporter",
                       "Importer", "Effacer", "police_opendyslexic", "taille_2"})
        QVERIFY2(reached.contains(name), qPrintable(name + " à " + QString::number(size.width())));
      // Enter under the ring opens the export dialog.
      while (options->ring_target() && options->ring_target()->objectName() != "Exporter")
        AppHarness::key(h.app.get(), Qt::Key_Tab);
      AppHarness::key(h.app.get(), Qt::Key_Return);
      QVERIFY(options->modal_open());
      // init and cleanup surround the whole function, not each size, so the session is renewed by
      // hand. The last begin leaves one open for cleanup to end.
      h.end();
      h.begin();
    }
  }

  // Side by side, Tab goes down the settings panel, then down the reading
  // panel: never back and forth between the two columns.
  void tab_goes_down_one_column_then_the_next() {
    OptionsScreen* options = open();
    QWidget* left = options->findChild<QWidget*>("OptionsReglages");
    QWidget* right = options->findChild<QWidget*>("OptionsLecture");
    QVERIFY(left && right);
    // The order below has a meaning only when the panels really stand side by side.
    QVERIFY(right->mapTo(options, QPoint()).x() > left->mapTo(options, QPoint()).x());  // side by side
    QString sides;
    for (int i = 0; i < 30; ++i) {
      AppHarness::key(h.app.get(), Qt::Key_Tab);
      QAbstractButton* b = options->ring_target();
      const QChar side = left->isAncestorOf(b) ? 'L' : right->isAncestorOf(b) ? 'R' : '-';
      // Adds a letter only when the side changes: the steps -, L, L, R, R give "-LR", while going
      // back and forth would give something like "-LRLR".
      if (sides.isEmpty() || sides.back() != side) sides += side;
      // Stops before the ring can wrap round and add a second lap.
      if (b->objectName() == "taille_2") break;
    }
    // The leading dash stands for controls outside both panels, which come first.
    QCOMPARE(sides, QString("-LR"));
  }

  // A screen reader hears the switches as toggles named by their row, the
  // fonts and sizes as groups whose chosen one is checked, the volume keys by
  // what they do.
  void settings_say_what_they_are_and_their_state() {
    // Sounds are off and the size is 2, so the states read below come from the save.
    OptionsScreen* options = open(R"({"version": 1, "reglages": {"vu_aide": true, "sons": false, "taille": 2}})");
    auto* sounds = options->findChild<QAbstractButton*>("toggle_sons");
    QAccessibleInterface* i = QAccessible::queryAccessibleInterface(sounds);
    QCOMPARE(i->text(QAccessible::Name), QString("Bruitages"));
    QCOMPARE(i->text(QAccessible::Description), QString("Coupé"));
    QVERIFY(i->state().checkable);
    QVERIFY(!i->state().checked);
    // The same interface is read again after the click, so its state must follow the button and
    // not be a copy taken when it was made.
    sounds->click();
    QVERIFY(i->state().checked);
    QCOMPARE(i->text(QAccessible::Description), QString("Activé"));
    QVERIFY(Save::setting_flag(Save::Setting::Sounds));

    QAccessibleInterface* size = QAccessible::queryAccessibleInterface(options->findChild<QWidget*>("taille_2"));
    QVERIFY(size->state().checkable && size->state().checked);
    // A second size of the same group, to show that only the chosen one is checked.
    QAccessibleInterface* other = QAccessible::queryAccessibleInterface(options->findChild<QWidget*>("taille_0"));
    QVERIFY(other->state().checkable && !other->state().checked);
    QAccessibleInterface* group = size->parent();
    QCOMPARE(group->role(), QAccessible::Grouping);
    QCOMPARE(group->text(QAccessible::Name), QString("Taille du texte"));

    for (const char* name : {"VolumeMoins", "VolumePlus", "Volume"}) {
      // The slider is held to the same rule as the two buttons: its name must mention the music.
      QAccessibleInterface* v = QAccessible::queryAccessibleInterface(options->findChild<QWidget*>(name));
      QVERIFY2(v->text(QAccessible::Name).contains("musique"), name);
    }
  }
};

// Generates main with the application object. The moc file is included after it because the
// Q_OBJECT class is declared in a source file.
QTEST_MAIN(TestOptions)
#include "test_options.moc"
