#pragma once
// The UI kit: one look for the whole program. Include this header for the
// palette, fonts, theme and the widget factory.
#include "kit/ui_palette.h"
#include "kit/ui_state.h"
#include "kit/ui_fonts.h"
