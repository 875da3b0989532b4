#include "base.h"

#include "app.h"

ScreenBase::ScreenBase(QWidget* parent) : QWidget(parent) {}
ScreenBase::~ScreenBase() = default;

void ScreenBase::detach() {
  if (_detached) return;
  _detached = true;
  emit detaching();
}

void ScreenBase::go(const QString& name, const QVariantMap& args) {
  if (app) app->go(name, args, true);
}
