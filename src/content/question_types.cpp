// The question type table. The problems say whether a record can be answered
// as its type demands: the widgets survive every damaged record anyway, and
// this check lets a host skip a question that could only confuse the student.
#include "content/question_types.h"

#include <QJsonArray>
#include <cmath>

#include "core/json.h"
#include "core/log.h"

namespace {

// A bare JSON number is accepted as a text, so a choice may be written 12 without quotes;
// booleans, null, lists and objects are not.
bool is_text(const QJsonValue& v) { return v.isString() || v.isDouble(); }

// "" when every entry of the array is a non-empty text, else the problem.
QString texts_problem(const QJsonArray& list, const QString& what) {
  // Stops at the first bad entry, and "what" becomes the start of its message. An empty list
  // passes, so callers that need at least one entry test for that beforehand.
  for (const QJsonValue& v : list) {
    if (!is_text(v)) return QStringLiteral("%1 qui n'est pas un texte").arg(what);
    // Trimmed first, so a text made only of spaces counts as empty.
    if (Json::to_text(v).trimmed().isEmpty()) return QStringLiteral("%1 vide").arg(what);
  }
  return {};
}

// The position of the choices matters: the first one is the right answer, as qcm_answer reads it.
// A single choice is accepted.
QString qcm_problem(const QJsonObject& q) {
  const QJsonValue c = q.value(QStringLiteral("c"));
  if (!c.isArray() || c.toArray().isEmpty()) return QStringLiteral("aucun choix (« c »)");
  const QJsonArray choices = c.toArray();
  if (choices.size() > Data::MAX_CHOICES)
    return QStringLiteral("%1 choix, %2 au plus").arg(choices.size()).arg(Data::MAX_CHOICES);
  return texts_problem(choices, QStringLiteral("un choix"));
}

QString vf_problem(const QJsonObject& q) {
  const QJsonValue r = q.value(QStringLiteral("r"));
  // A missing "r" is accepted because vf_answer then falls back to true; a present one must be a
  // real JSON boolean, not 0, 1 or a text.
  if (!r.isUndefined() && !r.isBool()) return QStringLiteral("« r » n'est ni vrai ni faux");
  return {};
}

// "ok" needs at least one entry, while "ko" may be missing or empty: a question can have right
// answers only.
QString multi_problem(const QJsonObject& q) {
  const QJsonValue ok = q.value(QStringLiteral("ok"));
  if (!ok.isArray() || ok.toArray().isEmpty()) return QStringLiteral("aucune bonne réponse (« ok »)");
  const QJsonValue ko = q.value(QStringLiteral("ko"));
  if (!ko.isUndefined() && !ko.isArray()) return QStringLiteral("« ko » n'est pas une liste");
  QString why = texts_problem(ok.toArray(), QStringLiteral("une bonne réponse"));
  // The wrong answers are checked only once the right ones pass, so the first problem is the one
  // reported. A missing "ko" reads as an empty list, which has none.
  if (why.isEmpty()) why = texts_problem(ko.toArray(), QStringLiteral("une mauvaise réponse"));
  return why;
}

// The stored order of "items" is the solution, so there must be at least two of them for an order
// to exist.
QString ordre_problem(const QJsonObject& q) {
  const QJsonValue items = q.value(QStringLiteral("items"));
  if (!items.isArray() || items.toArray().isEmpty()) return QStringLiteral("aucun élément à ordonner (« items »)");
  if (items.toArray().size() < 2) return QStringLiteral("un seul élément à ordonner");
  return texts_problem(items.toArray(), QStringLiteral("un élément"));
}

QString assoc_problem(const QJsonObject& q) {
  const QJsonValue pairs = q.value(QStringLiteral("paires"));
  if (!pairs.isArray() || pairs.toArray().isEmpty()) return QStringLiteral("aucune paire (« paires »)");
  // Each pair is a list of exactly two texts, left side then right side; the first faulty pair
  // decides the message.
  for (const QJsonValue& p : pairs.toArray()) {
    const QJsonArray pair = p.toArray();
    if (!p.isArray() || pair.size() != 2) return QStringLiteral("une paire sans ses deux côtés");
    const QString why = texts_problem(pair, QStringLiteral("un côté de paire"));
    if (!why.isEmpty()) return why;
  }
  return {};
}

// Each item is a list of two: the label, then the position of its box in "cats", counted from 0.
// The boxes are checked first because their number bounds those positions. A box that receives no
// label is accepted.
QString tri_problem(const QJsonObject& q) {
  const QJsonValue cats = q.value(QStringLiteral("cats"));
  if (!cats.isArray() || cats.toArray().isEmpty()) return QStringLiteral("aucune boîte (« cats »)");
  const int boxes = int(cats.toArray().size());
  QString why = texts_problem(cats.toArray(), QStringLiteral("un nom de boîte"));
  if (!why.isEmpty()) return why;
  const QJsonValue items = q.value(QStringLiteral("items"));
  if (!items.isArray() || items.toArray().isEmpty()) return QStringLiteral("aucune étiquette à ranger (« items »)");
  for (const QJsonValue& v : items.toArray()) {
    const QJsonArray item = v.toArray();
    if (!v.isArray() || item.size() != 2 || !is_text(item[0]) || Json::to_text(item[0]).trimmed().isEmpty())
      return QStringLiteral("une étiquette sans texte ou sans boîte");
    const QJsonValue index = item[1];
    const double d = index.toDouble(-1);
    // With 3 boxes, 0 to 2 pass, while 3, -1 and 1.5 are refused. A position written as the text
    // "1" is refused too, since it is not a JSON number.
    if (!index.isDouble() || d != std::floor(d) || d < 0 || d >= boxes)
      return QStringLiteral("l'étiquette « %1 » vise une boîte qui n'existe pas").arg(Json::to_text(item[0]));
  }
  return {};
}

// Tests run from missing to wrong type to out of range, so each case gets its own message.
QString nombre_problem(const QJsonObject& q) {
  const QJsonValue r = q.value(QStringLiteral("r"));
  if (r.isUndefined()) return QStringLiteral("aucune réponse (« r »)");
  const double d = r.toDouble(-1);
  if (!r.isDouble() || !std::isfinite(d)) return QStringLiteral("la réponse « r » n'est pas un nombre");
  // The upper limit is spelled out in the message below, so that text has to change together with
  // MAX_NUMBER.
  if (d != std::floor(d) || d < 0 || d > double(Data::MAX_NUMBER))
    return QStringLiteral("la réponse « r » n'est pas un nombre entier de 0 à 999 999 999");
  return {};
}

// Anything but a list reads as an empty one, so the answers built from it come out empty instead
// of failing on a damaged record.
QStringList texts(const QJsonValue& v) {
  QStringList out;
  for (const QJsonValue& x : v.toArray()) out.append(Json::to_text(x));
  return out;
}

QString qcm_answer(const QJsonObject& q) {
  const QJsonArray c = q.value("c").toArray();
  return c.isEmpty() ? QString() : Json::to_text(c.first());
}

QString vf_answer(const QJsonObject& q) { return Json::to_bool(q.value("r"), true) ? "Vrai" : "Faux"; }

QString multi_answer(const QJsonObject& q) { return texts(q.value("ok")).join(", "); }

QString ordre_answer(const QJsonObject& q) { return texts(q.value("items")).join(" → "); }

QString assoc_answer(const QJsonObject& q) {
  QStringList pairs;
  for (const QJsonValue& p : q.value("paires").toArray()) {
    const QJsonArray pair = p.toArray();
    // Both texts go in through one arg call: chained calls would also replace a "%1" or "%2" found
    // inside the first text. A side missing from a short pair reads as an undefined value.
    pairs.append(QString("%1 : %2").arg(Json::to_text(pair.at(0)), Json::to_text(pair.at(1))));
  }
  return pairs.join(" · ");
}

// Goes through all items once per box, which keeps the boxes in "cats" order and the labels in
// item order. With boxes A and B and items [x, 1], [y, 0], [z, 1], the lines are "A : y" and "B :
// x, z".
QString tri_answer(const QJsonObject& q) {
  const QStringList cats = texts(q.value("cats"));
  QStringList lines;
  for (int i = 0; i < cats.size(); ++i) {
    QStringList labels;
    for (const QJsonValue& item : q.value("items").toArray()) {
      const QJsonArray pair = item.toArray();
      // The fallback -1 equals no box number, so an item without a usable position appears on no
      // line.
      if (pair.size() >= 2 && Json::to_whole(pair.at(1), -1) == i) labels.append(Json::to_text(pair.at(0)));
    }
    lines.append(QString("%1 : %2").arg(cats.at(i), labels.join(", ")));
  }
  return lines.join("\n");
}

QString nombre_answer(const QJsonObject& q) { return QString::number(Json::to_whole64(q.value("r"), 0)); }

}  // namespace

namespace Data {

// Each row ties a type's key and label to its check and its answer text. The first row is also the
// fallback of question_type, so putting another type there changes how unknown questions are
// treated. The list is static, so pointers and references to its rows stay valid for callers.
const QList<QuestionType>& QUESTION_TYPES() {
  static const QList<QuestionType> types{
      {"qcm", "QCM", qcm_problem, qcm_answer},
      {"vf", "Vrai ou faux", vf_problem, vf_answer},
      {"multi", "Choix multiples", multi_problem, multi_answer},
      {"ordre", "Remettre dans l'ordre", ordre_problem, ordre_answer},
      {"assoc", "Associer", assoc_problem, assoc_answer},
      {"tri", "Trier", tri_problem, tri_answer},
      {"nombre", "Nombre", nombre_problem, nombre_answer},
  };
  return types;
}

QStringList question_type_keys() {
  QStringList keys;
  for (const QuestionType& t : QUESTION_TYPES()) keys.append(t.key);
  return keys;
}

// For callers that must know whether the key exists: an unknown one is logged and gives null,
// which they have to test. The loop takes rows by reference, as the address of a copy would
// dangle.
const QuestionType* question_type_named(const QString& key) {
  for (const QuestionType& t : QUESTION_TYPES())
    if (t.key == key) return &t;
  Log::error(QStringLiteral("Type de question inconnu : « %1 »").arg(key));
  return nullptr;
}

// Unlike question_type_named, it gives a row for every record: a missing or unknown "t" silently
// yields the first one, "qcm".
const QuestionType& question_type(const QJsonObject& question) {
  const QString t = Json::to_text(question.value(QStringLiteral("t")));
  for (const QuestionType& row : QUESTION_TYPES())
    if (row.key == t) return row;
  return QUESTION_TYPES().first();
}

}  // namespace Data
