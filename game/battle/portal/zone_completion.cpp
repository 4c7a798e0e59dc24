// The zone's boss is dead: progress is saved at once, a crystal rain falls where it died and the
// next button leads to the zone-complete result.
#include "game/battle/portal/zone_completion.h"

#include <algorithm>
#include <string>

#include "engine/audio/audio_engine.h"
#include "engine/core/actions/actions.h"
#include "engine/core/director.h"
#include "engine/core/nodes/label.h"
#include "engine/core/nodes/sprite.h"
#include "game/battle/arena.h"
#include "game/battle/battle_progress.h"
#include "game/battle/drops/drop_state.h"
#include "game/battle/hud/hud_nodes.h"
#include "game/progress/progress_keys.h"

void ZoneCompletion::setUp(const ZoneCompletionStage& stage, ZoneCompletionHooks hooks) {
    stage_ = stage;
    hooks_ = std::move(hooks);
}

void ZoneCompletion::zoneCompleteInstance(eng::Node* boss) {
    CrystalRain& crystalRain = *stage_.rain;
    BattleProgress& progress = *stage_.progress;
    const BossGauge& bossGauge = *stage_.bossGauge;
    // A boss that dies under a running rain (a crystal miner's) does not complete the zone; the
    // frame loop launches a new one when the rain is over.
    if (crystalRain.active || progress.zoneComplete || !boss) return;
    crystalRain.count = 0;
    crystalRain.active = true;
    crystalRain.position = boss->getPosition();
    crystalRain.spread = 0.5f * boss->getBoundingBox().size.width;

    eng::AudioEngine& audio = eng::Director::current()->audio();
    audio.stopBackgroundMusic();
    audio.playBackgroundMusic("bgmusic.wav", true);
    stage_.arena->background->stopAllActions();
    stage_.arena->background->setColor(eng::colors::white);

    bossGauge.fill->runAction(eng::Sequence::create({eng::FadeTo::create(1.0f, 0), eng::Hide::create()}));
    bossGauge.shade->runAction(eng::FadeTo::create(1.0f, 0));
    bossGauge.label->runAction(eng::FadeTo::create(1.0f, 0));

    progress.zoneComplete = true;
    hooks_.hideWeaponSwitch();
    hooks_.showNextButton();

    const int completed = progress.zoneNumber;
    ++progress.zoneNumber;
    // Completing a lower zone again never closes the zones opened since.
    stage_.store.writeInt(keys::kAccomplishedZone,
                          std::max(stage_.store.readInt(keys::kAccomplishedZone), progress.zoneNumber));
    stage_.store.writeInt(keys::kCurrentZone, progress.zoneNumber);
    stage_.store.commit();

    eng::Label& objective = *stage_.hud->objectiveLabel;
    objective.stopAllActions();
    objective.setVisible(true);
    objective.setString("CONGRATULATIONS! ZONE " + std::to_string(completed) + " COMPLETE");
    objective.setOpacity(255);
}
