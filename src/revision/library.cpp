/*
 * Builds a page that is either browsed or searched, and run_search() alone switches between the
 * two. A change in the field goes through _text_changed(), which delays the search; Enter and the
 * arrow keys go through _run_pending(), which runs a waiting one at once. The search empties the
 * results column, then either shows the bookmarks, chapter tiles and glossary again, or hides them
 * and fills the column with new tiles. _pending holds the waiting timer's id, or -1, and
 * _result_tiles the pressable hits in display order. Tiles, bookmarks and glossary entries all end
 * in go("fiche"), with a section when one is known.
 */
#include "library.h"

#include <QCoreApplication>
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
#include "kit/tile_grid.h"
#include "kit/ui_factory.h"
#include "kit/ui_fonts.h"
#include "progress/achievements.h"
#include "revision/glossary_list.h"
#include "revision/marked_text.h"

namespace {
// French keeps the singular for zero as well as one: "0 résultat", "1 résultat", "2 résultats".
QString plural(qint64 n) { return n > 1 ? QStringLiteral("s") : QString(); }

// Chapter tiles go in up to four columns, each at least this wide.
constexpr int CHAPTER_TILE_MIN_W = 180;

// A key that types into the search field: printable text, no Ctrl or Alt.
bool types_text(const QKeyEvent* event) {
  // Shift is not tested, so capitals still count as typing.
  if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
  // Backspace carries a control character, which the printable test below would refuse, so it is
  // accepted here by key code.
  if (event->key() == Qt::Key_Backspace) return true;
  const QString text = event->text();
  // Arrows and function keys have no text; the emptiness test must come first, as at(0) needs a
  // character.
  return !text.isEmpty() && text.at(0).isPrint();
}
}  // namespace

void LibraryScreen::setup(QVariantMap&) {
  keyboard_nav = true;
  tint = QColor(0x8e, 0x6c, 0xf0);
  music_name = "calme";
}

// The order matters: _search_row() creates _field, and the bookmarks, grid and glossary must exist
// before a restored query runs, because run_search() shows or hides them and uses _grid without a
// null test.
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
  _results->hide();
  column->addWidget(_results);
  _marks_box = _marks();
  if (_marks_box) column->addWidget(_marks_box);
  column->addWidget(_chapter_grid());
  _glossary = Library::glossary_list([this](const QString& id, int section) {
    QVariantMap where{{"id", id}};
    // A negative section means none is known; the key is then left out rather than passed as -1.
    if (section >= 0) where["section"] = section;
    go("fiche", where);
  });
  if (_glossary) column->addWidget(_glossary);
  column->addStretch();

  const QString q = args().value("q").toString();
  // Brings back the query stored by remember_state(). With signals blocked, setText() starts no
  // timer, and the direct call fills the results while the page is being built.
  if (!q.trimmed().isEmpty()) {
    const QSignalBlocker quiet(_field);
    _field->setText(q);
    run_search();
  }
  // The student can type at once.
  _field->setFocus();
}

// Keeps the text exactly as typed, spaces included, under the key that build() reads. The field
// may not exist yet if the state is saved before build().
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
  _field->setMinimumWidth(120);
  _field->setFrame(false);
  _field->setToolTip(_field->placeholderText());
  _field->setAccessibleName(QStringLiteral("Rechercher dans le cours"));
  // The filter sees keys before the line edit does, which lets eventFilter() take over Enter, Tab
  // and the vertical arrows.
  _field->installEventFilter(this);
  connect(_field, &QLineEdit::textChanged, this, [this] { _text_changed(); });
  row->addWidget(_field, 1);
  auto* clear = UI::icon_button(
      "close",
      [this] {
        // Clearing a non-empty field emits textChanged and starts the delay; run_search() cancels
        // it and brings the browsing view back immediately.
        _field->clear();
        run_search();
        _field->setFocus();
      },
      UI::WHITE, 48);
  clear->setObjectName("EffacerRecherche");
  clear->setToolTip("Effacer la recherche");
  row->addWidget(clear, 0, Qt::AlignVCenter);
  return row_box;
}

// Returns null when there are no bookmarks, so no empty heading appears; callers must test for it.
QWidget* LibraryScreen::_marks() {
  const QList<Save::Mark> marks = Save::marks();
  if (marks.isEmpty()) return nullptr;
  auto* box = new QWidget;
  auto* col = new QVBoxLayout(box);
  col->setContentsMargins(0, 0, 0, 0);
  col->setSpacing(8);
  auto* title = UI::para("Mes marque-pages", 20, UI::INK, true);
  title->setObjectName("MarquesTitre");
  col->addWidget(title);
  auto* row_box = new QWidget;
  row_box->setObjectName("Marques");
  auto* flow = UI::flow(10, 10);
  row_box->setLayout(flow);
  for (const Save::Mark& mark : marks) {
    // The id and section are copied for the press handler, which outlives the local list of marks.
    const QString id = mark.chapter_id;
    const int section = mark.section;
    const QColor color = UI::color_of(Data::chapter_color(id));
    // A tile rather than a key: a long section title wraps instead of
    // widening the row past a narrow window.
    auto* b = UI::tile([this, id, section] { go("fiche", {{"id", id}, {"section", section}}); }, color, {}, 16);
    b->setObjectName("marque");
    b->setMinimumHeight(48);
    b->setMaximumWidth(520);
    auto* line = new QVBoxLayout(b);
    line->setContentsMargins(16, 10, 16, 12);
    const QString text = QString("%1. %2").arg(Json::to_whole(Data::chapter(id).value("num"))).arg(mark.title);
    line->addWidget(UI::para(text, 16, UI::text_on(color), true));
    UI::pass_mouse(b);
    flow->addWidget(b);
  }
  col->addWidget(row_box);
  return box;
}

QWidget* LibraryScreen::_chapter_grid() {
  _grid = new TileGrid(4, CHAPTER_TILE_MIN_W, 14);
  _grid->setObjectName("Chapitres");
  for (const QJsonObject& chapter : Data::chapters()) {
    const QString id = Json::to_text(chapter.value("id"));
    const QColor color = UI::color_of(Data::chapter_color(id));
    auto* tile = UI::tile([this, id] { go("fiche", {{"id", id}}); });
    tile->setObjectName("chapitre_" + id);
    tile->setMinimumHeight(120);
    QVBoxLayout* col = UI::tile_content(tile, 6);
    col->setContentsMargins(16, 14, 16, 16);
    auto* top = new QHBoxLayout;
    top->setSpacing(8);
    QString icon = Json::to_text(chapter.value("icone"));
    if (icon.isEmpty()) icon = "book";
    auto* square = new UI::Panel(UI::flat(color, 10));
    auto* square_box = new QHBoxLayout(square);
    square_box->setContentsMargins(7, 7, 7, 7);
    square_box->addWidget(UI::icon(icon, UI::text_on(color), 26));
    top->addWidget(square, 0, Qt::AlignVCenter);
    const QString step = QString("Étape %1").arg(Json::to_whole(chapter.value("num")));
    top->addWidget(UI::para(step, 15, UI::DIM, true), 1, Qt::AlignVCenter);
    if (Save::chap(id).value("fiche").toBool()) {
      auto* read = UI::icon("check", UI::GOOD, 24);
      read->setObjectName("lue");
      top->addWidget(read, 0, Qt::AlignVCenter);
    }
    col->addLayout(top);
    const QString title = Json::to_text(chapter.value("titre"));
    col->addWidget(UI::para(title, 16, UI::INK, true));
    col->addStretch();
    UI::pass_mouse(tile);
    _grid->add(tile);
  }
  return _grid;
}

// Restarts the delay at each change. With keystrokes at 0, 0.1 and 0.2 s, the first two timers are
// cancelled and a single search runs at about 0.45 s.
void LibraryScreen::_text_changed() {
  Scheduler* sched = Scheduler::of(this);
  if (_pending >= 0) sched->cancel(_pending);
  _pending = sched->after(PENDING_SECS, [this] { run_search(); });
}

// With nothing waiting, the results already match the text, so they are kept rather than rebuilt.
void LibraryScreen::_run_pending() {
  if (_pending >= 0) run_search();
}

// The guarded pointers turn null when a tile is destroyed, so the list holds live tiles only.
QList<QAbstractButton*> LibraryScreen::result_tiles() const {
  QList<QAbstractButton*> list;
  for (const QPointer<QAbstractButton>& b : _result_tiles)
    if (b) list.append(b);
  return list;
}

void LibraryScreen::_add_result(QWidget* widget) {
  _results_box->addWidget(widget);
  // Shown now rather than when the layout gets round to it, so that Enter or
  // the ring can reach a tile in the same breath as the search.
  widget->show();
}

void LibraryScreen::run_search() {
  if (_pending >= 0) Scheduler::of(this)->cancel(_pending);
  // From here search_pending() is false and _run_pending() does nothing until the text changes
  // again.
  _pending = -1;
  // Clear the results; the old tiles leave the results at once, so nothing
  // can press a hit of the previous query.
  _result_tiles.clear();
  // takeAt() gives up ownership of the layout item, hence the delete below. The widget itself must
  // go through deleteLater(): this function can be running inside the press handler of a
  // suggestion tile that sits in this very layout.
  while (QLayoutItem* item = _results_box->takeAt(0)) {
    if (QWidget* w = item->widget()) {
      w->hide();
      w->setParent(nullptr);
      w->deleteLater();
    }
    delete item;
  }
  const QString typed = _field->text().trimmed();
  // The length is measured after normalising and trimming, so a single character surrounded by
  // spaces still counts as browsing.
  const bool browsing = Data::norm(typed).trimmed().size() < 2;
  if (_marks_box) _marks_box->setVisible(browsing);
  _grid->setVisible(browsing);
  if (_glossary) _glossary->setVisible(browsing);
  // The results are filled while hidden and shown once whole: every tile is
  // then polished and laid out in one pass, and the page lands in one frame.
  _results->hide();
  if (browsing) return;

  const QList<Data::Hit> hits = Data::search(typed);
  auto* count = UI::para(QString("%1 résultat%2 pour « %3 »").arg(hits.size()).arg(plural(hits.size())).arg(typed), 18,
                         UI::INK, true);
  count->setObjectName("NombreResultats");
  _add_result(count);
  // Must be set before the tiles are built, since _result_tile() reads it to mark the words.
  _words = Data::query_words(typed);
  if (hits.isEmpty()) {
    const QString near = Data::suggestion(typed);
    if (!near.isEmpty()) _add_result(_suggestion_tile(near));
  }
  const QList<Data::Hit> shown = Data::pick_hits(hits);
  // The heading counts all the hits while the tiles may be a selection. With 80 hits and 30
  // picked, it says 80 and this notice says 30.
  if (shown.size() < hits.size()) {
    auto* notice = UI::para(
        QString("%1 premiers affichés : précise ta recherche pour voir le reste.").arg(shown.size()), 14, UI::DIM);
    notice->setObjectName("Premiers");
    _add_result(notice);
  }
  for (const Data::Hit& hit : shown) _add_result(_result_tile(hit));
  _results->show();
}

// Reads _words and the field's current text, so it has to be called from within the search that
// produced the hit.
QWidget* LibraryScreen::_result_tile(const Data::Hit& hit) {
  const QJsonObject chapter = Data::chapter(hit.chapter_id);
  const QColor color = UI::color_of(Data::chapter_color(hit.chapter_id));
  const QString id = hit.chapter_id;
  // Two kinds of hit carry a section of their own; the others get -1, and a question has its
  // section looked up on press.
  const int section = hit.kind == Data::HitKind::Fiche || hit.kind == Data::HitKind::Sigle ? hit.section : -1;
  const QJsonObject question = hit.kind == Data::HitKind::Question ? hit.question : QJsonObject();
  // A question's section is matched when its tile is pressed, not for every
  // tile of every query.
  auto* tile = UI::tile([this, id, section, question] {
    QVariantMap where{{"id", id}};
    const int at = question.isEmpty() ? section : Data::best_section(question);
    if (at >= 0) where["section"] = at;
    go("fiche", where);
  });
  tile->setObjectName("resultat");
  QVBoxLayout* col = UI::tile_content(tile, 6);
  auto* top = new QHBoxLayout;
  top->setSpacing(8);
  top->addWidget(UI::chip(Data::kind_name(hit.kind), color, 13), 0, Qt::AlignTop);
  top->addWidget(UI::para(Json::to_text(chapter.value("titre")), 14, UI::DIM), 1);
  col->addLayout(top);
  // A slide query's hits show their source: no word of the query to mark there.
  const QStringList words = Data::slide_query(Data::norm(_field->text()).trimmed()).isEmpty() ? _words : QStringList();
  col->addWidget(Library::marked_text(hit.title, words, 17, UI::INK, true));
  auto* text = Library::marked_text(hit.text, words, 14, UI::DIM);
  text->setObjectName("extrait");
  col->addWidget(text);
  UI::pass_mouse(tile);
  // Appending in building order makes the first entry the top result, the one Enter opens.
  // Suggestion tiles are not added, so Enter never presses them.
  _result_tiles.append(tile);
  return tile;
}

QWidget* LibraryScreen::_suggestion_tile(const QString& near) {
  auto* tile = UI::tile([this, near] {
    // setText() starts the delayed search, which the direct call below replaces.
    _field->setText(near);
    run_search();
    _field->setFocus();
  });
  tile->setObjectName("Suggestion");
  tile->setMinimumHeight(48);
  QVBoxLayout* col = UI::tile_content(tile, 4);
  col->addWidget(UI::para(QString("Tu voulais dire « %1 » ?").arg(near), 17, UI::INK, true));
  UI::pass_mouse(tile);
  return tile;
}

// Runs a waiting search first so that the ring lands on up-to-date tiles, then places the ring on
// the next frame. It prefers a button in the visible results, then one in the chapter grid, then
// the first candidate of the screen.
void LibraryScreen::_leave_field() {
  _run_pending();
  // Without focus in the field, handle_key() can later send typed characters back to it.
  _field->clearFocus();
  QPointer<LibraryScreen> self = this;
  FrameClock::instance().next_frame(this, "library_ring", [self] {
    if (!self) return;
    const QList<QAbstractButton*> all = self->ring_candidates();
    for (QWidget* area : {self->_results, static_cast<QWidget*>(self->_grid)})
      if (area->isVisible())
        for (QAbstractButton* b : all)
          if (area->isAncestorOf(b)) return self->ring_to(b);
    if (!all.isEmpty()) self->ring_to(all.first());
  });
}

bool LibraryScreen::handle_key(QKeyEvent* event) {
  // Typing while the ring is on a tile goes back to the field (Enter and
  // Space still press the tile under the ring).
  if (!_field || _field->hasFocus() || modal_open() || ring_owns_key(event) || !types_text(event)) return false;
  _field->setFocus();
  // This key press was not delivered to the field, so its effect is applied by hand or the first
  // character would be lost. The edit emits textChanged and so schedules a search.
  if (event->key() == Qt::Key_Backspace)
    _field->backspace();
  else
    _field->insert(event->text());
  return true;
}

bool LibraryScreen::eventFilter(QObject* watched, QEvent* event) {
  if (watched == _field && event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    switch (key->key()) {
      case Qt::Key_Return:
      case Qt::Key_Enter: {
        // Enter pressed within the delay would otherwise open a hit of the previous text.
        _run_pending();
        const QList<QAbstractButton*> tiles = result_tiles();
        if (!tiles.isEmpty()) tiles.first()->click();
        // The key is consumed even when there is no result to open.
        return true;
      }
      case Qt::Key_Down:
      case Qt::Key_Up:
      case Qt::Key_Tab:
      case Qt::Key_Backtab:
        _leave_field();
        // Consuming the key keeps Tab from also moving the focus through Qt's own chain.
        return true;
      default:
        break;
    }
  }
  return ScreenBase::eventFilter(watched, event);
}
