/*
 * Exercises the course search from text folding up to the ranked hits, first on a small fixture
 * and then on the course data placed beside the test program. Folding strips case, accents and
 * ligatures but keeps the original positions, which lets excerpts and marks show the text as
 * written. A query that consists of a slide citation is matched against sources; other queries are
 * matched word by word, and a query that finds nothing may get a suggestion. The loaded store is
 * shared by all slots, and the last slot leaves the course data in it, so slots that need the
 * fixture must come before it.
 */
#include <QtTest>

#include <QJsonArray>
#include <QJsonDocument>

#include "content/data.h"
#include "content/search.h"
#include "test_env.h"

using Data::HitKind;

namespace {
// A small course: one chapter whose texts hold ligatures, accents, tables and
// slide citations of every form.
QJsonObject fixture_chapter() {
  // Each œ is one character as written but two once folded: "cible" starts at 100 in the text and
  // at 200 in the folded form. An excerpt cut with folded positions would miss it.
  const QString long_oe = QString("œ").repeated(100) + "cible" + QString("x").repeated(300);
  QJsonArray fiche{
      QJsonObject{{"titre", "Le cœur de l'épreuve"},
                  {"contenu", "Une sœur, un œil, un œuf et un bœuf précèdent la contre-suggestion ici."},
                  {"source", "Diapos 116 et 118"}},
      QJsonObject{{"titre", "Tableau des âges"},
                  {"colonnes", QJsonArray{"Âge", "Réussite"}},
                  {"lignes", QJsonArray{QJsonArray{"ÉLÈVE", "87 mois"}}},
                  {"source", "Diapo 40-45"}},
      QJsonObject{{"titre", "Rama"}, {"contenu", QJsonArray{"Le diaporama", "du cours"}}, {"source", "Diaporama"}},
      QJsonObject{{"titre", "Long"}, {"contenu", long_oe}, {"source", "diapo 50 à 52, 123, 127, 133 et 137"}},
  };
  QJsonArray cards{QJsonObject{{"id", "c1"}, {"recto", "Élève"}, {"verso", "Celui qui apprend"}}};
  // Both questions cite slide 82, so a search for it must return two hits in this order; only q1
  // has "élève" in its explanation.
  QJsonArray questions{
      QJsonObject{{"id", "q1"}, {"t", "vf"}, {"n", 1}, {"q", "Combien ?"}, {"e", "L'élève compte."}, {"s", "Diapo 82"}},
      QJsonObject{{"id", "q2"}, {"t", "vf"}, {"n", 1}, {"q", "Autre"}, {"e", "Rien."}, {"s", "Diapos 82 et 91"}}};
  // "fx" is the id that the glossary entries give as their chapter.
  return {{"id", "fx"}, {"titre", "Fixture"}, {"fiche", fiche}, {"cartes", cards}, {"questions", questions}};
}

// Writes each hit as "kind:title", for example "Fiche:Rama", so one comparison covers the kinds,
// the titles, the number of hits and their order.
QStringList described(const QList<Data::Hit>& hits) {
  QStringList list;
  for (const Data::Hit& h : hits) list << Data::kind_name(h.kind) + ":" + h.title;
  return list;
}
}  // namespace

class TestSearch : public QObject {
  Q_OBJECT
  TestEnv env;

 private slots:
  // Runs once before the other slots. The chapter is saved under the first name in CHAPTER_FILES,
  // although its id is "fx".
  void initTestCase() {
    env.write("content/chapitres/" + Data::CHAPTER_FILES.first() + ".json", QJsonDocument(fixture_chapter()).toJson());
    // ER names its section by title, ECOM names none, and DSM-5 has a hyphen and a digit to be
    // split by queries.
    const QJsonArray sigles{
        QJsonObject{{"sigle", "ER"}, {"sens", "Exploration redondante"}, {"chap", "fx"}, {"rubrique", "Rama"}},
        QJsonObject{{"sigle", "ECOM"}, {"sens", "Erreur de coordination oro-manuelle"}, {"chap", "fx"}},
        QJsonObject{{"sigle", "DSM-5"}, {"sens", "Manuel diagnostique"}, {"chap", "fx"}},
        QJsonObject{{"sens", "sans sigle"}, {"chap", "fx"}}};
    env.write("content/glossaire.json", QJsonDocument(QJsonObject{{"sigles", sigles}}).toJson());
    Data::set_folder(env.content_dir());
    Data::reload();
    Data::ensure_loaded();
  }

  void folding_keeps_a_map_to_the_text_as_written() {
    const Data::Folded f = Data::fold("Cœur É’");
    QCOMPARE(f.text, QString("coeur e'"));
    // One entry for each of the eight folded characters, plus a last one holding the length of the
    // original, 7. The o and e of œ both point to 1. The extra entry lets a match that ends with
    // the text be mapped back too.
    QCOMPARE(f.origin, QVector<int>({0, 1, 1, 2, 3, 4, 5, 6, 7}));
  }

  void excerpts_are_cut_around_the_hit_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("query");
    QTest::addColumn<QString>("expected");
    const QString x300 = QString("x").repeated(300);
    // The window runs from 70 folded characters before the hit to 110 after its end. Seventy
    // folded characters are 35 œ, and an ellipsis marks each side that was cut.
    QTest::newRow("cent œ avant") << QString("œ").repeated(100) + "cible" + x300 << "cible"
                                  << "…" + QString("œ").repeated(35) + "cible" + QString("x").repeated(110) + "…";
    // The hit is at folded position 71, so the window opens at 1, on the e of œ. That maps back to
    // character 0: the whole œ is kept and no ellipsis is put in front.
    QTest::newRow("coupe au milieu de oe") << "œ" + QString("b").repeated(69) + "cible"
                                           << "cible"
                                           << "œ" + QString("b").repeated(69) + "cible";
    // With nothing to cut before the hit, the 110 characters after it are one space and 109 x; the
    // places unused on the left are not added on the right.
    QTest::newRow("au début") << "Cible " + x300 << "cible"
                              << "Cible " + QString("x").repeated(109) + "…";
    // The 70 characters before the hit are 69 x and the space.
    QTest::newRow("à la fin") << x300 + " cœur"
                              << "coeur"
                              << "…" + QString("x").repeated(69) + " cœur";
    // Without a hit the excerpt is the first 160 characters, with no ellipsis.
    QTest::newRow("absent") << x300 << "cible" << QString("x").repeated(160);
    QTest::newRow("court, absent") << "œuf"
                                   << "cible"
                                   << "œuf";
    QTest::newRow("accents") << "L'ÉLÈVE sait."
                             << "eleve"
                             << "L'ÉLÈVE sait.";
  }
  void excerpts_are_cut_around_the_hit() {
    QFETCH(QString, text);
    QFETCH(QString, query);
    QFETCH(QString, expected);
    QCOMPARE(Data::excerpt(text, query), expected);
  }

  void slide_queries_data() {
    QTest::addColumn<QString>("query");
    QTest::addColumn<QList<int>>("slides");
    // Both ends are included, so range(116, 118) gives three slides.
    auto range = [](int a, int b) {
      QList<int> l;
      for (int n = a; n <= b; ++n) l << n;
      return l;
    };
    QTest::newRow("diapo 82") << "diapo 82" << QList<int>{82};
    QTest::newRow("et") << "diapos 116 et 118" << QList<int>{116, 118};
    QTest::newRow("tiret") << "diapo 116-118" << range(116, 118);
    QTest::newRow("à l'envers") << "diapo 45 a 40" << range(40, 45);
    // A range reaches at most 40 slides past its first one: 10 to 50, which is 41 slides.
    QTest::newRow("plafond de 40") << "diapo 10-90" << range(10, 50);
    QTest::newRow("diapositives") << "diapositives 3" << QList<int>{3};
    QTest::newRow("diapo 0") << "diapo 0" << QList<int>{};
    // An empty list means the query is not a slide query. A dangling "et" makes the whole query
    // fail instead of being read as slide 5.
    QTest::newRow("joint sans second") << "diapo 5 et" << QList<int>{};
    QTest::newRow("cinq chiffres") << "diapo 12345" << QList<int>{};
    // The citation has to be the entire query; words after it turn it into an ordinary text
    // search.
    QTest::newRow("texte après") << "diapo 82 conservation" << QList<int>{};
  }
  void slide_queries() {
    QFETCH(QString, query);
    QFETCH(QList<int>, slides);
    QCOMPARE(Data::slide_query(query), slides);
  }

  void sources_cite_their_slides_data() {
    QTest::addColumn<QString>("source");
    QTest::addColumn<int>("slide");
    QTest::addColumn<bool>("cited");
    QTest::newRow("et, premier") << "Diapos 116 et 118" << 116 << true;
    // "et" and commas list separate slides, so 117 is not cited here; a dash or "à" makes a range,
    // as in the cases further down.
    QTest::newRow("et, entre") << "Diapos 116 et 118" << 117 << false;
    QTest::newRow("et, second") << "Diapos 116 et 118" << 118 << true;
    QTest::newRow("liste") << "Diapos 123, 127, 133 et 137" << 127 << true;
    QTest::newRow("liste, absent") << "Diapos 123, 127, 133 et 137" << 128 << false;
    QTest::newRow("liste, dernier") << "Diapos 123, 127, 133 et 137" << 137 << true;
    QTest::newRow("tiret") << "Diapo 40-45" << 42 << true;
    QTest::newRow("à") << "diapo 40 à 45" << 45 << true;
    QTest::newRow("à, dehors") << "diapo 40 à 45" << 46 << false;
    // A range written backwards covers the same slides, and the long dash counts like the hyphen.
    QTest::newRow("à l'envers") << "Diapo 45 – 40" << 41 << true;
    QTest::newRow("diaporama") << "Diaporama" << 1 << false;
    // A number too large for an int must cite nothing, neither by wrapping round nor by being cut
    // to its first digits.
    QTest::newRow("nombre démesuré") << "Diapo 99999999999999" << 5 << false;
    // Unlike a query, a source may carry other text after its slides.
    QTest::newRow("majuscules") << "DIAPO 82 + complément" << 82 << true;
  }
  void sources_cite_their_slides() {
    QFETCH(QString, source);
    QFETCH(int, slide);
    QFETCH(bool, cited);
    QCOMPARE(Data::source_has_slide(source, slide), cited);
  }

  void queries_find_their_hits_data() {
    QTest::addColumn<QString>("query");
    QTest::addColumn<QStringList>("hits");
    // The spaces are trimmed first, which leaves one letter: too little to search.
    QTest::newRow("un caractère") << " É " << QStringList{};
    // The word is found in a table cell, on a card and in a question's explanation. Hits come in
    // the order fiche, card, question.
    QTest::newRow("élève sous toutes ses formes")
        << "Élève" << QStringList{"Fiche:Tableau des âges", "Carte:Élève", "Question:Combien ?"};
    QTest::newRow("œ dans la requête") << "cœur" << QStringList{"Fiche:Le cœur de l'épreuve"};
    QTest::newRow("oe pour œ") << "boeuf" << QStringList{"Fiche:Le cœur de l'épreuve"};
    QTest::newRow("cellule de tableau") << "87 mois" << QStringList{"Fiche:Tableau des âges"};
    QTest::newRow("diapo 82") << "diapo 82" << QStringList{"Question:Combien ?", "Question:Autre"};
    QTest::newRow("diapos et") << "Diapos 116 et 118" << QStringList{"Fiche:Le cœur de l'épreuve"};
    QTest::newRow("entre deux diapos") << "diapo 117" << QStringList{};
    // One shared slide is enough: the table cites 40 to 45 and "Long" cites 50 to 52, and the
    // query overlaps both only in part.
    QTest::newRow("plage de diapos") << "diapo 43-51" << QStringList{"Fiche:Tableau des âges", "Fiche:Long"};
    // No slide number follows, so this is a word search and finds the body of "Rama".
    QTest::newRow("diaporama en texte") << "diaporama" << QStringList{"Fiche:Rama"};
    QTest::newRow("diapo 0 en texte") << "diapo 0" << QStringList{};
    QTest::newRow("rien") << "zzz" << QStringList{};
    // Hyphens and apostrophes count as spaces; every word is matched on its own.
    QTest::newRow("espace pour le tiret") << "contre suggestion" << QStringList{"Fiche:Le cœur de l'épreuve"};
    QTest::newRow("tiret pour un espace") << "un-oeuf" << QStringList{"Fiche:Le cœur de l'épreuve"};
    QTest::newRow("mots dans un autre ordre") << "suggestion contre" << QStringList{"Fiche:Le cœur de l'épreuve"};
    QTest::newRow("mots éloignés") << "soeur boeuf" << QStringList{"Fiche:Le cœur de l'épreuve"};
    // Every word must be present: "soeur" alone would have found the first section.
    QTest::newRow("un mot manque") << "soeur carotte" << QStringList{};
    QTest::newRow("apostrophe typographique") << "L’élève compte" << QStringList{"Question:Combien ?"};
    QTest::newRow("élision") << "l'epreuve" << QStringList{"Fiche:Le cœur de l'épreuve"};
    QTest::newRow("mois 87") << "mois 87" << QStringList{"Fiche:Tableau des âges"};
    // Numbers match whole, so 8 does not find the "87 mois" of the table, whereas a word may match
    // inside a longer one.
    QTest::newRow("un nombre entier seulement") << "8 mois" << QStringList{};
    // The glossary comes first: by the sigle, whole, or by words of its meaning.
    QTest::newRow("sigle") << "er" << QStringList{"Sigle:ER"};
    QTest::newRow("sigle en capitales") << "ECOM" << QStringList{"Sigle:ECOM"};
    QTest::newRow("sigle à tiret") << "dsm 5" << QStringList{"Sigle:DSM-5"};
    QTest::newRow("sens du sigle") << "exploration" << QStringList{"Sigle:ER"};
  }
  void queries_find_their_hits() {
    QFETCH(QString, query);
    QFETCH(QStringList, hits);
    QCOMPARE(described(Data::search(query)), hits);
  }

  void words_are_marked_where_they_occur_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("query");
    QTest::addColumn<QString>("marked");  // the marked pieces in brackets
    // The hyphen between the two words stays outside the marks.
    QTest::newRow("deux mots") << "La contre-suggestion de l'élève."
                               << "contre suggestion"
                               << "La [contre]-[suggestion] de l'élève.";
    QTest::newRow("accents et casse") << "L'ÉLÈVE et l'élève"
                                      << "eleve"
                                      << "L'[ÉLÈVE] et l'[élève]";
    // The same query marks four characters in "bœuf" and five in "boeuf", because span lengths are
    // counted in the text as written.
    QTest::newRow("œ replié") << "Un bœuf, un boeuf"
                              << "boeuf"
                              << "Un [bœuf], un [boeuf]";
    // The words cover positions 0 to 5 and 6 to 9. They touch without sharing a letter, and still
    // come back as a single span.
    QTest::newRow("marques qui se chevauchent") << "contresens"
                                                << "contre sens"
                                                << "[contresens]";
    QTest::newRow("rien") << "Rien ici"
                          << "cible"
                          << "Rien ici";
  }
  void words_are_marked_where_they_occur() {
    QFETCH(QString, text);
    QFETCH(QString, query);
    QFETCH(QString, marked);
    QString out;
    int at = 0;
    // Rebuilds the text with brackets, copying what lies between one mark and the next. This
    // relies on spans that come in text order and do not overlap, since "at" only moves forward.
    for (const auto& [from, length] : Data::word_spans(text, Data::query_words(query))) {
      out += text.mid(at, from - at) + "[" + text.mid(from, length) + "]";
      at = from + length;
    }
    QCOMPARE(out + text.mid(at), marked);
  }

  void query_words_data() {
    QTest::addColumn<QString>("query");
    QTest::addColumn<QStringList>("words");
    QTest::newRow("tiret") << "Contre-suggestion" << QStringList{"contre", "suggestion"};
    // The single letters left by the elisions are dropped, while a lone digit, as in the next
    // case, is kept.
    QTest::newRow("élision") << "l’âge d'un enfant" << QStringList{"age", "un", "enfant"};
    QTest::newRow("chiffre seul gardé") << "5 ans" << QStringList{"5", "ans"};
    QTest::newRow("doublons") << "mois mois" << QStringList{"mois"};
  }
  void query_words() {
    QFETCH(QString, query);
    QFETCH(QStringList, words);
    QCOMPARE(Data::query_words(query), words);
  }

  void excerpts_start_near_the_first_word() {
    // "x" is a single letter and is dropped, so the excerpt is placed around "cible" and not at
    // one of the many x of the text.
    const QList<Data::Hit> far = Data::search("x cible");
    QCOMPARE(far.size(), 1);
    QCOMPARE(far[0].text, "…" + QString("œ").repeated(35) + "cible" + QString("x").repeated(110) + "…");
  }

  void a_query_without_hits_gets_the_nearest_term_data() {
    QTest::addColumn<QString>("query");
    QTest::addColumn<QString>("suggested");
    // The correction gives back the compound as the course writes it, with its hyphen, though the
    // query had a space.
    QTest::newRow("faute dans un mot composé") << "contre sugestion"
                                               << "contre-suggestion";
    QTest::newRow("lettres inversées") << "contre-sugegstion"
                                       << "contre-suggestion";
    QTest::newRow("accent oublié, une faute") << "precedant"
                                              << "précèdent";
    // Words are corrected separately: "soeur" is known and stays as typed, while "boeuff" is
    // replaced by the spelling of the text, with its ligature.
    QTest::newRow("mot par mot") << "soeur boeuff"
                                 << "soeur bœuf";
    QTest::newRow("trop loin") << "zzzz"
                               << "";
    // A slide query without hits gets no suggestion, even though "diapo" is close to words of the
    // course.
    QTest::newRow("diapo sans hit") << "diapo 999"
                                    << "";
  }
  void a_query_without_hits_gets_the_nearest_term() {
    QFETCH(QString, query);
    QFETCH(QString, suggested);
    QCOMPARE(Data::suggestion(query), suggested);
    // A suggestion is only useful if following it leads somewhere, so each one must itself return
    // hits.
    if (!suggested.isEmpty()) QVERIFY(!Data::search(suggested).isEmpty());
  }

  void glossary_hits_open_their_section() {
    const QList<Data::Hit> hits = Data::search("ER");
    QCOMPARE(hits.size(), 1);
    QCOMPARE(hits[0].text, QString("Exploration redondante"));
    // The glossary entry names its section by title; the hit carries that section's index in the
    // chapter.
    QCOMPARE(hits[0].section, 2);                         // "Rama"
    QCOMPARE(Data::search("ECOM").value(0).section, -1);  // no section named: the fiche's start
    QCOMPARE(Data::glossary().size(), 3);                 // the entry without a sigle is left out
  }

  void hits_carry_their_excerpt_section_and_source() {
    const QList<Data::Hit> plain = Data::search("contre-suggestion");
    QCOMPARE(plain.size(), 1);
    QCOMPARE(plain[0].section, 0);
    QCOMPARE(plain[0].chapter_id, QString("fx"));
    // The hit is less than 70 characters from the start and the end is near, so the whole body is
    // shown without an ellipsis.
    QCOMPARE(plain[0].text, QString("Une sœur, un œil, un œuf et un bœuf précèdent la contre-suggestion ici."));
    const QList<Data::Hit> far = Data::search("cible");
    QCOMPARE(far.size(), 1);
    QCOMPARE(far[0].section, 3);
    QVERIFY(far[0].text.contains("cible"));
    QCOMPARE(far[0].text, "…" + QString("œ").repeated(35) + "cible" + QString("x").repeated(110) + "…");
    const QList<Data::Hit> slide = Data::search("diapos 116 et 118");
    QCOMPARE(slide[0].text, QString("Diapos 116 et 118"));  // a slide hit shows its source
    const QList<Data::Hit> question = Data::search("diapo 82");
    // Question hits carry the question object itself, and q1 comes first as in the chapter file.
    QCOMPARE(question[0].question.value("id").toString(), QString("q1"));
  }

  void shown_hits_keep_places_for_questions_data() {
    QTest::addColumn<int>("notes");
    QTest::addColumn<int>("questions");
    QTest::addColumn<int>("shown_notes");
    QTest::addColumn<int>("shown_questions");
    // At most 40 hits are shown, 15 of the places being kept for questions. With plenty of both,
    // that leaves 25 notes.
    QTest::newRow("50 et 30") << 50 << 30 << 25 << 15;
    // Places one group cannot fill go to the other: 10 notes leave 30 for questions, and in the
    // next case 5 questions leave 35 for notes.
    QTest::newRow("10 et 50") << 10 << 50 << 10 << 30;
    QTest::newRow("50 et 5") << 50 << 5 << 35 << 5;
    QTest::newRow("40 et 20") << 40 << 20 << 25 << 15;
    QTest::newRow("3 et 4") << 3 << 4 << 3 << 4;
    QTest::newRow("aucun") << 0 << 0 << 0 << 0;
  }
  void shown_hits_keep_places_for_questions() {
    QFETCH(int, notes);
    QFETCH(int, questions);
    QFETCH(int, shown_notes);
    QFETCH(int, shown_questions);
    QList<Data::Hit> hits;
    // Questions first, to show the notes still come first once picked.
    for (int i = 0; i < questions; ++i) hits.append({HitKind::Question, "fx", QString("q%1").arg(i)});
    // Fiche and card hits alternate because both count as notes. The numbered titles allow the
    // order to be checked afterwards.
    for (int i = 0; i < notes; ++i) hits.append({i % 2 ? HitKind::Carte : HitKind::Fiche, "fx", QString("n%1").arg(i)});
    const QList<Data::Hit> shown = Data::pick_hits(hits);
    int n = 0, q = 0;
    for (int i = 0; i < shown.size(); ++i) {
      if (shown[i].kind == HitKind::Question)
        ++q;
      else {
        // No question may have been seen before a note, and the next check requires the notes to
        // be the first ones given, in their original order.
        QCOMPARE(q, 0);
        QCOMPARE(shown[i].title, QString("n%1").arg(n));
        ++n;
      }
    }
    QCOMPARE(n, shown_notes);
    QCOMPARE(q, shown_questions);
  }

  void the_course_finds_what_its_examples_name_data() {
    QTest::addColumn<QString>("query");
    QTest::newRow("contre-suggestion") << "contre-suggestion";
    QTest::newRow("87 mois") << "87 mois";
    QTest::newRow("Varnel") << "Varnel";
    QTest::newRow("diapo 82") << "diapo 82";
  }
  void the_course_finds_what_its_examples_name() {
    QFETCH(QString, query);
    // The course data is looked up beside the test executable, so it has to be there when the test
    // runs.
    Data::set_folder(QCoreApplication::applicationDirPath() + "/data");
    Data::reload();
    Data::ensure_loaded();
    const QList<Data::Hit> hits = Data::search(query);
    QVERIFY2(!hits.isEmpty(), qPrintable(query));
    for (const Data::Hit& h : hits)
      if (query.startsWith("diapo")) {
        QVERIFY(h.kind != HitKind::Carte);  // cards are not searched by slide
        // The text of a slide hit is its source, so the citation can be checked directly on it.
        QVERIFY2(Data::source_has_slide(h.text, 82), qPrintable(h.text));
      }
    if (!query.startsWith("diapo")) {
      // At least one hit shows the words in its title or excerpt.
      bool shown = false;
      // Title and excerpt are folded like the query, so accents and case do not count, but the
      // words must stand together as typed.
      for (const Data::Hit& h : hits) shown = shown || Data::norm(h.title + " " + h.text).contains(Data::norm(query));
      QVERIFY2(shown, qPrintable(query));
    }
    // Puts the fixture back, since the store is shared and this slot runs once per data row.
    Data::set_folder(env.content_dir());
    Data::reload();
    Data::ensure_loaded();
  }

  void the_course_forgives_what_students_type() {
    Data::set_folder(QCoreApplication::applicationDirPath() + "/data");
    Data::reload();
    Data::ensure_loaded();
    // A space in place of the hyphen must give the same hits in the same order, not merely some
    // hits.
    QCOMPARE(described(Data::search("contre suggestion")), described(Data::search("contre-suggestion")));
    QVERIFY(!Data::search("contre suggestion").isEmpty());
    QCOMPARE(Data::suggestion("contre sugestion"), QString("contre-suggestion"));
    // The misspelt query stays without hits: the correction is offered apart and is not applied by
    // the search itself.
    QVERIFY(Data::search("contre sugestion").isEmpty());
    // Every abbreviation of the glossary is found by its letters, first.
    QVERIFY(Data::glossary().size() >= 10);
    for (const QJsonObject& g : Data::glossary()) {
      const QString sigle = g.value("sigle").toString();
      if (Data::query_words(sigle).isEmpty()) continue;  // a single letter (R, A, C) is found by its meaning
      const QList<Data::Hit> hits = Data::search(sigle);
      // The title must equal the sigle as written in the glossary, and no other kind of hit may
      // come before it.
      QVERIFY2(!hits.isEmpty() && hits[0].kind == HitKind::Sigle && hits[0].title == sigle, qPrintable(sigle));
      QCOMPARE(hits[0].text, g.value("sens").toString());
      // The chapter a glossary hit points to must exist in the loaded course, otherwise the hit
      // could not be opened.
      QVERIFY2(!Data::chapter(hits[0].chapter_id).isEmpty(), qPrintable(sigle));
    }
    const QList<Data::Hit> pd = Data::search("PD");
    QCOMPARE(pd[0].text, QString("Pointage digital"));
    // This entry must lead to an actual section; -1 would mean only the start of the fiche.
    QVERIFY(pd[0].section >= 0);
  }
};

// Creates a QCoreApplication without a graphical interface; applicationDirPath(), used by the
// course slots, needs that object.
QTEST_GUILESS_MAIN(TestSearch)
#include "test_search.moc"
