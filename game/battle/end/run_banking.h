#pragma once

struct EndOfRunState;

// The arithmetic of banking a run and of the result's count-up, apart from the screen.
namespace run_banking {

// The stored balance after banking `runScore`: a score below 0 (only a script can make one)
// takes nothing away, and the balance stops at the largest value the store holds.
int bankedBalance(int balance, int runScore);

// How far each frame of the count-up moves: 0.3 of the score, but at least 1 for a positive
// score, so that scores of 1 to 3 finish counting too.
int countStep(int score);

// What one frame of the count-up changed.
struct CountFrame {
    bool scoreChanged = false;
    bool crystalsChanged = false;
};

// One frame: the score shown goes down by the step to 0, the crystals shown go up by the step to
// the target; once they are there the counting flag is cleared.
CountFrame advanceCount(EndOfRunState& state);

}  // namespace run_banking
