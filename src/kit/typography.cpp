#include "kit/typography.h"

#include "kit/ui_state.h"

namespace UI {

namespace {
constexpr QChar NBSP(0x00A0);
constexpr QChar NARROW_NBSP(0x202F);

bool is_plain_space(QChar c) { return c == QLatin1Char(' ') || c == QChar(0x2009); }

// OpenDyslexic draws its no-break space twice as wide as its space, so
// "mot :" and "« mot »" would look as if they held two spaces: with that
// font the narrow no-break space takes its place.
QChar wide_no_break_space() { return font_family() == QLatin1String("opendyslexic") ? NARROW_NBSP : NBSP; }
}  // namespace

QString french_typography(const QString& text) {
  // Most texts hold none of these signs: nothing to copy.
  bool any = false;
  for (QChar c : text)
    if (c == QLatin1Char(':') || c == QLatin1Char(';') || c == QLatin1Char('!') || c == QLatin1Char('?') ||
        c == QChar(0x00AB) || c == QChar(0x00BB)) {
      any = true;
      break;
    }
  if (!any) return text;
  QString out;
  out.reserve(text.size() + 4);
  const QChar wide = wide_no_break_space();
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text.at(i);
    if (c == QChar(0x00AB)) {  // «: a no-break space after it, in place of any spaces
      out += c;
      while (i + 1 < text.size() && is_plain_space(text.at(i + 1))) ++i;
      out += wide;
      continue;
    }
    if (c == QChar(0x00BB) || c == QLatin1Char(':') || c == QLatin1Char(';') || c == QLatin1Char('!') ||
        c == QLatin1Char('?')) {
      // The spaces before the sign become one no-break space; a sign with no
      // space before it (a time 10:30, "?!" or a lone "?") stays as it is,
      // except », which always gets its space.
      qsizetype spaces = 0;
      while (spaces < out.size() && is_plain_space(out.at(out.size() - 1 - spaces))) ++spaces;
      const bool after_text = spaces < out.size();
      if ((spaces > 0 && after_text) || (c == QChar(0x00BB) && after_text && out.back() != wide)) {
        out.chop(spaces);
        out += (c == QLatin1Char(':') || c == QChar(0x00BB)) ? wide : NARROW_NBSP;
      }
      out += c;
      continue;
    }
    out += c;
  }
  return out;
}

}  // namespace UI
