// The prompt sheet (--prompt-sheet): every family's pictures of the buttons the game uses most,
// the default keys and the two mouse buttons, in rows of cells over a green gradient, saved as
// one PNG file to look the pictures over.

#include <cstdlib>
#include <cstring>

#include "platform/data/files.h"
#include "platform/prompts.h"
#include "platform/prompts_local.h"
#include "pc/prompts_sheet.h"
#include "render/textures/texpack.h"

namespace {

constexpr int32_t SheetW = 1352, SheetH = 824, CellW = 160, CellH = 128;

// SDL gamepad buttons south, east, west, north, left shoulder, right trigger, start, d-pad up.
const int32_t SheetButtons[8] = {0, 1, 2, 3, 9, 101, 6, 11};
// The scancodes of Z, X, A, S, Return, Right Shift, Up and Space.
const int32_t SheetKeys[8] = {29, 27, 4, 22, 40, 229, 82, 44};

const char *cell_picture(int32_t row, int32_t column, char *buffer)
{
    if (row < 4)
        return pad_picture(row + 2, SheetButtons[column]); // xbox, playstation, nintendo, steamdeck
    if (row == 4)
        return key_picture(SheetKeys[column], buffer);
    return column == 0 ? "mouse_left" : column == 1 ? "mouse_right" : nullptr;
}

} // namespace

int32_t prompts_png_write(const char *path, const uint8_t *rgba, int32_t w, int32_t h)
{
    if (!path || !rgba || w <= 0 || h <= 0)
        return 0;
    size_t size = 0;
    void *png = texpack_png(rgba, w, h, &size);
    if (!png)
        return 0;
    FilesPart part = {png, size};
    const int32_t ok = files_write_atomic(path, ".part", &part, 1, 1);
    std::free(png);
    return ok;
}

int32_t prompts_sheet(const char *path)
{
    uint8_t *sheet = (uint8_t *)std::malloc((size_t)SheetW * SheetH * 4);
    uint8_t *work = (uint8_t *)std::malloc((size_t)CellW * CellH * 4);
    if (!sheet || !work) {
        std::free(sheet), std::free(work);
        return 0;
    }
    for (int32_t y = 0; y < SheetH; y++) {
        int32_t v = 208 - (24 * y) / 103; // (69, 156, 104) at the top to (5, 12, 8) at the bottom
        const uint8_t colour[4] = {(uint8_t)(v / 3), (uint8_t)((192 * v) >> 8), (uint8_t)(v / 2), 255};
        for (int32_t x = 0; x < SheetW; x++)
            std::memcpy(sheet + ((size_t)y * SheetW + x) * 4, colour, 4);
    }
    for (int32_t row = 0; row < 6; row++)
        for (int32_t column = 0; column < 8; column++) {
            char buffer[32];
            const PromptPicture *p = ready(cell_picture(row, column, buffer));
            if (!p)
                continue;
            shrink(p, work, CellW, CellH, 75, 60, (float)(p->height * 17) / 16);
            int32_t left = 8 + 168 * column, top = 8 + 136 * row;
            for (int32_t y = 0; y < CellH; y++)
                for (int32_t x = 0; x < CellW; x++) {
                    const uint8_t *s = work + ((size_t)y * CellW + x) * 4;
                    if (s[3])
                        std::memcpy(sheet + ((size_t)(top + y) * SheetW + left + x) * 4, s, 4);
                }
        }
    int32_t ok = prompts_png_write(path, sheet, SheetW, SheetH);
    std::free(sheet);
    std::free(work);
    return ok;
}
