// The "Exportálás" sub-menu: every format the table writes besides the TVC
// font, each entry writing its own format whatever name is typed, adding the
// format's extension to a name without one, and reading back to the font; a
// source form names its array after the file; a write that fails shows the
// error box and leaves what was there.

#include "test_editor_support.h"

#include "formats/loader/font_file.h"
#include "formats/loader/font_formats.h"
#include "formats/sheet/sheet_files.h"
#include "ui/menu_mnemonics.h"

#include <QAction>
#include <QFileInfo>
#include <QMenu>
#include <QRegularExpression>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

using namespace tvc;
using namespace tvc::testing;

namespace {

QAction* export_entry(const TVCFontEditor& e, const QString& text) {
    for (QAction* a : widget<QMenu>(e, "menu_export")->actions())
        if (without_mnemonic(a->text()) == text)
            return a;
    return nullptr;
}

// The font of `db` lines: eight hexadecimal bytes each, "03Ch".
FontData font_of_asm(const QByteArray& text) {
    FontData font{};
    std::size_t at = 0;
    static const QRegularExpression value(QStringLiteral("\\b0([0-9A-F]{2})h"));
    for (const QString& line : QString::fromUtf8(text).split(QLatin1Char('\n'))) {
        if (!line.trimmed().startsWith(QLatin1String("db ")))
            continue;
        for (const auto& m : value.globalMatch(line.section(QLatin1Char(';'), 0, 0)))
            if (at < font.size())
                font[at++] = static_cast<std::uint8_t>(m.captured(1).toUInt(nullptr, 16));
    }
    return font;
}

// A font whose every glyph survives every format: the formats that place by
// character give each slot back from its own character.
FontData sample_font() {
    return numbered_font(0x5a);
}

} // namespace

class TestEditorExport : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void entries_in_order();
    void every_format_reads_back_data();
    void every_format_reads_back();
    void array_named_after_the_file();
    void exported_sheet_opens_as_a_font();
    void failed_export_leaves_what_was_there_data();
    void failed_export_leaves_what_was_there();
};

void TestEditorExport::entries_in_order() {
    EditorHarness h;
    TVCFontEditor& e = h.start();
    QStringList texts;
    for (QAction* a : widget<QMenu>(e, "menu_export")->actions())
        texts << without_mnemonic(a->text());
    QCOMPARE(texts,
             (QStringList{"C Forrásfájl (.c)...", "C Fejlécfájl (.h)...", "Z80 Assembler (.asm)...",
                          "PSF Konzolfont (.psf)...", "BDF X11 Font (.bdf)...",
                          "yaff Szöveges Font (.yaff)...", "PNG Betűkészlet-kép (.png)..."}));
}

void TestEditorExport::every_format_reads_back_data() {
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("format"); // the row that reads it back; "asm": the db lines
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("written");
    QTest::newRow("C") << "C Forrásfájl (.c)..."
                       << "c"
                       << "font.c"
                       << "font.c";
    QTest::newRow("header, extension added") << "C Fejlécfájl (.h)..."
                                             << "c"
                                             << "font"
                                             << "font.h";
    QTest::newRow("assembler under another extension") << "Z80 Assembler (.asm)..."
                                                       << "asm"
                                                       << "font.inc"
                                                       << "font.inc";
    QTest::newRow("PSF") << "PSF Konzolfont (.psf)..."
                         << "psf"
                         << "font"
                         << "font.psf";
    QTest::newRow("BDF under .txt") << "BDF X11 Font (.bdf)..."
                                    << "bdf"
                                    << "font.txt"
                                    << "font.txt";
    QTest::newRow("yaff") << "yaff Szöveges Font (.yaff)..."
                          << "yaff"
                          << "font.yaff"
                          << "font.yaff";
    QTest::newRow("PNG sheet under .bmp is still PNG") << "PNG Betűkészlet-kép (.png)..."
                                                       << "png"
                                                       << "sheet.bmp"
                                                       << "sheet.bmp";
}

// Written through the entry, read with the format's own reader: the same
// 1024 bytes; the file being edited and its name stay as they were.
void TestEditorExport::every_format_reads_back() {
    QFETCH(QString, entry);
    QFETCH(QString, format);
    QFETCH(QString, typed);
    QFETCH(QString, written);
    EditorHarness h;
    write_font(h.exe_font("TVC_Original_hun.fnt"), sample_font());
    TVCFontEditor& e = h.start();
    h.dialogs.save_answers.push_back(h.temp_path(typed));
    QAction* a = export_entry(e, entry);
    QVERIFY(a);

    a->trigger();

    QCOMPARE(h.dialogs.save_requests.size(), std::size_t{1});
    QVERIFY(h.dialogs.errors.empty());
    const QString path = h.temp_path(written);
    QVERIFY2(QFileInfo::exists(path), qPrintable(h.status()));
    if (format == "asm") {
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(font_of_asm(file.readAll()), sample_font());
    } else if (format == "png") {
        const SheetImport imported = import_font_sheet(path);
        QVERIFY2(imported.font, qPrintable(imported.status_message));
        QCOMPARE(*imported.font, sample_font());
    } else {
        const FontLoad loaded = load_font_file(path, *format_named(format));
        QVERIFY2(loaded.font, qPrintable(loaded.status_message));
        QCOMPARE(*loaded.font, sample_font());
    }
    QVERIFY2(h.status().contains(QFileInfo(path).fileName()), qPrintable(h.status()));
    QCOMPARE(e.current_file_path().value_or(QString()), h.exe_font("TVC_Original_hun.fnt"));
    QCOMPARE(widget<QLabel>(e, "lbl_loaded_font")->text(), QStringLiteral("TVC_Original_hun.fnt"));
}

void TestEditorExport::array_named_after_the_file() {
    EditorHarness h;
    TVCFontEditor& e = h.start();
    h.dialogs.save_answers = {h.temp_path("my-font.h"), h.temp_path("8x8.asm")};
    export_entry(e, "C Fejlécfájl (.h)...")->trigger();
    export_entry(e, "Z80 Assembler (.asm)...")->trigger();
    QFile header(h.temp_path("my-font.h"));
    QVERIFY(header.open(QIODevice::ReadOnly));
    const QByteArray text = header.readAll();
    QVERIFY(text.contains("#ifndef MY_FONT_H\n"));
    QVERIFY(text.contains("static const unsigned char my_font[1024] = {\n"));
    QFile assembler(h.temp_path("8x8.asm"));
    QVERIFY(assembler.open(QIODevice::ReadOnly));
    QVERIFY(assembler.readAll().contains("\nfont_8x8:\n"));
}

// The open dialog lists the sheet among the supported fonts; opened, it is
// the current file, and saving it asks where.
void TestEditorExport::exported_sheet_opens_as_a_font() {
    EditorHarness h;
    write_font(h.exe_font("TVC_Original_hun.fnt"), sample_font());
    TVCFontEditor& e = h.start();
    h.dialogs.save_answers.push_back(h.temp_path("sheet.png"));
    export_entry(e, "PNG Betűkészlet-kép (.png)...")->trigger();
    click(e, "btn_clear");
    h.dialogs.open_answers.push_back(h.temp_path("sheet.png"));

    e.open_font_dialog();

    QVERIFY(h.dialogs.open_requests.back().filters.front().patterns.contains("*.png"));
    QCOMPARE(e.model().font_data(), sample_font());
    QCOMPARE(widget<QLabel>(e, "lbl_loaded_font")->text(), QStringLiteral("sheet.png"));
    QCOMPARE(h.status(), QStringLiteral("PNG kép sikeresen importálva: sheet.png"));
    e.save_font();
    QCOMPARE(h.dialogs.save_requests.size(), std::size_t{2});
}

void TestEditorExport::failed_export_leaves_what_was_there_data() {
    QTest::addColumn<QString>("entry");
    QTest::newRow("C") << "C Forrásfájl (.c)...";
    QTest::newRow("PSF") << "PSF Konzolfont (.psf)...";
    QTest::newRow("PNG") << "PNG Betűkészlet-kép (.png)...";
}

// A FIFO in the way is never replaced, and a folder that does not exist
// cannot be written into: each shows the error box titled "Hiba" after the
// status line says why.
void TestEditorExport::failed_export_leaves_what_was_there() {
    QFETCH(QString, entry);
    EditorHarness h;
    TVCFontEditor& e = h.start();
    h.dialogs.save_answers = {h.temp_path("missing/font.out")};
#ifdef Q_OS_UNIX
    const QString fifo = h.temp_path("in_the_way.out");
    QCOMPARE(mkfifo(QFile::encodeName(fifo).constData(), 0644), 0);
    h.dialogs.save_answers.push_front(fifo);
#endif
    for (int attempt = 0; attempt < int(h.dialogs.save_answers.size()) + attempt; ++attempt) {
        if (h.dialogs.save_answers.empty())
            break;
        export_entry(e, entry)->trigger();
        QCOMPARE(h.dialogs.errors.size(), std::size_t(attempt + 1));
        QCOMPARE(h.dialogs.errors.back().first, QStringLiteral("Hiba"));
        QVERIFY(h.dialogs.status_at_error.back().contains(QStringLiteral("hiba")));
    }
#ifdef Q_OS_UNIX
    struct stat info {};
    QCOMPARE(stat(QFile::encodeName(fifo).constData(), &info), 0);
    QVERIFY(S_ISFIFO(info.st_mode));
#endif
    QVERIFY(!QFileInfo::exists(h.temp_path("missing")));
}

QTEST_MAIN(TestEditorExport)
#include "test_editor_export.moc"
