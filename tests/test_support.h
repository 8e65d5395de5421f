#pragma once

// Helpers that several test files share: a font whose every glyph differs,
// reading a file whole, and the fixtures kept under tests/data. A fixture
// that cannot be read stops the test binary, so that a checkout without it
// fails instead of passing with fewer cases.

#include "model/font_data.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>
#include <QTest>

#include <cstdint>
#include <vector>

namespace tvc {

// The glyph of a slot as eight rows of '#' (lit) and '.', top row first, so
// that a failed comparison shows the drawing.
inline QStringList glyph_picture(const FontData& font, int slot) {
    QStringList rows;
    for (int r = 0; r < GLYPH_ROWS; ++r) {
        QString row;
        for (int c = 0; c < GLYPH_COLUMNS; ++c)
            row += font_pixel(font, slot, c, r) ? u'#' : u'.';
        rows << row;
    }
    return rows;
}

// Every byte value occurs and every glyph differs from its neighbours, so a
// shifted, truncated or reordered byte shows anywhere.
inline FontData every_byte_font() {
    FontData font{};
    for (std::size_t i = 0; i < font.size(); ++i)
        font[i] = static_cast<std::uint8_t>(i * 73 + 41);
    return font;
}

// The font's 1024 bytes, as a file holds them.
inline QByteArray bytes_of(const FontData& font) {
    return QByteArray(reinterpret_cast<const char*>(font.data()),
                      static_cast<qsizetype>(font.size()));
}

// Every byte value occurs, every slot (the space included) has lit pixels
// and neighbouring glyphs differ, so a glyph drawn, shifted or copied at the
// wrong place shows.
inline FontData patterned_font() {
    FontData f{};
    for (std::size_t i = 0; i < f.size(); ++i)
        f[i] = static_cast<std::uint8_t>((i * 73 + i / 8 * 5 + 11) & 0xFF);
    return f;
}

// The whole file, or an empty array when it cannot be opened (a test that
// reads back what the code under test wrote compares against that).
inline QByteArray read_file(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Writes `bytes` to `path`, making its folder first.
inline void write_bytes(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(path));
    file.write(bytes);
}

// The path of a file under tests/data, e.g. "real/64c/snake.64c".
inline QString fixture_path(const QString& relative) {
    return QStringLiteral(TVC_TEST_DATA_DIR "/") + relative;
}

// A fixture's bytes; a missing fixture is a broken checkout, never a skip.
inline QByteArray read_fixture(const QString& relative) {
    const QString path = fixture_path(relative);
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        qFatal("test data missing: %s", qPrintable(path));
    return f.readAll();
}

inline std::vector<std::uint8_t> fixture_bytes(const QString& relative) {
    const QByteArray data = read_fixture(relative);
    return {data.begin(), data.end()};
}

} // namespace tvc
