#pragma once
// Whether a C source's hexadecimal values come partly from its comments: the
// number scan takes every "0xNN" wherever it stands, so a table whose comments
// hold hex numbers ("/* 0x41 'A' */") reads as a font with stray bytes in it.
// The probe follows comments and literals alongside the scan, piece by piece.

#include <cstddef>
#include <cstdint>
#include <span>

namespace tvc {

class CCommentProbe {
public:
    void feed(std::span<const std::uint8_t> text);

    // How many "0xNN" stood inside comments.
    std::size_t hex_in_comments() const { return in_comments_; }

private:
    enum class State : std::uint8_t {
        Code,
        Slash,        // a '/' in code
        LineComment,  // after "//"
        BlockComment, // after "/*"
        BlockStar,    // a '*' inside a block comment
        String,       // inside "..." or '...'
        StringEscape, // after a backslash in a literal
    };
    void step(std::uint8_t c);
    void comment_char(std::uint8_t c);

    State state_ = State::Code;
    std::uint8_t quote_ = 0;
    // Progress of "0xNN" inside a comment: 0 none, 1 "0", 2 "0x", 3 "0xN".
    int hex_progress_ = 0;
    bool first_digit_zero_ = false; // at progress 3: the digit read was '0'
    std::size_t in_comments_ = 0;
};

} // namespace tvc
