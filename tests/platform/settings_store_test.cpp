#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>

#include "platform/SettingsStore.h"
#include "platform/StoreTestKit.h"

using namespace tb;
using tbtest::OtherConnection;
using tbtest::TempDir;
namespace fs = std::filesystem;

// A key holds one value of one kind. Reading it as another kind returns the caller's fallback; the
// value is neither converted nor removed.
TEST(SettingsStore, TypesAreKeptApartPerKeyAndReadsFallBack) {
    MemorySettingsStore s;
    EXPECT_EQ(s.GetInt("STORECOINS"), 0);
    EXPECT_EQ(s.GetInt("SessionCount", 1), 1);
    EXPECT_EQ(s.GetString("IsRated", "false"), "false");
    EXPECT_FALSE(s.HasKey("STORECOINS"));
    s.SetFloat("NitrousGift", 10.f);
    EXPECT_FLOAT_EQ(s.GetFloat("NitrousGift"), 10.f);
    EXPECT_EQ(s.GetInt("NitrousGift", -7), -7);  // stored as a float, read as an int: fallback
    EXPECT_EQ(s.GetString("NitrousGift", "x"), "x");
    s.SetString("NitrousGift", "ten");  // a write changes the kind
    EXPECT_FLOAT_EQ(s.GetFloat("NitrousGift", 2.f), 2.f);
    EXPECT_TRUE(s.HasKey("NitrousGift"));
    s.SetInt("stopnotification", 1);  // keys are case-sensitive
    EXPECT_FALSE(s.HasKey("Stopnotification"));
}

TEST(SettingsStore, ValuesSurviveReopeningAndKeysWithQuotesAreData) {
    TempDir dir;
    const fs::path file = dir.path / "settings.db";
    // Pasted into SQL text, this would end the string and drop the table. It must come back
    // unchanged, both as a key and as a value.
    const std::string hostile = "x'); DROP TABLE settings; --";
    {
        SqliteSettingsStore s(file);
        ASSERT_TRUE(s.isOpen());
        s.SetInt("LEVELSUNLOCK", 4);
        s.SetFloat("BestDistance", 1234.5f);
        s.SetString("DailyGiftLastTime", "-8584969283854775808");
        s.SetString(hostile, hostile);
        s.SetInt("LEVELSUNLOCK", 5);
    }
    SqliteSettingsStore s(file);
    EXPECT_EQ(s.GetInt("LEVELSUNLOCK"), 5);
    EXPECT_FLOAT_EQ(s.GetFloat("BestDistance"), 1234.5f);
    EXPECT_EQ(s.GetString("DailyGiftLastTime"), "-8584969283854775808");
    EXPECT_EQ(s.GetString(hostile), hostile);
    // Five writes but four keys: the second LEVELSUNLOCK replaced the first.
    EXPECT_EQ(s.Entries().size(), 4u);
    s.DeleteAll();
    // Opened while s is still open, so it finds no entries only if the deletion has already
    // reached the file.
    SqliteSettingsStore again(file);
    EXPECT_TRUE(again.Entries().empty());
}

TEST(SettingsStore, CorruptFileIsMovedAsideNeverDeleted) {
    TempDir dir;
    const fs::path file = dir.path / "settings.db";
    const std::string garbage = "this is not a database, but someone's bytes worth keeping\n";
    {
        std::ofstream out(file, std::ios::binary);
        for (int i = 0; i < 200; ++i) out << garbage;
    }
    SqliteSettingsStore s(file);
    ASSERT_TRUE(s.isOpen());
    EXPECT_TRUE(s.Entries().empty());
    ASSERT_FALSE(s.movedAside().empty());
    EXPECT_NE(s.movedAside().filename().string().find("settings.db.corrupt-"), std::string::npos);
    std::ifstream kept(s.movedAside(), std::ios::binary);
    std::string first;
    std::getline(kept, first);
    // getline drops the line break, so it is put back before comparing with the original bytes.
    EXPECT_EQ(first + "\n", garbage);
    s.SetInt("STORECOINS", 5000);
    // The replacement is an ordinary database: it keeps the new value, and opening it again moves
    // nothing.
    SqliteSettingsStore reopened(file);
    EXPECT_EQ(reopened.GetInt("STORECOINS"), 5000);
    EXPECT_TRUE(reopened.movedAside().empty());
}

namespace {
// Runs `writer` in a child process. The child reports each acknowledged write on a pipe; the
// parent lets it write `killAfter` values and then kills it with SIGKILL (or, with killAfter < 0,
// lets it finish and exit normally). Returns how many writes were acknowledged.
int RunWriterChild(const fs::path& file, int total, int killAfter) {
    int fds[2];
    if (pipe(fds) != 0) return -1;
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        // Opened after the fork, because an SQLite connection must not be carried from a parent
        // into its child.
        SqliteSettingsStore s(file);
        for (int i = 0; i < total; ++i) {
            s.SetInt("key" + std::to_string(i), i * 7);
            s.SetString("text" + std::to_string(i), "value " + std::to_string(i));
            // One byte stands for both writes of this round and is sent after both calls return.
            // Ack number i therefore promises the number and the text of key i.
            const char ack = 1;
            if (write(fds[1], &ack, 1) != 1) _exit(3);
        }
        if (killAfter >= 0) pause();  // wait to be killed mid-run
        // _exit runs no destructors, so even the normal end never closes the store. The values
        // must already be in the file by then.
        _exit(0);
    }
    // If the parent kept its own write end open, its reads would never see the end of the pipe and
    // would wait forever.
    close(fds[1]);
    int acked = 0;
    char c;
    while ((killAfter < 0 || acked < killAfter) && read(fds[0], &c, 1) == 1) ++acked;
    if (killAfter >= 0) kill(pid, SIGKILL);
    int status = 0;
    // Once the child is gone, no more acks can arrive and its hold on the database has ended.
    waitpid(pid, &status, 0);
    while (read(fds[0], &c, 1) == 1) ++acked;  // acks written before the kill landed
    close(fds[0]);
    // Can exceed killAfter, since the child goes on writing until the signal lands.
    return acked;
}
}  // namespace

TEST(SettingsStore, AcknowledgedWritesSurviveARestartAndAKill9) {
    TempDir dir;
    struct Case {
        const char* what;
        int total;
        int killAfter;
    };
    const Case cases[] = {{"normal exit", 20, -1}, {"kill -9 mid-run", 400, 25}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The first letter of the label picks a.db or b.db, so the second case does not find the
        // first one's keys.
        const fs::path file = dir.path / (std::string(c.what[0] == 'n' ? "a" : "b") + ".db");
        const int acked = RunWriterChild(file, c.total, c.killAfter);
        ASSERT_GT(acked, 0);
        SqliteSettingsStore s(file);
        ASSERT_TRUE(s.isOpen());
        EXPECT_TRUE(s.movedAside().empty());
        // Only acknowledged rounds are checked. A later one may have been cut off by the kill, and
        // nothing is promised for it.
        for (int i = 0; i < acked; ++i) {
            // The fallback of -1 is never a written value, so a missing key shows even at i = 0,
            // where the stored number is 0.
            ASSERT_EQ(s.GetInt("key" + std::to_string(i), -1), i * 7) << i;
            ASSERT_EQ(s.GetString("text" + std::to_string(i)), "value " + std::to_string(i)) << i;
        }
    }
}

TEST(SettingsStore, UnwritableLocationKeepsTheGameRunningInMemory) {
    // The data directory's place is taken by a plain file: no database can be made there.
    TempDir dir;
    // The temporary stream creates the file and closes it at the end of this statement.
    std::ofstream(dir.path / "blocked") << "x";
    const fs::path file = dir.path / "blocked" / "settings.db";
    SqliteSettingsStore s(file);
    EXPECT_FALSE(s.isOpen());
    s.SetInt("STORECOINS", 12);
    EXPECT_EQ(s.GetInt("STORECOINS"), 12);
}

namespace {

struct Refusal {
    const char* what;
    const char* start;  // run on the other connection before the write
    const char* end;    // and after it
};

// Every change to the table is refused: the write fails the way a full disk or a read-only file
// fails it, on the store's own statement, after the store was opened.
const Refusal kRefusingTable = {
    "the table refuses every change",
    "CREATE TRIGGER no_insert BEFORE INSERT ON settings BEGIN SELECT RAISE(ABORT, 'disk full'); END;"
    "CREATE TRIGGER no_update BEFORE UPDATE ON settings BEGIN SELECT RAISE(ABORT, 'disk full'); END;"
    "CREATE TRIGGER no_delete BEFORE DELETE ON settings BEGIN SELECT RAISE(ABORT, 'disk full'); END;",
    "DROP TRIGGER no_insert; DROP TRIGGER no_update; DROP TRIGGER no_delete;"};

using Entries = std::vector<std::pair<std::string, StoreValue>>;

// Opens a store holding two values, makes `write` fail through `refusal`, and checks that the
// failure is reported and that neither the store's memory nor its file changed.
void ExpectAFailedWriteChangesNothing(const Refusal& refusal,
                                      const std::function<void(SettingsStore&)>& write) {
    SCOPED_TRACE(refusal.what);
    TempDir dir;
    const fs::path file = dir.path / "settings.db";
    SqliteSettingsStore s(file);
    ASSERT_TRUE(s.isOpen());
    s.SetInt("STORECOINS", 5000);
    s.SetInt("LEVELSUNLOCK", 3);
    const Entries before = s.Entries();
    {
        OtherConnection other(file);
        other.Exec(refusal.start);
        EXPECT_THROW(write(s), StorageError);
        EXPECT_EQ(s.Entries(), before);  // what the game reads is still what is on disk
        other.Exec(refusal.end);
    }
    EXPECT_EQ(SqliteSettingsStore(file).Entries(), before);
    // Once writes go through again, the same store makes them.
    s.SetInt("STORECOINS", 7000);
    EXPECT_EQ(s.GetInt("STORECOINS"), 7000);
    EXPECT_EQ(SqliteSettingsStore(file).GetInt("STORECOINS"), 7000);
}
}  // namespace

TEST(SettingsStore, AWriteThatCannotBeMadeDurableIsReportedAndChangesNothing) {
    const std::pair<const char*, std::function<void(SettingsStore&)>> writes[] = {
        {"a changed value", [](SettingsStore& s) { s.SetInt("STORECOINS", 9999); }},
        {"a new key", [](SettingsStore& s) { s.SetString("IsRated", "true"); }},
        {"a value of another type", [](SettingsStore& s) { s.SetFloat("LEVELSUNLOCK", 1.5f); }},
        {"erasing everything", [](SettingsStore& s) { s.DeleteAll(); }},
    };
    for (const auto& [what, write] : writes) {
        SCOPED_TRACE(what);
        ExpectAFailedWriteChangesNothing(kRefusingTable, write);
    }
}

TEST(SettingsStore, ATransactionStoresItsWritesTogetherOrNotAtAll) {
    TempDir dir;
    const fs::path file = dir.path / "settings.db";
    SqliteSettingsStore s(file);
    s.SetInt("STORECOINS", 5000);
    s.SetString("Bike2", "Lock");
    const Entries before = s.Entries();
    {
        StoreTransaction t(s);
        s.SetInt("STORECOINS", 0);
        s.SetString("Bike2", "Unlock");
        EXPECT_EQ(s.GetInt("STORECOINS"), 0);  // the transaction reads its own writes
        EXPECT_EQ(SqliteSettingsStore(file).GetInt("STORECOINS"), 5000);
        // Left without Commit (an early return, an exception): nothing happened.
    }
    EXPECT_EQ(s.Entries(), before);
    EXPECT_EQ(SqliteSettingsStore(file).Entries(), before);
    // A commit the file refuses changes nothing either, in memory or on disk.
    {
        OtherConnection other(file);
        other.Exec(kRefusingTable.start);
        StoreTransaction t(s);
        s.SetInt("STORECOINS", 0);
        s.SetString("Bike2", "Unlock");
        EXPECT_THROW(t.Commit(), StorageError);
        EXPECT_EQ(s.Entries(), before);
        other.Exec(kRefusingTable.end);
    }
    EXPECT_EQ(SqliteSettingsStore(file).Entries(), before);
    // An inner transaction joins the outer one; leaving it without Commit drops only its writes.
    {
        StoreTransaction outer(s);
        s.SetInt("STORECOINS", 1);
        {
            StoreTransaction inner(s);
            s.SetInt("LEVELSUNLOCK", 9);
            s.SetInt("STORECOINS", 2);
        }
        EXPECT_EQ(s.GetInt("STORECOINS"), 1);
        EXPECT_FALSE(s.HasKey("LEVELSUNLOCK"));
        {
            StoreTransaction inner(s);
            s.SetString("Bike2", "Unlock");
            inner.Commit();
        }
        EXPECT_EQ(SqliteSettingsStore(file).GetString("Bike2"), "Lock");  // not before the outer commit
        outer.Commit();
    }
    SqliteSettingsStore reopened(file);
    EXPECT_EQ(reopened.GetInt("STORECOINS"), 1);
    EXPECT_EQ(reopened.GetString("Bike2"), "Unlock");
    EXPECT_FALSE(reopened.HasKey("LEVELSUNLOCK"));
    // Erasing inside a transaction hides every key until the commit makes it so.
    {
        StoreTransaction t(s);
        s.DeleteAll();
        s.SetInt("OnceCoinsGiven", 1);
        EXPECT_FALSE(s.HasKey("STORECOINS"));
        EXPECT_EQ(s.Entries().size(), 1u);
        t.Commit();
    }
    EXPECT_EQ(SqliteSettingsStore(file).Entries(), (Entries{{"OnceCoinsGiven", 1}}));
}
