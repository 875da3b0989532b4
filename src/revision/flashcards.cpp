/*
 * Runs a flashcard review: it builds a deck, shows one card at a time, takes a known or missed
 * answer by button, key or swipe, and ends on a summary panel. The card widget only reports
 * horizontal distances; the screen decides whether they mean a tap or a swipe. An answer goes
 * through answer(), _fly() and _next(), which shows another card or calls _finish(). While a card
 * turns or flies off, _anim makes flips, answers, drags and undo do nothing. answer() copies the
 * state before changing it, and undo() puts that one step back, even from the end panel.
 */
#include "flashcards.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QVBoxLayout>
#include <cmath>

#include "content/data.h"
#include "content/selection.h"
#include "core/clock.h"
#include "core/json.h"
#include "kit/anim.h"
#include "kit/audio.h"
#include "kit/flow_layout.h"
#include "kit/fx.h"
#include "kit/icons.h"
#include "kit/listen.h"
#include "kit/mascot.h"
#include "kit/scheduler.h"
#include "kit/transform_effect.h"
#include "kit/tts.h"
#include "kit/ui_factory.h"
#include "kit/ui_fonts.h"
#include "kit/ui_keys.h"
#include "kit/ui_state.h"
#include "progress/achievements.h"
#include "progress/badges.h"
#include "progress/card_queue.h"
#include "progress/exam_plan.h"
#include "progress/save.h"
#include "progress/srs.h"
#include "shell/app.h"

namespace {
constexpr int MASCOT_SIZE = 90;
// The mascot's distance from the left edge and from the card; the least worth showing.
constexpr int MASCOT_X = 14, MASCOT_GAP = 10, MASCOT_MIN = 44;
// The card's coloured bottom edge.
constexpr int CARD_EDGE = 8;
constexpr int END_W = 620;
// Counted again in _place(), where the width the row needs is worked out from the button widths,
// this gap and LISTEN_D.
constexpr int BUTTON_GAP = 18;
constexpr int LISTEN_D = 56;
const QColor EXPRESS{0x3f, 0xa7, 0xf5};

bool is_turn_key(const QKeyEvent* e) {
  return e->key() == Qt::Key_Space || e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
}

// Only the bottom side gets a border. Its 8 px is the edge that CARD_EDGE adds to the height in
// _fit_card(), so the two have to change together.
UI::BoxStyle card_box(const QColor& bg, const QColor& color, qreal shadow) {
  UI::BoxStyle s = UI::flat(bg, 28, 0, color, shadow);
  s.border = QMarginsF(0, 0, 0, 8);
  s.border_color = color;
  return s;
}

// Ends the pose a drag or a fly-off left on the widget: the values go back to neutral, then the
// effect is released. With no effect on the widget, only the release is done.
void reset_pose(QWidget* w) {
  if (auto* e = TransformEffect::of(w)) {
    e->setScale(1);
    e->setRotation(0);
    e->setOffset({});
    e->setOpacity(1);
  }
  TransformEffect::release(w);
}
}  // namespace

// ---- The card ----

FlashCard::FlashCard(QWidget* parent) : UI::KeyButton(QString(), parent) {
  setObjectName("card");
  set_children_on_face(true);
  // Move events then come only while a button is held, which is when a drag can be going on.
  setMouseTracking(false);
}

void FlashCard::set_face(bool back, const QColor& color) {
  const QColor bg = back ? UI::blended(UI::WHITE, color, 0.07) : UI::WHITE;
  UI::ButtonLooks looks;
  looks.normal = card_box(bg, color, 18);
  // A deeper shadow under the pointer, where there is a pointer to hover.
  looks.hover = card_box(bg, color, UI::touch() ? 18 : 24);
  looks.pressed = looks.hover;
  looks.disabled = looks.normal;
  set_looks(looks);
}

// The layout may shrink the card to least and grow it to wish. As wish also serves as the size
// hint, the layout has to be told to ask again. least must not exceed wish, which _fit_card()
// ensures with its max().
void FlashCard::set_heights(int least, int wish) {
  _wish = wish;
  setMinimumHeight(least);
  setMaximumHeight(wish);
  updateGeometry();
}

// The width is the one _place() fixed, so only the height is left for the layout to weigh.
QSize FlashCard::sizeHint() const { return {width(), _wish}; }
QSize FlashCard::minimumSizeHint() const { return {minimumWidth(), minimumHeight()}; }

// Starts a gesture with the left button; other buttons are ignored, so their event can go on to
// the parent. The press is not handed to the base class: what the card does with the mouse comes
// from the signals sent here.
void FlashCard::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return event->ignore();
  _start = event->position().toPoint();
  _held = true;
  emit drag_started();
}

// Measured from the press and not from the previous move, so _drag() can use it directly as the
// card's offset: a press at x 100 then a move to 160 gives 60, and a move back to 90 gives -10.
void FlashCard::mouseMoveEvent(QMouseEvent* event) {
  if (_held) emit dragged(event->position().toPoint().x() - _start.x());
}

// A release with no press seen here, or of another button while the left one is down, does not end
// the gesture.
void FlashCard::mouseReleaseEvent(QMouseEvent* event) {
  if (!_held || event->button() != Qt::LeftButton) return;
  _held = false;
  emit released(event->position().toPoint().x() - _start.x());
}

// ---- The screen ----

void FlashcardsScreen::setup(QVariantMap& args) {
  // Only "chap" is told apart below; any other mode takes the express deck and the EXPRESS tint.
  _mode = args.value("mode", "due").toString();
  _chap_id = args.value("id").toString();
  music_name = "calme";
  // The ring comes on with the end panel; during the review the keys belong to the card.
  keyboard_nav = false;
  tint = _mode == "chap" ? UI::color_of(Data::chapter_color(_chap_id)) : EXPRESS;

  // Due cards come first, then the chapter's others, each group shuffled on its own: if 5 of 12
  // cards are due, those 5 fill the first places and the other 7 follow. The id set keeps a due
  // card from coming in twice.
  if (_mode == "chap") {
    QList<QJsonObject> due = Save::due_cards(_chap_id), rest;
    QSet<QString> due_ids;
    for (const QJsonObject& c : due) due_ids.insert(Json::to_text(c.value("id")));
    for (const QJsonObject& c : Data::all_cards())
      if (Json::to_text(c.value("chap")) == _chap_id && !due_ids.contains(Json::to_text(c.value("id")))) rest.append(c);
    _deck = Data::shuffled(due) + Data::shuffled(rest);
  } else {
    _deck = Save::express_deck();
  }
  // Kept so that the end panel can show the XP gained as a difference.
  _xp_start = Save::xp();
}

void FlashcardsScreen::build() {
  const QString title = _mode == "chap" ? "Cartes · " + Json::to_text(Data::chapter(_chap_id).value("titre"))
                                        : QStringLiteral("Révision express");
  build_frame(title,
              "Retourne la carte, puis dis honnêtement si tu savais : les cartes ratées reviennent plus souvent.", true,
              "cards");
  // An empty deck goes straight to the end panel, before the undo button, the counters and the
  // card exist, so _finish() and _end_panel() must work without them.
  if (_deck.isEmpty()) {
    _finish();
    return;
  }
  _undo_button = UI::ghost_button(
      "Annuler", [this] { undo(); }, 17);
  _undo_button->setObjectName("undo");
  _undo_button->setToolTip("Reprendre la dernière réponse (Ctrl+Z)");
  _undo_button->setEnabled(false);
  top_right->addWidget(_undo_button, 0, Qt::AlignVCenter);
  top_right->addWidget(_counter_panel("cross", UI::BAD, &_again_label), 0, Qt::AlignVCenter);
  top_right->addWidget(_counter_panel("check", UI::GOOD, &_known_label), 0, Qt::AlignVCenter);
  _build_review();
  _index = 0;
  _show_card();
}

// Builds what lives in content, and runs again from undo() when the end panel had replaced it. The
// counters and the undo button are not made here because they sit in top_right, which _finish()
// does not clear. No card is filled in yet: _show_card() has to follow.
void FlashcardsScreen::_build_review() {
  // The review scrolls when even the least card and the buttons do not fit
  // (a phone at the largest text size); otherwise it fills the screen.
  auto* review = new QWidget;
  review->setObjectName("review");
  auto* column = new QVBoxLayout(review);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(content->spacing());
  _scroll = UI::transparent_scroll(review, "review_scroll");
  content->addWidget(_scroll, 1);

  auto* progress = UI::hbox(14);
  _bar = UI::progress_bar(0, tint, 12);
  _bar->setObjectName("progress");
  progress->addWidget(_bar, 1, Qt::AlignVCenter);
  _counter = UI::label("", 17, UI::DIM, true);
  _counter->setObjectName("counter");
  progress->addWidget(_counter, 0, Qt::AlignVCenter);
  column->addLayout(progress);

  _card = new FlashCard;
  // Watched, like the three buttons below, because the mascot's room is measured from where they
  // stand.
  _card->installEventFilter(this);
  auto* faces = new QVBoxLayout(_card);
  faces->setContentsMargins(36, 22, 36, 22);
  connect(_card, &FlashCard::dragged, this, [this](int dx) { _drag(dx); });
  connect(_card, &FlashCard::released, this, [this](int dx) { _release(dx); });
  auto* card_row = UI::hbox(0);
  card_row->addStretch();
  card_row->addWidget(_card);
  card_row->addStretch();
  column->addStretch(1);
  column->addLayout(card_row);
  column->addStretch(1);

  _again_button = UI::button(
      "←  À revoir", [this] { answer(false); }, UI::BAD, 22, 240);
  _again_button->setObjectName("again");
  _flip_button = UI::button(
      "Retourner (Espace)", [this] { flip(); }, tint, 22, 300);
  _flip_button->setObjectName("flip");
  _known_button = UI::button(
      "Je savais  →", [this] { answer(true); }, UI::GOOD, 22, 240);
  _known_button->setObjectName("known");
  _listen = UI::icon_button(
      "sound", [this] { _read_aloud(); }, UI::WHITE, LISTEN_D);
  _listen->setObjectName("Ecouter");
  _listen->setToolTip("Écouter la carte (L)");
  // Hidden before it has a parent: shown now, it would open as a window of its own.
  Tts::show_when_ready(_listen);
  auto* rows = UI::vbox(14);
  // Centred rows that wrap when even the least buttons do not fit side by side.
  _row_a = new UI::FlowLayout(nullptr, BUTTON_GAP, 14);
  _row_b = new UI::FlowLayout(nullptr, BUTTON_GAP, 14);
  _row_a->set_centered(true);
  _row_b->set_centered(true);
  rows->addLayout(_row_a);
  rows->addLayout(_row_b);
  column->addLayout(rows);
  for (QWidget* b : {_again_button, _flip_button, _known_button}) b->installEventFilter(this);
  // The wide arrangement is the starting point; _place() below switches to the narrow one if the
  // width asks for it.
  _arrange_buttons(false);

  // A child of the screen and not of content, so clearing content does not remove it and _finish()
  // has to.
  _mascot = new Mascot(this, MASCOT_SIZE);
  _mascot->set_body_color(tint);
  _narrow = false;
  _place();
}

// Returns the panel for the caller to place and hands its number label out through label, so the
// count can be updated later. The icon also picks the label's object name: "check" gives
// known_count, any other gives again_count.
QWidget* FlashcardsScreen::_counter_panel(const QString& icon, const QColor& color, QLabel** label) {
  auto* panel = new UI::Panel(UI::flat(UI::CARD, 16, 0, UI::LINE, 6));
  auto* row = new QHBoxLayout(panel);
  row->setContentsMargins(14, 6, 16, 6);
  row->setSpacing(8);
  row->addWidget(UI::icon(icon, color, 26));
  *label = UI::label("0", 20, UI::INK, true);
  (*label)->setObjectName(icon == "check" ? "known_count" : "again_count");
  row->addWidget(*label);
  return panel;
}

// Builds a new page for the card at _index, which must lie within the deck. The chip names the
// card's own chapter, as an express deck is not built from one chapter id.
QWidget* FlashcardsScreen::_front_face() {
  const QJsonObject& c = _deck.at(_index);
  const QString chap = Json::to_text(c.value("chap"));
  auto* page = new QWidget;
  auto* col = new QVBoxLayout(page);
  col->setContentsMargins(0, 0, 0, 0);
  col->setSpacing(10);
  auto* chip = UI::chip(Json::to_text(Data::chapter(chap).value("titre")), UI::color_of(Data::chapter_color(chap)), 15);
  chip->setObjectName("card_chapter");
  col->addWidget(chip, 0, Qt::AlignHCenter);
  col->addStretch();
  auto* recto = UI::para(Json::to_text(c.value("recto")), 28, UI::INK, true, Qt::AlignHCenter);
  recto->setObjectName("recto");
  col->addWidget(recto);
  col->addStretch();
  col->addWidget(UI::label("Touche la carte pour la retourner", 15, UI::DIM, false, Qt::AlignHCenter));
  return page;
}

// Built along with the front, before the card is turned, so the stars show the box the card is in
// before this answer.
QWidget* FlashcardsScreen::_back_face() {
  const QJsonObject& c = _deck.at(_index);
  auto* page = new QWidget;
  auto* col = new QVBoxLayout(page);
  col->setContentsMargins(0, 0, 0, 0);
  col->setSpacing(10);
  col->addWidget(UI::label("Réponse", 16, UI::DIM, true, Qt::AlignHCenter));
  col->addStretch();
  auto* verso = UI::para(Json::to_text(c.value("verso")), 23, UI::INK, false, Qt::AlignHCenter);
  verso->setObjectName("verso");
  col->addWidget(verso);
  col->addStretch();
  auto* box_row = UI::hbox(6);
  box_row->addStretch();
  box_row->addWidget(UI::label("Boîte", 15, UI::DIM, true));
  const int box = Save::card_box(Json::to_text(c.value("id")));
  auto* stars = new QWidget;
  stars->setObjectName("box_stars");
  stars->setProperty("box", box);
  auto* star_box = new QHBoxLayout(stars);
  star_box->setContentsMargins(0, 0, 0, 0);
  star_box->setSpacing(2);
  // One star per box up to LAST_BOX: for a card in box 2 the first two are gold and the rest pale.
  for (int i = 0; i < Save::LAST_BOX; ++i)
    star_box->addWidget(UI::icon("star", i < box ? UI::GOLD : UI::with_alpha(UI::INK, 0.12), 18));
  box_row->addWidget(stars);
  box_row->addStretch();
  col->addLayout(box_row);
  return page;
}

// Puts the card at _index on screen, front side up. The first card, the next one and one taken
// back by undo() all come through here, so it resets what the last card left behind: speech, face,
// buttons, pose and the time the answer is measured from.
void FlashcardsScreen::_show_card() {
  Tts::stop();
  _shown_ms = Clock::monotonic_ms();
  _back = false;
  _card_color = UI::color_of(Data::chapter_color(Json::to_text(_deck.at(_index).value("chap"))));
  QLayout* faces = _card->layout();
  UI::clear_layout(faces);
  // Both faces are made now, though only the front shows, so that _fit_card() can size the card
  // for the taller one and the height holds when it turns.
  _front = _front_face();
  _back_page = _back_face();
  _back_page->hide();
  faces->addWidget(_front);
  faces->addWidget(_back_page);
  _fit_card();
  UI::pass_mouse(_card);
  _card->set_face(false, _card_color);
  _card->setAccessibleName(Json::to_text(_deck.at(_index).value("recto")));
  _card->setAccessibleDescription(QStringLiteral("Carte mémoire, recto"));

  _again_button->setEnabled(false);
  _known_button->setEnabled(false);
  _flip_button->setEnabled(true);
  _counter->setText(QString("%1 / %2").arg(_index + 1).arg(_deck.size()));
  // Cards passed so far over a deck that grows with each first miss: the third of 10 cards gives
  // 2/10, and after a miss there the fourth gives 3/11.
  UI::set_progress(_bar, double(_index) / _deck.size(), true);

  // _fly() leaves the card far to one side at opacity 0; the new card must not start from there.
  reset_pose(_card);
  QPointer<FlashCard> card = _card;
  Anim(_card,
       [card](double v) {
         if (auto* e = TransformEffect::ensure(card)) e->setScale(v);
       })
      .from(0.85)
      .to(1.0)
      .duration(0.25)
      .easing(QEasingCurve::OutBack)
      .on(Scheduler::of(this))
      .done([card] {
        if (card) TransformEffect::release(card);
      })
      .start();
}

// Turns the card in two halves: it narrows to nothing, _swap_face() changes the side while there
// is no width to see, then it widens again. _anim stays set until the second half ends, and only
// then do the answer buttons come on, if the back is showing.
void FlashcardsScreen::flip() {
  if (_anim || !_current() || !_card) return;
  _anim = true;
  Tts::stop();
  Audio::sfx("flip");
  reset_pose(_card);  // a card still growing in is shown at full size first
  QPointer<FlashCard> card = _card;
  QPointer<FlashcardsScreen> self = this;
  auto set_width = [card](double v) {
    if (auto* e = TransformEffect::ensure(card)) e->setScaleX(v);
  };
  Anim(_card, set_width)
      .from(1)
      .to(0)
      .duration(0.13)
      .easing(QEasingCurve::InQuad)
      .on(Scheduler::of(this))
      .done([self, card, set_width] {
        if (!self || !card) return;
        self->_swap_face();
        Anim(card, set_width)
            .from(0)
            .to(1)
            .duration(0.16)
            .easing(QEasingCurve::OutQuad)
            .on(Scheduler::of(self))
            .done([self, card] {
              if (!self) return;
              if (card) TransformEffect::release(card);
              self->_anim = false;
              self->_again_button->setEnabled(self->_back);
              self->_known_button->setEnabled(self->_back);
            })
            .start();
      })
      .start();
}

// Works in both directions. Towards the front the answer buttons go off at once; towards the back
// they wait for flip() to finish the turn.
void FlashcardsScreen::_swap_face() {
  _back = !_back;
  _front->setVisible(!_back);
  _back_page->setVisible(_back);
  _card->set_face(_back, _card_color);
  _card->setAccessibleName(Json::to_text(_deck.at(_index).value(_back ? "verso" : "recto")));
  _card->setAccessibleDescription(_back ? QStringLiteral("Carte mémoire, verso")
                                        : QStringLiteral("Carte mémoire, recto"));
  if (!_back) {
    _again_button->setEnabled(false);
    _known_button->setEnabled(false);
  }
}

// Records and counts a card only at its first answer in the review. A miss also appends a copy
// marked _again; answering that copy changes neither the counts nor the save, and missing it adds
// no other. So 10 cards with 3 first misses make 13 turns, however the repeats go.
void FlashcardsScreen::answer(bool known) {
  if (_anim || !_back || !_current()) return;
  // undo() relies on both being taken before anything below changes. _before holds the deck, the
  // place and the counts, and each answer replaces the one before, so only one step can be taken
  // back.
  _undo.take();
  _before = {_deck, _index, _known, _again};
  if (_undo_button) _undo_button->setEnabled(true);
  // A copy, so the _again mark goes on the card appended at the end and not on the one in place.
  QJsonObject c = _deck.at(_index);
  const bool repeat = Json::to_bool(c.value("_again"));
  if (!repeat) {
    Save::record_card(Json::to_text(c.value("id")), known);
    // Timed from when the card came up, so reading the front counts too: 4500 ms is recorded as
    // 4.5.
    Save::record_review_time((Clock::monotonic_ms() - _shown_ms) / 1000.0);  // the pace the exam plan counts on
    (known ? _known : _again) += 1;
    // Each answer reaches the disk within a second or so: a crash mid-review
    // loses at most the last one.
    if (app) app->save_soon();
  }
  if (known) {
    Audio::sfx("bon");
    if (_mascot) _mascot->set_mood("bravo", 1.0);
  } else {
    Audio::sfx("erreur_douce");
    if (_mascot) _mascot->set_mood("reflexion", 1.0);
    if (!repeat) {
      c.insert("_again", true);
      _deck.append(c);
    }
  }
  _known_label->setText(QString::number(_known));
  _again_label->setText(QString::number(_again));
  // The total may just have grown: a miss on the third of 10 cards shows "3 / 11" while the card
  // flies off.
  _counter->setText(QString("%1 / %2").arg(_index + 1).arg(_deck.size()));
  _again_button->setEnabled(false);
  _known_button->setEnabled(false);
  _fly(known);
}

// Sends the card off to the right when known, to the left when not, starting from where a drag
// left it. Let go at 200, a known card is at 200 + (900 - 200) * 0.5 = 550 when v is 0.5. _anim is
// cleared before _next(), so the next card can be used as soon as it shows.
void FlashcardsScreen::_fly(bool known) {
  _anim = true;
  const double dir = known ? 1 : -1;
  QPointF from_offset;
  double from_rot = 0;
  if (auto* e = TransformEffect::of(_card)) {
    from_offset = e->offset();
    from_rot = e->rotation();
  }
  QPointer<FlashCard> card = _card;
  QPointer<FlashcardsScreen> self = this;
  Anim(_card,
       [card, dir, from_offset, from_rot](double v) {
         auto* e = TransformEffect::ensure(card);
         if (!e) return;
         e->setOffset(QPointF(from_offset.x() + (dir * 900 - from_offset.x()) * v, 0));
         e->setRotation(from_rot + (dir * 0.35 - from_rot) * v);
         e->setOpacity(1 - v);
       })
      .from(0)
      .to(1)
      .duration(0.3)
      .easing(QEasingCurve::InQuad)
      .on(Scheduler::of(this))
      .done([self] {
        if (!self) return;
        self->_anim = false;
        self->_next();
      })
      .start();
}

// Returns false, with nothing changed, during an animation or when there is no answer to take
// back. Restoring the deck also drops the repeat a miss had appended. The card comes back front
// side up.
bool FlashcardsScreen::undo() {
  if (_anim || !_undo.available()) return false;
  _undo.restore();
  if (_ended) {
    // The last answer ended the review: the end panel goes and the review
    // comes back around the card it took back.
    _ended = false;
    keyboard_nav = false;
    UI::clear_layout(content);
    // _finish() let these widgets go, so they must exist again before _show_card(). The count
    // labels stayed in the top bar.
    _build_review();
    _scroll->show();  // at once, not at the layout's next pass: the card is sized and shown below
  }
  _deck = _before.deck;
  _index = _before.index;
  _known = _before.known;
  _again = _before.again;
  _known_label->setText(QString::number(_known));
  _again_label->setText(QString::number(_again));
  if (_undo_button) _undo_button->setEnabled(false);
  Audio::sfx("whoosh");
  _show_card();
  return true;
}

// The size is read after answer() may have appended a repeat: missing the last of 5 cards makes
// the deck 6 long, so index 5 is a card and not the end.
void FlashcardsScreen::_next() {
  ++_index;
  if (_index >= _deck.size())
    _finish();
  else
    _show_card();
}

// Only the back follows the pointer, as the front cannot be answered. The tilt grows with the
// distance: 200 px gives 0.1.
void FlashcardsScreen::_drag(int dx) {
  if (_anim || !_back || !_current()) return;
  if (auto* e = TransformEffect::ensure(_card)) {
    e->setScale(1);
    e->setOffset(QPointF(dx, 0));
    e->setRotation(dx / 2000.0);
  }
}

// Sorts a gesture by its distance. On the back, more than SWIPE_PX answers, right for known and
// left for missed. Less than TAP_PX turns the card, whichever face shows. Anything else, a long
// drag on the front included, brings the card back to its place.
void FlashcardsScreen::_release(int dx) {
  if (_anim || !_current()) return;
  if (_back && std::abs(dx) > SWIPE_PX) return answer(dx > 0);
  if (std::abs(dx) < TAP_PX) {
    reset_pose(_card);
    return flip();
  }
  auto* e = TransformEffect::of(_card);
  if (!e) return;
  // Both shrink by the same factor: a card let go at 40 with a tilt of 0.02 is at 10 and 0.005
  // when v is 0.75.
  const QPointF from_offset = e->offset();
  const double from_rot = e->rotation();
  QPointer<FlashCard> card = _card;
  Anim(_card,
       [card, from_offset, from_rot](double v) {
         if (auto* fx = TransformEffect::ensure(card)) {
           fx->setOffset(from_offset * (1 - v));
           fx->setRotation(from_rot * (1 - v));
         }
       })
      .from(0)
      .to(1)
      .duration(0.2)
      .easing(QEasingCurve::OutCubic)
      .on(Scheduler::of(this))
      .done([card] {
        if (card) TransformEffect::release(card);
      })
      .start();
}

void FlashcardsScreen::_read_aloud() {
  if (!_current()) return;
  const QJsonObject& c = _deck.at(_index);
  Tts::speak(Json::to_text(c.value(_back ? "verso" : "recto")));
}

// Returns true for a key it has taken. Repeats of a held key are left alone, so holding an arrow
// does not answer card after card.
bool FlashcardsScreen::handle_key(QKeyEvent* event) {
  if (modal_open() || event->isAutoRepeat()) return false;
  // Comes before the _current() test so that undo also works from the end panel.
  if (event->matches(QKeySequence::Undo)) {
    undo();
    return true;
  }
  if (!_current()) return false;
  if (UI::is_listen_key(event) && Tts::available()) {
    _read_aloud();
    return true;
  }
  if (is_turn_key(event) && !_back) {
    flip();
    return true;
  }
  // Taken on the front too, where answer() does nothing.
  if (event->key() == Qt::Key_Right || event->key() == Qt::Key_Left) {
    answer(event->key() == Qt::Key_Right);
    return true;
  }
  return false;
}

// True means the back action was used here, to close a dialog or to ask the question. With no
// answer given yet, or on the end panel, there is nothing to confirm and false leaves the action
// to the caller.
bool FlashcardsScreen::on_back() {
  if (close_modal()) return true;
  if (_ended || _known + _again == 0) return false;
  QPointer<FlashcardsScreen> self = this;
  // Never claim the cards are kept when the disk refuses them.
  const QString failure = Save::failure();
  const QString text = failure.isEmpty()
                           ? QStringLiteral("Arrêter la séance ? Les cartes déjà vues sont enregistrées.")
                           : QStringLiteral(
                                 "Arrêter la séance ? Les cartes déjà vues ne peuvent pas être enregistrées pour "
                                 "l'instant : %1.")
                                 .arg(failure);
  confirm(
      text, "Arrêter",
      [self] {
        if (self && self->app) self->app->back();
      },
      "Continuer");
  return true;
}

void FlashcardsScreen::detach() {
  Tts::stop();
  ScreenBase::detach();
}

// Ends the review, or stands in for it when the deck is empty. _place() and _place_mascot() test
// the pointers into content, so they must be null once it is cleared; undo() gets new ones from
// _build_review().
void FlashcardsScreen::_finish() {
  if (_ended) return;
  _ended = true;
  _anim = false;
  Tts::stop();
  keyboard_nav = true;
  UI::clear_layout(content);
  _card = nullptr;
  _scroll = nullptr;
  // "Annuler" stays: the last answer can still be taken back from the end panel.
  _again_button = _flip_button = _known_button = _listen = nullptr;
  _row_a = _row_b = nullptr;
  _bar = nullptr;
  _counter = nullptr;
  if (_mascot) {
    // Hidden at once, since deleteLater() waits for the event loop.
    _mascot->hide();
    _mascot->deleteLater();
  }
  // Badges are checked before the save, so that one won by this review can be written with it.
  Save::check_badges();
  Save::save();
  _end_panel();
  if (app) app->show_new_badges();
}

// Cards are not taken out of the deck during a review, so an empty deck here means there was none
// to begin with, and that picks the wording.
void FlashcardsScreen::_end_panel() {
  const bool empty = _deck.isEmpty();
  auto* panel = UI::panel(UI::CARD, 26, tint);
  panel->setObjectName("end_panel");
  // Between 320 and END_W: with 500 px between the frame's sides the panel is 500 wide, with 900
  // it is 620.
  panel->setFixedWidth(std::min(END_W, std::max(320, width() - 2 * frame_side())));
  auto* col = new QVBoxLayout(panel);
  col->setContentsMargins(0, 0, 0, 0);
  col->setSpacing(14);
  auto* mascot = new Mascot(nullptr, 120);
  mascot->setObjectName("end_mascot");
  mascot->set_body_color(tint);
  col->addWidget(mascot, 0, Qt::AlignHCenter);

  const qint64 gained = Save::xp() - _xp_start;
  auto* title = UI::para(empty ? "Rien à revoir aujourd'hui !" : "Séance terminée !", empty ? 30 : 32, UI::INK, true,
                         Qt::AlignHCenter);
  title->setObjectName("end_title");
  col->addWidget(title);
  auto* line = UI::para(empty ? "Toutes les cartes sont à jour. Elles reviendront d'elles-mêmes quand il sera temps "
                                "de les revoir."
                              : QString("%1 sues · %2 à revoir · +%3 XP").arg(_known).arg(_again).arg(gained),
                        empty ? 19 : 21, UI::DIM, false, Qt::AlignHCenter);
  line->setObjectName("end_line");
  col->addWidget(line);

  auto* buttons = UI::hbox(16);
  buttons->addStretch();
  QPointer<FlashcardsScreen> self = this;
  auto* back = UI::ghost_button(
      "Retour",
      [self] {
        if (self && self->app) self->app->back();
      },
      20, 160);
  back->setObjectName("end_back");
  buttons->addWidget(back);
  if (_mode == "chap") {
    const QString id = _chap_id;
    auto* quiz = UI::button(
        "Quiz du chapitre",
        [self, id] {
          if (self && self->app) self->app->replace("quiz", {{"mode", "chap"}, {"id", id}, {"niveau", 1}});
        },
        tint, 20, 200);
    quiz->setObjectName("end_quiz");
    buttons->addWidget(quiz);
  }
  buttons->addStretch();
  col->addSpacing(6);
  col->addLayout(buttons);

  content->addStretch(1);
  content->addWidget(panel, 0, Qt::AlignHCenter);
  content->addStretch(1);
  Fx::appear(panel);

  if (empty) {
    mascot->set_mood("bravo", 3.0);
    return;
  }
  // A tie still counts as a good review: 4 known and 4 missed give "bravo".
  mascot->set_mood(_known >= _again ? "bravo" : "content", 3.0);
  Audio::sfx("fin");
  // Needs at least one known card. The screen or its app may be gone when the delay is over, so
  // both are tested again.
  if (_known > 0) {
    Scheduler::of(this)->after(0.2, [self] {
      if (!self || !self->app) return;
      QWidget* overlay = self->app->overlay();
      Fx::confetti(overlay, QPointF(overlay->width() / 2.0, overlay->height() * 0.4), 60);
    });
  }
}

// Empties and refills both rows, so it can run at any change of width. _place() compares against
// _narrow to call it only when the choice changes.
void FlashcardsScreen::_arrange_buttons(bool narrow) {
  _narrow = narrow;
  for (UI::FlowLayout* row : {_row_a, _row_b})
    while (QLayoutItem* item = row->takeAt(0)) delete item;  // the buttons stay, only their places go
  // On a narrow window the card's turn and read-aloud controls get a row of their own.
  QList<QWidget*> first{_again_button, _flip_button, _known_button, _listen};
  QList<QWidget*> second;
  if (narrow) {
    first = {_again_button, _known_button};
    second = {_flip_button, _listen};
  }
  for (auto [row, widgets] : {std::pair{_row_a, first}, std::pair{_row_b, second}})
    for (QWidget* w : widgets) row->addWidget(w);
}

// The card's width must be set first, as the text wraps to it. Each face is measured through its
// own layout, because a hidden page counts for nothing in the card's. With the taller face at 180
// px, the margins of 22 + 22 and the 8 px edge make the least height 232.
void FlashcardsScreen::_fit_card() {
  if (!_card || !_card->layout()) return;
  // Tall enough for the taller face at the card's width; CARD_H when the
  // screen has the room, less (down to that) when it has not.
  const QMargins m = _card->layout()->contentsMargins();
  const int inner = _card->width() - m.left() - m.right();
  int need = 0;
  for (QWidget* face : {_front, _back_page})
    if (face && face->layout()) need = std::max(need, face->layout()->totalHeightForWidth(inner));
  need += m.top() + m.bottom() + CARD_EDGE;
  _card->set_heights(need, std::max(need, CARD_H));
}

void FlashcardsScreen::_place_mascot() {
  if (!_mascot || !_card) return;
  // Bottom left, in the room left of the card and the buttons, which the
  // review may scroll under it: smaller in a narrow room, hidden without one.
  int left = _card->mapTo(this, QPoint(0, 0)).x();
  for (QWidget* b : {_again_button, _flip_button, _known_button})
    if (b && b->isVisible()) left = std::min(left, b->mapTo(this, QPoint(0, 0)).x());
  // A left of 100 gives 100 - 14 - 10 = 76 px; a left of 67 gives 43, under MASCOT_MIN, so the
  // mascot hides.
  const int d = std::min(MASCOT_SIZE, left - MASCOT_X - MASCOT_GAP);
  if (d < MASCOT_MIN) {
    _mascot->hide();
    return;
  }
  if (_mascot->width() != d) _mascot->setFixedSize(d, d);
  // The lower edge stays 104 px above the screen's bottom, whatever the size.
  _mascot->move(MASCOT_X, height() - 104 - d);
  _mascot->show();
  _mascot->raise();
}

bool FlashcardsScreen::eventFilter(QObject* watched, QEvent* event) {
  // The card and the buttons moved (a new layout): the mascot finds its room again.
  if (event->type() == QEvent::Move || event->type() == QEvent::Resize) _place_mascot();
  return ScreenBase::eventFilter(watched, event);
}

// Fits the review to the screen's width. The mascot is placed first, from the present positions;
// if the card or a button then moves, eventFilter() places it again.
void FlashcardsScreen::_place() {
  _place_mascot();
  if (!_scroll) return;
  // Where the card is narrower than the screen allows, the review's scroll
  // bar (when a short screen needs it) keeps its own room beside it.
  const int bar = _scroll->verticalScrollBar()->sizeHint().width();
  int avail = width() - 2 * frame_side();
  if (avail < CARD_W + bar) avail -= bar;
  if (_card) {
    _card->setFixedWidth(std::min(CARD_W, std::max(280, avail)));
    _fit_card();
  }
  if (_again_button) {
    // In one row the buttons want 240 + 300 + 240 = 780, and with the listen button and three gaps
    // 780 + 56 + 54 = 890. Below that they take two rows.
    const bool narrow = avail < 780 + LISTEN_D + 3 * BUTTON_GAP;
    if (narrow != _narrow) _arrange_buttons(narrow);
    // Narrower still, the buttons share their row rather than overflow it.
    const int room = avail - (narrow ? BUTTON_GAP : LISTEN_D + 3 * BUTTON_GAP);
    // In two rows the answer buttons want 480 together: an avail of 378 leaves 360, so k is 0.75
    // and the minimums are 180, 180 and 225. In one row at least 780 is left, so k is 1. Under
    // half size they shrink no further.
    const double k = std::clamp(room / (narrow ? 480.0 : 780.0), 0.5, 1.0);
    _again_button->setMinimumWidth(int(240 * k));
    _known_button->setMinimumWidth(int(240 * k));
    _flip_button->setMinimumWidth(int(300 * k));
  }
}

void FlashcardsScreen::resizeEvent(QResizeEvent* event) {
  ScreenBase::resizeEvent(event);
  _place();
}
