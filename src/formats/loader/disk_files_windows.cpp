// Opening inputs and replacing outputs with the Windows calls. The target is
// opened (never for reading or writing, and never a pipe by mistake, since
// only disk files pass) to learn what it is and where a link leads; a name
// that Windows takes for a device in every folder is refused before it is
// opened at all. The new content goes to a hidden temporary file in the
// target's folder and takes the target's name in one rename (MoveFileExW),
// which fails rather than replace anything when the name was free and has
// been taken since.

#include "formats/loader/disk_files.h"
#include "formats/loader/windows_error_text.h"
#include "formats/loader/windows_paths.h"

#include "formats/loader/file_reasons.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>
#include <variant>

#include <fcntl.h>
#include <io.h>
#include <windows.h>

namespace tvc {
namespace {

QString system_text(DWORD error) {
    return windows_error_text(error);
}

std::wstring native(const QString& path) {
    return windows_long_form(QDir::toNativeSeparators(path)).toStdWString();
}

// A handle closed when it goes out of scope.
class Handle {
public:
    explicit Handle(HANDLE h = INVALID_HANDLE_VALUE) : h_(h) {}
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    ~Handle() {
        if (valid())
            CloseHandle(h_);
    }
    bool valid() const { return h_ != INVALID_HANDLE_VALUE && h_ != nullptr; }
    HANDLE get() const { return h_; }
    HANDLE release() { return std::exchange(h_, INVALID_HANDLE_VALUE); }

private:
    HANDLE h_;
};

constexpr DWORD SHARE_ALL = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// The one open that examines a path: it follows links and opens folders, so
// that each can be told for what it is.
HANDLE open_existing(const std::wstring& path, DWORD access) {
    return CreateFileW(path.c_str(), access, SHARE_ALL, nullptr, OPEN_EXISTING,
                       FILE_FLAG_BACKUP_SEMANTICS, nullptr);
}

QString open_reason(DWORD error) {
    switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
        return reasons::missing_file();
    case ERROR_ACCESS_DENIED:
        return reasons::not_readable();
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
        return reasons::in_use();
    case ERROR_CANT_RESOLVE_FILENAME:
        return reasons::link_loop();
    case ERROR_FILENAME_EXCED_RANGE:
        return reasons::name_too_long();
    default:
        return reasons::cannot_open(system_text(error));
    }
}

// NTFS, FAT and exFAT take names of up to 255 UTF-16 units. A longer one is
// told so here: the system's own answer differs by file system (an invalid
// name, or under Wine a file not found).
constexpr qsizetype LONGEST_NAME = 255;

bool name_too_long(const QString& path) {
    const qsizetype separator =
        std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    return path.size() - separator - 1 > LONGEST_NAME;
}

QString device_reason() {
    return reasons::special_file(QStringLiteral("eszköz"));
}

// Why an opened handle is not a regular disk file; nothing when it is.
std::optional<QString> not_regular(HANDLE h) {
    if (GetFileType(h) != FILE_TYPE_DISK)
        return reasons::special_file();
    BY_HANDLE_FILE_INFORMATION info{};
    if (GetFileInformationByHandle(h, &info) && (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
        return reasons::a_folder();
    return std::nullopt;
}

quint32 name_tag(const QString& name) {
    quint32 hash = 2166136261U;
    for (const char c : name.toUtf8())
        hash = (hash ^ static_cast<unsigned char>(c)) * 16777619U;
    return hash;
}

QString temporary_prefix(const QString& name) {
    return QString::fromLatin1(TEMPORARY_FILE_PREFIX) +
           QString::number(name_tag(name), 16).rightJustified(8, QLatin1Char('0')) +
           QLatin1Char('-');
}

QString temporary_name(const QString& prefix) {
    static constexpr char LETTERS[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    QString name = prefix;
    for (int i = 0; i < 6; ++i)
        name += QLatin1Char(LETTERS[QRandomGenerator::system()->bounded(int{sizeof LETTERS - 1})]);
    return name + QStringLiteral(".tmp");
}

// Removes our temporary files of the same output older than a minute.
void remove_stale_temporaries(const QString& folder, const QString& prefix) {
    WIN32_FIND_DATAW found{};
    const std::wstring pattern =
        native(folder + QLatin1Char('/') + prefix + QStringLiteral("*.tmp"));
    HANDLE search = FindFirstFileW(pattern.c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return;
    FILETIME now_time{};
    GetSystemTimeAsFileTime(&now_time);
    const auto ticks = [](const FILETIME& t) {
        return (static_cast<quint64>(t.dwHighDateTime) << 32) | t.dwLowDateTime;
    };
    const quint64 minute = quint64{60} * 10'000'000;
    const quint64 now = ticks(now_time);
    do {
        if (found.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT))
            continue;
        // One dated ahead of our clock (a share whose clock is fast) is not
        // old, however far ahead.
        const quint64 written = ticks(found.ftLastWriteTime);
        if (written < now && now - written > minute)
            DeleteFileW(native(folder + QLatin1Char('/') + QString::fromWCharArray(found.cFileName))
                            .c_str());
    } while (FindNextFileW(search, &found));
    FindClose(search);
}

// What the save writes: the final file that the path names (through any
// links), whether it exists, and what of it the new file keeps.
struct Target {
    QString path;
    bool exists = false;
    DWORD attributes = FILE_ATTRIBUTE_NORMAL;
    FILETIME created{};
};

// The attributes a user gives a file and the new content keeps.
constexpr DWORD KEPT_ATTRIBUTES = FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_HIDDEN |
                                  FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;

std::variant<Target, QString> examine(const QString& path) {
    Target target{QFileInfo(path).absoluteFilePath()};
    Handle h(open_existing(native(target.path), 0));
    if (!h.valid()) {
        const DWORD error = GetLastError();
        if (error == ERROR_FILE_NOT_FOUND)
            return target;
        if (error == ERROR_PATH_NOT_FOUND)
            return reasons::missing_folder();
        if (error == ERROR_FILENAME_EXCED_RANGE)
            return reasons::name_too_long();
        if (error == ERROR_CANT_RESOLVE_FILENAME)
            return reasons::link_loop();
        return reasons::cannot_save(system_text(error));
    }
    if (const auto reason = not_regular(h.get()))
        return *reason;
    BY_HANDLE_FILE_INFORMATION info{};
    if (GetFileInformationByHandle(h.get(), &info)) {
        if (info.dwFileAttributes & FILE_ATTRIBUTE_READONLY)
            return reasons::write_protected();
        target.attributes = info.dwFileAttributes & KEPT_ATTRIBUTES;
        if (target.attributes == 0)
            target.attributes = FILE_ATTRIBUTE_NORMAL;
        target.created = info.ftCreationTime;
    }
    target.exists = true;
    // A link is written through to the file it leads to.
    wchar_t final_path[32768];
    const DWORD n = GetFinalPathNameByHandleW(h.get(), final_path, 32768, FILE_NAME_NORMALIZED);
    if (n > 0 && n < 32768) {
        QString resolved = QString::fromWCharArray(final_path, static_cast<qsizetype>(n));
        if (resolved.startsWith(QLatin1String("\\\\?\\UNC\\")))
            resolved = QStringLiteral("\\\\") + resolved.mid(8);
        else if (resolved.startsWith(QLatin1String("\\\\?\\")))
            resolved = resolved.mid(4);
        target.path = QDir::fromNativeSeparators(resolved);
    }
    return target;
}

bool write_all(HANDLE h, QByteArrayView data, QString* reason) {
    qsizetype done = 0;
    while (done < data.size()) {
        DWORD written = 0;
        const DWORD piece = static_cast<DWORD>(std::min<qsizetype>(data.size() - done, 1 << 30));
        if (!WriteFile(h, data.data() + done, piece, &written, nullptr) || written == 0) {
            *reason = reasons::write_failed(system_text(GetLastError()));
            return false;
        }
        done += written;
    }
    if (!FlushFileBuffers(h)) {
        *reason = reasons::write_failed(system_text(GetLastError()));
        return false;
    }
    return true;
}

// The new content under a hidden temporary name beside the output, on the
// disk. Once written it takes the target's attributes and creation time, so
// that the rename alone makes it the output: a save killed after the rename
// leaves neither a hidden output nor one born now.
std::optional<QString> write_temporary(const QString& folder, const QString& prefix,
                                       const Target& target, QByteArrayView data, QString* reason) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString path = folder + QLatin1Char('/') + temporary_name(prefix);
        Handle h(CreateFileW(native(path).c_str(), GENERIC_WRITE | FILE_WRITE_ATTRIBUTES, 0,
                             nullptr, CREATE_NEW, FILE_ATTRIBUTE_HIDDEN, nullptr));
        if (!h.valid()) {
            const DWORD error = GetLastError();
            if (error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS)
                continue;
            if (error == ERROR_PATH_NOT_FOUND)
                *reason = reasons::missing_folder();
            else if (error == ERROR_ACCESS_DENIED)
                *reason = reasons::folder_not_writable();
            else if (error == ERROR_WRITE_PROTECT)
                *reason = reasons::read_only_file_system();
            else
                *reason = reasons::cannot_create(system_text(error));
            return std::nullopt;
        }
        const bool ok = write_all(h.get(), data, reason);
        if (ok) {
            FILE_BASIC_INFO basic{};
            basic.FileAttributes = target.attributes;
            if (target.exists) {
                basic.CreationTime.LowPart = target.created.dwLowDateTime;
                basic.CreationTime.HighPart = static_cast<LONG>(target.created.dwHighDateTime);
            }
            SetFileInformationByHandle(h.get(), FileBasicInfo, &basic, sizeof basic);
        }
        CloseHandle(h.release());
        if (!ok) {
            DeleteFileW(native(path).c_str());
            return std::nullopt;
        }
        return path;
    }
    *reason = reasons::cannot_create(system_text(ERROR_FILE_EXISTS));
    return std::nullopt;
}

enum class Renamed { Done, Again, Failed };

// Whether the file at the name may be moved aside for ours: a regular file,
// not read-only, that every program holding it open lets be deleted. Asked
// before ReplaceFileW, which under Wine leaves an empty rf*.tmp of its own
// beside the output when the file cannot be moved.
enum class Standing { Movable, InUse, Changed };

Standing standing_of(const std::wstring& path) {
    Handle h(open_existing(path, DELETE));
    if (!h.valid())
        return GetLastError() == ERROR_SHARING_VIOLATION ? Standing::InUse : Standing::Changed;
    BY_HANDLE_FILE_INFORMATION info{};
    if (not_regular(h.get()) || !GetFileInformationByHandle(h.get(), &info) ||
        (info.dwFileAttributes & FILE_ATTRIBUTE_READONLY))
        return Standing::Changed;
    return Standing::Movable;
}

// Puts the temporary file at the target's name. MoveFileExW is one rename on
// NTFS and under Wine: the name holds the old file or the new one at every
// moment. ReplaceFileW moves the old file aside and then the new one in (its
// ERROR_UNABLE_TO_MOVE_REPLACEMENT means the old file is gone and the new one
// not in place; Wine's deletes the old file between the two), so it is asked
// only where the rename is refused because another program holds the old file
// open while letting it be deleted, which NTFS allows only to a file moved
// aside first.
Renamed move_onto(const std::wstring& from, const std::wstring& to, const Target& target,
                  QString* reason) {
    if (!target.exists) {
        if (MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_WRITE_THROUGH))
            return Renamed::Done;
        const DWORD error = GetLastError();
        if (error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS)
            return Renamed::Again; // taken since: examined again
        *reason = reasons::cannot_save(system_text(error));
        return Renamed::Failed;
    }
    if (MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return Renamed::Done;
    DWORD error = GetLastError();
    if (error == ERROR_ACCESS_DENIED) {
        // Refused also when a folder or a read-only file has taken the name
        // since: examined again, and refused for what it is.
        switch (standing_of(to)) {
        case Standing::Changed:
            return Renamed::Again;
        case Standing::InUse:
            *reason = reasons::in_use();
            return Renamed::Failed;
        case Standing::Movable:
            break;
        }
        if (ReplaceFileW(to.c_str(), from.c_str(), nullptr, REPLACEFILE_IGNORE_MERGE_ERRORS,
                         nullptr, nullptr))
            return Renamed::Done;
        error = GetLastError();
        // The old file is gone and ours is still under its own name: it
        // goes onto the name, which is free now.
        if (error == ERROR_UNABLE_TO_MOVE_REPLACEMENT || error == ERROR_FILE_NOT_FOUND)
            return Renamed::Again;
    }
    switch (error) {
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_UNABLE_TO_REMOVE_REPLACED:
        *reason = reasons::in_use();
        break;
    case ERROR_ACCESS_DENIED:
        *reason = reasons::write_protected();
        break;
    default:
        *reason = reasons::cannot_save(system_text(error));
    }
    return Renamed::Failed;
}

} // namespace

InputFile open_input_file(const QString& path) {
    if (path.isEmpty())
        return {nullptr, reasons::no_file_given()};
    // Opening a serial or a printer port has effects of its own (a board
    // resets when its port opens), so a device is refused by its name first.
    if (is_windows_device_path(path))
        return {nullptr, device_reason()};
    if (name_too_long(path))
        return {nullptr, reasons::name_too_long()};
    Handle h(open_existing(native(path), GENERIC_READ));
    if (!h.valid())
        return {nullptr, open_reason(GetLastError())};
    if (const auto reason = not_regular(h.get()))
        return {nullptr, *reason};
    const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(h.get()), _O_RDONLY | _O_BINARY);
    if (fd < 0)
        return {nullptr, reasons::cannot_open(system_text(GetLastError()))};
    h.release();
    auto file = std::make_unique<QFile>();
    if (!file->open(fd, QIODevice::ReadOnly | QIODevice::Unbuffered,
                    QFileDevice::AutoCloseHandle)) {
        _close(fd);
        return {nullptr, reasons::cannot_open(file->errorString())};
    }
    return {std::move(file), {}};
}

std::optional<QString> replace_file(const QString& path, QByteArrayView data) {
    if (path.isEmpty())
        return reasons::no_file_given();
    if (path.endsWith(QLatin1Char('/')) || path.endsWith(QLatin1Char('\\')))
        return reasons::a_folder();
    if (is_windows_device_path(path))
        return device_reason();
    if (name_too_long(path))
        return reasons::name_too_long();
    std::optional<QString> temporary;
    std::optional<Target> written_for;
    QString reason;
    for (int attempt = 0; attempt < 8; ++attempt) {
        auto examined = examine(path);
        if (auto* refused = std::get_if<QString>(&examined)) {
            if (temporary)
                DeleteFileW(native(*temporary).c_str());
            return *refused;
        }
        const Target& target = std::get<Target>(examined);
        const QFileInfo info(target.path);
        const QString folder = info.absolutePath();
        const QString prefix = temporary_prefix(info.fileName());
        // The temporary file carries what it keeps of the target it was
        // written for, so a target changed since gets one of its own.
        if (temporary && (QFileInfo(*temporary).absolutePath() != folder ||
                          target.exists != written_for->exists ||
                          target.attributes != written_for->attributes)) {
            DeleteFileW(native(*temporary).c_str());
            temporary.reset();
        }
        if (!temporary) {
            remove_stale_temporaries(folder, prefix);
            temporary = write_temporary(folder, prefix, target, data, &reason);
            if (!temporary)
                return reason;
            written_for = target;
        }
        const std::wstring from = native(*temporary);
        switch (move_onto(from, native(target.path), target, &reason)) {
        case Renamed::Done:
            return std::nullopt;
        case Renamed::Again:
            continue;
        case Renamed::Failed:
            DeleteFileW(from.c_str());
            return reason;
        }
    }
    if (temporary)
        DeleteFileW(native(*temporary).c_str());
    return reasons::kept_changing();
}

} // namespace tvc
