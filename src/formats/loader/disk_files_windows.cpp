// Opening inputs and replacing outputs with the Windows calls. The target is
// opened (never for reading or writing, and never a pipe by mistake, since
// only disk files pass) to learn what it is and where a link leads; the new
// content goes to a hidden temporary file in the target's folder and
// replaces the target with ReplaceFileW, or takes a free name with
// MoveFileExW, which fails rather than replace anything that appeared since.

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
    case ERROR_SHARING_VIOLATION:
        return reasons::not_readable();
    case ERROR_CANT_RESOLVE_FILENAME:
        return reasons::link_loop();
    case ERROR_FILENAME_EXCED_RANGE:
        return reasons::name_too_long();
    default:
        return reasons::cannot_open(system_text(error));
    }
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
    do {
        if (found.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT))
            continue;
        if (ticks(now_time) - ticks(found.ftLastWriteTime) > minute)
            DeleteFileW(native(folder + QLatin1Char('/') + QString::fromWCharArray(found.cFileName))
                            .c_str());
    } while (FindNextFileW(search, &found));
    FindClose(search);
}

// What the save writes: the final file that the path names (through any
// links), whether it exists, and its attributes.
struct Target {
    QString path;
    bool exists = false;
    DWORD attributes = FILE_ATTRIBUTE_NORMAL;
};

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
        target.attributes = info.dwFileAttributes;
        if (info.dwFileAttributes & FILE_ATTRIBUTE_READONLY)
            return reasons::write_protected();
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

std::optional<QString> write_temporary(const QString& folder, const QString& prefix,
                                       QByteArrayView data, QString* reason) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString path = folder + QLatin1Char('/') + temporary_name(prefix);
        Handle h(CreateFileW(native(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                             FILE_ATTRIBUTE_HIDDEN, nullptr));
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

} // namespace

InputFile open_input_file(const QString& path) {
    if (path.isEmpty())
        return {nullptr, reasons::no_file_given()};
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
    std::optional<QString> temporary;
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
        if (!temporary) {
            remove_stale_temporaries(folder, prefix);
            temporary = write_temporary(folder, prefix, data, &reason);
            if (!temporary)
                return reason;
        } else if (QFileInfo(*temporary).absolutePath() != folder) {
            DeleteFileW(native(*temporary).c_str());
            temporary.reset();
            continue;
        }
        const std::wstring from = native(*temporary);
        const std::wstring to = native(target.path);
        if (target.exists) {
            if (ReplaceFileW(to.c_str(), from.c_str(), nullptr, REPLACEFILE_IGNORE_MERGE_ERRORS,
                             nullptr, nullptr)) {
                // The replaced file's own attributes, not the temporary's.
                SetFileAttributesW(to.c_str(), target.attributes != 0 ? target.attributes
                                                                      : FILE_ATTRIBUTE_NORMAL);
                return std::nullopt;
            }
            const DWORD error = GetLastError();
            if (error == ERROR_FILE_NOT_FOUND)
                continue; // gone since: a new file now
            reason = error == ERROR_UNABLE_TO_REMOVE_REPLACED || error == ERROR_ACCESS_DENIED
                         ? reasons::write_protected()
                         : reasons::cannot_save(system_text(error));
        } else {
            if (MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_WRITE_THROUGH)) {
                SetFileAttributesW(to.c_str(), FILE_ATTRIBUTE_NORMAL);
                return std::nullopt;
            }
            const DWORD error = GetLastError();
            if (error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS)
                continue; // taken since: examined again
            reason = reasons::cannot_save(system_text(error));
        }
        DeleteFileW(from.c_str());
        return reason;
    }
    if (temporary)
        DeleteFileW(native(*temporary).c_str());
    return reasons::kept_changing();
}

} // namespace tvc
