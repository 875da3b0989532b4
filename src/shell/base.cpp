#include "base.h"

#include "app.h"
#include "kit/ui_palette.h"
#include "screens.h"

ScreenBase::ScreenBase(QWidget* parent) : QWidget(parent) {}
ScreenBase::~ScreenBase() = default;

void ScreenBase::detach() {
  if (_detached) return;
  _detached = true;
  emit detaching();
}

void ScreenBase::go(const QString& name, const QVariantMap& args) {
  if (!app) return;
  // A tile whose screen is not part of this build yet tells the student so,
  // rather than doing nothing (the root logs the name).
  if (!Screens::known(name))
    app->toast(QStringLiteral("Cette partie arrive bientôt"), QStringLiteral("bulb"), UI::WARN);
  app->go(name, args, true);
}
