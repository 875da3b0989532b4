// Gallery pages of the UI kit: palette and text, buttons in every state,
// boxes (panels, tiles, chips, progress bars, stars) and layouts.
#include <QGridLayout>
#include <QScrollArea>
#include <QSlider>
#include <QTimer>

#include "gallery.h"
#include "kit/icons.h"
#include "kit/ui.h"

namespace {

using UI::KeyButton;
using State = UI::KeyButton::State;

// A button shown in one state whatever the pointer does.
KeyButton* frozen(KeyButton* b, State st) {
  // Disabled is applied through the widget's own enabled flag and not as a preview. Normal makes
  // no call at all, so that button is returned exactly as it was built.
  if (st == State::Disabled)
    b->setEnabled(false);
  else if (st != State::Normal)
    b->set_preview_state(st);
  // Returning the pointer it was given lets a call wrap the construction of a button, as the grids
  // and rows below do.
  return b;
}

// The order of this list is the order in which states appear on the page: buttons_page uses the
// index for its column headers and again for the buttons under them, so the two cannot drift
// apart. The list is built on the first call and lives until the program ends, which keeps the
// returned reference valid.
const QList<std::pair<State, QString>>& states() {
  static const QList<std::pair<State, QString>> list{
      {State::Normal, "normal"}, {State::Hover, "survol"}, {State::Pressed, "appuyé"}, {State::Disabled, "désactivé"}};
  return list;
}

// Stacks a coloured plate, the role's name and its hex value in a card of fixed width, so that the
// swatches line up when the flow layout wraps them.
QWidget* swatch(const QString& name, const QColor& color) {
  auto* card = UI::panel(UI::CARD, 16);
  card->setContentsMargins(10, 10, 10, 12);
  card->setFixedWidth(150);
  auto* col = UI::vbox(6);
  card->setLayout(col);
  // The card itself is painted in UI::CARD, so a plate of that same colour would vanish into it.
  // That one case passes 1 with UI::LINE to get an outline, while the other colours pass 0.
  auto* chip_row = new UI::Panel(UI::flat(color, 12, color == UI::CARD ? 1 : 0, UI::LINE));
  chip_row->setFixedHeight(58);
  auto* inner = UI::vbox(0);
  chip_row->setLayout(inner);
  // The sample letters take their colour from text_on, so each swatch shows the readable text rule
  // applied to its own background.
  inner->addWidget(UI::label("Aa", 22, UI::text_on(color), true, Qt::AlignCenter));
  col->addWidget(chip_row);
  col->addWidget(UI::label(name, 15, UI::INK, true));
  // QColor::name() gives the #rrggbb form, which leaves out any alpha.
  col->addWidget(UI::label(color.name(), 13, UI::DIM));
  return card;
}

// Adds its sections from top to bottom in one column. The font section is the delicate one: it
// changes the kit's global font settings while it builds its labels and must put them back before
// anything else is created.
QWidget* palette_page() {
  auto* page = new QWidget;
  auto* col = UI::vbox(14);
  page->setLayout(col);
  col->addWidget(UI::label("Palette et texte", 40, UI::INK, true));
  col->addWidget(
      UI::para("Les couleurs par rôle, la règle du texte lisible (blanc si le contraste atteint 3, sinon encre) et les "
               "polices de lecture.",
               17, UI::DIM));

  col->addWidget(Gallery::section("Palette"));
  auto* pal = UI::flow(14, 14);
  const QList<std::pair<QString, QColor>> named{{"BG", UI::BG},         {"INK", UI::INK},   {"DIM", UI::DIM},
                                                {"CARD", UI::CARD},     {"LINE", UI::LINE}, {"GRID", UI::GRID},
                                                {"ACCENT", UI::ACCENT}, {"GOOD", UI::GOOD}, {"BAD", UI::BAD},
                                                {"WARN", UI::WARN},     {"GOLD", UI::GOLD}};
  for (const auto& [name, color] : named) pal->addWidget(swatch(name, color));
  // The swatches were added while the flow layout had no widget. Installing the layout makes
  // pal_box their parent, and adding pal_box to the column then ties them to the page.
  auto* pal_box = new QWidget;
  pal_box->setLayout(pal);
  col->addWidget(pal_box);

  col->addWidget(
      Gallery::section("Couleurs du matériel", "TOKEN : les jetons, baguettes et fleurs se peignent avec ces noms."));
  auto* tokens = UI::flow(10, 10);
  // An explicit iterator is used because the chip needs the key as well as the value, and a range
  // loop over a Qt map yields values alone. Both calls to TOKEN() must reach the same container
  // for the end test to hold.
  for (auto it = UI::TOKEN().begin(); it != UI::TOKEN().end(); ++it) {
    auto* c = UI::chip(it.key(), it.value(), 16);
    tokens->addWidget(c);
  }
  // Asks for a name that is meant to be absent from the table, so that the page also shows the
  // fallback colour, which the caption gives as ACCENT.
  tokens->addWidget(UI::chip("inconnu → ACCENT", UI::token_color("fuchsia"), 16));
  auto* tok_box = new QWidget;
  tok_box->setLayout(tokens);
  col->addWidget(tok_box);

  col->addWidget(Gallery::section("Textes",
                                  "label : une ligne centrée verticalement ; para : retour à la ligne, un mot n'est "
                                  "coupé que s'il est seul trop long."));
  auto* texts = UI::panel();
  auto* tcol = UI::vbox(10);
  texts->setLayout(tcol);
  tcol->addWidget(UI::label("Titre d'étape — taille 32, gras", 32, UI::INK, true));
  tcol->addWidget(UI::label("Sous-titre en DIM, taille 17", 17, UI::DIM));
  // The sentence ends with one very long unbroken word, which exercises the case where a word must
  // be cut, while the words before it wrap at spaces.
  tcol->addWidget(UI::para(
      "La conservation des quantités discrètes s'évalue avec deux rangées de jetons : l'enfant dit-il qu'il y en a « "
      "pareil » quand on écarte une rangée ? Anticonstitutionnellementsansespacenullepartpourvoirlacoupure.",
      18));
  auto* cut =
      UI::label("Un titre beaucoup trop long pour sa place, coupé par des points de suspension", 18, UI::INK, true);
  // Eliding only shows when the text is wider than its label, so the width is fixed below what
  // this title needs at size 18.
  cut->set_elide(true);
  cut->setFixedWidth(360);
  tcol->addWidget(cut);
  auto* three = UI::para(
      "Consigne sur trois lignes au plus : « Voici des lapins et voici une réserve de carottes. À toi de donner une "
      "carotte à chaque lapin, puis dis-moi s'il y a autant de carottes que de lapins, plus ou moins. »",
      16, UI::DIM);
  // The line limit and the fixed width work together: the narrow width makes the instruction wrap,
  // and the limit then caps its height.
  three->set_max_lines(3);
  three->setFixedWidth(420);
  tcol->addWidget(three);
  col->addWidget(texts);

  col->addWidget(Gallery::section(
      "Polices et tailles",
      "Lexend, Atkinson Hyperlegible, OpenDyslexic ; Normal, Grand, Très grand. Le gras est synthétique."));
  auto* fonts = UI::panel();
  auto* grid = new QGridLayout(fonts);
  grid->setHorizontalSpacing(24);
  grid->setVerticalSpacing(8);
  // The family and the scale are global to the kit, so the current values are kept here and put
  // back after the loops.
  const QString family0 = UI::font_family();
  const double scale0 = UI::text_scale();
  // The row number runs on through both loops, so each font fills three successive rows. The
  // second font at the middle scale, for instance, lands on row 1 * 3 + 1 = 4.
  int r = 0;
  for (const UI::FontInfo& info : UI::FONTS()) {
    // The setting has to be changed before the labels of these rows are created. The sample relies
    // on a label keeping the font that was current when it was built, otherwise all rows would
    // look alike once the settings are restored.
    UI::set_font_family(info.key);
    for (int s = 0; s < 3; ++s) {
      UI::set_text_scale(UI::TEXT_SCALES[s]);
      // The two strings go into a single arg() call, which fills %1 and %2 together, so a percent
      // sign inside a name could not be taken for a placeholder. The number then fills %3 and
      // shows what a nominal size of 20 becomes at this scale.
      auto* name = UI::label(
          QStringLiteral("%1 · %2 (fs 20 = %3)").arg(info.nom, UI::TEXT_SCALE_NAMES()[s]).arg(UI::fs(20)), 13, UI::DIM);
      grid->addWidget(name, r, 0);
      grid->addWidget(UI::label("Douze étapes, 7 types de quiz", 20), r, 1);
      grid->addWidget(UI::label("Bravo !", 20, UI::ACCENT, true), r, 2);
      ++r;
    }
  }
  // Restoring matters beyond this page: the theme section below is still to be built, and main
  // builds other pages later, when they are first opened. They would inherit the last font and the
  // largest scale.
  UI::set_font_family(family0);
  UI::set_text_scale(scale0);
  col->addWidget(fonts);

  col->addWidget(Gallery::section(
      "Thème", "Curseur, barre de défilement et infobulle viennent de la feuille de style posée sur la racine."));
  auto* theme = UI::panel();
  auto* th = UI::hbox(28);
  theme->setLayout(th);
  auto* slider = new QSlider(Qt::Horizontal);
  // With this range the value 12 puts the handle at 60 % of the track, so both the filled and the
  // empty side of the style can be seen.
  slider->setRange(0, 20);
  slider->setValue(12);
  slider->setMinimumWidth(280);
  slider->setToolTip("Volume de la musique");
  th->addWidget(UI::label("Volume", 18, UI::INK, true));
  th->addWidget(slider);
  auto* list = new QScrollArea;
  // The height is kept well below that of the twelve labels inside, so that the themed scroll bar
  // appears.
  list->setFixedSize(260, 120);
  list->setFrameShape(QFrame::NoFrame);
  auto* inside = new QWidget;
  auto* ic = UI::vbox(4);
  inside->setLayout(ic);
  for (int i = 1; i <= 12; ++i) ic->addWidget(UI::label(QStringLiteral("%1. Étape du parcours").arg(i), 16));
  // The area is not set to resize its content, so the inner widget takes its size hint at this
  // moment. The labels must therefore already be in its layout.
  list->setWidget(inside);
  th->addWidget(list);
  th->addStretch(1);
  col->addWidget(theme);
  // The stretch takes the spare height when the window is taller than the content, which keeps the
  // sections packed at the top.
  col->addStretch(1);
  return page;
}

// Shows each kind of button in its fixed states first, then a few live ones. The empty braces
// passed as the second argument stand for no action on click, so most of these buttons only show
// their look.
QWidget* buttons_page() {
  auto* page = new QWidget;
  auto* col = UI::vbox(14);
  page->setLayout(col);
  col->addWidget(UI::label("Boutons", 40, UI::INK, true));
  col->addWidget(
      UI::para("Touches à bord épais : 6 px au repos, 2 px appuyé, la face descend de 4 px. Aucune ne prend le focus "
               "clavier ; toutes montrent une main.",
               17, UI::DIM));

  col->addWidget(Gallery::section(
      "button", "Quatre états par couleur : normal, survol (éclairci de 10 %), appuyé (assombri de 6 %), désactivé."));
  auto* grid_box = UI::panel(UI::CARD, 24);
  auto* grid = new QGridLayout(grid_box);
  grid->setHorizontalSpacing(16);
  grid->setVerticalSpacing(14);
  // Row 0 holds the state names and column 0 is left for the colour names, hence the shift by one
  // here and in the loop below.
  for (int c = 0; c < states().size(); ++c)
    grid->addWidget(UI::label(states()[c].second, 14, UI::DIM, true, Qt::AlignCenter), 0, c + 1);
  const QList<std::pair<QString, QColor>> colors{{"ACCENT", UI::ACCENT}, {"GOOD", UI::GOOD}, {"BAD", UI::BAD},
                                                 {"WARN", UI::WARN},     {"GOLD", UI::GOLD}, {"INK", UI::INK},
                                                 {"blanc", UI::WHITE}};
  for (int r = 0; r < colors.size(); ++r) {
    grid->addWidget(UI::label(colors[r].first, 14, UI::DIM, true), r + 1, 0);
    // Both indices are shifted past the headers. WARN pressed has r = 3 and c = 2, so it goes to
    // row 4, column 3.
    for (int c = 0; c < states().size(); ++c)
      grid->addWidget(frozen(UI::button("Continuer", {}, colors[r].second, 22, 170), states()[c].first), r + 1, c + 1);
  }
  col->addWidget(grid_box);

  col->addWidget(Gallery::section("ghost_button", "Blanc, texte encre qui passe en ACCENT au survol et appuyé."));
  QList<QWidget*> ghosts;
  // A new button is made for each state, because a widget can have only one place in a layout and
  // one preview state at a time.
  for (const auto& [st, name] : states()) ghosts.append(frozen(UI::ghost_button("Retour", {}, 20, 140), st));
  col->addWidget(Gallery::row("états", ghosts));

  col->addWidget(Gallery::section(
      "icon_button", "Rond, d × d, icône dans la couleur lisible ; survol éclairci de 8 % (#f3eefe sur blanc)."));
  for (const auto& [name, color] : QList<std::pair<QString, QColor>>{
           {"blanc", UI::WHITE}, {"ACCENT", UI::ACCENT}, {"GOOD", UI::GOOD}, {"GOLD", UI::GOLD}}) {
    // Each row holds the four fixed states of one icon, then five live buttons with other icons,
    // and last a smaller one of 40 against 56 for the rest.
    QList<QWidget*> icons;
    for (const auto& [st, sname] : states()) icons.append(frozen(UI::icon_button("back", {}, color, 56), st));
    for (const char* icon : {"home", "gear", "sound", "star", "refresh"})
      icons.append(UI::icon_button(icon, {}, color, 56));
    icons.append(UI::icon_button("close", {}, color, 40));
    col->addWidget(Gallery::row(name, icons, 12));
  }

  col->addWidget(Gallery::section("Tailles et textes longs"));
  auto* small = UI::button("Petit", {}, UI::ACCENT, 16, 0, 44);
  auto* long_text = UI::button("Un libellé bien trop long pour son bouton", {}, UI::GOOD, 20);
  // The fixed width is set after construction and overrides the width the text would ask for,
  // which forces the long label to be fitted into 260 px.
  long_text->setFixedWidth(260);
  auto* live = UI::button("Essaie-moi", {}, UI::ACCENT);
  // The counter lives on the heap because the page function returns long before the first click,
  // and a local variable would be gone by then.
  int* count = new int(0);
  // The counter belongs to the button: it is freed when the button is destroyed, after which no
  // click can reach it.
  QObject::connect(live, &QObject::destroyed, [count] { delete count; });
  // The increment comes before the text is built, so the first click shows 1. Passing the button
  // as context ends the connection with it.
  QObject::connect(live, &QAbstractButton::clicked, live,
                   [live, count] { live->setText(QStringLiteral("Touché %1 fois").arg(++*count)); });
  col->addWidget(Gallery::row("divers", {small, long_text, live, UI::button("Grand", {}, UI::BAD, 26, 0, 72)}));
  col->addStretch(1);
  return page;
}

// Builds one tile with an icon plate, a title and a subtitle. The defaults give a tile with no
// accent in its normal state, so callers only spell out what differs.
UI::Tile* sample_tile(const QString& icon, const QColor& color, const QString& title, const QString& sub,
                      const QColor& accent = UI::TRANSPARENT, State st = State::Normal) {
  UI::Tile* t = UI::tile({}, UI::CARD, accent);
  t->setFixedSize(250, 150);
  QVBoxLayout* c = UI::tile_content(t, 6);
  auto* plate = new UI::Panel(UI::flat(color, 14));
  plate->setFixedSize(44, 44);
  auto* pl = UI::vbox(0);
  // Margins of 8 on each side of a 44 px plate leave 44 - 16 = 28 px, exactly the size of the
  // icon. Changing one of the three numbers means changing the others.
  pl->setContentsMargins(8, 8, 8, 8);
  plate->setLayout(pl);
  pl->addWidget(UI::icon(icon, UI::text_on(color), 28));
  c->addWidget(plate);
  c->addStretch(1);
  c->addWidget(UI::label(title, 20, UI::INK, true));
  auto* subtitle = UI::label(sub, 15, UI::DIM);
  // The tile has a fixed width, so a long subtitle is shortened with an ellipsis and does not push
  // against the edges.
  subtitle->set_elide(true);
  c->addWidget(subtitle);
  UI::pass_mouse(t);
  // The downcast holds because frozen returns the very pointer it was given, and that pointer is a
  // Tile.
  return static_cast<UI::Tile*>(frozen(t, st));
}

// Goes from the pressable boxes to the passive ones and ends with the flow layout. Most samples
// are static; the animated progress bar is the one with behaviour of its own.
QWidget* boxes_page() {
  auto* page = new QWidget;
  auto* col = UI::vbox(14);
  page->setLayout(col);
  col->addWidget(UI::label("Boîtes", 40, UI::INK, true));
  col->addWidget(UI::para(
      "Panneaux, tuiles, pastilles, barres de progression et étoiles, tous peints avec le même style de boîte.", 17,
      UI::DIM));

  col->addWidget(Gallery::section(
      "tile", "Carte pressable : survol plus clair avec une ombre de 16, appuyée plus sombre avec une ombre de 4."));
  QList<QWidget*> tiles;
  tiles.append(sample_tile("cards", UI::ACCENT, "Flash-cartes", "12 cartes à revoir aujourd'hui"));
  tiles.append(sample_tile("trophy", UI::GOLD, "Trophées", "survol", UI::TRANSPARENT, State::Hover));
  tiles.append(sample_tile("target", UI::BAD, "Examen blanc", "appuyée", UI::TRANSPARENT, State::Pressed));
  tiles.append(sample_tile("flame", UI::WARN, "Défi du jour", "avec liseré d'accent", UI::WARN));
  // A flow layout lets the fixed-size tiles wrap to a new line when the page is too narrow for all
  // four.
  auto* tile_row = UI::flow(18, 18);
  for (QWidget* t : tiles) tile_row->addWidget(t);
  auto* tile_box = new QWidget;
  tile_box->setLayout(tile_row);
  col->addWidget(tile_box);

  col->addWidget(
      Gallery::section("panel", "Carte : ombre de 10, marges 22 / 18, liseré de 6 px en bas quand il y a un accent."));
  auto* panels = UI::hbox(18);
  // UI::TRANSPARENT stands for no accent, so the first panel is the plain case to compare with the
  // two that carry a coloured edge.
  for (const auto& [title, accent] : QList<std::pair<QString, QColor>>{
           {"Sans accent", UI::TRANSPARENT}, {"Accent GOOD", UI::GOOD}, {"Accent ACCENT", UI::ACCENT}}) {
    auto* p = UI::panel(UI::CARD, 20, accent);
    auto* pc = UI::vbox(6);
    p->setLayout(pc);
    pc->addWidget(UI::label(title, 20, UI::INK, true));
    pc->addWidget(UI::para("Un panneau tient une colonne de contenu, ici deux lignes de texte.", 15, UI::DIM));
    panels->addWidget(p);
  }
  auto* tinted = UI::panel(UI::blended(UI::WHITE, UI::GOLD, 0.18), 20);
  auto* tc = UI::vbox(6);
  tinted->setLayout(tc);
  tc->addWidget(UI::label("Teinté", 20, UI::INK, true));
  tc->addWidget(UI::stars(2, 3, 24));
  panels->addWidget(tinted);
  auto* panel_box = new QWidget;
  panel_box->setLayout(panels);
  col->addWidget(panel_box);

  col->addWidget(
      Gallery::section("chip", "Pilule ; le texte suit la couleur vue sur du blanc (INK à 8 % → texte encre)."));
  // Two of these colours are translucent, which is why the text colour has to be judged on the
  // colour as seen over white: INK at 8 % is nearly white there and needs dark text, while the
  // opaque INK chip at the end needs light text.
  QList<QWidget*> chips{UI::chip("Étape 3", UI::ACCENT),
                        UI::chip("Réussi", UI::GOOD),
                        UI::chip("Raté", UI::BAD),
                        UI::chip("Attention", UI::WARN),
                        UI::chip("+20 XP", UI::GOLD),
                        UI::chip("INK 8 %", UI::with_alpha(UI::INK, 0.08)),
                        UI::chip("normal", UI::with_alpha(UI::ACCENT, 0.15), 15, false),
                        UI::chip("Taille 20", UI::INK, 20)};
  col->addWidget(Gallery::row("couleurs", chips, 10));

  col->addWidget(Gallery::section(
      "progress_bar", "Fond INK à 8 %, remplissage arrondi ; un petit ratio montre un point rond, 0 ne montre rien."));
  auto* bars = UI::panel();
  auto* grid = new QGridLayout(bars);
  grid->setVerticalSpacing(12);
  grid->setHorizontalSpacing(16);
  // Counts the rows as they are filled and also picks the bar colour. After the five ratios it
  // stands at 5, the row used for the animated bar.
  int r = 0;
  for (double ratio : {0.0, 0.01, 0.3, 0.75, 1.0}) {
    grid->addWidget(UI::label(QStringLiteral("%1 %").arg(ratio * 100), 15, UI::DIM, true), r, 0);
    // The colours alternate by row: 0, 0.3 and 1 are drawn in GOOD, 0.01 and 0.75 in ACCENT.
    grid->addWidget(UI::progress_bar(ratio, r % 2 ? UI::ACCENT : UI::GOOD, 14), r, 1);
    ++r;
  }
  auto* animated = UI::progress_bar(0.2, UI::GOLD, 20);
  auto* go = UI::button("Animer", {}, UI::GOLD, 18, 0, 48);
  // Holds the last goal that was asked for, not the ratio now on screen. It is on the heap for the
  // same reason as the click counter, and is freed with the button.
  double* target = new double(0.2);
  QObject::connect(go, &QObject::destroyed, [target] { delete target; });
  // Each click sends the bar to the other side of the middle: from 0.2 it goes to 0.92, then 0.08,
  // then 0.92 again. As the stored goal decides, a click during the movement still reverses it.
  QObject::connect(go, &QAbstractButton::clicked, go, [animated, target] {
    *target = *target > 0.5 ? 0.08 : 0.92;
    UI::set_progress(animated, *target);
  });
  grid->addWidget(go, r, 0);
  grid->addWidget(animated, r, 1);
  // All the spare width goes to the bars, so the column of percentages stays as narrow as its
  // text.
  grid->setColumnStretch(1, 1);
  col->addWidget(bars);

  col->addWidget(Gallery::section("stars"));
  col->addWidget(Gallery::row(
      "0 à 3", {UI::stars(0), UI::stars(1), UI::stars(2), UI::stars(3), UI::stars(4, 5, 20), UI::stars(1, 3, 44)}, 24));

  col->addWidget(Gallery::section("flow", "Les étiquettes passent à la ligne ; les rangées peuvent être centrées."));
  auto* pool = UI::panel(UI::CARD, 20);
  // Passing the panel to the constructor installs the layout on it, so no setLayout call is needed
  // here.
  auto* fl = new UI::FlowLayout(pool, 8, 8);
  fl->set_centered(true);
  for (const QString& w : QString("compter dénombrer comparer sérier classer inclure conserver décomposer transcoder "
                                  "additionner soustraire partager lire écrire mesurer")
                              .split(' '))
    fl->addWidget(UI::ghost_button(w, {}, 17));
  col->addWidget(pool);
  col->addStretch(1);
  return page;
}

// Runs while the program's globals are initialised, before main reads the list. The chain reaches
// all three pages because add_page returns true; a false would skip the ones after it. The numbers
// are sort keys, and they place these pages side by side.
const bool registered = Gallery::add_page("Palette et texte", 10, palette_page) &&
                        Gallery::add_page("Boutons", 11, buttons_page) && Gallery::add_page("Boîtes", 12, boxes_page);

}  // namespace
