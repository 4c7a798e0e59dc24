#pragma once

// The portal opens once per battle; its ready flag lives with the battle's phase flags.
struct PortalState {
    bool shown = false;
};
