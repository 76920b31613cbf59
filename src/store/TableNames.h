#pragma once
// The table and column names of both databases, one class per table. The command types write
// these names into their texts; a catalog file must use exactly these names.
//
// Catalog: Addons, Categories, AddonsCategories, AddonImages, AddonFiles, Localization, Seeds,
// SkinImages, Subcategories (a name set only: no table of this name is ever created).
// Saved data: FavoriteAddons, Rating.

#include "base/CatalogLanguages.h"

namespace app {

struct Addons {
    static constexpr const char* TableName = "addons";
    static constexpr const char* Id = "id";
    static constexpr const char* AddonNameLocalizationId = "addon_name_localization_id";
    static constexpr const char* PreviewImageKey = "preview_image_key";
    // The misspelling is the column's real name in every shipped catalog.
    static constexpr const char* DescrtiptionLocalizationId = "descrtiption_localization_id";
    static constexpr const char* Versions = "versions";
};

struct Categories {
    static constexpr const char* TableName = "categories";
    static constexpr const char* Id = "id";
    static constexpr const char* CategoryNameLocalizationId = "category_name_localization_id";
    static constexpr const char* PreviewImageKey = "preview_image_key";
    static constexpr const char* ParentCategoryId = "parent_category_id";
};

struct AddonsCategories {
    static constexpr const char* TableName = "addons_categories";
    static constexpr const char* AddonId = "addon_id";
    static constexpr const char* CategoryId = "category_id";
};

struct AddonImages {
    static constexpr const char* TableName = "addon_images";
    static constexpr const char* Id = "id";
    static constexpr const char* ImageKey = "image_key";
    static constexpr const char* AddonId = "addon_id";
};

struct AddonFiles {
    static constexpr const char* TableName = "addon_files";
    static constexpr const char* AddonId = "addon_id";
    static constexpr const char* AddonKey = "addon_key";
};

struct Localization {
    static constexpr const char* TableName = "localization";
    static constexpr const char* Id = "id";
    // One column per catalog language (CatalogLanguages.h), named after its code.
    static constexpr const char* EnLocale = CatalogLanguageColumn("en");
    static constexpr const char* FrLocale = CatalogLanguageColumn("fr");
    static constexpr const char* DeLocale = CatalogLanguageColumn("de");
    static constexpr const char* IdLocale = CatalogLanguageColumn("id");
    static constexpr const char* PlLocale = CatalogLanguageColumn("pl");
    static constexpr const char* PtLocale = CatalogLanguageColumn("pt");
    static constexpr const char* RuLocale = CatalogLanguageColumn("ru");
    static constexpr const char* EsLocale = CatalogLanguageColumn("es");
    static constexpr const char* ItLocale = CatalogLanguageColumn("it");
    static constexpr const char* TrLocale = CatalogLanguageColumn("tr");
    static constexpr const char* UkLocale = CatalogLanguageColumn("uk");
};

struct Seeds {
    static constexpr const char* TableName = "seeds";
    static constexpr const char* AddonId = "addon_id";
    static constexpr const char* Seed = "seed";
};

struct SkinImages {
    static constexpr const char* TableName = "skin_images";
    static constexpr const char* AddonId = "addon_id";
    static constexpr const char* SkinImageKey = "skin_image_key";
};

struct Subcategories {
    static constexpr const char* TableName = "subcategories";
    static constexpr const char* ParentCategoryId = "parent_category_id";
    static constexpr const char* SubcategoryId = "subcategory_id";
};

struct FavoriteAddons {
    static constexpr const char* TableName = "favorite_addons";
    static constexpr const char* AddonId = "addon_id";
};

struct Rating {
    static constexpr const char* TableName = "rating";
    static constexpr const char* AddonId = "addon_id";
    static constexpr const char* Rate = "rate";
};

}  // namespace app
