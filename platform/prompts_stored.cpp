// The program's own button-prompt pictures, 128 x 128 PNG each, kept in the program and found
// by name. They are painted at build time by tools/promptart (make-prompt-art), which writes
// the table {name, data, size} included here.
#include <cstring>

#include "platform/prompts_local.h"

#include "prompts_art.inc"

const uint8_t *prompts_stored(const char *name, size_t *size)
{
    for (const PromptStored &s : PromptsStored)
        if (name && std::strcmp(s.name, name) == 0) {
            *size = s.size;
            return s.data;
        }
    return nullptr;
}

int32_t prompts_stored_count()
{
    return (int32_t)(sizeof PromptsStored / sizeof PromptsStored[0]);
}

const char *prompts_stored_name(int32_t index)
{
    return index >= 0 && index < prompts_stored_count() ? PromptsStored[index].name : nullptr;
}
