/*
 * Drives the frame shared by the screens inside a running App: title and back button, scroll
 * position across navigation, and the confirm dialog with its keyboard handling. Simple screens
 * are registered by name once, then each test starts a fresh App through the harness and acts on
 * its current screen. Keys reach the screen either directly through frame_key or as events sent to
 * a text box in the dialog. Time-dependent steps are moved on by hand through the frame clock.
 */
#include <QtTest>

#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include "app_harness.h"
#include "core/frame_clock.h"
#include "kit/labels.h"
#include "kit/tts.h"
#include "kit/ui_factory.h"
#include "kit/ui_state.h"
#include "shell/app.h"
#include "shell/base.h"
#include "shell/screens.h"
#include "test_env.h"

namespace {
// A list screen: the frame, a scroll area with 40 buttons.
class ListScreen : public ScreenBase {
 public:
  // Without this the ring is off and the Tab, arrow and Enter steps of the dialog test would not
  // be handled.
  void setup(QVariantMap&) override { keyboard_nav = true; }
  void build() override {
    build_frame("Liste", "Sous-titre", true, "book");
    QVBoxLayout* column = scroll_area();
    for (int i = 0; i < 40; ++i) column->addWidget(UI::button(QString("Élément %1").arg(i)));
  }
};

// A screen whose title and subtitle are far too long for the window.
class LongTitleScreen : public ScreenBase {
 public:
  void build() override {
    build_frame(QString("Un titre beaucoup trop long ").repeated(6),
                QString("Un sous-titre bien trop long ").repeated(8), true, "book");
  }
};

// Calls frame_key directly, so no window focus is needed; the result tells whether the screen
// consumed the key.
bool key(ScreenBase* s, int k, Qt::KeyboardModifiers mods = Qt::NoModifier) {
  QKeyEvent e(QEvent::KeyPress, k, mods);
  return s->frame_key(&e);
}
}  // namespace

class TestFrame : public QObject {
  Q_OBJECT
  AppHarness h;
  std::unique_ptr<TestEnv>& env = h.env;
  std::unique_ptr<App>& app = h.app;

  App& started() { return h.start(QByteArray(), {1000, 700}); }

 private slots:
  void initTestCase() {
    Tts::set_engine_factory([] { return std::unique_ptr<SpeechEngine>(); });  // no real speech in tests
    FrameClock::instance().set_manual(true);
    // One screen class serves three names, so tests tell where they are by current_name(), not by
    // the content.
    for (const QString& name : QStringList{"home", "library", "stats"})
      Screens::add(name, [] { return new ListScreen; });
    Screens::add("fiche", [] { return new LongTitleScreen; });
  }
  void init() { h.begin(); }
  void cleanup() { h.end(); }

  void frame_has_title_subtitle_and_back_button() {
    App& a = started();
    a.go("library");
    ScreenBase* s = a.current();
    QCOMPARE(s->title_label->text(), QString("Liste"));
    QVERIFY(s->findChild<QWidget*>("subtitle"));
    QVERIFY(s->findChild<QWidget*>("icon_plate"));
    auto* back = s->findChild<QAbstractButton*>("back");
    QVERIFY(back);
    QCOMPARE(back->focusPolicy(), Qt::NoFocus);
    back->click();  // exactly like Escape
    QCOMPARE(a.current_name(), QString("home"));
  }

  // Too long for one line, they wrap inside the window: no ellipsis, nothing past the edge.
  void long_title_and_subtitle_wrap_inside_the_window() {
    App& a = started();
    a.resize(800, 700);
    a.go("fiche");
    ScreenBase* s = a.current();
    QVERIFY(s->layout());
    // Runs the layout now instead of waiting for a posted event, so the sizes read below are those
    // for the 800 px window.
    s->layout()->activate();
    auto* title = qobject_cast<UI::Paragraph*>(s->title_label);
    auto* sub = s->findChild<UI::Paragraph*>("subtitle");
    QVERIFY(title && sub);
    QVERIFY(s->minimumSizeHint().width() <= 800);
    QVERIFY(!title->elided());
    QVERIFY(!sub->elided());
    // One of the two wrapping is enough, since fonts differ between machines; the height checks
    // below then make sure that no wrapped line is cut off.
    QVERIFY(title->line_count(title->width()) >= 2 || sub->line_count(sub->width()) >= 2);
    QVERIFY(title->height() >= title->heightForWidth(title->width()));
    QVERIFY(sub->height() >= sub->heightForWidth(sub->width()));
    QVERIFY(title->mapTo(s, QPoint(title->width(), 0)).x() <= s->width());
    QVERIFY(sub->mapTo(s, QPoint(sub->width(), 0)).x() <= s->width());
  }

  void scroll_position_comes_back_after_back_navigation() {
    App& a = started();
    a.go("library");
    QCoreApplication::processEvents();
    QScrollArea* area = a.current()->main_scroll_area();
    QVERIFY(area);
    // setValue() clamps to the maximum, so with a shorter list the 300 below would silently become
    // a smaller number.
    QVERIFY(area->verticalScrollBar()->maximum() > 300);
    area->verticalScrollBar()->setValue(300);
    a.go("stats");
    a.back();
    QCOMPARE(a.current_name(), QString("library"));
    // The remembered offset is already in the new screen's arguments, but the bar itself is only
    // checked after two frames and a pass of the event loop.
    QCOMPARE(a.current()->args().value("_scroll").toInt(), 300);
    FrameClock::instance().advance(0.016);
    FrameClock::instance().advance(0.016);
    QCoreApplication::processEvents();
    QCOMPARE(a.current()->main_scroll_area()->verticalScrollBar()->value(), 300);
  }

  void dialog_owns_the_ring_and_enter_needs_two_presses() {
    App& a = started();
    ScreenBase* s = a.current();
    key(s, Qt::Key_Tab);  // ring on the screen's first button
    QVERIFY(s->ring_target());
    int yes = 0;
    QWidget* veil = s->confirm("Quitter ?", "Quitter", [&] { ++yes; });
    QVERIFY(s->modal_open());
    // Asking again while a dialog is open returns the veil already there, and the first question
    // keeps its action: yes reaches 1 at the end.
    QCOMPARE(s->confirm("Autre ?", "Oui", [] {}), veil);  // no second dialog
    // Only the dialog's two buttons are candidates, although the list behind it holds 40.
    QCOMPARE(s->ring_candidates().size(), 2);
    for (QAbstractButton* b : s->ring_candidates()) QVERIFY(veil->isAncestorOf(b));
    // The ring's old target is outside the dialog: the first Enter puts the
    // ring on the first dialog button, the second presses it.
    QVERIFY(key(s, Qt::Key_Return));
    QCOMPARE(s->ring_target()->objectName(), QString("dialog_no"));
    QVERIFY(s->modal_open());
    key(s, Qt::Key_Right);
    QCOMPARE(s->ring_target()->objectName(), QString("dialog_yes"));
    QVERIFY(key(s, Qt::Key_Return));
    QVERIFY(!s->modal_open());
    QCOMPARE(yes, 1);
  }

  void no_button_closes_without_running_the_action() {
    App& a = started();
    ScreenBase* s = a.current();
    int yes = 0;
    QWidget* veil = s->confirm("Effacer ?", "Effacer", [&] { ++yes; });
    veil->findChild<QAbstractButton*>("dialog_no")->click();
    QVERIFY(!s->modal_open());
    QCOMPARE(yes, 0);
    // With nothing open, close_modal() reports false.
    QVERIFY(!s->close_modal());
  }

  void escape_in_a_dialog_text_box_closes_the_dialog() {
    App& a = started();
    ScreenBase* s = a.current();
    s->confirm("Colle ton code", "Importer", [] {});
    auto* box = new QPlainTextEdit;
    s->modal_add(box);
    box->setFocus();
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // The event goes to the box, not to the screen, so this passes only if Escape is caught on its
    // way through the editor, which has no use of its own for closing a dialog.
    QApplication::sendEvent(box, &esc);
    QVERIFY(!s->modal_open());
  }

  void enter_in_an_editable_dialog_box_confirms() {
    App& a = started();
    ScreenBase* s = a.current();
    int yes = 0;
    s->confirm("Colle ton code", "Importer", [&] { ++yes; });
    auto* box = new QPlainTextEdit;
    s->modal_add(box);
    // Shift+Enter goes first, while the dialog is still open; the plain Enter after it must run
    // the action exactly once.
    QKeyEvent shift_enter(QEvent::KeyPress, Qt::Key_Return, Qt::ShiftModifier);
    QApplication::sendEvent(box, &shift_enter);  // a new line, not a confirmation
    QCOMPARE(yes, 0);
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(box, &enter);
    QCOMPARE(yes, 1);
  }

  void veil_blocks_the_screen_behind() {
    App& a = started();
    ScreenBase* s = a.current();
    s->confirm("Sûr ?", "Oui", [] {});
    // Lets pending layout and show events run, so the veil has its final geometry before the hit
    // test.
    QCoreApplication::processEvents();
    // A point 10 px inside the back button, in screen coordinates, or a fixed spot near the top
    // left if the screen has none.
    const QPoint centre_of_back = s->findChild<QAbstractButton*>("back")
                                      ? s->findChild<QAbstractButton*>("back")->mapTo(s, QPoint(10, 10))
                                      : QPoint(60, 50);
    // childAt() returns the topmost visible child at that point, the widget a click would reach.
    // Getting the veil itself shows that it covers the button, and that the point lies outside the
    // dialog's own contents.
    QCOMPARE(s->childAt(centre_of_back), s->modal());
  }
};

QTEST_MAIN(TestFrame)
#include "test_frame.moc"
