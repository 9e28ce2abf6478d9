/*
 * Reads whole files into memory and writes byte sequences through a ".partial" file. A failed
 * write or rename removes that file before Error is thrown.
 */
#include "samples/SampleFiles.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>

#include "common/Error.h"

namespace velmora::samples {

std::vector<std::uint8_t> ReadWholeFile(const std::string& fileName) {
    std::ifstream in(fileName, std::ios::binary);
    if (!in) throw Error("Cannot read " + fileName + ": " + std::strerror(errno));
    // Stream buffer iterators take the bytes raw, white space included; an empty file gives an
    // empty vector.
    std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                    std::istreambuf_iterator<char>()};
    if (in.bad()) throw Error("Cannot read " + fileName + ": " + std::strerror(errno));
    return bytes;
}

void WriteWholeFile(const std::string& fileName, std::span<const std::uint8_t> bytes) {
    const std::string partial = fileName + ".partial";
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
        // Closing flushes the buffer and records a failure in the stream, so the one test below
        // covers opening, writing and flushing.
        out.close();
        if (!out) {
            // Taken before std::remove can change errno.
            const int reason = errno;
            std::remove(partial.c_str());
            throw Error("Cannot write " + partial + ": " + std::strerror(reason));
        }
    }
    if (std::rename(partial.c_str(), fileName.c_str()) != 0) {
        const int reason = errno;
        std::remove(partial.c_str());
        throw Error("Cannot write " + fileName + ": " + std::strerror(reason));
    }
}

}  // namespace velmora::samples
