/*
 * Builds a shuffled deck of buttons from the entry's pairs and runs turns of two cards on it. A
 * click reaches turn(), which flips the card and, at the second one, sets _busy and leaves the
 * verdict to _judge() after a short wait. A pair found stays up for good; any other is shown as
 * wrong, then flipped back. _revealed holds the cards of the current turn and _busy drops taps
 * until that turn is settled, so both must be reset together.
 */
#include "workshops/games/memory.h"

#include <QGridLayout>
#include <QResizeEvent>
#include <QVBoxLayout>

#include "content/selection.h"
#include "core/french.h"
#include "kit/anim.h"
#include "kit/audio.h"
#include "kit/fx.h"
#include "kit/transform_effect.h"
#include "kit/ui.h"

namespace {

constexpr int GAP = 14;
// Below this width a column is given up, as long as more than two remain.
constexpr int MIN_CARD_W = 130;
constexpr int SCROLL_BAR = 14;  // kept free for the deck's scroll bar

// The bottom edge is 7 px against 3 elsewhere. face_height() counts on these borders, so a change
// here must be carried over there.
UI::BoxStyle card_box(const QColor& fill, const QColor& border) {
  UI::BoxStyle s = UI::flat(fill, 18, 3, border);
  s.border.setBottom(7);
  s.content = QMargins(12, 0, 12, 0);
  return s;
}

// Narrows (to 0) or widens (to 1) the card about its centre.
void squeeze(MemoryCard* card, Scheduler* scheduler, double from, double to, double seconds,
             std::function<void()> done) {
  // The effect exists only while the card moves: it is released at exactly 1.0, so a card at rest
  // is drawn without it. At 0 it is kept, which leaves the card invisible while its look is
  // swapped.
  Anim(card,
       [card](double sx) {
         if (auto* fx = TransformEffect::ensure(card)) fx->setScaleX(sx);
         if (sx == 1.0) TransformEffect::release(card);
       })
      .from(from)
      .to(to)
      .duration(seconds)
      .on(scheduler)
      .done(std::move(done))
      .start();
}

}  // namespace

MemoryCard::MemoryCard(const QColor& color, const MemoryRules::Card& card, const QString& face)
    : _color(color), _card(card), _face(face) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(12, 4, 12, 4);
  _label = UI::para(face, 18, UI::INK, true, Qt::AlignCenter);
  // Presses over the text must reach the button beneath, or only the card's edge would turn it.
  _label->setAttribute(Qt::WA_TransparentForMouseEvents);
  column->addWidget(_label);
  // This font is for the "?" of the back; the face has its own in _label.
  set_text_font(UI::font_px(40, true));
  set_look(Look::Back);
}

// At a width of 130 the text has 100 px to wrap in: 24 go to the side margins and 6 to the two
// borders. The last 8 added are spare room.
int MemoryCard::face_height(int width) const {
  // The face's lines, its margins and the 3-px border with the 7-px bottom edge.
  return _label->heightForWidth(std::max(1, width - 24 - 6)) + 8 + 10 + 8;
}

// The one place where the look changes, so the box, the text, the cursor and the spoken name
// cannot drift apart. It needs _label, hence its call at the end of the constructor.
void MemoryCard::set_look(Look look) {
  _look = look;
  const QColor c = _color;
  UI::ButtonLooks looks;
  if (look == Look::Back) {
    const UI::BoxStyle back = card_box(c, UI::darkened(c, 0.25));
    const UI::BoxStyle hover = UI::touch() ? back : card_box(UI::lightened(c, 0.1), UI::darkened(c, 0.25));
    looks = {back,      hover,    hover, back, UI::with_alpha(UI::WHITE, 0.8), UI::with_alpha(UI::WHITE, 0.8),
             UI::WHITE, UI::WHITE};
    setText(QStringLiteral("?"));
    _label->hide();
  } else {
    UI::BoxStyle box = card_box(UI::WHITE, c);
    if (look == Look::Match) box = card_box(UI::blended(UI::WHITE, UI::GOOD, 0.18), UI::GOOD);
    if (look == Look::Bad) box = card_box(UI::blended(UI::WHITE, UI::BAD, 0.12), UI::BAD);
    // The same box in every state: a turned card does not react to the pointer.
    looks = {box, box, box, box, UI::INK, UI::INK, {}, {}};
    setText(QString());
    _label->show();
  }
  set_looks(looks);
  setCursor(look == Look::Back ? Qt::PointingHandCursor : Qt::ArrowCursor);
  _tell();
}

void MemoryCard::set_number(int number) {
  _number = number;
  _tell();
}

void MemoryCard::_tell() {
  // What a screen reader hears: the card hidden, or its text once turned.
  const QString card = QStringLiteral("Carte %1").arg(_number);
  switch (_look) {
    case Look::Back:
      setAccessibleName(card + QStringLiteral(", cachée"));
      break;
    case Look::Face:
      setAccessibleName(card + QStringLiteral(" : ") + _face);
      break;
    case Look::Match:
      setAccessibleName(card + QStringLiteral(" : ") + _face + QStringLiteral(", paire trouvée"));
      break;
    case Look::Bad:
      setAccessibleName(card + QStringLiteral(" : ") + _face + QStringLiteral(", pas une paire"));
      break;
  }
}

void MemoryGame::start() {
  MemoryRules::read(cfg(), &_pairs, nullptr);
  QList<MemoryRules::Card> cards;
  // Two cards per pair, told apart by side: 6 pairs give 12 cards in 4 columns, 7 give 14 in 6.
  for (int p = 0; p < _pairs.size(); ++p) cards << MemoryRules::Card{p, 0} << MemoryRules::Card{p, 1};
  cards = Data::shuffled(cards, &rng());
  // _layout_columns keeps the ideal count for the whole game; _columns follows what the grid
  // really shows.
  _layout_columns = _columns = MemoryRules::columns(int(cards.size()));

  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  _grid_box = new QWidget;
  _grid = new QGridLayout(_grid_box);
  _grid->setContentsMargins(0, 0, 0, 0);
  _grid->setSpacing(GAP);
  for (int i = 0; i < cards.size(); ++i) {
    const MemoryRules::Card& c = cards.at(i);
    auto* card = new MemoryCard(color(), c, c.side == 0 ? _pairs.at(c.pair).first : _pairs.at(c.pair).second);
    card->setObjectName(QStringLiteral("Card%1").arg(i));
    card->set_number(i + 1);
    connect(card, &QAbstractButton::clicked, this, [this, card] { turn(card); });
    _grid->addWidget(card, i / _columns, i % _columns);
    _deck << card;
  }
  // Centred; on a small window the deck scrolls rather than leaving cards off screen.
  auto* inner = new QWidget;
  auto* centred = new QVBoxLayout(inner);
  centred->setContentsMargins(0, 0, 0, 0);
  centred->addStretch(1);
  centred->addWidget(_grid_box, 0, Qt::AlignHCenter);
  centred->addStretch(1);
  outer->addWidget(UI::transparent_scroll(inner, QStringLiteral("Deck")));
  _size_cards();
  status(QStringLiteral("Retrouve les %1 paires.").arg(_pairs.size()));
}

// It may come before start(): the deck is then empty, no grid is touched, and start() sets
// _columns afresh.
void MemoryGame::resizeEvent(QResizeEvent* event) {
  Game::resizeEvent(event);
  _size_cards();
}

void MemoryGame::_size_cards() {
  // 230 x 120 (4 columns) or 170 x 110 (6); on a narrow window fewer columns
  // rather than cards too narrow for their words.
  const int want_w = _layout_columns == 4 ? 230 : 170, want_h = _layout_columns == 4 ? 120 : 110;
  const int room = width() - SCROLL_BAR;
  // With a width of 500, room is 486: 4 columns would give 111 px each, so 3 are kept at 152. At
  // two columns the loop stops whatever the width, and the cards may shrink to 65.
  int columns = _layout_columns;
  while (columns > 2 && (room - GAP * (columns - 1)) / columns < MIN_CARD_W) --columns;
  const int w = std::max(MIN_CARD_W / 2, std::min(want_w, (room - GAP * (columns - 1)) / columns));
  // Every card the same size: as tall as the longest face needs.
  int h = want_h;
  for (MemoryCard* card : _deck) h = std::max(h, card->face_height(w));
  for (MemoryCard* card : _deck) {
    card->setFixedWidth(w);
    card->setMinimumHeight(h);
  }
  if (columns == _columns) return;
  _columns = columns;
  // All the cards leave the grid before any goes back, so no cell holds two. removeWidget() does
  // not delete them, and the deck order is kept.
  for (MemoryCard* card : _deck) _grid->removeWidget(card);
  for (int i = 0; i < _deck.size(); ++i) _grid->addWidget(_deck.at(i), i / columns, i % columns);
}

// A tap is ignored on a found card, on one already turned in this turn, and on a third card.
void MemoryGame::turn(MemoryCard* card) {
  if (_busy || over() || !card || card->look() == MemoryCard::Look::Match || _revealed.contains(card) ||
      _revealed.size() >= 2)
    return;
  Audio::sfx(QStringLiteral("flip"));
  _revealed << card;
  _flip(card, MemoryCard::Look::Face);
  if (_revealed.size() < 2) return;
  // A move is two cards turned, not one.
  ++_moves;
  _busy = true;
  // Longer than the 0.18 s of a flip, so the second face is seen before the verdict.
  after(0.35, [this] { _judge(); });
}

// The look changes when the card is closed to zero width, so the swap itself is never seen.
void MemoryGame::_flip(MemoryCard* card, MemoryCard::Look look) {
  squeeze(card, scheduler(), 1, 0, 0.08, [this, card, look] {
    card->set_look(look);
    squeeze(card, scheduler(), 0, 1, 0.1, {});
  });
}

void MemoryGame::_judge() {
  MemoryCard* a = _revealed.at(0);
  MemoryCard* b = _revealed.at(1);
  if (MemoryRules::match(a->card(), b->card())) {
    a->set_look(MemoryCard::Look::Match);
    b->set_look(MemoryCard::Look::Match);
    good_feedback(QPointF(b->mapTo(this, b->rect().center())), 120);
    Fx::pop(a, 1.08);
    Fx::pop(b, 1.08);
    ++_found;
    _revealed.clear();
    _busy = false;
    _update_status();
    if (_found == pairs()) {
      Fx::confetti(this, QPointF(width() / 2.0, height() / 2.0), 80);
      // Reported out of 100: 6 pairs in 9 turns give 100, in 10 turns 80.
      end_game(MemoryRules::success(_moves, pairs()), 100);
    }
    return;
  }
  a->set_look(MemoryCard::Look::Bad);
  b->set_look(MemoryCard::Look::Bad);
  Audio::sfx(QStringLiteral("erreur_douce"));
  // Both cards stay in _revealed with _busy set during this wait, which leaves time to read the
  // two faces.
  after(0.7, [this, a, b] {
    _flip(a, MemoryCard::Look::Back);
    _flip(b, MemoryCard::Look::Back);
    _revealed.clear();
    _busy = false;
    _update_status();
  });
}

void MemoryGame::_update_status() {
  status(QStringLiteral("Paires trouvées : %1 / %2 · coups : %3").arg(_found).arg(pairs()).arg(_moves));
}

// The arguments are ignored: the text comes from the game's own counters, since the success is
// only a share of 100.
QString MemoryGame::result_text(int, int) const {
  return French::count(_found, QStringLiteral("paire"), QStringLiteral("paires")) + QStringLiteral(" en ") +
         French::count(_moves, QStringLiteral("coup"), QStringLiteral("coups"));
}

template <>
Game* make_game<MemoryGame>() {
  return new MemoryGame;
}
