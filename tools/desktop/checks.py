"""How a check reports: a Failure says, for a person, what a program or the desktop did not do, and run() turns it
into one FAIL line and exit status 1."""
import sys


class Failure(Exception):
    """Something a program or the desktop did not do; the message says what, for a person."""


def fail(message):
    raise Failure(message)


def run(main):
    """Runs a check's main(): a Failure becomes one FAIL line on stderr and exit status 1."""
    try:
        main()
    except Failure as failure:
        print("FAIL: %s" % failure, file=sys.stderr)
        sys.exit(1)
