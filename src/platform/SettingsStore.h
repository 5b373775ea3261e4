#pragma once
// The persistent key-value settings store: int, float and string values kept apart per key (a
// read of another type than the one stored yields the fallback). Reads are served from memory;
// a write is durable when it returns, unless the store says otherwise through health().
//
// Changes that must hold together (coins paid and the bike they bought, a level's pay and the
// next level's unlock) go through one Transaction:
//
//     StoreTransaction purchase;                  // on the game's store (Prefs)
//     if (StoreManager::CHECK_AND_DEDUCTCOINS(price)) {
//         Prefs::SetString(key, "Unlock");
//         purchase.Commit();                       // both reach the file, or neither does
//     }                                            // leaving without Commit rolls back
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace tb {

// A write the store could not make durable (memory is left as it was).
class StorageError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

using StoreValue = std::variant<int, float, std::string>;

// How the store stands with its file.
enum class StoreHealth {
    Ok,        // every write is durable when it returns
    DiskFull,  // the disk has no room: changes are kept in memory and saved at the next write that fits
    ReadOnly,  // the file or its folder cannot be written: it was read, and changes last until the game ends
    Busy,      // another program held the file: what could be read is used; the file is never written
    Deferred,  // a write failed for a reason of the moment (another program held the file past the
               // wait, an I/O error): changes are kept in memory and saved at the next write that goes
               // through
    Unavailable,  // no file could be read or made: settings last until the game ends
};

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

    virtual StoreHealth health() const { return StoreHealth::Ok; }

    // Writes made while a Transaction is open are held back (reads through the store see them)
    // and reach the file in one commit. Memory changes only when Commit succeeds; a transaction
    // that ends without Commit (an early return, an exception) changes nothing. A transaction
    // opened inside another joins it: its writes are committed with the outer one, and leaving it
    // without Commit takes back only its own writes. A transaction must not outlive its store.
    class Transaction {
      public:
        Transaction();  // on the game's store (Prefs)
        explicit Transaction(SettingsStore& store);
        ~Transaction();
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;

        // Makes the writes durable together and then visible in memory. Throws StorageError, with
        // nothing changed, when the file refuses them; on a full disk, or when the file is held or
        // unreachable for a moment, they are kept in memory and saved together with the next write
        // instead (see StoreHealth::DiskFull and Deferred). Commit of a joined transaction hands its
        // writes to the outer one.
        void Commit();

      private:
        struct Staged;
        SettingsStore* store_;
        std::unique_ptr<Staged> saved_;  // the outer transaction's writes, when this one joined it
        bool open_ = true;
    };

  protected:
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    using Map = std::unordered_map<std::string, StoreValue, Hash, std::equal_to<>>;

    // The changes of one commit: everything erased first (when `clearAll`), then the values set.
    struct Batch {
        bool clearAll = false;
        std::map<std::string, StoreValue, std::less<>> values;
    };

    // Backing: make the batch durable or throw StorageError. Memory is updated only after it
    // returns, so a backing that keeps a batch to save later returns normally.
    virtual void Persist(const Batch& batch) = 0;

    Map values_;

  private:
    void Write(std::string_view key, StoreValue v);
    const StoreValue* Find(std::string_view key) const;
    void Apply(Batch batch);

    // The open transaction's writes (depth 0: none open).
    int depth_ = 0;
    Batch staged_;
};

using StoreTransaction = SettingsStore::Transaction;

// Keeps values in memory only (tests, and the fallback when no file can be used).
class MemorySettingsStore final : public SettingsStore {
  protected:
    void Persist(const Batch&) override {}
};

// SQLite file backing: one table (key, type, value); values are always bound as parameters.
class SqliteSettingsStore final : public SettingsStore {
  public:
    struct Options {
        int busyTimeoutMs = 2000;  // how long one attempt waits for another program's lock
        int openAttempts = 3;      // attempts to open a busy file before reading what can be read
        std::string vfs;           // the SQLite file layer to use; empty: the system's own
    };

    // Opens (or creates) the file. Only a file that SQLite reports as not a database or that
    // fails its integrity check is moved aside, as "<name>.corrupt-<timestamp>", and a new, empty
    // store started. A busy, full or read-only file is kept and read as far as it can be (see
    // health()).
    explicit SqliteSettingsStore(std::filesystem::path file);
    SqliteSettingsStore(std::filesystem::path file, Options options);
    ~SqliteSettingsStore() override;
    SqliteSettingsStore(const SqliteSettingsStore&) = delete;
    SqliteSettingsStore& operator=(const SqliteSettingsStore&) = delete;

    const std::filesystem::path& file() const { return file_; }
    // The name the broken file was moved to, if one was.
    const std::filesystem::path& movedAside() const { return movedAside_; }
    // True while writes reach the file.
    bool isOpen() const { return db_ != nullptr; }
    StoreHealth health() const override { return health_; }
    // Changes kept in memory for the next write (on a full disk, or after a write failed for a
    // reason of the moment).
    size_t pendingChanges() const { return pending_.values.size() + (pending_.clearAll ? 1 : 0); }

    // Reads every row of the settings table of `db`. A row whose value does not fit its type (a
    // text or 2^31 where an int is kept, a number beyond a float) is left out with a log line, so
    // reads of it give the fallback. Returns the SQLite result code (SQLITE_OK when all was read).
    static int ReadRows(::sqlite3* db, std::vector<std::pair<std::string, StoreValue>>& out);

  protected:
    void Persist(const Batch& batch) override;

  private:
    enum class Opened { Ok, Corrupt, Busy, ReadOnly, Failed };
    // Opens the file for writing and checks it; `load` reads its values into memory.
    Opened OpenReadWrite(bool load, int* code, int* sysErrno);
    // Reads the file without writing anything, into memory; `allowUnlocked` lets it read without
    // locks where none can be taken.
    bool ReadCopy(bool allowUnlocked);
    bool Reconnect();
    void Close();
    bool MoveAside();
    int Store(const Batch& batch);

    std::filesystem::path file_;
    Options options_;
    std::filesystem::path movedAside_;
    StoreHealth health_ = StoreHealth::Ok;
    bool retryOpen_ = false;  // no connection yet, but the file is ours to write once there is room
    ::sqlite3* db_ = nullptr;
    ::sqlite3_stmt* upsert_ = nullptr;
    Batch pending_;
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
    static StoreHealth Health() { return Get().health(); }

    static SettingsStore& Get();

  private:
    static inline SettingsStore* store_ = nullptr;
};

// Where an application keeps its data by default: SDL's pref path for the organisation and the
// application, else $XDG_DATA_HOME/<application>, else ~/.local/share/<application>.
std::filesystem::path DefaultDataDirectory(const std::string& organisation, const std::string& application);

}  // namespace tb
