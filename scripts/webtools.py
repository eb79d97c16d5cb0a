# SPDX-License-Identifier: MIT
"""What the browser scripts and the browser test share: the project's own server started on a
free port, the processes a browser started (to kill them or read their CPU), and waiting for a
condition."""

import os
import subprocess
import sys
import time

SERVE_WEB = os.path.join(os.path.dirname(os.path.abspath(__file__)), "serve-web")


def start_server(root):
    """Starts scripts/serve-web on a free port of 127.0.0.1 serving ROOT; returns the process
    and its URL. Raises RuntimeError if it does not say where it listens."""
    process = subprocess.Popen([sys.executable, SERVE_WEB, "--port", "0", "--quiet", root],
                               stdout=subprocess.PIPE, text=True)
    line = process.stdout.readline()
    if " at " not in line:
        process.kill()
        raise RuntimeError("serve-web did not start: %r" % line)
    return process, line.rsplit(" at ", 1)[1].strip()


def descendants(pid):
    """Every process below PID (children, their children, ...), read from /proc."""
    children = {}
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open("/proc/%s/stat" % entry) as stat:
                parent = int(stat.read().rsplit(")", 1)[1].split()[1])
        except (OSError, IndexError, ValueError):
            continue
        children.setdefault(parent, []).append(int(entry))
    found, stack = [], list(children.get(pid, []))
    while stack:
        child = stack.pop()
        found.append(child)
        stack += children.get(child, [])
    return found


def poll(condition, seconds):
    """CONDITION's first truthy value within SECONDS, asked every 50 ms; None if none came."""
    deadline = time.time() + seconds
    while time.time() < deadline:
        value = condition()
        if value:
            return value
        time.sleep(0.05)
    return None
