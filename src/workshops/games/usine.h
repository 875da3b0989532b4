#pragma once
// The token factory: one shape and one color chosen make a token, which
// joins the list of tokens made; the student makes the 12 different tokens
// and says when they have finished, and the order they made them in is read
// as a strategy (usine_rules.h).
#include <QPointer>

#include "usine_rules.h"
#include "workshops/game.h"

class QBoxLayout;
class QGridLayout;
class QScrollArea;
namespace UI {
class Paragraph;
}

class UsineGame : public Game {
  Q_OBJECT
 public:
  void start() override;

  // Choosing a shape or a color (by its name); ignored while over or waiting.
  void choose_shape(const QString& shape);
  void choose_color(const QString& color);
  // "J'ai fini !".
  void finish();

  const QList<UsineRules::Token>& made() const { return _made; }
  int relances() const { return _relances; }
  QString shape_selected() const { return _shape_sel; }
  QString color_selected() const { return _color_sel; }
  // The output cells, in the order of making.
  QList<QWidget*> cells() const;

  static constexpr double CONCLUDE_DELAY = 2.6;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void _try_make();
  void _refresh_selectors();
  void _update_status();
  void _conclude();
  void _place_cells();

  QList<UsineRules::Token> _made;
  QHash<QString, int> _unique;  // key → number of its first making
  QString _shape_sel, _color_sel;
  int _relances = 0;
  int _columns = 6;
  QBoxLayout* _row = nullptr;
  QGridLayout* _output = nullptr;
  QScrollArea* _scroll = nullptr;
  UI::Paragraph* _explanation = nullptr;
  QList<QPointer<UI::KeyButton>> _shape_buttons, _color_buttons;
};
