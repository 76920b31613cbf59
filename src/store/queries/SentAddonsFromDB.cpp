/*
 * Writes, reads and deletes rows of the sent_addons table through the executer that
 * QuerySupport::SavedData() returns. Each method builds its SQL as text, with strings passed
 * through SqlText::Literal, and awaits the executer. Both enums are stored as words, so the
 * functions that write them and ReadSentRow, which turns them back, must change together. No state
 * is kept between calls.
 */
#include "store/queries/SentAddonsFromDB.h"

#include <fmt/format.h>

#include "store/commands/SqlText.h"
#include "store/commands/StringCommand.h"
#include "store/queries/QuerySupport.h"

namespace app {
namespace {

// The stored words: the table is read by people rescuing their data too.
const char* KindWord(SentDestinationKind kind) {
    return kind == SentDestinationKind::Folder ? "folder" : "application";
}

const char* OutcomeWord(SentOutcome outcome) {
    switch (outcome) {
        case SentOutcome::Delivered:
            return "delivered";
        case SentOutcome::NoApplication:
            return "no-application";
        case SentOutcome::Failed:
            break;
    }
    // Reached by Failed, and by a value outside the enum, so a word is returned in every case.
    return "failed";
}

// ReadSentRow reads these by position: a column added, removed or moved here must be matched in
// its indexes.
constexpr const char* SentColumns = "id, addon_id, file_sha256, sent_at, destination_kind, destination, outcome";

SentAddonRecord ReadSentRow(const DataReader& reader) {
    SentAddonRecord record;
    record.Id = reader.GetInt64(0);
    record.AddonId = reader.GetInt32(1);
    record.FileSha256 = reader.GetString(2);
    record.SentAt = reader.GetInt64(3);
    // A word other than "folder" reads as Application, just as an unknown outcome below reads as
    // Failed; neither raises an error.
    record.Kind = reader.GetString(4) == "folder" ? SentDestinationKind::Folder : SentDestinationKind::Application;
    record.Destination = reader.GetString(5);
    const std::string outcome = reader.GetString(6);
    record.Outcome = outcome == "delivered"        ? SentOutcome::Delivered
                     : outcome == "no-application" ? SentOutcome::NoApplication
                                                   : SentOutcome::Failed;
    return record;
}

}  // namespace

// The record is taken by value so that the coroutine owns its copy while suspended. Its Id is not
// written.
engine::Task<> SentAddonsFromDB::Add(SentAddonRecord record, engine::CancellationToken token) {
    std::shared_ptr<DataBaseCommandExecuter> executer = QuerySupport::SavedData();
    StringCommand command(fmt::format(
        "INSERT INTO sent_addons(addon_id, file_sha256, sent_at, destination_kind, destination, outcome) "
        "VALUES({}, {}, {}, {}, {}, {})",
        record.AddonId, SqlText::Literal(record.FileSha256), record.SentAt, SqlText::Literal(KindWord(record.Kind)),
        SqlText::Literal(record.Destination), SqlText::Literal(OutcomeWord(record.Outcome))));
    co_await executer->ExecuteNonQuery(command, token);
}

engine::Task<std::vector<SentAddonRecord>> SentAddonsFromDB::NewestOfEachAddon(engine::CancellationToken token) {
    std::shared_ptr<DataBaseCommandExecuter> executer = QuerySupport::SavedData();
    // The inner query runs per outer row and keeps that row only if it is its add-on's newest.
    // With rows (id 4, sent_at 100), (7, 100) and (9, 90), row 7 stays: the time decides first,
    // then the id. Outcome is not filtered, so a failed attempt can be the newest.
    StringCommand command(
        fmt::format("SELECT {} FROM sent_addons AS s WHERE id = (SELECT id FROM sent_addons "
                    "WHERE addon_id = s.addon_id ORDER BY sent_at DESC, id DESC LIMIT 1) "
                    "ORDER BY sent_at DESC, id DESC",
                    SentColumns));
    DataReader reader = co_await executer->ExecuteReader(command, CommandBehavior::Default, token);
    std::vector<SentAddonRecord> records;
    while (reader.Read()) records.push_back(ReadSentRow(reader));
    co_return records;
}

engine::Task<std::optional<SentAddonRecord>> SentAddonsFromDB::LastDelivered(int addonId,
                                                                             std::optional<SentDestinationKind> kind,
                                                                             engine::CancellationToken token) {
    std::shared_ptr<DataBaseCommandExecuter> executer = QuerySupport::SavedData();
    // The outcome is filtered before LIMIT, so a later failure does not hide an earlier delivery.
    // The literal 'delivered' must equal OutcomeWord's. Without a kind, the last placeholder adds
    // no condition.
    StringCommand command(fmt::format(
        "SELECT {} FROM sent_addons WHERE addon_id = {} AND outcome = 'delivered'{} ORDER BY sent_at DESC, id DESC "
        "LIMIT 1",
        SentColumns, addonId, kind ? " AND destination_kind = " + SqlText::Literal(KindWord(*kind)) : std::string()));
    DataReader reader = co_await executer->ExecuteReader(command, CommandBehavior::Default, token);
    if (!reader.Read()) co_return std::nullopt;
    co_return ReadSentRow(reader);
}

engine::Task<> SentAddonsFromDB::Remove(int addonId, engine::CancellationToken token) {
    std::shared_ptr<DataBaseCommandExecuter> executer = QuerySupport::SavedData();
    StringCommand command("DELETE FROM sent_addons " + SqlText::WhereEquals("addon_id", addonId));
    co_await executer->ExecuteNonQuery(command, token);
}

}  // namespace app
