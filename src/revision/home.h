#pragma once
// The home screen: the student's standing (rank, XP, today's goal, streak),
// the course at a glance and one tile per way of revising, each with a live
// counter. The bottom of the back stack; shows the onboarding on first start.
#include <QBoxLayout>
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

  void _fit_width();

  QBoxLayout* _body = nullptr;
  QPointer<Mascot> _mascot;
  QPointer<Onboarding> _onboarding;
};
