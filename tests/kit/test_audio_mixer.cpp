// The sound player's rules (cross-fade, same-track continuity, ducking, the
// effect pool, settings) on a fake mixer driven by the manual frame clock.
#include <QtTest>

#include "core/frame_clock.h"
#include "kit/audio.h"
#include "test_env.h"

namespace {

// Plays the static Audio calls against a backend that makes no sound but records the state of its
// channels, then checks that state. init() gives each test a new player under _root, with both
// switches on and volume 0.6, and keeps _fake as a plain pointer to the backend it hands over.
// Time moves only when a test calls run(), which steps the manual clock in 10 ms frames, so a
// check placed before any run() proves that something happens within the call itself.
class FakeBackend final : public AudioBackend {
 public:
  struct Channel {
    int sound = 0;
    double gain_db = 0;
    double pitch = 1;
    bool loop = false;
    bool playing = false;
    // Grows with each start() on the channel, so a test can tell a track that goes on from one
    // that was started again.
    int starts = 0;
  };
  QStringList present;  // paths that load
  QStringList loads;    // every load asked for
  // Numbering begins at 1 because load() returns 0 for a file that could not be loaded.
  QStringList sounds;   // sound n is sounds[n - 1]
  Channel ch[CHANNELS];

  int load(const QString& path, bool) override {
    // Noted before the check, so failed requests are counted too;
    // a_missing_sound_is_looked_for_once depends on it.
    loads << path;
    if (!present.contains(path)) return 0;
    sounds << path;
    return int(sounds.size());
  }
  void start(int c, int sound, double gain_db, double pitch, bool loop) override {
    // The whole channel is replaced, and the old count is read before the assignment so that it
    // carries over. The values must stay in the order of Channel's fields.
    ch[c] = {sound, gain_db, pitch, loop, true, ch[c].starts + 1};
  }
  // Only the flag changes: sound_on() and the gain still tell what was last there.
  void stop(int c) override { ch[c].playing = false; }
  bool playing(int c) const override { return ch[c].playing; }
  void set_gain(int c, double gain_db) override { ch[c].gain_db = gain_db; }
  void update() override {}

  // Names the last sound started on the channel, even after it has stopped, and gives an empty
  // string if there was none.
  QString sound_on(int c) const { return ch[c].sound ? sounds[ch[c].sound - 1] : QString(); }
};

constexpr double DT = 1.0 / 100;  // frames of 10 ms keep the ramps easy to read

}  // namespace

class TestAudioMixer : public QObject {
  Q_OBJECT

  TestEnv* _env = nullptr;
  QObject* _root = nullptr;
  // The player holds the backend, so this pointer must not be used once _root has been deleted.
  FakeBackend* _fake = nullptr;

  void run(double seconds) { FrameClock::instance().run_for(seconds, DT); }
  double music_db() const { return _fake->ch[AudioBackend::MUSIC].gain_db; }
  // Starts "menu" and lets its fade-in finish.
  void menu_playing() {
    Audio::music("menu");
    run(1.0);
  }

 private slots:
  void init() {
    _env = new TestEnv;
    FrameClock::instance().set_manual(true);
    // Tests change these settings, and they are not tied to a player, so they are set back here
    // before the new one is created.
    Audio::apply_settings(true, true, 0.6);
    auto fake = std::make_unique<FakeBackend>();
    _fake = fake.get();
    // Every known name can be loaded from the start; a test that needs a missing file removes it
    // from the list or asks for an unknown name.
    for (const QString& n : Audio::MUSIC + Audio::JINGLES) _fake->present << QString("assets/music/%1.ogg").arg(n);
    for (const QString& n : Audio::SFX) _fake->present << QString("assets/sfx/%1.wav").arg(n);
    _root = new QObject;
    Audio::create(_root, std::move(fake));
  }
  void cleanup() {
    // The player goes with its parent. Tests that replace _root leave the new one here to be
    // freed.
    delete _root;
    delete _env;
  }

  // The app's player opens its mixer at the first frame, not before the
  // first window; the track the first screen asked for starts then.
  void the_mixer_opens_at_the_next_frame_and_the_track_asked_for_starts() {
    delete _root;
    _root = new QObject;
    auto fake = std::make_unique<FakeBackend>();
    // _fake went away with the first player, so this test watches its own backend.
    FakeBackend* later = fake.get();
    later->present << "assets/music/menu.ogg";
    int opened = 0;
    // The function takes fake by reference and empties it, so it can deliver a backend only once,
    // and it must run before this test returns.
    Audio::create_later(_root, [&opened, &fake] {
      ++opened;
      return std::move(fake);
    });
    Audio::music("menu");
    Audio::sfx("click");  // no mixer yet: nothing, and nothing breaks
    QCOMPARE(opened, 0);
    run(DT);
    QCOMPARE(opened, 1);
    QVERIFY(later->ch[AudioBackend::MUSIC].playing);
    QCOMPARE(later->sound_on(AudioBackend::MUSIC), QString("assets/music/menu.ogg"));
    run(1.0);
    QCOMPARE(opened, 1);
  }

  void music_level_follows_the_volume_data() {
    QTest::addColumn<double>("volume");
    QTest::addColumn<double>("db");
    // The level is -8 dB at full volume plus 20 * log10(volume): for 0.6 that is -8 - 4.437 =
    // -12.437. Volume 0 has no finite logarithm and is expected 60 dB below full, at -68.
    QTest::newRow("0.6") << 0.6 << -12.437;
    QTest::newRow("1.0") << 1.0 << -8.0;
    QTest::newRow("0") << 0.0 << -68.0;
    QTest::newRow("above 1 is clamped") << 1.7 << -8.0;
    QTest::newRow("below 0 is clamped") << -0.3 << -68.0;
  }
  void music_level_follows_the_volume() {
    QFETCH(double, volume);
    QFETCH(double, db);
    Audio::apply_settings(true, true, volume);
    QVERIFY(std::abs(Audio::music_level_db() - db) < 0.01);
  }

  void first_track_rises_from_minus_40_over_0_8_s_linearly_in_db() {
    Audio::music("menu");
    QCOMPARE(_fake->sound_on(AudioBackend::MUSIC), QString("assets/music/menu.ogg"));
    QVERIFY(_fake->ch[AudioBackend::MUSIC].loop);
    QCOMPARE(music_db(), -40.0);
    const double level = Audio::music_level_db();
    run(0.4);
    // With a level of -12.44 dB, half-way is -26.22. The ramp climbs 27.56 dB in 80 frames, about
    // 0.34 dB each, so a tolerance of 0.1 catches an error of a single frame.
    QVERIFY(std::abs(music_db() - (-40 + level) / 2) < 0.1);
    run(0.2);
    QVERIFY(std::abs(music_db() - (-40 + (level + 40) * 0.75)) < 0.1);
    run(0.2);
    QVERIFY(std::abs(music_db() - level) < 1e-6);
    QVERIFY(!Audio::instance()->fading());
  }

  void same_track_on_the_next_screen_goes_on_untouched() {
    menu_playing();
    Audio::music("menu");
    QCOMPARE(_fake->ch[AudioBackend::MUSIC].starts, 1);
    QVERIFY(!Audio::instance()->fading());
    QVERIFY(std::abs(music_db() - Audio::music_level_db()) < 1e-6);
  }

  void another_track_fades_down_over_0_4_s_then_up_over_0_8_s() {
    menu_playing();
    const double level = Audio::music_level_db();
    Audio::music("calme");
    run(0.2);
    QCOMPARE(_fake->sound_on(AudioBackend::MUSIC), QString("assets/music/menu.ogg"));
    QVERIFY(std::abs(music_db() - (level - 40) / 2) < 0.1);
    run(0.2);  // 0.4 s: the new track starts at −40 dB
    QCOMPARE(_fake->sound_on(AudioBackend::MUSIC), QString("assets/music/calme.ogg"));
    // Not compared with exactly -40, because the rise may already have moved by a frame, to about
    // -39.66.
    QVERIFY(music_db() < -39);
    run(0.4);
    QVERIFY(std::abs(music_db() - (-40 + level) / 2) < 0.1);
    run(0.4);
    QVERIFY(std::abs(music_db() - level) < 1e-6);
    QCOMPARE(Audio::instance()->current_track(), QString("calme"));
  }

  void fade_out_lowers_over_0_5_s_and_stops() {
    menu_playing();
    Audio::fade_out();
    run(0.25);
    QVERIFY(_fake->playing(AudioBackend::MUSIC));
    QVERIFY(std::abs(music_db() - (Audio::music_level_db() - 40) / 2) < 0.1);
    // One frame more than the remaining 0.25 s, so the end of the ramp has surely been handled.
    run(0.26);
    QVERIFY(!_fake->playing(AudioBackend::MUSIC));
  }

  void asking_for_the_fading_track_again_brings_it_back() {
    // A fade-out still running must not count as "the track is playing".
    menu_playing();
    Audio::fade_out();
    run(0.2);
    Audio::music("menu");
    // Long enough for a full change of track, 0.4 s down and 0.8 s up, whichever way the player
    // brings the track back.
    run(1.5);
    QVERIFY(_fake->playing(AudioBackend::MUSIC));
    QVERIFY(std::abs(music_db() - Audio::music_level_db()) < 1e-6);
  }

  void a_name_outside_the_tracks_fades_the_music_out() {
    menu_playing();
    Audio::music("");
    run(0.6);
    QVERIFY(!_fake->playing(AudioBackend::MUSIC));
    QCOMPARE(Audio::instance()->current_track(), QString(""));
  }

  void a_missing_track_leaves_the_music_playing() {
    menu_playing();
    // Nothing has asked for this track yet, so its first load is the one that fails.
    _fake->present.removeAll("assets/music/quiz.ogg");
    Audio::music("quiz");
    run(1.0);
    QCOMPARE(_fake->sound_on(AudioBackend::MUSIC), QString("assets/music/menu.ogg"));
    QVERIFY(_fake->playing(AudioBackend::MUSIC));
  }

  void music_off_stops_at_once_and_on_restarts_the_last_track() {
    menu_playing();
    Audio::music("calme");
    run(0.1);  // in the middle of a cross-fade
    Audio::apply_settings(true, false, 0.6);
    QVERIFY(!_fake->playing(AudioBackend::MUSIC));
    QVERIFY(!Audio::instance()->fading());
    Audio::music("quiz");  // screens change while music is off: nothing plays
    run(1.0);
    QVERIFY(!_fake->playing(AudioBackend::MUSIC));
    Audio::apply_settings(true, true, 0.6);
    // No frame has run since the switch: apply_settings() itself starts the track, and it is the
    // one asked for while music was off, not "calme".
    QCOMPARE(_fake->sound_on(AudioBackend::MUSIC), QString("assets/music/quiz.ogg"));
    QCOMPARE(music_db(), -40.0);
    run(0.8);
    QVERIFY(std::abs(music_db() - Audio::music_level_db()) < 1e-6);
  }

  void the_volume_slider_acts_at_once() {
    menu_playing();
    Audio::apply_settings(true, true, 1.0);
    // Read without running a frame, so the new level must be set directly and not through a ramp.
    QVERIFY(std::abs(music_db() - -8.0) < 1e-6);
    Audio::apply_settings(true, true, 0.0);
    QVERIFY(std::abs(music_db() - -68.0) < 1e-6);
  }

  void a_jingle_ducks_the_music_18_db_then_it_recovers_over_1_s() {
    menu_playing();
    const double level = Audio::music_level_db();
    Audio::jingle("badge");
    QCOMPARE(_fake->sound_on(AudioBackend::JINGLE), QString("assets/music/badge.ogg"));
    QCOMPARE(_fake->ch[AudioBackend::JINGLE].gain_db, -6.0);
    QVERIFY(!_fake->ch[AudioBackend::JINGLE].loop);
    // The drop from -12.44 to -30.44 dB is immediate; only the way back is a ramp.
    QVERIFY(std::abs(music_db() - (level - 18)) < 1e-6);
    run(0.5);
    QVERIFY(std::abs(music_db() - (level - 18)) < 1e-6);  // held while the jingle plays
    // The fake never ends a sound by itself, so the test clears the flag in its place.
    _fake->ch[AudioBackend::JINGLE].playing = false;      // the jingle ends
    // Gives the player a frame to notice the end, from which the recovery counts. It then regains
    // 18 dB in 1 s, or 0.18 dB per frame, so the 0.3 tolerance below allows for one frame either
    // way.
    run(DT);
    run(0.5);
    QVERIFY(std::abs(music_db() - (level - 9)) < 0.3);
    run(0.5);
    QVERIFY(std::abs(music_db() - level) < 1e-6);
  }

  void jingles_need_music_on_and_a_jingle_name() {
    menu_playing();
    // "menu" is a track and not a jingle, so it is refused even with music on.
    Audio::jingle("menu");
    QCOMPARE(_fake->ch[AudioBackend::JINGLE].starts, 0);
    Audio::apply_settings(true, false, 0.6);
    Audio::jingle("victoire");
    QCOMPARE(_fake->ch[AudioBackend::JINGLE].starts, 0);
  }

  void nine_effects_in_one_frame_the_ninth_replaces_the_first() {
    // The pitches differ, from 1.00 to 1.07, so that each channel shows which call it received.
    for (int i = 0; i < 8; ++i) Audio::sfx("tick", 1.0 + i * 0.01);
    for (int i = 0; i < 8; ++i) {
      QVERIFY(_fake->ch[i].playing);
      QCOMPARE(_fake->ch[i].gain_db, -4.0);
      QVERIFY(std::abs(_fake->ch[i].pitch - (1.0 + i * 0.01)) < 1e-9);
    }
    Audio::sfx("bon", 1.24);
    QCOMPARE(_fake->sound_on(0), QString("assets/sfx/bon.wav"));
    // Two starts on channel 0 show that its tick was replaced while still marked as playing.
    QCOMPARE(_fake->ch[0].starts, 2);
    QVERIFY(std::abs(_fake->ch[0].pitch - 1.24) < 1e-9);
    for (int i = 1; i < 8; ++i) QCOMPARE(_fake->sound_on(i), QString("assets/sfx/tick.wav"));
    // A player that finished is taken before the first one.
    _fake->ch[5].playing = false;
    Audio::sfx("pop");
    QCOMPARE(_fake->sound_on(5), QString("assets/sfx/pop.wav"));
  }

  void effects_off_play_nothing() {
    Audio::apply_settings(false, true, 0.6);
    Audio::sfx("click");
    for (int i = 0; i < 8; ++i) QVERIFY(!_fake->ch[i].playing);
  }

  void a_missing_sound_is_looked_for_once() {
    Audio::sfx("absent");
    Audio::sfx("absent");
    Audio::music("menu");
    Audio::music("menu");
    // Two requests but one load: the failure is remembered, and the file is not tried again.
    QCOMPARE(_fake->loads.count("assets/sfx/absent.wav"), 1);
    QCOMPARE(_fake->loads.count("assets/music/menu.ogg"), 1);
  }

  void without_a_player_or_a_device_every_call_does_nothing() {
    delete _root;
    _root = new QObject;
    // Deleting the parent also clears the instance, so the calls below run with no player at all.
    QVERIFY(!Audio::instance());
    Audio::sfx("click");
    Audio::music("menu");
    Audio::jingle("badge");
    Audio::fade_out();
    Audio::apply_settings(true, true, 0.5);
    // Here a player exists but has no backend, a separate case from having no player.
    Audio::create(_root, nullptr);  // what a machine without sound gets
    QCOMPARE(Audio::instance()->objectName(), QString("Audio"));
    Audio::sfx("click");
    Audio::music("menu");
    Audio::jingle("badge");
    run(1.0);
    QVERIFY(!Audio::instance()->music_playing());
  }
};

QTEST_GUILESS_MAIN(TestAudioMixer)
#include "test_audio_mixer.moc"
