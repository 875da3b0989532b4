#pragma once
// The UI kit: one look for the whole program. Include this header for the
// palette, the module state, fonts and sizes, the theme, styled boxes, input
// helpers and the widget factory.
#include "kit/accessibility.h"
#include "kit/box_style.h"
#include "kit/flow_layout.h"
#include "kit/key_button.h"
#include "kit/labels.h"
#include "kit/ui_factory.h"
#include "kit/ui_fonts.h"
#include "kit/ui_keys.h"
#include "kit/ui_palette.h"
#include "kit/ui_state.h"
#include "kit/ui_theme.h"
#include "kit/ui_widgets.h"
