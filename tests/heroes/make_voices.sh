#!/usr/bin/env bash
# The hero-pack voice tests' WAV files, made by sox: make_voices.sh OUTDIR.
# Each is half a second of a 441 Hz tone at half scale, in a different encoding, rate or
# channel count; the AIFF is a file of another kind.
set -euo pipefail
out=$1
rm -rf "$out"
mkdir -p "$out"
tone="synth 0.5 sine 441 vol 0.5"
sox -D -n -r 22050 -c 1 -b 16 -e signed-integer "$out/s16-22050-mono.wav" $tone
sox -D -n -r 44100 -c 2 -b 16 -e signed-integer "$out/s16-44100-stereo.wav" $tone
sox -D -n -r 11025 -c 1 -b 8 -e unsigned-integer "$out/u8-11025-mono.wav" $tone
sox -D -n -r 48000 -c 1 -b 32 -e floating-point "$out/f32-48000-mono.wav" $tone
sox -D -n -r 22050 -c 1 -e ima-adpcm "$out/ima-22050-mono.wav" $tone
sox -D -n -r 22050 -c 1 -e ms-adpcm "$out/ms-22050-mono.wav" $tone
sox -D -n -r 8000 -c 1 -e a-law "$out/alaw-8000-mono.wav" $tone
sox -D -n -r 8000 -c 1 -e u-law "$out/ulaw-8000-mono.wav" $tone
# 24 bits are written with the extensible format tag, six channels too
sox -D -n -r 44100 -c 1 -b 24 -e signed-integer "$out/s24-44100-mono.wav" $tone
sox -D -n -r 96000 -c 6 -b 16 -e signed-integer "$out/s16-96000-six.wav" $tone
sox -D -n -r 22050 -c 1 -b 16 "$out/tone.aiff" $tone
touch "$out/done"
