// The C source import of a text held in memory: the text goes through the same
// scanner as a file does, a piece at a time.

#include "formats/tvc/c_source_scanner.h"
#include "formats/tvc/converters.h"

#include <array>

namespace tvc {
namespace {

constexpr qsizetype TEXT_PIECE = 4096;

// A file's text is ISO 8859-1 throughout. Any other character stands in for
// one of the same kind: a letter or number outside Latin-1 (the feminine
// ordinal) for a word character that is neither digit nor hex digit, anything
// else for a space.
constexpr std::uint8_t OTHER_WORD_CHAR = 0xAA;
constexpr std::uint8_t OTHER_NON_WORD_CHAR = ' ';

std::uint8_t latin1_stand_in(QChar c) {
    if (c.unicode() <= 0xFF)
        return static_cast<std::uint8_t>(c.unicode());
    return c.isLetterOrNumber() ? OTHER_WORD_CHAR : OTHER_NON_WORD_CHAR;
}

} // namespace

FontData convert_c_source_data(QStringView text) {
    CSourceScanner scanner;
    std::array<std::uint8_t, TEXT_PIECE> piece{};
    for (qsizetype at = 0; at < text.size() && !scanner.complete(); at += TEXT_PIECE) {
        const QStringView part = text.mid(at, TEXT_PIECE);
        for (qsizetype i = 0; i < part.size(); ++i)
            piece[i] = latin1_stand_in(part[i]);
        scanner.feed(std::span(piece.data(), static_cast<std::size_t>(part.size())));
    }
    scanner.finish();
    return font_from_c_source_values(scanner.values());
}

} // namespace tvc
