/*
 * Shows a fixed table of French help texts as a scrolling grid of panels, and offers a button that
 * replays the first-run presentation. sections() holds the texts, build() turns each entry into a
 * panel through _panel(), and the grid picks its own number of columns. The replay works through a
 * saved setting: it clears the flag that the home screen reads when it is built, then goes home.
 * Keys scroll the page as long as no modal is open.
 */
#include "help.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include "kit/icons.h"
#include "kit/tile_grid.h"
#include "kit/ui_factory.h"
#include "kit/ui_fonts.h"
#include "progress/settings.h"
#include "shell/app.h"

// The table is built on the first call and shared afterwards, so the returned reference stays
// valid for the whole run. The texts are raw UTF-8 literals, decoded when a panel is made.
// Neighbouring literals are joined as they stand, so a piece that ends between two words needs its
// trailing space. Figures such as 20 cards or 30 badges are typed by hand and do not follow the
// constants of the code that applies them.
const QList<HelpScreen::Section>& HelpScreen::sections() {
  static const QList<Section> list{
      {"map", "Le parcours",
       "Les 12 étapes suivent le cours : les fondements, la cotation, les cinq structures logiques, le nombre, la "
       "numération, le transcodage, les opérations, puis le diagnostic et la rééducation. Tout est ouvert dès le "
       "début : Jeton t'indique seulement l'étape conseillée."},
      {"book", "La fiche de cours",
       "Chaque étape commence par sa fiche : consignes officielles, tranches d'âge, conseils de la formatrice, "
       "précautions. Sous chaque rubrique, une étiquette dit d'où elle vient : Support (les diapositives), Oral (la "
       "formatrice) ou Complément (le cours de révision), suivie de la source exacte. Une fiche parcourue jusqu'en "
       "bas compte comme lue (+20 XP). « Me tester » lance un quiz sur la rubrique que tu viens de lire, « Marquer » "
       "la garde en haut de « Les fiches ». Le mode mémo cache les âges dans les tableaux."},
      {"star", "Les quiz et les étoiles",
       "Chaque étape a trois niveaux : Découverte, Approfondissement et Expert. Avec 70 % de bonnes réponses, tu "
       "gagnes l'étoile du niveau. Les bonnes réponses à la suite forment une série qui fait monter les points. Après "
       "chaque réponse, tu vois l'explication et la source. Raccourcis : 1 à 4 pour répondre, Entrée pour continuer."},
      {"puzzle", "Les ateliers",
       "Des mini-jeux pour manier le matériel de la batterie : l'usine à jetons, l'escalier des baguettes, le jardin "
       "des tulipes, les lapins et les carottes, les paquets de dix, la table des jetons, les frises des âges, les "
       "tris "
       "rapides, le memory… Chaque atelier te rapporte jusqu'à 3 étoiles."},
      {"cards", "Les cartes mémoire",
       "Retourne la carte, puis dis honnêtement si tu la savais. Une carte sue revient après 1, 2, 4, 8 puis 16 jours, "
       "une carte ratée revient tout de suite : c'est la répétition espacée. « Révision express » rassemble les cartes "
       "du jour de toutes les étapes, 20 cartes au plus à la fois."},
      {"target", "Mes erreurs",
       "Les questions que tu as ratées reviennent dans « Mes erreurs » le jour où il faut les revoir (15 au plus à la "
       "fois), et en sortent après plusieurs réussites."},
      {"calendar", "Défi du jour, marathon, examen",
       "Défi du jour : 10 questions, les mêmes toute la journée, avec une série d'un jour à l'autre. Marathon : 3 vies "
       "et 30 secondes par question. Examen blanc : 20 questions en 15 minutes, corrigées à la fin et notées sur 20. "
       "Après un quiz mélangé, un bilan par étape te montre quoi retravailler. Le quiz sur mesure, depuis le parcours, "
       "te laisse choisir les étapes, le niveau et le nombre de questions."},
      {"clock", "Âges éclair",
       "90 secondes pour placer le plus de productions possible sur leur tranche d'âge ou leur niveau scolaire "
       "(classification, combinatoire, sériation, inclusion, conservations, nombre, numération, transcodage, "
       "opérations). Après une erreur, tu vois le résumé de l'épreuve."},
      {"users", "Le simulateur de passation",
       "C'est toi l'examinateur d'un enfant fictif, sur toutes les épreuves, en 18 scénarios (cartes, jetons, usines, "
       "baguettes, cercles, fleurs, lapins, longueurs, magasin, gommettes, dix, généralisation, lecture, dictée, "
       "opérations, problèmes). À chaque étape, choisis la consigne exacte, la relance que prévoit le livret, la "
       "démonstration, puis la cotation. Le carnet garde tes décisions. Tu y accèdes aussi depuis chaque étape du "
       "parcours concernée."},
      {"loupe", "Cas cliniques et profil",
       "Les cinq cas de la formation, chacun au prénom de son enfant, se font pas à pas. Le profil à colorier "
       "t'entraîne à la cotation : vert (réussi seul du premier coup), orange (après une aide, des essais et erreurs "
       "ou un second essai), rouge (attendu pour l'âge mais pas acquis), rien (pas encore attendu)."},
      {"medal", "Rangs et badges",
       "L'XP fait monter ton rang, de Jeton à Milliard. 30 badges récompensent la régularité et la maîtrise (les "
       "séries et les réponses rapides ne comptent que dans les quiz, hors Âges éclair et hors questions déjà vues le "
       "même jour). L'objectif du jour (20 réponses de quiz ou cartes revues) s'affiche sur l'accueil. Les "
       "statistiques montrent ton activité, tes examens blancs et ton point faible, et « Copier mon bilan » en fait un "
       "résumé."},
      {"gear", "Confort",
       "Dans les options : la police de lecture (Lexend, Atkinson Hyperlegible, OpenDyslexic), la taille du texte, "
       "les animations réduites (ni confettis, ni secousses, ni fond animé). Au clavier : les flèches ou Tab pour te "
       "déplacer, Entrée pour valider, Échap pour revenir. Avec une voix française sur l'appareil, le haut-parleur lit "
       "la question et ses choix, les cartes, les rubriques de la fiche, les cas et les passations (touche L dans les "
       "quiz, les cartes, les cas et les passations). Pour changer d'appareil : Options › Exporter, puis importe le "
       "code sur l'autre."},
      {"bulb", "Prudence",
       "Ce jeu est un outil de révision construit à partir du document de cours (diapositives 2025, transcriptions "
       "reformulées et compléments). Il ne remplace ni le livret de l'examinateur ni le profil officiel, qui font foi "
       "pour une passation standardisée. Les cas du profil et les enfants des passations sont des exemples fictifs "
       "d'entraînement. Les numéros de diapositives sont ceux imprimés sur les diapositives 2025 (le cours de "
       "révision en cite souvent un de moins entre les diapositives 35 et 91)."},
  };
  return list;
}

// The tint is chosen here because build() and _panel() read it for the replay button and the icon
// plates.
void HelpScreen::setup(QVariantMap&) {
  keyboard_nav = true;
  tint = UI::darkened(UI::GOLD, 0.15);
  music_name = "menu";
}

void HelpScreen::build() {
  build_frame("Comment jouer", "Dazidez K-VZ en quelques mots", true, "bulb");
  auto* replay = UI::button(
      "Revoir la présentation", [this] { replay_onboarding(); }, tint, 18, 0, 52);
  replay->setObjectName("RevoirPresentation");
  top_right->addWidget(replay);
  QVBoxLayout* column = scroll_area();
  // The width limit goes through UI::fs so that it grows with the text size: larger letters then
  // bring the single column sooner, instead of squeezing two columns of long text.
  auto* grid = new TileGrid(2, UI::fs(PANEL_MIN_W), 16);
  grid->setObjectName("Aide");
  for (const Section& s : sections()) grid->add(_panel(s));
  column->addWidget(grid);
  // Takes the height left under the grid, so that a tall window does not spread the panels apart.
  column->addStretch();
}

// The icon key does three jobs: it picks the drawing, decides the plate color and ends the panel's
// object name. Changing one in the table therefore also renames its panel, as "map" gives
// "aide_map".
QWidget* HelpScreen::_panel(const Section& section) {
  const QString icon = section.icon;
  // The caution panel is recognised by its "bulb" icon alone, so another section given that icon
  // would take the warning color too.
  const QColor plate_color = icon == "bulb" ? UI::WARN : tint;
  auto* panel = UI::panel(UI::CARD, 20);
  panel->setObjectName(QString("aide_") + section.icon);
  // The plate beside the title, the text under both: on a narrow window the
  // text keeps the panel's whole width.
  auto* col = new QVBoxLayout(panel);
  col->setContentsMargins(0, 0, 0, 0);
  col->setSpacing(10);
  auto* head = UI::hbox(14);
  auto* plate = new UI::Panel(UI::flat(plate_color, 14));
  auto* plate_box = new QHBoxLayout(plate);
  plate_box->setContentsMargins(9, 9, 9, 9);
  // The icon's color is derived from the plate's, so it still contrasts when the plate is the
  // warning color instead of the tint.
  plate_box->addWidget(UI::icon(icon, UI::text_on(plate_color), 34));
  head->addWidget(plate, 0, Qt::AlignVCenter);
  auto* title = UI::para(QString::fromUtf8(section.title), 20, UI::INK, true);
  // The names "titre" and "texte" are the same in all the panels, so a lookup has to start from
  // one panel, found by its "aide_" name.
  title->setObjectName("titre");
  head->addWidget(title, 1, Qt::AlignVCenter);
  col->addLayout(head);
  auto* text = UI::para(QString::fromUtf8(section.text), 16, UI::DIM);
  text->setObjectName("texte");
  col->addWidget(text);
  // Panels in one row can hold texts of different lengths; the stretch keeps the title and text at
  // the top when the panel is given more height than they need.
  col->addStretch();
  return panel;
}

// Clears the flag before going home, since HomeScreen::build() reads it to decide whether to open
// the presentation. Without an app the setting is still cleared, and the presentation opens the
// next time home is built.
void HelpScreen::replay_onboarding() {
  Save::set_setting(Save::Setting::SeenHelp, false);
  if (app) app->home();
}

// Returns false when there is nothing to scroll or a modal is open, which leaves the key unhandled
// here. Otherwise the answer is that of scroll_by_key, so a key it does not use is reported as
// unhandled as well.
bool HelpScreen::handle_key(QKeyEvent* event) {
  QScrollArea* area = main_scroll_area();
  if (!area || modal_open()) return false;
  return scroll_by_key(area->verticalScrollBar(), event);
}
