#pragma once
// The list of simulated administrations ("passations"): all of them, or one
// chapter's, ordered by chapter, each tile with its child figure, the chapter,
// the test, the child's age and class, and the best stars once finished.
#include <QJsonObject>
#include <QList>

#include "shell/base.h"

class TileGrid;

class PassationsScreen : public ScreenBase {
  Q_OBJECT
 public:
  // The passations listed for a chapter filter ("" for all), sorted by their
  // chapter's number (99 for an unknown chapter), ties in file order.
  static QList<QJsonObject> listed(const QString& chap);

  void setup(QVariantMap& args) override;
  void build() override;
  TileGrid* grid() const { return _grid; }
  QString filter() const { return _chap; }

 private:
  QWidget* _tile(const QJsonObject& p);
  QString _chap;
  TileGrid* _grid = nullptr;
};
