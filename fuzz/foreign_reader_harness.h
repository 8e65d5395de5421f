#pragma once
// The checks every fuzz target of a foreign font reader makes: the content
// test and the reader never crash or hang; the reader gives a font or a
// refusal, never neither; and a writer's file of the font it read reads back
// to the same font.

#include "formats/loader/font_import.h"

#include <algorithm>
#include <cstdlib>
#include <span>

inline void check_foreign_reader(std::span<const std::uint8_t> bytes, tvc::FontReader read,
                                 tvc::FontWriter write, tvc::ContentTest detect) {
    (void)detect(bytes.first(std::min(bytes.size(), tvc::CONTENT_TEST_BYTES)));
    const tvc::FontImport import = read(bytes, {});
    if (import.font.has_value() == !import.refusal.isEmpty())
        std::abort();
    if (!import.font || !write)
        return;
    const QByteArray written = write(*import.font);
    const tvc::FontImport back = read({reinterpret_cast<const std::uint8_t*>(written.constData()),
                                       static_cast<std::size_t>(written.size())},
                                      {});
    if (!back.font || *back.font != *import.font || !back.missing.isEmpty())
        std::abort();
}
