#pragma once
// The list of clinical cases ("cases"): one tile per case of the content, in
// file order, with the child's initial, name and age, the presentation and
// whether the case is solved; a last tile leads to the profile game.
#include "shell/base.h"

class TileGrid;

class CasesScreen : public ScreenBase {
  Q_OBJECT
 public:
  // The letter in a case's avatar: the first letter of the name, "?" without one.
  static QString initial(const QString& name);

  void setup(QVariantMap& args) override;
  void build() override;
  TileGrid* grid() const { return _grid; }

 private:
  QWidget* _case_tile(const QJsonObject& c);
  QWidget* _profile_tile();
  TileGrid* _grid = nullptr;
};
