// FileWriter on Windows: wide paths throughout, CreateFileW, FlushFileBuffers and MoveFileExW.
#include "FileSystem.h"

#include <windows.h>

#include <atomic>
#include <random>

namespace nuvask::files::os {

namespace {

std::string Utf8(const wchar_t *text, int size)
{
    const int n = WideCharToMultiByte(CP_UTF8, 0, text, size, nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(n > 0 ? n : 0), '\0');
    if (n > 0)
        WideCharToMultiByte(CP_UTF8, 0, text, size, out.data(), n, nullptr, nullptr);
    return out;
}

// The system's words for error, without the full stop and line break it ends with: callers
// put the text into sentences of their own.
std::string Cause(DWORD error)
{
    wchar_t *buffer = nullptr;
    const DWORD n = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                                   nullptr, error, 0, reinterpret_cast<wchar_t *>(&buffer), 0, nullptr);
    std::string text = n > 0 ? Utf8(buffer, static_cast<int>(n)) : "Error " + std::to_string(error);
    if (buffer)
        LocalFree(buffer);
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ' || text.back() == '.'))
        text.pop_back();
    return text;
}

Result Failed(DWORD error)
{
    return Result::failure(Cause(error));
}

const char *const kDirectory = "Is a directory";

bool Missing(DWORD error)
{
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
}

// What kind of thing an existing name is: a disk file, a pipe or a device (CON, NUL and
// the like pass for files by their attributes).
DWORD TypeOf(const std::filesystem::path &path)
{
    const HANDLE h = CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                 OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return FILE_TYPE_UNKNOWN;
    const DWORD type = GetFileType(h);
    CloseHandle(h);
    return type;
}

std::string TypeRefusal(DWORD type)
{
    if (type == FILE_TYPE_PIPE)
        return "Is a named pipe, not a regular file";
    if (type == FILE_TYPE_CHAR)
        return "Is a device, not a regular file";
    return {};
}

// The temporary file under way, for the console handler, which runs on a thread of its own.
wchar_t g_temporary[32768 + 16];
std::atomic<bool> g_haveTemporary{false};

BOOL WINAPI OnConsoleEvent(DWORD)
{
    if (g_haveTemporary.exchange(false))
        DeleteFileW(g_temporary);
    return FALSE; // then end as the event would have ended the process
}

class HandleOutput final : public Output
{
public:
    explicit HandleOutput(HANDLE h) : m_h(h) {}
    bool write(const void *data, std::size_t size) override
    {
        auto *bytes = static_cast<const char *>(data);
        while (size > 0) {
            const DWORD piece = size > (1u << 30) ? (1u << 30) : static_cast<DWORD>(size);
            DWORD written = 0;
            if (!WriteFile(m_h, bytes, piece, &written, nullptr) || written == 0) {
                m_error = GetLastError();
                if (m_error == 0)
                    m_error = ERROR_WRITE_FAULT;
                return false;
            }
            bytes += written;
            size -= written;
        }
        return true;
    }
    DWORD error() const { return m_error; }

private:
    HANDLE m_h;
    DWORD m_error = 0;
};

class HandleInput final : public Input
{
public:
    HandleInput(HANDLE h, std::uint64_t size) : m_h(h), m_size(size) {}
    ~HandleInput() override { CloseHandle(m_h); }
    std::size_t read(void *buffer, std::size_t size) override
    {
        const DWORD piece = size > (1u << 30) ? (1u << 30) : static_cast<DWORD>(size);
        DWORD n = 0;
        if (ReadFile(m_h, buffer, piece, &n, nullptr))
            return n;
        // A pipe whose writer is gone has simply ended.
        if (GetLastError() != ERROR_BROKEN_PIPE)
            m_failure = Cause(GetLastError());
        return 0;
    }
    const std::string &failure() const override { return m_failure; }
    std::uint64_t size() const override { return m_size; }

private:
    HANDLE m_h;
    std::uint64_t m_size;
    std::string m_failure;
};

constexpr int kRandomLetters = 6;
// The longest name of one folder entry, in UTF-16 units, on the file systems Windows writes.
constexpr std::size_t kNameMax = 255;

// The temporary's path without its random end.
std::wstring TemporaryStem(const std::filesystem::path &target)
{
    return FittedStem(target, 1 + kRandomLetters).native();
}

class Temporary
{
public:
    explicit Temporary(const std::filesystem::path &target) : m_target(target) {}
    ~Temporary() { discard(); }
    Temporary(const Temporary &) = delete;
    Temporary &operator=(const Temporary &) = delete;

    Result create()
    {
        static constexpr wchar_t kLetters[] = L"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
        std::random_device random;
        std::uniform_int_distribution<std::size_t> pick(0, sizeof kLetters / sizeof kLetters[0] - 2);
        const std::wstring stem = TemporaryStem(m_target);
        for (int attempt = 0; attempt < 100; ++attempt) {
            std::wstring name = stem + L".";
            for (int i = 0; i < kRandomLetters; ++i)
                name += kLetters[pick(random)];
            m_h = CreateFileW(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
            if (m_h != INVALID_HANDLE_VALUE) {
                m_name = name;
                if (m_name.size() < sizeof g_temporary / sizeof g_temporary[0]) {
                    m_name.copy(g_temporary, m_name.size());
                    g_temporary[m_name.size()] = L'\0';
                    g_haveTemporary = true;
                }
                return Result::success();
            }
            if (GetLastError() != ERROR_FILE_EXISTS && GetLastError() != ERROR_ALREADY_EXISTS)
                return Failed(GetLastError());
        }
        return Failed(ERROR_FILE_EXISTS);
    }

    HANDLE handle() const { return m_h; }

    // Flushed to the disk, closed, given the old file's marks and moved over the target.
    Result commit(DWORD keptAttributes)
    {
        if (!FlushFileBuffers(m_h))
            return Failed(GetLastError());
        const HANDLE h = m_h;
        m_h = INVALID_HANDLE_VALUE;
        if (!CloseHandle(h))
            return Failed(GetLastError());
        if (keptAttributes != 0 && !SetFileAttributesW(m_name.c_str(), keptAttributes))
            return Failed(GetLastError());
        // Fails, keeping the old file, while another program holds it open without sharing.
        if (!MoveFileExW(m_name.c_str(), m_target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
            return Failed(GetLastError());
        g_haveTemporary = false;
        m_name.clear();
        return Result::success();
    }

private:
    void discard()
    {
        if (m_h != INVALID_HANDLE_VALUE)
            CloseHandle(m_h);
        m_h = INVALID_HANDLE_VALUE;
        if (m_name.empty())
            return;
        g_haveTemporary = false;
        SetFileAttributesW(m_name.c_str(), FILE_ATTRIBUTE_NORMAL);
        DeleteFileW(m_name.c_str());
        m_name.clear();
    }

    std::filesystem::path m_target;
    std::wstring m_name;
    HANDLE m_h = INVALID_HANDLE_VALUE;
};

} // namespace

Result Refusal(const std::filesystem::path &target)
{
    const DWORD attributes = GetFileAttributesW(target.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        const DWORD error = GetLastError();
        return Missing(error) ? Result::success() : Failed(error);
    }
    if (attributes & FILE_ATTRIBUTE_DIRECTORY)
        return Result::failure(kDirectory);
    if (std::string why = TypeRefusal(TypeOf(target)); !why.empty())
        return Result::failure(why);
    if (attributes & FILE_ATTRIBUTE_READONLY)
        return Result::failure("The file is read-only");
    // A file that another program holds open without sharing its writes is refused here,
    // before anything is written.
    const HANDLE h = CreateFileW(target.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                 nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return Failed(GetLastError());
    CloseHandle(h);
    return Result::success();
}

Result Replace(const std::filesystem::path &target, const std::function<bool(Output &)> &write, const std::filesystem::path *permissionsOf)
{
    // The marks of the old file that its replacement keeps, as permissions elsewhere.
    const DWORD old = GetFileAttributesW((permissionsOf ? *permissionsOf : target).c_str());
    const DWORD kept = old == INVALID_FILE_ATTRIBUTES
                           ? 0
                           : old & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED);
    Temporary temporary(target);
    if (Result made = temporary.create(); !made)
        return made;
    HandleOutput out(temporary.handle());
    if (!write(out))
        return out.error() != 0 ? Failed(out.error()) : Result::failure("Not every byte could be written");
    return temporary.commit(kept);
}

std::filesystem::path FittedStem(const std::filesystem::path &target, std::size_t endLength)
{
    std::wstring name = target.filename().native();
    const std::size_t room = kNameMax - endLength;
    if (name.size() > room) {
        std::size_t cut = room;
        // Never inside a surrogate pair.
        if (cut > 0 && name[cut] >= 0xDC00 && name[cut] <= 0xDFFF)
            --cut;
        name.resize(cut);
    }
    // In place of the old name: the folder keeps its own separators.
    std::filesystem::path fitted = target;
    fitted.replace_filename(name);
    return fitted;
}

bool IsRegularFile(const std::filesystem::path &path)
{
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY) && TypeOf(path) == FILE_TYPE_DISK;
}

bool SameFile(const std::filesystem::path &a, const std::filesystem::path &b)
{
    // The volume and the file's index name one file whatever the names and links leading to it.
    const auto identify = [](const std::filesystem::path &path, BY_HANDLE_FILE_INFORMATION &info) {
        const HANDLE h = CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                     OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
        if (h == INVALID_HANDLE_VALUE)
            return false;
        const bool known = GetFileInformationByHandle(h, &info) != 0;
        CloseHandle(h);
        return known;
    };
    BY_HANDLE_FILE_INFORMATION first{}, second{};
    return identify(a, first) && identify(b, second) && first.dwVolumeSerialNumber == second.dwVolumeSerialNumber
           && first.nFileIndexHigh == second.nFileIndexHigh && first.nFileIndexLow == second.nFileIndexLow;
}

Expected<std::unique_ptr<Input>> OpenInput(const std::filesystem::path &path)
{
    const DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY))
        return Result::failure(kDirectory);
    // Other writers excluded while the file is read, as the editor's Open does. Opening a pipe
    // does not wait for its other end: it fails when the pipe is busy.
    const HANDLE h = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                 FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return Failed(GetLastError());
    // Only disk files are read: a pipe may never end, nor may a device such as NUL or CON.
    const DWORD type = GetFileType(h);
    if (type != FILE_TYPE_DISK) {
        CloseHandle(h);
        const std::string why = TypeRefusal(type);
        return Result::failure(why.empty() ? "Is not a regular file" : why);
    }
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(h, &size)) {
        const DWORD error = GetLastError();
        CloseHandle(h);
        return Failed(error);
    }
    return std::unique_ptr<Input>(std::make_unique<HandleInput>(h, static_cast<std::uint64_t>(size.QuadPart)));
}

void GuardTemporaryFiles()
{
    // Windows has no file-size signal; Ctrl+C, Ctrl+Break and closing the console come here.
    SetConsoleCtrlHandler(OnConsoleEvent, TRUE);
}

} // namespace nuvask::files::os
