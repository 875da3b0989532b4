/*
 * Runs a matching question on two separately shuffled columns of buttons. Taps change only _links
 * and _selected, both held as display positions, and _refresh then repaints the buttons from them.
 * The "pair" property on each button leads from its position back to its entry in _pairs, which is
 * how an answer is judged. Once every left item is linked, submit judges the links, reveals the
 * result unless the question is silent, and finishes.
 */
#include "questions/assoc.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QResizeEvent>
#include <QVBoxLayout>

#include "content/selection.h"
#include "core/json.h"
#include "kit/audio.h"

namespace {
constexpr int ASSOC_HEIGHT = 52;

OptionButton* item_button(const QString& text, const QColor& accent, int pair) {
  OptionButton* b = Question::option_button(QString(), text, accent, 18);
  b->setProperty("base_h", ASSOC_HEIGHT);
  b->setMinimumHeight(ASSOC_HEIGHT);
  // Index into _pairs, kept on the button because its position no longer tells it after the
  // shuffle.
  b->setProperty("pair", pair);
  return b;
}
constexpr int COLUMNS_GAP = 30, NARROW_GAP = 12;
constexpr int NARROW_W = 520;  // a card narrower than this (a phone) keeps the smaller gap
}  // namespace

const QList<QColor>& AssocQuestion::PAIR_COLORS() {
  static const QList<QColor> colors{QColor("#3f8ef0"), QColor("#f06bb0"), QColor("#35b569"), QColor("#f5872c"),
                                    QColor("#8e5cf0"), QColor("#22a8b8"), QColor("#e5484d")};
  return colors;
}

void AssocQuestion::build() {
  // A pair that lacks a side can never be matched: it is left out (the check
  // reports the record).
  for (const QJsonValue& v : question().value(QStringLiteral("paires")).toArray()) {
    const QJsonArray pair = v.toArray();
    const QString left = Json::to_text(pair.at(0)), right = Json::to_text(pair.at(1));
    if (pair.size() == 2 && !left.trimmed().isEmpty() && !right.trimmed().isEmpty()) _pairs.append({left, right});
  }
  QList<int> left_order, right_order;
  // Both lists hold indexes into _pairs and are shuffled apart. If left_order is 2, 0, 1, the top
  // left button shows the left side of pair 2.
  for (int i = 0; i < _pairs.size(); ++i) left_order << i, right_order << i;
  left_order = Data::shuffled(left_order, rng());
  right_order = Data::shuffled(right_order, rng());

  add_hint(QStringLiteral("Touche un élément à gauche, puis celui qui lui correspond à droite."));
  auto* box = new QWidget;
  auto* columns = UI::hbox(COLUMNS_GAP);
  _columns = columns;
  box->setLayout(columns);
  auto* left_col = UI::vbox(10);
  auto* right_col = UI::vbox(10);
  columns->addLayout(left_col, 1);
  columns->addLayout(right_col, 1);
  for (int pos = 0; pos < _pairs.size(); ++pos) {
    OptionButton* l = item_button(_pairs[left_order[pos]].first, color(), left_order[pos]);
    OptionButton* r = item_button(_pairs[right_order[pos]].second, color(), right_order[pos]);
    // pos is captured by value: it is the display position that the tap functions expect, not the
    // pair index.
    connect(l, &QAbstractButton::pressed, this, [this, pos] { tap_left(pos); });
    connect(r, &QAbstractButton::pressed, this, [this, pos] { tap_right(pos); });
    left_col->addWidget(l);
    right_col->addWidget(r);
    _left << l;
    _right << r;
  }
  left_col->addStretch(1);
  right_col->addStretch(1);
  column()->addWidget(box);
  // Created before _refresh, which disables it while links are missing.
  _validate = validate_button([this] { submit(); });
  _refresh();
}

void AssocQuestion::resizeEvent(QResizeEvent* event) {
  Question::resizeEvent(event);
  // On a narrow card the gap gives its room to the texts, so their words stay whole.
  if (_columns) _columns->setSpacing(width() < NARROW_W ? NARROW_GAP : COLUMNS_GAP);
}

// Keeps each right item in at most one link. The map is keyed by the left position, so finding a
// right one means going through it, and erase gives the next valid iterator.
void AssocQuestion::_unlink_right(int right) {
  for (auto it = _links.begin(); it != _links.end();) {
    if (it.value() == right)
      it = _links.erase(it);
    else
      ++it;
  }
}

void AssocQuestion::tap_left(int position) {
  if (locked() || position < 0 || position >= _left.size()) return;
  // Tapping a linked item undoes its link and selects it again, ready for another partner.
  _links.remove(position);
  _selected = position;
  Audio::sfx(QStringLiteral("tick"));
  _refresh();
}

void AssocQuestion::tap_right(int position) {
  if (locked() || position < 0 || position >= _right.size()) return;
  // Runs even with nothing selected, so tapping a linked right item alone frees it. With a
  // selection, the item moves from its old partner to the new one.
  _unlink_right(position);
  if (_selected >= 0) {
    _links[_selected] = position;
    Audio::sfx(QStringLiteral("pop"));
    // The next unlinked item from the top waits for its partner.
    _selected = -1;
    // The search starts from the top, not from the item just linked, so one skipped or freed
    // earlier is offered first. With none left, _selected stays −1.
    for (int l = 0; l < _left.size(); ++l)
      if (!_links.contains(l)) {
        _selected = l;
        break;
      }
  }
  _refresh();
}

void AssocQuestion::_refresh() {
  const QList<QColor>& colors = PAIR_COLORS();
  for (int l = 0; l < _left.size(); ++l) {
    // A link takes priority over the selection. Colors repeat after the seventh, so position 7 has
    // the same one as position 0.
    if (_links.contains(l))
      set_pair_look(_left[l], colors[l % colors.size()]);
    else
      set_option_state(_left[l], l == _selected ? OptionState::Selected : OptionState::Normal, color());
  }
  // All right buttons are reset first, then the linked ones are painted; the other way round would
  // wipe the link colors.
  for (int r = 0; r < _right.size(); ++r) set_option_state(_right[r], OptionState::Normal, color());
  for (auto it = _links.cbegin(); it != _links.cend(); ++it)
    set_pair_look(_right[it.value()], colors[it.key() % colors.size()]);
  // Each left position is a key at most once, so equal sizes mean that every left item has a
  // partner. The null test covers a refresh before the button exists.
  if (_validate) _validate->setEnabled(!_left.isEmpty() && _links.size() == _left.size());
}

bool AssocQuestion::_linked_right(int l) const {
  const int r = link_of(l);
  // An item without a link counts as wrong.
  if (r < 0) return false;
  // Judged by text, so two pairs that share a right side accept either copy.
  return _right[r]->choice_text() == _pairs[_left[l]->property("pair").toInt()].second;
}

void AssocQuestion::submit() {
  if (locked() || !can_press(_validate)) return;
  bool right = true;
  // The links are judged before reveal and finish run.
  for (int l = 0; l < _left.size(); ++l) right = right && _linked_right(l);
  hide_button(_validate);
  if (!silent()) reveal();
  finish(right);
}

void AssocQuestion::answer_correctly() {
  if (locked()) return;
  _links.clear();
  for (int l = 0; l < _left.size(); ++l) {
    // Finds each partner by pair index, not by text, so every right item is used once even when
    // two pairs share the same right side.
    const int pair = _left[l]->property("pair").toInt();
    for (int r = 0; r < _right.size(); ++r)
      if (_right[r]->property("pair").toInt() == pair) _links[l] = r;
  }
  _selected = -1;
  _refresh();
  submit();
}

void AssocQuestion::reveal() {
  for (int l = 0; l < _left.size(); ++l) {
    const auto& pair = _pairs[_left[l]->property("pair").toInt()];
    if (_linked_right(l)) {
      set_option_state(_left[l], OptionState::Good, color());
    } else {
      set_option_state(_left[l], OptionState::Bad, color());
      // A wrong item shows its full pair as the correction. This changes the button's text, which
      // is why given_text takes the left side from _pairs.
      _left[l]->set_choice_text(QStringLiteral("%1 → %2").arg(pair.first, pair.second));
    }
  }
  for (OptionButton* r : _right) set_option_state(r, OptionState::Dim, color());
  hide_button(_validate);
}

bool AssocQuestion::handle_key(QKeyEvent* event) {
  // Returning false leaves the key unhandled, for instance Enter pressed while links are still
  // missing.
  if (locked() || !is_enter(event) || !can_press(_validate)) return false;
  submit();
  return true;
}

QString AssocQuestion::given_text() const {
  QStringList parts;
  for (int l = 0; l < _left.size(); ++l) {
    const int r = link_of(l);
    const QString left_text = _pairs[_left[l]->property("pair").toInt()].first;
    // An item left without a partner appears with a question mark, so a partial answer can still
    // be described.
    parts << QStringLiteral("%1 : %2").arg(left_text, r >= 0 ? _right[r]->choice_text() : QStringLiteral("?"));
  }
  return parts.join(QStringLiteral(" · "));
}

QString AssocQuestion::key_hint() const {
  if (_left.isEmpty()) return {};
  return QStringLiteral(
      "Au clavier : Tab ou les flèches jusqu'à un élément de gauche, Entrée, puis Entrée sur "
      "celui qui lui correspond.");
}
