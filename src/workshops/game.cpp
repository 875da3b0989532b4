/*
 * Shared behaviour of the workshop games: a score, feedback through sound, mascot and floating
 * text, answer buttons, and a pause that holds timed steps. Score, status and the end leave as
 * signals, while mascot moods and spoken text go through the shell pointer and are dropped when it
 * is null. An answer passes from answer_choice() to the good or bad feedback, and a good one goes
 * on to add_points(). The screen calls setup() before start(), and brackets its quit dialog with
 * suspend() and resume().
 */
#include "game.h"

#include <QSizePolicy>
#include <algorithm>

#include "kit/audio.h"
#include "kit/free_room.h"
#include "kit/fx.h"
#include "kit/fx_layers.h"
#include "kit/scheduler.h"
#include "kit/ui.h"
#include "questions/question.h"
#include "shell/base.h"

Game::Game(QWidget* parent) : QWidget(parent), _rng(Rng::from_random_source()) {}

Game::~Game() = default;

QString Game::result_text(int success, int total) const {
  return QStringLiteral("%1 / %2 réussis").arg(success).arg(total);
}

void Game::setup(const QJsonObject& config, const QColor& accent) {
  _cfg = config;
  _color = accent.isValid() ? accent : UI::ACCENT;
  _rng = Rng::from_random_source();
  // A fresh stopwatch, so a second setup() would count play time from zero again.
  _play = Stopwatch();
  _play.start();
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void Game::add_points(int n, QPointF at) {
  // The total stops at zero, yet the floating text shows the whole change: with 3 points, -5
  // leaves 0 and displays "-5".
  _score = std::max(0, _score + n);
  emit score_changed(_score);
  // A negative x asks for no floating text; the score has still changed and been signalled.
  if (n != 0 && at.x() >= 0) {
    const QString text = n > 0 ? QStringLiteral("+%1").arg(n) : QString::number(n);
    // Kept far enough inside the game that the text is never cut at an edge,
    // and moved off any text it would hide on its way up (the digit a
    // question is about).
    if (width() > 120) at.setX(std::clamp(at.x(), 60.0, width() - 60.0));
    at = _free_spot_for_points(at);
    Fx::float_text(this, text, at, n > 0 ? UI::GOOD : UI::BAD, 26);
  }
}

QPointF Game::_free_spot_for_points(QPointF at) const {
  // The gain's box from where it appears to where it has risen (it stays
  // still with reduced motion).
  const double rise = UI::reduced_motion() ? 0.0 : FloatText::RISE;
  const QSizeF box(100, 40 + rise);
  QList<QPointF> centres;
  QList<QRect> spots;
  for (int ring = 0; ring <= 3; ++ring)
    for (int dy : {0, -1, 1})
      for (int dx : {0, -1, 1}) {
        // Ring 0 gives only the wanted point and rings 1 to 3 their eight neighbours each, so 1 +
        // 3 * 8 = 25 candidates, with the wanted point first.
        if (ring == 0 && (dx || dy)) continue;
        if (ring > 0 && !dx && !dy) continue;
        QPointF c = at + QPointF(dx * 120.0 * ring, dy * 50.0 * ring);
        if (width() > 120) c.setX(std::clamp(c.x(), 60.0, width() - 60.0));
        // The inner max keeps the upper bound from falling below the lower one in a very short
        // game, which std::clamp does not allow.
        c.setY(std::clamp(c.y(), 30.0 + rise, std::max(30.0 + rise, height() - 30.0)));
        centres << c;
        // The bottom edge lies 20 below the centre and the top 20 plus the rise above it: without
        // rise, y = 200 covers 180 to 220. Spots and centres share their order, so one index
        // serves both.
        spots << QRectF(c.x() - box.width() / 2, c.y() + 20 - box.height(), box.width(), box.height()).toAlignedRect();
      }
  const int best = UI::least_covering(spots, UI::readable_rects(window(), this));
  return best >= 0 ? centres.at(best) : at;
}

void Game::status(const QString& text) { emit status_changed(text); }

void Game::good_feedback(QPointF at, int pts) {
  Audio::sfx("bon");
  add_points(pts, at);
  if (shell) shell->mascot_mood("bravo");
}

void Game::bad_feedback(QWidget* widget) {
  Audio::sfx("faux");
  if (widget) Fx::shake(widget, 8);
  if (shell) shell->mascot_mood("oups");
}

void Game::say(const QString& text, double seconds) {
  if (shell) shell->mascot_say(text, seconds);
}

void Game::tell(const QString& text) {
  if (shell) shell->announce(text);
}

void Game::end_game(int success, int total) {
  // Only the first end counts, so a late timer or answer cannot report a second result.
  if (_over) return;
  _over = true;
  emit game_over(success, total);
}

UI::KeyButton* Game::choice_button(const QString& text, std::function<void()> action, const QColor& color, double size,
                                   int min_w) {
  UI::KeyButton* b = UI::button(text, std::move(action), color, size, min_w);
  if (color == UI::WHITE) {
    UI::ButtonLooks looks = b->looks();
    looks.text = UI::INK;
    looks.text_disabled = UI::with_alpha(UI::INK, 0.55);
    const QColor hover = UI::darkened(_color, 0.2);
    looks.text_hover = UI::touch() ? UI::INK : hover;
    looks.text_pressed = hover;
    b->set_looks(looks);
  }
  return b;
}

void Game::flash_button(UI::KeyButton* button, bool ok) {
  if (!button) return;
  UI::ButtonLooks looks = UI::button_looks(ok ? UI::GOOD : UI::BAD);
  // answer_choice() disables the buttons before it colors them, so the disabled look must carry
  // the verdict too.
  looks.disabled = looks.normal;
  looks.text_disabled = looks.text;
  button->set_looks(looks);
  button->setProperty("state", ok ? QStringLiteral("good") : QStringLiteral("bad"));  // said after its name
}

OptionButton* Game::wrapped_choice(const QString& text, double size) {
  OptionButton* b = Question::option_button(QString(), text, UI::WHITE, size);
  UI::ButtonLooks looks = UI::button_looks(UI::WHITE);
  looks.text = looks.text_disabled = UI::INK;
  b->set_looks(looks);
  b->text_label()->setFont(UI::font_px(size, true));
  b->text_label()->setAlignment(Qt::AlignCenter);
  b->text_label()->set_color(UI::INK);
  return b;
}

bool Game::answer_choice(OptionButton* pressed, OptionButton* right, const QList<OptionButton*>& choices, int points,
                         bool show_right) {
  // Disabled before any feedback, so one question cannot be answered twice.
  for (OptionButton* b : choices) b->setEnabled(false);
  // Compares the buttons themselves, not their texts. A null right makes every answer wrong, but
  // pressed must be a real button inside this game.
  const bool ok = pressed == right;
  auto flash = [this](OptionButton* b, bool good) {
    flash_button(b, good);
    // The wrapped text is a label with its own color, so it is updated after the new looks are
    // set.
    b->text_label()->set_color(b->looks().text);
  };
  flash(pressed, ok);
  if (ok) {
    good_feedback(pressed->mapTo(this, QPoint(pressed->width() / 2, 0)), points);
  } else {
    bad_feedback(pressed);
    if (show_right && right) flash(right, true);
  }
  return ok;
}

UI::KeyButton* Game::area_key(QWidget* parent, const QString& tip) {
  auto* key = new UI::KeyButton(QString(), parent);
  UI::ButtonLooks looks;
  for (UI::BoxStyle* s : {&looks.normal, &looks.hover, &looks.pressed, &looks.disabled}) s->bg = UI::TRANSPARENT;
  key->set_looks(looks);
  // The mouse reaches whatever lies under the key, so the game's own pointer handling still works
  // there.
  key->setAttribute(Qt::WA_TransparentForMouseEvents);
  key->setToolTip(tip);
  return key;
}

bool Game::ring_owns_key(QKeyEvent* event) const {
  // Climbs to the nearest enclosing screen, since the game sits inside a scroll area; outside any
  // screen the answer is false.
  for (QWidget* w = parentWidget(); w; w = w->parentWidget())
    if (auto* screen = qobject_cast<ScreenBase*>(w)) return screen->ring_owns_key(event);
  return false;
}

Scheduler* Game::scheduler() { return Scheduler::of(this); }

int Game::after(double seconds, std::function<void()> fn) { return scheduler()->after(seconds, std::move(fn)); }

void Game::suspend() {
  if (_suspended) return;
  _suspended = true;
  _play.stop();
  // Every scheduler below the game: its own, its animations' and the effects
  // of its children. Those someone else paused stay theirs to resume.
  for (Scheduler* s : findChildren<Scheduler*>()) {
    if (s->paused()) continue;
    s->pause();
    _paused_by_us.push_back(s);
  }
}

void Game::resume() {
  // Harmless when not suspended, which lets the screen call it at every game end without checking.
  if (!_suspended) return;
  _suspended = false;
  _play.start();
  // A scheduler destroyed during the pause has become null here and is skipped.
  for (const QPointer<Scheduler>& s : _paused_by_us)
    if (s) s->resume();
  _paused_by_us.clear();
}
