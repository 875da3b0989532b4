#pragma once
// A layout that places its items in rows, left to right, wrapping to a new
// row when the next item does not fit; rows can be centred. It reports its
// height for a width, so it grows inside columns and scroll areas.
#include <QLayout>
#include <QList>

namespace UI {

class FlowLayout : public QLayout {
  Q_OBJECT
 public:
  explicit FlowLayout(QWidget* parent = nullptr, int h_spacing = 8, int v_spacing = 8);
  ~FlowLayout() override;

  void set_spacing(int h, int v);
  int h_spacing() const { return _h; }
  int v_spacing() const { return _v; }
  // Each row centred (true) or flush left (false, the default).
  void set_centered(bool on);

  void addItem(QLayoutItem* item) override;
  int count() const override { return int(_items.size()); }
  QLayoutItem* itemAt(int index) const override;
  QLayoutItem* takeAt(int index) override;
  Qt::Orientations expandingDirections() const override { return {}; }
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  QSize minimumSize() const override;
  QSize sizeHint() const override;
  void setGeometry(const QRect& rect) override;

 private:
  // Lays the items out in rect (only measuring when apply is false);
  // returns the height used.
  int _arrange(const QRect& rect, bool apply) const;
  QList<QLayoutItem*> _items;
  int _h, _v;
  bool _centered = false;
};

}  // namespace UI
