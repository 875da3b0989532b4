// Figures for the progress rules on a large document: 3000 question records
// and 1000 card records over 12 chapters of 250 questions. Prints the time of
// due_questions, the mastery of every chapter and a badge check (budget 2 ms
// each), plus the cost of recording one answer and one card review.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <cstdio>

#include "bench_timing.h"
#include "content/data.h"
#include "core/log.h"
#include "progress/achievements.h"
#include "progress/badges.h"
#include "progress/save.h"
#include "progress/srs.h"

namespace {

using Bench::measure;
using Bench::report;

// The first two are per document and per chapter, giving 12 x 250 = 3000 questions, while CARDS is
// the number of card records over all chapters together.
constexpr int CHAPTERS = 12, QUESTIONS_PER_CHAPTER = 250, CARDS = 1000;

// Chapter numbers start at 1. The content files and the progress document both build their ids
// from this, so each record meets a question or card that exists.
QString chapter_id(int n) { return QStringLiteral("chapitre%1").arg(n); }

void write_json(const QString& path, const QJsonObject& o) {
  QFile f(path);
  if (f.open(QIODevice::WriteOnly)) f.write(QJsonDocument(o).toJson(QJsonDocument::Compact));
}

// Content: 12 chapters, 3000 questions, 1000 cards, 4 workshops per chapter,
// 5 cases and 10 passations.
void write_content(const QString& folder) {
  QDir().mkpath(folder + "/chapitres");
  for (int n = 1; n <= CHAPTERS; ++n) {
    QJsonArray questions, cards, workshops, fiche;
    for (int i = 0; i < QUESTIONS_PER_CHAPTER; ++i)
      questions.append(QJsonObject{{"id", QStringLiteral("%1_q%2").arg(chapter_id(n)).arg(i)},
                                   {"n", 1 + i % 3},
                                   {"q", "Question"},
                                   {"c", QJsonArray{"a", "b", "c"}}});
    // The division drops the remainder, so one more is added: 1000 / 12 + 1 = 84 cards per
    // chapter, 1008 in all. That covers the highest card number fill_document uses, 83.
    for (int i = 0; i < CARDS / CHAPTERS + 1; ++i)
      cards.append(
          QJsonObject{{"id", QStringLiteral("%1_c%2").arg(chapter_id(n)).arg(i)}, {"recto", "r"}, {"verso", "v"}});
    for (int i = 0; i < 4; ++i) workshops.append(QJsonObject{{"type", "tri"}});
    for (int i = 0; i < 10; ++i) fiche.append(QJsonObject{{"titre", QStringLiteral("Rubrique %1").arg(i)}});
    // The file takes its name from the loader's own list, indexed from 0, while the id inside
    // counts from 1. CHAPTERS must not exceed the length of that list.
    write_json(
        folder + "/chapitres/" + Data::CHAPTER_FILES.at(n - 1) + ".json",
        {{"id", chapter_id(n)}, {"questions", questions}, {"cartes", cards}, {"atelier", workshops}, {"fiche", fiche}});
  }
  QJsonArray cases, passations;
  for (const char* id : {"maxime", "lea", "tom", "ines", "noe"}) cases.append(QJsonObject{{"id", id}});
  for (int i = 0; i < 10; ++i)
    passations.append(QJsonObject{{"id", QStringLiteral("p%1").arg(i)}, {"chap", chapter_id(8)}});
  write_json(folder + "/cas.json", {{"cas", cases}});
  write_json(folder + "/passations.json", {{"passations", passations}});
}

// The document: every question and 1000 cards have a record, in every box;
// a third of the questions were missed once and are due.
void fill_document() {
  const qint64 day = Save::today();
  QJsonObject q, c, chap, cas, passations;
  // k runs on across the chapters instead of restarting, so the cycles below do not line up with
  // chapter starts.
  int k = 0;
  for (int n = 1; n <= CHAPTERS; ++n) {
    // The date and the miss follow the same k % 3. k = 3 gives ok 3, ko 1, box 3 and yesterday's
    // date; k = 4 gives no miss and today's date; k = 5 no miss and tomorrow's.
    for (int i = 0; i < QUESTIONS_PER_CHAPTER; ++i, ++k)
      q.insert(
          QStringLiteral("%1_q%2").arg(chapter_id(n)).arg(i),
          QJsonObject{{"ok", k % 7}, {"ko", k % 3 == 0 ? 1 : 0}, {"b", k % 6}, {"d", day - 1 + k % 3}, {"j", day - 2}});
    chap.insert(chapter_id(n), QJsonObject{{"etoiles", QJsonArray{true, n % 2 == 0, false}},
                                           {"meilleur", QJsonArray{80, 60, 0}},
                                           {"fiche", n % 3 == 0},
                                           {"ateliers", QJsonObject{{"0", 2}, {"1", 1}}}});
  }
  // Cards are dealt to the chapters in turn: i = 13 becomes chapitre2_c1 and the last, i = 999,
  // chapitre4_c83. Chapters 5 to 12 thus have one card without a record. Dates run from two days
  // ago to two days ahead.
  for (int i = 0; i < CARDS; ++i)
    c.insert(QStringLiteral("%1_c%2").arg(chapter_id(1 + i % CHAPTERS)).arg(i / CHAPTERS),
             QJsonObject{{"b", i % 6}, {"d", day - 2 + i % 5}, {"n", i % 9}});
  cas.insert("lea", QJsonObject{{"fini", true}});
  passations.insert("p1", QJsonObject{{"fini", true}, {"etoiles", 2}});
  // This is the live document, so load_data must have run before. Each insert replaces the whole
  // section of that name.
  QJsonObject& doc = Save::data();
  doc.insert("q", q);
  doc.insert("c", c);
  doc.insert("chap", chap);
  doc.insert("cas", cas);
  doc.insert("passations", passations);
  // Today and the 60 days before it, with no gap; every fourth day counts 25, the others 8.
  QJsonObject jours;
  for (int i = 0; i < 61; ++i) jours.insert(QString::number(day - i), i % 4 == 0 ? 25 : 8);
  doc.insert("jours", jours);
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  Log::set_quiet(true);
  QTemporaryDir dir;
  write_content(dir.path() + "/content");
  // The folder must be written and set before loading, and the save path set before load_data, so
  // the run works on the temporary folder alone.
  Data::set_folder(dir.path() + "/content");
  Data::ensure_loaded();
  Save::set_path(dir.path() + "/dazidez_kvz.json");
  Save::load_data();
  fill_document();
  Save::check_badges();  // the badges that hold are won once; the figure is the steady check
  Save::new_badges().clear();

  std::printf("Règles de progression : %lld questions (%lld fiches de progression), %lld cartes suivies\n",
              qlonglong(Data::all_questions().size()), qlonglong(Save::section("q").size()),
              qlonglong(Save::section("c").size()));
  // The readings are timed before the recordings further down, which change the records. The
  // results are kept for the last printed line.
  int due = 0;
  report("due_questions", measure(200, [&] { due = int(Save::due_questions().size()); }), 2);
  // Adds up over every chapter of every pass, so the printed figure is a running total and not an
  // average mastery.
  double sum = 0;
  report("mastery des 12 chapitres",
         measure(200,
                 [&] {
                   for (const QJsonObject& ch : Data::chapters()) sum += Save::mastery(ch.value("id").toString());
                 }),
         2);
  report("check_badges", measure(200, [] { Save::check_badges(); }), 2);
  int cards_due = 0;
  // A budget of 0 goes with the figures that have no set limit, here and for the two recordings.
  report("due_cards (toutes)", measure(200, [&] { cards_due = int(Save::due_cards().size()); }), 0);
  // Shared by both recordings and never reset, so the second carries on from where the first
  // stopped.
  int i = 0;
  report("record_answer (une réponse)",
         measure(200,
                 [&] {
                   ++i;
                   // The remainder keeps the number within 0 to 249, the questions that exist, and
                   // i % 2 alternates the outcome from one call to the next.
                   Save::record_answer(QStringLiteral("chapitre5_q%1").arg(i % QUESTIONS_PER_CHAPTER), i % 2, 2, 3.0);
                 }),
         0);
  report("record_card (une révision)",
         measure(200,
                 [&] {
                   ++i;
                   // 80 stays below the 84 cards of the chapter, so each id is a real card with a
                   // record.
                   Save::record_card(QStringLiteral("chapitre3_c%1").arg(i % 80), i % 2);
                 }),
         0);
  std::printf("(%d questions à retravailler, %d cartes dues, contrôle %.1f)\n", due, cards_due, sum);
  return 0;
}
