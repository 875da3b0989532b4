// Every game of the game table played by keys alone, from "C'est parti !" to
// the result card, with reduced motion and with animations, on the program's
// own content (the first workshop of each type): Tab moves the keyboard ring,
// Enter presses what it is on, digits where the game's key hint gives them;
// no mouse event at all. A row's player reads the game's state to choose, as
// the student reads the screen, and acts only by keys. On the way the ring
// never falls back to the frame's back button (where Enter would ask to
// leave), and every button it stops on has a name for a screen reader.
#include <QAccessible>
#include <QLabel>

#include "accessible_tree.h"
#include "questions/ordre.h"
#include "workshop_harness.h"
#include "workshops/games/classeur.h"
#include "workshops/games/classeur_rules.h"
#include "workshops/games/compteur.h"
#include "workshops/games/conservation.h"
#include "workshops/games/escalier.h"
#include "workshops/games/frise.h"
#include "workshops/games/jardin.h"
#include "workshops/games/magasin.h"
#include "workshops/games/magasin_rules.h"
#include "workshops/games/memory.h"
#include "workshops/games/mois.h"
#include "workshops/games/mois_rules.h"
#include "workshops/games/operations.h"
#include "workshops/games/ordre_game.h"
#include "workshops/games/paquets.h"
#include "workshops/games/qcm_flash.h"
#include "workshops/games/syntaxe.h"
#include "workshops/games/tri_express.h"
#include "workshops/games/usine.h"

namespace {

using Player = std::function<void(ws::Harness&, Game*)>;

bool usable(const QWidget* w) { return w && w->isVisible() && w->isEnabled(); }

UI::KeyButton* button_with_text(Game* g, const QString& text) {
  for (UI::KeyButton* b : g->findChildren<UI::KeyButton*>())
    if (b->text() == text && b->isVisible()) return b;
  return nullptr;
}

// One move of each game, by keys.
const QHash<QString, Player>& players() {
  static const QHash<QString, Player> table{
      {"tri",
       [](ws::Harness& h, Game* g) {
         auto* t = static_cast<TriExpressGame*>(g);
         if (!t->busy()) h.key(Qt::Key_1 + t->item().bin);  // the key hint: the digit of its box
       }},
      {"ordre",
       [](ws::Harness& h, Game* g) {
         auto* o = static_cast<OrdreGame*>(g);
         if (usable(o->finish_button()))
           QVERIFY(h.ring_press(o->finish_button()));
         else if (o->widget() && !o->widget()->locked() && usable(o->widget()->validate()))
           QVERIFY(h.ring_press(o->widget()->validate()));
       }},
      {"memory",
       [](ws::Harness& h, Game* g) {
         auto* m = static_cast<MemoryGame*>(g);
         if (m->busy() || !m->revealed().isEmpty()) return;
         for (MemoryCard* a : m->deck())
           for (MemoryCard* b : m->deck())
             if (a != b && a->look() == MemoryCard::Look::Back && b->look() == MemoryCard::Look::Back &&
                 a->card().pair == b->card().pair) {
               QVERIFY(h.ring_press(a));
               QVERIFY(h.ring_press(b));
               return;
             }
       }},
      {"frise",
       [](ws::Harness& h, Game* g) {
         auto* f = static_cast<FriseGame*>(g);
         const QList<FriseChip*> left = f->pool();
         if (!left.isEmpty()) {
           QVERIFY(h.ring_press(left.first()));
           QVERIFY(h.ring_press(f->timeline().at(left.first()->right_slot())));
         } else if (usable(f->validate_button())) {
           QVERIFY(h.ring_press(f->validate_button()));
         }
       }},
      {"mois",
       [](ws::Harness& h, Game* g) {
         auto* m = static_cast<MoisGame*>(g);
         if (m->busy()) return;
         for (const QChar c : QString::number(MoisRules::target(m->years(), m->months())))
           QVERIFY(h.ring_press(m->key(QString(c))));
         QVERIFY(h.ring_press(m->key("OK")));
       }},
      {"classeur",
       [](ws::Harness& h, Game* g) {
         auto* c = static_cast<ClasseurGame*>(g);
         const QList<int> pool = c->pool();
         if (pool.isEmpty()) {
           QVERIFY(h.ring_press(c->findChild<QWidget*>("validate")));
           return;
         }
         // Colour first, then shape: the chosen token goes by its box's digit.
         if (c->selected() < 0) QVERIFY(h.ring_press(c->token_widget(pool.first())));
         const ClasseurRules::Token t = c->token(c->selected());
         const int box = c->round() == 0 ? (t.color == "rouge" ? 0 : 1) : int(ClasseurRules::SHAPES().indexOf(t.shape));
         h.key(Qt::Key_1 + box);
       }},
      {"usine",
       [](ws::Harness& h, Game* g) {
         if (!usable(g->findChild<QWidget*>("finish"))) return;
         QVERIFY(h.ring_press(g->findChild<QWidget*>("shape_carre")));
         QVERIFY(h.ring_press(g->findChild<QWidget*>("color_bleu")));
         QVERIFY(h.ring_press(g->findChild<QWidget*>("finish")));
       }},
      {"escalier",
       [](ws::Harness& h, Game* g) {
         auto* e = static_cast<EscalierGame*>(g);
         auto stick = [e](const QString& color) { return e->findChild<QWidget*>("stick_" + color); };
         if (e->phase() == 0) {
           const QStringList row = e->row();
           for (int i = 0; i < row.size(); ++i) {
             if (e->rank_of(row.at(i)) == i + 1) continue;
             for (const QString& other : row)
               if (e->rank_of(other) == i + 1) {
                 QVERIFY(h.ring_press(stick(row.at(i))));
                 QVERIFY(h.ring_press(stick(other)));
                 return;
               }
           }
           QVERIFY(h.ring_press(e->findChild<QWidget*>("ready")));
           return;
         }
         if (!e->waiting) QVERIFY(h.ring_press(stick(e->row().first())));
       }},
      {"jardin",
       [](ws::Harness& h, Game* g) {
         auto* j = static_cast<JardinGame*>(g);
         if (j->waiting) return;
         if (j->phase() == 1) {
           QVERIFY(h.ring_press(j->findChild<QWidget*>("level0")));
           return;
         }
         // 4 daisies, 4 yellow tulips, 2 red ones.
         const QList<int> wanted{1, 1, 1, 1, 2, 2, 2, 2, 3, 3};
         static const QHash<int, QString> tools{{1, "Marguerite"}, {2, "Tulipe jaune"}, {3, "Tulipe rouge"}};
         for (int i = 0; i < wanted.size(); ++i) {
           if (j->planted().value(i) == wanted.at(i)) continue;
           if (j->tool() != wanted.at(i)) QVERIFY(h.ring_press(button_with_text(j, tools.value(wanted.at(i)))));
           QVERIFY(h.ring_press(j->garden()->slot_button(i)));
           return;
         }
         QVERIFY(h.ring_press(j->findChild<QWidget*>("garden_ready")));
       }},
      {"conservation",
       [](ws::Harness& h, Game* g) {
         auto* c = static_cast<ConservationGame*>(g);
         if (c->waiting) return;
         if (c->phase() == 0) {
           ScreenBase* screen = h.host();
           const bool on_hungry = screen->ring_target() && screen->ring_target()->objectName().startsWith("rabbit") &&
                                  screen->ring_target()->isVisible();
           // After the first one, the ring waits on the next hungry rabbit: Enter alone feeds it.
           if (on_hungry) {
             h.key(Qt::Key_Return);
             return;
           }
           // Only the first one is reached by Tab.
           QCOMPARE(c->fed_count(), 0);
           for (int i = 0; i < c->fed().size(); ++i)
             if (!c->fed().at(i)) {
               QVERIFY(h.ring_press(c->garden()->rabbit_button(i)));
               return;
             }
           return;
         }
         const QList<UI::KeyButton*> options = c->options();
         if (!options.isEmpty() && usable(options.first())) QVERIFY(h.ring_press(options.first()));
       }},
      {"compteur",
       [](ws::Harness& h, Game* g) {
         auto* c = static_cast<CompteurGame*>(g);
         if (!c->waiting && usable(c->right_button())) QVERIFY(h.ring_press(c->right_button()));
       }},
      {"magasin",
       [](ws::Harness& h, Game* g) {
         auto* m = static_cast<MagasinGame*>(g);
         if (m->waiting) return;
         if (usable(m->go_button())) {
           QVERIFY(h.ring_press(m->go_button()));
           return;
         }
         if (!usable(m->bring_button()) || m->step() >= MagasinRules::STEPS().size()) return;
         const int need = MagasinRules::need(m->boys(), MagasinRules::STEPS().at(m->step()));
         QVERIFY(h.ring_press(m->shop_key()));
         for (int i = 1; i < need; ++i) h.key(Qt::Key_Return);
         QCOMPARE(m->basket(), need);
         QVERIFY(h.ring_press(m->bring_button()));
       }},
      {"paquets",
       [](ws::Harness& h, Game* g) {
         auto* p = static_cast<PaquetsGame*>(g);
         if (p->waiting) return;
         if (p->phase() == 1) {
           if (usable(p->right_answer())) QVERIFY(h.ring_press(p->right_answer()));
           return;
         }
         const PaquetsRules::Board& b = p->board();
         int in_packs = 0;
         for (int n : b.packs) in_packs += n;
         if (b.units < b.target % 10)
           QVERIFY(h.ring_press(p->unit_button()));
         else if (in_packs < b.target / 10 * 10)
           QVERIFY(h.ring_press(p->pack_button()));
         else
           QVERIFY(h.ring_press(p->ready_button()));
       }},
      {"qcm_flash",
       [](ws::Harness& h, Game* g) {
         auto* q = static_cast<QcmFlashGame*>(g);
         if (q->running() && !q->answers().isEmpty() && usable(q->answers().first()))
           QVERIFY(h.ring_press(q->answers().first()));
       }},
      {"syntaxe",
       [](ws::Harness& h, Game* g) {
         auto* s = static_cast<SyntaxeGame*>(g);
         if (!s->waiting && usable(s->right_option())) QVERIFY(h.ring_press(s->right_option()));
       }},
      {"atelier_ops",
       [](ws::Harness& h, Game* g) {
         auto* o = static_cast<OperationsGame*>(g);
         if (o->designating()) {
           if (usable(o->right_meaning())) QVERIFY(h.ring_press(o->right_meaning()));
           return;
         }
         if (o->waiting || !usable(o->done_button())) return;
         auto press = [&h](UI::KeyButton* key, int n) {
           QVERIFY(h.ring_press(key));
           for (int i = 1; i < n; ++i) h.key(Qt::Key_Return);
         };
         using OperationsRules::Kind;
         switch (o->table().kind) {
           case Kind::Add:
             press(o->reserve_key(), 2);
             break;
           case Kind::Sub:
             press(o->token_keys().first(), 1);
             press(o->token_keys().first(), 1);
             break;
           case Kind::Mul:
             press(o->add_group_button(), 2);
             press(o->reserve_key(), 12);
             break;
           case Kind::Div:
             press(o->part_keys().at(0), 3);
             press(o->part_keys().at(1), 3);
             break;
         }
         QVERIFY(h.ring_press(o->done_button()));
       }},
  };
  return table;
}

// The first workshop of that type in the program's content: (chapter, index).
QPair<QString, int> first_entry(const QString& type) {
  for (const QJsonObject& chapter : Data::chapters()) {
    const QJsonArray entries = chapter.value("atelier").toArray();
    for (int i = 0; i < entries.size(); ++i)
      if (entries.at(i).toObject().value("type").toString() == type) return {chapter.value("id").toString(), i};
  }
  return {QString(), -1};
}

// A screenshot of the window when KVZ_SHOTS names a folder (to look at the ring).
void shot(ws::Harness& h, const QString& name) {
  const QString dir = qEnvironmentVariable("KVZ_SHOTS");
  if (!dir.isEmpty()) h.app->grab().save(dir + "/access-" + name + ".png");
}

}  // namespace

class TestKeysOnly : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() { ws::register_screens(); }

  void every_game_by_keys_to_its_result_data() {
    // The school timeline is the timeline game on another entry.
    if (!players().contains("frise_scol"))
      const_cast<QHash<QString, Player>&>(players()).insert("frise_scol", players().value("frise"));
    QTest::addColumn<QString>("type");
    QTest::addColumn<bool>("motion");
    for (const Games::Row& row : Games::table())
      for (const bool motion : {false, true})
        QTest::addRow("%s%s", qPrintable(row.key), motion ? " animé" : " sans animation") << row.key << motion;
  }
  void every_game_by_keys_to_its_result() {
    QFETCH(QString, type);
    QFETCH(bool, motion);
    QVERIFY2(players().contains(type), qPrintable("no key player for the game " + type));
    ws::Harness h;
    h.start({}, motion);
    const auto [chapter, index] = first_entry(type);
    if (index < 0) QSKIP(qPrintable("no workshop of that type in the content: " + type));
    AtelierScreen* host = h.open(index, chapter);
    QVERIFY(host);
    QVERIFY(h.ring_press(host->findChild<QWidget*>("start_button")));  // "C'est parti !"
    h.frames(3);
    QCOMPARE(host->state(), AtelierScreen::State::Playing);
    const Player& play = players().value(type);
    for (int step = 0; step < 600 && host->state() != AtelierScreen::State::Result; ++step) {
      if (Game* g = host->game(); g && !g->over()) play(h, g);
      if (QTest::currentTestFailed()) return;
      h.run(0.4);
      if (host->state() == AtelierScreen::State::Result) break;
      if (step == 6 && !motion) shot(h, type + "-playing");
      QAbstractButton* ringed = host->ring_target();
      if (ringed && host->ring()->isVisible()) {
        QVERIFY2(ringed->objectName() != "back", "the ring fell back to the back button");
        const QString name = QAccessible::queryAccessibleInterface(ringed)->text(QAccessible::Name);
        QVERIFY2(meaningful_name(name), qPrintable(ringed->objectName() + " has no name: «" + name + "»"));
      }
    }
    QCOMPARE(host->state(), AtelierScreen::State::Result);
    // The card is read out, and the ring is on its first button for the next key.
    QVERIFY2(UI::last_announcement().startsWith("Atelier terminé !"), qPrintable(UI::last_announcement()));
    QVERIFY(UI::last_announcement().contains("étoile"));
    h.frames(3);
    QVERIFY(host->ring_target());
    QCOMPARE(host->ring_target()->objectName(), QString("result_back"));
    QVERIFY(host->findChild<QWidget*>("result_card")->isAncestorOf(host->ring_target()));
    if (!motion) shot(h, type + "-result");
  }
};

QTEST_MAIN(TestKeysOnly)
#include "test_keys_only.moc"
