#include <QtTest>

#include "content/data.h"
#include "core/json.h"
#include "workshop_harness.h"
#include "workshops/games.h"
#include "workshops/games/classeur.h"
#include "workshops/games/conservation.h"
#include "workshops/games/escalier.h"
#include "workshops/games/jardin.h"
#include "workshops/games/usine.h"

// Every workshop entry of the program's own content opens its game; the
// material games are played to their result card.
class TestContentWorkshops : public QObject {
  Q_OBJECT

  struct Entry {
    QString chapter;
    int index;
    QString type;
    QString where;  // "chapter #index (type)", for the failure messages
  };
  // Every workshop entry of the program's own content.
  static QList<Entry> content_entries() {
    QList<Entry> out;
    for (const QJsonObject& chapter : Data::chapters()) {
      const QString id = Json::to_text(chapter.value("id"));
      const QJsonArray list = chapter.value("atelier").toArray();
      for (int i = 0; i < list.size(); ++i) {
        const QString type = Json::to_text(list.at(i).toObject().value("type"));
        out.append({id, i, type, QString("%1 #%2 (%3)").arg(id).arg(i).arg(type)});
      }
    }
    return out;
  }
  // Back from the game and from the chapter probe under it.
  static void leave(ws::Harness& h) {
    h.app->back();
    h.app->back();
    h.frames(2);
  }

  // Plays the game to its end through its own operations.
  static void play_through(ws::Harness& h, Game* game) {
    if (auto* g = qobject_cast<UsineGame*>(game)) {
      for (const QString& color : UsineRules::COLORS())
        for (const QString& shape : UsineRules::SHAPES()) {
          g->choose_shape(shape);
          g->choose_color(color);
        }
      g->finish();
    } else if (auto* g = qobject_cast<EscalierGame*>(game)) {
      for (int i = 0; i < 9; ++i) {
        const QStringList row = g->row();
        for (const QString& c : row)
          if (g->rank_of(c) == i + 1 && row.at(i) != c) {
            g->tap(row.at(i));
            g->tap(c);
          }
      }
      g->check_staircase();
      for (int q = 0; q < 6; ++q) {
        g->impossible();
        h.run(1.0);
      }
    } else if (auto* g = qobject_cast<JardinGame*>(game)) {
      for (int i = 0; i < JardinRules::SLOTS; ++i) {
        g->choose_tool(i < 4 ? JardinRules::Daisy : i < 8 ? JardinRules::YellowTulip : JardinRules::RedTulip);
        g->plant(i);
      }
      g->check_garden();
      h.run(1.7);
      for (int d = 0; d < JardinGame::DRAWINGS; ++d) {
        g->grade(g->current()->level);
        h.run(1.4);
      }
    } else if (auto* g = qobject_cast<ConservationGame*>(game)) {
      for (int r = 0; r < ConservationRules::RABBITS; ++r) g->feed(r);
      for (int step = 0; step < 8; ++step) {
        g->answer(g->phase() == 2 ? g->current_answer()->level : 1);
        h.run(3.5);
      }
    } else if (auto* g = qobject_cast<ClasseurGame*>(game)) {
      for (const bool by_color : {true, false}) {
        for (int t = 0; t < g->token_count(); ++t) {
          const ClasseurRules::Token tok = g->token(t);
          g->place(t, by_color ? int(ClasseurRules::COLORS().indexOf(tok.color))
                               : int(ClasseurRules::SHAPES().indexOf(tok.shape)));
        }
        g->validate();
        h.run(1.3);
      }
    } else {
      return;
    }
    h.run(3.5);
    QCOMPARE(h.host()->state(), AtelierScreen::State::Result);
  }

 private slots:
  void initTestCase() { ws::register_screens(); }

  void every_entry_opens_its_game() {
    ws::Harness h;
    h.start({});
    int entries = 0, played = 0;
    for (const Entry& e : content_entries()) {
      const QByteArray where_text = e.where.toLocal8Bit();
      const char* where = where_text.constData();
      ++entries;
      const Games::Row* row = Games::find(e.type);
      QVERIFY2(row, where);
      Game* game = h.play(e.index, e.chapter);
      if (!row->make) {  // not built yet: the host says so and goes back
        QVERIFY2(!h.host(), where);
        QVERIFY2(h.env->logged("Atelier inconnu : " + e.type), where);
        continue;
      }
      QVERIFY2(game, where);
      QVERIFY2(game->isVisible(), where);
      const bool material = QStringList{"usine", "escalier", "jardin", "conservation", "classeur"}.contains(e.type);
      if (material) {
        play_through(h, game);
        if (QTest::currentTestFailed()) qWarning("%s", where);
        ++played;
      }
      leave(h);
    }
    QVERIFY(entries >= 30);
    QCOMPARE(played, 5);
  }

  // A game left waiting for the student asks the frame clock for nothing
  // (reduced motion: no decoration moves), at most the clock's next second:
  // nothing wakes the program while the student thinks. The timed flash
  // questions step their time bar four times a second.
  void every_game_left_waiting_sleeps() {
    ws::Harness h;
    h.start({});
    for (const Entry& e : content_entries()) {
      QVERIFY2(h.play(e.index, e.chapter), qPrintable(e.where));
      h.run(6.0);  // the start's animations and a counting child's count are over
      const double wait = FrameClock::instance().seconds_to_next_frame();
      const double least = e.type == "qcm_flash" ? 0.0 : 0.1;
      QVERIFY2(wait > least, qPrintable(QString("%1 : prochaine image dans %2 s").arg(e.where).arg(wait)));
      leave(h);
    }
  }
};

QTEST_MAIN(TestContentWorkshops)
#include "test_content_workshops.moc"
