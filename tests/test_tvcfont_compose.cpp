// tvcfont convert --compose on real fonts: the blank accented letters are
// composed and named, every other slot is as a plain conversion reads it,
// and a font that has all eighteen comes out unchanged.

#include "model/slot_tables.h"
#include "test_support.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace tvc;

namespace {

struct Run {
    // Stays -1 when the program fails to start, runs past 60 seconds or crashes, so a comparison
    // with 0 fails in those cases too.
    int status = -1;
    QString out;
};

Run tvcfont(const QStringList& arguments) {
    QProcess process;
    process.start(QStringLiteral(TVCFONT_PATH), arguments);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit)
        return {};
    // Line ends become a bare \n, so that splitting the text at \n leaves no \r to spoil a
    // whole-line match.
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput())
                                    .replace(QStringLiteral("\r\n"), QStringLiteral("\n"))};
}

} // namespace

class TestTvcfontCompose : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void composes_only_the_blank_letters_data();
    void composes_only_the_blank_letters();
};

void TestTvcfontCompose::composes_only_the_blank_letters_data() {
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("line");
    // Slots that must be blank in the plain conversion and filled in the composed one; an empty
    // list demands that both files agree in every slot.
    QTest::addColumn<QList<int>>("composed");
    // Lat2-VGA8's table lacks the double acutes.
    QTest::newRow("ő ű Ő Ű missing")
        << "real/psf/Lat2-VGA8.psf.gz"
        << "4 ékezetes betű összerakva: ő ű Ő Ű" << QList<int>{101, 104, 110, 113};
    QTest::newRow("all eighteen there") << "real/psf/Uni2-VGA8.psf.gz"
                                        << "Nem kellett ékezetes betűt összerakni." << QList<int>{};
}

void TestTvcfontCompose::composes_only_the_blank_letters() {
    QFETCH(QString, input);
    QFETCH(QString, line);
    QFETCH(QList<int>, composed);
    QTemporaryDir dir;
    const QString plain = dir.filePath(QStringLiteral("plain.fnt"));
    const QString with_accents = dir.filePath(QStringLiteral("composed.fnt"));
    // The baseline: the same input converted without --compose.
    QCOMPARE(tvcfont({"convert", "-q", fixture_path(input), plain}).status, 0);
    const Run run = tvcfont({"convert", "--compose", fixture_path(input), with_accents});
    QCOMPARE(run.status, 0);
    // The split list is searched for an equal element, so the message must be a line of its own,
    // not part of a longer one.
    QVERIFY2(run.out.split(QLatin1Char('\n')).contains(line), qPrintable(run.out));
    const QByteArray before = read_file(plain);
    const QByteArray after = read_file(with_accents);
    QCOMPARE(after.size(), before.size());
    for (int slot = 0; slot < GLYPH_COUNT; ++slot) {
        // Eight bytes a slot: slot 101 is bytes 808 to 815.
        const QByteArray was = before.mid(slot * 8, 8);
        const QByteArray now = after.mid(slot * 8, 8);
        if (composed.contains(slot)) {
            // Proves the letter was blank to begin with; a fixture that already had it would fail
            // here.
            QCOMPARE(was, QByteArray(8, '\0'));
            QVERIFY2(now != was, qPrintable(SLOT_NAMES[slot]));
        } else {
            QVERIFY2(now == was, qPrintable(SLOT_NAMES[slot]));
        }
    }
}

QTEST_GUILESS_MAIN(TestTvcfontCompose)
#include "test_tvcfont_compose.moc"
