#pragma once
// What the program expects of its content: the names it knows (icons, types,
// games, illustration scenes), the reference age tables it holds, and the small
// text rules it applies (slide citations, origins, hidden age cells).
#include <QList>
#include <QPair>
#include <QSet>
#include <QString>
#include <QStringList>

namespace Rules {

// Chapter file names in course order; entry N (from 1) is chapitres/<name>.json.
extern const QStringList CHAPTER_FILES;
// The id the program's own tables use for chapter N, or "" when it is free.
QString fixed_id(int n);

extern const QSet<QString> ICONS;
extern const QSet<QString> VISUAL_TYPES, TOKEN_KINDS, TOKEN_COLORS, MOTIFS;
extern const QSet<QString> COUNT_SCENARIOS, NOMBRE24_MODES, MANIP_SCENARIOS, STICK_LAYOUTS;
extern const QSet<QString> SECTION_KINDS;
// Chapters whose topic suits an illustrated question.
extern const QSet<QString> ILLUSTRATED_CHAPTERS;

bool is_color(const QString& text);
// "kind[:color[:motif]]" with known names; the message says what is wrong.
bool token_ok(const QString& token, QString* why);

// The slide numbers and ranges a source cites ("Diapo 40", "Diapos 116 et 118",
// "Diapo 40-45"); empty when it cites none.
QList<QPair<int, int>> cited_slides(const QString& source);
bool source_has_slide(const QString& source, int n);
// "Support", "Oral", "Complément", in order of first appearance.
QStringList origins(const QString& source);
// Would memo mode hide this table cell?
bool is_memo_text(const QString& cell);
// Does a table cell read as an age or a school level (whatever its form)?
bool looks_like_age(const QString& cell);
// Lower bound in months of a timeline band: "< N" → 0, "N-M" → N, "> N" and
// "N et plus" → N, "N" → N; −1 when the text is none of these.
int band_start(const QString& band);

struct ProfileRow {
  QString name;
  QString chapter;
  QList<QPair<QString, int>> levels;  // level text, starting age in months
};
const QList<ProfileRow>& profile_rows();

// The timeline workshops that the age drill reads, at fixed positions.
struct FriseSlot {
  QString chapter;
  int index;
  QString test;
  QString source;
  QString type;  // "frise" or "frise_scol"
  int row;       // index in profile_rows(), −1 for the school-level set
};
const QList<FriseSlot>& frise_slots();
// The school-level set of transcoding: bands and items are fixed.
extern const QStringList TRANSCODING_BANDS;
extern const QStringList TRANSCODING_ITEMS;

}  // namespace Rules
