/*
 * Keeps a method table with a parallel set of personal method names; lookups return pointers into
 * the table, valid until that entry is removed.
 */
#include "platform/java/JavaInstance.h"

#include <utility>

namespace platform::java {

JavaInstance::JavaInstance(std::string name, JavaMethodTable table)
    : className(std::move(name)), methods(std::move(table))
{
}

const JavaMethod* JavaInstance::FindMethod(std::string_view name) const
{
    const auto found = methods.find(name);
    return found == methods.end() ? nullptr : &found->second;
}

void JavaInstance::AddMethod(std::string name, JavaMethod method, Privacy privacy)
{
    // Adding a name again also replaces its privacy; this precedes the move of name below.
    if (privacy == Privacy::Personal) personal.insert(name);
    else personal.erase(name);
    methods.insert_or_assign(std::move(name), std::move(method));
}

} // namespace platform::java
