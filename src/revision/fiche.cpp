/*
 * Shows one chapter's sections as a scrolling column of blocks and decides when the sheet has been
 * read. Arguments are parsed in setup, widgets are made in build, and two frames later
 * _after_layout restores a scroll offset or jumps to a section. Movements of the scroll bar reach
 * _on_scroll, which ignores them until _auto_until, then wants the top seen before the end and
 * calls _read. Position, memo mode and the seen top travel in the screen's arguments, so a screen
 * set up again from them can take up where it was.
 */
#include "fiche.h"

#include <QHBoxLayout>
#include <QJsonArray>
#include <QKeyEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include "content/data.h"
#include "content/matching.h"
#include "core/clock.h"
#include "core/frame_clock.h"
#include "core/json.h"
#include "fiche_blocks.h"
#include "kit/fx.h"
#include "kit/icons.h"
#include "kit/listen.h"
#include "kit/tts.h"
#include "kit/ui.h"
#include "kit/ui_factory.h"
#include "kit/veil.h"
#include "progress/achievements.h"
#include "progress/badges.h"
#include "progress/save.h"
#include "shell/app.h"

namespace {
constexpr int CONTENTS_W = 270;
// Scroll movements the program makes never count as reading: they are
// ignored this long after setup, a restore or a jump to a section, and a
// contents jump.
constexpr qint64 AUTO_SETUP_MS = 1000;
constexpr qint64 AUTO_RESTORE_MS = 500;
constexpr qint64 AUTO_CONTENTS_MS = 700;
constexpr int END_SLACK = 40;

// A missing key gives an invalid QVariant and so a JSON null, which leaves the choice of a default
// to the Json readers.
QJsonValue arg(const QVariantMap& args, const char* key) { return QJsonValue::fromVariant(args.value(key)); }

QString mark_label(bool marked) {
  return marked ? QStringLiteral("Retirer le marque-page") : QStringLiteral("Marquer");
}

// A flat entry of the contents: one elided line, tinted under the pointer.
UI::KeyButton* contents_entry(const QString& text, const QColor& color, UI::Action action) {
  auto* entry = new UI::KeyButton;
  UI::ButtonLooks looks;
  looks.normal = UI::flat(UI::TRANSPARENT, 12);
  looks.normal.content = QMargins(10, 6, 10, 6);
  looks.hover = looks.normal;
  looks.hover.bg = UI::with_alpha(color, 0.12);
  looks.pressed = looks.hover;
  looks.pressed.bg = UI::with_alpha(color, 0.22);
  looks.disabled = looks.normal;
  entry->set_looks(looks);
  auto* box = new QHBoxLayout(entry);
  box->setContentsMargins(10, 6, 10, 6);
  // A long title takes a second line rather than an ellipsis.
  auto* label = UI::para(text, 15, UI::INK, false, Qt::AlignLeft | Qt::AlignVCenter);
  box->addWidget(label);
  entry->setMinimumHeight(UI::TOUCH_PX);
  // The width hint is ignored so a long title cannot widen the list; height-for-width lets the
  // entry grow when its title wraps.
  QSizePolicy policy(QSizePolicy::Ignored, QSizePolicy::Minimum);
  policy.setHeightForWidth(true);
  entry->setSizePolicy(policy);
  QObject::connect(entry, &QAbstractButton::clicked, entry, [action] {
    if (action) action();
  });
  return entry;
}
}  // namespace

// Reads the arguments into the fields that build uses, so it has to run first. An empty id falls
// back to "classification", and a chapter without a colour gets a fixed violet.
void FicheScreen::setup(QVariantMap& args) {
  _chap_id = Json::to_text(arg(args, "id"));
  if (_chap_id.isEmpty()) _chap_id = "classification";
  _ch = Data::chapter(_chap_id);
  QString hex = Json::to_text(_ch.value("couleur"));
  _color = hex.isEmpty() ? QColor(0x6c, 0x5c, 0xe7) : UI::color_of(hex);
  tint = _color;
  music_name = "calme";
  keyboard_nav = true;

  const int sections = _ch.value("fiche").toArray().size();
  _section = Json::to_whole(arg(args, "section"), -1);
  if (_section < 0 || _section >= sections) _section = -1;  // only an existing section is opened at
  _scroll = Json::to_whole(arg(args, "scroll"), -1);
  _memo = Json::to_bool(arg(args, "memo"));
  // Opening at the start counts as having seen the top. With no valid section, scroll 0 gives
  // true, while scroll 350 gives false unless vu_haut was passed on.
  _saw_top = Json::to_bool(arg(args, "vu_haut")) || (_section < 0 && _scroll <= 0);
  _auto_until = Clock::monotonic_ms() + AUTO_SETUP_MS;
}

void FicheScreen::build() {
  build_frame("Fiche · " + Json::to_text(_ch.value("titre")),
              "Sous chaque rubrique, son origine : Support = diaporama · Oral = la formatrice · "
              "Complément = cours de révision",
              true, "book");
  top_right->addWidget(_legend_and_memo(), 0, Qt::AlignVCenter);

  // On a narrow window the contents column gives its room to the sheet:
  // this button above the sheet opens the same list over it.
  _contents_button = UI::ghost_button(
      QStringLiteral("Sommaire"), [this] { open_contents(); }, 16);
  _contents_button->setObjectName("SommaireBouton");
  _contents_button->setFixedHeight(48);
  _contents_button->setToolTip(QStringLiteral("Aller à une rubrique"));
  content->addWidget(_contents_button, 0, Qt::AlignLeft);
  if (width() >= CONTENTS_MIN_W) _contents_button->hide();
  auto* body = UI::hbox(18);
  content->addLayout(body, 1);
  _contents_panel = _contents();
  body->addWidget(_contents_panel);
  auto* main = UI::vbox(0);
  body->addLayout(main, 1);
  QVBoxLayout* column = scroll_area(main);
  _area = main_scroll_area();
  // findChildren also returns the contents list, so it is skipped by name; among the others, the
  // last one found becomes the sheet's area.
  for (QScrollArea* a : findChildren<QScrollArea*>())
    if (a->objectName() != "contents_scroll") _area = a;

  const QJsonArray fiche = _ch.value("fiche").toArray();
  for (int i = 0; i < fiche.size(); ++i) {
    const QJsonObject section = fiche[i].toObject();
    QWidget* block = FicheBlock::build(section, _color, _memo);
    block->setProperty("section", i);
    FicheBlock::content_column(block)->addWidget(_actions(i, section));
    column->addWidget(block);
    // The position in _blocks equals the section index, which block_offset and jump_to rely on.
    // The end panel stays out of this list.
    _blocks.append(block);
  }
  column->addWidget(_end_panel());
  column->addStretch();
  // Tab goes through the contents, then the sheet, never from one to the other and back.
  set_ring_groups({_contents_panel, _area});

  // The callbacks below can be called after the screen is deleted, so they go through a guarded
  // pointer that turns null by itself.
  QPointer<FicheScreen> self = this;
  connect(_bar(), &QScrollBar::valueChanged, this, [self](int v) {
    if (self) self->_on_scroll(v);
  });
  if (fiche.size() <= 2) {
    // Nothing to scroll through: read as soon as it is built.
    Fx::next_frame(this, [self] {
      if (self && !self->detached()) self->_read();
    });
  }
  // Two frames later the layout is final: measure, then restore or jump.
  FrameClock::instance().next_frame(this, "_fiche1", [self] {
    if (!self) return;
    FrameClock::instance().next_frame(self, "_fiche2", [self] {
      if (self && !self->detached()) self->_after_layout();
    });
  });
}

// Builds the right side of the header. The origin chips sit in a widget of their own, so
// resizeEvent can hide them on a narrower window while the memo button stays.
QWidget* FicheScreen::_legend_and_memo() {
  auto* box = new QWidget;
  auto* row = new QHBoxLayout(box);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(8);
  _legend = new QWidget;
  auto* chips = new QHBoxLayout(_legend);
  chips->setContentsMargins(0, 0, 8, 0);
  chips->setSpacing(8);
  row->addWidget(_legend, 0, Qt::AlignVCenter);
  for (const QString& origin : {QStringLiteral("Support"), QStringLiteral("Oral"), QStringLiteral("Complément")}) {
    auto* chip = UI::chip(origin, FicheBlock::origin_color(origin, _color), 13);
    chip->setObjectName("legend_chip");
    chips->addWidget(chip, 0, Qt::AlignVCenter);
  }
  UI::KeyButton* memo;
  if (_memo) {
    memo = UI::button(
        QStringLiteral("Mode mémo : activé"), [this] { _toggle_memo(); }, UI::darkened(UI::GOLD, 0.15), 16, 0, 48);
  } else {
    memo = UI::ghost_button(
        QStringLiteral("Mode mémo : désactivé"), [this] { _toggle_memo(); }, 16);
    memo->setFixedHeight(48);
  }
  memo->setObjectName("Memo");
  memo->setToolTip(QStringLiteral(
      "Cache les âges et les niveaux des tableaux : essaie de t'en souvenir, puis touche pour vérifier."));
  row->addWidget(memo, 0, Qt::AlignVCenter);
  return box;
}

// Serves both the column and the overlay, which differ in what pick does and in the area's name.
// build relies on the name "contents_scroll" to tell this list from the sheet.
QWidget* FicheScreen::_contents_list(const QString& name, const std::function<void(int)>& pick) {
  // One flat entry per section, "n. title", in a list that scrolls when long.
  auto* inner = new QWidget;
  inner->setObjectName("contents_inner");
  QScrollArea* area = UI::transparent_scroll(inner, name);
  auto* list = new QVBoxLayout(inner);
  list->setContentsMargins(0, 0, 4, 0);
  list->setSpacing(2);
  const QJsonArray fiche = _ch.value("fiche").toArray();
  for (int i = 0; i < fiche.size(); ++i) {
    const QString title = Json::to_text(fiche[i].toObject().value("titre"));
    auto* entry = contents_entry(QString("%1. %2").arg(i + 1).arg(title), _color, [pick, i] { pick(i); });
    entry->setObjectName("contents_entry");
    entry->setToolTip(title);
    list->addWidget(entry);
  }
  list->addStretch();
  return area;
}

QWidget* FicheScreen::_contents() {
  auto* panel = UI::panel(UI::CARD, 20);
  panel->setObjectName("contents");
  panel->setFixedWidth(CONTENTS_W);
  auto* column = new QVBoxLayout(panel);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(8);
  column->addWidget(UI::label(QStringLiteral("Sommaire"), 19, UI::INK, true));
  column->addWidget(_contents_list("contents_scroll", [this](int i) { jump_to(i); }), 1);
  return panel;
}

QWidget* FicheScreen::_actions(int index, const QJsonObject& section) {
  auto* box = new QWidget;
  box->setObjectName("actions");
  // Packed to the right; on a narrow screen the buttons wrap instead of
  // widening the block past the window.
  QLayout* row = FicheBlock::right_flow(10, 8);
  box->setLayout(row);
  box->setContentsMargins(0, 4, 0, 0);
  const QString title = Json::to_text(section.value("titre"));
  // The bookmark is looked up by chapter and title, not by index, so renaming a section in the
  // content changes the key passed here.
  auto* mark = UI::ghost_button(mark_label(Save::is_marked(_chap_id, title)), {}, 15);
  mark->setObjectName("Marque");
  mark->setFixedHeight(UI::TOUCH_PX);
  mark->setToolTip(QStringLiteral("Retrouver cette rubrique dans « Les fiches »"));
  mark->setAccessibleDescription(QStringLiteral("Rubrique « %1 »").arg(title));
  connect(mark, &QAbstractButton::clicked, mark,
          [this, mark, title] { mark->setText(mark_label(Save::toggle_mark(_chap_id, title))); });
  row->addWidget(mark);
  if (!_memo) {
    const QString text = Data::section_text(section);
    auto* speak = UI::icon_button(
        "sound", [text] { Tts::speak(text); }, UI::WHITE, UI::TOUCH_PX);
    speak->setObjectName("EcouterRubrique");
    speak->setToolTip(QStringLiteral("Écouter cette rubrique"));
    speak->setAccessibleName(QStringLiteral("Écouter la rubrique « %1 »").arg(title));
    Tts::show_when_ready(speak);
    row->addWidget(speak);
  }
  // A section without an entry gives an empty list. Two questions are the least for a test: with
  // one or none the button is not made.
  const QStringList ids = Data::section_questions(_chap_id).value(index);
  if (ids.size() >= 2) {
    auto* test = UI::button(
        QString("Me tester sur cette rubrique (%1)").arg(ids.size()), [this, ids] { _test(ids); }, _color, 15, 0,
        UI::TOUCH_PX);
    test->setObjectName("Tester");
    row->addWidget(test);
  }
  return box;
}

QWidget* FicheScreen::_end_panel() {
  auto* panel = UI::panel(UI::CARD, 20, UI::GOOD);
  panel->setObjectName("end_panel");
  auto* column = new QVBoxLayout(panel);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(12);
  auto* head = UI::hbox(12);
  head->addWidget(UI::icon("check", UI::GOOD, 36));
  head->addWidget(UI::para(QStringLiteral("Fiche terminée ! Teste-toi maintenant."), 21, UI::INK, true), 1);
  column->addLayout(head);
  // Centred side by side, or one under the other on a narrow window.
  auto* buttons = UI::flow(14, 12);
  buttons->set_centered(true);
  auto* cards = UI::button(
      QStringLiteral("Cartes mémoire"),
      [this] {
        if (app) app->replace("cards", {{"mode", "chap"}, {"id", _chap_id}});
      },
      _color, 18);
  cards->setObjectName("end_cards");
  auto* quiz = UI::button(
      QStringLiteral("Quiz niveau 1"),
      [this] {
        if (app) app->replace("quiz", {{"mode", "chap"}, {"id", _chap_id}, {"niveau", 1}});
      },
      _color, 18);
  quiz->setObjectName("end_quiz");
  buttons->addWidget(cards);
  buttons->addWidget(quiz);
  column->addLayout(buttons);
  return panel;
}

// Null until build has set the area, and again once the area is destroyed, because _area is a
// guarded pointer.
QScrollBar* FicheScreen::_bar() const { return _area ? _area->verticalScrollBar() : nullptr; }

int FicheScreen::_offset() const { return _bar() ? _bar()->value() : 0; }

bool FicheScreen::_program_scrolling() const { return Clock::monotonic_ms() < _auto_until; }

// Finds a block's top inside the scrolled widget, after forcing pending layout work so the
// position is current. The clamp keeps it reachable: a block at 2600 with a bar maximum of 2200
// gives 2200. A bad index or a missing area gives 0.
int FicheScreen::block_offset(int section) const {
  if (!_area || section < 0 || section >= _blocks.size() || !_area->widget()) return 0;
  if (QLayout* l = _area->widget()->layout()) l->activate();
  const int top = _blocks[section]->mapTo(_area->widget(), QPoint(0, 0)).y();
  return std::clamp(top, 0, _bar()->maximum());
}

// Runs once the blocks have their sizes. A section wins over a saved scroll offset, and with
// neither the sheet stays at its start.
void FicheScreen::_after_layout() {
  if (!_area) return;
  if (QLayout* l = layout()) l->activate();
  if (QLayout* l = _area->widget()->layout()) l->activate();
  QScrollBar* bar = _bar();
  const int page = _area->viewport()->height();
  if (_section >= 0) {
    // Set before setValue, which emits valueChanged at once and would otherwise enter _on_scroll
    // as if the student had moved the sheet.
    _auto_until = Clock::monotonic_ms() + AUTO_RESTORE_MS;
    bar->setValue(block_offset(_section));
    // _on_scroll ignores this jump, so a landing near the top has to be noted here. With a page of
    // 600 px, an offset up to 300 counts as the top.
    if (bar->value() <= page * 0.5 && !_saw_top) {
      _saw_top = true;
      args()["vu_haut"] = true;
    }
    Fx::pop(_blocks[_section], 1.03, 0.4);
  } else if (_scroll > 0) {
    _auto_until = Clock::monotonic_ms() + AUTO_RESTORE_MS;
    bar->setValue(_scroll);
  }
  // Everything fits within 40 px: nothing is left to scroll through.
  if (_blocks.size() > 2 && bar->maximum() <= END_SLACK) _read();
}

// Counts the student's own scrolling as reading: first the top half page, then the end. A sheet
// opened at a far section with vu_haut unset is not read until the student has gone up to the top
// and down again.
void FicheScreen::_on_scroll(int value) {
  if (_program_scrolling() || !_area) return;
  const int page = _area->viewport()->height();
  if (value <= page * 0.5 && !_saw_top) {
    _saw_top = true;
    args()["vu_haut"] = true;
  }
  // With a maximum of 1800 the end begins at 1760. Later calls do nothing, since _read returns at
  // once when _marked is set.
  if (_saw_top && value >= _bar()->maximum() - END_SLACK) _read();
}

// Gives the reading reward once. _marked stops repeats within this screen, and the saved "fiche"
// flag stops them across visits.
void FicheScreen::_read() {
  // A chapter that is not in the content has nothing to read and earns nothing.
  if (_marked || _ch.isEmpty()) return;
  _marked = true;
  if (Json::to_bool(Save::_chap_view(_chap_id).value("fiche"))) return;  // read before: nothing more
  Save::set_fiche_read(_chap_id);
  Save::add_xp(READ_XP);
  Save::check_badges();
  Save::save();
  if (app) {
    app->toast(QString("Fiche lue : +%1 XP").arg(READ_XP), "book", _color);
    app->show_new_badges();
  }
}

void FicheScreen::jump_to(int section) {
  if (!_area || section < 0 || section >= _blocks.size()) return;
  // The 700 ms of ignored movement cover the 0.35 s glide, so its steps do not count as reading.
  _auto_until = Clock::monotonic_ms() + AUTO_CONTENTS_MS;
  QPointer<QScrollBar> bar = _bar();
  // A glide still running is stopped first, or two animations would write to the same bar.
  _glide.stop();
  _glide = Anim(_area,
                [bar](double v) {
                  if (bar) bar->setValue(int(std::lround(v)));
                })
               .from(bar->value())
               .to(block_offset(section))
               .duration(0.35)
               .easing(QEasingCurve::OutCubic)
               .start();
}

// Leaves the position in this screen's arguments before going to the quiz. The section is removed
// because _after_layout prefers it to the scroll offset, and the sheet would reopen at the old
// section.
void FicheScreen::_test(const QStringList& ids) {
  args()["scroll"] = _offset();
  args()["vu_haut"] = _saw_top;
  args().remove("section");
  go("quiz", {{"mode", "ids"}, {"ids", ids}});
}

// Memo mode is applied while the blocks are built, so switching it means a new screen with the
// flag inverted. The offset and the seen top go along, which keeps the place and the progress
// towards reading.
void FicheScreen::_toggle_memo() {
  if (!app) return;
  app->replace("fiche", {{"id", _chap_id}, {"memo", !_memo}, {"scroll", _offset()}, {"vu_haut", _saw_top}});
}

// Hands the key back unhandled while something covers the sheet, so the page underneath does not
// move.
bool FicheScreen::handle_key(QKeyEvent* event) {
  if (modal_open() || peek() || _contents_overlay) return false;
  return scroll_by_key(_bar(), event);
}

// The pointers are null until build has run, hence the checks. Column and button swap at the same
// width: 1000 px shows the column, 999 the button.
void FicheScreen::resizeEvent(QResizeEvent* event) {
  ScreenBase::resizeEvent(event);
  if (_contents_panel) _contents_panel->setVisible(width() >= CONTENTS_MIN_W);
  if (_contents_button) _contents_button->setVisible(width() < CONTENTS_MIN_W);
  if (_legend) _legend->setVisible(width() >= LEGEND_MIN_W);
  if (_contents_overlay && width() >= CONTENTS_MIN_W) close_contents();  // the column shows the list again
}

void FicheScreen::open_contents() {
  if (_contents_overlay || modal_open()) return;
  // A veil over the sheet with a card: the origin legend, one entry per
  // section (pressing one closes the list and glides to the section) and
  // "Fermer". The ring moves only inside it while it is open.
  auto* veil = new UI::Veil(this);
  _contents_overlay = veil;
  veil->setObjectName("contents_overlay");
  auto* outer = new QVBoxLayout(veil);
  outer->setContentsMargins(12, 20, 12, 20);
  auto* card = UI::panel(UI::CARD, 20);
  card->setObjectName("contents_card");
  card->setMaximumWidth(560);
  outer->addWidget(card, 1, Qt::AlignHCenter);
  card->setMinimumWidth(std::min(560, width() - 24));
  auto* column = new QVBoxLayout(card);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(10);
  column->addWidget(UI::label(QStringLiteral("Sommaire"), 22, UI::INK, true));
  auto* legend = UI::flow(8, 6);
  for (const QString& origin : {QStringLiteral("Support"), QStringLiteral("Oral"), QStringLiteral("Complément")})
    legend->addWidget(UI::chip(origin, FicheBlock::origin_color(origin, _color), 13));
  column->addLayout(legend);
  column->addWidget(_contents_list("contents_overlay_scroll",
                                   [this](int i) {
                                     close_contents();
                                     jump_to(i);
                                   }),
                    1);
  auto* close = UI::button(
      QStringLiteral("Fermer"), [this] { close_contents(); }, _color, 18);
  close->setObjectName("contents_close");
  column->addWidget(close, 0, Qt::AlignHCenter);
  set_ring_scope(veil);
  veil->show();
  veil->raise();
  if (ring_shown()) ring_into(veil);
}

// Returns false when there was nothing to close, which on_back uses. The pointer is cleared first,
// so a second call during the removal finds nothing.
bool FicheScreen::close_contents() {
  if (!_contents_overlay) return false;
  QWidget* veil = _contents_overlay;
  _contents_overlay = nullptr;
  set_ring_scope(nullptr);
  veil->setProperty("_removing", true);
  veil->hide();
  // The press that closes the list can come from a button inside the veil, so deletion waits for
  // the event loop; an immediate delete would destroy that button during its own click.
  veil->deleteLater();
  if (ring_shown() && _contents_button) ring_to(_contents_button, true);
  return true;
}

// One press closes one layer, the peek first. False means neither was open, and the press is left
// to the caller.
bool FicheScreen::on_back() { return close_peek() || close_contents(); }

// Speech and the glide are stopped before the base class does its own detaching, since either
// could otherwise go on after it.
void FicheScreen::detach() {
  Tts::stop();
  _glide.stop();
  ScreenBase::detach();
}
