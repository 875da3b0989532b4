#pragma once
// The home screen: the student's standing (rank, XP, today's goal, streak),
// the course at a glance and one tile per way of revising, each with a live
// counter. The bottom of the back stack; shows the onboarding on first start.
#include <QBoxLayout>
#include <QGridLayout>
#include <QPointer>

#include "onboarding.h"
#include "shell/base.h"

#include "kit/mascot.h"

class HomeScreen : public ScreenBase {
  Q_OBJECT
 public:
  void setup(QVariantMap& args) override;
  void build() override;
  bool on_back() override;
  bool handle_key(QKeyEvent* event) override;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 public:
  void open_onboarding();
  Onboarding* onboarding() const { return _onboarding; }
  Mascot* mascot() const { return _mascot; }
  // The tip the mascot gives when pressed: a random card, or nothing without cards.
  void give_tip();

  // Counter texts of the tiles (the tests read them too).
  static QString due_cards_text();
  static QString goal_text(qint64 done);

 private:
  QWidget* _top_bar();
  QWidget* _rank_card();
  QWidget* _course_tile();
  QWidget* _mode_grid();

  // Lays the screen out for its width: margins, the course beside or above
  // the modes, the top bar on one or two rows, the modes' columns.
  void _fit_width();

  // Below this width the course tile goes above the modes.
  static constexpr int STACK_BELOW_W = 1100;
  // Room a scroll bar may take from the modes' width.
  static constexpr int SCROLL_BAR = 16;
  // A mode tile's width around its texts: margins, the icon plate and its gap.
  static constexpr int MODE_TILE_AROUND = 22 + 22 + 46 + 12;

  QBoxLayout* _body = nullptr;
  QHBoxLayout* _top_first = nullptr;
  QHBoxLayout* _top_second = nullptr;
  QList<QWidget*> _top_widgets;  // in order: mascot, titles, rank card, streak, gear, bulb
  QWidget* _titles = nullptr;
  QWidget* _rank = nullptr;
  QWidget* _streak = nullptr;
  QGridLayout* _modes = nullptr;
  QList<QWidget*> _mode_tiles;
  int _mode_columns = 0;
  QPointer<Mascot> _mascot;
  QPointer<Onboarding> _onboarding;
};
