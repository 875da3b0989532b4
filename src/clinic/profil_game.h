#pragma once
// The profile-coloring game ("profil"): a fictional child of 63 to 101
// months, four rows of the logical profile with what the child produced alone
// and after help, and a board of level boxes to color: green (reached alone),
// orange (after help), red (expected at this age, not reached) or nothing
// (not expected yet). "Vérifier mon profil" marks every box, shows the right
// color where the student erred and gives XP; a board without any error
// gives the badge "profil_parfait".
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVector>

#include "core/rng.h"
#include "kit/key_button.h"
#include "shell/base.h"

class Icon;
class Mascot;
class QBoxLayout;
class QVBoxLayout;
class SpeechPanel;
namespace UI {
class Paragraph;
class Panel;
}  // namespace UI

// One level box of the board: the level's name and starting age, a mark in
// its upper right corner once painted, and after verification a border (and,
// when wrong, the color expected).
class ProfileCell : public UI::KeyButton {
  Q_OBJECT
 public:
  ProfileCell(const QString& level, int from_months, QWidget* parent = nullptr);
  QString painted() const { return _painted; }
  void set_painted(const QString& key);
  // After verification: right, or wrong with the expected key ("" for none).
  void mark(bool right, const QString& expected);
  bool verified() const { return _verified; }
  bool right() const { return _right; }
  QString text_shown() const;
  // Never narrower than its longest word: the board takes fewer columns
  // rather than break a level's name.
  QSize minimumSizeHint() const override;

 private:
  void _restyle();
  QString _level, _when, _painted, _expected;
  bool _verified = false, _right = false;
  UI::Paragraph* _text = nullptr;
  Icon* _icon = nullptr;
};

class ProfilScreen : public ScreenBase {
  Q_OBJECT
 public:
  static const QStringList NAMES;
  struct Brush {
    const char* key;
    const char* label;
    QColor color;
  };
  static const QList<Brush>& BRUSHES();
  // "vert" → check, "orange" → refresh, "rouge" → cross; "" for none.
  static QString mark_icon(const QString& key);
  // The background of a box painted with the key (white for none).
  static QColor key_color(const QString& key);

  struct Row {
    int table = 0;  // index in PROFILE_ROWS
    int s = 0;      // level reached alone
    int a = 0;      // level reached after help (≥ s)
  };

  void setup(QVariantMap& args) override;
  void build() override;
  bool on_back() override;
  bool handle_key(QKeyEvent* event) override;

  // ---- The board, for the tests ----
  QString child_name() const { return _child; }
  int age() const { return _age; }
  const QList<Row>& rows() const { return _rows; }
  // The expected color of a box of the board.
  QString expected(int row, int level) const;
  ProfileCell* cell(int row, int level) const;
  QString brush() const { return _brush; }
  bool verified() const { return _verified; }
  Mascot* mascot() const { return _mascot; }
  // What the mascot says now, shown above the brushes: the instruction for
  // the board, then the verdict.
  QString words() const;
  int last_xp() const { return _last_xp; }
  // Sets the board directly (tests); rows hold their s and a.
  void set_board(const QString& name, int age, const QList<Row>& rows);

  void select_brush(const QString& key);
  void paint(int row, int level);
  void draw_child();
  void verify();

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void _build_board();
  void _arrange();
  void _say(const QString& text);

  Rng _rng = Rng::from_random_source();
  QString _child;
  int _age = 0;
  QList<Row> _rows;
  QVector<QVector<ProfileCell*>> _cells;
  QString _brush = QStringLiteral("vert");
  bool _verified = false;
  int _last_xp = 0;
  bool _narrow = false;

  Mascot* _mascot = nullptr;
  QBoxLayout* _body = nullptr;
  UI::Panel* _info_panel = nullptr;
  SpeechPanel* _words = nullptr;
  QVBoxLayout* _info = nullptr;
  QVBoxLayout* _board = nullptr;
  QVBoxLayout* _right = nullptr;
  // The mascot's words, the brushes with their legend, and "Autre enfant" and "Vérifier mon
  // profil": above and under the board, and at the start and the end of the
  // board's list on a narrow window, where the board's list leaves them no
  // room around it.
  QWidget* _tools = nullptr;
  QWidget* _actions = nullptr;
  QList<UI::KeyButton*> _brush_buttons;
  UI::KeyButton* _verify = nullptr;
};
