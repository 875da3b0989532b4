/*
 * Checks how settings are read, clamped and written, with a fresh TestEnv for each case. Loading
 * fills the "reglages" object of the shared Save document, and the typed getters then read from
 * it. Changes go in by two routes: set_setting also saves at once, while stage_setting leaves the
 * document dirty until save() is called. Because that document is static state, each case builds
 * its environment and loads before touching a setting.
 */
#include <QtTest>

#include "core/log.h"
#include "progress/save.h"
#include "progress/settings.h"
#include "test_env.h"

using Save::Setting;

// The settings table: defaults written once, stored values read back typed
// and kept in range, unknown keys loud.
class TestSettings : public QObject {
  Q_OBJECT

 private slots:
  void defaults_come_from_the_table() {
    TestEnv env;
    Save::load_data();
    const QJsonObject defaults = Save::default_settings();
    // Two rows sharing a key would collapse into one entry of the JSON object, so equal sizes also
    // prove the keys distinct.
    QCOMPARE(defaults.size(), Save::SETTINGS().size());
    QCOMPARE(defaults.value("volume").toDouble(), 0.6);
    QCOMPARE(defaults.value("police").toString(), QString("lexend"));
    QCOMPARE(Save::data().value("reglages").toObject(), defaults);
    QCOMPARE(Save::setting_flag(Setting::Sounds), true);
    QCOMPARE(Save::setting_whole(Setting::TextSize), 0);
  }

  void stored_values_are_typed_and_clamped_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<QJsonValue>("stored");
    QTest::addColumn<QVariant>("read");
    QTest::newRow("volume above") << "volume" << QJsonValue(7.5) << QVariant(1.0);
    QTest::newRow("volume below") << "volume" << QJsonValue(-1) << QVariant(0.0);
    // A value of the wrong type gives the row's default, 0.6 here, rather than a bound of the
    // range.
    QTest::newRow("volume text") << "volume" << QJsonValue("fort") << QVariant(0.6);
    QTest::newRow("size above") << "taille" << QJsonValue(9) << QVariant(2);
    // Fractions are cut, not rounded: 1.7 reads as 1.
    QTest::newRow("size fraction") << "taille" << QJsonValue(1.7) << QVariant(1);
    QTest::newRow("flag as text") << "sons" << QJsonValue("non") << QVariant(true);
    QTest::newRow("flag false") << "animations" << QJsonValue(false) << QVariant(false);
    QTest::newRow("font number") << "police" << QJsonValue(3) << QVariant("lexend");
    QTest::newRow("font") << "police" << QJsonValue("opendyslexic") << QVariant("opendyslexic");
  }
  void stored_values_are_typed_and_clamped() {
    QFETCH(QString, key);
    QFETCH(QJsonValue, stored);
    QFETCH(QVariant, read);
    TestEnv env;
    Save::load_data();
    QJsonObject settings = Save::data().value("reglages").toObject();
    settings.insert(key, stored);
    // Inserted straight into the document, past the clamp of set_setting, so only the getters can
    // correct the value.
    Save::data().insert("reglages", settings);
    const Save::SettingInfo* row = Save::setting_named(key);
    QVERIFY(row);
    // The default's type picks the getter; among numbers, a max of exactly 1.0 means fractional,
    // so "taille", capped at 2, is read as whole.
    if (row->fallback.isBool())
      QCOMPARE(QVariant(Save::setting_flag(row->id)), read);
    else if (row->fallback.isString())
      QCOMPARE(QVariant(Save::setting_text(row->id)), read);
    else if (row->max == 1.0)
      QCOMPARE(QVariant(Save::setting_number(row->id)), read);
    else
      QCOMPARE(QVariant(Save::setting_whole(row->id)), read);
  }

  void writing_clamps_saves_and_unknown_keys_are_loud() {
    TestEnv env;
    Save::load_data();
    Save::set_setting(Setting::Volume, 3.0);
    QCOMPARE(Save::setting("volume").toDouble(), 1.0);
    QVERIFY(!Save::dirty());
    // Emptied first, so the message found below comes from this lookup.
    Log::clear_recent();
    QVERIFY(!Save::setting_named("luminosite"));
    QVERIFY(Log::recent().join('\n').contains("Réglage inconnu : « luminosite »"));
  }

  // A dragged slider stages each step: clamped and dirty, written only when
  // the save comes (so a drag is not a disk write per pixel, and not lost).
  void staged_values_wait_for_the_save() {
    TestEnv env;
    Save::load_data();
    Save::save();
    const QByteArray before = env.read("dazidez_kvz.json");
    Save::stage_setting(Setting::Volume, -2.0);
    QCOMPARE(Save::setting_number(Setting::Volume), 0.0);
    QVERIFY(Save::dirty());
    QCOMPARE(env.read("dazidez_kvz.json"), before);
    Save::save();
    QVERIFY(!Save::dirty());
    // Reloading drops the value in memory: 0.0 must come from the file, since a lost write would
    // give 0.6.
    Save::load_data();
    QCOMPARE(Save::setting_number(Setting::Volume), 0.0);
  }
};

QTEST_MAIN(TestSettings)
#include "test_settings.moc"
