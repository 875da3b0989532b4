#include "kit/typography.h"

#include <QFontMetricsF>

#include "kit/ui_fonts.h"
#include "kit/ui_state.h"

namespace UI {

namespace {
constexpr QChar NBSP(0x00A0);
constexpr QChar NARROW_NBSP(0x202F);
constexpr QChar THIN(0x2009);
constexpr QChar JOINER(0x2060);  // a word joiner: no break on either side, no width

bool is_plain_space(QChar c) { return c == QLatin1Char(' ') || c == QChar(0x2009); }
bool is_digit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

// A space glyph the font lacks is drawn from another font, often far
// narrower (OpenDyslexic has no U+202F): only the font's own spaces are used,
// and a no-break space drawn wider than the plain space (OpenDyslexic's is
// twice as wide) is replaced by the plain space between word joiners.
FrenchSpaces spaces_of(const QFont& font) {
  const QFontMetricsF fm(font);
  const double space = fm.horizontalAdvance(QLatin1Char(' '));
  const QString joined_space = QString(JOINER) + QLatin1Char(' ') + JOINER;
  FrenchSpaces s;
  s.wide = fm.inFont(NBSP) && fm.horizontalAdvance(NBSP) <= space + 0.5 ? QString(NBSP) : joined_space;
  if (fm.inFont(NARROW_NBSP))
    s.narrow = QString(NARROW_NBSP);
  else if (fm.inFont(THIN))
    s.narrow = QString(JOINER) + THIN + JOINER;
  else
    s.narrow = s.wide;
  return s;
}

const FrenchSpaces& current_spaces() {
  static QString family;
  static FrenchSpaces spaces;
  const QString now = font_family();
  if (spaces.wide.isEmpty() || now != family) {
    family = now;
    spaces = spaces_of(font_px(20));
  }
  return spaces;
}

// A plain space between two groups of digits where the right one is exactly
// three digits long and the left one at most three (or itself a group):
// "1 000 000", "12 500", not "le 5 et 12" nor "3 1000".
bool is_group_space(const QString& text, qsizetype i) {
  if (text.at(i) != QLatin1Char(' ') || i == 0 || !is_digit(text.at(i - 1))) return false;
  qsizetype left = i;
  while (left > 0 && is_digit(text.at(left - 1))) --left;
  if (i - left > 3) return false;
  qsizetype right = i + 1;
  while (right < text.size() && is_digit(text.at(right))) ++right;
  if (right - (i + 1) != 3) return false;
  // Digits after a decimal comma ("4,5 000") are no group.
  return left == 0 || (text.at(left - 1) != QLatin1Char(',') && text.at(left - 1) != QLatin1Char('.'));
}

// The battery's name never breaks at its hyphen: no font here has the
// no-break hyphen, so a word joiner holds the hyphen to what follows.
const QString NAME = QStringLiteral("K-VZ");
const QString NAME_HELD = QStringLiteral("K-\u2060VZ");

// A plain space between a number and its unit ("90 s", "12 mois", "+20 XP", "50 %").
bool is_unit_space(const QString& text, qsizetype i) {
  if (text.at(i) != QLatin1Char(' ') || i == 0 || !is_digit(text.at(i - 1))) return false;
  static const QStringList units = {"s", "min", "h", "j", "mois", "ans", "an", "XP", "%", "€", "px"};
  for (const QString& u : units) {
    if (text.mid(i + 1, u.size()) != u) continue;
    const qsizetype after = i + 1 + u.size();
    if (after >= text.size() || !text.at(after).isLetterOrNumber()) return true;
  }
  return false;
}

bool needs_pass(const QString& text) {
  if (text.contains(NAME)) return true;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text.at(i);
    if (c == QLatin1Char(':') || c == QLatin1Char(';') || c == QLatin1Char('!') || c == QLatin1Char('?') ||
        c == QChar(0x00AB) || c == QChar(0x00BB) || c == NBSP || c == NARROW_NBSP)
      return true;
    if (c == QLatin1Char(' ') && (is_group_space(text, i) || is_unit_space(text, i))) return true;
  }
  return false;
}
}  // namespace

FrenchSpaces french_spaces() { return current_spaces(); }

QString french_typography(const QString& text) {
  // Most texts hold none of these signs: nothing to copy.
  if (!needs_pass(text)) return text;
  const FrenchSpaces& s = current_spaces();
  const QString& wide = s.wide;
  const QString& narrow = s.narrow;
  QString out;
  out.reserve(text.size() + 8);
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text.at(i);
    if (c == QChar(0x00AB)) {  // «: a no-break space after it, in place of any spaces
      out += c;
      while (i + 1 < text.size() &&
             (is_plain_space(text.at(i + 1)) || text.at(i + 1) == NBSP || text.at(i + 1) == NARROW_NBSP))
        ++i;
      out += wide;
      continue;
    }
    if (c == QChar(0x00BB) || c == QLatin1Char(':') || c == QLatin1Char(';') || c == QLatin1Char('!') ||
        c == QLatin1Char('?')) {
      // The spaces before the sign become one no-break space; a sign with no
      // space before it (a time 10:30, "?!" or a lone "?") stays as it is,
      // except », which always gets its space.
      if (out.endsWith(wide) && c == QChar(0x00BB)) {
        out += c;
        continue;
      }
      qsizetype spaces = 0;
      while (spaces < out.size()) {
        const QChar b = out.at(out.size() - 1 - spaces);
        if (!is_plain_space(b) && b != NBSP && b != NARROW_NBSP) break;
        ++spaces;
      }
      const bool after_text = spaces < out.size();
      if ((spaces > 0 && after_text) || (c == QChar(0x00BB) && after_text)) {
        out.chop(spaces);
        out += (c == QLatin1Char(':') || c == QChar(0x00BB)) ? wide : narrow;
      }
      out += c;
      continue;
    }
    // A no-break space written in the text itself becomes the font's own.
    if (c == NBSP) {
      out += wide;
      continue;
    }
    if (c == NARROW_NBSP || (c == QLatin1Char(' ') && is_group_space(text, i))) {
      out += narrow;
      continue;
    }
    if (c == QLatin1Char(' ') && is_unit_space(text, i)) {
      out += text.at(i + 1) == QLatin1Char('%') ? narrow : wide;
      continue;
    }
    out += c;
  }
  if (out.contains(NAME)) out.replace(NAME, NAME_HELD);
  return out;
}

}  // namespace UI
