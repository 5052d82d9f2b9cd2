// The menu mouse: registration of the menus' rows and the driver that walks a menu's cursor
// to the row under the pointer one pad press at a time.
#include "game/text/mouse.h"

#include <cmath>
#include <cstring>

#include "game/core/ovlsection.h"
#include "game/shell/pads.h"
#include "game/shell/shell.h"
#include "game/text/systext.h"
#include "platform/platform_base.h"
#include "platform/platform_host.h"

// Turns the rows that menus register into pad presses for the mouse. During a step the menus fill
// Lists and Drawing; menu_mouse_step then moves these to Shown and Drew, empties them for the next
// round and finds the row under the pointer. Clicks, hovering and the wheel become pending
// requests in Target, Then, Button, Back and Wheel, which outlive the step until they are sent or
// dropped. A step sends at most one press, held back by Let (a released step after a press) and
// Waiting (the menu's choice has yet to move).
OVL_GAME MenuMouseState MenuMouse;

constexpr int32_t WaitSteps = 8, WaitStepsOnline = 40;

void menu_mouse_reset()
{
    std::memset(&MenuMouse, 0, sizeof MenuMouse);
    // Zero is a valid row, so "no target" needs -1.
    MenuMouse.Target = -1;
}

void menu_mouse_list(int32_t pad, int32_t choice, int32_t kind)
{
    MenuMouseState &m = MenuMouse;
    m.LastRow = nullptr;
    if (m.NumLists >= MouseListMax)
        return;
    MouseList &l = m.Lists[m.NumLists++];
    // Stepping only resets the list count, so a reused slot still holds the previous step's rows.
    std::memset(&l, 0, sizeof l);
    l.pad = pad;
    l.choice = choice;
    l.kind = kind;
}

static void add_row(int32_t row, const int16_t box[4], int32_t extra)
{
    MenuMouseState &m = MenuMouse;
    // Cleared before the early returns, so that a menu_mouse_press after a refused row can't
    // change an older one.
    m.LastRow = nullptr;
    if (m.NumLists == 0)
        return;
    MouseList &l = m.Lists[m.NumLists - 1];
    if (l.rows >= MouseRowMax)
        return;
    MouseRow &r = l.row[l.rows++];
    r = MouseRow{(int16_t)row, (int16_t)extra, box[0], box[1], box[2], box[3], 0, 0};
    m.LastRow = &r;
}

void menu_mouse_row(int32_t row, int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t extra)
{
    const int16_t box[4] = {(int16_t)left, (int16_t)top, (int16_t)right, (int16_t)bottom};
    add_row(row, box, extra);
}

void menu_mouse_text(int32_t row, int32_t x, int32_t y, const char *text, int32_t extra)
{
    int16_t box[4];
    MenuMouse.LastRow = nullptr;
    if (text_box(x, y, text, box))
        add_row(row, box, extra);
}

void menu_mouse_press(int32_t a, int32_t b)
{
    MouseRow *r = MenuMouse.LastRow;
    if (!r)
        return;
    // A press row stands for no choice, so hovering never moves the cursor to it.
    r->row = -1;
    r->press_a = a;
    r->press_b = b;
}

void menu_mouse_drawn(const void *owner, int32_t x, int32_t y, const char *text)
{
    MenuMouseState &m = MenuMouse;
    int16_t box[4];
    if (m.NumDrawing >= MouseDrawnMax || !text_box(x, y, text, box))
        return;
    m.Drawing[m.NumDrawing++] = MouseBox{owner, box[0], box[1], box[2], box[3]};
}

void menu_mouse_sub(int32_t row, const void *owner, int32_t extra)
{
    MenuMouseState &m = MenuMouse;
    m.LastRow = nullptr;
    // Looks in the texts of the finished step, not in those being drawn now. The owner's first
    // text gives the box; an owner that drew nothing gets no row.
    for (int32_t i = 0; i < m.NumDrew; i++)
        if (m.Drew[i].owner == owner) {
            const int16_t box[4] = {m.Drew[i].left, m.Drew[i].top, m.Drew[i].right, m.Drew[i].bottom};
            add_row(row, box, extra);
            return;
        }
}

int32_t text_box(int32_t x, int32_t y, const char *text, int16_t box[4])
{
    // The width is a divisor below, so it must be positive.
    if (!text || !ScreenRect || ScreenRect->width <= 0)
        return 0;
    const int32_t width = ScreenRect->width, page = FontPage & 1;
    const int32_t x0 = TextAlignX(x, text);
    // p is the pen in font pixels, s the start of the first visible character and e the end of the
    // last. With 8-pixel glyphs on a 320-wide screen " AB" gives s 8 and e 24, so the box runs
    // from x0 + 10 to x0 + 54, padding included.
    int32_t p = 0, s = -1, e = -1;
    for (const uint8_t *c = (const uint8_t *)text; *c && *c != '\n' && *c != '\r'; c++) {
        // Such a glyph is laid over the one before it: the pen goes back by the glyph's width and
        // then forward again, a net advance of zero.
        if (SysFontFlags[page][*c] & GLYPH_BACK)
            p -= SysFontWidth[page][*c];
        if (*c != ' ' && s < 0)
            s = p;
        p += SysFontWidth[page][*c];
        if (*c != ' ')
            e = p;
    }
    if (s < 0)
        return 0;
    box[0] = (int16_t)(x0 + s * 640 / width - 6);
    box[1] = (int16_t)(y - 3);
    box[2] = (int16_t)(x0 + e * 640 / width + 6);
    box[3] = (int16_t)(y + SysFontWidth[page][0] * 7 / 5);
    return 1;
}

void menu_mouse_take(MousePointer *out)
{
    MenuMouseState &m = MenuMouse;
    if (out)
        *out = m.Mouse;
    // The events are cleared once handed out, so the menus don't act on them as well; a null out
    // simply discards them. Position and inside stay.
    m.Mouse.moved = m.Mouse.left = m.Mouse.right = m.Mouse.wheel = 0;
    m.Taken = 1;
    m.LauncherTook = 1;
    HostCalls.mouse_for_menus(2);
}

// Filled at start-up, before the game's data is first copied, so a restart keeps it.
OVL_GAME MouseOnlineCalls MenuMouseOnline;

static bool online()
{
    return MenuMouseOnline.on && MenuMouseOnline.on();
}

// The lists the mouse may drive: any player's, or player 1's (online: this machine's first).
static bool list_counts(const MouseList &l)
{
    if (l.pad == -1)
        return true;
    if (online())
        return MenuMouseOnline.own_pad && MenuMouseOnline.own_pad(l.pad) == 0;
    return l.pad == 0;
}

// The choice, the boxes and MOUSE_BUSY are left out on purpose: they change while the same menu
// stays open, and a difference here cancels the pending requests.
static bool same_list(const MouseList &a, const MouseList &b)
{
    if (a.pad != b.pad || (a.kind & ~MOUSE_BUSY) != (b.kind & ~MOUSE_BUSY) || a.rows != b.rows)
        return false;
    for (int32_t i = 0; i < a.rows; i++)
        if (a.row[i].row != b.row[i].row || a.row[i].press_a != b.row[i].press_a)
            return false;
    return true;
}

static void drop_target()
{
    MenuMouse.Target = -1;
    MenuMouse.Then = 0;
}

static void navigate(const MouseList &l, int32_t forward)
{
    MenuMouseState &m = MenuMouse;
    const bool across = l.kind & MOUSE_HORIZONTAL;
    m.WaitDir = forward ? 1 : -1;
    platform_mouse_buttons(forward ? (across ? PAD_RIGHT : PAD_DOWN) : (across ? PAD_LEFT : PAD_UP));
    m.Let = 1;
    m.Waiting = online() ? WaitStepsOnline : WaitSteps;
    // The choice before the press is kept so that later steps can tell whether the menu has
    // answered.
    m.WaitFrom = l.choice;
}

void menu_mouse_step()
{
    MenuMouseState &m = MenuMouse;
    HostMouse host{};
    HostCalls.mouse(&host);
    // Events add up only if the last step had a taker. Otherwise they are replaced, so a click
    // made while no menu was open doesn't fire in the next one.
    if (m.Taken) {
        m.Mouse.moved |= host.moved;
        m.Mouse.left += host.left;
        m.Mouse.right += host.right;
        m.Mouse.wheel += host.wheel;
    } else {
        m.Mouse.moved = host.moved;
        m.Mouse.left = host.left;
        m.Mouse.right = host.right;
        m.Mouse.wheel = host.wheel;
    }
    m.Taken = 0;
    m.Mouse.x = host.x;
    m.Mouse.y = host.y;
    m.Mouse.inside = host.inside;

    std::memcpy(m.Shown, m.Lists, sizeof m.Shown);
    m.NumShown = m.NumLists;
    m.NumLists = 0;
    m.LastRow = nullptr;
    std::memcpy(m.Drew, m.Drawing, sizeof m.Drew);
    m.NumDrew = m.NumDrawing;
    m.NumDrawing = 0;
    // Releases the previous press; a branch further down may set a new one.
    platform_mouse_buttons(0);

    // The unit the pointer lies in: rounded down, not toward the centre (a pointer half a unit
    // left of the centre is in unit 319, not 320).
    const int32_t px = (int32_t)std::floor(m.Mouse.x) + 320, py = (int32_t)std::floor(m.Mouse.y) + 240;
    const MouseList *chosen = nullptr;
    const MouseRow *under = nullptr;
    // Lists are tried in the order they were registered, so the first one wins where boxes
    // overlap.
    for (int32_t i = 0; i < m.NumShown && !under; i++) {
        const MouseList &l = m.Shown[i];
        if (!list_counts(l))
            continue;
        for (int32_t r = 0; r < l.rows && m.Mouse.inside; r++) {
            const MouseRow &row = l.row[r];
            if (px >= row.left && px <= row.right && py >= row.top && py <= row.bottom) {
                chosen = &l;
                under = &row;
                break;
            }
        }
    }
    // With the pointer on no row, the first list that counts still gets the wheel and the right
    // button.
    if (!under)
        for (int32_t i = 0; i < m.NumShown && !chosen; i++)
            if (list_counts(m.Shown[i]))
                chosen = &m.Shown[i];
    HostCalls.mouse_for_menus(m.LauncherTook ? 2 : (chosen ? 1 : 0));
    m.LauncherTook = 0;

    if (!chosen) {
        drop_target();
        m.Let = m.Waiting = m.Wheel = m.Button = m.Back = 0;
        return;
    }
    m.Taken = 1;
    const MouseList &l = *chosen;
    // Requests meant for another menu are dropped, but Let stays, so the press that opened this
    // menu is still followed by a released step.
    if (!same_list(l, m.Menu)) {
        drop_target();
        m.Waiting = m.Wheel = m.Button = m.Back = 0;
    }
    m.Menu = l;

    if (m.Mouse.right && !(l.kind & MOUSE_NO_BACK)) {
        m.Back = 1;
        drop_target();
    }
    if (m.Mouse.wheel) {
        m.Wheel += m.Mouse.wheel;
        drop_target();
    }
    if (!under) {
        // A click beside the rows counts only in a list without numbered rows; elsewhere it does
        // nothing.
        bool numbered = false;
        for (int32_t r = 0; r < l.rows; r++)
            numbered = numbered || l.row[r].row >= 0;
        if (m.Mouse.left && !numbered) {
            m.Button = HostCalls.mouse_controls(1);
            drop_target();
        }
    } else {
        const bool right_half = px >= (under->left + under->right) / 2;
        if (under->row < 0) {
            if (m.Mouse.left) {
                m.Button = right_half ? under->press_b : under->press_a;
                drop_target();
            }
        } else if (m.Mouse.moved || m.Mouse.left) {
            m.Target = under->row;
            m.Then = 0;
            if (m.Mouse.left && !(under->extra & MOUSE_SELECT_ONLY)) {
                if (under->extra & MOUSE_HALVES)
                    m.Then = right_half ? PAD_RIGHT : PAD_LEFT;
                else
                    m.Then = (l.kind & MOUSE_START) ? PAD_START : PAD_CROSS;
            }
        }
    }
    m.Mouse.moved = m.Mouse.left = m.Mouse.right = m.Mouse.wheel = 0;

    // Without a released step, two equal presses in a row would look like one held button.
    // Requests gathered above stay pending.
    if (m.Let) {
        m.Let = 0;
        return;
    }
    // An unanswered press gives up its target when the count runs out, so a menu that refuses to
    // move isn't pressed forever.
    if (m.Waiting > 0) {
        if (l.choice == m.WaitFrom) {
            m.Waiting--;
            if (m.Waiting > 0)
                return;
            if (m.Target != -1)
                drop_target();
        } else {
            // A choice that overshot or went the other way, as when a list wraps, also drops the
            // target. Going down from 2 to 4, a 3 carries on, while 5 or 1 stops.
            if (m.WaitDir == -1 && (l.choice > m.WaitFrom || l.choice < m.Target))
                drop_target();
            else if (m.WaitDir == 1 && (l.choice > m.Target || l.choice < m.WaitFrom))
                drop_target();
            m.Waiting = 0;
        }
    }
    // One request per step, in this order: back, button, wheel, then the walk to the target.
    if (m.Back) {
        m.Back = 0;
        m.Let = 1;
        platform_mouse_buttons(PAD_TRIANGLE);
        return;
    }
    if (m.Button) {
        m.Let = 1;
        platform_mouse_buttons(m.Button);
        m.Button = 0;
        return;
    }
    if (m.Wheel) {
        const bool back = m.Wheel > 0;
        // Each press uses up one notch: a Wheel of 3 sends one press backward and leaves 2 for
        // later steps.
        m.Wheel += back ? -1 : 1;
        navigate(l, !back);
        return;
    }
    if (m.Target != -1) {
        if (l.choice != m.Target) {
            navigate(l, l.choice < m.Target);
            return;
        }
        if (m.Then) {
            // Returning here skips drop_target, so the confirm stays pending until the list is no
            // longer busy.
            if (l.kind & MOUSE_BUSY)
                return;
            m.Let = 1;
            platform_mouse_buttons(m.Then);
        }
    }
    // The target is reached, so it is forgotten and the pad can move the cursor away again.
    drop_target();
}
