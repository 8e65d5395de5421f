// The composer measured against designers: real 8×8 fonts that have all
// eighteen accented letters, the letters blanked and composed again, and the
// differing pixels counted. The figures are printed as a table; the test
// holds them to the marks a composed letter has to reach.
//
// A letter is scored where its designer drew it as the base letter (whole
// rows dropped or not) under a mark; the others (a narrower o under the
// acute, a capital of another style) are counted in the "all" columns only.

#include "formats/foreign/gzip_data.h"
#include "formats/loader/font_file.h"
#include "model/accent_composer.h"
#include "model/slot_tables.h"
#include "test_support.h"

#include <QTest>

#include <algorithm>
#include <bit>

using namespace tvc;

namespace {

// A table-less PSF in ISO 8859-2 order: ASCII and the accented letters
// placed by their codes, the rest left blank.
FontData iso8859_2_psf(const QString& relative) {
    const Inflated psf = plain_or_gunzip(fixture_bytes(relative));
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(psf.bytes.constData());
    const int height = bytes[3];
    auto glyph_of = [&](int code) {
        Glyph g{};
        for (int r = 0; r < std::min(height, GLYPH_ROWS); ++r)
            g[r] = bytes[4 + code * height + r];
        return g;
    };
    static const int codes[18] = {0xE1, 0xE9, 0xED, 0xF3, 0xF6, 0xF5, 0xFA, 0xFC, 0xFB,
                                  0xC1, 0xC9, 0xCD, 0xD3, 0xD6, 0xD5, 0xDA, 0xDC, 0xDB};
    FontData font{};
    for (int slot = ASCII_SLOTS.first; slot < ASCII_SLOTS.last; ++slot)
        set_glyph_at(font, slot, glyph_of(ascii_of_slot(slot)));
    for (int i = 0; i < 18; ++i)
        set_glyph_at(font, ACCENTED_SLOTS.first + i, glyph_of(codes[i]));
    return font;
}

struct RealFont {
    const char* name;
    FontData font;
};

std::vector<RealFont> real_fonts() {
    std::vector<RealFont> fonts;
    for (const char* name : {"real/psf/Uni2-VGA8.psf.gz", "real/psf/LatArCyrHeb-08.psf.gz",
                             "real/pcrom/CP852.F08", "real/pcf/5x8-ISO8859-2.pcf.gz"}) {
        const FontLoad load = load_font_file(fixture_path(QString::fromUtf8(name)));
        if (!load.font)
            qFatal("cannot read %s", name);
        fonts.push_back({name, *load.font});
    }
    fonts.push_back({"real/psf/lat2-08.psf.gz", iso8859_2_psf("real/psf/lat2-08.psf.gz")});
    return fonts;
}

int differing_pixels(const Glyph& a, const Glyph& b, int from_row = 0) {
    int n = 0;
    for (int r = from_row; r < GLYPH_ROWS; ++r)
        n += std::popcount(unsigned(a[r] ^ b[r]));
    return n;
}

// Whether the designer's letter, below its mark, is the base letter with
// none or some of its rows dropped and its lowest row in place.
bool drawn_from_base(const Glyph& designed, const Glyph& base) {
    const std::optional<AccentShape> mark = accent_of(designed, base);
    if (!mark)
        return false;
    Glyph body = designed;
    for (int r = 0; r <= mark->bottom(); ++r)
        body[r] = static_cast<std::uint8_t>(body[r] & ~mark->pixels[r]);
    const Glyph plain = without_marks(base);
    int top = 0;
    while (top < GLYPH_ROWS && body[top] == 0)
        ++top;
    int bottom = GLYPH_ROWS - 1;
    while (bottom >= 0 && plain[bottom] == 0)
        --bottom;
    int low = bottom;
    while (low >= 0 && body[low] == 0)
        --low;
    if (low != bottom || top > bottom)
        return false;
    // Match the body's rows, from the bottom up, as a subsequence of the base's.
    int b = bottom;
    for (int r = bottom; r >= top; --r) {
        while (b >= 0 && plain[b] != body[r])
            --b;
        if (b < 0)
            return false;
        --b;
    }
    return true;
}

// One scored letter: its pixel distance, and in a capital the distance in
// the rows below the designer's mark.
struct Score {
    int pixels;
    std::optional<int> under_mark;
    bool from_base;
};

Score scored(const Glyph& composed, const Glyph& designed, const Glyph& base, int slot) {
    Score s{differing_pixels(composed, designed), std::nullopt, drawn_from_base(designed, base)};
    if (CAPITAL_ACCENTED_SLOTS.contains(slot))
        if (const std::optional<AccentShape> mark = accent_of(designed, base))
            s.under_mark = differing_pixels(composed, designed, mark->bottom() + 1);
    return s;
}

int median(std::vector<int> v) {
    if (v.empty())
        return -1;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

int worst(const std::vector<int>& v) {
    return v.empty() ? -1 : *std::max_element(v.begin(), v.end());
}

// The scores of the letters in `letter_slots`, each blanked together with the
// others of `letter_slots` and composed from what is left.
// With TVC_SHOW_ACCENTS set, a letter that differs is printed beside its
// designer's, to see where the composer goes astray.
void show_difference(int slot, const Glyph& composed, const Glyph& designed) {
    if (qEnvironmentVariableIsEmpty("TVC_SHOW_ACCENTS") || composed == designed)
        return;
    qInfo().noquote() << SLOT_NAMES[slot] << "composed / designed";
    for (int r = 0; r < GLYPH_ROWS; ++r) {
        QString line;
        for (const Glyph* g : {&composed, &designed}) {
            for (int c = 0; c < GLYPH_COLUMNS; ++c)
                line += glyph_pixel(*g, c, r) ? QLatin1Char('#') : QLatin1Char('.');
            line += QLatin1String("  ");
        }
        qInfo().noquote() << line;
    }
}

std::vector<std::pair<int, Score>> composed_scores(const FontData& font,
                                                   const std::vector<int>& letter_slots) {
    FontData blanked = font;
    for (int slot : letter_slots)
        set_glyph_at(blanked, slot, Glyph{});
    const ComposedFont composed = composed_blank_letters(blanked);
    std::vector<std::pair<int, Score>> scores;
    for (int slot : letter_slots) {
        const int base = accented_letter(slot)->base_slot;
        show_difference(slot, glyph_at(composed.font, slot), glyph_at(font, slot));
        scores.emplace_back(slot, scored(glyph_at(composed.font, slot), glyph_at(font, slot),
                                         glyph_at(font, base), slot));
    }
    return scores;
}

struct Figures {
    std::vector<int> all;
    std::vector<int> from_base;
    std::vector<int> under_mark;
    void add(const Score& s) {
        all.push_back(s.pixels);
        if (s.from_base) {
            from_base.push_back(s.pixels);
            if (s.under_mark)
                under_mark.push_back(*s.under_mark);
        }
    }
    // The sorted distances of the letters drawn from the base.
    QString distribution() const {
        std::vector<int> sorted = from_base;
        std::sort(sorted.begin(), sorted.end());
        QStringList out;
        for (int d : sorted)
            out << QString::number(d);
        return out.join(QLatin1Char(' '));
    }
    QString line(const char* what) const {
        return QStringLiteral("%1 | all %2: median %3, worst %4 | drawn from the base %5: "
                              "median %6, worst %7 | capitals under the mark: median %8")
            .arg(QString::fromUtf8(what).leftJustified(26))
            .arg(all.size())
            .arg(median(all))
            .arg(worst(all))
            .arg(from_base.size())
            .arg(median(from_base))
            .arg(worst(from_base))
            .arg(median(under_mark));
    }
};

const std::vector<int> kDoubleAcutes = {101, 104, 110, 113};

std::vector<int> all_accented() {
    std::vector<int> letter_slots;
    for (int s = ACCENTED_SLOTS.first; s <= ACCENTED_SLOTS.last; ++s)
        letter_slots.push_back(s);
    return letter_slots;
}

// Every real font with `letter_slots` blanked and composed at once: one line
// per font with each letter's distance (* where the designer did not draw
// it from the base letter), and the figures of all fonts together.
Figures blank_and_compose(const std::vector<int>& letter_slots) {
    Figures total;
    for (const RealFont& f : real_fonts()) {
        Figures one;
        QStringList letters;
        for (const auto& [slot, score] : composed_scores(f.font, letter_slots)) {
            one.add(score);
            total.add(score);
            letters << QStringLiteral("%1=%2%3")
                           .arg(SLOT_NAMES[slot])
                           .arg(score.pixels)
                           .arg(score.from_base ? QString() : QStringLiteral("*"));
        }
        qInfo().noquote() << one.line(f.name) << "|" << letters.join(QLatin1Char(' '));
    }
    return total;
}

} // namespace

class TestAccentDesigners : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void double_acutes_from_the_fonts_own_marks();
    void every_letter_from_built_in_marks();
    void each_letter_from_the_others();
};

// The Latin-1 case: ő ű Ő Ű missing, ó ö ú ü Ó Ö Ú Ü there to lend their marks.
void TestAccentDesigners::double_acutes_from_the_fonts_own_marks() {
    const Figures total = blank_and_compose(kDoubleAcutes);
    qInfo().noquote() << total.line("ő ű Ő Ű, the font's marks");
    qInfo().noquote() << "drawn from the base:" << total.distribution();
    QVERIFY(!total.from_base.empty());
    QVERIFY2(median(total.from_base) <= 2, qPrintable(total.line("ő ű Ő Ű")));
}

// A font without any accented letter: every mark built in.
void TestAccentDesigners::every_letter_from_built_in_marks() {
    const Figures total = blank_and_compose(all_accented());
    qInfo().noquote() << total.line("all 18, built-in marks");
    qInfo().noquote() << "drawn from the base:" << total.distribution();
    QVERIFY2(median(total.from_base) <= 4, qPrintable(total.line("built-in")));
    QVERIFY2(median(total.under_mark) <= 1, qPrintable(total.line("built-in")));
}

// One letter missing at a time, the other seventeen there.
void TestAccentDesigners::each_letter_from_the_others() {
    Figures total;
    for (const RealFont& f : real_fonts()) {
        Figures one;
        for (int slot : all_accented()) {
            const auto scores = composed_scores(f.font, {slot});
            one.add(scores.front().second);
            total.add(scores.front().second);
        }
        qInfo().noquote() << one.line(f.name);
    }
    qInfo().noquote() << total.line("each of 18, the others there");
    qInfo().noquote() << "drawn from the base:" << total.distribution();
    QVERIFY2(median(total.from_base) <= 2, qPrintable(total.line("one at a time")));
    QVERIFY2(median(total.under_mark) <= 1, qPrintable(total.line("one at a time")));
}

QTEST_GUILESS_MAIN(TestAccentDesigners)
#include "test_accent_designers.moc"
