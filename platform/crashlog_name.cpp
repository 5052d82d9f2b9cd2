// Naming an address for a fault report, and the handler-safe text output it is written with.
//
// Where an address lies, first match wins:
// 1. In the program's own image: the program file's name, the offset from the image's start,
//    and the ELF section that holds it with its kind: ".text" is code, ".rodata" read-only
//    data, ".eh_frame" and ".eh_frame_hdr" unwind data (the unwinder's tables), a name that
//    begins with "ov" the game's data (the overlays' sections), anything else data; "?" when
//    no section holds it. The nearest symbol below it in that section comes from the program
//    file's own symbol table (.symtab, read once, when first needed: never at start-up).
//    Names are the linker's, so C++ names are mangled: demangling takes memory.
// 2. In another loaded file (a library: a file with an executable mapping): its name, the
//    offset from its start, and the nearest exported function below it (.dynsym).
// 3. On the stack of the thread the report is about; 4. not above 0xFFFF, a null pointer;
// 5. in mapped memory, writable or not; 6. in no memory the program has.
// The file's contents are checked before they are used: a table or name that lies outside
// the file, or a count out of range, means no symbols.
#include <elf.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdarg>
#include <cstring>
#include <ctime>

#include "platform/crashlog_local.h"

// --- Text -------------------------------------------------------------------------------

static size_t vformat(char *out, size_t size, const char *f, va_list ap)
{
    size_t n = 0;
    auto put = [&](char c) {
        if (n + 1 < size)
            out[n++] = c;
    };
    for (; *f; f++) {
        if (*f != '%') {
            put(*f);
            continue;
        }
        f++;
        bool zero = false;
        int width = 0, longs = 0;
        if (*f == '0') {
            zero = true;
            f++;
        }
        while (*f >= '0' && *f <= '9')
            width = width * 10 + (*f++ - '0');
        int precision = -1; // for %s: at most this many characters
        if (*f == '.') {
            precision = 0;
            for (f++; *f >= '0' && *f <= '9'; f++)
                precision = precision * 10 + (*f - '0');
        }
        while (*f == 'l') {
            longs++;
            f++;
        }
        char digits[24];
        int count = 0;
        bool negative = false;
        unsigned long long value = 0;
        unsigned base = 10;
        switch (*f) {
        case 's': {
            const char *s = va_arg(ap, const char *);
            if (!s)
                s = "(null)";
            int len = 0;
            while (s[len] && (precision < 0 || len < precision))
                len++;
            for (int i = len; i < width; i++)
                put(' ');
            for (int i = 0; i < len; i++)
                put(s[i]);
            continue;
        }
        case 'c':
            put((char)va_arg(ap, int));
            continue;
        case 'd': {
            long long v = longs >= 2 ? va_arg(ap, long long) : longs == 1 ? va_arg(ap, long) : va_arg(ap, int);
            negative = v < 0;
            value = negative ? 0ull - (unsigned long long)v : (unsigned long long)v;
            break;
        }
        case 'u':
        case 'X':
            value = longs >= 2 ? va_arg(ap, unsigned long long)
                    : longs == 1 ? va_arg(ap, unsigned long)
                                 : va_arg(ap, unsigned);
            base = *f == 'X' ? 16 : 10;
            break;
        case '%':
            put('%');
            continue;
        default:
            put('%');
            if (!*f) {
                f--; // the format ended with '%'
                continue;
            }
            put(*f);
            continue;
        }
        do {
            digits[count++] = "0123456789ABCDEF"[value % base];
            value /= base;
        } while (value);
        int pad = width - count - (negative ? 1 : 0);
        if (negative && zero)
            put('-');
        for (int i = 0; i < pad; i++)
            put(zero ? '0' : ' ');
        if (negative && !zero)
            put('-');
        while (count)
            put(digits[--count]);
    }
    if (size)
        out[n] = 0;
    return n;
}

size_t crash_format(char *out, size_t size, const char *format, ...)
{
    va_list ap;
    va_start(ap, format);
    size_t n = vformat(out, size, format, ap);
    va_end(ap);
    return n;
}

void crash_say(const char *format, ...)
{
    char line[1200];
    va_list ap;
    va_start(ap, format);
    size_t n = vformat(line, sizeof line - 1, format, ap);
    va_end(ap);
    line[n++] = '\n';
    crashlog_write_raw(line, n);
}

// Days since 1970-01-01 to a civil date (the proleptic Gregorian calendar).
static void civil(long long days, int *year, int *month, int *day)
{
    days += 719468;
    long long era = (days >= 0 ? days : days - 146096) / 146097;
    long long doe = days - era * 146097;
    long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    long long mp = (5 * doy + 2) / 153;
    *day = (int)(doy - (153 * mp + 2) / 5 + 1);
    *month = (int)(mp < 10 ? mp + 3 : mp - 9);
    *year = (int)(yoe + era * 400 + (*month <= 2));
}

// localtime takes the zone's lock and may read the zone file: inside a handler the offset
// taken at install is used instead (a change to or from summer time during the run shows).
void crash_local_time(char *out, size_t size)
{
    struct timespec now;
    if (!ZoneKnown || clock_gettime(CLOCK_REALTIME, &now) != 0) {
        crash_format(out, size, "?");
        return;
    }
    long long t = (long long)now.tv_sec + ZoneOffset;
    long long days = (t >= 0 ? t : t - 86399) / 86400;
    long long secs = t - days * 86400;
    int y, m, d;
    civil(days, &y, &m, &d);
    crash_format(out, size, "%04d-%02d-%02d %02d:%02d:%02d", y, m, d, (int)(secs / 3600), (int)(secs / 60 % 60),
                 (int)(secs % 60));
}

// --- Memory maps ------------------------------------------------------------------------

struct Region {
    uint64_t start, end, offset;
    char perms[5];
    char path[512];
};

static uint64_t hex_at(const char *&p)
{
    uint64_t v = 0;
    for (;; p++) {
        char c = *p;
        int d = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
        if (d < 0)
            return v;
        v = v * 16 + (uint64_t)d;
    }
}

static bool parse_region(const char *p, Region *r)
{
    r->start = hex_at(p);
    if (*p++ != '-')
        return false;
    r->end = hex_at(p);
    if (*p++ != ' ')
        return false;
    for (int i = 0; i < 4; i++)
        r->perms[i] = *p ? *p++ : '-';
    r->perms[4] = 0;
    while (*p == ' ')
        p++;
    r->offset = hex_at(p);
    for (int field = 0; field < 2; field++) { // device and inode
        while (*p == ' ')
            p++;
        while (*p && *p != ' ')
            p++;
    }
    while (*p == ' ')
        p++;
    size_t len = strlen(p);
    if (len >= sizeof r->path)
        len = sizeof r->path - 1;
    memcpy(r->path, p, len);
    r->path[len] = 0;
    return true;
}

// Calls visit for each mapping until it answers true; 0 when the maps can't be read.
template <typename Visit>
static int each_region(Visit visit)
{
    int fd = open("/proc/self/maps", O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return 0;
    char chunk[4096], line[700];
    size_t used = 0;
    Region r;
    bool done = false;
    for (ssize_t got; !done && (got = read(fd, chunk, sizeof chunk)) > 0;) {
        for (ssize_t i = 0; i < got && !done; i++) {
            if (chunk[i] != '\n') {
                if (used + 1 < sizeof line)
                    line[used++] = chunk[i];
                continue;
            }
            line[used] = 0;
            used = 0;
            if (parse_region(line, &r))
                done = visit(r);
        }
    }
    close(fd);
    return 1;
}

int crash_readable(uint64_t address, uint64_t length)
{
    int ok = 0;
    each_region([&](const Region &r) {
        if (address >= r.start && address < r.end) {
            ok = r.perms[0] == 'r' && address + length <= r.end;
            return true;
        }
        return false;
    });
    return ok;
}

// --- ELF files --------------------------------------------------------------------------

struct ElfFile {
    const uint8_t *data = nullptr;
    size_t size = 0;
    const Elf64_Ehdr *header = nullptr;
    const Elf64_Shdr *sections = nullptr;
    uint32_t count = 0;
};

static const Elf64_Shdr *section_at(const ElfFile &f, uint32_t i)
{
    return i < f.count ? &f.sections[i] : nullptr;
}

// A text at offset inside the string section strings, or null when it runs past it.
static const char *text_in(const ElfFile &f, const Elf64_Shdr *strings, uint64_t offset)
{
    if (!strings || strings->sh_type != SHT_STRTAB || strings->sh_offset > f.size ||
        strings->sh_size > f.size - strings->sh_offset || offset >= strings->sh_size)
        return nullptr;
    const char *s = (const char *)f.data + strings->sh_offset + offset;
    if (!memchr(s, 0, strings->sh_size - offset))
        return nullptr;
    return s;
}

static bool map_elf(const char *path, ElfFile *f)
{
    int fd = open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat st;
    void *data = MAP_FAILED;
    if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size >= (off_t)sizeof(Elf64_Ehdr))
        data = mmap(nullptr, (size_t)st.st_size, PROT_READ, MAP_PRIVATE, fd, 0);
    close(fd);
    if (data == MAP_FAILED)
        return false;
    f->data = (const uint8_t *)data;
    f->size = (size_t)st.st_size;
    const Elf64_Ehdr *h = (const Elf64_Ehdr *)data;
    f->header = h;
    bool ok = memcmp(h->e_ident, ELFMAG, SELFMAG) == 0 && h->e_ident[EI_CLASS] == ELFCLASS64 &&
              h->e_shentsize == sizeof(Elf64_Shdr) && h->e_shnum > 0 && h->e_shoff < f->size &&
              (uint64_t)h->e_shnum * sizeof(Elf64_Shdr) <= f->size - h->e_shoff &&
              h->e_phentsize == sizeof(Elf64_Phdr) && h->e_phoff < f->size &&
              (uint64_t)h->e_phnum * sizeof(Elf64_Phdr) <= f->size - h->e_phoff;
    if (!ok) {
        munmap(data, f->size);
        *f = ElfFile();
        return false;
    }
    f->sections = (const Elf64_Shdr *)(f->data + h->e_shoff);
    f->count = h->e_shnum;
    return true;
}

static void unmap_elf(ElfFile *f)
{
    if (f->data)
        munmap((void *)f->data, f->size);
    *f = ElfFile();
}

// The lowest address the file's loaded segments ask for (0 for a library).
static uint64_t first_load(const ElfFile &f)
{
    uint64_t lowest = ~0ull;
    const Elf64_Phdr *ph = (const Elf64_Phdr *)(f.data + f.header->e_phoff);
    for (uint32_t i = 0; i < f.header->e_phnum; i++)
        if (ph[i].p_type == PT_LOAD && ph[i].p_vaddr < lowest)
            lowest = ph[i].p_vaddr & ~0xFFFull;
    return lowest == ~0ull ? 0 : lowest;
}

// The symbol of the table of type kind with the greatest value not above vaddr (a later one
// wins a tie): in section only when it is not 0, else any exported function. Names that
// begin with "." are never chosen. Null when there is none.
static const char *nearest(const ElfFile &f, uint32_t kind, uint32_t section, uint64_t vaddr, uint64_t *value)
{
    const char *best = nullptr;
    for (uint32_t t = 0; t < f.count; t++) {
        const Elf64_Shdr *table = &f.sections[t];
        if (table->sh_type != kind || table->sh_entsize != sizeof(Elf64_Sym) || table->sh_offset > f.size ||
            table->sh_size > f.size - table->sh_offset)
            continue;
        uint64_t records = table->sh_size / sizeof(Elf64_Sym);
        if (records < 1 || records > 16777216)
            continue;
        const Elf64_Shdr *strings = section_at(f, table->sh_link);
        const Elf64_Sym *syms = (const Elf64_Sym *)(f.data + table->sh_offset);
        for (uint64_t i = 0; i < records; i++) {
            const Elf64_Sym &s = syms[i];
            int type = ELF64_ST_TYPE(s.st_info), bind = ELF64_ST_BIND(s.st_info);
            if (s.st_value > vaddr || (best && s.st_value < *value))
                continue;
            if (section) {
                if (s.st_shndx != section || (type != STT_FUNC && type != STT_OBJECT && type != STT_NOTYPE &&
                                              type != STT_GNU_IFUNC))
                    continue;
            } else if (s.st_shndx == SHN_UNDEF || (type != STT_FUNC && type != STT_GNU_IFUNC) ||
                       (bind != STB_GLOBAL && bind != STB_WEAK)) {
                continue;
            }
            const char *name = text_in(f, strings, s.st_name);
            if (!name || !name[0] || name[0] == '.')
                continue;
            best = name;
            *value = s.st_value;
        }
    }
    return best;
}

// The program's own file, mapped at the first description inside its image.
static ElfFile Own;
static bool OwnTried;

static const char *kind_of(const char *name)
{
    if (strcmp(name, ".text") == 0)
        return "code";
    if (strcmp(name, ".rodata") == 0) // the counterpart of ".rdata"
        return "read-only data";
    if (strcmp(name, ".eh_frame") == 0 || strcmp(name, ".eh_frame_hdr") == 0) // of ".pdata"
        return "unwind data";
    if (strncmp(name, "ov", 2) == 0) // the overlays' sections (game/core/ovlsection.h)
        return "the game's data";
    return "data";
}

static void describe_own(uint64_t address, char *text, size_t size)
{
    if (!OwnTried) {
        OwnTried = true;
        if (!map_elf("/proc/self/exe", &Own))
            Own = ElfFile();
    }
    uint64_t vaddr = address - ImageBias;
    const char *name = "?";
    uint32_t index = 0;
    if (Own.data) {
        const Elf64_Shdr *names = section_at(Own, Own.header->e_shstrndx);
        for (uint32_t i = 1; i < Own.count; i++) {
            const Elf64_Shdr &s = Own.sections[i];
            if (!(s.sh_flags & SHF_ALLOC) || ((s.sh_flags & SHF_TLS) && s.sh_type == SHT_NOBITS))
                continue;
            if (vaddr >= s.sh_addr && vaddr - s.sh_addr < s.sh_size) {
                const char *n = text_in(Own, names, s.sh_name);
                name = n ? n : "?";
                index = i;
                break;
            }
        }
    }
    const char *kind = index ? kind_of(name) : "data";
    uint64_t value = 0;
    const char *symbol = index ? nearest(Own, SHT_SYMTAB, index, vaddr, &value) : nullptr;
    unsigned long long offset = address - ImageBase;
    if (symbol)
        crash_format(text, size, "%s+0x%llX, %.200s+0x%llX (%s %s)", ProgramName, offset, symbol,
                     (unsigned long long)(vaddr - value), name, kind);
    else
        crash_format(text, size, "%s+0x%llX (%s %s)", ProgramName, offset, name, kind);
}

static void describe_library(const Region &at, uint64_t address, char *text, size_t size)
{
    // The library starts at its mapping of file offset 0 (the nearest below, should the same
    // file be mapped twice).
    uint64_t base = 0;
    each_region([&](const Region &r) {
        if (r.offset == 0 && r.start <= address && r.start > base && strcmp(r.path, at.path) == 0)
            base = r.start;
        return false;
    });
    if (!base)
        base = at.start - at.offset;
    const char *file = strrchr(at.path, '/');
    file = file ? file + 1 : at.path;
    unsigned long long offset = address - base;
    ElfFile lib;
    if (map_elf(at.path, &lib)) {
        uint64_t value = 0;
        uint64_t vaddr = offset + first_load(lib);
        if (const char *name = nearest(lib, SHT_DYNSYM, 0, vaddr, &value)) {
            crash_format(text, size, "%s+0x%llX, near %.200s+0x%llX", file, offset, name,
                         (unsigned long long)(vaddr - value));
            unmap_elf(&lib);
            return;
        }
        unmap_elf(&lib);
    }
    crash_format(text, size, "%s+0x%llX", file, offset);
}

void crash_describe(uint64_t address, uint64_t stack, char *text, size_t size)
{
    if (address >= ImageBase && address < ImageEnd) {
        describe_own(address, text, size);
        return;
    }
    Region at, stack_region;
    bool found = false, stack_found = false;
    each_region([&](const Region &r) {
        if (address >= r.start && address < r.end) {
            at = r;
            found = true;
        }
        if (stack >= r.start && stack < r.end) {
            stack_region = r;
            stack_found = true;
        }
        return found && stack_found;
    });
    if (found && at.path[0] == '/') {
        // A loaded file is one with code: a data file mapped into memory is not a library.
        bool code = false;
        each_region([&](const Region &r) {
            code = code || (strcmp(r.path, at.path) == 0 && r.perms[2] == 'x');
            return code;
        });
        if (code) {
            describe_library(at, address, text, size);
            return;
        }
    }
    if (found && stack_found && at.start == stack_region.start)
        crash_format(text, size, "on this thread's stack");
    else if (address <= 0xFFFF)
        crash_format(text, size, "near address 0: a null pointer");
    else if (found && strcmp(at.perms, "---p") != 0 && strcmp(at.perms, "---s") != 0)
        crash_format(text, size, "in allocated memory (%s)", at.perms[1] == 'w' ? "writable" : "not writable");
    else
        crash_format(text, size, "in no memory the program has");
}

void crashlog_describe(const void *address, char *text, size_t size)
{
    if (!text || size == 0)
        return;
    crash_find_image();
    crash_describe((uint64_t)(uintptr_t)address, (uint64_t)(uintptr_t)__builtin_frame_address(0), text, size);
}
