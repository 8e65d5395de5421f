// The loader among the foreign formats: an extension the original formats
// do not name goes to the content tests, a ".fnt" is a Windows font only when
// its content says so, and every foreign font tells the characters it lacks.
// Small fonts of our own making.

#include "foreign_font_fixtures.h"
#include "test_support.h"

#include "formats/foreign/psf_font.h"
#include "formats/loader/font_file.h"
#include "formats/loader/font_formats.h"

#include <QTemporaryDir>
#include <QTest>

using namespace tvc;

namespace {

// This QByteArray constructor copies the bytes, so the result does not depend on the font's
// lifetime.
QByteArray raw(const FontData& font) {
    return QByteArray(reinterpret_cast<const char*>(font.data()), static_cast<int>(font.size()));
}

// Capital letters A..Z as 8x8 glyphs of a Windows FNT resource, code 65 up.
QByteArray windows_capitals() {
    const FontData font = fixtures::sample_font();
    std::vector<fixtures::FntGlyph> glyphs;
    // Slots 33 to 58 are codes 65 to 90, A to Z, which gives 26 glyphs. Their order must match the
    // first code, 65, passed below, or each letter would be filed under another one's code.
    for (int slot = 33; slot < 59; ++slot) {
        const Glyph g = glyph_at(font, slot);
        glyphs.push_back({8, {g.begin(), g.end()}});
    }
    return fixtures::fnt(0x300, 0, 65, 8, 7, glyphs);
}

} // namespace

class TestFontDetection : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void chosen_by_extension_then_content_data();
    void chosen_by_extension_then_content();
    void a_foreign_font_tells_what_it_lacks();

private:
    // One folder serves the whole run, so each row writes a file name of its own.
    QTemporaryDir dir_;
};

void TestFontDetection::initTestCase() {
    QVERIFY(dir_.isValid());
    // A skip here, before the first test, skips the rest of the class too: without these two
    // formats in the table the expectations below cannot hold.
    if (!format_named(QStringLiteral("psf")) || !format_named(QStringLiteral("fon")))
        QSKIP("the table has no PSF or Windows font row");
}

void TestFontDetection::chosen_by_extension_then_content_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("status");

    const QByteArray psf = write_psf_font(fixtures::sample_font());
    const QByteArray tvc = raw(fixtures::sample_font());
    // A dot in the expected text, as in ".PSF", means the extension is quoted; a bare "PSF" is the
    // name of a format found by content. The size is that of the loaded font, 1024 bytes, not of
    // the file.
    QTest::newRow("a PSF by its extension") << "font.psf" << psf << "psf"
                                            << "Betöltve (.PSF formátum): font.psf (1024 bájt)";
    // The capitals in the name show that the extension is matched without regard to case, and that
    // ".PSF.GZ" counts as one extension.
    QTest::newRow("gzip inside a compound extension")
        << "font.PSF.GZ" << fixtures::gzip(psf) << "psf"
        << "Betöltve (.PSF.GZ formátum): font.PSF.GZ (1024 bájt)";
    QTest::newRow("a PSF under an extension no format names")
        << "font.dat" << psf << "psf"
        << "Betöltve (PSF formátum): font.dat (1024 bájt)";
    // With no extension to go by, the content test has to look inside the gzip data to find the
    // PSF.
    QTest::newRow("a gzipped PSF without an extension")
        << "font" << fixtures::gzip(psf) << "psf"
        << "Betöltve (PSF formátum): font (1024 bájt)";
    // The extension wins here even though the content is a valid PSF, so the file's own bytes are
    // taken as the font, with no PSF decoding.
    QTest::newRow("a PSF under .bin loads raw, as .bin always has")
        << "font.bin" << psf << "tvc"
        << "Betöltve (.BIN formátum): font.bin (1024 bájt)";
    QTest::newRow("a 1024-byte TVC .fnt stays raw")
        << "font.fnt" << tvc << "tvc"
        << "Betöltve (.FNT formátum): font.fnt (1024 bájt)";
    // The text ends in "; " because this font has capitals only, and the list of lacking
    // characters follows at that point.
    QTest::newRow("a Windows FNT resource in a .fnt")
        << "win.fnt" << windows_capitals() << "fon"
        << "Betöltve (FON formátum): win.fnt (1024 bájt), kódlap: cp1252 (a fájl megnevezi); ";
    QTest::newRow("a Windows font library in a .fon")
        << "win.fon" << fixtures::fon({windows_capitals()}) << "fon"
        << "Betöltve (.FON formátum): win.fon (1024 bájt), kódlap: cp1252 (a fájl megnevezi); ";
    // These 14 bytes match no content test, so the raw format takes them, and the loaded font is
    // still 1024 bytes.
    QTest::newRow("nothing recognised: raw") << "notes.dat" << QByteArray("just some text") << "tvc"
                                             << "Betöltve (.DAT formátum): notes.dat (1024 bájt)";
}

// The status line starts as given: a font lacking characters says so after.
void TestFontDetection::chosen_by_extension_then_content() {
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QFETCH(QString, format);
    QFETCH(QString, status);
    const QString path = dir_.filePath(name);
    write_bytes(path, content);
    const FontLoad load = load_font_file(path);
    // Checked first, because the comparisons below dereference the font.
    QVERIFY2(load.font, qPrintable(load.status_message));
    QCOMPARE(load.format->name, format);
    QVERIFY2(load.status_message.startsWith(status), qPrintable(load.status_message));
    // A PSF has to give back the sample exactly, and a raw load has to equal the plain conversion
    // of the file's bytes. Rows of the Windows format are checked by format name and status alone.
    if (format == QLatin1String("psf"))
        QVERIFY(*load.font == fixtures::sample_font());
    if (format == QLatin1String("tvc"))
        QVERIFY(*load.font == font_from_bytes(fixtures::bytes(content)));
}

void TestFontDetection::a_foreign_font_tells_what_it_lacks() {
    // A PSF 1 font whose table names only A, B and ő.
    QByteArray glyphs(256 * 8, '\0');
    const FontData sample = fixtures::sample_font();
    // Each pair is a slot and its character. The glyphs go to positions 0, 1 and 2 of the file, so
    // ő, third in the file, can reach slot 101 only through the character table.
    const std::vector<std::pair<int, char32_t>> present{{33, U'A'}, {34, U'B'}, {101, U'ő'}};
    // Entries 3 to 255 stay empty, so those glyphs stand for no character and everything else
    // counts as lacking.
    std::vector<fixtures::PsfEntry> table(256);
    for (std::size_t i = 0; i < present.size(); ++i) {
        const Glyph g = glyph_at(sample, present[i].first);
        for (int r = 0; r < 8; ++r)
            glyphs[static_cast<int>(i) * 8 + r] = static_cast<char>(g[r]);
        table[i] = {{present[i].second}};
    }
    const QString path = dir_.filePath(QStringLiteral("three.psfu"));
    // In PSF 1 the mode bit 0x02 announces the character table. Without it the table would not be
    // read, and ő could not be found.
    write_bytes(path, fixtures::psf1(0x02, 8, glyphs, table));

    const FontLoad load = load_font_file(path);
    QVERIFY2(load.font, qPrintable(load.status_message));
    QCOMPARE(glyph_at(*load.font, 101), glyph_at(sample, 101));
    QVERIFY(!load.missing.contains(QStringLiteral("ő")));
    QVERIFY(load.missing.contains(QStringLiteral("ű")));
    QVERIFY(load.missing.contains(QStringLiteral("C")));
    // The message gives the full count, even though the names after it are cut short.
    const QString lacking = QStringLiteral("; %1 karakter hiányzik: ").arg(load.missing.size());
    QVERIFY2(load.status_message.contains(lacking), qPrintable(load.status_message));
    // The message lists the first 24 missing characters, separated by spaces, and the ellipsis
    // stands for the rest. With three characters present, far more than 24 are missing.
    QVERIFY(load.status_message.endsWith(load.missing.first(24).join(u' ') + " …"));
}

QTEST_GUILESS_MAIN(TestFontDetection)
#include "test_font_detection.moc"
