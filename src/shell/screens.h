#pragma once
// The screens table: a factory per screen name. Subsystems register their
// screens at start-up; a name that is not registered is unknown to the root.
#include <QString>
#include <QStringList>
#include <functional>

class ScreenBase;

namespace Screens {
// The screen names of the program.
extern const QStringList NAMES;
using Factory = std::function<ScreenBase*()>;
// Registers a screen; a name outside NAMES is a programmer error, logged and ignored.
void add(const QString& name, Factory factory);
bool known(const QString& name);
// A new screen for the name, or nullptr when none is registered.
ScreenBase* create(const QString& name);
}  // namespace Screens
