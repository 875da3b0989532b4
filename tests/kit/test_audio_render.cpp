// What actually comes out of the speakers: the real OpenAL backend renders
// into memory through OpenAL Soft's loopback device, frame by frame with the
// manual frame clock, and the tests measure the levels of known tones.
#include <sndfile.h>
#include <QElapsedTimer>
#include <QThread>
#include <QtTest>

#include <cmath>

#include "core/frame_clock.h"
#include "core/log.h"
#include "kit/assets.h"
#include "kit/audio.h"
#include "kit/audio_openal.h"
#include "test_env.h"

namespace {

constexpr int RATE = 44100;
constexpr int FRAME = 441;    // 10 ms frames
constexpr int WINDOW = 2205;  // 50 ms: tones on multiples of 20 Hz fall on exact bins
constexpr double AMP = 0.5;

// A sine tone file written with libsndfile (WAV or Ogg Vorbis by extension).
void write_tone(const QString& path, double hz, double seconds, int channels) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  SF_INFO info{};
  info.samplerate = RATE;
  info.channels = channels;
  info.format = path.endsWith(".ogg") ? (SF_FORMAT_OGG | SF_FORMAT_VORBIS) : (SF_FORMAT_WAV | SF_FORMAT_PCM_16);
  SNDFILE* f = sf_open(path.toLocal8Bit().constData(), SFM_WRITE, &info);
  QVERIFY(f);
  if (info.format & SF_FORMAT_OGG) {
    double q = 0.6;
    sf_command(f, SFC_SET_VBR_ENCODING_QUALITY, &q, sizeof q);
  }
  const int n = int(seconds * RATE);
  std::vector<float> data(size_t(n * channels));
  for (int i = 0; i < n; ++i)
    for (int c = 0; c < channels; ++c) data[size_t(i * channels + c)] = float(AMP * std::sin(2 * M_PI * hz * i / RATE));
  sf_writef_float(f, data.data(), n);
  sf_close(f);
}

double db(double amplitude) { return 20 * std::log10(std::max(amplitude, 1e-9)); }

}  // namespace

class TestAudioRender : public QObject {
  Q_OBJECT

  TestEnv* _env = nullptr;
  QObject* _root = nullptr;
  OpenAlBackend* _al = nullptr;
  std::vector<float> _out;  // left channel of everything rendered

  // Moves time on by `seconds`, one frame clock tick then one mix per frame.
  void run(double seconds) {
    std::vector<float> buf(FRAME * 2);
    for (int i = 0; i < int(std::lround(seconds * 100)); ++i) {
      FrameClock::instance().advance(double(FRAME) / RATE);
      _al->render(buf.data(), FRAME);
      for (int k = 0; k < FRAME; ++k) _out.push_back(buf[size_t(2 * k)]);
    }
  }
  // Amplitude (dB) of a tone over the 50 ms ending now.
  double tone_db(double hz) const {
    const size_t start = _out.size() - WINDOW;
    double re = 0, im = 0;
    for (int i = 0; i < WINDOW; ++i) {
      const double a = 2 * M_PI * hz * i / RATE;
      re += _out[start + size_t(i)] * std::cos(a);
      im -= _out[start + size_t(i)] * std::sin(a);
    }
    return db(2 * std::sqrt(re * re + im * im) / WINDOW);
  }
  // Tone amplitude expected at a gain in dB.
  static double expected(double gain_db) { return db(AMP) + gain_db; }
  void menu_playing() {
    Audio::music("menu");
    run(1.0);
  }
  // Tracks compiled into the program (KVZ_EMBED_ASSETS) win over the test tones.
  static bool tracks_embedded() { return Assets::embedded(); }

 private slots:
  void initTestCase() { FrameClock::instance().set_manual(true); }

  void init() {
    _env = new TestEnv;
    Assets::set_folder(_env->dir());
    write_tone(_env->path("assets/music/menu.ogg"), 440, 3.0, 2);
    write_tone(_env->path("assets/music/calme.ogg"), 660, 3.0, 2);
    write_tone(_env->path("assets/music/badge.ogg"), 1000, 0.6, 2);
    for (int i = 1; i <= 9; ++i) write_tone(_env->path(QString("assets/sfx/tone%1.wav").arg(i)), 200.0 * i, 1.0, 1);
    auto al = OpenAlBackend::open_loopback(RATE);
    if (!al) QSKIP("OpenAL Soft sans périphérique loopback");
    _al = al.get();
    Audio::apply_settings(true, true, 0.6);
    _root = new QObject;
    Audio::create(_root, std::move(al));
    _out.clear();
  }
  void cleanup() {
    delete _root;
    _root = nullptr;
    Assets::set_folder(QString());
    delete _env;
  }

  void an_effect_plays_at_minus_4_db() {
    Audio::sfx("tone1");
    run(0.2);
    QVERIFY2(std::abs(tone_db(200) - expected(-4)) < 0.5, qPrintable(QString::number(tone_db(200))));
  }

  void music_rises_to_the_music_level_and_loops_from_its_stream() {
    if (tracks_embedded()) QSKIP("musiques intégrées au programme");
    Audio::music("menu");
    run(0.42);  // the window is centred on 0.4 s: half-way in dB
    const double level = Audio::music_level_db();
    QVERIFY2(std::abs(tone_db(440) - expected((-40 + level) / 2)) < 1.0, qPrintable(QString::number(tone_db(440))));
    run(0.6);
    QVERIFY2(std::abs(tone_db(440) - expected(level)) < 0.5, qPrintable(QString::number(tone_db(440))));
    run(3.0);  // past the 3 s file: the stream went round
    QVERIFY2(std::abs(tone_db(440) - expected(level)) < 0.5, qPrintable(QString::number(tone_db(440))));
  }

  void a_looping_track_goes_on_from_memory_once_decoded_without_a_seam() {
    if (tracks_embedded()) QSKIP("musiques intégrées au programme");
    Audio::music("menu");
    run(1.0);
    // A worker decodes the whole track while the stream plays on.
    QElapsedTimer waited;
    waited.start();
    while (_al->needs_updates() && waited.elapsed() < 10000) {
      QThread::msleep(2);
      run(0.01);
    }
    QVERIFY(!_al->needs_updates());
    run(0.01);
    QVERIFY2(!Audio::instance()->ticking(), "le lecteur ne devrait plus demander d'images");
    // Twice round the 3 s file, every 10 ms: a gap or a jump at the seams
    // would break the tone's phase and show as a dip in its level.
    const double level = Audio::music_level_db();
    double lowest = 0;
    for (int i = 0; i < 600; ++i) {
      run(0.01);
      lowest = std::min(lowest, tone_db(440) - expected(level));
    }
    QVERIFY2(lowest > -0.5, qPrintable(QString::number(lowest)));
    QVERIFY(_al->decoded_bytes() > 0);
    // Silence lets the decoded track go; back to it later, it streams again
    // at once while it is decoded anew.
    Audio::fade_out();
    run(0.7);
    QVERIFY(!Audio::instance()->music_playing());
    QCOMPARE(_al->decoded_bytes(), 0LL);
    Audio::music("menu");
    run(1.0);
    QVERIFY2(std::abs(tone_db(440) - expected(level)) < 0.5, qPrintable(QString::number(tone_db(440))));
  }

  void changing_track_cross_fades_0_4_s_down_and_0_8_s_up() {
    if (tracks_embedded()) QSKIP("musiques intégrées au programme");
    menu_playing();
    const double level = Audio::music_level_db();
    Audio::music("calme");
    run(0.22);
    QVERIFY2(std::abs(tone_db(440) - expected((level - 40) / 2)) < 1.0, qPrintable(QString::number(tone_db(440))));
    QVERIFY(tone_db(660) < expected(-60));
    run(0.4);  // 0.2 s into the rise of "calme"; "menu" is gone
    QVERIFY(tone_db(440) < expected(-60));
    QVERIFY2(std::abs(tone_db(660) - expected(-40 + (level + 40) * 0.25)) < 1.0,
             qPrintable(QString::number(tone_db(660))));
    run(0.7);
    QVERIFY2(std::abs(tone_db(660) - expected(level)) < 0.5, qPrintable(QString::number(tone_db(660))));
  }

  void a_jingle_ducks_the_music_18_db_and_it_comes_back_over_1_s() {
    if (tracks_embedded()) QSKIP("musiques intégrées au programme");
    menu_playing();
    const double level = Audio::music_level_db();
    Audio::jingle("badge");
    run(0.3);
    QVERIFY2(std::abs(tone_db(440) - expected(level - 18)) < 0.5, qPrintable(QString::number(tone_db(440))));
    QVERIFY2(std::abs(tone_db(1000) - expected(-6)) < 0.5, qPrintable(QString::number(tone_db(1000))));
    run(0.35);  // the 0.6 s jingle has ended; the recovery began at its end
    QVERIFY(tone_db(1000) < expected(-50));
    run(0.475);  // the window is centred half-way through the recovery
    QVERIFY2(std::abs(tone_db(440) - expected(level - 9)) < 1.0, qPrintable(QString::number(tone_db(440))));
    run(0.6);
    QVERIFY2(std::abs(tone_db(440) - expected(level)) < 0.5, qPrintable(QString::number(tone_db(440))));
  }

  void music_off_is_silent_at_once_and_on_restarts_the_last_track() {
    if (tracks_embedded()) QSKIP("musiques intégrées au programme");
    menu_playing();
    Audio::apply_settings(true, false, 0.6);
    run(0.06);
    QVERIFY2(tone_db(440) < -80, qPrintable(QString::number(tone_db(440))));
    Audio::apply_settings(true, true, 0.6);
    run(0.06);
    QVERIFY(tone_db(440) < expected(Audio::music_level_db() - 15));  // rising from −40 dB
    run(1.0);
    QVERIFY2(std::abs(tone_db(440) - expected(Audio::music_level_db())) < 0.5,
             qPrintable(QString::number(tone_db(440))));
  }

  void nine_effects_at_once_the_ninth_replaces_the_first() {
    for (int i = 1; i <= 9; ++i) Audio::sfx(QString("tone%1").arg(i));
    run(0.2);
    QVERIFY2(tone_db(200) < expected(-50), qPrintable(QString::number(tone_db(200))));
    for (int i = 2; i <= 9; ++i)
      QVERIFY2(std::abs(tone_db(200.0 * i) - expected(-4)) < 0.5,
               qPrintable(QString("%1: %2").arg(i).arg(tone_db(200.0 * i))));
  }

  void a_missing_sound_is_logged_once_and_stays_silent() {
    Audio::sfx("absent");
    Audio::sfx("absent");
    run(0.1);
    QCOMPARE(Log::recent().filter("Fichier introuvable").size(), 1);
    QVERIFY(tone_db(200) < -80);
  }
};

QTEST_GUILESS_MAIN(TestAudioRender)
#include "test_audio_render.moc"
