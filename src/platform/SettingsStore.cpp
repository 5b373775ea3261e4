#include "platform/SettingsStore.h"

#include <SDL.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>

#include "platform/Log.h"

namespace tb {

// ---------------------------------------------------------------- common

int SettingsStore::GetInt(std::string_view key, int fallback) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    const int* v = std::get_if<int>(&it->second);
    return v ? *v : fallback;
}

float SettingsStore::GetFloat(std::string_view key, float fallback) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    const float* v = std::get_if<float>(&it->second);
    return v ? *v : fallback;
}

std::string SettingsStore::GetString(std::string_view key, std::string_view fallback) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return std::string(fallback);
    const std::string* v = std::get_if<std::string>(&it->second);
    return v ? *v : std::string(fallback);
}

bool SettingsStore::HasKey(std::string_view key) const {
    return values_.find(key) != values_.end();
}

void SettingsStore::Write(std::string_view key, StoreValue v) {
    Persist(key, v);
    const auto it = values_.find(key);
    if (it == values_.end())
        values_.emplace(std::string(key), std::move(v));
    else
        it->second = std::move(v);
}

void SettingsStore::DeleteAll() {
    PersistDeleteAll();
    values_.clear();
}

std::vector<std::pair<std::string, StoreValue>> SettingsStore::Entries() const {
    std::vector<std::pair<std::string, StoreValue>> out(values_.begin(), values_.end());
    std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    return out;
}

// ---------------------------------------------------------------- SQLite

namespace {
enum StoredType { kInt = 0, kFloat = 1, kString = 2 };

std::string Timestamp() {
    const std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
    return buf;
}
}  // namespace

SqliteSettingsStore::SqliteSettingsStore(std::filesystem::path file) : file_(std::move(file)) {
    std::error_code ec;
    if (file_.has_parent_path()) std::filesystem::create_directories(file_.parent_path(), ec);
    if (Open() && LoadAll()) return;
    log::Error("---------- settings store '{}' cannot be used; it is moved aside and a new one started",
               file_.string());
    Close();
    values_.clear();
    MoveAside();
    if (!Open() || !LoadAll()) {
        log::Error("---------- settings store '{}' cannot be created; settings last until the game closes",
                   file_.string());
        Close();
    }
}

SqliteSettingsStore::~SqliteSettingsStore() {
    Close();
}

bool SqliteSettingsStore::Open() {
    if (sqlite3_open_v2(file_.c_str(), &db_,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                        nullptr) != SQLITE_OK) {
        log::Error("settings store open failed: {}", db_ ? sqlite3_errmsg(db_) : "out of memory");
        return false;
    }
    sqlite3_busy_timeout(db_, 2000);
    // WAL with full sync: each committed write is on disk when the call returns.
    const char* setup =
        "PRAGMA journal_mode=WAL;"
        "PRAGMA synchronous=FULL;"
        "CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value);";
    char* err = nullptr;
    if (sqlite3_exec(db_, setup, nullptr, nullptr, &err) != SQLITE_OK) {
        log::Error("settings store set-up failed: {}", err ? err : "?");
        sqlite3_free(err);
        return false;
    }
    const char* check = "PRAGMA quick_check;";
    sqlite3_stmt* st = nullptr;
    bool ok = sqlite3_prepare_v2(db_, check, -1, &st, nullptr) == SQLITE_OK &&
              sqlite3_step(st) == SQLITE_ROW &&
              std::string_view(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))) == "ok";
    sqlite3_finalize(st);
    if (!ok) {
        log::Error("settings store failed its integrity check");
        return false;
    }
    const char* upsert =
        "INSERT INTO settings(key, type, value) VALUES(?1, ?2, ?3) "
        "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value;";
    if (sqlite3_prepare_v2(db_, upsert, -1, &upsert_, nullptr) != SQLITE_OK) {
        log::Error("settings store statement failed: {}", sqlite3_errmsg(db_));
        return false;
    }
    return true;
}

bool SqliteSettingsStore::LoadAll() {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db_, "SELECT key, type, value FROM settings;", -1, &st, nullptr) != SQLITE_OK) {
        log::Error("settings store read failed: {}", sqlite3_errmsg(db_));
        return false;
    }
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        const auto* k = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        if (!k) continue;
        switch (sqlite3_column_int(st, 1)) {
            case kInt:
                values_[k] = static_cast<int>(sqlite3_column_int64(st, 2));
                break;
            case kFloat:
                values_[k] = static_cast<float>(sqlite3_column_double(st, 2));
                break;
            case kString: {
                const auto* s = reinterpret_cast<const char*>(sqlite3_column_text(st, 2));
                values_[k] = std::string(s ? s : "", static_cast<size_t>(sqlite3_column_bytes(st, 2)));
                break;
            }
            default:
                log::Error("settings store: key '{}' has an unknown type; it is ignored", k);
        }
    }
    sqlite3_finalize(st);
    if (rc != SQLITE_DONE) {
        log::Error("settings store read failed: {}", sqlite3_errmsg(db_));
        return false;
    }
    return true;
}

void SqliteSettingsStore::Close() {
    if (upsert_) sqlite3_finalize(upsert_);
    upsert_ = nullptr;
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
}

void SqliteSettingsStore::MoveAside() {
    std::error_code ec;
    if (!std::filesystem::exists(file_, ec)) return;
    std::filesystem::path target = file_;
    target += ".corrupt-" + Timestamp();
    for (int n = 1; std::filesystem::exists(target, ec); ++n) {
        target = file_;
        target += ".corrupt-" + Timestamp() + "-" + std::to_string(n);
    }
    std::filesystem::rename(file_, target, ec);
    if (ec) {
        log::Error("settings store could not be moved aside to '{}': {}", target.string(), ec.message());
        return;
    }
    movedAside_ = target;
    // The write-ahead log and its index belong to the broken file.
    for (const char* suffix : {"-wal", "-shm"}) {
        std::filesystem::path side = file_;
        side += suffix;
        if (std::filesystem::exists(side, ec)) {
            std::filesystem::path sideTarget = target;
            sideTarget += suffix;
            std::filesystem::rename(side, sideTarget, ec);
        }
    }
    log::Error("---------- settings store moved aside to '{}'", target.string());
}

void SqliteSettingsStore::Persist(std::string_view key, const StoreValue& v) {
    if (!db_) return;  // no file could be made: settings live in memory only (logged at open)
    sqlite3_reset(upsert_);
    sqlite3_clear_bindings(upsert_);
    sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    if (const int* i = std::get_if<int>(&v)) {
        sqlite3_bind_int(upsert_, 2, kInt);
        sqlite3_bind_int64(upsert_, 3, *i);
    } else if (const float* f = std::get_if<float>(&v)) {
        sqlite3_bind_int(upsert_, 2, kFloat);
        sqlite3_bind_double(upsert_, 3, *f);
    } else {
        const auto& s = std::get<std::string>(v);
        sqlite3_bind_int(upsert_, 2, kString);
        sqlite3_bind_text(upsert_, 3, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
    }
    if (sqlite3_step(upsert_) != SQLITE_DONE) {
        const std::string msg = sqlite3_errmsg(db_);
        sqlite3_reset(upsert_);
        log::Error("---------- settings store write of '{}' failed: {}", key, msg);
        throw StorageError("settings store write failed: " + msg);
    }
    sqlite3_reset(upsert_);
}

void SqliteSettingsStore::PersistDeleteAll() {
    if (!db_) return;
    char* err = nullptr;
    if (sqlite3_exec(db_, "DELETE FROM settings;", nullptr, nullptr, &err) != SQLITE_OK) {
        const std::string msg = err ? err : "?";
        sqlite3_free(err);
        log::Error("---------- settings store erase failed: {}", msg);
        throw StorageError("settings store erase failed: " + msg);
    }
}

// ---------------------------------------------------------------- facade

SettingsStore& Prefs::Get() {
    if (!store_) {
        // Nothing configured (a unit test, a tool): keep settings in memory.
        static MemorySettingsStore fallback;
        store_ = &fallback;
    }
    return *store_;
}

int Prefs::GetInt(std::string_view key, int fallback) {
    return Get().GetInt(key, fallback);
}
float Prefs::GetFloat(std::string_view key, float fallback) {
    return Get().GetFloat(key, fallback);
}
std::string Prefs::GetString(std::string_view key, std::string_view fallback) {
    return Get().GetString(key, fallback);
}
bool Prefs::HasKey(std::string_view key) {
    return Get().HasKey(key);
}
void Prefs::SetInt(std::string_view key, int v) {
    Get().SetInt(key, v);
}
void Prefs::SetFloat(std::string_view key, float v) {
    Get().SetFloat(key, v);
}
void Prefs::SetString(std::string_view key, std::string_view v) {
    Get().SetString(key, v);
}
void Prefs::DeleteAll() {
    Get().DeleteAll();
}

std::filesystem::path DefaultDataDirectory(const std::string& organisation, const std::string& application) {
    if (char* p = SDL_GetPrefPath(organisation.c_str(), application.c_str())) {
        std::filesystem::path out(p);
        SDL_free(p);
        return out;
    }
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::filesystem::path(xdg) / application;
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / application;
    return std::filesystem::current_path() / (application + "-data");
}

}  // namespace tb
