// The acts of the option table, shared by its files (options_table.cpp holds the table and the
// acts that set values; options_script.cpp the scripted input; options_tools.cpp the tools).
// Each answers OPTION_GO_ON, OPTION_FULL or a tool's exit code (pc/options/options.h).
#pragma once
#include "pc/options/options.h"

#define OPTION_ACT(name) int name(const OptionRow &row, char **arg)

// Scripted input and test runs.
OPTION_ACT(act_frames);
OPTION_ACT(act_then);
OPTION_ACT(act_turbo);
OPTION_ACT(act_shot);
OPTION_ACT(act_press);
OPTION_ACT(act_stick);
OPTION_ACT(act_macro);
OPTION_ACT(act_macro_until);
OPTION_ACT(act_pad_press);
OPTION_ACT(act_pad_stick);
OPTION_ACT(act_pad_plug); // row.value: the event's kind, unplug or plug
OPTION_ACT(act_key_press);
OPTION_ACT(act_mouse);
OPTION_ACT(act_stall);

// Tools: they act at once and end the program.
OPTION_ACT(tool_check_router);
OPTION_ACT(tool_check_save);
OPTION_ACT(tool_make_code);
OPTION_ACT(tool_check_sticks);
OPTION_ACT(tool_prompt_sheet);
OPTION_ACT(tool_check_codes);
OPTION_ACT(tool_version);
OPTION_ACT(tool_check_sdl);
