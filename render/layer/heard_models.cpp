// The menu models' language variants: read from the converted archive, checked against the
// loaded block, the main menu's widened sub-models shrunk, and kept from one drawing to the next.
#include <cstdlib>
#include <cstring>

#include "platform/data/archive.h"
#include "render/dbase_entry.h"
#include "render/layer/draw_outside.h"
#include "platform/platform_host.h"
#include "render/layer/model.h"
#include "render/layer/navigate.h"

// Kept outside the game's sections: the variants are malloc's memory, which putting the
// sections back at a restart would lose. After a restart the records are rebuilt by the
// usual rule (the pools' layout is a new one).
HeardModel HeardModels[2];

namespace {

struct HeardKind {
    int32_t entry; // in the asset database
    int32_t file;  // the archive file whose language variants it has
    int widen;     // sub-models wider than the English ones are shrunk to their width
};
const HeardKind Heard[2] = {{198, 311, 1}, {28, 313, 0}};

enum : uint32_t {
    MODEL_IDENTITY = 0x00,
    VARIANT_MIN_BYTES = 140, // the header and one sub-model record
    PART_GEOMETRY = 0x10,
    PART_FIRST_BLOCK = 0x14, // the part's offset fields after the geometry, to 0x2C
    PART_LAST_BLOCK = 0x2C,
    BOX_BYTES = 20,
    MAX_WIDENED_VERTS = 16384,
};

// The variant sits behind a block header of its own (its size alone filled in), so that the
// drawing code bounds every read of it by its length as it does a heap block's.
uint8_t *variant_block(uint8_t *copy, int32_t size)
{
    const uint32_t bytes = (uint32_t)size & ~3u;
    uint8_t *b = (uint8_t *)std::malloc(sizeof(MalBlock) + bytes);
    if (b) {
        std::memset(b, 0, sizeof(MalBlock));
        ((MalBlock *)b)->size = bytes / 4;
        std::memcpy(b + sizeof(MalBlock), copy, bytes);
    }
    std::free(copy);
    return b ? b + sizeof(MalBlock) : nullptr;
}

void variant_free(uint8_t *variant)
{
    if (variant)
        std::free(variant - sizeof(MalBlock));
}

// Shrinks the variant's sub-models that are wider than the base model's to the base width:
// their boxes and the vertices that follow each box, up to the part's next block.
void widen_to_base(uint8_t *variant, uint8_t *base)
{
    BlockSpan vs = block_span(variant);
    const uint8_t *count = span_at(&vs, MODEL_SUB_COUNT, 4);
    const int32_t subs = count ? read_i32(count) : 0;
    for (int32_t k = 1; k <= subs && k <= 0xFFF; k++) {
        BlockSpan vin, bin;
        uint8_t *vr = model_frame_record(FRAME_SUBMODEL | (uint32_t)k, variant, &vin);
        uint8_t *br = model_frame_record(FRAME_SUBMODEL | (uint32_t)k, base, &bin);
        if (!vr || !br || !span_holds(&vin, vr, PART_LAST_BLOCK + 4) || !span_holds(&bin, br, PART_GEOMETRY + 4))
            break;
        uint8_t *vbox = span_follow(&vin, vr + PART_GEOMETRY, BOX_BYTES, 2);
        const uint8_t *bbox = span_follow(&bin, br + PART_GEOMETRY, BOX_BYTES, 2);
        if (!vbox || !bbox)
            continue;
        const int32_t base_width = read_i16(bbox + 6) - read_i16(bbox);
        const int32_t width = read_i16(vbox + 6) - read_i16(vbox);
        if (base_width <= 0 || width <= base_width)
            continue;
        auto shrink = [&](uint8_t *p) {
            const int16_t v = (int16_t)(read_i16(p) * base_width / width);
            std::memcpy(p, &v, 2);
        };
        for (int32_t i = 0; i < 10; i++)
            shrink(vbox + 2 * i);
        // The vertices end at the nearest block that the part names after them (or the end of
        // the variant).
        uint8_t *verts = vbox + BOX_BYTES;
        uint8_t *end = vin.base + vin.bytes;
        for (uint32_t f = PART_FIRST_BLOCK; f <= PART_LAST_BLOCK; f += 4) {
            uint8_t *at = span_target(&vin, vr + f, 0, 1);
            if (at && at >= verts && at < end)
                end = at;
        }
        int64_t count = (end - verts) / (int64_t)sizeof(ShortVector);
        if (count > MAX_WIDENED_VERTS)
            count = MAX_WIDENED_VERTS;
        for (int64_t v = 0; v < count; v++) {
            uint8_t *p = verts + v * (int64_t)sizeof(ShortVector);
            shrink(p);
            shrink(p + 2);
            shrink(p + 4);
        }
    }
}

// The chosen language's variant of the file, when it fits the entry's loaded block.
uint8_t *read_variant(const HeardKind &kind, uint8_t *base)
{
    int32_t size = 0;
    uint8_t *copy = archive_language_copy(kind.file, &size);
    if (!copy)
        return nullptr;
    BlockSpan bs = block_span(base);
    const uint8_t *bhead = span_at(&bs, 0, MODEL_SUB_COUNT + 4);
    if (size < (int32_t)VARIANT_MIN_BYTES || !bhead ||
        read_i32(copy + MODEL_IDENTITY) != read_i32(bhead + MODEL_IDENTITY) ||
        read_i32(copy + MODEL_SUB_COUNT) != read_i32(bhead + MODEL_SUB_COUNT)) {
        std::free(copy);
        return nullptr;
    }
    uint8_t *variant = variant_block(copy, size);
    if (!variant)
        return nullptr;
    // The file's link words name nothing of this run.
    model_clear_links(variant, 0);
    if (kind.widen)
        widen_to_base(variant, base);
    return variant;
}

} // namespace

uint8_t *heard_model_variant(DbaseEntry *entry)
{
    int32_t which = -1;
    for (int32_t i = 0; i < 2; i++)
        if (entry && entry == model_bank_entry(Heard[i].entry))
            which = i;
    if (which < 0 || !entry->model)
        return nullptr;
    const int32_t language = archive_language();
    if (language == 0)
        return nullptr;
    HeardModel *h = &HeardModels[which];
    if (h->language == language && h->model == entry->model && h->generation == PrimsGeneration)
        return h->variant;
    HostCalls.savestate_drop();
    if (h->variant)
        model_clear_links(h->variant, h->generation == PrimsGeneration);
    if (h->language != language) {
        variant_free(h->variant);
        h->variant = read_variant(Heard[which], entry->model);
    }
    h->language = language;
    h->model = entry->model;
    h->generation = PrimsGeneration;
    return h->variant;
}

void heard_models_reset()
{
    for (HeardModel &h : HeardModels) {
        variant_free(h.variant);
        h = {};
    }
}
