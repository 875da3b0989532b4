#pragma once
// The chapter screen: the hub of one chapter, with its course sheet, its
// flash cards, its three quiz levels, its workshops and, when it has any,
// its simulated test administrations.
#include <QJsonObject>

class QBoxLayout;
class QGridLayout;
class QVBoxLayout;

#include "shell/base.h"

class ChapterScreen : public ScreenBase {
  Q_OBJECT
 public:
  // Workshop type → icon; a type that is not listed gets "puzzle".
  static QString atelier_icon(const QString& type);

  void setup(QVariantMap& args) override;
  void build() override;

  QString chap_id() const { return _chap_id; }
  // The footer of a quiz tile (level 1..3).
  static QString quiz_footer(const QString& chap_id, int level);
  // Below this width the sheet and cards go above the quizzes and workshops.
  static constexpr int STACK_BELOW_W = 1100;
  // A quiz tile narrower than this goes onto the next row.
  static constexpr int QUIZ_TILE_MIN_W = 200;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  QWidget* _fiche_tile();
  QWidget* _cards_tile();
  QWidget* _quiz_tile(int level);
  QWidget* _atelier_tile(const QJsonObject& entry, int index);
  QWidget* _mastery_chip();
  void _passation_button();
  void _reflow();

  QString _chap_id;
  QJsonObject _ch;
  QColor _color;
  QBoxLayout* _body = nullptr;
  QVBoxLayout* _left = nullptr;    // the sheet and cards column beside the quizzes
  QVBoxLayout* _column = nullptr;  // the scrolling column of the quizzes
  QWidget* _fiche = nullptr;
  QWidget* _cards = nullptr;
  QGridLayout* _quizzes = nullptr;
  QList<QWidget*> _quiz_tiles;
  int _quiz_columns = 0;
};
