#pragma once
// Addresses that arrive as data (in a downloaded document) and the storage they belong to.
// A document may name an http(s) address, a path relative to the storage's base, or, when the
// storage is a folder (file://), a file inside that folder. Nothing else is ever fetched: no
// other scheme, no other folder, no ".." and no encoded way around either.
#include <optional>
#include <string>
#include <string_view>

namespace tb::web {

// The lower-case scheme of an absolute address ("http", "https", "file"), or "" when it has none.
std::string Scheme(std::string_view address);

// The address to fetch for `address` found in a document of the storage at `base` (which ends
// in "/"), or nothing when it may not be fetched.
std::optional<std::string> ResolveInStorage(std::string_view address, std::string_view base);

// A storage base as given on the command line: "file:///folder/" or "http(s)://host[:port]/path/"
// (a missing final "/" is added); nothing when it is neither.
std::optional<std::string> NormalizeBase(std::string_view base);

// "file:///a/b c/" for the folder /a/b c (characters outside the unreserved set are %-encoded).
std::string FileAddress(std::string_view folder);

}  // namespace tb::web
