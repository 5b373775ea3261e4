// The store's typed reads of what is in its file. The first byte picks what the rest is:
//   even: rows (key, type, value of any SQLite kind) put in a settings table, then read back;
//   odd:  a whole database file, read as it is.
// A value comes back only under the type its row names and only when it fits that type (an int
// within 32 bits, a finite float within float range); every row that does fit comes back.
#include <sqlite3.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>
#include <string>
#include <variant>
#include <vector>

#include "FuzzCheck.h"
#include "platform/SettingsStore.h"

namespace {

// Reads the fuzz input front to back. Running out is not an error: missing bytes read as 0, so
// input cut off anywhere still builds whole rows. It only points into the buffer, which must
// outlive it.
class Bytes {
  public:
    Bytes(const uint8_t* data, size_t size) : p_(data), left_(size) {}
    bool empty() const { return left_ == 0; }
    uint8_t Byte() { return left_ ? (--left_, *p_++) : 0; }
    // The length byte gives 0 to most, cut to what is left. std::min takes left_ by reference, so
    // it sees the count after Byte() has spent the length byte: with 5 bytes left, most 12 and a
    // length byte of 25, 25 % 13 asks for 12 and gets 4.
    std::string Text(size_t most) {
        const size_t n = std::min<size_t>(Byte() % (most + 1), left_);
        std::string s(reinterpret_cast<const char*>(p_), n);
        p_ += n;
        left_ -= n;
        return s;
    }
    // The first byte ends up highest, and a short input leaves zeros below it: 01 02 and then
    // nothing gives 0x0102000000000000.
    int64_t Int64() {
        uint64_t v = 0;
        for (int i = 0; i < 8; ++i) v = v << 8 | Byte();
        return static_cast<int64_t>(v);
    }
    // Copies the bits instead of converting the number, so NaN, infinities and denormals turn up
    // too.
    double Double() {
        const int64_t bits = Int64();
        double d;
        std::memcpy(&d, &bits, sizeof d);
        return d;
    }

  private:
    const uint8_t* p_;
    size_t left_;
};

struct Row {
    int64_t type = 0;
    int kind = SQLITE_NULL;
    int64_t i = 0;
    double d = 0;
};

// Keeps its own model of the table beside the real one, then holds ReadRows to it: first the
// number of rows returned, then each value against the row under its key.
void FromRows(Bytes in) {
    sqlite3* db = nullptr;
    FUZZ_CHECK(sqlite3_open(":memory:", &db) == SQLITE_OK);
    // The value column has no declared type, so SQLite keeps each value in the kind it was bound
    // as instead of converting it.
    FUZZ_CHECK(sqlite3_exec(db,
                            "CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, "
                            "value);",
                            nullptr, nullptr, nullptr) == SQLITE_OK);
    sqlite3_stmt* put = nullptr;
    FUZZ_CHECK(sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO settings VALUES (?1, ?2, ?3);", -1, &put,
                                  nullptr) == SQLITE_OK);
    // One entry a key, as the primary key and INSERT OR REPLACE leave one row a key: a repeated
    // key overwrites in both.
    std::map<std::string, Row> rows;
    for (int n = 0; n < 64 && !in.empty(); ++n) {
        std::string key = in.Text(12);
        if (key.find('\0') != std::string::npos) key.resize(key.find('\0'));  // a key is read as C text
        const uint8_t t = in.Byte();
        Row row;
        row.type = t < 250 ? t % 4 : in.Int64();  // mostly the three kinds, sometimes any number
        sqlite3_bind_text(put, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        sqlite3_bind_int64(put, 2, row.type);
        std::string text;
        switch (in.Byte() % 6) {
            case 0:
                row.kind = SQLITE_INTEGER;
                // The second form lands near multiples of 2^31 to try the int limit from both
                // sides: a high byte of 1 with -1 gives 2147483647, which fits, and with 0 gives
                // 2147483648, which does not.
                row.i =
                    in.Byte() % 2 ? in.Int64() : static_cast<int8_t>(in.Byte()) + (int64_t{in.Byte()} << 31);
                sqlite3_bind_int64(put, 3, row.i);
                break;
            case 1:
                row.kind = SQLITE_FLOAT;
                row.d = in.Double();
                sqlite3_bind_double(put, 3, row.d);
                break;
            case 2:
            case 3:
                text = in.Text(24);
                sqlite3_bind_text(put, 3, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
                break;
            case 4:
                text = in.Text(24);
                sqlite3_bind_blob(put, 3, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
                break;
            default:
                sqlite3_bind_null(put, 3);
        }
        FUZZ_CHECK(sqlite3_step(put) == SQLITE_DONE);
        // A reset keeps the old bindings, which does no harm because each turn binds all three
        // parameters again.
        sqlite3_reset(put);
        // What SQLite keeps, as SQLite says (a NaN double is kept as NULL, for one).
        sqlite3_stmt* got = nullptr;
        sqlite3_prepare_v2(db, "SELECT typeof(value), value FROM settings WHERE key = ?1;", -1, &got,
                           nullptr);
        sqlite3_bind_text(got, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        FUZZ_CHECK(sqlite3_step(got) == SQLITE_ROW);
        // The kind is asked first: after a read that converts the value, sqlite3_column_type is no
        // longer defined.
        row.kind = sqlite3_column_type(got, 1);
        row.i = sqlite3_column_int64(got, 1);
        row.d = sqlite3_column_double(got, 1);
        sqlite3_finalize(got);
        rows[key] = row;
    }
    // sqlite3_close refuses a connection that still has an open statement.
    sqlite3_finalize(put);

    std::vector<std::pair<std::string, tb::StoreValue>> out;
    FUZZ_CHECK(tb::SqliteSettingsStore::ReadRows(db, out) == SQLITE_OK);
    sqlite3_close(db);
    size_t fitting = 0;
    for (const auto& [key, row] : rows) {
        const bool isInt =
            row.type == 0 && row.kind == SQLITE_INTEGER && row.i >= INT_MIN && row.i <= INT_MAX;
        // A whole number under the float type counts as well, judged by its value as a double.
        // 1e39 is finite but beyond FLT_MAX, so its row must stay out.
        const bool isFloat = row.type == 1 && (row.kind == SQLITE_INTEGER || row.kind == SQLITE_FLOAT) &&
                             std::isfinite(row.d) && std::fabs(row.d) <= FLT_MAX;
        // Type 2 fits whatever the kind, NULL and blobs included. Each condition wants a different
        // type, so a row adds at most 1.
        fitting += isInt || isFloat || row.type == 2;
    }
    FUZZ_CHECK(out.size() == fitting);
    for (const auto& [key, value] : out) {
        const auto it = rows.find(key);
        FUZZ_CHECK(it != rows.end());
        const Row& row = it->second;
        if (const int* i = std::get_if<int>(&value))
            FUZZ_CHECK(row.type == 0 && row.kind == SQLITE_INTEGER && *i == row.i);
        else if (const float* f = std::get_if<float>(&value))
            FUZZ_CHECK(row.type == 1 && std::isfinite(*f) && *f == static_cast<float>(row.d));
        else
            FUZZ_CHECK(row.type == 2);
    }
}

void FromFile(const uint8_t* data, size_t size) {
    sqlite3* db = nullptr;
    FUZZ_CHECK(sqlite3_open(":memory:", &db) == SQLITE_OK);
    // An empty image is skipped because sqlite3_malloc64(0) returns null, which the check below
    // would take for a failure. The database then has no settings table at all.
    if (size > 0) {
        // SQLite frees the copy with the connection.
        auto* image = static_cast<unsigned char*>(sqlite3_malloc64(size));
        FUZZ_CHECK(image != nullptr);
        std::memcpy(image, data, size);
        sqlite3_deserialize(db, "main", image, static_cast<sqlite3_int64>(size),
                            static_cast<sqlite3_int64>(size),
                            SQLITE_DESERIALIZE_FREEONCLOSE | SQLITE_DESERIALIZE_READONLY);
    }
    std::vector<std::pair<std::string, tb::StoreValue>> out;
    const int rc = tb::SqliteSettingsStore::ReadRows(db, out);
    // There is no model to compare with here, so only the promise about floats is checked, also on
    // rows read before an error.
    for (const auto& [key, value] : out)
        if (const float* f = std::get_if<float>(&value)) FUZZ_CHECK(std::isfinite(*f));
    FUZZ_CHECK(rc == SQLITE_OK || rc != SQLITE_ROW);
    sqlite3_close(db);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Quiet();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Without a first byte there is no mode to pick, and size - 1 would wrap round.
    if (size == 0) return 0;
    if (data[0] % 2 == 0)
        FromRows(Bytes(data + 1, size - 1));
    else
        FromFile(data + 1, size - 1);
    return 0;
}
