#pragma once
// Which code page a load placed the font's codes by, and how that page was
// chosen, so that the status line and tvcfont info can say it.

#include <QString>
#include <QStringList>

namespace tvc {

enum class CodePageOrigin {
    None,     // the codes were not read by a code page (Unicode, or the TVC's own order)
    Named,    // the file names its code page (BDF charset, yaff encoding, FON charset)
    Detected, // told from the glyphs' shapes
    Default,  // nothing said otherwise: the page a PC ROM font has always been read by
    Given,    // the user named it (tvcfont --codepage)
};

struct CodePageChoice {
    QString name; // as --codepage takes it: "cp852", "iso8859-2"; empty for None
    CodePageOrigin origin = CodePageOrigin::None;
    QStringList reasons; // for Detected: what the shapes showed, in Hungarian
};

// How the page was chosen, in Hungarian, for info and the status line:
// "a fájl megnevezi", "a jelek alakjából", "alapértelmezés", "megadva".
QString code_page_origin_text(CodePageOrigin origin);

} // namespace tvc
