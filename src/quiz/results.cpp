/*
 * Records the outcome of one finished quiz run and shows it with its corrections. The argument map
 * drives everything: setup reads and clamps it, has _record store the run in the save, and writes
 * the reward back into the same map so that a later setup with that map reads the reward instead
 * of storing it again. build relies on those fields, so setup must come first; it places a summary
 * beside the corrections, lets _arrange choose one or two columns, and ends with _celebrate. The
 * delayed effects there use the mascot, star and rank bar kept by _left_panel, and are skipped on
 * a rebuilt screen. The buttons leave through the app, either back, home or into a new quiz.
 */
#include "results.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>
#include <cmath>

#include "content/data.h"
#include "content/matching.h"
#include "content/question_types.h"
#include "content/selection.h"
#include "core/json.h"
#include "kit/anim.h"
#include "kit/audio.h"
#include "kit/fx.h"
#include "kit/icons.h"
#include "kit/mascot.h"
#include "kit/scheduler.h"
#include "kit/ui_factory.h"
#include "progress/achievements.h"
#include "progress/badges.h"
#include "progress/daily.h"
#include "progress/quiz_rewards.h"
#include "progress/save.h"
#include "quiz/modes.h"
#include "shell/app.h"

namespace {
const QColor ERRORS_COLOUR("#c25bd6");
constexpr int STAR_SIZE = 54;
constexpr int WIDE = 1100;      // narrower screens stack the two columns
constexpr int SUMMARY_W = 470;  // the summary's least width beside the corrections

// One chapter star of the star row; the star just won grows from a tenth.
class StarSlot : public QWidget {
 public:
  StarSlot(bool on) : _on(on) {
    // The slot keeps its full size whatever the scale, so the row does not shift while the star
    // grows.
    setFixedSize(STAR_SIZE, STAR_SIZE);
    setAttribute(Qt::WA_TransparentForMouseEvents);
  }
  void set_scale(double s) {
    _scale = s;
    update();
  }
  double scale() const { return _scale; }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double d = STAR_SIZE * _scale;
    // The box is centred so the star grows from its middle: at scale 0.1, d is 5.4 and the box
    // starts 24.3 from the left and the top.
    const QRectF box((width() - d) / 2, (height() - d) / 2, d, d);
    Icons::paint(p, "star", box, _on ? UI::GOLD : UI::with_alpha(UI::INK, 0.12));
  }

 private:
  bool _on;
  double _scale = 1;
};

// An entry that carries its own question under "q" uses that copy; otherwise the question is
// looked up by id. Callers must cope with an empty object: by_chapter skips it for lack of a
// chapter, and the corrections test for it.
QJsonObject question_of(const QVariantMap& entry) {
  if (entry.contains("q")) return QJsonObject::fromVariantMap(entry.value("q").toMap());
  return Data::question(entry.value("id").toString());
}

// Levels count from 1 while the saved array counts from 0. A level outside the array reads as no
// star, and so does a stored value that is not a JSON true, such as the number 1.
bool stars_of(const QString& chapter_id, int level) {
  const QJsonArray stars = Save::chap(chapter_id).value("etoiles").toArray();
  return level >= 1 && level <= stars.size() && stars.at(level - 1) == QJsonValue(true);
}
}  // namespace

// ---- Class-level rules ----------------------------------------------------

QList<ResultsScreen::Tally> ResultsScreen::by_chapter(const QVariantList& answers) {
  // Counts answers, not distinct questions: one asked twice adds two to its chapter, whereas the
  // corrections list shows it at most once. Entries without a chapter are left out.
  QList<Tally> tally;
  for (const QVariant& v : answers) {
    const QVariantMap entry = v.toMap();
    const QString chap = Json::to_text(question_of(entry).value("chap"));
    if (chap.isEmpty()) continue;
    auto it = std::find_if(tally.begin(), tally.end(), [&](const Tally& t) { return t.chapter == chap; });
    // Inserting can move the list's storage, so the iterator is taken from the insert's result
    // rather than kept from the search.
    if (it == tally.end()) it = tally.insert(tally.end(), Tally{chap, 0, 0});
    it->answers += 1;
    if (entry.value("ok").toBool()) it->right += 1;
  }
  // A chapter that is unknown or has no number counts as 99, which sorts it after the lower
  // numbers.
  auto num = [](const QString& id) {
    const QJsonObject c = Data::chapter(id);
    return c.isEmpty() ? 99 : Json::to_whole(c.value("num"), 99);
  };
  // The stable sort leaves chapters with equal numbers, such as several at 99, in the order they
  // were first met.
  std::stable_sort(tally.begin(), tally.end(),
                   [&](const Tally& a, const Tally& b) { return num(a.chapter) < num(b.chapter); });
  return tally;
}

QString ResultsScreen::answer_text(const QJsonObject& q) { return Data::question_type(q).answer_text(q); }

// The thresholds are tested from the top down, so each one needs only its lower bound: 17 right of
// 20 gives 0.85 and the second verdict, 14 of 20 gives 0.7 and the third.
QString ResultsScreen::verdict(double ratio) {
  if (ratio >= 1) return "Sans faute, bravo !";
  if (ratio >= 0.85) return "Excellent travail !";
  if (ratio >= 0.7) return "Très bien !";
  if (ratio >= 0.5) return "C'est en bonne voie.";
  return "Relis la fiche, puis réessaie !";
}

// Picks the lowest level whose star is missing, even when a higher one is won: stars at 1 and 3
// give 2. With all three won it stays at 3.
int ResultsScreen::next_level(const QString& chapter_id) {
  for (int level = 1; level <= 3; ++level)
    if (!stars_of(chapter_id, level)) return level;
  return 3;
}

// ---- Recording --------------------------------------------------------------

void ResultsScreen::setup(QVariantMap& args) {
  keyboard_nav = true;
  music_name = "menu";
  const QuizModeInfo* named = quiz_mode_named(args.value("mode").toString());
  // An unknown mode leaves _mode at its initial value, so code that must tell the two apart tests
  // _known_mode: such a run is recorded as None and gets a generic title.
  _known_mode = named != nullptr;
  if (named) _mode = named->mode;
  _chap_id = args.value("id").toString();
  bool ok = false;
  const int level = args.value("niveau", 1).toInt(&ok);
  // A missing level defaults to 1, text that is not a number also gives 1, and a number out of
  // range is pulled in, so 7 becomes 3. Later code indexes the level names with _level - 1 and
  // relies on this range.
  _level = ok ? std::clamp(level, 1, 3) : 1;
  _asked_title = args.value("titre").toString();
  // At least 1, because the summary and the celebration divide by it.
  _total = std::max(1, args.value("total").toInt());
  _correct = std::clamp(args.value("correct").toInt(), 0, 1 << 20);
  _score = args.value("score").toInt();
  _best_combo = args.value("best_combo").toInt();
  _xp = std::max(0, args.value("xp").toInt());
  _exam_time = std::max(0.0, args.value("exam_time").toDouble());
  _answers = args.value("answers").toList();
  tint = _chap_id.isEmpty() ? UI::ACCENT : UI::color_of(Data::chapter_color(_chap_id));

  // The map already holds the outcome of an earlier setup. Returning here keeps the run from being
  // recorded, and its bonus granted, a second time.
  if (args.value("_recorded").toBool()) {
    _rebuilt = true;
    _old_xp = args.value("_old_xp").toLongLong();
    _bonus = args.value("_bonus").toInt();
    _star_won = args.value("_star_won").toBool();
    _note20 = args.value("_note20", -1).toInt();
    _new_record = args.value("_new_record").toBool();
    return;
  }
  // The answers' XP is already in the save by now, as the quiz records them while it runs, so
  // taking it off gives the total before the run: 1240 saved with 90 gained gives 1150. This has
  // to be read before _record, whose bonus would otherwise be counted in the old total.
  _old_xp = std::max<qint64>(0, Save::xp() - _xp);
  _record(args);
  // args is the caller's map, so these entries outlive this screen object wherever the caller
  // keeps the map.
  args.insert("_recorded", true);
  args.insert("_old_xp", _old_xp);
  args.insert("_bonus", _bonus);
  args.insert("_star_won", _star_won);
  args.insert("_note20", _note20);
  args.insert("_new_record", _new_record);
}

void ResultsScreen::_record(QVariantMap& args) {
  Save::QuizRun run;
  run.record = _known_mode ? quiz_mode(_mode).record : Save::QuizRecord::None;
  run.chapter_id = _chap_id;
  run.level = _level;
  run.correct = _correct;
  run.total = _total;
  run.score = _score;
  // A run without a day is passed as -1, which keeps it distinct from a day numbered 0.
  run.day = args.contains("day") ? args.value("day").toLongLong() : -1;
  // True once at least one answer is not marked missed. An empty answer list gives false, as does
  // a run in which all were missed.
  run.played = std::any_of(_answers.begin(), _answers.end(),
                           [](const QVariant& v) { return !v.toMap().value("missed").toBool(); });
  const Save::QuizReward reward = Save::record_quiz_run(run);
  _bonus = reward.bonus;
  _star_won = reward.star_won;
  _note20 = reward.note20;
  _new_record = reward.new_record;
}

// ---- Layout -------------------------------------------------------------------

void ResultsScreen::build() {
  QString subtitle;
  if (_mode == QuizMode::Chapter) {
    subtitle = QString("%1 · niveau %2 (%3)")
                   .arg(Json::to_text(Data::chapter(_chap_id).value("titre")))
                   .arg(_level)
                   .arg(QString::fromUtf8(Data::LEVEL_NAMES[_level - 1]));
  } else if (_mode == QuizMode::Daily) {
    const qint64 streak = Save::daily_streak();
    // The plural starts at two: a streak of 0 or 1 reads "jour", 2 reads "jours".
    subtitle = QString("Série : %1 jour%2").arg(streak).arg(streak > 1 ? "s" : "");
  } else if (_mode == QuizMode::Ages) {
    subtitle = QString("Record et badge à partir de %1 % de bonnes réponses").arg(int(Save::AGES_PRECISION * 100));
  }
  build_frame(_known_mode ? quiz_mode(_mode).results_title : QStringLiteral("Terminé !"), subtitle, false, "trophy");

  // Side by side, the corrections scroll on their own and the summary always
  // stays in view. Stacked on a narrow window, the summary and the
  // corrections under it scroll as one column.
  auto* body = new QWidget;
  body->setObjectName("results_body");
  _columns = new QBoxLayout(QBoxLayout::LeftToRight, body);
  _columns->setContentsMargins(0, 0, 0, 0);
  _columns->setSpacing(24);
  _columns->addWidget(_left_panel(), 0);
  _columns->addWidget(_right_column(), 1);
  content->addWidget(UI::transparent_scroll(body, "results_scroll"), 1);
  // Both columns must exist before this call, since it works on the summary and the corrections
  // that they store. The celebration comes last because it needs the mascot, the star and the rank
  // bar.
  _arrange();
  _celebrate();
}

// Called at the end of build and again on each resize. It can run before the columns exist, in
// which case there is nothing to arrange.
void ResultsScreen::_arrange() {
  if (!_columns) return;
  // A width of zero, before the screen has been given a size, counts as wide.
  const bool wide = width() >= WIDE || width() == 0;
  _columns->setDirection(wide ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
  // Dropping the minimum to 0 when stacked lets the summary shrink with a window narrower than
  // SUMMARY_W.
  if (_summary) _summary->setMinimumWidth(wide ? SUMMARY_W : 0);
  // Stacked, the corrections leave their own scroll area for the column's.
  if (!_corrections || !_corrections_scroll) return;
  // The cast holds because the scroll area's parent is the column built by _right_column, whose
  // layout is a QVBoxLayout.
  auto* column = static_cast<QVBoxLayout*>(_corrections_scroll->parentWidget()->layout());
  // The present place of the corrections is read from the scroll area itself rather than from a
  // flag, so repeated resizes on the same side of WIDE move nothing.
  const bool inside = _corrections_scroll->widget() == _corrections;
  if (wide && !inside) {
    // The list leaves the column's layout first, so that it is not managed by the layout and the
    // scroll area at once.
    column->removeWidget(_corrections);
    _corrections_scroll->setWidget(_corrections);
    _corrections_scroll->show();
  } else if (!wide && inside) {
    // takeWidget gives up the scroll area's ownership without deleting the list. The column then
    // adopts it, and the explicit show is needed because a widget is hidden when its parent
    // changes.
    _corrections_scroll->takeWidget();
    _corrections_scroll->hide();
    column->addWidget(_corrections);
    _corrections->show();
  }
}

void ResultsScreen::resizeEvent(QResizeEvent* event) {
  ScreenBase::resizeEvent(event);
  _arrange();
}

QWidget* ResultsScreen::_left_panel() {
  auto* panel = UI::panel(UI::CARD, 20, tint);
  panel->setObjectName("summary");
  _summary = panel;
  auto* col = new QVBoxLayout(panel);
  col->setContentsMargins(0, 0, 0, 0);
  col->setSpacing(14);

  // The cast comes before the division, which would otherwise be done on whole numbers and give 0
  // for anything short of a perfect run.
  const double ratio = double(_correct) / _total;
  auto* head = UI::hbox(16);
  // The mascot is a plain child of this holder and in no layout, so the holder's fixed size is
  // what reserves its place in the row.
  auto* holder = new QWidget;
  holder->setFixedSize(110, 110);
  _mascot = new Mascot(holder, 110);
  _mascot->set_body_color(tint);
  head->addWidget(holder, 0, Qt::AlignVCenter);
  auto* figures = UI::vbox(4);
  QString main;
  // The exam shows its mark out of 20 as computed at recording time. Modes that count right
  // answers show no total, and their wording turns plural from two, so 0 and 1 stay singular.
  if (_mode == QuizMode::Exam)
    main = QString("%1 / 20").arg(_note20);
  else if (quiz_mode(_mode).counts_right)
    main = _correct > 1 ? QString("%1 bonnes réponses").arg(_correct) : QString("%1 bonne réponse").arg(_correct);
  else
    main = QString("%1 / %2").arg(_correct).arg(_total);
  auto* figure = UI::para(main, 44, UI::INK, true);
  figure->setObjectName("main_figure");
  figures->addStretch();
  figures->addWidget(figure);
  auto* verdict_label = UI::para(verdict(ratio), 19, UI::darkened(tint, 0.15), true);
  verdict_label->setObjectName("verdict");
  figures->addWidget(verdict_label);
  figures->addStretch();
  head->addLayout(figures, 1);
  col->addLayout(head);

  if (_mode == QuizMode::Chapter) {
    auto* stars = UI::hbox(10);
    stars->addStretch();
    for (int level = 1; level <= 3; ++level) {
      auto* slot = new StarSlot(stars_of(_chap_id, level));
      slot->setObjectName(QString("star%1").arg(level));
      // Only a star won by this run, on its first showing, starts small and is handed to
      // _celebrate to grow. On a rebuilt screen nothing would animate it, so it must start at full
      // size.
      if (level == _level && _star_won && !_rebuilt) {
        slot->set_scale(0.1);
        _played_star = slot;
      }
      stars->addWidget(slot);
    }
    stars->addStretch();
    col->addLayout(stars);
    QString note;
    // The new star is tested first because setup has already recorded the run: by now the save
    // alone cannot tell a star just won from an older one.
    if (_star_won)
      note = "Nouvelle étoile !";
    else if (stars_of(_chap_id, _level))
      note = "Étoile déjà gagnée.";
    else
      note = "Il faut 70 % de bonnes réponses pour l'étoile.";
    auto* star_note = UI::para(note, 17, UI::DIM, false, Qt::AlignHCenter);
    star_note->setObjectName("star_note");
    col->addWidget(star_note);
  }
  if (_new_record) {
    auto* record = UI::chip("Nouveau record !", UI::GOLD, 18);
    record->setObjectName("record");
    col->addWidget(record, 0, Qt::AlignHCenter);
  }

  auto* table = new QGridLayout;
  table->setHorizontalSpacing(20);
  table->setVerticalSpacing(6);
  // The XP row adds the end bonus to what the answers earned, so 90 and 25 read "+115".
  QList<QPair<QString, QString>> rows{{"Score", QString::number(_score)},
                                      {"Meilleure série", QString::number(_best_combo)},
                                      {"XP gagnée", QString("+%1").arg(_xp + _bonus)}};
  if (_mode == QuizMode::Exam) {
    // Whole seconds, rounded down, with the remainder padded to two digits: 605.8 becomes 605 and
    // reads "10 min 05".
    const int secs = int(std::floor(_exam_time));
    rows.append({"Temps", QString("%1 min %2").arg(secs / 60).arg(secs % 60, 2, 10, QChar('0'))});
  }
  for (int i = 0; i < rows.size(); ++i) {
    table->addWidget(UI::label(rows[i].first, 17, UI::DIM), i, 0);
    auto* value = UI::label(rows[i].second, 19, UI::INK, true);
    // The object name comes from a copy of the row's title with spaces replaced, so "Meilleure
    // série" gives "value_Meilleure_série" and the visible title is untouched. Rewording a title
    // therefore renames its widget.
    value->setObjectName("value_" + QString(rows[i].first).replace(' ', '_'));
    table->addWidget(value, i, 1);
  }
  table->setColumnStretch(1, 1);
  col->addLayout(table);
  col->addStretch();

  // On the first showing the rank starts from the XP before the run, so that _celebrate can move
  // it to the new total. A rebuilt screen skips that step and must show the current total at once.
  const qint64 shown_xp = _rebuilt ? Save::xp() : _old_xp;
  auto* rank = UI::hbox(10);
  rank->addWidget(UI::icon("medal", UI::GOLD, 32));
  _rank_label = UI::label("Rang : " + Save::rank_name(shown_xp), 18, UI::INK, true);
  _rank_label->setObjectName("rank");
  rank->addWidget(_rank_label, 1);
  col->addLayout(rank);
  _rank_bar = UI::progress_bar(Save::rank_progress(shown_xp).fraction, UI::GOLD, 14);
  _rank_bar->setObjectName("rank_bar");
  col->addWidget(_rank_bar);

  // Centred in a row, or wrapping onto a second one on a narrow panel.
  auto* buttons = UI::flow(12, 12);
  buttons->set_centered(true);
  auto* home = UI::ghost_button("Accueil", [this] {
    if (app) app->home();
  });
  home->setObjectName("home");
  auto* replay = UI::button(
      "Rejouer", [this] { _replay(); }, tint);
  replay->setObjectName("replay");
  auto* next = UI::button(
      "Continuer",
      [this] {
        if (app) app->back();
      },
      UI::GOOD);
  next->setObjectName("continue");
  buttons->addWidget(home);
  buttons->addWidget(replay);
  buttons->addWidget(next);
  col->addLayout(buttons);
  return panel;
}

QWidget* ResultsScreen::_right_column() {
  auto* column = new QWidget;
  column->setObjectName("corrections_column");
  auto* col = new QVBoxLayout(column);
  col->setContentsMargins(0, 0, 0, 0);
  col->setSpacing(10);

  // Each question answered wrongly, once, in the order of play.
  QList<QPair<QJsonObject, QString>> listed;
  QStringList replay_ids, seen;
  for (const QVariant& v : _answers) {
    const QVariantMap entry = v.toMap();
    const QString id = entry.value("id").toString();
    // Right answers are not noted as seen, so a question answered right once and wrong later is
    // still listed. Of several wrong answers to one question, the first is the one shown.
    if (entry.value("ok").toBool() || seen.contains(id)) continue;
    seen.append(id);
    const QJsonObject q = question_of(entry);
    if (q.isEmpty()) continue;
    listed.append({q, entry.value("given").toString()});
    // Questions marked "gen" keep their correction card but are left out of the redo button, which
    // passes nothing but ids to the quiz.
    if (!Json::to_bool(q.value("gen"), false)) replay_ids.append(id);
  }

  const QList<Tally> tally = by_chapter(_answers);
  // With a single chapter the breakdown would only repeat the main figure, so it takes two or
  // more.
  if (tally.size() >= 2) {
    col->addWidget(UI::label("Par étape", 20, UI::INK, true));
    auto* chips = new QWidget;
    chips->setObjectName("ParEtape");
    UI::FlowLayout* flow = UI::flow(8, 8);
    chips->setLayout(flow);
    // Points into tally, which must not change while this is in use. The button's closure outlives
    // tally, hence the separate copy of the chapter id below.
    const Tally* weakest = nullptr;
    for (const Tally& t : tally) {
      const QJsonObject c = Data::chapter(t.chapter);
      const double r = double(t.right) / std::max(1, t.answers);
      // 7 of 10 is good, 2 of 5 is exactly 0.4 and still a warning, and 1 of 3 is bad.
      const QColor color = r >= 0.7 ? UI::GOOD : r >= 0.4 ? UI::WARN : UI::BAD;
      flow->addWidget(UI::chip(QString("%1. %2 · %3/%4")
                                   .arg(Json::to_whole(c.value("num"), 99))
                                   .arg(Json::to_text(c.value("titre")))
                                   .arg(t.right)
                                   .arg(t.answers),
                               color, 14));
      // One answer is too little to judge a chapter by, so 0 of 1 is passed over. The strict
      // comparison keeps the earlier chapter on a tie: 1 of 2 followed by 2 of 4 leaves the first.
      if (t.answers >= 2 && (!weakest || r < double(weakest->right) / weakest->answers)) weakest = &t;
    }
    col->addWidget(chips);
    // Even the weakest chapter gets no button from 70 % up. The pointer is null when no chapter
    // had two answers.
    if (weakest && double(weakest->right) / weakest->answers < 0.7) {
      const QJsonObject c = Data::chapter(weakest->chapter);
      const QString chap = weakest->chapter;
      // A missing or malformed colour name falls back to a fixed one when the button is made.
      const QString hex = Json::to_text(c.value("couleur"));
      auto* rework = UI::button(
          "Retravailler : " + Json::to_text(c.value("titre")),
          [this, chap] {
            // The level is worked out at the click, not when the button is built, so it follows
            // the stars saved at that moment.
            if (app)
              app->replace("quiz",
                           {{"mode", quiz_mode(QuizMode::Chapter).key}, {"id", chap}, {"niveau", next_level(chap)}});
          },
          QColor::isValidColorName(hex) ? QColor(hex) : QColor("#6c5ce7"), 16, 0, 46);
      rework->setObjectName("Retravailler");
      col->addWidget(rework, 0, Qt::AlignLeft);
    }
  }

  // The button goes under the heading when both do not fit one row.
  auto* heading = UI::flow(12, 8);
  auto* head_label = UI::label(listed.isEmpty() ? "Aucune erreur !" : "À retenir", 24, UI::INK, true);
  head_label->setObjectName("corrections_title");
  heading->addWidget(head_label);
  if (!replay_ids.isEmpty()) {
    auto* redo = UI::button(
        "Refaire mes erreurs",
        [this, replay_ids] {
          if (app) app->replace("quiz", {{"mode", "ids"}, {"ids", replay_ids}});
        },
        ERRORS_COLOUR, 17, 0, 46);
    redo->setObjectName("redo_errors");
    heading->addWidget(redo);
  }
  col->addLayout(heading);

  auto* list = new QWidget;
  list->setObjectName("corrections");
  auto* cards = new QVBoxLayout(list);
  cards->setContentsMargins(0, 0, 8, 8);
  cards->setSpacing(12);
  if (listed.isEmpty()) {
    cards->addWidget(
        UI::para("Toutes les réponses sont justes. Les questions réussies reviendront plus tard dans « Mes "
                 "erreurs » seulement si tu te trompes un jour.",
                 18, UI::DIM));
  } else {
    for (const auto& item : listed) cards->addWidget(_correction_card(item.first, item.second));
  }
  cards->addStretch();
  QScrollArea* scroll = UI::transparent_scroll(list, "corrections_scroll");
  scroll->setMinimumHeight(260);
  col->addWidget(scroll, 1);
  // Kept for _arrange, which moves the list between this scroll area and the column.
  _corrections = list;
  _corrections_scroll = scroll;
  return column;
}

QWidget* ResultsScreen::_correction_card(const QJsonObject& q, const QString& given) {
  const QColor color = UI::color_of(Data::chapter_color(Json::to_text(q.value("chap"))));
  auto* card = UI::panel(UI::CARD, 18, color);
  card->setObjectName("correction");
  auto* col = new QVBoxLayout(card);
  col->setContentsMargins(0, 0, 0, 0);
  col->setSpacing(6);
  col->addWidget(UI::para(Json::to_text(q.value("q")), 18, UI::INK, true));
  auto line = [col](const QString& icon, const QColor& icon_color, UI::Paragraph* text) {
    auto* row = UI::hbox(8);
    row->addWidget(UI::icon(icon, icon_color, 22), 0, Qt::AlignTop);
    row->addWidget(text, 1);
    col->addLayout(row);
  };
  // With no given answer the card goes straight to the right one.
  if (!given.isEmpty()) {
    auto* text = UI::para("Ta réponse : " + given, 17, UI::darkened(UI::BAD, 0.15));
    text->setObjectName("given");
    line("cross", UI::BAD, text);
  }
  auto* right = UI::para(answer_text(q), 17, UI::darkened(UI::GOOD, 0.25), true);
  right->setObjectName("right_answer");
  line("check", UI::GOOD, right);
  const QString e = Json::to_text(q.value("e"));
  if (!e.isEmpty()) col->addWidget(UI::para(e, 16, UI::DIM));
  // The button needs both a registered opener and a section that matches the question; a negative
  // index means there is none.
  if (ScreenBase::has_peek_opener() && Data::best_section(q) >= 0) {
    // The closure holds its own copy, because q is a reference that is no longer valid when the
    // button is pressed.
    const QVariantMap record = q.toVariantMap();
    auto* peek = UI::ghost_button(
        "Revoir dans la fiche", [this, record] { open_peek(record, true); }, 15);
    peek->setObjectName("peek");
    peek->setFixedHeight(UI::TOUCH_PX);
    col->addWidget(peek, 0, Qt::AlignRight);
  }
  return card;
}

// Runs made from a list of questions are replayed with the ids of all their answers, right ones
// included, so an errors run comes back as an "ids" run on the same questions. Other modes start
// afresh from mode, chapter and level, and the quiz builds a new set.
void ResultsScreen::_replay() {
  if (!app) return;
  if (_mode == QuizMode::Ids || _mode == QuizMode::Errors) {
    QStringList ids;
    for (const QVariant& v : _answers) ids.append(v.toMap().value("id").toString());
    QVariantMap a{{"mode", "ids"}, {"ids", ids}};
    // Passed on so that a title given by the caller survives repeated replays.
    if (!_asked_title.isEmpty()) a.insert("titre", _asked_title);
    app->replace("quiz", a);
    return;
  }
  app->replace("quiz", {{"mode", quiz_mode(_mode).key}, {"id", _chap_id}, {"niveau", _level}});
}

void ResultsScreen::_celebrate() {
  const double ratio = double(_correct) / _total;
  // The mood is set on a rebuilt screen too; the sounds, confetti and animations below belong to
  // the first showing.
  if (_mascot) _mascot->set_mood(ratio >= 0.7 ? "bravo" : ratio >= 0.4 ? "content" : "oups", 3.0);
  if (_rebuilt) return;
  Scheduler* s = Scheduler::of(this);
  // The steps below run later, so they hold a guarded pointer and test it, along with the widgets
  // they touch, before doing anything.
  QPointer<ResultsScreen> self = this;
  if (ratio >= 0.7 || _star_won || _new_record) {
    s->after(0.3, [self] {
      if (!self || !self->app) return;
      // Without an overlay the confetti is dropped but the jingle still plays.
      if (QWidget* overlay = self->app->overlay())
        Fx::confetti(overlay, QPointF(overlay->width() * 0.22, overlay->height() * 0.30), 90);
      Audio::jingle("victoire");
    });
  }
  if (_played_star) {
    s->after(0.5, [self] {
      if (!self || !self->_played_star) return;
      Audio::sfx("etoile");
      // The cast holds because _left_panel stores nothing but a StarSlot in _played_star.
      auto* star = static_cast<StarSlot*>(self->_played_star.data());
      QPointer<QWidget> guard = star;
      Anim(star,
           [guard](double v) {
             if (guard) static_cast<StarSlot*>(guard.data())->set_scale(v);
           })
          .from(0.1)
          .to(1.0)
          .duration(0.45)
          .easing(QEasingCurve::OutBack)
          .on(Scheduler::of(self))
          .start();
    });
  }
  // Read after the run was recorded, so it includes the bonus. The steps below share this one
  // value, which keeps the bar, the name and the message in agreement even if the save changes
  // meanwhile.
  const qint64 now = Save::xp();
  const bool new_rank = Save::rank_index(now) > Save::rank_index(_old_xp);
  s->after(0.8, [self, new_rank, now] {
    if (!self || !self->_rank_bar) return;
    // A new rank takes two steps: the bar first fills to the end of the old rank, then half a
    // second later, 1.3 seconds after the start, it drops to the progress within the new one as
    // the name changes. Going straight to the new fraction could make the bar move backwards, from
    // 0.9 to 0.1 for instance.
    self->_rank_bar->set_progress(new_rank ? 1.0 : Save::rank_progress(now).fraction, true);
    if (!new_rank) return;
    Scheduler::of(self)->after(0.5, [self, now] {
      if (!self || !self->_rank_bar || !self->_rank_label) return;
      const QString name = Save::rank_name(now);
      self->_rank_label->setText("Nouveau rang : " + name + " !");
      self->_rank_bar->set_progress(Save::rank_progress(now).fraction, false);
      Audio::jingle("niveau");
      Fx::pop(self->_rank_label, 1.2);
      if (self->app) self->app->toast("Nouveau rang : " + name, "medal", UI::GOLD, "Continue comme ça !");
    });
  });
}

// An open peek takes the back request for itself, so a second one is needed to leave the screen.
// The request counts as handled in both cases.
bool ResultsScreen::on_back() {
  if (close_peek()) return true;
  if (app) app->back();
  return true;
}
