#include "engine/localization/LocalizedString.h"

#include "engine/localization/LocalizationSettings.h"

namespace engine {
namespace {

// A copy of the reference, so that the task does not depend on the caller's object.
Task<std::string> ResolveWhenInitialized(LocalizedString reference) {
    co_await LocalizationSettings::InitializationOperation();
    co_return reference.GetLocalizedString();
}

}  // namespace

std::string LocalizedString::GetLocalizedString() const {
    if (IsEmpty()) return {};
    return LocalizationSettings::Package()->GetLocalizedString(_tableReference, _tableEntryReference, _arguments);
}

std::string LocalizedString::GetLocalizedString(const Locale& locale) const {
    if (IsEmpty()) return {};
    return LocalizationSettings::Package()->GetLocalizedString(_tableReference, _tableEntryReference, locale,
                                                               _arguments);
}

Task<std::string> LocalizedString::GetLocalizedStringAsync() const { return ResolveWhenInitialized(*this); }

}  // namespace engine
