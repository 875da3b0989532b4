/*
 * Builds the statistics screen from the progress store: a flow of totals, the mastery and activity
 * panels, then the readiness panel. build() stores the layout of the two middle panels in
 * _columns, so that _fit_width() can place them side by side or stack them, at build time and
 * again at each resize. The panels' buttons start quizzes through go(), with the chapter or
 * question ids that were found while building. open_summary() works apart from this: it shows a
 * text report in a dialog and copies it on request.
 */
#include "stats.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPainter>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "content/data.h"
#include "core/json.h"
#include "kit/icons.h"
#include "kit/ui_factory.h"
#include "kit/ui_fonts.h"
#include "progress/achievements.h"
#include "progress/save.h"
#include "progress/srs.h"
#include "progress/stats.h"
#include "readiness_panel.h"
#include "shell/app.h"

namespace {
const QColor TINT{0x5b, 0x6e, 0xe1};

// One total: an icon beside its value over its name.
QWidget* total_tile(const QString& name, const QString& value, const QString& icon, const QColor& tint) {
  auto* panel = UI::panel(UI::CARD, 18);
  panel->setObjectName("total");
  auto* row = new QHBoxLayout(panel);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(10);
  row->addWidget(UI::icon(icon, tint, 32), 0, Qt::AlignVCenter);
  auto* lines = new QVBoxLayout;
  lines->setSpacing(0);
  auto* number = UI::label(value, 24, UI::INK, true);
  number->setObjectName("valeur");
  lines->addWidget(number);
  auto* label = UI::label(name, 14, UI::DIM);
  // Only the name may be shortened when the tile is narrow; the value above it is left whole.
  label->set_elide(true);
  lines->addWidget(label);
  row->addLayout(lines, 1);
  return panel;
}

// The day bar of the activity row: a bar at the bottom, the initial under it.
class DayBar : public QWidget {
 public:
  // count is this day's figure and top the count that gets a full-height bar, so the bars of a row
  // compare only if they are all given the same top.
  DayBar(qint64 count, qint64 top, const QColor& color, const QString& initial, bool today)
      : _count(count), _top(top), _color(color), _initial(initial), _today(today) {
    // A full bar takes 56 of these 84 px, which leaves 28 for the initial and the gaps around it.
    setMinimumSize(14, 84);
    setToolTip(QString::number(count));
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QFont f = UI::font_px(12, _today);
    const int text_h = QFontMetrics(f).height();
    // A count equal to top gives 56 px; 3 out of 12 gives 14. The floor of 3 px keeps an empty day
    // visible, and the divisor of at least 1 avoids dividing by zero when the whole period is
    // empty.
    const double h = std::max(3.0, 56.0 * double(_count) / double(std::max<qint64>(1, _top)));
    const double bottom = height() - text_h - 4;
    // The bar is centred and at most 28 px wide; in a narrower cell it leaves 1 px free on each
    // side, so a 14 px cell gets a 12 px bar.
    const double w = std::min(28.0, width() - 2.0);
    p.setPen(Qt::NoPen);
    p.setBrush(_color);
    p.drawRoundedRect(QRectF((width() - w) / 2, bottom - h, w, h), 3, 3);
    p.setFont(f);
    p.setPen(_today ? UI::INK : UI::DIM);
    p.drawText(QRectF(0, bottom + 2, width(), text_h), Qt::AlignCenter, _initial);
  }

 private:
  qint64 _count, _top;
  QColor _color;
  QString _initial;
  bool _today;
};

// Returns null on Qt's "minimal" platform, so a caller has to test the result before using it.
QClipboard* clipboard() {
  if (QGuiApplication::platformName() == "minimal") return nullptr;
  return QGuiApplication::clipboard();
}
}  // namespace

void StatsScreen::setup(QVariantMap&) {
  keyboard_nav = true;
  tint = TINT;
  music_name = "menu";
}

void StatsScreen::build() {
  build_frame("Statistiques", "Ta progression, chapitre par chapitre.", true, "chart");
  auto* copy = UI::ghost_button(
      "Copier mon bilan", [this] { open_summary(); }, 17);
  copy->setObjectName("Bilan");
  copy->setMinimumWidth(copy->sizeHint().width());
  top_right->addWidget(copy, 0, Qt::AlignVCenter);

  QVBoxLayout* column = scroll_area();
  column->setSpacing(20);
  column->addWidget(_totals());
  auto* holder = new QWidget;
  _columns = new QBoxLayout(QBoxLayout::LeftToRight, holder);
  _columns->setContentsMargins(0, 0, 0, 0);
  _columns->setSpacing(20);
  // Aligned to the top, each panel keeps its own height instead of stretching to match the taller
  // one beside it.
  _columns->addWidget(_mastery_panel(), 1, Qt::AlignTop);
  _columns->addWidget(_activity_panel(), 1, Qt::AlignTop);
  column->addWidget(holder);
  column->addWidget(ReadinessPanel::make(tint));
  column->addStretch();
  _fit_width();
}

void StatsScreen::resizeEvent(QResizeEvent* event) {
  ScreenBase::resizeEvent(event);
  _fit_width();
}

void StatsScreen::_fit_width() {
  // From build() too, so a narrow window never gets a first layout side by side.
  const bool narrow = width() < 1100;
  // The test covers a resize that comes before build() has made the layout. At 1099 px the panels
  // are stacked, at 1100 they stand side by side.
  if (_columns) _columns->setDirection(narrow ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
}

QWidget* StatsScreen::_totals() {
  // A negative counter is shown as 0; the count of reviewed cards below is treated the same way.
  const qint64 answered = std::max<qint64>(0, Save::counter("stats", "repondues"));
  auto* box = new QWidget;
  box->setObjectName("Totaux");
  auto* flow = UI::flow(14, 14);
  box->setLayout(flow);
  // Each entry is name, value, icon. The values are already text, so counts, a rate and a fraction
  // can share one kind of tile; the 36 is part of that text and is not computed here.
  const QList<std::tuple<QString, QString, QString>> totals = {
      {"Questions répondues", QString::number(answered), "target"},
      {"Taux de réussite", Save::success_rate_text(), "check"},
      {"Cartes révisées", QString::number(std::max<qint64>(0, Save::counter("stats", "cartes"))), "cards"},
      {"Meilleure série", QString::number(Save::best("combo")), "flame"},
      {"Étoiles", QString("%1 / 36").arg(Save::total_stars()), "star"},
  };
  for (const auto& [name, value, icon] : totals) {
    QWidget* t = total_tile(name, value, icon, tint);
    t->setMinimumWidth(200);
    flow->addWidget(t);
  }
  return box;
}

QWidget* StatsScreen::_mastery_panel() {
  auto* panel = UI::panel(UI::CARD, 20, tint);
  panel->setObjectName("Maitrise");
  auto* col = new QVBoxLayout(panel);
  col->setContentsMargins(0, 0, 0, 0);
  col->setSpacing(10);
  col->addWidget(UI::label("Maîtrise par chapitre", 20, UI::INK, true));
  for (const QJsonObject& chapter : Data::chapters()) {
    const QString id = Json::to_text(chapter.value("id"));
    // A fraction: the bar takes it as it is, while the label multiplies by 100 and rounds, so
    // 0.456 reads 46 %.
    const double m = Save::mastery(id);
    auto* row = new QHBoxLayout;
    row->setSpacing(10);
    // The chapter's name wraps onto a second line rather than lose its end.
    auto* name = UI::para(
        QString("%1. %2").arg(Json::to_whole(chapter.value("num"))).arg(Json::to_text(chapter.value("titre"))), 15);
    name->setMinimumWidth(120);
    name->setMaximumWidth(300);
    row->addWidget(name, 2);
    row->addWidget(UI::progress_bar(m, UI::color_of(Data::chapter_color(id)), 12), 3, Qt::AlignVCenter);
    // arg() replaces only a percent sign followed by a digit, so the last one stays in the text.
    auto* percent = UI::label(QString("%1 %").arg(std::lround(m * 100)), 15, UI::DIM, true, Qt::AlignRight);
    percent->setMinimumWidth(percent->sizeHint().width() + 4);
    row->addWidget(percent);
    row->addWidget(UI::stars(Save::chap_stars(id), 3, 16));
    col->addLayout(row);
  }
  col->addWidget(
      UI::para("La maîtrise monte quand une question est réussie plusieurs fois, à quelques jours "
               "d'intervalle (répétition espacée).",
               13, UI::DIM));
  // The result can be empty, and then no button is added. Otherwise the lambda keeps its own copy,
  // so the quiz opens on the very chapter and level written on the button.
  const Save::Weakest weak = Save::weakest();
  if (!weak.empty()) {
    auto* button = UI::button(
        QString("Travailler mon point faible : %1 (niveau %2)").arg(weak.titre).arg(weak.niveau),
        [this, weak] {
          go("quiz", {{"mode", "chap"}, {"id", weak.id}, {"niveau", weak.niveau}});
        },
        UI::blended(UI::BAD, tint, 0.4), 16, 0, 46);
    button->setObjectName("PointFaible");
    button->setMinimumWidth(0);
    col->addWidget(button);
  }
  return panel;
}

QWidget* StatsScreen::_activity_panel() {
  auto* panel = UI::panel(UI::CARD, 20, UI::BAD);
  panel->setObjectName("Activite_panneau");
  auto* col = new QVBoxLayout(panel);
  col->setContentsMargins(0, 0, 0, 0);
  col->setSpacing(10);

  const Save::Activity activity = Save::activity_summary(14);
  col->addWidget(UI::label("Ton activité sur 14 jours", 20, UI::INK, true));
  auto* line = UI::label(Save::activity_line(activity), 14, UI::DIM);
  line->setObjectName("ActiviteTexte");
  col->addWidget(line);
  auto* days = new QWidget;
  days->setObjectName("Activite");
  days->setMinimumHeight(84);
  auto* row = new QHBoxLayout(days);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(4);
  const qint64 today = Save::today();
  // Taken from the list rather than assumed to be 14: the dates below are counted back from its
  // last entry, so they stay right for any length.
  const int n = activity.counts.size();
  for (int i = 0; i < n; ++i) {
    const qint64 count = activity.counts[i];
    const bool is_today = i == n - 1;
    // An empty day is grey even when it is today. Otherwise today has the full tint and the
    // earlier days a lighter one.
    const QColor color = count <= 0 ? UI::LINE : is_today ? tint : UI::lightened(tint, 0.35);
    // The counts run from the oldest day to today. With 14 of them, index 0 is today - 13 and
    // index 13 is today.
    row->addWidget(new DayBar(count, activity.top, color, Save::weekday_initial(today - (n - 1 - i)), is_today), 1);
  }
  col->addWidget(days);
  const QString exams = Save::exams_line(6);
  if (!exams.isEmpty()) {
    auto* label = UI::label(exams, 15, UI::INK, true);
    label->setObjectName("Examens");
    label->setToolTip("Tes dernières notes, la plus récente à droite");
    col->addWidget(label);
  }

  col->addSpacing(8);
  col->addWidget(UI::label("Tes questions les plus difficiles", 20, UI::INK, true));
  const QList<Save::HardQuestion> hard = Save::hardest_questions();
  QStringList listed;
  // The eight hardest records; one whose question left the content is skipped.
  for (int i = 0; i < std::min<int>(8, hard.size()); ++i) {
    const QJsonObject question = Data::question(hard[i].id);
    // A skipped record is not replaced by a later one: if two of the first eight are gone, six
    // cards appear. Its id stays out of listed too, so the quiz below holds exactly the questions
    // shown.
    if (question.isEmpty()) continue;
    auto* card = UI::panel(QColor(0xfa, 0xf7, 0xf1), 12);
    card->setObjectName("difficile");
    auto* lines = new QVBoxLayout(card);
    lines->setContentsMargins(0, 0, 0, 0);
    lines->setSpacing(4);
    lines->addWidget(UI::para(Json::to_text(question.value("q")), 15));
    lines->addWidget(UI::label(Save::hard_line(hard[i]), 13, UI::DIM));
    col->addWidget(card);
    listed << hard[i].id;
  }
  // Tests the cards really shown, not the records: if every question examined has left the
  // content, the message appears instead of a button for an empty quiz.
  if (listed.isEmpty()) {
    auto* none = UI::para("Pas encore d'erreur enregistrée. Joue quelques quiz !", 16, UI::DIM);
    none->setObjectName("AucuneErreur");
    col->addWidget(none);
  } else {
    auto* again = UI::button(
        "Les retravailler",
        [this, listed] {
          go("quiz", {{"mode", "ids"}, {"ids", listed}});
        },
        UI::BAD, 18, 0, 48);
    again->setObjectName("Retravailler");
    col->addWidget(again);
  }
  return panel;
}

void StatsScreen::open_summary() {
  // Taken once and used for both the box and the clipboard, so what is copied is exactly what was
  // shown.
  const QString text = Save::summary_text();
  // The callback runs later, when the button is pressed, and holds this guarded pointer instead of
  // the screen: if the application object is gone by then, it reads as null and nothing is done.
  QPointer<App> root = app;
  confirm(
      "Ton bilan. Sélectionne-le et copie-le (ou touche Copier).", "Copier",
      [root, text] {
        if (!root) return;
        if (QClipboard* board = clipboard()) {
          board->setText(text);
          root->toast("Bilan copié", "check", UI::GOOD);
        } else {
          // Without a clipboard the user is told to copy by hand, which the read-only box allows,
          // since its text can still be selected.
          root->toast("Copie impossible ici", "close", UI::BAD, "Sélectionne le texte et copie-le à la main.");
        }
      },
      "Fermer", UI::ACCENT);
  auto* box = new QPlainTextEdit(text);
  box->setObjectName("BilanTexte");
  box->setReadOnly(true);
  box->setFont(UI::font_px(14));
  // The width follows the window between two limits: 520 for a 700 px window, 620 from 800 px up,
  // and never under 280.
  box->setMinimumSize(std::min(620, std::max(280, width() - 180)), 300);
  // Comes after confirm(), as the box belongs in the dialog opened there.
  modal_add(box);
}

// A back request is spent on closing the dialog, and close_modal()'s own result is passed on as
// the answer.
bool StatsScreen::on_back() { return close_modal(); }
