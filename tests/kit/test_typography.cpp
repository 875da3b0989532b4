// French typography at display time: the signs that need a space keep it
// unbroken, the others are left alone, and the text widgets show the result
// while their text stays as it was set.
#include <QTest>
#include <QTextLayout>

#include "kit/key_button.h"
#include "kit/labels.h"
#include "kit/typography.h"
#include "kit/ui_fonts.h"
#include "kit/ui_state.h"

namespace {
// The word joiner: it has no width and forbids a line break where it stands. The glyph checks let
// it pass, as it draws nothing.
constexpr QChar JOINER(0x2060);
}  // namespace

// The font family and the cache are global. Each test that changes the font clears the cache with
// it, and the loops over all fonts put "lexend" back at the end.
class TestTypography : public QObject {
  Q_OBJECT
 private slots:
  void signs_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");
    // The font is chosen before the spaces are read, because they depend on it. signs() sets no
    // font itself and relies on this one still being in place.
    UI::set_font_family("lexend");
    UI::clear_cache();
    // The expected texts are built from the same spaces that the pass uses. The rows thus check
    // where a space goes and whether it is wide or narrow, not which character a font gets.
    const QString NB = UI::french_spaces().wide, NNB = UI::french_spaces().narrow;
    QTest::newRow("colon") << "Source : diapo"
                           << "Source" + NB + ": diapo";
    // However many spaces are typed before the sign, one kept space replaces them.
    QTest::newRow("two spaces before a colon") << "Objectif  : 3"
                                               << "Objectif" + NB + ": 3";
    // A colon with no space before it gets none, or times would be torn apart.
    QTest::newRow("time stays") << "à 10:30"
                                << "à 10:30";
    // The narrow space goes before "!", "?" and ";", the wide one before ":" and inside
    // guillemets.
    QTest::newRow("exclamation and question") << "Bravo ! Et toi ?"
                                              << "Bravo" + NNB + "! Et toi" + NNB + "?";
    QTest::newRow("semicolon") << "un ; deux"
                               << "un" + NNB + "; deux";
    QTest::newRow("guillemets with spaces") << "« Passer »"
                                            << "«" + NB + "Passer" + NB + "»";
    // Unlike the colon, guillemets get their inner spaces even when none were typed.
    QTest::newRow("guillemets without spaces") << "«mot»"
                                               << "«" + NB + "mot" + NB + "»";
    QTest::newRow("a lone question mark") << "?"
                                          << "?";
    // With no word before the sign there is nothing to hold it to, so the space stays an ordinary
    // one.
    QTest::newRow("a leading space is no word") << " !"
                                                << " !";
    QTest::newRow("nothing to do") << "Revoir dans la fiche"
                                   << "Revoir dans la fiche";
    QTest::newRow("a billion") << "1 000 000 000 jetons"
                               << "1" + NNB + "000" + NNB + "000" + NNB + "000 jetons";
    QTest::newRow("twelve thousand five hundred") << "de 12 500 à 13 000"
                                                  << "de 12" + NNB + "500 à 13" + NNB + "000";
    // A group needs one to three digits, then exactly three after each space. "3 1000" has four
    // behind the space and "1234 567" four in front, so both keep their plain spaces; only the
    // semicolons change.
    QTest::newRow("two numbers are no group") << "le 5 et 12 ; 3 1000 ; 1234 567"
                                              << "le 5 et 12" + NNB + "; 3 1000" + NNB + "; 1234 567";
    // "5 000" would be a group on its own, but the comma before it makes the 5 a decimal part.
    QTest::newRow("a decimal part is no group") << "4,5 000"
                                                << "4,5 000";
    // Units are tied to the number before them, with a narrow space for "%" and a wide one for the
    // rest. Between "ans" and "3" the line may still break.
    QTest::newRow("a number and its unit") << "Record : 0 en 90 s · 8 ans 3 mois · +20 XP · 50 % · 3 sur 4"
                                           << "Record" + NB + ": 0 en 90" + NB + "s · 8" + NB + "ans 3" + NB +
                                                  "mois · +20" + NB + "XP · 50" + NNB + "% · 3 sur 4";
    // "sacs" begins like the unit "s", so a unit has to match as a whole word.
    QTest::newRow("a word that starts like a unit") << "les 2 arbres, 3 sacs"
                                                    << "les 2 arbres, 3 sacs";
    // The hyphen itself stays, and a joiner behind it takes away the place to break.
    QTest::newRow("the battery's name") << "le K-VZ cycle II" << QString("le K-\u2060VZ cycle II");
    // No-break spaces already in the text are exchanged for those of the current font, which may
    // lack the ones that were typed.
    QTest::newRow("a written no-break space")
        << QString("87\u00a0mois : 1\u202f000") << "87" + NB + "mois" + NB + ": 1" + NNB + "000";
  }
  void signs() {
    QFETCH(QString, text);
    QFETCH(QString, shown);
    QCOMPARE(UI::french_typography(text), shown);
  }

  // Every space the pass writes is one the current font draws itself (a
  // glyph taken from another font is often far narrower), and the kept
  // spaces neither vanish nor grow wider than the font's space.
  void spaces_are_the_fonts_own() {
    for (const UI::FontInfo& info : UI::FONTS()) {
      UI::set_font_family(info.key);
      UI::clear_cache();
      const QFontMetricsF fm(UI::font_px(20));
      const double space = fm.horizontalAdvance(QStringLiteral(" "));
      // This text brings in both kinds of space: colon and guillemets, semicolon and exclamation
      // mark, and a number in groups.
      const QString shown = UI::french_typography(QStringLiteral("Cas : « 5 désignations » ; 1 000 000 !"));
      for (QChar c : shown)
        QVERIFY2(c == JOINER || fm.inFont(c),
                 qPrintable(QString("%1 : U+%2 absent").arg(info.key).arg(c.unicode(), 4, 16, QChar('0'))));
      for (const QString& kept : {UI::french_spaces().wide, UI::french_spaces().narrow}) {
        const double w = fm.horizontalAdvance(kept);
        // For a plain space of 5 px the kept one may measure 1.5 to 5.5 px. The lower limit
        // catches a space that vanishes, and the half pixel allows for rounding.
        QVERIFY2(w >= 0.3 * space && w <= space + 0.5,
                 qPrintable(QString("%1 : %2 px pour une espace de %3 px").arg(info.key).arg(w).arg(space)));
      }
    }
    UI::set_font_family("lexend");
    UI::clear_cache();
  }

  // "K-VZ" stays on one line where a plain hyphen would break.
  void the_name_never_splits() {
    for (const UI::FontInfo& info : UI::FONTS()) {
      UI::set_font_family(info.key);
      UI::clear_cache();
      const QFont font = UI::font_px(14);
      const QString shown = UI::french_typography(QStringLiteral("aaaa bbbb K-VZ"));
      for (const QChar c : shown) QVERIFY2(c == JOINER || QFontMetricsF(font).inFont(c), qPrintable(info.key));
      QTextLayout layout(shown, font);
      QTextOption option;
      option.setWrapMode(QTextOption::WordWrap);
      layout.setTextOption(option);
      layout.beginLayout();
      QStringList lines;
      // Leaves room for "K-" at the end of the first line. A hyphen that can break would put it
      // there; with the joiner the whole name moves down.
      const qreal width = QFontMetricsF(font).horizontalAdvance(QStringLiteral("aaaa bbbb K-")) + 2;
      // QTextLayout needs the width of a line before it can tell where the next one starts, so the
      // width is set inside the loop. An invalid line marks the end of the text.
      for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        // A line keeps the space it was broken at, so it is trimmed off.
        lines << shown.mid(line.textStart(), line.textLength()).trimmed();
      }
      layout.endLayout();
      // The lines must be "aaaa bbbb" and then the name from its K on. The message shows the
      // actual lines, with the font's key.
      QVERIFY2(lines.size() == 2 && lines.last().startsWith('K'), qPrintable(info.key + ": " + lines.join(" | ")));
    }
    UI::set_font_family("lexend");
    UI::clear_cache();
  }

  // A number in groups never splits across lines, with any font.
  void a_number_never_splits() {
    for (const UI::FontInfo& info : UI::FONTS()) {
      UI::set_font_family(info.key);
      UI::clear_cache();
      UI::Paragraph p(QStringLiteral("aaaa 1 000 000 000"));
      p.setFont(UI::font_px(14));
      const QFontMetricsF fm(p.font());
      // Wide enough for all but the last group of digits, so the paragraph needs a second line.
      const int width = int(std::ceil(fm.horizontalAdvance(QStringLiteral("aaaa 1 000 000")))) + 2;
      p.resize(width, 200);
      QVERIFY2(p.line_count(width) == 2, qPrintable(info.key));
      // Measured on the rewritten text, because its spaces can differ in width from plain ones.
      // The pass is applied again here since text() returns the string as it was set.
      const int wide = int(std::ceil(fm.horizontalAdvance(UI::french_typography(p.text())))) + 2;
      QVERIFY2(p.line_count(wide) == 1, qPrintable(info.key));
    }
    UI::set_font_family("lexend");
    UI::clear_cache();
  }

  // The space kept before ":" and inside « » is never drawn wider than the
  // font's own space (OpenDyslexic's no-break space is twice as wide).
  void no_break_spaces_look_like_spaces() {
    for (const UI::FontInfo& info : UI::FONTS()) {
      UI::set_font_family(info.key);
      UI::clear_cache();
      const QFont font = UI::font_px(20);
      // If a font could not be found and the application's own were used instead, everything
      // measured below would be about the wrong font.
      QVERIFY2(font.family() != QGuiApplication::font().family(), qPrintable(info.key));
      const QFontMetricsF fm(font);
      const double space = fm.horizontalAdvance(QStringLiteral(" "));
      // Each text is paired with the same one without spaces, so the difference in width is what
      // the kept spaces take up.
      for (const auto& [text, tight] : {std::pair{"mot :", "mot:"}, std::pair{"« mot »", "«mot»"}}) {
        const QString shown = UI::french_typography(QString::fromUtf8(text));
        const double gaps = fm.horizontalAdvance(shown) - fm.horizontalAdvance(QString::fromUtf8(tight));
        // The number of characters the shown text has beyond the tight one; the limit grows by one
        // plain space for each.
        const int count = int(shown.size() - QString::fromUtf8(tight).size());
        QVERIFY2(gaps <= count * space + 0.5, qPrintable(QString("%1 « %2 » : %3 px pour %4 espace(s) de %5 px")
                                                             .arg(info.key, shown)
                                                             .arg(gaps)
                                                             .arg(count)
                                                             .arg(space)));
      }
    }
    UI::set_font_family("lexend");
    UI::clear_cache();
  }

  // A colon never starts a line: the word before it goes down with it, with any font.
  void a_paragraph_never_starts_a_line_with_a_sign() {
    for (const UI::FontInfo& info : UI::FONTS()) {
      UI::set_font_family(info.key);
      UI::clear_cache();
      UI::Paragraph p(QStringLiteral("aaaa bbbb cccc dddd :"));
      p.setFont(UI::font_px(12));
      const QFontMetricsF fm(p.font());
      // Holds the four words but not the colon after them, so the text has to wrap.
      const int width = int(std::ceil(fm.horizontalAdvance(QStringLiteral("aaaa bbbb cccc dddd")))) + 2;
      p.resize(width, 200);
      QVERIFY2(p.line_count(width) == 2, qPrintable(info.key));
      QCOMPARE(p.text(), QStringLiteral("aaaa bbbb cccc dddd :"));
    }
    UI::set_font_family("lexend");
    UI::clear_cache();
  }
};

// Paragraph is a widget and the fonts are measured, so these tests need a full QApplication.
QTEST_MAIN(TestTypography)
#include "test_typography.moc"
