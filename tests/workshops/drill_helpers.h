#pragma once
// Shared by the drills' tests: every entry of the program's content of some
// types, opened through the host and played to its result card.
#include <QJsonArray>
#include <QtTest>
#include <functional>

#include "workshop_harness.h"

namespace ws {

// Opens each entry of those types in the program's content (the harness must
// have been started on it), lets `play` end the game, and checks the result
// card. `played` counts the entries.
template <class G>
void play_content(Harness& h, const QStringList& types, const std::function<void(G*)>& play, int* played) {
  *played = 0;
  for (const QJsonObject& ch : Data::chapters()) {
    const QJsonArray list = ch.value("atelier").toArray();
    for (int i = 0; i < list.size(); ++i) {
      if (!types.contains(list.at(i).toObject().value("type").toString())) continue;
      const QString id = ch.value("id").toString();
      G* game = h.play_as<G>(i, id);
      QVERIFY2(game, qPrintable(QString("%1 · %2").arg(id).arg(i)));
      play(game);
      QVERIFY2(game->over(), qPrintable(QString("%1 · %2").arg(id).arg(i)));
      h.run(1.0);
      QCOMPARE(h.host()->state(), AtelierScreen::State::Result);
      ++*played;
      h.app->back();
    }
  }
}

}  // namespace ws
