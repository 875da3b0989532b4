#include "kit/accessibility.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QCheckBox>
#include <QHash>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include "kit/key_button.h"

namespace UI {

namespace {

// The texts laid on a button, in reading order, without repeats.
QStringList child_texts(const QWidget* w) {
  QStringList out;
  for (const QLabel* l : w->findChildren<QLabel*>()) {
    if (!l->isVisibleTo(w)) continue;
    const QString t = l->text().simplified();
    if (!t.isEmpty() && !out.contains(t)) out.append(t);
  }
  return out;
}

// The state of a question option as a short sentence.
QString option_state_text(const QString& state) {
  static const QHash<QString, QString> said{{"selected", "Choisi"},
                                            {"good", "Bonne réponse"},
                                            {"bad", "Mauvaise réponse"},
                                            {"dim", "Non choisi"},
                                            {"pair", "Associé"}};
  return said.value(state);
}

// A button pressed through the keyboard ring or an assistive tool: its one
// action, and the ring's focus as its focus.
class PressableAccessible : public QAccessibleWidget {
 public:
  explicit PressableAccessible(QAbstractButton* b) : QAccessibleWidget(b, QAccessible::Button) {
    addControllingSignal(QLatin1String("clicked(bool)"));
  }
  QAbstractButton* pressable() const { return static_cast<QAbstractButton*>(widget()); }
  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    if (widget()->property("ring_focus").toBool()) s.focused = true;
    s.focusable = true;  // through the keyboard ring
    return s;
  }
  QStringList actionNames() const override {
    if (!widget()->isEnabled()) return {};
    return {pressAction()};
  }
  void doAction(const QString& name) override {
    if (name == pressAction() && widget()->isEnabled()) pressable()->click();
  }
  QStringList keyBindingsForAction(const QString&) const override { return {}; }
};

class KeyButtonAccessible : public PressableAccessible {
 public:
  explicit KeyButtonAccessible(KeyButton* b) : PressableAccessible(b) {}
  KeyButton* button() const { return static_cast<KeyButton*>(widget()); }

  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name) {
      if (!widget()->accessibleName().isEmpty()) return widget()->accessibleName();
      if (!button()->text().isEmpty()) return button()->text();
      const QStringList texts = child_texts(widget());
      if (!texts.isEmpty()) return texts.join(QStringLiteral(" · "));
      const QString icon = icon_spoken_name(button()->icon_name());
      if (!icon.isEmpty()) return icon;
      return widget()->toolTip();
    }
    if (t == QAccessible::Description) {
      if (!widget()->accessibleDescription().isEmpty()) return widget()->accessibleDescription();
      // A toggle named by its row says its text ("Activé") after its name.
      if (button()->isCheckable() && !widget()->accessibleName().isEmpty() && !button()->text().isEmpty() &&
          button()->text() != widget()->accessibleName())
        return button()->text();
      const QString state = option_state_text(widget()->property("state").toString());
      return state.isEmpty() ? widget()->toolTip() : state;
    }
    return QAccessibleWidget::text(t);
  }

  QAccessible::State state() const override {
    QAccessible::State s = PressableAccessible::state();
    const QString option = widget()->property("state").toString();
    if (option == QLatin1String("selected") || option == QLatin1String("pair")) {
      s.checkable = true;
      s.checked = true;
    }
    if (button()->isCheckable()) {  // a toggle, or one choice of a group
      s.checkable = true;
      s.checked = button()->isChecked();
    }
    if (!widget()->isEnabled()) s.disabled = true;
    return s;
  }
};

// A drawn button of a game or a screen (a slot, a stick, a box): named by
// what its owner set, else its text, else its tooltip; checked when chosen.
class DrawnButtonAccessible : public PressableAccessible {
 public:
  explicit DrawnButtonAccessible(QAbstractButton* b) : PressableAccessible(b) {}
  QAbstractButton* button() const { return pressable(); }
  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name) {
      if (!widget()->accessibleName().isEmpty()) return widget()->accessibleName();
      if (!button()->text().isEmpty()) return button()->text();
      return widget()->toolTip();
    }
    return QAccessibleWidget::text(t);
  }
  QAccessible::State state() const override {
    QAccessible::State s = PressableAccessible::state();
    if (button()->isCheckable() || widget()->property("state").toString() == QLatin1String("selected")) {
      s.checkable = true;
      s.checked = button()->isChecked() || widget()->property("state").toString() == QLatin1String("selected");
    }
    return s;
  }
};

// A live part of a screen: an alert named by what it last said.
class LiveAccessible : public QAccessibleWidget {
 public:
  explicit LiveAccessible(QWidget* w) : QAccessibleWidget(w, QAccessible::AlertMessage) {}
  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name) return widget()->accessibleName();
    return QAccessibleWidget::text(t);
  }
};

QString& last_said() {
  static QString text;
  return text;
}

QAccessibleInterface* factory(const QString&, QObject* object) {
  if (auto* b = qobject_cast<KeyButton*>(object)) return new KeyButtonAccessible(b);
  // Buttons of the program's own drawing (no class of the toolkit's own).
  if (auto* b = qobject_cast<QAbstractButton*>(object);
      b && !qobject_cast<QPushButton*>(object) && !qobject_cast<QCheckBox*>(object) &&
      !qobject_cast<QRadioButton*>(object) && !qobject_cast<QToolButton*>(object))
    return new DrawnButtonAccessible(b);
  if (object->isWidgetType() && object->property("a11y_group").toBool())
    return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Grouping);
  if (object->isWidgetType() && object->property("live").toBool())
    return new LiveAccessible(static_cast<QWidget*>(object));
  return nullptr;
}

}  // namespace

QString icon_spoken_name(const QString& icon) {
  static const QHash<QString, QString> names{
      {"back", "Retour"},      {"close", "Fermer"},    {"cross", "Fermer"},
      {"sound", "Écouter"},    {"gear", "Réglages"},   {"bulb", "Aide"},
      {"next", "Suivant"},     {"play", "Jouer"},      {"refresh", "Recommencer"},
      {"up", "Monter"},        {"down", "Descendre"},  {"check", "Valider"},
      {"loupe", "Rechercher"}, {"music", "Musique"},   {"star", "Étoile"},
      {"lock", "Verrouillé"},  {"eye", "Voir"},        {"chart", "Statistiques"},
      {"map", "Parcours"},     {"cartes", "Cartes"},   {"home", "Accueil"},
      {"cards", "Cartes"},     {"trophy", "Trophées"}, {"book", "Fiche"},
  };
  return names.value(icon);
}

void install_accessibility() {
  static bool done = false;
  if (done) return;
  done = true;
  QAccessible::installFactory(factory);
}

void announce_focus(QWidget* widget) {
  // The ring never gives the toolkit's focus, so the focused state is kept
  // on the widget itself for the interfaces to report.
  static QPointer<QWidget> last;
  if (last && last != widget) last->setProperty("ring_focus", false);
  last = widget;
  if (!widget) return;
  widget->setProperty("ring_focus", true);
  QAccessibleEvent event(widget, QAccessible::Focus);
  QAccessible::updateAccessibility(&event);
}

void mark_answer(QWidget* button) {
  if (button) button->setProperty("ring_answer", true);
}

bool is_answer(const QWidget* button) { return button && button->property("ring_answer").toBool(); }

void make_live(QWidget* widget) {
  if (widget) widget->setProperty("live", true);
}

void announce(QWidget* where, const QString& text) {
  const QString said = text.simplified();
  if (!where || said.isEmpty()) return;
  last_said() = said;
  if (!where->property("live").toBool()) make_live(where);
  where->setAccessibleName(said);  // a name change, read by readers that follow the alert
  // An alert that shows is read at once by screen readers; the alert event
  // is for the platforms that have one.
  QAccessibleEvent shown(where, QAccessible::ObjectShow);
  QAccessible::updateAccessibility(&shown);
  QAccessibleEvent alert(where, QAccessible::Alert);
  QAccessible::updateAccessibility(&alert);
}

QString last_announcement() { return last_said(); }

void make_group(QWidget* widget, const QString& name) {
  if (!widget) return;
  widget->setProperty("a11y_group", true);
  widget->setAccessibleName(name);
}

}  // namespace UI
