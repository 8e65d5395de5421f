#pragma once
// The checks that a finished TVC font passes: every slot drawn but the space
// and DEL, each accented letter its own (unlike its base letter and unlike its
// neighbours, ő against ö, Á against á), a blank row parting each accent from
// its letter, and the letters standing on one baseline. The shipped fonts are
// held to them, and `tvcfont check` runs them in a font's own build.

#include "model/font_data.h"

#include <QString>

#include <vector>

namespace tvc {

struct FontCheckFailure {
    int slot;        // the slot that fails
    QString problem; // Hungarian, lower case, no slot named
};

// Every failure, in slot order; empty for a font that passes.
std::vector<FontCheckFailure> check_font(const FontData& font);

// "33 'A': {problem}"; DEL is named, being invisible.
QString font_check_line(const FontCheckFailure& failure);

} // namespace tvc
