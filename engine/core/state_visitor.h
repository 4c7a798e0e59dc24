#pragma once

#include <cstddef>
#include <string>

namespace eng {

// Walks a screen's own fields by name, so tools can show them (snapshots) and scripts can set
// them. A field passed by reference may be written by the visitor when it is settable; values
// passed by value are computed and read-only.
class StateVisitor {
public:
    virtual ~StateVisitor() = default;
    virtual void field(const char* name, int& value, bool settable = true) = 0;
    virtual void field(const char* name, float& value, bool settable = true) = 0;
    virtual void field(const char* name, double& value, bool settable = true) = 0;
    virtual void field(const char* name, bool& value, bool settable = true) = 0;
    virtual void value(const char* name, int value) = 0;
    virtual void value(const char* name, double value) = 0;
    virtual void value(const char* name, bool value) = 0;
    virtual void value(const char* name, const std::string& value) = 0;
    // A read-only value that has nothing to show just now (null in a snapshot). Visitors that
    // only read numbers need not care.
    virtual void nullValue(const char* /*name*/) {}
    // Groups nest. A field inside a group is reached by its dotted path ("kinds.small.alive").
    virtual void beginGroup(const char* name) = 0;
    virtual void endGroup() = 0;
    // A list: its entries are visited as fields or values named by their index ("0", "1", ...),
    // so "kinds.small.hitPoints.3" is one entry. A visitor that does not tell lists from groups
    // sees a group.
    virtual void beginList(const char* name) { beginGroup(name); }
    virtual void endList() { endGroup(); }
};

// Visits every entry of a list of numbers as a field (written in place when settable).
template <class List>
void listFields(StateVisitor& v, const char* name, List& list, bool settable = true) {
    v.beginList(name);
    std::size_t index = 0;
    for (auto& entry : list) v.field(std::to_string(index++).c_str(), entry, settable);
    v.endList();
}

// Visits every entry of a list as a read-only value.
template <class List>
void listValues(StateVisitor& v, const char* name, const List& list) {
    v.beginList(name);
    std::size_t index = 0;
    for (const auto& entry : list) v.value(std::to_string(index++).c_str(), entry);
    v.endList();
}

// Implemented by screens (layers) that show their state.
class StateSource {
public:
    virtual ~StateSource() = default;
    virtual void visitState(StateVisitor& visitor) = 0;
};

}  // namespace eng
