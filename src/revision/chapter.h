#pragma once
// The chapter screen: the hub of one chapter, with its course sheet, its
// flash cards, its three quiz levels, its workshops and, when it has any,
// its simulated test administrations.
#include <QJsonObject>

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

 private:
  QWidget* _fiche_tile();
  QWidget* _cards_tile();
  QWidget* _quiz_tile(int level);
  QWidget* _atelier_tile(const QJsonObject& entry, int index);
  QWidget* _mastery_chip();
  void _passation_button();

  QString _chap_id;
  QJsonObject _ch;
  QColor _colour;
};
