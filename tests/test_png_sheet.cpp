// The PNG font sheet: the exported picture, the round trip, the sampling of
// pictures of any size, the grey threshold, and pictures that cannot be read.

#include "formats/sheet/png_sheet.h"
#include "test_support.h"

#include <QColor>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <optional>

using namespace tvc;

namespace {

// The font that an all-white picture must import as. Each byte is one glyph row of eight pixels,
// so 0xFF lights the whole row.
FontData all_lit() {
    FontData f;
    f.fill(0xFF);
    return f;
}

// Integer luma with weights that add up to 1000; the added 500 rounds to the nearest whole grey
// instead of cutting down. Alpha plays no part, so a transparent pixel counts with whatever colour
// it stores.
int grey(QRgb c) {
    return (299 * qRed(c) + 587 * qGreen(c) + 114 * qBlue(c) + 500) / 1000;
}

// What the import must make of a picture, worked out pixel by pixel in
// floating point: the source pixel under each sheet pixel's centre.
FontData expected_font(const QImage& picture) {
    // Starts blank, so only lit pixels need setting below. The picture must not be null: with a
    // width of 0 the loop would ask for a pixel that does not exist.
    FontData f{};
    for (int y = 0; y < SHEET_HEIGHT; ++y)
        for (int x = 0; x < SHEET_WIDTH; ++x) {
            // Adding 0.5 aims at the middle of the sheet pixel. With 256 columns for 128, x = 0
            // gives 0.5 * 2 = 1, so column 1 is read, not 0. The last one, 127.5 * 2 = 255, still
            // lies inside the picture.
            const int sx = static_cast<int>(std::floor((x + 0.5) * picture.width() / SHEET_WIDTH));
            const int sy =
                static_cast<int>(std::floor((y + 0.5) * picture.height() / SHEET_HEIGHT));
            // Strictly above 128: grey 129 is lit, 128 is not. The slot comes from the 8x8 cell,
            // 16 to a row, so x = 9, y = 8 is slot 16 + 1 = 17, column 1, row 0.
            if (grey(picture.pixel(sx, sy)) > 128)
                set_font_pixel(f, y / 8 * 16 + x / 8, x % 8, y % 8, true);
        }
    return f;
}

QImage noise(int w, int h, QImage::Format format = QImage::Format_RGB32) {
    QImage image(w, h, format);
    // The seed depends on the size alone, so a failing row fails the same way on every run, while
    // pictures of different shapes get different noise.
    quint32 seed = static_cast<quint32>(w * 7919 + h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // A linear congruential step that relies on unsigned wrap-around. Its lowest bit
            // merely alternates, because multiplier and increment are both odd; that is why the
            // pixel is picked from bit 8.
            seed = seed * 1664525u + 1013904223u;
            image.setPixel(x, y, (seed >> 8) % 2 ? 0xFFFFFFFFu : 0xFF000000u);
        }
    return image;
}

// Every grey level, as an anti-aliased sheet has around its strokes.
QImage grey_noise(int w, int h) {
    QImage image(w, h, QImage::Format_RGB32);
    quint32 seed = static_cast<quint32>(w * 31 + h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            seed = seed * 1664525u + 1013904223u;
            // Bits 16 to 23 give a level from 0 to 255, so greys on both sides of the threshold
            // occur, unlike in noise(), where only the position sampled matters.
            const int level = static_cast<int>((seed >> 16) & 0xFF);
            image.setPixel(x, y, qRgb(level, level, level));
        }
    return image;
}

QImage filled(int w, int h, QRgb colour, QImage::Format format = QImage::Format_ARGB32) {
    QImage image(w, h, format);
    // The QColor overload converts the colour to the picture's format and keeps its alpha. A bare
    // QRgb would go to the overload that stores the number as a raw pixel value, which is wrong
    // for formats such as RGBA64.
    image.fill(QColor::fromRgba(colour));
    return image;
}

// White only where x and y are both odd (or both even).
QImage grid_256x128(bool odd) {
    // The background is opaque black, so a sampler that lands one pixel off in either direction
    // finds black.
    QImage image = filled(256, 128, 0xFF000000, QImage::Format_RGB32);
    for (int y = odd ? 1 : 0; y < 128; y += 2)
        for (int x = odd ? 1 : 0; x < 256; x += 2)
            image.setPixel(x, y, 0xFFFFFFFF);
    return image;
}

// The CRC-32 that PNG chunks carry, worked out bit by bit from the low end. It starts with all
// bits set and is inverted at the end; a reader would reject the chunk without both steps.
quint32 crc32(const QByteArray& data) {
    quint32 crc = 0xFFFFFFFFu;
    for (const char ch : data) {
        // The cast stops sign extension: where char is signed, a byte such as 0xC8 would otherwise
        // be negative and flip the upper 24 bits of the checksum as well.
        crc ^= static_cast<quint8>(ch);
        // Subtracting the low bit from 0 gives a mask of all ones or all zeros, so the polynomial
        // is applied only when the bit shifted out was 1.
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// PNG stores its numbers with the highest byte first: 4096, or 0x1000, becomes 00 00 10 00.
QByteArray big_endian(quint32 v) {
    QByteArray b(4, '\0');
    for (int i = 0; i < 4; ++i)
        b[i] = static_cast<char>((v >> (24 - 8 * i)) & 0xFF);
    return b;
}

QByteArray png_chunk(const QByteArray& type, const QByteArray& data) {
    // The checksum covers the type and the data, whereas the length in front counts the data
    // alone. Mixing up the two ranges would make every chunk built here damaged.
    const QByteArray body = type + data;
    return big_endian(static_cast<quint32>(data.size())) + body + big_endian(crc32(body));
}

// A PNG signature and a valid IHDR chunk claiming the size (8-bit RGB); with
// `data`, an IDAT chunk far too short for that size and the IEND chunk follow,
// so that the header can be read in full.
QByteArray png_file(quint32 width, quint32 height, bool data) {
    // The explicit lengths matter for literals with zero bytes inside, as in the last five header
    // bytes: without the count, QByteArray would stop at the first zero.
    QByteArray png = QByteArray("\x89PNG\r\n\x1a\n", 8) +
                     png_chunk("IHDR", big_endian(width) + big_endian(height) +
                                           QByteArray("\x08\x02\x00\x00\x00", 5));
    // Without these chunks the file ends right behind its header. With them, a 16x16 picture would
    // still need 16 * (1 + 16 * 3) = 784 unpacked bytes, filter bytes included.
    if (data)
        png += png_chunk("IDAT", QByteArray("\x78\x9c\x63\x00\x00\x00\x01\x00\x01", 9)) +
               png_chunk("IEND", {});
    return png;
}

// A PNG of the given colour type and bit depth whose filtered rows (each
// behind filter byte 0) are `row` repeated `height` times, with `extra`
// chunks before the image data.
QByteArray png_picture(quint32 width, quint32 height, char colour_type, char bit_depth,
                       const QByteArray& row, const QByteArray& extra = {}) {
    QByteArray raw;
    // The largest picture built here, 4096x4096 RGB, takes 4096 * 12289 bytes, about 50 MB;
    // reserving them avoids copying the buffer again and again as it grows.
    raw.reserve(static_cast<qsizetype>(height) * (row.size() + 1));
    // The row must already be packed for its width and depth, which is not checked: 128 pixels
    // take 16 bytes at 1 bit, 128 at 8 bits and 256 at 16 bits.
    for (quint32 y = 0; y < height; ++y)
        raw += '\0' + row;
    const QByteArray zlib = qCompress(raw, 1).mid(4); // without Qt's length prefix
    QByteArray header = big_endian(width) + big_endian(height);
    // The header wants the bit depth before the colour type, the reverse of this function's
    // parameters. The three zeros after them are the compression, filter and interlace methods.
    header += bit_depth;
    header += colour_type;
    header += QByteArray(3, '\0');
    // The extra chunks stand between the header and the image data because a tRNS chunk is valid
    // only before the first IDAT.
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + png_chunk("IHDR", header) + extra +
           png_chunk("IDAT", zlib) + png_chunk("IEND", {});
}

// A failed write ends the whole run, so that a broken setup cannot pass for an import failure. The
// file closes on return, before the import opens it.
void write_file(const QString& path, const QByteArray& content) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(content) != content.size())
        qFatal("cannot write %s", qPrintable(path));
}

} // namespace

// QTest keeps table columns as metatypes, so a FontData column needs this; the macro has to stand
// outside any namespace.
Q_DECLARE_METATYPE(FontData)

class TestPngSheet : public QObject {
    Q_OBJECT
private slots:
    // Runs before each table row, so every row starts with an empty folder of its own. The
    // directory listing in export_failures() depends on that.
    void init() {
        dir_.emplace();
        QVERIFY(dir_->isValid());
    }
    // Destroying the QTemporaryDir deletes the folder with everything in it, also after a failed
    // row.
    void cleanup() { dir_.reset(); }

    void blank_font_is_black();
    // Qt Test pairs a function with its _data twin by name and runs it once for each row; renaming
    // only one of them would break the link.
    void sheet_positions_data();
    void sheet_positions();
    void round_trip_data();
    void round_trip();
    void export_failures_data();
    void export_failures();
    void sampling_data();
    void sampling();
    void grey_threshold_data();
    void grey_threshold();
    void import_by_content();
    void import_failures_data();
    void import_failures();
    void hostile_files_data();
    void hostile_files();
    void large_pictures_import_data();
    void large_pictures_import();
    void grey_transparency_is_ignored_data();
    void grey_transparency_is_ignored();
    void real_sheets_data();
    void real_sheets();

private:
    // Valid only between init() and cleanup(), while the optional holds a folder. The file itself
    // need not exist.
    QString path(const QString& name) const { return dir_->filePath(name); }
    std::optional<QTemporaryDir> dir_;
};

void TestPngSheet::blank_font_is_black() {
    const QImage image = font_sheet_image(FontData{});
    QCOMPARE(image.size(), QSize(512, 256));
    QVERIFY(!image.hasAlphaChannel());
    // QImage counts pictures of different formats as unequal, so the black one borrows the
    // exported format to leave only size and pixels to compare.
    QImage black(512, 256, image.format());
    black.fill(Qt::black);
    QCOMPARE(image, black);
}

void TestPngSheet::sheet_positions_data() {
    QTest::addColumn<int>("slot");
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("row");
    QTest::newRow("slot 0, top left pixel") << 0 << 0 << 0;
    QTest::newRow("slot 15, top right of the first row") << 15 << 7 << 0;
    QTest::newRow("slot 17, inside") << 17 << 3 << 5;
    QTest::newRow("slot 112, bottom left") << 112 << 0 << 7;
    QTest::newRow("slot 127, bottom right pixel") << 127 << 7 << 7;
}

// One lit pixel becomes exactly one white 4x4 block at its sheet position.
void TestPngSheet::sheet_positions() {
    QFETCH(int, slot);
    QFETCH(int, column);
    QFETCH(int, row);
    FontData font{};
    set_font_pixel(font, slot, column, row, true);
    const QImage image = font_sheet_image(font);
    // For slot 17, column 3, row 5 the block starts at ((8 + 3) * 4, (8 + 5) * 4) = (44, 52). Slot
    // 127's last pixel gives (508, 252), which ends exactly in the picture's corner.
    const QRect block((8 * (slot % 16) + column) * 4, (8 * (slot / 16) + row) * 4, 4, 4);
    // All 512 * 256 pixels are checked, so a stray lit pixel elsewhere fails as surely as a
    // missing block.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            QCOMPARE(image.pixel(x, y), block.contains(x, y) ? 0xFFFFFFFFu : 0xFF000000u);
}

void TestPngSheet::round_trip_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("format");
    QTest::newRow("png") << QStringLiteral("sheet.png") << QByteArray("png");
    QTest::newRow("upper-case extension") << QStringLiteral("SHEET.PNG") << QByteArray("png");
    QTest::newRow("bmp by its extension") << QStringLiteral("sheet.bmp") << QByteArray("bmp");
}

void TestPngSheet::round_trip() {
    QFETCH(QString, name);
    QFETCH(QByteArray, format);
    const FontData font = patterned_font();
    const SheetExport out = export_font_sheet(path(name), font);
    QVERIFY2(out.ok, qPrintable(out.status_message));
    // The message says PNG even for the BMP row: its wording does not follow the extension.
    QCOMPARE(out.status_message, "PNG kép sikeresen exportálva: " + name);

    // The import goes by content, so a PNG written under the name sheet.bmp would survive the
    // round trip unnoticed. Only this check shows that the extension chose the format.
    QImageReader reader(path(name));
    QCOMPARE(reader.format(), format);
    QCOMPARE(reader.size(), QSize(512, 256));

    // Each sheet pixel is read back from inside its 4x4 block: sheet column 11 covers columns 44
    // to 47 and is sampled at 11.5 * 4 = 46.
    const SheetImport in = import_font_sheet(path(name));
    QVERIFY2(in.font.has_value(), qPrintable(in.status_message));
    QCOMPARE(*in.font, font);
    QCOMPARE(in.status_message, "PNG kép sikeresen importálva: " + name);
}

// The reasons are the user's Hungarian messages, compared word for word, so a change of wording in
// the program has to be made here too.
void TestPngSheet::export_failures_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("reason");
    QTest::newRow("an extension Qt cannot write")
        << QStringLiteral("sheet.xyz") << QStringLiteral("nem írható képformátum: .xyz");
    QTest::newRow("no extension") << QStringLiteral("sheet")
                                  << QStringLiteral("hiányzik a képformátumot megadó kiterjesztés");
    QTest::newRow("missing folder")
        << QStringLiteral("no/sheet.png") << QStringLiteral("a mappa nem létezik");
    // The folder has a writable extension, so the refusal must come from its being a folder and
    // not from the format.
    QTest::newRow("a folder") << QStringLiteral("folder.png")
                              << QStringLiteral("ez egy mappa, nem fájl");
}

void TestPngSheet::export_failures() {
    QFETCH(QString, name);
    QFETCH(QString, reason);
    // Made for every row, though one alone exports to it, so that the listing at the end is the
    // same for all.
    QVERIFY(QDir(dir_->path()).mkdir("folder.png"));
    const SheetExport out = export_font_sheet(path(name), patterned_font());
    QVERIFY(!out.ok);
    QCOMPARE(out.reason, reason);
    // The error names the file without its folder: for "no/sheet.png" it begins with "sheet.png:
    // ".
    QCOMPARE(out.error, QFileInfo(name).fileName() + ": " + reason);
    QCOMPARE(out.status_message, "Export hiba: " + out.error);
    // A refused export leaves nothing behind, neither an empty or partial file nor a newly made
    // folder, and does not remove the one in its way.
    QCOMPARE(QDir(dir_->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
             QStringList{"folder.png"});
}

void TestPngSheet::sampling_data() {
    QTest::addColumn<QImage>("picture");
    // An empty optional means that sampling() works the font out with expected_font(); a filled
    // one states the result outright.
    QTest::addColumn<std::optional<FontData>>("font");
    for (const QSize size : {QSize(1, 1), QSize(7, 3), QSize(128, 64), QSize(1000, 10)})
        QTest::addRow("all white %dx%d", size.width(), size.height())
            << filled(size.width(), size.height(), 0xFFFFFFFF) << std::optional(all_lit());
    // Sheet pixel (x, y) reads (2x + 1, 2y + 1), so this grid lights everything and the next one,
    // shifted by a pixel, nothing. Together they pin down which of the four candidates is used.
    QTest::newRow("256x128 lit at (2x+1, 2y+1): the centre's pixel, not Qt's")
        << grid_256x128(true) << std::optional(all_lit());
    QTest::newRow("256x128 lit at (2x, 2y)") << grid_256x128(false) << std::optional(FontData{});
    QTest::newRow("128x64 pixel for pixel") << noise(128, 64) << std::optional<FontData>();
    // Each source pixel serves two sheet columns: x = 0 and x = 1 fall on 0.25 and 0.75, both in
    // column 0.
    QTest::newRow("64x32 doubled") << noise(64, 32) << std::optional<FontData>();
    QTest::newRow("256x64 in every grey, twice as wide as high")
        << grey_noise(256, 64) << std::optional<FontData>();
    QTest::newRow("300x100, no regard to aspect") << noise(300, 100) << std::optional<FontData>();
    // One source column and one row are skipped in the middle: x = 63 reads column 63 (63.996) and
    // x = 64 reads 65 (65.004). A sampler that rounds differently shows up here.
    QTest::newRow("129x65, just above the sheet") << noise(129, 65) << std::optional<FontData>();
    QTest::newRow("a 1-bit picture")
        << noise(200, 90).convertToFormat(QImage::Format_Mono) << std::optional<FontData>();
    // The result is given outright because expected_font() cannot sample a picture without pixels.
    QTest::newRow("a null picture is a blank font") << QImage() << std::optional(FontData{});
}

void TestPngSheet::sampling() {
    QFETCH(QImage, picture);
    QFETCH(std::optional<FontData>, font);
    QCOMPARE(font_from_sheet_image(picture), font ? *font : expected_font(picture));
}

void TestPngSheet::grey_threshold_data() {
    QTest::addColumn<QImage>("picture");
    QTest::addColumn<bool>("lit");
    // Pure colours check the weights: 299 * 255 = 76245, which rounds to 76. A plain average would
    // give all three primaries the same grey, 85.
    QTest::newRow("pure red, grey 76") << filled(3, 3, 0xFFFF0000) << false;
    QTest::newRow("pure blue, grey 29") << filled(3, 3, 0xFF0000FF) << false;
    QTest::newRow("pure green, grey 150") << filled(3, 3, 0xFF00FF00) << true;
    QTest::newRow("yellow") << filled(3, 3, 0xFFFFFF00) << true;
    QTest::newRow("grey 128") << filled(3, 3, 0xFF808080) << false;
    QTest::newRow("grey 129") << filled(3, 3, 0xFF818181) << true;
    // 299 * 1 + 587 * 205 + 114 * 69 = 128500, and with 500 added the division gives 129, just
    // lit.
    QTest::newRow("luma 128.5 rounds up") << filled(3, 3, qRgb(1, 205, 69)) << true;
    // 587 * 189 + 114 * 154 = 128499, one thousandth of a grey less, which ends at 128 and stays
    // dark.
    QTest::newRow("luma 128.499 rounds down") << filled(3, 3, qRgb(0, 189, 154)) << false;
    // ARGB32 stores colour apart from alpha, so the white survives an alpha of 0. A conversion to
    // a premultiplied format on the way would turn it black and fail this row.
    QTest::newRow("fully transparent white") << filled(3, 3, 0x00FFFFFF) << true;
    QTest::newRow("opaque black") << filled(3, 3, 0xFF000000) << false;
    QImage grey8(3, 3, QImage::Format_Grayscale8);
    grey8.fill(129);
    QTest::newRow("8-bit grey 129") << grey8 << true;
    QImage indexed(3, 3, QImage::Format_Indexed8);
    // The only palette entry is white with alpha 0, so the colour must come from the table and its
    // alpha be dropped.
    indexed.setColorTable({qRgba(255, 255, 255, 0)});
    indexed.fill(0);
    QTest::newRow("transparent white palette entry") << indexed << true;
    QTest::newRow("16-bit transparent white")
        << filled(3, 3, 0x00FFFFFF, QImage::Format_RGBA64) << true;
}

void TestPngSheet::grey_threshold() {
    QFETCH(QImage, picture);
    QFETCH(bool, lit);
    QCOMPARE(font_from_sheet_image(picture), lit ? all_lit() : FontData{});
}

// The format is read from the content, whatever the name says; the JPEG
// reader is a plugin that must be there.
void TestPngSheet::import_by_content() {
    // Checked first, so that a missing plugin is reported by its format's name and not as a
    // puzzling import failure below.
    const QList<QByteArray> formats = QImageReader::supportedImageFormats();
    for (const char* f : {"png", "bmp", "jpeg"})
        QVERIFY2(formats.contains(f), f);
    QVERIFY(filled(40, 20, 0xFFFFFFFF, QImage::Format_RGB32).save(path("white.jpg"), "jpeg"));
    QCOMPARE(*import_font_sheet(path("white.jpg")).font, all_lit());
    // The explicit "png" overrides the extension, so name and content disagree. The odd grid also
    // shows that the pixels were sampled in the right place.
    QVERIFY(grid_256x128(true).save(path("png_named.bmp"), "png"));
    QCOMPARE(*import_font_sheet(path("png_named.bmp")).font, all_lit());
    QVERIFY(filled(16, 16, 0x00FFFFFF).save(path("transparent.png"), "png"));
    QCOMPARE(*import_font_sheet(path("transparent.png")).font, all_lit());
}

void TestPngSheet::import_failures_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("reason");
    // An empty name tells import_failures() to write no file and to import a path that does not
    // exist.
    QTest::newRow("missing file") << QStringLiteral("") << QByteArray()
                                  << QStringLiteral("a fájl nem létezik");
    QTest::newRow("not a picture") << QStringLiteral("text.png") << QByteArray("just text")
                                   << QStringLiteral("nem kép, vagy ismeretlen a képformátuma");
    QTest::newRow("a header claiming 100000x100000")
        << QStringLiteral("huge.png") << png_file(100000, 100000, true)
        << QStringLiteral("a kép túl nagy (100000×100000 képpont)");
    // The import decodes at most 64 MiB, counted at 4 bytes a pixel:
    // 4096x4097 pixels are just past it, grey ones as much as RGB ones.
    QTest::newRow("a header claiming 4096x4097 RGB")
        << QStringLiteral("big.png") << png_file(4096, 4097, true)
        << QStringLiteral("a kép túl nagy (4096×4097 képpont)");
    // 4096 * 4097 * 4 = 67,125,248 bytes, 16,384 past 64 MiB. At one byte a pixel it would be
    // about 16 MiB, so this row fails if the limit is counted by the file's own depth.
    QTest::newRow("4096x4097 grey, counted at 32 bits")
        << QStringLiteral("grey.png") << png_picture(4096, 4097, 0, 8, QByteArray(4096, '\xff'))
        << QStringLiteral("a kép túl nagy (4096×4097 képpont)");
    QTest::newRow("a header only") << QStringLiteral("cut.png") << png_file(16, 16, false)
                                   << QStringLiteral("hibás vagy csonka képadat");
    QTest::newRow("image data cut short") << QStringLiteral("short.png") << png_file(16, 16, true)
                                          << QStringLiteral("hibás vagy csonka képadat");
}

void TestPngSheet::import_failures() {
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QFETCH(QString, reason);
    if (!name.isEmpty())
        write_file(path(name), content);
    const QString file = name.isEmpty() ? QStringLiteral("missing.png") : name;
    // Started after the file is written, so only the import is timed. The bound catches an import
    // that decodes or allocates a claimed size before it refuses it.
    QElapsedTimer timer;
    timer.start();
    const SheetImport in = import_font_sheet(path(file));
    QVERIFY(timer.elapsed() < 1000);
    QVERIFY(!in.font.has_value());
    QCOMPARE(in.reason, reason);
    QCOMPARE(in.error, file + ": " + reason);
    QCOMPARE(in.status_message, "Import hiba: " + in.error);
}

// The hostile pictures of tests/data/hostile: each is refused at once, as
// damaged or too large, without taking the memory it claims.
void TestPngSheet::hostile_files_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("reason");
    const QString damaged = QStringLiteral("hibás vagy csonka képadat");
    QTest::newRow("a chunk claiming 2 GiB") << "chunk_claims_2gib.png" << damaged;
    QTest::newRow("a chunk claiming more than the file") << "chunk_past_end.png" << damaged;
    QTest::newRow("a wrong checksum") << "wrong_crc.png" << damaged;
    // A reader's report of success is not enough: the import has to check that it got a picture.
    QTest::newRow("a reader that succeeds without a picture") << "mng_without_picture" << damaged;
    QTest::newRow("a header claiming 100000x100000") << "header_claims_100000x100000.png"
                                                     << "a kép túl nagy (100000×100000 képpont)";
    // Qt's reader took it, the missing pixels being whatever the memory held.
    QTest::newRow("a picture 16 million pixels wide, its pixels missing")
        << "row_16449281_wide.bmp" << damaged;
}

void TestPngSheet::hostile_files() {
    QFETCH(QString, name);
    QFETCH(QString, reason);
#ifdef Q_OS_WIN
    if (name.startsWith(QLatin1String("mng")))
        QSKIP("The Windows build's Qt has no MNG reader");
#endif
    QElapsedTimer timer;
    timer.start();
    const SheetImport in = import_font_sheet(QStringLiteral(TVC_TEST_DATA_DIR "/hostile/") + name);
    QVERIFY(timer.elapsed() < 1000);
    // A row with an empty reason would stand for a picture that must import; none of the present
    // rows has one.
    QCOMPARE(in.font.has_value(), reason.isEmpty());
    QCOMPARE(in.reason, reason);
}

// Valid pictures up to the limit import; none of them is called damaged.
void TestPngSheet::large_pictures_import_data() {
    // 4096 * 4096 * 4 is exactly 67,108,864 bytes, or 64 MiB, so the limit itself is still
    // allowed; one row more is refused in import_failures_data().
    QTest::addColumn<QByteArray>("content");
    // four bytes a pixel once decoded: just below the limit
    QTest::newRow("4096x4096 grey, lit") << png_picture(4096, 4096, 0, 8, QByteArray(4096, '\xff'));
    QTest::newRow("4096x4096 RGB, lit")
        << png_picture(4096, 4096, 2, 8, QByteArray(4096 * 3, '\xff'));
}

void TestPngSheet::large_pictures_import() {
    QFETCH(QByteArray, content);
    write_file(path("large.png"), content);
    const SheetImport in = import_font_sheet(path("large.png"));
    QVERIFY2(in.font.has_value(), qPrintable(in.reason));
    // Rows lost in decoding would come out dark, so a fully lit font also shows that the sampled
    // pixels were really read.
    QCOMPARE(*in.font, all_lit());
}

// Qt reads the transparent value of a grey picture as transparent black;
// alpha is ignored, so those pixels keep their grey value.
void TestPngSheet::grey_transparency_is_ignored_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<FontData>("font");
    // Slots run 16 to a row, so slot % 16 < 8 picks the glyphs in sheet columns 0 to 63, the left
    // half of each picture below.
    FontData left_half{};
    for (int slot = 0; slot < 128; ++slot)
        if (slot % 16 < 8)
            for (int r = 0; r < 8; ++r)
                left_half[8 * slot + r] = 0xFF;
    // For a grey picture tRNS holds one two-byte sample whatever the depth, so 0xC8 is written as
    // 00 C8. Grey 200 is lit, and reading it as transparent black would darken the left half.
    const QByteArray light_transparent = png_chunk("tRNS", QByteArray("\x00\xc8", 2));
    QTest::newRow("8-bit, the light value transparent")
        << png_picture(128, 64, 0, 8, QByteArray(64, '\xc8') + QByteArray(64, '\x10'),
                       light_transparent)
        << left_half;
    QTest::newRow("8-bit, the dark value transparent")
        << png_picture(128, 64, 0, 8, QByteArray(64, '\xc8') + QByteArray(64, '\x10'),
                       png_chunk("tRNS", QByteArray("\x00\x10", 2)))
        << left_half;
    // Eight bytes are 64 pixels at one bit each, and the sample value for white is 1, not 255.
    QTest::newRow("1-bit, white transparent")
        << png_picture(128, 64, 0, 1, QByteArray(8, '\xff') + QByteArray(8, '\x00'),
                       png_chunk("tRNS", QByteArray("\x00\x01", 2)))
        << left_half;
    // Two bytes a sample: 128 bytes make 64 pixels of 0xC8C8, and the transparent value must match
    // both bytes.
    QTest::newRow("16-bit, the light value transparent")
        << png_picture(128, 64, 0, 16, QByteArray(128, '\xc8') + QByteArray(128, '\x10'),
                       png_chunk("tRNS", QByteArray("\xc8\xc8", 2)))
        << left_half;
}

void TestPngSheet::grey_transparency_is_ignored() {
    QFETCH(QByteArray, content);
    QFETCH(FontData, font);
    write_file(path("grey.png"), content);
    const SheetImport in = import_font_sheet(path("grey.png"));
    QVERIFY2(in.font.has_value(), qPrintable(in.reason));
    QCOMPARE(*in.font, font);
}

// Real-world sheets (tests/data/real/README.md says where each comes from).
void TestPngSheet::real_sheets_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("128x128 RGBA") << QStringLiteral("quickcg_charset.png");
    // Shape is ignored here too: of 256 columns every second one is read, while each of the 16
    // rows serves four sheet rows.
    QTest::newRow("inverted 256x16") << QStringLiteral("zak-supervisor_charset.png");
    QTest::newRow("768x8 strip on transparent white") << QStringLiteral("fconsole_font8x8.png");
}

void TestPngSheet::real_sheets() {
    QFETCH(QString, name);
    const QString file = fixture_path("real/png/" + name);
    const QImage picture(file);
    QVERIFY2(!picture.isNull(), qPrintable(file));
    const SheetImport in = import_font_sheet(file);
    QVERIFY(in.font.has_value());
    // Qt's own loading of the file, sampled by expected_font(), is the yardstick. ARGB32 keeps the
    // colours of transparent pixels, which a premultiplied format would lose.
    QCOMPARE(*in.font, expected_font(picture.convertToFormat(QImage::Format_ARGB32)));
    // Every pixel sampled from the strip is above the threshold, its transparent white background
    // included, so the import succeeds but the font is solid.
    if (name == "fconsole_font8x8.png")
        QCOMPARE(*in.font, all_lit());
}

// Provides a core application object, which Qt uses to find its image plugins, without needing a
// display; QImage works without a GUI application.
QTEST_GUILESS_MAIN(TestPngSheet)
#include "test_png_sheet.moc"
