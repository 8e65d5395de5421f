// tvc-fontc: compiles the font sources of fonts/src into .fnt files at build
// time, writes them back as sources, and makes the sample files of the other
// formats and the program icon from compiled fonts.

#include "app_icon.h"
#include "font_source.h"
#include "foreign_sets.h"

#include "formats/loader/disk_files.h"
#include "formats/loader/file_io.h"
#include "formats/tvc/converters.h"
#include "model/slot_tables.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include <cstdio>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace {

using namespace tvc;

constexpr const char* USAGE =
    "Használat:\n"
    "  tvc-fontc FORRÁS.txt -o FONT.fnt\n"
    "  tvc-fontc --decompile FONT.fnt [-o FORRÁS.txt]\n"
    "  tvc-fontc --c64 FONT.fnt -o KÉSZLET.64c [--lower] [--glyphs 64|128|256]"
    " [--load-address HEX]\n"
    "  tvc-fontc --pf FONT.fnt -o ROM.pf\n"
    "  tvc-fontc --from-pf ROM.pf -o FONT.fnt\n"
    "  tvc-fontc --icon FONT.fnt -o app_icon.ico [--png-dir MAPPA --png-name NÉV]\n";

void print_err(const QString& text) {
    std::fputs(text.toUtf8().constData(), stderr);
}

// What the command line asked for. The C64 options are filled in whatever the mode is, and only
// c64() uses them.
struct Args {
    QString mode; // empty: compile
    QString input, output, png_dir, png_name = QStringLiteral("tvc-font-editor");
    C64SetOptions c64;
};

std::optional<Args> parse_args(int argc, char** argv) {
    Args a;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // Takes the next argument and moves the loop's index past it, so the loop does not see it
        // again. It gives nothing when the option is the last argument. The value itself is not
        // looked at, so it may start with a dash.
        auto value = [&]() -> std::optional<QString> {
            if (i + 1 >= argc)
                return std::nullopt;
            return QString::fromLocal8Bit(argv[++i]);
        };
        std::optional<QString> v;
        if (arg == "--decompile" || arg == "--c64" || arg == "--pf" || arg == "--from-pf" ||
            arg == "--icon") {
            // Skips the two dashes, so "--from-pf" becomes "from-pf", the form that main()
            // compares with. Reading on to the terminator is fine because the view covers a whole
            // argv string. A later mode option replaces an earlier one.
            a.mode = QString::fromLatin1(arg.data() + 2);
        } else if (arg == "--lower") {
            a.c64.letter_case = C64Case::Lower;
        } else if (arg == "-o") {
            if (!(v = value()))
                return std::nullopt;
            a.output = *v;
        } else if (arg == "--glyphs") {
            if (!(v = value()))
                return std::nullopt;
            // Text that is not a number gives 0, which the next test refuses together with the
            // other sizes.
            a.c64.glyph_count = v->toInt();
            if (a.c64.glyph_count != 64 && a.c64.glyph_count != 128 && a.c64.glyph_count != 256)
                return std::nullopt;
        } else if (arg == "--load-address") {
            bool ok = false;
            if (!(v = value()))
                return std::nullopt;
            // "$0801", "0x0801" and "0801" all give 0x0801, as the digits are read as hexadecimal
            // with or without a prefix.
            const uint address = v->remove(u'$').remove(QStringLiteral("0x")).toUInt(&ok, 16);
            if (!ok || address > 0xFFFF)
                return std::nullopt;
            a.c64.load_address = static_cast<std::uint16_t>(address);
        } else if (arg == "--png-dir") {
            if (!(v = value()))
                return std::nullopt;
            a.png_dir = *v;
        } else if (arg == "--png-name") {
            if (!(v = value()))
                return std::nullopt;
            a.png_name = *v;
        } else if (!arg.empty() && arg[0] == '-') {
            // Has to come after all the known options. It keeps a misspelt option from being taken
            // for the input file.
            return std::nullopt;
        } else if (a.input.isEmpty()) {
            a.input = QString::fromLocal8Bit(argv[i]);
        } else {
            return std::nullopt;
        }
    }
    if (a.input.isEmpty() || (a.output.isEmpty() && a.mode != u"decompile"))
        return std::nullopt;
    return a;
}

std::optional<QByteArray> read_file(const QString& path) {
    const InputFile input = open_input_file(path);
    if (!input.file) {
        print_err(QStringLiteral("%1: hiba: nem olvasható: %2\n").arg(path, input.reason));
        return std::nullopt;
    }
    return input.file->readAll();
}

// Writes the whole file through the formats library's checked writer, so that
// a short write fails the build instead of leaving a truncated font behind.
bool write_file(const QString& path, const QByteArray& data) {
    // Creates the folders on the way, which the size folders of the PNG icons rely on.
    QDir().mkpath(QFileInfo(path).absolutePath());
    if (const auto reason = save_whole_file(path, data)) {
        print_err(QStringLiteral("%1: hiba: nem írható: %2\n").arg(path, *reason));
        return false;
    }
    return true;
}

// Only a view: the byte array has to outlive it and stay unchanged meanwhile.
std::span<const std::uint8_t> as_bytes(const QByteArray& data) {
    return {reinterpret_cast<const std::uint8_t*>(data.constData()),
            static_cast<std::size_t>(data.size())};
}

// A copy of the glyph bytes alone, which is the whole of a .fnt file: no header and no name.
QByteArray to_bytes(const FontData& font) {
    return QByteArray(reinterpret_cast<const char*>(font.data()),
                      static_cast<qsizetype>(font.size()));
}

// A compiled font, which the sample and icon modes start from; anything but
// 1024 bytes means the build fed the wrong file.
std::optional<FontData> read_font(const QString& path) {
    const auto data = read_file(path);
    if (!data)
        return std::nullopt;
    // 128 glyphs of 8 rows make 1024 bytes. Checked before the conversion, which gets the bytes
    // without any further test here.
    if (data->size() != static_cast<qsizetype>(FONT_BYTES)) {
        print_err(QStringLiteral("%1: hiba: %2 bájt, egy TVC font 1024 bájt\n")
                      .arg(path)
                      .arg(data->size()));
        return std::nullopt;
    }
    return font_from_bytes(as_bytes(*data));
}

int compile(const Args& a) {
    const auto text = read_file(a.input);
    if (!text)
        return 1;
    const FontSource src = parse_font_source(QString::fromUtf8(*text));
    // All the faults are printed before giving up, in the form path:line, and a source with any of
    // them leaves no output file.
    for (const SourceError& e : src.errors)
        print_err(QStringLiteral("%1:%2: hiba: %3\n").arg(a.input).arg(e.line).arg(e.message));
    if (!src.ok())
        return 1;
    return write_file(a.output, to_bytes(src.font)) ? 0 : 1;
}

int decompile(const Args& a) {
    const auto font = read_font(a.input);
    if (!font)
        return 1;
    // A compiled font carries no name, so the file's name without its last suffix goes into the
    // "font" line: "a.b.fnt" gives "a.b".
    const QByteArray text =
        write_font_source(*font, QFileInfo(a.input).completeBaseName()).toUtf8();
    if (a.output.isEmpty()) {
        std::fwrite(text.constData(), 1, static_cast<std::size_t>(text.size()), stdout);
        return 0;
    }
    return write_file(a.output, text) ? 0 : 1;
}

// The editor decides from a set's length and first two bytes whether a load
// address leads it; a set that it would read shifted is refused, not shipped.
bool reads_back_as_written(const QByteArray& set, const FontData& font) {
    // Goes through the editor's own conversion, so the check follows whatever that decides about
    // the first two bytes.
    const FontData back = convert_64c_data(as_bytes(set));
    // Data read two bytes off has its rows moved in every glyph, so comparing '@' and the capitals
    // is enough to notice it. The other slots are not compared.
    for (int slot = SLOT_AT; slot <= CAPITAL_LETTER_SLOTS.last; ++slot)
        if (glyph_at(back, slot) != glyph_at(font, slot))
            return false;
    return true;
}

int c64(const Args& a) {
    const auto font = read_font(a.input);
    if (!font)
        return 1;
    const QByteArray set = c64_charset(*font, a.c64);
    // Checked before writing, so a refused set leaves no file for the build to pick up. The
    // message points at the load address, as giving one is the usual way out.
    if (!reads_back_as_written(set, *font)) {
        print_err(QStringLiteral("%1: hiba: a szerkesztő nem ezt olvasná vissza; fejléc nélkül "
                                 "az első két bájt betöltési címnek látszik\n")
                      .arg(a.output));
        return 1;
    }
    return write_file(a.output, set) ? 0 : 1;
}

int pf(const Args& a) {
    const auto font = read_font(a.input);
    // The && stops at a font that could not be read, so nothing is written in that case and the
    // result is 1.
    return font && write_file(a.output, pc_rom_font(*font)) ? 0 : 1;
}

int from_pf(const Args& a) {
    // The input is a ROM and not a compiled font, so read_font with its test for 1024 bytes would
    // refuse it.
    const auto rom = read_file(a.input);
    return rom && write_file(a.output, to_bytes(convert_pf_data(as_bytes(*rom)))) ? 0 : 1;
}

int icon(const Args& a) {
    const auto font = read_font(a.input);
    if (!font)
        return 1;
    // Every size is drawn anew instead of being scaled down, because the number of letters and the
    // dot size depend on it.
    std::vector<QImage> ico_images;
    for (int size : {16, 32, 48, 256})
        ico_images.push_back(render_app_icon(*font, size));
    if (!write_file(a.output, ico_file(ico_images)))
        return 1;
    if (a.png_dir.isEmpty())
        return 0;
    for (int size : {16, 32, 48, 64, 128, 256}) {
        // A single arg() fills both places of %2, so size 48 gives "48x48/apps/" under the chosen
        // folder.
        const QString path =
            QStringLiteral("%1/%2x%2/apps/%3.png").arg(a.png_dir).arg(size).arg(a.png_name);
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        // The first failure ends the run with 1. The icon file and the PNGs written before it stay
        // on disk.
        if (!render_app_icon(*font, size).save(&buffer, "PNG") || !write_file(path, png))
            return 1;
    }
    return 0;
}

} // namespace

// The exit code is 0 on success, 1 when the work failed and 2 when the command line was not
// understood.
int main(int argc, char** argv) {
    const auto args = parse_args(argc, argv);
    if (!args) {
        std::fputs(USAGE, stderr);
        return 2;
    }
    if (args->mode.isEmpty())
        return compile(*args);
    if (args->mode == u"decompile")
        return decompile(*args);
    if (args->mode == u"c64")
        return c64(*args);
    if (args->mode == u"pf")
        return pf(*args);
    if (args->mode == u"from-pf")
        return from_pf(*args);
    // What is left can only be "icon", since parse_args lets no other mode through. A new mode
    // needs its own branch above this line, or it would draw icons.
    return icon(*args);
}
