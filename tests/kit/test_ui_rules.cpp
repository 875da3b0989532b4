// The color rule, color parsing and arithmetic, text sizes and fonts.
#include <QtTest>

#include "kit/ui.h"
#include "test_env.h"

// Checks colors and fonts through the UI functions. Family, text scale and font folder are
// settings shared by the whole process: fs() and font() read them, so a test sets them first and
// cleanup() puts them back.
class TestUiRules : public QObject {
  Q_OBJECT

 private slots:
  // Runs after each test function and after each row of a table, also when one fails, so a row
  // never starts with the family, scale or folder of the row before.
  void cleanup() {
    UI::set_font_family("lexend");
    UI::set_text_scale(1.0);
    UI::set_font_folder(QString());
  }

  void text_on_data() {
    QTest::addColumn<QColor>("bg");
    QTest::addColumn<QColor>("text");
    QTest::addColumn<double>("contrast");  // with white; < 0 when not checked
    QTest::newRow("accent") << UI::ACCENT << UI::WHITE << 4.9;
    QTest::newRow("bad") << UI::BAD << UI::WHITE << 3.9;
    QTest::newRow("ink") << UI::INK << UI::WHITE << -1.0;
    // White reaches just 2.7 on this color and ink is expected, while "bad" keeps white at 3.9:
    // the switch lies between these two.
    QTest::newRow("good") << UI::GOOD << UI::INK << 2.7;
    QTest::newRow("warn") << UI::WARN << UI::INK << -1.0;
    QTest::newRow("gold") << UI::GOLD << UI::INK << -1.0;
    QTest::newRow("white") << UI::WHITE << UI::INK << 1.0;
  }
  void text_on() {
    QFETCH(QColor, bg);
    QFETCH(QColor, text);
    QFETCH(double, contrast);
    QCOMPARE(UI::text_on(bg), text);
    // The table gives contrasts to one decimal, so the tolerance covers a rounding of up to 0.05.
    // Rows with -1.0 skip this check and test the choice of color alone.
    if (contrast > 0)
      QVERIFY2(std::abs(UI::contrast(UI::WHITE, bg) - contrast) < 0.06,
               qPrintable(QString::number(UI::contrast(UI::WHITE, bg))));
  }

  void luminance_ends() {
    QCOMPARE(UI::rel_luminance(Qt::white), 1.0);
    QCOMPARE(UI::rel_luminance(Qt::black), 0.0);
    // 21 is the largest contrast there is: (1.0 + 0.05) / (0.0 + 0.05).
    QVERIFY(std::abs(UI::contrast(Qt::white, Qt::black) - 21.0) < 1e-9);
    // The order of the two colors must not change the ratio, so callers need not know which is
    // lighter.
    QCOMPARE(UI::contrast(UI::ACCENT, UI::WHITE), UI::contrast(UI::WHITE, UI::ACCENT));
  }

  // Just a # with six hex digits is accepted, in either case; other text gives the accent. QColor
  // alone would also take "red" and the eight-digit form with alpha, so these rows hold color_of
  // to the stricter rule.
  void color_of_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QColor>("color");
    QTest::newRow("empty") << "" << UI::ACCENT;
    QTest::newRow("valid") << "#2fb36d" << UI::GOOD;
    QTest::newRow("upper case") << "#2FB36D" << UI::GOOD;
    QTest::newRow("five digits") << "#12345" << UI::ACCENT;
    QTest::newRow("color name") << "red" << UI::ACCENT;
    QTest::newRow("no hash") << "2fb36d" << UI::ACCENT;
    QTest::newRow("not hex") << "#gggggg" << UI::ACCENT;
    QTest::newRow("with alpha") << "#802fb36d" << UI::ACCENT;
    QTest::newRow("spaces") << " #2fb36d" << UI::ACCENT;
  }
  void color_of() {
    QFETCH(QString, text);
    QFETCH(QColor, color);
    QCOMPARE(UI::color_of(text), color);
    QVERIFY(UI::color_of(text).isValid());
  }

  void material_colors() {
    QCOMPARE(UI::TOKEN().size(), 11);
    QCOMPARE(UI::token_color("bordeaux"), QColor("#8c1f3f"));
    // An unknown name falls back to the accent instead of an invalid color.
    QCOMPARE(UI::token_color("fuchsia"), UI::ACCENT);
  }

  void arithmetic() {
    const QColor c(100, 200, 50, 128);
    // 100 x (1 - 0.25) = 75, and the next line checks that the alpha of 128 is left alone.
    QCOMPARE(UI::darkened(c, 0.25).red(), 75);
    QCOMPARE(UI::darkened(c, 0.25).alpha(), 128);
    // Halfway from 0 to 255 is 127.5, which rounds up to 128.
    QCOMPARE(UI::lightened(QColor(0, 0, 0), 0.5), QColor(128, 128, 128));
    // The last argument is the share of the second color: 255 x 0.75 = 191.25, so 191.
    QCOMPARE(UI::blended(Qt::white, QColor(0, 0, 0), 0.25), QColor(191, 191, 191));
    QCOMPARE(UI::with_alpha(UI::INK, 0.5).alpha(), 128);
  }

  // The opendyslexic rows fit an extra factor of 0.9 before rounding: 20 x 1.15 x 0.9 = 20.7 gives
  // 21, and 20 x 1.3 x 0.9 = 23.4 gives 23. The other two families use the scale alone.
  void fs_table_data() {
    QTest::addColumn<QString>("family");
    QTest::addColumn<double>("scale");
    QTest::addColumn<double>("size");
    QTest::addColumn<int>("px");
    QTest::newRow("lexend 1.0") << "lexend" << 1.0 << 20.0 << 20;
    QTest::newRow("lexend 1.15") << "lexend" << 1.15 << 20.0 << 23;
    QTest::newRow("lexend 1.3") << "lexend" << 1.3 << 20.0 << 26;
    QTest::newRow("dyslexic 1.0") << "opendyslexic" << 1.0 << 20.0 << 18;
    QTest::newRow("dyslexic 1.15") << "opendyslexic" << 1.15 << 20.0 << 21;
    QTest::newRow("dyslexic 1.3") << "opendyslexic" << 1.3 << 20.0 << 23;
    QTest::newRow("atkinson 1.3") << "atkinson" << 1.3 << 20.0 << 26;
    QTest::newRow("floor of 10") << "lexend" << 1.0 << 8.0 << 10;
    // 8 x 1.3 x 0.9 = 9.36 would round to 9, so the floor of 10 applies after scaling.
    QTest::newRow("floor, dyslexic large") << "opendyslexic" << 1.3 << 8.0 << 10;
    QTest::newRow("half rounds up") << "lexend" << 1.0 << 14.5 << 15;
    QTest::newRow("half at scale") << "lexend" << 1.3 << 15.0 << 20;  // 19.5
  }
  void fs_table() {
    QFETCH(QString, family);
    QFETCH(double, scale);
    QFETCH(double, size);
    QFETCH(int, px);
    UI::set_font_family(family);
    UI::set_text_scale(scale);
    QCOMPARE(UI::fs(size), px);
  }

  void unknown_family_falls_back() {
    UI::set_font_family("comic");
    QCOMPARE(UI::font_family(), QString("lexend"));
    QCOMPARE(UI::TEXT_SCALE_NAMES(), QStringList({"Normal", "Grand", "Très grand"}));
  }

  // Needs the Atkinson file in the default folder: with another family drawn in its place, the
  // name check fails.
  void fonts_load_from_folder() {
    UI::set_font_family("atkinson");
    const QFont regular = UI::font();
    QVERIFY2(regular.family().contains("Atkinson"), qPrintable(regular.family()));
    const QFont bold = UI::font(true);
    QCOMPARE(bold.family(), regular.family());
    QCOMPARE(bold.weight(), QFont::Bold);
    QVERIFY(regular.styleStrategy() & QFont::NoSubpixelAntialias);
    QCOMPARE(UI::font_px(20).pixelSize(), 20);
    QCOMPARE(UI::font_px(20, true).pixelSize(), 20);
  }

  // A family whose file is missing (a font the setup could not fetch) is left
  // out, and the first family present is drawn in its place: OpenDyslexic from
  // its Debian package when the fonts folder is empty, else the system font.
  void missing_font_file_falls_back_to_a_present_family() {
    TestEnv env;
    UI::set_font_folder(env.path("no-fonts"));
    UI::set_font_family("lexend");
    // Relies on OpenDyslexic being the last entry of FONTS(). Whether its system file exists
    // decides the expected values below, so the test holds on machines with and without the
    // package.
    const bool system_dyslexic = QFile::exists(UI::FONTS().last().system_file);
    QCOMPARE(UI::available_font_keys(), system_dyslexic ? QStringList{"opendyslexic"} : QStringList{});
    QVERIFY(!UI::font_available("lexend"));
    // With no family present at all, the chosen key stays "lexend" although the font drawn is the
    // application's own.
    QCOMPARE(UI::font_family(), system_dyslexic ? QString("opendyslexic") : QString("lexend"));
    const QFont f = UI::font();
    QCOMPARE(f.family(), system_dyslexic ? QString("OpenDyslexic") : QGuiApplication::font().family());
    QVERIFY(env.logged("Fichier introuvable : "));
    // Bold still works on the fallback.
    QCOMPARE(UI::font(true).weight(), QFont::Bold);
  }
  void a_folder_with_one_font_draws_it_for_a_missing_choice() {
    TestEnv env;
    const QString folder = env.path("one-font");
    QDir().mkpath(folder);
    const QString atkinson = QCoreApplication::applicationDirPath() + "/fonts/AtkinsonHyperlegible-Regular.ttf";
    if (!QFile::exists(atkinson)) QSKIP("Atkinson Hyperlegible absent (tools/setup la télécharge)");
    // The copy keeps the file name of the original. QFile::copy does not overwrite and returns
    // false when the target exists, so the folder must start without this file.
    QVERIFY(QFile::copy(atkinson, folder + "/AtkinsonHyperlegible-Regular.ttf"));
    UI::set_font_folder(folder);
    UI::set_font_family("lexend");
    QCOMPARE(UI::font_family(), QString("atkinson"));
    // OpenDyslexic may be listed too, through its system file, which is why the test looks at the
    // first key and not at the whole list.
    QCOMPARE(UI::available_font_keys().first(), QString("atkinson"));
    QVERIFY(!UI::available_font_keys().contains("lexend"));
    UI::set_font_family("opendyslexic");
    // The system file can make this choice available even though the folder lacks it, so the
    // expected family depends on font_available().
    QCOMPARE(UI::font_family(), UI::font_available("opendyslexic") ? QString("opendyslexic") : QString("atkinson"));
  }

  void theme() {
    const UI::Theme t = UI::make_theme();
    QCOMPARE(t.font.pixelSize(), UI::fs(20));
    QCOMPARE(t.palette.color(QPalette::WindowText), UI::INK);
    QVERIFY(t.style_sheet.contains("QToolTip"));
    QVERIFY(t.style_sheet.contains("QScrollBar::handle"));
    QVERIFY(t.style_sheet.contains("QSlider::sub-page"));
    QWidget root;
    // The size is read back from the widget, which shows that apply_theme() hands the theme's font
    // on to the root.
    UI::apply_theme(&root, t);
    QCOMPARE(root.font().pixelSize(), UI::fs(20));
  }
};

QTEST_MAIN(TestUiRules)
#include "test_ui_rules.moc"
