#pragma once
// Quick sort ("tri"): labels come one at a time on a card, and the student
// sends each into its category bin, against the clock, by tapping the bin,
// throwing the card onto it or pressing the bin's digit key.
#include <QList>
#include <QPoint>

#include "kit/key_button.h"
#include "kit/ui_widgets.h"
#include "workshops/game.h"
#include "workshops/games/tri_express_rules.h"

class QGridLayout;
class TriExpressGame;
namespace UI {
class Paragraph;
class ElidedLabel;
}  // namespace UI

// The card of the current label: pressed and moved, it follows the pointer
// and tilts; released over a bin, it chooses that bin.
class TriCard : public UI::Panel {
  Q_OBJECT
 public:
  explicit TriCard(TriExpressGame* game);
  void set_text(const QString& text);
  QString text() const;
  double tilt() const { return _tilt; }
  void set_tilt(double radians);
  bool dragging() const { return _dragging; }
  // Lets go of the card without choosing (an answer came another way).
  void end_drag();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  TriExpressGame* _game;
  UI::Paragraph* _label;
  QPoint _last;
  double _tilt = 0;
  bool _dragging = false;
};

class TriExpressGame : public Game {
  Q_OBJECT
 public:
  void start() override;
  bool handle_key(QKeyEvent* event) override;

  const TriExpressRules::Entry& entry() const { return _entry; }
  TriCard* card() const { return _card; }
  const QList<UI::KeyButton*>& bins() const { return _bins; }
  // The label on the card now (index into the shuffled order), its item.
  int current() const { return _i; }
  const TriExpressRules::Item& item() const { return _order.at(_i); }
  int success() const { return _success; }
  int streak() const { return _streak; }
  bool busy() const { return _busy; }
  double card_time() const { return play_time() - _card_shown_at; }
  int sorted(int bin) const { return _counts.value(bin); }

  // Chooses a bin (from 0), as a tap, a throw or a digit does.
  void choose(int bin);
  // The bin under a global position, or -1.
  int bin_at(const QPoint& global) const;
  // Puts the card back in the middle of the stage.
  void center_card();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void _layout_bins();
  void _show_card();
  void _right(int bin);
  void _wrong(int bin);
  QPointF _top_centre(QWidget* w) const;

  TriExpressRules::Entry _entry;
  QList<TriExpressRules::Item> _order;
  QWidget* _stage = nullptr;
  TriCard* _card = nullptr;
  QList<UI::KeyButton*> _bins;
  QGridLayout* _bin_grid = nullptr;
  int _columns = 0;
  QList<UI::ElidedLabel*> _count_lines;
  QList<int> _counts;
  int _i = 0;
  int _success = 0;
  int _streak = 0;
  double _card_shown_at = 0;  // play_time() when the card came
  bool _busy = true;
};
