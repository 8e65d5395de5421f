#pragma once
// The Hungarian words in which the file layer says why a file cannot be read
// or written. A reason never names the file: the editor names it by its base
// name and tvcfont by its path.

#include <QString>

namespace tvc::reasons {

inline QString no_file_given() {
    return QStringLiteral("nincs megadva fájl");
}
inline QString missing_file() {
    return QStringLiteral("a fájl nem létezik");
}
inline QString missing_folder() {
    return QStringLiteral("a mappa nem létezik");
}
inline QString a_folder() {
    return QStringLiteral("ez egy mappa, nem fájl");
}
inline QString link_loop() {
    return QStringLiteral("a szimbolikus hivatkozások körbe mutatnak");
}
inline QString read_only_file_system() {
    return QStringLiteral("a fájlrendszer csak olvasható");
}
inline QString not_readable() {
    return QStringLiteral("a fájl nem olvasható, nincs hozzá jogosultság");
}
inline QString write_protected() {
    return QStringLiteral("a fájl írásvédett");
}
inline QString in_use() {
    return QStringLiteral("a fájlt egy másik program használja");
}
inline QString folder_not_writable() {
    return QStringLiteral("a mappába nem lehet írni");
}
inline QString name_too_long() {
    return QStringLiteral("a fájl neve túl hosszú");
}
inline QString kept_changing() {
    return QStringLiteral("a fájl mentés közben újra és újra kicserélődött");
}
// "nem közönséges fájl, hanem FIFO"; the kind is left out where it is unknown.
inline QString special_file(const QString& kind = {}) {
    return kind.isEmpty() ? QStringLiteral("nem közönséges fájl")
                          : QStringLiteral("nem közönséges fájl, hanem %1").arg(kind);
}
inline QString with_detail(const QString& what, const QString& detail) {
    return QStringLiteral("%1 (%2)").arg(what, detail);
}
inline QString cannot_create(const QString& detail) {
    return with_detail(QStringLiteral("a fájl nem hozható létre"), detail);
}
inline QString write_failed(const QString& detail) {
    return with_detail(QStringLiteral("írási hiba"), detail);
}
inline QString cannot_save(const QString& detail) {
    return with_detail(QStringLiteral("a fájl nem menthető"), detail);
}
inline QString cannot_open(const QString& detail) {
    return with_detail(QStringLiteral("a fájl nem nyitható meg"), detail);
}

} // namespace tvc::reasons
