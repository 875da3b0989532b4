#pragma once
// Reading fonts and text sizes. The regular font of each family is loaded once
// from the fonts folder beside the program (or, for a font that Debian
// packages, from where its package puts it); the bold form is Qt's synthetic
// bold of it (there are no bold files). A family whose file is missing is
// left out of the options, and the first family present stands in for it.
// Sizes are nominal and go through fs().
#include <QFont>
#include <QList>
#include <QString>
#include <QStringList>

namespace UI {

struct FontInfo {
  QString key;   // "lexend"
  QString nom;   // display name shown in the options
  QString file;  // path relative to the program folder
  // Where the system's own package installs it, tried when the fonts folder
  // has no copy (an installed game takes OpenDyslexic from fonts-opendyslexic).
  QString system_file{};
};
// In the order the options list them.
const QList<FontInfo>& FONTS();
bool is_font_key(const QString& key);
// True when the family's file can be loaded (loads it once).
bool font_available(const QString& key);
// The keys of FONTS() whose file can be loaded, in the same order.
QStringList available_font_keys();
// The family drawn for a chosen key: the key itself when its file loads, else
// the first family that does, else the key (the system font is drawn then).
QString resolved_font_key(const QString& key);

inline constexpr double TEXT_SCALES[] = {1.0, 1.15, 1.3};
const QStringList& TEXT_SCALE_NAMES();

// Pixel size for a nominal size: size x text_scale (x 0.9 for "opendyslexic"),
// rounded half away from zero, never below 10.
int fs(double size);

// The regular (or bold) font of the current family, without a size set;
// the system font when the family's file cannot be loaded.
QFont font(bool bold = false);
// The same with the pixel size fs(size). The size is nominal: pass 18, not
// fs(18), or the text scale is applied twice.
QFont font_px(double size, bool bold = false);
// Forgets the cached fonts (after a change of family).
void clear_cache();

// Folder that holds the font files; default: "fonts" beside the executable.
void set_font_folder(const QString& folder);
QString font_folder();

}  // namespace UI
