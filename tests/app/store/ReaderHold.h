#pragma once
// ScopedReaderHold: while it lives, every reader of one executer waits `milliseconds` of the
// engine's clock before its statement runs, as it would on a slow disk, so that a query stays
// open across frames (DataBaseCommandExecuter::SetReaderHold, the executer's hook for this).

#include "engine/async/Awaitables.h"
#include "engine/async/Task.h"
#include "store/DataBaseCommandExecuter.h"

namespace test {

class ScopedReaderHold {
public:
    ScopedReaderHold(app::DataBaseCommandExecuter& executer, double milliseconds) : _executer(executer) {
        _executer.SetReaderHold([milliseconds] { return Hold(milliseconds); });
    }
    ~ScopedReaderHold() { _executer.SetReaderHold(nullptr); }
    ScopedReaderHold(const ScopedReaderHold&) = delete;
    ScopedReaderHold& operator=(const ScopedReaderHold&) = delete;

private:
    static engine::Task<> Hold(double milliseconds) { co_await engine::Delay(milliseconds); }

    app::DataBaseCommandExecuter& _executer;
};

}  // namespace test
