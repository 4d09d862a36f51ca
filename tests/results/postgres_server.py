#!/usr/bin/env python3
"""A PostgreSQL server of a test's own: Debian's binaries (found by
`pg_config --bindir`), a cluster made by initdb in a temporary folder,
listening on 127.0.0.1 on a free port and on a socket in that folder alone,
its logins checked by SCRAM-SHA-256 passwords. A test's role owns a
database made for the test, as a line's station role would.

PostgreSQL refuses to run as root: as root (as CI runs) the folder belongs
to the postgres user and the server runs as that user through runuser;
otherwise as the user running the tests.

As a context manager, the server is made and started, and at the end (a
failure too) stopped at once and its folder removed:

    with PostgresServer() as server:
        ... server.connection_string() ...
        server.stop(); server.start()
        rows = server.query("SELECT unit FROM runs WHERE run_id = ?", run_id)

As a command, it starts a server, prints its connection string (of the
driver given, "PostgreSQL Unicode" unless told) on a line of its own, and
keeps it until its standard input closes or it is told to end:

    postgres_server.py [--driver NAME]
"""
import argparse
import csv
import io
import os
import pathlib
import pwd
import secrets
import shutil
import signal
import socket
import subprocess
import sys
import tempfile
import time

DRIVER = "PostgreSQL Unicode"
# How long a server may take to start or stop: generous, for a busy machine.
WAIT_S = 60
# A port found free may be taken before the server binds it: so many tries.
PORT_TRIES = 3
# How psql shows a NULL, apart from any text a test stores.
NULL = "\\N"


class ServerUnavailable(Exception):
    """PostgreSQL's binaries are not installed (pg_config is missing)."""


def binaries():
    if shutil.which("pg_config") is None:
        raise ServerUnavailable("pg_config is missing: install Debian's postgresql")
    found = subprocess.run(["pg_config", "--bindir"], capture_output=True, text=True, check=True)
    folder = pathlib.Path(found.stdout.strip())
    for program in ("initdb", "pg_ctl", "postgres", "psql"):
        if not (folder / program).exists():
            raise ServerUnavailable(f"{folder / program} is missing: install Debian's postgresql")
    return folder


def free_port():
    with socket.socket(socket.AF_INET, socket.SOCK_STREAM) as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


class PostgresServer:
    def __init__(self, database="results", user="station", password=None):
        self.database = database
        self.user = user
        # A real password, so that what hides it is tried on one.
        self.password = password or f"scram-{secrets.token_urlsafe(12)}"
        self.host = "127.0.0.1"
        self.port = None
        self._bin = binaries()
        self._admin = "admin"
        self._admin_password = secrets.token_urlsafe(16)
        self._as_postgres = os.geteuid() == 0
        self._folder = None
        self._running = False

    # The server's own files: made by initdb, kept by the server.
    @property
    def data(self):
        return self._folder / "data"

    @property
    def socket_folder(self):
        return self._folder / "socket"

    @property
    def log(self):
        return self._folder / "server.log"

    def __enter__(self):
        try:
            self._make()
            self.start()
            self._make_database()
        except BaseException:
            self.close()
            raise
        return self

    def __exit__(self, *_):
        self.close()

    def connection_string(self, driver=DRIVER, password=None):
        """The runner's --results for the test's database; PASSWORD, when
        given, in place of the role's own."""
        return (f"Driver={{{driver}}};Server={self.host};Port={self.port};"
                f"Database={self.database};Uid={self.user};"
                f"PWD={self.password if password is None else password}")

    def start(self):
        """Starts the server made: first on a free port, after a stop on the
        same, so that its connection string names the same target."""
        first = self.port is None
        for tried in range(1, PORT_TRIES + 1):
            if self.port is None:
                self.port = free_port()
                self._configure()
            started = self._server_program("pg_ctl", "start", "-w", "-t", str(WAIT_S), "-D",
                                           str(self.data), "-l", str(self.log))
            if started.returncode == 0:
                self._running = True
                return
            if not first or "could not bind" not in self._log_text() or tried == PORT_TRIES:
                raise RuntimeError(f"the PostgreSQL server did not start: {started.stderr}"
                                   f"{self._log_text()[-2000:]}")
            self.port = None

    def stop(self, mode="fast"):
        """Stops the server, its folder kept for start(); "immediate" as a
        server that goes away without a word."""
        stopped = self._server_program("pg_ctl", "stop", "-w", "-t", str(WAIT_S), "-m", mode,
                                       "-D", str(self.data))
        if stopped.returncode != 0:
            raise RuntimeError(f"the PostgreSQL server did not stop: {stopped.stderr}")
        self._running = False

    def close(self):
        if self._running:
            self._server_program("pg_ctl", "stop", "-w", "-m", "immediate", "-D", str(self.data))
            self._running = False
        if self._folder is not None:
            shutil.rmtree(self._folder, ignore_errors=True)
            self._folder = None

    def query(self, sql, *parameters):
        """The rows of SQL, by psql over TCP as the test's role, as
        dictionaries of texts (None for NULL). Each "?" in SQL is a
        parameter, which psql quotes as a literal."""
        variables = {}
        for number, value in enumerate(parameters, 1):
            sql = sql.replace("?", f":'p{number}'", 1)
            variables[f"p{number}"] = value
        shown = self._psql(sql, self.user, self.password, self.database, variables,
                           "--csv", "-P", f"null={NULL}")
        return [{key: None if value == NULL else value for key, value in row.items()}
                for row in csv.DictReader(io.StringIO(shown))]

    def _make(self):
        self._folder = pathlib.Path(tempfile.mkdtemp(prefix="morv-pg-"))
        self.socket_folder.mkdir()
        password_file = self._folder / "password"
        password_file.write_text(self._admin_password + "\n")
        if self._as_postgres:
            account = pwd.getpwnam("postgres")
            for path in (self._folder, self.socket_folder, password_file):
                os.chown(path, account.pw_uid, account.pw_gid)
        made = self._server_program("initdb", "-D", str(self.data), "-U", self._admin,
                                    f"--pwfile={password_file}", "--auth=scram-sha-256",
                                    "-E", "UTF8", "--locale=C", "--no-sync")
        password_file.unlink()
        if made.returncode != 0:
            raise RuntimeError(f"initdb failed: {made.stderr}")

    def _configure(self):
        # Appended, the last setting of a name counts: a new port replaces
        # the one before. A test's server need not outlive the machine.
        with open(self.data / "postgresql.conf", "a", encoding="utf-8") as settings:
            settings.write(f"listen_addresses = '{self.host}'\nport = {self.port}\n"
                           f"unix_socket_directories = '{self.socket_folder}'\n"
                           "fsync = off\n")

    def _make_database(self):
        self._psql("CREATE ROLE :\"role\" LOGIN PASSWORD :'secret';\n"
                   "CREATE DATABASE :\"database\" OWNER :\"role\";\n",
                   self._admin, self._admin_password, "postgres",
                   {"role": self.user, "secret": self.password, "database": self.database})

    def _psql(self, sql, user, password, database, variables, *options):
        environment = dict(os.environ, PGHOST=self.host, PGPORT=str(self.port), PGUSER=user,
                           PGDATABASE=database, PGPASSWORD=password,
                           PGCONNECT_TIMEOUT=str(WAIT_S))
        arguments = [argument for name, value in variables.items()
                     for argument in ("-v", f"{name}={value}")]
        # psql fills variables into a script it reads, not into -c's text.
        done = subprocess.run([str(self._bin / "psql"), "-X", "-q", "-v", "ON_ERROR_STOP=1",
                               *options, *arguments], input=sql, capture_output=True, text=True,
                              env=environment)
        if done.returncode != 0:
            raise RuntimeError(f"psql as {user}: {done.stderr.strip()}")
        return done.stdout

    def _server_program(self, program, *arguments):
        command = [str(self._bin / program), *arguments]
        if self._as_postgres:
            command = ["runuser", "-u", "postgres", "--", *command]
        # The server's own folder as its working folder: the postgres user
        # may not enter the test's.
        return subprocess.run(command, capture_output=True, text=True, cwd=self._folder,
                              stdin=subprocess.DEVNULL)

    def _log_text(self):
        try:
            return self.log.read_text(errors="replace")
        except OSError:
            return ""


def main():
    parser = argparse.ArgumentParser(description="Starts a PostgreSQL server of its own and "
                                     "prints its connection string; it is stopped and removed "
                                     "when standard input closes, or on SIGTERM or SIGINT.")
    parser.add_argument("--driver", default=DRIVER, help=f"the ODBC driver named (\"{DRIVER}\")")
    options = parser.parse_args()
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(0))
    try:
        with PostgresServer() as server:
            print(server.connection_string(options.driver), flush=True)
            sys.stdin.read()
    except KeyboardInterrupt:
        pass
    except ServerUnavailable as missing:
        sys.exit(f"postgres_server.py: {missing}")


if __name__ == "__main__":
    main()
