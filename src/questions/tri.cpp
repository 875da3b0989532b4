/*
 * Runs a sorting exercise in which labels move between a pool and a row of category boxes. build()
 * turns the record into shuffled labels, each carrying its text and category index as properties,
 * and creates one box per category. Taps, digit keys and drops all end in place(), which detaches
 * the label from where it was and appends it to the chosen box. A label is in the pool or in one
 * box, and the widget lists must change together with the layouts. Once the pool is empty the
 * button is enabled, and submit() compares box indexes with categories, reveals unless silent, and
 * finishes.
 */
#include "questions/tri.h"

#include <QGridLayout>
#include <QResizeEvent>

#include <QKeyEvent>
#include <QMouseEvent>
#include <QVBoxLayout>
#include <cmath>

#include "content/selection.h"
#include "core/json.h"
#include "kit/audio.h"
#include "kit/fx.h"

namespace {

constexpr int BOX_MIN_H = 130;
// Boxes narrower than this go onto another row.
constexpr int BOX_MIN_W = 190;

int label_height() { return UI::touch() ? 52 : 44; }

UI::BoxStyle pill(const QColor& bg, const QColor& border, bool pressed = false) {
  UI::BoxStyle s;
  s.bg = bg;
  // Half the label height gives fully rounded ends: 22 for a 44 high label.
  s.radius = label_height() / 2.0;
  s.border = QMarginsF(2, 2, 2, pressed ? 2 : 4);
  s.border_color = border;
  s.content = QMargins(16, 6, 16, 8);
  return s;
}

// A label sized for its whole text: the kit's key measures its text inside
// the inner margins only, a pill's borders come on top.
class TriLabel : public UI::KeyButton {
 public:
  using UI::KeyButton::KeyButton;
  QSize sizeHint() const override {
    const QMarginsF b = looks().normal.border;
    // The side borders are 2 + 2, so the hint grows by 4 plus 1 spare pixel. Without it the
    // fixed-size label would be too narrow for its text.
    return UI::KeyButton::sizeHint() + QSize(int(std::ceil(b.left() + b.right())) + 1, 0);
  }
};

// Hover differs from normal only by its border color, and the disabled look equals the normal one.
UI::ButtonLooks pill_looks(const QColor& bg, const QColor& border, const QColor& hover_border) {
  UI::ButtonLooks looks;
  looks.normal = pill(bg, border);
  looks.hover = pill(bg, hover_border);
  looks.pressed = pill(bg, border, true);
  looks.disabled = looks.normal;
  looks.text = looks.text_disabled = UI::INK;
  return looks;
}

}  // namespace

void TriQuestion::build() {
  // A category is identified by its position in this list, which is also the index of its box.
  _cats = text_list(question().value(QStringLiteral("cats")));
  QList<std::pair<QString, int>> items;
  for (const QJsonValue& v : question().value(QStringLiteral("items")).toArray()) {
    const QJsonArray item = v.toArray();
    // An index outside the boxes (or none) is kept as -1: such a label is
    // never in its box.
    const QJsonValue index = item.at(1);
    const int cat = index.isDouble() ? Json::to_whole(index, -1, -1, INT_MAX) : -1;
    // With 3 categories, an index of 5 becomes -1, so later code can compare it with box indexes
    // without a range check of its own.
    items.append({Json::to_text(item.at(0)), cat >= 0 && cat < _cats.size() ? cat : -1});
  }
  // Text and category travel as a pair, so shuffling cannot separate them. It has to happen here
  // because the generator is available only during build().
  items = Data::shuffled(items, rng());

  add_hint(QStringLiteral("Glisse chaque étiquette dans sa boîte (ou touche l'étiquette, puis la boîte)."));
  _pool_box = new QWidget;
  _pool_box->setObjectName(QStringLiteral("Pool"));
  _pool_flow = UI::flow(8, 8);
  _pool_flow->set_centered(true);
  _pool_box->setLayout(_pool_flow);
  for (const auto& [text, cat] : items) {
    UI::KeyButton* label = _make_label(text, cat);
    _labels << label;
    _pool << label;
    _pool_flow->addWidget(label);
  }
  column()->addWidget(_pool_box);

  // The boxes share rows of as many as the width holds (one row on a wide
  // card), so placed labels never push the card past the screen.
  _boxes_box = new QWidget;
  _boxes_box->setObjectName(QStringLiteral("Boxes"));
  _boxes_grid = new QGridLayout(_boxes_box);
  _boxes_grid->setContentsMargins(0, 0, 0, 0);
  _boxes_grid->setSpacing(12);
  // The container's own resizes drive the column count, see eventFilter().
  _boxes_box->installEventFilter(this);
  for (int i = 0; i < _cats.size(); ++i) {
    Box b;
    UI::BoxStyle style = UI::flat(UI::with_alpha(color(), 0.06), 18, 2, UI::with_alpha(color(), 0.4));
    style.content = QMargins(10, 10, 10, 12);
    b.panel = new UI::Panel(style);
    b.panel->setObjectName(QStringLiteral("Box"));
    b.panel->setMinimumHeight(BOX_MIN_H);
    b.panel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto* col = UI::vbox(8);
    b.panel->setLayout(col);
    auto* name = UI::para(_cats[i], 18, UI::darkened(color(), 0.25), true, Qt::AlignHCenter);
    // The name lets the pointer through, so a tap on the title reaches the panel and counts as a
    // tap on the box.
    name->setAttribute(Qt::WA_TransparentForMouseEvents);
    if (UI::touch()) {
      col->addWidget(name);
    } else {
      // The digit that puts the chosen label into this box.
      auto* head = UI::hbox(6);
      auto* digit = UI::chip(QString::number(i + 1), color(), 14);
      digit->setObjectName(QStringLiteral("BoxKey"));
      digit->setAttribute(Qt::WA_TransparentForMouseEvents);
      head->addWidget(digit, 0, Qt::AlignTop);
      head->addWidget(name, 1);
      col->addLayout(head);
    }
    b.area = new QWidget;
    b.flow = UI::flow(6, 6);
    b.flow->set_centered(true);
    b.area->setLayout(b.flow);
    col->addWidget(b.area);
    col->addStretch(1);
    b.panel->installEventFilter(this);
    // The area covers part of the panel, so both are watched and lead to the same box.
    b.area->installEventFilter(this);
    _boxes << b;
  }
  // _columns is still 0, so this call does place the panels in the grid; the real count follows
  // from the first resize.
  _regrid(1);
  column()->addWidget(_boxes_box);
  _validate = validate_button([this] { submit(); });
  // Selects the first label right away, so a digit key works without choosing one first.
  _refresh();
}

UI::KeyButton* TriQuestion::_make_label(const QString& text, int category) {
  auto* label = new TriLabel(text);
  label->setObjectName(QStringLiteral("Label"));
  label->set_text_font(UI::font_px(17));
  // The original text is kept apart from the displayed one, since reveal() rewrites the latter.
  label->setProperty("label", text);
  label->setProperty("cat", category);
  label->setFixedHeight(label_height());
  label->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  label->setCursor(Qt::OpenHandCursor);
  _set_look(label, OptionState::Normal);
  connect(label, &QAbstractButton::clicked, this, [this, label] { tap_label(label); });
  // The lock is checked when a drag begins, not when the label is made, so labels stop being
  // draggable once the question is final. drop() identifies the label by its source widget rather
  // than by the text payload, which two labels may share.
  UI::Drag::attach(label, {.can_start = [this] { return !locked(); },
                           .payload = [text] { return QVariant(text); },
                           .make_preview = [this, text]() -> QWidget* {
                             auto* preview = new TriLabel(text);
                             preview->setObjectName(QStringLiteral("DragPreview"));
                             preview->set_text_font(UI::font_px(17));
                             const QColor bg = UI::blended(UI::WHITE, color(), 0.2);
                             preview->set_looks(pill_looks(bg, color(), color()));
                             preview->setFixedHeight(label_height());
                             return preview;
                           },
                           .source_opacity = 0.5});
  return label;
}

void TriQuestion::_set_look(UI::KeyButton* label, OptionState state) {
  const QColor white = UI::WHITE;
  switch (state) {
    case OptionState::Selected:
      label->set_looks(pill_looks(UI::blended(white, color(), 0.15), color(), color()));
      break;
    case OptionState::Good:
      label->set_looks(pill_looks(UI::blended(white, UI::GOOD, 0.18), UI::GOOD, UI::GOOD));
      break;
    case OptionState::Bad:
      label->set_looks(pill_looks(UI::blended(white, UI::BAD, 0.16), UI::BAD, UI::BAD));
      break;
    // Any state without a look of its own, Dim included, is shown and recorded as Normal.
    default:
      label->set_looks(pill_looks(white, UI::LINE, UI::touch() ? UI::LINE : color()));
      state = OptionState::Normal;
      break;
  }
  label->setProperty("state", state_name(state));
}

QList<UI::KeyButton*> TriQuestion::box_labels(int box) const {
  return box >= 0 && box < _boxes.size() ? _boxes[box].labels : QList<UI::KeyButton*>();
}

UI::Panel* TriQuestion::box(int index) const {
  return index >= 0 && index < _boxes.size() ? _boxes[index].panel : nullptr;
}

int TriQuestion::box_of(const UI::KeyButton* label) const {
  for (int i = 0; i < _boxes.size(); ++i)
    if (_boxes[i].labels.contains(label)) return i;
  return -1;
}

// Removes the label from its list and its layout but does not delete it or hide it. The caller
// must put it into a new list and layout straight away, or it belongs nowhere.
void TriQuestion::_take(UI::KeyButton* label) {
  if (_pool.removeOne(label)) {
    _pool_flow->removeWidget(label);
    return;
  }
  for (Box& b : _boxes)
    if (b.labels.removeOne(label)) b.flow->removeWidget(label);
}

void TriQuestion::_refresh() {
  // Validation is possible only with an empty pool, so taking a label back out of a box disables
  // the button again.
  if (_validate) _validate->setEnabled(_pool.isEmpty());
  // Picks the next waiting label when nothing is selected. This is what lets a user sort the whole
  // pool with a run of digits.
  if (!_selected && !_pool.isEmpty() && !locked()) {
    _selected = _pool.first();
    _set_look(_selected, OptionState::Selected);
  }
}

// Has three outcomes: a label in a box returns to the pool, the selected label is deselected, and
// another pool label becomes the selection.
void TriQuestion::tap_label(UI::KeyButton* label) {
  if (locked() || !_labels.contains(label)) return;
  if (box_of(label) >= 0) {
    // Back to the end of the pool.
    _take(label);
    _pool << label;
    _pool_flow->addWidget(label);
    _set_look(label, OptionState::Normal);
    if (_selected) _set_look(_selected, OptionState::Normal);
    // Cleared so that _refresh() selects the head of the pool. That is the returned label only if
    // the pool was empty before.
    _selected = nullptr;
    Audio::sfx(QStringLiteral("tick"));
    _refresh();
    return;
  }
  if (_selected == label) {
    _set_look(label, OptionState::Normal);
    // _refresh() is not called here, as it would select a label again at once and undo the
    // deselection.
    _selected = nullptr;
    return;
  }
  if (_selected) _set_look(_selected, OptionState::Normal);
  _selected = label;
  _set_look(label, OptionState::Selected);
  Audio::sfx(QStringLiteral("tick"));
}

void TriQuestion::tap_box(int box) {
  if (locked() || !_selected) return;
  place(_selected, box);
}

// The single way into a box. Bad indexes and foreign labels are ignored, so callers may pass -1. A
// label already in a box is moved, and placing it in the same box puts it last.
void TriQuestion::place(UI::KeyButton* label, int box) {
  if (locked() || !_labels.contains(label) || box < 0 || box >= _boxes.size()) return;
  _take(label);
  _boxes[box].labels << label;
  _boxes[box].flow->addWidget(label);
  label->show();
  _set_look(label, OptionState::Normal);
  // Dragging may place a label other than the selected one, which then has to lose its highlight
  // before the selection is cleared.
  if (_selected && _selected != label) _set_look(_selected, OptionState::Normal);
  _selected = nullptr;
  Audio::sfx(QStringLiteral("drop"));
  Fx::pop(_boxes[box].panel, 1.03);
  _refresh();
}

void TriQuestion::submit() {
  // A disabled button means labels are still waiting, so calling this early has no effect.
  if (locked() || !can_press(_validate)) return;
  bool right = true;
  // The verdict is taken before anything is revealed. A label with category -1 matches no box and
  // makes the answer wrong.
  for (int i = 0; i < _boxes.size(); ++i)
    for (const UI::KeyButton* label : _boxes[i].labels) right = right && label->property("cat").toInt() == i;
  if (_selected) _set_look(_selected, OptionState::Normal);
  _selected = nullptr;
  hide_button(_validate);
  if (!silent()) reveal();
  // Comes last because it locks the widget and informs the host, which then finds the display
  // already settled.
  finish(right);
}

void TriQuestion::answer_correctly() {
  if (locked() || _boxes.isEmpty()) {
    submit();
    return;
  }
  // Iterates over a copy of the list while place() rearranges the pool and boxes.
  const QList<UI::KeyButton*> labels = _labels;
  // A label whose category names no box goes to the first one (and is wrong there).
  for (UI::KeyButton* label : labels) place(label, std::max(0, label->property("cat").toInt()));
  submit();
}

// Safe to repeat, because the shown text is rebuilt from the "label" property instead of being
// extended. A label "chat" in the wrong box reads "chat  → Animaux" after one call or several.
void TriQuestion::reveal() {
  for (int i = 0; i < _boxes.size(); ++i) {
    for (UI::KeyButton* label : _boxes[i].labels) {
      const int cat = label->property("cat").toInt();
      if (cat == i) {
        _set_look(label, OptionState::Good);
      } else {
        _set_look(label, OptionState::Bad);
        const QString target = cat >= 0 && cat < _cats.size() ? _cats[cat] : QStringLiteral("?");
        label->setText(label->property("label").toString() + QStringLiteral("  → ") + target);
      }
    }
  }
  // Labels still in the pool, as after a time-out, are marked wrong too, but their text gets no
  // target.
  for (UI::KeyButton* label : _pool) _set_look(label, OptionState::Bad);
  hide_button(_validate);
}

bool TriQuestion::handle_key(QKeyEvent* event) {
  if (locked() || !event || has_command_modifier(event)) return false;
  if (is_enter(event)) {
    // Enter is reported as unused while labels are waiting, so it is left to the caller.
    if (!can_press(_validate)) return false;
    submit();
    return true;
  }
  const int d = UI::digit_of(event);
  if (!_selected || d < 1 || d > _boxes.size()) return false;
  // Digits count from 1 and boxes from 0: key 3 fills box 2. Digits beyond the last box were
  // refused above.
  place(_selected, d - 1);
  return true;
}

// Lists only the misplaced labels with the box the user chose, whereas reveal() names the correct
// one. Unplaced labels get "?", and the result is empty when there is nothing to report.
QString TriQuestion::given_text() const {
  QStringList wrong;
  for (int i = 0; i < _boxes.size(); ++i)
    for (const UI::KeyButton* label : _boxes[i].labels)
      if (label->property("cat").toInt() != i)
        wrong << QStringLiteral("%1 → %2").arg(label->property("label").toString(), _cats[i]);
  for (const UI::KeyButton* label : _pool) wrong << QStringLiteral("%1 → ?").arg(label->property("label").toString());
  return wrong.isEmpty() ? QString() : QStringLiteral("mal rangé : ") + wrong.join(QStringLiteral(", "));
}

int TriQuestion::_box_at(const QPoint& global) const {
  // The point is converted to each panel's own coordinates, so the test holds wherever the grid
  // has put the panel.
  for (int i = 0; i < _boxes.size(); ++i)
    if (_boxes[i].panel->rect().contains(_boxes[i].panel->mapFromGlobal(global))) return i;
  return -1;
}

bool TriQuestion::accepts_drop(const UI::DropInfo& info) {
  if (locked() || !info.source) return false;
  // The cast pointer is only compared with the known labels, so a source from elsewhere is turned
  // down without being used as a label.
  return _labels.contains(static_cast<UI::KeyButton*>(info.source.data())) && _box_at(info.global) >= 0;
}

void TriQuestion::drop(const UI::DropInfo& info) {
  // The box is looked up again at the release point; outside the boxes it is -1 and place()
  // ignores it.
  place(static_cast<UI::KeyButton*>(info.source.data()), _box_at(info.global));
}

void TriQuestion::_regrid(int columns) {
  columns = std::clamp(columns, 1, std::max(1, int(_boxes.size())));
  if (columns == _columns) return;
  _columns = columns;
  for (const Box& b : _boxes) _boxes_grid->removeWidget(b.panel);
  // A grid layout keeps its column count after widgets leave, so old stretches are cleared first.
  // Otherwise going from 3 columns to 2 would leave an empty third one taking space.
  for (int c = 0; c < _boxes_grid->columnCount(); ++c) _boxes_grid->setColumnStretch(c, 0);
  for (int i = 0; i < _boxes.size(); ++i) _boxes_grid->addWidget(_boxes[i].panel, i / columns, i % columns);
  for (int c = 0; c < columns; ++c) _boxes_grid->setColumnStretch(c, 1);
}

bool TriQuestion::eventFilter(QObject* watched, QEvent* event) {
  if (watched == _boxes_box && event->type() == QEvent::Resize) {
    const int w = static_cast<QResizeEvent*>(event)->size().width();
    // Solves n * 190 + (n - 1) * 12 <= w for n. A width of 594 gives 606 / 202 = 3 columns and 593
    // gives 2; _regrid() raises a result of 0 to 1.
    _regrid((w + _boxes_grid->spacing()) / (BOX_MIN_W + _boxes_grid->spacing()));
  }
  if (UI::is_tap(event)) {
    for (int i = 0; i < _boxes.size(); ++i)
      if (watched == _boxes[i].panel || watched == _boxes[i].area) {
        tap_box(i);
        // Consuming the tap keeps one on the area from also reaching the panel around it and being
        // handled twice.
        return true;
      }
  }
  return Question::eventFilter(watched, event);
}

QString TriQuestion::key_hint() const {
  if (_boxes.isEmpty()) return {};
  return QStringLiteral(
             "Au clavier : le numéro de sa boîte (1 à %1) range l'étiquette choisie ; Tab et Entrée "
             "en choisissent une autre.")
      .arg(_boxes.size());
}
