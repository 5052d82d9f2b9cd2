// The pack JSON reader. It trusts nothing in the text: every byte is read
// through the cursor's bounds, the nesting depth is capped before a container
// recurses, strings grow on the heap by doubling (out of memory is a failed
// parse), and a number is taken from at most 63 bytes. A fault frees whatever
// was built for the value and returns null, without a position or a message.
#include "heroes/read/pack_json.h"

#include <clocale>
#include <cstdlib>
#include <cstring>

enum { NUMBER_RUN = 63 };

static void SkipSpace(JsonCursor *c)
{
    while (c->at < c->end && (*c->at == ' ' || *c->at == '\t' || *c->at == '\n' || *c->at == '\r'))
        c->at++;
}

static size_t Left(const JsonCursor *c)
{
    return (size_t)(c->end - c->at);
}

char *jstring(JsonCursor *c)
{
    if (!c || !c->at || c->at >= c->end || *c->at != '"')
        return nullptr;
    c->at++;
    size_t size = 16, used = 0;
    char *out = (char *)malloc(size);
    if (!out)
        return nullptr;
    while (c->at < c->end) {
        uint8_t b = *c->at++;
        if (b == '"') {
            out[used] = 0;
            return out;
        }
        if (b == '\\') {
            if (c->at >= c->end)
                break;
            b = *c->at++;
            if (b == 'n') {
                b = '\n';
            } else if (b == 't') {
                b = '\t';
            } else if (b == 'u') {
                // The four hex digits are skipped unread; "?" stands for the character.
                size_t skip = Left(c) < 4 ? Left(c) : 4;
                c->at += skip;
                b = '?';
            }
        }
        if (used + 2 > size) {
            char *grown = (char *)realloc(out, size * 2);
            if (!grown)
                break;
            out = grown;
            size *= 2;
        }
        out[used++] = (char)b;
    }
    free(out);
    return nullptr;
}

void jfree(JsonNode *node)
{
    while (node) {
        JsonNode *next = node->next;
        jfree(node->child);
        free(node->text);
        free(node->key);
        free(node);
        node = next;
    }
}

// The run of number bytes converted as far as it parses, in the C locale's
// manner whatever the process's locale says the decimal point is.
static double NumberOf(const char *run)
{
    char copy[NUMBER_RUN + 1];
    strcpy(copy, run);
    const char *point = localeconv()->decimal_point;
    if (point && point[0] && point[0] != '.' && !point[1]) {
        for (char *p = copy; *p; p++)
            if (*p == '.')
                *p = point[0];
    }
    return strtod(copy, nullptr);
}

static int IsNumberByte(uint8_t b)
{
    return (b >= '0' && b <= '9') || b == '+' || b == '-' || b == '.' || b == 'e' || b == 'E';
}

static JsonNode *NewNode(int32_t type)
{
    JsonNode *n = (JsonNode *)calloc(1, sizeof(JsonNode));
    if (n)
        n->type = type;
    return n;
}

static JsonNode *ReadContainer(JsonCursor *c, uint8_t open)
{
    const uint8_t close = open == '{' ? '}' : ']';
    JsonNode *node = NewNode(open == '{' ? JSON_OBJECT : JSON_ARRAY);
    if (!node)
        return nullptr;
    c->at++;
    c->depth++;
    SkipSpace(c);
    if (c->at < c->end && *c->at == close) {
        c->at++;
        c->depth--;
        return node;
    }
    JsonNode *tail = nullptr;
    for (;;) {
        SkipSpace(c);
        char *key = nullptr;
        if (node->type == JSON_OBJECT) {
            key = jstring(c);
            if (!key)
                break;
            SkipSpace(c);
            if (c->at >= c->end || *c->at != ':') {
                free(key);
                break;
            }
            c->at++;
        }
        JsonNode *value = jvalue(c);
        if (!value) {
            free(key);
            break;
        }
        value->key = key;
        if (tail)
            tail->next = value;
        else
            node->child = value;
        tail = value;
        SkipSpace(c);
        if (c->at >= c->end)
            break;
        uint8_t b = *c->at++;
        if (b == ',')
            continue;
        if (b == close) {
            c->depth--;
            return node;
        }
        break;
    }
    c->depth--;
    jfree(node);
    return nullptr;
}

JsonNode *jvalue(JsonCursor *c)
{
    if (!c || !c->at || !c->end)
        return nullptr;
    SkipSpace(c);
    if (c->at >= c->end || c->depth > JSON_MAX_DEPTH)
        return nullptr;
    uint8_t b = *c->at;
    if (b == '"') {
        char *text = jstring(c);
        if (!text)
            return nullptr;
        JsonNode *node = NewNode(JSON_STRING);
        if (!node) {
            free(text);
            return nullptr;
        }
        node->text = text;
        return node;
    }
    if (b == '{' || b == '[')
        return ReadContainer(c, b);
    // The words are taken by their first bytes; what follows them is left to the container.
    if (Left(c) >= 4 && (!memcmp(c->at, "true", 4) || !memcmp(c->at, "null", 4))) {
        JsonNode *node = NewNode(*c->at == 't' ? JSON_TRUE : JSON_NULL);
        if (node)
            c->at += 4;
        return node;
    }
    if (Left(c) >= 5 && !memcmp(c->at, "false", 5)) {
        JsonNode *node = NewNode(JSON_FALSE);
        if (node)
            c->at += 5;
        return node;
    }
    char run[NUMBER_RUN + 1];
    size_t n = 0;
    while (n < NUMBER_RUN && c->at < c->end && IsNumberByte(*c->at))
        run[n++] = (char)*c->at++;
    if (n == 0)
        return nullptr;
    run[n] = 0;
    JsonNode *node = NewNode(JSON_NUMBER);
    if (node)
        node->number = NumberOf(run);
    return node;
}

static char Lower(char ch)
{
    return ch >= 'A' && ch <= 'Z' ? (char)(ch - 'A' + 'a') : ch;
}

// How many leading characters two zero-ended words share without regard to ASCII case.
static int32_t CaseBlindRun(const char *a, const char *b)
{
    int32_t n = 0;
    while (a[n] && b[n] && Lower(a[n]) == Lower(b[n]))
        n++;
    return n;
}

int32_t jsame(const char *a, const char *b)
{
    if (!a || !b)
        return 0;
    const int32_t n = CaseBlindRun(a, b);
    return !a[n] && !b[n];
}

int32_t jbegins(const char *word, const char *prefix)
{
    if (!word || !prefix)
        return 0;
    return !prefix[CaseBlindRun(word, prefix)];
}

const JsonNode *jmember(const JsonNode *object, const char *key)
{
    if (!object || object->type != JSON_OBJECT || !key)
        return nullptr;
    for (const JsonNode *m = object->child; m; m = m->next)
        if (jsame(m->key, key))
            return m;
    return nullptr;
}
