#!/usr/bin/env bash
# Makes the fuzzer's starting corpus from the MP3 fixtures: a few small streams of the shapes the player
# meets, which libFuzzer then mutates. Cut points need not fall on frame boundaries.
#
#   stereo_head   chirp's first 2600 bytes: six MPEG-1 Layer III frames and part of a seventh
#   mono_tail     long_mono's last 1300 bytes: MPEG-2 mono frames, the first cut, then the ID3v1 tag
#   tagged        an ID3v2 tag of 20 bytes before chirp's first 1300 bytes
#   junk_between  chirp's first frame, 50 bytes that belong to no frame, then more frames
#   rotten        frames with 300 bytes in their middle overwritten
#
# Inputs the fuzzer found faults with stay in the corpus beside these (not made here):
#
#   mono_mix_overflow  a stereo frame in a mono stream whose samples lie far beyond full scale
#   rounding_overflow  a frame that decodes to samples at the ends of the 32-bit range
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
fixtures=$here/../fixtures
out=$here/corpus
mkdir -p "$out"
pattern() { # count: a fixed run of bytes that are no MPEG sync
    head -c "$1" /dev/zero | tr '\0' '\125'
}

head -c 2600 "$fixtures/chirp.mp3" >"$out/stereo_head"
tail -c 1300 "$fixtures/long_mono.mp3" >"$out/mono_tail"
{ printf 'ID3\003\000\000\000\000\000\024'; pattern 20; head -c 1300 "$fixtures/chirp.mp3"; } >"$out/tagged"
{ head -c 416 "$fixtures/chirp.mp3"; pattern 50; tail -c +417 "$fixtures/chirp.mp3" | head -c 1300; } \
    >"$out/junk_between"
{ head -c 840 "$fixtures/chirp.mp3"; pattern 300; tail -c +1141 "$fixtures/chirp.mp3" | head -c 900; } \
    >"$out/rotten"
