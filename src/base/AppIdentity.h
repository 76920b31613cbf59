#pragma once
// AppIdentity: what the engine learns about this app at start-up. The engine itself names no
// application: the folder of the app's files, the window's title and the languages the catalog
// is written in come from here. Main calls Apply before anything else; the test and benchmark
// programs call it as well, so that they see the app as it runs.

namespace app {

struct AppIdentity {
    static constexpr const char* FolderName = "addon-catalog";  // data home and share/ folder
    // The app's name is a brand name: it stays as written in every language (no text of the
    // string tables names the app; they say "the catalog" in each language's words).
    static constexpr const char* WindowTitle = "Add-on catalog";
    // The desktop's name for the app: its desktop entry, AppStream metadata and icons.
    static constexpr const char* AppId = "org.example.addon_catalog";

    // Names the app's folder (and the build tree's assets, for runs from a build) and gives the
    // catalog's languages (CatalogLanguages.h), in their fixed order.
    static void Apply();
};

}  // namespace app
