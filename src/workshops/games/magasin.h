#pragma once
// "magasin": a group of boys leaving for a cold country is shown, then hidden
// behind a folding screen for good; in four trips to the shop the student
// brings back just what is needed (hats, umbrellas, gloves, buttons), keeping
// the number of boys in mind.
#include "workshops/game.h"

namespace UI {
class ElidedLabel;
class FlowLayout;
class Paragraph;
}  // namespace UI

class MagasinGame : public Game {
  Q_OBJECT
 public:
  void start() override;

  int boys() const { return _boys; }
  int step() const { return _step; }  // 0..3 (through its verdict's pause), 4 once the last trip is back
  int basket() const { return _basket; }
  bool showing_boys() const { return _showing_boys; }
  int success() const { return _success; }
  QString prompt() const;
  QWidget* stage() const { return _stage; }
  // "Ils sont prêts : au magasin !" (null once the shop is open).
  UI::KeyButton* go_button() const { return _go; }
  // The shop's own key, for the keyboard ring: one object per press.
  UI::KeyButton* shop_key() const { return _shop_key; }
  UI::KeyButton* remove_button() const { return _remove; }
  UI::KeyButton* bring_button() const { return _bring; }

  // A tap on the stage at x (stage pixels): one object when it lands in the shop.
  void tap_stage(double x);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void _open_shop();
  void _stage_changed();
  void _begin_trip();
  void _take(double x);
  void _bring_back();

  int _boys = 0;
  int _step = 0;
  int _basket = 0;
  bool _showing_boys = true;
  int _success = 0;
  UI::Paragraph* _prompt = nullptr;
  UI::Paragraph* _basket_line = nullptr;
  QWidget* _stage = nullptr;
  UI::FlowLayout* _actions = nullptr;
  UI::KeyButton* _go = nullptr;
  UI::KeyButton* _shop_key = nullptr;
  UI::KeyButton* _remove = nullptr;
  UI::KeyButton* _bring = nullptr;
};
