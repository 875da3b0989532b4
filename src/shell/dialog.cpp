// Confirmation dialogs of the screen base: one veil at a time over the
// screen, taking the pointer, with a card of text and two buttons.
#include <QVBoxLayout>

#include "base.h"

bool ScreenBase::modal_open() const { return _veil && !_veil->property("_removing").toBool(); }

bool ScreenBase::close_modal() {
  if (!modal_open()) return false;
  QWidget* veil = _veil;
  veil->setProperty("_removing", true);
  veil->hide();
  veil->deleteLater();
  _veil = nullptr;
  _modal_column = nullptr;
  if (!keyboard_nav && _ring) _ring->hide();
  return true;
}

void ScreenBase::modal_add(QWidget* widget) {
  if (!modal_open() || !_modal_column || !widget) return;
  _modal_column->insertWidget(_modal_insert++, widget);
}
