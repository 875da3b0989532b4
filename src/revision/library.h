#pragma once
// The library: the search over the whole course (sections, cards, questions,
// slide numbers), the student's bookmarks and one tile per chapter. Every
// result and tile opens the fiche reader, at the section when one is known.
#include <QPointer>

#include "shell/base.h"

class QLineEdit;
class QVBoxLayout;
class QGridLayout;
class QLabel;
namespace Data {
struct Hit;
}

class LibraryScreen : public ScreenBase {
  Q_OBJECT
 public:
  // Seconds after the last keystroke before the search runs.
  static constexpr double PENDING_SECS = 0.25;

  void setup(QVariantMap& args) override;
  void build() override;
  void remember_state() override;

  QLineEdit* field() const { return _field; }
  // Runs the search now on the field's text (and drops the pending one).
  void run_search();
  bool search_pending() const { return _pending >= 0; }
  // The result tiles shown, in order.
  QList<QAbstractButton*> result_tiles() const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  QWidget* _search_row();
  QWidget* _marks();
  QWidget* _chapter_grid();
  QWidget* _result_tile(const Data::Hit& hit);
  void _text_changed();
  void _leave_field();
  void _lay_grid(int columns);

  QLineEdit* _field = nullptr;
  QWidget* _results = nullptr;
  QVBoxLayout* _results_box = nullptr;
  QWidget* _marks_box = nullptr;
  QWidget* _grid_box = nullptr;
  QGridLayout* _grid = nullptr;
  QList<QWidget*> _tiles;
  int _grid_columns = 0;
  int _pending = -1;
};
