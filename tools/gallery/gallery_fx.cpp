// Gallery pages of the effects and ambient widgets: the animated backdrop with
// its tints, buttons that fire every effect, the mascot Jeton in each mood
// with its bubble, and the battery's material shapes.
#include <QGridLayout>
#include <QPainter>

#include "gallery.h"
#include "kit/backdrop.h"
#include "kit/fx.h"
#include "kit/mascot.h"
#include "kit/shapes.h"
#include "kit/ui.h"

namespace {

// A widget that draws itself with a function (the material tables).
class Canvas : public QWidget {
 public:
  // The drawing functions use absolute coordinates, so the size is fixed and no layout can stretch
  // or squeeze the canvas.
  Canvas(QSize size, std::function<void(QPainter&)> draw) : _draw(std::move(draw)) {
    setFixedSize(size);
    // Mouse events go through to the widget underneath, as the drawing has nothing to click.
    setAttribute(Qt::WA_TransparentForMouseEvents);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The function runs again at every repaint, long after the page builder has returned, so
    // whatever it captures has to be held by value.
    _draw(p);
  }

 private:
  std::function<void(QPainter&)> _draw;
};

// The point is the top middle of the text, not its centre: with x = 150 and y = 178 the box runs
// from 90 to 210 across and from 178 to 198 down. The painter keeps this pen and font afterwards.
void caption(QPainter& p, QPointF centre, const QString& text) {
  p.setPen(UI::DIM);
  p.setFont(UI::font_px(13));
  p.drawText(QRectF(centre.x() - 60, centre.y(), 120, 20), Qt::AlignHCenter | Qt::AlignTop, text);
}

// ---- Effects ----

QWidget* effects_page() {
  auto* page = new QWidget;
  auto* col = UI::vbox(14);
  page->setLayout(col);
  col->addWidget(UI::label("Effets et fond", 40, UI::INK, true));
  col->addWidget(UI::para(QStringLiteral("Le fond de papier, sa teinte et ses formes qui dérivent lentement ; "
                                         "chaque bouton déclenche un effet sur la scène."),
                          17, UI::DIM));

  col->addWidget(Gallery::section("Fond animé", QStringLiteral("18 formes tirées toujours de la même façon, "
                                                               "redessinées 30 fois par seconde au plus.")));
  // The stage gets no layout here. Its card, key row and mascot are placed by hand in its own
  // coordinates, which lets the effects below take positions straight from their geometry.
  auto* stage = new Backdrop;
  stage->setMinimumHeight(380);
  stage->set_tint(UI::ACCENT);
  // The scene above the backdrop: a free card and a row of keys.
  auto* card = UI::panel(UI::CARD, 20);
  // The card is a child of the stage but belongs to no layout, so nothing but this code and the
  // effects sets its position. It is the free case of the shake, against the button held by a row.
  card->setParent(stage);
  card->setGeometry(110, 40, 330, 128);
  auto* card_col = UI::vbox(4);
  card->setLayout(card_col);
  card_col->addWidget(UI::label(QStringLiteral("Carte libre"), 22, UI::INK, true));
  card_col->addWidget(UI::para(QStringLiteral("Elle tremble de côté, puis revient pile à sa place."), 15, UI::DIM));
  // The buttons inside this box are positioned by its layout, while the box itself is placed by
  // hand. Shaking in_row therefore tests an effect on a widget whose place a layout decides.
  auto* keys_box = new QWidget(stage);
  auto* keys = UI::hbox(14);
  keys_box->setLayout(keys);
  auto* in_row = UI::button(QStringLiteral("Dans une rangée"), {}, UI::ACCENT, 18);
  auto* pulsing = UI::button(QStringLiteral("Je respire"), {}, UI::GOLD, 18);
  keys->addWidget(in_row);
  keys->addWidget(pulsing);
  keys_box->setGeometry(110, 200, 460, 72);
  auto* jeton = new Mascot(stage, 110);
  jeton->move(620, 150);
  jeton->set_body_color(UI::ACCENT);
  col->addWidget(stage);

  auto* tints = UI::hbox(10);
  const QList<QPair<QString, QColor>> tint_list{{"Violet", UI::ACCENT},
                                                {"Bleu", QColor("#3f8ef0")},
                                                {"Vert", QColor("#35b569")},
                                                {"Rose", QColor("#f06bb0")},
                                                {"Or", UI::GOLD}};
  for (const auto& tint : tint_list) {
    // A copy, not the structured binding: clang 14 cannot capture a binding.
    const QColor color = tint.second;
    tints->addWidget(UI::button(
        tint.first,
        [stage, jeton, color] {
          stage->set_tint(color);
          jeton->set_body_color(color);
        },
        color, 17, 0, 44));
  }
  tints->addStretch(1);
  auto* tint_box = new QWidget;
  tint_box->setLayout(tints);
  col->addWidget(Gallery::row(QStringLiteral("Teinte"), {tint_box}));

  // The handle has to outlive this function and be the same one at every click. The shared pointer
  // held by the button's closure gives both, even if the std::function is copied.
  auto pulse = std::make_shared<AnimHandle>();
  auto* fx_line = UI::flow(10, 10);
  // Captures the layout pointer by value and moves the action into the button. The helper itself
  // is needed just while the page is being built.
  auto add = [fx_line](const QString& text, const QColor& color, std::function<void()> fn) {
    fx_line->addWidget(UI::button(text, std::move(fn), color, 17, 0, 44));
  };
  // The stage's size is read at the click, not when the page is built, so the burst starts at the
  // middle of the current width, 20 px above the bottom.
  add(QStringLiteral("Confettis"), UI::GOOD,
      [stage] { Fx::confetti(stage, QPointF(stage->width() / 2.0, stage->height() - 20), 70); });
  // The text starts to the right of the card, level with its middle. With the geometry set above,
  // the right edge is 110 + 330 - 1 = 439, which gives x = 529, and the centre gives y = 103.
  add(QStringLiteral("+10 XP"), UI::GOLD, [stage, card] {
    Fx::float_text(stage, QStringLiteral("+10 XP"),
                   QPointF(card->geometry().right() + 90, card->geometry().center().y()), UI::GOLD, 30);
  });
  add(QStringLiteral("Secousse libre"), UI::BAD, [card] { Fx::shake(card); });
  add(QStringLiteral("Secousse en rangée"), UI::BAD, [in_row] { Fx::shake(in_row); });
  add(QStringLiteral("Pop"), UI::ACCENT, [in_row] { Fx::pop(in_row); });
  add(QStringLiteral("Apparition"), UI::ACCENT, [card, keys_box] {
    Fx::appear(card);
    Fx::appear(keys_box, 0.08);
  });
  // The button is a switch: a click while the pulse runs stops it, and any other click starts a
  // new one and stores its handle for the next click.
  add(QStringLiteral("Pulsation"), UI::GOLD, [pulsing, pulse] {
    if (pulse->running())
      pulse->stop();
    else
      *pulse = Fx::pulse_forever(pulsing);
  });
  // The mascot's geometry is relative to the stage, its parent, so its centre can be passed to the
  // confetti without conversion.
  add(QStringLiteral("Bravo !"), UI::GOOD, [stage, jeton] {
    jeton->set_mood("bravo");
    jeton->say(QStringLiteral("Bravo, c'est juste !"), 2.5);
    Fx::confetti(stage, QPointF(jeton->geometry().center()), 40, 0.8);
  });
  auto* fx_box = new QWidget;
  fx_box->setLayout(fx_line);
  col->addWidget(Gallery::row(QStringLiteral("Effets"), {fx_box}));
  col->addWidget(UI::para(QStringLiteral("Avec les animations réduites (--reduced) : ni confettis, ni secousse, "
                                         "ni pop, ni pulsation ; l'apparition est immédiate, le texte flottant "
                                         "reste en place puis s'efface."),
                          14, UI::DIM));
  col->addStretch(1);
  return page;
}

// ---- Mascot ----

QWidget* mascot_page() {
  auto* page = new QWidget;
  auto* col = UI::vbox(14);
  page->setLayout(col);
  col->addWidget(UI::label("Jeton", 40, UI::INK, true));
  col->addWidget(UI::para(QStringLiteral("La mascotte respire, cligne des yeux et suit le pointeur du regard. "
                                         "Chaque humeur avec sa bulle."),
                          17, UI::DIM));

  auto* stage = new QWidget;
  stage->setMinimumHeight(330);
  // One list of these feeds both the fixed row of mascots and the try-it buttons further down, so
  // a mood added to it appears in both.
  struct Mood {
    QString mood, text;
    QColor color;
  };
  const QList<Mood> moods{{"content", QStringLiteral("Salut, je suis Jeton !"), QColor("#3f8ef0")},
                          {"bravo", QStringLiteral("Bravo !"), UI::GOOD},
                          {"wow", QStringLiteral("Waouh, 5 de suite !"), QColor("#f06bb0")},
                          {"oups", QStringLiteral("Oups… on réessaie ?"), UI::BAD},
                          {"reflexion", QStringLiteral("Hmm, laisse-moi réfléchir."), QColor("#8e5cf0")}};
  // Two rows, so that every bubble has room above its mascot.
  stage->setMinimumHeight(2 * 230);
  QList<Mascot*> mascots;
  for (int i = 0; i < moods.size(); ++i) {
    auto* m = new Mascot(stage, 120);
    // The first three moods fill row 0 and the rest go to row 1, counted again from column 0.
    const int row = i < 3 ? 0 : 1, column = i < 3 ? i : i - 3;
    // Columns are 300 px apart and the second row is shifted by half of that. For i = 3, row 1 and
    // column 0 give x = 70 + 150 = 220 and y = 80 + 230 = 310. The 80 px at the top leave room for
    // the first row's bubbles.
    m->move(70 + column * 300 + row * 150, 80 + row * 230);
    m->set_body_color(moods[i].color);
    auto* name = UI::label(QStringLiteral("« %1 »").arg(moods[i].mood), 15, UI::DIM, true, Qt::AlignHCenter);
    name->setParent(stage);
    // The label is 200 px wide against a mascot of 120, so starting 40 px to its left centres the
    // name under it.
    name->setGeometry(m->x() - 40, m->y() + 124, 200, 24);
    // The list keeps the order of moods, because the delayed call below pairs the two by index.
    mascots << m;
  }
  // The moods and bubbles are set once the stage is laid out and on screen.
  Fx::wait(stage, 0.05, [mascots, moods] {
    // Both lists are captured by value, as the locals of this function no longer exist when the
    // wait ends.
    for (int i = 0; i < mascots.size(); ++i) {
      // The huge duration keeps the mood, and the bubble on the next line, in place for as long as
      // anyone looks at the page.
      mascots[i]->set_mood(moods[i].mood, 1e9);
      mascots[i]->say(moods[i].text, 1e9);
    }
  });
  col->addWidget(stage);

  col->addWidget(
      Gallery::section(QStringLiteral("Essaie"), QStringLiteral("Une humeur dure 1,6 s ; "
                                                                "« bravo » et « wow » sautent, « oups » s'écrase.")));
  auto* try_row = UI::hbox(16);
  // Created without a parent: it gets one when try_box takes try_row as its layout.
  auto* live = new Mascot(nullptr, 120);
  live->bubble_side = "auto";
  try_row->addWidget(live);
  auto* try_keys = UI::flow(10, 10);
  for (const auto& m : moods)
    try_keys->addWidget(UI::button(
        m.mood,
        [live, m] {
          // No durations are passed here, unlike for the fixed mascots above, so the mood and the
          // bubble last their default time and a click shows them coming and going.
          live->set_body_color(m.color);
          live->set_mood(m.mood);
          live->say(m.text);
        },
        m.color, 16, 0, 44));
  try_keys->addWidget(UI::ghost_button(
      QStringLiteral("Saute"), [live] { live->jump(); }, 16));
  auto* keys_box = new QWidget;
  keys_box->setLayout(try_keys);
  // The stretch of 1 gives the spare width to the keys, so the flow can put more of them on a
  // line.
  try_row->addWidget(keys_box, 1);
  auto* try_box = new QWidget;
  try_box->setLayout(try_row);
  col->addWidget(try_box);
  col->addStretch(1);
  return page;
}

// ---- Material ----

QWidget* material_page() {
  auto* page = new QWidget;
  auto* col = UI::vbox(14);
  page->setLayout(col);
  col->addWidget(UI::label(QStringLiteral("Matériel"), 40, UI::INK, true));
  col->addWidget(UI::para(QStringLiteral("Les jetons, fleurs, lapins, carottes et baguettes de la batterie, "
                                         "tels que les questions et les ateliers les dessinent."),
                          17, UI::DIM));

  col->addWidget(Gallery::section(QStringLiteral("Jetons"), QStringLiteral("Six formes, trois motifs (aucun, "
                                                                           "« points », « rayures ») ; une forme "
                                                                           "inconnue est un simple disque.")));
  // A copy of the known shapes plus one name outside them, so the fallback disc is drawn beside
  // the real ones.
  QStringList kinds = Shapes::KINDS();
  kinds << "inconnue";
  // The empty string is the case without a motif and gives the first row of the table.
  const QStringList motifs{"", "points", "rayures"};
  const QStringList colors{"bleu", "rouge", "jaune", "vert", "violet", "orange", "rose"};
  // Shapes run across and motifs down. With the six shapes and the unknown one, the last column is
  // centred at 70 + 6 × 118 = 778, inside the 900 px; the last motif row is at 50 + 2 × 92 = 234,
  // above the captions at 300. More shapes need a wider canvas or a smaller step.
  col->addWidget(new Canvas(QSize(900, 330), [kinds, motifs, colors](QPainter& p) {
    for (int k = 0; k < kinds.size(); ++k) {
      for (int m = 0; m < motifs.size(); ++m) {
        // Position depends on both indexes but colour on the column alone, so a shape keeps one
        // colour through its motifs. The modulo in the next call keeps the index valid if shapes
        // ever outnumber colours.
        const QPointF c(70 + k * 118, 50 + m * 92);
        Shapes::token(p, kinds[k], c, 56, Shapes::color_of(colors[k % colors.size()]), motifs[m]);
      }
      caption(p, QPointF(70 + k * 118, 300), kinds[k]);
    }
  }));

  col->addWidget(Gallery::section(QStringLiteral("Couleurs"), QStringLiteral("Les 11 noms de couleur ; "
                                                                             "un nom inconnu donne l'accent.")));
  QStringList names = UI::TOKEN().keys();
  names << "inconnu";
  // The 11 names and the unknown one make twelve discs, the last centred at 44 + 11 × 72 = 836, so
  // they fit in 900 px on one line. The name list comes from UI::TOKEN, so a new colour appears
  // here by itself but needs that room.
  col->addWidget(new Canvas(QSize(900, 100), [names](QPainter& p) {
    for (int i = 0; i < names.size(); ++i) {
      const QPointF c(44 + i * 72, 34);
      Shapes::token(p, "rond", c, 44, Shapes::color_of(names[i]));
      caption(p, c + QPointF(0, 32), names[i]);
    }
  }));

  col->addWidget(Gallery::section(QStringLiteral("Fleurs, lapins et carottes")));
  col->addWidget(new Canvas(QSize(900, 200), [](QPainter& p) {
    const QStringList tulips{"jaune", "rouge", "rose", "violet", "orange"};
    for (int i = 0; i < tulips.size(); ++i)
      Shapes::flower(p, "t", QPointF(40 + i * 56, 170), 120, Shapes::color_of(tulips[i]));
    // No colour is passed for this kind, unlike for the tulips. The four x positions run from 330
    // to 498, and their middle, 414, is where the caption is centred.
    for (int i = 0; i < 4; ++i) Shapes::flower(p, "m", QPointF(330 + i * 56, 170), 120);
    for (int i = 0; i < 3; ++i) Shapes::rabbit(p, QPointF(600 + i * 70, 90), 80);
    for (int i = 0; i < 3; ++i) Shapes::carrot(p, QPointF(620 + i * 70, 160), 48);
    caption(p, QPointF(150, 178), QStringLiteral("tulipes (« t »)"));
    caption(p, QPointF(414, 178), QStringLiteral("marguerites (« m »)"));
    caption(p, QPointF(690, 178), QStringLiteral("lapins et carottes"));
  }));

  col->addWidget(Gallery::section(QStringLiteral("Baguettes"), QStringLiteral("L'escalier de la sériation.")));
  col->addWidget(new Canvas(QSize(900, 190), [](QPainter& p) {
    const QStringList sticks{"bleu",   "vert",   "rose",   "rouge",    "jaune",
                             "orange", "violet", "marron", "bordeaux", "noir"};
    for (int i = 0; i < sticks.size(); ++i) {
      // Steps of 44 px across and 13 px in height: the tenth stick stands at x = 436 and is 157 px
      // tall, so its top is at y = 13, still inside the 190 px canvas. The stairs end before x =
      // 520, where the slanted sticks begin.
      const double x = 40 + i * 44, h = 40 + i * 13;
      Shapes::stick(p, QPointF(x, 170), QPointF(x, 170 - h), 14, Shapes::color_of(sticks[i]));
    }
    // These sticks get longer, steeper and thinner together. The first is level, from x = 520 to
    // 620, 10 px thick; the fourth goes from (520, 148) to (800, 118) and is 4 px thick. A sixth
    // one would have no thickness left.
    for (int i = 0; i < 4; ++i)
      Shapes::stick(p, QPointF(520, 40 + i * 36), QPointF(620 + i * 60, 40 + i * 36 - 10 * i), 10 - 2 * i,
                    Shapes::color_of(sticks[i]));
  }));
  col->addStretch(1);
  return page;
}

// The calls are chained with &&, so a page is registered only if add_page returned true for the
// ones before it.
const bool registered = Gallery::add_page(QStringLiteral("Effets et fond"), 14, effects_page) &&
                        Gallery::add_page(QStringLiteral("Jeton"), 15, mascot_page) &&
                        Gallery::add_page(QStringLiteral("Matériel"), 16, material_page);

}  // namespace
