/*
 * Counts hex bytes such as 0x3C that stand inside C comments, with a state machine that takes one
 * character at a time. feed() passes the text to step(), which follows code, strings and comments
 * and hands comment text to comment_char(). The state lives in members, so the text may arrive in
 * pieces cut anywhere.
 */
#include "formats/c_comment_probe.h"

namespace tvc {
namespace {

bool is_hex_digit(std::uint8_t c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

} // namespace

void CCommentProbe::feed(std::span<const std::uint8_t> text) {
    for (const std::uint8_t c : text)
        step(c);
}

// The import's own pattern: "0x" (lower case) and two hex digits.
void CCommentProbe::comment_char(std::uint8_t c) {
    if (hex_progress_ == 3 && is_hex_digit(c)) {
        ++in_comments_;
        hex_progress_ = 0;
    } else if (hex_progress_ == 2 && is_hex_digit(c)) {
        hex_progress_ = 3;
    } else if (hex_progress_ == 1 && c == 'x') {
        hex_progress_ = 2;
    } else {
        // A 0 that breaks the pattern may open the next one: in 00x41 the second 0 starts afresh,
        // and the byte still counts.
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
            // The character after a lone slash is looked at again as code, so the quote in /"
            // still opens a string.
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
        // A newline closes a string too, so that an unpaired apostrophe does not turn the
        // following lines into a string.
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
