#pragma once
// The fiche reader: one chapter's course sheet, its sections as blocks in
// content order, a table of contents, per-section actions (bookmark, read
// aloud, self-test), a memo mode that hides the ages in the tables, and the
// rule that marks the sheet read (+20 XP) once the student has scrolled
// through it from its top to its end.
#include <QJsonObject>
#include <QList>
#include <QPointer>
#include <QScrollArea>
#include <functional>

#include "kit/anim.h"
#include "shell/base.h"

class QScrollBar;

class FicheScreen : public ScreenBase {
  Q_OBJECT
 public:
  static constexpr int READ_XP = 20;

  void setup(QVariantMap& args) override;
  void build() override;
  void detach() override;
  // Page Down, Page Up, Home, End and the arrows up and down scroll the sheet.
  bool handle_key(QKeyEvent* event) override;

  // Below these widths the contents column, then the origin legend, give
  // their room to the sheet itself.
  static constexpr int CONTENTS_MIN_W = 1000;
  static constexpr int LEGEND_MIN_W = 1100;

  QString chap_id() const { return _chap_id; }
  bool memo() const { return _memo; }
  bool saw_top() const { return _saw_top; }
  bool marked() const { return _marked; }
  const QList<QWidget*>& blocks() const { return _blocks; }
  QScrollArea* main_area() const { return _area; }
  // The scroll offset at which a section's block starts (clamped to the range).
  int block_offset(int section) const;
  // Table of contents: glides to the section; the move never counts as reading.
  void jump_to(int section);
  // The contents list over the sheet (the narrow window's "Sommaire" button);
  // closing returns whether it was open.
  void open_contents();
  bool close_contents();
  QWidget* contents_overlay() const { return _contents_overlay; }
  bool on_back() override;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  QWidget* _legend_and_memo();
  QWidget* _contents();
  // The scrolling list of the contents; pressing entry i calls pick(i).
  QWidget* _contents_list(const QString& name, const std::function<void(int)>& pick);
  QWidget* _actions(int index, const QJsonObject& section);
  QWidget* _end_panel();
  void _after_layout();
  void _on_scroll(int value);
  void _read();
  void _test(const QStringList& ids);
  void _toggle_memo();
  int _offset() const;
  QScrollBar* _bar() const;
  bool _program_scrolling() const;

  QString _chap_id;
  QJsonObject _ch;
  QColor _color;
  bool _memo = false;
  int _section = -1;
  int _scroll = -1;
  bool _saw_top = false;
  bool _marked = false;
  qint64 _auto_until = 0;
  QList<QWidget*> _blocks;
  QPointer<QScrollArea> _area;
  QPointer<QWidget> _contents_panel;
  QPointer<QWidget> _legend;
  QPointer<QAbstractButton> _contents_button;
  QPointer<QWidget> _contents_overlay;
  AnimHandle _glide;
};
