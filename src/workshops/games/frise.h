#pragma once
// The age timelines ("frise" in months, "frise_scol" in school levels): the
// labels of a task's stages are placed on the slots of a timeline by drag,
// by tapping a label then a slot, or with the keyboard ring (the labels and
// the slots are buttons). One check, a second try for the misplaced labels,
// then the corrections.
#include <QList>
#include <QPointer>

#include "kit/drag.h"
#include "kit/key_button.h"
#include "workshops/game.h"
#include "workshops/games/frise_rules.h"

class QGridLayout;
class QVBoxLayout;
namespace UI {
class FlowLayout;
class Paragraph;
}  // namespace UI

class FriseGame;

// A label to place: a button showing its text, wrapped, that can be dragged.
class FriseChip : public UI::KeyButton {
  Q_OBJECT
 public:
  enum class Look { Normal, Selected, Good, Bad };
  FriseChip(FriseGame* game, const QString& text, int right_slot);
  int right_slot() const { return _right_slot; }
  QString text() const;
  void set_text(const QString& text);
  Look look() const { return _look; }
  void set_look(Look look);
  // -1 in the pool, else the slot it lies in.
  int slot = -1;

 private:
  FriseGame* _game;
  UI::Paragraph* _label;
  int _right_slot;
  Look _look = Look::Normal;
};

// A slot of the timeline: its heading and the labels placed on it. Tapping
// it places the selected label; a label dropped on it (or on one of its
// labels) is placed there.
class FriseSlot : public UI::KeyButton, public UI::DropTarget {
  Q_OBJECT
 public:
  FriseSlot(FriseGame* game, int index, const QString& heading, double tint);
  int index() const { return _index; }
  QVBoxLayout* list() const { return _list; }
  bool accepts_drop(const UI::DropInfo& info) override;
  void drop(const UI::DropInfo& info) override;

 private:
  FriseGame* _game;
  int _index;
  QVBoxLayout* _list;
};

class FriseGame : public Game {
  Q_OBJECT
 public:
  void start() override;

  const FriseRules::Entry& entry() const { return _entry; }
  const QList<FriseChip*>& chips() const { return _chips; }
  const QList<FriseSlot*>& timeline() const { return _slots; }
  QList<FriseChip*> pool() const;
  FriseChip* selected() const { return _selected; }
  UI::KeyButton* validate_button() const { return _validate; }
  int tries() const { return _tries; }
  int first_ok() const { return int(_first_ok.size()); }
  // The columns the slots are laid out in (all in one row when they fit).
  int slot_columns() const { return _columns; }

  // What the student does.
  void tap_chip(FriseChip* chip);
  void tap_slot(int slot);
  void place(FriseChip* chip, int slot);
  void check();
  bool can_move(const FriseChip* chip) const;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void _after_change();
  void _return_to_pool(FriseChip* chip);
  void _second_try();
  void _show_corrections(int bad);
  void _finish();
  void _layout_slots();

  FriseRules::Entry _entry;
  QList<FriseChip*> _chips;
  QList<FriseSlot*> _slots;
  QList<FriseChip*> _pool_order;
  QPointer<FriseChip> _selected;
  QList<FriseChip*> _first_ok;
  UI::FlowLayout* _pool_flow = nullptr;
  QWidget* _pool_box = nullptr;
  QWidget* _slot_box = nullptr;
  QGridLayout* _slot_grid = nullptr;
  UI::KeyButton* _validate = nullptr;
  int _tries = 0;
  int _columns = 0;
  int _final_success = -1;  // set by the second check that leaves labels wrong
};
