#pragma once
// The quick peek: an overlay that shows, above any screen, the one course-sheet
// section that best matches a question, with "Fermer" and, when asked for,
// "Ouvrir toute la fiche". The screen frame opens it ("Revoir dans la fiche")
// once install() has handed it the opener.
#include <QJsonObject>
#include <QPointer>
#include <QWidget>

#include "kit/veil.h"

class QScrollArea;

class QuickPeek : public UI::Veil {
  Q_OBJECT
 public:
  // The overlay over parent for the question's best section, or nullptr (and
  // nothing shown) when no section of its chapter matches.
  static QuickPeek* show_for(QWidget* parent, const QJsonObject& question, bool with_open = true);
  // Gives the screen base its peek opener: it opens the peek and, with
  // with_open, answers open_full by going (pushed) to "fiche" at the section.
  static void install();

  // Closes the overlay (at most once): emits closed, then removes it.
  void dismiss();

  QString chap_id() const { return _chap_id; }
  int section() const { return _section; }
  QWidget* card() const { return _card; }
  QScrollArea* scroll() const { return _scroll; }

 signals:
  void closed();
  void open_full(const QString& chap_id, int section);

 protected:
  // A press on the veil outside the card closes the peek.
  void mousePressEvent(QMouseEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void parent_resized() override { _fit(); }

 private:
  QuickPeek(QWidget* parent, const QString& chap_id, int section);
  void _build(bool with_open);
  void _fit();

  QString _chap_id;
  int _section = -1;
  bool _closed = false;
  QWidget* _card = nullptr;
  QScrollArea* _scroll = nullptr;
};
