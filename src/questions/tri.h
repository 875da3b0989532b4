#pragma once
// Sort labels into category boxes: drag a label onto its box, or tap it and
// then the box, or press the box's digit; right when every label is in the
// box of its category.
#include "kit/drag.h"
#include "questions/question.h"

class QGridLayout;
namespace UI {
class FlowLayout;
}

class TriQuestion : public Question, public UI::DropTarget {
  Q_OBJECT
 public:
  using Question::Question;
  // Every label, and the number not yet placed.
  const QList<UI::KeyButton*>& chips() const { return _labels; }
  int remaining() const { return int(_pool.size()); }
  // The labels waiting in the pool, in order.
  const QList<UI::KeyButton*>& pool() const { return _pool; }
  // The labels of a box, in placing order.
  QList<UI::KeyButton*> box_labels(int box) const;
  UI::Panel* box(int index) const;
  int box_count() const { return int(_boxes.size()); }
  // The box a label is in, -1 in the pool.
  int box_of(const UI::KeyButton* label) const;
  UI::KeyButton* selected() const { return _selected; }
  UI::KeyButton* validate() const { return _validate; }

  // The gestures of a user.
  void tap_label(UI::KeyButton* label);
  void tap_box(int box);
  void place(UI::KeyButton* label, int box);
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
  bool answerable() const override { return !_boxes.isEmpty() || _labels.isEmpty(); }
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct Box {
    UI::Panel* panel = nullptr;
    QWidget* area = nullptr;
    UI::FlowLayout* flow = nullptr;
    QList<UI::KeyButton*> labels;
  };
  UI::KeyButton* _make_label(const QString& text, int category);
  void _set_look(UI::KeyButton* label, OptionState state);
  void _take(UI::KeyButton* label);
  void _refresh();
  int _box_at(const QPoint& global) const;
  void _regrid(int columns);
  QStringList _cats;
  QList<UI::KeyButton*> _labels;
  QList<UI::KeyButton*> _pool;
  QWidget* _pool_box = nullptr;
  UI::FlowLayout* _pool_flow = nullptr;
  QList<Box> _boxes;
  QWidget* _boxes_box = nullptr;
  QGridLayout* _boxes_grid = nullptr;
  int _columns = 0;
  UI::KeyButton* _selected = nullptr;
  UI::KeyButton* _validate = nullptr;
};
