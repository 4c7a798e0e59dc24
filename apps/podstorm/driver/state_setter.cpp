/*
 * Sets one field of a screen's state from text, or lists the names that can be set, by sending a
 * FieldWriter through the source's visitState. The writer compares the dotted path of each visited
 * name with the wanted one and, on a match, parses the text and assigns through the field's
 * reference. found_, written_ and error_ carry the outcome back, and setStateField turns them into
 * unknown, refused or ok. The visit goes on after a match, so settable names are still gathered
 * from the fields that follow.
 */
#include "driver/state_setter.h"

#include <cmath>
#include <limits>

#include "driver/script.h"
#include "engine/core/state_visitor.h"

namespace {

// Visits every field; at the top level it lists the settable ones and writes the named one.
class FieldWriter : public eng::StateVisitor {
public:
    // Both strings are borrowed and must outlive the visit. With a null name the writer only
    // lists: visit() then returns false, so value_ is not read.
    FieldWriter(const std::string* name, const std::string* value) : name_(name), value_(value) {}

    void field(const char* n, int& v, bool settable) override {
        if (!visit(n, settable)) return;
        auto parsed = parseInteger(*value_);
        // Where long is wider than int, 3000000000 parses but does not fit; it is refused here
        // rather than changed by the cast.
        if (!parsed || *parsed < std::numeric_limits<int>::min() ||
            *parsed > std::numeric_limits<int>::max()) {
            refuse("an integer");
            return;
        }
        v = static_cast<int>(*parsed);
    }
    void field(const char* n, float& v, bool settable) override {
        if (!visit(n, settable)) return;
        // Beyond a float's range the conversion has no defined result.
        if (auto parsed = parseNumber(*value_);
            parsed && std::abs(*parsed) <= std::numeric_limits<float>::max()) {
            v = static_cast<float>(*parsed);
        } else {
            refuse("a number");
        }
    }
    void field(const char* n, double& v, bool settable) override {
        if (!visit(n, settable)) return;
        if (auto parsed = parseNumber(*value_)) {
            v = *parsed;
        } else {
            refuse("a number");
        }
    }
    void field(const char* n, bool& v, bool settable) override {
        if (!visit(n, settable)) return;
        if (auto parsed = parseBoolean(*value_)) {
            v = *parsed;
        } else {
            refuse("true or false");
        }
    }
    void value(const char* n, int) override { readOnly(n); }
    void value(const char* n, double) override { readOnly(n); }
    void value(const char* n, bool) override { readOnly(n); }
    void value(const char* n, const std::string&) override { readOnly(n); }
    void nullValue(const char* n) override { readOnly(n); }
    void beginGroup(const char* n) override {
        // Gives a group's name its own message; without this it would be reported as an unknown
        // field.
        if (name_ && *name_ == path(n)) {
            found_ = true;
            error_ = "'" + *name_ + "' is a group of fields and cannot be set";
        }
        groups_.push_back(path(n));
    }
    void endGroup() override {
        if (!groups_.empty()) groups_.pop_back();
    }

    std::vector<std::string> settableNames;
    bool found_ = false;
    bool written_ = false;
    std::string error_;

private:
    // The dotted path of a name at the current place: "kinds.carrierBoss.hitPoints.0".
    std::string path(const char* n) const { return groups_.empty() ? n : groups_.back() + "." + n; }

    // True when this is the field to write now. Only top-level names are listed as settable;
    // fields inside groups and lists are reached by their path.
    bool visit(const char* n, bool isSettable) {
        if (isSettable && groups_.empty()) settableNames.emplace_back(n);
        if (!name_ || *name_ != path(n)) return false;
        found_ = true;
        if (!isSettable) {
            error_ = "'" + *name_ + "' cannot be set";
            return false;
        }
        // Set before the text is parsed; refuse() takes it back when the text does not fit the
        // type, and the field then keeps its old value.
        written_ = true;
        return true;
    }
    void readOnly(const char* n) {
        if (name_ && *name_ == path(n)) {
            found_ = true;
            error_ = "'" + *name_ + "' cannot be set";
        }
    }
    void refuse(const char* expected) {
        written_ = false;
        error_ = "'" + *name_ + "' takes " + expected + ", not '" + *value_ + "'";
    }

    const std::string* name_;
    const std::string* value_;
    std::vector<std::string> groups_;  // the path of each open group, outermost first
};

}  // namespace

StateSetResult setStateField(eng::StateSource& source, const std::string& name, const std::string& value) {
    FieldWriter writer(&name, &value);
    source.visitState(writer);
    StateSetResult result;
    result.settable = writer.settableNames;
    // Tested first because error_ is still empty when no name matched.
    if (!writer.found_) {
        result.error = "unknown field '" + name + "'";
    } else if (!writer.written_) {
        result.error = writer.error_;
    } else {
        result.ok = true;
    }
    return result;
}

std::vector<std::string> settableFields(eng::StateSource& source) {
    FieldWriter writer(nullptr, nullptr);
    source.visitState(writer);
    return writer.settableNames;
}
