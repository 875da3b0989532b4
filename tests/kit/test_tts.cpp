// Speech: the rewriting of texts for the voice, the text read for a question,
// and the voice search, on a fake engine (real speech never becomes ready
// without an audio device, so no test waits for it).
#include <QtTest>

#include "kit/tts.h"
#include "manual_clock.h"

namespace {

// Tts owns the engine, so a test cannot look inside it. The engine writes to this record instead,
// which belongs to the test class and outlives it.
struct Record {
  int made = 0, checks = 0, stops = 0;
  // These two are set by the tests and steer the fake; the other fields are filled in by it. By
  // default the engine works but finds no French voice.
  bool usable = true, french = false;
  QStringList said;
  double volume = -1, pitch = -1, rate = -1;
};

class FakeEngine final : public SpeechEngine {
 public:
  // Counting here lets the tests check when an engine is made, and that it is not made twice.
  explicit FakeEngine(Record& r) : _r(r) { ++_r.made; }
  bool usable() const override { return _r.usable; }
  bool choose_french_voice() override {
    ++_r.checks;
    return _r.french;
  }
  void say(const QString& text, double volume, double pitch, double rate) override {
    _r.said << text;
    _r.volume = volume, _r.pitch = pitch, _r.rate = rate;
  }
  void stop() override { ++_r.stops; }

 private:
  Record& _r;
};

}  // namespace

class TestTts : public QObject {
  Q_OBJECT

  Record _rec;
  ManualClock* _clock = nullptr;

 private slots:
  void init() {
    // Assigns to the same object rather than making a new one, so a reference held by an engine
    // stays valid while the counts start again.
    _rec = Record();
    // The clock is never handed to Tts: that it exists is enough for advance_ms() to move the time
    // Tts goes by.
    _clock = new ManualClock;
    // Tests expect one engine made from a count of 0, so setting a factory also has to put an end
    // to the engine of the test before.
    Tts::set_engine_factory([this] { return std::make_unique<FakeEngine>(_rec); });
  }
  void cleanup() {
    // The factory captures this object, so it is withdrawn before the test's state goes away.
    Tts::set_engine_factory(nullptr);
    delete _clock;
  }

  void spoken_rewrites_symbols_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("said");
    QTest::newRow("age band") << "< 62"
                              << "moins de 62";
    QTest::newRow("greater") << "> 5 ans"
                             << "plus de 5 ans";
    QTest::newRow("ampersand") << "sériation & classification"
                               << "sériation et classification";
    // The word is set off by spaces even where the text has none, while "< 62" above does not end
    // up with two.
    QTest::newRow("no spaces around") << "3<4"
                                      << "3 moins de 4";
    QTest::newRow("double spaces") << "deux  espaces   et plus"
                                   << "deux espaces et plus";
    QTest::newRow("ends trimmed") << "  bonjour  "
                                  << "bonjour";
    QTest::newRow("empty") << ""
                           << "";
  }
  void spoken_rewrites_symbols() {
    QFETCH(QString, text);
    QFETCH(QString, said);
    QCOMPARE(Tts::spoken(text), said);
  }

  void question_text_data() {
    QTest::addColumn<QJsonObject>("question");
    QTest::addColumn<QStringList>("choices");
    QTest::addColumn<QString>("text");
    // A true-or-false question gets a fixed ending; its choices are not listed.
    QTest::newRow("vf") << QJsonObject{{"q", "Le nombre se conserve."}, {"t", "vf"}} << QStringList{"Vrai", "Faux"}
                        << "Le nombre se conserve. Vrai ou faux ?";
    QTest::newRow("qcm") << QJsonObject{{"q", "Conserve-t-il ?"}, {"t", "qcm"}} << QStringList{"Oui", "Non"}
                         << "Conserve-t-il ? A : Oui. B : Non.";
    QTest::newRow("no type is qcm") << QJsonObject{{"q", "Q"}} << QStringList{"x"} << "Q A : x.";
    QTest::newRow("multi") << QJsonObject{{"q", "Q"}, {"t", "multi"}} << QStringList{"x", "y"} << "Q A : x. B : y.";
    // There are eight letters and the index wraps around: the ninth choice, index 8, takes A
    // again.
    QTest::newRow("letters cycle after H")
        << QJsonObject{{"q", "Q"}} << QStringList{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}
        << "Q A : 1. B : 2. C : 3. D : 4. E : 5. F : 6. G : 7. H : 8. A : 9. B : 10.";
    QTest::newRow("other types add nothing")
        << QJsonObject{{"q", "Range."}, {"t", "ordre"}} << QStringList{"a", "b"} << "Range.";
    // The missing question counts as empty and the separating space stays, so the text begins with
    // a space. Trimming is left to spoken().
    QTest::newRow("no q") << QJsonObject{{"t", "vf"}} << QStringList{} << " Vrai ou faux ?";
  }
  void question_text() {
    QFETCH(QJsonObject, question);
    QFETCH(QStringList, choices);
    QFETCH(QString, text);
    QCOMPARE(Tts::question_text(question, choices), text);
  }

  void available_looks_again_at_most_every_2_s() {
    // Built without speech, Tts answers no without ever making an engine.
    if (!KVZ_SPEECH) {
      QVERIFY(!Tts::available());
      QCOMPARE(_rec.made, 0);
      return;
    }
    QCOMPARE(_rec.made, 0);  // made on first need only
    QVERIFY(!Tts::available());
    QCOMPARE(_rec.made, 1);
    QCOMPARE(_rec.checks, 1);
    // Within the 2 s the last answer is given again and the engine is not asked: the number of
    // checks stays at 1.
    QVERIFY(!Tts::available());
    _clock->advance_ms(1999);
    QVERIFY(!Tts::available());
    QCOMPARE(_rec.checks, 1);
    _rec.french = true;  // the voice shows up a little after start
    // 1999 ms were not enough; this last millisecond reaches 2000 ms, and the next call looks
    // again.
    _clock->advance_ms(1);
    QVERIFY(Tts::available());
    QCOMPARE(_rec.checks, 2);
    QVERIFY(Tts::available());
    QCOMPARE(_rec.checks, 2);  // once known, the voice is kept
    QCOMPARE(_rec.made, 1);
  }

  void an_engine_in_error_offers_no_voice() {
    _rec.usable = false;
    _rec.french = true;
    QVERIFY(!Tts::available());
    // The engine's state is asked first: an unusable one is not even searched for a voice,
    // although this one would have found it.
    QCOMPARE(_rec.checks, 0);
  }

  void speak_stops_then_reads_the_rewritten_text() {
    if (!KVZ_SPEECH) QSKIP("synthèse vocale désactivée à la compilation");
    _rec.french = true;
    // Blank text ends early. The one stop counted after the next call belongs to the text that is
    // really read.
    Tts::speak("   ");
    QVERIFY(_rec.said.isEmpty());
    Tts::speak("Âge < 62 mois & plus");
    QCOMPARE(_rec.said, QStringList{"Âge moins de 62 mois et plus"});
    QCOMPARE(_rec.stops, 1);
    QCOMPARE(_rec.volume, 0.8);
    QCOMPARE(_rec.pitch, 0.0);
    QCOMPARE(_rec.rate, -0.05);
    Tts::stop();
    QCOMPARE(_rec.stops, 2);
  }

  // A screen built before the voice is found waits for it: the engine's
  // word that its search ended calls those still there, once each.
  void when_ready_waits_for_the_engine_to_find_its_voice() {
    if (!KVZ_SPEECH) QSKIP("synthèse vocale désactivée à la compilation");
    int first = 0, gone = 0;
    // These objects stand for screens. A waiting callback is tied to its object and is dropped
    // when the object is deleted.
    auto* screen = new QObject;
    auto* closed = new QObject;
    Tts::when_ready(screen, [&first] { ++first; });
    Tts::when_ready(closed, [&gone] { ++gone; });
    QCOMPARE(_rec.made, 1);  // the first wait starts the engine
    delete closed;
    // A search that ends without a voice calls nobody, but it keeps the waiting callbacks for the
    // next time.
    Tts::engine_changed();  // the search ended without a voice
    QCOMPARE(first, 0);
    _rec.french = true;
    // The clock has not moved since the first look, so this call must not be held back by the 2 s
    // limit that available() keeps.
    Tts::engine_changed();  // well before the 2 s between looks
    QCOMPARE(first, 1);
    QCOMPARE(gone, 0);
    // The callback was removed when it ran, so a further report from the engine does not repeat
    // it.
    Tts::engine_changed();
    QCOMPARE(first, 1);
    int now = 0;
    Tts::when_ready(screen, [&now] { ++now; });  // a voice is there: at once
    QCOMPARE(now, 1);
    delete screen;
  }

  // The record's default has no French voice. Not even stop() reaches the engine then, and the
  // same holds in a build without speech.
  void without_a_voice_nothing_is_read_or_stopped() {
    Tts::speak("Bonjour");
    Tts::stop();
    QVERIFY(_rec.said.isEmpty());
    QCOMPARE(_rec.stops, 0);
  }
};

// Nothing here needs a window, so the tests run on a QCoreApplication, without a display.
QTEST_GUILESS_MAIN(TestTts)
#include "test_tts.moc"
