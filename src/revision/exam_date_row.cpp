/*
 * Lets the learner choose, change or clear the stored exam date. The row made by ExamDateRow::make
 * shows the date and opens an ExamDatePicker in a confirmation dialog; nothing is stored until the
 * dialog is accepted. Inside the picker, the step buttons and set_date all end in one place that
 * clamps the date, updates the texts and emits changed. After storing or clearing, the row reads
 * the date back from Save and adjusts its text and buttons.
 */
#include "exam_date_row.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>
#include <memory>

#include "kit/ui_factory.h"
#include "kit/ui_fonts.h"
#include "kit/ui_widgets.h"
#include "progress/exam_date.h"
#include "progress/save.h"
#include "shell/base.h"

namespace {
// The key does two jobs: step compares it to choose the calendar unit, and the widgets' object
// names begin with it.
struct Unit {
  const char* key;
  const char* name;
  const char* before;
  const char* after;
};
// The order is fixed: unit_value and _values use the same indexes, 0 for the day, 1 for the month
// and 2 for the year.
const Unit UNITS[3] = {
    {"jour", "Jour", "Jour précédent", "Jour suivant"},
    {"mois", "Mois", "Mois précédent", "Mois suivant"},
    {"annee", "Année", "Année précédente", "Année suivante"},
};

QString unit_value(int unit, const QDate& date) {
  if (unit == 0) return QString::number(date.day());
  if (unit == 2) return QString::number(date.year());
  // The month's name, from the French date of its first day.
  return Save::french_date(QDate(date.year(), date.month(), 2)).section(' ', 1, 1);
}

QString shown_text(const QDate& date) {
  return date.isValid() ? Save::french_date(date) : QStringLiteral("Aucune date");
}
}  // namespace

ExamDatePicker::ExamDatePicker(const QDate& start, const QDate& first, const QDate& last, const QColor& color)
    : _date(start), _first(first), _last(last) {
  setObjectName("ChoixDate");
  auto* col = new QVBoxLayout(this);
  col->setContentsMargins(0, 0, 0, 0);
  col->setSpacing(10);
  _shown = UI::para(QString(), 22, UI::INK, true, Qt::AlignHCenter);
  _shown->setObjectName("DateChoisie");
  col->addWidget(_shown);
  // One row per unit, the three rows' columns aligned.
  auto* grid = new QGridLayout;
  grid->setHorizontalSpacing(10);
  grid->setVerticalSpacing(10);
  grid->setColumnStretch(0, 1);
  // Column 4 holds no widget. Its stretch balances that of column 0, which keeps the controls near
  // the middle.
  grid->setColumnStretch(4, 1);
  for (int u = 0; u < 3; ++u) {
    const Unit& unit = UNITS[u];
    const QString key = QString::fromLatin1(unit.key);
    auto* name = UI::label(QString::fromUtf8(unit.name), 17, UI::DIM, false, Qt::AlignRight | Qt::AlignVCenter);
    name->setMinimumWidth(name->sizeHint().width() + 8);
    auto* minus = UI::button(
        "−", [this, key] { step(key, -1); }, color, 22, 56, 48);
    minus->setObjectName(key + "_moins");
    minus->setAccessibleName(QString::fromUtf8(unit.before));
    minus->setToolTip(QString::fromUtf8(unit.before));
    auto* value = new QLabel;
    value->setObjectName(key + "_valeur");
    value->setAlignment(Qt::AlignCenter);
    value->setFont(UI::font_px(19, true));
    // Room for a long month name in the bold font, so the buttons on both sides stay put while the
    // value changes.
    value->setMinimumWidth(QFontMetrics(value->font()).horizontalAdvance("septembre") + 16);
    auto* plus = UI::button(
        "+", [this, key] { step(key, 1); }, color, 22, 56, 48);
    plus->setObjectName(key + "_plus");
    plus->setAccessibleName(QString::fromUtf8(unit.after));
    plus->setToolTip(QString::fromUtf8(unit.after));
    grid->addWidget(name, u, 0);
    grid->addWidget(minus, u, 1);
    grid->addWidget(value, u, 2);
    grid->addWidget(plus, u, 3);
    _values << value;
  }
  col->addLayout(grid);
  // Comes last because set_date writes into the labels made above. It also brings a start outside
  // the range back into it; nobody can be connected to changed yet.
  set_date(start);
}

// An invalid date becomes the first allowed one, and a date out of range becomes the nearest
// bound: one day back from _first stays on _first. This needs _first to be no later than _last.
// The signal goes out even when the date ends up unchanged.
void ExamDatePicker::set_date(const QDate& date) {
  _date = std::clamp(date.isValid() ? date : _first, _first, _last);
  _shown->setText(Save::french_date(_date));
  _shown->setAccessibleName(QStringLiteral("Date choisie : ") + Save::french_date(_date));
  for (int u = 0; u < 3; ++u) {
    _values[u]->setText(unit_value(u, _date));
    _values[u]->setAccessibleName(QString::fromUtf8(UNITS[u].name) + QStringLiteral(" : ") + unit_value(u, _date));
  }
  emit changed(_date);
}

// Bounds are left to set_date. Qt shortens a day the target month lacks: 31 January plus one month
// is the last day of February, and a month back from there does not return to the 31st. An unknown
// unit does nothing.
void ExamDatePicker::step(const QString& unit, int by) {
  if (unit == "jour")
    set_date(_date.addDays(by));
  else if (unit == "mois")
    set_date(_date.addMonths(by));
  else if (unit == "annee")
    set_date(_date.addYears(by));
}

namespace ExamDateRow {

// Returns a box without a parent, which the caller has to place. The screen is used later, on a
// click, to open the dialog.
QWidget* make(ScreenBase* screen, const QColor& color) {
  auto* box = new QWidget;
  box->setObjectName("Examen");
  auto* col = new QVBoxLayout(box);
  col->setContentsMargins(0, 0, 0, 0);
  col->setSpacing(10);
  col->addWidget(UI::label("Mon examen", 22, UI::INK, true));
  auto* row = UI::flow(12, 10);
  auto* line = new QWidget;
  line->setLayout(row);
  auto* name = UI::para("Date de l'examen", 18);
  row->addWidget(name);
  auto* value = UI::para(shown_text(Save::exam_date()), 18, UI::INK, true);
  value->setObjectName("DateExamen");
  row->addWidget(value);
  col->addWidget(line);
  auto* buttons_row = UI::flow(12, 10);
  auto* buttons = new QWidget;
  buttons->setLayout(buttons_row);

  // The buttons' handlers hold refresh, yet refresh must reach the buttons, which don't exist yet.
  // These shared slots are copied into it now and filled once each button is made; they read as
  // null if a button is deleted.
  auto clear_guard = std::make_shared<QPointer<UI::KeyButton>>();
  auto choose_guard = std::make_shared<QPointer<UI::KeyButton>>();
  QPointer<UI::Paragraph> value_guard = value;
  // Shows what is stored now: the date, and the buttons that fit it.
  auto refresh = [value_guard, clear_guard, choose_guard] {
    const QDate date = Save::exam_date();
    if (value_guard) value_guard->setText(shown_text(date));
    if (UI::KeyButton* c = *clear_guard) c->setVisible(date.isValid());
    if (UI::KeyButton* c = *choose_guard) {
      c->setText(date.isValid() ? QStringLiteral("Changer la date") : QStringLiteral("Choisir la date"));
      c->setAccessibleName(c->text() + QStringLiteral(" de l'examen"));
    }
  };

  QPointer<ScreenBase> self = screen;
  auto* choose = UI::button(
      "Choisir la date",
      [self, refresh, color] {
        if (!self) return;
        // Worked out at each click, so the range is right even if the row stays open past
        // midnight.
        const QDate today = Save::date_of(Save::today());
        const QDate stored = Save::exam_date();
        // A stored date already past can't be the start, as the picker begins at today; the
        // default lead is used instead.
        const QDate start = stored.isValid() && stored >= today ? stored : today.addDays(DEFAULT_DAYS_AHEAD);
        auto* picker = new ExamDatePicker(start, today, today.addYears(YEARS_AHEAD), color);
        QPointer<ExamDatePicker> picked = picker;
        self->confirm(
            QStringLiteral("Quand a lieu ton examen ?"), QStringLiteral("Enregistrer"),
            [picked, refresh] {
              // The picker belongs to the dialog, so it is checked again before its date is read.
              if (!picked) return;
              Save::set_exam_date(picked->date());
              refresh();
            },
            QStringLiteral("Annuler"), color);
        self->modal_add(picker);
        picker->show();  // now, so the ring can move into it
        self->ring_into(picker);
      },
      color, 17, 0, 48);
  choose->setObjectName("ChoisirDate");
  *choose_guard = choose;
  auto* clear = UI::ghost_button(
      "Effacer la date",
      [refresh] {
        // An invalid date stands for none: refresh then shows "Aucune date", hides this button and
        // puts the first one back to "Choisir la date".
        Save::set_exam_date(QDate());
        refresh();
      },
      17);
  clear->setObjectName("EffacerDate");
  clear->setMinimumHeight(48);
  clear->setAccessibleName(QStringLiteral("Effacer la date de l'examen"));
  *clear_guard = clear;
  buttons_row->addWidget(choose);
  buttons_row->addWidget(clear);
  col->addWidget(buttons);
  col->addWidget(UI::para("Avec une date, l'accueil compte les jours et « Mon plan » te dit quoi réviser chaque jour.",
                          13, UI::DIM));
  // Has to wait until both slots are filled and the buttons sit inside the box: before that it
  // would skip them, and showing a button without a parent would open it as its own window.
  refresh();
  return box;
}

}  // namespace ExamDateRow
