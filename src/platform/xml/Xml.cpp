/*
 * Wraps pugixml so that callers see only untyped pointers. Parse loads the text into a document on
 * the heap, and child() steps down from its root, handing each node found the same shared handle.
 */
#include "platform/xml/Xml.h"

#include <pugixml.hpp>

namespace tb::xml {

namespace {
pugi::xml_node Of(void* n) {
    return pugi::xml_node(static_cast<pugi::xml_node_struct*>(n));
}
}  // namespace

std::string Node::name() const {
    return node_ ? Of(node_).name() : "";
}

Node Node::child(std::string_view name) const {
    if (!node_) return {};
    // Text and comments are siblings too, so only element nodes are compared by name.
    for (pugi::xml_node c = Of(node_).first_child(); c; c = c.next_sibling())
        if (c.type() == pugi::node_element && name == c.name()) return Node(doc_, c.internal_object());
    return {};
}

std::optional<std::string> Node::attribute(std::string_view name) const {
    if (!node_) return std::nullopt;
    // An attribute that is present but empty gives an empty string, not nothing.
    for (pugi::xml_attribute a = Of(node_).first_attribute(); a; a = a.next_attribute())
        if (name == a.name()) return std::string(a.value());
    return std::nullopt;
}

Parsed Parse(std::string_view text) {
    auto doc = std::make_shared<pugi::xml_document>();
    const pugi::xml_parse_result r = doc->load_buffer(text.data(), text.size());
    Parsed out;
    out.ok = static_cast<bool>(r);
    if (!out.ok) out.error = std::string(r.description()) + " at offset " + std::to_string(r.offset);
    void* root = doc->internal_object();
    // The handle shares ownership of the document, which the raw root pointer points into.
    out.document = Node(std::shared_ptr<const void>(doc, doc.get()), root);
    return out;
}

}  // namespace tb::xml
