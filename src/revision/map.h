#pragma once
// The course map: the twelve chapters as round buttons along a winding path,
// three rows of four, each with its stars; the mascot stands by the
// recommended chapter, beside its button where it covers nothing (hidden
// when the columns leave no such room). Every chapter is open.
#include <QPointer>

#include "kit/mascot.h"
#include "path_draw.h"
#include "shell/base.h"

class MapScreen : public ScreenBase {
  Q_OBJECT
 public:
  static constexpr int BOX_W = 230, BOX_H = 160, BUTTON = 96;
  // Where a marker's title starts, and the least gap between two rows of markers.
  static constexpr int TITLE_TOP = 122, ROW_GAP = 12;
  // Between the mascot and the button it stands by.
  static constexpr int MASCOT_GAP = 4;

  void setup(QVariantMap& args) override;
  void build() override;

  // The first chapter with fewer than 3 stars; the last when all have 3.
  static int recommended();
  int mascot_index() const { return _recommended; }
  const QList<QWidget*>& markers() const { return _markers; }
  QWidget* area() const { return _area; }
  Mascot* mascot() const { return _mascot; }
  // Places the markers, the path and the mascot in the map area.
  void layout_map();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* _marker(const QJsonObject& chapter);
  void _place_mascot();

  QWidget* _area = nullptr;
  PathDraw* _path = nullptr;
  QPointer<Mascot> _mascot;
  QList<QWidget*> _markers;
  int _recommended = 0;
};
