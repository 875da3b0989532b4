#include "save.h"

// Store state; the loading and saving algorithms follow.
namespace {
QString g_path;
}

namespace Save {
void set_path(const QString& path) { g_path = path; }
QString path() { return g_path; }
}  // namespace Save
