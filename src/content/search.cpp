/*
 * Answers a typed query from an index of the course that is folded once and kept in one static
 * object. index() rebuilds it when the loaded chapters or glossary differ from those it was built
 * from, then gathers the terms used for suggestions. search() folds the query, tries it as a slide
 * request, and otherwise keeps the entries that hold all its words. Matching runs on folded text,
 * and the origin map leads back to the text as written for excerpts and highlights. suggestion()
 * compares the query with the gathered terms by edit distance and runs search() on its proposal
 * before returning it.
 */
#include "search.h"

#include <QHash>
#include <QJsonArray>
#include <QRegularExpression>
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "core/json.h"
#include "data.h"

namespace Data {

namespace {
// The folded form of one character (already lower case), or a null QChar
// when it stays as it is; "œ" is the one that grows.
QLatin1StringView folded_char(QChar c) {
  switch (c.unicode()) {
    case u'é':
    case u'è':
    case u'ê':
    case u'ë':
      return QLatin1StringView("e");
    case u'à':
    case u'â':
      return QLatin1StringView("a");
    case u'î':
    case u'ï':
      return QLatin1StringView("i");
    case u'ô':
      return QLatin1StringView("o");
    case u'ù':
    case u'û':
      return QLatin1StringView("u");
    case u'ç':
      return QLatin1StringView("c");
    case u'œ':
      return QLatin1StringView("oe");
    case u'’':
      return QLatin1StringView("'");
    default:
      return {};
  }
}

// Positions that would split a surrogate pair move to the pair's start (or end).
int whole_char_start(const QString& text, int i) {
  // A low surrogate at i means that i falls inside a pair. The bounds let 0 and text.size()
  // through unchanged, so an end position is never read as a character.
  return (i > 0 && i < text.size() && text[i].isLowSurrogate()) ? i - 1 : i;
}
int whole_char_end(const QString& text, int i) {
  return (i > 0 && i < text.size() && text[i].isLowSurrogate()) ? i + 1 : i;
}

// One source's cited slides, as (low, high) pairs.
using Ranges = QVector<QPair<int, int>>;
// Works in two passes: `cite` takes the run of numbers after each "diapo", then `number` splits
// that run into single slides and spans. "Diapos 116 et 118" gives (116, 116) and (118, 118),
// while "diapo 40 à 45" gives (40, 45).
Ranges cited_ranges(const QString& source) {
  static const QRegularExpression cite(QStringLiteral("diapos?\\s*([\\d\\s,–\\-]+(?:(?:à|et)\\s*\\d+)*)"),
                                       QRegularExpression::CaseInsensitiveOption);
  static const QRegularExpression number(QStringLiteral("(\\d+)(?:\\s*(?:-|–|à)\\s*(\\d+))?"));
  Ranges ranges;
  if (!source.contains(QLatin1StringView("diapo"), Qt::CaseInsensitive)) return ranges;
  for (auto m = cite.globalMatch(source); m.hasNext();) {
    const QString run = m.next().captured(1);
    for (auto n = number.globalMatch(run); n.hasNext();) {
      const QRegularExpressionMatch hit = n.next();
      bool ok_a = false, ok_b = false;
      // Numbers too long for an int are no slide number.
      const int a = hit.captured(1).toInt(&ok_a);
      const int b = hit.captured(2).isEmpty() ? a : hit.captured(2).toInt(&ok_b);
      if (!ok_a || (!hit.captured(2).isEmpty() && !ok_b)) continue;
      // A span written backwards, such as "45-40", is stored as (40, 45), the order cites() needs.
      ranges.append({std::min(a, b), std::max(a, b)});
    }
  }
  return ranges;
}

// Both ends of a span count, and one common slide is enough. No ranges or no slides gives false.
bool cites(const Ranges& ranges, const QList<int>& slides) {
  for (const auto& [lo, hi] : ranges)
    for (int n : slides)
      if (n >= lo && n <= hi) return true;
  return false;
}

// The course folded once: what each hit searches, and what its excerpt is cut from.
struct SectionEntry {
  // The position in the chapter's "fiche" array, handed to a hit as the section to open.
  int index;
  QString title, source, flat;
  QString haystack;  // folded title, flat text and source
  Folded flat_folded;
  Ranges slides;
};
struct CardEntry {
  QString recto, verso, haystack;
};
struct QuestionEntry {
  QJsonObject record;
  QString text, explanation, source, haystack;
  Folded explanation_folded;
  Ranges slides;
};
struct SigleEntry {
  QString sigle, sens, chapter_id;
  QStringList sigle_words;  // "dsm-5" gives "dsm" and "5"
  QString sens_folded;      // meaning and family, as searched
  // Stays -1 when the chapter has no section with the title the glossary names.
  int section = -1;
};
struct ChapterEntry {
  QString id;
  QVector<SectionEntry> sections;
  QVector<CardEntry> cards;
  QVector<QuestionEntry> questions;
};

// A term of the course for suggestions: its folded key ("contre suggestion")
// and the form shown ("contre-suggestion").
struct Term {
  QString key, shown;
  int count = 0;
};

struct Index {
  QVector<QJsonObject> built_from;  // the chapters it was built from (shared, cheap to compare)
  QVector<QJsonObject> glossary_from;
  QVector<SigleEntry> sigles;
  QVector<ChapterEntry> chapters;
  QString all_text;  // every searched text, folded, for a word's quick check
  // Set by build_terms() so that the terms are gathered once per index.
  bool terms_built = false;
  QVector<Term> terms;
};

// The words of a text as written, hyphenated compounds whole ("contre-suggestion"),
// an elided article or pronoun dropped ("l'enfant" gives "enfant").
void collect_terms(const QString& text, QHash<QString, int>& at, QVector<Term>& terms) {
  // `at` maps a key to its place in `terms`, so forms that fold alike, such as "Enfant" and
  // "enfant", share one term and one count.
  const auto add = [&](const QString& shown) {
    const QString key = fold_words(shown).text;
    // Words whose key is under 4 characters, such as "des", never become a term to suggest.
    if (key.size() < 4) return;
    const auto it = at.constFind(key);
    if (it == at.constEnd()) {
      at.insert(key, int(terms.size()));
      terms.append({key, shown, 1});
      return;
    }
    Term& t = terms[it.value()];
    ++t.count;
    // The lower-case form reads best in "Tu voulais dire" ("contre-suggestion", not "Contre-suggestion").
    if (t.shown != t.shown.toLower() && shown == shown.toLower()) t.shown = shown;
  };
  const auto word_char = [](QChar c) { return c.isLetterOrNumber(); };
  const auto joiner = [](QChar c) { return c == u'-' || c == u'\'' || c == u'’'; };
  const qsizetype n = text.size();
  for (qsizetype i = 0; i < n;) {
    if (!word_char(text[i])) {
      ++i;
      continue;
    }
    qsizetype start = i, end = i;
    QList<qsizetype> hyphens;
    // A joiner belongs to the token only between two word characters, so a trailing hyphen or a
    // closing quote ends it.
    while (end < n) {
      if (word_char(text[end])) {
        ++end;
      } else if (joiner(text[end]) && end + 1 < n && word_char(text[end + 1])) {
        // An elided "l'", "d'", "qu'" before the word is left out.
        if (text[end] != u'-' &&
            end - start <= 2 + (text.mid(start, 2).compare(QLatin1String("qu"), Qt::CaseInsensitive) == 0)) {
          // Up to 2 letters before the apostrophe count as elided, or 3 when they begin with "qu".
          // "l'enfant" restarts at "enfant", while "aujourd'hui", with 7 letters before it, stays
          // whole.
          start = end + 1;
          hyphens.clear();
        } else if (text[end] == u'-') {
          hyphens.append(end);
        }
        ++end;
      } else {
        break;
      }
    }
    const QString token = text.mid(start, end - start);
    add(token);
    // The parts of a compound become terms too: "contre-suggestion" also adds "contre" and
    // "suggestion".
    qsizetype from = start;
    for (qsizetype h : hyphens) {
      add(text.mid(from, h - from));
      from = h + 1;
    }
    // Adds the part after the last hyphen. Without a hyphen that part is the token itself, already
    // added above, and it would be counted twice.
    if (!hyphens.isEmpty()) add(text.mid(from, end - from));
    i = end;
  }
}

void build_terms(Index& idx) {
  if (idx.terms_built) return;
  idx.terms_built = true;
  // Shared by all the calls below, so a term's count runs over the glossary, sections, cards and
  // questions together.
  QHash<QString, int> at;
  for (const SigleEntry& e : idx.sigles) collect_terms(e.sens, at, idx.terms);
  for (const ChapterEntry& c : idx.chapters) {
    for (const SectionEntry& s : c.sections) collect_terms(s.title + ' ' + s.flat, at, idx.terms);
    for (const CardEntry& card : c.cards) collect_terms(card.recto + ' ' + card.verso, at, idx.terms);
    for (const QuestionEntry& q : c.questions) collect_terms(q.text + ' ' + q.explanation, at, idx.terms);
  }
}

// Compares titles exactly as written and returns the first match. An empty title matches nothing,
// so a glossary entry without a "rubrique" does not land on an untitled section.
int section_titled(const QJsonObject& chapter, const QString& title) {
  const QJsonArray fiche = chapter.value("fiche").toArray();
  for (int i = 0; i < fiche.size(); ++i)
    if (!title.isEmpty() && Json::to_text(fiche[i].toObject().value("titre")) == title) return i;
  return -1;
}

const Index& index() {
  // Every call returns this same object, refilled in place when the data has changed, so a Term
  // pointer or an entry reference must not be kept across a reload.
  static Index idx;
  const QVector<QJsonObject>& now = chapters();
  const QVector<QJsonObject>& now_glossary = glossary();
  if (!idx.chapters.isEmpty() && idx.built_from == now && idx.glossary_from == now_glossary) return idx;
  // Starting from a fresh Index drops the old entries and resets terms_built; otherwise
  // build_terms() would return at once and keep stale terms.
  idx = Index();
  idx.built_from = now;
  idx.glossary_from = now_glossary;
  QStringList all;
  for (const QJsonObject& g : now_glossary) {
    SigleEntry e;
    e.sigle = Json::to_text(g.value("sigle"));
    e.sens = Json::to_text(g.value("sens"));
    e.chapter_id = Json::to_text(g.value("chap"));
    e.sigle_words = query_words(e.sigle);
    e.sens_folded = fold_words(e.sens + ' ' + Json::to_text(g.value("famille"))).text;
    e.section = section_titled(chapter(e.chapter_id), Json::to_text(g.value("rubrique")));
    // Each kind of entry adds the text it is matched against, so suggestion() can tell with one
    // lookup whether a word occurs in the course.
    all << e.sigle_words.join(' ') + ' ' + e.sens_folded;
    idx.sigles.append(e);
  }
  for (const QJsonObject& chapter : now) {
    ChapterEntry entry;
    entry.id = Json::to_text(chapter.value("id"));
    const QJsonArray fiche = chapter.value("fiche").toArray();
    for (int i = 0; i < fiche.size(); ++i) {
      const QJsonObject section = fiche[i].toObject();
      SectionEntry s;
      s.index = i;
      s.title = Json::to_text(section.value("titre"));
      s.source = Json::to_text(section.value("source"));
      s.flat = flatten(section);
      s.haystack = fold_words(s.title + ' ' + s.flat + ' ' + s.source).text;
      // Folded apart from the haystack, which starts with the title: the excerpt needs positions
      // that map back into `flat` alone.
      s.flat_folded = fold_words(s.flat);
      all << s.haystack;
      // Parsed here so that a slide query compares only numbers and runs no expression over the
      // sources.
      s.slides = cited_ranges(s.source);
      entry.sections.append(s);
    }
    for (const QJsonValue& v : chapter.value("cartes").toArray()) {
      const QJsonObject card = v.toObject();
      CardEntry c{Json::to_text(card.value("recto")), Json::to_text(card.value("verso")), {}};
      c.haystack = fold_words(c.recto + ' ' + c.verso).text;
      all << c.haystack;
      entry.cards.append(c);
    }
    for (const QJsonValue& v : chapter.value("questions").toArray()) {
      QuestionEntry q;
      q.record = v.toObject();
      q.text = Json::to_text(q.record.value("q"));
      q.explanation = Json::to_text(q.record.value("e"));
      q.source = Json::to_text(q.record.value("s"));
      // The record's other fields stay out of the haystack, so a word found only in them gives no
      // hit.
      q.haystack = fold_words(q.text + ' ' + q.explanation + ' ' + q.source).text;
      q.explanation_folded = fold_words(q.explanation);
      all << q.haystack;
      q.slides = cited_ranges(q.source);
      entry.questions.append(q);
    }
    idx.chapters.append(entry);
  }
  // The newline keeps the end of one text and the start of the next from reading as one word or
  // number.
  idx.all_text = all.join('\n');
  // The terms for suggestions are gathered with the folding, once, so that no
  // keystroke pays for them.
  build_terms(idx);
  return idx;
}

bool all_digits(const QString& w) {
  // std::all_of is true on an empty range, hence the separate test for an empty word.
  return !w.isEmpty() && std::all_of(w.begin(), w.end(), [](QChar c) { return c.isDigit(); });
}

// Where the word occurs from `from` on, or -1. A number matches whole numbers
// only: "87" is not in "187", "0" not in "40".
qsizetype find_word(const QString& haystack, const QString& w, qsizetype from = 0) {
  const bool number = all_digits(w);
  // After a rejected number the scan resumes one character further. For "87" in "187 et 87", the
  // match at 1 follows a digit and is skipped, and the one at 7 is returned.
  for (qsizetype i = haystack.indexOf(w, from); i >= 0; i = haystack.indexOf(w, i + 1)) {
    // Other words match inside longer ones, so "enfant" also finds "enfants".
    if (!number) return i;
    const qsizetype end = i + w.size();
    if ((i == 0 || !haystack[i - 1].isDigit()) && (end >= haystack.size() || !haystack[end].isDigit())) return i;
  }
  return -1;
}

// An empty list of words holds everywhere, so callers must rule it out first, as search() does.
bool holds_all(const QString& haystack, const QStringList& words) {
  for (const QString& w : words)
    if (find_word(haystack, w) < 0) return false;
  return true;
}

// An abbreviation is found by its own letters, whole ("er" is ER, not every
// "erreur"), or by words of its meaning.
bool sigle_matches(const SigleEntry& e, const QStringList& words) {
  // Each word may match either way, but all must match. A word under 3 characters has to be one of
  // the abbreviation's own, while a longer one may be any part of the folded meaning or family.
  for (const QString& w : words)
    if (!e.sigle_words.contains(w) && (w.size() < 3 || !e.sens_folded.contains(w))) return false;
  return true;
}

// Edit distance with swaps of two neighbours (optimal string alignment);
// any value above `limit` comes back as limit + 1.
int distance(const QString& a, const QString& b, int limit) {
  const int n = int(a.size()), m = int(b.size());
  // Each extra character costs at least one edit, so the difference in length alone can exceed the
  // limit.
  if (std::abs(n - m) > limit) return limit + 1;
  // Three rows, reused from call to call: the suggestion compares thousands of terms.
  static thread_local std::vector<int> rows;
  rows.assign(3 * size_t(m + 1), 0);
  int* before = rows.data();
  int* prev = before + (m + 1);
  int* cur = prev + (m + 1);
  const QChar* pa = a.constData();
  const QChar* pb = b.constData();
  for (int j = 0; j <= m; ++j) prev[j] = j;
  for (int i = 1; i <= n; ++i) {
    cur[0] = i;
    int row_min = cur[0];
    for (int j = 1; j <= m; ++j) {
      const int cost = pa[i - 1] == pb[j - 1] ? 0 : 1;
      int d = std::min({prev[j] + 1, cur[j - 1] + 1, prev[j - 1] + cost});
      // A swap of neighbours costs 1 and builds on the row two steps back, which is why three rows
      // are kept. "enfnat" is then 1 away from "enfant", not 2.
      if (i > 1 && j > 1 && pa[i - 1] == pb[j - 2] && pa[i - 2] == pb[j - 1]) d = std::min(d, before[j - 2] + 1);
      cur[j] = d;
      row_min = std::min(row_min, d);
    }
    // No later row can fall below the minimum of this one, so the result is already known to
    // exceed the limit.
    if (row_min > limit) return limit + 1;
    // Rotates the rows: the current one becomes the previous one, and the oldest is reused for the
    // next pass.
    std::swap(before, prev);
    std::swap(prev, cur);
  }
  return prev[m];
}

// Typing slips allowed for a word of that length: none below 4 letters.
int slips_for(int length) { return length < 4 ? 0 : length < 6 ? 1 : length < 12 ? 2 : 3; }

// The nearest term to a folded key, or nullptr.
const Term* nearest(const Index& idx, const QString& key) {
  const int limit = slips_for(int(key.size()));
  if (limit == 0) return nullptr;
  const Term* best = nullptr;
  // One above the limit, so a term that is too far away can neither beat it nor tie with it while
  // `best` is null.
  int best_d = limit + 1;
  for (const Term& t : idx.terms) {
    if (std::abs(int(t.key.size()) - int(key.size())) > std::min(limit, best_d)) continue;
    // The bound is best_d itself, not one less, so that an equal distance comes back exact and the
    // more frequent term can win the tie.
    const int d = distance(key, t.key, std::min(limit, best_d));
    if (d < best_d || (d == best_d && best && t.count > best->count)) {
      best = &t;
      best_d = d;
    }
  }
  return best_d <= limit ? best : nullptr;
}
}  // namespace

// Works character by character: "cœur" becomes "coeur" with origins 0, 1, 1, 2, 3 and the closing
// 4. Both letters of "oe" point to the one "œ".
Folded fold(const QString& text) {
  Folded f;
  f.text.reserve(text.size() + 8);
  f.origin.reserve(text.size() + 9);
  for (int i = 0; i < text.size(); ++i) {
    const QChar lower = text[i].toLower();
    const QLatin1StringView replacement = folded_char(lower);
    if (replacement.isNull()) {
      f.text.append(lower);
      f.origin.append(i);
    } else {
      for (QChar c : replacement) {
        f.text.append(c);
        f.origin.append(i);
      }
    }
  }
  f.origin.append(text.size());
  return f;
}

QString norm(const QString& text) { return fold(text).text; }

Folded fold_words(const QString& text) {
  // fold() has already turned "’" into "'", so testing two characters is enough. Replacing one for
  // one leaves the origin map valid.
  Folded f = fold(text);
  for (QChar& c : f.text)
    if (c == u'-' || c == u'\'') c = u' ';
  return f;
}

QStringList query_words(const QString& text) {
  QStringList words;
  // Empty parts are skipped, so w.at(0) exists for each word.
  for (const QString& w : fold_words(text).text.split(' ', Qt::SkipEmptyParts))
    if ((w.size() > 1 || w.at(0).isDigit()) && !words.contains(w)) words << w;
  return words;
}

QList<QPair<int, int>> word_spans(const QString& text, const QStringList& words) {
  const Folded f = fold_words(text);
  QList<QPair<int, int>> spans;
  for (const QString& w : words)
    for (qsizetype i = w.isEmpty() ? -1 : find_word(f.text, w); i >= 0; i = find_word(f.text, w, i + w.size())) {
      const int from = whole_char_start(text, f.origin[i]);
      // The end is taken from the last matched character plus one, not from the origin of the
      // next. A match that stops on the "o" of a folded "œ" thus still covers the whole "œ".
      const int to = whole_char_end(text, f.origin[i + w.size() - 1] + 1);
      spans.append({from, to - from});
    }
  // Once sorted by start, a span can only overlap or touch the last merged one: (0, 6) and (3, 5)
  // become (0, 8).
  std::sort(spans.begin(), spans.end());
  QList<QPair<int, int>> merged;
  for (const auto& s : spans) {
    if (!merged.isEmpty() && s.first <= merged.last().first + merged.last().second)
      merged.last().second =
          std::max(merged.last().first + merged.last().second, s.first + s.second) - merged.last().first;
    else
      merged.append(s);
  }
  return merged;
}

QString flatten(const QJsonObject& section) {
  QStringList parts;
  // A missing or null body adds no part, so it leaves no stray space in the joined text.
  const QJsonValue body = section.value("contenu");
  if (body.isArray())
    for (const QJsonValue& item : body.toArray()) parts << Json::to_text(item);
  else if (!body.isUndefined() && !body.isNull())
    parts << Json::to_text(body);
  for (const QJsonValue& c : section.value("colonnes").toArray()) parts << Json::to_text(c);
  for (const QJsonValue& row : section.value("lignes").toArray())
    for (const QJsonValue& cell : row.toArray()) parts << Json::to_text(cell);
  return parts.join(' ');
}

QString excerpt(const QString& text, const QString& folded_query) { return excerpt(text, fold(text), folded_query); }

QString excerpt(const QString& text, const Folded& folded, const QString& folded_query) {
  // `folded` must come from this same `text`, and the query must be folded the same way, or the
  // positions would not correspond.
  const int i = folded_query.isEmpty() ? -1 : int(folded.text.indexOf(folded_query));
  if (i < 0) return text.left(whole_char_end(text, std::min<int>(160, text.size())));
  // The window is measured in folded characters: a hit at 100 of length 5 runs from 30 to 215,
  // clamped to the text.
  const int from_f = std::max(0, i - 70);
  const int to_f = std::min<int>(folded.text.size(), i + int(folded_query.size()) + 110);
  // Back to the text as written through the map: a folded "oe" is one "œ".
  const int from = whole_char_start(text, folded.origin[from_f]);
  const int to = to_f >= folded.text.size() ? int(text.size()) : whole_char_end(text, folded.origin[to_f]);
  QString cut = text.mid(from, to - from);
  if (from > 0) cut.prepend(QStringLiteral("…"));
  if (to < text.size()) cut.append(QStringLiteral("…"));
  return cut;
}

QString excerpt_words(const QString& text, const Folded& folded, const QStringList& words) {
  qsizetype first = -1;
  QString at_first;
  for (const QString& w : words) {
    const qsizetype i = w.isEmpty() ? -1 : find_word(folded.text, w);
    // The earliest hit wins, whatever the order of the words in the query.
    if (i >= 0 && (first < 0 || i < first)) {
      first = i;
      at_first = w;
    }
  }
  // The words may occur only in the title or source of the entry. The empty query then makes
  // excerpt() return the start of the text.
  if (first < 0) return excerpt(text, folded, QString());
  return excerpt(text, folded, folded.text.mid(first, at_first.size()));
}

// Parses the source at each call, unlike search(), which uses the ranges kept in the index.
bool source_has_slide(const QString& source, int n) { return cites(cited_ranges(source), {n}); }

QList<int> slide_query(const QString& q) {
  // Anchored at both ends, so "diapo 82 enfant" is searched by its words. The plain "a" stands for
  // an "à" that folding has already changed.
  static const QRegularExpression pattern(
      QStringLiteral("^diapo(?:sitive)?s?\\s*(\\d{1,4})(?:\\s*(?:-|–|à|a|et)\\s*(\\d{1,4}))?$"));
  const QRegularExpressionMatch m = pattern.match(q);
  if (!m.hasMatch()) return {};
  int a = m.captured(1).toInt();
  int b = m.captured(2).isEmpty() ? a : m.captured(2).toInt();
  if (b < a) std::swap(a, b);
  // Limits a span to 41 slides: "diapo 40-90" gives 40 to 80.
  b = std::min(b, a + 40);
  // Slide 0 is no slide request, so search() goes on to match the words.
  if (a <= 0) return {};
  // "et" names two separate slides: "diapos 116 et 118" leaves out 117.
  if (q.contains(QLatin1StringView(" et "))) return a == b ? QList<int>{a} : QList<int>{a, b};
  QList<int> slides;
  for (int n = a; n <= b; ++n) slides.append(n);
  return slides;
}

QString kind_name(HitKind kind) {
  switch (kind) {
    case HitKind::Fiche:
      return QStringLiteral("Fiche");
    case HitKind::Carte:
      return QStringLiteral("Carte");
    case HitKind::Question:
      return QStringLiteral("Question");
    case HitKind::Sigle:
      return QStringLiteral("Sigle");
  }
  // Reached only by a value outside the enumeration.
  return {};
}

QList<Hit> search(const QString& text) {
  const QString q = norm(text).trimmed();
  QList<Hit> hits;
  // The length is counted after folding, so a lone "œ" passes as "oe".
  if (q.size() < 2) return hits;
  const Index& idx = index();
  const QList<int> slides = slide_query(q);
  if (!slides.isEmpty()) {
    for (const ChapterEntry& c : idx.chapters)
      for (const SectionEntry& s : c.sections)
        if (cites(s.slides, slides)) hits.append({HitKind::Fiche, c.id, s.title, s.source, s.index, {}});
    for (const ChapterEntry& c : idx.chapters)
      for (const QuestionEntry& e : c.questions)
        if (cites(e.slides, slides)) hits.append({HitKind::Question, c.id, e.text, e.source, -1, e.record});
    // A slide request ends here even without a hit and never falls back to the words.
    return hits;
  }
  const QStringList words = query_words(q);
  // A query such as "l'" has 2 characters but no word left. Without this return, holds_all() would
  // accept every entry.
  if (words.isEmpty()) return hits;
  for (const SigleEntry& e : idx.sigles)
    if (sigle_matches(e, words)) hits.append({HitKind::Sigle, e.chapter_id, e.sigle, e.sens, e.section, {}});
  for (const ChapterEntry& c : idx.chapters) {
    for (const SectionEntry& s : c.sections)
      if (holds_all(s.haystack, words))
        hits.append({HitKind::Fiche, c.id, s.title, excerpt_words(s.flat, s.flat_folded, words), s.index, {}});
    for (const CardEntry& card : c.cards)
      if (holds_all(card.haystack, words)) hits.append({HitKind::Carte, c.id, card.recto, card.verso, -1, {}});
  }
  for (const ChapterEntry& c : idx.chapters)
    for (const QuestionEntry& e : c.questions)
      if (holds_all(e.haystack, words))
        hits.append(
            {HitKind::Question, c.id, e.text, excerpt_words(e.explanation, e.explanation_folded, words), -1, e.record});
  return hits;
}

QString suggestion(const QString& text) {
  const QStringList words = query_words(norm(text).trimmed());
  // A slide request gets no suggestion, since its number is not a misspelt word.
  if (words.isEmpty() || !slide_query(norm(text).trimmed()).isEmpty()) return {};
  const Index& idx = index();
  // The whole query as one term first: "contre sugestion" is "contre-suggestion".
  QString proposal;
  if (const Term* whole = nearest(idx, words.join(' '))) proposal = whole->shown;
  if (proposal.isEmpty() && words.size() > 1) {
    // Else word by word: a word found somewhere stays, the others take their nearest term.
    QStringList shown;
    bool changed = false;
    for (const QString& w : words) {
      if (find_word(idx.all_text, w) >= 0) {
        shown << w;
        continue;
      }
      const Term* t = nearest(idx, w);
      // One word with no near term drops the whole proposal, as a partial correction would still
      // hold the unknown word.
      if (!t) return {};
      shown << t->shown;
      changed = true;
    }
    // When nothing changed, each word occurs somewhere but not together in one entry, so there is
    // nothing to correct.
    if (changed) proposal = shown.join(' ');
  }
  // Corrected words may never occur together in one entry, so the proposal is searched before it
  // is offered.
  if (proposal.isEmpty() || search(proposal).isEmpty()) return {};
  return proposal;
}

QList<Hit> pick_hits(const QList<Hit>& hits, int total, int floor) {
  QList<Hit> notes, questions;
  for (const Hit& h : hits) (h.kind == HitKind::Question ? questions : notes).append(h);
  // With total 40 and floor 15, 50 notes and 30 questions give 25 notes and 15 questions. With
  // only 10 notes, all 30 questions fit.
  int nq = std::min<int>(questions.size(), std::max<int>(floor, total - int(notes.size())));
  const int nn = std::min<int>(notes.size(), total - nq);
  nq = std::min<int>(questions.size(), total - nn);
  return notes.mid(0, nn) + questions.mid(0, nq);
}

}  // namespace Data
