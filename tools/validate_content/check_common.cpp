// Shared checks: texts, answer keys of every question type, illustrations and
// slide citations.
#include <QRegularExpression>
#include <cmath>

#include "checks.h"
#include "content/question_types.h"
#include "core/json.h"
#include "rules.h"

namespace Validate {

QString text_of(const QJsonValue& v) { return Json::to_text(v); }

// JSON numbers are read as doubles, so 3 and 3.0 both pass while 3.5 and the text "3" fail. No
// range is tested here: 1e12 is whole too, so callers that need an index or a bounded answer test
// the limits themselves.
bool is_whole(const QJsonValue& v) {
  if (!v.isDouble()) return false;
  const double d = v.toDouble();
  return std::isfinite(d) && d == std::trunc(d);
}

// Gives at most one error per call. An optional key may be absent or empty, but once present it
// must hold a string, so a JSON null is refused even when the key is optional. A required text
// made only of spaces counts as empty.
void expect_text(const Where& w, const QJsonObject& o, const QString& key, bool required) {
  if (!o.contains(key)) {
    if (required) w.error(QStringLiteral("clé « %1 » manquante").arg(key));
    return;
  }
  if (!o.value(key).isString())
    w.error(QStringLiteral("« %1 » doit être un texte JSON").arg(key));
  else if (required && o.value(key).toString().trimmed().isEmpty())
    w.error(QStringLiteral("« %1 » est vide").arg(key));
}

bool has_guillemets(const QString& text) { return text.contains(QChar(0x00ab)) || text.contains(QChar(0x00bb)); }

bool says_vous(const QString& text) {
  // The Unicode option makes \b treat accented letters as part of a word, so "vous" is only
  // matched where no letter touches it. The pattern is static so that it is built once for the
  // whole run.
  static const QRegularExpression re(QStringLiteral("(?i)\\bvous\\b"), QRegularExpression::UseUnicodePropertiesOption);
  return re.match(text).hasMatch();
}

// Walks the value depth first and keeps string values only: object keys, numbers, booleans and
// nulls add nothing. {"a": ["x", 3], "b": {"c": "y"}} gives "x" and "y".
QStringList texts_in(const QJsonValue& v) {
  QStringList out;
  if (v.isString()) {
    out << v.toString();
  } else if (v.isArray()) {
    for (const QJsonValue& x : v.toArray()) out << texts_in(x);
  } else if (v.isObject()) {
    const QJsonObject o = v.toObject();
    for (auto it = o.begin(); it != o.end(); ++it) out << texts_in(it.value());
  }
  return out;
}

namespace {

// An element that is not a text is reported but still added, so the list keeps the size and
// positions of the JSON array and the callers' counts and category indices stay right. A value
// that is not an array gives an empty list, which can then trigger a caller's "too few" message as
// well.
QStringList strings(const Where& w, const QJsonObject& q, const QString& key) {
  QStringList out;
  const QJsonValue v = q.value(key);
  if (!v.isArray()) {
    w.error(QStringLiteral("« %1 » doit être un tableau de textes").arg(key));
    return out;
  }
  for (const QJsonValue& x : v.toArray()) {
    if (!x.isString()) w.error(QStringLiteral("« %1 » : chaque élément doit être un texte").arg(key));
    out << text_of(x);
  }
  return out;
}

// The set drops repeats, so the sizes differ as soon as one text occurs twice. The comparison is
// exact: texts that differ by case or by a space count as distinct, and an empty list passes.
bool distinct(const QStringList& list) { return QSet<QString>(list.begin(), list.end()).size() == list.size(); }

}  // namespace

// The caller passes the types allowed where the question stands, and a question without "t" is a
// qcm. An unlisted type stops the check at once, since no branch below could judge its keys.
void check_answer_keys(const Where& w, const QJsonObject& q, const QStringList& types) {
  const QString t = q.contains("t") ? text_of(q.value("t")) : QStringLiteral("qcm");
  if (!types.contains(t)) {
    w.error(QStringLiteral("type « %1 » inconnu ici (attendu : %2)").arg(t, types.join(", ")));
    return;
  }
  expect_text(w, q, "q", true);
  if (t == "qcm") {
    const QStringList c = strings(w, q, "c");
    if (c.size() > Data::MAX_CHOICES)
      w.error(QStringLiteral("qcm : %1 choix, %2 au plus (lettres A à F)").arg(c.size()).arg(Data::MAX_CHOICES));
    if (c.size() < 2) w.warn(QStringLiteral("qcm : moins de 2 choix"));
    if (!distinct(c)) w.warn(QStringLiteral("qcm : choix en double"));
    for (const QString& s : c) {
      if (s.trimmed().isEmpty()) w.error(QStringLiteral("qcm : choix vide"));
    }
  } else if (t == "vf") {
    if (!q.value("r").isBool()) w.error(QStringLiteral("vf : « r » doit être true ou false"));
  } else if (t == "multi") {
    const QStringList ok = strings(w, q, "ok");
    QStringList ko;
    // "ko" is optional: strings() would report a missing key as an error, so it is only called
    // when the key is there.
    if (q.contains("ko")) ko = strings(w, q, "ko");
    if (ok.isEmpty()) w.error(QStringLiteral("multi : « ok » vide, la question ne peut jamais être réussie"));
    // Joining the lists finds a repeat inside either one as well as across them: ok [a, b] with ko
    // [b] makes three texts but two distinct ones.
    if (!distinct(ok + ko)) w.error(QStringLiteral("multi : textes en double entre « ok » et « ko »"));
    if (ok.size() + ko.size() > 9) w.warn(QStringLiteral("multi : plus de 9 choix (les touches s'arrêtent à 9)"));
  } else if (t == "ordre") {
    const QStringList items = strings(w, q, "items");
    if (items.size() < 2) w.error(QStringLiteral("ordre : au moins 2 éléments"));
    if (!distinct(items)) w.error(QStringLiteral("ordre : éléments en double"));
    if (items.size() > 7) w.warn(QStringLiteral("ordre : plus de 7 éléments"));
  } else if (t == "assoc") {
    const QJsonValue pv = q.value("paires");
    if (!pv.isArray()) {
      w.error(QStringLiteral("assoc : « paires » doit être un tableau de paires"));
      return;
    }
    QStringList left, right;
    for (const QJsonValue& p : pv.toArray()) {
      const QJsonArray pair = p.toArray();
      // A malformed pair is reported and skipped whole, so left and right always have the same
      // length. The counts below therefore cover well-formed pairs only: three pairs of which two
      // are malformed also give the "at least 2" error.
      if (!p.isArray() || pair.size() != 2 || !pair.at(0).isString() || !pair.at(1).isString()) {
        w.error(QStringLiteral("assoc : chaque paire est [gauche, droite], deux textes"));
        continue;
      }
      left << pair.at(0).toString();
      right << pair.at(1).toString();
    }
    if (left.size() < 2) w.error(QStringLiteral("assoc : au moins 2 paires"));
    if (!distinct(left)) w.error(QStringLiteral("assoc : textes de gauche en double"));
    if (!distinct(right)) w.error(QStringLiteral("assoc : textes de droite en double"));
    if (left.size() > 7) w.warn(QStringLiteral("assoc : plus de 7 paires (les couleurs se répètent)"));
  } else if (t == "tri") {
    const QStringList cats = strings(w, q, "cats");
    if (cats.size() < 2) w.error(QStringLiteral("tri : au moins 2 catégories"));
    if (cats.size() > 4) w.warn(QStringLiteral("tri : plus de 4 boîtes"));
    QSet<int> used;
    QStringList labels;
    for (const QJsonValue& it : q.value("items").toArray()) {
      const QJsonArray item = it.toArray();
      if (!it.isArray() || item.size() != 2 || !item.at(0).isString() || !is_whole(item.at(1))) {
        w.error(QStringLiteral("tri : chaque élément est [texte, indice de catégorie entier]"));
        continue;
      }
      const int k = Json::to_whole(item.at(1), -1);
      if (k < 0 || k >= cats.size()) w.error(QStringLiteral("tri : indice %1 hors des catégories").arg(k));
      // An index out of range is recorded too, without effect on the loop below, which only asks
      // for 0 to cats.size() - 1. With three categories and indices 0, 2 and 3, index 3 is an
      // error and category 1 gets the warning.
      used.insert(k);
      labels << item.at(0).toString();
    }
    // labels holds only well-formed items, so an array whose entries were all refused is reported
    // here like an empty one.
    if (!q.value("items").isArray() || labels.isEmpty()) w.error(QStringLiteral("tri : « items » vide ou absent"));
    for (int k = 0; k < cats.size(); ++k) {
      if (!used.contains(k))
        w.warn(QStringLiteral("tri : la catégorie « %1 » ne reçoit aucune étiquette").arg(cats.at(k)));
    }
    if (!distinct(labels)) w.warn(QStringLiteral("tri : étiquettes en double"));
  } else if (t == "nombre") {
    const QJsonValue r = q.value("r");
    if (!is_whole(r))
      w.error(QStringLiteral("nombre : « r » doit être un entier JSON"));
    else if (r.toDouble() < 0 || r.toDouble() > double(Data::MAX_NUMBER))
      w.error(QStringLiteral("nombre : « r » entre 0 et 999 999 999"));
  }
  // Whatever the widgets would refuse, the validator refuses too.
  if (const Data::QuestionType* type = Data::question_type_named(t)) {
    const QString why = type->problem(q);
    if (!why.isEmpty()) w.error(QStringLiteral("%1 : question inutilisable (%2)").arg(t, why));
  }
}

void check_visual(const Where& w, const QJsonValue& value) {
  if (!value.isObject()) {
    w.error(QStringLiteral("illustration « v » : attendu un objet"));
    return;
  }
  const QJsonObject v = value.toObject();
  const QString type = text_of(v.value("type"));
  // Filled by Rules::token_ok through the pointer and read by the tokens lambda for its message.
  QString why;
  // Returns the number of elements, refused ones included, so the callers' limits apply to the
  // whole row. A value that is not an array returns 0, which stays under those limits and adds no
  // second message.
  auto tokens = [&](const QJsonValue& list, const QString& key) -> int {
    if (!list.isArray()) {
      w.error(QStringLiteral("illustration %1 : « %2 » doit être un tableau de jetons").arg(type, key));
      return 0;
    }
    for (const QJsonValue& t : list.toArray()) {
      if (!t.isString() || !Rules::token_ok(t.toString(), &why)) {
        // why is only set when token_ok ran; for an element that is not a text the || stops before
        // it, hence the separate wording.
        w.error(
            QStringLiteral("illustration %1 : %2").arg(type, t.isString() ? why : QStringLiteral("jeton non textuel")));
      }
    }
    return int(list.toArray().size());
  };
  // An absent key passes; only a value that is present and not in the list is an error.
  auto one_of = [&](const QString& key, const QSet<QString>& names) {
    if (v.contains(key) && !names.contains(text_of(v.value(key)))) {
      w.error(QStringLiteral("illustration %1 : « %2 » inconnu : « %3 »").arg(type, key, text_of(v.value(key))));
    }
  };
  // A known type without a branch of its own below has nothing more checked than its name.
  if (!Rules::VISUAL_TYPES.contains(type)) {
    w.error(QStringLiteral("illustration : type « %1 » inconnu (seul un cadre vide serait dessiné)").arg(type));
  } else if (type == "tas") {
    const QJsonValue heaps = v.value("tas");
    if (!heaps.isArray() || heaps.toArray().isEmpty())
      w.error(QStringLiteral("illustration tas : « tas » doit être un tableau de tas"));
    if (heaps.toArray().size() > 4) w.warn(QStringLiteral("illustration tas : plus de 4 tas"));
    // toArray() gives an empty array for any other value, so after the error above this loop
    // simply does nothing.
    for (const QJsonValue& heap : heaps.toArray()) {
      if (tokens(heap, "tas") > 9) w.warn(QStringLiteral("illustration tas : plus de 9 jetons dans un tas"));
    }
  } else if (type == "jetons") {
    if (tokens(v.value("seq"), "seq") > 18) w.warn(QStringLiteral("illustration jetons : plus de 18 jetons"));
  } else if (type == "fleurs") {
    const QJsonValue groups = v.value("groupes");
    if (!groups.isArray() || groups.toArray().isEmpty())
      w.error(QStringLiteral("illustration fleurs : « groupes » manquant"));
    // Case matters, so "r" is refused, and the * lets an empty group through.
    static const QRegularExpression codes(QStringLiteral("^[mtR]*$"));
    for (const QJsonValue& g : groups.toArray()) {
      const QJsonObject o = g.toObject();
      if (!g.isObject() || !o.value("f").isString()) {
        w.error(QStringLiteral("illustration fleurs : chaque groupe est {f, titre}"));
        continue;
      }
      if (!codes.match(o.value("f").toString()).hasMatch()) {
        w.error(QStringLiteral("illustration fleurs : codes de fleurs m, t ou R seulement"));
      }
      if (o.contains("titre") && !o.value("titre").isString())
        w.error(QStringLiteral("illustration fleurs : « titre » doit être un texte"));
    }
  } else if (type == "lapins") {
    if (v.contains("tas") && !v.value("tas").isBool())
      w.error(QStringLiteral("illustration lapins : « tas » doit être true ou false"));
  } else if (type == "baguettes2") {
    one_of("dispo", Rules::STICK_LAYOUTS);
  } else if (type == "comptage") {
    one_of("scenario", Rules::COUNT_SCENARIOS);
    const QString col = text_of(v.value("couleur"));
    if (!col.isEmpty() && !Rules::TOKEN_COLORS.contains(col)) {
      w.error(QStringLiteral("illustration comptage : couleur de jeton inconnue « %1 »").arg(col));
    }
  } else if (type == "nombre24") {
    one_of("mode", Rules::NOMBRE24_MODES);
  } else if (type == "manip") {
    one_of("scenario", Rules::MANIP_SCENARIOS);
  }
}

void check_slide_text(const Where& w, const QString& what, const QString& text) {
  if (!text.contains(QLatin1String("diapo"), Qt::CaseInsensitive)) return;
  if (Rules::cited_slides(text).isEmpty()) {
    w.error(QStringLiteral("%1 « %2 » parle de diapo mais ne cite aucune diapo lisible "
                           "(écrire « Diapo N », « Diapos N et M » ou « Diapo a-b »)")
                .arg(what, text));
  }
  // The text cites at least one slide here, but may lose part of a range: "Diapos 3 et 5 à 8"
  // matches and gets the warning, while "Diapos 3 et 5-8" does not.
  static const QRegularExpression lost(QStringLiteral("(?i)\\bet\\s*\\d+\\s*à\\s*\\d+"));
  if (lost.match(text).hasMatch()) {
    w.warn(
        QStringLiteral("%1 « %2 » : après « et N », « à M » n'est pas lu ; écrire la plage « a-b »").arg(what, text));
  }
}

}  // namespace Validate
