// Loading and saving font files: the extension rule, the conversion table,
// the messages, failures, files far larger than any font, and a save that
// fails without harming the earlier file.

#include "formats/loader/font_file.h"
#include "formats/loader/font_import.h"
#include "formats/tvc/converters.h"
#include "test_support.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#ifdef Q_OS_UNIX
#include <csignal>
#include <linux/capability.h>
#include <linux/securebits.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>
#else
// Must stand before psapi.h is included, because that header reads it to choose which library
// exports the function. Defined later, it would change nothing.
#define PSAPI_VERSION 2 // GetProcessMemoryInfo from kernel32
#include <windows.h>

#include <psapi.h>
#endif

#include <optional>
#include <vector>

using namespace tvc;

namespace {

using Bytes = std::vector<std::uint8_t>;

// The shift is done in qint64 because 8 << 30 is 8589934592, which does not fit in a 32-bit int.
constexpr qint64 EIGHT_GIB = qint64{8} << 30;
// Far more than the scanner's memory bound, a small part of 8 GiB to read.
constexpr qint64 SCANNED_SIZE = static_cast<qint64>(FOREIGN_FONT_MAX_BYTES);

// Gives reproducible test bytes. The step 31 is odd, so i * 31 alone would repeat every 256 bytes;
// adding i / 256 makes each such block differ from the one before it. With seed 1, b[0] is 7 and
// b[256] is 8, so a converter that reads the wrong block is noticed. Another seed shifts every
// byte by a multiple of 7.
Bytes pattern(std::size_t length, int seed = 1) {
    Bytes b(length);
    for (std::size_t i = 0; i < length; ++i)
        b[i] = static_cast<std::uint8_t>((i * 31 + i / 256 + seed * 7) & 0xFF);
    return b;
}

// QByteArray copies the bytes here, so the result may outlive the vector and temporaries such as
// pattern(100) can be passed.
QByteArray as_bytes(const Bytes& b) {
    return QByteArray(reinterpret_cast<const char*>(b.data()), static_cast<qsizetype>(b.size()));
}

// Replaces earlier content, since WriteOnly truncates. A failure ends the whole test program
// through qFatal: with its input missing or cut short, a test would report something misleading.
void write_file(const QString& path, const QByteArray& content) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(content) != content.size())
        qFatal("cannot write %s", qPrintable(path));
}

// Writes each value as six characters, for example 7 as "0x07, ". The padding to two digits keeps
// the length predictable: 2048 values give 12288 bytes of text.
QByteArray hex_text(const Bytes& values) {
    QByteArray t;
    for (const auto v : values)
        t += "0x" + QByteArray::number(v, 16).rightJustified(2, '0') + ", ";
    return t;
}

// Returns the highest resident memory the process has had so far, not the current one, so it
// cannot fall. A difference of two calls shows only what rises above every earlier peak. Linux
// reports KiB directly; Windows reports bytes, hence the division.
long peak_rss_kib() {
#ifdef Q_OS_UNIX
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
#else
    PROCESS_MEMORY_COUNTERS counters{};
    GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
    return static_cast<long>(counters.PeakWorkingSetSize / 1024);
#endif
}

#ifdef Q_OS_UNIX
// Lowers the file size limit for the life of the object, so that a write past
// it fails even for root; SIGXFSZ is ignored so that the write reports EFBIG.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        // Comes before the limit is lowered: the default action of SIGXFSZ ends the process, so
        // there must be no moment when the limit holds and the signal is not ignored.
        previous_handler_ = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &previous_);
        rlimit lowered = previous_;
        // Only the soft limit goes down. The hard limit stays as it was, so the destructor may
        // raise the soft one again without privileges.
        lowered.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &lowered);
    }
    // Undoes the constructor in reverse order: the old limit returns first, and only then can
    // SIGXFSZ have its earlier effect again.
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &previous_);
        std::signal(SIGXFSZ, previous_handler_);
    }
    // A copy would restore the limit and the handler a second time, perhaps while the original is
    // still meant to hold them down.
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit previous_{};
    void (*previous_handler_)(int) = nullptr;
};

// Makes the process honour file permissions for the life of the object even
// when it runs as root, so that an unreadable or read-only file fails as it
// does for a user: the capabilities that override permissions leave the
// effective set, and a security bit stops access() from lending them back.
// Both come back at the end; a process that is not root changes nothing.
class FilePermissionsHonoured {
public:
    // Leaves active_ true at once for an ordinary user. For root it turns false first and becomes
    // true again only when both the security bit and the lowered capabilities are in place, so
    // each early failure reports that permissions are not honoured. Callers must ask active() and
    // skip their test if it is false.
    FilePermissionsHonoured() {
        if (geteuid() != 0)
            return;
        active_ = false;
        securebits_ = prctl(PR_GET_SECUREBITS);
        // Version 3 of the interface splits the 64 capability bits over two structures, so capget
        // fills both elements of saved_. The copy is what the destructor puts back.
        if (securebits_ < 0 || syscall(SYS_capget, &header_, saved_) != 0)
            return;
        __user_cap_data_struct lowered[2] = {saved_[0], saved_[1]};
        // Both capabilities have numbers below 32, so they lie in the first structure. Only the
        // effective set loses them; they stay permitted, which is what allows the destructor to
        // raise them again.
        lowered[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
        // For a process whose real user is root, access() would otherwise check with the permitted
        // set, which still holds both capabilities, and call a locked file readable. Setting the
        // bit needs CAP_SETPCAP, which the lowered set leaves alone, so the destructor can still
        // clear it.
        bits_set_ = prctl(PR_SET_SECUREBITS, securebits_ | SECBIT_NO_SETUID_FIXUP) == 0;
        caps_lowered_ = bits_set_ && syscall(SYS_capset, &header_, lowered) == 0;
        active_ = caps_lowered_;
    }
    // Takes back just the steps that succeeded. If the bit was set but capset failed,
    // caps_lowered_ is false and only the bit is restored.
    ~FilePermissionsHonoured() {
        if (caps_lowered_)
            syscall(SYS_capset, &header_, saved_);
        if (bits_set_)
            prctl(PR_SET_SECUREBITS, securebits_);
    }
    FilePermissionsHonoured(const FilePermissionsHonoured&) = delete;
    FilePermissionsHonoured& operator=(const FilePermissionsHonoured&) = delete;

    bool active() const { return active_; }

private:
    // Process id 0 stands for the calling thread, so code on other threads would keep its
    // capabilities. The tests load and save on the thread that made this object.
    __user_cap_header_struct header_{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct saved_[2]{};
    int securebits_ = 0;
    bool bits_set_ = false;
    bool caps_lowered_ = false;
    // Starts as true because a process that is not root already obeys file permissions.
    bool active_ = true;
};
#else
// Windows has no user above file permissions: the read-only attribute holds
// for every process.
class FilePermissionsHonoured {
public:
    // Has the same interface as the Unix class, so the tests need no separate code to create and
    // query it.
    bool active() const { return true; }
};
#endif

} // namespace

// Lets FontData be the type of a data column and be read with QFETCH. The macro must stand at
// global scope, outside the unnamed namespace above.
Q_DECLARE_METATYPE(FontData)

class TestFontFile : public QObject {
    Q_OBJECT
private slots:
    // A fresh folder for every row.
    void init() {
        // QTest calls init() before each data row. If the check below fails, the row's test
        // function is not run, so path() can rely on a valid folder.
        dir_.emplace();
        QVERIFY(dir_->isValid());
    }
    // Destroying the QTemporaryDir deletes the folder with all that the row left in it, including
    // locked files and FIFOs.
    void cleanup() { dir_.reset(); }

    void extension_data();
    void extension();
    void status_names_the_code_page_data();
    void status_names_the_code_page();
    void conversion_by_extension_and_size_data();
    void conversion_by_extension_and_size();
    void short_raw_file_is_padded();
    void warns_where_the_file_is_likely_not_a_font_data();
    void warns_where_the_file_is_likely_not_a_font();
    void load_failures_data();
    void load_failures();
    void tall_pc_rom_dumps_are_refused_data();
    void tall_pc_rom_dumps_are_refused();
    void huge_sparse_files_data();
    void huge_sparse_files();
    void oversized_sources_are_refused_at_once_data();
    void oversized_sources_are_refused_at_once();
    void matches_across_read_chunks_data();
    void matches_across_read_chunks();
    void save_writes_the_font_as_it_is();
    void saving_in_place_data();
    void saving_in_place();
    void failed_save_keeps_earlier_file_data();
    void failed_save_keeps_earlier_file();
    void real_files_data();
    void real_files();

private:
    QString path(const QString& name) const { return dir_->filePath(name); }
    QString folder() const { return dir_->path(); }
    // Optional because QTemporaryDir creates its folder in the constructor; this way that happens
    // in init() and not when the test object is made. Using path() or folder() outside a row would
    // dereference an empty optional.
    std::optional<QTemporaryDir> dir_;
};

// The rule behind the rows: take the file name without its folder, pass over its leading dots, and
// return everything from the last remaining dot in lower case. So ".hidden.c" gives ".c", while
// "..fnt" has no dot left and gives nothing.
void TestFontFile::extension_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("extension");
    QTest::newRow("lower-cased") << QStringLiteral("fonts/FONT.PF") << QStringLiteral(".pf");
    QTest::newRow("last dot wins") << QStringLiteral("a/b.tar.64C") << QStringLiteral(".64c");
    QTest::newRow("a name that is only an extension has none")
        << QStringLiteral("fonts/.pf") << QStringLiteral("");
    QTest::newRow("several leading dots") << QStringLiteral("..fnt") << QStringLiteral("");
    QTest::newRow("leading dot and a real extension")
        << QStringLiteral(".hidden.c") << QStringLiteral(".c");
    QTest::newRow("no dot") << QStringLiteral("fonts/font") << QStringLiteral("");
    QTest::newRow("a dot in the folder only")
        << QStringLiteral("my.fonts/font") << QStringLiteral("");
    // A trailing dot gives "." and not an empty string, so such a name counts as having an
    // extension, though one without letters.
    QTest::newRow("trailing dot") << QStringLiteral("font.") << QStringLiteral(".");
    QTest::newRow("empty") << QStringLiteral("") << QStringLiteral("");
}

// Only the text of the path matters here; none of these files is created. The local variable path
// hides the member function of the same name.
void TestFontFile::extension() {
    QFETCH(QString, path);
    QFETCH(QString, extension);
    QCOMPARE(font_file_extension(path), extension);
}

// The expected fonts of the binary rows come from calling the converters directly. The test
// therefore checks which converter load_font_file picks and how many bytes it hands over, not the
// conversions themselves.
void TestFontFile::conversion_by_extension_and_size_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<FontData>("font");
    QTest::addColumn<QString>("status");

    const Bytes b1024 = pattern(1024), b2048 = pattern(2048), b2049 = pattern(2049),
                b1500 = pattern(1500);
    const QByteArray hex2048 = hex_text(pattern(2048, 3));
    // The size in the message is that of the resulting font. It reads 1024 in every row, whether
    // the file has 0, 1500 or 12288 bytes.
    QTest::newRow("1024-byte .fnt byte for byte")
        << QStringLiteral("a.fnt") << as_bytes(b1024) << font_from_bytes(b1024)
        << QStringLiteral("Betöltve (.FNT formátum): a.fnt (1024 bájt)");
    QTest::newRow(".bin longer than 1024, not 2048, is cut")
        << QStringLiteral("a.bin") << as_bytes(b1500) << font_from_bytes(b1500)
        << QStringLiteral("Betöltve (.BIN formátum): a.bin (1024 bájt)");
    QTest::newRow("2048-byte .fnt is a ROM font")
        << QStringLiteral("a.fnt") << as_bytes(b2048) << convert_pf_data(b2048)
        << QStringLiteral("Betöltve (.FNT formátum): a.fnt (1024 bájt)");
    QTest::newRow("2048-byte .bin is a ROM font")
        << QStringLiteral("a.bin") << as_bytes(b2048) << convert_pf_data(b2048)
        << QStringLiteral("Betöltve (.BIN formátum): a.bin (1024 bájt)");
    // With no extension the size decides alone, as it does for .fnt and .bin. The label is empty
    // too, which leaves the space after the bracket in the message.
    QTest::newRow("2048 bytes without extension")
        << QStringLiteral("font") << as_bytes(b2048) << convert_pf_data(b2048)
        << QStringLiteral("Betöltve ( formátum): font (1024 bájt)");
    // Shows the extension rule at work in the loader: were ".pf" taken as an extension, these 1500
    // bytes would go through convert_pf_data instead of being loaded raw.
    QTest::newRow("a file named .pf has no extension")
        << QStringLiteral(".pf") << as_bytes(b1500) << font_from_bytes(b1500)
        << QStringLiteral("Betöltve ( formátum): .pf (1024 bájt)");
    // Only exactly 2048 bytes mark a ROM font under this extension. One byte more and the first
    // 1024 are taken as they are, while the .pf row below still converts its first 2048.
    QTest::newRow("2049-byte .fnt loads raw")
        << QStringLiteral("a.fnt") << as_bytes(b2049) << font_from_bytes(b2049)
        << QStringLiteral("Betöltve (.FNT formátum): a.fnt (1024 bájt)");
    QTest::newRow("2049-byte .pf, one stray byte at the end, is its first 2048")
        << QStringLiteral("a.pf") << as_bytes(b2049) << convert_pf_data(b2048)
        << QStringLiteral("Betöltve (.PF formátum): a.pf (1024 bájt)");
    QTest::newRow("upper-case .PF of any length")
        << QStringLiteral("FONT.PF") << as_bytes(b1500) << convert_pf_data(b1500)
        << QStringLiteral("Betöltve (.PF formátum): FONT.PF (1024 bájt)");
    QTest::newRow("2048-byte .64c goes to the Commodore 64 conversion")
        << QStringLiteral("set.64c") << as_bytes(b2048) << convert_64c_data(b2048)
        << QStringLiteral("Betöltve (.64C formátum): set.64c (1024 bájt)");
    // 2050 is 2 + 2048: a two-byte load address followed by 256 characters of 8 bytes.
    QTest::newRow("2050-byte .64c with its header")
        << QStringLiteral("set.64c") << as_bytes(pattern(2050)) << convert_64c_data(pattern(2050))
        << QStringLiteral("Betöltve (.64C formátum): set.64c (1024 bájt)");
    // The extension wins over the size: 2048 bytes of text are no ROM font. The cut leaves 341
    // whole values of six characters, 2046 in all, and a lone "0x" at the end.
    QTest::newRow("2048-byte .txt goes to the C source import")
        << QStringLiteral("font.txt") << hex2048.left(2048)
        << convert_c_source_data(QString::fromLatin1(hex2048.left(2048)))
        << QStringLiteral("Betöltve (.TXT formátum): font.txt (1024 bájt)");
    // For a source the number of values counts, not the file size: the text has 12288 bytes, but
    // its 2048 values are treated like a 2048-byte ROM font.
    QTest::newRow(".h with 2048 hex values")
        << QStringLiteral("font.h") << hex2048 << convert_pf_data(pattern(2048, 3))
        << QStringLiteral("Betöltve (.H formátum): font.h (1024 bájt)");
    // Byte E9 is the letter é in Latin-1, so "é12" is one word and no number. Byte D7 is the sign
    // ×, no letter, so the 7 between two of them counts, and so does the 9. The literal is split
    // because a hex escape would swallow the digits after it.
    QTest::newRow(".C decodes Latin-1 bytes")
        << QStringLiteral("FONT.C")
        << QByteArray("\xe9"
                      "12 \xd7"
                      "7\xd7 9")
        << font_from_bytes(Bytes{7, 9})
        << QStringLiteral("Betöltve (.C formátum): FONT.C (1024 bájt)");
    QTest::newRow("a text without numbers is a blank font")
        << QStringLiteral("empty.c") << QByteArray("int x;") << FontData{}
        << QStringLiteral("Betöltve (.C formátum): empty.c (1024 bájt)");
    QTest::newRow("an empty .fnt is a blank font")
        << QStringLiteral("empty.fnt") << QByteArray() << FontData{}
        << QStringLiteral("Betöltve (.FNT formátum): empty.fnt (1024 bájt)");
}

void TestFontFile::conversion_by_extension_and_size() {
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QFETCH(FontData, font);
    QFETCH(QString, status);
    write_file(path(name), content);
    const FontLoad load = load_font_file(path(name));
    // QVERIFY returns from the function when it fails, so the next line does not dereference an
    // empty optional.
    QVERIFY(load.font.has_value());
    QCOMPARE(*load.font, font);
    QCOMPARE(load.status_message, status);
    QCOMPARE(load.file_name, name);
    QVERIFY(load.error.isEmpty());
}

// 100 bytes are 12 whole glyphs of 8 rows and 4 rows more. Byte 95 is the last row of glyph 11,
// bytes 96 to 99 begin glyph 12, and everything after them must be zero.
void TestFontFile::short_raw_file_is_padded() {
    const Bytes b = pattern(100);
    write_file(path("short.fnt"), as_bytes(b));
    const FontData font = *load_font_file(path("short.fnt")).font;
    QCOMPARE(glyph_at(font, 11)[7], b[95]);
    // The outer parentheses keep the commas of the braced list from being read as further
    // arguments of the macro.
    QCOMPARE(glyph_at(font, 12), (Glyph{b[96], b[97], b[98], b[99], 0, 0, 0, 0}));
    for (int s = 13; s < GLYPH_COUNT; ++s)
        QVERIFY(is_blank(glyph_at(font, s)));
}

// The size a file is measured against depends on how it is loaded: 1024 for raw files, 2048 for
// .pf. For .64c several sizes are in order, so its message gives no expected one.
void TestFontFile::warns_where_the_file_is_likely_not_a_font_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("warning"); // empty for none

    QTest::newRow("a 1024-byte font")
        << QStringLiteral("a.fnt") << as_bytes(pattern(1024)) << QString();
    QTest::newRow("a PC ROM font by its size")
        << QStringLiteral("rom") << as_bytes(pattern(2048)) << QString();
    QTest::newRow("a short .fnt") << QStringLiteral("a.fnt") << as_bytes(pattern(100))
                                  << QStringLiteral("a fájl 100 bájtos, nem 1024");
    QTest::newRow("any other file loaded raw")
        << QStringLiteral("README.md") << QByteArray(3000, 'x')
        << QStringLiteral("a fájl 3000 bájtos, nem 1024");
    QTest::newRow("a .pf of the wrong size") << QStringLiteral("a.pf") << as_bytes(pattern(100))
                                             << QStringLiteral("a fájl 100 bájtos, nem 2048");
    QTest::newRow("an empty .pf") << QStringLiteral("a.pf") << QByteArray()
                                  << QStringLiteral("a fájl 0 bájtos, nem 2048");
    QTest::newRow("a .pf of 2048 bytes")
        << QStringLiteral("a.pf") << as_bytes(pattern(2048)) << QString();
    QTest::newRow("an empty .64c")
        << QStringLiteral("a.64c") << QByteArray() << QStringLiteral("a fájl 0 bájtos");
    QTest::newRow("a .64c of half characters") << QStringLiteral("a.64c") << as_bytes(pattern(2051))
                                               << QStringLiteral("a fájl 2051 bájtos");
    // 20000000 is a multiple of 8, so no half character is left over; here it is the sheer size
    // that brings the warning.
    QTest::newRow("a 20 MB .64c") << QStringLiteral("a.64c") << QByteArray(20'000'000, '\0')
                                  << QStringLiteral("a fájl 20000000 bájtos");
    QTest::newRow("a .64c with its load address")
        << QStringLiteral("a.64c") << as_bytes(pattern(2050)) << QString();
    // 64 characters of 8 bytes make 512, so a partial set of whole characters gets no warning.
    QTest::newRow("a .64c of 64 characters")
        << QStringLiteral("a.64c") << as_bytes(pattern(512)) << QString();
    QTest::newRow("hex values in a block comment")
        << QStringLiteral("a.c") << QByteArray("/* glyph 0x41 */ 0x12, 0x34,")
        << QStringLiteral("1 hexadecimális érték megjegyzésben");
    // The comments hold 0x41, 0X42 and 0x43. The one with a capital X does not count as a hex
    // value, which leaves 2.
    QTest::newRow("hex values in line comments; 0X is none")
        << QStringLiteral("a.h") << QByteArray("0x12, // 0x41\n0x34, // 0X42 0x43\n")
        << QStringLiteral("2 hexadecimális érték megjegyzésben");
    QTest::newRow("a comment that only looks like hex")
        << QStringLiteral("a.c") << QByteArray("/* 0x, x41, 0xZ, 0x4 */ 0x12, \"/* 0x41\" */")
        << QString();
    QTest::newRow("a text without a single value")
        << QStringLiteral("notes.txt") << QByteArray("nothing to see here")
        << QStringLiteral("a szövegben nincs egyetlen bájtérték sem");
}

// The warnings are tvcfont's; the status line stays as it always was.
void TestFontFile::warns_where_the_file_is_likely_not_a_font() {
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QFETCH(QString, warning);
    write_file(path(name), content);
    const FontLoad load = load_font_file(path(name));
    QVERIFY(load.font);
    QVERIFY(load.status_message.startsWith(QStringLiteral("Betöltve (")));
    // Rows without a warning end here; the checks below need exactly one entry to look at.
    if (warning.isEmpty()) {
        QVERIFY2(load.warnings.isEmpty(), qPrintable(load.warnings.join(u'|')));
        return;
    }
    QCOMPARE(load.warnings.size(), 1);
    // Only the beginning is compared, so the rest of a warning's wording may change without
    // breaking the table.
    QVERIFY2(load.warnings[0].startsWith(warning), qPrintable(load.warnings[0]));
}

// Each row names one of the entries that load_failures() sets up; missing.fnt is the one it does
// not create.
void TestFontFile::load_failures_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("reason");
    QTest::newRow("missing file") << QStringLiteral("missing.fnt")
                                  << QStringLiteral("a fájl nem létezik");
    QTest::newRow("a folder, though QFile would open it")
        << QStringLiteral("folder.fnt") << QStringLiteral("ez egy mappa, nem fájl");
    // Opening a FIFO for reading waits until something opens it for writing. A loader that did not
    // look at the file's type first would hang the test here.
    QTest::newRow("a FIFO would block")
        << QStringLiteral("pipe.c") << QStringLiteral("nem közönséges fájl, hanem FIFO");
    QTest::newRow("no permission")
        << QStringLiteral("locked.fnt")
        << QStringLiteral("a fájl nem olvasható, nincs hozzá jogosultság");
}

void TestFontFile::tall_pc_rom_dumps_are_refused_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("size");
    QTest::addColumn<QString>("status"); // empty: loaded
    // 256 glyphs of 14 rows are 3584 bytes, and 256 of 16 rows are 4096. These exact sizes are
    // refused under the names that would otherwise load raw; 4097 bytes fit neither and load.
    QTest::newRow("an 8x14 EGA dump without extension")
        << QStringLiteral("ega") << 3584
        << QStringLiteral("ega: a fájl 3584 bájtos, 256 karakteres PC ROM font; a betűk 8×14 "
                          "képpontosak");
    QTest::newRow("an 8x16 VGA dump as .bin") << QStringLiteral("vga.bin") << 4096
                                              << QStringLiteral("vga.bin: a fájl 4096 bájtos, 256 "
                                                                "karakteres PC ROM font; a betűk "
                                                                "8×16 képpontosak");
    QTest::newRow("as .fnt") << QStringLiteral("vga.fnt") << 4096 << QStringLiteral("8×16");
    QTest::newRow("one byte more is no dump: raw")
        << QStringLiteral("vga.fnt") << 4097 << QString();
    QTest::newRow(".pf takes any size") << QStringLiteral("vga.pf") << 4096 << QString();
}

// 256 glyphs of 14 or 16 rows are a PC ROM font too large for the TVC, not a
// raw font: the refusal says so with the glyphs' size.
void TestFontFile::tall_pc_rom_dumps_are_refused() {
    QFETCH(QString, name);
    QFETCH(int, size);
    QFETCH(QString, status);
    write_file(path(name), as_bytes(pattern(size)));
    const FontLoad load = load_font_file(path(name));
    QCOMPARE(load.font.has_value(), status.isEmpty());
    // Uses contains() because a refusal starts with the general failure text, and because the .fnt
    // row names only the glyph size.
    QVERIFY2(load.status_message.contains(status), qPrintable(load.status_message));
}

// The reason never names the file; the error names it by its base name.
void TestFontFile::load_failures() {
    QFETCH(QString, name);
    QFETCH(QString, reason);
    // Everything is set up for every row, though a row loads just one name. The folder bears a
    // font's extension, so the name alone does not give it away.
    QVERIFY(QDir(folder()).mkpath("folder.fnt"));
#ifdef Q_OS_UNIX
    QCOMPARE(mkfifo(QFile::encodeName(path("pipe.c")).constData(), 0600), 0);
#else
    if (name == "pipe.c" || name == "locked.fnt")
        QSKIP("Windows has neither FIFOs in folders nor files one may write but not read");
#endif
    write_file(path("locked.fnt"), "x");
    // The content is written first and the permission to read is taken away afterwards, leaving a
    // file its owner may write but not read.
    QVERIFY(QFile::setPermissions(path("locked.fnt"), QFileDevice::WriteOwner));
    // Must live until the load is done, so it is a named object; a temporary would give the
    // capabilities back at the end of its own statement.
    const FilePermissionsHonoured honoured;
    if (!honoured.active())
        QSKIP("the process cannot give up its power over file permissions");

    const FontLoad load = load_font_file(path(name));
    QVERIFY(!load.font.has_value());
    QCOMPARE(load.reason, reason);
    QCOMPARE(load.error, name + ": " + reason);
    QCOMPARE(load.status_message, "Hiba betöltéskor: " + load.error);
    // status_naming() builds the same message with the name the caller passes, here the full path,
    // where status_message has only the base name.
    QCOMPARE(load.status_naming(path(name)), "Hiba betöltéskor: " + path(name) + ": " + reason);
}

void TestFontFile::huge_sparse_files_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("head");
    QTest::addColumn<QByteArray>("tail"); // the file's last bytes
    QTest::addColumn<qint64>("size");
    QTest::addColumn<FontData>("font");
    QTest::addColumn<bool>("fast");

    const Bytes head = pattern(2048);
    const QByteArray h = as_bytes(head);
    // The files differ from plain sparse ones by this text at the very end. In the 8 GiB rows the
    // expected fonts are made from the head alone, so it must not affect the result.
    const QByteArray t = "tail bytes that no bounded read reaches";
    QTest::newRow(".fnt: first 1024 bytes")
        << QStringLiteral("big.fnt") << h << t << EIGHT_GIB << font_from_bytes(head) << true;
    QTest::newRow(".bin: first 1024 bytes")
        << QStringLiteral("big.bin") << h << t << EIGHT_GIB << font_from_bytes(head) << true;
    QTest::newRow("none: first 1024 bytes")
        << QStringLiteral("big") << h << t << EIGHT_GIB << font_from_bytes(head) << true;
    QTest::newRow(".pf: first 2048 bytes")
        << QStringLiteral("big.pf") << h << t << EIGHT_GIB << convert_pf_data(head) << true;
    // 8 GiB leaves remainder 0: only a load address marks a header.
    Bytes c64 = head;
    // The load address is stored low byte first, so these two bytes say 0x3800.
    c64[0] = 0x00;
    c64[1] = 0x38;
    // The loader reads just this many bytes of such a file, so the expected font is made from the
    // same prefix, with the full size passed beside it. C64_PREFIX_BYTES must not exceed the 2048
    // bytes of head, or copy_n would run past the end.
    Bytes c64_prefix(C64_PREFIX_BYTES);
    std::copy_n(c64.begin(), C64_PREFIX_BYTES, c64_prefix.begin());
    QTest::newRow(".64c with load address")
        << QStringLiteral("big.64c") << as_bytes(c64) << t << EIGHT_GIB
        << convert_64c_data(c64_prefix, EIGHT_GIB) << true;
    // Here the head is the plain pattern, beginning with 07 26, and the size alone tells that two
    // bytes come before the characters.
    QTest::newRow(".64c, remainder 2 drops the header")
        << QStringLiteral("odd.64c") << h << t << EIGHT_GIB + 2
        << convert_64c_data(head, EIGHT_GIB + 2) << true;
    // The 2048 values fill the first 12288 bytes. The 0x01 at the end would be number 2049 and
    // must not change the font.
    QTest::newRow(".h: reading stops after 2048 hex values")
        << QStringLiteral("big.h") << hex_text(pattern(2048, 5)) << QByteArray("0x01")
        << SCANNED_SIZE << convert_pf_data(pattern(2048, 5)) << true;

    // Sources with fewer than 2048 hex values are read to their end: a value
    // in the last bytes counts, and memory must not grow with the file. The
    // largest source accepted is read within the time a window can wait.
    QTest::newRow(".c: decimals at both ends")
        << QStringLiteral("big.c") << QByteArray("1 2 3") << QByteArray(" 4") << SCANNED_SIZE
        << font_from_bytes(Bytes{1, 2, 3, 4}) << true;
    QTest::newRow(".txt: hex values at both ends")
        << QStringLiteral("big.txt") << QByteArray("0x41") << QByteArray("0x42") << SCANNED_SIZE
        << font_from_bytes(Bytes{0x41, 0x42}) << true;
    // A single hex value makes the loader drop all decimals, even those met long before it. The
    // choice can therefore be made only once the end is reached.
    QTest::newRow(".h: one hex value at the end outweighs the decimals")
        << QStringLiteral("late.h") << QByteArray("1 2 3") << QByteArray("0x41") << SCANNED_SIZE
        << font_from_bytes(Bytes{0x41}) << true;
}

// Sparse files far larger than any font: the kinds that need only their first
// bytes load at once from 8 GiB; C sources are scanned to the end with memory
// that does not grow (a smaller file proves that, at a fraction of the time a
// full 8 GiB read costs).
void TestFontFile::huge_sparse_files() {
    QFETCH(QString, name);
    QFETCH(QByteArray, head);
    QFETCH(QByteArray, tail);
    QFETCH(qint64, size);
    QFETCH(FontData, font);
    QFETCH(bool, fast);
#ifndef Q_OS_UNIX
    QSKIP("Windows files are sparse only when marked so");
#endif
    {
        // The inner block closes the file, so that its content is on record before stat() and the
        // loader look at it.
        QFile f(path(name));
        QVERIFY(f.open(QIODevice::WriteOnly));
        QCOMPARE(f.write(head), head.size());
        // Seeking past the end and writing there leaves a hole that takes no disk space and reads
        // as zero bytes. Those zeros also separate the numbers at the head from those in the tail.
        QVERIFY(f.seek(size - tail.size()));
        QCOMPARE(f.write(tail), tail.size());
    }
#ifdef Q_OS_UNIX
    // The word struct is needed because a function has the name stat as well.
    struct stat st {};
    QCOMPARE(stat(QFile::encodeName(path(name)).constData(), &st), 0);
    QCOMPARE(st.st_size, size);
    // st_blocks counts units of 512 bytes. An 8 GiB file that takes up more than 16 MiB was stored
    // in full, so it is deleted at once and the row is skipped.
    if (st.st_blocks * 512 > (qint64{16} << 20)) {
        QFile::remove(path(name));
        QSKIP("the file system has no sparse files");
    }
#endif

    const long rss_before = peak_rss_kib();
    QElapsedTimer timer;
    timer.start();
    const FontLoad load = load_font_file(path(name));
    const qint64 ms = timer.elapsed();
    // Growth is measured against the highest peak of the whole run so far, so a load that stays
    // below an earlier row's peak shows 0.
    const long rss_growth_mib = (peak_rss_kib() - rss_before) / 1024;
    QFile::remove(path(name));

    qInfo("%s: %lld ms, peak memory grew by %ld MiB", qPrintable(name), ms, rss_growth_mib);
    QVERIFY2(load.font.has_value(), qPrintable(load.status_message));
    QCOMPARE(*load.font, font);
    QVERIFY(rss_growth_mib < 64);
    if (fast)
        QVERIFY2(ms < 500, qPrintable(QString::number(ms)));
}

void TestFontFile::oversized_sources_are_refused_at_once_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<qint64>("size");
    // 3 GiB is 3221225472, more than a signed 32-bit number can hold, so a size cut to 32 bits
    // would show up in the message.
    QTest::newRow("a 3 GiB .c") << QStringLiteral("huge.c") << (qint64{3} << 30);
    QTest::newRow("one byte over the bound, .txt")
        << QStringLiteral("over.txt") << SCANNED_SIZE + 1;
}

// A source beyond the bound is refused by its size, before any of it is read.
void TestFontFile::oversized_sources_are_refused_at_once() {
    QFETCH(QString, name);
    QFETCH(qint64, size);
    {
        QFile f(path(name));
        QVERIFY(f.open(QIODevice::WriteOnly));
        // Growing the file by resize() writes no content. None is needed, since the size decides
        // before anything is read.
        QVERIFY(f.resize(size));
    }
    QElapsedTimer timer;
    timer.start();
    const FontLoad load = load_font_file(path(name));
    const qint64 ms = timer.elapsed();
    QFile::remove(path(name));
    QVERIFY(!load.font);
    QCOMPARE(load.reason, QStringLiteral("a fájl túl nagy egy C betűkészlethez (%1 bájt, "
                                         "legfeljebb 16777216)")
                              .arg(size));
    QVERIFY2(ms < 1000, qPrintable(QString::number(ms)));
}

void TestFontFile::matches_across_read_chunks_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<FontData>("font");
    const auto chunk = static_cast<qsizetype>(SOURCE_READ_CHUNK);
    const QByteArray spaces(chunk, ' ');
    // Each row puts its subject right on the boundary of the first read.
    QTest::newRow("\"0x4\" | \"1\"")
        << spaces.left(chunk - 3) + "0x41" << font_from_bytes(Bytes{0x41});
    QTest::newRow("\"0\" | \"x41\"")
        << spaces.left(chunk - 1) + "0x41" << font_from_bytes(Bytes{0x41});
    // Treating the chunks separately would give the two values 1 and 2; the word must be put
    // together before it is read as 12.
    QTest::newRow("decimal \"1\" | \"2\"")
        << spaces.left(chunk - 1) + "12 " << font_from_bytes(Bytes{12});
    // A four-digit word is no byte value, so only the 5 remains. Split at the seam, it would
    // wrongly yield 12 and 34.
    QTest::newRow("decimal \"12\" | \"34\" is one long word")
        << spaces.left(chunk - 2) + "1234 5" << font_from_bytes(Bytes{5});
    // The letter is the last byte of the first chunk and "12" opens the second. The scanner has to
    // remember what came before, or 12 would look like a word of its own.
    QTest::newRow("a letter just before the chunk joins the word")
        << spaces.left(chunk - 1) + "a12 7" << font_from_bytes(Bytes{7});
    QTest::newRow("e acute just before the chunk joins the word") << spaces.left(chunk - 1) + "\xe9"
                                                                                              "12 7"
                                                                  << font_from_bytes(Bytes{7});
    // The decimals are found in the first chunk and the hex value begins two chunks later, at
    // offset 5 + 2 * chunk, so values already collected have to be dropped.
    QTest::newRow("a hex value at the end outweighs earlier decimals")
        << QByteArray("1 2 3") + spaces + spaces + "0x41" << font_from_bytes(Bytes{0x41});
}

void TestFontFile::matches_across_read_chunks() {
    QFETCH(QByteArray, text);
    QFETCH(FontData, font);
    // The extension .c sends every row through the source scanner.
    write_file(path("chunks.c"), text);
    QCOMPARE(*load_font_file(path("chunks.c")).font, font);
}

// Loads a 1024-byte font and saves it under another name; the bytes must come back unchanged and
// replace all of the earlier content.
void TestFontFile::save_writes_the_font_as_it_is() {
    const QByteArray original = as_bytes(pattern(1024, 9));
    write_file(path("orig.fnt"), original);
    const FontData font = *load_font_file(path("orig.fnt")).font;

    write_file(path("copy.fnt"), "an older, longer file that the save replaces entirely");
    const FontSave save = save_font_file(path("copy.fnt"), font);
    QVERIFY(save.ok);
    QCOMPARE(save.status_message, QStringLiteral("Elmentve: copy.fnt (1024 bájt)"));
    QCOMPARE(read_file(path("copy.fnt")), original);
    // Just orig.fnt and copy.fnt may remain. Hidden files are listed too, so a temporary file left
    // by the save would be noticed.
    QCOMPARE(QDir(folder()).entryList(QDir::Files | QDir::Hidden).size(), 2);
}

// Only the exact lower-case .fnt is saved in place. This is stricter than loading, where the case
// of an extension makes no difference: FONT.FNT loads as a raw font but is not saved in place.
void TestFontFile::saving_in_place_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("in_place");
    QTest::newRow("a TVC font") << "/x/font.fnt" << true;
    QTest::newRow("upper-case extension") << "/x/FONT.FNT" << false;
    QTest::newRow("mixed-case extension") << "/x/font.Fnt" << false;
    QTest::newRow("same content, .bin") << "/x/font.bin" << false;
    QTest::newRow("ROM font") << "/x/font.pf" << false;
    QTest::newRow("Commodore 64 set") << "/x/font.64c" << false;
    QTest::newRow("C source") << "/x/font.c" << false;
    QTest::newRow("no extension") << "/x/font" << false;
}

void TestFontFile::saving_in_place() {
    QFETCH(QString, path);
    QFETCH(bool, in_place);
    QCOMPARE(saves_in_place(path), in_place);
    QVERIFY(!saves_in_place(std::nullopt)); // a new font has no file yet
}

// The reasons are beginnings of messages, because a write error goes on with details after the
// bracket.
void TestFontFile::failed_save_keeps_earlier_file_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("limit_size");
    QTest::addColumn<QString>("reason");
    QTest::newRow("the write stops half-way")
        << QStringLiteral("font.fnt") << true << QStringLiteral("írási hiba (");
    QTest::newRow("the path is a folder")
        << QStringLiteral("folder.fnt") << false << QStringLiteral("ez egy mappa, nem fájl");
    QTest::newRow("the folder is missing")
        << QStringLiteral("no/such.fnt") << false << QStringLiteral("a mappa nem létezik");
    QTest::newRow("the earlier file is read-only")
        << QStringLiteral("locked.fnt") << false << QStringLiteral("a fájl írásvédett");
}

void TestFontFile::failed_save_keeps_earlier_file() {
    QFETCH(QString, name);
    QFETCH(bool, limit_size);
    QFETCH(QString, reason);
#ifndef Q_OS_UNIX
    if (limit_size)
        QSKIP("A full disk is imitated with a file size limit, which only Unix has");
#endif
    const FilePermissionsHonoured honoured;
    if (!honoured.active())
        QSKIP("the process cannot give up its power over file permissions");
    // The old font uses seed 2 and the new one seed 4, so each byte differs by 14 and even a
    // partly overwritten file fails the comparison.
    const QByteArray earlier = as_bytes(pattern(1024, 2));
    write_file(path("font.fnt"), earlier);
    write_file(path("locked.fnt"), earlier);
    QVERIFY(QFile::setPermissions(path("locked.fnt"), QFileDevice::ReadOwner));
    QVERIFY(QDir(folder()).mkpath("folder.fnt"));
    // Taken after all the setup, so that any difference at the end comes from the save alone.
    const QStringList entries_before = QDir(folder()).entryList(QDir::AllEntries | QDir::Hidden);

    FontSave save;
    {
#ifdef Q_OS_UNIX
        // The limit applies to every file the process writes, so it is set only after the
        // 1024-byte files exist and ends with this block, before the checks may write to a log.
        // 512 bytes stop the 1024-byte save half-way.
        std::optional<FileSizeLimit> limit;
        if (limit_size)
            limit.emplace(512);
#endif
        save = save_font_file(path(name), font_from_bytes(pattern(1024, 4)));
    }
    QVERIFY(!save.ok);
    QVERIFY2(save.reason.startsWith(reason), qPrintable(save.reason));
    // The error has the base name only: for "no/such.fnt" it begins with "such.fnt".
    QCOMPARE(save.error, QFileInfo(name).fileName() + ": " + save.reason);
    QCOMPARE(save.status_message, "Mentési hiba: " + save.error);
    // Both earlier files are compared in every row, so a failing save may not touch a neighbour
    // either.
    QCOMPARE(read_file(path("font.fnt")), earlier);
    QCOMPARE(read_file(path("locked.fnt")), earlier);
    // Catches a leftover temporary file as well as a folder "no" created on the way to the missing
    // path.
    QCOMPARE(QDir(folder()).entryList(QDir::AllEntries | QDir::Hidden), entries_before);
}

// Real-world files (tests/data/real/README.md says where each comes from).
void TestFontFile::real_files_data() {
    // same_as_length picks the route of the reference file: 2048 bytes under the name
    // reference.bin are converted as a ROM font, 1024 are loaded raw.
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("same_as");
    QTest::addColumn<int>("same_as_length");
    QTest::newRow("a C array of a ROM font gives the ROM font")
        << QStringLiteral("real/csource/seabios8x8.h")
        << QStringLiteral("real/pcrom/seabios8x8.bin") << 2048;
    QTest::newRow("a 2950-byte .fnt (uuencoded text) loads raw")
        << QStringLiteral("real/pcrom/iso02-8x8.fnt") << QStringLiteral("real/pcrom/iso02-8x8.fnt")
        << 1024;
}

// The second file's first bytes, copied under a name that the table sends
// the same way (a ROM font, or raw), must give the first file's font.
void TestFontFile::real_files() {
    QFETCH(QString, file);
    QFETCH(QString, same_as);
    QFETCH(int, same_as_length);
    write_file(path("reference.bin"), read_fixture(same_as).left(same_as_length));
    const FontLoad load = load_font_file(fixture_path(file));
    QVERIFY2(load.font.has_value(), qPrintable(load.error));
    QCOMPARE(*load.font, *load_font_file(path("reference.bin")).font);
}

void TestFontFile::status_names_the_code_page_data() {
    QTest::addColumn<int>("origin");
    QTest::addColumn<QString>("status");
    const QString plain = QStringLiteral("Betöltve (.PF formátum): rom.pf (1024 bájt)");
    // Adds the code page to the plain status, taking the words for its origin from
    // code_page_origin_text(), so the table checks how the line is put together and not that
    // wording.
    const auto with_page = [&](CodePageOrigin origin) {
        return plain + QStringLiteral(", kódlap: cp437 (%1)").arg(code_page_origin_text(origin));
    };
    // The origin travels as an int, which QTest can store in a column without a declared metatype;
    // the test casts it back.
    QTest::newRow("no code page") << int(CodePageOrigin::None) << plain;
    QTest::newRow("the default page goes unsaid") << int(CodePageOrigin::Default) << plain;
    QTest::newRow("told from the shapes")
        << int(CodePageOrigin::Detected) << with_page(CodePageOrigin::Detected);
    QTest::newRow("named by the file")
        << int(CodePageOrigin::Named) << with_page(CodePageOrigin::Named);
    QTest::newRow("given by the user")
        << int(CodePageOrigin::Given) << with_page(CodePageOrigin::Given);
}

// Fills a FontLoad by hand, with no file behind it, to reach each origin directly.
void TestFontFile::status_names_the_code_page() {
    QFETCH(int, origin);
    QFETCH(QString, status);
    FontLoad load;
    load.format_label = QStringLiteral(".PF");
    load.code_page.origin = static_cast<CodePageOrigin>(origin);
    // The default origin gets a name too. That its status still says nothing of the page thus
    // follows from the origin, not from a missing name.
    if (load.code_page.origin != CodePageOrigin::None)
        load.code_page.name = QStringLiteral("cp437");
    QCOMPARE(loaded_status_text(load, QStringLiteral("rom.pf")), status);
}

// Runs the tests with a QCoreApplication, so no display is needed. The moc output is included
// below because the class with Q_OBJECT is defined in this source and not in a header.
QTEST_GUILESS_MAIN(TestFontFile)
#include "test_font_file.moc"
