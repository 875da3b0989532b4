/*
 * Runs a two-step game on a row of nine sticks: taps first swap sticks until the row rises, then
 * answer six questions about their lengths. start() draws lengths and places and builds the
 * widgets; tap() serves both steps and reads _phase to know which. check_staircase() leads from
 * phase 0 to phase 1 and loads the questions. From there an answer, by a stick or by the
 * "impossible" button, goes through _next_later() to _ask(), which shows the next question or ends
 * the game. The layout itself holds the order of the row, and the score is _success out of _total.
 */
#include "escalier.h"

#include <QAbstractButton>
#include <QBoxLayout>
#include <QPainter>
#include <algorithm>

#include "content/selection.h"
#include "kit/audio.h"
#include "kit/fx.h"
#include "kit/shapes.h"
#include "kit/ui.h"

namespace {

const QColor SELECTION(0x6c, 0x5c, 0xe7);
const QColor MARK_OK(0x2f, 0xb3, 0x6d);
const QColor MARK_KO(0xe5, 0x48, 0x4d);

// One stick of the row: a button without a box, its stick standing on the
// button's foot, taller with its rank.
class Stick : public QAbstractButton {
 public:
  Stick(const QString& color, int rank) : _color(color), _rank(rank) {
    setObjectName("stick_" + color);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
    // An explicit minimum outranks minimumSizeHint(), so a stick may go below MIN_W, down to 20,
    // in a very narrow window.
    setMinimumSize(20, MIN_H);  // the game raises it to MIN_W where the row has room
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    setToolTip(EscalierRules::name_of(color));
    _tell();
  }
  // A finger's width at the least (nine of them fit a phone); on a short
  // window the sticks keep their proportions at a smaller scale.
  static constexpr int MIN_W = 44, MIN_H = 200, FULL_H = 330;
  QSize sizeHint() const override { return {70, FULL_H}; }
  QSize minimumSizeHint() const override { return {MIN_W, MIN_H}; }
  QString color() const { return _color; }
  int rank() const { return _rank; }
  void set_selected(bool on) {
    _selected = on;
    setProperty("state", on ? QStringLiteral("selected") : QString());  // "Choisi" aloud
    _tell();
    update();
  }
  // "ok", "ko" or "" (none).
  void set_mark(const QString& mark) {
    _mark = mark;
    _tell();
    update();
  }
  QString mark() const { return _mark; }
  // The stick's rectangle in the button.
  QRectF stick_rect() const {
    const double scale = std::min(1.0, double(height()) / FULL_H);
    // At full height rank 1 is 85 px tall and rank 9 is 285, 25 px a step. At a height of 264 the
    // scale is 0.8 and they become 68 and 228.
    const double h = (60 + 25 * _rank) * scale;
    return QRectF(width() / 2.0 - 15, height() - 8 - h, 30, h);
  }

 protected:
  // Painted from back to front: halo, shadow, stick, shine, mark. Each layer covers the one
  // before, so the order matters.
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = stick_rect();
    p.setPen(Qt::NoPen);
    if (_selected) {
      p.setBrush(UI::with_alpha(SELECTION, 0.35));
      p.drawRoundedRect(r.adjusted(-6, -6, 6, 6), 8, 8);
    }
    p.setBrush(QColor(0, 0, 0, 38));
    p.drawRoundedRect(r.translated(3, 4), 4, 4);
    p.setBrush(Shapes::color_of(_color));
    p.drawRoundedRect(r, 4, 4);
    p.setBrush(QColor(255, 255, 255, 77));
    p.drawRect(QRectF(r.left() + 4, r.top(), 6, r.height()));
    if (!_mark.isEmpty()) {
      p.setBrush(_mark == "ok" ? MARK_OK : MARK_KO);
      p.drawEllipse(QPointF(r.center().x(), r.top() - 18), 12, 12);
    }
  }

 private:
  QString _color;
  int _rank;
  bool _selected = false;
  QString _mark;
  // Its colour and its length, as the hand feels it; then its mark.
  void _tell() {
    // The article is cut off the name: "la noire" gives "noire", hence "Baguette noire, longueur
    // 3".
    QString name =
        QStringLiteral("Baguette %1, longueur %2").arg(EscalierRules::name_of(_color).section(' ', 1)).arg(_rank);
    if (_mark == QLatin1String("ok")) name += QStringLiteral(", bonne réponse");
    if (_mark == QLatin1String("ko")) name += QStringLiteral(", mauvaise réponse");
    setAccessibleName(name);
  }
};

}  // namespace

void EscalierGame::start() {
  // The first shuffle gives each color its length (place 0 becomes rank 1, place 8 rank 9), the
  // second its place in the row. With one shuffle for both, the row would start out sorted.
  const QStringList by_length = Data::shuffled(EscalierRules::COLORS(), &rng());
  for (int k = 0; k < by_length.size(); ++k) _ranks.insert(by_length.at(k), k + 1);
  const QStringList order = Data::shuffled(EscalierRules::COLORS(), &rng());

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(14);
  _prompt = UI::para(
      QStringLiteral(
          "Range les 9 baguettes de la plus petite à la plus grande : touche deux baguettes pour les échanger."),
      21, UI::INK, true, Qt::AlignHCenter);
  _prompt->setObjectName("prompt");
  column->addWidget(_prompt);

  auto* stage = UI::panel(QColor(0xfb, 0xf6, 0xec), 24);
  _stage = stage;
  UI::BoxStyle style = UI::flat(QColor(0xfb, 0xf6, 0xec), 24, 2, UI::LINE);
  style.content = QMargins(12, 12, 12, 12);
  stage->set_style(style);
  stage->setObjectName("stage");
  _sticks = new QHBoxLayout(stage);
  _sticks->setContentsMargins(0, 0, 0, 0);
  _sticks->setSpacing(14);
  // The two stretches center the sticks, but they also count as layout items: the first stick is
  // at index 1, not 0.
  _sticks->addStretch();
  for (const QString& color : order) {
    auto* stick = new Stick(color, _ranks.value(color));
    // The handler keeps the color rather than a position, so it still names the right stick after
    // any swap.
    QObject::connect(stick, &QAbstractButton::clicked, this, [this, color] { tap(color); });
    _sticks->addWidget(stick, 0, Qt::AlignBottom);
  }
  _sticks->addStretch();
  column->addWidget(stage, 1);

  auto* buttons = UI::hbox(14);
  buttons->addStretch();
  _ready = UI::button(
      QStringLiteral("Mon escalier est prêt"), [this] { check_staircase(); }, color(), 21, 300);
  _ready->setObjectName("ready");
  buttons->addWidget(_ready);
  _impossible = UI::button(
      QStringLiteral("C'est impossible !"), [this] { impossible(); }, UI::WARN, 21, 260);
  _impossible->setObjectName("impossible");
  _impossible->hide();
  buttons->addWidget(_impossible);
  buttons->addStretch();
  column->addLayout(buttons);
  status(QStringLiteral("Étape 1 : l'escalier"));
}

void EscalierGame::resizeEvent(QResizeEvent* event) {
  Game::resizeEvent(event);
  // Nine sticks keep a finger's width on a phone by closing their gaps and
  // the stage's margins. Only a window narrower still makes them share what
  // there is: a wider minimum would push the row past the window's edge.
  if (!_sticks || !_stage) return;
  const bool wide = width() >= 800;
  const int gap = wide ? 14 : 2;
  _sticks->setSpacing(gap);
  UI::BoxStyle style = _stage->style();
  style.content = wide ? QMargins(12, 12, 12, 12) : QMargins(4, 12, 4, 12);
  _stage->set_style(style);
  const int count = int(EscalierRules::COLORS().size());
  // At 400 px wide the share is (400 - 8 - 16) / 9 = 41, so a stick may shrink to 41. At 800 px it
  // is 73 and the clamp holds the minimum at 44.
  const int share = (width() - style.content.left() - style.content.right() - (count - 1) * gap) / count;
  for (Stick* stick : _stage->findChildren<Stick*>()) stick->setMinimumWidth(std::clamp(share, 20, Stick::MIN_W));
}

QStringList EscalierGame::row() const {
  QStringList list;
  // The stretches have no widget, so the cast gives nullptr and they are skipped. Before start()
  // the list is empty.
  for (int i = 0; _sticks && i < _sticks->count(); ++i)
    if (auto* stick = dynamic_cast<Stick*>(_sticks->itemAt(i)->widget())) list << stick->color();
  return list;
}

// Finds a stick by the object name its constructor gave it. The type is a plain QWidget because
// Stick is known only in this source file; callers cast back and test for nullptr.
QWidget* EscalierGame::_stick(const QString& color) const { return findChild<QWidget*>("stick_" + color); }

void EscalierGame::tap(const QString& color) {
  auto* stick = dynamic_cast<Stick*>(_stick(color));
  if (!stick || over()) return;
  if (_phase == 0) {
    // The first tap only remembers the stick. The second drops the selection, then swaps the two
    // unless it fell on the same stick.
    if (_selected.isEmpty()) {
      _selected = color;
      stick->set_selected(true);
      Audio::sfx("tick");
      return;
    }
    auto* first = dynamic_cast<Stick*>(_stick(_selected));
    _selected.clear();
    if (first) first->set_selected(false);
    if (first == stick || !first) return;
    const int a = _sticks->indexOf(first);
    const int b = _sticks->indexOf(stick);
    // Exchange the two places: take out the later one first so indexes hold.
    QWidget* later = a > b ? static_cast<QWidget*>(first) : stick;
    QWidget* earlier = a > b ? static_cast<QWidget*>(stick) : first;
    // With [stretch, A, B, C, D], swapping A (1) and C (3) leaves [stretch, B, D] after the
    // removals; C goes in at 1, then A at 3, giving C B A D. The lower place must be filled first,
    // or the higher index would be off by one.
    const int lo = std::min(a, b), hi = std::max(a, b);
    _sticks->removeWidget(later);
    _sticks->removeWidget(earlier);
    _sticks->insertWidget(lo, later, 0, Qt::AlignBottom);
    _sticks->insertWidget(hi, earlier, 0, Qt::AlignBottom);
    Audio::sfx("drop");
    return;
  }
  if (waiting || _qi >= _questions.size()) return;
  const EscalierRules::Designation& d = _questions.at(_qi);
  // An answer counts once, right or wrong: there is no second try on a question.
  ++_total;
  const bool ok = d.accepts(stick->rank());
  stick->set_mark(ok ? "ok" : "ko");
  if (ok) {
    ++_success;
    const QPointF corner = stick->mapTo(this, stick->stick_rect().topLeft().toPoint());
    good_feedback(corner + QPointF(35, 0), 120);
  } else {
    bad_feedback(stick);
    // On the impossible question accepts() refuses every stick, so any tap on the row ends here.
    if (d.impossible) say(QStringLiteral("Aucune baguette ne convient : c'était une situation impossible !"), 3.0);
  }
  _next_later();
}

void EscalierGame::check_staircase() {
  if (over() || _phase != 0) return;
  QList<int> ranks;
  for (const QString& color : row()) ranks << _ranks.value(color);
  if (!EscalierRules::is_staircase(ranks)) {
    bad_feedback(_ready);
    say(QStringLiteral("Pas encore un escalier qui monte : regarde bien les marches !"), 2.5);
    // A failed check raises the total alone. Two failures followed by a faultless game give 7 out
    // of 9, against 7 out of 7 without them.
    ++_total;
    return;
  }
  ++_success;
  ++_total;
  good_feedback(QPointF(width() / 2.0, 60), 200);
  Fx::confetti(this, QPointF(width() / 2.0, height() * 0.4), 50);
  _ready->hide();
  // A swap may have been left half made. With nothing selected the name looked up is "stick_",
  // which no stick bears, and the cast gives nullptr.
  if (auto* first = dynamic_cast<Stick*>(_stick(_selected))) first->set_selected(false);
  _selected.clear();
  _questions = EscalierRules::designations(_ranks);
  _impossible->show();
  _phase = 1;
  _ask();
}

// Pressing the button on a question that has an answer uses that question up: the total rises and
// the game moves on.
void EscalierGame::impossible() {
  if (over() || waiting || _phase != 1 || _qi >= _questions.size()) return;
  ++_total;
  if (_questions.at(_qi).impossible) {
    ++_success;
    good_feedback(QPointF(_impossible->mapTo(this, QPoint(_impossible->width() / 2, 0))), 200);
    say(QStringLiteral("Bien vu ! Reconnaître l'impossible relève d'un niveau supérieur (étalonnage cycle III)."), 3.5);
  } else {
    bad_feedback(_impossible);
    say(QStringLiteral("Si, c'était possible : cherche mieux !"), 2.0);
  }
  _next_later();
}

void EscalierGame::_next_later() {
  // Until the timer fires, tap() and impossible() refuse input, so a question cannot be answered
  // twice and _qi moves by one.
  waiting = true;
  after(NEXT_DELAY, [this] {
    waiting = false;
    ++_qi;
    _ask();
  });
}

void EscalierGame::_ask() {
  for (QString color : EscalierRules::COLORS())
    if (auto* stick = dynamic_cast<Stick*>(_stick(color))) stick->set_mark(QString());
  // After the sixth answer _qi is 6, equal to the size of the list, and that is what ends the
  // game.
  if (_qi >= _questions.size()) {
    end_game(_success, _total);
    return;
  }
  _prompt->setText(EscalierRules::prompt(_questions.at(_qi)));
  tell(_prompt->text());
  status(QStringLiteral("Étape 2 : désignation %1 / %2").arg(_qi + 1).arg(_questions.size()));
  Fx::pop(_prompt, 1.05);
}

// Builds nothing but the bare object: the row exists only after start(), which is why row() and
// resizeEvent() test their pointers.
template <>
Game* make_game<EscalierGame>() {
  return new EscalierGame;
}
