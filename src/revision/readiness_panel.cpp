/*
 * Lays out one row for each record of Save::readiness_all(), in the order given: name, bar and
 * percentage on one line, advice beneath. The values are read once, so later progress shows only
 * in a newly made panel.
 */
#include "readiness_panel.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "content/data.h"
#include "kit/ui_factory.h"
#include "progress/readiness.h"

namespace ReadinessPanel {

QWidget* make(const QColor& accent) {
  auto* panel = UI::panel(UI::CARD, 20, accent);
  panel->setObjectName("Preparation");
  auto* col = new QVBoxLayout(panel);
  col->setContentsMargins(0, 0, 0, 0);
  col->setSpacing(10);
  col->addWidget(UI::para("Prêt pour l'examen ?", 20, UI::INK, true));
  col->addWidget(UI::para("Selon tes cartes bien ancrées, tes étoiles de quiz et tes réponses.", 13, UI::DIM));
  for (const Save::Readiness& r : Save::readiness_all()) {
    auto* row = new QWidget;
    row->setObjectName("preparation_" + r.id);
    const QString percent = Save::readiness_percent(r);
    // The three texts go into a single arg() call, which replaces them in one pass: a percent sign
    // inside one of them is not taken for a placeholder.
    row->setAccessibleName(QStringLiteral("%1. %2 : prêt à %3. %4").arg(r.num).arg(r.titre, percent, r.advice));
    auto* lines = new QVBoxLayout(row);
    lines->setContentsMargins(0, 0, 0, 0);
    lines->setSpacing(2);
    auto* head = new QHBoxLayout;
    head->setSpacing(10);
    auto* name = UI::para(QStringLiteral("%1. %2").arg(r.num).arg(r.titre), 15);
    name->setMinimumWidth(120);
    head->addWidget(name, 2);
    head->addWidget(UI::progress_bar(r.value, UI::color_of(Data::chapter_color(r.id)), 12), 3, Qt::AlignVCenter);
    auto* figure = UI::label(percent, 15, UI::DIM, true, Qt::AlignRight);
    figure->setObjectName("preparation_pourcent");
    // The name and the bar share the width 2 to 3; this minimum keeps the figure whole when they
    // press on it.
    figure->setMinimumWidth(figure->sizeHint().width() + 4);
    head->addWidget(figure);
    lines->addLayout(head);
    auto* advice = UI::para(r.advice, 13, UI::DIM);
    advice->setObjectName("preparation_conseil");
    lines->addWidget(advice);
    col->addWidget(row);
  }
  return panel;
}

}  // namespace ReadinessPanel
