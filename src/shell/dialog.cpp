// Confirmation dialogs of the screen base: one veil at a time over the
// screen, taking the pointer, with a card of text and two buttons.
#include <QEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "base.h"
#include "kit/fx.h"
#include "kit/ui.h"
#include "kit/ui_factory.h"
#include "kit/veil.h"

namespace {
// The card is 520 px wide at least, and never wider than the window less a
// margin: on a narrow window it takes the window's width instead.
constexpr int CARD_MIN_W = 520;
constexpr int CARD_SIDE = 44;
constexpr int CARD_NARROW_SIDE = 12;

void fit_card(QWidget* card, int screen_width) {
  const int least = std::min(CARD_MIN_W, std::max(0, screen_width - 2 * CARD_NARROW_SIDE));
  card->setMinimumWidth(least);
  card->setMaximumWidth(std::max(least, screen_width - 2 * CARD_SIDE));
}

// The dialog's veil, the darkest: its card refits when the screen resizes.
class Veil : public UI::Veil {
 public:
  explicit Veil(QWidget* screen) : UI::Veil(screen, UI::Veil::DIALOG) { setObjectName("veil"); }
  void set_card(QWidget* card) {
    _card = card;
    fit_card(card, width());
  }

 protected:
  void parent_resized() override {
    if (_card) fit_card(_card, width());
  }

 private:
  QPointer<QWidget> _card;
};

// Keys of a multi-line box inside a dialog: Tab leaves it and moves the ring,
// Escape closes the dialog, Enter in an editable box confirms.
class DialogBoxKeys : public QObject {
 public:
  DialogBoxKeys(ScreenBase* screen, QPlainTextEdit* box) : QObject(box), _screen(screen), _box(box) {}

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() != QEvent::KeyPress || !_screen) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    switch (key->key()) {
      case Qt::Key_Tab:
      case Qt::Key_Backtab:
      case Qt::Key_Escape:
        _box->clearFocus();
        if (key->key() == Qt::Key_Escape)
          _screen->close_modal();
        else
          _screen->frame_key(key);
        return true;
      case Qt::Key_Return:
      case Qt::Key_Enter:
        if (_box->isReadOnly() || (key->modifiers() & Qt::ShiftModifier)) return false;
        if (QWidget* veil = _screen->modal()) {
          const auto buttons = veil->findChildren<QAbstractButton*>();
          if (!buttons.isEmpty()) buttons.last()->click();
        }
        return true;
      default:
        return false;
    }
  }

 private:
  QPointer<ScreenBase> _screen;
  QPlainTextEdit* _box;
};
}  // namespace

QWidget* ScreenBase::confirm(const QString& text, const QString& yes_text, std::function<void()> on_yes,
                             const QString& no_text, const QColor& color) {
  if (modal_open()) return _veil;
  auto* veil = new Veil(this);
  _veil = veil;
  auto* centre = new QVBoxLayout(veil);
  centre->setAlignment(Qt::AlignCenter);

  auto* card = UI::panel();
  card->setObjectName("dialog");
  card->setAccessibleName(text);
  card->setAccessibleDescription(QStringLiteral("Boîte de dialogue"));
  veil->set_card(card);
  centre->addWidget(card, 0, Qt::AlignCenter);
  auto* column = new QVBoxLayout(card);
  column->setContentsMargins(0, 0, 0, 0);  // the card already keeps its inner margins
  column->setSpacing(20);
  column->addWidget(UI::para(text, 22, UI::INK, false, Qt::AlignHCenter));
  _modal_column = column;
  _modal_insert = 1;

  // The two buttons share a centred row, or go one under the other when the
  // card is too narrow for both.
  auto* row = UI::flow(16, 12);
  row->set_centered(true);
  QPointer<ScreenBase> self = this;
  auto* no = UI::ghost_button(
      no_text,
      [self] {
        if (self) self->close_modal();
      },
      20, 180);
  no->setObjectName("dialog_no");
  auto* yes = UI::button(
      yes_text,
      [self, on_yes] {
        if (!self) return;
        self->close_modal();
        if (on_yes) on_yes();
      },
      color, 20, 180);
  yes->setObjectName("dialog_yes");
  row->addWidget(no);
  row->addWidget(yes);
  column->addLayout(row);

  veil->show();
  veil->raise();
  if (_ring) _ring->hide();  // its target is behind the veil now
  Fx::appear(card);
  return veil;
}

bool ScreenBase::modal_open() const { return _veil && !_veil->property("_removing").toBool(); }

bool ScreenBase::close_modal() {
  if (!modal_open()) return false;
  QWidget* veil = _veil;
  veil->setProperty("_removing", true);
  veil->hide();
  veil->deleteLater();
  _veil = nullptr;
  _modal_column = nullptr;
  if (!keyboard_nav && _ring) _ring->hide();
  return true;
}

void ScreenBase::modal_add(QWidget* widget) {
  if (!modal_open() || !_modal_column || !widget) return;
  if (auto* box = qobject_cast<QPlainTextEdit*>(widget)) {
    if (box->isReadOnly()) box->setFocusPolicy(Qt::ClickFocus);
    box->installEventFilter(new DialogBoxKeys(this, box));
  }
  _modal_column->insertWidget(_modal_insert++, widget);
}
