/*
 * Decides which badges have been earned and records them. check_badges has gather condense the
 * save document and the loaded content into one Facts, then tries the RULES in order against it
 * and passes the ids that hold to give_badge. That function stores the id, queues it for the toast
 * and adds the XP. Badges without a rule here, such as "premier_pas", are not given by the check
 * and need a direct call to give_badge.
 */
#include "badges.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QSet>

#include "content/data.h"
#include "progress/achievements.h"
#include "progress/daily.h"
#include "progress/rules_common.h"
#include "progress/save.h"

namespace Save {

using _rules::whole_of;

namespace {

// Everything the conditions read, worked out once per check.
struct Facts {
  int stars = 0;
  bool star_everywhere = false;  // every loaded chapter has a star (and one is loaded)
  bool full_chapter = false;     // some chapter has its 3 stars
  int fiches = 0;
  qint64 cards = 0, combo = 0, fast = 0, best_streak = 0;
  qint64 today = 0;
  int goal_days = 0;
  // Totals count what the loaded content lists, not what the save holds, so the "all of them"
  // rules follow the content when it grows.
  int workshops = 0, workshops_played = 0;
  bool workshop3 = false;
  bool maxime = false;
  int cases = 0, cases_solved = 0;
  int passations = 0, passations_done = 0;
  bool passation3 = false;
};

bool done(const QJsonObject& progress, const QString& id) {
  return progress.value(id).toObject().value("fini") == QJsonValue(true);
}

Facts gather() {
  Facts f;
  const QVector<QJsonObject>& chapters = Data::chapters();
  // Starts true only when a chapter is loaded; otherwise the loop would leave it true and award
  // "tour_complet" for no content at all.
  f.star_everywhere = !chapters.isEmpty();
  for (const QJsonObject& chapter : chapters) {
    const QString id = Json::to_text(chapter.value("id"));
    // The view is a repaired copy, so the check does not create entries for chapters the student
    // has not opened.
    const QJsonObject entry = _chap_view(id);
    const int stars = chap_stars(id);
    f.stars += stars;
    f.star_everywhere = f.star_everywhere && stars >= 1;
    f.full_chapter = f.full_chapter || stars >= 3;
    f.fiches += entry.value("fiche") == QJsonValue(true);
    const QJsonObject played = entry.value("ateliers").toObject();
    const qsizetype count = chapter.value("atelier").toArray().size();
    for (qsizetype i = 0; i < count; ++i) {
      const QJsonValue result = played.value(QString::number(i));
      ++f.workshops;
      // An absent result means not played. A stored 0 counts as played, which is why
      // record_atelier keeps a first game without stars.
      if (result.isUndefined()) continue;
      ++f.workshops_played;
      f.workshop3 = f.workshop3 || whole_of(result) >= 3;
    }
  }
  f.cards = counter("stats", "cartes");
  f.fast = counter("stats", "eclair");
  f.combo = counter("best", "combo");
  f.best_streak = whole_of(section("defi").value("meilleure_serie"));
  f.today = today_activity();
  f.goal_days = goal_days();

  const QJsonObject cases = section("cas");
  // Read straight from the save under its fixed id, so it holds whether or not the loaded cases
  // include it. The count below takes listed cases only, so it cannot exceed their number when ids
  // are distinct.
  f.maxime = done(cases, "maxime");
  for (const QJsonObject& c : Data::cases()) {
    ++f.cases;
    f.cases_solved += done(cases, Json::to_text(c.value("id")));
  }
  const QJsonObject passations = section("passations");
  for (const QJsonObject& p : Data::passations()) {
    const QString id = Json::to_text(p.value("id"));
    ++f.passations;
    f.passations_done += done(passations, id);
    f.passation3 = f.passation3 || whole_of(passations.value(id).toObject().value("etoiles")) >= 3;
  }
  return f;
}

// The condition is a plain function pointer, so the lambdas in RULES cannot capture: whatever a
// new rule needs must first become a field of Facts, filled in by gather.
struct Rule {
  const char* id;
  bool (*holds)(const Facts&);
};

// The check's order; toasts follow it.
const Rule RULES[] = {
    {"etoiles_chap", [](const Facts& f) { return f.full_chapter; }},
    {"tour_complet", [](const Facts& f) { return f.star_everywhere; }},
    {"grand_chelem", [](const Facts& f) { return f.stars >= 36; }},
    {"lecteur", [](const Facts& f) { return f.fiches >= 6; }},
    {"bibliophile", [](const Facts& f) { return f.fiches >= 12; }},
    {"cartes50", [](const Facts& f) { return f.cards >= 50; }},
    {"cartes200", [](const Facts& f) { return f.cards >= 200; }},
    {"atelier3", [](const Facts& f) { return f.workshop3; }},
    {"ateliers_tous", [](const Facts& f) { return f.workshops > 0 && f.workshops_played == f.workshops; }},
    {"objectif", [](const Facts& f) { return f.today >= DAILY_GOAL; }},
    {"objectif7", [](const Facts& f) { return f.goal_days >= 7; }},
    {"combo5", [](const Facts& f) { return f.combo >= 5; }},
    {"combo10", [](const Facts& f) { return f.combo >= 10; }},
    {"combo20", [](const Facts& f) { return f.combo >= 20; }},
    {"eclair", [](const Facts& f) { return f.fast >= 20; }},
    {"serie3", [](const Facts& f) { return f.best_streak >= 3; }},
    {"serie7", [](const Facts& f) { return f.best_streak >= 7; }},
    {"cas_maxime", [](const Facts& f) { return f.maxime; }},
    {"tous_cas", [](const Facts& f) { return f.cases > 0 && f.cases_solved == f.cases; }},
    {"passation_parfaite", [](const Facts& f) { return f.passation3; }},
    {"examinateur", [](const Facts& f) { return f.passations_done >= 5; }},
    {"passations_toutes", [](const Facts& f) { return f.passations > 0 && f.passations_done == f.passations; }},
};

}  // namespace

bool has_badge(const QString& id) { return list("badges").contains(QJsonValue(id)); }

void give_badge(const QString& id) {
  QJsonArray won = list("badges");
  // Leaving here for a badge already won is what keeps the XP and the toast from being given
  // twice.
  if (won.contains(QJsonValue(id))) return;
  won.append(id);
  set_list("badges", won);
  new_badges().append(id);
  // Besides adding the XP, this marks the document dirty, which covers the list stored above;
  // without it, a mark_dirty call would be needed here.
  add_xp(BADGE_XP);
}

Badge badge_info(const QString& id) {
  for (const Badge& b : BADGES)
    if (id == QLatin1String(b.id)) return b;
  // Empty texts rather than null pointers, so empty() can read id[0].
  return {"", "", "", ""};
}

int badge_count() {
  // A set, and known ids only: a stored list of "combo5", "combo5" and an unknown id counts as 1.
  QSet<QString> won;
  for (const QJsonValue& v : list("badges"))
    if (!badge_info(v.toString()).empty()) won.insert(v.toString());
  return int(won.size());
}

void check_badges() {
  // Gathered once before the loop. Awards made inside it change the XP and the badge list, neither
  // of which is a field of Facts, so the later rules still see valid values.
  const Facts facts = gather();
  QSet<QString> won;
  for (const QJsonValue& v : list("badges")) won.insert(v.toString());
  for (const Rule& rule : RULES)
    if (!won.contains(QLatin1String(rule.id)) && rule.holds(facts)) give_badge(QString::fromLatin1(rule.id));
}

}  // namespace Save
