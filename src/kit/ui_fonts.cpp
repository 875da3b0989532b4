/*
 * Turns a family key and a nominal size into a QFont. A family's file is read when first asked for
 * and its family name kept in one map, failures included; finished fonts without a size sit in a
 * second map, by weight and family. font_px sets the pixels on its own copy, so a new text scale
 * needs no cache clearing. font_family in ui_state calls back into resolved_font_key here, so
 * asking for a font can first load several files.
 */
#include "kit/ui_fonts.h"

#include <QCoreApplication>
#include <QFile>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QHash>
#include <cmath>

#include "core/log.h"
#include "core/paths.h"
#include "kit/ui_state.h"

namespace UI {

namespace {
QString g_folder;
QHash<QString, QFont> g_cache;
// Application-font ids survive a cache clear: a file is added to the font
// database only once per run.
QHash<QString, QString> g_loaded_family;

const FontInfo* info_of(const QString& key) {
  for (const FontInfo& f : FONTS())
    if (f.key == key) return &f;
  return nullptr;
}

// Family name of the key's file, or empty when it cannot be loaded.
QString load_family(const QString& key) {
  // A failed load is stored as an empty name, hence contains() and not a test for emptiness: a
  // missing file is not opened again until set_font_folder empties the map.
  if (g_loaded_family.contains(key)) return g_loaded_family.value(key);
  QString family;
  if (const FontInfo* f = info_of(key)) {
    // Only the last part of the path is kept, because font_folder already names the fonts folder:
    // "fonts/Lexend-Regular.ttf" gives folder + "/Lexend-Regular.ttf".
    QString path = font_folder() + "/" + QString(f->file).section('/', -1);
    if (!QFile::exists(path) && !f->system_file.isEmpty() && QFile::exists(f->system_file)) path = f->system_file;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
      Log::error_once("font:" + path, QStringLiteral("Fichier introuvable : ") + path);
    } else {
      const int id = QFontDatabase::addApplicationFontFromData(file.readAll());
      const QStringList families = id >= 0 ? QFontDatabase::applicationFontFamilies(id) : QStringList();
      if (families.isEmpty())
        Log::error_once("font:" + path, QStringLiteral("Police illisible : ") + path);
      else
        family = families.first();
    }
  }
  g_loaded_family.insert(key, family);
  return family;
}

QFont regular_font(const QString& key) {
  const QString family = load_family(key);
  if (family.isEmpty()) return QGuiApplication::font();
  QFont f(family);
  // Grayscale anti-aliasing and light hinting; FreeType then positions
  // glyphs at sub-pixel offsets by itself.
  f.setStyleStrategy(QFont::StyleStrategy(QFont::PreferAntialias | QFont::NoSubpixelAntialias));
  f.setHintingPreference(QFont::PreferVerticalHinting);
  return f;
}
}  // namespace

const QList<FontInfo>& FONTS() {
  static const QList<FontInfo> table{
      {"lexend", "Lexend", "fonts/Lexend-Regular.ttf"},
      {"atkinson", "Atkinson Hyperlegible", "fonts/AtkinsonHyperlegible-Regular.ttf"},
      {"opendyslexic", "OpenDyslexic", "fonts/OpenDyslexic-Regular.otf",
       "/usr/share/fonts/opentype/opendyslexic/OpenDyslexic-Regular.otf"},
  };
  return table;
}

bool is_font_key(const QString& key) { return info_of(key) != nullptr; }

bool font_available(const QString& key) { return info_of(key) && !load_family(key).isEmpty(); }

QStringList available_font_keys() {
  QStringList keys;
  for (const FontInfo& f : FONTS())
    if (font_available(f.key)) keys << f.key;
  return keys;
}

QString resolved_font_key(const QString& key) {
  // The font database needs a running QGuiApplication; before there is one, the key comes back
  // untested and nothing is stored as failed.
  if (!qGuiApp || font_available(key)) return key;
  const QStringList present = available_font_keys();
  return present.isEmpty() ? key : present.first();
}

const QStringList& TEXT_SCALE_NAMES() {
  static const QStringList names{"Normal", "Grand", "Très grand"};
  return names;
}

int fs(double size) {
  double px = size * text_scale();
  // At scale 1.15, size 20 gives 23, then 20.7 with this factor, and rounds to 21.
  if (font_family() == QLatin1String("opendyslexic")) px *= 0.9;
  return std::max(10, int(std::round(px)));  // std::round: halves away from zero
}

QFont font(bool bold) {
  // font_family gives the resolved key, so the entry is filed under the family drawn, not the one
  // chosen.
  const QString key = (bold ? "bold:" : "base:") + font_family();
  auto it = g_cache.find(key);
  if (it != g_cache.end()) return *it;
  QFont f = regular_font(font_family());
  if (bold) f.setWeight(QFont::Bold);  // synthetic bold of the regular file
  g_cache.insert(key, f);
  return f;
}

QFont font_px(double size, bool bold) {
  QFont f = font(bold);
  f.setPixelSize(fs(size));
  return f;
}

void clear_cache() { g_cache.clear(); }

void set_font_folder(const QString& folder) {
  g_folder = folder;
  g_cache.clear();
  // Names and failures belong to the old folder, so they go too; clear_cache alone keeps them.
  g_loaded_family.clear();
}

QString font_folder() { return g_folder.isEmpty() ? Paths::resource_folder("fonts") : g_folder; }

}  // namespace UI
