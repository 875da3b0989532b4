#pragma once
// What a screen reader finds below a widget: the push buttons in tree order,
// and every control that shows and can be used but has no name worth hearing.
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QList>
#include <QStringList>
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

// A name says what the control is: a word or a number, not a symbol alone
// ("?", "−", "⌫").
inline bool meaningful_name(const QString& name) {
  const QString n = name.simplified();
  if (n.isEmpty()) return false;
  for (const QChar c : n)
    if (c.isLetterOrNumber()) return true;
  return false;
}

// Controls a person can use: buttons, toggles, choices, sliders, text fields
// and anything else that offers an action. Scroll bars are left out: screen
// readers scroll by themselves and no program names them.
inline bool usable_control(QAccessibleInterface* i) {
  switch (i->role()) {
    case QAccessible::ScrollBar:
    case QAccessible::Window:
    case QAccessible::Client:
      return false;
    case QAccessible::Button:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::Slider:
    case QAccessible::SpinBox:
    case QAccessible::ComboBox:
    case QAccessible::EditableText:
    case QAccessible::Link:
    case QAccessible::PageTab:
      return true;
    default:
      break;
  }
  QAccessibleActionInterface* actions = i->actionInterface();
  return actions && !actions->actionNames().isEmpty();
}

// One line per usable control that shows, is enabled and has no meaningful
// name: its class, its object name and the name it has.
inline QStringList unnamed_controls(QWidget* root) {
  QStringList out;
  std::function<void(QAccessibleInterface*)> walk = [&](QAccessibleInterface* i) {
    if (!i || !i->isValid()) return;
    const QAccessible::State state = i->state();
    if (state.invisible) return;  // nor anything inside it
    if (!state.disabled && usable_control(i)) {
      const QString name = i->text(QAccessible::Name);
      if (!meaningful_name(name))
        out << QString("%1#%2 «%3»")
                   .arg(i->object() ? i->object()->metaObject()->className() : "?",
                        i->object() ? i->object()->objectName() : QString(), name);
    }
    for (int k = 0; k < i->childCount(); ++k) walk(i->child(k));
  };
  walk(QAccessible::queryAccessibleInterface(root));
  return out;
}
