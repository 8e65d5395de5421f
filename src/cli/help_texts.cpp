/*
 * Builds the Hungarian help texts and the version line, each as one complete string made anew on
 * every call. Fixed paragraphs are literals laid out by hand, while formats, code pages and
 * palettes come from the program's own tables, so those lists follow the tables. wrapped() folds
 * table text to the help width, and format_list() and code_page_list() use it to make blocks that
 * sit between two literals. Every such block ends in a newline, so the literal after it starts on
 * a fresh line. Options and defaults named in the literals are tied to nothing here and have to be
 * kept in step by hand.
 */
#include "cli/help_texts.h"

#include "formats/loader/font_formats.h"
#include "formats/placement/code_pages.h"
#include "model/palettes.h"

namespace tvc {

namespace {

// Closes all five help texts. The numbers repeat EXIT_OK, EXIT_FILE_ERROR and EXIT_USAGE_ERROR of
// cli/outcome.h by hand, so a change there must be made here too. As a plain char string it has to
// be decoded with QString::fromUtf8() wherever it is appended, or the accented letters would be
// garbled.
const char* const EXIT_CODES =
    "Kilépési kódok:\n"
    "  0   siker (a figyelmeztetések mellett is)\n"
    "  1   egy fájl nem olvasható, nem értelmezhető vagy nem írható; a check\n"
    "      parancsnál: a betűkészlet nem felel meg valamelyik ellenőrzésnek\n"
    "  2   hibás parancssor: ismeretlen parancs, kapcsoló vagy formátum, hibás\n"
    "      kapcsolóérték (például tartományon kívüli paletta vagy nagyítás), rossz\n"
    "      számú fájlnév, nem írható kimeneti formátum\n"
    "Hiba esetén a kimeneti fájl nem jön létre, a már meglévő pedig változatlan\n"
    "marad.\n";

// Counted in QString characters with the indent included: at indent 9, a line has room for 69
// characters of text.
constexpr qsizetype HELP_WIDTH = 78;

// The words of `text` in lines no wider than the help, each line indented.
QString wrapped(const QString& text, qsizetype indent) {
    const QString margin(indent, QLatin1Char(' '));
    QString out;
    QString line = margin;
    // Splitting at spaces and skipping empty parts makes a run of spaces count as one. A newline
    // inside the text would not be seen as a break and would upset the width count.
    for (const QString& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        // The 1 stands for the space before the word. With 70 characters on the line, a word of 7
        // still fits (70 + 1 + 7 = 78), and one of 8 moves to the next line. The first test keeps
        // a word too long for any line from leaving a blank line before it; such a word stays
        // whole and overruns the width.
        if (line.size() > indent && line.size() + 1 + word.size() > HELP_WIDTH) {
            out += line + QLatin1Char('\n');
            line = margin;
        }
        // Longer than the margin means the line already holds a word, so the first word gets no
        // extra space.
        if (line.size() > indent)
            line += QLatin1Char(' ');
        line += word;
    }
    // The last line is still pending when the loop ends. For an empty text this gives one line of
    // nothing but the margin.
    return out + line + QLatin1Char('\n');
}

// Every row of the table: its name for --from and --to, the extensions it
// reads and writes, and what it is.
QString format_list() {
    QString text;
    for (const FontFormat& row : font_formats()) {
        QStringList uses;
        // A copy, so that the extensions claimed by content can be added without touching the
        // table row. Those carry a note that they count only if the content matches.
        QStringList read = row.extensions;
        for (const QString& ext : row.content_claims)
            read << ext + QStringLiteral(" (ha a tartalma az)");
        // A row that can only be read or only be written gets just that half; with both, the
        // halves are joined by "; ".
        if (row.readable())
            uses << QStringLiteral("olvas: ") + read.join(QLatin1Char(' '));
        if (row.writable())
            uses << QStringLiteral("ír: ") + row.write_extensions.join(QLatin1Char(' '));
        // The width of -5 pads the name on the right, so the uses start at column 9 (2 + 5 + 2),
        // the same indent that the description gets below. A name longer than 5 is not cut but
        // pushes its own line out of step. This line is not wrapped, however many extensions it
        // lists.
        text += QStringLiteral("  %1  %2\n").arg(row.name, -5).arg(uses.join(QStringLiteral("; ")));
        text += wrapped(row.description, 9);
    }
    return text;
}

// The names --codepage takes, wrapped under the option.
QString code_page_list() {
    // The indent of 20 is the column where the option descriptions start in convert_help_text().
    // The comma belongs to the word before it, so a wrapped line ends with the comma and never
    // starts with one.
    return wrapped(code_page_names().join(QStringLiteral(", ")), 20);
}

} // namespace

// Only the format list is generated; the commands and their summaries are literals, so a new
// command needs a line here. The literal after the list opens with a newline to leave a blank line
// below it.
QString general_help_text() {
    return QStringLiteral(
               "Használat: tvcfont PARANCS [KAPCSOLÓK] ...\n"
               "\n"
               "A Videoton TVC 128 karakteres, 8x8 képpontos betűkészleteinek átalakítója.\n"
               "\n"
               "Parancsok:\n"
               "  convert BEMENET KIMENET    betűkészlet átalakítása más formátumba; az\n"
               "                             --out-dir MAPPA mellett több BEMENET is,\n"
               "                             mindegyik a mappába\n"
               "  preview FONT KIMENET.png   a futószöveg-előnézet egy képkockája PNG képként\n"
               "  info FONT                  a fájl formátuma, karakterei, a hiányzó TVC\n"
               "                             karakterek; semmit sem ír\n"
               "  check FONT                 egy kész betűkészlet ellenőrzése karakterenként\n"
               "\n"
               "Kapcsolók:\n"
               "  -h, --help    ez a súgó; egy parancs után a parancs saját súgója\n"
               "  --version     a program verziója\n"
               "\n"
               "Formátumok (a --from és --to neve, kiterjesztések):\n") +
           format_list() +
           QStringLiteral("\n"
                          "A - fájlnév a szabványos bemenet, illetve kimenet.\n"
                          "\n") +
           QString::fromUtf8(EXIT_CODES);
}

// The code page names are slotted in right under --codepage, between two option rows. The literal
// after them therefore starts directly with --to, without the blank line that follows the format
// list.
QString convert_help_text() {
    return QStringLiteral(
               "Használat: tvcfont convert BEMENET KIMENET [KAPCSOLÓK]\n"
               "       tvcfont convert --to FORMÁTUM --out-dir MAPPA BEMENET... [KAPCSOLÓK]\n"
               "\n"
               "Beolvassa a BEMENET betűkészletet, és a KIMENET kiterjesztése (vagy a --to)\n"
               "szerinti formátumban írja ki. A kiterjesztésben a kis- és nagybetű nem\n"
               "számít. Ismeretlen kiterjesztésű bemenet formátumát a tartalma dönti el; amit\n"
               "semmi sem ismer fel, az nyers TVC font (a pontosan 2048 bájtos PC ROM font).\n"
               "A - a szabványos bemenet, illetve kimenet; ez utóbbinál a --to kötelező, és\n"
               "az üzenetek a szabványos hibakimenetre mennek.\n"
               "\n"
               "Formátumok (a --from és --to neve, kiterjesztések):\n") +
           format_list() +
           QStringLiteral(
               "\n"
               "Kapcsolók:\n"
               "  --from FORMÁTUM   a bemenet formátuma, a kiterjesztéstől függetlenül\n"
               "  --codepage NÉV    a bemenet kódjainak kódlapja, bármit mond a fájl:\n") +
           code_page_list() +
           QStringLiteral(
               "  --to FORMÁTUM     a kimenet formátuma, a kiterjesztéstől függetlenül\n"
               "  --out-dir MAPPA   minden BEMENET a MAPPA-ba, a saját nevén, a --to\n"
               "                    formátum kiterjesztésével\n"
               "  --compose         az üres ékezetes betűk (például ő ű Ő Ű) összerakása\n"
               "                    az alapbetűjükből és a betűkészlet saját ékezeteiből\n"
               "                    (ha nincs, beépített ékezetből); a többi karakter\n"
               "                    marad, ahogy beolvasta\n"
               "  --name NÉV        a C, C fejléc és assembler kimenet tömbjének, illetve\n"
               "                    címkéjének neve (és az include-őr); nélküle a KIMENET\n"
               "                    nevéből lesz: my-font.h -> my_font\n"
               "  -q, --quiet       csak a hibákat írja ki, a figyelmeztetéseket és a\n"
               "                    sikeres lépések sorait nem\n"
               "  -h, --help        ez a súgó\n"
               "\n"
               "Figyelmeztetés (a szabványos hibakimeneten, a kilépési kód 0 marad): ha a\n"
               "bemenet valószínűleg nem betűkészlet, például nyersen olvasott, de nem 1024\n"
               "bájtos fájl, megjegyzésekből is számokat vevő C forrás, vagy nem 16x8\n"
               "karakteres kép.\n"
               "\n") +
           QString::fromUtf8(EXIT_CODES);
}

QString preview_help_text() {
    // Palettes are numbered from 1 for the user, while preview_image() indexes TVC_PALETTES from
    // 0: the entry at index 0 is shown as 1, the default named in the text. The 20 spaces keep the
    // names in the column of the option descriptions.
    QString palettes;
    for (std::size_t i = 0; i < TVC_PALETTES.size(); ++i)
        palettes += QStringLiteral("                    %1  %2\n")
                        .arg(i + 1)
                        .arg(palette_display_name(TVC_PALETTES[i]));
    // The picture sizes are written out by hand and must match the drawing code. Scale 5 gives
    // exactly 665x40 from the 133x8 frame, but six times the frame would be 798x48, not 800x44,
    // which is why scale 6 is described apart from 2 to 5. The doubled backslashes print as single
    // ones.
    return QStringLiteral(
               "Használat: tvcfont preview FONT KIMENET.png [KAPCSOLÓK]\n"
               "\n"
               "A futószöveg-előnézet egy képkockáját PNG képbe írja. FONT bármi lehet,\n"
               "amit a convert BEMENET-ként beolvas; a KIMENET - esetén a szabványos kimenet.\n"
               "\n"
               "Kapcsolók:\n"
               "  --text SZÖVEG     a futószöveg; ^1 ^2 ^3 a tinta színe, ~o ~u ~O ~U (vagy\n"
               "                    \\o \\u \\O \\U) az ő ű Ő Ű; alapértelmezés: a szerkesztő\n"
               "                    kezdő szövege; --text \"\" az üres szöveg\n"
               "  --palette N       a paletta sorszáma vagy pontos neve (alapértelmezés: 1):\n") +
           palettes +
           QStringLiteral(
               "  --scroll-x X      görgetési pozíció, nemnegatív egész (alapértelmezés: 0);\n"
               "                    6 egységenként egy képoszloppal balrább áll a szöveg\n"
               "  --scale S         6: a szerkesztő 800x44 képpontos képe (alapértelmezés);\n"
               "                    1: maga a 133x8 képpontos képkocka; 2–5: a képkocka\n"
               "                    S-szeres nagyítása\n"
               "  --from FORMÁTUM   a FONT formátuma, a kiterjesztéstől függetlenül\n"
               "  --codepage NÉV    a FONT kódjainak kódlapja, bármit mond a fájl (a nevek:\n"
               "                    tvcfont convert --help)\n"
               "  -q, --quiet       csak a hibákat írja ki\n"
               "  -h, --help        ez a súgó\n"
               "\n") +
           QString::fromUtf8(EXIT_CODES);
}

// Refers to the convert help for the code page names instead of repeating the list, as the preview
// and check texts do.
QString info_help_text() {
    return QStringLiteral(
               "Használat: tvcfont info FONT [KAPCSOLÓK]\n"
               "\n"
               "Kiírja, milyen formátumúnak ismerte fel a FONT-ot, mekkorák és hányan vannak\n"
               "benne a karakterek, és mely TVC karakterek hiányoznak belőle. Semmit sem ír.\n"
               "A - a szabványos bemenet.\n"
               "\n"
               "Kapcsolók:\n"
               "  --from FORMÁTUM   a FONT formátuma, a kiterjesztéstől függetlenül\n"
               "  --codepage NÉV    a FONT kódjainak kódlapja, bármit mond a fájl (a nevek:\n"
               "                    tvcfont convert --help)\n"
               "  -h, --help        ez a súgó\n"
               "\n") +
           QString::fromUtf8(EXIT_CODES);
}

// By the shared exit code paragraph, status 1 means a failed check as well as an unreadable file,
// so only the printed lines tell the two apart.
QString check_help_text() {
    return QStringLiteral(
               "Használat: tvcfont check FONT [KAPCSOLÓK]\n"
               "\n"
               "Egy kész betűkészlet ellenőrzése, ahogy a program saját betűkészletei is\n"
               "átmennek rajta: minden karakter megrajzolva (a szóköz és a DEL kivételével),\n"
               "az ékezetes betűk különböznek az alapbetűjüktől és egymástól (ő és ö, Á és á),\n"
               "az ékezet és a betű között üres sor van, a betűk egy alapvonalon állnak (a Q\n"
               "farka és a g j p q y szára lelóghat). Minden hibát karakterenként egy sorban\n"
               "ír ki; ha van hiba, a kilépési kód 1.\n"
               "\n"
               "Kapcsolók:\n"
               "  --from FORMÁTUM   a FONT formátuma, a kiterjesztéstől függetlenül\n"
               "  --codepage NÉV    a FONT kódjainak kódlapja, bármit mond a fájl (a nevek:\n"
               "                    tvcfont convert --help)\n"
               "  -q, --quiet       csak a hibák sorai, az összegzés nélkül\n"
               "  -h, --help        ez a súgó\n"
               "\n") +
           QString::fromUtf8(EXIT_CODES);
}

// TVC_VERSION must be defined as a quoted string, because it is joined to the literal before it at
// compile time. The line has no newline of its own; print_lines() in main.cpp adds one where it is
// missing.
QString version_text() {
    return QStringLiteral("tvcfont " TVC_VERSION);
}

} // namespace tvc
