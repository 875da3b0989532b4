/*
 * Shows a heading above a scrolling list that grows by one note per add_note() call. The list's
 * layout ends with a stretch, which keeps the notes packed at the top, and add_note() relies on it
 * to find where to insert. A placeholder text fills the list until the first note comes.
 */
#include "note_column.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include "kit/fx.h"
#include "kit/icons.h"
#include "kit/ui_factory.h"

NoteColumn::NoteColumn(const QString& heading, const QColor& color, QWidget* parent) : QWidget(parent), _color(color) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(8);
  auto* title = UI::para(heading, 20, UI::INK, true);  // wraps in a narrow column
  title->setObjectName("notes_heading");
  column->addWidget(title);

  auto* inner = new QWidget;
  inner->setObjectName("notes_inner");
  _list = new QVBoxLayout(inner);
  _list->setContentsMargins(2, 2, 12, 12);
  _list->setSpacing(8);
  _empty = UI::para("Les notes s'ajoutent ici à chaque réponse.", 15, UI::DIM);
  _empty->setObjectName("notes_empty");
  _list->addWidget(_empty);
  _list->addStretch();
  _scroll = UI::transparent_scroll(inner, "notes_scroll");
  column->addWidget(_scroll, 1);
}

void NoteColumn::add_note(bool ok, const QString& title, const QString& summary) {
  if (_empty) {
    // Hidden at once because deleteLater() waits for the event loop; clearing the pointer keeps
    // later calls from touching it.
    _empty->hide();
    _empty->deleteLater();
    _empty = nullptr;
  }
  auto* note = UI::panel(UI::CARD, 14);
  note->set_style(UI::flat(UI::CARD, 14, 0, UI::LINE, 4));
  note->setObjectName("note");
  note->setProperty("ok", ok);
  auto* row = new QHBoxLayout(note);
  row->setContentsMargins(12, 10, 12, 10);
  row->setSpacing(10);
  row->addWidget(UI::icon(ok ? "check" : "cross", ok ? UI::GOOD : UI::BAD, 24), 0, Qt::AlignTop);
  auto* texts = UI::vbox(2);
  auto* head = UI::para(title.isEmpty() ? QStringLiteral("Étape") : title, 16, UI::INK, true);
  head->setObjectName("note_title");
  texts->addWidget(head);
  if (!summary.isEmpty()) {
    auto* line = UI::para(summary, 14, UI::DIM);
    line->setObjectName("note_summary");
    texts->addWidget(line);
  }
  row->addLayout(texts, 1);
  // The last item is the stretch, so count() - 1 puts the note just before it. For the first note
  // the list still holds the hidden placeholder and the stretch: count is 2 and the note goes in
  // at 1.
  _list->insertWidget(_list->count() - 1, note);
  ++_count;
  Fx::appear(note);
  QScrollArea* scroll = _scroll;
  Fx::next_frame(
      this,
      [scroll] {
        // The inner layout must take in the new note first; otherwise the scroll bar's maximum is
        // still the old one and the view stops short of the note.
        if (scroll->widget() && scroll->widget()->layout()) scroll->widget()->layout()->activate();
        scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
      },
      "notes_bottom");
}
