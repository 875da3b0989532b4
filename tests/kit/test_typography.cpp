// French typography at display time: the signs that need a space keep it
// unbroken, the others are left alone, and the text widgets show the result
// while their text stays as it was set.
#include <QTest>

#include "kit/key_button.h"
#include "kit/labels.h"
#include "kit/typography.h"
#include "kit/ui_fonts.h"
#include "kit/ui_state.h"

namespace {
const QString NB = QString(QChar(0x00A0));
const QString NNB = QString(QChar(0x202F));
}  // namespace

class TestTypography : public QObject {
  Q_OBJECT
 private slots:
  void signs_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");
    QTest::newRow("colon") << "Source : diapo"
                           << "Source" + NB + ": diapo";
    QTest::newRow("two spaces before a colon") << "Objectif  : 3"
                                               << "Objectif" + NB + ": 3";
    QTest::newRow("time stays") << "à 10:30"
                                << "à 10:30";
    QTest::newRow("exclamation and question") << "Bravo ! Et toi ?"
                                              << "Bravo" + NNB + "! Et toi" + NNB + "?";
    QTest::newRow("semicolon") << "un ; deux"
                               << "un" + NNB + "; deux";
    QTest::newRow("guillemets with spaces") << "« Passer »"
                                            << "«" + NB + "Passer" + NB + "»";
    QTest::newRow("guillemets without spaces") << "«mot»"
                                               << "«" + NB + "mot" + NB + "»";
    QTest::newRow("a lone question mark") << "?"
                                          << "?";
    QTest::newRow("a leading space is no word") << " !"
                                                << " !";
    QTest::newRow("nothing to do") << "Revoir dans la fiche"
                                   << "Revoir dans la fiche";
  }
  void signs() {
    QFETCH(QString, text);
    QFETCH(QString, shown);
    QCOMPARE(UI::french_typography(text), shown);
  }

  // The space kept before ":" and inside « » is never drawn wider than the
  // font's own space (OpenDyslexic's no-break space is twice as wide).
  void no_break_spaces_look_like_spaces() {
    for (const UI::FontInfo& info : UI::FONTS()) {
      UI::set_font_family(info.key);
      UI::clear_cache();
      const QFont font = UI::font_px(20);
      QVERIFY2(font.family() != QGuiApplication::font().family(), qPrintable(info.key));
      const QFontMetricsF fm(font);
      const double space = fm.horizontalAdvance(QStringLiteral(" "));
      for (const auto& [text, tight] : {std::pair{"mot :", "mot:"}, std::pair{"« mot »", "«mot»"}}) {
        const QString shown = UI::french_typography(QString::fromUtf8(text));
        const double gaps = fm.horizontalAdvance(shown) - fm.horizontalAdvance(QString::fromUtf8(tight));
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

  // A colon never starts a line: the word before it goes down with it.
  void a_paragraph_never_starts_a_line_with_a_sign() {
    UI::Paragraph p(QStringLiteral("aaaa bbbb cccc dddd :"));
    p.setFont(QFont(p.font().family(), 12));
    const QFontMetricsF fm(p.font());
    const int width = int(std::ceil(fm.horizontalAdvance(QStringLiteral("aaaa bbbb cccc dddd")))) + 2;
    p.resize(width, 200);
    QCOMPARE(p.line_count(width), 2);
    QCOMPARE(p.text(), QStringLiteral("aaaa bbbb cccc dddd :"));
  }
};

QTEST_MAIN(TestTypography)
#include "test_typography.moc"
