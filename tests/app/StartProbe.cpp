// Loaded into the app by tst_appstart (LD_PRELOAD): each change to the environment or to the
// locale is passed on, and one made while the process has more than one thread is written to
// the file named by QUORVEL_START_PROBE_FILE. Other threads may read the environment and the
// locale without a lock (fontconfig, its XML parser), so a change beside them can crash them.
#include <dirent.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <locale.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

namespace {

int threadCount()
{
    DIR* tasks = opendir("/proc/self/task");
    if (!tasks)
        return -1;
    int n = 0;
    while (dirent* entry = readdir(tasks))
        if (entry->d_name[0] != '.')
            ++n;
    closedir(tasks);
    return n;
}

// Before the call is passed on: the file's name is read from the environment being changed.
void note(const char* call, const char* what)
{
    const int threads = threadCount();
    if (threads == 1)
        return;
    const char* path = getenv("QUORVEL_START_PROBE_FILE");
    if (!path)
        return;
    const int fd = open(path, O_WRONLY | O_CREAT | O_APPEND, 0600);
    if (fd < 0)
        return;
    // The name alone: a value is not written out.
    const char* end = what ? strchr(what, '=') : nullptr;
    const int nameLength = what ? int(end ? end - what : int(strlen(what))) : 0;
    char line[512];
    const int n = snprintf(line, sizeof line, "%s(%.*s) with %d threads\n", call, nameLength, what ? what : "", threads);
    if (n > 0)
        [[maybe_unused]] const ssize_t written = write(fd, line, size_t(n) < sizeof line ? size_t(n) : sizeof line - 1);
    close(fd);
}

template <typename F>
F next(const char* name)
{
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

} // namespace

extern "C" {

int setenv(const char* name, const char* value, int overwrite)
{
    note("setenv", name);
    static auto real = next<int (*)(const char*, const char*, int)>("setenv");
    return real(name, value, overwrite);
}

int unsetenv(const char* name)
{
    note("unsetenv", name);
    static auto real = next<int (*)(const char*)>("unsetenv");
    return real(name);
}

int putenv(char* text)
{
    note("putenv", text);
    static auto real = next<int (*)(char*)>("putenv");
    return real(text);
}

char* setlocale(int category, const char* locale)
{
    if (locale) // a query changes nothing
        note("setlocale", locale);
    static auto real = next<char* (*)(int, const char*)>("setlocale");
    return real(category, locale);
}
}
