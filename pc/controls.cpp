// The game buttons' names and binding (the rest of the controls come with the controls module).
#include "pc/controls.h"

#include <SDL3/SDL.h>

static const char *const FileIds[ControlCount] = {
    "cross", "circle", "square", "triangle", "start", "select", "l1",
    "r1",    "l2",     "r2",     "up",       "down",  "left",   "right",
};

const char *control_file_id(int32_t index)
{
    return index >= 0 && index < ControlCount ? FileIds[index] : "";
}

int32_t controls_key_from_id(const char *text)
{
    static const char *const Mouse[5] = {"Mouse Left", "Mouse Middle", "Mouse Right", "Mouse Back",
                                         "Mouse Forward"};
    if (!text || !text[0])
        return -1;
    for (int32_t i = 0; i < 5; i++)
        if (SDL_strcasecmp(text, Mouse[i]) == 0)
            return 4097 + i;
    SDL_Scancode code = SDL_GetScancodeFromName(text);
    return code != SDL_SCANCODE_UNKNOWN ? (int32_t)code : -1;
}

void controls_bind(int32_t *binds, int32_t index, int32_t code)
{
    if (index < 0 || index >= ControlCount)
        return;
    int32_t old = binds[index];
    for (int32_t i = 0; i < ControlCount; i++)
        if (i != index && binds[i] == code)
            binds[i] = old;
    binds[index] = code;
}
