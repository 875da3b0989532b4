/*
 * Builds the token factory's two panels and runs the game from the first choice to the final
 * score. Each accepted choice goes through _try_make(), which does nothing until both a shape and
 * a colour are held, then records the token, shows its cell and clears both choices. _made keeps
 * every token in order, repeats included, for the rules to judge, while _unique remembers the
 * number under which each different token first came out. finish() may first ask the student to
 * think again, then _conclude() announces the verdict and ends the game after a delay. start() has
 * to run before any token can be made, since it creates the output grid.
 */
#include "usine.h"

#include <QBoxLayout>
#include <QFontMetricsF>
#include <QGridLayout>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <cmath>

#include "kit/anim.h"
#include "kit/audio.h"
#include "kit/fx.h"
#include "kit/scheduler.h"
#include "kit/shapes.h"
#include "kit/ui.h"
#include "workshops/token_key.h"

namespace {

constexpr int SELECTOR = 76;
constexpr int CELL = 74;
constexpr int COLUMNS = 6;  // fewer on a narrow window
const QColor SELECTOR_GREY(0x9a, 0x93, 0xad);

// The selectors' look: a flat key with a 3 px border and a 6 px bottom edge.
const TokenKey::Look SELECTOR_LOOK{16, 3, 6, 0.2, 0.5, 0};

// A token made: its number, its drawing, crossed when it repeats an earlier one.
class OutputCell : public QWidget {
 public:
  OutputCell(const UsineRules::Token& token, int number, bool crossed)
      : _token(token), _number(number), _crossed(crossed) {
    setFixedSize(CELL, CELL);
    setObjectName(QStringLiteral("cell%1").arg(number));
    setAccessibleName(QStringLiteral("Jeton %1 : %2%3")
                          .arg(number)
                          .arg(TokenKey::spoken(token.shape, token.color))
                          .arg(crossed ? QStringLiteral(", déjà fabriqué") : QString()));
  }
  // Only the token's drawing is scaled; the cross and the number plate keep their size while the
  // cell pops in.
  void set_scale(double s) {
    _scale = s;
    update();
  }
  bool crossed() const { return _crossed; }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF c = rect().center() + QPointF(0.5, 0.5);
    p.save();
    // Scaling between the two translations keeps the centre fixed; without them the token would
    // grow out of the cell's top left corner.
    p.translate(c);
    p.scale(_scale, _scale);
    p.translate(-c);
    Shapes::token(p, _token.shape, c, std::min(width(), height()) / 2.0, Shapes::color_of(_token.color));
    p.restore();
    if (_crossed) {
      p.setPen(QPen(QColor(0xe5, 0x48, 0x4d), 4, Qt::SolidLine, Qt::RoundCap));
      p.drawLine(QPointF(8, 8), QPointF(width() - 8, height() - 8));
      p.drawLine(QPointF(width() - 8, 8), QPointF(8, height() - 8));
    }
    // The number last, on a plate of its own: the cross never hides it.
    const QFont font = UI::font_px(12);
    const QString text = QString::number(_number);
    const QFontMetricsF fm(font);
    const QRectF plate(1, 1, fm.horizontalAdvance(text) + 6, fm.height() + 1);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 230));
    p.drawRoundedRect(plate, 4, 4);
    p.setPen(QColor(0x6f, 0x68, 0x89));
    p.setFont(font);
    p.drawText(plate, Qt::AlignCenter, text);
  }

 private:
  UsineRules::Token _token;
  int _number;
  bool _crossed;
  double _scale = 1;
};

}  // namespace

// Until this has run the layout pointers are null, which resizeEvent() and _place_cells() test
// before using them.
void UsineGame::start() {
  _row = new QBoxLayout(QBoxLayout::LeftToRight, this);
  _row->setContentsMargins(0, 0, 0, 0);
  _row->setSpacing(24);

  auto* machine = UI::panel(UI::CARD, 24, color());
  machine->setObjectName("machine");
  machine->setMinimumWidth(380);
  machine->setMaximumWidth(430);
  auto* column = UI::vbox(12);
  machine->setLayout(column);
  column->addWidget(UI::label(QStringLiteral("1. Choisis une forme"), 18, UI::INK, true));
  auto* shapes = new QGridLayout;
  shapes->setSpacing(8);
  for (int i = 0; i < UsineRules::SHAPES().size(); ++i) {
    const QString shape = UsineRules::SHAPES().at(i);
    auto* key = new TokenKey(shape, SELECTOR_GREY, color(), SELECTOR_LOOK, SELECTOR);
    key->setObjectName("shape_" + shape);
    key->setToolTip(TokenKey::spoken(shape, {}));
    // The name is captured by copy because the loop's variable is gone by the time the key is
    // clicked.
    QObject::connect(key, &QAbstractButton::clicked, this, [this, shape] { choose_shape(shape); });
    // Keys are appended in the order of SHAPES(), and the colour keys in that of COLORS():
    // _refresh_selectors() matches a key to its name by index alone.
    _shape_buttons.append(key);
    shapes->addWidget(key, 0, i);
  }
  auto* shapes_row = UI::hbox(0);
  shapes_row->addLayout(shapes);
  shapes_row->addStretch();
  column->addLayout(shapes_row);
  column->addWidget(UI::label(QStringLiteral("2. Choisis une couleur"), 18, UI::INK, true));
  auto* colors = UI::hbox(8);
  for (const QString& name : UsineRules::COLORS()) {
    // A colour key shows a round token in its own colour, where the shape keys are all drawn in
    // the same grey.
    auto* key = new TokenKey(QStringLiteral("rond"), Shapes::color_of(name), color(), SELECTOR_LOOK, SELECTOR);
    key->setObjectName("color_" + name);
    key->setToolTip(TokenKey::spoken({}, name));
    QObject::connect(key, &QAbstractButton::clicked, this, [this, name] { choose_color(name); });
    _color_buttons.append(key);
    colors->addWidget(key);
  }
  colors->addStretch();
  column->addLayout(colors);
  _explanation =
      UI::para(QStringLiteral("Le jeton sort de l'usine dès que la forme et la couleur sont choisies."), 16, UI::DIM);
  _explanation->setObjectName("explanation");
  column->addWidget(_explanation);
  column->addStretch();
  auto* done = UI::button(
      QStringLiteral("J'ai fini !"), [this] { finish(); }, color(), 22);
  done->setObjectName("finish");
  column->addWidget(done);
  _row->addWidget(machine);
  // The machine reaches the game's bottom edge: room below it for its shadow,
  // which would be cut there.
  _row->setContentsMargins(0, 0, 0, int(std::ceil(UI::shadow_reach(machine->style()).bottom())));

  auto* output = UI::panel(QColor(0xfb, 0xf8, 0xf2), 24);
  output->set_style([] {
    UI::BoxStyle s = UI::flat(QColor(0xfb, 0xf8, 0xf2), 24);
    s.content = QMargins(18, 16, 18, 16);
    return s;
  }());
  output->setObjectName("output");
  auto* out_column = UI::vbox(10);
  output->setLayout(out_column);
  out_column->addWidget(UI::label(QStringLiteral("Jetons fabriqués (dans l'ordre)"), 18, UI::INK, true));
  auto* inner = new QWidget;
  inner->setObjectName("output_inner");
  _scroll = UI::transparent_scroll(inner);
  _output = new QGridLayout(inner);
  _output->setContentsMargins(0, 0, 0, 0);
  _output->setSpacing(10);
  _output->setAlignment(Qt::AlignTop | Qt::AlignLeft);
  out_column->addWidget(_scroll, 1);
  _row->addWidget(output, 1);

  _refresh_selectors();
  _update_status();
}

void UsineGame::resizeEvent(QResizeEvent* event) {
  Game::resizeEvent(event);
  // Side by side when both panels fit, else the machine above the output.
  if (_row) _row->setDirection(width() >= 960 ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
  _place_cells();
}

void UsineGame::_place_cells() {
  if (!_output || !_scroll) return;
  // As many columns of cells as the output holds, six at most.
  const int room = width() >= 960 ? width() - 430 - 24 - 40 : width() - 40;
  // n cells need only n - 1 gaps, hence the 10 added to the room. At a width of 960 the room is
  // 466, and 476 / 84 gives 5 columns; at 1280 it is 786, which would give 9 and is held to 6.
  const int columns = std::clamp((room + 10) / (CELL + 10), 3, COLUMNS);
  // Most resizes leave the number of columns as it was, and the grid then needs no rebuilding.
  if (columns == _columns) return;
  _columns = columns;
  // The list is taken before anything is removed, because cells() reads it from the grid itself.
  // Removing a widget from the layout does not delete it, so the same cells go back in the same
  // order at their new places.
  const QList<QWidget*> list = cells();
  for (QWidget* cell : list) _output->removeWidget(cell);
  for (int i = 0; i < list.size(); ++i) _output->addWidget(list.at(i), i / _columns, i % _columns);
}

// Follows the order in which cells were added to the grid, which is the order of making;
// _place_cells() must keep it so. Before start() the list is empty.
QList<QWidget*> UsineGame::cells() const {
  QList<QWidget*> list;
  for (int i = 0; _output && i < _output->count(); ++i)
    if (QWidget* w = _output->itemAt(i)->widget()) list.append(w);
  return list;
}

void UsineGame::choose_shape(const QString& shape) {
  // Unknown names are dropped here, so a token can only be built from the listed shapes and
  // colours, and the count of 12 different tokens holds.
  if (over() || waiting || !UsineRules::SHAPES().contains(shape)) return;
  _shape_sel = shape;
  _refresh_selectors();
  Audio::sfx("tick");
  _try_make();
}

void UsineGame::choose_color(const QString& color) {
  if (over() || waiting || !UsineRules::COLORS().contains(color)) return;
  _color_sel = color;
  _refresh_selectors();
  Audio::sfx("tick");
  _try_make();
}

// The casts rely on start() putting nothing but TokenKey objects in these lists; a key already
// destroyed reads as null and is skipped.
void UsineGame::_refresh_selectors() {
  for (int i = 0; i < _shape_buttons.size(); ++i)
    if (auto* key = static_cast<TokenKey*>(_shape_buttons.at(i).data()))
      key->set_selected(UsineRules::SHAPES().at(i) == _shape_sel);
  for (int i = 0; i < _color_buttons.size(); ++i)
    if (auto* key = static_cast<TokenKey*>(_color_buttons.at(i).data()))
      key->set_selected(UsineRules::COLORS().at(i) == _color_sel);
}

void UsineGame::_try_make() {
  if (_shape_sel.isEmpty() || _color_sel.isEmpty()) return;
  const UsineRules::Token token{_shape_sel, _color_sel};
  _made.append(token);
  const int number = int(_made.size());
  // Looked up before the token is inserted below; the other way round, every token would count as
  // a repeat of itself.
  const bool repeat = _unique.contains(token.key());
  auto* cell = new OutputCell(token, number, repeat);
  // Positions count from 0: with six columns, token 8 has position 7 and lands in row 1, column 1.
  const int at = number - 1;
  _output->addWidget(cell, at / _columns, at % _columns);
  cell->show();
  // Scrolling waits for the next frame because the bar's maximum grows only once the layout has
  // taken in the new cell. The guarded pointer covers a scroll area destroyed in between.
  QPointer<QScrollArea> scroll = _scroll;
  Fx::next_frame(
      this,
      [scroll] {
        if (scroll) scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
      },
      "scroll_output");
  // A repeat still gets a cell and stays in _made, where it will cost success, but it earns no
  // points. If token 1 was a blue round and token 5 is another, the message names n° 1, since
  // _unique is not overwritten.
  if (repeat) {
    bad_feedback(cell);
    say(QStringLiteral("Pareil que le jeton n° %1 ! « Des jetons qui se ressemblent, mais pas des jetons pareils. »")
            .arg(_unique.value(token.key())),
        3.0);
  } else {
    _unique.insert(token.key(), number);
    // The size already includes this token, so the factor climbs from 0.93 for the first different
    // token to 1.26 for the twelfth.
    Audio::sfx("pop", 0.9 + 0.03 * _unique.size());
    add_points(50);
    QPointer<OutputCell> guard = cell;
    // OutBack carries the scale slightly past 1 before it settles, which gives the pop.
    Anim(cell,
         [guard](double v) {
           if (guard) guard->set_scale(v);
         })
        .from(0.2)
        .to(1.0)
        .duration(0.25)
        .easing(QEasingCurve::OutBack)
        .on(scheduler())
        .start();
  }
  // Both choices are emptied once the token is out. If one stayed, the next single tap would make
  // another token at once.
  _shape_sel.clear();
  _color_sel.clear();
  _refresh_selectors();
  _update_status();
}

void UsineGame::_update_status() {
  status(QStringLiteral("Jetons fabriqués : %1 · doublons : %2").arg(_made.size()).arg(UsineRules::doubles(_made)));
}

void UsineGame::finish() {
  if (over() || waiting) return;
  // The first call with tokens missing only asks the question and lets play go on; the next one
  // concludes, complete or not. With all 12 made, the game concludes at the first call.
  if (_unique.size() < UsineRules::ALL && _relances == 0) {
    _relances = 1;
    Audio::sfx("erreur_douce");
    say(QStringLiteral("« Tu as fait tous les jetons possibles ? Comment le sais-tu ? » Tu peux continuer si tu veux."),
        4.5);
    return;
  }
  _conclude();
}

void UsineGame::_conclude() {
  // Set before the delay starts: it makes choose_shape(), choose_color() and finish() return
  // early, so no token is added after the verdict and the ending is not scheduled twice.
  waiting = true;
  const QString verdict = UsineRules::verdict(_made);
  say(verdict, 6.0);
  if (_explanation) _explanation->setText(verdict);
  if (_unique.size() == UsineRules::ALL) {
    good_feedback(QPointF(width() / 2.0, 80), UsineRules::doubles(_made) == 0 ? 200 : 100);
    Fx::confetti(this, QPointF(width() * 0.7, height() * 0.4), 70);
  }
  const int success = std::min(UsineRules::success(_made), UsineRules::ALL);
  // The success is worked out now and carried by value into the delayed call.
  after(CONCLUDE_DELAY, [this, success] { end_game(success, UsineRules::ALL); });
}

// The game returned is still bare: its panels appear when start() is called.
template <>
Game* make_game<UsineGame>() {
  return new UsineGame;
}
