/*
 * Reduces texts to sets of short word keys and scores a question against the sections of a course
 * sheet by the keys they share. An explicit link in the question is tried first and ends the
 * search with an infinite score. Otherwise the question's text and each section's text go through
 * the same folding, filtering and cutting, which is what makes their keys comparable. Nothing is
 * kept between calls except the stop-word list, built on first use.
 */
#include "matching.h"

#include <limits>

#include "core/json.h"

namespace Data {

namespace {

const QSet<QString>& stop_words() {
  // Compared in their folded form, so "était", "être" and "réponse" are
  // excluded like the others.
  static const QSet<QString> words = [] {
    // Entries must be lower case, unaccented and whole: the lookup comes after folding but before
    // the cut to 7 letters.
    const char* raw[] = {"dans",      "avec",    "pour",    "sans",     "entre",  "selon",  "quelle",     "quel",
                         "quels",     "quelles", "comment", "pourquoi", "cette",  "celle",  "cela",       "elle",
                         "elles",     "leur",    "leurs",   "faut",     "sont",   "etait",  "etre",       "avoir",
                         "fait",      "faire",   "tout",    "tous",     "toute",  "toutes", "plus",       "moins",
                         "encore",    "aussi",   "alors",   "ensuite",  "puis",   "donc",   "mais",       "enfant",
                         "enfants",   "niveau",  "support", "diapo",    "diapos", "cours",  "formatrice", "question",
                         "questions", "reponse"};
    QSet<QString> s;
    for (const char* w : raw) s.insert(QString::fromLatin1(w));
    return s;
  }();
  return words;
}

// Lower-casing first means only small accented letters need a case. "œ" becomes two letters, so
// "Cœur" gives "coeur" and the result can outgrow the reserved size.
QString folded(const QString& text) {
  QString out;
  out.reserve(text.size());
  for (const QChar ch : text.toLower()) {
    switch (ch.unicode()) {
      case 0x00e9:
      case 0x00e8:
      case 0x00ea:
      case 0x00eb:
        out += QLatin1Char('e');
        break;
      case 0x00e0:
      case 0x00e2:
        out += QLatin1Char('a');
        break;
      case 0x00ee:
      case 0x00ef:
        out += QLatin1Char('i');
        break;
      case 0x00f4:
        out += QLatin1Char('o');
        break;
      case 0x00f9:
      case 0x00fb:
        out += QLatin1Char('u');
        break;
      case 0x00e7:
        out += QLatin1Char('c');
        break;
      case 0x0153:
        out += QLatin1String("oe");
        break;
      default:
        out += ch;
    }
  }
  return out;
}

// A missing or null value adds no part, so the join gets no stray space from it.
void append_texts(QStringList& parts, const QJsonValue& v) {
  if (v.isArray()) {
    for (const QJsonValue& item : v.toArray()) parts << Json::to_text(item);
  } else if (!v.isUndefined() && !v.isNull()) {
    parts << Json::to_text(v);
  }
}

}  // namespace

QSet<QString> _norm_words(const QString& text) {
  QSet<QString> keys;
  const QString f = folded(text);
  const QSet<QString>& stop = stop_words();
  QString word;
  auto flush = [&] {
    // Length and stop words are tested on the whole word, then the cut lets related forms meet:
    // "classification" and "classifier" both give "classif".
    if (word.size() >= 4 && !stop.contains(word)) keys.insert(word.left(7));
    word.clear();
  };
  for (const QChar ch : f) {
    const ushort u = ch.unicode();
    if ((u >= 'a' && u <= 'z') || (u >= '0' && u <= '9')) {
      word += ch;
    } else {
      flush();
    }
  }
  // A text that ends in a letter or digit has no separator to close its last word.
  flush();
  return keys;
}

QString section_text(const QJsonObject& section) {
  QStringList parts;
  parts << Json::to_text(section.value("titre"));
  append_texts(parts, section.value("contenu"));
  for (const QJsonValue& row : section.value("lignes").toArray()) append_texts(parts, row.toArray());
  return parts.join(QLatin1Char(' '));
}

SectionMatch match_section(const QJsonObject& question, const QJsonArray& fiche) {
  SectionMatch best;
  const int count = int(fiche.size());
  if (count == 0) return best;
  const double infinite = std::numeric_limits<double>::infinity();

  if (question.contains("rubrique_index")) {
    const int i = Json::to_whole(question.value("rubrique_index"), -1);
    // An index outside the sheet is not an error: the title, then the words, are tried instead.
    if (i >= 0 && i < count) return {i, infinite};
  }
  if (question.contains("rubrique")) {
    const QString title = Json::to_text(question.value("rubrique"));
    for (int i = 0; i < count; ++i) {
      // Titles are compared exactly, case and accents included, and the first equal one wins.
      if (Json::to_text(fiche.at(i).toObject().value("titre")) == title) return {i, infinite};
    }
  }

  QString text = Json::to_text(question.value("q")) + QLatin1Char(' ') + Json::to_text(question.value("e"));
  const QJsonArray choices = question.value("c").toArray();
  // Only the first choice, the right answer, is added: words of the wrong ones could pull the
  // question towards another section.
  if (Json::to_text(question.value("t")) == QLatin1String("qcm") && !choices.isEmpty()) {
    text += QLatin1Char(' ') + Json::to_text(choices.at(0));
  }
  const QSet<QString> keys = _norm_words(text);
  const QString source = Json::to_text(question.value("s"));

  for (int i = 0; i < count; ++i) {
    const QJsonObject section = fiche.at(i).toObject();
    const QSet<QString> body = _norm_words(section_text(section));
    const QSet<QString> title = _norm_words(Json::to_text(section.value("titre")));
    double score = 0.0;
    for (const QString& k : keys) {
      if (body.contains(k)) score += 1.0;
      // The body text includes the title, so a shared title word earns 1.0 + 1.5 = 2.5 and passes
      // the threshold of 1.5 alone, while body words must be two (2.0).
      if (title.contains(k)) score += 1.5;
    }
    const QString section_source = Json::to_text(section.value("source"));
    // Both must be non-empty, because every string contains the empty one and would earn the
    // bonus.
    if (!source.isEmpty() && !section_source.isEmpty() &&
        (source == section_source || source.contains(section_source) || section_source.contains(source))) {
      score += 4.0;
    }
    // Strictly greater: a score equal to the threshold is no match, and on a tie the earlier
    // section stays.
    if (score > best.score) best = {i, score};
  }
  return best;
}

}  // namespace Data
