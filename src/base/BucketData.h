#pragma once
// Where the catalog sits among the packaged assets.

#include <string>

#include "base/FillFileNames.h"

namespace app {

struct BucketData {
    // The folder of the current catalog generation.
    static constexpr const char* AddonsFolderName = "v2";
    // "v2/objectsList.db": the key of the catalog database.
    static const std::string ObjectsListFileKey;
};

inline const std::string BucketData::ObjectsListFileKey =
    std::string(BucketData::AddonsFolderName) + "/" + FillFileNames::ObjectsListDataBaseFileName;

}  // namespace app
