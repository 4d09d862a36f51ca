#pragma once

#include "OdbcConnection.h"
#include "RunRows.h"

// Whether a run was stored by this call, or had been already: its commit
// went through before, and its acknowledgement did not.
enum class RunStored { Now, Already };

// Stores ROWS in one transaction, its run's row first, into a database
// whose tables are made (prepareResultsSchema). A run row that cannot be
// inserted because a row of its key is there means the run is stored: its
// rows are left as they are. Throws OdbcError when the database fails, the
// transaction rolled back.
RunStored storeRun(OdbcConnection &connection, const RunRows &rows);
