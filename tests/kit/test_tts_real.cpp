// Read-aloud with the machine's real speech service, end to end: Qt's engine
// reaches the ready state, has a French voice, and a text goes to speaking
// and back. The other tests use a fake engine; this one runs only through
// tools/check_speech (which gives the service a private configuration whose
// sound goes to ALSA's null device) and says why it skips otherwise.
#include <QElapsedTimer>
#include <QTest>
#include <QTextToSpeech>

#include "kit/tts.h"

namespace {
// Waits until `done`, looking again at every state the engine passes through
// (a short text with the null sound device is spoken in a few tens of
// milliseconds, shorter than any poll).
bool wait_for(const std::function<bool()>& done, int ms) {
  QElapsedTimer t;
  t.start();
  while (!done() && t.elapsed() < ms) QTest::qWait(10);
  return done();
}
}  // namespace

class TestTtsReal : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() {
    if (!qEnvironmentVariableIsSet("KVZ_SPEECH_CHECK"))
      QSKIP("Lecture à voix haute réelle non vérifiée : lance tools/check_speech (service de synthèse vocale).");
    if (!QTextToSpeech::availableEngines().contains(QStringLiteral("speechd")))
      QSKIP("Pas de moteur « speechd » pour Qt : installe qt6-speech-speechd-plugin (tools/setup).");
  }

  void the_engine_speaks_french() {
    QTextToSpeech engine(QStringLiteral("speechd"));
    if (engine.state() == QTextToSpeech::Error)
      QSKIP(qPrintable("Le service de synthèse vocale ne démarre pas : " + engine.errorString()));
    QVERIFY2(wait_for([&] { return engine.state() == QTextToSpeech::Ready; }, 15000),
             qPrintable("jamais prêt, état " + QString::number(int(engine.state())) + " : " + engine.errorString()));
    bool french = false;
    for (const QLocale& l : engine.availableLocales()) french = french || l.language() == QLocale::French;
    QVERIFY2(french, "aucune voix française");
    engine.setLocale(QLocale(QLocale::French, QLocale::France));
    // Every state the engine goes through, as it signals them.
    QList<QTextToSpeech::State> seen;
    connect(&engine, &QTextToSpeech::stateChanged, this, [&seen](QTextToSpeech::State s) { seen.append(s); });
    engine.say(QStringLiteral("Bonjour, je suis Jeton."));
    QVERIFY2(wait_for([&] { return seen.contains(QTextToSpeech::Speaking); }, 10000), "jamais en train de parler");
    QVERIFY2(
        wait_for([&] { return seen.lastIndexOf(QTextToSpeech::Ready) > seen.indexOf(QTextToSpeech::Speaking); }, 20000),
        "ne revient pas à l'état prêt");
  }

  // The program's own path: the engine tells when its voice is found (a
  // listen button then shows), without waiting for the next look.
  void the_program_is_told_when_its_voice_is_found() {
    bool ready = false;
    Tts::when_ready(this, [&ready] { ready = true; });
    QVERIFY(wait_for([&ready] { return ready; }, 15000));
  }

  // A French voice is found and a text is read.
  void the_program_finds_its_voice() {
    QVERIFY(wait_for([] { return Tts::available(); }, 15000));
    Tts::speak(QStringLiteral("Question : combien de jetons ?"));
    QTest::qWait(500);
    Tts::stop();
  }
};

QTEST_MAIN(TestTtsReal)
#include "test_tts_real.moc"
