#pragma once
// A full disk for SQLite, without a disk: a file system layer over the default one that, while
// a ScopedFullDisk lives, fails every write with SQLITE_FULL -- what the library reports when
// write() gives ENOSPC. Journals and database files alike, so adding and removing rows both
// fail, as they do on a phone whose storage is full.
//
// UseFullDiskVfs() makes the layer the default from then on, for the rest of the process;
// connections opened through it keep it, and it forwards everything while the disk is not full.

#include <sqlite3.h>

#include <atomic>
#include <cstring>

namespace test {

namespace fulldisk {

inline std::atomic<bool> Full{false};

struct File {
    sqlite3_file Base;
    sqlite3_file* Real;  // lives right after this struct
};

inline sqlite3_file* RealOf(sqlite3_file* file) { return reinterpret_cast<File*>(file)->Real; }

inline int Close(sqlite3_file* f) { return RealOf(f)->pMethods ? RealOf(f)->pMethods->xClose(RealOf(f)) : SQLITE_OK; }
inline int Read(sqlite3_file* f, void* b, int n, sqlite3_int64 o) {
    return RealOf(f)->pMethods->xRead(RealOf(f), b, n, o);
}
inline int Write(sqlite3_file* f, const void* b, int n, sqlite3_int64 o) {
    if (Full.load()) return SQLITE_FULL;
    return RealOf(f)->pMethods->xWrite(RealOf(f), b, n, o);
}
inline int Truncate(sqlite3_file* f, sqlite3_int64 s) { return RealOf(f)->pMethods->xTruncate(RealOf(f), s); }
inline int Sync(sqlite3_file* f, int flags) { return RealOf(f)->pMethods->xSync(RealOf(f), flags); }
inline int FileSize(sqlite3_file* f, sqlite3_int64* s) { return RealOf(f)->pMethods->xFileSize(RealOf(f), s); }
inline int Lock(sqlite3_file* f, int l) { return RealOf(f)->pMethods->xLock(RealOf(f), l); }
inline int Unlock(sqlite3_file* f, int l) { return RealOf(f)->pMethods->xUnlock(RealOf(f), l); }
inline int CheckReservedLock(sqlite3_file* f, int* r) { return RealOf(f)->pMethods->xCheckReservedLock(RealOf(f), r); }
inline int FileControl(sqlite3_file* f, int op, void* a) { return RealOf(f)->pMethods->xFileControl(RealOf(f), op, a); }
inline int SectorSize(sqlite3_file* f) { return RealOf(f)->pMethods->xSectorSize(RealOf(f)); }
inline int DeviceCharacteristics(sqlite3_file* f) { return RealOf(f)->pMethods->xDeviceCharacteristics(RealOf(f)); }
inline int ShmMap(sqlite3_file* f, int i, int s, int e, void volatile** p) {
    return RealOf(f)->pMethods->xShmMap(RealOf(f), i, s, e, p);
}
inline int ShmLock(sqlite3_file* f, int o, int n, int fl) { return RealOf(f)->pMethods->xShmLock(RealOf(f), o, n, fl); }
inline void ShmBarrier(sqlite3_file* f) { RealOf(f)->pMethods->xShmBarrier(RealOf(f)); }
inline int ShmUnmap(sqlite3_file* f, int d) { return RealOf(f)->pMethods->xShmUnmap(RealOf(f), d); }
inline int Fetch(sqlite3_file* f, sqlite3_int64 o, int n, void** p) {
    return RealOf(f)->pMethods->xFetch(RealOf(f), o, n, p);
}
inline int Unfetch(sqlite3_file* f, sqlite3_int64 o, void* p) { return RealOf(f)->pMethods->xUnfetch(RealOf(f), o, p); }

inline const sqlite3_io_methods Methods = {3,
                                           Close,
                                           Read,
                                           Write,
                                           Truncate,
                                           Sync,
                                           FileSize,
                                           Lock,
                                           Unlock,
                                           CheckReservedLock,
                                           FileControl,
                                           SectorSize,
                                           DeviceCharacteristics,
                                           ShmMap,
                                           ShmLock,
                                           ShmBarrier,
                                           ShmUnmap,
                                           Fetch,
                                           Unfetch};

inline sqlite3_vfs* Real() {
    static sqlite3_vfs* real = sqlite3_vfs_find(nullptr);
    return real;
}

inline int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
    auto* shim = reinterpret_cast<File*>(file);
    shim->Real = reinterpret_cast<sqlite3_file*>(shim + 1);
    std::memset(shim->Real, 0, static_cast<size_t>(Real()->szOsFile));
    const int rc = Real()->xOpen(Real(), name, shim->Real, flags, outFlags);
    // SQLite calls xClose only when pMethods is set; keep it unset when the real open failed.
    shim->Base.pMethods = shim->Real->pMethods ? &Methods : nullptr;
    return rc;
}

inline sqlite3_vfs* Vfs() {
    static sqlite3_vfs vfs = [] {
        sqlite3_vfs v = *Real();
        v.pNext = nullptr;
        v.zName = "test-full-disk";
        v.szOsFile = static_cast<int>(sizeof(File)) + Real()->szOsFile;
        v.xOpen = Open;
        // The other calls (delete, access, full path names, randomness, time) go to the real
        // layer with its own pAppData, which this copy kept.
        return v;
    }();
    return &vfs;
}

}  // namespace fulldisk

// Makes the layer the default for connections opened from now on (idempotent).
inline void UseFullDiskVfs() {
    fulldisk::Real();  // found before the layer takes its place as the default
    sqlite3_vfs_register(fulldisk::Vfs(), 1);
}

// While it lives, every write through the layer fails with SQLITE_FULL.
class ScopedFullDisk {
public:
    ScopedFullDisk() { fulldisk::Full = true; }
    ~ScopedFullDisk() { fulldisk::Full = false; }
    ScopedFullDisk(const ScopedFullDisk&) = delete;
    ScopedFullDisk& operator=(const ScopedFullDisk&) = delete;
};

}  // namespace test
