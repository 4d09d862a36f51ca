#pragma once

// The runs whose records the results' benchmark stores: made by the runner's
// own run of a sequence on the timed library, in the benchmark's process,
// and gathered from its events as the runner gathers them for --results.

#include "RunRecord.h"

#include <cstdint>
#include <string>

// A unit's run, as examples/meter.toml makes it: version, init, setconfig,
// getconfig, a repeated send with four measurements, a wait and done; the
// send repeated so that the run makes EXCHANGES exchanges (at least 25).
std::string unitSequence(uint64_t exchanges);

// The record of a run of SEQUENCE; the benchmark ends when the sequence is
// not valid or a step of it failed.
RunRecord runRecord(const std::string &sequence);

// RECORD with a new key for the run and each of its rows, as another run's
// would have: the database refuses a run's key twice.
RunRecord withNewKeys(RunRecord record);

// The rows RECORD makes: the run's, and one for each step attempt,
// measurement and failure.
std::size_t rowsOf(const RunRecord &record);
