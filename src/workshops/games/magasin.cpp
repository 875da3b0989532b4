/*
 * Runs a counting game in which a group must be remembered and matched with objects fetched from a
 * shop. The stage first paints the boys; once the shop opens they are not shown again, and it
 * paints the basket instead. Taps and the shop's key both end in _take(), which changes the
 * basket, and _bring_back() judges it and starts the next trip after a pause. The stage holds no
 * state of its own: it reads the game's when painting, so _stage_changed() has to follow each
 * change. _showing_boys, waiting, over() and _step together decide whether input counts.
 */
#include "workshops/games/magasin.h"

#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>

#include "kit/audio.h"
#include "kit/ui.h"
#include "workshops/games/magasin_rules.h"

namespace {

const QColor STAGE{0xfb, 0xf6, 0xec};
const QColor SKIN{0xf6, 0xc9, 0xa8};
const QColor TROUSERS{0x3b, 0x4a, 0x6b};
const QColor EYES{0x2b, 0x24, 0x40};
const QColor SCREEN_FILL{0xd9, 0xc6, 0xa5}, SCREEN_EDGE{0xb3, 0x9a, 0x74}, SCREEN_WORD{0x7a, 0x66, 0x48};
const QColor HAT{0x5b, 0x6e, 0xe1}, UMBRELLA{0xe5, 0x48, 0x4d}, GLOVE{0x35, 0xb5, 0x69}, BUTTON{0x8a, 0x5a, 0x35};
// Twelve objects a row must fit in the shop: narrower stages are drawn scaled.
constexpr double DESIGN_WIDTH = 860;

// The point is the middle of the figure, with the head above it and the legs below. The index sets
// only the shirt's hue, so a boy keeps his colour from one repaint to the next.
void boy(QPainter& p, QPointF at, int i) {
  p.setPen(Qt::NoPen);
  p.setBrush(SKIN);
  p.drawEllipse(at + QPointF(0, -34), 16, 16);
  p.fillRect(QRectF(at + QPointF(-16, -18), QSizeF(32, 40)), QColor::fromHsvF(MagasinRules::shirt_hue(i), 0.5, 0.9));
  p.fillRect(QRectF(at + QPointF(-14, 22), QSizeF(11, 22)), TROUSERS);
  p.fillRect(QRectF(at + QPointF(3, 22), QSizeF(11, 22)), TROUSERS);
  p.setBrush(EYES);
  p.drawEllipse(at + QPointF(-5, -36), 2, 2);
  p.drawEllipse(at + QPointF(5, -36), 2, 2);
}

// One object of the trip `step`, from its point.
void object(QPainter& p, QPointF at, int step) {
  p.setPen(Qt::NoPen);
  switch (step) {
    case 0:
      p.fillRect(QRectF(at + QPointF(-16, 6), QSizeF(32, 6)), HAT);
      p.fillRect(QRectF(at + QPointF(-10, -12), QSizeF(20, 18)), HAT);
      break;
    case 1:
      p.setPen(QPen(UMBRELLA, 10, Qt::SolidLine, Qt::FlatCap));
      // Qt counts arc angles in sixteenths of a degree, so this is the upper half of the circle,
      // starting at its right end.
      p.drawArc(QRectF(at - QPointF(16, 16), QSizeF(32, 32)), 0, 180 * 16);
      p.setPen(QPen(EYES, 2));
      p.drawLine(at, at + QPointF(0, 18));
      break;
    case 2:
      p.fillRect(QRectF(at + QPointF(-9, -8), QSizeF(18, 20)), GLOVE);
      p.fillRect(QRectF(at + QPointF(-13, -2), QSizeF(5, 10)), GLOVE);
      break;
    // Steps past the third also come here, so the last trip's buttons stay drawn if a repaint
    // comes after _step has moved beyond the list.
    default:
      p.setBrush(BUTTON);
      p.drawEllipse(at, 10, 10);
      p.setBrush(STAGE);
      for (QPointF hole : {QPointF(-3, -3), QPointF(3, -3), QPointF(-3, 3), QPointF(3, 3)})
        p.drawEllipse(at + hole, 1.6, 1.6);
      break;
  }
}

// The stage: the boys, then the folding screen and the shop with the basket.
class Stage : public QWidget {
 public:
  // Borrows the game, which must outlive the stage, and reports taps through the callback instead
  // of changing anything itself.
  Stage(const MagasinGame* game, std::function<void(double)> tap) : _game(game), _tap(std::move(tap)) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setMinimumHeight(240);
  }
  // Shrinks a narrow stage but never enlarges a wide one: a width of 430 gives 0.5, and 1200 gives
  // 1.
  double scale() const { return std::min(1.0, width() / DESIGN_WIDTH); }
  // The shop, in the stage's own pixels.
  QRectF shop_rect() const {
    const double s = scale(), w = width() / s, h = height() / s;
    return QRectF(MagasinRules::SCREEN_SHARE * w * s, 20 * s, 0.62 * w * s, (h - 40) * s);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double s = scale();
    p.scale(s, s);
    // Sizes in design units, since the painter is already scaled: a stage 430 wide is painted as
    // 860 units.
    const double w = width() / s, h = height() / s;
    UI::paint_box(p, QRectF(0, 0, w, h), UI::flat(STAGE, 24, 2, UI::LINE));
    if (_game->showing_boys()) {
      // Computed again at each repaint, which is harmless because the places depend only on the
      // number of boys and the size.
      const QList<QPointF> at = MagasinRules::boy_positions(_game->boys(), w, h);
      for (int i = 0; i < at.size(); ++i) boy(p, at.at(i), i);
      return;
    }
    UI::paint_box(p, QRectF(20, 20, 0.28 * w, h - 40), UI::flat(SCREEN_FILL, 16, 3, SCREEN_EDGE));
    p.setFont(UI::font_px(18, true));
    p.setPen(SCREEN_WORD);
    p.drawText(QPointF(40, h / 2), QStringLiteral("paravent"));
    const QRectF shop(MagasinRules::SCREEN_SHARE * w, 20, 0.62 * w, h - 40);
    UI::paint_box(p, shop, UI::flat(UI::WHITE, 18, 3, UI::LINE));
    p.setFont(UI::font_px(17, true));
    p.setPen(UI::DIM);
    p.drawText(shop.topLeft() + QPointF(16, 30), QStringLiteral("Magasin : touche pour prendre un objet"));
    // Twelve objects to a row: j = 12 starts the second row at (40, 126) from the shop's corner.
    // At the design width the shop is about 533 wide and the twelfth object sits at 502, so a row
    // fits.
    for (int j = 0; j < _game->basket(); ++j)
      object(p, shop.topLeft() + QPointF(40 + 42 * (j % 12), 80 + 46 * (j / 12)), _game->step());
  }
  void mousePressEvent(QMouseEvent* event) override {
    if (event->button() == Qt::LeftButton) _tap(event->position().x());
  }

 private:
  const MagasinGame* _game;
  std::function<void(double)> _tap;
};

}  // namespace

void MagasinGame::start() {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(14);
  _prompt = UI::para(
      QStringLiteral("Voici des garçons qui partent en voyage dans un pays où il fait froid. Regarde-les bien…"), 21,
      UI::INK, true, Qt::AlignHCenter);
  _prompt->setObjectName(QStringLiteral("prompt"));
  column->addWidget(_prompt);
  // Drawn once for the whole game, and before _stage_changed(), which puts the number in the
  // stage's accessible name.
  _boys = MagasinRules::draw_boys(rng());
  auto* stage = new Stage(this, [this](double x) { tap_stage(x); });
  _stage = stage;
  _stage->setObjectName(QStringLiteral("stage"));
  column->addWidget(_stage, 1);
  _shop_key = area_key(_stage, QStringLiteral("Prendre un objet"));
  _shop_key->setObjectName(QStringLiteral("shop_key"));
  // The key passes its own centre as the tap's place. As it covers the shop, that point lies
  // beyond the folding screen and counts as a tap in the shop.
  connect(_shop_key, &QAbstractButton::clicked, this, [this] { _take(_shop_key->geometry().center().x()); });
  _shop_key->hide();
  // Resizes of the stage reach eventFilter() through this; without it the key would stay where the
  // shop used to be.
  _stage->installEventFilter(this);
  _stage_changed();

  // The basket line says what to do, never how many: the student counts the
  // drawn objects. It wraps on its own row above the keys on a narrow window.
  _basket_line =
      UI::para(QStringLiteral("Touche le magasin pour remplir le panier"), 20, UI::DIM, true, Qt::AlignHCenter);
  _basket_line->setObjectName(QStringLiteral("basket_line"));
  _basket_line->hide();
  column->addWidget(_basket_line);
  auto* actions = new QWidget;
  actions->setMinimumHeight(64);
  _actions = UI::flow(12, 12);
  _actions->set_centered(true);
  actions->setLayout(_actions);
  column->addWidget(actions);
  _go = choice_button(
      QStringLiteral("Ils sont prêts : au magasin !"), [this] { _open_shop(); }, color(), 21, 340);
  _go->setObjectName(QStringLiteral("go"));
  _actions->addWidget(_go);
  status(QStringLiteral("Mémorise les garçons"));
}

QString MagasinGame::prompt() const { return _prompt ? _prompt->text() : QString(); }

bool MagasinGame::eventFilter(QObject* watched, QEvent* event) {
  // The shop's key follows the shop as the stage is resized.
  if (watched == _stage && event->type() == QEvent::Resize && _shop_key)
    _shop_key->setGeometry(static_cast<Stage*>(_stage)->shop_rect().toRect());
  // The event is only observed, not consumed, so the stage still handles its own resize.
  return Game::eventFilter(watched, event);
}

// A one-way step: _showing_boys is not set again, so a second call returns at once.
void MagasinGame::_open_shop() {
  if (!_showing_boys || over()) return;
  _showing_boys = false;
  Audio::sfx(QStringLiteral("whoosh"));
  while (QLayoutItem* item = _actions->takeAt(0)) {
    if (QWidget* w = item->widget()) {
      w->hide();
      // Deleted later rather than now, because the click of the button being removed may be what
      // is running this method.
      w->deleteLater();
    }
    delete item;
  }
  // go_button() hands out this raw pointer, which would otherwise dangle after the deletion.
  _go = nullptr;
  _basket_line->show();
  _remove = choice_button(
      QStringLiteral("Retirer"),
      [this] {
        // The same conditions as in _take(): the basket must not change while a verdict is
        // displayed, nor after the last trip.
        if (_showing_boys || waiting || over() || _step >= MagasinRules::STEPS().size()) return;
        _basket = MagasinRules::put_back(_basket);
        _stage_changed();
      },
      UI::WHITE, 18, 130);
  _remove->setObjectName(QStringLiteral("remove"));
  _bring = choice_button(
      QStringLiteral("Je rapporte !"), [this] { _bring_back(); }, color(), 20, 220);
  _bring->setObjectName(QStringLiteral("bring"));
  _actions->addWidget(_remove);
  _actions->addWidget(_bring);
  // Placed before it is shown, so that its position does not depend on a resize arriving after the
  // shop opens.
  _shop_key->setGeometry(static_cast<Stage*>(_stage)->shop_rect().toRect());
  _shop_key->show();
  _step = 0;
  _begin_trip();
}

// Needs _step to be a valid index; both callers see to that. The basket is emptied before the
// stage is refreshed, so no object of the former trip is drawn as one of the new kind.
void MagasinGame::_begin_trip() {
  const MagasinRules::Step& trip = MagasinRules::STEPS().at(_step);
  _basket = 0;
  _prompt->setText(trip.prompt);
  tell(trip.prompt);
  status(QStringLiteral("Aller-retour %1 / %2 : %3").arg(_step + 1).arg(MagasinRules::STEPS().size()).arg(trip.object));
  _stage_changed();
}

void MagasinGame::tap_stage(double x) { _take(x); }

void MagasinGame::_stage_changed() {
  _stage->update();
  // What the drawing shows, for a student who cannot see it: the boys to
  // remember, then the objects in the basket to count.
  if (_showing_boys) {
    _stage->setAccessibleName(QStringLiteral("%1 garçons partent en voyage").arg(_boys));
    return;
  }
  // After the last trip _step equals the number of steps, so the name is left empty instead of
  // reading past the list.
  const QString object = _step < MagasinRules::STEPS().size() ? MagasinRules::STEPS().at(_step).object : QString();
  const QString basket = QStringLiteral("Panier : %1 %2").arg(_basket).arg(object);
  _stage->setAccessibleName(basket);
  if (_shop_key) _shop_key->setAccessibleName(QStringLiteral("Prendre un objet au magasin. ") + basket);
}

// Shared by taps and the shop's key. The x is in stage pixels and is compared with the stage's
// real width, so the drawing scale plays no part.
void MagasinGame::_take(double x) {
  if (_showing_boys || over() || waiting || _step >= MagasinRules::STEPS().size()) return;
  const int before = _basket;
  _basket = MagasinRules::take(_basket, x, _stage->width());
  // Unchanged means that the tap fell on the folding screen's side or the basket is full: no sound
  // and no repaint.
  if (_basket == before) return;
  // The second argument climbs with the basket and starts over every ten objects: 1.09 at 3, 1.27
  // at 9, 1 again at 10.
  Audio::sfx(QStringLiteral("tick"), 1 + 0.03 * (_basket % 10));
  _stage_changed();
}

// Only the exact number is right; too many fails like too few. Seven boys need 14 gloves, then 21
// buttons. A failed trip is not repeated, and the game goes on to the next one.
void MagasinGame::_bring_back() {
  if (_showing_boys || over() || waiting || _step >= MagasinRules::STEPS().size()) return;
  const MagasinRules::Step& trip = MagasinRules::STEPS().at(_step);
  if (MagasinRules::right(_boys, trip, _basket)) {
    ++_success;
    good_feedback(QPointF(width() / 2.0, 80), 200);
    say(MagasinRules::verdict(_boys, trip, _basket), 3.0);
  } else {
    bad_feedback(_stage);
    say(MagasinRules::verdict(_boys, trip, _basket), 4.0);
  }
  // The basket keeps this trip's objects through the pause: the next trip
  // begins only once the verdict has been read.
  waiting = true;
  // _step moves only when the pause ends, so the stage and the accessible names keep the judged
  // trip until then. Past the last trip the score is out of the number of steps, one point for
  // each exact basket.
  after(2.2, [this] {
    waiting = false;
    ++_step;
    if (_step >= MagasinRules::STEPS().size())
      end_game(_success, MagasinRules::STEPS().size());
    else
      _begin_trip();
  });
}

template <>
Game* make_game<MagasinGame>() {
  // The new object has no widgets yet; start() builds them.
  return new MagasinGame;
}
