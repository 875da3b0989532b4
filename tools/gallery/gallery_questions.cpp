// Gallery pages of the question widgets: one page per type, each showing one
// question of a small fixture on cards like the quiz's: still open, halfway
// (types whose answer is built up), answered right and answered wrong
// (revealed, as the quiz does after a wrong answer).
#include <QJsonArray>
#include <QJsonDocument>
#include <QVBoxLayout>

#include "core/rng.h"
#include "gallery.h"
#include "kit/ui.h"
#include "questions/assoc.h"
#include "questions/factory.h"
#include "questions/multi.h"
#include "questions/nombre.h"
#include "questions/ordre.h"
#include "questions/qcm.h"
#include "questions/tri.h"
#include "questions/vf.h"

namespace {

// One question per type, as a chapter file would hold them.
const char* FIXTURE = R"([
  {"id": "g-qcm", "t": "qcm", "n": 1,
   "q": "À quel âge la conservation des quantités discrètes est-elle attendue ?",
   "c": ["Vers 7 ans", "Vers 4 ans", "Vers 10 ans", "Dès 3 ans"]},
  {"id": "g-vf", "t": "vf", "n": 1, "r": false,
   "q": "L'épreuve des baguettes évalue la classification."},
  {"id": "g-multi", "t": "multi", "n": 2,
   "q": "Quelles épreuves relèvent de la sériation ?",
   "ok": ["Les baguettes", "Les jetons rangés du plus petit au plus grand"],
   "ko": ["Les lapins et les carottes", "Les tulipes et les marguerites"]},
  {"id": "g-ordre", "t": "ordre", "n": 2,
   "q": "Remets les étapes de la passation dans l'ordre.",
   "items": ["Présenter le matériel", "Donner la consigne", "Observer la production", "Coter le niveau atteint"]},
  {"id": "g-assoc", "t": "assoc", "n": 2,
   "q": "Associe chaque épreuve à la structure qu'elle évalue.",
   "paires": [["Baguettes", "Sériation"], ["Tulipes", "Inclusion"], ["Lapins", "Conservation"], ["Jetons", "Classification"]]},
  {"id": "g-tri", "t": "tri", "n": 3,
   "q": "Range chaque production dans son niveau.",
   "cats": ["Échec", "Intermédiaire", "Réussite"],
   "items": [["Aucun ordre", 0], ["Paires ordonnées", 1], ["Série par essais", 1], ["Série d'emblée", 2]]},
  {"id": "g-nombre", "t": "nombre", "n": 1, "r": 1234,
   "q": "Combien de jetons en tout ?"}
])";

// The map is built at the first call, so it is ready even when registered asks for a name during
// start-up. A type missing from it gives an empty string, not an error.
const QMap<QString, QString>& type_names() {
  static const QMap<QString, QString> names{
      {"qcm", "QCM"},        {"vf", "Vrai ou faux"}, {"multi", "Choix multiples"}, {"ordre", "Remettre dans l'ordre"},
      {"assoc", "Associer"}, {"tri", "Trier"},       {"nombre", "Nombre"}};
  return names;
}

// Busy is the one state a type may lack: start_answer then refuses and card gives no widget.
enum class Shown { Open, Busy, Right, Wrong };

// Puts a widget into its answered state, as a user (and the quiz) would.
void answer(Question* w, bool right) {
  // Each cast gives null unless the widget is of that class, so one branch at most runs.
  if (auto* q = qobject_cast<QcmQuestion*>(w)) {
    // The wrong pick is the button after the right one, wrapping at the end: with four buttons and
    // the right one at 3, it picks 0. It needs at least two buttons to be wrong.
    q->pick(right ? q->correct_index() : (q->correct_index() + 1) % q->buttons().size());
  } else if (auto* v = qobject_cast<VfQuestion*>(w)) {
    v->pick(right ? v->expected() : !v->expected());
  } else if (auto* m = qobject_cast<MultiQuestion*>(w)) {
    if (right) {
      m->answer_correctly();
      return;
    }
    // One right choice and one wrong one ticked.
    bool took_right = false, took_wrong = false;
    // Goes through the displayed positions and ticks the first right choice and the first wrong
    // one, wherever they landed. The reference selects the flag for the kind at hand, so later
    // choices of that kind are skipped. The answer is then partly right, which shows more of the
    // correction than a fully wrong one.
    for (int pos = 0; pos < m->buttons().size(); ++pos) {
      bool& took = m->right_at(pos) ? took_right : took_wrong;
      if (!took) m->toggle(pos), took = true;
    }
    m->submit();
  } else if (auto* o = qobject_cast<OrdreQuestion*>(w)) {
    // The wrong order swaps the first two steps. Its four indexes match the four items of the
    // fixture, so they have to change with it.
    if (right)
      o->answer_correctly();
    else
      o->set_order({1, 0, 2, 3}), o->submit();
  } else if (auto* a = qobject_cast<AssocQuestion*>(w)) {
    if (right) {
      a->answer_correctly();
      return;
    }
    a->tap_left(0);
    // The first left item is the only one tapped on its side, while every right button is tapped
    // in turn, so the other left items are left without a tap.
    for (int r = 0; r < a->right_buttons().size(); ++r) a->tap_right(r);
    a->submit();
  } else if (auto* t = qobject_cast<TriQuestion*>(w)) {
    // For a wrong answer every item goes into box 1, which is right for two of the fixture's four.
    // The loop relies on place taking the item out of the pool; otherwise it would not end.
    if (right) {
      t->answer_correctly();
      return;
    }
    // Everything in the middle box.
    while (t->remaining() > 0) t->place(t->pool().first(), 1);
    t->submit();
  } else if (auto* n = qobject_cast<NombreQuestion*>(w)) {
    // The right value repeats "r" from the fixture and the wrong one swaps its last two digits.
    // Changing the fixture's number means changing both.
    n->type_value(right ? "1234" : "1243");
  }
  if (!right) w->reveal();
}

// Halfway through an answer that is built up before it is validated.
bool start_answer(Question* w) {
  // Leaves the answer unvalidated on purpose: no branch calls submit. Types answered in one
  // gesture, such as qcm and vf, reach the last branch and return false.
  if (auto* m = qobject_cast<MultiQuestion*>(w)) {
    m->toggle(0);
  } else if (auto* o = qobject_cast<OrdreQuestion*>(w)) {
    o->tap(1);
  } else if (auto* a = qobject_cast<AssocQuestion*>(w)) {
    a->tap_left(0);
    a->tap_right(1);
    a->tap_right(2);
  } else if (auto* t = qobject_cast<TriQuestion*>(w)) {
    t->place(t->pool().first(), 0);
    // The pool is read again here because its first item has just gone into box 0. The two items
    // end up in the outer boxes and the middle one stays empty.
    t->place(t->pool().first(), 2);
  } else if (auto* n = qobject_cast<NombreQuestion*>(w)) {
    for (const char* k : {"1", "2", "3", "4", "5"}) n->press(k);
  } else {
    return false;
  }
  return true;
}

// A quiz-like card: tag chips, the question text, the widget.
QWidget* card(const QJsonObject& q, Shown shown) {
  auto* box = UI::panel(UI::CARD, 26, UI::ACCENT);
  auto* col = UI::vbox(16);
  box->setLayout(col);
  auto* tags = UI::hbox(8);
  tags->addWidget(UI::chip(QStringLiteral("Galerie"), UI::ACCENT, 14));
  tags->addWidget(UI::chip(type_names().value(Questions::type_of(q)), UI::with_alpha(UI::INK, 0.08), 14));
  tags->addStretch(1);
  const QString state = shown == Shown::Open    ? QStringLiteral("ouverte")
                        : shown == Shown::Busy  ? QStringLiteral("en cours")
                        : shown == Shown::Right ? QStringLiteral("répondue juste")
                                                : QStringLiteral("répondue faux, solution montrée");
  tags->addWidget(UI::label(state, 14, UI::DIM, true));
  col->addLayout(tags);
  col->addWidget(UI::para(q.value("q").toString(), 25, UI::INK, true));
  Question* w = Questions::create(q);
  // The same seed for every card gives the four states the same shuffle, so they can be compared.
  // The generator is a local, so the widget may use it during setup but must not keep the pointer
  // after card returns.
  Rng rng(7);
  w->setup(q, UI::ACCENT, &rng);
  // The widget goes into the box before it is answered, so from here on deleting the box deletes
  // it too.
  col->addWidget(w);
  if (shown == Shown::Busy && !start_answer(w)) {
    // The box has no parent yet, so nobody else would free it. Null tells type_page to leave this
    // state out.
    delete box;
    return nullptr;
  }
  if (shown == Shown::Right || shown == Shown::Wrong) answer(w, shown == Shown::Right);
  return box;
}

QWidget* type_page(const QJsonObject& q) {
  auto* page = new QWidget;
  auto* col = UI::vbox(18);
  page->setLayout(col);
  col->addWidget(
      UI::label(QStringLiteral("Question : ") + type_names().value(Questions::type_of(q)), 40, UI::INK, true));
  col->addWidget(UI::para(QStringLiteral("La même question ouverte, en cours de réponse (pour les types qui se "
                                         "construisent), répondue juste, puis répondue faux avec la solution "
                                         "(la carte et le texte imitent le quiz)."),
                          17, UI::DIM));
  // The qcm and vf pages end up with three cards and the other types with four, because null
  // results are skipped.
  for (Shown s : {Shown::Open, Shown::Busy, Shown::Right, Shown::Wrong})
    if (QWidget* c = card(q, s)) col->addWidget(c);
  col->addStretch(1);
  return page;
}

// The seven questions take orders 40 to 46. Each closure holds its own copy of the question, since
// the parsed array is gone when the page is built.
const bool registered = [] {
  const QJsonArray fixture = QJsonDocument::fromJson(QByteArray(FIXTURE)).array();
  int order = 40;
  for (const QJsonValue& v : fixture) {
    const QJsonObject q = v.toObject();
    Gallery::add_page(QStringLiteral("Q · ") + type_names().value(Questions::type_of(q)), order++,
                      [q] { return type_page(q); });
  }
  return true;
}();

}  // namespace
