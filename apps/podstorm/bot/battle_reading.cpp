/*
 * Fills a BattleReading by sending a visitor over the battle's state in one walk. readBattle
 * starts from the struct's default values and lends them to the visitor, whose callbacks write
 * into them as fields go by. Numbers of every type meet in one template and booleans in one table
 * lookup. Fields are matched by nesting depth as well as by name, so a field of the same name
 * inside some group does not overwrite a top-level one.
 */
#include "bot/battle_reading.h"

#include <cstring>

#include "engine/core/state_visitor.h"

namespace {

// Keeps the top-level fields it knows and kinds.carrierBoss.killed; skips everything else. A field
// shown twice keeps its last value, as in a snapshot.
class Reader : public eng::StateVisitor {
public:
    explicit Reader(BattleReading& out) : out_(out) {}

    void field(const char* name, int& v, bool) override { number(name, v); }
    void field(const char* name, float& v, bool) override { number(name, static_cast<double>(v)); }
    void field(const char* name, double& v, bool) override { number(name, v); }
    void field(const char* name, bool& v, bool) override { flag(name, v); }
    void value(const char* name, int v) override { number(name, v); }
    void value(const char* name, double v) override { number(name, v); }
    void value(const char* name, bool v) override { flag(name, v); }
    void value(const char* name, const std::string& v) override {
        if (depth_ != 0) return;
        if (is(name, "offerPanel")) out_.offerPanel = v;
        if (is(name, "deathCause")) out_.deathCause = v;
    }
    void beginGroup(const char* name) override {
        // Tested before the increment, at the depth outside the group: kinds opens at 0 and
        // carrierBoss at 1, so killed is then read at depth 2.
        if (depth_ == 0 && is(name, "kinds")) inKinds_ = true;
        if (depth_ == 1 && inKinds_ && is(name, "carrierBoss")) inCarrier_ = true;
        ++depth_;
    }
    void endGroup() override {
        // An end without a begin is ignored, so depth_ never goes negative. Closing a group nested
        // in carrierBoss takes depth_ from 3 to 2 and keeps inCarrier_; closing carrierBoss itself
        // takes it to 1 and clears the flag.
        if (depth_ == 0) return;
        --depth_;
        if (depth_ == 0) inKinds_ = false;
        if (depth_ <= 1) inCarrier_ = false;
    }

private:
    static bool is(const char* name, const char* wanted) { return std::strcmp(name, wanted) == 0; }

    // Whole numbers as a snapshot's reader takes them: a fraction is cut off.
    template <class Number>
    void number(const char* name, Number v) {
        const long n = static_cast<long>(v);
        if (depth_ == 2 && inCarrier_) {
            if (is(name, "killed")) out_.carriersKilled = static_cast<int>(n);
            return;
        }
        if (depth_ != 0) return;
        if (is(name, "zoneNumber")) out_.zoneNumber = static_cast<int>(n);
        if (is(name, "waveNumber")) out_.waveNumber = static_cast<int>(n);
        if (is(name, "runScore")) out_.runScore = n;
    }

    void flag(const char* name, bool v) {
        if (depth_ != 0) return;
        // Ties a shown name to the member it sets. A new flag needs a row below as well as a
        // member in BattleReading, or it keeps its default.
        struct Named {
            const char* name;
            bool BattleReading::*flag;
        };
        static constexpr Named kFlags[] = {{"resultShown", &BattleReading::resultShown},
                                           {"zoneComplete", &BattleReading::zoneComplete},
                                           {"gameOver", &BattleReading::gameOver},
                                           {"paused", &BattleReading::paused},
                                           {"engineStarted", &BattleReading::engineStarted},
                                           {"videoReady", &BattleReading::videoReady},
                                           {"videoAwaitingOutcome", &BattleReading::videoAwaitingOutcome},
                                           {"bossFightActive", &BattleReading::bossFightActive},
                                           {"counting", &BattleReading::counting}};
        for (const Named& f : kFlags)
            if (is(name, f.name)) out_.*f.flag = v;
    }

    BattleReading& out_;
    int depth_ = 0;
    bool inKinds_ = false;
    bool inCarrier_ = false;
};

}  // namespace

BattleReading readBattle(eng::StateSource& source) {
    BattleReading reading;
    Reader reader(reading);
    source.visitState(reader);
    return reading;
}
