#pragma once
// Checks shared by the tests of the number workshops.
#include <QtTest>

#include "kit/scheduler.h"
#include "workshop_harness.h"

namespace number_games {

// Timed steps, per-frame work and animations left on the game and its children.
inline int pending_work(QObject* game) {
  int n = 0;
  for (Scheduler* s : game->findChildren<Scheduler*>()) n += s->size();
  return n;
}

// A second after the last answer: the result card, with what the game earned
// as the host counted it and as the save file on disk holds it.
inline void expect_result(ws::Harness& h, int stars, int xp) {
  h.run(1.0);
  QVERIFY(h.host());
  QCOMPARE(h.host()->state(), AtelierScreen::State::Result);
  QCOMPARE(h.host()->stars(), stars);
  QCOMPARE(h.host()->xp(), xp);
  QCOMPARE(h.saved_stars("ch1", 0), stars);
  QVERIFY(h.saved_xp() >= xp);
}

}  // namespace number_games
