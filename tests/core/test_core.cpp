/*
 * Checks the base services the rest of the program builds on: random numbers, French wording, JSON
 * conversion and writing, the calendar day, the frame clock and the log. Most tests compare a call
 * with fixed values; the JSON writer is compared with a second writer, on chosen and on random
 * documents. Time is driven by hand through ManualClock and the manual mode of FrameClock, so few
 * results depend on real time. FrameClock::instance() is shared by its tests, so each one sets the
 * mode it needs and must leave no subscriber behind. The log tests each make their own TestEnv.
 */
#include <QtTest>
#include <cmath>
#include <cstring>
#include <functional>

#include "core/clock.h"
#include "core/frame_clock.h"
#include "core/french.h"
#include "core/json.h"
#include "core/log.h"
#include "core/rng.h"
#include "manual_clock.h"
#include "test_env.h"

class TestCore : public QObject {
  Q_OBJECT
 private slots:
  void rng_same_seed_same_sequence() {
    Rng a(20260301), b(20260301), c(20260302);
    QList<qint64> xa, xb, xc;
    for (int i = 0; i < 50; ++i) {
      xa << a.range(1, 6);
      xb << b.range(1, 6);
      xc << c.range(1, 6);
    }
    QCOMPARE(xa, xb);
    // Seeds that differ by one must already give different sequences, as seeds of neighbouring
    // days would.
    QVERIFY(xa != xc);
  }
  void rng_fixed_by_algorithm() {
    // These values pin the algorithm: a change here changes every daily challenge.
    Rng r(1);
    QCOMPARE(r.next_u64(), Q_UINT64_C(12966619160104079557));
    // The line above fixes the raw 64-bit output; this one also fixes how a raw value is brought
    // into a range.
    QCOMPARE(Rng(42).range(0, 1000), qint64(275));
  }
  void rng_range_includes_both_bounds() {
    Rng r(7);
    bool lo = false, hi = false;
    // With three possible values, 2000 draws leave practically no chance of missing a bound, and
    // the fixed seed gives the same draws on each run.
    for (int i = 0; i < 2000; ++i) {
      const qint64 v = r.range(3, 5);
      QVERIFY(v >= 3 && v <= 5);
      lo |= v == 3;
      hi |= v == 5;
    }
    QVERIFY(lo && hi);
    QCOMPARE(r.range(9, 9), qint64(9));
    // Bounds given the wrong way round yield the first one instead of failing.
    QCOMPARE(r.range(9, 2), qint64(9));
  }
  // The forms written around a count or a word: the singular below two, "d'"
  // before a vowel or a mute h.
  void french_counts_data() {
    QTest::addColumn<qint64>("n");
    QTest::addColumn<QString>("text");
    QTest::newRow("none") << qint64(0) << "0 badge";
    QTest::newRow("one") << qint64(1) << "1 badge";
    QTest::newRow("two") << qint64(2) << "2 badges";
    QTest::newRow("thirty") << qint64(30) << "30 badges";
    // A negative count takes the singular too: the test is "below two", not "equal to one".
    QTest::newRow("minus one") << qint64(-1) << "-1 badge";
  }
  void french_counts() {
    QFETCH(qint64, n);
    QFETCH(QString, text);
    QCOMPARE(French::count(n, "badge", "badges"), text);
  }
  void french_elisions_data() {
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("text");
    QTest::newRow("unités") << "unités"
                            << "d'unités";
    QTest::newRow("Unités") << "Unités"
                            << "d'Unités";
    QTest::newRow("écoles") << "écoles"
                            << "d'écoles";
    QTest::newRow("île") << "îles"
                         << "d'îles";
    // This row and "hauteur" begin with the same letter but need different forms, so the first
    // letter alone can't decide for an h.
    QTest::newRow("heures, a mute h") << "heures"
                                      << "d'heures";
    QTest::newRow("hauteur, an aspirated h") << "hauteur"
                                             << "de hauteur";
    QTest::newRow("dizaines") << "dizaines"
                              << "de dizaines";
    QTest::newRow("jetons") << "jetons"
                            << "de jetons";
    // An empty word has no first letter to look at and gets the plain form, trailing space
    // included.
    QTest::newRow("empty") << ""
                           << "de ";
  }
  void french_elisions() {
    QFETCH(QString, word);
    QFETCH(QString, text);
    QCOMPARE(French::de(word), text);
  }

  void json_whole_conversions_data() {
    QTest::addColumn<QJsonValue>("value");
    QTest::addColumn<int>("expected");
    QTest::newRow("entier") << QJsonValue(12) << 12;
    QTest::newRow("reel 12.0") << QJsonValue(12.0) << 12;
    QTest::newRow("reel 12.7 tronque") << QJsonValue(12.7) << 12;
    // Truncation goes towards zero: −3.9 gives −3, where rounding down would give −4.
    QTest::newRow("negatif -3.9") << QJsonValue(-3.9) << -3;
    // Values outside the range of int are held at its ends, since converting such a double
    // directly is undefined in C++.
    QTest::newRow("1e300 borne") << QJsonValue(1e300) << INT_MAX;
    QTest::newRow("-1e300 borne") << QJsonValue(-1e300) << INT_MIN;
    QTest::newRow("texte d'un nombre") << QJsonValue("12") << -1;
    QTest::newRow("null") << QJsonValue(QJsonValue::Null) << -1;
    QTest::newRow("booleen") << QJsonValue(true) << -1;
  }
  void json_whole_conversions() {
    QFETCH(QJsonValue, value);
    QFETCH(int, expected);
    // −1 is the fallback for values that are not numbers. No numeric row expects −1, so a fallback
    // can't pass for a conversion.
    QCOMPARE(Json::to_whole(value, -1), expected);
  }
  void json_text_and_saturation() {
    QCOMPARE(Json::to_text(QJsonValue(3.0)), QString("3"));
    QCOMPARE(Json::to_text(QJsonValue("à")), QString("à"));
    // An array has no text form and gives an empty string.
    QCOMPARE(Json::to_text(QJsonValue(QJsonArray{1})), QString());
    // The sum would pass the maximum by 9, and signed overflow is undefined, so the result stays
    // at the maximum.
    QCOMPARE(Json::add_sat(std::numeric_limits<qint64>::max() - 1, 10), std::numeric_limits<qint64>::max());
    QCOMPARE(Json::add_sat(5, -7), qint64(-2));
  }
  void json_tabbed_output() {
    QJsonObject o{{"b", 1}, {"a", QJsonObject{{"x", QJsonArray{1, 2}}}}};
    const QByteArray text = Json::tabbed(o);
    // QJsonObject keeps its keys sorted, so "a" comes first although "b" was given first. Each
    // level adds one tab: "a" has one, "x" two and the array's items three.
    QVERIFY(text.startsWith("{\n\t\"a\": {\n\t\t\"x\": [\n\t\t\t1,"));
    // Four spaces in a row would be a step of Qt's own indentation left in the output.
    QVERIFY(!text.contains("    "));
    QCOMPARE(QJsonDocument::fromJson(text).object(), o);
  }
  // The direct writer gives, byte for byte, what Qt's indented writer gives
  // once its spaces are tabs: the save file does not change by a byte.
  void json_tabbed_matches_qt_writer_data() {
    QTest::addColumn<QJsonObject>("document");
    // Reading from text matters for numbers: the parser decides whether each is kept as an integer
    // or a double, which can differ from a value built in C++.
    const auto parsed = [](const char* text) { return QJsonDocument::fromJson(text).object(); };
    // One half of a surrogate pair, which has no valid UTF-8 form by itself. The rows put it at
    // the end of a string, before a letter and after a low half, where the two still make no pair.
    const QString lone_high = QString(QChar(0xd83d));
    QTest::newRow("vide") << QJsonObject();
    QTest::newRow("imbrication et vides")
        << QJsonObject{{"a", QJsonObject()},
                       {"b", QJsonArray()},
                       {"c", QJsonArray{QJsonArray(), QJsonObject(), QJsonArray{QJsonArray{1}}}},
                       {"d", QJsonObject{{"e", QJsonObject{{"f", QJsonArray{QJsonObject{{"g", 1}}}}}}}}};
    // The control characters are appended as QChar because a zero inside the literal would end it
    // for fromUtf8().
    QTest::newRow("echappements") << QJsonObject{
        {"s", QString::fromUtf8("\"\\\b\f\n\r\t/\x7f") + QChar(0x01) + QChar(0x1f) + QChar(0)},
        {QString::fromUtf8("clé \"\t\""), "v"}};
    // 0x7ff is the last code point of two UTF-8 bytes and 0x800 the first of three; the emoji
    // takes four bytes and two UTF-16 units.
    QTest::newRow("unicode") << QJsonObject{{"s", QString::fromUtf8("àé€中 \xf0\x9f\x98\x80 ") + QChar(0x7ff) +
                                                      QChar(0x800) + QChar(0xffff) + QChar(0xfffe)},
                                            {QString::fromUtf8("élève"), QString::fromUtf8("« mot : »")}};
    QTest::newRow("surrogats seuls") << QJsonObject{{"fin", "a" + lone_high},
                                                    {"suivi", lone_high + "b"},
                                                    {"bas", QString(QChar(0xde00)) + "c"},
                                                    {"inverses", QString(QChar(0xde00)) + lone_high}};
    // The two 64-bit limits and 2^53 show whether integers survive where doubles lose exactness.
    // JSON has no number for NaN or infinity, so the writers must also agree on what they put
    // there.
    QTest::newRow("nombres construits") << QJsonObject{{"zero", 0},
                                                       {"neg", -17},
                                                       {"i64max", QJsonValue(std::numeric_limits<qint64>::max())},
                                                       {"i64min", QJsonValue(std::numeric_limits<qint64>::min())},
                                                       {"reel", 0.1},
                                                       {"douze", 12.0},
                                                       {"negzero", -0.0},
                                                       {"grand", 1e300},
                                                       {"petit", 1e-300},
                                                       {"denormal", 5e-324},
                                                       {"deux53", 9007199254740992.0},
                                                       {"deux60", 1152921504606846976.0},
                                                       {"moins", -3.25},
                                                       {"e16", 1.5e16},
                                                       {"nan", std::nan("")},
                                                       {"inf", std::numeric_limits<double>::infinity()}};
    // "a" is 2^53 + 1, which a double can't hold, and "f" is too large for 64 bits.
    QTest::newRow("nombres lus") << parsed(
        R"({"a": 9007199254740993, "b": -0, "c": -0.0, "d": 1.0, "e": 1e2, "f": 123456789012345678901234,
            "g": 0.30000000000000004, "h": -9223372036854775808, "i": 9223372036854775807, "j": 1E-7})");
    QTest::newRow("valeurs simples") << QJsonObject{
        {"t", true}, {"f", false}, {"n", QJsonValue()}, {"l", QJsonArray{true, QJsonValue(), "x", 2.5, -1}}};
  }
  void json_tabbed_matches_qt_writer() {
    QFETCH(QJsonObject, document);
    QCOMPARE(Json::tabbed(document), Json::tabbed_by_qt(document));
  }
  // Random documents (seeded): strings of any code unit, numbers of any bit
  // pattern, nesting to six levels; the two writers agree on each.
  void json_tabbed_matches_qt_writer_on_random_documents() {
    Rng rng(20261230);
    const auto text = [&rng] {
      QString s;
      for (qint64 n = rng.range(0, 12); n > 0; --n) {
        switch (rng.range(0, 3)) {
          case 0:
            s += QChar(char16_t(rng.range(0, 0x7f)));
            break;
          case 1:
            // The range takes in the surrogates, so unpaired halves turn up here by themselves.
            s += QChar(char16_t(rng.range(0x80, 0xffff)));
            break;
          case 2:
            s += QString::fromUtf8("é€\"\\\n");
            break;
          default:
            s += QChar(char16_t(rng.range(0, 0x1f)));
            break;
        }
      }
      return s;
    };
    // A std::function, because the lambda calls itself through this name. From depth 6 on, the
    // choice stops at 4, which leaves out arrays and objects and so ends the recursion.
    std::function<QJsonValue(int)> value = [&](int depth) -> QJsonValue {
      switch (rng.range(0, depth >= 6 ? 4 : 6)) {
        case 0:
          return QJsonValue(rng.range(-1000000, 1000000));
        case 1: {
          // Random bits copied into a double reach tiny, huge and denormal values that a numeric
          // range would hardly give. Patterns for NaN and infinity are replaced by a multiple of
          // 1/8, which is exact in binary.
          const quint64 bits = rng.next_u64();
          double d;
          std::memcpy(&d, &bits, sizeof d);
          return std::isfinite(d) ? QJsonValue(d) : QJsonValue(double(rng.range(-99, 99)) / 8);
        }
        case 2:
          return text();
        case 3:
          return rng.range(0, 1) == 1;
        case 4:
          return QJsonValue();
        case 5: {
          QJsonArray a;
          for (qint64 n = rng.range(0, 4); n > 0; --n) a.append(value(depth + 1));
          return a;
        }
        default: {
          QJsonObject o;
          // A key drawn twice replaces the earlier value, so an object may hold fewer than n
          // members.
          for (qint64 n = rng.range(0, 4); n > 0; --n) o.insert(text(), value(depth + 1));
          return o;
        }
      }
    };
    for (int i = 0; i < 400; ++i) {
      QJsonObject document;
      // The generator runs on from one document to the next, so a failure at a given i needs all
      // the earlier draws to be repeated.
      for (qint64 n = rng.range(1, 6); n > 0; --n) document.insert(text(), value(0));
      QCOMPARE(Json::tabbed(document), Json::tabbed_by_qt(document));
    }
  }
  void day_number_floor_and_midnight() {
    ManualClock clock(0, 0);
    QCOMPARE(Clock::local_day(), qint64(0));
    clock.set_offset(-3600);  // 1969-12-31 23:00 local
    // −3600 s divided by 86400 must round down to −1; integer division would give 0 and merge the
    // last day of 1969 with the first of 1970.
    QCOMPARE(Clock::local_day(), qint64(-1));
    clock.set_offset(3600);
    // The last second of day 20000 in local time, so one more second has to cross midnight.
    clock.set_local_day(20000, 86400 - 1);
    QCOMPARE(Clock::local_day(), qint64(20000));
    clock.advance_ms(1000);
    QCOMPARE(Clock::local_day(), qint64(20001));
  }
  void frame_clock_manual_and_owner_lifetime() {
    auto& fc = FrameClock::instance();
    fc.set_manual(true);
    double total = 0;
    auto* owner = new QObject;
    // The callback refers to a local variable and is tied to the owner: deleting the owner must
    // end the subscription.
    fc.subscribe(owner, [&](double dt) { total += dt; });
    int once = 0;
    fc.next_frame(owner, "k", [&] { once += 1; });
    fc.next_frame(owner, "k", [&] { once += 10; });  // replaces the first
    fc.advance(0.5);
    fc.advance(0.25);
    QCOMPARE(total, 0.75);
    // 10 shows that only the second callback ran, and once over two frames: running both would
    // give 11, running it twice 20.
    QCOMPARE(once, 10);
    delete owner;
    fc.advance(1.0);
    QCOMPARE(total, 0.75);
  }
  // A sleeper is left alone until its time and then given all of it at once;
  // once every subscriber sleeps for good the loop needs nothing, and a
  // subscriber that takes its time is owed only what follows.
  void frame_clock_sleepers_get_all_their_time_and_rest_stops_the_loop() {
    auto& fc = FrameClock::instance();
    fc.set_manual(true);
    QObject owner;
    QVector<double> calls;
    // Declared before the subscription because the callback puts itself to sleep by this id; it is
    // assigned before the first step calls the callback.
    int id = 0;
    id = fc.subscribe(&owner, [&](double dt) {
      calls << dt;
      fc.sleep(id, 0.5);
    });
    QCOMPARE(fc.seconds_to_next_frame(), 0.0);
    fc.run_for(1.2, 0.1);  // called at 0.1, 0.6 and 1.1
    QCOMPARE(calls.size(), 3);
    // The sums of 0.1 steps are not exact in binary, hence the tolerance.
    QVERIFY(qAbs(calls[1] - 0.5) < 1e-9 && qAbs(calls[2] - 0.5) < 1e-9);
    // The last call was at 1.1 and asked for 0.5, so at 1.2 the next is due in 0.4.
    QVERIFY(qAbs(fc.seconds_to_next_frame() - 0.4) < 1e-9);
    // Replaces the sleep of 0.5 still running. The clock reports FOREVER only if no other
    // subscriber is awake, so one left over from another test would fail here.
    fc.sleep(id, FrameClock::FOREVER);
    QCOMPARE(fc.seconds_to_next_frame(), FrameClock::FOREVER);
    fc.run_for(3.0, 0.1);
    QCOMPARE(calls.size(), 3);
    fc.wake(id);
    QCOMPARE(fc.seconds_to_next_frame(), 0.0);
    fc.advance(0.1);
    QCOMPARE(calls.size(), 4);
    // The last call was at 1.1 and this one comes at 1.2 + 3.0 + 0.1 = 4.3.
    QVERIFY(qAbs(calls[3] - 3.2) < 1e-9);  // everything since its last call
    fc.run_for(0.3, 0.1);
    // Taking the time early empties what is owed but does not move the due time: the callback
    // still comes at 4.8, with only the 0.2 since this line.
    QVERIFY(qAbs(fc.take_time(id) - 0.3) < 1e-9);
    fc.run_for(0.2, 0.1);  // due 0.5 after its last call
    QCOMPARE(calls.size(), 5);
    QVERIFY(qAbs(calls[4] - 0.2) < 1e-9);
    fc.unsubscribe(id);
    QCOMPARE(fc.seconds_to_next_frame(), FrameClock::FOREVER);
  }

  // now() follows the steps in manual mode, and goes on from there in real time.
  void frame_clock_time_goes_on_across_modes() {
    auto& fc = FrameClock::instance();
    fc.set_manual(true);
    // Read rather than assumed to be 0, because other tests may already have advanced the shared
    // clock.
    const double t0 = fc.now();
    fc.advance(2.5);
    QCOMPARE(fc.now(), t0 + 2.5);
    fc.set_manual(false);
    const double real = fc.now();
    // The second of slack covers the real time that passes between the switch and the reading.
    QVERIFY(real >= t0 + 2.5 && real < t0 + 3.5);
    fc.set_manual(true);
    QVERIFY(fc.now() >= real);
  }

  void log_writes_file_and_rotates() {
    TestEnv env;
    Log::error("Fichier introuvable : x");
    QVERIFY(env.read("erreurs.log").contains("Fichier introuvable : x"));
    // A file of exactly ROTATE_BYTES is enough: the next error moves it whole to erreurs.log.1 and
    // starts a new file, which holds little more than its own line.
    const QByteArray big(Log::ROTATE_BYTES, 'a');
    env.write("erreurs.log", big);
    Log::error("après rotation");
    QVERIFY(env.read("erreurs.log").size() < 200);
    QCOMPARE(env.read("erreurs.log.1").size(), qsizetype(Log::ROTATE_BYTES));
    QVERIFY(env.logged("après rotation"));
  }
  // A notice for developers never reaches the student's log.
  void developer_notice_stays_out_of_the_log() {
    TestEnv env;
    Log::developer_once("test-notice", "Les sons ne sont pas intégrés");
    // Looks for a word of the message, not its key, in both the file and what the environment
    // recorded.
    QVERIFY(!env.read("erreurs.log").contains("intégrés"));
    QVERIFY(!env.logged("intégrés"));
  }
};

QTEST_GUILESS_MAIN(TestCore)
#include "test_core.moc"
