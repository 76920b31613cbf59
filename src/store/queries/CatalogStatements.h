#pragma once
// CatalogStatements: every statement the catalog's query objects run, in every form their texts
// take (with and without a category or a parent, in each of the catalog's languages), with
// placeholder values. It is the one list the catalog is checked against before start-up calls it
// ready (DataBaseExecuters::CheckObjectsListSchema): the tables and columns a statement reads are
// found by preparing it, so they come from the texts themselves and no list of names can drift
// from them. Once checked, the catalog's connection refuses any statement that reads outside what
// these read -- a query whose statement is missing here fails at its first run.
//
// A query of the catalog that runs a new statement, or a new form of one, adds it here.

#include <memory>
#include <vector>

#include "store/ICommand.h"

namespace app {

struct CatalogStatements {
    static std::vector<std::unique_ptr<ICommand>> All();
};

}  // namespace app
