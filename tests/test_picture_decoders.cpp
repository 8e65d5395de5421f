// The program's own PNG and BMP decoders against Qt's reader: every picture
// of tests/data gives the pixels Qt gives and the same font, damaged and
// oversized files are refused in the import's words, and what the decoders
// leave to Qt (a run-length encoded BMP) still imports.

#include "formats/picture/pixel_picture.h"
#include "formats/sheet/png_sheet.h"
#include "formats/sheet/sheet_reading.h"
#include "test_support.h"

#include <QBuffer>
#include <QDirIterator>
#include <QFile>
#include <QImageReader>
#include <QTest>

#include <zlib.h>

using namespace tvc;

namespace {

QByteArray read_whole(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(path));
    return f.readAll();
}

QByteArray be32(quint32 v) {
    QByteArray b(4, '\0');
    for (int i = 0; i < 4; ++i)
        b[i] = static_cast<char>((v >> (24 - 8 * i)) & 0xFF);
    return b;
}

QByteArray le32(quint32 v) {
    QByteArray b(4, '\0');
    for (int i = 0; i < 4; ++i)
        b[i] = static_cast<char>((v >> (8 * i)) & 0xFF);
    return b;
}

QByteArray le16(quint16 v) {
    return le32(v).left(2);
}

QByteArray chunk(const QByteArray& type, const QByteArray& data) {
    const QByteArray body = type + data;
    const auto crc =
        crc32(0L, reinterpret_cast<const Bytef*>(body.constData()), static_cast<uInt>(body.size()));
    return be32(static_cast<quint32>(data.size())) + body + be32(static_cast<quint32>(crc));
}

const QByteArray SIGNATURE("\x89PNG\r\n\x1a\n", 8);

QByteArray ihdr(quint32 width, quint32 height, char depth, char colour) {
    QByteArray data = be32(width) + be32(height);
    data += depth;
    data += colour;
    data += QByteArray(3, '\0');
    return chunk("IHDR", data);
}

// A PNG whose raw image data (filter bytes included) is `raw`, with `extra`
// chunks before it.
QByteArray png(quint32 width, quint32 height, char depth, char colour, const QByteArray& raw,
               const QByteArray& extra = {}) {
    return SIGNATURE + ihdr(width, height, depth, colour) + extra +
           chunk("IDAT", qCompress(raw, 9).mid(4)) + chunk("IEND", {});
}

// The same PNG without its chunks of one type.
QByteArray without_chunk(const QByteArray& file, const QByteArray& type) {
    QByteArray out = file.left(8);
    for (qsizetype pos = 8; pos + 12 <= file.size();) {
        const auto* p = reinterpret_cast<const uchar*>(file.constData() + pos);
        const qsizetype length = (qsizetype{p[0]} << 24) | (p[1] << 16) | (p[2] << 8) | p[3];
        if (file.mid(pos + 4, 4) != type)
            out += file.mid(pos, length + 12);
        pos += length + 12;
    }
    return out;
}

// A bottom-up BMP with a 40-byte header and the given palette (all of it
// used) and rows (each already padded).
QByteArray bmp(qint32 width, qint32 height, quint16 bits, quint32 compression,
               const QByteArray& palette, const QByteArray& pixels, quint16 planes = 1) {
    const auto colours = static_cast<quint32>(bits <= 8 ? palette.size() / 4 : 0);
    const QByteArray info = le32(40) + le32(static_cast<quint32>(width)) +
                            le32(static_cast<quint32>(height)) + le16(planes) + le16(bits) +
                            le32(compression) + le32(static_cast<quint32>(pixels.size())) +
                            le32(3780) + le32(3780) + le32(colours) + le32(0);
    const quint32 offset = static_cast<quint32>(14 + info.size() + palette.size());
    return "BM" + le32(offset + static_cast<quint32>(pixels.size())) + le32(0) + le32(offset) +
           info + palette + pixels;
}

PictureDecode decode(const QByteArray& bytes) {
    return is_png_data(bytes) ? decode_png(bytes) : decode_bmp(bytes);
}

QImage qt_picture(const QByteArray& bytes) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, is_png_data(bytes) ? "png" : "bmp");
    return reader.read().convertToFormat(QImage::Format_ARGB32);
}

int png_colour_type(const QByteArray& png) {
    return static_cast<uchar>(png[25]);
}

int png_depth(const QByteArray& png) {
    return static_cast<uchar>(png[24]);
}

} // namespace

Q_DECLARE_METATYPE(FontData)

class TestPictureDecoders : public QObject {
    Q_OBJECT
private slots:
    void same_as_qt_data();
    void same_as_qt();
    void refusals_data();
    void refusals();
    void run_length_bmp_is_read_by_qt();
    void image_data_in_one_byte_chunks();
};

// Every PNG and BMP among the fixtures; the hostile ones are refused (their
// reasons are the import's tests' concern), all others decode.
void TestPictureDecoders::same_as_qt_data() {
    QTest::addColumn<QString>("file");
    QDirIterator it(QStringLiteral(TVC_TEST_DATA_DIR), {"*.png", "*.bmp"}, QDir::Files,
                    QDirIterator::Subdirectories);
    QStringList files;
    while (it.hasNext())
        files << it.next();
    files.sort();
    QVERIFY(files.size() > 40);
    for (const QString& file : files)
        QTest::newRow(qPrintable(file.mid(file.indexOf(QLatin1String("/data/")) + 6))) << file;
}

void TestPictureDecoders::same_as_qt() {
    QFETCH(QString, file);
    const QByteArray bytes = read_whole(file);
    const PictureDecode ours = decode(bytes);
    if (file.contains(QLatin1String("/hostile/"))) {
        QVERIFY(!ours.picture);
        QVERIFY(!ours.reason.isEmpty());
        return;
    }
    QVERIFY2(ours.picture, qPrintable(ours.reason));

    // Qt reads a grey picture's transparent value as transparent black, and
    // makes no sense of a 16-bit RGB picture's transparent colour: there the
    // colours are compared with Qt's reading of the picture without them.
    quint32 compared = 0xFFFFFFFF;
    QByteArray for_qt = bytes;
    if (is_png_data(bytes) &&
        (png_colour_type(bytes) == 0 || (png_colour_type(bytes) == 2 && png_depth(bytes) == 16))) {
        for_qt = without_chunk(bytes, "tRNS");
        if (for_qt != bytes)
            compared = 0x00FFFFFF;
    }
    const QImage qt = qt_picture(for_qt);
    QVERIFY(!qt.isNull());
    const PixelPicture& picture = *ours.picture;
    QCOMPARE(QSize(picture.width, picture.height), qt.size());
    for (int y = 0; y < qt.height(); ++y)
        for (int x = 0; x < qt.width(); ++x)
            if ((picture.pixel(x, y) & compared) != (qt.pixel(x, y) & compared))
                QFAIL(qPrintable(QStringLiteral("pixel (%1, %2): %3, Qt %4")
                                     .arg(x)
                                     .arg(y)
                                     .arg(picture.pixel(x, y), 8, 16, QLatin1Char('0'))
                                     .arg(qt.pixel(x, y), 8, 16, QLatin1Char('0'))));
    QCOMPARE(font_from_sheet_pixels(picture), font_from_sheet_image(qt));
}

void TestPictureDecoders::refusals_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("reason");
    const QString damaged = damaged_picture_reason();
    const QByteArray grey_row = QByteArray(1, '\0') + QByteArray(4, '\x80');
    const QByteArray grey = png(4, 1, 8, 0, grey_row);

    QByteArray bad_crc = grey;
    bad_crc[29] = static_cast<char>(bad_crc[29] ^ 1);
    QTest::newRow("png: a wrong checksum") << bad_crc << damaged;
    QTest::newRow("png: no IEND") << grey.chopped(12) << damaged;
    QTest::newRow("png: cut in a chunk") << grey.chopped(14) << damaged;
    QTest::newRow("png: image data short of the rows") << png(4, 2, 8, 0, grey_row) << damaged;
    QTest::newRow("png: filter type 5")
        << png(4, 1, 8, 0, QByteArray(1, '\5') + QByteArray(4, '\x80')) << damaged;
    QTest::newRow("png: an unknown critical chunk")
        << png(4, 1, 8, 0, grey_row, chunk("ABCD", "x")) << damaged;
    QTest::newRow("png: IDAT chunks apart")
        << SIGNATURE + ihdr(4, 1, 8, 0) + chunk("IDAT", qCompress(grey_row).mid(4, 4)) +
               chunk("tEXt", "a\0b") + chunk("IDAT", qCompress(grey_row).mid(8)) + chunk("IEND", {})
        << damaged;
    QTest::newRow("png: a palette picture without a palette")
        << png(4, 1, 8, 3, QByteArray(5, '\0')) << damaged;
    QTest::newRow("png: 16 bits with a palette")
        << png(4, 1, 16, 3, QByteArray(9, '\0'), chunk("PLTE", QByteArray(3, '\0'))) << damaged;
    QTest::newRow("png: 2-bit RGB") << png(4, 1, 2, 2, QByteArray(4, '\0')) << damaged;
    QTest::newRow("png: zero width") << png(0, 1, 8, 0, QByteArray(1, '\0')) << damaged;
    // libpng's limit, which Qt's reader keeps, is a million a side.
    QTest::newRow("png: 1000001 pixels wide") << png(1000001, 1, 1, 0, {}) << damaged;
    QTest::newRow("png: a zlib stream with a preset dictionary")
        << SIGNATURE + ihdr(4, 1, 8, 0) + chunk("IDAT", "\x78\xbb" + qCompress(grey_row).mid(6)) +
               chunk("IEND", {})
        << damaged;
    QTest::newRow("png: a zlib header that fails its check")
        << SIGNATURE + ihdr(4, 1, 8, 0) + chunk("IDAT", "\x78\x9d" + qCompress(grey_row).mid(6)) +
               chunk("IEND", {})
        << damaged;
    QTest::newRow("png: a zlib stream broken")
        << SIGNATURE + ihdr(4, 1, 8, 0) + chunk("IDAT", "\x78\x9c\xff\xff\xff") + chunk("IEND", {})
        << damaged;
    // 16 bits a channel decode to 64 bits a pixel; 2896x2897 of them are past
    // the 64 MiB limit, which 8 bits a channel are not.
    QTest::newRow("png: 2896x2897 RGB of 16 bits")
        << png(2896, 2897, 16, 2, {}) << QStringLiteral("a kép túl nagy (2896×2897 képpont)");

    const QByteArray two_colours = QByteArray(4, '\0') + QByteArray(3, '\xff') + '\0';
    const QByteArray one_row = QByteArray(4, '\0');
    QTest::newRow("bmp: 4096x4097, past 64 MiB")
        << bmp(4096, 4097, 24, 0, {}, {}) << QStringLiteral("a kép túl nagy (4096×4097 képpont)");
    QTest::newRow("bmp: more pixels than Qt's reader takes")
        << bmp(16385, 16384, 1, 0, two_colours, {}) << damaged;
    QTest::newRow("bmp: two planes") << bmp(1, 1, 1, 0, two_colours, one_row, 2) << damaged;
    QTest::newRow("bmp: 2 bits a pixel") << bmp(1, 1, 2, 0, two_colours, one_row) << damaged;
    QTest::newRow("bmp: bit fields for 24 bits") << bmp(1, 1, 24, 3, {}, one_row) << damaged;
    QTest::newRow("bmp: zero width") << bmp(0, 1, 24, 0, {}, one_row) << damaged;
    QTest::newRow("bmp: the palette cut short")
        << bmp(1, 1, 1, 0, {}, QByteArray(5, '\0')) << damaged;
    QTest::newRow("bmp: the pixels cut short")
        << bmp(4, 4, 24, 0, {}, QByteArray(3 * 16 - 1, '\0')) << damaged;
    QTest::newRow("bmp: a mask of all 32 bits")
        << bmp(1, 1, 32, 3, le32(0xFFFFFFFF) + le32(0xFF00) + le32(0xFF), one_row) << damaged;
    QTest::newRow("bmp: only the file header")
        << QByteArray("BM") + QByteArray(12, '\0') << damaged;
}

void TestPictureDecoders::refusals() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, reason);
    const PictureDecode decoded = decode(bytes);
    QVERIFY(!decoded.picture);
    QCOMPARE(decoded.reason, reason);
}

// An RLE8 BMP, 2x2: a run of two white pixels on the bottom row, two black
// ones above. The decoders leave it to Qt's reader, through which the import
// still reads it.
void TestPictureDecoders::run_length_bmp_is_read_by_qt() {
    const QByteArray palette = QByteArray(4, '\0') + QByteArray(3, '\xff') + '\0';
    const QByteArray runs("\x02\x01\x00\x00\x02\x00\x00\x01", 8);
    const QByteArray file = bmp(2, 2, 8, 1, palette, runs);
    QVERIFY(decode_bmp(file).left_to_qt());

    const SheetPicture sheet = sheet_from_picture_bytes(file, decode_with_qt);
    QVERIFY2(sheet.font, qPrintable(sheet.reason));
    QCOMPARE(sheet.size, QSize(2, 2));
    FontData bottom_half_lit{};
    for (int slot = 64; slot < 128; ++slot)
        for (int r = 0; r < 8; ++r)
            bottom_half_lit[8 * slot + r] = 0xFF;
    QCOMPARE(*sheet.font, bottom_half_lit);
    QVERIFY(!sheet_from_picture_bytes(file, nullptr).font);
}

// The zlib stream may be cut into IDAT chunks anywhere, its two-byte header
// too.
void TestPictureDecoders::image_data_in_one_byte_chunks() {
    const QByteArray raw =
        QByteArray(1, '\0') + "\x10\x80\xf0" + QByteArray(1, '\4') + "\x01\x02\x03";
    const QByteArray whole = png(3, 2, 8, 0, raw);
    const QByteArray stream = qCompress(raw).mid(4);
    QByteArray pieces = SIGNATURE + ihdr(3, 2, 8, 0);
    for (const char byte : stream)
        pieces += chunk("IDAT", QByteArray(1, byte));
    pieces += chunk("IEND", {});
    const PictureDecode expected = decode_png(whole);
    const PictureDecode cut = decode_png(pieces);
    QVERIFY(expected.picture && cut.picture);
    QCOMPARE(cut.picture->pixels, expected.picture->pixels);
    QCOMPARE(expected.picture->pixel(2, 1), 0xFFF3F3F3u); // Paeth: 0x03 + 0xf0
}

QTEST_GUILESS_MAIN(TestPictureDecoders)
#include "test_picture_decoders.moc"
