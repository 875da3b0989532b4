#include "library.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QVBoxLayout>

#include "content/data.h"
#include "content/matching.h"
#include "content/search.h"
#include "core/frame_clock.h"
#include "core/json.h"
#include "kit/icons.h"
#include "kit/scheduler.h"
#include "kit/ui_factory.h"
#include "kit/ui_fonts.h"
#include "progress/achievements.h"

namespace {
QString plural(qint64 n) { return n > 1 ? QStringLiteral("s") : QString(); }
}  // namespace

void LibraryScreen::setup(QVariantMap&) {
  keyboard_nav = true;
  tint = QColor(0x8e, 0x6c, 0xf0);
  music_name = "calme";
}

void LibraryScreen::build() {
  build_frame("Les fiches",
              QString("%1 / 12 fiches lues · cherche un mot pour retrouver une notion").arg(Save::fiches_read()), true,
              "book");
  content->addWidget(_search_row());
  QVBoxLayout* column = scroll_area();
  column->setSpacing(14);
  _results = new QWidget;
  _results->setObjectName("Resultats");
  _results_box = new QVBoxLayout(_results);
  _results_box->setContentsMargins(0, 0, 0, 0);
  _results_box->setSpacing(10);
  column->addWidget(_results);
  _marks_box = _marks();
  if (_marks_box) column->addWidget(_marks_box);
  _grid_box = _chapter_grid();
  column->addWidget(_grid_box);
  column->addStretch();

  const QString q = args().value("q").toString();
  if (!q.trimmed().isEmpty()) {
    const QSignalBlocker quiet(_field);
    _field->setText(q);
    run_search();
  }
}

void LibraryScreen::remember_state() {
  ScreenBase::remember_state();
  if (_field) args()["q"] = _field->text();
}

QWidget* LibraryScreen::_search_row() {
  auto* row_box = UI::panel(UI::CARD, 18);
  row_box->setObjectName("BarreRecherche");
  auto* row = new QHBoxLayout(row_box);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(10);
  row->addWidget(UI::icon("loupe", tint, 30), 0, Qt::AlignVCenter);
  _field = new QLineEdit;
  _field->setObjectName("Recherche");
  _field->setPlaceholderText("Rechercher (ex. : contre-suggestion, 87 mois, Varnel, diapo 82…)");
  _field->setFont(UI::font_px(18));
  _field->setMinimumHeight(48);
  _field->setFrame(false);
  _field->installEventFilter(this);
  connect(_field, &QLineEdit::textChanged, this, [this] { _text_changed(); });
  row->addWidget(_field, 1);
  auto* clear = UI::icon_button(
      "close",
      [this] {
        _field->clear();
        run_search();
        _field->setFocus();
      },
      UI::WHITE, 44);
  clear->setObjectName("EffacerRecherche");
  clear->setToolTip("Effacer la recherche");
  row->addWidget(clear, 0, Qt::AlignVCenter);
  return row_box;
}

QWidget* LibraryScreen::_marks() {
  const QList<Save::Mark> marks = Save::marks();
  if (marks.isEmpty()) return nullptr;
  auto* box = new QWidget;
  auto* col = new QVBoxLayout(box);
  col->setContentsMargins(0, 0, 0, 0);
  col->setSpacing(8);
  auto* title = UI::label("Mes marque-pages", 20, UI::INK, true);
  title->setObjectName("MarquesTitre");
  col->addWidget(title);
  auto* row_box = new QWidget;
  row_box->setObjectName("Marques");
  auto* flow = UI::flow(10, 10);
  row_box->setLayout(flow);
  for (const Save::Mark& mark : marks) {
    const QJsonObject chapter = Data::chapter(mark.chapter_id);
    const QString id = mark.chapter_id;
    const int section = mark.section;
    auto* b = UI::button(
        QString("%1. %2").arg(Json::to_whole(chapter.value("num"))).arg(mark.title),
        [this, id, section] {
          go("fiche", {{"id", id}, {"section", section}});
        },
        UI::color_of(Data::chapter_color(id)), 16, 0, 48);
    b->setMaximumWidth(520);
    flow->addWidget(b);
  }
  col->addWidget(row_box);
  return box;
}

QWidget* LibraryScreen::_chapter_grid() {
  auto* box = new QWidget;
  box->setObjectName("Chapitres");
  _grid = new QGridLayout(box);
  _grid->setContentsMargins(0, 0, 0, 0);
  _grid->setSpacing(14);
  for (const QJsonObject& chapter : Data::chapters()) {
    const QString id = Json::to_text(chapter.value("id"));
    const QColor color = UI::color_of(Data::chapter_color(id));
    auto* tile = UI::tile([this, id] { go("fiche", {{"id", id}}); });
    tile->setObjectName("chapitre_" + id);
    tile->setMinimumHeight(120);
    QVBoxLayout* col = UI::tile_content(tile, 6);
    auto* top = new QHBoxLayout;
    top->setSpacing(8);
    QString icon = Json::to_text(chapter.value("icone"));
    if (icon.isEmpty()) icon = "book";
    auto* square = UI::panel(color, 10);
    square->setFixedSize(40, 40);
    auto* square_box = new QVBoxLayout(square);
    square_box->setContentsMargins(0, 0, 0, 0);
    square_box->addWidget(UI::icon(icon, UI::text_on(color), 26), 0, Qt::AlignCenter);
    top->addWidget(square);
    top->addWidget(UI::label(QString("Étape %1").arg(Json::to_whole(chapter.value("num"))), 15, UI::DIM, true), 1);
    if (Save::chap(id).value("fiche").toBool()) top->addWidget(UI::icon("check", UI::GOOD, 24));
    col->addLayout(top);
    auto* title = UI::para(Json::to_text(chapter.value("titre")), 16, UI::INK, true);
    title->set_max_lines(2);
    col->addWidget(title);
    col->addStretch();
    UI::pass_mouse(tile);
    _tiles.append(tile);
  }
  _lay_grid(4);
  return box;
}

void LibraryScreen::_lay_grid(int columns) {
  if (!_grid || columns == _grid_columns) return;
  _grid_columns = columns;
  for (QWidget* t : _tiles) _grid->removeWidget(t);
  for (int i = 0; i < _tiles.size(); ++i) _grid->addWidget(_tiles[i], i / columns, i % columns);
  for (int c = 0; c < 4; ++c) _grid->setColumnStretch(c, c < columns ? 1 : 0);
}

void LibraryScreen::resizeEvent(QResizeEvent* event) {
  ScreenBase::resizeEvent(event);
  _lay_grid(width() < 700 ? 2 : width() < 1000 ? 3 : 4);
}

void LibraryScreen::_text_changed() {
  Scheduler* sched = Scheduler::of(this);
  if (_pending >= 0) sched->cancel(_pending);
  _pending = sched->after(PENDING_SECS, [this] { run_search(); });
}

QList<QAbstractButton*> LibraryScreen::result_tiles() const {
  QList<QAbstractButton*> list;
  if (_results)
    for (QAbstractButton* b : _results->findChildren<QAbstractButton*>(QString(), Qt::FindDirectChildrenOnly))
      list.append(b);
  return list;
}

void LibraryScreen::run_search() {
  if (_pending >= 0) Scheduler::of(this)->cancel(_pending);
  _pending = -1;
  // Clear the results.
  while (QLayoutItem* item = _results_box->takeAt(0)) {
    if (QWidget* w = item->widget()) {
      w->hide();
      w->deleteLater();
    }
    delete item;
  }
  const QString typed = _field->text().trimmed();
  const bool browsing = Data::norm(typed).trimmed().size() < 2;
  if (_marks_box) _marks_box->setVisible(browsing);
  _grid_box->setVisible(browsing);
  _results->setVisible(!browsing);
  if (browsing) return;

  const QList<Data::Hit> hits = Data::search(typed);
  auto* count = UI::label(QString("%1 résultat%2 pour « %3 »").arg(hits.size()).arg(plural(hits.size())).arg(typed), 18,
                          UI::INK, true);
  count->setObjectName("NombreResultats");
  count->set_elide(true);
  _results_box->addWidget(count);
  const QList<Data::Hit> shown = Data::pick_hits(hits);
  if (shown.size() < hits.size()) {
    auto* notice = UI::para(
        QString("%1 premiers affichés : précise ta recherche pour voir le reste.").arg(shown.size()), 14, UI::DIM);
    notice->setObjectName("Premiers");
    _results_box->addWidget(notice);
  }
  for (const Data::Hit& hit : shown) _results_box->addWidget(_result_tile(hit));
}

QWidget* LibraryScreen::_result_tile(const Data::Hit& hit) {
  const QJsonObject chapter = Data::chapter(hit.chapter_id);
  const QColor color = UI::color_of(Data::chapter_color(hit.chapter_id));
  QVariantMap where{{"id", hit.chapter_id}};
  if (hit.kind == Data::HitKind::Fiche && hit.section >= 0) where["section"] = hit.section;
  if (hit.kind == Data::HitKind::Question) {
    const int section = Data::best_section(hit.question);
    if (section >= 0) where["section"] = section;
  }
  auto* tile = UI::tile([this, where] { go("fiche", where); });
  tile->setObjectName("resultat");
  tile->setProperty("where", where);
  QVBoxLayout* col = UI::tile_content(tile, 6);
  auto* top = new QHBoxLayout;
  top->setSpacing(8);
  top->addWidget(UI::chip(Data::kind_name(hit.kind), color, 13));
  auto* chapter_name = UI::label(Json::to_text(chapter.value("titre")), 14, UI::DIM);
  chapter_name->set_elide(true);
  top->addWidget(chapter_name, 1);
  col->addLayout(top);
  auto* title = UI::para(hit.title, 17, UI::INK, true);
  title->set_max_lines(2);
  col->addWidget(title);
  auto* text = UI::para(hit.text, 14, UI::DIM);
  text->set_max_lines(3);
  col->addWidget(text);
  UI::pass_mouse(tile);
  return tile;
}

void LibraryScreen::_leave_field() {
  run_search();
  _field->clearFocus();
  QPointer<LibraryScreen> self = this;
  FrameClock::instance().next_frame(this, "library_ring", [self] {
    if (!self) return;
    QList<QAbstractButton*> targets = self->result_tiles();
    if (targets.isEmpty() && self->_grid_box->isVisible())
      for (QWidget* t : self->_tiles) targets.append(static_cast<QAbstractButton*>(t));
    if (targets.isEmpty()) targets = self->ring_candidates();
    if (!targets.isEmpty()) self->ring_to(targets.first());
  });
}

bool LibraryScreen::eventFilter(QObject* watched, QEvent* event) {
  if (watched == _field && event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    switch (key->key()) {
      case Qt::Key_Return:
      case Qt::Key_Enter: {
        run_search();
        const QList<QAbstractButton*> tiles = result_tiles();
        if (!tiles.isEmpty()) tiles.first()->click();
        return true;
      }
      case Qt::Key_Down:
      case Qt::Key_Up:
      case Qt::Key_Tab:
      case Qt::Key_Backtab:
        _leave_field();
        return true;
      default:
        break;
    }
  }
  return ScreenBase::eventFilter(watched, event);
}
