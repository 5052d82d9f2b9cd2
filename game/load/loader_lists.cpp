// The load queue's list helpers: the node pool, the doubly linked request lists, and the sort
// helpers that the console game carried but never called (the queue is never sorted: reads
// happen in the order of the requests).
#include "game/load/loader.h"

void loadnode_init()
{
    for (int i = 0; i < LoadNodeCount; i++) {
        LoadNodePool[i].next = i + 1 < LoadNodeCount ? &LoadNodePool[i + 1] : nullptr;
        LoadNodePool[i].prev = nullptr;
    }
    LoadNodeFree = &LoadNodePool[0];
}

void loader_reset()
{
    LoaderState.wait = LoaderPause;
    LoaderState.buffer = nullptr;
    LoaderState.queue.head = nullptr;
    LoaderState.queue.tail = nullptr;
}

void loadnode_free(LoadNode *node)
{
    node->next = LoadNodeFree;
    node->prev = nullptr;
    LoadNodeFree = node;
}

void loadnode_unlink(LoadList *list, LoadNode *node)
{
    if (node->prev)
        node->prev->next = node->next;
    else
        list->head = node->next;
    if (node->next)
        node->next->prev = node->prev;
    else
        list->tail = node->prev;
    node->next = nullptr;
    node->prev = nullptr;
}

LoadNode *loadlist_push(LoadList *list)
{
    LoadNode *n = LoadNodeFree;
    if (!n)
        return nullptr;
    LoadNodeFree = n->next;
    n->next = nullptr;
    n->prev = list->tail;
    if (list->tail)
        list->tail->next = n;
    else
        list->head = n;
    list->tail = n;
    return n;
}

LoadNode *loadlist_head(LoadList *list) { return list->head; }

LoadNode *loadlist_pop(LoadList *list)
{
    LoadNode *n = list->head;
    if (n)
        loadnode_unlink(list, n);
    return n;
}

// Absolute start sector of a request; a cancelled node (no file) sorts first.
static int64_t start_sector(const LoadNode *n)
{
    return n->file ? (int64_t)n->file->sector + n->offset / SectorBytes : -1;
}

// Swaps a and its successor b in the list.
static void swap_next(LoadList *list, LoadNode *a)
{
    LoadNode *b = a->next;
    LoadNode *before = a->prev;
    LoadNode *after = b->next;
    if (before)
        before->next = b;
    else
        list->head = b;
    if (after)
        after->prev = a;
    else
        list->tail = a;
    b->prev = before;
    b->next = a;
    a->prev = b;
    a->next = after;
}

LoadNode *loadlist_sort_by_sector(LoadList *list)
{
    for (LoadNode *n = list->head; n && n->next; n = n->next) {
        if (start_sector(n) > start_sector(n->next)) {
            LoadNode *moved = n->next;
            swap_next(list, n);
            return moved; // the node that moved one place towards the head
        }
    }
    return nullptr;
}

SortNode *sortlist_bubble(SortList *list)
{
    SortNode **link = &list->head;
    while (*link && (*link)->next) {
        SortNode *a = *link;
        SortNode *b = a->next;
        if (a->key < b->key) {
            a->next = b->next;
            b->next = a;
            *link = b;
            return b; // the node that moved one place towards the head
        }
        link = &a->next;
    }
    return nullptr;
}

void sortlist_sort(SortList *list)
{
    while (sortlist_bubble(list)) {
    }
}

void loader_unused_a() {}
void loader_unused_b() {}
void cd_unused() {}
