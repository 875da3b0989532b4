#pragma once
// The custom quiz builder: the student picks the chapters, the level, the
// number of questions and whether the least mastered come first; the builder
// starts a quiz on the picked questions and remembers the choice for next
// time. The choices and the pick are rules of progress/custom_pick.h; this
// screen shows them and calls them.
//
// Public surface: CustomScreen (setup, build, and for tests choice,
// available, start_button).
#include <QList>
#include <QPair>
#include <QPointer>
#include <functional>

#include "core/rng.h"
#include "progress/custom_pick.h"
#include "quiz/custom_button.h"
#include "shell/base.h"

class QBoxLayout;
class QGridLayout;

class CustomScreen : public ScreenBase {
  Q_OBJECT
 public:
  static constexpr int CHAPTER_COLUMNS = 4;
  // Below this width each heading goes above its keys.
  static constexpr int STACK_BELOW_W = 760;

  void setup(QVariantMap& args) override;
  void build() override;

  const Save::CustomChoice& choice() const { return _choice; }
  // Questions the choice offers (before the number is applied).
  int available() const { return _available; }
  WrapButton* start_button() const { return _start; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  QWidget* _chapters_part();
  QWidget* _level_part();
  QWidget* _count_part();
  // A key of one choice, white until _refresh colours it; pressing it
  // applies `change`, then refreshes.
  WrapButton* _choice_key(const QString& text, const QString& name, double size, int min_w,
                          std::function<void()> change);
  QBoxLayout* _heading_row(const QString& heading, QWidget* keys);
  void _toggle_chapter(const QString& id);
  void _select_all(bool on);
  void _refresh();
  void _reflow();
  void _start_quiz();

  Save::CustomChoice _choice;
  QStringList _course;  // chapter ids, in course order
  Rng _rng;
  int _available = 0;
  QList<QPair<QString, QPointer<WrapButton>>> _chapter_keys;
  QList<QPointer<WrapButton>> _level_keys, _count_keys;
  QPointer<WrapButton> _weak, _start;
  QGridLayout* _grid = nullptr;
  int _columns = 0;
  QList<QWidget*> _headings;
  QList<QBoxLayout*> _rows;           // heading beside its keys, or above them on a narrow window
  QBoxLayout* _count_line = nullptr;  // the numbers, then the toggle beside or below them
};
