/*
 * Keeps typed settings (int, float, string) in a map in memory and mirrors each change to an
 * SQLite file, with the Prefs functions as a global way in. Reads are answered from memory: first
 * from the staged writes of an open transaction, then from the committed values. A write goes
 * through Persist before Apply, so a change that Persist refuses with an exception does not reach
 * the map. The SQLite store loads the file when it is constructed; if the file is broken, busy,
 * read-only or on a full disk, it carries on from memory and records the state in health_. Changes
 * that fail for a passing reason collect in pending_ and go out with the next write or in the
 * destructor.
 */
#include "platform/SettingsStore.h"

#include <SDL.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "platform/Log.h"

namespace tb {

namespace fs = std::filesystem;

// ---------------------------------------------------------------- common

const StoreValue* SettingsStore::Find(std::string_view key) const {
    // Inside a transaction the staged writes hide the committed ones. After DeleteAll and a write
    // of "a", "a" is found here, while a committed "b" counts as missing although values_ still
    // holds it.
    if (depth_ > 0) {
        const auto staged = staged_.values.find(key);
        if (staged != staged_.values.end()) return &staged->second;
        if (staged_.clearAll) return nullptr;
    }
    const auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

// There is no conversion between types: a key that holds a float gives the fallback here, just as
// a missing key does.
int SettingsStore::GetInt(std::string_view key, int fallback) const {
    const StoreValue* v = Find(key);
    const int* i = v ? std::get_if<int>(v) : nullptr;
    return i ? *i : fallback;
}

float SettingsStore::GetFloat(std::string_view key, float fallback) const {
    const StoreValue* v = Find(key);
    const float* f = v ? std::get_if<float>(v) : nullptr;
    return f ? *f : fallback;
}

std::string SettingsStore::GetString(std::string_view key, std::string_view fallback) const {
    const StoreValue* v = Find(key);
    const std::string* s = v ? std::get_if<std::string>(v) : nullptr;
    return s ? *s : std::string(fallback);
}

// True whatever type the key holds, so GetInt can still return its fallback for a key that exists.
bool SettingsStore::HasKey(std::string_view key) const {
    return Find(key) != nullptr;
}

void SettingsStore::Write(std::string_view key, StoreValue v) {
    if (depth_ > 0) {
        staged_.values.insert_or_assign(std::string(key), std::move(v));
        return;
    }
    // Persist may throw, so it runs first; memory then still shows the old value. When it only
    // keeps the change for later it returns normally, and the new value is visible at once.
    Batch b;
    b.values.emplace(std::string(key), std::move(v));
    Persist(b);
    Apply(std::move(b));
}

void SettingsStore::DeleteAll() {
    if (depth_ > 0) {
        // Writes staged before the clear are dropped, and those staged after it survive. That is
        // why a batch with clearAll means "clear first, then set these values".
        staged_.values.clear();
        staged_.clearAll = true;
        return;
    }
    Batch b;
    b.clearAll = true;
    Persist(b);
    values_.clear();
}

void SettingsStore::Apply(Batch batch) {
    // The clear has to come first, since the values in the batch were written after it.
    if (batch.clearAll) values_.clear();
    for (auto& [k, v] : batch.values) values_.insert_or_assign(k, std::move(v));
}

std::vector<std::pair<std::string, StoreValue>> SettingsStore::Entries() const {
    std::vector<std::pair<std::string, StoreValue>> out;
    // Committed entries are left out altogether when the open transaction has cleared the store.
    if (depth_ == 0 || !staged_.clearAll) out.assign(values_.begin(), values_.end());
    if (depth_ > 0) {
        // A key that is both committed and staged must appear once, with its staged value, so the
        // committed copy goes before the staged ones are appended.
        std::erase_if(out, [this](const auto& e) { return staged_.values.count(e.first) > 0; });
        out.insert(out.end(), staged_.values.begin(), staged_.values.end());
    }
    std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    return out;
}

// ---------------------------------------------------------------- transactions

struct SettingsStore::Transaction::Staged {
    // The staged writes as they stood when a nested transaction began, put back if that one is not
    // committed.
    Batch batch;
};

SettingsStore::Transaction::Transaction() : Transaction(Prefs::Get()) {}

SettingsStore::Transaction::Transaction(SettingsStore& store) : store_(&store) {
    // Only a nested transaction needs a copy; the outermost one starts from an empty batch. The
    // copy is made before the depth goes up, so a failed allocation leaves the store as it was.
    if (store.depth_ > 0) saved_ = std::make_unique<Staged>(Staged{store.staged_});
    ++store.depth_;
}

// Leaving the scope without Commit rolls back. A nested transaction restores the batch it found,
// the outermost one empties it. Transactions on one store share staged_ and depth_, so they must
// end in reverse order of their start.
SettingsStore::Transaction::~Transaction() {
    if (!open_) return;
    --store_->depth_;
    store_->staged_ = saved_ ? std::move(saved_->batch) : Batch{};
}

void SettingsStore::Transaction::Commit() {
    if (!open_) throw std::logic_error("settings store: a transaction was committed twice");
    // Marked closed before anything can throw, so the destructor does not lower the depth a second
    // time.
    open_ = false;
    --store_->depth_;
    if (saved_) return;  // the writes stay with the outer transaction
    // The batch is taken out of staged_ before Persist. If that throws, the transaction is over,
    // its writes are dropped and the next one starts empty.
    Batch b = std::move(store_->staged_);
    store_->staged_ = Batch{};
    if (!b.clearAll && b.values.empty()) return;
    store_->Persist(b);
    store_->Apply(std::move(b));
}

// ---------------------------------------------------------------- SQLite

namespace {
// These numbers are stored in the "type" column, so changing one would make existing files read
// wrongly.
enum StoredType { kInt = 0, kFloat = 1, kString = 2 };

// Extended SQLite codes carry the primary code in their low byte: SQLITE_IOERR_WRITE is 778, and
// 778 & 0xff is 10, SQLITE_IOERR.
int Primary(int code) {
    return code & 0xff;
}

// Local time as year, month, day, a dash, then hour, minute and second: 15 characters, with none
// that a file name could not hold.
std::string Timestamp() {
    const std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
    return buf;
}

// The file as an SQLite URI with `query`, every byte that is not plainly safe percent-encoded.
std::string FileUri(const fs::path& file, const char* query) {
    std::error_code ec;
    const fs::path abs = fs::absolute(file, ec);
    std::string out = "file:";
    // The bytes are taken as unsigned because isalnum is undefined for negative values. A '?'
    // becomes "%3F"; left plain, it would end the path and start the query.
    for (const unsigned char c : (ec ? file : abs).string()) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", c);
            out += hex;
        }
    }
    return out + "?" + query;
}

// What a row holds, for the log line of a value that does not fit its key's type.
std::string Describe(sqlite3_stmt* st, int col) {
    switch (sqlite3_column_type(st, col)) {
        case SQLITE_INTEGER:
            return std::to_string(sqlite3_column_int64(st, col));
        case SQLITE_FLOAT: {
            char buf[40];
            std::snprintf(buf, sizeof buf, "%g", sqlite3_column_double(st, col));
            return buf;
        }
        case SQLITE_NULL:
            return "nothing";
        default: {
            const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st, col));
            std::string s = "a text \"";
            // Stops after 40 bytes and replaces unprintable ones, so a long or binary value cannot
            // flood or break the log line.
            for (int i = 0; t && t[i] && i < 40; ++i)
                s += std::isprint(static_cast<unsigned char>(t[i])) ? t[i] : '?';
            return s + "\"";
        }
    }
}

// A write refused for a reason of the moment: another program held the file past the wait, the
// file could not be reached or written just then. The next write may well go through.
bool PassingFault(int code) {
    switch (Primary(code)) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
        case SQLITE_IOERR:
        case SQLITE_CANTOPEN:
        case SQLITE_READONLY:
        case SQLITE_PROTOCOL:
            return true;
        default:
            return false;
    }
}

// The result code goes to *code on success too, so a caller can test the bool and still hand the
// code on.
bool Exec(sqlite3* db, const char* sql, int* code) {
    *code = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    return *code == SQLITE_OK;
}

// SQLite says "full" itself, or an I/O error whose cause the system gives as no space.
bool DiskIsFull(int code, int sysErrno) {
    const int primary = Primary(code);
    return primary == SQLITE_FULL || ((primary == SQLITE_IOERR || primary == SQLITE_CANTOPEN) &&
                                      (sysErrno == ENOSPC || sysErrno == EDQUOT));
}
}  // namespace

// Appends the usable rows to `out` and returns SQLITE_OK only if the table was read to its end. On
// another code `out` may hold part of the rows, so callers take it over only on success.
int SqliteSettingsStore::ReadRows(sqlite3* db, std::vector<std::pair<std::string, StoreValue>>& out) {
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(db, "SELECT key, type, value FROM settings;", -1, &st, nullptr);
    if (rc != SQLITE_OK) return rc;
    const auto misfit = [&](const char* key, const char* kind) {
        log::Error("---------- settings store: '{}' holds {} where {} is kept; reads of it give the default",
                   key, Describe(st, 2), kind);
    };
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        const auto* k = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        if (!k) continue;
        // The "value" column is declared without a type, so SQLite lets any kind of value sit in
        // any row; the kind has to be checked against the key's type.
        const int kind = sqlite3_column_type(st, 2);
        switch (sqlite3_column_int64(st, 1)) {
            case kInt: {
                const sqlite3_int64 i = sqlite3_column_int64(st, 2);
                // The range is checked before narrowing: 2147483648 is one above INT_MAX and is
                // reported instead of wrapping.
                if (kind == SQLITE_INTEGER && i >= INT_MIN && i <= INT_MAX)
                    out.emplace_back(k, static_cast<int>(i));
                else
                    misfit(k, "an int");
                break;
            }
            case kFloat: {
                const double d = sqlite3_column_double(st, 2);
                // A whole number is accepted for a float key. Something like 1e39 is finite as a
                // double but beyond FLT_MAX, so it is refused before the cast.
                if ((kind == SQLITE_INTEGER || kind == SQLITE_FLOAT) && std::isfinite(d) &&
                    std::fabs(d) <= FLT_MAX)
                    out.emplace_back(k, static_cast<float>(d));
                else
                    misfit(k, "a float");
                break;
            }
            case kString: {
                const auto* s = reinterpret_cast<const char*>(sqlite3_column_text(st, 2));
                // The length comes from SQLite and not from a terminator, so text with zero bytes
                // inside keeps its full length. A NULL value gives length 0 and an empty string.
                out.emplace_back(k,
                                 std::string(s ? s : "", static_cast<size_t>(sqlite3_column_bytes(st, 2))));
                break;
            }
            default:
                log::Error("settings store: key '{}' has an unknown type; it is ignored", k);
        }
    }
    sqlite3_finalize(st);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

SqliteSettingsStore::SqliteSettingsStore(fs::path file) : SqliteSettingsStore(std::move(file), Options{}) {}

// Tries to open the file for writing, and repeats only while another program holds it. A broken
// file is renamed and a new one started; a busy, read-only or unreachable one is at most read. No
// outcome here throws a StorageError: the caller learns it from health_ and the log.
SqliteSettingsStore::SqliteSettingsStore(fs::path file, Options options)
    : file_(std::move(file)), options_(std::move(options)) {
    std::error_code ec;
    if (file_.has_parent_path()) fs::create_directories(file_.parent_path(), ec);
    int code = SQLITE_OK, sysErrno = 0;
    Opened opened = Opened::Failed;
    // An openAttempts of zero or less still gives one attempt.
    for (int attempt = 1; attempt <= std::max(1, options_.openAttempts); ++attempt) {
        opened = OpenReadWrite(true, &code, &sysErrno);
        if (opened != Opened::Busy) break;
        // SQLite usually hands out a connection even when opening fails, and the next attempt
        // overwrites db_, so it must be closed here.
        Close();
        log::Error("---------- settings store '{}' is held by another program (attempt {} of {})",
                   file_.string(), attempt, std::max(1, options_.openAttempts));
    }
    if (opened == Opened::Ok) return;
    // The connection must be gone before the file is renamed or read through another one.
    Close();
    values_.clear();
    switch (opened) {
        case Opened::Ok:
            return;
        case Opened::Corrupt:
            if (!MoveAside()) {
                health_ = StoreHealth::Unavailable;
                log::Error(
                    "---------- settings store '{}' is left where it is; settings last until the game closes",
                    file_.string());
            } else if (OpenReadWrite(true, &code, &sysErrno) != Opened::Ok) {
                Close();
                values_.clear();
                health_ = StoreHealth::Unavailable;
                log::Error(
                    "---------- settings store '{}' cannot be created; settings last until the game closes",
                    file_.string());
            }
            return;
        case Opened::Busy:
            // Never written while another program holds it: what we write could undo its changes.
            health_ = StoreHealth::Busy;
            if (!ReadCopy(false)) values_.clear();
            log::Error(
                "---------- settings store '{}' stays busy: {} setting(s) read; nothing is written to it "
                "until the game starts again",
                file_.string(), values_.size());
            return;
        case Opened::ReadOnly:
        case Opened::Failed:
            break;
    }
    // Only a plain failure is tested for a full disk, using the code and system error that the
    // last open attempt left behind.
    const bool full = opened == Opened::Failed && DiskIsFull(code, sysErrno);
    if (!ReadCopy(true)) {
        health_ = StoreHealth::Unavailable;
        log::Error("---------- settings store '{}' cannot be read; settings last until the game closes",
                   file_.string());
    } else if (full) {
        health_ = StoreHealth::DiskFull;
        // With db_ null, this flag is what makes Persist try to reconnect. In the busy, read-only
        // and unavailable cases it stays unset, and Persist returns at once.
        retryOpen_ = true;
        log::Error(
            "---------- settings store '{}' is on a full disk: {} setting(s) read; changes are kept in "
            "memory and saved once there is room",
            file_.string(), values_.size());
    } else {
        health_ = StoreHealth::ReadOnly;
        log::Error(
            "---------- settings store '{}' cannot be written: {} setting(s) read; changes last until "
            "the game closes",
            file_.string(), values_.size());
    }
}

// The last chance for changes kept in pending_. It calls Store and not Persist, because Store
// reports failure as a code, and an exception leaving a destructor would end the program.
SqliteSettingsStore::~SqliteSettingsStore() {
    if (pendingChanges() > 0) {
        const size_t n = pendingChanges();
        if ((db_ || (retryOpen_ && Reconnect())) && Store(pending_) == SQLITE_OK)
            log::Info("settings store: {} kept change(s) saved", n);
        else
            log::Error("---------- settings store '{}': {} change(s) could not be saved and are lost",
                       file_.string(), n);
    }
    Close();
}

// Opens and prepares the connection, and with `load` also replaces values_ by the rows of the
// file. On any result but Ok, db_ may still be open and the caller must call Close. The code and
// system error are filled in only by failures that SQLite reports.
SqliteSettingsStore::Opened SqliteSettingsStore::OpenReadWrite(bool load, int* code, int* sysErrno) {
    *code = SQLITE_OK;
    *sysErrno = 0;
    // These checks ask the operating system about the path, so they apply only to SQLite's default
    // file layer.
    if (options_.vfs.empty()) {
        // Read-only files, folders and mounts are told apart before SQLite fails on them halfway.
        std::error_code ec;
        const fs::path folder = file_.has_parent_path() ? file_.parent_path() : fs::path(".");
        const bool exists = fs::exists(file_, ec);
        // The folder needs to be writable as well, since SQLite creates its -wal and -shm files
        // next to the database. A missing file is no obstacle; it will be created.
        if ((fs::is_directory(folder, ec) && access(folder.c_str(), W_OK) != 0) ||
            (exists && access(file_.c_str(), W_OK) != 0))
            return Opened::ReadOnly;
    }
    // Turns an SQLite code into an Opened value. It must run while db_ is still open, because the
    // system error and the message are read from the connection.
    const auto fail = [&](int rc, const char* what) {
        *code = rc;
        *sysErrno = db_ ? sqlite3_system_errno(db_) : 0;
        log::Error("settings store {} failed: {}", what, db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc));
        switch (Primary(rc)) {
            case SQLITE_NOTADB:
            case SQLITE_CORRUPT:
                return Opened::Corrupt;
            case SQLITE_BUSY:
            case SQLITE_LOCKED:
                return Opened::Busy;
            case SQLITE_READONLY:
            case SQLITE_PERM:
            case SQLITE_AUTH:
                return Opened::ReadOnly;
            default:
                return Opened::Failed;
        }
    };
    int rc = sqlite3_open_v2(file_.c_str(), &db_,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                             options_.vfs.empty() ? nullptr : options_.vfs.c_str());
    if (rc != SQLITE_OK) return fail(rc, "open");
    // Extended codes tell more about the cause, but every comparison with a plain code must then
    // go through Primary.
    sqlite3_extended_result_codes(db_, 1);
    // Set before the first statement, so that waiting for another program's lock already applies
    // to the set-up below.
    sqlite3_busy_timeout(db_, options_.busyTimeoutMs);
    // SQLite may quietly open a file read-only although writing was asked for, so success alone
    // proves nothing.
    if (sqlite3_db_readonly(db_, "main") == 1) return Opened::ReadOnly;
    // WAL with full sync: each committed write is on disk when the call returns.
    if (!Exec(db_, "PRAGMA journal_mode=WAL;", &rc)) return fail(rc, "set-up");
    if (!Exec(db_,
              "PRAGMA synchronous=FULL;"
              "CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, "
              "value);",
              &rc))
        return fail(rc, "set-up");
    sqlite3_stmt* st = nullptr;
    rc = sqlite3_prepare_v2(db_, "PRAGMA quick_check;", -1, &st, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_step(st);
    const bool checked = rc == SQLITE_ROW;
    // The text belongs to the statement and must be compared before sqlite3_finalize. A healthy
    // file gives the single row "ok"; otherwise the first row describes a problem.
    const bool ok = checked && sqlite3_column_text(st, 0) &&
                    std::string_view(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))) == "ok";
    sqlite3_finalize(st);
    if (!checked) return fail(rc, "integrity check");
    if (!ok) {
        log::Error("settings store '{}' failed its integrity check", file_.string());
        return Opened::Corrupt;
    }
    const char* upsert =
        "INSERT INTO settings(key, type, value) VALUES(?1, ?2, ?3) "
        "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value;";
    // Prepared once and reused by Store for each value; Close finalizes it.
    rc = sqlite3_prepare_v2(db_, upsert, -1, &upsert_, nullptr);
    if (rc != SQLITE_OK) return fail(rc, "statement");
    if (!load) return Opened::Ok;
    std::vector<std::pair<std::string, StoreValue>> rows;
    rc = ReadRows(db_, rows);
    if (rc != SQLITE_OK) return fail(rc, "read");
    // Replaced only after a complete read, so a failure halfway leaves values_ untouched.
    values_ = Map(rows.begin(), rows.end());
    return Opened::Ok;
}

// Reads the settings through a short-lived read-only connection, leaving db_ alone. values_
// changes only if both the integrity check and the whole read succeed.
bool SqliteSettingsStore::ReadCopy(bool allowUnlocked) {
    const char* vfs = options_.vfs.empty() ? nullptr : options_.vfs.c_str();
    const auto readWith = [&](const std::string& name, int flags) {
        sqlite3* db = nullptr;
        int rc =
            sqlite3_open_v2(name.c_str(), &db, flags | SQLITE_OPEN_READONLY | SQLITE_OPEN_FULLMUTEX, vfs);
        std::vector<std::pair<std::string, StoreValue>> rows;
        if (rc == SQLITE_OK) {
            sqlite3_busy_timeout(db, options_.busyTimeoutMs);
            sqlite3_stmt* st = nullptr;
            rc = sqlite3_prepare_v2(db, "PRAGMA quick_check;", -1, &st, nullptr);
            // A row from the check is turned into SQLITE_OK or SQLITE_CORRUPT; if the step itself
            // failed, its code stays in rc and the rows are not read.
            if (rc == SQLITE_OK && (rc = sqlite3_step(st)) == SQLITE_ROW)
                rc = sqlite3_column_text(st, 0) &&
                             std::string_view(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))) ==
                                 "ok"
                         ? SQLITE_OK
                         : SQLITE_CORRUPT;
            sqlite3_finalize(st);
            if (rc == SQLITE_OK) rc = ReadRows(db, rows);
        }
        if (rc != SQLITE_OK)
            log::Error("settings store: reading '{}' failed: {}", file_.string(),
                       db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
        sqlite3_close(db);
        if (rc == SQLITE_OK) values_ = Map(rows.begin(), rows.end());
        return rc == SQLITE_OK;
    };
    if (readWith(file_.string(), 0)) return true;
    // Where no lock can be taken (a read-only folder, a full disk), the file is read as it lies;
    // never while another program may be writing it.
    return allowUnlocked && readWith(FileUri(file_, "immutable=1"), SQLITE_OPEN_URI);
}

bool SqliteSettingsStore::Reconnect() {
    int code = SQLITE_OK, sysErrno = 0;
    // Opened without loading: values_ already holds changes the file has not seen, and reading the
    // rows would undo them.
    if (OpenReadWrite(false, &code, &sysErrno) == Opened::Ok) {
        retryOpen_ = false;
        return true;
    }
    Close();
    return false;
}

void SqliteSettingsStore::Close() {
    // The statement goes first, because sqlite3_close refuses to close a connection that still has
    // one. Both pointers are then nulled, so Close can be called again and Persist sees that there
    // is no connection.
    if (upsert_) sqlite3_finalize(upsert_);
    upsert_ = nullptr;
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
}

// Renames the broken file so its contents are kept. Returns false if there is no file or the
// rename fails, and the caller then must not start a new one in its place.
bool SqliteSettingsStore::MoveAside() {
    std::error_code ec;
    if (!fs::exists(file_, ec)) return false;
    fs::path target = file_;
    target += ".corrupt-" + Timestamp();
    // If a file was already moved aside within the same second, the name gets "-1", then "-2",
    // until it is free.
    for (int n = 1; fs::exists(target, ec); ++n) {
        target = file_;
        target += ".corrupt-" + Timestamp() + "-" + std::to_string(n);
    }
    fs::rename(file_, target, ec);
    if (ec) {
        log::Error("---------- settings store '{}' is broken but could not be renamed to '{}': {}",
                   file_.string(), target.string(), ec.message());
        return false;
    }
    movedAside_ = target;
    // The write-ahead log and its index belong to the broken file.
    for (const char* suffix : {"-wal", "-shm"}) {
        fs::path side = file_;
        side += suffix;
        // Left behind, these would lie under the very names SQLite looks for beside the new
        // database.
        if (fs::exists(side, ec)) {
            fs::path sideTarget = target;
            sideTarget += suffix;
            fs::rename(side, sideTarget, ec);
        }
    }
    log::Error("---------- settings store was broken; moved aside to '{}' and a new one started",
               target.string());
    return true;
}

// Writes the batch as a whole or not at all and returns an SQLite code. Needs an open db_ and
// upsert_. A single value is one statement, which SQLite commits by itself; two values, or a
// clear, go between BEGIN and COMMIT.
int SqliteSettingsStore::Store(const Batch& batch) {
    const bool single = !batch.clearAll && batch.values.size() == 1;
    int rc = SQLITE_OK;
    std::string failed;
    const auto rollback = [&](const std::string& what) {
        // The message is read first, since the ROLLBACK would replace it.
        failed = what + ": " + sqlite3_errmsg(db_);
        // After some errors, such as a full disk, SQLite may already have rolled back by itself;
        // ROLLBACK is sent only while a transaction is still open.
        if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK;", nullptr, nullptr, nullptr);
        log::Error("---------- settings store write of {} failed", failed);
        return rc;
    };
    // IMMEDIATE takes the write lock at the start, so a busy file shows up here and not after some
    // rows are written.
    if (!single && !Exec(db_, "BEGIN IMMEDIATE;", &rc)) return rollback("a transaction");
    if (batch.clearAll && !Exec(db_, "DELETE FROM settings;", &rc))
        return rollback("the erasing of everything");
    for (const auto& [key, v] : batch.values) {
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
        rc = sqlite3_step(upsert_);
        if (rc != SQLITE_DONE) {
            const int stepped = rc;
            sqlite3_reset(upsert_);
            rc = stepped;
            return rollback("'" + key + "'");
        }
        sqlite3_reset(upsert_);
    }
    rc = SQLITE_OK;
    if (!single && !Exec(db_, "COMMIT;", &rc)) return rollback("a transaction");
    return SQLITE_OK;
}

// Sends the batch to the file together with anything kept from earlier. Returning normally means
// saved, kept in pending_, or memory only, and the caller then applies the batch. An exception
// means neither the map nor pending_ has changed.
void SqliteSettingsStore::Persist(const Batch& batch) {
    if (!db_ && !retryOpen_) return;  // busy, read-only or no file: memory only (said at open)
    Batch work;
    if (batch.clearAll) {
        // A clear makes all earlier kept changes pointless, so they are dropped.
        work = batch;
    } else {
        work = pending_;
        // Newer values replace kept ones with the same key. With a kept clear and "a", adding "b"
        // gives a clear and two values, counted as 3 changes below.
        for (const auto& [k, v] : batch.values) work.values.insert_or_assign(k, v);
    }
    const size_t changes = work.values.size() + (work.clearAll ? 1 : 0);
    if (!db_ && !Reconnect()) {
        pending_ = std::move(work);
        log::Error(
            "---------- settings store '{}' still cannot be written: {} change(s) kept for the next write",
            file_.string(), changes);
        return;
    }
    const int rc = Store(work);
    if (rc == SQLITE_OK) {
        if (pendingChanges() > 0) log::Info("settings store: {} kept change(s) saved", changes);
        pending_ = Batch{};
        health_ = StoreHealth::Ok;
        return;
    }
    // Tested before PassingFault: an I/O error caused by lack of space fits both, and would
    // otherwise be recorded as Deferred.
    if (DiskIsFull(rc, sqlite3_system_errno(db_))) {
        pending_ = std::move(work);
        health_ = StoreHealth::DiskFull;
        log::Error(
            "---------- settings store '{}' is full: {} change(s) kept in memory and tried again at the "
            "next write",
            file_.string(), changes);
        return;
    }
    if (PassingFault(rc)) {
        pending_ = std::move(work);
        health_ = StoreHealth::Deferred;
        log::Error(
            "---------- settings store '{}' could not be written ({}): {} change(s) kept in memory and "
            "tried again at the next write",
            file_.string(), sqlite3_errstr(rc), changes);
        return;
    }
    // What is left, such as a file found corrupt during the write, is not expected to pass by
    // waiting, so the caller is told.
    throw StorageError(std::string("settings store write failed: ") + sqlite3_errstr(rc));
}

// ---------------------------------------------------------------- facade

SettingsStore& Prefs::Get() {
    if (!store_) {
        // Nothing configured (a unit test, a tool): keep settings in memory.
        static MemorySettingsStore fallback;
        // From here on the fallback is the configured store, so later calls see the settings
        // written to it.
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
// While a transaction on the same store is open, this only stages the clear; it takes effect with
// the outermost Commit.
void Prefs::DeleteAll() {
    Get().DeleteAll();
}

// Tries SDL's folder, then XDG_DATA_HOME, then HOME, then the current directory. An empty variable
// counts as unset. With XDG_DATA_HOME=/data and the application "game" the result is /data/game;
// the organisation matters only to SDL.
std::filesystem::path DefaultDataDirectory(const std::string& organisation, const std::string& application) {
    if (char* p = SDL_GetPrefPath(organisation.c_str(), application.c_str())) {
        std::filesystem::path out(p);
        // SDL allocated the string, so SDL must free it; the path has its own copy by now.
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
