// The fault log (so far only its clock text).
//
//   crashlog_time (buffer, size)   the local time as "%Y-%m-%d %H:%M:%S", or "?" when it can't
//                                  be had; always terminated when size > 0
//
// The log file, the fault reports and the system's name come with the fault log proper.
#pragma once
#include <cstddef>

void crashlog_time(char *buffer, size_t size);
