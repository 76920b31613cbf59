#pragma once
// LocalizedString: a reference to one entry of a string table (table name and entry key), with
// the arguments that fill its positional marks "{0}", "{1}", ... It holds no text itself: the
// text is looked up in the installed package each time it is asked for, so it always follows
// the selected locale.
//
//   LocalizedString loading("StartLoading", "LoadingStatus");
//   binding.SetStringReference(loading);
//   LocalizedString("Common", "Error").GetLocalizedString(Locale("fr"));   // "Erreur"

#include <string>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "engine/async/Task.h"
#include "engine/localization/Locale.h"

namespace engine {

class LocalizedString {
public:
    LocalizedString() = default;
    LocalizedString(std::string tableReference, std::string tableEntryReference)
        : _tableReference(std::move(tableReference)), _tableEntryReference(std::move(tableEntryReference)) {}

    const std::string& TableReference() const { return _tableReference; }
    const std::string& TableEntryReference() const { return _tableEntryReference; }
    // A reference without a table or without an entry; it shows as "".
    bool IsEmpty() const { return _tableReference.empty() || _tableEntryReference.empty(); }

    // Arguments, by position: Arguments()[0] fills "{0}". None: the text is shown as written.
    const std::vector<std::string>& Arguments() const { return _arguments; }
    void SetArguments(std::vector<std::string> arguments) { _arguments = std::move(arguments); }
    // A copy with these arguments, each written as fmt writes it ("{}").
    template <typename... Args>
    LocalizedString WithArguments(const Args&... arguments) const {
        LocalizedString copy = *this;
        copy._arguments = {fmt::to_string(arguments)...};
        return copy;
    }

    // The text in the selected locale of the installed package. Throws InvalidOperationException
    // before the package is initialized.
    std::string GetLocalizedString() const;
    // The text in `locale`, which need not be the selected one.
    std::string GetLocalizedString(const Locale& locale) const;
    // Awaits the package's initialization, then gives the text in the selected locale.
    Task<std::string> GetLocalizedStringAsync() const;

    bool operator==(const LocalizedString& other) const = default;

private:
    std::string _tableReference;
    std::string _tableEntryReference;
    std::vector<std::string> _arguments;
};

}  // namespace engine
