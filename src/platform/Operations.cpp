/*
 * Looks up an operation by name, giving null for an unknown one.
 */
#include "platform/Operations.h"

namespace tb {
const Operation* OperationTable::Find(std::string_view name) const {
    const auto it = ops_.find(name);
    return it == ops_.end() ? nullptr : &it->second;
}
}  // namespace tb
