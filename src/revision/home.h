#pragma once
// The home screen: the first screen of every run.
#include "shell/base.h"

class HomeScreen : public ScreenBase {
  Q_OBJECT
 public:
  void setup(QVariantMap& args) override;
  void build() override;
};
