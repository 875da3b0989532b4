#pragma once
// Memory pairs: the cards of the entry's pairs lie face down; two are turned
// per turn, and a pair stays face up when its two faces belong together.
// The fewer the turns, the more stars.
#include <QList>
#include <QPointer>

#include "kit/key_button.h"
#include "workshops/game.h"
#include "workshops/games/memory_rules.h"

class QGridLayout;
namespace UI {
class Paragraph;
}

class MemoryCard : public UI::KeyButton {
  Q_OBJECT
 public:
  enum class Look { Back, Face, Match, Bad };
  MemoryCard(const QColor& color, const MemoryRules::Card& card, const QString& face);
  const MemoryRules::Card& card() const { return _card; }
  QString face() const { return _face; }
  Look look() const { return _look; }
  void set_look(Look look);
  // Its place in the deck, from 1, for its name aloud ("Carte 4, cachée").
  void set_number(int number);
  // The height the face's text needs at that width.
  int face_height(int width) const;

 private:
  QColor _color;
  MemoryRules::Card _card;
  QString _face;
  UI::Paragraph* _label;
  Look _look = Look::Back;
  int _number = 0;
  void _tell();
};

class MemoryGame : public Game {
  Q_OBJECT
 public:
  void start() override;

  const QList<MemoryCard*>& deck() const { return _deck; }
  int pairs() const { return int(_pairs.size()); }
  int moves() const { return _moves; }
  // "6 paires en 9 coups": its success is a share of 100 by the turns taken.
  QString result_text(int success, int total) const override;
  int found() const { return _found; }
  // The columns of the deck's layout (4 or 6), and those shown now (fewer
  // on a narrow window).
  int columns() const { return _layout_columns; }
  int shown_columns() const { return _columns; }
  bool busy() const { return _busy; }
  const QList<MemoryCard*>& revealed() const { return _revealed; }

  void turn(MemoryCard* card);

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void _flip(MemoryCard* card, MemoryCard::Look look);
  void _judge();
  void _update_status();
  void _size_cards();

  QList<MemoryRules::Pair> _pairs;
  QList<MemoryCard*> _deck;
  QList<MemoryCard*> _revealed;
  QWidget* _grid_box = nullptr;
  QGridLayout* _grid = nullptr;
  int _layout_columns = 4;
  int _columns = 4;
  int _moves = 0;
  int _found = 0;
  bool _busy = false;
};
