#pragma once
// The clinical case ("case"): the steps of one child's file, read one by one.
// Each step shows an observation and, most of the time, a question about it;
// the dossier on the left gets one note per answered step, so that at the end
// it reads as the whole line of reasoning. Solved with at least half of the
// steps right (and one right at least); the end records the best score, the
// XP and the badges.
#include <QJsonObject>

#include "clinic/step_run.h"
#include "progress/clinic_records.h"

class Mascot;

class CaseScreen : public StepRunScreen {
  Q_OBJECT
 public:
  static constexpr const char* DEFAULT_ID = "maxime";
  static constexpr const char* DEFAULT_COLOR = "#22a8b8";
  static const QStringList TYPES;  // "qcm" (the default), "vf", "multi"

  void setup(QVariantMap& args) override;
  void build() override;

  QString case_id() const { return _id; }
  Mascot* mascot() const { return _mascot; }
  const Save::CaseOutcome& outcome() const { return _outcome; }

 protected:
  QString step_chip(int index, int count) const override;
  QString listen_tooltip() const override;
  QString next_label(bool last) const override;
  QString quit_text() const override;
  void build_step_body(const RunStep& step) override;
  void step_answered(const RunStep& step, bool ok) override;
  QString note_summary(const RunStep& step) const override;
  QJsonObject peek_question(const RunStep& step) const override;
  QString spoken_intro(const RunStep& step) const override;
  void finish_run() override;

 private:
  QString _id;
  QJsonObject _case;
  Mascot* _mascot = nullptr;
  Save::CaseOutcome _outcome;
};
