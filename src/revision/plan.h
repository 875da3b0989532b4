#pragma once
// "Mon plan": what to do today toward the exam date, item by item (cards,
// chapters, mock exam, mistakes), each ticked once done today and each with
// the button that starts it; then the readiness of every chapter. The rules
// are the progress store's (today_plan, readiness); this screen shows them.
#include "shell/base.h"

class PlanScreen : public ScreenBase {
  Q_OBJECT
 public:
  void setup(QVariantMap& args) override;
  void build() override;

 private:
  QWidget* _today_panel();
  QWidget* _no_date_panel(const QString& text);
};
