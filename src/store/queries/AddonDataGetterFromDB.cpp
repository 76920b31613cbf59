#include "store/queries/AddonDataGetterFromDB.h"

#include "engine/async/Awaitables.h"
#include "engine/core/Exceptions.h"
#include "store/commands/SelectAddonImages.h"
#include "store/commands/SelectAddonTextCommand.h"
#include "store/queries/QuerySupport.h"

namespace app {

engine::Task<AddonData> AddonDataGetterFromDB::GetAddonData(int addonId, engine::CancellationToken token) {
    engine::Task<AddonData> texts = GetTexts(addonId, token);
    engine::Task<std::vector<std::string>> imageKeys = GetImageKeys(addonId, token);
    co_await engine::WhenAll(texts, imageKeys);
    token.ThrowIfCancellationRequested();
    AddonData data = texts.GetResult();
    data.ImageKeys = imageKeys.GetResult();
    co_return data;
}

engine::Task<AddonData> AddonDataGetterFromDB::GetTexts(int addonId, engine::CancellationToken token) {
    std::shared_ptr<DataBaseCommandExecuter> executer = QuerySupport::Catalog();
    SelectAddonTextCommand command(addonId);
    DataReader reader = co_await executer->ExecuteReader(command, CommandBehavior::Default, token);
    QuerySupport::ReadFirstRow(reader);
    AddonData data;
    data.AddonNameLocalizationId = reader.GetInt32(0);
    data.DescriptionLocalizationId = reader.GetInt32(1);
    if (!reader.IsDBNull(2)) data.Versions = reader.GetString(2);
    co_return data;
}

engine::Task<std::vector<std::string>> AddonDataGetterFromDB::GetImageKeys(int addonId,
                                                                           engine::CancellationToken token) {
    // The executer stays referenced until the rows are read: the reader's statement belongs to
    // its connection.
    std::shared_ptr<DataBaseCommandExecuter> executer = QuerySupport::Catalog();
    SelectAddonImages command(addonId);
    DataReader reader = co_await executer->ExecuteReader(command, CommandBehavior::Default, token);
    // Every row in one worker job: each hop back to the main thread waits for the next frame's
    // queue phase, so a job per row would keep the page waiting a frame per screenshot.
    // NOLINTNEXTLINE(cppcoreguidelines-avoid-reference-coroutine-parameters): a closure, llvm#64915
    auto readRows = [&reader] {
        std::vector<std::string> keys;
        while (reader.Read()) keys.push_back(reader.GetString(0));
        return keys;
    };
    engine::Task<std::vector<std::string>> reading = engine::RunOnWorker(readRows, token);
    std::vector<std::string> keys = co_await reading;
    if (keys.empty()) throw engine::KeyNotFoundException(QuerySupport::NoDataMessage);
    co_return keys;
}

}  // namespace app
