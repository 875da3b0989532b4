#pragma once
// The content check: reads the content folder (chapitres/, cas.json,
// passations.json) as the program would and reports every error (content the
// program cannot use as intended) and every warning (content that works badly).
#include <QString>

#include "report.h"

namespace Validate {

Report validate(const QString& content_dir);

}  // namespace Validate
