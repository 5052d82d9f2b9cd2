// Which archive files are mode text files. Every language loads the same
// twelve files (the other languages come from the archive's language copies),
// so the room doesn't depend on the language chosen. The conversion of the
// files themselves comes with the mode text module.
#include "game/text/modetext.h"

// Per mode kind 259 to 270 its file (the titles and the hub have none).
static const int32_t ModeTextFiles[12] = {142, 151, 146, 141, 145, 152, 144, 143, 148, 147, 149, 150};

int32_t mode_text_room(int32_t entry)
{
    for (int32_t file : ModeTextFiles)
        if (file == entry)
            return ModeTextRoom;
    return 0;
}
