#pragma once
// Match pairs: tap a left item, then its partner on the right. Each link takes
// the left item's pair color; right when every left item is linked to the
// right item of its own pair.
#include <QMap>

#include "questions/question.h"

class AssocQuestion : public Question {
  Q_OBJECT
 public:
  // Link colors, by the left item's display position (then again from the first).
  static const QList<QColor>& PAIR_COLORS();

  using Question::Question;
  const QList<OptionButton*>& left_buttons() const { return _left; }
  const QList<OptionButton*>& right_buttons() const { return _right; }
  // Right display position linked to a left display position, or -1.
  int link_of(int left) const { return _links.value(left, -1); }
  int selected_left() const { return _selected; }
  UI::KeyButton* validate() const { return _validate; }

  // The taps a user makes, by display position.
  void tap_left(int position);
  void tap_right(int position);
  void submit();
  void answer_correctly();

  void reveal() override;
  bool handle_key(QKeyEvent* event) override;
  QString key_hint() const override;
  QString given_text() const override;

 protected:
  void build() override;
  void resizeEvent(QResizeEvent* event) override;
  bool answerable() const override { return !_left.isEmpty(); }

 private:
  void _refresh();
  void _unlink_right(int right);
  bool _linked_right(int left) const;
  QList<std::pair<QString, QString>> _pairs;
  QList<OptionButton*> _left, _right;
  QMap<int, int> _links;  // left display position → right display position
  int _selected = -1;
  UI::KeyButton* _validate = nullptr;
  QBoxLayout* _columns = nullptr;  // the left and right columns, further apart when there is room
};
