// Gallery page of the question illustrations: every kind and every scenario
// from a small fixture, in the quiz card's height (230 px). Animated scenes
// are shown as still frames at chosen moments (mid-count, final text), and
// once live with their "↻ Revoir" key.
#include <QJsonDocument>

#include "gallery.h"
#include "kit/ui.h"
#include "questions/visual.h"

namespace {

// One record of the table: the caption, the JSON given to Visual and how to show it. The pointers
// refer to string literals, so nothing has to be freed.
struct Sample {
  const char* caption;
  const char* json;
  // The table writes -1 for the samples captioned as live and -2 for the others without a chosen
  // moment, but illustration() only looks at the sign. A value of 0 would count as a real frame.
  double frame;   // < 0: live
  // Being last and having a default, the width can be left out of a record, and only the phone
  // samples give one.
  int width = 0;  // 0: the page's width
};

// The fixture: one record per kind, arrangement, mode and scenario.
const QList<Sample>& samples() {
  // The order matters to visual_page, which opens a new heading when the first part of a caption
  // changes, so records of the same kind must stay next to each other and the narrow ones
  // together. A frame of 99 is used to ask for the finished scene, and small values such as 1.2
  // catch it midway. Raw strings keep the JSON readable without escaped quotes.
  static const QList<Sample> list{
      {"tas",
       R"({"type":"tas","tas":[["rond:rouge","carre:bleu:rayures","triangle:vert"],["etoile:jaune","lune:violet","rectangle:orange:points","rond"],["hexagone:rouge","rond:turquoise"]]})",
       -2},
      {"tas · 5 tas",
       R"({"type":"tas","tas":[["rond"],["carre:rouge","carre:rouge"],[],["triangle:vert:points","triangle:vert:points","triangle:vert:points","triangle:vert:points","triangle:vert:points","triangle:vert:points","triangle:vert:points"],["etoile:rose"]]})",
       -2},
      {"jetons · 8 (fin)",
       R"({"type":"jetons","seq":["rond:rouge","carre:bleu","triangle:vert","rond:rouge","carre:bleu","triangle:vert","etoile:jaune","lune:violet"]})",
       99},
      {"jetons · 1,2 s",
       R"({"type":"jetons","seq":["rond:rouge","carre:bleu","triangle:vert","rond:rouge","carre:bleu","triangle:vert","etoile:jaune","lune:violet"]})",
       1.2},
      {"jetons · en direct",
       R"({"type":"jetons","seq":["carre:rouge:rayures","carre:rouge","rond:bleu:points","rond:bleu"]})", -1},
      {"fleurs · 1 groupe", R"({"type":"fleurs","groupes":[{"titre":"10 fleurs","f":"RRttttmmmm"}]})", -2},
      {"fleurs · 3 groupes",
       R"({"type":"fleurs","groupes":[{"titre":"10 fleurs","f":"mmmmmmmmmm"},{"titre":"6 tulipes","f":"tttttt"},{"titre":"2 rouges","f":"RR"}]})",
       -2},
      {"fleurs · vide", R"({"type":"fleurs","groupes":[{"titre":"6 tulipes","f":"RRtttt"},{"titre":"aucune","f":""}]})",
       -2},
      {"ronds", R"({"type":"ronds"})", -2},
      {"lapins", R"({"type":"lapins"})", -2},
      {"lapins · tas", R"({"type":"lapins","tas":true})", -2},
      {"baguettes2 · colle", R"({"type":"baguettes2","dispo":"colle"})", -2},
      {"baguettes2 · ecart", R"({"type":"baguettes2","dispo":"ecart"})", -2},
      {"baguettes2 · decale", R"({"type":"baguettes2","dispo":"decale"})", -2},
      {"baguettes2 · T", R"({"type":"baguettes2","dispo":"T"})", -2},
      {"comptage · pd", R"({"type":"comptage","scenario":"pd","couleur":"violet"})", 2.2},
      {"comptage · pv", R"({"type":"comptage","scenario":"pv","couleur":"vert"})", 1.4},
      {"comptage · pv (haut)", R"({"type":"comptage","scenario":"pv","couleur":"vert"})", 3.9},
      {"comptage · ei", R"({"type":"comptage","scenario":"ei","couleur":"violet"})", 3.0},
      {"comptage · er", R"({"type":"comptage","scenario":"er","couleur":"bleu"})", 3.1},
      {"comptage · cni", R"({"type":"comptage","scenario":"cni","couleur":"orange"})", 3.1},
      {"comptage · ecom", R"({"type":"comptage","scenario":"ecom","couleur":"vert"})", 1.4},
      {"comptage · a", R"({"type":"comptage","scenario":"a","couleur":"rouge"})", 2.2},
      {"comptage · c", R"({"type":"comptage","scenario":"c","couleur":"bleu"})", 2.2},
      {"comptage · r", R"({"type":"comptage","scenario":"r","couleur":"rouge"})", 0.8},
      {"comptage · ad", R"({"type":"comptage","scenario":"ad","couleur":"orange"})", 0.8},
      {"comptage · fin", R"({"type":"comptage","scenario":"ei"})", 99},
      {"comptage · en direct", R"({"type":"comptage","scenario":"er","couleur":"rose"})", -1},
      {"nombre24 · paquets", R"({"type":"nombre24","mode":"paquets"})", -2},
      {"nombre24 · isole", R"({"type":"nombre24","mode":"isole"})", -2},
      {"nombre24 · vingt", R"({"type":"nombre24","mode":"vingt"})", -2},
      {"nombre24 · autre", R"({"type":"nombre24","mode":"cent"})", -2},
      {"manip · add_ok 1 s", R"({"type":"manip","scenario":"add_ok"})", 1.0},
      {"manip · add_ok", R"({"type":"manip","scenario":"add_ok"})", 99},
      {"manip · sub_ok", R"({"type":"manip","scenario":"sub_ok"})", 99},
      {"manip · sub_maxime", R"({"type":"manip","scenario":"sub_maxime"})", 99},
      {"manip · signes", R"({"type":"manip","scenario":"signes"})", 99},
      {"manip · div_ok 1 s", R"({"type":"manip","scenario":"div_ok"})", 1.0},
      {"manip · div_ok", R"({"type":"manip","scenario":"div_ok"})", 99},
      {"manip · mul_fig", R"({"type":"manip","scenario":"mul_fig"})", 99},
      {"manip · mul_ok", R"({"type":"manip","scenario":"mul_ok"})", 99},
      {"manip · en direct", R"({"type":"manip","scenario":"sub_ok"})", -1},
      {"inconnu", R"({"type":"licorne"})", -2},
      {"téléphone · fleurs",
       R"({"type":"fleurs","groupes":[{"titre":"10 fleurs","f":"mmmmmmmmmm"},{"titre":"6 tulipes","f":"tttttt"},{"titre":"2 rouges","f":"RR"}]})",
       -2, 300},
      {"téléphone · tas",
       R"({"type":"tas","tas":[["rond:rouge","carre:bleu","triangle:vert"],["etoile:jaune","lune:violet"],["rond"]]})",
       -2, 300},
      {"téléphone · nombre24", R"({"type":"nombre24","mode":"paquets"})", -2, 300},
      {"téléphone · manip", R"({"type":"manip","scenario":"signes"})", 99, 300},
      {"téléphone · comptage", R"({"type":"comptage","scenario":"ei","couleur":"violet"})", 3.0, 300},
      {"téléphone · jetons",
       R"({"type":"jetons","seq":["rond:rouge","carre:bleu","triangle:vert","rond:rouge","carre:bleu","triangle:vert","etoile:jaune","lune:violet"]})",
       99, 300},
      {"téléphone · lapins", R"({"type":"lapins","tas":true})", -2, 300},
      {"téléphone · baguettes2", R"({"type":"baguettes2","dispo":"decale"})", -2, 300},
  };
  // The table is built once, on the first call, and the caller walks it by reference without
  // copying.
  return list;
}

// Turns one record into a widget. It has no parent yet; the layout that receives it takes care of
// that.
QWidget* illustration(const Sample& s) {
  // Parsing reports nothing here: malformed JSON gives a null document, whose object() is an empty
  // object, so a typing error in the table reaches Visual as a question with no fields.
  auto* v = new Visual(QJsonDocument::fromJson(s.json).object());
  v->setFixedHeight(230);  // the quiz card's slot
  // A width of 0 leaves the horizontal size to the layout, so the illustration follows the page.
  if (s.width > 0) v->setFixedWidth(s.width);
  // Negative values skip this call and leave the scene to run as it does by itself. The records
  // that animate but must stay still need a value of 0 or more.
  if (s.frame >= 0) v->show_frame(s.frame);
  return v;
}

// Walks the table once and decides for each record whether it needs a new heading and whether it
// takes a full line or shares one. The two variables before the loop carry that state from one
// record to the next.
QWidget* visual_page() {
  auto* page = new QWidget;
  auto* col = UI::vbox(12);
  page->setLayout(col);
  col->addWidget(UI::label("Illustrations", 40, UI::INK, true));
  col->addWidget(UI::para(QStringLiteral("Les neuf sortes d'illustration, à la hauteur de la carte du quiz (230 px). "
                                         "Les scènes animées sont figées à un instant choisi ; celles marquées "
                                         "« en direct » jouent et se rejouent avec « ↻ Revoir »."),
                          17, UI::DIM));
  // Starts empty, which no caption's first part is, so the first record opens a heading.
  QString kind;
  // The line of narrow samples being filled; null until the first one is met.
  QHBoxLayout* pair = nullptr;
  for (const Sample& s : samples()) {
    // Keeps what stands before the first separator: "tas · 5 tas" gives "tas". A caption without a
    // separator, such as "ronds", is kept whole. The captions hold accents and the middle dot,
    // hence the decoding from UTF-8.
    const QString head = QString::fromUtf8(s.caption).section(QStringLiteral(" · "), 0, 0);
    // Compares with the previous record only, so a kind that came back later in the table would
    // get a second heading.
    if (head != kind) {
      kind = head;
      col->addWidget(Gallery::section(kind));
    }
    auto* line = new QWidget;
    // A vertical box despite the variable's name: the caption sits above its illustration.
    auto* row = UI::vbox(4);
    line->setLayout(row);
    row->addWidget(UI::label(QString::fromUtf8(s.caption), 14, UI::DIM, true));
    row->addWidget(illustration(s));
    // The count includes the stretch, so a fresh line counts 1, then 2 and 3 as samples arrive.
    // The third narrow sample finds 3 and starts another line, so the eight phone samples fill
    // four lines.
    if (s.width > 0) {
      // Narrow samples two by two, as on a phone's card: [sample, sample, stretch].
      if (!pair || pair->count() >= 3) {
        auto* holder = new QWidget;
        pair = UI::hbox(16);
        holder->setLayout(pair);
        // The stretch goes in before any sample, so it can absorb the width to the right of the
        // pair, and of a lone sample too.
        pair->addStretch(1);
        col->addWidget(holder);
      }
      // Inserting at count - 1 puts the sample just before the stretch: at index 0 for the first,
      // 1 for the second. Appending would leave the stretch between the samples.
      pair->insertWidget(pair->count() - 1, line);
      // The sample already has its place in the shared line, so it must not also be added to the
      // main column below.
      continue;
    }
    col->addWidget(line);
  }
  // Spare height collects here and is not spread between the illustrations.
  col->addStretch(1);
  return page;
}

// Registers the page during static initialisation. The name is repeated in the other page file
// without a clash, because both are in unnamed namespaces. Key 30 sorts it after the pages with
// keys 10 to 12.
const bool registered = Gallery::add_page("Illustrations", 30, visual_page);

}  // namespace
