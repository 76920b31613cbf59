#pragma once
// AddonsIdGetterFromDB: the add-on ids of the whole catalog or of one category, five at a time.
// Each call continues where the previous one ended, so successive calls return rows 0-4, 5-9,
// 10-14, ... of the same statement, in the order the database returns them (there is no
// ordering clause). A page shorter than five, possibly empty, means the end; later calls return
// empty pages. A list keeps one object for its whole life; the object must outlive each call's
// task.

#include <optional>
#include <vector>

#include "engine/async/Cancellation.h"
#include "engine/async/Task.h"

namespace app {

class AddonsIdGetterFromDB {
public:
    // `offset`: how many ids of the list were already shown; a list that comes back to where it
    // was passes it to continue there. 0 starts at the first id.
    explicit AddonsIdGetterFromDB(std::optional<int> categoryId = std::nullopt, int offset = 0)
        : _categoryId(categoryId), _offset(offset) {}

    // The next page. Fails with OperationCanceled when `token` is cancelled before the statement
    // runs or by the time the page has been read -- the offset then stays where it was -- and as
    // the executer fails otherwise.
    engine::Task<std::vector<int>> LoadNextAddonsPageData(engine::CancellationToken token = {});

    // The ids returned so far (plus the offset given at construction).
    int Offset() const { return _offset; }

private:
    static constexpr int _countOfLoadPerTime = 5;

    std::optional<int> _categoryId;  // none: every add-on
    int _offset = 0;
};

}  // namespace app
