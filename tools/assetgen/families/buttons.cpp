// Buttons and panels of the battle and the hangar, each in a normal and a pressed look.
#include <cmath>
#include <string>

#include "families.h"
#include "paint/draw.h"

namespace assetgen {
namespace {

// Paints buttons and panels with cairo, each on a canvas of its own, and hands them to the Pack as
// files, as atlas frames or as both. makeButtons calls the painters, mostly once for the normal
// and once for the pressed look, and buttonBody lays the shadow and panel that most buttons share
// before the painter adds its icon or caption. What is painted later covers what came before, so
// the order of calls is the order of layers. A look's top and bottom colours shade the body, and
// its border colour also serves for some text outlines.
struct ButtonLook {
    Rgb top, bottom, border;
};

const ButtonLook kAmber{rgb(255, 190, 90), rgb(190, 90, 20), rgb(90, 40, 10)};
const ButtonLook kBlue{rgb(90, 150, 255), rgb(30, 60, 160), rgb(10, 20, 70)};
const ButtonLook kGreen{rgb(110, 230, 120), rgb(30, 130, 50), rgb(10, 60, 20)};
const ButtonLook kRed{rgb(255, 110, 90), rgb(170, 30, 30), rgb(80, 10, 10)};

// A rounded glossy button; pressed buttons are darker and sit a pixel lower.
void buttonBody(cairo_t* cr, double w, double h, const ButtonLook& look, bool pressed) {
    const double drop = pressed ? 1.0 : 0.0;
    // The corners follow the shorter side: a 64 x 32 button gets 32 * 0.3 = 9.6.
    const double radius = std::min(w, h) * 0.3;
    // Only a raised button casts a shadow. At a height of 40 it spans 2.5 to 39.5 and the panel 1
    // to 38, which leaves 1.5 pixels showing below. A pressed panel spans 2 to 39 instead.
    if (!pressed) {
        roundedRect(cr, 1, 2.5, w - 2, h - 3, radius);
        setSource(cr, kBlack, 0.35);
        cairo_fill(cr);
    }
    const Rgb top = pressed ? darker(look.top, 0.3) : look.top;
    const Rgb bottom = pressed ? darker(look.bottom, 0.3) : look.bottom;
    // The border grows with the height, 2.2 at 44, but below a height of 24 it stays at 1.2 so
    // that it does not fade away.
    panel(cr, 1, 1 + drop, w - 2, h - 3, radius, top, bottom, look.border, std::max(1.2, h * 0.05));
}

Canvas captionButton(int w, int h, const std::string& caption, const ButtonLook& look, bool pressed) {
    Canvas c(w, h);
    cairo_t* cr = c.cr();
    buttonBody(cr, w, h, look, pressed);
    // The body runs from 1 to h - 2, so its middle lies half a pixel above the canvas's; the
    // caption is centred there and moves down with a pressed body.
    drawTextFit(cr, caption, w / 2.0, h / 2.0 - 0.5 + (pressed ? 1 : 0), w * 0.8,
                {h * 0.45, kWhite, true, false, std::max(1.5, h * 0.07), darker(look.border, 0.3)});
    return c;
}

// Here s is half the side, so 9 draws a crate 18 pixels wide. The three bars stand 0.55 s apart
// and are 0.3 s wide, which leaves gaps of 0.25 s.
void crateIcon(cairo_t* cr, double cx, double cy, double s) {
    roundedRect(cr, cx - s, cy - s, 2 * s, 2 * s, s * 0.25);
    fillVertical(cr, cy - s, cy + s, rgb(150, 180, 100), rgb(60, 80, 40));
    for (int i = 0; i < 3; ++i) {
        const double x = cx - s * 0.55 + i * s * 0.55;
        roundedRect(cr, x - s * 0.15, cy - s * 0.6, s * 0.3, s * 1.2, s * 0.15);
        // The gradient's ends move with x, so each bar gets its own light and dark side.
        fillHorizontal(cr, x - s * 0.15, x + s * 0.15, rgb(255, 230, 140), rgb(180, 120, 30));
    }
}

// The drawing is not centred on its point: the fuse ends 0.9 s to the right and 1.2 s above, with
// a glow around that end. A caller has to leave room there; with s = 10 at (19, 22) the spark sits
// at (28, 10).
void bombIcon(cairo_t* cr, double cx, double cy, double s) {
    // cairo_arc draws a line from the current point if there is one, so the path is emptied before
    // the circle is started.
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy + s * 0.1, s * 0.85, 0, 2 * kPi);
    fillShaded(cr, cx, cy, s, rgb(70, 70, 80));
    cairo_new_path(cr);
    cairo_move_to(cr, cx + s * 0.4, cy - s * 0.6);
    cairo_curve_to(cr, cx + s * 0.7, cy - s * 1.1, cx + s, cy - s * 0.8, cx + s * 0.9, cy - s * 1.2);
    setSource(cr, rgb(200, 180, 140));
    cairo_set_line_width(cr, std::max(1.0, s * 0.12));
    cairo_stroke(cr);
    glow(cr, cx + s * 0.9, cy - s * 1.2, s * 0.4, rgb(255, 220, 80), 1.0);
}

void crystalIcon(cairo_t* cr, double cx, double cy, double s) {
    gem(cr, cx, cy, s * 0.7, s, rgb(80, 220, 255), 0.6);
}

// Item buttons at the bottom of the battle: a round button with the item's picture.
Canvas itemButton(bool bomb, bool pressed) {
    Canvas c(40, 40);
    cairo_t* cr = c.cr();
    const ButtonLook& look = bomb ? kRed : kGreen;
    cairo_new_path(cr);
    // Radius 18 plus half of the 2 pixel rim reaches 19 from the centre. Pressed, the circle spans
    // 2 to 40 and just fits the canvas, so a larger radius or shift would be cut off.
    cairo_arc(cr, 20, 20 + (pressed ? 1 : 0), 18, 0, 2 * kPi);
    // The gradient's centre lies up and to the left of the button's, which makes the disc look lit
    // from there. Pressing drops the lighter centre and darkens the edge by 0.4 instead of 0.1.
    fillRadial(cr, 15, 14, 24, pressed ? look.top : lighter(look.top, 0.3),
               darker(look.bottom, pressed ? 0.4 : 0.1));
    cairo_new_path(cr);
    cairo_arc(cr, 20, 20 + (pressed ? 1 : 0), 18, 0, 2 * kPi);
    setSource(cr, look.border);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    if (bomb) {
        bombIcon(cr, 19, 22, 10);
    } else {
        crateIcon(cr, 20, 21, 9);
    }
    return c;
}

// Shop buttons: the item, "BUY" and the price in crystals.
Canvas buyButton(bool bomb, bool pressed) {
    Canvas c(64, 44);
    cairo_t* cr = c.cr();
    buttonBody(cr, 64, 44, kBlue, pressed);
    // Added to every y below, so that the contents sink by the same pixel as the body.
    const double d = pressed ? 1 : 0;
    if (bomb) {
        bombIcon(cr, 15, 22 + d, 9);
    } else {
        crateIcon(cr, 15, 21 + d, 8);
    }
    drawText(cr, "BUY", 44, 14 + d, {11, kWhite, true, false, 2, rgb(10, 20, 60)});
    crystalIcon(cr, 34, 30 + d, 6);
    // The price is part of the picture, so showing another one means painting the button again.
    drawText(cr, "100", 49, 30 + d, {10, rgb(255, 230, 120), true, false, 2, rgb(10, 20, 60)});
    return c;
}

Canvas nextButton(bool pressed) {
    Canvas c(90, 40);
    cairo_t* cr = c.cr();
    buttonBody(cr, 90, 40, kGreen, pressed);
    const double d = pressed ? 1 : 0;
    drawText(cr, "NEXT", 38, 19 + d, {17, kWhite, true, false, 2.5, rgb(10, 50, 20)});
    // The arrow spans 11 to 27, so its middle is 19, the height the caption is centred on.
    polygonPath(cr, {{66, 11 + d}, {80, 19 + d}, {66, 27 + d}});
    setSource(cr, kWhite);
    cairo_fill(cr);
    return c;
}

// Drawn over the next button and blinked by the game: a bright rim.
Canvas nextBlink() {
    // The same size as nextButton's canvas, so the rim fits when the two are laid at one position.
    Canvas c(90, 40);
    cairo_t* cr = c.cr();
    // The wide, faint stroke comes first and the narrow, bright one goes over its middle, which
    // gives a line with a soft halo.
    for (double width : {7.0, 3.0}) {
        roundedRect(cr, 2.5, 2.5, 85, 34, 11);
        setSource(cr, rgb(255, 255, 160), width > 4 ? 0.35 : 0.95);
        cairo_set_line_width(cr, width);
        cairo_stroke(cr);
    }
    return c;
}

// The message panel behind the video offer and the hangar's status prompts.
Canvas promptPanel() {
    Canvas c(300, 60);
    cairo_t* cr = c.cr();
    panel(cr, 2, 2, 296, 56, 12, rgb(40, 50, 90), rgb(12, 14, 34), kMenuText, 2);
    return c;
}

Canvas hangarButton(bool pressed) {
    Canvas c(64, 32);
    cairo_t* cr = c.cr();
    buttonBody(cr, 64, 32, kAmber, pressed);
    const double d = pressed ? 1 : 0;
    // A little wrench in front of the caption.
    cairo_save(cr);
    cairo_translate(cr, 13, 15 + d);
    // cairo's y grows downwards, so a negative angle turns counterclockwise: 0.7 radians is about
    // 40 degrees.
    cairo_rotate(cr, -0.7);
    roundedRect(cr, -1.5, -2, 3, 10, 1.5);
    setSource(cr, kWhite);
    cairo_fill(cr);
    cairo_new_path(cr);
    cairo_arc(cr, 0, -3, 3.5, 0, 2 * kPi);
    cairo_fill(cr);
    cairo_new_path(cr);
    // The jaw is not cut out but painted over in the body's lower colour. It spans -7 to -3 while
    // the head's top is at -6.5, so the notch is open at the end.
    cairo_rectangle(cr, -1, -7, 2, 4);
    setSource(cr, kAmber.bottom);
    cairo_fill(cr);
    cairo_restore(cr);
    drawTextFit(cr, "HANGAR", 38, 15.5 + d, 38, {11, kWhite, true, false, 2, kAmber.border});
    return c;
}

Canvas hangarButtonBack() {
    // Matches the canvas of hangarButton, so that the glow lies centred behind it.
    Canvas c(64, 32);
    cairo_t* cr = c.cr();
    glow(cr, 32, 16, 30, rgb(255, 200, 120), 0.9);
    return c;
}

// A plain panel; the hangar puts its captions on it as labels.
Canvas upgradePanel() {
    Canvas c(200, 34);
    cairo_t* cr = c.cr();
    panel(cr, 1, 1, 198, 32, 10, rgb(60, 70, 120), rgb(20, 24, 50), kMenuText, 1.5);
    return c;
}

// Drawn over an enhancement option that cannot be bought yet (same size and scale as the
// panel): a cool grey rim and a faint slate body, so the darkened panel reads as locked.
Canvas lockedOptionRim() {
    Canvas c(200, 34);
    cairo_t* cr = c.cr();
    roundedRect(cr, 2, 2, 196, 30, 10);
    setSource(cr, rgb(70, 80, 110), 0.35);
    cairo_fill(cr);
    // The 1.5 wide stroke along 1.5 covers 0.75 to 2.25 and so overlaps the body's edge at 2,
    // leaving no gap between them.
    roundedRect(cr, 1.5, 1.5, 197, 31, 10);
    setSource(cr, rgb(150, 160, 190), 0.9);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    return c;
}

// The panel behind the continue offer's YES and NO (scale X): normal, and dimmed with a
// crossed crystal for a continue the run cannot pay.
Canvas continuePanel(bool affordable) {
    Canvas c(90, 40);
    cairo_t* cr = c.cr();
    if (affordable) {
        panel(cr, 1, 1, 88, 38, 10, rgb(60, 70, 120), rgb(20, 24, 50), kMenuText, 1.5);
    } else {
        // Only the colours differ from the affordable panel; place, size and corners are equal, so
        // swapping the pictures moves nothing.
        panel(cr, 1, 1, 88, 38, 10, rgb(52, 52, 58), rgb(26, 26, 30), rgb(110, 110, 116), 1.5);
        cairo_move_to(cr, 10, 32);
        cairo_line_to(cr, 80, 8);
        setSource(cr, rgb(200, 70, 70), 0.6);
        cairo_set_line_width(cr, 2.5);
        cairo_stroke(cr);
    }
    return c;
}

Canvas arrow(bool left) {
    Canvas c(12, 24);
    cairo_t* cr = c.cr();
    // The right arrow is the left one mirrored in the 12 wide canvas, each x becoming 12 - x: 10
    // turns into 2 and 7 into 5. A change to one shape has to be made in the other.
    const std::vector<Point> shape =
        left ? std::vector<Point>{{10, 2}, {2, 12}, {10, 22}, {10, 16}, {7, 12}, {10, 8}}
             : std::vector<Point>{{2, 2}, {10, 12}, {2, 22}, {2, 16}, {5, 12}, {2, 8}};
    polygonPath(cr, shape);
    fillVertical(cr, 2, 22, lighter(kMenuText, 0.4), darker(kMenuText, 0.3));
    // Filling uses up a cairo path, so the outline is laid again for the stroke.
    polygonPath(cr, shape);
    setSource(cr, rgb(90, 40, 10));
    cairo_set_line_width(cr, 1);
    // Round joins keep the sharp corners from growing spikes past the outline.
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    return c;
}

// Frames of the upgrade-button sheets: a weapon initial on a button, normal and pressed.
Canvas upgradeSheetButton(const char* caption, bool pressed) {
    return captionButton(64, 32, caption, kBlue, pressed);
}

}  // namespace

void makeButtons(Pack& pack) {
    for (int pressed = 0; pressed <= 1; ++pressed) {
        // In this loop the plain name is the normal look and "_1" the pressed one: buy_ammo.png
        // and buy_ammo_1.png.
        const std::string suffix = pressed ? "_1.png" : ".png";
        pack.image("buy_ammo" + suffix, buyButton(false, pressed));
        pack.image("buy_bomb" + suffix, buyButton(true, pressed));
        pack.image("ammo_item" + suffix, itemButton(false, pressed));
        pack.image("bomb_test" + suffix, itemButton(true, pressed));
        pack.image("upgradesBt" + suffix, hangarButton(pressed));
        pack.image("playPanel" + suffix, captionButton(100, 36, "PLAY", kGreen, pressed));
        pack.image("resetStatsPanel" + suffix, captionButton(120, 40, "RESET", kRed, pressed));
        pack.imageAndFrame("newButtons.plist", "goToMapPanel" + suffix,
                           captionButton(100, 36, "MAP", kAmber, pressed));
    }
    // Kept out of the loop because the pressed picture ends in "_2" here.
    pack.image("nextBt.png", nextButton(false));
    pack.image("nextBt_2.png", nextButton(true));
    pack.image("nextBt_blink.png", nextBlink());
    pack.image("prompt.png", promptPanel());
    pack.image("upgradesBt_back.png", hangarButtonBack());
    pack.image("upgradePanel.png", upgradePanel());
    pack.image("option_locked_rim.png", lockedOptionRim());
    pack.image("continue_panel.png", continuePanel(true));
    pack.image("continue_panel_off.png", continuePanel(false));
    pack.image("arrow_left.png", arrow(true));
    pack.image("arrow_right.png", arrow(false));
    const struct {
        const char* atlas;
        const char* prefix;
        const char* caption;
    } sheets[] = {{"button_upgrade_mg.plist", "button_upgrade_mg", "MG"},
                  {"button_upgrade_laser.plist", "button_upgrade_laser", "LASER"},
                  {"button_upgrade_rocket.plist", "button_upgrade_rocket", "ROCKET"}};
    for (const auto& s : sheets) {
        // These frames count from 1, so "_1" is the normal look and "_2" the pressed one, unlike
        // the file names from the first loop.
        for (int n = 1; n <= 2; ++n) {
            pack.frame(s.atlas, std::string(s.prefix) + "_" + std::to_string(n) + ".png",
                       upgradeSheetButton(s.caption, n == 2));
        }
    }
}

}  // namespace assetgen
