// The transfer code: round trips, whitespace, the system's gzip/base64/md5sum
// in both directions, and every malformed code refused without a change.
#include <QtTest>

#include "progress/save.h"
#include "progress/transfer.h"
#include "test_env.h"

using Save::Import;

namespace {
// The check is the first 8 lowercase hex digits of the MD5 of the Base64 text, not of the JSON. A
// test that alters the data field must compute it again, or the code is refused for its check
// before the altered part matters.
QByteArray check_of(const QByteArray& text) {
  return QCryptographicHash::hash(text, QCryptographicHash::Md5).toHex().left(8);
}

// A code around any bytes: gzip + Base64, the announced size and the check
// computed unless given.
QString code_for(const QByteArray& json, qint64 size = std::numeric_limits<qint64>::min()) {
  // The default size is the lowest qint64, so that 0 and -5 can still be passed as sizes to
  // announce. The check covers the Base64 text alone, so a wrong size here comes with a matching
  // check and is refused for the size itself.
  const QByteArray b64 = Save::gzip(json).toBase64();
  return QString::fromLatin1(
      "KVZ1:" + QByteArray::number(size == std::numeric_limits<qint64>::min() ? json.size() : size) + ":" +
      check_of(b64) + ":" + b64);
}
// A code whose data field is given raw (its check made to match).
QString code_with_data(qint64 size, const QByteArray& field) {
  // The field goes in as it stands, neither compressed nor encoded, and its check matches. A
  // refusal then comes from the Base64, the gzip stream, the announced size or the JSON.
  return QString::fromLatin1("KVZ1:" + QByteArray::number(size) + ":" + check_of(field) + ":" + field);
}
QByteArray compact(const QJsonObject& o) { return QJsonDocument(o).toJson(QJsonDocument::Compact); }

QJsonObject progress_doc() {
  // Starting from the default data keeps the fields a load would fill in, so the document can be
  // compared whole after a round trip.
  QJsonObject d = Save::default_data();
  d.insert("xp", 1234);
  d.insert("badges", QJsonArray{"combo5", "premier"});
  d.insert("q", QJsonObject{{"q1", QJsonObject{{"ok", 3}, {"ko", 1}, {"b", 2}, {"d", 20500}, {"j", 20498}}}});
  // The accented letter and the two quotation marks take two bytes each in UTF-8, so this text is
  // three bytes longer than its character count. A size counted in characters would not match.
  d.insert("marques", QJsonArray{"nombre|Le comptage « un à un »"});
  return d;
}

bool tool(const char* name) { return !QStandardPaths::findExecutable(name).isEmpty(); }

// Returns standard output alone; the exit status and error output are dropped, so callers judge
// the result by its content.
QByteArray shell(const QString& script, const QByteArray& input = QByteArray()) {
  QProcess p;
  p.start("sh", {"-c", script});
  p.waitForStarted();
  p.write(input);
  // Tools that read to the end of their input, such as md5sum or base64 -d, would wait until the
  // 20-second limit if this channel stayed open.
  p.closeWriteChannel();
  p.waitForFinished(20000);
  return p.readAllStandardOutput();
}
}  // namespace

// QtTest runs all slots on one object, so _file and _doc outlive a test. Each test makes its own
// TestEnv, and those that end with untouched() call device() first to take fresh snapshots. A slot
// ending in _data supplies the rows for the slot of the same name without that ending.
class TestSaveTransfer : public QObject {
  Q_OBJECT
 private:
  QByteArray _file;
  QJsonObject _doc;
  // A loaded device with some progress and its own settings, saved once.
  void device(const TestEnv& env) {
    // The load comes first because it would replace the progress assigned on the next line.
    Save::load_data();
    Save::data() = progress_doc();
    Save::set_setting("police", "atkinson");
    // Nothing may be left unsaved here: the file and the data in memory are recorded next as the
    // state a refused import must leave.
    QVERIFY(!Save::dirty());
    _file = env.read("dazidez_kvz.json");
    _doc = Save::data();
  }
  // Compares memory, file bytes and the dirty flag with what device() recorded. A failed check
  // returns from this helper only, and the test is still reported as failed.
  void untouched(const TestEnv& env) {
    QCOMPARE(Save::data(), _doc);
    QCOMPARE(env.read("dazidez_kvz.json"), _file);
    QVERIFY(!Save::dirty());
  }

 private slots:
  void code_has_its_four_fields_and_no_settings() {
    TestEnv env;
    device(env);
    const QString code = Save::export_code();
    static const QRegularExpression shape("^KVZ1:[0-9]+:[0-9a-f]{8}:[A-Za-z0-9+/]+=*$");
    QVERIFY2(shape.match(code).hasMatch(), qPrintable(code));
    const QJsonObject parsed = Save::parse_code(code);
    QVERIFY(!parsed.contains("reglages"));
    QJsonObject expected = Save::data();
    expected.remove("reglages");
    QCOMPARE(parsed, expected);
    // The second field announces the size in bytes of the compact JSON without the settings.
    // QJsonObject keeps its keys sorted, so writing the expected object again gives the same
    // bytes.
    QCOMPARE(code.split(':')[1].toLongLong(), qint64(compact(expected).size()));
  }

  void export_then_import_keeps_progress_and_settings() {
    TestEnv env;
    device(env);
    const QString code = Save::export_code();
    // With the old save gone, the file read at the end can only be one the import wrote.
    QFile::remove(env.save_path());
    QCOMPARE(Save::import_code(code), Import::OK);
    QCOMPARE(Save::data(), _doc);
    QVERIFY(!Save::dirty());
    QCOMPARE(QJsonDocument::fromJson(env.read("dazidez_kvz.json")).object(), _doc);
  }

  void import_replaces_progress_but_keeps_this_devices_settings() {
    TestEnv env;
    device(env);
    // The code carries settings of its own, which must be ignored: the font stays atkinson and the
    // sounds stay on. It has no badges and no questions, and both must end up empty, which shows
    // that progress is replaced and not merged.
    QJsonObject other{{"version", 1}, {"xp", 7}, {"reglages", QJsonObject{{"police", "lexend"}, {"sons", false}}}};
    QCOMPARE(Save::import_code(code_for(compact(other))), Import::OK);
    QCOMPARE(Save::whole("xp"), qint64(7));
    QCOMPARE(Save::list("badges"), QJsonArray());
    QCOMPARE(Save::data().value("q").toObject(), QJsonObject());
    QCOMPARE(Save::setting("police").toString(), QString("atkinson"));
    QCOMPARE(Save::setting("sons").toBool(), true);
  }

  void whitespace_anywhere_is_ignored_data() {
    QTest::addColumn<int>("style");
    QTest::newRow("lignes de 60") << 0;
    QTest::newRow("espaces autour") << 1;
    QTest::newRow("tabulations et CRLF") << 2;
  }
  void whitespace_anywhere_is_ignored() {
    QFETCH(int, style);
    TestEnv env;
    device(env);
    const QString code = Save::export_code();
    QString pasted;
    if (style == 0)
      for (int i = 0; i < code.size(); i += 60) pasted += code.mid(i, 60) + "\n";
    if (style == 1) pasted = "   " + code + "  \n";
    // The step of 7 makes i alternate between even and odd, so the breaks alternate too: CRLF
    // after the piece at 0, a tab after the one at 7, CRLF after the one at 14.
    if (style == 2)
      for (int i = 0; i < code.size(); i += 7) pasted += code.mid(i, 7) + (i % 2 ? "\t" : "\r\n");
    QCOMPARE(Save::parse_code(pasted), Save::parse_code(code));
    QCOMPARE(Save::import_code(pasted), Import::OK);
  }

  void read_only_device_refuses_both_ways() {
    TestEnv env;
    // A save of version 2 makes the run read-only. Its xp of 5 is not taken into memory, where xp
    // reads 0, and the file must keep its bytes after the refused import.
    const QByteArray newer = compact({{"version", 2}, {"xp", 5}});
    env.write("dazidez_kvz.json", newer);
    Save::load_data();
    QVERIFY(Save::readonly());
    QCOMPARE(Save::export_code(), QString());
    QCOMPARE(Save::import_code(code_for(compact({{"version", 1}, {"xp", 99}}))), Import::PROTECTED);
    QCOMPARE(Save::whole("xp"), qint64(0));
    QCOMPARE(env.read("dazidez_kvz.json"), newer);
  }

  void every_single_character_change_is_refused() {
    TestEnv env;
    device(env);
    const QString code = Save::export_code();
    const int data_start = code.lastIndexOf(':') + 1;
    // Back over the colon and the 8 check digits. With a three-digit size, the data starts at 18,
    // the colon is at 17 and the check runs from 9 to 16.
    const int check_start = data_start - 9;
    for (int i = check_start; i < code.size(); ++i) {
      if (i == data_start - 1) continue;  // the separator
      QString damaged = code;
      // Putting A everywhere, and B where an A already stands, makes sure the character really
      // changes, the padding included.
      damaged[i] = code[i] == QChar('A') ? QChar('B') : QChar('A');
      QVERIFY2(Save::parse_code(damaged).isEmpty(), qPrintable(QString::number(i)));
      QCOMPARE(Save::import_code(damaged), Import::INVALID);
    }
    untouched(env);
  }

  void truncated_anywhere_is_refused() {
    TestEnv env;
    device(env);
    const QString code = Save::export_code();
    for (int n = 0; n < code.size(); ++n)
      QVERIFY2(Save::parse_code(code.left(n)).isEmpty(), qPrintable(QString::number(n)));
    // Cut in the data field with the check recomputed: the gzip stream is short.
    const QByteArray json = compact(progress_doc());
    const QByteArray b64 = Save::gzip(json).toBase64();
    // Cuts at multiples of 4 leave whole Base64 groups, so the text still decodes and its check
    // matches. The short gzip stream is what must be noticed.
    for (int n = 4; n < b64.size(); n += 4)
      QVERIFY(Save::parse_code(code_with_data(json.size(), b64.left(n))).isEmpty());
    QCOMPARE(Save::import_code(code.left(code.size() - 3)), Import::INVALID);
    untouched(env);
  }

  void malformed_codes_are_invalid_data() {
    QTest::addColumn<QString>("code");
    const QByteArray json = compact({{"version", 1}, {"xp", 3}});
    const qint64 n = json.size();
    const QByteArray gz = Save::gzip(json);
    const QByteArray b64 = gz.toBase64();
    const QString good = code_for(json);
    QTest::newRow("vide") << QString();
    // The first five characters are the prefix with its colon, so mid(5) starts at the size.
    QTest::newRow("préfixe absent") << good.mid(5);
    QTest::newRow("préfixe minuscule") << "kvz1:" + good.mid(5);
    QTest::newRow("préfixe KVZ2") << "KVZ2:" + good.mid(5);
    QTest::newRow("deux champs") << QString::fromLatin1("KVZ1:" + QByteArray::number(n) + ":" + b64);
    QTest::newRow("quatre champs") << good + ":x";
    QTest::newRow("taille +1") << code_for(json, n + 1);
    QTest::newRow("taille -1") << code_for(json, n - 1);
    QTest::newRow("taille 0") << code_for(json, 0);
    QTest::newRow("taille -5") << code_for(json, -5);
    QTest::newRow("taille 20000001") << code_for(json, 20000001);
    QTest::newRow("taille 30 chiffres") << QString::fromLatin1("KVZ1:" + QByteArray(30, '9') + ":" + check_of(b64) +
                                                               ":" + b64);
    // The digits of n are appended, not added. Here n is 20, which gives 1844674407370955161620,
    // or 2^64 times 100 plus 20. A 64-bit parser that wrapped round would read 20 and accept the
    // code.
    QTest::newRow("taille 2^64+n") << QString::fromLatin1("KVZ1:18446744073709551616" + QByteArray::number(n) + ":" +
                                                          check_of(b64) + ":" + b64);
    // This row and the next two write the right value in another form, +20, 20.0 and 0x14. The
    // size field takes plain decimal digits only.
    QTest::newRow("taille +n") << QString::fromLatin1("KVZ1:+" + QByteArray::number(n) + ":" + check_of(b64) + ":" +
                                                      b64);
    QTest::newRow("taille réelle") << QString::fromLatin1("KVZ1:" + QByteArray::number(n) + ".0:" + check_of(b64) +
                                                          ":" + b64);
    QTest::newRow("taille hexadécimale") << QString::fromLatin1("KVZ1:0x" + QByteArray::number(n, 16) + ":" +
                                                                check_of(b64) + ":" + b64);
    QTest::newRow("contrôle majuscule") << QString::fromLatin1("KVZ1:" + QByteArray::number(n) + ":" +
                                                               check_of(b64).toUpper() + ":" + b64);
    QTest::newRow("contrôle vide") << QString::fromLatin1("KVZ1:" + QByteArray::number(n) + "::" + b64);
    QTest::newRow("données vides") << code_with_data(n, "");
    // Qt's Base64 decoder skips foreign characters by default and would recover the good gzip
    // stream from this field. The row holds only while decoding is strict.
    QTest::newRow("base64 caractères invalides") << code_with_data(n, b64.left(8) + "*!" + b64.mid(8));
    QTest::newRow("base64 url") << code_with_data(n, b64 + "-_");
    // qCompress puts a four-byte length before its zlib stream; dropping it leaves valid zlib data
    // that lacks the gzip header.
    QTest::newRow("pas du gzip (zlib)") << code_with_data(n, qCompress(json).mid(4).toBase64());
    QTest::newRow("pas du gzip (texte)") << code_with_data(n, json.toBase64());
    QTest::newRow("gzip suivi de déchets") << code_with_data(n, (gz + "xyz").toBase64());
    // The gzip format allows several members in a row, and gunzip would output the JSON twice. A
    // code must hold exactly one.
    QTest::newRow("deux membres gzip") << code_with_data(n, (gz + gz).toBase64());
    // Spaces before a JSON value are legal, so the text would parse once unpacked. It is refused
    // because it grows to 10,000,020 bytes where 20 are announced.
    QTest::newRow("bombe gzip") << code_with_data(n, Save::gzip(QByteArray(10'000'000, ' ') + json).toBase64());
    QTest::newRow("bombe, taille maximale")
        << code_with_data(20'000'000, Save::gzip(QByteArray(30'000'000, ' ')).toBase64());
    QTest::newRow("gzip altéré, contrôle refait") << [&] {
      QByteArray bad = gz;
      // A gzip stream ends with four bytes of CRC and four of length, so the sixth byte from the
      // end belongs to the CRC. The compressed data stays intact, and only comparing the CRC
      // reveals the change.
      bad[bad.size() - 6] = char(bad[bad.size() - 6] ^ 0x40);  // inside the CRC
      return code_with_data(n, bad.toBase64());
    }();
    QTest::newRow("json tableau") << code_for("[1,2,3]");
    QTest::newRow("json texte") << code_for("\"bonjour\"");
    QTest::newRow("json nombre") << code_for("1");
    QTest::newRow("json cassé") << code_for("{\"version\": 1, ");
    QTest::newRow("utf-8 invalide") << code_for("{\"version\": 1, \"x\": \"\xff\xfe\"}");
    QTest::newRow("version absente") << code_for("{\"xp\": 3}");
    QTest::newRow("version 0") << code_for("{\"version\": 0}");
    // The version must be a number of at least 1. It is not rounded up, so 0.99 is refused, and
    // neither text nor true counts as a number.
    QTest::newRow("version 0.99") << code_for("{\"version\": 0.99}");
    QTest::newRow("version texte") << code_for("{\"version\": \"1\"}");
    QTest::newRow("version null") << code_for("{\"version\": null}");
    QTest::newRow("version vraie") << code_for("{\"version\": true}");
    QTest::newRow("version négative") << code_for("{\"version\": -1}");
    QTest::newRow("version 2^31") << code_for("{\"version\": 2147483648}");
    QTest::newRow("version 1e300") << code_for("{\"version\": 1e300}");
  }
  void malformed_codes_are_invalid() {
    QFETCH(QString, code);
    TestEnv env;
    device(env);
    QVERIFY(Save::parse_code(code).isEmpty());
    QCOMPARE(Save::import_code(code), Import::INVALID);
    untouched(env);
  }

  void newer_versions_are_told_apart_data() {
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<int>("result");
    QTest::newRow("version 2") << QByteArray("{\"version\": 2, \"xp\": 1}") << int(Import::NEWER);
    QTest::newRow("version 2.5") << QByteArray("{\"version\": 2.5}") << int(Import::NEWER);
    // 2^30 is the highest version still reported as newer; one more makes the code invalid, like
    // the 2^31 and 1e300 rows of the malformed codes.
    QTest::newRow("version 2^30") << QByteArray("{\"version\": 1073741824}") << int(Import::NEWER);
    QTest::newRow("version 2^30+1") << QByteArray("{\"version\": 1073741825}") << int(Import::INVALID);
    QTest::newRow("version 1.9") << QByteArray("{\"version\": 1.9, \"xp\": 1}") << int(Import::OK);
  }
  void newer_versions_are_told_apart() {
    QFETCH(QByteArray, json);
    QFETCH(int, result);
    TestEnv env;
    device(env);
    QCOMPARE(int(Save::import_code(code_for(json))), result);
    // Both refusals, newer and invalid, must change nothing. An accepted 1.9 is cut down to
    // version 1 in the data.
    if (Import(result) != Import::OK)
      untouched(env);
    else
      QCOMPARE(Save::data().value("version").toInt(), 1);
  }

  void damaged_values_in_a_code_are_repaired_like_a_file() {
    TestEnv env;
    device(env);
    const QJsonObject sent{
        {"version", 1},
        {"xp", "beaucoup"},
        {"badges", QJsonArray{"combo5", 3, QJsonValue::Null}},
        {"chap", QJsonObject{{"nombre", QJsonObject{{"etoiles", QJsonArray{1, true, "x"}}}}, {"x", 2}}},
        {"q", QJsonObject{{"q1", QJsonObject{{"b", "5"}, {"ok", 2}}}, {"q2", 9}}},
        {"defi", QJsonObject{{"scores", QJsonObject{{"20000", "x"}}}}}};
    QCOMPARE(Save::import_code(code_for(compact(sent))), Import::OK);
    env.write("copie.json", QJsonDocument(sent).toJson());
    // The same document is loaded as a plain file from another path, then the path is set back and
    // the import's own save is loaded again. Both results have thus passed through a load. The
    // settings are left out of the comparison because the copy has none.
    Save::set_path(env.path("copie.json"));
    Save::load_data();
    const QJsonObject from_file = Save::data();
    Save::set_path(env.save_path());
    Save::load_data();
    QJsonObject imported = Save::data();
    imported.remove("reglages");
    QJsonObject expected = from_file;
    expected.remove("reglages");
    QCOMPARE(imported, expected);
    QCOMPARE(Save::list("badges"), QJsonArray{"combo5"});
    // Only a real true counts as a star; 1 and the text become false, and the list keeps its
    // length. Badges differ: entries that are not text are dropped.
    QCOMPARE(Save::entry("chap", "nombre").value("etoiles").toArray(), (QJsonArray{false, true, false}));
    QCOMPARE(Save::entry("q", "q1"), (QJsonObject{{"ok", 2}}));
    QVERIFY(!Save::has_entry("q", "q2"));
  }

  void failed_write_keeps_the_import_in_memory() {
    TestEnv env;
    device(env);
    // A folder standing where the temporary file goes makes the write fail while the old save
    // stays in place.
    QVERIFY(QDir().mkpath(Save::temp_path()));
    QCOMPARE(Save::import_code(code_for(compact({{"version", 1}, {"xp", 77}}))), Import::WRITE_FAILED);
    QCOMPARE(Save::whole("xp"), qint64(77));
    QVERIFY(Save::dirty());
    QCOMPARE(env.read("dazidez_kvz.json"), _file);
    QVERIFY(QDir().rmdir(Save::temp_path()));
    // The imported data stayed in memory and marked dirty, so a plain save is enough once the
    // obstacle is gone, without the code being pasted again.
    QVERIFY(Save::save());
    QCOMPARE(Save::_count(QJsonDocument::fromJson(env.read("dazidez_kvz.json")).object().value("xp")), qint64(77));
  }

  void gunzip_never_goes_past_the_announced_size() {
    const QByteArray text(5000, 'k');
    const QByteArray gz = Save::gzip(text);
    // The size must match exactly: one byte less or more than the real 5000 gives an empty result,
    // as do zero, a size above the limit and empty input.
    QCOMPARE(Save::gunzip_exact(gz, 5000), text);
    QVERIFY(Save::gunzip_exact(gz, 4999).isEmpty());
    QVERIFY(Save::gunzip_exact(gz, 5001).isEmpty());
    QVERIFY(Save::gunzip_exact(gz, 0).isEmpty());
    QVERIFY(Save::gunzip_exact(gz, Save::MAX_CODE_BYTES + 1).isEmpty());
    QVERIFY(Save::gunzip_exact(QByteArray(), 10).isEmpty());
  }

  // Real peers: the system tools make a code we import, and decode ours.
  void code_made_by_system_tools_imports() {
    if (!tool("gzip") || !tool("base64") || !tool("md5sum")) QSKIP("gzip, base64 or md5sum missing");
    TestEnv env;
    device(env);
    const QByteArray json = compact({{"version", 1}, {"xp", 321}, {"marques", QJsonArray{"nombre|Équivalence"}}});
    env.write("doc.json", json);
    // printf %s adds no newline, which would change the MD5, and tr removes the padding some wc
    // versions print. QString::arg replaces %1 and leaves the %s of the shell alone.
    const QString script = QStringLiteral(
                               "cd '%1' && b=$(gzip -c -n doc.json | base64 -w0) && "
                               "printf 'KVZ1:%s:%s:%s' \"$(wc -c < doc.json | tr -d ' ')\" \"$(printf %s \"$b\" | "
                               "md5sum | cut -c1-8)\" \"$b\"")
                               .arg(env.dir());
    const QString code = QString::fromLatin1(shell(script));
    QVERIFY2(code.startsWith("KVZ1:"), qPrintable(code));
    QCOMPARE(Save::import_code(code), Import::OK);
    QCOMPARE(Save::whole("xp"), qint64(321));
    QCOMPARE(Save::list("marques"), QJsonArray{"nombre|Équivalence"});
    // gzip -9 with a stored name, and base64 wrapped at 76 columns, also import.
    const QString wrapped =
        QStringLiteral(
            "cd '%1' && b=$(gzip -9 -c doc.json | base64 -w0) && "
            "printf 'KVZ1:%s:%s:' \"$(wc -c < doc.json | tr -d ' ')\" \"$(printf %s \"$b\" | md5sum | cut -c1-8)\" && "
            "printf %s \"$b\" | fold -w 76")
            .arg(env.dir());
    // The check was computed before fold broke the lines, so the import must remove whitespace
    // before it compares.
    QCOMPARE(Save::import_code(QString::fromLatin1(shell(wrapped))), Import::OK);
  }

  void exported_code_decodes_with_system_tools() {
    if (!tool("gzip") || !tool("base64") || !tool("md5sum")) QSKIP("gzip, base64 or md5sum missing");
    TestEnv env;
    device(env);
    const QStringList fields = Save::export_code().split(':');
    QCOMPARE(fields.size(), 4);
    const QByteArray b64 = fields[3].toLatin1();
    // md5sum prints the digest first, so its first 8 characters are the check field.
    QCOMPARE(shell("md5sum", b64).left(8), fields[2].toLatin1());
    const QByteArray json = shell("base64 -d | gzip -dc", b64);
    QJsonObject expected = Save::data();
    expected.remove("reglages");
    QCOMPARE(json, compact(expected));
    QCOMPARE(qint64(json.size()), fields[1].toLongLong());
  }
};

// Runs the slots under a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TestSaveTransfer)
#include "test_save_transfer.moc"
