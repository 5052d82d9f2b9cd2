// Card images before the card-image module: the checks that come first are real, then the
// import says it can't be done yet. Nothing is ever written.
#include "pc/data/card_image.h"

#include <cstdio>

#include "pc/data/saves.h"

const char *card_import(const char *path, char *message, size_t size)
{
    if (message && size)
        message[0] = 0;
    if (!saves_folder()[0])
        return "THERE'S NOWHERE TO KEEP SAVES";
    std::FILE *f = path ? std::fopen(path, "rb") : nullptr;
    if (!f)
        return "THE FILE CAN'T BE READ";
    std::fclose(f);
    return "THIS VERSION CAN'T IMPORT CARDS YET";
}
