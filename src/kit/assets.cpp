/*
 * Finds the bytes of a sound or font, then checks and labels them by extension. load_file() tries
 * the Qt resource first and the disk second, and both routes end in make(), which decides whether
 * the result counts as loaded. Fonts are registered with Qt on the way, while sounds are only
 * checked for being readable and keep their encoded bytes. g_folder, when set, moves the disk
 * lookups but not the resource ones.
 */
#include "kit/assets.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGuiApplication>

#include "core/log.h"
#include "core/paths.h"
#include "kit/audio_decode.h"

namespace Assets {
namespace {

QString g_folder;

// Empty for an absolute path, which sends load_file() straight to the disk. A relative one is
// cleaned first: "assets/../fonts/a.ttf" becomes ":/fonts/a.ttf".
QString resource_path(const QString& path) {
  return QDir::isAbsolutePath(path) ? QString() : QStringLiteral(":/") + QDir::cleanPath(path);
}

QString disk_path(const QString& path) {
  if (QDir::isAbsolutePath(path)) return path;
  return QDir(folder()).filePath(path);
}

bool read(const QString& path, QByteArray& bytes) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return false;
  bytes = file.readAll();
  return true;
}

Loaded make(const QString& path, QByteArray bytes) {
  Loaded out;
  out.path = path;
  const QString ext = QFileInfo(path).suffix().toLower();
  if (ext == "ttf" || ext == "otf") {
    // Qt's font database needs a QGuiApplication; without one font_id stays -1 and the font is
    // refused below.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
      out.font_id = QFontDatabase::addApplicationFontFromData(bytes);
    if (out.font_id < 0) {
      Log::error(QStringLiteral("Police illisible : %1").arg(path));
      return {};
    }
    out.families = QFontDatabase::applicationFontFamilies(out.font_id);
    out.kind = Kind::Font;
  } else if (ext == "wav" || ext == "ogg") {
    if (!AudioDecode::readable(bytes)) {
      Log::error(QStringLiteral("Son illisible : %1").arg(path));
      return {};
    }
    out.kind = ext == "wav" ? Kind::Wav : Kind::Ogg;
  } else {
    // Any other extension gives an empty result, with no line in the log.
    return {};
  }
  out.bytes = std::move(bytes);
  return out;
}

}  // namespace

void set_folder(const QString& folder) { g_folder = folder; }

QString folder() {
  if (!g_folder.isEmpty()) return g_folder;
  // The folder that holds assets/ (beside the program, or installed under share/).
  return QFileInfo(Paths::resource_folder("assets")).path();
}

bool embedded() { return QFileInfo::exists(QStringLiteral(":/assets")); }

Loaded load_file(const QString& path) {
  QByteArray bytes;
  const QString resource = resource_path(path);
  if (!resource.isEmpty() && QFileInfo::exists(resource) && read(resource, bytes)) {
    Loaded loaded = make(path, std::move(bytes));
    // An embedded copy that make() refuses does not end the search: the file on disk is tried
    // next.
    if (loaded) return loaded;
  }
  const QString file = disk_path(path);
  // A folder of that name counts as not found too.
  if (!QFileInfo(file).isFile()) {
    Log::error(QStringLiteral("Fichier introuvable : %1").arg(file));
    return {};
  }
  if (!read(file, bytes)) {
    Log::error(QStringLiteral("Fichier illisible : %1").arg(file));
    return {};
  }
  Log::developer_once(QStringLiteral("assets-not-embedded"),
                      QStringLiteral("Les sons et les polices ne sont pas intégrés au programme : ils sont lus "
                                     "directement dans leurs fichiers source. Pour les intégrer une fois pour toutes, "
                                     "configure la compilation avec cmake -DKVZ_EMBED_ASSETS=ON puis recompile."));
  return make(path, std::move(bytes));
}

}  // namespace Assets
