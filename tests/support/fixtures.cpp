/*
 * Builds the damaged inputs in memory, byte for byte the same on every call.
 */
#include "fixtures.h"

namespace Fixtures {
QList<Damaged> damaged_json() {
  QByteArray binary;
  // 37 is odd, so the 512 bytes hold each value twice, zero included: 11, 48, 85…
  for (int i = 0; i < 512; ++i) binary.append(char((i * 37 + 11) & 0xff));
  return {
      {"vide", ""},
      {"blanc", " \n\t  \r\n"},
      {"tronque", "{\"version\": 1, \"xp\": 12, \"chap\": {\"a\": {\"etoiles\": [tr"},
      {"tableau", "[1, 2, 3]"},
      {"texte", "\"bonjour\""},
      {"nombre", "42"},
      {"null", "null"},
      {"binaire", binary},
      {"utf8_invalide", "{\"xp\": \"\xff\xfe\xfd\"}"},
      {"bom_seul", "\xef\xbb\xbf"},
  };
}
}  // namespace Fixtures
