/*
 * Draws the home screen from the saved progress: a top bar with the rank, a tile for the course
 * and a grid of twelve modes that lead to the other screens. build() creates the parts once, and
 * _fit_width() then rearranges those same widgets at each resize, moving them between rows and
 * columns without recreating them. The two share the lists of top-bar widgets and mode tiles,
 * whose order is the order on screen. On a first run the onboarding overlay opens on top and takes
 * over the keys and the back action until it is finished.
 */
#include "home.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QVBoxLayout>

#include "content/data.h"
#include "core/json.h"
#include "core/rng.h"
#include "exam_line.h"
#include "kit/audio.h"
#include "kit/icons.h"
#include "kit/mascot.h"
#include "kit/ui_factory.h"
#include "kit/ui_fonts.h"
#include "progress/achievements.h"
#include "progress/badges.h"
#include "progress/card_queue.h"
#include "progress/clinic_records.h"
#include "progress/daily.h"
#include "progress/save.h"
#include "progress/settings.h"
#include "progress/srs.h"
#include "shell/app.h"

namespace {
// A chapter on the course tile: a disc in its color (pale while it has no
// star) with its number.
class ChapterDot : public QWidget {
 public:
  // The dot ignores the mouse so that a press on it reaches the course tile underneath.
  ChapterDot(const QColor& color, int num, bool starred) : _color(color), _num(num), _starred(starred) {
    setFixedSize(46, 46);
    setAttribute(Qt::WA_TransparentForMouseEvents);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The number's color is computed from the disc as painted, not from the chapter color, so it
    // stays readable on the pale version.
    const QColor disc = _starred ? _color : UI::lightened(_color, 0.55);
    p.setPen(Qt::NoPen);
    p.setBrush(disc);
    // One pixel in from the edge, so that the smoothed outline is not cut by the widget's border.
    p.drawEllipse(QRectF(rect()).adjusted(1, 1, -1, -1));
    p.setPen(UI::text_on(disc));
    p.setFont(UI::font_px(18, true));
    p.drawText(rect(), Qt::AlignCenter, QString::number(_num));
  }

 private:
  QColor _color;
  int _num;
  bool _starred;
};

// An invisible button over the mascot: the mascot itself takes no pointer input.
class MascotButton : public QAbstractButton {
 public:
  // Without a focus policy the button stays out of the Tab order and a click does not take the
  // focus from the screen.
  explicit MascotButton(QWidget* parent) : QAbstractButton(parent) {
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::PointingHandCursor);
    setToolTip("Touche Jeton pour une astuce");
  }

 protected:
  // QAbstractButton leaves paintEvent pure virtual, so an override is required; the empty body is
  // what makes the button invisible.
  void paintEvent(QPaintEvent*) override {}
};

struct Mode {
  const char* title;
  const char* icon;
  QColor color;
  const char* screen;
  const char* mode;  // the quiz mode, or "" for none
};

// French keeps the singular for 0 as well as for 1: "0 question", "1 question", "2 questions".
QString plural(qint64 n) { return n > 1 ? QStringLiteral("s") : QString(); }
}  // namespace

void HomeScreen::setup(QVariantMap&) {
  keyboard_nav = true;
  tint = UI::ACCENT;
  music_name = "menu";
}

// The order matters: badges are checked before the mode grid reads their count, _fit_width() runs
// once all the parts it arranges exist, and the onboarding comes last, over the finished screen.
void HomeScreen::build() {
  Save::check_badges();
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(frame_side(), FRAME_END, frame_side(), FRAME_END);
  column->setSpacing(18);
  column->addWidget(_top_bar());

  // The course and the modes fill the window; when they need more height
  // than it has (a narrow window, a large text size), they scroll.
  auto* inner = new QWidget;
  inner->setObjectName("home_body");
  auto* body = new QBoxLayout(QBoxLayout::LeftToRight, inner);
  _body = body;
  body->setContentsMargins(0, 0, 0, 0);
  body->setSpacing(18);
  // The shares 4 and 7 are repeated in _fit_width() as 7 / 11, to foresee the grid's width; change
  // them together.
  body->addWidget(_course_tile(), 4);
  body->addWidget(_mode_grid(), 7);
  column->addWidget(UI::transparent_scroll(inner, "home_scroll"), 1);

  auto* version = UI::label("v" + QCoreApplication::applicationVersion(), 13, UI::DIM, false, Qt::AlignRight);
  version->setObjectName("Version");
  column->addWidget(version);

  _fit_width();
  // The flag is written when the onboarding finishes, not here, so a presentation interrupted by
  // closing the app shows again next time.
  if (!Save::setting_flag(Save::Setting::SeenHelp)) open_onboarding();
}

void HomeScreen::resizeEvent(QResizeEvent* event) {
  ScreenBase::resizeEvent(event);
  _fit_width();
}

// Called at the end of build() and on each resize. It may run before the body exists or while the
// width is still zero, and then does nothing. The top bar and the mode grid are touched just when
// their arrangement has to change.
void HomeScreen::_fit_width() {
  if (!_body || width() <= 0) return;
  if (QLayout* l = layout()) l->setContentsMargins(frame_side(), FRAME_END, frame_side(), FRAME_END);
  const int room = width() - 2 * frame_side();
  // On a narrow (upright) window the course tile goes above the mode grid.
  const bool stacked = width() < STACK_BELOW_W;
  _body->setDirection(stacked ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);

  // The top bar on one row, or the rank card on a second row when the
  // title, the card and the buttons do not fit side by side.
  if (_top_first && _top_second && _rank) {
    // Adds up the preferred widths and the gaps between them. With a streak chip there are six
    // widgets and so five gaps, 60 px at a spacing of 12; without it, five widgets and four gaps.
    int needed = 0, n = 0;
    for (QWidget* w : _top_widgets) {
      needed += w->sizeHint().width();
      ++n;
    }
    needed += (n - 1) * _top_first->spacing();
    const bool two_rows = needed > room;
    // The present arrangement is read from the layout that holds the rank card, so there is no
    // separate flag to keep in step.
    const bool is_two = _top_second->indexOf(_rank) >= 0;
    if (two_rows != is_two) {
      // Everything is taken out of both rows before anything is put back, because addWidget
      // appends: moving the rank card alone back to the first row would place it after the
      // buttons. Removing a widget from a row that does not hold it has no effect.
      for (QWidget* w : _top_widgets) {
        _top_first->removeWidget(w);
        _top_second->removeWidget(w);
      }
      for (QWidget* w : _top_widgets) {
        // The streak chip follows the rank card to the second row. When there is no chip, none of
        // the widgets matches _streak.
        const bool second = two_rows && (w == _rank || w == _streak);
        QHBoxLayout* row = second ? _top_second : _top_first;
        if (w == _titles)
          row->addWidget(w, 1);
        else
          row->addWidget(w, w == _rank && second ? 1 : 0, Qt::AlignVCenter);
      }
    }
  }

  // The modes in as many columns (3 at most beside the course, 2 under it)
  // as keep every title and counter's words whole.
  if (!_modes) return;
  // Beside the course the grid gets 7 of 11 shares of what the gap leaves: a room of 1118 with a
  // gap of 18 gives 1100 * 7 / 11 = 700. The scroll bar's width is deducted in both arrangements,
  // so that its appearance does not make the chosen columns too narrow.
  const int grid_room = (stacked ? room : (room - _body->spacing()) * 7 / 11) - SCROLL_BAR;
  const int max_columns = stacked ? 2 : 3;
  int columns = 1;
  // Tries the largest count first and stops at the first that fits. One column is the fallback and
  // is not tested, so a very long word can still be wider than its tile there.
  for (int c = max_columns; c > 1 && columns == 1; --c) {
    // With 700 px and gaps of 14, three columns give (700 - 28) / 3 = 224 px a tile, and two give
    // (700 - 14) / 2 = 343.
    const int tile_w = (grid_room - (c - 1) * _modes->horizontalSpacing()) / c;
    bool whole = true;
    for (QWidget* tile : _mode_tiles) {
      int word = 0;
      // Both the title and the subtitle count. Their widest single word is what matters, since a
      // title can wrap between words but not inside one.
      for (UI::Paragraph* p : tile->findChildren<UI::Paragraph*>()) word = std::max(word, p->widest_word());
      whole = whole && MODE_TILE_AROUND + word <= tile_w;
    }
    if (whole) columns = c;
  }
  // Most resizes keep the count, and the tiles then stay where they are.
  if (columns == _mode_columns) return;
  _mode_columns = columns;
  for (QWidget* tile : _mode_tiles) _modes->removeWidget(tile);
  // All three possible columns are set, because a column left unused after going from three to two
  // would otherwise keep its stretch and hold empty width.
  for (int c = 0; c < 3; ++c) _modes->setColumnStretch(c, c < columns ? 1 : 0);
  // Fills row by row: with three columns, tile 7 goes to row 2, column 1, counting from 0.
  for (int i = 0; i < _mode_tiles.size(); ++i) _modes->addWidget(_mode_tiles[i], i / columns, i % columns);
}

// Puts everything on the first row and leaves the second one empty; _fit_width() splits them later
// if needed. A widget added to the bar must also join _top_widgets, or it would be missing from
// the width count and from the rearranging.
QWidget* HomeScreen::_top_bar() {
  auto* bar = new QWidget;
  auto* rows = new QVBoxLayout(bar);
  rows->setContentsMargins(0, 0, 0, 0);
  rows->setSpacing(10);
  auto* row = UI::hbox(12);
  _top_first = row;
  _top_second = UI::hbox(12);
  rows->addLayout(row);
  rows->addLayout(_top_second);
  _top_widgets.clear();

  auto* holder = new QWidget;
  holder->setFixedSize(76, 76);
  _mascot = new Mascot(holder, 76);
  // Created after the mascot in the same holder, so it is stacked above it and receives the
  // clicks.
  auto* tip = new MascotButton(holder);
  tip->setObjectName("mascot_tip");
  tip->setAccessibleName("Une astuce de Jeton");
  tip->setGeometry(0, 0, 76, 76);
  connect(tip, &QAbstractButton::clicked, this, [this] { give_tip(); });
  _top_widgets << holder;

  _titles = new QWidget;
  auto* titles = new QVBoxLayout(_titles);
  titles->setContentsMargins(0, 0, 0, 0);
  titles->setSpacing(0);
  titles->addStretch();
  // Both wrap rather than lose their end on a narrow window.
  auto* title = UI::para("Dazidez K-VZ", 34, UI::INK, true);
  title->setObjectName("home_title");
  titles->addWidget(title);
  auto* subtitle = UI::para("Réviser le bilan logico-mathématique en jouant", 17, UI::DIM);
  titles->addWidget(subtitle);
  titles->addStretch();
  _top_widgets << _titles;

  _rank = _rank_card();
  _top_widgets << _rank;
  const qint64 streak = Save::daily_streak();
  // No chip is made for a streak of zero, so the bar holds one widget fewer and needs less width.
  if (streak > 0) {
    auto* chip = new QWidget;
    chip->setObjectName("streak");
    chip->setToolTip("Série de défis du jour");
    auto* chip_row = new QHBoxLayout(chip);
    chip_row->setContentsMargins(0, 0, 0, 0);
    chip_row->setSpacing(4);
    chip_row->addWidget(UI::icon("flame", UI::WARN, 26));
    chip_row->addWidget(UI::chip(QString::number(streak), UI::WARN, 17));
    _streak = chip;
    _top_widgets << chip;
  }
  auto* gear = UI::icon_button("gear", [this] { go("options"); });
  gear->setObjectName("options");
  gear->setToolTip("Options");
  auto* bulb = UI::icon_button(
      "bulb", [this] { go("help"); }, UI::GOLD);
  bulb->setObjectName("help");
  bulb->setToolTip("Comment jouer");
  _top_widgets << gear << bulb;
  for (QWidget* w : _top_widgets)
    row->addWidget(w, w == _titles ? 1 : 0, w == _titles ? Qt::Alignment() : Qt::AlignVCenter);
  return bar;
}

// Once the goal is reached the line drops the target and shows the bare count, which may go on
// rising past it.
QString HomeScreen::goal_text(qint64 done) {
  return done >= Save::DAILY_GOAL ? QString("Objectif du jour atteint : %1").arg(done)
                                  : QString("Objectif du jour : %1 / %2").arg(done).arg(Save::DAILY_GOAL);
}

// Reads the progress once, when the card is made; the labels and bars are not updated afterwards
// by this code.
QWidget* HomeScreen::_rank_card() {
  auto* card = UI::panel(UI::CARD, 18);
  card->setObjectName("rank_card");
  card->setMinimumWidth(250);
  auto* row = new QHBoxLayout(card);
  row->setContentsMargins(0, 0, 0, 0);  // the card keeps its own inner margins
  row->setSpacing(12);
  row->addWidget(UI::icon("medal", UI::GOLD, 40), 0, Qt::AlignTop);
  auto* lines = new QVBoxLayout;
  lines->setSpacing(4);
  row->addLayout(lines, 1);

  lines->addWidget(UI::label("Rang : " + Save::rank_name(), 18, UI::INK, true));
  const Save::RankProgress progress = Save::rank_progress();
  // Zero or less still needed means the top rank: the line then says so instead of counting, and
  // the bar below is drawn full whatever the fraction.
  const QString xp_line = progress.needed <= 0 ? QStringLiteral("Rang maximal atteint !")
                                               : QString("%1 XP · encore %2").arg(Save::xp()).arg(progress.needed);
  auto* xp = UI::label(xp_line, 14, UI::DIM);
  xp->setObjectName("xp_line");
  lines->addWidget(xp);
  auto* rank_bar = UI::progress_bar(progress.needed <= 0 ? 1.0 : progress.fraction, UI::GOLD, 10);
  rank_bar->setObjectName("rank_bar");
  lines->addWidget(rank_bar);

  const qint64 done = Save::today_activity();
  const bool reached = done >= Save::DAILY_GOAL;
  auto* goal = new QWidget;
  goal->setObjectName("Objectif");
  goal->setToolTip("Réponses aux questions et cartes révisées aujourd'hui");
  auto* goal_row = new QHBoxLayout(goal);
  goal_row->setContentsMargins(0, 4, 0, 0);
  goal_row->setSpacing(6);
  goal_row->addWidget(UI::icon(reached ? "check" : "target", reached ? UI::GOOD : UI::ACCENT, 18));
  auto* goal_label = UI::label(goal_text(done), 14, reached ? UI::INK : UI::DIM, reached);
  goal_label->setObjectName("goal_label");
  goal_row->addWidget(goal_label, 1);
  lines->addWidget(goal);
  // The cast avoids an integer division, which would give 0 until the goal is reached. The cap
  // keeps the bar at full when the day's activity exceeds the goal.
  auto* goal_bar = UI::progress_bar(std::min(1.0, double(done) / Save::DAILY_GOAL), reached ? UI::GOOD : UI::ACCENT, 8);
  goal_bar->setObjectName("goal_bar");
  lines->addWidget(goal_bar);
  // The exam line is optional: a null result adds nothing to the card.
  if (QWidget* exam = ExamLine::make(this)) lines->addWidget(exam);
  return card;
}

// The whole tile is one button to the map. Its content is laid out first and pass_mouse is called
// at the end, once all the children exist.
QWidget* HomeScreen::_course_tile() {
  auto* tile = UI::tile([this] { go("map"); });
  tile->setObjectName("course_tile");
  QVBoxLayout* column = UI::tile_content(tile, 14);

  auto* head = UI::hbox(12);
  head->addWidget(UI::icon("map", UI::ACCENT, 40));
  auto* titles = UI::vbox(0);
  titles->addWidget(UI::label("Le parcours", 24, UI::INK, true));
  titles->addWidget(UI::para(QString("%1 étape%2, du bilan à la rééducation")
                                 .arg(Data::chapters().size())
                                 .arg(Data::chapters().size() > 1 ? "s" : ""),
                             15, UI::DIM));
  head->addLayout(titles, 1);
  column->addLayout(head);

  auto* grid = new QGridLayout;
  grid->setHorizontalSpacing(10);
  grid->setVerticalSpacing(12);
  int i = 0;
  for (const QJsonObject& chapter : Data::chapters()) {
    const QString id = Json::to_text(chapter.value("id"));
    const int stars = Save::chap_stars(id);
    auto* cell = UI::vbox(4);
    cell->addWidget(
        new ChapterDot(UI::color_of(Data::chapter_color(id)), Json::to_whole(chapter.value("num")), stars > 0), 0,
        Qt::AlignHCenter);
    cell->addWidget(UI::stars(stars, 3, 14), 0, Qt::AlignHCenter);
    // Four chapters a row: the sixth, i = 5, lands in row 1, column 1, so twelve chapters fill
    // three rows.
    grid->addLayout(cell, i / 4, i % 4);
    ++i;
  }
  column->addLayout(grid);
  column->addStretch();

  auto* foot = UI::hbox(8);
  foot->addWidget(UI::icon("star", UI::GOLD, 24));
  // The total counts three stars a chapter, so 12 chapters give a maximum of 36.
  auto* total = UI::label(QString("%1 / %2 étoiles").arg(Save::total_stars()).arg(3 * Data::chapters().size()), 17,
                          UI::INK, true);
  total->setObjectName("total_stars");
  foot->addWidget(total, 1);
  foot->addWidget(UI::chip("Jouer", UI::ACCENT, 16));
  column->addLayout(foot);
  UI::pass_mouse(tile);
  return tile;
}

// Joins up to three pieces, for the missed, due and new cards, and leaves out those that are
// empty. An empty queue gets its own sentence, so the joined text is never blank.
QString HomeScreen::due_cards_text() {
  const Save::CardQueue queue = Save::card_queue();
  if (queue.total() == 0) return QStringLiteral("Rien à revoir aujourd'hui");
  // The noun goes with the first piece only: "5 cartes ratées hier · 12 à revoir · 10 nouvelles".
  QStringList pieces;
  // Looks at the list as it stands when called: the noun is returned while no piece has been
  // added, and an empty string afterwards. It therefore has to run before its own piece is
  // appended.
  const auto cards = [&pieces](qint64 n) { return pieces.isEmpty() ? QString(" carte%1").arg(plural(n)) : QString(); };
  if (const qint64 n = queue.failed.size()) {
    // A negative failed_day stands for an unknown day and becomes -1, which gets no day word;
    // neither does a day before yesterday. With today at 100 and failed_day at 99, ago is 1 and
    // five cards read "5 cartes ratées hier".
    const qint64 ago = queue.failed_day < 0 ? -1 : Save::today() - queue.failed_day;
    const QString when = ago == 0 ? QStringLiteral(" aujourd'hui") : ago == 1 ? QStringLiteral(" hier") : QString();
    pieces << QString("%1%2 ratée%3%4").arg(n).arg(cards(n), plural(n), when);
  }
  if (const qint64 n = queue.review.size()) pieces << QString("%1%2 à revoir").arg(n).arg(cards(n));
  if (const qint64 n = queue.fresh.size()) {
    // Here the noun comes after the adjective, unlike in the other pieces: "3 nouvelles cartes"
    // when it is the first piece, "3 nouvelles" otherwise.
    const QString noun = cards(n);
    pieces << QString("%1 nouvelle%2%3").arg(n).arg(plural(n), noun);
  }
  return pieces.join(QStringLiteral(" · "));
}

// Subtitles and modes are two parallel lists matched by index, so adding, removing or moving a
// mode means doing the same in both, and in the loop's count of 12. The subtitles are made afresh
// on each call because they show current progress, while the modes are static.
QWidget* HomeScreen::_mode_grid() {
  const qint64 due_q = Save::due_questions().size();
  const int cases_done = Save::cases_solved();

  const QStringList subtitles = {
      due_cards_text(),
      Save::daily_done_today() ? QStringLiteral("Fait aujourd'hui ✓") : QStringLiteral("10 questions du jour"),
      QString("Record : %1").arg(Save::best("marathon")),
      QString("Meilleure note : %1/20").arg(Save::best("examen")),
      QString("Record : %1 en 90 s").arg(Save::best("ages")),
      QString("%1 question%2 à revoir").arg(due_q).arg(plural(due_q)),
      QStringLiteral("Tu es l'examinateur"),
      QString("%1 / %2 résolus").arg(cases_done).arg(Data::cases().size()),
      QStringLiteral("Vert, orange ou rouge ?"),
      QString("%1 / %2 lues · recherche").arg(Save::fiches_read()).arg(Data::chapters().size()),
      QString("%1 / %2 badges").arg(Save::badge_count()).arg(Save::BADGE_COUNT),
      QStringLiteral("Maîtrise par chapitre"),
  };
  static const Mode modes[12] = {
      {"Révision express", "cards", QColor(0x3f, 0xa7, 0xf5), "cards", ""},
      {"Défi du jour", "calendar", QColor(0xf3, 0x9c, 0x34), "quiz", "defi"},
      {"Marathon", "heart", QColor(0xe5, 0x48, 0x4d), "quiz", "marathon"},
      {"Examen blanc", "medal", QColor(0x5b, 0x6e, 0xe1), "quiz", "examen"},
      {"Âges éclair", "clock", QColor(0xe8, 0xa3, 0x3c), "quiz", "ages"},
      {"Mes erreurs", "target", QColor(0xc2, 0x5b, 0xd6), "quiz", "erreurs"},
      {"Passations", "users", QColor(0x2f, 0xb3, 0x6d), "passations", ""},
      {"Cas cliniques", "loupe", QColor(0x22, 0xa8, 0xb8), "cases", ""},
      {"Profil à colorier", "palette", QColor(0x35, 0xb5, 0x69), "profil", ""},
      {"Les fiches", "book", QColor(0x8e, 0x6c, 0xf0), "library", ""},
      {"Trophées", "trophy", UI::darkened(UI::GOLD, 0.1), "trophies", ""},
      {"Statistiques", "chart", QColor(0x6f, 0x7d, 0x95), "stats", ""},
  };

  // Three columns beside the course tile; two under it on an upright window.
  const int columns = width() < STACK_BELOW_W ? 2 : 3;  // until _fit_width counts them
  auto* area = new QWidget;
  auto* grid = new QGridLayout(area);
  _modes = grid;
  _mode_tiles.clear();
  // Records the count used to place the tiles below, which _fit_width() compares with its own to
  // decide whether to move them.
  _mode_columns = columns;
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setSpacing(14);
  for (int i = 0; i < 12; ++i) {
    const Mode& m = modes[i];
    const QString screen = m.screen;
    QVariantMap args;
    // The flash-card screen reviews a single chapter for the mode "chap" and the whole course for
    // any other, so "due" selects the course-wide review.
    if (screen == "cards") args["mode"] = "due";
    // Tests the first character, so a mode given as "" adds no argument. A null pointer in the
    // table would not do in its place.
    if (m.mode[0]) args["mode"] = QString(m.mode);
    auto* tile = UI::tile([this, screen, args] { go(screen, args); });
    // The name carries the position in the table, from mode_0 to mode_11, so reordering the modes
    // changes which tile a name refers to.
    tile->setObjectName(QString("mode_%1").arg(i));
    tile->setMinimumHeight(100);
    // The columns share the row equally: a tile's width never follows its
    // texts (which would orphan a word in the narrowest), and the number of
    // columns is chosen so that every word fits (see _fit_width).
    tile->setSizePolicy(QSizePolicy::Ignored, tile->sizePolicy().verticalPolicy());
    QVBoxLayout* content = UI::tile_content(tile, 6);
    auto* row = UI::hbox(12);
    auto* plate = new UI::Panel(UI::flat(m.color, 14));
    auto* plate_box = new QHBoxLayout(plate);
    plate_box->setContentsMargins(8, 8, 8, 8);
    plate_box->addWidget(UI::icon(m.icon, UI::text_on(m.color), 30));
    row->addWidget(plate, 0, Qt::AlignVCenter);
    auto* texts = UI::vbox(2);
    // Titles wrap onto a second line rather than lose their end.
    auto* title = UI::para(QString::fromUtf8(m.title), 19, UI::INK, true);
    title->setObjectName("mode_title");
    texts->addWidget(title);
    auto* sub = UI::para(subtitles[i], 14, UI::DIM);
    sub->setObjectName("mode_subtitle");
    // One line, cut with an ellipsis when the column is too narrow for it;
    // the whole line in the tile's tip.
    sub->set_max_lines(1);
    tile->setToolTip(subtitles[i]);
    texts->addWidget(sub);
    row->addLayout(texts, 1);
    content->addLayout(row);
    UI::pass_mouse(tile);
    grid->addWidget(tile, i / columns, i % columns);
    _mode_tiles << tile;
  }
  return area;
}

// Picks one card at random from the whole course and has the mascot say its front and back as a
// single sentence.
void HomeScreen::give_tip() {
  const QVector<QJsonObject>& cards = Data::all_cards();
  // The check for an empty list has to come before the draw, whose upper bound would otherwise be
  // -1.
  if (cards.isEmpty() || !_mascot) return;
  Rng rng = Rng::from_random_source();
  const QJsonObject& card = cards[int(rng.range(0, cards.size() - 1))];
  QString recto = Json::to_text(card.value("recto"));
  // The question mark goes because a colon and the answer follow; trimmed() then removes the space
  // French puts before it. "Quel âge ?" becomes "Quel âge".
  if (recto.endsWith('?')) recto.chop(1);
  Audio::sfx("pop");
  _mascot->set_mood("wow", 1.2);
  _mascot->say(QString("Le savais-tu ? %1 : %2").arg(recto.trimmed(), Json::to_text(card.value("verso"))), 6.0);
}

// Does nothing while an overlay is already set. The keyboard ring is confined to the overlay until
// it finishes; then the ring is released and the flag saved before any move to the map.
void HomeScreen::open_onboarding() {
  if (_onboarding) return;
  _onboarding = new Onboarding(this);
  set_ring_scope(_onboarding);
  connect(_onboarding, &Onboarding::finished, this, [this](bool go_map) {
    set_ring_scope(nullptr);
    Save::set_setting(Save::Setting::SeenHelp, true);
    if (go_map) go("map");
  });
}

// With the presentation open, back closes it without going to the map and counts as handled;
// otherwise false leaves the action to the caller.
bool HomeScreen::on_back() {
  if (!_onboarding) return false;
  _onboarding->close(false);
  return true;
}

// Acts just while the onboarding is open. Auto-repeat is left out, so holding a key down does not
// send the overlay a stream of presses.
bool HomeScreen::handle_key(QKeyEvent* event) {
  if (!_onboarding || event->isAutoRepeat()) return false;
  const int key = event->key();
  const bool activation = key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space;
  // Enter and Space are held back from the overlay's own handler when the ring is on a visible
  // button inside it; handling them here as well would stand in the way of pressing that button.
  if (activation && ring_target() && ring_target()->isVisible() && _onboarding->isAncestorOf(ring_target()))
    return false;  // the ring presses the overlay button under it
  return _onboarding->handle_key(event);
}
