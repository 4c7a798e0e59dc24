#pragma once

#include <string_view>

namespace eng {
class KeyValueStore;
}

// The save's values by key, as a screen's owners read and write them. The screen builds one from
// its store and hands a copy to each owner that keeps something; every copy refers to the same
// store. Without a store reads give 0 and false and writes do nothing.
class StoredValues {
public:
    StoredValues() = default;
    explicit StoredValues(eng::KeyValueStore* store) : store_(store) {}

    // Read into the key's table (keys::clampStored): a hand-edited save may hold any 32-bit value.
    int readInt(std::string_view key) const;
    // The integer as the save holds it, outside the key's table.
    int readAsSaved(std::string_view key) const;
    bool readBool(std::string_view key) const;

    // Writes wait for commit(), which saves them as the frame ends, in one transaction with the rest
    // of the frame's writes; keep* write and commit, for a value kept the moment it changes.
    void writeInt(std::string_view key, int value) const;
    void writeBool(std::string_view key, bool value) const;
    void commit() const;
    void keepInt(std::string_view key, int value) const {
        writeInt(key, value);
        commit();
    }
    void keepBool(std::string_view key, bool value) const {
        writeBool(key, value);
        commit();
    }

private:
    eng::KeyValueStore* store_ = nullptr;
};
