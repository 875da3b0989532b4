#pragma once
// The help ("Comment jouer"): thirteen illustrated panels that explain the
// app, in a grid of two columns (one on a narrow window), and "Revoir la
// présentation", which opens the first-run presentation again on home.
// Up, Down, Page Up, Page Down, Home and End scroll the panels (they hold no
// button, so the ring alone would never bring the lower ones into view);
// Tab, Left and Right move the ring as everywhere.
#include <QList>

#include "shell/base.h"

class HelpScreen : public ScreenBase {
  Q_OBJECT
 public:
  struct Section {
    const char* icon;
    const char* title;
    const char* text;
  };
  // The panels, in the order they show.
  static const QList<Section>& sections();
  // Panels narrower than this (at the normal text size; it grows with the
  // text) go in one column.
  static constexpr int PANEL_MIN_W = 330;

  void setup(QVariantMap& args) override;
  void build() override;
  bool handle_key(QKeyEvent* event) override;
  // What "Revoir la présentation" does.
  void replay_onboarding();

 private:
  QWidget* _panel(const Section& section);
};
