#include "home.h"

#include <QCoreApplication>
#include <QVBoxLayout>

#include "kit/ui_factory.h"

void HomeScreen::setup(QVariantMap&) { keyboard_nav = true; }

void HomeScreen::build() {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(44, 22, 44, 22);
  column->addStretch();
  column->addWidget(UI::label("Dazidez K-VZ", 56, UI::INK, true, Qt::AlignCenter));
  auto* version = UI::label("Version " + QCoreApplication::applicationVersion(), 18, UI::DIM, false, Qt::AlignCenter);
  version->setObjectName("version");
  column->addWidget(version);
  column->addStretch();
}
