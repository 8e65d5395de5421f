// Start-up: where the fonts folder is found, which font is loaded first, what
// the info bar, title and status line show, the window icon, the status line's
// time stamp and the packaged-resources folder of an installed program.

#include "test_editor_support.h"

#include "scroller/scroller_panel.h"
#include "ui/pixel_canvas.h"
#include "ui/pixel_editor_panel.h"
#include "ui/start_arguments.h"
#include "ui/window_icon.h"

#include <QIcon>
#include <QImage>
#include <QImageReader>
#include <QPushButton>
#include <QRegularExpression>

#ifndef _WIN32
#include <sys/stat.h>
#endif

using namespace tvc;
using namespace tvc::testing;

// Starts the editor on prepared temporary folders and compares what the window shows with what the
// model holds; the rules for folders, icons, time stamps and the command line are also tested by
// calling their functions directly. Where an EditorHarness is used, the files are laid out first
// and start() comes after, because that call resolves the folders and reads the first font. The
// fonts made with salt 1 and salt 2 differ in every byte, so the buffer tells which file was
// loaded. A harness is local to its test, so no state passes between cases.
class TestEditorStartup : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void folders_and_first_font_data();
    void folders_and_first_font();
    void unreadable_default_font_keeps_the_initial_texts();
    void fonts_folder_that_cannot_be_made();
    void window_and_first_views();
    void icon_from_the_first_folder_that_holds_a_readable_one_data();
    void icon_from_the_first_folder_that_holds_a_readable_one();
    void shipped_icon_keeps_every_picture();
    void icon_sizes_between_its_pictures_data();
    void icon_sizes_between_its_pictures();
    void installed_program_finds_its_share_folder_data();
    void installed_program_finds_its_share_folder();
    void status_line_time_stamp_data();
    void status_line_time_stamp();
    void set_status_replaces_the_line();
    void start_file_argument_data();
    void start_file_argument();
    void starts_with_the_file_it_was_given_data();
    void starts_with_the_file_it_was_given();
};

namespace {

const QString TITLE = QStringLiteral("Videoton TVC 8x8 Font Szerkesztő");
// The two default font names, in order of preference: the second is loaded only when the first is
// missing. The fixtures give this one salt 1 and the other salt 2.
const QString ORIGINAL = QStringLiteral("TVC_Original_hun.fnt");
const QString TARVEL = QStringLiteral("Tarvel_hun.fnt");

} // namespace

void TestEditorStartup::folders_and_first_font_data() {
    // Which font files exist where: "exe:" and "bundle:" prefixes; a bare
    // "exe:" or "bundle:" makes an empty fonts folder there.
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QString>("fonts_in"); // "bin" or "bundle"
    QTest::addColumn<QString>("loaded");   // the file name shown, or the empty-font text
    QTest::addColumn<int>("salt");         // which fixture font is in the buffer; -1 blank

    // Both fonts are present, so salt 1 in the buffer shows that the order of preference decided.
    QTest::newRow("default font beside the executable")
        << QStringList{"exe:" + ORIGINAL, "exe:" + TARVEL} << "bin" << ORIGINAL << 1;
    QTest::newRow("only Tarvel_hun.fnt") << QStringList{"exe:" + TARVEL} << "bin" << TARVEL << 2;
    QTest::newRow("neither font") << QStringList{"exe:"} << "bin"
                                  << QStringLiteral("Új üres betűkészlet") << -1;
    // The choice of folder comes before the choice of font: an existing but empty folder beside
    // the executable is kept, and the font in the bundle is not used.
    QTest::newRow("fonts beside the executable win, even empty")
        << QStringList{"exe:", "bundle:" + ORIGINAL} << "bin"
        << QStringLiteral("Új üres betűkészlet") << -1;
    QTest::newRow("fonts only in the packaged resources")
        << QStringList{"bundle:" + ORIGINAL} << "bundle" << ORIGINAL << 1;
    QTest::newRow("no fonts folder anywhere: created beside the executable")
        << QStringList{} << "bin" << QStringLiteral("Új üres betűkészlet") << -1;
}

void TestEditorStartup::folders_and_first_font() {
    QFETCH(QStringList, files);
    QFETCH(QString, fonts_in);
    QFETCH(QString, loaded);
    QFETCH(int, salt);

    EditorHarness h;
    for (const QString& entry : files) {
        const bool in_exe = entry.startsWith(QLatin1String("exe:"));
        // Takes what follows the first colon. "exe:" gives an empty name, so only the folder is
        // made; "bundle:TVC_Original_hun.fnt" gives a file name, and that font is written with
        // salt 1.
        const QString name = entry.section(QLatin1Char(':'), 1);
        const QString dir =
            QDir(in_exe ? h.exe_dir : h.bundle_dir).filePath(QStringLiteral("fonts"));
        QDir().mkpath(dir);
        if (!name.isEmpty())
            write_font(QDir(dir).filePath(name), numbered_font(name == ORIGINAL ? 1 : 2));
    }
    // Must follow the loop above, since the folders and the first font are settled inside start().
    TVCFontEditor& e = h.start();

    const QString expected_fonts =
        QDir(fonts_in == QLatin1String("bin") ? h.exe_dir : h.bundle_dir).filePath("fonts");
    QCOMPARE(e.folders().fonts_dir, expected_fonts);
    // For the row without any folder this is the proof that start-up created one; the path alone
    // would match even if nothing had been made.
    QVERIFY(QFileInfo(expected_fonts).isDir());

    QCOMPARE(widget<QLabel>(e, "lbl_loaded_font")->text(), loaded);
    // 128 characters of 8 bytes each make 1024 bytes, and the empty font has the same size, so the
    // text is the same in every row.
    QCOMPARE(widget<QLabel>(e, "lbl_loaded_info")->text(),
             QStringLiteral("(1024 bájt, 128 karakter)"));
    QCOMPARE(h.window->windowTitle(), TITLE + QStringLiteral(" — [") + loaded + "]");
    // A blank font has no file behind it, so the current path must be unset, not an empty string.
    if (salt < 0) {
        QCOMPARE(e.model().font_data(), FontData{});
        QVERIFY(!e.current_file_path());
        QCOMPARE(h.status(), QStringLiteral("Új üres betűkészlet készen áll."));
    } else {
        // The salt is XORed into each byte: byte 0 is 1 with salt 1 and 2 with salt 2. The -1 of
        // the blank rows is handled above and never reaches this cast.
        QCOMPARE(e.model().font_data(), numbered_font(static_cast<std::uint8_t>(salt)));
        QCOMPARE(e.current_file_path().value_or(QString()), QDir(expected_fonts).filePath(loaded));
        QCOMPARE(h.status(),
                 QStringLiteral("Betöltve (.FNT formátum): %1 (1024 bájt)").arg(loaded));
    }
}

void TestEditorStartup::unreadable_default_font_keeps_the_initial_texts() {
    EditorHarness h;
    QDir().mkpath(h.exe_font(ORIGINAL)); // a folder where the file should be
    TVCFontEditor& e = h.start();

    QVERIFY(h.status().startsWith(QStringLiteral("Hiba betöltéskor: ")));
    // The info bar names the default font although its loading failed, while the title carries no
    // file name and the model stays blank with no current path.
    QCOMPARE(widget<QLabel>(e, "lbl_loaded_font")->text(), ORIGINAL);
    QCOMPARE(widget<QLabel>(e, "lbl_loaded_info")->text(),
             QStringLiteral("(1024 bájt, 128 karakter)"));
    QCOMPARE(h.window->windowTitle(), TITLE);
    QCOMPARE(e.model().font_data(), FontData{});
    QVERIFY(!e.current_file_path());
    // A failure during start-up is reported on the status line only; no error box may open.
    QVERIFY(h.dialogs.errors.empty());
}

// A file stands where the program folder should be, so no fonts folder can
// be made below it: the editor still starts, with the empty font.
void TestEditorStartup::fonts_folder_that_cannot_be_made() {
    QTemporaryDir tmp;
    write_bytes(tmp.filePath("blocked"), "a file, not a folder");
    const QString exe_dir = tmp.filePath("blocked/bin");
    // The same path serves as program and resources folder, so there is no second place from which
    // fonts could be found.
    const AppFolders folders = resolve_app_folders(exe_dir, exe_dir);
    QCOMPARE(folders.fonts_dir, exe_dir + "/fonts");
    // With neither font file present, the default path falls back to the second name.
    QCOMPARE(folders.default_font_path, exe_dir + "/fonts/" + TARVEL);

    // Built by hand because the harness creates its own program folder, which must not exist here.
    // The editor is declared last and so is destroyed before the window and the dialogs it was
    // given.
    FakeDialogs dialogs;
    QMainWindow window;
    TVCFontEditor e(&window, folders, dialogs);
    QCOMPARE(widget<QLabel>(e, "lbl_loaded_font")->text(), QStringLiteral("Új üres betűkészlet"));
    QCOMPARE(e.model().font_data(), FontData{});
}

// After start-up the views show slot 33 of the loaded font, the scroller
// stands still on its first frame, and the window has its size limits.
void TestEditorStartup::window_and_first_views() {
    EditorHarness h;
    write_font(h.exe_font(ORIGINAL), numbered_font(1));
    TVCFontEditor& e = h.start();

    // These sizes need a screen that can hold them; on the offscreen platform the support header
    // sets up a larger one before the application starts.
    QCOMPARE(h.window->size(), QSize(1240, 880));
    QCOMPARE(h.window->minimumSize(), QSize(1100, 780));
    QCOMPARE(e.model().selected_char_idx(), 33);
    QCOMPARE(e.palette_name(), QStringLiteral("Alapértelmezett (Zöld, Sárga, Fehér)"));
    // The label gives the slot and the character code, which is 32 higher: slot 33 is code 65, the
    // letter 'A'.
    QCOMPARE(widget<QLabel>(e, "lbl_selected_char")->text(),
             QStringLiteral("Kiválasztva: Slot [33] / ASCII [65] 'A'"));
    // Compares the glyph on the canvas with the fixture, not with the model, so a view that was
    // not refreshed after loading would show up.
    QCOMPARE(widget<PixelCanvas>(e, "pixel_canvas")->shown_glyph(), glyph_at(numbered_font(1), 33));
    QVERIFY(e.model().undo_stack().empty());

    QVERIFY(!scroller(e)->is_scroll_running());
    QCOMPARE(scroller(e)->scroll_x(), std::int64_t{0});
    // The button offers to start, which agrees with the scroller standing still.
    QCOMPARE(widget<QPushButton>(e, "btn_pause")->text(), QStringLiteral("▶ Indítás"));
    QCOMPARE(scroller(e)->scroller_photo().size(), QSize(800, 44));
}

void TestEditorStartup::icon_from_the_first_folder_that_holds_a_readable_one_data() {
    QTest::addColumn<QString>("in_exe"); // "", "junk", "fifo", "huge" or "icon"
    QTest::addColumn<QString>("in_bundle");
    QTest::addColumn<bool>("has_icon");
    // An empty kind places no file in that folder.
    QTest::newRow("none anywhere") << ""
                                   << "" << false;
    QTest::newRow("beside the executable") << "icon"
                                           << "" << true;
    QTest::newRow("unreadable beside, readable in the bundle") << "junk"
                                                               << "icon" << true;
    QTest::newRow("unreadable only") << "junk"
                                     << "" << false;
    // An icon file is read whole, up to 4 MiB; a larger one is passed over.
    QTest::newRow("over 4 MiB beside, readable in the bundle") << "huge"
                                                               << "icon" << true;
    QTest::newRow("over 4 MiB only") << "huge"
                                     << "" << false;
#ifndef _WIN32
    // Opened as it was, a FIFO would hold the start-up until a writer came.
    QTest::newRow("a FIFO beside, readable in the bundle") << "fifo"
                                                           << "icon" << true;
    QTest::newRow("a FIFO only") << "fifo"
                                 << "" << false;
#endif
}

void TestEditorStartup::icon_from_the_first_folder_that_holds_a_readable_one() {
    QFETCH(QString, in_exe);
    QFETCH(QString, in_bundle);
    QFETCH(bool, has_icon);
    EditorHarness h;
    // Puts one kind of icon file into a folder. The checks inside return from the lambda only, so
    // a failed setup is recorded while the test goes on.
    const auto place = [](const QString& dir, const QString& kind) {
        const QString path = QDir(dir).filePath(QStringLiteral("app_icon.ico"));
        if (kind == QLatin1String("junk")) {
            write_bytes(path, "not an icon");
        } else if (kind == QLatin1String("fifo")) {
#ifndef _WIN32
            // mkfifo() returns 0 on success; the path is passed in the encoding that the file
            // system uses.
            QCOMPARE(mkfifo(QFile::encodeName(path).constData(), 0644), 0);
#endif
        } else if (kind == QLatin1String("icon") || kind == QLatin1String("huge")) {
            QImage image(32, 32, QImage::Format_ARGB32);
            image.fill(Qt::red);
            QVERIFY(image.save(path, "ICO"));
            // The pictures stay readable; the file only grows past the limit.
            if (kind == QLatin1String("huge"))
                QVERIFY(QFile(path).resize(4 * 1024 * 1024 + 1));
        }
    };
    place(h.exe_dir, in_exe);
    place(h.bundle_dir, in_bundle);
    h.start();
    // An icon without pictures reports no sizes, which is how a window that was given none is
    // recognised.
    QCOMPARE(!h.window->windowIcon().availableSizes().isEmpty(), has_icon);
}

// The shipped icon holds its small sizes as bitmaps and the largest as PNG,
// which are read apart: each size is there, as Qt's ICO reader reads it, and
// in the file's order, in which the window system is given them.
void TestEditorStartup::shipped_icon_keeps_every_picture() {
    const QString path = QStringLiteral(TVC_SHIPPED_DIR "/app_icon.ico");
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The icon is built from the bytes in memory, while the reader below opens the file itself, so
    // the two results come from separate reads.
    const QIcon icon = icon_from_ico(file.readAll());
    QImageReader reader(path, "ico");
    QList<QSize> in_file;
    for (int i = 0; i < reader.imageCount(); ++i) {
        QVERIFY(reader.jumpToImage(i));
        // Both sides are brought to one pixel format, because images in different formats would
        // not compare equal even when they look the same.
        const QImage expected = reader.read().convertToFormat(QImage::Format_ARGB32);
        QVERIFY(!expected.isNull());
        in_file << expected.size();
        // Asking for a size that the file holds must give that picture pixel for pixel, with no
        // scaling.
        QCOMPARE(icon.pixmap(expected.size()).toImage().convertToFormat(QImage::Format_ARGB32),
                 expected);
    }
    // Fixes the content of the shipped file too, so replacing the icon with one of other sizes or
    // another order means changing this list and the indices in the test of in-between sizes.
    QCOMPARE(in_file, (QList<QSize>{{16, 16}, {32, 32}, {48, 48}, {256, 256}}));
    QCOMPARE(icon.availableSizes(), in_file);
}

// A size the file does not hold is drawn from the smallest picture that
// covers it, scaled down, or from the largest, never scaled up.
void TestEditorStartup::icon_sizes_between_its_pictures_data() {
    QTest::addColumn<int>("asked");
    QTest::addColumn<int>("picture"); // the index of the picture in the file
    QTest::addColumn<int>("drawn");
    QTest::newRow("24 from the 32") << 24 << 1 << 24;
    // The 32 is too small for 40 and would have to be enlarged, so the next one up, the 48 at
    // index 2, is used.
    QTest::newRow("40 from the 48") << 40 << 2 << 40;
    QTest::newRow("64 from the 256") << 64 << 3 << 64;
    QTest::newRow("300: the 256 as it is") << 300 << 3 << 256;
}

void TestEditorStartup::icon_sizes_between_its_pictures() {
    QFETCH(int, asked);
    QFETCH(int, picture);
    QFETCH(int, drawn);
    const QString path = QStringLiteral(TVC_SHIPPED_DIR "/app_icon.ico");
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QIcon icon = icon_from_ico(file.readAll());
    // The size promised must match the size drawn: asking for 300 gives 256, as nothing larger is
    // stored.
    QCOMPARE(icon.actualSize(QSize(asked, asked)), QSize(drawn, drawn));
    QImageReader reader(path, "ico");
    QVERIFY(reader.jumpToImage(picture));
    QImage expected = reader.read();
    // Repeats the expected scaling with Qt: for 24 the 32 pixel picture is reduced smoothly, while
    // for 300 the 256 already has the drawn width and stays untouched. Another scaling method
    // would give other pixels and fail.
    if (expected.width() != drawn)
        expected = expected.scaled(drawn, drawn, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QCOMPARE(icon.pixmap(QSize(asked, asked)).toImage().convertToFormat(QImage::Format_ARGB32),
             expected.convertToFormat(QImage::Format_ARGB32));
}

void TestEditorStartup::installed_program_finds_its_share_folder_data() {
    QTest::addColumn<QString>("exe");      // relative to the temporary folder
    QTest::addColumn<QString>("make_dir"); // also created, when not empty
    QTest::addColumn<QString>("expected");
    QTest::newRow("installed: prefix/bin with prefix/share/tvc-font-editor")
        << "usr/bin"
        << "usr/share/tvc-font-editor"
        << "usr/share/tvc-font-editor";
    // Without the share folder the function falls back to the executable's own folder.
    QTest::newRow("bin without the share folder") << "usr/bin"
                                                  << ""
                                                  << "usr/bin";
    // A share folder does exist here, but two levels above the executable's folder instead of
    // beside it, so it must not be taken for an installation.
    QTest::newRow("build tree") << "build/src/ui"
                                << "build/share/tvc-font-editor"
                                << "build/src/ui";
}

void TestEditorStartup::installed_program_finds_its_share_folder() {
    QFETCH(QString, exe);
    QFETCH(QString, make_dir);
    QFETCH(QString, expected);
    QTemporaryDir tmp;
    // The folders are really created, because the answer depends on what exists on disk and not on
    // the form of the path alone.
    QDir().mkpath(tmp.filePath(exe));
    if (!make_dir.isEmpty())
        QDir().mkpath(tmp.filePath(make_dir));
    QCOMPARE(bundle_dir_for(tmp.filePath(exe), QStringLiteral("tvc-font-editor")),
             tmp.filePath(expected));
}

void TestEditorStartup::status_line_time_stamp_data() {
    QTest::addColumn<QTime>("time");
    QTest::addColumn<QString>("expected");
    QTest::newRow("morning, leading zeros") << QTime(7, 5, 9) << " [07:05:09]  Kész.";
    // The same minutes and seconds as the morning row, so a 12-hour clock would show 07 here and
    // fail.
    QTest::newRow("evening, 24-hour clock") << QTime(19, 5, 9) << " [19:05:09]  Kész.";
}

void TestEditorStartup::status_line_time_stamp() {
    QFETCH(QTime, time);
    QFETCH(QString, expected);
    QCOMPARE(status_line_text(time, QStringLiteral("Kész.")), expected);
}

void TestEditorStartup::set_status_replaces_the_line() {
    EditorHarness h;
    TVCFontEditor& e = h.start();
    // Two messages in a row: the pattern is anchored at both ends, so it fails if any of the first
    // text remains. The digits are matched by form only, since the real clock supplies them.
    e.set_status(QStringLiteral("első"));
    e.set_status(QStringLiteral("második"));
    static const QRegularExpression form(QStringLiteral("^ \\[\\d\\d:\\d\\d:\\d\\d\\]  második$"));
    QVERIFY2(form.match(widget<QLabel>(e, "lbl_status")->text()).hasMatch(),
             qPrintable(widget<QLabel>(e, "lbl_status")->text()));
}

void TestEditorStartup::start_file_argument_data() {
    QTest::addColumn<QByteArrayList>("argv");
    QTest::addColumn<QString>("file"); // empty: none
    QTest::newRow("no argument") << QByteArrayList{"tvc-font-editor"} << "";
    // An empty argument counts as no file, so the editor would start with its default font.
    QTest::newRow("an empty argument") << QByteArrayList{"tvc-font-editor", ""} << "";
    QTest::newRow("one file") << QByteArrayList{"tvc-font-editor", "/home/u/a.fnt"}
                              << "/home/u/a.fnt";
    // The bytes c5 b1 and c3 a9 are the UTF-8 forms of the two accented letters; read in another
    // encoding they would turn into other characters.
    QTest::newRow("accented name, UTF-8")
        << QByteArrayList{"tvc-font-editor", "bet\xc5\xb1k\xc3\xa9szlet.fnt"}
        << QString::fromUtf8("betűkészlet.fnt");
    QTest::newRow("only the first of several")
        << QByteArrayList{"tvc-font-editor", "a.fnt", "b.fnt"} << "a.fnt";
    QTest::newRow("a name like an option is a name")
        << QByteArrayList{"tvc-font-editor", "-platform"} << "-platform";
}

void TestEditorStartup::start_file_argument() {
#ifdef _WIN32
    QSKIP("on Windows the argument is read from the process's own command line");
#else
    QFETCH(QByteArrayList, argv);
    QFETCH(QString, file);
    // Holds pointers into the byte arrays of argv, which must stay alive and unchanged until the
    // call below returns.
    std::vector<const char*> args;
    for (const QByteArray& a : argv)
        args.push_back(a.constData());
    // Ends the array with a null pointer, as the argv of main() does. The count passed below comes
    // from the list and leaves it out.
    args.push_back(nullptr);
    // The qualifier is needed: this test method has the same name and would hide the free
    // function.
    const std::optional<QString> got =
        tvc::start_file_argument(static_cast<int>(argv.size()), args.data());
    QCOMPARE(got.value_or(QString()), file);
    // The comparison above treats a missing value and an empty text alike; this one requires that
    // no file is reported as no value.
    QCOMPARE(got.has_value(), !file.isEmpty());
#endif
}

void TestEditorStartup::starts_with_the_file_it_was_given_data() {
    QTest::addColumn<QString>("given"); // in the temporary folder
    QTest::addColumn<bool>("loads");
    QTest::newRow("a font file") << "mine.fnt" << true;
    // Nothing creates this file, so opening it fails; the folder in the next row does exist but
    // cannot be read as a file.
    QTest::newRow("a file that does not exist") << "gone.fnt" << false;
    QTest::newRow("a folder") << "folder" << false;
}

// The given file instead of the default font; one that cannot be read leaves
// the default font, and the status line says why.
void TestEditorStartup::starts_with_the_file_it_was_given() {
    QFETCH(QString, given);
    QFETCH(bool, loads);
    EditorHarness h;
    // The default font gets salt 1 and the given one salt 2, so the buffer shows which of them was
    // loaded in the end.
    write_font(h.exe_font(ORIGINAL), numbered_font(1));
    write_font(h.temp_path("mine.fnt"), numbered_font(2));
    QDir().mkpath(h.temp_path("folder"));
    TVCFontEditor& e = h.start(h.temp_path(given));

    const QString shown = loads ? given : ORIGINAL;
    QCOMPARE(e.model().font_data(), numbered_font(loads ? 2 : 1));
    // After a failed load the current path must be that of the default font, so that it names the
    // file whose bytes are in the buffer.
    QCOMPARE(e.current_file_path().value_or(QString()),
             loads ? h.temp_path(given) : h.exe_font(ORIGINAL));
    QCOMPARE(widget<QLabel>(e, "lbl_loaded_font")->text(), shown);
    QCOMPARE(h.window->windowTitle(), QStringLiteral("%1 — [%2]").arg(TITLE, shown));
    // The default font is loaded in the failing rows, yet the line must still show the error and
    // not the message of that later success.
    if (loads)
        QCOMPARE(h.status(), QStringLiteral("Betöltve (.FNT formátum): mine.fnt (1024 bájt)"));
    else
        QVERIFY2(h.status().startsWith(QStringLiteral("Hiba betöltéskor: ")),
                 qPrintable(h.status()));
    // The canvas must follow the font that was finally loaded, at the slot selected on start-up.
    QCOMPARE(widget<PixelCanvas>(e, "pixel_canvas")->shown_glyph(),
             glyph_at(numbered_font(loads ? 2 : 1), 33));
}

QTEST_MAIN(TestEditorStartup)
#include "test_editor_startup.moc"
