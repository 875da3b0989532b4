/*
 * Keeps a single _choice in step with rows of keys: a key's press edits _choice, then _refresh
 * derives every color, the start key's text and the number of available questions from it. setup
 * must run before build, as it loads the course and the stored choice that the keys show. Layout
 * is separate: _reflow rearranges the same widgets for the current width, at the end of build and
 * on each resize. The start key turns _choice into question ids, stores the choice and hands the
 * ids to the quiz screen.
 */
#include "custom.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QJsonObject>
#include <QVBoxLayout>
#include <algorithm>

#include "content/data.h"
#include "core/json.h"
#include "kit/ui_factory.h"
#include "progress/save.h"
#include "quiz/modes.h"

namespace {
const QColor TINT(0x5b, 0x6e, 0xe1);
constexpr int KEY_H = 46;
constexpr int GRID_SEP = 10;
constexpr int KEY_SEP = 10;  // between the keys of a row
constexpr int ROW_SEP = 12;  // between a heading and its keys
constexpr int CHAPTER_KEY_MAX_W = 300;

QString chapter_text(const QJsonObject& chapter) {
  // The title goes in last, so a "%1" inside it would not be taken for a placeholder.
  return QString("%1. %2").arg(Json::to_whole(chapter.value("num"))).arg(Json::to_text(chapter.value("titre")));
}

QString start_text(int n) { return QString("C'est parti ! (%1 question%2)").arg(n).arg(n > 1 ? "s" : ""); }
}  // namespace

void CustomScreen::setup(QVariantMap&) {
  keyboard_nav = true;
  tint = TINT;
  music_name = "menu";
  _rng = Rng::from_random_source();
  // _course has to be filled before the next line, which passes it along when reading the stored
  // choice.
  for (const QJsonObject& chapter : Data::chapters()) _course.append(Json::to_text(chapter.value("id")));
  _choice = Save::custom_choice_from(Save::setting(Save::CUSTOM_SETTING), _course);
}

void CustomScreen::build() {
  build_frame("Quiz sur mesure", "Choisis les étapes, le niveau et le nombre de questions.", true, "target");
  QVBoxLayout* column = scroll_area();
  column->addWidget(_chapters_part());
  column->addWidget(_level_part());
  column->addWidget(_count_part());
  column->addStretch();

  _start = new WrapButton(QString(), 20, tint, 320, 56);
  _start->setObjectName("Demarrer");
  connect(_start, &QAbstractButton::clicked, this, [this] { _start_quiz(); });
  auto* bottom = UI::hbox(0);
  bottom->setContentsMargins(0, 0, 18, 0);  // in line with the scroll area's content
  bottom->addStretch();
  bottom->addWidget(_start);
  // Added to content, not to the scrolled column, so the start key stays in view while the choices
  // scroll.
  content->addLayout(bottom);
  // Texts before layout: the toggle is created with an empty text, and _reflow measures its width
  // to decide where it goes.
  _refresh();
  _reflow();
}

QWidget* CustomScreen::_chapters_part() {
  auto* part = new QWidget;
  part->setObjectName("Etapes");
  auto* col = new QVBoxLayout(part);
  col->setContentsMargins(0, 0, 0, 0);
  col->setSpacing(12);
  auto* head = UI::hbox(12);
  head->addWidget(UI::label("Étapes", 20, UI::INK, true));
  head->addStretch();
  // These two bypass _choice_key, so _select_all calls _refresh itself.
  auto* all = UI::ghost_button(
      "Toutes", [this] { _select_all(true); }, 16, 120);
  all->setObjectName("Toutes");
  auto* none = UI::ghost_button(
      "Aucune", [this] { _select_all(false); }, 16, 120);
  none->setObjectName("Aucune");
  head->addWidget(all);
  head->addWidget(none);
  col->addLayout(head);

  _grid = new QGridLayout;
  _grid->setSpacing(GRID_SEP);
  for (const QJsonObject& chapter : Data::chapters()) {
    const QString id = Json::to_text(chapter.value("id"));
    // The keys are only created and listed here; _reflow puts them in the grid once it knows the
    // number of columns. The id is captured by value because it ends with this round of the loop.
    _chapter_keys.append(
        {id, _choice_key(chapter_text(chapter), "etape_" + id, 15, 0, [this, id] { _toggle_chapter(id); })});
  }
  col->addLayout(_grid);
  return part;
}

QWidget* CustomScreen::_level_part() {
  auto* part = new QWidget;
  part->setObjectName("Niveau");
  auto* flow = UI::flow(KEY_SEP, KEY_SEP);
  // Keys are appended from level 0 upwards, and _refresh relies on a key's position in _level_keys
  // being its level.
  for (int level = 0; level <= Save::CUSTOM_LAST_LEVEL; ++level) {
    auto* key = _choice_key(QString::fromUtf8(Save::CUSTOM_LEVEL_NAMES[level]), QString("niveau_%1").arg(level), 16, 0,
                            [this, level] { _choice.level = level; });
    _level_keys.append(key);
    flow->addWidget(key);
  }
  auto* keys = new QWidget;
  keys->setLayout(flow);
  part->setLayout(_heading_row("Niveau", keys));
  return part;
}

QWidget* CustomScreen::_count_part() {
  auto* part = new QWidget;
  part->setObjectName("Questions");
  // Three short keys always fit one row.
  auto* counts = new QWidget;
  auto* count_row = new QHBoxLayout(counts);
  count_row->setContentsMargins(0, 0, 0, 0);
  count_row->setSpacing(KEY_SEP);
  // _count_keys follows the order of CUSTOM_COUNTS, since _refresh compares the two by index.
  for (int n : Save::CUSTOM_COUNTS) {
    auto* key = _choice_key(QString::number(n), QString("nombre_%1").arg(n), 16, 80, [this, n] { _choice.count = n; });
    _count_keys.append(key);
    count_row->addWidget(key);
  }
  count_row->addStretch();
  _weak = _choice_key(QString(), "Faibles", 16, 0, [this] { _choice.weak_first = !_choice.weak_first; });
  // The numbers, then the toggle at the right end (below them when the line is too short).
  auto* keys = new QWidget;
  _count_line = new QBoxLayout(QBoxLayout::LeftToRight, keys);
  _count_line->setContentsMargins(0, 0, 0, 0);
  _count_line->setSpacing(ROW_SEP);
  _count_line->addWidget(counts);
  _count_line->addWidget(_weak);
  part->setLayout(_heading_row("Questions", keys));
  return part;
}

WrapButton* CustomScreen::_choice_key(const QString& text, const QString& name, double size, int min_w,
                                      std::function<void()> change) {
  auto* key = new WrapButton(text, size, UI::WHITE, min_w, KEY_H);
  key->setObjectName(name);
  // The change runs first, so _refresh reads the new choice. Since _refresh recolours whole
  // groups, selecting one level or count also clears the previous one.
  connect(key, &QAbstractButton::clicked, this, [this, change] {
    change();
    _refresh();
  });
  return key;
}

// Records the label and the row so that _reflow can align the headings and turn the rows. The
// caller must install the returned layout on a widget, which then owns it.
QBoxLayout* CustomScreen::_heading_row(const QString& heading, QWidget* keys) {
  auto* row = new QBoxLayout(QBoxLayout::LeftToRight);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(ROW_SEP);
  auto* label = UI::label(heading, 20, UI::INK, true);
  _headings.append(label);
  row->addWidget(label, 0, Qt::AlignLeft | Qt::AlignVCenter);
  row->addWidget(keys, 1);
  _rows.append(row);
  return row;
}

void CustomScreen::_toggle_chapter(const QString& id) {
  QStringList chosen;
  for (const QString& c : _course)
    if ((c == id) != _choice.chapters.contains(c)) chosen.append(c);
  _choice.chapters = chosen;
}

void CustomScreen::_select_all(bool on) {
  _choice.chapters = on ? _course : QStringList();
  _refresh();
}

void CustomScreen::_refresh() {
  for (const auto& [id, key] : _chapter_keys)
    if (key) key->set_color(_choice.chapters.contains(id) ? UI::color_of(Data::chapter_color(id)) : UI::WHITE);
  for (int i = 0; i < _level_keys.size(); ++i)
    if (_level_keys[i]) _level_keys[i]->set_color(i == _choice.level ? tint : UI::WHITE);
  for (int i = 0; i < _count_keys.size(); ++i)
    if (_count_keys[i]) _count_keys[i]->set_color(Save::CUSTOM_COUNTS[i] == _choice.count ? tint : UI::WHITE);
  if (_weak) {
    _weak->set_text(QString("Les moins maîtrisées d'abord : %1").arg(_choice.weak_first ? "oui" : "non"));
    _weak->set_color(_choice.weak_first ? UI::GOOD : UI::WHITE);
  }
  // The whole pool, before the number is applied: with 3 questions available and a larger number
  // chosen, the start key announces 3.
  _available = int(Save::custom_pool(_choice.chapters, _choice.level).size());
  if (!_start) return;
  if (_available > 0)
    _start->set_text(start_text(std::min(_available, _choice.count)));
  else if (_choice.chapters.isEmpty())
    _start->set_text("Aucune question : choisis une étape");
  else
    _start->set_text("Aucune question à ce niveau : choisis un autre niveau");
  _start->setEnabled(_available > 0);
}

void CustomScreen::resizeEvent(QResizeEvent* event) {
  ScreenBase::resizeEvent(event);
  _reflow();
}

void CustomScreen::_reflow() {
  // A resize can arrive before build has made the grid.
  if (!_grid) return;
  const bool stacked = width() < STACK_BELOW_W;
  for (QBoxLayout* row : _rows) row->setDirection(stacked ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
  // Side by side, the keys of every row start at the same place.
  int heading_w = 0;
  for (QWidget* h : _headings) heading_w = std::max(heading_w, h->sizeHint().width());
  for (QWidget* h : _headings) h->setMinimumWidth(stacked ? 0 : heading_w);
  // The content column less the frame's and the scroll area's margins.
  const int room = width() - 2 * FRAME_SIDE - 24;
  // The toggle stays at the end of the numbers' line while both fit on it.
  if (_count_line && _weak) {
    int line_w = _weak->sizeHint().width() + ROW_SEP;
    for (QWidget* key : _count_keys) line_w += key->sizeHint().width() + KEY_SEP;
    // Beside its heading, the line loses the heading's column and the gap after it; stacked, it
    // has the full room.
    const int keys_room = stacked ? room : room - heading_w - ROW_SEP;
    const bool one_line = line_w <= keys_room;
    _count_line->setDirection(one_line ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    // On one line the stretch goes to the numbers and pushes the toggle to the right end; one
    // above the other they need none.
    _count_line->setStretch(0, one_line ? 1 : 0);
  }
  // As many columns as keys whose title fits one line, up to four; past
  // CHAPTER_KEY_MAX_W a title wraps rather than leave a single column.
  int cell = 0;
  for (const auto& entry : _chapter_keys) cell = std::max(cell, entry.second->sizeHint().width());
  cell = std::min(cell, CHAPTER_KEY_MAX_W);
  // n columns need n * cell + (n - 1) * GRID_SEP, hence GRID_SEP added on both sides of the
  // division: a room of 1000 with cells of 240 gives 1010 / 250 = 4. The clamp keeps one column on
  // the narrowest window.
  const int columns = std::clamp((room + GRID_SEP) / (cell + GRID_SEP), 1, CHAPTER_COLUMNS);
  // Most resizes keep the number of columns and stop here. _columns starts at 0 and columns is at
  // least 1, so the first call always goes on and places the keys.
  if (columns == _columns) return;
  _columns = columns;
  for (const auto& entry : _chapter_keys) _grid->removeWidget(entry.second);
  // Covers every possible column, so one no longer used gives up its stretch instead of leaving an
  // empty strip.
  for (int c = 0; c < CHAPTER_COLUMNS; ++c) _grid->setColumnStretch(c, c < columns ? 1 : 0);
  for (int i = 0; i < _chapter_keys.size(); ++i) _grid->addWidget(_chapter_keys[i].second, i / columns, i % columns);
}

void CustomScreen::_start_quiz() {
  const QStringList ids = Save::custom_pick(_choice.chapters, _choice.level, _choice.count, _choice.weak_first, _rng);
  if (ids.isEmpty()) return;
  // Stored only when a quiz really starts; choices changed and then abandoned are not remembered.
  Save::store_custom_choice(_choice);
  QVariantList list;
  for (const QString& id : ids) list.append(id);
  go("quiz", {{"mode", quiz_mode(QuizMode::Ids).key}, {"ids", list}, {"titre", "Quiz sur mesure"}});
}
