#pragma once
// The persistent key-value settings store: int, float and string values kept apart per key (a
// read of another type than the one stored yields the fallback). Reads are served from memory;
// every write is durable when it returns.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace tb {

// A write the store could not make durable.
class StorageError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

using StoreValue = std::variant<int, float, std::string>;

class SettingsStore {
  public:
    virtual ~SettingsStore() = default;

    int GetInt(std::string_view key, int fallback = 0) const;
    float GetFloat(std::string_view key, float fallback = 0.f) const;
    std::string GetString(std::string_view key, std::string_view fallback = {}) const;
    bool HasKey(std::string_view key) const;

    void SetInt(std::string_view key, int v) { Write(key, StoreValue(v)); }
    void SetFloat(std::string_view key, float v) { Write(key, StoreValue(v)); }
    void SetString(std::string_view key, std::string_view v) { Write(key, StoreValue(std::string(v))); }
    void DeleteAll();

    // Every key with its value, sorted by key (for reports and tools).
    std::vector<std::pair<std::string, StoreValue>> Entries() const;

  protected:
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    using Map = std::unordered_map<std::string, StoreValue, Hash, std::equal_to<>>;

    // Backing: make the change durable or throw StorageError (memory is updated only after).
    virtual void Persist(std::string_view key, const StoreValue& v) = 0;
    virtual void PersistDeleteAll() = 0;

    Map values_;

  private:
    void Write(std::string_view key, StoreValue v);
};

// Keeps values in memory only (tests, and the fallback when no file can be used).
class MemorySettingsStore final : public SettingsStore {
  protected:
    void Persist(std::string_view, const StoreValue&) override {}
    void PersistDeleteAll() override {}
};

// SQLite file backing: one table (key, type, value); values are always bound as parameters.
class SqliteSettingsStore final : public SettingsStore {
  public:
    // Opens (or creates) the file. A file that cannot be opened or fails its integrity check is
    // moved aside as "<name>.corrupt-<timestamp>" and a new, empty store is started.
    explicit SqliteSettingsStore(std::filesystem::path file);
    ~SqliteSettingsStore() override;

    const std::filesystem::path& file() const { return file_; }
    // The name the broken file was moved to, if one was.
    const std::filesystem::path& movedAside() const { return movedAside_; }
    bool isOpen() const { return db_ != nullptr; }

  protected:
    void Persist(std::string_view key, const StoreValue& v) override;
    void PersistDeleteAll() override;

  private:
    bool Open();
    bool LoadAll();
    void Close();
    void MoveAside();

    std::filesystem::path file_;
    std::filesystem::path movedAside_;
    ::sqlite3* db_ = nullptr;
    ::sqlite3_stmt* upsert_ = nullptr;
};

// The game's store, reachable from everywhere (set by the application at start).
class Prefs {
  public:
    static void Use(SettingsStore* s) { store_ = s; }
    static SettingsStore* store() { return store_; }

    static int GetInt(std::string_view key, int fallback = 0);
    static float GetFloat(std::string_view key, float fallback = 0.f);
    static std::string GetString(std::string_view key, std::string_view fallback = {});
    static bool HasKey(std::string_view key);
    static void SetInt(std::string_view key, int v);
    static void SetFloat(std::string_view key, float v);
    static void SetString(std::string_view key, std::string_view v);
    static void DeleteAll();

  private:
    static SettingsStore& Get();
    static inline SettingsStore* store_ = nullptr;
};

// Where an application keeps its data by default: SDL's pref path for the organisation and the
// application, else $XDG_DATA_HOME/<application>, else ~/.local/share/<application>.
std::filesystem::path DefaultDataDirectory(const std::string& organisation, const std::string& application);

}  // namespace tb
