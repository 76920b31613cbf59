#pragma once
// DataBaseExecuters: the app-wide holder of the two database executers -- the catalog
// ("objectsList.db", only read) and the saved data ("savedData.db": favourites and ratings).
//
// States: both executers absent --OpenObjectsListDB--> catalog executer present and open
// --OpenSavedDataDB--> saved-data executer present, open, and its two tables guaranteed.
// Close() returns to "both absent". The app opens both at start-up and never closes them; the
// queries reach them through Instance() only after both are open.
//
// The one holder lives in Slot(), made at its first use; a test installs a fresh one there for
// its lifetime (engine::ScopedService); a holder that goes closes its executers.
//
// Main thread only.

#include <memory>
#include <string>
#include <utility>

#include "engine/async/Task.h"
#include "engine/base/ServiceSlot.h"
#include "store/DataBaseCommandExecuter.h"

namespace app {

class DataBaseExecuters {
public:
    // The installed holder, made at the first use.
    static DataBaseExecuters& Instance() { return *Slot().Get(); }
    static engine::ServiceSlot<DataBaseExecuters>& Slot();

    ~DataBaseExecuters() { Close(); }
    DataBaseExecuters(const DataBaseExecuters&) = delete;
    DataBaseExecuters& operator=(const DataBaseExecuters&) = delete;

    // Null until the matching Open call has started, and again after Close(). The executer is
    // set before its connection opens, so it is not open until that call's task has finished.
    std::shared_ptr<DataBaseCommandExecuter> ObjectsListCommandExecuter() const { return _objectsListCommandExecuter; }
    std::shared_ptr<DataBaseCommandExecuter> SavedDataCommandExecuter() const { return _savedDataCommandExecuter; }

    // Replaces the catalog executer with a new one for `path` and opens it read-only, without
    // cancellation. A replaced executer is disposed once nobody else holds it. Nothing writes the
    // catalog, so a rollback journal or write-ahead log beside the file can only be left from an
    // earlier copy: it is removed first, so that the library never rolls it into this one (a
    // filesystem_error when it cannot be). Fails otherwise as DataBaseCommandExecuter::
    // OpenConnection does.
    engine::Task<> OpenObjectsListDB(std::string path);

    // Fails with SqliteException unless the open catalog has every table and column that the
    // statements of the catalog's queries read (CatalogStatements), naming what is missing:
    // SQLite opens any file (an empty one is an empty database) without reading it, so a damaged
    // or incomplete catalog would otherwise pass, and show nameless cards and empty pages. Once
    // it passes, the catalog's connection refuses statements that read anything else.
    engine::Task<> CheckObjectsListSchema();

    // Replaces the saved-data executer with a new one for `path`, opens it, then creates the
    // tables favorite_addons and rating, in that order, where they do not exist yet, and beside
    // them the history sent_addons (SentAddonsFromDB). Rows already stored are left as they are.
    //
    // Saved data the app cannot use are set aside as "<path>.corrupt-<UTC time>", together with
    // their journal, and the saved data start empty with one warning in the log (and
    // TakeSavedDataSetAside): something other than a regular file at the path (a folder, a link
    // to nothing, a pipe), a file the library finds damaged (not a database, failing its quick
    // integrity check, too much work to check), or a database whose objects on favorite_addons
    // and rating are not exactly those the app creates (other columns, a view, a trigger). The
    // app would otherwise fail at every start, or show empty pages and store no favourite; the
    // file is renamed, never removed, for whoever wants to rescue it. Other failures (a folder
    // that cannot be written, a full disk) leave the file alone and propagate.
    engine::Task<> OpenSavedDataDB(std::string path);

    // Where the latest OpenSavedDataDB set unusable saved data aside, once: the call forgets it,
    // so the user is told once. Empty when nothing was set aside.
    std::string TakeSavedDataSetAside() { return std::exchange(_savedDataSetAside, {}); }

    // Disposes the catalog executer, then the saved-data one, and forgets both.
    void Close();

private:
    DataBaseExecuters() = default;

    engine::Task<> OpenAndCheckSavedData(std::shared_ptr<DataBaseCommandExecuter> executer);

    std::shared_ptr<DataBaseCommandExecuter> _objectsListCommandExecuter;
    std::shared_ptr<DataBaseCommandExecuter> _savedDataCommandExecuter;
    std::string _savedDataSetAside;
};

}  // namespace app
