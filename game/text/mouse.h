// The menu mouse: turns the pointer, clicks and the wheel over the rows that
// the menus register into pad 0 words for player 1.
//
//   menu_mouse_step ()   once per step, first thing of the pad read
//
// So far only the step exists, and it sends nothing; the row registration and
// the driver come with the menu mouse proper.
#pragma once

void menu_mouse_step();
