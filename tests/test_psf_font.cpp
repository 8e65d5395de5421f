// Linux console fonts: PSF 1 and 2, with and without a Unicode table, plain
// and gzip-compressed, the refusals, and the PSF 2 writer.

#include "foreign_font_fixtures.h"
#include "formats/foreign/psf_font.h"
#include "formats/placement/glyph_placement.h"
#include "formats/placement/slot_unicode.h"
#include "formats/tvc/converters.h"

#include <QTest>

using namespace tvc;
using namespace fixtures;

namespace {

// The sample font's 128 glyphs as glyphs 0..127, then `blank` empty ones;
// each row masked to the glyph's width and cut to `height` rows, padded to
// `char_size` bytes.
QByteArray slot_glyphs(const FontData& font, int blank, int height = 8, int char_size = 8,
                       std::uint8_t mask = 0xFF) {
    QByteArray out;
    for (int slot = 0; slot < GLYPH_COUNT; ++slot) {
        const Glyph g = glyph_at(font, slot);
        // Rows from `height` up to `char_size` are written as zero bytes, and the test on `r`
        // keeps `g` from being indexed past its 8 rows when `char_size` is 11.
        for (int r = 0; r < char_size; ++r)
            out.append(static_cast<char>(r < height ? g[r] & mask : 0));
    }
    return out + QByteArray(blank * char_size, '\0');
}

// One table entry per slot with its character; `extra` adds more per glyph.
std::vector<PsfEntry> slot_table(bool extra = false) {
    std::vector<PsfEntry> table;
    for (int slot = 0; slot < GLYPH_COUNT; ++slot) {
        // An entry is a list of sequences and a sequence is a list of code points, so the double
        // braces make one sequence of one character.
        PsfEntry entry{{slot_code_point(slot)}};
        // The private character goes in front, so the slot's own character comes second in the
        // entry: glyph 33 lists U+E021 before A. A reader that looked only at the first would find
        // no slot.
        if (extra)
            entry.insert(entry.begin(), {U'\uE000' + static_cast<char32_t>(slot)});
        table.push_back(entry);
    }
    return table;
}

// What the reader should make of smaller glyphs. Byte i is row i % 8 of its glyph, so height 7
// clears bytes 7, 15, 23 and so on, and mask 0xFC clears the two rightmost columns.
FontData masked(const FontData& font, int height, std::uint8_t mask) {
    FontData out{};
    for (std::size_t i = 0; i < FONT_BYTES; ++i)
        out[i] = static_cast<int>(i % 8) < height ? font[i] & mask : 0;
    return out;
}

} // namespace

// Qt Test runs each private slot as a test, except that a slot ending in `_data` fills the table
// for the slot it is named after, which then runs once per row.
class TestPsfFont : public QObject {
    Q_OBJECT
private slots:
    void reads_every_layout_data();
    void reads_every_layout();
    void table_sequences_and_several_characters();
    void sequences_beyond_the_bound_are_passed_over();
    void without_table_the_pc_rom_order();
    void refusals_data();
    void refusals();
    void short_table_is_a_warning();
    void written_font_reads_back();
    void content_test_data();
    void content_test();
};

void TestPsfFont::reads_every_layout_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<FontData>("expected");
    const FontData f = sample_font();
    // 128 sample glyphs and 128 blank ones make the 256 that mode 0x02 implies; the 512-glyph row
    // below needs 384 blanks for the same reason.
    const QByteArray psf1_256 = psf1(0x02, 8, slot_glyphs(f, 128), slot_table());
    const QByteArray psf2_128 = psf2(128, 8, 8, slot_glyphs(f, 0), slot_table());
    QTest::newRow("PSF 1, 256 glyphs, UCS-2 table") << psf1_256 << f;
    // Mode 0x05 leaves bit 0x02 clear, so only the sequence bit announces the table.
    QTest::newRow("PSF 1, 512 glyphs, table flagged with sequences")
        << psf1(0x05, 8, slot_glyphs(f, 384), slot_table()) << f;
    QTest::newRow("PSF 1, gzip") << gzip(psf1_256) << f;
    QTest::newRow("PSF 2, 128 glyphs, UTF-8 table") << psf2_128 << f;
    QTest::newRow("PSF 2, several code points per glyph")
        << psf2(128, 8, 8, slot_glyphs(f, 0), slot_table(true)) << f;
    // Glyph n starts at byte 40 + 11 * n here, so glyph 1 is at 51. Offsets must come from the
    // header and not from the usual 32 and 8.
    QTest::newRow("PSF 2, 40-byte header, glyphs padded to 11 bytes")
        << psf2(128, 8, 8, slot_glyphs(f, 0, 8, 11), slot_table(), 40, 11) << f;
    QTest::newRow("PSF 2, gzip") << gzip(psf2_128) << f;
    // Concatenated gzip members form one stream. Stopping after the first would leave 100 bytes,
    // which is the 32-byte header and eight and a half glyphs.
    QTest::newRow("PSF 2, gzip in two members")
        << gzip(psf2_128.first(100)) + gzip(psf2_128.sliced(100)) << f;
    QTest::newRow("PSF 2, 6x7 glyphs left-aligned on the baseline row")
        << psf2(128, 6, 7, slot_glyphs(f, 0, 7, 7, 0xFC), slot_table()) << masked(f, 7, 0xFC);
}

void TestPsfFont::reads_every_layout() {
    QFETCH(QByteArray, file);
    const FontImport result = read_psf_font(bytes(file));
    // The check returns from the test on failure, so the dereference below is reached only with a
    // font present.
    QVERIFY2(result.font, qPrintable(result.refusal));
    QTEST(*result.font, "expected");
    QVERIFY(result.missing.isEmpty());
    QVERIFY2(result.warnings.isEmpty(), qPrintable(result.warnings.join(", ")));
}

// ő only as o + combining double acute, Ű as its own character and as a
// sequence of another glyph; an ASCII glyph also stands for a private character.
void TestPsfFont::table_sequences_and_several_characters() {
    const FontData f = sample_font();
    std::vector<PsfEntry> table = slot_table();
    // The table index is the glyph number, which in these files equals the slot. The pair has to
    // be composed to U+0151 before it can match slot 101.
    table[101] = {{U'o', U'\u030B'}};
    // The private character belongs to no slot and must neither hide Ű nor raise a complaint.
    table[113] = {{U'\u0170'}, {U'\uE123'}};
    table[120] = {{U'U', U'\u030B'}}; // no longer ●: a second way to write Ű
    // Both formats must treat the same table alike. PSF 1 needs mode 0x06, with the table and
    // sequence bits both set.
    for (const int format : {1, 2}) {
        const QByteArray file = format == 1 ? psf1(0x06, 8, slot_glyphs(f, 128), table)
                                            : psf2(128, 8, 8, slot_glyphs(f, 0), table);
        const FontImport result = read_psf_font(bytes(file));
        QVERIFY(result.font);
        QCOMPARE(glyph_at(*result.font, 101), glyph_at(f, 101));
        QCOMPARE(glyph_at(*result.font, 113), glyph_at(f, 113));
        // ● was only in entry 120, now overwritten, so it is the one character without a glyph; ő
        // and Ű must not be listed.
        QCOMPARE(result.missing, QStringList{"●"});
    }
}

// A table of more sequences than any font has: those before the bound are
// composed (á), those after it passed over (ő), and the font says so.
void TestPsfFont::sequences_beyond_the_bound_are_passed_over() {
    const FontData f = sample_font();
    std::vector<PsfEntry> table = slot_table();
    table[96] = {{U'a', U'\u0301'}};
    table[101] = {{U'o', U'\u030B'}};
    // The filler sits in entry 100, between á at 96 and ő at 101, so the bound is used up before ő
    // is reached. There is no single character for x with an acute accent, so the filler claims no
    // slot.
    table[100].insert(table[100].end(), SequenceComposer::MAX_COMPOSED_SEQUENCES,
                      {U'x', U'\u0301'});
    const FontImport result = read_psf_font(bytes(psf2(128, 8, 8, slot_glyphs(f, 0), table)));
    QVERIFY(result.font);
    QCOMPARE(glyph_at(*result.font, 96), glyph_at(f, 96));
    // Passing a sequence over leaves its slot blank and names it as missing, but the import as a
    // whole still succeeds.
    QCOMPARE(glyph_at(*result.font, 101), Glyph{});
    QVERIFY(result.missing.contains(QStringLiteral("ő")));
    QVERIFY(result.warnings.join('\n').contains(u"65536 összetett karakter"));
}

void TestPsfFont::without_table_the_pc_rom_order() {
    QByteArray rom(2048, '\0');
    // The low bit is always set, so no row is zero and a slot left blank by mistake cannot pass
    // for a copied glyph.
    for (int i = 0; i < 2048; ++i)
        rom[i] = static_cast<char>((i * 7 + i / 8) | 1);
    // The raw ROM converter supplies the expected font, which ties the two importers to one glyph
    // order.
    const auto expected = convert_pf_data(bytes(rom));
    for (const QByteArray& file : {psf1(0x00, 8, rom), psf2(256, 8, 8, rom)}) {
        const FontImport result = read_psf_font(bytes(file));
        QVERIFY(result.font);
        QCOMPARE(*result.font, expected);
        // The inner parentheses keep the macro from splitting its arguments at the commas inside
        // the braces.
        QCOMPARE(result.missing, (QStringList{"●", "◆", "†", "★", "▢", "~"}));
        QCOMPARE(result.warnings.size(), 1);
    }
}

void TestPsfFont::refusals_data() {
    QTest::addColumn<QByteArray>("file");
    // `says` is a fragment the refusal must contain, so each file has to fail for its own reason
    // and not merely fail.
    QTest::addColumn<QString>("says");
    const QByteArray glyphs = slot_glyphs(sample_font(), 0);
    QByteArray huge_count = psf2(128, 8, 8, glyphs);
    // Offset 16 holds the glyph count. At 8 bytes each the glyphs would need 34359738360 bytes,
    // which does not fit in 32 bits, so a wrapped product must not pass the size check.
    set32(huge_count, 16, 0xFFFFFFFF);
    QByteArray bad_header_size = psf2(128, 8, 8, glyphs);
    // Offset 8 holds the header size, where the glyphs begin; this value points far beyond the end
    // of the file.
    set32(bad_header_size, 8, 0x7FFFFFFF);
    QByteArray broken_gzip = gzip(psf2(128, 8, 8, glyphs));
    // Byte 20 lies past the fixed 10-byte gzip header, so the file is still recognised as gzip and
    // fails only while being unpacked.
    broken_gzip[20] = static_cast<char>(broken_gzip[20] ^ 0x55);

    QTest::newRow("not a PSF") << QByteArray("hello world, this is text") << "nem PSF";
    // The length is given because the literal contains a zero byte, at which a plain C string
    // would end.
    QTest::newRow("PSF 1 header cut short") << QByteArray("\x36\x04\x00", 3) << "csonka";
    QTest::newRow("PSF 2 header cut short") << psf2(128, 8, 8, glyphs).first(20) << "csonka";
    QTest::newRow("8x16 PSF 1") << psf1(0x00, 16, QByteArray(256 * 16, '\x18')) << "8×16";
    QTest::newRow("8x16 PSF 2") << psf2(256, 8, 16, QByteArray(256 * 16, '\x18')) << "8×16";
    // Nine pixels need two bytes a row, hence 16 bytes for a glyph of 8 rows.
    QTest::newRow("9x8 PSF 2") << psf2(256, 9, 8, QByteArray(256 * 16, '\x18')) << "9×8";
    // 500 of the 1024 glyph bytes are left, which ends in the middle of glyph 62.
    QTest::newRow("glyph data cut short") << psf2(128, 8, 8, glyphs).first(32 + 500) << "csonka";
    QTest::newRow("4 billion glyphs") << huge_count << "4294967295";
    QTest::newRow("header size beyond the file") << bad_header_size << "fejléc";
    // Eight rows of one byte need at least 8 bytes a glyph, and the header claims 4.
    QTest::newRow("glyph size below its rows")
        << psf2(128, 8, 8, glyphs, {}, 32, 4) << "legalább 8";
    QTest::newRow("no glyphs") << psf2(0, 8, 8, {}) << "0 betű";
    QTest::newRow("damaged gzip") << broken_gzip << "gzip";
    // The zeros pack into a small file, so the limit has to be applied to the unpacked size.
    QTest::newRow("gzip of 17 MiB") << gzip(QByteArray(17 << 20, '\0')) << "16 MiB";
}

void TestPsfFont::refusals() {
    QFETCH(QByteArray, file);
    QFETCH(QString, says);
    const FontImport result = read_psf_font(bytes(file));
    QVERIFY(!result.font);
    QVERIFY2(result.refusal.contains(says), qPrintable(result.refusal));
}

void TestPsfFont::short_table_is_a_warning() {
    const FontData f = sample_font();
    std::vector<PsfEntry> table = slot_table();
    // Glyphs 100 to 127 exist but have no entry. That is 28 slots, and one of them is filled from
    // elsewhere, which gives the 27 below.
    table.resize(100);
    const FontImport result = read_psf_font(bytes(psf2(128, 8, 8, slot_glyphs(f, 0), table)));
    QVERIFY(result.font);
    QCOMPARE(glyph_at(*result.font, 99), glyph_at(f, 99));
    QCOMPARE(result.missing.size(), 27); // 100..126; the accent takes the ASCII tilde
    QCOMPARE(result.warnings.size(), 1);
    QVERIFY(result.warnings.front().contains(u"100"));
}

// 256 glyphs in PC order with the table: the table gives every slot back, and
// without the table the PC ROM order gives all but the six icons it never reads.
void TestPsfFont::written_font_reads_back() {
    const FontData f = sample_font();
    const QByteArray file = write_psf_font(f);
    QCOMPARE(file.first(4), QByteArray("\x72\xB5\x4A\x86", 4));
    // The fields after the magic, in file order: version, header size, flags, glyph count, bytes
    // per glyph, height and width.
    QCOMPARE(le_header(file), (std::vector<std::uint32_t>{0, 32, 1, 256, 8, 8, 8}));
    const FontImport result = read_psf_font(bytes(file));
    QVERIFY(result.font);
    QCOMPARE(*result.font, f);
    QVERIFY(result.missing.isEmpty() && result.warnings.isEmpty());
    QCOMPARE(*read_psf_font(bytes(gzip(file))).font, f);

    QByteArray untabled = file.first(32 + 256 * 8);
    // Offset 12 holds the flags. They must be cleared along with cutting the table off, or the
    // header would still promise one.
    set32(untabled, 12, 0);
    FontData expected = f;
    // The same six characters that the PC ROM order reports as missing above.
    for (const int slot : {120, 123, 124, 125, 126, 127})
        set_glyph_at(expected, slot, Glyph{});
    QCOMPARE(*read_psf_font(bytes(untabled)).font, expected);
}

void TestPsfFont::content_test_data() {
    QTest::addColumn<QByteArray>("head");
    QTest::addColumn<bool>("is_psf");
    const QByteArray psf = write_psf_font(sample_font());
    QTest::newRow("PSF 2") << psf << true;
    QTest::newRow("PSF 1") << psf1(0, 8, QByteArray(2048, '\0')) << true;
    // A truncated stream must be enough to decide on. The packed font has to be at least 512 bytes
    // long for `first` to be valid.
    QTest::newRow("PSF 2 in gzip, first 512 bytes") << gzip(psf).first(512) << true;
    // It starts with the first byte of the PSF 1 magic, but the second byte does not match.
    QTest::newRow("raw TVC font") << QByteArray(1024, '\x36') << false;
    // The gzip wrapper alone proves nothing; the unpacked start has to be looked at.
    QTest::newRow("gzip of text") << gzip("STARTFONT 2.1\n") << false;
    QTest::newRow("two bytes") << QByteArray("\x36", 1) << false;
}

void TestPsfFont::content_test() {
    QFETCH(QByteArray, head);
    QTEST(is_psf_font(bytes(head)), "is_psf");
}

QTEST_APPLESS_MAIN(TestPsfFont)
#include "test_psf_font.moc"
