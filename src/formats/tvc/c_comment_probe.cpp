#include "formats/tvc/c_comment_probe.h"

#include "formats/tvc/byte_search.h"

namespace tvc {
namespace {

bool is_hex_digit(std::uint8_t c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

} // namespace

// Most bytes change nothing: in code only a slash or a quote does, in a
// comment with no "0x" begun only its end or a '0', in a literal only its
// end or a backslash. Those stretches are skipped a vector at a time.
void CCommentProbe::feed(std::span<const std::uint8_t> text) {
    const std::uint8_t* p = text.data();
    const std::uint8_t* const end = p + text.size();
    while (p < end) {
        switch (state_) {
        case State::Code:
            p = find_first_of(p, end, '/', '"', '\'');
            break;
        case State::LineComment:
            if (hex_progress_ == 0)
                p = find_first_of(p, end, '\n', '0', '\n');
            break;
        case State::BlockComment:
            if (hex_progress_ == 0)
                p = find_first_of(p, end, '*', '0', '*');
            break;
        case State::String:
            p = find_first_of(p, end, '\\', quote_, '\n');
            break;
        default:
            break;
        }
        if (p == end)
            return;
        step(*p++);
    }
}

// The import's own pattern: "0x" (lower case) and two hex digits. As in the
// scan, the '0' read as a first digit may begin the next "0x" ("0x0x41").
void CCommentProbe::comment_char(std::uint8_t c) {
    if (hex_progress_ == 3 && is_hex_digit(c)) {
        ++in_comments_;
        hex_progress_ = 0;
    } else if (hex_progress_ == 3 && first_digit_zero_ && c == 'x') {
        hex_progress_ = 2;
    } else if (hex_progress_ == 2 && is_hex_digit(c)) {
        hex_progress_ = 3;
        first_digit_zero_ = c == '0';
    } else if (hex_progress_ == 1 && c == 'x') {
        hex_progress_ = 2;
    } else {
        hex_progress_ = c == '0' ? 1 : 0;
    }
}

void CCommentProbe::step(std::uint8_t c) {
    switch (state_) {
    case State::Code:
        if (c == '/')
            state_ = State::Slash;
        else if (c == '"' || c == '\'') {
            state_ = State::String;
            quote_ = c;
        }
        return;
    case State::Slash:
        hex_progress_ = 0;
        if (c == '/')
            state_ = State::LineComment;
        else if (c == '*')
            state_ = State::BlockComment;
        else {
            state_ = State::Code;
            step(c);
        }
        return;
    case State::LineComment:
        if (c == '\n') {
            state_ = State::Code;
            return;
        }
        comment_char(c);
        return;
    case State::BlockComment:
        if (c == '*')
            state_ = State::BlockStar;
        comment_char(c);
        return;
    case State::BlockStar:
        if (c == '/') {
            state_ = State::Code;
            return;
        }
        if (c != '*')
            state_ = State::BlockComment;
        comment_char(c);
        return;
    case State::String:
        if (c == '\\')
            state_ = State::StringEscape;
        else if (c == quote_ || c == '\n')
            state_ = State::Code;
        return;
    case State::StringEscape:
        state_ = State::String;
        return;
    }
}

} // namespace tvc
