#pragma once
// The French forms the program writes around a word or a number it does not
// know in advance: the plural that follows a count ("1 badge", "2 badges":
// French keeps the singular below two) and the elision of "de" before a
// vowel or a mute h ("d'unités", "de dizaines").
#include <QString>

namespace French {

// `singular` when |n| < 2, else `plural`.
QString noun(qint64 n, const QString& singular, const QString& plural);
// "%1 " and the noun: "1 jeton", "13 jetons", "0 badge".
QString count(qint64 n, const QString& singular, const QString& plural);
// Whether "de", "le", "que"… lose their vowel before this word.
bool elides_before(const QString& word);
// "de " or "d'" followed by the word.
QString de(const QString& word);

}  // namespace French
