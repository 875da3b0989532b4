#pragma once
// The library: the search over the whole course (abbreviations, sections,
// cards, questions, slide numbers), the student's bookmarks, one tile per
// chapter and the course's abbreviations. Every result and tile opens the
// fiche reader, at the section when one is known. Results mark the words
// matched; a search without results offers the nearest term of the course.
//
// The search runs a quarter of a second after the last keystroke. In the
// field, Enter runs it at once and opens the first result; Down, Up and Tab
// run it at once and put the keyboard ring on the first result (or chapter
// tile). Typing while the ring is elsewhere goes back to the field.
#include <QList>
#include <QPointer>

#include "content/search.h"
#include "shell/base.h"

class QLineEdit;
class QVBoxLayout;
class TileGrid;

class LibraryScreen : public ScreenBase {
  Q_OBJECT
 public:
  // Seconds after the last keystroke before the search runs.
  static constexpr double PENDING_SECS = 0.25;

  void setup(QVariantMap& args) override;
  void build() override;
  void remember_state() override;
  bool handle_key(QKeyEvent* event) override;

  QLineEdit* field() const { return _field; }
  // Runs the search now on the field's text (and drops the pending one).
  void run_search();
  bool search_pending() const { return _pending >= 0; }
  // The result tiles shown now, in order.
  QList<QAbstractButton*> result_tiles() const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* _search_row();
  QWidget* _marks();
  QWidget* _chapter_grid();
  QWidget* _result_tile(const Data::Hit& hit);
  QWidget* _suggestion_tile(const QString& near);
  void _add_result(QWidget* widget);
  void _text_changed();
  void _run_pending();
  void _leave_field();

  QLineEdit* _field = nullptr;
  QWidget* _results = nullptr;
  QVBoxLayout* _results_box = nullptr;
  QList<QPointer<QAbstractButton>> _result_tiles;
  QWidget* _marks_box = nullptr;
  TileGrid* _grid = nullptr;
  QWidget* _glossary = nullptr;
  QStringList _words;  // the query's words, marked in the results
  int _pending = -1;
};
