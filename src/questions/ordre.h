#pragma once
// Put items in order: rows shown shuffled (never already solved), moved by
// dragging one onto another, by tapping two rows to swap them, or with each
// row's up and down arrows; right when the order is the order of "items".
#include "kit/drag.h"
#include "questions/question.h"

class OrdreQuestion : public Question, public UI::DropTarget {
  Q_OBJECT
 public:
  using Question::Question;
  // The key holding the items ("items" by default); set before setup.
  void set_items_key(const QString& key) { _items_key = key; }
  QString items_key() const { return _items_key; }

  // Item indices (positions in the items list) in display order, top first.
  QList<int> current_order() const;
  // The rows in display order; each is tagged with its item index ("idx").
  const QList<OptionButton*>& rows() const { return _rows; }
  // Puts the rows into an order of item indices (a second try restores the
  // first one); an order that is not a permutation of the rows is ignored.
  void set_order(const QList<int>& order);
  // Rewrites the position chips.
  void renumber();
  UI::KeyButton* validate() const { return _validate; }
  int selected() const { return _selected; }

  // The moves a user makes.
  void move_up(int position);
  void move_down(int position);
  void tap(int position);
  // Moves the row at `from` to the place of the row at `to`, the rows in
  // between shifting by one (a drop).
  void move_to(int from, int to);
  void submit();
  void answer_correctly();

  void reveal() override;
  bool handle_key(QKeyEvent* event) override;
  QString key_hint() const override;
  QString given_text() const override;

  bool accepts_drop(const UI::DropInfo& info) override;
  void drop(const UI::DropInfo& info) override;

 protected:
  void build() override;

 private:
  OptionButton* _make_row(int item);
  void _relayout();
  void _freeze_rows();
  int _row_at(const QPoint& global) const;
  static UI::Chip* _num(OptionButton* row);
  QString _items_key = QStringLiteral("items");
  QStringList _items;
  QList<OptionButton*> _rows;
  QWidget* _list_box = nullptr;
  UI::KeyButton* _validate = nullptr;
  int _selected = -1;  // display position, -1 none
};
