/*
 * Supplies the common ground for answer widgets: the frame of a question, its option buttons and
 * their looks, and a grid that arranges choices. setup() stores the record, creates the column and
 * then calls the subclass's build(), which fills that column through helpers such as add_hint()
 * and validate_button(). An answer leaves through finish(), which uses the lock flag to let one
 * result out. Option buttons carry their own data as dynamic properties: "base_h" is read back by
 * fit_height(), and "state" records the look last applied. Heights follow the text through an
 * event filter that refits a button on a later frame.
 */
#include "questions/question.h"

#include <QEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QVBoxLayout>

#include "content/question_types.h"
#include "core/json.h"
#include "core/log.h"
#include "kit/accessibility.h"
#include "kit/fx.h"

namespace {

constexpr double OPTION_RADIUS = 16;

UI::BoxStyle option_box(const QColor& bg, const QColor& border, bool pressed) {
  UI::BoxStyle s;
  s.bg = bg;
  s.radius = OPTION_RADIUS;
  // The bottom edge is 6 thick at rest and 3 when pressed, so the box loses its raised look under
  // the pointer.
  s.border = QMarginsF(3, 3, 3, pressed ? 3 : 6);
  s.border_color = border;
  return s;
}

// The four looks of one state: a disabled button keeps its state's colors,
// a pressed one has a thinner bottom edge.
UI::ButtonLooks option_looks(const QColor& bg, const QColor& border, const QColor& hover_bg,
                             const QColor& hover_border) {
  UI::ButtonLooks looks;
  looks.normal = option_box(bg, border, false);
  looks.hover = option_box(hover_bg, hover_border, false);
  looks.pressed = option_box(bg, border, true);
  looks.disabled = looks.normal;
  looks.text = UI::INK;
  // Same ink as the enabled text, so choices stay fully readable once the button is disabled.
  looks.text_disabled = UI::INK;
  return looks;
}

// Refits a button's height after the frame's layout whenever it or its text
// changes size.
class HeightFitter : public QObject {
 public:
  // The button is also the QObject parent, so the filter is deleted with it and _button does not
  // outlive its target.
  explicit HeightFitter(QWidget* button) : QObject(button), _button(button) {}

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Resize || event->type() == QEvent::LayoutRequest) {
      QWidget* b = _button;
      // Setting a minimum height causes further resize and layout events. The loop ends because
      // fit_height() writes only when the value differs.
      Fx::next_frame(
          b, [b] { Question::fit_height(b); }, QStringLiteral("fit_height"));
    }
    // The event is only observed; returning false lets the watched widget handle it as usual.
    return false;
  }

 private:
  QWidget* _button;
};

}  // namespace

// ---- OptionButton ----

OptionButton::OptionButton(const QString& letter, const QString& text, const QColor& accent, double text_size,
                           QWidget* parent)
    : UI::KeyButton(QString(), parent) {
  set_children_on_face(false);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  _row = new QHBoxLayout(this);
  _row->setContentsMargins(14, 8, 18, 10);
  _row->setSpacing(14);
  // Without a letter both _badge and _letter stay null, which is why badge_text() then returns an
  // empty string and set_badge_text() does nothing.
  if (!letter.isEmpty()) {
    UI::BoxStyle badge_style = UI::flat(UI::with_alpha(accent, 0.14), 12);
    badge_style.content = QMargins(8, 2, 8, 2);
    _badge = new UI::Panel(badge_style);
    _badge->setObjectName(QStringLiteral("Badge"));
    _badge->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    auto* inner = UI::vbox(0);
    _badge->setLayout(inner);
    _letter = UI::label(letter, 18, UI::darkened(accent, 0.2), true, Qt::AlignCenter);
    _letter->setMinimumWidth(16);
    inner->addWidget(_letter);
    _row->addWidget(_badge, 0, Qt::AlignVCenter);
  }
  _text = UI::para(text, text_size, UI::INK, false, Qt::AlignLeft | Qt::AlignVCenter);
  _text->setObjectName(QStringLiteral("Text"));
  // The stretch of 1 gives the text all the width the badge leaves, and that width decides where
  // it wraps.
  _row->addWidget(_text, 1, Qt::AlignVCenter);
  UI::pass_mouse(this);
}

QString OptionButton::badge_text() const { return _letter ? _letter->text() : QString(); }

void OptionButton::set_badge_text(const QString& text) {
  if (_letter) _letter->setText(text);
}

QString OptionButton::choice_text() const { return _text->text(); }

void OptionButton::set_choice_text(const QString& text) { _text->setText(text); }

// ---- ChoiceGrid ----

ChoiceGrid::ChoiceGrid(int max_columns, int h_spacing, int v_spacing, QWidget* parent)
    : QWidget(parent), _grid(new QGridLayout(this)), _max(std::max(1, max_columns)) {
  _grid->setContentsMargins(0, 0, 0, 0);
  _grid->setHorizontalSpacing(h_spacing);
  _grid->setVerticalSpacing(v_spacing);
  // _columns starts at 0, so this first call passes the "unchanged" test and sets the stretches.
  // It also makes _columns at least 1 before add() divides by it.
  _regrid(_max);
}

void ChoiceGrid::add(OptionButton* button) {
  _buttons << button;
  const int i = int(_buttons.size()) - 1;
  // Fills row by row: with 3 columns, button index 4 lands in row 1, column 1. The column count is
  // not reconsidered here, only at the next resize.
  _grid->addWidget(button, i / _columns, i % _columns);
}

// Tries the largest count first and returns the first one that fits. With width 400, spacing 12
// and a maximum of 3, columns are (400 - 24) / 3 = 125 wide, then (400 - 12) / 2 = 194. A choice
// needing 60 around a 100 wide word fails at 125 and fits at 194, so the result is 2. An empty
// grid gets the maximum, and one column is the fallback even if a word is wider than that.
int ChoiceGrid::columns_for(int width) const {
  for (int n = _max; n > 1; --n) {
    const int column_w = (width - (n - 1) * _grid->horizontalSpacing()) / n;
    const bool whole = std::all_of(_buttons.begin(), _buttons.end(), [column_w](OptionButton* b) {
      // Badge, spacing and margins around the text, then the text's widest word.
      const int around = b->sizeHint().width() - b->text_label()->sizeHint().width();
      return around + b->text_label()->widest_word() <= column_w;
    });
    if (whole) return n;
  }
  return 1;
}

void ChoiceGrid::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  _regrid(columns_for(width()));
}

void ChoiceGrid::_regrid(int columns) {
  columns = std::clamp(columns, 1, _max);
  // Most resizes keep the count, and returning here spares a full relayout for them.
  if (columns == _columns) return;
  _columns = columns;
  for (OptionButton* b : _buttons) _grid->removeWidget(b);
  // Columns beyond the current count get stretch 0; otherwise they would keep claiming a share of
  // the width after the grid narrows.
  for (int c = 0; c < _max; ++c) _grid->setColumnStretch(c, c < columns ? 1 : 0);
  for (int i = 0; i < _buttons.size(); ++i) _grid->addWidget(_buttons[i], i / columns, i % columns);
}

// ---- Question ----

Question::Question(QWidget* parent) : QWidget(parent) {}

QString Question::state_name(OptionState state) {
  switch (state) {
    case OptionState::Selected:
      return QStringLiteral("selected");
    case OptionState::Good:
      return QStringLiteral("good");
    case OptionState::Bad:
      return QStringLiteral("bad");
    case OptionState::Dim:
      return QStringLiteral("dim");
    case OptionState::Normal:
      break;
  }
  // Normal leaves the switch to end here. "pair" has no enum value and is written by
  // set_pair_look() alone.
  return QStringLiteral("normal");
}

// Call it once per widget, since it installs the layout. The column has to exist before build(),
// because the helpers append to it.
void Question::setup(const QJsonObject& question, const QColor& color, Rng* rng) {
  _q = question;
  _color = color.isValid() ? color : UI::ACCENT;
  _rng = rng;
  _column = new QVBoxLayout(this);
  _column->setContentsMargins(0, 0, 0, 0);
  _column->setSpacing(12);
  // Preferred, not Fixed: a fixed policy caps the height at the size hint, which
  // is measured unwrapped, so a box that grows with its labels would be cut.
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  build();
  // From here rng() returns null, so a subclass must do its shuffling inside build().
  _rng = nullptr;  // the host's generator is not ours to keep
  // Called for its log line; the result is not used. The note below depends on answerable(), which
  // looks at what was actually built.
  playable(_q);
  if (!answerable()) {
    auto* note = UI::para(QStringLiteral("Cette question est incomplète : il lui manque ses réponses. "
                                         "Passe à la suivante."),
                          16, UI::BAD);
    note->setObjectName(QStringLiteral("Incomplete"));
    _column->addWidget(note);
  }
}

bool Question::handle_key(QKeyEvent*) { return false; }

void Question::finish(bool ok) {
  if (_locked) return;
  // Locked before the signal goes out, so a slot that calls back into finish() cannot cause a
  // second emission.
  _locked = true;
  emit answered(ok);
}

QString Question::problem(const QJsonObject& question) {
  const Data::QuestionType& type = Data::question_type(question);
  return type.problem(question);
}

bool Question::playable(const QJsonObject& question) {
  const QString why = problem(question);
  if (why.isEmpty()) return true;
  const QString id = Json::to_text(question.value(QStringLiteral("id")));
  const QString name = id.isEmpty() ? QStringLiteral("sans identifiant") : QStringLiteral("« %1 »").arg(id);
  // The key joins id and reason, so the same question is reported again if it fails for another
  // reason, while records without an id share one line per reason.
  Log::error_once(QStringLiteral("question-inutilisable:") + id + QLatin1Char(':') + why,
                  QStringLiteral("Question %1 inutilisable : %2").arg(name, why));
  return false;
}

int Question::option_base_height() { return UI::touch() ? 64 : 58; }

OptionButton* Question::option_button(const QString& letter, const QString& text, const QColor& accent,
                                      double text_size) {
  auto* b = new OptionButton(letter, text, accent, text_size);
  UI::mark_answer(b);
  // fit_height() reads this property as its lower bound; a button without it falls back to 52.
  b->setProperty("base_h", option_base_height());
  b->setMinimumHeight(option_base_height());
  set_option_state(b, OptionState::Normal, accent);
  auto* fitter = new HeightFitter(b);
  b->installEventFilter(fitter);
  // The label is watched as well as the button, because a text change may resize only the label.
  b->text_label()->installEventFilter(fitter);
  return b;
}

void Question::fit_height(QWidget* button) {
  if (!button) return;
  const QVariant base = button->property("base_h");
  int need = base.isValid() ? base.toInt() : 52;
  if (QLayout* inner = button->layout()) {
    // Wrapped text needs its height measured at the button's current width. With a base of 58,
    // content of 83 gives 83 and content of 40 gives 58, so a button also shrinks back when its
    // text gets shorter.
    const int content =
        inner->hasHeightForWidth() ? inner->totalHeightForWidth(button->width()) : inner->totalMinimumSize().height();
    need = std::max(need, content);
  }
  if (std::abs(button->minimumHeight() - need) > 0) button->setMinimumHeight(need);
}

// The accent matters only for Normal (its hover) and Selected. The other states repeat their
// colors for hover, so pointing at a judged button changes nothing.
void Question::set_option_state(UI::KeyButton* button, OptionState state, const QColor& accent) {
  if (!button) return;
  const QColor white = UI::WHITE;
  UI::ButtonLooks looks;
  switch (state) {
    case OptionState::Normal: {
      // On touch screens the hover look is made identical to the normal one.
      const bool hover = !UI::touch();
      looks =
          option_looks(white, UI::LINE, hover ? UI::blended(white, accent, 0.05) : white, hover ? accent : UI::LINE);
      break;
    }
    case OptionState::Selected: {
      const QColor bg = UI::blended(white, accent, 0.12);
      looks = option_looks(bg, accent, bg, accent);
      break;
    }
    case OptionState::Good: {
      const QColor bg = UI::blended(white, UI::GOOD, 0.16);
      looks = option_looks(bg, UI::GOOD, bg, UI::GOOD);
      break;
    }
    case OptionState::Bad: {
      const QColor bg = UI::blended(white, UI::BAD, 0.14);
      looks = option_looks(bg, UI::BAD, bg, UI::BAD);
      break;
    }
    case OptionState::Dim: {
      const QColor bg(0xf7, 0xf4, 0xee);
      const QColor line = UI::with_alpha(UI::LINE, 0.6);
      looks = option_looks(bg, line, bg, line);
      break;
    }
  }
  button->set_looks(looks);
  button->setProperty("state", state_name(state));
}

void Question::set_pair_look(UI::KeyButton* button, const QColor& color) {
  if (!button) return;
  const QColor bg = UI::blended(UI::WHITE, color, 0.18);
  button->set_looks(option_looks(bg, color, bg, color));
  button->setProperty("state", QStringLiteral("pair"));
  // A later set_option_state() replaces "state" but leaves this color, so it means something only
  // while "state" is "pair".
  button->setProperty("pair_color", color);
}

UI::KeyButton* Question::validate_button(std::function<void()> action, QBoxLayout* into) {
  auto* b = UI::button(QStringLiteral("Valider"), std::move(action), _color, 22, 220);
  b->setObjectName(QStringLiteral("Valider"));
  (into ? into : _column)->addWidget(b, 0, Qt::AlignHCenter);
  return b;
}

// Appends at the current end of the column, so build() must call it before adding the choices for
// the hint to sit above them.
void Question::add_hint(const QString& text) {
  auto* hint = UI::para(text, 16, UI::DIM);
  hint->setObjectName(QStringLiteral("Hint"));
  _column->addWidget(hint);
}

QStringList Question::text_list(const QJsonValue& value) {
  QStringList out;
  // Each entry keeps its position, so an index stored elsewhere in the record still points at the
  // right text.
  for (const QJsonValue& v : value.toArray()) out << Json::to_text(v);
  return out;
}

bool Question::is_enter(const QKeyEvent* event) {
  return event && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter);
}

bool Question::has_command_modifier(const QKeyEvent* event) {
  // Shift is left out on purpose of the test: a shifted key still counts as a possible answer.
  return event && (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
}

void Question::hide_button(QWidget* button) {
  if (!button) return;
  button->hide();
  UI::ShadowLayer::of(button)->hide();
}

// isHidden() ignores the ancestors, so a button inside a parent not yet on screen can still be
// pressed.
bool Question::can_press(const QWidget* button) { return button && button->isEnabled() && !button->isHidden(); }
