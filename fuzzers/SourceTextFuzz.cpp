// The catalog builder's source texts: any file content is read into lines or refused with a
// diagnostic, and the entries parse with and without sections, whatever the lines hold.

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "catalog-builder/Diagnostics.h"
#include "catalog-builder/SourceText.h"

namespace {

// The reader takes a file: one per fuzzing process, rewritten for every input.
const std::filesystem::path& InputFile() {
    static const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("fuzz-source-text-" + std::to_string(::getpid()) + ".txt");
    return file;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::filesystem::path& file = InputFile();
    if (std::FILE* out = std::fopen(file.c_str(), "wb")) {
        if (size) std::fwrite(data, 1, size, out);
        std::fclose(out);
    } else {
        return 0;
    }
    catalog::Diagnostics diagnostics;
    const auto lines = catalog::ReadSourceLines(file, diagnostics);
    if (!lines) return 0;
    const std::vector<std::string_view> none;
    const std::vector<std::string_view> sections = {"name", "description"};
    for (const auto* wanted : {&none, &sections}) {
        for (const catalog::LocalizedSection& section :
             catalog::ParseLocalizedEntries(*lines, file, *wanted, diagnostics))
            (void)catalog::CompleteFromEnglish(section.Entries, file, "the text", diagnostics);
    }
    return 0;
}
