// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace velmora::fuzz {

// How the firmware harness turns its input into a firmware file.
//
// Most of what the engine reads in a firmware image lies at fixed offsets far apart: the
// main code's name at 0x10010, the family stamps at 0x10080 and 0x100E9, the GUI chunks at
// 0xA0000 and 0xF0000, the logos from 0xB0000 on. A fuzzer that mutates a 2 MiB file byte
// by byte spends nearly all its time copying and rarely touches those places; a short file
// never reaches them. So an input is one of two kinds, told by the low bit of its first byte:
//
//   raw (bit clear):  the rest of the input is the file, byte for byte: small damaged files,
//                     odd lengths, chains of chunks packed close together.
//   sparse (bit set): a file of a length the input states, filled with zero bytes (with
//                     0xFF, erased flash, when bit 1 of the first byte is set), with regions
//                     of the input's choosing written over it:
//                         3 bytes  the file's length, big-endian; above ImageCapacity it
//                                  is ImageCapacity + 1 (a file the engine refuses)
//                         then any number of regions:
//                         3 bytes  where the region starts, big-endian
//                         1 byte   how many bytes follow (a cut-off last region has fewer)
//                         n bytes  the region's bytes; what lies past the file's end is
//                                  dropped
//
// A few hundred bytes of sparse input thus stand for a whole image: every chunk header at
// its place, the stamps, the brand marks and the logo markers, and each mutation lands on
// one of them.
inline constexpr std::uint8_t kSparseInput = 0x01;

// The inputs' numbers (a length, a region's start, a harness's knob): kFieldSize bytes,
// big-endian. Field reads one from the front of `bytes`; AppendField writes one.
inline constexpr std::size_t kFieldSize = 3;
std::uint32_t Field(std::span<const std::uint8_t> bytes);
void AppendField(std::vector<std::uint8_t>& out, std::uint32_t value);
inline constexpr std::uint8_t kErasedFill = 0x02;

// Writes the file the input stands for into `file`, whose storage is used again: a fresh
// 2 MiB block per input would cost the fuzzer more than the engine's own work.
void FirmwareFileOf(std::span<const std::uint8_t> input, std::vector<std::uint8_t>& file);

// One region of a sparse input: the bytes to write at `at`.
struct FileRegion {
    std::uint32_t at;
    std::span<const std::uint8_t> bytes;
};

// The inputs the seed corpus is made of: a raw input for `file`, and a sparse input for a
// file of `length` zero bytes with `regions` written over them (a region longer than one
// record holds is split).
std::vector<std::uint8_t> RawInput(std::span<const std::uint8_t> file);
std::vector<std::uint8_t> SparseInput(std::uint32_t length, std::span<const FileRegion> regions);

}  // namespace velmora::fuzz
