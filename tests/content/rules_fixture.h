#pragma once
// Small content folders for the rule tests: chapters with questions of chosen
// levels, cards, workshops and fiche sections, plus cases and passations.
// Header only, shared by the content and progress tests.
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>

#include "content/data.h"
#include "progress/save.h"
#include "test_env.h"

namespace RulesFixture {

// A question of the chapter: id "<chapter>_q<i>", level n.
inline QJsonObject question(const QString& chapter, int i, int level) {
  return {{"id", QString("%1_q%2").arg(chapter).arg(i)},
          {"t", "qcm"},
          {"n", level},
          {"q", "?"},
          {"c", QJsonArray{"a", "b"}}};
}

struct Chapter {
  QString id;
  QList<int> levels;  // one question per element, of that level
  int cards = 0;
  int workshops = 0;
  QStringList sections{};  // fiche section titles
};

inline QJsonObject chapter_record(const Chapter& c) {
  QJsonArray questions, cards, workshops, fiche;
  for (int i = 0; i < c.levels.size(); ++i) questions.append(question(c.id, i, c.levels[i]));
  for (int i = 0; i < c.cards; ++i)
    cards.append(QJsonObject{{"id", QString("%1_c%2").arg(c.id).arg(i)}, {"recto", "r"}, {"verso", "v"}});
  for (int i = 0; i < c.workshops; ++i) workshops.append(QJsonObject{{"type", "tri"}, {"titre", "Atelier"}});
  for (const QString& t : c.sections) fiche.append(QJsonObject{{"titre", t}, {"texte", "…"}});
  return {{"id", c.id},      {"titre", "Chapitre " + c.id}, {"questions", questions},
          {"cartes", cards}, {"atelier", workshops},        {"fiche", fiche}};
}

// Writes the chapters as the first files of the chapter list (any other
// chapter file goes), the cases and
// passations (by id) and points the content store at them, reloaded.
inline void install(const TestEnv& env, const QList<Chapter>& chapters, const QStringList& cases = {},
                    const QStringList& passations = {}) {
  for (const QString& name : Data::CHAPTER_FILES) QFile::remove(env.path("content/chapitres/" + name + ".json"));
  for (int i = 0; i < chapters.size() && i < Data::CHAPTER_FILES.size(); ++i)
    env.write("content/chapitres/" + Data::CHAPTER_FILES.at(i) + ".json",
              QJsonDocument(chapter_record(chapters[i])).toJson());
  QJsonArray c, p;
  for (const QString& id : cases) c.append(QJsonObject{{"id", id}, {"titre", id}});
  for (const QString& id : passations) p.append(QJsonObject{{"id", id}, {"chap", "nombre"}});
  env.write("content/cas.json", QJsonDocument(QJsonObject{{"cas", c}}).toJson());
  env.write("content/passations.json", QJsonDocument(QJsonObject{{"passations", p}, {"avertissement", ""}}).toJson());
  Data::set_folder(env.content_dir());
  Data::reload();
  Data::ensure_loaded();
}

// n chapters "ch1".."chN", each with `questions` level-1 questions, `cards`
// cards, `workshops` workshops and two fiche sections.
inline QList<Chapter> uniform(int n, int questions = 3, int cards = 2, int workshops = 2) {
  QList<Chapter> list;
  for (int i = 1; i <= n; ++i)
    list.append({QString("ch%1").arg(i), QList<int>(questions, 1), cards, workshops, {"Repères", "Cotation"}});
  return list;
}

// A fresh document in memory (no save file in the test folder) and an empty
// badge queue.
inline void fresh_document() {
  QFile::remove(Save::path());
  QFile::remove(Save::path() + ".bak");
  Save::load_data();
  Save::new_badges().clear();
}

}  // namespace RulesFixture
