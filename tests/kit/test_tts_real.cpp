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
bool wait_for(const std::function<bool()>& done, int ms) {
  QElapsedTimer t;
  t.start();
  while (!done() && t.elapsed() < ms) QTest::qWait(50);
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
    engine.say(QStringLiteral("Bonjour, je suis Jeton."));
    QVERIFY2(wait_for([&] { return engine.state() == QTextToSpeech::Speaking; }, 10000), "jamais en train de parler");
    QVERIFY2(wait_for([&] { return engine.state() == QTextToSpeech::Ready; }, 20000), "ne revient pas à l'état prêt");
  }

  // The program's own path: a French voice is found and a text is read.
  void the_program_finds_its_voice() {
    QVERIFY(wait_for([] { return Tts::available(); }, 15000));
    Tts::speak(QStringLiteral("Question : combien de jetons ?"));
    QTest::qWait(500);
    Tts::stop();
  }
};

QTEST_MAIN(TestTtsReal)
#include "test_tts_real.moc"
