// The chip's reverb unit: a ring of 65536 work samples, stepped at half the output rate with
// the registers of one of nine presets, its output interpolated between steps.
#include <cstring>

#include "sound/engine_local.h"

namespace {
// Indexes into a preset's row of 32 values, so the order here must match the rows of
// ReverbPresets. Values used as gains go through vol; the others are ring offsets.
enum ReverbReg {
    dAPF1, dAPF2, vIIR, vCOMB1, vCOMB2, vCOMB3, vCOMB4, vWALL, vAPF1, vAPF2,
    mLSAME, mRSAME, mLCOMB1, mRCOMB1, mLCOMB2, mRCOMB2, dLSAME, dRSAME, mLDIFF, mRDIFF,
    mLCOMB3, mRCOMB3, mLCOMB4, mRCOMB4, dLDIFF, dRDIFF, mLAPF1, mRAPF1, mLAPF2, mRAPF2,
    vLIN, vRIN,
};

float ReverbRing[65536];
// Moves on by one each step. Every register offset counts from it, so samples age without being
// copied.
uint32_t ReverbPos;
uint32_t ReverbHalf;
const uint16_t *Reverb; // the selected preset, or null
int32_t ReverbType;
// Input summed over the frames since the last step.
float ReverbInL, ReverbInR;
float ReverbDepthL, ReverbDepthR;
float ReverbOutL[2], ReverbOutR[2]; // previous, latest

// Presets store unsigned words that are read here as signed: 0x4000 gives 0.5 and 0x8000 gives -1.
// A preset must be selected.
float vol(int32_t reg)
{
    return (int16_t)Reverb[reg] / 32768.0f;
}

// Ring sample at register offset reg (8-byte units: 4 samples each), minus back samples.
float &ring(int32_t reg, int32_t back = 0)
{
    // Unsigned arithmetic and the mask wrap both ways: position 0, offset 0, one back is sample
    // 65535.
    return ReverbRing[(ReverbPos + (uint32_t)Reverb[reg] * 4u - (uint32_t)back) & 0xFFFF];
}

float &ring_at(uint32_t offset)
{
    return ReverbRing[(ReverbPos + offset) & 0xFFFF];
}

float clampf(float x)
{
    return x < -32768.0f ? -32768.0f : x > 32767.0f ? 32767.0f : x;
}

void reflect(int32_t dst, int32_t src, float in)
{
    // The previous step wrote this cell as dst; the position has since moved by one. It is the
    // filter's memory.
    float prev = ring(dst, 1);
    ring(dst) = clampf((in + ring(src) * vol(vWALL) - prev) * vol(vIIR) + prev);
}

float all_pass(float x, int32_t m, int32_t d, int32_t v)
{
    // The delayed sample is read before ring(m) is overwritten.
    float t = ring_at(((uint32_t)Reverb[m] - Reverb[d]) * 4u);
    x = x - vol(v) * t;
    ring(m) = clampf(x);
    return x * vol(v) + t;
}

void compute_pair()
{
    // The half turns the sum of two frames into their average.
    float lin = vol(vLIN) * ReverbInL * 0.5f, rin = vol(vRIN) * ReverbInR * 0.5f;
    reflect(mLSAME, dLSAME, lin);
    reflect(mRSAME, dRSAME, rin);
    // The sources are crossed here: left is fed from the right side's offset, and right from the
    // left's.
    reflect(mLDIFF, dRDIFF, lin);
    reflect(mRDIFF, dLDIFF, rin);
    float l = vol(vCOMB1) * ring(mLCOMB1) + vol(vCOMB2) * ring(mLCOMB2) + vol(vCOMB3) * ring(mLCOMB3) +
              vol(vCOMB4) * ring(mLCOMB4);
    float r = vol(vCOMB1) * ring(mRCOMB1) + vol(vCOMB2) * ring(mRCOMB2) + vol(vCOMB3) * ring(mRCOMB3) +
              vol(vCOMB4) * ring(mRCOMB4);
    l = all_pass(l, mLAPF1, dAPF1, vAPF1);
    ReverbOutL[1] = all_pass(l, mLAPF2, dAPF2, vAPF2);
    r = all_pass(r, mRAPF1, dAPF1, vAPF1);
    ReverbOutR[1] = all_pass(r, mRAPF2, dAPF2, vAPF2);
    // Moved only after both sides are done, since all the reads and writes above share one
    // position.
    ReverbPos = (ReverbPos + 1) & 0xFFFF;
    ReverbInL = ReverbInR = 0;
}
} // namespace

void reverb_clear()
{
    std::memset(ReverbRing, 0, sizeof ReverbRing);
    ReverbOutL[0] = ReverbOutL[1] = ReverbOutR[0] = ReverbOutR[1] = 0;
    ReverbInL = ReverbInR = 0;
}

void reverb_reset()
{
    reverb_clear();
    ReverbPos = ReverbHalf = 0;
    Reverb = nullptr;
    ReverbType = 0;
    ReverbDepthL = ReverbDepthR = 0;
}

void reverb_frame(float in_l, float in_r, int32_t *out_l, int32_t *out_r)
{
    *out_l = *out_r = 0;
    // Without a preset the half-step flag stands still too.
    if (!Reverb)
        return;
    ReverbInL += in_l;
    ReverbInR += in_r;
    ReverbHalf ^= 1;
    if (ReverbHalf) {
        // Keeps the old output before compute_pair overwrites the latest. With previous 100 and
        // latest 200 at full depth, this frame gives 100 and the next 150.
        ReverbOutL[0] = ReverbOutL[1];
        ReverbOutR[0] = ReverbOutR[1];
        compute_pair();
        *out_l = (int32_t)(ReverbOutL[0] * ReverbDepthL);
        *out_r = (int32_t)(ReverbOutR[0] * ReverbDepthR);
    } else {
        *out_l = (int32_t)((ReverbOutL[0] + ReverbOutL[1]) * 0.5f * ReverbDepthL);
        *out_r = (int32_t)((ReverbOutR[0] + ReverbOutR[1]) * 0.5f * ReverbDepthR);
    }
}

void reverb_snapshot(int32_t *type, float *depth_l, float *depth_r)
{
    *type = ReverbType;
    *depth_l = ReverbDepthL;
    *depth_r = ReverbDepthR;
}

void reverb_restore(int32_t type, float depth_l, float depth_r)
{
    // A type outside 1 to 9 turns the reverb off and is stored as 0. The ring is not restored, so
    // the tail starts silent.
    Reverb = type >= 1 && type <= 9 ? ReverbPresets[type - 1] : nullptr;
    ReverbType = Reverb ? type : 0;
    ReverbDepthL = depth_l;
    ReverbDepthR = depth_r;
    reverb_clear();
}

void audio_reverb_type(int32_t type)
{
    audio_lock();
    Reverb = type >= 1 && type <= 9 ? ReverbPresets[type - 1] : nullptr;
    ReverbType = Reverb ? type : 0;
    // Otherwise the old preset's samples would be heard through the new offsets.
    reverb_clear();
    audio_unlock();
}

void audio_reverb_depth(int32_t left, int32_t right)
{
    audio_lock();
    ReverbDepthL = left / 127.0f;
    ReverbDepthR = right / 127.0f;
    audio_unlock();
}
