#pragma once
// The push buttons a screen reader finds below a widget, in tree order.
#include <QAccessible>
#include <QList>
#include <QWidget>
#include <functional>

inline QList<QAccessibleInterface*> accessible_buttons(QWidget* root) {
  QList<QAccessibleInterface*> out;
  std::function<void(QAccessibleInterface*)> walk = [&](QAccessibleInterface* i) {
    if (!i) return;
    if (i->role() == QAccessible::Button && !i->state().invisible) out.append(i);
    for (int k = 0; k < i->childCount(); ++k) walk(i->child(k));
  };
  walk(QAccessible::queryAccessibleInterface(root));
  return out;
}
