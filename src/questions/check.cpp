// Whether a question record can be answered as its type demands. The widgets
// survive every damaged record anyway; this check lets a host skip a question
// that could only confuse the student.
#include <cmath>

#include "core/json.h"
#include "questions/question.h"
#include "questions/factory.h"
#include "questions/nombre.h"
#include "questions/qcm.h"

namespace {

// A number is accepted where a text is expected, so a choice may be written as 12 without quotes.
bool is_text(const QJsonValue& v) { return v.isString() || v.isDouble(); }

// "" when every entry of the array is a non-empty text, else the problem.
QString texts_problem(const QJsonArray& list, const QString& what) {
  // Stops at the first bad entry. An empty list passes, so callers that need at least one entry
  // test for it themselves.
  for (const QJsonValue& v : list) {
    if (!is_text(v)) return QStringLiteral("%1 qui n'est pas un texte").arg(what);
    if (Json::to_text(v).trimmed().isEmpty()) return QStringLiteral("%1 vide").arg(what);
  }
  return {};
}

QString qcm_problem(const QJsonObject& q) {
  const QJsonValue c = q.value(QStringLiteral("c"));
  if (!c.isArray() || c.toArray().isEmpty()) return QStringLiteral("aucun choix (« c »)");
  const QJsonArray choices = c.toArray();
  // The message gives both the number found and the limit.
  if (choices.size() > QcmQuestion::MAX_CHOICES)
    return QStringLiteral("%1 choix, %2 au plus").arg(choices.size()).arg(QcmQuestion::MAX_CHOICES);
  return texts_problem(choices, QStringLiteral("un choix"));
}

QString vf_problem(const QJsonObject& q) {
  const QJsonValue r = q.value(QStringLiteral("r"));
  // An absent "r" is accepted; only a value that is present and not a boolean is reported.
  if (!r.isUndefined() && !r.isBool()) return QStringLiteral("« r » n'est ni vrai ni faux");
  return {};
}

QString multi_problem(const QJsonObject& q) {
  const QJsonValue ok = q.value(QStringLiteral("ok"));
  if (!ok.isArray() || ok.toArray().isEmpty()) return QStringLiteral("aucune bonne réponse (« ok »)");
  const QJsonValue ko = q.value(QStringLiteral("ko"));
  // Wrong answers are optional: a question without "ko" passes, and its missing value becomes an
  // empty list for the text check below.
  if (!ko.isUndefined() && !ko.isArray()) return QStringLiteral("« ko » n'est pas une liste");
  QString why = texts_problem(ok.toArray(), QStringLiteral("une bonne réponse"));
  // Looked at only when the right answers have no problem, so the first one found is the one
  // reported.
  if (why.isEmpty()) why = texts_problem(ko.toArray(), QStringLiteral("une mauvaise réponse"));
  return why;
}

QString ordre_problem(const QJsonObject& q) {
  const QJsonValue items = q.value(QStringLiteral("items"));
  if (!items.isArray() || items.toArray().isEmpty()) return QStringLiteral("aucun élément à ordonner (« items »)");
  // A single item has only one possible order, so there would be nothing to answer.
  if (items.toArray().size() < 2) return QStringLiteral("un seul élément à ordonner");
  return texts_problem(items.toArray(), QStringLiteral("un élément"));
}

QString assoc_problem(const QJsonObject& q) {
  const QJsonValue pairs = q.value(QStringLiteral("paires"));
  if (!pairs.isArray() || pairs.toArray().isEmpty()) return QStringLiteral("aucune paire (« paires »)");
  for (const QJsonValue& p : pairs.toArray()) {
    const QJsonArray pair = p.toArray();
    // Anything that is not an array converts to an empty one, so both tests lead to the same
    // message. One incomplete pair reports the whole record, although the widget itself would just
    // leave that pair out.
    if (!p.isArray() || pair.size() != 2) return QStringLiteral("une paire sans ses deux côtés");
    const QString why = texts_problem(pair, QStringLiteral("un côté de paire"));
    if (!why.isEmpty()) return why;
  }
  return {};
}

QString tri_problem(const QJsonObject& q) {
  const QJsonValue cats = q.value(QStringLiteral("cats"));
  if (!cats.isArray() || cats.toArray().isEmpty()) return QStringLiteral("aucune boîte (« cats »)");
  // The box names are checked first, because this count sets the range allowed for the label
  // indexes below.
  const int boxes = int(cats.toArray().size());
  QString why = texts_problem(cats.toArray(), QStringLiteral("un nom de boîte"));
  if (!why.isEmpty()) return why;
  const QJsonValue items = q.value(QStringLiteral("items"));
  if (!items.isArray() || items.toArray().isEmpty()) return QStringLiteral("aucune étiquette à ranger (« items »)");
  for (const QJsonValue& v : items.toArray()) {
    const QJsonArray item = v.toArray();
    // The size is tested before item[0] and item[1] are read. Each label must be a list of exactly
    // two entries, its text and its box index.
    if (!v.isArray() || item.size() != 2 || !is_text(item[0]) || Json::to_text(item[0]).trimmed().isEmpty())
      return QStringLiteral("une étiquette sans texte ou sans boîte");
    const QJsonValue index = item[1];
    // The default of −1 makes a value that is not a number fall outside the range as well.
    const double d = index.toDouble(-1);
    // Boxes are numbered from 0. With 3 boxes, 0, 1 and 2 pass, while 3, −1, 1.5 and the text "1"
    // are reported.
    if (!index.isDouble() || d != std::floor(d) || d < 0 || d >= boxes)
      return QStringLiteral("l'étiquette « %1 » vise une boîte qui n'existe pas").arg(Json::to_text(item[0]));
  }
  return {};
}

QString nombre_problem(const QJsonObject& q) {
  const QJsonValue r = q.value(QStringLiteral("r"));
  // Unlike the true or false type, a number question must have its "r", and a missing one gets its
  // own message.
  if (r.isUndefined()) return QStringLiteral("aucune réponse (« r »)");
  const double d = r.toDouble(-1);
  if (!r.isDouble() || !std::isfinite(d)) return QStringLiteral("la réponse « r » n'est pas un nombre");
  // Zero and the maximum are both allowed; 12.5 and −1 are not.
  if (d != std::floor(d) || d < 0 || d > double(NombreQuestion::MAX_VALUE))
    return QStringLiteral("la réponse « r » n'est pas un nombre entier de 0 à 999 999 999");
  return {};
}

}  // namespace

// Gives an empty text when the record passes, else the first problem found. A type that matches
// none of the names below is checked as a multiple-choice question, so a new type needs its own
// line here.
QString Question::problem(const QJsonObject& q) {
  const QString t = Questions::type_of(q);
  if (t == QLatin1String("vf")) return vf_problem(q);
  if (t == QLatin1String("multi")) return multi_problem(q);
  if (t == QLatin1String("ordre")) return ordre_problem(q);
  if (t == QLatin1String("assoc")) return assoc_problem(q);
  if (t == QLatin1String("tri")) return tri_problem(q);
  if (t == QLatin1String("nombre")) return nombre_problem(q);
  return qcm_problem(q);
}
