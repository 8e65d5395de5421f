// Windows' spellings of a path: the long-path and UNC forms a user may give,
// in the program's form, and a long native path with the prefix the Windows
// calls need.

#include "formats/loader/windows_paths.h"

#include <QTest>

using namespace tvc;

class TestWindowsPaths : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void from_windows_form_data();
    void from_windows_form();
    void long_form_data();
    void long_form();
    void device_paths_data();
    void device_paths();
};

// Converted paths come out with forward slashes and no prefix, while those that stay keep even
// their backslashes, as the plain drive path does.
void TestWindowsPaths::from_windows_form_data() {
    QTest::addColumn<QString>("given");
    QTest::addColumn<QString>("path");
    QTest::newRow("long form of a drive path")
        << R"(\\?\C:\Fonts\Betűk\a.fnt)" << QStringLiteral("C:/Fonts/Betűk/a.fnt");
    QTest::newRow("long form of a UNC path")
        << R"(\\?\UNC\server\share\a.fnt)" << QStringLiteral("//server/share/a.fnt");
    QTest::newRow("UNC prefix in small letters") << R"(\\?\unc\srv\s\a.fnt)"
                                                 << "//srv/s/a.fnt";
    QTest::newRow("UNC path") << R"(\\server\share\dir\a.fnt)"
                              << "//server/share/dir/a.fnt";
    QTest::newRow("drive path stays") << R"(C:\Fonts\a.fnt)"
                                      << R"(C:\Fonts\a.fnt)";
    // Starts with two backslashes as a share does, so it must be told apart from one: the UNC rule
    // would make it //./COM1.
    QTest::newRow("device path stays") << R"(\\.\COM1)"
                                       << R"(\\.\COM1)";
    // Without the prefix a volume path has no drive letter or share to be found by, so the prefix
    // stays.
    QTest::newRow("long form of a volume stays") << R"(\\?\Volume{12}\a.fnt)"
                                                 << R"(\\?\Volume{12}\a.fnt)";
    QTest::newRow("option stays") << "--layout"
                                  << "--layout";
    QTest::newRow("relative path stays") << R"(fonts\a.fnt)"
                                         << R"(fonts\a.fnt)";
}

void TestWindowsPaths::from_windows_form() {
    QFETCH(QString, given);
    QFETCH(QString, path);
    QCOMPARE(path_from_windows_form(given), path);
}

void TestWindowsPaths::long_form_data() {
    QTest::addColumn<QString>("native");
    QTest::addColumn<QString>("called");
    const QString deep = QString(QStringLiteral("\\mappa")).repeated(50); // 300 characters
    QTest::newRow("short drive path") << R"(C:\a.fnt)"
                                      << R"(C:\a.fnt)";
    QTest::newRow("259 characters") << QStringLiteral("C:\\") + QString(256, u'a')
                                    << QStringLiteral("C:\\") + QString(256, u'a');
    QTest::newRow("260 characters") << QStringLiteral("C:\\") + QString(257, u'a')
                                    << QStringLiteral("\\\\?\\C:\\") + QString(257, u'a');
    QTest::newRow("long UNC path") << QStringLiteral("\\\\srv\\share") + deep
                                   << QStringLiteral("\\\\?\\UNC\\srv\\share") + deep;
    QTest::newRow("already in the long form")
        << QStringLiteral("\\\\?\\C:") + deep << QStringLiteral("\\\\?\\C:") + deep;
    QTest::newRow("long relative path stays")
        << QStringLiteral("fonts") + deep << QStringLiteral("fonts") + deep;
}

void TestWindowsPaths::long_form() {
    QFETCH(QString, native);
    QFETCH(QString, called);
    QCOMPARE(windows_long_form(native), called);
}

void TestWindowsPaths::device_paths_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("device");
    // Reserved names count in either letter case and in any folder, and what follows after a dot,
    // a space or a colon does not free them: nul.fnt, COM1 .fnt and NUL:x still mean the device.
    QTest::newRow("NUL") << "NUL" << true;
    QTest::newRow("con in small letters") << "con" << true;
    QTest::newRow("AUX in a folder") << R"(C:\fonts\AUX)" << true;
    QTest::newRow("nul.fnt, with slashes") << "C:/fonts/nul.fnt" << true;
    QTest::newRow("COM1, a space and an extension") << "COM1 .fnt" << true;
    QTest::newRow("COM9") << "com9" << true;
    QTest::newRow("LPT0") << "LPT0" << true;
    QTest::newRow("COM with a superscript one") << QStringLiteral("COM\u00B9") << true;
    QTest::newRow("CONOUT$") << "conout$" << true;
    QTest::newRow("NUL with a stream") << "NUL:x" << true;
    QTest::newRow("the null device") << R"(\\.\NUL)" << true;
    QTest::newRow("a pipe") << R"(\\.\pipe\fonts)" << true;
    // A bare drive under either prefix is the raw volume; with a path after C:, as in the rows
    // further down, it is an ordinary file.
    QTest::newRow("a raw volume") << R"(\\.\C:)" << true;
    QTest::newRow("a raw volume, long form") << R"(\\?\C:)" << true;
    QTest::newRow("a disk") << R"(\\.\PhysicalDrive0)" << true;
    QTest::newRow("an object path") << R"(\\?\GLOBALROOT\Device\Null)" << true;
    QTest::newRow("a font") << R"(C:\fonts\a.fnt)" << false;
    QTest::newRow("a font in the device namespace") << R"(\\.\C:\fonts\a.fnt)" << false;
    QTest::newRow("a long path") << R"(\\?\C:\fonts\a.fnt)" << false;
    QTest::newRow("a share") << R"(\\?\UNC\srv\share\a.fnt)" << false;
    QTest::newRow("a volume") << R"(\\?\Volume{12}\a.fnt)" << false;
    // Near misses: the reserved name must be the whole name before the extension, so console.fnt,
    // COM10 and COMA pass, and only the last part of the path counts, so a folder called nul is no
    // device.
    QTest::newRow("console.fnt") << "console.fnt" << false;
    QTest::newRow("COM10") << "COM10" << false;
    QTest::newRow("nul in a folder name") << "C:/nul/a.fnt" << false;
    QTest::newRow("COMA") << "COMA" << false;
    QTest::newRow("a relative font") << "a.fnt" << false;
}

// The names that would open a device rather than a font file, whatever the
// folder: refused by the opener and the saver before the system is asked.
void TestWindowsPaths::device_paths() {
    QFETCH(QString, path);
    QFETCH(bool, device);
    QCOMPARE(is_windows_device_path(path), device);
}

QTEST_GUILESS_MAIN(TestWindowsPaths)
#include "test_windows_paths.moc"
