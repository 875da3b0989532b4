// The kit's veil on a real window: it covers its parent and follows its size,
// dims what is behind by its opacity, and keeps presses from what is under it.
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

#include "kit/veil.h"
#include "qt_warnings.h"

namespace {
// A veil whose card would refit: counts the calls.
class CountingVeil : public UI::Veil {
 public:
  using UI::Veil::Veil;
  int fits = 0;

 protected:
  void parent_resized() override { ++fits; }
};

// A screen that counts the pointer events reaching it.
class PointerCount : public QWidget {
 public:
  int events = 0;

 protected:
  void mousePressEvent(QMouseEvent*) override { ++events; }
  void mouseReleaseEvent(QMouseEvent*) override { ++events; }
  void mouseDoubleClickEvent(QMouseEvent*) override { ++events; }
};
}  // namespace

class TestVeil : public QObject {
  Q_OBJECT

 private slots:
  void init() { QtWarnings::watch(); }

  void covers_its_parent_and_follows_it() {
    QWidget screen;
    screen.resize(640, 400);
    CountingVeil veil(&screen);
    QCOMPARE(veil.geometry(), screen.rect());
    screen.show();  // a hidden window is told of its new size only once shown
    QVERIFY(QTest::qWaitForWindowExposed(&screen));
    const int fits = veil.fits;
    screen.resize(480, 800);
    QCOMPARE(veil.geometry(), QRect(0, 0, 480, 800));
    QCOMPARE(veil.fits, fits + 1);
  }

  // Darker for a dialog than for a list over the sheet: the pixel behind shows less.
  void dims_by_its_opacity_data() {
    QTest::addColumn<double>("opacity");
    QTest::newRow("list") << UI::Veil::LIGHT;
    QTest::newRow("onboarding") << UI::Veil::OVERLAY;
    QTest::newRow("dialog") << UI::Veil::DIALOG;
  }
  void dims_by_its_opacity() {
    QFETCH(double, opacity);
    QWidget screen;
    screen.resize(100, 100);
    screen.setAutoFillBackground(true);
    QPalette white;
    white.setColor(QPalette::Window, Qt::white);
    screen.setPalette(white);
    UI::Veil veil(&screen, opacity);
    const QColor seen = screen.grab().toImage().pixelColor(50, 50);
    // White under a dark veil of that opacity.
    const int expected = int(std::lround(255 * (1 - opacity) + 0.16 * 255 * opacity));
    QVERIFY2(std::abs(seen.blue() - expected) <= 2, qPrintable(QString("%1 vs %2").arg(seen.blue()).arg(expected)));
    veil.set_opacity(0);
    QCOMPARE(screen.grab().toImage().pixelColor(50, 50), QColor(Qt::white));
  }

  // A click or a double click on the veil never reaches what is under it:
  // neither a button there nor the screen (a screen's own press handler
  // would run).
  void takes_every_pointer_input() {
    PointerCount screen;
    screen.resize(300, 200);
    auto* behind = new QPushButton("Derrière", &screen);
    behind->setGeometry(50, 50, 200, 100);
    QSignalSpy clicks(behind, &QAbstractButton::clicked);
    UI::Veil veil(&screen);
    screen.show();
    QVERIFY(QTest::qWaitForWindowExposed(&screen));
    const QPoint at(150, 100);
    QCOMPARE(screen.childAt(at), &veil);
    QTest::mouseClick(&veil, Qt::LeftButton, {}, at);
    QTest::mouseDClick(&veil, Qt::LeftButton, {}, at);
    QCOMPARE(screen.events, 0);
    QCOMPARE(clicks.count(), 0);
    veil.hide();
    QTest::mouseClick(behind, Qt::LeftButton);
    QCOMPARE(clicks.count(), 1);
  }

  // What a shown veil dims, and so may rest: a widget stacked under it, or
  // inside a widget stacked under it. Not its own card, nor a card raised
  // over it, nor anything under a hidden veil, a veil stacked below, or a
  // veil that leaves it partly in view.
  void what_lies_under_a_veil_data() {
    QTest::addColumn<QString>("veil");  // "shown", "hidden", "below", "half"
    QTest::addColumn<QString>("widget");
    QTest::addColumn<bool>("under");
    QTest::newRow("a button of the page") << "shown"
                                          << "button" << true;
    QTest::newRow("the page") << "shown"
                              << "page" << true;
    QTest::newRow("a sibling of the page") << "shown"
                                           << "side" << true;
    QTest::newRow("the veil's card") << "shown"
                                     << "card" << false;
    QTest::newRow("a label on the veil's card") << "shown"
                                                << "card label" << false;
    QTest::newRow("a card raised over the veil") << "shown"
                                                 << "raised" << false;
    QTest::newRow("the window itself") << "shown"
                                       << "window" << false;
    QTest::newRow("under a hidden veil") << "hidden"
                                         << "button" << false;
    QTest::newRow("over a veil stacked below") << "below"
                                               << "button" << false;
    QTest::newRow("partly out of a veil") << "half"
                                          << "button" << false;
  }
  void what_lies_under_a_veil() {
    QFETCH(QString, veil);
    QFETCH(QString, widget);
    QFETCH(bool, under);
    QWidget screen;
    screen.resize(640, 400);
    UI::Veil* below = veil == "below" ? new UI::Veil(&screen) : nullptr;
    auto* page = new QWidget(&screen);
    page->setGeometry(screen.rect());
    auto* button = new QPushButton("Commencer", page);
    button->setGeometry(200, 150, 240, 60);
    auto* side = new QWidget(&screen);
    side->setGeometry(500, 0, 140, 400);
    UI::Veil* over = below ? nullptr : new UI::Veil(&screen);
    auto* card = new QWidget(over ? over : below);
    card->setGeometry(170, 100, 300, 200);
    auto* card_label = new QLabel("Vraiment ?", card);
    auto* raised = new QWidget(&screen);
    raised->setGeometry(170, 100, 300, 200);
    screen.show();
    QVERIFY(QTest::qWaitForWindowExposed(&screen));
    if (veil == "hidden") over->hide();
    if (veil == "half") over->setGeometry(0, 0, 320, 400);  // the button spans x 200..440
    const QHash<QString, QWidget*> widgets{
        {"button", button},         {"page", page},     {"side", side},     {"card", card},
        {"card label", card_label}, {"raised", raised}, {"window", &screen}};
    QCOMPARE(UI::under_veil(widgets.value(widget)), under);
  }
};

QTEST_MAIN(TestVeil)
#include "test_veil.moc"
