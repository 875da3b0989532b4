#pragma once
// What a finished clinical case, a simulated administration ("passation") or
// a verified profile board leaves in the save document, and the XP it earns.
// Each record function changes the document, runs the badge check and saves;
// a run of nothing (an empty or unknown id, no step at all) records nothing
// and earns nothing.
#include <QString>

namespace Save {

// ---- Cases ("cas": id → {"fini", "score"}) ----
struct CaseOutcome {
  bool recorded = false;    // false: empty or unknown case, or no step
  bool solved = false;      // solved in this run: at least half right, and one right
  bool first = false;       // the first solve of this case
  bool was_solved = false;  // it had been solved before this run
  int xp = 0;
};
// Whether `good` right steps out of `total` solve a case.
bool case_solves(int good, int total);
// XP of a case run: 0 with no right step, else 20 + 10 per right step, + 20 on the first solve.
int case_xp(int good, bool first);
CaseOutcome record_case(const QString& id, int good, int total);
bool case_solved(const QString& id);
int case_score(const QString& id);
// Cases of the content solved at least once.
int cases_solved();

// ---- Passations ("passations": id → {"fini", "etoiles", "prime"}) ----
struct PassationOutcome {
  bool recorded = false;  // false: empty or unknown passation, or no decision
  int stars = 0;
  bool first = false;  // the first-completion bonus is paid now
  int xp = 0;
};
// 3 stars when every decision is right, 2 from 75 %, 1 from 50 %, else 0; 0 with no decision.
int passation_stars(int good, int total);
// XP of a run: 0 with no right decision, else 15 + 8 per right decision, + 20 with the bonus.
int passation_xp(int good, bool first);
PassationOutcome record_passation(const QString& id, int good, int total);
bool passation_done(const QString& id);
int passation_best_stars(const QString& id);
// Passations of the content finished at least once.
int passations_done();

// ---- Profile boards ("profil": {"parties", "parfaits"}) ----
struct ProfileOutcome {
  bool perfect = false;  // every box right (and at least one painted right)
  int xp = 0;
};
// A verified board: `right` boxes of `total` right, `painted_right` of them
// expecting a color. Counts the board, gives "profil_parfait" when perfect.
ProfileOutcome record_profile(int right, int total, int painted_right);

}  // namespace Save
