/*
 * Shows a four-page introduction on a veil, with one card that is built once and refilled for each
 * page. The buttons and keys lead to show_page(), which swaps the texts, icon and stars and then
 * has _fit() size the card; a resize of the parent comes back to _fit() as well. Going past the
 * last page, skipping or asking for the map ends in close(), which emits finished with whether the
 * map was wanted and schedules the deletion. Once _done is set, show_page() and close() do
 * nothing.
 */
#include "onboarding.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QVBoxLayout>

#include "kit/audio.h"
#include "kit/icons.h"
#include "kit/mascot.h"
#include "kit/ui_factory.h"

// The texts are decoded as UTF-8 in show_page(), and icon is the name handed to set_icon(). The
// count of four is also written out there, in the end test, the clamp, the star loop and the
// last-page test, so a page added here needs those changed too.
const Onboarding::Page Onboarding::PAGES[4] = {
    {"map", "Bienvenue ! Je suis Jeton.",
     "Dazidez K-VZ t'aide à réviser le bilan logico-mathématique (K-VZ cycle II). Le parcours suit le cours en 12 "
     "étapes, des fondements et de l'anamnèse jusqu'au diagnostic et à la rééducation."},
    {"book", "Lis, puis teste-toi",
     "Chaque étape a sa fiche (consignes, âges, conseils de la formatrice, précautions), ses cartes mémoire et trois "
     "quiz. Chaque réponse est expliquée avec sa source ; « Revoir dans la fiche » t'emmène à la bonne rubrique, « Me "
     "tester » interroge sur la rubrique lue."},
    {"puzzle", "Manipule le matériel",
     "Dans les ateliers, tu fabriques les jetons de l'usine, ranges les baguettes, plantes les tulipes, distribues les "
     "carottes… Dans les passations, c'est toi l'examinateur : consigne, relance, cotation."},
    {"calendar", "Reviens un peu chaque jour",
     "Objectif du jour, défi du jour, Âges éclair, quiz sur mesure, et des cartes qui reviennent quand il faut les "
     "revoir. Dans Options : police de lecture, taille du texte, animations réduites. Avec une voix française sur "
     "l'appareil, le haut-parleur lit les questions."},
};

Onboarding::Onboarding(QWidget* screen) : UI::Veil(screen, UI::Veil::OVERLAY) {
  setObjectName("onboarding");

  // The card is centred on the veil; on a window too short for it (a phone,
  // the largest text size) it scrolls.
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  auto* inner = new QWidget;
  inner->setObjectName("onboarding_inner");
  outer->addWidget(UI::transparent_scroll(inner, "onboarding_scroll"));
  auto* centre = new QVBoxLayout(inner);
  centre->setContentsMargins(0, 20, 0, 20);
  centre->addStretch(1);
  auto* card = UI::panel();
  _card = card;
  card->setObjectName("onboarding_card");
  centre->addWidget(card, 0, Qt::AlignHCenter);
  centre->addStretch(1);
  auto* column = new QVBoxLayout(card);
  _column = column;
  column->setContentsMargins(0, 0, 0, 0);  // the card already keeps its inner margins
  column->setSpacing(14);

  auto* head = UI::hbox(18);
  _head = head;
  _mascot = new Mascot(card, 96);
  head->addWidget(_mascot);
  auto* plate = new UI::Panel(UI::flat(UI::ACCENT, 16));
  auto* plate_box = new QHBoxLayout(plate);
  plate_box->setContentsMargins(10, 10, 10, 10);
  _icon = UI::icon("map", UI::WHITE, 44);
  plate_box->addWidget(_icon);
  head->addWidget(plate, 0, Qt::AlignVCenter);
  auto* title = UI::para("", 28, UI::INK, true);
  _title = title;
  head->addWidget(title, 1, Qt::AlignVCenter);
  column->addLayout(head);

  _body = UI::para("", 19, UI::DIM);
  column->addWidget(_body);

  auto* stars_row = UI::hbox(0);
  stars_row->addStretch();
  _stars = new QWidget;
  stars_row->addWidget(_stars);
  stars_row->addStretch();
  column->addLayout(stars_row);

  // One centred row of buttons, wrapping onto more rows on a narrow card.
  auto* buttons = UI::flow(12, 12);
  buttons->set_centered(true);
  _skip = UI::ghost_button(
      "Passer", [this] { close(false); }, 18);
  _previous = UI::ghost_button(
      "Précédent", [this] { show_page(_page - 1); }, 18);
  _map = UI::button(
      "Voir le parcours", [this] { close(true); }, UI::GOOD, 18);
  _next = UI::button(
      "Suivant", [this] { show_page(_page + 1); }, UI::ACCENT, 18, 160);
  buttons->addWidget(_skip);
  buttons->addWidget(_previous);
  buttons->addWidget(_map);
  buttons->addWidget(_next);
  column->addLayout(buttons);

  // The first page is filled in and the card sized before the veil is shown; raise() then puts it
  // above its siblings in the screen.
  show_page(0);
  show();
  raise();
}

void Onboarding::_fit() {
  if (!_card || !parentWidget()) return;
  const int w = parentWidget()->width();
  const int side = w < 600 ? 12 : 40;
  // A window 360 wide gives 360 - 24 = 336; one of 1280 gives 1200, capped to 680. Below 324 the
  // floor of 300 wins.
  const int card_w = std::min(680, std::max(300, w - 2 * side));
  _card->setFixedWidth(card_w);
  const QMargins m = _card->contentsMargins();
  const int room = card_w - m.left() - m.right();
  // The title beside the mascot and the page icon, or under them when its
  // longest word would not fit beside them.
  auto* title = static_cast<UI::Paragraph*>(_title);
  // The 64 is the icon's plate: a 44 px icon with a 10 px margin on each side. The two spacings
  // separate mascot, plate and title.
  const int beside = room - _mascot->width() - 64 - 2 * _head->spacing();
  const bool under = title->widest_word() > beside;
  // Read from the layout instead of kept in a flag, so the title moves only when its place really
  // changes.
  const bool is_under = _head->indexOf(title) < 0;
  if (under && !is_under) {
    _head->removeWidget(title);
    _column->insertWidget(1, title);
  } else if (!under && is_under) {
    _column->removeWidget(title);
    _head->addWidget(title, 1, Qt::AlignVCenter);
  }
  // Fixed width, so the wrapped texts' heights are known now: the card takes
  // exactly the height they need, and the veil scrolls when it is taller.
  _card->setFixedHeight(_column->totalHeightForWidth(card_w));
}

void Onboarding::show_page(int i) {
  if (_done) return;
  // Next on page 3 asks for page 4 and ends here, so the clamp below only matters for negative
  // numbers: Left on the first page asks for -1 and shows page 0 again.
  if (i >= 4) {
    close(false);
    return;
  }
  _page = std::clamp(i, 0, 3);
  const Page& p = PAGES[_page];
  _icon->set_icon(p.icon);
  static_cast<UI::Paragraph*>(_title)->setText(QString::fromUtf8(p.title));
  _body->setText(QString::fromUtf8(p.body));

  // One star per page: gold for the page shown, faint ink for the others.
  delete _stars->layout();
  // Deleting a layout leaves its widgets alive as children of _stars, so the old stars must be
  // deleted too or they would pile up with each page.
  qDeleteAll(_stars->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly));
  auto* row = new QHBoxLayout(_stars);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(6);
  for (int k = 0; k < 4; ++k)
    row->addWidget(UI::icon("star", k == _page ? UI::GOLD : UI::with_alpha(UI::INK, 0.15), 22));

  const bool last = _page == 3;
  _previous->setVisible(_page > 0);
  _map->setVisible(last);
  _next->setText(last ? QStringLiteral("C'est parti !") : QStringLiteral("Suivant"));
  // Must follow the texts and the buttons' visibility, because the card's height is computed from
  // what the column holds at this point.
  _fit();
  _mascot->set_mood(_page == 0 || last ? "bravo" : "content", 1.2);
  Audio::sfx("flip");
}

bool Onboarding::handle_key(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Right:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
      show_page(_page + 1);
      return true;
    case Qt::Key_Left:
      show_page(_page - 1);
      return true;
    default:
      return false;
  }
}

void Onboarding::close(bool go_map) {
  if (_done) return;
  // Set before the signal goes out, so a receiver that calls close() again cannot have it emitted
  // twice.
  _done = true;
  setProperty("_removing", true);
  hide();
  emit finished(go_map);
  // Deferred, because close() can be running inside the click of a button that this widget owns.
  deleteLater();
}
