#include "kit/accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QHash>
#include <QLabel>
#include <QPointer>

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

class KeyButtonAccessible : public QAccessibleWidget {
 public:
  explicit KeyButtonAccessible(QWidget* w) : QAccessibleWidget(w, QAccessible::Button) {
    addControllingSignal(QLatin1String("clicked(bool)"));
  }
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
      const QString state = option_state_text(widget()->property("state").toString());
      return state.isEmpty() ? widget()->toolTip() : state;
    }
    return QAccessibleWidget::text(t);
  }

  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    const QString option = widget()->property("state").toString();
    if (option == QLatin1String("selected") || option == QLatin1String("pair")) {
      s.checkable = true;
      s.checked = true;
    }
    if (!widget()->isEnabled()) s.disabled = true;
    if (widget()->property("ring_focus").toBool()) s.focused = true;
    s.focusable = true;  // through the keyboard ring
    return s;
  }

  QStringList actionNames() const override {
    if (!widget()->isEnabled()) return {};
    return {pressAction()};
  }
  void doAction(const QString& name) override {
    if (name == pressAction() && widget()->isEnabled()) button()->click();
  }
  QStringList keyBindingsForAction(const QString&) const override { return {}; }
};

QAccessibleInterface* factory(const QString&, QObject* object) {
  if (auto* b = qobject_cast<KeyButton*>(object)) return new KeyButtonAccessible(b);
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

}  // namespace UI
