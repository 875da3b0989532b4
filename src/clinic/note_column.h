#pragma once
// The column that fills note by note beside a clinical run: the case's
// dossier or the examiner's notebook. A heading, then a scrolling list of
// notes, each a check or a cross, the step's title and what was expected.
#include <QString>
#include <QWidget>

class QScrollArea;
class QVBoxLayout;

class NoteColumn : public QWidget {
  Q_OBJECT
 public:
  explicit NoteColumn(const QString& heading, const QColor& color, QWidget* parent = nullptr);
  // Appends a note and brings it into view.
  void add_note(bool ok, const QString& title, const QString& summary);
  int count() const { return _count; }
  QScrollArea* scroll() const { return _scroll; }

 private:
  QScrollArea* _scroll = nullptr;
  QVBoxLayout* _list = nullptr;
  QWidget* _empty = nullptr;
  QColor _color;
  int _count = 0;
};
