#pragma once
// Course-sheet blocks: one section ("rubrique") of a chapter's sheet turned
// into a styled block with its kind label, title, body laid out by kind
// (paragraph, bulleted list, table, official instruction, inclusion diagram)
// and a footer naming where the section comes from. The builder keeps no
// state; it also owns the origin rules and the memo-mode test for table cells.
#include <QColor>
#include <QJsonObject>
#include <QString>
#include <QStringList>

class QLayout;
class QVBoxLayout;
class QWidget;

namespace FicheBlock {

inline constexpr QColor ORAL_COLOR{0x8e, 0x6c, 0xf0};
inline constexpr QColor COMPLEMENT_COLOR{0x2f, 0xb3, 0x6d};

// What a kind looks like; a kind outside the table looks like "texte".
struct KindLook {
  QString label;  // the label chip, empty for none
  QColor background;
  QColor accent;  // stripe, label chip, bullets and table header
};
KindLook kind_look(const QString& kind, const QColor& chapter_color);
// The kinds the sheets use ("texte", "liste", ... "arbre").
const QStringList& KINDS();

// A new block for the section; the caller owns it. Its layout is its content
// column (see content_column), so a caller can append a row at its end.
QWidget* build(const QJsonObject& section, const QColor& chapter_color, bool memo = false);
QVBoxLayout* content_column(QWidget* block);

// A row that packs its widgets to the right and wraps onto more rows when
// narrow (the footer's chips, the reader's action row).
QLayout* right_flow(int h_spacing = 8, int v_spacing = 6);

// Origin names of a source text ("Support", "Oral", "Complément"), in order
// of first appearance, each once.
QStringList origins(const QString& source);
// The color of an origin; a name outside the three takes the chapter color.
QColor origin_color(const QString& origin, const QColor& chapter_color);
// Whether memo mode hides a table cell holding this text (an age or a school level).
bool is_memo_text(const QString& text);

}  // namespace FicheBlock
