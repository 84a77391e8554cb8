#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 TORVEN
# SPDX-License-Identifier: GPL-3.0-or-later
"""A fake logind on the D-Bus bus at argv[1]: it owns org.freedesktop.login1 and, for each line read
("sleep" or "wake"), sends the manager's PrepareForSleep signal (true before sleeping, false on waking)."""

import sys

import dbus
import dbus.lowlevel


def main():
    bus = dbus.bus.BusConnection(sys.argv[1])
    bus.request_name("org.freedesktop.login1")
    print("ready", flush=True)
    for line in sys.stdin:
        message = dbus.lowlevel.SignalMessage("/org/freedesktop/login1", "org.freedesktop.login1.Manager",
                                              "PrepareForSleep")
        message.append(line.strip() == "sleep", signature="b")
        bus.send_message(message)
        bus.flush()
        print("sent", flush=True)


if __name__ == "__main__":
    main()
