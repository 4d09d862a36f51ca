"""What a run's JSON Lines log says, held against the rows stored of it,
each found by the run's run_id as a user's script would find them: the
same checks over any database, read through READ(SQL, *PARAMETERS), which
gives a query's rows as dictionaries of the values Python's sqlite3 gives
(int, float, str or None), its parameters marked by "?"."""
import json
import math
import pathlib
import subprocess
import sys

TOLERANCE = 1e-12


def fail(message):
    sys.exit(f"{pathlib.Path(sys.argv[0]).name}: {message}")


def log(path):
    """A JSON Lines log, one value a line."""
    return [json.loads(line) for line in pathlib.Path(path).read_text(encoding="utf-8").splitlines()]


def same_number(stored, logged):
    if stored is None or logged is None:
        return stored is None and logged is None
    return math.isclose(stored, logged, rel_tol=TOLERANCE, abs_tol=0)


def expect_equal(what, stored, logged):
    if stored != logged:
        fail(f"{what}: stored {stored!r}, logged {logged!r}")


def check_run(read, lines):
    run_line, summary = lines[0], lines[-1]
    run_id = run_line["run_id"]
    found = read("SELECT * FROM runs WHERE run_id = ?", run_id)
    if len(found) != 1:
        fail(f"run {run_id}: {len(found)} rows")
    stored = found[0]
    for column, logged in [("runner_version", run_line["runner_version"]),
                           ("started_at", run_line["time"]), ("sequence_name", run_line["name"]),
                           ("sequence_file", run_line["sequence_file"]),
                           ("sequence_sha256", run_line["sequence_sha256"]),
                           ("unit", run_line["unit"]), ("operator_name", run_line["operator"]),
                           ("station", run_line["station"]), ("library", run_line["library"]),
                           ("verdict", summary["verdict"]), ("steps", summary["steps"]),
                           ("passed", summary["passed"]), ("failed", summary["failed"]),
                           ("not_run", summary["not_run"]),
                           ("passed_on_retry", summary["passed_on_retry"]),
                           ("exchanges", summary["exchanges"]),
                           ("failed_exchanges", summary["failed_exchanges"]),
                           ("failed_on_limits", summary["failed_limits"]),
                           ("missed_beats", summary["missed_beats"])]:
        expect_equal(f"run {run_id} {column}", stored[column], logged)
    expect_equal("command line", json.loads(stored["command_line"]), run_line["command_line"])
    expect_equal("parameters", json.loads(stored["parameters"]), run_line["parameters"])
    # The log gives the duration in whole milliseconds, cut.
    if not 0 <= stored["duration_s"] - summary["duration_s"] < 0.001:
        fail(f"duration {stored['duration_s']} against {summary['duration_s']}")
    # The UTC milliseconds are the ISO time's moment.
    started = subprocess.run(["date", "-d", run_line["time"], "+%s%3N"], capture_output=True,
                             text=True, check=True).stdout.strip()
    expect_equal("started_utc_ms", stored["started_utc_ms"], int(started))
    if stored["ended_utc_ms"] < stored["started_utc_ms"]:
        fail("the run ended before it started")

    step_lines = [line for line in lines if line["type"] == "step"]
    steps = read("SELECT * FROM steps WHERE run_id = ? ORDER BY step_number, attempt",
                 run_id)
    expect_equal("step attempts", len(steps), len(step_lines))
    for step, line in zip(steps, step_lines):
        what = f"step {line['step']} attempt {line['attempt']}"
        for column, key in [("step_number", "step"), ("part", "part"), ("step_name", "name"),
                            ("call_kind", "call"), ("attempt", "attempt"), ("verdict", "verdict"),
                            ("exchanges", "exchanges"), ("failed", "failed"),
                            ("not_made", "not_made"), ("more_reasons", "more_reasons"),
                            ("missed_beats", "missed_beats")]:
            expect_equal(f"{what} {column}", step[column], line[key])
        expect_equal(f"{what} last_attempt", step["last_attempt"], int(line["last_attempt"]))
        check_measurements(read, step["step_id"], line["measurements"], what)
        check_failures(read, step, lines, line, what)
    # The runs' failures by code, the sum of their step attempts'.
    by_code = {}
    for failure in read("SELECT * FROM failures WHERE run_id = ? AND kind = 'code'",
                        run_id):
        by_code[failure["code"]] = by_code.get(failure["code"], 0) + failure["exchanges"]
    expect_equal("failures by code", by_code,
                 {entry["code"]: entry["count"] for entry in summary["failures_by_code"]
                  if "code" in entry})
    return run_id


def check_measurements(read, step_id, logged, what):
    stored = read("SELECT * FROM measurements WHERE step_id = ? ORDER BY position",
                  step_id)
    expect_equal(f"{what} measurements", len(stored), len(logged))
    for row, measurement in zip(stored, logged):
        for column, key in [("key_name", "key"), ("name", "name"), ("unit", "unit"),
                            ("decimals", "decimals"), ("value_count", "n"), ("missed", "missed")]:
            expect_equal(f"{what} {measurement['key']} {column}", row[column], measurement[key])
        for column, key in [("min_value", "min"), ("mean_value", "mean"), ("max_value", "max"),
                            ("sd", "sd"), ("low_limit", "low"), ("high_limit", "high"),
                            ("cpk", "cpk")]:
            if not same_number(row[column], measurement[key]):
                fail(f"{what} {measurement['key']} {column}: stored {row[column]!r}, "
                     f"logged {measurement[key]!r}")


def check_failures(read, step, lines, step_line, what):
    """The attempt's failed exchanges, as its exchange lines give them, by kind."""
    exchanges = [line for line in lines if line["type"] == "exchange"
                 and line["step"] == step_line["step"] and line["attempt"] == step_line["attempt"]
                 and line["verdict"] != "pass"]
    stored = read("SELECT kind, code, code_text, exchanges FROM failures "
                            "WHERE step_id = ?", step["step_id"])
    logged_codes = {}
    for exchange in exchanges:
        logged_codes.setdefault(exchange["code"], [exchange["code_text"], 0])[1] += 1
    codes = {row["code"]: [row["code_text"], row["exchanges"]] for row in stored
             if row["kind"] == "code"}
    limits = sum(row["exchanges"] for row in stored if row["kind"] == "limits")
    # An exchange whose code was not that of a success missed its code; the
    # rest missed a limit.
    expect_equal(f"{what} failures by code", codes,
                 {code: value for code, value in logged_codes.items() if code != 0})
    expect_equal(f"{what} limit misses", limits, logged_codes.get(0, [None, 0])[1])
