#include "home.h"

#include <QCoreApplication>
#include <QLabel>
#include <QVBoxLayout>

void HomeScreen::setup(QVariantMap&) { keyboard_nav = true; }

void HomeScreen::build() {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(44, 22, 44, 22);
  column->addStretch();
  auto* title = new QLabel("Dazidez K-VZ", this);
  QFont f = title->font();
  f.setPixelSize(48);
  f.setBold(true);
  title->setFont(f);
  title->setAlignment(Qt::AlignCenter);
  column->addWidget(title);
  auto* version = new QLabel("Version " + QCoreApplication::applicationVersion(), this);
  version->setObjectName("version");
  version->setAlignment(Qt::AlignCenter);
  column->addWidget(version);
  column->addStretch();
}
