// The small JSON reader of hero packs: a whole text into a tree of heap nodes,
// and the lookups the pack files need. It only serves pack files, so it is
// lenient where they allow it (escapes are not checked, text after the root
// value is not looked at) and strict where a damaged file could hurt: every
// read is bounded by the cursor's end, containers nest at most 33 deep, and a
// fault anywhere frees everything built for the value.
//
//   jvalue(cursor)          one value at the cursor and all inside it, the cursor left
//                           behind it; null on any fault (nothing is kept)
//   jstring(cursor)         the string literal that starts at the cursor, as a new
//                           zero-ended string (free()); null when it doesn't start with a
//                           quote or the text ends first
//   jfree(node)             frees the node, its following siblings and all under them;
//                           null allowed
//   jmember(object, key)    the first member whose key equals key without regard to
//                           ASCII case; null for none or a node that isn't an object
//   jsame(a, b)             1 when two zero-ended words are equal without regard to
//                           ASCII case (null equals nothing)
//   jbegins(word, prefix)   1 when the word starts with the prefix without regard to
//                           ASCII case (every word starts with ""; null starts nothing)
#pragma once
#include <cstdint>

enum { JSON_NULL, JSON_FALSE, JSON_TRUE, JSON_NUMBER, JSON_STRING, JSON_ARRAY, JSON_OBJECT };

enum { JSON_MAX_DEPTH = 32 }; // a value read deeper than this fails

struct JsonNode {
    int32_t type;              // JSON_NULL .. JSON_OBJECT
    double number;             // JSON_NUMBER
    char *text;                // JSON_STRING, owned, zero-ended
    JsonNode *child;           // JSON_ARRAY, JSON_OBJECT: the first element or member
    JsonNode *next;            // the parent's next element or member
    char *key;                 // the member's name inside an object, else null
};

struct JsonCursor {
    const uint8_t *at;         // the reading position
    const uint8_t *end;        // one past the text's last byte
    int32_t depth;             // 0 at the root
};

JsonNode *jvalue(JsonCursor *cursor);
char *jstring(JsonCursor *cursor);
void jfree(JsonNode *node);
const JsonNode *jmember(const JsonNode *object, const char *key);
int32_t jsame(const char *a, const char *b);
int32_t jbegins(const char *word, const char *prefix);
