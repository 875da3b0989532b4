/*
 * Checks how the content store loads chapters, cases and passations from a folder, and what it
 * keeps when files are missing, damaged, oversized or of the wrong shape. A test writes a full
 * valid set, spoils one part of it, points the store at the folder and reloads, then reads back
 * records, lookups and the error list. The store is shared by the whole program, so content stays
 * from one test to the next until the folder is set and reloaded. Damage to one file must leave
 * the others usable, and a load that found nothing is tried again later, but not at once.
 */
#include <QtTest>

#include "content/data.h"
#include "fixtures.h"
#include "manual_clock.h"
#include "test_env.h"

namespace {
QByteArray json_of(const QJsonObject& o) { return QJsonDocument(o).toJson(); }

// A chapter file whose questions and cards carry ids made from the chapter's id.
QJsonObject chapter_record(int n) {
  // Ids follow from the chapter number, so chapter 4 holds ch4_q0 to ch4_q2 and ch4_c0 to ch4_c2,
  // and tests can name a record without reading the file.
  const QString id = QStringLiteral("ch%1").arg(n);
  QJsonArray questions, cards;
  for (int i = 0; i < 3; ++i) {
    // The "chap" value is wrong on purpose, as is the "num" of 99 below: the loader must replace
    // them with the id of the chapter and the place of its file.
    questions.append(
        QJsonObject{{"id", QStringLiteral("%1_q%2").arg(id).arg(i)}, {"q", "Question ?"}, {"chap", "faux"}});
    cards.append(QJsonObject{{"id", QStringLiteral("%1_c%2").arg(id).arg(i)}, {"recto", "r"}, {"verso", "v"}});
  }
  return {{"id", id},
          {"titre", QStringLiteral("Chapitre %1").arg(n)},
          {"couleur", "#12ab3C"},
          {"num", 99},
          {"questions", questions},
          {"cartes", cards}};
}

// Chapter numbers start at 1 and the file list at 0, hence n - 1. The path is built in full
// because error messages are compared with it.
QString chapter_file(const TestEnv& env, int n) {
  return env.content_dir() + "/chapitres/" + Data::CHAPTER_FILES.at(n - 1) + ".json";
}

void write_chapter(const TestEnv& env, int n, const QByteArray& bytes) {
  env.write("content/chapitres/" + Data::CHAPTER_FILES.at(n - 1) + ".json", bytes);
}

// The twelve chapters, the cases and the passations, all valid.
void write_full_content(const TestEnv& env) {
  for (int n = 1; n <= 12; ++n) write_chapter(env, n, json_of(chapter_record(n)));
  // The list holds "maxime" twice and a bare number, for the lookup test: the first "maxime" must
  // win and the 7 must be dropped, which leaves three cases.
  env.write("content/cas.json",
            json_of({{"cas", QJsonArray{QJsonObject{{"id", "maxime"}, {"titre", "A"}}, QJsonObject{{"id", "lea"}},
                                        QJsonObject{{"id", "maxime"}, {"titre", "B"}}, 7}}}));
  env.write("content/passations.json", json_of({{"passations", QJsonArray{QJsonObject{{"id", "p1"}, {"chap", "ch3"}}}},
                                                {"avertissement", "Exercice, pas un vrai test."}}));
}

void use(const TestEnv& env) {
  // The order matters: a reload before the folder is set would read the previous test's files.
  Data::set_folder(env.content_dir());
  Data::reload();
}
}  // namespace

class TestData : public QObject {
  Q_OBJECT
 private slots:
  void loads_every_chapter_in_file_order() {
    TestEnv env;
    write_full_content(env);
    use(env);
    QVERIFY(Data::loaded());
    QCOMPARE(Data::errors(), QStringList());
    const auto& chapters = Data::chapters();
    QCOMPARE(chapters.size(), 12);
    for (int n = 1; n <= 12; ++n) {
      // The number comes from the position in the file list, not from the 99 written in the
      // record.
      QCOMPARE(chapters[n - 1].value("num").toInt(), n);
      QCOMPARE(chapters[n - 1].value("id").toString(), QStringLiteral("ch%1").arg(n));
    }
    // Twelve chapters with three questions and three cards each give 36 of both.
    QCOMPARE(Data::all_questions().size(), 36);
    QCOMPARE(Data::all_cards().size(), 36);
    QCOMPARE(Data::all_questions().first().value("id").toString(), QString("ch1_q0"));
    QCOMPARE(Data::all_questions().last().value("id").toString(), QString("ch12_q2"));
    QCOMPARE(Data::chapter("ch4").value("titre").toString(), QString("Chapitre 4"));
  }

  void chap_is_set_from_the_file_that_holds_the_record() {
    TestEnv env;
    write_full_content(env);
    use(env);
    for (const QJsonObject& chapter : Data::chapters()) {
      const QString id = chapter.value("id").toString();
      for (const QJsonValue& q : chapter.value("questions").toArray()) {
        QCOMPARE(q.toObject().value("chap").toString(), id);
        // The indexed record is the very record of the chapter's list.
        QCOMPARE(Data::question(q.toObject().value("id").toString()), q.toObject());
      }
      for (const QJsonValue& c : chapter.value("cartes").toArray()) {
        QCOMPARE(c.toObject().value("chap").toString(), id);
        QCOMPARE(Data::card(c.toObject().value("id").toString()), c.toObject());
      }
    }
  }

  void missing_chapter_is_left_out_and_reported_once() {
    TestEnv env;
    write_full_content(env);
    QFile::remove(chapter_file(env, 3));
    use(env);
    QList<int> nums;
    for (const QJsonObject& c : Data::chapters()) nums << c.value("num").toInt();
    // Numbers are not closed up after a gap: chapter 4 stays 4 when the third file is missing.
    QCOMPARE(nums, (QList<int>{1, 2, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
    QCOMPARE(Data::errors(), QStringList{"Fichier introuvable : " + chapter_file(env, 3)});
    // A lookup that finds nothing gives an empty object, for chapters and questions alike.
    QVERIFY(Data::chapter("ch3").isEmpty());
    QVERIFY(Data::question("ch3_q0").isEmpty());
  }

  // One huge text never reaches the screens whole: it is cut at TEXT_MAX
  // characters with an ellipsis, the file's other records load, and the
  // errors say it once per file.
  void long_texts_are_cut_with_one_message_data() {
    // The rows take one, two and four bytes per character in UTF-8, and characters that JSON must
    // escape, so that a limit counted in bytes or in UTF-16 units would show.
    QTest::addColumn<QString>("unit");
    QTest::newRow("ascii") << "a";
    QTest::newRow("accents") << "é";
    QTest::newRow("hors BMP") << "\U0001F600";
    QTest::newRow("échappements") << "\n\"";
  }
  void long_texts_are_cut_with_one_message() {
    QFETCH(QString, unit);
    TestEnv env;
    write_full_content(env);
    QJsonObject ch = chapter_record(4);
    // Dividing by the unit's UTF-8 size gives about 5 MiB of text for each row: 5,242,880 copies
    // of "a", but 1,310,720 of the four-byte character.
    const QString huge = unit.repeated(5 * 1024 * 1024 / int(unit.toUtf8().size()));
    ch.insert("fiche",
              QJsonArray{QJsonObject{{"titre", "Rubrique"},
                                     {"blocs", QJsonArray{QJsonObject{{"type", "texte"}, {"contenu", huge}}}}}});
    // Repeating a unit of two characters gives twice the limit, so the text is cut to TEXT_MAX
    // code points. Cutting the QString itself would count a character outside the BMP as two.
    const QList<uint> at_limit = unit.repeated(Data::TEXT_MAX).toUcs4().first(Data::TEXT_MAX);
    const QString longest_kept =
        QString::fromUcs4(reinterpret_cast<const char32_t*>(at_limit.constData()), Data::TEXT_MAX);
    ch.insert("sous_titre", longest_kept);  // exactly at the limit: kept whole
    write_chapter(env, 4, json_of(ch));
    use(env);
    QCOMPARE(Data::chapters().size(), 12);
    const QJsonObject loaded = Data::chapter("ch4");
    const QString text = loaded.value("fiche")[0]["blocs"][0]["contenu"].toString();
    // The extra character is the ellipsis, which is added after the TEXT_MAX characters that are
    // kept.
    QCOMPARE(text.toUcs4().size(), Data::TEXT_MAX + 1);  // characters, whatever their encoding in the file
    QVERIFY(text.endsWith(QChar(0x2026)));
    // Without the ellipsis the text must be an exact beginning of the original, so the cut may not
    // alter or split a character.
    QVERIFY(huge.startsWith(text.chopped(1)));
    QCOMPARE(loaded.value("sous_titre").toString(), longest_kept);
    QCOMPARE(Data::question("ch4_q2").value("q").toString(), QString("Question ?"));
    QCOMPARE(Data::errors().size(), 1);
    // The message counts the texts that were cut. It says 1, since the subtitle exactly at the
    // limit is not one of them.
    QVERIFY2(Data::errors().first().startsWith(chapter_file(env, 4) + " : 1 texte"),
             qPrintable(Data::errors().first()));
    // A chapter with a shortened text still counts as read.
    QVERIFY(Data::unread_chapters().isEmpty());
  }

  // The chapters that did not load, for the student: unparsable or of
  // another JSON type alike.
  void unread_chapters_are_named() {
    TestEnv env;
    write_full_content(env);
    QFile::remove(chapter_file(env, 3));
    // This one stops in the middle of a string, while the next is valid JSON but not an object;
    // both must end up in the list of unread chapters.
    write_chapter(env, 5, "{\"id\": \"ch5\", tronqu");
    write_chapter(env, 7, "[1, 2]");
    use(env);
    QCOMPARE(Data::chapters().size(), 9);
    // A folder set by the host may leave chapters out: the missing one is
    // not named, the damaged ones are.
    QCOMPARE(Data::unread_chapters(), (QStringList{"05_seriation", "07_conservation"}));
    // The shown name drops the number and the underscore at the front of the file name.
    QCOMPARE(Data::chapter_name("03_classification"), QString("classification"));
    QCOMPARE(Data::chapter_name("10_transcodages"), QString("transcodages"));
  }

  void other_json_types_are_skipped_silently_data() {
    QTest::addColumn<QByteArray>("bytes");
    // All the rows are valid JSON whose top level is not an object, so the parser itself has
    // nothing to report.
    QTest::newRow("tableau") << QByteArray("[{\"id\": \"x\"}]");
    QTest::newRow("nombre") << QByteArray("42");
    QTest::newRow("texte") << QByteArray("\"chapitre\"");
    QTest::newRow("null") << QByteArray(" null\n");
    QTest::newRow("booleen") << QByteArray("true");
  }
  void other_json_types_are_skipped_silently() {
    QFETCH(QByteArray, bytes);
    TestEnv env;
    write_full_content(env);
    write_chapter(env, 5, bytes);
    env.write("content/cas.json", bytes);
    use(env);
    QCOMPARE(Data::chapters().size(), 11);
    // Skipped without an error message, unlike a syntax error, which is reported with its line.
    QCOMPARE(Data::errors(), QStringList());
    QVERIFY(Data::cases().isEmpty());
    // The passations file was left valid, and its one record must still load.
    QCOMPARE(Data::passations().size(), 1);
  }

  void syntax_error_gives_path_and_real_line_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("line");
    // The bad word "oups" stands on the fifth line, counting the opening brace as the first.
    QTest::newRow("ligne 5") << QByteArray("{\n  \"id\": \"a\",\n  \"titre\": \"b\",\n  \"x\": 1,\n  \"y\": oups\n}")
                             << 5;
    QTest::newRow("tronque") << QByteArray("{\n\"id\": \"a\",\n\"questions\": [") << 3;
    QTest::newRow("vide") << QByteArray() << 1;
    QTest::newRow("virgule finale") << QByteArray("{\"id\": \"a\",}") << 1;
  }
  void syntax_error_gives_path_and_real_line() {
    QFETCH(QByteArray, bytes);
    QFETCH(int, line);
    TestEnv env;
    write_full_content(env);
    write_chapter(env, 2, bytes);
    use(env);
    QCOMPARE(Data::chapters().size(), 11);
    QCOMPARE(Data::errors().size(), 1);
    const QString message = Data::errors().first();
    QVERIFY2(message.startsWith(chapter_file(env, 2) + QStringLiteral(", ligne %1 : ").arg(line)), qPrintable(message));
    // With a one-digit line number, ", ligne 5 : " is 12 characters long, so anything beyond that
    // is the parser's text.
    QVERIFY(message.size() > chapter_file(env, 2).size() + 12);  // the parser's own text follows
  }

  void damaged_files_never_crash() {
    for (const Fixtures::Damaged& damaged : Fixtures::damaged_json()) {
      // A new folder for each sample keeps the damage of one from reaching the next.
      TestEnv env;
      write_full_content(env);
      write_chapter(env, 1, damaged.bytes);
      env.write("content/cas.json", damaged.bytes);
      env.write("content/passations.json", damaged.bytes);
      use(env);
      // Only the first chapter is damaged, so the eleven others must load each time.
      QVERIFY2(Data::chapters().size() == 11, qPrintable(damaged.name));
      QVERIFY(Data::cases().isEmpty());
      QVERIFY(Data::passations().isEmpty());
      QCOMPARE(Data::passations_note(), QString());
    }
  }

  void nothing_loaded_retries_throttled_with_bounded_errors() {
    // Time in this test moves by advance_ms(), so the wait between two attempts can be checked
    // without sleeping.
    ManualClock clock;
    TestEnv env;
    use(env);
    QVERIFY(!Data::loaded());
    QCOMPARE(Data::errors().size(), 14);  // 12 chapters, cases, passations
    QVERIFY(Data::chapters().isEmpty());
    write_full_content(env);
    clock.advance_ms(1000);
    // Valid files are there by now, and a load would give "#12ab3C". The default color shows that
    // the store did not look again after one second.
    QVERIFY(Data::chapter_color("ch1") == QString(Data::DEFAULT_COLOR));  // too soon: no new attempt
    QVERIFY(Data::chapters().isEmpty());
    // The cases and passations stay in place, so the next attempt can report only the twelve
    // chapters.
    for (const QString& f : Data::CHAPTER_FILES) QFile::remove(env.content_dir() + "/chapitres/" + f + ".json");
    clock.advance_ms(5000);
    // Six seconds have passed since the first attempt, and this plain read is enough to start a
    // new one.
    QVERIFY(Data::chapters().isEmpty());
    // Adding to the old list would give 14 + 12 = 26 messages; 12 shows that it was emptied first.
    QCOMPARE(Data::errors().size(), 12);  // a new attempt: the list starts again, it never grows
    write_full_content(env);
    Data::reload();  // an explicit reload needs no waiting
    QCOMPARE(Data::chapters().size(), 12);
    QCOMPARE(Data::errors(), QStringList());
  }

  void loaded_content_is_not_reread() {
    TestEnv env;
    write_full_content(env);
    use(env);
    QCOMPARE(Data::chapters().size(), 12);
    QFile::remove(chapter_file(env, 1));
    // Once loaded, content is served from memory, so removing a file changes nothing until a
    // reload.
    QCOMPARE(Data::chapters().size(), 12);
    QVERIFY(!Data::chapter("ch1").isEmpty());
  }

  void duplicate_ids_keep_both_records_and_index_the_later() {
    TestEnv env;
    write_full_content(env);
    QJsonObject c2 = chapter_record(2);
    // One id already used in chapter 1, two entries that are not records, and an id written as a
    // number.
    c2.insert("questions", QJsonArray{QJsonObject{{"id", "ch1_q0"}, {"q", "Plus tard"}}, 5, "x",
                                      QJsonObject{{"id", 17}, {"q", "Id numérique"}}});
    write_chapter(env, 2, json_of(c2));
    use(env);
    // For questions the later file wins the index, whereas case_by_id() returns the first of two
    // equal ids.
    QCOMPARE(Data::question("ch1_q0").value("q").toString(), QString("Plus tard"));
    QCOMPARE(Data::question("ch1_q0").value("chap").toString(), QString("ch2"));
    QCOMPARE(Data::chapter("ch1").value("questions").toArray().size(), 3);
    QCOMPARE(Data::chapter("ch2").value("questions").toArray().size(), 2);  // non-records dropped
    // A numeric id is found under its text form, "17".
    QCOMPARE(Data::question("17").value("q").toString(), QString("Id numérique"));
    // Three questions in chapter 1, two left in chapter 2, and three in each of the ten others
    // make 35. The duplicate is counted in both chapters.
    QCOMPARE(Data::all_questions().size(), 3 + 2 + 30);
  }

  void chapter_color_falls_back_data() {
    QTest::addColumn<QJsonValue>("couleur");
    QTest::addColumn<QString>("expected");
    // A valid color comes back exactly as written, with its mixed case.
    QTest::newRow("valide") << QJsonValue("#12ab3C") << "#12ab3C";
    // Undefined stands for a chapter without the key, which the test below removes.
    QTest::newRow("absente") << QJsonValue(QJsonValue::Undefined) << Data::DEFAULT_COLOR;
    QTest::newRow("nom") << QJsonValue("red") << Data::DEFAULT_COLOR;
    QTest::newRow("trop courte") << QJsonValue("#abc") << Data::DEFAULT_COLOR;
    QTest::newRow("nombre") << QJsonValue(123456) << Data::DEFAULT_COLOR;
    // In a regular expression "$" also matches before a final line break, so this row requires a
    // check up to the very end of the text.
    QTest::newRow("saut de ligne final") << QJsonValue("#12ab3c\n") << Data::DEFAULT_COLOR;
  }
  void chapter_color_falls_back() {
    QFETCH(QJsonValue, couleur);
    QFETCH(QString, expected);
    TestEnv env;
    write_full_content(env);
    QJsonObject c = chapter_record(1);
    if (couleur.isUndefined())
      c.remove("couleur");
    else
      c.insert("couleur", couleur);
    write_chapter(env, 1, json_of(c));
    use(env);
    QCOMPARE(Data::chapter_color("ch1"), expected);
    QCOMPARE(Data::chapter_color("inconnu"), QString(Data::DEFAULT_COLOR));
  }

  void cases_and_passations_lookups() {
    TestEnv env;
    write_full_content(env);
    use(env);
    QCOMPARE(Data::cases().size(), 3);  // the number in the list is not a record
    QCOMPARE(Data::case_by_id("maxime").value("titre").toString(), QString("A"));  // the first one
    QVERIFY(Data::case_by_id("inconnu").isEmpty());
    QCOMPARE(Data::passation("p1").value("chap").toString(), QString("ch3"));
    QVERIFY(Data::passation("p2").isEmpty());
    QCOMPARE(Data::passations_note(), QString("Exercice, pas un vrai test."));

    // "cas" is an object here instead of a list: it gives no cases and, as checked at the end, no
    // error.
    env.write("content/cas.json", "{\"cas\": {\"id\": \"x\"}}");
    env.write("content/passations.json", "{\"passations\": []}");
    // Needed because content already loaded is not read again by itself.
    Data::reload();
    QVERIFY(Data::cases().isEmpty());
    // The new file has no note, and the one from the previous load must not remain.
    QCOMPARE(Data::passations_note(), QString());
    QCOMPARE(Data::errors(), QStringList());
  }

  void default_folder_is_beside_the_program() {
    // An empty folder name brings back the default, the data folder next to the executable.
    Data::set_folder(QString());
    QCOMPARE(Data::folder(), QCoreApplication::applicationDirPath() + "/data");
  }
};

QTEST_GUILESS_MAIN(TestData)
#include "test_data.moc"
