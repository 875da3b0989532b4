#pragma once
// Loads a sound or font file by its path relative to the program ("assets/
// sfx/pop.wav", "fonts/Lexend-Regular.ttf"): from the Qt resources compiled
// into the program when it was built with KVZ_EMBED_ASSETS, else from the
// folder beside the executable.
#include <QByteArray>
#include <QString>
#include <QStringList>

namespace Assets {

enum class Kind { None, Font, Wav, Ogg };

struct Loaded {
  Kind kind = Kind::None;
  QString path;      // as asked
  QByteArray bytes;  // the file's bytes; sounds stay encoded until played
  int font_id = -1;  // fonts: the application font made from the bytes
  QStringList families;
  explicit operator bool() const { return kind != Kind::None; }
};

// The sound or font of a file, or Kind::None ("Fichier introuvable : …" in the
// error log when it does not exist; unreadable files are logged too).
Loaded load_file(const QString& path);

// Where relative paths are read from disk: beside the executable unless set (tests).
void set_folder(const QString& folder);
QString folder();
// Whether the program carries its assets as resources.
bool embedded();

}  // namespace Assets
