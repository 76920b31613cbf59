/*
 * Builds both paths by the same join, so they differ only when the engine's two folders differ.
 */
#include "base/FolderToSave.h"

#include "engine/platform/Paths.h"

namespace app {

std::string FolderToSave::FolderPath() { return (engine::Paths::CacheFolder() / FolderName).string(); }

std::string FolderToSave::SavedDataFolderPath() { return (engine::Paths::DataFolder() / FolderName).string(); }

}  // namespace app
