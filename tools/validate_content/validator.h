#pragma once
// The content check: reads the content folder (chapitres/, cas.json,
// passations.json) as the program would and reports every error (content the
// program cannot use as intended) and every warning (content that works badly).
#include <QString>

#include "report.h"

namespace Validate {

// `length_table`, when given, receives one line per file on how often the
// right answers are the long ones, then one per file on their length ranks.
Report validate(const QString& content_dir, QString* length_table = nullptr);

}  // namespace Validate
