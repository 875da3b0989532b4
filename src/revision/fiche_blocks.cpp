/*
 * Turns one section of a chapter's JSON into a framed block: a header, a body chosen by the
 * section's type, and a footer naming its sources. build falls back to plain text for an unknown
 * type and takes its colours and label from kind_look. In memo mode table_body asks is_memo_text
 * which cells to cover, and memo_cell uncovers them one at a time. The footer and the caller's
 * action row share RightFlow, a layout that packs its items to the right and wraps.
 */
#include "fiche_blocks.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QLayout>
#include <QRegularExpression>
#include <QVBoxLayout>
#include <algorithm>

#include "core/json.h"
#include "inclusion_tree.h"
#include "kit/audio.h"
#include "kit/ui.h"
#include "kit/ui_factory.h"

namespace FicheBlock {

namespace {
constexpr QColor ROW_TINT{0xfa, 0xf7, 0xf1};

// The footer's rows: items packed to the right, wrapping onto more rows; an
// item wider than the row is narrowed to it (and grows in height when it can).
class RightFlow : public QLayout {
 public:
  explicit RightFlow(int h = 8, int v = 6) : _h(h), _v(v) { setContentsMargins(0, 0, 0, 0); }
  // A QLayout subclass must delete its own items; takeAt returns nullptr when none is left, which
  // ends the loop.
  ~RightFlow() override {
    while (QLayoutItem* item = takeAt(0)) delete item;
  }
  void addItem(QLayoutItem* item) override { _items.append(item); }
  int count() const override { return int(_items.size()); }
  QLayoutItem* itemAt(int i) const override { return _items.value(i); }
  QLayoutItem* takeAt(int i) override { return i >= 0 && i < _items.size() ? _items.takeAt(i) : nullptr; }
  Qt::Orientations expandingDirections() const override { return {}; }
  bool hasHeightForWidth() const override { return true; }
  // Runs the same placement as setGeometry without moving anything, so the height promised and the
  // height used agree.
  int heightForWidth(int w) const override { return _arrange(QRect(0, 0, w, 0), false); }
  QSize sizeHint() const override {
    int w = 0, h = 0;
    for (QLayoutItem* item : _items) {
      w += item->sizeHint().width() + (w ? _h : 0);
      h = std::max(h, item->sizeHint().height());
    }
    return {w, h};
  }
  // Claims just 40 px of width, so that a narrow window makes the items wrap instead of pushing
  // the block wider.
  QSize minimumSize() const override {
    int h = 0;
    for (QLayoutItem* item : _items) h = std::max(h, item->minimumSize().height());
    return {40, h};
  }
  void setGeometry(const QRect& r) override {
    QLayout::setGeometry(r);
    _arrange(r, true);
  }

 private:
  struct Placed {
    QLayoutItem* item;
    QSize size;
  };
  // Fills rows in order, then sets each row against the right edge. With width 300, gap 8 and
  // items of 120, 100 and 90, the first two use 228 and the third would make 326, so it starts a
  // second row; the rows then begin 72 and 210 px from the left edge. Returns the total height,
  // and moves items only when apply is true.
  int _arrange(const QRect& r, bool apply) const {
    const int width = std::max(1, r.width());
    QList<QList<Placed>> rows(1);
    int used = 0;
    for (QLayoutItem* item : _items) {
      // Hidden widgets make their items empty; skipping them leaves no gap.
      if (item->isEmpty()) continue;
      QSize s = item->sizeHint();
      if (s.width() > width) s = QSize(width, item->hasHeightForWidth() ? item->heightForWidth(width) : s.height());
      if (!rows.last().isEmpty() && used + _h + s.width() > width) {
        rows.append(QList<Placed>());
        used = 0;
      }
      used += (rows.last().isEmpty() ? 0 : _h) + s.width();
      rows.last().append({item, s});
    }
    int y = r.y();
    for (const QList<Placed>& row : rows) {
      if (row.isEmpty()) continue;
      int row_w = 0, row_h = 0;
      for (const Placed& p : row) {
        row_w += p.size.width() + (row_w ? _h : 0);
        row_h = std::max(row_h, p.size.height());
      }
      int x = r.x() + width - row_w;
      for (const Placed& p : row) {
        // A lower item is centred in its row: 24 px high in a row of 48, it sits 12 px down.
        if (apply) p.item->setGeometry(QRect(QPoint(x, y + (row_h - p.size.height()) / 2), p.size));
        x += p.size.width() + _h;
      }
      y += row_h + _v;
    }
    // Takes off the gap added after the last row; with no items the result would be negative, so
    // it stops at 0.
    return std::max(0, y - r.y() - _v);
  }
  QList<QLayoutItem*> _items;
  int _h, _v;
};

QString piece_text(const QJsonValue& v) { return Json::to_text(v); }

QWidget* paragraph(const QString& text, const QColor& color, bool bold = false, double size = 17) {
  auto* p = UI::para(text, size, color, bold);
  p->setObjectName("block_text");
  return p;
}

// Accepts an array, with one bullet per item, or a single non-empty string as one bullet. Any
// other value gives an empty list.
QWidget* list_body(const QJsonValue& contenu, const QColor& accent) {
  auto* box = new QWidget;
  box->setObjectName("block_list");
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(6);
  QJsonArray items = contenu.toArray();
  if (contenu.isString() && !contenu.toString().isEmpty()) items = {contenu};
  for (const QJsonValue& item : items) {
    auto* row = UI::hbox(10);
    auto* bullet = UI::label(QStringLiteral("•"), 17, accent, true);
    bullet->setObjectName("bullet");
    row->addWidget(bullet, 0, Qt::AlignTop);
    auto* text = UI::para(piece_text(item), 17, UI::INK);
    text->setObjectName("item");
    row->addWidget(text, 1);
    column->addLayout(row);
  }
  return box;
}

// A cell hidden in memo mode: a "?" that shows its text once pressed.
QWidget* memo_cell(const QString& text, const QColor& accent, double size) {
  auto* button = UI::button(QStringLiteral("?"), {}, UI::lightened(accent, 0.72), size, 72, 36);
  button->setObjectName("memo_cell");
  button->setToolTip(QStringLiteral("Touche pour vérifier"));
  button->setProperty("hidden_text", text);
  UI::ButtonLooks looks = button->looks();
  looks.disabled = looks.normal;  // the revealed text stays as readable as any cell
  looks.text_disabled = UI::INK;
  button->set_looks(looks);
  // Uncovering is one-way: the button is disabled after the press and keeps showing its text until
  // the table is built again.
  QObject::connect(button, &QAbstractButton::clicked, button, [button] {
    button->setText(button->property("hidden_text").toString());
    button->setEnabled(false);
    Audio::sfx("pop");
  });
  return button;
}

// The column list fixes the width of the table: extra cells of a row are dropped, and a short row
// still gets a cell for each missing value. The first column is set in bold and stays readable in
// memo mode.
QWidget* table_body(const QJsonObject& section, const QColor& accent, bool memo) {
  const QJsonArray columns = section.value("colonnes").toArray();
  const QJsonArray rows = section.value("lignes").toArray();
  auto* table = new QWidget;
  table->setObjectName("block_table");
  auto* grid = new QGridLayout(table);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setSpacing(0);
  const int n = columns.size();
  const double size = n > 2 ? 15 : 16;
  const QColor head_bg = UI::with_alpha(accent, 0.9);
  // The header background is translucent, so its text colour is chosen against the accent already
  // blended at 0.9 over white.
  const QColor head_ink = UI::text_on(UI::blended(UI::WHITE, accent, 0.9));
  for (int c = 0; c < n; ++c) {
    auto* cell = new UI::Panel(UI::flat(head_bg, 0));
    cell->setObjectName("head_cell");
    auto* box = new QVBoxLayout(cell);
    box->setContentsMargins(10, 8, 10, 8);
    box->addWidget(UI::para(piece_text(columns[c]), size, head_ink, true));
    grid->addWidget(cell, 0, c);
  }
  for (int r = 0; r < rows.size(); ++r) {
    const QJsonArray row = rows[r].toArray();
    const QColor bg = r % 2 == 0 ? ROW_TINT : UI::WHITE;
    for (int c = 0; c < n; ++c) {
      const QString text = piece_text(row.at(c));
      auto* cell = new UI::Panel(UI::flat(bg, 0));
      cell->setObjectName("cell");
      cell->setProperty("row", r);
      cell->setProperty("column", c);
      auto* box = new QVBoxLayout(cell);
      box->setContentsMargins(10, 6, 10, 6);
      if (memo && c > 0 && is_memo_text(text))
        box->addWidget(memo_cell(text, accent, size), 0, Qt::AlignLeft | Qt::AlignVCenter);
      else
        box->addWidget(UI::para(text, size, UI::INK, c == 0));
      grid->addWidget(cell, r + 1, c);
    }
  }
  for (int c = 0; c < n; ++c) grid->setColumnStretch(c, 1);
  return table;
}

// Shows one chip per recognised origin, then the source text itself, so a source with no known
// word still appears.
QWidget* footer(const QString& source, const QColor& chapter_color) {
  auto* box = new QWidget;
  box->setObjectName("block_footer");
  auto* flow = new RightFlow(8, 6);
  box->setLayout(flow);
  for (const QString& origin : origins(source)) {
    auto* chip = UI::chip(origin, origin_color(origin, chapter_color), 13);
    chip->setObjectName("origin_chip");
    flow->addWidget(chip);
  }
  // The exact source, wrapping when long (some cite a dozen slides).
  auto* chip = new UI::Panel(UI::flat(UI::with_alpha(UI::INK, 0.06), 12));
  chip->setObjectName("source_chip");
  auto* inner = new QVBoxLayout(chip);
  inner->setContentsMargins(10, 3, 10, 3);
  auto* text = UI::para(QStringLiteral("Source : ") + source, 13, UI::with_alpha(UI::INK, 0.6));
  text->setObjectName("source_text");
  inner->addWidget(text);
  chip->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  flow->addWidget(chip);
  return box;
}
}  // namespace

// build turns a type that is not listed here into plain text, so a new kind must be added here as
// well as given its own branch.
const QStringList& KINDS() {
  static const QStringList kinds = {"texte", "liste", "tableau", "consigne", "oral", "attention", "astuce", "arbre"};
  return kinds;
}

// Kinds without a case here, such as a list or a table, get a white background and an empty label,
// which makes build leave out the chip.
KindLook kind_look(const QString& kind, const QColor& chapter_color) {
  if (kind == "consigne") return {QStringLiteral("Consigne officielle"), QColor(0xee, 0xf4, 0xff), chapter_color};
  if (kind == "oral") return {QStringLiteral("La formatrice (oral)"), QColor(0xf3, 0xef, 0xfe), ORAL_COLOR};
  if (kind == "attention") return {QStringLiteral("Prudence"), QColor(0xff, 0xf6, 0xdf), UI::WARN};
  if (kind == "astuce") return {QStringLiteral("À retenir"), QColor(0xeb, 0xf8, 0xef), UI::GOOD};
  return {QString(), UI::WHITE, chapter_color};
}

QWidget* build(const QJsonObject& section, const QColor& chapter_color, bool memo) {
  QString kind = Json::to_text(section.value("type"));
  if (!KINDS().contains(kind)) kind = "texte";
  const KindLook look = kind_look(kind, chapter_color);

  UI::BoxStyle style = UI::flat(look.background, 18, 0, look.accent, 8);
  style.border = QMarginsF(6, 0, 0, 0);
  style.content = QMargins(24, 16, 20, 14);
  auto* block = new UI::Panel(style);
  block->setObjectName("fiche_block");
  block->setProperty("kind", kind);
  auto* column = new QVBoxLayout(block);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(10);

  auto* header = UI::hbox(10);
  if (!look.label.isEmpty()) {
    auto* chip = UI::chip(look.label, look.accent, 13);
    chip->setObjectName("kind_chip");
    header->addWidget(chip, 0, Qt::AlignVCenter);
  }
  auto* title = UI::para(Json::to_text(section.value("titre")), 21, UI::INK, true);
  title->setObjectName("block_title");
  header->addWidget(title, 1);
  column->addLayout(header);

  const QJsonValue contenu = section.value("contenu");
  if (kind == "liste") {
    column->addWidget(list_body(contenu, look.accent));
  } else if (kind == "tableau") {
    column->addWidget(table_body(section, look.accent, memo));
  } else if (kind == "consigne") {
    column->addWidget(paragraph(Json::to_text(contenu), UI::blended(UI::INK, look.accent, 0.25)));
  } else {
    if (kind == "arbre") {
      auto* tree = new InclusionTree(look.accent);
      tree->setObjectName("inclusion_tree");
      column->addWidget(tree);
    }
    // An array or an empty text adds no paragraph, so a tree section can stand without any words
    // under it.
    const QString text = contenu.isArray() ? QString() : Json::to_text(contenu);
    if (!text.isEmpty()) column->addWidget(paragraph(text, UI::INK));
  }
  column->addWidget(footer(Json::to_text(section.value("source")), chapter_color));
  UI::pass_mouse(block);
  return block;
}

QLayout* right_flow(int h_spacing, int v_spacing) { return new RightFlow(h_spacing, v_spacing); }

// Gives the column in which a caller can append below the footer, as FicheScreen does with its
// actions; nullptr for a null block or one without a vertical box layout.
QVBoxLayout* content_column(QWidget* block) { return block ? qobject_cast<QVBoxLayout*>(block->layout()) : nullptr; }

// Commas and plus signs both separate pieces, and each piece gives at most one origin. "Diapo 3, 4
// + oral" gives Support and Oral: the bare "4" matches nothing. Origins keep the order of first
// appearance without repeats, and in a piece with several known words the earliest test wins.
QStringList origins(const QString& source) {
  QStringList found;
  const QStringList pieces = source.toLower().replace(',', '+').split('+');
  for (const QString& piece : pieces) {
    QString origin;
    if (piece.contains("diapo"))
      origin = "Support";
    else if (piece.contains("oral"))
      origin = "Oral";
    else if (piece.contains("cours") || piece.contains(QStringLiteral("complément")) || piece.contains("annexe"))
      origin = QStringLiteral("Complément");
    if (!origin.isEmpty() && !found.contains(origin)) found.append(origin);
  }
  return found;
}

QColor origin_color(const QString& origin, const QColor& chapter_color) {
  if (origin == "Oral") return ORAL_COLOR;
  if (origin == QStringLiteral("Complément")) return COMPLEMENT_COLOR;
  return chapter_color;
}

// Tells whether a whole cell is an age, a school level or a number to hide. "18-24 mois", "fin de
// CE1" and "1 000" match; "vers 18 mois" does not, because the pattern is anchored at both ends.
bool is_memo_text(const QString& text) {
  static const QRegularExpression pattern(
      QRegularExpression::anchoredPattern(QStringLiteral(
          R"((\s*([<>]\s*\d+|\d+\s*-\s*\d+)(\s*mois)?\s*|\s*(moins|plus) de \d+ mois\s*|\s*\d+ à \d+ mois\s*|)"
          R"(\s*fin (de )?(cp|ce1|ce2|cm1|cm2|grande section)\s*|\s*\d[\d ]*\s*|\s*\d+(-\d+)?( mois)?( / \d+ ans)?|)"
          R"(\s*\d+-\d+(/\d+)? ans\s*|\s*\d+ ans et plus\s*))")),
      QRegularExpression::CaseInsensitiveOption);
  if (text.size() > 32) return false;
  // Sheets typed with a no-break space ("1 000", "87 mois") hide like the rest.
  QString plain = text;
  // The pattern spells out ordinary spaces, which a no-break space would not match.
  plain.replace(QChar(0x00a0), ' ').replace(QChar(0x202f), ' ');
  return pattern.match(plain).hasMatch();
}

}  // namespace FicheBlock
