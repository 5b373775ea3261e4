// The settings store when its file is busy, full, read-only or holds values that do not fit.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <climits>
#include <functional>
#include <memory>

#include "platform/SettingsStore.h"
#include "platform/StoreTestKit.h"

using namespace tb;
using namespace tbtest;

namespace {

// A store file with a few of the player's values, closed again.
void MakePlayerStore(const fs::path& file) {
    // The store is closed when this function returns, so callers can compare the file's bytes or
    // change its rights with no connection open. A failed ASSERT below leaves only this helper;
    // the calling test runs on.
    SqliteSettingsStore s(file);
    ASSERT_TRUE(s.isOpen());
    s.SetInt("STORECOINS", 123456);
    s.SetInt("LEVELSUNLOCK", 7);
    s.SetString("Bike4", "Unlock");
}

// Takes the store by const reference, so a temporary such as SqliteSettingsStore(file) can be
// passed and is closed again at the end of that statement.
void ExpectPlayerValues(const SettingsStore& s) {
    EXPECT_EQ(s.GetInt("STORECOINS"), 123456);
    EXPECT_EQ(s.GetInt("LEVELSUNLOCK"), 7);
    EXPECT_EQ(s.GetString("Bike4"), "Unlock");
}

// The same values in a store kept with a rollback journal (as an older build, or a tool, leaves it).
void MakeRollbackJournalStore(const fs::path& file) {
    // A plain connection creates the file because no store may touch it first. In the rows below
    // the second column is the type: 0 goes with values read by GetInt, 2 with those read by
    // GetString.
    OtherConnection c(file, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    // With journal_mode=DELETE a finished transaction leaves its data in the one file, with no
    // journal beside it. The busy test depends on that when it compares the file's bytes and
    // counts the entries in the folder.
    c.Exec(
        "PRAGMA journal_mode=DELETE;"
        "CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value);"
        "INSERT INTO settings VALUES ('STORECOINS', 0, 123456), ('LEVELSUNLOCK', 0, 7),"
        " ('Bike4', 2, 'Unlock');");
}

}  // namespace

TEST(StoreFaults, ABusyStoreIsNeverMovedAsideNorTouched) {
    struct Case {
        const char* what;
        const char* lock;  // what the other connection holds while the game starts
        bool readable;     // whether the values can still be read meanwhile
    };
    // An exclusive lock shuts readers out. BEGIN IMMEDIATE takes a lock that, under a rollback
    // journal, stops other writers but not readers, and its uncommitted value of 1 stays private
    // to that connection, so the store must still read 123456.
    const Case cases[] = {
        {"an exclusive lock", "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;", false},
        {"a write transaction", "BEGIN IMMEDIATE; UPDATE settings SET value = 1 WHERE key = 'STORECOINS';",
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        const fs::path file = dir.path / "settings.db";
        MakeRollbackJournalStore(file);
        const std::string bytes = ReadBytes(file);
        // Starts before the store is opened, since the messages looked for below are written
        // during opening.
        LogCapture log;
        {
            OtherConnection other(file);
            other.Exec(c.lock);
            // The lock is given up further down by this same thread, so waiting longer could never
            // help. The limits of 100 ms and two attempts keep the case short.
            SqliteSettingsStore s(file, {.busyTimeoutMs = 100, .openAttempts = 2, .vfs = ""});
            EXPECT_TRUE(s.movedAside().empty());
            EXPECT_EQ(s.health(), StoreHealth::Busy);
            EXPECT_TRUE(log.Has("held by another program")) << log.text();
            EXPECT_FALSE(log.Has("moved aside"));
            if (c.readable) ExpectPlayerValues(s);
            // The game goes on in memory; nothing reaches the file.
            s.SetInt("STORECOINS", 5000);
            EXPECT_EQ(s.GetInt("STORECOINS"), 5000);
            // The lock goes while `s` is still open. The byte comparison after the block therefore
            // also covers `s` being closed over a file that is free again: the 5000 it kept must
            // not be written then either.
            other.Exec("ROLLBACK;");
        }
        EXPECT_EQ(ReadBytes(file), bytes);
        // One entry means settings.db alone, with neither a copy moved aside nor a journal left
        // behind.
        EXPECT_EQ(std::distance(fs::directory_iterator(dir.path), fs::directory_iterator()), 1);
        // Opened only after the bytes were compared, so nothing this store does to the file can
        // disturb that check. It must find 123456, neither the game's 5000 nor the other
        // connection's 1.
        ExpectPlayerValues(SqliteSettingsStore(file));
    }
}

// A full disk, as a real small file system and as a file layer that plays one (where no file
// system can be mounted, only the second runs).
class FullDisk : public ::testing::TestWithParam<bool> {};
// The bool goes to SmallDisk through GetParam(): true asks for the mounted file system, false for
// the file layer. The lambda turns it into the readable end of the test's name.
INSTANTIATE_TEST_SUITE_P(StoreFaults, FullDisk, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "SmallFileSystem" : "FileLayer"; });

// Goes through two shortages on one file. In the first the store is opened when the disk is
// already full; in the second it is open when the disk fills. Both times a write after room is
// made must carry the kept changes with it.
TEST_P(FullDisk, KeepsTheFileAndItsValuesAndSavesOnceThereIsRoom) {
    SmallDisk disk(GetParam());
    if (!disk.usable()) GTEST_SKIP() << "no rights to mount a small file system";
    const fs::path file = disk.path() / "settings.db";
    // Shared by the stores below, so that they all go through the same file layer and meet the
    // same shortage.
    const SqliteSettingsStore::Options options{.vfs = disk.vfs()};
    {
        // Saved and closed while there is still room, so the values read after Fill() can only
        // have come from the file.
        SqliteSettingsStore s(file, options);
        s.SetInt("STORECOINS", 123456);
        s.SetInt("LEVELSUNLOCK", 7);
        s.SetString("Bike4", "Unlock");
    }
    disk.Fill();
    LogCapture log;
    {
        // Starting on a full disk: the file is read and kept.
        SqliteSettingsStore s(file, options);
        EXPECT_TRUE(s.movedAside().empty());
        EXPECT_FALSE(log.Has("moved aside"));
        ExpectPlayerValues(s);
        // Expected before the first SetInt, so the store has to learn of the shortage while it
        // opens, not from a failed save.
        EXPECT_EQ(s.health(), StoreHealth::DiskFull);
        EXPECT_NO_THROW(s.SetInt("STORECOINS", 100));  // kept in memory, tried again later
        EXPECT_EQ(s.GetInt("STORECOINS"), 100);
        EXPECT_EQ(s.pendingChanges(), 1u);
        EXPECT_TRUE(log.Has("full")) << log.text();
        disk.Free();
        s.SetString("Bike5", "Unlock");  // the next write saves both
        EXPECT_EQ(s.pendingChanges(), 0u);
        EXPECT_EQ(s.health(), StoreHealth::Ok);
    }
    // This store stays open to the end of the test, through the second shortage and its recovery.
    SqliteSettingsStore again(file, options);
    EXPECT_EQ(again.GetInt("STORECOINS"), 100);
    EXPECT_EQ(again.GetString("Bike5"), "Unlock");
    EXPECT_EQ(again.GetInt("LEVELSUNLOCK"), 7);
    // The disk fills while the game runs: a transaction is kept whole, and saved whole.
    disk.Fill();
    {
        StoreTransaction purchase(again);
        again.SetInt("STORECOINS", 50);
        again.SetString("Bike6", "Unlock");
        EXPECT_NO_THROW(purchase.Commit());
    }
    EXPECT_EQ(again.health(), StoreHealth::DiskFull);
    EXPECT_EQ(again.GetString("Bike6"), "Unlock");
    // The two changes are STORECOINS and Bike6. They are counted after the transaction has ended,
    // so Commit() handed them over to be kept and did not drop them.
    EXPECT_EQ(again.pendingChanges(), 2u);
    {
        disk.Free();
        // Room is back, but `again` has not written since and still holds its two changes. A
        // second store on the same file therefore reads 100, not 50, and finds no Bike6: neither
        // half of the purchase was saved alone.
        SqliteSettingsStore meanwhile(file, options);  // what a kill now would leave: the old state
        EXPECT_EQ(meanwhile.GetInt("STORECOINS"), 100);
        EXPECT_FALSE(meanwhile.HasKey("Bike6"));
    }
    again.SetInt("LEVELSUNLOCK", 8);
    // Opened while `again` is still open, which shows that the kept changes were saved by the
    // SetInt above and not by closing the store.
    SqliteSettingsStore third(file, options);
    EXPECT_EQ(third.GetInt("LEVELSUNLOCK"), 8);
    EXPECT_EQ(third.GetInt("STORECOINS"), 50);
    EXPECT_EQ(third.GetString("Bike6"), "Unlock");
}

TEST(StoreFaults, AWriteRefusedForAMomentIsKeptAndSavedWholeAtTheNextWrite) {
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> start, end;
    };
    // Captured by reference by the first case's two functions: start creates the connection and
    // end rolls back and drops it. The second case sets and clears a flag that belongs to no
    // single store, so an early return between start and end would leave it set for later tests.
    std::unique_ptr<OtherConnection> other;
    const Case cases[] = {
        {"another program holds the write lock past the wait",
         [&](const fs::path& file) {
             other = std::make_unique<OtherConnection>(file);
             other->Exec("BEGIN IMMEDIATE;");
         },
         [&](const fs::path&) {
             other->Exec("ROLLBACK;");
             other.reset();
         }},
        {"the device cannot be written for a moment", [](const fs::path&) { FullDiskVfs::ioError = true; },
         [](const fs::path&) { FullDiskVfs::ioError = false; }},
    };
    // SQLite finds a file layer by its name, so it has to be registered before the first store
    // asks for kName.
    FullDiskVfs::Register();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        const fs::path file = dir.path / "settings.db";
        const SqliteSettingsStore::Options options{.busyTimeoutMs = 50, .vfs = FullDiskVfs::kName};
        SqliteSettingsStore s(file, options);
        // These two writes are saved before the trouble starts and form the old state that
        // `meanwhile` must find.
        s.SetInt("STORECOINS", 123456);
        s.SetString("Bike4", "Lock");
        LogCapture log;
        c.start(file);
        EXPECT_NO_THROW(s.SetInt("LEVELSUNLOCK", 7));
        {
            StoreTransaction purchase(s);
            s.SetInt("STORECOINS", 108456);
            s.SetString("Bike4", "Unlock");
            EXPECT_NO_THROW(purchase.Commit());
        }
        // Deferred and not Busy, because here the store opened normally and only later writes were
        // refused.
        EXPECT_EQ(s.health(), StoreHealth::Deferred);
        // Three keys wait: LEVELSUNLOCK from the single write, STORECOINS and Bike4 from the
        // purchase.
        EXPECT_EQ(s.pendingChanges(), 3u);
        EXPECT_EQ(s.GetInt("STORECOINS"), 108456);  // the game goes on with what it wrote
        EXPECT_EQ(s.GetString("Bike4"), "Unlock");
        EXPECT_TRUE(log.Has("tried again at the next write")) << log.text();
        c.end(file);
        {
            // Opened after the trouble has ended, while `s` has yet to write again. Finding none
            // of the three changes shows that the refused writes left no part of themselves in the
            // file.
            SqliteSettingsStore meanwhile(file);  // what a kill now would leave: the old state, whole
            EXPECT_EQ(meanwhile.GetInt("STORECOINS"), 123456);
            EXPECT_EQ(meanwhile.GetString("Bike4"), "Lock");
            EXPECT_FALSE(meanwhile.HasKey("LEVELSUNLOCK"));
        }
        s.SetInt("SessionCount", 2);  // the next write saves everything kept
        EXPECT_EQ(s.health(), StoreHealth::Ok);
        EXPECT_EQ(s.pendingChanges(), 0u);
        SqliteSettingsStore again(file);
        EXPECT_EQ(again.GetInt("STORECOINS"), 108456);
        EXPECT_EQ(again.GetString("Bike4"), "Unlock");
        EXPECT_EQ(again.GetInt("LEVELSUNLOCK"), 7);
        EXPECT_EQ(again.GetInt("SessionCount"), 2);
    }
}

TEST(StoreFaults, AReadOnlyFileOrFolderIsReadAndNeverWritten) {
    struct Case {
        const char* what;
        fs::perms file, folder;
    };
    // These sets leave out the execute bits, which a folder needs before files inside it can be
    // reached. That is why `x` is added for folders but not for files.
    const fs::perms rw = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                         fs::perms::group_write | fs::perms::others_read | fs::perms::others_write;
    const fs::perms ro = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
    const fs::perms x = fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec;
    // In the second case the file itself may be written, but SQLite cannot create a journal in the
    // folder beside it.
    const Case cases[] = {{"a read-only file", ro, rw | x}, {"a read-only folder", rw, ro | x}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        const fs::path folder = dir.path / "data";
        const fs::path file = folder / "settings.db";
        fs::create_directory(folder);
        MakePlayerStore(file);
        const std::string bytes = ReadBytes(file);
        fs::permissions(file, c.file);
        fs::permissions(folder, c.folder);
        // The outer folder is opened to everyone, as the child without root rights must pass
        // through it to reach `data`.
        fs::permissions(dir.path, rw | x);
        // Root is not held back by permission bits, so the checks run with those rights dropped.
        // The lambda hands back the first broken rule as text, which the EXPECT_EQ after it
        // reports in the test itself.
        const std::string problem = InChildWithoutRootRights([&]() -> std::string {
            LogCapture log;
            SqliteSettingsStore s(file);
            if (!s.movedAside().empty() || log.Has("moved aside")) return "the store was moved aside";
            if (s.health() != StoreHealth::ReadOnly) return "not said to be read-only: " + log.text();
            if (s.GetInt("STORECOINS") != 123456 || s.GetString("Bike4") != "Unlock")
                return "the values were not read: " + log.text();
            try {
                s.SetInt("STORECOINS", 1);
            } catch (const std::exception& e) {
                return std::string("a write in memory failed: ") + e.what();
            }
            if (s.GetInt("STORECOINS") != 1) return "a write was not kept in memory";
            return "";
        });
        EXPECT_EQ(problem, "");
        // The folder may be written again from here, while in the first case the file stays
        // read-only for the last opening below.
        fs::permissions(folder, rw | x);
        EXPECT_EQ(ReadBytes(file), bytes);
        ExpectPlayerValues(SqliteSettingsStore(file));
    }
}

// Moving a file needs write rights on its folder, not on the file. The 8192 bytes of 'z' lack the
// header of an SQLite database, so the store cannot use the file, and the folder's rights stop it
// from moving it away.
TEST(StoreFaults, ACorruptFileThatCannotBeMovedIsLeftAloneAndNotCalledMoved) {
    TempDir dir;
    const fs::path folder = dir.path / "data";
    fs::create_directory(folder);
    const fs::path file = folder / "settings.db";
    { std::ofstream(file, std::ios::binary) << std::string(8192, 'z'); }
    const std::string bytes = ReadBytes(file);
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::others_read |
                                fs::perms::others_exec);
    const std::string problem = InChildWithoutRootRights([&]() -> std::string {
        LogCapture log;
        SqliteSettingsStore s(file);
        if (!s.movedAside().empty()) return "said to be moved";
        if (log.Has("moved aside")) return "the log says it was moved aside: " + log.text();
        // Unavailable differs from ReadOnly in the test above: there the old values could be read,
        // here nothing can.
        if (s.health() != StoreHealth::Unavailable) return "not said to be unusable: " + log.text();
        s.SetInt("STORECOINS", 3);
        return s.GetInt("STORECOINS") == 3 ? "" : "not even memory works";
    });
    EXPECT_EQ(problem, "");
    EXPECT_EQ(ReadBytes(file), bytes);
}

TEST(StoreFaults, StoredNumbersThatDoNotFitTheirTypeReadAsTheFallbackWithALogLine) {
    TempDir dir;
    const fs::path file = dir.path / "settings.db";
    {
        SqliteSettingsStore s(file);
        // Opening a real store creates the settings table that the raw INSERT below relies on.
        s.SetInt("fits", 5);
    }
    {
        OtherConnection c(file);
        // Type 0 rows are read as int and type 1 rows as float. 2147483648 is INT_MAX + 1 and
        // -2147483649 is INT_MIN - 1, each one step outside, while 'min' and 'max' lie exactly on
        // the limits. 1e39 is above the largest float, about 3.4e38.
        c.Exec(
            "INSERT INTO settings VALUES ('text', 0, 'abc'), ('two31', 0, 2147483648),"
            " ('minus', 0, -2147483649), ('huge', 0, 1e20), ('real', 0, 2.5), ('none', 0, NULL),"
            " ('min', 0, -2147483648), ('max', 0, 2147483647),"
            " ('ftext', 1, 'x'), ('fbig', 1, 1e39), ('fint', 1, 7), ('freal', 1, 2.5);");
    }
    LogCapture log;
    SqliteSettingsStore s(file);
    // -7 is stored nowhere, so reading it proves that the fallback was used. 'real' belongs here
    // because 2.5 must not be cut down to 2.
    for (const char* key : {"text", "two31", "minus", "huge", "real", "none"}) {
        EXPECT_EQ(s.GetInt(key, -7), -7) << key;
        // The quotes are part of the search, so a line about 'ftext' cannot pass for one about
        // 'text'.
        EXPECT_TRUE(log.Has(std::string("'") + key + "'")) << key << ": " << log.text();
    }
    EXPECT_EQ(s.GetInt("fits"), 5);
    EXPECT_EQ(s.GetInt("min"), INT_MIN);
    EXPECT_EQ(s.GetInt("max"), INT_MAX);
    for (const char* key : {"ftext", "fbig"}) {
        EXPECT_EQ(s.GetFloat(key, -7.f), -7.f) << key;
        EXPECT_TRUE(log.Has(std::string("'") + key + "'")) << key;
    }
    // The reverse of 'real': a whole number under the float type is accepted, as 7 converts
    // without loss.
    EXPECT_EQ(s.GetFloat("fint"), 7.f);
    EXPECT_EQ(s.GetFloat("freal"), 2.5f);
    // Values that do not fit are a matter for single keys; they must not get the whole file
    // treated as corrupt.
    EXPECT_TRUE(s.movedAside().empty());
}
