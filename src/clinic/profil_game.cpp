/*
 * Runs a colouring exercise: a fictional child gets an age and some results, and the student
 * paints each level of four skills with the colour it deserves. draw_child() picks the data,
 * set_board() stores it and opens a new round, and _build_board() replaces the widgets. paint()
 * then changes cells until verify() compares each one with expected(), marks it and records the
 * score. _cells follows _rows index for index, so a row number means a place on the board, not in
 * the data table. The brushes and the action buttons outlive the rounds and move between the fixed
 * column and the scrolled board as the width changes.
 */
#include "profil_game.h"

#include <QKeyEvent>
#include <QVBoxLayout>
#include <algorithm>
#include <numeric>

#include "clinic/speech_panel.h"
#include "content/data.h"
#include "content/profile.h"
#include "kit/audio.h"
#include "kit/icons.h"
#include "kit/mascot.h"
#include "kit/tile_grid.h"
#include "kit/ui_factory.h"
#include "kit/ui_fonts.h"
#include "kit/ui_keys.h"
#include "kit/ui_state.h"
#include "progress/clinic_records.h"
#include "shell/app.h"

namespace {
// Below this width _arrange() stacks the child's panel above the board instead of beside it.
constexpr int NARROW = 900;
constexpr int INFO_W = 300;
const QColor EDGE = UI::INK;  // the verified borders

// A level starting at 0 months reads "toujours"; one starting at 48 reads "dès 48 mois".
QString level_when(int months) { return months <= 0 ? QStringLiteral("toujours") : QString("dès %1 mois").arg(months); }
}  // namespace

// ---- ProfileCell ----

ProfileCell::ProfileCell(const QString& level, int from_months, QWidget* parent)
    : UI::KeyButton(QString(), parent), _level(level), _when(level_when(from_months)) {
  setObjectName("cell");
  auto* col = new QVBoxLayout(this);
  col->setContentsMargins(8, 6, 8, 8);
  col->setSpacing(0);
  _icon = UI::icon("check", UI::INK, 18);
  _icon->hide();
  auto* top = UI::hbox(0);
  top->addStretch();
  top->addWidget(_icon);
  // The icon is hidden while the cell is blank, and a hidden widget takes no room in a layout.
  // This holder of fixed height keeps the text from jumping when the icon appears.
  auto* hold = new QWidget;
  hold->setFixedHeight(18);
  hold->setLayout(top);
  col->addWidget(hold);
  _text = UI::para(QString(), 14, UI::INK, false, Qt::AlignHCenter);
  col->addWidget(_text);
  col->addStretch();
  UI::pass_mouse(this);
  setMinimumHeight(92);
  // A key keeps a fixed height; a cell grows with its wrapped text.
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  // The paragraph was created empty: this call gives the cell its first text and colours.
  _restyle();
}

QString ProfileCell::text_shown() const { return _text->text(); }

// The cell may not get narrower than its longest word plus the side margins: a word 90 wide needs
// at least 90 + 8 + 8 = 106. Without this the grid could squeeze a cell until a word no longer
// fits.
QSize ProfileCell::minimumSizeHint() const {
  QSize least = UI::KeyButton::minimumSizeHint();
  const QMargins m = layout()->contentsMargins();
  least.setWidth(std::max(least.width(), _text->widest_word() + m.left() + m.right()));
  return least;
}

// Takes a brush key; the empty key blanks the cell again.
void ProfileCell::set_painted(const QString& key) {
  _painted = key;
  _restyle();
}

// Puts the cell in its verified look. No method here undoes it: the next round gets new cells from
// _build_board().
void ProfileCell::mark(bool right, const QString& expected) {
  _verified = true;
  _right = right;
  _expected = expected;
  _restyle();
}

void ProfileCell::_restyle() {
  const QColor bg = ProfilScreen::key_color(_painted);
  const QColor ink = UI::text_on(bg);
  // The background already carries the student's colour, so the verdict is told by the border:
  // thin and pale before the check, then dark, 2 wide when right and 5 when wrong.
  const double border = _verified ? (_right ? 2 : 5) : 2;
  const QColor edge = _verified ? EDGE : UI::LINE;
  UI::ButtonLooks looks;
  looks.normal = UI::flat(bg, 14, border, edge);
  looks.normal.content = QMargins(int(border), int(border), int(border), int(border));
  looks.hover = looks.normal;
  // On a touch screen the painted colour stays as it is, under the finger too, since the pressed
  // look copies the hover one.
  if (!UI::touch()) looks.hover.bg = UI::lightened(bg, 0.12);
  looks.pressed = looks.hover;
  looks.disabled = looks.normal;
  looks.text = looks.text_disabled = ink;
  set_looks(looks);
  QString text = _level + "\n" + _when;
  // Only a wrong cell gets this third line, such as "→ orange", or "→ rien" when it had to stay
  // blank. The word shown is the brush key itself.
  if (_verified && !_right) text += "\n→ " + (_expected.isEmpty() ? QStringLiteral("rien") : _expected);
  _text->setText(text);
  _text->set_color(ink);
  _text->setFont(UI::font_px(14, _verified && !_right));
  // The icon repeats the colour as a shape, so the board can be read without telling the hues
  // apart.
  const QString icon = ProfilScreen::mark_icon(_painted);
  _icon->setVisible(!icon.isEmpty());
  if (!icon.isEmpty()) {
    _icon->set_icon(icon);
    _icon->set_color(ink);
  }
  // Asked again even before the board shows: a hidden cell's new text does
  // not clear the height its layout keeps for a width.
  if (layout()) layout()->invalidate();
  updateGeometry();
  update();
}

// ---- ProfilScreen ----

const QStringList ProfilScreen::NAMES{"Léa",  "Noé",  "Inès", "Sacha", "Lina", "Timéo",
                                      "Jade", "Malo", "Zoé",  "Ilyès", "Romy", "Elio"};

// The order matters: keys 1 to 4 follow it, and the legend takes the first three entries, so the
// eraser must stay last. The keys are compared as text with what expected() returns, so renaming
// one here would make right answers count as wrong.
const QList<ProfilScreen::Brush>& ProfilScreen::BRUSHES() {
  static const QList<Brush> brushes{{"vert", "Vert", QColor(0x2f, 0xb3, 0x6d)},
                                    {"orange", "Orange", QColor(0xf3, 0x9c, 0x34)},
                                    {"rouge", "Rouge", QColor(0xe5, 0x48, 0x4d)},
                                    {"", "Gomme", UI::WHITE}};
  return brushes;
}

QString ProfilScreen::mark_icon(const QString& key) {
  if (key == "vert") return "check";
  if (key == "orange") return "refresh";
  if (key == "rouge") return "cross";
  return {};
}

// The empty key finds the eraser's white, and an unknown key falls back to white as well.
QColor ProfilScreen::key_color(const QString& key) {
  for (const Brush& b : BRUSHES())
    if (key == b.key) return b.color;
  return UI::WHITE;
}

void ProfilScreen::setup(QVariantMap&) {
  _rng = Rng::from_random_source();
  tint = UI::GOOD;
  music_name = "calme";
  keyboard_nav = true;
}

void ProfilScreen::build() {
  build_frame("Profil à colorier", "Exemples d'entraînement fictifs, construits avec les tranches d'âge du diaporama.",
              true, "palette");
  _mascot = top_mascot(tint);

  _body = new QBoxLayout(QBoxLayout::LeftToRight);
  _body->setSpacing(18);
  _info_panel = UI::panel(UI::CARD, 22);
  _info_panel->setObjectName("info_panel");
  auto* info_box = new QVBoxLayout(_info_panel);
  info_box->setContentsMargins(0, 0, 0, 0);
  // The layouts kept in _info and _board are emptied and refilled by _build_board() for each new
  // child.
  _info = scroll_area(info_box);
  _body->addWidget(_info_panel);

  auto* right = UI::vbox(12);
  _right = right;
  auto* brushes = UI::flow(10, 8);
  brushes->addWidget(UI::label("Pinceau :", 18, UI::INK, true));
  for (const Brush& b : BRUSHES()) {
    const QString key = b.key;
    UI::KeyButton* button = key.isEmpty() ? UI::ghost_button(
                                                b.label, [this, key] { select_brush(key); }, 18, 110)
                                          : UI::button(
                                                b.label, [this, key] { select_brush(key); }, b.color, 18, 110);
    button->setObjectName("brush_" + (key.isEmpty() ? QStringLiteral("gomme") : key));
    // select_brush() reads this property to know which colour a button stands for.
    button->setProperty("brush", key);
    _brush_buttons.append(button);
    brushes->addWidget(button);
  }
  _tools = new QWidget;
  _tools->setObjectName("tools");
  auto* tools = new QVBoxLayout(_tools);
  tools->setContentsMargins(0, 0, 0, 0);
  tools->setSpacing(12);
  // The mascot's words (the instruction, then the verdict) hold a place of
  // their own above the brushes, and stay until the next board: a bubble
  // floating under the mascot would lie over the brushes and the legend
  // while the student paints.
  _words = new SpeechPanel(tint, "mascot_words");
  tools->addWidget(_words);
  tools->addLayout(brushes);

  auto* legend = UI::flow(14, 6);
  const QStringList meanings{"seul, 1er essai", "aide ou essais", "attendu, non atteint"};
  // Meanings and brushes are matched by position: index 0 joins "seul, 1er essai" to green.
  for (int i = 0; i < 3; ++i) {
    const Brush& b = BRUSHES().at(i);
    auto* item = new QWidget;
    auto* row = new QHBoxLayout(item);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    auto* square = new UI::Panel(UI::flat(b.color, 5));
    square->setFixedSize(22, 22);
    auto* in = new QVBoxLayout(square);
    in->setContentsMargins(2, 2, 2, 2);
    in->addWidget(UI::icon(mark_icon(b.key), UI::text_on(b.color), 18));
    row->addWidget(square);
    row->addWidget(UI::label(meanings.at(i), 15, UI::INK));
    legend->addWidget(item);
  }
  legend->addWidget(UI::label("· vide : pas encore attendu", 15, UI::DIM));
  tools->addLayout(legend);
  right->addWidget(_tools);

  _board = scroll_area(right);
  _actions = new QWidget;
  _actions->setObjectName("actions");
  auto* actions = UI::flow(14, 10);
  _actions->setLayout(actions);
  auto* other = UI::ghost_button(
      "Autre enfant", [this] { draw_child(); }, 19, 180);
  other->setObjectName("autre_enfant");
  actions->addWidget(other);
  _verify = UI::button(
      "Vérifier mon profil", [this] { verify(); }, tint, 19, 220);
  _verify->setObjectName("verifier");
  actions->addWidget(_verify);
  right->addWidget(_actions);
  _body->addLayout(right, 1);
  content->addLayout(_body, 1);

  // The order counts: select_brush() needs the buttons made above, and _arrange() must set _narrow
  // before draw_child(), because _build_board() reads it to place the tools and the actions.
  select_brush("vert");
  _arrange();
  draw_child();
}

// The chosen brush keeps its full colour while the other coloured ones are mixed with white.
void ProfilScreen::select_brush(const QString& key) {
  _brush = key;
  for (UI::KeyButton* b : _brush_buttons) {
    const QString k = b->property("brush").toString();
    if (k.isEmpty()) continue;  // the eraser stays white either way
    const QColor c = key_color(k);
    UI::set_button_color(b, k == key ? c : UI::blended(UI::WHITE, c, 0.55));
  }
  for (UI::KeyButton* b : _brush_buttons)
    if (b->property("brush").toString().isEmpty()) {
      // The eraser has no colour to fade, so its text goes pale when another brush is in use.
      UI::ButtonLooks looks = b->looks();
      looks.text = key.isEmpty() ? UI::INK : UI::with_alpha(UI::INK, 0.55);
      b->set_looks(looks);
    }
  Audio::sfx("tick");
}

void ProfilScreen::draw_child() {
  // From 5 years 3 months (63) to 8 years 5 months (101).
  _age = int(_rng.range(63, 101));
  _child = NAMES.at(int(_rng.range(0, NAMES.size() - 1)));
  const auto& table = Data::PROFILE_ROWS();
  QList<int> order(table.size());
  std::iota(order.begin(), order.end(), 0);
  // Shuffles the row numbers, keeps the first four, then sorts them: 6, 2, 9, 0 gives 0, 2, 6, 9.
  // The rows are therefore all different and appear in the table's order.
  for (int i = order.size() - 1; i > 0; --i) std::swap(order[i], order[int(_rng.range(0, i))]);
  QList<int> chosen = order.mid(0, 4);
  std::sort(chosen.begin(), chosen.end());
  QList<Row> rows;
  for (int t : chosen) {
    const int n = table.at(t).niv.size();
    // Finds the last level whose starting age is reached. With starts at 0, 48, 60 and 72 months
    // and an age of 65, the result is index 2; if none is reached it stays 0.
    int expected = 0;
    for (int l = 0; l < n; ++l)
      if (table.at(t).niv.at(l).second <= _age) expected = l;
    Row r;
    r.table = t;
    // The spontaneous level lies near the expected one, from two below to one above, kept inside
    // the row: with 4 levels and 2 expected, 0 to 3. A table row needs at least one level, since
    // std::clamp requires n - 1 not to be below 0.
    r.s = std::clamp(expected + int(_rng.range(-2, 1)), 0, n - 1);
    r.a = r.s;
    // Help lifts the child by one level when the draw falls under 0.35, except from the top level.
    // So r.a is either r.s, meaning that help changed nothing, or r.s + 1.
    if (r.s < n - 1 && _rng.real() < 0.35) r.a = r.s + 1;
    rows.append(r);
  }
  set_board(_child, _age, rows);
}

void ProfilScreen::set_board(const QString& name, int age, const QList<Row>& rows) {
  _child = name;
  _age = age;
  _rows = rows;
  _verified = false;
  if (_verify) _verify->setEnabled(true);
  _build_board();
  _say(QString("Colorie chaque case : vert, orange, rouge… ou rien si ce n'est pas encore attendu à %1 mois.")
           .arg(_age));
}

QString ProfilScreen::words() const { return _words ? _words->text() : QString(); }

void ProfilScreen::_say(const QString& text) {
  if (_words) _words->set_text(text);
}

void ProfilScreen::_build_board() {
  // Deleting a layout item does not delete its widget, so the widget is disposed of separately.
  // The tools and actions panels are spared because they may sit in the board on a narrow screen
  // and are used again.
  for (QVBoxLayout* layout : {_info, _board})
    while (QLayoutItem* item = layout->takeAt(0)) {
      if (QWidget* w = item->widget(); w && w != _actions && w != _tools) {
        // deleteLater() waits for the event loop; hiding the widget now keeps the old board from
        // showing through until then.
        w->hide();
        w->deleteLater();
      }
      delete item;
    }
  // These pointers lead to cells now waiting for deletion, so they must go before anything reads
  // them.
  _cells.clear();
  const auto& table = Data::PROFILE_ROWS();
  // The loop above took the tools out of the narrow board's layout, so they go back in first, at
  // the top.
  if (_narrow && _tools) _board->addWidget(_tools);

  auto* name = UI::label(_child, 28, UI::INK, true);
  name->setObjectName("child_name");
  _info->addWidget(name);
  // 63 months reads "5 ans 3 mois, soit 63 mois".
  auto* age = UI::para(QString("%1 ans %2 mois, soit %3 mois").arg(_age / 12).arg(_age % 12).arg(_age), 17, UI::DIM);
  age->setObjectName("child_age");
  _info->addWidget(age);
  _info->addWidget(UI::label("Ses productions :", 18, UI::INK, true));
  for (const Row& r : _rows) {
    const Data::ProfileRow& row = table.at(r.table);
    auto* panel = new UI::Panel(UI::flat(UI::blended(UI::WHITE, UI::color_of(Data::chapter_color(row.chap)), 0.1), 14));
    panel->setObjectName("production");
    auto* col = new QVBoxLayout(panel);
    col->setContentsMargins(12, 8, 12, 10);
    col->setSpacing(2);
    col->addWidget(UI::para(row.nom, 16, UI::INK, true));
    QString text = QString("Spontanément : %1.").arg(row.niv.at(r.s).first);
    // Help is mentioned only when it raised the level; otherwise the first sentence says it all.
    if (r.a > r.s) text += QString(" Après aide : %1.").arg(row.niv.at(r.a).first);
    auto* line = UI::para(text, 15, UI::INK);
    line->setObjectName("production_text");
    col->addWidget(line);
    _info->addWidget(panel);
  }
  _info->addStretch();

  for (int ri = 0; ri < _rows.size(); ++ri) {
    const Data::ProfileRow& row = table.at(_rows[ri].table);
    auto* title = UI::label(row.nom, 18, UI::darkened(UI::color_of(Data::chapter_color(row.chap)), 0.2), true);
    title->setObjectName("row_title");
    _board->addWidget(title);
    auto* grid = new TileGrid(row.niv.size(), 112, 8);
    QVector<ProfileCell*> cells;
    for (int l = 0; l < row.niv.size(); ++l) {
      auto* cell = new ProfileCell(row.niv.at(l).first, row.niv.at(l).second);
      cell->setObjectName(QString("cell_%1_%2").arg(ri).arg(l));
      // The indexes are copied into the handler: they are the cell's place in _cells, which
      // paint() looks up.
      connect(cell, &QAbstractButton::clicked, this, [this, ri, l] { paint(ri, l); });
      grid->add(cell);
      cells.append(cell);
    }
    _cells.append(cells);
    _board->addWidget(grid);
  }
  // The actions go just before the final stretch, the same place _arrange() gives them.
  if (_narrow && _actions) _board->addWidget(_actions);
  _board->addStretch();
}

// Turns a place on the board into a table row, then asks for the colour that fits the child's age
// and two levels. An empty answer means that the cell must stay blank; a row outside the board
// gives the same.
QString ProfilScreen::expected(int row, int level) const {
  if (row < 0 || row >= _rows.size()) return {};
  const Row& r = _rows.at(row);
  return Data::profile_color(Data::PROFILE_ROWS().at(r.table), level, _age, r.s, r.a);
}

ProfileCell* ProfilScreen::cell(int row, int level) const {
  if (row < 0 || row >= _cells.size() || level < 0 || level >= _cells[row].size()) return nullptr;
  return _cells[row][level];
}

// Painting again replaces the colour. Nothing happens once the board is verified, or for a place
// that does not exist, where cell() gives null.
void ProfilScreen::paint(int row, int level) {
  ProfileCell* c = cell(row, level);
  if (_verified || !c) return;
  c->set_painted(_brush);
  Audio::sfx(_brush.isEmpty() ? "tick" : "pop");
}

void ProfilScreen::verify() {
  if (_verified) return;
  // Set before the count, so one board is recorded once and paint() stops changing cells.
  _verified = true;
  if (_verify) _verify->setEnabled(false);
  int total = 0, right = 0, painted_right = 0;
  for (int ri = 0; ri < _cells.size(); ++ri)
    for (int l = 0; l < _cells[ri].size(); ++l) {
      const QString want = expected(ri, l);
      const bool ok = _cells[ri][l]->painted() == want;
      ++total;
      if (ok) {
        ++right;
        // Counts the right cells that needed a colour. If 10 cells out of 16 need one and the
        // student paints nothing, right is 6 but painted_right is 0, which tells an untouched
        // board from real work.
        if (!want.isEmpty()) ++painted_right;
      }
      _cells[ri][l]->mark(ok, want);
    }
  const Save::ProfileOutcome out = Save::record_profile(right, total, painted_right);
  _last_xp = out.xp;
  if (out.perfect) {
    Audio::jingle("victoire");
    if (app) app->confetti(QPointF(-1, -1), 90);
    if (_mascot) _mascot->set_mood("bravo", 3.0);
    _say(QString("Profil parfait : %1 cases sur %2 !").arg(right).arg(total));
  } else {
    Audio::sfx("erreur_douce");
    if (_mascot) _mascot->set_mood("reflexion", 3.0);
    _say(QString("%1 cases justes sur %2. Les cases encadrées indiquent la bonne couleur. Rappel : rouge "
                 "seulement si c'est attendu pour l'âge !")
             .arg(right)
             .arg(total));
  }
  if (app) app->show_new_badges();
}

// Returning true means that the step back has been dealt with here. An open dialog closes first; a
// verified or unpainted board has nothing to lose and lets the step go on; otherwise the student
// is asked.
bool ProfilScreen::on_back() {
  if (close_modal()) return true;
  if (_verified) return false;
  bool painted = false;
  for (const auto& row : _cells)
    for (const ProfileCell* c : row) painted = painted || !c->painted().isEmpty();
  if (!painted) return false;
  // The answer may come after the screen is gone; the QPointer is then null and the handler does
  // nothing.
  QPointer<ProfilScreen> self = this;
  confirm(
      "Quitter sans vérifier ton profil ?", "Quitter",
      [self] {
        if (self && self->app) self->app->back();
      },
      "Rester");
  return true;
}

bool ProfilScreen::handle_key(QKeyEvent* event) {
  // 1 to 4 pick a brush, in the order of their buttons.
  if (event->isAutoRepeat() || modal_open()) return false;
  const int d = UI::digit_of(event);
  if (d >= 1 && d <= BRUSHES().size()) {
    select_brush(BRUSHES().at(d - 1).key);
    return true;
  }
  return false;
}

void ProfilScreen::_arrange() {
  // A resize can arrive before build() has made the layouts.
  if (!_body) return;
  _narrow = width() < NARROW;
  if (_actions && _tools && _board && _right) {
    // Where the actions sit now tells whether a move is needed, so a resize that stays on the same
    // side of the limit moves nothing.
    const bool in_board = _board->indexOf(_actions) >= 0;
    if (_narrow && !in_board) {
      _right->removeWidget(_tools);
      _right->removeWidget(_actions);
      _board->insertWidget(0, _tools);
      // count() - 1 is the place just before the stretch: tools, four titles, four grids and the
      // stretch make 10 items, so the actions go in at 9. During build() the board has no rows
      // yet, and _build_board() then sets the final order.
      _board->insertWidget(std::max(0, _board->count() - 1), _actions);
    } else if (!_narrow && in_board) {
      _board->removeWidget(_tools);
      _board->removeWidget(_actions);
      // On a wide screen the tools stay above the scrolled board and the actions below it, both
      // always in view.
      _right->insertWidget(0, _tools);
      _right->addWidget(_actions);
    }
  }
  if (_narrow) {
    _body->setDirection(QBoxLayout::TopToBottom);
    // setFixedWidth() in the other branch sets both limits, so both have to be released here.
    _info_panel->setMinimumWidth(0);
    _info_panel->setMaximumWidth(QWIDGETSIZE_MAX);
    // The child's panel gets at most 30% of the height, but no less than 180 as its limit: 270 for
    // a height of 900, 180 for a height of 500. The rest is left to the board.
    _info_panel->setMaximumHeight(std::max(180, int(height() * 0.3)));
  } else {
    _body->setDirection(QBoxLayout::LeftToRight);
    _info_panel->setFixedWidth(INFO_W);
    _info_panel->setMaximumHeight(QWIDGETSIZE_MAX);
  }
}

void ProfilScreen::resizeEvent(QResizeEvent* event) {
  ScreenBase::resizeEvent(event);
  _arrange();
}
