/*
 * Turns the result of a finished activity into changes of the save document and the XP it pays.
 * The case and passation recorders refuse an unusable run, clamp the count of right answers,
 * compare it with the stored entry, write the merged entry back and then close with XP, badges and
 * a save. Profile boards keep plain counters in one section instead of an entry per id. What is
 * stored is a best result, so a weaker replay does not lower it.
 */
#include "clinic_records.h"

#include <algorithm>

#include "content/data.h"
#include "core/json.h"
#include "core/log.h"
#include "progress/achievements.h"
#include "progress/badges.h"
#include "progress/rules_common.h"
#include "progress/save.h"

namespace Save {

using _rules::whole_of;

namespace {
// The badge check and the save that close every clinical activity.
void close_activity(int xp) {
  // The save comes last so that it writes both the XP and whatever the badge check has changed.
  add_xp(xp);
  check_badges();
  save();
}
}  // namespace

// ---- Cases ----

bool case_solves(int good, int total) { return total > 0 && good > 0 && qint64(good) * 2 >= total; }

// Three right steps give 20 + 30 + 20 = 70 on the first solve and 50 on a later run.
int case_xp(int good, bool first) { return good <= 0 ? 0 : 20 + 10 * good + (first ? 20 : 0); }

CaseOutcome record_case(const QString& id, int good, int total) {
  CaseOutcome out;
  if (id.isEmpty() || total <= 0 || Data::case_by_id(id).isEmpty()) {
    Log::error("Cas non enregistré (cas inconnu ou sans étape) : " + id);
    return out;
  }
  good = std::clamp(good, 0, total);
  QJsonObject e = entry("cas", id);
  out.recorded = true;
  // Read before "fini" is overwritten below, since the first-solve bonus depends on the old value.
  out.was_solved = Json::to_bool(e.value("fini"));
  out.solved = case_solves(good, total);
  out.first = out.solved && !out.was_solved;
  // A failed replay leaves an earlier true in place; false is written only when the key is absent.
  if (out.solved)
    e.insert("fini", true);
  else if (!e.contains("fini"))
    e.insert("fini", false);
  e.insert("score", std::max<qint64>(whole_of(e.value("score")), good));
  set_entry("cas", id, e);
  mark_dirty();
  out.xp = case_xp(good, out.first);
  close_activity(out.xp);
  return out;
}

bool case_solved(const QString& id) { return Json::to_bool(entry("cas", id).value("fini")); }

int cases_solved() {
  int n = 0;
  for (const QJsonObject& c : Data::cases()) n += case_solved(Json::to_text(c.value("id")));
  return n;
}

int case_score(const QString& id) {
  // The bounds keep a damaged stored value from going negative or overflowing the int.
  return int(std::clamp<qint64>(whole_of(entry("cas", id).value("score")), 0, 1 << 20));
}

// ---- Passations ----

int passation_stars(int good, int total) {
  if (total <= 0) return 0;
  if (good >= total) return 3;
  const double ratio = double(good) / total;
  if (ratio >= 0.75) return 2;
  if (ratio >= 0.5) return 1;
  return 0;
}

int passation_xp(int good, bool first) { return good <= 0 ? 0 : 15 + 8 * good + (first ? 20 : 0); }

PassationOutcome record_passation(const QString& id, int good, int total) {
  PassationOutcome out;
  if (id.isEmpty() || total <= 0 || Data::passation(id).isEmpty()) {
    Log::error("Passation non enregistrée (passation inconnue ou sans décision) : " + id);
    return out;
  }
  good = std::clamp(good, 0, total);
  QJsonObject e = entry("passations", id);
  out.recorded = true;
  out.stars = passation_stars(good, total);
  // An entry written before the bonus flag existed has been paid when it was finished.
  const bool paid = e.contains("prime") ? Json::to_bool(e.value("prime")) : Json::to_bool(e.value("fini"));
  out.first = good > 0 && !paid;
  // The flag is written even when false: "fini" becomes true just below, and without "prime" the
  // next run would take the bonus as already paid. A run with nothing right therefore leaves the
  // bonus to be earned later.
  e.insert("prime", paid || out.first);
  e.insert("fini", true);
  // The stored stars are clamped before the comparison, so a damaged 9 counts as 3.
  e.insert("etoiles", std::max<qint64>(std::clamp<qint64>(whole_of(e.value("etoiles")), 0, 3), out.stars));
  set_entry("passations", id, e);
  mark_dirty();
  out.xp = passation_xp(good, out.first);
  close_activity(out.xp);
  return out;
}

bool passation_done(const QString& id) { return Json::to_bool(entry("passations", id).value("fini")); }

int passation_best_stars(const QString& id) {
  return int(std::clamp<qint64>(whole_of(entry("passations", id).value("etoiles")), 0, 3));
}

int passations_done() {
  int n = 0;
  for (const QJsonObject& p : Data::passations()) n += passation_done(Json::to_text(p.value("id")));
  return n;
}

// ---- Profile boards ----

ProfileOutcome record_profile(int right, int total, int painted_right) {
  ProfileOutcome out;
  out.perfect = total > 0 && right >= total && painted_right > 0;
  // A perfect board with 5 boxes painted right earns 2 * 5 + 10 = 20.
  out.xp = 2 * std::max(0, painted_right) + (out.perfect ? 10 : 0);
  QJsonObject p = section("profil");
  _rules::bump(p, "parties");
  if (out.perfect) _rules::bump(p, "parfaits");
  set_section("profil", p);
  mark_dirty();
  add_xp(out.xp);
  if (out.perfect) give_badge("profil_parfait");
  check_badges();
  save();
  return out;
}

}  // namespace Save
