/*
 * Decides which addresses may be fetched and builds storage bases. ResolveInStorage sorts an
 * address by its scheme: http(s) is left to AppServices::IsOpenableAddress, a relative path is
 * checked and appended to the base, and a file address must lie below a file base. Checks on paths
 * look at the decoded text, but the result keeps the original encoding. NormalizeBase supplies the
 * final "/" that ResolveInStorage relies on in its base.
 */
#include "platform/services/WebAddress.h"

#include <cctype>
#include <vector>

#include "platform/services/AppServices.h"

namespace tb::web {

namespace {

int Hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The path with %XX decoded; nothing when an escape is broken or decodes to a NUL.
std::optional<std::string> Decode(std::string_view s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '%') {
            out += s[i];
            continue;
        }
        // Both digits must exist: "%4" is refused, while in "a%41" the escape at index 1 ends at
        // index 3, the last one.
        if (i + 2 >= s.size()) return std::nullopt;
        const int hi = Hex(s[i + 1]), lo = Hex(s[i + 2]);
        if (hi < 0 || lo < 0) return std::nullopt;
        const char c = static_cast<char>(hi * 16 + lo);
        if (c == '\0') return std::nullopt;
        out += c;
        i += 2;
    }
    return out;
}

// A relative path made only of plain names: no empty, "." or ".." segment, no backslash, no
// query or fragment, no control characters.
bool IsPlainRelativePath(std::string_view decoded) {
    if (decoded.empty() || decoded.front() == '/') return false;
    for (const char ch : decoded) {
        const auto c = static_cast<unsigned char>(ch);
        if (c < 0x20 || c == 0x7F || c == '\\' || c == '?' || c == '#') return false;
    }
    size_t start = 0;
    // The "<=" gives a trailing slash its own empty segment: for "a/" the second pass starts at 2,
    // the size, and refuses it. For "a" the next start is 2, past the size of 1, and the loop
    // ends.
    while (start <= decoded.size()) {
        const size_t end = std::min(decoded.find('/', start), decoded.size());
        const std::string_view seg = decoded.substr(start, end - start);
        if (seg.empty() || seg == "." || seg == "..") return false;
        start = end + 1;
    }
    return true;
}

// The path part of a file:// address ("file:///x" and "file://localhost/x" give "/x").
std::optional<std::string_view> FilePath(std::string_view address) {
    // Callers must have checked that the scheme is "file", since seven characters are cut off
    // unseen.
    std::string_view rest = address.substr(7);  // after "file://"
    // Another host, or a longer name such as "localhostx", leaves something other than "/" in
    // front and is refused below.
    if (rest.substr(0, 9) == "localhost") rest = rest.substr(9);
    if (rest.empty() || rest.front() != '/') return std::nullopt;
    return rest;
}

}  // namespace

std::string Scheme(std::string_view address) {
    const size_t colon = address.find(':');
    // Only "://" counts, so "mailto:x" has no scheme here; ResolveInStorage catches it by its
    // colon.
    if (colon == std::string_view::npos || colon == 0 || address.substr(colon, 3) != "://") return "";
    std::string s;
    for (size_t i = 0; i < colon; ++i) {
        const char c = address[i];
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.') return "";
        s += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return s;
}

std::optional<std::string> ResolveInStorage(std::string_view address, std::string_view base) {
    const std::string scheme = Scheme(address);
    if (scheme == "http" || scheme == "https") {
        if (!AppServices::IsOpenableAddress(address)) return std::nullopt;
        return std::string(address);
    }
    const std::string baseScheme = Scheme(base);
    if (scheme.empty()) {
        if (address.find(':') != std::string_view::npos) return std::nullopt;  // "data:", "mailto:"
        // Decoding comes first so that "%2e%2e/x" is seen as "../x" and refused.
        const auto decoded = Decode(address);
        if (!decoded || !IsPlainRelativePath(*decoded)) return std::nullopt;
        if (baseScheme != "file" && baseScheme != "http" && baseScheme != "https") return std::nullopt;
        // Looks at the raw text: "a b" is refused, "a%20b" passes.
        for (const char ch : address)
            if (static_cast<unsigned char>(ch) <= 0x20) return std::nullopt;
        return std::string(base) + std::string(address);
    }
    if (scheme != "file" || baseScheme != "file") return std::nullopt;
    const auto path = FilePath(address);
    const auto basePath = FilePath(base);
    if (!path || !basePath) return std::nullopt;
    const auto decoded = Decode(*path), decodedBase = Decode(*basePath);
    if (!decoded || !decodedBase) return std::nullopt;
    // Equal length is refused too, as the base itself is no file. The base's final "/" matters:
    // "/data/" does not match "/database/x", which "/data" would.
    if (decoded->size() <= decodedBase->size() || decoded->compare(0, decodedBase->size(), *decodedBase) != 0)
        return std::nullopt;
    // Only the remainder is checked: base "/data/" and "/data/a/b.png" leave "a/b.png".
    if (!IsPlainRelativePath(std::string_view(*decoded).substr(decodedBase->size()))) return std::nullopt;
    return std::string(address);
}

std::optional<std::string> NormalizeBase(std::string_view base) {
    std::string b(base);
    if (b.empty()) return std::nullopt;
    // Added before the checks, so they see the very text that is returned.
    if (b.back() != '/') b += '/';
    const std::string scheme = Scheme(b);
    if (scheme == "file") {
        const auto path = FilePath(b);
        if (!path || !Decode(*path)) return std::nullopt;
        for (const char ch : b)
            if (static_cast<unsigned char>(ch) < 0x20) return std::nullopt;
        return b;
    }
    if ((scheme == "http" || scheme == "https") && AppServices::IsOpenableAddress(b)) return b;
    return std::nullopt;
}

std::string FileAddress(std::string_view folder) {
    static const char* kHex = "0123456789ABCDEF";
    std::string out = "file://";
    for (const char ch : folder) {
        const auto c = static_cast<unsigned char>(ch);
        if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
            out += ch;
        } else {
            // Encodes byte by byte: a space, 0x20, gives digits 2 and 0, hence "%20".
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    if (out.back() != '/') out += '/';
    return out;
}

}  // namespace tb::web
