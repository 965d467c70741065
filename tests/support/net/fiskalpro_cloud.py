# The FiskalPro cloud service over TLS, played from a script of turns.
# Usage: fiskalpro_cloud.py WORK_FOLDER CERTIFICATE KEY
# Each request takes the next turn of WORK_FOLDER/turns.json: {"status", "reply", "delay" (seconds
# before the answer), "pieces" (the body in that many writes), "close" (hang up, no answer)}. A
# request beyond the turns is not answered either. Each request is added to WORK_FOLDER/requests
# as one JSON line: method, path, headers, body.
import http.server
import json
import os
import ssl
import sys
import time

work, certificate, key = sys.argv[1:4]
served = 0


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *arguments):
        pass

    def handle_any(self):
        global served
        length = int(self.headers.get("Content-Length") or 0)
        body = self.rfile.read(length).decode("utf-8") if length else ""
        with open(os.path.join(work, "requests"), "a", encoding="utf-8") as log:
            log.write(json.dumps({"method": self.command, "path": self.path,
                                  "headers": dict(self.headers.items()), "body": body}) + "\n")
        with open(os.path.join(work, "turns.json"), encoding="utf-8") as f:
            turns = json.load(f)
        turn = turns[served] if served < len(turns) else {"close": True}
        served += 1
        time.sleep(turn.get("delay", 0))
        if turn.get("close"):
            self.close_connection = True
            return
        reply = turn.get("reply", "").encode("utf-8")
        self.send_response(turn.get("status", 200))
        self.send_header("Content-Type", "application/json")
        self.send_header("Content-Length", str(len(reply)))
        self.end_headers()
        pieces = max(turn.get("pieces", 1), 1)
        for i in range(pieces):
            self.wfile.write(reply[len(reply) * i // pieces:len(reply) * (i + 1) // pieces])
            self.wfile.flush()
            if i + 1 < pieces:
                time.sleep(0.05)

    do_GET = handle_any
    do_POST = handle_any


server = http.server.HTTPServer(("127.0.0.1", 0), Handler)
context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
context.load_cert_chain(certificate, key)
server.socket = context.wrap_socket(server.socket, server_side=True)
print(server.server_address[1], flush=True)
server.serve_forever()
