#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 TORVEN
# SPDX-License-Identifier: GPL-3.0-or-later
"""A small HTTP proxy on loopback for the tests: it asks for Basic credentials (407) when given a user
name and password, tunnels CONNECT requests and forwards plain requests, all to one loopback address
whatever host was asked for. Each request is written as a line of JSON to the log file, and the port to
the ready file once it listens."""

import argparse
import base64
import json
import select
import socket
import socketserver
import threading

LOCK = threading.Lock()


class Handler(socketserver.StreamRequestHandler):
    def handle(self):
        try:
            self.serve()
        except OSError:
            pass  # the browser or the server went away: normal for a proxy

    def serve(self):
        head = b""
        while b"\r\n\r\n" not in head:
            chunk = self.connection.recv(4096)
            if not chunk:
                return
            head += chunk
            if len(head) > 65536:
                return
        head, rest = head.split(b"\r\n\r\n", 1)
        lines = head.decode("latin-1").split("\r\n")
        method, target = lines[0].split(" ")[:2]
        headers = {}
        for line in lines[1:]:
            name, _, value = line.partition(":")
            headers[name.strip().lower()] = value.strip()
        authorized = self.server.credentials is None or \
            headers.get("proxy-authorization") == "Basic " + self.server.credentials
        self.server.log({"method": method, "target": target, "authorized": authorized,
                         "credentials": "proxy-authorization" in headers})
        if not authorized:
            body = b"proxy sign-in required"
            self.connection.sendall(b"HTTP/1.1 407 Proxy Authentication Required\r\n"
                                    b"Proxy-Authenticate: Basic realm=\"" + self.server.realm.encode() +
                                    b"\"\r\nContent-Length: " + str(len(body)).encode() +
                                    b"\r\nConnection: close\r\n\r\n" + body)
            return
        upstream = socket.create_connection(self.server.upstream, timeout=10)
        try:
            if method == "CONNECT":
                self.connection.sendall(b"HTTP/1.1 200 Connection established\r\n\r\n")
            else:
                # A plain request: sent on as it came, with the path only and without the proxy's header.
                path = "/" + target.split("://", 1)[-1].partition("/")[2]
                kept = [l for l in lines[1:] if not l.lower().startswith(("proxy-", "connection:"))]
                upstream.sendall(("%s %s HTTP/1.1\r\n" % (method, path)).encode("latin-1") +
                                 "\r\n".join(kept + ["Connection: close"]).encode("latin-1") + b"\r\n\r\n")
            if rest:
                upstream.sendall(rest)
            self.pipe(upstream)
        finally:
            upstream.close()

    def pipe(self, upstream):
        sockets = [self.connection, upstream]
        while True:
            readable, _, _ = select.select(sockets, [], [], 30)
            if not readable:
                return
            for s in readable:
                data = s.recv(65536)
                if not data:
                    return
                (upstream if s is self.connection else self.connection).sendall(data)


class Server(socketserver.ThreadingTCPServer):
    daemon_threads = True
    allow_reuse_address = True

    def __init__(self, args):
        super().__init__(("127.0.0.1", 0), Handler)
        host, _, port = args.to.rpartition(":")
        self.upstream = (host, int(port))
        self.realm = args.realm
        self.credentials = None
        if args.user is not None:
            self.credentials = base64.b64encode(("%s:%s" % (args.user, args.password)).encode()).decode()
        self.log_path = args.log

    def log(self, entry):
        if self.log_path:
            with LOCK, open(self.log_path, "a") as f:
                f.write(json.dumps(entry) + "\n")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--to", required=True, help="host:port every request goes to")
    parser.add_argument("--user")
    parser.add_argument("--password", default="")
    parser.add_argument("--realm", default="Test proxy")
    parser.add_argument("--log")
    parser.add_argument("--ready", required=True, help="file the port is written to")
    args = parser.parse_args()
    server = Server(args)
    with open(args.ready + ".tmp", "w") as f:
        f.write(str(server.server_address[1]))
    import os
    os.replace(args.ready + ".tmp", args.ready)
    server.serve_forever()


if __name__ == "__main__":
    main()
