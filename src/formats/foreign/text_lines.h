#pragma once
// The lines of a text font (BDF, yaff) read in place: ended by "\n", "\r\n"
// or a lone "\r", with no copy of the text and no allocation per line, so
// that a file at the readers' bound is gone through in a few milliseconds.

#include <QByteArrayView>

#include <cstring>

namespace tvc {

class TextLines {
public:
    // Most files have no carriage return at all: one look says whether each
    // line must be searched for one.
    explicit TextLines(QByteArrayView text)
        : text_(text),
          carriage_returns_(!text.isEmpty() &&
                            std::memchr(text.data(), '\r', static_cast<std::size_t>(text.size())) !=
                                nullptr) {}

    bool at_end() const { return pos_ >= text_.size(); }

    // The next line without its end, and in `after` where the one after it
    // starts; nothing is consumed.
    QByteArrayView peek(qsizetype& after) const {
        const char* const data = text_.data();
        const qsizetype size = text_.size();
        const auto* newline = static_cast<const char*>(
            std::memchr(data + pos_, '\n', static_cast<std::size_t>(size - pos_)));
        qsizetype end = newline ? newline - data : size;
        after = end + 1;
        if (const auto* carriage =
                !carriage_returns_
                    ? nullptr
                    : static_cast<const char*>(
                          std::memchr(data + pos_, '\r', static_cast<std::size_t>(end - pos_)))) {
            end = carriage - data;
            after = end + 1;
            if (after < size && data[after] == '\n')
                ++after;
        }
        return text_.sliced(pos_, end - pos_);
    }

    QByteArrayView next() {
        qsizetype after = 0;
        const QByteArrayView line = peek(after);
        pos_ = after;
        return line;
    }

private:
    QByteArrayView text_;
    bool carriage_returns_;
    qsizetype pos_ = 0;
};

} // namespace tvc
