/*
 * Holds the fixed vocabularies and tables that content is compared with, and the small parsers
 * that read slide citations, origins, ages and month bands out of French text. The parsers keep no
 * state between calls beyond patterns compiled once, and answer unreadable input with an empty
 * result, false or -1 rather than an error. The tables depend on each other by position: a
 * timeline slot refers to a profile row by its index, and the transcoding labels pair with their
 * bands in order.
 */
#include "rules.h"

#include <QRegularExpression>

#include "content/profile.h"

namespace Rules {

// In chapter order, parallel to the list in fixed_id: entry k of both belongs to chapter k + 1.
const QStringList CHAPTER_FILES = {"01_fondements", "02_architecture", "03_classification", "04_combinatoire",
                                   "05_seriation",  "06_inclusion",    "07_conservation",   "08_nombre",
                                   "09_numeration", "10_transcodages", "11_operations",     "12_clinique"};

// Takes a chapter number counted from 1. Chapters 1, 2 and 12 have an empty entry, and a number
// outside the list also gives an empty text, so a caller testing isEmpty() cannot tell the two
// apart.
QString fixed_id(int n) {
  static const QStringList ids = {
      "",       "",           "classification", "combinatoire", "seriation", "inclusion", "conservation",
      "nombre", "numeration", "transcodages",   "operations",   ""};
  return n >= 1 && n <= ids.size() ? ids.at(n - 1) : QString();
}

const QSet<QString> ICONS = {"star",  "back",      "up",     "down",     "next",   "close",    "cross",   "check",
                             "home",  "gear",      "flame",  "heart",    "clock",  "book",     "cards",   "trophy",
                             "chart", "map",       "play",   "refresh",  "lock",   "sound",    "music",   "bulb",
                             "loupe", "mallette",  "usine",  "escalier", "tulipe", "carotte",  "chapeau", "dizaine",
                             "bulle", "operation", "chemin", "cartes",   "brain",  "calendar", "puzzle",  "crown",
                             "eye",   "finger",    "bolt",   "target",   "medal",  "users",    "palette", "text"};

const QSet<QString> VISUAL_TYPES = {"tas",        "jetons",   "fleurs",   "ronds", "lapins",
                                    "baguettes2", "comptage", "nombre24", "manip"};
const QSet<QString> TOKEN_KINDS = {"rond", "carre", "triangle", "rectangle", "etoile", "lune"};
const QSet<QString> TOKEN_COLORS = {"bleu",   "vert", "rose",     "rouge",  "jaune", "orange",
                                    "violet", "noir", "bordeaux", "marron", "blanc"};
const QSet<QString> MOTIFS = {"points", "rayures"};
const QSet<QString> COUNT_SCENARIOS = {"pd", "pv", "ei", "er", "cni", "ecom", "a", "c", "r", "ad"};
const QSet<QString> NOMBRE24_MODES = {"paquets", "isole", "vingt"};
const QSet<QString> MANIP_SCENARIOS = {"add_ok", "sub_ok", "sub_maxime", "signes", "div_ok", "mul_fig", "mul_ok"};
const QSet<QString> STICK_LAYOUTS = {"colle", "ecart", "decale", "T"};
const QSet<QString> SECTION_KINDS = {"texte", "liste", "tableau", "consigne", "oral", "attention", "astuce", "arbre"};
const QSet<QString> ILLUSTRATED_CHAPTERS = {"classification", "combinatoire", "seriation",  "inclusion",
                                            "conservation",   "nombre",       "numeration", "operations"};

bool is_color(const QString& text) {
  static const QRegularExpression re(QStringLiteral("^#[0-9a-fA-F]{6}$"));
  return re.match(text).hasMatch();
}

// Reads shape, colour and motif from left to right and stops at the first wrong part. `why` is
// written only on failure, and must then point to a string.
bool token_ok(const QString& token, QString* why) {
  // Empty parts are kept, so a motif cannot be given without a colour: « rond::points » has an
  // empty colour, which is refused as unknown, while « rond:bleu:points » passes.
  const QStringList parts = token.split(QLatin1Char(':'));
  if (token.isEmpty() || parts.size() > 3) {
    *why = QStringLiteral("jeton « %1 » : attendu forme[:couleur[:motif]]").arg(token);
    return false;
  }
  if (!TOKEN_KINDS.contains(parts.at(0))) {
    *why = QStringLiteral("jeton « %1 » : forme inconnue « %2 »").arg(token, parts.at(0));
    return false;
  }
  if (parts.size() > 1 && !TOKEN_COLORS.contains(parts.at(1))) {
    *why = QStringLiteral("jeton « %1 » : couleur inconnue « %2 »").arg(token, parts.at(1));
    return false;
  }
  if (parts.size() > 2 && !MOTIFS.contains(parts.at(2))) {
    *why = QStringLiteral("jeton « %1 » : motif inconnu « %2 »").arg(token, parts.at(2));
    return false;
  }
  return true;
}

// Works in two steps: the first pattern isolates the run of numbers after « diapo » or « diapos »,
// the second cuts it into ranges. « Diapos 116 et 118 » gives (116, 116) and (118, 118), whereas «
// Diapos 116 à 118 » gives the single range (116, 118).
QList<QPair<int, int>> cited_slides(const QString& source) {
  static const QRegularExpression cite(QStringLiteral("(?i)diapos?\\s*([\\d\\s,–\\-]+(?:(?:à|et)\\s*\\d+)*)"));
  static const QRegularExpression number(QStringLiteral("(\\d+)(?:\\s*(?:-|–|à)\\s*(\\d+))?"));
  QList<QPair<int, int>> out;
  auto it = cite.globalMatch(source);
  while (it.hasNext()) {
    const QString run = it.next().captured(1);
    auto nit = number.globalMatch(run);
    while (nit.hasNext()) {
      const auto m = nit.next();
      const int a = m.captured(1).toInt();
      // A lone number becomes a range of one slide. The line below sorts the two ends, so a range
      // written backwards, « 45-40 », is still stored as (40, 45), as source_has_slide expects.
      const int b = m.captured(2).isEmpty() ? a : m.captured(2).toInt();
      out << qMakePair(qMin(a, b), qMax(a, b));
    }
  }
  return out;
}

bool source_has_slide(const QString& source, int n) {
  for (const auto& r : cited_slides(source)) {
    if (n >= r.first && n <= r.second) return true;
  }
  return false;
}

// Commas count as plus signs, and each piece yields at most one origin, listed once in order of
// first appearance. « Diapo 40, 42 + oral » gives Support and Oral: the piece « 42 » names no
// origin and is dropped.
QStringList origins(const QString& source) {
  QStringList out;
  const QStringList pieces = source.toLower().replace(QLatin1Char(','), QLatin1Char('+')).split(QLatin1Char('+'));
  for (const QString& piece : pieces) {
    QString o;
    // The order of the tests decides when a piece contains several words: « oral du cours » is
    // Oral, because « cours » is tried later.
    if (piece.contains(QLatin1String("diapo")))
      o = QStringLiteral("Support");
    else if (piece.contains(QLatin1String("oral")))
      o = QStringLiteral("Oral");
    else if (piece.contains(QLatin1String("cours")) || piece.contains(QStringLiteral("complément")) ||
             piece.contains(QLatin1String("annexe")))
      o = QStringLiteral("Complément");
    if (!o.isEmpty() && !out.contains(o)) out << o;
  }
  return out;
}

// The pattern must cover the whole cell, so « 48-60 mois » and « Fin CP » qualify but « réussi à
// 60 mois » does not. Length is limited to 32 characters, blanks included.
bool is_memo_text(const QString& cell) {
  static const QRegularExpression re(QStringLiteral(
      "(?i)^(\\s*([<>]\\s*\\d+|\\d+\\s*-\\s*\\d+)(\\s*mois)?\\s*|\\s*(moins|plus) de \\d+ mois\\s*|\\s*\\d+ à \\d+ "
      "mois\\s*|"
      "\\s*fin (de )?(cp|ce1|ce2|cm1|cm2|grande section)\\s*|\\s*\\d[\\d ]*\\s*|\\s*\\d+(-\\d+)?( mois)?( / \\d+ ans)?|"
      "\\s*\\d+-\\d+(/\\d+)? ans\\s*|\\s*\\d+ ans et plus\\s*)$"));
  return cell.size() <= 32 && re.match(cell).hasMatch();
}

bool looks_like_age(const QString& cell) {
  // An age cell is made only of numbers, signs and the vocabulary of ages and
  // school levels; a sentence that mentions an age is not one.
  static const QRegularExpression vocab(QStringLiteral("(?i)\\b(mois|ans|an|de|à|a|et|plus|moins|fin|dès|des|partir|"
                                                       "vers|environ|avant|après|cp|ce1|ce2|cm1|cm2|gs|ms|"
                                                       "grande|moyenne|section|cycle|iii|ii)\\b"),
                                        QRegularExpression::UseUnicodePropertiesOption);
  static const QRegularExpression school(QStringLiteral("(?i)\\b(cp|ce1|ce2|cm1|cm2|grande section|cycle)\\b"),
                                         QRegularExpression::UseUnicodePropertiesOption);
  static const QRegularExpression digit(QStringLiteral("\\d"));
  const QString t = cell.trimmed();
  if (t.isEmpty() || t.size() > 40) return false;
  // Vocabulary alone is not enough: « plus de » holds no digit and no school level, so it is
  // refused, while « Grande section » passes without a digit.
  if (!digit.match(t).hasMatch() && !school.match(t).hasMatch()) return false;
  // Removes the known words and then looks for leftover letters. « à partir de 5 ans » leaves only
  // the 5 and passes; « 5 ans : réussite » leaves a word and fails. The Unicode option makes
  // accented letters word characters, without which the boundaries around a lone « à » would not
  // match.
  QString rest = t;
  rest.remove(vocab);
  for (const QChar ch : rest) {
    if (ch.isLetter()) return false;
  }
  return true;
}

// Gives the month at which a band begins: « < 60 » is 0, « 60-72 » is 60, « > 84 » and « 84 et
// plus » are 84, a bare « 72 » is 72. Anything else is -1, including « Fin CP » and « 60-72 mois
// », since no pattern allows the unit.
int band_start(const QString& band) {
  static const QRegularExpression less(QStringLiteral("^\\s*<\\s*(\\d+)\\s*$"));
  static const QRegularExpression range(QStringLiteral("^\\s*(\\d+)\\s*-\\s*(\\d+)\\s*$"));
  static const QRegularExpression more(QStringLiteral("^\\s*(?:>\\s*(\\d+)|(\\d+)\\s+et plus)\\s*$"));
  static const QRegularExpression plain(QStringLiteral("^\\s*(\\d+)\\s*$"));
  if (less.match(band).hasMatch()) return 0;
  if (const auto m = range.match(band); m.hasMatch()) return m.captured(1).toInt();
  // Only one of the two alternatives can match and the other capture is empty, so joining them
  // gives the number that was found.
  if (const auto m = more.match(band); m.hasMatch()) return (m.captured(1) + m.captured(2)).toInt();
  if (const auto m = plain.match(band); m.hasMatch()) return m.captured(1).toInt();
  return -1;
}

// Copied once, on the first call, in the order of the content's table. That order matters: the row
// numbers in frise_slots() are positions in this list.
const QList<ProfileRow>& profile_rows() {
  // The content's profile table, under the names the checks use.
  static const QList<ProfileRow> rows = [] {
    QList<ProfileRow> out;
    for (const Data::ProfileRow& r : Data::PROFILE_ROWS()) out.append({r.nom, r.chap, r.niv});
    return out;
  }();
  return rows;
}

// Each entry gives a chapter, the workshop's position in it counted from 0, the labels, the
// expected type and the profile row. Moving a workshop in the content or reordering the profile
// table requires changing the matching number here; -1 selects the transcoding tables below.
const QList<FriseSlot>& frise_slots() {
  static const QList<FriseSlot> table = {
      {"classification", 0, "Classification · cartes", "Diapo 40", "frise", 0},
      {"classification", 1, "Classification · jetons", "Diapo 45", "frise", 1},
      {"combinatoire", 1, "Combinatoire · usine de jetons", "Diapo 53", "frise", 2},
      {"combinatoire", 2, "Combinatoire · usine de vêtements", "Diapo 58", "frise", 3},
      {"seriation", 1, "Sériation · baguettes (désignations correctes)", "Diapo 67", "frise", 4},
      {"seriation", 2, "Sériation · ronds", "Diapo 72", "frise", 5},
      {"inclusion", 1, "Inclusion · fleurs", "Diapo 76", "frise", 6},
      {"conservation", 1, "Conservation · lapins et carottes", "Diapo 82", "frise", 7},
      {"conservation", 2, "Conservation · longueurs", "Diapo 91", "frise", 8},
      {"nombre", 2, "Utilisation du nombre", "Diapo 98", "frise", 9},
      {"transcodages", 2, "Transcodages · lecture et dictée du nombre", "Diapos 116 et 118", "frise_scol", -1},
  };
  return table;
}

// Paired by position with TRANSCODING_ITEMS: « 2 chiffres » belongs to « Fin CP », « 3 chiffres »
// to « Fin CE1 ». There must be at least as many bands as items, because the check reads both at
// the same index.
const QStringList TRANSCODING_BANDS = {"Fin CP", "Fin CE1", "Fin CE2", "Fin CM1"};
const QStringList TRANSCODING_ITEMS = {"2 chiffres", "3 chiffres", "4 à 6 chiffres", "7 chiffres et plus"};

}  // namespace Rules
