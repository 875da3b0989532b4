/*
 * Builds the quiz's top bar and the combo chip inside it, and only shows what it is told: it keeps
 * no score, time or lives of its own. The constructor lays the controls in one row, leaving out
 * those the options do not ask for, and the setters then change the text, color or progress.
 * Clicks go out again as signals. A narrow screen moves the title block to a second line, which
 * relies on its place in the row. The chip paints itself, so its fade is a plain opacity driven by
 * an animation in the bar.
 */
#include "hud.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "kit/fx.h"
#include "kit/icons.h"
#include "kit/ui_factory.h"
#include "kit/ui_fonts.h"

namespace {
const QColor COMBO_BG(0xff, 0xf3, 0xe0);

// The clock and the score share this card, 8 px lower than the bar (50 of 58). It is made without
// a parent; the row's layout adopts it.
UI::Panel* stat_panel() {
  auto* panel = new UI::Panel(UI::flat(UI::CARD, 18, 0, UI::LINE, 8));
  panel->setFixedHeight(Hud::HEIGHT - 8);
  return panel;
}
}  // namespace

ComboChip::ComboChip(QWidget* parent) : QWidget(parent) {
  setObjectName("combo");
  setToolTip("Bonnes réponses d'affilée");
  setFixedHeight(Hud::HEIGHT - 8);
  setAttribute(Qt::WA_TranslucentBackground);
}

void ComboChip::set_value(int combo) {
  _combo = combo;
  // The width depends on the number, so the layout has to ask for sizeHint again; a repaint alone
  // would keep the old width.
  updateGeometry();
  update();
}

void ComboChip::set_opacity(double o) {
  _opacity = std::clamp(o, 0.0, 1.0);
  update();
}

// Measures at least "10", so the chip keeps one width from 2 to 10 and the row does not shift as
// the streak grows. The total is 62 px plus the digits: margins of 14 and 16, the 26 px flame and
// a 6 px gap.
QSize ComboChip::sizeHint() const {
  const QFontMetrics fm(UI::font_px(UI::fs(22), true));
  const int digits = fm.horizontalAdvance(QString::number(std::max(_combo, 10)));
  return {14 + 26 + 6 + digits + 16, Hud::HEIGHT - 8};
}

void ComboChip::paintEvent(QPaintEvent*) {
  // At zero opacity nothing is painted, but the widget is not hidden: it keeps its room in the row
  // and its neighbours stay put when it fades in.
  if (_opacity <= 0.001) return;
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setOpacity(_opacity);
  // One pixel inside the widget, so that the smoothed edge of the pill is not cut off.
  const QRectF r = QRectF(rect()).adjusted(1, 1, -1, -1);
  p.setPen(Qt::NoPen);
  p.setBrush(COMBO_BG);
  p.drawRoundedRect(r, r.height() / 2, r.height() / 2);
  const QRectF icon(14, (height() - 26) / 2.0, 26, 26);
  Icons::paint(p, "flame", icon, UI::WARN);
  p.setPen(UI::darkened(UI::WARN, 0.2));
  p.setFont(UI::font_px(UI::fs(22), true));
  p.drawText(QRectF(icon.right() + 6, 0, width() - icon.right() - 12, height()), Qt::AlignVCenter | Qt::AlignLeft,
             QString::number(_combo));
}

// Controls stand from left to right in the order they are added. The title block must stay second,
// right after the close key, because set_narrow puts it back at index 1.
Hud::Hud(const Options& o, QWidget* parent) : QWidget(parent) {
  setObjectName("Hud");
  setFixedHeight(HEIGHT);
  _outer = new QVBoxLayout(this);
  _outer->setContentsMargins(0, 0, 0, 0);
  _outer->setSpacing(8);
  auto* row = new QHBoxLayout;
  row->setSpacing(14);
  _row = row;
  _outer->addLayout(row);

  _close = UI::icon_button(
      "close", [this] { emit close_requested(); }, UI::WHITE, 52);
  _close->setObjectName("quit");
  _close->setToolTip("Quitter la partie");
  row->addWidget(_close, 0, Qt::AlignVCenter);

  _centre = new QWidget;
  _centre->setObjectName("hud_centre");
  _centre->setFixedHeight(HEIGHT);
  auto* centre = new QVBoxLayout(_centre);
  centre->setContentsMargins(0, 0, 0, 0);
  centre->setSpacing(6);
  auto* line = new QHBoxLayout;
  line->setSpacing(12);
  _title = UI::label("", 18, UI::INK, true);
  _title->setObjectName("quiz_title");
  _title->set_elide(true);
  _counter = UI::label("", 16, UI::DIM);
  _counter->setObjectName("counter");
  line->addWidget(_title, 1);
  line->addWidget(_counter, 0);
  centre->addStretch();
  centre->addLayout(line);
  _bar = UI::progress_bar(0, o.tint, 14);
  _bar->setObjectName("quiz_progress");
  centre->addWidget(_bar);
  centre->addStretch();
  row->addWidget(_centre, 1);
  // Stands in for the title block on a narrow screen: it takes the same stretch, so the controls
  // after it stay at the right end.
  _spacer = UI::spacer();
  _spacer->hide();
  row->addWidget(_spacer, 1);

  // Without hearts the row stays null and the list empty, and set_lives then changes nothing.
  if (o.hearts) {
    _hearts_row = new QWidget;
    _hearts_row->setObjectName("hearts");
    auto* hearts = new QHBoxLayout(_hearts_row);
    hearts->setContentsMargins(0, 0, 0, 0);
    hearts->setSpacing(4);
    for (int i = 0; i < LIVES; ++i) {
      Icon* heart = UI::icon("heart", UI::BAD, 30);
      _hearts.append(heart);
      hearts->addWidget(heart);
    }
    row->addWidget(_hearts_row, 0, Qt::AlignVCenter);
  }
  // Without a clock _clock stays null, which set_clock checks, so callers need not know whether
  // the mode is timed.
  if (o.clock) {
    auto* panel = stat_panel();
    panel->setObjectName("clock_panel");
    auto* r = new QHBoxLayout(panel);
    r->setContentsMargins(12, 0, 14, 0);
    r->setSpacing(6);
    r->addWidget(UI::icon("clock", UI::INK, 26));
    _clock = UI::label("", 22, UI::INK, true, Qt::AlignCenter);
    _clock->setObjectName("clock");
    // Room for the widest time at the reading font and text size in use, so
    // that the largest text never cuts it.
    _clock->setMinimumWidth(std::max(64, QFontMetrics(_clock->font()).horizontalAdvance(QStringLiteral("00:00")) + 4));
    r->addWidget(_clock);
    row->addWidget(panel, 0, Qt::AlignVCenter);
  }
  _combo = new ComboChip;
  row->addWidget(_combo, 0, Qt::AlignVCenter);
  if (o.speech) {
    _listen = UI::icon_button(
        "sound", [this] { emit listen_requested(); }, UI::WHITE, 52);
    _listen->setObjectName("Ecouter");
    _listen->setToolTip("Écouter la question (L)");
    row->addWidget(_listen, 0, Qt::AlignVCenter);
  }
  _score_panel = stat_panel();
  _score_panel->setObjectName("score_panel");
  auto* s = new QHBoxLayout(_score_panel);
  s->setContentsMargins(12, 0, 14, 0);
  s->setSpacing(6);
  s->addWidget(UI::icon("star", UI::GOLD, 26));
  _score = UI::label("0", 22, UI::INK, true, Qt::AlignCenter);
  _score->setObjectName("score");
  _score->setMinimumWidth(60);
  s->addWidget(_score);
  row->addWidget(_score_panel, 0, Qt::AlignVCenter);
}

// Moves the same title block between the two layouts, so its text and progress survive the change.
// Asking for the current state again returns at once, which makes it cheap to call on each resize.
void Hud::set_narrow(bool narrow) {
  if (narrow == _narrow) return;
  _narrow = narrow;
  // On a narrow screen the title, counter and bar get a line of their own
  // under the controls, so the title is never cut down to nothing.
  if (narrow) {
    _row->removeWidget(_centre);
    _outer->addWidget(_centre);
    _spacer->show();
    // Two lines and the gap between them: 2 × 58 + 8 = 124 px.
    setFixedHeight(2 * HEIGHT + _outer->spacing());
  } else {
    _outer->removeWidget(_centre);
    // Back between the close key and the spacer, with its stretch; the spacer is hidden next, or
    // the two would share the free width.
    _row->insertWidget(1, _centre, 1);
    _spacer->hide();
    setFixedHeight(HEIGHT);
  }
}

void Hud::set_title(const QString& text) {
  _title->setText(text);
  _title->setToolTip(text);
}

void Hud::set_counter(const QString& text) { _counter->setText(text); }

void Hud::set_progress(double ratio, bool animate) { _bar->set_progress(ratio, animate); }

void Hud::set_lives(int lives, bool shake) {
  // The first hearts stay lit: with 2 lives left, the hearts at 0 and 1 are red and the one at 2
  // is faded.
  for (int i = 0; i < _hearts.size(); ++i) _hearts[i]->set_color(i < lives ? UI::BAD : UI::with_alpha(UI::INK, 0.15));
  if (shake && _hearts_row) Fx::shake(_hearts_row, 6);
}

void Hud::set_clock(const QString& text, bool urgent) {
  if (!_clock) return;
  _clock->setText(text);
  _clock->set_color(urgent ? UI::BAD : UI::INK);
}

void Hud::set_score(int score, bool pop) {
  _score->setText(QString::number(score));
  if (pop) Fx::pop(_score_panel, 1.1);
}

// A streak below 2 is not passed to the chip, so the old number stays on it while it fades out.
void Hud::set_combo(int combo, bool animate) {
  const bool shown = combo >= 2;
  if (shown) _combo->set_value(combo);
  const double target = shown ? 1.0 : 0.0;
  // A fade still running would go on writing its own opacity over the value set below.
  _combo_fade.stop();
  if (!animate) {
    _combo->set_opacity(target);
    return;
  }
  // From 3 to 4 in a row the chip is already opaque: no fade is started, only the pop below.
  if (_combo->opacity() != target) {
    QPointer<ComboChip> chip = _combo;
    _combo_fade = Anim(_combo,
                       [chip](double v) {
                         if (chip) chip->set_opacity(v);
                       })
                      .from(_combo->opacity())
                      .to(target)
                      .duration(0.2)
                      .start();
  }
  if (shown) Fx::pop(_combo, 1.2);
}
