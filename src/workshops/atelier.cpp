#include "atelier.h"

#include "kit/accessibility.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "content/data.h"
#include "core/json.h"
#include "core/log.h"
#include "games.h"
#include "kit/audio.h"
#include "kit/fx.h"
#include "kit/icons.h"
#include "kit/listen.h"
#include "kit/mascot.h"
#include "kit/scheduler.h"
#include "kit/tts.h"
#include "kit/ui.h"
#include "progress/achievements.h"
#include "progress/workshop_rewards.h"
#include "shell/app.h"

namespace {

// A white pill of the top bar holding an icon and a bold value.
QWidget* top_panel(const QString& icon, const QColor& color, QLabel* value) {
  auto* panel = UI::panel(UI::CARD, 16);
  panel->set_style([] {
    UI::BoxStyle s = UI::flat(UI::CARD, 16);
    s.content = QMargins(12, 6, 14, 6);
    return s;
  }());
  auto* row = UI::hbox(8);
  panel->setLayout(row);
  auto* glyph = UI::icon(icon, color, 24);
  glyph->setObjectName("top_icon");
  row->addWidget(glyph);
  row->addWidget(value);
  return panel;
}

QString star_message(int stars) {
  switch (stars) {
    case 3:
      return QStringLiteral("Parfait, bravo !");
    case 2:
      return QStringLiteral("Très bien joué !");
    case 1:
      return QStringLiteral("Une étoile, c'est un début !");
    default:
      return QStringLiteral("Recommence pour viser une étoile !");
  }
}

// A card of the screen in a scroll area of its own, centred across. The row
// with stretches (rather than a centred item) gives the card the height its
// own width needs, and at the largest text on a small window the card
// scrolls instead of squeezing its lines.
QScrollArea* centred_card(QWidget* card, const QString& name) {
  card->setMinimumWidth(280);
  card->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  auto* inner = new QWidget;
  inner->setObjectName(name + QStringLiteral("_inner"));
  auto* column = new QVBoxLayout(inner);
  column->setContentsMargins(0, 4, 0, 12);  // room for the card's shadow
  column->addStretch(1);
  auto* row = new QHBoxLayout;
  row->addStretch(0);
  row->addWidget(card, 1);
  row->addStretch(0);
  column->addLayout(row);
  column->addStretch(1);
  return UI::transparent_scroll(inner, name);
}

// The game's place: the game fills it, and scrolls down only when the area
// is shorter than the least the game needs at this width (a phone at the
// largest text size). A resizable scroll area would keep the game at its
// preferred height for the width instead, scrolling where the game could
// shrink its drawing. No finger scrolling: the games' own drags keep the
// finger.
class GameArea : public QScrollArea {
 public:
  explicit GameArea(Game* game) {
    setObjectName(QStringLiteral("game_area"));
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFocusPolicy(Qt::NoFocus);
    setAutoFillBackground(false);
    viewport()->setAutoFillBackground(false);
    setWidget(game);
    game->setAutoFillBackground(false);  // setWidget turned it on
    game->installEventFilter(this);
  }

 protected:
  void resizeEvent(QResizeEvent* event) override {
    QScrollArea::resizeEvent(event);
    _fit();
  }
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == widget() && event->type() == QEvent::LayoutRequest) _fit();
    return QScrollArea::eventFilter(watched, event);
  }

 private:
  void _fit() {
    QWidget* game = widget();
    if (!game) return;
    const QSize least = game->minimumSizeHint().expandedTo(game->minimumSize());
    const int w = std::max(viewport()->width(), least.width());
    int h = least.height();
    if (QLayout* layout = game->layout(); layout && layout->hasHeightForWidth())
      h = std::max(h, layout->minimumHeightForWidth(w));
    game->resize(w, std::max(viewport()->height(), h));
  }
};

}  // namespace

QString AtelierScreen::clock_text(double seconds) {
  const int s = std::max(0, int(seconds));
  return QStringLiteral("%1:%2").arg(s / 60).arg(s % 60, 2, 10, QLatin1Char('0'));
}

void AtelierScreen::setup(QVariantMap& args) {
  keyboard_nav = true;
  _chap_id = args.value("id").toString();
  bool ok = false;
  _index = args.value("index", 0).toInt(&ok);
  if (!ok) _index = 0;
  const QJsonObject chapter = Data::chapter(_chap_id);
  const QJsonArray list = chapter.value("atelier").toArray();
  _entry_count = list.size();
  // Only an index inside the list names an entry; a negative one never does.
  if (_index >= 0 && _index < list.size()) _cfg = list.at(_index).toObject();
  _type = Json::to_text(_cfg.value("type"));
  tint = UI::color_of(Data::chapter_color(_chap_id));
  music_name = QStringLiteral("atelier");
}

void AtelierScreen::build() {
  QString title = Json::to_text(_cfg.value("titre"));
  const QString chapter_title = Json::to_text(Data::chapter(_chap_id).value("titre"));
  build_frame(title.isEmpty() ? QStringLiteral("Atelier") : title, chapter_title + QStringLiteral(" · atelier"), true,
              QStringLiteral("puzzle"));
  _build_top_bar();

  // It wraps rather than cut a long status on a phone.
  _status_line = UI::para(QString(), 17, UI::DIM, true);
  _status_line->setObjectName("status_line");
  _status_line->hide();
  content->addWidget(_status_line);

  _intro = _intro_card();
  _intro_area = centred_card(_intro, QStringLiteral("intro_area"));
  content->addWidget(_intro_area, 1);
  Fx::appear(_intro);
}

void AtelierScreen::_build_top_bar() {
  _time_label = UI::label(QStringLiteral("0:00"), 20, UI::INK, true);
  _time_label->setObjectName("time_label");
  _time_label->setMinimumWidth(_time_label->fontMetrics().horizontalAdvance(QStringLiteral("00:00")));
  top_right->addWidget(top_panel(QStringLiteral("clock"), UI::INK, _time_label), 0, Qt::AlignVCenter);
  _score_label = UI::label(QStringLiteral("0"), 20, UI::INK, true);
  _score_label->setObjectName("score_label");
  _score_label->setMinimumWidth(50);
  top_right->addWidget(top_panel(QStringLiteral("star"), UI::GOLD, _score_label), 0, Qt::AlignVCenter);
  _mascot = top_mascot(tint);
  UI::make_live(_mascot);  // the game's feedback is read out through it
}

QWidget* AtelierScreen::_intro_card() {
  auto* card = UI::panel(UI::CARD, 28, tint);
  card->setObjectName("intro_card");
  card->setMaximumWidth(760);
  auto* column = UI::vbox(18);
  card->setLayout(column);

  auto* badge = UI::panel(tint, 48);
  badge->set_style(UI::flat(tint, 48));
  auto* badge_box = new QHBoxLayout(badge);
  badge_box->setContentsMargins(18, 18, 18, 18);
  auto* icon = UI::icon(Games::icon(_type), UI::text_on(tint), 60);
  icon->setObjectName("intro_icon");
  badge_box->addWidget(icon);
  column->addWidget(badge, 0, Qt::AlignHCenter);

  auto* title = UI::para(Json::to_text(_cfg.value("titre")), 32, UI::INK, true, Qt::AlignHCenter);
  title->setObjectName("intro_title");
  column->addWidget(title);
  auto* instruction = UI::para(Json::to_text(_cfg.value("consigne")), 20, UI::DIM, false, Qt::AlignHCenter);
  instruction->setObjectName("intro_consigne");
  column->addWidget(instruction);

  // The record row, once this workshop has a result (even without a star).
  if (Save::_chap_view(_chap_id).value("ateliers").toObject().contains(QString::number(_index))) {
    auto* record = new QWidget;
    record->setObjectName("intro_record");
    auto* row = UI::hbox(8);
    row->setContentsMargins(0, 0, 0, 0);
    record->setLayout(row);
    row->addWidget(UI::label(QStringLiteral("Ton record :"), 17, UI::DIM));
    row->addWidget(UI::stars(Save::atelier_stars(_chap_id, _index), 3, 22));
    column->addWidget(record, 0, Qt::AlignHCenter);
  }

  auto* buttons = UI::hbox(14);
  buttons->addStretch();
  QPointer<AtelierScreen> self = this;
  auto* go_button = UI::button(
      QStringLiteral("C'est parti !"),
      [self] {
        if (self) self->start_game();
      },
      tint, 24, 280);
  go_button->setObjectName("start_button");
  // Heard with the key that starts: the workshop and what to do.
  go_button->setAccessibleDescription(title->text() + QStringLiteral(". ") + instruction->text());
  buttons->addWidget(go_button);
  {
    const QString spoken =
        Json::to_text(_cfg.value("titre")) + QStringLiteral(". ") + Json::to_text(_cfg.value("consigne"));
    auto* listen = UI::icon_button(
        QStringLiteral("sound"), [spoken] { Tts::speak(spoken); }, UI::WHITE, 56);
    listen->setObjectName("Ecouter");
    listen->setToolTip(QStringLiteral("Écouter la consigne"));
    Tts::show_when_ready(listen);
    buttons->addWidget(listen);
  }
  buttons->addStretch();
  column->addLayout(buttons);
  // The start key invites a press until the card goes.
  QPointer<UI::KeyButton> pulsing = go_button;
  Fx::wait(go_button, 0.001, [pulsing] {
    if (pulsing) Fx::pulse_forever(pulsing, 1.04, 1.4);
  });
  return card;
}

void AtelierScreen::resizeEvent(QResizeEvent* event) {
  ScreenBase::resizeEvent(event);
  _fit_top_icons();
}

bool AtelierScreen::event(QEvent* event) {
  const bool done = ScreenBase::event(event);
  // The frame may have moved the top-right slot under the title just now.
  if (event->type() == QEvent::LayoutRequest) _fit_top_icons();
  return done;
}

void AtelierScreen::_fit_top_icons() {
  // On a phone the top bar keeps the clock and the score readable by
  // dropping their icons rather than cutting the numbers, while they sit
  // beside the title; on a row of their own under it they have the room.
  const bool own_row = top_bar && top_right && top_bar->indexOf(top_right) < 0;
  for (QWidget* glyph : findChildren<QWidget*>("top_icon")) {
    const bool show = width() >= 600 || own_row;
    if (glyph->isVisibleTo(this) != show) glyph->setVisible(show);
  }
}

void AtelierScreen::start_game() {
  if (_state != State::Intro || _game) return;
  Tts::stop();
  if (_intro_area) {
    _intro_area->hide();
    _intro_area->deleteLater();
  }
  // A workshop whose entry cannot be played says so, then goes back.
  const auto refuse = [this] {
    if (!app) return;
    app->toast(QStringLiteral("Cet atelier ne peut pas s'ouvrir."), QStringLiteral("close"), UI::BAD,
               QStringLiteral("Son contenu est incomplet : les autres ateliers restent ouverts."));
    app->back();
  };
  const Games::Row* row = Games::find(_type);
  if (!row || !row->make) {
    Log::error(QStringLiteral("Atelier inconnu : %1").arg(_type));
    return refuse();
  }
  const QString problem = row->check ? row->check(_cfg) : QString();
  if (!problem.isEmpty()) {
    Log::error(QStringLiteral("Atelier invalide : %1 (%2)").arg(_type, problem));
    return refuse();
  }
  Game* game = row->make();
  _game = game;
  game->setObjectName(QStringLiteral("game"));
  game->shell = this;
  game->setup(_cfg, tint);
  QPointer<AtelierScreen> self = this;
  connect(game, &Game::score_changed, this, [self](int score) {
    if (!self || !self->_score_label) return;
    self->_score_label->setText(QString::number(score));
    Fx::pop(self->_score_label, 1.2);
  });
  connect(game, &Game::status_changed, this, [self](const QString& text) {
    if (!self || !self->_status_line) return;
    self->_status_line->setText(text);
    self->_status_line->setVisible(!text.isEmpty());
    if (!text.isEmpty()) self->_announce(text);
  });
  connect(game, &Game::game_over, this, [self](int success, int total) {
    if (self) self->_on_game_over(success, total);
  });
  // The intro goes: the game fills the content area below the status line.
  while (content->count() > 1) {
    QLayoutItem* item = content->takeAt(1);
    delete item;
  }
  _game_area = new GameArea(game);
  content->addWidget(_game_area, 1);
  _state = State::Playing;
  _clock.start();
  _plan_clock();
  game->start();
  game->show();
  Audio::sfx("whoosh");
}

int AtelierScreen::game_score() const { return _score_label ? _score_label->text().toInt() : 0; }

void AtelierScreen::_plan_clock() {
  Scheduler* steps = Scheduler::of(this);
  if (_clock_step) steps->cancel(_clock_step);
  _clock_step = 0;
  if (_state != State::Playing) return;
  // A hair past the whole second, so the label never shows the one before.
  const double now = _clock.seconds() + 1e-6;
  if (_time_label) _time_label->setText(clock_text(now));
  _clock_step = steps->after(std::floor(now) + 1 - _clock.seconds() + 1e-4, [this] {
    _clock_step = 0;
    _plan_clock();
  });
}

void AtelierScreen::_stop_clock() {
  _clock.stop();
  if (_clock_step) Scheduler::of(this)->cancel(_clock_step);
  _clock_step = 0;
}

void AtelierScreen::_on_game_over(int success, int total) {
  if (_state == State::Ending || _state == State::Result) return;
  close_modal();
  if (_game) _game->resume();
  _state = State::Ending;
  _stop_clock();
  const Save::WorkshopReward reward = Save::record_workshop(_chap_id, _index, success, total);
  _stars = reward.stars;
  _xp = reward.xp;
  _first = reward.first;
  _result_text = _game ? _game->result_text(success, total) : QStringLiteral("%1 / %2 réussis").arg(success).arg(total);
  QPointer<AtelierScreen> self = this;
  Scheduler::of(this)->after(RESULT_DELAY, [self, success, total] {
    if (!self || self->detached() || !self->isVisible()) return;
    self->_show_result(success, total);
  });
}

void AtelierScreen::_show_result(int success, int total) {
  if (_game_area) {
    _game_area->hide();
    _game_area->deleteLater();  // the game with it
  }
  _game = nullptr;
  if (_status_line) _status_line->hide();
  _state = State::Result;
  _result = _result_card(success, total);
  content->addWidget(centred_card(_result, QStringLiteral("result_area")), 1);
  Fx::appear(_result);
  // By keys, the ring goes to the card's first button once the card shows (a
  // frame later); a screen reader reads the card.
  if (ring_shown()) {
    QPointer<AtelierScreen> self = this;
    Fx::next_frame(
        this,
        [self] {
          if (self && self->_result && !self->detached()) self->ring_into(self->_result);
        },
        "ring_result");
  }
  UI::make_live(_result);
  QStringList said;
  for (const QLabel* l : _result->findChildren<QLabel*>())
    if (!l->text().isEmpty()) said << l->text();
  said.insert(1, QStringLiteral("%1 étoile%2 sur 3.").arg(_stars).arg(_stars > 1 ? "s" : ""));
  UI::announce(_result, said.join(QStringLiteral(" ")));
  _light_stars();
  if (_mascot) _mascot->set_mood(_stars >= 2 ? "bravo" : "content", 3.0);
  if (app) app->show_new_badges();
}

QWidget* AtelierScreen::_result_card(int success, int total) {
  auto* card = UI::panel(UI::CARD, 28, tint);
  card->setObjectName("result_card");
  card->setMaximumWidth(720);
  auto* column = UI::vbox(16);
  card->setLayout(column);
  column->addWidget(UI::para(QStringLiteral("Atelier terminé !"), 32, UI::INK, true, Qt::AlignHCenter));

  auto* stars = UI::hbox(12);
  stars->addStretch();
  _result_stars.clear();
  for (int i = 0; i < 3; ++i) {
    auto* star = UI::icon(QStringLiteral("star"), UI::with_alpha(UI::INK, 0.12), 64);
    star->setObjectName(QStringLiteral("result_star%1").arg(i));
    _result_stars.append(star);
    stars->addWidget(star);
  }
  stars->addStretch();
  column->addLayout(stars);

  auto* summary =
      UI::para(QStringLiteral("%1 · score %2 · %3 s").arg(_result_text).arg(game_score()).arg(int(elapsed())), 20,
               UI::DIM, false, Qt::AlignHCenter);
  summary->setObjectName("result_summary");
  column->addWidget(summary);
  auto* xp =
      UI::para(QStringLiteral("+%1 XP%2").arg(_xp).arg(_first ? QStringLiteral(" (première fois : +20)") : QString()),
               20, UI::darkened(UI::GOOD, 0.2), true, Qt::AlignHCenter);
  xp->setObjectName("result_xp");
  column->addWidget(xp);
  auto* message = UI::para(star_message(_stars), 19, UI::INK, false, Qt::AlignHCenter);
  message->setObjectName("result_message");
  column->addWidget(message);

  // Replacing keeps the back stack as it was: "Retour" from a replayed or
  // next workshop still returns to the screen that opened the first one.
  auto* buttons = UI::flow(14, 12);
  buttons->set_centered(true);
  QPointer<AtelierScreen> self = this;
  auto* back_button = UI::ghost_button(
      QStringLiteral("Retour"),
      [self] {
        if (self && self->app) self->app->back();
      },
      20, 150);
  back_button->setObjectName("result_back");
  buttons->addWidget(back_button);
  auto* replay = UI::button(
      QStringLiteral("Rejouer"),
      [self] {
        if (self && self->app) self->app->replace("atelier", {{"id", self->_chap_id}, {"index", self->_index}});
      },
      tint, 20, 150);
  replay->setObjectName("result_replay");
  buttons->addWidget(replay);
  if (_index + 1 < _entry_count) {
    auto* next = UI::button(
        QStringLiteral("Atelier suivant"),
        [self] {
          if (self && self->app) self->app->replace("atelier", {{"id", self->_chap_id}, {"index", self->_index + 1}});
        },
        UI::GOOD, 20, 200);
    next->setObjectName("result_next");
    buttons->addWidget(next);
  }
  column->addLayout(buttons);
  return card;
}

void AtelierScreen::_light_stars() {
  if (_stars <= 0) return;
  Sequence seq = Scheduler::of(this)->sequence();
  QPointer<AtelierScreen> self = this;
  for (int i = 0; i < _stars && i < _result_stars.size(); ++i) {
    seq.wait(0.25).then([self, i] {
      if (!self || i >= self->_result_stars.size() || !self->_result_stars.at(i)) return;
      Icon* star = self->_result_stars.at(i);
      star->set_color(UI::GOLD);
      Fx::pop(star, 1.35, 0.3);
      Audio::sfx("etoile", 1.0 + 0.12 * i);
    });
  }
  const int stars = _stars;
  seq.then([self, stars] {
    if (!self || stars < 2) return;
    Fx::confetti(self, QPointF(self->width() * 0.5, self->height() * 0.35), 80);
    Audio::jingle("victoire");
  });
  seq.start();
}

bool AtelierScreen::on_back() {
  if (close_modal()) return true;
  if (_state != State::Playing) return false;
  _quit_request();
  return true;
}

void AtelierScreen::_quit_request() {
  if (modal_open() || !_game) return;
  _state = State::Suspended;
  _stop_clock();
  _game->suspend();
  QPointer<AtelierScreen> self = this;
  QWidget* veil = confirm(
      QStringLiteral("Quitter l'atelier ? La partie en cours ne sera pas comptée."), QStringLiteral("Quitter"),
      [self] {
        if (self && self->app) self->app->back();
      },
      QStringLiteral("Annuler"), UI::BAD);
  if (veil) {
    veil->installEventFilter(this);
    _watched_veil = veil;
  }
}

bool AtelierScreen::eventFilter(QObject* watched, QEvent* event) {
  if (watched == _watched_veil && (event->type() == QEvent::Hide || event->type() == QEvent::Destroy)) {
    _watched_veil = nullptr;
    _dialog_closed();
  }
  return ScreenBase::eventFilter(watched, event);
}

void AtelierScreen::_dialog_closed() {
  // The game resumes on the next frame, once the button that closed the
  // dialog has done its own work: "Quitter" has left the screen by then.
  QPointer<AtelierScreen> self = this;
  Fx::next_frame(
      this,
      [self] {
        if (!self || self->detached() || !self->isVisible() || self->_state != State::Suspended) return;
        if (!self->_game || self->_game->over() || self->modal_open()) return;
        self->_game->resume();
        self->_state = State::Playing;
        self->_clock.start();
        self->_plan_clock();
      },
      "resume_game");
}

bool AtelierScreen::handle_key(QKeyEvent* event) {
  if (modal_open() || _state != State::Playing || !_game || _game->suspended()) return false;
  // Escape and the system back stay the root's: they open the quit dialog.
  if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Back) return false;
  return _game->handle_key(event);
}

void AtelierScreen::detach() {
  Tts::stop();
  ScreenBase::detach();
}

void AtelierScreen::mascot_mood(const QString& mood) {
  if (!_mascot) return;
  _mascot->set_mood(mood);
  if (mood == QLatin1String("bravo")) _announce(QStringLiteral("Bravo !"));
  if (mood == QLatin1String("oups")) _announce(QStringLiteral("Pas tout à fait…"));
}

void AtelierScreen::mascot_say(const QString& text, double seconds) {
  if (!_mascot) return;
  _mascot->say(text, seconds);
  _announce(text);
}

void AtelierScreen::announce(const QString& text) { _announce(text); }

void AtelierScreen::_announce(const QString& text) {
  // What the mascot shows and says is the game's feedback: read out at the
  // next frame, as one sentence when a verdict and its words come together.
  _to_announce << text;
  QPointer<AtelierScreen> self = this;
  Fx::next_frame(
      this,
      [self] {
        if (!self || self->_to_announce.isEmpty()) return;
        UI::announce(self->_mascot, self->_to_announce.join(QStringLiteral(" ")));
        self->_to_announce.clear();
      },
      "announce");
}
