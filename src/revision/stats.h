#pragma once
// The statistics: the five totals, each chapter's mastery, the weak point with
// its button, the activity of the last 14 days, the last mock-exam marks, the
// hardest questions, and the summary the student copies. The figures come from
// progress/stats.h; this screen only shows them.
#include "shell/base.h"

class QBoxLayout;

class StatsScreen : public ScreenBase {
  Q_OBJECT
 public:
  void setup(QVariantMap& args) override;
  void build() override;
  bool on_back() override;
  // Opens the summary dialog ("Copier mon bilan").
  void open_summary();

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void _fit_width();
  QWidget* _totals();
  QWidget* _mastery_panel();
  QWidget* _activity_panel();
  QBoxLayout* _columns = nullptr;
  QBoxLayout* _tiles = nullptr;
};
