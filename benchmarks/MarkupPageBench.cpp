// Size markup in a catalog's texts: an add-on page whose name and description carry the largest
// sizes markup can say ("<size=20000>", percentages nested to 1e60) against the same page with
// the same words in plain text. The app's own scene on a small synthetic catalog whose first
// add-on carries the texts, in a headless host that draws every frame (text is rasterized when
// drawn), started as a returning user, the first card tapped.
//
// Each variant runs in a fresh process of this program (the benchmark below, picked by its
// filter and told by an environment variable where its folder is), so that neither the other
// variant nor earlier benchmarks leave memory behind that the page could reuse. The child resets
// its peak (/proc/self/clear_refs) once the list has settled and measures how far the peak
// resident memory (VmHWM) rises above the resident memory of that moment while the page opens
// and draws for a second.
//
// Figure:
//   markup_size_peak_mb  the growth of peak memory from opening the page with the markup, less
//                        the growth from opening it in plain text, in MiB; median of three
//                        processes a variant (goal <= 50)
//
// Counters: plain_mb, markup_mb (the medians of each variant).

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "AppDriver.h"
#include "Figures.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/host/Host.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRenderer.h"
#include "localization/LocalizedFromDBText.h"
#include "sdk/ads/StandIn.h"
#include "store/TableNames.h"
#include "test/support/LogCapture.h"
#include "test/support/ScopedPreferenceStore.h"
#include "ui/core/SimplePageStack.h"
#include "ui/pages/AddonPage.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

constexpr const char* ChildFolderVariable = "ADDON_CATALOG_MARKUP_PAGE_CHILD";
constexpr const char* ChildBenchmark = "BM_MarkupSizePageChild";
constexpr int CatalogAddons = 12;
constexpr int RunsPerVariant = 3;

constexpr int FirstAddonId = 1;

// The texts of the first add-on in both variants: the same words, with and without markup, the
// description about as long as a catalog text keeps to (10,000 characters).
struct PageTexts {
    std::string Name, Description;
};
constexpr int DescriptionLines = 164;

PageTexts MarkupTexts() {
    PageTexts texts{"<size=20000>W</size>", ""};
    for (int i = 0; i < DescriptionLines; ++i)
        texts.Description += "<size=20000>W</size> <size=1e30%><size=1e30%>W</size></size>\n";
    return texts;
}

PageTexts PlainTexts() {
    PageTexts texts{"W", ""};
    for (int i = 0; i < DescriptionLines; ++i) texts.Description += "W W\n";
    return texts;
}

// Writes the texts into every language of the first add-on's name and description.
void SetFirstAddonTexts(const fs::path& catalog, const PageTexts& texts) {
    sqlite3* db = nullptr;
    if (sqlite3_open(catalog.c_str(), &db) != SQLITE_OK) throw std::runtime_error("cannot open the catalog");
    using app::Localization;
    std::string sql = std::string("UPDATE ") + Localization::TableName + " SET ";
    const char* columns[] = {Localization::EnLocale, Localization::FrLocale, Localization::DeLocale,
                             Localization::IdLocale, Localization::PlLocale, Localization::PtLocale,
                             Localization::RuLocale, Localization::EsLocale, Localization::ItLocale,
                             Localization::TrLocale, Localization::UkLocale};
    for (size_t i = 0; i < std::size(columns); ++i) sql += std::string(i ? ", " : "") + columns[i] + " = ?1";
    sql += std::string(" WHERE ") + Localization::Id + " = (SELECT %s FROM " + app::Addons::TableName + " WHERE " +
           app::Addons::Id + " = " + std::to_string(FirstAddonId) + ")";
    for (const auto& [column, text] : {std::pair{app::Addons::AddonNameLocalizationId, texts.Name},
                                       {app::Addons::DescrtiptionLocalizationId, texts.Description}}) {
        std::string statementText = sql;
        statementText.replace(statementText.find("%s"), 2, column);
        sqlite3_stmt* statement = nullptr;
        bool ok = sqlite3_prepare_v2(db, statementText.c_str(), -1, &statement, nullptr) == SQLITE_OK &&
                  sqlite3_bind_text(statement, 1, text.c_str(), static_cast<int>(text.size()), SQLITE_TRANSIENT) ==
                      SQLITE_OK &&
                  sqlite3_step(statement) == SQLITE_DONE && sqlite3_changes(db) == 1;
        sqlite3_finalize(statement);
        if (!ok) {
            sqlite3_close(db);
            throw std::runtime_error("cannot write the first add-on's texts");
        }
    }
    sqlite3_close(db);
}

// ---- the child: one page opened in a fresh process ----------------------------------------

// A field of /proc/self/status in KiB ("VmHWM", "VmRSS"), or -1.
long StatusKiBOf(const std::string& field) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.starts_with(field + ":")) return std::stol(line.substr(field.size() + 1));
    return -1;
}

bool ResetPeakMemory() {
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
    return static_cast<bool>(clear.flush());
}

template <typename Done>
bool RunHostUntil(engine::Host& host, Done done, double seconds) {
    for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
        if (done()) return true;
        host.RunFrame();
    }
    return done();
}

void PressWhenReady(engine::Host& host, const char* name) {
    const bool pressed = RunHostUntil(
        host,
        [&] {
            engine::Button* button = bench::ReadyButton(name);
            if (button) button->Press();
            return button != nullptr;
        },
        120);
    if (!pressed) throw std::runtime_error(std::string("no ") + name + " to press");
}

app::AddonPage* FrontPage() {
    auto& stack = app::SimplePageStack::PageStack();
    if (stack.IsEmpty()) return nullptr;
    return dynamic_cast<app::AddonPage*>(std::prev(stack.end())->get());
}

const engine::Text* TextOf(app::LocalizedFromDBText* text) {
    return text ? text->GetGameObject().GetComponent<engine::Text>() : nullptr;
}

// The page's name and description, once both are shown.
std::optional<PageTexts> ShownTexts() {
    app::AddonPage* page = FrontPage();
    app::AddonPageElementsContainer* container = page ? page->ElementsContainer() : nullptr;
    const engine::Text* name = container ? TextOf(container->HeaderText()) : nullptr;
    const engine::Text* description = container ? TextOf(container->DescriptionText()) : nullptr;
    if (!name || !description || name->GetText().empty() || description->GetText().empty()) return std::nullopt;
    return PageTexts{name->GetText(), description->GetText()};
}

// Opens the first add-on's page (the first card of the list); the growth of peak resident memory in KiB.
long OpenThePage(const fs::path& folder) {
    test::LogCapture quiet;
    test::ScopedPreferenceStore preferences;
    sdk::ads::StandIn::SetMode(sdk::ads::AdsMode::None);
    long growth = 0;
    {
        bench::AppWorld world(folder / "data", folder / "assets",
                              {.Clock = engine::ClockKind::Manual, .SettleWorkersEachFrame = true});
        bench::AppWorld::SkipOnboarding();
        world.Compose();
        engine::HostOptions options;
        options.Drawing = engine::HeadlessDrawing::EveryFrame;
        engine::Host host(world.Runtime(), options);
        PressWhenReady(host, "AcceptButton");  // the consent page of a first start
        PressWhenReady(host, "LoadedButton");
        RunHostUntil(
            host, [] { return false; }, 1);
        PressWhenReady(host, "AddonsListButton");
        RunHostUntil(
            host, [] { return false; }, 1.5);

        engine::Button* card = nullptr;
        for (engine::GameObject* object : engine::UIRenderer::ObjectsInDrawOrder())
            if (object->Name() == "AddonsListCardElementsContainer" && !card)
                if (auto* button = object->GetComponent<engine::Button>(); button && button->IsInteractable())
                    card = button;
        if (!card) throw std::runtime_error("the add-ons list shows no card");

        const bool reset = ResetPeakMemory();
        const long before = StatusKiBOf(reset ? "VmRSS" : "VmHWM");
        card->Press();
        if (!RunHostUntil(
                host, [] { return ShownTexts().has_value(); }, 10))
            throw std::runtime_error("the add-on page did not show its texts");
        RunHostUntil(
            host, [] { return false; }, 1);
        growth = StatusKiBOf("VmHWM") - before;
        if (FrontPage()->AddonId() != FirstAddonId)
            throw std::runtime_error("the page opened is not the first add-on's");

        auto& stack = app::SimplePageStack::PageStack();
        while (!stack.IsEmpty()) stack.HideLast();
        RunHostUntil(
            host, [] { return false; }, 0.5);
    }
    return growth;
}

void BM_MarkupSizePageChild(benchmark::State& state) {
    const fs::path folder = std::getenv(ChildFolderVariable);
    for (auto _ : state) std::ofstream(folder / "growth_kib") << OpenThePage(folder) << "\n";
}

// ---- the parent ---------------------------------------------------------------------------

// Runs this program's child benchmark on `folder`; its growth in KiB.
long RunChild(const fs::path& folder) {
    const std::string self = fs::read_symlink("/proc/self/exe").string();
    const std::string filter = std::string("--benchmark_filter=^") + ChildBenchmark + "(/|$)";
    const std::string variable = std::string(ChildFolderVariable) + "=" + folder.string();
    std::vector<char*> arguments{const_cast<char*>(self.c_str()), const_cast<char*>(filter.c_str()), nullptr};
    std::vector<char*> environment;
    for (char** entry = environ; *entry; ++entry) environment.push_back(*entry);
    environment.push_back(const_cast<char*>(variable.c_str()));
    environment.push_back(nullptr);

    const std::string log = (folder / "child.log").string();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    fs::remove(folder / "growth_kib");
    pid_t child = 0;
    const int spawned = posix_spawn(&child, self.c_str(), &actions, nullptr, arguments.data(), environment.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) throw std::runtime_error("cannot start the page's process");
    int status = 0;
    waitpid(child, &status, 0);
    long growth = -1;
    std::ifstream(folder / "growth_kib") >> growth;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || growth < 0) {
        std::ifstream text(log);
        throw std::runtime_error("the page's process failed:\n" +
                                 std::string(std::istreambuf_iterator<char>(text), {}));
    }
    return growth;
}

double MedianMb(std::vector<long> kib) {
    std::sort(kib.begin(), kib.end());
    return static_cast<double>(kib[kib.size() / 2]) / 1024.0;
}

void BM_MarkupSizePagePeak(benchmark::State& state) {
    const fs::path root = fs::temp_directory_path() / ("markup-page-bench-" + std::to_string(getpid()));
    double plainMb = 0, markupMb = 0;
    for (auto _ : state) {
        std::vector<long> plain, markup;
        for (const bool marked : {false, true}) {
            const fs::path folder = root / (marked ? "markup" : "plain");
            bench::MakeAssetsWithSyntheticCatalog(folder / "assets", CatalogAddons);
            SetFirstAddonTexts(folder / "assets" / "v2" / "objectsList.db", marked ? MarkupTexts() : PlainTexts());
        }
        for (int run = 0; run < RunsPerVariant; ++run) {
            for (const bool marked : {false, true}) {
                const fs::path folder = root / (marked ? "markup" : "plain");
                std::error_code ignored;
                fs::remove_all(folder / "data", ignored);
                fs::create_directories(folder / "data");
                (marked ? markup : plain).push_back(RunChild(folder));
            }
        }
        plainMb = MedianMb(plain);
        markupMb = MedianMb(markup);
    }
    std::error_code ignored;
    fs::remove_all(root, ignored);
    state.counters["plain_mb"] = plainMb;
    state.counters["markup_mb"] = markupMb;
    bench::ReportFigure("markup_size_peak_mb", std::max(0.0, markupMb - plainMb));
}

// The child is there only in the processes the parent starts.
[[maybe_unused]] const bool registered = [] {
    if (std::getenv(ChildFolderVariable))
        benchmark::RegisterBenchmark(ChildBenchmark, BM_MarkupSizePageChild)->Iterations(1);
    else
        benchmark::RegisterBenchmark("BM_MarkupSizePagePeak", BM_MarkupSizePagePeak)
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond);
    return true;
}();

}  // namespace
