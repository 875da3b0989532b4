#pragma once
// The trophies: the ladder of ranks, from the highest down, with the current
// one marked and the way to the next, and every badge, won or not.
#include "shell/base.h"

class QBoxLayout;

class TrophiesScreen : public ScreenBase {
  Q_OBJECT
 public:
  void setup(QVariantMap& args) override;
  void build() override;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void _fit_width();
  QWidget* _ranks();
  QWidget* _badges();
  QBoxLayout* _columns = nullptr;
};
