// The program's side of the shell's table of upper calls (game/shell/shellcalls.h).
//
//   shell_calls_fill ()   fills ShellCall with the test run's step, the step's end
//                         (achievements, fingerprint, save states), the frame's overlay (the
//                         online strip and the save-state message) and the step's services, and
//                         registers the main heap's listeners; called once at start-up (a second
//                         call changes nothing)
#pragma once

void shell_calls_fill();
