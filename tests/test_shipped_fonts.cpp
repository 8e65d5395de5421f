// The fonts the build puts beside the editor: every preset is there and
// passes the font checks (complete, the accented letters their own, one
// baseline), and the sample files of the other formats read back into
// our own glyphs through the editor's converters.

#include "model/font_checks.h"
#include "model/font_data.h"
#include "model/slot_tables.h"

#include "formats/tvc/converters.h"
#include "test_support.h"

#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QSet>
#include <QTest>

#include <algorithm>

using namespace tvc;

namespace {

// Reads the font, sample and icon files in the folder that TVC_SHIPPED_DIR names at compile time,
// and checks them as data. The rows for the font checks come from a directory listing at run time,
// so a font added to the folder is checked with no change here, while the presets are listed by
// name so that a missing one fails. The sample tests run a file through its converter and compare
// the result slot by slot with the .fnt it is paired with. The tests share only these files and
// write nothing, so their order does not matter.
const QString BUNDLE_DIR = QStringLiteral(TVC_SHIPPED_DIR);
// Has to stay below BUNDLE_DIR: objects like these are initialised in the order in which the
// source file defines them.
const QString FONTS_DIR = BUNDLE_DIR + QStringLiteral("/fonts");

// The span is a view into the array's buffer, so the array must outlive it. In read_font the
// temporary lasts until the end of the full expression, long enough for font_from_bytes to read
// it.
std::span<const std::uint8_t> bytes_of(const QByteArray& data) {
    return {reinterpret_cast<const std::uint8_t*>(data.constData()),
            static_cast<std::size_t>(data.size())};
}

FontData read_font(const QString& name) {
    return font_from_bytes(bytes_of(read_file(FONTS_DIR + u'/' + name)));
}

// The listing does not descend into subfolders: the converted fonts in pixelfonts_pf take no part
// in the font checks or in the comparison for duplicates.
QStringList shipped_fonts() {
    return QDir(FONTS_DIR).entryList({QStringLiteral("*.fnt")}, QDir::Files, QDir::Name);
}

void add_font_rows() {
    QTest::addColumn<QString>("file");
    const QStringList files = shipped_fonts();
    // The empty name stands for a folder without fonts. passes_the_font_checks fails on it with
    // the folder's path in the message, so an empty listing cannot pass unnoticed.
    if (files.isEmpty())
        QTest::newRow("no fonts folder") << QString();
    for (const QString& f : files)
        QTest::newRow(qPrintable(f)) << f;
}

} // namespace

class TestShippedFonts : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void default_and_preset_fonts_are_shipped_data();
    void default_and_preset_fonts_are_shipped();
    void passes_the_font_checks_data();
    void passes_the_font_checks();
    void no_two_fonts_are_alike();
    void c64_samples_read_back_data();
    void c64_samples_read_back();
    void pf_samples_read_back_data();
    void pf_samples_read_back();
    void icon_holds_every_size();
};

void TestShippedFonts::default_and_preset_fonts_are_shipped_data() {
    QTest::addColumn<QString>("file");
    for (const char* f :
         {"TVC_Original_hun.fnt", "Tarvel_hun.fnt", "C64_Commodore_hun.fnt", "ZX_Spectrum_hun.fnt",
          "IBM_VGA_DOS_hun.fnt", "Tarvel_Shadow_hun.fnt", "Arcade_hun.fnt"})
        QTest::newRow(f) << QString::fromLatin1(f);
}

void TestShippedFonts::default_and_preset_fonts_are_shipped() {
    QFETCH(QString, file);
    // QFileInfo gives size 0 for a file that does not exist, so this one comparison catches a
    // missing preset as well as a cut one.
    QCOMPARE(QFileInfo(FONTS_DIR + u'/' + file).size(), qint64(FONT_BYTES));
}

void TestShippedFonts::passes_the_font_checks_data() {
    add_font_rows();
}

// The checks of tvcfont check: every slot drawn, accented letters their own
// with the accent apart from the letter, one baseline.
void TestShippedFonts::passes_the_font_checks() {
    QFETCH(QString, file);
    QVERIFY2(!file.isEmpty(), qPrintable("no .fnt in " + FONTS_DIR));
    // Comes before read_font, so that a file of the wrong length is reported as such and never
    // gets to the glyph checks.
    QCOMPARE(QFileInfo(FONTS_DIR + u'/' + file).size(), qint64(FONT_BYTES));
    // Failures are collected first and reported together: one run shows everything that is wrong
    // with a font.
    QStringList lines;
    for (const FontCheckFailure& failure : check_font(read_font(file)))
        lines << font_check_line(failure);
    QVERIFY2(lines.isEmpty(), qPrintable(lines.join(u'\n')));
}

void TestShippedFonts::no_two_fonts_are_alike() {
    const QStringList files = shipped_fonts();
    // Seven is the number of presets named above. Without this check the loop would pass on an
    // empty folder.
    QVERIFY(files.size() >= 7);
    QSet<QByteArray> seen;
    for (const QString& f : files) {
        const QByteArray data = read_file(FONTS_DIR + u'/' + f);
        // Compares whole files byte for byte. Files come in name order, so the message names the
        // later of two equal fonts.
        QVERIFY2(!seen.contains(data), qPrintable(f + " repeats another font"));
        seen.insert(data);
    }
}

void TestShippedFonts::c64_samples_read_back_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("font");
    QTest::addColumn<qint64>("size");
    QTest::addColumn<bool>("lower_case");
    QTest::newRow("upper-case set with load address")
        << "TVC_Original_upper.64c"
        << "TVC_Original_hun.fnt" << qint64(2050) << false;
    QTest::newRow("lower-case set") << "Tarvel_lower.64c"
                                    << "Tarvel_hun.fnt" << qint64(2048) << true;
    QTest::newRow("64 glyphs") << "ZX_Spectrum_upper_64.64c"
                               << "ZX_Spectrum_hun.fnt" << qint64(512) << false;
}

void TestShippedFonts::c64_samples_read_back() {
    QFETCH(QString, file);
    QFETCH(QString, font);
    QFETCH(qint64, size);
    QFETCH(bool, lower_case);
    const QByteArray set = read_file(FONTS_DIR + "/64c/" + file);
    QCOMPARE(set.size(), size);
    // A glyph takes 8 bytes, so a remainder of 2 means a load address in front: 2050 = 2 + 256 *
    // 8. The sizes 2048 and 512 leave 0 and skip this.
    if (size % 8 == 2) {
        QCOMPARE(set[0], '\0'); // $3800, low byte first
        QCOMPARE(set[1], '\x38');
    }
    const FontData source = read_font(font);
    const FontData read = convert_64c_data(bytes_of(set));
    for (int slot = 0; slot <= 32; ++slot) // space to '@'
        QVERIFY2(glyph_at(read, slot) == glyph_at(source, slot), qPrintable(QString::number(slot)));
    // k = 0 compares slots 33 and 65, 'A' and 'a'; k = 25 compares 58 and 90, 'Z' and 'z'. The
    // slots between and after the two alphabets are not compared.
    for (int k = 0; k < 26; ++k) {
        QVERIFY(glyph_at(read, 33 + k) == glyph_at(source, 33 + k));
        // An upper-case set has no small letters: the editor shows the capitals.
        QVERIFY(glyph_at(read, 65 + k) == glyph_at(source, (lower_case ? 65 : 33) + k));
    }
}

void TestShippedFonts::pf_samples_read_back_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("TVC_Original_hun") << "TVC_Original_hun";
    QTest::newRow("ZX_Spectrum_hun") << "ZX_Spectrum_hun";
}

void TestShippedFonts::pf_samples_read_back() {
    QFETCH(QString, name);
    const QByteArray rom = read_file(FONTS_DIR + "/c64_fonts/" + name + ".pf");
    QCOMPARE(rom.size(), qsizetype(2048));
    const FontData converted = read_font("pixelfonts_pf/" + name + "_pf.fnt");
    const FontData source = read_font(name + ".fnt");
    // Ties the stored converted font to what the converter makes of the ROM now. The loop below
    // can then compare the stored font with the source and so vouch for the conversion too.
    QVERIFY(convert_pf_data(bytes_of(rom)) == converted);
    // Everything the .pf conversion reads is our own glyph; the icons that
    // a PC ROM has no place for stay blank.
    for (int slot = 0; slot < GLYPH_COUNT; ++slot) {
        // Six slots are expected blank: 120 and 123 to 127. Slots 121 and 122 lie between them but
        // must match the source.
        const bool unmapped = slot == 120 || slot >= 123;
        const Glyph expected = unmapped ? Glyph{} : glyph_at(source, slot);
        QVERIFY2(glyph_at(converted, slot) == expected, qPrintable(QString::number(slot)));
    }
}

void TestShippedFonts::icon_holds_every_size() {
    QImageReader reader(BUNDLE_DIR + QStringLiteral("/app_icon.ico"), "ico");
    QVERIFY2(reader.canRead(), qPrintable(reader.errorString()));
    QList<int> sizes;
    for (int i = 0; i < reader.imageCount(); ++i) {
        QVERIFY(reader.jumpToImage(i));
        const QImage img = reader.read();
        QVERIFY2(!img.isNull(), qPrintable(reader.errorString()));
        // Each image must be square, which lets its width alone stand for its size in the list.
        QCOMPARE(img.width(), img.height());
        sizes << img.width();
        // Transparent outside the rounded corner, the window's dark colour
        // inside the frame, left of the letters.
        QCOMPARE(qAlpha(img.pixel(0, 0)), 0);
        // The sample point moves with the size: x is 2 at 16 pixels, 3 at 32 and 48, and 10 at
        // 256. qRgb sets alpha to 255, so the pixel must also be opaque.
        QCOMPARE(img.pixel(img.width() / 32 + 2, img.height() / 2), qRgb(0x18, 0x18, 0x18));
    }
    // Sorting makes the order of images in the file irrelevant, while a missing, extra or repeated
    // size still fails.
    std::sort(sizes.begin(), sizes.end());
    QCOMPARE(sizes, (QList<int>{16, 32, 48, 256}));
}

// QImage and QImageReader work without a GUI application, so this test needs no display.
QTEST_GUILESS_MAIN(TestShippedFonts)
#include "test_shipped_fonts.moc"
