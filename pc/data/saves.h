// Save slots and the memory-card layer.
//
// So far only the saves folder is kept; the slot files come with the save
// module.
#pragma once

// Makes folder (no final "/") the saves folder.
void saves_set_folder(const char *folder);
// The saves folder as last set, empty before that.
const char *saves_folder();
