#include "feedback.h"

#include "kit/accessibility.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "kit/fx.h"
#include "kit/icons.h"
#include "kit/ui_factory.h"

namespace {
UI::BoxStyle panel_style(const QColor& color) {
  UI::BoxStyle s = UI::flat(UI::blended(UI::WHITE, color, 0.10), 24, 0, color, 20);
  s.border = QMarginsF(0, 6, 0, 0);
  s.content = QMargins(28, 16 + 6, 28, 18);
  return s;
}
}  // namespace

FeedbackPanel::FeedbackPanel(QWidget* screen) : UI::Panel(panel_style(UI::GOOD), screen) {
  setObjectName("feedback");
  UI::make_live(this);  // a screen reader reads the verdict without the student moving
  // The panel's own contents margins are the style's inner margins.
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(20);
  hide();
}

int FeedbackPanel::_target_y() const {
  QWidget* screen = parentWidget();
  return screen ? screen->height() - height() - ABOVE_BOTTOM : 0;
}

void FeedbackPanel::place() {
  QWidget* screen = parentWidget();
  if (!screen) return;
  int w = std::max(320, screen->width() - LESS_WIDTH);
  // The explanation is at least the screen's width less 616 px wide: the
  // room left by the badge and 200 px buttons. Buttons wider than that (a
  // large text size) take their room from the explanation, not the reverse.
  const int buttons_w = std::max({200, _next ? _next->sizeHint().width() : 0, _peek ? _peek->sizeHint().width() : 0});
  if (_text) _text->setMinimumWidth(std::max(200, screen->width() - 616 - (buttons_w - 200)));
  _side = SIDE;
  _stacked = false;
  if (auto* body = _body ? qobject_cast<QBoxLayout*>(_body->layout()) : nullptr) {
    body->setDirection(QBoxLayout::LeftToRight);
    // The badge, the text and the button side by side need more room than a
    // narrow screen (a small tablet held upright) leaves: the button would be
    // cut off and cover the text. The panel then spans the screen and its
    // button goes under the text.
    // The explanation keeps a readable column (about 34 characters) or the
    // buttons go under it.
    const int text_room = w - 56 - 84 - 20 - buttons_w;
    if (minimumSizeHint().width() > std::min(w, screen->width() - SIDE) || text_room < 380) {
      body->setDirection(QBoxLayout::TopToBottom);
      _stacked = true;
      _side = NARROW_SIDE;
      w = std::max(0, screen->width() - 2 * NARROW_SIDE);
    }
  }
  const int h = layout()->hasHeightForWidth() ? layout()->totalHeightForWidth(w) : sizeHint().height();
  resize(w, std::max(h, minimumSizeHint().height()));
  if (_up && !_slide.running())
    move(_side, _target_y());
  else if (!_up)
    move(_side, screen->height() + 10);
  else
    move(_side, y());
}

void FeedbackPanel::present(const Content& c, std::function<void()> placed) {
  const QColor color = c.ok ? UI::GOOD : UI::BAD;
  set_style(panel_style(color));
  auto* row = static_cast<QHBoxLayout*>(layout());
  if (_body) {
    // The previous content goes once the current event is done (its button
    // may be the one that was just pressed).
    _body->hide();
    row->removeWidget(_body);
    _body->deleteLater();
  }
  _body = new QWidget;
  auto* body = new QHBoxLayout(_body);
  body->setContentsMargins(0, 0, 0, 0);
  body->setSpacing(20);
  row->addWidget(_body);
  _body->show();

  auto* badge = new UI::Panel(UI::flat(color, 32));
  badge->setFixedSize(64, 64);
  auto* badge_box = new QHBoxLayout(badge);
  badge_box->setContentsMargins(12, 12, 12, 12);
  badge_box->addWidget(UI::icon(c.ok ? "check" : "cross", UI::text_on(color), 40), 0, Qt::AlignCenter);
  body->addWidget(badge, 0, Qt::AlignVCenter);

  auto* texts = new QVBoxLayout;
  texts->setSpacing(4);
  _title = UI::label(c.title, 24, UI::darkened(color, 0.2), true);
  _title->setObjectName("feedback_title");
  texts->addWidget(_title);
  _text = UI::para(c.explanation, 18, UI::INK);
  _text->setObjectName("feedback_text");
  texts->addWidget(_text);
  if (!c.source.isEmpty()) {
    auto* source = UI::chip("Source : " + c.source, UI::with_alpha(UI::INK, 0.08), 13, false);
    source->setObjectName("feedback_source");
    texts->addWidget(source, 0, Qt::AlignLeft);
  }
  body->addLayout(texts, 1);

  auto* buttons = new QVBoxLayout;
  buttons->setSpacing(10);
  buttons->addStretch();
  QPointer<FeedbackPanel> self = this;
  _next = UI::button(
      c.last ? "Voir le résultat" : "Continuer",
      [self] {
        if (self) emit self->next_requested();
      },
      UI::darkened(color, 0.05), 21, 200);
  _next->setObjectName("feedback_next");
  buttons->addWidget(_next, 0, Qt::AlignHCenter);
  _peek = nullptr;
  if (c.peek) {
    _peek = UI::ghost_button(
        "Revoir dans la fiche",
        [self] {
          if (self) emit self->peek_requested();
        },
        16, 200);
    _peek->setObjectName("feedback_peek");
    _peek->setMinimumSize(200, 44);  // wider when its text needs it
    _peek->setMaximumHeight(std::max(44, _peek->sizeHint().height()));
    buttons->addWidget(_peek, 0, Qt::AlignHCenter);
  }
  buttons->addStretch();
  body->addLayout(buttons);

  QStringList said{c.title, c.explanation};
  if (!c.source.isEmpty()) said << "Source : " + c.source;
  said.removeAll(QString());
  UI::announce(this, said.join(QStringLiteral(" ")));

  _shown = true;
  _up = false;
  _slide.stop();
  const int generation = ++_generation;
  show();
  raise();
  place();
  // One frame later the height is known: slide up from under the bottom edge.
  Fx::next_frame(
      this,
      [self, generation, placed] {
        // Not on screen any more (the quiz was left): nothing to place.
        if (!self || !self->_shown || self->_generation != generation || !self->isVisible()) return;
        self->place();
        self->_up = true;
        const int from = self->y(), to = self->_target_y();
        self->_slide = Anim(self,
                            [self](double v) {
                              if (self) self->move(self->_side, int(std::lround(v)));
                            })
                           .from(from)
                           .to(to)
                           .duration(0.3)
                           .easing(QEasingCurve::OutBack)
                           .done([self, generation, placed] {
                             if (!self || self->_generation != generation) return;
                             self->move(self->_side, self->_target_y());
                           })
                           .start();
        if (placed) placed();
      },
      "feedback_slide");
}

void FeedbackPanel::dismiss() {
  ++_generation;
  _shown = false;
  _up = false;
  _slide.stop();
  hide();
}
