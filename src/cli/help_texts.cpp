#include "cli/help_texts.h"

#include "model/palettes.h"

namespace tvc {

namespace {

const char* const EXIT_CODES =
    "Kilépési kódok:\n"
    "  0   siker\n"
    "  1   egy fájl nem olvasható, nem értelmezhető vagy nem írható\n"
    "  2   hibás parancssor: ismeretlen parancs vagy kapcsoló, hibás kapcsolóérték\n"
    "      (például tartományon kívüli paletta vagy nagyítás), rossz számú\n"
    "      fájlnév, nem írható kimeneti formátum\n"
    "Hiba esetén a kimeneti fájl nem jön létre, a már meglévő pedig változatlan\n"
    "marad.\n";

} // namespace

QString general_help_text() {
    return QStringLiteral(
               "Használat: tvcfont PARANCS [KAPCSOLÓK] ...\n"
               "\n"
               "A Videoton TVC 128 karakteres, 8x8 képpontos betűkészleteinek átalakítója.\n"
               "\n"
               "Parancsok:\n"
               "  convert BEMENET KIMENET    betűkészlet átalakítása más formátumba\n"
               "  preview FONT KIMENET.png   a futószöveg-előnézet egy képkockája PNG képként\n"
               "\n"
               "Kapcsolók:\n"
               "  -h, --help    ez a súgó; egy parancs után a parancs saját súgója\n"
               "  --version     a program verziója\n"
               "\n") +
           QString::fromUtf8(EXIT_CODES);
}

QString convert_help_text() {
    return QStringLiteral(
               "Használat: tvcfont convert BEMENET KIMENET\n"
               "\n"
               "Beolvassa a BEMENET betűkészletet, és a KIMENET kiterjesztése szerinti\n"
               "formátumban írja ki. A kiterjesztésben a kis- és nagybetű nem számít.\n"
               "\n"
               "Bemenet:\n"
               "  .png .bmp .jpg .jpeg   betűkészlet-kép (16x8 karakter, bármilyen méretben)\n"
               "  .pf                    PixelFontEdit ROM font\n"
               "  .64c                   Commodore 64 karakterkészlet\n"
               "  .c .h .txt             bájttömb C forrásban vagy szövegben\n"
               "  minden más             nyers TVC font (1024 bájt); a pontosan 2048 bájtos\n"
               "                         fájl PC ROM font\n"
               "\n"
               "Kimenet:\n"
               "  .fnt .bin   a nyers 1024 bájt\n"
               "  .png        512x256 képpontos betűkészlet-kép, fehér betűk fekete alapon\n"
               "  .c .h       C tömb (tvc_font), karakterenként egy sor; visszaolvasva\n"
               "              ugyanazt a betűkészletet adja\n"
               "  .asm        Z80 assembler db sorok (db 03Ch,066h,...), a pasmo, az\n"
               "              sjasmplus és a z80asm is lefordítja\n"
               "\n"
               "Kapcsolók:\n"
               "  -h, --help   ez a súgó\n"
               "\n") +
           QString::fromUtf8(EXIT_CODES);
}

QString preview_help_text() {
    QString palettes;
    for (std::size_t i = 0; i < TVC_PALETTES.size(); ++i)
        palettes += QStringLiteral("                    %1  %2\n")
                        .arg(i + 1)
                        .arg(palette_display_name(TVC_PALETTES[i]));
    return QStringLiteral(
               "Használat: tvcfont preview FONT KIMENET.png [KAPCSOLÓK]\n"
               "\n"
               "A futószöveg-előnézet egy képkockáját PNG képbe írja. FONT bármi lehet,\n"
               "amit a convert BEMENET-ként beolvas.\n"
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
               "  -h, --help        ez a súgó\n"
               "\n") +
           QString::fromUtf8(EXIT_CODES);
}

QString version_text() {
    return QStringLiteral("tvcfont " TVC_VERSION);
}

} // namespace tvc
