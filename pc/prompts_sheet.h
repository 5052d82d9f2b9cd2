// The prompt sheet (--prompt-sheet), a tool of the program's: it reads the drawing layer's
// texture packs, so it sits above the prompt pictures it lays out (pc/prompts.h).
//
//   prompts_sheet (path) -> 1 when a 1352 x 824 PNG of the pictures was written, else 0 (and no
//                           file left under that name)
//   prompts_png_write (path, rgba, w, h) -> 1 when the PNG was written whole; else 0 and no file
//                           under that name (written under a temporary name, then renamed)
#pragma once
#include <cstdint>

int32_t prompts_sheet(const char *path);
int32_t prompts_png_write(const char *path, const uint8_t *rgba, int32_t w, int32_t h);
