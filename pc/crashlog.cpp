// The fault log's clock text (the log and its reports come with the fault log proper).
#include "pc/crashlog.h"

#include <cstdio>
#include <ctime>

void crashlog_time(char *buffer, size_t size)
{
    if (!buffer || size == 0)
        return;
    time_t now = time(nullptr);
    struct tm local;
    if (now == (time_t)-1 || !localtime_r(&now, &local) ||
        strftime(buffer, size, "%Y-%m-%d %H:%M:%S", &local) == 0)
        snprintf(buffer, size, "?");
}
