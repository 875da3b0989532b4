// Loading sound and font files by extension, from disk or from the
// resources compiled into the program.
#include <sndfile.h>
#include <QtTest>

#include "core/log.h"
#include "kit/assets.h"
#include "test_env.h"

namespace {

QByteArray tone_bytes(int format) {
  // libsndfile writes a short tone into a temporary file; its bytes are the fixture.
  QTemporaryDir dir;
  const QString path = dir.filePath("t");
  SF_INFO info{};
  info.samplerate = 22050;
  info.channels = 1;
  info.format = format;
  SNDFILE* f = sf_open(path.toLocal8Bit().constData(), SFM_WRITE, &info);
  if (!f) return {};
  std::vector<float> data(2205);
  for (size_t i = 0; i < data.size(); ++i) data[i] = float(0.3 * std::sin(i * 0.1));
  sf_writef_float(f, data.data(), sf_count_t(data.size()));
  sf_close(f);
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

class TestAudioAssets : public QObject {
  Q_OBJECT
  TestEnv* _env = nullptr;

 private slots:
  void init() {
    _env = new TestEnv;
    Assets::set_folder(_env->dir());
  }
  void cleanup() {
    Assets::set_folder(QString());
    delete _env;
  }

  // Files read from disk are a note for developers (on stderr, once), never
  // a line of the student's error log.
  void files_read_from_disk_stay_out_of_the_error_log() {
    if (Assets::embedded()) QSKIP("les fichiers du programme passent avant le disque");
    _env->write("assets/sfx/a.wav", tone_bytes(SF_FORMAT_WAV | SF_FORMAT_PCM_16));
    QVERIFY(Assets::load_file("assets/sfx/a.wav"));
    QVERIFY(Assets::load_file("assets/sfx/a.wav"));
    QVERIFY(_env->log().filter("KVZ_EMBED_ASSETS").isEmpty());
    QVERIFY(!_env->read("erreurs.log").contains("KVZ_EMBED_ASSETS"));
  }

  void files_load_by_their_extension() {
    if (Assets::embedded()) QSKIP("les fichiers du programme passent avant le disque");
    _env->write("assets/sfx/a.wav", tone_bytes(SF_FORMAT_WAV | SF_FORMAT_PCM_16));
    _env->write("assets/sfx/b.WAV", tone_bytes(SF_FORMAT_WAV | SF_FORMAT_PCM_16));
    _env->write("assets/music/c.ogg", tone_bytes(SF_FORMAT_OGG | SF_FORMAT_VORBIS));
    _env->write("assets/music/d.mp3", tone_bytes(SF_FORMAT_WAV | SF_FORMAT_PCM_16));
    QCOMPARE(Assets::load_file("assets/sfx/a.wav").kind, Assets::Kind::Wav);
    QCOMPARE(Assets::load_file("assets/sfx/b.WAV").kind, Assets::Kind::Wav);
    const Assets::Loaded ogg = Assets::load_file("assets/music/c.ogg");
    QCOMPARE(ogg.kind, Assets::Kind::Ogg);
    QVERIFY(!ogg.bytes.isEmpty());  // kept encoded: music is decoded as it plays
    QVERIFY(!Assets::load_file("assets/music/d.mp3"));
  }

  void a_font_is_made_from_the_bytes() {
    const QString font = QCoreApplication::applicationDirPath() + "/fonts/Lexend-Regular.ttf";
    if (!QFileInfo::exists(font)) QSKIP("police absente (tools/setup l'installe)");
    const Assets::Loaded loaded = Assets::load_file(font);
    QCOMPARE(loaded.kind, Assets::Kind::Font);
    QVERIFY(loaded.font_id >= 0);
    QVERIFY(!loaded.families.isEmpty());
  }

  void missing_and_unreadable_files_give_nothing_and_say_why() {
    QVERIFY(!Assets::load_file("assets/sfx/absent.wav"));
    QVERIFY(_env->logged("Fichier introuvable : " + _env->path("assets/sfx/absent.wav")));
    _env->write("assets/sfx/broken.wav", "RIFF\x10\0\0\0garbage bytes");
    QVERIFY(!Assets::load_file("assets/sfx/broken.wav"));
    QVERIFY(_env->logged("Son illisible : assets/sfx/broken.wav"));
    _env->write("fonts/broken.ttf", "not a font");
    QVERIFY(!Assets::load_file("fonts/broken.ttf"));
    QVERIFY(_env->logged("Police illisible : fonts/broken.ttf"));
  }

  void embedded_sounds_come_from_the_program() {
    if (!Assets::embedded()) QSKIP("programme compilé sans KVZ_EMBED_ASSETS");
    // The temporary folder is empty: the sound can only come from the resources.
    const Assets::Loaded loaded = Assets::load_file("assets/sfx/click.wav");
    QCOMPARE(loaded.kind, Assets::Kind::Wav);
    QVERIFY(_env->log().filter("KVZ_EMBED_ASSETS").isEmpty());
  }
};

QTEST_MAIN(TestAudioAssets)
#include "test_audio_assets.moc"
