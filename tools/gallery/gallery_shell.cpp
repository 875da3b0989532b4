// Gallery page for the shared screen frame: a screen with its title bar,
// the keyboard ring on a button, a confirmation dialog, and toasts of every role.
#include <QKeyEvent>
#include <QVBoxLayout>

#include "gallery.h"
#include "kit/ui_factory.h"
#include "shell/base.h"
#include "shell/toast.h"

namespace {
// Builds one gallery page with the shared screen frame shown twice, the second time with a dialog
// open, followed by a stack of toasts. SampleScreen builds its frame and fills it in the
// constructor, then leaves the keyboard ring and the dialog to showEvent. The toasts are placed by
// hand in a fixed area, and shell_page puts the parts in one column.
class SampleScreen : public ScreenBase {
 public:
  explicit SampleScreen(bool with_dialog) : _with_dialog(with_dialog) {
    keyboard_nav = true;
    tint = QColor("#e67e22");
    setFixedSize(1000, 430);
    build_frame("Étape 5 · Sériation", "Baguettes et ronds : ordonner, désigner, coordonner", true, "escalier");
    top_right->addWidget(UI::chip("Maîtrise 40 %", UI::WHITE, 15));
    top_mascot(QColor("#3f8ef0"), 64);
    QVBoxLayout* column = scroll_area();
    auto* row = UI::hbox(14);
    for (const char* t : {"Niveau 1", "Niveau 2", "Niveau 3"}) row->addWidget(UI::button(t, {}, tint, 20));
    row->addStretch();
    column->addLayout(row);
    column->addWidget(UI::para("Le contenu de l'écran défile ici ; l'anneau du clavier entoure le bouton ciblé.", 18));
    column->addStretch();
  }
  void showEvent(QShowEvent* e) override {
    ScreenBase::showEvent(e);
    // A widget gets a show event each time it is shown again. Without this flag every return to
    // the page would move the ring two steps further and, on the second sample, ask for another
    // dialog.
    if (_done) return;
    _done = true;
    // Two Tab presses are passed straight to the frame's key handler, so the ring shows without
    // anyone touching the keyboard. The event lives on the stack, which is fine for direct calls
    // but not for a posted one.
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    frame_key(&tab);
    frame_key(&tab);
    if (_with_dialog) confirm("Quitter l'atelier ? La partie en cours ne sera pas comptée.", "Quitter", [] {});
  }

 private:
  bool _with_dialog;
  bool _done = false;
};

QWidget* toasts() {
  auto* area = new QWidget;
  area->setFixedSize(1000, 480);
  // The last field is the detail line. Some records leave it empty and one has a very long title,
  // so the heights differ.
  const ToastRecord records[] = {
      {"Code copié", "check", UI::GOOD, ""},
      {"Badge : Bien lancé", "flame", UI::GOLD, "5 bonnes réponses d'affilée dans un quiz."},
      {"Sauvegarde d'une version plus récente du jeu : elle est conservée telle quelle, ta partie ici ne sera pas "
       "enregistrée.",
       "bulb", UI::WARN, ""},
      {"Code invalide", "close", UI::BAD, "Vérifie que tu as collé tout le code."},
      {"Fiche lue", "book", QColor("#e67e22"), ""},
  };
  int y = 0;
  for (const ToastRecord& r : records) {
    auto* t = new Toast(r, area);
    t->hold(1.0);
    // Keeps the x the toast already has and changes only its height on the page.
    t->move(t->x(), y);
    // Stacks by real height less 20 px, so neighbouring widgets overlap by that much: a toast 100
    // px tall at y = 0 puts the next at 80.
    y += t->height() - 20;
  }
  return area;
}

QWidget* shell_page() {
  auto* page = new QWidget;
  auto* column = new QVBoxLayout(page);
  column->setSpacing(18);
  column->addWidget(Gallery::section(
      "Cadre d'écran", "titre, sous-titre, retour, plaque d'icône, emplacement en haut à droite, anneau"));
  column->addWidget(new SampleScreen(false));
  column->addWidget(Gallery::section("Dialogue de confirmation", "voile, carte, « Annuler » et l'action"));
  column->addWidget(new SampleScreen(true));
  column->addWidget(Gallery::section("Notifications", "une à la fois en haut à droite ; ici toutes à l'arrêt"));
  column->addWidget(toasts());
  column->addStretch();
  return page;
}

const bool registered = Gallery::add_page("Cadre et dialogues", 20, shell_page);
}  // namespace
