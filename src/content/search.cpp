#include "search.h"

#include <QJsonArray>
#include <QRegularExpression>
#include <algorithm>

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
  return (i > 0 && i < text.size() && text[i].isLowSurrogate()) ? i - 1 : i;
}
int whole_char_end(const QString& text, int i) {
  return (i > 0 && i < text.size() && text[i].isLowSurrogate()) ? i + 1 : i;
}

// One source's cited slides, as (low, high) pairs.
using Ranges = QVector<QPair<int, int>>;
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
      ranges.append({std::min(a, b), std::max(a, b)});
    }
  }
  return ranges;
}

bool cites(const Ranges& ranges, const QList<int>& slides) {
  for (const auto& [lo, hi] : ranges)
    for (int n : slides)
      if (n >= lo && n <= hi) return true;
  return false;
}

// The course folded once: what each hit searches, and what its excerpt is cut from.
struct SectionEntry {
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
struct ChapterEntry {
  QString id;
  QVector<SectionEntry> sections;
  QVector<CardEntry> cards;
  QVector<QuestionEntry> questions;
};

struct Index {
  QVector<QJsonObject> built_from;  // the chapters it was built from (shared, cheap to compare)
  QVector<ChapterEntry> chapters;
};

const Index& index() {
  static Index idx;
  const QVector<QJsonObject>& now = chapters();
  if (!idx.chapters.isEmpty() && idx.built_from == now) return idx;
  idx = Index();
  idx.built_from = now;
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
      s.haystack = norm(s.title + ' ' + s.flat + ' ' + s.source);
      s.flat_folded = fold(s.flat);
      s.slides = cited_ranges(s.source);
      entry.sections.append(s);
    }
    for (const QJsonValue& v : chapter.value("cartes").toArray()) {
      const QJsonObject card = v.toObject();
      CardEntry c{Json::to_text(card.value("recto")), Json::to_text(card.value("verso")), {}};
      c.haystack = norm(c.recto + ' ' + c.verso);
      entry.cards.append(c);
    }
    for (const QJsonValue& v : chapter.value("questions").toArray()) {
      QuestionEntry q;
      q.record = v.toObject();
      q.text = Json::to_text(q.record.value("q"));
      q.explanation = Json::to_text(q.record.value("e"));
      q.source = Json::to_text(q.record.value("s"));
      q.haystack = norm(q.text + ' ' + q.explanation + ' ' + q.source);
      q.explanation_folded = fold(q.explanation);
      q.slides = cited_ranges(q.source);
      entry.questions.append(q);
    }
    idx.chapters.append(entry);
  }
  return idx;
}
}  // namespace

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

QString flatten(const QJsonObject& section) {
  QStringList parts;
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
  const int i = folded_query.isEmpty() ? -1 : int(folded.text.indexOf(folded_query));
  if (i < 0) return text.left(whole_char_end(text, std::min<int>(160, text.size())));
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

bool source_has_slide(const QString& source, int n) { return cites(cited_ranges(source), {n}); }

QList<int> slide_query(const QString& q) {
  static const QRegularExpression pattern(
      QStringLiteral("^diapo(?:sitive)?s?\\s*(\\d{1,4})(?:\\s*(?:-|–|à|a|et)\\s*(\\d{1,4}))?$"));
  const QRegularExpressionMatch m = pattern.match(q);
  if (!m.hasMatch()) return {};
  int a = m.captured(1).toInt();
  int b = m.captured(2).isEmpty() ? a : m.captured(2).toInt();
  if (b < a) std::swap(a, b);
  b = std::min(b, a + 40);
  if (a <= 0) return {};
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
  }
  return {};
}

QList<Hit> search(const QString& text) {
  const QString q = norm(text).trimmed();
  QList<Hit> hits;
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
    return hits;
  }
  for (const ChapterEntry& c : idx.chapters) {
    for (const SectionEntry& s : c.sections)
      if (s.haystack.contains(q))
        hits.append({HitKind::Fiche, c.id, s.title, excerpt(s.flat, s.flat_folded, q), s.index, {}});
    for (const CardEntry& card : c.cards)
      if (card.haystack.contains(q)) hits.append({HitKind::Carte, c.id, card.recto, card.verso, -1, {}});
  }
  for (const ChapterEntry& c : idx.chapters)
    for (const QuestionEntry& e : c.questions)
      if (e.haystack.contains(q))
        hits.append({HitKind::Question, c.id, e.text, excerpt(e.explanation, e.explanation_folded, q), -1, e.record});
  return hits;
}

QList<Hit> pick_hits(const QList<Hit>& hits, int total, int floor) {
  QList<Hit> notes, questions;
  for (const Hit& h : hits) (h.kind == HitKind::Question ? questions : notes).append(h);
  int nq = std::min<int>(questions.size(), std::max<int>(floor, total - int(notes.size())));
  const int nn = std::min<int>(notes.size(), total - nq);
  nq = std::min<int>(questions.size(), total - nn);
  return notes.mid(0, nn) + questions.mid(0, nq);
}

}  // namespace Data
