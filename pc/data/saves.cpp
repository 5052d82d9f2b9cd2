// The saves folder (slot files come with the save module).
#include "pc/data/saves.h"

#include <cstdio>

static char Folder[1024];

void saves_set_folder(const char *folder)
{
    std::snprintf(Folder, sizeof Folder, "%s", folder ? folder : "");
}

const char *saves_folder()
{
    return Folder;
}
