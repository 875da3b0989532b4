#pragma once
// The simulated administration ("passation"): the student is the examiner of
// a fictional child taking one test of the battery. Each decision (the
// instruction, the prompt, the demonstration, the scoring) is a question; the
// child reacts in mood and words, the examiner's notebook keeps what was
// expected, the progress stars fill in gold or red, and the end gives stars,
// XP and badges.
#include <QJsonObject>
#include <QList>
#include <QPointer>

#include "clinic/step_run.h"
#include "kit/labels.h"
#include "progress/clinic_records.h"

class ChildFigure;
class Icon;
class QBoxLayout;
class SpeechPanel;

class PassationScreen : public StepRunScreen {
  Q_OBJECT
 public:
  static constexpr const char* DEFAULT_ID = "p_classif";
  static const QStringList TYPES;  // "qcm" (the default), "vf", "multi", "ordre"

  // The bubble's text for what the child says: « » around spoken words, a
  // stage direction (beginning with "(") as it stands, "" for none.
  static QString bubble_text(const QString& words);
  // What the notebook says was expected for a decision's question.
  static QString expected_answer(const QJsonObject& question);

  void setup(QVariantMap& args) override;
  void build() override;

  QString passation_id() const { return _id; }
  ChildFigure* child() const { return _child; }
  QString bubble() const;
  const QList<QPointer<Icon>>& dots() const { return _dots; }
  const Save::PassationOutcome& outcome() const { return _outcome; }

 protected:
  QString step_chip(int index, int count) const override;
  QString listen_tooltip() const override;
  QString next_label(bool last) const override;
  QString quit_text() const override;
  void build_step_body(const RunStep& step) override;
  void step_shown(const RunStep& step) override;
  void step_answered(const RunStep& step, bool ok) override;
  QString reaction_text(bool ok) const override;
  QString note_summary(const RunStep& step) const override;
  QJsonObject peek_question(const RunStep& step) const override;
  QString spoken_intro(const RunStep& step) const override;
  void finish_run() override;
  void layout_changed(bool narrow) override;

 private:
  void _say(const QString& text);

  QString _id;
  QJsonObject _p;
  QString _chap;
  QJsonObject _enfant;
  ChildFigure* _child = nullptr;
  QWidget* _identity = nullptr;
  QBoxLayout* _head = nullptr;
  SpeechPanel* _bubble = nullptr;
  QList<QPointer<Icon>> _dots;
  Save::PassationOutcome _outcome;
};
