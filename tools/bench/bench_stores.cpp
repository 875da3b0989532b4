// Figures for the two stores: content load, save load+merge and write, and the
// transfer code's export and import, each against its budget. Uses the real
// chapter files when all twelve are installed beside the program, else a
// generated set of the same size (12 files of about 80 KB).
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <cstdio>

#include "bench_timing.h"
#include "content/data.h"
#include "core/json.h"
#include "core/log.h"
#include "progress/save.h"
#include "progress/transfer.h"

using Bench::Figure;
using Bench::report;

namespace {
// Steps through the 20 entries by 13 from seed * 7. As 13 and 20 share no factor, an entry returns
// only after all 20 are used, and the same arguments give the same text. words(3, 1) takes indexes
// 7, 20 % 20 = 0 and 33 % 20 = 13: "baguettes classe justifie". A negative seed could give a
// negative index.
QString words(int n, int seed) {
  static const QStringList vocabulary = {"classe",      "inclusion",  "sériation", "l'enfant",     "réussit",
                                         "la consigne", "jetons",     "baguettes", "conservation", "numération",
                                         "stade",       "opératoire", "compare",   "justifie",     "correspondance",
                                         "terme",       "à",          "de",        "les",          "une"};
  QStringList out;
  for (int i = 0; i < n; ++i) out << vocabulary[(seed * 7 + i * 13) % vocabulary.size()];
  return out.join(' ');
}

// One chapter record of about 80 KB, shaped like the real files.
QJsonObject generated_chapter(int n) {
  // Question and card ids start with the chapter's id, so they stay distinct across the twelve
  // files although i restarts at 0 in each.
  const QString id = QStringLiteral("chapitre%1").arg(n);
  QJsonArray fiche, questions, cards, workshops;
  for (int i = 0; i < 10; ++i)
    fiche.append(QJsonObject{{"titre", words(5, i)}, {"type", "texte"}, {"contenu", words(200, i + n)}});
  // Fifty-five questions and, below, thirty cards per chapter make 660 and 360 over the twelve
  // files. rubrique_index runs from 0 to 9, one value for each of the ten fiche entries above.
  for (int i = 0; i < 55; ++i)
    questions.append(QJsonObject{{"id", QStringLiteral("%1_q%2").arg(id).arg(i)},
                                 {"t", "qcm"},
                                 {"n", 1 + i % 3},
                                 {"q", words(24, i)},
                                 {"c", QJsonArray{words(6, i), words(6, i + 1), words(6, i + 2), words(6, i + 3)}},
                                 {"e", words(40, i + 5)},
                                 {"s", QStringLiteral("Diapo %1").arg(i)},
                                 {"rubrique_index", i % 10}});
  for (int i = 0; i < 30; ++i)
    cards.append(
        QJsonObject{{"id", QStringLiteral("%1_c%2").arg(id).arg(i)}, {"recto", words(10, i)}, {"verso", words(30, i)}});
  for (int i = 0; i < 4; ++i) workshops.append(QJsonObject{{"type", "tri"}, {"titre", words(4, i)}});
  return {{"id", id},
          {"titre", words(3, n)},
          {"sous_titre", words(8, n)},
          {"couleur", "#6c5ce7"},
          {"icone", "livre"},
          {"fiche", fiche},
          {"questions", questions},
          {"cartes", cards},
          {"atelier", workshops}};
}

// True only when each name in CHAPTER_FILES exists in the current data folder; the first one
// missing settles it. The files are not opened, and cas.json and passations.json are not looked
// at.
bool real_content_installed() {
  for (const QString& name : Data::CHAPTER_FILES)
    if (!QFile::exists(Data::folder() + "/chapitres/" + name + ".json")) return false;
  return true;
}

// Returns the bytes of the chapter files alone, for main() to print; the two small files at the
// end are not counted. File names come from CHAPTER_FILES, which therefore needs at least twelve
// entries.
qint64 generate_content(const QString& folder) {
  QDir().mkpath(folder + "/chapitres");
  qint64 bytes = 0;
  for (int n = 1; n <= 12; ++n) {
    QFile f(folder + "/chapitres/" + Data::CHAPTER_FILES[n - 1] + ".json");
    f.open(QIODevice::WriteOnly);
    bytes += f.write(QJsonDocument(generated_chapter(n)).toJson());
  }
  QFile cases(folder + "/cas.json"), passations(folder + "/passations.json");
  cases.open(QIODevice::WriteOnly);
  cases.write("{\"cas\": []}");
  passations.open(QIODevice::WriteOnly);
  passations.write("{\"passations\": [], \"avertissement\": \"\"}");
  return bytes;
}

// Starts from default_data(), so a key not replaced below keeps its default. The records derive
// from the counter i alone: question 25 becomes "chapitre2_q25" with ok 4, ko 1, b 1, d 20425 and
// j 20415. As i is part of the key, no two records collide.
QJsonObject progress_document(int questions, int cards) {
  QJsonObject d = Save::default_data();
  QJsonObject q, c, chap;
  for (int i = 0; i < questions; ++i)
    q.insert(QStringLiteral("chapitre%1_q%2").arg(1 + i % 12).arg(i),
             QJsonObject{{"ok", i % 7}, {"ko", i % 3}, {"b", i % 6}, {"d", 20400 + i % 90}, {"j", 20390 + i % 60}});
  for (int i = 0; i < cards; ++i)
    c.insert(QStringLiteral("chapitre%1_c%2").arg(1 + i % 12).arg(i),
             QJsonObject{{"b", i % 6}, {"d", 20400 + i % 40}, {"n", i % 9}});
  for (int n = 1; n <= 12; ++n)
    chap.insert(QStringLiteral("chapitre%1").arg(n), QJsonObject{{"etoiles", QJsonArray{true, n % 2 == 0, false}},
                                                                 {"meilleur", QJsonArray{100, 75, 0}},
                                                                 {"fiche", true},
                                                                 {"ateliers", QJsonObject{{"0", 3}, {"1", 2}}}});
  QJsonObject days;
  for (int i = 0; i < 61; ++i) days.insert(QString::number(20400 + i), 12 + i % 30);
  d.insert("q", q);
  d.insert("c", c);
  d.insert("chap", chap);
  d.insert("jours", days);
  d.insert("xp", 48210);
  return d;
}

// Replaces the whole file and closes it on return, so a load_data() run right after finds the full
// text.
void write_file(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  f.open(QIODevice::WriteOnly | QIODevice::Truncate);
  f.write(bytes);
}
}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  Log::set_quiet(true);
  QTemporaryDir temp;
  const int runs = 30;

  // Content.
  QString content_note;
  // Has to be asked before set_folder(), as the check looks in whatever folder Data points to at
  // that moment.
  if (real_content_installed()) {
    content_note = "contenu réel";
  } else {
    const qint64 bytes = generate_content(temp.filePath("content"));
    Data::set_folder(temp.filePath("content"));
    content_note = QStringLiteral("contenu généré, 12 fichiers, %1 Ko").arg(bytes / 1024);
  }
  // measure() takes the timed work first and the untimed setup second, though the setup runs
  // first: here reload() goes before each ensure_loaded(), off the clock.
  const Figure content = Bench::measure(
      runs, [] { Data::ensure_loaded(); }, [] { Data::reload(); });
  std::printf("Contenu : %s ; %lld chapitres, %lld questions, %lld cartes\n", qPrintable(content_note),
              qlonglong(Data::chapters().size()), qlonglong(Data::all_questions().size()),
              qlonglong(Data::all_cards().size()));
  report("Chargement du contenu (12 chapitres)", content, 40);

  // Save: 3000 question records.
  const QString save_path = temp.filePath("dazidez_kvz.json");
  // Set before the first load or write, so that the saves below land in the temporary directory
  // and not on a player's own file.
  Save::set_path(save_path);
  const QByteArray save_text = Json::tabbed(progress_document(3000, 0));
  std::printf("Sauvegarde : 3000 questions, %lld Ko\n", qlonglong(save_text.size() / 1024));
  // The same bytes are put back before each pass, off the clock, so no run depends on what an
  // earlier one left on disk.
  const Figure load = Bench::measure(
      runs, [] { Save::load_data(); }, [&] { write_file(save_path, save_text); });
  report("Sauvegarde : lecture + fusion", load, 0);
  // mark_dirty() precedes each save(), so no pass starts with nothing new to write.
  const Figure write = Bench::measure(
      runs, [] { Save::save(); }, [] { Save::mark_dirty(); });
  report("Sauvegarde : écriture (tmp + fsync + .bak + rename)", write, 15);
  const Figure durable = Bench::measure(
      runs, [] { Save::save(Save::Sync::Folder); }, [] { Save::mark_dirty(); });
  report("  + fsync du dossier (fermeture, import, effacement)", durable, 15);
  const Figure text = Bench::measure(runs, [] { Json::tabbed(Save::data()); });
  report("  dont mise en texte (tabulations, clés triées)", text, 0);

  // The whole course answered: every question and card of the content has a record.
  Save::replace_data(progress_document(int(Data::all_questions().size()), int(Data::all_cards().size())));
  // These counts come from the content loaded above, so this block depends on that load: with the
  // generated set, 660 questions and 360 cards.
  std::printf("Sauvegarde d'une partie complète : %lld questions, %lld cartes, %lld Ko\n",
              qlonglong(Data::all_questions().size()), qlonglong(Data::all_cards().size()),
              qlonglong(Json::tabbed(Save::data()).size() / 1024));
  const Figure full = Bench::measure(
      runs, [] { Save::save(); }, [] { Save::mark_dirty(); });
  report("Partie complète : écriture", full, 10);
  const Figure full_durable = Bench::measure(
      runs, [] { Save::save(Save::Sync::Folder); }, [] { Save::mark_dirty(); });
  report("Partie complète : écriture + fsync du dossier", full_durable, 10);

  // Transfer code: 3000 questions and 1000 cards.
  Save::replace_data(progress_document(3000, 1000));
  // Filled by the export passes and read by the parse and import figures, so the export has to run
  // first; the last pass's code is the one kept.
  QString code;
  const Figure exported = Bench::measure(runs, [&] { code = Save::export_code(); });
  std::printf("Code de transfert : 3000 questions, 1000 cartes, %lld caractères\n", qlonglong(code.size()));
  report("Code : export", exported, 20);
  const Figure parsed = Bench::measure(runs, [&] { Save::parse_code(code); });
  report("Code : analyse seule (sans écriture)", parsed, 0);
  // The code was exported from the data still in memory, so the merge meets records that are
  // already there. Parsing is included; the previous figure gives it alone.
  const Figure imported = Bench::measure(runs, [&] { Save::import_code(code); });
  report("Code : import (analyse + fusion + écriture)", imported, 20);
  // Where the time of the code goes. The export writes compact JSON and
  // compresses it; the import never writes compact JSON: it decompresses,
  // reads, merges and writes the save file (its tabbed text, then the file).
  const QJsonObject document = Save::data();
  // The step figures feed one another: the first fills json, gzip turns it into gz, and gunzip
  // needs gz together with the length of json. Run out of order, they would time empty input.
  QByteArray json;
  report("  export : JSON compact",
         Bench::measure(runs, [&] { json = QJsonDocument(document).toJson(QJsonDocument::Compact); }), 0);
  QByteArray gz;
  report("  export : gzip", Bench::measure(runs, [&] { gz = Save::gzip(json); }), 0);
  report("  import : gunzip", Bench::measure(runs, [&] { Save::gunzip_exact(gz, json.size()); }), 0);
  report("  import : lecture du JSON", Bench::measure(runs, [&] { QJsonDocument::fromJson(json); }), 0);
  // Parsed once off the clock, so that the next figure holds the merge alone.
  const QJsonObject parsed_doc = Save::parse_code(code);
  report("  import : fusion", Bench::measure(runs, [&] { Save::merge_document(parsed_doc); }), 0);
  report("  import : texte de la sauvegarde", Bench::measure(runs, [&] { Json::tabbed(document); }), 0);
  report("    (même texte par l'écrivain indenté de Qt)", Bench::measure(runs, [&] { Json::tabbed_by_qt(document); }),
         0);
  return 0;
}
