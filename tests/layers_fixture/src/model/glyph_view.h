#pragma once
// A model header that reaches up into the widgets: the layers test must refuse it.
#include <QtWidgets/QWidget>

#include "glyph_rows.h"
#include "widgets/button.h"
