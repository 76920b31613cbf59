/*
 * Streams one file through zstd into another, with an optional reference file that is mapped and
 * given to zstd as a prefix. Small owning classes hold the descriptors and the mapping, so a throw
 * at any step releases them. Error codes of zstd become ZstdError through one check, while failed
 * system calls are reported from errno. An output file counts as finished only after its explicit
 * Close, which syncs it; when an exception comes first, the destructor just closes the descriptor
 * and the partial file stays.
 */
#include "base/ZstdFiles.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zstd.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Exceptions.h"

namespace app {
namespace fs = std::filesystem;
namespace {

// Call it straight after the failed system call, while errno still holds that call's error.
[[noreturn]] void FailFile(const char* what, const fs::path& file) {
    throw std::runtime_error(std::string(what) + " " + file.string() + ": " + std::strerror(errno));
}

// Owns a read-only descriptor and, after the first Map, the mapping. It cannot be copied, since
// two destructors would then close the same descriptor.
class InputFile {
public:
    explicit InputFile(const fs::path& path) {
        do {
            _descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        } while (_descriptor < 0 && errno == EINTR);
        if (_descriptor < 0) FailFile("Cannot read", path);
        struct stat info {};
        if (::fstat(_descriptor, &info) != 0) FailFile("Cannot read", path);
        _size = static_cast<uint64_t>(info.st_size);
        _path = path;
    }
    ~InputFile() {
        // After a failed map the member holds MAP_FAILED, not null, and neither value may be
        // unmapped.
        if (_map && _map != MAP_FAILED) ::munmap(_map, _size);
        ::close(_descriptor);
    }
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;

    uint64_t Size() const { return _size; }
    // May return fewer bytes than asked; for a buffer that is not empty, 0 means the end of the
    // file.
    size_t Read(void* buffer, size_t size) {
        for (;;) {
            ssize_t got = ::read(_descriptor, buffer, size);
            if (got >= 0) return static_cast<size_t>(got);
            if (errno != EINTR) FailFile("Cannot read", _path);
        }
    }
    // The whole file in memory (mapped); an empty file maps to nothing.
    const void* Map() {
        // mmap refuses a length of zero, so an empty file gets a valid pointer to go with its size
        // of 0.
        if (_size == 0) return "";
        if (!_map) {
            // Mapped at the first call and reused by later ones; the pointer is good only as long
            // as this object lives.
            _map = ::mmap(nullptr, _size, PROT_READ, MAP_PRIVATE, _descriptor, 0);
            if (_map == MAP_FAILED) FailFile("Cannot map", _path);
        }
        return _map;
    }

private:
    int _descriptor = -1;
    uint64_t _size = 0;
    void* _map = nullptr;
    fs::path _path;
};

// Creates or empties the file when constructed. Close must be called on success, because the
// destructor has no way to report a failed sync or close.
class OutputFile {
public:
    explicit OutputFile(const fs::path& path) : _path(path) {
        do {
            _descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        } while (_descriptor < 0 && errno == EINTR);
        if (_descriptor < 0) engine::ThrowForErrno(errno, "Cannot create the file", path.string());
    }
    ~OutputFile() {
        if (_descriptor >= 0) ::close(_descriptor);
    }
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    void Write(const void* data, size_t size) {
        const char* bytes = static_cast<const char*>(data);
        while (size > 0) {
            // A write may take only part of the data, so the loop goes on from where it stopped.
            ssize_t wrote = ::write(_descriptor, bytes, size);
            if (wrote < 0) {
                if (errno == EINTR) continue;
                // ThrowForErrno gives the "Disk full." message of ENOSPC that the callers look for.
                engine::ThrowForErrno(errno, "Cannot write the file", _path.string());
            }
            bytes += wrote;
            size -= static_cast<size_t>(wrote);
        }
    }
    void Close() {
        // Given up before the sync, so that the destructor does not close the same number again
        // when this method throws.
        int descriptor = _descriptor;
        _descriptor = -1;
        // fsync gives EINVAL for a target that does not support syncing, which is no failure of
        // the data written.
        if (::fsync(descriptor) != 0 && errno != EINVAL) {
            // Saved first, because the close may overwrite errno.
            int error = errno;
            ::close(descriptor);
            engine::ThrowForErrno(error, "Cannot write the file", _path.string());
        }
        // On Linux the descriptor is released even when close reports EINTR, so it is not closed
        // again.
        if (::close(descriptor) != 0 && errno != EINTR)
            engine::ThrowForErrno(errno, "Cannot write the file", _path.string());
    }

private:
    int _descriptor = -1;
    fs::path _path;
};

// zstd returns sizes and errors in the same size_t, so a result has to pass here before it is used
// as a number.
void Check(size_t code, const char* what) {
    if (ZSTD_isError(code)) throw ZstdError(std::string(what) + ": " + ZSTD_getErrorName(code));
}

// The window that lets a match reach back over all of `bytes`.
int WindowLogFor(uint64_t bytes) {
    // The smallest log whose power of two covers `bytes`: 1048576 gives 20 and 1048577 gives 21.
    // Sizes 0 and 1 are handled apart, as 0 - 1 would wrap round.
    int log = bytes <= 1 ? 10 : static_cast<int>(std::bit_width(bytes - 1));
    // zstd's own bounds on 64-bit systems (its headers keep them to static linking).
    return std::clamp(log, 10, 31);
}

constexpr int LargestWholeFileWindowLog = 27;  // 128 MiB: what a decompressor must hold at most
constexpr size_t Chunk = size_t{1} << 20;

}  // namespace

void ZstdCompressFile(const fs::path& source, const fs::path& destination, int level, const fs::path* reference) {
    InputFile input(source);
    // Declared before the context, so it is destroyed after it: zstd refers to the mapped prefix
    // without copying it.
    std::unique_ptr<InputFile> base = reference ? std::make_unique<InputFile>(*reference) : nullptr;
    std::unique_ptr<ZSTD_CCtx, decltype(&ZSTD_freeCCtx)> context(ZSTD_createCCtx(), &ZSTD_freeCCtx);
    if (!context) throw ZstdError("zstd could not start");
    ZSTD_CCtx* c = context.get();
    Check(ZSTD_CCtx_setParameter(c, ZSTD_c_compressionLevel, level), "compression level");
    Check(ZSTD_CCtx_setParameter(c, ZSTD_c_checksumFlag, 1), "checksum");
    // Puts the content size into the frame header. zstd holds the bytes fed later against it, so a
    // source that grows while it is read ends in an error.
    Check(ZSTD_CCtx_setPledgedSrcSize(c, input.Size()), "size");
    if (base) {
        // As zstd's own --patch-from: a window over the reference and the new file, long matches.
        Check(ZSTD_CCtx_setParameter(c, ZSTD_c_windowLog, WindowLogFor(base->Size() + input.Size())), "window");
        Check(ZSTD_CCtx_setParameter(c, ZSTD_c_enableLongDistanceMatching, 1), "long matches");
        // A prefix serves the next frame only, which suffices as one frame is written.
        Check(ZSTD_CCtx_refPrefix(c, base->Map(), base->Size()), "reference");
    } else {
        // A 1 GiB file would get log 30 by its size, but is held to 27, so its matches reach back
        // 128 MiB at most.
        Check(ZSTD_CCtx_setParameter(c, ZSTD_c_windowLog,
                                     std::min(WindowLogFor(input.Size()), LargestWholeFileWindowLog)),
              "window");
        Check(ZSTD_CCtx_setParameter(c, ZSTD_c_enableLongDistanceMatching, 1), "long matches");
    }
    OutputFile output(destination);
    std::vector<char> in(Chunk);
    std::vector<char> out(ZSTD_CStreamOutSize());
    for (;;) {
        size_t got = input.Read(in.data(), in.size());
        // The read that returns 0 bytes ends the frame with an empty input. An empty source takes
        // this path at once and still gets a complete frame.
        const ZSTD_EndDirective mode = got == 0 ? ZSTD_e_end : ZSTD_e_continue;
        ZSTD_inBuffer inBuffer{in.data(), got, 0};
        for (;;) {
            ZSTD_outBuffer outBuffer{out.data(), out.size(), 0};
            size_t left = ZSTD_compressStream2(c, &outBuffer, &inBuffer, mode);
            Check(left, "compressing");
            output.Write(out.data(), outBuffer.pos);
            // Before the end, a chunk is done once all of it is consumed, even if zstd still holds
            // output back. At the end `left` is what remains to be flushed, so the calls repeat
            // until it is 0.
            if (mode == ZSTD_e_end ? left == 0 : inBuffer.pos == inBuffer.size) break;
        }
        if (got == 0) break;
    }
    output.Close();
}

uint64_t ZstdDecompressFile(const fs::path& source, const fs::path& destination, uint64_t maxBytes,
                            const fs::path* reference, const std::atomic<bool>* stop) {
    InputFile input(source);
    std::unique_ptr<InputFile> base = reference ? std::make_unique<InputFile>(*reference) : nullptr;
    std::unique_ptr<ZSTD_DCtx, decltype(&ZSTD_freeDCtx)> context(ZSTD_createDCtx(), &ZSTD_freeDCtx);
    if (!context) throw ZstdError("zstd could not start");
    ZSTD_DCtx* d = context.get();
    // A frame may ask for no larger a window than the reference and the output need together.
    const uint64_t reach = maxBytes + (base ? base->Size() : 0);
    // Without this, zstd refuses windows above its default limit of log 27. A reference and a
    // `maxBytes` of 100 MiB each make 200 MiB, which allows log 28.
    Check(ZSTD_DCtx_setParameter(d, ZSTD_d_windowLogMax, std::max(WindowLogFor(reach), 10)), "window");
    if (base) Check(ZSTD_DCtx_refPrefix(d, base->Map(), base->Size()), "reference");
    OutputFile output(destination);
    std::vector<char> in(ZSTD_DStreamInSize());
    std::vector<char> out(ZSTD_DStreamOutSize());
    uint64_t written = 0;
    bool frameEnded = false;
    for (;;) {
        if (stop && stop->load(std::memory_order_relaxed)) throw engine::OperationCanceled();
        const size_t got = input.Read(in.data(), in.size());
        // The end of the file is a clean finish only after a complete frame. Otherwise the body
        // runs once more with an empty input, to draw out what zstd still holds, and the loop then
        // ends below.
        if (got == 0 && frameEnded) break;
        ZSTD_inBuffer inBuffer{in.data(), got, 0};
        bool outputFull = false;
        do {
            // Getting here with the flag set means that input is left after the frame, in the same
            // chunk or a later one. Any such bytes are refused, whether or not they form a frame.
            if (frameEnded) throw ZstdError("The file holds more than one frame");
            ZSTD_outBuffer outBuffer{out.data(), out.size(), 0};
            const size_t left = ZSTD_decompressStream(d, &outBuffer, &inBuffer);
            Check(left, "decompressing");
            written += outBuffer.pos;
            // Checked before the write, so the destination itself never grows past `maxBytes`.
            if (written > maxBytes) throw ZstdError("The file decompresses to more than its manifest says");
            output.Write(out.data(), outBuffer.pos);
            // 0 means that the frame is fully decoded and flushed; other values are only a hint of
            // how much input to give next.
            frameEnded = left == 0;
            // A full buffer may hide more output although the input is used up, so the loop then
            // calls again without new input.
            outputFull = outBuffer.pos == outBuffer.size;
        } while (inBuffer.pos < inBuffer.size || (outputFull && !frameEnded));
        if (got == 0) break;
    }
    // Catches a source that was cut short, and an empty one, which holds no frame at all.
    if (!frameEnded) throw ZstdError("The file ends before its frame does");
    output.Close();
    return written;
}

}  // namespace app
