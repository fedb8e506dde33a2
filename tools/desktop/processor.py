"""What processes got of the processor: the CPU time they spent, and how long their threads waited for a processor
while ready to run, which a busy machine's checks allow for."""
import os
import threading
import time


def desktop_server_pid():
    """The private desktop's X server (with-desktop.sh says which), whose waits for a processor delay what a watch
    sees."""
    return int(os.environ["DESKTOP_SERVER_PID"])


def threads(pid):
    """The ids of a process's threads, in order; none for a process that is gone."""
    try:
        return sorted((int(tid) for tid in os.listdir("/proc/%d/task" % pid)))
    except OSError:
        return []


def children(pid):
    """The processes a running process started that are still running (ours: the dialog's process)."""
    started = []
    for tid in threads(pid):
        try:
            with open("/proc/%d/task/%d/children" % (pid, tid)) as f:
                started += [int(child) for child in f.read().split()]
        except OSError:
            pass
    return started


def cpu_seconds(pid):
    """User + system seconds spent so far by a running process and its running children (ours: the dialog's
    process); 0 for any that is gone."""
    return _own_cpu_seconds(pid) + sum(_own_cpu_seconds(child) for child in children(pid))


def _own_cpu_seconds(pid):
    try:
        with open("/proc/%d/stat" % pid) as f:
            fields = f.read().rsplit(")", 1)[1].split()
    except OSError:
        return 0.0
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


class ProcessorWaits:
    """How long the threads of some processes have waited for a processor while ready to run (the kernel's
    run_delay, /proc/PID/task/TID/schedstat), sampled from a thread every few hundredths of a second for as long as
    it is entered. A program starved of the processor shows its pictures late, and a starved server or watch sees
    them late, by at most what they waited: a check of how long something took can allow for that much and no more,
    and stays as strict as ever on a quiet machine. The threads of one process wait side by side, so a process
    counts for the longest wait of any one of its threads, not for their sum: a software renderer's threads, each
    waiting a little for a processor on a quiet two-core machine, would otherwise add up to a quarter of a second a
    second and excuse a clock gone 10 % fast."""

    def __init__(self, *pids, interval=0.02):
        self.pids = set(pids)
        self.interval = interval
        self.by_thread = {}  # (pid, tid) -> seconds waited, the last reading; a thread's count stays once it ends
        self.samples = []  # (time.monotonic(), {(pid, tid): seconds waited so far}), in order
        self.stopping = False
        self.thread = threading.Thread(target=self._sample, daemon=True)

    def add(self, pid):
        self.pids.add(pid)

    def __enter__(self):
        self._take()
        self.thread.start()
        return self

    def __exit__(self, *unused):
        self.stopping = True
        self.thread.join()
        self._take()

    def _take(self):
        for pid in list(self.pids):
            for tid in threads(pid):  # none once it has ended
                try:
                    with open("/proc/%d/task/%d/schedstat" % (pid, tid)) as f:
                        self.by_thread[(pid, tid)] = int(f.read().split()[1]) / 1e9
                except (OSError, IndexError, ValueError):
                    pass
        self.samples.append((time.monotonic(), dict(self.by_thread)))

    def _sample(self):
        while not self.stopping:
            time.sleep(self.interval)
            self._take()

    def between(self, start, end):
        """Seconds waited from `start` to `end` (time.monotonic()), from the last sample at or before the one to the
        first at or after the other, so never less than was waited: for each process its thread that waited longest
        meanwhile, added up over the processes."""
        before = ([waited for when, waited in self.samples if when <= start] or [self.samples[0][1]])[-1]
        after = ([waited for when, waited in self.samples if when >= end] or [self.samples[-1][1]])[0]
        longest = {}
        for (pid, tid), waited in after.items():
            longest[pid] = max(longest.get(pid, 0.0), waited - before.get((pid, tid), 0.0))
        return sum(longest.values())
