#pragma once
// How a process that runs the catalog builder's code sets up SQLite: the builder program itself,
// and the benchmarks, which time the builder's steps and must see them as the builder runs them.

namespace catalog {

// Turns off SQLite's memory statistics for the whole process. With them on, every allocation of
// every connection takes one global mutex, and the search index, written on several threads at
// once, spends most of its time waiting for it. Must run before the process's first other SQLite
// call; returns false, and changes nothing, when SQLite is in use already.
bool SetUpSqliteForBuilding();

}  // namespace catalog
