#pragma once

// What the player has been taught, and whether a hint card is holding the battle.
struct TutorialState {
    bool hintPause = false;  // a hint card holds the battle in slow motion
    bool monsterHint1Asked = false;
    bool monsterHint2Asked = false;
    bool monsterHint3Asked = false;
    bool tutorialDone = false;         // "tutorial1": the first monster hint was seen before
    bool specialTutorialDone = false;  // "isTutorialSpecialLaser": aiming has been practised
};
