#pragma once
// An XML document reader: parse a text, select a child element by name, read an attribute by
// name. Nodes keep their document alive, so a node can be stored and read later.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace tb::xml {

struct Parsed;
Parsed Parse(std::string_view text);

class Node {
  public:
    Node() = default;
    // False for the empty node that a missing child gives.
    explicit operator bool() const { return node_ != nullptr; }
    std::string name() const;
    // The first child element with this exact name; an empty node when there is none.
    Node child(std::string_view name) const;
    // The attribute's text; nothing when the attribute is missing.
    std::optional<std::string> attribute(std::string_view name) const;

  private:
    friend Parsed Parse(std::string_view text);
    Node(std::shared_ptr<const void> doc, void* node) : doc_(std::move(doc)), node_(node) {}
    std::shared_ptr<const void> doc_;
    void* node_ = nullptr;
};

struct Parsed {
    Node document;      // the document node: its children are the root elements
    bool ok = false;    // false: `error` says why, and `document` holds what was read up to there
    std::string error;  // the parser's description and the offset where it stopped
};

// Parses a whole text. A text that is not well-formed still gives the part read before the
// fault (the elements and attributes that were complete by then).
Parsed Parse(std::string_view text);

}  // namespace tb::xml
