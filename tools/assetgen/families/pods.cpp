// The pod in four versions, pointing right (+x): idle, thrust, special and death frames, and the
// larger pictures the hangar shows.
#include <string>

#include "families.h"
#include "pack/asset_catalog.h"
#include "paint/draw.h"
#include "paint/pod_art.h"

namespace assetgen {
namespace {

Canvas podFrame(int version, PodState state, int frame) {
    Canvas c(kPodFrameW, kPodFrameH);
    drawPod(c.cr(), version, state, frame);
    return c;
}

}  // namespace

void makePods(Pack& pack) {
    for (int v = 1; v <= catalog::kPodVersions; ++v) {
        for (int n = 1; n <= 4; ++n) {
            pack.frame(catalog::kPodsAtlas, catalog::podFrame(v, "idle", n),
                       podFrame(v, PodState::Idle, n - 1));
            pack.frame(catalog::kPodsAtlas, catalog::podFrame(v, "thrust", n),
                       podFrame(v, PodState::Thrust, n - 1));
            pack.frame(catalog::kPodsAtlas, catalog::podFrame(v, "special", n),
                       podFrame(v, PodState::Special, n - 1));
        }
        for (int n = 1; n <= 8; ++n) {
            Canvas c(kPodDeathFrameW, kPodDeathFrameH);
            drawPodDeath(c.cr(), v, n - 1);
            // The later half of each death is stored rotated in the sheet. The explosion overflows
            // the pod's own box, which stays 80 x 64, so nothing that tests the pod's box (shots,
            // pick-ups, the carrier) reaches further while it dies.
            c.cleanEdges();
            pack.atlases[catalog::kPodsAtlas].addOverflowing(catalog::podFrame(v, "death", n), std::move(c),
                                                             kPodFrameW, kPodFrameH, n > 4);
        }
        // Hangar picture, 96 x 72, shown at scale X: the same pod with a little stand-by glow.
        Canvas big(96, 72);
        cairo_t* cr = big.cr();
        glow(cr, 50, 36, 40, podGlowColour(v), 0.25);
        cairo_translate(cr, 3, 0);
        cairo_scale(cr, 1.125, 1.125);
        drawPod(cr, v, PodState::Idle, 1);
        pack.imageAndFrame(catalog::kPodsAtlas, catalog::podPicture(v), std::move(big));
    }
}

}  // namespace assetgen
