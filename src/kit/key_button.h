#pragma once
// The kit's button: a self-painted box shaped like a keyboard key (or a card,
// for tiles) with one look per state. It never takes Qt keyboard focus (the
// screen frame's ring does keyboard navigation), shows a pointing hand, and
// plays "click" before its own action.
//
// Children laid out on the button sit on its face: the contents rectangle is
// the face, so they drop with it when the key is pressed.
//
// The face, its text or icon included, is drawn once into a cached pixmap at
// the screen's resolution and copied at every repaint (a button over the
// drifting backdrop repaints often); it is drawn again when its size, look,
// text, font, icon or colour changes. faces_drawn() counts those drawings.
#include <QAbstractButton>

#include "kit/box_style.h"
#include "kit/paint_cache.h"

namespace UI {

struct ButtonLooks {
  BoxStyle normal, hover, pressed, disabled;
  QColor text = INK;
  QColor text_disabled = INK;
  QColor text_hover, text_pressed;  // invalid: the normal text color
};

class KeyButton : public QAbstractButton {
  Q_OBJECT
 public:
  enum class State { Normal, Hover, Pressed, Disabled };
  // Share of the face (less the edge) that an icon takes.
  static constexpr qreal ICON_SHARE = 0.7;

  explicit KeyButton(const QString& text = {}, QWidget* parent = nullptr);

  void set_looks(const ButtonLooks& looks);
  const ButtonLooks& looks() const { return _looks; }
  // The look in use now, and the state it belongs to.
  State state() const;
  const BoxStyle& current_style() const;
  // Where the face is drawn now, in the button's pixels.
  QRectF face() const;
  // Where the button's own text (or icon) goes now.
  QRectF text_rect() const;
  // The text (or icon) color of the current state.
  QColor text_color() const;
  // The button's own text does not fit its face and shows cut with "…".
  bool text_cut() const;

  // The button's text font (set by the factory with fs()).
  void set_text_font(const QFont& f);
  // An icon drawn on the face instead of the text (see Icons).
  void set_icon_name(const QString& name);
  QString icon_name() const { return _icon; }
  // Galleries and previews: show a state's look whatever the pointer does.
  void set_preview_state(State st);
  void clear_preview_state();

  // Tiles: children fill the whole button rather than its face.
  void set_children_on_face(bool on);

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

  quint64 faces_drawn() const { return _face.draws(); }

 protected:
  void paintEvent(QPaintEvent* event) override;
  bool event(QEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void _restyle();
  ButtonLooks _looks;
  QString _icon;
  bool _children_on_face = true;
  bool _preview = false;
  bool _pointer_moved = false;  // over it since it showed or the pointer last left
  State _preview_state = State::Normal;
  State _shown = State::Normal;
  // What the cached face shows (its size and resolution aside).
  struct Face {
    BoxStyle style;
    QString text;
    QFont font;
    QString icon;
    QRgb ink = 0;
    bool operator==(const Face&) const = default;
  };
  void _paint_face(class QPainter& p, const BoxStyle& style);
  PaintCache<Face> _face;
};

}  // namespace UI
