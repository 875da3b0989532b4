/*
 * Builds the settings screen as two panels, one for sound, display and progress, the other for
 * font and text size, and carries out the export, import and erasing of progress. Each control
 * writes through Save and then has the app apply the settings; a new font or size also replaces
 * the whole screen, so its widgets are built again from the stored values. The three progress
 * actions first refuse a read-only save, then ask through confirm(). Their callbacks hold guarded
 * pointers, since the app, the screen or the text box may be gone by the time the student answers.
 */
#include "options.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QSlider>
#include <QVBoxLayout>
#include <memory>

#include "exam_date_row.h"
#include "kit/accessibility.h"
#include "kit/audio.h"
#include "kit/ui_factory.h"
#include "kit/ui_fonts.h"
#include "progress/save.h"
#include "progress/settings.h"
#include "shell/app.h"

namespace {
using Save::Setting;

constexpr QColor OFF{0xc9, 0xc3, 0xb6};
constexpr int VOLUME_STEPS = 20;  // the slider moves by 0.05

QString toggle_text(bool on) { return on ? QStringLiteral("Activé") : QStringLiteral("Coupé"); }

QWidget* heading(const QString& text) { return UI::label(text, 22, UI::INK, true); }

// The clipboard, when the platform has one worth using.
QClipboard* clipboard() {
  if (QGuiApplication::platformName() == "minimal") return nullptr;
  return QGuiApplication::clipboard();
}
}  // namespace

// These values have to be in place before build() runs, which passes tint to the panels, buttons
// and exam date row.
void OptionsScreen::setup(QVariantMap&) {
  keyboard_nav = true;
  tint = QColor(0x6f, 0x68, 0x89);
  music_name = "menu";
}

void OptionsScreen::build() {
  build_frame("Options", "Les réglages sont enregistrés sur cet appareil.", true, "gear");
  // One scroll for both panels: on a narrow window they stack.
  QVBoxLayout* column = scroll_area();
  auto* holder = new QWidget;
  _panels = new QBoxLayout(QBoxLayout::LeftToRight, holder);
  _panels->setContentsMargins(0, 0, 0, 0);
  _panels->setSpacing(20);
  QWidget* left = _left_panel();
  QWidget* right = _right_panel();
  _panels->addWidget(left, 1, Qt::AlignTop);
  _panels->addWidget(right, 1, Qt::AlignTop);
  // Tab goes down one panel, then down the other.
  set_ring_groups({left, right});
  column->addWidget(holder);
  column->addStretch();
  _fit_width();
}

void OptionsScreen::resizeEvent(QResizeEvent* event) {
  ScreenBase::resizeEvent(event);
  _fit_width();
}

// Only the direction of the one box layout changes, so both panels and the state of their controls
// survive a resize. At 999 px they stack; at 1000 they stand side by side.
void OptionsScreen::_fit_width() {
  // Called from build() too: the screen has its size by then, and a first
  // layout side by side would leave a narrow window a content too wide.
  if (_panels) _panels->setDirection(width() < 1000 ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
}

QWidget* OptionsScreen::_toggle_row(const QString& label, int setting) {
  const auto id = Setting(setting);
  auto* row = new QWidget;
  auto* line = new QHBoxLayout(row);
  line->setContentsMargins(0, 0, 0, 0);
  line->setSpacing(12);
  auto* name = UI::para(label, 18);
  line->addWidget(name, 1, Qt::AlignVCenter);
  const bool on = Save::setting_flag(id);
  // The click action is created before the button it has to update exists. This shared pointer is
  // captured empty and filled in once the button is made; being a QPointer, it reads null if the
  // button is destroyed.
  auto guard = std::make_shared<QPointer<UI::KeyButton>>();
  auto* button = UI::button(
      toggle_text(on),
      [this, guard, id] {
        // Flips the value stored at the moment of the click, not the one read when the row was
        // built, so a setting changed elsewhere in between is still toggled correctly.
        const bool now = !Save::setting_flag(id);
        Save::set_setting(id, now);
        if (UI::KeyButton* b = *guard) {
          b->setChecked(now);
          // Text, colour and checked state each show the setting, to the eye or to a screen
          // reader, so the three must change together.
          b->setText(toggle_text(now));
          UI::set_button_color(b, now ? UI::GOOD : OFF);
        }
        if (app) app->apply_settings();
      },
      on ? UI::GOOD : OFF, 17, 130, 48);
  *guard = button;
  button->setObjectName("toggle_" + Save::setting_info(id).key);
  // A screen reader hears a toggle named by its row, checked when on.
  button->setCheckable(true);
  button->setChecked(on);
  button->setAccessibleName(label);
  line->addWidget(button, 0, Qt::AlignVCenter);
  return row;
}

QWidget* OptionsScreen::_left_panel() {
  auto* panel = UI::panel(UI::CARD, 20, tint);
  panel->setObjectName("OptionsReglages");
  auto* col = new QVBoxLayout(panel);
  col->setContentsMargins(0, 0, 0, 0);
  col->setSpacing(12);

  col->addWidget(heading("Son"));
  col->addWidget(_toggle_row("Bruitages", int(Setting::Sounds)));
  col->addWidget(_toggle_row("Musique", int(Setting::Music)));
  col->addWidget(UI::para("Volume de la musique", 18));
  auto* volume_row = new QHBoxLayout;
  volume_row->setSpacing(10);
  auto* minus = UI::button(
      "−", [this] { _volume_to(_volume->value() / double(VOLUME_STEPS) - 0.1, true); }, tint, 22, 56, 48);
  minus->setObjectName("VolumeMoins");
  minus->setToolTip("Baisser la musique");
  minus->setAccessibleName("Baisser la musique");
  _volume = new QSlider(Qt::Horizontal);
  _volume->setObjectName("Volume");
  _volume->setAccessibleName("Volume de la musique");
  _volume->setRange(0, VOLUME_STEPS);
  // Two steps are 0.1, the same jump as the minus and plus buttons.
  _volume->setPageStep(2);
  // The slider stays out of the keyboard focus; the buttons on either side give the same control
  // from the keyboard.
  _volume->setFocusPolicy(Qt::NoFocus);
  _volume->setMinimumHeight(44);
  // Set before the signals are connected, so filling in the stored volume does not count as a
  // change. Rounding matters because int() alone would cut a product just under a whole step down
  // to the step below.
  _volume->setValue(int(std::lround(Save::setting_number(Setting::Volume) * VOLUME_STEPS)));
  // While the handle is dragged, each step is staged and heard but not saved; the release below
  // does the single save and the full apply.
  connect(_volume, &QSlider::valueChanged, this, [this](int v) { _volume_to(v / double(VOLUME_STEPS), false); });
  connect(_volume, &QSlider::sliderReleased, this, [this] {
    Save::save();
    if (app) app->apply_settings();
  });
  auto* plus = UI::button(
      "+", [this] { _volume_to(_volume->value() / double(VOLUME_STEPS) + 0.1, true); }, tint, 22, 56, 48);
  plus->setObjectName("VolumePlus");
  plus->setToolTip("Monter la musique");
  plus->setAccessibleName("Monter la musique");
  volume_row->addWidget(minus);
  volume_row->addWidget(_volume, 1);
  volume_row->addWidget(plus);
  col->addLayout(volume_row);

  col->addSpacing(8);
  col->addWidget(heading("Affichage"));
  col->addWidget(_toggle_row("Animations (confettis, secousses, fond animé)", int(Setting::Animations)));
  auto* full = UI::ghost_button(
      "Plein écran (F11)",
      [this] {
        QWidget* top = app ? app->window() : this->window();
        // The exclusive or flips the full-screen bit alone, so a maximised window is still marked
        // maximised when it leaves full screen.
        top->setWindowState(top->windowState() ^ Qt::WindowFullScreen);
      },
      18);
  full->setObjectName("PleinEcran");
  col->addWidget(full);

  col->addSpacing(8);
  col->addWidget(heading("Progression"));
  auto* out = UI::button(
      "Exporter (autre appareil)", [this] { export_progress(); }, tint, 18, 0, 52);
  out->setObjectName("Exporter");
  auto* in = UI::button(
      "Importer un code", [this] { import_progress(); }, tint, 18, 0, 52);
  in->setObjectName("Importer");
  auto* erase = UI::button(
      "Effacer toute ma progression", [this] { erase_progress(); }, UI::BAD, 18, 0, 52);
  erase->setObjectName("Effacer");
  for (QWidget* b : {out, in, erase}) col->addWidget(b);
  col->addSpacing(8);
  col->addWidget(ExamDateRow::make(this, tint));
  return panel;
}

QWidget* OptionsScreen::_right_panel() {
  auto* panel = UI::panel(UI::CARD, 20, tint);
  panel->setObjectName("OptionsLecture");
  auto* col = new QVBoxLayout(panel);
  col->setContentsMargins(0, 0, 0, 0);
  col->setSpacing(12);
  col->addWidget(heading("Lecture"));

  // Font and size: the choice is stored, applied, and the screen rebuilt in
  // place so that every label shows in the new look at once.
  auto choose = [this](Setting id, const QJsonValue& value) {
    // Stored first, because the rebuilt screen reads the settings again to decide which button is
    // the current one. Without an app the choice is kept but nothing is redrawn.
    Save::set_setting(id, value);
    if (!app) return;
    app->apply_settings();
    app->replace("options");
  };
  col->addWidget(UI::para("Police", 18, UI::INK, true));
  auto* fonts = UI::flow(10, 10);
  // Only the fonts whose files are present (a font that could not be fetched
  // is left out); the one drawn in place of a missing choice shows as chosen.
  const QString font_now = UI::resolved_font_key(app ? app->font_key() : Save::setting_text(Setting::Font));
  for (const UI::FontInfo& info : UI::FONTS()) {
    if (!UI::font_available(info.key)) continue;
    const bool current = info.key == font_now;
    const QString key = info.key;
    auto action = [choose, key] { choose(Setting::Font, key); };
    // The current choice is a filled button and the others are ghosts. A click never has to
    // restyle them in place, since choose() rebuilds the screen.
    auto* b = current ? UI::button(info.nom, action, tint, 17, 0, 48) : UI::ghost_button(info.nom, action, 17);
    b->setMinimumHeight(48);
    b->setObjectName("police_" + info.key);
    b->setCheckable(true);  // one choice of the group, the current one checked
    b->setChecked(current);
    fonts->addWidget(b);
  }
  auto* fonts_box = new QWidget;
  fonts_box->setLayout(fonts);
  UI::make_group(fonts_box, "Police");
  col->addWidget(fonts_box);

  col->addWidget(UI::para("Taille du texte", 18, UI::INK, true));
  auto* sizes = UI::flow(10, 10);
  // The setting holds an index into TEXT_SCALE_NAMES(), so reordering that list would change the
  // meaning of a saved choice.
  const int size_now = Save::setting_whole(Setting::TextSize);
  for (int i = 0; i < UI::TEXT_SCALE_NAMES().size(); ++i) {
    auto action = [choose, i] { choose(Setting::TextSize, i); };
    auto* b = i == size_now ? UI::button(UI::TEXT_SCALE_NAMES()[i], action, tint, 17, 0, 48)
                            : UI::ghost_button(UI::TEXT_SCALE_NAMES()[i], action, 17);
    b->setMinimumHeight(48);
    b->setObjectName(QString("taille_%1").arg(i));
    b->setCheckable(true);
    b->setChecked(i == size_now);
    sizes->addWidget(b);
  }
  auto* sizes_box = new QWidget;
  sizes_box->setLayout(sizes);
  UI::make_group(sizes_box, "Taille du texte");
  col->addWidget(sizes_box);

  auto* preview = UI::panel(QColor(0xfa, 0xf7, 0xf1), 14);
  preview->setObjectName("Apercu");
  auto* preview_col = new QVBoxLayout(preview);
  preview_col->setContentsMargins(0, 0, 0, 0);
  preview_col->addWidget(UI::para("Aperçu : « Dans 24, le 2, c'est des quoi ? » — deux paquets de dix !", 18));
  col->addWidget(preview);
  col->addWidget(
      UI::para("OpenDyslexic, Lexend et Atkinson Hyperlegible sont des polices conçues pour faciliter "
               "la lecture (licence SIL OFL).",
               14, UI::DIM));
  return panel;
}

// The one path for volume changes from the slider and both buttons. The value is snapped to a
// twentieth and kept in 0 to 1: minus at step 10 gives 0.5 - 0.1 = 0.4, step 8; minus at step 1
// gives -0.05, clamped to 0; plus at step 19 gives 1.05, clamped to 1. With save false the value
// is only staged.
void OptionsScreen::_volume_to(double value, bool save) {
  value = std::clamp(std::round(value * VOLUME_STEPS) / VOLUME_STEPS, 0.0, 1.0);
  Save::stage_setting(Setting::Volume, value);
  if (_volume && _volume->value() != int(std::lround(value * VOLUME_STEPS))) {
    // Blocked so that moving the slider from here does not fire valueChanged, which would call
    // this method again and stage and apply the same value twice.
    const QSignalBlocker quiet(_volume);
    _volume->setValue(int(std::lround(value * VOLUME_STEPS)));
  }
  // While the slider moves only the sound follows; the whole look is applied at the end.
  Audio::apply_settings(Save::setting_flag(Setting::Sounds), Save::setting_flag(Setting::Music), value);
  if (save) {
    Save::save();
    if (app) app->apply_settings();
  }
}

bool OptionsScreen::on_back() { return close_modal(); }

void OptionsScreen::_readonly_notice(const QString& text) { confirm(text, "Compris", {}, "Fermer", UI::ACCENT); }

void OptionsScreen::export_progress() {
  if (Save::readonly()) {
    _readonly_notice(
        "Ta sauvegarde vient d'une version plus récente du jeu : elle est protégée, et ta progression "
        "n'est pas chargée ici. Exporte-la depuis l'appareil à jour.");
    return;
  }
  const QString code = Save::export_code();
  // The callback captures a guarded pointer and a copy of the code instead of this, so it does not
  // depend on the screen still being there.
  QPointer<App> root = app;
  confirm(
      "Ton code de progression. Copie-le, puis colle-le sur l'autre appareil : Options › Importer un code.", "Copier",
      [root, code] {
        if (!root) return;
        if (QClipboard* board = clipboard()) {
          board->setText(code);
          root->toast("Code copié", "check", UI::GOOD);
        } else {
          root->toast("Copie impossible ici", "close", UI::BAD, "Sélectionne le code et copie-le à la main.");
        }
      },
      "Fermer", UI::ACCENT);
  // The box is added after confirm(), to the dialog that call has set up. Its text is selected
  // from the start, so it can still be copied by hand when there is no clipboard.
  auto* box = new QPlainTextEdit(code);
  box->setObjectName("Code");
  box->setReadOnly(true);
  box->setWordWrapMode(QTextOption::WrapAnywhere);
  // The width follows the screen, less 180, between 300 and 620: a screen of 700 gives 520, one of
  // 360 gives 300 and one of 1280 gives 620.
  box->setMinimumSize(std::min(620, std::max(300, width() - 180)), 160);
  box->setFont(UI::font_px(14));
  box->selectAll();
  modal_add(box);
}

void OptionsScreen::import_progress() {
  if (Save::readonly()) {
    _readonly_notice(
        "Ta sauvegarde vient d'une version plus récente du jeu : elle est protégée. Mets le jeu à jour "
        "d'abord.");
    return;
  }
  auto* box = new QPlainTextEdit;
  // The box is read only when the student confirms. If it no longer exists by then, import_text()
  // receives an empty string; if the screen itself is gone, nothing is imported.
  QPointer<QPlainTextEdit> guard = box;
  QPointer<OptionsScreen> self = this;
  confirm(
      "Colle ici le code copié sur l'autre appareil. Ta progression actuelle sera remplacée (tes réglages "
      "restent).",
      "Importer",
      [self, guard] {
        if (self) self->import_text(guard ? guard->toPlainText() : QString());
      },
      "Annuler", UI::BAD);
  box->setObjectName("Code");
  box->setWordWrapMode(QTextOption::WrapAnywhere);
  box->setMinimumSize(std::min(620, std::max(300, width() - 180)), 160);
  box->setFont(UI::font_px(14));
  box->setPlaceholderText(QString(Save::CODE_PREFIX) + "…");
  if (QClipboard* board = clipboard()) {
    const QString pasted = board->text().trimmed();
    // Clipboard text is filled in only when, once trimmed, it starts with the code prefix, so
    // unrelated copied text never lands in the box. The student still has to confirm.
    if (pasted.startsWith(Save::CODE_PREFIX)) box->setPlainText(pasted);
  }
  modal_add(box);
  box->setFocus();
}

// Turns an import result into the title, icon, colour and subtitle of a toast, without touching
// any state. INVALID breaks out to the last return, which also catches any value the switch does
// not name.
OptionsScreen::Notice OptionsScreen::import_notice(Save::Import result) {
  switch (result) {
    case Save::Import::OK:
      return {"Progression importée", "check", UI::GOOD, {}};
    case Save::Import::WRITE_FAILED:
      return {"Progression importée, mais pas encore enregistrée", "close", UI::WARN,
              "L'écriture a échoué ; elle sera retentée automatiquement."};
    case Save::Import::NEWER:
      return {"Code d'une version plus récente", "close", UI::BAD,
              "Mets le jeu à jour sur cet appareil, puis importe-le."};
    case Save::Import::PROTECTED:
      return {"Sauvegarde protégée", "close", UI::BAD, "Mets le jeu à jour d'abord."};
    case Save::Import::INVALID:
      break;
  }
  return {"Code invalide", "close", UI::BAD, "Vérifie qu'il est complet, sans coupure."};
}

void OptionsScreen::import_text(const QString& code) {
  const Save::Import result = Save::import_code(code);
  const Notice notice = import_notice(result);
  // Held locally because home() leaves this screen; nothing after that call relies on its members.
  QPointer<App> root = app;
  if (!root) return;
  root->toast(notice.title, notice.icon, notice.color, notice.sub);
  // A failed write still counts as imported: the new progress is in memory and only the disk is
  // behind, so both results go home. The other results stay here, where the student can try
  // another code.
  if (result == Save::Import::OK || result == Save::Import::WRITE_FAILED) root->home();
}

void OptionsScreen::erase_progress() {
  if (Save::readonly()) {
    _readonly_notice(
        "Ta sauvegarde vient d'une version plus récente du jeu : elle est protégée et ne sera ni "
        "modifiée ni effacée. Mets le jeu à jour pour retrouver ta progression.");
    return;
  }
  // Only the app is captured, as the callback needs nothing from this screen. The erasing comes
  // before the test of root, so a confirmed erase is carried out even if there is no app left to
  // report it.
  QPointer<App> root = app;
  confirm(
      "Effacer toute la progression (étoiles, XP, badges, révisions) ? Les réglages sont conservés. C'est "
      "définitif.",
      "Tout effacer",
      [root] {
        // The store keeps the erased document dirty when the write fails,
        // so the autosave tries again; the student is told it is not on disk yet.
        const bool saved = Save::reset_progress();
        if (!root) return;
        if (saved)
          root->toast("Progression effacée", "refresh", UI::BAD);
        else
          root->toast("Progression effacée, mais pas encore enregistrée", "close", UI::WARN,
                      "L'écriture a échoué ; elle sera retentée automatiquement.");
        // Reached whether or not the write succeeded, since the progress in memory is reset either
        // way and this only changes which toast is shown.
        root->home();
      },
      "Annuler", UI::BAD);
}
