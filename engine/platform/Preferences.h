#pragma once
// The preference store: a few small values by key, kept across launches. Values are 32-bit
// integers or UTF-8 strings; a key holds one or the other, and reading it as the other type
// gives the caller's default. The app goes through the Preferences facade; the desktop build
// installs a FilePreferenceStore, tests keep the default MemoryPreferenceStore or install their
// own in the slot.
//
// Sections: the interface, the in-memory store, the file store, the facade.

#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <variant>

#include "engine/base/ServiceSlot.h"

namespace engine {

using PreferenceValue = std::variant<int, std::string>;
using PreferenceValues = std::map<std::string, PreferenceValue>;

// ---- Interface -------------------------------------------------------------------------------

// Every operation is thread-safe. Setters and deletes take effect for readers at once.
class IPreferenceStore {
public:
    virtual ~IPreferenceStore() = default;
    virtual bool HasKey(const std::string& key) const = 0;
    // The integer under `key`; `defaultValue` when the key is absent or holds a string.
    virtual int GetInt(const std::string& key, int defaultValue = 0) const = 0;
    virtual void SetInt(const std::string& key, int value) = 0;
    // The string under `key`; `defaultValue` when the key is absent or holds an integer.
    virtual std::string GetString(const std::string& key, const std::string& defaultValue = {}) const = 0;
    virtual void SetString(const std::string& key, const std::string& value) = 0;
    // Removing an absent key does nothing.
    virtual void DeleteKey(const std::string& key) = 0;
    virtual void DeleteAll() = 0;
};

// ---- In-memory store -------------------------------------------------------------------------

// The default store, and the one tests install: values live as long as the object.
class MemoryPreferenceStore final : public IPreferenceStore {
public:
    MemoryPreferenceStore() = default;
    explicit MemoryPreferenceStore(PreferenceValues values) : _values(std::move(values)) {}

    bool HasKey(const std::string& key) const override;
    int GetInt(const std::string& key, int defaultValue = 0) const override;
    void SetInt(const std::string& key, int value) override;
    std::string GetString(const std::string& key, const std::string& defaultValue = {}) const override;
    void SetString(const std::string& key, const std::string& value) override;
    void DeleteKey(const std::string& key) override;
    void DeleteAll() override;

    PreferenceValues Values() const;  // a copy, for tests that check the whole content

private:
    mutable std::mutex _mutex;
    PreferenceValues _values;
};

// ---- File store ------------------------------------------------------------------------------

// The desktop store: one JSON object in one file, read once at construction. Every set or
// delete that changes something has reached the disk when it returns: the whole object is
// written to a temporary file in the same folder, synced, renamed over the old file, and the
// folder is synced, so a crash at any moment leaves either the old or the new content.
//
// A missing file starts empty. A file that is not a JSON object, and a FIFO, device, socket or
// folder where the file belongs (never waited on), start empty and are kept aside as
// "<file>.corrupt" (replacing an older one); entries of other types (fractions, booleans,
// integers beyond 32 bits) are dropped with a warning. A failed save is logged as an error;
// the value stays in memory and the next change (or a repeat of the same set) writes again.
// Strings are stored as UTF-8; invalid sequences are written as U+FFFD.
//
// One store object per file: two stores on the same file do not see each other's changes.
class FilePreferenceStore final : public IPreferenceStore {
public:
    explicit FilePreferenceStore(std::filesystem::path file);
    // "<config folder>/preferences.json" (Paths::ConfigFolder).
    static std::filesystem::path DefaultFile();

    const std::filesystem::path& File() const { return _file; }

    bool HasKey(const std::string& key) const override;
    int GetInt(const std::string& key, int defaultValue = 0) const override;
    void SetInt(const std::string& key, int value) override;
    std::string GetString(const std::string& key, const std::string& defaultValue = {}) const override;
    void SetString(const std::string& key, const std::string& value) override;
    void DeleteKey(const std::string& key) override;
    void DeleteAll() override;

private:
    void Load();
    // Runs `change` on the values under the lock and saves when it reports a change (or when
    // the previous save failed).
    template <class Change>
    void Apply(Change change);
    // Writes every value durably; returns an error text, empty on success. Caller holds _mutex.
    std::string SaveLocked();

    std::filesystem::path _file;
    mutable std::mutex _mutex;
    PreferenceValues _values;
    bool _unsaved = false;  // the last save failed: the file is behind _values
};

// ---- Facade ----------------------------------------------------------------------------------

// The process-wide store. Thread-safe: Store() returns a pointer that keeps the store alive
// even if another one is installed meanwhile.
class Preferences {
public:
    // Where the store is installed (tests install theirs with ScopedService).
    static ServiceSlot<IPreferenceStore>& Slot();
    // The installed store; a MemoryPreferenceStore until one is installed.
    static std::shared_ptr<IPreferenceStore> Store();
    // Installs `store` (null: a fresh, empty MemoryPreferenceStore at the next use) and returns
    // the previous one (null when none had been installed or used yet).
    static std::shared_ptr<IPreferenceStore> SetStore(std::shared_ptr<IPreferenceStore> store);

    static bool HasKey(const std::string& key);
    static int GetInt(const std::string& key, int defaultValue = 0);
    static void SetInt(const std::string& key, int value);
    static std::string GetString(const std::string& key, const std::string& defaultValue = {});
    static void SetString(const std::string& key, const std::string& value);
    static void DeleteKey(const std::string& key);
};

}  // namespace engine
