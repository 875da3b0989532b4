#pragma once
// Reading fonts and text sizes. The regular font of each family is loaded once
// from the fonts folder beside the program; the bold form is Qt's synthetic
// bold of it (there are no bold files). Sizes are nominal and go through fs().
#include <QFont>
#include <QList>
#include <QString>
#include <QStringList>

namespace UI {

struct FontInfo {
  QString key;   // "lexend"
  QString nom;   // display name shown in the options
  QString file;  // path relative to the program folder
};
// In the order the options list them.
const QList<FontInfo>& FONTS();
bool is_font_key(const QString& key);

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
