/*
 * Holds integer and string values by key in a mutex-guarded map, either purely in memory or
 * mirrored to a JSON file, and forwards process-wide calls to whichever store is installed. Both
 * stores read and compare values through the same helpers, so a type mismatch or a repeated set
 * behaves alike in each. The file store loads once while it is constructed; after that its setters
 * and deletes go through Apply, which changes the map, then has SaveLocked rewrite the whole file
 * through ReplaceFileDurably. Failures travel back up as text, where empty means success, and end
 * as a log line plus the _unsaved flag that makes the next call try again.
 */
#include "engine/platform/Preferences.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstring>
#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>
#include <system_error>
#include <vector>

#include "engine/base/DataFile.h"
#include "engine/base/Log.h"
#include "engine/platform/Paths.h"

namespace engine {
namespace fs = std::filesystem;
namespace {

// ---- Values ----------------------------------------------------------------------------------

int IntOr(const PreferenceValues& values, const std::string& key, int fallback) {
    auto it = values.find(key);
    if (it == values.end()) return fallback;
    // get_if gives null when the key holds a string, so a type mismatch ends in the fallback
    // instead of an exception.
    const int* value = std::get_if<int>(&it->second);
    return value ? *value : fallback;
}

std::string StringOr(const PreferenceValues& values, const std::string& key, const std::string& fallback) {
    auto it = values.find(key);
    if (it == values.end()) return fallback;
    const std::string* value = std::get_if<std::string>(&it->second);
    return value ? *value : fallback;
}

// Returns whether the values changed.
bool Assign(PreferenceValues& values, const std::string& key, PreferenceValue value) {
    // The value is passed as an lvalue, so the map gets a copy and `value` is still intact for the
    // comparison and the move below.
    auto [it, inserted] = values.try_emplace(key, value);
    if (inserted) return true;
    // Variants are equal only when type and content both match: replacing the integer 1 with the
    // string "1" counts as a change.
    if (it->second == value) return false;
    it->second = std::move(value);
    return true;
}

// ---- Files -----------------------------------------------------------------------------------

std::string ErrnoText(int error) { return std::system_category().message(error); }

// ReadWholeFile's answer for a FIFO, device, socket or folder where the file belongs.
constexpr int NotARegularFile = -1;

// Reads the whole file. Returns 0, NotARegularFile, or the errno of the failure (ENOENT when it
// does not exist).
int ReadWholeFile(const fs::path& file, std::string& content) {
    const OpenedFile opened = OpenDataFile(file, O_RDONLY);
    // Checked ahead of the errno; the marker is -1 and errno values are positive, so the two
    // cannot be confused in the result.
    if (opened.Special) return NotARegularFile;
    if (!opened) return opened.Error;
    const int fd = opened.Descriptor;
    content.clear();
    char buffer[16384];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n == 0) break;
        if (n < 0) {
            // A signal interrupted the read before it delivered anything; trying again loses no
            // data.
            if (errno == EINTR) continue;
            // Saved first, because close may overwrite errno. `content` may hold a partial file at
            // this point, so callers must not use it after a nonzero result.
            int error = errno;
            ::close(fd);
            return error;
        }
        content.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    return 0;
}

// Loops because write may accept fewer bytes than asked: if 4096 of 10000 are taken, the next
// round starts at byte 4096 with 5904 left. On failure errno is left for the caller to report.
bool WriteAll(int fd, const std::string& content) {
    const char* data = content.data();
    size_t left = content.size();
    while (left > 0) {
        ssize_t n = ::write(fd, data, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

// Shared by the code that creates temporary files and the code that clears them away, so both must
// keep using it. For "preferences.json" the prefix is "preferences.json.tmp-".
std::string TempPrefix(const fs::path& file) { return file.filename().string() + ".tmp-"; }

// Replaces `file` with `content` so that the new content is on the disk when this returns and
// a crash at any point leaves either the old or the new file. Returns an error text, empty on
// success.
std::string ReplaceFileDurably(const fs::path& file, const std::string& content) {
    fs::path folder = file.parent_path();
    // A bare file name has no parent path; "." lets the folder be created, opened and synced like
    // any other.
    if (folder.empty()) folder = ".";
    std::error_code folderError;
    fs::create_directories(folder, folderError);
    if (folderError) return fmt::format("cannot create {}: {}", folder.string(), folderError.message());

    // The temporary file sits beside the target because rename can replace a file atomically only
    // within one filesystem.
    std::string tempName = (folder / (TempPrefix(file) + "XXXXXX")).string();
    // mkostemp writes the chosen name over the six X characters, so it needs a writable buffer
    // that ends in NUL.
    std::vector<char> tempPath(tempName.begin(), tempName.end());
    tempPath.push_back('\0');
    int fd = ::mkostemp(tempPath.data(), O_CLOEXEC);
    if (fd < 0) return fmt::format("cannot create a temporary file in {}: {}", folder.string(), ErrnoText(errno));

    auto fail = [&](const char* step) {
        // The text is built before the cleanup, since close and unlink may change the errno it
        // reports.
        std::string text = fmt::format("{} {}: {}", step, tempPath.data(), ErrnoText(errno));
        if (fd >= 0) ::close(fd);
        ::unlink(tempPath.data());
        return text;
    };
    if (!WriteAll(fd, content)) return fail("cannot write");
    // The content must reach the disk before the rename; otherwise a crash could leave the new
    // name pointing at missing or partial data.
    if (::fsync(fd) != 0) return fail("cannot sync");
    int closed = ::close(fd);
    // Cleared even when close failed, so that `fail` does not close the same descriptor a second
    // time.
    fd = -1;
    if (closed != 0) return fail("cannot close");
    if (::rename(tempPath.data(), file.c_str()) != 0) return fail("cannot rename");

    // The rename is durable only once the folder entry is.
    int folderFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // From here on the new file is already in place. An error means its durability is unconfirmed,
    // so the caller treats the save as failed and writes again later.
    if (folderFd < 0) return fmt::format("cannot open {} to sync it: {}", folder.string(), ErrnoText(errno));
    int synced = ::fsync(folderFd);
    int error = errno;
    ::close(folderFd);
    if (synced != 0) return fmt::format("cannot sync {}: {}", folder.string(), ErrnoText(error));
    return {};
}

// Temporary files left by a process that died between creating and renaming one.
void RemoveStaleTempFiles(const fs::path& file) {
    fs::path folder = file.parent_path().empty() ? fs::path(".") : file.parent_path();
    std::string prefix = TempPrefix(file);
    std::error_code error;
    // A folder that does not exist yet sets `error`, and the loop body never runs.
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        if (it->path().filename().string().starts_with(prefix)) {
            // A separate error code, so that one file that cannot be removed does not end the
            // scan.
            std::error_code ignored;
            fs::remove(it->path(), ignored);
        }
    }
}

// Accepts integers that fit a 32-bit int: 2147483647 passes, while 2147483648 and 1.0 give
// nullopt. Unsigned is tested first because is_number_integer is also true for unsigned values,
// and a huge one such as 18446744073709551615 would turn into -1 when read as int64.
std::optional<int> AsInt(const nlohmann::json& value) {
    if (value.is_number_unsigned()) {
        auto number = value.get<std::uint64_t>();
        if (number <= static_cast<std::uint64_t>(INT_MAX)) return static_cast<int>(number);
    } else if (value.is_number_integer()) {
        auto number = value.get<std::int64_t>();
        if (number >= INT_MIN && number <= INT_MAX) return static_cast<int>(number);
    }
    return std::nullopt;
}

// Moves a file that cannot be read as preferences to "<file>.corrupt" (replacing an older one),
// so that the next save starts a fresh file and the old one stays for whoever wants it.
void KeepAside(const fs::path& file, std::string_view problem) {
    fs::path aside = file;
    aside += ".corrupt";
    const std::error_code error = MoveAside(file, aside);
    Log::Warning(fmt::format("Preferences {} {}; starting empty{}", file.string(), problem,
                             error ? fmt::format(" (cannot keep it aside: {})", error.message())
                                   : fmt::format(", the file is kept as {}", aside.string())));
}

void LogIfFailed(const fs::path& file, const std::string& failure) {
    if (!failure.empty()) Log::Error(fmt::format("Preferences were not saved to {}: {}", file.string(), failure));
}

}  // namespace

// ---- MemoryPreferenceStore ---------------------------------------------------------------------

bool MemoryPreferenceStore::HasKey(const std::string& key) const {
    std::lock_guard lock(_mutex);
    return _values.contains(key);
}

int MemoryPreferenceStore::GetInt(const std::string& key, int defaultValue) const {
    std::lock_guard lock(_mutex);
    return IntOr(_values, key, defaultValue);
}

void MemoryPreferenceStore::SetInt(const std::string& key, int value) {
    std::lock_guard lock(_mutex);
    // The result is ignored: with no file behind this store, it makes no difference whether the
    // value changed.
    Assign(_values, key, value);
}

std::string MemoryPreferenceStore::GetString(const std::string& key, const std::string& defaultValue) const {
    std::lock_guard lock(_mutex);
    return StringOr(_values, key, defaultValue);
}

void MemoryPreferenceStore::SetString(const std::string& key, const std::string& value) {
    std::lock_guard lock(_mutex);
    Assign(_values, key, value);
}

void MemoryPreferenceStore::DeleteKey(const std::string& key) {
    std::lock_guard lock(_mutex);
    _values.erase(key);
}

void MemoryPreferenceStore::DeleteAll() {
    std::lock_guard lock(_mutex);
    _values.clear();
}

PreferenceValues MemoryPreferenceStore::Values() const {
    std::lock_guard lock(_mutex);
    return _values;
}

// ---- FilePreferenceStore -----------------------------------------------------------------------

FilePreferenceStore::FilePreferenceStore(fs::path file) : _file(std::move(file)) {
    // Matches by name alone, so it has to run before this object writes a temporary file of its
    // own. Neither call takes the lock, as no other thread can hold the object during
    // construction.
    RemoveStaleTempFiles(_file);
    Load();
}

fs::path FilePreferenceStore::DefaultFile() { return Paths::ConfigFolder() / "preferences.json"; }

// Fills _values and leaves it empty on each early return. Nothing is written back here, so entries
// dropped below stay in the file until the next save rewrites it from _values.
void FilePreferenceStore::Load() {
    std::string text;
    if (int error = ReadWholeFile(_file, text); error == NotARegularFile) {
        KeepAside(_file, "are not a regular file");
        return;
    } else if (error != 0) {
        // A missing file, or a missing folder on the way to it, is a first start.
        if (error != ENOENT && error != ENOTDIR)
            Log::Error(fmt::format("Cannot read preferences {}: {}; starting empty", _file.string(), ErrnoText(error)));
        return;
    }

    // With exceptions off, a syntax error yields a discarded value. An empty file takes this path
    // too and is set aside.
    nlohmann::json document = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (document.is_discarded() || !document.is_object()) {
        KeepAside(_file, "are not a JSON object");
        return;
    }

    for (const auto& [key, value] : document.items()) {
        if (value.is_string()) {
            _values.emplace(key, value.get<std::string>());
        } else if (auto number = AsInt(value)) {
            _values.emplace(key, *number);
        } else {
            Log::Warning(fmt::format("Preference \"{}\" in {} is neither a string nor a 32-bit integer; dropped", key,
                                     _file.string()));
        }
    }
}

std::string FilePreferenceStore::SaveLocked() {
    nlohmann::json document = nlohmann::json::object();
    for (const auto& entry : _values)
        std::visit([&](const auto& value) { document[entry.first] = value; }, entry.second);
    std::string failure;
    try {
        // The replace handler turns invalid UTF-8 into U+FFFD, where the default one would throw
        // and block the save of all values. Memory keeps the original bytes until the next launch
        // reads the file.
        std::string text = document.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
        failure = ReplaceFileDurably(_file, text);
    } catch (const std::exception& exception) {
        // An exception becomes a failure text, so it sets _unsaved and gets logged like a disk
        // error.
        failure = Log::Describe(exception);
    }
    _unsaved = !failure.empty();
    return failure;
}

// Common path of the setters and deletes. `change` runs while the non-recursive _mutex is held, so
// it must not call back into the store; readers also wait until the disk write has finished.
template <class Change>
void FilePreferenceStore::Apply(Change change) {
    std::string failure;
    {
        std::lock_guard lock(_mutex);
        // `change` comes first in the condition so that it runs in every case. After a failed save
        // of volume = 5, setting 5 again reports no change, but _unsaved is still true and the
        // file is written.
        if (!change(_values) && !_unsaved) return;
        failure = SaveLocked();
    }
    // Logged outside the lock so that a log sink may read preferences.
    LogIfFailed(_file, failure);
}

bool FilePreferenceStore::HasKey(const std::string& key) const {
    std::lock_guard lock(_mutex);
    return _values.contains(key);
}

int FilePreferenceStore::GetInt(const std::string& key, int defaultValue) const {
    std::lock_guard lock(_mutex);
    return IntOr(_values, key, defaultValue);
}

void FilePreferenceStore::SetInt(const std::string& key, int value) {
    Apply([&](PreferenceValues& values) { return Assign(values, key, value); });
}

std::string FilePreferenceStore::GetString(const std::string& key, const std::string& defaultValue) const {
    std::lock_guard lock(_mutex);
    return StringOr(_values, key, defaultValue);
}

void FilePreferenceStore::SetString(const std::string& key, const std::string& value) {
    Apply([&](PreferenceValues& values) { return Assign(values, key, value); });
}

void FilePreferenceStore::DeleteKey(const std::string& key) {
    Apply([&](PreferenceValues& values) { return values.erase(key) > 0; });
}

void FilePreferenceStore::DeleteAll() {
    Apply([](PreferenceValues& values) {
        // Noted before clear() empties the map. Deleting from an empty store thus skips the write;
        // otherwise the file stays and holds an empty object.
        bool changed = !values.empty();
        values.clear();
        return changed;
    });
}

// ---- Preferences -------------------------------------------------------------------------------

namespace {}  // namespace

ServiceSlot<IPreferenceStore>& Preferences::Slot() {
    // A function-local static is built at the first call, thread-safely, so static initializers in
    // other files can use the slot whatever order they run in.
    static ServiceSlot<IPreferenceStore> slot(
        []() -> std::shared_ptr<IPreferenceStore> { return std::make_shared<MemoryPreferenceStore>(); });
    return slot;
}

std::shared_ptr<IPreferenceStore> Preferences::Store() { return Slot().Get(); }

std::shared_ptr<IPreferenceStore> Preferences::SetStore(std::shared_ptr<IPreferenceStore> store) {
    return Slot().Set(std::move(store));
}

// Each forwarding call fetches the store anew, and the temporary pointer keeps it alive until the
// call ends. Two calls in a row may reach different stores if one is installed in between.
bool Preferences::HasKey(const std::string& key) { return Store()->HasKey(key); }
int Preferences::GetInt(const std::string& key, int defaultValue) { return Store()->GetInt(key, defaultValue); }
void Preferences::SetInt(const std::string& key, int value) { Store()->SetInt(key, value); }
std::string Preferences::GetString(const std::string& key, const std::string& defaultValue) {
    return Store()->GetString(key, defaultValue);
}
void Preferences::SetString(const std::string& key, const std::string& value) { Store()->SetString(key, value); }
void Preferences::DeleteKey(const std::string& key) { Store()->DeleteKey(key); }

}  // namespace engine
