/*
 * Reads and stores the rate of one add-on in the saved-data database, one statement per call. The
 * range is not checked here, so a bad rate shows up as a failed insert.
 */
#include "store/queries/RateFromDB.h"

#include "store/commands/InsertRatingCommand.h"
#include "store/commands/SelectRatingCommand.h"
#include "store/queries/QuerySupport.h"

namespace app {

engine::Task<std::optional<int>> RateFromDB::GetRating(int addonId, engine::CancellationToken token) {
    std::shared_ptr<DataBaseCommandExecuter> executer = QuerySupport::SavedData();
    SelectRatingCommand command(addonId);
    DataReader reader = co_await executer->ExecuteReader(command, CommandBehavior::Default, token);
    std::optional<int> rate;
    // No row is a normal answer here, so ReadFirstRow, which would throw, is not used.
    if (reader.Read()) rate = reader.GetInt32(0);
    co_return rate;
}

engine::Task<> RateFromDB::SetRating(int addonId, int rate, engine::CancellationToken token) {
    std::shared_ptr<DataBaseCommandExecuter> executer = QuerySupport::SavedData();
    InsertRatingCommand command(addonId, rate);
    co_await executer->ExecuteNonQuery(command, token);
}

}  // namespace app
