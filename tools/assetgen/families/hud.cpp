// Battle HUD pictures: gauges, tap markers, the attack radius, warnings, hint cards and the
// weapon-switch panel.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "families.h"
#include "pack/asset_catalog.h"
#include "paint/draw.h"
#include "paint/monster_art.h"

namespace assetgen {
namespace {

// Paints each HUD picture on a canvas of its own, which makeHud stores under a fixed file name.
// Pictures that share a layout come from one painter with parameters, while the hint and monster
// cards are filled from small records. Card text is wrapped to the card's width, but the card
// never grows in height, so longer wording has to be checked against the fixed size. Within a
// painter the order of calls is the stacking order: later shapes cover earlier ones.
const Rgb kCardBorder = rgb(253, 192, 130);

// Shown at scale X x 1.5 = 3: 558 points across, a little under the 640-point window height.
Canvas attackRadius() {
    Canvas c(186, 186);
    cairo_t* cr = c.cr();
    glow(cr, 93, 93, 93, rgb(255, 90, 60), 0.08);
    // Ten units drawn, then seven skipped. The dash stays set on this context, so a solid stroke
    // added later would have to clear it first.
    const double dash[] = {10, 7};
    cairo_set_dash(cr, dash, 2, 0);
    // cairo_arc draws a line from any current point to the start of the arc, so the path is
    // emptied first. Radius 90 plus half the line width reaches 91, inside the 93-unit half width.
    cairo_new_path(cr);
    cairo_arc(cr, 93, 93, 90, 0, 2 * kPi);
    setSource(cr, rgb(255, 120, 90), 0.6);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    return c;
}

Canvas tapMarker(bool doubleRing) {
    Canvas c(64, 64);
    cairo_t* cr = c.cr();
    glow(cr, 32, 32, 30, kWhite, 0.2);
    cairo_new_path(cr);
    cairo_arc(cr, 32, 32, 26, 0, 2 * kPi);
    setSource(cr, kWhite, 0.9);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    if (doubleRing) {
        cairo_new_path(cr);
        cairo_arc(cr, 32, 32, 17, 0, 2 * kPi);
        setSource(cr, kWhite, 0.7);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    }
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // Four ticks at right angles run from radius 22 to 30 and so cross the ring at 26. Their round
    // caps add 1.25, which still fits the 32-unit half width.
    for (int i = 0; i < 4; ++i) {
        const double a = i * kPi / 2;
        cairo_new_path(cr);
        cairo_move_to(cr, 32 + std::cos(a) * 22, 32 + std::sin(a) * 22);
        cairo_line_to(cr, 32 + std::cos(a) * 30, 32 + std::sin(a) * 30);
        setSource(cr, kWhite);
        cairo_set_line_width(cr, 2.5);
        cairo_stroke(cr);
    }
    glow(cr, 32, 32, 5, kWhite, 1);
    return c;
}

// A pointing hand tapping, with ripples under the fingertip.
Canvas gesture() {
    Canvas c(48, 48);
    cairo_t* cr = c.cr();
    // The ripples come first so that the hand covers them; the wider one is fainter, as if fading
    // outwards.
    for (double r : {6.0, 11.0}) {
        cairo_new_path(cr);
        cairo_arc(cr, 19, 12, r, 0, 2 * kPi);
        setSource(cr, kWhite, r < 8 ? 0.8 : 0.45);
        cairo_set_line_width(cr, 1.8);
        cairo_stroke(cr);
    }
    cairo_new_path(cr);
    roundedRect(cr, 16, 10, 7, 22, 3.5);  // index finger
    cairo_path_t* finger = cairo_copy_path(cr);
    cairo_new_path(cr);
    roundedRect(cr, 15, 24, 22, 20, 7);  // palm
    cairo_path_t* palm = cairo_copy_path(cr);
    cairo_new_path(cr);
    // The palm is painted second and hides the lower end of the finger, from y 24 down. Both use
    // the same gradient range, 10 to 44, so the shading runs on from one shape to the other.
    for (auto* p : {finger, palm}) {
        cairo_new_path(cr);
        cairo_append_path(cr, p);
        setSource(cr, kBlack, 0.8);
        cairo_set_line_width(cr, 3);
        // The path is preserved for the fill that follows. The fill covers the inner half of the
        // 3-unit stroke and leaves a 1.5-unit dark rim.
        cairo_stroke_preserve(cr);
        fillVertical(cr, 10, 44, kWhite, rgb(210, 215, 230));
    }
    for (double x : {25.0, 30.0}) {
        cairo_new_path(cr);
        cairo_move_to(cr, x, 26);
        cairo_line_to(cr, x, 31);
        setSource(cr, rgb(120, 120, 140));
        cairo_set_line_width(cr, 1.2);
        cairo_stroke(cr);
    }
    // Paths from cairo_copy_path belong to the caller and must be destroyed here.
    cairo_path_destroy(finger);
    cairo_path_destroy(palm);
    return c;
}

// All measures scale with size around (cx, cy). For size 19 at y 12.5 the tip is at 3, the base at
// 21.05 and the half width is 10.45, which fits a 24-unit canvas.
void warningTriangle(cairo_t* cr, double cx, double cy, double size) {
    polygonPath(
        cr,
        {{cx, cy - size * 0.5}, {cx + size * 0.55, cy + size * 0.45}, {cx - size * 0.55, cy + size * 0.45}});
    fillVertical(cr, cy - size * 0.5, cy + size * 0.45, rgb(255, 90, 70), rgb(190, 20, 20));
    polygonPath(
        cr,
        {{cx, cy - size * 0.5}, {cx + size * 0.55, cy + size * 0.45}, {cx - size * 0.55, cy + size * 0.45}});
    setSource(cr, rgb(255, 230, 200));
    // The 1.0 floor takes over below a size of about 14, so small triangles keep a visible border.
    cairo_set_line_width(cr, std::max(1.0, size * 0.07));
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    TextStyle mark{size * 0.6, kWhite};
    drawText(cr, "!", cx, cy + size * 0.08, mark);
}

Canvas warningArrow() {
    Canvas c(24, 24);
    glow(c.cr(), 12, 12, 12, rgb(255, 60, 40), 0.5);
    warningTriangle(c.cr(), 12, 12.5, 19);
    return c;
}

Canvas lowAmmo() {
    Canvas c(96, 32);
    cairo_t* cr = c.cr();
    panel(cr, 1, 3, 94, 26, 8, rgb(120, 20, 20), rgb(60, 0, 0), rgb(255, 90, 70), 1.5);
    warningTriangle(cr, 15, 16, 16);
    // The text may take 64 units around x 57, so 25 to 89. That clears the triangle, whose right
    // corner is at 15 + 16 * 0.55 = 23.8.
    drawTextFit(cr, "LOW AMMO", 57, 16, 64, {13, rgb(255, 230, 200), true, false, 2.0, kBlack});
    return c;
}

Canvas specialFill() {
    Canvas c(340, 20);
    cairo_t* cr = c.cr();
    roundedRect(cr, 1, 1, 338, 18, 6);
    fillHorizontal(cr, 0, 340, rgb(255, 200, 40), rgb(255, 60, 200));
    // The same outline is built three times, for the gradient, the clip and the border. The clip
    // keeps stripes and gloss inside the rounded corners.
    roundedRect(cr, 1, 1, 338, 18, 6);
    cairo_clip(cr);
    // Stripes begin left of the bar because each one leans 8 units to the right; starting at 0
    // would leave the left end bare.
    for (int x = -20; x < 340; x += 16) {
        polygonPath(cr, {{x + 0.0, 19}, {x + 8.0, 1}, {x + 14.0, 1}, {x + 6.0, 19}});
        setSource(cr, kWhite, 0.15);
        cairo_fill(cr);
    }
    cairo_rectangle(cr, 0, 2, 340, 6);
    setSource(cr, kWhite, 0.3);
    cairo_fill(cr);
    // The clip must go before the border is stroked, or the outer half of the line would be cut
    // away.
    cairo_reset_clip(cr);
    roundedRect(cr, 1, 1, 338, 18, 6);
    setSource(cr, rgb(90, 20, 60));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    return c;
}

Canvas darkBar(int w, int h, Rgb border) {
    Canvas c(w, h);
    cairo_t* cr = c.cr();
    // Dividing by 3.0 rather than 3 keeps the fraction: a height of 20 gives a corner radius of
    // about 6.7, and 14 gives about 4.7.
    roundedRect(cr, 1, 1, w - 2, h - 2, h / 3.0);
    setSource(cr, rgb(10, 8, 20), 0.78);
    cairo_fill(cr);
    roundedRect(cr, 1, 1, w - 2, h - 2, h / 3.0);
    setSource(cr, border, 0.9);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    return c;
}

Canvas bossFill() {
    Canvas c(500, 14);
    cairo_t* cr = c.cr();
    // The canvas matches the boss gauge's shade, but the inset is 2 instead of 1, so the fill ends
    // one unit inside the shade's edge on every side.
    roundedRect(cr, 2, 2, 496, 10, 4);
    fillVertical(cr, 2, 12, rgb(255, 110, 90), rgb(150, 0, 10));
    cairo_rectangle(cr, 4, 3, 492, 3);
    setSource(cr, kWhite, 0.3);
    cairo_fill(cr);
    return c;
}

Canvas unlockBadge() {
    Canvas c(180, 24);
    cairo_t* cr = c.cr();
    panel(cr, 1, 1, 178, 22, 10, rgb(255, 120, 220), rgb(140, 20, 120), kWhite, 1.5);
    drawTextFit(cr, "SPECIAL READY!", 90, 12, 160, {13, kWhite, true, false, 2.0, rgb(80, 0, 60)});
    return c;
}

// A caption card: dark glassy panel, title, wrapped text and an arrow pointing at what it explains.
// `bodySize` is chosen with the card's scale on screen so the text is about 19 points there
// (capitals about 14 px at 960 x 640): 14 for the cards shown at 1.4, 12 for the portal's at 1.6.
struct Card {
    int width, height;
    std::string title;
    std::string text;
    Point arrowTip;  // in card coordinates; no arrow when negative
    double bodySize;
};

Canvas hintCard(const Card& card) {
    Canvas c(card.width, card.height);
    cairo_t* cr = c.cr();
    const double w = card.width, h = card.height;
    panel(cr, 2, 2, w - 4, h - 4, 10, rgb(30, 40, 70), rgb(10, 14, 30), kCardBorder, 2);
    const double titleSize = h * 0.2;
    drawTextFit(cr, card.title, w / 2, 6 + titleSize * 0.6, w - 20,
                {titleSize, rgb(255, 230, 120), true, false, 2.5});
    TextStyle body{card.bodySize, kWhite, true};
    const auto lines = wrapText(cr, card.text, w - 20, body);
    // For an 80-unit card the title size is 16, so the body starts at 8 + 22.4 = 30.4 and size 14
    // text steps by 16.1. Three lines end at 62.6; a fourth at 78.7 would sit on the bottom edge.
    double y = 8 + titleSize * 1.4;
    for (const auto& line : lines) {
        drawText(cr, line, w / 2, y, body);
        y += body.size * 1.15;
    }
    if (card.arrowTip.x >= 0) {
        const Point tip = card.arrowTip;
        // (ux, uy) is the unit direction from the card's centre to the tip, so the arrow points
        // outwards. The tip must differ from the centre, since the length is a divisor. Tip (186,
        // 76) on a 200 by 80 card gives about (0.92, 0.39) and a base near (174.9, 71.4); the
        // other two corners lie 7 units to either side of it.
        const double dx = tip.x - w / 2, dy = tip.y - h / 2, len = std::hypot(dx, dy);
        const double ux = dx / len, uy = dy / len;
        const Point base{tip.x - ux * 12, tip.y - uy * 12};
        polygonPath(cr, {tip, {base.x - uy * 7, base.y + ux * 7}, {base.x + uy * 7, base.y - ux * 7}});
        setSource(cr, rgb(255, 230, 120));
        cairo_fill(cr);
    }
    return c;
}

// The pointers are not owned; makeHud fills them with string literals, which outlive the cards.
struct MonsterCard {
    const char* file;
    catalog::Monster kind;
    const char* name;
    const char* text;
};

Canvas monsterHint(const MonsterCard& m) {
    Canvas c(330, 200);
    cairo_t* cr = c.cr();
    panel(cr, 3, 3, 324, 194, 16, rgb(34, 46, 84), rgb(10, 14, 30), kCardBorder, 3);
    drawText(cr, "NEW ENEMY!", 165, 26, {22, rgb(255, 90, 70), true, false, 3});
    // The monster in a spotlight on the left.
    glow(cr, 70, 108, 62, rgb(90, 255, 220), 0.25);
    Canvas picture = drawMonster(1, m.kind, {0, 0});
    // Scales the picture to 96 units wide, whatever its own size; the height follows by the same
    // factor and is not limited separately.
    const double fit = 96.0 / picture.width();
    cairo_save(cr);
    // Translating before scaling keeps the offset in card units. A picture 48 wide would get a fit
    // of 2 and span x 22 to 118, clear of the text column that starts at 130.
    cairo_translate(cr, 70 - picture.width() * fit / 2, 110 - picture.height() * fit / 2);
    cairo_scale(cr, fit, fit);
    cairo_surface_flush(picture.surface());
    cairo_set_source_surface(cr, picture.surface(), 0, 0);
    cairo_paint(cr);
    cairo_restore(cr);
    // Shown at 1.2: 16-pixel print is about 19 points on the screen.
    drawTextFit(cr, m.name, 228, 60, 190, {20, rgb(255, 230, 120), true, false, 2.5, kBlack, Align::Center});
    TextStyle body{16, kWhite, true};
    // Lines step by 19 from 86, so five end at 162. A sixth at 181 would run into the prompt at
    // 180.
    double y = 86;
    for (const auto& line : wrapText(cr, m.text, 196, body)) {
        drawText(cr, line, 228, y, body);
        y += 19;
    }
    drawText(cr, "TAP TO CONTINUE", 165, 180, {16, rgb(200, 200, 220), true, false, 0});
    return c;
}

// The highlighted version has no dark panel, just a faint tint and a frame, so most of it stays
// see-through. Both versions share one canvas size and can replace or overlay each other without
// shifting.
Canvas switchPanel(bool highlight) {
    Canvas c(134, 60);
    cairo_t* cr = c.cr();
    if (highlight) {
        roundedRect(cr, 2, 2, 130, 56, 10);
        setSource(cr, rgb(80, 255, 120), 0.18);
        cairo_fill(cr);
        // The wide, faint stroke goes down first and the thin, solid one on top, which reads as a
        // glowing line.
        for (double width : {6.0, 2.5}) {
            roundedRect(cr, 3, 3, 128, 54, 9);
            setSource(cr, rgb(120, 255, 150), width > 3 ? 0.35 : 1.0);
            cairo_set_line_width(cr, width);
            cairo_stroke(cr);
        }
        return c;
    }
    panel(cr, 2, 2, 130, 56, 10, rgb(40, 50, 80), rgb(14, 18, 34), kCardBorder, 2);
    return c;
}

}  // namespace

void makeHud(Pack& pack) {
    pack.image("attack_radius.png", attackRadius());
    pack.image("movement_radius.png", tapMarker(false));
    pack.image("movement_radius2.png", tapMarker(true));
    pack.image("gesture.png", gesture());
    pack.image("warning.png", warningArrow());
    pack.image("ammoWarn.png", lowAmmo());
    pack.image("special_bar_fill.png", specialFill());
    pack.image("special_bar_shade.png", darkBar(340, 20, rgb(90, 20, 60)));
    pack.image("unlock2.png", unlockBadge());
    pack.image("boss_gauge_shade.png", darkBar(500, 14, rgb(255, 80, 60)));
    pack.image("boss_gauge_fill.png", bossFill());
    // The arrow tips pick the corner a card points from: (186, 76) is lower right, (14, 76) lower
    // left and (186, 4) upper right. The portal card's tip is centred, so its arrow points
    // straight down.
    pack.image("hint_ammo.png",
               hintCard({200, 80, "AMMO", "Shots left. Crates refill them!", {186, 76}, 14}));
    pack.image("hint_special.png",
               hintCard({200, 80, "SPECIAL GAUGE", "Hits fill it. Then drag to aim!", {14, 76}, 14}));
    pack.image("hint_weapons.png",
               hintCard({200, 80, "WEAPONS", "Tap here to switch weapons.", {186, 4}, 14}));
    pack.image("hint_portal.png", hintCard({160, 60, "BONUS PORTAL!", "Fly in for crystals", {80, 58}, 12}));
    const MonsterCard monsters[] = {
        {"hint_monster1.png", catalog::Monster::Small, "SWARMERS",
         "Fast, in packs. Your guns fire by themselves: keep moving!"},
        {"hint_monster2.png", catalog::Monster::Medium, "BRUTES",
         "Tough hides. Keep away while your guns wear them down."},
        {"hint_monster3.png", catalog::Monster::Big, "BEHEMOTHS",
         "Huge and slow, and hard to kill. Never get cornered!"},
    };
    for (const auto& m : monsters) pack.image(m.file, monsterHint(m));
    pack.image("weaponSwitchPanel.png", switchPanel(false));
    pack.image("weaponSwitchPanel_1.png", switchPanel(true));
}

}  // namespace assetgen
