#pragma once
// The readiness of every chapter for the exam, one row each: its number and
// title, a bar, the percentage and the sentence of what would raise it.
// Shown on the plan screen and in the statistics.
#include <QColor>

class QWidget;

namespace ReadinessPanel {
// A white panel with the accent colour; every row is named for a screen reader.
QWidget* make(const QColor& accent);
}  // namespace ReadinessPanel
