#pragma once
// The catalog database of a publication: the builder's fresh database with every add-on,
// category and text under the id it had in earlier publications, written as a change of the
// previous publication's database file rather than anew.
//
// Ids stay because the app keeps favourites and ratings by add-on id: an add-on that goes and
// comes back finds them again. The file is changed in place (changed rows rewritten, new rows
// appended, removed rows deleted) because a client downloads the difference between two
// publications' files: a fresh file would move every page after the first change.
//
// An add-on is the same add-on from one build to the next when its source folder has the same
// name; so is a category. New ones get ids after every id ever given; a removed one keeps its
// ids in the state, for the day it comes back.

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace catalog {

struct PublishState {
    struct Addon {
        int64_t Id = 0;
        int64_t NameText = 0;
        int64_t DescriptionText = 0;
    };
    struct Category {
        int64_t Id = 0;
        int64_t NameText = 0;
    };
    std::map<std::string, Addon> Addons;         // by source folder name, removed ones included
    std::map<std::string, Category> Categories;  // by source folder name, removed ones included
    int64_t NextAddonId = 1;
    int64_t NextCategoryId = 1;
    int64_t NextTextId = 1;

    // Throws std::runtime_error for a text that is not a state.
    static PublishState FromJson(const std::string& text);
    std::string ToJson() const;
};

// The names a fresh build gave its rows: add-on i (0-based) has id i + 1; categories by id.
struct BuiltNames {
    std::vector<std::string> AddonNames;
    std::map<int, std::string> CategoryNames;
};

// Writes `target` (replaced) from the fresh database `fresh`:
//  - without `previous` (a first publication), as `fresh` is, byte for byte, and `state` is
//    made from its ids, so that a catalog packaged from the same source is this very file;
//  - with `previous` (the last publication's database, left untouched), as a changed copy of
//    it carrying `fresh`'s content under the ids of `state`, which gains the new names.
// Throws std::runtime_error with SQLite's message on failure.
void WriteStableCatalog(const std::filesystem::path& fresh, const BuiltNames& names,
                        const std::filesystem::path* previous, PublishState& state,
                        const std::filesystem::path& target);

}  // namespace catalog
