#pragma once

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
    // Groups nest; their fields are never settable from outside.
    virtual void beginGroup(const char* name) = 0;
    virtual void endGroup() = 0;
    // A list: its entries are visited in order, each named by its index ("0", "1", ...). A visitor
    // that has no lists of its own sees a group of that shape.
    virtual void beginList(const char* name) { beginGroup(name); }
    virtual void endList() { endGroup(); }
};

// Implemented by screens (layers) that show their state.
class StateSource {
public:
    virtual ~StateSource() = default;
    virtual void visitState(StateVisitor& visitor) = 0;
};

}  // namespace eng
