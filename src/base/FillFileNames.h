#pragma once
// File and folder names shared by the app and the catalog tools: the two database files, and
// how catalog source material and the produced catalog are organised.

namespace app {

struct FillFileNames {
    static constexpr const char* ObjectsListDataBaseFileName = "objectsList.db";
    static constexpr const char* SavedDataDataBaseFileName = "savedData.db";
    static constexpr const char* CacheFolderName = "cache";
    static constexpr const char* PreviewImageName = "icon";
    static constexpr const char* ResultScreenDirectoryName = "scr";
    static constexpr const char* ResultAddonsDirectoryName = "addons";
    static constexpr const char* ResultCategoriesDirectoryName = "categories";
    static constexpr const char* SourceAddonsDirectoryName = "АДДОНЫ";
    static constexpr const char* SourceCategoriesDirectoryName = "КАТЕГОРИИ";
    static constexpr const char* SourceScreenDirectoryName = "СКР";
    static constexpr const char* SourceDescriptionFileName = "ОПИСАНИЕ.txt";
    static constexpr const char* SourceVersionsFileName = "ВЕРСИИ.txt";
    static constexpr const char* SourceCategoriesFileName = "КАТЕГОРИИ.txt";
    static constexpr const char* SourceCategoryLocalizationFileName = "ЛОКАЛИЗАЦИЯ.txt";
    static constexpr const char* SourceParentCategoryFileName = "РОДИТЕЛЬСКАЯ КАТЕГОРИЯ.txt";
};

}  // namespace app
