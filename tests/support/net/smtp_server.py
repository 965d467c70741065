"""A real SMTP server. Usage: smtp_server.py ADDRESS FOLDER USER PASSWORD [CERTIFICATE KEY]

Listens on ADDRESS, prints its port and serves until its standard input ends. Each mail, as Python's
own MIME parser reads it, is appended as a line of JSON to FOLDER/mails, and each login, right or
wrong, to FOLDER/logins. It refuses recipients named "refused...".
"""
import asyncio
import base64
import email
import email.policy
import json
import logging
import os
import ssl
import sys
import warnings

from aiosmtpd.smtp import SMTP, AuthResult

address, folder, user, password, *certificate = sys.argv[1:]


def authenticate(server, connection, envelope, mechanism, login):
    received = {
        "user": login.login.decode(errors="replace"),
        "password": login.password.decode(errors="replace"),
        "encrypted": connection.ssl is not None,
    }
    with open(os.path.join(folder, "logins"), "a") as logins:
        print(json.dumps(received), file=logins)
    known = (login.login, login.password) == (user.encode(), password.encode())
    return AuthResult(success=known, handled=False)


class Handler:
    async def handle_RCPT(self, server, connection, envelope, address, options):
        if address.startswith("refused"):
            return "550 No such mailbox"
        envelope.rcpt_tos.append(address)
        return "250 OK"

    async def handle_DATA(self, server, connection, envelope):
        message = email.message_from_bytes(envelope.content, policy=email.policy.strict)
        body = message.get_body(("html", "plain"))
        mail = {
            "sender": envelope.mail_from,
            "recipients": envelope.rcpt_tos,
            "encrypted": connection.ssl is not None,
            "logged_in": bool(connection.authenticated),
            "headers": {name: str(value) for name, value in message.items()},
            "type": body.get_content_type(),
            "charset": body.get_content_charset(),
            "text": body.get_content(),
            "attachments": {
                part.get_filename(): base64.b64encode(part.get_payload(decode=True)).decode()
                for part in message.walk()
                if part.is_attachment()
            },
        }
        with open(os.path.join(folder, "mails"), "a") as mails:
            print(json.dumps(mail), file=mails)
        return "250 OK"


async def main():
    tls = None
    if certificate:
        tls = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
        tls.load_cert_chain(*certificate)
    loop = asyncio.get_running_loop()
    server = await loop.create_server(
        lambda: SMTP(Handler(), hostname="localhost", tls_context=tls,
                     authenticator=authenticate, auth_require_tls=False),
        address, 0)
    print(server.sockets[0].getsockname()[1], flush=True)
    await loop.run_in_executor(None, sys.stdin.read)
    os._exit(0)


logging.disable()
warnings.simplefilter("ignore")
asyncio.run(main())
