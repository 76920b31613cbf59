#pragma once
// Building the packaged assets of a catalog from its source material.
//
// The output folder OUT receives one folder, OUT/v2 (the catalog generation of the app):
//   v2/objectsList.db                      the catalog database
//   v2/addons/<add-on>/<its file>          each add-on's file, under its own name
//   v2/addons/<add-on>/icon.png|jpg        each add-on's preview
//   v2/scr/<add-on>/1.jpg, 2.png, ...      each add-on's screenshots, numbered in display order
//   v2/categories/<category>/icon.png|jpg  each category's picture
// where <add-on> and <category> are the names of their source folders. The keys stored in the
// database are these paths. Anything else in OUT is left alone; OUT/v2 is replaced as a whole,
// and only when the build has succeeded.

#include <filesystem>
#include <initializer_list>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "CatalogSource.h"
#include "Diagnostics.h"
#include "SourceLimits.h"

namespace catalog {

struct BuildOptions {
    bool WarningsAreErrors = false;  // a build with warnings fails and writes nothing
    int StatementsPerTransaction = 20000;
    SourceLimits Limits{};  // the bounds on pictures and texts of the source
};

struct BuildReport {
    bool Succeeded = false;
    Diagnostics Problems;  // everything found, errors and warnings
    // The build failed because it had warnings and BuildOptions::WarningsAreErrors: the warnings
    // stay warnings in Problems.
    bool FailedOnWarnings = false;
    int AddonCount = 0;
    int CategoryCount = 0;
    int FileCount = 0;                  // files written below OUT/v2, the database included
    std::filesystem::path Destination;  // OUT/v2
    // The source folder names of the add-ons, in the order of their ids (1, 2, ...), and of the
    // categories by id: what a publication keeps an add-on's identity by from one build to the next.
    std::vector<std::string> AddonNames;
    std::map<int, std::string> CategoryNames;
};

// The key of a packaged asset below the catalog's generation folder: "v2/" + the parts joined
// with "/".
std::string CatalogKey(std::initializer_list<std::string_view> parts);

BuildReport BuildCatalog(const std::filesystem::path& source, const std::filesystem::path& out,
                         const BuildOptions& options = {});

class StagedFolder;

// The folder below the staged one where BuildCatalog keeps the source's files while it reads
// them (KeptFiles); it is gone before the staged folder is committed.
inline constexpr const char* KeptFolderName = ".source";

// The second step of BuildCatalog, after ReadCatalogSource (SourceReader.h) read the source
// into KeptFiles below `staged` and found no error: writes the database and its search index,
// moves every kept file to the place of its key, and returns how many files it wrote. Throws
// std::filesystem::filesystem_error or std::runtime_error when the output cannot be written,
// std::logic_error when the source was read without keeping its files; the caller commits
// `staged` once the KeptFiles are gone.
int WriteCatalog(const CatalogSource& catalog, const StagedFolder& staged, const BuildOptions& options = {});

}  // namespace catalog
