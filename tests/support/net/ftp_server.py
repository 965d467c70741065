"""A real FTP server on loopback. Usage: ftp_server.py ROOT COMMAND_LOG USER PASSWORD

Prints its port and serves until its standard input ends. A file's name can ask for a fault: see
servers.h.
"""
import logging
import os
import socket
import sys
import threading
import time

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import DTPHandler, FTPHandler
from pyftpdlib.servers import FTPServer

root, command_log, user, password = sys.argv[1:]


class DataChannel(DTPHandler):
    def recv(self, buffer_size):
        name = os.path.basename(getattr(self.file_obj, "name", "") or "")
        if not name.startswith("slow"):
            return super().recv(buffer_size)
        time.sleep(0.05)  # Holds up every client of the server, which a test does not mind.
        return super().recv(min(buffer_size, 16384))


class Handler(FTPHandler):
    dtp_handler = DataChannel
    auth_failed_timeout = 0.01
    use_sendfile = False
    in_transfer = ""

    def pre_process_command(self, line, cmd, arg):
        with open(command_log, "a", encoding="utf-8") as log:
            print(line, file=log)
        super().pre_process_command(line, cmd, arg)

    def ftp_RETR(self, file):
        name = os.path.basename(file)
        if name.startswith("hang"):
            self.respond("150 Wait for ever.")
        elif name.startswith(("short", "drop")):
            self.in_transfer = name
            with open(file, "rb") as content:
                self.push_dtp_data(content.read(4096), cmd="RETR")
        else:
            if name.startswith("grow"):
                with open(file, "ab") as content:
                    content.write(b"more")
            self.in_transfer = ""
            return super().ftp_RETR(file)

    def ftp_STOR(self, file, mode="w"):
        self.in_transfer = os.path.basename(file)
        return super().ftp_STOR(file, mode)

    def respond(self, resp, *args, **kwargs):
        if resp.startswith("226"):
            name, self.in_transfer = self.in_transfer, ""
            if name.startswith("drop"):
                return self.socket.shutdown(socket.SHUT_RDWR)
            if name.startswith("full"):
                resp = "552 No space left."
        super().respond(resp, *args, **kwargs)


logging.basicConfig(level=logging.ERROR)
Handler.authorizer = DummyAuthorizer()
Handler.authorizer.add_user(user, password, root, perm="elradfmw")
server = FTPServer(("127.0.0.1", 0), Handler)
threading.Thread(target=server.serve_forever, daemon=True).start()
print(server.address[1], flush=True)
sys.stdin.read()
os._exit(0)
