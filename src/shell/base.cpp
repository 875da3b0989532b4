#include "base.h"

ScreenBase::ScreenBase(QWidget* parent) : QWidget(parent) {}
ScreenBase::~ScreenBase() = default;

void ScreenBase::detach() {
  if (_detached) return;
  _detached = true;
  emit detaching();
}
