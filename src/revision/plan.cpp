/*
 * Builds the study-plan screen: a frame whose subtitle counts down to the exam, then a panel for
 * the day, then the readiness panel. build() reads the exam date and the days left from the
 * progress store and chooses _today_panel() when a date is set and has not passed,
 * _no_date_panel() otherwise. _today_panel() turns each plan item into a row, whose buttons go to
 * another screen with a map of arguments naming the mode, chapter or level. The class holds no
 * state of its own, so what is shown is what the store said while build() ran.
 */
#include "plan.h"

#include <QHBoxLayout>
#include <QVBoxLayout>
#include <cmath>

#include "content/data.h"
#include "core/json.h"
#include "kit/icons.h"
#include "kit/ui_factory.h"
#include "progress/exam_date.h"
#include "progress/exam_plan.h"
#include "readiness_panel.h"

namespace {
const QColor TINT{0x5b, 0x6e, 0xe1};

// Rounds to the nearest minute with a floor of one: 89 s gives 1 and 90 s gives 2. Zero seconds
// also reads as one minute, so a caller with nothing to announce has to leave this text out.
QString minutes_text(int secs) {
  const int minutes = std::max(1, int(std::lround(secs / 60.0)));
  return QStringLiteral("environ %1 min").arg(minutes);
}
}  // namespace

void PlanScreen::setup(QVariantMap&) {
  keyboard_nav = true;
  tint = TINT;
  music_name = "menu";
}

void PlanScreen::build() {
  const QDate date = Save::exam_date();
  const std::optional<qint64> days = Save::days_to_exam();
  // days is tested before it is dereferenced, as it is empty without a date. Day 0, the exam day
  // itself, still gets the countdown; a missing date and a past one share the general sentence.
  const QString subtitle = days && *days >= 0
                               ? Save::countdown_text(*days) + QStringLiteral(" · ") + Save::french_date(date)
                               : QStringLiteral("Ce qu'il reste à faire aujourd'hui pour ton examen.");
  build_frame("Mon plan", subtitle, true, "calendar");
  auto* change = UI::ghost_button(
      "Changer la date", [this] { go("options"); }, 17);
  change->setObjectName("ChangerDate");
  // The natural width becomes the minimum, so the layout cannot squeeze the button and cut its
  // label.
  change->setMinimumWidth(change->sizeHint().width());
  top_right->addWidget(change, 0, Qt::AlignVCenter);

  QVBoxLayout* column = scroll_area();
  column->setSpacing(20);
  // The empty case must be tested first, since the next branch reads *days. A value of 0 falls
  // through to today's panel, so the plan is still shown on the exam day.
  if (!days)
    column->addWidget(_no_date_panel(QStringLiteral("Aucune date d'examen : choisis-la dans les options.")));
  else if (*days < 0)
    column->addWidget(_no_date_panel(QString::fromUtf8(Save::PAST_EXAM_TEXT)));
  else
    column->addWidget(_today_panel());
  column->addWidget(ReadinessPanel::make(tint));
  column->addStretch();
}

// Serves both a missing date and a past one: only the sentence differs, and the button leads to
// the options in either case.
QWidget* PlanScreen::_no_date_panel(const QString& text) {
  auto* panel = UI::panel(UI::CARD, 20, tint);
  panel->setObjectName("SansDate");
  auto* col = new QVBoxLayout(panel);
  col->setContentsMargins(0, 0, 0, 0);
  col->setSpacing(12);
  col->addWidget(UI::para(text, 18));
  auto* choose = UI::button(
      "Choisir la date", [this] { go("options"); }, tint, 18, 0, 48);
  choose->setObjectName("ChoisirDate");
  col->addWidget(choose, 0, Qt::AlignLeft);
  return panel;
}

QWidget* PlanScreen::_today_panel() {
  // The plan is fetched once, so the total in the heading, the rows and the rest message all
  // describe the same moment.
  const Save::Plan plan = Save::today_plan();
  auto* panel = UI::panel(UI::CARD, 20, tint);
  panel->setObjectName("Aujourdhui");
  auto* col = new QVBoxLayout(panel);
  col->setContentsMargins(0, 0, 0, 0);
  col->setSpacing(14);
  auto* head = UI::para(QStringLiteral("Aujourd'hui · %1").arg(minutes_text(plan.secs)), 20, UI::INK, true);
  // Without items the total is dropped, because minutes_text() would announce one minute even for
  // an empty plan.
  if (plan.items.isEmpty()) head->setText(QStringLiteral("Aujourd'hui"));
  col->addWidget(head);

  for (const Save::PlanItem& item : plan.items) {
    auto* row = new QWidget;
    row->setObjectName("plan_item");
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(12);
    line->addWidget(UI::icon(item.done ? "check" : "target", item.done ? UI::GOOD : UI::DIM, 30), 0, Qt::AlignTop);
    auto* texts = UI::vbox(2);
    QString title = item.text, detail;
    // The switch only fills in the detail and the buttons; sizing, naming and placing are done
    // once below it, for every kind of item. A new kind therefore needs just its own case here.
    QList<UI::KeyButton*> buttons;
    switch (item.kind) {
      case Save::PlanKind::NewCards:
      case Save::PlanKind::Cards: {
        // Both card kinds open the same "due" deck. The flag changes the main button's label and
        // allows the second button below.
        const bool fresh = item.kind == Save::PlanKind::NewCards;
        detail = QStringLiteral("%1 / %2 · %3").arg(item.done_count).arg(item.count).arg(minutes_text(item.secs));
        buttons << UI::button(
            fresh ? "Découvrir" : "Réviser",
            [this] {
              go("cards", {{"mode", "due"}});
            },
            UI::ACCENT, 17, 0, 48);
        // Today needs more new cards than the daily allowance gives: a
        // chapter's own deck brings them.
        if (fresh && !item.chapter_id.isEmpty()) {
          const QString titre = Json::to_text(Data::chapter(item.chapter_id).value("titre"));
          // The lambda copies the chapter id: item refers into the local plan, which is gone by
          // the time the button is pressed. The chapter buttons below copy their id and level for
          // the same reason.
          auto* more = UI::ghost_button(
              QStringLiteral("Cartes : %1").arg(titre),
              [this, id = item.chapter_id] {
                go("cards", {{"mode", "chap"}, {"id", id}});
              },
              17);
          more->setObjectName("NouvellesCartes");
          more->setMinimumWidth(0);
          buttons << more;
        }
        break;
      }
      case Save::PlanKind::Chapter:
        detail = item.detail;
        buttons << UI::ghost_button(
            "Fiche",
            [this, id = item.chapter_id] {
              go("fiche", {{"id", id}});
            },
            17);
        buttons << UI::button(
            QStringLiteral("Quiz niveau %1").arg(item.level),
            [this, id = item.chapter_id, level = item.level] {
              go("quiz", {{"mode", "chap"}, {"id", id}, {"niveau", level}});
            },
            UI::ACCENT, 17, 0, 48);
        // The visible labels can be the same on several rows, so the spoken names add the
        // chapter's text. first() and last() rely on the order above: the sheet, then the quiz.
        buttons.first()->setAccessibleName(QStringLiteral("Fiche : %1").arg(item.text));
        // The level is filled in before the text, so a percent sign and digit inside the text
        // could not be mistaken for the level's placeholder.
        buttons.last()->setAccessibleName(QStringLiteral("Quiz niveau %1 : %2").arg(item.level).arg(item.text));
        break;
      case Save::PlanKind::MockExam:
        detail = QStringLiteral("Pour t'entraîner dans les conditions de l'examen.");
        buttons << UI::button(
            "Commencer",
            [this] {
              go("quiz", {{"mode", "examen"}});
            },
            UI::ACCENT, 17, 0, 48);
        break;
      case Save::PlanKind::Mistakes:
        detail = QStringLiteral("La veille, rien de nouveau : tu consolides.");
        buttons << UI::button(
            "Mes erreurs",
            [this] {
              go("quiz", {{"mode", "erreurs"}});
            },
            UI::ACCENT, 17, 0, 48);
        break;
    }
    auto* name = UI::para(title, 17, UI::INK, true);
    name->setObjectName("plan_titre");
    texts->addWidget(name);
    if (!detail.isEmpty()) texts->addWidget(UI::para(detail, 14, UI::DIM));
    line->addLayout(texts, 1);
    // The buttons go under the texts, so a narrow window keeps the title whole.
    auto* actions = UI::flow(8, 8);
    auto* holder = new QWidget;
    holder->setLayout(actions);
    texts->addSpacing(4);
    texts->addWidget(holder);
    for (UI::KeyButton* b : buttons) {
      b->setMinimumHeight(48);
      // Names already given in the switch are kept. The others become the label followed by the
      // item's title, so two buttons reading "Réviser" can be told apart by ear.
      if (b->accessibleName().isEmpty()) b->setAccessibleName(b->text() + QStringLiteral(" : ") + title);
      actions->addWidget(b);
    }
    // The state is put into words because on screen only the icon and its color carry it. With a
    // detail, the row reads as state, title, full stop, detail.
    row->setAccessibleName((item.done ? QStringLiteral("Fait : ") : QStringLiteral("À faire : ")) + title +
                           (detail.isEmpty() ? QString() : QStringLiteral(". ") + detail));
    col->addWidget(row);
  }
  // Whether it is a rest day is the plan's decision, not deduced here from an empty list, so this
  // row is added after whatever rows the loop made.
  if (plan.rest()) {
    auto* rest = new QWidget;
    rest->setObjectName("Repos");
    auto* line = new QHBoxLayout(rest);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(12);
    line->addWidget(UI::icon("heart", UI::GOOD, 30));
    auto* text = UI::para(QString::fromUtf8(Save::REST_TEXT), 18, UI::INK, true);
    text->setObjectName("ReposTexte");
    line->addWidget(text, 1);
    rest->setAccessibleName(QString::fromUtf8(Save::REST_TEXT));
    col->addWidget(rest);
  }
  return panel;
}
