#pragma once
// Helpers for the settings store's tests: a temporary folder, a second SQLite connection to a
// store's file, a capture of the log, a child process without root's rights, and a small file
// system that can be filled up.
#include <grp.h>
#include <gtest/gtest.h>
#include <spdlog/sinks/ostream_sink.h>
#include <spdlog/spdlog.h>
#include <sqlite3.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>

namespace tbtest {

namespace fs = std::filesystem;

struct TempDir {
    fs::path path;
    TempDir() {
        char tmpl[] = "/tmp/tb-store-XXXXXX";
        path = mkdtemp(tmpl);
    }
    ~TempDir() {
        std::error_code ec;
        fs::permissions(path, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(path, ec);
    }
};

inline std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A second connection to a store's file, as another process of the game (or a tool) would hold.
class OtherConnection {
  public:
    explicit OtherConnection(const fs::path& file, int flags = SQLITE_OPEN_READWRITE) {
        if (sqlite3_open_v2(file.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
            ADD_FAILURE() << "cannot open " << file;
            sqlite3_close(db_);
            db_ = nullptr;
        }
    }
    ~OtherConnection() { sqlite3_close(db_); }
    OtherConnection(const OtherConnection&) = delete;
    OtherConnection& operator=(const OtherConnection&) = delete;
    void Exec(const std::string& sql) {
        char* err = nullptr;
        if (!db_ || sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &err) != SQLITE_OK)
            ADD_FAILURE() << sql << ": " << (err ? err : "no connection");
        sqlite3_free(err);
    }
    // The first column of the first row of `sql`, as text ("" when there is none).
    std::string Query(const std::string& sql) {
        sqlite3_stmt* st = nullptr;
        std::string out;
        if (db_ && sqlite3_prepare_v2(db_, sql.c_str(), -1, &st, nullptr) == SQLITE_OK &&
            sqlite3_step(st) == SQLITE_ROW && sqlite3_column_text(st, 0))
            out = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        sqlite3_finalize(st);
        return out;
    }
    sqlite3* db() const { return db_; }

  private:
    sqlite3* db_ = nullptr;
};

// Collects every log line written while it lives.
class LogCapture {
  public:
    LogCapture() : previous_(spdlog::default_logger()) {
        auto sink = std::make_shared<spdlog::sinks::ostream_sink_mt>(out_);
        auto logger = std::make_shared<spdlog::logger>("capture", sink);
        logger->set_level(spdlog::level::info);
        logger->set_pattern("%v");
        spdlog::set_default_logger(logger);
    }
    ~LogCapture() { spdlog::set_default_logger(previous_); }
    std::string text() const { return out_.str(); }
    bool Has(const std::string& part) const { return text().find(part) != std::string::npos; }

  private:
    std::ostringstream out_;
    std::shared_ptr<spdlog::logger> previous_;
};

// Runs `body` in a child process that has no more rights than an ordinary user (root's rights
// ignore file modes, so a read-only file would not be read-only for it). The body returns ""
// when all is well or a description of what went wrong; that text is the result.
inline std::string InChildWithoutRootRights(const std::function<std::string()>& body) {
    int fds[2];
    if (pipe(fds) != 0) return "no pipe";
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        std::string result;
        if (geteuid() == 0 && (setgroups(0, nullptr) != 0 || setresgid(65534, 65534, 65534) != 0 ||
                               setresuid(65534, 65534, 65534) != 0))
            result = "cannot give up root's rights";
        else
            result = body();
        if (!result.empty() && write(fds[1], result.data(), result.size()) < 0) _exit(2);
        _exit(0);
    }
    close(fds[1]);
    std::string result;
    char buf[512];
    ssize_t n;
    while ((n = read(fds[0], buf, sizeof buf)) > 0) result.append(buf, static_cast<size_t>(n));
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) result += " (the child did not finish cleanly)";
    return result;
}

// An SQLite file layer over the system's own that can play a full disk: while `full` is set, a
// write that would make a file longer and a new shared-memory index both fail for lack of room,
// the way they fail on a file system with no free block. While `ioError` is set, every write
// fails as a device that cannot be written for a moment fails it.
class FullDiskVfs {
  public:
    static constexpr const char* kName = "tb-full-disk";
    static inline bool full = false;
    static inline bool ioError = false;

    static void Register() {
        static bool done = false;
        if (done) return;
        done = true;
        real_ = sqlite3_vfs_find(nullptr);
        vfs_ = *real_;
        vfs_.zName = kName;
        vfs_.szOsFile = static_cast<int>(sizeof(File)) + real_->szOsFile;
        vfs_.pAppData = nullptr;
        vfs_.pNext = nullptr;
        vfs_.xOpen = Open;
        vfs_.xDelete = [](sqlite3_vfs*, const char* n, int sync) { return real_->xDelete(real_, n, sync); };
        vfs_.xAccess = [](sqlite3_vfs*, const char* n, int f, int* out) {
            return real_->xAccess(real_, n, f, out);
        };
        vfs_.xFullPathname = [](sqlite3_vfs*, const char* n, int size, char* out) {
            return real_->xFullPathname(real_, n, size, out);
        };
        vfs_.xRandomness = [](sqlite3_vfs*, int n, char* out) { return real_->xRandomness(real_, n, out); };
        vfs_.xSleep = [](sqlite3_vfs*, int us) { return real_->xSleep(real_, us); };
        vfs_.xCurrentTime = [](sqlite3_vfs*, double* t) { return real_->xCurrentTime(real_, t); };
        vfs_.xGetLastError = [](sqlite3_vfs*, int n, char* out) {
            return real_->xGetLastError(real_, n, out);
        };
        vfs_.xCurrentTimeInt64 = [](sqlite3_vfs*, sqlite3_int64* t) {
            return real_->xCurrentTimeInt64(real_, t);
        };
        vfs_.xDlOpen = nullptr;
        vfs_.xDlError = nullptr;
        vfs_.xDlSym = nullptr;
        vfs_.xDlClose = nullptr;
        vfs_.xSetSystemCall = nullptr;
        vfs_.xGetSystemCall = nullptr;
        vfs_.xNextSystemCall = nullptr;
        sqlite3_vfs_register(&vfs_, 0);
    }

  private:
    struct File {
        sqlite3_file base;
        sqlite3_file* real;
        int regions;  // shared-memory regions this connection has made
    };
    static sqlite3_file* Real(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real; }

    static int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
        File* file = reinterpret_cast<File*>(f);
        file->real = reinterpret_cast<sqlite3_file*>(file + 1);
        file->regions = 0;
        const int rc = real_->xOpen(real_, name, file->real, flags, outFlags);
        file->base.pMethods = file->real->pMethods ? &Methods() : nullptr;
        return rc;
    }

    static const sqlite3_io_methods& Methods() {
        static const sqlite3_io_methods m = [] {
            sqlite3_io_methods io{};
            io.iVersion = 3;
            io.xClose = [](sqlite3_file* f) { return Real(f)->pMethods->xClose(Real(f)); };
            io.xRead = [](sqlite3_file* f, void* b, int n, sqlite3_int64 at) {
                return Real(f)->pMethods->xRead(Real(f), b, n, at);
            };
            io.xWrite = [](sqlite3_file* f, const void* b, int n, sqlite3_int64 at) {
                if (ioError) return SQLITE_IOERR_WRITE;
                sqlite3_int64 size = 0;
                if (full && Real(f)->pMethods->xFileSize(Real(f), &size) == SQLITE_OK && at + n > size)
                    return SQLITE_FULL;
                return Real(f)->pMethods->xWrite(Real(f), b, n, at);
            };
            io.xTruncate = [](sqlite3_file* f, sqlite3_int64 n) {
                return Real(f)->pMethods->xTruncate(Real(f), n);
            };
            io.xSync = [](sqlite3_file* f, int flags) { return Real(f)->pMethods->xSync(Real(f), flags); };
            io.xFileSize = [](sqlite3_file* f, sqlite3_int64* n) {
                return Real(f)->pMethods->xFileSize(Real(f), n);
            };
            io.xLock = [](sqlite3_file* f, int l) { return Real(f)->pMethods->xLock(Real(f), l); };
            io.xUnlock = [](sqlite3_file* f, int l) { return Real(f)->pMethods->xUnlock(Real(f), l); };
            io.xCheckReservedLock = [](sqlite3_file* f, int* out) {
                return Real(f)->pMethods->xCheckReservedLock(Real(f), out);
            };
            io.xFileControl = [](sqlite3_file* f, int op, void* arg) {
                return Real(f)->pMethods->xFileControl(Real(f), op, arg);
            };
            io.xSectorSize = [](sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); };
            io.xDeviceCharacteristics = [](sqlite3_file* f) {
                return Real(f)->pMethods->xDeviceCharacteristics(Real(f));
            };
            io.xShmMap = [](sqlite3_file* f, int region, int size, int extend, void volatile** out) {
                File* file = reinterpret_cast<File*>(f);
                if (full && extend && region >= file->regions) {
                    errno = ENOSPC;  // what the system says when the index cannot grow
                    return SQLITE_IOERR_SHMSIZE;
                }
                const int rc = Real(f)->pMethods->xShmMap(Real(f), region, size, extend, out);
                if (rc == SQLITE_OK && *out) file->regions = std::max(file->regions, region + 1);
                return rc;
            };
            io.xShmLock = [](sqlite3_file* f, int at, int n, int flags) {
                return Real(f)->pMethods->xShmLock(Real(f), at, n, flags);
            };
            io.xShmBarrier = [](sqlite3_file* f) { Real(f)->pMethods->xShmBarrier(Real(f)); };
            io.xShmUnmap = [](sqlite3_file* f, int del) {
                return Real(f)->pMethods->xShmUnmap(Real(f), del);
            };
            io.xFetch = [](sqlite3_file* f, sqlite3_int64 at, int n, void** out) {
                return Real(f)->pMethods->xFetch(Real(f), at, n, out);
            };
            io.xUnfetch = [](sqlite3_file* f, sqlite3_int64 at, void* p) {
                return Real(f)->pMethods->xUnfetch(Real(f), at, p);
            };
            return io;
        }();
        return m;
    }

    static inline sqlite3_vfs* real_ = nullptr;
    static inline sqlite3_vfs vfs_{};
};

// A small disk that a test fills up and frees again: a 256 KiB file system of its own (a tmpfs
// mount) when `real` is asked for and the rights allow it, else an ordinary folder whose store
// goes through FullDiskVfs. `vfs()` names the file layer a store on it must use.
class SmallDisk {
  public:
    explicit SmallDisk(bool real) : real_(real) {
        if (real) {
            mounted_ = mount("tmpfs", dir_.path.c_str(), "tmpfs", 0, "size=256k,mode=0777") == 0;
        } else {
            FullDiskVfs::Register();
            FullDiskVfs::full = false;
        }
    }
    ~SmallDisk() {
        FullDiskVfs::full = false;
        if (mounted_) umount2(dir_.path.c_str(), MNT_DETACH);
    }
    bool usable() const { return !real_ || mounted_; }
    const char* vfs() const { return real_ ? "" : FullDiskVfs::kName; }
    const fs::path& path() const { return dir_.path; }
    void Fill() {
        if (!real_) {
            FullDiskVfs::full = true;
            return;
        }
        std::FILE* f = std::fopen((dir_.path / "filler").c_str(), "ab");
        ASSERT_TRUE(f);
        std::setvbuf(f, nullptr, _IONBF, 0);
        const std::string block(1024, 'x');
        while (std::fwrite(block.data(), 1, block.size(), f) == block.size()) {
        }
        std::fclose(f);
    }
    void Free() {
        FullDiskVfs::full = false;
        if (mounted_) fs::remove(dir_.path / "filler");
    }

  private:
    TempDir dir_;
    bool real_;
    bool mounted_ = false;
};

}  // namespace tbtest
