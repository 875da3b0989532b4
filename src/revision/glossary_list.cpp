/*
 * Builds the abbreviation section as a heading above a flow of tiles, each one filled from a
 * glossary entry. The section a tile opens is looked up while the list is built, so a tap just
 * hands the stored chapter id and index to the caller's callback.
 */
#include "revision/glossary_list.h"

#include <QJsonArray>
#include <QVBoxLayout>

#include "content/data.h"
#include "core/json.h"
#include "kit/flow_layout.h"
#include "kit/ui_factory.h"

namespace Library {

namespace {
// Compares the titles exactly, case and accents included, and returns the first match. An empty
// title never matches, even a fiche section that has none, and gives -1 like an unknown one.
int section_titled(const QString& chapter_id, const QString& title) {
  const QJsonArray fiche = Data::chapter(chapter_id).value("fiche").toArray();
  for (int i = 0; i < fiche.size(); ++i)
    if (!title.isEmpty() && Json::to_text(fiche[i].toObject().value("titre")) == title) return i;
  return -1;
}
}  // namespace

QWidget* glossary_list(const std::function<void(const QString&, int)>& open) {
  const QVector<QJsonObject>& entries = Data::glossary();
  if (entries.isEmpty()) return nullptr;
  auto* box = new QWidget;
  box->setObjectName("Sigles");
  auto* col = new QVBoxLayout(box);
  col->setContentsMargins(0, 8, 0, 0);
  col->setSpacing(8);
  auto* title = UI::para("Sigles du cours", 20, UI::INK, true);
  title->setObjectName("SiglesTitre");
  col->addWidget(title);
  auto* row_box = new QWidget;
  auto* flow = UI::flow(8, 8);
  row_box->setLayout(flow);
  for (const QJsonObject& entry : entries) {
    const QString sigle = Json::to_text(entry.value("sigle"));
    const QString chapter_id = Json::to_text(entry.value("chap"));
    const int section = section_titled(chapter_id, Json::to_text(entry.value("rubrique")));
    const QColor color = UI::color_of(Data::chapter_color(chapter_id));
    // The lambda keeps its own copies of the callback, id and index, because it runs long after
    // this function and its reference parameter are gone.
    auto* tile = UI::tile([open, chapter_id, section] { open(chapter_id, section); }, color, {}, 14);
    tile->setObjectName("sigle_" + sigle);
    tile->setMinimumHeight(44);
    tile->setMaximumWidth(420);
    auto* line = new QVBoxLayout(tile);
    line->setContentsMargins(12, 8, 12, 8);
    line->addWidget(UI::para(sigle + " · " + Json::to_text(entry.value("sens")), 15, UI::text_on(color), true));
    UI::pass_mouse(tile);
    flow->addWidget(tile);
  }
  col->addWidget(row_box);
  return box;
}

}  // namespace Library
