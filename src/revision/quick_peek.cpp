/*
 * Shows one section of a course sheet in a card laid over a parent widget. show_for() finds the
 * section, creates the veil and lets _build() fill and show it; install() registers a function
 * that does this for a screen and connects the button opening the full sheet. Closing starts
 * either in dismiss() or with the owner hiding the overlay, which hideEvent() notices. Both paths
 * share _closed, which keeps closed() to a single emission.
 */
#include "quick_peek.h"

#include <QHBoxLayout>
#include <QJsonArray>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>

#include "content/data.h"
#include "content/matching.h"
#include "core/json.h"
#include "fiche_blocks.h"
#include "kit/audio.h"
#include "kit/fx.h"
#include "kit/icons.h"
#include "kit/ui.h"
#include "kit/ui_factory.h"
#include "shell/base.h"

namespace {
constexpr int CARD_W = 900;
constexpr int SCROLL_MIN_H = 420;
}  // namespace

QuickPeek* QuickPeek::show_for(QWidget* parent, const QJsonObject& question, bool with_open) {
  if (!parent) return nullptr;
  // The index counts within the sheet of the chapter that the question names under "chap", the
  // same chapter handed to the constructor below. A negative one ends the call before any overlay
  // exists, so there is nothing to remove.
  const int section = Data::best_section(question);
  if (section < 0) return nullptr;
  auto* peek = new QuickPeek(parent, Json::to_text(question.value("chap")), section);
  peek->_build(with_open);
  return peek;
}

void QuickPeek::install() {
  ScreenBase::set_peek_opener([](ScreenBase* screen, const QVariantMap& question, bool with_open) -> QWidget* {
    QuickPeek* peek = show_for(screen, QJsonObject::fromVariantMap(question), with_open);
    // The screen is also the context object of the connection: if it is destroyed the connection
    // goes with it, so the lambda never runs with a dangling pointer.
    if (peek && with_open)
      QObject::connect(peek, &QuickPeek::open_full, screen, [screen](const QString& id, int section) {
        screen->go("fiche", {{"id", id}, {"section", section}});
      });
    return peek;
  });
}

QuickPeek::QuickPeek(QWidget* parent, const QString& chap_id, int section)
    : UI::Veil(parent), _chap_id(chap_id), _section(section) {
  setObjectName("quick_peek");
}

void QuickPeek::_build(bool with_open) {
  const QJsonObject chapter = Data::chapter(_chap_id);
  const QColor color = UI::color_of(Data::chapter_color(_chap_id));
  const QJsonObject section = chapter.value("fiche").toArray().at(_section).toObject();

  auto* centre = new QVBoxLayout(this);
  centre->setContentsMargins(20, 20, 20, 20);
  centre->setAlignment(Qt::AlignCenter);
  UI::BoxStyle style = UI::flat(UI::BG, 24, 3, color, 16);
  style.content = QMargins(22, 18, 22, 18);
  auto* card = new UI::Panel(style);
  card->setObjectName("peek_card");
  _card = card;
  centre->addWidget(card, 0, Qt::AlignCenter);
  auto* column = new QVBoxLayout(card);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(14);

  auto* head = UI::hbox(12);
  head->addWidget(UI::icon("book", color, 34), 0, Qt::AlignVCenter);
  auto* title =
      UI::label(QStringLiteral("Dans la fiche : ") + Json::to_text(chapter.value("titre")), 21, UI::INK, true);
  title->setObjectName("peek_title");
  title->set_elide(true);
  head->addWidget(title, 1);
  auto* close = UI::icon_button(
      "close", [this] { dismiss(); }, UI::WHITE, 48);
  close->setObjectName("peek_close");
  close->setToolTip(QStringLiteral("Fermer"));
  head->addWidget(close, 0, Qt::AlignVCenter);
  column->addLayout(head);

  auto* inner = new QWidget;
  inner->setObjectName("peek_inner");
  _scroll = UI::transparent_scroll(inner, "peek_scroll");
  auto* inner_column = new QVBoxLayout(inner);
  inner_column->setContentsMargins(4, 4, 14, 14);  // room for the block's shadow
  inner_column->addWidget(FicheBlock::build(section, color, false));
  inner_column->addStretch();
  column->addWidget(_scroll, 1);

  auto* buttons = UI::hbox(14);
  buttons->addStretch();
  auto* shut = UI::ghost_button(
      QStringLiteral("Fermer"), [this] { dismiss(); }, 19, 150);
  shut->setObjectName("peek_fermer");
  buttons->addWidget(shut);
  if (with_open) {
    auto* open = UI::button(
        QStringLiteral("Ouvrir toute la fiche"), [this] { emit open_full(_chap_id, _section); }, color, 19);
    open->setObjectName("peek_open");
    buttons->addWidget(open);
  }
  column->addLayout(buttons);

  // The card and the scroll area must both exist by now, as _fit() sizes them, and sizing before
  // show() spares a first display at the wrong size.
  _fit();
  show();
  raise();
  Fx::fade_in(card, 0.2);
  Audio::sfx("flip");
}

// The card keeps within the parent, with its scroll area at least 420 high
// when there is room for it.
void QuickPeek::_fit() {
  // The card is null until _build() makes it, and a resize may come earlier. The 40 px are the
  // layout's margins, 20 on each side. For a 1000 x 700 parent the room is 960 x 660: the card is
  // 900 wide and at most 660 high, and the scroll area's minimum is 420. At 600 x 400 these become
  // 560, 360 and 160.
  if (!_card || !parentWidget()) return;
  const QSize room = parentWidget()->size() - QSize(40, 40);
  _card->setFixedWidth(std::clamp(room.width(), 200, CARD_W));
  _card->setMaximumHeight(std::max(200, room.height()));
  if (_scroll) _scroll->setMinimumHeight(std::clamp(room.height() - 200, 120, SCROLL_MIN_H));
}

void QuickPeek::dismiss() {
  if (_closed) return;
  // Set before the signal, so a slot that calls dismiss() again, or the hide event that follows,
  // does not emit closed() a second time.
  _closed = true;
  setProperty("_removing", true);
  emit closed();
  auto* screen = qobject_cast<ScreenBase*>(parentWidget());
  // A screen that still holds this overlay as its peek is asked to close it. Otherwise the overlay
  // removes itself, with deleteLater() because this may be running inside a click on one of its
  // own buttons.
  if (screen && screen->peek() == this) {
    screen->close_peek();
  } else {
    hide();
    deleteLater();
  }
}

// A hide without the "_removing" property, as when the parent itself is hidden, is not a closing
// and emits nothing.
void QuickPeek::hideEvent(QHideEvent* event) {
  // The screen closed the peek itself (on a back request): say so once.
  if (!_closed && property("_removing").toBool()) {
    _closed = true;
    emit closed();
  }
  QWidget::hideEvent(event);
}

void QuickPeek::mousePressEvent(QMouseEvent* event) {
  // Accepting every press keeps it from reaching the screen below. Presses on the card that no
  // child takes also arrive here, hence the geometry test.
  event->accept();
  if (event->button() == Qt::LeftButton && _card && !_card->geometry().contains(event->position().toPoint())) dismiss();
}
