#pragma once
// The results screen that closes every quiz run. It replaces the quiz and
// receives its result dictionary; it records what only a finished run earns
// (a chapter star, the daily streak, an exam mark, records, badges and bonus
// XP) exactly once, writing its bookkeeping back into its own arguments so a
// rebuild (after the full fiche opened from a correction) shows the same
// figures without recording, animating or announcing again.
#include <QJsonObject>
#include <QList>
#include <QPointer>
#include <QScrollArea>
#include <QVariantMap>

#include "kit/labels.h"
#include "kit/mascot.h"
#include "kit/ui_widgets.h"
#include "quiz/modes.h"
#include "shell/base.h"

class ResultsScreen : public ScreenBase {
  Q_OBJECT
 public:
  struct Tally {
    QString chapter;
    int right = 0;
    int answers = 0;
  };
  // Right answers and answers per chapter, by chapter number (99 when missing).
  static QList<Tally> by_chapter(const QVariantList& answers);
  // The right answer of a question as text.
  static QString answer_text(const QJsonObject& question);
  // The verdict for a ratio of right answers.
  static QString verdict(double ratio);
  // The first of levels 1, 2, 3 whose star is not won; 3 when all are.
  static int next_level(const QString& chapter_id);

  void setup(QVariantMap& args) override;
  void build() override;
  bool on_back() override;

  bool rebuilt() const { return _rebuilt; }
  int bonus() const { return _bonus; }
  bool star_won() const { return _star_won; }
  bool new_record() const { return _new_record; }
  int note20() const { return _note20; }
  QWidget* played_star() const { return _played_star; }
  UI::ElidedLabel* rank_label() const { return _rank_label; }
  UI::ProgressBar* rank_bar() const { return _rank_bar; }
  Mascot* mascot() const { return _mascot; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void _record(QVariantMap& args);
  QWidget* _left_panel();
  QWidget* _right_column();
  QWidget* _correction_card(const QJsonObject& q, const QString& given);
  void _replay();
  void _celebrate();
  void _arrange();

  QuizMode _mode = QuizMode::Ids;
  bool _known_mode = false;
  QString _chap_id;
  int _level = 1;
  QString _asked_title;
  int _total = 1;  // at least 1 in every ratio and mark
  int _correct = 0;
  int _score = 0, _best_combo = 0, _xp = 0;
  double _exam_time = 0;
  QVariantList _answers;

  bool _rebuilt = false;
  qint64 _old_xp = 0;
  int _bonus = 0;
  bool _star_won = false;
  int _note20 = -1;
  bool _new_record = false;

  QBoxLayout* _columns = nullptr;
  QPointer<QWidget> _summary;
  QPointer<QWidget> _corrections;
  QPointer<QScrollArea> _corrections_scroll;
  QPointer<Mascot> _mascot;
  QPointer<QWidget> _played_star;
  QPointer<UI::ElidedLabel> _rank_label;
  QPointer<UI::ProgressBar> _rank_bar;
};
