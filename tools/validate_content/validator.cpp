/*
 * Loads the content folder into one Content value, then runs the checks on it, gathering their
 * findings in a single Report. Loading comes first because the course-wide checks take the whole
 * Content. A chapter that cannot be read as a JSON object is left out, and the other files set
 * their has_ flag only when the expected top-level shape is there. Failures are recorded rather
 * than ending the run, so one pass can report problems in several files.
 */
#include "validator.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonParseError>

#include "checks.h"
#include "rules.h"

namespace Validate {

QStringList Chapter::section_titles() const {
  QStringList out;
  for (const QJsonValue& s : fiche()) out << text_of(s.toObject().value("titre"));
  return out;
}

// Scans in load order, so the first chapter wins when an id is duplicated. The pointer refers to
// an element of chapters: use it only while that container is unchanged, and test it for null.
const Chapter* Content::chapter(const QString& id) const {
  for (const Chapter& ch : chapters) {
    if (ch.id == id) return &ch;
  }
  return nullptr;
}

namespace {

// Reads a JSON file; reports a missing or unparsable file and returns an
// undefined value then.
QJsonValue read_json(Report& r, const QString& dir, const QString& name) {
  QFile f(QDir(dir).filePath(name));
  if (!f.exists()) {
    r.error(name, QString(), QStringLiteral("fichier introuvable"));
    return QJsonValue(QJsonValue::Undefined);
  }
  if (!f.open(QIODevice::ReadOnly)) {
    r.error(name, QString(), QStringLiteral("fichier illisible"));
    return QJsonValue(QJsonValue::Undefined);
  }
  const QByteArray bytes = f.readAll();
  QJsonParseError err;
  const QJsonDocument doc = QJsonDocument::fromJson(bytes, &err);
  if (err.error != QJsonParseError::NoError) {
    const int line = int(bytes.left(err.offset).count('\n')) + 1;
    r.error(name, QString(), QStringLiteral("JSON invalide, ligne %1 : %2").arg(line).arg(err.errorString()));
    return QJsonValue(QJsonValue::Undefined);
  }
  // A top-level array is returned as a defined value, which leaves each caller to report the wrong
  // shape under its own message.
  if (doc.isObject()) return doc.object();
  if (doc.isArray()) return doc.array();
  return QJsonValue(QJsonValue::Undefined);
}

}  // namespace

Report validate(const QString& content_dir, QString* length_table) {
  Report r;
  Content c;

  QSet<QString> ids;
  for (int n = 1; n <= Rules::CHAPTER_FILES.size(); ++n) {
    const QString name = QStringLiteral("chapitres/%1.json").arg(Rules::CHAPTER_FILES.at(n - 1));
    const QJsonValue v = read_json(r, content_dir, name);
    if (v.isUndefined()) continue;
    check_text_limit(r, name, v);
    if (!v.isObject()) {
      r.error(name, QString(), QStringLiteral("le fichier doit contenir un objet JSON (sinon le chapitre est ignoré)"));
      continue;
    }
    Chapter ch;
    // The number comes from the position in CHAPTER_FILES, not from the count loaded: if file 2 is
    // unreadable, the next chapter is still number 3.
    ch.num = n;
    ch.file = name;
    ch.rec = v.toObject();
    ch.id = text_of(ch.rec.value("id"));
    // A chapter with a missing or duplicate id is reported but still kept, so its content gets
    // checked too.
    if (ch.id.isEmpty()) {
      r.error(name, QString(), QStringLiteral("chapitre sans « id »"));
    } else if (ids.contains(ch.id)) {
      r.error(name, ch.id, QStringLiteral("id de chapitre en double"));
    }
    ids.insert(ch.id);
    const QString fixed = Rules::fixed_id(n);
    if (!fixed.isEmpty() && ch.id != fixed) {
      r.error(name, ch.id, QStringLiteral("ce chapitre doit avoir l'id « %1 » (tables d'âges, profil)").arg(fixed));
    }
    c.chapters.push_back(ch);
  }
  // The loop above checks that a reserved position has its id; this one finds a reserved id used
  // elsewhere. If the id fixed for 3 turns up in chapter 5, the error goes to chapter 5's file,
  // even when position 5 has no fixed id.
  for (int n = 1; n <= Rules::CHAPTER_FILES.size(); ++n) {
    const QString fixed = Rules::fixed_id(n);
    if (fixed.isEmpty()) continue;
    for (const Chapter& ch : c.chapters) {
      if (ch.id == fixed && ch.num != n) {
        r.error(ch.file, ch.id,
                QStringLiteral("l'id « %1 » appartient au fichier %2.json").arg(fixed, Rules::CHAPTER_FILES.at(n - 1)));
      }
    }
  }

  const QJsonValue cases = read_json(r, content_dir, "cas.json");
  check_text_limit(r, "cas.json", cases);
  if (!cases.isUndefined()) {
    if (!cases.isObject() || !cases.toObject().value("cas").isArray()) {
      r.error("cas.json", QString(), QStringLiteral("attendu un objet avec un tableau « cas »"));
    } else {
      c.has_cases = true;
      c.cases = cases.toObject();
    }
  }
  const QJsonValue pass = read_json(r, content_dir, "passations.json");
  check_text_limit(r, "passations.json", pass);
  if (!pass.isUndefined()) {
    // toObject() gives an empty object for any other type, so this is harmless before the shape
    // test.
    const QJsonObject o = pass.toObject();
    if (!pass.isObject() || !o.value("passations").isArray()) {
      r.error("passations.json", QString(), QStringLiteral("attendu un objet avec un tableau « passations »"));
    } else {
      c.has_passations = true;
      c.passations = o;
      if (!o.value("avertissement").isString() || o.value("avertissement").toString().trimmed().isEmpty()) {
        r.error("passations.json", QString(), QStringLiteral("texte « avertissement » manquant"));
      }
    }
  }

  // The glossary is optional; when it is there it must be well formed.
  if (QFileInfo::exists(QDir(content_dir).filePath("glossaire.json"))) {
    const QJsonValue glossary = read_json(r, content_dir, "glossaire.json");
    check_text_limit(r, "glossaire.json", glossary);
    if (!glossary.isUndefined()) {
      if (!glossary.isObject() || !glossary.toObject().value("sigles").isArray()) {
        r.error("glossaire.json", QString(), QStringLiteral("attendu un objet avec un tableau « sigles »"));
      } else {
        c.has_glossary = true;
        c.glossary = glossary.toObject().value("sigles").toArray();
      }
    }
  }

  // Declared outside the loop so that the same two maps go to the checks of every chapter.
  QMap<QString, QString> question_ids, card_ids;
  for (const Chapter& ch : c.chapters) {
    const Where w{r, ch.file, QString()};
    check_chapter_record(w, ch);
    check_sheet(w, ch);
    check_questions(w, ch, question_ids);
    check_cards(w, ch, card_ids);
    check_workshops(w, ch);
  }
  check_age_timelines(r, c);
  check_cases(r, c);
  check_passations(r, c);
  check_whole_course(r, c);
  check_glossary(r, c);
  // Runs even when no table is wanted, because the check also receives the report; a null
  // length_table only drops the text.
  const QString lengths = check_answer_lengths(r, c);
  if (length_table) *length_table = lengths;
  return r;
}

}  // namespace Validate
